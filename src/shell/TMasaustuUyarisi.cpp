/*
 * Builds a small frameless, always-on-top window with an icon, a bold "Uyari (<count>)" header and
 * a wrapped message, then animates it with one timer. Each show places it above the bottom-right
 * corner of the available screen area and starts a three-phase state machine in adimAt: fade in,
 * stay, fade out. Closing, at the end of the fade or on a left click, deletes it through
 * WA_DeleteOnClose; PopupMessage creates and shows one.
 */
#include "shell/TMasaustuUyarisi.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TMasaustuUyarisi::TMasaustuUyarisi(const QString& mesaj, const QString& sayi,
                                   std::function<void()> tiklaninca, QWidget* sahip)
    // A tooltip-kind window: no platform hands it the keyboard.
    : QWidget(sahip, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus),
      m_tiklaninca(std::move(tiklaninca)), m_lblBaslik(new QLabel(this)),
      m_lblMesaj(new QLabel(this)), m_zamanlayici(new QTimer(this)) {
    setObjectName(QStringLiteral("frmMasaustuUyarisi"));
    // The pop-up frees itself when closed, so a pointer returned by PopupMessage is only valid
    // until then.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#frmMasaustuUyarisi { background: #fffbe6; border: 1px solid "
                                 "#c8a200; } QLabel { background: transparent; }"));

    auto* resim = new QLabel(this);
    resim->setObjectName(QStringLiteral("ImageAlert"));
    resim->setPixmap(QIcon(QStringLiteral(":/shell/icons/siparis.svg")).pixmap(40, 40));
    m_lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    m_lblBaslik->setText(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), sayi));
    QFont kalin = m_lblBaslik->font();
    kalin.setBold(true);
    m_lblBaslik->setFont(kalin);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_lblMesaj->setText(mesaj);
    m_lblMesaj->setWordWrap(true);
    // Between 300 and 400 pixels the text wraps, which bounds the pop-up's width before it is
    // placed.
    m_lblMesaj->setMinimumWidth(300);
    m_lblMesaj->setMaximumWidth(400);

    auto* metinler = new QVBoxLayout;
    metinler->addWidget(m_lblBaslik);
    metinler->addWidget(m_lblMesaj);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(12, 10, 12, 10);
    duzen->addWidget(resim, 0, Qt::AlignTop);
    duzen->addLayout(metinler, 1);

    connect(m_zamanlayici, &QTimer::timeout, this, &TMasaustuUyarisi::adimAt);
}

QString TMasaustuUyarisi::baslik() const {
    return m_lblBaslik->text();
}

QString TMasaustuUyarisi::mesaj() const {
    return m_lblMesaj->text();
}

void TMasaustuUyarisi::yerlestir() {
    // Sizing first makes width() and height() fit the text; e.g. an available area of 1920x1040 at
    // the origin and a 400x90 pop-up give x = 1919 - 400 - 8 = 1511 and y = 1039 - 90 - 8 = 941.
    adjustSize();
    QScreen* ekran = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(0, 0, 1024, 768);
    move(alan.right() - width() - 8, alan.bottom() - height() - 8);
}

void TMasaustuUyarisi::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    yerlestir();
    // Each show restarts from full transparency: 10 ticks of 25 ms reach opacity 1.0, one 3000 ms
    // tick ends the stay, 10 ticks of 50 ms fade out, about 3.75 s in all.
    m_evre = TEvre::Giris;
    m_adim = 0;
    setWindowOpacity(0.0);
    m_zamanlayici->start(GirisAdimMs);
}

void TMasaustuUyarisi::adimAt() {
    switch (m_evre) {
    case TEvre::Giris:
        setWindowOpacity(double(++m_adim) / Adim);
        if (m_adim >= Adim) {
            m_evre = TEvre::Kalis;
            m_zamanlayici->start(KalisMs);
        }
        break;
    case TEvre::Kalis:
        m_evre = TEvre::Cikis;
        m_zamanlayici->start(CikisAdimMs);
        break;
    case TEvre::Cikis:
        // Counting m_adim back from 10 gives opacity 0.9 down to 0.0; at 0 the timer stops and
        // close() deletes the pop-up.
        setWindowOpacity(double(--m_adim) / Adim);
        if (m_adim <= 0) {
            m_zamanlayici->stop();
            close();
        }
        break;
    }
}

void TMasaustuUyarisi::mouseReleaseEvent(QMouseEvent* olay) {
    if (olay->button() != Qt::LeftButton)
        return;
    m_zamanlayici->stop();
    // Closed first: the action may open a modal window.
    const auto tiklaninca = m_tiklaninca;
    close();
    if (tiklaninca)
        tiklaninca();
}

TMasaustuUyarisi* PopupMessage(QWidget* anaPencere, const QString& mesaj, const QString& sayi,
                               std::function<void()> tiklaninca) {
    auto* uyari = new TMasaustuUyarisi(mesaj, sayi, std::move(tiklaninca), anaPencere);
    uyari->show();
    return uyari;
}
