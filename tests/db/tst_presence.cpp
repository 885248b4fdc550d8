#include "core/TAyarlarHazirlayici.h"
#include "core/TProperties.h"
#include "core/TVarlikIstemcisi.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QDateTime>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A loopback port with nobody listening.
quint16 bosPort() {
    QTcpServer gecici;
    gecici.listen(QHostAddress::LocalHost, 0);
    return gecici.serverPort();
}

// Stands in for the presence service in the client's cases: records what each connection sent.
class TKayitSunucusu : public QObject {
public:
    TKayitSunucusu() {
        connect(&m_dinleyici, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* soket = m_dinleyici.nextPendingConnection()) {
                const qsizetype sira = gelenler.size();
                gelenler.append(QByteArray());
                soketler.append(soket);
                connect(soket, &QTcpSocket::readyRead, this,
                        [this, soket, sira] { gelenler[sira] += soket->readAll(); });
            }
        });
    }
    bool dinle(quint16 port = 0) { return m_dinleyici.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return m_dinleyici.serverPort(); }

    QList<QByteArray> gelenler; // per connection, in order
    QList<QPointer<QTcpSocket>> soketler;

private:
    QTcpServer m_dinleyici;
};

// Passes bytes both ways between its clients and the database server once it listens: the
// database "comes back" when the test says so.
class TAktarici : public QObject {
public:
    TAktarici(QString hedefHost, int hedefPort)
        : m_hedefHost(std::move(hedefHost)), m_hedefPort(quint16(hedefPort)) {
        connect(&m_dinleyici, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* istemci = m_dinleyici.nextPendingConnection()) {
                auto* hedef = new QTcpSocket(istemci);
                const auto aktar = [](QTcpSocket* kaynak, QTcpSocket* varis) {
                    if (varis->state() == QAbstractSocket::ConnectedState)
                        varis->write(kaynak->readAll());
                };
                connect(istemci, &QTcpSocket::readyRead, hedef, [=] { aktar(istemci, hedef); });
                connect(hedef, &QTcpSocket::connected, istemci, [=] { aktar(istemci, hedef); });
                connect(hedef, &QTcpSocket::readyRead, istemci, [=] { aktar(hedef, istemci); });
                connect(hedef, &QTcpSocket::disconnected, istemci, &QTcpSocket::disconnectFromHost);
                connect(istemci, &QTcpSocket::disconnected, istemci, [=] {
                    hedef->disconnectFromHost();
                    istemci->deleteLater();
                });
                hedef->connectToHost(m_hedefHost, m_hedefPort);
            }
        });
    }
    bool dinle(quint16 port) { return m_dinleyici.listen(QHostAddress::LocalHost, port); }

private:
    QString m_hedefHost;
    quint16 m_hedefPort;
    QTcpServer m_dinleyici;
};

// The built service as a child process, on a free loopback port, writing into a database copy.
class TVarlikServisi {
public:
    ~TVarlikServisi() {
        if (m_surec.state() == QProcess::NotRunning)
            return;
        m_surec.terminate();
        if (!m_surec.waitForFinished(10000))
            m_surec.kill();
        m_surec.waitForFinished(5000);
    }

