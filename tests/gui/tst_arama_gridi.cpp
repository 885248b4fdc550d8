// The search result grid against a real database: its named columns filled from the list
// procedure, balance and row colours as painted, the hints of coded cells (with the server's
// sources asked at the moment), the copy command, the context menu's named operations, the
// keyboard and mouse, the catalogue pictures and the column settings window.
#include "catalogue/TAramaGridi.h"
#include "catalogue/TAramaModeli.h"
#include "catalogue/TStokLejanti.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "urun/UrunPencereArgumanlari.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/TTema.h"
#include "shell/TfrmKolonAyar.h"
#include "support/DemoGirisi.h"
#include "support/OturumluBaglanti.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"
#include "urun/TKatalogResimleri.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlField>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The dealer's code. init uses it as both the customer and the user code and logs it in, and ara
// sends it as CARIKOD. ipuclari puts a basket row under it with 50 pieces to show that the
// customer's own basket is left out of the count.
const QString Bayi = QStringLiteral("120.01.001");

// The demo's fixed products, each showing one kind of cell.
const QStringList SabitUrunler{"VLM-NVF-10001", "VLM-DRP-10002", "VLM-KRŞ-10003", "VLM-NVF-10004",
                               "VLM-ÖZK-20001", "VLM-BRF-20002", "VLM-DRP-30001", "VLM-DRP-30002",
                               "VLM-KRŞ-40001", "VLM-ÖZK-50001", "VLM-IŞK-60001", "VLM-ŞHB-70001",
                               "VLM-DRP-80001"};

// Sets one named field on a record the caller has already copied. When the record has no such
// field, QVERIFY2 records a failure that names the field and returns from this helper only,
// without setting anything; the calling test keeps running but is already failed.
void degistir(QSqlRecord& kayit, const QString& alan, const QVariant& deger) {
    const int i = kayit.indexOf(alan);
    QVERIFY2(i >= 0, qPrintable(alan));
    kayit.setValue(i, deger);
}

} // namespace

// QtTest runs each private slot as one test case, with init before it and cleanup after it. A slot
// ending in _data supplies the rows for the slot of the same name without the suffix. The fields
// hold one environment that init builds afresh for every test, around a grid that talks to a real
// test database.
class TstAramaGridi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void kolonlarDuzeninAdlariyla();
    void degerlerKolonBicimiyle_data();
    void degerlerKolonBicimiyle();
    void yuklemeVeBosaltmaSatirBildirir();
    void bakiyeRenkleri();
    void satirRenkleri();
    void ipuclari_data();
    void ipuclari();
    void plasiyerSiparisIpucu();
    void notIpucuHatasiYutulur();
    void baslikIpucu();
    void stokKoduKopyala();
    void menuIslemleri_data();
    void menuIslemleri();
    void menuGorunurlukleri();
    void islemsizEylemlerKapali_data();
    void islemsizEylemlerKapali();
    void enterVeCiftTiklama();
    void islemsizEnterVeCiftTiklama();
    void alimSepetKolonunaOdakGitmez();
    void basliktanSiralama();
    void odakBildirilir();
    void katalogResimleri();
    void katalogResmiHatasi();
    void katalogResimleriSunucudan();
    void firmaGorunumu();
    void ayarPenceresiKaydeder();
    void ayarPenceresiIptal();
    void ayarPenceresiHatadaAcikKalir();
    void lejantVeDovizKurlari();

private:
    // Runs a list procedure on the grid's own connection with the dealer's parameters and returns
    // every row it gives.
    QList<QSqlRecord> ara(const QString& metin, const QString& prosedur = "ap_Liste") const;
    QList<QSqlRecord> sabitler() const;
    // Returns the grid row whose STOK_KODU equals the code, or -1. It reads the grid's present
    // order, so after sorting the same code gives another index.
    int satir(const QString& kod) const;
    // Logs the grid's connection in as the user, as the program's login does; `sifreKur` for a
    // demo user whose password is not "1234".
    bool oturumAc(const QString& kod, bool plasiyer = false, bool sifreKur = false);
    // Returns the hint the grid would show for one cell, as the grid itself records it in
    // sonIpucu.
    QString ipucu(int satir, const QString& kolon);
    // The default offset of (3, 3) samples a pixel just inside the cell's top-left corner, clear
    // of the grid line and of the cell's text.
    QColor renk(int satir, const QString& kolon, const QPoint& kayma = {3, 3});
    QImage hucre(int satir, const QString& kolon);
    void goster(std::initializer_list<const char*> kolonlar);

    // Temporary folder that gives each test's TProperties its path; QTemporaryDir removes it when
    // the test object goes.
    QTemporaryDir m_klasor;
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TProperties> m_properties;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TDataListeModul> m_data;
    std::unique_ptr<TTema> m_tema;
    // Named operations registered once in initTestCase; they live for the whole run, so every
    // test's grid finds the same registrations.
    TAdliIslemler m_islemler;
    // One entry per operation call, with the operation's name and its arguments. init clears it,
    // and menuIslemleri clears it again between its checks.
    QList<QPair<QString, QStringList>> m_cagrilar;
    // Handed to every grid and legend built here. init fills it with plain pointers to the objects
    // owned by the fields above.
    TAppContext m_context;
    // Declared last, so on destruction it goes before the objects its context points to; cleanup
    // also resets it first.
    std::unique_ptr<TAramaGridi> m_grid;
};

void TstAramaGridi::initTestCase() {
    // The Turkish locale is made the default before any grid exists, so numbers show a dot for
    // thousands and a comma for decimals, as in "1.000,00" and "35,1234" below.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QVERIFY(m_klasor.isValid());
    // Without a reachable test database the whole test case is skipped rather than failed.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // These are the operation names used in menuIslemleri_data, plus SiparisEkle.
    // islemsizEnterVeCiftTiklama shows that Enter and the double click add to the basket only once
    // SiparisEkle is registered, which is why enterVeCiftTiklama works on the shared grid.
    for (const char* ad :
         {"TakipListesineEkle", "ResimGoster", "MuadilleriGoster", "TamamlayicilariGoster",
          "ExcelAktar", "CariStokHareket", "StokHareket", "SiparisBakiyeStok", "SiparisBakiyeCari",
          "UrunSepetMusteri", "SiparisEkle"}) {
        const QString islem = QLatin1String(ad);
        // islem is captured by value, so each handler records its own name long after the loop
        // variable is gone.
        m_islemler.kaydet(islem, [this, islem](const QStringList& argumanlar) {
            m_cagrilar.append({islem, argumanlar});
        });
    }
}

void TstAramaGridi::cleanupTestCase() {
    // The grid and the data module go before the database object, so nothing uses the test
    // database's connection after m_vt is destroyed.
    m_grid.reset();
    m_data.reset();
    m_vt.reset();
}

