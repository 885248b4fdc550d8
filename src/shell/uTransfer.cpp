/*
 * A fixed-size dialog reporting whether two server ports answer. Each port has an ON and an OFF
 * picture placed in the same grid cell, and both start hidden. Each time the dialog is shown, a
 * zero-delay timer runs denetle after the window is up. denetle tests both ports and makes exactly
 * one picture of each pair visible.
 */
#include "shell/uTransfer.h"

#include "core/Hatalar.h"
#include "core/TProperties.h"
#include "core/uUtilities.h"
#include "shell/Pencereler.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
// The pictures start hidden, so nothing is shown until denetle picks a state.
QLabel* resim(const char* ad, const char* dosya, QWidget* ust) {
    auto* etiket = new QLabel(ust);
    etiket->setObjectName(QLatin1String(ad));
    etiket->setPixmap(QIcon(QLatin1String(dosya)).pixmap(22, 22));
    etiket->setVisible(false);
    return etiket;
}
} // namespace

// The settings are kept by reference and read again on each denetle, so the TProperties object
// must outlive the dialog.
TfrmTransfer::TfrmTransfer(const TProperties& ayarlar, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_ayarlar(ayarlar) {
    ShellKaynaklariniYukle();
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    setFixedSize(244, 168);
    m_imgZeltoON = resim("imgZeltoON", ":/shell/icons/port_acik.svg", this);
    m_imgZeltoOFF = resim("imgZeltoOFF", ":/shell/icons/port_kapali.svg", this);
    m_imgSQLON = resim("imgSQLON", ":/shell/icons/port_acik.svg", this);
    m_imgSQLOFF = resim("imgSQLOFF", ":/shell/icons/port_kapali.svg", this);
    auto* logo = new QLabel(this);
    logo->setPixmap(QIcon(QStringLiteral(":/shell/icons/internet.svg")).pixmap(40, 40));
    auto* btnOk = new QPushButton(QStringLiteral("Tamam"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* duzen = new QGridLayout(this);
    duzen->addWidget(logo, 0, 0, 2, 1);
    duzen->addWidget(new QLabel(QStringLiteral("İnternet"), this), 2, 0, Qt::AlignHCenter);
    duzen->addWidget(new QLabel(QStringLiteral("Zelto Port"), this), 0, 1);
    // The ON and OFF pictures share cell (0, 2); denetle keeps exactly one of them visible.
    duzen->addWidget(m_imgZeltoON, 0, 2);
    duzen->addWidget(m_imgZeltoOFF, 0, 2);
    duzen->addWidget(new QLabel(QStringLiteral("SQL Port"), this), 1, 1);
    duzen->addWidget(m_imgSQLON, 1, 2);
    duzen->addWidget(m_imgSQLOFF, 1, 2);
    duzen->addWidget(btnOk, 3, 1, 1, 2);
}

void TfrmTransfer::showEvent(QShowEvent* olay) {
    AnaPencereyeOrtala(this);
    QDialog::showEvent(olay);
    // The zero-delay timer lets the window appear before the port checks, which may block, run.
    QTimer::singleShot(0, this, &TfrmTransfer::denetle);
}

void TfrmTransfer::denetle() {
    // The address may carry an instance name after a backslash; the machine is the part before.
    const QString adres = m_ayarlar.HostName().section(QLatin1Char('\\'), 0, 0);
    int port = 0;
    try {
        // A port that cannot be converted throws EConvertError; it is treated as 0, which skips
        // the SQL test and shows OFF.
        port = m_ayarlar.Port();
    } catch (const EConvertError&) {
        port = 0;
    }
    // An empty host shows both ports OFF without calling PortKontrol. For example, a HostName of
    // "db01\ORNEK" tests the machine "db01".
    const bool varlik = !adres.isEmpty() && PortKontrol(adres, VarlikPortu);
    const bool sql = !adres.isEmpty() && port > 0 && PortKontrol(adres, port);
    m_imgZeltoON->setVisible(varlik);
    m_imgZeltoOFF->setVisible(!varlik);
    m_imgSQLON->setVisible(sql);
    m_imgSQLOFF->setVisible(!sql);
}
