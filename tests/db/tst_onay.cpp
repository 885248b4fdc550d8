// The approval desk's procedures, called as the client calls them on logged-in connections:
// the desk lists what waits, the lock holds against a colleague (also two locking at once),
// its password is checked on the server and never read back, line changes recompute the order
// in the same call, and only sales support gets through.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/EszamanliBaglantilar.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TTestVeritabani.h"

#include <QSqlRecord>
#include <QtTest>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Drives the approval desk's stored procedures through logged-in connections and checks their
// answers against rows read back over the test database's own connection. Small helpers only build
// each TCagri from an EXEC text and its bound values. siparis() inserts a waiting order for the
// Bayi dealer straight into tb_siparis and tb_siparisdetay, and durum() snapshots that order so a
// refused call can be shown to have written nothing. initTestCase must run first: it opens the
// database, adds the Meslektas user and sets the demo passwords. init() then deletes the dealer's
// orders before every test function and data row, and each test opens its own sessions with
// giris() and sets state with yap() before calling.
const QString Bayi = QStringLiteral("120.01.001");
const QString Plasiyer = QStringLiteral("plasiyer1");
const QString Destek = QStringLiteral("destek");
const QString Meslektas = QStringLiteral("tst_onay_destek");
const QString Urun = QStringLiteral("VLM-NVF-10001");
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
// Exact server texts: the tests compare them whole with QCOMPARE or look for them inside a longer
// refusal, so any change in the server's wording, punctuation included, fails these checks.
const QString SadeceDestek =
    QStringLiteral("Bu işlem yalnızca satış destek kullanıcılarına açıktır.");
const QString SifreHatali = QStringLiteral("Girdiğiniz şifre hatalı");
const QString Kilitlendi = QStringLiteral("Sipariş İşleme Kilitlenmiştir..");

// A null QVariant typed as QString, bound as a typed null. Passed as the desk's lock filter it
// lists locked and unlocked orders alike, as masaListesi shows against the filter H.
QVariant bosMetin() {
    return QVariant(QMetaType::fromType<QString>());
}

// Each helper below only pairs an EXEC text with its values in placeholder order; nothing is sent
// until CagriYap or CagriReddi is given the TCagri on a connection.
TCagri masa(const QVariant& kilit) {
    return {"EXEC ap_BekleyenSiparis :KILIT", {kilit}};
}
TCagri isaretCagrisi() {
    return {"EXEC ap_SiparisDegisimIsareti", {}};
}
TCagri degisenler(const QVariant& kilit, const QString& isaret) {
    return {"EXEC ap_BekleyenSiparisDegisen :KILIT,:ISARET", {kilit, isaret}};
}
// aciklama has a fixed default; masaListesi passes its own and then finds it in both
// kilit_aciklama and kilit_sebep.
TCagri kilitle(int no, const QString& sifre,
               const QString& aciklama = QStringLiteral("bakılıyor")) {
    return {"EXEC ap_SiparisKilitle :SIPARISNO,:SIFRE,:ACIKLAMA", {no, sifre, aciklama}};
}
TCagri kilitAc(int no, const QString& sifre) {
    return {"EXEC ap_SiparisKilitAc :SIPARISNO,:SIFRE", {no, sifre}};
}
TCagri kalemCagrisi(int no) {
    return {"EXEC ap_SiparisDetayKalem :siparis_no", {no}};
}
// isk holds ISK1 to ISK6 in order; the default {} value-initialises all six to zero, so a caller
// passing only a quantity sends no line discounts.
TCagri kalemGuncelle(int anahtar, double miktar, const std::array<double, 6>& isk = {}) {
    return {"EXEC ap_SiparisKalemGuncelle :INCKEYNO,:MIKTAR,:ISK1,:ISK2,:ISK3,:ISK4,:ISK5,:ISK6",
            {anahtar, miktar, isk[0], isk[1], isk[2], isk[3], isk[4], isk[5]}};
}
TCagri kalemSil(int anahtar) {
    return {"EXEC ap_SiparisKalemSil :INCKEYNO", {anahtar}};
}
TCagri muhasebeOnay(int no) {
    return {"EXEC ap_SiparisMuhasebeOnay :SIPARISNO", {no}};
}
TCagri siparisSil(int no) {
    return {"EXEC ap_SiparisSil :SIPARISNO", {no}};
}
TCagri tekrarDene(int no) {
    return {"EXEC ap_SiparisTekrarDene :SIPARISNO", {no}};
}
TCagri finans(int no) {
    return {"EXEC ap_SiparisFinans :siparis_no", {no}};
}
TCagri baslikCagrisi(int no) {
    return {"EXEC ap_SiparisBaslik :siparis_no", {no}};
}
TCagri plasiyerler() {
    return {"EXEC ap_GetPlasiyer", {}};
}

// One line of a test order: brut price, quantity, first discount, VAT per cent.
struct TSatir {
    QString urun;
    // Unit price before discount; siparis() derives the net price from it and isk1.
    double brut;
    double miktar;
    // Per cent off brut for the first discount slot only; siparis() does not write the other five
    // slots.
    double isk1;
    double kdv;
};

} // namespace

// Registers TCagri with Qt's meta-type system so it can travel in a QVariant.
Q_DECLARE_METATYPE(TCagri)

class TstOnay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void masaListesi();
    void kilitYarisi();
    void kilitSifresi_data();
    void kilitSifresi();
    void meslektasKilidi_data();
    void meslektasKilidi();
    void kilitSahibiCalisir();
    void kalemler();
    void toplamlarYenidenHesaplanir();
    void kalemAdediIzler();
    void karPuani_data();
    void karPuani();
    void cariBakiyesi();
    void kotuDegerler_data();
    void kotuDegerler();
    void bekleyenOlmayan_data();
    void bekleyenOlmayan();
    void onayVeSilme();
    void hataliAktarimTekrar();
    void destekDisiReddedilir_data();
    void destekDisiReddedilir();
    void baslik();
    void degisenSiparisler();
    void baslikReddi_data();
    void baslikReddi();