void TstAramaGridi::init() {
    // A new properties object, theme and user for every test, so a setting changed in one test on
    // these objects (YoldaSiparisMiktari, DovizVisible, Plasiyermi) does not carry into the next.
    m_properties = std::make_unique<TProperties>(m_klasor.path());
    // These are set before the theme and the grid are built from them. The IskKolon1 value comes
    // back as the heading of the st_isk1 row in ayarPenceresiKaydeder.
    m_properties->MuadilVarYok = true;
    m_properties->IskKolon1 = QStringLiteral("İSK-A");
    m_tema = std::make_unique<TTema>(*m_properties);
    m_user = std::make_unique<TProgramUser>();
    m_user->CariKodu = Bayi;
    m_user->KullaniciKodu = Bayi;
    m_data = std::make_unique<TDataListeModul>();
    // Each test gets a new data module with its own company connection to the test database. The
    // grid and ara both work on this connection.
    m_data->sirketBaglantisiniAc(m_vt->baglantiBilgisi(QStringLiteral("120.01.001.t1.v1.0.0.1")));
    // The login has to succeed before the grid is built, because the prices the search returns
    // depend on the session's user.
    QVERIFY(oturumAc(Bayi));
    // The context is reset before it is filled, so a null islemler set by an earlier test does not
    // survive.
    m_context = TAppContext();
    m_context.properties = m_properties.get();
    m_context.user = m_user.get();
    m_context.data = m_data.get();
    m_context.tema = m_tema.get();
    m_context.islemler = &m_islemler;
    m_cagrilar.clear();
    m_grid = std::make_unique<TAramaGridi>(m_context);
    // The grid gets a fixed size. katalogResimleri depends on this height, since it needs more
    // than three rows on screen but fewer than half the result.
    m_grid->resize(1500, 700);
    m_grid->show();
    // Waiting until the window is exposed makes visualRect, grab and the simulated mouse events
    // act on real screen positions.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

// The grid goes first, then the objects its context points to. m_vt stays open for the next test
// until cleanupTestCase.
void TstAramaGridi::cleanup() {
    m_grid.reset();
    m_data.reset();
    m_user.reset();
    m_tema.reset();
    m_properties.reset();
}

// Logs in on the data module's company connection. When sifreKur is set, the demo password is set
// first, and an error from that counts as failure. Both messages go to the log, and the result is
// true only when there is no password error and the login is accepted.
bool TstAramaGridi::oturumAc(const QString& kod, bool plasiyer, bool sifreKur) {
    const QString hata = sifreKur ? DemoSifresiKur(m_vt->db(), kod, plasiyer) : QString();
    const TDemoGirisi giris = DemoGirisi(m_data->dbSirket(), kod, 1, plasiyer);
    if (!hata.isEmpty() || !giris.kabul())
        qWarning("login of %s: %s %s", qPrintable(kod), qPrintable(hata), qPrintable(giris.hata));
    return hata.isEmpty() && giris.kabul();
}

// The procedure's name is put into the EXEC text; every other value is bound as a parameter.
QList<QSqlRecord> TstAramaGridi::ara(const QString& metin, const QString& prosedur) const {
    // On the grid's own connection: the dealer's session gives his prices.
    TSorgu q(m_data->dbSirket(),
             QStringLiteral("EXEC %1 :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,"
                            ":ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,"
                            ":ISPLASIYER")
                 .arg(prosedur));
    // The nine filters are sent as empty strings. Only the search text, the dealer and the three
    // flags carry values.
    for (const char* ad : {"MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL",
                           "MUADIL", "TAMAMLAYICI", "STOKDURUM"})
        q.param(QLatin1String(ad), QString());
    q.param(QStringLiteral("METIN"), metin)
        .param(QStringLiteral("CARIKOD"), Bayi)
        .param(QStringLiteral("KMP"), false)
        .param(QStringLiteral("YENI"), false)
        .param(QStringLiteral("ISPLASIYER"), false)
        .ac();
    // Returns every row the procedure gives, in the server's order.
    return q.satirlar();
}

// Searches "VLM-" and keeps only the fixed demo products, in the order the server returns them. A
// product the server does not return just makes the list shorter, and
// yuklemeVeBosaltmaSatirBildirir would catch that by comparing the count with SabitUrunler.
QList<QSqlRecord> TstAramaGridi::sabitler() const {
    QList<QSqlRecord> sonuc;
    for (const QSqlRecord& r : ara(QStringLiteral("VLM-"))) {
        if (SabitUrunler.contains(r.value(QStringLiteral("stok_kodu")).toString()))
            sonuc.append(r);
    }
    return sonuc;
}

int TstAramaGridi::satir(const QString& kod) const {
    for (int i = 0; i < m_grid->satirSayisi(); ++i) {
        if (m_grid->deger(i, QStringLiteral("STOK_KODU")).toString() == kod)
            return i;
    }
    return -1;
}

void TstAramaGridi::goster(std::initializer_list<const char*> kolonlar) {
    // QVERIFY2 fails the current test and names the column when kolonGorunurlugu returns false, as
    // it does for a name the grid does not know.
    for (const char* ad : kolonlar)
        QVERIFY2(m_grid->kolonGorunurlugu(QLatin1String(ad), true), ad);
}

QString TstAramaGridi::ipucu(int satir, const QString& kolon) {
    // The cell is scrolled into view first, because visualRect gives no usable position for a cell
    // off screen.
    const QModelIndex hucre = m_grid->model()->index(satir, m_grid->kolonNo(kolon));
    m_grid->scrollTo(hucre);
    const QPoint yer = m_grid->visualRect(hucre).center();
    // The tooltip event goes to the viewport with both the local and the global position, as a
    // real mouse hover would. The answer is read from sonIpucu rather than from the shown tooltip,
    // so an empty string means the grid gave no hint.
    QHelpEvent olay(QEvent::ToolTip, yer, m_grid->viewport()->mapToGlobal(yer));
    QApplication::sendEvent(m_grid->viewport(), &olay);
    return m_grid->sonIpucu();
}

QImage TstAramaGridi::hucre(int satir, const QString& kolon) {
    const QModelIndex i = m_grid->model()->index(satir, m_grid->kolonNo(kolon));
    m_grid->scrollTo(i);
    // The whole viewport is grabbed and then cut down to the cell's rectangle, so what comes back
    // is exactly what the grid painted for that cell.
    const QImage resim = m_grid->viewport()->grab().toImage();
    return resim.copy(m_grid->visualRect(i));
}

QColor TstAramaGridi::renk(int satir, const QString& kolon, const QPoint& kayma) {
    return hucre(satir, kolon).pixelColor(kayma);
}

void TstAramaGridi::kolonlarDuzeninAdlariyla() {
    // Every search grid element the column layout switches is a column of this grid.
    TKolonDuzeni duzen;
    // Every flag is set to 1, so every element that the layout can switch shows up in
    // gorunurlukler.
    for (const TKolonBayragi& b : TKolonDuzeni::bayraklar())
        duzen.setBayrak(b.alan, 1);
    int sayi = 0;
    for (const auto& [ad, gorunur] : duzen.gorunurlukler(3)) {
        // The layout also names elements outside this grid; only the grdAramaView ones are checked
        // here.
        if (!ad.startsWith(QLatin1String("grdAramaView")))
            continue;
        ++sayi;
        // Each name must map to a column, and the column must map back to the same name.
        QVERIFY2(m_grid->kolonNo(ad) >= 0, qPrintable(ad));
        QCOMPARE(m_grid->kolonAdi(m_grid->kolonNo(ad)), ad);
    }
    // Exactly 38 switchable grid elements. Adding one to the layout without a matching grid column
    // fails the loop above, and adding a column changes this count.
    QCOMPARE(sayi, 38);
    // PuanDeger is a column too. An unknown name gives -1, and trying to show it returns false.
    QVERIFY(m_grid->kolonNo(QStringLiteral("grdAramaViewPuanDeger")) >= 0);
    QCOMPARE(m_grid->kolonNo(QStringLiteral("grdAramaViewYokBoyle")), -1);
    QVERIFY(!m_grid->kolonGorunurlugu(QStringLiteral("grdAramaViewYokBoyle"), true));

    // Everything starts hidden except "Alım / Sepet"; the colour column never shows.
    for (int i = 0; i < m_grid->model()->columnCount(); ++i)
        QCOMPARE(m_grid->kolonGorunurMu(m_grid->kolonAdi(i)),
                 m_grid->kolonAdi(i) == QLatin1String("grdAramaViewStokIcon"));
    // The only column visible from the start has this heading.
    QCOMPARE(m_grid->kolonBasligi(QStringLiteral("grdAramaViewStokIcon")),
             QStringLiteral("Alım / Sepet"));
    // For Renk1, kolonGorunurlugu accepts the call and returns true, yet the column stays hidden.
    QVERIFY(m_grid->kolonGorunurlugu(QStringLiteral("grdAramaViewRenk1"), true));
    QVERIFY(!m_grid->kolonGorunurMu(QStringLiteral("grdAramaViewRenk1")));

    // Setting a heading returns true, and the model's header data follows it straight away.
    QVERIFY(m_grid->kolonBasligi(QStringLiteral("grdAramaViewSizinFiat"), "RAF FİYATI"));
    QCOMPARE(m_grid->kolonBasligi(QStringLiteral("grdAramaViewSizinFiat")), "RAF FİYATI");
    QCOMPARE(m_grid->model()
                 ->headerData(m_grid->kolonNo("grdAramaViewSizinFiat"), Qt::Horizontal)
                 .toString(),
             QStringLiteral("RAF FİYATI"));
    // Once shown, the product name column is 350 pixels wide. The header is 35 pixels high, its
    // sections cannot be dragged, and no cell can be edited.
    goster({"grdAramaViewStokAdi"});
    QCOMPARE(m_grid->columnWidth(m_grid->kolonNo("grdAramaViewStokAdi")), 350);
    QCOMPARE(m_grid->horizontalHeader()->height(), 35);
    QVERIFY(!m_grid->horizontalHeader()->sectionsMovable());
    QCOMPARE(m_grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Each row names a product, a column and the text the model shows for that cell under the Turkish
// locale. The figures agree with each other: the list price 1.000,00 with the discounts 25+5+3+10
// from ipuclari_data gives 1000 × 0.75 × 0.95 × 0.97 × 0.90 ≈ 622,01, and 746,41 is that net price
// times about 1.20.
void TstAramaGridi::degerlerKolonBicimiyle_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("kolon");
    QTest::addColumn<QString>("metin");
    QTest::newRow("stok kodu") << "VLM-KRŞ-10003"
                               << "grdAramaViewstokkodu"
                               << "VLM-KRŞ-10003";
    QTest::newRow("liste fiyatı") << "VLM-NVF-10001"
                                  << "grdAramaViewListeFiyati"
                                  << "1.000,00";
    QTest::newRow("net maliyet") << "VLM-NVF-10001"
                                 << "grdAramaViewNetMaliyet"
                                 << "622,01 TL";
    QTest::newRow("kdv dahil") << "VLM-NVF-10001"
                               << "grdAramaViewKDVDahilMaliyet"
                               << "746,41 TL";
    QTest::newRow("satış fiyatı") << "VLM-NVF-10001"
                                  << "grdAramaViewSizinFiat"
                                  << "957,27 TL";
    QTest::newRow("iskonto 1") << "VLM-NVF-10001"
                               << "grdAramaViewIsk1"
                               << "25";
    QTest::newRow("iskonto 6") << "VLM-NVF-10001"
                               << "grdAramaViewIsk6"
                               << "10";
    QTest::newRow("min sipariş") << "VLM-IŞK-60001"
                                 << "grdAramaViewMinSipAdet"
                                 << "4";
    QTest::newRow("koli") << "VLM-IŞK-60001"
                          << "grdAramaViewKoliAdet"
                          << "40";
    QTest::newRow("ürün adı") << "VLM-DRP-80001"
                              << "grdAramaViewStokAdi"
                              << "O'RİNG CONTA %100 SİLİKON";
    // Coded cells show a picture, not their value.
    QTest::newRow("stok durumu") << "VLM-NVF-10001"
                                 << "grdAramaViewStokDurumu"
                                 << "";
}

void TstAramaGridi::degerlerKolonBicimiyle() {
    QFETCH(QString, kod);
    QFETCH(QString, kolon);
    QFETCH(QString, metin);
    m_grid->yukle(sabitler());
    const int s = satir(kod);
    QVERIFY2(s >= 0, qPrintable(kod));
    // The display text is read through the model rather than painted, so a picture cell gives an
    // empty string.
    QCOMPARE(m_grid->model()->index(s, m_grid->kolonNo(kolon)).data().toString(), metin);
}

// satirDegisti reports the current row each time it changes; the spy keeps each value in order.
void TstAramaGridi::yuklemeVeBosaltmaSatirBildirir() {
    QSignalSpy satirlar(m_grid.get(), &TAramaGridi::satirDegisti);
    // Before the first load the grid is not open and has no current row.
    QVERIFY(!m_grid->acik());
    QCOMPARE(m_grid->gecerliSatir(), -1);
    m_grid->yukle(sabitler());
    // Loading makes the first row current and reports 0 exactly once.
    QCOMPARE(satirlar.size(), 1);
    QCOMPARE(satirlar.last().first().toInt(), 0);
    QVERIFY(m_grid->acik());
    QCOMPARE(m_grid->satirSayisi(), SabitUrunler.size());
    QCOMPARE(m_grid->gecerliStokKodu(), m_grid->deger(0, "STOK_KODU").toString());

    // Moving the current index to row 3 reports 3, whatever the column.
    m_grid->setCurrentIndex(m_grid->model()->index(3, m_grid->kolonNo("grdAramaViewStokIcon")));
    QCOMPARE(satirlar.size(), 2);
    QCOMPARE(satirlar.last().first().toInt(), 3);

    // An empty result reports -1 and leaves the grid open with no rows. Only temizle closes it,
    // and afterwards there is no current stock code.
    m_grid->yukle({});
    QCOMPARE(satirlar.last().first().toInt(), -1);
    QVERIFY(m_grid->acik());
    m_grid->temizle();
    QVERIFY(!m_grid->acik());
    QCOMPARE(satirlar.last().first().toInt(), -1);
    QCOMPARE(m_grid->gecerliStokKodu(), QString());
}

void TstAramaGridi::bakiyeRenkleri() {
    // One product in four situations: stock, none but at the factory, none at all.
    const QList<QSqlRecord> hepsi = sabitler();
    // Every row is a copy of the first fixed product, so only the three changed fields differ
    // between rows.
    QSqlRecord ornek = hepsi.first();
    QList<QSqlRecord> satirlar;
    // Rows of (balance, factory flag). The colours expected below trace as follows. In the first
    // balance column, a positive balance is green whatever the flag, (5,0) and (7,1). A balance of
    // zero or less with flag 1 is blue, (0,1) and (-2,1), and with flag 0 it is red, (0,0). The
    // second column ignores the flag: green when the balance is positive, red otherwise.
    for (const auto& [bakiye, fabrika] :
         QList<QPair<double, int>>{{5, 0}, {0, 1}, {0, 0}, {-2, 1}, {7, 1}}) {
        QSqlRecord r = ornek;
        degistir(r, "stok_bakiye", bakiye);
        degistir(r, "stok_bakiye1", bakiye);
        degistir(r, "TSTOKDURUM", fabrika);
        satirlar.append(r);
    }
    m_grid->yukle(satirlar);
    // The three columns must be visible, or their cells have no rectangle to grab.
    goster({"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewFabrikaStok"});
    const QColor yesil(121, 255, 121), mavi(9, 154, 233), kirmizi(255, 91, 91);
    const QList<QColor> ilk{yesil, mavi, kirmizi, mavi, yesil};
    const QList<QColor> ikinci{yesil, kirmizi, kirmizi, kirmizi, yesil};
    for (int i = 0; i < satirlar.size(); ++i) {
        QCOMPARE(renk(i, "grdAramaViewBakiye"), ilk.at(i));
        QCOMPARE(renk(i, "grdAramaViewBakiye1"), ikinci.at(i));
    }
    // White writing on red, black on green (edges of the letters are smoothed).
    auto yaziVar = [](const QImage& resim, bool beyaz) {
        for (int y = 0; y < resim.height(); ++y) {
            for (int x = 0; x < resim.width(); ++x) {
                const QColor c = resim.pixelColor(x, y);
                if (beyaz ? c.red() > 240 && c.green() > 200 && c.blue() > 200
                          : c.red() < 80 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        }
        return false;
    };
    // Row 2 is red, so its text must be white with no dark pixels; row 0 is green, so its text is
    // dark.
    QVERIFY(yaziVar(hucre(2, "grdAramaViewBakiye"), true));
    QVERIFY(!yaziVar(hucre(2, "grdAramaViewBakiye"), false));
    QVERIFY(yaziVar(hucre(0, "grdAramaViewBakiye"), false));
}

void TstAramaGridi::satirRenkleri() {
    // Only the first of the three row colours is set; the other two are left unset.
    m_tema->renkleriAyarla(0x0000FF, std::nullopt, std::nullopt); // RENK1 red in $BBGGRR
    QList<QSqlRecord> satirlar;
    QSqlRecord ornek = sabitler().first();
    // Rows of (campaign, colour). Rows 0, 1 and 5 are plain, row 2 is a campaign, row 3 is a
    // campaign with colour 1, and row 4 asks for colour 2, which has no colour set.
    for (const auto& [kampanya, renk1] :
         QList<QPair<int, int>>{{0, 0}, {0, 0}, {2, 0}, {1, 1}, {0, 2}, {0, 0}}) {
        QSqlRecord r = ornek;
        degistir(r, "KAMPANYA", kampanya);
        degistir(r, "RENK1", renk1);
        satirlar.append(r);
    }
    m_grid->yukle(satirlar);
    goster({"grdAramaViewstokkodu", "grdAramaViewKDVDahilMaliyet"});
    const TGridStilleri& stil = m_tema->grid();
    // Plain rows alternate: odd rows 1 and 5 take ikinciSatir, and the even row 4 takes ilkSatir.
    QCOMPARE(renk(1, "grdAramaViewstokkodu"), stil.ikinciSatir);
    QCOMPARE(renk(5, "grdAramaViewstokkodu"), stil.ikinciSatir);
    QCOMPARE(renk(2, "grdAramaViewstokkodu"), stil.kampanya);
    // The colour style wins over the campaign; an unset colour keeps the row's own.
    QCOMPARE(renk(3, "grdAramaViewstokkodu"), QColor(Qt::red));
    QCOMPARE(renk(4, "grdAramaViewstokkodu"), stil.ilkSatir);
    // The VAT-included cost column has its own background and a bold font on every row, whatever
    // the row's stripe.
    QCOMPARE(renk(1, "grdAramaViewKDVDahilMaliyet"), stil.maliyetSatiri);
    QVERIFY(m_grid->model()
                ->index(1, m_grid->kolonNo("grdAramaViewKDVDahilMaliyet"))
                .data(Qt::FontRole)
                .value<QFont>()
                .bold());
    // The current row shows the selection colour.
    QCOMPARE(renk(0, "grdAramaViewstokkodu"), stil.secim);
}

// Each row gives a product, a column, whether the user is a salesman, and the exact hint text,
// where "\r" separates lines and an empty string means no hint. The double space before "var" is
// part of the expected text. "7 adet" is 4 + 3 from the two other customers' baskets that ipuclari
// inserts; the dealer's own 50 pieces are left out. "2,5" is the single other basket for
// VLM-KRŞ-40001.
void TstAramaGridi::ipuclari_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("kolon");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("metin");
    QTest::newRow("3YOL bayi") << "VLM-DRP-30001"
                               << "grdAramaViewStokDurumu" << false << "Stok Tedarik Sürecinde";
    QTest::newRow("1VAR") << "VLM-NVF-10001"
                          << "grdAramaViewStokDurumu" << true << "Stok Var";
    QTest::newRow("3TOP 1. kolon") << "VLM-KRŞ-40001"
                                   << "grdAramaViewStokDurumu" << false << "Fabrikada var.";
    QTest::newRow("3TOP 2. kolon") << "VLM-KRŞ-40001"
                                   << "grdAramaViewStokDurumu1" << false << "";
    QTest::newRow("3ARA 3. kolon") << "VLM-ÖZK-50001"
                                   << "grdAramaViewStokDurumu2" << false << "Arayınız..";
    QTest::newRow("alım 2") << "VLM-KRŞ-10003"
                            << "grdAramaViewStokIcon" << false << "Geçen sene almış";
    QTest::newRow("alım 134 yok") << "VLM-NVF-10001"
                                  << "grdAramaViewStokIcon" << false << "";
    QTest::newRow("diğer sepetler")
        << "VLM-BRF-20002"
        << "grdAramaViewStokIcon" << false << "Farklı sepetlerde 7 adet  var";
    QTest::newRow("diğer sepetler 1234") << "VLM-KRŞ-40001"
                                         << "grdAramaViewStokIcon" << false
                                         << "Bu Sene, geçen sene almış,sepette var ve farklı "
                                            "sepetlerde 2,5 adet  var";
    QTest::newRow("liste fiyatı") << "VLM-NVF-10001"
                                  << "grdAramaViewListeFiyati" << false
                                  << "İskonto : %25+5+3+10\r\rNet Fiyat : 622,01 TL\r"
                                     "KDV'li Net Fiyat : 746,41 TL";
    QTest::newRow("satış fiyatı") << "VLM-NVF-10001"
                                  << "grdAramaViewSizinFiat" << false << "746,41";
    QTest::newRow("not") << "VLM-NVF-10001"
                         << "grdAramaViewStokNot" << false << "Takım halinde (4 adet) satılır.";
    QTest::newRow("notsuz") << "VLM-DRP-10002"
                            << "grdAramaViewStokNot" << false << "";
    QTest::newRow("fabrika bayi") << "VLM-KRŞ-40001"
                                  << "grdAramaViewFabrikaStok" << false
                                  << "Fabrikada var. Tahmini teslim süresi 3 gün.";
    QTest::newRow("yüzde kampanya") << "VLM-NVF-10001"
                                    << "grdAramaViewKampanya" << false << "Yüzde Kampanyası";
    QTest::newRow("net kampanya") << "VLM-NVF-10004"
                                  << "grdAramaViewKampanya" << false << "Net Fiyat Kampanyası";
    QTest::newRow("muadil stokta") << "VLM-DRP-10002"
                                   << "grdAramaViewmuadil" << false << "Muadili var, stokta mevcut";
    QTest::newRow("muadil stokta değil")
        << "VLM-ÖZK-20001"
        << "grdAramaViewmuadil" << false << "Muadili var, stokta mevcut değil";
    QTest::newRow("tamamlayıcı") << "VLM-NVF-10004"
                                 << "grdAramaViewtamamlayici" << false << "Tamamlayıcısı var";
    QTest::newRow("kısa metin") << "VLM-DRP-10002"
                                << "grdAramaViewstokkodu" << false << "";
}

// The rows come through QFETCH, and the basket rows are rebuilt below before each data row.
void TstAramaGridi::ipuclari() {
    QFETCH(QString, kod);
    QFETCH(QString, kolon);
    QFETCH(bool, plasiyer);
    QFETCH(QString, metin);
    // Other customers' baskets count, the customer's own does not.
    TSorgu(m_vt->db(), QStringLiteral("delete from tb_sepet where stok_kodu in ('VLM-BRF-20002', "
                                      "'VLM-KRŞ-40001')"))
        .calistir();
    TSorgu(m_vt->db(), QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) values "
                                      "('120.02.001', 'VLM-BRF-20002', 4), "
                                      "('120.01.002', 'VLM-BRF-20002', 3), "
                                      "(:CARI, 'VLM-BRF-20002', 50), "
                                      "('120.02.001', 'VLM-KRŞ-40001', 2.5)"))
        .param(QStringLiteral("CARI"), Bayi)
        .calistir();
    // Only the user object changes; there is no new login, so the server session and the prices
    // stay the dealer's.
    if (plasiyer) {
        m_user->Plasiyermi = QStringLiteral("E");
        m_user->KullaniciKodu = QStringLiteral("plasiyer1");
    }
    // The markers as the demo has them, whatever the baskets above make the server say now.
    QList<QSqlRecord> satirlar = sabitler();
    for (QSqlRecord& r : satirlar) {
        const QString k = r.value(QStringLiteral("stok_kodu")).toString();
        if (k == QLatin1String("VLM-BRF-20002"))
            degistir(r, "STOKICON", QStringLiteral("4"));
        if (k == QStringLiteral("VLM-KRŞ-40001"))
            degistir(r, "STOKICON", QStringLiteral("1234"));
    }
    m_grid->yukle(satirlar);
    // The hint columns must be visible, because ipucu needs the cell's rectangle on screen.
    goster({"grdAramaViewstokkodu", "grdAramaViewStokNot", "grdAramaViewmuadil",
            "grdAramaViewtamamlayici", "grdAramaViewStokDurumu", "grdAramaViewStokDurumu1",
            "grdAramaViewStokDurumu2", "grdAramaViewFabrikaStok", "grdAramaViewKampanya",
            "grdAramaViewListeFiyati", "grdAramaViewSizinFiat"});
    const int s = satir(kod);
    QVERIFY2(s >= 0, qPrintable(kod));
    QCOMPARE(ipucu(s, kolon), metin);
}

void TstAramaGridi::plasiyerSiparisIpucu() {
    // Here the salesman really logs in, so the server's sources answer for that session.
    m_user->Plasiyermi = QStringLiteral("E");
    m_user->KullaniciKodu = QStringLiteral("plasiyer1");
    QVERIFY(oturumAc(QStringLiteral("plasiyer1"), true));
    m_grid->yukle(sabitler());
    goster({"grdAramaViewStokDurumu"});
    // The expected text is built from the latest supplier order date in the table, in the locale's
    // short format, so the check does not depend on when the demo data was made.
    TSorgu tarih(m_vt->db(), QStringLiteral("select max(sthar_tarih) as t from tblsipatra where "
                                            "stok_kodu = 'VLM-DRP-30001' and sthar_gckod = 'G'"));
    tarih.ac();
    const QString gelen = QStringLiteral("Siparis Tarihi:") +
                          QLocale().toString(tarih.alan("t").toDate(), QLocale::ShortFormat) +
                          QStringLiteral(" 20 Adet");
    // "3YOL" shows the open supplier and customer order lines of the product.
    m_properties->YoldaSiparisMiktari = false;
    QCOMPARE(ipucu(satir("VLM-DRP-30001"), "grdAramaViewStokDurumu"),
             gelen + QStringLiteral("\rMüşteri Siparişi :4 Adet"));
    QCOMPARE(ipucu(satir("VLM-DRP-30002"), "grdAramaViewStokDurumu"),
             QStringLiteral("Mal Kabul Aşamasında."));
    // With the setting every code does; a product without open lines has no hint at all.
    m_properties->YoldaSiparisMiktari = true;
    QCOMPARE(ipucu(satir("VLM-DRP-10002"), "grdAramaViewStokDurumu"), QString());
    QCOMPARE(ipucu(satir("VLM-DRP-30001"), "grdAramaViewStokDurumu"),
             gelen + QStringLiteral("\rMüşteri Siparişi :4 Adet"));
    // A closed or left-out line no longer counts.
    TSorgu(m_vt->db(), QStringLiteral("update tblsipatra set c_yedek6 = 'P' where stok_kodu = "
                                      "'VLM-DRP-30001' and sthar_gckod = 'C'"))
        .calistir();
    QCOMPARE(ipucu(satir("VLM-DRP-30001"), "grdAramaViewStokDurumu"), gelen + QStringLiteral("\r"));
    // The dealer sees the code's own words.
    m_user->Plasiyermi = QStringLiteral("H");
    QCOMPARE(ipucu(satir("VLM-DRP-30001"), "grdAramaViewStokDurumu"),
             QStringLiteral("Stok Tedarik Sürecinde"));
}

void TstAramaGridi::notIpucuHatasiYutulur() {
    m_grid->yukle(sabitler());
    goster({"grdAramaViewStokNot", "grdAramaViewFabrikaStok"});
    // Two server functions are renamed so that the calls behind these two hints fail, and they are
    // renamed back at the end.
    SqlCalistir(m_vt->db(), QStringLiteral("alter function dbo.ap_GetStokBilgi(text) rename to "
                                           "ap_GetStokBilgi_yedek"));
    SqlCalistir(m_vt->db(),
                QStringLiteral("alter function dbo.ap_TedarikciStokAciklama(text, boolean) "
                               "rename to ap_TedarikciStokAciklama_yedek"));
    // The note hint swallows the failure and gives no hint.
    QCOMPARE(ipucu(satir("VLM-NVF-10001"), "grdAramaViewStokNot"), QString());
    // Other sources let the error go to the program's handler.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             ipucu(satir("VLM-KRŞ-40001"), "grdAramaViewFabrikaStok"));
    // The original names are restored so the following tests find the functions.
    SqlCalistir(m_vt->db(), QStringLiteral("alter function dbo.ap_GetStokBilgi_yedek(text) "
                                           "rename to ap_GetStokBilgi"));
    SqlCalistir(m_vt->db(), QStringLiteral("alter function dbo.ap_TedarikciStokAciklama_yedek("
                                           "text, boolean) rename to ap_TedarikciStokAciklama"));
}

// Reads the header's tooltip role directly from the model, without any hover.
void TstAramaGridi::baslikIpucu() {
    const auto baslik = [this](const char* ad) {
        return m_grid->model()
            ->headerData(m_grid->kolonNo(QLatin1String(ad)), Qt::Horizontal, Qt::ToolTipRole)
            .toString();
    };
    // The product code column's header tooltip is its own heading text.
    QCOMPARE(baslik("grdAramaViewmuadil"),
             QStringLiteral("Muadillerin gelmesi için çif tıklayınız.."));
    QCOMPARE(baslik("grdAramaViewtamamlayici"), QStringLiteral("Tamamlayıcı Ürün"));
    QCOMPARE(baslik("grdAramaViewstokkodu"), QStringLiteral("STOK KODU"));
}

void TstAramaGridi::stokKoduKopyala() {
    m_grid->yukle(sabitler());
    goster({"grdAramaViewstokkodu", "grdAramaViewStokAdi"});
    // The copy command is an action on the grid, found by its object name, and it carries Ctrl+C
    // as its shortcut.
    auto* kopyala = m_grid->findChild<QAction*>(QStringLiteral("mmStokKoduKopyala"));
    QVERIFY(kopyala);
    QCOMPARE(kopyala->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    const int s = satir("VLM-KRŞ-10003");
    // The command copies the current cell's value, so the column of the current index decides what
    // lands on the clipboard.
    m_grid->setCurrentIndex(m_grid->model()->index(s, m_grid->kolonNo("grdAramaViewstokkodu")));
    kopyala->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("VLM-KRŞ-10003"));
    // The focused cell, whichever column it is.
    m_grid->setCurrentIndex(m_grid->model()->index(s, m_grid->kolonNo("grdAramaViewStokAdi")));
    kopyala->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), m_grid->deger(s, "stok_adi").toString());
    // Ctrl+C in the grid copies the focused cell, a picture cell its code.
    QWidget pencere;
    m_grid->setParent(&pencere);
    pencere.show();
    QApplication::setActiveWindow(&pencere);
    QVERIFY(QTest::qWaitForWindowActive(&pencere));
    goster({"grdAramaViewStokDurumu"});
    m_grid->setFocus();
    m_grid->setCurrentIndex(m_grid->model()->index(s, m_grid->kolonNo("grdAramaViewStokDurumu")));
    // On a picture cell the key copies the raw stok_durum value behind the picture.
    QTest::keyClick(m_grid.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), m_grid->deger(s, "stok_durum").toString());
    // Taken back out before pencere goes out of scope. Otherwise pencere would delete the grid as
    // its child, and the unique_ptr would delete it again.
    m_grid->setParent(nullptr);

    // An empty grid leaves the clipboard alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
    m_grid->temizle();
    kopyala->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("önceki"));
}

