// The filter lists of the search panel against the real list procedures: loading, the make ->
// model and main -> sub category chains, and the supplier picker "Tedarikçi Listesi".
#include "catalogue/TAramaGridi.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TfrmTedarikci.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "support/OturumluBaglanti.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs the statement on the given connection and returns the first column of every row as text. A
// named parameter is bound only when a parameter name is given. The tests use it to read what a
// list should hold straight from the server, bypassing the page.
QStringList ilkKolon(const QSqlDatabase& db, const QString& metin, const QString& param = {},
                     const QString& deger = {}) {
    TSorgu q(db, metin);
    if (!param.isEmpty())
        q.param(param, deger);
    q.ac();
    QStringList sonuc;
    for (const QSqlRecord& r : q.satirlar())
        sonuc << r.value(0).toString();
    return sonuc;
}

// Item texts in combo order, so a comparison also checks the order and the blank first item.
QStringList ogeler(const QComboBox* kutu) {
    QStringList sonuc;
    for (int i = 0; i < kutu->count(); ++i)
        sonuc << kutu->itemText(i);
    return sonuc;
}

// Item data as text, for lists whose shown text and stored value differ, such as category names
// shown over their codes.
QStringList degerler(const QComboBox* kutu) {
    QStringList sonuc;
    for (int i = 0; i < kutu->count(); ++i)
        sonuc << kutu->itemData(i).toString();
    return sonuc;
}

} // namespace

class TstFiltreListeleri : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void baslangicListeleri();
    void aracZinciri();
    void kategoriZinciri();
    void tedarikciKartiSecilir();
    void tedarikciIptal_data();
    void tedarikciIptal();
    void tedarikciHarfeGider();
    void tedarikciHatasiUlasir();
    void ekranGoruntusu();

private:
    // Looks a combo up by object name anywhere under the page; the result is null when no child
    // has that name.
    QComboBox* kutu(const char* ad) const {
        return m_sayfa->findChild<QComboBox*>(QLatin1String(ad));
    }
    // Fires the page's named load action, the same entry point a start sequence uses, instead of
    // calling list code directly.
    void yukle(const char* eylem) { m_sayfa->findChild<QAction*>(QLatin1String(eylem))->trigger(); }
    int logSayisi() const;
    QString sonKisit() const;
    void tedarikciyeTikla();

    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    std::unique_ptr<TProperties> m_properties;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TDataListeModul> m_data;
    TProgramDurumu m_durum;
    TAdliIslemler m_islemler;
    // Rebuilt in init so it points at the objects created there; the page is then built from it.
    TAppContext m_context;
    std::unique_ptr<TAramaSayfasi> m_sayfa;
    // One folder for the whole run, created with the test object, so every init's TProperties uses
    // the same settings folder.
    QTemporaryDir m_klasor;
};

void TstFiltreListeleri::initTestCase() {
    // With no test database prepared, m_vt stays unset and nothing below runs.
    if (!TTestVeritabani::hazir())
        return;
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // The server answers a session only: the fixture works as the dealer on another terminal.
    const TDemoGirisi giris = DemoGirisi(m_vt->db(), QStringLiteral("120.01.001"), 2);
    QVERIFY2(giris.kabul(), qPrintable(giris.hata));
}

void TstFiltreListeleri::init() {
    VERITABANI_GEREKLI();
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_properties = std::make_unique<TProperties>(m_klasor.path());
    m_user = std::make_unique<TProgramUser>();
    m_user->CariKodu = QStringLiteral("120.01.001");
    m_data = std::make_unique<TDataListeModul>();
    // The page's list procedures run over this company connection, which gets its own demo login
    // below. Expected values and TB_ARAMA reads go through the separate fixture connection
    // m_vt->db().
    m_data->sirketBaglantisiniAc(m_vt->baglantiBilgisi(QStringLiteral("120.01.001.t1.v1")));
    const TDemoGirisi giris = DemoGirisi(m_data->dbSirket(), QStringLiteral("120.01.001"));
    QVERIFY2(giris.kabul(), qPrintable(giris.hata));
    m_durum = TProgramDurumu();
    m_durum.aktifSekme = QStringLiteral("tabArama");
    m_context = TAppContext();
    m_context.properties = m_properties.get();
    m_context.user = m_user.get();
    m_context.data = m_data.get();
    m_context.durum = &m_durum;
    m_context.islemler = &m_islemler;
    m_sayfa = std::make_unique<TAramaSayfasi>(m_context);
    // A fixed size and a shown window give the widgets real geometry, which the label click in
    // tedarikciyeTikla relies on when it aims at rect().center().
    m_sayfa->resize(1280, 720);
    m_sayfa->show();
}

