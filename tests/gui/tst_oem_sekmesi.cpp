// The "OEM Numaraları" tab beside the search result, against the real procedures: what it shows
// for the result's current row, the code it sends, when it reads (only while on screen, once per
// row change), Enter into the basket and the result grid's menu opened on it.
#include "catalogue/TAramaGridi.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TOemSekmesi.h"
#include "core/AppException.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"
#include "excel/TExcelServisi.h"
#include "shell/uPreloader.h"
#include "support/DemoGirisi.h"
#include "support/ExcelOkuyucu.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One recorded operation call: its name and arguments, appended by the SiparisEkle handler set up
// in init.
struct TCagri {
    QString ad;
    QStringList argumanlar;
};

// A product whose code holds all six letters the client turns into single-byte stand-ins.
const QString HarfliKod = QStringLiteral("OEMT-ŞşİıĞğ-1");
const QString HarfliAd = QStringLiteral("OEMSEKME DENEME PARÇASI");
// Two numbers separated by a newline; each line becomes its own row in TB_STOKOEM.
const QString HarfliOem = QStringLiteral("90210-OEMT1\n7701 999 001");

} // namespace

// Each test builds a fresh search page on a demo login; the OEM procedure is wrapped once so every
// call's code can be read back.
class TstOemSekmesi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sekmeVeKontroller();
    void bosVeyaKapaliSonuc_data();
    void bosVeyaKapaliSonuc();
    void gonderilenKod_data();
    void gonderilenKod();
    void yalnizGorunurkenSatirBasinaBirSorgu();
    void enterSepeteEkler();
    void menuAramaSatiriylaCalisir();
    void ekranGoruntusu();

private:
    // Logs a warning naming a missing child, so a later null check failure has context; still
    // returns null.
    template <typename T> T* oge(const char* ad) const {
        T* o = m_sayfa->findChild<T*>(QLatin1String(ad));
        if (!o)
            qWarning("missing %s", ad);
        return o;
    }
    // Searches the text and stands on the row of `kod`; false when the result lacks it.
    bool araVeGit(const QString& metin, const QString& kod);
    // Changes only the current row, keeping the current column.
    void satiraGit(int satir);
    void oemSekmesiniGoster();
    void listeSekmesiniGoster();
    // The codes ap_GetStokOEM was called with since the last look, in order.
    QStringList oemCagrilari();
    // Recorded calls whose name matches, in recording order.
    QList<TCagri> cagrilar(const QString& ad) const;

    // Null when no test database is ready; tests needing it stop at VERITABANI_GEREKLI.
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    std::unique_ptr<TProperties> m_properties;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TDataListeModul> m_data;
    std::unique_ptr<TfrmPreloader> m_preloader;
    TProgramDurumu m_durum;
    std::unique_ptr<TAdliIslemler> m_islemler;
    // Holds raw pointers to the objects above; rebuilt in each init, so it must not outlive them.
    TAppContext m_context;
    QList<TCagri> m_cagrilar;
    // Messages from the installed error handler, each as "class : text".
    QStringList m_hatalar;
    std::unique_ptr<TAramaSayfasi> m_sayfa;
    QTemporaryDir m_klasor;
};

