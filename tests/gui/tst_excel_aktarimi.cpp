// The export of grids to spreadsheet files, read back with openpyxl: what a grid shows (its
// columns, filter, order, summaries, typed cells), every field behind a view, the file name,
// replacing and refusing files, the busy window of large exports, and the menu items.
#include "catalogue/TAramaGridi.h"
#include "core/AppException.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TSonucModeli.h"
#include "core/uVariables.h"
#include "excel/ExcelOgesi.h"
#include "excel/TExcelServisi.h"
#include "excel/TExcelYazici.h"
#include "excel/TSaveDialogExcel.h"
#include "shell/uBaseRehberForm.h"
#include "shell/uPreloader.h"
#include "support/ExcelOkuyucu.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSqlField>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

namespace {

// Builds a record whose fields keep the given order, each typed from its value's meta type, so a
// QString gives a text field, a double or int a number and a QDate a date; the exporter's typed
// cells and the field order checked in gorunumunTumAlanlari both come from this.
QSqlRecord kayit(const QList<QPair<const char*, QVariant>>& alanlar) {
    QSqlRecord r;
    for (const auto& [ad, deger] : alanlar) {
        QSqlField alan(QLatin1String(ad), deger.metaType());
        alan.setValue(deger);
        r.append(alan);
    }
    return r;
}

// A product list as the server sends it: text, money, whole number, date, and a field the
// grid does not show.
QList<QSqlRecord> urunler(int adet) {
    // Row i gets a code padded to five digits (i = 7 gives "KOD-00007"), an amount of 1234.5 + i
    // (i = 1 gives 1235.5), a quantity of i and the starting day moved forward by i days.
    QList<QSqlRecord> sonuc;
    for (int i = 0; i < adet; ++i)
        sonuc << kayit({{"stok_kodu", QStringLiteral("KOD-%1").arg(i, 5, 10, QLatin1Char('0'))},
                        {"stok_adi", QStringLiteral("Fren balatası %1").arg(i)},
                        {"tutar", 1234.5 + i},
                        {"miktar", i},
                        {"tarih", QDate(2026, 1, 1).addDays(i)},
                        {"gizli", QStringLiteral("iç %1").arg(i)}});
    return sonuc;
}

// Five columns of heading, field name, width and a flag; "gizli" has no column, so the grid never
// shows it, and only the amount column has the flag set.
TGridTanimi urunGridi(QList<TAltToplamTanimi> ozetler = {}) {
    TGridTanimi t;
    t.kolonlar = {{QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 100, false},
                  {QStringLiteral("Ürün Adı"), QStringLiteral("stok_adi"), 200, false},
                  {QStringLiteral("Tutar"), QStringLiteral("tutar"), 80, true},
                  {QStringLiteral("Miktar"), QStringLiteral("miktar"), 60, false},
                  {QStringLiteral("Tarih"), QStringLiteral("tarih"), 80, false}};
    t.altToplamlar = std::move(ozetler);
    return t;
}

// The headings of urunGridi in column order, the first row expected from an export of the default
// grid.
const QStringList UrunBasliklari{"Stok Kodu", "Ürün Adı", "Tutar", "Miktar", "Tarih"};

// The folder's names, hidden ones too: a left-over temporary file shows here.
QStringList dosyalar(const QString& klasor) {
    // Sorted by name so that whole lists can be compared; "." and ".." are left out.
    return QDir(klasor).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// An unreadable file gives an empty array, so a comparison with the expected content fails instead
// of the test stopping here.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY here only returns from this helper; the calling test goes on and fails later on
// the content it expected.
void yaz(const QString& yol, const QByteArray& icerik) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
}

} // namespace

// Each test gets a new folder, main window, operation registry and export service from init, so
// files, queued dialog answers and signal connections never carry over from one test to the next.
class TstExcelAktarimi : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bosGridBasliklarla();
    void tipliHucreler();
    void metinlerMetinKalir_data();
    void metinlerMetinKalir();
    void filtreyiGecenSatirlar();
    void aramaGridiSirasiVeKolonlari();
    void ozetSatiri();
    void uzantiKurali_data();
    void uzantiKurali();
    void secilenAdXlsxOlur();
    void sormadanUstuneYazar();
    void yazilamayanYer_data();
    void yazilamayanYer();
    void vazgecilenDialog();
    void buyukAktarimIlerlemeyle();
    void buyukAktarimIptal();
    void aktarimdaDegisenListe();
    void agacAcikYazilir();
    void gorunumunTumAlanlari();
    void rehberMenusu();
    void aramaGridiMenusu();
    void bildirilenOge_data();
    void bildirilenOge();

