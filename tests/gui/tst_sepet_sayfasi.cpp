// The basket page against the real server on a workstation's logged-in connection: totals of
// the ticked rows, scopes, ticking one row or all of them, deleting a row or the whole basket,
// the current row across reloads, the exit question's basket check, the suppliable totals only
// when switched on, the columns by rights and by the column layout, the open-basket lookups;
// and the grid's row colours from a fixture.
#include "basket/TSepetGridi.h"
#include "basket/TSepetModeli.h"
#include "basket/TSepetSayfasi.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "urun/UrunPencereArgumanlari.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/TKolonDuzeni.h"
#include "shell/TTema.h"
#include "shell/URehber.h"
#include "shell/uBaseRehberForm.h"
#include "support/DemoGirisi.h"
#include "support/OturumluBaglanti.h"
#include "support/SahteKayit.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// The dealer the test user logs in as, used both as its user code and its customer code; init
// deletes this customer's basket rows so every database test starts from an empty basket.
const QString Bayi = QStringLiteral("120.01.001");
// The customer of the TYazan::DigerCari rows; the scope tests check that ticking, unticking and
// deleting never reach its rows, and init empties its basket too.
const QString DigerBayi = QStringLiteral("120.02.001");
// The representative code that satirEkle writes to plasiyer_kodu and kayit_id for TYazan::Plasiyer
// rows.
const QString Plasiyer = QStringLiteral("plasiyer1");
// Product codes written into test baskets; ciftTiklama's data expects Urun to have equivalents and
// a picture with the name shown there and Urun2 neither, so the test database must hold them that
// way.
const QString Urun = QStringLiteral("VLM-NVF-10001");
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
const QString Urun3 = QStringLiteral("VLM-KRŞ-40001");

// Who wrote a basket row: this dealer on the page's terminal, the dealer on another terminal,
// a representative; or the row is in another customer's basket.
enum class TYazan { BuTerminal, DigerTerminal, Plasiyer, DigerCari };

// Builds a fake result row from braced name/value pairs so the grid and model tests (colours,
// hints, copying) can load rows without a database.
QSqlRecord kayit(std::initializer_list<std::pair<const char*, QVariant>> alanlar) {
    return SahteKayit(alanlar);
}

// Puts the program's hooks back whatever a test did with them.
struct TRehberTemizle {
    // Installs an empty lookup display hook; a test creates this guard on the stack before
    // installing its own hook, so the hook is removed even when a failed check returns early.
    ~TRehberTemizle() { TRehber::gostericiKur({}); }
};

} // namespace

// Registers TYazan with the meta-type system so QList<TYazan> can be a QTest data column in
// tumunuSecKapsamla_data.
Q_DECLARE_METATYPE(TYazan)

class TstSepetSayfasi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void satirRengi_data();
    void satirRengi();
    void toplamlarSeciliSatirlardan();
    void tekSatirSecimiYazilir();
    void tumunuSecKapsamla_data();
    void tumunuSecKapsamla();
    void bosSepetteTumunuSec();
    void satirSilinir();
    void tumSepetSilinir_data();
    void tumSepetSilinir();
    void silmeHatasindaDaYenilenir();
    void odakliSatirKorunur();
    void sepetDoluMu();
    void karsilanabilirKapaliykenCagrilmaz();
    void kolonlarYetkiyle_data();
    void kolonlarYetkiyle();
    void kolonDuzeniKolonlari();
    void notSiniri();
    void acikSepetRehberleri_data();
    void acikSepetRehberleri();
    void baskaIslemlerKayitliDegilken();
    void ipuclari_data();
    void ipuclari();
    void sayfaAcilinca();
    void siralamaKorunur();
    void ciftTiklama_data();
    void ciftTiklama();
    void stokKoduKopyalanir_data();
    void stokKoduKopyalanir();

private:
    void yeniSayfa();
    int satirEkle(TYazan yazan, const QString& urun, double miktar, int onay) const;
    int onayi(int anahtar) const;
    int sayi(const QString& sql) const;
    void istemciHakki(const QString& imza, bool ver) const;
    double tutar(const char* ad) const;
    QAction* eylem(const char* ad) const;
    void kapsamSec(int indeks);

    // Folder for the TProperties that init builds for each test on its path.
    QTemporaryDir m_klasor;
    // Stays null when TTestVeritabani::hazir() is false; init then skips emptying the baskets and
    // logging in.
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TProperties> m_properties;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TDataListeModul> m_data;
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    // m_durum, m_islemler and m_context are members the page reaches through m_context's raw
    // pointers, so they must outlive m_sayfa.
    TProgramDurumu m_durum;
    // Registry of named operations; tests register lambdas that capture their own locals, which is
    // why cleanup registers empty handlers under those names.
    TAdliIslemler m_islemler;
    TAppContext m_context;
    // Recreated for each test by yeniSayfa and reset first in cleanup and cleanupTestCase, because
    // it is built on m_context, which points at the objects reset after it.
    std::unique_ptr<TSepetSayfasi> m_sayfa;
};

// Opens the test database once for the run and sets the demo password of Bayi; DemoSifresiKur
// returns an empty string when it succeeds, so any returned text fails the run with that text.
void TstSepetSayfasi::initTestCase() {
    QVERIFY(m_klasor.isValid());
    if (!TTestVeritabani::hazir())
        return;
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false, 1), QString());
}

// Teardown order follows the dependencies: the page goes before the data module whose connection
// it uses, and that module goes before the database it connected to.
void TstSepetSayfasi::cleanupTestCase() {
    m_sayfa.reset();
    m_data.reset();
    m_vt.reset();
}

// Each test gets fresh dialogs, properties, user and data module; the user is dealer Bayi, not a
// representative ("H"), on terminal 1 with user type 0, which the rights and lookup tests later
// change on this same object.
void TstSepetSayfasi::init() {
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_properties = std::make_unique<TProperties>(m_klasor.path());
    m_user = std::make_unique<TProgramUser>();
    m_user->KullaniciKodu = Bayi;
    m_user->CariKodu = Bayi;
    m_user->Plasiyermi = QStringLiteral("H");
    m_user->TerninalNo = 1;
    m_user->KullaniciTipi = 0;
    m_data = std::make_unique<TDataListeModul>();
    // Empties both customers' baskets so row counts start from zero, then opens the company
    // connection and logs in as Bayi on terminal 1; a refused login stops the test here.
    if (m_vt) {
        SqlCalistir(m_vt->db(),
                    QStringLiteral("delete from tb_sepet where cari_kodu in ('%1', '%2')")
                        .arg(Bayi, DigerBayi));
        m_data->sirketBaglantisiniAc(m_vt->baglantiBilgisi(QStringLiteral("120.01.001.t1.v1")));
        const TDemoGirisi giris = DemoGirisi(m_data->dbSirket(), Bayi, 1, false);
        QVERIFY2(giris.kabul(), qPrintable(giris.hata));
    }
    // girisOK is set so the page acts as after a login; sayfaAcilinca shows that with it false,
    // showing the page neither asks nor reads.
    m_durum = TProgramDurumu();
    m_durum.girisOK = true;
    m_durum.aktifSekme = QStringLiteral("tabSepet");
    // The context is rebuilt before the page is made, so it points at this test's objects and not
    // at the ones cleanup destroyed.
    m_context = TAppContext();
    m_context.properties = m_properties.get();
    m_context.user = m_user.get();
    m_context.data = m_data.get();
    m_context.durum = &m_durum;
    m_context.islemler = &m_islemler;
    yeniSayfa();
}