// Each row gives an action's object name, the operation it must call and the arguments it must
// pass. "ad" stands for the product name, which menuIslemleri fills from the grid. For
// MuadilleriGoster only the first three arguments are listed; the rest carry column settings that
// are checked separately.
void TstAramaGridi::menuIslemleri_data() {
    QTest::addColumn<QString>("oge");
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QStringList>("argumanlar");
    const QString kod = QStringLiteral("VLM-DRP-10002");
    QTest::newRow("takip") << "akipListesineEkle1"
                           << "TakipListesineEkle" << QStringList{kod, "ad"};
    QTest::newRow("resim") << "mmResimGoster"
                           << "ResimGoster" << QStringList{kod, "ad", ""};
    // The column settings that follow are checked against the grid below.
    QTest::newRow("muadil") << "mmMuadilleriniGoster"
                            << "MuadilleriGoster" << QStringList{kod, "900001", ""};
    QTest::newRow("tamamlayıcı") << "amamlaycrnleriGster1"
                                 << "TamamlayicilariGoster" << QStringList{kod};
    QTest::newRow("excel") << "mnItemArama_Excel"
                           << "ExcelAktar" << QStringList{"grdAramaView"};
    QTest::newRow("cari stok hareket") << "mnItemArama_StokHareket"
                                       << "CariStokHareket" << QStringList{kod, "ad"};
    QTest::newRow("stok hareket") << "mmStokHareket"
                                  << "StokHareket" << QStringList{kod, "ad"};
    QTest::newRow("sipariş bakiye") << "mmSiparisBakiye"
                                    << "SiparisBakiyeStok" << QStringList{kod};
    QTest::newRow("sipariş bakiye cari") << "mmSiparisBakiyeCari"
                                         << "SiparisBakiyeCari" << QStringList{};
    QTest::newRow("ürün sepet") << "mnUrunSepetMusteri"
                                << "UrunSepetMusteri" << QStringList{kod};
}

