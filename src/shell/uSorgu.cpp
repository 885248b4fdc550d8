/*
 * A modal yes/no confirmation dialog that stays on top. hazirla sets the question as plain text.
 * On every show the dialog centers itself and puts focus on "Evet". accept means "Evet"; reject,
 * reached by "Hayır", Escape or the close button, means "Hayır".
 */
#include "shell/uSorgu.h"

#include "shell/Pencereler.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSorgu::TfrmSorgu(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // Called before the ":/shell" icon below is read.
    ShellKaynaklariniYukle();
    setObjectName(QStringLiteral("frmSorgu"));
    setWindowTitle(QStringLiteral("Onay"));
    setFixedSize(326, 220);
    setModal(true);

    auto* imgSorgu = new QLabel(this);
    imgSorgu->setObjectName(QStringLiteral("imgSorgu"));
    imgSorgu->setPixmap(QIcon(QStringLiteral(":/shell/icons/sorgu.svg")).pixmap(52, 52));
    imgSorgu->setAlignment(Qt::AlignCenter);

    m_lblMesaj = new QLabel(this);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_lblMesaj->setAlignment(Qt::AlignCenter);
    m_lblMesaj->setWordWrap(true);
    // Plain text shows the question literally, so any markup-like characters in it are not
    // interpreted.
    m_lblMesaj->setTextFormat(Qt::PlainText);
    QFont yazi(QStringLiteral("Calibri"));
    yazi.setPixelSize(15);
    yazi.setBold(true);
    m_lblMesaj->setFont(yazi);

    m_btnEvet = new QPushButton(QStringLiteral("Evet"), this);
    m_btnEvet->setObjectName(QStringLiteral("btnEvet"));
    // Enter answers "Evet" unless another button takes the default.
    m_btnEvet->setDefault(true);
    m_btnEvet->setMinimumSize(90, 30);
    connect(m_btnEvet, &QPushButton::clicked, this, &QDialog::accept);

    // Escape rejects the dialog, which is the "Hayır" answer.
    m_btnHayir = new QPushButton(QStringLiteral("Hayır"), this);
    m_btnHayir->setObjectName(QStringLiteral("btnHayir"));
    // Without autoDefault, focus on "Hayır" does not make it the default, so Enter still means
    // "Evet".
    m_btnHayir->setAutoDefault(false);
    m_btnHayir->setMinimumSize(90, 30);
    connect(m_btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(m_btnEvet);
    tuslar->addSpacing(12);
    tuslar->addWidget(m_btnHayir);
    tuslar->addStretch();

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(imgSorgu);
    // Stretch factor 1 gives the wrapped question all spare height in the fixed 326 x 220 window.
    duzen->addWidget(m_lblMesaj, 1);
    duzen->addLayout(tuslar);
}

void TfrmSorgu::hazirla(const QString& soru) {
    m_lblMesaj->setText(soru);
}

void TfrmSorgu::showEvent(QShowEvent* event) {
    AnaPencereyeOrtala(this);
    // Focus is set on every show, because the same dialog can be shown again with a new question.
    m_btnEvet->setFocus();
    QDialog::showEvent(event);
}