// Test mode keeps settings away from the user's real standard paths; without a database setup ends
// here.
void TstOemSekmesi::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    if (!TTestVeritabani::hazir())
        return;
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    const QSqlDatabase db = m_vt->db();
    try {
        // URETICI_KODU and MARKA are inserted as empty strings, not left unset.
        SqlCalistir(db, QStringLiteral("INSERT INTO dbo.TBLSTSABIT (STOK_KODU, STOK_ADI, "
                                       "URETICI_KODU, MARKA) VALUES ('%1', '%2', '', '')")
                            .arg(HarfliKod, HarfliAd));
        for (const QString& no : HarfliOem.split(QLatin1Char('\n')))
            SqlCalistir(db, QStringLiteral("INSERT INTO dbo.TB_STOKOEM (STOK_KODU, OEM_NO) "
                                           "VALUES ('%1', '%2')")
                                .arg(HarfliKod, no));
        // Every call of the procedure leaves the code it was given, then answers as before.
        SqlCalistir(db, QStringLiteral("CREATE TABLE dbo.tst_oem_cagri (no serial PRIMARY KEY, "
                                       "kod text)"));
        // The original function is renamed and a wrapper takes its name, recording the code then
        // returning the original's rows unchanged.
        SqlCalistir(db, QStringLiteral("ALTER FUNCTION dbo.ap_GetStokOEM(text) "
                                       "RENAME TO ap_getstokoem_asil"));
        SqlCalistir(
            db, QStringLiteral("CREATE FUNCTION dbo.ap_GetStokOEM(STOKKODU text) "
                               "RETURNS TABLE (BILGI text) LANGUAGE plpgsql SECURITY DEFINER "
                               "SET search_path = dbo, public, pg_temp AS $$ BEGIN "
                               "INSERT INTO dbo.tst_oem_cagri (kod) VALUES ($1); "
                               "RETURN QUERY SELECT * FROM dbo.ap_getstokoem_asil($1); END $$"));
        // The wrapper runs as its owner; execute is removed from PUBLIC and granted to the client
        // role the page connects as.
        SqlCalistir(db, QStringLiteral("REVOKE ALL ON FUNCTION dbo.ap_GetStokOEM(text) FROM "
                                       "PUBLIC"));
        SqlCalistir(db, QStringLiteral("GRANT EXECUTE ON FUNCTION dbo.ap_GetStokOEM(text) TO "
                                       "\"%1\"")
                            .arg(m_vt->kullanici(TTestVeritabani::TRol::Istemci)));
    } catch (const std::exception& e) {
        // Any exception during setup fails the class with its message.
        QFAIL(e.what());
    }
}

// The page goes before the data module it reads through, and the data module before the database.
void TstOemSekmesi::cleanupTestCase() {
    m_sayfa.reset();
    m_data.reset();
    m_vt.reset();
}

// Every object is created fresh for each test, so no state carries over between tests.
void TstOemSekmesi::init() {
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_properties = std::make_unique<TProperties>(m_klasor.path());
    m_user = std::make_unique<TProgramUser>();
    m_user->KullaniciTipi = 2;
    m_user->Plasiyermi = QStringLiteral("H");
    m_user->CariKodu = QStringLiteral("120.01.001");
    m_user->KullaniciKodu = QStringLiteral("120.01.001");
    m_user->TerninalNo = 12;
    m_data = std::make_unique<TDataListeModul>();
    if (m_vt) {
        // The page uses its own company connection with this user's login, not the test's admin
        // connection.
        m_data->sirketBaglantisiniAc(m_vt->baglantiBilgisi(QStringLiteral("120.01.001.t12.v1")));
        const TDemoGirisi giris = DemoGirisi(m_data->dbSirket(), QStringLiteral("120.01.001"), 12);
        QVERIFY2(giris.kabul(), qPrintable(giris.hata));
        // Empties the call table, discarding what setup or earlier tests left.
        oemCagrilari();
    }
    m_preloader = std::make_unique<TfrmPreloader>();
    m_durum = TProgramDurumu();
    m_durum.girisOK = true;
    m_durum.aktifSekme = QStringLiteral("tabArama");
    m_islemler = std::make_unique<TAdliIslemler>();
    m_cagrilar.clear();
    // Adding to the basket is recorded instead of run, so tests can check its arguments.
    m_islemler->kaydet(QStringLiteral("SiparisEkle"), [this](const QStringList& a) {
        m_cagrilar.append({QStringLiteral("SiparisEkle"), a});
    });
    m_hatalar.clear();
    // Errors are collected rather than shown, and tests assert the list stays empty.
    HataIsleyiciKur([this](const QString& sinif, const QString& metin) {
        m_hatalar << sinif + QStringLiteral(" : ") + metin;
    });
    m_context = TAppContext();
    m_context.properties = m_properties.get();
    m_context.user = m_user.get();
    m_context.data = m_data.get();
    m_context.preloader = m_preloader.get();
    m_context.durum = &m_durum;
    m_context.islemler = m_islemler.get();
    m_sayfa = std::make_unique<TAramaSayfasi>(m_context);
    m_sayfa->resize(1280, 720);
    // The page is shown because the tab only reads while on screen.
    m_sayfa->show();
}

