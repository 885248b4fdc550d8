// What the database lets each login do: only TLS with the server's certificate verified gets in;
// the workstations' role reaches the program's procedures and nothing else; the presence
// service's role only its own procedures; and the kit's load refuses to leave a hole.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/TTestVeritabani.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using TRol = TTestVeritabani::TRol;

// Two levels above the fixture folder, resolved by canonicalPath. This is empty when that folder
// is missing, and haklariYukle then points psql at a path that cannot be found.
QString kaynakKlasoru() {
    return QDir(qEnvironmentVariable("B2B_TEST_FIXTURES") + QStringLiteral("/../.."))
        .canonicalPath();
}

// The SQLSTATE of a refusal for want of a right.
const QString YetkiYok = QStringLiteral("42501");

} // namespace

class TstRoller : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void baglanti_data();
    void baglanti();
    void haklar_data();
    void haklar();
    void yalnizIzinliFonksiyonlar_data();
    void yalnizIzinliFonksiyonlar();
    void istemciGirisi();
    void yuklemeDenetimleri();

private:
    // Runs the kit's grants over the copy again; the output of psql when it fails.
    bool haklariYukle(const QStringList& ekler, QString& cikti);

    std::unique_ptr<TTestVeritabani> m_vt;
    // Holds the foreign CA's key and certificate; it is removed when the test object is destroyed.
    QTemporaryDir m_klasor;
    // Path of the foreign CA certificate; it replaces the YABANCI placeholder in the connection
    // options.
    QString m_yabanciCA;
};

void TstRoller::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // A CA of its own, which never signed the server's certificate.
    QVERIFY(m_klasor.isValid());
    m_yabanciCA = m_klasor.filePath(QStringLiteral("yabanci-ca.crt"));
    QProcess openssl;
    // Errors and output share one channel, so a failed run's message reaches QVERIFY2.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-new"),
                   QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), m_klasor.filePath(QStringLiteral("yabanci.key")),
                   QStringLiteral("-out"), m_yabanciCA, QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                   QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    QVERIFY(openssl.waitForFinished(60000));
    QVERIFY2(openssl.exitCode() == 0, openssl.readAll().constData());
}

void TstRoller::cleanupTestCase() {
    m_vt.reset();
}

void TstRoller::baglanti_data() {
    QTest::addColumn<int>("rol");
    QTest::addColumn<QString>("secenekler"); // empty: the program's own
    QTest::addColumn<bool>("acilir");
    // YABANCI is a placeholder that baglanti swaps for m_yabanciCA's path when the row runs.
    const QString yabanci = QStringLiteral("sslmode=verify-full;sslrootcert=YABANCI");
    // Three roles times three ways of connecting give nine rows. Only the verified TLS row opens.
    for (const auto& [ad, rol] :
         {std::pair{"istemci", TRol::Istemci}, std::pair{"varlık", TRol::Varlik},
          std::pair{"sahip", TRol::Sahip}}) {
        // Empty options leave the connection exactly as baglantiBilgisi sets it up.
        QTest::addRow("%s, doğrulanan TLS", ad) << int(rol) << QString() << true;
        QTest::addRow("%s, TLS yok", ad) << int(rol) << "sslmode=disable" << false;
        QTest::addRow("%s, başka CA", ad) << int(rol) << yabanci << false;
    }
}

// Only a verified TLS connection gets in, whoever logs in.
void TstRoller::baglanti() {
    QFETCH(int, rol);
    QFETCH(QString, secenekler);
    QFETCH(bool, acilir);
    // Each row gets its own connection name, built from its data tag.
    const QString ad = QStringLiteral("baglanti_%1").arg(QTest::currentDataTag());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
        m_vt->baglantiBilgisi(QStringLiteral("tst_roller"), TRol(rol)).Uygula(db);
        if (!secenekler.isEmpty())
            db.setConnectOptions(secenekler.replace(QStringLiteral("YABANCI"), m_yabanciCA) +
                                 QStringLiteral(";connect_timeout=5"));
        const bool acildi = db.open();
        QVERIFY2(acildi == acilir, qPrintable(db.lastError().text()));
        if (acildi) {
            // pg_stat_ssl for this backend's own pid proves that the open connection really uses
            // TLS.
            TSorgu tls(db,
                       QStringLiteral("select ssl from pg_stat_ssl where pid = pg_backend_pid()"));
            tls.ac();
            QVERIFY(tls.alan(QStringLiteral("ssl")).toBool());
        }
    }
    QSqlDatabase::removeDatabase(ad);
}

