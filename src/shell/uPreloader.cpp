#include "shell/uPreloader.h"

#include "shell/Pencereler.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

TfrmPreloader::TfrmPreloader(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmPreloader"));
    setFixedSize(179, 42);
    auto* etiket = new QLabel(QStringLiteral("Lütfen Bekleyin..."), this);
    etiket->setObjectName(QStringLiteral("lblBekleyin"));
    etiket->setAlignment(Qt::AlignCenter);
    etiket->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont yazi(QStringLiteral("Tahoma"));
    yazi.setPixelSize(21);
    etiket->setFont(yazi);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(2, 2, 2, 2);
    duzen->addWidget(etiket);
}

void TfrmPreloader::goster() {
    AnaPencereyeOrtala(this);
    show();
    raise();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPreloader::gizle() {
    hide();
}

TMesgulPenceresi::TMesgulPenceresi(TfrmPreloader* pencere) : m_pencere(pencere) {
    if (m_pencere)
        m_pencere->goster();
}

TMesgulPenceresi::~TMesgulPenceresi() {
    if (m_pencere)
        m_pencere->gizle();
}