void TstOemSekmesi::cleanup() {
    // The handler captures this, so it is removed before the objects it writes to go.
    HataIsleyiciKur(nullptr);
    // The page is destroyed before the objects its context points to.
    m_sayfa.reset();
    m_islemler.reset();
    m_preloader.reset();
    m_data.reset();
    m_user.reset();
    m_properties.reset();
    m_dialoglar.reset();
}

// Stops at the first row whose stock code matches; true only if that row really became current.
bool TstOemSekmesi::araVeGit(const QString& metin, const QString& kod) {
    oge<QLineEdit>("edtHizliArama")->setText(metin);
    oge<QPushButton>("btnBul")->click();
    TAramaGridi* grid = m_sayfa->grid();
    for (int i = 0; i < grid->satirSayisi(); ++i) {
        if (grid->deger(i, QStringLiteral("stok_kodu")).toString() == kod) {
            satiraGit(i);
            return grid->gecerliSatir() == i;
        }
    }
    return false;
}

void TstOemSekmesi::satiraGit(int satir) {
    TAramaGridi* grid = m_sayfa->grid();
    // Without a current index the column is -1, which qMax turns into 0.
    const int kolon = qMax(0, grid->currentIndex().column());
    grid->setCurrentIndex(grid->model()->index(satir, kolon));
}

void TstOemSekmesi::oemSekmesiniGoster() {
    auto* sekmeler = oge<QTabWidget>("pgcAna");
    sekmeler->setCurrentWidget(oge<QWidget>("tabOemNumaralari"));
}

void TstOemSekmesi::listeSekmesiniGoster() {
    auto* sekmeler = oge<QTabWidget>("pgcAna");
    sekmeler->setCurrentWidget(oge<QWidget>("tabStokListesi"));
}

// Codes in call order by the serial number; the table is then emptied, so each call returns only
// calls made since the previous one.
QStringList TstOemSekmesi::oemCagrilari() {
    TSorgu q(m_vt->db(), QStringLiteral("select kod from dbo.tst_oem_cagri order by no"));
    q.ac();
    QStringList kodlar;
    for (const QSqlRecord& r : q.satirlar())
        kodlar << r.value(0).toString();
    SqlCalistir(m_vt->db(), QStringLiteral("DELETE FROM dbo.tst_oem_cagri"));
    return kodlar;
}

QList<TCagri> TstOemSekmesi::cagrilar(const QString& ad) const {
    QList<TCagri> sonuc;
    for (const TCagri& c : m_cagrilar) {
        if (c.ad == ad)
            sonuc << c;
    }
    return sonuc;
}

// The tab right after the result list, its grid's single read-only column and its memo.
void TstOemSekmesi::sekmeVeKontroller() {
    auto* sekmeler = oge<QTabWidget>("pgcAna");
    QCOMPARE(sekmeler->count(), 2);
    QCOMPARE(sekmeler->widget(0)->objectName(), QStringLiteral("tabStokListesi"));
    QCOMPARE(sekmeler->widget(1)->objectName(), QStringLiteral("tabOemNumaralari"));
    QCOMPARE(sekmeler->tabText(1), QStringLiteral("OEM Numaraları"));
    QCOMPARE(sekmeler->currentIndex(), 0);
    for (const char* ad : {"pnlStokKodu", "pnlStokAdi", "memOem"})
        QVERIFY2(oge<QWidget>(ad), ad);
    auto* grid = oge<QTableView>("grdOEM");
    QVERIFY(grid);
    QCOMPARE(grid->model()->columnCount(), 1);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Oem Numaraları"));
    // Header height, sorting, moving and editing of the numbers grid are fixed.
    QCOMPARE(grid->horizontalHeader()->height(), 20);
    QVERIFY(!grid->isSortingEnabled());
    QVERIFY(!grid->horizontalHeader()->sectionsMovable());
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(oge<QPlainTextEdit>("memOem")->isReadOnly());
}