void TstRoller::haklar_data() {
    QTest::addColumn<int>("rol");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("izinli");
    // Ten statements that each role must be refused. The loop below adds them for both roles,
    // giving twenty rows.
    const std::pair<const char*, const char*> yasaklar[] = {
        {"dbo'da tablo", "create table dbo.tb_roller_deneme (x int)"},
        {"public'te tablo", "create table public.tb_roller_deneme (x int)"},
        {"geçici tablo", "create temp table tb_roller_deneme (x int)"},
        {"şema", "create schema roller_deneme"},
        {"tablo okuma", "select * from dbo.tb_carisabit"},
        {"tablo yazma", "update dbo.tb_ayarlar set VERSIYON = 'x'"},
        {"sıra", "select nextval('dbo.tb_baglanti_id_seq')"},
        {"iç görünüm", "select * from dbo.vw_online"},
        {"iç fonksiyon", "select dbo.fn_SifreOzeti('x')"},
        {"eklenti fonksiyonu", "select public.gen_salt('bf')"},
    };
    for (const auto& [rol, rolAdi] :
         {std::pair{TRol::Istemci, "istemci"}, std::pair{TRol::Varlik, "varlık"}}) {
        for (const auto& [ad, metin] : yasaklar)
            QTest::addRow("%s: %s", rolAdi, ad) << int(rol) << QString::fromUtf8(metin) << false;
    }
    // What the client's own SQL text calls is there for it, and for it alone.
    const char* const afMetni = "select dbo.af_EngChange('ŞİĞ'::text, '') as sonuc";
    QTest::newRow("istemci: af_EngChange") << int(TRol::Istemci) << afMetni << true;
    QTest::newRow("varlık: af_EngChange") << int(TRol::Varlik) << afMetni << false;
    // The login procedure is not among the presence role's own procedures.
    QTest::newRow("varlık: giriş prosedürü")
        << int(TRol::Varlik)
        << "select * from dbo.ap_LoginKontrolNew('x', 'x', 1, false, true, '', '', '', '', '')"
        << false;
}

// Each refusal is the server's "permission denied", not some other error.
void TstRoller::haklar() {
    QFETCH(int, rol);
    QFETCH(QString, metin);
    QFETCH(bool, izinli);
    // A connection that logs in as the role but opens no session.
    QSqlDatabase db = m_vt->istemciBaglantisiOturumsuz(TRol(rol));
    // Closes the connection on every way out, including a failed QVERIFY.
    const auto kapat = qScopeGuard([&db] { db.close(); });
    QVERIFY2(db.isOpen(), qPrintable(m_vt->hata()));
    QSqlQuery q(db);
    const bool calisti = q.exec(metin);
    // An allowed statement only has to run; its result is not checked.
    if (izinli) {
        QVERIFY2(calisti, qPrintable(q.lastError().text()));
        return;
    }
    QVERIFY2(!calisti, "the statement ran");
    // A refusal for any other reason, such as a missing table, fails here because the code must be
    // 42501.
    QVERIFY2(q.lastError().nativeErrorCode() == YetkiYok,
             qPrintable(q.lastError().nativeErrorCode() + u' ' + q.lastError().text()));
}

void TstRoller::yalnizIzinliFonksiyonlar_data() {
    QTest::addColumn<int>("rol");
    QTest::addColumn<QString>("izinli"); // what it may run, as a condition on p and n
    // In LIKE, '_' matches any character, so it is escaped to mean a literal underscore. The names
    // are compared in lower case, as pg_proc holds unquoted names.
    QTest::newRow("istemci") << int(TRol::Istemci)
                             << "(n.nspname = 'dbo' and (p.proname like 'ap\\_%' and p.proname "
                                "not like 'ap\\_varlik%' or p.proname in ('af_engchange', "
                                "'af_yaslandirmatoplami', 'af_aramaanahtari')))";
    QTest::newRow("varlık") << int(TRol::Varlik)
                            << "(n.nspname = 'dbo' and p.proname like 'ap\\_varlik%')";
}

