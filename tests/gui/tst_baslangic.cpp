// The start sequence of the real main window against the real server: a dealer's and a
// representative's start, the initial password, the customer selection and what the server
// refuses of it, logout, and the silent reconnect that binds the login's session again.
#include "app/TApplication.h"
#include "app/WorkAreaPages.h"
#include "core/HataGunlugu.h"
#include "core/TProperties.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/TWorkAreaPage.h"
#include "shell/URehber.h"
#include "shell/uBaseRehberForm.h"
#include "shell/uListeMain.h"
#include "support/AnaPencereGirisi.h"
#include "support/OturumluBaglanti.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"
#include "support/TestKurulumu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A search page that remembers what the rights asked of its columns, and holds the
// representatives' combo box.
class TKayitciSayfa : public TWorkAreaPage {
public:
    // Registered under "tabArama" through sayfalar(); its combo box carries the name cmbPlasiyer,
    // which bayiBaslar expects to find filled after the start.
    TKayitciSayfa(TAppContext& c, QWidget* p) : TWorkAreaPage(QStringLiteral("tabArama"), c, p) {
        auto* kutu = new QComboBox(this);
        kutu->setObjectName(QStringLiteral("cmbPlasiyer"));
        (new QVBoxLayout(this))->addWidget(kutu);
    }
    // Records the last visibility asked for each item name instead of hiding anything.
    void ogeGorunurlugu(const QString& ad, bool gorunur) override { ogeler[ad] = gorunur; }
    // Static so the tests can read it through the class while the window owns the page; init
    // clears it before each test.
    static inline QMap<QString, bool> ogeler;
};

// The program's own page list plus tabArama, so the window under test holds a recording page
// alongside the real ones.
QList<TSayfaTanimi> sayfalar() {
    QList<TSayfaTanimi> liste = WorkAreaPages();
    liste.append({QStringLiteral("tabArama"), [](TAppContext& c, QWidget* p) -> TWorkAreaPage* {
                      return new TKayitciSayfa(c, p);
                  }});
    return liste;
}

// The lookup: search with a name filter and take the first row, or cancel.
void rehberBetigi(const QString& isimFiltresi, bool sec = true) {
    // Installs the handler TRehber is given for the lookup window. With sec false it returns
    // Rejected without showing anything; otherwise it fills the cari_isim field when present (an
    // empty filter leaves it empty), searches, chooses and returns the window's result. cleanup
    // removes it after each test.
    TRehber::gostericiKur([isimFiltresi, sec](TBaseRehberForm& pencere) {
        if (!sec)
            return int(QDialog::Rejected);
        pencere.show();
        if (auto* kutu = pencere.findChild<QLineEdit*>(QStringLiteral("cari_isim")))
            kutu->setText(isimFiltresi);
        pencere.Bul();
        pencere.Sec();
        return pencere.result();
    });
}

} // namespace

class TstBaslangic : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void bayiBaslar();
    void haklarUygulanir_data();
    void haklarUygulanir();
    void bayiGrubundakiCariyeGecer_data();
    void bayiGrubundakiCariyeGecer();
    void ayniCariGruplari();
    void plasiyerCariSecer();
    void plasiyerCariSecmezseBiter();
    void cariSecimiIptalMesajiTekrarlar();
    void vadeUyarisiCariSecilince();
    void ilkSifreDegisinceBayiYuklenir();
    void yetkisizCariSecilmez();
    void kopanBaglantiSessizceDoner();
    void oturumDonmezseProgramBiter();
    void baglantiDonmezseProgramBiter();

private:
    // Builds the real main window on the per-test temporary folder and the test database; the
    // tests pass mode 1 and a terminal with dealer logins, and 0, 0 with representative logins.
    std::unique_ptr<TfrmListeMain> anaPencere(int mod, int terminal);
    // Looks up the connection record through the test database's own connection, so it still
    // answers after the program has logged out.
    bool baglantiAcikMi(int id);
    // The backend of the program's company connection.
    static int programPid(TfrmListeMain& ana);
    // The texts of the recorded messages in arrival order, without their types.
    QStringList mesajMetinleri() const;

    std::unique_ptr<TTestVeritabani> m_vt;
    // Replaced by every init, so recorded messages, questions and scripted windows start empty in
    // each test.
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    // A new temporary folder for each test, handed to the main window.
    std::unique_ptr<QTemporaryDir> m_klasor;
};

