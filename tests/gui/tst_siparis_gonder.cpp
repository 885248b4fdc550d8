// "Sipariş Gönder" on the real basket page against the real server through the client role:
// each check of the send in its order and what it stops, the shipment window, the card
// payment path, the store with its message and the basket read again, a refused store leaving
// everything as it was, no second send while one runs, and the overdue-debt warning.
#include "basket/TSepetSayfasi.h"
#include "sepetkaydi/TSepetYazici.h"
#include "core/ISiparisSepeti.h"
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "orders/TSiparisGonderici.h"
#include "orders/TfrmSiparisBilgi.h"
#include "orders/VadeKontrol.h"
#include "support/DemoGirisi.h"
#include "support/OturumluBaglanti.h"
#include "support/ScriptedDialogs.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The dealer account most tests log in as; init clears its cari_durumu and is_kargolimit before
// every test, so the changes reddedilir and kargoKabulu make do not carry into the next test.
const QString Bayi = QStringLiteral("120.01.001");
// The demo's customer who pays by card before an order is stored.
const QString OnceOdeyen = QStringLiteral("120.02.001");
const QString Urun = QStringLiteral("VLM-NVF-10001");
// Used only by kaydedilir, so the stored order has two detail rows, one for each product.
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
// The full argument list of the store function; PostgreSQL finds a function for revoke and grant
// only by its exact signature, so this list must keep matching the server's function or
// kayitHatasiHicbirSeyiBozmaz fails at setup.
const QString KaydetImzasi = QStringLiteral(
    "ap_SiparisKaydetDepo(text, text, text, integer, boolean, text, text, text, boolean, text, "
    "integer, text, text)");

// One value per reddedilir row, choosing which setup its switch performs; Q_DECLARE_METATYPE below
// lets QTest carry it as a data column.
enum class TRet {
    HakYok,
    SiparisLimiti,
    KargoHayir,
    SubeHayir,
    FaturaKilidi,
    TumKilit,
    SifirToplam
};

// Catches the addresses the program hands to the system browser.
class TAdresYakalayici : public QObject {
    Q_OBJECT
public:
    // The program's openUrl calls for http addresses then reach ac and not a browser; the handler
    // stays registered until the destructor removes it.
    TAdresYakalayici() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "ac"); }
    ~TAdresYakalayici() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    // Every address passed to ac, in the order it was passed.
    QStringList adresler;
public slots:
    void ac(const QUrl& adres) { adresler << adres.toString(); }
};

} // namespace

Q_DECLARE_METATYPE(TRet)

class TstSiparisGonder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void reddedilir_data();
    void reddedilir();
    void limitler_data();
    void limitler();
    void kargoKabulu();
    void subeVeDepo();
    void kaydedilir();
    void kayitHatasiHicbirSeyiBozmaz();
    void ikinciGonderimBaslamaz();
    void sevkBilgiPenceresi();
    void sevkTipiYokkenSerbestMetin();
    void vadeUyarisi_data();
    void vadeUyarisi();
    void odemeYolu();

private:
    void girisYap(const QString& cari);
    void sayfaKur();
    void sepeteKoy(const QString& urun, double miktar);
    void gonder();
    // Scripts the shipment window: choose the row (or type the text) and press "Tamam".
    void sevkSec(int satir, const QString& metin = {});
    int siparisSayisi(const QString& cari) const;
    int sepetSatiri(const QString& cari) const;
    QVariant sonSiparis(const QString& kolon, const QString& cari = Bayi) const;
    QStringList mesajMetinleri() const;

    // Holds the page environment's files for the whole run; initTestCase checks it is valid before
    // anything uses it.
    QTemporaryDir m_klasor;
    // Opened once per run; the three members below are rebuilt for each test and released in
    // cleanup.
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TSayfaOrtami> m_ortam;
    std::unique_ptr<QObject> m_siparisler;
    std::unique_ptr<TSepetSayfasi> m_sayfa;
};