    // pgPort 0: the copy's own server.
    bool baslat(const TTestVeritabani& vt, const QStringList& ekler = {}, int pgPort = 0) {
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        for (const char* ad : {"B2B_PRESENCE_PGHOST", "B2B_PRESENCE_PGPORT", "B2B_PRESENCE_PGDB",
                               "B2B_PRESENCE_PGUSER"})
            ortam.remove(QString::fromLatin1(ad));
        ortam.insert(QStringLiteral("B2B_PRESENCE_PGPASSWORD"), vt.sifre());
        m_surec.setProcessEnvironment(ortam);
        m_surec.setProgram(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/b2b-presence"));
        m_surec.setArguments(
            QStringList{QStringLiteral("--dinle"), QStringLiteral("127.0.0.1"),
                        QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--pg-host"),
                        vt.host(), QStringLiteral("--pg-port"),
                        QString::number(pgPort ? pgPort : vt.port()), QStringLiteral("--pg-db"),
                        vt.veritabaniAdi(), QStringLiteral("--pg-user"), vt.kullanici()} +
            ekler);
        m_surec.setStandardOutputFile(QProcess::nullDevice());
        m_surec.start();
        if (!m_surec.waitForStarted(10000)) {
            qWarning("b2b-presence: %s", qPrintable(m_surec.errorString()));
            return false;
        }
        static const QRegularExpression portDeseni(QStringLiteral(" port (\\d+);"));
        QRegularExpressionMatch eslesme;
        [[maybe_unused]] const bool bitti = QTest::qWaitFor(
            [&] {
                eslesme = portDeseni.match(hataCiktisi());
                return eslesme.hasMatch() || m_surec.state() == QProcess::NotRunning;
            },
            10000);
        m_port = quint16(eslesme.captured(1).toUInt());
        if (m_port == 0)
            qWarning("b2b-presence did not start: %s", qPrintable(hataCiktisi()));
        return m_port != 0;
    }

    quint16 port() const { return m_port; }
    QProcess& surec() { return m_surec; }
    QString hataCiktisi() {
        m_hata += QString::fromUtf8(m_surec.readAllStandardError());
        return m_hata;
    }

private:
    QProcess m_surec;
    quint16 m_port = 0;
    QString m_hata;
};

// A raw connection that says whatever the test wants.
std::unique_ptr<QTcpSocket> hamBaglanti(quint16 port) {
    auto soket = std::make_unique<QTcpSocket>();
    soket->connectToHost(QHostAddress::LocalHost, port);
    soket->waitForConnected(5000);
    return soket;
}

void yaz(QTcpSocket& soket, const QByteArray& veri) {
    soket.write(veri);
    while (soket.bytesToWrite() > 0 && soket.waitForBytesWritten(5000)) {
    }
}

} // namespace

class tst_presence : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { m_diyalog = std::make_unique<TScriptedDialogService>(); }
    void cleanup() { m_diyalog.reset(); }
    void cleanupTestCase();

    // The client against a recording server.
    void duyuruSatiri_data();
    void duyuruSatiri();
    void baglantiDenenmez_data();
    void baglantiDenenmez();
    void servisKapaliyken();
    void kopanBaglantiYenidenDuyurulur();
    void baglantiyiKapat();

    // The service.
    void istemcilerKaydedilir();
    void pngVeKapanis();
    void satirBicimi_data();
    void satirBicimi();
    void adresBasinaSinir();
    void sigtermSatirlariKapatir();
    void veritabaniSonradanGelir();

private:
    std::unique_ptr<TProperties> ayarlar(const QString& host);
    // A dealer and a representative announce themselves; returns once both rows are there.
    void ikisiDuyurur(TTestVeritabani& vt, TVarlikServisi& servis, const TProperties& p,
                      TVarlikIstemcisi& bayi, TVarlikIstemcisi& plasiyer);
    QSqlRecord satir(const TTestVeritabani& vt, const QString& kod);
    int satirSayisi(const TTestVeritabani& vt, const QString& tablo = "tb_online");

    std::unique_ptr<TScriptedDialogService> m_diyalog;
    QTemporaryDir m_klasor;
    std::unique_ptr<TProgramUser> m_bayi;
    std::unique_ptr<TProgramUser> m_plasiyer;
    // One service for the table of lines, so each row does not start its own.
    std::unique_ptr<TTestVeritabani> m_ortakVt;
    std::unique_ptr<TVarlikServisi> m_ortakServis;
};

void tst_presence::initTestCase() {
    QVERIFY(m_klasor.isValid());
    m_bayi = std::make_unique<TProgramUser>();
    m_bayi->Plasiyermi = QStringLiteral("H");
    m_bayi->CariKodu = QStringLiteral("120.01.005");
    m_bayi->TerninalNo = 4;
    m_plasiyer = std::make_unique<TProgramUser>();
    m_plasiyer->Plasiyermi = QStringLiteral("E");
    m_plasiyer->PlasiyerKodu = QStringLiteral("P07");
    m_plasiyer->CariKodu = QStringLiteral("120.01.005"); // the customer he works for
    m_plasiyer->TerninalNo = 1;
}

void tst_presence::cleanupTestCase() {
    m_ortakServis.reset();
    m_ortakVt.reset();
}

