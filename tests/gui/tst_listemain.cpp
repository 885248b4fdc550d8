// The main window shell: pages and navigation, the closing questions, the error handler with
// its log, the wheel rule and the stored screen properties.
#include "app/TApplication.h"
#include "app/WorkAreaPages.h"
#include "core/AppException.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TAyarlarHazirlayici.h"
#include "core/TKurulumAyarlari.h"
#include "core/TProperties.h"
#include "core/TSonucModeli.h"
#include "shell/ISepetDurumu.h"
#include "shell/TUzakYardim.h"
#include "shell/TWorkAreaPage.h"
#include "shell/uListeMain.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlField>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A basket page whose fullness the test decides.
class TDoluSepet : public TWorkAreaPage, public ISepetDurumu {
public:
    // Every instance registers under the page name "tabSepet", so the shell treats it as the
    // basket page in place of the real one.
    TDoluSepet(TAppContext& c, QWidget* p) : TWorkAreaPage(QStringLiteral("tabSepet"), c, p) {}
    // The answer comes from the two static flags, never from a database. When hataVer is set, it
    // throws instead, which lets girisYokkenSorusuzKapanir check that a basket that cannot be read
    // is treated as empty when closing.
    bool SepetDoluMu() override {
        if (hataVer)
            throw EDatabaseError(QStringLiteral("relation \"tb_sepet\" does not exist"));
        return dolu;
    }
    // Both flags are static, so they are shared by every TDoluSepet and survive from one test to
    // the next. init resets them before each test and each data row, and a test must set them
    // before it builds the window.
    static inline bool dolu = true;
    static inline bool hataVer = false;
};

// A search page with a grid and the option boxes whose state is kept between runs.
class TIzgaraliSayfa : public TWorkAreaPage {
public:
    // Registers as "tabArama". The object names chkKilit and grdAramaView are the names that
    // tekerlekBirSatirKaydirir and ekranOzellikleriSaklanir look up through the main window.
    TIzgaraliSayfa(TAppContext& c, QWidget* p) : TWorkAreaPage(QStringLiteral("tabArama"), c, p) {
        auto* duzen = new QVBoxLayout(this);
        auto* kilit = new QCheckBox(QStringLiteral("Kilit"), this);
        kilit->setObjectName(QStringLiteral("chkKilit"));
        duzen->addWidget(kilit);
        auto* tablo = new QTableView(this);
        tablo->setObjectName(QStringLiteral("grdAramaView"));
        // There are 200 rows so the grid has far more rows than fit on screen and its vertical
        // scroll bar has room to move. Only column 0 gets items. The model is parented to the
        // table, so it is deleted with it.
        auto* model = new QStandardItemModel(200, 3, tablo);
        for (int i = 0; i < 200; ++i)
            model->setItem(i, 0, new QStandardItem(QString::number(i)));
        tablo->setModel(model);
        duzen->addWidget(tablo);
    }
};

// Starts from the program's own page list and swaps only the factories of the basket and search
// pages. Order, names and every other page stay as they are. A name that is not in the list is
// simply not replaced.
QList<TSayfaTanimi> testSayfalari() {
    QList<TSayfaTanimi> sayfalar = WorkAreaPages();
    for (TSayfaTanimi& s : sayfalar) {
        if (s.sekmeAdi == QLatin1String("tabSepet"))
            s.olustur = [](TAppContext& c, QWidget* p) -> TWorkAreaPage* {
                return new TDoluSepet(c, p);
            };
        if (s.sekmeAdi == QLatin1String("tabArama"))
            s.olustur = [](TAppContext& c, QWidget* p) -> TWorkAreaPage* {
                return new TIzgaraliSayfa(c, p);
            };
    }
    return sayfalar;
}

} // namespace

