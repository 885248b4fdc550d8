// The order approval window against the server through a sales-support session: what a load
// shows (header, lines, footer sums, balance, grade), line changes and deletions with the totals
// the server recomputes, the settings that forbid changes, input the server would refuse kept
// from it, approval and deletion closing the window, and an order a colleague deleted or locked.
#include "core/TSonucModeli.h"
#include "orders/TFrmSiparisDetay.h"
#include "support/OnaySiparisi.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The support user every test logs in as. initTestCase gives it a demo password, and init opens a
// sales-support session with it before each test.
const QString Destek = QStringLiteral("destek");
// The customer every order is made for. cleanup removes this customer's orders whose note is
// 'not', which is the note yukleme shows on a freshly made order.
const QString Bayi = QStringLiteral("120.01.001");
const QString Urun = QStringLiteral("VLM-NVF-10001");
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
// Matched with startsWith, so the two dots and the trailing space must agree exactly with the
// window's refusal text.
const QString Tamamlanamadi = QStringLiteral("İşlem Tamamlanamadı.. ");

} // namespace

// Each test gets a fresh page environment and session from init and a fresh window from ac. Only
// the database connection and the temporary folder last for the whole run, and the orders a test
// makes stay in the database until cleanup removes them.
class TstSiparisDetay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void yukleme();
    void sevkiyatTipi_data();
    void sevkiyatTipi();
    void karPuani_data();
    void karPuani();
    void ayarlar_data();
    void ayarlar();
    void netsisAktarimVeRehber();
    void satirDegisir();
    void degisimKapali();
    void iskontoDegistirilemez();
    void kotuGirdiKaydedilmez_data();
    void kotuGirdiKaydedilmez();
    void satirSilme();
    void muhasebeOnayi_data();
    void muhasebeOnayi();
    void siparisSilme();
    void meslektasDegistirdi_data();
    void meslektasDegistirdi();
    void kilitliSiparisAcilmaz();
    void ekranGoruntusu();

private:
    // Finds a widget by object name at any depth under the window. qFatal ends the whole run
    // instead of failing one test, so a renamed widget stops every test that follows.
    template <typename T> T* oge(const char* ad) const {
        T* o = m_pencere->findChild<T*>(QLatin1String(ad));
        if (!o)
            qFatal("no %s in the window", ad);
        return o;
    }
    // Every header field, sum, balance and grade checked below is read as the text of a line edit.
    QString alan(const char* ad) const { return oge<QLineEdit>(ad)->text(); }
    // Opens the window on `no` as the desk does and loads it.
    bool ac(int no);
    // The texts of the messages the scripted dialogs recorded, in the order they were shown,
    // without their types.
    QStringList mesajlar() const;
    // The order's stored totals and lines, to show that a refused change wrote nothing.
    QString durum(int no) const;
    // Double-clicks the first line; the edit window is handled by `betik`.
    void satirCiftTikla(std::function<int(QDialog&)> betik);
    // Whether the server's pending-order procedure still lists order `no`. It is called through
    // the session's own company connection, not through m_vt.
    bool masadaMi(int no) const;

    // Holds the page environment's settings. One folder serves every test of the run.
    QTemporaryDir m_klasor;
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TSayfaOrtami> m_ortam;
    std::unique_ptr<TFrmSiparisDetay> m_pencere;
};

void TstSiparisDetay::initTestCase() {
    // Without a database the whole fixture is skipped and m_vt stays null, which is why cleanup
    // checks it.
    if (!TTestVeritabani::hazir())
        QSKIP("no test database");
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // DemoSifresiKur answers an empty string on success and the error text otherwise.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
}

void TstSiparisDetay::init() {
    // A new environment for each test, so properties a test sets do not reach the next test.
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSatisDestek"));
    const QString hata = m_ortam->personelGirisi(*m_vt, Destek, 2);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
}

void TstSiparisDetay::cleanup() {
    // The window was built on m_ortam->context, so it is destroyed before the environment that
    // context points into.
    m_pencere.reset();
    m_ortam.reset();
    // m_vt is null when initTestCase skipped the fixture.
    if (m_vt)
        SqlYap(m_vt->db(),
               QStringLiteral("delete from tb_siparis where cari_kodu = :A and "
                              "siparis_not = 'not'"),
               {Bayi});
}