// The page goes first since it holds the context; the five operations are registered empty so no
// handler from this test, whose captured locals are gone, is called by the next one.
void TstSepetSayfasi::cleanup() {
    m_sayfa.reset();
    for (const char* ad :
         {"SiparisEkle", "MuadilleriGoster", "ResimGoster", "SepetCariDegistir", "HemenSiparis"})
        m_islemler.kaydet(QLatin1String(ad), {});
    m_data.reset();
    m_user.reset();
    m_properties.reset();
    m_dialoglar.reset();
}

// Gives the page a fixed size so its grid has real geometry for tests that locate cells on screen.
void TstSepetSayfasi::yeniSayfa() {
    m_sayfa = std::make_unique<TSepetSayfasi>(m_context);
    m_sayfa->resize(1200, 700);
}

// Inserts one row straight into tb_sepet and returns its inckeyno from the returning clause; the
// writer picks the fields, e.g. TYazan::DigerTerminal with onay 1 gives customer Bayi, terminal 2,
// plasiyermi "H", no representative code, kayit_id Bayi and sp_onay 1, while TYazan::DigerCari
// only changes the customer to DigerBayi.
int TstSepetSayfasi::satirEkle(TYazan yazan, const QString& urun, double miktar, int onay) const {
    const bool plasiyer = yazan == TYazan::Plasiyer;
    TSorgu q(m_vt->db(),
             QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                            "plasiyer_kodu, terminal_no, kayit_id, sp_onay) values "
                            "(:CARI, :URUN, :MIKTAR, :PLSMI, :PLSKODU, :TERMINAL, :KAYIT, :ONAY) "
                            "returning inckeyno"));
    q.param(QStringLiteral("CARI"), yazan == TYazan::DigerCari ? DigerBayi : Bayi)
        .param(QStringLiteral("URUN"), urun)
        .param(QStringLiteral("MIKTAR"), miktar)
        .param(QStringLiteral("PLSMI"), plasiyer ? QStringLiteral("E") : QStringLiteral("H"))
        .param(QStringLiteral("PLSKODU"), plasiyer ? Plasiyer : QString())
        .param(QStringLiteral("TERMINAL"), yazan == TYazan::DigerTerminal ? 2 : 1)
        .param(QStringLiteral("KAYIT"), plasiyer ? Plasiyer : Bayi)
        .param(QStringLiteral("ONAY"), onay);
    q.ac();
    return q.alan(QStringLiteral("inckeyno")).toInt();
}

// Reads a row's tick by its key; through sayi, a row that no longer exists reads as 0.
int TstSepetSayfasi::onayi(int anahtar) const {
    return sayi(QStringLiteral("select sp_onay from tb_sepet where inckeyno = %1").arg(anahtar));
}

// Returns the first column of the first row as an int; an empty result gives 0 because
// QList::value returns a default-constructed value for a missing index.
int TstSepetSayfasi::sayi(const QString& sql) const {
    TSorgu q(m_vt->db(), sql);
    q.ac();
    return q.satirlar().value(0).value(0).toInt();
}

// Takes the workstations' right to run one procedure, or gives it back.
void TstSepetSayfasi::istemciHakki(const QString& imza, bool ver) const {
    SqlCalistir(m_vt->db(), QStringLiteral("%1 execute on function dbo.%2 %3 %4")
                                .arg(ver ? QStringLiteral("grant") : QStringLiteral("revoke"), imza,
                                     ver ? QStringLiteral("to") : QStringLiteral("from"),
                                     m_vt->kullanici(TTestVeritabani::TRol::Istemci)));
}

// Reads the box's numeric "tutar" property rather than its formatted text; a missing box warns and
// gives NaN, which fails every abs(...) < 0.01 check and every QCOMPARE against a number.
double TstSepetSayfasi::tutar(const char* ad) const {
    auto* kutu = m_sayfa->findChild<QLineEdit*>(QLatin1String(ad));
    if (!kutu) {
        qWarning("no %s", ad);
        return NAN;
    }
    return kutu->property("tutar").toDouble();
}

// Finds a page action by object name; returns null when the page has none.
QAction* TstSepetSayfasi::eylem(const char* ad) const {
    return m_sayfa->findChild<QAction*>(QLatin1String(ad));
}

// Clicks rdoSepet0 (this user's basket) or rdoSepet1 (whole basket); the tests check the grid
// right after, so the click itself reloads it. QVERIFY here returns only from this helper, not
// from the calling test.
void TstSepetSayfasi::kapsamSec(int indeks) {
    auto* secenek = m_sayfa->findChild<QRadioButton*>(QStringLiteral("rdoSepet%1").arg(indeks));
    QVERIFY(secenek);
    secenek->click();
}

// beklenen names one of the three colours by its position in satirRengi's table; hata says whether
// the model must report a colour error.
void TstSepetSayfasi::satirRengi_data() {
    QTest::addColumn<QVariant>("kampanya");
    QTest::addColumn<QVariant>("renk");
    QTest::addColumn<QString>("beklenen"); // ilk, kampanya, renk2
    QTest::addColumn<bool>("hata");
    // Worked cases: kampanya 1 with renk 0 takes the campaign colour; renk 2 with kampanya 2 takes
    // renk2; a null int and an empty string count as no colour; text that is no number in either
    // field gives the plain colour plus an error.
    QTest::newRow("düz") << QVariant(0) << QVariant(0) << "ilk" << false;
    QTest::newRow("kampanya") << QVariant(1) << QVariant(0) << "kampanya" << false;
    QTest::newRow("renk kampanyayı geçer") << QVariant(2) << QVariant(2) << "renk2" << false;
    QTest::newRow("boş değerler") << QVariant(QMetaType::fromType<int>()) << QVariant(QString())
                                  << "ilk" << false;
    QTest::newRow("sayı olmayan renk")
        << QVariant(0) << QVariant(QStringLiteral("mavi")) << "ilk" << true;
    QTest::newRow("sayı olmayan kampanya")
        << QVariant(QStringLiteral("x")) << QVariant(0) << "ilk" << true;
}

