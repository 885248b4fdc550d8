// The per-user column layout: which elements each flag switches (with the warehouse rule),
// reading a dealer's or a representative's row through his own session, and saving it back
// without touching what only the distributor may set.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "core/uVariables.h"
#include "shell/TKolonDuzeni.h"
#include "support/OturumluBaglanti.h"
#include "support/TTestVeritabani.h"

#include <QtTest>

namespace {

// Customer codes that initTestCase inserts; both share representative code P99. PKOLON is the
// representative's plasiyer_giris_kodu.
const QString Bayi = QStringLiteral("T.KOLON.001");
const QString Bayi2 = QStringLiteral("T.KOLON.002");
const QString Plasiyer = QStringLiteral("PKOLON");

// Turns the name and visibility pairs from gorunurlukler into a lookup by element name. A
// duplicate name stops the whole run through qFatal, instead of letting the later value win
// silently, as QHash::insert would.
QHash<QString, bool> tablo(const TKolonDuzeni& duzen, int stokDurum) {
    QHash<QString, bool> sonuc;
    for (const auto& [ad, gorunur] : duzen.gorunurlukler(stokDurum)) {
        // An element switched twice in one pass would flicker and hide the real answer.
        if (sonuc.contains(ad))
            qFatal("%s is switched twice", qPrintable(ad));
        sonuc.insert(ad, gorunur);
    }
    return sonuc;
}

// Sets every flag listed by bayraklar() to the same value, giving tests a uniform start from which
// to change one or two flags.
TKolonDuzeni hepsi(int deger) {
    TKolonDuzeni duzen;
    for (const TKolonBayragi& b : TKolonDuzeni::bayraklar())
        duzen.setBayrak(b.alan, deger);
    return duzen;
}

} // namespace

class TstKolonDuzeni : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void bayrakTablosu();
    void bayrakDegerleri_data();
    void bayrakDegerleri();
    void depoKurali_data();
    void depoKurali();

    void satirYoksaHepsiGizli();
    void bayiKendiSatiriniOkur();
    void plasiyerKendiSatiriniOkur();
    void kaydetKilitliyiVeTedarikciyiKorur();
    void plasiyerKaydiPlasiyerTablosuna();
    void kodTirnakliOlabilir();

private:
    // A workstation of the user, logged in.
    std::unique_ptr<TOturumluBaglanti> giris(const QString& kod, bool plasiyer = false) const;
    QVariant sunucu(const QString& sql, const QString& kod) const;

    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstKolonDuzeni::initTestCase() {
    // With no server ready, m_vt stays null but the case is not skipped, so the flag tests that
    // need no database still run; the database slots begin with VERITABANI_GEREKLI.
    if (!TTestVeritabani::hazir())
        return;
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // Three customers under representative P99. The third code, O'NEIL, carries a quote (doubled
    // inside the SQL literal) for kodTirnakliOlabilir.
    TSorgu(m_vt->db(),
           QStringLiteral("insert into tb_carisabit (cari_kod, cari_isim, plasiyer_kodu) values "
                          "(:A, 'Kolon Bir', 'P99'), (:B, 'Kolon İki', 'P99'), "
                          "('O''NEIL', 'Tırnak', 'P99')"))
        .param(QStringLiteral("A"), Bayi)
        .param(QStringLiteral("B"), Bayi2)
        .calistir();
    // The representative logs in with the PKOLON code, while plasiyer_kodu P99 links him to the
    // three customers above.
    TSorgu(m_vt->db(), QStringLiteral("insert into tb_plasiyer (plasiyer_giris_kodu, "
                                      "plasiyer_kodu, adi) values (:P, 'P99', 'Kolon Plasiyer')"))
        .param(QStringLiteral("P"), Plasiyer)
        .calistir();
}

void TstKolonDuzeni::cleanupTestCase() {
    m_vt.reset();
}