// Settings of a workstation whose server address is host.
void tst_presence::ikisiDuyurur(TTestVeritabani& vt, TVarlikServisi& servis, const TProperties& p,
                                TVarlikIstemcisi& bayi, TVarlikIstemcisi& plasiyer) {
    bayi.setPort(servis.port());
    plasiyer.setPort(servis.port());
    bayi.AppUserKontrol(p, *m_bayi);
    plasiyer.AppUserKontrol(p, *m_plasiyer);
    QTRY_VERIFY(!satir(vt, "120.01.005").isEmpty());
    QTRY_VERIFY(!satir(vt, "P07").isEmpty());
}

std::unique_ptr<TProperties> tst_presence::ayarlar(const QString& host) {
    const QString klasor = m_klasor.filePath(QString::number(qHash(host), 16));
    TAyarlarGirdisi girdi;
    girdi.klasor = klasor;
    girdi.host = host;
    girdi.port = QStringLiteral("5432");
    girdi.dbKullanici = QStringLiteral("b2b");
    girdi.dbSifre = QStringLiteral("gizli");
    girdi.veritabani = QStringLiteral("velmora");
    QString hata;
    if (!TAyarlarHazirlayici::Hazirla(girdi, &hata))
        qWarning("Ayarlar.ini: %s", qPrintable(hata));
    auto p = std::make_unique<TProperties>(klasor);
    p->ZeltoHost = false;
    return p;
}

QSqlRecord tst_presence::satir(const TTestVeritabani& vt, const QString& kod) {
    QSqlQuery q(vt.db());
    q.prepare(QStringLiteral("SELECT * FROM tb_online WHERE KULLANICI_KODU = ? ORDER BY ID DESC"));
    q.addBindValue(kod);
    if (!q.exec()) {
        qWarning("tb_online: %s", qPrintable(q.lastError().text()));
        return {};
    }
    return q.next() ? q.record() : QSqlRecord();
}

int tst_presence::satirSayisi(const TTestVeritabani& vt, const QString& tablo) {
    QSqlQuery q(vt.db());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM ") + tablo) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// ------------------------------------------------------------------------------- the client

void tst_presence::duyuruSatiri_data() {
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<QString>("cariKodu");
    QTest::addColumn<QString>("plasiyerKodu");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QString>("kod");
    const QString cari = QStringLiteral("120.01.005");
    QTest::newRow("bayi") << "H" << cari << QString() << 4 << cari;
    // A dealer's representative field never stands in for the dealer.
    QTest::newRow("bayi, plasiyer kodu dolu") << "H" << cari << "P07" << 12 << cari;
    QTest::newRow("plasiyer, müşterisi seçili") << "E" << cari << "P07" << 1 << "P07";
    QTest::newRow("Türkçe kod") << "H" << QStringLiteral("ŞİŞLİ-1") << QString() << 2
                                << QStringLiteral("ŞİŞLİ-1");
}

void tst_presence::duyuruSatiri() {
    QFETCH(QString, plasiyermi);
    QFETCH(QString, cariKodu);
    QFETCH(QString, plasiyerKodu);
    QFETCH(int, terminal);
    QFETCH(QString, kod);
    TKayitSunucusu sunucu;
    QVERIFY(sunucu.dinle());
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TProgramUser u;
    u.Plasiyermi = plasiyermi;
    u.CariKodu = cariKodu;
    u.PlasiyerKodu = plasiyerKodu;
    u.TerninalNo = terminal;

    TVarlikIstemcisi istemci;
    istemci.setPort(sunucu.port());
    istemci.AppUserKontrol(*p, u);
    QTRY_VERIFY(istemci.bagliMi());
    const QByteArray beklenen =
        (kod + QStringLiteral(".t%1.v").arg(terminal) + ProgramVersiyonu() + "\r\n").toUtf8();
    QTRY_COMPARE(sunucu.gelenler.value(0), beklenen);

    istemci.tmrKontrolTimer();
    QTRY_COMPARE(sunucu.gelenler.value(0), beklenen + "PNG\r\n");
    // A second announce on an open connection would be a second user to the service.
    istemci.AppUserKontrol(*p, u);
    istemci.tmrKontrolTimer();
    QTRY_COMPARE(sunucu.gelenler.value(0), beklenen + "PNG\r\nPNG\r\n");
    QCOMPARE(sunucu.gelenler.size(), 1);
    QVERIFY(m_diyalog->mesajlar.isEmpty());
}

void tst_presence::baglantiDenenmez_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("zeltoHost");
    QTest::addColumn<QString>("cariKodu");
    QTest::newRow("ZeltoHost açık") << "127.0.0.1\\B2B" << true << "120.01.005";
    QTest::newRow("adreste ters bölü yok") << "127.0.0.1" << false << "120.01.005";
    QTest::newRow("Ayarlar.ini'de adres yok") << QString() << false << "120.01.005";
    QTest::newRow("duyurulacak kod yok") << "127.0.0.1\\B2B" << false << QString();
}