// The rows' colours follow the rule every product grid uses; a colour field that is no number
// is reported (the page shows it as "Hata : ") and the row keeps its plain colour.
void TstSepetSayfasi::satirRengi() {
    QFETCH(QVariant, kampanya);
    QFETCH(QVariant, renk);
    QFETCH(QString, beklenen);
    QFETCH(bool, hata);
    // renk2 gets a colour unlike the defaults so a wrong pick cannot compare equal by chance; the
    // getter returns the address of this local, which lives until the model is gone.
    TGridStilleri stil = VarsayilanGridStilleri();
    stil.renk2 = QColor(10, 20, 30);
    TSepetModeli model;
    model.setStiller([&stil] { return &stil; });
    model.yukle(
        {kayit({{"INCKEYNO", 1}, {"stok_kodu", Urun}, {"KAMPANYA", kampanya}, {"RENK1", renk}})});
    // Parallel tables: adlar.indexOf(beklenen) picks the colour, e.g. "renk2" gives index 2 and
    // QColor(10, 20, 30).
    const QColor renkler[] = {stil.ilkSatir, stil.kampanya, stil.renk2};
    const QStringList adlar{QStringLiteral("ilk"), QStringLiteral("kampanya"),
                            QStringLiteral("renk2")};
    const QModelIndex hucre = model.index(0, model.kolonNo(QStringLiteral("grdv_Spt_StokKodu")));
    QCOMPARE(hucre.data(Qt::BackgroundRole).value<QColor>(), renkler[adlar.indexOf(beklenen)]);
    QCOMPARE(!model.renkHatasi().isEmpty(), hata);
}

// The five totals are those of the ticked rows only, as the grid's own rows add them up.
void TstSepetSayfasi::toplamlarSeciliSatirlardan() {
    // The expected totals come from the grid's own values: gross is Liste_fiat times miktar over
    // ticked rows, discount is gross minus NETTOPLAM, VAT is KDVLINETTOPLAM minus NETTOPLAM and
    // the grand total is KDVLINETTOPLAM.
    VERITABANI_GEREKLI();
    satirEkle(TYazan::BuTerminal, Urun, 3, 1);
    satirEkle(TYazan::BuTerminal, Urun2, 2, 1);
    satirEkle(TYazan::BuTerminal, Urun3, 5, 0);
    m_sayfa->actSepetOpenExecute();
    TSepetGridi* grid = m_sayfa->grid();
    QCOMPARE(grid->satirSayisi(), 3);
    // butunBrut also adds the unticked row, so the check below fails if that row has no price and
    // could not tell ticked-only totals from all-row totals.
    double brut = 0, net = 0, kdvli = 0, butunBrut = 0;
    for (int i = 0; i < grid->satirSayisi(); ++i) {
        const double satirBrut = grid->deger(i, QStringLiteral("Liste_fiat")).toDouble() *
                                 grid->deger(i, QStringLiteral("miktar")).toDouble();
        butunBrut += satirBrut;
        if (grid->deger(i, QStringLiteral("sp_onay")).toInt() != 1)
            continue;
        brut += satirBrut;
        net += grid->deger(i, QStringLiteral("NETTOPLAM")).toDouble();
        kdvli += grid->deger(i, QStringLiteral("KDVLINETTOPLAM")).toDouble();
    }
    QVERIFY(butunBrut > brut + 0.01); // the unticked row has a price of its own
    QVERIFY(std::abs(tutar("numBrutTutar") - brut) < 0.01);
    QVERIFY(std::abs(tutar("numIskonto") - (brut - net)) < 0.01);
    QVERIFY(std::abs(tutar("numAraToplam") - net) < 0.01);
    QVERIFY(std::abs(tutar("numKDV") - (kdvli - net)) < 0.01);
    QVERIFY(std::abs(tutar("numGenelToplam") - kdvli) < 0.01);
    // The footers cover every row, ticked or not: the stock code footer counts 3 rows and the
    // quantity footer ends with 3 + 2 + 5 = 10.
    QCOMPARE(grid->altBilgi(QStringLiteral("grdv_Spt_StokKodu")), QStringLiteral("3"));
    QVERIFY(
        grid->altBilgi(QStringLiteral("Grdv_Spt_Miktar")).startsWith(QStringLiteral("T.Miktar")));
    QVERIFY(grid->altBilgi(QStringLiteral("Grdv_Spt_Miktar")).endsWith(QStringLiteral("10")));
}

