// The basket's server procedures, called the way the client calls them ("EXEC ..." through
// TSorgu) on a workstation's logged-in connection: what they write and answer, what they
// refuse, and what two users writing at once leave behind.
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/EszamanliBaglantilar.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TTestVeritabani.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace {

// The first dealer: every write in these cases is made for this customer, and its rows are deleted
// before each case.
const QString Bayi = QStringLiteral("120.01.001");
// A second dealer whose basket the first dealer may not touch; its rows are seeded straight into
// the table and are deleted before each case like the first dealer's.
const QString DigerBayi = QStringLiteral("120.02.001");
// The representative's login code; initTestCase gives it a demo password with the representative
// flag set, and aktar sends it as PLASIYERKODU whoever is logged in.
const QString Plasiyer = QStringLiteral("plasiyer1");
// Gets a pocket discount limit of 5 in initTestCase, so representative discounts up to 5 pass on
// it.
const QString Urun = QStringLiteral("VLM-NVF-10001");
// Gets a pocket discount limit of 0 in initTestCase, so any pocket discount on it is refused.
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
const QString Urun3 = QStringLiteral("VLM-KRŞ-40001");
// Exact server texts: CagriReddi's answer is compared to them character for character, so a
// changed message on the server fails these cases.
const QString Oturumsuz = QStringLiteral("Oturum bulunamadı: lütfen yeniden giriş yapın.");
const QString SatirYok =
    QStringLiteral("Sepet satırı bulunamadı: başka bir kullanıcı silmiş ya da aktarmış olabilir.");

// Goes two levels above the fixture folder named by B2B_TEST_FIXTURES; canonicalPath gives an
// empty string when that folder does not exist, and the SQL file then fails to open.
QString kaynakKlasoru() {
    return QDir(qEnvironmentVariable("B2B_TEST_FIXTURES") + QStringLiteral("/../.."))
        .canonicalPath();
}

// The value list follows the placeholders, not the argument order: note and pocket discount are
// swapped. An empty customer code is expected to mean the session's own customer.
TCagri ekle(const QString& cari, const QString& urun, double miktar,
            const QString& satirNotu = QString(), double cepIsk = 0, double ozelFiyat = 0) {
    return {"EXEC ap_SepetEkle :CARI_KODU,:STOK_KODU,:MIKTAR,:CEP_ISK,:SP_NOT,:OZELFIYAT",
            {cari, urun, miktar, cepIsk, satirNotu, ozelFiyat}};
}

// OZELFIYAT is always sent as 0, so indirimYetkisi builds its own call when it needs a special
// price on an update.
TCagri guncelle(int anahtar, double miktar, const QString& satirNotu = QString(),
                double cepIsk = 0) {
    return {"EXEC ap_SepetGuncelle :INCKEYNO,:MIKTAR,:CEP_ISK,:SP_NOT,:OZELFIYAT",
            {anahtar, miktar, cepIsk, satirNotu, 0.0}};
}

// onay 1 ticks the row for sending and 0 unticks it; the answer carries the row's new sp_onay.
TCagri sec(int anahtar, int onay) {
    return {"EXEC ap_SepetSec :INCKEYNO,:SP_ONAY", {anahtar, onay}};
}

TCagri notYaz(int anahtar, const QString& metin) {
    return {"EXEC ap_SepetNot :INCKEYNO,:SP_NOT", {anahtar, metin}};
}

// PLASIYERMI, PLASIYERKODU and TERMINALNO are fixed as 'H', empty and 1 even on the
// representative's connection; the scope cases still expect "own rows" to mean the logged-in
// user's, so they rely on the session. tumu true is the customer's whole basket, false only the
// user's own rows.
TCagri sepet(const QString& cari, bool tumu) {
    return {"EXEC ap_Sepet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
            {cari, QStringLiteral("H"), QString(), 1, tumu}};
}

TCagri tumunuSec(const QString& cari, bool tumu, int onay) {
    return {"EXEC ap_SepetTumunuSec :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:ONAY",
            {cari, QStringLiteral("H"), QString(), 1, tumu, onay}};
}

TCagri karsilanabilir(const QString& cari, bool tumu) {
    return {"EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
            {cari, QStringLiteral("H"), QString(), 1, tumu}};
}

// The answer's "silinen" column is the number of rows removed; kapsamlaSilme checks it per scope.
TCagri sepetSil(const QString& cari, bool tumu) {
    return {"EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
            {cari, QStringLiteral("H"), QString(), 1, tumu}};
}

// Deletes by key alone; a key that is gone or belongs to another dealer gets SatirYok.
TCagri satirSil(int anahtar) {
    return {"EXEC ap_SepetDeleteID :KEY", {anahtar}};
}

// TumSepet picks the scope as in sepet; only ticked rows move, and the answer's "aktarilan" column
// counts them.
TCagri aktar(const QString& eski, const QString& yeni, bool tumu) {
    return {"EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet",
            {eski, yeni, Plasiyer, tumu}};
}

TCagri stokSepetleri(const QString& urun) {
    return {"EXEC ap_StokSepetListesi :STOKKODU", {urun}};
}

// The rows of a call's answer by product code.
QMap<QString, QSqlRecord> urunlere(const TSorgu& q) {
    // QMap::insert replaces, so if two rows carried the same product code only the later one would
    // remain.
    QMap<QString, QSqlRecord> sonuc;
    for (const QSqlRecord& r : q.satirlar())
        sonuc.insert(r.value(QStringLiteral("stok_kodu")).toString(), r);
    return sonuc;
}

// Half a cent either way: 10.004 and 10.0 are close, 10.006 and 10.0 are not.
bool yakin(double a, double b) {
    return std::abs(a - b) < 0.005;
}

} // namespace

// Lets TCagri be a QTest data column, as oturumsuzReddedilir_data needs.
Q_DECLARE_METATYPE(TCagri)

class TstSepet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void ciftSatirlarBirlesir();
    void eklemeSatiriDevralir();
    void guncellemeSatiriDevralir();
    void secimVeNot();
    void yazmalarReddedilir_data();
    void yazmalarReddedilir();
    void indirimYetkisi_data();
    void indirimYetkisi();
    void ayniUrunEszamanli();
    void sepetAramaFiyatlariyla();
    void toplamlarSeciliSatirlardan();
    void kapsamlaSilme();
    void tumunuSecmeKapsamla();
    void satirSilme();
    void secilileriAktarma();
    void aktarmaReddedilir_data();
    void aktarmaReddedilir();
    void aktarmaKesilirse();
    void urununSepetleri();
    void oturumsuzReddedilir_data();
    void oturumsuzReddedilir();