QStringList TstBaslangic::mesajMetinleri() const {
    QStringList metinler;
    for (const auto& [metin, tip] : std::as_const(m_dialoglar->mesajlar))
        metinler << metin;
    return metinler;
}

void TstBaslangic::initTestCase() {
    // Put in test mode before any window reads a standard location.
    QStandardPaths::setTestModeEnabled(true);
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // The fixture reads the customer view as sales support, which sees every customer.
    const TDemoGirisi destek = DestekGirisi(*m_vt);
    QVERIFY2(destek.kabul(), qPrintable(destek.hata));
    // One terminal that may not see its account movements.
    TSorgu(m_vt->db(), QStringLiteral("update tb_cariyetki set hareket_gorme = false "
                                      "where cari_kod = '120.02.001' and terminal_no = 1"))
        .calistir();
}

void TstBaslangic::init() {
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_klasor = std::make_unique<QTemporaryDir>();
    // The map is static, so without this a previous test's recorded visibilities would still be
    // present.
    TKayitciSayfa::ogeler.clear();
}

void TstBaslangic::cleanup() {
    // Removes the lookup handler so one test's script cannot reach the next.
    TRehber::gostericiKur(nullptr);
}

void TstBaslangic::cleanupTestCase() {
    m_vt.reset();
}

std::unique_ptr<TfrmListeMain> TstBaslangic::anaPencere(int mod, int terminal) {
    return TestAnaPenceresi(m_klasor->path(), *m_vt, mod, terminal, sayfalar());
}

bool TstBaslangic::baglantiAcikMi(int id) {
    return BaglantiKaydiAcik(m_vt->db(), id);
}

int TstBaslangic::programPid(TfrmListeMain& ana) {
    // Asked on the program's own company connection, so the pid is that backend's and can be ended
    // without touching the test's connection.
    TSorgu kendi(ana.dataModul()->dbSirket(), QStringLiteral("select pg_backend_pid() as pid"));
    kendi.ac();
    return kendi.alan(QStringLiteral("pid")).toInt();
}

void TstBaslangic::bayiBaslar() {
    auto ana = anaPencere(1, 1);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("120.01.001"), QStringLiteral("1234")));
    // The spy shows the start signals its completion exactly once.
    QSignalSpy bitti(ana.get(), &TfrmListeMain::baslangicBitti);
    ana->BaslangicSirasi();
    QCOMPARE(bitti.size(), 1);
    QVERIFY(ana->durum().girisOK);
    const TProgramUser& u = *ana->context().user;
    QCOMPARE(u.CariKodu, QStringLiteral("120.01.001"));
    QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("lblMusteriAdi"))->text(), u.Cariisim);
    QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("stbKodu"))->text(),
             QStringLiteral("Kodu : 120.01.001"));
    QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("stbTerminal"))->text(),
             QStringLiteral("Terminal No: 1"));
    // The demo dealer's overdue debt is the start's one caution, and his open order balance
    // brings the order page's balance list to the front.
    QCOMPARE(mesajMetinleri(), QStringList{DemoBayiVadeUyarisi()});
    QCOMPARE(ana->durum().aktifSekme, QStringLiteral("tabSiparis"));
    QCOMPARE(
        ana->findChild<QTabWidget*>(QStringLiteral("pgcSiparis"))->currentWidget()->objectName(),
        QStringLiteral("tab_SiparisBakiye"));
    QVERIFY(ana->findChild<QToolButton*>(QStringLiteral("btnSiparis"))->isChecked());
    // The dealer's representative is on the name bar.
    QVERIFY(ana->findChild<QWidget*>(QStringLiteral("grpTemsilci"))->isVisible());
    QVERIFY(!ana->findChild<QLabel*>(QStringLiteral("lblTemsilciAdi"))->text().isEmpty());
    // With the setting on, a dealer whose group has more than one account may switch.
    QCOMPARE(ana->findChild<QToolButton*>(QStringLiteral("btnCariRehber"))->isVisible(),
             ana->context().properties->CokluCari);
    QVERIFY(!ana->findChild<QToolButton*>(QStringLiteral("btnPlasiyer"))->isVisible());
    QVERIFY(ana->findChild<QComboBox*>(QStringLiteral("cmbPlasiyer"))->count() > 0);
    QVERIFY(ana->findChild<QTimer*>(QStringLiteral("TimerVersiyonKontrol"))->isActive());
    // The rights rows reached the grid columns of the pages.
    QVERIFY(TKayitciSayfa::ogeler.contains(QStringLiteral("grdAramaViewBakiye")));

    // A positive id whose record is open shows the login was recorded on the server; after close()
    // the same id must be closed.
    const int id = ana->BaglantiID();
    QVERIFY(id > 0);
    QVERIFY(baglantiAcikMi(id));
    // The demo dealer's basket holds rows and the demo settings ask about them: the basket
    // question replaces the plain exit question.
    m_dialoglar->cevapla({true});
    QVERIFY(ana->close());
    QCOMPARE(m_dialoglar->sorular,
             QStringList{QStringLiteral(
                 "Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.")});
    QVERIFY(!baglantiAcikMi(id));
}

