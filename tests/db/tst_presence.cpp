/*
 * Tests a presence client and service. The client cases run TVarlikIstemcisi against
 * TKayitSunucusu, an in-process recording server, and compare the exact bytes each connection
 * sent. The service cases start the built b2b-presence binary through TVarlikServisi against a
 * TTestVeritabani copy, then check tb_online rows, dropped sockets and the service's stderr.
 * Sessions are inserted straight into tb_oturum with a random 64-hex token, so raw sockets can
 * send hand-written lines of the form "code.tN.vVERSION;token\r\n". Service cases skip when no
 * test database is ready. The satirBicimi rows share one database and one service, which the first
 * row creates and cleanupTestCase frees.
 */
#include "TVarlikSunucusu.h"
#include "core/TAyarlarHazirlayici.h"
#include "core/TProperties.h"
#include "core/TVarlikIstemcisi.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"
#include "support/DemoGirisi.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QDateTime>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/resource.h>

namespace {

// A loopback port with nobody listening.
quint16 bosPort() {
    // Port 0 makes the OS pick a free port. The server closes when gecici goes out of scope, so
    // the caller gets a port that was free a moment ago and now has no listener; connects to it
    // are refused.
    QTcpServer gecici;
    gecici.listen(QHostAddress::LocalHost, 0);
    return gecici.serverPort();
}

QString fiksturKlasoru() {
    // B2B_TEST_FIXTURES wins when set. Otherwise the folder is ../fixtures next to this source
    // file's compile-time path.
    const QString ortam = qEnvironmentVariable("B2B_TEST_FIXTURES");
    return ortam.isEmpty()
               ? QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../fixtures"))
               : ortam;
}

// A token of the form the login hands out: 64 hex digits.
QString yeniBelirtec() {
    // Eight rounds of one 32-bit value, each written in base 16 and padded to 8 digits with '0'
    // (0x1a2b becomes "00001a2b"), give exactly 64 lowercase hex digits.
    QString belirtec;
    for (int i = 0; i < 8; ++i)
        belirtec += QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                             QLatin1Char('0'));
    return belirtec;
}

// Stands in for the presence service in the client's cases: records what each connection sent.
class TKayitSunucusu : public QObject {
public:
    // Each accepted connection gets its own slot in gelenler and soketler at the same index, so
    // gelenler[0] always holds what the first connection sent.
    TKayitSunucusu() {
        connect(&m_dinleyici, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several queued connections, so the loop
            // drains them all.
            while (QTcpSocket* soket = m_dinleyici.nextPendingConnection()) {
                // The index is captured at accept time, so later connections never shift where
                // this socket's bytes land.
                const qsizetype sira = gelenler.size();
                gelenler.append(QByteArray());
                soketler.append(soket);
                connect(soket, &QTcpSocket::readyRead, this,
                        [this, soket, sira] { gelenler[sira] += soket->readAll(); });
            }
        });
    }
    // Port 0 picks a free port. A fixed port lets a test bring a server up on a port the client
    // already tried; listen returns false if that port is taken.
    bool dinle(quint16 port = 0) { return m_dinleyici.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return m_dinleyici.serverPort(); }

    // Grows only, one entry per accepted connection; the bytes are appended as they arrive, so
    // tests poll it with QTRY.
    QList<QByteArray> gelenler; // per connection, in order
    // Same order as gelenler. QPointer is used because the socket object can be deleted while the
    // list still holds it.
    QList<QPointer<QTcpSocket>> soketler;

private:
    QTcpServer m_dinleyici;
};

// Passes bytes both ways between its clients and the database server once it listens: the
// database "comes back" when the test says so.
class TAktarici : public QObject {
public:
    // The target is stored now, but nothing is connected until dinle starts listening, so until
    // then the service's database attempts meet a closed port.
    TAktarici(QString hedefHost, int hedefPort)
        : m_hedefHost(std::move(hedefHost)), m_hedefPort(quint16(hedefPort)) {
        connect(&m_dinleyici, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* istemci = m_dinleyici.nextPendingConnection()) {
                // The target socket is a child of the client socket, so deleting the client also
                // deletes its target.
                auto* hedef = new QTcpSocket(istemci);
                // Writes only when the destination is connected. Bytes that arrive earlier stay in
                // the source's read buffer until a later signal flushes them.
                const auto aktar = [](QTcpSocket* kaynak, QTcpSocket* varis) {
                    if (varis->state() == QAbstractSocket::ConnectedState)
                        varis->write(kaynak->readAll());
                };
                connect(istemci, &QTcpSocket::readyRead, hedef, [=] { aktar(istemci, hedef); });
                // Flushes whatever the client sent while the target connection was still being set
                // up; without this the service's first bytes would wait for its next write.
                connect(hedef, &QTcpSocket::connected, istemci, [=] { aktar(istemci, hedef); });
                connect(hedef, &QTcpSocket::readyRead, istemci, [=] { aktar(hedef, istemci); });
                // A close from the database side is passed on to the client.
                connect(hedef, &QTcpSocket::disconnected, istemci, &QTcpSocket::disconnectFromHost);
                // A close from the client side closes the target and schedules the client for
                // deletion, which takes the child target socket with it.
                connect(istemci, &QTcpSocket::disconnected, istemci, [=] {
                    hedef->disconnectFromHost();
                    istemci->deleteLater();
                });
                hedef->connectToHost(m_hedefHost, m_hedefPort);
            }
        });
    }
    // Listening starts only when the test decides the database is back.
    bool dinle(quint16 port) { return m_dinleyici.listen(QHostAddress::LocalHost, port); }

private:
    QString m_hedefHost;
    quint16 m_hedefPort;
    QTcpServer m_dinleyici;
};

// The built service as a child process, on a free loopback port, writing into a database copy.
// It logs in as the presence role and checks the server's certificate when the test
// environment provides them, as the owner otherwise.
class TVarlikServisi {
public:
    // Stops a running service with terminate, gives it 10 s to finish, then kills it and waits up
    // to 5 s more to reap it. An already stopped process is left alone.
    ~TVarlikServisi() {
        if (m_surec.state() == QProcess::NotRunning)
            return;
        m_surec.terminate();
        if (!m_surec.waitForFinished(10000))
            m_surec.kill();
        m_surec.waitForFinished(5000);
    }

