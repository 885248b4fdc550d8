// The desktop pop-up: its texts, its place in the bottom right corner, the keyboard left with
// the window the user works in, a click running the caller's action, and closing by itself
// after fading out.
#include "shell/TMasaustuUyarisi.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

class TstMasaustuUyarisi : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void metinlerVeYeri();
    void klavyeyiAlmaz();
    void tiklayincaIslemVeKapanir();
    void kendiligindenKapanir();

private:
    // Owns the main window; resetting it in cleanup destroys the window and the line edit parented
    // to it.
    std::unique_ptr<QWidget> m_ana;
    // Owned by m_ana through its parent, so this pointer is valid only between init and cleanup.
    QLineEdit* m_kutu = nullptr;
};

void TstMasaustuUyarisi::init() {
    m_ana = std::make_unique<QWidget>();
    m_kutu = new QLineEdit(m_ana.get());
    (new QVBoxLayout(m_ana.get()))->addWidget(m_kutu);
    m_ana->resize(400, 300);
    m_ana->show();
    m_ana->activateWindow();
    m_kutu->setFocus();
    // Waits until the window is really active, so later checks that the pop-up left activation and
    // focus with it are meaningful.
    QVERIFY(QTest::qWaitForWindowActive(m_ana.get()));
}

void TstMasaustuUyarisi::cleanup() {
    m_ana.reset();
}

void TstMasaustuUyarisi::metinlerVeYeri() {
    // Parent window, message, count text and an empty action; the QPointer turns null once the
    // pop-up deletes itself.
    QPointer<TMasaustuUyarisi> uyari =
        PopupMessage(m_ana.get(), QStringLiteral("120.01.001 Şahin Oto Yedek Parça Ltd. Şti."),
                     QStringLiteral("3"), {});
    QVERIFY(uyari && uyari->isVisible());
    // The title wraps the count in parentheses after "Uyari": the count "3" gives "Uyari (3)".
    QCOMPARE(uyari->baslik(), QStringLiteral("Uyari (3)"));
    QCOMPARE(uyari->mesaj(), QStringLiteral("120.01.001 Şahin Oto Yedek Parça Ltd. Şti."));
    const QRect alan = m_ana->screen()->availableGeometry();
    const QRect yer = uyari->frameGeometry();
    QVERIFY2(alan.contains(yer), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                .arg(yer.x())
                                                .arg(yer.y())
                                                .arg(yer.width())
                                                .arg(yer.height())));
    // Together with the contains check above, within 20 pixels of the right and bottom edges of
    // the available area means it sits in the bottom right corner.
    QVERIFY(alan.right() - yer.right() <= 20);
    QVERIFY(alan.bottom() - yer.bottom() <= 20);
    // The message is read whole, not cut to one line.
    QVERIFY(uyari->findChild<QLabel*>(QStringLiteral("lblMesaj"))->wordWrap());
    uyari->close();
}

void TstMasaustuUyarisi::klavyeyiAlmaz() {
    QPointer<TMasaustuUyarisi> uyari =
        PopupMessage(m_ana.get(), QStringLiteral("m"), QStringLiteral("1"), {});
    QVERIFY(QTest::qWaitForWindowExposed(uyari.data()));
    // Showing the pop-up must not take activation or focus from the main window, so typing still
    // reaches the line edit.
    QCOMPARE(QApplication::activeWindow(), m_ana.get());
    QCOMPARE(QApplication::focusWidget(), m_kutu);
    QTest::keyClicks(m_kutu, QStringLiteral("abc"));
    QCOMPARE(m_kutu->text(), QStringLiteral("abc"));
    uyari->close();
}

void TstMasaustuUyarisi::tiklayincaIslemVeKapanir() {
    int tiklama = 0;
    QPointer<TMasaustuUyarisi> uyari =
        PopupMessage(m_ana.get(), QStringLiteral("m"), QStringLiteral("1"), [&] { ++tiklama; });
    QVERIFY(QTest::qWaitForWindowExposed(uyari.data()));
    // Only the left button runs the action; the right click must leave the counter at 0.
    QTest::mouseClick(uyari.data(), Qt::RightButton);
    QCOMPARE(tiklama, 0);
    QTest::mouseClick(uyari.data(), Qt::LeftButton);
    QCOMPARE(tiklama, 1);
    // QTRY polls with the event loop running, so deletion that happens on a later pass is still
    // seen.
    QTRY_VERIFY(!uyari);
}

void TstMasaustuUyarisi::kendiligindenKapanir() {
    QPointer<TMasaustuUyarisi> uyari =
        PopupMessage(m_ana.get(), QStringLiteral("m"), QStringLiteral("1"), {});
    // Whole lifetime is fade-in steps, then the stay, then fade-out steps; for instance Adim 10,
    // GirisAdimMs 30, KalisMs 3000 and CikisAdimMs 50 would give 300 + 3000 + 500 = 3800 ms.
    const int toplam = TMasaustuUyarisi::Adim * TMasaustuUyarisi::GirisAdimMs +
                       TMasaustuUyarisi::KalisMs +
                       TMasaustuUyarisi::Adim * TMasaustuUyarisi::CikisAdimMs;
    // Still there while it stays on the screen.
    QTest::qWait(TMasaustuUyarisi::KalisMs / 2);
    QVERIFY(uyari);
    // The extra 3000 ms absorbs timer delays and event processing beyond the nominal lifetime.
    QTRY_VERIFY_WITH_TIMEOUT(!uyari, toplam + 3000);
}

QTEST_MAIN(TstMasaustuUyarisi)
#include "tst_masaustu_uyarisi.moc"