private:
    // Opens a session as kod. plasiyer is true for the staff codes and false for the dealer code
    // in these tests. A failed login is only logged, so the test goes on and its first call on
    // that connection fails instead.
    std::unique_ptr<TOturumluBaglanti> giris(const QString& kod, bool plasiyer = true) const;
    // A waiting order of the dealer with the given lines; the line keys in `anahtarlar`.
    int siparis(const QList<TSatir>& satirlar, QList<int>* anahtarlar = nullptr) const;
    QString durum(int no) const;
    // deger and yap run on the test database's own connection, outside any logged-in session, so
    // setup and checks go straight to the tables rather than through the procedures under test.
    QVariant deger(const QString& sql, const QVariantList& degerler = {}) const {
        return TekDeger(m_vt->db(), sql, degerler);
    }
    void yap(const QString& sql, const QVariantList& degerler = {}) const {
        SqlYap(m_vt->db(), sql, degerler);
    }

    // Owned for the whole run: null until initTestCase creates it, and null again after
    // cleanupTestCase.
    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstOnay::initTestCase() {
    // Without a reachable test database every test is skipped with the support code's reason
    // rather than failed.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // The colleague user gets KULLANICITIPI 2 and a hashed password; ON CONFLICT DO NOTHING keeps
    // a second run from failing on the existing row.
    yap(QStringLiteral("INSERT INTO tb_plasiyer (PLASIYER_GIRIS_KODU, ADI, SIFRE, KULLANICITIPI) "
                       "VALUES (:K, 'Onay Meslektaş', fn_SifreOzeti(upper(md5('1234'))), 2) "
                       "ON CONFLICT (PLASIYER_GIRIS_KODU) DO NOTHING"),
        {Meslektas});
    // The checks expect an empty text back, so any returned text fails here and is shown. The
    // third argument is true for the two staff codes and false for the dealer, as giris passes
    // plasiyer.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false), QString());
}

void TstOnay::cleanupTestCase() {
    m_vt.reset();
}

void TstOnay::init() {
    // m_vt is null only if initTestCase returned before creating it. Clearing the dealer's orders
    // before each function and data row keeps one test's orders out of the next one's desk listing
    // and counts.
    if (m_vt)
        yap(QStringLiteral("delete from tb_siparis where cari_kodu = :A"), {Bayi});
}

std::unique_ptr<TOturumluBaglanti> TstOnay::giris(const QString& kod, bool plasiyer) const {
    auto b = std::make_unique<TOturumluBaglanti>(*m_vt, kod, 1, plasiyer);
    if (!b->acik())
        qWarning("login of %s: %s", qPrintable(kod), qPrintable(b->hata()));
    return b;
}

int TstOnay::siparis(const QList<TSatir>& satirlar, QList<int>* anahtarlar) const {
    // The header's genel_toplam of 1 and its note are written as given and are not recomputed from
    // the lines. baslik runs the totals function itself before reading totals, and it checks
    // siparis_not against this note.
    const int no = deger(QStringLiteral("insert into tb_siparis (cari_kodu, kayit_carikodu, "
                                        "genel_toplam, siparis_not) values (:A, :B, 1, 'not') "
                                        "returning siparis_no"),
                         {Bayi, Bayi})
                       .toInt();
    // sira numbers the lines from 1 in list order; kalemler relies on the second line reading back
    // as sira 2.
    int sira = 0;
    for (const TSatir& s : satirlar) {
        // Every line is priced the same way: brut 5, isk1 10, miktar 4 and kdv 20 give net 4.5,
        // nettoplam 18 and kdvli_toplam 21.6.
        const double net = s.brut * (1 - s.isk1 / 100);
        const int anahtar =
            deger(QStringLiteral("insert into tb_siparisdetay (siparis_no, sira, cari_kodu, "
                                 "stok_kodu, miktar, brutfiyat, isk1, netfiyat, nettoplam, "
                                 "kdv_orani, kdvli_toplam) values (:N, :S, :C, :U, :M, :B, :I, "
                                 ":NF, :NT, :K, :KT) returning inckeyno"),
                  {no, ++sira, Bayi, s.urun, s.miktar, s.brut, s.isk1, net, net * s.miktar, s.kdv,
                   net * s.miktar * (1 + s.kdv / 100)})
                .toInt();
        // Keys are appended, not replaced. A list passed to two siparis() calls therefore holds
        // the first order's keys and then the second's, and destekDisiReddedilir depends on that.
        if (anahtarlar)
            *anahtarlar << anahtar;
    }
    return no;
}

// The order and its lines as one text, to show that a refused call wrote nothing.
QString TstOnay::durum(int no) const {
    // concat_ws joins the header text and the lines' text with ' / '. The lines are ordered by
    // sira, so equal rows always give equal text. kilit_sifre_hash is included, so a call that
    // only changed the lock's hash still shows.
    return deger(QStringLiteral(
                     "select concat_ws(' / ', (select format('%s %s %s %s %s %s %s %s', "
                     "onaylanmis, kilitli, kilit_kullanici, kilit_aciklama, muhasebe_onay, "
                     "genel_toplam, brut_toplam, kilit_sifre_hash) from tb_siparis "
                     "where siparis_no = :N), (select string_agg(format('%s %s %s %s %s', "
                     "stok_kodu, miktar, isk1, isk6, nettoplam), ';' order by sira) "
                     "from tb_siparisdetay where siparis_no = :N2))"),
                 {no, no})
        .toString();
}