    // pgPort 0: the copy's own server. dosyaSiniri > 0: the service's open-file soft limit.
    bool baslat(const TTestVeritabani& vt, const QStringList& ekler = {}, int pgPort = 0,
                int dosyaSiniri = 0) {
        // The child gets the runner's environment minus these B2B_PRESENCE_* names, so values in
        // the runner's own environment never reach the child under them.
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        for (const char* ad :
             {"B2B_PRESENCE_PGHOST", "B2B_PRESENCE_PGPORT", "B2B_PRESENCE_PGDB",
              "B2B_PRESENCE_PGUSER", "B2B_PRESENCE_PGSSLMODE", "B2B_PRESENCE_PGSSLROOTCERT"})
            ortam.remove(QString::fromLatin1(ad));
        // The copy's owner credentials are the default. B2B_PGPRESENCEUSER replaces both the user
        // and the password, and the password becomes empty if B2B_PGPRESENCEPASSWORD is unset.
        QString kullanici = vt.kullanici();
        QString sifre = vt.sifre();
        if (qEnvironmentVariableIsSet("B2B_PGPRESENCEUSER")) {
            kullanici = qEnvironmentVariable("B2B_PGPRESENCEUSER");
            sifre = qEnvironmentVariable("B2B_PGPRESENCEPASSWORD");
        }
        // Kept so tests can assert that the password never shows up in the service's log.
        m_sifre = sifre;
        // The password goes through the environment, never through the argument list.
        ortam.insert(QStringLiteral("B2B_PRESENCE_PGPASSWORD"), sifre);
        QStringList tls;
        // When the runner provides a root certificate, --pg-sslrootcert is added before any
        // test-specific extras.
        if (qEnvironmentVariableIsSet("B2B_PGSSLROOTCERT"))
            tls << QStringLiteral("--pg-sslrootcert") << qEnvironmentVariable("B2B_PGSSLROOTCERT");
        m_surec.setProcessEnvironment(ortam);
        // The service binary is expected to sit in the same directory as the test executable.
        m_surec.setProgram(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/b2b-presence"));
        // Argument order is fixed, then the TLS pair, then ekler. --port 0 lets the service choose
        // its port, which is then read back from stderr. pgPort, when nonzero, replaces the copy's
        // port: baslat(vt, {}, 5999) points the service at 5999.
        m_surec.setArguments(
            QStringList{QStringLiteral("--dinle"), QStringLiteral("127.0.0.1"),
                        QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--pg-host"),
                        vt.host(), QStringLiteral("--pg-port"),
                        QString::number(pgPort ? pgPort : vt.port()), QStringLiteral("--pg-db"),
                        vt.veritabaniAdi(), QStringLiteral("--pg-user"), kullanici} +
            tls + ekler);
        // The modifier runs in the child between fork and exec, so only the service gets the lower
        // limit.
        if (dosyaSiniri > 0) {
            m_surec.setChildProcessModifier([dosyaSiniri] {
                // getrlimit first keeps the existing hard limit; only the soft limit is set to
                // dosyaSiniri.
                struct rlimit sinir = {};
                ::getrlimit(RLIMIT_NOFILE, &sinir);
                sinir.rlim_cur = rlim_t(dosyaSiniri);
                ::setrlimit(RLIMIT_NOFILE, &sinir);
            });
        }
        // Stdout is discarded; stderr is kept and read through hataCiktisi.
        m_surec.setStandardOutputFile(QProcess::nullDevice());
        m_surec.start();
        // Fails when the binary is missing or cannot be executed.
        if (!m_surec.waitForStarted(10000)) {
            qWarning("b2b-presence: %s", qPrintable(m_surec.errorString()));
            return false;
        }
        // The service's listening port is read from its stderr, where it appears as " port N;".
        static const QRegularExpression portDeseni(QStringLiteral(" port (\\d+);"));
        QRegularExpressionMatch eslesme;
        // Polls for up to 10 s until the port text shows up or the process has exited. The return
        // value is ignored because the match alone decides success.
        [[maybe_unused]] const bool bitti = QTest::qWaitFor(
            [&] {
                eslesme = portDeseni.match(hataCiktisi());
                return eslesme.hasMatch() || m_surec.state() == QProcess::NotRunning;
            },
            10000);
        // Without a match the capture is empty, toUInt gives 0 and baslat reports failure. A log
        // containing " port 40123;" gives 40123.
        m_port = quint16(eslesme.captured(1).toUInt());
        if (m_port == 0)
            qWarning("b2b-presence did not start: %s", qPrintable(hataCiktisi()));
        return m_port != 0;
    }

    quint16 port() const { return m_port; }
    const QString& sifre() const { return m_sifre; }
    QProcess& surec() { return m_surec; }
    // readAllStandardError drains Qt's buffer, so each call appends only the new output to m_hata
    // and returns everything seen so far. Repeated searches therefore also see text read by
    // earlier calls.
    QString hataCiktisi() {
        m_hata += QString::fromUtf8(m_surec.readAllStandardError());
        return m_hata;
    }

private:
    QProcess m_surec;
    quint16 m_port = 0;
    QString m_hata;
    QString m_sifre;
};

// A raw connection that says whatever the test wants.
std::unique_ptr<QTcpSocket> hamBaglanti(quint16 port) {
    // Blocks up to 5 s for the connect. The socket is returned even when the connect failed, so
    // callers check its state themselves.
    auto soket = std::make_unique<QTcpSocket>();
    soket->connectToHost(QHostAddress::LocalHost, port);
    soket->waitForConnected(5000);
    return soket;
}

// Blocks until the write buffer is empty, or until a wait fails or times out after 5 s. Raw-socket
// tests can then assume their bytes have left before they start polling.
void yaz(QTcpSocket& soket, const QByteArray& veri) {
    soket.write(veri);
    while (soket.bytesToWrite() > 0 && soket.waitForBytesWritten(5000)) {
    }
}

// A login session as the server keeps it, opened without a login: sessions of any user and
// kind, as many as a test wants on one connection.
struct TOturumTanimi {
    // Stored as both KULLANICI_KODU and, for dealers, CARI_KOD.
    QString kullanici; // the code typed at login
    // Bound as TUR. A dealer session also gets its own code as customer code.
    int tur = 0;       // 0 dealer, 1..4 staff
    QString plasiyer;  // the representative's code
    // Stored in both tb_baglanti and tb_oturum.
    int terminal = 1;
};

// Opens a session and returns its token; empty when that failed.
QString oturumAc(const TTestVeritabani& vt, const TOturumTanimi& t) {
    // Two inserts: a tb_baglanti row whose ID is returned, then a tb_oturum row linked to it
    // through BAGLANTI_ID. Only the SHA-256 digest of the token is stored; the plain token exists
    // only in the return value.
    QSqlQuery q(vt.db());
    q.prepare(QStringLiteral("INSERT INTO dbo.tb_baglanti (KULLANICI_KODU, TERMINAL_NO) "
                             "VALUES (?, ?) RETURNING ID"));
    q.addBindValue(t.kullanici);
    q.addBindValue(t.terminal);
    // On failure, callers get an empty token and test it with isEmpty.
    if (!q.exec() || !q.next()) {
        qWarning("tb_baglanti: %s", qPrintable(q.lastError().text()));
        return {};
    }
    const int baglanti = q.value(0).toInt();
    const QString belirtec = yeniBelirtec();
    q.prepare(QStringLiteral(
        "INSERT INTO dbo.tb_oturum (TOKEN_OZET, KULLANICI_KODU, TUR, PLASIYER_KODU, TERMINAL_NO, "
        "CARI_KOD, BAGLANTI_ID, PID, BACKEND_START, SIFRE_DEGISMELI, ACILIS) "
        // An empty text may reach the driver as NULL.
        "VALUES (public.digest(?::text, 'sha256'), ?, ?, coalesce(?, ''), ?, coalesce(?, ''), ?, "
        "pg_backend_pid(), clock_timestamp(), false, now())"));
    // The bind order follows the placeholders. PID and BACKEND_START come from this test's own
    // database connection.
    q.addBindValue(belirtec);
    q.addBindValue(t.kullanici);
    q.addBindValue(t.tur);
    q.addBindValue(t.plasiyer);
    q.addBindValue(t.terminal);
    // Staff get a null string here, which the statement's coalesce stores as ''.
    q.addBindValue(t.tur == 0 ? t.kullanici : QString());
    q.addBindValue(baglanti);
    if (!q.exec()) {
        qWarning("tb_oturum: %s", qPrintable(q.lastError().text()));
        return {};
    }
    return belirtec;
}

// Hashes the token the same way as oturumAc. Returns true only when exactly one session row was
// closed, so an unknown token gives false.
bool oturumKapat(const TTestVeritabani& vt, const QString& belirtec) {
    QSqlQuery q(vt.db());
    q.prepare(QStringLiteral("UPDATE dbo.tb_oturum SET KAPANIS = now() "
                             "WHERE TOKEN_OZET = public.digest(?::text, 'sha256')"));
    q.addBindValue(belirtec);
    return q.exec() && q.numRowsAffected() == 1;
}

// Matches m_bayi: customer 120.01.005 on terminal 4. The session and the client's announce
// therefore name the same dealer and terminal.
const TOturumTanimi BayiOturumu{QStringLiteral("120.01.005"), 0, QStringLiteral("P01"), 4};
// A representative logs in with a code of his own; the list knows him by his rep code.
const TOturumTanimi PlasiyerOturumu{QStringLiteral("ahmet.y"), 1, QStringLiteral("P07"), 1};

} // namespace

class tst_presence : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Each test starts with a fresh TScriptedDialogService, whose mesajlar and sistemHatalari the
    // tests expect to stay empty.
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
    void yeniOturumYenidenDuyurulur();
    void baglantiyiKapat();

    // The service.
    void istemcilerKaydedilir();
    void pngVeKapanis();
    void oturumBitinceBaglantiBiter();
    void girisOturumuIleDuyuru();
    void satirBicimi_data();
    void satirBicimi();
    void adresBasinaSinir();
    void dosyaSiniriBaglantilari();
    void veritabaniYokkenBellekSinirli();
    void eskiSatirlarSilinir();
    void tlsSecenekleri_data();
    void tlsSecenekleri();
    void sigtermSatirlariKapatir();
    void veritabaniSonradanGelir();

