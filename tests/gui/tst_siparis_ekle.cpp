// The add-to-basket flow and its window against the real server through a workstation's
// session: the questions before the window, what the window shows to whom, the checks of the
// way out, the write of a new row and the update of a colleague's row, and the server's
// refusals, which leave the window open.
#include "basket/uSiparisEkle.h"
#include "core/AppException.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/TStokBilgi.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/TPencereDialogService.h"
#include "support/OturumluBaglanti.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString Bayi = QStringLiteral("120.01.001");        // a customer of P01
const QString YabanciBayi = QStringLiteral("120.03.001"); // a customer of P02
// Minimum 6, no box, pocket discounts up to 5 %.
const QString Minimumlu = QStringLiteral("VLM-NVF-10001");
// Boxes of 10 "ADET", no minimum, no pocket discount.
const QString Kolili = QStringLiteral("VLM-DRP-30001");
// Its price and warning change per test.
const QString Degisken = QStringLiteral("VLM-KRŞ-40001");
// The object name the scripted dialogs match on to hand the add window to a test's script.
const QString PencereAdi = QStringLiteral("frmSiparisEkle");
// The refusal text for a quantity that is not a multiple of the product's minimum.
const QString MinimumMesaji =
    QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");

template <typename T> T* oge(const QWidget& pencere, const char* ad) {
    // The name is read as UTF-8, so object names with Turkish letters match.
    return pencere.findChild<T*>(QString::fromUtf8(ad));
}

// Whether most of the widget is painted red (RGB 255,0,0).
bool kirmizi(QWidget* w) {
    // Counts only pixels exactly equal to (255, 0, 0); shaded or blended red is not counted. A 100
    // x 20 grab needs more than 1000 such pixels.
    const QImage resim = w->grab().toImage();
    int sayi = 0;
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            sayi += resim.pixelColor(x, y) == QColor(255, 0, 0);
    return sayi * 2 > resim.width() * resim.height();
}

// The scripted dialogs, also noting whether "Sepete Ekle" was enabled while each message or
// question was up.
class TTusGozcusu : public TScriptedDialogService {
public:
    void mesajGoster(const QString& metin, TMesajTipi tip) override {
        // The button state is noted first, then the base class records the message. tusAcikken
        // therefore gets one entry per message or question, in the order they came.
        not_();
        TScriptedDialogService::mesajGoster(metin, tip);
    }
    bool onayAl(const QString& soru) override {
        not_();
        return TScriptedDialogService::onayAl(soru);
    }
    // Set by ekle and pencere. QPointer becomes null once the dialog is destroyed, so noting stops
    // with it.
    QPointer<QDialog> pencere;
    QList<bool> tusAcikken;

private:
    void not_() {
        // Nothing is noted while no window is current, such as for the questions asked before the
        // window opens.
        if (pencere)
            tusAcikken << oge<QPushButton>(*pencere, "btnSepeteEkle")->isEnabled();
    }
};

// Flags copied into the program user by giris. Aggregate order is kod, plasiyer, cepIsk,
// cepIskKisit, ozelFiyat, so {Bayi} is a dealer with every flag off.
struct TKullanici {
    QString kod;
    bool plasiyer = false;
    bool cepIsk = false;
    bool cepIskKisit = false;
    bool ozelFiyat = false;
};

} // namespace

// Lets TKullanici be used as a QTest data column.
Q_DECLARE_METATYPE(TKullanici)

class TstSiparisEkle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void kayitliIslem();
    void yeniSatirYazilir();
    void gorunurluk_data();
    void gorunurluk();
    void miktarKontrolleri_data();
    void miktarKontrolleri();
    void iskontoLimiti_data();
    void iskontoLimiti();
    void fiyatVeIskontoBirbiriniIzler();
    void mevcutSatirGuncellenir_data();
    void mevcutSatirGuncellenir();
    void kirmiziAlanlar();
    void oncekiSorular_data();
    void oncekiSorular();
    void sifirFiyat_data();
    void sifirFiyat();
    void bilinmeyenUrun();
    void silinenSatirPencereyiAcikBirakir();
    void yetkisizCariReddedilir();
    void kolonlarIzlenir();
    void fabrikaDurumu_data();
    void fabrikaDurumu();
    void pencereDavranisi();
    void girisSinirlari_data();
    void girisSinirlari();
    void resimTusu();

private:
    // Logs `k` in on the server and copies the same flags into the program user, with `cari` as
    // the customer being worked for.
    void giris(const TKullanici& k, const QString& cari = Bayi);
    // Runs the named operation with a script for the window; answers whether a window opened.
    bool ekle(const QString& urun, const QString& yer,
              std::function<int(TfrmSiparisEkle&)> betik = {});
    // The window over the product as the flow makes it, without the questions before it.
    std::unique_ptr<TfrmSiparisEkle> pencere(const QString& urun,
                                             std::function<void(TStokBilgi&)> degistir = {});
    // The basket row for this product and customer, or an empty record when there is none.
    QSqlRecord satir(const QString& urun, const QString& cari = Bayi) const;
    // Runs a statement, binding the values in the order the statement names its parameters.
    void sql(const QString& metin, const QVariantList& degerler = {}) const;

    QTemporaryDir m_klasor;
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TProperties> m_properties;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TDataListeModul> m_data;
    std::unique_ptr<TStokBilgi> m_bilgi;
    std::unique_ptr<TAdliIslemler> m_islemler;
    std::unique_ptr<QWidget> m_sayfa;
    std::unique_ptr<TTusGozcusu> m_dialoglar;
    // Only points at the objects above; init fills it again for each test.
    TAppContext m_context;
    QList<QPair<QString, QString>> m_hatalar; // class and text of every error handled
};

void TstSiparisEkle::initTestCase() {
    // Turkish locale as the default, so spin boxes show and read decimals with a comma. "10,35 TL"
    // and the typed "2,5" below rely on this.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QVERIFY(m_klasor.isValid());
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    const TDemoGirisi destek = DestekGirisi(*m_vt);
    QVERIFY2(destek.kabul(), qPrintable(destek.hata));
    // Demo passwords for the three representatives and the dealer. Each must return an empty error
    // text.
    for (const char* kod : {"plasiyer1", "plasiyer2", "plasiyer3"})
        QCOMPARE(DemoSifresiKur(m_vt->db(), QLatin1String(kod), true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi), QString());
    // Minimumlu gets br1_payda 6 and iskonto_kisit 5. These give the minimum of 6, the "(5)" label
    // and the limit message checked below.
    sql(QStringLiteral("update tblstsabit set br1_payda = 6, br2_payda = 0, iskonto_kisit = 5, "
                       "olcu_br1 = 'ADET', uyari = '', satis_fiat1 = 120 where stok_kodu = :K"),
        {Minimumlu});
    // Kolili gets br2_payda 10 and unit ADET, which appear in the box question "10 ADET".
    sql(QStringLiteral("update tblstsabit set br1_payda = 0, br2_payda = 10, iskonto_kisit = 0, "
                       "olcu_br1 = 'ADET', uyari = '', satis_fiat1 = 80 where stok_kodu = :K"),
        {Kolili});
    // Degisken's baseline. oncekiSorular and sifirFiyat then rewrite its warning and price.
    sql(QStringLiteral("update tblstsabit set br1_payda = 1, br2_payda = 0, iskonto_kisit = 0, "
                       "uyari = '', satis_fiat1 = 50 where stok_kodu = :K"),
        {Degisken});
}