// Four orders cover the desk's cases: one free, one locked by Destek with two lines, one
// transferred (onaylanmis E) and one failed transfer (onaylanmis X with hataack). The first
// listing has no filter; the second passes H.
void TstOnay::masaListesi() {
    const auto destek = giris(Destek);
    const int serbest = siparis({{Urun, 10, 1, 0, 20}});
    const int kilitli = siparis({{Urun, 10, 1, 0, 20}, {Urun2, 5, 2, 0, 20}});
    const int aktarilmis = siparis({{Urun, 10, 1, 0, 20}});
    const int hatali = siparis({{Urun, 10, 1, 0, 20}});
    yap(QStringLiteral("update tb_siparis set onaylanmis = 'E' where siparis_no = :N"),
        {aktarilmis});
    yap(QStringLiteral("update tb_siparis set onaylanmis = 'X', hataack = 'bağlantı yok' "
                       "where siparis_no = :N"),
        {hatali});
    // The lock goes through the procedure on Destek's session, so kilit_kullanici and kilit_sebep
    // carry Destek's code.
    QCOMPARE(CagriYap(destek->db(), kilitle(kilitli, QStringLiteral("gizli1"),
                                            QStringLiteral("müşteri arayacak")))
                 .alan(0, "mesaj")
                 .toString(),
             Kilitlendi);

    // Names are compared lowered and in order, so an added, dropped or reordered column in the
    // procedure fails this check whatever case the driver reports the names in.
    const TSorgu hepsi = CagriYap(destek->db(), masa(bosMetin()));
    const QStringList beklenenKolonlar{
        "kilit_sebep",   "siparis_no",     "subeadi",         "tarih",      "sevktipi",
        "sevkfirma",     "kilitli",        "cari_kodu",       "kosul_kodu", "kalemadedi",
        "plasiyer_kodu", "muhasebe_onay",  "cari_isim",       "ilce",       "il",
        "genel_toplam",  "siparis_not",    "is_not",          "onaylanmis", "yetkili",
        "kilit_sifre",   "kilit_aciklama", "kilit_kullanici", "hataack"};
    QStringList kolonlar;
    for (int i = 0; i < hepsi.kolonlar().count(); ++i)
        kolonlar << hepsi.kolonlar().fieldName(i).toLower();
    QCOMPARE(kolonlar, beklenenKolonlar);

    QMap<int, QSqlRecord> satirlar;
    for (const QSqlRecord& r : hepsi.satirlar()) {
        // The password, or its hash, never leaves the server.
        QCOMPARE(r.value("kilit_sifre").toString(), QString());
        // Rows are keyed by order number, so later checks find each test order whatever the row
        // order or other waiting orders.
        satirlar.insert(r.value("siparis_no").toInt(), r);
    }
    QVERIFY(satirlar.contains(serbest));
    QVERIFY(satirlar.contains(kilitli));
    QVERIFY(satirlar.contains(hatali));
    // onaylanmis E drops an order from the desk while X keeps it, so a failed transfer stays in
    // view.
    QVERIFY(!satirlar.contains(aktarilmis));
    const QSqlRecord k = satirlar.value(kilitli);
    QCOMPARE(k.value("kilitli").toString(), QStringLiteral("E"));
    // kilit_sebep must name both the lock holder and the description given when locking. Column 0
    // is shown on failure, and the column check above fixes it as kilit_sebep.
    QVERIFY2(k.value("kilit_sebep").toString().contains(Destek), qPrintable(k.value(0).toString()));
    QVERIFY(k.value("kilit_sebep").toString().contains(QStringLiteral("müşteri arayacak")));
    QCOMPARE(k.value("kilit_aciklama").toString(), QStringLiteral("müşteri arayacak"));
    QCOMPARE(k.value("kalemadedi").toInt(), 2);
    // An unlocked order has an empty kilit_sebep.
    QCOMPARE(satirlar.value(serbest).value("kilit_sebep").toString(), QString());
    QCOMPARE(satirlar.value(serbest).value("is_not").toString(), QStringLiteral("E"));
    QCOMPARE(satirlar.value(hatali).value("onaylanmis").toString(), QStringLiteral("X"));
    QCOMPARE(satirlar.value(hatali).value("hataack").toString(), QStringLiteral("bağlantı yok"));
    // The newest order is the last row: the new-order alert reads it.
    QCOMPARE(hepsi.satirlar().last().value("siparis_no").toInt(), hatali);

    QSet<int> serbestler;
    // The rows live in the query: keep it for the loop.
    const TSorgu yalnizSerbest = CagriYap(destek->db(), masa(QStringLiteral("H")));
    for (const QSqlRecord& r : yalnizSerbest.satirlar()) {
        // With filter H every returned row must be unlocked: the failed transfer still qualifies
        // and the locked order must not.
        QCOMPARE(r.value("kilitli").toString(), QStringLiteral("H"));
        serbestler.insert(r.value("siparis_no").toInt());
    }
    QVERIFY(serbestler.contains(serbest));
    QVERIFY(serbestler.contains(hatali));
    QVERIFY(!serbestler.contains(kilitli));
}

// Two connections log in at once and lock the same order with different passwords. Exactly one
// must get Kilitlendi, the other a refusal naming the winner, and the stored kilit_kullanici must
// match the winner.
void TstOnay::kilitYarisi() {
    const int no = siparis({{Urun, 10, 1, 0, 20}});
    const std::array<QString, 2> kullanicilar{Destek, Meslektas};
    std::array<QString, 2> cevaplar;
    const TEszamanliSonuc sonuc = EszamanliCalistir(
        m_vt->baglantiBilgisi(QStringLiteral("tst_onay")), 2,
        [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
            const TDemoGirisi g = DemoGirisi(db, kullanicilar[sira], 1, true);
            if (!g.kabul()) {
                hatalar << QStringLiteral("login: %1 %2").arg(g.sonuc).arg(g.hata);
                return;
            }
            try {
                cevaplar[sira] = CagriYap(db, kilitle(no, QStringLiteral("s%1").arg(sira)))
                                     .alan(0, "mesaj")
                                     .toString();
            } catch (const EDatabaseError& e) {
                cevaplar[sira] = QStringLiteral("red: ") + e.metin();
            }
        });
    QVERIFY2(sonuc.hatalar.isEmpty(), qPrintable(sonuc.hatalar.join('\n')));
    // Which side wins is not fixed: if slot 0 lacks Kilitlendi, slot 1 is taken as the winner, and
    // the QCOMPARE below fails if neither locked.
    const int kazanan = cevaplar[0] == Kilitlendi ? 0 : 1;
    const int kaybeden = 1 - kazanan;
    QCOMPARE(cevaplar[kazanan], Kilitlendi);
    QVERIFY2(cevaplar[kaybeden].startsWith(QStringLiteral("red: Sipariş zaten kilitli")),
             qPrintable(cevaplar[kaybeden]));
    QVERIFY2(cevaplar[kaybeden].contains(kullanicilar[kazanan]), qPrintable(cevaplar[kaybeden]));
    QCOMPARE(
        deger(QStringLiteral("select kilit_kullanici from tb_siparis where siparis_no = :N"), {no})
            .toString(),
        kullanicilar[kazanan]);
}

// Each row locks from Destek's session with one password and then tries to open from the
// colleague's session with another.
void TstOnay::kilitSifresi_data() {
    QTest::addColumn<QString>("kilitSifresi");
    QTest::addColumn<QString>("acmaSifresi");
    // Empty: the call is refused with this text and the order is as before.
    QTest::addColumn<QString>("kilitRed");
    QTest::addColumn<QString>("acmaRed");

    QTest::newRow("doğru şifre açar") << "Gizli.1"
                                      << "Gizli.1"
                                      << ""
                                      << "";
    // The passwords differ only in the case of the first letter, so the row expects the comparison
    // to be case-sensitive.
    QTest::newRow("yanlış şifre") << "Gizli.1"
                                  << "gizli.1"
                                  << "" << SifreHatali;
    QTest::newRow("boş şifre açmaz") << "Gizli.1"
                                     << ""
                                     << "" << SifreHatali;
    // A lock password that merely starts with the unlock password must not open.
    QTest::newRow("şifrenin başı yetmez") << "Gizli.12"
                                          << "Gizli.1"
                                          << "" << SifreHatali;
    // An empty lock password is refused outright, so the unlock half of the test never runs for
    // this row.
    QTest::newRow("boş şifre kilitlemez") << ""
                                          << ""
                                          << "Kilit için bir şifre girmelisiniz."
                                          << "";
}

