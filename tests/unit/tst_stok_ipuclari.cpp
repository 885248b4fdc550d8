// The texts and pictures of the coded cells of product rows: stock status hints per grid,
// column and user kind, purchase/basket markers, price hints, campaign/equivalents/
// complementary hints, balance colours and the icon set behind them.
#include "urun/TDurumIkonlari.h"
#include "urun/TStokIpuclari.h"

#include <QLocale>
#include <QtTest>

using G = TStokIpuclari::TGrid;
// The enum must be registered as a metatype before QTest::addColumn and QFETCH can use it as a
// column type.
Q_DECLARE_METATYPE(TStokIpuclari::TGrid)

class TstStokIpuclari : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void durumIpucu_data();
    void durumIpucu();
    void siparisMetinleri();
    void durumPencereMetinleri();

    void stokIcon_data();
    void stokIcon();

    void listeFiyati_data();
    void listeFiyati();
    void satisFiyati();
    void sayiBicimleri_data();
    void sayiBicimleri();

    void digerIpuclari_data();
    void digerIpuclari();

    void bakiyeRenkleri_data();
    void bakiyeRenkleri();
    void ikonlarCizilir();
    void muadilIkonlariAyarlaAyrilir();
};

// Runs once before all slots. Default-constructed QLocale objects then format with a comma for
// decimals and a dot for thousands, which the price and number rows below expect.
void TstStokIpuclari::initTestCase() {
    // The program runs in Turkish whatever the machine says.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

// kolon is the warehouse column, 0 being the first. plasiyer is the user kind, and yolda is
// whether the in-transit amount is shown. siparisMetinleri is whether the hint gives way to the
// open-order texts.
void TstStokIpuclari::durumIpucu_data() {
    QTest::addColumn<G>("grid");
    QTest::addColumn<int>("kolon");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<bool>("yolda");
    QTest::addColumn<bool>("siparisMetinleri");
    QTest::addColumn<QString>("metin");

    // Eight codes, matching the count durumKodlari must return further down.
    const QList<QPair<QString, QString>> kodlar{{"1VAR", "Stok Var"},
                                                {"5YOK", "Stok Yok"},
                                                {"2KRT", "Stok Kritik Miktarda"},
                                                {"3YOL", "Stok Tedarik Sürecinde"},
                                                {"4SU", "Sipariş Üzerine Getirtilir."},
                                                {"3ARA", "Arayınız.."},
                                                {"3MAL", "Mal Kabul Aşamasında."},
                                                {"3TOP", "Fabrikada var."}};
    // For every code there are three rows. The second-warehouse row sets both plasiyer and yolda,
    // yet still expects the plain text, so those two flags only change column 0.
    for (const auto& [kod, metin] : kodlar) {
        QTest::addRow("arama bayi %s", qPrintable(kod))
            << G::Arama << 0 << kod << false << true << false << metin;
        // Further warehouses: the same texts, but the factory code says nothing there.
        QTest::addRow("arama 2. depo %s", qPrintable(kod))
            << G::Arama << 1 << kod << true << true << false << (kod == "3TOP" ? QString() : metin);
        QTest::addRow("sepet bayi %s", qPrintable(kod))
            << G::Sepet << 0 << kod << false << false << false << metin;
    }
    // On the search grid's first column a plasiyer gets order texts for 3YOL even with yolda off.
    // For 1VAR and 3TOP this happens only when yolda is on.
    QTest::newRow("arama plasiyer 3YOL, yoldaki miktar kapalı")
        << G::Arama << 0 << "3YOL" << true << false << true << QString();
    QTest::newRow("arama plasiyer 1VAR, yoldaki miktar kapalı")
        << G::Arama << 0 << "1VAR" << true << false << false << "Stok Var";
    QTest::newRow("arama plasiyer 1VAR, yoldaki miktar açık")
        << G::Arama << 0 << "1VAR" << true << true << true << QString();
    QTest::newRow("arama plasiyer 3TOP, yoldaki miktar açık")
        << G::Arama << 0 << "3TOP" << true << true << true << QString();
    // A dealer never gets order texts, even with yolda on.
    QTest::newRow("arama bayi 3YOL, yoldaki miktar açık")
        << G::Arama << 0 << "3YOL" << false << true << false << "Stok Tedarik Sürecinde";
    QTest::newRow("arama 3. depo 3TOP")
        << G::Arama << 2 << "3TOP" << false << false << false << QString();
    // On the basket grid only 3YOL switches a plasiyer to order texts. 1VAR keeps its text there
    // even with yolda on, unlike on the search grid.
    QTest::newRow("sepet plasiyer 3YOL")
        << G::Sepet << 0 << "3YOL" << true << true << true << QString();
    QTest::newRow("sepet plasiyer 1VAR, yoldaki miktar açık")
        << G::Sepet << 0 << "1VAR" << true << true << false << "Stok Var";
    // On the balance grid 3TOP has no text for a dealer, and a plasiyer gets order texts for 1VAR
    // even with yolda off.
    QTest::newRow("bakiye bayi 3TOP")
        << G::SiparisBakiye << 0 << "3TOP" << false << false << false << QString();
    QTest::newRow("bakiye bayi 2KRT")
        << G::SiparisBakiye << 0 << "2KRT" << false << false << false << "Stok Kritik Miktarda";
    QTest::newRow("bakiye plasiyer 1VAR")
        << G::SiparisBakiye << 0 << "1VAR" << true << false << true << QString();
    // The code is trimmed and its case folded before lookup.
    QTest::newRow("boşluklu küçük harf")
        << G::Arama << 0 << " 1var " << false << false << false << "Stok Var";
    // An unknown or empty code gives neither a text nor order texts, whatever the flags.
    QTest::newRow("bilinmeyen kod")
        << G::Arama << 0 << "9XYZ" << true << true << false << QString();
    QTest::newRow("boş kod") << G::Arama << 0 << "" << true << true << false << QString();
}

void TstStokIpuclari::durumIpucu() {
    QFETCH(G, grid);
    QFETCH(int, kolon);
    QFETCH(QString, kod);
    QFETCH(bool, plasiyer);
    QFETCH(bool, yolda);
    QFETCH(bool, siparisMetinleri);
    QFETCH(QString, metin);
    const auto ipucu = TStokIpuclari::durumIpucu(grid, kolon, kod, plasiyer, yolda);
    QCOMPARE(ipucu.siparisMetinleri, siparisMetinleri);
    QCOMPARE(ipucu.metin, metin);
}

void TstStokIpuclari::siparisMetinleri() {
    // The two order lines are joined with a carriage return, "\r".
    QCOMPARE(TStokIpuclari::siparisMetinleri("Siparis Tarihi:1.03.2025 5 Adet",
                                             "Müşteri Siparişi :2 Adet"),
             QString("Siparis Tarihi:1.03.2025 5 Adet\rMüşteri Siparişi :2 Adet"));
    // The carriage return stays when only the second line is empty.
    QCOMPARE(TStokIpuclari::siparisMetinleri("Siparis Tarihi:1.03.2025 5 Adet", ""),
             QString("Siparis Tarihi:1.03.2025 5 Adet\r"));
    // No open lines at all: no hint rather than a lone line break.
    QCOMPARE(TStokIpuclari::siparisMetinleri("", ""), QString());
}

void TstStokIpuclari::durumPencereMetinleri() {
    // The basket window and the status description use their own wording for a code, which differs
    // from the grid hint.
    QCOMPARE(TStokIpuclari::sepetPenceresiMetni("3TOP"), QString("Toptancıda var"));
    QCOMPARE(TStokIpuclari::sepetPenceresiMetni("3ARA"), QString("Arayınız !!"));
    QCOMPARE(TStokIpuclari::durumAciklamasi("3TOP"), QString("Fabrikada var"));
    QCOMPARE(TStokIpuclari::durumAciklamasi("3MAL"), QString("Toplama Aşamasında"));
    // Exactly eight status codes, each with a non-empty text.
    QCOMPARE(TStokIpuclari::durumKodlari().size(), 8);
    for (const QString& kod : TStokIpuclari::durumKodlari())
        QVERIFY2(!TStokIpuclari::durumMetni(kod).isEmpty(), qPrintable(kod));
}

void TstStokIpuclari::stokIcon_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("ikonVar");
    QTest::addColumn<bool>("digerSepet");
    QTest::addColumn<QString>("metin");
    // Read from the expected texts, digit 1 means bought this year, 2 last year, 3 in the basket
    // and 4 in other baskets. Each combination has its own sentence.
    QTest::newRow("1") << "1" << true << false << "Bu sene almış";
    QTest::newRow("2") << "2" << true << false << "Geçen sene almış";
    QTest::newRow("3") << "3" << true << false << "Sepette var";
    QTest::newRow("12") << "12" << true << false << "Bu Sene ve geçen sene almış";
    QTest::newRow("13") << "13" << true << false << "Bu Sene almış ve sepette var";
    QTest::newRow("23") << "23" << true << false << "Geçen Sene almış ve sepette var";
    QTest::newRow("123") << "123" << true << false << "Bu Sene, geçen sene almış ve sepette var";
    // Combinations with a 4 need the other-basket count spliced into the sentence; the test passes
    // "7". The double space before "var" is part of the expected text.
    QTest::newRow("4") << "4" << true << true << "Farklı sepetlerde 7 adet  var";
    QTest::newRow("14") << "14" << true << true << "Bu Sene almış ve farklı sepetlerde 7 adet  var";
    QTest::newRow("24") << "24" << true << true
                        << "Geçen Sene almış ve farklı sepetlerde 7 adet  var";
    QTest::newRow("34") << "34" << true << true << "Sepette var ve farklı sepetlerde 7 adet  var";
    QTest::newRow("124") << "124" << true << true
                         << "Bu Sene, geçen sene almış ve farklı sepetlerde 7 adet  var";
    QTest::newRow("1234") << "1234" << true << true
                          << "Bu Sene, geçen sene almış,sepette var ve farklı sepetlerde 7 adet  "
                             "var";
    // Has a picture, but no words; and a code with neither.
    QTest::newRow("234") << "234" << true << false << QString();
    QTest::newRow("134") << "134" << false << false << QString();
    QTest::newRow("boş") << "" << false << false << QString();
    // The marker code is trimmed before lookup.
    QTest::newRow("boşluklu") << " 12 " << true << false << "Bu Sene ve geçen sene almış";
}