// All tests are skipped when no test database is reachable; both demo accounts get their password
// here, and an empty string back from DemoSifresiKur means success.
void TstSiparisGonder::initTestCase() {
    QVERIFY(m_klasor.isValid());
    if (!TTestVeritabani::hazir())
        QSKIP("no test database");
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    for (const QString& cari : {Bayi, OnceOdeyen})
        QCOMPARE(DemoSifresiKur(m_vt->db(), cari, false, 1), QString());
}

void TstSiparisGonder::cleanupTestCase() {
    m_vt.reset();
}

// A fresh environment per test, both accounts' baskets emptied, and Bayi's status and cargo-limit
// flag cleared, so no row depends on what an earlier row left behind.
void TstSiparisGonder::init() {
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSepet"));
    SqlYap(m_vt->db(), QStringLiteral("delete from tb_sepet where cari_kodu in (:A, :B)"),
           {Bayi, OnceOdeyen});
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_carisabit set cari_durumu = '', "
                          "is_kargolimit = false where cari_kod = :A"),
           {Bayi});
}

// Released in reverse order of building, because the page and the registered sender both use
// m_ortam->context.
void TstSiparisGonder::cleanup() {
    m_sayfa.reset();
    m_siparisler.reset();
    m_ortam.reset();
}

// Must run before sepeteKoy and sayfaKur, which use the logged-in user's CariKodu and session.
void TstSiparisGonder::girisYap(const QString& cari) {
    const QString hata = m_ortam->bayiGirisi(*m_vt, cari);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
}

// The sender is registered with the context before the page is built, and actSepetOpenExecute
// reads the basket, so rows from sepeteKoy must already be stored when this runs.
void TstSiparisGonder::sayfaKur() {
    m_siparisler = std::make_unique<QObject>();
    TSiparisGonderici::Kaydet(m_ortam->context, m_siparisler.get());
    m_sayfa = std::make_unique<TSepetSayfasi>(m_ortam->context);
    m_sayfa->AyarYuklendi(m_ortam->properties);
    m_sayfa->resize(1200, 700);
    m_sayfa->actSepetOpenExecute();
}

// Writes the row straight to the server basket as the logged-in customer; only the quantity is set
// and every other field keeps its TSatir default.
void TstSiparisGonder::sepeteKoy(const QString& urun, double miktar) {
    TSepetYazici::TSatir satir;
    satir.miktar = miktar;
    TSepetYazici::Ekle(m_ortam->data.dbSirket(), m_ortam->user.CariKodu, urun, satir);
}

// Any scripted dialogs and answers must be set before this call, since trigger runs the whole send
// before returning; a missing or disabled action fails the test here.
void TstSiparisGonder::gonder() {
    auto* eylem = m_sayfa->findChild<QAction*>(QStringLiteral("actHemenSiparis"));
    QVERIFY(eylem && eylem->isEnabled());
    eylem->trigger();
}

// An editable combo means the server had no shipment types, so the text is typed; with the default
// row 0 "Tamam" is refused and d.result() reports the window as rejected.
void TstSiparisGonder::sevkSec(int satir, const QString& metin) {
    m_ortam->dialoglar.pencereyiYonet(
        QStringLiteral("frmSiparisBilgi"), [satir, metin](QDialog& d) {
            auto* sevk = d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
            if (sevk->isEditable())
                sevk->setEditText(metin);
            else
                sevk->setCurrentIndex(satir);
            d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
            return d.result();
        });
}

int TstSiparisGonder::siparisSayisi(const QString& cari) const {
    return TekDeger(m_vt->db(),
                    QStringLiteral("select count(*) from tb_siparis where cari_kodu = :A"), {cari})
        .toInt();
}

int TstSiparisGonder::sepetSatiri(const QString& cari) const {
    return TekDeger(m_vt->db(),
                    QStringLiteral("select count(*) from tb_sepet where cari_kodu = :A"), {cari})
        .toInt();
}

