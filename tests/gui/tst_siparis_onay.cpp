// The approval desk against the server through a sales-support session: the lock filter with
// the lock picture and its reason, the new-order alert's rules, a locked order refused even to
// its holder, the failed transfer put back with "Tekrar Dene", a failed refresh that changes
// nothing, and the position kept across a refresh.
#include "core/TSorgu.h"
#include "orders/TAltToplamSeridi.h"
#include "orders/TSiparisModeli.h"
#include "orders/TSiparisOnaySekmesi.h"
#include "salessupport/TSatisDestekSayfasi.h"
#include "shell/TMasaustuUyarisi.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The sales-support user every case logs in as; kilitle also uses it as the lock holder, to show
// that a lock stops even its own holder.
const QString Destek = QStringLiteral("destek");
// The lock reason kilitle writes; kilitliSuzgeci expects to find it in the lock cell's hint.
const QString Sebep = QStringLiteral("Fiyat soruluyor");

} // namespace

// Each case runs on a fresh page: init puts the demo's desk orders back to waiting and unlocked,
// logs in again and builds the page, and cleanup destroys it.
class TstSiparisOnay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void kilitliSuzgeci_data();
    void kilitliSuzgeci();
    void kolonlarVeAltToplam();
    void yeniSiparisUyarisi_data();
    void yeniSiparisUyarisi();
    void uyariTiklanincaMasaOneGelir();
    void siparisAc_data();
    void siparisAc();
    void kilitleVeYenile();
    void hataGosterYalnizHatalida();
    void tekrarDeneBeklemeyeAlir();
    void basarisizYenilemeSessiz();
    void konumKorunur();
    void adliIslemYeniler();
    void zamanlayiciDegisenleriBirlestirir();

private:
    // The approval desk inside the sales-support page; the row and cell helpers below all read its
    // model.
    TSiparisOnaySekmesi* masa() const { return m_sayfa->siparisOnay(); }
    // Looks up a check box by object name anywhere under the page, so a case can reach the desk's
    // boxes without holding the desk's members.
    QCheckBox* kutu(const char* ad) const {
        return m_sayfa->findChild<QCheckBox*>(QLatin1String(ad));
    }
    // The refresh or action a button starts is checked on the next line, so each case relies on
    // the click's handling finishing inside this call.
    void tikla(const char* ad) { m_sayfa->findChild<QPushButton*>(QLatin1String(ad))->click(); }
    // The model row of order `no`; -1 when the desk does not list it.
    int satir(int no) const;
    // Finds the row by order number and the column by field name, then asks the model for that
    // role.
    QVariant hucre(int no, const QString& alan, int rol = Qt::DisplayRole) const;
    // Locks an order directly in the database, behind the desk's back: a bcrypt-hashed password
    // made with pgcrypto's crypt and gen_salt, Sebep as the reason and `kullanici` as the holder.
    // The desk sees the lock only after its next refresh.
    void kilitle(int no, const QString& kullanici);
    // Alerts are found as children of the page, so an empty list means no alert was raised during
    // this case.
    QList<TMasaustuUyarisi*> uyarilar() const { return m_sayfa->findChildren<TMasaustuUyarisi*>(); }
    // Only the texts of the recorded message boxes; cases that check the box type read
    // dialoglar.mesajlar directly.
    QStringList mesajlar() const;

    // One temporary folder for the whole run; each case's environment is built on its path.
    QTemporaryDir m_klasor;
    // Kept open for the whole run and used for the direct SQL that arranges and checks the
    // server's rows.
    std::unique_ptr<TTestVeritabani> m_vt;
    // Rebuilt in init for every case; cleanup resets the page first, because the page is built on
    // this environment's context.
    std::unique_ptr<TSayfaOrtami> m_ortam;
    std::unique_ptr<TSatisDestekSayfasi> m_sayfa;
    QString m_bekleyenler; // the demo's waiting and failed orders, "1,2,3"
    // The same numbers as m_bekleyenler, in ascending order. Cases pick orders by position, so
    // index 0 is the oldest and last() the newest.
    QList<int> m_numaralar;
    // Counts BildirimSesiCal calls; init zeroes it and registers the counter before the page
    // exists.
    int m_ses = 0;
};

