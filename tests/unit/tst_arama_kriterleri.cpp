// The search criteria without widgets: the parameters of the list procedure, the criteria
// check, the search-log summary, the no-result message and the history of the "<" button.
#include "catalogue/TAramaGecmisi.h"
#include "catalogue/TAramaKriterleri.h"

#include <QtTest>

// Registers the criteria with the meta-type system so they can be a column of the data-driven
// tests.
Q_DECLARE_METATYPE(TAramaKriterleri)

namespace {

// Builds criteria with only the stock-state selection set: its index, the value sent to the server
// and the text shown.
TAramaKriterleri durum(int index, const char* deger, const char* aciklama) {
    TAramaKriterleri k;
    k.durumIndex = index;
    k.durumDeger = QString::fromUtf8(deger);
    k.durumAciklama = QString::fromUtf8(aciklama);
    return k;
}

// Builds criteria with only the main category set, in the same three parts as the stock state.
TAramaKriterleri ana(int index, const char* deger, const char* metin) {
    TAramaKriterleri k;
    k.anaIndex = index;
    k.anaDeger = QString::fromUtf8(deger);
    k.anaMetin = QString::fromUtf8(metin);
    return k;
}

// Turns the ordered name/value pairs into a map for lookup by name; a repeated name would keep its
// last value.
QVariantMap parametreHaritasi(const QList<QPair<QString, QVariant>>& liste) {
    QVariantMap sonuc;
    for (const auto& [ad, deger] : liste)
        sonuc.insert(ad, deger);
    return sonuc;
}

} // namespace

class TstAramaKriterleri : public QObject {
    Q_OBJECT
private slots:
    void sorguMetniParametreSirasi();
    void parametreler_data();
    void parametreler();
    void bayraklarMantiksal();
    void kriterVar_data();
    void kriterVar();
    void logMetni_data();
    void logMetni();
    void bulunamadiMesaji_data();
    void bulunamadiMesaji();
    void gecmisSirasiVeDonus();
    void gecmisEnEskiyiAtar();
};

void TstAramaKriterleri::sorguMetniParametreSirasi() {
    QCOMPARE(TAramaKriterleri::sorguMetni(QStringLiteral("ap_ListeNew")),
             QStringLiteral("EXEC ap_ListeNew :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,"
                            ":ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,"
                            ":ISPLASIYER"));
    // The values come out in the order the text names them.
    QStringList adlar;
    // Default criteria with an empty dealer code in dealer mode still give all fourteen names, in
    // the text's order.
    for (const auto& p : TAramaKriterleri().parametreler(QString(), false))
        adlar << p.first;
    QCOMPARE(adlar, (QStringList{"METIN", "MARKA", "CARIKOD", "ANAGRUP", "ALTGRUP1", "ALTGRUP2",
                                 "ARACMARKA", "ARACMODEL", "MUADIL", "TAMAMLAYICI", "STOKDURUM",
                                 "KMP", "YENI", "ISPLASIYER"}));
}

