// The basket's two windows on a representative's logged-in client connection: moving the ticked
// rows to another customer (the leave check of the new code, the lookup, the move through the
// named operation, what the window and the server refuse) and the customers with one product
// in their basket.
#include "basket/SepetPencereleri.h"
#include "basket/TfrmSepetCariDegistirme.h"
#include "basket/TfrmUrunSepetListesi.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/URehber.h"
#include "shell/uBaseRehberForm.h"
#include "support/DemoGirisi.h"
#include "support/OturumluBaglanti.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// plasiyer1 works for the customers of code P01 only.
const QString Plasiyer = QStringLiteral("plasiyer1");
// The window always opens on this customer, and init also makes it the user's current customer.
const QString Kaynak = QStringLiteral("T.PEN.001");
// A second P01 customer, used as the target of moves.
const QString Hedef = QStringLiteral("T.PEN.002");
const QString Baskasi = QStringLiteral("T.PEN.009"); // a customer of P02
const QString KaynakIsim = QStringLiteral("Pencere Kaynak Oto");
const QString HedefIsim = QStringLiteral("Pencere Hedef Şahin");
// Three products for the basket rows; Urun3's code contains a Turkish letter.
const QString Urun = QStringLiteral("VLM-NVF-10001");
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
const QString Urun3 = QStringLiteral("VLM-KRŞ-40001");
// The window shows this for an empty, blank or same-as-source code, and it does not ask the
// question first.
const QString YeniKodGerekli = QStringLiteral("Yeni cari Kod girmelisiniz.");
// The question asked before a move. aktarmaReddedilir checks which cases reach it.
const QString Soru = QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...");

} // namespace

// initTestCase does not skip when the test database is missing. pencereDuzeni then runs without
// it, since it only builds and closes the window, while the other tests stop at
// VERITABANI_GEREKLI.
class TstSepetPencereleri : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pencereDuzeni();
    void yeniCariKontrol_data();
    void yeniCariKontrol();
    void koddanAyrilinca();
    void rehberdenSecim();
    void seciliSatirlarAktarilir_data();
    void seciliSatirlarAktarilir();
    void aktarmaReddedilir_data();
    void aktarmaReddedilir();
    void urunSepetListesi();

private:
    // "stok:miktar:onay" of each row of a customer's basket, by product.
    QStringList sepet(const QString& cari) const;
    // Replaces any earlier window, and the unique_ptr destroys the old one. tumSepet chooses the
    // scope: the whole basket, or only the user's rows.
    TfrmSepetCariDegistirme* pencere(bool tumSepet = true);
    QLineEdit* kutu(QWidget* w, const char* ad) const {
        return w->findChild<QLineEdit*>(QLatin1String(ad));
    }
    QPushButton* tus(QWidget* w, const char* ad) const {
        return w->findChild<QPushButton*>(QLatin1String(ad));
    }

    // Null when no test database is available; init and the data-needing tests test for that.
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TDataListeModul> m_data;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TScriptedDialogService> m_diyalog;
    std::unique_ptr<TfrmSepetCariDegistirme> m_pencere;
    // Outlives every test, so cleanup clears the names the tests register in it.
    TAdliIslemler m_islemler;
    // Rebuilt in each init to point at that test's user, data module and m_islemler.
    TAppContext m_context;
};

void TstSepetPencereleri::initTestCase() {
    if (!TTestVeritabani::hazir())
        return;
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // Two customers of P01 and one of P02, inserted once for the whole run. Baskets are cleared
    // per test, but customers are not.
    SqlCalistir(m_vt->db(),
                QStringLiteral("insert into tb_carisabit (cari_kod, cari_isim, plasiyer_kodu) "
                               "values ('%1', '%2', 'P01'), ('%3', '%4', 'P01'), "
                               "('%5', 'Başka Plasiyerin Carisi', 'P02')")
                    .arg(Kaynak, KaynakIsim, Hedef, HedefIsim, Baskasi));
    // An empty string means the demo password was set.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
}

void TstSepetPencereleri::cleanupTestCase() {
    m_vt.reset();
}