// Without a test database the whole run is skipped here, so no case needs its own check.
void TstSiparisOnay::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP("no test database");
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // DemoSifresiKur returns an error text, and an empty one means the password was set.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    // string_agg with `order by siparis_no` yields the numbers ascending and comma-joined (for
    // example "1,2,3"), which is the form the `any(string_to_array(:A, ','))` filters in the SQL
    // below expect.
    m_bekleyenler =
        TekDeger(m_vt->db(),
                 QStringLiteral("select string_agg(siparis_no::text, ',' order by "
                                "siparis_no) from tb_siparis where onaylanmis in ('H', 'X')"))
            .toString();
    for (const QString& n : m_bekleyenler.split(QLatin1Char(',')))
        m_numaralar << n.toInt();
    // The cases use indexes 0 to 3, so fewer than four orders would make at() fail rather than
    // test anything.
    QVERIFY2(m_numaralar.size() >= 4, "the demo needs a few waiting orders");
}

void TstSiparisOnay::init() {
    // Every case starts from the demo's desk orders, all waiting and free.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = 'H', kilitli = 'H', "
                          "kilit_sifre_hash = null, kilit_aciklama = '', kilit_kullanici = '', "
                          "hataack = '' where siparis_no = any(string_to_array(:A, ',')::int[])"),
           {m_bekleyenler});
    // The environment's active tab starts as tabSatisDestek and uygulamaAktif is set to true, so
    // by default the desk is in front of an active program, which is the no-alert baseline of
    // yeniSiparisUyarisi.
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSatisDestek"));
    const QString hata = m_ortam->personelGirisi(*m_vt, Destek, 2);
    // personelGirisi returns an error text; an empty one means the login succeeded.
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    m_ortam->durum.uygulamaAktif = true;
    m_ses = 0;
    // Registered before the page is built, so every sound the desk requests from its first refresh
    // onward is counted in m_ses.
    m_ortam->islemler.kaydet(QStringLiteral("BildirimSesiCal"),
                             [this](const QStringList&) { ++m_ses; });
    m_sayfa = std::make_unique<TSatisDestekSayfasi>(m_ortam->context);
    m_sayfa->resize(1200, 500);
    QVERIFY(masa());
    // The desk must be the page's current and first tab; the alert rules and
    // uyariTiklanincaMasaOneGelir depend on which tab is in front.
    QCOMPARE(m_sayfa->pgcSatisDestek()->currentWidget(), masa());
    QCOMPARE(m_sayfa->pgcSatisDestek()->tabText(0), QStringLiteral("Sipariş Onay"));
}

void TstSiparisOnay::cleanup() {
    m_sayfa.reset();
    m_ortam.reset();
}

// A linear scan over the model rows that compares siparis_no; cases use -1 to assert that the desk
// left an order out.
int TstSiparisOnay::satir(int no) const {
    const TSiparisModeli* m = masa()->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        if (m->deger(i, QStringLiteral("siparis_no")).toInt() == no)
            return i;
    }
    return -1;
}

QVariant TstSiparisOnay::hucre(int no, const QString& alan, int rol) const {
    const TSiparisModeli* m = masa()->model();
    return m->data(m->index(satir(no), m->kolonNo(alan)), rol);
}

void TstSiparisOnay::kilitle(int no, const QString& kullanici) {
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set kilitli = 'E', kilit_sifre_hash = "
                          "crypt('x', gen_salt('bf')), kilit_aciklama = :S, kilit_kullanici = :K "
                          "where siparis_no = :N"),
           {Sebep, kullanici, no});
}

QStringList TstSiparisOnay::mesajlar() const {
    QStringList metinler;
    for (const auto& [metin, tip] : std::as_const(m_ortam->dialoglar.mesajlar))
        metinler << metin;
    return metinler;
}