void TstStokIpuclari::stokIcon() {
    QFETCH(QString, kod);
    QFETCH(bool, ikonVar);
    QFETCH(bool, digerSepet);
    QFETCH(QString, metin);
    QCOMPARE(!TDurumIkonlari::stokIkonAdi(kod).isEmpty(), ikonVar);
    QCOMPARE(TStokIpuclari::stokIconDigerSepetGerekir(kod), digerSepet);
    // The count is passed only to codes that need it; the others get an empty string.
    QCOMPARE(TStokIpuclari::stokIconMetni(kod, digerSepet ? QStringLiteral("7") : QString()),
             metin);
}

// The rows show the rule: each positive entry among the first three is followed by "+", the fourth
// is written alone, and each of the last three is preceded by "+". So {10,5,2.5,3,4,5,6} gives
// "10+5+2,5+3+4+5+6", and a lone fifth 8 gives "+8".
void TstStokIpuclari::listeFiyati_data() {
    QTest::addColumn<QList<double>>("iskontolar");
    QTest::addColumn<QString>("baslangic");
    const QList<double> bos;
    QTest::newRow("yalnız iskonto 1 = 10")
        << QList<double>{10, 0, 0, 0, 0, 0, 0} << "İskonto : %10+";
    QTest::newRow("hepsi") << QList<double>{10, 5, 2.5, 3, 4, 5, 6}
                           << "İskonto : %10+5+2,5+3+4+5+6";
    QTest::newRow("yalnız 4") << QList<double>{0, 0, 0, 7, 0, 0, 0} << "İskonto : %7";
    QTest::newRow("yalnız 5") << QList<double>{0, 0, 0, 0, 8, 0, 0} << "İskonto : %+8";
    // Zero and negative discounts are skipped, and a short or empty list acts as if its missing
    // entries were zero.
    QTest::newRow("eksi ve sıfır sayılmaz") << QList<double>{-5, 0, 0, 0, 0, 0, 0} << "İskonto : %";
    QTest::newRow("eksik liste") << QList<double>{12.5} << "İskonto : %12,5+";
    QTest::newRow("boş liste") << bos << "İskonto : %";
}