private:
    // A grid over the product rows, named, under the stand-in main window.
    QTableView* urunTablosu(const QList<QSqlRecord>& satirlar, TGridTanimi tanim = urunGridi(),
                            const QString& ad = QStringLiteral("grdUrun"));
    // Answers the save dialog with `ad` (in the temporary folder) and exports the named grid
    // through the named operation, as every "Excel'e Aktar" does.
    TOkunanSayfa aktar(const QString& grid, const QString& ad = QStringLiteral("liste.xlsx"));
    // Every file a test writes or expects lives in this test's own temporary folder.
    QString yol(const QString& ad) const { return m_klasor->filePath(ad); }

    // Recreated in init and dropped in cleanup, which removes the folder with everything the test
    // wrote.
    std::unique_ptr<QTemporaryDir> m_klasor;
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    std::unique_ptr<QWidget> m_ana;
    std::unique_ptr<TAdliIslemler> m_islemler;
    TAppContext m_context; // the search grids' program-wide objects: none
    // Owned by m_ana as its Qt parent; it is deleted with the window in cleanup, which also ends
    // every connection a test made to its progress signal.
    TfrmPreloader* m_mesgul = nullptr;
    TExcelServisi* m_servis = nullptr;
    // Every report passed to the program's error handler, as "class : text", in order.
    QStringList m_hatalar;
};

// The preloader and the service are built after the window they are parented to; the service gets
// the registry and the busy window, so calling "ExcelAktar" through m_islemler reaches it.
void TstExcelAktarimi::init() {
    m_klasor = std::make_unique<QTemporaryDir>();
    QVERIFY(m_klasor->isValid());
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_ana = std::make_unique<QWidget>();
    m_ana->setObjectName(QStringLiteral("frmListeMain"));
    m_islemler = std::make_unique<TAdliIslemler>();
    // Clears any program-wide objects a previous test put into the context, such as the registry
    // set by aramaGridiMenusu.
    m_context = TAppContext();
    m_mesgul = new TfrmPreloader(m_ana.get());
    m_servis = new TExcelServisi(m_ana.get(), m_islemler.get(), m_mesgul);
    m_hatalar.clear();
    // Replaces the program's error handler, so a failed export is recorded here instead of being
    // shown to a user.
    HataIsleyiciKur([this](const QString& sinif, const QString& metin) {
        m_hatalar << sinif + QStringLiteral(" : ") + metin;
    });
}

// The handler is removed before anything else is torn down, so no later error reaches a lambda
// that captures this test.
void TstExcelAktarimi::cleanup() {
    HataIsleyiciKur(nullptr);
    m_ana.reset();
    // Runs after the window and its children are gone, so it checks that the "ExcelAktar"
    // operation is removed from the registry along with them.
    QVERIFY(!m_islemler->var(QStringLiteral("ExcelAktar")));
    m_islemler.reset();
    m_dialoglar.reset();
    m_klasor.reset();
}

// The grid is a child of m_ana and is found by its object name, which the export operation
// receives as its argument; the model is parented to the grid and goes with it.
QTableView* TstExcelAktarimi::urunTablosu(const QList<QSqlRecord>& satirlar, TGridTanimi tanim,
                                          const QString& ad) {
    auto* grid = new QTableView(m_ana.get());
    grid->setObjectName(ad);
    auto* model = new TSonucModeli(std::move(tanim), grid);
    model->yukle(satirlar);
    grid->setModel(model);
    return grid;
}

TOkunanSayfa TstExcelAktarimi::aktar(const QString& grid, const QString& ad) {
    m_dialoglar->dosyaAdlari << yol(ad);
    m_islemler->calistir(QStringLiteral("ExcelAktar"), {grid});
    return ExcelOku(TExcelServisi::xlsxAdi(yol(ad)));
}