void tst_presence::baglantiDenenmez() {
    QFETCH(QString, host);
    QFETCH(bool, zeltoHost);
    QFETCH(QString, cariKodu);
    TKayitSunucusu sunucu;
    QVERIFY(sunucu.dinle());
    std::unique_ptr<TProperties> p;
    if (host.isEmpty()) {
        p = std::make_unique<TProperties>(m_klasor.filePath(QStringLiteral("bos")));
        p->ZeltoHost = false;
    } else {
        p = ayarlar(host);
    }
    p->ZeltoHost = zeltoHost;
    TProgramUser u;
    u.CariKodu = cariKodu;
    u.TerninalNo = 3;

    TVarlikIstemcisi istemci;
    istemci.setPort(sunucu.port());
    // An attempt would leave the socket looking up or connecting at once.
    istemci.AppUserKontrol(*p, u);
    QCOMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    istemci.tmrKontrolTimer();
    QCOMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    QVERIFY(!istemci.bagliMi());
    QVERIFY(m_diyalog->mesajlar.isEmpty());
    QVERIFY(m_diyalog->sistemHatalari.isEmpty());
}

void tst_presence::servisKapaliyken() {
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    const quint16 port = bosPort();
    TVarlikIstemcisi istemci;
    istemci.setPort(port);
    istemci.AppUserKontrol(*p, *m_bayi);
    QTRY_COMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    QVERIFY(!istemci.bagliMi());
    istemci.tmrKontrolTimer(); // still nobody there
    QTRY_COMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    QVERIFY(m_diyalog->mesajlar.isEmpty());

    TKayitSunucusu sunucu;
    QVERIFY(sunucu.dinle(port));
    istemci.tmrKontrolTimer();
    QTRY_VERIFY(istemci.bagliMi());
    QTRY_VERIFY(sunucu.gelenler.value(0).startsWith("120.01.005.t4.v"));
}

void tst_presence::kopanBaglantiYenidenDuyurulur() {
    TKayitSunucusu sunucu;
    QVERIFY(sunucu.dinle());
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TVarlikIstemcisi istemci;
    istemci.setPort(sunucu.port());
    istemci.AppUserKontrol(*p, *m_plasiyer);
    QTRY_VERIFY(istemci.bagliMi());
    QTRY_VERIFY(!sunucu.gelenler.value(0).isEmpty());

    sunucu.soketler.value(0)->abort();
    QTRY_VERIFY(!istemci.bagliMi());
    // A keep-alive on a lost connection announces again rather than sending "PNG".
    istemci.tmrKontrolTimer();
    QTRY_COMPARE(sunucu.gelenler.size(), 2);
    QTRY_VERIFY(!sunucu.gelenler.value(1).isEmpty());
    QCOMPARE(sunucu.gelenler.value(1), sunucu.gelenler.value(0));
    QVERIFY(sunucu.gelenler.value(1).startsWith("P07.t1.v"));
}

