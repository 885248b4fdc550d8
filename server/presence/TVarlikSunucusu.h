#pragma once

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <deque>
#include <list>
#include <optional>

class QTcpSocket;

struct TVarlikAyarlari {
    QHostAddress dinle = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 10255; // 0: any free port (tests)
    QString pgHost = QStringLiteral("127.0.0.1");
    int pgPort = 5432;
    QString pgDb;
    QString pgUser;
    QString pgSifre;
    QString pgSslMode;     // empty: libpq's default
    QString pgSslKokDosya; // the CA file that signed the database server's certificate
    int adresBasina = 64;
    int enFazla = 4096;
    int dbYenidenSn = 5;
    int saklamaGun = 30; // ended rows older than this are deleted
    // Closes of rows that wait for the database; beyond it the oldest is left to the sweep.
    int bekleyenKapanis = 10000;
};

// What an announce line "<code>.t<terminal>.v<version>;<session token>" says.
struct TDuyuru {
    static constexpr int BelirtecUzunlugu = 64;

    QString kullaniciKodu;
    int terminalNo = 0;
    QString versiyon;
    QString satir;    // the line without its token: the only part ever stored
    QString belirtec; // the login's session token

    // Null when the line is not an announce.
    static std::optional<TDuyuru> Coz(const QString& satir);
};

// The presence service: keeps one row of tb_online per announced connection, with the time of
// its last line, and closes the row when the connection ends. It writes only through the
// ap_Varlik* procedures, which take the user from the session the token names. Everything runs
// on one thread; the database is written in short rounds so a client that floods lines costs a
// few calls a second at most. What it holds is bounded: the connections by the process's file
// limit, each connection's unread data by a line, the closes waiting for the database by
// `bekleyenKapanis`.
class TVarlikSunucusu : public QObject {
    Q_OBJECT
public:
    // Longest line without its CR LF: an announce of 256 characters with its token.
    static constexpr int EnUzunDuyuru = 256;
    static constexpr int EnUzunSatir = EnUzunDuyuru + 1 + TDuyuru::BelirtecUzunlugu;
    static constexpr int DuyuruSuresiSn = 30; // a connection must announce itself this soon
    static constexpr int BostaSuresiSn = 300; // five missed keep-alives end a connection
    // Files the service keeps for itself beside its clients: standard streams, the listener,
    // the database connection, the signal pipe, the libraries' own, one for a refused client.
    static constexpr int DosyaPayi = 32;
    static constexpr int TemizlemeAdedi = 1000; // rows deleted per call of the purge

    explicit TVarlikSunucusu(TVarlikAyarlari ayarlar, QObject* parent = nullptr);
    ~TVarlikSunucusu() override;

    // Starts listening; the database is tried right after. False with the reason when the
    // address cannot be listened on or the process may open too few files.
    bool baslat(QString* hata);
    quint16 port() const { return m_dinleyici.serverPort(); }
    // Ends every connection and records it; returns the number of rows it could not close.
    int durdur();
    int canliBaglantiSayisi() const { return int(m_canli.size()); }
    // Most client connections at once: the option, lowered to what the file limit allows.
    int baglantiSiniri() const { return m_baglantiSiniri; }
    // Closed connections whose row still waits for the database.
    int bekleyenKapanisSayisi() const { return int(m_kapanacaklar.size()); }
    bool veritabaniAcik() const { return m_dbAcik; }

private:
    struct TOturum {
        QTcpSocket* soket = nullptr;
        QString adres;
        QByteArray tampon;
        bool duyuruldu = false;
        qint64 id = 0;  // row in tb_online; 0 before the announce is written
        TDuyuru duyuru; // its token is dropped once the row is written
        QDateTime sonHareket;
        bool kirli = false;     // the announce or a keep-alive waits for the database
        bool yazilamaz = false; // the database refuses this row's writes: stop trying
        bool bitti = false;     // the row is already closed (session ended or refused)
    };
    using TOturumlar = std::list<TOturum>;
    enum class Yazim { Tamam, Reddedildi, Hata };

    void yeniBaglantilar();
    void oku(QTcpSocket* soket);
    bool satirIsle(TOturum& oturum, const QByteArray& ham);
    void birak(QTcpSocket* soket);
    void kapandi(QTcpSocket* soket);
    void kirlet(TOturum& oturum);
    void kapanisEkle(qint64 id);
    void tara();

    bool dbBaglan();
    void dbKoptu(const QString& neden);
    bool dbCanliMi();
    void yaz();
    Yazim oturumuYaz(TOturum& oturum, QString* hata);
    bool kapanisYaz(qint64 id, QString* hata);
    void eskileriTemizle();

    TVarlikAyarlari m_ayarlar;
    QString m_dbAdi;
    QTcpServer m_dinleyici;
    TOturumlar m_oturumlar; // one per open client connection
    QHash<QTcpSocket*, TOturumlar::iterator> m_canli;
    QHash<QString, int> m_adresSayisi;
    std::deque<qint64> m_kapanacaklar;
    int m_baglantiSiniri = 0;
    QTimer m_yazZamanlayici;
    QTimer m_dbZamanlayici;
    QTimer m_taramaZamanlayici;
    int m_taramaSayaci = 0;
    bool m_dbAcik = false;
    bool m_dbHatasiBildirildi = false;
    bool m_kapanisBirakildi = false; // logged once per outage
    bool m_temizlemeHatasiBildirildi = false;
    bool m_duruyor = false;
};

// One line on stderr, prefixed with the program's name.
void VarlikGunluk(const QString& metin);