void TstSiparisEkle::cleanupTestCase() {
    m_vt.reset();
}

void TstSiparisEkle::init() {
    m_hatalar.clear();
    // Every error passed to the program's error handling is recorded instead of shown, so tests
    // can check its class and text.
    HataIsleyiciKur([this](const QString& sinif, const QString& metin) {
        m_hatalar.append({sinif, metin});
    });
    // New scripted dialogs for each test, so recorded messages, questions and queued answers start
    // empty.
    m_dialoglar = std::make_unique<TTusGozcusu>();
    m_properties = std::make_unique<TProperties>(m_klasor.path());
    m_properties->StokDurum = 3;
    m_user = std::make_unique<TProgramUser>();
    m_data = std::make_unique<TDataListeModul>();
    // The lambda reads the company connection each time it is called. The connection opened at the
    // end of init is therefore the one used.
    m_bilgi = std::make_unique<TStokBilgi>([this] { return m_data->dbSirket(); }, m_user.get());
    m_islemler = std::make_unique<TAdliIslemler>();
    m_sayfa = std::make_unique<QWidget>();
    m_context = TAppContext();
    m_context.properties = m_properties.get();
    m_context.user = m_user.get();
    m_context.stokBilgi = m_bilgi.get();
    m_context.data = m_data.get();
    m_context.islemler = m_islemler.get();
    // Registers the "SiparisEkle" operation with m_sayfa as its owner. kayitliIslem shows the name
    // does nothing once that owner is gone.
    SiparisEkleKaydet(m_context, m_sayfa.get());
    // Without a database the rest of init is skipped, and kayitliIslem still runs.
    if (m_vt) {
        m_data->sirketBaglantisiniAc(m_vt->baglantiBilgisi(QStringLiteral("tst.t1.v1.0.0.1")));
        // Both customers' baskets are emptied, so every test starts with no rows.
        sql(QStringLiteral("delete from tb_sepet where cari_kodu in (:A, :B)"),
            {Bayi, YabanciBayi});
    }
}

void TstSiparisEkle::cleanup() {
    // Torn down in an order that respects dependencies: the owning page first, then the stock info
    // before the user and data it points to.
    m_sayfa.reset();
    m_islemler.reset();
    m_bilgi.reset();
    m_data.reset();
    m_user.reset();
    m_properties.reset();
    m_dialoglar.reset();
    // Removes the handler, which captures `this`.
    HataIsleyiciKur({});
}

void TstSiparisEkle::giris(const TKullanici& k, const QString& cari) {
    // Logs in on the server first. A refusal fails the test, reporting the code and the error.
    const TDemoGirisi g = DemoGirisi(m_data->dbSirket(), k.kod, 1, k.plasiyer);
    QVERIFY2(g.kabul(), qPrintable(k.kod + QLatin1Char(' ') + g.hata));
    m_user->KullaniciKodu = k.kod;
    // KullaniciTipi is 1 for a representative and 0 for a dealer.
    m_user->KullaniciTipi = k.plasiyer ? 1 : 0;
    m_user->Plasiyermi = k.plasiyer ? QStringLiteral("E") : QStringLiteral("H");
    // A representative works under his own login code.
    m_user->PlasiyerKodu = k.plasiyer ? k.kod : QString();
    m_user->CariKodu = cari;
    // mevcutSatirGuncellenir checks that an updated row takes this terminal number.
    m_user->TerninalNo = 1;
    m_user->CepIsk = k.cepIsk;
    m_user->CepIskKisit = k.cepIskKisit;
    m_user->IsOzelFiyat = k.ozelFiyat;
}

bool TstSiparisEkle::ekle(const QString& urun, const QString& yer,
                          std::function<int(TfrmSiparisEkle&)> betik) {
    // The handler makes the dialog current for TTusGozcusu and shows it, so isVisible reports
    // whether a click closed it. Without a script, the dialog is cancelled.
    m_dialoglar->pencereyiYonet(PencereAdi, [this, betik](QDialog& d) {
        m_dialoglar->pencere = &d;
        d.show();
        auto& p = static_cast<TfrmSiparisEkle&>(d);
        return betik ? betik(p) : int(QDialog::Rejected);
    });
    // Counting windows before and after the call tells whether the flow reached the window or
    // stopped at a question or refusal.
    const int once = m_dialoglar->acilanPencereler.size();
    // The operation takes the product code and the place the add comes from, "liste" or "sepet".
    m_islemler->calistir(QStringLiteral("SiparisEkle"), {urun, yer});
    return m_dialoglar->acilanPencereler.size() > once;
}

std::unique_ptr<TfrmSiparisEkle>
TstSiparisEkle::pencere(const QString& urun, std::function<void(TStokBilgi&)> degistir) {
    m_bilgi->StokKodu = urun;
    // Fetched as the flow from a product list would fetch it. A failed fetch yields no window.
    m_bilgi->GonderimYeri = QStringLiteral("liste");
    if (!m_bilgi->BilgiGetir())
        return nullptr;
    // The tweak runs after the fetch, so the values it overrides stay overridden.
    if (degistir)
        degistir(*m_bilgi);
    TSiparisEkleKolonlari k;
    // All columns are shown. fabrikaDurumu builds its own column set with a caption.
    k.listeFiyati = k.netFiyat = k.kdvliNetFiyat = k.depo1 = k.depo2 = k.fabrika = true;
    auto p = std::make_unique<TfrmSiparisEkle>(m_context, k);
    p->yukle();
    // Made current so TTusGozcusu notes the button state of this window.
    m_dialoglar->pencere = p.get();
    return p;
}

QSqlRecord TstSiparisEkle::satir(const QString& urun, const QString& cari) const {
    TSorgu q(m_vt->db(), QStringLiteral("select * from tb_sepet where cari_kodu = :C and "
                                        "stok_kodu = :S"));
    q.param(QStringLiteral("C"), cari).param(QStringLiteral("S"), urun).ac();
    // The first matching row, or an empty record when there is none.
    return q.bos() ? QSqlRecord() : q.satirlar().first();
}

void TstSiparisEkle::sql(const QString& metin, const QVariantList& degerler) const {
    TSorgu q(m_vt->db(), metin);
    for (int i = 0; i < degerler.size(); ++i)
        q.param(q.parametreAdlari().at(i), degerler.at(i));
    q.calistir();
}

// The basket page offers the flow by name; once its owner is gone the name does nothing.
void TstSiparisEkle::kayitliIslem() {
    // The name is registered. After the page is gone, calling it still returns true but opens no
    // window.
    QVERIFY(m_islemler->var(QStringLiteral("SiparisEkle")));
    m_sayfa.reset();
    QVERIFY(m_islemler->calistir(QStringLiteral("SiparisEkle"), {Kolili, "liste"}));
    QVERIFY(m_dialoglar->acilanPencereler.isEmpty());
}