void TstOnay::kilitSifresi() {
    QFETCH(QString, kilitSifresi);
    QFETCH(QString, acmaSifresi);
    QFETCH(QString, kilitRed);
    QFETCH(QString, acmaRed);
    const auto destek = giris(Destek);
    const auto meslektas = giris(Meslektas);
    const int no = siparis({{Urun, 10, 1, 0, 20}});

    const QString once = durum(no);
    // CagriReddi yields the refusal text, and the rows expect an empty text where the call goes
    // through. On a refused lock the snapshot must be unchanged, and the row ends there.
    QCOMPARE(CagriReddi(destek->db(), kilitle(no, kilitSifresi)), kilitRed);
    if (!kilitRed.isEmpty()) {
        QCOMPARE(durum(no), once);
        return;
    }
    const QString hash =
        deger(QStringLiteral("select kilit_sifre_hash from tb_siparis where siparis_no = :N"), {no})
            .toString();
    // The stored value must be a $2-prefixed crypt hash and must not contain the plain password.
    QVERIFY2(hash.startsWith(QStringLiteral("$2")) && !hash.contains(kilitSifresi),
             qPrintable(hash));

    // Whoever knows the password may open the lock, a colleague too.
    const QString kilitli = durum(no);
    // Meslektas, not the locker, makes the unlock, so only the password decides it.
    QCOMPARE(CagriReddi(meslektas->db(), kilitAc(no, acmaSifresi)), acmaRed);
    if (!acmaRed.isEmpty()) {
        QCOMPARE(durum(no), kilitli);
    } else {
        // After a successful unlock the row must read H, a null hash shown as '-', and nothing
        // after it from kilit_kullanici.
        QCOMPARE(deger(QStringLiteral("select kilitli || coalesce(kilit_sifre_hash, '-') || "
                                      "kilit_kullanici from tb_siparis where siparis_no = :N"),
                       {no})
                     .toString(),
                 QStringLiteral("H-"));
    }
}

// These values index cagrilar in meslektasKilidi; both lists must keep the same order.
void TstOnay::meslektasKilidi_data() {
    QTest::addColumn<int>("tur");
    QTest::newRow("kalemleri açmak") << 0;
    QTest::newRow("satır değiştirmek") << 1;
    QTest::newRow("satır silmek") << 2;
    QTest::newRow("muhasebe onayı") << 3;
    QTest::newRow("siparişi silmek") << 4;
    QTest::newRow("yeniden kilitlemek") << 5;
}

void TstOnay::meslektasKilidi() {
    QFETCH(int, tur);
    const auto destek = giris(Destek);
    const auto meslektas = giris(Meslektas);
    QList<int> anahtarlar;
    const int no = siparis({{Urun, 10, 1, 0, 20}}, &anahtarlar);
    CagriYap(destek->db(), kilitle(no, QStringLiteral("benim")));
    // All six calls are built, but only the one chosen by tur is sent.
    const TCagri cagrilar[] = {kalemCagrisi(no),        kalemGuncelle(anahtarlar[0], 3),
                               kalemSil(anahtarlar[0]), muhasebeOnay(no),
                               siparisSil(no),          kilitle(no, QStringLiteral("onun"))};
    const QString once = durum(no);
    const QString red = CagriReddi(meslektas->db(), cagrilar[tur]);
    // The refusal must contain the 'ilitl' fragment and Destek's code, so it names who holds the
    // lock; the snapshot shows nothing was written.
    QVERIFY2(red.contains(QStringLiteral("ilitl")) && red.contains(Destek), qPrintable(red));
    QCOMPARE(durum(no), once);
}

// The session that holds the lock may still read the lines and change a quantity without refusal,
// unlike the colleague in meslektasKilidi.
void TstOnay::kilitSahibiCalisir() {
    const auto destek = giris(Destek);
    QList<int> anahtarlar;
    const int no = siparis({{Urun, 10, 1, 0, 20}}, &anahtarlar);
    CagriYap(destek->db(), kilitle(no, QStringLiteral("benim")));
    QCOMPARE(CagriYap(destek->db(), kalemCagrisi(no)).kayitSayisi(), 1);
    QCOMPARE(CagriReddi(destek->db(), kalemGuncelle(anahtarlar[0], 2)), QString());
}

// Urun2 comes first, so row 0 is its line: 5 x 4 gives tutar 20, less 10 % gives 18, and 20 % VAT
// on 18 gives 3.6. The header's genel_isk1o of 5 comes back as genel_isk1 but does not lower these
// line amounts.
void TstOnay::kalemler() {
    const auto destek = giris(Destek);
    const int no = siparis({{Urun2, 5, 4, 10, 20}, {Urun, 10, 1, 0, 20}});
    yap(QStringLiteral("update tb_siparis set genel_isk1o = 5 where siparis_no = :N"), {no});
    const TSorgu q = CagriYap(destek->db(), kalemCagrisi(no));
    QCOMPARE(q.kayitSayisi(), 2);
    QCOMPARE(q.alan(0, "stok_kodu").toString(), Urun2);
    QCOMPARE(q.alan(0, "stok_adi").toString(),
             deger(QStringLiteral("select stok_adi from tblstsabit where stok_kodu = :U"), {Urun2})
                 .toString());
    QCOMPARE(q.alan(0, "miktar").toDouble(), 4.0);
    QCOMPARE(q.alan(0, "isk1").toDouble(), 10.0);
    QCOMPARE(q.alan(0, "genel_isk1").toDouble(), 5.0);
    QCOMPARE(q.alan(0, "tutar").toDouble(), 20.0);
    QCOMPARE(q.alan(0, "iskonto_yapilmis_tutar").toDouble(), 18.0);
    // Compared with a tolerance, since 18 x 0.2 need not come out exact in binary floating point.
    QVERIFY(std::abs(q.alan(0, "kdv_tutar").toDouble() - 3.6) < 1e-9);
    QCOMPARE(q.alan(1, "sira").toInt(), 2);

    // The plasiyer list only needs rows and a plasiyer_aciklama column here.
    const TSorgu p = CagriYap(destek->db(), plasiyerler());
    QVERIFY(p.kayitSayisi() > 0);
    QVERIFY(p.kolonlar().contains(QStringLiteral("plasiyer_aciklama")));
}

