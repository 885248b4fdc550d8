// The query helper and the data module against a real server.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "support/DemoGirisi.h"
#include "support/TTestVeritabani.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs each private slot of this class as a test, and each slot ending in _data supplies
// the rows for the test of the same name; m_vt is the only state the tests share.
class TstSorgu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void execProsedurCalistirir();
    void metinlerOlduguGibiGider_data();
    void metinlerOlduguGibiGider();
    void bosMetinNullDegil();
    void sunucuHatasiMetniyleGelir();
    void islemYarimKalmaz();
    void tekKomut_data();
    void tekKomut();
    void baglantiUygulamaAdiVeZamanAsimi();
    void komutSuresiYalnizBirKomutIcin();
    void yanlisSifreSunucununMetniyle();
    void sertifikasizBaglanilmaz_data();
    void sertifikasizBaglanilmaz();
    void sertifikaYoluTirnaklanir();

private:
    // The test database is opened once in initTestCase and used by most tests; tests that check
    // per-connection settings open their own TDataListeModul connection instead.
    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstSorgu::initTestCase() {
    // If no test server is available, QSKIP in initTestCase skips the whole class with the reason
    // instead of failing it.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    // On failure the fixture's own error text is printed.
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
}

void TstSorgu::cleanupTestCase() {
    m_vt.reset();
}

void TstSorgu::execProsedurCalistirir() {
    // A demo login for user 120.01.001 at terminal 2 opens a session row, and its id drives the
    // rest of the test.
    const TDemoGirisi giris = DemoGirisi(m_vt->db(), QStringLiteral("120.01.001"), 2);
    QVERIFY2(giris.kabul(), qPrintable(giris.hata));
    const int id = giris.baglantiId;

    TSorgu bilgi(m_vt->db(), QStringLiteral("EXEC ap_BaglantiBilgi :ID"));
    // Parameters are bound by name without the colon. The test expects the EXEC form to return the
    // procedure's rows: one row for the open session, with no exit time yet.
    bilgi.param(QStringLiteral("ID"), id).ac();
    QCOMPARE(bilgi.kayitSayisi(), 1);
    QCOMPARE(bilgi.alan(QStringLiteral("KULLANICI_KODU")).toString(), QStringLiteral("120.01.001"));
    QCOMPARE(bilgi.alan(QStringLiteral("TERMINAL_NO")).toInt(), 2);
    QVERIFY(bilgi.alan(QStringLiteral("CIKIS_ZAMANI")).isNull());

    // Lowercase exec is accepted as well; calistir runs the command without expecting rows.
    TSorgu cikis(m_vt->db(), QStringLiteral("exec ap_Logout :ID"));
    cikis.param(QStringLiteral("ID"), id).calistir();
    // The table is read directly to confirm that the logout stamped the exit time.
    TSorgu kayit(m_vt->db(), QStringLiteral("SELECT CIKIS_ZAMANI FROM tb_baglanti WHERE ID = :ID"));
    kayit.param(QStringLiteral("ID"), id).ac();
    QVERIFY(!kayit.alan(QStringLiteral("CIKIS_ZAMANI")).isNull());
    // Asking for a column the result does not have throws EDatabaseError instead of returning an
    // empty value.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, kayit.alan(QStringLiteral("YOK_BOYLE_KOLON")));
    // The session ended with the logout: its procedures refuse from now on.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, bilgi.ac());
}

void TstSorgu::metinlerOlduguGibiGider_data() {
    QTest::addColumn<QString>("metin");
    // The rows cover quotes with a statement separator, LIKE wildcards, non-ASCII letters,
    // placeholder-like text, control characters, a long value and the empty string. Each must come
    // back unchanged.
    QTest::newRow("tırnak") << "O'Reilly'; drop table tb_baglanti; --";
    QTest::newRow("joker") << "%_[a-z]\\";
    QTest::newRow("Türkçe") << "İĞÜŞÖÇ ığüşöç þÞýÝðÐ";
    QTest::newRow("parametre gibi") << ":ID :: $$ $1 ?";
    QTest::newRow("kontrol") << QString::fromUtf8("a\tb\nc\x01"
                                                  "d");
    QTest::newRow("uzun") << QString(10000, QLatin1Char('x'));
    QTest::newRow("boş") << "";
}

