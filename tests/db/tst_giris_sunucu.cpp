// The server side of login, sessions, rights and password change, called the way the client
// calls it: "EXEC ..." texts through TSorgu, passwords as MD5Hex digests, on a copy of the demo
// data. Every call after the login works for the session the login opened on its connection.
#include "core/Hatalar.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uUtilities.h"
#include "support/DemoGirisi.h"
#include "support/OturumluBaglanti.h"
#include "support/TTestVeritabani.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// The login statement as the client sends it. It has ten named placeholders, and giris binds every
// one of them by name. A placeholder added here must also be bound there, or the statement runs
// with it unset.
const QString GirisMetni = QStringLiteral(
    "EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,"
    ":PRODUCTID,:WANIP,:LANIP");
// The password change statement with six placeholders. sifreDegistir binds all six. KULLANICITIPI
// is bound either to a value or to a typed null, so the statement never runs with it unbound.
const QString SifreDegistirMetni = QStringLiteral(
    "EXEC ap_SifreDegistir :KULLANICIKODU,:CARIKOD,:TERMINALNO,:KULLANICITIPI,:ESKISIFRE,"
    ":YENISIFRE");

// Every column of the login row, in both modes.
const QStringList GirisKolonlari = {
    "SONUC",           "CARIDURUM",     "PLSKODU",     "IS_KARGOLIMIT", "BYEDEK",
    "FYEDEK",          "SYEDEK",        "IADEYETKI",   "BAGLANTIID",    "NETSISADI",
    "NETSISFIFRE",     "KULLANICITIPI", "PLSKISIT",    "ISK_ISACTIVE",  "ISKKISIT_ISACTIVE",
    "SIPARIS_MESSAGE", "POS_MESSAGE",   "ISOZELFIYAT", "OTURUM"};

// The tests check the server's refusals with contains(), so these texts only have to appear
// somewhere inside the error the server raises. Any extra wording around them does not break the
// match.
const QString OturumYok = QStringLiteral("Oturum bulunamadı: lütfen yeniden giriş yapın.");
const QString SifreDegismeli = QStringLiteral("Önce şifrenizi değiştirmelisiniz.");

// The rights columns that cariYetkileri requires in the result's column list, even when the answer
// has no row. Only five of them are compared by value.
const QStringList YetkiKolonlari = {"SIPARIS_GECME",     "ARAMA_YAPSIN",   "HAREKET_GORME",
                                    "YASLANDIRMA_GORME", "POS_KULLANIM",   "BEKLEMEVRAK_GORME",
                                    "ENCOKSATAN_GORME",  "REPXPERT_GORME", "RESIM_GOSTER",
                                    "MUADIL_GOSTER",     "MIKTAR_GOSTERME"};

// Logs in the way the client does. The password goes out as MD5Hex of the plain text, never as the
// text itself. The machine identifiers are fixed values, and kontrol defaults to false, so the
// call opens a connection record. The opened query is returned for the caller to read the single
// row, or the empty answer.
TSorgu giris(const QSqlDatabase& db, const QString& kod, const QString& sifre, int terminal,
             bool plasiyer, bool kontrol = false) {
    TSorgu q(db, GirisMetni);
    // The hardware strings and both addresses are compared verbatim in
    // girisBaglantiKaydiAcarVeLogoutKapatir. A change here must be repeated there.
    q.param("GIRISKODU", kod)
        .param("PASS", MD5Hex(sifre))
        .param("TERMINALNO", terminal)
        .param("ISPLASIYER", plasiyer)
        .param("ISKONTROL", kontrol)
        .param("HDDID", QStringLiteral("WD-WCC4N0TEST"))
        .param("CPUID", QStringLiteral("BFEB-FBFF-0009-06EA"))
        .param("PRODUCTID", QStringLiteral("00330-80000-00000-AA123"))
        .param("WANIP", QStringLiteral("127.0.0.2"))
        .param("LANIP", QStringLiteral("127.0.0.3"));
    // A statement the server refuses surfaces from ac as EHata, which is what hataMetni relies on.
    // Here the exception is not caught, so it reaches the calling test slot.
    q.ac();
    return q;
}

// The code the client makes of the answer: no row is "terminal settings not found".
int girisKodu(const TSorgu& q) {
    // Each code comes either from SONUC or, when there is no row, from this mapping. This is why
    // cariGirisKodlari accepts zero or one row. For example, "kurulmamış terminal" (terminal 3)
    // expects TerminalYok, and either form gives it.
    return q.bos() ? GirisSonucu::TerminalYok : q.alan("SONUC").toInt();
}

// Returns the procedure's SONUC only when exactly one row came back. Any other row count gives -1,
// which no test expects, so a missing or doubled answer fails the comparison. The tests expect 0
// for a change made and 1 for a change refused.
int sifreDegistir(const QSqlDatabase& db, const QString& kullanici, const QString& cari,
                  int terminal, const QVariant& tip, const QString& eski, const QString& yeni) {
    TSorgu q(db, SifreDegistirMetni);
    q.param("KULLANICIKODU", kullanici)
        .param("CARIKOD", cari)
        .param("TERMINALNO", terminal)
        .param("ESKISIFRE", MD5Hex(eski))
        .param("YENISIFRE", yeni.isNull() ? QString() : MD5Hex(yeni));
    // A null tip still binds the placeholder, typed as an int, so the "tip yok" row of
    // sifreDegistirmeParametreleriYonlendirmez_data reaches the server as a typed null rather than
    // an unbound name.
    if (tip.isNull())
        q.paramNull("KULLANICITIPI", QMetaType::fromType<int>());
    else
        q.param("KULLANICITIPI", tip);
    q.ac();
    // SONUC is read only after the row count check, so alan is never asked for a field of an empty
    // answer here.
    return q.kayitSayisi() == 1 ? q.alan("SONUC").toInt() : -1;
}

// The server's message when a statement is refused, empty when it runs.
QString hataMetni(const QSqlDatabase& db, const QString& metin) {
    // Opens a temporary query and throws it away. A statement that runs gives a null QString,
    // which callers compare with QString() or test with isEmpty(). Only EHata is caught and turned
    // into its text; any other exception passes through to the test.
    try {
        TSorgu(db, metin).ac();
        return QString();
    } catch (const EHata& e) {
        return e.metin();
    }
}

// What ap_OturumBagla answers for a token on the connection.
int bagla(const QSqlDatabase& db, const QString& oturum) {
    // The tests expect 0 when the token now binds this connection and 1 when nothing was bound.
    // The answer is read from its single SONUC field.
    TSorgu q(db, QStringLiteral("EXEC ap_OturumBagla :OTURUM"));
    q.param("OTURUM", oturum).ac();
    return q.alan("SONUC").toInt();
}

// Uses a plain QSqlQuery instead of TSorgu, so a failing statement does not throw. It logs the
// statement with the driver's error and returns -1. Callers guard against that with once >= 0 or
// by expecting an exact count. The result is the first column of the first row, read as an int.
int sayi(const QSqlDatabase& db, const QString& metin) {
    QSqlQuery q(db);
    if (!q.exec(metin) || !q.next()) {
        qWarning("%s: %s", qPrintable(metin), qPrintable(q.lastError().text()));
        return -1;
    }
    return q.value(0).toInt();
}

// The twelve stored hashes of a dealer, to see which of them a change touched.
QStringList cariSifreleri(const QSqlDatabase& db, const QString& cari) {
    // The list is filled in column order, so position terminal - 1 holds that terminal's hash. For
    // example, terminal 12 is at(11), and terminal12SadeceKendiSifresini and
    // eskiMaliyetliOzetGiristeYenilenir index it that way.
    TSorgu q(db, "select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,"
                 "sifre11,sifre12 from tb_carisabit where cari_kod=:KOD");
    q.param("KOD", cari).ac();
    QStringList sonuc;
    for (int i = 1; i <= 12; ++i)
        sonuc << q.alan(QStringLiteral("sifre%1").arg(i)).toString();
    return sonuc;
}

QString plasiyerSifresi(const QSqlDatabase& db, const QString& kod) {
    // Reads the stored hash of one staff login code straight from the table, bypassing any
    // session. This lets tests compare it before and after a change.
    TSorgu q(db, "select sifre from tb_plasiyer where plasiyer_giris_kodu=:KOD");
    q.param("KOD", kod).ac();
    return q.alan("SIFRE").toString();
}