// A dealer's new row: the window's texts, the quantity written, the row his.
void TstSiparisEkle::yeniSatirYazilir() {
    VERITABANI_GEREKLI();
    giris({Bayi});
    QString baslik, tus, stok;
    int miktar = -1;
    // The script records the captions, code and starting quantity, then writes 20. That is two
    // full boxes of 10, so no box question is asked.
    QVERIFY(ekle(Kolili, "liste", [&](TfrmSiparisEkle& p) {
        baslik = oge<QLabel>(p, "lblSepet")->text();
        tus = oge<QPushButton>(p, "btnSepeteEkle")->text();
        stok = oge<QLineEdit>(p, "edtStokKodu")->text();
        miktar = oge<QSpinBox>(p, "numMiktar")->value();
        oge<QSpinBox>(p, "numMiktar")->setValue(20);
        oge<QPushButton>(p, "btnSepeteEkle")->click();
        return p.result();
    }));
    QCOMPARE(baslik, QStringLiteral("Sepete Ürün Ekleme"));
    QCOMPARE(tus, QStringLiteral("Sepete Ekle"));
    QCOMPARE(stok, Kolili);
    // Kolili has no minimum, so a new window starts at 0.
    QCOMPARE(miktar, 0);
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
    const QSqlRecord r = satir(Kolili);
    QVERIFY(!r.isEmpty());
    QCOMPARE(r.value("miktar").toDouble(), 20.0);
    // The row belongs to the dealer, marked not a representative's, with no pocket discount.
    QCOMPARE(r.value("plasiyermi").toString(), QStringLiteral("H"));
    QCOMPARE(r.value("kayit_id").toString(), Bayi);
    QCOMPARE(r.value("cep_isk").toDouble(), 0.0);
    QVERIFY(m_hatalar.isEmpty());
}

// Who sees the pocket discount, the note and the special price; the quantity the window
// starts with.
void TstSiparisEkle::gorunurluk_data() {
    // Expected results: the four discount widgets follow iskonto, the note widgets follow not_,
    // and the special-price widgets follow ozelFiyat. miktar is the quantity the window starts
    // with.
    QTest::addColumn<TKullanici>("kullanici");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<bool>("kalemNot");
    QTest::addColumn<bool>("minSiparisGelsin");
    QTest::addColumn<bool>("iskonto");
    QTest::addColumn<bool>("not_");
    QTest::addColumn<bool>("ozelFiyat");
    QTest::addColumn<int>("miktar");
    // The rights fields of a dealer stay off in practice; the window does not rely on it.
    const TKullanici bayi{Bayi, false, true, true, true};
    const TKullanici sade{Bayi};
    const TKullanici plasiyer{QStringLiteral("plasiyer1"), true, true, true, false};
    const TKullanici haksiz{QStringLiteral("plasiyer1"), true, false, false, false};
    const TKullanici ozelci{QStringLiteral("plasiyer2"), true, true, false, true};
    // A dealer sees no pocket discount and no note, yet the special price follows his IsOzelFiyat
    // flag.
    QTest::newRow("dealer, even with every flag")
        << bayi << Minimumlu << false << false << false << false << true << 0;
    // KalemNot shows a dealer the note. MinSiparisGelsin starts the quantity at the minimum, 6.
    QTest::newRow("dealer with line notes on")
        << sade << Minimumlu << true << true << false << true << false << 6;
    // CepIsk on a product with a limit shows the discount.
    QTest::newRow("representative with the right, product with a limit")
        << plasiyer << Minimumlu << false << false << true << true << false << 0;
    // Kolili's limit is 0, so the discount stays hidden even for a representative with the right.
    QTest::newRow("representative with the right, product without a limit")
        << plasiyer << Kolili << false << false << false << true << false << 0;
    // Without CepIsk there is no discount. MinSiparisGelsin starts the quantity at 6.
    QTest::newRow("representative without the right")
        << haksiz << Minimumlu << false << true << false << true << false << 6;
    // plasiyer2 has CepIsk but not the limit right and still gets the discount on Minimumlu. The
    // special price follows IsOzelFiyat.
    QTest::newRow("representative with the special-price right")
        << ozelci << Minimumlu << false << false << true << true << true << 0;
}

void TstSiparisEkle::gorunurluk() {
    VERITABANI_GEREKLI();
    QFETCH(TKullanici, kullanici);
    QFETCH(QString, urun);
    QFETCH(bool, kalemNot);
    QFETCH(bool, minSiparisGelsin);
    QFETCH(bool, iskonto);
    QFETCH(bool, not_);
    QFETCH(bool, ozelFiyat);
    QFETCH(int, miktar);
    // Set before the window opens, because it reads them when it is built.
    m_properties->KalemNot = kalemNot;
    m_properties->MinSiparisGelsin = minSiparisGelsin;
    giris(kullanici);
    QMap<QString, bool> gorunen;
    QString lblStok;
    int ilkMiktar = -1;
    QVERIFY(ekle(urun, "liste", [&](TfrmSiparisEkle& p) {
        for (const char* ad : {"lblCep", "numCepIsk", "lblFiyat", "numFiyat", "lblNOT", "edtNot",
                               "lblOzelFiyat", "numOzelFıyat"})
            gorunen.insert(QString::fromUtf8(ad), oge<QWidget>(p, ad)->isVisible());
        lblStok = oge<QLabel>(p, "lblStok")->text();
        ilkMiktar = oge<QSpinBox>(p, "numMiktar")->value();
        return int(QDialog::Rejected);
    }));
    for (const char* ad : {"lblCep", "numCepIsk", "lblFiyat", "numFiyat"})
        QVERIFY2(gorunen.value(QLatin1String(ad)) == iskonto, ad);
    QCOMPARE(gorunen.value("lblNOT"), not_);
    QCOMPARE(gorunen.value("edtNot"), not_);
    QCOMPARE(gorunen.value("lblOzelFiyat"), ozelFiyat);
    QCOMPARE(gorunen.value(QStringLiteral("numOzelFıyat")), ozelFiyat);
    // When the discount shows, the label adds the product's limit, 5 for Minimumlu.
    QCOMPARE(lblStok,
             iskonto ? QStringLiteral("Stok Kodu  : (5)") : QStringLiteral("Stok Kodu  :"));
    QCOMPARE(ilkMiktar, miktar);
}

