// The equivalents definition window on a real server, driven by object names: its search by
// text, brand (a typed brand that is no item of the list is not sent) and equivalence id,
// making and removing equivalents through its pop-up menu with the questions answered by
// script and the list searched again, a refusal shown with the server's reason; and the
// sales-support page's "İşlemler" tab, whose buttons work only while their operations exist.
#include "core/TSonucModeli.h"
#include "salessupport/TSatisDestekSayfasi.h"
#include "salessupport/fStokMuadil.h"
#include "support/EkranGoruntusu.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// User name given a demo password in initTestCase and logged in as staff in each init.
const QString Destek = QStringLiteral("destek");
// Exact texts the window's dialogs must show; compared against what the scripted dialog service
// recorded.
const QString Soru = QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz");
const QString Yapildi = QStringLiteral("Seçilen stoklar muadil yapıldı..");
const QString Cikarildi = QStringLiteral("Seçilen stoklar muadillikten çıkarıldı..");

} // namespace

// Each test opens a fresh window on a logged-in page environment and drives it only through object
// names found with findChild.
class TstMuadilTanimPenceresi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bul_data();
    void bul();
    void muadilYapVeCikar();
    void reddinSebebiGosterilir();
    void excelAktar();
    void islemlerSekmesi();

private:
    // Column 1 of each model row holds the stock code, read in grid order.
    QStringList gridKodlari() const;
    // Column 6 holds the equivalence id as text; "0" means the product is in no group.
    QStringList gridIdleri() const;
    // Clears the selection, then selects whole rows; row numbers refer to the order of the last
    // search result.
    void sec(const QList<int>& satirlar) const;
    // Fills text, brand and equivalence id fields, then clicks the search button; empty arguments
    // leave those filters blank.
    void bul(const QString& metin, const QString& marka = QString(),
             const QString& muadil = QString()) const;
    // Reads the group id straight from the database, so it checks what was stored rather than what
    // the grid shows.
    int kartId(const QString& kod) const {
        return TekDeger(m_vt->db(),
                        QStringLiteral("SELECT MUADILID FROM TBLSTSABIT WHERE STOK_KODU = :K"),
                        {kod})
            .toInt();
    }
    // Looks a child up by object name; returns null when there is none.
    template <typename T> T* bulNesne(const char* ad) const {
        return m_pencere->findChild<T*>(QLatin1String(ad));
    }

    // Temporary folder for the page environment's files; lives for the whole test class.
    QTemporaryDir m_klasor;
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TSayfaOrtami> m_ortam;
    std::unique_ptr<TfrmStokMuadil> m_pencere;
    // Products of this test: a name word only they have, two brands of their own.
    QStringList m_urunler;
};

// Without a test database the whole class is skipped; otherwise four products are added once for
// all tests.
void TstMuadilTanimPenceresi::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP("no test database");
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // An empty error text means the password was set.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    for (int i = 0; i < 4; ++i) {
        const QString kod = QStringLiteral("MTP-%1").arg(i + 1);
        SqlYap(m_vt->db(),
               QStringLiteral("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, MARKA) "
                              "VALUES (:K, :A, :M)"),
               {kod, QStringLiteral("Pencereden Zxqv %1").arg(i + 1),
                i % 2 ? QStringLiteral("TSTPENCERE-B") : QStringLiteral("TSTPENCERE-A")});
        m_urunler << kod;
    }
}

void TstMuadilTanimPenceresi::init() {
    // Every test starts with all four products out of any group, as muadilYapVeCikar checks with
    // its row of "0"s.
    SqlYap(m_vt->db(),
           QStringLiteral("UPDATE TBLSTSABIT SET MUADILID = 0 WHERE STOK_KODU LIKE 'MTP-%'"));
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSatisDestek"));
    // Returns an error text; empty means the login succeeded.
    const QString hata = m_ortam->personelGirisi(*m_vt, Destek, 2);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    m_pencere = std::make_unique<TfrmStokMuadil>(m_ortam->context);
    m_pencere->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pencere.get()));
    QCOMPARE(m_pencere->windowTitle(), QStringLiteral("Muadil Stok Tanımlama"));
    // The brand list is filled when the window opens, so the test's own brands must already be
    // items.
    QVERIFY(bulNesne<QComboBox>("cmbMarka")->findText(QStringLiteral("TSTPENCERE-A")) >= 0);
}