std::unique_ptr<TOturumluBaglanti> TstKolonDuzeni::giris(const QString& kod, bool plasiyer) const {
    // A non-empty result from DemoSifresiKur is only logged. The login is still attempted, and the
    // caller's acik() check is what fails the test.
    if (const QString hata = DemoSifresiKur(m_vt->db(), kod, plasiyer); !hata.isEmpty())
        qWarning("%s", qPrintable(hata));
    // Always terminal 1, as a separate session on the copy held by m_vt.
    auto b = std::make_unique<TOturumluBaglanti>(*m_vt, kod, 1, plasiyer);
    if (!b->acik())
        qWarning("login of %s: %s", qPrintable(kod), qPrintable(b->hata()));
    return b;
}

// Runs sql on m_vt's own connection, not a user session, with kod bound to :KOD. It returns the
// first column of the first row, or a null QVariant when no row comes back.
QVariant TstKolonDuzeni::sunucu(const QString& sql, const QString& kod) const {
    TSorgu q(m_vt->db(), sql);
    q.param(QStringLiteral("KOD"), kod).ac();
    return q.bos() ? QVariant() : q.satirlar().first().value(0);
}

void TstKolonDuzeni::bayrakTablosu() {
    const auto& bayraklar = TKolonDuzeni::bayraklar();
    // There are 32 flags: 31 each name a distinct settings row, and kl_TedarikciDurum comes last
    // with an empty one.
    QCOMPARE(bayraklar.size(), 32);
    QCOMPARE(bayraklar.last().alan, QStringLiteral("kl_TedarikciDurum"));
    QVERIFY(bayraklar.last().ayarSatiri.isEmpty());
    QSet<QString> satirlar, ogeler;
    for (int i = 0; i < 31; ++i) {
        QVERIFY2(!bayraklar.at(i).ayarSatiri.isEmpty(), qPrintable(bayraklar.at(i).alan));
        satirlar.insert(bayraklar.at(i).ayarSatiri);
    }
    QCOMPARE(satirlar.size(), 31);
    QCOMPARE(bayraklar.first().ayarSatiri, QStringLiteral("st_resim"));
    QCOMPARE(bayraklar.at(30).ayarSatiri, QStringLiteral("st_rafkodu"));
    // The trailing space is part of the title text, so the comparison must keep it.
    QCOMPARE(bayraklar.at(8).baslik, QStringLiteral("Tamamlayıcı "));
    // No element may belong to two flags; otherwise one flag could override another's setting for
    // the same element.
    for (const TKolonBayragi& b : bayraklar) {
        for (const QString& oge : b.ogeler) {
            QVERIFY2(!ogeler.contains(oge), qPrintable(oge));
            ogeler.insert(oge);
        }
    }
    // The elements of other screens that the layout switches by name.
    for (const char* ad :
         {"grdv_spt_ureticikodu", "grdv_Spt_birim", "Grdv_Spt_ListeFiyati", "grdv_Spt_isk1",
          "grdv_spt_KmpIsk", "grdv_spt_isk7", "lblGenel1", "numGenel3", "lblSatir4", "numSatir1",
          "Grdv_Spt_NetFiyat", "grdv_Spt_KDVNetFiyat", "Grdv_Spt_KDVNetToplam",
          "grdSepetViewRafKodu", "grdSepetViewFabrikaStok", "grdAramaViewFabrikaStok",
          "grdv_sb_StokBakiye", "grdAramaViewSizinFiat", "grdAramaViewKoliAdet"})
        QVERIFY2(ogeler.contains(QLatin1String(ad)), ad);
}

