// The order page against the real server on a workstation's logged-in connection: the two order
// tabs with their lines, the order balances over a date range, the two ways back into the
// basket with their questions and messages, the balance windows offered by name, and the
// start's balance step.
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "orders/TAltToplamSeridi.h"
#include "orders/TSiparisBakiyeGridi.h"
#include "orders/TSiparisListesi.h"
#include "orders/TSiparisModeli.h"
#include "orders/TSiparisSayfasi.h"
#include "orders/TfrmMusteriSiparis.h"
#include "orders/TfrmMusteriSiparisCari.h"
#include "support/DemoGirisi.h"
#include "support/OturumluBaglanti.h"
#include "support/SahteKayit.h"
#include "support/ScriptedDialogs.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The dealer logged in by default. init deletes this code's rows, and DigerBayi's, from the
// basket, orders, requests, balance operations and ERP lines.
const QString Bayi = QStringLiteral("120.01.001");
// A customer the logged-in session may not work for; bakiyeEkle also uses it to write another
// customer's balance.
const QString DigerBayi = QStringLiteral("120.02.001");
const QString Plasiyer = QStringLiteral("plasiyer1");
const QString Urun = QStringLiteral("VLM-NVF-10001");
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
// Urun3's code holds a non-ASCII letter, so ordering lines by name has to compare in a
// locale-aware way.
const QString Urun3 = QStringLiteral("VLM-KRŞ-40001");
// Exact question and message texts, compared literally against what the scripted dialogs recorded.
const QString SiparisSorusu = QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?");
const QString SiparisMesaji = QStringLiteral("Siparişin tüm kalemleri sepete eklendi");
const QString BakiyeSorusu = QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz");
const QString ZatenSepette = QStringLiteral("Bu ürün daha önce sepete eklenmiş..");

// What makes the page show itself in girisYokkenBosta: its opening, a tab change, or the Getir
// button.
enum class TTetik { SayfaAcildi, SekmeDegisti, Getir };

} // namespace

// Needed so TTetik can be used as a QTest data column type.
Q_DECLARE_METATYPE(TTetik)

class TstSiparisSayfasi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sekmelerOnayBayragiyla();
    void bekleyenSiparisYokken();
    void suzgecSatiri();
    void girisYokkenBosta_data();
    void girisYokkenBosta();
    void yetkisizCariReddedilir();
    void bakiyeTarihleri_data();
    void bakiyeTarihleri();
    void siparisIslemleri_data();
    void siparisIslemleri();
    void oncekiSiparisSepete_data();
    void oncekiSiparisSepete();
    void bakiyeSepete_data();
    void bakiyeSepete();
    void sepettekiBakiyeReddedilir();
    void iptalEdilmisBakiye();
    void muadilCiftTiklama();
    void bakiyeMenusu();
    void bakiyeIpuclari_data();
    void bakiyeIpuclari();
    void musteriSiparisCari();
    void musteriSiparis();
    void siparisBakiyeGoster_data();
    void siparisBakiyeGoster();

private:
    void yeniSayfa();
    void plasiyerOl();
    // An order of the dealer in state `onay` with a line per product; its number.
    int siparisEkle(const QString& onay, const QStringList& urunler, const QString& not_ = {});
    // An open ERP order line of the dealer: `miktar` ordered, `teslim` delivered.
    void bakiyeEkle(const QString& fis, const QString& urun, const QDate& tarih, double miktar,
                    double teslim, const QString& cari = Bayi);
    // "stok_kodu miktar" of the dealer's basket rows, as the server's basket reads them.
    QStringList sepet() const;
    // The first column of the first row of a single-value query, as an int.
    int sayi(const QString& sql, const QVariantList& degerler = {}) const {
        return TekDeger(m_vt->db(), sql, degerler).toInt();
    }
    // A field's values in the model's own row order, without any filter.
    QStringList kolon(const TSiparisModeli* model, const QString& alan) const;
    // A field's values in the order the grid shows them: when the grid's model is a
    // QSortFilterProxyModel, each visible row is mapped back to its source row, and otherwise the
    // rows are read straight from the model.
    QStringList gorunen(const QTableView* grid, const QString& alan) const;
    void sekmeSec(QWidget* sekme) { m_sayfa->pgcSiparis()->setCurrentWidget(sekme); }
    // The balance tab, found by object name.
    QWidget* bakiyeSekmesi() const {
        return m_sayfa->findChild<QWidget*>(QStringLiteral("tab_SiparisBakiye"));
    }

    QTemporaryDir m_klasor;
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TSayfaOrtami> m_ortam;
    std::unique_ptr<TSiparisSayfasi> m_sayfa;
};

void TstSiparisSayfasi::initTestCase() {
    QVERIFY(m_klasor.isValid());
    // The program's numbers and messages are Turkish.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Without a database the run goes on with m_vt left empty; bakiyeIpuclari, the one case that
    // does not start with VERITABANI_GEREKLI, feeds its grid by hand.
    if (!TTestVeritabani::hazir())
        return;
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // Demo passwords for the dealer and for the representative that plasiyerOl logs in as.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false, 1), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
}

void TstSiparisSayfasi::cleanupTestCase() {
    m_sayfa.reset();
    m_ortam.reset();
    m_vt.reset();
}

void TstSiparisSayfasi::init() {
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSiparis"));
    if (m_vt) {
        // Rows written by earlier cases are removed for both customers. ERP lines are matched on
        // sthar_aciklama because bakiyeEkle stores the customer code there.
        for (const char* sql : {"delete from tb_sepet where cari_kodu in (:A, :B)",
                                "delete from tb_siparis where cari_kodu in (:A, :B)",
                                "delete from tb_istek where cari_kod in (:A, :B)",
                                "delete from tb_siparisbakiyeislem where cari_kod in (:A, :B)",
                                "delete from tblsipatra where sthar_aciklama in (:A, :B)"})
            SqlYap(m_vt->db(), QString::fromLatin1(sql), {Bayi, DigerBayi});
        // bayiGirisi returns an error text; an empty one means the dealer's login succeeded.
        const QString hata = m_ortam->bayiGirisi(*m_vt, Bayi);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
    } else {
        // Without a database only the customer code is set, which is all bakiyeIpuclari needs.
        m_ortam->user.CariKodu = Bayi;
    }
    yeniSayfa();
}