void TstStokIpuclari::listeFiyati() {
    QFETCH(QList<double>, iskontolar);
    QFETCH(QString, baslangic);
    // After the discount line come two line breaks, then the net and VAT-inclusive prices with
    // thousands dots, two decimals and " TL".
    QCOMPARE(TStokIpuclari::listeFiyatiIpucu(iskontolar, 1234.5, 1481.4),
             baslangic + "\r\rNet Fiyat : 1.234,50 TL\rKDV'li Net Fiyat : 1.481,40 TL");
}

void TstStokIpuclari::satisFiyati() {
    // The sale price uses two decimals and thousands dots, with no currency.
    QCOMPARE(TStokIpuclari::satisFiyatiIpucu(1481.4), QString("1.481,40"));
    QCOMPARE(TStokIpuclari::satisFiyatiIpucu(0), QString("0,00"));
}

void TstStokIpuclari::sayiBicimleri_data() {
    QTest::addColumn<double>("sayi");
    QTest::addColumn<QString>("genel");
    QTest::addColumn<QString>("iki");
    // genelSayi writes the shortest form with no grouping. binlikIkiOndalik groups thousands and
    // rounds to two decimals, so 1234567.891 gives 1.234.567,89.
    QTest::newRow("tam") << 10.0 << "10"
                         << "10,00";
    QTest::newRow("kesirli") << 12.5 << "12,5"
                             << "12,50";
    QTest::newRow("binlik") << 1234567.891 << "1234567,891"
                            << "1.234.567,89";
    QTest::newRow("eksi") << -3.25 << "-3,25"
                          << "-3,25";
    QTest::newRow("sıfır") << 0.0 << "0"
                           << "0,00";
}