private:
    // Builds a settings folder for the given server address and returns properties read from it.
    std::unique_ptr<TProperties> ayarlar(const QString& host);
    // A dealer and a representative announce themselves with sessions of their own; returns
    // once both rows are there.
    void ikisiDuyurur(TTestVeritabani& vt, TVarlikServisi& servis, const TProperties& p,
                      TVarlikIstemcisi& bayi, TVarlikIstemcisi& plasiyer);
    QSqlRecord satir(const TTestVeritabani& vt, const QString& kod);
    QSqlRecord sonSatir(const TTestVeritabani& vt);
    int satirSayisi(const TTestVeritabani& vt, const QString& tablo = "tb_online");
    int sayi(const TTestVeritabani& vt, const QString& sql);

    std::unique_ptr<TScriptedDialogService> m_diyalog;
    // Holds one settings folder per host string, plus the unprepared "bos" folder.
    QTemporaryDir m_klasor;
    // Built in initTestCase as a dealer user matching BayiOturumu.
    std::unique_ptr<TProgramUser> m_bayi;
    // Built in initTestCase as a representative user whose rep code P07 matches PlasiyerOturumu.
    std::unique_ptr<TProgramUser> m_plasiyer;
    // One service for the table of lines, so each row does not start its own.
    std::unique_ptr<TTestVeritabani> m_ortakVt;
    // Created by the first satirBicimi row to run and reused by the rows after it.
    std::unique_ptr<TVarlikServisi> m_ortakServis;
    // Token of a live session in the shared copy.
    QString m_ortakBelirtec;
    // Token of a session in the shared copy that is closed right after it is opened.
    QString m_kapaliBelirtec;
};

void tst_presence::initTestCase() {
    // Settings folders for all tests go under this temporary directory.
    QVERIFY(m_klasor.isValid());
    m_bayi = std::make_unique<TProgramUser>();
    // "H" marks a dealer and "E" a representative, as the duyuruSatiri rows show. Each announces
    // under a different code.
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
    // The service is stopped before the database copy goes away, so the rows it closes on SIGTERM
    // still have a database to land in.
    m_ortakServis.reset();
    m_ortakVt.reset();
}

void tst_presence::ikisiDuyurur(TTestVeritabani& vt, TVarlikServisi& servis, const TProperties& p,
                                TVarlikIstemcisi& bayi, TVarlikIstemcisi& plasiyer) {
    // Both clients go to the same service port.
    bayi.setPort(servis.port());
    plasiyer.setPort(servis.port());
    const QString bayiBelirteci = oturumAc(vt, BayiOturumu);
    const QString plasiyerBelirteci = oturumAc(vt, PlasiyerOturumu);
    // A failed QVERIFY returns only from this helper. Callers therefore check
    // QTest::currentTestFailed before going on.
    QVERIFY(!bayiBelirteci.isEmpty() && !plasiyerBelirteci.isEmpty());
    bayi.setOturum(bayiBelirteci);
    plasiyer.setOturum(plasiyerBelirteci);
    bayi.AppUserKontrol(p, *m_bayi);
    plasiyer.AppUserKontrol(p, *m_plasiyer);
    // Rows are written asynchronously by the service, so each one is polled. The representative's
    // row is under P07, not under his login code.
    QTRY_VERIFY(!satir(vt, "120.01.005").isEmpty());
    QTRY_VERIFY(!satir(vt, "P07").isEmpty());
}

// Settings of a workstation whose server address is host.
std::unique_ptr<TProperties> tst_presence::ayarlar(const QString& host) {
    // The folder name is the hex hash of the host, so each host string gets its own Ayarlar.ini
    // and calling again with the same host reuses it.
    const QString klasor = m_klasor.filePath(QString::number(qHash(host), 16));
    TAyarlarGirdisi girdi;
    girdi.klasor = klasor;
    girdi.host = host;
    girdi.port = QStringLiteral("5432");
    girdi.dbKullanici = QStringLiteral("b2b");
    girdi.dbSifre = QStringLiteral("gizli");
    girdi.veritabani = QStringLiteral("velmora");
    QString hata;
    // A failure is only logged. The test then goes on with properties read from whatever the
    // folder holds.
    if (!TAyarlarHazirlayici::Hazirla(girdi, &hata))
        qWarning("Ayarlar.ini: %s", qPrintable(hata));
    auto p = std::make_unique<TProperties>(klasor);
    // The baglantiDenenmez row with ZeltoHost on expects no connection attempt, so the default
    // here is off.
    p->ZeltoHost = false;
    return p;
}

QSqlRecord tst_presence::satir(const TTestVeritabani& vt, const QString& kod) {
    QSqlQuery q(vt.db());
    // Newest row for the code first. An empty record means there is no row or the query failed,
    // which QTRY_VERIFY(!isEmpty()) treats as "keep waiting".
    q.prepare(QStringLiteral("SELECT * FROM tb_online WHERE KULLANICI_KODU = ? ORDER BY ID DESC"));
    q.addBindValue(kod);
    if (!q.exec()) {
        qWarning("tb_online: %s", qPrintable(q.lastError().text()));
        return {};
    }
    return q.next() ? q.record() : QSqlRecord();
}

// The newest row of any user, or an empty record when the table is empty.
QSqlRecord tst_presence::sonSatir(const TTestVeritabani& vt) {
    QSqlQuery q(vt.db());
    if (!q.exec(QStringLiteral("SELECT * FROM tb_online ORDER BY ID DESC LIMIT 1")) || !q.next())
        return {};
    return q.record();
}

int tst_presence::satirSayisi(const TTestVeritabani& vt, const QString& tablo) {
    // Defaults to tb_online. Tests also count vw_online, which they expect to hold only rows
    // without an exit time.
    return sayi(vt, QStringLiteral("SELECT count(*) FROM ") + tablo);
}

// Returns -1 on any failure. No test expects -1, so a failed query fails the comparison that
// follows.
int tst_presence::sayi(const TTestVeritabani& vt, const QString& sql) {
    QSqlQuery q(vt.db());
    if (!q.exec(sql) || !q.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return -1;
    }
    return q.value(0).toInt();
}

// ------------------------------------------------------------------------------- the client

void tst_presence::duyuruSatiri_data() {
    // kod is the code the announce must begin with: the customer code for a dealer, the rep code
    // for a representative.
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
    // A non-ASCII code; the expected bytes are built with toUtf8, so it must go out as UTF-8.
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
    // The backslash in the host is what the client needs before it tries to connect; the
    // baglantiDenenmez rows without one expect no attempt.
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TProgramUser u;
    u.Plasiyermi = plasiyermi;
    u.CariKodu = cariKodu;
    u.PlasiyerKodu = plasiyerKodu;
    u.TerninalNo = terminal;

    TVarlikIstemcisi istemci;
    istemci.setPort(sunucu.port());
    const QString belirtec = yeniBelirtec();
    istemci.setOturum(belirtec);
    // The token reads back exactly as it was set.
    QCOMPARE(istemci.oturum(), belirtec);
    istemci.AppUserKontrol(*p, u);
    QTRY_VERIFY(istemci.bagliMi());
    // For the first row the expected line is "120.01.005.t4.v" plus the version, then ";", the
    // 64-hex token and CRLF.
    const QByteArray beklenen = (kod + QStringLiteral(".t%1.v").arg(terminal) + ProgramVersiyonu() +
                                 u';' + belirtec + "\r\n")
                                    .toUtf8();
    // value(0) stays empty until the first connection is accepted, and bytes arrive
    // asynchronously, hence the polling comparison.
    QTRY_COMPARE(sunucu.gelenler.value(0), beklenen);

    // A keep-alive on a live connection appends only "PNG\r\n".
    istemci.tmrKontrolTimer();
    QTRY_COMPARE(sunucu.gelenler.value(0), beklenen + "PNG\r\n");
    // A second announce on an open connection would be a second user to the service.
    istemci.AppUserKontrol(*p, u);
    istemci.tmrKontrolTimer();
    QTRY_COMPARE(sunucu.gelenler.value(0), beklenen + "PNG\r\nPNG\r\n");
    // Everything so far, two announces and two keep-alives, went over one connection.
    QCOMPARE(sunucu.gelenler.size(), 1);
    // A working presence connection shows no dialog.
    QVERIFY(m_diyalog->mesajlar.isEmpty());
}

void tst_presence::baglantiDenenmez_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("zeltoHost");
    QTest::addColumn<QString>("cariKodu");
    QTest::addColumn<QString>("oturum");
    const QString belirtec = yeniBelirtec();
    // Each row breaks exactly one condition: ZeltoHost on, no backslash in the host, no settings
    // at all, no code to announce, or a token that is missing, one digit short (63) or not hex.
    QTest::newRow("ZeltoHost açık") << "127.0.0.1\\B2B" << true << "120.01.005" << belirtec;
    QTest::newRow("adreste ters bölü yok") << "127.0.0.1" << false << "120.01.005" << belirtec;
    // An empty host makes the test use an unprepared settings folder instead of calling ayarlar.
    QTest::newRow("Ayarlar.ini'de adres yok") << QString() << false << "120.01.005" << belirtec;
    QTest::newRow("duyurulacak kod yok") << "127.0.0.1\\B2B" << false << QString() << belirtec;
    // The service refuses a line without a session, so it is not even sent.
    QTest::newRow("oturum yok") << "127.0.0.1\\B2B" << false << "120.01.005" << QString();
    QTest::newRow("kısa oturum") << "127.0.0.1\\B2B" << false << "120.01.005" << belirtec.left(63);
    QTest::newRow("onaltılık olmayan oturum")
        << "127.0.0.1\\B2B" << false << "120.01.005" << QString(64, u'g');
}

