// The complementary groups on the server, called as the client calls them on logged-in
// connections: sales support defines groups and members, everyone reads them, nobody else
// changes them, two staff on one group keep each other's work, and the product summary and
// the search follow every change.
#include "catalogue/TfrmTamamlayiciUrun.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "salessupport/uTamamlayici.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TTestVeritabani.h"

#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

// The dealer logs in with its customer code, the others as staff; only Destek and Meslektas are
// expected to pass the support check.
const QString Bayi = QStringLiteral("120.01.001");
const QString Plasiyer = QStringLiteral("plasiyer1");
const QString Destek = QStringLiteral("destek");
const QString Meslektas = QStringLiteral("tst_tamamlayici_destek");
// The exact refusal text that the dealer and the representative must get for every change.
const QString SadeceDestek =
    QStringLiteral("Bu işlem yalnızca satış destek kullanıcılarına açıktır.");

// id 0 asks for a new group and any other id renames that group; surum is the version the caller
// last read, and kod defaults to 'T' so that init can delete every group these tests create.
TCagri kaydet(int id, const QString& aciklama, int surum = 0,
              const QString& kod = QStringLiteral("T")) {
    return {TfrmTamamlayici::GrupKaydetSorgusu, {id, kod, aciklama, surum}};
}
TCagri sil(int id) {
    return {TfrmTamamlayici::GrupSilSorgusu, {id}};
}
TCagri uyeEkle(int id, const QString& kod) {
    return {TfrmTamamlayici::UyeEkleSorgusu, {id, kod}};
}
TCagri uyeSil(int id, const QString& kod) {
    return {TfrmTamamlayici::UyeSilSorgusu, {id, kod}};
}
TCagri uyeler(int id) {
    return {TfrmTamamlayici::UyeSorgusu, {id}};
}
TCagri urunGruplari(const QString& kod) {
    return {TfrmTamamlayiciUrun::GrupSorgusu, {kod}};
}
TCagri kodlar(int id) {
    return {TfrmTamamlayiciUrun::KodSorgusu, {id}};
}
// The search as the search page sends a complementary search.
TCagri liste(const QString& tamamlayici) {
    // The values bind by position to the 14 placeholders: empty METIN and filters, the dealer as
    // CARIKOD, the code list as TAMAMLAYICI and false for KMP, YENI and ISPLASIYER, so this list
    // must keep the placeholders' order.
    return {QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,"
                           ":ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,"
                           ":ISPLASIYER"),
            {QString(), QString(), Bayi, QString(), QString(), QString(), QString(), QString(),
             QString(), tamamlayici, QString(), false, false, false}};
}

// One column of every row as text, in result order, so whole result lists can be compared in one
// QCOMPARE.
QStringList sutun(const TSorgu& q, const QString& ad) {
    QStringList degerler;
    for (int i = 0; i < q.kayitSayisi(); ++i)
        degerler << q.alan(i, ad).toString();
    return degerler;
}

} // namespace

class TstTamamlayici : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void tanimVeOkuma();
    void gruplarAciklamaSirasinda();
    void reddedilenDegisiklik_data();
    void reddedilenDegisiklik();
    void destekDisiReddedilir_data();
    void destekDisiReddedilir();
    void ikiPersonelAyniGrupta();
    void eskiSurumleAdDegismez();
    void grupSilinince();

private:
    std::unique_ptr<TOturumluBaglanti> giris(const QString& kod, bool plasiyer = true) const;
    // Every group and member as one text, to show that a refused call wrote nothing.
    QString durum() const;
    bool ozetBayragi(const QString& kod) const;
    int yeniGrup(const QSqlDatabase& db, const QString& aciklama) const;

    std::unique_ptr<TTestVeritabani> m_vt;
    // Products in no group at the start.
    QStringList m_bos;
};