void TstOnay::toplamlarYenidenHesaplanir() {
    const auto destek = giris(Destek);
    QList<int> anahtarlar;
    // 10 x 2 at 20 % VAT and 5 x 4 less 10 % at 10 % VAT, with a general discount of 5 %.
    const int no = siparis({{Urun, 10, 2, 0, 20}, {Urun2, 5, 4, 10, 10}}, &anahtarlar);
    yap(QStringLiteral("update tb_siparis set genel_isk1o = 5 where siparis_no = :N"), {no});
    // Reads the header straight from tb_siparis, so the checks see what the line calls stored
    // rather than what they returned.
    const auto toplamlar = [&] {
        return deger(QStringLiteral("select format('%s %s %s %s %s', brut_toplam, iskonto, kdv, "
                                    "genel_toplam, genel_isk1t) from tb_siparis "
                                    "where siparis_no = :N"),
                     {no})
            .toString();
    };

    // Line 1 becomes 3 pieces less 50 %: net 15, line 2 net 18; after 5 %: 14.25 and 17.10.
    const TSorgu g = CagriYap(destek->db(), kalemGuncelle(anahtarlar[0], 3, {50, 0, 0, 0, 0, 0}));
    // The update answers with the recomputed genel_toplam in the same call: 14.25 + 17.10 = 31.35,
    // plus VAT 4.56.
    QCOMPARE(g.alan(0, "genel_toplam").toDouble(), 35.91);
    // brut 50; discounts 50 - 31.35 = 18.65; VAT 14.25 x 20 % + 17.10 x 10 % = 4.56.
    QCOMPARE(toplamlar(), QStringLiteral("50.00 18.65 4.56 35.91 1.65"));
    // The changed line's own figures are rewritten too: 10 less 50 % is 5, and 5 times 3 is 15.
    QCOMPARE(deger(QStringLiteral("select format('%s %s', netfiyat, nettoplam) from "
                                  "tb_siparisdetay where inckeyno = :K"),
                   {anahtarlar[0]})
                 .toString(),
             QStringLiteral("5 15"));

    // genel_isk1t follows the lines: 5 % of 33 (15 + 18) was 1.65, and with only the 18 left it
    // becomes 0.90.
    CagriYap(destek->db(), kalemSil(anahtarlar[0]));
    // brut 20; 20 - 17.10 = 2.90; VAT 1.71.
    QCOMPARE(toplamlar(), QStringLiteral("20.00 2.90 1.71 18.81 0.90"));
    // Deleting the last line brings the header to zero rather than leaving the last line's
    // figures.
    const TSorgu s = CagriYap(destek->db(), kalemSil(anahtarlar[1]));
    QCOMPARE(s.alan(0, "genel_toplam").toDouble(), 0.0);
    QCOMPARE(toplamlar(), QStringLiteral("0.00 0.00 0.00 0.00 0.00"));
}

// The desk's line count is kept with the lines, whoever writes them and however many at once.
void TstOnay::kalemAdediIzler() {
    const auto destek = giris(Destek);
    QList<int> anahtarlar;
    const int no =
        siparis({{Urun, 10, 1, 0, 20}, {Urun2, 5, 1, 0, 20}, {Urun, 7, 1, 0, 20}}, &anahtarlar);
    const int diger = siparis({{Urun, 10, 1, 0, 20}});
    // Finds the order's kalemadedi in a full desk listing. -1 means the order is not on the desk,
    // which fails the counts below.
    const auto adet = [&](int siparisNo) {
        const TSorgu q = CagriYap(destek->db(), masa(bosMetin()));
        for (const QSqlRecord& r : q.satirlar())
            if (r.value("siparis_no").toInt() == siparisNo)
                return r.value("kalemadedi").toInt();
        return -1;
    };
    QCOMPARE(adet(no), 3);
    CagriYap(destek->db(), kalemSil(anahtarlar[0]));
    QCOMPARE(adet(no), 2);
    // Two lines in one statement, one of them moved to the other order.
    yap(QStringLiteral("insert into tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, "
                       "miktar) select :N, 10 + g, :C, :U, 1 from generate_series(1, 2) g"),
        {no, Bayi, Urun});
    // Two rows inserted by one statement straight into the table raise the count from 2 to 4.
    QCOMPARE(adet(no), 4);
    // Moving one line to diger must lower this order's count and raise diger's: 4 to 3 here, 1 to
    // 2 there.
    yap(QStringLiteral("update tb_siparisdetay set siparis_no = :D where inckeyno = :K"),
        {diger, anahtarlar[1]});
    QCOMPARE(adet(no), 3);
    QCOMPARE(adet(diger), 2);
    // Deleting every line leaves the order on the desk with 0, and diger keeps its 2.
    yap(QStringLiteral("delete from tb_siparisdetay where siparis_no = :N"), {no});
    QCOMPARE(adet(no), 0);
    QCOMPARE(adet(diger), 2);
}

void TstOnay::karPuani_data() {
    QTest::addColumn<double>("alis");
    QTest::addColumn<QString>("puan");
    // The order nets 20 for two pieces; the margin is (20 - 2 x alis) x 100 / 20.
    QTest::newRow("zararına") << 12.0 << "H";
    QTest::newRow("kâr yok") << 10.0 << "H";
    QTest::newRow("yüzde 4") << 9.6 << "G";
    QTest::newRow("yüzde 5 sınırı") << 9.5 << "G";
    QTest::newRow("yüzde 10 sınırı") << 9.0 << "F";
    QTest::newRow("yüzde 30 sınırı") << 7.0 << "B";
    QTest::newRow("yüzde 40") << 6.0 << "A";
}

void TstOnay::karPuani() {
    QFETCH(double, alis);
    QFETCH(QString, puan);
    const auto destek = giris(Destek);
    const int no = siparis({{Urun, 10, 2, 0, 20}});
    const QVariant onceki =
        deger(QStringLiteral("select alis_fiat1 from tblstsabit where stok_kodu = :U"), {Urun});
    // The purchase price is a field on the shared stock card, so it is changed only around the
    // call.
    yap(QStringLiteral("update tblstsabit set alis_fiat1 = :A where stok_kodu = :U"), {alis, Urun});
    const TSorgu q = CagriYap(destek->db(), finans(no));
    // The price is restored before any check, since a failing QCOMPARE returns from the function
    // and would leave the changed price for later tests.
    yap(QStringLiteral("update tblstsabit set alis_fiat1 = :A where stok_kodu = :U"),
        {onceki, Urun});
    QCOMPARE(q.alan(0, "puan").toString(), puan);
    // nettoplam stays 20 in every row; only the grade depends on the purchase price.
    QCOMPARE(q.alan(0, "nettoplam").toDouble(), 20.0);
}