private:
    std::unique_ptr<TOturumluBaglanti> giris(const QString& kod, bool plasiyer = false,
                                             int terminal = 1) const;
    QSqlRecord satir(const QString& cari, const QString& urun) const;
    int sayi(const QString& sql, const QVariantList& degerler = {}) const;
    void calistir(const QString& sql, const QVariantList& degerler = {}) const;

    // Null when initTestCase skipped for lack of a database; init checks it before deleting rows.
    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstSepet::initTestCase() {
    // QSKIP here skips every case of the class.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false, 2), QString());
    // Pocket discounts up to 5 % on the first product, none on the second.
    calistir(QStringLiteral("update tblstsabit set iskonto_kisit = case stok_kodu when :A then 5 "
                            "else 0 end where stok_kodu in (:A2, :B)"),
             {Urun, Urun, Urun2});
}

void TstSepet::cleanupTestCase() {
    // Closes the shared database before QTest tears the application down.
    m_vt.reset();
}

void TstSepet::init() {
    // Runs before each case so each one starts with both dealers' baskets empty; rows of other
    // customers are not touched here.
    if (m_vt)
        calistir(QStringLiteral("delete from tb_sepet where cari_kodu in (:A, :B)"),
                 {Bayi, DigerBayi});
}

// Hands back the connection even when login failed, only logging why; callers must QVERIFY acik()
// themselves.
std::unique_ptr<TOturumluBaglanti> TstSepet::giris(const QString& kod, bool plasiyer,
                                                   int terminal) const {
    auto b = std::make_unique<TOturumluBaglanti>(*m_vt, kod, terminal, plasiyer);
    if (!b->acik())
        qWarning("login of %s: %s", qPrintable(kod), qPrintable(b->hata()));
    return b;
}

// The customer's row of the product straight from the table (empty when there is none); fails
// the test when there are two.
QSqlRecord TstSepet::satir(const QString& cari, const QString& urun) const {
    // Reads the table on m_vt's own connection, which never logs in, so what it sees does not
    // depend on any session's rights.
    TSorgu q(m_vt->db(), QStringLiteral("select * from tb_sepet where cari_kodu = :C and "
                                        "stok_kodu = :S"));
    q.param("C", cari).param("S", urun).ac();
    if (q.kayitSayisi() > 1)
        qWarning("%d rows of %s in the basket of %s", q.kayitSayisi(), qPrintable(urun),
                 qPrintable(cari));
    // Two rows also give an empty record, so a duplicate shows up as "no row" in the comparisons
    // as well as in the warning.
    return q.bos() || q.kayitSayisi() > 1 ? QSqlRecord() : q.satirlar().first();
}

// Answers the first column of the first row as an int; with no rows QList::value and
// QSqlRecord::value give defaults, so the answer is 0.
int TstSepet::sayi(const QString& sql, const QVariantList& degerler) const {
    TSorgu q(m_vt->db(), sql);
    // The i-th value goes to the i-th parameter name, so values must be listed in the order the
    // names appear in the SQL.
    for (int i = 0; i < degerler.size(); ++i)
        q.param(q.parametreAdlari().at(i), degerler.at(i));
    q.ac();
    return q.satirlar().value(0).value(0).toInt();
}

// Binds like sayi but only executes, reading no rows.
void TstSepet::calistir(const QString& sql, const QVariantList& degerler) const {
    TSorgu q(m_vt->db(), sql);
    for (int i = 0; i < degerler.size(); ++i)
        q.param(q.parametreAdlari().at(i), degerler.at(i));
    q.calistir();
}

// Rows that an older kit let in twice become one when the key is made: the quantities add
// up, the newest row keeps its values, the product summary counts one basket; a second load
// changes nothing.
void TstSepet::ciftSatirlarBirlesir() {
    VERITABANI_GEREKLI();
    // The basket's server kit, loaded here as a whole script so its merge of duplicate rows runs.
    QFile dosya(kaynakKlasoru() + QStringLiteral("/server/sql/100_sepet.sql"));
    QVERIFY2(dosya.open(QIODevice::ReadOnly), qPrintable(dosya.fileName()));
    const QString kit = QString::fromUtf8(dosya.readAll());
    // A copy of its own: loading the file again takes the client's rights on its procedures.
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const auto say = [&vt](const QString& sql) {
        TSorgu q(vt.db(), sql);
        q.ac();
        return q.satirlar().value(0).value(0).toInt();
    };
    // The product summary's basket count for Urun, read before and after to see how many baskets
    // it counts.
    const QString adet = QStringLiteral("select sepet_adet from tb_urunozet where stok_kodu = '") +
                         Urun + QLatin1Char('\'');
    // The unique key on customer and product must go first, or the duplicate rows below could not
    // be written.
    SqlCalistir(vt.db(), QStringLiteral("drop index dbo.ux_tb_sepet_cari_stok"));
    const int once = say(adet);
    // Three rows of Urun for one customer, written 3, 1 and 2 hours ago with quantities 1, 4 and
    // 2, and one row of Urun2; the merge should give 1 + 2 + 4 = 7 with the note of the newest
    // row, 'yeni'.
    SqlCalistir(vt.db(), QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, "
                                        "sp_not, kayit_zamani) values "
                                        "('T.BIRLES', '%1', 1, 'eski', now() - interval '3 h'), "
                                        "('T.BIRLES', '%1', 2, 'yeni', now() - interval '1 h'), "
                                        "('T.BIRLES', '%1', 4, 'orta', now() - interval '2 h'), "
                                        "('T.BIRLES', '%2', 5, 'tek', now())")
                             .arg(Urun, Urun2));
    // The summary counts each of the three raw rows, so it rises by 3 before the merge.
    QCOMPARE(say(adet), once + 3);
    // The kit runs twice: the second run must find nothing to merge and leave the same rows and
    // count.
    for (int yukleme = 0; yukleme < 2; ++yukleme) {
        try {
            SqlCalistir(vt.db(), kit);
        } catch (const EDatabaseError& e) {
            QFAIL(qPrintable(e.metin()));
        }
        TSorgu q(vt.db(), QStringLiteral("select stok_kodu, miktar, sp_not from tb_sepet where "
                                         "cari_kodu = 'T.BIRLES' order by stok_kodu"));
        q.ac();
        // Ordered by product code, so row 0 is Urun2's untouched row and row 1 is the merged Urun
        // row.
        QCOMPARE(q.kayitSayisi(), 2);
        QCOMPARE(q.alan(0, "stok_kodu").toString(), Urun2);
        QCOMPARE(q.alan(0, "miktar").toDouble(), 5.0);
        QCOMPARE(q.alan(1, "miktar").toDouble(), 7.0);
        QCOMPARE(q.alan(1, "sp_not").toString(), QStringLiteral("yeni"));
        // After the merge the summary counts one basket for the customer again.
        QCOMPARE(say(adet), once + 1);
    }
    // Loading the kit rebuilt the unique key, so a second row of the same customer and product is
    // now refused.
    QVERIFY_THROWS_EXCEPTION(
        EDatabaseError,
        SqlCalistir(vt.db(), QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, "
                                            "miktar) values ('T.BIRLES', '%1', 1)")
                                 .arg(Urun)));
}