// kolon is put into the SQL text as it stands, so callers pass only fixed column names; ordering
// by siparis_no descending picks the highest-numbered order of the account.
QVariant TstSiparisGonder::sonSiparis(const QString& kolon, const QString& cari) const {
    return TekDeger(m_vt->db(),
                    QStringLiteral("select %1 from tb_siparis where cari_kodu = :A "
                                   "order by siparis_no desc limit 1")
                        .arg(kolon),
                    {cari});
}

// Drops each message's type, for tests that compare the texts alone.
QStringList TstSiparisGonder::mesajMetinleri() const {
    QStringList metinler;
    for (const auto& [metin, tip] : m_ortam->dialoglar.mesajlar)
        metinler << metin;
    return metinler;
}

void TstSiparisGonder::reddedilir_data() {
    QTest::addColumn<TRet>("ret");
    QTest::addColumn<QString>("metin"); // the caution shown, or the question answered no
    QTest::newRow("sipariş hakkı yok")
        << TRet::HakYok
        << "Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..";
    QTest::newRow("bayi sipariş limitinin altında") << TRet::SiparisLimiti << "Limit altı.";
    QTest::newRow("kargo sorusuna hayır") << TRet::KargoHayir << "Kargo ücretli olacak?";
    QTest::newRow("şube sorusuna hayır")
        << TRet::SubeHayir << "Sipariş Ankara Şube geçilecek eminmisiniz?";
    QTest::newRow("fatura kilidi") << TRet::FaturaKilidi << "Fatura kilitli.";
    QTest::newRow("tüm kilit") << TRet::TumKilit << "Her şey kilitli.";
    QTest::newRow("işaretli satır yok")
        << TRet::SifirToplam << "Sipariş geçmek için en az bir tane stok işaretlemelisiniz...";
}

// Each check stops the send before the shipment window: no order, the basket untouched.
void TstSiparisGonder::reddedilir() {
    // The setup for each row comes first, the page is built next, and the changes that must come
    // after the page is built follow it.
    QFETCH(TRet, ret);
    QFETCH(QString, metin);
    girisYap(Bayi);
    sepeteKoy(Urun, 2);
    TProperties& p = m_ortam->properties;
    switch (ret) {
    // The ordering right is taken away only after sayfaKur.
    case TRet::HakYok:
        break;
    case TRet::SiparisLimiti:
        // A limit of 1e9 keeps a two-unit basket below it, whatever the product's price.
        p.SiparisLimitAktif = true;
        p.SiparisLimitTutar = 1e9;
        p.SiparisLimitMesaj = metin;
        break;
    case TRet::KargoHayir:
        // The cargo question needs both the customer's is_kargolimit flag and a basket total below
        // KargoLimitTutar; no answer is scripted, so the question gets the answer no.
        SqlYap(m_vt->db(),
               QStringLiteral("update tb_carisabit set is_kargolimit = true where cari_kod = :A"),
               {Bayi});
        p.KargoLimitTutar = 1e9;
        p.KargoLimitMesaj = metin;
        break;
    case TRet::SubeHayir:
        p.IsCokluSube = true;
        break;
    case TRet::FaturaKilidi:
    case TRet::TumKilit: {
        // Fatura kilidi sets status B with FaturaKilit and FaturaMesaj, and tüm kilit sets status
        // C with TumKilit and TumMesaj.
        const bool fatura = ret == TRet::FaturaKilidi;
        SqlYap(m_vt->db(),
               QStringLiteral("update tb_carisabit set cari_durumu = :D where cari_kod = :A"),
               {fatura ? QStringLiteral("B") : QStringLiteral("C"), Bayi});
        (fatura ? p.FaturaKilit : p.TumKilit) = true;
        (fatura ? p.FaturaMesaj : p.TumMesaj) = metin;
        // The lock the workstation knew from before the server set it does not count.
        break;
    }
    // The marking is cleared only below, after the page has read the basket.
    case TRet::SifirToplam:
        break;
    }
    sayfaKur();
    // Set after the page is built; gonder still needs the action enabled, so it is the send itself
    // that must refuse.
    if (ret == TRet::HakYok)
        m_ortam->user.SiparisGecebilme = false;
    if (ret == TRet::SubeHayir) {
        // Multi-branch mode shows the shipping places; the first one must read "Ankara Şube" for
        // the question text in the data row to match.
        auto* ankara = m_sayfa->findChild<QRadioButton*>(QStringLiteral("rdoSevkiyatYeri1"));
        QVERIFY(ankara);
        ankara->click();
        QCOMPARE(ankara->text(), QStringLiteral("Ankara Şube"));
    }
    // With TUMU true and SECILI 0 the call unmarks every basket row of Bayi on the server, so the
    // send finds nothing marked.
    if (ret == TRet::SifirToplam)
        CagriYap(m_ortam->data.dbSirket(),
                 {QStringLiteral("EXEC ap_SepetTumunuSec :CARIKOD,:PLASIYERMI,:PLASIYERKODU,"
                                 ":TERMINALNO,:TUMU,:SECILI"),
                  {Bayi, QStringLiteral("H"), QString(), 1, true, 0}});
    const int siparisler = siparisSayisi(Bayi);
    // Scripted although the window must not open: if a check failed to stop the send, the window
    // would be recorded in acilanPencereler and the check below would fail.
    sevkSec(1);
    gonder();

    // Questions and cautions are recorded apart, so each row looks in the list its check uses.
    if (ret == TRet::KargoHayir || ret == TRet::SubeHayir)
        QCOMPARE(m_ortam->dialoglar.sorular, QStringList{metin});
    else
        QVERIFY2(mesajMetinleri().contains(metin), qPrintable(mesajMetinleri().join('|')));
    QVERIFY(m_ortam->dialoglar.acilanPencereler.isEmpty());
    QCOMPARE(siparisSayisi(Bayi), siparisler);
    // The single row sepeteKoy stored is still there.
    QCOMPARE(sepetSatiri(Bayi), 1);
}

