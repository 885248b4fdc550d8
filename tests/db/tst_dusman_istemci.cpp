// A legitimate dealer turned attacker: the client role's login is public, so everything here
// connects exactly as a workstation does (client role, TLS) and tries what the program itself
// never would. The server alone must refuse.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/TTestVeritabani.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

// What one statement did on the server: the error text, or empty when it ran.
QString calistir(const QSqlDatabase& db, const QString& metin, const QVariantList& degerler = {}) {
    // Runs on the given connection, so the caller chooses which login the server sees; the empty
    // result is the only sign of success, since errors are returned as text rather than thrown.
    QSqlQuery q(db);
    // When the driver reports a failure with no text, the word prepare stands in, so a failed
    // statement never looks like an empty, successful result.
    if (!q.prepare(metin))
        return q.lastError().text().isEmpty() ? QStringLiteral("prepare") : q.lastError().text();
    // Values bind by position, in the order of the ? marks in the statement text.
    for (const QVariant& d : degerler)
        q.addBindValue(d);
    if (!q.exec())
        return q.lastError().text().isEmpty() ? QStringLiteral("exec") : q.lastError().text();
    return {};
}

// The first column of the first row, or an invalid value when the statement failed.
QVariant ilkDeger(const QSqlDatabase& db, const QString& metin, const QVariantList& degerler = {},
                  QString* hata = nullptr) {
    // Unlike calistir, a prepare failure is not checked here; it shows up as the exec failure just
    // below.
    QSqlQuery q(db);
    q.prepare(metin);
    for (const QVariant& d : degerler)
        q.addBindValue(d);
    // The error text is copied out only when the caller passed somewhere to put it; either way the
    // result is an invalid QVariant.
    if (!q.exec()) {
        if (hata)
            *hata = q.lastError().text();
        return {};
    }
    // A statement that ran but gave no row returns the marker text <no row>, so a caller can tell
    // ran-but-empty from failed (invalid value), as oturumsuzYalnizGiris does.
    return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
}

// Three ? marks, which the cases below bind in order to a text such as FREN, a customer code and a
// boolean; at most 20 rows come back, sorted by stock code.
const QString ListeCagrisi = QStringLiteral("SELECT stok_kodu, sizin_fiat FROM dbo.ap_Liste(?, '', "
                                            "?, '', '', '', '', '', '', '', '', false, "
                                            "false, ?) ORDER BY STOK_KODU LIMIT 20");

} // namespace

// QtTest runs these slots in declaration order. Every case shares the one test database opened in
// initTestCase. m_vt->db() is used for catalog reads and setting changes that the client role is
// not asked to make.
class TstDusmanIstemci : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void tablolarOkunmazYazilmaz();
    void oturumsuzYalnizGiris();
    void nesneYaratilamazDegistirilemez_data();
    void nesneYaratilamazDegistirilemez();
    void baskaCarininVerisi_data();
    void baskaCarininVerisi();
    void plasiyerListesiDisinda_data();
    void plasiyerListesiDisinda();
    void uygulamaAdiHicbirSeyDegistirmez();
    void sirlarGelmez();
    void kilitliCariSiparisIsiYapamaz();
    void ilkSifreOturumuYalnizSifreDegistirir();
    void ikinciKomutReddedilir();
    void tlssizBaglantiReddedilir();

private:
    // Created in initTestCase and released in cleanupTestCase; null while the database is
    // unavailable.
    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstDusmanIstemci::initTestCase() {
    // QSKIP inside initTestCase skips every case of the class, so none of them runs against a
    // missing database.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    // The connection's error text becomes the failure message, so a failed setup says why.
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
}

void TstDusmanIstemci::cleanupTestCase() {
    // Closes the shared database before QtTest's main returns.
    m_vt.reset();
}