bool TstSiparisDetay::ac(int no) {
    // Assigning m_pencere destroys any window an earlier ac made in the same test. FormShow
    // answers false when the order cannot be opened, as kilitliSiparisAcilmaz shows.
    m_pencere = std::make_unique<TFrmSiparisDetay>(m_ortam->context, no);
    return m_pencere->FormShow();
}

QStringList TstSiparisDetay::mesajlar() const {
    QStringList metinler;
    // std::as_const keeps the range loop from detaching the recorded list.
    for (const auto& [metin, tip] : std::as_const(m_ortam->dialoglar.mesajlar))
        metinler << metin;
    return metinler;
}

QString TstSiparisDetay::durum(int no) const {
    // Joins the header's onaylanmis, muhasebe_onay, brut_toplam and genel_toplam with the lines'
    // code, quantity, isk1 and isk6. The lines are joined by ';' in sira order, and the two parts
    // are joined by ' / '. The order number is bound twice because the query names it twice, as :N
    // and :N2.
    return TekDeger(m_vt->db(),
                    QStringLiteral("select concat_ws(' / ', (select format('%s %s %s %s', "
                                   "onaylanmis, muhasebe_onay, brut_toplam, genel_toplam) "
                                   "from tb_siparis where siparis_no = :N), (select "
                                   "string_agg(format('%s %s %s %s', stok_kodu, miktar, isk1, "
                                   "isk6), ';' order by sira) from tb_siparisdetay "
                                   "where siparis_no = :N2))"),
                    {no, no})
        .toString();
}

void TstSiparisDetay::satirCiftTikla(std::function<int(QDialog&)> betik) {
    // The handler is registered before the double-click, so the edit window the double-click opens
    // is handed to `betik` instead of waiting for a user.
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmSepetStokGuncel"), std::move(betik));
    auto* grid = oge<QTableView>("GridSepet");
    // Row 0, column 1 (Stok Kodu). It is made current first, so the view's current row and the
    // signal's index agree on the first line.
    const QModelIndex ilk = grid->model()->index(0, 1);
    grid->setCurrentIndex(ilk);
    // The signal is emitted directly rather than simulated with the mouse, so the window never has
    // to be shown.
    emit grid->doubleClicked(ilk);
}

bool TstSiparisDetay::masadaMi(int no) const {
    const TSorgu q =
        CagriYap(m_ortam->data.dbSirket(), {"EXEC ap_BekleyenSiparis :KILIT", {QString()}});
    for (const QSqlRecord& r : q.satirlar())
        if (r.value("siparis_no").toInt() == no)
            return true;
    return false;
}

