// The product search page against the real list procedures: the refusals, the search with its
// log and history, "Temizle", the view switch, the information panel and its queries, the
// page's operations and hooks.
#include "catalogue/TAramaGridi.h"
#include "catalogue/TAramaModeli.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TUrunBilgiPaneli.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "urun/UrunPencereArgumanlari.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/uPreloader.h"
#include "support/DemoGirisi.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Counts how often the busy window came up: it shows exactly while the list query runs.
class TGosterimSayaci : public QObject {
public:
    using QObject::QObject;
    // Number of Show events seen on the watched object. init creates a new counter for each test,
    // so every test starts from zero.
    int sayi = 0;

protected:
    // Counts each Show event and then defers to the base class, whose filter returns false, so the
    // busy window still receives every event unchanged.
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::Show)
            ++sayi;
        return QObject::eventFilter(nesne, olay);
    }
};

// One recorded call of a named operation, with the arguments it was given.
struct TCagri {
    QString ad;
    QStringList argumanlar;
};

// Upper-cases with Turkish rules, so a dotted "i" becomes "İ": "fren disk" gives "FREN DİSK",
// where a locale-free toUpper would give "FREN DISK". The quick-search box stores its text this
// way, so expected texts and logged criteria are built through this function.
QString buyuk(const QString& metin) {
    return QLocale(QLocale::Turkish).toUpper(metin);
}

// Two hours, five minutes and 59 seconds of active time.
constexpr qint64 AktifSureMs = ((2 * 60 + 5) * 60 + 59) * 1000;

} // namespace

// Each test function gets a freshly built page from init() and loses it in cleanup(). Tests that
// read or write the demo database start with VERITABANI_GEREKLI; the rest run without a
// connection.
class TstAramaSayfasi : public QObject {
    Q_OBJECT
private slots:
    // initTestCase and cleanupTestCase run once for the whole class, while init and cleanup run
    // around every test function.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void kontrollerVeEylemler();
    void hizliAramaBuyukHarf();
    // QtTest runs a test once for each row that its matching _data slot adds.
    void aramaYetkisi_data();
    void aramaYetkisi();
    void kriterYokkenSorguVeLogYok();
    void bosMetinKriterDegil_data();
    void bosMetinKriterDegil();
    void aramaLogaYazilir_data();
    void aramaLogaYazilir();
    void yalnizBosDurumOgesi();
    void sonucYokMesaji();
    void yalnizKategoriyleSonucYokSessiz();
    void muadilAramasiGecmiseGirmez();
    void gecmisGeriYukler();
    void temizleBagimliListeleriBosaltir();
    void gorunumKriterYokken();
    void gorunumKatalogListesi();
    void sinirMetni_data();
    void sinirMetni();
    void kesilenSonucSoylenir();
    void bilgiPaneliSorgulari();
    void bilgiMetniKopyalanamaz();
    void baskaSayfadanUrunAra();
    void hataOlsaDaTusAcilir();
    void cariDegisince_data();
    void cariDegisince();
    void sayfaAcilinca();
    void gridSinyalleri();
    void enterAramaBaslatir();
    void pencereKisayollariBirKezCalisir();
    void hesapMakinasiIslemeBagli();
    void duzenVeBasliklar();
    void ekranGoruntusu();

private:
    // Looks a child of the page up by object name. A missing child gives a warning naming it and a
    // null pointer, so the test that used the name shows which control was absent.
    template <typename T> T* oge(const char* ad) const {
        T* o = m_sayfa->findChild<T*>(QLatin1String(ad));
        if (!o)
            qWarning("missing %s", ad);
        return o;
    }
    // Registers a named operation whose handler only appends the call to m_cagrilar.
    void islemKaydet(const QString& ad);
    // Returns the recorded calls of one operation, in the order they were made.
    QList<TCagri> cagrilar(const QString& ad) const;
    // Row count of TB_ARAMA, the table each logged search adds one row to; tests compare it before
    // and after an action.
    int logSayisi() const;
    // Newest log row by ID, or an empty record when the table has no rows.
    QSqlRecord sonLog() const;
    // Only the texts of the messages shown through the scripted dialogs; their types are read
    // straight from m_dialoglar->mesajlar where a test needs them.
    QStringList mesajlar() const;
    // Logs the page's connection in as a workstation of the user; the login's number.
    int oturumAc(const QString& kod, int terminal, bool plasiyer = false);
    // A text that finds several products, and one product's code.
    QString bulunanMetin() const { return m_bulunanMetin; }

    // Stays null when TTestVeritabani::hazir() is false, and init then opens no company connection
    // and logs nobody in.
    std::unique_ptr<TTestVeritabani> m_vt;
    // Set once in initTestCase and read through bulunanMetin().
    QString m_bulunanMetin;
    // Code of the product whose information text is checked; it contains Turkish letters, so
    // upper-casing must keep it intact.
    QString m_bilgiliKod;
    // Expected content of mmBilgi for m_bilgiliKod, read from TBLSTOKBIL.
    QString m_bilgi;

    // Recreated in init, so each test sees only the messages that its own actions produced.
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    std::unique_ptr<TProperties> m_properties;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TDataListeModul> m_data;
    // Login number from oturumAc; aramaLogaYazilir compares it with the LOGINID the search logs.
    int m_girisNo = 0;
    std::unique_ptr<TfrmPreloader> m_preloader;
    std::unique_ptr<TGosterimSayaci> m_mesgulSayaci;
    // The program state that the page reads through m_context.durum; tests set aktifSekme and
    // girisOK directly to steer the page.
    TProgramDurumu m_durum;
    std::unique_ptr<TAdliIslemler> m_islemler;
    // Holds raw pointers to the members above, so the page built from it must be gone before any
    // of them is reset; cleanup() resets m_sayfa first for this reason.
    TAppContext m_context;
    QList<TCagri> m_cagrilar;
    // Filled by the SayfayaGec handler, one entry per page switch.
    QList<bool> m_bulAcikti; // btnBul's state whenever the page asked to be shown
    std::unique_ptr<TAramaSayfasi> m_sayfa;
    // A temporary folder that lives for the whole run; each test's TProperties is built on it.
    QTemporaryDir m_klasor;
};

// Test mode sends QStandardPaths to test-only locations, so settings written by the page do not
// touch the user's own.
void TstAramaSayfasi::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // Without a test database the run goes on with m_vt null, and only the database-free tests
    // have anything to check.
    if (!TTestVeritabani::hazir())
        return;
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // A product with an information text and a code in Turkish letters, and its text.
    m_bilgiliKod = QStringLiteral("VLM-KRŞ-40001");
    // The expected information text is read straight from the table, so bilgiPaneliSorgulari
    // compares the panel against the data rather than against a copied string.
    TSorgu bilgi(m_vt->db(), QStringLiteral("select BILGI from TBLSTOKBIL where STOK_KODU = :K"));
    bilgi.param(QStringLiteral("K"), m_bilgiliKod).ac();
    QVERIFY2(!bilgi.bos(), "the demo data has no information text for VLM-KRŞ-40001");
    m_bilgi = bilgi.alan(QStringLiteral("BILGI")).toString();
    QVERIFY(!m_bilgi.isEmpty());
    // The demo's own code prefix finds a good number of products.
    m_bulunanMetin = QStringLiteral("vlm-d");
}

// Tears down in dependency order: the page, then the data module that uses the connection, then
// the database.
void TstAramaSayfasi::cleanupTestCase() {
    m_sayfa.reset();
    m_data.reset();
    m_vt.reset();
}