// The checks of "Sepete Ekle": quantity above 0, multiples of the minimum, the box question.
// A refusal keeps the window open with the entered values; "Sepete Ekle" is disabled while
// the window asks or tells, and enabled again afterwards.
void TstSiparisEkle::miktarKontrolleri_data() {
    // Each row gives a product, a typed quantity, the queued answers, the expected message, the
    // expected question and the stored quantity.
    QTest::addColumn<QString>("urun");
    QTest::addColumn<int>("miktar");
    QTest::addColumn<QList<bool>>("cevaplar");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("soru");
    QTest::addColumn<double>("yazilan"); // 0: the window stays open, nothing written
    const QString koliSorusu =
        QStringLiteral("Ürünün Kolisi 10 ADET Koliye tamamlamak istermisiniz..");
    // 10 is not a multiple of 6, so it is refused with MinimumMesaji.
    QTest::newRow("minimum 6, 10 refused")
        << Minimumlu << 10 << QList<bool>() << MinimumMesaji << QString() << 0.0;
    // 12 = 2 x 6, accepted as typed.
    QTest::newRow("minimum 6, 12 accepted")
        << Minimumlu << 12 << QList<bool>() << QString() << QString() << 12.0;
    // Quantity 0 shows no message and writes nothing; the window stays open.
    QTest::newRow("nothing entered")
        << Minimumlu << 0 << QList<bool>() << QString() << QString() << 0.0;
    // Yes fills 7 up to the box, 10.
    QTest::newRow("box 10, 7 filled to 10")
        << Kolili << 7 << QList<bool>{true} << QString() << koliSorusu << 10.0;
    // No keeps the 7 as typed.
    QTest::newRow("box 10, 7 kept")
        << Kolili << 7 << QList<bool>{false} << QString() << koliSorusu << 7.0;
    QTest::newRow("box 10, 3 not asked")
        << Kolili << 3 << QList<bool>() << QString() << QString() << 3.0;
    // Yes fills 13 up to the next whole box, 20.
    QTest::newRow("box 10, 13 filled to 20")
        << Kolili << 13 << QList<bool>{true} << QString() << koliSorusu << 20.0;
    // 20 and 10 are already whole boxes, so no question is asked.
    QTest::newRow("box 10, 20 not asked")
        << Kolili << 20 << QList<bool>() << QString() << QString() << 20.0;
    QTest::newRow("box 10, 10 not asked")
        << Kolili << 10 << QList<bool>() << QString() << QString() << 10.0;
}