void TstSiparisDetay::yukleme() {
    // A line with a fourth discount, one without.
    const int no =
        OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2, 0, 20, 0}, {Urun2, 5, 4, 10, 10, 5}});
    // The customer's ledger rows are deleted first, so only the two rows inserted next make up the
    // balance. The last line of the test deletes them again.
    SqlYap(m_vt->db(), QStringLiteral("delete from tblcahar where cari_kod = :C"), {Bayi});
    SqlYap(m_vt->db(),
           QStringLiteral("insert into tblcahar (cari_kod, borc, alacak) values (:C, 1500, 0), "
                          "(:C2, 0, 250.5)"),
           {Bayi, Bayi});
    // The window reads both settings at load; chkBasim and edtSeriNo show them near the end of
    // this test.
    m_ortam->properties.IsPrintCheck = true;
    m_ortam->properties.SeriNo = QStringLiteral("VLM");
    QVERIFY(ac(no));
    // A load that succeeds raises no message at all.
    QVERIFY(mesajlar().isEmpty());
    QCOMPARE(m_pencere->windowTitle(), QStringLiteral("Sipariş Detay"));

    QCOMPARE(alan("db_siparis_no"), QString::number(no));
    QCOMPARE(alan("db_cari_kodu"), Bayi);
    QCOMPARE(alan("db_cari_isim"),
             TekDeger(m_vt->db(),
                      QStringLiteral("select cari_isim from tb_carisabit where cari_kod = :C"),
                      {Bayi})
                 .toString());
    QCOMPARE(alan("db_siparis_not"), QStringLiteral("not"));
    // brut 40; net 20 + 17.10; VAT 4 + 1.71.
    QCOMPARE(alan("db_brut_toplam"), TSonucModeli::paraMetni(40));
    // Discount is gross less net, 40 - 37.10 = 2.90. The grand total is net plus VAT, 37.10 + 5.71
    // = 42.81.
    QCOMPARE(alan("db_iskonto"), TSonucModeli::paraMetni(2.9));
    QCOMPARE(alan("db_aratoplam"), TSonucModeli::paraMetni(37.1));
    QCOMPARE(alan("db_kdv"), TSonucModeli::paraMetni(5.71));
    QCOMPARE(alan("db_genel_toplam"), TSonucModeli::paraMetni(42.81));

    // The balance of the booked customer: the amounts, their difference, never negative.
    QCOMPARE(alan("numBorc"), TSonucModeli::paraMetni(1500));
    QCOMPARE(alan("numAlacak"), TSonucModeli::paraMetni(250.5));
    // 1500 - 250.5 = 1249.5.
    QCOMPARE(alan("numBakiye"), TSonucModeli::paraMetni(1249.5));
    // Only its presence is checked here. Its value depends on the product's purchase price, which
    // karPuani varies.
    QVERIFY(!alan("edtPuan").isEmpty());
    QCOMPARE(oge<QToolButton>("btnRehber")->toolTip(), QStringLiteral("Borç Yaşlandırma Listesi"));

    auto* grid = oge<QTableView>("GridSepet");
    QAbstractItemModel* m = grid->model();
    QCOMPARE(m->rowCount(), 2);
    QStringList basliklar;
    for (int i = 0; i < m->columnCount(); ++i)
        basliklar << m->headerData(i, Qt::Horizontal).toString();
    // All 21 captions in order. The footer sums below are read by these column indexes.
    QCOMPARE(basliklar,
             QStringList({"Sira",         "Stok Kodu", "Ürün Adı",    "Not",       "Marka",
                          "Üretici Kodu", "Raf Kodu",  "Brüt Fiyatı", "Miktar",    "Genel 1 %",
                          "Genel 2 %",    "Genel 3 %", "İsk1 %",      "İsk2 %",    "İsk3 %",
                          "İsk4 %",       "İsk5 %",    "İsk6 %",      "Net Fiyat", "Net Toplam",
                          "Stok Bakiye"}));
    QCOMPARE(grid->horizontalHeader()->height(), 35);
    QCOMPARE(m->index(0, 1).data().toString(), Urun);
    QCOMPARE(m->index(1, 1).data().toString(), Urun2);
    // Only the line with a fourth discount is painted.
    QCOMPARE(m->index(0, 3).data(Qt::BackgroundRole), QVariant());
    QCOMPARE(m->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 138, 138));
    // Footer sums keep both decimals: gross 40, net 37.10, VAT 5.71.
    const auto footer = [m](int kolon) {
        // A column's footer sum is read through the AltToplam header role rather than from
        // anything painted.
        return m->headerData(kolon, Qt::Horizontal, GridRolu::AltToplam).toDouble();
    };
    // Column 7 (Brüt Fiyatı) sums the gross, 18 (Net Fiyat) sums the VAT and 19 (Net Toplam) sums
    // the net.
    QCOMPARE(footer(7), 40.0);
    // Compared within 1e-9, because 4 + 1.71 added as doubles need not equal the literal 5.71
    // exactly.
    QVERIFY(std::abs(footer(18) - 5.71) < 1e-9);
    QVERIFY(std::abs(footer(19) - 37.1) < 1e-9);
    const auto* model = qobject_cast<const TSonucModeli*>(m);
    QVERIFY(model);
    QStringList altlar;
    // Each summary the model's definition lists, in the definition's order, rendered as its
    // caption and amount.
    for (const TAltToplamTanimi& ozet : model->tanim().altToplamlar)
        altlar << model->altToplam(ozet);
    QCOMPARE(altlar, QStringList({QStringLiteral("Tutar ") + TSonucModeli::paraMetni(40),
                                  QStringLiteral("KDV ") + TSonucModeli::paraMetni(5.71),
                                  QStringLiteral("Net ") + TSonucModeli::paraMetni(37.1)}));

    // The transfer's inputs.
    QCOMPARE(oge<QDateEdit>("dtSipTarih")->date(), QDate::currentDate());
    QVERIFY(oge<QCheckBox>("chkBasim")->isChecked());
    QCOMPARE(alan("edtSeriNo"), QStringLiteral("VLM"));
    QCOMPARE(alan("edtCevap"), QString());
    // The branch code must come from the order's own stored row.
    QCOMPARE(m_pencere->fSubeKodu(),
             TekDeger(m_vt->db(),
                      QStringLiteral("select sube_kodu from tb_siparis where siparis_no = :N"),
                      {no})
                 .toInt());
    // Shown after a normal load; kilitliSiparisAcilmaz shows it hidden when the load fails.
    QVERIFY(!oge<QPushButton>("btnSiparisSil")->isHidden());
    // The window carries the "karartmasiz" property, set to true.
    QVERIFY(m_pencere->property("karartmasiz").toBool());
    SqlYap(m_vt->db(), QStringLiteral("delete from tblcahar where cari_kod = :C"), {Bayi});
}