void TstSepetPencereleri::init() {
    m_diyalog = std::make_unique<TScriptedDialogService>();
    m_user = std::make_unique<TProgramUser>();
    // A representative logged in for customer code P01, with Kaynak as the current customer.
    m_user->KullaniciKodu = Plasiyer;
    m_user->PlasiyerKodu = Plasiyer;
    m_user->Plasiyermi = QStringLiteral("E");
    m_user->KullaniciTipi = 1;
    m_user->CariPlasiyerKodu = QStringLiteral("P01");
    m_user->TerninalNo = 1;
    m_user->CariKodu = Kaynak;
    m_user->Cariisim = KaynakIsim;
    m_data = std::make_unique<TDataListeModul>();
    // The context holds raw pointers into this test's members, so it must not be used after
    // cleanup resets them.
    m_context = TAppContext();
    m_context.user = m_user.get();
    m_context.data = m_data.get();
    m_context.islemler = &m_islemler;
    if (!m_vt)
        return;
    // The like pattern clears the baskets of all T.PEN customers, so each test sees only the rows
    // it inserts.
    SqlCalistir(m_vt->db(), QStringLiteral("delete from tb_sepet where cari_kodu like 'T.PEN.%'"));
    // The window and the named operations query through this company connection, not through m_vt.
    m_data->sirketBaglantisiniAc(m_vt->baglantiBilgisi(QStringLiteral("plasiyer1.t1.v1.0.0.1")));
    // The demo login of plasiyer1 on that connection limits which customers the session may work
    // for.
    const TDemoGirisi giris = DemoGirisi(m_data->dbSirket(), Plasiyer, 1, true);
    QVERIFY2(giris.kabul(), qPrintable(giris.hata));
}

void TstSepetPencereleri::cleanup() {
    // An empty function drops the lookup callback rehberdenSecim installed, whose captures refer
    // to that test's locals.
    TRehber::gostericiKur({});
    // The window goes before m_data, whose connection it was given.
    m_pencere.reset();
    // Clears both names SepetPencereleriKaydet registers, so the next test's var() check sees only
    // its own registration.
    m_islemler.kaydet(QStringLiteral("SepetCariDegistir"), {});
    m_islemler.kaydet(QStringLiteral("UrunSepetMusteri"), {});
    m_data.reset();
    m_user.reset();
    m_diyalog.reset();
}

// One "stok:miktar:onay" string per row, sorted by product code. QString::arg on a double prints
// 3.0 as 3, so a row holding 3 units of Urun, ticked, reads "VLM-NVF-10001:3:1".
QStringList TstSepetPencereleri::sepet(const QString& cari) const {
    TSorgu q(m_vt->db(), QStringLiteral("select stok_kodu, miktar, sp_onay from tb_sepet where "
                                        "cari_kodu = :C order by stok_kodu"));
    q.param(QStringLiteral("C"), cari).ac();
    QStringList sonuc;
    for (const QSqlRecord& r : q.satirlar())
        sonuc << QStringLiteral("%1:%2:%3")
                     .arg(r.value(0).toString())
                     .arg(r.value(1).toDouble())
                     .arg(r.value(2).toInt());
    return sonuc;
}

TfrmSepetCariDegistirme* TstSepetPencereleri::pencere(bool tumSepet) {
    m_pencere = std::make_unique<TfrmSepetCariDegistirme>(m_data->dbSirket(), *m_user, Kaynak,
                                                          KaynakIsim, tumSepet);
    return m_pencere.get();
}