// Builds every collaborator anew, so no state carries over between tests.
void TstAramaSayfasi::init() {
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_properties = std::make_unique<TProperties>(m_klasor.path());
    m_user = std::make_unique<TProgramUser>();
    // A dealer, not a representative, logged in on terminal 12 under its own code;
    // aramaLogaYazilir expects these values in the "bayi" row.
    m_user->KullaniciTipi = 0;
    m_user->Plasiyermi = QStringLiteral("H");
    m_user->CariKodu = QStringLiteral("120.01.001");
    m_user->KullaniciKodu = QStringLiteral("120.01.001");
    m_user->TerninalNo = 12;
    m_data = std::make_unique<TDataListeModul>();
    if (m_vt) {
        // The company connection must be open before oturumAc, which logs in through
        // m_data->dbSirket().
        m_data->sirketBaglantisiniAc(m_vt->baglantiBilgisi(QStringLiteral("120.01.001.t12.v1")));
        // Same code and terminal as m_user, so the search log's session fields match the program's
        // user.
        m_girisNo = oturumAc(QStringLiteral("120.01.001"), 12);
    }
    m_preloader = std::make_unique<TfrmPreloader>();
    m_mesgulSayaci = std::make_unique<TGosterimSayaci>();
    // Installed before the page exists, so every showing of the busy window is counted, including
    // any during construction.
    m_preloader->installEventFilter(m_mesgulSayaci.get());
    m_durum = TProgramDurumu();
    m_durum.girisOK = true;
    m_durum.aktifSekme = QStringLiteral("tabArama");
    // A fixed active time keeps the logged AKTIFSURE predictable; aramaLogaYazilir expects 125
    // from it.
    m_durum.aktifSureMs = [] { return AktifSureMs; };
    m_islemler = std::make_unique<TAdliIslemler>();
    m_cagrilar.clear();
    m_bulAcikti.clear();
    // Registered before the page is built, so anything the page calls during construction or later
    // is recorded rather than run.
    for (const char* ad : {"ProgramAktifMi", "SiparisEkle", "ResimGoster", "MuadilleriGoster",
                           "TamamlayicilariGoster", "HesapMakinasi"})
        islemKaydet(QLatin1String(ad));
    // The shell's page switch, as far as the page can see it.
    m_islemler->kaydet(QStringLiteral("SayfayaGec"), [this](const QStringList& a) {
        m_cagrilar.append({QStringLiteral("SayfayaGec"), a});
        m_durum.aktifSekme = a.value(0);
        // m_sayfa is still null while the page is being constructed, and in the window tests after
        // it is reset; a switch made then is recorded, but no button state is added.
        if (auto* bul = m_sayfa ? m_sayfa->findChild<QPushButton*>("btnBul") : nullptr)
            m_bulAcikti << bul->isEnabled();
    });
    m_context = TAppContext();
    m_context.properties = m_properties.get();
    m_context.user = m_user.get();
    m_context.data = m_data.get();
    m_context.preloader = m_preloader.get();
    m_context.durum = &m_durum;
    m_context.islemler = m_islemler.get();
    // The page reads every collaborator through the context, so the context must be complete
    // before this line.
    m_sayfa = std::make_unique<TAramaSayfasi>(m_context);
    // The page registers the product windows; these tests record the calls instead.
    for (const char* ad : {"ResimGoster", "MuadilleriGoster", "TamamlayicilariGoster"})
        islemKaydet(QLatin1String(ad));
    // The page is shown because isVisible() is false for any widget of an unshown window; checks
    // such as the limit panel's visibility depend on it.
    m_sayfa->resize(1280, 720);
    m_sayfa->show();
}

// The page goes first because it holds raw pointers, through the context, to each object reset
// after it.
void TstAramaSayfasi::cleanup() {
    m_sayfa.reset();
    m_islemler.reset();
    m_preloader.reset();
    m_mesgulSayaci.reset();
    m_data.reset();
    m_user.reset();
    m_properties.reset();
    m_dialoglar.reset();
}

// ad is captured by value, so the handler keeps its own copy of the name for every call it
// records.
void TstAramaSayfasi::islemKaydet(const QString& ad) {
    m_islemler->kaydet(ad, [this, ad](const QStringList& a) { m_cagrilar.append({ad, a}); });
}

QList<TCagri> TstAramaSayfasi::cagrilar(const QString& ad) const {
    QList<TCagri> sonuc;
    for (const TCagri& c : m_cagrilar) {
        if (c.ad == ad)
            sonuc << c;
    }
    return sonuc;
}

// The count is aliased to adet so that it can be read by field name.
int TstAramaSayfasi::logSayisi() const {
    TSorgu q(m_vt->db(), QStringLiteral("select count(*) as adet from TB_ARAMA"));
    q.ac();
    return q.alan(QStringLiteral("adet")).toInt();
}

QSqlRecord TstAramaSayfasi::sonLog() const {
    // The newest row by highest ID; every check of "the search just made" reads it through this
    // query.
    TSorgu q(m_vt->db(), QStringLiteral("select * from TB_ARAMA order by ID desc limit 1"));
    q.ac();
    return q.bos() ? QSqlRecord() : q.satirlar().first();
}

// The login is only warned about on refusal; the returned number is then not positive, which the
// callers check themselves.
int TstAramaSayfasi::oturumAc(const QString& kod, int terminal, bool plasiyer) {
    const TDemoGirisi giris = DemoGirisi(m_data->dbSirket(), kod, terminal, plasiyer);
    if (!giris.kabul())
        qWarning("login of %s: %d %s", qPrintable(kod), giris.sonuc, qPrintable(giris.hata));
    return giris.baglantiId;
}

QStringList TstAramaSayfasi::mesajlar() const {
    QStringList sonuc;
    for (const auto& [metin, tip] : m_dialoglar->mesajlar)
        sonuc << metin;
    return sonuc;
}