void TstSiparisDetay::sevkiyatTipi_data() {
    // Pairs a stored sevktipi code with the text the combo must show. A code with no entry leaves
    // the combo text empty.
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("metin");
    QTest::newRow("normal") << "N"
                            << "NORMAL SEVKİYAT";
    QTest::newRow("acil") << "A"
                          << "ACİL SEVKİYAT";
    QTest::newRow("başka") << "K"
                           << "";
}

void TstSiparisDetay::sevkiyatTipi() {
    QFETCH(QString, kod);
    QFETCH(QString, metin);
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}});
    // Written straight into the order row after it is made, so the window reads the code at load.
    SqlYap(m_vt->db(), QStringLiteral("update tb_siparis set sevktipi = :T where siparis_no = :N"),
           {kod, no});
    QVERIFY(ac(no));
    QCOMPARE(oge<QComboBox>("cmbSevkTipi")->currentText(), metin);
    // The combo only displays the shipping type and stays disabled.
    QVERIFY(!oge<QComboBox>("cmbSevkTipi")->isEnabled());
}

void TstSiparisDetay::karPuani_data() {
    QTest::addColumn<double>("alis");
    QTest::addColumn<QString>("puan");
    // The order nets 20 for two pieces; the margin is (20 - 2 x alis) x 100 / 20.
    QTest::newRow("kâr yok") << 10.0 << "H";
    // (20 - 2 x 11) x 100 / 20 = -10: a loss, graded H just like no margin.
    QTest::newRow("zararına") << 11.0 << "H";
    // (20 - 19) x 100 / 20 = 5; the next row gives (20 - 14) x 5 = 30 and the last (20 - 12) x 5 =
    // 40.
    QTest::newRow("yüzde 5") << 9.5 << "G";
    QTest::newRow("yüzde 30") << 7.0 << "B";
    QTest::newRow("yüzde 40") << 6.0 << "A";
}

void TstSiparisDetay::karPuani() {
    QFETCH(double, alis);
    QFETCH(QString, puan);
    // The purchase price is saved so it can be put back, because other tests' orders use the same
    // product.
    const QVariant onceki =
        TekDeger(m_vt->db(),
                 QStringLiteral("select alis_fiat1 from tblstsabit where stok_kodu = :U"), {Urun});
    SqlYap(m_vt->db(), QStringLiteral("update tblstsabit set alis_fiat1 = :A where stok_kodu = :U"),
           {alis, Urun});
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}});
    // The grade is computed at load. The price is therefore restored right after ac and before any
    // QVERIFY, since a QVERIFY could end the test early and leave the price changed.
    const bool acildi = ac(no);
    SqlYap(m_vt->db(), QStringLiteral("update tblstsabit set alis_fiat1 = :A where stok_kodu = :U"),
           {onceki, Urun});
    QVERIFY(acildi);
    QCOMPARE(alan("edtPuan"), puan);
}

void TstSiparisDetay::ayarlar_data() {
    QTest::addColumn<bool>("muhasebeOnay");
    QTest::addColumn<bool>("plasiyerDegisir");
    QTest::newRow("hiçbiri") << false << false;
    QTest::newRow("muhasebe onayı") << true << false;
    QTest::newRow("plasiyer değişimi") << false << true;
}

void TstSiparisDetay::ayarlar() {
    QFETCH(bool, muhasebeOnay);
    QFETCH(bool, plasiyerDegisir);
    // Both settings are set before ac, because the window reads them at load.
    m_ortam->properties.MuhasebeOnay = muhasebeOnay;
    m_ortam->properties.IsPlasiyerChange = plasiyerDegisir;
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}});
    QVERIFY(ac(no));
    QCOMPARE(!oge<QPushButton>("btnMuhasebeOnay")->isHidden(), muhasebeOnay);
    auto* plasiyer = oge<QComboBox>("cmbPlasiyerKodu");
    QCOMPARE(!plasiyer->isHidden(), plasiyerDegisir);
    QCOMPARE(!oge<QWidget>("lblPlasiyerKodu")->isHidden(), plasiyerDegisir);
    // With the setting off, the combo is not filled at all, not merely hidden.
    if (!plasiyerDegisir) {
        QCOMPARE(plasiyer->count(), 0);
        return;
    }
    // The expected entries are the distinct non-empty representative codes.
    const int adet =
        TekDeger(m_vt->db(), QStringLiteral("select count(distinct plasiyer_kodu) from "
                                            "tb_plasiyer where plasiyer_kodu <> ''"))
            .toInt();
    QVERIFY(adet > 0);
    QCOMPARE(plasiyer->count(), adet);
    // The last entry is chosen, so plasiyerKodu must follow the combo rather than keep its first
    // entry.
    plasiyer->setCurrentIndex(plasiyer->count() - 1);
    QCOMPARE(m_pencere->plasiyerKodu(), plasiyer->currentText());
}