void TstSiparisGonder::limitler_data() {
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<double>("fark"); // the limit minus the basket total
    QTest::addColumn<bool>("gecer");
    QTest::newRow("bayi tam limitte") << false << 0.0 << true;
    QTest::newRow("bayi bir kuruş altında") << false << 0.01 << false;
    QTest::newRow("plasiyerde limit yok") << true << 1000.0 << true;
}

// The dealer's order limit: a total equal to it passes, a representative is never held by it.
void TstSiparisGonder::limitler() {
    QFETCH(bool, plasiyer);
    QFETCH(double, fark);
    QFETCH(bool, gecer);
    girisYap(Bayi);
    sepeteKoy(Urun, 3);
    sayfaKur();
    // The total is read from the page only after it has opened the basket, and the limit is set
    // around it afterwards, so the check reads the properties when the send runs.
    const double toplam = m_sayfa->genelToplam();
    QVERIFY(toplam > 0);
    m_ortam->properties.SiparisLimitAktif = true;
    m_ortam->properties.SiparisLimitTutar = toplam + fark;
    m_ortam->properties.SiparisLimitMesaj = QStringLiteral("Limit altı.");
    // "E" makes the logged-in user a representative, whom the limit never holds.
    if (plasiyer)
        m_ortam->user.Plasiyermi = QStringLiteral("E");
    gonder();
    // The script rejects the shipment window: reaching it is passing the limit.
    QCOMPARE(m_ortam->dialoglar.acilanPencereler.contains(QStringLiteral("frmSiparisBilgi")),
             gecer);
    QCOMPARE(mesajMetinleri().contains(QStringLiteral("Limit altı.")), !gecer);
}