// Shows the fixed parts of the window: Tool flag, texts, which boxes are read-only. It then checks
// that İptal rejects the dialog and emits finished exactly once.
void TstSepetPencereleri::pencereDuzeni() {
    TfrmSepetCariDegistirme* p = pencere();
    QCOMPARE(p->windowTitle(), QStringLiteral("Sepette seçili ürünleri Farklı Cariye Aktarma"));
    QVERIFY(p->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(kutu(p, "txtCariKod")->text(), Kaynak);
    QCOMPARE(kutu(p, "txtCariIsim")->text(), KaynakIsim);
    for (const char* ad : {"txtCariKod", "txtCariIsim", "txtyeniCariisim"})
        QVERIFY2(kutu(p, ad)->isReadOnly(), ad);
    QVERIFY(!kutu(p, "txtyeniCariKod")->isReadOnly());
    QCOMPARE(tus(p, "btnRehber")->text(), QStringLiteral("..."));
    QCOMPARE(tus(p, "btnEvet")->text(), QStringLiteral("Değiştir"));
    QCOMPARE(tus(p, "btnHayir")->text(), QStringLiteral("İptal"));
    p->show();
    QSignalSpy kapandi(p, &QDialog::finished);
    tus(p, "btnHayir")->click();
    QCOMPARE(kapandi.count(), 1);
    QCOMPARE(p->result(), int(QDialog::Rejected));
}

// A code with spaces around it still finds the customer, so the check trims it. A code that looks
// like SQL finds nothing, and so does an empty one.
void TstSepetPencereleri::yeniCariKontrol_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("bulundu");
    QTest::addColumn<QString>("isim");
    QTest::newRow("kendi carisi") << Hedef << true << HedefIsim;
    QTest::newRow("boşluklu kod") << QStringLiteral(" %1 ").arg(Hedef) << true << HedefIsim;
    QTest::newRow("başka plasiyerin carisi") << Baskasi << false << QString();
    QTest::newRow("olmayan kod") << QStringLiteral("T.PEN.YOK") << false << QString();
    QTest::newRow("tırnaklı kod") << QStringLiteral("x' or '1'='1") << false << QString();
    QTest::newRow("boş") << QString() << false << QString();
}

// The name of the new customer comes from the customers the session may work for; a code that
// answers no row leaves the name empty, even after a customer that was found.
void TstSepetPencereleri::yeniCariKontrol() {
    VERITABANI_GEREKLI();
    QFETCH(QString, kod);
    QFETCH(bool, bulundu);
    QFETCH(QString, isim);
    TfrmSepetCariDegistirme* p = pencere();
    // Hedef is checked first so the name box is filled. Each row then shows whether its own lookup
    // overwrites or clears it.
    kutu(p, "txtyeniCariKod")->setText(Hedef);
    QVERIFY(p->YeniCariKontrol());
    kutu(p, "txtyeniCariKod")->setText(kod);
    QCOMPARE(p->YeniCariKontrol(), bulundu);
    QCOMPARE(kutu(p, "txtyeniCariisim")->text(), isim);
}