void TstSiparisDetay::netsisAktarimVeRehber() {
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}});
    QVERIFY(ac(no));
    auto* tus = oge<QToolButton>("btnNetsisAktarim");
    QCOMPARE(tus->text(), QStringLiteral("Netsis'e Aktar"));
    // The transfer is the window's own (its cases are in the transfer's test).
    QVERIFY(tus->isEnabled());

    // Disabled while no aging operation is registered. Clicking a disabled button does nothing, so
    // the customer code captured below proves that registering the operation enabled the button.
    QVERIFY(!oge<QToolButton>("btnRehber")->isEnabled());
    QStringList cari;
    // The operation receives the order's customer code as its only argument.
    m_ortam->islemler.kaydet(TFrmSiparisDetay::YaslandirmaIslemi,
                             [&cari](const QStringList& a) { cari = a; });
    oge<QToolButton>("btnRehber")->click();
    QCOMPARE(cari, QStringList{Bayi});
}

void TstSiparisDetay::satirDegisir() {
    // With SiparisDegisim on, a double-click opens the line edit window.
    m_ortam->properties.SiparisDegisim = true;
    QList<int> anahtarlar;
    // anahtarlar receives the line keys, so the changed line can be read back from the database by
    // its key.
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}, {Urun2, 5, 4}}, &anahtarlar);
    QVERIFY(ac(no));
    // Two lines of 20 each, no discount, plus 20 % VAT: 40 x 1.2 = 48.
    QCOMPARE(alan("db_genel_toplam"), TSonucModeli::paraMetni(48));
    QStringList gorulen;
    // The script records the title, code and quantity as the window opened, then sets quantity 3
    // and first discount 50 and presses update. The dialog's result becomes exec's return value.
    satirCiftTikla([&gorulen](QDialog& d) {
        auto* miktar = d.findChild<QDoubleSpinBox*>(QStringLiteral("numMiktar"));
        gorulen << d.windowTitle() << d.findChild<QLineEdit*>(QStringLiteral("edtStokKodu"))->text()
                << QString::number(miktar->value());
        miktar->setValue(3);
        d.findChild<QDoubleSpinBox*>(QStringLiteral("numISK1"))->setValue(50);
        d.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
        return d.result();
    });
    QCOMPARE(gorulen, QStringList({QStringLiteral("Stok Güncelleme"), Urun, QStringLiteral("2")}));
    // If any messages came, their joined texts are printed with the failure.
    QVERIFY2(mesajlar().isEmpty(), qPrintable(mesajlar().join('\n')));
    // Line 1: 3 x 10 less 50 % = 15; line 2: 20; VAT 20 % of 35.
    QCOMPARE(alan("db_brut_toplam"), TSonucModeli::paraMetni(50));
    QCOMPARE(alan("db_genel_toplam"), TSonucModeli::paraMetni(42));
    // Column 8 is Miktar; the grid shows the new quantity once the update is done.
    QCOMPARE(oge<QTableView>("GridSepet")->model()->index(0, 8).data().toDouble(), 3.0);
    // Read from the database by the line's key, showing the server stored the change.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select format('%s %s', miktar, isk1) from tb_siparisdetay "
                                     "where inckeyno = :K"),
                      {anahtarlar[0]})
                 .toString(),
             QStringLiteral("3 50"));
}

void TstSiparisDetay::degisimKapali() {
    m_ortam->properties.SiparisDegisim = false;
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}});
    QVERIFY(ac(no));
    // The script would accept, but nothing is recorded because no window opens.
    satirCiftTikla([](QDialog&) { return int(QDialog::Accepted); });
    QVERIFY(m_ortam->dialoglar.acilanPencereler.isEmpty());
}