// A tick in the "Onay" column is written to that row by its key, and the totals follow.
void TstSepetSayfasi::tekSatirSecimiYazilir() {
    // Row b starts unticked and is found by its key, not by position, since the grid's order is
    // not assumed; ticking it sets sp_onay 1 on b only and a stays as it was.
    VERITABANI_GEREKLI();
    const int a = satirEkle(TYazan::BuTerminal, Urun, 1, 1);
    const int b = satirEkle(TYazan::BuTerminal, Urun2, 1, 0);
    m_sayfa->actSepetOpenExecute();
    const double once = tutar("numBrutTutar");
    TSepetGridi* grid = m_sayfa->grid();
    TSepetModeli* model = grid->sepetModeli();
    const int onayKolonu = grid->kolonNo(QStringLiteral("grdv_spt_onay"));
    const int satir = model->anahtarSatiri(b);
    const QModelIndex hucre = model->index(satir, onayKolonu);
    QVERIFY(hucre.flags() & Qt::ItemIsUserCheckable);
    QCOMPARE(hucre.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    model->setData(hucre, Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(onayi(b), 1);
    QCOMPARE(onayi(a), 1);
    QCOMPARE(model->index(model->anahtarSatiri(b), onayKolonu).data(Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
    QVERIFY(tutar("numBrutTutar") > once + 0.01);
    // Only the check box is editable.
    QVERIFY(!(model->index(0, grid->kolonNo(QStringLiteral("Grdv_Spt_Miktar"))).flags() &
              Qt::ItemIsUserCheckable));

    // A row another user deleted meanwhile: the server refuses, the basket shows what is left.
    SqlCalistir(m_vt->db(), QStringLiteral("delete from tb_sepet where inckeyno = %1").arg(a));
    // Writing to a row deleted behind the page's back throws EDatabaseError, and the grid still
    // ends with one row, so the model reads the basket again even after a refused write.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             model->setData(model->index(model->anahtarSatiri(a), onayKolonu),
                                            Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(grid->satirSayisi(), 1);
}

// bosalan lists the writers whose rows unticking empties: scope 0 only this terminal's rows, scope
// 1 every row of Bayi; DigerCari is in neither list.
void TstSepetSayfasi::tumunuSecKapsamla_data() {
    QTest::addColumn<int>("kapsam");
    QTest::addColumn<QList<TYazan>>("bosalan");
    QTest::newRow("kullanıcı sepeti") << 0 << QList<TYazan>{TYazan::BuTerminal};
    QTest::newRow("tüm sepet") << 1
                               << QList<TYazan>{TYazan::BuTerminal, TYazan::DigerTerminal,
                                                TYazan::Plasiyer};
}

// Unticking all touches the rows of the scope only, never another customer's.
void TstSepetSayfasi::tumunuSecKapsamla() {
    // One ticked row per writer, with keys mapped to writers; DigerCari reuses Urun because it is
    // in another customer's basket.
    VERITABANI_GEREKLI();
    QFETCH(int, kapsam);
    QFETCH(QList<TYazan>, bosalan);
    const QList<TYazan> yazanlar{TYazan::BuTerminal, TYazan::DigerTerminal, TYazan::Plasiyer,
                                 TYazan::DigerCari};
    const QStringList urunler{Urun, Urun2, Urun3, Urun};
    QHash<int, TYazan> anahtarlar;
    for (int i = 0; i < yazanlar.size(); ++i)
        anahtarlar.insert(satirEkle(yazanlar.at(i), urunler.at(i), 1, 1), yazanlar.at(i));
    kapsamSec(kapsam);
    // Scope 0 shows 1 row and scope 1 shows 3, matching the size of bosalan.
    QCOMPARE(m_sayfa->tumSepet(), kapsam == 1);
    QCOMPARE(m_sayfa->grid()->satirSayisi(), bosalan.size());
    auto* kutu = m_sayfa->findChild<QCheckBox*>(QStringLiteral("chkSepetOnay"));
    QVERIFY(kutu && kutu->isChecked());
    QCOMPARE(kutu->text(), QStringLiteral("Tümünü Seç"));
    kutu->click();
    QCOMPARE(kutu->text(), QStringLiteral("Tümünü Boşalt"));
    // After unticking, each key of the scope reads 0 and every other row, including DigerCari's,
    // still reads 1; the second click ticks all four back.
    for (auto i = anahtarlar.cbegin(); i != anahtarlar.cend(); ++i)
        QCOMPARE(onayi(i.key()), bosalan.contains(i.value()) ? 0 : 1);
    QCOMPARE(tutar("numBrutTutar"), 0.0);
    kutu->click();
    QCOMPARE(kutu->text(), QStringLiteral("Tümünü Seç"));
    for (auto i = anahtarlar.cbegin(); i != anahtarlar.cend(); ++i)
        QCOMPARE(onayi(i.key()), 1);
}

// Nothing to tick: no statement, the box and its caption stay as they were.
void TstSepetSayfasi::bosSepetteTumunuSec() {
    // The only row belongs to DigerBayi, so the page's basket is empty; the click leaves the box
    // ticked, its caption unchanged, that row ticked and no message shown.
    VERITABANI_GEREKLI();
    const int baska = satirEkle(TYazan::DigerCari, Urun, 1, 1);
    m_sayfa->actSepetOpenExecute();
    auto* kutu = m_sayfa->findChild<QCheckBox*>(QStringLiteral("chkSepetOnay"));
    kutu->click();
    QVERIFY(kutu->isChecked());
    QCOMPARE(kutu->text(), QStringLiteral("Tümünü Seç"));
    QCOMPARE(onayi(baska), 1);
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
}

// Deleting the only row asks first and leaves the five totals at 0.
void TstSepetSayfasi::satirSilinir() {
    // The first "no" answer must ask exactly this question and leave the row in the table; the
    // second, "yes", deletes it, empties the grid and sets each total's value to 0 and its text to
    // the money text of 0.
    VERITABANI_GEREKLI();
    const int anahtar = satirEkle(TYazan::BuTerminal, Urun, 2, 1);
    m_sayfa->actSepetOpenExecute();
    QVERIFY(tutar("numGenelToplam") > 0);
    m_dialoglar->cevapla({false});
    eylem("SattrSil1")->trigger();
    QCOMPARE(m_dialoglar->sorular, QStringList{QStringLiteral("Satır silinecek eminmisiniz...")});
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where inckeyno = %1").arg(anahtar)),
             1);
    m_dialoglar->cevapla({true});
    eylem("SattrSil1")->trigger();
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where inckeyno = %1").arg(anahtar)),
             0);
    QCOMPARE(m_sayfa->grid()->satirSayisi(), 0);
    for (const char* ad :
         {"numBrutTutar", "numIskonto", "numAraToplam", "numKDV", "numGenelToplam"}) {
        QCOMPARE(tutar(ad), 0.0);
        QCOMPARE(m_sayfa->findChild<QLineEdit*>(QLatin1String(ad))->text(),
                 TSonucModeli::paraMetni(0));
    }
}

void TstSepetSayfasi::tumSepetSilinir_data() {
    QTest::addColumn<int>("kapsam");
    // E.g. scope 0 deletes only this terminal's row, so 2 of Bayi's 3 rows remain; scope 1 deletes
    // all 3.
    QTest::addColumn<int>("kalan"); // rows of the customer left
    QTest::newRow("kullanıcı sepeti") << 0 << 2;
    QTest::newRow("tüm sepet") << 1 << 0;
}

// "Tüm Sepeti Sil" deletes the scope after the question; another customer's basket stays.
void TstSepetSayfasi::tumSepetSilinir() {
    // In both scopes the grid ends empty, since scope 0 shows only this terminal's row; DigerBayi
    // keeps its single row either way.
    VERITABANI_GEREKLI();
    QFETCH(int, kapsam);
    QFETCH(int, kalan);
    satirEkle(TYazan::BuTerminal, Urun, 1, 1);
    satirEkle(TYazan::DigerTerminal, Urun2, 1, 1);
    satirEkle(TYazan::Plasiyer, Urun3, 1, 1);
    satirEkle(TYazan::DigerCari, Urun, 1, 1);
    kapsamSec(kapsam);
    m_dialoglar->cevapla({false});
    m_sayfa->findChild<QPushButton*>(QStringLiteral("btnSepetSil"))->click();
    QCOMPARE(m_dialoglar->sorular, QStringList{QStringLiteral("Sepet silinecektir,Eminmisiniz?")});
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = '%1'").arg(Bayi)),
             3);
    m_dialoglar->cevapla({true});
    m_sayfa->findChild<QPushButton*>(QStringLiteral("btnSepetSil"))->click();
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = '%1'").arg(Bayi)),
             kalan);
    QCOMPARE(
        sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = '%1'").arg(DigerBayi)),
        1);
    QCOMPARE(m_sayfa->grid()->satirSayisi(), 0);
}