// Adding a product that is in the basket writes the quantity into its row, which passes to the
// user who added last; the writer comes from the session, not from the call.
void TstSepet::eklemeSatiriDevralir() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    QVERIFY(bayi->acik());
    QVERIFY(plasiyer->acik());

    // CagriYap runs the call on the dealer's logged-in connection and hands back the procedure's
    // answer rows.
    const TSorgu ilk = CagriYap(bayi->db(), ekle(Bayi, Urun, 3, QStringLiteral("ilk")));
    QCOMPARE(ilk.kayitSayisi(), 1);
    QCOMPARE(ilk.alan(0, "miktar").toDouble(), 3.0);
    QSqlRecord r = satir(Bayi, Urun);
    QCOMPARE(r.value("plasiyermi").toString(), QStringLiteral("H"));
    QCOMPARE(r.value("plasiyer_kodu").toString(), QString());
    // kayit_id records who wrote the row: here the dealer's own code.
    QCOMPARE(r.value("kayit_id").toString(), Bayi);
    // Terminal 1 is giris's default, taken from the session rather than from the call.
    QCOMPARE(r.value("terminal_no").toInt(), 1);
    QCOMPARE(r.value("sp_not").toString(), QStringLiteral("ilk"));
    // A new row comes ticked for sending.
    QCOMPARE(r.value("sp_onay").toInt(), 1);
    // The answer carries the key of the row it wrote, the same one the table holds.
    QCOMPARE(ilk.alan(0, "inckeyno").toInt(), r.value("inckeyno").toInt());

    // '' is the session's customer.
    const TSorgu ikinci = CagriYap(bayi->db(), ekle(QString(), Urun, 2));
    // Same key: adding a product already in the basket reuses its row instead of making a second
    // one.
    QCOMPARE(ikinci.alan(0, "inckeyno").toInt(), ilk.alan(0, "inckeyno").toInt());
    // The quantity is replaced, not added: 2, not 3 + 2 = 5.
    QCOMPARE(ikinci.alan(0, "miktar").toDouble(), 2.0);

    // The representative adds the same product for the dealer and takes the row over; the key
    // stays the same.
    const TSorgu ucuncu = CagriYap(plasiyer->db(), ekle(Bayi, Urun, 4, QStringLiteral("plasiyer")));
    QCOMPARE(ucuncu.alan(0, "miktar").toDouble(), 4.0);
    r = satir(Bayi, Urun);
    QCOMPARE(r.value("inckeyno").toInt(), ilk.alan(0, "inckeyno").toInt());
    QCOMPARE(r.value("plasiyermi").toString(), QStringLiteral("E"));
    QCOMPARE(r.value("plasiyer_kodu").toString(), Plasiyer);
    QCOMPARE(r.value("kayit_id").toString(), Plasiyer);
    QCOMPARE(r.value("sp_not").toString(), QStringLiteral("plasiyer"));
}

// An update by key sets the values and hands the row to the user who wrote it.
void TstSepet::guncellemeSatiriDevralir() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    // The representative may give 2.5 on Urun, whose limit is 5.
    const int anahtar =
        CagriYap(plasiyer->db(), ekle(Bayi, Urun, 3, QString(), 2.5)).alan(0, "inckeyno").toInt();
    // The dealer sends the representative's pocket discount back unchanged.
    const TSorgu q = CagriYap(bayi->db(), guncelle(anahtar, 12, QStringLiteral("acele"), 2.5));
    QCOMPARE(q.alan(0, "miktar").toDouble(), 12.0);
    const QSqlRecord r = satir(Bayi, Urun);
    QCOMPARE(r.value("miktar").toDouble(), 12.0);
    QCOMPARE(r.value("cep_isk").toDouble(), 2.5);
    QCOMPARE(r.value("sp_not").toString(), QStringLiteral("acele"));
    QCOMPARE(r.value("plasiyermi").toString(), QStringLiteral("H"));
    QCOMPARE(r.value("kayit_id").toString(), Bayi);
}

// Ticking and the note change only their own column.
void TstSepet::secimVeNot() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const int anahtar = CagriYap(bayi->db(), ekle(Bayi, Urun, 3)).alan(0, "inckeyno").toInt();
    // New rows come ticked, so everything is unticked first to see sec change it.
    calistir(QStringLiteral("update tb_sepet set sp_onay = 0"));
    QCOMPARE(satir(Bayi, Urun).value("sp_onay").toInt(), 0);
    QCOMPARE(CagriYap(bayi->db(), sec(anahtar, 1)).alan(0, "sp_onay").toInt(), 1);
    QCOMPARE(satir(Bayi, Urun).value("sp_onay").toInt(), 1);
    CagriYap(bayi->db(), sec(anahtar, 0));
    QCOMPARE(satir(Bayi, Urun).value("sp_onay").toInt(), 0);
    // 35 characters is the note limit and must pass; yazmalarReddedilir checks that 36 are
    // refused.
    const QString tam(35, QLatin1Char('x'));
    CagriYap(bayi->db(), notYaz(anahtar, tam));
    QCOMPARE(satir(Bayi, Urun).value("sp_not").toString(), tam);
    // Writing the note left the quantity as it was.
    QCOMPARE(satir(Bayi, Urun).value("miktar").toDouble(), 3.0);
}

void TstSepet::yazmalarReddedilir_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("hedef");
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QString>("mesaj");
    const QString yetkiYok = QStringLiteral("Bu cari için yetkiniz yok: ") + DigerBayi;
    const QString uzunNot = QStringLiteral("Satır notu en fazla 35 karakter olabilir.");
    // hedef: whose row the call names; "silindi" the dealer's row, deleted before the call.
    QTest::newRow("başka bayiye ekleme") << Bayi << DigerBayi << "ekle" << yetkiYok;
    // Another dealer's key and a deleted key answer alike with SatirYok.
    QTest::newRow("başka bayinin satırı, güncelleme")
        << Bayi << DigerBayi << "guncelle" << SatirYok;
    QTest::newRow("başka bayinin satırı, seçim") << Bayi << DigerBayi << "sec" << SatirYok;
    QTest::newRow("başka bayinin satırı, not") << Bayi << DigerBayi << "not" << SatirYok;
    QTest::newRow("silinen satır, güncelleme") << Bayi << "silindi"
                                               << "guncelle" << SatirYok;
    QTest::newRow("silinen satır, seçim") << Bayi << "silindi"
                                          << "sec" << SatirYok;
    QTest::newRow("silinen satır, not") << Bayi << "silindi"
                                        << "not" << SatirYok;
    QTest::newRow("uzun not, ekleme") << Bayi << Bayi << "ekle-uzun" << uzunNot;
    QTest::newRow("uzun not, güncelleme") << Bayi << Bayi << "guncelle-uzun" << uzunNot;
    QTest::newRow("uzun not") << Bayi << Bayi << "not-uzun" << uzunNot;
    QTest::newRow("sıfır miktar") << Bayi << Bayi << "ekle-sifir"
                                  << QStringLiteral(
                                         "Miktar 0'dan büyük ve en fazla 1.000.000 olmalıdır.");
    QTest::newRow("bilinmeyen ürün")
        << Bayi << Bayi << "ekle-yok" << QStringLiteral("Stok bulunamadı: T-YOK-999");
    // An empty user code: the connection is expected to open with no session, so every write is
    // refused as sessionless.
    QTest::newRow("oturumsuz ekleme") << QString() << Bayi << "ekle" << Oturumsuz;
    QTest::newRow("oturumsuz güncelleme") << QString() << Bayi << "guncelle" << Oturumsuz;
    QTest::newRow("oturumsuz seçim") << QString() << Bayi << "sec" << Oturumsuz;
    QTest::newRow("oturumsuz not") << QString() << Bayi << "not" << Oturumsuz;
}