// Every control and action by name, with its caption; the hidden criteria stay hidden.
void TstAramaSayfasi::kontrollerVeEylemler() {
    // The object name matches the tab name that SayfayaGec receives and that m_durum.aktifSekme is
    // compared with.
    QCOMPARE(m_sayfa->objectName(), QStringLiteral("tabArama"));
    for (const char* ad :
         {"pnlSearchNew",   "edtHizliArama", "cmbMarka",   "cmbAracMarka", "cmbModel", "cmbDurum",
          "cmbAna",         "cmbAlt1",       "cmbAlt2",    "chkKmp",       "chkYeni",  "btnBul",
          "btnTemizle",     "btnOnceki",     "btnGorunum", "lblTedarikci", "Panel12",  "pgcAna",
          "tabStokListesi", "grdAramaView",  "pnlIskonto", "mmBilgi"})
        QVERIFY2(m_sayfa->findChild<QWidget*>(QLatin1String(ad)), ad);
    // The hidden criteria exist so that operations such as MuadilAra and Temizle can fill and
    // empty them, but a user never sees them.
    for (const char* ad :
         {"edtMuadil", "edtTamamlayici", "edtOrjinalKodu", "edtGrupKodu", "chkLDYedek"})
        QVERIFY2(oge<QWidget>(ad)->isHidden(), ad);
    QCOMPARE(oge<QPushButton>("btnBul")->text(), QStringLiteral("Bul"));
    // Being the default button lets Enter in any criterion press Bul; enterAramaBaslatir checks
    // when this holds.
    QVERIFY(oge<QPushButton>("btnBul")->isDefault());
    QCOMPARE(oge<QPushButton>("btnTemizle")->text(), QStringLiteral("Temizle"));
    QCOMPARE(oge<QToolButton>("btnOnceki")->text(), QStringLiteral("<"));
    QCOMPARE(oge<QToolButton>("btnOnceki")->toolTip(), QStringLiteral("Önceki Aramalar"));
    QCOMPARE(oge<QToolButton>("btnGorunum")->text(), QStringLiteral("Katalog Görünüm"));
    auto* tedarikci = oge<QLabel>("lblTedarikci");
    QVERIFY(tedarikci->text().contains(QStringLiteral("Tedarikçi")));
    QCOMPARE(tedarikci->toolTip(), QStringLiteral("Tüm Liste için Tıklayınız"));
    QCOMPARE(tedarikci->cursor().shape(), Qt::PointingHandCursor);
    auto* bilgi = oge<QGroupBox>("pnlIskonto");
    QCOMPARE(bilgi->title(), QStringLiteral("Ürün Bilgileri (F12)"));
    // The information panel starts hidden; F12 (ackIskonto) toggles it, and its queries depend on
    // that state.
    QVERIFY(bilgi->isHidden());
    QCOMPARE(oge<QTabWidget>("pgcAna")->tabText(0), QStringLiteral("Stok Listesi"));

    // The stock-status items, and no choice at the start.
    auto* durum = oge<QComboBox>("cmbDurum");
    // Item data and item text differ: index 0 carries " " with an empty text, the blank item,
    // while the others carry S1 to S8 with their descriptions.
    const QStringList degerler{" ", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"};
    const QStringList metinler{"",
                               "Var",
                               "Kritik",
                               "Tedarik Sürecinde",
                               "Sipariş İle",
                               "Yok",
                               "Arayınız",
                               "Mal Kabul Aşamasında",
                               "Fabrikada var"};
    QCOMPARE(durum->count(), degerler.size());
    for (int i = 0; i < durum->count(); ++i) {
        QCOMPARE(durum->itemData(i).toString(), degerler.at(i));
        QCOMPARE(durum->itemText(i), metinler.at(i));
    }
    // -1 means no choice at all, which is different from choosing the blank item at index 0.
    QCOMPARE(durum->currentIndex(), -1);
    // Until their load actions run, both category lists hold only the blank item, and cmbAlt2
    // holds nothing.
    for (const char* ad : {"cmbAna", "cmbAlt1"}) {
        auto* k = oge<QComboBox>(ad);
        QCOMPARE(k->count(), 1);
        QCOMPARE(k->itemData(0).toString(), QStringLiteral(" "));
        QCOMPARE(k->itemText(0), QString());
        QCOMPARE(k->currentIndex(), -1);
    }
    QCOMPARE(oge<QComboBox>("cmbAlt2")->count(), 0);
    // An editable brand list accepts a text that is not among its items, as in setCurrentText("X")
    // in sonucYokMesaji.
    QVERIFY(oge<QComboBox>("cmbMarka")->isEditable());

    // An empty key sequence here means the action has no shortcut.
    const QList<QPair<const char*, QKeySequence>> eylemler{
        {"actBul", {}},
        {"actTemizle", QKeySequence(Qt::Key_F3)},
        {"ackHizliArama", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"ackIskonto", QKeySequence(Qt::Key_F12)},
        {"ackCalculator", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"actTedarikciLoad", {}},
        {"actMarkaLoad", {}},
        {"actModelLoad", {}},
        {"actAnaKategoriLoad", {}},
        {"actAltKategoriLoad", {}}};
    // QVERIFY2 stops this test on a missing action before its shortcut is dereferenced.
    for (const auto& [ad, kisayol] : eylemler) {
        auto* eylem = oge<QAction>(ad);
        QVERIFY2(eylem, ad);
        QCOMPARE(eylem->shortcut(), kisayol);
    }
}

void TstAramaSayfasi::hizliAramaBuyukHarf() {
    auto* kutu = oge<QLineEdit>("edtHizliArama");
    // Typing in lower case checks the conversion on input, not only on setText.
    QTest::keyClicks(kutu, QStringLiteral("fren disk"));
    QCOMPARE(kutu->text(), QStringLiteral("FREN DİSK"));
    // A double click takes the whole text, not one word.
    QTest::mouseDClick(kutu, Qt::LeftButton, {}, QPoint(5, kutu->height() / 2));
    QCOMPARE(kutu->selectedText(), kutu->text());
}

// In both rows Aramayapsin is false; the rows differ only in whether the user is a representative.
void TstAramaSayfasi::aramaYetkisi_data() {
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<bool>("reddedilir");
    QTest::newRow("bayi reddedilir") << "H" << true;
    QTest::newRow("plasiyer hiç reddedilmez") << "E" << false;
}

void TstAramaSayfasi::aramaYetkisi() {
    VERITABANI_GEREKLI();
    QFETCH(QString, plasiyermi);
    QFETCH(bool, reddedilir);
    m_user->Plasiyermi = plasiyermi;
    m_user->PlasiyerKodu = QStringLiteral("plasiyer1");
    // Turning the search permission off is what a dealer is refused for.
    m_user->Aramayapsin = false;
    if (plasiyermi == QLatin1String("E"))
        QVERIFY(oturumAc(QStringLiteral("plasiyer1"), 1, true) > 0);
    oge<QLineEdit>("edtHizliArama")->setText(bulunanMetin());
    const int once = logSayisi();
    oge<QPushButton>("btnBul")->click();
    if (reddedilir) {
        QCOMPARE(mesajlar(), QStringList{QStringLiteral("Arama yapma yetkiniz bulunmamaktadır")});
        QCOMPARE(m_dialoglar->mesajlar.first().second, TMesajTipi::Dikkat);
        // A refused search writes no log, never shows the busy window and leaves the grid
        // unopened.
        QCOMPARE(logSayisi(), once);
        QCOMPARE(m_mesgulSayaci->sayi, 0);
        QVERIFY(!m_sayfa->grid()->acik());
    } else {
        QVERIFY(mesajlar().isEmpty());
        QCOMPARE(logSayisi(), once + 1);
        QCOMPARE(sonLog().value(QStringLiteral("KULLID")).toString(), QStringLiteral("plasiyer1"));
        QVERIFY(m_sayfa->grid()->satirSayisi() > 0);
    }
    // Whether refused or run, the button is enabled again afterwards.
    QVERIFY(oge<QPushButton>("btnBul")->isEnabled());
}

void TstAramaSayfasi::kriterYokkenSorguVeLogYok() {
    VERITABANI_GEREKLI();
    const int once = logSayisi();
    oge<QPushButton>("btnBul")->click();
    QCOMPARE(mesajlar(), QStringList{QStringLiteral("En az bir kriter seçmelisiniz...")});
    QCOMPARE(logSayisi(), once);
    QCOMPARE(m_mesgulSayaci->sayi, 0);
    QVERIFY(!m_sayfa->grid()->acik());
    // Slot 20 of the history is where the newest search lands (see aramaLogaYazilir); a refused
    // search leaves it as a default record.
    QCOMPARE(m_sayfa->gecmis().kayit(20), TAramaGecmisiKaydi());
    QVERIFY(oge<QPushButton>("btnBul")->isEnabled());
    // The blank main-category item alone is no criterion either.
    oge<QComboBox>("cmbAna")->setCurrentIndex(0);
    oge<QPushButton>("btnBul")->click();
    QCOMPARE(mesajlar().size(), 2);
    QCOMPARE(logSayisi(), once);
}

void TstAramaSayfasi::bosMetinKriterDegil_data() {
    // Each row holds only blanks or separators.
    QTest::addColumn<QString>("metin");
    QTest::newRow("boşluklar") << "   ";
    QTest::newRow("tire") << "-";
    QTest::newRow("ayraçlar") << " ., /-_ ";
}

// Blanks and separators alone are no text: neither the search nor the view switch runs.
void TstAramaSayfasi::bosMetinKriterDegil() {
    VERITABANI_GEREKLI();
    QFETCH(QString, metin);
    oge<QLineEdit>("edtHizliArama")->setText(metin);
    const int once = logSayisi();
    oge<QPushButton>("btnBul")->click();
    QCOMPARE(mesajlar(), QStringList{QStringLiteral("En az bir kriter seçmelisiniz...")});
    QCOMPARE(m_dialoglar->mesajlar.first().second, TMesajTipi::Dikkat);
    QCOMPARE(logSayisi(), once);
    QCOMPARE(m_mesgulSayaci->sayi, 0);
    QVERIFY(!m_sayfa->grid()->acik());
    // The view switch applies the same check, adding a second identical warning and leaving the
    // view at 0.
    oge<QToolButton>("btnGorunum")->click();
    QCOMPARE(mesajlar().size(), 2);
    QCOMPARE(m_sayfa->gorunum(), 0);
    QCOMPARE(logSayisi(), once);

    // With another criterion the blank text is no part of the search.
    oge<QCheckBox>("chkYeni")->setChecked(true);
    oge<QPushButton>("btnBul")->click();
    QCOMPARE(mesajlar().size(), 2);
    QCOMPARE(logSayisi(), once + 1);
    QCOMPARE(sonLog().value(QStringLiteral("KISIT1")).toString(), QStringLiteral("[Yeni]->{x} "));
    QVERIFY(m_sayfa->grid()->acik());
}

// The representative row expects its own code and terminal 1 in the log, whatever terminal m_user
// holds.
void TstAramaSayfasi::aramaLogaYazilir_data() {
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<QString>("kullid");
    QTest::addColumn<int>("terminal");
    QTest::newRow("bayi") << "H"
                          << "120.01.001" << 12;
    // A representative always works on terminal 1.
    QTest::newRow("plasiyer") << "E"
                              << "plasiyer2" << 1;
}

// The row the search writes, read back; and the result is the customer's.
void TstAramaSayfasi::aramaLogaYazilir() {
    VERITABANI_GEREKLI();
    QFETCH(QString, plasiyermi);
    QFETCH(QString, kullid);
    QFETCH(int, terminal);
    m_user->Plasiyermi = plasiyermi;
    m_user->PlasiyerKodu = QStringLiteral("plasiyer2");
    if (plasiyermi == QLatin1String("E"))
        m_girisNo = oturumAc(QStringLiteral("plasiyer2"), 1, true);
    oge<QLineEdit>("edtHizliArama")->setText(bulunanMetin());
    // Unchecked, so that the quick text is the only criterion and KISIT1 holds just one entry.
    oge<QCheckBox>("chkYeni")->setChecked(false);
    const int once = logSayisi();
    oge<QPushButton>("btnBul")->click();
    QVERIFY(mesajlar().isEmpty());
    const int satir = m_sayfa->grid()->satirSayisi();
    QVERIFY(satir > 0);
    // The busy window is shown exactly once for one search and is hidden again when it ends.
    QCOMPARE(m_mesgulSayaci->sayi, 1);
    QVERIFY(m_preloader->isHidden());
    QCOMPARE(logSayisi(), once + 1);
    const QSqlRecord log = sonLog();
    QCOMPARE(log.value(QStringLiteral("KULLID")).toString(), kullid);
    // Who, where and which login are the session's, whatever the program holds.
    QCOMPARE(log.value(QStringLiteral("TERMINALNO")).toInt(), terminal);
    QCOMPARE(log.value(QStringLiteral("KISIT1")).toString(),
             QStringLiteral("[Hızlı Arama]->{%1} ").arg(buyuk(bulunanMetin())));
    QCOMPARE(log.value(QStringLiteral("SONUC")).toInt(), satir);
    // AktifSureMs is 7,559,000 ms, which is 125 minutes and 59 seconds; the log keeps only the
    // whole minutes, 125.
    QCOMPARE(log.value(QStringLiteral("AKTIFSURE")).toDouble(), 125.0);
    QVERIFY(m_girisNo > 0);
    QCOMPARE(log.value(QStringLiteral("LOGINID")).toInt(), m_girisNo);
    // Found rows take the focus from the criteria.
    QCOMPARE(m_sayfa->focusWidget(), m_sayfa->grid());
    // After a search, history slot 20 holds its upper-cased quick text.
    QCOMPARE(m_sayfa->gecmis().kayit(20).metin, buyuk(bulunanMetin()));
}

// The blank stock-status item passes the check, sends " " (any status) and is not logged.
void TstAramaSayfasi::yalnizBosDurumOgesi() {
    VERITABANI_GEREKLI();
    oge<QComboBox>("cmbDurum")->setCurrentIndex(0);
    // Position 10 of the parameter list carries the status value, here " " for the blank item.
    QCOMPARE(m_sayfa->kriterler().parametreler(QString(), false).at(10).second.toString(),
             QStringLiteral(" "));
    const int once = logSayisi();
    oge<QPushButton>("btnBul")->click();
    QVERIFY(mesajlar().isEmpty());
    QCOMPARE(logSayisi(), once + 1);
    // The blank item lets the search run, but it adds nothing to KISIT1.
    QCOMPARE(sonLog().value(QStringLiteral("KISIT1")).toString(), QString());
    QVERIFY(m_sayfa->grid()->satirSayisi() > 0);

    // A real status is logged by its description.
    oge<QComboBox>("cmbDurum")->setCurrentIndex(1);
    oge<QPushButton>("btnBul")->click();
    QCOMPARE(sonLog().value(QStringLiteral("KISIT1")).toString(),
             QStringLiteral("[Stok Durumu]->{Var} "));
}

void TstAramaSayfasi::sonucYokMesaji() {
    VERITABANI_GEREKLI();
    oge<QLineEdit>("edtHizliArama")->setText(QStringLiteral("ABC"));
    // "X" matches no brand item; the editable list keeps it as a text.
    oge<QComboBox>("cmbMarka")->setCurrentText(QStringLiteral("X"));
    oge<QCheckBox>("chkKmp")->setChecked(true);
    const int once = logSayisi();
    oge<QPushButton>("btnBul")->click();
    // An opened grid with zero rows, which is different from the grid never being opened.
    QCOMPARE(m_sayfa->grid()->satirSayisi(), 0);
    QVERIFY(m_sayfa->grid()->acik());
    // The message joins its pieces in a fixed order: brand, "Markalı", campaign, quick text,
    // "aramalı", "ürün bulunamadı..". The doubled spaces come from the pieces themselves: "X
    // Markalı  Kampanyalı  ABC aramalı  ürün bulunamadı.. ".
    QCOMPARE(mesajlar(), QStringList{QStringLiteral("X") + " Markalı " + " Kampanyalı " + " " +
                                     "ABC" + " aramalı " + " ürün bulunamadı.. "});
    QCOMPARE(m_dialoglar->mesajlar.first().second, TMesajTipi::Dikkat);
    // With nothing found, the focus goes back to the quick text instead of the grid.
    QCOMPARE(m_sayfa->focusWidget(), oge<QWidget>("edtHizliArama"));
    // Nothing found is still a search: logged with its count.
    QCOMPARE(logSayisi(), once + 1);
    const QSqlRecord log = sonLog();
    QCOMPARE(log.value(QStringLiteral("SONUC")).toInt(), 0);
    QCOMPARE(log.value(QStringLiteral("KISIT1")).toString(),
             QStringLiteral("[Hızlı Arama]->{ABC} [Tedarikçi]->{X} [Kampanya]->{x} "));
}

// Unlike sonucYokMesaji, a search whose only criterion is a category and that finds nothing shows
// no message, though it still logs.
void TstAramaSayfasi::yalnizKategoriyleSonucYokSessiz() {
    VERITABANI_GEREKLI();
    // A category nobody filed a product under.
    auto* ana = oge<QComboBox>("cmbAna");
    // The item's data "ZZ" is what is searched, and the log shows its text.
    ana->addItem(QStringLiteral("BOŞ KATEGORİ"), QStringLiteral("ZZ"));
    ana->setCurrentIndex(ana->count() - 1);
    oge<QPushButton>("btnBul")->click();
    QCOMPARE(m_sayfa->grid()->satirSayisi(), 0);
    QVERIFY(mesajlar().isEmpty());
    QCOMPARE(m_sayfa->focusWidget(), oge<QWidget>("edtHizliArama"));
    QCOMPARE(sonLog().value(QStringLiteral("KISIT1")).toString(),
             QStringLiteral("[Ana Ürün Grubu]->{BOŞ KATEGORİ} "));
}

void TstAramaSayfasi::muadilAramasiGecmiseGirmez() {
    VERITABANI_GEREKLI();
    // The equivalents group of a demo product that has some.
    oge<QLineEdit>("edtHizliArama")->setText(QStringLiteral("VLM-NVF-10001"));
    oge<QPushButton>("btnBul")->click();
    QVERIFY(m_sayfa->grid()->satirSayisi() > 0);
    // muadil_kod of the first row is the group that MuadilAra then searches.
    const QString kod = m_sayfa->grid()->deger(0, QStringLiteral("muadil_kod")).toString();
    QVERIFY(!kod.isEmpty());
    // Kept to prove that the equivalents search does not change the newest history slot.
    const TAramaGecmisiKaydi oncekiArama = m_sayfa->gecmis().kayit(20);
    // Text that MuadilAra must clear before it searches.
    oge<QLineEdit>("edtHizliArama")->setText(QStringLiteral("SİLİNİR"));
    const int once = logSayisi();
    // calistir returns true because the page registered MuadilAra.
    QVERIFY(m_islemler->calistir(QStringLiteral("MuadilAra"), {kod}));
    QVERIFY(mesajlar().isEmpty());
    // Every row found belongs to the same equivalents group; at least two are expected for a
    // group.
    QVERIFY(m_sayfa->grid()->satirSayisi() >= 2);
    for (int i = 0; i < m_sayfa->grid()->satirSayisi(); ++i)
        QCOMPARE(m_sayfa->grid()->deger(i, QStringLiteral("muadil_kod")).toString(), kod);
    QCOMPARE(logSayisi(), once + 1);
    QCOMPARE(sonLog().value(QStringLiteral("KISIT1")).toString(),
             QStringLiteral("[Muadil]->{%1} ").arg(kod));
    // Slot 20 is unchanged and slot 19 is still empty, so the history was neither written nor
    // shifted.
    QCOMPARE(m_sayfa->gecmis().kayit(20), oncekiArama);
    QCOMPARE(m_sayfa->gecmis().kayit(19), TAramaGecmisiKaydi());
    // The panel was cleared first and the hidden criterion is gone again.
    QCOMPARE(oge<QLineEdit>("edtHizliArama")->text(), QString());
    QCOMPARE(oge<QLineEdit>("edtMuadil")->text(), QString());
}

// "<" puts the criteria of the earlier searches back without searching.
void TstAramaSayfasi::gecmisGeriYukler() {
    VERITABANI_GEREKLI();
    oge<QAction>("actMarkaLoad")->trigger();
    auto* aracMarka = oge<QComboBox>("cmbAracMarka");
    auto* model = oge<QComboBox>("cmbModel");
    QVERIFY(aracMarka->count() > 1);
    // The first make that has models.
    int makeIndex = -1;
    // Index 0 is skipped as the blank item; choosing a make fills cmbModel, and the loop stops at
    // the first make whose list is not empty.
    for (int i = 1; i < aracMarka->count() && makeIndex < 0; ++i) {
        aracMarka->setCurrentIndex(i);
        if (model->count() > 0)
            makeIndex = i;
    }
    QVERIFY(makeIndex > 0);
    const QString make = aracMarka->currentText();
    model->setCurrentIndex(model->count() - 1);
    const QString modelAdi = model->currentText();
    oge<QCheckBox>("chkKmp")->setChecked(true);
    oge<QComboBox>("cmbDurum")->setCurrentIndex(2);
    // The first search: make, model, campaign and status index 2, with no quick text.
    oge<QPushButton>("btnBul")->click();

    oge<QPushButton>("btnTemizle")->click();
    oge<QLineEdit>("edtHizliArama")->setText(bulunanMetin());
    oge<QComboBox>("cmbMarka")->setCurrentText(QStringLiteral("NOVAFREN"));
    // The second, newer search: quick text and brand only.
    oge<QPushButton>("btnBul")->click();

    oge<QPushButton>("btnTemizle")->click();
    const int once = logSayisi();
    auto* geri = oge<QToolButton>("btnOnceki");
    // The first "<" restores the newest search and clears every criterion that search lacked.
    geri->click();
    QCOMPARE(oge<QLineEdit>("edtHizliArama")->text(), buyuk(bulunanMetin()));
    QCOMPARE(oge<QComboBox>("cmbMarka")->currentText(), QStringLiteral("NOVAFREN"));
    QCOMPARE(aracMarka->currentText(), QString());
    QVERIFY(!oge<QCheckBox>("chkKmp")->isChecked());
    QCOMPARE(oge<QComboBox>("cmbDurum")->currentIndex(), -1);

    // The second "<" restores the older search, including the make and the model under it.
    geri->click();
    QCOMPARE(oge<QLineEdit>("edtHizliArama")->text(), QString());
    QCOMPARE(oge<QComboBox>("cmbMarka")->currentText(), QString());
    QCOMPARE(aracMarka->currentText(), make);
    // The make brought its models back, so the model could be chosen again.
    QCOMPARE(model->currentText(), modelAdi);
    QVERIFY(oge<QCheckBox>("chkKmp")->isChecked());
    QCOMPARE(oge<QComboBox>("cmbDurum")->currentIndex(), 2);
    // The cursor went from 0 to 20 on the first step and down to 19 on the second.
    QCOMPARE(m_sayfa->gecmis().imlec(), 19);
    // Restoring does not search.
    QCOMPARE(logSayisi(), once);

    // A search starts the steps from the newest again.
    oge<QPushButton>("btnBul")->click();
    // A new search sets the cursor back to 0, so the next "<" starts again from slot 20.
    QCOMPARE(m_sayfa->gecmis().imlec(), 0);
    geri->click();
    QCOMPARE(m_sayfa->gecmis().imlec(), 20);
    QCOMPARE(aracMarka->currentText(), make);
}

void TstAramaSayfasi::temizleBagimliListeleriBosaltir() {
    VERITABANI_GEREKLI();
    oge<QAction>("actMarkaLoad")->trigger();
    oge<QAction>("actAnaKategoriLoad")->trigger();
    auto* aracMarka = oge<QComboBox>("cmbAracMarka");
    auto* model = oge<QComboBox>("cmbModel");
    auto* ana = oge<QComboBox>("cmbAna");
    auto* alt = oge<QComboBox>("cmbAlt1");
    // Moves to the first make whose model list fills.
    for (int i = 1; i < aracMarka->count() && model->count() == 0; ++i)
        aracMarka->setCurrentIndex(i);
    QVERIFY(model->count() > 0);
    const int makeIndex = aracMarka->currentIndex();
    model->setCurrentIndex(0);
    QVERIFY(ana->count() > 1);
    // Choosing a main category fills cmbAlt1, which Temizle must empty again.
    ana->setCurrentIndex(1);
    QVERIFY(alt->count() > 0);
    alt->setCurrentIndex(0);
    oge<QLineEdit>("edtHizliArama")->setText(bulunanMetin());
    oge<QComboBox>("cmbMarka")->setCurrentText(QStringLiteral("X"));
    oge<QComboBox>("cmbDurum")->setCurrentIndex(3);
    oge<QCheckBox>("chkKmp")->setChecked(true);
    oge<QCheckBox>("chkYeni")->setChecked(true);
    // The hidden criteria are set too, so kriterVar() being false afterwards covers them.
    for (const char* ad : {"edtMuadil", "edtTamamlayici", "edtGrupKodu", "edtOrjinalKodu"})
        oge<QLineEdit>(ad)->setText(QStringLiteral("x"));
    oge<QCheckBox>("chkLDYedek")->setChecked(true);
    // Another tab is active, so Temizle must switch back to tabArama through exactly one
    // SayfayaGec.
    m_durum.aktifSekme = QStringLiteral("tabFinans");

    oge<QAction>("actTemizle")->trigger();
    QVERIFY(!m_sayfa->kriterler().kriterVar());
    // The dependent lists are emptied, not merely deselected.
    QCOMPARE(model->count(), 0);
    QCOMPARE(alt->count(), 0);
    for (QComboBox* k : {model, ana, oge<QComboBox>("cmbDurum"), oge<QComboBox>("cmbAlt2")})
        QCOMPARE(k->currentIndex(), -1);
    // The make loses its choice but keeps its items, since choosing makeIndex again below works.
    QCOMPARE(aracMarka->currentText(), QString());
    QVERIFY(!m_sayfa->grid()->acik());
    QCOMPARE(cagrilar(QStringLiteral("SayfayaGec")).size(), 1);
    QCOMPARE(m_durum.aktifSekme, QStringLiteral("tabArama"));
    QCOMPARE(m_sayfa->focusWidget(), oge<QWidget>("edtHizliArama"));

    // Only choosing again brings the dependent lists back.
    ana->setCurrentIndex(1);
    QVERIFY(alt->count() > 0);
    aracMarka->setCurrentIndex(makeIndex);
    QVERIFY(model->count() > 0);
}

// Without criteria the view switch refuses: the procedure, the caption and the view index stay,
// and no busy window appears.
void TstAramaSayfasi::gorunumKriterYokken() {
    VERITABANI_GEREKLI();
    oge<QToolButton>("btnGorunum")->click();
    QCOMPARE(mesajlar(), QStringList{QStringLiteral("En az bir kriter seçmelisiniz...")});
    QCOMPARE(m_sayfa->gorunum(), 0);
    QCOMPARE(m_sayfa->ListProcName(), QStringLiteral("ap_Liste"));
    QCOMPARE(oge<QToolButton>("btnGorunum")->text(), QStringLiteral("Katalog Görünüm"));
    QCOMPARE(m_mesgulSayaci->sayi, 0);
}

void TstAramaSayfasi::gorunumKatalogListesi() {
    VERITABANI_GEREKLI();
    oge<QLineEdit>("edtHizliArama")->setText(bulunanMetin());
    oge<QPushButton>("btnBul")->click();
    QVERIFY(m_sayfa->grid()->satirSayisi() > 0);
    // List-view rows carry no STOK_IMG field, so the value is invalid.
    QVERIFY(!m_sayfa->grid()->deger(0, QStringLiteral("STOK_IMG")).isValid());
    const int once = logSayisi();
    auto* gorunum = oge<QToolButton>("btnGorunum");
    // Switching searches again with ap_ListeNew, adds one log row and flips the caption.
    gorunum->click();
    QCOMPARE(m_sayfa->gorunum(), 1);
    QCOMPARE(m_sayfa->ListProcName(), QStringLiteral("ap_ListeNew"));
    QCOMPARE(gorunum->text(), QStringLiteral("Liste Görünüm"));
    // The switch searched again with the catalogue view's procedure; its rows bring no
    // pictures, the grid reads those of the rows on screen.
    QCOMPARE(logSayisi(), once + 1);
    QVERIFY(m_sayfa->grid()->satirSayisi() > 0);
    // Catalogue rows carry STOK_IMG, but empty: the pictures are fetched for the rows on screen.
    QVERIFY(m_sayfa->grid()->deger(0, QStringLiteral("STOK_IMG")).isValid());
    QVERIFY(m_sayfa->grid()->deger(0, QStringLiteral("STOK_IMG")).toByteArray().isEmpty());
    QVERIFY(m_sayfa->grid()->aramaModeli()->katalog());
    // Switching back searches once more with ap_Liste, which makes two log rows in all.
    gorunum->click();
    QCOMPARE(m_sayfa->gorunum(), 0);
    QCOMPARE(m_sayfa->ListProcName(), QStringLiteral("ap_Liste"));
    QCOMPARE(logSayisi(), once + 2);
    QVERIFY(!m_sayfa->grid()->deger(0, QStringLiteral("STOK_IMG")).isValid());
}

// Dots group thousands, so 2000 reads "2.000" and 12500 reads "12.500", while 5 has no separator.
void TstAramaSayfasi::sinirMetni_data() {
    QTest::addColumn<int>("sinir");
    QTest::addColumn<QString>("metin");
    QTest::newRow("2000") << 2000 << "İlk 2.000 ürün gösteriliyor, aramayı daraltın";
    QTest::newRow("5") << 5 << "İlk 5 ürün gösteriliyor, aramayı daraltın";
    QTest::newRow("12500") << 12500 << "İlk 12.500 ürün gösteriliyor, aramayı daraltın";
}

void TstAramaSayfasi::sinirMetni() {
    QFETCH(int, sinir);
    QFETCH(QString, metin);
    // A static function, so this test needs neither a database nor the page's state.
    QCOMPARE(TAramaSayfasi::sinirMetni(sinir), metin);
}

// A result cut at the server's row cap says so under the grid, without a window; the log has
// the rows shown.
void TstAramaSayfasi::kesilenSonucSoylenir() {
    VERITABANI_GEREKLI();
    // The cap is read from tb_ayarlar; the test sets it to 5 so that a result of more than 5
    // products is cut.
    TSorgu(m_vt->db(), QStringLiteral("update tb_ayarlar set ARAMA_SATIR_SINIRI = 5")).calistir();
    auto* not_ = oge<QLabel>("lblAramaSiniri");
    auto* panel = oge<QWidget>("pnlAramaSiniri");
    QVERIFY(not_ && panel);
    QVERIFY(panel->isHidden());
    oge<QLineEdit>("edtHizliArama")->setText(bulunanMetin());
    oge<QPushButton>("btnBul")->click();
    // The values are captured before the cap is set back to 2000, so a failing check cannot leave
    // the cap at 5 for later tests.
    const bool sonucKesildi = m_sayfa->grid()->satirSayisi() == 5;
    const QString yazi = not_->text();
    const bool gorunur = panel->isVisible();
    TSorgu(m_vt->db(), QStringLiteral("update tb_ayarlar set ARAMA_SATIR_SINIRI = 2000"))
        .calistir();
    QVERIFY(sonucKesildi);
    QVERIFY(gorunur);
    QCOMPARE(yazi, QStringLiteral("İlk 5 ürün gösteriliyor, aramayı daraltın"));
    QVERIFY(mesajlar().isEmpty());
    // The log counts the 5 rows shown, not how many products matched.
    QCOMPARE(sonLog().value(QStringLiteral("SONUC")).toInt(), 5);

    // The next settings bring the new cap; a result under it has no note.
    m_sayfa->AyarYuklendi(*m_properties);
    oge<QPushButton>("btnBul")->click();
    QVERIFY(m_sayfa->grid()->satirSayisi() > 5);
    QVERIFY(m_sayfa->grid()->satirSayisi() < 2000);
    QVERIFY(panel->isHidden());
    // "Temizle" takes the note away with the rows.
    TSorgu(m_vt->db(), QStringLiteral("update tb_ayarlar set ARAMA_SATIR_SINIRI = 3")).calistir();
    m_sayfa->AyarYuklendi(*m_properties);
    oge<QPushButton>("btnBul")->click();
    const bool ikinciKez = panel->isVisible();
    TSorgu(m_vt->db(), QStringLiteral("update tb_ayarlar set ARAMA_SATIR_SINIRI = 2000"))
        .calistir();
    QVERIFY(ikinciKez);
    QCOMPARE(not_->text(), QStringLiteral("İlk 3 ürün gösteriliyor, aramayı daraltın"));
    // Temizle empties the grid and hides the note with it.
    oge<QPushButton>("btnTemizle")->click();
    QVERIFY(panel->isHidden());
}

// The information text is read once per row change and only while the panel is visible.
void TstAramaSayfasi::bilgiPaneliSorgulari() {
    VERITABANI_GEREKLI();
    TUrunBilgiPaneli* panel = m_sayfa->bilgiPaneli();
    auto* memo = oge<QPlainTextEdit>("mmBilgi");
    TAramaGridi* grid = m_sayfa->grid();
    oge<QLineEdit>("edtHizliArama")->setText(QStringLiteral("VLM-KR"));
    oge<QPushButton>("btnBul")->click();
    // At least two rows are needed so that a row change can move between different products.
    const int n = grid->satirSayisi();
    QVERIFY(n >= 2);
    int bilgili = -1;
    for (int i = 0; i < n; ++i) {
        if (grid->deger(i, QStringLiteral("STOK_KODU")).toString() == m_bilgiliKod)
            bilgili = i;
    }
    QVERIFY(bilgili >= 0);
    // Hidden: scrolling through every row reads nothing.
    for (int i = 0; i < n; ++i)
        emit grid->satirDegisti(i);
    QCOMPARE(panel->bilgiSorguSayisi(), 0);

    auto* f12 = oge<QAction>("ackIskonto");
    // Showing the panel runs no query on its own, so the memo stays empty until the next row
    // change.
    f12->trigger();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->bilgiSorguSayisi(), 0);
    QCOMPARE(memo->toPlainText(), QString());
    // The prices of the current row are there without any query.
    QVERIFY(!oge<QLineEdit>("edtListeFiyati")->text().isEmpty());

    // One row change while visible gives exactly one query, and the memo shows that product's
    // text.
    emit grid->satirDegisti(bilgili);
    QCOMPARE(panel->bilgiSorguSayisi(), 1);
    QCOMPARE(memo->toPlainText(), m_bilgi);

    f12->trigger();
    QVERIFY(panel->isHidden());
    emit grid->satirDegisti(0);
    QCOMPARE(panel->bilgiSorguSayisi(), 1);
    // The customer panel's reload reads it only while the panel is up.
    QVERIFY(m_islemler->calistir(QStringLiteral("UrunBilgisiniYenile")));
    QCOMPARE(panel->bilgiSorguSayisi(), 1);
    f12->trigger();
    QCOMPARE(panel->bilgiSorguSayisi(), 1);
    QVERIFY(m_islemler->calistir(QStringLiteral("UrunBilgisiniYenile")));
    QCOMPARE(panel->bilgiSorguSayisi(), 2);

    // Opening a result while visible reads the first row's text once, not once per row.
    oge<QPushButton>("btnBul")->click();
    QCOMPARE(grid->satirSayisi(), n);
    QCOMPARE(panel->bilgiSorguSayisi(), 3);

    // A search of that one product by its code.
    oge<QLineEdit>("edtHizliArama")->setText(m_bilgiliKod);
    oge<QPushButton>("btnBul")->click();
    // Searching by the exact code leaves that product as the current row, so its text is shown.
    QCOMPARE(grid->deger(grid->gecerliSatir(), QStringLiteral("STOK_KODU")).toString(),
             m_bilgiliKod);
    QCOMPARE(memo->toPlainText(), m_bilgi);
}