// Each slot builds its own TfrmListeMain on the stack, so windows never carry over between tests.
// Only the folder and the static basket flags are shared.
class TstListeMain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void onDortSayfaVeGezinme();
    void kosulluTuslarAyarlaGelir();
    void kapanisSorulari_data();
    void kapanisSorulari();
    void girisYokkenSorusuzKapanir();
    void ayarlarYoksaGirisOlmaz();
    void hataGunluguSatiri();
    void baglantiKopmasiGunlugeYazilmaz();
    void olayIcindekiHataIsleyiciyeUlasir();
    void tekerlekBirSatirKaydirir();
    void karartmaModalPencereyleGelir();
    void aktiflikSaati();
    void calismaAnindaKolonlar();
    void ekranOzellikleriSaklanir();
    void kucukTuslarIslemeBagli_data();
    void kucukTuslarIslemeBagli();
    void uzakYardimTusu();
    void siparisOnayZamanlayicisi();

private:
    // This single temporary folder is the shell's folder for most tests. Logs and saved screen
    // properties from earlier tests can therefore still be in it, which is why the log tests
    // delete the log file first.
    QTemporaryDir m_klasor;
    // Recreated by init, so the scripted answers and the recorded questions, messages and opened
    // windows start empty in every test.
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
};

// Test mode sends QStandardPaths to separate test locations, so runs do not read or write the
// user's real standard paths.
void TstListeMain::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_klasor.isValid());
}

// Runs before every test function and before every data row of kapanisSorulari and
// kucukTuslarIslemeBagli.
void TstListeMain::init() {
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    TDoluSepet::dolu = true;
    TDoluSepet::hataVer = false;
}

void TstListeMain::onDortSayfaVeGezinme() {
    TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
    auto* alan = ana.findChild<QStackedWidget*>(QStringLiteral("pgcWorkArea"));
    QVERIFY(alan);
    // 14 is the number of pages the program's page list puts in the work area stack.
    QCOMPARE(alan->count(), 14);
    for (const QString& ad : TfrmListeMain::SekmeAdlari())
        QVERIFY2(ana.sayfa(ad) && alan->indexOf(ana.sayfa(ad)) >= 0, qPrintable(ad));
    // Before any button is pressed, the search page is the active one.
    QCOMPARE(ana.aktifSekme(), QStringLiteral("tabArama"));

    const QList<QPair<QString, QString>> tuslar{
        {"btnSepet", "tabSepet"},     {"btnFinans", "tabFinans"},   {"btnStok", "tabStok"},
        {"btnSiparis", "tabSiparis"}, {"btnKatalog", "tabKatalog"}, {"btnArama", "tabArama"}};
    // Each toolbar button must switch to its own page and leave exactly one checked button on
    // tbrMain. That means the buttons behave as an exclusive group.
    for (const auto& [tusAdi, sekme] : tuslar) {
        auto* tus = ana.findChild<QToolButton*>(tusAdi);
        QVERIFY2(tus, qPrintable(tusAdi));
        tus->click();
        QCOMPARE(ana.aktifSekme(), sekme);
        // isChecked() returns a bool, which adds as 0 or 1, so basili ends up as the count of
        // checked buttons.
        int basili = 0;
        for (auto* t :
             ana.findChild<QToolBar*>(QStringLiteral("tbrMain"))->findChildren<QToolButton*>())
            basili += t->isChecked();
        QCOMPARE(basili, 1);
    }
    QCOMPARE(ana.findChild<QToolButton*>(QStringLiteral("btnSatisDestek"))->text(),
             QStringLiteral("Satış\nDestek"));
    // These buttons are only checked for existence by object name as QToolButton, cxSplitter1
    // included.
    for (const char* ad :
         {"btnHelp", "btnRemoteDesktop", "btnPasswordChange", "btnTakipDenetle", "RzToolButton1",
          "btnCariRehber", "btnVade", "btnMusteriBilgi", "cxSplitter1"})
        QVERIFY2(ana.findChild<QToolButton*>(QLatin1String(ad)), ad);
    QCOMPARE(ana.findChild<QToolButton*>(QStringLiteral("btnRemoteDesktop"))->toolTip(),
             QStringLiteral("Uzaktan Yardım"));
}