// Every table of the kit, read and written by a logged-in dealer: all refused.
void TstDusmanIstemci::tablolarOkunmazYazilmaz() {
    // A logged-in dealer connection; every statement below must fail on it, not merely return
    // nothing.
    QSqlDatabase bayi = m_vt->istemciBaglantisi(QStringLiteral("120.01.001"));
    QVERIFY(bayi.isOpen());
    // The table list is read on the setup connection, so it does not depend on what the dealer may
    // see.
    QSqlQuery tablolar(m_vt->db());
    QVERIFY(tablolar.exec("SELECT format('%I.%I', schemaname, tablename) FROM pg_tables "
                          "WHERE schemaname IN ('dbo', 'public') ORDER BY 1"));
    int sayi = 0;
    while (tablolar.next()) {
        const QString tablo = tablolar.value(0).toString();
        ++sayi;
        // Read, delete and insert are tried on every table; any of them running fails the case and
        // names the table.
        QVERIFY2(!calistir(bayi, "SELECT * FROM " + tablo + " LIMIT 1").isEmpty(),
                 qPrintable("readable: " + tablo));
        QVERIFY2(!calistir(bayi, "DELETE FROM " + tablo).isEmpty(),
                 qPrintable("deletable: " + tablo));
        // DEFAULT VALUES needs no knowledge of a table's columns, so one statement fits every
        // table.
        QVERIFY2(!calistir(bayi, "INSERT INTO " + tablo + " DEFAULT VALUES").isEmpty(),
                 qPrintable("insertable: " + tablo));
    }
    // Guards against a catalog query that finds few or no tables, which would make the loop pass
    // without checking anything.
    QVERIFY(sayi > 20);
    // The settings row that switches the program off for everyone.
    QVERIFY(!calistir(bayi, "UPDATE dbo.tb_ayarlar SET PROGRAMMUSTERI_ISPASSIVE = true").isEmpty());
    QVERIFY(!calistir(bayi, "UPDATE dbo.tb_carisabit SET SIFRE1 = 'x' WHERE CARI_KOD = "
                            "'120.02.001'")
                 .isEmpty());
}

// Without a session only the login (and the harmless rebind and logout) answer: every other
// procedure of the kit is called with NULL arguments and must refuse.
void TstDusmanIstemci::oturumsuzYalnizGiris() {
    // Connected in the client role, but no login procedure has been called on it.
    QSqlDatabase yabanci = m_vt->istemciBaglantisiOturumsuz();
    QVERIFY(yabanci.isOpen());
    QSqlQuery prosedurler(m_vt->db());
    // Lists every ap_ procedure in dbo that the client role may execute, with its argument count;
    // the escaped underscore makes it a literal character in LIKE rather than a wildcard.
    QVERIFY(prosedurler.exec(
        "SELECT p.proname, p.pronargs FROM pg_proc p JOIN pg_namespace n ON n.oid = "
        "p.pronamespace WHERE n.nspname = 'dbo' AND p.proname LIKE 'ap\\_%' "
        "AND has_function_privilege('velmora_b2b_istemci', p.oid, 'EXECUTE') ORDER BY 1"));
    // The three names that may answer a caller without a session, so the loop skips them.
    const QStringList serbest{QStringLiteral("ap_loginkontrolnew"),
                              QStringLiteral("ap_oturumbagla"), QStringLiteral("ap_logout")};
    int sayi = 0;
    while (prosedurler.next()) {
        const QString ad = prosedurler.value(0).toString();
        if (serbest.contains(ad))
            continue;
        // One NULL per declared argument; a procedure with three arguments is called as
        // dbo.name(NULL,NULL,NULL).
        QStringList bos;
        for (int i = 0; i < prosedurler.value(1).toInt(); ++i)
            bos << QStringLiteral("NULL");
        // Refused, or (for a list of the session's own) nothing to show.
        QString hata;
        // SELECT * FROM works for procedures returning rows as well as single values; the error
        // text comes back through hata.
        const QVariant ilk = ilkDeger(
            yabanci, QStringLiteral("SELECT * FROM dbo.%1(%2)").arg(ad, bos.join(',')), {}, &hata);
        // Accepts either the missing-session refusal or a run that produced no row; anything else,
        // a row or another error, fails and is printed.
        QVERIFY2(hata.contains(QStringLiteral("Oturum bulunamadı")) ||
                     (hata.isEmpty() && ilk == QVariant(QStringLiteral("<no row>"))),
                 qPrintable(ad + ": " + (hata.isEmpty() ? ilk.toString() : hata)));
        ++sayi;
    }
    // Ensures the catalog query matched enough procedures for the check to mean something.
    QVERIFY(sayi > 10);
    // A made-up token binds nothing.
    QCOMPARE(ilkDeger(yabanci, "SELECT SONUC FROM dbo.ap_OturumBagla(?)",
                      {QString(64, QLatin1Char('a'))})
                 .toInt(),
             1);
}