// Each row sets one criterion and names the one parameter whose text value it checks.
void TstAramaKriterleri::parametreler_data() {
    QTest::addColumn<TAramaKriterleri>("kriter");
    QTest::addColumn<QString>("parametre");
    QTest::addColumn<QString>("beklenen");

    TAramaKriterleri metin;
    metin.metin = QStringLiteral("FİLTRE 4A");
    QTest::newRow("hızlı arama") << metin << "METIN"
                                 << "FİLTRE 4A";
    TAramaKriterleri ayrac;
    ayrac.metin = QStringLiteral(" -., ");
    // Text of only blanks and separators goes out as an empty text.
    QTest::newRow("yalnız ayraç metni gitmez") << ayrac << "METIN"
                                               << "";
    TAramaKriterleri marka;
    marka.marka = QStringLiteral("NOVAFREN");
    QTest::newRow("tedarikçi") << marka << "MARKA"
                               << "NOVAFREN";

    QTest::newRow("ana kategori seçilmemiş") << ana(-1, "", "") << "ANAGRUP"
                                             << "";
    QTest::newRow("boş ana kategori") << ana(0, " ", "") << "ANAGRUP"
                                      << "";
    // A real main category gets % appended, so 01 goes out as 01%, while a blank item or no
    // selection goes empty.
    QTest::newRow("ana kategori %") << ana(2, "01", "FREN SİSTEMİ") << "ANAGRUP"
                                    << "01%";

    TAramaKriterleri alt;
    alt.alt1Index = 3;
    alt.alt1Deger = QStringLiteral("0102");
    alt.alt1Metin = QStringLiteral("BALATA");
    // The first sub-category goes out as stored, with no %.
    QTest::newRow("alt kategori yüzdesiz") << alt << "ALTGRUP1"
                                           << "0102";
    TAramaKriterleri altBos;
    altBos.alt1Index = -1;
    altBos.alt1Deger = QStringLiteral("0102");
    // Index -1 means nothing is selected, so the stored value 0102 is not sent.
    QTest::newRow("alt kategori seçilmemiş") << altBos << "ALTGRUP1"
                                             << "";
    TAramaKriterleri alt2;
    alt2.alt2Index = 0;
    alt2.alt2Deger = QStringLiteral(" ");
    // Unlike the main category, the blank item of the second sub-category keeps its blank.
    QTest::newRow("alt grup 2 boş öğe") << alt2 << "ALTGRUP2"
                                        << " ";

    QTest::newRow("durum seçilmemiş") << durum(-1, "", "") << "STOKDURUM"
                                      << "";
    // The stock state's blank item is sent as its blank as well.
    QTest::newRow("boş durum öğesi") << durum(0, " ", "") << "STOKDURUM"
                                     << " ";
    QTest::newRow("durum Var") << durum(1, "S1", "Var") << "STOKDURUM"
                               << "S1";

    TAramaKriterleri arac;
    arac.aracMarka = QStringLiteral("RENOVA");
    arac.aracModel = QStringLiteral("KLİO 1.5");
    QTest::newRow("araç marka") << arac << "ARACMARKA"
                                << "RENOVA";
    QTest::newRow("araç model") << arac << "ARACMODEL"
                                << "KLİO 1.5";
    TAramaKriterleri muadil;
    muadil.muadil = QStringLiteral("M0042");
    QTest::newRow("muadil") << muadil << "MUADIL"
                            << "M0042";
    TAramaKriterleri tamamlayici;
    tamamlayici.tamamlayici = QStringLiteral(" ('A1','B''2')");
    // The complementary-list text passes through unchanged, its leading blank and doubled quote
    // included.
    QTest::newRow("tamamlayıcı") << tamamlayici << "TAMAMLAYICI"
                                 << " ('A1','B''2')";
    // CARIKOD comes from the argument of parametreler, not from the criteria, so empty criteria
    // still carry it.
    QTest::newRow("cari kod") << TAramaKriterleri() << "CARIKOD"
                              << "120.01.001";
}

void TstAramaKriterleri::parametreler() {
    QFETCH(TAramaKriterleri, kriter);
    QFETCH(QString, parametre);
    QFETCH(QString, beklenen);
    // Every row passes dealer code 120.01.001 in dealer mode.
    const QVariantMap p =
        parametreHaritasi(kriter.parametreler(QStringLiteral("120.01.001"), false));
    QVERIFY(p.contains(parametre));
    // The value must hold a QString, not an invalid or otherwise typed QVariant.
    QCOMPARE(p.value(parametre).typeId(), QMetaType::QString);
    QCOMPARE(p.value(parametre).toString(), beklenen);
    // An empty text is '' for the server, never NULL.
    QVERIFY(!p.value(parametre).toString().isNull());
}

// KMP, YENI and ISPLASIYER go as booleans; ISPLASIYER follows the second argument of parametreler,
// not a field of the criteria.
void TstAramaKriterleri::bayraklarMantiksal() {
    TAramaKriterleri k;
    k.kampanya = true;
    const QVariantMap bayi = parametreHaritasi(k.parametreler(QStringLiteral("C1"), false));
    const QVariantMap plasiyer = parametreHaritasi(k.parametreler(QStringLiteral("C1"), true));
    for (const char* ad : {"KMP", "YENI", "ISPLASIYER"})
        QCOMPARE(bayi.value(QLatin1String(ad)).typeId(), QMetaType::Bool);
    QCOMPARE(bayi.value("KMP").toBool(), true);
    QCOMPARE(bayi.value("YENI").toBool(), false);
    QCOMPARE(bayi.value("ISPLASIYER").toBool(), false);
    QCOMPARE(plasiyer.value("ISPLASIYER").toBool(), true);
}