void TstListeMain::kosulluTuslarAyarlaGelir() {
    TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
    // The window is shown because isVisible() is false for every child of a hidden window. Without
    // show, the checks on the always-present buttons would fail.
    ana.show();
    // Before the server settings say otherwise, the optional pages have no button.
    for (const char* ad :
         {"btnKampanya", "btnTaccat", "btnPlasiyer", "btnSatisDestek", "btnSanalPos", "btnIade"})
        QVERIFY2(!ana.findChild<QToolButton*>(QLatin1String(ad))->isVisible(), ad);
    QVERIFY(ana.findChild<QToolButton*>(QStringLiteral("btnArama"))->isVisible());
    QVERIFY(ana.findChild<QToolButton*>(QStringLiteral("btnFinans"))->isVisible());
}

// One row per closing case. The columns are: whether the basket is consulted, whether it is full,
// the scripted answer, the one question expected, whether the window closes, and the page left
// active afterwards.
void TstListeMain::kapanisSorulari_data() {
    QTest::addColumn<bool>("sepetSorgu");
    QTest::addColumn<bool>("sepetDolu");
    QTest::addColumn<bool>("cevap");
    QTest::addColumn<QString>("soru");
    QTest::addColumn<bool>("kapandi");
    QTest::addColumn<QString>("sekme");
    const QString cikis = QStringLiteral("Programdan çıkılacak eminmisiniz?.");
    const QString sepet =
        QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
    QTest::newRow("boş sepet, evet") << true << false << true << cikis << true << "tabArama";
    QTest::newRow("boş sepet, hayır") << true << false << false << cikis << false << "tabArama";
    // With IsSepetSorgu off, the basket is not consulted, so even a full basket only brings the
    // plain exit question.
    QTest::newRow("sorgu kapalı, dolu sepet")
        << false << true << true << cikis << true << "tabArama";
    QTest::newRow("dolu sepet, evet") << true << true << true << sepet << true << "tabArama";
    // Refusing to leave with a full basket keeps the window open and switches to the basket page.
    // In every other row the page stays on tabArama.
    QTest::newRow("dolu sepet, hayır") << true << true << false << sepet << false << "tabSepet";
}

void TstListeMain::kapanisSorulari() {
    QFETCH(bool, sepetSorgu);
    QFETCH(bool, sepetDolu);
    QFETCH(bool, cevap);
    QFETCH(QString, soru);
    QFETCH(bool, kapandi);
    QFETCH(QString, sekme);
    // Set before the window is built, because the basket page reads the static flag whenever it is
    // asked.
    TDoluSepet::dolu = sepetDolu;
    TfrmListeMain ana(testSayfalari(), m_klasor.path());
    ana.context().properties->IsSepetSorgu = sepetSorgu;
    // girisOK must be true here. Without a login, girisYokkenSorusuzKapanir shows that the window
    // closes with no question at all.
    ana.durum().girisOK = true;
    ana.show();
    // One queued answer for the one question each row expects.
    m_dialoglar->cevapla({cevap});
    // close() returns false when the close event is ignored, that is, when the user answers no.
    QCOMPARE(ana.close(), kapandi);
    // Exactly one question, whatever the answer.
    QCOMPARE(m_dialoglar->sorular, QStringList{soru});
    QCOMPARE(ana.aktifSekme(), sekme);
}

void TstListeMain::girisYokkenSorusuzKapanir() {
    // The basket would throw if asked. The first window closes without asking anything, because
    // nobody is logged in.
    TDoluSepet::hataVer = true;
    TfrmListeMain ana(testSayfalari(), m_klasor.path());
    ana.context().properties->IsSepetSorgu = true;
    ana.show();
    QVERIFY(ana.close());
    QVERIFY(m_dialoglar->sorular.isEmpty());

    // A basket that cannot be read counts as empty: only the exit question.
    TfrmListeMain ikinci(testSayfalari(), m_klasor.path());
    ikinci.context().properties->IsSepetSorgu = true;
    ikinci.durum().girisOK = true;
    // A "no" to the exit question keeps the second window open. The question list proves the
    // basket's exception turned into the plain exit question.
    m_dialoglar->cevapla({false});
    QVERIFY(!ikinci.close());
    QCOMPARE(m_dialoglar->sorular.last(), QStringLiteral("Programdan çıkılacak eminmisiniz?."));
}

