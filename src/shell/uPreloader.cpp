/*
 * A small frameless busy window that stays on top and has two modes. In the plain mode, goster
 * shows a wait label and gizle hides it. In the progress mode, ilerlemeBaslat adds a bar and a
 * stop button, each ilerleme call moves the bar, and ilerlemeBitir returns to the plain size and
 * modality. The stop button's click sets m_iptal, which ilerleme hands back to the caller.
 * TMesgulPenceresi ties goster and gizle to a scope.
 */
#include "shell/uPreloader.h"

#include "shell/Pencereler.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The first pair is the plain wait size; the second is the larger size used while the bar and stop
// button are visible.
constexpr int Genislik = 179;
constexpr int Yukseklik = 42;
constexpr int IlerlemeGenisligi = 260;
constexpr int IlerlemeYuksekligi = 110;
} // namespace

TfrmPreloader::TfrmPreloader(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmPreloader"));
    setFixedSize(Genislik, Yukseklik);
    auto* etiket = new QLabel(QStringLiteral("Lütfen Bekleyin..."), this);
    etiket->setObjectName(QStringLiteral("lblBekleyin"));
    etiket->setAlignment(Qt::AlignCenter);
    etiket->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont yazi(QStringLiteral("Tahoma"));
    yazi.setPixelSize(21);
    etiket->setFont(yazi);
    m_prgIlerleme = new QProgressBar(this);
    m_prgIlerleme->setObjectName(QStringLiteral("prgIlerleme"));
    m_prgIlerleme->hide();
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    m_btnIptal->hide();
    // Disabling the button makes further clicks do nothing; the flag is only read back through
    // ilerleme and iptalEdildi.
    connect(m_btnIptal, &QPushButton::clicked, this, [this] {
        m_iptal = true;
        m_btnIptal->setEnabled(false);
    });
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(2, 2, 2, 2);
    duzen->addWidget(etiket);
    duzen->addWidget(m_prgIlerleme);
    duzen->addWidget(m_btnIptal, 0, Qt::AlignHCenter);
}

void TfrmPreloader::goster() {
    // repaint paints at once, and processEvents flushes the show and paint events, while clicks
    // and keys stay queued so they cannot reach other windows.
    AnaPencereyeOrtala(this);
    show();
    raise();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPreloader::gizle() {
    hide();
    // An error that ends an operation hides the window: the next waits without a bar.
    if (!m_prgIlerleme->isHidden())
        ilerlemeBitir();
}

void TfrmPreloader::ilerlemeBaslat(int toplam) {
    // Qt applies a modality change only when the window is shown again, so it is hidden first and
    // shown again by goster.
    hide();
    m_iptal = false;
    // With toplam 0 the range would be 0..0, which QProgressBar draws as a busy indicator; qMax
    // makes it 0..1 instead.
    m_prgIlerleme->setRange(0, qMax(toplam, 1));
    m_prgIlerleme->setValue(0);
    m_prgIlerleme->show();
    m_btnIptal->setEnabled(true);
    m_btnIptal->show();
    setFixedSize(IlerlemeGenisligi, IlerlemeYuksekligi);
    // The other windows wait, but the stop button must take clicks while the work runs.
    setWindowModality(Qt::ApplicationModal);
    goster();
}

bool TfrmPreloader::ilerleme(int yapilan) {
    // The bar is clamped but the signal sends the raw count: with maximum 10 and yapilan 12, the
    // bar shows 10 and the signal sends 12, 10.
    m_prgIlerleme->setValue(qMin(yapilan, m_prgIlerleme->maximum()));
    // All events run here, user input included, so the stop click can arrive; application modality
    // keeps the other windows from taking it.
    QApplication::processEvents();
    emit ilerlemeDegisti(yapilan, m_prgIlerleme->maximum());
    return !m_iptal;
}

void TfrmPreloader::ilerlemeBitir() {
    // Hidden before the modality goes back to NonModal, for the same reason as in ilerlemeBaslat.
    hide();
    m_prgIlerleme->hide();
    m_btnIptal->hide();
    setWindowModality(Qt::NonModal);
    setFixedSize(Genislik, Yukseklik);
}

// A null window is allowed and makes both the constructor and the destructor do nothing.
TMesgulPenceresi::TMesgulPenceresi(TfrmPreloader* pencere) : m_pencere(pencere) {
    if (m_pencere)
        m_pencere->goster();
}

TMesgulPenceresi::~TMesgulPenceresi() {
    if (m_pencere)
        m_pencere->gizle();
}