void TstSorgu::metinlerOlduguGibiGider() {
    QFETCH(QString, metin);
    TSorgu sorgu(m_vt->db(),
                 QStringLiteral("select :A::text as deger, length(:A::text) as uzunluk"));
    sorgu.param(QStringLiteral("A"), metin).ac();
    // The alias is deger but the lookup uses DEGER, so the test expects alan to find columns
    // regardless of case.
    QCOMPARE(sorgu.alan(QStringLiteral("DEGER")).toString(), metin);
    // The server's character count must match QString::size; every row here uses only characters
    // that take a single UTF-16 unit.
    QCOMPARE(sorgu.alan(QStringLiteral("uzunluk")).toInt(), metin.size());
}

// An empty text is text for the server, however it was made; NULL is asked for by name.
void TstSorgu::bosMetinNullDegil() {
    TSorgu sorgu(m_vt->db(), QStringLiteral("select :A::text is null as a, :B::text is null as b, "
                                            ":C::text is null as c, :D::text is null as d"));
    // A default-constructed QString is a null QString in Qt. The test expects TSorgu to send it,
    // bare or wrapped in a QVariant, as empty text like "". Only paramNull produces SQL NULL.
    sorgu.param(QStringLiteral("A"), QString())
        .param(QStringLiteral("B"), QStringLiteral(""))
        .param(QStringLiteral("C"), QVariant(QString()))
        .paramNull(QStringLiteral("D"))
        .ac();
    QCOMPARE(sorgu.alan(QStringLiteral("a")).toBool(), false);
    QCOMPARE(sorgu.alan(QStringLiteral("b")).toBool(), false);
    QCOMPARE(sorgu.alan(QStringLiteral("c")).toBool(), false);
    QCOMPARE(sorgu.alan(QStringLiteral("d")).toBool(), true);
}

void TstSorgu::sunucuHatasiMetniyleGelir() {
    // The procedure does not exist. The error must carry the server's text, which names the
    // procedure in lowercase because PostgreSQL folds unquoted identifiers. sinifAdi must report
    // the exception class.
    TSorgu sorgu(m_vt->db(), QStringLiteral("EXEC ap_OlmayanProsedur :A"));
    sorgu.param(QStringLiteral("A"), 1);
    try {
        sorgu.ac();
        QFAIL("no error");
    } catch (const EDatabaseError& hata) {
        QVERIFY2(hata.metin().contains(QStringLiteral("ap_olmayanprosedur")),
                 qPrintable(hata.metin()));
        QVERIFY2(hata.metin().contains(QStringLiteral("does not exist")), qPrintable(hata.metin()));
        QCOMPARE(hata.sinifAdi(), QStringLiteral("EDatabaseError"));
    }
}

void TstSorgu::islemYarimKalmaz() {
    // Counts the ISLEM rows with a fresh query on every call; both checks below assume the table
    // holds no such rows beforehand.
    auto sayi = [this] {
        TSorgu s(
            m_vt->db(),
            QStringLiteral("select count(*) as n from tb_baglanti where kullanici_kodu = 'ISLEM'"));
        s.ac();
        return s.alan(QStringLiteral("n")).toInt();
    };
    const QString ekle =
        QStringLiteral("insert into tb_baglanti (kullanici_kodu) values ('ISLEM')");
    try {
        TIslem islem(m_vt->db());
        TSorgu(m_vt->db(), ekle).calistir();
        // Inserting a null id fails, so control leaves the try block before onayla. A count of 0
        // afterwards shows that destroying the unconfirmed TIslem also undid the first insert.
        TSorgu(m_vt->db(), QStringLiteral("insert into tb_baglanti (id) values (null)")).calistir();
        islem.onayla();
        QFAIL("no error");
    } catch (const EDatabaseError&) {
    }
    QCOMPARE(sayi(), 0);
    {
        // When the transaction is confirmed, the row stays and the count becomes 1.
        TIslem islem(m_vt->db());
        TSorgu(m_vt->db(), ekle).calistir();
        islem.onayla();
    }
    QCOMPARE(sayi(), 1);
}

void TstSorgu::tekKomut_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("kabul");
    // Only a single SELECT is accepted, with or without a trailing semicolon. A second statement
    // is rejected even when it is harmless, and a lone CREATE TABLE is rejected too.
    QTest::newRow("tek") << "select 1 as bir" << true;
    QTest::newRow("sonunda noktalı virgül") << "select 1 as bir;" << true;
    QTest::newRow("iki select") << "select 1 as bir; select 2" << false;
    QTest::newRow("arkasından tablo")
        << "select 1 as bir; create table tb_ikinci_komut (x int)" << false;
    QTest::newRow("parametreli") << "select :A::int as bir; create table tb_ikinci_komut (x int)"
                                 << false;
    QTest::newRow("tek DDL") << "create table tb_ikinci_komut (x int)" << false;
}