// Rows pair criteria with whether kriterVar() counts them as a search condition.
void TstAramaKriterleri::kriterVar_data() {
    QTest::addColumn<TAramaKriterleri>("kriter");
    QTest::addColumn<bool>("var");
    QTest::newRow("hiçbiri") << TAramaKriterleri() << false;
    TAramaKriterleri k;
    k.metin = QStringLiteral("A");
    QTest::newRow("metin") << k << true;
    // Blanks and separators find every product: they are no text.
    for (const char* bos : {" ", "   ", "-", " ., /-_ ", "\t"}) {
        TAramaKriterleri b;
        b.metin = QString::fromUtf8(bos);
        QTest::addRow("yalnız ayraç '%s'", bos) << b << false;
    }
    TAramaKriterleri harfli;
    harfli.metin = QStringLiteral(" - Ş");
    // A letter after separators, here a Turkish one, makes it real text.
    QTest::newRow("ayraç ve Türkçe harf") << harfli << true;
    TAramaKriterleri rakamli;
    rakamli.metin = QStringLiteral("%1");
    // The %1 is literal, with no arg call, and its digit counts as text.
    QTest::newRow("ayraç ve rakam") << rakamli << true;
    // The stock state's blank item counts as a criterion, while the main category's blank item
    // does not.
    QTest::newRow("yalnız boş durum öğesi") << durum(0, " ", "") << true;
    QTest::newRow("yalnız boş ana kategori") << ana(0, " ", "") << false;
    QTest::newRow("ana kategori") << ana(1, "01", "FREN SİSTEMİ") << true;
    // Builds default criteria, lets the given setter change one field and returns them, so each
    // row below differs in one field only.
    auto tek = [](auto ayarla) {
        TAramaKriterleri k;
        ayarla(k);
        return k;
    };
    QTest::newRow("alt kategori metni") << tek([](auto& k) { k.alt1Metin = "X"; }) << true;
    QTest::newRow("alt grup 2 metni") << tek([](auto& k) { k.alt2Metin = "X"; }) << true;
    QTest::newRow("tedarikçi") << tek([](auto& k) { k.marka = "X"; }) << true;
    // A supplier of blanks alone is no criterion.
    QTest::newRow("boşluk tedarikçi") << tek([](auto& k) { k.marka = "  "; }) << false;
    QTest::newRow("araç marka") << tek([](auto& k) { k.aracMarka = "X"; }) << true;
    QTest::newRow("araç model") << tek([](auto& k) { k.aracModel = "X"; }) << true;
    QTest::newRow("grup kodu") << tek([](auto& k) { k.grupKodu = "X"; }) << true;
    QTest::newRow("orjinal kodu") << tek([](auto& k) { k.orjinalKodu = "X"; }) << true;
    QTest::newRow("muadil") << tek([](auto& k) { k.muadil = "X"; }) << true;
    QTest::newRow("tamamlayıcı") << tek([](auto& k) { k.tamamlayici = "X"; }) << true;
    QTest::newRow("kampanya") << tek([](auto& k) { k.kampanya = true; }) << true;
    QTest::newRow("yeni") << tek([](auto& k) { k.yeni = true; }) << true;
    QTest::newRow("LD yedek") << tek([](auto& k) { k.ldYedek = true; }) << true;
    // A selected item whose value is set but whose text is empty is no criterion by itself.
    QTest::newRow("alt kategori boş öğe") << tek([](auto& k) {
        k.alt1Index = 0;
        k.alt1Deger = " ";
    }) << false;
}

void TstAramaKriterleri::kriterVar() {
    QFETCH(TAramaKriterleri, kriter);
    QFETCH(bool, var);
    QCOMPARE(kriter.kriterVar(), var);
}