void TstListeMain::ayarlarYoksaGirisOlmaz() {
    // An installed workstation whose Ayarlar.ini is gone: the login says it cannot connect, the
    // user gives up, the program ends without questions.
    QTemporaryDir klasor;
    // All fields are filled so Hazirla can write a complete workstation setup. The certificate is
    // taken from the folder named by the B2B_TEST_FIXTURES environment variable.
    TAyarlarGirdisi girdi;
    girdi.klasor = klasor.path();
    girdi.host = QStringLiteral("127.0.0.1");
    girdi.port = QStringLiteral("5432");
    girdi.dbKullanici = girdi.dbSifre = girdi.veritabani = QStringLiteral("x");
    girdi.girisModu = QStringLiteral("1");
    girdi.terminalNo = QStringLiteral("1");
    girdi.sunucuSertifikasi =
        qEnvironmentVariable("B2B_TEST_FIXTURES") + QStringLiteral("/ornek-ca.crt");
    QVERIFY(TAyarlarHazirlayici::Hazirla(girdi));
    // Removing only Ayarlar.ini leaves the other prepared files, so the window starts like an
    // installed workstation that has lost its settings.
    QVERIFY(QFile::remove(QDir(klasor.path()).filePath(QStringLiteral("Ayarlar.ini"))));
    TfrmListeMain ana(WorkAreaPages(), klasor.path());
    ana.show();
    // The scripted login fills in a user code and password and presses btnEvet. If the dialog is
    // still open after that, the login failed, so it presses btnHayir to give up. The dialog's
    // result is then returned to the shell.
    m_dialoglar->pencereyiYonet(QStringLiteral("frmGirisEkrani"), [](QDialog& giris) {
        giris.show();
        giris.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))
            ->setText(QStringLiteral("120.01.001"));
        giris.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))
            ->setText(QStringLiteral("1234"));
        giris.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
        if (giris.isVisible())
            giris.findChild<QPushButton*>(QStringLiteral("btnHayir"))->click();
        return giris.result();
    });
    // Runs the startup sequence that opens the login window handled above.
    ana.BaslangicSirasi();
    QVERIFY(!ana.durum().girisOK);
    // Exactly one window, the login, and exactly one message, the connection failure. There is no
    // second attempt.
    QCOMPARE(m_dialoglar->acilanPencereler, QStringList{QStringLiteral("frmGirisEkrani")});
    QCOMPARE(m_dialoglar->mesajlar.size(), 1);
    QCOMPARE(m_dialoglar->mesajlar.first().first,
             QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."));
    // QTRY_VERIFY keeps processing events until the main window is hidden.
    QTRY_VERIFY(!ana.isVisible());
    QVERIFY(m_dialoglar->sorular.isEmpty());
}