void tst_presence::baglantiDenenmez() {
    QFETCH(QString, host);
    QFETCH(bool, zeltoHost);
    QFETCH(QString, cariKodu);
    QFETCH(QString, oturum);
    TKayitSunucusu sunucu;
    QVERIFY(sunucu.dinle());
    std::unique_ptr<TProperties> p;
    // The "bos" folder is never prepared, so the properties read from it hold no server address.
    if (host.isEmpty()) {
        p = std::make_unique<TProperties>(m_klasor.filePath(QStringLiteral("bos")));
        p->ZeltoHost = false;
    } else {
        p = ayarlar(host);
    }
    // The row's ZeltoHost value replaces whatever the settings set.
    p->ZeltoHost = zeltoHost;
    TProgramUser u;
    u.CariKodu = cariKodu;
    u.TerninalNo = 3;

    TVarlikIstemcisi istemci;
    istemci.setPort(sunucu.port());
    istemci.setOturum(oturum);
    // An attempt would leave the socket looking up or connecting at once.
    istemci.AppUserKontrol(*p, u);
    // Checked at once, with no polling, because an attempt would already have changed the state.
    QCOMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    // The keep-alive timer must not start an attempt either.
    istemci.tmrKontrolTimer();
    QCOMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    QVERIFY(!istemci.bagliMi());
    QVERIFY(m_diyalog->mesajlar.isEmpty());
    QVERIFY(m_diyalog->sistemHatalari.isEmpty());
}

void tst_presence::servisKapaliyken() {
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    // Nothing listens on this port, so every connect attempt is refused.
    const quint16 port = bosPort();
    TVarlikIstemcisi istemci;
    istemci.setPort(port);
    istemci.setOturum(yeniBelirtec());
    istemci.AppUserKontrol(*p, *m_bayi);
    // A refused attempt ends asynchronously, so the state is polled back to Unconnected.
    QTRY_COMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    QVERIFY(!istemci.bagliMi());
    istemci.tmrKontrolTimer(); // still nobody there
    QTRY_COMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    // Failing to reach the service shows no message to the user.
    QVERIFY(m_diyalog->mesajlar.isEmpty());

    TKayitSunucusu sunucu;
    // A server now listens on the port the client already tried. The next keep-alive must connect
    // and announce, with no fresh AppUserKontrol.
    QVERIFY(sunucu.dinle(port));
    istemci.tmrKontrolTimer();
    QTRY_VERIFY(istemci.bagliMi());
    // m_bayi's customer code and terminal 4 start the line.
    QTRY_VERIFY(sunucu.gelenler.value(0).startsWith("120.01.005.t4.v"));
}

void tst_presence::kopanBaglantiYenidenDuyurulur() {
    TKayitSunucusu sunucu;
    QVERIFY(sunucu.dinle());
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TVarlikIstemcisi istemci;
    istemci.setPort(sunucu.port());
    istemci.setOturum(yeniBelirtec());
    istemci.AppUserKontrol(*p, *m_plasiyer);
    QTRY_VERIFY(istemci.bagliMi());
    QTRY_VERIFY(!sunucu.gelenler.value(0).isEmpty());

    // The server side drops the connection abruptly.
    sunucu.soketler.value(0)->abort();
    QTRY_VERIFY(!istemci.bagliMi());
    // A keep-alive on a lost connection announces again rather than sending "PNG".
    istemci.tmrKontrolTimer();
    // The reconnect arrives as a second connection.
    QTRY_COMPARE(sunucu.gelenler.size(), 2);
    QTRY_VERIFY(!sunucu.gelenler.value(1).isEmpty());
    // The second announce is byte for byte the first, token included, because the session did not
    // change.
    QCOMPARE(sunucu.gelenler.value(1), sunucu.gelenler.value(0));
    QVERIFY(sunucu.gelenler.value(1).startsWith("P07.t1.v"));
}

void tst_presence::yeniOturumYenidenDuyurulur() {
    TKayitSunucusu sunucu;
    QVERIFY(sunucu.dinle());
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TVarlikIstemcisi istemci;
    istemci.setPort(sunucu.port());
    const QString ilk = yeniBelirtec();
    istemci.setOturum(ilk);
    istemci.AppUserKontrol(*p, *m_bayi);
    QTRY_VERIFY(sunucu.gelenler.value(0).endsWith((u';' + ilk + "\r\n").toLatin1()));

    // A new login: the service must not go on counting the connection under the old session.
    const QString ikinci = yeniBelirtec();
    // Setting a new token closes the open connection right away, as the unpolled state check below
    // shows.
    istemci.setOturum(ikinci);
    QCOMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    // The server side also sees the close.
    QTRY_COMPARE(sunucu.soketler.value(0)->state(), QAbstractSocket::UnconnectedState);
    // The next keep-alive reconnects and announces with the new token only.
    istemci.tmrKontrolTimer();
    QTRY_COMPARE(sunucu.gelenler.size(), 2);
    QTRY_VERIFY(sunucu.gelenler.value(1).endsWith((u';' + ikinci + "\r\n").toLatin1()));
    QVERIFY(!sunucu.gelenler.value(1).contains(ilk.toLatin1()));
}