void TstOemSekmesi::bosVeyaKapaliSonuc_data() {
    QTest::addColumn<bool>("kapali");
    QTest::newRow("kapalı sonuç") << true;
    QTest::newRow("boş sonuç") << false;
}

// The panels empty, the grid keeps the numbers it showed, nothing is asked.
void TstOemSekmesi::bosVeyaKapaliSonuc() {
    QFETCH(bool, kapali);
    VERITABANI_GEREKLI();
    // First a product with numbers is shown, costing exactly one read.
    QVERIFY(araVeGit(QStringLiteral("VLM-NVF-10001"), QStringLiteral("VLM-NVF-10001")));
    oemSekmesiniGoster();
    QCOMPARE(oge<QLabel>("pnlStokKodu")->text(), QStringLiteral("VLM-NVF-10001"));
    QVERIFY(!oge<QLabel>("pnlStokAdi")->text().isEmpty());
    // The memo shows the numbers one per line.
    const QString numaralar = QStringLiteral("41060-7782R\n7701 208 265");
    QCOMPARE(oge<QPlainTextEdit>("memOem")->toPlainText(), numaralar);
    QCOMPARE(oemCagrilari().size(), 1);

    listeSekmesiniGoster();
    // Closed result through the clear button, or an open result with no rows.
    if (kapali) {
        oge<QPushButton>("btnTemizle")->click();
        QVERIFY(!m_sayfa->grid()->acik());
    } else {
        oge<QLineEdit>("edtHizliArama")->setText(QStringLiteral("ZXQ-HİÇBİR-ŞEY-YOK"));
        oge<QPushButton>("btnBul")->click();
        QVERIFY(m_sayfa->grid()->acik());
        QCOMPARE(m_sayfa->grid()->satirSayisi(), 0);
    }
    oemSekmesiniGoster();
    QVERIFY(oge<QWidget>("grdOEM")->isVisible());
    QCOMPARE(oge<QLabel>("pnlStokKodu")->text(), QString());
    QCOMPARE(oge<QLabel>("pnlStokAdi")->text(), QString());
    auto* grid = oge<QTableView>("grdOEM");
    // The grid still holds its single row with all numbers as one text.
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), numaralar);
    // No read happened for a closed or empty result.
    QVERIFY(oemCagrilari().isEmpty());
    QVERIFY2(m_hatalar.isEmpty(), qPrintable(m_hatalar.join(QLatin1Char('\n'))));
}

void TstOemSekmesi::gonderilenKod_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("gonderilen");
    QTest::addColumn<QString>("numaralar");
    // Found by a word of its name; the code sent differs from the displayed one, and the numbers
    // come back in the procedure's order, not the order they were inserted.
    QTest::newRow("Ş ş İ ı Ğ ğ") << QStringLiteral("OEMSEKME") << HarfliKod
                                 << QStringLiteral("OEMT-þÞÝýÐð-1")
                                 << QStringLiteral("7701 999 001\n90210-OEMT1");
    // A code without any of the six converted letters goes unchanged; Ö is not one of them.
    QTest::newRow("Türkçe harfsiz")
        << QStringLiteral("VLM-ÖZK-20001") << QStringLiteral("VLM-ÖZK-20001")
        << QStringLiteral("VLM-ÖZK-20001") << QStringLiteral("15208-65F0E");
}

// The code goes in its single-byte form; the server still finds the product's numbers.
void TstOemSekmesi::gonderilenKod() {
    QFETCH(QString, metin);
    QFETCH(QString, kod);
    QFETCH(QString, gonderilen);
    QFETCH(QString, numaralar);
    VERITABANI_GEREKLI();
    QVERIFY(araVeGit(metin, kod));
    oemSekmesiniGoster();
    QCOMPARE(oemCagrilari(), QStringList{gonderilen});
    // The panel shows the code in its own letters.
    QCOMPARE(oge<QLabel>("pnlStokKodu")->text(), kod);
    QCOMPARE(oge<QPlainTextEdit>("memOem")->toPlainText(), numaralar);
    // The grid's single cell holds the same joined text as the memo.
    QCOMPARE(oge<QTableView>("grdOEM")->model()->index(0, 0).data().toString(), numaralar);
}