// The cost of a bcrypt hash ("$2a$10$..."); -1 when it is none.
int bcryptMaliyeti(const QString& ozet) {
    // Matches "$2", an optional a, b, x or y, "$", then two digits captured as the cost. For
    // example, "$2a$10$..." gives 10 and a gen_salt('bf', 8) hash gives 8. Anything else gives -1,
    // which fails every ">= 10" check. The expression is static, so it is compiled once.
    static const QRegularExpression bicim(QStringLiteral("^\\$2[abxy]?\\$(\\d\\d)\\$"));
    const QRegularExpressionMatch m = bicim.match(ozet);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// QtTest runs these slots in declaration order, each after its _data slot fills the rows. All of
// them share the database opened in initTestCase. Tests that change passwords or the wait settings
// open a TTestVeritabani of their own. Some others still write into the shared copy, and those
// writes persist for the slots that follow: the columns set by cariSatiriKolonlari and
// plasiyerSatiriKolonlari, and the logins made on m_vt's connection.
class TstGirisSunucu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void cariGirisKodlari_data();
    void cariGirisKodlari();
    void plasiyerGirisKodlari_data();
    void plasiyerGirisKodlari();
    void cariSatiriKolonlari();
    void basarisizGiristeHesapKolonlariBos_data();
    void basarisizGiristeHesapKolonlariBos();
    void plasiyerSatiriKolonlari_data();
    void plasiyerSatiriKolonlari();
    void girisBaglantiKaydiAcarVeLogoutKapatir();
    void basarisizGirisBaglantiKaydiAcmaz();
    void hicbirKolondaOzetYok();
    void ozetlerEnAz10Maliyetli();
    void eskiMaliyetliOzetGiristeYenilenir_data();
    void eskiMaliyetliOzetGiristeYenilenir();
    void cariYetkileri_data();
    void cariYetkileri();
    void yanlisEskiSifreHicbirSeyDegistirmez();
    void terminal12SadeceKendiSifresini();
    void plasiyerKendiSifresiniDegistirir();
    void tip3CariTablosundaDegistirir();
    void sifreDegistirmeParametreleriYonlendirmez_data();
    void sifreDegistirmeParametreleriYonlendirmez();
    void bosYeniSifreHicbirSeyDegistirmez();
    void oturumsuzHicbirSeyCalismaz_data();
    void oturumsuzHicbirSeyCalismaz();
    void ilkSifreOturumuYalnizSifreDegistirir();
    void girisBeklemesi_data();
    void girisBeklemesi();
    void oturumYeniBaglantiyaTasinir();
    void yanlisOturumReddedilir_data();
    void yanlisOturumReddedilir();
    void kodlaIstemciyleAyni_data();
    void kodlaIstemciyleAyni();

private:
    // Created in initTestCase and destroyed in cleanupTestCase. Every other slot dereferences it.
    // They can rely on it because a QSKIP in initTestCase skips the whole test case before any of
    // them runs.
    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstGirisSunucu::initTestCase() {
    // Without a usable server, the whole class is skipped with the reason, instead of failing.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // Staff rows the demo does not have; each account's ERP login and restriction are filled,
    // so a leak of them would show.
    QSqlQuery ekle(m_vt->db());
    // Each inserted row breaks one rule of a staff login, and plasiyerGirisKodlari_data pairs each
    // with its code. tst_izinsiz has GIRIS_IZNI false, tst_kodsuz has an empty PLASIYER_KODU,
    // tst_tip9 has KULLANICITIPI 9, and tst_sifresiz has a NULL SIFRE. The other three store the
    // hash of the same digest that giris sends for "1234". This means tst_kodsuz and tst_tip9 pass
    // the password check and reach their definition checks.
    QVERIFY2(ekle.exec("INSERT INTO tb_plasiyer (PLASIYER_GIRIS_KODU, PLASIYER_KODU, SIFRE, "
                       "KULLANICITIPI, GIRIS_IZNI, NETSISADI, NETSISFIFRE, PLSKISIT) VALUES "
                       "('tst_izinsiz', 'P01', fn_SifreOzeti(upper(md5('1234'))), 1, false, "
                       "'IZINSIZ', af_Kodla('Gizli.1'), 'AND 1=1'), "
                       "('tst_kodsuz', '', fn_SifreOzeti(upper(md5('1234'))), 1, true, "
                       "'KODSUZ', af_Kodla('Gizli.2'), 'AND 1=1'), "
                       "('tst_tip9', 'P01', fn_SifreOzeti(upper(md5('1234'))), 9, true, "
                       "'TIP9', af_Kodla('Gizli.3'), 'AND 1=1'), "
                       "('tst_sifresiz', 'P01', NULL, 1, true, 'SIFRESIZ', af_Kodla('Gizli.4'), "
                       "'AND 1=1')"),
             qPrintable(ekle.lastError().text()));
    // A dealer whose terminals have no rights rows at all.
    QVERIFY2(ekle.exec("INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM, PLASIYER_KODU, SIFRE1) "
                       "VALUES ('TST.YETKISIZ', 'Yetki Satırsız', 'P01', "
                       "fn_SifreOzeti(upper(md5('1234'))))"),
             qPrintable(ekle.lastError().text()));
}

void TstGirisSunucu::cleanupTestCase() {
    // Releasing the pointer here destroys the shared database copy after the last slot, rather
    // than at process exit.
    m_vt.reset();
}

void TstGirisSunucu::cariGirisKodlari_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<int>("beklenen");

    using namespace GirisSonucu;
    // Only terminals 1, 2 and 12 of 120.01.001 accept here. Terminal 3 is expected to give
    // TerminalYok, and each row shows a terminal's own password being checked.
    QTest::newRow("kabul t1") << "120.01.001"
                              << "1234" << 1 << Kabul;
    QTest::newRow("kabul t2") << "120.01.001"
                              << "1234" << 2 << Kabul;
    QTest::newRow("kabul t12") << "120.01.001"
                               << "1234" << 12 << Kabul;
    QTest::newRow("ilk şifre") << "120.01.002"
                               << "vlm" << 1 << Kabul;
    QTest::newRow("B kilitli girer") << "120.04.001"
                                     << "1234" << 1 << Kabul;
    QTest::newRow("C kilitli girer") << "120.05.001"
                                     << "1234" << 1 << Kabul;
    QTest::newRow("yanlış şifre") << "120.01.001"
                                  << "12345" << 1 << SifreYanlis;
    QTest::newRow("boş şifre") << "120.01.001"
                               << "" << 1 << SifreYanlis;
    QTest::newRow("ilk şifreli hesaba 1234") << "120.01.002"
                                             << "1234" << 1 << SifreYanlis;
    // Terminal 3 and the out-of-range 13, 0 and -1 all give TerminalYok when the account itself is
    // known.
    QTest::newRow("kurulmamış terminal") << "120.01.001"
                                         << "1234" << 3 << TerminalYok;
    QTest::newRow("terminal 13") << "120.01.001"
                                 << "1234" << 13 << TerminalYok;
    QTest::newRow("terminal 0") << "120.01.001"
                                << "1234" << 0 << TerminalYok;
    QTest::newRow("terminal eksi") << "120.01.001"
                                   << "1234" << -1 << TerminalYok;
    // An unknown code gives GirisYasak even on terminal 13, so the account is checked before the
    // terminal. Otherwise the second row would be TerminalYok.
    QTest::newRow("bilinmeyen kod") << "999.99.999"
                                    << "1234" << 1 << GirisYasak;
    QTest::newRow("bilinmeyen kod, terminal 13") << "999.99.999"
                                                 << "1234" << 13 << GirisYasak;
    QTest::newRow("plasiyer kodu bayi olarak") << "plasiyer1"
                                               << "1234" << 1 << GirisYasak;
    // Codes are not trimmed or interpreted: a trailing space or a quote-laden text is just a code
    // that does not exist.
    QTest::newRow("kod sonunda boşluk") << "120.01.001 "
                                        << "1234" << 1 << GirisYasak;
    QTest::newRow("SQL metni") << "' OR 1=1 --"
                               << "1234" << 1 << GirisYasak;
    // With no login permission, the answer is GirisYasak whether or not the password is right, as
    // the next row shows.
    QTest::newRow("giriş izni yok") << "120.01.099"
                                    << "1234" << 1 << GirisYasak;
    QTest::newRow("giriş izni yok, yanlış şifre") << "120.01.099"
                                                  << "x" << 1 << GirisYasak;
    QTest::newRow("plasiyeri yok") << "120.01.098"
                                   << "1234" << 1 << TanimHatasi;
    // The password comes first: a stranger learns nothing about the definitions.
    QTest::newRow("plasiyeri yok, yanlış şifre") << "120.01.098"
                                                 << "x" << 1 << SifreYanlis;
}

void TstGirisSunucu::cariGirisKodlari() {
    QFETCH(QString, kod);
    QFETCH(QString, sifre);
    QFETCH(int, terminal);
    QFETCH(int, beklenen);
    const TSorgu q = giris(m_vt->db(), kod, sifre, terminal, false);
    // Allows an empty answer, unlike plasiyerGirisKodlari, because the terminal rows here may come
    // back with no row, which girisKodu maps to TerminalYok.
    QVERIFY(q.kayitSayisi() <= 1);
    QCOMPARE(girisKodu(q), beklenen);
}

