/*
 * Keeps one TCP connection to the presence service alive without ever blocking. AppUserKontrol
 * builds the announce line and starts a background connect guarded by a single-shot timer, and the
 * connected handler sends that line. On each keep-alive tick, tmrKontrolTimer either sends "PNG"
 * or, once the socket is unconnected, starts a new announce with the settings and user saved
 * earlier. Every failure ends in abort(), which leaves the socket unconnected for the next tick to
 * act on.
 */
#include "core/TVarlikIstemcisi.h"

#include "core/TProperties.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {

// A service that stops reading would otherwise let the keep-alives pile up in memory.
constexpr qint64 EnCokBekleyen = 4096;

} // namespace

TVarlikIstemcisi::TVarlikIstemcisi(QObject* parent)
    : QObject(parent), m_soket(new QTcpSocket(this)), m_zamanAsimi(new QTimer(this)) {
    setObjectName(QStringLiteral("TCPClient"));
    // Each connect attempt arms the timer once, in AppUserKontrol.
    m_zamanAsimi->setSingleShot(true);
    connect(m_zamanAsimi, &QTimer::timeout, this, [this] {
        // The time-out aborts only an attempt still under way; a connection that has just opened
        // is left alone.
        if (m_soket->state() != QAbstractSocket::ConnectedState)
            m_soket->abort();
    });
    connect(m_soket, &QTcpSocket::connected, this, [this] {
        m_zamanAsimi->stop();
        // Every new connection sends the announce line first, before any keep-alive.
        gonder(m_duyuru);
    });
    // Errors are swallowed: the next keep-alive tries again.
    connect(m_soket, &QTcpSocket::errorOccurred, this, [this] {
        m_zamanAsimi->stop();
        m_soket->abort();
    });
    // Incoming bytes are skipped as they arrive, so they never pile up in the socket's read
    // buffer.
    connect(m_soket, &QTcpSocket::readyRead, this,
            [this] { m_soket->skip(m_soket->bytesAvailable()); });
}

TVarlikIstemcisi::~TVarlikIstemcisi() {
    m_soket->abort();
}

void TVarlikIstemcisi::setOturum(const QString& belirtec) {
    // The same token changes nothing, so the open connection stays.
    if (belirtec == m_oturum)
        return;
    m_oturum = belirtec;
    // With the line cleared and the socket aborted, the next tick finds the socket unconnected and
    // AppUserKontrol builds a new line with this token.
    m_duyuru.clear();
    // The service knows this connection by the old session.
    m_zamanAsimi->stop();
    m_soket->abort();
}

bool TVarlikIstemcisi::OturumGecerli(const QString& belirtec) {
    // A token counts only as exactly 64 hexadecimal digits of either case; anything else, the
    // empty text included, keeps AppUserKontrol from connecting.
    return belirtec.size() == 64 && std::all_of(belirtec.cbegin(), belirtec.cend(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') ||
                      (c >= u'A' && c <= u'F');
           });
}

QString TVarlikIstemcisi::DuyuruSatiri(const TProgramUser& kullanici) {
    const QString& kod = kullanici.plasiyerMi() ? kullanici.PlasiyerKodu : kullanici.CariKodu;
    return TProperties::UygulamaAdi(kod, kullanici.TerninalNo, ProgramVersiyonu());
}

void TVarlikIstemcisi::AppUserKontrol(const TProperties& ayarlar, const TProgramUser& kullanici) {
    // The pointers are saved before any early return, so the keep-alive can retry even when this
    // call gives up, for example while ServisHost still throws.
    m_ayarlar = &ayarlar;
    m_kullanici = &kullanici;
    if (ayarlar.ZeltoHost || m_soket->state() != QAbstractSocket::UnconnectedState)
        return;
    QString host;
    // A throwing ServisHost is swallowed so no error leaves the class; the next tick tries again.
    try {
        host = ayarlar.ServisHost().trimmed();
    } catch (const std::exception&) {
        return;
    }
    const QString& kod = kullanici.plasiyerMi() ? kullanici.PlasiyerKodu : kullanici.CariKodu;
    // Nobody to announce yet, and the service would drop such a line anyway.
    if (host.isEmpty() || kod.trimmed().isEmpty() || !OturumGecerli(m_oturum))
        return;
    // The line is the DuyuruSatiri text, ';', the 64-digit token and CRLF, encoded as UTF-8.
    m_duyuru = (DuyuruSatiri(kullanici) + u';' + m_oturum + QStringLiteral("\r\n")).toUtf8();
    // The limit is clamped to at least 1 ms, so a setting of 0 or below still arms a positive
    // time-out.
    m_zamanAsimi->start(std::max(m_zamanAsimiMs, 1));
    // The call returns at once, and the outcome arrives through the connected or errorOccurred
    // handlers. Only IPv4 is tried.
    m_soket->connectToHost(host, m_port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
}

void TVarlikIstemcisi::tmrKontrolTimer() {
    // HostLookup, Connecting and Closing fall to the default case and are left to run.
    switch (m_soket->state()) {
    case QAbstractSocket::ConnectedState:
        gonder(QByteArrayLiteral("PNG\r\n"));
        break;
    case QAbstractSocket::UnconnectedState:
        if (m_ayarlar && m_kullanici)
            AppUserKontrol(*m_ayarlar, *m_kullanici);
        break;
    default: // the attempt under way decides
        break;
    }
}

void TVarlikIstemcisi::baglantiyiKapat() {
    m_zamanAsimi->stop();
    // A graceful close is tried only on an open connection, after its pending bytes are flushed.
    // If the socket is still not unconnected afterwards, abort drops it at once, so nothing waits
    // on the network.
    if (m_soket->state() == QAbstractSocket::ConnectedState) {
        m_soket->flush();
        m_soket->disconnectFromHost();
    }
    if (m_soket->state() != QAbstractSocket::UnconnectedState)
        m_soket->abort();
}

bool TVarlikIstemcisi::bagliMi() const {
    return m_soket->state() == QAbstractSocket::ConnectedState;
}

QAbstractSocket::SocketState TVarlikIstemcisi::durum() const {
    return m_soket->state();
}

void TVarlikIstemcisi::gonder(const QByteArray& veri) {
    // The connection is aborted when more than EnCokBekleyen bytes are still queued or the write
    // comes up short. With 4100 bytes unsent, the next PNG ends the connection and the following
    // tick reconnects.
    if (m_soket->bytesToWrite() > EnCokBekleyen || m_soket->write(veri) != veri.size())
        m_soket->abort();
}