// Leaving the code box runs the check; another window taking the focus does not.
void TstSepetPencereleri::koddanAyrilinca() {
    VERITABANI_GEREKLI();
    TfrmSepetCariDegistirme* p = pencere();
    QLineEdit* kod = kutu(p, "txtyeniCariKod");
    kod->setText(Hedef);
    // Sent straight to the box, so it need not have focus or be shown. The reason says another
    // window took the focus.
    QFocusEvent baskaPencere(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(kod, &baskaPencere);
    QCOMPARE(kutu(p, "txtyeniCariisim")->text(), QString());
    // The same event with the Tab reason is an ordinary leave of the box.
    QFocusEvent sekme(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(kod, &sekme);
    QCOMPARE(kutu(p, "txtyeniCariisim")->text(), HedefIsim);
}

// "..." opens the customer lookup, which lists only the session's customers; the chosen code
// goes into the box and its name shows.
void TstSepetPencereleri::rehberdenSecim() {
    VERITABANI_GEREKLI();
    QStringList listelenen;
    // Starts at the stock type, so the later check proves the lookup itself was set to customers.
    TRehberListType tur = TRehberListType::rbStok;
    // Receives the lookup form instead of showing it. Bul fills its model, the callback selects
    // Hedef's row and Sec accepts it. Without a Hedef row it returns Rejected, and the checks on
    // the boxes then fail.
    TRehber::gostericiKur([&](TBaseRehberForm& f) {
        tur = f.tur();
        f.Bul();
        int satir = -1;
        for (int i = 0; i < f.model()->rowCount(); ++i) {
            const QString k = f.model()->deger(i, QStringLiteral("cari_kod")).toString();
            listelenen << k;
            if (k == Hedef)
                satir = i;
        }
        if (satir < 0)
            return int(QDialog::Rejected);
        f.findChild<QTableView*>(QStringLiteral("grdRehber"))
            ->setCurrentIndex(f.model()->index(satir, 0));
        f.Sec();
        // Sec sets the form's result, which becomes the lookup's answer.
        return f.result();
    });
    TfrmSepetCariDegistirme* p = pencere();
    tus(p, "btnRehber")->click();
    QVERIFY(tur == TRehberListType::rbCari);
    QVERIFY(listelenen.contains(Kaynak));
    QVERIFY(!listelenen.contains(Baskasi));
    QCOMPARE(kutu(p, "txtyeniCariKod")->text(), Hedef);
    QCOMPARE(kutu(p, "txtyeniCariisim")->text(), HedefIsim);
}

// The scope travels as a string, "1" or "0", because the named operation takes string arguments.
// In the whole basket, Urun's 3 join the target's 5 to make 8, and Urun2 and Urun3 move. Only the
// unticked row stays, so 3 rows move.
void TstSepetPencereleri::seciliSatirlarAktarilir_data() {
    QTest::addColumn<QString>("tumSepet");
    QTest::addColumn<int>("aktarilan");
    QTest::addColumn<QStringList>("kaynakSonra");
    QTest::addColumn<QStringList>("hedefSonra");
    // The representative's ticked rows: Urun (3, where the target holds 5) and Urun2 (2); the
    // dealer's own ticked row Urun3 (4); the representative's unticked row of another product.
    QTest::newRow("tüm sepet") << "1" << 3 << QStringList{QStringLiteral("VLM-YOK-00001:1:0")}
                               << QStringList{Urun2 + ":2:1", Urun3 + ":4:1", Urun + ":8:1"};
    // Only the representative's ticked rows move, 2 of them. The dealer's Urun3 row stays with the
    // source.
    QTest::newRow("kullanıcı sepeti")
        << "0" << 2 << QStringList{Urun3 + ":4:1", QStringLiteral("VLM-YOK-00001:1:0")}
        << QStringList{Urun2 + ":2:1", Urun + ":8:1"};
}

// Through the named operation the basket page calls: the ticked rows of the scope move, a
// product already in the target basket gets the quantity added, the window closes.
void TstSepetPencereleri::seciliSatirlarAktarilir() {
    VERITABANI_GEREKLI();
    QFETCH(QString, tumSepet);
    QFETCH(int, aktarilan);
    QFETCH(QStringList, kaynakSonra);
    QFETCH(QStringList, hedefSonra);
    // Rows with plasiyermi 'E' and kayit_id plasiyer1 are the representative's. Rows with 'H' and
    // the customer's own code as kayit_id are the dealer's. The last row is the target's existing
    // 5 units of Urun.
    SqlCalistir(m_vt->db(),
                QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_onay, "
                               "plasiyermi, plasiyer_kodu, terminal_no, kayit_id) values "
                               "('%1', '%3', 3, 1, 'E', 'plasiyer1', 1, 'plasiyer1'), "
                               "('%1', '%4', 2, 1, 'E', 'plasiyer1', 1, 'plasiyer1'), "
                               "('%1', '%5', 4, 1, 'H', '', 1, '%1'), "
                               "('%1', 'VLM-YOK-00001', 1, 0, 'E', 'plasiyer1', 1, 'plasiyer1'), "
                               "('%2', '%3', 5, 1, 'H', '', 1, '%2')")
                    .arg(Kaynak, Hedef, Urun, Urun2, Urun3));
    // Registers the named operations in m_context's list, which is m_islemler.
    SepetPencereleriKaydet(m_context, nullptr);
    QVERIFY(m_islemler.var(QStringLiteral("SepetCariDegistir")));

    QString gorulenKod, gorulenIsim;
    bool gorulenKapsam = false;
    int sonuc = -1;
    // A yes for the question the move asks before it runs.
    m_diyalog->cevapla({true});
    // Receives the window instead of running it. It records what the window shows, types Hedef and
    // clicks Değiştir. aktarilan is read after the click, once the move has run.
    m_diyalog->pencereyiYonet(QStringLiteral("frmSepetCariDegistirme"), [&](QDialog& d) {
        auto& p = static_cast<TfrmSepetCariDegistirme&>(d);
        gorulenKod = kutu(&p, "txtCariKod")->text();
        gorulenIsim = kutu(&p, "txtCariIsim")->text();
        gorulenKapsam = p.fTumSepet();
        kutu(&p, "txtyeniCariKod")->setText(Hedef);
        tus(&p, "btnEvet")->click();
        sonuc = p.aktarilan();
        return p.result();
    });
    // The operation gets the source code, its name and the scope string, and the window shows the
    // first two.
    QVERIFY(
        m_islemler.calistir(QStringLiteral("SepetCariDegistir"), {Kaynak, KaynakIsim, tumSepet}));
    QCOMPARE(m_diyalog->acilanPencereler, QStringList{QStringLiteral("frmSepetCariDegistirme")});
    QCOMPARE(gorulenKod, Kaynak);
    QCOMPARE(gorulenIsim, KaynakIsim);
    QCOMPARE(gorulenKapsam, tumSepet == QLatin1String("1"));
    QCOMPARE(m_diyalog->sorular, QStringList{Soru});
    QVERIFY(m_diyalog->mesajlar.isEmpty());
    QCOMPARE(sonuc, aktarilan);
    QCOMPARE(sepet(Kaynak), kaynakSonra);
    QCOMPARE(sepet(Hedef), hedefSonra);
}

// Empty, blank and same-as-source codes are refused before the question. Another representative's
// customer and a missing code get the same server text, after a yes. A no shows nothing.
void TstSepetPencereleri::aktarmaReddedilir_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("cevap");
    QTest::addColumn<bool>("soruldu");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("boş kod") << QString() << true << false << YeniKodGerekli;
    QTest::newRow("yalnız boşluk") << QStringLiteral("   ") << true << false << YeniKodGerekli;
    QTest::newRow("aynı cari") << Kaynak << true << false << YeniKodGerekli;
    QTest::newRow("başka plasiyerin carisi")
        << Baskasi << true << true << QStringLiteral("Bu cari için yetkiniz yok: ") + Baskasi;
    QTest::newRow("olmayan cari") << QStringLiteral("T.PEN.YOK") << true << true
                                  << QStringLiteral("Bu cari için yetkiniz yok: T.PEN.YOK");
    QTest::newRow("soruya hayır") << Hedef << false << true << QString();
}

