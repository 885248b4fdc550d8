// The server settings in the real main window: what reading them switches, the program state
// per user kind and the version check at start and on the timer.
#include "app/TApplication.h"
#include "app/WorkAreaPages.h"
#include "basket/TSevkiyatYerleri.h"
#include "catalogue/TAramaSayfasi.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"
#include "shell/TCariListesi.h"
#include "shell/TTema.h"
#include "shell/TWorkAreaPage.h"
#include "shell/URehber.h"
#include "shell/uBaseRehberForm.h"
#include "shell/uListeMain.h"
#include "support/AnaPencereGirisi.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"
#include "support/TestKurulumu.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// A page that keeps what the settings told it.
class TAyarSayfasi : public TWorkAreaPage {
public:
    // Registered under the same page name "tabArama" that baslat() gives it, so the main window
    // builds this recorder in place of a real search page.
    TAyarSayfasi(TAppContext& c, QWidget* p) : TWorkAreaPage(QStringLiteral("tabArama"), c, p) {}
    // Copies only the two flags the cases check, and counts calls. The fields are static, so a
    // case can read them without holding the page the window created.
    void AyarYuklendi(const TProperties& p) override {
        katalogGorunum = p.KatalogGorunum;
        cokluSube = p.IsCokluSube;
        ++yuklendi;
    }
    // Counts the apply step apart from the load step, so demoAyarlariEkrana can require exactly
    // one of each.
    void AyarlariUygula(const TProperties&) override { ++uygulandi; }
    static inline bool katalogGorunum = false;
    static inline bool cokluSube = false;
    // init() sets both counters to zero before each case; the two flags keep whatever the last
    // load wrote.
    static inline int yuklendi = 0;
    static inline int uygulandi = 0;
};

} // namespace

// Each case edits the settings row of a fresh database, starts and logs into a main window through
// baslat(), then checks what the settings changed. Most cases clear girisOK before the window is
// destroyed.
class TstAyarYukle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void demoAyarlariEkrana();
    void musteriIsmiGizlenir();
    void renkler();
    void programPasif_data();
    void programPasif();
    void bosVersiyonGuncellemeBaslatir();
    void versiyonZamanlayicisi();
    void versiyonZamanlayicisiHatadaDurmaz();
    void dovizKuru();
    void eskiIkonlar();
    void katalogGorunumuVeSevkiyatYerleri_data();
    void katalogGorunumuVeSevkiyatYerleri();

private:
    // Builds the window over the case's database and temporary folder, installs update hooks, runs
    // hazirla before login if it is given, then logs in with kod. With gercekSayfalar false, the
    // recorder page joins the real page list.
    std::unique_ptr<TfrmListeMain> baslat(const QString& kod, int mod, bool gercekSayfalar = false,
                                          std::function<void(TfrmListeMain&)> hazirla = {});
    // Appends the text to "update tb_ayarlar set " with no where clause, so every row changes. For
    // example, "VERSIYON = ''" runs "update tb_ayarlar set VERSIYON = ''".
    void ayar(const QString& atama);

    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    std::unique_ptr<QTemporaryDir> m_klasor;
    // How many times the window started the update wizard hook installed in baslat().
    int m_sihirbaz = 0;
};

void TstAyarYukle::initTestCase() {
    // Keeps any settings the program stores under standard paths out of the real user locations.
    QStandardPaths::setTestModeEnabled(true);
    // Without a ready test database every case is skipped, with the reason the database gives.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
}

void TstAyarYukle::init() {
    // Each case changes the settings row: a fresh copy each time.
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_klasor = std::make_unique<QTemporaryDir>();
    m_sihirbaz = 0;
    // The recorder's counters are static and outlive windows, so each case starts them from zero.
    TAyarSayfasi::yuklendi = TAyarSayfasi::uygulandi = 0;
    // A customer every representative of the cases may work for.
    TRehber::gostericiKur([](TBaseRehberForm& pencere) {
        pencere.show();
        if (auto* kutu = pencere.findChild<QLineEdit*>(QStringLiteral("PLASIYER_KODU")))
            kutu->setText(QStringLiteral("P03"));
        pencere.Bul();
        pencere.Sec();
        return pencere.result();
    });
}

void TstAyarYukle::cleanup() {
    // Removes the scripted lookup so it cannot answer forms after the case. The dialogs go before
    // the database, in reverse order of creation.
    TRehber::gostericiKur(nullptr);
    m_dialoglar.reset();
    m_vt.reset();
}