void TstFiltreListeleri::cleanup() {
    // m_context holds plain pointers to the objects below, and the page was built from it.
    // Releasing the page first keeps it from outliving what those pointers name.
    m_sayfa.reset();
    m_data.reset();
    m_user.reset();
    m_properties.reset();
    m_dialoglar.reset();
}

int TstFiltreListeleri::logSayisi() const {
    // Counts search log rows through the fixture connection. The tests compare the count before
    // and after an action to tell whether a search ran.
    TSorgu q(m_vt->db(), QStringLiteral("select count(*) as adet from TB_ARAMA"));
    q.ac();
    return q.alan(QStringLiteral("adet")).toInt();
}

QString TstFiltreListeleri::sonKisit() const {
    // Newest log row by ID; its KISIT1 is the restriction text the last search recorded.
    TSorgu q(m_vt->db(), QStringLiteral("select KISIT1 from TB_ARAMA order by ID desc limit 1"));
    q.ac();
    return q.alan(QStringLiteral("KISIT1")).toString();
}

void TstFiltreListeleri::tedarikciyeTikla() {
    auto* etiket = m_sayfa->findChild<QLabel*>(QStringLiteral("lblTedarikci"));
    // A real left click at the label's centre, so the page's own click handling opens the picker
    // rather than the test calling lblTedarikciClick.
    QTest::mouseClick(etiket, Qt::LeftButton, {}, etiket->rect().center());
}

// The start sequence's three loads: an empty item first, then the server's rows in order.
void TstFiltreListeleri::baslangicListeleri() {
    const QSqlDatabase db = m_vt->db();
    yukle("actTedarikciLoad");
    yukle("actMarkaLoad");
    yukle("actAnaKategoriLoad");
    const QStringList markalar = ilkKolon(db, QStringLiteral("EXEC ap_Marka"));
    // More than one row, so an offset or ordering slip cannot pass by chance.
    QVERIFY(markalar.size() > 1);
    QCOMPARE(ogeler(kutu("cmbMarka")), QStringList{QString()} + markalar);
    QCOMPARE(kutu("cmbMarka")->currentText(), QString());
    const QStringList araclar = ilkKolon(db, QStringLiteral("EXEC ap_AracMarka"));
    QVERIFY(araclar.size() > 1);
    QCOMPARE(ogeler(kutu("cmbAracMarka")), QStringList{QString()} + araclar);
    // Models stay empty until a vehicle make is chosen.
    QCOMPARE(kutu("cmbModel")->count(), 0);

    // Main categories: after the blank item, value = code and description = name.
    TSorgu ana(db, QStringLiteral("EXEC ap_AnaKategori"));
    ana.ac();
    QVERIFY(ana.kayitSayisi() > 1);
    QComboBox* cmbAna = kutu("cmbAna");
    QCOMPARE(cmbAna->count(), ana.kayitSayisi() + 1);
    // The blank item's value is a single space, not an empty string.
    QCOMPARE(cmbAna->itemData(0).toString(), QStringLiteral(" "));
    // Procedure row i lands at combo index i + 1, behind the blank item. Column 0 becomes the item
    // data (the code) and column 1 the shown text.
    for (int i = 0; i < ana.kayitSayisi(); ++i) {
        QCOMPARE(cmbAna->itemData(i + 1).toString(), ana.satirlar().at(i).value(0).toString());
        QCOMPARE(cmbAna->itemText(i + 1), ana.satirlar().at(i).value(1).toString());
    }
    // Loading is no choice: the search still has no criterion.
    QCOMPARE(cmbAna->currentIndex(), -1);
    QVERIFY(!m_sayfa->kriterler().kriterVar());

    // A reload replaces the supplier and make lists instead of doubling them.
    yukle("actTedarikciLoad");
    yukle("actMarkaLoad");
    // For example, if ap_Marka gives 40 rows, the combo still holds 41 items after the second
    // load, not 81.
    QCOMPARE(kutu("cmbMarka")->count(), markalar.size() + 1);
    QCOMPARE(kutu("cmbAracMarka")->count(), araclar.size() + 1);
}