void TstSiparisEkle::miktarKontrolleri() {
    VERITABANI_GEREKLI();
    QFETCH(QString, urun);
    QFETCH(int, miktar);
    QFETCH(QList<bool>, cevaplar);
    QFETCH(QString, mesaj);
    QFETCH(QString, soru);
    QFETCH(double, yazilan);
    giris({Bayi});
    // One answer is queued per question, in order.
    for (bool c : cevaplar)
        m_dialoglar->cevapla({c});
    bool acikKaldi = false, tusAcik = false, odakMiktarda = false;
    int kalanMiktar = -1;
    QVERIFY(ekle(urun, "liste", [&](TfrmSiparisEkle& p) {
        auto* kutu = oge<QSpinBox>(p, "numMiktar");
        auto* tus = oge<QPushButton>(p, "btnSepeteEkle");
        kutu->setValue(miktar);
        // Focus is moved off the quantity, so odakMiktarda shows that a refusal put it back.
        oge<QPushButton>(p, "btnIptal")->setFocus();
        tus->click();
        acikKaldi = p.isVisible();
        tusAcik = tus->isEnabled();
        odakMiktarda = p.focusWidget() == kutu;
        kalanMiktar = kutu->value();
        // The window is cancelled only if still open, so exec returns.
        if (acikKaldi)
            oge<QPushButton>(p, "btnIptal")->click();
        return p.result();
    }));
    // The window stays open in exactly the rows that write nothing.
    QCOMPARE(acikKaldi, yazilan == 0);
    // After the click the button is enabled again, whatever happened.
    QVERIFY(tusAcik);
    QStringList mesajlar;
    for (const auto& [metin, tip] : m_dialoglar->mesajlar) {
        // Every message from these checks is a warning.
        QCOMPARE(tip, TMesajTipi::Dikkat);
        mesajlar << metin;
    }
    QCOMPARE(mesajlar, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    QCOMPARE(m_dialoglar->sorular, soru.isEmpty() ? QStringList() : QStringList{soru});
    // Whatever the window said or asked, it did so with the button disabled.
    QCOMPARE(m_dialoglar->tusAcikken,
             QList<bool>(mesajlar.size() + m_dialoglar->sorular.size(), false));
    const QSqlRecord r = satir(urun);
    if (yazilan == 0) {
        // A refusal writes nothing, puts the focus on the quantity and keeps the typed value.
        QVERIFY(r.isEmpty());
        QVERIFY(odakMiktarda);
        QCOMPARE(kalanMiktar, miktar);
    } else {
        QCOMPARE(r.value("miktar").toDouble(), yazilan);
    }
}

// A representative with the limit right may give at most the product's limit; one without it
// may give more (the server agrees with both).
void TstSiparisEkle::iskontoLimiti_data() {
    QTest::addColumn<TKullanici>("kullanici");
    QTest::addColumn<double>("iskonto");
    QTest::addColumn<bool>("reddedilir");
    // plasiyer1 has CepIskKisit; plasiyer2 has CepIsk without it.
    const TKullanici kisitli{QStringLiteral("plasiyer1"), true, true, true, false};
    const TKullanici serbest{QStringLiteral("plasiyer2"), true, true, false, false};
    // 7 is above Minimumlu's limit of 5.
    QTest::newRow("above the limit") << kisitli << 7.0 << true;
    QTest::newRow("at the limit") << kisitli << 5.0 << false;
    QTest::newRow("no limit right") << serbest << 7.0 << false;
}

void TstSiparisEkle::iskontoLimiti() {
    VERITABANI_GEREKLI();
    QFETCH(TKullanici, kullanici);
    QFETCH(double, iskonto);
    QFETCH(bool, reddedilir);
    giris(kullanici);
    bool acikKaldi = false;
    QVERIFY(ekle(Minimumlu, "liste", [&](TfrmSiparisEkle& p) {
        // 12 is a multiple of the minimum 6, so only the discount can be refused.
        oge<QSpinBox>(p, "numMiktar")->setValue(12);
        oge<QDoubleSpinBox>(p, "numCepIsk")->setValue(iskonto);
        oge<QPushButton>(p, "btnSepeteEkle")->click();
        acikKaldi = p.isVisible();
        if (acikKaldi)
            p.reject();
        return p.result();
    }));
    QCOMPARE(acikKaldi, reddedilir);
    // The refusal comes as a message, not as an error through the handler.
    QVERIFY(m_hatalar.isEmpty());
    if (reddedilir) {
        QCOMPARE(m_dialoglar->mesajlar.size(), 1);
        QCOMPARE(m_dialoglar->mesajlar.first().first,
                 QStringLiteral("En Fazla Yapabileceğiniz iskonto 5 dır."));
        QCOMPARE(m_dialoglar->mesajlar.first().second, TMesajTipi::Dikkat);
        QVERIFY(satir(Minimumlu).isEmpty());
        return;
    }
    const QSqlRecord r = satir(Minimumlu);
    QCOMPARE(r.value("cep_isk").toDouble(), iskonto);
    // The row belongs to the representative and is marked plasiyermi E.
    QCOMPARE(r.value("kayit_id").toString(), kullanici.kod);
    QCOMPARE(r.value("plasiyermi").toString(), QStringLiteral("E"));
}

// Leaving the discount sets the price, leaving the price sets the discount, both to two
// decimals with halves to even; without a net price the price leaves the discount alone. Enter
// in the discount box counts as leaving it before the row is written.
void TstSiparisEkle::fiyatVeIskontoBirbiriniIzler() {
    VERITABANI_GEREKLI();
    // plasiyer2 has CepIsk, so both the discount and price boxes show.
    giris({QStringLiteral("plasiyer2"), true, true, false, false});
    // NetFiat is forced to 10.35 after the fetch, so every rounding below starts from a known
    // price.
    auto p = pencere(Minimumlu, [](TStokBilgi& b) { b.NetFiat = 10.35; });
    QVERIFY(p);
    p->show();
    // Focus changes reach only widgets of the active window, hence the activation and the wait.
    QApplication::setActiveWindow(p.get());
    QVERIFY(QTest::qWaitForWindowActive(p.get()));
    auto* iskonto = oge<QDoubleSpinBox>(*p, "numCepIsk");
    auto* fiyat = oge<QDoubleSpinBox>(*p, "numFiyat");
    auto* miktar = oge<QSpinBox>(*p, "numMiktar");
    QCOMPARE(fiyat->value(), 10.35);
    QCOMPARE(fiyat->text(), QStringLiteral("10,35 TL"));

    iskonto->setFocus();
    iskonto->setValue(50);
    // Moving the focus to the quantity is the leaving that recomputes the price.
    miktar->setFocus();
    QCOMPARE(fiyat->value(), 5.18); // 5,175 to even

    fiyat->setFocus();
    fiyat->setValue(9);
    miktar->setFocus();
    QCOMPARE(iskonto->value(), 13.04); // 100 - 86,956...

    // A price above the net price would be a negative discount: the discount box stops at 0
    // and the price follows it back.
    fiyat->setFocus();
    fiyat->setValue(12);
    miktar->setFocus();
    QCOMPARE(iskonto->value(), 0.0);
    QCOMPARE(fiyat->value(), 10.35);

    // 6 is a multiple of the minimum, so the Enter below passes the quantity check and writes the
    // row.
    miktar->setValue(6);
    iskonto->setFocus();
    iskonto->selectAll();
    QTest::keyClicks(iskonto, QStringLiteral("2,5"));
    // Enter in the discount box recomputes the price and saves, closing the window as accepted.
    QTest::keyClick(iskonto, Qt::Key_Return);
    QVERIFY(!p->isVisible());
    QCOMPARE(p->result(), int(QDialog::Accepted));
    QCOMPARE(fiyat->value(), 10.09); // 10,09125
    QCOMPARE(satir(Minimumlu).value("cep_isk").toDouble(), 2.5);

    // With NetFiat 0 there is no net price to derive a discount from.
    auto sifir = pencere(Minimumlu, [](TStokBilgi& b) { b.NetFiat = 0; });
    QVERIFY(sifir);
    sifir->show();
    QApplication::setActiveWindow(sifir.get());
    QVERIFY(QTest::qWaitForWindowActive(sifir.get()));
    oge<QDoubleSpinBox>(*sifir, "numCepIsk")->setValue(2.5);
    auto* sifirFiyat = oge<QDoubleSpinBox>(*sifir, "numFiyat");
    sifirFiyat->setFocus();
    sifirFiyat->setValue(9);
    oge<QSpinBox>(*sifir, "numMiktar")->setFocus();
    QCOMPARE(oge<QDoubleSpinBox>(*sifir, "numCepIsk")->value(), 2.5);
}

// The same product again: the user is told who added how many (only from a product list), the
// window shows the stored row, and saving writes that row, which passes to the current user.
void TstSiparisEkle::mevcutSatirGuncellenir_data() {
    QTest::addColumn<QString>("yer");
    QTest::addColumn<bool>("mesaj");
    // From a product list, the user is told who added the row and how many.
    QTest::newRow("from the result grid") << "liste" << true;
    // From the basket, the same row opens without a message.
    QTest::newRow("from the basket") << "sepet" << false;
}

void TstSiparisEkle::mevcutSatirGuncellenir() {
    VERITABANI_GEREKLI();
    QFETCH(QString, yer);
    QFETCH(bool, mesaj);
    // A colleague's row: plasiyer1 at terminal 2, with 12, discount 3, note 'acil' and special
    // price 99.5.
    sql(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                       "plasiyer_kodu, terminal_no, cep_isk, kayit_id, sp_not, ozelfiyat) values "
                       "(:C, :S, 12, 'E', 'plasiyer1', 2, 3, 'plasiyer1', 'acil', 99.5)"),
        {Bayi, Minimumlu});
    const int anahtar = satir(Minimumlu).value("inckeyno").toInt();
    // plasiyer2, with CepIsk and the special-price right, opens the colleague's row.
    giris({QStringLiteral("plasiyer2"), true, true, false, true});
    QString baslik, tus, not_;
    int miktar = 0;
    double iskonto = 0, ozel = 0;
    QVERIFY(ekle(Minimumlu, yer, [&](TfrmSiparisEkle& p) {
        baslik = oge<QLabel>(p, "lblSepet")->text();
        tus = oge<QPushButton>(p, "btnSepeteEkle")->text();
        miktar = oge<QSpinBox>(p, "numMiktar")->value();
        iskonto = oge<QDoubleSpinBox>(p, "numCepIsk")->value();
        not_ = oge<QLineEdit>(p, "edtNot")->text();
        ozel = oge<QDoubleSpinBox>(p, "numOzelFıyat")->value();
        // 18 = 3 x 6 passes the minimum check.
        oge<QSpinBox>(p, "numMiktar")->setValue(18);
        oge<QPushButton>(p, "btnSepeteEkle")->click();
        return p.result();
    }));
    if (mesaj)
        QCOMPARE(m_dialoglar->mesajlar,
                 (QList<QPair<QString, TMesajTipi>>{
                     {QStringLiteral("Bu ürün plasiyer1 kullanıcı tarafından 12 adet eklenmiş "
                                     "değiştirmek üzeresiniz.."),
                      TMesajTipi::Dikkat}}));
    else
        QVERIFY(m_dialoglar->mesajlar.isEmpty());
    QCOMPARE(baslik, QStringLiteral("Siparişi Güncelle"));
    QCOMPARE(tus, QStringLiteral("Sepeti Güncelle"));
    QCOMPARE(miktar, 12);
    QCOMPARE(iskonto, 3.0);
    QCOMPARE(not_, QStringLiteral("acil"));
    QCOMPARE(ozel, 99.5);
    QVERIFY(m_hatalar.isEmpty());
    const QSqlRecord r = satir(Minimumlu);
    // Same key and one row in the count below, so the stored row was updated rather than a second
    // row inserted.
    QCOMPARE(r.value("inckeyno").toInt(), anahtar);
    QCOMPARE(r.value("miktar").toDouble(), 18.0);
    QCOMPARE(r.value("cep_isk").toDouble(), 3.0);
    QCOMPARE(r.value("sp_not").toString(), QStringLiteral("acil"));
    QCOMPARE(r.value("ozelfiyat").toDouble(), 99.5);
    // Owner, representative and terminal pass to the user who saved. Discount, note and special
    // price stay as stored.
    QCOMPARE(r.value("kayit_id").toString(), QStringLiteral("plasiyer2"));
    QCOMPARE(r.value("plasiyer_kodu").toString(), QStringLiteral("plasiyer2"));
    QCOMPARE(r.value("terminal_no").toInt(), 1);
    TSorgu say(m_vt->db(), QStringLiteral("select count(*) from tb_sepet where cari_kodu = :C"));
    say.param(QStringLiteral("C"), Bayi).ac();
    QCOMPARE(say.satirlar().first().value(0).toInt(), 1);
}