void TstListeMain::hataGunluguSatiri() {
    TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
    // Clears any log left in the shared folder by earlier tests, so the line count below starts
    // from zero.
    QFile::remove(ana.hataGunluguYolu());
    QVERIFY(ana.hataGunluguYolu().startsWith(m_klasor.path()));
    QVERIFY(ana.hataGunluguYolu().endsWith(QStringLiteral(".log")));
    ana.AppException(QStringLiteral("EDatabaseError"),
                     QStringLiteral("relation \"x\" does not exist"));
    ana.AppException(QStringLiteral("EConvertError"),
                     QStringLiteral("'12a' geçerli bir sayı değil"));

    QFile gunluk(ana.hataGunluguYolu());
    QVERIFY(gunluk.open(QIODevice::ReadOnly));
    const QStringList satirlar =
        QString::fromUtf8(gunluk.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(satirlar.size(), 2);
    // Each line is a dd.mm.yyyy date, a time, an optional extra token, a word, an empty field (the
    // two spaces between colons), the error class, then the message.
    const QRegularExpression bicim(QStringLiteral(
        R"(^\d{2}\.\d{2}\.\d{4} \d{1,2}:\d{2}:\d{2}( \S+)? : \w+ :  : EDatabaseError : relation "x" does not exist$)"));
    QVERIFY2(bicim.match(satirlar.at(0)).hasMatch(), qPrintable(satirlar.at(0)));
    QVERIFY(satirlar.at(1).endsWith(
        QStringLiteral(" :  : EConvertError : '12a' geçerli bir sayı değil")));
    // The user sees the error's text.
    QCOMPARE(m_dialoglar->mesajlar.size(), 2);
    // The message shown to the user starts with a warning header and ends with the error text
    // itself.
    QVERIFY(m_dialoglar->mesajlar.first().first.startsWith(
        QStringLiteral("DİKKAT! Hata Algılandı!\n")));
    QVERIFY(m_dialoglar->mesajlar.first().first.endsWith(
        QStringLiteral("relation \"x\" does not exist")));
}

// A connection reset with a logged-in user must not touch the log. It shows one message and clears
// girisOK.
void TstListeMain::baglantiKopmasiGunlugeYazilmaz() {
    TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
    QFile::remove(ana.hataGunluguYolu());
    ana.durum().girisOK = true;
    ana.AppException(QStringLiteral("EOleException"),
                     QStringLiteral("Socket Error # 10054 Connection reset"));
    QVERIFY(!QFile::exists(ana.hataGunluguYolu()));
    // No connection can be reopened here, so the program says so and ends.
    QCOMPARE(m_dialoglar->mesajlar.size(), 1);
    QCOMPARE(m_dialoglar->mesajlar.first().first,
             QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"));
    QVERIFY(!ana.durum().girisOK);
}

// The exception is thrown from a slot run by the event loop, not from a direct call. It reaches
// the shell's handler only through the TApplication created in main.
void TstListeMain::olayIcindekiHataIsleyiciyeUlasir() {
    TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
    QFile::remove(ana.hataGunluguYolu());
    // A zero-delay singleShot fires on the next event loop pass. QTRY_VERIFY below spins that
    // loop, so the lambda runs while the check is polling.
    QTimer::singleShot(0, &ana, [] { throw EDatabaseError(QStringLiteral("deadlock detected")); });
    QTRY_VERIFY(QFile::exists(ana.hataGunluguYolu()));
    QFile gunluk(ana.hataGunluguYolu());
    QVERIFY(gunluk.open(QIODevice::ReadOnly));
    // trimmed() drops the line's trailing newline so endsWith can match the end of the last entry.
    QVERIFY(gunluk.readAll().trimmed().endsWith(" :  : EDatabaseError : deadlock detected"));
}

// An angle delta of −360, three standard notches of 120, still moves the grid by only one row,
// from 10 to 11. A single notch of +120 brings it back to 10, so each wheel event scrolls exactly
// one row.
void TstListeMain::tekerlekBirSatirKaydirir() {
    TfrmListeMain ana(testSayfalari(), m_klasor.path());
    // A fixed 900×600 window keeps the 200-row grid smaller than its content, so the scroll bar
    // can move both ways from 10.
    ana.resize(900, 600);
    ana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ana));
    auto* tablo = ana.findChild<QTableView*>(QStringLiteral("grdAramaView"));
    QScrollBar* cubuk = tablo->verticalScrollBar();
    cubuk->setValue(10);
    const QPoint orta = tablo->viewport()->rect().center();
    // The arguments are: local position, global position, a zero pixel delta, the angle delta, no
    // buttons, no modifiers, no scroll phase, and a non-inverted direction.
    QWheelEvent asagi(orta, tablo->viewport()->mapToGlobal(orta), QPoint(), QPoint(0, -360),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tablo->viewport(), &asagi);
    QCOMPARE(cubuk->value(), 11);
    QWheelEvent yukari(orta, tablo->viewport()->mapToGlobal(orta), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tablo->viewport(), &yukari);
    QCOMPARE(cubuk->value(), 10);
}