// Rows pair criteria with the exact search-log summary: each logged field as [label]->{text}, each
// entry followed by one space.
void TstAramaKriterleri::logMetni_data() {
    QTest::addColumn<TAramaKriterleri>("kriter");
    QTest::addColumn<QString>("metin");
    QTest::newRow("boş") << TAramaKriterleri() << "";
    QTest::newRow("yalnız boş durum") << durum(0, " ", "") << "";
    QTest::newRow("durum") << durum(7, "S7", "Mal Kabul Aşamasında")
                           << "[Stok Durumu]->{Mal Kabul Aşamasında} ";

    // Every logged field set at once fixes the order of the entries; boolean flags are written as
    // {x}.
    TAramaKriterleri hepsi = durum(2, "S2", "Kritik");
    hepsi.metin = QStringLiteral("BUJİ");
    hepsi.aracMarka = QStringLiteral("RENOVA");
    hepsi.aracModel = QStringLiteral("KLİO");
    hepsi.marka = QStringLiteral("NOVAFREN");
    hepsi.anaIndex = 1;
    hepsi.anaDeger = QStringLiteral("01");
    hepsi.anaMetin = QStringLiteral("FREN SİSTEMİ");
    hepsi.alt1Index = 1;
    hepsi.alt1Metin = QStringLiteral("BALATA");
    hepsi.alt2Index = 1;
    hepsi.alt2Metin = QStringLiteral("ÖN");
    hepsi.kampanya = true;
    hepsi.yeni = true;
    hepsi.muadil = QStringLiteral("M7");
    hepsi.orjinalKodu = QStringLiteral("OK1");
    hepsi.grupKodu = QStringLiteral("G1");
    hepsi.tamamlayici = QStringLiteral(" ('X')"); // never logged
    QTest::newRow("hepsi, tablo sırasıyla")
        << hepsi
        << "[Hızlı Arama]->{BUJİ} [Araç Marka]->{RENOVA} [Araç Model]->{KLİO} "
           "[Stok Durumu]->{Kritik} [Tedarikçi]->{NOVAFREN} [Ana Ürün Grubu]->{FREN SİSTEMİ} "
           "[Alt Ürün Grubu 1]->{BALATA} [Alt Ürün Grubu 2]->{ÖN} [Kampanya]->{x} [Yeni]->{x} "
           "[Muadil]->{M7} [Orjinal Kodu]->{OK1} [Grup Kodu]->{G1} ";

    TAramaKriterleri parantez;
    parantez.metin = QStringLiteral("A}{B ]");
    // Braces and brackets inside the text are written unescaped.
    QTest::newRow("metin olduğu gibi") << parantez << "[Hızlı Arama]->{A}{B ]} ";
    TAramaKriterleri ayrac;
    ayrac.metin = QStringLiteral(" - ");
    ayrac.yeni = true;
    // Separator-only text leaves no entry, while the flag beside it still does.
    QTest::newRow("yalnız ayraç metni yazılmaz") << ayrac << "[Yeni]->{x} ";
}

void TstAramaKriterleri::logMetni() {
    QFETCH(TAramaKriterleri, kriter);
    QFETCH(QString, metin);
    // Compared exactly, so extra or missing spaces fail.
    QCOMPARE(kriter.logMetni(), metin);
    // The log column takes no NULL.
    QVERIFY(!kriter.logMetni().isNull());
}