// A delete the server refuses still leaves the basket read again.
void TstSepetSayfasi::silmeHatasindaDaYenilenir() {
    // The second row is inserted after the first read, so the two rows found after the failed
    // delete prove the basket was read again; the right is granted back before that check.
    VERITABANI_GEREKLI();
    const QString imza = QStringLiteral("ap_SepetDelete(text, text, text, integer, boolean)");
    satirEkle(TYazan::BuTerminal, Urun, 1, 1);
    m_sayfa->actSepetOpenExecute();
    QCOMPARE(m_sayfa->grid()->satirSayisi(), 1);
    satirEkle(TYazan::BuTerminal, Urun2, 1, 1);
    istemciHakki(imza, false);
    m_dialoglar->cevapla({true});
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, eylem("actSepetSil")->trigger());
    istemciHakki(imza, true);
    QCOMPARE(m_sayfa->grid()->satirSayisi(), 2);
}

// Reading the basket again stays on the same basket row, also when rows before it are gone.
void TstSepetSayfasi::odakliSatirKorunur() {
    // Four rows in insertion order; the current cell is put on row c in the stock name column, and
    // the reload must keep both the row key and the column.
    VERITABANI_GEREKLI();
    const int a = satirEkle(TYazan::BuTerminal, Urun, 1, 1);
    satirEkle(TYazan::BuTerminal, Urun2, 1, 1);
    const int c = satirEkle(TYazan::BuTerminal, Urun3, 1, 1);
    const int d = satirEkle(TYazan::BuTerminal, QStringLiteral("VLM-NVF-10004"), 1, 1);
    m_sayfa->actSepetOpenExecute();
    TSepetGridi* grid = m_sayfa->grid();
    QCOMPARE(grid->satirSayisi(), 4);
    const int adKolonu = grid->kolonNo(QStringLiteral("Grdv_Spt_StokAdi"));
    grid->setCurrentIndex(grid->model()->index(grid->sepetModeli()->anahtarSatiri(c), adKolonu));
    m_sayfa->actSepetOpenExecute();
    QCOMPARE(grid->gecerliAnahtar(), c);
    QCOMPARE(grid->currentIndex().column(), adKolonu);
    // A row before it gone: the same basket row, not the same place.
    SqlCalistir(m_vt->db(), QStringLiteral("delete from tb_sepet where inckeyno = %1").arg(a));
    m_sayfa->actSepetOpenExecute();
    QCOMPARE(grid->gecerliAnahtar(), c);
    // The current row gone: the row that took its place.
    SqlCalistir(m_vt->db(), QStringLiteral("delete from tb_sepet where inckeyno = %1").arg(c));
    m_sayfa->actSepetOpenExecute();
    QCOMPARE(grid->gecerliAnahtar(), d);
}

// The exit question's check looks at the whole basket of the customer, whatever the scope.
void TstSepetSayfasi::sepetDoluMu() {
    // Starts empty and false; the only row is on another terminal, so scope 0 shows nothing while
    // the check still finds it, and afterwards the page is on the whole-basket scope with
    // rdoSepet1 ticked.
    VERITABANI_GEREKLI();
    QVERIFY(!m_sayfa->SepetDoluMu());
    satirEkle(TYazan::DigerTerminal, Urun, 1, 1);
    kapsamSec(0);
    QCOMPARE(m_sayfa->grid()->satirSayisi(), 0);
    QVERIFY(m_sayfa->SepetDoluMu());
    QVERIFY(m_sayfa->tumSepet());
    QVERIFY(m_sayfa->findChild<QRadioButton*>(QStringLiteral("rdoSepet1"))->isChecked());
}

// Switched off, the suppliable totals are never asked for: the page works without the right to
// the procedure. Switched on, they are.
void TstSepetSayfasi::karsilanabilirKapaliykenCagrilmaz() {
    // With the setting off the group is hidden and the basket opens without the right to this
    // procedure; switched on, the same open throws, so the procedure is called only then.
    VERITABANI_GEREKLI();
    const QString imza =
        QStringLiteral("ap_SepetKarsilanabilirTutar(text, text, text, integer, boolean)");
    satirEkle(TYazan::BuTerminal, Urun, 2, 1);
    m_properties->SepetKarsilanabilir = false;
    m_sayfa->AyarYuklendi(*m_properties);
    // isVisibleTo is used because the page is never shown, so isVisible would be false whatever
    // the page did.
    QVERIFY(!m_sayfa->findChild<QGroupBox*>(QStringLiteral("grpKarsilanabilirToplamlar"))
                 ->isVisibleTo(m_sayfa.get()));
    istemciHakki(imza, false);
    m_sayfa->actSepetOpenExecute();
    QCOMPARE(m_sayfa->grid()->satirSayisi(), 1);
    m_properties->SepetKarsilanabilir = true;
    m_sayfa->AyarYuklendi(*m_properties);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, m_sayfa->actSepetOpenExecute());
    istemciHakki(imza, true);
    m_sayfa->actSepetOpenExecute();
    QVERIFY(m_sayfa->findChild<QGroupBox*>(QStringLiteral("grpKarsilanabilirToplamlar"))
                ->isVisibleTo(m_sayfa.get()));
    // Once the right is back the group shows, and its grand total equals its total plus its VAT
    // within 0.01.
    QVERIFY(std::abs(tutar("numKGenelToplam") - (tutar("numKToplam") + tutar("numKKdv"))) < 0.01);
}

void TstSepetSayfasi::kolonlarYetkiyle_data() {
    // "H" is a dealer and "E" a representative, set on the user's Plasiyermi.
    QTest::addColumn<QString>("plasiyermi");
    QTest::newRow("bayi") << "H";
    QTest::newRow("plasiyer") << "E";
}

// The pocket discount and moving rows to another customer are for representatives only.
void TstSepetSayfasi::kolonlarYetkiyle() {
    // No database needed: AyarlariUygula applies the captions, and IskKolon4 names the fourth
    // discount column while StokDurumCaption names both the stock status and the balance columns.
    QFETCH(QString, plasiyermi);
    const bool plasiyer = plasiyermi == QLatin1String("E");
    m_user->Plasiyermi = plasiyermi;
    m_properties->IskKolon4 = QStringLiteral("Satır 1");
    m_properties->StokDurumCaption = QStringLiteral("Merkez");
    m_sayfa->AyarlariUygula(*m_properties);
    TSepetGridi* grid = m_sayfa->grid();
    // The pocket discount column keeps its "CEP %" caption for both kinds; only its visibility and
    // the transfer item's follow the representative flag.
    QCOMPARE(grid->kolonGorunurMu(QStringLiteral("grdv_spt_CepIsk")), plasiyer);
    QCOMPARE(grid->kolonBasligi(QStringLiteral("grdv_spt_CepIsk")), QStringLiteral("CEP %"));
    QCOMPARE(eylem("mmSeciliurunleriFarkliCariyeaktar")->isVisible(), plasiyer);
    QCOMPARE(grid->kolonBasligi(QStringLiteral("grdv_spt_isk4")), QStringLiteral("Satır 1"));
    QCOMPARE(grid->kolonBasligi(QStringLiteral("grdv_Spt_stokdurum")), QStringLiteral("Merkez"));
    QCOMPARE(grid->kolonBasligi(QStringLiteral("Grdv_Spt_Bakiye")), QStringLiteral("Merkez"));
}