// No database needed: the memo is filled by hand.
void TstAramaSayfasi::bilgiMetniKopyalanamaz() {
    auto* memo = oge<QPlainTextEdit>("mmBilgi");
    m_sayfa->bilgiPaneli()->show();
    memo->setPlainText(QStringLiteral("GİZLİ BİLGİ"));
    QClipboard* pano = QGuiApplication::clipboard();
    // The clipboard is preset so that an empty result shows the copy attempt cleared it rather
    // than leaving it alone.
    pano->setText(QStringLiteral("önceki"));
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(pano->text(), QString());
    pano->setText(QStringLiteral("önceki"));
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pano->text(), QString());
    // Calling the copy slot directly is blocked too, and the text stays in the memo.
    memo->copy();
    QCOMPARE(pano->text(), QString());
    QVERIFY(!memo->toPlainText().isEmpty());
}

// Another page's "UrunAra": the code goes into the quick text, the page comes to the front
// and the button stays off while the search runs.
void TstAramaSayfasi::baskaSayfadanUrunAra() {
    VERITABANI_GEREKLI();
    // Another tab is active, so UrunAra must bring the search page forward.
    m_durum.aktifSekme = QStringLiteral("tabStok");
    QVERIFY(m_islemler->calistir(QStringLiteral("UrunAra"), {m_bilgiliKod}));
    QCOMPARE(cagrilar(QStringLiteral("SayfayaGec")).size(), 1);
    QCOMPARE(cagrilar(QStringLiteral("SayfayaGec")).first().argumanlar,
             QStringList{QStringLiteral("tabArama")});
    // The single page switch happened while btnBul was disabled, that is, with the search already
    // under way.
    QCOMPARE(m_bulAcikti, QList<bool>{false});
    QCOMPARE(oge<QLineEdit>("edtHizliArama")->text(), buyuk(m_bilgiliKod));
    QVERIFY(m_sayfa->grid()->satirSayisi() > 0);
    QCOMPARE(m_sayfa->grid()->deger(0, QStringLiteral("stok_kodu")).toString(), m_bilgiliKod);
    QVERIFY(oge<QPushButton>("btnBul")->isEnabled());
    // The inner tab switches to the stock list that holds the result.
    QCOMPARE(oge<QTabWidget>("pgcAna")->currentWidget()->objectName(),
             QStringLiteral("tabStokListesi"));
}