void TstSiparisSayfasi::cleanup() {
    m_sayfa.reset();
    m_ortam.reset();
}

void TstSiparisSayfasi::yeniSayfa() {
    // The old page is destroyed before the new one is built on the same context.
    m_sayfa.reset();
    m_sayfa = std::make_unique<TSiparisSayfasi>(m_ortam->context);
    m_sayfa->resize(1200, 700);
}

// Turns the session into the representative's. The page is dropped before the company connection
// is reopened with the representative's connection details, and a new page is built only after the
// demo login succeeds, so the new page starts on the new session.
void TstSiparisSayfasi::plasiyerOl() {
    m_ortam->user.KullaniciKodu = Plasiyer;
    m_ortam->user.PlasiyerKodu = Plasiyer;
    m_ortam->user.Plasiyermi = QStringLiteral("E");
    m_ortam->user.KullaniciTipi = 1;
    m_sayfa.reset();
    m_ortam->data.sirketBaglantisiniAc(m_vt->baglantiBilgisi(QStringLiteral("plasiyer1.t1.v1")));
    const TDemoGirisi giris = DemoGirisi(m_ortam->data.dbSirket(), Plasiyer, 1, true);
    QVERIFY2(giris.kabul(), qPrintable(giris.hata));
    yeniSayfa();
}

int TstSiparisSayfasi::siparisEkle(const QString& onay, const QStringList& urunler,
                                   const QString& not_) {
    // Every order totals 1234.5. Only an approved ('E') order gets an integration number, which
    // the approved tab's entegre_no column shows.
    const int no =
        TekDeger(m_vt->db(),
                 QStringLiteral("insert into tb_siparis (cari_kodu, onaylanmis, "
                                "genel_toplam, siparis_not, entegre_no) values "
                                "(:C, :O, 1234.5, :N, :E) returning siparis_no"),
                 {Bayi, onay, not_,
                  onay == QLatin1String("E") ? QStringLiteral("VLM000000000042") : QString()})
            .toInt();
    // Each product becomes one line, numbered from 1 in sira order, with quantity 2 at 100 a
    // piece.
    for (int i = 0; i < urunler.size(); ++i)
        SqlYap(m_vt->db(),
               QStringLiteral("insert into tb_siparisdetay (siparis_no, sira, cari_kodu, "
                              "stok_kodu, miktar, netfiyat, nettoplam, kdvli_toplam) values "
                              "(:N, :S, :C, :U, 2, 100, 200, 240)"),
               {no, i + 1, Bayi, urunler.at(i)});
    return no;
}

void TstSiparisSayfasi::bakiyeEkle(const QString& fis, const QString& urun, const QDate& tarih,
                                   double miktar, double teslim, const QString& cari) {
    // sthar_gcmik holds the ordered quantity and firma_dovtut the delivered one, so the balance
    // left is their difference (10 ordered and 4 delivered leave 6). sthar_aciklama carries the
    // customer, which is what init deletes by.
    SqlYap(m_vt->db(),
           QStringLiteral("insert into tblsipatra (fisno, stok_kodu, sthar_tarih, sthar_gcmik, "
                          "firma_dovtut, sthar_aciklama) values (:F, :U, :T, :M, :D, :C)"),
           {fis, urun, tarih, miktar, teslim, cari});
}

QStringList TstSiparisSayfasi::sepet() const {
    // Reads the basket through the server's ap_Sepet procedure for Bayi, as a non-representative
    // on terminal 1 with TUMU set, on the page's own company connection.
    const TSorgu q = CagriYap(m_ortam->data.dbSirket(),
                              {"EXEC ap_Sepet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
                               {Bayi, QStringLiteral("H"), QString(), 1, true}});
    QStringList sonuc;
    for (const QSqlRecord& r : q.satirlar())
        sonuc << r.value("stok_kodu").toString() + QLatin1Char(' ') +
                     QString::number(r.value("miktar").toDouble());
    // Sorted so the checks do not depend on the procedure's row order; "VLM-DRP-30001" sorts
    // before "VLM-NVF-10001", which is why Urun2 comes first in the expected lists.
    sonuc.sort();
    return sonuc;
}

QStringList TstSiparisSayfasi::kolon(const TSiparisModeli* model, const QString& alan) const {
    QStringList sonuc;
    for (int i = 0; i < model->rowCount(); ++i)
        sonuc << model->deger(i, alan).toString();
    return sonuc;
}

QStringList TstSiparisSayfasi::gorunen(const QTableView* grid, const QString& alan) const {
    const auto* proxy = grid->model();
    const auto* kaynak = qobject_cast<const TSiparisModeli*>(proxy);
    const QSortFilterProxyModel* suzgec = qobject_cast<const QSortFilterProxyModel*>(proxy);
    if (suzgec)
        kaynak = qobject_cast<const TSiparisModeli*>(suzgec->sourceModel());
    QStringList sonuc;
    for (int i = 0; i < proxy->rowCount(); ++i) {
        const int satir = suzgec ? suzgec->mapToSource(suzgec->index(i, 0)).row() : i;
        sonuc << kaynak->deger(satir, alan).toString();
    }
    return sonuc;
}