// Every basket column the shell's layout names exists on the grid and follows the flag; the
// colour columns never show; the Excel item follows the user kind the shell shows it for.
void TstSepetSayfasi::kolonDuzeniKolonlari() {
    // Each flag is set to 1, then to 0, and every basket column of user kind 3's layout, matched
    // by prefix, must exist and follow it; at least 20 matches per pass shows the prefix filter
    // found the layout's basket columns.
    TKolonDuzeni duzen;
    TSepetGridi* grid = m_sayfa->grid();
    for (int bayrak : {1, 0}) {
        for (const TKolonBayragi& b : TKolonDuzeni::bayraklar())
            duzen.setBayrak(b.alan, bayrak);
        int sepetKolonlari = 0;
        for (const auto& [ad, gorunur] : duzen.gorunurlukler(3)) {
            const bool sepetin = ad.startsWith(QLatin1String("grdv_spt"), Qt::CaseInsensitive) ||
                                 ad.startsWith(QLatin1String("grdSepetView"));
            if (!sepetin)
                continue;
            ++sepetKolonlari;
            QVERIFY2(grid->kolonNo(ad) >= 0, qPrintable(ad));
            m_sayfa->ogeGorunurlugu(ad, gorunur);
            QCOMPARE(grid->kolonGorunurMu(ad), gorunur);
        }
        QVERIFY(sepetKolonlari >= 20);
    }
    // The two colour columns stay hidden even when asked to show, while OzelFiyat shows; the Excel
    // item is hidden and disabled for the test user's type 0.
    for (const char* ad : {"grdSepetViewKampanya", "grdSepetViewRenk"}) {
        m_sayfa->ogeGorunurlugu(QLatin1String(ad), true);
        QVERIFY(!grid->kolonGorunurMu(QLatin1String(ad)));
    }
    m_sayfa->ogeGorunurlugu(QStringLiteral("grdv_spt_OzelFiyat"), true);
    QVERIFY(grid->kolonGorunurMu(QStringLiteral("grdv_spt_OzelFiyat")));
    QAction* excel = eylem("mnItemSepet_Excel");
    QVERIFY(excel && !excel->isVisible() && !excel->isEnabled());
}

// The order note takes at most 280 characters, typed or pasted.
void TstSepetSayfasi::notSiniri() {
    // 300 copies of 'ş' are set and the note must come back cut to NotSiniri; a character that is
    // two bytes in UTF-8 keeps the limit checked in characters.
    auto* not_ = m_sayfa->findChild<QPlainTextEdit*>(QStringLiteral("edtNot"));
    QVERIFY(not_);
    not_->setPlainText(QString(300, QChar(u'ş')));
    QCOMPARE(m_sayfa->siparisNotu().size(), TSepetSayfasi::NotSiniri);
    not_->setPlainText(QStringLiteral("Kargo ile"));
    QCOMPARE(m_sayfa->siparisNotu(), QStringLiteral("Kargo ile"));
}

void TstSepetSayfasi::acikSepetRehberleri_data() {
    // tip is set as the user's KullaniciTipi; tur is the lookup type that must open, or -1; kisit
    // is the restriction list the lookup must carry.
    QTest::addColumn<QString>("eylemAdi");
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<int>("tip");
    QTest::addColumn<int>("tur"); // -1: no lookup
    QTest::addColumn<QStringList>("kisit");
    const QStringList plsKisit{QStringLiteral("and plasiyer_kodu=:PLASIYERKODU")};
    const int pls = int(TRehberListType::rbPlsAcikSepet);
    const int tum = int(TRehberListType::rbTumAcikSepet);
    const int mus = int(TRehberListType::rbMusteriAcikSepet);
    // Worked cases: a type 1 representative gets the representatives' open baskets restricted by
    // plasiyer_kodu; only a type 2 user gets all open baskets; the customer lookup opens for a
    // representative; dealers get no lookup.
    QTest::newRow("Ctrl+M plasiyer") << "ackSepetSecim"
                                     << "E" << 1 << pls << plsKisit;
    QTest::newRow("Ctrl+M bayi") << "ackSepetSecim"
                                 << "H" << 0 << -1 << QStringList();
    QTest::newRow("Ctrl+N destek") << "ackTumSepetSecim"
                                   << "E" << 2 << tum << QStringList();
    QTest::newRow("Ctrl+N plasiyer") << "ackTumSepetSecim"
                                     << "E" << 1 << -1 << QStringList();
    QTest::newRow("Ctrl+B plasiyer") << "ackMusteriSepetSecim"
                                     << "E" << 1 << mus << QStringList();
    QTest::newRow("Ctrl+B bayi") << "ackMusteriSepetSecim"
                                 << "H" << 0 << -1 << QStringList();
}

// The open-basket lookups open for the user kinds they are meant for, with their restriction.
void TstSepetSayfasi::acikSepetRehberleri() {
    QFETCH(QString, eylemAdi);
    QFETCH(QString, plasiyermi);
    QFETCH(int, tip);
    QFETCH(int, tur);
    QFETCH(QStringList, kisit);
    // The guard comes before the hook so the hook is removed at the end; the hook records the
    // lookup's type and restrictions and rejects it, so nothing is chosen and gorulen stays -1 if
    // no lookup opens.
    TRehberTemizle temizle;
    int gorulen = -1;
    QStringList gorulenKisit;
    TRehber::gostericiKur([&](TBaseRehberForm& form) {
        gorulen = int(form.tur());
        gorulenKisit = form.kisitlar();
        return int(QDialog::Rejected);
    });
    m_user->Plasiyermi = plasiyermi;
    m_user->KullaniciTipi = tip;
    QAction* a = eylem(eylemAdi.toLatin1().constData());
    QVERIFY(a);
    a->trigger();
    QCOMPARE(gorulen, tur);
    QCOMPARE(gorulenKisit, kisit);
}