// Moving through the result reads nothing while the tab is hidden (behind the result list or
// with the whole page), and exactly once per row change while it is on screen.
void TstOemSekmesi::yalnizGorunurkenSatirBasinaBirSorgu() {
    VERITABANI_GEREKLI();
    oge<QLineEdit>("edtHizliArama")->setText(QStringLiteral("vlm-d"));
    oge<QPushButton>("btnBul")->click();
    TAramaGridi* grid = m_sayfa->grid();
    const int n = grid->satirSayisi();
    // At least four rows are needed for the walk below.
    QVERIFY(n >= 4);
    auto kod = [grid](int i) { return grid->deger(i, QStringLiteral("stok_kodu")).toString(); };
    // Moving over every row while the result list is in front reads nothing.
    for (int i = 0; i < n; ++i)
        satiraGit(i);
    satiraGit(0);
    QVERIFY(oemCagrilari().isEmpty());

    oemSekmesiniGoster();
    // Showing the tab reads only the current row once, sent in converted form.
    QCOMPARE(oemCagrilari(), QStringList{TurkceHarfCevir(kod(0))});
    QStringList beklenen;
    for (int i = 1; i < 4; ++i) {
        satiraGit(i);
        beklenen << TurkceHarfCevir(kod(i));
        QCOMPARE(oge<QLabel>("pnlStokKodu")->text(), kod(i));
        QCOMPARE(oge<QLabel>("pnlStokAdi")->text(),
                 grid->deger(i, QStringLiteral("stok_adi")).toString());
    }
    // The same row again is no change.
    satiraGit(3);
    // Rows 1 to 3 were each read once; returning to row 3 added nothing.
    QCOMPARE(oemCagrilari(), beklenen);

    listeSekmesiniGoster();
    // Rows passed while hidden are skipped: coming back reads only row 2, not row 1.
    satiraGit(1);
    satiraGit(2);
    QVERIFY(oemCagrilari().isEmpty());
    oemSekmesiniGoster();
    QCOMPARE(oemCagrilari(), QStringList{TurkceHarfCevir(kod(2))});

    // Another work-area page in front hides the tab with its page.
    m_sayfa->hide();
    satiraGit(0);
    QVERIFY(oemCagrilari().isEmpty());
    QVERIFY2(m_hatalar.isEmpty(), qPrintable(m_hatalar.join(QLatin1Char('\n'))));
}

// Enter in the numbers' grid adds the search row's product, as Enter in the result grid does.
void TstOemSekmesi::enterSepeteEkler() {
    VERITABANI_GEREKLI();
    oge<QLineEdit>("edtHizliArama")->setText(QStringLiteral("vlm-d"));
    oge<QPushButton>("btnBul")->click();
    TAramaGridi* grid = m_sayfa->grid();
    QVERIFY(grid->satirSayisi() >= 3);
    satiraGit(2);
    const QString kod = grid->gecerliStokKodu();
    oemSekmesiniGoster();
    auto* oem = oge<QTableView>("grdOEM");
    oem->setFocus();
    // Return adds the search row's code with "liste" as the second argument.
    QTest::keyClick(oem, Qt::Key_Return);
    QCOMPARE(cagrilar(QStringLiteral("SiparisEkle")).size(), 1);
    QCOMPARE(cagrilar(QStringLiteral("SiparisEkle")).first().argumanlar,
             (QStringList{kod, QStringLiteral("liste")}));
    // The keypad Enter key adds again, so both keys reach the basket.
    QTest::keyClick(oem, Qt::Key_Enter);
    QCOMPARE(cagrilar(QStringLiteral("SiparisEkle")).size(), 2);
    // Enter is the basket's: no search ran, which would have brought the result list back.
    QVERIFY(oge<QTabWidget>("pgcAna")->currentWidget() == oge<QWidget>("tabOemNumaralari"));
}

