// "Excel'e Aktar" inside the real main window as the program puts it together: the export
// service is the main window's, the search grid's item and a declared one are shown to the
// sales-support staff only, and the search result goes to the chosen file.
#include "app/WorkAreaPages.h"
#include "catalogue/TAramaGridi.h"
#include "excel/ExcelOgesi.h"
#include "excel/TExcelServisi.h"
#include "excel/TSaveDialogExcel.h"
#include "shell/URehber.h"
#include "shell/uBaseRehberForm.h"
#include "shell/uListeMain.h"
#include "support/AnaPencereGirisi.h"
#include "support/ExcelOkuyucu.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// Runs one login per data row in the real main window and checks who gets the export item. Only
// the sales-support row goes on to search and export.
class TstExcelAkisi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void aramaSonucuAktarilir_data();
    void aramaSonucuAktarilir();

private:
    // Opened once in initTestCase and shared by every row. It stays null when the database is not
    // ready and the case is skipped.
    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstExcelAkisi::initTestCase() {
    // Standard paths go to test locations, so the windows built here leave the user's own settings
    // alone.
    QStandardPaths::setTestModeEnabled(true);
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
}

void TstExcelAkisi::cleanup() {
    // Clears the lookup presenter after each row, so no later test reuses the lambda that picks
    // the demo dealer.
    TRehber::gostericiKur(nullptr);
}

// mod goes to TestAnaPenceresi; mode 1 also passes 1 as its next argument. kod is the login code.
// gorur is whether the export items are visible and enabled; it is true only for "destek".
void TstExcelAkisi::aramaSonucuAktarilir_data() {
    QTest::addColumn<int>("mod");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("gorur");
    QTest::newRow("satış destek") << 0 << "destek" << true;
    QTest::newRow("plasiyer") << 0 << "plasiyer2" << false;
    QTest::newRow("bayi") << 1 << "120.01.001" << false;
}

void TstExcelAkisi::aramaSonucuAktarilir() {
    QFETCH(int, mod);
    QFETCH(QString, kod);
    QFETCH(bool, gorur);
    TScriptedDialogService dialoglar;
    QTemporaryDir klasor;
    // Staff take the demo's dealer when the start sequence asks for a customer.
    TRehber::gostericiKur([](TBaseRehberForm& pencere) {
        if (auto* kutu = pencere.findChild<QLineEdit*>(QStringLiteral("cari_isim")))
            kutu->setText(QStringLiteral("Şahin Oto Yedek Parça Ltd. Şti."));
        pencere.Bul();
        pencere.Sec();
        return pencere.result();
    });
    auto ana = TestAnaPenceresi(klasor.path(), *m_vt, mod, mod == 1 ? 1 : 0, WorkAreaPages());
    PencereleriKaydet(*ana);
    // A grid a later page builds, declaring its item for the sales-support staff.
    auto* yeniGrid = new QTableView(ana.get());
    yeniGrid->setObjectName(QStringLiteral("grdYeniListe"));
    QAction* yeniOge = ExcelOgesiEkle(new QMenu(yeniGrid), yeniGrid, QStringLiteral("mmYeniListe"),
                                      TExcelGorenler::SatisDestek, ana->context());
    QVERIFY(!yeniOge->isVisible());
    QVERIFY(AnaPencereyeGir(*ana, dialoglar, kod));
    QCOMPARE(yeniOge->isVisible(), gorur);
    QCOMPARE(yeniOge->isEnabled(), gorur);
    // The save dialog is a named child of the main window, which shows the export service belongs
    // to that window.
    QVERIFY(ana->findChild<TSaveDialogExcel*>(QStringLiteral("SaveDialogExcel")));

    auto* oge = ana->findChild<QAction*>(QStringLiteral("mnItemArama_Excel"));
    QVERIFY(oge);
    QCOMPARE(oge->isVisible(), gorur);
    QCOMPARE(oge->isEnabled(), gorur);
    // Rows that cannot see the item stop here; search and export are tried only by the user who
    // can.
    if (!gorur)
        return;
    ana->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))
        ->setText(QStringLiteral("VLM-NVF-10001"));
    ana->findChild<QAction*>(QStringLiteral("actBul"))->trigger();
    auto* grid = ana->findChild<TAramaGridi*>(QStringLiteral("grdAramaView"));
    QCOMPARE(grid->satirSayisi(), 1);

    // The scripted dialog hands back a ".xls" name, yet the file read back below is "arama.xlsx":
    // the export must store the sheet under the .xlsx extension.
    dialoglar.dosyaAdlari << klasor.filePath(QStringLiteral("arama.xls"));
    oge->trigger();
    const TOkunanSayfa sayfa = ExcelOku(klasor.filePath(QStringLiteral("arama.xlsx")));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    // Two rows: the header row and the single search result.
    QCOMPARE(sayfa.satirlar.size(), 2);
    // Finds the stock-code column by its header text taken from the grid, so a change in column
    // order does not break the check.
    const int kodKolonu =
        int(sayfa.metinler(0).indexOf(grid->kolonBasligi(QStringLiteral("grdAramaViewstokkodu"))));
    QVERIFY(kodKolonu >= 0);
    QCOMPARE(sayfa.metinler(1).at(kodKolonu), QStringLiteral("VLM-NVF-10001"));
}

QTEST_MAIN(TstExcelAkisi)
#include "tst_excel_akisi.moc"