// Across every schema the role may use, nothing runs for it beyond its own list (the views it
// reads may add the functions they call; the test database has no such view yet).
void TstRoller::yalnizIzinliFonksiyonlar() {
    QFETCH(int, rol);
    QFETCH(QString, izinli);
    // Lists every function outside the system schemas that the role can both reach and execute but
    // that falls outside its allowed condition. string_agg over no rows is NULL.
    TSorgu fazla(m_vt->db(),
                 QStringLiteral("select string_agg(p.oid::regprocedure::text, ', ') as liste, "
                                "count(*) filter (where %1) as izinliler "
                                "from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                                "where n.nspname not in ('pg_catalog', 'information_schema') "
                                "and has_schema_privilege(:ROL, n.oid, 'USAGE') "
                                "and has_function_privilege(:ROL, p.oid, 'EXECUTE') "
                                "and not %1")
                     .arg(izinli));
    fazla.param(QStringLiteral("ROL"), m_vt->kullanici(TRol(rol))).ac();
    // A NULL list means nothing extra runs for the role; otherwise the message names the extra
    // functions.
    QVERIFY2(fazla.alan(QStringLiteral("liste")).isNull(),
             qPrintable(fazla.alan(QStringLiteral("liste")).toString()));
    // The client's role must also really reach ap_logout(integer), so an empty grant cannot pass
    // the check above.
    if (TRol(rol) == TRol::Istemci) {
        TSorgu var(m_vt->db(), QStringLiteral("select has_function_privilege(:ROL, "
                                              "'dbo.ap_logout(integer)', 'EXECUTE') as var"));
        var.param(QStringLiteral("ROL"), m_vt->kullanici(TRol::Istemci)).ac();
        QVERIFY(var.alan(QStringLiteral("var")).toBool());
    }
}

// A dealer logs in as the workstations do and gets his session's token.
void TstRoller::istemciGirisi() {
    // bool_and covers every overload of that name. With none at all it is NULL, which toBool reads
    // as false, and the test is skipped.
    TSorgu tanim(m_vt->db(), QStringLiteral("select bool_and(prosecdef) as sahibin from pg_proc "
                                            "where proname = 'ap_loginkontrolnew'"));
    tanim.ac();
    if (!tanim.alan(QStringLiteral("sahibin")).toBool())
        QSKIP("ap_LoginKontrolNew does not run with its owner's rights yet");
    // Starts as "-", which is neither empty nor 64 hex characters, so a value the login never
    // wrote fails the check below.
    QString oturum = QStringLiteral("-");
    QSqlDatabase db = m_vt->istemciBaglantisi(QStringLiteral("120.01.001"), false, 1,
                                              QStringLiteral("1234"), &oturum);
    QVERIFY2(db.isOpen(), qPrintable(m_vt->hata()));
    // The token is either empty or exactly 64 lowercase hex characters.
    QVERIFY2(oturum.isEmpty() ||
                 QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(oturum).hasMatch(),
             qPrintable(oturum));
    QSqlDatabase yanlis =
        m_vt->istemciBaglantisi(QStringLiteral("120.01.001"), false, 1, QStringLiteral("yanlış"));
    QVERIFY(!yanlis.isOpen());
    // A wrong password must fail, and the error must carry the answer code 7.
    QVERIFY2(m_vt->hata().contains(QStringLiteral("answered 7")), qPrintable(m_vt->hata()));
}

bool TstRoller::haklariYukle(const QStringList& ekler, QString& cikti) {
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("PGPASSWORD"), m_vt->sifre());
    ortam.insert(QStringLiteral("PGSSLMODE"), QStringLiteral("verify-full"));
    ortam.insert(QStringLiteral("PGSSLROOTCERT"), m_vt->sertifika());
    // Only warnings and errors reach the output that the callers search.
    ortam.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("--client-min-messages=warning"));
    QProcess psql;
    psql.setProcessEnvironment(ortam);
    psql.setProcessChannelMode(QProcess::MergedChannels);
    // -X skips the user's psqlrc. ON_ERROR_STOP=1 makes the first error end psql with a nonzero
    // code. ekler comes after the default role variables, so a -v there overrides them, as
    // yuklemeDenetimleri does.
    psql.start(QStringLiteral("psql"),
               QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                           QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-v"),
                           QStringLiteral("istemci_rolu=") + m_vt->kullanici(TRol::Istemci),
                           QStringLiteral("-v"),
                           QStringLiteral("varlik_rolu=") + m_vt->kullanici(TRol::Varlik)} +
                   ekler +
                   QStringList{QStringLiteral("-h"), m_vt->host(), QStringLiteral("-p"),
                               QString::number(m_vt->port()), QStringLiteral("-U"),
                               m_vt->kullanici(), QStringLiteral("-d"), m_vt->veritabaniAdi(),
                               QStringLiteral("-f"),
                               kaynakKlasoru() + QStringLiteral("/server/sql/990_haklar.sql")});
    // After two minutes psql is killed. Its exit status is then no longer a normal exit, so the
    // load counts as failed.
    if (!psql.waitForFinished(120000)) {
        psql.kill();
        psql.waitForFinished();
    }
    cikti = QString::fromUtf8(psql.readAll());
    return psql.exitStatus() == QProcess::NormalExit && psql.exitCode() == 0;
}