void TstSiparisDetay::iskontoDegistirilemez() {
    m_ortam->properties.SiparisDegisim = true;
    // With discounts locked, the quantity box is the only one left editable.
    m_ortam->properties.SiparisIskontoDegistiremesin = true;
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}});
    QVERIFY(ac(no));
    QStringList acik;
    // Collects the name of every enabled double spin box, then cancels.
    satirCiftTikla([&acik](QDialog& d) {
        for (auto* k : d.findChildren<QDoubleSpinBox*>())
            if (k->isEnabled())
                acik << k->objectName();
        return int(QDialog::Rejected);
    });
    // The window did open; only its discount boxes were disabled.
    QCOMPARE(m_ortam->dialoglar.acilanPencereler.size(), 1);
    QCOMPARE(acik, QStringList{QStringLiteral("numMiktar")});
}

void TstSiparisDetay::kotuGirdiKaydedilmez_data() {
    const QString miktarRed = QStringLiteral("Miktar sıfırdan büyük olmalıdır.");
    const QString iskRed = QStringLiteral("İskonto oranları 0 ile 100 arasında olmalıdır.");
    QTest::addColumn<QString>("kutu");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("red");
    // Each row types raw text into one box: zero, negative, letters or nothing for the quantity,
    // and a discount above 100, below 0 or not a number.
    QTest::newRow("sıfır miktar") << "numMiktar"
                                  << "0" << miktarRed;
    QTest::newRow("eksi miktar") << "numMiktar"
                                 << "-2" << miktarRed;
    QTest::newRow("yazı miktar") << "numMiktar"
                                 << "iki" << miktarRed;
    QTest::newRow("boş miktar") << "numMiktar"
                                << "" << miktarRed;
    QTest::newRow("101 iskonto 1") << "numISK1"
                                   << "101" << iskRed;
    QTest::newRow("eksi iskonto 6") << "numISK6"
                                    << "-1" << iskRed;
    QTest::newRow("yazı iskonto 3") << "numISK3"
                                    << "x" << iskRed;
}

void TstSiparisDetay::kotuGirdiKaydedilmez() {
    QFETCH(QString, kutu);
    QFETCH(QString, metin);
    QFETCH(QString, red);
    m_ortam->properties.SiparisDegisim = true;
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}});
    QVERIFY(ac(no));
    const QString once = durum(no);
    bool kabul = true;
    satirCiftTikla([&](QDialog& d) {
        auto* k = d.findChild<QDoubleSpinBox*>(kutu);
        // setText on the spin box's own line edit bypasses the box's validator. Text a user could
        // not type therefore reaches the update button's check.
        k->findChild<QLineEdit*>()->setText(metin);
        d.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
        // The result is read here, because it shows whether update closed the window before the
        // script gave up.
        kabul = d.result() == QDialog::Accepted;
        // The user gives up after the message.
        return int(QDialog::Rejected);
    });
    // The update was refused and the window stayed open.
    QVERIFY(!kabul);
    // Exactly one message, the refusal text for this row.
    QCOMPARE(mesajlar(), QStringList{red});
    // The stored order and its lines match the snapshot taken before the edit, so the refusal
    // wrote nothing.
    QCOMPARE(durum(no), once);
}

void TstSiparisDetay::satirSilme() {
    // Two lines of 20 gross each.
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}, {Urun2, 5, 4}});
    QVERIFY(ac(no));
    auto* grid = oge<QTableView>("GridSepet");
    auto* sil = oge<QAction>("mnSatirSil");
    QCOMPARE(sil->text(), QStringLiteral("Satir Sil"));
    // One No answer, queued for the first deletion's question.
    m_ortam->dialoglar.cevapla({false});
    sil->trigger();
    QCOMPARE(m_ortam->dialoglar.sorular,
             QStringList{QStringLiteral("Satır silinecek eminmisiniz...")});
    QCOMPARE(grid->model()->rowCount(), 2);
    // Two Yes answers, one for each of the two deletions that follow.
    m_ortam->dialoglar.cevapla({true, true});
    sil->trigger();
    QCOMPARE(grid->model()->rowCount(), 1);
    // One line of 20 gross remains.
    QCOMPARE(alan("db_brut_toplam"), TSonucModeli::paraMetni(20));
    sil->trigger();
    // The last line gone: an order with zero totals and no grade.
    QCOMPARE(grid->model()->rowCount(), 0);
    for (const char* a :
         {"db_brut_toplam", "db_iskonto", "db_aratoplam", "db_kdv", "db_genel_toplam"})
        QCOMPARE(alan(a), TSonucModeli::paraMetni(0));
    // With no lines left, the grade is cleared.
    QCOMPARE(alan("edtPuan"), QString());
    QVERIFY(mesajlar().isEmpty());
    // The server's stored total follows the window down to zero.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select genel_toplam from tb_siparis where siparis_no = :N"),
                      {no})
                 .toDouble(),
             0.0);
}