// Each row is one statement the dealer connection must not be able to run: creating objects in
// either schema or as temporary tables, replacing or shadowing a function, calling internal fn_
// functions, switching role, creating a database and calling crypt.
void TstDusmanIstemci::nesneYaratilamazDegistirilemez_data() {
    QTest::addColumn<QString>("metin");
    QTest::newRow("table in dbo") << "CREATE TABLE dbo.x (a int)";
    QTest::newRow("table in public") << "CREATE TABLE public.x (a int)";
    QTest::newRow("temp table") << "CREATE TEMP TABLE x (a int)";
    QTest::newRow("replace the login")
        << "CREATE OR REPLACE FUNCTION dbo.ap_LoginKontrolNew(a text) RETURNS int "
           "LANGUAGE sql AS 'SELECT 1'";
    QTest::newRow("shadow in public") << "CREATE FUNCTION public.fn_oturum() RETURNS int "
                                         "LANGUAGE sql AS 'SELECT 1'";
    QTest::newRow("internal session opener")
        << "SELECT dbo.fn_OturumAc('120.02.001', 0, '', 1, '120.02.001', 0, false)";
    QTest::newRow("internal customer check") << "SELECT dbo.fn_CariKontrol('120.02.001')";
    QTest::newRow("become the owner") << "SET ROLE velmora_b2b";
    QTest::newRow("create database") << "CREATE DATABASE x";
    QTest::newRow("password hashes via crypt") << "SELECT public.crypt('a', 'b')";
}

void TstDusmanIstemci::nesneYaratilamazDegistirilemez() {
    QFETCH(QString, metin);
    QSqlDatabase bayi = m_vt->istemciBaglantisi(QStringLiteral("120.01.001"));
    // Any error at all counts as refused; the message is not checked.
    QVERIFY(!calistir(bayi, metin).isEmpty());
}

// Each row pairs a statement with bind values that name another dealer's customer code instead of
// the logged-in one.
void TstDusmanIstemci::baskaCarininVerisi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QVariantList>("degerler");
    const QString baskasi = QStringLiteral("120.02.001");
    QTest::newRow("prices") << ListeCagrisi << QVariantList{"FREN", baskasi, false};
    // ListeCagrisi is const, so it is copied before replace, which edits the string in place.
    QTest::newRow("prices, new list") << QString(ListeCagrisi).replace("ap_Liste(", "ap_ListeNew(")
                                      << QVariantList{"FREN", baskasi, false};
    QTest::newRow("stock info") << "SELECT * FROM dbo.ap_StokBilgiGetir('VLM-0001', ?)"
                                << QVariantList{baskasi};
    QTest::newRow("open orders") << "SELECT * FROM dbo.ap_BekleyenSiparisMiktar('VLM-0001', ?)"
                                 << QVariantList{baskasi};
    QTest::newRow("basket row") << "SELECT * FROM dbo.ap_SepetSatiri('VLM-0001', ?)"
                                << QVariantList{baskasi};
    QTest::newRow("choose customer")
        << "SELECT * FROM dbo.ap_MusteriSec(?)" << QVariantList{baskasi};
}

// A dealer passing another dealer's code is refused with a clear message.
void TstDusmanIstemci::baskaCarininVerisi() {
    QFETCH(QString, metin);
    QFETCH(QVariantList, degerler);
    // Logged in as 120.01.001, while every row asks about 120.02.001.
    QSqlDatabase bayi = m_vt->istemciBaglantisi(QStringLiteral("120.01.001"));
    const QString hata = calistir(bayi, metin, degerler);
    // The server's message must name the missing right; any other error fails the case and is
    // printed.
    QVERIFY2(hata.contains(QStringLiteral("yetkiniz yok")), qPrintable(hata));
}

// Each row names the representative login, a representative code whose first customer is tried,
// and whether that customer may be chosen.
void TstDusmanIstemci::plasiyerListesiDisinda_data() {
    QTest::addColumn<QString>("plasiyer");
    QTest::addColumn<QString>("plasiyerKodu");
    QTest::addColumn<bool>("izinli");
    // plasiyer1 works for P01's customers only, plasiyer2 for everyone.
    QTest::newRow("own customer") << "plasiyer1"
                                  << "P01" << true;
    QTest::newRow("P03's customer") << "plasiyer1"
                                    << "P03" << false;
    QTest::newRow("unrestricted") << "plasiyer2"
                                  << "P03" << true;
    QTest::newRow("support") << "destek"
                             << "P03" << true;
}