void TstSiparisOnay::kilitliSuzgeci_data() {
    QTest::addColumn<bool>("kilitlilerGelmesin");
    QTest::newRow("ticked: locked orders left out") << true;
    QTest::newRow("unticked: all orders") << false;
}

// The second order is locked by the logged-in user and the first stays free, so both filter states
// can be checked against one free and one locked row.
void TstSiparisOnay::kilitliSuzgeci() {
    QFETCH(bool, kilitlilerGelmesin);
    const int kilitli = m_numaralar.at(1);
    const int serbest = m_numaralar.at(0);
    kilitle(kilitli, Destek);
    // The "Kilitliler Gelmesin" box starts ticked; a refresh is needed after changing it because
    // the list is read only on a refresh.
    QVERIFY(kutu("chkKilit")->isChecked());
    kutu("chkKilit")->setChecked(kilitlilerGelmesin);
    tikla("btnYenile");
    QVERIFY(satir(serbest) >= 0);
    // A free order's lock cell carries neither a picture nor a hint.
    QCOMPARE(hucre(serbest, QStringLiteral("kilitli"), Qt::DecorationRole), QVariant());
    QCOMPARE(hucre(serbest, QStringLiteral("kilitli"), Qt::ToolTipRole), QVariant());
    // The approval code 'H' set by init is shown as the word "Beklemede", not as its code.
    QCOMPARE(hucre(serbest, QStringLiteral("ONAYLANMIS")).toString(), QStringLiteral("Beklemede"));
    if (kilitlilerGelmesin) {
        // Left out even though the holder is the logged-in user.
        QCOMPARE(satir(kilitli), -1);
        return;
    }
    QVERIFY(satir(kilitli) >= 0);
    // The lock shows as a picture, never as its code, with the reason as the hint.
    QVERIFY(hucre(kilitli, QStringLiteral("kilitli"), Qt::DecorationRole)
                .value<QIcon>()
                .availableSizes()
                .size() > 0);
    QCOMPARE(hucre(kilitli, QStringLiteral("kilitli")).toString(), QString());
    const QString ipucu = hucre(kilitli, QStringLiteral("kilitli"), Qt::ToolTipRole).toString();
    QVERIFY2(ipucu.contains(Sebep), qPrintable(ipucu));
    // The hint is the row's KILIT_SEBEP field as the model holds it, not text built by the view.
    QCOMPARE(ipucu, masa()->model()->deger(satir(kilitli), QStringLiteral("KILIT_SEBEP")));
}

void TstSiparisOnay::kolonlarVeAltToplam() {
    // A round sum: the footer still shows its two decimals.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set genel_toplam = round(genel_toplam) + 1000 "
                          "where siparis_no = any(string_to_array(:A, ',')::int[])"),
           {m_bekleyenler});
    tikla("btnYenile");
    const TSiparisModeli* m = masa()->model();
    QVERIFY(m_sayfa->findChild<QWidget*>(QStringLiteral("grdSiparisOnay")));
    QTableView* grid = m_sayfa->findChild<QTableView*>(QStringLiteral("grdSiparisOnayView"));
    QVERIFY(grid);
    // Column 0 is the lock-reason column; it exists in the model but the grid hides it.
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sebep"));
    QVERIFY(grid->isColumnHidden(0));
    QCOMPARE(grid->horizontalHeader()->height(), 36);
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Every demo order is waiting and unlocked after init, so all of them are listed.
    QCOMPARE(m->rowCount(), m_numaralar.size());
    // The newest order is the last row.
    QCOMPARE(m->deger(m->rowCount() - 1, QStringLiteral("siparis_no")).toInt(), m_numaralar.last());
    // The expected footer is the server's own sum, read as float8 and formatted with the current
    // locale to two decimals, the same way the footer is expected to format it.
    const double toplam =
        TekDeger(m_vt->db(),
                 QStringLiteral("select sum(genel_toplam)::float8 from tb_siparis "
                                "where siparis_no = any(string_to_array(:A, "
                                "',')::int[])"),
                 {m_bekleyenler})
            .toDouble();
    // Two decimals even for a round sum.
    QCOMPARE(masa()->altToplam()->metin(QStringLiteral("genel_toplam")).trimmed(),
             QLocale().toString(toplam, 'f', 2));
    // The footer under siparis_no shows the row count, not a sum.
    QCOMPARE(masa()->altToplam()->metin(QStringLiteral("siparis_no")).trimmed(),
             QLocale().toString(m_numaralar.size()));
    // The two spaces in the action's text are part of the expected value.
    QCOMPARE(m_sayfa->findChild<QAction*>(QStringLiteral("mnHataGoster"))->text(),
             QStringLiteral("Hata  Göster"));
    // The transfer is the desk's own (its cases are in the transfer's test).
    QAction* aktar = m_sayfa->findChild<QAction*>(QStringLiteral("mnNetsisAktarYazdir"));
    QCOMPARE(aktar->text(), QStringLiteral("Netsis'e Aktar ve Yazdır"));
    QVERIFY(aktar->isEnabled());
}