void tst_presence::baglantiyiKapat() {
    TKayitSunucusu sunucu;
    QVERIFY(sunucu.dinle());
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TVarlikIstemcisi istemci;
    istemci.setPort(sunucu.port());
    istemci.setOturum(yeniBelirtec());
    istemci.AppUserKontrol(*p, *m_bayi);
    QTRY_VERIFY(istemci.bagliMi());
    QTRY_COMPARE(sunucu.soketler.size(), 1);
    istemci.baglantiyiKapat();
    // baglantiyiKapat closes synchronously.
    QCOMPARE(istemci.durum(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(sunucu.soketler.value(0)->state(), QAbstractSocket::UnconnectedState);
    // The last thing sent before the close was a complete line.
    QVERIFY(sunucu.gelenler.value(0).endsWith("\r\n"));
    istemci.baglantiyiKapat(); // twice is harmless
}

// ------------------------------------------------------------------------------ the service

void tst_presence::istemcilerKaydedilir() {
    // Every service case needs a ready test database and skips without one.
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
    // Stops here when the helper's own checks failed.
    if (QTest::currentTestFailed())
        return;
    const QSqlRecord b = satir(vt, "120.01.005");
    QCOMPARE(b.value("terminal_no").toInt(), 4);
    QCOMPARE(b.value("versiyon").toString(), ProgramVersiyonu());
    // The line without its token.
    QCOMPARE(b.value("duyuru").toString(), "120.01.005.t4.v" + ProgramVersiyonu());
    // The address is the peer address of the connection, loopback here.
    QCOMPARE(b.value("adres").toString(), QStringLiteral("127.0.0.1"));
    QVERIFY(b.value("cikis_zamani").isNull());
    // Connection time never comes after last-seen time.
    QVERIFY(b.value("baglanti_zamani").toDateTime() <= b.value("son_zaman").toDateTime());
    const QSqlRecord pl = satir(vt, "P07");
    QCOMPARE(pl.value("terminal_no").toInt(), 1);
    QVERIFY(pl.value("cikis_zamani").isNull());
    // Nothing is stored under the representative's login code, only under his rep code.
    QVERIFY(satir(vt, PlasiyerOturumu.kullanici).isEmpty());
    QCOMPARE(satirSayisi(vt), 2);
    QCOMPARE(satirSayisi(vt, "vw_online"), 2);
    // No stored announce or version contains ';', so the token part of a line never reaches a row.
    QCOMPARE(sayi(vt, QStringLiteral("SELECT count(*) FROM tb_online WHERE strpos(DUYURU, ';') > 0 "
                                     "OR strpos(VERSIYON, ';') > 0")),
             0);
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
    // Last-seen times before the keep-alive, to compare against.
    const QDateTime ilk = satir(vt, "120.01.005").value("son_zaman").toDateTime();
    const QDateTime plasiyerIlk = satir(vt, "P07").value("son_zaman").toDateTime();

    bayi.tmrKontrolTimer();
    // A PNG moves only the sender's son_zaman; the other row keeps its time.
    QTRY_VERIFY(satir(vt, "120.01.005").value("son_zaman").toDateTime() > ilk);
    QCOMPARE(satir(vt, "P07").value("son_zaman").toDateTime(), plasiyerIlk);
    QCOMPARE(satirSayisi(vt), 2); // a keep-alive is no new connection

    // A clean close gives the row an exit time no earlier than its last-seen time.
    bayi.baglantiyiKapat();
    QTRY_VERIFY(!satir(vt, "120.01.005").value("cikis_zamani").isNull());
    const QSqlRecord kapanan = satir(vt, "120.01.005");
    QVERIFY(kapanan.value("cikis_zamani").toDateTime() >= kapanan.value("son_zaman").toDateTime());
    QVERIFY(satir(vt, "P07").value("cikis_zamani").isNull());
    // Only the representative's row is still open.
    QCOMPARE(satirSayisi(vt, "vw_online"), 1);

    // The program comes back: a new row, the closed one stays as it was.
    bayi.AppUserKontrol(*p, *m_bayi);
    // The announce opens a third row; the closed row is not reopened.
    QTRY_COMPARE(satirSayisi(vt, "vw_online"), 2);
    QCOMPARE(satirSayisi(vt), 3);
}

void tst_presence::oturumBitinceBaglantiBiter() {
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

    // The dealer logs out: his next keep-alive ends the row and the connection.
    QVERIFY(oturumKapat(vt, bayi.oturum()));
    // Only this keep-alive lets the service notice that the session ended.
    bayi.tmrKontrolTimer();
    QTRY_VERIFY(!bayi.bagliMi());
    // Checked without waiting, so the row must already be closed by the time the client sees the
    // drop.
    QVERIFY(!satir(vt, "120.01.005").value("cikis_zamani").isNull());
    // The representative's session goes on.
    const QDateTime plasiyerIlk = satir(vt, "P07").value("son_zaman").toDateTime();
    plasiyer.tmrKontrolTimer();
    // The representative's keep-alive still moves his last-seen time.
    QTRY_VERIFY(satir(vt, "P07").value("son_zaman").toDateTime() > plasiyerIlk);
    QVERIFY(plasiyer.bagliMi());
    QCOMPARE(satirSayisi(vt, "vw_online"), 1);
    QCOMPARE(satirSayisi(vt), 2);
}

void tst_presence::girisOturumuIleDuyuru() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    TVarlikServisi servis;
    QVERIFY(servis.baslat(vt));
    // The program's own login: a representative, whose rep code is not his login code.
    const TDemoGirisi giris = DemoGirisi(vt.db(), QStringLiteral("plasiyer1"), 1, true);
    QVERIFY2(giris.kabul(), qPrintable(giris.hata));
    TProgramUser u;
    u.Plasiyermi = QStringLiteral("E");
    u.PlasiyerKodu = QStringLiteral("P99"); // what a tampered workstation might claim
    u.TerninalNo = 9;
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TVarlikIstemcisi istemci;
    istemci.setPort(servis.port());
    istemci.setOturum(giris.oturum);
    istemci.AppUserKontrol(*p, u);
    QTRY_COMPARE(satirSayisi(vt), 1);
    const QSqlRecord r = sonSatir(vt);
    // The stored user is the session's rep code P01, not the P99 the line claims.
    QCOMPARE(r.value("kullanici_kodu").toString(), QStringLiteral("P01"));
    QCOMPARE(r.value("terminal_no").toInt(), 1); // staff sessions are terminal 1
    // The announce text itself is stored as the client sent it, claimed code included.
    QCOMPARE(r.value("duyuru").toString(), "P99.t9.v" + ProgramVersiyonu());

    // The logout ends the session, and with it the row at the next keep-alive.
    QSqlQuery q(vt.db());
    // ap_Logout is called with the login's connection id, which ends the session.
    q.prepare(QStringLiteral("SELECT dbo.ap_Logout(?)"));
    q.addBindValue(giris.baglantiId);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    istemci.tmrKontrolTimer();
    QTRY_VERIFY(!istemci.bagliMi());
    // Only one row exists, so the newest row is the one this client opened.
    QVERIFY(!sonSatir(vt).value("cikis_zamani").isNull());
}

void tst_presence::satirBicimi_data() {
    // Skipping here skips the whole test before any database-dependent row data is built.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    QTest::addColumn<QByteArray>("veri"); // {T}: a live session's token, {K}: an ended one's,
                                          // {B}: one no session has
    QTest::addColumn<bool>("kayit");      // a row is written
    QTest::addColumn<bool>("birakilir");  // the service drops the connection
    QTest::addColumn<QString>("duyuru");  // the line stored
    QTest::addColumn<QString>("versiyon");

    // Every stored row is the session's user and terminal, whatever the line claims.
    QTest::newRow("noktalı kod") << QByteArray("120.02.017.t12.v1.0.0.1;{T}\r\n") << true << false
                                 << "120.02.017.t12.v1.0.0.1"
                                 << "1.0.0.1";
    QTest::newRow("yalnız LF") << QByteArray("A1.t3.v2;{T}\n") << true << false << "A1.t3.v2"
                               << "2";
    QTest::newRow("UTF-8 kod") << QStringLiteral("ŞAHİN.t2.v1.0;{T}\r\n").toUtf8() << true << false
                               << QStringLiteral("ŞAHİN.t2.v1.0") << "1.0";
    // The NUL is appended as a single char because a string literal would end the QByteArray at
    // it. Dropping the control bytes turns "C\x01" '2' '\0' "3.t5.v9\x07\x1b" into "C23.t5.v9"
    // with version "9".
    QTest::newRow("kontrol karakterleri")
        << QByteArray("C\x01") + '2' + '\0' + QByteArray("3.t5.v9\x07\x1b;{T}\r\n") << true << false
        << "C23.t5.v9"
        << "9";
    // Nothing after ".v": the version reads back empty.
    QTest::newRow("sürümsüz") << QByteArray("H1.t2.v;{T}\r\n") << true << false << "H1.t2.v"
                              << QString();
    // Blank lines, even one holding only a space, are skipped before the announce.
    QTest::newRow("önce boş satırlar")
        << QByteArray("\r\n\r\n \r\nD4.t1.v1;{T}\r\n") << true << false << "D4.t1.v1"
        << "1";
    // 256 bytes of announce fit beside the token, 257 do not.
    const QByteArray sinir = "E5.t1.v" + QByteArray(256 - 7, '9');
    QTest::newRow("256 bayt") << sinir + ";{T}\r\n"
                              << true << false << QString::fromLatin1(sinir)
                              << QString(256 - 7, u'9');
    // One more '9' makes 257 bytes: no row, and the connection is dropped.
    QTest::newRow("257 bayt") << sinir + "9;{T}\r\n" << false << true << QString() << QString();

    // Every token row below is dropped without a row: no ';', empty, 8 digits, non-hex, token on
    // the next line, a random token no session has, and a closed session's token.
    QTest::newRow("oturumsuz") << QByteArray("A1.t3.v2\r\n") << false << true << QString()
                               << QString();
    QTest::newRow("boş oturum") << QByteArray("A1.t3.v2;\r\n") << false << true << QString()
                                << QString();
    QTest::newRow("kısa oturum") << QByteArray("A1.t3.v2;0123abcd\r\n") << false << true
                                 << QString() << QString();
    QTest::newRow("onaltılık olmayan oturum") << "A1.t3.v2;" + QByteArray(64, 'g') + "\r\n"
                                              << false << true << QString() << QString();
    QTest::newRow("oturum ikinci satırda")
        << QByteArray("A1.t3.v2\r\n{T}\r\n") << false << true << QString() << QString();
    QTest::newRow("bilinmeyen oturum")
        << QByteArray("A1.t3.v2;{B}\r\n") << false << true << QString() << QString();
    QTest::newRow("bitmiş oturum")
        << QByteArray("A1.t3.v2;{K}\r\n") << false << true << QString() << QString();

    // An overlong line is dropped whether or not it ever ends; without a line end the service
    // still does not wait for more.
    QTest::newRow("10000 bayt satır") << QByteArray(10000, 'x') + "\r\n"
                                      << false << true << QString() << QString();
    QTest::newRow("10000 bayt, satır sonu yok")
        << QByteArray(10000, 'y') << false << true << QString() << QString();
    // All 256 byte values in order, ending in CRLF.
    QByteArray ikili;
    for (int i = 0; i < 256; ++i)
        ikili.append(char(i));
    QTest::newRow("ikili") << ikili + "\r\n" << false << true << QString() << QString();
    // 5000 empty lines give neither a row nor a drop; the test then proves with a marker
    // connection that the service read past them.
    QTest::newRow("çok sayıda boş satır")
        << QByteArray("\r\n").repeated(5000) << false << false << QString() << QString();
    // Bytes that are not valid UTF-8 in the code are refused.
    QTest::newRow("UTF-8 olmayan kod")
        << QByteArray("\xff\xfe.t1.v1;{T}\r\n") << false << true << QString() << QString();
    // A keep-alive before any announce is refused.
    QTest::newRow("önce PNG") << QByteArray("PNG\r\nF6.t1.v1;{T}\r\n") << false << true << QString()
                              << QString();
    // The next rows break the code.tN.v shape: no ".t" at all, an empty code, an empty terminal,
    // and a terminal with a letter in it.
    QTest::newRow("biçimsiz") << QByteArray("merhaba;{T}\r\n") << false << true << QString()
                              << QString();
    QTest::newRow("kodsuz") << QByteArray(".t1.v1;{T}\r\n") << false << true << QString()
                            << QString();
    QTest::newRow("terminalsiz") << QByteArray("G7.t.v1;{T}\r\n") << false << true << QString()
                                 << QString();
    QTest::newRow("harfli terminal")
        << QByteArray("G8.t3a.v1;{T}\r\n") << false << true << QString() << QString();
    // The code ends at the first ".t", so what follows it is not a terminal.
    QTest::newRow("ilk .t") << QByteArray("G9.tX.t1.v1;{T}\r\n") << false << true << QString()
                            << QString();
    // A code of 36 characters is refused.
    QTest::newRow("36 karakter kod") << QByteArray(36, 'K') + ".t1.v1;{T}\r\n"
                                     << false << true << QString() << QString();
}

void tst_presence::satirBicimi() {
    QFETCH(QByteArray, veri);
    QFETCH(bool, kayit);
    QFETCH(bool, birakilir);
    // duyuru and versiyon are fetched only in the branch that writes a row.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    // The session every stored row must name, whatever code and terminal the line claims.
    const TOturumTanimi oturum{QStringLiteral("SB.KOD"), 0, QStringLiteral("P01"), 7};
    // The first row to run opens the shared copy, opens two sessions, closes the second and starts
    // the service. Later rows reuse all of it.
    if (!m_ortakServis) {
        m_ortakVt = std::make_unique<TTestVeritabani>();
        QVERIFY2(m_ortakVt->acik(), qPrintable(m_ortakVt->hata()));
        m_ortakBelirtec = oturumAc(*m_ortakVt, oturum);
        m_kapaliBelirtec = oturumAc(*m_ortakVt, oturum);
        QVERIFY(!m_ortakBelirtec.isEmpty() && oturumKapat(*m_ortakVt, m_kapaliBelirtec));
        m_ortakServis = std::make_unique<TVarlikServisi>();
        QVERIFY(m_ortakServis->baslat(*m_ortakVt));
    }
    TTestVeritabani& vt = *m_ortakVt;
    // The service must still be running after every earlier row.
    QCOMPARE(m_ortakServis->surec().state(), QProcess::Running);
    veri.replace("{T}", m_ortakBelirtec.toLatin1());
    veri.replace("{K}", m_kapaliBelirtec.toLatin1());
    // {B} becomes a fresh random token, so it matches no session.
    veri.replace("{B}", yeniBelirtec().toLatin1());
    // Row count before this row's line, since rows from earlier rows remain.
    const int once = satirSayisi(vt);

    // Each row uses its own raw connection to the shared service.
    const auto soket = hamBaglanti(m_ortakServis->port());
    QCOMPARE(soket->state(), QAbstractSocket::ConnectedState);
    yaz(*soket, veri);
    if (kayit) {
        QFETCH(QString, duyuru);
        QFETCH(QString, versiyon);
        QTRY_COMPARE(satirSayisi(vt), once + 1);
        const QSqlRecord r = sonSatir(vt);
        QCOMPARE(r.value("kullanici_kodu").toString(), oturum.kullanici);
        QCOMPARE(r.value("terminal_no").toInt(), oturum.terminal);
        QCOMPARE(r.value("versiyon").toString(), versiyon);
        QCOMPARE(r.value("duyuru").toString(), duyuru);
    } else if (birakilir) {
        // Waits for the service to drop the connection.
        QTRY_COMPARE(soket->state(), QAbstractSocket::UnconnectedState);
    } else {
        // The service has read it once a connection made after it is on record.
        const auto isaret = hamBaglanti(m_ortakServis->port());
        // The marker code includes the row count, so it cannot match an earlier row's line.
        const QString isaretSatiri = QStringLiteral("ISARET%1.t1.v1").arg(once);
        yaz(*isaret, (isaretSatiri + u';' + m_ortakBelirtec + "\r\n").toUtf8());
        QTRY_COMPARE(satirSayisi(vt), once + 1);
        QCOMPARE(sonSatir(vt).value("duyuru").toString(), isaretSatiri);
        // Blank lines alone do not make the service drop the connection.
        QCOMPARE(soket->state(), QAbstractSocket::ConnectedState);
        return;
    }
    // Exactly one new row for a stored line and none otherwise.
    QCOMPARE(satirSayisi(vt), once + (kayit ? 1 : 0));
    // A kept connection must still be open, a dropped one closed.
    QCOMPARE(soket->state() == QAbstractSocket::ConnectedState, !birakilir);
    QCOMPARE(m_ortakServis->surec().state(), QProcess::Running);
    // The token is kept nowhere: not in a row, not in the log.
    QSqlQuery q(vt.db());
    q.prepare(QStringLiteral("SELECT count(*) FROM tb_online WHERE strpos(DUYURU, ?) > 0 "
                             "OR strpos(VERSIYON, ?) > 0"));
    q.addBindValue(m_ortakBelirtec);
    q.addBindValue(m_ortakBelirtec);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    // The token must not appear in the service's stderr either.
    QVERIFY(!m_ortakServis->hataCiktisi().contains(m_ortakBelirtec));
}

void tst_presence::adresBasinaSinir() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    TVarlikServisi servis;
    QVERIFY(servis.baslat(vt, {QStringLiteral("--adres-basina"), QStringLiteral("2")}));
    // One session token serves all three connections.
    const QByteArray belirtec = oturumAc(vt, BayiOturumu).toLatin1();
    QVERIFY(!belirtec.isEmpty());

    const auto a = hamBaglanti(servis.port());
    const auto b = hamBaglanti(servis.port());
    yaz(*a, "A.t1.v1;" + belirtec + "\r\n");
    yaz(*b, "B.t2.v1;" + belirtec + "\r\n");
    // Waits until both rows exist, so both connections count before the third comes in.
    QTRY_COMPARE(satirSayisi(vt), 2);
    const auto c = hamBaglanti(servis.port());
    yaz(*c, "C.t3.v1;" + belirtec + "\r\n");
    // The third connection from the same address is dropped, while the first two stay.
    QTRY_COMPARE(c->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(a->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(b->state(), QAbstractSocket::ConnectedState);

    // A closed connection frees its place.
    a->disconnectFromHost();
    // Waiting for A's exit time shows the service has handled the close before D connects.
    QTRY_COMPARE(sayi(vt, QStringLiteral("SELECT count(*) FROM tb_online "
                                         "WHERE CIKIS_ZAMANI IS NOT NULL AND DUYURU = 'A.t1.v1'")),
                 1);
    const auto d = hamBaglanti(servis.port());
    yaz(*d, "D.t4.v1;" + belirtec + "\r\n");
    // D takes the freed place and gets a row.
    QTRY_COMPARE(satirSayisi(vt), 3);
    QCOMPARE(sonSatir(vt).value("duyuru").toString(), QStringLiteral("D.t4.v1"));
}

void tst_presence::dosyaSiniriBaglantilari() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const QByteArray belirtec = oturumAc(vt, BayiOturumu).toLatin1();
    QVERIFY(!belirtec.isEmpty());
    constexpr int Sinir = 6;
    TVarlikServisi servis;
    // The soft file limit is DosyaPayi plus 6. The log line "en çok 6 bağlantı" shows the service
    // keeps DosyaPayi descriptors back and allows connections only from the rest.
    QVERIFY(servis.baslat(vt, {}, 0, TVarlikSunucusu::DosyaPayi + Sinir));
    QVERIFY2(servis.hataCiktisi().contains(QStringLiteral("en çok %1 bağlantı").arg(Sinir)),
             qPrintable(servis.hataCiktisi()));

    std::vector<std::unique_ptr<QTcpSocket>> kabul;
    // Fills all six places, each with its own row.
    for (int i = 0; i < Sinir; ++i) {
        kabul.push_back(hamBaglanti(servis.port()));
        yaz(*kabul.back(), QStringLiteral("K%1.t1.v1;").arg(i).toLatin1() + belirtec + "\r\n");
    }
    QTRY_COMPARE(satirSayisi(vt), Sinir);

    // Far past what the process could open: each is closed at once and the rest goes on.
    std::vector<std::unique_ptr<QTcpSocket>> fazla;
    // 40 connections beyond the cap.
    for (int i = 0; i < 40; ++i) {
        fazla.push_back(hamBaglanti(servis.port()));
        yaz(*fazla.back(), QStringLiteral("F%1.t1.v1;").arg(i).toLatin1() + belirtec + "\r\n");
    }
    // Every extra connection must be closed, and none may add a row.
    for (const auto& soket : fazla)
        QTRY_COMPARE(soket->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(servis.surec().state(), QProcess::Running);
    for (const auto& soket : kabul)
        QCOMPARE(soket->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(satirSayisi(vt), Sinir);

    // Closing one accepted connection frees a place once its row shows an exit time.
    kabul.front()->disconnectFromHost();
    QTRY_COMPARE(sayi(vt, QStringLiteral("SELECT count(*) FROM tb_online "
                                         "WHERE CIKIS_ZAMANI IS NOT NULL")),
                 1);
    const auto yeni = hamBaglanti(servis.port());
    yaz(*yeni, "YENI.t1.v1;" + belirtec + "\r\n");
    // The freed place is taken by a new connection, which gets row 7.
    QTRY_COMPARE(satirSayisi(vt), Sinir + 1);
    QCOMPARE(sonSatir(vt).value("duyuru").toString(), QStringLiteral("YENI.t1.v1"));
}

void tst_presence::veritabaniYokkenBellekSinirli() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const QByteArray belirtec = oturumAc(vt, BayiOturumu).toLatin1();
    QVERIFY(!belirtec.isEmpty());
    // The database takes no new connection while the limit is 0; the test's own stays.
    const auto baglantiSiniri = [&](int sinir) {
        QSqlQuery q(vt.db());
        return q.exec(QStringLiteral("ALTER DATABASE \"%1\" CONNECTION LIMIT %2")
                          .arg(vt.veritabaniAdi())
                          .arg(sinir));
    };

    // In this process, so what it holds can be counted.
    constexpr int Bekleyen = 5;
    // An in-process TVarlikSunucusu using the copy's owner credentials. Per-address and total caps
    // of 100 keep the connection limits out of the way, the database is retried every second, and
    // bekleyenKapanis caps the closes held while the database is away at 5.
    TVarlikAyarlari a;
    a.port = 0;
    a.pgHost = vt.host();
    a.pgPort = vt.port();
    a.pgDb = vt.veritabaniAdi();
    a.pgUser = vt.kullanici();
    a.pgSifre = vt.sifre();
    a.adresBasina = 100;
    a.enFazla = 100;
    a.dbYenidenSn = 1;
    a.bekleyenKapanis = Bekleyen;
    TVarlikSunucusu sunucu(a);
    QString hata;
    QVERIFY2(sunucu.baslat(&hata), qPrintable(hata));
    // The server opens its database connection asynchronously, so the test waits for it.
    QTRY_VERIFY(sunucu.veritabaniAcik());

    // 20 connections, each announced and stored before the database goes away.
    constexpr int Yazilan = 20;
    std::vector<std::unique_ptr<QTcpSocket>> baglantilar;
    for (int i = 0; i < Yazilan; ++i) {
        baglantilar.push_back(hamBaglanti(sunucu.port()));
        yaz(*baglantilar.back(),
            QStringLiteral("Y%1.t1.v1;").arg(i).toLatin1() + belirtec + "\r\n");
    }
    QTRY_COMPARE(satirSayisi(vt), Yazilan);

    // The database goes away; every client leaves, then a flood of short visits follows.
    QVERIFY(baglantiSiniri(0));
    // Ends the service's database connection, found by its application name in this database.
    // Exactly one backend must be terminated.
    QVERIFY(sayi(vt, QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                    "WHERE application_name = 'b2b-presence' "
                                    "AND datname = current_database()")) == 1);
    // All 20 clients leave while no close can be written.
    for (auto& soket : baglantilar)
        soket->disconnectFromHost();
    QTRY_COMPARE(sunucu.canliBaglantiSayisi(), 0);
    QTRY_VERIFY(!sunucu.veritabaniAcik());
    // Only 5 of the 20 closes are kept.
    QCOMPARE(sunucu.bekleyenKapanisSayisi(), Bekleyen);
    // 25 waves of 20 short visits, S0 to S499, each an announce plus a PNG, made while the
    // database is away.
    for (int tur = 0; tur < 25; ++tur) {
        std::vector<std::unique_ptr<QTcpSocket>> dalga;
        for (int i = 0; i < 20; ++i) {
            dalga.push_back(hamBaglanti(sunucu.port()));
            yaz(*dalga.back(), QStringLiteral("S%1.t1.v1;").arg(tur * 20 + i).toLatin1() +
                                   belirtec + "\r\nPNG\r\n");
        }
        // All 20 of a wave are live at once before they leave.
        QTRY_COMPARE(sunucu.canliBaglantiSayisi(), 20);
        for (auto& soket : dalga)
            soket->disconnectFromHost();
        QTRY_COMPARE(sunucu.canliBaglantiSayisi(), 0);
        // Visits that were never stored add no pending close, so the count stays at 5 through all
        // 500 visits.
        QCOMPARE(sunucu.bekleyenKapanisSayisi(), Bekleyen);
    }
    QVERIFY(!sunucu.veritabaniAcik());

    // Back: the closes it kept are written, the visits that ended unseen leave nothing.
    QVERIFY(baglantiSiniri(-1));
    // Reconnecting relies on the one-second retry, so the wait is longer here.
    QTRY_VERIFY_WITH_TIMEOUT(sunucu.veritabaniAcik(), 15000);
    QTRY_COMPARE(sunucu.bekleyenKapanisSayisi(), 0);
    // Exactly 5 rows get exit times. The other 15 of the original 20 stay open, because their
    // closes were not kept.
    QTRY_COMPARE(sayi(vt, QStringLiteral("SELECT count(*) FROM tb_online "
                                         "WHERE CIKIS_ZAMANI IS NOT NULL")),
                 Bekleyen);
    // The 500 visits while the database was away added no rows.
    QCOMPARE(satirSayisi(vt), Yazilan);
    // Stopping the in-process server returns 0.
    QCOMPARE(sunucu.durdur(), 0);
}

void tst_presence::eskiSatirlarSilinir() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    // Test rows: 2500 ESKI rows closed 40 days ago, one ESKI row still open but last seen 40 days
    // ago, YENI_KAPALI closed 10 days ago, UZUN closed 1 day ago, and SESSIZ open and last seen an
    // hour ago.
    QSqlQuery q(vt.db());
    // KULLANICI_KODU tells what each row is.
    QVERIFY2(q.exec(QStringLiteral(
                 "INSERT INTO tb_online (KULLANICI_KODU, TERMINAL_NO, DUYURU, BAGLANTI_ZAMANI, "
                 "SON_ZAMAN, CIKIS_ZAMANI) "
                 "SELECT 'ESKI', 1, 'x', now() - interval '41 days', now() - interval '40 days', "
                 "now() - interval '40 days' FROM generate_series(1, 2500) "
                 "UNION ALL SELECT 'ESKI', 1, 'x', now() - interval '41 days', "
                 "now() - interval '40 days', NULL "
                 "UNION ALL SELECT 'YENI_KAPALI', 1, 'x', now() - interval '11 days', "
                 "now() - interval '10 days', now() - interval '10 days' "
                 // Connected long ago, closed only lately: its end counts.
                 "UNION ALL SELECT 'UZUN', 1, 'x', now() - interval '41 days', "
                 "now() - interval '40 days', now() - interval '1 day' "
                 "UNION ALL SELECT 'SESSIZ', 1, 'x', now() - interval '2 hours', "
                 "now() - interval '1 hour', NULL")),
             qPrintable(q.lastError().text()));

    // At most a batch a call.
    QVERIFY2(q.exec(QStringLiteral("SELECT dbo.ap_VarlikTemizle(600, 30, 1000)")) && q.next(),
             qPrintable(q.lastError().text()));
    // One call deletes 1000 rows and returns that count, leaving 2501 - 1000 = 1501 ESKI rows.
    QCOMPARE(q.value(0).toInt(), 1000);
    QCOMPARE(
        sayi(vt, QStringLiteral("SELECT count(*) FROM tb_online WHERE KULLANICI_KODU = 'ESKI'")),
        1501);

    // The service goes on until none is left.
    TVarlikServisi servis;
    // --saklama 30 is given to the started service.
    QVERIFY(servis.baslat(vt, {QStringLiteral("--saklama"), QStringLiteral("30")}));
    // The running service keeps deleting until no ESKI row is left, the open one included.
    QTRY_COMPARE(
        sayi(vt, QStringLiteral("SELECT count(*) FROM tb_online WHERE KULLANICI_KODU = 'ESKI'")),
        0);
    // Left: YENI_KAPALI, UZUN and SESSIZ.
    QCOMPARE(satirSayisi(vt), 3);
    // The quiet open row is closed, with its exit time set to its last-seen time.
    QCOMPARE(sayi(vt, QStringLiteral("SELECT count(*) FROM tb_online WHERE KULLANICI_KODU = "
                                     "'SESSIZ' AND CIKIS_ZAMANI = SON_ZAMAN")),
             1);
    // The clean-up must not stop the service.
    QCOMPARE(servis.surec().state(), QProcess::Running);
}