void TstAyarYukle::cleanupTestCase() {}

void TstAyarYukle::ayar(const QString& atama) {
    TSorgu(m_vt->db(), QStringLiteral("update tb_ayarlar set ") + atama).calistir();
}

std::unique_ptr<TfrmListeMain> TstAyarYukle::baslat(const QString& kod, int mod,
                                                    bool gercekSayfalar,
                                                    std::function<void(TfrmListeMain&)> hazirla) {
    QList<TSayfaTanimi> sayfalar = WorkAreaPages();
    if (!gercekSayfalar)
        sayfalar.append(
            {QStringLiteral("tabArama"),
             [](TAppContext& c, QWidget* p) -> TWorkAreaPage* { return new TAyarSayfasi(c, p); }});
    // The window gets the temporary folder, the case's database, the user mode and the page list.
    auto ana = TestAnaPenceresi(m_klasor->path(), *m_vt, mod, 1, sayfalar);
    // The second hook counts wizard starts and reports failure. That failure is what makes
    // bosVersiyonGuncellemeBaslatir end in "Güncelleme başarısız..".
    ana->guncellemeKur([](const TProperties&) { return false; },
                       [this](const TProperties&, QWidget*) {
                           ++m_sihirbaz;
                           return false;
                       });
    // Runs before login, so spies and property changes are in place before the start sequence
    // reads the settings.
    if (hazirla)
        hazirla(*ana);
    AnaPencereyeGir(*ana, *m_dialoglar, kod);
    return ana;
}

void TstAyarYukle::demoAyarlariEkrana() {
    auto ana = baslat(QStringLiteral("120.01.001"), 1);
    QVERIFY(ana->durum().girisOK);
    const TProperties& p = *ana->context().properties;
    QCOMPARE(ana->windowTitle(), p.Company);
    QVERIFY(!p.Company.isEmpty());
    // The toolbar's place of each button says whether it is shown; a narrow screen may still
    // fold it into the toolbar's overflow menu.
    auto gosterilir = [&ana](const char* ad) {
        return ana->findChild<QAction*>(QLatin1String(ad) + QStringLiteral("Action"))->isVisible();
    };
    for (const char* ad : {"btnKampanya", "btnTaccat", "btnIade", "btnSanalPos"})
        QVERIFY2(gosterilir(ad), ad);
    QCOMPARE(ana->findChild<QToolButton*>(QStringLiteral("btnTaccat"))->text(), p.KatalogAdi);
    QVERIFY(ana->findChild<QWidget*>(QStringLiteral("pnlMusteriAdi"))->isVisible());
    QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("stbBilgi"))->text(), p.PrgBilgi);
    // Banners and footer rotate every BannerSure seconds.
    for (const char* ad : {"tmrBannerLeft", "tmrBannerRight", "tmrFooter"}) {
        auto* t = ana->findChild<QTimer*>(QLatin1String(ad));
        // The footer timer follows AltBanner, and both side banners follow UstBanner.
        QCOMPARE(t->isActive(),
                 QLatin1String(ad) == QLatin1String("tmrFooter") ? p.AltBanner : p.UstBanner);
        if (t->isActive())
            QCOMPARE(t->interval(), p.BannerSure * 1000);
    }
    // Every page heard of the settings once for reading and once for applying.
    QCOMPARE(TAyarSayfasi::yuklendi, 1);
    QCOMPARE(TAyarSayfasi::uygulandi, 1);
    QCOMPARE(TAyarSayfasi::katalogGorunum, p.KatalogGorunum);
    QCOMPARE(TAyarSayfasi::cokluSube, p.IsCokluSube);
    // The quick customer list counts debts overdue by the server's number of days.
    QCOMPARE(ana->findChild<TCariListesi*>(QStringLiteral("pnlCari"))->vadeGecmisGun(),
             p.Vade_GecmisGun);
    ana->durum().girisOK = false;
}