void TstAramaGridi::menuIslemleri() {
    QFETCH(QString, oge);
    QFETCH(QString, islem);
    QFETCH(QStringList, argumanlar);
    m_grid->yukle(sabitler());
    // All the expected arguments are for this product, so its row is made current.
    const int s = satir("VLM-DRP-10002");
    m_grid->setCurrentIndex(m_grid->model()->index(s, m_grid->kolonNo("grdAramaViewStokIcon")));
    // The product name comes from the loaded row rather than from the data table.
    if (argumanlar.size() > 1 && argumanlar.at(1) == QLatin1String("ad"))
        argumanlar[1] = m_grid->deger(s, "stok_adi").toString();
    auto* eylem = m_grid->findChild<QAction*>(oge);
    QVERIFY(eylem);
    // Each action must also be one of the context menu's entries.
    QVERIFY(m_grid->pmArama()->actions().contains(eylem));
    eylem->setVisible(true); // as the shell does for the users who get it
    eylem->setEnabled(true);
    eylem->trigger();
    QCOMPARE(m_cagrilar.size(), 1);
    QCOMPARE(m_cagrilar.first().first, islem);
    // Beyond the first three arguments, the muadil call passes the grid's column visibility and
    // headings, which TMuadilArgumanlari reads back and compares with the grid.
    if (islem == QLatin1String("MuadilleriGoster")) {
        const QStringList giden = m_cagrilar.first().second;
        QCOMPARE(giden.mid(0, 3), argumanlar);
        const TMuadilArgumanlari m = TMuadilArgumanlari::oku(giden);
        QVERIFY(m.kolonlarVar);
        QCOMPARE(m.durum[0], m_grid->kolonGorunurMu("grdAramaViewStokDurumu"));
        QCOMPARE(m.bakiye[1], m_grid->kolonGorunurMu("grdAramaViewBakiye1"));
        QCOMPARE(m.bakiyeBasligi[0], m_grid->kolonBasligi("grdAramaViewBakiye"));
    } else {
        QCOMPARE(m_cagrilar.first().second, argumanlar);
    }

    // A row command does nothing without a result; the grid does not need the operations.
    m_cagrilar.clear();
    // After temizle there is no row, so row commands must not call anything. ExcelAktar and
    // SiparisBakiyeCari are left out of this check because their arguments do not depend on a row.
    m_grid->temizle();
    eylem->trigger();
    if (islem != QLatin1String("ExcelAktar") && islem != QLatin1String("SiparisBakiyeCari"))
        QVERIFY(m_cagrilar.isEmpty());
    // The shared context's islemler is set to null, and the grid is loaded and triggered once
    // more. Nothing is checked beyond the trigger returning normally; init resets the context for
    // the next test.
    m_context.islemler = nullptr;
    m_grid->yukle(sabitler());
    eylem->trigger();
}