void tst_presence::tlsSecenekleri_data() {
    QTest::addColumn<QStringList>("secenekler");
    QTest::addColumn<int>("cikis"); // -1: the service runs
    QTest::addColumn<QString>("metin");
    // The certificate comes from the fixtures folder, which B2B_TEST_FIXTURES can move.
    const QString yabanci = QDir(fiksturKlasoru()).filePath(QStringLiteral("yabanci_ca.pem"));
    // A CA that did not sign the server: the connection must fail, with TLS or without.
    QTest::newRow("başka CA") << QStringList{QStringLiteral("--pg-sslrootcert"), yabanci} << -1
                              << "(sslmode verify-full)";
    // The same foreign CA, with verify-full also asked for outright.
    QTest::newRow("TLS şart") << QStringList{QStringLiteral("--pg-sslmode"),
                                             QStringLiteral("verify-full"),
                                             QStringLiteral("--pg-sslrootcert"), yabanci}
                              << -1 << "(sslmode verify-full)";
    // A root certificate file that does not exist makes the service exit with code 2 and name the
    // option.
    QTest::newRow("olmayan CA dosyası")
        << QStringList{QStringLiteral("--pg-sslrootcert"), m_klasor.filePath("yok.pem")} << 2
        << "--pg-sslrootcert okunamıyor";
    // An unknown sslmode value also exits with code 2.
    QTest::newRow("bilinmeyen kip")
        << QStringList{QStringLiteral("--pg-sslmode"), QStringLiteral("sıkı")} << 2
        << "--pg-sslmode";
}