void TstFiltreListeleri::aracZinciri() {
    const QSqlDatabase db = m_vt->db();
    yukle("actMarkaLoad");
    QComboBox* arac = kutu("cmbAracMarka");
    QComboBox* model = kutu("cmbModel");
    // Two makes with models of their own.
    QStringList makeler;
    // Starts at 1 to skip the blank item and stops once two makes have a non-empty ap_AracModel
    // answer. Two are needed so that switching between them shows the list being replaced.
    for (int i = 1; i < arac->count() && makeler.size() < 2; ++i) {
        if (!ilkKolon(db, QStringLiteral("EXEC ap_AracModel :MARKA"), QStringLiteral("MARKA"),
                      arac->itemText(i))
                 .isEmpty())
            makeler << arac->itemText(i);
    }
    QCOMPARE(makeler.size(), 2);
    arac->setCurrentText(makeler.at(0));
    QCOMPARE(ogeler(model), ilkKolon(db, QStringLiteral("EXEC ap_AracModel :MARKA"),
                                     QStringLiteral("MARKA"), makeler.at(0)));
    // The models are offered, not chosen.
    QCOMPARE(model->currentIndex(), -1);
    // A model is chosen here so the next switch shows that the choice is dropped.
    model->setCurrentIndex(0);

    // Another make: the first make's model never stays.
    arac->setCurrentText(makeler.at(1));
    QCOMPARE(model->currentIndex(), -1);
    QCOMPARE(ogeler(model), ilkKolon(db, QStringLiteral("EXEC ap_AracModel :MARKA"),
                                     QStringLiteral("MARKA"), makeler.at(1)));
    QCOMPARE(m_sayfa->kriterler().aracModel, QString());

    // A make without models and the empty make: an empty model list.
    arac->addItem(QStringLiteral("MODELSİZ MARKA"));
    arac->setCurrentIndex(arac->count() - 1);
    QCOMPARE(model->count(), 0);
    QCOMPARE(m_sayfa->kriterler().aracModel, QString());
    arac->setCurrentText(makeler.at(0));
    QVERIFY(model->count() > 0);
    // Index 0 is the blank make.
    arac->setCurrentIndex(0);
    QCOMPARE(model->count(), 0);
}

void TstFiltreListeleri::kategoriZinciri() {
    const QSqlDatabase db = m_vt->db();
    yukle("actAnaKategoriLoad");
    QComboBox* ana = kutu("cmbAna");
    QComboBox* alt = kutu("cmbAlt1");
    QVERIFY(ana->count() > 2);
    // Before any main category only the blank sub category is there.
    QCOMPARE(degerler(alt), QStringList{QStringLiteral(" ")});

    // Expected sub category codes for main item i. KOD is the item's code with '%' appended, the
    // same form the page's fourth search parameter carries below.
    auto altKategoriler = [&](int i) {
        TSorgu q(db, QStringLiteral("EXEC ap_AltKategori :KOD"));
        q.param(QStringLiteral("KOD"), ana->itemData(i).toString() + QLatin1Char('%')).ac();
        QStringList kodlar;
        for (const QSqlRecord& r : q.satirlar())
            kodlar << r.value(0).toString();
        return kodlar;
    };
    ana->setCurrentIndex(1);
    const QStringList birinci = altKategoriler(1);
    QVERIFY(!birinci.isEmpty());
    QCOMPARE(degerler(alt), birinci);
    QCOMPARE(alt->currentIndex(), -1);
    alt->setCurrentIndex(0);
    // Choosing a sub category feeds the search parameters. Entry 3 holds the main code plus '%',
    // so code X gives "X%".
    QCOMPARE(m_sayfa->kriterler().parametreler(QString(), false).at(3).second.toString(),
             ana->itemData(1).toString() + QLatin1Char('%'));

    // The second category's entries replace the first's.
    ana->setCurrentIndex(2);
    const QStringList ikinci = altKategoriler(2);
    QVERIFY(!ikinci.isEmpty());
    QCOMPARE(degerler(alt), ikinci);
    // No code may be shared, so any entry left over from the first list would fail here.
    for (const QString& kod : ikinci)
        QVERIFY(!birinci.contains(kod));
    QCOMPARE(alt->currentIndex(), -1);

    // The blank main category leaves the sub categories alone.
    ana->setCurrentIndex(0);
    QCOMPARE(degerler(alt), ikinci);
}

