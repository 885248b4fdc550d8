// The message, confirmation and busy windows, driven by their controls' names.
#include "core/DialogService.h"
#include "shell/uPreloader.h"
#include "shell/uSorgu.h"
#include "shell/uUyari.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Clicks a button of the modal window as soon as it is up, so exec() returns.
void modalTusunaBas(const char* tusAdi, QString* gorulenMetin = nullptr) {
    // A zero-time single shot runs only when the event loop spins, that is, inside the exec() of
    // the dialog call that follows. So it must be armed before that call. It reads lblMesaj before
    // clicking.
    QTimer::singleShot(0, [=] {
        QWidget* pencere = QApplication::activeModalWidget();
        QVERIFY(pencere);
        if (gorulenMetin)
            *gorulenMetin = pencere->findChild<QLabel*>(QStringLiteral("lblMesaj"))->text();
        auto* tus = pencere->findChild<QPushButton*>(QLatin1String(tusAdi));
        QVERIFY(tus);
        tus->click();
    });
}

} // namespace

class TstDialogs : public QObject {
    Q_OBJECT
private slots:
    void mesajPenceresiResimleri_data();
    void mesajPenceresiResimleri();
    void mesajPenceresiKopyalarVeKapanir();
    void onayPenceresiCevaplari_data();
    void onayPenceresiCevaplari();
    void gercekServisPencereleriGosterir();
    void mesgulPenceresi();
};

// The ints 0, 1 and 2 are cast to TMesajTipi, and each type must show just its own image.
void TstDialogs::mesajPenceresiResimleri_data() {
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("gorunenResim");
    QTest::newRow("olumlu") << 0 << "imgOlumlu";
    QTest::newRow("dikkat") << 1 << "imgDikkat";
    QTest::newRow("uyari") << 2 << "imgUyari";
}

void TstDialogs::mesajPenceresiResimleri() {
    QFETCH(int, tip);
    QFETCH(QString, gorunenResim);
    TfrmUyari pencere;
    pencere.hazirla(QStringLiteral("Sipariş kaydedildi"), static_cast<TMesajTipi>(tip));
    pencere.show();
    QCOMPARE(pencere.size(), QSize(360, 257));
    QVERIFY(pencere.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(pencere.windowTitle().isEmpty());
    // All three images exist and carry a pixmap whatever the type; only the chosen one is visible.
    for (const char* ad : {"imgOlumlu", "imgDikkat", "imgUyari"}) {
        auto* resim = pencere.findChild<QLabel*>(QLatin1String(ad));
        QVERIFY(resim);
        QCOMPARE(resim->isVisible(), gorunenResim == QLatin1String(ad));
        QVERIFY(!resim->pixmap().isNull());
    }
    auto* etiket = pencere.findChild<QLabel*>(QStringLiteral("lblMesaj"));
    QCOMPARE(etiket->text(), QStringLiteral("Sipariş kaydedildi"));
    QVERIFY(etiket->wordWrap());
    QCOMPARE(etiket->font().pixelSize(), 13);
    QVERIFY(etiket->font().bold());
}

void TstDialogs::mesajPenceresiKopyalarVeKapanir() {
    TfrmUyari pencere;
    // Markup must come out as written, not rendered.
    const QString metin = QStringLiteral("<b>Hata : </b> ÇĞİÖŞÜ çğıöşü");
    pencere.hazirla(metin, TMesajTipi::Dikkat);
    pencere.open();
    // Copy puts the raw text on the clipboard and leaves the window open.
    pencere.findChild<QPushButton*>(QStringLiteral("btnCopy"))->click();
    QCOMPARE(QApplication::clipboard()->text(), metin);
    QVERIFY(pencere.isVisible());
    auto* tamam = pencere.findChild<QPushButton*>(QStringLiteral("btnTamam"));
    QCOMPARE(tamam->text(), QStringLiteral("Tamam"));
    // Tamam is the default button, so pressing Return would also close the window.
    QVERIFY(tamam->isDefault());
    tamam->click();
    QVERIFY(!pencere.isVisible());
    QCOMPARE(pencere.result(), int(QDialog::Accepted));
}

void TstDialogs::onayPenceresiCevaplari_data() {
    QTest::addColumn<QString>("eylem");
    QTest::addColumn<int>("sonuc");
    QTest::newRow("Evet") << "btnEvet" << int(QDialog::Accepted);
    QTest::newRow("Hayır") << "btnHayir" << int(QDialog::Rejected);
    // Escape rejects the window, just as Hayır does.
    QTest::newRow("Escape") << "escape" << int(QDialog::Rejected);
}

void TstDialogs::onayPenceresiCevaplari() {
    QFETCH(QString, eylem);
    QFETCH(int, sonuc);
    TfrmSorgu pencere;
    pencere.hazirla(QStringLiteral("Programdan çıkılacak eminmisiniz?."));
    pencere.open();
    QCOMPARE(pencere.windowTitle(), QStringLiteral("Onay"));
    QCOMPARE(pencere.size(), QSize(326, 220));
    QCOMPARE(pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->text(),
             QStringLiteral("Evet"));
    QCOMPARE(pencere.findChild<QPushButton*>(QStringLiteral("btnHayir"))->text(),
             QStringLiteral("Hayır"));
    QVERIFY(pencere.findChild<QLabel*>(QStringLiteral("imgSorgu")));
    if (eylem == QLatin1String("escape"))
        QTest::keyClick(&pencere, Qt::Key_Escape);
    else
        pencere.findChild<QPushButton*>(eylem)->click();
    QVERIFY(!pencere.isVisible());
    QCOMPARE(pencere.result(), sonuc);
}

void TstDialogs::gercekServisPencereleriGosterir() {
    // No test service installed: the real windows come up and answer.
    QString gorulen;
    // Armed before OnayAl; Evet makes OnayAl return true and captures the question it showed.
    modalTusunaBas("btnEvet", &gorulen);
    QVERIFY(OnayAl(QStringLiteral("Silinsin mi?")));
    QCOMPARE(gorulen, QStringLiteral("Silinsin mi?"));
    modalTusunaBas("btnHayir");
    QVERIFY(!OnayAl(QStringLiteral("Silinsin mi?")));
    modalTusunaBas("btnTamam", &gorulen);
    // Type 0 is the positive message; Tamam closes it.
    MesajGoster(QStringLiteral("Tamamlandı"), 0);
    QCOMPARE(gorulen, QStringLiteral("Tamamlandı"));
}

void TstDialogs::mesgulPenceresi() {
    TfrmPreloader pencere;
    QCOMPARE(pencere.size(), QSize(179, 42));
    QCOMPARE(pencere.findChild<QLabel*>()->text(), QStringLiteral("Lütfen Bekleyin..."));
    {
        // The busy window stays visible for as long as TMesgulPenceresi lives and is hidden when
        // its scope ends.
        TMesgulPenceresi mesgul(&pencere);
        QVERIFY(pencere.isVisible());
    }
    QVERIFY(!pencere.isVisible());
}

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