// Each order tab lists only the orders of its approval state, reading them again whenever it
// shows; the lines under the orders are the focused order's, by product name.
void TstSiparisSayfasi::sekmelerOnayBayragiyla() {
    VERITABANI_GEREKLI();
    const int bekleyen = siparisEkle(QStringLiteral("H"), {Urun, Urun2, Urun3}, "acele");
    const int bekleyen2 = siparisEkle(QStringLiteral("H"), {Urun3});
    const int onayli = siparisEkle(QStringLiteral("E"), {Urun2});
    // Two order tabs and the balance tab, with these exact titles.
    QCOMPARE(m_sayfa->pgcSiparis()->count(), 3);
    QCOMPARE(m_sayfa->pgcSiparis()->tabText(0), QStringLiteral("Onaylanmamış Siparişler"));
    QCOMPARE(m_sayfa->pgcSiparis()->tabText(1), QStringLiteral("Onaylanmış Siparişler"));
    QCOMPARE(m_sayfa->pgcSiparis()->tabText(2), QStringLiteral("Sipariş Bakiyeleri"));
    // Opening the page reads only the tab in front, the waiting orders.
    m_sayfa->sayfaAcildi();

    TSiparisListesi* h = m_sayfa->bekleyenSiparisler();
    TSiparisListesi* e = m_sayfa->onaylanmisSiparisler();
    QCOMPARE(h->siparisGridi()->objectName(), QStringLiteral("grdOnaylanmamisSiparis"));
    QCOMPARE(e->siparisGridi()->objectName(), QStringLiteral("Grid"));
    // The newest order is listed first: bekleyen2 was inserted last, so it has the higher number.
    QCOMPARE(kolon(h->siparisModeli(), "siparis_no"),
             (QStringList{QString::number(bekleyen2), QString::number(bekleyen)}));
    // Focusing an order reads its lines, which the grid sorts by product name in a locale-aware
    // way, so the name containing "Ş" lands where Turkish ordering puts it.
    QVERIFY(h->siparisSec(bekleyen));
    const QStringList adlar = gorunen(h->satirGridi(), "stok_adi");
    QCOMPARE(adlar.size(), 3);
    QStringList sirali = adlar;
    std::sort(sirali.begin(), sirali.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(adlar, sirali);
    QVERIFY(h->siparisSec(bekleyen2));
    QCOMPARE(gorunen(h->satirGridi(), "stok_kodu"), QStringList{Urun3});
    // Money as ",0.00".
    const int toplam = h->siparisModeli()->kolonNo("genel_toplam");
    // Row 0 is bekleyen2. Its 1234.5 is shown with the Turkish grouping and two decimals,
    // "1.234,50".
    QCOMPARE(h->siparisModeli()->gorunenMetin(0, toplam), QLocale().toString(1234.5, 'f', 2));
    // The approved tab has not been shown yet, so nothing has been read into it.
    QVERIFY(e->siparisModeli()->rowCount() == 0);

    // Showing the tab reads its list, and the focused order's lines come with it.
    sekmeSec(e);
    QCOMPARE(kolon(e->siparisModeli(), "siparis_no"), QStringList{QString::number(onayli)});
    QCOMPARE(kolon(e->siparisModeli(), "entegre_no"), QStringList{"VLM000000000042"});
    QCOMPARE(gorunen(e->satirGridi(), "stok_kodu"), QStringList{Urun2});

    // Approved meanwhile: the waiting tab, shown again, no longer lists it.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = 'E' where siparis_no = :N"),
           {bekleyen2});
    sekmeSec(h);
    QCOMPARE(kolon(h->siparisModeli(), "siparis_no"), QStringList{QString::number(bekleyen)});
    sekmeSec(e);
    // Both approved orders are listed newest first; onayli was inserted after bekleyen2, so it has
    // the higher number.
    QCOMPARE(kolon(e->siparisModeli(), "siparis_no"),
             (QStringList{QString::number(onayli), QString::number(bekleyen2)}));
}

// Without waiting orders the tab shows an empty list and the lines are not asked for.
void TstSiparisSayfasi::bekleyenSiparisYokken() {
    VERITABANI_GEREKLI();
    const int no = siparisEkle(QStringLiteral("H"), {Urun});
    TSiparisListesi* h = m_sayfa->bekleyenSiparisler();
    // Counts how many times the focused order's lines are read.
    QSignalSpy okundu(h, &TSiparisListesi::satirlarOkundu);
    m_sayfa->sayfaAcildi();
    QCOMPARE(okundu.count(), 1);
    QCOMPARE(gorunen(h->satirGridi(), "stok_kodu"), QStringList{Urun});
    SqlYap(m_vt->db(), QStringLiteral("delete from tb_siparis where siparis_no = :N"), {no});
    m_sayfa->sayfaAcildi();
    // The second opening finds no waiting orders, so the lines are not read again, and the count
    // stays at 1.
    QCOMPARE(okundu.count(), 1);
    QCOMPARE(h->siparisModeli()->rowCount(), 0);
    QCOMPARE(h->satirGridi()->model()->rowCount(), 0);
    // With no order there is nothing to copy into the basket, so the menu item is disabled.
    QVERIFY(!h->mmOncekiSiparis()->isEnabled());
}

// The filter row above the orders keeps those with the typed text in any column, whatever its
// case; the lines follow the order left in focus.
void TstSiparisSayfasi::suzgecSatiri() {
    VERITABANI_GEREKLI();
    const int acele = siparisEkle(QStringLiteral("H"), {Urun}, "Acele, Çarşamba teslim");
    const int normal = siparisEkle(QStringLiteral("H"), {Urun2, Urun3}, "normal");
    m_sayfa->sayfaAcildi();
    TSiparisListesi* h = m_sayfa->bekleyenSiparisler();
    QLineEdit* suzgec = h->suzgecSatiri();
    QCOMPARE(suzgec->placeholderText(), QStringLiteral("Veriyi Filtrelemek İçin Tıklayınız"));
    // Focus starts on the newest order.
    QCOMPARE(h->gecerliSiparisNo(), normal);
    // Lowercase "acele" matches "Acele" in the note. When only one order stays visible, the focus
    // moves to it and the lines follow.
    suzgec->setText(QStringLiteral("acele"));
    QCOMPARE(h->gorunenSiparisSayisi(), 1);
    QCOMPARE(h->gecerliSiparisNo(), acele);
    QCOMPARE(gorunen(h->satirGridi(), "stok_kodu"), QStringList{Urun});
    // An order hidden by the filter cannot be selected.
    QVERIFY(!h->siparisSec(normal));
    // Uppercase text still matches the lowercase note.
    suzgec->setText(QStringLiteral("NORMAL"));
    QCOMPARE(h->gecerliSiparisNo(), normal);
    QCOMPARE(gorunen(h->satirGridi(), "stok_kodu").size(), 2);
    suzgec->clear();
    QCOMPARE(h->gorunenSiparisSayisi(), 2);
}

void TstSiparisSayfasi::girisYokkenBosta_data() {
    QTest::addColumn<TTetik>("tetik");
    QTest::newRow("sayfa açılınca") << TTetik::SayfaAcildi;
    QTest::newRow("sekme değişince") << TTetik::SekmeDegisti;
    QTest::newRow("Getir") << TTetik::Getir;
}

