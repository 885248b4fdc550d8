// The arithmetic of the add-to-basket window: box suggestions, allowed quantities, the pocket
// discount and its price rounded half to even; and which grid columns the window follows.
#include "basket/TSepetHesaplari.h"
#include "basket/uSiparisEkle.h"
#include "core/TProperties.h"
#include "shell/TKolonDuzeni.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using TIskonto = std::optional<double>;
// Registers std::optional<double> with QMetaType; QTest::addColumn<TIskonto> in
// fiyattanIskonto_data needs that to compile.
Q_DECLARE_METATYPE(TIskonto)

class TstSepetHesaplari : public QObject {
    Q_OBJECT
private slots:
    void koliOnerisi_data();
    void koliOnerisi();
    void minimumKati_data();
    void minimumKati();
    void ikiOndalik_data();
    void ikiOndalik();
    void iskontoluFiyat_data();
    void iskontoluFiyat();
    void fiyattanIskonto_data();
    void fiyattanIskonto();
    void kolonlar_data();
    void kolonlar();
};

// The rows expect a suggestion when the quantity is at least half a box and not a whole number of
// boxes. So 13 of 10 suggests even though its remainder of 3 is under half, while 3 of 10 does
// not. Box sizes of 1 or 0 never suggest and leave the quantity unchanged.
void TstSepetHesaplari::koliOnerisi_data() {
    QTest::addColumn<double>("miktar");
    QTest::addColumn<int>("koli");
    QTest::addColumn<bool>("oneri");
    QTest::addColumn<double>("tamamlanan");
    QTest::newRow("7 of 10: fill to 10") << 7.0 << 10 << true << 10.0;
    QTest::newRow("3 of 10: below half") << 3.0 << 10 << false << 10.0;
    QTest::newRow("13 of 10: fill to 20") << 13.0 << 10 << true << 20.0;
    QTest::newRow("20 of 10: whole boxes") << 20.0 << 10 << false << 20.0;
    QTest::newRow("10 of 10: the box itself") << 10.0 << 10 << false << 10.0;
    QTest::newRow("exactly half a box") << 6.0 << 12 << true << 12.0;
    QTest::newRow("just below half a box") << 5.0 << 12 << false << 12.0;
    QTest::newRow("boxes of one never ask") << 7.0 << 1 << false << 7.0;
    QTest::newRow("no box size") << 7.0 << 0 << false << 7.0;
}

void TstSepetHesaplari::koliOnerisi() {
    QFETCH(double, miktar);
    QFETCH(int, koli);
    QFETCH(bool, oneri);
    QFETCH(double, tamamlanan);
    QCOMPARE(TSepetHesaplari::KoliOnerisi(miktar, koli), oneri);
    // KoliyeTamamla is checked even where no suggestion is made: 3 of 10 still rounds up to 10.
    QCOMPARE(TSepetHesaplari::KoliyeTamamla(miktar, koli), tamamlanan);
}

// A quantity passes only as a whole multiple of the minimum, so 3 is refused although it divides
// 6. Minimums of 0 and 1 both accept 7.
void TstSepetHesaplari::minimumKati_data() {
    QTest::addColumn<double>("miktar");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<bool>("kabul");
    QTest::newRow("minimum 6, 10 refused") << 10.0 << 6 << false;
    QTest::newRow("minimum 6, 12 accepted") << 12.0 << 6 << true;
    QTest::newRow("minimum 6, 6 accepted") << 6.0 << 6 << true;
    QTest::newRow("minimum 6, 3 refused") << 3.0 << 6 << false;
    QTest::newRow("minimum 0 does not restrict") << 7.0 << 0 << true;
    QTest::newRow("minimum 1") << 7.0 << 1 << true;
}

void TstSepetHesaplari::minimumKati() {
    QFETCH(double, miktar);
    QFETCH(int, minimum);
    QFETCH(bool, kabul);
    QCOMPARE(TSepetHesaplari::MinimumunKati(miktar, minimum), kabul);
}