// One statement a text: whatever rides behind the first never reaches the server.
void TstSorgu::tekKomut() {
    QFETCH(QString, metin);
    QFETCH(bool, kabul);
    TSorgu sorgu(m_vt->db(), metin);
    // Most rows have no :A. The accepted "tek" row shows that binding a parameter the text does
    // not use raises no error.
    sorgu.param(QStringLiteral("A"), 1);
    if (kabul) {
        sorgu.ac();
        QCOMPARE(sorgu.alan(QStringLiteral("bir")).toInt(), 1);
    } else {
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, sorgu.ac());
    }
    TSorgu tablo(m_vt->db(),
                 QStringLiteral("select to_regclass('tb_ikinci_komut') is null as yok"));
    tablo.ac();
    // Whether the text was accepted or rejected, the table must not exist afterwards, so no CREATE
    // TABLE ever ran.
    QVERIFY(tablo.alan(QStringLiteral("yok")).toBool());
}

void TstSorgu::baglantiUygulamaAdiVeZamanAsimi() {
    TDataListeModul modul;
    // The name contains a quote, a backslash and dots, and it must appear unchanged as the
    // server-side application_name.
    const QString ad = QStringLiteral("O'Neil \\x.t12.v1.0.0.1");
    modul.sirketBaglantisiniAc(m_vt->baglantiBilgisi(ad));
    QVERIFY(modul.sirketBagliMi());
    TSorgu kendi(
        modul.dbSirket(),
        QStringLiteral("select application_name, current_setting('statement_timeout') as zaman "
                       "from pg_stat_activity where pid = pg_backend_pid()"));
    kendi.ac();
    QCOMPARE(kendi.alan(QStringLiteral("application_name")).toString(), ad);
    // The module's connection is expected to run with a 5 second statement_timeout and over SSL.
    QCOMPARE(kendi.alan(QStringLiteral("zaman")).toString(), QStringLiteral("5s"));
    TSorgu tls(modul.dbSirket(),
               QStringLiteral("select ssl from pg_stat_ssl where pid = pg_backend_pid()"));
    tls.ac();
    QVERIFY(tls.alan(QStringLiteral("ssl")).toBool());

    // A command that runs past the timeout is cancelled with the server's text.
    try {
        // Sleeping for 6 seconds exceeds the 5 second limit, so the server cancels the command.
        TSorgu(modul.dbSirket(), QStringLiteral("select pg_sleep(6)")).ac();
        QFAIL("no timeout");
    } catch (const EDatabaseError& hata) {
        QVERIFY2(hata.metin().contains(QStringLiteral("statement timeout")),
                 qPrintable(hata.metin()));
    }
    // The connection survives it, and reopening keeps the values.
    QVERIFY(modul.BaglantiKontrol());
    kendi.ac();
    QCOMPARE(kendi.alan(QStringLiteral("application_name")).toString(), ad);
}

// A command given its own time runs under it; the connection's limit is back afterwards, also
// after a command that failed.
void TstSorgu::komutSuresiYalnizBirKomutIcin() {
    TDataListeModul modul;
    modul.sirketBaglantisiniAc(m_vt->baglantiBilgisi(QStringLiteral("komut suresi")));
    const QString okuma = QStringLiteral("select current_setting('statement_timeout') as zaman");
    // Reads the limit with a new query, so it shows the connection-level value rather than a
    // per-command one.
    auto simdiki = [&] {
        TSorgu q(modul.dbSirket(), okuma);
        q.ac();
        return q.alan(QStringLiteral("zaman")).toString();
    };
    TSorgu uzun(modul.dbSirket(), okuma);
    // komutSuresi(90) applies only to this command: the command itself sees 90s, and the next
    // query sees 5s again.
    uzun.komutSuresi(90).ac();
    QCOMPARE(uzun.alan(QStringLiteral("zaman")).toString(), QStringLiteral("90s"));
    QCOMPARE(simdiki(), QStringLiteral("5s"));

    TSorgu hatali(modul.dbSirket(), QStringLiteral("select 1 / 0 as x"));
    // Division by zero fails at the server; the connection limit must still be back to 5s
    // afterwards.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, hatali.komutSuresi(90).ac());
    QCOMPARE(simdiki(), QStringLiteral("5s"));

    // Inside a transaction the command's error aborts it; the rollback brings the limit back.
    {
        // The TIslem is left without onayla, and the test expects the rollback at scope end to
        // restore 5s.
        TIslem islem(modul.dbSirket());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, hatali.komutSuresi(90).ac());
    }
    QCOMPARE(simdiki(), QStringLiteral("5s"));
}

