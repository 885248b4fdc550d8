// The theme turns the settings' Windows colours into the program's style.
#include "core/TProperties.h"
#include "shell/TTema.h"

#include <QTemporaryDir>
#include <QtTest>

class TstTema : public QObject {
    Q_OBJECT
private slots:
    void windowsRengi_data();
    void windowsRengi();
    void stilAyarlarinRenkleriyle();
};

void TstTema::windowsRengi_data() {
    QTest::addColumn<int>("bgr");
    QTest::addColumn<QString>("renk");
    // Each bgr integer is read as $BBGGRR with red in the low byte: 5421823 is $52BAFF, so red FF,
    // green BA and blue 52 give #ffba52.
    QTest::newRow("gri") << 12303291 << "#bbbbbb";
    QTest::newRow("tuş sonu $52BAFF") << 5421823 << "#ffba52";
    QTest::newRow("maliyet $8BB5C2") << 9156034 << "#c2b58b";
    QTest::newRow("kampanya $FFFF00") << 16776960 << "#00ffff";
    QTest::newRow("siyah") << 0 << "#000000";
}

void TstTema::windowsRengi() {
    QFETCH(int, bgr);
    QFETCH(QString, renk);
    // WindowsRengi must swap the low and high bytes; the grey and black rows are symmetric and
    // would pass without the swap, so the other rows carry the check.
    QCOMPARE(WindowsRengi(bgr).name(), renk);
}

void TstTema::stilAyarlarinRenkleriyle() {
    QTemporaryDir klasor;
    TProperties ayarlar(klasor.path());
    ayarlar.FP_NameBarColorStar = 0x0000FF; // red in $BBGGRR
    ayarlar.FP_ComponentsFocusColor = 0xFF0000;
    // The two colours the test sets must appear byte-swapped in the sheet, 0x0000FF as #ff0000 and
    // 0xFF0000 as #0000ff, while #bbbbbb comes from a colour the test leaves unset.
    const TTema tema(ayarlar);
    const QString stil = tema.stilSayfasi();
    QVERIFY(stil.contains(QStringLiteral("#bbbbbb")));
    QVERIFY(stil.contains(QStringLiteral("stop:0 #ff0000")));
    QVERIFY(stil.contains(QStringLiteral("background-color: #0000ff")));
    QCOMPARE(tema.grid().kampanya.name(), QStringLiteral("#00ffff"));
    QCOMPARE(tema.grid().secim.name(), QStringLiteral("#666666"));
}

QTEST_GUILESS_MAIN(TstTema)
#include "tst_tema.moc"