// The quantity of an existing row is red with white text, also while it has the focus; a
// first status "5YOK" paints its box red, any other status does not.
void TstSiparisEkle::kirmiziAlanlar() {
    VERITABANI_GEREKLI();
    giris({Bayi});
    // A new row with status "1VAR" shows "Var", with neither box red.
    auto yeni = pencere(Kolili, [](TStokBilgi& b) { b.StokDurum = QStringLiteral("1VAR"); });
    QVERIFY(yeni);
    yeni->show();
    QVERIFY(!kirmizi(oge<QSpinBox>(*yeni, "numMiktar")));
    QVERIFY(!kirmizi(oge<QComboBox>(*yeni, "cmbDurum")));
    QCOMPARE(oge<QComboBox>(*yeni, "cmbDurum")->currentText(), QStringLiteral("Var"));
    yeni->reject();

    // An existing row for this dealer, quantity 4, so the next window updates it.
    sql(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, kayit_id) values "
                       "(:C, :S, 4, 'x')"),
        {Bayi, Kolili});
    auto eski = pencere(Kolili, [](TStokBilgi& b) { b.StokDurum = QStringLiteral("5YOK"); });
    QVERIFY(eski);
    eski->show();
    // Activated so the window's focus handling runs.
    QApplication::setActiveWindow(eski.get());
    QVERIFY(QTest::qWaitForWindowActive(eski.get()));
    auto* miktar = oge<QSpinBox>(*eski, "numMiktar");
    // QTRY waits for the focus the window gives its quantity box, which arrives through the event
    // loop.
    QTRY_VERIFY(miktar->hasFocus());
    // The stored quantity is selected in full.
    QCOMPARE(miktar->findChild<QLineEdit*>()->selectedText(), QStringLiteral("4"));
    QVERIFY(kirmizi(miktar));
    // The red stays after the focus leaves the box.
    oge<QPushButton>(*eski, "btnIptal")->setFocus();
    QTRY_VERIFY(!miktar->hasFocus());
    QVERIFY(kirmizi(miktar));
    auto* durum = oge<QComboBox>(*eski, "cmbDurum");
    QCOMPARE(durum->currentText(), QStringLiteral("Yok"));
    QVERIFY(kirmizi(durum));
}

// Before the window: the product's warning, then the open-order question when the setting
// asks for it; a No stops the add.
void TstSiparisEkle::oncekiSorular_data() {
    QTest::addColumn<QString>("uyari");
    QTest::addColumn<bool>("siparisUyarisi");
    QTest::addColumn<QList<bool>>("cevaplar");
    QTest::addColumn<QStringList>("sorular");
    QTest::addColumn<bool>("pencere");
    const QString acik = QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede 5 adet "
                                        "bulunmakta. Tekrar sipariş geçmek istiyormusunuz...");
    const QString uyari = QStringLiteral("Ağır parça, iki kişi taşıyın");
    // No warning and the setting off: nothing is asked and the window opens.
    QTest::newRow("nothing to ask") << QString() << false << QList<bool>() << QStringList() << true;
    QTest::newRow("open orders, yes")
        << QString() << true << QList<bool>{true} << QStringList{acik} << true;
    // No to the open-order question stops the add.
    QTest::newRow("open orders, no")
        << QString() << true << QList<bool>{false} << QStringList{acik} << false;
    // No to the warning stops the add before the open-order question is asked.
    QTest::newRow("warning, no") << uyari << true << QList<bool>{false} << QStringList{uyari}
                                 << false;
    // Yes to the warning, then the open-order question, in that order.
    QTest::newRow("warning, yes, then open orders")
        << uyari << true << QList<bool>{true, true} << QStringList{uyari, acik} << true;
}

void TstSiparisEkle::oncekiSorular() {
    VERITABANI_GEREKLI();
    QFETCH(QString, uyari);
    QFETCH(bool, siparisUyarisi);
    QFETCH(QList<bool>, cevaplar);
    QFETCH(QStringList, sorular);
    QFETCH(bool, pencere);
    // An empty uyari means no warning is asked.
    sql(QStringLiteral("update tblstsabit set uyari = :U where stok_kodu = :K"), {uyari, Degisken});
    // Delete then insert, so every row starts with exactly one open order line for this product
    // and customer.
    sql(QStringLiteral("delete from tblsipatra where stok_kodu = :K"), {Degisken});
    sql(QStringLiteral("insert into tblsipatra (stok_kodu, sthar_gcmik, firma_dovtut, sthar_htur, "
                       "sthar_gckod, sthar_aciklama) values (:K, 8, 3, 'H', 'C', :C)"),
        {Degisken, Bayi});
    m_properties->SiparisUyarisi = siparisUyarisi;
    giris({Bayi});
    for (bool c : cevaplar)
        m_dialoglar->cevapla({c});
    // ekle answers whether the window opened.
    QCOMPARE(ekle(Degisken, "liste"), pencere);
    QCOMPARE(m_dialoglar->sorular, sorular);
    // Only questions are asked here, never messages.
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
}

// A list price of exactly 0 refuses the add before the window; a negative one does not.
void TstSiparisEkle::sifirFiyat_data() {
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<bool>("pencere");
    QTest::newRow("zero") << 0.0 << false;
    QTest::newRow("negative") << -5.0 << true;
    QTest::newRow("positive") << 50.0 << true;
}

void TstSiparisEkle::sifirFiyat() {
    VERITABANI_GEREKLI();
    QFETCH(double, fiyat);
    QFETCH(bool, pencere);
    // The warning is cleared, so no question comes before the price check.
    sql(QStringLiteral("update tblstsabit set satis_fiat1 = :F, uyari = '' where stok_kodu = :K"),
        {fiyat, Degisken});
    giris({Bayi});
    // Starts at 1, so a value the window never showed cannot match.
    double liste = 1;
    QCOMPARE(ekle(Degisken, "liste",
                  [&](TfrmSiparisEkle& p) {
                      liste = oge<QDoubleSpinBox>(p, "numListeFiat")->value();
                      return int(QDialog::Rejected);
                  }),
             pencere);
    if (pencere) {
        // The fetched list price keeps the stored price's sign, and the window shows it unchanged.
        QCOMPARE(m_bilgi->ListeFiat < 0, fiyat < 0);
        QCOMPARE(liste, m_bilgi->ListeFiat);
        QVERIFY(m_dialoglar->mesajlar.isEmpty());
        return;
    }
    QCOMPARE(m_bilgi->ListeFiat, 0.0);
    QCOMPARE(m_dialoglar->mesajlar,
             (QList<QPair<QString, TMesajTipi>>{
                 {QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için "
                                 "Telefonla arayınız."),
                  TMesajTipi::Dikkat}}));
}