// While nobody is logged in the page reads nothing, whatever shows it.
void TstSiparisSayfasi::girisYokkenBosta() {
    VERITABANI_GEREKLI();
    QFETCH(TTetik, tetik);
    siparisEkle(QStringLiteral("H"), {Urun});
    siparisEkle(QStringLiteral("E"), {Urun});
    bakiyeEkle("T-FIS-1", Urun, QDate::currentDate(), 10, 4);
    // Marks the session as not logged in, while every table has something the page could read.
    m_ortam->durum.girisOK = false;
    switch (tetik) {
    case TTetik::SayfaAcildi:
        m_sayfa->sayfaAcildi();
        break;
    case TTetik::SekmeDegisti:
        // Two tab changes: one shows the approved tab, the other the balance tab.
        sekmeSec(m_sayfa->onaylanmisSiparisler());
        sekmeSec(bakiyeSekmesi());
        break;
    case TTetik::Getir:
        m_sayfa->findChild<QPushButton*>("btnSiparisGetir")->click();
        break;
    }
    QCOMPARE(m_sayfa->bekleyenSiparisler()->siparisModeli()->rowCount(), 0);
    QCOMPARE(m_sayfa->onaylanmisSiparisler()->siparisModeli()->rowCount(), 0);
    QCOMPARE(m_sayfa->bakiyeGridi()->satirSayisi(), 0);
}

// A customer the session may not work for: the lists are refused by the server and the error
// goes on to the program's handler.
void TstSiparisSayfasi::yetkisizCariReddedilir() {
    VERITABANI_GEREKLI();
    // The customer is switched after the login, so the server checks the session's rights against
    // this code.
    m_ortam->user.CariKodu = DigerBayi;
    for (QWidget* sekme :
         {static_cast<QWidget*>(m_sayfa->bekleyenSiparisler()),
          static_cast<QWidget*>(m_sayfa->onaylanmisSiparisler()), bakiyeSekmesi()}) {
        // The active tab is cleared before each tab is selected.
        m_ortam->durum.aktifSekme.clear();
        sekmeSec(sekme);
        QString hata;
        // The server's refusal comes out of sayfaAcildi as an EDatabaseError; it is caught here so
        // its text can be checked.
        try {
            m_sayfa->sayfaAcildi();
        } catch (const EDatabaseError& e) {
            hata = e.metin();
        }
        QCOMPARE(hata, QStringLiteral("Bu cari için yetkiniz yok: ") + DigerBayi);
    }
}

void TstSiparisSayfasi::bakiyeTarihleri_data() {
    QTest::addColumn<QDate>("bas");
    QTest::addColumn<QDate>("bit");
    QTest::addColumn<QStringList>("fisler");
    // Of the four lines, T-FIS-3 is dated before 2025 and T-FIS-4 is fully delivered (5 of 5). The
    // year therefore lists T-FIS-1 and T-FIS-2, and 2 March lists only T-FIS-2, because T-FIS-4
    // has nothing left.
    QTest::newRow("yıl") << QDate(2025, 1, 1) << QDate(2025, 12, 31)
                         << QStringList{"T-FIS-1", "T-FIS-2"};
    QTest::newRow("tek gün") << QDate(2025, 3, 2) << QDate(2025, 3, 2) << QStringList{"T-FIS-2"};
    // The dates are not swapped, so an end before the start lists nothing.
    QTest::newRow("bitiş başlangıçtan önce")
        << QDate(2025, 12, 31) << QDate(2025, 1, 1) << QStringList{};
}

// The balances between the two dates as the user set them (an end before the start included);
// the dates start at the previous year's first and this year's last day.
void TstSiparisSayfasi::bakiyeTarihleri() {
    VERITABANI_GEREKLI();
    QFETCH(QDate, bas);
    QFETCH(QDate, bit);
    QFETCH(QStringList, fisler);
    auto* dtSipBas = m_sayfa->findChild<QDateEdit*>("dtSipBas");
    auto* dtSipBit = m_sayfa->findChild<QDateEdit*>("dtSipBit");
    const int yil = QDate::currentDate().year();
    // The defaults run from 1 January of last year to 31 December of this year.
    QCOMPARE(dtSipBas->date(), QDate(yil - 1, 1, 1));
    QCOMPARE(dtSipBit->date(), QDate(yil, 12, 31));
    bakiyeEkle("T-FIS-1", Urun, QDate(2025, 3, 1), 10, 4);
    bakiyeEkle("T-FIS-2", Urun2, QDate(2025, 3, 2), 5, 0);
    bakiyeEkle("T-FIS-3", Urun3, QDate(2024, 12, 31), 5, 0);
    bakiyeEkle("T-FIS-4", Urun3, QDate(2025, 3, 2), 5, 5);
    dtSipBas->setDate(bas);
    dtSipBit->setDate(bit);
    m_sayfa->findChild<QPushButton*>("btnSiparisGetir")->click();
    QCOMPARE(kolon(m_sayfa->bakiyeGridi()->bakiyeModeli(), "FISNO"), fisler);
    // The pickers keep what was typed even when the range is inverted.
    QCOMPARE(dtSipBas->date(), bas);
    QCOMPARE(dtSipBit->date(), bit);
    if (fisler.contains(QLatin1String("T-FIS-1"))) {
        // Row 0 is T-FIS-1: 10 ordered and 4 delivered leave 6.
        QCOMPARE(m_sayfa->bakiyeGridi()->deger(0, "KALANMIK").toDouble(), 6.0);
        QCOMPARE(m_sayfa->bakiyeGridi()->deger(0, "TESLIMMIK").toDouble(), 4.0);
    }
}

void TstSiparisSayfasi::siparisIslemleri_data() {
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<bool>("satirVar");
    QTest::newRow("bayi") << false << true;
    QTest::newRow("plasiyer, bakiye var") << true << true;
    QTest::newRow("plasiyer, bakiye yok") << true << false;
}