// sekme is the shell's active page, aktif whether the program is in front, ses and mesaj the two
// boxes, and bos locks every order to another user so the refresh lists nothing; the last two
// columns are the expected sound count and whether one alert shows.
void TstSiparisOnay::yeniSiparisUyarisi_data() {
    QTest::addColumn<QString>("sekme");
    QTest::addColumn<bool>("aktif");
    QTest::addColumn<bool>("ses");
    QTest::addColumn<bool>("mesaj");
    QTest::addColumn<bool>("bos");
    QTest::addColumn<int>("beklenenSes");
    QTest::addColumn<bool>("beklenenUyari");
    const QString destek = QStringLiteral("tabSatisDestek");
    const QString arama = QStringLiteral("tabArama");
    // An alert or sound needs orders to announce and the desk out of sight: another page, or the
    // program inactive. "Ses off" keeps the alert but not the sound, "Mesaj off" keeps the sound
    // but not the alert, and an empty list gives neither, even with the program inactive.
    QTest::newRow("desk in front, program active")
        << destek << true << true << true << false << 0 << false;
    QTest::newRow("another page") << arama << true << true << true << false << 1 << true;
    QTest::newRow("program inactive") << destek << false << true << true << false << 1 << true;
    QTest::newRow("Ses off") << arama << true << false << true << false << 0 << true;
    QTest::newRow("Mesaj off") << arama << true << true << false << false << 1 << false;
    QTest::newRow("empty list") << arama << false << true << true << true << 0 << false;
}

void TstSiparisOnay::yeniSiparisUyarisi() {
    QFETCH(QString, sekme);
    QFETCH(bool, aktif);
    QFETCH(bool, ses);
    QFETCH(bool, mesaj);
    QFETCH(bool, bos);
    QFETCH(int, beklenenSes);
    QFETCH(bool, beklenenUyari);
    // Locks held by "baska", with the lock filter left ticked, make the refresh read an empty
    // list.
    if (bos) {
        for (int no : std::as_const(m_numaralar))
            kilitle(no, QStringLiteral("baska"));
    }
    m_ortam->durum.aktifSekme = sekme;
    m_ortam->durum.uygulamaAktif = aktif;
    kutu("chkSes")->setChecked(ses);
    kutu("chkMesaj")->setChecked(mesaj);
    tikla("btnYenile");
    QCOMPARE(masa()->model()->rowCount(), bos ? 0 : m_numaralar.size());
    QCOMPARE(m_ses, beklenenSes);
    const QList<TMasaustuUyarisi*> gosterilen = uyarilar();
    QCOMPARE(gosterilen.size(), beklenenUyari ? 1 : 0);
    if (!beklenenUyari)
        return;
    const TSiparisModeli* m = masa()->model();
    const int son = m->rowCount() - 1;
    // The alert names the customer of the last row, which is the newest order: cari_kodu, a space,
    // then cari_isim.
    QCOMPARE(gosterilen.first()->mesaj(),
             m->deger(son, QStringLiteral("cari_kodu")).toString() + QLatin1Char(' ') +
                 m->deger(son, QStringLiteral("cari_isim")).toString());
    // The title carries the number of orders listed.
    QCOMPARE(gosterilen.first()->baslik(), QStringLiteral("Uyari (%1)").arg(m_numaralar.size()));
}