void tst_presence::tlsSecenekleri() {
    QFETCH(QStringList, secenekler);
    QFETCH(int, cikis);
    QFETCH(QString, metin);
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    // A valid session, so a line sent later fails only for the lack of a database.
    const QByteArray belirtec = oturumAc(vt, BayiOturumu).toLatin1();
    TVarlikServisi servis;
    // baslat returns false when the service exits before it logs its port.
    const bool basladi = servis.baslat(vt, secenekler);
    // Rows with an exit code expect a normal exit with that code and the given text on stderr.
    if (cikis >= 0) {
        QVERIFY(!basladi);
        QTRY_COMPARE(servis.surec().state(), QProcess::NotRunning);
        QCOMPARE(servis.surec().exitStatus(), QProcess::NormalExit);
        QCOMPARE(servis.surec().exitCode(), cikis);
        QVERIFY2(servis.hataCiktisi().contains(metin), qPrintable(servis.hataCiktisi()));
        return;
    }
    // The other rows expect a running service that logs the verify-full mode, says it will retry,
    // and mentions SSL.
    QVERIFY(basladi);
    QVERIFY2(servis.hataCiktisi().contains(metin), qPrintable(servis.hataCiktisi()));
    QTRY_VERIFY(servis.hataCiktisi().contains(QStringLiteral("yeniden denenecek")));
    QVERIFY2(servis.hataCiktisi().contains(QStringLiteral("SSL"), Qt::CaseInsensitive),
             qPrintable(servis.hataCiktisi()));
    // A well-formed line from a valid session while the database is unreachable leaves no row, and
    // the service keeps running.
    const auto soket = hamBaglanti(servis.port());
    yaz(*soket, "TLS.t1.v1;" + belirtec + "\r\n");
    QCOMPARE(servis.surec().state(), QProcess::Running);
    QCOMPARE(satirSayisi(vt), 0);
    // An empty password is skipped, since every log contains the empty string.
    QVERIFY(servis.sifre().isEmpty() || !servis.hataCiktisi().contains(servis.sifre()));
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
    // Twenty keep-alives and one garbage line give the log plenty of chances to grow.
    for (int i = 0; i < 20; ++i)
        bayi.tmrKontrolTimer();
    const auto garip = hamBaglanti(servis.port());
    yaz(*garip, "çöp\r\n");
    // The garbage line is dropped.
    QTRY_COMPARE(garip->state(), QAbstractSocket::UnconnectedState);

    servis.surec().terminate(); // SIGTERM to the service's own pid
    QVERIFY(servis.surec().waitForFinished(10000));
    QCOMPARE(servis.surec().exitStatus(), QProcess::NormalExit);
    // SIGTERM gives a normal exit with code 0.
    QCOMPARE(servis.surec().exitCode(), 0);
    // Both open rows get exit times on the way out, so vw_online ends empty.
    QVERIFY(!satir(vt, "120.01.005").value("cikis_zamani").isNull());
    QVERIFY(!satir(vt, "P07").value("cikis_zamani").isNull());
    QCOMPARE(satirSayisi(vt, "vw_online"), 0);
    // The client sees the drop.
    QTRY_VERIFY(!bayi.bagliMi());

    // One line for the start, one for the stop, none for what the clients sent.
    const QStringList satirlar = servis.hataCiktisi().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(satirlar.size(), 2);
    QVERIFY2(satirlar.at(1).contains(QStringLiteral("SIGTERM")), qPrintable(satirlar.at(1)));
    QVERIFY(servis.sifre().isEmpty() || !servis.hataCiktisi().contains(servis.sifre()));
    QVERIFY(!servis.hataCiktisi().contains(bayi.oturum()));
    QVERIFY(!servis.hataCiktisi().contains(plasiyer.oturum()));
}