// The rounding works on the decimal value as typed. 2.675 is held in binary slightly below itself,
// yet must give 2.68. 2.665 goes to 2.66 and 1.005 to 1.00 because 6 and 0 are even. 0.125, an
// exact binary half, goes down to 0.12, and 0.135 goes up to 0.14. The minus sign does not change
// the direction.
void TstSepetHesaplari::ikiOndalik_data() {
    QTest::addColumn<double>("deger");
    QTest::addColumn<double>("sonuc");
    QTest::newRow("half down to even") << 0.125 << 0.12;
    QTest::newRow("half up to even") << 0.135 << 0.14;
    QTest::newRow("typed half stored below it") << 2.675 << 2.68;
    QTest::newRow("typed half to even below") << 2.665 << 2.66;
    QTest::newRow("1.005 to even") << 1.005 << 1.0;
    QTest::newRow("negative half") << -2.675 << -2.68;
    QTest::newRow("not a half") << 3.14159 << 3.14;
    QTest::newRow("large amount") << 1234567.125 << 1234567.12;
    QTest::newRow("whole") << 10.0 << 10.0;
}

void TstSepetHesaplari::ikiOndalik() {
    QFETCH(double, deger);
    QFETCH(double, sonuc);
    // QCOMPARE compares doubles fuzzily, but only differences near the last bits pass, so 2.67 is
    // still told apart from 2.68.
    QCOMPARE(TSepetHesaplari::IkiOndalik(deger), sonuc);
}

// The expected price is the net reduced by the percentage, then rounded half to even to cents.
// 10.25 at 50 % is 5.125, which goes to 5.12. 10.35 times one half lands just below 5.175 in
// binary, yet 5.18 is expected.
void TstSepetHesaplari::iskontoluFiyat_data() {
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("iskonto");
    QTest::addColumn<double>("fiyat");
    QTest::newRow("half of 10,25 goes down to even") << 10.25 << 50.0 << 5.12;
    QTest::newRow("half of 10,35 goes up to even") << 10.35 << 50.0 << 5.18;
    QTest::newRow("12,5 % of 100") << 100.0 << 12.5 << 87.5;
    QTest::newRow("no discount") << 45.9 << 0.0 << 45.9;
    QTest::newRow("no net price") << 0.0 << 10.0 << 0.0;
}

void TstSepetHesaplari::iskontoluFiyat() {
    QFETCH(double, net);
    QFETCH(double, iskonto);
    QFETCH(double, fiyat);
    QCOMPARE(TSepetHesaplari::IskontoluFiyat(net, iskonto), fiyat);
}

// The reverse computation gives the percentage the price lies below the net, to two decimals. 70
// of 80 is 12.5; 2 of 3 is 33.333…, giving 33.33. 7.99 of 8 is 0.125 %, a half that goes to 0.12.
// A zero net has no percentage, so the result is empty.
void TstSepetHesaplari::fiyattanIskonto_data() {
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<TIskonto>("iskonto");
    QTest::newRow("70 of 80") << 80.0 << 70.0 << TIskonto(12.5);
    QTest::newRow("a third") << 3.0 << 2.0 << TIskonto(33.33);
    QTest::newRow("a half cent goes to even") << 8.0 << 7.99 << TIskonto(0.12);
    QTest::newRow("the net price itself") << 80.0 << 80.0 << TIskonto(0.0);
    QTest::newRow("no net price: nothing to compute") << 0.0 << 5.0 << TIskonto();
}

void TstSepetHesaplari::fiyattanIskonto() {
    QFETCH(double, net);
    QFETCH(double, fiyat);
    QFETCH(TIskonto, iskonto);
    const TIskonto sonuc = TSepetHesaplari::FiyattanIskonto(net, fiyat);
    // If the presence differs, QCOMPARE fails and returns here, so *sonuc below is read only when
    // the expected row holds a value.
    QCOMPARE(sonuc.has_value(), iskonto.has_value());
    if (iskonto)
        QCOMPARE(*sonuc, *iskonto);
}