void TstGirisSunucu::plasiyerGirisKodlari_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<int>("beklenen");

    using namespace GirisSonucu;
    QTest::newRow("plasiyer") << "plasiyer1"
                              << "1234" << 1 << Kabul;
    QTest::newRow("kısıtsız plasiyer") << "plasiyer2"
                                       << "1234" << 1 << Kabul;
    // For a staff login the terminal number plays no part: terminal 13 still gives Kabul.
    QTest::newRow("terminal önemsiz") << "plasiyer1"
                                      << "1234" << 13 << Kabul;
    QTest::newRow("destek, plasiyer kodu yok") << "destek"
                                               << "1234" << 1 << Kabul;
    QTest::newRow("tip 3") << "bolge"
                           << "1234" << 1 << Kabul;
    QTest::newRow("yanlış şifre") << "plasiyer1"
                                  << "4321" << 1 << SifreYanlis;
    QTest::newRow("bayi kodu plasiyer olarak") << "120.01.001"
                                               << "1234" << 1 << GirisYasak;
    QTest::newRow("bilinmeyen") << "plasiyer9"
                                << "1234" << 1 << GirisYasak;
    // These four rows use the accounts inserted in initTestCase. A NULL stored password is
    // answered like a wrong one.
    QTest::newRow("izinsiz") << "tst_izinsiz"
                             << "1234" << 1 << GirisYasak;
    QTest::newRow("kodsuz plasiyer") << "tst_kodsuz"
                                     << "1234" << 1 << TanimHatasi;
    QTest::newRow("tanımsız tip") << "tst_tip9"
                                  << "1234" << 1 << TanimHatasi;
    QTest::newRow("şifresi yok") << "tst_sifresiz"
                                 << "1234" << 1 << SifreYanlis;
}

void TstGirisSunucu::plasiyerGirisKodlari() {
    QFETCH(QString, kod);
    QFETCH(QString, sifre);
    QFETCH(int, terminal);
    QFETCH(int, beklenen);

    const TSorgu q = giris(m_vt->db(), kod, sifre, terminal, true);
    // Staff logins always answer with one row, since they have no terminal lookup that could leave
    // the result empty.
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(girisKodu(q), beklenen);
}

// The column check goes both ways. Every expected name must be present, and the counts must be
// equal, so an extra column the client does not know about also fails.
void TstGirisSunucu::cariSatiriKolonlari() {
    const TSorgu q = giris(m_vt->db(), "120.04.001", "1234", 1, false);
    QCOMPARE(q.kayitSayisi(), 1);
    for (const QString& kolon : GirisKolonlari)
        QVERIFY2(q.kolonlar().indexOf(kolon) >= 0, qPrintable(kolon));
    QCOMPARE(q.kolonlar().count(), int(GirisKolonlari.size()));

    QCOMPARE(q.alan("SONUC").toInt(), GirisSonucu::Kabul);
    // The session token is exactly 64 lowercase hex characters. Upper case or another length would
    // fail.
    static const QRegularExpression jeton(QStringLiteral("^[0-9a-f]{64}$"));
    QVERIFY2(jeton.match(q.alan("OTURUM").toString()).hasMatch(),
             qPrintable(q.alan("OTURUM").toString()));
    // 120.04.001 is the "B kilitli girer" account of cariGirisKodlari_data: it is accepted and
    // reports CARIDURUM "B".
    QCOMPARE(q.alan("CARIDURUM").toString(), QStringLiteral("B"));
    QCOMPARE(q.alan("PLSKODU").toString(), QStringLiteral("P02"));
    QVERIFY(q.alan("BAGLANTIID").toInt() > 0);
    QCOMPARE(q.alan("KULLANICITIPI").toInt(), 0);
    // The representative's columns are empty for a dealer.
    for (const char* kolon : {"NETSISADI", "NETSISFIFRE", "PLSKISIT"})
        QVERIFY2(q.alan(kolon).toString().isEmpty(), kolon);
    for (const char* kolon :
         {"ISK_ISACTIVE", "ISKKISIT_ISACTIVE", "SIPARIS_MESSAGE", "POS_MESSAGE", "ISOZELFIYAT"})
        QVERIFY2(!q.alan(kolon).toBool(), kolon);

    // The dealer's own values come through.
    QSqlQuery ayar(m_vt->db());
    // This UPDATE goes into the shared copy and stays there for later slots. It sets every flag
    // column to a non-default value so that the second login can show they come from the dealer's
    // row.
    QVERIFY(
        ayar.exec("UPDATE tb_carisabit SET IS_KARGOLIMIT = true, BYEDEK = true, "
                  "FYEDEK = 2.5, SYEDEK = 'ŞÜ', IADEYETKI = 'E' WHERE CARI_KOD = '120.04.001'"));
    const TSorgu sonra = giris(m_vt->db(), "120.04.001", "1234", 1, false);
    QVERIFY(sonra.alan("IS_KARGOLIMIT").toBool());
    QVERIFY(sonra.alan("BYEDEK").toBool());
    QCOMPARE(sonra.alan("FYEDEK").toDouble(), 2.5);
    QCOMPARE(sonra.alan("SYEDEK").toString(), QStringLiteral("ŞÜ"));
    QCOMPARE(sonra.alan("IADEYETKI").toString(), QStringLiteral("E"));
    // Each accepted login opens a new connection record, so the second id is larger than the
    // first.
    QVERIFY(sonra.alan("BAGLANTIID").toInt() > q.alan("BAGLANTIID").toInt());
}

void TstGirisSunucu::basarisizGiristeHesapKolonlariBos_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<int>("beklenen");

    using namespace GirisSonucu;
    QTest::newRow("bayi, yanlış şifre") << "120.05.001"
                                        << "yanlis" << false << SifreYanlis;
    QTest::newRow("bayi, boş şifre") << "120.01.001"
                                     << "" << false << SifreYanlis;
    QTest::newRow("bayi, tanım eksik") << "120.01.098"
                                       << "1234" << false << TanimHatasi;
    QTest::newRow("bayi, giriş izni yok") << "120.01.099"
                                          << "1234" << false << GirisYasak;
    QTest::newRow("bayi, bilinmeyen") << "999.99.999"
                                      << "1234" << false << GirisYasak;
    QTest::newRow("plasiyer, yanlış şifre") << "plasiyer1"
                                            << "yanlis" << true << SifreYanlis;
    QTest::newRow("destek, yanlış şifre") << "destek"
                                          << "4321" << true << SifreYanlis;
    QTest::newRow("plasiyer, şifresi yok") << "tst_sifresiz"
                                           << "1234" << true << SifreYanlis;
    QTest::newRow("plasiyer, kodu yok") << "tst_kodsuz"
                                        << "1234" << true << TanimHatasi;
    QTest::newRow("plasiyer, tanımsız tip") << "tst_tip9"
                                            << "1234" << true << TanimHatasi;
    QTest::newRow("plasiyer, giriş izni yok") << "tst_izinsiz"
                                              << "1234" << true << GirisYasak;
    QTest::newRow("plasiyer, bilinmeyen") << "plasiyer9"
                                          << "1234" << true << GirisYasak;
}

// Only an accepted login hands out the account: the ERP login, the restriction line and the
// rest stay empty for every other answer.
void TstGirisSunucu::basarisizGiristeHesapKolonlariBos() {
    QFETCH(QString, kod);
    QFETCH(QString, sifre);
    QFETCH(bool, plasiyer);
    QFETCH(int, beklenen);
    const TSorgu q = giris(m_vt->db(), kod, sifre, 1, plasiyer);
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(girisKodu(q), beklenen);
    for (const QString& kolon : GirisKolonlari) {
        if (kolon != QLatin1String("SONUC"))
            QVERIFY2(q.alan(kolon).isNull(),
                     qPrintable(kolon + QLatin1String(": ") + q.alan(kolon).toString()));
    }
}

void TstGirisSunucu::plasiyerSatiriKolonlari_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("plsKodu");
    QTest::addColumn<bool>("cepIsk");
    QTest::addColumn<bool>("siparisMesaji");

    QTest::newRow("satırlarla kısıtlı") << "plasiyer1" << 1 << "P01" << true << false;
    QTest::newRow("kısıtsız") << "plasiyer2" << 1 << "P02" << true << false;
    QTest::newRow("destek") << "destek" << 2 << "" << false << true;
    QTest::newRow("tip 3") << "bolge" << 3 << "P03" << false << false;
}