void TstAramaSayfasi::hataOlsaDaTusAcilir() {
    VERITABANI_GEREKLI();
    oge<QLineEdit>("edtHizliArama")->setText(bulunanMetin());
    // With the company connection closed, the search fails with EDatabaseError, which reaches the
    // caller.
    m_data->sirketBaglantisiniKapat();
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, m_sayfa->actBulExecute());
    // After the exception the button and action are enabled again, and the busy window was shown
    // once and hidden again.
    QVERIFY(oge<QPushButton>("btnBul")->isEnabled());
    QVERIFY(oge<QAction>("actBul")->isEnabled());
    QCOMPARE(m_mesgulSayaci->sayi, 1);
    QVERIFY(m_preloader->isHidden());
}

// Three cases: on tabSepet nothing happens; with criteria on the search page a new search is
// logged; without criteria the grid is cleared and the page switches to tabArama.
void TstAramaSayfasi::cariDegisince_data() {
    QTest::addColumn<QString>("sekme");
    QTest::addColumn<bool>("kriter");
    QTest::addColumn<int>("yeniLog");
    QTest::addColumn<bool>("temizlendi");
    QTest::newRow("sepet sayfası: hiçbir şey") << "tabSepet" << true << 0 << false;
    QTest::newRow("kriter var: yeniden arar") << "tabArama" << true << 1 << false;
    QTest::newRow("kriter yok: temizler") << "tabFinans" << false << 0 << true;
}