void TstSiparisOnay::uyariTiklanincaMasaOneGelir() {
    QStringList gecilen;
    // Records the arguments of every shell page switch the alert asks for.
    m_ortam->islemler.kaydet(QStringLiteral("SayfayaGec"),
                             [&gecilen](const QStringList& a) { gecilen << a; });
    // A later tab of the page in front: the desk is not, so the alert comes.
    auto* baska = new QWidget;
    m_sayfa->pgcSatisDestek()->addTab(baska, QStringLiteral("Diğer"));
    m_sayfa->pgcSatisDestek()->setCurrentWidget(baska);
    tikla("btnYenile");
    const QList<TMasaustuUyarisi*> gosterilen = uyarilar();
    QCOMPARE(gosterilen.size(), 1);
    // One click on the alert asks the shell for the sales-support page and, within that page,
    // brings the desk's tab back in front.
    QTest::mouseClick(gosterilen.first(), Qt::LeftButton);
    QCOMPARE(gecilen, QStringList{QStringLiteral("tabSatisDestek")});
    QCOMPARE(m_sayfa->pgcSatisDestek()->currentWidget(), masa());
}

void TstSiparisOnay::siparisAc_data() {
    QTest::addColumn<QString>("kilitleyen");
    QTest::addColumn<bool>("acilir");
    // "kilitleyen" is who locks the order, and an empty value leaves it free. An order locked by
    // the logged-in user is refused just as a colleague's lock is.
    QTest::newRow("free") << QString() << true;
    QTest::newRow("locked by this user") << Destek << false;
    QTest::newRow("locked by a colleague") << QStringLiteral("baska") << false;
}

void TstSiparisOnay::siparisAc() {
    QFETCH(QString, kilitleyen);
    QFETCH(bool, acilir);
    // The third order, so the other orders stay free.
    const int no = m_numaralar.at(2);
    if (!kilitleyen.isEmpty())
        kilitle(no, kilitleyen);
    QList<int> acilan;
    // Replaces the desk's way of opening an order with a recorder, so the case sees which number
    // would have been opened.
    masa()->setSiparisAcici([&acilan](int n) { acilan << n; });
    // Unticked so a locked order is still listed and can be selected.
    kutu("chkKilit")->setChecked(false);
    tikla("btnYenile");
    // siparisSec returns false when the order is not listed.
    QVERIFY(masa()->siparisSec(no));
    tikla("btnSiparisAc");
    if (acilir) {
        QCOMPARE(acilan, QList<int>{no});
        QVERIFY(mesajlar().isEmpty());
    } else {
        QVERIFY(acilan.isEmpty());
        // A refused order produces exactly this one message, of type Dikkat, and nothing is
        // opened.
        QCOMPARE(mesajlar(),
                 QStringList{QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız...")});
        QCOMPARE(m_ortam->dialoglar.mesajlar.first().second, TMesajTipi::Dikkat);
    }
    // A double click opens the same way.
    acilan.clear();
    // The recorded calls and messages are cleared so the double click is counted on its own.
    m_ortam->dialoglar.mesajlar.clear();
    QTableView* grid = masa()->grid();
    // The signal is emitted directly on the current index, the same row siparisSec chose.
    emit grid->doubleClicked(grid->currentIndex());
    QCOMPARE(acilan.size(), acilir ? 1 : 0);
    QCOMPARE(mesajlar().size(), acilir ? 0 : 1);
}

void TstSiparisOnay::kilitleVeYenile() {
    const int no = m_numaralar.at(0);
    tikla("btnYenile");
    QVERIFY(masa()->siparisSec(no));
    QString baslik;
    // Scripts the lock window when the desk opens it: the title is recorded, a password is typed
    // and Evet is pressed, and the window's result is returned to the desk.
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmSiparisKilit"), [&baslik](QDialog& d) {
        baslik = d.windowTitle();
        d.findChild<QLineEdit*>(QStringLiteral("edtSifre"))->setText(QStringLiteral("Gizli.1"));
        d.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
        return d.result();
    });
    tikla("btnKilitle");
    QCOMPARE(baslik, QStringLiteral("Sipariş Kilitle"));
    // Locked now, so "Kilitliler Gelmesin" leaves it out of the list read after the window.
    QCOMPARE(satir(no), -1);
    // One order fewer than the demo's total.
    QCOMPARE(masa()->model()->rowCount(), m_numaralar.size() - 1);
}