// Each row expects the kind, PLSKODU and two flags for one staff account. Kind 2 (destek) has an
// empty PLSKODU and only the order message flag.
void TstGirisSunucu::plasiyerSatiriKolonlari() {
    QFETCH(QString, kod);
    QFETCH(int, tip);
    QFETCH(QString, plsKodu);
    QFETCH(bool, cepIsk);
    QFETCH(bool, siparisMesaji);

    // The account holds an ERP login and an old restriction line: neither leaves the server
    // (a representative's customers are the rows of tb_plasiyer_cari now).
    TSorgu(m_vt->db(), "UPDATE tb_plasiyer SET NETSISADI = 'ERP_' || PLASIYER_GIRIS_KODU, "
                       "NETSISFIFRE = af_Kodla('Gizli.9'), PLSKISIT = 'AND 1=1' "
                       "WHERE PLASIYER_GIRIS_KODU = :KOD")
        .param("KOD", kod)
        .calistir();
    const TSorgu q = giris(m_vt->db(), kod, "1234", 1, true);
    QCOMPARE(girisKodu(q), GirisSonucu::Kabul);
    for (const QString& kolon : GirisKolonlari)
        QVERIFY2(q.kolonlar().indexOf(kolon) >= 0, qPrintable(kolon));
    QCOMPARE(q.alan("KULLANICITIPI").toInt(), tip);
    QCOMPARE(q.alan("PLSKODU").toString(), plsKodu);
    for (const char* kolon : {"NETSISADI", "NETSISFIFRE", "PLSKISIT"})
        QVERIFY2(q.alan(kolon).toString().isEmpty(),
                 qPrintable(QLatin1String(kolon) + QLatin1String(": ") + q.alan(kolon).toString()));
    QCOMPARE(q.alan("ISK_ISACTIVE").toBool(), cepIsk);
    QCOMPARE(q.alan("SIPARIS_MESSAGE").toBool(), siparisMesaji);
    QVERIFY(q.alan("BAGLANTIID").toInt() > 0);
    // Only the length is checked here; the exact token form is checked in cariSatiriKolonlari.
    QCOMPARE(q.alan("OTURUM").toString().size(), 64);
    // The dealer's columns are empty for staff.
    QVERIFY(q.alan("CARIDURUM").isNull());
    // An empty CARIDURUM alone would not catch a false flag, so IS_KARGOLIMIT is checked as well.
    QVERIFY(!q.alan("IS_KARGOLIMIT").toBool());
}

// Uses a connection of its own, opened with the application name from TProperties::UygulamaAdi, so
// the record's UYGULAMA_ADI can be compared. cikis reads CIKIS_ZAMANI through m_vt's connection
// with a plain SELECT, outside any session check on the record.
void TstGirisSunucu::girisBaglantiKaydiAcarVeLogoutKapatir() {
    const QString uygulamaAdi = TProperties::UygulamaAdi("120.01.001", 2, "1.0.0.1");
    const QString baglantiAdi = QStringLiteral("tst_giris_uygulama");
    const auto cikis = [this](int id) {
        TSorgu q(m_vt->db(), "SELECT CIKIS_ZAMANI FROM tb_baglanti WHERE ID = :ID");
        q.param("ID", id).ac();
        return q.alan("CIKIS_ZAMANI");
    };
    {
        QSqlDatabase istemci = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baglantiAdi);
        // Any EHata from the server, such as a refused statement, becomes a test failure carrying
        // the server's text, instead of escaping the slot.
        try {
            TDataListeModul::baglantiyiAc(istemci, m_vt->baglantiBilgisi(uygulamaAdi));
            const TSorgu q = giris(istemci, "120.01.001", "1234", 2, false);
            QCOMPARE(girisKodu(q), GirisSonucu::Kabul);
            const int id = q.alan("BAGLANTIID").toInt();
            QVERIFY(id > 0);

            TSorgu kayit(istemci, "EXEC ap_BaglantiBilgi :ID");
            kayit.param("ID", id).ac();
            QCOMPARE(kayit.kayitSayisi(), 1);
            QCOMPARE(kayit.alan("KULLANICI_KODU").toString(), QStringLiteral("120.01.001"));
            QCOMPARE(kayit.alan("TERMINAL_NO").toInt(), 2);
            QCOMPARE(kayit.alan("UYGULAMA_ADI").toString(), uygulamaAdi);
            QCOMPARE(kayit.alan("HDDID").toString(), QStringLiteral("WD-WCC4N0TEST"));
            QCOMPARE(kayit.alan("CPUID").toString(), QStringLiteral("BFEB-FBFF-0009-06EA"));
            QCOMPARE(kayit.alan("PRODUCTID").toString(), QStringLiteral("00330-80000-00000-AA123"));
            QCOMPARE(kayit.alan("WANIP").toString(), QStringLiteral("127.0.0.2"));
            QCOMPARE(kayit.alan("LANIP").toString(), QStringLiteral("127.0.0.3"));
            QCOMPARE(kayit.alan("ISPLASIYER").toBool(), false);
            QVERIFY(kayit.alan("CIKIS_ZAMANI").isNull());

            // Another session reads its own row only, and cannot log this one out.
            const TSorgu plasiyer = giris(m_vt->db(), "plasiyer1", "1234", 1, true);
            const int plsId = plasiyer.alan("BAGLANTIID").toInt();
            TSorgu plsKayit(m_vt->db(), "EXEC ap_BaglantiBilgi :ID");
            plsKayit.param("ID", plsId).ac();
            QCOMPARE(plsKayit.alan("KULLANICI_KODU").toString(), QStringLiteral("plasiyer1"));
            QCOMPARE(plsKayit.alan("ISPLASIYER").toBool(), true);
            TSorgu baskasininKaydi(m_vt->db(), "EXEC ap_BaglantiBilgi :ID");
            baskasininKaydi.param("ID", id).ac();
            QVERIFY(baskasininKaydi.bos());
            // Logging out someone else's id changes nothing: CIKIS_ZAMANI stays null.
            TSorgu(m_vt->db(), "exec ap_Logout :ID").param("ID", id).calistir();
            QVERIFY(cikis(id).isNull());

            // Only the owning connection closes the record. Afterwards the plasiyer's record is
            // still open and istemci has no session, so ap_Marka is refused.
            TSorgu(istemci, "exec ap_Logout :ID").param("ID", id).calistir();
            QVERIFY(!cikis(id).isNull());
            QVERIFY(cikis(plsId).isNull());
            QVERIFY(hataMetni(istemci, "EXEC ap_Marka").contains(OturumYok));
        } catch (const EHata& e) {
            QFAIL(qPrintable(e.metin()));
        }
        istemci.close();
    }
    QSqlDatabase::removeDatabase(baglantiAdi);
}

// Takes the row count before and after. One refusal for each non-Kabul code, then a check-only
// acceptance, must all leave tb_baglanti exactly as large as before.
void TstGirisSunucu::basarisizGirisBaglantiKaydiAcmaz() {
    const QString say = QStringLiteral("SELECT count(*) FROM tb_baglanti");
    const int once = sayi(m_vt->db(), say);
    QVERIFY(once >= 0);
    QCOMPARE(girisKodu(giris(m_vt->db(), "120.01.001", "x", 1, false)), GirisSonucu::SifreYanlis);
    QCOMPARE(girisKodu(giris(m_vt->db(), "120.01.001", "1234", 13, false)),
             GirisSonucu::TerminalYok);
    QCOMPARE(girisKodu(giris(m_vt->db(), "120.01.099", "1234", 1, false)), GirisSonucu::GirisYasak);
    QCOMPARE(girisKodu(giris(m_vt->db(), "120.01.098", "1234", 1, false)),
             GirisSonucu::TanimHatasi);
    // A check-only call accepts without opening a connection.
    const TSorgu kontrol = giris(m_vt->db(), "120.01.001", "1234", 1, false, true);
    QCOMPARE(girisKodu(kontrol), GirisSonucu::Kabul);
    QVERIFY(kontrol.alan("BAGLANTIID").isNull());
    QCOMPARE(sayi(m_vt->db(), say), once);
}