// A refused or unconfirmed move moves nothing and leaves the window open; the refusal is shown
// with the attention icon, the server's in its own words.
void TstSepetPencereleri::aktarmaReddedilir() {
    VERITABANI_GEREKLI();
    QFETCH(QString, kod);
    QFETCH(bool, cevap);
    QFETCH(bool, soruldu);
    QFETCH(QString, mesaj);
    // Every basket involved, Baskasi's included, holds a row, so a move into any of them would
    // change its snapshot.
    SqlCalistir(m_vt->db(),
                QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_onay) "
                               "values ('%1', '%3', 3, 1), ('%2', '%4', 2, 1), "
                               "('%5', '%4', 1, 1)")
                    .arg(Kaynak, Hedef, Urun, Urun2, Baskasi));
    const QStringList once[] = {sepet(Kaynak), sepet(Hedef), sepet(Baskasi)};
    TfrmSepetCariDegistirme* p = pencere();
    p->show();
    QSignalSpy kapandi(p, &QDialog::finished);
    // Answers are scripted for every row; sorular shows whether the question was actually asked.
    m_diyalog->cevapla({cevap});
    kutu(p, "txtyeniCariKod")->setText(kod);
    tus(p, "btnEvet")->click();
    // Rows refused before the question record no question at all.
    QCOMPARE(m_diyalog->sorular, soruldu ? QStringList{Soru} : QStringList());
    if (mesaj.isEmpty()) {
        QVERIFY(m_diyalog->mesajlar.isEmpty());
    } else {
        QCOMPARE(m_diyalog->mesajlar.size(), 1);
        QCOMPARE(m_diyalog->mesajlar.first().first, mesaj);
        QVERIFY(m_diyalog->mesajlar.first().second == TMesajTipi::Dikkat);
    }
    // No finished signal, the window still shown and nothing counted as moved.
    QCOMPARE(kapandi.count(), 0);
    QVERIFY(p->isVisible());
    QCOMPARE(p->aktarilan(), 0);
    QCOMPARE(sepet(Kaynak), once[0]);
    QCOMPARE(sepet(Hedef), once[1]);
    QCOMPARE(sepet(Baskasi), once[2]);
}