// "Sipariş İşlemleri" is a representative's; it waits for the balance operations to be offered
// and calls them only while the list holds balances.
void TstSiparisSayfasi::siparisIslemleri() {
    VERITABANI_GEREKLI();
    QFETCH(bool, plasiyer);
    QFETCH(bool, satirVar);
    if (plasiyer)
        plasiyerOl();
    if (satirVar)
        bakiyeEkle("T-FIS-1", Urun, QDate::currentDate(), 10, 4);
    // Shown, so isVisible reflects the button's own state and not just a hidden page.
    m_sayfa->show();
    sekmeSec(bakiyeSekmesi());
    m_sayfa->sayfaAcildi();
    auto* tus = m_sayfa->findChild<QPushButton*>("btnSiparisIslem");
    QCOMPARE(tus->text(), QStringLiteral("Sipariş İşlemleri"));
    // Only a representative sees the button.
    QCOMPARE(tus->isVisible(), plasiyer);
    QCOMPARE(m_sayfa->bakiyeGridi()->satirSayisi() > 0, satirVar);
    if (!plasiyer)
        return;
    // The button stays disabled until SiparisBakiyeIslem is registered, and registering it enables
    // the button.
    QVERIFY(!tus->isEnabled());
    int cagri = 0;
    m_ortam->islemler.kaydet(QStringLiteral("SiparisBakiyeIslem"),
                             [&cagri](const QStringList&) { ++cagri; });
    QVERIFY(tus->isEnabled());
    tus->click();
    // A click calls the operation only when the list holds balances.
    QCOMPARE(cagri, satirVar ? 1 : 0);
}

void TstSiparisSayfasi::oncekiSiparisSepete_data() {
    QTest::addColumn<bool>("onaylandi");
    QTest::addColumn<bool>("onayliSekme");
    QTest::newRow("bekleyen, Evet") << false << true;
    QTest::newRow("bekleyen, Hayır") << false << false;
    QTest::newRow("onaylı, Evet") << true << true;
    QTest::newRow("onaylı, Hayır") << true << false;
}

// "Sipariş içeriğini sepete ekle" on the focused order of either tab: asked first, then every
// line of that order goes into the basket in one call; "Hayır" writes nothing.
void TstSiparisSayfasi::oncekiSiparisSepete() {
    VERITABANI_GEREKLI();
    QFETCH(bool, onaylandi);
    QFETCH(bool, onayliSekme);
    // The second data column is the answer given to the question.
    const bool evet = onayliSekme;
    const QString onay = onaylandi ? QStringLiteral("E") : QStringLiteral("H");
    const int no = siparisEkle(onay, {Urun, Urun2});
    // A second order with other lines, so a leak of its lines into the basket would show.
    siparisEkle(onay, {Urun3});
    TSiparisListesi* liste =
        onaylandi ? m_sayfa->onaylanmisSiparisler() : m_sayfa->bekleyenSiparisler();
    sekmeSec(liste);
    m_sayfa->sayfaAcildi();
    QVERIFY(liste->siparisSec(no));
    QCOMPARE(liste->ppSiparisler()->objectName(), QStringLiteral("ppSiparisler"));
    QAction* oge = liste->mmOncekiSiparis();
    QCOMPARE(oge->text(), QStringLiteral("Sipariş içeriğini sepete ekle"));
    QVERIFY(liste->ppSiparisler()->actions().contains(oge));
    // The queued answer is used for the next question.
    m_ortam->dialoglar.cevapla({evet});
    oge->trigger();
    QCOMPARE(m_ortam->dialoglar.sorular, QStringList{SiparisSorusu});
    if (!evet) {
        QVERIFY(m_ortam->dialoglar.mesajlar.isEmpty());
        QCOMPARE(sepet(), QStringList());
        // Refused: neither a basket row nor a request is written.
        QCOMPARE(sayi(QStringLiteral("select count(*) from tb_istek where cari_kod = :C"), {Bayi}),
                 0);
        return;
    }
    QCOMPARE(m_ortam->dialoglar.mesajlar.size(), 1);
    QCOMPARE(m_ortam->dialoglar.mesajlar.at(0).first, SiparisMesaji);
    QCOMPARE(m_ortam->dialoglar.mesajlar.at(0).second, TMesajTipi::Olumlu);
    // Both lines of the focused order arrive with their quantity of 2, and the other order's line
    // does not.
    QCOMPARE(sepet(), (QStringList{Urun2 + " 2", Urun + " 2"}));
    // Each press is a request of its own: a second one adds the lines again.
    m_ortam->dialoglar.cevapla({true});
    oge->trigger();
    // A second press adds the lines again, so 2 + 2 = 4.
    QCOMPARE(sepet(), (QStringList{Urun2 + " 4", Urun + " 4"}));
}

void TstSiparisSayfasi::bakiyeSepete_data() {
    QTest::addColumn<bool>("evet");
    QTest::newRow("Evet") << true;
    QTest::newRow("Hayır") << false;
}