void TstTamamlayici::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // ON CONFLICT DO NOTHING lets the setup run again on a database where this user already
    // exists; with KULLANICITIPI 2 it is used below for support-only calls alongside Destek.
    SqlYap(m_vt->db(),
           QStringLiteral("INSERT INTO tb_plasiyer (PLASIYER_GIRIS_KODU, ADI, SIFRE, "
                          "KULLANICITIPI) VALUES (:K, 'Tamamlayıcı Meslektaş', "
                          "fn_SifreOzeti(upper(md5('1234'))), 2) "
                          "ON CONFLICT (PLASIYER_GIRIS_KODU) DO NOTHING"),
           {Meslektas});
    // Each call must return an empty string; the flag matches the plasiyer argument that giris
    // later logs in with, false only for the dealer.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false), QString());
    // Three products that no group holds yet, lowest codes first; the tests use them as members,
    // so each one's summary flag starts false.
    TSorgu bos(m_vt->db(),
               QStringLiteral("select s.stok_kodu from tblstsabit s where not exists (select "
                              "from tb_tamamlayici_urundetay d where d.stok_kodu = s.stok_kodu) "
                              "order by s.stok_kodu limit 3"));
    bos.ac();
    m_bos = sutun(bos, QStringLiteral("stok_kodu"));
    QCOMPARE(m_bos.size(), 3);
}

void TstTamamlayici::cleanupTestCase() {
    m_vt.reset();
}

void TstTamamlayici::init() {
    // m_vt is null when initTestCase skipped; otherwise every group with kod 'T' left by an
    // earlier test is removed before the next one.
    if (m_vt)
        SqlYap(m_vt->db(), QStringLiteral("delete from tb_tamamlayici_urun where kod = 'T'"));
}

std::unique_ptr<TOturumluBaglanti> TstTamamlayici::giris(const QString& kod, bool plasiyer) const {
    // A failed login is only logged here, not turned into a test failure.
    auto b = std::make_unique<TOturumluBaglanti>(*m_vt, kod, 1, plasiyer);
    if (!b->acik())
        qWarning("login of %s: %s", qPrintable(kod), qPrintable(b->hata()));
    return b;
}

QString TstTamamlayici::durum() const {
    // Read on the test database's own connection: groups as 'id kod aciklama surum' by id, then
    // members as 'id stok_kodu' by inckeyno, so any write, reorder or version bump changes the
    // text.
    return TekDeger(m_vt->db(),
                    QStringLiteral("select concat_ws(' / ', (select string_agg(format('%s %s %s "
                                   "%s', tamamlayici_id, kod, aciklama, surum), ';' order by "
                                   "tamamlayici_id) from tb_tamamlayici_urun), (select "
                                   "string_agg(format('%s %s', tamamlayici_id, stok_kodu), ';' "
                                   "order by inckeyno) from tb_tamamlayici_urundetay))"))
        .toString();
}

bool TstTamamlayici::ozetBayragi(const QString& kod) const {
    // The product's tamamlayici flag in tb_urunozet.
    return TekDeger(m_vt->db(),
                    QStringLiteral("select tamamlayici from tb_urunozet where stok_kodu = :K"),
                    {kod})
        .toBool();
}

int TstTamamlayici::yeniGrup(const QSqlDatabase& db, const QString& aciklama) const {
    // Creates a group with kaydet(0, ...) on the given connection and returns the id from the
    // first result row.
    const TSorgu q = CagriYap(db, kaydet(0, aciklama));
    return q.alan(0, QStringLiteral("tamamlayici_id")).toInt();
}