void TstAramaGridi::menuGorunurlukleri() {
    // The context menu's actions in their exact order, twelve of them, including the column
    // settings and copy items.
    const QStringList menudekiler{
        "akipListesineEkle1",      "AlanAyarlar1",         "mmResimGoster",
        "mmMuadilleriniGoster",    "amamlaycrnleriGster1", "mnItemArama_Excel",
        "mnItemArama_StokHareket", "mmStokHareket",        "mmStokKoduKopyala",
        "mmSiparisBakiye",         "mmSiparisBakiyeCari",  "mnUrunSepetMusteri"};
    QStringList adlar;
    for (QAction* a : m_grid->pmArama()->actions())
        adlar << a->objectName();
    QCOMPARE(adlar, menudekiler);
    // These six start hidden, and the shell shows them to the users who get them.
    const QStringList gizliler{"amamlaycrnleriGster1", "mnItemArama_Excel",   "mmStokHareket",
                               "mmSiparisBakiye",      "mmSiparisBakiyeCari", "mnUrunSepetMusteri"};
    for (const QString& ad : menudekiler) {
        auto* a = m_grid->findChild<QAction*>(ad);
        QCOMPARE(a->isVisible(), !gizliler.contains(ad));
        // Each action's parent is the grid itself, which is how findChild on the grid reaches
        // them.
        QCOMPARE(a->parent(), m_grid.get());
    }
    QCOMPARE(m_grid->findChild<QAction*>("mmStokHareket")->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(m_grid->findChild<QAction*>("mnItemArama_StokHareket")->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_W));
    QCOMPARE(m_grid->findChild<QAction*>("mmResimGoster")->text(), QStringLiteral("Resim Göster"));
}

// Each row gives an action, its operation and whether the grid shows it from the start.
// actSepeteEkle is not in the context menu but is found the same way.
void TstAramaGridi::islemsizEylemlerKapali_data() {
    QTest::addColumn<QString>("oge");
    QTest::addColumn<QString>("islem");
    QTest::addColumn<bool>("gorunur");
    QTest::newRow("takip") << "akipListesineEkle1"
                           << "TakipListesineEkle" << true;
    QTest::newRow("resim") << "mmResimGoster"
                           << "ResimGoster" << true;
    QTest::newRow("muadil") << "mmMuadilleriniGoster"
                            << "MuadilleriGoster" << true;
    QTest::newRow("tamamlayıcı") << "amamlaycrnleriGster1"
                                 << "TamamlayicilariGoster" << false;
    QTest::newRow("excel") << "mnItemArama_Excel"
                           << "ExcelAktar" << false;
    QTest::newRow("cari stok hareket") << "mnItemArama_StokHareket"
                                       << "CariStokHareket" << true;
    QTest::newRow("stok hareket") << "mmStokHareket"
                                  << "StokHareket" << false;
    QTest::newRow("sipariş bakiye") << "mmSiparisBakiye"
                                    << "SiparisBakiyeStok" << false;
    QTest::newRow("sipariş bakiye cari") << "mmSiparisBakiyeCari"
                                         << "SiparisBakiyeCari" << false;
    QTest::newRow("ürün sepet") << "mnUrunSepetMusteri"
                                << "UrunSepetMusteri" << false;
    QTest::newRow("sepete ekle") << "actSepeteEkle"
                                 << "SiparisEkle" << true;
}

// An item whose operation nobody offers yet is disabled, whoever shows it; the part that
// registers the operation later brings it to life, and taking it away disables it again.
void TstAramaGridi::islemsizEylemlerKapali() {
    QFETCH(QString, oge);
    QFETCH(QString, islem);
    QFETCH(bool, gorunur);
    // A registry of the test's own with nothing in it, and a copy of the context that points to
    // it, so the shared registrations play no part.
    TAdliIslemler islemler;
    TAppContext context = m_context;
    context.islemler = &islemler;
    // The grid is never shown here; the actions' state is read without any window.
    TAramaGridi grid(context);
    grid.yukle(sabitler());
    QSignalSpy sepet(&grid, &TAramaGridi::sepeteEkle);
    QStringList cagrilar;
    auto* eylem = grid.findChild<QAction*>(oge);
    QVERIFY(eylem);
    QCOMPARE(eylem->isVisible(), gorunur);
    // With no operation registered, the action is disabled whether it starts visible or hidden.
    QVERIFY(!eylem->isEnabled());
    // The shell shows an item to the users who get it.
    eylem->setVisible(true);
    eylem->setEnabled(true);
    // Even after the shell's own setEnabled(true), the grid keeps it disabled while the operation
    // is missing.
    QVERIFY(!eylem->isEnabled());
    eylem->trigger();
    // Triggering the disabled action emits nothing; for actSepeteEkle that means no sepeteEkle.
    QCOMPARE(sepet.size(), 0);

    // Registering the operation after the grid exists is enough to enable the action.
    islemler.kaydet(islem, [&cagrilar, islem](const QStringList&) { cagrilar << islem; });
    QVERIFY(eylem->isEnabled());
    eylem->trigger();
    // Exactly one effect: a call for the named operations, or a sepeteEkle emission for
    // actSepeteEkle.
    QCOMPARE(cagrilar.size() + sepet.size(), 1);
    // Hidden it is disabled, shown again enabled.
    eylem->setVisible(false);
    QVERIFY(!eylem->isEnabled());
    eylem->setVisible(true);
    QVERIFY(eylem->isEnabled());
    // Registering an empty function counts as taking the operation away: the action turns off, and
    // calistir reports false.
    islemler.kaydet(islem, {});
    QVERIFY(!eylem->isEnabled());
    QVERIFY(!islemler.calistir(islem));

    // Without any operations at all nothing is offered.
    context.islemler = nullptr;
    // A grid built with no registry at all enables nothing, even when shown.
    TAramaGridi yalniz(context);
    auto* tek = yalniz.findChild<QAction*>(oge);
    tek->setVisible(true);
    QVERIFY(!tek->isEnabled());
}