void tst_presence::baglantiyiKapat() {
    TKayitSunucusu sunucu;
    QVERIFY(sunucu.dinle());
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TVarlikIstemcisi istemci;
    istemci.setPort(sunucu.port());
    istemci.AppUserKontrol(*p, *m_bayi);
    QTRY_VERIFY(istemci.bagliMi());
    QTRY_COMPARE(sunucu.soketler.size(), 1);
    istemci.baglantiyiKapat();
    QCOMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(sunucu.soketler.value(0)->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(sunucu.gelenler.value(0).endsWith("\r\n"));
    istemci.baglantiyiKapat(); // twice is harmless
}

// ------------------------------------------------------------------------------ the service

void tst_presence::istemcilerKaydedilir() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    TVarlikServisi servis;
    QVERIFY(servis.baslat(vt));
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));

    TVarlikIstemcisi bayi;
    TVarlikIstemcisi plasiyer;
    ikisiDuyurur(vt, servis, *p, bayi, plasiyer);
    if (QTest::currentTestFailed())
        return;
    const QSqlRecord b = satir(vt, "120.01.005");
    QCOMPARE(b.value("terminal_no").toInt(), 4);
    QCOMPARE(b.value("versiyon").toString(), ProgramVersiyonu());
    QCOMPARE(b.value("duyuru").toString(), "120.01.005.t4.v" + ProgramVersiyonu());
    QCOMPARE(b.value("adres").toString(), QStringLiteral("127.0.0.1"));
    QVERIFY(b.value("cikis_zamani").isNull());
    QVERIFY(b.value("baglanti_zamani").toDateTime() <= b.value("son_zaman").toDateTime());
    const QSqlRecord pl = satir(vt, "P07");
    QCOMPARE(pl.value("terminal_no").toInt(), 1);
    QVERIFY(pl.value("cikis_zamani").isNull());
    QCOMPARE(satirSayisi(vt), 2);
    QCOMPARE(satirSayisi(vt, "vw_online"), 2);
}

void tst_presence::pngVeKapanis() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    TVarlikServisi servis;
    QVERIFY(servis.baslat(vt));
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TVarlikIstemcisi bayi;
    TVarlikIstemcisi plasiyer;
    ikisiDuyurur(vt, servis, *p, bayi, plasiyer);
    if (QTest::currentTestFailed())
        return;
    const QDateTime ilk = satir(vt, "120.01.005").value("son_zaman").toDateTime();
    const QDateTime plasiyerIlk = satir(vt, "P07").value("son_zaman").toDateTime();

    bayi.tmrKontrolTimer();
    QTRY_VERIFY(satir(vt, "120.01.005").value("son_zaman").toDateTime() > ilk);
    QCOMPARE(satir(vt, "P07").value("son_zaman").toDateTime(), plasiyerIlk);
    QCOMPARE(satirSayisi(vt), 2); // a keep-alive is no new connection

    bayi.baglantiyiKapat();
    QTRY_VERIFY(!satir(vt, "120.01.005").value("cikis_zamani").isNull());
    const QSqlRecord kapanan = satir(vt, "120.01.005");
    QVERIFY(kapanan.value("cikis_zamani").toDateTime() >= kapanan.value("son_zaman").toDateTime());
    QVERIFY(satir(vt, "P07").value("cikis_zamani").isNull());
    QCOMPARE(satirSayisi(vt, "vw_online"), 1);

    // The program comes back: a new row, the closed one stays as it was.
    bayi.AppUserKontrol(*p, *m_bayi);
    QTRY_COMPARE(satirSayisi(vt, "vw_online"), 2);
    QCOMPARE(satirSayisi(vt), 3);
}