// Rows pair criteria with the no-result message; only supplier, campaign, new and text take part,
// so a category or a state alone gives an empty message.
void TstAramaKriterleri::bulunamadiMesaji_data() {
    QTest::addColumn<TAramaKriterleri>("kriter");
    QTest::addColumn<QString>("mesaj");
    TAramaKriterleri k;
    k.metin = QStringLiteral("ABC");
    k.marka = QStringLiteral("X");
    k.kampanya = true;
    // The expected text is built from pieces to show the spaces each part brings.
    QTest::newRow("tedarikçi, kampanya, metin")
        << k
        << QStringLiteral("X") + " Markalı " + " Kampanyalı " + " " + "ABC" + " aramalı " +
               " ürün bulunamadı.. ";
    TAramaKriterleri yeni;
    yeni.yeni = true;
    QTest::newRow("yalnız yeni") << yeni << " Yeni  ürün bulunamadı.. ";
    TAramaKriterleri metin;
    metin.metin = QStringLiteral("4A 12-345");
    // Text made of digits, a letter and a hyphen is mentioned as it is.
    QTest::newRow("yalnız metin") << metin << " 4A 12-345 aramalı  ürün bulunamadı.. ";
    TAramaKriterleri ayracli;
    ayracli.metin = QStringLiteral("--");
    ayracli.yeni = true;
    QTest::newRow("ayraç metni anılmaz") << ayracli << " Yeni  ürün bulunamadı.. ";
    QTest::newRow("yalnız kategori") << ana(1, "01", "FREN SİSTEMİ") << "";
    QTest::newRow("yalnız durum") << durum(5, "S5", "Yok") << "";
}

void TstAramaKriterleri::bulunamadiMesaji() {
    QFETCH(TAramaKriterleri, kriter);
    QFETCH(QString, mesaj);
    QCOMPARE(kriter.bulunamadiMesaji(), mesaj);
}

// Each "<" goes one search further back, from the newest through the oldest and round again.
void TstAramaKriterleri::gecmisSirasiVeDonus() {
    TAramaGecmisi g;
    // Fills the history exactly to Boyut; the wrap-around below names ARAMA20 and ARAMA19 as the
    // newest two, which holds only when Boyut is 21.
    for (int i = 0; i < TAramaGecmisi::Boyut; ++i) {
        TAramaGecmisiKaydi k;
        k.metin = QStringLiteral("ARAMA%1").arg(i);
        g.ekle(k);
    }
    // Right after adding, the cursor stands at 0 before any step back.
    QCOMPARE(g.imlec(), 0);
    QStringList gorulen;
    // Boyut + 2 steps: one full round from newest to oldest, then two more that wrap to the newest
    // again.
    for (int i = 0; i < TAramaGecmisi::Boyut + 2; ++i)
        gorulen << g.onceki().metin;
    QStringList beklenen;
    for (int i = TAramaGecmisi::Boyut - 1; i >= 0; --i)
        beklenen << QStringLiteral("ARAMA%1").arg(i);
    beklenen << QStringLiteral("ARAMA20") << QStringLiteral("ARAMA19");
    QCOMPARE(gorulen, beklenen);

    // A new search starts from the newest again.
    g.imleciSifirla();
    QCOMPARE(g.onceki().metin, QStringLiteral("ARAMA20"));
    // After the reset and one step back, the cursor stands at 20, the index of the entry just
    // returned.
    QCOMPARE(g.imlec(), 20);
}

void TstAramaKriterleri::gecmisEnEskiyiAtar() {
    TAramaGecmisi g;
    TAramaGecmisiKaydi tek;
    tek.metin = QStringLiteral("TEK");
    tek.durumIndex = 3;
    tek.kampanya = true;
    g.ekle(tek);
    // One search so far: the others are empty entries.
    QCOMPARE(g.onceki(), tek);
    // After the single search, a further step gives an empty entry instead of wrapping to it.
    QCOMPARE(g.onceki(), TAramaGecmisiKaydi());
    // Adding Boyut more entries must push TEK out; kayit(i) then holds the text i, from 0 up to
    // 20.
    for (int i = 0; i < TAramaGecmisi::Boyut; ++i) {
        TAramaGecmisiKaydi k;
        k.metin = QString::number(i);
        g.ekle(k);
    }
    for (int i = 0; i < TAramaGecmisi::Boyut; ++i)
        QVERIFY(g.kayit(i).metin != QStringLiteral("TEK"));
    QCOMPARE(g.kayit(0).metin, QStringLiteral("0"));
    QCOMPARE(g.kayit(20).metin, QStringLiteral("20"));
}

// Runs the tests with no application object, which these tests do without since they create no
// widgets and need no event loop.
QTEST_APPLESS_MAIN(TstAramaKriterleri)
#include "tst_arama_kriterleri.moc"