void TstBaslangic::haklarUygulanir_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<bool>("siparis");
    QTest::addColumn<bool>("miktar");
    QTest::addColumn<bool>("resim");
    QTest::addColumn<bool>("hareket");
    // Three rows: full rights; the same dealer on terminal 12 without ordering; customer
    // 120.02.001 on terminal 1, without quantity or picture rights and, from initTestCase, without
    // the movement right.
    QTest::newRow("tam yetkili") << "120.01.001" << 1 << true << true << true << true;
    QTest::newRow("terminal 12 sipariş veremez")
        << "120.01.001" << 12 << false << true << true << true;
    QTest::newRow("miktar, resim ve hareket yok")
        << "120.02.001" << 1 << true << false << false << false;
}

void TstBaslangic::haklarUygulanir() {
    QFETCH(QString, kod);
    QFETCH(int, terminal);
    QFETCH(bool, siparis);
    QFETCH(bool, miktar);
    QFETCH(bool, resim);
    QFETCH(bool, hareket);
    auto ana = anaPencere(1, terminal);
    // A tab page of a page: the rights hide its tab, not only its content.
    auto* sekmeler = new QTabWidget(ana->sayfa(QStringLiteral("tabFinans")));
    auto* cariHareket = new QWidget;
    cariHareket->setObjectName(QStringLiteral("tabCariHareket"));
    sekmeler->addTab(new QWidget, QStringLiteral("Yaşlandırma"));
    sekmeler->addTab(cariHareket, QStringLiteral("Cari Hareket"));
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(kod, QStringLiteral("1234")));
    ana->BaslangicSirasi();
    QVERIFY(ana->durum().girisOK);
    QCOMPARE(ana->context().user->SiparisGecebilme, siparis);
    // The quantity right governs two grid columns, grdAramaViewBakiye and Grdv_Spt_Bakiye.
    QCOMPARE(TKayitciSayfa::ogeler.value(QStringLiteral("grdAramaViewBakiye")), miktar);
    QCOMPARE(TKayitciSayfa::ogeler.value(QStringLiteral("Grdv_Spt_Bakiye")), miktar);
    QCOMPARE(TKayitciSayfa::ogeler.value(QStringLiteral("grdAramaViewResim")), resim);
    QCOMPARE(sekmeler->isTabVisible(1), hareket);
    QVERIFY(sekmeler->isTabVisible(0));
    // The card-payment button needs the setting and the terminal's right.
    QCOMPARE(ana->findChild<QAction*>(QStringLiteral("btnSanalPosAction"))->isVisible(),
             ana->context().properties->SanalPos && terminal != 12);
    // Cleared before ana goes out of scope, as in the other tests that log in, leaving the window
    // in the not-logged-in state that plasiyerCariSecmezseBiter shows ending with no exit question
    // and no logout.
    ana->durum().girisOK = false;
}