// The menu opened on the tab is the result grid's: its export writes the search result, its
// code copy takes the search row's code.
void TstOemSekmesi::menuAramaSatiriylaCalisir() {
    VERITABANI_GEREKLI();
    // Parented to the page, so it goes with the page in cleanup.
    new TExcelServisi(m_sayfa.get(), m_islemler.get(), m_preloader.get());
    // As the shell shows it to user type 2.
    m_sayfa->grid()->findChild<QAction*>(QStringLiteral("mnItemArama_Excel"))->setVisible(true);
    TAramaGridi* grid = m_sayfa->grid();
    // The columns the user's layout would show.
    for (const char* kolon : {"grdAramaViewstokkodu", "grdAramaViewStokAdi"})
        QVERIFY(grid->kolonGorunurlugu(QLatin1String(kolon), true));
    oge<QLineEdit>("edtHizliArama")->setText(QStringLiteral("vlm-d"));
    oge<QPushButton>("btnBul")->click();
    const int n = grid->satirSayisi();
    QVERIFY(n >= 2);
    satiraGit(1);
    const QString kod = grid->gecerliStokKodu();
    oemSekmesiniGoster();
    auto* oem = oge<QTableView>("grdOEM");
    // The numbers grid has at most its one joined row, unlike the result.
    QVERIFY(oem->model()->rowCount() <= 1);

    QMenu* menu = grid->pmArama();
    QVERIFY(!menu->isVisible());
    // A mouse context-menu event sent straight to the numbers grid's viewport; QTRY then waits
    // until the result grid's menu is visible.
    QContextMenuEvent olay(QContextMenuEvent::Mouse, QPoint(10, 10),
                           oem->viewport()->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(oem->viewport(), &olay);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->objectName(), QStringLiteral("pmArama"));
    auto ogesi = [menu](const char* ad) -> QAction* {
        for (QAction* a : menu->actions()) {
            if (a->objectName() == QLatin1String(ad))
                return a;
        }
        return nullptr;
    };
    QAction* excel = ogesi("mnItemArama_Excel");
    QVERIFY(excel);
    QVERIFY(excel->isEnabled());
    // The scripted dialog supplies this file name; xlsxAdi gives the name the service actually
    // writes.
    const QString dosya = QDir(m_klasor.path()).filePath(QStringLiteral("oem_arama.xls"));
    m_dialoglar->dosyaAdlari << dosya;
    excel->trigger();
    menu->hide();
    const TOkunanSayfa sayfa = ExcelOku(TExcelServisi::xlsxAdi(dosya));
    QVERIFY2(sayfa.hata.isEmpty(), qPrintable(sayfa.hata));
    QVERIFY2(m_hatalar.isEmpty(), qPrintable(m_hatalar.join(QLatin1Char('\n'))));
    // A header and every row of the result, not the one row of numbers.
    QCOMPARE(sayfa.satirlar.size(), n + 1);
    int bulunan = 0;
    for (int i = 1; i < sayfa.satirlar.size(); ++i)
        bulunan += sayfa.metinler(i).contains(kod) ? 1 : 0;
    QCOMPARE(bulunan, 1);

    // Cleared first, so the check proves the copy wrote the code.
    QGuiApplication::clipboard()->clear();
    QAction* kopyala = ogesi("mmStokKoduKopyala");
    QVERIFY(kopyala);
    kopyala->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), kod);
}

void TstOemSekmesi::ekranGoruntusu() {
    VERITABANI_GEREKLI();
    const QString klasor = qEnvironmentVariable("B2B_EKRAN_KLASORU");
    // Screenshots are taken only when a target folder is set in the environment.
    if (klasor.isEmpty())
        QSKIP("B2B_EKRAN_KLASORU is not set");
    QVERIFY(araVeGit(QStringLiteral("VLM-NVF-10001"), QStringLiteral("VLM-NVF-10001")));
    oemSekmesiniGoster();
    // Lets pending layout and painting run before grabbing the page.
    QCoreApplication::processEvents();
    const QString dosya = QDir(klasor).filePath(QStringLiteral("oem_sekmesi.png"));
    QVERIFY(m_sayfa->grab().save(dosya));
}

QTEST_MAIN(TstOemSekmesi)
#include "tst_oem_sekmesi.moc"