void TstAramaSayfasi::cariDegisince() {
    VERITABANI_GEREKLI();
    QFETCH(QString, sekme);
    QFETCH(bool, kriter);
    QFETCH(int, yeniLog);
    QFETCH(bool, temizlendi);
    // An earlier result stands in the grid.
    oge<QLineEdit>("edtHizliArama")->setText(bulunanMetin());
    oge<QPushButton>("btnBul")->click();
    QVERIFY(m_sayfa->grid()->satirSayisi() > 0);
    // In the row without criteria, only the quick text is cleared; the earlier result stays in the
    // grid.
    if (!kriter)
        oge<QLineEdit>("edtHizliArama")->clear();
    m_durum.aktifSekme = sekme;
    const int once = logSayisi();
    // Another account of the dealer's own group.
    QVERIFY(m_user->MusteriYukle(m_data->dbSirket(), QStringLiteral("120.01.002")));
    QCOMPARE(logSayisi(), once + yeniLog);
    QCOMPARE(m_sayfa->grid()->acik(), !temizlendi);
    if (yeniLog)
        QCOMPARE(sonLog().value(QStringLiteral("KULLID")).toString(), QStringLiteral("120.01.002"));
    if (temizlendi)
        QCOMPARE(m_durum.aktifSekme, QStringLiteral("tabArama"));
    else
        QCOMPARE(m_durum.aktifSekme, sekme);
}

// Runs without a database; only ProgramAktifMi and the focus are checked.
void TstAramaSayfasi::sayfaAcilinca() {
    m_user->KullaniciTipi = 1;
    // With girisOK true, opening the page calls ProgramAktifMi with the user type as text, here
    // "1".
    m_sayfa->sayfaAcildi();
    QCOMPARE(cagrilar(QStringLiteral("ProgramAktifMi")).size(), 1);
    QCOMPARE(cagrilar(QStringLiteral("ProgramAktifMi")).first().argumanlar,
             QStringList{QStringLiteral("1")});
    QCOMPARE(m_sayfa->focusWidget(), oge<QWidget>("edtHizliArama"));
    m_durum.girisOK = false;
    // With girisOK false, opening the page calls nothing, so the count stays at 1.
    m_sayfa->sayfaAcildi();
    QCOMPARE(cagrilar(QStringLiteral("ProgramAktifMi")).size(), 1);
}