// "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)": asked first, then the balance's cancel
// record and its basket row come together, and the balance leaves the list.
void TstSiparisSayfasi::bakiyeSepete() {
    VERITABANI_GEREKLI();
    QFETCH(bool, evet);
    // The second balance is T-FIS-2 for Urun, with 10 ordered and 3.5 delivered, which leaves 6.5.
    bakiyeEkle("T-FIS-1", Urun2, QDate::currentDate().addDays(-1), 5, 0);
    bakiyeEkle("T-FIS-2", Urun, QDate::currentDate(), 10, 3.5);
    sekmeSec(bakiyeSekmesi());
    m_sayfa->sayfaAcildi();
    TSiparisBakiyeGridi* grid = m_sayfa->bakiyeGridi();
    QCOMPARE(grid->satirSayisi(), 2);
    // Row 1 is T-FIS-2, after the older T-FIS-1.
    grid->setCurrentIndex(grid->model()->index(1, 2));
    auto* oge = grid->findChild<QAction*>("SepeteekleSipariptalKayddaoluturur1");
    QCOMPARE(oge->text(), QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"));
    QVERIFY(grid->ppSiparisBakiye()->actions().contains(oge));
    m_ortam->dialoglar.cevapla({evet});
    oge->trigger();
    QCOMPARE(m_ortam->dialoglar.sorular, QStringList{BakiyeSorusu});
    // Counts cancel records for exactly this balance and its remaining 6.5.
    const int iptaller =
        sayi(QStringLiteral("select count(*) from tb_siparisbakiyeislem where cari_kod = :C and "
                            "siparis_no = 'T-FIS-2' and stok_kodu = :U and islem = 'IPTAL' and "
                            "kalan_miktar = 6.5"),
             {Bayi, Urun});
    if (!evet) {
        QVERIFY(m_ortam->dialoglar.mesajlar.isEmpty());
        QCOMPARE(sepet(), QStringList());
        QCOMPARE(iptaller, 0);
        QCOMPARE(grid->satirSayisi(), 2);
        return;
    }
    QCOMPARE(m_ortam->dialoglar.mesajlar.size(), 1);
    QCOMPARE(m_ortam->dialoglar.mesajlar.at(0).first,
             QStringLiteral("Sipariş Bakiyesi %1 Kodlu stok 6,5 adet olarak eklendi").arg(Urun));
    QCOMPARE(m_ortam->dialoglar.mesajlar.at(0).second, TMesajTipi::Olumlu);
    QCOMPARE(sepet(), QStringList{Urun + " 6.5"});
    QCOMPARE(iptaller, 1);
    // The added balance leaves the list and only T-FIS-1 remains.
    QCOMPARE(kolon(grid->bakiyeModeli(), "FISNO"), QStringList{"T-FIS-1"});
}

// A product already in the customer's basket, put there by anyone, is refused before the
// question, and nothing is written.
void TstSiparisSayfasi::sepettekiBakiyeReddedilir() {
    VERITABANI_GEREKLI();
    bakiyeEkle("T-FIS-1", Urun, QDate::currentDate(), 10, 4);
    // A basket row for the dealer written by the representative on another terminal still blocks
    // the product.
    SqlYap(
        m_vt->db(),
        QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                       "plasiyer_kodu, terminal_no, kayit_id) values (:C, :U, 1, 'E', :P, 7, :P2)"),
        {Bayi, Urun, Plasiyer, Plasiyer});
    // Another customer's basket holding it does not count.
    SqlYap(m_vt->db(),
           QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) values (:C, :U, 1)"),
           {DigerBayi, Urun2});
    bakiyeEkle("T-FIS-2", Urun2, QDate::currentDate(), 3, 0);
    sekmeSec(bakiyeSekmesi());
    m_sayfa->sayfaAcildi();
    TSiparisBakiyeGridi* grid = m_sayfa->bakiyeGridi();
    // Both balances are listed, Urun first, and with nothing moved row 0 has the focus.
    QCOMPARE(kolon(grid->bakiyeModeli(), "stok_kodu"), (QStringList{Urun, Urun2}));
    auto* oge = grid->findChild<QAction*>("SepeteekleSipariptalKayddaoluturur1");
    m_ortam->dialoglar.cevapla({true});
    oge->trigger();
    // Refused before any question is asked: one Dikkat message, no cancel record, and both rows
    // stay.
    QVERIFY(m_ortam->dialoglar.sorular.isEmpty());
    QCOMPARE(m_ortam->dialoglar.mesajlar.size(), 1);
    QCOMPARE(m_ortam->dialoglar.mesajlar.at(0).first, ZatenSepette);
    QCOMPARE(m_ortam->dialoglar.mesajlar.at(0).second, TMesajTipi::Dikkat);
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparisbakiyeislem where cari_kod = :C"),
                  {Bayi}),
             0);
    QCOMPARE(grid->satirSayisi(), 2);

    // Urun2 sits only in DigerBayi's basket, which does not block it, so the question comes.
    grid->setCurrentIndex(grid->model()->index(1, 2));
    m_ortam->dialoglar.mesajlar.clear();
    oge->trigger();
    QCOMPARE(m_ortam->dialoglar.sorular, QStringList{BakiyeSorusu});
    // The new 3 of Urun2 joins the basket row of Urun that was already there.
    QCOMPARE(sepet(), (QStringList{Urun2 + " 3", Urun + " 1"}));
}

// A balance a colleague cancelled after the list was read: the server's refusal goes on to the
// program's handler, nothing is written, and the list shows what is left.
void TstSiparisSayfasi::iptalEdilmisBakiye() {
    VERITABANI_GEREKLI();
    bakiyeEkle("T-FIS-1", Urun, QDate::currentDate(), 10, 4);
    bakiyeEkle("T-FIS-2", Urun2, QDate::currentDate(), 5, 0);
    sekmeSec(bakiyeSekmesi());
    m_sayfa->sayfaAcildi();
    TSiparisBakiyeGridi* grid = m_sayfa->bakiyeGridi();
    QCOMPARE(grid->satirSayisi(), 2);
    // A cancel record for T-FIS-1 is written after the list was read, so the grid still shows it.
    SqlYap(
        m_vt->db(),
        QStringLiteral("insert into tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, "
                       "kalan_miktar, islem, durum) values (:C, :U, 'T-FIS-1', 6, 'IPTAL', 'A')"),
        {Bayi, Urun});
    m_ortam->dialoglar.cevapla({true});
    QString hata;
    try {
        // Triggered on row 0, the focus left after loading, which is T-FIS-1. The exception is
        // caught so its text can be checked.
        grid->findChild<QAction*>("SepeteekleSipariptalKayddaoluturur1")->trigger();
    } catch (const EDatabaseError& e) {
        hata = e.metin();
    }
    QCOMPARE(hata, QStringLiteral("Bu sipariş bakiyesi daha önce iptal edilmiş."));
    QCOMPARE(m_ortam->dialoglar.sorular, QStringList{BakiyeSorusu});
    QVERIFY(m_ortam->dialoglar.mesajlar.isEmpty());
    QCOMPARE(sepet(), QStringList());
    // After the refusal the list is read again and shows only the balance left.
    QCOMPARE(kolon(grid->bakiyeModeli(), "FISNO"), QStringList{"T-FIS-2"});
}