// What a write may not do is refused with the server's clear text, and nothing is written.
void TstSepet::yazmalarReddedilir() {
    VERITABANI_GEREKLI();
    QFETCH(QString, kullanici);
    QFETCH(QString, hedef);
    QFETCH(QString, islem);
    QFETCH(QString, mesaj);
    // One row of Urun for each dealer, written directly; :U and :U2 both carry Urun because values
    // bind by position.
    calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_not) values "
                            "(:A, :U, 3, 'ilk'), (:B, :U2, 3, 'ilk')"),
             {Bayi, Urun, DigerBayi, Urun});
    const QString sahip = hedef == QLatin1String("silindi") ? Bayi : hedef;
    // The key of the row the case aims at; it must exist before any deleting.
    const int anahtar = satir(sahip, Urun).value("inckeyno").toInt();
    QVERIFY(anahtar > 0);
    if (hedef == QLatin1String("silindi"))
        calistir(QStringLiteral("delete from tb_sepet where inckeyno = :K"), {anahtar});
    // One string of every row of both dealers in key order, taken before and after the call to
    // prove nothing changed.
    const QString durum = QStringLiteral(
        "select string_agg(format('%s %s %s %s %s', cari_kodu, stok_kodu, miktar, sp_not, "
        "sp_onay), ';' order by inckeyno) from tb_sepet where cari_kodu in (:A, :B)");
    const auto oku = [&] {
        TSorgu q(m_vt->db(), durum);
        q.param("A", Bayi).param("B", DigerBayi).ac();
        return q.satirlar().value(0).value(0).toString();
    };
    const QString once = oku();

    const auto b = giris(kullanici);
    QVERIFY(b->acik());
    // One character over the note limit.
    const QString uzun(36, QLatin1Char('x'));
    TCagri c;
    // islem picks the call; for every add case hedef is the customer named, and the last branch is
    // "not-uzun".
    if (islem == QLatin1String("ekle"))
        c = ekle(hedef, Urun2, 1);
    else if (islem == QLatin1String("ekle-uzun"))
        c = ekle(hedef, Urun, 1, uzun);
    else if (islem == QLatin1String("ekle-sifir"))
        c = ekle(hedef, Urun, 0);
    else if (islem == QLatin1String("ekle-yok"))
        c = ekle(hedef, QStringLiteral("T-YOK-999"), 1);
    else if (islem == QLatin1String("guncelle"))
        c = guncelle(anahtar, 8);
    else if (islem == QLatin1String("guncelle-uzun"))
        c = guncelle(anahtar, 8, uzun);
    else if (islem == QLatin1String("sec"))
        c = sec(anahtar, 1);
    else if (islem == QLatin1String("not"))
        c = notYaz(anahtar, QStringLiteral("değişti"));
    else
        c = notYaz(anahtar, uzun);
    // CagriReddi yields the server's refusal text for the call, compared with the expected
    // message.
    QCOMPARE(CagriReddi(b->db(), c), mesaj);
    QCOMPARE(oku(), once);
}

void TstSepet::indirimYetkisi_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<double>("cepIsk");
    QTest::addColumn<double>("ozelFiyat");
    QTest::addColumn<QString>("mesaj");
    const QString cepYok = QStringLiteral("Bu ürüne cep iskontosu yapma yetkiniz yok.");
    const QString ozelYok = QStringLiteral("Özel fiyat girme yetkiniz yok.");
    // The demo representative may give pocket discounts up to the product's limit and no
    // special price.
    QTest::newRow("bayi cep iskontosu") << Bayi << Urun << 1.0 << 0.0 << cepYok;
    QTest::newRow("sınırsız üründe cep iskontosu") << Plasiyer << Urun2 << 1.0 << 0.0 << cepYok;
    QTest::newRow("sınırın üstünde") << Plasiyer << Urun << 5.5 << 0.0
                                     << QStringLiteral("En Fazla Yapabileceğiniz iskonto 5 dır.");
    // An empty message means the call must pass: 5.0 equals Urun's limit of 5 set in initTestCase.
    QTest::newRow("sınırda") << Plasiyer << Urun << 5.0 << 0.0 << QString();
    QTest::newRow("bayi özel fiyat") << Bayi << Urun << 0.0 << 10.0 << ozelYok;
    QTest::newRow("yetkisiz plasiyer özel fiyat") << Plasiyer << Urun << 0.0 << 10.0 << ozelYok;
}

// A pocket discount or special price the user may not give is refused on the server too, on
// adding and on updating; nothing is written.
void TstSepet::indirimYetkisi() {
    VERITABANI_GEREKLI();
    QFETCH(QString, kullanici);
    QFETCH(QString, urun);
    QFETCH(double, cepIsk);
    QFETCH(double, ozelFiyat);
    QFETCH(QString, mesaj);
    // Only the representative code logs in with the representative flag.
    const auto b = giris(kullanici, kullanici == Plasiyer);
    QVERIFY(b->acik());
    QCOMPARE(CagriReddi(b->db(), ekle(Bayi, urun, 1, QString(), cepIsk, ozelFiyat)), mesaj);
    // A row exists afterwards only when the add was accepted.
    QCOMPARE(satir(Bayi, urun).isEmpty(), !mesaj.isEmpty());
    if (!mesaj.isEmpty()) {
        // The update path is tried too, on a plain row written directly with quantity 1.
        calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) values "
                                "(:C, :U, 1)"),
                 {Bayi, urun});
        const int anahtar = satir(Bayi, urun).value("inckeyno").toInt();
        // Built by hand because guncelle always sends a special price of 0.
        const TCagri c = {"EXEC ap_SepetGuncelle :INCKEYNO,:MIKTAR,:CEP_ISK,:SP_NOT,:OZELFIYAT",
                          {anahtar, 2.0, cepIsk, QString(), ozelFiyat}};
        QCOMPARE(CagriReddi(b->db(), c), mesaj);
        // The refused update leaves quantity 1 instead of the 2 it asked for.
        QCOMPARE(satir(Bayi, urun).value("miktar").toDouble(), 1.0);
    }
}