void TstAramaSayfasi::gridSinyalleri() {
    VERITABANI_GEREKLI();
    TAramaGridi* grid = m_sayfa->grid();
    oge<QLineEdit>("edtHizliArama")->setText(bulunanMetin());
    oge<QPushButton>("btnBul")->click();
    QVERIFY(grid->satirSayisi() > 0);
    const QString kod = grid->deger(0, QStringLiteral("stok_kodu")).toString();
    const QString muadil = grid->deger(0, QStringLiteral("muadil_kod")).toString();

    // A basket request from the grid becomes SiparisEkle with the code and "liste".
    emit grid->sepeteEkle(kod);
    QCOMPARE(cagrilar(QStringLiteral("SiparisEkle")).size(), 1);
    QCOMPARE(cagrilar(QStringLiteral("SiparisEkle")).first().argumanlar,
             (QStringList{kod, QStringLiteral("liste")}));

    // Four column clicks are sent; StokAdi starts no operation, so with SiparisEkle the total is 4
    // calls.
    emit grid->ozelKolonTiklandi(QStringLiteral("grdAramaViewResim"), 0);
    emit grid->ozelKolonTiklandi(QStringLiteral("grdAramaViewmuadil"), 0);
    emit grid->ozelKolonTiklandi(QStringLiteral("grdAramaViewtamamlayici"), 0);
    emit grid->ozelKolonTiklandi(QStringLiteral("grdAramaViewStokAdi"), 0);
    // The picture window steps through the whole result, from the clicked row.
    const TResimArgumanlari resim =
        TResimArgumanlari::oku(cagrilar(QStringLiteral("ResimGoster")).first().argumanlar);
    QCOMPARE(resim.stokKodu, kod);
    QCOMPARE(resim.sira, 0);
    QCOMPARE(resim.liste.size(), grid->satirSayisi());
    QCOMPARE(resim.liste.last().first,
             grid->deger(grid->satirSayisi() - 1, QStringLiteral("stok_kodu")).toString());
    const TMuadilArgumanlari muadiller =
        TMuadilArgumanlari::oku(cagrilar(QStringLiteral("MuadilleriGoster")).first().argumanlar);
    QCOMPARE(muadiller.stokKodu, kod);
    QCOMPARE(muadiller.muadilKodu, muadil);
    // A call from the search list is marked as not coming from the basket.
    QVERIFY(!muadiller.sepettenMi);
    QCOMPARE(cagrilar(QStringLiteral("TamamlayicilariGoster")).first().argumanlar,
             QStringList{kod});
    QCOMPARE(m_cagrilar.size(), 4);

    // The grid's layout change is passed on as the page's gridDuzeniDegisti.
    QSignalSpy duzen(m_sayfa.get(), &TWorkAreaPage::gridDuzeniDegisti);
    emit grid->duzenDegisti();
    QCOMPARE(duzen.size(), 1);
}

// Enter in a criterion searches, except while the grid holds the focus.
void TstAramaSayfasi::enterAramaBaslatir() {
    VERITABANI_GEREKLI();
    auto* metin = oge<QLineEdit>("edtHizliArama");
    metin->setText(bulunanMetin());
    const int once = logSayisi();
    // Return in the line edit and keypad Enter in the combo both press the default button, so each
    // adds one log row.
    QTest::keyClick(metin, Qt::Key_Return);
    QCOMPARE(logSayisi(), once + 1);
    QTest::keyClick(oge<QComboBox>("cmbDurum"), Qt::Key_Enter);
    QCOMPARE(logSayisi(), once + 2);

    // While the grid has the focus the page drops the default button, so Return searches nothing;
    // losing the focus restores it.
    emit m_sayfa->grid()->odakDegisti(true);
    QVERIFY(!oge<QPushButton>("btnBul")->isDefault());
    QTest::keyClick(metin, Qt::Key_Return);
    QCOMPARE(logSayisi(), once + 2);
    emit m_sayfa->grid()->odakDegisti(false);
    QVERIFY(oge<QPushButton>("btnBul")->isDefault());
}