// Changes one password of a dealer and one of a staff account, then looks for digests both in the
// login answer and in every text column of the dbo schema.
void TstGirisSunucu::hicbirKolondaOzetYok() {
    // Its own copy: the password changes below must not reach the other tests.
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    {
        // The logged-in connections live only inside this block. The new passwords are then
        // checked through fresh logins on vt's own connection.
        const TOturumluBaglanti bayi(vt, "120.01.001", 2);
        const TOturumluBaglanti plasiyer(vt, "plasiyer1", 1, true);
        QVERIFY2(bayi.acik() && plasiyer.acik(), qPrintable(bayi.hata() + plasiyer.hata()));
        // The dealer is logged in on terminal 2, so this changes SIFRE2.
        QCOMPARE(sifreDegistir(bayi.db(), "120.01.001", "120.01.001", 2, 0, "1234", "şifre2"), 0);
        QCOMPARE(sifreDegistir(plasiyer.db(), "plasiyer1", "", 1, 1, "1234", "yeni1"), 0);
    }
    const TSorgu cari = giris(vt.db(), "120.01.001", "şifre2", 2, false);
    QCOMPARE(girisKodu(cari), GirisSonucu::Kabul);
    const TSorgu plasiyer = giris(vt.db(), "plasiyer1", "yeni1", 1, true);
    QCOMPARE(girisKodu(plasiyer), GirisSonucu::Kabul);

    // Nothing the login hands out looks like a digest or a hash.
    static const QRegularExpression ozet(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    for (const TSorgu* q : {&cari, &plasiyer}) {
        for (const QString& kolon : GirisKolonlari) {
            const QString deger = q->alan(kolon).toString();
            QVERIFY2(!ozet.match(deger).hasMatch() && !deger.startsWith(QLatin1String("$2")),
                     qPrintable(kolon + QLatin1String(": ") + deger));
        }
    }

    // No text column of any table holds a bare digest.
    QSqlQuery kolonlar(vt.db());
    // Lists the text-like columns of dbo base tables, with schema, table and column names quoted
    // by format('%I'), so any name yields a valid query for sayi.
    QVERIFY(kolonlar.exec("SELECT format('%I.%I', c.table_schema, c.table_name), "
                          "format('%I', c.column_name) "
                          "FROM information_schema.columns c "
                          "JOIN information_schema.tables t USING (table_schema, table_name) "
                          "WHERE c.table_schema = 'dbo' AND t.table_type = 'BASE TABLE' "
                          "AND c.data_type IN ('text', 'character varying', 'character')"));
    int taranan = 0;
    while (kolonlar.next()) {
        const QString tablo = kolonlar.value(0).toString();
        const QString kolon = kolonlar.value(1).toString();
        const int adet = sayi(vt.db(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2 ~ "
                                                      "'^[0-9A-Fa-f]{32}$'")
                                           .arg(tablo, kolon));
        // sayi's -1 on a failing query also fails this check, since only 0 passes.
        QVERIFY2(adet == 0, qPrintable(QStringLiteral("%1.%2: %3").arg(tablo, kolon).arg(adet)));
        ++taranan;
    }
    // Guards against the scan matching no columns and passing with nothing checked.
    QVERIFY(taranan > 20);

    // Salted: the same password gives different hashes.
    const QStringList sifreler = cariSifreleri(vt.db(), "120.01.001");
    // SIFRE1 was not touched by the change above, so this checks the hash already stored in the
    // copy.
    QVERIFY(sifreler.at(0).startsWith(QLatin1String("$2a$")));
    QCOMPARE(sayi(vt.db(), "SELECT count(*) FROM tb_carisabit WHERE SIFRE1 = SIFRE12"), 0);
}

// Covers every stored password of both tables plus one hash freshly made by fn_SifreOzeti. The
// fresh hash is included so that the function's own cost is checked too.
void TstGirisSunucu::ozetlerEnAz10Maliyetli() {
    // Every stored password of the demo, and a fresh hash.
    QSqlQuery q(m_vt->db());
    // unnest turns the twelve columns of each dealer into rows, and the NULL test drops the slots
    // of terminals with no password.
    QVERIFY(q.exec("SELECT s FROM tb_carisabit, unnest(ARRAY[SIFRE1, SIFRE2, SIFRE3, SIFRE4, "
                   "SIFRE5, SIFRE6, SIFRE7, SIFRE8, SIFRE9, SIFRE10, SIFRE11, SIFRE12]) s "
                   "WHERE s IS NOT NULL "
                   "UNION ALL SELECT SIFRE FROM tb_plasiyer WHERE SIFRE IS NOT NULL "
                   "UNION ALL SELECT fn_SifreOzeti(upper(md5('x')))"));
    int adet = 0;
    while (q.next()) {
        const QString ozet = q.value(0).toString();
        // Only the first seven characters go into the failure message. That is the "$2a$10$"
        // prefix, enough to show the cost without printing the hash.
        QVERIFY2(bcryptMaliyeti(ozet) >= 10, qPrintable(ozet.left(7)));
        ++adet;
    }
    // Ensures rows were actually read, so an empty result cannot pass.
    QVERIFY(adet > 10);
}

// One dealer terminal and one staff account, since the two kinds keep their hashes in different
// tables.
void TstGirisSunucu::eskiMaliyetliOzetGiristeYenilenir_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<bool>("plasiyer");
    QTest::newRow("bayi, terminal 2") << "120.01.001" << 2 << false;
    QTest::newRow("plasiyer") << "plasiyer2" << 1 << true;
}

// A hash of the old cost still logs in, and the first accepted login stores it again at the
// new cost; a wrong password leaves it alone.
void TstGirisSunucu::eskiMaliyetliOzetGiristeYenilenir() {
    QFETCH(QString, kod);
    QFETCH(int, terminal);
    QFETCH(bool, plasiyer);
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    // For the dealer the column is chosen by terminal number: terminal 2 rewrites SIFRE2. The
    // cost-8 hash is made from the same digest form as the stored ones, so "1234" still logs in.
    const QString eskiOzet = plasiyer
                                 ? QStringLiteral("UPDATE tb_plasiyer SET SIFRE = crypt(upper(md5("
                                                  "'1234')), gen_salt('bf', 8)) "
                                                  "WHERE PLASIYER_GIRIS_KODU = :KOD")
                                 : QStringLiteral("UPDATE tb_carisabit SET SIFRE%1 = crypt(upper("
                                                  "md5('1234')), gen_salt('bf', 8)) "
                                                  "WHERE CARI_KOD = :KOD")
                                       .arg(terminal);
    TSorgu(vt.db(), eskiOzet).param("KOD", kod).calistir();
    // The snapshot is taken after the rewrite, so its slot for this terminal already holds the
    // cost-8 hash. It is only used in the dealer branch at the end.
    const QStringList digerleri = cariSifreleri(vt.db(), "120.01.001");
    // Reads the hash the login uses, from tb_plasiyer or from the dealer's slot terminal - 1.
    auto kayitli = [&] {
        return plasiyer ? plasiyerSifresi(vt.db(), kod)
                        : cariSifreleri(vt.db(), kod).at(terminal - 1);
    };
    const QString eski = kayitli();
    QCOMPARE(bcryptMaliyeti(eski), 8);

    QCOMPARE(girisKodu(giris(vt.db(), kod, "yanlis", terminal, plasiyer)),
             GirisSonucu::SifreYanlis);
    QCOMPARE(kayitli(), eski);

    QCOMPARE(girisKodu(giris(vt.db(), kod, "1234", terminal, plasiyer)), GirisSonucu::Kabul);
    const QString yeni = kayitli();
    QVERIFY(yeni != eski);
    QVERIFY2(bcryptMaliyeti(yeni) >= 10, qPrintable(yeni.left(7)));
    // A second accepted login must leave the rehashed value alone, which the next check proves.
    QCOMPARE(girisKodu(giris(vt.db(), kod, "1234", terminal, plasiyer)), GirisSonucu::Kabul);
    // Already at the new cost: not hashed again.
    QCOMPARE(kayitli(), yeni);
    QCOMPARE(girisKodu(giris(vt.db(), kod, "yanlis", terminal, plasiyer)),
             GirisSonucu::SifreYanlis);
    if (!plasiyer) {
        // The dealer's other terminals keep their own hashes.
        QStringList sonra = cariSifreleri(vt.db(), "120.01.001");
        // Puts the old value back into the changed slot, so the comparison covers the other eleven
        // slots only.
        sonra[terminal - 1] = digerleri.at(terminal - 1);
        QCOMPARE(sonra, digerleri);
    }
}

// Each row logs in one user, asks for one dealer and terminal, and gives the expected row count
// and four rights flags.
void TstGirisSunucu::cariYetkileri_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<int>("cariTerminali");
    QTest::addColumn<bool>("satirVar");
    QTest::addColumn<bool>("siparis");
    QTest::addColumn<bool>("pos");
    QTest::addColumn<bool>("resim");
    QTest::addColumn<bool>("miktarGizle");

    // The parameters are the client's wording only: the session's dealer and terminal decide.
    QTest::newRow("terminal satırı")
        << "120.02.001" << 1 << false << "120.02.001" << 1 << true << true << true << false << true;
    QTest::newRow("terminal 12 satırı") << "120.01.001" << 12 << false << "120.01.001" << 12 << true
                                        << false << false << true << false;
    QTest::newRow("varsayılan satır")
        << "120.01.001" << 1 << false << "120.01.001" << 1 << true << true << true << true << false;
    // These two rows name another dealer or another terminal, yet expect the same values as the
    // 120.01.001 terminal 1 row above, because the session decides which rights row is read.
    QTest::newRow("başka bayinin satırı istenir")
        << "120.01.001" << 1 << false << "120.02.001" << 1 << true << true << true << true << false;
    QTest::newRow("başka terminalin satırı istenir") << "120.01.001" << 1 << false << "120.01.001"
                                                     << 12 << true << true << true << true << false;
    QTest::newRow("satırı yok") << "TST.YETKISIZ" << 1 << false << "TST.YETKISIZ" << 1 << false
                                << true << true << true << false;
    // A staff session gets no row, even when it names a dealer that has one.
    QTest::newRow("personel") << "plasiyer1" << 1 << true << "120.02.001" << 1 << false << true
                              << true << true << false;
}