void TstBaslangic::bayiGrubundakiCariyeGecer_data() {
    QTest::addColumn<bool>("cokluCari");
    QTest::newRow("ayar açık") << true;
    QTest::newRow("ayar kapalı") << false;
}

void TstBaslangic::bayiGrubundakiCariyeGecer() {
    QFETCH(bool, cokluCari);
    // Several accounts of one dealer: the server's setting lets him switch among his own group
    // only. The start reads the setting, so it is set where the start reads it.
    TSorgu ayar(m_vt->db(), QStringLiteral("update tb_ayarlar set coklucari = :DEGER"));
    // Bound as a parameter; TGeriAl reuses the same TSorgu.
    ayar.param(QStringLiteral("DEGER"), cokluCari).calistir();
    // Its destructor runs on every return from the function, including the early return of a
    // failed QCOMPARE, and sets the setting back to true for later tests.
    struct TGeriAl {
        TSorgu& ayar;
        ~TGeriAl() { ayar.param(QStringLiteral("DEGER"), true).calistir(); }
    } geriAl{ayar};
    auto ana = anaPencere(1, 1);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("120.01.001"), QStringLiteral("1234")));
    ana->BaslangicSirasi();
    QVERIFY(ana->durum().girisOK);
    // The window must have read the value just written.
    QCOMPARE(ana->context().properties->CokluCari, cokluCari);
    QCOMPARE(ana->findChild<QToolButton*>(QStringLiteral("btnCariRehber"))->isVisible(), cokluCari);
    auto* cariSecim = ana->findChild<QAction*>(QStringLiteral("ackCariSecim"));
    QCOMPARE(cariSecim->isEnabled(), cokluCari);
    QStringList gorulen;
    TRehberSorgusu sorgu;
    // Records every customer code the search returns and keeps the query's text and parameters,
    // then selects 120.01.002 in the grid.
    TRehber::gostericiKur([&gorulen, &sorgu](TBaseRehberForm& pencere) {
        pencere.show();
        sorgu = pencere.sorgu();
        pencere.Bul();
        for (int i = 0; i < pencere.model()->rowCount(); ++i)
            gorulen << pencere.model()->deger(i, QStringLiteral("cari_kod")).toString();
        auto* grid = pencere.findChild<QAbstractItemView*>(QStringLiteral("grdRehber"));
        grid->setCurrentIndex(
            grid->model()->index(gorulen.indexOf(QStringLiteral("120.01.002")), 0));
        pencere.Sec();
        return pencere.result();
    });
    cariSecim->trigger();
    // With the setting off the handler never runs, so gorulen stays empty and the customer is
    // unchanged.
    if (!cokluCari) {
        // Nothing to choose from: the lookup never opens.
        QVERIFY(gorulen.isEmpty());
        QCOMPARE(ana->context().user->CariKodu, QStringLiteral("120.01.001"));
        ana->durum().girisOK = false;
        return;
    }
    // Sorted so the check does not depend on the order the search returns rows in.
    gorulen.sort();
    QCOMPARE(gorulen, (QStringList{QStringLiteral("120.01.001"), QStringLiteral("120.01.002")}));
    // The group code is bound, never written into the text.
    QVERIFY2(!sorgu.metin.contains(QStringLiteral("GRP01")), qPrintable(sorgu.metin));
    QVERIFY(
        sorgu.parametreler.contains(qMakePair(QStringLiteral("AYNIKOD"), QStringLiteral("GRP01"))));
    QCOMPARE(ana->context().user->CariKodu, QStringLiteral("120.01.002"));
    ana->durum().girisOK = false;
}

void TstBaslangic::ayniCariGruplari() {
    auto ana = anaPencere(1, 1);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("120.01.001"), QStringLiteral("1234")));
    ana->BaslangicSirasi();
    // Moves 120.02.001 into group TEK on its own; the checks then expect true only for a group
    // with more than one account.
    TSorgu(m_vt->db(),
           QStringLiteral("update tb_carisabit set aynicari = 'TEK' where cari_kod = '120.02.001'"))
        .calistir();
    // GRP01 holds two accounts and gives true, TEK holds one and gives false; an empty code gives
    // false, and so does the quote-bearing code, which must find nothing rather than widen the
    // match.
    QVERIFY(ana->AyniCariVarMi(QStringLiteral("GRP01")));
    QVERIFY(!ana->AyniCariVarMi(QStringLiteral("TEK")));
    QVERIFY(!ana->AyniCariVarMi(QString()));
    QVERIFY(!ana->AyniCariVarMi(QStringLiteral("YOK' OR '1'='1")));
    ana->durum().girisOK = false;
}