// A code the server does not know is refused, instead of adding the previous product.
void TstSiparisEkle::bilinmeyenUrun() {
    VERITABANI_GEREKLI();
    giris({Bayi});
    // Kolili is fetched first, so m_bilgi holds a previous product when the unknown code arrives.
    m_bilgi->StokKodu = Kolili;
    QVERIFY(m_bilgi->BilgiGetir());
    // An unknown code opens no window.
    QVERIFY(!ekle(QStringLiteral("YOK-BOYLE-BIR-URUN"), "liste"));
    QCOMPARE(m_dialoglar->mesajlar,
             (QList<QPair<QString, TMesajTipi>>{
                 {QStringLiteral("Ürün bulunamadı: YOK-BOYLE-BIR-URUN"), TMesajTipi::Dikkat}}));
    // Nothing was written for the previously fetched product.
    QVERIFY(satir(Kolili).isEmpty());
}

// A colleague deletes the row while the update window is open: the server's refusal goes to
// the program's error handling, the window stays open with its values and its button.
void TstSiparisEkle::silinenSatirPencereyiAcikBirakir() {
    VERITABANI_GEREKLI();
    // A row owned by plasiyer1 with quantity 10, so the add from the basket opens the update
    // window.
    sql(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, kayit_id) values "
                       "(:C, :S, 10, 'plasiyer1')"),
        {Bayi, Kolili});
    giris({Bayi});
    bool acikKaldi = false, tusAcik = false;
    int miktar = 0;
    QVERIFY(ekle(Kolili, "sepet", [&](TfrmSiparisEkle& p) {
        // Deleted inside the script, after the window has loaded the row.
        sql(QStringLiteral("delete from tb_sepet where cari_kodu = :C"), {Bayi});
        oge<QSpinBox>(p, "numMiktar")->setValue(30);
        oge<QPushButton>(p, "btnSepeteEkle")->click();
        acikKaldi = p.isVisible();
        tusAcik = oge<QPushButton>(p, "btnSepeteEkle")->isEnabled();
        miktar = oge<QSpinBox>(p, "numMiktar")->value();
        p.reject();
        return p.result();
    }));
    QVERIFY(acikKaldi);
    QVERIFY(tusAcik);
    QCOMPARE(miktar, 30);
    // Exactly one error, of class EDatabaseError, carrying the server's text.
    QCOMPARE(m_hatalar.size(), 1);
    QCOMPARE(m_hatalar.first().first, QStringLiteral("EDatabaseError"));
    QCOMPARE(m_hatalar.first().second,
             QStringLiteral("Sepet satırı bulunamadı: başka bir kullanıcı silmiş ya da "
                            "aktarmış olabilir."));
    // The save did not insert the deleted row again.
    QVERIFY(satir(Kolili).isEmpty());
}

// The server decides whom a session may work for: a representative's add for another
// representative's customer is refused before the window; a customer taken away while the
// window is open is refused at the write, and the window stays open.
void TstSiparisEkle::yetkisizCariReddedilir() {
    VERITABANI_GEREKLI();
    const TKullanici plasiyer{QStringLiteral("plasiyer1"), true, true, true, false};
    // plasiyer1 working for YabanciBayi, a customer of another representative.
    giris(plasiyer, YabanciBayi);
    try {
        // This refusal is thrown out of ekle through the operation call, not passed to the error
        // handler.
        ekle(Kolili, "liste");
        QFAIL("the server let the representative work for another's customer");
    } catch (const EDatabaseError& hata) {
        QCOMPARE(hata.metin(), QStringLiteral("Bu cari için yetkiniz yok: ") + YabanciBayi);
    }
    QVERIFY(m_dialoglar->acilanPencereler.isEmpty());

    giris(plasiyer, Bayi);
    bool acikKaldi = false;
    QVERIFY(ekle(Kolili, "liste", [&](TfrmSiparisEkle& p) {
        // Moves plasiyer1's customers to P03 after the window opened and before the save.
        sql(QStringLiteral("update tb_plasiyer_cari set plasiyer_kodu = 'P03' where "
                           "plasiyer_giris_kodu = 'plasiyer1'"));
        oge<QSpinBox>(p, "numMiktar")->setValue(20);
        oge<QPushButton>(p, "btnSepeteEkle")->click();
        acikKaldi = p.isVisible();
        p.reject();
        return p.result();
    }));
    // Put back to P01 before any check, so a failed check does not leave plasiyer1 without
    // customers.
    sql(QStringLiteral("update tb_plasiyer_cari set plasiyer_kodu = 'P01' where "
                       "plasiyer_giris_kodu = 'plasiyer1'"));
    QVERIFY(acikKaldi);
    // This refusal goes through the error handler, and nothing is written.
    QCOMPARE(m_hatalar.size(), 1);
    QCOMPARE(m_hatalar.first().second, QStringLiteral("Bu cari için yetkiniz yok: ") + Bayi);
    QVERIFY(satir(Kolili).isEmpty());
}

// The window shows the prices and warehouses the user's grid shows, with the grid's captions.
void TstSiparisEkle::kolonlarIzlenir() {
    VERITABANI_GEREKLI();
    // Of the three price columns, only the net cost, set to 1, appears; the list price (0) and
    // VAT-inclusive price (2) stay hidden.
    sql(QStringLiteral("update tb_carisabit set kl_liste_fiyati = 0, kl_net_maliyet = 1, "
                       "kl_kdv_dahil_net_maliyet = 2, kl_stok_durumu = 0, kl_bakiye = 1 "
                       "where cari_kod = :C"),
        {Bayi});
    // With StokDurum 2, the first two warehouse boxes and the second caption show and the third is
    // hidden. The captions come from these settings.
    m_properties->StokDurum = 2;
    m_properties->StokDurumCaption = QStringLiteral("Merkez");
    m_properties->StokDurumCaption1 = QStringLiteral("İzmir Şube");
    giris({Bayi});
    QMap<QString, bool> gorunen;
    QString depo, depo1;
    QVERIFY(ekle(Kolili, "liste", [&](TfrmSiparisEkle& p) {
        for (const char* ad : {"numListeFiat", "lblListeFiat", "numNetFiat", "numKDVliNetFiyat",
                               "cmbDurum", "cmbDurum1", "pnlDepo1", "cmbDurum2", "pnlDepo2"})
            gorunen.insert(QLatin1String(ad), oge<QWidget>(p, ad)->isVisible());
        depo = oge<QLabel>(p, "pnlDepo")->text();
        depo1 = oge<QLabel>(p, "pnlDepo1")->text();
        return int(QDialog::Rejected);
    }));
    QCOMPARE(gorunen.value("numListeFiat"), false);
    QCOMPARE(gorunen.value("lblListeFiat"), false);
    QCOMPARE(gorunen.value("numNetFiat"), true);
    QCOMPARE(gorunen.value("numKDVliNetFiyat"), false);
    QCOMPARE(gorunen.value("cmbDurum"), true);
    QCOMPARE(gorunen.value("cmbDurum1"), true);
    QCOMPARE(gorunen.value("pnlDepo1"), true);
    QCOMPARE(gorunen.value("cmbDurum2"), false);
    QCOMPARE(gorunen.value("pnlDepo2"), false);
    QCOMPARE(depo, QStringLiteral("Merkez"));
    QCOMPARE(depo1, QStringLiteral("İzmir Şube"));
}

// The factory stock shows only for a product the factory has, and only with its column.
void TstSiparisEkle::fabrikaDurumu_data() {
    QTest::addColumn<int>("deger");
    QTest::addColumn<bool>("kolon");
    QTest::addColumn<bool>("gorunur");
    QTest::newRow("factory has it, column shown") << 1 << true << true;
    QTest::newRow("factory has it, column hidden") << 1 << false << false;
    QTest::newRow("factory has none") << 0 << true << false;
}

