#pragma once

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>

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
    int adresBasina = 64;
    int enFazla = 4096;
    int dbYenidenSn = 5;
};

// What an announce line "<code>.t<terminal>.v<version>" says.
struct TDuyuru {
    QString kullaniciKodu;
    int terminalNo = 0;
    QString versiyon;

    // Null when the line is not an announce.
    static std::optional<TDuyuru> Coz(const QString& satir);
};

// The presence service: keeps one row of tb_online per announced connection, with the time of
// its last line, and closes the row when the connection ends. Everything runs on one thread;
// the database is written in short rounds so a client that floods lines costs a few updates a
// second at most.
class TVarlikSunucusu : public QObject {
    Q_OBJECT
public:
    // Longest line without its CR LF; anything longer drops the client.
    static constexpr int EnUzunSatir = 256;
    static constexpr int DuyuruSuresiSn = 30; // a connection must announce itself this soon
    static constexpr int BostaSuresiSn = 300; // five missed keep-alives end a connection

    explicit TVarlikSunucusu(TVarlikAyarlari ayarlar, QObject* parent = nullptr);
    ~TVarlikSunucusu() override;

    // Starts listening; the database is tried right after. False with the reason when the
    // address cannot be listened on.
    bool baslat(QString* hata);
    quint16 port() const { return m_dinleyici.serverPort(); }
    // Ends every connection and records it; returns the number of rows it could not write.
    int durdur();
    int canliBaglantiSayisi() const { return int(m_canli.size()); }

private:
    struct TOturum {
        QTcpSocket* soket = nullptr; // null once the connection is gone
        QString adres;
        QByteArray tampon;
        bool duyuruldu = false;
        qint64 id = 0; // row in tb_online; 0 before the first write
        TDuyuru duyuru;
        QString duyuruSatiri;
        QDateTime baglanti;
        QDateTime son;
        QDateTime cikis;
        QDateTime sonHareket;
        bool kirli = false;
        bool yazilamaz = false;
    };

    void yeniBaglantilar();
    void oku(QTcpSocket* soket);
    bool satirIsle(TOturum& oturum, const QByteArray& ham);
    void birak(QTcpSocket* soket);
    void kapandi(QTcpSocket* soket);
    void kirlet(TOturum& oturum);
    void tara();

    bool dbBaglan();
    void dbKoptu(const QString& neden);
    bool dbCanliMi();
    void yaz();
    bool oturumuYaz(TOturum& oturum, QString* hata);
    void eskileriKapat();

    TVarlikAyarlari m_ayarlar;
    QString m_dbAdi;
    QTcpServer m_dinleyici;
    std::list<TOturum> m_oturumlar;
    QHash<QTcpSocket*, TOturum*> m_canli;
    QHash<QString, int> m_adresSayisi;
    QTimer m_yazZamanlayici;
    QTimer m_dbZamanlayici;
    QTimer m_taramaZamanlayici;
    int m_taramaSayaci = 0;
    bool m_dbAcik = false;
    bool m_dbHatasiBildirildi = false;
    bool m_duruyor = false;
};

// One line on stderr, prefixed with the program's name.
void VarlikGunluk(const QString& metin);