void TstGirisSunucu::cariYetkileri() {
    QFETCH(QString, kullanici);
    QFETCH(int, terminal);
    QFETCH(bool, plasiyer);
    QFETCH(QString, cari);
    QFETCH(int, cariTerminali);
    QFETCH(bool, satirVar);
    QFETCH(bool, siparis);
    QFETCH(bool, pos);
    QFETCH(bool, resim);
    QFETCH(bool, miktarGizle);

    // Opens a connection already logged in as the given user, terminal and kind. acik and hata
    // report whether that worked, and db gives the connection the session is bound to.
    const TOturumluBaglanti oturum(*m_vt, kullanici, terminal, plasiyer);
    QVERIFY2(oturum.acik(), qPrintable(oturum.hata()));
    TSorgu q(oturum.db(), "EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO");
    q.param("CARIKOD", cari).param("TERMINALNO", cariTerminali).ac();
    // The column list is checked even for an empty answer, so the client can read the shape of the
    // result before it has any rows.
    QCOMPARE(q.kayitSayisi(), satirVar ? 1 : 0);
    for (const QString& kolon : YetkiKolonlari)
        QVERIFY2(q.kolonlar().indexOf(kolon) >= 0, qPrintable(kolon));
    if (!satirVar)
        return;
    QCOMPARE(q.alan("SIPARIS_GECME").toBool(), siparis);
    QCOMPARE(q.alan("POS_KULLANIM").toBool(), pos);
    QCOMPARE(q.alan("RESIM_GOSTER").toBool(), resim);
    QCOMPARE(q.alan("MIKTAR_GOSTERME").toBool(), miktarGizle);
    QVERIFY(q.alan("ARAMA_YAPSIN").toBool());
}

// Every change here must answer 1. The hashes read before and after through vt's connection, and
// the logins with the old passwords, then show that nothing moved.
void TstGirisSunucu::yanlisEskiSifreHicbirSeyDegistirmez() {
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const QStringList cariOnce = cariSifreleri(vt.db(), "120.01.001");
    const QStringList grupOnce = cariSifreleri(vt.db(), "120.01.002");
    const QString plsOnce = plasiyerSifresi(vt.db(), "plasiyer1");
    {
        const TOturumluBaglanti bayi(vt, "120.01.001", 1);
        const TOturumluBaglanti plasiyer(vt, "plasiyer1", 1, true);
        QVERIFY2(bayi.acik() && plasiyer.acik(), qPrintable(bayi.hata() + plasiyer.hata()));
        QCOMPARE(sifreDegistir(bayi.db(), "120.01.001", "120.01.001", 1, 0, "4321", "yeni"), 1);
        // Naming the group account and its own password is no key to it: the dealer's own
        // terminal password is what is checked.
        QCOMPARE(sifreDegistir(bayi.db(), "120.01.002", "120.01.002", 1, 0, "vlm", "yeni"), 1);
        QCOMPARE(sifreDegistir(plasiyer.db(), "plasiyer1", "", 1, 1, "4321", "yeni"), 1);
    }
    QCOMPARE(cariSifreleri(vt.db(), "120.01.001"), cariOnce);
    QCOMPARE(cariSifreleri(vt.db(), "120.01.002"), grupOnce);
    QCOMPARE(plasiyerSifresi(vt.db(), "plasiyer1"), plsOnce);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "1234", 1, false)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.002", "vlm", 1, false)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "plasiyer1", "1234", 1, true)), GirisSonucu::Kabul);
}

// Logged in on terminal 12, the change reaches only SIFRE12, with a non-ASCII new password sent
// through MD5Hex.
void TstGirisSunucu::terminal12SadeceKendiSifresini() {
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const QStringList once = cariSifreleri(vt.db(), "120.01.001");
    {
        const TOturumluBaglanti bayi(vt, "120.01.001", 12);
        QVERIFY2(bayi.acik(), qPrintable(bayi.hata()));
        QCOMPARE(sifreDegistir(bayi.db(), "120.01.001", "120.01.001", 12, 0, "1234", "Şifre12ğ"),
                 0);
        // The same old password a second time no longer matches.
        QCOMPARE(sifreDegistir(bayi.db(), "120.01.001", "120.01.001", 12, 0, "1234", "baska"), 1);
    }
    // The first eleven slots, terminals 1 to 11, must equal the snapshot and slot 11 must differ.
    // Terminals 1 and 2 then still log in with "1234", while terminal 12 no longer does.
    const QStringList sonra = cariSifreleri(vt.db(), "120.01.001");
    QCOMPARE(sonra.mid(0, 11), once.mid(0, 11));
    QVERIFY(sonra.at(11) != once.at(11));
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "Şifre12ğ", 12, false)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "1234", 12, false)), GirisSonucu::SifreYanlis);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "1234", 1, false)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "1234", 2, false)), GirisSonucu::Kabul);
}

// Two staff kinds change their own passwords in tb_plasiyer. Kind 1 does so with a customer
// chosen, and kind 2 with an empty cari.
void TstGirisSunucu::plasiyerKendiSifresiniDegistirir() {
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    // The customer in context goes along; the representative's change must not touch it.
    const QStringList cariOnce = cariSifreleri(vt.db(), "120.01.002");
    {
        const TOturumluBaglanti plasiyer(vt, "plasiyer2", 1, true);
        const TOturumluBaglanti destek(vt, "destek", 1, true);
        QVERIFY2(plasiyer.acik() && destek.acik(), qPrintable(plasiyer.hata() + destek.hata()));
        // Chooses 120.01.002 as the customer in context for this session. The snapshot above shows
        // its hashes stay the same.
        TSorgu(plasiyer.db(), "EXEC ap_MusteriSec :CARIKOD").param("CARIKOD", "120.01.002").ac();
        QCOMPARE(sifreDegistir(plasiyer.db(), "plasiyer2", "120.01.002", 1, 1, "1234", "yeni2"), 0);
        QCOMPARE(sifreDegistir(destek.db(), "destek", "", 1, 2, "1234", "yeni3"), 0);
    }
    QCOMPARE(cariSifreleri(vt.db(), "120.01.002"), cariOnce);
    QCOMPARE(girisKodu(giris(vt.db(), "plasiyer2", "yeni2", 1, true)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "plasiyer2", "1234", 1, true)), GirisSonucu::SifreYanlis);
    QCOMPARE(girisKodu(giris(vt.db(), "destek", "yeni3", 1, true)), GirisSonucu::Kabul);
    // plasiyer1 was not part of the change and still logs in with the old password.
    QCOMPARE(girisKodu(giris(vt.db(), "plasiyer1", "1234", 1, true)), GirisSonucu::Kabul);
}

// Kind 3 changes terminal 1 of the customer it works for, one of its own customers only.
void TstGirisSunucu::tip3CariTablosundaDegistirir() {
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const QString plsOnce = plasiyerSifresi(vt.db(), "bolge");
    const QStringList digerOnce = cariSifreleri(vt.db(), "120.01.002");
    {
        const TOturumluBaglanti bolge(vt, "bolge", 1, true);
        QVERIFY2(bolge.acik(), qPrintable(bolge.hata()));
        // Without a chosen customer, a kind 3 change is refused before any digest is compared.
        QVERIFY(hataMetni(bolge.db(), "EXEC ap_SifreDegistir '', '', 1, 3, '"
                                      "81DC9BDB52D04DC20036DBD8313ED055', 'ABC'")
                    .contains(QStringLiteral("Önce bir cari seçmelisiniz.")));
        // 120.01.002 is not among bolge's customers (P03): it cannot be chosen.
        QVERIFY(hataMetni(bolge.db(), "SELECT * FROM dbo.ap_MusteriSec('120.01.002')")
                    .contains(QStringLiteral("Bu cari için yetkiniz yok: 120.01.002")));
        // After this choice, the change below names 120.01.002 and terminal 2, but it lands on
        // terminal 1 of 120.05.001. The logins and snapshots after the block show that.
        TSorgu(bolge.db(), "EXEC ap_MusteriSec :CARIKOD").param("CARIKOD", "120.05.001").ac();
        QCOMPARE(sifreDegistir(bolge.db(), "bolge", "120.01.002", 2, 3, "1234", "abc"), 0);
    }
    QCOMPARE(plasiyerSifresi(vt.db(), "bolge"), plsOnce);
    QCOMPARE(cariSifreleri(vt.db(), "120.01.002"), digerOnce);
    QCOMPARE(girisKodu(giris(vt.db(), "120.05.001", "abc", 1, false)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "bolge", "1234", 1, true)), GirisSonucu::Kabul);
}