void TstOnay::cariBakiyesi() {
    const auto destek = giris(Destek);
    const auto meslektas = giris(Meslektas);
    const QString kayitCari = QStringLiteral("T-ONAY-CARI");
    // Ledger rows left for this code by an earlier run are removed first, so the first check
    // starts at zero.
    yap(QStringLiteral("delete from tblcahar where cari_kod = :C"), {kayitCari});
    const int no = siparis({{Urun, 10, 2, 0, 20}});
    // The balance is the booked customer's, not the ordering one's.
    yap(QStringLiteral("update tb_siparis set kayit_carikodu = :C where siparis_no = :N"),
        {kayitCari, no});
    const auto bakiye = [&] {
        const TSorgu q = CagriYap(destek->db(), finans(no));
        return QStringLiteral("%1 %2 %3")
            .arg(q.alan(0, "tborc").toDouble())
            .arg(q.alan(0, "talacak").toDouble())
            .arg(q.alan(0, "bakiye").toDouble());
    };
    QCOMPARE(bakiye(), QStringLiteral("0 0 0"));
    yap(QStringLiteral("insert into tblcahar (cari_kod, borc, alacak) values (:C, 100, 0), "
                       "(:C2, 0, 250), (:C3, 30.5, 0)"),
        {kayitCari, kayitCari, kayitCari});
    // borc adds up to 100 + 30.5 = 130.5 and alacak to 250; bakiye is 250 - 130.5 = 119.5.
    QCOMPARE(bakiye(), QStringLiteral("130.5 250 119.5"));
    // The ledger rows are removed again, since init() only clears orders.
    yap(QStringLiteral("delete from tblcahar where cari_kod = :C"), {kayitCari});

    // Once Destek holds the lock, the colleague's finance call is refused with a text naming
    // Destek.
    CagriYap(destek->db(), kilitle(no, QStringLiteral("k")));
    QVERIFY(CagriReddi(meslektas->db(), finans(no)).contains(Destek));
}

// Each row puts one bad value either in the quantity or in the discount slot chosen by sira (0 to
// 5) and leaves the rest valid; the expected refusal is compared whole.
void TstOnay::kotuDegerler_data() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double sonsuz = std::numeric_limits<double>::infinity();
    const QString miktarRed = QStringLiteral("Miktar sıfırdan büyük olmalıdır.");
    const QString iskRed = QStringLiteral("İskonto oranları 0 ile 100 arasında olmalıdır.");
    QTest::addColumn<double>("miktar");
    QTest::addColumn<int>("sira");
    QTest::addColumn<double>("iskonto");
    QTest::addColumn<QString>("red");
    QTest::newRow("sıfır miktar") << 0.0 << 0 << 0.0 << miktarRed;
    QTest::newRow("eksi miktar") << -2.0 << 0 << 0.0 << miktarRed;
    // NaN and infinity are expected to get the same refusal as zero and negative quantities.
    QTest::newRow("NaN miktar") << nan << 0 << 0.0 << miktarRed;
    QTest::newRow("sonsuz miktar") << sonsuz << 0 << 0.0 << miktarRed;
    QTest::newRow("eksi iskonto 1") << 1.0 << 0 << -0.5 << iskRed;
    // Index 5 is ISK6 and index 2 is ISK3, so the range check is shown on slots other than the
    // first.
    QTest::newRow("101 iskonto 6") << 1.0 << 5 << 101.0 << iskRed;
    QTest::newRow("NaN iskonto 3") << 1.0 << 2 << nan << iskRed;
}

void TstOnay::kotuDegerler() {
    QFETCH(double, miktar);
    QFETCH(int, sira);
    QFETCH(double, iskonto);
    QFETCH(QString, red);
    const auto destek = giris(Destek);
    QList<int> anahtarlar;
    const int no = siparis({{Urun, 10, 2, 0, 20}}, &anahtarlar);
    std::array<double, 6> isk{};
    // Only slot sira carries iskonto; the other five stay zero from isk{}.
    isk[sira] = iskonto;
    const QString once = durum(no);
    // The refusal must match exactly and the snapshot must be unchanged, so a rejected update
    // touches neither the line nor the header totals.
    QCOMPARE(CagriReddi(destek->db(), kalemGuncelle(anahtarlar[0], miktar, isk)), red);
    QCOMPARE(durum(no), once);
}

void TstOnay::bekleyenOlmayan_data() {
    QTest::addColumn<QString>("durum");
    QTest::newRow("aktarılmış") << "E";
    QTest::newRow("silinmiş") << "S";
}

void TstOnay::bekleyenOlmayan() {
    QFETCH(QString, durum);
    const auto destek = giris(Destek);
    QList<int> anahtarlar;
    const int no = siparis({{Urun, 10, 2, 0, 20}, {Urun2, 5, 1, 0, 20}}, &anahtarlar);
    // A colleague transferred or deleted it while the window was open.
    yap(QStringLiteral("update tb_siparis set onaylanmis = :D where siparis_no = :N"), {durum, no});
    // this-> is needed because the QFETCH variable durum hides the member function of the same
    // name.
    const QString once = this->durum(no);
    // Every changing call, locking included, must be refused for an order that is no longer
    // waiting; on failure the message shows which call's text it was.
    for (const TCagri& c : {kalemGuncelle(anahtarlar[0], 1), kalemSil(anahtarlar[1]),
                            muhasebeOnay(no), siparisSil(no), kilitle(no, QStringLiteral("x"))}) {
        const QString red = CagriReddi(destek->db(), c);
        QVERIFY2(red.contains(QStringLiteral("beklemede değil")), qPrintable(c.metin + ": " + red));
    }
    QCOMPARE(this->durum(no), once);
}

// Approval stores E and the approving user in onaylayan. Approving a second time is refused with
// its own text, and an approved order stays on the desk.
void TstOnay::onayVeSilme() {
    const auto destek = giris(Destek);
    const int no = siparis({{Urun, 10, 2, 0, 20}});
    CagriYap(destek->db(), muhasebeOnay(no));
    QCOMPARE(deger(QStringLiteral("select muhasebe_onay || ' ' || onaylayan from tb_siparis "
                                  "where siparis_no = :N"),
                   {no})
                 .toString(),
             QStringLiteral("E ") + Destek);
    QCOMPARE(CagriReddi(destek->db(), muhasebeOnay(no)),
             QStringLiteral("Sipariş zaten muhasebe onaylı."));

    const auto masadaMi = [&] {
        const TSorgu q = CagriYap(destek->db(), masa(bosMetin()));
        for (const QSqlRecord& r : q.satirlar())
            if (r.value("siparis_no").toInt() == no)
                return true;
        return false;
    };
    QVERIFY(masadaMi());
    // Deleting keeps the row in tb_siparis with onaylanmis S, the deleting user and a set
    // onay_tarih, and takes it off the desk.
    CagriYap(destek->db(), siparisSil(no));
    QVERIFY(!masadaMi());
    QCOMPARE(deger(QStringLiteral("select onaylanmis || ' ' || onaylayan || ' ' || "
                                  "(onay_tarih is not null) from tb_siparis where siparis_no = :N"),
                   {no})
                 .toString(),
             QStringLiteral("S ") + Destek + QStringLiteral(" true"));
}