void TstMuadilTanimPenceresi::cleanup() {
    m_pencere.reset();
    m_ortam.reset();
}

QStringList TstMuadilTanimPenceresi::gridKodlari() const {
    QStringList kodlar;
    const TSonucModeli* m = m_pencere->model();
    for (int i = 0; i < m->rowCount(); ++i)
        kodlar << m->index(i, 1).data().toString();
    return kodlar;
}

QStringList TstMuadilTanimPenceresi::gridIdleri() const {
    QStringList idler;
    const TSonucModeli* m = m_pencere->model();
    for (int i = 0; i < m->rowCount(); ++i)
        idler << m->index(i, 6).data().toString();
    return idler;
}

void TstMuadilTanimPenceresi::sec(const QList<int>& satirlar) const {
    auto* grid = bulNesne<QTableView>("grdMuadilView");
    grid->clearSelection();
    for (int s : satirlar)
        grid->selectionModel()->select(grid->model()->index(s, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TstMuadilTanimPenceresi::bul(const QString& metin, const QString& marka,
                                  const QString& muadil) const {
    bulNesne<QLineEdit>("edtHizli2")->setText(metin);
    auto* cmb = bulNesne<QComboBox>("cmbMarka");
    // findText looks the brand up among the list items before deciding how to set it.
    const int i = cmb->findText(marka);
    // Empty brand clears the choice, a listed brand selects its item, and any other text is typed
    // into the editable combo without matching an item.
    if (marka.isEmpty())
        cmb->setCurrentIndex(-1);
    else if (i >= 0)
        cmb->setCurrentIndex(i);
    else
        cmb->setEditText(marka);
    bulNesne<QLineEdit>("edtMuadil")->setText(muadil);
    QTest::mouseClick(bulNesne<QPushButton>("btnBul"), Qt::LeftButton);
}

void TstMuadilTanimPenceresi::bul_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("marka");
    QTest::addColumn<bool>("grupla"); // by the id of the group of the first and the fourth
    QTest::addColumn<QStringList>("kodlar");
    // Lower-case text still finds names stored as "Pencereden Zxqv", so the text search ignores
    // case.
    QTest::newRow("metin") << "pencereden zxqv"
                           << "" << false << QStringList{"MTP-1", "MTP-2", "MTP-3", "MTP-4"};
    QTest::newRow("metin ve marka") << "zxqv"
                                    << "TSTPENCERE-B" << false << QStringList{"MTP-2", "MTP-4"};
    // A typed brand that matches no item is not sent, so all four products come back.
    QTest::newRow("listede olmayan marka gönderilmez")
        << "zxqv"
        << "TSTPENCERE-YOK" << false << QStringList{"MTP-1", "MTP-2", "MTP-3", "MTP-4"};
    QTest::newRow("marka listeden sonra değiştirilmiş")
        << "zxqv"
        << "TSTPENCERE-" << false << QStringList{"MTP-1", "MTP-2", "MTP-3", "MTP-4"};
    QTest::newRow("yalnız marka") << ""
                                  << "TSTPENCERE-A" << false << QStringList{"MTP-1", "MTP-3"};
    // Only the group id is filled; the setup in bul() grouped MTP-1 and MTP-4, so exactly those
    // two are found.
    QTest::newRow("muadil id") << ""
                               << "" << true << QStringList{"MTP-1", "MTP-4"};
}

void TstMuadilTanimPenceresi::bul() {
    QFETCH(QString, metin);
    QFETCH(QString, marka);
    QFETCH(bool, grupla);
    QFETCH(QStringList, kodlar);
    // Setup shared by every data row: search all four, group rows 0 and 3, answering yes to the
    // question.
    bul(QStringLiteral("zxqv"));
    sec({0, 3});
    m_ortam->dialoglar.cevapla({true});
    bulNesne<QAction>("mmMuadilYap")->trigger();
    const int id = kartId(QStringLiteral("MTP-1"));
    QVERIFY(id > 0);
    if (marka == QLatin1String("TSTPENCERE-")) {
        // An item chosen, then its text typed over: no longer an item of the list.
        auto* cmb = bulNesne<QComboBox>("cmbMarka");
        cmb->setCurrentIndex(cmb->findText(QStringLiteral("TSTPENCERE-A")));
        bulNesne<QLineEdit>("edtHizli2")->setText(metin);
        // The combo first shows "TSTPENCERE-A"; backspace removes the last letter, leaving
        // "TSTPENCERE-", which is no list item.
        cmb->lineEdit()->backspace();
        QCOMPARE(cmb->currentText(), marka);
        // The window reports no chosen brand for text that is not an item.
        QCOMPARE(m_pencere->secilenMarka(), QString());
        QTest::mouseClick(bulNesne<QPushButton>("btnBul"), Qt::LeftButton);
    } else {
        bul(metin, marka, grupla ? QString::number(id) : QString());
    }
    QCOMPARE(gridKodlari(), kodlar);
    // A screenshot is saved for each data row.
    EkranGoruntusuKaydet(m_pencere.get(), QStringLiteral("muadil_tanim"));
}

void TstMuadilTanimPenceresi::muadilYapVeCikar() {
    bul(QStringLiteral("zxqv"));
    // All zeros because init cleared every group.
    QCOMPARE(gridIdleri(), (QStringList{"0", "0", "0", "0"}));

    // "Hayır" changes nothing.
    sec({0, 1, 2});
    // Answering no records the question, shows no message and stores nothing.
    m_ortam->dialoglar.cevapla({false});
    bulNesne<QAction>("mmMuadilYap")->trigger();
    QCOMPARE(m_ortam->dialoglar.sorular, QStringList{Soru});
    QVERIFY(m_ortam->dialoglar.mesajlar.isEmpty());
    QCOMPARE(kartId(QStringLiteral("MTP-1")), 0);

    // The three rows are still selected, so answering yes groups all of them under one id.
    m_ortam->dialoglar.cevapla({true});
    bulNesne<QAction>("mmMuadilYap")->trigger();
    const int id = kartId(QStringLiteral("MTP-1"));
    QVERIFY(id > 0);
    QCOMPARE(kartId(QStringLiteral("MTP-2")), id);
    QCOMPARE(kartId(QStringLiteral("MTP-3")), id);
    QCOMPARE(m_ortam->dialoglar.mesajlar.value(0).first, Yapildi);
    // Searched again: the grid shows the new group.
    const QString g = QString::number(id);
    // The grid was searched again after grouping: the first three show the new id, the fourth
    // stays "0".
    QCOMPARE(gridIdleri(), (QStringList{g, g, g, "0"}));

    sec({1});
    m_ortam->dialoglar.cevapla({true});
    bulNesne<QAction>("mmMuadilCikar")->trigger();
    // Removal asks the same question, so three identical questions have now been recorded: no,
    // yes, and the removal.
    QCOMPARE(m_ortam->dialoglar.sorular, (QStringList{Soru, Soru, Soru}));
    // The removal message is the second one, after the grouping message.
    QCOMPARE(m_ortam->dialoglar.mesajlar.value(1).first, Cikarildi);
    // Only the selected MTP-2 leaves the group; the other two keep the id.
    QCOMPARE(gridIdleri(), (QStringList{g, "0", g, "0"}));
    QCOMPARE(kartId(QStringLiteral("MTP-2")), 0);
}

// A single selected row is refused with the server's reason as a warning, nothing is stored and
// the grid keeps its four rows.
void TstMuadilTanimPenceresi::reddinSebebiGosterilir() {
    bul(QStringLiteral("zxqv"));
    sec({2});
    m_ortam->dialoglar.cevapla({true});
    bulNesne<QAction>("mmMuadilYap")->trigger();
    QCOMPARE(m_ortam->dialoglar.mesajlar.size(), 1);
    QCOMPARE(m_ortam->dialoglar.mesajlar.at(0).first,
             QStringLiteral("Muadil yapmak için en az iki stok seçmelisiniz."));
    QCOMPARE(m_ortam->dialoglar.mesajlar.at(0).second, TMesajTipi::Dikkat);
    QCOMPARE(kartId(QStringLiteral("MTP-3")), 0);
    QCOMPARE(gridKodlari().size(), 4);
}

// The export item lives in the window's pop-up menu and is enabled only while an "ExcelAktar"
// operation is registered; triggering it passes the grid's object name.
void TstMuadilTanimPenceresi::excelAktar() {
    auto* oge = bulNesne<QAction>("ExceleAktar1");
    QVERIFY(oge);
    QCOMPARE(oge->text(), QStringLiteral("Excel'e Aktar"));
    QVERIFY(m_pencere->ppMuadil()->actions().contains(oge));
    QVERIFY(!oge->isEnabled());
    QStringList aktarilan;
    m_ortam->islemler.kaydet(QStringLiteral("ExcelAktar"),
                             [&](const QStringList& a) { aktarilan = a; });
    QVERIFY(oge->isEnabled());
    oge->trigger();
    QCOMPARE(aktarilan, QStringList{QStringLiteral("grdMuadilView")});
}

void TstMuadilTanimPenceresi::islemlerSekmesi() {
    // The window is destroyed first, so only the page is left on the environment.
    m_pencere.reset();
    TSatisDestekSayfasi sayfa(m_ortam->context);
    QTabWidget* sekmeler = sayfa.pgcSatisDestek();
    QWidget* islemler = sayfa.findChild<QWidget*>(QStringLiteral("tabIslemler"));
    QVERIFY(islemler);
    const int i = sekmeler->indexOf(islemler);
    QVERIFY(i >= 0);
    QCOMPARE(sekmeler->tabText(i), QStringLiteral("İşlemler"));
    sekmeler->setCurrentIndex(i);
    sayfa.resize(900, 500);
    EkranGoruntusuKaydet(&sayfa, QStringLiteral("islemler"));

    // Button object name, expected caption and the operation name it runs.
    struct TDugme {
        const char* ad;
        QString metin;
        QString islem;
    };
    const TDugme dugmeler[] = {{"btnMuadilTanimlama", QStringLiteral("Muadil Ürün Tanımlama"),
                                QStringLiteral("MuadilTanimlama")},
                               {"btnTamamlayiciTanimlama",
                                QStringLiteral("Tamamlayıcı Ürün Tanımlama"),
                                QStringLiteral("TamamlayiciTanimlama")},
                               {"btnRobotKelime", QStringLiteral("Robot Kelime Kayıtları"),
                                QStringLiteral("RobotKelimeKayitlari")}};
    for (const TDugme& d : dugmeler) {
        auto* dugme = islemler->findChild<QPushButton*>(QLatin1String(d.ad));
        QVERIFY2(dugme, d.ad);
        QCOMPARE(dugme->text(), d.metin);
        // The page has every definition window registered; a button follows its operation.
        QVERIFY2(dugme->isEnabled(), d.ad);
        // Registering an empty action disables the button; registering a real one enables it, and
        // a click calls it once.
        m_ortam->islemler.kaydet(d.islem, {});
        QVERIFY2(!dugme->isEnabled(), d.ad);
        int cagri = 0;
        m_ortam->islemler.kaydet(d.islem, [&](const QStringList&) { ++cagri; });
        QVERIFY(dugme->isEnabled());
        QTest::mouseClick(dugme, Qt::LeftButton);
        QCOMPARE(cagri, 1);
        m_ortam->islemler.kaydet(d.islem, {});
        QVERIFY2(!dugme->isEnabled(), d.ad);
    }

    // The page's own operation opens the window modally.
    TfrmStokMuadil* acilan = nullptr;
    // The scripted dialog service intercepts opening the window named "frmStokMuadil", keeps a
    // pointer to it and returns Rejected so the modal run ends at once.
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmStokMuadil"), [&](QDialog& p) {
        acilan = qobject_cast<TfrmStokMuadil*>(&p);
        return int(QDialog::Rejected);
    });
    // A fresh page, because the loop left the first page's operations registered as empty; this
    // page's button is enabled again.
    TSatisDestekSayfasi yeniSayfa(m_ortam->context);
    auto* dugme = yeniSayfa.findChild<QPushButton*>(QStringLiteral("btnMuadilTanimlama"));
    QVERIFY(dugme->isEnabled());
    QTest::mouseClick(dugme, Qt::LeftButton);
    // Exactly one window was opened, and it was the equivalents window.
    QCOMPARE(m_ortam->dialoglar.acilanPencereler, QStringList{QStringLiteral("frmStokMuadil")});
    QVERIFY(acilan);
}

QTEST_MAIN(TstMuadilTanimPenceresi)
#include "tst_muadil_tanim.moc"