void TstListeMain::karartmaModalPencereyleGelir() {
    TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
    ana.durum().girisOK = true;
    ana.resize(900, 600);
    ana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ana));
    auto* arkaplan = ana.findChild<QWidget*>(QStringLiteral("FormArkaplan"));
    QVERIFY(arkaplan);
    // Inside the main window, so a modal window, a top-level of its own, always stands above.
    QCOMPARE(arkaplan->parentWidget(), &ana);
    QVERIFY(!arkaplan->isWindow());
    // Colours are sampled at this point before and during dimming. The later check that
    // childAt(nokta) is the backdrop relies on it lying inside the window.
    const QPoint nokta(ana.width() / 3, ana.height() - 60);
    const QColor acik = ana.grab().toImage().pixelColor(nokta);
    // Requires a light enough starting colour, so the darkening below is large enough to measure
    // against the ±2 tolerance.
    QVERIFY2(acik.value() > 100, qPrintable(acik.name()));
    // With dimming off, the backdrop must stay hidden while the modal is open. With it on, the
    // backdrop must appear and cover the window.
    for (bool karart : {false, true}) {
        ana.context().properties->EkrarKarartma = karart;
        QDialog pencere(&ana);
        pencere.setModal(true);
        pencere.open();
        QVERIFY(pencere.isVisible());
        QCOMPARE(arkaplan->isVisible(), karart);
        if (karart) {
            QCOMPARE(arkaplan->geometry(), ana.rect());
            QCOMPARE(ana.childAt(nokta), arkaplan);
            // Black at 100 of 255 over what was there: darker, never black.
            const QColor koyu = ana.grab().toImage().pixelColor(nokta);
            for (auto [once, simdi] :
                 {std::pair{acik.red(), koyu.red()}, std::pair{acik.green(), koyu.green()},
                  std::pair{acik.blue(), koyu.blue()}})
                QVERIFY2(qAbs(simdi - once * 155 / 255) <= 2,
                         qPrintable(acik.name() + QStringLiteral(" -> ") + koyu.name()));
            // Growing the window by 120×80 while the modal is open must also grow the backdrop to
            // the new rect.
            const QSize buyuk = ana.size() + QSize(120, 80);
            ana.resize(buyuk);
            QTRY_COMPARE(ana.size(), buyuk);
            QCOMPARE(arkaplan->geometry(), ana.rect());
            // A part the window gains while dimmed goes under the backdrop too.
            QWidget yeni(&ana);
            yeni.setGeometry(0, 0, 100, 100);
            yeni.show();
            QTRY_COMPARE(ana.childAt(QPoint(50, 50)), arkaplan);
        }
        // Accepting the dialog must hide the backdrop at once, in both passes of the loop.
        pencere.accept();
        QVERIFY(!arkaplan->isVisible());
    }
    // A window that asks to be left out keeps the main window undimmed, with the messages
    // shown over it.
    ana.context().properties->EkrarKarartma = true;
    QDialog karartmasiz(&ana);
    // Setting the karartmasiz property on a dialog keeps the backdrop hidden. A modal opened from
    // that dialog does not dim either.
    karartmasiz.setProperty("karartmasiz", true);
    karartmasiz.setModal(true);
    karartmasiz.open();
    QVERIFY(karartmasiz.isVisible());
    QVERIFY(!arkaplan->isVisible());
    QDialog ustteki(&karartmasiz);
    ustteki.setModal(true);
    ustteki.open();
    QVERIFY(ustteki.isVisible());
    QVERIFY(!arkaplan->isVisible());
    ustteki.accept();
    karartmasiz.accept();
    QVERIFY(!arkaplan->isVisible());
    // Afterwards the dimming is back.
    QDialog sonraki(&ana);
    sonraki.setModal(true);
    sonraki.open();
    QVERIFY(arkaplan->isVisible());
    sonraki.accept();
}

// tmrAktif shows 00:00:00 until ActivePrg. It then counts up, with up to 3 s allowed for reaching
// one second. After DeactivePrg, the text must stay frozen.
void TstListeMain::aktiflikSaati() {
    TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
    auto* saat = ana.findChild<QLabel*>(QStringLiteral("tmrAktif"));
    QVERIFY(saat);
    QCOMPARE(saat->text(), QStringLiteral("00:00:00"));
    ana.ActivePrg();
    QVERIFY(ana.durum().uygulamaAktif);
    QTRY_COMPARE_WITH_TIMEOUT(saat->text(), QStringLiteral("00:00:01"), 3000);
    ana.DeactivePrg();
    QVERIFY(!ana.durum().uygulamaAktif);
    const QString durdu = saat->text();
    // 1.2 s is longer than one second of counting, so a clock that was still running would have
    // changed its text.
    QTest::qWait(1200);
    QCOMPARE(saat->text(), durdu);
}