void TstSorgu::yanlisSifreSunucununMetniyle() {
    TDataListeModul modul;
    TBaglantiBilgisi bilgi = m_vt->baglantiBilgisi(QStringLiteral("test"));
    // The wrong password contains a quote. The server's authentication error must come through,
    // and the module must be left disconnected.
    bilgi.sifre = QStringLiteral("yanlis'sifre");
    try {
        modul.sirketBaglantisiniAc(bilgi);
        QFAIL("connected with a wrong password");
    } catch (const EDatabaseError& hata) {
        QVERIFY2(hata.metin().contains(QStringLiteral("password authentication failed")),
                 qPrintable(hata.metin()));
    }
    QVERIFY(!modul.sirketBagliMi());
    QVERIFY(!modul.BaglantiKontrol());
}

void TstSorgu::sertifikasizBaglanilmaz_data() {
    QTest::addColumn<QString>("sertifika");
    QTest::addColumn<QString>("metin");
    // Empty and blank paths count as undefined. A missing file and a directory are reported with
    // their path, and a path containing a semicolon is refused. Each row gives the fragment the
    // error text must contain.
    QTest::newRow("tanımsız") << ""
                              << "sertifikası tanımlı değil";
    QTest::newRow("boşluk") << "  "
                            << "sertifikası tanımlı değil";
    QTest::newRow("dosya yok") << "/yok/ca.crt"
                               << "okunamadı: /yok/ca.crt";
    QTest::newRow("klasör") << "/"
                            << "okunamadı: /";
    QTest::newRow("noktalı virgül") << "/tmp/a;b.crt"
                                    << "';' olamaz";
}

// Without a CA file the company connection is refused with the reason: never unverified.
void TstSorgu::sertifikasizBaglanilmaz() {
    QFETCH(QString, sertifika);
    QFETCH(QString, metin);
    TDataListeModul modul;
    TBaglantiBilgisi bilgi = m_vt->baglantiBilgisi(QStringLiteral("test"));
    bilgi.sertifika = sertifika;
    try {
        modul.sirketBaglantisiniAc(bilgi);
        QFAIL("connected without a CA file");
    } catch (const EDatabaseError& hata) {
        QVERIFY2(hata.metin().contains(metin), qPrintable(hata.metin()));
    }
    QVERIFY(!modul.sirketBagliMi());
    // Not even the client library's own attempt gets through.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("ham"));
    bilgi.Uygula(db);
    QVERIFY(!db.open());
    // The handle is dropped before removeDatabase, since Qt warns when a connection is removed
    // while still referenced.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ham"));
}

// The CA file's path reaches the client library whole: blanks, quotes, backslashes and letters
// beyond ASCII.
void TstSorgu::sertifikaYoluTirnaklanir() {
    // QTemporaryDir deletes the folder and the copied file when the test ends.
    QTemporaryDir klasor;
    const QString altKlasor = klasor.filePath(QStringLiteral("sertifika klasörü"));
    QVERIFY(QDir().mkpath(altKlasor));
    // The file name holds a quote, a backslash, blanks and non-ASCII letters. It is a copy of the
    // fixture's CA file, so only the path differs.
    const QString kopya = QDir(altKlasor).filePath(QStringLiteral("o'nun \\ CA'sı.crt"));
    QVERIFY(QFile::copy(m_vt->sertifika(), kopya));
    TDataListeModul modul;
    TBaglantiBilgisi bilgi = m_vt->baglantiBilgisi(QStringLiteral("test"));
    bilgi.sertifika = kopya;
    // Connecting succeeds only if the whole path reaches the client library.
    modul.sirketBaglantisiniAc(bilgi);
    QVERIFY(modul.sirketBagliMi());
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TstSorgu)
#include "tst_sorgu.moc"