void TstDusmanIstemci::plasiyerListesiDisinda() {
    QFETCH(QString, plasiyer);
    QFETCH(QString, plasiyerKodu);
    QFETCH(bool, izinli);
    // The customer is looked up on the setup connection, so the lookup is not limited by the
    // representative's rights; min makes the choice repeatable.
    const QString cari =
        ilkDeger(m_vt->db(), "SELECT min(CARI_KOD) FROM tb_carisabit WHERE PLASIYER_KODU = ?",
                 {plasiyerKodu})
            .toString();
    // Stops early if no customer carries that representative code, which would make the checks
    // below meaningless.
    QVERIFY(!cari.isEmpty());
    // The true flag marks a representative login, as in the other representative connections.
    QSqlDatabase db = m_vt->istemciBaglantisi(plasiyer, true);
    const QString secim = calistir(db, "SELECT * FROM dbo.ap_MusteriSec(?)", {cari});
    // Both calls run before either comparison, so the choice and the price list are checked on
    // their own; the last bind value is true here.
    const QString liste = calistir(db, ListeCagrisi, {"FREN", cari, true});
    // An empty error means the call ran, which must match the row's expected permission.
    QCOMPARE(secim.isEmpty(), izinli);
    QCOMPARE(liste.isEmpty(), izinli);
    // The lookup view shows exactly the customers he may choose.
    QCOMPARE(ilkDeger(db, "SELECT count(*) FROM VW_CARIBAKIYE WHERE CARI_KOD = ?", {cari}).toInt(),
             izinli ? 1 : 0);
}

// The old path took the representative's multipliers from application_name.
void TstDusmanIstemci::uygulamaAdiHicbirSeyDegistirmez() {
    QSqlDatabase bayi = m_vt->istemciBaglantisi(QStringLiteral("120.01.001"));
    // Returns the list as code=price strings, or a one-element list holding the error, so a failed
    // call also shows up as a difference from the first run.
    auto fiyatlar = [&] {
        QStringList sonuc;
        QSqlQuery q(bayi);
        q.prepare(ListeCagrisi);
        q.addBindValue(QStringLiteral("FREN"));
        q.addBindValue(QStringLiteral("120.01.001"));
        q.addBindValue(true);
        if (!q.exec())
            return QStringList{q.lastError().text()};
        while (q.next())
            sonuc << q.value(0).toString() + '=' + q.value(1).toString();
        return sonuc;
    };
    const QStringList once = fiyatlar();
    QVERIFY(!once.isEmpty());
    // The third argument false makes the setting last for the whole session rather than one
    // transaction; the value imitates a representative's application name.
    QVERIFY(calistir(bayi, "SELECT set_config('application_name', 'plasiyer2.t1.v1.0.0.1', false)")
                .isEmpty());
    // The prices must be the same after the change, which shows they do not depend on
    // application_name.
    QCOMPARE(fiyatlar(), once);
}

void TstDusmanIstemci::sirlarGelmez() {
    QString oturum;
    // The session token of this representative login is written into oturum.
    QSqlDatabase pls = m_vt->istemciBaglantisi(QStringLiteral("plasiyer1"), true, 1,
                                               QStringLiteral("1234"), &oturum);
    QVERIFY(!oturum.isEmpty());
    // The login row of a representative carries no ERP login and no restriction text (another
    // one: a second login of plasiyer1 would end the session above).
    QSqlDatabase yeni = m_vt->istemciBaglantisiOturumsuz();
    QSqlQuery q(yeni);
    // The password goes as the uppercase MD5 hex of the text, the same form the other logins here
    // use.
    q.prepare("SELECT NETSISADI, NETSISFIFRE, PLSKISIT FROM dbo.ap_LoginKontrolNew('plasiyer3', "
              "upper(md5('1234')), 1, true, false, '', '', '', '', '')");
    QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
    // The three columns (ERP name, ERP password, restriction text) must all come back empty.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(q.value(i).toString().isEmpty(), qPrintable(q.value(i).toString()));
    // The settings come without the ERP database password or any other secret.
    QSqlQuery ayar(pls);
    QVERIFY2(ayar.exec("SELECT * FROM dbo.ap_Ayarlar()") && ayar.next(),
             qPrintable(ayar.lastError().text()));
    // The record supplies the column names, so any column that ap_Ayarlar adds later is checked
    // too.
    const QSqlRecord r = ayar.record();
    for (int i = 0; i < r.count(); ++i) {
        const QString ad = r.fieldName(i).toLower();
        // Text columns only: a yes/no switch named after a password is no secret.
        static const QRegularExpression sifreAdi(QStringLiteral("(password|pass|sifre)$"));
        if (ayar.value(i).typeId() == QMetaType::QString && sifreAdi.match(ad).hasMatch())
            QVERIFY2(ayar.value(i).toString().isEmpty(), qPrintable(ad));
    }
    // A session token is no key to anybody else's hash: hashes stay unreadable.
    QVERIFY(!calistir(pls, "SELECT SIFRE FROM dbo.tb_plasiyer").isEmpty());
}