// A card click puts the brand into the supplier box and searches at once.
void TstFiltreListeleri::tedarikciKartiSecilir() {
    // The supplier combo's brands in its Turkish order: Ç after C, Ş after S.
    const QStringList beklenen = ilkKolon(m_vt->db(), QStringLiteral("EXEC ap_Marka"));
    QVERIFY(beklenen.size() > 1);
    QVERIFY(beklenen.contains(QStringLiteral("ÇELİKSAN")));
    QVERIFY(beklenen.contains(QStringLiteral("ŞAHBAZ")));
    QVERIFY(beklenen.indexOf(QStringLiteral("ÇELİKSAN")) < beklenen.indexOf("DURAPART"));
    QVERIFY(beklenen.indexOf(QStringLiteral("ŞAHBAZ")) < beklenen.indexOf("TEKNOSAN"));
    // Row 1 rather than row 0, so the pick moves past the first card; the click below uses the
    // same row.
    const QString secilen = beklenen.at(1);
    QStringList gorulen;
    // Registers a handler for the window named frmTedarikci. The handler records its brands,
    // checks its look, clicks a card and returns the window's result.
    m_dialoglar->pencereyiYonet(QStringLiteral("frmTedarikci"), [&](QDialog& pencere) {
        auto& t = static_cast<TfrmTedarikci&>(pencere);
        gorulen = t.markalar();
        // QCOMPARE and QVERIFY leave the enclosing function with a valueless return on failure.
        // This inner void lambda gives them a function to leave while the handler itself still
        // returns an int.
        [&] {
            QCOMPARE(t.windowTitle(), QStringLiteral("Tedarikçi Listesi"));
            QVERIFY(t.windowFlags().testFlag(Qt::Tool));
            QCOMPARE(t.cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(t.findChild<QPushButton*>(QStringLiteral("btnIptal")));
            QCOMPARE(t.findChild<QPushButton*>(QStringLiteral("btnIptal"))->text(),
                     QStringLiteral("İptal"));
        }();
        auto* kartlar = t.findChild<QListView*>(QStringLiteral("grdTedarikDBCardView"));
        // Emitting clicked on row 1 stands for picking that card with the mouse.
        emit kartlar->clicked(kartlar->model()->index(1, 0));
        return t.result();
    });
    // The count before the click; one search must add exactly one log row.
    const int once = logSayisi();
    tedarikciyeTikla();
    QCOMPARE(m_dialoglar->acilanPencereler, QStringList{QStringLiteral("frmTedarikci")});
    QCOMPARE(gorulen, beklenen);
    QCOMPARE(kutu("cmbMarka")->currentText(), secilen);
    QCOMPARE(logSayisi(), once + 1);
    // The trailing space is part of the stored text: brand X gives "[Tedarikçi]->{X} ".
    QCOMPARE(sonKisit(), QStringLiteral("[Tedarikçi]->{%1} ").arg(secilen));
    TAramaGridi* grid = m_sayfa->grid();
    QVERIFY(grid->satirSayisi() > 0);
    // Each result row's marka must equal the chosen brand.
    for (int i = 0; i < grid->satirSayisi(); ++i)
        QCOMPARE(grid->deger(i, QStringLiteral("marka")).toString(), secilen);
}

void TstFiltreListeleri::tedarikciIptal_data() {
    QTest::addColumn<QString>("marka");
    QTest::addColumn<int>("yeniLog");
    // Cancelling still searches when the supplier box holds text ("X" adds one log row) and does
    // not search when the box is empty.
    QTest::newRow("tedarikçi doluysa arar") << "X" << 1;
    QTest::newRow("boşsa aramaz") << "" << 0;
}

void TstFiltreListeleri::tedarikciIptal() {
    QFETCH(QString, marka);
    QFETCH(int, yeniLog);
    kutu("cmbMarka")->setCurrentText(marka);
    // The handler only presses İptal and passes on whatever result the window then has.
    m_dialoglar->pencereyiYonet(QStringLiteral("frmTedarikci"), [](QDialog& pencere) {
        pencere.findChild<QPushButton*>(QStringLiteral("btnIptal"))->click();
        return pencere.result();
    });
    const int once = logSayisi();
    tedarikciyeTikla();
    QCOMPARE(m_dialoglar->acilanPencereler.size(), 1);
    // Cancelling leaves the box text as it was.
    QCOMPARE(kutu("cmbMarka")->currentText(), marka);
    QCOMPARE(logSayisi(), once + yeniLog);
}

// A key released anywhere in the window moves to the first brand beginning with it.
void TstFiltreListeleri::tedarikciHarfeGider() {
    // The picker is built straight on the fixture connection, with no page or scripted service
    // involved.
    TfrmTedarikci pencere(m_vt->db());
    const QStringList markalar = pencere.markalar();
    QVERIFY(!markalar.isEmpty());
    auto* kartlar = pencere.findChild<QListView*>(QStringLiteral("grdTedarikDBCardView"));
    // A brand further down whose letter is a plain key, and the first one with that letter.
    QString harf;
    QString beklenen;
    // The loop walks backwards and overwrites harf on every match, so harf ends as the letter of
    // the earliest brand after index 0 that starts with A–Z and differs from the first brand's
    // letter. For example, with brands AKSA, ALFA, DENSO, the letter is D. Because the first brand
    // never starts with that letter, beklenen is never the first brand.
    for (int i = markalar.size() - 1; i > 0; --i) {
        const QChar c = markalar.at(i).at(0);
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && !markalar.first().startsWith(c))
            harf = c;
    }
    QVERIFY(!harf.isEmpty());
    for (const QString& m : markalar) {
        if (m.startsWith(harf)) {
            beklenen = m;
            break;
        }
    }
    const QString sonHarf = harf;
    // Qt::Key_A through Qt::Key_Z are consecutive, so D gives Key_A + 3 = Key_D. The event text is
    // the lower-case letter, as an unshifted key would send.
    const auto tus = Qt::Key(Qt::Key_A + (sonHarf.at(0).unicode() - 'A'));
    QKeyEvent birak(QEvent::KeyRelease, tus, Qt::NoModifier, sonHarf.toLower());
    // The release is delivered to the card list, a child of the window, rather than to the window
    // itself.
    QCoreApplication::sendEvent(kartlar, &birak);
    QCOMPARE(pencere.gecerliMarka(), beklenen);
    // No brand begins with it: the card stays.
    QVERIFY(!pencere.harfeGit(QStringLiteral("#")));
    QCOMPARE(pencere.gecerliMarka(), beklenen);
    // Case-sensitive, as the brands are written.
    QVERIFY(!pencere.harfeGit(sonHarf.toLower()));
}