// A retry on a waiting order that never failed must be refused. Once the order is marked X with an
// error text, a retry puts it back to H with nothing left after it from hataack.
void TstOnay::hataliAktarimTekrar() {
    const auto destek = giris(Destek);
    const int no = siparis({{Urun, 10, 2, 0, 20}});
    QVERIFY(!CagriReddi(destek->db(), tekrarDene(no)).isEmpty());
    yap(QStringLiteral("update tb_siparis set onaylanmis = 'X', hataack = 'hata' "
                       "where siparis_no = :N"),
        {no});
    CagriYap(destek->db(), tekrarDene(no));
    QCOMPARE(deger(QStringLiteral("select onaylanmis || hataack from tb_siparis "
                                  "where siparis_no = :N"),
                   {no})
                 .toString(),
             QStringLiteral("H"));
}

// Each of the thirteen calls is paired with the dealer (plasiyer false) and with a sales user
// (true), giving 26 rows. The index i must follow the order of cagrilar in destekDisiReddedilir.
void TstOnay::destekDisiReddedilir_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<int>("cagri");
    const char* adlar[] = {"masa",           "kilitle",     "kilit aç",       "kalemler",
                           "satır değiştir", "satır sil",   "muhasebe onayı", "sipariş sil",
                           "tekrar dene",    "plasiyerler", "bakiye ve puan", "değişim işareti",
                           "değişenler"};
    for (int i = 0; i < int(std::size(adlar)); ++i) {
        QTest::addRow("bayi, %s", adlar[i]) << Bayi << false << i;
        QTest::addRow("plasiyer, %s", adlar[i]) << Plasiyer << true << i;
    }
}

void TstOnay::destekDisiReddedilir() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    QFETCH(int, cagri);
    const auto destek = giris(Destek);
    QList<int> anahtarlar;
    // no is locked by Destek so the unlock call has a lock to open with the right password;
    // serbest stays free for the other calls.
    const int no = siparis({{Urun, 10, 2, 0, 20}}, &anahtarlar);
    CagriYap(destek->db(), kilitle(no, QStringLiteral("k")));
    // anahtarlar now holds no's line at [0] and serbest's at [1], so the line calls below aim at
    // the free order.
    const int serbest = siparis({{Urun, 10, 2, 0, 20}}, &anahtarlar);
    const TCagri cagrilar[] = {masa(bosMetin()),
                               kilitle(serbest, QStringLiteral("s")),
                               kilitAc(no, QStringLiteral("k")),
                               kalemCagrisi(serbest),
                               kalemGuncelle(anahtarlar[1], 1),
                               kalemSil(anahtarlar[1]),
                               muhasebeOnay(serbest),
                               siparisSil(serbest),
                               tekrarDene(serbest),
                               plasiyerler(),
                               finans(serbest),
                               isaretCagrisi(),
                               degisenler(bosMetin(), QStringLiteral("1"))};
    // The only answer expected is SadeceDestek, so the other user gets the role refusal even on
    // the unlock with the right password.
    const auto baska = giris(kullanici, plasiyer);
    // Both orders are snapshotted, so a refused call is shown to have written to neither.
    const QString once = durum(no) + durum(serbest);
    QCOMPARE(CagriReddi(baska->db(), cagrilar[cagri]), SadeceDestek);
    QCOMPARE(durum(no) + durum(serbest), once);
}

void TstOnay::degisenSiparisler() {
    const auto destek = giris(Destek);
    const int kalan = siparis({{Urun, 10, 2, 0, 20}});
    const int aktarilan = siparis({{Urun, 10, 2, 0, 20}});
    const int kilitli = siparis({{Urun, 10, 2, 0, 20}});
    // isaretAl takes a fresh change mark from the server. liste gives each order changed since a
    // mark, shown as masada or gitti by its masada flag.
    const auto isaretAl = [&] {
        return CagriYap(destek->db(), isaretCagrisi()).alan(0, "ISARET").toString();
    };
    const auto liste = [&](const QVariant& kilit, const QString& isaret) {
        const TSorgu q = CagriYap(destek->db(), degisenler(kilit, isaret));
        QStringList satirlar;
        for (int i = 0; i < q.kayitSayisi(); ++i)
            satirlar << QStringLiteral("%1 %2")
                            .arg(q.alan(i, "siparis_no").toInt())
                            .arg(q.alan(i, "masada").toBool() ? QStringLiteral("masada")
                                                              : QStringLiteral("gitti"));
        return satirlar.join(QLatin1String(", "));
    };

    const QString isaret = isaretAl();
    // Right after the mark is taken nothing has changed yet, so the list is empty.
    QCOMPARE(liste(bosMetin(), isaret), QString());
    yap(QStringLiteral("update tb_siparis set onaylanmis = 'E' where siparis_no = :N"),
        {aktarilan});
    CagriYap(destek->db(), kilitle(kilitli, QStringLiteral("k")));
    const int yeni = siparis({{Urun, 10, 2, 0, 20}});
    // Written since the mark: gone when transferred, locked ones gone only under the filter.
    QCOMPARE(liste(QStringLiteral("H"), isaret),
             QStringLiteral("%1 gitti, %2 gitti, %3 masada").arg(aktarilan).arg(kilitli).arg(yeni));
    QCOMPARE(
        liste(bosMetin(), isaret),
        QStringLiteral("%1 gitti, %2 masada, %3 masada").arg(aktarilan).arg(kilitli).arg(yeni));
    // kalan was written before the mark and not since, so it is left out.
    QVERIFY(!liste(bosMetin(), isaret).contains(QString::number(kalan)));
    // The rows carry every column of the whole list, then the two of the merge.
    const TSorgu tam = CagriYap(destek->db(), masa(bosMetin()));
    const TSorgu d = CagriYap(destek->db(), degisenler(bosMetin(), isaret));
    QCOMPARE(d.kolonlar().count(), tam.kolonlar().count() + 2);
    for (int i = 0; i < tam.kolonlar().count(); ++i)
        QCOMPARE(d.kolonlar().fieldName(i), tam.kolonlar().fieldName(i));

    // A write still running when a desk reads, committed after the read, is listed by the
    // next refresh all the same, though the read moved the desk's mark on.
    const auto yazan = giris(Meslektas);
    // The colleague's session holds an open transaction, so its lock on kalan is not committed
    // when the desk reads.
    QSqlDatabase y = yazan->db();
    QVERIFY(y.transaction());
    CagriYap(y, kilitle(kalan, QStringLiteral("k")));
    // isaret2 is taken while that transaction is still open. yeni is then changed on the test
    // connection and committed at once, so the read sees exactly that one change.
    const QString isaret2 = isaretAl();
    yap(QStringLiteral("update tb_siparis set genel_toplam = 5 where siparis_no = :N"), {yeni});
    const TSorgu okunan = CagriYap(destek->db(), degisenler(bosMetin(), isaret2));
    QCOMPARE(okunan.kayitSayisi(), 1);
    // The read hands back the next mark in YENI_ISARET. The refresh after the commit starts from
    // it and must still list kalan, shown masada because no H filter is given.
    const QString yeniIsaret = okunan.alan(0, "YENI_ISARET").toString();
    QVERIFY(y.commit());
    const QString sonra = liste(bosMetin(), yeniIsaret);
    QVERIFY2(sonra.contains(QStringLiteral("%1 masada").arg(kalan)), qPrintable(sonra));

    // A null text, a non-numeric text and a text with a statement appended must each be refused as
    // marks.
    for (const QString& kotu : {QString(), QStringLiteral("abc"), QStringLiteral("1; select 1")})
        QVERIFY(!CagriReddi(destek->db(), degisenler(bosMetin(), kotu)).isEmpty());
}