// The grants follow what the kit holds, and a load that would leave a hole fails.
void TstRoller::yuklemeDenetimleri() {
    QString cikti;
    // A view made for the client, one that is not, and what the first calls.
    SqlCalistir(m_vt->db(), QStringLiteral("create function dbo.fn_RollerDeneme() returns integer "
                                           "language sql stable security definer "
                                           "set search_path = dbo, public as 'select 1'"));
    // A security_barrier view the client may read, and through it the function it calls.
    SqlCalistir(m_vt->db(),
                QStringLiteral("create view dbo.vw_roller_istemci with (security_barrier) as "
                               "select dbo.fn_RollerDeneme() as bir"));
    // A plain view that the load must leave closed to the client.
    SqlCalistir(m_vt->db(), QStringLiteral("create view dbo.vw_roller_ic as select 1 as bir"));
    // The load must succeed with these objects in place before the client's rights are checked.
    QVERIFY2(haklariYukle({}, cikti), qPrintable(cikti));
    QSqlDatabase istemci = m_vt->istemciBaglantisiOturumsuz();
    QVERIFY2(istemci.isOpen(), qPrintable(m_vt->hata()));
    QSqlQuery q(istemci);
    QVERIFY2(q.exec(QStringLiteral("select bir from dbo.vw_roller_istemci")) && q.next() &&
                 q.value(0).toInt() == 1,
             qPrintable(q.lastError().text()));
    // The plain view is refused with the permission-denied code, not merely absent.
    QVERIFY(!q.exec(QStringLiteral("select bir from dbo.vw_roller_ic")));
    QCOMPARE(q.lastError().nativeErrorCode(), YetkiYok);

    // A procedure without the owner's rights fails the load.
    SqlCalistir(m_vt->db(), QStringLiteral("create function dbo.ap_RollerDeneme() returns "
                                           "integer language sql as 'select 1'"));
    // The load fails and its output names the offending procedure.
    QVERIFY(!haklariYukle({}, cikti));
    QVERIFY2(cikti.contains(QStringLiteral("ap_rollerdeneme")), qPrintable(cikti));
    QVERIFY2(cikti.contains(QStringLiteral("procedures without SECURITY DEFINER")),
             qPrintable(cikti));
    // Each bad object is dropped again, so that the next load fails only for its own reason.
    SqlCalistir(m_vt->db(), QStringLiteral("drop function dbo.ap_RollerDeneme()"));

    // The owner's rights without a pinned search path: never.
    SqlCalistir(m_vt->db(), QStringLiteral("create function dbo.fn_RollerYolsuz() returns "
                                           "integer language sql security definer as 'select 1'"));
    QVERIFY(!haklariYukle({}, cikti));
    QVERIFY2(cikti.contains(QStringLiteral("SECURITY DEFINER without a search_path")),
             qPrintable(cikti));
    SqlCalistir(m_vt->db(), QStringLiteral("drop function dbo.fn_RollerYolsuz()"));

    // A role that is not there.
    QVERIFY(!haklariYukle({QStringLiteral("-v"), QStringLiteral("varlik_rolu=roller_yok")}, cikti));
    QVERIFY2(cikti.contains(QStringLiteral("role roller_yok does not exist")), qPrintable(cikti));
    // Once every bad object is gone, the load succeeds again and leaves the kit's grants applied.
    QVERIFY2(haklariYukle({}, cikti), qPrintable(cikti));
}

QTEST_GUILESS_MAIN(TstRoller)
#include "tst_roller.moc"