// A group defined, filled, renamed and emptied again by sales support; read by a dealer on the
// way, with the summary flag and the search following each step.
void TstTamamlayici::tanimVeOkuma() {
    const auto destek = giris(Destek);
    const auto bayi = giris(Bayi, false);
    const QString a = m_bos[0];
    const QString b = m_bos[1];
    QVERIFY(!ozetBayragi(a));

    // The padded name is stored trimmed, since urunGruplari later returns 'Test Grubu'; a new
    // group starts at version 1.
    const TSorgu yeni = CagriYap(destek->db(), kaydet(0, QStringLiteral("  Test Grubu  ")));
    const int id = yeni.alan(0, QStringLiteral("tamamlayici_id")).toInt();
    QVERIFY(id > 0);
    QCOMPARE(yeni.alan(0, QStringLiteral("surum")).toInt(), 1);

    // The lower-cased code is accepted, and the reply gives the code as the card holds it together
    // with the card's stok_adi.
    const TSorgu eklenen = CagriYap(destek->db(), uyeEkle(id, a.toLower()));
    QCOMPARE(eklenen.alan(0, QStringLiteral("stok_kodu")).toString(), a);
    const QString adi = TekDeger(m_vt->db(),
                                 QStringLiteral("select stok_adi from tblstsabit where stok_kodu = "
                                                ":K"),
                                 {a})
                            .toString();
    QCOMPARE(eklenen.alan(0, QStringLiteral("stok_adi")).toString(), adi);
    CagriYap(destek->db(), uyeEkle(id, b));
    // Adding a member sets the product's summary flag at once, with no rebuild in between.
    QVERIFY(ozetBayragi(a));

    // Members come back in the order they were added, a then b, and the dealer reads the same
    // codes through kodlar.
    const TSorgu liste1 = CagriYap(destek->db(), uyeler(id));
    QCOMPARE(sutun(liste1, QStringLiteral("stok_kodu")), (QStringList{a, b}));
    QCOMPARE(liste1.alan(0, QStringLiteral("stok_adi")).toString(), adi);
    QCOMPARE(sutun(CagriYap(bayi->db(), kodlar(id)), QStringLiteral("stok_kodu")),
             (QStringList{a, b}));
    const TSorgu gruplar = CagriYap(bayi->db(), urunGruplari(a));
    QCOMPARE(sutun(gruplar, QStringLiteral("aciklama")), QStringList{QStringLiteral("Test Grubu")});
    QCOMPARE(gruplar.alan(0, QStringLiteral("tamamlayici_id")).toInt(), id);

    // The next search of the members shows the marker.
    const TSorgu arama = CagriYap(bayi->db(), liste(TfrmTamamlayiciUrun::KodListesi({a, b})));
    QStringList bulunan = sutun(arama, QStringLiteral("stok_kodu"));
    // The search's row order is not part of the rule, so the codes are sorted before they are
    // compared.
    bulunan.sort();
    QCOMPARE(bulunan, (QStringList{a, b}));
    QCOMPARE(sutun(arama, QStringLiteral("tamamlayici")),
             (QStringList{QStringLiteral("1"), QStringLiteral("1")}));

    // Renaming with the version read (1) succeeds and returns version 2, and the dealer sees the
    // new name straight away.
    const TSorgu ad = CagriYap(destek->db(), kaydet(id, QStringLiteral("Yeni Ad"), 1));
    QCOMPARE(ad.alan(0, QStringLiteral("surum")).toInt(), 2);
    QCOMPARE(sutun(CagriYap(bayi->db(), urunGruplari(b)), QStringLiteral("aciklama")),
             QStringList{QStringLiteral("Yeni Ad")});

    QCOMPARE(CagriYap(destek->db(), uyeSil(id, a)).alan(0, QStringLiteral("silinen")).toInt(), 1);
    // A second removal of the same member reports 0 rows instead of failing.
    QCOMPARE(CagriYap(destek->db(), uyeSil(id, a)).alan(0, QStringLiteral("silinen")).toInt(), 0);
    // a is now in no group and loses the flag, b is still a member and keeps it, and the search
    // shows a's marker as 0.
    QVERIFY(!ozetBayragi(a));
    QVERIFY(ozetBayragi(b));
    QCOMPARE(sutun(CagriYap(bayi->db(), liste(TfrmTamamlayiciUrun::KodListesi({a}))),
                   QStringLiteral("tamamlayici")),
             QStringList{QStringLiteral("0")});
    QVERIFY(CagriYap(bayi->db(), urunGruplari(a)).bos());
}

void TstTamamlayici::gruplarAciklamaSirasinda() {
    const auto destek = giris(Destek);
    // Z is created before A, so a listing by id would put Z first; the result must follow aciklama
    // instead.
    const int z = yeniGrup(destek->db(), QStringLiteral("ZZZ Son"));
    const int a = yeniGrup(destek->db(), QStringLiteral("AAA İlk"));
    const TSorgu q = CagriYap(destek->db(), {TfrmTamamlayici::GrupSorgusu, {}});
    const QStringList adlar = sutun(q, QStringLiteral("aciklama"));
    QStringList sirali = adlar;
    // The whole returned list is compared with its QString-sorted copy, including groups this test
    // did not make.
    std::sort(sirali.begin(), sirali.end());
    QCOMPARE(adlar, sirali);
    const QStringList idler = sutun(q, QStringLiteral("tamamlayici_id"));
    QVERIFY(idler.indexOf(QString::number(a)) < idler.indexOf(QString::number(z)));
}