void TstOnay::baslik() {
    const auto destek = giris(Destek);
    const int no = siparis({{Urun, 10, 2, 0, 20}, {Urun2, 5, 4, 10, 10}});
    // Shipping, branch and store fields and a 5 % general discount are set directly on the table.
    yap(QStringLiteral("update tb_siparis set genel_isk1o = 5, sevktipi = 'A', "
                       "sevkfirma = 'Kargo', sube_kodu = '2', depo_kodu = 3 "
                       "where siparis_no = :N"),
        {no});
    // The stored totals as the line changes leave them.
    yap(QStringLiteral("select dbo.fn_SiparisToplamHesapla(:N)"), {no});
    const TSorgu q = CagriYap(destek->db(), baslikCagrisi(no));
    QCOMPARE(q.kayitSayisi(), 1);
    // kart reads one column of the dealer's card on the test connection, so the header's card
    // fields are compared with whatever the card holds.
    const auto kart = [&](const char* alan) {
        return deger(QStringLiteral("select %1 from tb_carisabit where cari_kod = :C")
                         .arg(QLatin1String(alan)),
                     {Bayi});
    };
    QCOMPARE(q.alan(0, "siparis_no").toInt(), no);
    QCOMPARE(q.alan(0, "cari_kodu").toString(), Bayi);
    QCOMPARE(q.alan(0, "cari_isim").toString(), kart("cari_isim").toString());
    QCOMPARE(q.alan(0, "adres1").toString(), kart("adres1").toString());
    QCOMPARE(q.alan(0, "kart_plasiyer_kodu").toString(), kart("plasiyer_kodu").toString());
    // iskosul is expected true exactly when the card has a non-empty kosul_kodu.
    QCOMPARE(q.alan(0, "iskosul").toBool(), !kart("kosul_kodu").toString().isEmpty());
    QCOMPARE(q.alan(0, "siparis_not").toString(), QStringLiteral("not"));
    QCOMPARE(q.alan(0, "kayit_carikodu").toString(), Bayi);
    QCOMPARE(q.alan(0, "muhasebe_onay").toString(), QStringLiteral("H"));
    QCOMPARE(q.alan(0, "onaylanmis").toString(), QStringLiteral("H"));
    QCOMPARE(q.alan(0, "sevktipi").toString(), QStringLiteral("A"));
    QCOMPARE(q.alan(0, "sevkfirma").toString(), QStringLiteral("Kargo"));
    QCOMPARE(q.alan(0, "sube_kodu").toString(), QStringLiteral("2"));
    QCOMPARE(q.alan(0, "depo_kodu").toInt(), 3);
    // brut 40; lines net 38, less 5 %: 36.10; VAT 19 x 20 % + 17.10 x 10 % = 5.51.
    QCOMPARE(q.alan(0, "brut_toplam").toDouble(), 40.0);
    // iskonto 3.9 is the line discount 2 (20 - 18) plus genel_isk1t 1.9, which is 5 % of the 38
    // line net. genel_toplam 41.61 is aratoplam 36.1 plus VAT 5.51.
    QCOMPARE(q.alan(0, "iskonto").toDouble(), 3.9);
    QCOMPARE(q.alan(0, "genel_isk1o").toDouble(), 5.0);
    QCOMPARE(q.alan(0, "genel_isk1t").toDouble(), 1.9);
    QCOMPARE(q.alan(0, "satir_isk").toDouble(), 2.0);
    QCOMPARE(q.alan(0, "aratoplam").toDouble(), 36.1);
    QCOMPARE(q.alan(0, "kdv").toDouble(), 5.51);
    QCOMPARE(q.alan(0, "genel_toplam").toDouble(), 41.61);
    // For these columns only their presence is checked.
    for (const char* kolon : {"tarih", "plasiyermi", "plasiyer_kodu", "kosul_kodu", "isnakliye",
                              "caricarpan", "nakliye_tutar", "il", "ilce", "vade", "genel_isk2t",
                              "genel_isk3t", "genel_isk2o", "genel_isk3o"})
        QVERIFY2(q.kolonlar().contains(QLatin1String(kolon)), kolon);

    // A transferred order still shows, with its state.
    yap(QStringLiteral("update tb_siparis set onaylanmis = 'E' where siparis_no = :N"), {no});
    QCOMPARE(CagriYap(destek->db(), baslikCagrisi(no)).alan(0, "onaylanmis").toString(),
             QStringLiteral("E"));
}

// The expected text is looked for inside the refusal. The dealer and the sales user get
// SadeceDestek, and the colleague gets a refusal naming Destek, who holds the lock. Destek itself
// asks for an order that does not exist.
void TstOnay::baslikReddi_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("red");
    QTest::newRow("bayi") << Bayi << false << SadeceDestek;
    QTest::newRow("plasiyer") << Plasiyer << true << SadeceDestek;
    QTest::newRow("kilitleyen meslektaş") << Meslektas << true << Destek;
    QTest::newRow("olmayan sipariş") << Destek << true << QStringLiteral("Sipariş bulunamadı");
}

void TstOnay::baslikReddi() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    QFETCH(QString, red);
    const auto destek = giris(Destek);
    const int no = siparis({{Urun, 10, 2, 0, 20}});
    CagriYap(destek->db(), kilitle(no, QStringLiteral("k")));
    // The Destek row opens no second session. It uses Destek's own session and asks for no +
    // 100000, a number the test expects to be absent.
    const auto baska = kullanici == Destek ? nullptr : giris(kullanici, plasiyer);
    const QSqlDatabase db = baska ? baska->db() : destek->db();
    const int istenen = kullanici == Destek ? no + 100000 : no;
    const QString cevap = CagriReddi(db, baslikCagrisi(istenen));
    QVERIFY2(cevap.contains(red), qPrintable(cevap));
}

QTEST_GUILESS_MAIN(TstOnay)
#include "tst_onay.moc"