// A double click on "Muadil" opens the equivalents of a row that has some, as the search does.
void TstSiparisSayfasi::muadilCiftTiklama() {
    VERITABANI_GEREKLI();
    // Products with and without equivalents are taken from the server's data; the case needs one
    // of each.
    const QString muadilli =
        TekDeger(m_vt->db(), QStringLiteral("select stok_kodu from tb_urunozet where muadil <> "
                                            "'0' order by stok_kodu limit 1"))
            .toString();
    const QString muadilsiz =
        TekDeger(m_vt->db(), QStringLiteral("select stok_kodu from tb_urunozet where muadil = "
                                            "'0' order by stok_kodu limit 1"))
            .toString();
    QVERIFY(!muadilli.isEmpty() && !muadilsiz.isEmpty());
    bakiyeEkle("T-FIS-1", muadilli, QDate::currentDate(), 2, 0);
    bakiyeEkle("T-FIS-2", muadilsiz, QDate::currentDate(), 2, 0);
    QStringList cagrilar;
    m_ortam->islemler.kaydet(QStringLiteral("MuadilleriGoster"),
                             [&cagrilar](const QStringList& a) { cagrilar << a.join('|'); });
    m_sayfa->show();
    sekmeSec(bakiyeSekmesi());
    m_sayfa->sayfaAcildi();
    TSiparisBakiyeGridi* grid = m_sayfa->bakiyeGridi();
    const int kolonNo = grid->bakiyeModeli()->kolonNo("muadil");
    QCOMPARE(grid->bakiyeModeli()->headerData(kolonNo, Qt::Horizontal).toString(),
             QStringLiteral("Muadil"));
    // Both rows are double-clicked on "Muadil", then row 0 on a neighbouring column. Only the
    // muadil cell of row 0, the product with equivalents, calls MuadilleriGoster, with the product
    // code and muadil_kod joined by "|".
    for (int satir = 0; satir < 2; ++satir)
        emit grid->doubleClicked(grid->model()->index(satir, kolonNo));
    emit grid->doubleClicked(grid->model()->index(0, kolonNo - 1));
    QCOMPARE(cagrilar,
             QStringList{muadilli + QLatin1Char('|') + grid->deger(0, "muadil_kod").toString()});
    QVERIFY(!grid->deger(0, "muadil_kod").toString().isEmpty());
    // The cell with equivalents carries an icon name.
    QVERIFY(!grid->bakiyeModeli()
                 ->data(grid->model()->index(0, kolonNo), TSiparisModeli::IkonRol)
                 .toString()
                 .isEmpty());
}

// The balance list's menu: the export of this grid and the follow list wait until they are
// offered and then get this grid and the focused row's product.
void TstSiparisSayfasi::bakiyeMenusu() {
    VERITABANI_GEREKLI();
    bakiyeEkle("T-FIS-1", Urun, QDate::currentDate(), 10, 4);
    bakiyeEkle("T-FIS-2", Urun2, QDate::currentDate(), 5, 0);
    sekmeSec(bakiyeSekmesi());
    m_sayfa->sayfaAcildi();
    TSiparisBakiyeGridi* grid = m_sayfa->bakiyeGridi();
    QStringList basliklar;
    for (const QAction* oge : grid->ppSiparisBakiye()->actions())
        basliklar << oge->text();
    // The menu holds these three items, in this order.
    QCOMPARE(basliklar, (QStringList{"Excel'e Aktar", "Takip Listesine Ekle",
                                     "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"}));
    auto* excel = grid->findChild<QAction*>("mnSiparisBakiye_Excel");
    auto* takip = grid->findChild<QAction*>("mmTakipListesineEkle");
    QVERIFY(excel && takip);
    // Both items stay disabled until their operations are registered, and registering them enables
    // the items.
    QVERIFY(!excel->isEnabled());
    QVERIFY(!takip->isEnabled());
    QStringList cagrilar;
    for (const char* ad : {"ExcelAktar", "TakipListesineEkle"}) {
        const QString islem = QLatin1String(ad);
        m_ortam->islemler.kaydet(islem, [&cagrilar, islem](const QStringList& a) {
            cagrilar << islem + QLatin1Char(' ') + a.join('|');
        });
    }
    QVERIFY(excel->isEnabled());
    QVERIFY(takip->isEnabled());
    // Row 1 is Urun2's balance, so the follow list gets that product code.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    excel->trigger();
    takip->trigger();
    for (const char* ad : {"ExcelAktar", "TakipListesineEkle"})
        m_ortam->islemler.kaydet(QLatin1String(ad), {});
    // The export gets the grid's object name and the follow list gets the focused product's code.
    QCOMPARE(cagrilar, (QStringList{"ExcelAktar grdSiparisBakiye", "TakipListesineEkle " + Urun2}));
}

void TstSiparisSayfasi::bakiyeIpuclari_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("muadil");
    QTest::addColumn<bool>("muadilVarYok");
    QTest::addColumn<QString>("durumIpucu");
    QTest::addColumn<QString>("muadilIpucu");
    QTest::addColumn<bool>("durumResmi");
    // durum and muadil are the cell codes, and muadilVarYok the MuadilVarYok property. The two
    // hint columns give each cell's expected hint, and durumResmi says whether the status cell has
    // a picture. With MuadilVarYok set, the status hint for "3TOP" is empty while "5YOK" still
    // reads "Stok Yok", and the equivalents hint tells whether the equivalent is in stock.
    QTest::newRow("var, muadilsiz") << "1VAR"
                                    << "0" << false << "Stok Var"
                                    << "" << true;
    QTest::newRow("kritik, muadil") << "2KRT"
                                    << "1" << false << "Stok Kritik Miktarda"
                                    << "Muadili var" << true;
    // The balance list says nothing of the factory's stock to a dealer.
    QTest::newRow("fabrikada") << "3TOP"
                               << "2" << true << ""
                               << "Muadili var, stokta mevcut değil" << true;
    QTest::newRow("muadil stokta") << "5YOK"
                                   << "1" << true << "Stok Yok"
                                   << "Muadili var, stokta mevcut" << true;
    // An unknown status code gives no hint and no picture, and an empty muadil gives no hint.
    QTest::newRow("bilinmeyen kod") << "XX"
                                    << "" << false << ""
                                    << "" << false;
}