void tst_presence::satirBicimi_data() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    QTest::addColumn<QByteArray>("veri");
    QTest::addColumn<bool>("kayit");     // a row is written
    QTest::addColumn<bool>("birakilir"); // the service drops the connection
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QString>("versiyon");

    QTest::newRow("noktalı kod") << QByteArray("120.02.017.t12.v1.0.0.1\r\n") << true << false
                                 << "120.02.017" << 12 << "1.0.0.1";
    QTest::newRow("yalnız LF") << QByteArray("A1.t3.v2\n") << true << false << "A1" << 3 << "2";
    QTest::newRow("UTF-8 kod") << QStringLiteral("ŞAHİN.t2.v1.0\r\n").toUtf8() << true << false
                               << QStringLiteral("ŞAHİN") << 2 << "1.0";
    QTest::newRow("kontrol karakterleri")
        << QByteArray("C\x01") + '2' + '\0' + QByteArray("3.t5.v9\x07\x1b\r\n") << true << false
        << "C23" << 5 << "9";
    QTest::newRow("sürümsüz") << QByteArray("H1.t2.v\r\n") << true << false << "H1" << 2
                              << QString();
    QTest::newRow("önce boş satırlar")
        << QByteArray("\r\n\r\n \r\nD4.t1.v1\r\n") << true << false << "D4" << 1 << "1";
    // 256 bytes fit, 257 do not.
    const QByteArray sinir = "E5.t1.v" + QByteArray(256 - 7, '9');
    QTest::newRow("256 bayt") << sinir + "\r\n"
                              << true << false << "E5" << 1 << QString(256 - 7, u'9');
    QTest::newRow("257 bayt") << sinir + "9\r\n" << false << true << QString() << 0 << QString();
    QTest::newRow("10000 bayt satır") << QByteArray(10000, 'x') + "\r\n"
                                      << false << true << QString() << 0 << QString();
    QTest::newRow("10000 bayt, satır sonu yok")
        << QByteArray(10000, 'y') << false << true << QString() << 0 << QString();
    QByteArray ikili;
    for (int i = 0; i < 256; ++i)
        ikili.append(char(i));
    QTest::newRow("ikili") << ikili + "\r\n" << false << true << QString() << 0 << QString();
    QTest::newRow("çok sayıda boş satır")
        << QByteArray("\r\n").repeated(5000) << false << false << QString() << 0 << QString();
    QTest::newRow("UTF-8 olmayan kod")
        << QByteArray("\xff\xfe.t1.v1\r\n") << false << true << QString() << 0 << QString();
    QTest::newRow("önce PNG") << QByteArray("PNG\r\nF6.t1.v1\r\n") << false << true << QString()
                              << 0 << QString();
    QTest::newRow("biçimsiz") << QByteArray("merhaba\r\n") << false << true << QString() << 0
                              << QString();
    QTest::newRow("kodsuz") << QByteArray(".t1.v1\r\n") << false << true << QString() << 0
                            << QString();
    QTest::newRow("terminalsiz") << QByteArray("G7.t.v1\r\n") << false << true << QString() << 0
                                 << QString();
    QTest::newRow("harfli terminal")
        << QByteArray("G8.t3a.v1\r\n") << false << true << QString() << 0 << QString();
    // The code ends at the first ".t", so what follows it is not a terminal.
    QTest::newRow("ilk .t") << QByteArray("G9.tX.t1.v1\r\n") << false << true << QString() << 0
                            << QString();
    QTest::newRow("36 karakter kod") << QByteArray(36, 'K') + ".t1.v1\r\n"
                                     << false << true << QString() << 0 << QString();
}

void tst_presence::satirBicimi() {
    QFETCH(QByteArray, veri);
    QFETCH(bool, kayit);
    QFETCH(bool, birakilir);
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    if (!m_ortakServis) {
        m_ortakVt = std::make_unique<TTestVeritabani>();
        QVERIFY2(m_ortakVt->acik(), qPrintable(m_ortakVt->hata()));
        m_ortakServis = std::make_unique<TVarlikServisi>();
        QVERIFY(m_ortakServis->baslat(*m_ortakVt));
    }
    TTestVeritabani& vt = *m_ortakVt;
    QCOMPARE(m_ortakServis->surec().state(), QProcess::Running);
    const int once = satirSayisi(vt);

    const auto soket = hamBaglanti(m_ortakServis->port());
    QCOMPARE(soket->state(), QAbstractSocket::ConnectedState);
    yaz(*soket, veri);
    if (kayit) {
        QFETCH(QString, kod);
        QFETCH(int, terminal);
        QFETCH(QString, versiyon);
        QTRY_VERIFY(!satir(vt, kod).isEmpty());
        const QSqlRecord r = satir(vt, kod);
        QCOMPARE(r.value("terminal_no").toInt(), terminal);
        QCOMPARE(r.value("versiyon").toString(), versiyon);
        QCOMPARE(r.value("duyuru").toString(),
                 kod + ".t" + QString::number(terminal) + ".v" + versiyon);
    } else if (birakilir) {
        QTRY_COMPARE(soket->state(), QAbstractSocket::UnconnectedState);
    } else {
        // The service has read it once a connection made after it is on record.
        const auto isaret = hamBaglanti(m_ortakServis->port());
        const QString isaretKodu = QStringLiteral("ISARET%1").arg(once);
        yaz(*isaret, (isaretKodu + ".t1.v1\r\n").toUtf8());
        QTRY_VERIFY(!satir(vt, isaretKodu).isEmpty());
        QCOMPARE(satirSayisi(vt), once + 1);
        QCOMPARE(soket->state(), QAbstractSocket::ConnectedState);
        return;
    }
    QCOMPARE(satirSayisi(vt), once + (kayit ? 1 : 0));
    QCOMPARE(soket->state() == QAbstractSocket::ConnectedState, !birakilir);
    QCOMPARE(m_ortakServis->surec().state(), QProcess::Running);
}