// The list cannot be read: the error reaches the caller, the search button stays usable.
void TstFiltreListeleri::tedarikciHatasiUlasir() {
    // With the company connection closed, reading the supplier list fails before any window opens.
    m_data->sirketBaglantisiniKapat();
    // The handler is called directly rather than by a click, so the exception reaches the test
    // instead of passing through the event loop.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, m_sayfa->lblTedarikciClick());
    QVERIFY(m_dialoglar->acilanPencereler.isEmpty());
    QVERIFY(m_sayfa->findChild<QPushButton*>(QStringLiteral("btnBul"))->isEnabled());
}

// The picker as a person sees it, for B2B_EKRAN_KLASORU.
void TstFiltreListeleri::ekranGoruntusu() {
    const QString klasor = qEnvironmentVariable("B2B_EKRAN_KLASORU");
    if (klasor.isEmpty())
        QSKIP("B2B_EKRAN_KLASORU is not set");
    TfrmTedarikci pencere(m_vt->db());
    pencere.show();
    // value(3) yields an empty string when there are fewer than four brands, rather than failing.
    pencere.harfeGit(pencere.markalar().value(3));
    // Lets the move and repaint happen before grab renders the window into an image.
    QCoreApplication::processEvents();
    QVERIFY(pencere.grab().save(klasor + QStringLiteral("/tedarikci.png")));
}

QTEST_MAIN(TstFiltreListeleri)
#include "tst_filtre_listeleri.moc"