void TstKolonDuzeni::bayrakDegerleri_data() {
    QTest::addColumn<QString>("bayrak");
    QTest::addColumn<int>("deger");
    QTest::addColumn<QStringList>("ogeler");
    QTest::addColumn<bool>("gorunur");
    const QStringList isk6{"grdAramaViewIsk6", "grdv_spt_KmpIsk", "lblSatir3", "numSatir3"};
    const QStringList kdv{"grdAramaViewKDVDahilMaliyet", "grdv_Spt_KDVNetFiyat",
                          "Grdv_Spt_KDVNetToplam"};
    const QStringList fabrika{"grdAramaViewFabrikaStok", "grdSepetViewFabrikaStok"};
    // For each of these three flags, only value 1 shows its elements, while 0 and 2 hide them.
    for (int deger : {0, 1, 2}) {
        QTest::addRow("isk6 = %d", deger) << "kl_isk6" << deger << isk6 << (deger == 1);
        QTest::addRow("kdv dahil = %d", deger)
            << "kl_kdv_dahil_net_maliyet" << deger << kdv << (deger == 1);
        QTest::addRow("tedarikçi = %d", deger)
            << "kl_TedarikciDurum" << deger << fabrika << (deger == 1);
    }
    // Only 0 and 2 hide: any other number the server holds shows.
    QTest::newRow("koli adedi = 3")
        << "KL_KOLIADEDI" << 3 << QStringList{"grdAramaViewKoliAdet"} << true;
}

void TstKolonDuzeni::bayrakDegerleri() {
    QFETCH(QString, bayrak);
    QFETCH(int, deger);
    QFETCH(QStringList, ogeler);
    QFETCH(bool, gorunur);
    // Every other flag starts at the opposite setting (0 when testing 1, otherwise 1), so the
    // expected visibility can only come from the flag under test. For example, with deger 2 all
    // flags are 1, then kl_isk6 = 2 must still hide lblSatir3.
    TKolonDuzeni duzen = hepsi(deger == 1 ? 0 : 1);
    duzen.setBayrak(bayrak, deger);
    // Uses stokDurum 3, the largest warehouse count in depoKurali, so warehouse limits do not hide
    // the elements checked here.
    const auto sonuc = tablo(duzen, 3);
    for (const QString& oge : ogeler) {
        QVERIFY2(sonuc.contains(oge), qPrintable(oge));
        QCOMPARE(sonuc.value(oge), gorunur);
    }
}

void TstKolonDuzeni::depoKurali_data() {
    QTest::addColumn<int>("stokDurum");
    QTest::addColumn<int>("durumBayragi");
    QTest::addColumn<int>("bakiyeBayragi");
    // Visible status columns of the search grid (1st..4th), of the basket (1st..3rd), balance
    // likewise, then the order-balance column.
    QTest::addColumn<QString>("arama");
    QTest::addColumn<QString>("sepet");
    QTest::addColumn<QString>("aramaBakiye");
    QTest::addColumn<QString>("sepetBakiye");
    QTest::addColumn<bool>("siparisBakiye");
    // Each string holds one digit per column in the listed order, 1 for visible. With 2
    // warehouses, "1100" shows the first two search columns and hides the other two.
    QTest::newRow("1 depo") << 1 << 1 << 1 << "1000"
                            << "100"
                            << "1000"
                            << "100" << true;
    QTest::newRow("2 depo") << 2 << 1 << 1 << "1100"
                            << "110"
                            << "1100"
                            << "110" << true;
    QTest::newRow("3 depo") << 3 << 1 << 1 << "1110"
                            << "111"
                            << "1110"
                            << "111" << true;
    // stokDurum 0 gives the same columns as one warehouse.
    QTest::newRow("ayar yok") << 0 << 1 << 1 << "1000"
                              << "100"
                              << "1000"
                              << "100" << true;
    // Row trace: with stokDurum 3 and the status flag at 0, every status column is hidden ("0000",
    // "000"). The balance flag is still 1, so balance shows three columns ("1110") and the order
    // balance stays visible.
    QTest::newRow("3 depo, durum kapalı") << 3 << 0 << 1 << "0000"
                                          << "000"
                                          << "1110"
                                          << "111" << true;
    // A balance flag of 2 hides every balance column and the order-balance column, while the
    // status columns still follow the warehouse count.
    QTest::newRow("3 depo, bakiye kilitli") << 3 << 1 << 2 << "1110"
                                            << "111"
                                            << "0000"
                                            << "000" << false;
    QTest::newRow("2 depo, ikisi kapalı") << 2 << 0 << 0 << "0000"
                                          << "000"
                                          << "0000"
                                          << "000" << false;
}

