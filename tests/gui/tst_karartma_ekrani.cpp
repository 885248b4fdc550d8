// The dimming on a real X server without a window manager: the message window is seen and
// can be used over a dimmed, not blackened, main window. The offscreen platform has no
// window stacking and no screen, so this program starts its own Xvfb.
#include "app/TApplication.h"
#include "app/WorkAreaPages.h"
#include "core/TProperties.h"
#include "shell/uListeMain.h"
#include "shell/uUyari.h"
#include "support/ScriptedDialogs.h"
#include "support/TSanalEkran.h"

#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QImage ekranResmi() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// The mean brightness of the screen outside one rectangle.
double disindakiParlaklik(const QImage& ekran, const QRect& haric) {
    qint64 toplam = 0;
    qint64 sayi = 0;
    for (int y = 0; y < ekran.height(); y += 2)
        for (int x = 0; x < ekran.width(); x += 2)
            if (!haric.contains(x, y)) {
                toplam += qGray(ekran.pixel(x, y));
                ++sayi;
            }
    return sayi ? double(toplam) / double(sayi) : 0.0;
}

// The share of pixels where the screen differs from what the window paints itself.
double farkOrani(const QImage& ekran, const QRect& alan, const QImage& pencere) {
    const QImage bolge = ekran.copy(alan);
    const QImage kendi = pencere.convertToFormat(QImage::Format_RGB32);
    if (bolge.size() != kendi.size())
        return 1.0;
    qint64 farkli = 0;
    for (int y = 0; y < bolge.height(); ++y)
        for (int x = 0; x < bolge.width(); ++x) {
            const QRgb a = bolge.pixel(x, y);
            const QRgb b = kendi.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > 16 || qAbs(qGreen(a) - qGreen(b)) > 16 ||
                qAbs(qBlue(a) - qBlue(b)) > 16)
                ++farkli;
        }
    return double(farkli) / double(bolge.width() * bolge.height());
}

} // namespace

class TstKarartmaEkrani : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mesajKararanPencereninUstunde();

private:
    QTemporaryDir m_klasor;
};

void TstKarartmaEkrani::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_klasor.isValid());
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TstKarartmaEkrani::mesajKararanPencereninUstunde() {
    TScriptedDialogService dialoglar;
    TfrmListeMain ana(WorkAreaPages(), m_klasor.path());
    ana.durum().girisOK = true;
    ana.context().properties->EkrarKarartma = true;
    // No window manager to maximise it: the whole screen by hand, as the program does.
    ana.setGeometry(QGuiApplication::primaryScreen()->geometry());
    ana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ana));
    const QRect ekranAlani = QGuiApplication::primaryScreen()->geometry();
    QTRY_VERIFY(disindakiParlaklik(ekranResmi(), QRect()) > 100);
    const QImage once = ekranResmi();

    TfrmUyari mesaj(&ana);
    mesaj.hazirla(QStringLiteral("Aranan kriterlere uygun ürün bulunamadı"), TMesajTipi::Dikkat);
    mesaj.open();
    QVERIFY(QTest::qWaitForWindowExposed(&mesaj));
    const QRect mesajAlani = mesaj.geometry();
    QVERIFY(ekranAlani.contains(mesajAlani));
    const double acik = disindakiParlaklik(once, mesajAlani);

    // The message window's own pixels are on the screen: nothing stands over it.
    QTRY_VERIFY2(farkOrani(ekranResmi(), mesajAlani, mesaj.grab().toImage()) < 0.02,
                 "the message window is covered");
    // Around it the main window is dimmed by black at 100 of 255, not blacked out.
    QTRY_VERIFY2(qAbs(disindakiParlaklik(ekranResmi(), mesajAlani) - acik * 155 / 255) < 8,
                 qPrintable(QStringLiteral("%1 -> %2")
                                .arg(acik)
                                .arg(disindakiParlaklik(ekranResmi(), mesajAlani))));

    // Closing it lifts the dimming.
    auto* tamam = mesaj.findChild<QPushButton*>(QStringLiteral("btnTamam"));
    QVERIFY(tamam);
    QTest::mouseClick(tamam, Qt::LeftButton);
    QTRY_VERIFY(!mesaj.isVisible());
    QTRY_VERIFY(qAbs(disindakiParlaklik(ekranResmi(), mesajAlani) - acik) < 2);
}

int main(int argc, char** argv) {
    TSanalEkran ekran;
    if (!ekran.basladi()) {
        fprintf(stderr, "no virtual screen: %s\n", qPrintable(ekran.hata()));
        return 1;
    }
    ekran.kullan();
    TApplication app(argc, argv);
    TstKarartmaEkrani test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_karartma_ekrani.moc"