void TstBaslangic::plasiyerCariSecer() {
    // Mode 0 and terminal 0, as in the representative tests.
    auto ana = anaPencere(0, 0);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("plasiyer2"), QStringLiteral("1234")));
    // Empty filter: at the start the lookup chooses its first row.
    rehberBetigi(QString());
    ana->BaslangicSirasi();
    QVERIFY(ana->durum().girisOK);
    const TProgramUser& u = *ana->context().user;
    // "E" marks a representative.
    QCOMPARE(u.Plasiyermi, QStringLiteral("E"));
    QVERIFY(!u.CariKodu.isEmpty());
    QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("lblMusteriAdi"))->text(), u.Cariisim);
    QVERIFY(ana->findChild<QToolButton*>(QStringLiteral("btnCariRehber"))->isVisible());
    QVERIFY(ana->findChild<QAction*>(QStringLiteral("ackCariSecim"))->isEnabled());
    QVERIFY(ana->findChild<QToolButton*>(QStringLiteral("btnPlasiyer"))->isVisible());
    QVERIFY(ana->findChild<QToolButton*>(QStringLiteral("btnMusteriBilgi"))->isVisible());

    // Switching to another customer through the action.
    const QString ilk = u.CariKodu;
    rehberBetigi(QString());
    // Replaces the script just set: this one picks the last row, so with more than one customer
    // listed the code changes.
    TRehber::gostericiKur([](TBaseRehberForm& pencere) {
        pencere.show();
        pencere.Bul();
        auto* grid = pencere.findChild<QAbstractItemView*>(QStringLiteral("grdRehber"));
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
        pencere.Sec();
        return pencere.result();
    });
    ana->findChild<QAction*>(QStringLiteral("ackCariSecim"))->trigger();
    QVERIFY(u.CariKodu != ilk);
    // The status bar follows the switch.
    QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("stbKodu"))->text(),
             QStringLiteral("Kodu : ") + u.CariKodu);
    ana->durum().girisOK = false;
}

void TstBaslangic::plasiyerCariSecmezseBiter() {
    auto ana = anaPencere(0, 0);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("plasiyer1"), QStringLiteral("1234")));
    // The lookup is cancelled at the start.
    rehberBetigi(QString(), false);
    QSignalSpy bitti(ana.get(), &TfrmListeMain::baslangicBitti);
    ana->BaslangicSirasi();
    QVERIFY(!ana->durum().girisOK);
    QCOMPARE(bitti.size(), 0);
    // The window hides through the event loop, hence QTRY.
    QTRY_VERIFY(!ana->isVisible());
    // No exit question and no logout.
    QVERIFY(m_dialoglar->sorular.isEmpty());
    QVERIFY(baglantiAcikMi(ana->dataModul()->baglantiID()));
}

void TstBaslangic::cariSecimiIptalMesajiTekrarlar() {
    auto ana = anaPencere(0, 0);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("plasiyer2"), QStringLiteral("1234")));
    // A customer locked for invoices.
    TSorgu kilitli(m_vt->db(),
                   QStringLiteral("select cari_isim from VW_CARI where cari_durumu = 'B' limit 1"));
    kilitli.ac();
    QVERIFY(!kilitli.bos());
    rehberBetigi(kilitli.alan(QStringLiteral("cari_isim")).toString());
    ana->BaslangicSirasi();
    // The locked status reaches the user object.
    QCOMPARE(ana->context().user->Durumu, QStringLiteral("B"));
    const QString secilen = ana->context().user->CariKodu;
    // Cleared so the following checks see only what the cancelled reselection produces.
    m_dialoglar->mesajlar.clear();
    rehberBetigi(QString(), false);
    ana->findChild<QAction*>(QStringLiteral("ackCariSecim"))->trigger();
    // Cancelling keeps the customer but repeats its warnings: the lock first, then at most one
    // overdue-debt message.
    QCOMPARE(ana->context().user->CariKodu, secilen);
    // The lock again, then the customer's overdue debt if it has any.
    const QStringList mesajlar = mesajMetinleri();
    QVERIFY(!mesajlar.isEmpty());
    QCOMPARE(mesajlar.first(), QStringLiteral("Müşteri Fatura işlemlerine kilitli"));
    for (const QString& m : mesajlar.mid(1))
        QVERIFY2(m.startsWith(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")),
                 qPrintable(m));
    QVERIFY(mesajlar.size() <= 2);
    ana->durum().girisOK = false;
}