void TstStokIpuclari::sayiBicimleri() {
    QFETCH(double, sayi);
    QFETCH(QString, genel);
    QFETCH(QString, iki);
    QCOMPARE(TStokIpuclari::genelSayi(sayi), genel);
    QCOMPARE(TStokIpuclari::binlikIkiOndalik(sayi), iki);
}

void TstStokIpuclari::digerIpuclari_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("deger");
    QTest::addColumn<bool>("muadilVarYok");
    QTest::addColumn<QString>("metin");
    // Only campaign kinds 1 and 2 have a text.
    QTest::newRow("kampanya 1") << "kampanya"
                                << "1" << false << "Net Fiyat Kampanyası";
    QTest::newRow("kampanya 2") << "kampanya"
                                << "2" << false << "Yüzde Kampanyası";
    QTest::newRow("kampanya 0") << "kampanya"
                                << "0" << false << QString();
    QTest::newRow("kampanya 3") << "kampanya"
                                << "3" << false << QString();
    // With the in-stock setting on, 1 and 2 say whether the equivalent is in stock. With it off,
    // both give the same plain text. 0 gives nothing either way.
    QTest::newRow("muadil 1, var/yok açık") << "muadil"
                                            << "1" << true << "Muadili var, stokta mevcut";
    QTest::newRow("muadil 2, var/yok açık") << "muadil"
                                            << "2" << true << "Muadili var, stokta mevcut değil";
    QTest::newRow("muadil 1, var/yok kapalı") << "muadil"
                                              << "1" << false << "Muadili var";
    QTest::newRow("muadil 2, var/yok kapalı") << "muadil"
                                              << "2" << false << "Muadili var";
    QTest::newRow("muadil 0") << "muadil"
                              << "0" << true << QString();
    // Any nonzero value gives the same complementary text; 0 gives none.
    QTest::newRow("tamamlayıcı 1") << "tamamlayici"
                                   << "1" << false << "Tamamlayıcısı var";
    QTest::newRow("tamamlayıcı 2") << "tamamlayici"
                                   << "2" << false << "Tamamlayıcısı var";
    QTest::newRow("tamamlayıcı 0") << "tamamlayici"
                                   << "0" << false << QString();
}