void TstTamamlayici::reddedilenDegisiklik_data() {
    QTest::addColumn<int>("cagri");
    QTest::addColumn<QString>("mesaj");
    // The number is the index into cagrilar in reddedilenDegisiklik, so these rows and that array
    // must stay in the same order.
    const QString bosAd = QStringLiteral("Tamamlayıcı grubun açıklamasını girmelisiniz.");
    QTest::newRow("new group without a name") << 0 << bosAd;
    QTest::newRow("new group, blanks only") << 1 << bosAd;
    QTest::newRow("rename to nothing") << 2 << bosAd;
    QTest::newRow("unknown product") << 3 << QStringLiteral("Stok kodu bulunamadı: YOK-KOD-1");
    QTest::newRow("no product") << 4 << QStringLiteral("Stok kodunu girmelisiniz.");
    // %1 is filled in with m_bos[0], the member the group already holds.
    QTest::newRow("product twice") << 5 << QStringLiteral("Bu stok zaten grupta: %1");
    QTest::newRow("member of a missing group")
        << 6 << QStringLiteral("Tamamlayıcı grup bulunamadı (silinmiş olabilir): 0");
    QTest::newRow("rename of a missing group")
        << 7 << QStringLiteral("Tamamlayıcı grup bulunamadı (silinmiş olabilir): -5");
    // 201 characters, one over the limit.
    QTest::newRow("name too long")
        << 8 << QStringLiteral("Grup açıklaması en fazla 200 karakter olabilir.");
}

void TstTamamlayici::reddedilenDegisiklik() {
    QFETCH(int, cagri);
    QFETCH(QString, mesaj);
    const auto destek = giris(Destek);
    // The group already holds m_bos[0], so the duplicate case has something to collide with, and
    // the rename case has a real id to aim at.
    const int id = yeniGrup(destek->db(), QStringLiteral("Dolu"));
    CagriYap(destek->db(), uyeEkle(id, m_bos[0]));
    const TCagri cagrilar[] = {kaydet(0, QString()),
                               kaydet(0, QStringLiteral("   ")),
                               kaydet(id, QString(), 1),
                               uyeEkle(id, QStringLiteral("YOK-KOD-1")),
                               uyeEkle(id, QStringLiteral(" ")),
                               uyeEkle(id, m_bos[0]),
                               uyeEkle(0, m_bos[1]),
                               kaydet(-5, QStringLiteral("Ad"), 1),
                               kaydet(0, QString(201, QLatin1Char('x')))};
    // Taken after the setup, so the comparison covers only the refused call.
    const QString once = durum();
    if (mesaj.contains(QLatin1String("%1")))
        mesaj = mesaj.arg(m_bos[0]);
    QCOMPARE(CagriReddi(destek->db(), cagrilar[cagri]), mesaj);
    QCOMPARE(durum(), once);
}

void TstTamamlayici::destekDisiReddedilir_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<int>("cagri");
    const char* adlar[] = {"new group", "rename", "delete group", "add member", "remove member"};
    for (int i = 0; i < int(std::size(adlar)); ++i) {
        // Five calls for each of the two users gives ten rows; i indexes cagrilar in
        // destekDisiReddedilir in this same order.
        QTest::addRow("dealer, %s", adlar[i]) << Bayi << false << i;
        QTest::addRow("representative, %s", adlar[i]) << Plasiyer << true << i;
    }
}

void TstTamamlayici::destekDisiReddedilir() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    QFETCH(int, cagri);
    const auto destek = giris(Destek);
    // Set up by support, so the rename, delete and member calls all have a real group and member
    // to aim at.
    const int id = yeniGrup(destek->db(), QStringLiteral("Korunan"));
    CagriYap(destek->db(), uyeEkle(id, m_bos[0]));
    const TCagri cagrilar[] = {kaydet(0, QStringLiteral("Yabancı")),
                               kaydet(id, QStringLiteral("Yabancı"), 1), sil(id),
                               uyeEkle(id, m_bos[1]), uyeSil(id, m_bos[0])};
    // The outsider logs in only after the setup, so the state taken next already holds the group
    // and its member.
    const auto baska = giris(kullanici, plasiyer);
    const QString once = durum();
    QCOMPARE(CagriReddi(baska->db(), cagrilar[cagri]), SadeceDestek);
    QCOMPARE(durum(), once);
    // Reading stays open to them.
    QCOMPARE(sutun(CagriYap(baska->db(), kodlar(id)), QStringLiteral("stok_kodu")),
             QStringList{m_bos[0]});
}