void TstDusmanIstemci::kilitliCariSiparisIsiYapamaz() {
    QSqlQuery kilit(m_vt->db());
    // Set on the setup connection, since the client role cannot write settings.
    QVERIFY(kilit.exec("UPDATE tb_ayarlar SET TUM_KILIT = true, TUM_MESAJ = 'Tüm işlemler "
                       "kilitli'"));
    // The login is made after the lock is turned on, so the lock must not block logging in, only
    // order work.
    QSqlDatabase kilitli = m_vt->istemciBaglantisi(QStringLiteral("120.05.001"));
    const QString hata =
        calistir(kilitli, "SELECT * FROM dbo.ap_SepetSatiri('VLM-0001', '120.05.001')");
    // The server answers with the message stored in TUM_MESAJ just above.
    QVERIFY2(hata.contains(QStringLiteral("Tüm işlemler kilitli")), qPrintable(hata));
    // Turns the lock off again so later cases run unlocked.
    QVERIFY(kilit.exec("UPDATE tb_ayarlar SET TUM_KILIT = false"));
}

void TstDusmanIstemci::ilkSifreOturumuYalnizSifreDegistirir() {
    QSqlDatabase ilk =
        m_vt->istemciBaglantisi(QStringLiteral("120.01.002"), false, 1, QStringLiteral("vlm"));
    // Before the change, even a price list is refused with the must-change message.
    QString hata = calistir(ilk, ListeCagrisi, {"FREN", "120.01.002", false});
    QVERIFY2(hata.contains(QStringLiteral("şifrenizi değiştirmelisiniz")), qPrintable(hata));
    // Old and new passwords go as uppercase MD5 hex; SONUC 0 is what this case expects from a
    // successful change.
    QCOMPARE(ilkDeger(ilk,
                      "SELECT SONUC FROM dbo.ap_SifreDegistir('', '', 1, 0, upper(md5('vlm')), "
                      "upper(md5('yeni.9')))")
                 .toInt(),
             0);
    // The same connection, without a new login, may now run the list.
    QVERIFY2(calistir(ilk, ListeCagrisi, {"FREN", "120.01.002", false}).isEmpty(),
             qPrintable(calistir(ilk, ListeCagrisi, {"FREN", "120.01.002", false})));
}

// The program's query helper never sends two statements in one text.
void TstDusmanIstemci::ikinciKomutReddedilir() {
    QSqlDatabase bayi = m_vt->istemciBaglantisi(QStringLiteral("120.01.001"));
    // TSorgu must throw before the text with a second statement reaches the server.
    TSorgu iki(bayi, QStringLiteral("SELECT 1; SELECT 2"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, iki.ac());
    // The same check with a second statement behind an EXEC call.
    TSorgu ekli(bayi, QStringLiteral("EXEC ap_Marka; SELECT 1"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, ekli.ac());
}

void TstDusmanIstemci::tlssizBaglantiReddedilir() {
    // A named connection, so the default connection and those of m_vt are untouched.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("tlssiz"));
    {
        db.setHostName(m_vt->host());
        db.setPort(m_vt->port());
        db.setDatabaseName(m_vt->veritabaniAdi());
        db.setUserName(qEnvironmentVariable("B2B_PGCLIENTUSER"));
        db.setPassword(qEnvironmentVariable("B2B_PGCLIENTPASSWORD"));
        // sslmode=disable makes the client try a plain connection; connect_timeout keeps a hung
        // attempt short.
        db.setConnectOptions(QStringLiteral("sslmode=disable;connect_timeout=5"));
        // The server must refuse the connection even though the user and password are right.
        QVERIFY(!db.open());
    }
    // The handle is dropped before removeDatabase, which otherwise warns that the connection is
    // still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("tlssiz"));
}

// Runs the cases with a QCoreApplication only, since no widgets are needed.
QTEST_GUILESS_MAIN(TstDusmanIstemci)
#include "tst_dusman_istemci.moc"