// Each row names a user, dealer, terminal or kind other than the session's 120.01.001 on terminal
// 1. "tip yok" is a QVariant typed int with no value, which sifreDegistir sends through paramNull.
void TstGirisSunucu::sifreDegistirmeParametreleriYonlendirmez_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QVariant>("tip");

    QTest::newRow("terminal 13") << "120.01.001"
                                 << "120.01.001" << 13 << QVariant(0);
    QTest::newRow("terminal 0") << "120.01.001"
                                << "120.01.001" << 0 << QVariant(0);
    QTest::newRow("başka terminal") << "120.01.001"
                                    << "120.01.001" << 2 << QVariant(0);
    QTest::newRow("başka bayi") << "120.02.001"
                                << "120.02.001" << 1 << QVariant(0);
    QTest::newRow("plasiyer kimliği") << "plasiyer1"
                                      << "" << 1 << QVariant(1);
    QTest::newRow("tip 3 kimliği") << "bolge"
                                   << "120.02.001" << 1 << QVariant(3);
    QTest::newRow("tip yok") << "120.01.001"
                             << "120.01.001" << 1 << QVariant(QMetaType::fromType<int>());
}

// Whatever user, customer, terminal and kind the call names, the session's own password is the
// one checked and changed: the dealer 120.01.001 on terminal 1 here.
void TstGirisSunucu::sifreDegistirmeParametreleriYonlendirmez() {
    QFETCH(QString, kullanici);
    QFETCH(QString, cari);
    QFETCH(int, terminal);
    QFETCH(QVariant, tip);
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const QStringList once = cariSifreleri(vt.db(), "120.01.001");
    const QStringList digerOnce = cariSifreleri(vt.db(), "120.02.001");
    const QString plsOnce = plasiyerSifresi(vt.db(), "plasiyer1");
    const QString bolgeOnce = plasiyerSifresi(vt.db(), "bolge");
    {
        const TOturumluBaglanti bayi(vt, "120.01.001", 1);
        QVERIFY2(bayi.acik(), qPrintable(bayi.hata()));
        // Every row expects 0, because the old password "1234" is the session's own terminal 1
        // password.
        QCOMPARE(sifreDegistir(bayi.db(), kullanici, cari, terminal, tip, "1234", "yeni"), 0);
    }
    const QStringList sonra = cariSifreleri(vt.db(), "120.01.001");
    // Only slot 0, SIFRE1, may change. The rest of this dealer, the other dealer and both staff
    // hashes must be as before.
    QVERIFY(sonra.at(0) != once.at(0));
    QCOMPARE(sonra.mid(1), once.mid(1));
    QCOMPARE(cariSifreleri(vt.db(), "120.02.001"), digerOnce);
    QCOMPARE(plasiyerSifresi(vt.db(), "plasiyer1"), plsOnce);
    QCOMPARE(plasiyerSifresi(vt.db(), "bolge"), bolgeOnce);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "yeni", 1, false)), GirisSonucu::Kabul);
}

// Runs on the shared copy, since the change is expected to do nothing. The new password is a null
// QString, and the answer must be 1 with every slot as before.
void TstGirisSunucu::bosYeniSifreHicbirSeyDegistirmez() {
    const TOturumluBaglanti bayi(*m_vt, "120.01.001", 2);
    QVERIFY2(bayi.acik(), qPrintable(bayi.hata()));
    const QStringList once = cariSifreleri(m_vt->db(), "120.01.001");
    QCOMPARE(sifreDegistir(bayi.db(), "120.01.001", "120.01.001", 2, 0, "1234", QString()), 1);
    QCOMPARE(cariSifreleri(m_vt->db(), "120.01.001"), once);
}

// Raw statements with literal arguments, so no helper adds a session. Each must be refused on a
// connection that never logged in.
void TstGirisSunucu::oturumsuzHicbirSeyCalismaz_data() {
    QTest::addColumn<QString>("metin");
    QTest::newRow("şifre değiştirme")
        << "EXEC ap_SifreDegistir '120.01.001', '120.01.001', 1, 0, "
           "'81DC9BDB52D04DC20036DBD8313ED055', '81DC9BDB52D04DC20036DBD8313ED055'";
    QTest::newRow("bayi yetkileri") << "EXEC ap_CariYetkiGetir '120.01.001', 1";
    QTest::newRow("bağlantı kaydı") << "EXEC ap_BaglantiBilgi 1";
    QTest::newRow("müşteri seçimi") << "SELECT * FROM dbo.ap_MusteriSec('120.01.001')";
}

// A connection that never logged in is refused with the message that sends the user back to
// the login; the logout alone is harmless without a session (tst_kit).
void TstGirisSunucu::oturumsuzHicbirSeyCalismaz() {
    QFETCH(QString, metin);
    // Built without a login, so the connection has no session.
    const TOturumluBaglanti oturumsuz(*m_vt);
    QVERIFY2(oturumsuz.acik(), qPrintable(oturumsuz.hata()));
    // Read through the shared copy's own connection, so the comparison shows the change statement
    // did not run on the sessionless one.
    const QStringList once = cariSifreleri(m_vt->db(), "120.01.001");
    // hataMetni runs a second time only to print the server's text when the check fails.
    QVERIFY2(hataMetni(oturumsuz.db(), metin).contains(OturumYok),
             qPrintable(hataMetni(oturumsuz.db(), metin)));
    QCOMPARE(cariSifreleri(m_vt->db(), "120.01.001"), once);
}

// A login with the initial password opens a session that may only change the password: every
// other procedure is refused and the views stay empty until the change succeeds.
void TstGirisSunucu::ilkSifreOturumuYalnizSifreDegistirir() {
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    // The fifth argument gives the plain password "vlm" for the login, which is the first password
    // of 120.01.002 as cariGirisKodlari_data shows.
    const TOturumluBaglanti ilk(vt, "120.01.002", 1, false, "vlm");
    QVERIFY2(ilk.acik(), qPrintable(ilk.hata()));
    const QStringList islemler{
        "EXEC ap_Marka",
        "EXEC ap_AnaKategori",
        "EXEC ap_AramaSatirSiniri",
        "SELECT * FROM dbo.ap_MusteriSec('120.01.002')",
        "SELECT * FROM dbo.ap_Liste('fren', '', '', '', '', '', '', '', '', '', '', false, "
        "false, false)",
        "SELECT * FROM dbo.ap_StokBilgiGetir('VLM-NVF-10001', '120.01.002')"};
    // Counts the VW_CARI rows this session can see. Before the change the view returns nothing
    // rather than refusing.
    const auto goruneneCari = [&] {
        TSorgu q(ilk.db(), "SELECT count(*) AS ADET FROM VW_CARI");
        q.ac();
        return q.alan("ADET").toInt();
    };
    for (const QString& metin : islemler)
        QVERIFY2(hataMetni(ilk.db(), metin).contains(SifreDegismeli), qPrintable(metin));
    QCOMPARE(goruneneCari(), 0);

    // A wrong old password frees nothing.
    QCOMPARE(sifreDegistir(ilk.db(), "120.01.002", "120.01.002", 1, 0, "1234", "yeni1"), 1);
    QVERIFY(hataMetni(ilk.db(), islemler.first()).contains(SifreDegismeli));

    // After the right old password, the same session runs every statement of the list without
    // reconnecting.
    QCOMPARE(sifreDegistir(ilk.db(), "120.01.002", "120.01.002", 1, 0, "vlm", "yeni1"), 0);
    for (const QString& metin : islemler)
        QVERIFY2(hataMetni(ilk.db(), metin).isEmpty(),
                 qPrintable(metin + QLatin1String(": ") + hataMetni(ilk.db(), metin)));
    // The same-customer group GRP01.
    QCOMPARE(goruneneCari(), 2);
}

// Chooses whether the failures are counted per account or per address.
void TstGirisSunucu::girisBeklemesi_data() {
    QTest::addColumn<bool>("adresle");
    QTest::newRow("hesap başına") << false;
    QTest::newRow("adres başına") << true;
}