// An empty grid still exports its heading row, so the sheet has exactly one row.
void TstExcelAktarimi::bosGridBasliklarla() {
    urunTablosu({});
    const TOkunanSayfa sayfa = aktar(QStringLiteral("grdUrun"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QCOMPARE(sayfa.satirlar.size(), 1);
    QCOMPARE(sayfa.metinler(0), UrunBasliklari);
    // The one save dialog: its filter, and no question about replacing.
    QCOMPARE(m_dialoglar->kayitFiltreleri, QStringList{QStringLiteral("Excel  (*.xls)")});
    QCOMPARE(m_servis->SaveDialogExcel()->Filter(), QStringLiteral("Excel  (*.xls)|*.xls"));
    // No replace question shows that a single save dialog is the only interaction.
    QVERIFY(m_dialoglar->sorular.isEmpty());
    QVERIFY(m_hatalar.isEmpty());
}

// Three products plus the heading give four rows; row 2 is product i = 1.
void TstExcelAktarimi::tipliHucreler() {
    urunTablosu(urunler(3));
    const TOkunanSayfa sayfa = aktar(QStringLiteral("grdUrun"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QCOMPARE(sayfa.satirlar.size(), 4);
    const QList<TOkunanHucre>& ikinci = sayfa.satirlar.at(2);
    // The cell types are those openpyxl reports: "s" for text, "n" for number and "d" for date.
    QCOMPARE(ikinci.at(0).tur, QStringLiteral("s"));
    QCOMPARE(ikinci.at(0).deger.toString(), QStringLiteral("KOD-00001"));
    QCOMPARE(ikinci.at(1).deger.toString(), QStringLiteral("Fren balatası 1"));
    // Money: the number itself with the grid's format, not "1.235,50" as the grid shows it.
    QCOMPARE(ikinci.at(2).tur, QStringLiteral("n"));
    QCOMPARE(ikinci.at(2).deger.toDouble(), 1235.5);
    QCOMPARE(ikinci.at(2).bicim, QStringLiteral("#,##0.00"));
    QCOMPARE(ikinci.at(3).tur, QStringLiteral("n"));
    // The quantity of product 1 is i = 1, written as a number.
    QCOMPARE(ikinci.at(3).deger.toDouble(), 1.0);
    QCOMPARE(ikinci.at(4).tur, QStringLiteral("d"));
    // The date comes back as a full date-time text, with the day-first format kept on the cell.
    QCOMPARE(ikinci.at(4).deger.toString(), QStringLiteral("2026-01-02T00:00:00"));
    QCOMPARE(ikinci.at(4).bicim, QStringLiteral("dd.mm.yyyy"));
    // Headings are texts.
    QCOMPARE(sayfa.satirlar.at(0).at(2).tur, QStringLiteral("s"));
}

// Texts that a spreadsheet could read as formulas, numbers or commands must come back as the same
// text; only control characters are removed and line ends are unified.
void TstExcelAktarimi::metinlerMetinKalir_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("eşittir") << "=SUM(A1:A9)"
                             << "=SUM(A1:A9)";
    QTest::newRow("artı") << "+905551112233"
                          << "+905551112233";
    QTest::newRow("eksi") << "-12+3"
                          << "-12+3";
    QTest::newRow("at") << "@bugün()"
                        << "@bugün()";
    QTest::newRow("komut") << "=cmd|' /C calc'!A0"
                           << "=cmd|' /C calc'!A0";
    QTest::newRow("sıfırla başlayan kod") << "00123"
                                          << "00123";
    QTest::newRow("Türkçe harfler") << "ĞÜŞİÖÇ ğüşıöç"
                                    << "ĞÜŞİÖÇ ğüşıöç";
    // The literal is split so that each \x escape ends before the next letter; "\x01b" in one
    // piece would be read as a single character.
    QTest::newRow("kontrol karakterleri") << QStringLiteral("a\x01"
                                                            "b\x07"
                                                            "c\x1b"
                                                            "d\x7f"
                                                            "e\x0c"
                                                            "f")
                                          << "abcdef";
    // A "\r\n" pair and a lone "\r" both become "\n", while the tab stays.
    QTest::newRow("satır sonları") << "bir\r\niki\rüç\tdört"
                                   << "bir\niki\nüç\tdört";
}

// A one-column grid over one record: the heading row plus the one data row.
void TstExcelAktarimi::metinlerMetinKalir() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    TGridTanimi tanim;
    tanim.kolonlar = {{QStringLiteral("Açıklama"), QStringLiteral("aciklama"), 100, false}};
    urunTablosu({kayit({{"aciklama", metin}})}, tanim);
    const TOkunanSayfa sayfa = aktar(QStringLiteral("grdUrun"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QCOMPARE(sayfa.satirlar.size(), 2);
    const TOkunanHucre& hucre = sayfa.satirlar.at(1).at(0);
    QCOMPARE(hucre.tur, QStringLiteral("s"));
    QCOMPARE(hucre.deger.toString(), beklenen);
}

// Codes KOD-00000 to KOD-00009; the filter keeps the even ones as proxy rows 0 to 4, then hiding
// proxy row 1 drops KOD-00002, leaving 0, 4, 6 and 8.
void TstExcelAktarimi::filtreyiGecenSatirlar() {
    auto* grid = urunTablosu(urunler(10));
    auto* filtre = new QSortFilterProxyModel(grid);
    filtre->setSourceModel(grid->model());
    filtre->setFilterKeyColumn(0);
    // Even codes only, then one of them hidden by the grid: four rows pass.
    filtre->setFilterRegularExpression(QStringLiteral("[02468]$"));
    grid->setModel(filtre);
    grid->setRowHidden(1, true);
    // A selection does not limit the export.
    grid->selectRow(0);
    const TOkunanSayfa sayfa = aktar(QStringLiteral("grdUrun"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QStringList kodlar;
    for (int i = 1; i < sayfa.satirlar.size(); ++i)
        kodlar << sayfa.satirlar.at(i).at(0).deger.toString();
    QCOMPARE(kodlar, (QStringList{"KOD-00000", "KOD-00004", "KOD-00006", "KOD-00008"}));
}

// Prices 30.25, 10.5 and 20.0 belong to S0, S1 and S2, so an ascending sort on price gives S1, S2,
// S0.
void TstExcelAktarimi::aramaGridiSirasiVeKolonlari() {
    auto* grid = new TAramaGridi(m_context, m_ana.get());
    grid->setObjectName(QStringLiteral("grdAramaView"));
    QList<QSqlRecord> satirlar;
    const double fiyatlar[] = {30.25, 10.5, 20.0};
    for (int i = 0; i < 3; ++i)
        satirlar << kayit({{"stok_kodu", QStringLiteral("S%1").arg(i)},
                           {"stok_adi", QStringLiteral("Ürün %1").arg(i)},
                           {"Marka", QStringLiteral("M%1").arg(i)},
                           {"LISTE_FIAT", fiyatlar[i]}});
    grid->yukle(satirlar);
    for (const char* ad : {"grdAramaViewstokkodu", "grdAramaViewStokAdi", "grdAramaViewMarka",
                           "grdAramaViewListeFiyati"})
        QVERIFY(grid->kolonGorunurlugu(QLatin1String(ad), true));
    // Hidden again, moved to the front, and the rows sorted by price.
    QVERIFY(grid->kolonGorunurlugu(QStringLiteral("grdAramaViewMarka"), false));
    QHeaderView* baslik = grid->horizontalHeader();
    const int fiyat = grid->kolonNo(QStringLiteral("grdAramaViewListeFiyati"));
    baslik->moveSection(baslik->visualIndex(fiyat), 0);
    grid->sortByColumn(fiyat, Qt::AscendingOrder);
    // The expected headings are collected in visual order, skipping hidden sections, which is how
    // the export must write them.
    QStringList gorunenler;
    for (int g = 0; g < baslik->count(); ++g) {
        const int k = baslik->logicalIndex(g);
        if (!baslik->isSectionHidden(k))
            gorunenler << grid->model()->headerData(k, Qt::Horizontal).toString();
    }

    const TOkunanSayfa sayfa = aktar(QStringLiteral("grdAramaView"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QCOMPARE(sayfa.metinler(0), gorunenler);
    QCOMPARE(gorunenler.first(), QStringLiteral("LİSTE FİYATI"));
    QVERIFY(!gorunenler.contains(QStringLiteral("TEDARİKÇİ")));
    // The code column is located by heading, because moving the price column to the front shifts
    // the others.
    const int kodKolonu = int(gorunenler.indexOf(QStringLiteral("STOK KODU")));
    QStringList kodlar;
    for (int i = 1; i < sayfa.satirlar.size(); ++i) {
        kodlar << sayfa.satirlar.at(i).at(kodKolonu).deger.toString();
        QCOMPARE(sayfa.satirlar.at(i).at(0).tur, QStringLiteral("n"));
        QCOMPARE(sayfa.satirlar.at(i).at(0).bicim, QStringLiteral("#,##0.00"));
    }
    QCOMPARE(kodlar, (QStringList{"S1", "S2", "S0"}));
}

// Four products plus the heading and the summary row give six rows.
void TstExcelAktarimi::ozetSatiri() {
    urunTablosu(
        urunler(4),
        urunGridi({{QStringLiteral("tutar"), TAltToplamTanimi::Toplam, QStringLiteral("Toplam")},
                   {QStringLiteral("miktar"), TAltToplamTanimi::Maksimum, {}},
                   {QStringLiteral("stok_kodu"), TAltToplamTanimi::Adet, QStringLiteral("Adet")}}));
    const TOkunanSayfa sayfa = aktar(QStringLiteral("grdUrun"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QCOMPARE(sayfa.satirlar.size(), 6);
    const QList<TOkunanHucre>& ozet = sayfa.satirlar.last();
    QCOMPARE(ozet.at(0).tur, QStringLiteral("n"));
    // The count over stok_kodu is 4 and stays a number; its label "Adet" is put into the number
    // format, not into the value.
    QCOMPARE(ozet.at(0).deger.toDouble(), 4.0);
    QCOMPARE(ozet.at(0).bicim, QStringLiteral("\"Adet \"General"));
    QCOMPARE(ozet.at(2).tur, QStringLiteral("n"));
    // The amount total is 1234.5 × 4 plus 0 + 1 + 2 + 3 = 6.
    QCOMPARE(ozet.at(2).deger.toDouble(), 1234.5 * 4 + 6);
    QCOMPARE(ozet.at(2).bicim, QStringLiteral("\"Toplam \"#,##0.00"));
    // The maximum quantity is that of i = 3.
    QCOMPARE(ozet.at(3).deger.toDouble(), 3.0);
    // Columns with no summary, here the name and the date, are left empty in the summary row.
    QVERIFY(ozet.at(1).deger.isNull());
    QVERIFY(ozet.at(4).deger.isNull());
}

// Only the last suffix of the file name counts; it is replaced with lower-case ".xlsx" or, if
// there is none, ".xlsx" is appended, and a dot in a folder name, a leading dot or a trailing dot
// does not count as a suffix.
void TstExcelAktarimi::uzantiKurali_data() {
    QTest::addColumn<QString>("secilen");
    QTest::addColumn<QString>("yazilan");
    QTest::newRow("dialogun uzantısı") << "/d/rapor.xls"
                                       << "/d/rapor.xlsx";
    QTest::newRow("uzantısız") << "/d/rapor"
                               << "/d/rapor.xlsx";
    QTest::newRow("başka uzantı") << "/d/rapor.csv"
                                  << "/d/rapor.xlsx";
    QTest::newRow("büyük harf") << "/d/rapor.XLSX"
                                << "/d/rapor.xlsx";
    QTest::newRow("iki nokta") << "/d/rapor.2026.xls"
                               << "/d/rapor.2026.xlsx";
    QTest::newRow("noktalı klasör") << "/d/v1.2/rapor"
                                    << "/d/v1.2/rapor.xlsx";
    QTest::newRow("gizli ad") << "/d/.rapor"
                              << "/d/.rapor.xlsx";
    QTest::newRow("noktayla biten") << "/d/rapor."
                                    << "/d/rapor.xlsx";
    QTest::newRow("göreli") << "rapor.xls"
                            << "rapor.xlsx";
}

// A static function on the name alone: no dialog, file or grid is involved.
void TstExcelAktarimi::uzantiKurali() {
    QFETCH(QString, secilen);
    QFETCH(QString, yazilan);
    QCOMPARE(TExcelServisi::xlsxAdi(secilen), yazilan);
}

// Choosing "rapor.xls" leaves exactly one file, "rapor.xlsx", with no .xls file and no temporary
// file beside it.
void TstExcelAktarimi::secilenAdXlsxOlur() {
    urunTablosu(urunler(1));
    const TOkunanSayfa sayfa = aktar(QStringLiteral("grdUrun"), QStringLiteral("rapor.xls"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QCOMPARE(dosyalar(m_klasor->path()), QStringList{QStringLiteral("rapor.xlsx")});
}

// A file of the same name that is not a workbook is replaced without any question or message, and
// no second file is left.
void TstExcelAktarimi::sormadanUstuneYazar() {
    yaz(yol("liste.xlsx"), "eski içerik, çalışma kitabı değil");
    urunTablosu(urunler(2));
    const TOkunanSayfa sayfa = aktar(QStringLiteral("grdUrun"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QCOMPARE(sayfa.satirlar.size(), 3);
    QVERIFY(m_dialoglar->sorular.isEmpty());
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
    QCOMPARE(dosyalar(m_klasor->path()), QStringList{QStringLiteral("liste.xlsx")});
}

// Each row names the path to choose, a setup step, and the text the error report must end with.
void TstExcelAktarimi::yazilamayanYer_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("hazirlik");
    QTest::addColumn<QString>("sebep");
    QTest::newRow("klasör yok") << "yok/liste.xlsx"
                                << ""
                                << "Klasör bulunamadı.";
    QTest::newRow("klasör bir dosya") << "dosya.txt/liste.xlsx"
                                      << "dosya"
                                      << "Klasör bulunamadı.";
    QTest::newRow("aynı adda klasör") << "liste.xlsx"
                                      << "klasor"
                                      << "Bu adda bir klasör var.";
    QTest::newRow("salt okunur dosya") << "liste.xlsx"
                                       << "saltokunur"
                                       << "Dosya salt okunur.";
}

void TstExcelAktarimi::yazilamayanYer() {
    QFETCH(QString, ad);
    QFETCH(QString, hazirlik);
    QFETCH(QString, sebep);
    const QByteArray eski = "eski içerik";
    // The setup steps are run before the snapshot below, so they count as files that were already
    // there.
    if (hazirlik == QLatin1String("dosya"))
        yaz(yol("dosya.txt"), eski);
    if (hazirlik == QLatin1String("klasor"))
        QVERIFY(QDir(m_klasor->path()).mkdir(QStringLiteral("liste.xlsx")));
    if (hazirlik == QLatin1String("saltokunur")) {
        yaz(yol("liste.xlsx"), eski);
        QVERIFY(QFile::setPermissions(yol("liste.xlsx"),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    // Taken before the export so that, after it fails, the folder can be shown unchanged, with no
    // partial or temporary file.
    const QStringList once = dosyalar(m_klasor->path());
    urunTablosu(urunler(2));
    m_dialoglar->dosyaAdlari << yol(ad);
    m_islemler->calistir(QStringLiteral("ExcelAktar"), {QStringLiteral("grdUrun")});

    // The program's error handler gets it with the file and the reason; nothing is left.
    QCOMPARE(m_hatalar.size(), 1);
    QVERIFY2(m_hatalar.first().startsWith(QStringLiteral("EDosyaHatasi : ")),
             qPrintable(m_hatalar.first()));
    // The path in the report uses the platform's separators.
    QVERIFY2(m_hatalar.first().contains(QDir::toNativeSeparators(yol(ad))),
             qPrintable(m_hatalar.first()));
    QVERIFY2(m_hatalar.first().endsWith(sebep), qPrintable(m_hatalar.first()));
    QCOMPARE(dosyalar(m_klasor->path()), once);
    // The existing file the export could not replace keeps its old content.
    if (hazirlik == QLatin1String("saltokunur") || hazirlik == QLatin1String("dosya"))
        QCOMPARE(oku(yol(hazirlik == QLatin1String("dosya") ? "dosya.txt" : "liste.xlsx")), eski);
}

// No file name is queued, so the dialog is shown once and the export ends with no file, error
// report or message.
void TstExcelAktarimi::vazgecilenDialog() {
    urunTablosu(urunler(2));
    m_islemler->calistir(QStringLiteral("ExcelAktar"), {QStringLiteral("grdUrun")});
    QCOMPARE(m_dialoglar->kayitFiltreleri.size(), 1);
    QVERIFY(dosyalar(m_klasor->path()).isEmpty());
    QVERIFY(m_hatalar.isEmpty());
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
    // A name nobody has exports nothing and asks nothing.
    m_islemler->calistir(QStringLiteral("ExcelAktar"), {QStringLiteral("grdYok")});
    // An unknown grid name does not even open the dialog, so the dialog count stays at one.
    QCOMPARE(m_dialoglar->kayitFiltreleri.size(), 1);
}

// Exactly BuyukAktarim rows, the size at which the busy window shows its progress bar and cancel
// button.
void TstExcelAktarimi::buyukAktarimIlerlemeyle() {
    const int adet = TExcelServisi::BuyukAktarim;
    urunTablosu(urunler(adet));
    QList<int> adimlar;
    bool gorundu = false;
    // Each progress step must report the full row count; visibility is checked while the export
    // runs, since it is gone by the time the export returns.
    connect(m_mesgul, &TfrmPreloader::ilerlemeDegisti, this, [&](int yapilan, int toplam) {
        QCOMPARE(toplam, adet);
        adimlar << yapilan;
        gorundu = gorundu || (m_mesgul->isVisible() &&
                              m_mesgul->findChild<QProgressBar*>("prgIlerleme")->isVisible() &&
                              m_mesgul->findChild<QPushButton*>("btnIptal")->isVisible());
    });
    const TOkunanSayfa sayfa = aktar(QStringLiteral("grdUrun"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    // Every row is written, plus the heading; the last one is product adet - 1.
    QCOMPARE(sayfa.satirlar.size(), adet + 1);
    QCOMPARE(sayfa.satirlar.last().at(0).deger.toString(),
             QStringLiteral("KOD-%1").arg(adet - 1, 5, 10, QLatin1Char('0')));
    QVERIFY(gorundu);
    // Progress starts at 0 and ends at the row count.
    QCOMPARE(adimlar.first(), 0);
    QCOMPARE(adimlar.last(), adet);
    QVERIFY(!m_mesgul->isVisible());
    // The busy window is the plain one again for the next wait.
    QVERIFY(m_mesgul->findChild<QProgressBar*>("prgIlerleme")->isHidden());
    QCOMPARE(m_mesgul->windowModality(), Qt::NonModal);
}

// An older export already sits under the chosen name; cancelling must leave it as it was.
void TstExcelAktarimi::buyukAktarimIptal() {
    const QByteArray eski = "önceki aktarım";
    yaz(yol("liste.xlsx"), eski);
    urunTablosu(urunler(TExcelServisi::BuyukAktarim + 500));
    int tiklanan = 0;
    // The post-increment lets only the first step at or past 3000 click the button; the count of 1
    // below shows progress reached that point.
    connect(m_mesgul, &TfrmPreloader::ilerlemeDegisti, this, [&](int yapilan, int) {
        if (yapilan >= 3000 && tiklanan++ == 0)
            QTest::mouseClick(m_mesgul->findChild<QPushButton*>("btnIptal"), Qt::LeftButton);
    });
    m_dialoglar->dosyaAdlari << yol("liste.xlsx");
    m_islemler->calistir(QStringLiteral("ExcelAktar"), {QStringLiteral("grdUrun")});
    QCOMPARE(tiklanan, 1);
    // The cancelled export leaves the old content and no other file, and cancelling is not
    // reported as an error.
    QCOMPARE(oku(yol("liste.xlsx")), eski);
    QCOMPARE(dosyalar(m_klasor->path()), QStringList{QStringLiteral("liste.xlsx")});
    QVERIFY(m_hatalar.isEmpty());
    QVERIFY(!m_mesgul->isVisible());
}

void TstExcelAktarimi::aktarimdaDegisenListe() {
    auto* grid = urunTablosu(urunler(TExcelServisi::BuyukAktarim));
    auto* model = static_cast<TSonucModeli*>(grid->model());
    // A refresh while the busy window lets events through: half old, half new rows must not go out.
    connect(m_mesgul, &TfrmPreloader::ilerlemeDegisti, this, [&](int yapilan, int) {
        if (yapilan == 2000)
            model->yukle(urunler(5));
    });
    m_dialoglar->dosyaAdlari << yol("liste.xlsx");
    m_islemler->calistir(QStringLiteral("ExcelAktar"), {QStringLiteral("grdUrun")});
    // The export fails with a file error instead of writing a mix of rows, and since no file
    // existed before, none is left.
    QCOMPARE(m_hatalar.size(), 1);
    QVERIFY2(m_hatalar.first().startsWith(QStringLiteral("EDosyaHatasi : ")),
             qPrintable(m_hatalar.first()));
    QVERIFY(dosyalar(m_klasor->path()).isEmpty());
    QVERIFY(!m_mesgul->isVisible());
}

// Two orders, each with two items, shown collapsed.
void TstExcelAktarimi::agacAcikYazilir() {
    auto* agac = new QTreeView(m_ana.get());
    agac->setObjectName(QStringLiteral("grdSiparis"));
    auto* model = new QStandardItemModel(agac);
    model->setHorizontalHeaderLabels({QStringLiteral("Sipariş"), QStringLiteral("Tutar")});
    for (int s = 0; s < 2; ++s) {
        auto* siparis = new QStandardItem(QStringLiteral("SIP-%1").arg(s));
        auto* tutar = new QStandardItem;
        tutar->setData(100.0 * (s + 1), Qt::EditRole);
        for (int k = 0; k < 2; ++k) {
            auto* kalem = new QStandardItem(QStringLiteral("kalem %1.%2").arg(s).arg(k));
            auto* kalemTutar = new QStandardItem;
            kalemTutar->setData(10.0 * (k + 1), Qt::EditRole);
            siparis->appendRow({kalem, kalemTutar});
        }
        model->appendRow({siparis, tutar});
    }
    agac->setModel(model);
    agac->collapseAll();
    const TOkunanSayfa sayfa = aktar(QStringLiteral("grdSiparis"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QStringList ilkKolon;
    for (int i = 1; i < sayfa.satirlar.size(); ++i)
        ilkKolon << sayfa.satirlar.at(i).at(0).deger.toString();
    // The export writes every row as if expanded, each order followed by its items.
    QCOMPARE(ilkKolon,
             (QStringList{"SIP-0", "kalem 0.0", "kalem 0.1", "SIP-1", "kalem 1.0", "kalem 1.1"}));
    // Outline levels per sheet row: 0 for the heading, 0 for orders and 1 for their items.
    QCOMPARE(sayfa.duzeyler, (QList<int>{0, 0, 1, 1, 0, 1, 1}));
    // Sheet row 3 is item 0.1, whose amount is 10 × (1 + 1) = 20.
    QCOMPARE(sayfa.satirlar.at(3).at(1).deger.toDouble(), 20.0);
}

// Called directly on the service with a path: the filter on KOD-00003 and the hidden column are
// ignored, and the export writes field names and every record of the source.
void TstExcelAktarimi::gorunumunTumAlanlari() {
    auto* grid = urunTablosu(urunler(5));
    auto* filtre = new QSortFilterProxyModel(grid);
    filtre->setSourceModel(grid->model());
    filtre->setFilterFixedString(QStringLiteral("KOD-00003"));
    grid->setModel(filtre);
    grid->setColumnHidden(1, true);
    m_servis->ExportViewToExcel(grid, yol("analiz.xls"));
    // The .xls name is not used; the file appears under its .xlsx name.
    QVERIFY(!QFile::exists(yol("analiz.xls")));
    const TOkunanSayfa sayfa = ExcelOku(yol("analiz.xlsx"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    // Field names in field order, also the field the grid never shows; every record.
    QCOMPARE(sayfa.metinler(0),
             (QStringList{"stok_kodu", "stok_adi", "tutar", "miktar", "tarih", "gizli"}));
    QCOMPARE(sayfa.satirlar.size(), 6);
    // Sheet row 5 is the fifth record, i = 4, whose hidden field is "iç 4".
    QCOMPARE(sayfa.metinler(5).first(), QStringLiteral("KOD-00004"));
    QCOMPARE(sayfa.satirlar.at(5).at(5).deger.toString(), QStringLiteral("iç 4"));
    QCOMPARE(sayfa.satirlar.at(5).at(2).tur, QStringLiteral("n"));
    QCOMPARE(sayfa.satirlar.at(5).at(4).tur, QStringLiteral("d"));
}

// A guide form with a default database handle; its menu item must still be enabled and export the
// form's headings.
void TstExcelAktarimi::rehberMenusu() {
    TBaseRehberForm form(TRehberListType::rbMarka, QSqlDatabase());
    auto* oge = form.findChild<QAction*>(QStringLiteral("mmRehper"));
    QVERIFY(oge);
    QVERIFY(oge->isEnabled());
    // Chosen without an extension, so the file is read back as "rehber.xlsx".
    m_dialoglar->dosyaAdlari << yol("rehber");
    oge->trigger();
    const TOkunanSayfa sayfa = ExcelOku(yol("rehber.xlsx"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QStringList basliklar;
    for (const TRehberAlani& alan : form.tanim().alanlar)
        basliklar << alan.baslik;
    QCOMPARE(sayfa.metinler(0), basliklar);
    // Only the heading row is written.
    QCOMPARE(sayfa.satirlar.size(), 1);
}

void TstExcelAktarimi::aramaGridiMenusu() {
    // The registry goes into the context before the grid is built with it, so the grid's menu item
    // can reach the export operation.
    m_context.islemler = m_islemler.get();
    auto* grid = new TAramaGridi(m_context, m_ana.get());
    grid->setObjectName(QStringLiteral("grdAramaView"));
    grid->yukle(
        {kayit({{"stok_kodu", QStringLiteral("S1")}, {"stok_adi", QStringLiteral("Ürün")}})});
    QVERIFY(grid->kolonGorunurlugu(QStringLiteral("grdAramaViewstokkodu"), true));
    auto* oge = grid->findChild<QAction*>(QStringLiteral("mnItemArama_Excel"));
    QVERIFY(oge);
    // As the shell shows it to user type 2.
    oge->setVisible(true);
    QVERIFY(oge->isEnabled());
    // The chosen .xls name is written as "arama.xlsx".
    m_dialoglar->dosyaAdlari << yol("arama.xls");
    oge->trigger();
    const TOkunanSayfa sayfa = ExcelOku(yol("arama.xlsx"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QCOMPARE(sayfa.satirlar.size(), 2);
    QVERIFY(sayfa.metinler(1).contains(QStringLiteral("S1")));
}

// Per row: who the item is declared for, the user's type, the plasiyer flag as "E" or "H", and
// whether the item must be visible after login.
void TstExcelAktarimi::bildirilenOge_data() {
    QTest::addColumn<int>("gorenler");
    QTest::addColumn<int>("kullaniciTipi");
    QTest::addColumn<QString>("plasiyer");
    QTest::addColumn<bool>("gorunur");
    const int herkes = int(TExcelGorenler::Herkes);
    const int plasiyerler = int(TExcelGorenler::Plasiyerler);
    const int destek = int(TExcelGorenler::SatisDestek);
    QTest::newRow("herkes, bayi") << herkes << 0 << "H" << true;
    QTest::newRow("plasiyerler, plasiyer") << plasiyerler << 1 << "E" << true;
    QTest::newRow("plasiyerler, bayi") << plasiyerler << 0 << "H" << false;
    QTest::newRow("satış destek, tip 2") << destek << 2 << "E" << true;
    QTest::newRow("satış destek, plasiyer") << destek << 1 << "E" << false;
}

// Builds its own context pointing at a local program state and user, so the login and user fields
// can be changed during the test.
void TstExcelAktarimi::bildirilenOge() {
    QFETCH(int, gorenler);
    QFETCH(int, kullaniciTipi);
    QFETCH(QString, plasiyer);
    QFETCH(bool, gorunur);
    TProgramDurumu durum;
    TProgramUser kullanici;
    TAppContext context;
    context.islemler = m_islemler.get();
    context.durum = &durum;
    context.user = &kullanici;
    auto* grid = urunTablosu(urunler(2), urunGridi(), QStringLiteral("grdYeniListe"));
    auto* menu = new QMenu(grid);
    // Adds an "Excel'e Aktar" item with the given object name to the menu, tied to this grid and
    // to the declared audience.
    QAction* oge = ExcelOgesiEkle(menu, grid, QStringLiteral("mmYeniListe"),
                                  TExcelGorenler(gorenler), context);
    QCOMPARE(oge->objectName(), QStringLiteral("mmYeniListe"));
    QCOMPARE(oge->text(), QStringLiteral("Excel'e Aktar"));
    QVERIFY(menu->actions().contains(oge));
    // Before the login only what everybody sees is shown.
    QCOMPARE(oge->isVisible(), TExcelGorenler(gorenler) == TExcelGorenler::Herkes);

    // Login is marked done and the user filled in before ExcelOgeleriniGoster walks the window's
    // items, so visibility follows this row's user.
    durum.girisOK = true;
    kullanici.KullaniciTipi = kullaniciTipi;
    kullanici.Plasiyermi = plasiyer;
    ExcelOgeleriniGoster(m_ana.get(), kullanici);
    QCOMPARE(oge->isVisible(), gorunur);
    // A hidden item is also disabled, so it cannot be triggered some other way.
    QCOMPARE(oge->isEnabled(), gorunur);
    if (!gorunur)
        return;
    // An item that may be shown must also work: two products plus the heading give three rows.
    m_dialoglar->dosyaAdlari << yol("yeni");
    oge->trigger();
    const TOkunanSayfa sayfa = ExcelOku(yol("yeni.xlsx"));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QCOMPARE(sayfa.metinler(0), UrunBasliklari);
    QCOMPARE(sayfa.satirlar.size(), 3);
}

QTEST_MAIN(TstExcelAktarimi)
#include "tst_excel_aktarimi.moc"