void TstAramaGridi::enterVeCiftTiklama() {
    m_grid->yukle(sabitler());
    goster(
        {"grdAramaViewstokkodu", "grdAramaViewStokAdi", "grdAramaViewmuadil", "grdAramaViewResim"});
    // sepeteEkle carries the product code; ozelKolonTiklandi carries the column name and the row.
    QSignalSpy sepet(m_grid.get(), &TAramaGridi::sepeteEkle);
    QSignalSpy ozel(m_grid.get(), &TAramaGridi::ozelKolonTiklandi);
    const int s = satir("VLM-KRŞ-10003");
    m_grid->setCurrentIndex(m_grid->model()->index(s, m_grid->kolonNo("grdAramaViewStokAdi")));
    // Return adds the current row's product, whichever column holds the focus.
    QTest::keyClick(m_grid.get(), Qt::Key_Return);
    QCOMPARE(sepet.size(), 1);
    QCOMPARE(sepet.last().first().toString(), QStringLiteral("VLM-KRŞ-10003"));

    // The single click first makes the cell current, then the double click acts on it.
    auto ciftTikla = [this](int satir, const char* kolon) {
        const QModelIndex i = m_grid->model()->index(satir, m_grid->kolonNo(QLatin1String(kolon)));
        const QPoint yer = m_grid->visualRect(i).center();
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, yer);
    };
    // A double click on an ordinary column adds that row's product, here the row after s.
    ciftTikla(s + 1, "grdAramaViewStokAdi");
    QCOMPARE(sepet.size(), 2);
    QCOMPARE(sepet.last().first().toString(), m_grid->deger(s + 1, "stok_kodu").toString());
    // The muadil and picture columns report their own click and add nothing to the basket.
    ciftTikla(s, "grdAramaViewmuadil");
    ciftTikla(s, "grdAramaViewResim");
    QCOMPARE(sepet.size(), 2);
    QCOMPARE(ozel.size(), 2);
    QCOMPARE(ozel.at(0).at(0).toString(), QStringLiteral("grdAramaViewmuadil"));
    QCOMPARE(ozel.at(0).at(1).toInt(), s);
    QCOMPARE(ozel.at(1).at(0).toString(), QStringLiteral("grdAramaViewResim"));

    // Enter without a result adds nothing.
    m_grid->temizle();
    // Return after temizle has no row to add.
    QTest::keyClick(m_grid.get(), Qt::Key_Return);
    QCOMPARE(sepet.size(), 2);
}

// Enter and the double click add to the basket only once the basket offers it.
void TstAramaGridi::islemsizEnterVeCiftTiklama() {
    // An empty registry of its own, so SiparisEkle is missing until it is registered below.
    TAdliIslemler islemler;
    TAppContext context = m_context;
    context.islemler = &islemler;
    TAramaGridi grid(context);
    grid.resize(1200, 600);
    grid.show();
    // The grid must be exposed for the double click's position to reach a real cell.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.yukle(sabitler());
    for (const char* ad : {"grdAramaViewstokkodu", "grdAramaViewStokAdi"})
        grid.kolonGorunurlugu(QLatin1String(ad), true);
    QSignalSpy sepet(&grid, &TAramaGridi::sepeteEkle);
    const QModelIndex hucre = grid.model()->index(1, grid.kolonNo("grdAramaViewStokAdi"));
    grid.setCurrentIndex(hucre);
    // Neither Return nor the double click emits while SiparisEkle is missing.
    QTest::keyClick(&grid, Qt::Key_Return);
    const QPoint yer = grid.visualRect(hucre).center();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, yer);
    QCOMPARE(sepet.size(), 0);

    // The registered function does nothing. Only the operation's presence matters: both gestures
    // now emit, two emissions in all.
    islemler.kaydet(QStringLiteral("SiparisEkle"), [](const QStringList&) {});
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, yer);
    QCOMPARE(sepet.size(), 2);
    QCOMPARE(sepet.first().first().toString(), grid.deger(1, "stok_kodu").toString());
}

void TstAramaGridi::alimSepetKolonunaOdakGitmez() {
    m_grid->yukle(sabitler());
    goster({"grdAramaViewstokkodu", "grdAramaViewUreticiKodu", "grdAramaViewArac"});
    // stokkodu .. UreticiKodu | StokIcon | Arac in the grid's order.
    const int kod = m_grid->kolonNo("grdAramaViewUreticiKodu");
    // Starts on the column just left of the purchase/basket column.
    m_grid->setCurrentIndex(m_grid->model()->index(2, kod));
    // Right skips StokIcon and lands on Arac; Left comes straight back.
    QTest::keyClick(m_grid.get(), Qt::Key_Right);
    QCOMPARE(m_grid->currentIndex().column(), m_grid->kolonNo("grdAramaViewArac"));
    QTest::keyClick(m_grid.get(), Qt::Key_Left);
    QCOMPARE(m_grid->currentIndex().column(), kod);
    const QModelIndex ikon = m_grid->model()->index(4, m_grid->kolonNo("grdAramaViewStokIcon"));
    // A click on the StokIcon cell of row 4 moves the current row to 4, but the current column
    // stays where it was.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->visualRect(ikon).center());
    QCOMPARE(m_grid->currentIndex().row(), 4);
    QCOMPARE(m_grid->currentIndex().column(), kod);
}

void TstAramaGridi::basliktanSiralama() {
    m_grid->yukle(sabitler());
    goster({"grdAramaViewstokkodu", "grdAramaViewListeFiyati"});
    auto tikla = [this](const char* kolon) {
        const int k = m_grid->kolonNo(QLatin1String(kolon));
        // Clicks 5 pixels inside the left edge of the column's header section and 10 pixels down,
        // which is inside the 35-pixel header.
        const QPoint yer(m_grid->horizontalHeader()->sectionViewportPosition(k) + 5, 10);
        QTest::mouseClick(m_grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, yer);
    };
    auto kodlar = [this] {
        QStringList s;
        for (int i = 0; i < m_grid->satirSayisi(); ++i)
            s << m_grid->deger(i, "stok_kodu").toString();
        return s;
    };
    // The server's order, kept for the last check.
    const QStringList ilk = kodlar();
    const QString secili = QStringLiteral("VLM-IŞK-60001");
    m_grid->setCurrentIndex(
        m_grid->model()->index(satir(secili), m_grid->kolonNo("grdAramaViewstokkodu")));
    // The first click sorts ascending by list price. onceki starts at -1, so the first row passes
    // as long as prices are not negative.
    tikla("grdAramaViewListeFiyati");
    double onceki = -1;
    for (int i = 0; i < m_grid->satirSayisi(); ++i) {
        const double fiyat = m_grid->deger(i, "LISTE_FIAT").toDouble();
        QVERIFY(fiyat >= onceki);
        onceki = fiyat;
    }
    // The current product stays current wherever it moved.
    QCOMPARE(m_grid->gecerliStokKodu(), secili);
    // A second click on the same header reverses the order, so the first price is at least the
    // last.
    tikla("grdAramaViewListeFiyati");
    QVERIFY(m_grid->deger(0, "LISTE_FIAT").toDouble() >=
            m_grid->deger(m_grid->satirSayisi() - 1, "LISTE_FIAT").toDouble());
    // The purchase/basket column does not sort.
    const QStringList sirali = kodlar();
    // A click on the StokIcon header leaves the order as it was.
    tikla("grdAramaViewStokIcon");
    QCOMPARE(kodlar(), sirali);
    // A new result comes in the server's order.
    m_grid->yukle(sabitler());
    QCOMPARE(kodlar(), ilk);
}

void TstAramaGridi::odakBildirilir() {
    // Focus changes happen only inside an active window, and the line edit gives the focus
    // somewhere else to go.
    QWidget pencere;
    auto* diger = new QLineEdit(&pencere);
    m_grid->setParent(&pencere);
    pencere.show();
    QApplication::setActiveWindow(&pencere);
    QVERIFY(QTest::qWaitForWindowActive(&pencere));
    QSignalSpy odak(m_grid.get(), &TAramaGridi::odakDegisti);
    m_grid->setFocus();
    // QTRY_COMPARE waits, because focus events may arrive after setFocus returns.
    QTRY_COMPARE(odak.size(), 1);
    // true is reported when the grid gains focus and false when it loses it.
    QCOMPARE(odak.last().first().toBool(), true);
    diger->setFocus();
    QTRY_COMPARE(odak.size(), 2);
    QCOMPARE(odak.last().first().toBool(), false);
    // Taken out of the stack window before it is destroyed, so the window does not delete the
    // grid.
    m_grid->setParent(nullptr);
}