void TstKolonDuzeni::depoKurali() {
    QFETCH(int, stokDurum);
    QFETCH(int, durumBayragi);
    QFETCH(int, bakiyeBayragi);
    QFETCH(QString, arama);
    QFETCH(QString, sepet);
    QFETCH(QString, aramaBakiye);
    QFETCH(QString, sepetBakiye);
    QFETCH(bool, siparisBakiye);
    // All flags start at 1, so only the two flags set next and stokDurum decide the columns
    // compared below.
    TKolonDuzeni duzen = hepsi(1);
    duzen.setBayrak(QStringLiteral("kl_stok_durumu"), durumBayragi);
    duzen.setBayrak(QStringLiteral("kl_bakiye"), bakiyeBayragi);
    const auto sonuc = tablo(duzen, stokDurum);
    // Builds the digit string for a list of elements. An element missing from the result counts as
    // hidden, because value() defaults to false.
    auto dizi = [&sonuc](const QStringList& adlar) {
        QString s;
        for (const QString& ad : adlar)
            s += sonuc.value(ad, false) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    QCOMPARE(dizi({"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2",
                   "grdAramaViewStokDurumu3"}),
             arama);
    QCOMPARE(dizi({"grdv_Spt_stokdurum", "grdv_Spt_stokdurum1", "grdv_Spt_stokdurum2"}), sepet);
    QCOMPARE(dizi({"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2",
                   "grdAramaViewBakiye3"}),
             aramaBakiye);
    QCOMPARE(dizi({"Grdv_Spt_Bakiye", "Grdv_Spt_Bakiye1", "Grdv_Spt_Bakiye2"}), sepetBakiye);
    // In every row, the order-balance column follows the balance flag alone: true for 1, false for
    // 0 or 2, whatever stokDurum is.
    QCOMPARE(sonuc.value(QStringLiteral("grdv_sb_StokBakiye")), siparisBakiye);
    // The fourth warehouse is switched off explicitly, never on.
    QVERIFY(sonuc.contains(QStringLiteral("grdAramaViewStokDurumu3")));
    QVERIFY(sonuc.contains(QStringLiteral("grdAramaViewBakiye3")));
}

void TstKolonDuzeni::satirYoksaHepsiGizli() {
    VERITABANI_GEREKLI();
    // A dealer whose customer row went away after his login.
    TSorgu(m_vt->db(), QStringLiteral("insert into tb_carisabit (cari_kod, plasiyer_kodu) "
                                      "values ('T.KOLON.GIDEN', 'P99')"))
        .calistir();
    const auto b = giris(QStringLiteral("T.KOLON.GIDEN"));
    QVERIFY(b->acik());
    // Deleted after the login, so the session exists while Oku finds no row for it.
    TSorgu(m_vt->db(), QStringLiteral("delete from tb_carisabit where cari_kod = 'T.KOLON.GIDEN'"))
        .calistir();
    const TKolonDuzeni duzen = TKolonDuzeni::Oku(b->db());
    // With no row, the title is empty, every flag reads 0, and every element is hidden even for
    // three warehouses.
    QCOMPARE(duzen.baslik, QString());
    for (const TKolonBayragi& b : TKolonDuzeni::bayraklar())
        QCOMPARE(duzen.bayrak(b.alan), 0);
    for (const auto& [ad, gorunur] : duzen.gorunurlukler(3))
        QVERIFY2(!gorunur, qPrintable(ad));
}

void TstKolonDuzeni::bayiKendiSatiriniOkur() {
    VERITABANI_GEREKLI();
    // The values are written through m_vt before the login, then read back through the dealer's
    // own session by Oku.
    TSorgu(m_vt->db(),
           QStringLiteral("update tb_carisabit set kl_baslik = 'BENİM FİYATIM', kl_carpan = 1.25, "
                          "kl_iskcarpan = 0.5, kl_resim = 0, kl_isk3 = 2, KL_KOLIADEDI = 1, "
                          "kl_TedarikciDurum = 1 where cari_kod = :KOD"))
        .param(QStringLiteral("KOD"), Bayi)
        .calistir();
    const auto b = giris(Bayi);
    QVERIFY(b->acik());
    const TKolonDuzeni duzen = TKolonDuzeni::Oku(b->db());
    QCOMPARE(duzen.baslik, QStringLiteral("BENİM FİYATIM"));
    QCOMPARE(duzen.carpan, 1.25);
    QCOMPARE(duzen.iskCarpan, 0.5);
    QCOMPARE(duzen.bayrak(QStringLiteral("kl_resim")), 0);
    QCOMPARE(duzen.bayrak(QStringLiteral("kl_isk3")), 2);
    QCOMPARE(duzen.bayrak(QStringLiteral("kl_koliadedi")), 1);
    QCOMPARE(duzen.bayrak(QStringLiteral("kl_TedarikciDurum")), 1);
    // stokDurum 1 stands for one warehouse.
    const auto sonuc = tablo(duzen, 1);
    QVERIFY(!sonuc.value(QStringLiteral("grdAramaViewResim")));
    QVERIFY(!sonuc.value(QStringLiteral("numGenel3")));
    QVERIFY(sonuc.value(QStringLiteral("grdAramaViewKoliAdet")));
    QVERIFY(sonuc.value(QStringLiteral("grdAramaViewFabrikaStok")));
}

void TstKolonDuzeni::plasiyerKendiSatiriniOkur() {
    VERITABANI_GEREKLI();
    // The representative's row and both customers' rows get different titles and opposite kl_isk1
    // values, so values read from a customer's row would show.
    TSorgu(m_vt->db(), QStringLiteral("update tb_plasiyer set kl_baslik = 'PLASİYER', kl_isk1 = 0 "
                                      "where plasiyer_giris_kodu = :KOD"))
        .param(QStringLiteral("KOD"), Plasiyer)
        .calistir();
    TSorgu(m_vt->db(), QStringLiteral("update tb_carisabit set kl_baslik = 'CARİ', kl_isk1 = 1 "
                                      "where cari_kod in (:A, :B)"))
        .param(QStringLiteral("A"), Bayi)
        .param(QStringLiteral("B"), Bayi2)
        .calistir();
    // Whatever customer he works for, the representative's own row decides.
    const auto b = giris(Plasiyer, true);
    QVERIFY(b->acik());
    TProgramUser u;
    // The empty QString() pass reads before any customer is loaded; later passes load each
    // customer first through MusteriYukle.
    for (const QString& cari : {QString(), Bayi, Bayi2}) {
        if (!cari.isEmpty())
            QVERIFY(u.MusteriYukle(b->db(), cari, true));
        const TKolonDuzeni duzen = TKolonDuzeni::Oku(b->db());
        QCOMPARE(duzen.baslik, QStringLiteral("PLASİYER"));
        QCOMPARE(duzen.bayrak(QStringLiteral("kl_isk1")), 0);
    }
}

void TstKolonDuzeni::kaydetKilitliyiVeTedarikciyiKorur() {
    VERITABANI_GEREKLI();
    // kl_isk2 = 2 is the locked value, and kl_TedarikciDurum = 1 is the value the save must keep.
    TSorgu(m_vt->db(), QStringLiteral("update tb_carisabit set kl_isk2 = 2, kl_marka = 1, "
                                      "kl_TedarikciDurum = 1, kl_baslik = 'ESKİ' "
                                      "where cari_kod = :KOD"))
        .param(QStringLiteral("KOD"), Bayi2)
        .calistir();
    // The other customer's title is read before the save, to show afterwards that Kaydet wrote
    // only Bayi2's row.
    const QVariant digerBaslik =
        sunucu(QStringLiteral("select kl_baslik from tb_carisabit where cari_kod = :KOD"), Bayi);

    const auto b = giris(Bayi2);
    QVERIFY(b->acik());
    TKolonDuzeni duzen = TKolonDuzeni::Oku(b->db());
    QCOMPARE(duzen.bayrak(QStringLiteral("kl_isk2")), 2);
    duzen.setBayrak(QStringLiteral("kl_marka"), 0);
    duzen.setBayrak(QStringLiteral("kl_TedarikciDurum"), 0);
    duzen.baslik = QStringLiteral("YENİ BAŞLIK");
    duzen.carpan = 1.1;
    duzen.iskCarpan = 0.25;
    // The save is expected to store the marka flag, the title and both multipliers, but to keep
    // kl_isk2 at 2 and kl_TedarikciDurum at 1 despite the 0 set above.
    duzen.Kaydet(b->db());

    // Reads one column of Bayi2's row through m_vt. alan is spliced into the SQL text, so only the
    // fixed column names below are passed in.
    auto oku = [this](const char* alan) {
        return sunucu(QStringLiteral("select %1 from tb_carisabit where cari_kod = :KOD")
                          .arg(QLatin1String(alan)),
                      Bayi2);
    };
    QCOMPARE(oku("kl_isk2").toInt(), 2);
    QCOMPARE(oku("kl_marka").toInt(), 0);
    QCOMPARE(oku("kl_TedarikciDurum").toInt(), 1);
    QCOMPARE(oku("kl_baslik").toString(), QStringLiteral("YENİ BAŞLIK"));
    QCOMPARE(oku("kl_carpan").toDouble(), 1.1);
    QCOMPARE(oku("kl_iskcarpan").toDouble(), 0.25);
    // Only his own row.
    QCOMPARE(
        sunucu(QStringLiteral("select kl_baslik from tb_carisabit where cari_kod = :KOD"), Bayi),
        digerBaslik);
}

void TstKolonDuzeni::plasiyerKaydiPlasiyerTablosuna() {
    VERITABANI_GEREKLI();
    // The customer's value is taken before the representative saves, so the last check can show
    // that his save left tb_carisabit unchanged.
    const QVariant cariOnce =
        sunucu(QStringLiteral("select kl_stok_adi from tb_carisabit where cari_kod = :KOD"), Bayi);
    const auto b = giris(Plasiyer, true);
    QVERIFY(b->acik());
    TProgramUser u;
    QVERIFY(u.MusteriYukle(b->db(), Bayi, true));
    TKolonDuzeni duzen = TKolonDuzeni::Oku(b->db());
    // Flips kl_stok_adi: 1 becomes 0 and anything else becomes 1, so the saved value always
    // differs from what was read.
    const int yeni = duzen.bayrak(QStringLiteral("kl_stok_adi")) == 1 ? 0 : 1;
    duzen.setBayrak(QStringLiteral("kl_stok_adi"), yeni);
    duzen.Kaydet(b->db());
    // The new value must land in the representative's own row in tb_plasiyer.
    QCOMPARE(sunucu(QStringLiteral("select kl_stok_adi from tb_plasiyer where "
                                   "plasiyer_giris_kodu = :KOD"),
                    Plasiyer)
                 .toInt(),
             yeni);
    QCOMPARE(
        sunucu(QStringLiteral("select kl_stok_adi from tb_carisabit where cari_kod = :KOD"), Bayi),
        cariOnce);
}

void TstKolonDuzeni::kodTirnakliOlabilir() {
    VERITABANI_GEREKLI();
    // O'NEIL, inserted in initTestCase, checks that a quote in the user code, and one in the
    // title, survives both Oku and Kaydet.
    const auto b = giris(QStringLiteral("O'NEIL"));
    QVERIFY(b->acik());
    TKolonDuzeni duzen = TKolonDuzeni::Oku(b->db());
    duzen.baslik = QStringLiteral("Tırnak ' içinde");
    duzen.Kaydet(b->db());
    // A fresh Oku on the same session reads the saved title back from the server.
    QCOMPARE(TKolonDuzeni::Oku(b->db()).baslik, QStringLiteral("Tırnak ' içinde"));
}

QTEST_GUILESS_MAIN(TstKolonDuzeni)
#include "tst_kolon_duzeni.moc"