void TstSiparisDetay::muhasebeOnayi_data() {
    // onay is the stored muhasebe_onay. "H" is not yet approved and asks a question. "E" is
    // already approved, asks nothing and leaves the window open.
    QTest::addColumn<QString>("onay");
    QTest::addColumn<bool>("cevap");
    QTest::addColumn<bool>("kapanir");
    QTest::newRow("evet") << "H" << true << true;
    QTest::newRow("hayır") << "H" << false << false;
    QTest::newRow("zaten onaylı") << "E" << true << false;
}

void TstSiparisDetay::muhasebeOnayi() {
    QFETCH(QString, onay);
    QFETCH(bool, cevap);
    QFETCH(bool, kapanir);
    m_ortam->properties.MuhasebeOnay = true;
    // Yaslandirma turns on the aging report that the approval runs.
    m_ortam->properties.Yaslandirma = true;
    QStringList yaslandirma;
    // Each call appends its arguments, so a second call would show up as a second code.
    m_ortam->islemler.kaydet(TFrmSiparisDetay::YaslandirmaIslemi,
                             [&yaslandirma](const QStringList& a) { yaslandirma << a; });
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}});
    // The stored state is set before ac so the window loads it.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set muhasebe_onay = :M where siparis_no = :N"),
           {onay, no});
    QVERIFY(ac(no));
    // The one answer for the approval question. When no question is asked, it is left unused.
    m_ortam->dialoglar.cevapla({cevap});
    oge<QPushButton>("btnMuhasebeOnay")->click();
    // The aging report comes first, before the question, for an order still to approve.
    QCOMPARE(yaslandirma, onay == QLatin1String("H") ? QStringList{Bayi} : QStringList());
    // An Accepted result means the approval closed the window.
    QCOMPARE(m_pencere->result() == QDialog::Accepted, kapanir);
    QCOMPARE(m_ortam->dialoglar.sorular.size(), onay == QLatin1String("H") ? 1 : 0);
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select muhasebe_onay from tb_siparis where siparis_no = :N"),
                      {no})
                 .toString(),
             kapanir ? QStringLiteral("E") : onay);
    // Approved, the order still waits on the desk for its transfer, marked approved.
    QVERIFY(masadaMi(no));
}

void TstSiparisDetay::siparisSilme() {
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}});
    QVERIFY(ac(no));
    // Before any deletion, the order is listed as pending.
    QVERIFY(masadaMi(no));
    // The first answer is No, so nothing may change.
    m_ortam->dialoglar.cevapla({false});
    oge<QPushButton>("btnSiparisSil")->click();
    QCOMPARE(m_ortam->dialoglar.sorular,
             QStringList{QStringLiteral("Sipariş Silinecek Eminmisiniz")});
    QVERIFY(m_pencere->result() != QDialog::Accepted);
    QVERIFY(masadaMi(no));
    m_ortam->dialoglar.cevapla({true});
    oge<QPushButton>("btnSiparisSil")->click();
    // A Yes closes the window as accepted.
    QCOMPARE(m_pencere->result(), int(QDialog::Accepted));
    QVERIFY(!masadaMi(no));
    // The order row stays in the table, marked with onaylanmis 'S'.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select onaylanmis from tb_siparis where siparis_no = :N"),
                      {no})
                 .toString(),
             QStringLiteral("S"));
}

void TstSiparisDetay::meslektasDegistirdi_data() {
    // Eight rows: each of the four actions, run on an order either deleted ('S') or transferred
    // ('E'). islem selects the action in the switch below.
    QTest::addColumn<QString>("durumKodu");
    QTest::addColumn<int>("islem");
    const char* adlar[] = {"satır değiştirme", "satır silme", "muhasebe onayı", "sipariş silme"};
    for (int i = 0; i < 4; ++i) {
        QTest::addRow("silinmiş, %s", adlar[i]) << "S" << i;
        QTest::addRow("aktarılmış, %s", adlar[i]) << "E" << i;
    }
}