// The catalogue view reads the pictures of the rows on screen only, each product once.
void TstAramaGridi::katalogResimleri() {
    const QString resimliKod = QStringLiteral("VLM-ŞHB-70001");
    // A real picture from the server for one product, used as the answer for most rows below.
    const QByteArray jpeg =
        TKatalogResimleri::oku(m_data->dbSirket(), {resimliKod}).value(resimliKod);
    QVERIFY(jpeg.startsWith("\xff\xd8\xff"));
    // Every row has a picture: the demo's for most, broken bytes for the second, none for the
    // third. The rows themselves bring no picture.
    QList<QSqlRecord> satirlar = ara(QStringLiteral("VLM-"), QStringLiteral("ap_ListeNew"));
    // At least 40 rows, so that the screen holds only part of the result.
    QVERIFY(satirlar.size() >= 40);
    for (QSqlRecord& r : satirlar) {
        // The rows carry no picture bytes. IMG set to 1 marks every row as having a picture, which
        // must be read separately.
        QVERIFY(r.value("stok_img").toByteArray().isEmpty());
        degistir(r, "IMG", 1);
    }
    const auto kod = [this](int satir) { return m_grid->deger(satir, "stok_kodu").toString(); };
    const QString bozukKod = satirlar.at(1).value("stok_kodu").toString();
    const QString cevapsizKod = satirlar.at(2).value("stok_kodu").toString();
    QStringList istenen;
    int cagri = 0;
    // The reader counts its calls and collects every requested code in order. It answers with
    // broken bytes for the second row and leaves the third row's code out of the answer.
    m_grid->setResimOkuyucu([&](const QStringList& kodlar) {
        ++cagri;
        istenen += kodlar;
        QHash<QString, QByteArray> gelen;
        for (const QString& k : kodlar) {
            if (k == bozukKod)
                gelen.insert(k, QByteArray("bu bir resim değil"));
            else if (k != cevapsizKod)
                gelen.insert(k, jpeg);
        }
        return gelen;
    });

    goster({"grdAramaViewResim", "grdAramaViewstokkodu"});
    const int resim = m_grid->kolonNo("grdAramaViewResim");
    // The catalogue view is switched on before loading, and the picture column becomes 200 pixels
    // wide.
    m_grid->katalogGorunumu(true);
    m_grid->yukle(satirlar);
    QCOMPARE(m_grid->columnWidth(resim), 200);
    // The reading may come after yukle returns, so the test waits for the first call.
    QTRY_VERIFY(cagri > 0);
    // son is the last row visible at the bottom of the viewport. It must lie past row 2 and before
    // half the rows, so that reading only the visible rows is not the same as reading every row.
    const int son = m_grid->rowAt(m_grid->viewport()->height() - 1);
    QVERIFY(son > 2);
    QVERIFY(son < satirlar.size() / 2);
    QStringList ekrandakiler;
    for (int i = 0; i <= son; ++i)
        ekrandakiler << kod(i);
    // Exactly the visible rows, top to bottom, each once.
    QCOMPARE(istenen, ekrandakiler);

    // A row with a picture is as tall as the picture plus 4 pixels, but never shorter than the
    // default row height. Broken bytes and a missing answer both leave no picture and the default
    // height.
    const int normal = m_grid->verticalHeader()->defaultSectionSize();
    const QPixmap p = m_grid->aramaModeli()->katalogResmi(0);
    QCOMPARE(p.width(), 200);
    QCOMPARE(m_grid->rowHeight(0), qMax(normal, p.height() + 4));
    QVERIFY(m_grid->aramaModeli()->katalogResmi(1).isNull());
    QVERIFY(m_grid->aramaModeli()->katalogResmi(2).isNull());
    QCOMPARE(m_grid->rowHeight(1), normal);
    QCOMPARE(m_grid->rowHeight(2), normal);
    // A row below the screen waits with a 4:3 picture's height and no picture.
    const int sonSatir = satirlar.size() - 1;
    QCOMPARE(m_grid->rowHeight(sonSatir), qMax(normal, TAramaModeli::BeklenenResimYuksekligi + 4));
    QVERIFY(m_grid->aramaModeli()->katalogResmi(sonSatir).isNull());
    // The picture is painted: many colours in the first row's cell, one in the third's.
    auto renkSayisi = [](const QImage& goruntu) {
        QSet<QRgb> renkler;
        for (int y = 0; y < goruntu.height(); y += 2)
            for (int x = 0; x < goruntu.width(); x += 2)
                renkler.insert(goruntu.pixel(x, y));
        return renkler.size();
    };
    QVERIFY(renkSayisi(hucre(0, "grdAramaViewResim")) > 20);
    QVERIFY(renkSayisi(hucre(2, "grdAramaViewResim")) < 4);
    // For a person to look at (B2B_EKRAN_KLASORU): the first screen and one further down.
    const QString klasor = qEnvironmentVariable("B2B_EKRAN_KLASORU");
    if (!klasor.isEmpty())
        QVERIFY(m_grid->grab().save(klasor + QStringLiteral("/katalog_ilk.png")));

    // Scrolling to the end reads what comes onto the screen, nothing twice.
    const int once = istenen.size();
    // Scrolling to the bottom makes the grid read the rows that have just come onto the screen.
    m_grid->scrollToBottom();
    QTRY_VERIFY(istenen.size() > once);
    if (!klasor.isEmpty())
        QVERIFY(m_grid->grab().save(klasor + QStringLiteral("/katalog_son.png")));
    QVERIFY(istenen.contains(kod(sonSatir)));
    // No code is requested twice, and the rows that never came onto the screen are never
    // requested.
    QCOMPARE(QSet<QString>(istenen.begin(), istenen.end()).size(), istenen.size());
    QVERIFY(istenen.size() < satirlar.size());

    // The next result with the same products reads nothing again.
    const int cagriOnce = cagri;
    // The same products in a new result are served from what was already read: no new call, and
    // the very same pixmap, as its cacheKey shows.
    m_grid->yukle(satirlar);
    m_grid->ekrandakiResimleriYukle();
    QCOMPARE(cagri, cagriOnce);
    QCOMPARE(m_grid->aramaModeli()->katalogResmi(0).cacheKey(), p.cacheKey());

    // The list view reads no picture and shows the icon.
    m_grid->katalogGorunumu(false);
    QCOMPARE(m_grid->columnWidth(resim), 42);
    m_grid->scrollToBottom();
    m_grid->ekrandakiResimleriYukle();
    QCOMPARE(cagri, cagriOnce);
    QCOMPARE(m_grid->aramaModeli()->index(0, resim).data(TAramaModeli::IkonRol).toString(),
             QStringLiteral("resim"));
    QVERIFY(m_grid->aramaModeli()->katalogResmi(0).isNull());
}

// A failed reading reaches the caller once; the rows are not asked for again in this result.
void TstAramaGridi::katalogResmiHatasi() {
    QList<QSqlRecord> satirlar = sabitler();
    for (QSqlRecord& r : satirlar)
        degistir(r, "IMG", 1);
    int cagri = 0;
    // Every reading fails, and the counter shows how often the grid asks.
    m_grid->setResimOkuyucu([&cagri](const QStringList&) -> QHash<QString, QByteArray> {
        ++cagri;
        throw EDatabaseError(QStringLiteral("bağlantı koptu"));
    });
    goster({"grdAramaViewResim", "grdAramaViewstokkodu"});
    m_grid->katalogGorunumu(true);
    m_grid->yukle(satirlar);
    // The error reaches whoever asked for the reading, here the direct call.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, m_grid->ekrandakiResimleriYukle());
    QCOMPARE(cagri, 1);
    // A second call for the same result does not ask again, and the row keeps the default height.
    m_grid->ekrandakiResimleriYukle();
    QCOMPARE(cagri, 1);
    const int normal = m_grid->verticalHeader()->defaultSectionSize();
    QCOMPARE(m_grid->rowHeight(0), normal);
    // A new result tries again.
    m_grid->yukle(satirlar);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, m_grid->ekrandakiResimleriYukle());
    QCOMPARE(cagri, 2);
}

// The grid's own reading goes to the server's picture procedure.
void TstAramaGridi::katalogResimleriSunucudan() {
    // No reader is set, so the grid uses its own reading from the server. A single row is enough.
    const QList<QSqlRecord> satirlar =
        ara(QStringLiteral("VLM-ŞHB-70001"), QStringLiteral("ap_ListeNew"));
    QCOMPARE(satirlar.size(), 1);
    goster({"grdAramaViewResim", "grdAramaViewstokkodu"});
    m_grid->katalogGorunumu(true);
    m_grid->yukle(satirlar);
    // The picture may arrive after yukle returns, so the test waits for it; it is scaled to the
    // column's 200-pixel width.
    QTRY_VERIFY(!m_grid->aramaModeli()->katalogResmi(0).isNull());
    QCOMPARE(m_grid->aramaModeli()->katalogResmi(0).width(), 200);
}

void TstAramaGridi::firmaGorunumu() {
    m_grid->yukle(sabitler());
    goster({"grdAramaViewstokkodu", "grdAramaViewStokDurumu"});
    // The default row height before the company settings, for comparison.
    const int once = m_grid->verticalHeader()->defaultSectionSize();
    // Applying the company settings makes the row text bold at 10 points and sets the default row
    // height to at least 28 pixels, never less than before.
    m_grid->firmaAyarlariniUygula();
    const QFont yazi = m_grid->model()
                           ->index(1, m_grid->kolonNo("grdAramaViewstokkodu"))
                           .data(Qt::FontRole)
                           .value<QFont>();
    QVERIFY(yazi.bold());
    QCOMPARE(yazi.pointSize(), 10);
    QVERIFY(m_grid->verticalHeader()->defaultSectionSize() >= 28);
    QVERIFY(m_grid->verticalHeader()->defaultSectionSize() >= once);
}