// Two users adding the same products at the same moment end with one row per product, wholly
// the later writer's: its quantity goes with its terminal.
void TstSepet::ayniUrunEszamanli() {
    VERITABANI_GEREKLI();
    // Forty products give the two writers many chances to collide on the same row.
    TSorgu urunler(m_vt->db(), QStringLiteral("select stok_kodu from tblstsabit where stok_kodu "
                                              "like 'VLM-%' order by stok_kodu limit 40"));
    urunler.ac();
    QStringList kodlar;
    for (const QSqlRecord& r : urunler.satirlar())
        kodlar << r.value(0).toString();
    QCOMPARE(kodlar.size(), 40);

    const TEszamanliSonuc sonuc =
        EszamanliCalistir(m_vt->baglantiBilgisi(QStringLiteral("tst_sepet")), 2,
                          [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
                              // The dealer on two terminals: each login keeps the other's session.
                              const TDemoGirisi g = DemoGirisi(db, Bayi, sira + 1);
                              if (!g.kabul()) {
                                  hatalar
                                      << QStringLiteral("login: %1 %2").arg(g.sonuc).arg(g.hata);
                                  return;
                              }
                              for (const QString& kod : kodlar) {
                                  try {
                                      // Both writers add the same products in the same order, so
                                      // they race on every row.
                                      CagriYap(db, ekle(Bayi, kod, sira + 1));
                                  } catch (const EDatabaseError& e) {
                                      hatalar << e.metin();
                                  }
                              }
                          });
    // Only the first five errors go into the failure text.
    QVERIFY2(sonuc.hatalar.isEmpty(), qPrintable(sonuc.hatalar.mid(0, 5).join('\n')));
    // One row per product: no duplicates came from the race.
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = :C"), {Bayi}),
             int(kodlar.size()));
    // Quantity and terminal on a row must come from the same writer, 1 with 1 or 2 with 2; any mix
    // would count here.
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = :C and "
                                 "miktar <> terminal_no"),
                  {Bayi}),
             0);
}

// The basket's prices are the search's for the same customer.
void TstSepet::sepetAramaFiyatlariyla() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    CagriYap(bayi->db(), ekle(Bayi, Urun, 3));
    // The product search as the client runs it, for the same customer, to compare prices with the
    // basket.
    TSorgu arama(bayi->db(),
                 QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,"
                                ":ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,"
                                ":ISPLASIYER"));
    // The product code as the search text, the dealer as customer and every filter empty or false.
    const QVariantList degerler = {Urun,      QString(), Bayi,      QString(), QString(),
                                   QString(), QString(), QString(), QString(), QString(),
                                   QString(), false,     false,     false};
    for (int i = 0; i < degerler.size(); ++i)
        arama.param(arama.parametreAdlari().at(i), degerler.at(i));
    arama.ac();
    const QSqlRecord aranan = urunlere(arama).value(Urun);
    QVERIFY(!aranan.isEmpty());
    const QSqlRecord r = urunlere(CagriYap(bayi->db(), sepet(Bayi, true))).value(Urun);
    QVERIFY(!r.isEmpty());
    // A positive net cost keeps the comparisons below from passing on columns that are all zero.
    QVERIFY(aranan.value("netmaliyet").toDouble() > 0);
    // QVariant equality, so the search and the basket must agree exactly, not only within yakin's
    // tolerance.
    for (const char* kolon : {"liste_fiat", "netmaliyet", "kdvnetmaliyet", "oran1", "oran7",
                              "stok_durum", "stok_adi", "muadil_kod"})
        QVERIFY2(r.value(kolon) == aranan.value(kolon), kolon);
    QCOMPARE(r.value("miktar").toDouble(), 3.0);
    // The line total is quantity times net cost: 3 × netmaliyet.
    QVERIFY(yakin(r.value("nettoplam").toDouble(), 3 * aranan.value("netmaliyet").toDouble()));
    QCOMPARE(r.value("sepet_kayit").toString(), Bayi);
}

// The totals count the ticked rows of the scope; a pocket discount counts in the total
// discount, not in the line discounts; an unticked basket totals zero, an empty one has no rows.
void TstSepet::toplamlarSeciliSatirlardan() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    // Urun and Urun2 written by the dealer, Urun3 by the representative; the keys of the first and
    // third are kept for ticking.
    const int a = CagriYap(bayi->db(), ekle(Bayi, Urun, 3)).alan(0, "inckeyno").toInt();
    CagriYap(bayi->db(), ekle(Bayi, Urun2, 2));
    const int c = CagriYap(plasiyer->db(), ekle(Bayi, Urun3, 4)).alan(0, "inckeyno").toInt();
    // Untick everything so the totals start from no ticked rows.
    calistir(QStringLiteral("update tb_sepet set sp_onay = 0"));
    // Nothing ticked: rows, zero totals.
    TSorgu q = CagriYap(bayi->db(), sepet(Bayi, true));
    QCOMPARE(q.kayitSayisi(), 3);
    // The totals ride on the answer rows and are read from the first one.
    for (const char* kolon : {"bruttutar", "satirisk", "toplamisk", "kdv"})
        QCOMPARE(q.alan(0, kolon).toDouble(), 0.0);

    CagriYap(bayi->db(), sec(a, 1));
    CagriYap(bayi->db(), sec(c, 1));
    // A 2.5 % pocket discount from the representative; the dealer takes the row back.
    CagriYap(plasiyer->db(), guncelle(a, 3, QString(), 2.5));
    // Re-sending the unchanged 2.5 gives the row back to the dealer, so it counts in the dealer's
    // own scope below.
    CagriYap(bayi->db(), guncelle(a, 3, QString(), 2.5));
    q = CagriYap(bayi->db(), sepet(Bayi, true));
    const auto satirlar = urunlere(q);
    const QSqlRecord ra = satirlar.value(Urun);
    const QSqlRecord rc = satirlar.value(Urun3);
    double brut = 0, net = 0, kdvli = 0;
    // Expected totals from the two ticked rows: gross is list price times quantity, total discount
    // is gross less net, VAT is the VAT-inclusive net less net.
    for (const QSqlRecord& r : {ra, rc}) {
        brut += r.value("liste_fiat").toDouble() * r.value("miktar").toDouble();
        net += r.value("nettoplam").toDouble();
        kdvli += r.value("kdvlinettoplam").toDouble();
    }
    QVERIFY(yakin(q.alan(0, "bruttutar").toDouble(), brut));
    QVERIFY(yakin(q.alan(0, "toplamisk").toDouble(), brut - net));
    QVERIFY(yakin(q.alan(0, "kdv").toDouble(), kdvli - net));
    // The pocket discount counts only in the total discount, so the line discounts are strictly
    // smaller.
    QVERIFY(q.alan(0, "satirisk").toDouble() < q.alan(0, "toplamisk").toDouble());
    QVERIFY(q.alan(0, "kdv").toDouble() > 0);

    // The dealer's own rows: the representative's ticked row no longer counts.
    q = CagriYap(bayi->db(), sepet(Bayi, false));
    // Urun and Urun2 are the dealer's rows; Urun2 is unticked, so the totals come from Urun alone.
    QCOMPARE(q.kayitSayisi(), 2);
    QVERIFY(!urunlere(q).contains(Urun3));
    QVERIFY(yakin(q.alan(0, "bruttutar").toDouble(),
                  ra.value("liste_fiat").toDouble() * ra.value("miktar").toDouble()));
    QVERIFY(yakin(q.alan(0, "toplamisk").toDouble(),
                  q.alan(0, "bruttutar").toDouble() - ra.value("nettoplam").toDouble()));

    // What the first warehouse can supply: one piece of the ticked three.
    calistir(QStringLiteral("update tb_urunozet set b1 = case stok_kodu when :A then 1 else 0 "
                            "end where stok_kodu in (:A2, :B, :C)"),
             {Urun, Urun, Urun2, Urun3});
    const TSorgu k = CagriYap(bayi->db(), karsilanabilir(Bayi, true));
    // Of three ticked pieces of Urun one can be supplied, so the amount is one piece's net cost
    // and its VAT.
    QCOMPARE(k.kayitSayisi(), 1);
    QVERIFY(yakin(k.alan(0, "toplamtutar").toDouble(), ra.value("netmaliyet").toDouble()));
    QVERIFY(yakin(k.alan(0, "kdvtutar").toDouble(),
                  ra.value("kdvnetmaliyet").toDouble() - ra.value("netmaliyet").toDouble()));

    calistir(QStringLiteral("delete from tb_sepet where cari_kodu = :C"), {Bayi});
    // An empty basket answers with no rows, while the suppliable amount still answers one row of
    // zero.
    QVERIFY(CagriYap(bayi->db(), sepet(Bayi, true)).bos());
    const TSorgu bos = CagriYap(bayi->db(), karsilanabilir(Bayi, true));
    QCOMPARE(bos.alan(0, "toplamtutar").toDouble(), 0.0);
}