// Past the free failures every answer is 7 until the wait ends, the right password too; the
// wait is moved by hand so the test never races the clock.
void TstGirisSunucu::girisBeklemesi() {
    QFETCH(bool, adresle);
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    // Gives the counted key two free failures and the other key a hundred, so only one key can
    // reach its limit in this test. For example, with adresle false, HESAP_SERBEST is 2 and
    // ADRES_SERBEST 100.
    TSorgu(vt.db(), "UPDATE tb_giris_ayar SET HESAP_SERBEST = :H, ADRES_SERBEST = :A")
        .param("H", adresle ? 100 : 2)
        .param("A", adresle ? 2 : 100)
        .calistir();
    // fn_GirisAdresi gives the address key this connection is counted under. The account key is
    // used exactly as written.
    TSorgu adres(vt.db(), "SELECT dbo.fn_GirisAdresi() AS ANAHTAR");
    adres.ac();
    const QString anahtar =
        adresle ? adres.alan("ANAHTAR").toString() : QStringLiteral("k:c:120.01.001");
    // Failures of one account, or of three accounts from the same address.
    const QStringList hesaplar = adresle ? QStringList{"120.02.001", "120.04.001", "120.05.001"}
                                         : QStringList{"120.01.001", "120.01.001", "120.01.001"};
    // A null result means no row for the key. Otherwise BEKLIYOR tells whether the wait still
    // runs.
    const auto bekleme = [&] {
        TSorgu q(vt.db(), "SELECT BEKLE_BITIS > now() AS BEKLIYOR FROM tb_giris_deneme "
                          "WHERE ANAHTAR = :K");
        q.param("K", anahtar).ac();
        return q.bos() ? QVariant() : q.alan("BEKLIYOR");
    };
    // Moves the end of the wait relative to the server's now(). "1 hour" puts it ahead and "-1
    // second" just behind, so no test waits for real time to pass.
    const auto tasi = [&](const QString& ne) {
        TSorgu(vt.db(), "UPDATE tb_giris_deneme SET BEKLE_BITIS = now() + CAST(:N AS interval) "
                        "WHERE ANAHTAR = :K")
            .param("N", ne)
            .param("K", anahtar)
            .calistir();
    };

    for (int i = 0; i < 2; ++i)
        QCOMPARE(girisKodu(giris(vt.db(), hesaplar.at(i), "yanlis", 1, false)),
                 GirisSonucu::SifreYanlis);
    // Two failures are within the free allowance, so no wait has started yet. The third one starts
    // it.
    QVERIFY(bekleme().isNull());
    QCOMPARE(girisKodu(giris(vt.db(), hesaplar.at(2), "yanlis", 1, false)),
             GirisSonucu::SifreYanlis);
    QCOMPARE(bekleme(), QVariant(true));

    tasi(QStringLiteral("1 hour"));
    // 120.01.001 logs in with its right password and still gets SifreYanlis, with no token and no
    // connection record. In address mode this holds even though 120.01.001 was not among the
    // failing accounts.
    const TSorgu beklerken = giris(vt.db(), "120.01.001", "1234", 1, false);
    QCOMPARE(girisKodu(beklerken), GirisSonucu::SifreYanlis);
    QVERIFY(beklerken.alan("OTURUM").isNull());
    QVERIFY(beklerken.alan("BAGLANTIID").isNull());
    QVERIFY(hataMetni(vt.db(), "EXEC ap_Marka").contains(OturumYok));

    tasi(QStringLiteral("-1 second"));
    // With the end moved past now(), the same login is accepted and a 64-character token is
    // issued.
    const TSorgu sonra = giris(vt.db(), "120.01.001", "1234", 1, false);
    QCOMPARE(girisKodu(sonra), GirisSonucu::Kabul);
    QCOMPARE(sonra.alan("OTURUM").toString().size(), 64);
    // A success forgives the account's failures, never the address's.
    QCOMPARE(bekleme().isNull(), !adresle);
}

// After a reconnect the token binds the new connection; the old one has no session any more.
void TstGirisSunucu::oturumYeniBaglantiyaTasinir() {
    // eski logs in as 120.02.001, while yeni is opened without a login. The token read from eski
    // is then bound to yeni.
    const TOturumluBaglanti eski(*m_vt, "120.02.001", 1);
    const TOturumluBaglanti yeni(*m_vt);
    QVERIFY2(eski.acik() && yeni.acik(), qPrintable(eski.hata() + yeni.hata()));
    const QString jeton = eski.giris().oturum;
    // Returns an empty string when ap_BaglantiBilgi gives no row for the id on the given
    // connection.
    const auto kimlik = [](const QSqlDatabase& db, int id) {
        TSorgu q(db, "EXEC ap_BaglantiBilgi :ID");
        q.param("ID", id).ac();
        return q.bos() ? QString() : q.alan("KULLANICI_KODU").toString();
    };
    QVERIFY(hataMetni(yeni.db(), "EXEC ap_Marka").contains(OturumYok));

    QCOMPARE(bagla(yeni.db(), jeton), 0);
    // Once bound, yeni reads eski's connection record, because the record belongs to the session
    // and not to the connection that opened it.
    QCOMPARE(kimlik(yeni.db(), eski.giris().baglantiId), QStringLiteral("120.02.001"));
    QCOMPARE(hataMetni(yeni.db(), "EXEC ap_Marka"), QString());
    QVERIFY(hataMetni(eski.db(), "EXEC ap_Marka").contains(OturumYok));

    // The token keeps working for whichever connection binds it last, until the logout.
    QCOMPARE(bagla(eski.db(), jeton), 0);
    QCOMPARE(hataMetni(eski.db(), "EXEC ap_Marka"), QString());
    QVERIFY(hataMetni(yeni.db(), "EXEC ap_Marka").contains(OturumYok));
    // After the logout the token binds nothing, and yeni is back to no session.
    TSorgu(eski.db(), "exec ap_Logout :ID").param("ID", eski.giris().baglantiId).calistir();
    QCOMPARE(bagla(yeni.db(), jeton), 1);
    QVERIFY(hataMetni(yeni.db(), "EXEC ap_Marka").contains(OturumYok));
}

// oturumlu chooses whether the connection has a session of its own before the bad token is tried.
// The 64-character rows match the token form checked in cariSatiriKolonlari, so only the server's
// lookup can refuse them.
void TstGirisSunucu::yanlisOturumReddedilir_data() {
    QTest::addColumn<QString>("jeton");
    QTest::addColumn<bool>("oturumlu");
    QTest::newRow("boş") << "" << true;
    QTest::newRow("onaltılık değil") << "xyz" << true;
    QTest::newRow("bilinmeyen") << QString(64, QLatin1Char('0')) << true;
    QTest::newRow("bilinmeyen, oturumsuz bağlantı") << QString(64, QLatin1Char('a')) << false;
    QTest::newRow("SQL metni") << "' OR 1=1 --" << false;
    QTest::newRow("uzun") << QString(65, QLatin1Char('1')) << true;
}

// A token that opens nothing answers 1 and leaves the connection as it was.
void TstGirisSunucu::yanlisOturumReddedilir() {
    QFETCH(QString, jeton);
    QFETCH(bool, oturumlu);
    // A null code opens the connection without a login. 120.04.001 gives it a session to keep.
    const TOturumluBaglanti baglanti(*m_vt, oturumlu ? QStringLiteral("120.04.001") : QString());
    QVERIFY2(baglanti.acik(), qPrintable(baglanti.hata()));
    QCOMPARE(bagla(baglanti.db(), jeton), 1);
    // A refused token neither drops an existing session nor creates one.
    if (oturumlu)
        QCOMPARE(hataMetni(baglanti.db(), "EXEC ap_Marka"), QString());
    else
        QVERIFY(hataMetni(baglanti.db(), "EXEC ap_Marka").contains(OturumYok));

    // Nor does a closed session's token open anything.
    const TOturumluBaglanti kapanan(*m_vt, "120.05.001");
    QVERIFY2(kapanan.acik(), qPrintable(kapanan.hata()));
    // The logout closes this session's record, and its token is then refused like an unknown one.
    TSorgu(kapanan.db(), "exec ap_Logout :ID").param("ID", kapanan.giris().baglantiId).calistir();
    QCOMPARE(bagla(baglanti.db(), kapanan.giris().oturum), 1);
}

// Lengths from none to three characters, then longer text, Latin-1 letters, Turkish letters and
// characters outside a single code page.
void TstGirisSunucu::kodlaIstemciyleAyni_data() {
    QTest::addColumn<QString>("metin");
    QTest::newRow("boş") << "";
    QTest::newRow("bir harf") << "a";
    QTest::newRow("iki harf") << "ab";
    QTest::newRow("üç harf") << "abc";
    QTest::newRow("parola") << "Mrt.2024";
    QTest::newRow("Latin-1") << "é\u00FF\u00DD";
    QTest::newRow("Türkçe") << "şŞğĞıİ";
    QTest::newRow("kod sayfası dışı") << "€漢";
}

void TstGirisSunucu::kodlaIstemciyleAyni() {
    QFETCH(QString, metin);
    // The server function must give the same text as the client's Kodla for every row.
    // initTestCase stores the staff's NETSISFIFRE values with it.
    TSorgu q(m_vt->db(), "select dbo.af_Kodla(:METIN) as kod");
    q.param("METIN", metin).ac();
    QCOMPARE(q.alan("KOD").toString(), Kodla(metin));
}

// Provides main without creating a GUI application. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TstGirisSunucu)
#include "tst_giris_sunucu.moc"