// An extra page that only carries a grid named grdPlsPrimView is given a TSonucModeli with 9
// columns at start. Column 5 is titled "Cari İsim" and is 250 wide.
void TstListeMain::calismaAnindaKolonlar() {
    // A page that carries the representatives' bonus grid gets its columns at start.
    QList<TSayfaTanimi> sayfalar = WorkAreaPages();
    sayfalar.append(
        {QStringLiteral("tabPlasiyer"), [](TAppContext& c, QWidget* p) -> TWorkAreaPage* {
             auto* sayfa = new TWorkAreaPage(QStringLiteral("tabPlasiyer"), c, p);
             (new QTableView(sayfa))->setObjectName(QStringLiteral("grdPlsPrimView"));
             return sayfa;
         }});
    TfrmListeMain ana(sayfalar, m_klasor.path());
    auto* tablo = ana.findChild<QTableView*>(QStringLiteral("grdPlsPrimView"));
    auto* model = qobject_cast<TSonucModeli*>(tablo->model());
    QVERIFY(model);
    QCOMPARE(model->columnCount(), 9);
    QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Cari İsim"));
    QCOMPARE(tablo->columnWidth(5), 250);
    QSqlRecord satir;
    satir.append(QSqlField(QStringLiteral("tutar"), QMetaType(QMetaType::Double)));
    satir.append(QSqlField(QStringLiteral("PRIM"), QMetaType(QMetaType::Double)));
    satir.setValue(0, 1234.5);
    satir.setValue(1, 10.0);
    // The copy keeps PRIM at 10 and changes only tutar, so both rows share the same PRIM.
    QSqlRecord ikinci = satir;
    ikinci.setValue(0, -234.5);
    model->yukle({satir, ikinci});
    // Column 7 shows the tutar amount with a dot for thousands and a comma for decimals: 1234.5
    // becomes "1.234,50".
    QCOMPARE(model->data(model->index(0, 7)).toString(), QStringLiteral("1.234,50"));
    QCOMPARE(model->data(model->index(1, 7)).toString(), QStringLiteral("-234,50"));
    // The first subtotal matches 1234.5 + (−234.5) = 1000, shown as "1.000". The second matches
    // the two PRIM values, 10 + 10 = 20.
    QCOMPARE(model->altToplam(model->tanim().altToplamlar.at(0)), QStringLiteral("Toplam 1.000"));
    QCOMPARE(model->altToplam(model->tanim().altToplamlar.at(1)), QStringLiteral("Toplam 20"));
}

// The inner scope destroys the first window after its close. The second window, built on the same
// folder, must restore the checked box and the 237-pixel column.
void TstListeMain::ekranOzellikleriSaklanir() {
    {
        TfrmListeMain ana(testSayfalari(), m_klasor.path());
        ana.findChild<QCheckBox*>(QStringLiteral("chkKilit"))->setChecked(true);
        ana.findChild<QTableView*>(QStringLiteral("grdAramaView"))->setColumnWidth(1, 237);
        ana.show();
        QVERIFY(ana.close());
    }
    TfrmListeMain yeni(testSayfalari(), m_klasor.path());
    QVERIFY(yeni.findChild<QCheckBox*>(QStringLiteral("chkKilit"))->isChecked());
    QCOMPARE(yeni.findChild<QTableView*>(QStringLiteral("grdAramaView"))->columnWidth(1), 237);
}

// Pairs each small button's object name with the name of the operation it must follow.
void TstListeMain::kucukTuslarIslemeBagli_data() {
    QTest::addColumn<QString>("tus");
    QTest::addColumn<QString>("islem");
    QTest::newRow("hakkında") << "btnHelp"
                              << "Hakkinda";
    QTest::newRow("takip listesi") << "btnTakipDenetle"
                                   << "TakipListesiDenetle";
    QTest::newRow("kısayollar") << "RzToolButton1"
                                << "KisayolTuslari";
    QTest::newRow("ortalama vade") << "btnVade"
                                   << "OrtalamaVade";
}