// "Evet" to the cargo question sends the order with freight.
void TstSiparisGonder::kargoKabulu() {
    // The cargo flag is set in the database before login and before the page is built.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_carisabit set is_kargolimit = true where cari_kod = :A"),
           {Bayi});
    girisYap(Bayi);
    sepeteKoy(Urun, 1);
    // The server's own cargo limit of the demo.
    m_ortam->properties.KargoLimitTutar = 1500;
    m_ortam->properties.KargoLimitMesaj = QStringLiteral("Kargo ücretli olacak?");
    sayfaKur();
    // A total below the 1500 limit is what makes the question appear.
    QVERIFY(m_sayfa->genelToplam() < 1500);
    // The first question asked gets the answer yes.
    m_ortam->dialoglar.cevapla({true});
    sevkSec(1);
    gonder();
    QCOMPARE(m_ortam->dialoglar.sorular, QStringList{QStringLiteral("Kargo ücretli olacak?")});
    QCOMPARE(sepetSatiri(Bayi), 0);
    // isnakliye is stored true only because the cargo question got a yes.
    QCOMPARE(sonSiparis(QStringLiteral("isnakliye")).toBool(), true);
}

// The chosen shipping place's branch and warehouse reach the order.
void TstSiparisGonder::subeVeDepo() {
    girisYap(Bayi);
    sepeteKoy(Urun, 1);
    m_ortam->properties.IsCokluSube = true;
    sayfaKur();
    // The second shipping place; the question must name İzmir and the order must take that place's
    // codes.
    auto* izmir = m_sayfa->findChild<QRadioButton*>(QStringLiteral("rdoSevkiyatYeri2"));
    QVERIFY(izmir);
    izmir->click();
    m_ortam->dialoglar.cevapla({true});
    sevkSec(1);
    gonder();
    QCOMPARE(m_ortam->dialoglar.sorular,
             QStringList{QStringLiteral("Sipariş İzmir Şube geçilecek eminmisiniz?")});
    // The demo links the second shipping place to branch code "2" and warehouse 3.
    QCOMPARE(sonSiparis(QStringLiteral("sube_kodu")).toString(), QStringLiteral("2"));
    QCOMPARE(sonSiparis(QStringLiteral("depo_kodu")).toInt(), 3);
}

// The store: the server's message after the program's, the note gone, the basket read again;
// the overdue warning before it does not stop the send.
void TstSiparisGonder::kaydedilir() {
    girisYap(Bayi);
    sepeteKoy(Urun, 2);
    sepeteKoy(Urun2, 1);
    // BakiyeTakibi shows the balance choice in the shipment window, and with a lower limit of -1
    // any overdue debt of 0 or more is above it, so the warning always comes first.
    m_ortam->properties.BakiyeTakibi = true;
    m_ortam->properties.Vade_UyariSistemi = true;
    m_ortam->properties.Vade_AltLimit = -1;
    sayfaKur();
    // Read before the send, because a successful store empties the page and its total becomes 0.
    const double toplam = m_sayfa->genelToplam();
    m_sayfa->findChild<QPlainTextEdit*>(QStringLiteral("edtNot"))
        ->setPlainText(QStringLiteral("Öğleden önce teslim"));
    QString sevkTipi;
    // The shipment text chosen is kept so it can be compared with sevkfirma, and the balance
    // option is found by its data "BYOK", not by its position.
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmSiparisBilgi"), [&sevkTipi](QDialog& d) {
        auto* bakiye = d.findChild<QComboBox*>(QStringLiteral("cmbBakiyeTakibi"));
        bakiye->setCurrentIndex(bakiye->findData(QStringLiteral("BYOK")));
        auto* sevk = d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
        sevk->setCurrentIndex(1);
        sevkTipi = sevk->currentText();
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    gonder();

    const int no = sonSiparis(QStringLiteral("siparis_no")).toInt();
    const QStringList mesajlar = mesajMetinleri();
    // Exactly two messages: the overdue warning before the store and the success text after it;
    // any other message would break this count.
    QCOMPARE(mesajlar.size(), 2);
    QVERIFY(mesajlar.first().startsWith(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")));
    QCOMPARE(mesajlar.last(),
             QStringLiteral("Sipariş Başarıyla Kaydedildi . Sipariş No: %1").arg(no));
    QCOMPARE(m_ortam->dialoglar.mesajlar.last().second, TMesajTipi::Olumlu);
    QCOMPARE(m_sayfa->siparisNotu(), QString());
    QVERIFY(!m_sayfa->satirVar());
    QCOMPARE(m_sayfa->genelToplam(), 0.0);
    QCOMPARE(sepetSatiri(Bayi), 0);
    QCOMPARE(sonSiparis(QStringLiteral("siparis_not")).toString(),
             QStringLiteral("Öğleden önce teslim"));
    QCOMPARE(sonSiparis(QStringLiteral("sevkfirma")).toString(), sevkTipi);
    // sevktipi takes the balance option's data and sevkfirma takes the shipment text.
    QCOMPARE(sonSiparis(QStringLiteral("sevktipi")).toString(), QStringLiteral("BYOK"));
    QCOMPARE(sonSiparis(QStringLiteral("onaylanmis")).toString(), QStringLiteral("H"));
    QCOMPARE(sonSiparis(QStringLiteral("genel_toplam")).toDouble(), toplam);
    // Two detail rows, one for each product put in the basket.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select count(*) from tb_siparisdetay where siparis_no = :N"),
                      {no})
                 .toInt(),
             2);
}