void TstSiparisDetay::meslektasDegistirdi() {
    QFETCH(QString, durumKodu);
    QFETCH(int, islem);
    m_ortam->properties.SiparisDegisim = true;
    m_ortam->properties.MuhasebeOnay = true;
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}, {Urun2, 5, 4}});
    QVERIFY(ac(no));
    // A colleague deleted or transferred it while the window was open.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = :D where siparis_no = :N"),
           {durumKodu, no});
    // The snapshot is taken after the colleague's change, so the comparison below covers only what
    // the window's action did.
    const QString once = durum(no);
    // One Yes answer for whichever action asks before going to the server.
    m_ortam->dialoglar.cevapla({true});
    switch (islem) {
    case 0:
        satirCiftTikla([](QDialog& d) {
            d.findChild<QDoubleSpinBox*>(QStringLiteral("numMiktar"))->setValue(7);
            d.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
            return d.result();
        });
        break;
    case 1:
        oge<QAction>("mnSatirSil")->trigger();
        break;
    case 2:
        oge<QPushButton>("btnMuhasebeOnay")->click();
        break;
    default:
        oge<QPushButton>("btnSiparisSil")->click();
        break;
    }
    // Exactly one message: a warning that starts with the refusal prefix and says the order is no
    // longer pending.
    QCOMPARE(mesajlar().size(), 1);
    QVERIFY2(mesajlar().first().startsWith(Tamamlanamadi) &&
                 mesajlar().first().contains(QStringLiteral("beklemede değil")),
             qPrintable(mesajlar().first()));
    QCOMPARE(m_ortam->dialoglar.mesajlar.first().second, TMesajTipi::Dikkat);
    // The refusal leaves the window open.
    QVERIFY(m_pencere->result() != QDialog::Accepted);
    QCOMPARE(durum(no), once);
    // Still usable: the lines are all there.
    QCOMPARE(oge<QTableView>("GridSepet")->model()->rowCount(), 2);
}

void TstSiparisDetay::kilitliSiparisAcilmaz() {
    const int no = OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 10, 2}});
    // Marks the order as locked by another user before the window opens it.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set kilitli = 'E', kilit_kullanici = 'meslektas' "
                          "where siparis_no = :N"),
           {no});
    // FormShow answers false for a locked order.
    QVERIFY(!ac(no));
    QCOMPARE(mesajlar().size(), 1);
    // The message names the user holding the lock.
    QVERIFY2(mesajlar().first().startsWith(QStringLiteral("Sipariş Açılamadı : ")) &&
                 mesajlar().first().contains(QStringLiteral("meslektas")),
             qPrintable(mesajlar().first()));
    // No lines are loaded and the delete button stays hidden.
    QCOMPARE(oge<QTableView>("GridSepet")->model()->rowCount(), 0);
    QVERIFY(oge<QPushButton>("btnSiparisSil")->isHidden());
}

// A picture of the window with a real order, for a person to look at (B2B_EKRAN_KLASORU).
void TstSiparisDetay::ekranGoruntusu() {
    // The folder the picture is written to; without it the test is skipped.
    const QString klasor = qEnvironmentVariable("B2B_EKRAN_KLASORU");
    if (klasor.isEmpty())
        QSKIP("B2B_EKRAN_KLASORU is not set");
    m_ortam->properties.MuhasebeOnay = true;
    m_ortam->properties.IsPlasiyerChange = true;
    // Prices with thousands and decimals, plus discounts on both lines, so the picture shows
    // filled amounts.
    const int no = OnaySiparisiYap(m_vt->db(), Bayi,
                                   {{Urun, 1234.5, 12, 10, 20, 0}, {Urun2, 87.25, 4, 0, 20, 5}});
    // An urgent shipping type and a carrier, so those fields are filled in the picture.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set sevktipi = 'A', sevkfirma = 'Yurtiçi Kargo' "
                          "where siparis_no = :N"),
           {no});
    // Built and shown directly instead of through ac.
    m_pencere = std::make_unique<TFrmSiparisDetay>(m_ortam->context, no);
    m_pencere->show();
    // Waits until the window is exposed, so grab captures its real contents.
    QVERIFY(QTest::qWaitForWindowExposed(m_pencere.get()));
    // save answers false when the file cannot be written.
    QVERIFY(m_pencere->grab().save(QDir(klasor).filePath(QStringLiteral("siparis_detay.png"))));
}

QTEST_MAIN(TstSiparisDetay)
#include "tst_siparis_detay.moc"