// A small button whose window nobody offers yet is disabled, not silently dead.
void TstListeMain::kucukTuslarIslemeBagli() {
    // Registering an empty function disables the button. A real function enables it, and one click
    // calls it exactly once. Clearing the function again disables the button.
    QFETCH(QString, tus);
    QFETCH(QString, islem);
    TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
    ana.show();
    auto* dugme = ana.findChild<QToolButton*>(tus);
    QVERIFY(dugme);
    QVERIFY(!dugme->toolTip().isEmpty());
    ana.context().islemler->kaydet(islem, {});
    QVERIFY(!dugme->isEnabled());
    int cagri = 0;
    ana.context().islemler->kaydet(islem, [&cagri](const QStringList&) { ++cagri; });
    QVERIFY(dugme->isEnabled());
    dugme->click();
    QCOMPARE(cagri, 1);
    ana.context().islemler->kaydet(islem, {});
    QVERIFY(!dugme->isEnabled());
}

void TstListeMain::uzakYardimTusu() {
    // Both launchers record into the same list and report success. The click below therefore
    // proves which one the button used, without starting anything.
    QStringList baslatilan;
    TUzakYardim::baslaticiKur({[&baslatilan](const QString& program, const QString&) {
                                   baslatilan << program;
                                   return true;
                               },
                               [&baslatilan](const QString& adres) {
                                   baslatilan << adres;
                                   return true;
                               }});
    // The destructor clears the launchers when the test function returns. That includes an early
    // return from a failing QVERIFY, so later tests get no recording launchers.
    struct TGeriAl {
        ~TGeriAl() { TUzakYardim::baslaticiKur({}); }
    } geriAl;
    {
        TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
        ana.show();
        // With no remote help entry in the shared folder's setup, the button stays hidden.
        QVERIFY(!ana.findChild<QToolButton*>(QStringLiteral("btnRemoteDesktop"))->isVisible());
    }
    QTemporaryDir klasor;
    // Reads the setup from an empty folder, sets only the remote help address, and writes it back.
    // A window built on that folder then shows the button.
    TKurulumAyarlari kurulum = TKurulumAyarlari::Oku(klasor.path());
    kurulum.setDeger(KurulumAnahtari::UzakYardim, QStringLiteral("https://127.0.0.1/yardim"));
    QVERIFY(kurulum.Yaz(klasor.path()));
    TfrmListeMain ana(WorkAreaPages(), klasor.path());
    ana.show();
    auto* dugme = ana.findChild<QToolButton*>(QStringLiteral("btnRemoteDesktop"));
    QVERIFY(dugme->isVisible());
    dugme->click();
    // Only the address is recorded, so the click opened it through the second launcher and never
    // started a program.
    QCOMPARE(baslatilan, QStringList{QStringLiteral("https://127.0.0.1/yardim")});
}

// The approval desk's timer asks the desk to refresh through its named operation, and only
// while someone is logged in.
void TstListeMain::siparisOnayZamanlayicisi() {
    TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
    int yenileme = 0;
    ana.context().islemler->kaydet(QStringLiteral("SiparisOnayYenile"),
                                   [&yenileme](const QStringList&) { ++yenileme; });
    auto* zamanlayici = ana.findChild<QTimer*>(QStringLiteral("tmrSiparisOnay"));
    QVERIFY(zamanlayici);
    // The shell sets a one-minute interval. The test keeps that check and then lowers the interval
    // to 0, so ticks come on every event loop pass.
    QCOMPARE(zamanlayici->interval(), 60 * 1000);
    int tik = 0;
    // Connected after the shell's own handler, so a counted tick has already been handled.
    connect(zamanlayici, &QTimer::timeout, this, [&tik] { ++tik; });
    zamanlayici->setInterval(0);
    // While logged out, ticks arrive but no refresh is requested.
    ana.durum().girisOK = false;
    zamanlayici->start();
    QTRY_VERIFY(tik >= 1);
    QCOMPARE(yenileme, 0);
    ana.durum().girisOK = true;
    const int once = tik;
    QTRY_VERIFY(tik > once);
    zamanlayici->stop();
    // The timer is stopped first, so no tick slips in between. After login, each counted tick must
    // have caused exactly one refresh.
    QCOMPARE(yenileme, tik - once);
}

int main(int argc, char** argv) {
    // The program's own application object, so errors escaping handlers reach the handler.
    TApplication app(argc, argv);
    TstListeMain test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listemain.moc"