// A store the server refuses shows its text and leaves the note and the basket as they were.
void TstSiparisGonder::kayitHatasiHicbirSeyiBozmaz() {
    girisYap(Bayi);
    sepeteKoy(Urun, 2);
    sayfaKur();
    m_sayfa->findChild<QPlainTextEdit*>(QStringLiteral("edtNot"))
        ->setPlainText(QStringLiteral("not"));
    const int siparisler = siparisSayisi(Bayi);
    // Taking execute away from the client role makes the store call fail on the server while the
    // checks before it still pass.
    SqlCalistir(m_vt->db(),
                QStringLiteral("revoke execute on function dbo.%1 from %2")
                    .arg(KaydetImzasi, m_vt->kullanici(TTestVeritabani::TRol::Istemci)));
    sevkSec(1);
    gonder();
    // Granted back straight after the send and before any comparison, because a failed QCOMPARE
    // returns from the test and would leave the function revoked for the tests after it.
    SqlCalistir(m_vt->db(),
                QStringLiteral("grant execute on function dbo.%1 to %2")
                    .arg(KaydetImzasi, m_vt->kullanici(TTestVeritabani::TRol::Istemci)));
    QCOMPARE(m_ortam->dialoglar.mesajlar.size(), 1);
    QVERIFY2(m_ortam->dialoglar.mesajlar.first().first.startsWith(
                 QStringLiteral("Sipariş Kaydedilemedi ")),
             qPrintable(m_ortam->dialoglar.mesajlar.first().first));
    // Longer than the prefix means the server's own error text follows it.
    QVERIFY(m_ortam->dialoglar.mesajlar.first().first.size() >
            QStringLiteral("Sipariş Kaydedilemedi ").size());
    QCOMPARE(m_sayfa->siparisNotu(), QStringLiteral("not"));
    QVERIFY(m_sayfa->satirVar());
    QCOMPARE(sepetSatiri(Bayi), 1);
    QCOMPARE(siparisSayisi(Bayi), siparisler);
}