// A representative is warned of the chosen customer's overdue debt at the start and again when
// he chooses a customer.
void TstBaslangic::vadeUyarisiCariSecilince() {
    auto ana = anaPencere(0, 0);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("plasiyer2"), QStringLiteral("1234")));
    // This name is the demo dealer's, so the lookup lands on 120.01.001 and its known overdue
    // message.
    rehberBetigi(QStringLiteral("Şahin Oto Yedek Parça Ltd. Şti."));
    ana->BaslangicSirasi();
    QCOMPARE(ana->context().user->CariKodu, QStringLiteral("120.01.001"));
    QVERIFY2(mesajMetinleri().contains(DemoBayiVadeUyarisi()),
             qPrintable(mesajMetinleri().join('|')));
    // Cleared so the second check counts only the reselection's messages; the script installed
    // above still filters by the same name.
    m_dialoglar->mesajlar.clear();
    ana->findChild<QAction*>(QStringLiteral("ackCariSecim"))->trigger();
    QCOMPARE(mesajMetinleri(), QStringList{DemoBayiVadeUyarisi()});
    ana->durum().girisOK = false;
}

// A dealer on his initial password changes it first; only then may his session choose him,
// and the start goes on with him in context.
void TstBaslangic::ilkSifreDegisinceBayiYuklenir() {
    auto ana = anaPencere(1, 1);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("120.01.002"), QStringLiteral("vlm")));
    m_dialoglar->pencereyiYonet(QStringLiteral("frmUserPasswordChange"), [](QDialog& pencere) {
        pencere.show();
        // Old, new and confirmation filled, then OK; the window's result goes back to the start.
        pencere.findChild<QLineEdit*>(QStringLiteral("edtOldPassword"))->setText("vlm");
        pencere.findChild<QLineEdit*>(QStringLiteral("edtNewPassword"))->setText("Yeni.2026");
        pencere.findChild<QLineEdit*>(QStringLiteral("edtConfirmPassword"))->setText("Yeni.2026");
        pencere.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        return pencere.result();
    });
    QSignalSpy bitti(ana.get(), &TfrmListeMain::baslangicBitti);
    ana->BaslangicSirasi();
    QCOMPARE(bitti.size(), 1);
    QVERIFY(ana->durum().girisOK);
    // The flag is cleared once the change succeeded.
    QVERIFY(!ana->durum().sifreDegismeli);
    const TProgramUser& u = *ana->context().user;
    QCOMPARE(u.CariKodu, QStringLiteral("120.01.002"));
    QVERIFY(!u.Cariisim.isEmpty());
    QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("lblMusteriAdi"))->text(), u.Cariisim);
    const QStringList mesajlar = mesajMetinleri();
    QVERIFY(!mesajlar.isEmpty());
    // The success message comes first.
    QCOMPARE(mesajlar.first(), QStringLiteral("Şifreniz başarıyla değiştirildi...."));
    // Then only the new customer's overdue debt.
    for (const QString& m : mesajlar.mid(1))
        QVERIFY2(m.startsWith(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")),
                 qPrintable(m));
    ana->durum().girisOK = false;
}