void TstAyarYukle::musteriIsmiGizlenir() {
    // 'H' in MUSTERIISIM hides the customer name panel. The three false switches hide their
    // toolbar actions, and PRG_BASLIK replaces Company as the window title.
    ayar(QStringLiteral("MUSTERIISIM = 'H', ISKAMPANYA = false, IADE_AKTIF = false, "
                        "SANALPOS_ISACTIVE = false, PRG_BASLIK = 'Deneme Başlığı'"));
    auto ana = baslat(QStringLiteral("120.01.001"), 1);
    QVERIFY(!ana->findChild<QWidget*>(QStringLiteral("pnlMusteriAdi"))->isVisible());
    QCOMPARE(ana->windowTitle(), QStringLiteral("Deneme Başlığı"));
    for (const char* ad : {"btnKampanya", "btnIade", "btnSanalPos"})
        QVERIFY2(
            !ana->findChild<QAction*>(QLatin1String(ad) + QStringLiteral("Action"))->isVisible(),
            ad);
    ana->durum().girisOK = false;
}

void TstAyarYukle::renkler() {
    // The low byte is red: 255 gives red, 16711680 (0xFF0000) gives blue, and NULL leaves the
    // colour invalid.
    ayar(QStringLiteral("RENK1 = 255, RENK2 = NULL, RENK3 = 16711680"));
    auto ana = baslat(QStringLiteral("120.01.001"), 1);
    // The new icon set unless the installation keeps the old one.
    QVERIFY(
        !ana->findChild<QToolButton*>(QStringLiteral("btnArama"))->property("eskiIkon").toBool());
    QCOMPARE(ana->tema().grid().renk1, QColor(Qt::red));
    QVERIFY(!ana->tema().grid().renk2.isValid());
    QCOMPARE(ana->tema().grid().renk3, QColor(Qt::blue));
    ana->durum().girisOK = false;
}

// Columns: login code, user mode, the switch turned on, and whether the program keeps running. A
// dealer reacts only to the customer switch, plasiyer2 to the representative switch, and "destek"
// and "bolge" to neither.
void TstAyarYukle::programPasif_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("mod");
    QTest::addColumn<QString>("kapali");
    QTest::addColumn<bool>("calisir");
    QTest::newRow("bayi kapalı") << "120.01.001" << 1 << "PROGRAMMUSTERI_ISPASSIVE" << false;
    QTest::newRow("bayi açık, plasiyer kapalı")
        << "120.01.001" << 1 << "PROGRAMPLASIYER_ISPASSIVE" << true;
    QTest::newRow("plasiyer kapalı") << "plasiyer2" << 0 << "PROGRAMPLASIYER_ISPASSIVE" << false;
    QTest::newRow("destek hiç kapanmaz") << "destek" << 0 << "PROGRAMPLASIYER_ISPASSIVE" << true;
    QTest::newRow("tür 3 kapanmaz") << "bolge" << 0 << "PROGRAMMUSTERI_ISPASSIVE" << true;
}

void TstAyarYukle::programPasif() {
    QFETCH(QString, kod);
    QFETCH(int, mod);
    QFETCH(QString, kapali);
    QFETCH(bool, calisir);
    // For example: "PROGRAMMUSTERI_ISPASSIVE = true, PROGRAMPASSIVE_MESSAGE = 'Program bakımda'".
    ayar(kapali + QStringLiteral(" = true, PROGRAMPASSIVE_MESSAGE = 'Program bakımda'"));
    std::unique_ptr<QSignalSpy> bitti;
    // The spy must exist before login, since baslangicBitti is emitted during the start sequence
    // that baslat() runs.
    auto ana = baslat(kod, mod, false, [&bitti](TfrmListeMain& a) {
        bitti = std::make_unique<QSignalSpy>(&a, &TfrmListeMain::baslangicBitti);
    });
    QVERIFY(bitti);
    // A switched-off program stops the start sequence before its end.
    QCOMPARE(bitti->size(), calisir ? 1 : 0);
    QCOMPARE(ana->durum().girisOK, calisir);
    // Told once, although the server refuses the switched-off session everything else too.
    int mesaj = 0;
    // Counts only messages whose text matches the server's message, ignoring any others the start
    // may show.
    for (const auto& m : std::as_const(m_dialoglar->mesajlar))
        mesaj += m.first == QStringLiteral("Program bakımda") ? 1 : 0;
    QCOMPARE(mesaj, calisir ? 0 : 1);
    if (!calisir)
        QTRY_VERIFY(!ana->isVisible());
    // The session the server ended is logged out; a running one stays open.
    QVERIFY(ana->BaglantiID() > 0);
    // The connection record stays open only for a running program; a switched-off one is logged
    // out on the server.
    QCOMPARE(BaglantiKaydiAcik(m_vt->db(), ana->BaglantiID()), calisir);
    ana->durum().girisOK = false;
}