void tst_presence::veritabaniSonradanGelir() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    // A port with nothing listening yet, handed to the service as its database port.
    const quint16 pgPort = bosPort();
    TVarlikServisi servis;
    // --db-yeniden 1 makes the service retry every second; the log line says it will retry.
    QVERIFY(servis.baslat(vt, {QStringLiteral("--db-yeniden"), QStringLiteral("1")}, pgPort));
    QTRY_VERIFY(servis.hataCiktisi().contains(QStringLiteral("yeniden denenecek")));

    // Connections are still taken while the database is away.
    const auto p = ayarlar(QStringLiteral("127.0.0.1\\B2B"));
    TVarlikIstemcisi bayi;
    bayi.setPort(servis.port());
    // The session lives in the real database, which the service cannot reach yet.
    bayi.setOturum(oturumAc(vt, BayiOturumu));
    bayi.AppUserKontrol(*p, *m_bayi);
    QTRY_VERIFY(bayi.bagliMi());
    // A keep-alive while the database is away must not stop the service.
    bayi.tmrKontrolTimer();
    QCOMPARE(servis.surec().state(), QProcess::Running);

    // The relay starts listening on the port the service keeps retrying and passes bytes on to the
    // real database, so the database "comes back".
    TAktarici aktarici(vt.host(), vt.port());
    QVERIFY(aktarici.dinle(pgPort));
    // Once the service reconnects, the announce it took while the database was away is stored, as
    // one open row.
    QTRY_VERIFY_WITH_TIMEOUT(!satir(vt, "120.01.005").isEmpty(), 15000);
    QVERIFY(satir(vt, "120.01.005").value("cikis_zamani").isNull());
    QCOMPARE(satirSayisi(vt), 1);
}

// Runs the tests under a QCoreApplication without a GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_presence)
#include "tst_presence.moc"