void TstAramaGridi::ayarPenceresiKaydeder() {
    TScriptedDialogService diyaloglar;
    const QString cari = QStringLiteral("120.01.002"); // its list price is locked
    m_user->CariKodu = cari;
    m_user->KullaniciKodu = cari;
    // This customer needs the demo password set before the login.
    QVERIFY(oturumAc(cari, false, true));
    QString iskBasligi;
    bool kilitliGizli = false;
    // The scripted service opens frmKolonAyar and runs this function in its place. The function
    // expects 31 rows in the window's grid and rejects it otherwise. It reads the st_isk1 heading
    // and whether the st_liste_fiat row is hidden, ticks st_Marka, changes the title and presses
    // btnSepeteEkle.
    diyaloglar.pencereyiYonet(QStringLiteral("frmKolonAyar"), [&](QDialog& pencere) {
        pencere.show();
        auto* izgara = pencere.findChild<QTableWidget*>(QStringLiteral("kategori_ek_bilgiler"));
        if (!izgara || izgara->rowCount() != 31)
            return int(QDialog::Rejected);
        for (int i = 0; i < izgara->rowCount(); ++i) {
            const QString ad = izgara->item(i, 0)->data(TfrmKolonAyar::SatirAdiRol).toString();
            if (ad == QLatin1String("st_isk1"))
                iskBasligi = izgara->item(i, 0)->text();
            if (ad == QLatin1String("st_liste_fiat"))
                kilitliGizli = izgara->isRowHidden(i);
            if (ad == QLatin1String("st_Marka")) {
                // A click on the tick box of the row.
                izgara->scrollToItem(izgara->item(i, 1));
                // Builds the style option the table would use for the cell, then asks the style
                // where the tick box is drawn, so the click lands on the box and not just
                // somewhere in the cell.
                QStyleOptionViewItem secenek;
                secenek.initFrom(izgara->viewport());
                secenek.rect = izgara->visualItemRect(izgara->item(i, 1));
                secenek.features = QStyleOptionViewItem::HasCheckIndicator;
                const QRect kutu = izgara->style()->subElementRect(
                    QStyle::SE_ItemViewItemCheckIndicator, &secenek, izgara);
                QTest::mouseClick(izgara->viewport(), Qt::LeftButton, {}, kutu.center());
            }
        }
        pencere.findChild<QLineEdit*>(QStringLiteral("edtBaslik"))->setText("BAYİ FİYATI");
        pencere.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->click();
        return pencere.result();
    });
    // The brand setting before saving, so the check below can expect the opposite value, 1
    // becoming 0 and any other value becoming 1.
    TSorgu once(m_vt->db(),
                QStringLiteral("select kl_marka from tb_carisabit where cari_kod = :K"));
    once.param(QStringLiteral("K"), cari).ac();
    const int markaOnce = once.alan("kl_marka").toInt();

    QSignalSpy duzen(m_grid.get(), &TAramaGridi::duzenDegisti);
    // The column settings item opens the window once, and a saved window reports one layout
    // change.
    m_grid->findChild<QAction*>(QStringLiteral("AlanAyarlar1"))->trigger();
    QCOMPARE(diyaloglar.acilanPencereler, QStringList{"frmKolonAyar"});
    QCOMPARE(duzen.size(), 1);
    // The heading comes from the IskKolon1 property set in init.
    QCOMPARE(iskBasligi, QStringLiteral("İSK-A"));
    QVERIFY(kilitliGizli);
    TSorgu sonra(m_vt->db(), QStringLiteral("select kl_marka, kl_liste_fiyati, kl_baslik from "
                                            "tb_carisabit where cari_kod = :K"));
    sonra.param(QStringLiteral("K"), cari).ac();
    QCOMPARE(sonra.alan("kl_marka").toInt(), markaOnce == 1 ? 0 : 1);
    // After saving, the list price setting reads 2 and the new title is stored.
    QCOMPARE(sonra.alan("kl_liste_fiyati").toInt(), 2);
    QCOMPARE(sonra.alan("kl_baslik").toString(), QStringLiteral("BAYİ FİYATI"));
}

void TstAramaGridi::ayarPenceresiIptal() {
    TScriptedDialogService diyaloglar;
    diyaloglar.pencereyiYonet(QStringLiteral("frmKolonAyar"), [](QDialog& pencere) {
        pencere.show();
        pencere.findChild<QLineEdit*>(QStringLiteral("edtBaslik"))->setText("DEĞİŞMEMELİ");
        // Escape rejects the window, so the title typed just before is never saved.
        QTest::keyClick(&pencere, Qt::Key_Escape);
        return pencere.result();
    });
    QSignalSpy duzen(m_grid.get(), &TAramaGridi::duzenDegisti);
    m_grid->findChild<QAction*>(QStringLiteral("AlanAyarlar1"))->trigger();
    QCOMPARE(diyaloglar.acilanPencereler.size(), 1);
    // A rejected window emits no layout change.
    QCOMPARE(duzen.size(), 0);
    TSorgu q(m_vt->db(), QStringLiteral("select kl_baslik from tb_carisabit where cari_kod = :K"));
    // The user is back to the dealer here, because init reset the user.
    q.param(QStringLiteral("K"), Bayi).ac();
    QVERIFY(q.alan("kl_baslik").toString() != QStringLiteral("DEĞİŞMEMELİ"));
}

void TstAramaGridi::ayarPenceresiHatadaAcikKalir() {
    // The window is built directly on the company connection, without the grid.
    TfrmKolonAyar pencere(m_data->dbSirket(), m_properties.get());
    pencere.show();
    QCOMPARE(pencere.windowTitle(), QStringLiteral("Ayarlar"));
    // A tool window, with a read-only stock status field that starts empty.
    QVERIFY(pencere.windowFlags() & Qt::Tool);
    QVERIFY(pencere.findChild<QLineEdit*>(QStringLiteral("edtStokDurum"))->isReadOnly());
    QVERIFY(pencere.findChild<QLineEdit*>(QStringLiteral("edtStokDurum"))->text().isEmpty());
    // The connection goes away under the open window.
    m_data->sirketBaglantisiniKapat();
    QSqlDatabase::database(m_vt->baglantiAdi()).close();
    // Saving throws, and the window stays open and not accepted, so nothing the user typed is
    // lost.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, pencere.Kaydet());
    QVERIFY(pencere.isVisible());
    QVERIFY(pencere.result() != QDialog::Accepted);
    // The test database's connection is opened again for the tests that follow.
    QVERIFY(m_vt->db().open());
}

void TstAramaGridi::lejantVeDovizKurlari() {
    // A known rate, with four decimals, for doviz_id 1.
    TSorgu(m_vt->db(),
           QStringLiteral("update tb_doviz set doviz_deger = 35.1234 where doviz_id = 1"))
        .calistir();
    // The legend reads its settings and rates through the shared context.
    TStokLejanti lejant(m_context);
    lejant.show();
    auto* doviz = lejant.findChild<QWidget*>(QStringLiteral("pnlDoviz"));
    auto* euro = lejant.findChild<QLabel*>(QStringLiteral("pnlEuro"));
    auto* dolar = lejant.findChild<QLabel*>(QStringLiteral("pnlDolar"));
    QVERIFY(doviz && euro && dolar);
    // The currency panel starts hidden, and the "call us" label has its fixed text.
    QVERIFY(!doviz->isVisible());
    QCOMPARE(lejant.findChild<QLabel*>(QStringLiteral("lblStokDurumInfoArayiniz"))->text(),
             QStringLiteral("Arayınız.."));

    // With MuadilVarYok on, the two separate muadil panels show and the combined one hides; the
    // second panel explains itself in its tooltip.
    m_properties->DovizVisible = false;
    m_properties->MuadilVarYok = true;
    lejant.ayarlariUygula(*m_properties);
    QVERIFY(!doviz->isVisible());
    QVERIFY(lejant.findChild<QWidget*>(QStringLiteral("pnlStokDurumInfoMuadilVar"))->isVisible());
    QVERIFY(lejant.findChild<QWidget*>(QStringLiteral("pnlStokDurumInfoMuadilYok"))->isVisible());
    QVERIFY(!lejant.findChild<QWidget*>(QStringLiteral("pnlStokDurumInfoMuadil"))->isVisible());
    QCOMPARE(lejant.findChild<QWidget*>(QStringLiteral("pnlStokDurumInfoMuadilYok"))->toolTip(),
             QStringLiteral("Muadili var Stokta mevcut değil"));

    // A currency without a rate reads 0.
    m_properties->DovizVisible = true;
    m_properties->MuadilVarYok = false;
    m_properties->DolarID = 99;
    lejant.ayarlariUygula(*m_properties);
    QVERIFY(doviz->isVisible());
    // Both rates use four decimals with a comma. The euro label is expected to show the rate
    // written above, and the missing dollar rate reads 0,0000.
    QCOMPARE(euro->text(), QStringLiteral("35,1234"));
    QCOMPARE(dolar->text(), QStringLiteral("0,0000"));
    // With MuadilVarYok off only the combined muadil panel shows.
    QVERIFY(!lejant.findChild<QWidget*>(QStringLiteral("pnlStokDurumInfoMuadilVar"))->isVisible());
    QVERIFY(lejant.findChild<QWidget*>(QStringLiteral("pnlStokDurumInfoMuadil"))->isVisible());
    auto* kampanya = lejant.findChild<QWidget*>(QStringLiteral("pnlStokDurumInfoKampanya"));
    // The campaign panel is painted in the theme's campaign colour, the same colour the grid uses
    // for campaign rows.
    QCOMPARE(kampanya->grab().toImage().pixelColor(1, 1), m_tema->grid().kampanya);
}

// QTEST_MAIN creates the application and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstAramaGridi)
#include "tst_arama_gridi.moc"