void TstAyarYukle::bosVersiyonGuncellemeBaslatir() {
    // An empty version differs from every program version.
    ayar(QStringLiteral("VERSIYON = ''"));
    auto ana = baslat(QStringLiteral("120.01.001"), 1);
    QCOMPARE(m_sihirbaz, 1);
    QCOMPARE(m_dialoglar->mesajlar.last().first, QStringLiteral("Güncelleme başarısız.."));
    QVERIFY(!ana->durum().girisOK);
    QTRY_VERIFY(!ana->isVisible());
    QVERIFY(m_dialoglar->sorular.isEmpty());
    QVERIFY(ana->BaglantiID() > 0);
    QVERIFY(!BaglantiKaydiAcik(m_vt->db(), ana->BaglantiID()));
}

void TstAyarYukle::versiyonZamanlayicisi() {
    // With the settings version equal to the program's, the start runs no update and arms the
    // ten-minute check.
    ayar(QStringLiteral("VERSIYON = '%1'").arg(ProgramVersiyonu()));
    auto ana = baslat(QStringLiteral("120.01.001"), 1);
    QVERIFY(ana->durum().girisOK);
    auto* zamanlayici = ana->findChild<QTimer*>(QStringLiteral("TimerVersiyonKontrol"));
    QVERIFY(zamanlayici->isActive());
    // 600000 ms is ten minutes.
    QCOMPARE(zamanlayici->interval(), 600000);
    // A direct tick with the same version keeps the timer running and starts no wizard.
    ana->TimerVersiyonKontrolTimer();
    QVERIFY(zamanlayici->isActive());
    QCOMPARE(m_sihirbaz, 0);
    // Cleared so the next count sees only what the changed version causes.
    m_dialoglar->mesajlar.clear();

    ayar(QStringLiteral("VERSIYON = '9.9.9.9'"));
    ana->TimerVersiyonKontrolTimer();
    // A newer server version gives one notice, one wizard start and a stopped timer, then the
    // window closes.
    QCOMPARE(m_dialoglar->mesajlar.size(), 1);
    QCOMPARE(m_dialoglar->mesajlar.first().first,
             QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."));
    QCOMPARE(m_sihirbaz, 1);
    QVERIFY(!zamanlayici->isActive());
    QTRY_VERIFY(!ana->isVisible());
    // Closed without the exit question, but logged out.
    QVERIFY(m_dialoglar->sorular.isEmpty());
    QVERIFY(ana->BaglantiID() > 0);
    QVERIFY(!BaglantiKaydiAcik(m_vt->db(), ana->BaglantiID()));
}

// A tick whose query fails is swallowed and the check goes on with the next tick.
void TstAyarYukle::versiyonZamanlayicisiHatadaDurmaz() {
    ayar(QStringLiteral("VERSIYON = '%1'").arg(ProgramVersiyonu()));
    auto ana = baslat(QStringLiteral("120.01.001"), 1);
    QVERIFY(ana->durum().girisOK);
    auto* zamanlayici = ana->findChild<QTimer*>(QStringLiteral("TimerVersiyonKontrol"));
    QVERIFY(zamanlayici->isActive());
    m_dialoglar->mesajlar.clear();
    // Renaming the column makes the timer's version query fail on each tick.
    SqlCalistir(m_vt->db(),
                QStringLiteral("alter table tb_ayarlar rename column VERSIYON to V_ESKI"));
    // A 10 ms interval lets three failing ticks pass quickly.
    zamanlayici->setInterval(10);
    zamanlayici->start();
    // Created after the restart, so it counts only ticks that ran against the broken column.
    QSignalSpy tikler(zamanlayici, &QTimer::timeout);
    QTRY_VERIFY(tikler.size() >= 3);
    QVERIFY(zamanlayici->isActive());
    // The failed ticks leave the session logged in, show no message and start no wizard.
    QVERIFY(ana->durum().girisOK);
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
    QCOMPARE(m_sihirbaz, 0);

    // Once the server answers again, a new version is noticed.
    SqlCalistir(m_vt->db(),
                QStringLiteral("alter table tb_ayarlar rename column V_ESKI to VERSIYON"));
    ayar(QStringLiteral("VERSIYON = '9.9.9.9'"));
    // Polls, because the new version is seen only on the next tick of the 10 ms timer.
    QTRY_COMPARE(m_sihirbaz, 1);
    QTRY_VERIFY(!ana->isVisible());
}

void TstAyarYukle::dovizKuru() {
    auto ana = baslat(QStringLiteral("120.01.001"), 1);
    // Both configured currency ids have a positive rate; id 999 has none and yields 0.0.
    QVERIFY(ana->DovizKuru(ana->context().properties->EuroID) > 0);
    QVERIFY(ana->DovizKuru(ana->context().properties->DolarID) > 0);
    QCOMPARE(ana->DovizKuru(999), 0.0);
    ana->durum().girisOK = false;
}

void TstAyarYukle::eskiIkonlar() {
    auto ana = baslat(QStringLiteral("120.01.001"), 1, false,
                      [](TfrmListeMain& a) { a.context().properties->EskiIconlar = true; });
    auto* arama = ana->findChild<QToolButton*>(QStringLiteral("btnArama"));
    QVERIFY(arama->property("eskiIkon").toBool());
    // Grey pictures: every visible pixel has equal red, green and blue.
    const QImage resim = arama->icon().pixmap(arama->iconSize()).toImage();
    int gorunen = 0;
    for (int y = 0; y < resim.height(); ++y) {
        for (int x = 0; x < resim.width(); ++x) {
            const QRgb p = resim.pixel(x, y);
            // Partly transparent edge pixels are skipped; only fully opaque ones must be grey.
            if (qAlpha(p) < 255)
                continue;
            ++gorunen;
            QVERIFY(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
        }
    }
    // More than 50 opaque pixels ensures an empty icon cannot pass the grey check.
    QVERIFY(gorunen > 50);
    ana->durum().girisOK = false;
}

void TstAyarYukle::katalogGorunumuVeSevkiyatYerleri_data() {
    QTest::addColumn<bool>("katalog");
    QTest::addColumn<bool>("cokluSube");
    QTest::newRow("liste, tek şube") << false << false;
    QTest::newRow("katalog, çok şube") << true << true;
}

void TstAyarYukle::katalogGorunumuVeSevkiyatYerleri() {
    QFETCH(bool, katalog);
    QFETCH(bool, cokluSube);
    // The case "katalog, çok şube" gives "KATALOG_GORUNUM = true, IS_COKLUSUBE = true".
    ayar(QStringLiteral("KATALOG_GORUNUM = %1, IS_COKLUSUBE = %2")
             .arg(katalog ? "true" : "false", cokluSube ? "true" : "false"));
    // Real pages are needed so "tabArama" is the real search page and not the recorder.
    auto ana = baslat(QStringLiteral("120.01.001"), 1, true);
    QVERIFY(ana->durum().girisOK);
    auto* arama = qobject_cast<TAramaSayfasi*>(ana->sayfa(QStringLiteral("tabArama")));
    QVERIFY(arama);
    auto* gorunum = ana->findChild<QToolButton*>(QStringLiteral("btnGorunum"));
    // The button names the view it switches to, so catalogue mode shows "Liste Görünüm".
    QCOMPARE(gorunum->text(),
             katalog ? QStringLiteral("Liste Görünüm") : QStringLiteral("Katalog Görünüm"));
    // View 1 is the catalogue, which lists through ap_ListeNew; view 0 is the list, which uses
    // ap_Liste.
    QCOMPARE(arama->gorunum(), katalog ? 1 : 0);
    QCOMPARE(arama->ListProcName(),
             katalog ? QStringLiteral("ap_ListeNew") : QStringLiteral("ap_Liste"));

    auto* yerler = ana->findChild<TSevkiyatYerleri*>(QStringLiteral("rdoSevkiyatYeri"));
    QVERIFY(yerler);
    // Checked relative to the basket page, because that page itself may not be on screen.
    QCOMPARE(yerler->isVisibleTo(ana->sayfa(QStringLiteral("tabSepet"))), cokluSube);
    // Several branches from their table, or the settings' single one; the first is chosen.
    QCOMPARE(yerler->adet(), cokluSube ? 3 : 1);
    QCOMPARE(yerler->secilenDeger(), QStringLiteral("01"));
    QCOMPARE(yerler->secilenDepo(), 1);
    QCOMPARE(yerler->secilenBaslik(), QStringLiteral("İstanbul Merkez"));
    ana->durum().girisOK = false;
}

int main(int argc, char** argv) {
    // The program's own application object is built before the test object, so the windows run
    // inside it.
    TApplication app(argc, argv);
    TstAyarYukle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ayaryukle.moc"