void TstStokIpuclari::digerIpuclari() {
    QFETCH(QString, tur);
    QFETCH(QString, deger);
    QFETCH(bool, muadilVarYok);
    QFETCH(QString, metin);
    QString sonuc;
    // Each value is parsed to the type its helper takes: int for campaigns, the raw string for
    // equivalents and double for complementary products.
    if (tur == "kampanya")
        sonuc = TStokIpuclari::kampanyaIpucu(deger.toInt());
    else if (tur == "muadil")
        sonuc = TStokIpuclari::muadilIpucu(deger, muadilVarYok);
    else
        sonuc = TStokIpuclari::tamamlayiciIpucu(deger.toDouble());
    QCOMPARE(sonuc, metin);
}

// A positive balance is green with black text in any warehouse. A zero balance with factory stock
// is blue only in warehouse 0. Everything else, negative included, is red with white text.
void TstStokIpuclari::bakiyeRenkleri_data() {
    QTest::addColumn<double>("bakiye");
    QTest::addColumn<int>("depo");
    QTest::addColumn<bool>("fabrika");
    QTest::addColumn<QColor>("zemin");
    QTest::addColumn<QColor>("yazi");
    const QColor yesil(121, 255, 121), mavi(9, 154, 233), kirmizi(255, 91, 91);
    QTest::newRow("var") << 5.0 << 0 << false << yesil << QColor(Qt::black);
    QTest::newRow("var, 3. depo") << 1.0 << 2 << true << yesil << QColor(Qt::black);
    QTest::newRow("sıfır, fabrikada var") << 0.0 << 0 << true << mavi << QColor(Qt::black);
    QTest::newRow("sıfır, fabrikada var, 2. depo")
        << 0.0 << 1 << true << kirmizi << QColor(Qt::white);
    QTest::newRow("sıfır") << 0.0 << 0 << false << kirmizi << QColor(Qt::white);
    QTest::newRow("eksi") << -2.0 << 0 << false << kirmizi << QColor(Qt::white);
}

void TstStokIpuclari::bakiyeRenkleri() {
    QFETCH(double, bakiye);
    QFETCH(int, depo);
    QFETCH(bool, fabrika);
    QFETCH(QColor, zemin);
    QFETCH(QColor, yazi);
    const auto renkler = TDurumIkonlari::bakiyeRenkleri(bakiye, depo, fabrika);
    // first is the background colour, second the text colour.
    QCOMPARE(renkler.first, zemin);
    QCOMPARE(renkler.second, yazi);
}