// Deleting the basket takes the scope: the user's own rows, or the customer's whole basket.
void TstSepet::kapsamlaSilme() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    // Urun and Urun3 by the dealer, Urun2 by the representative, and one row of the other dealer
    // written directly.
    CagriYap(bayi->db(), ekle(Bayi, Urun, 3));
    CagriYap(plasiyer->db(), ekle(Bayi, Urun2, 2));
    CagriYap(bayi->db(), ekle(Bayi, Urun3, 1));
    calistir(
        QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) values (:C, :U, 1)"),
        {DigerBayi, Urun});
    // Own scope: the dealer's two rows, Urun and Urun3, go and the representative's Urun2 stays.
    QCOMPARE(CagriYap(bayi->db(), sepetSil(Bayi, false)).alan(0, "silinen").toInt(), 2);
    QVERIFY(satir(Bayi, Urun).isEmpty());
    QVERIFY(!satir(Bayi, Urun2).isEmpty());
    // Whole scope: only Urun2 was left, so one row goes; the other dealer's row is untouched.
    QCOMPARE(CagriYap(plasiyer->db(), sepetSil(Bayi, true)).alan(0, "silinen").toInt(), 1);
    QVERIFY(satir(Bayi, Urun2).isEmpty());
    QVERIFY(!satir(DigerBayi, Urun).isEmpty());
    QCOMPARE(CagriReddi(bayi->db(), sepetSil(DigerBayi, true)),
             QStringLiteral("Bu cari için yetkiniz yok: ") + DigerBayi);
    QVERIFY(!satir(DigerBayi, Urun).isEmpty());
}

// Ticking all touches the user's own rows in "Kullanıcı Sepeti" and every row of the customer
// in "Tüm Sepet", never another customer's.
void TstSepet::tumunuSecmeKapsamla() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    CagriYap(bayi->db(), ekle(Bayi, Urun, 3));
    CagriYap(plasiyer->db(), ekle(Bayi, Urun2, 2));
    calistir(
        QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) values (:C, :U, 1)"),
        {DigerBayi, Urun});
    // Every row unticked so each call's effect can be seen.
    calistir(QStringLiteral("update tb_sepet set sp_onay = 0"));
    // Own scope ticks only the dealer's Urun row.
    QCOMPARE(CagriYap(bayi->db(), tumunuSec(Bayi, false, 1)).alan(0, "secilen").toInt(), 1);
    QCOMPARE(satir(Bayi, Urun).value("sp_onay").toInt(), 1);
    QCOMPARE(satir(Bayi, Urun2).value("sp_onay").toInt(), 0);
    // Whole scope counts both rows, including the one already ticked.
    QCOMPARE(CagriYap(bayi->db(), tumunuSec(Bayi, true, 1)).alan(0, "secilen").toInt(), 2);
    QCOMPARE(satir(Bayi, Urun2).value("sp_onay").toInt(), 1);
    QCOMPARE(satir(DigerBayi, Urun).value("sp_onay").toInt(), 0);
    // The representative unticks its own rows only: Urun2 goes back to 0 and the dealer's Urun
    // stays ticked.
    QCOMPARE(CagriYap(plasiyer->db(), tumunuSec(Bayi, false, 0)).alan(0, "secilen").toInt(), 1);
    QCOMPARE(satir(Bayi, Urun).value("sp_onay").toInt(), 1);
    QCOMPARE(satir(Bayi, Urun2).value("sp_onay").toInt(), 0);
    QCOMPARE(CagriReddi(bayi->db(), tumunuSec(DigerBayi, true, 1)),
             QStringLiteral("Bu cari için yetkiniz yok: ") + DigerBayi);
    QCOMPARE(satir(DigerBayi, Urun).value("sp_onay").toInt(), 0);
}

// One row by its key; a key already deleted, or another dealer's, is refused alike.
void TstSepet::satirSilme() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const int a = CagriYap(bayi->db(), ekle(Bayi, Urun, 3)).alan(0, "inckeyno").toInt();
    CagriYap(bayi->db(), ekle(Bayi, Urun2, 3));
    calistir(
        QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) values (:C, :U, 1)"),
        {DigerBayi, Urun});
    // The other dealer's key, used below to see that the dealer cannot delete it.
    const int diger = satir(DigerBayi, Urun).value("inckeyno").toInt();
    CagriYap(bayi->db(), satirSil(a));
    QVERIFY(satir(Bayi, Urun).isEmpty());
    QVERIFY(!satir(Bayi, Urun2).isEmpty());
    // The same text for an already deleted key and for another dealer's key.
    QCOMPARE(CagriReddi(bayi->db(), satirSil(a)), SatirYok);
    QCOMPARE(CagriReddi(bayi->db(), satirSil(diger)), SatirYok);
    QVERIFY(!satir(DigerBayi, Urun).isEmpty());
}