void TstSiparisEkle::fabrikaDurumu() {
    VERITABANI_GEREKLI();
    QFETCH(int, deger);
    QFETCH(bool, kolon);
    QFETCH(bool, gorunur);
    giris({Bayi});
    m_bilgi->StokKodu = Kolili;
    QVERIFY(m_bilgi->BilgiGetir());
    // Overridden after the fetch, so each row's value is the one the window reads.
    m_bilgi->FabrikaDurum = deger;
    TSiparisEkleKolonlari k;
    k.fabrika = kolon;
    // The caption is set in every row, and the panel shows it whether or not it is visible.
    k.fabrikaBasligi = QStringLiteral("Fabrika Stok");
    TfrmSiparisEkle p(m_context, k);
    p.yukle();
    p.show();
    QCOMPARE(oge<QWidget>(p, "PnlFabrika")->isVisible(), gorunur);
    QCOMPARE(oge<QWidget>(p, "cmbDurumFabrika")->isVisible(), gorunur);
    QCOMPARE(oge<QLabel>(p, "PnlFabrika")->text(), QStringLiteral("Fabrika Stok"));
    // The combo holds the value as text in its item data.
    QCOMPARE(oge<QComboBox>(p, "cmbDurumFabrika")->currentData().toString(),
             QString::number(deger));
}

// Borderless, "Sipariş Ekle", centred on the main window, dragged by its body; Escape cancels
// without writing.
void TstSiparisEkle::pencereDavranisi() {
    VERITABANI_GEREKLI();
    giris({Bayi});
    QWidget ana;
    ana.setGeometry(100, 80, 900, 700);
    ana.show();
    // Set only while the window is made and shown, then cleared before ana goes out of scope.
    TPencereDialogService::setParentWindow(&ana);
    auto p = pencere(Kolili);
    QVERIFY(p);
    p->show();
    TPencereDialogService::setParentWindow(nullptr);
    QCOMPARE(p->windowTitle(), QStringLiteral("Sipariş Ekle"));
    QVERIFY(p->windowFlags() & Qt::FramelessWindowHint);
    // Within 2 pixels, allowing for halving odd sizes to whole pixels.
    QVERIFY((p->frameGeometry().center() - ana.frameGeometry().center()).manhattanLength() <= 2);

    const QPoint once = p->pos();
    auto* govde = oge<QLabel>(*p, "lblSepet");
    const QPoint yer = govde->rect().center();
    const QPoint ekran = govde->mapToGlobal(yer);
    // Press, move and release go straight to the label's event handling, so no real mouse is
    // needed.
    QMouseEvent bas(QEvent::MouseButtonPress, yer, ekran, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(govde, &bas);
    QMouseEvent cek(QEvent::MouseMove, yer + QPoint(30, 20), ekran + QPoint(30, 20), Qt::NoButton,
                    Qt::LeftButton, {});
    QApplication::sendEvent(govde, &cek);
    QMouseEvent birak(QEvent::MouseButtonRelease, yer + QPoint(30, 20), ekran + QPoint(30, 20),
                      Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(govde, &birak);
    // The window moves by the drag offset, 30 by 20.
    QCOMPARE(p->pos(), once + QPoint(30, 20));

    oge<QSpinBox>(*p, "numMiktar")->setValue(20);
    // Escape in the quantity box cancels the window.
    QTest::keyClick(oge<QSpinBox>(*p, "numMiktar"), Qt::Key_Escape);
    QVERIFY(!p->isVisible());
    QCOMPARE(p->result(), int(QDialog::Rejected));
    // The 20 entered is not written, and the button stays enabled.
    QVERIFY(oge<QPushButton>(*p, "btnSepeteEkle")->isEnabled());
    QVERIFY(satir(Kolili).isEmpty());
}

// The quantity box takes whole numbers from 0 to 1000000 and nothing else; the note 35
// characters.
void TstSiparisEkle::girisSinirlari_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<int>("miktar");
    // Letters are refused, so the box stays 0.
    QTest::newRow("text") << "abc" << 0;
    // The minus sign is refused and the digit kept: 5.
    QTest::newRow("negative") << "-5" << 5;
    // The comma is refused, leaving 25.
    QTest::newRow("fraction") << "2,5" << 25;
    QTest::newRow("the largest") << "1000000" << 1000000;
    // Keys are typed one at a time. "100000" fits, but the final "1" would make 1000001, above the
    // maximum, so it is refused.
    QTest::newRow("above the largest") << "1000001" << 100000;
}

void TstSiparisEkle::girisSinirlari() {
    VERITABANI_GEREKLI();
    QFETCH(QString, yazilan);
    QFETCH(int, miktar);
    // A representative with no rights.
    giris({QStringLiteral("plasiyer1"), true, false, false, false});
    auto p = pencere(Kolili);
    QVERIFY(p);
    p->show();
    auto* kutu = oge<QSpinBox>(*p, "numMiktar");
    kutu->selectAll();
    QTest::keyClicks(kutu, yazilan);
    // interpretText commits the typed text to the value before it is read.
    kutu->interpretText();
    QCOMPARE(kutu->value(), miktar);
    QVERIFY(kutu->value() >= 0 && kutu->value() <= 1000000);
    auto* not_ = oge<QLineEdit>(*p, "edtNot");
    // 40 characters are typed and 35 kept.
    QTest::keyClicks(not_, QString(40, QLatin1Char('x')));
    QCOMPARE(not_->text().size(), 35);
}

// The picture button is there for a product with a picture and works once somebody offers
// the picture window.
void TstSiparisEkle::resimTusu() {
    VERITABANI_GEREKLI();
    giris({Bayi});
    // Image 0 hides the picture panel.
    auto resimsiz = pencere(Kolili, [](TStokBilgi& b) { b.Image = 0; });
    QVERIFY(resimsiz);
    resimsiz->show();
    QVERIFY(!oge<QWidget>(*resimsiz, "pnlResim")->isVisible());

    auto p = pencere(Kolili, [](TStokBilgi& b) { b.Image = 1; });
    QVERIFY(p);
    p->show();
    auto* tus = oge<QToolButton>(*p, "imgResim");
    QVERIFY(oge<QWidget>(*p, "pnlResim")->isVisible());
    // Disabled while nobody has registered ResimGoster.
    QVERIFY(!tus->isEnabled());
    QStringList istenen;
    m_islemler->kaydet(QStringLiteral("ResimGoster"),
                       [&istenen](const QStringList& a) { istenen = a; });
    // Registering the operation enables the button.
    QVERIFY(tus->isEnabled());
    tus->click();
    // The picture window receives the product code and name.
    QCOMPARE(istenen, (QStringList{Kolili, m_bilgi->StokAdi}));
    // Registering an empty function withdraws the offer and disables the button again.
    m_islemler->kaydet(QStringLiteral("ResimGoster"), {});
    QVERIFY(!tus->isEnabled());
}

QTEST_MAIN(TstSiparisEkle)
#include "tst_siparis_ekle.moc"