// The customers with the product in their basket, among those the session may work for, in the
// window's columns; nothing in it sorts or moves; "Tamam" closes.
void TstSepetPencereleri::urunSepetListesi() {
    VERITABANI_GEREKLI();
    // The demo's baskets hold the product too.
    SqlCalistir(m_vt->db(),
                QStringLiteral("delete from tb_sepet where stok_kodu = '%1'").arg(Urun));
    // Kaynak holds Urun as the representative's row: note acil, 3 units. Hedef holds only Urun2.
    // Baskasi holds Urun but belongs to P02. So one customer remains in the list.
    SqlCalistir(m_vt->db(),
                QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_not, "
                               "plasiyermi, terminal_no, kayit_id) values "
                               "('%1', '%4', 3, 'acil', 'E', 1, 'plasiyer1'), "
                               "('%2', '%5', 2, '', 'H', 1, '%2'), "
                               "('%3', '%4', 7, '', 'H', 1, '%3')")
                    .arg(Kaynak, Hedef, Baskasi, Urun, Urun2));
    SepetPencereleriKaydet(m_context, nullptr);
    QVERIFY(m_islemler.var(QStringLiteral("UrunSepetMusteri")));

    QStringList basliklar, isimler;
    QString not_, miktar, kaydeden, baslik, stokKodu;
    int satirYuksekligi = 0;
    // Starts true, so a false at the end proves the window turned sorting and moving off.
    bool siralanir = true, tasinir = true;
    bool kapandi = false;
    m_diyalog->pencereyiYonet(QStringLiteral("frmUrunSepetListesi"), [&](QDialog& d) {
        auto& p = static_cast<TfrmUrunSepetListesi&>(d);
        baslik = p.windowTitle();
        stokKodu = p.fStokKodu();
        p.show(); // the list is read when the window shows
        const TSonucModeli* m = p.model();
        for (int k = 0; k < m->columnCount(); ++k)
            basliklar << m->headerData(k, Qt::Horizontal).toString();
        for (int i = 0; i < m->rowCount(); ++i)
            isimler << m->deger(i, QStringLiteral("CARI_ISIM")).toString();
        // The first row is Kaynak's, the only one expected.
        if (m->rowCount() > 0) {
            not_ = m->deger(0, QStringLiteral("SP_NOT")).toString();
            miktar = m->deger(0, QStringLiteral("MIKTAR")).toString();
            kaydeden = m->deger(0, QStringLiteral("KAYIT_ID")).toString();
        }
        auto* grid = p.findChild<QTableView*>(QStringLiteral("grdSepetListesi"));
        satirYuksekligi = grid->verticalHeader()->defaultSectionSize();
        // Counted as sortable if either sorting is on or the headers take clicks.
        siralanir = grid->isSortingEnabled() || grid->horizontalHeader()->sectionsClickable();
        tasinir = grid->horizontalHeader()->sectionsMovable();
        auto* tamam = p.findChild<QPushButton*>(QStringLiteral("btnTamam"));
        QSignalSpy bitti(&p, &QDialog::finished);
        // Clicks only a button titled Tamam, so a wrong title leaves kapandi false.
        if (tamam && tamam->text() == QStringLiteral("Tamam"))
            tamam->click();
        // Closed means one finished signal and a hidden window.
        kapandi = bitti.count() == 1 && !p.isVisible();
        return p.result();
    });
    // The named operation gets the stock code, which the window keeps as fStokKodu.
    QVERIFY(m_islemler.calistir(QStringLiteral("UrunSepetMusteri"), {Urun}));
    QCOMPARE(baslik, QStringLiteral("Stok SepetListesi"));
    QCOMPARE(stokKodu, Urun);
    QCOMPARE(basliklar, (QStringList{"Tarih", "Stok Kodu", "Stok Adı", "Cari İsim", "Miktarı",
                                     "Terminal No", "Kaydeden", "Plasiyermi", "Not"}));
    QCOMPARE(isimler, QStringList{KaynakIsim});
    QCOMPARE(not_, QStringLiteral("acil"));
    // Compared as a number so the check does not depend on how the quantity is written as text.
    QCOMPARE(miktar.toDouble(), 3.0);
    QCOMPARE(kaydeden, Plasiyer);
    // Each grid row is 20 pixels high by default.
    QCOMPARE(satirYuksekligi, 20);
    QVERIFY(!siralanir);
    QVERIFY(!tasinir);
    QVERIFY(kapandi);
}

QTEST_MAIN(TstSepetPencereleri)
#include "tst_sepet_pencereleri.moc"
