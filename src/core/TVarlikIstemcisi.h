#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpSocket;
class QTimer;
class TProperties;
class TProgramUser;

// The connection to the presence service on the database machine: one announce line when it
// opens, carrying the login's session token so the service learns who is online from the
// server's session and not from the line, then "PNG" on every keep-alive tick. It only writes;
// whatever the service might send is dropped unread. No error ever leaves this class, and nothing
// here waits on the network: the connection is made in the background and given up after a short
// time.
class TVarlikIstemcisi : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 VarsayilanPort = 10255;
    static constexpr int VarsayilanZamanAsimiMs = 2000;

    explicit TVarlikIstemcisi(QObject* parent = nullptr);
    ~TVarlikIstemcisi() override;

    quint16 port() const { return m_port; }
    void setPort(quint16 port) { m_port = port; }
    int zamanAsimiMs() const { return m_zamanAsimiMs; }
    void setZamanAsimiMs(int ms) { m_zamanAsimiMs = ms; }
    // The session token the login returned (64 hex digits); the login sets it. Without one
    // nothing is announced, since the service would refuse the line. A new token ends the
    // open connection, so the next keep-alive announces with it.
    const QString& oturum() const { return m_oturum; }
    void setOturum(const QString& belirtec);

    // Opens the connection to ServisHost and announces the user. Does nothing when ZeltoHost is
    // on, when there is no service host or session token, or while a connection is open or
    // being opened. The
    // keep-alive announces again with these two objects, so they must outlive this client (the
    // shell owns both for the program's life).
    void AppUserKontrol(const TProperties& ayarlar, const TProgramUser& kullanici);
    // The keep-alive: "PNG" on an open connection, otherwise a new announce.
    void tmrKontrolTimer();
    // For the program's end.
    void baglantiyiKapat();

    bool bagliMi() const;
    QAbstractSocket::SocketState durum() const;

    // "<code>.t<terminal>.v<version>": the representative's code for a representative, the
    // customer code for a dealer. The line sent adds ";<session token>".
    static QString DuyuruSatiri(const TProgramUser& kullanici);
    static bool OturumGecerli(const QString& belirtec);

private:
    void gonder(const QByteArray& veri);

    QTcpSocket* m_soket;
    QTimer* m_zamanAsimi;
    quint16 m_port = VarsayilanPort;
    int m_zamanAsimiMs = VarsayilanZamanAsimiMs;
    const TProperties* m_ayarlar = nullptr;
    QPointer<const TProgramUser> m_kullanici;
    QByteArray m_duyuru;
    QString m_oturum;
};