// Ctrl+F and Ctrl+H reach the page from any page of its window, once.
void TstAramaSayfasi::pencereKisayollariBirKezCalisir() {
    // m_sayfa is reset so the page inside this window is the only one, and the SayfayaGec handler
    // records no button state.
    m_sayfa.reset();
    QMainWindow pencere;
    auto* sayfalar = new QStackedWidget(&pencere);
    pencere.setCentralWidget(sayfalar);
    auto* baska = new QWidget(sayfalar);
    auto* kutu = new QLineEdit(baska);
    sayfalar->addWidget(baska);
    // The page is owned by the stacked widget and is deleted with pencere at the end of the test.
    auto* sayfa = new TAramaSayfasi(m_context, sayfalar);
    sayfalar->addWidget(sayfa);
    sayfalar->setCurrentWidget(baska);
    // Another tab is active, so Ctrl+F must switch pages.
    m_durum.aktifSekme = QStringLiteral("tabSepet");
    pencere.resize(1280, 800);
    pencere.show();
    pencere.activateWindow();
    // Shortcuts only fire in the active window, so the test waits until it is active.
    QVERIFY(QTest::qWaitForWindowActive(&pencere));
    kutu->setFocus();

    QSignalSpy hizli(sayfa->findChild<QAction*>("ackHizliArama"), &QAction::triggered);
    // Ctrl+F from the other page triggers the action once and switches to the search page once.
    QTest::keyClick(kutu, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(hizli.size(), 1);
    QCOMPARE(cagrilar(QStringLiteral("SayfayaGec")).size(), 1);
    QTest::keyClick(kutu, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(cagrilar(QStringLiteral("HesapMakinasi")).size(), 1);

    // F3 and F12 belong to the search page alone.
    QSignalSpy temizle(sayfa->findChild<QAction*>("actTemizle"), &QAction::triggered);
    // F3 does nothing while the other page is current; after the search page is made current it
    // triggers once.
    QTest::keyClick(kutu, Qt::Key_F3);
    QCOMPARE(temizle.size(), 0);
    // The handler only updates m_durum, so the visible page is switched by hand.
    sayfalar->setCurrentWidget(sayfa);
    sayfa->findChild<QLineEdit*>("edtHizliArama")->setFocus();
    QTest::keyClick(sayfa->findChild<QLineEdit*>("edtHizliArama"), Qt::Key_F3);
    QCOMPARE(temizle.size(), 1);
    QTest::keyClick(sayfa->findChild<QLineEdit*>("edtHizliArama"), Qt::Key_F12);
    QVERIFY(sayfa->bilgiPaneli()->isVisible());
    // From the page itself Ctrl+F still fires once.
    QTest::keyClick(sayfa->findChild<QLineEdit*>("edtHizliArama"), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(hizli.size(), 2);
}

// Ctrl+H opens another part's calculator: without that part the key is off, and the part's
// registration, whenever it comes, switches it on.
void TstAramaSayfasi::hesapMakinasiIslemeBagli() {
    m_sayfa.reset();
    // The registry is declared before pencere, so it is destroyed after the window and its page;
    // the page's pointer to it stays valid while the page exists.
    TAdliIslemler islemler;
    // Only this test's context is changed; init rebuilds m_context for the next test.
    m_context.islemler = &islemler;
    QMainWindow pencere;
    auto* sayfa = new TAramaSayfasi(m_context, &pencere);
    pencere.setCentralWidget(sayfa);
    pencere.resize(1280, 800);
    pencere.show();
    pencere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&pencere));
    auto* kutu = sayfa->findChild<QLineEdit*>("edtHizliArama");
    kutu->setFocus();
    auto* hesap = sayfa->findChild<QAction*>("ackCalculator");
    // With no HesapMakinasi registered, the action starts disabled and Ctrl+H triggers nothing.
    QVERIFY(!hesap->isEnabled());
    QSignalSpy tetik(hesap, &QAction::triggered);
    QTest::keyClick(kutu, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(tetik.size(), 0);

    int acilis = 0;
    // Registering the operation after the page exists enables the action, and Ctrl+H then runs the
    // handler once.
    islemler.kaydet(QStringLiteral("HesapMakinasi"), [&acilis](const QStringList&) { ++acilis; });
    QVERIFY(hesap->isEnabled());
    QTest::keyClick(kutu, Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(acilis, 1);
}

void TstAramaSayfasi::duzenVeBasliklar() {
    TProperties& p = *m_properties;
    p.IskKolon1 = QStringLiteral("Genel İsk.");
    p.IskKolon2 = QStringLiteral("İsk 2");
    p.IskKolon3 = QStringLiteral("İsk 3");
    p.IskKolon4 = QStringLiteral("Satır 1");
    p.IskKolon5 = QStringLiteral("Satır 2");
    p.IskKolon6 = QStringLiteral("Kampanya");
    p.IskKolon7 = QStringLiteral("Ek İskonto");
    p.StokDurumCaption = QStringLiteral("İST");
    p.StokDurumCaption1 = QStringLiteral("ANK");
    // The labels take their captions in order: lblGenel1 to lblGenel3 from IskKolon1 to IskKolon3,
    // and lblSatir1 to lblSatir4 from IskKolon4 to IskKolon7.
    m_sayfa->AyarlariUygula(p);
    QCOMPARE(oge<QLabel>("lblGenel1")->text(), p.IskKolon1);
    QCOMPARE(oge<QLabel>("lblGenel3")->text(), p.IskKolon3);
    QCOMPARE(oge<QLabel>("lblSatir1")->text(), p.IskKolon4);
    QCOMPARE(oge<QLabel>("lblSatir3")->text(), p.IskKolon6);
    QCOMPARE(oge<QLabel>("lblSatir4")->text(), p.IskKolon7);
    // The shell hides the discount edits by name; the page hides what is left empty.
    for (const char* ad : {"numGenel1", "numGenel2", "numGenel3", "lblGenel1", "lblGenel2",
                           "lblGenel3", "numSatir1", "numSatir3"})
        oge<QWidget>(ad)->hide();
    // First pass: all three numGenel edits are hidden, so both pnlGenel panels hide; numSatir2 is
    // still shown, so both pnlSatir panels stay.
    m_sayfa->duzenUygulandi();
    QVERIFY(oge<QWidget>("pnlGenel1")->isHidden());
    QVERIFY(oge<QWidget>("pnlGenel2")->isHidden());
    QVERIFY(!oge<QWidget>("pnlSatir1")->isHidden());
    QVERIFY(!oge<QWidget>("pnlSatir2")->isHidden());
    oge<QWidget>("numSatir2")->hide();
    oge<QWidget>("numGenel2")->show();
    // Second pass: numGenel2 is back, so both Genel panels show; numSatir1, numSatir2 and
    // numSatir3 are hidden, so both Satir panels hide.
    m_sayfa->duzenUygulandi();
    QVERIFY(!oge<QWidget>("pnlGenel1")->isHidden());
    QVERIFY(!oge<QWidget>("pnlGenel2")->isHidden());
    QVERIFY(oge<QWidget>("pnlSatir1")->isHidden());
    QVERIFY(oge<QWidget>("pnlSatir2")->isHidden());

    // The firm settings show the view button and set the quick text to 400 pixels wide.
    m_sayfa->firmaAyarlariniUygula();
    QVERIFY(oge<QToolButton>("btnGorunum")->isVisible());
    QCOMPARE(oge<QLineEdit>("edtHizliArama")->width(), 400);

    TAramaGridi* grid = m_sayfa->grid();
    // A renamed discount column is a fault, not a reason to skip.
    for (int i = 1; i <= 7; ++i) {
        const QString ad = QStringLiteral("grdAramaViewIsk%1").arg(i);
        QVERIFY2(grid->kolonNo(ad) >= 0, qPrintable(ad));
    }
    QCOMPARE(grid->kolonBasligi(QStringLiteral("grdAramaViewIsk1")), p.IskKolon1);
    QCOMPARE(grid->kolonBasligi(QStringLiteral("grdAramaViewIsk7")), p.IskKolon7);
    // Stock status and balance columns share a caption per location: StokDurumCaption for the
    // first pair and StokDurumCaption1 for the second.
    QCOMPARE(grid->kolonBasligi(QStringLiteral("grdAramaViewStokDurumu")), p.StokDurumCaption);
    QCOMPARE(grid->kolonBasligi(QStringLiteral("grdAramaViewBakiye")), p.StokDurumCaption);
    QCOMPARE(grid->kolonBasligi(QStringLiteral("grdAramaViewStokDurumu1")), p.StokDurumCaption1);
    QCOMPARE(grid->kolonBasligi(QStringLiteral("grdAramaViewBakiye1")), p.StokDurumCaption1);

    // Grid columns go to the grid; other names are not the page's business.
    m_sayfa->ogeGorunurlugu(QStringLiteral("grdAramaViewMarka"), true);
    QVERIFY(grid->kolonGorunurMu(QStringLiteral("grdAramaViewMarka")));
    m_sayfa->ogeBasligi(QStringLiteral("grdAramaViewSizinFiat"), QStringLiteral("FİYATIM"));
    QCOMPARE(grid->kolonBasligi(QStringLiteral("grdAramaViewSizinFiat")),
             QStringLiteral("FİYATIM"));
}

// A picture of the page with a real result, for a person to look at (B2B_EKRAN_KLASORU).
void TstAramaSayfasi::ekranGoruntusu() {
    VERITABANI_GEREKLI();
    // Pictures are written only when the folder variable is set; otherwise the test is skipped.
    const QString klasor = qEnvironmentVariable("B2B_EKRAN_KLASORU");
    if (klasor.isEmpty())
        QSKIP("B2B_EKRAN_KLASORU is not set");
    m_properties->IskKolon1 = QStringLiteral("İsk 1");
    m_properties->IskKolon2 = QStringLiteral("İsk 2");
    m_properties->IskKolon3 = QStringLiteral("İsk 3");
    m_properties->IskKolon4 = QStringLiteral("İsk 4");
    m_properties->IskKolon5 = QStringLiteral("İsk 5");
    m_properties->IskKolon6 = QStringLiteral("Kmp İsk");
    m_properties->IskKolon7 = QStringLiteral("Ek İsk");
    m_sayfa->AyarlariUygula(*m_properties);
    m_sayfa->firmaAyarlariniUygula();
    // The lists are loaded so that the combos show real content in the pictures.
    for (const char* ad : {"actTedarikciLoad", "actMarkaLoad", "actAnaKategoriLoad"})
        oge<QAction>(ad)->trigger();
    for (const char* kolon :
         {"grdAramaViewResim", "grdAramaViewstokkodu", "grdAramaViewStokAdi", "grdAramaViewMarka",
          "grdAramaViewUreticiKodu", "grdAramaViewmuadil", "grdAramaViewStokDurumu",
          "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2", "grdAramaViewBakiye",
          "grdAramaViewListeFiyati", "grdAramaViewIsk1", "grdAramaViewIsk2",
          "grdAramaViewNetMaliyet", "grdAramaViewKDVDahilMaliyet"})
        m_sayfa->ogeGorunurlugu(QLatin1String(kolon), true);
    oge<QLineEdit>("edtHizliArama")->setText(bulunanMetin());
    oge<QCheckBox>("chkKmp")->setChecked(false);
    // F12 shows the information panel, so it appears in the pictures.
    oge<QAction>("ackIskonto")->trigger();
    oge<QPushButton>("btnBul")->click();
    for (const QSize boyut : {QSize(1600, 900), QSize(1280, 800)}) {
        m_sayfa->resize(boyut);
        // Processing events lets the layout settle at the new size before grabbing.
        QCoreApplication::processEvents();
        const QString dosya = QDir(klasor).filePath(
            QStringLiteral("arama_%1x%2.png").arg(boyut.width()).arg(boyut.height()));
        QVERIFY(m_sayfa->grab().save(dosya));
    }

    // The catalogue view with the pictures of the rows on screen, at the top and further down.
    TAramaGridi* grid = m_sayfa->grid();
    // True once every visible row whose IMG is 1 has its catalogue picture. rowAt(0) gives -1
    // above the first row, hence qMax; QTRY_VERIFY polls until this holds.
    auto resimlerGeldi = [grid] {
        const int son = grid->rowAt(grid->viewport()->height() - 1);
        for (int i = qMax(0, grid->rowAt(0)); i <= son; ++i) {
            if (grid->deger(i, QStringLiteral("IMG")).toInt() == 1 &&
                grid->aramaModeli()->katalogResmi(i).isNull())
                return false;
        }
        return true;
    };
    oge<QToolButton>("btnGorunum")->click();
    QTRY_VERIFY(resimlerGeldi());
    QVERIFY(m_sayfa->grab().save(QDir(klasor).filePath(QStringLiteral("arama_katalog.png"))));
    // Scrolling to the middle row checks that pictures are fetched for rows further down too.
    grid->scrollTo(grid->model()->index(grid->satirSayisi() / 2, 1),
                   QAbstractItemView::PositionAtTop);
    QTRY_VERIFY(resimlerGeldi());
    QVERIFY(m_sayfa->grab().save(QDir(klasor).filePath(QStringLiteral("arama_katalog_2.png"))));

    // A result cut at the row cap.
    TSorgu(m_vt->db(), QStringLiteral("update tb_ayarlar set ARAMA_SATIR_SINIRI = 25")).calistir();
    m_sayfa->AyarYuklendi(*m_properties);
    oge<QToolButton>("btnGorunum")->click();
    TSorgu(m_vt->db(), QStringLiteral("update tb_ayarlar set ARAMA_SATIR_SINIRI = 2000"))
        .calistir();
    QVERIFY(oge<QWidget>("pnlAramaSiniri")->isVisible());
    QVERIFY(m_sayfa->grab().save(QDir(klasor).filePath(QStringLiteral("arama_sinir.png"))));
}

// Creates the application object and runs the private slots in declaration order, with init and
// cleanup around each test.
QTEST_MAIN(TstAramaSayfasi)
#include "tst_arama_sayfasi.moc"