// The ticked rows of the scope move to the other customer; a product already in the target
// basket gets the quantity added; the unticked and the other users' rows (in the user's scope)
// stay; the product summary still counts each basket once.
void TstSepet::secilileriAktarma() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    // The representative writes Urun and Urun2; the dealer writes Urun3.
    const int a = CagriYap(plasiyer->db(), ekle(Bayi, Urun, 3)).alan(0, "inckeyno").toInt();
    CagriYap(plasiyer->db(), ekle(Bayi, Urun2, 2));
    const int c = CagriYap(bayi->db(), ekle(Bayi, Urun3, 4)).alan(0, "inckeyno").toInt();
    // Only Urun (representative's) and Urun3 (dealer's) end up ticked.
    calistir(QStringLiteral("update tb_sepet set sp_onay = 0"));
    CagriYap(bayi->db(), sec(a, 1));
    CagriYap(bayi->db(), sec(c, 1));
    // The target already holds 5 of Urun, so moving 3 more should give 8.
    calistir(
        QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) values (:C, :U, 5)"),
        {DigerBayi, Urun});
    // Counts products whose summary basket count differs from their real number of rows; it must
    // stay 0 after each move.
    const QString fark = QStringLiteral(
        "select count(*) from tb_urunozet o where o.stok_kodu in (:A, :B, :C) and o.sepet_adet <> "
        "(select count(*) from tb_sepet s where s.stok_kodu = o.stok_kodu)");

    // The representative's own rows only: the dealer's ticked row stays.
    QCOMPARE(CagriYap(plasiyer->db(), aktar(Bayi, DigerBayi, false)).alan(0, "aktarilan").toInt(),
             1);
    QVERIFY(satir(Bayi, Urun).isEmpty());
    // 3 moved onto the target's 5.
    QCOMPARE(satir(DigerBayi, Urun).value("miktar").toDouble(), 8.0);
    // Unticked, so it stays.
    QCOMPARE(satir(Bayi, Urun2).value("miktar").toDouble(), 2.0);
    QCOMPARE(satir(Bayi, Urun3).value("miktar").toDouble(), 4.0);
    QCOMPARE(sayi(fark, {Urun, Urun2, Urun3}), 0);

    // Whole scope now takes the dealer's ticked Urun3; the unticked Urun2 is still left.
    QCOMPARE(CagriYap(plasiyer->db(), aktar(Bayi, DigerBayi, true)).alan(0, "aktarilan").toInt(),
             1);
    QVERIFY(satir(Bayi, Urun3).isEmpty());
    const QSqlRecord tasinan = satir(DigerBayi, Urun3);
    QCOMPARE(tasinan.value("miktar").toDouble(), 4.0);
    // The moved row keeps its writer.
    QCOMPARE(tasinan.value("kayit_id").toString(), Bayi);
    QCOMPARE(satir(Bayi, Urun2).value("miktar").toDouble(), 2.0);
    QCOMPARE(sayi(fark, {Urun, Urun2, Urun3}), 0);
}

void TstSepet::aktarmaReddedilir_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("eski");
    QTest::addColumn<QString>("yeni");
    QTest::addColumn<QString>("mesaj");
    const QString yeniKod = QStringLiteral("Yeni cari Kod girmelisiniz.");
    // Moving to the same customer or to no customer both ask for a new customer code.
    QTest::newRow("aynı cari") << Plasiyer << Bayi << Bayi << yeniKod;
    QTest::newRow("boş cari") << Plasiyer << Bayi << QString() << yeniKod;
    QTest::newRow("bayi başkasına")
        << Bayi << Bayi << DigerBayi << QStringLiteral("Bu cari için yetkiniz yok: ") + DigerBayi;
    QTest::newRow("bayi başkasından")
        << Bayi << DigerBayi << Bayi << QStringLiteral("Bu cari için yetkiniz yok: ") + DigerBayi;
    // The target is locked only for this row's case, by aktarmaReddedilir itself.
    QTest::newRow("kilitli hedef")
        << Plasiyer << Bayi << DigerBayi << QStringLiteral("Müşteri Tüm işlemlere Kilitli");
}

// A refused move moves nothing.
void TstSepet::aktarmaReddedilir() {
    VERITABANI_GEREKLI();
    QFETCH(QString, kullanici);
    QFETCH(QString, eski);
    QFETCH(QString, yeni);
    QFETCH(QString, mesaj);
    // Both rows ticked, so an accepted move would have something to carry.
    calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_onay) values "
                            "(:A, :U, 3, 1), (:B, :U2, 2, 1)"),
             {Bayi, Urun, DigerBayi, Urun2});
    // The lock is chosen by the data tag, not by a column.
    const bool kilit =
        QString::fromUtf8(QTest::currentDataTag()) == QStringLiteral("kilitli hedef");
    // The other dealer's status is saved so it can be put back after the lock.
    TSorgu eskiDurum(m_vt->db(),
                     QStringLiteral("select cari_durumu from tb_carisabit where cari_kod = :C"));
    eskiDurum.param("C", DigerBayi).ac();
    const QString durum = eskiDurum.alan(0, "cari_durumu").toString();
    if (kilit) {
        calistir(QStringLiteral("update tb_ayarlar set TUM_KILIT = true, TUM_MESAJ = ''"));
        calistir(QStringLiteral("update tb_carisabit set cari_durumu = 'C' where cari_kod = :C"),
                 {DigerBayi});
    }
    const auto b = giris(kullanici, kullanici == Plasiyer);
    QVERIFY(b->acik());
    // The lock is lifted before any comparison: a failing QCOMPARE returns at once and would leave
    // the database locked for the next cases.
    const QString sonuc = CagriReddi(b->db(), aktar(eski, yeni, true));
    if (kilit) {
        calistir(QStringLiteral("update tb_ayarlar set TUM_KILIT = false"));
        calistir(QStringLiteral("update tb_carisabit set cari_durumu = :D where cari_kod = :C"),
                 {durum, DigerBayi});
    }
    QCOMPARE(sonuc, mesaj);
    // Each row is still in its own basket with its own quantity.
    QCOMPARE(satir(Bayi, Urun).value("miktar").toDouble(), 3.0);
    QCOMPARE(satir(DigerBayi, Urun2).value("miktar").toDouble(), 2.0);
    QVERIFY(satir(Bayi, Urun2).isEmpty());
    QVERIFY(satir(DigerBayi, Urun).isEmpty());
}