// While one staff member's addition is still open, a colleague adds to the same group without
// waiting, and both members stay.
void TstTamamlayici::ikiPersonelAyniGrupta() {
    const auto destek = giris(Destek);
    const auto meslektas = giris(Meslektas);
    const int id = yeniGrup(destek->db(), QStringLiteral("Ortak"));
    // The test runs on one thread: if the colleague's add waited for this open transaction it
    // would never return, because the commit only comes after it.
    QSqlDatabase birinci = destek->db();
    QVERIFY(birinci.transaction());
    // m_bos[0] is added but left uncommitted.
    CagriYap(birinci, uyeEkle(id, m_bos[0]));
    CagriYap(meslektas->db(), uyeEkle(id, m_bos[1]));
    // A removal meanwhile touches only its own row.
    CagriYap(meslektas->db(), uyeEkle(id, m_bos[2]));
    CagriYap(meslektas->db(), uyeSil(id, m_bos[2]));
    // After the commit both added members remain, and m_bos[2], added and removed in the meantime,
    // is gone; each flag follows its product.
    QVERIFY(birinci.commit());
    QCOMPARE(sutun(CagriYap(meslektas->db(), uyeler(id)), QStringLiteral("stok_kodu")),
             (QStringList{m_bos[0], m_bos[1]}));
    QVERIFY(ozetBayragi(m_bos[0]));
    QVERIFY(ozetBayragi(m_bos[1]));
    QVERIFY(!ozetBayragi(m_bos[2]));
}

void TstTamamlayici::eskiSurumleAdDegismez() {
    const auto destek = giris(Destek);
    const auto meslektas = giris(Meslektas);
    const int id = yeniGrup(destek->db(), QStringLiteral("İlk Ad"));
    // The colleague renames with version 1, which moves the group to version 2.
    CagriYap(meslektas->db(), kaydet(id, QStringLiteral("Meslektaşın Adı"), 1));
    const QString once = durum();
    // Support still holds version 1, so its rename is refused with the reload message and the
    // state is left unchanged.
    QCOMPARE(CagriReddi(destek->db(), kaydet(id, QStringLiteral("Benim Adım"), 1)),
             QStringLiteral("Grup siz okuduktan sonra başka bir kullanıcı tarafından "
                            "değiştirildi; listeyi yenileyip yeniden deneyin."));
    QCOMPARE(durum(), once);
    // With the version read again the rename goes through.
    CagriYap(destek->db(), kaydet(id, QStringLiteral("Benim Adım"), 2));
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select aciklama from tb_tamamlayici_urun where "
                                     "tamamlayici_id = :I"),
                      {id})
                 .toString(),
             QStringLiteral("Benim Adım"));
}

void TstTamamlayici::grupSilinince() {
    const auto destek = giris(Destek);
    const auto bayi = giris(Bayi, false);
    const int id = yeniGrup(destek->db(), QStringLiteral("Silinecek"));
    // Kalan also holds m_bos[1], so deleting the other group must leave that product flagged.
    const int kalan = yeniGrup(destek->db(), QStringLiteral("Kalan"));
    CagriYap(destek->db(), uyeEkle(id, m_bos[0]));
    CagriYap(destek->db(), uyeEkle(id, m_bos[1]));
    CagriYap(destek->db(), uyeEkle(kalan, m_bos[1]));
    // Deleting the group removes its member rows too, as the count taken on the database's own
    // connection shows.
    QCOMPARE(CagriYap(destek->db(), sil(id)).alan(0, QStringLiteral("silinen")).toInt(), 1);
    QVERIFY(CagriYap(destek->db(), uyeler(id)).bos());
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select count(*) from tb_tamamlayici_urundetay where "
                                     "tamamlayici_id = :I"),
                      {id})
                 .toInt(),
             0);
    // The product left in no group loses its marker; the one still in another keeps it.
    QVERIFY(!ozetBayragi(m_bos[0]));
    QVERIFY(ozetBayragi(m_bos[1]));
    QCOMPARE(sutun(CagriYap(bayi->db(), urunGruplari(m_bos[1])), QStringLiteral("aciklama")),
             QStringList{QStringLiteral("Kalan")});
    // A second delete of the same id reports 0 rather than failing.
    QCOMPARE(CagriYap(destek->db(), sil(id)).alan(0, QStringLiteral("silinen")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TstTamamlayici)
#include "tst_tamamlayici.moc"