// On a waiting order "Hata Göster" has no error to show: no window opens and no message appears.
void TstSiparisOnay::hataGosterYalnizHatalida() {
    tikla("btnYenile");
    QVERIFY(masa()->siparisSec(m_numaralar.at(0)));
    m_sayfa->findChild<QAction*>(QStringLiteral("mnHataGoster"))->trigger();
    QVERIFY(m_ortam->dialoglar.acilanPencereler.isEmpty());
    QVERIFY(mesajlar().isEmpty());
}

void TstSiparisOnay::tekrarDeneBeklemeyeAlir() {
    const int no = m_numaralar.at(1);
    const QString neden = QStringLiteral("Belge numarası alınamadı");
    // 'X' marks the second order as failed, with `neden` as the server's error text.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = 'X', hataack = :H where "
                          "siparis_no = :N"),
           {neden, no});
    tikla("btnYenile");
    // The failed code is shown as the words "Hata Aktarılamadı".
    QCOMPARE(hucre(no, QStringLiteral("ONAYLANMIS")).toString(),
             QStringLiteral("Hata Aktarılamadı"));
    // A failed row stands out from the waiting ones.
    QVERIFY(hucre(no, QStringLiteral("cari_kodu"), Qt::BackgroundRole).isValid());
    QVERIFY(!hucre(m_numaralar.at(0), QStringLiteral("cari_kodu"), Qt::BackgroundRole).isValid());
    QString gosterilen;
    // Scripts the error window: the text it shows is recorded and Evet is pressed.
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmHataAciklama"), [&gosterilen](QDialog& d) {
        gosterilen = d.findChild<QPlainTextEdit*>(QStringLiteral("mmHata"))->toPlainText();
        d.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
        return d.result();
    });
    QVERIFY(masa()->siparisSec(no));
    m_sayfa->findChild<QAction*>(QStringLiteral("mnHataGoster"))->trigger();
    // Only the error window opens, and it shows exactly the failure text the server holds.
    QCOMPARE(m_ortam->dialoglar.acilanPencereler, QStringList{QStringLiteral("frmHataAciklama")});
    QCOMPARE(gosterilen, neden);
    // Once the window is accepted, the row reads as waiting again, and the server's row is back at
    // 'H'.
    QCOMPARE(hucre(no, QStringLiteral("ONAYLANMIS")).toString(), QStringLiteral("Beklemede"));
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select onaylanmis from tb_siparis where siparis_no = :N"),
                      {no})
                 .toString(),
             QStringLiteral("H"));
    // Once more: the server refuses, the user is told, and the window still closes.
    m_ortam->dialoglar.acilanPencereler.clear();
    // The order is marked failed again and the list reread, so the desk still shows it as failed.
    // The server's row is then set back to 'H' without a refresh, so the action runs on a state
    // the server no longer has.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = 'X' where siparis_no = :N"), {no});
    tikla("btnYenile");
    QVERIFY(masa()->siparisSec(no));
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = 'H' where siparis_no = :N"), {no});
    m_sayfa->findChild<QAction*>(QStringLiteral("mnHataGoster"))->trigger();
    // The refusal reaches the user as a single Dikkat message.
    QCOMPARE(mesajlar().size(), 1);
    QCOMPARE(m_ortam->dialoglar.mesajlar.first().second, TMesajTipi::Dikkat);
}