// A move whose connection dies halfway (rows of the old basket already taken out, the new one
// still being written) leaves both baskets and the product summary exactly as they were.
void TstSepet::aktarmaKesilirse() {
    VERITABANI_GEREKLI();
    // The dealer has Urun and Urun2 ticked and Urun3 unticked; the other dealer holds 5 of Urun2,
    // so the move must both add to and create rows in the target.
    calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_onay) values "
                            "(:A, :U, 3, 1), (:A2, :U2, 2, 1), (:A3, :U3, 4, 0), (:B, :U22, 5, 1)"),
             {Bayi, Urun, Bayi, Urun2, Bayi, Urun3, DigerBayi, Urun2});
    // Each row of both dealers with its product's summary count, as text, in key order, for an
    // exact before-and-after comparison.
    const auto durum = [this] {
        TSorgu q(m_vt->db(),
                 QStringLiteral("select s.inckeyno, s.cari_kodu, s.stok_kodu, s.miktar, s.sp_onay, "
                                "o.sepet_adet from tb_sepet s left join tb_urunozet o on "
                                "o.stok_kodu = s.stok_kodu where s.cari_kodu in (:A, :B) "
                                "order by s.inckeyno"));
        q.param("A", Bayi).param("B", DigerBayi).ac();
        QStringList satirlar;
        for (const QSqlRecord& r : q.satirlar()) {
            QStringList alanlar;
            for (int i = 0; i < r.count(); ++i)
                alanlar << r.value(i).toString();
            satirlar << alanlar.join(QLatin1Char('|'));
        }
        return satirlar;
    };
    const QStringList once = durum();
    QCOMPARE(once.size(), 4);

    // An uncommitted row of the moved product in the target basket: the move waits on it while
    // writing the new basket, with rows of the old one already taken out.
    QSqlDatabase engel = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    QVERIFY(engel.isOpen());
    QVERIFY(engel.transaction());
    // Left uncommitted: the move blocks when it writes Urun into the other dealer's basket,
    // already inside its own transaction.
    TSorgu(engel, QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) values "
                                 "(:B, :U, 1)"))
        .param("B", DigerBayi)
        .param("U", Urun)
        .calistir();

    // Shared between the mover thread and this one; pid stays 0 until the mover's backend is
    // known.
    std::atomic<int> pid{0};
    std::atomic<bool> bitti{false};
    QString hata;
    const TBaglantiBilgisi bilgi = m_vt->baglantiBilgisi(QStringLiteral("tst_sepet_kesinti"));
    // QSqlDatabase connections belong to the thread that made them, so the mover opens its own
    // named connection inside the thread.
    std::thread tasiyici([&] {
        const QString ad = QStringLiteral("tst_sepet_kesinti");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
            bilgi.Uygula(db);
            if (!db.open()) {
                hata = QStringLiteral("open: ") + db.lastError().text();
            } else if (const TDemoGirisi g = DemoGirisi(db, Plasiyer, 1, true); !g.kabul()) {
                hata = QStringLiteral("login: ") + g.hata;
            } else {
                TSorgu p(db, QStringLiteral("select pg_backend_pid() as pid"));
                p.ac();
                // Published before the move starts, so the watcher can find the backend waiting
                // and end it.
                pid = p.alan(0, "pid").toInt();
                try {
                    CagriYap(db, aktar(Bayi, DigerBayi, true));
                    // A move that finishes means the block never happened; this text then fails
                    // the check below.
                    hata = QStringLiteral("the move went through");
                } catch (const EDatabaseError& e) {
                    hata = e.metin();
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
        bitti = true;
    });
    // Joins the thread on every way out, including an early return from a failed QVERIFY;
    // destroying a joinable std::thread ends the program.
    struct Birlestir {
        std::thread& t;
        ~Birlestir() {
            if (t.joinable())
                t.join();
        }
    } birlestir{tasiyici};

    QSqlDatabase gozcu = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    QVERIFY(gozcu.isOpen());
    // True once the mover's backend is waiting on another transaction's lock, which here is the
    // blocker's row.
    const auto bekliyor = [&] {
        if (pid == 0)
            return false;
        TSorgu q(gozcu,
                 QStringLiteral("select count(*) from pg_stat_activity where pid = :P and "
                                "wait_event_type = 'Lock' and wait_event = 'transactionid'"));
        q.param("P", int(pid)).ac();
        return q.alan(0, "count").toInt() == 1;
    };
    // Polls for up to 30 seconds until the mover either waits or ends.
    QTRY_VERIFY_WITH_TIMEOUT(bitti || bekliyor(), 30000);
    // The mover must still be running: it ended early only if it failed or went through.
    QVERIFY2(!bitti, qPrintable(hata));
    // Kills the mover's backend while it waits, so the server must roll back its half-done move.
    TSorgu(gozcu, QStringLiteral("select pg_terminate_backend(:P)")).param("P", int(pid)).ac();
    tasiyici.join();
    // The blocker's row is thrown away too, so it cannot show up in the comparison.
    QVERIFY(engel.rollback());
    QVERIFY2(HataKontrol(hata), qPrintable(hata));
    // Both baskets and the summary counts match the snapshot taken before the move.
    QCOMPARE(durum(), once);
}

// Who has the product in the basket: only the customers the session may work for.
void TstSepet::urununSepetleri() {
    VERITABANI_GEREKLI();
    // Urun is in both dealers' baskets, written directly with given writers and notes.
    calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_not, kayit_id) "
                            "values (:A, :U, 3, 'not', :A2), (:B, :U2, 2, '', 'x')"),
             {Bayi, Urun, Bayi, DigerBayi, Urun});
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    const auto cariler = [](const TSorgu& q) {
        QStringList sonuc;
        for (const QSqlRecord& r : q.satirlar())
            sonuc << r.value("cari_kodu").toString();
        sonuc.sort();
        return sonuc;
    };
    // The dealer sees only its own basket.
    const TSorgu kendi = CagriYap(bayi->db(), stokSepetleri(Urun));
    QCOMPARE(cariler(kendi), QStringList{Bayi});
    for (const char* kolon : {"kayit_zamani", "stok_kodu", "stok_adi", "cari_isim", "miktar",
                              "terminal_no", "kayit_id", "plasiyermi", "sp_not"})
        QVERIFY2(kendi.kolonlar().contains(QLatin1String(kolon)), kolon);
    QCOMPARE(kendi.alan(0, "sp_not").toString(), QStringLiteral("not"));
    // The representative sees both customers.
    QCOMPARE(cariler(CagriYap(plasiyer->db(), stokSepetleri(Urun))),
             (QStringList{Bayi, DigerBayi}));
}

void TstSepet::oturumsuzReddedilir_data() {
    QTest::addColumn<TCagri>("cagri");
    QTest::newRow("ap_Sepet") << sepet(Bayi, true);
    QTest::newRow("ap_SepetKarsilanabilirTutar") << karsilanabilir(Bayi, true);
    QTest::newRow("ap_SepetDelete") << sepetSil(Bayi, true);
    QTest::newRow("ap_SepetTumunuSec") << tumunuSec(Bayi, true, 0);
    // The key need not exist: the missing session is expected to be refused before any row lookup.
    QTest::newRow("ap_SepetDeleteID") << satirSil(1);
    QTest::newRow("ap_SepetCariDegisim") << aktar(Bayi, DigerBayi, true);
    QTest::newRow("ap_StokSepetListesi") << stokSepetleri(Urun);
}

// A connection that never logged in gets nothing and changes nothing.
void TstSepet::oturumsuzReddedilir() {
    VERITABANI_GEREKLI();
    QFETCH(TCagri, cagri);
    // A row that a wrongly accepted call would change or delete.
    calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_onay) values "
                            "(:A, :U, 3, 1)"),
             {Bayi, Urun});
    // Opens a connection that never logs in.
    const TOturumluBaglanti b(*m_vt);
    QVERIFY(b.acik());
    QCOMPARE(CagriReddi(b.db(), cagri), Oturumsuz);
    // The row is still there with its quantity of 3.
    QCOMPARE(satir(Bayi, Urun).value("miktar").toDouble(), 3.0);
}

// Runs the cases under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstSepet)
#include "tst_sepet.moc"