void TstStokIpuclari::ikonlarCizilir() {
    // Every picture a cell can ask for exists in the resources and draws at both sizes.
    QStringList adlar;
    // The names gathered are every status code's picture, the filters S1 to S8, every marker code
    // that has a picture, and the fixed single pictures.
    for (const QString& kod : TStokIpuclari::durumKodlari())
        adlar << TDurumIkonlari::durumAdi(kod);
    for (const char* filtre : {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"})
        adlar << TDurumIkonlari::filtreAdi(QLatin1String(filtre));
    for (const char* kod :
         {"1", "2", "3", "4", "12", "13", "14", "23", "24", "34", "123", "124", "234", "1234"})
        adlar << TDurumIkonlari::stokIkonAdi(QLatin1String(kod));
    adlar << TDurumIkonlari::muadilAdi("1", true) << TDurumIkonlari::muadilAdi("2", true)
          << TDurumIkonlari::muadilAdi("1", false) << TDurumIkonlari::kampanyaAdi(1)
          << TDurumIkonlari::kampanyaAdi(2) << TDurumIkonlari::fabrikaAdi()
          << TDurumIkonlari::tamamlayiciAdi() << TDurumIkonlari::notAdi()
          << TDurumIkonlari::resimAdi();
    for (const QString& ad : std::as_const(adlar)) {
        // An empty name fails here first, before drawing is tried.
        QVERIFY2(!ad.isEmpty(), "a value without a picture name");
        for (int boy : {TDurumIkonlari::KucukBoyut, TDurumIkonlari::BuyukBoyut}) {
            const QPixmap resim = TDurumIkonlari::resim(ad, boy);
            QVERIFY2(!resim.isNull(), qPrintable(ad));
            // The pixmap is scaled so that its height equals the size asked for.
            QCOMPARE(resim.height(), boy);
        }
    }
    // The purchase/basket markers are four slots wide.
    QCOMPARE(TDurumIkonlari::resim(TDurumIkonlari::stokIkonAdi("1234"), 16).width(), 64);
    // Every status code has its own picture; the filter's S4 differs from the code's.
    QSet<QString> farkli;
    for (const QString& kod : TStokIpuclari::durumKodlari())
        farkli.insert(TDurumIkonlari::durumAdi(kod));
    // Eight codes must map to eight different picture names.
    QCOMPARE(farkli.size(), 8);
    QVERIFY(TDurumIkonlari::filtreAdi("S4") != TDurumIkonlari::durumAdi("4SU"));
    // The S8 filter shares its picture with 3TOP.
    QCOMPARE(TDurumIkonlari::filtreAdi("S8"), TDurumIkonlari::durumAdi("3TOP"));
    // An unknown code gives an empty name. An empty or unknown name draws as a null pixmap rather
    // than failing.
    QVERIFY(TDurumIkonlari::durumAdi("XXXX").isEmpty());
    QVERIFY(TDurumIkonlari::resim(QString()).isNull());
    QVERIFY(TDurumIkonlari::resim(QStringLiteral("yok_boyle_bir_resim")).isNull());
}

void TstStokIpuclari::muadilIkonlariAyarlaAyrilir() {
    // With the in-stock setting on, 1 and 2 have different pictures. With it off, they share one.
    // 0 has none even with the setting on.
    QVERIFY(TDurumIkonlari::muadilAdi("1", true) != TDurumIkonlari::muadilAdi("2", true));
    QCOMPARE(TDurumIkonlari::muadilAdi("1", false), TDurumIkonlari::muadilAdi("2", false));
    QVERIFY(TDurumIkonlari::muadilAdi("0", true).isEmpty());
    // Campaign kinds 1 and 2 have different pictures, and kind 0 has none.
    QVERIFY(TDurumIkonlari::kampanyaAdi(1) != TDurumIkonlari::kampanyaAdi(2));
    QVERIFY(TDurumIkonlari::kampanyaAdi(0).isEmpty());
}

// QTEST_MAIN creates a GUI application, which QPixmap needs for drawing.
QTEST_MAIN(TstStokIpuclari)
#include "tst_stok_ipuclari.moc"