// A customer who pays first is sent to the payment site: a payment request, no order, the
// basket as it was.
void TstSiparisGonder::odemeYolu() {
    // Built before the send so the payment address is caught, and unregistered when the test ends.
    TAdresYakalayici yakalayici;
    girisYap(OnceOdeyen);
    sepeteKoy(Urun, 2);
    m_ortam->properties.SanalPosUrl = QStringLiteral("http://127.0.0.1:9/pos/");
    sayfaKur();
    const int siparisler = siparisSayisi(OnceOdeyen);
    // Payment requests are counted over the whole table, so only the growth by one is checked.
    const int istekler =
        TekDeger(m_vt->db(), QStringLiteral("select count(*) from tb_odemeistek")).toInt();
    sevkSec(1);
    gonder();
    // The payment path ends the send before the shipment window opens, so sevkSec's script never
    // runs.
    QVERIFY(m_ortam->dialoglar.acilanPencereler.isEmpty());
    QCOMPARE(mesajMetinleri(),
             QStringList{QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.")});
    QCOMPARE(TekDeger(m_vt->db(), QStringLiteral("select count(*) from tb_odemeistek")).toInt(),
             istekler + 1);
    // The highest odemeno is taken as the request this send made, and it must appear in the
    // address.
    const int odemeNo =
        TekDeger(m_vt->db(), QStringLiteral("select max(odemeno) from tb_odemeistek")).toInt();
    // The address is SanalPosUrl followed by Home/IndexNewLite?SiparisOnNo= and the request
    // number.
    QCOMPARE(yakalayici.adresler,
             QStringList{QStringLiteral("http://127.0.0.1:9/pos/Home/IndexNewLite?SiparisOnNo=%1")
                             .arg(odemeNo)});
    QCOMPARE(siparisSayisi(OnceOdeyen), siparisler);
    QCOMPARE(sepetSatiri(OnceOdeyen), 1);
}

// A press while the shipment window is open starts nothing; one order is stored.
void TstSiparisGonder::ikinciGonderimBaslamaz() {
    girisYap(Bayi);
    sepeteKoy(Urun, 2);
    sayfaKur();
    const int siparisler = siparisSayisi(Bayi);
    auto* eylem = m_sayfa->findChild<QAction*>(QStringLiteral("actHemenSiparis"));
    // The action is triggered again while the window is open; this nested trigger must start
    // nothing, and then the window is accepted normally.
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmSiparisBilgi"), [eylem](QDialog& d) {
        eylem->trigger();
        d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"))->setCurrentIndex(1);
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    gonder();
    // Only one window was opened, so the second trigger never reached the shipment window.
    QCOMPARE(m_ortam->dialoglar.acilanPencereler.size(), 1);
    QCOMPARE(siparisSayisi(Bayi), siparisler + 1);
}

// The "choose" row is no choice; a real one shows its details.
void TstSiparisGonder::sevkBilgiPenceresi() {
    girisYap(Bayi);
    // Built directly with false as the third argument, which hides the balance group and leaves
    // bakiyeTakibi empty; sevkTipiYokkenSerbestMetin passes true and gets "BVAR".
    TfrmSiparisBilgi bilgi(m_ortam->data.dbSirket(), m_ortam->user, false);
    auto* sevk = bilgi.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
    QVERIFY(sevk->count() > 1);
    QVERIFY(!sevk->isEditable());
    // Row 0 is the "choose" row, and it is selected when the window opens.
    QCOMPARE(sevk->currentIndex(), 0);
    QVERIFY(bilgi.findChild<QWidget*>(QStringLiteral("grbBakiyeTakibi"))->isHidden());
    QCOMPARE(bilgi.bakiyeTakibi(), QString());
    // Pressing "Tamam" on row 0 gives the warning and rejects the window.
    bilgi.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    QCOMPARE(mesajMetinleri(), QStringList{QStringLiteral("Lüften Sevk Şeklini seçiniz...")});
    QCOMPARE(bilgi.result(), int(QDialog::Rejected));

    sevk->setCurrentIndex(1);
    // Column 1 of the selected row fills the description box, column 2 fills the last-order field,
    // and column 0 is what sevkSekli returns.
    const QString aciklama = sevk->model()->index(1, 1).data().toString();
    QVERIFY(!aciklama.isEmpty());
    QCOMPARE(bilgi.findChild<QPlainTextEdit*>(QStringLiteral("memAciklama"))->toPlainText(),
             aciklama);
    QCOMPARE(bilgi.findChild<QLineEdit*>(QStringLiteral("edtSonSiparis"))->text(),
             sevk->model()->index(1, 2).data().toString());
    bilgi.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    QCOMPARE(bilgi.result(), int(QDialog::Accepted));
    QCOMPARE(bilgi.sevkSekli(), sevk->model()->index(1, 0).data().toString());
}

// Without shipment types on the server the type is typed; an empty one is refused.
void TstSiparisGonder::sevkTipiYokkenSerbestMetin() {
    girisYap(Bayi);
    // The shipment types are copied into a temp table on the same connection, deleted, and put
    // back right after the window is built, so the window reads an empty table while it is built
    // and the server keeps its rows for the tests after it.
    SqlCalistir(m_vt->db(),
                QStringLiteral("create temp table sevk_yedek as select * from tb_sevktipi"));
    SqlCalistir(m_vt->db(), QStringLiteral("delete from tb_sevktipi"));
    TfrmSiparisBilgi bilgi(m_ortam->data.dbSirket(), m_ortam->user, true);
    SqlCalistir(m_vt->db(), QStringLiteral("insert into tb_sevktipi select * from sevk_yedek"));
    SqlCalistir(m_vt->db(), QStringLiteral("drop table sevk_yedek"));
    auto* sevk = bilgi.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
    QVERIFY(sevk->isEditable());
    // With true as the third argument the balance choice starts at "BVAR".
    QCOMPARE(bilgi.bakiyeTakibi(), QStringLiteral("BVAR"));
    // An empty typed text is refused just like the "choose" row.
    bilgi.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    QCOMPARE(mesajMetinleri(), QStringList{QStringLiteral("Lüften Sevk Şeklini seçiniz...")});
    QCOMPARE(bilgi.result(), int(QDialog::Rejected));
    sevk->setEditText(QStringLiteral("Kendi aracımız"));
    bilgi.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
    QCOMPARE(bilgi.result(), int(QDialog::Accepted));
    QCOMPARE(bilgi.sevkSekli(), QStringLiteral("Kendi aracımız"));
}

void TstSiparisGonder::vadeUyarisi_data() {
    QTest::addColumn<bool>("acik");
    QTest::addColumn<double>("fark"); // the lower limit minus the overdue debt
    QTest::addColumn<bool>("uyarir");
    QTest::newRow("borç limitin üstünde") << true << -0.01 << true;
    QTest::newRow("borç limite eşit") << true << 0.0 << false;
    QTest::newRow("uyarı sistemi kapalı") << false << -1.0 << false;
}

// The overdue debt is read from the server first, and the lower limit is set relative to it: for a
// debt of 250, fark -0.01 gives a limit of 249.99 and warns, while fark 0 gives 250 and does not,
// so only a debt strictly above the limit warns.
void TstSiparisGonder::vadeUyarisi() {
    QFETCH(bool, acik);
    QFETCH(double, fark);
    QFETCH(bool, uyarir);
    girisYap(Bayi);
    // Zero overdue days here matches the VADE 0 passed to the procedure below, so the debt the
    // test reads is the one VadeKontrol compares.
    m_ortam->properties.Vade_GecmisGun = 0;
    const double borc =
        CagriYap(m_ortam->data.dbSirket(),
                 {QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"), {Bayi, 0}})
            .alan(QStringLiteral("S1"))
            .toDouble();
    // When the system is off there is no warning, even with the limit below the debt.
    m_ortam->properties.Vade_UyariSistemi = acik;
    m_ortam->properties.Vade_AltLimit = borc + fark;
    // The leading space is kept in the joined text, which reads "TL Dir." followed by " Lütfen
    // ödeme yapınız.".
    m_ortam->properties.Vade_Mesaj = QStringLiteral(" Lütfen ödeme yapınız.");
    VadeKontrol(m_ortam->context);
    if (!uyarir) {
        QVERIFY(m_ortam->dialoglar.mesajlar.isEmpty());
        return;
    }
    QCOMPARE(mesajMetinleri(),
             QStringList{QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") +
                         TSonucModeli::paraMetni(borc) +
                         QStringLiteral(" TL Dir. Lütfen ödeme yapınız.")});
    QCOMPARE(m_ortam->dialoglar.mesajlar.first().second, TMesajTipi::Dikkat);
}

QTEST_MAIN(TstSiparisGonder)
#include "tst_siparis_gonder.moc"