void tst_presence::adresBasinaSinir() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    TVarlikServisi servis;
    QVERIFY(servis.baslat(vt, {QStringLiteral("--adres-basina"), QStringLiteral("2")}));

    const auto a = hamBaglanti(servis.port());
    const auto b = hamBaglanti(servis.port());
    yaz(*a, "A.t1.v1\r\n");
    yaz(*b, "B.t2.v1\r\n");
    QTRY_VERIFY(!satir(vt, "B").isEmpty());
    const auto c = hamBaglanti(servis.port());
    yaz(*c, "C.t3.v1\r\n");
    QTRY_COMPARE(c->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(a->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(b->state(), QAbstractSocket::ConnectedState);

    // A closed connection frees its place.
    a->disconnectFromHost();
    QTRY_VERIFY(!satir(vt, "A").value("cikis_zamani").isNull());
    const auto d = hamBaglanti(servis.port());
    yaz(*d, "D.t4.v1\r\n");
    QTRY_VERIFY(!satir(vt, "D").isEmpty());
    QVERIFY(satir(vt, "C").isEmpty());
}

void tst_presence::sigtermSatirlariKapatir() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    TVarlikServisi servis;
    QVERIFY(servis.baslat(vt));
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TVarlikIstemcisi bayi;
    TVarlikIstemcisi plasiyer;
    ikisiDuyurur(vt, servis, *p, bayi, plasiyer);
    if (QTest::currentTestFailed())
        return;
    for (int i = 0; i < 20; ++i)
        bayi.tmrKontrolTimer();
    const auto garip = hamBaglanti(servis.port());
    yaz(*garip, "çöp\r\n");
    QTRY_COMPARE(garip->state(), QAbstractSocket::UnconnectedState);

    servis.surec().terminate(); // SIGTERM to the service's own pid
    QVERIFY(servis.surec().waitForFinished(10000));
    QCOMPARE(servis.surec().exitStatus(), QProcess::NormalExit);
    QCOMPARE(servis.surec().exitCode(), 0);
    QVERIFY(!satir(vt, "120.01.005").value("cikis_zamani").isNull());
    QVERIFY(!satir(vt, "P07").value("cikis_zamani").isNull());
    QCOMPARE(satirSayisi(vt, "vw_online"), 0);
    QTRY_VERIFY(!bayi.bagliMi());

    // One line for the start, one for the stop, none for what the clients sent.
    const QStringList satirlar = servis.hataCiktisi().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(satirlar.size(), 2);
    QVERIFY2(satirlar.at(1).contains(QStringLiteral("SIGTERM")), qPrintable(satirlar.at(1)));
    QVERIFY(vt.sifre().isEmpty() || !servis.hataCiktisi().contains(vt.sifre()));
}

void tst_presence::veritabaniSonradanGelir() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const quint16 pgPort = bosPort();
    TVarlikServisi servis;
    QVERIFY(servis.baslat(vt, {QStringLiteral("--db-yeniden"), QStringLiteral("1")}, pgPort));
    QTRY_VERIFY(servis.hataCiktisi().contains(QStringLiteral("yeniden denenecek")));

    // Connections are still taken while the database is away.
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TVarlikIstemcisi bayi;
    bayi.setPort(servis.port());
    bayi.AppUserKontrol(*p, *m_bayi);
    QTRY_VERIFY(bayi.bagliMi());
    bayi.tmrKontrolTimer();
    QCOMPARE(servis.surec().state(), QProcess::Running);

    TAktarici aktarici(vt.host(), vt.port());
    QVERIFY(aktarici.dinle(pgPort));
    QTRY_VERIFY_WITH_TIMEOUT(!satir(vt, "120.01.005").isEmpty(), 15000);
    QVERIFY(satir(vt, "120.01.005").value("cikis_zamani").isNull());
    QCOMPARE(satirSayisi(vt), 1);
}

QTEST_GUILESS_MAIN(tst_presence)
#include "tst_presence.moc"