// A dealer's hints on the balance list's status and equivalents cells, which show pictures,
// not their codes.
void TstSiparisSayfasi::bakiyeIpuclari() {
    QFETCH(QString, durum);
    QFETCH(QString, muadil);
    QFETCH(bool, muadilVarYok);
    QFETCH(QString, durumIpucu);
    QFETCH(QString, muadilIpucu);
    QFETCH(bool, durumResmi);
    // Set before loading, so the hints are built with it.
    m_ortam->properties.MuadilVarYok = muadilVarYok;
    TSiparisBakiyeGridi* grid = m_sayfa->bakiyeGridi();
    // The grid is fed one hand-made record, with no server, so this case runs without a database.
    grid->yukle({SahteKayit({{"FISNO", QStringLiteral("F1")},
                             {"stok_kodu", Urun},
                             {"muadil", muadil},
                             {"muadil_kod", QStringLiteral("12")},
                             {"STOK_DURUM", durum},
                             {"KALANMIK", 3.0}})});
    TSiparisModeli* model = grid->bakiyeModeli();
    const QModelIndex durumHucresi = model->index(0, model->kolonNo("STOK_DURUM"));
    const QModelIndex muadilHucresi = model->index(0, model->kolonNo("muadil"));
    QCOMPARE(grid->hucreIpucu(durumHucresi), durumIpucu);
    QCOMPARE(grid->hucreIpucu(muadilHucresi), muadilIpucu);
    // The status cell's text is empty; it shows only its picture.
    QCOMPARE(model->data(durumHucresi).toString(), QString());
    QCOMPARE(!model->data(durumHucresi, TSiparisModeli::IkonRol).toString().isEmpty(), durumResmi);
    // Only muadil "1" and "2" get an equivalents icon.
    QCOMPARE(!model->data(muadilHucresi, TSiparisModeli::IkonRol).toString().isEmpty(),
             muadil == QLatin1String("1") || muadil == QLatin1String("2"));
}

// "Müşteri bazında sipariş bakiyeleri": every open line of the customer in context, any date.
void TstSiparisSayfasi::musteriSiparisCari() {
    VERITABANI_GEREKLI();
    // A line from 1995 is still listed, while DigerBayi's line is not.
    bakiyeEkle("T-FIS-1", Urun, QDate(1995, 5, 5), 10, 4);
    bakiyeEkle("T-FIS-2", Urun2, QDate::currentDate(), 5, 0);
    bakiyeEkle("T-FIS-3", Urun2, QDate::currentDate(), 5, 0, DigerBayi);
    QStringList fisler;
    QString baslik;
    // Scripts the window: it is shown, its title and its FISNO column are read, and Tamam is
    // pressed.
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmMusteriSiparisCari"), [&](QDialog& p) {
        p.show();
        baslik = p.windowTitle();
        const auto* model = static_cast<TfrmMusteriSiparisCari&>(p).model();
        fisler = kolon(model, "FISNO");
        p.findChild<QPushButton*>("btnTamam")->click();
        return p.result();
    });
    // calistir returns true only when SiparisBakiyeCari is registered and run.
    QVERIFY(m_ortam->islemler.calistir(QStringLiteral("SiparisBakiyeCari")));
    QCOMPARE(baslik, QStringLiteral("Müşteri bazında sipariş bakiyeleri"));
    QCOMPARE(fisler, (QStringList{"T-FIS-1", "T-FIS-2"}));
}

// "Müşteri Sipariş Bakiyeleri": one product's open lines of every customer the representative
// works for, with the sums of the three quantities in the footer.
void TstSiparisSayfasi::musteriSiparis() {
    VERITABANI_GEREKLI();
    plasiyerOl();
    // Every Urun line of any customer is deleted, so only the two written here count.
    SqlYap(m_vt->db(), QStringLiteral("delete from tblsipatra where stok_kodu = :U"), {Urun});
    bakiyeEkle("T-FIS-1", Urun, QDate(2025, 1, 2), 10, 4);
    bakiyeEkle("T-FIS-2", Urun, QDate(2025, 1, 3), 5, 1.5);
    // A line for another product, which the window for Urun leaves out.
    bakiyeEkle("T-FIS-3", Urun2, QDate(2025, 1, 3), 7, 0);
    QStringList fisler;
    QStringList toplamlar;
    QString baslik;
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmMusteriSiparis"), [&](QDialog& p) {
        p.show();
        baslik = p.windowTitle();
        auto& pencere = static_cast<TfrmMusteriSiparis&>(p);
        fisler = kolon(pencere.model(), "FISNO");
        for (const char* alan : {"STHAR_GCMIK", "TESLIMMIK", "KALANMIK", "FISNO"})
            toplamlar << pencere.altToplamlar()->metin(QLatin1String(alan)).trimmed();
        // Closed with reject; the case reads only what the window showed.
        p.reject();
        return p.result();
    });
    QVERIFY(m_ortam->islemler.calistir(QStringLiteral("SiparisBakiyeStok"), {Urun}));
    QCOMPARE(baslik, QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    QCOMPARE(fisler, (QStringList{"T-FIS-1", "T-FIS-2"}));
    // Ordered 10 + 5 = 15, delivered 4 + 1.5 = 5.5, left 6 + 3.5 = 9.5, written with the Turkish
    // comma; FISNO has no total and gives an empty footer.
    QCOMPARE(toplamlar, (QStringList{"15", "5,5", "9,5", ""}));
}

void TstSiparisSayfasi::siparisBakiyeGoster_data() {
    QTest::addColumn<bool>("bakiyeVar");
    QTest::newRow("bakiye var") << true;
    QTest::newRow("bakiye yok") << false;
}

// The start's balance step reads the balances and brings the page forward on its balance tab
// only when there are some.
void TstSiparisSayfasi::siparisBakiyeGoster() {
    VERITABANI_GEREKLI();
    QFETCH(bool, bakiyeVar);
    if (bakiyeVar)
        bakiyeEkle("T-FIS-1", Urun, QDate::currentDate(), 10, 4);
    // Another page is in front, so bringing the order page forward shows up as a SayfayaGec call.
    m_ortam->durum.aktifSekme = QStringLiteral("tabArama");
    QStringList gecilen;
    m_ortam->islemler.kaydet(QStringLiteral("SayfayaGec"),
                             [&gecilen](const QStringList& a) { gecilen << a.value(0); });
    QVERIFY(m_ortam->islemler.calistir(QStringLiteral("SiparisBakiyeGoster")));
    QCOMPARE(m_sayfa->bakiyeGridi()->satirSayisi() > 0, bakiyeVar);
    QCOMPARE(m_sayfa->pgcSiparis()->currentWidget() == bakiyeSekmesi(), bakiyeVar);
    // The page is asked for only when there are balances; otherwise no switch happens and the tab
    // stays where it was.
    QCOMPARE(gecilen, bakiyeVar ? QStringList{"tabSiparis"} : QStringList{});
}

QTEST_MAIN(TstSiparisSayfasi)
#include "tst_siparis_sayfasi.moc"