// A customer the session may not work for: the server's message, and the customer in context,
// the name bar and the status bar stay as they were.
void TstBaslangic::yetkisizCariSecilmez() {
    auto ana = anaPencere(1, 1);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("120.01.001"), QStringLiteral("1234")));
    ana->BaslangicSirasi();
    QVERIFY(ana->durum().girisOK);
    m_dialoglar->mesajlar.clear();
    TProgramUser& u = *ana->context().user;
    const QString isim = u.Cariisim;
    QSignalSpy degisen(&u, &TProgramUser::cariDegisti);
    // The dealer's session tries to load an account it has no right to; false is the expected
    // answer.
    QVERIFY(!u.MusteriYukle(ana->dataModul()->dbSirket(), QStringLiteral("120.02.001")));
    // Exactly one warning, carrying the server's text with the refused code.
    QCOMPARE(m_dialoglar->mesajlar.size(), 1);
    QCOMPARE(m_dialoglar->mesajlar.first().first,
             QStringLiteral("Bu cari için yetkiniz yok: 120.02.001"));
    QCOMPARE(m_dialoglar->mesajlar.first().second, TMesajTipi::Dikkat);
    // No cariDegisti, so nothing bound to the user refreshes.
    QCOMPARE(degisen.size(), 0);
    QCOMPARE(u.CariKodu, QStringLiteral("120.01.001"));
    QCOMPARE(u.Cariisim, isim);
    QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("lblMusteriAdi"))->text(), isim);
    QCOMPARE(ana->findChild<QLabel*>(QStringLiteral("stbKodu"))->text(),
             QStringLiteral("Kodu : 120.01.001"));
    // The program goes on: the session still works for its own customer.
    QVERIFY(ana->durum().girisOK);
    // The same call succeeds for the session's own customer.
    QVERIFY(u.MusteriYukle(ana->dataModul()->dbSirket(), QStringLiteral("120.01.001")));
    ana->durum().girisOK = false;
}

void TstBaslangic::kopanBaglantiSessizceDoner() {
    auto ana = anaPencere(1, 1);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("120.01.001"), QStringLiteral("1234")));
    ana->BaslangicSirasi();
    QVERIFY(ana->durum().girisOK);
    // Removed so that its absence at the end shows the reconnect logged no error.
    QFile::remove(ana->hataGunluguYolu());
    m_dialoglar->mesajlar.clear();
    // A QSqlDatabase copy refers to the same named connection, so db and kendi reach the program's
    // connection even after it reconnects.
    QSqlDatabase db = ana->dataModul()->dbSirket();
    TSorgu kendi(db, QStringLiteral("select pg_backend_pid() as pid"));
    kendi.ac();
    const int eskiPid = kendi.alan(QStringLiteral("pid")).toInt();
    // The session bound at login; after the reconnect it must be the same one.
    const QString oturum = ana->dataModul()->oturum();
    QVERIFY(!oturum.isEmpty());

    // The server ends the program's backend, as a restart or an administrator would.
    TSorgu(m_vt->db(), QStringLiteral("select pg_terminate_backend(%1)").arg(eskiPid)).ac();
    bool hataGeldi = false;
    // The failing query runs from the event loop, as the program's own queries would; the flag
    // shows it ran.
    QTimer::singleShot(0, ana.get(), [&] {
        hataGeldi = true;
        TSorgu(ana->dataModul()->dbSirket(), QStringLiteral("select 1")).ac();
    });
    QTRY_VERIFY(hataGeldi);
    // 50 ms more of event processing before the new backend's pid is read.
    QTest::qWait(50);
    kendi.ac();
    // A different pid shows the connection was opened again.
    QVERIFY(kendi.alan(QStringLiteral("pid")).toInt() != eskiPid);
    QVERIFY(ana->durum().girisOK);
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
    QVERIFY(!QFile::exists(ana->hataGunluguYolu()));
    // The new connection works for the same login: the session's procedures answer on it.
    QCOMPARE(ana->dataModul()->oturum(), oturum);
    // Rights, exchange rate and customer loading all go through the reconnected session.
    QVERIFY(ana->dataModul()->CariYetkileri(QStringLiteral("120.01.001"), 1).SIPARIS_GECME);
    QVERIFY(ana->DovizKuru(1) > 0);
    QVERIFY(ana->context().user->MusteriYukle(db, QStringLiteral("120.01.002")));
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
    ana->durum().girisOK = false;
}