void TstSiparisOnay::basarisizYenilemeSessiz() {
    tikla("btnYenile");
    const int adet = masa()->model()->rowCount();
    QVERIFY(adet > 0);
    // With another page active, a successful read would announce the orders; the checks below show
    // that nothing was announced.
    m_ortam->durum.aktifSekme = QStringLiteral("tabArama");
    // Closing the company connection makes the next read fail.
    m_ortam->data.dbSirket().close();
    tikla("btnYenile");
    // The failed read leaves the listed rows as they were and reports nothing, neither as a
    // message nor as a system error.
    QCOMPARE(masa()->model()->rowCount(), adet);
    QVERIFY(mesajlar().isEmpty());
    QVERIFY(m_ortam->dialoglar.sistemHatalari.isEmpty());
    // Nothing was read, so nothing new is announced.
    QCOMPARE(m_ses, 0);
    QVERIFY(uyarilar().isEmpty());
}

void TstSiparisOnay::konumKorunur() {
    // Enough rows to scroll a short grid.
    m_sayfa->resize(700, 230);
    // Shown and exposed so the scroll bars have real ranges to move in.
    m_sayfa->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sayfa.get()));
    tikla("btnYenile");
    QTableView* grid = masa()->grid();
    const TSiparisModeli* m = masa()->model();
    const int odak = m_numaralar.at(3);
    // The fourth order gets the focus and the third is added as a second selected row, so both the
    // current row and a multi-row selection are kept across the refresh.
    QVERIFY(masa()->siparisSec(odak));
    grid->selectionModel()->select(m->index(satir(m_numaralar.at(2)), 1),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QList<int> secili = masa()->seciliSiparisler();
    QCOMPARE(secili.size(), 2);
    // Vertical scrolling is set to the end and horizontal to halfway; at least one of them must
    // have moved for the check to mean anything.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum() / 2);
    const int dikey = grid->verticalScrollBar()->value();
    const int yatay = grid->horizontalScrollBar()->value();
    QVERIFY(dikey > 0 || yatay > 0);
    // A colleague locks the first order: every row below it moves up one.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set kilitli = 'E', kilit_kullanici = 'baska' "
                          "where siparis_no = :N"),
           {m_numaralar.at(0)});
    tikla("btnYenile");
    // The locked first order leaves the list, so the rows move up.
    QCOMPARE(m->rowCount(), m_numaralar.size() - 1);
    // The focus and the selection follow the order numbers, not the row positions.
    QCOMPARE(masa()->gecerliSiparisNo(), odak);
    QCOMPARE(masa()->seciliSiparisler(), secili);
    // One row fewer can lower the vertical maximum, so the old value is expected only up to the
    // new maximum; the horizontal position is kept as it was.
    QCOMPARE(grid->verticalScrollBar()->value(), qMin(dikey, grid->verticalScrollBar()->maximum()));
    QCOMPARE(grid->horizontalScrollBar()->value(), yatay);
}

void TstSiparisOnay::adliIslemYeniler() {
    // The shell's timer reaches the desk through the operation it registered.
    QCOMPARE(masa()->model()->rowCount(), 0);
    // calistir returns true only when the operation is registered.
    QVERIFY(m_ortam->islemler.calistir(QStringLiteral("SiparisOnayYenile")));
    QCOMPARE(masa()->model()->rowCount(), m_numaralar.size());
    m_sayfa.reset();
    // Destroying the page removes the operation it registered.
    QVERIFY(!m_ortam->islemler.var(QStringLiteral("SiparisOnayYenile")));
}