// A flag of 1 shows its column, and a flag of 2 or a missing flag keeps it hidden. kl_stok_durumu
// or kl_bakiye alone shows the warehouse columns. The first extra warehouse needs StokDurum of at
// least 2 and the second needs 3. kl_TedarikciDurum drives the factory column.
void TstSepetHesaplari::kolonlar_data() {
    QTest::addColumn<QVariantMap>("bayraklar");
    QTest::addColumn<int>("stokDurum");
    // liste, net, kdvli, depo1, depo2, fabrika
    QTest::addColumn<QList<bool>>("gorunur");
    const QVariantMap hepsi{
        {"kl_liste_fiyati", 1}, {"kl_net_maliyet", 1}, {"kl_kdv_dahil_net_maliyet", 1},
        {"kl_stok_durumu", 1},  {"kl_bakiye", 1},      {"kl_TedarikciDurum", 1}};
    QTest::newRow("everything, three warehouses")
        << hepsi << 3 << QList<bool>{true, true, true, true, true, true};
    QTest::newRow("one warehouse")
        << hepsi << 1 << QList<bool>{true, true, true, false, false, true};
    QTest::newRow("two warehouses")
        << hepsi << 2 << QList<bool>{true, true, true, true, false, true};
    QTest::newRow("nothing") << QVariantMap() << 3
                             << QList<bool>{false, false, false, false, false, false};
    QTest::newRow("locked flags stay hidden")
        << QVariantMap{{"kl_liste_fiyati", 2}, {"kl_net_maliyet", 1}, {"kl_TedarikciDurum", 2}} << 3
        << QList<bool>{false, true, false, false, false, false};
    QTest::newRow("balance alone shows the warehouses")
        << QVariantMap{{"kl_bakiye", 1}} << 3
        << QList<bool>{false, false, false, true, true, false};
    QTest::newRow("status alone shows the warehouses")
        << QVariantMap{{"kl_stok_durumu", 1}} << 2
        << QList<bool>{false, false, false, true, false, false};
}

void TstSepetHesaplari::kolonlar() {
    QFETCH(QVariantMap, bayraklar);
    QFETCH(int, stokDurum);
    QFETCH(QList<bool>, gorunur);
    // Declared before ayarlar, so the temporary directory outlives it and is removed when the row
    // ends. Each row therefore starts from a fresh location.
    QTemporaryDir klasor;
    TProperties ayarlar(klasor.path());
    ayarlar.StokDurum = stokDurum;
    ayarlar.StokDurumCaption = QStringLiteral("Merkez");
    ayarlar.StokDurumCaption1 = QStringLiteral("İzmir");
    ayarlar.StokDurumCaption2 = QStringLiteral("Ankara Şube");
    TKolonDuzeni duzen;
    // Only the keys present in the row are set; absent flags stay at TKolonDuzeni's default.
    for (auto it = bayraklar.cbegin(); it != bayraklar.cend(); ++it)
        duzen.setBayrak(it.key(), it.value().toInt());
    const TSiparisEkleKolonlari k = TSiparisEkleKolonlari::Oku(duzen, ayarlar);
    QCOMPARE((QList<bool>{k.listeFiyati, k.netFiyat, k.kdvliNetFiyat, k.depo1, k.depo2, k.fabrika}),
             gorunur);
    // The headings are copied from the settings whether or not their columns show. The factory
    // heading is fixed text that does not come from ayarlar.
    QCOMPARE(k.depoBasligi, QStringLiteral("Merkez"));
    QCOMPARE(k.depoBasligi1, QStringLiteral("İzmir"));
    QCOMPARE(k.depoBasligi2, QStringLiteral("Ankara Şube"));
    QCOMPARE(k.fabrikaBasligi, QStringLiteral("Fabrika Stok"));
}

QTEST_GUILESS_MAIN(TstSepetHesaplari)
#include "tst_sepet_hesaplari.moc"