// The server ended the session while the connection was gone (an administrator, a newer
// login): the reconnect cannot bind it, and the program ends as when the machine is gone.
void TstBaslangic::oturumDonmezseProgramBiter() {
    auto ana = anaPencere(1, 1);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("120.01.001"), QStringLiteral("1234")));
    ana->BaslangicSirasi();
    QVERIFY(ana->durum().girisOK);
    QVERIFY(!ana->dataModul()->oturum().isEmpty());
    m_dialoglar->mesajlar.clear();
    const int eskiPid = programPid(*ana);
    // Closes the session's row for that backend first, so that when the connection comes back the
    // session cannot be bound again.
    TSorgu(m_vt->db(), QStringLiteral("update tb_oturum set kapanis = now() where pid = :PID "
                                      "and kapanis is null"))
        .param(QStringLiteral("PID"), eskiPid)
        .calistir();
    TSorgu(m_vt->db(), QStringLiteral("select pg_terminate_backend(%1)").arg(eskiPid)).ac();
    QTimer::singleShot(0, ana.get(), [&] {
        TSorgu(ana->dataModul()->dbSirket(), QStringLiteral("select 1")).ac();
    });
    // The warning arrives through the event loop; QTRY waits for it.
    QTRY_COMPARE(m_dialoglar->mesajlar.size(), 1);
    QCOMPARE(m_dialoglar->mesajlar.first().first,
             QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"));
    QCOMPARE(m_dialoglar->mesajlar.first().second, TMesajTipi::Dikkat);
    QVERIFY(!ana->durum().girisOK);
    QTRY_VERIFY(!ana->isVisible());
    // The session and the company connection are both cleared.
    QVERIFY(ana->dataModul()->oturum().isEmpty());
    QVERIFY(!ana->dataModul()->sirketBagliMi());
}

void TstBaslangic::baglantiDonmezseProgramBiter() {
    auto ana = anaPencere(1, 1);
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"),
                                GirisBetigi(QStringLiteral("120.01.001"), QStringLiteral("1234")));
    ana->BaslangicSirasi();
    QVERIFY(ana->durum().girisOK);
    m_dialoglar->mesajlar.clear();
    // The database stops taking connections, then the program's backend goes.
    const QString ad = m_vt->veritabaniAdi();
    // A database cannot refuse connections from inside itself.
    QSqlDatabase yonetim =
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("yonetim"));
    // The owner role's details, pointed at the postgres database so that the ALTER runs from
    // outside the test database.
    TBaglantiBilgisi sahip =
        m_vt->baglantiBilgisi(QStringLiteral("yonetim"), TTestVeritabani::TRol::Sahip);
    sahip.veritabani = QStringLiteral("postgres");
    sahip.Uygula(yonetim);
    QVERIFY(yonetim.open());
    // From here on the test database refuses new connections, so the program's reconnect cannot
    // open.
    SqlCalistir(yonetim, QStringLiteral("alter database \"%1\" allow_connections false").arg(ad));
    // Ends every backend of the test database except the test's own, the program's among them.
    TSorgu(m_vt->db(),
           QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                          "where datname = current_database() and pid <> pg_backend_pid()"))
        .ac();
    QTimer::singleShot(0, ana.get(), [&] {
        TSorgu(ana->dataModul()->dbSirket(), QStringLiteral("select 1")).ac();
    });
    QTRY_COMPARE(m_dialoglar->mesajlar.size(), 1);
    QCOMPARE(m_dialoglar->mesajlar.first().first,
             QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"));
    QVERIFY(!ana->durum().girisOK);
    QTRY_VERIFY(!ana->isVisible());
    // Connections are allowed again before the administrative connection is dropped.
    SqlCalistir(yonetim, QStringLiteral("alter database \"%1\" allow_connections true").arg(ad));
    yonetim.close();
    // Every handle to the "yonetim" connection is released before removeDatabase, which Qt needs
    // in order to remove it without a warning.
    yonetim = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("yonetim"));
}

int main(int argc, char** argv) {
    // The program's own application class instead of QTEST_MAIN, so the tests run under the same
    // application object as the program.
    TApplication app(argc, argv);
    TstBaslangic test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_baslangic.moc"