// Items that call another part stay disabled until that part offers its operation; once it
// does, a double click on a row calls the add window with the row's product and reads again.
void TstSepetSayfasi::baskaIslemlerKayitliDegilken() {
    // The page registers SiparisEkle itself, so its item starts enabled; registering an empty
    // handler disables the quantity item, the order-now item and button, and registering a handler
    // enables the item again.
    VERITABANI_GEREKLI();
    // The page offers the add window itself; taken away, its item goes dark.
    QVERIFY(eylem("MiktarDeitir1")->isEnabled());
    m_islemler.kaydet(QStringLiteral("SiparisEkle"), {});
    for (const char* ad : {"MiktarDeitir1", "actHemenSiparis"})
        QVERIFY2(!eylem(ad)->isEnabled(), ad);
    QVERIFY(!m_sayfa->findChild<QPushButton*>(QStringLiteral("btnHemenGonder"))->isEnabled());
    satirEkle(TYazan::BuTerminal, Urun, 1, 1);
    m_sayfa->actSepetOpenExecute();
    QStringList cagrilar;
    // The handler records its arguments joined with '|' and sets the quantity to 7, so reading 7
    // afterwards shows the page read the basket again after the call.
    m_islemler.kaydet(QStringLiteral("SiparisEkle"), [&](const QStringList& a) {
        cagrilar << a.join(QLatin1Char('|'));
        // The add window changed the quantity.
        SqlCalistir(m_vt->db(), QStringLiteral("update tb_sepet set miktar = 7 where "
                                               "cari_kodu = '%1'")
                                    .arg(Bayi));
    });
    QVERIFY(eylem("MiktarDeitir1")->isEnabled());
    TSepetGridi* grid = m_sayfa->grid();
    const QModelIndex hucre =
        grid->model()->index(0, grid->kolonNo(QStringLiteral("Grdv_Spt_StokAdi")));
    emit grid->doubleClicked(hucre);
    QCOMPARE(cagrilar, QStringList{Urun + QStringLiteral("|sepet")});
    QCOMPARE(grid->deger(0, QStringLiteral("miktar")).toDouble(), 7.0);
    // The check box's own cell does not open the add window.
    emit grid->doubleClicked(
        grid->model()->index(0, grid->kolonNo(QStringLiteral("grdv_spt_onay"))));
    QCOMPARE(cagrilar.size(), 1);
}

void TstSepetSayfasi::ipuclari_data() {
    // Coded cell values and the hint each must give; muadil "0" gives an empty hint.
    QTest::addColumn<QString>("kolon");
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("ipucu");
    QTest::newRow("stok var") << "grdv_Spt_stokdurum"
                              << "1VAR"
                              << "Stok Var";
    QTest::newRow("tedarik bayiye") << "grdv_Spt_stokdurum"
                                    << "3YOL"
                                    << "Stok Tedarik Sürecinde";
    QTest::newRow("fabrikada") << "grdv_Spt_stokdurum"
                               << "3TOP"
                               << "Fabrikada var.";
    QTest::newRow("muadil stokta") << "grdv_spt_Muadil"
                                   << "1"
                                   << "Muadili var, stokta mevcut";
    QTest::newRow("muadil stokta yok") << "grdv_spt_Muadil"
                                       << "2"
                                       << "Muadili var, stokta mevcut değil";
    QTest::newRow("muadil yok") << "grdv_spt_Muadil"
                                << "0"
                                << "";
}

// The dealer's hints of the basket's coded cells; the equivalents tell in stock from out of
// stock even where the search grid's setting does not.
void TstSepetSayfasi::ipuclari() {
    // MuadilVarYok is off, yet the equivalents still tell in stock from out of stock. The field
    // name is taken from the column's definition so the fixture row fills the field that column
    // shows.
    QFETCH(QString, kolon);
    QFETCH(QString, deger);
    QFETCH(QString, ipucu);
    m_properties->MuadilVarYok = false;
    TSepetGridi* grid = m_sayfa->grid();
    const QString alan = grid->sepetModeli()->kolon(grid->kolonNo(kolon)).alan;
    grid->yukle(
        {kayit({{"INCKEYNO", 1}, {"stok_kodu", Urun}, {alan.toLatin1().constData(), deger}})});
    // The grid is sized so the cell has a valid rectangle; a tooltip help event at its centre
    // reaches the viewport, and sonIpucu holds the hint the grid produced.
    grid->resize(1200, 300);
    const QRect hucre = grid->visualRect(grid->model()->index(0, grid->kolonNo(kolon)));
    QVERIFY(hucre.isValid());
    QHelpEvent olay(QEvent::ToolTip, hucre.center(), grid->viewport()->mapToGlobal(hucre.center()));
    QApplication::sendEvent(grid->viewport(), &olay);
    QCOMPARE(grid->sonIpucu(), ipucu);
}

// Shown, the page asks whether the program may still run and reads the basket.
void TstSepetSayfasi::sayfaAcilinca() {
    // The registered ProgramAktifMi handler records its first argument, which must be "0"; showing
    // the page after login also loads the one row.
    VERITABANI_GEREKLI();
    QStringList soruldu;
    m_islemler.kaydet(QStringLiteral("ProgramAktifMi"),
                      [&](const QStringList& a) { soruldu << a.value(0); });
    satirEkle(TYazan::BuTerminal, Urun, 1, 1);
    m_sayfa->sayfaAcildi();
    QCOMPARE(soruldu, QStringList{QStringLiteral("0")});
    QCOMPARE(m_sayfa->grid()->satirSayisi(), 1);
    // Before the login nothing is asked and nothing read.
    m_durum.girisOK = false;
    SqlCalistir(m_vt->db(),
                QStringLiteral("delete from tb_sepet where cari_kodu = '%1'").arg(Bayi));
    m_sayfa->sayfaAcildi();
    QCOMPARE(soruldu.size(), 1);
    QCOMPARE(m_sayfa->grid()->satirSayisi(), 1);
}

void TstSepetSayfasi::stokKoduKopyalanir_data() {
    QTest::addColumn<QString>("kolon");
    QTest::addColumn<QString>("metin");
    // The current cell is in row 1: its stock code is Urun2, its name "AMORTİSÖR", and for the
    // picture cell the raw "5YOK".
    QTest::newRow("stok kodu") << "grdv_Spt_StokKodu" << Urun2;
    QTest::newRow("ürün adı") << "Grdv_Spt_StokAdi"
                              << "AMORTİSÖR";
    // A picture cell has no text: its value goes.
    QTest::newRow("durum") << "grdv_Spt_stokdurum"
                           << "5YOK";
}

// "Stok Kodu Kopyala" (Ctrl+C) copies the text of the current cell of the current row.
void TstSepetSayfasi::stokKoduKopyalanir() {
    // Two rows, with the current cell on the second, show that the copy comes from the current row
    // and not the first; the shortcut is checked before the action is triggered.
    QFETCH(QString, kolon);
    QFETCH(QString, metin);
    TSepetGridi* grid = m_sayfa->grid();
    grid->yukle({kayit({{"INCKEYNO", 1},
                        {"stok_kodu", Urun},
                        {"STOK_ADI", QStringLiteral("FREN")},
                        {"stok_durum", QStringLiteral("1VAR")}}),
                 kayit({{"INCKEYNO", 2},
                        {"stok_kodu", Urun2},
                        {"STOK_ADI", QStringLiteral("AMORTİSÖR")},
                        {"stok_durum", QStringLiteral("5YOK")}})});
    grid->setCurrentIndex(grid->model()->index(1, grid->kolonNo(kolon)));
    QAction* kopyala = eylem("mmStokKoduKopyalaSpt");
    QCOMPARE(kopyala->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    kopyala->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), metin);
}