void TstSiparisOnay::zamanlayiciDegisenleriBirlestirir() {
    // A QVERIFY failure inside the lambda returns only from the lambda, but the logged failure
    // still fails the case.
    const auto yenile = [this] {
        QVERIFY(m_ortam->islemler.calistir(QStringLiteral("SiparisOnayYenile")));
    };
    const int ilk = m_numaralar.at(0);
    // The first refresh reads the whole list.
    yenile();
    QCOMPARE(masa()->model()->rowCount(), m_numaralar.size());
    const QString cari = hucre(ilk, QStringLiteral("cari_kodu")).toString();
    const QString eskiAd = hucre(ilk, QStringLiteral("cari_isim")).toString();
    QVERIFY(!eskiAd.isEmpty());

    // Meanwhile: a new order, one transferred, one repriced, one locked by a colleague (the
    // desk leaves locked ones out), and the first order's customer renamed.
    const int yeni = TekDeger(m_vt->db(),
                              QStringLiteral("insert into tb_siparis (cari_kodu, kayit_carikodu, "
                                             "genel_toplam, siparis_not) values (:A, :A, 12.34, "
                                             "'') returning siparis_no"),
                              {cari})
                         .toInt();
    // init neither deletes orders outside the demo list nor restores names, so this guard removes
    // the new order and restores the customer's name when the case leaves, including after a
    // failed check.
    const auto yeniyiSil = qScopeGuard([&] {
        SqlYap(m_vt->db(), QStringLiteral("delete from tb_siparis where siparis_no = :N"), {yeni});
        SqlYap(m_vt->db(),
               QStringLiteral("update tb_carisabit set cari_isim = :I where cari_kod = :K"),
               {eskiAd, cari});
    });
    // Approved, so it leaves the desk.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = 'E' where siparis_no = :N"),
           {m_numaralar.at(1)});
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set genel_toplam = 999.99 where siparis_no = :N"),
           {m_numaralar.at(2)});
    kilitle(m_numaralar.at(3), QStringLiteral("baska"));
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_carisabit set cari_isim = 'Yeni Ad' where cari_kod = :K"),
           {cari});

    // The timer's refresh merges what was written and nothing else.
    yenile();
    const TSiparisModeli* m = masa()->model();
    // The new order arrives while the approved and the locked orders leave. With the demo's N
    // orders that makes N + 1 - 2 = N - 1 rows.
    QCOMPARE(m->rowCount(), m_numaralar.size() - 1);
    // Merged in as the newest, so it is the last row.
    QCOMPARE(m->deger(m->rowCount() - 1, QStringLiteral("siparis_no")).toInt(), yeni);
    QCOMPARE(satir(m_numaralar.at(1)), -1);
    QCOMPARE(satir(m_numaralar.at(3)), -1);
    QCOMPARE(m->deger(satir(m_numaralar.at(2)), QStringLiteral("genel_toplam")).toDouble(), 999.99);
    // A merge rereads only changed orders: the first order's row keeps the old name, while the new
    // order's row is read fresh with the new name.
    QCOMPARE(hucre(ilk, QStringLiteral("cari_isim")).toString(), eskiAd);
    QCOMPARE(hucre(yeni, QStringLiteral("cari_isim")).toString(), QStringLiteral("Yeni Ad"));

    // Every tenth refresh reads the whole list again, and with it the new name.
    for (int i = 2; i < TSiparisOnaySekmesi::TamOkumaAraligi; ++i)
        yenile();
    QCOMPARE(hucre(ilk, QStringLiteral("cari_isim")).toString(), eskiAd);
    yenile();
    QCOMPARE(hucre(ilk, QStringLiteral("cari_isim")).toString(), QStringLiteral("Yeni Ad"));

    // Another lock filter is another list: read whole at once.
    kutu("chkKilit")->setChecked(false);
    yenile();
    QVERIFY(satir(m_numaralar.at(3)) >= 0);
    // Unticked, the colleague's lock is listed again while the approved order stays out, so the
    // count is N + 1 - 1 = N.
    QCOMPARE(m->rowCount(), m_numaralar.size());
}

QTEST_MAIN(TstSiparisOnay)
#include "tst_siparis_onay.moc"