// A column's order holds across reloads, with the current row; the check box column does not
// sort.
void TstSepetSayfasi::siralamaKorunur() {
    // Quantities go in as 5, 20, 1; sorting quantity descending gives 20, 5, 1, and row b (20,
    // unticked) is made current before the reload.
    VERITABANI_GEREKLI();
    satirEkle(TYazan::BuTerminal, Urun, 5, 1);
    const int b = satirEkle(TYazan::BuTerminal, Urun2, 20, 0);
    satirEkle(TYazan::BuTerminal, Urun3, 1, 1);
    m_sayfa->actSepetOpenExecute();
    TSepetGridi* grid = m_sayfa->grid();
    auto miktarlar = [grid] {
        QList<double> sonuc;
        for (int i = 0; i < grid->satirSayisi(); ++i)
            sonuc << grid->deger(i, QStringLiteral("miktar")).toDouble();
        return sonuc;
    };
    QCOMPARE(miktarlar(), (QList<double>{5, 20, 1}));
    grid->horizontalHeader()->setSortIndicator(grid->kolonNo(QStringLiteral("Grdv_Spt_Miktar")),
                                               Qt::DescendingOrder);
    QCOMPARE(miktarlar(), (QList<double>{20, 5, 1}));
    grid->setCurrentIndex(grid->model()->index(grid->sepetModeli()->anahtarSatiri(b), 1));
    // After the reload the order and the current key b both remain, and row 0 is still b, shown by
    // its unticked box.
    m_sayfa->actSepetOpenExecute();
    QCOMPARE(miktarlar(), (QList<double>{20, 5, 1}));
    QCOMPARE(grid->gecerliAnahtar(), b);
    // The ticked rows' colours and ticks travel with their rows.
    QCOMPARE(grid->model()
                 ->index(0, grid->kolonNo(QStringLiteral("grdv_spt_onay")))
                 .data(Qt::CheckStateRole)
                 .toInt(),
             int(Qt::Unchecked));
    // Clicking the tick column's header leaves the order as it was and puts the sort indicator
    // back on the quantity column.
    grid->horizontalHeader()->setSortIndicator(grid->kolonNo(QStringLiteral("grdv_spt_onay")),
                                               Qt::AscendingOrder);
    QCOMPARE(miktarlar(), (QList<double>{20, 5, 1}));
    QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(),
             grid->kolonNo(QStringLiteral("Grdv_Spt_Miktar")));
}

void TstSepetSayfasi::ciftTiklama_data() {
    // cagri is the operation name and its arguments joined with '|'; yenilenir says whether the
    // quantity 5 written by the handler must show, i.e. whether the basket is read again.
    QTest::addColumn<QString>("urun");
    QTest::addColumn<QString>("kolon");
    QTest::addColumn<QString>("cagri"); // operation|arguments
    QTest::addColumn<bool>("yenilenir");
    // Urun's equivalents cell calls MuadilleriGoster, and its picture cell calls ResimGoster
    // without a reread; Urun2 has neither, so those cells fall back to SiparisEkle with the
    // product and "sepet", as a plain cell does.
    QTest::newRow("muadil") << Urun << "grdv_spt_Muadil"
                            << "MuadilleriGoster|" + Urun << true;
    QTest::newRow("resim") << Urun << "grdSepetViewResim"
                           << "ResimGoster|" + Urun + "|FREN BALATASI ÖN BORAN B300|0|" + Urun +
                                  "|FREN BALATASI ÖN BORAN B300"
                           << false;
    QTest::newRow("muadilsiz muadil hücresi") << Urun2 << "grdv_spt_Muadil"
                                              << "SiparisEkle|" + Urun2 + "|sepet" << true;
    QTest::newRow("resimsiz resim hücresi") << Urun2 << "grdSepetViewResim"
                                            << "SiparisEkle|" + Urun2 + "|sepet" << true;
    QTest::newRow("düz hücre") << Urun << "Grdv_Spt_Miktar"
                               << "SiparisEkle|" + Urun + "|sepet" << true;
}

// A double click opens the equivalents, the picture or the add window, by the cell and the
// row's values; the basket is read again after the equivalents and the add window.
void TstSepetSayfasi::ciftTiklama() {
    VERITABANI_GEREKLI();
    // Each row starts at quantity 1, and every handler sets it to 5, so the final quantity shows
    // whether the page read the basket after the call.
    QFETCH(QString, urun);
    QFETCH(QString, kolon);
    QFETCH(QString, cagri);
    QFETCH(bool, yenilenir);
    satirEkle(TYazan::BuTerminal, urun, 1, 1);
    m_sayfa->actSepetOpenExecute();
    TSepetGridi* grid = m_sayfa->grid();
    QStringList cagrilar;
    for (const char* ad : {"MuadilleriGoster", "ResimGoster", "SiparisEkle"}) {
        const QString islem = QLatin1String(ad);
        // islem is captured by value because the lambda outlives this loop iteration; for
        // MuadilleriGoster only the product is recorded, while its second argument must be present
        // and its parsed arguments must say it came from the basket.
        m_islemler.kaydet(islem, [&, islem](const QStringList& a) {
            // The muadil group travels too; only its presence is checked.
            const QStringList gosterilen =
                islem == QLatin1String("MuadilleriGoster") ? QStringList{a.value(0)} : a;
            QVERIFY(islem != QLatin1String("MuadilleriGoster") || !a.value(1).isEmpty());
            // The basket asks for the window whatever the setting says.
            QVERIFY(islem != QLatin1String("MuadilleriGoster") ||
                    TMuadilArgumanlari::oku(a).sepettenMi);
            cagrilar << islem + QLatin1Char('|') + gosterilen.join(QLatin1Char('|'));
            SqlCalistir(
                m_vt->db(),
                QStringLiteral("update tb_sepet set miktar = 5 where cari_kodu = '%1'").arg(Bayi));
        });
    }
    emit grid->doubleClicked(grid->model()->index(0, grid->kolonNo(kolon)));
    QCOMPARE(cagrilar, QStringList{cagri});
    QCOMPARE(grid->deger(0, QStringLiteral("miktar")).toDouble(), yenilenir ? 5.0 : 1.0);
}

// Generates main, which creates the application object the widgets and clipboard need and runs
// every private slot in order.
QTEST_MAIN(TstSepetSayfasi)
#include "tst_sepet_sayfasi.moc"
