// The code list a complementary group hands to the search: every code in the search's
// Turkish-letter form, quoted, with its own quotes doubled so it cannot end the list early.
#include "catalogue/TfrmTamamlayiciUrun.h"

#include <QtTest>

class TstTamamlayiciKodlari : public QObject {
    Q_OBJECT
private slots:
    void kodListesi_data();
    void kodListesi();
};

void TstTamamlayiciKodlari::kodListesi_data() {
    QTest::addColumn<QStringList>("kodlar");
    QTest::addColumn<QString>("metin");
    QTest::newRow("one code") << QStringList{QStringLiteral("VLM-1")}
                              << QStringLiteral(" ('VLM-1')");
    QTest::newRow("two codes") << QStringList{QStringLiteral("A"), QStringLiteral("B")}
                               << QStringLiteral(" ('A','B')");
    QTest::newRow("quote inside") << QStringList{QStringLiteral("O'NEIL"), QStringLiteral("X''Y")}
                                  << QStringLiteral(" ('O''NEIL','X''''Y')");
    QTest::newRow("a code that tries to close the list")
        << QStringList{QStringLiteral("A'),('B")} << QStringLiteral(" ('A''),(''B')");
    QTest::newRow("Turkish letters")
        << QStringList{QStringLiteral("ŞşİıĞğ-ÇÖÜ")}
        << QStringLiteral(" ('\u00fe\u00de\u00dd\u00fd\u00d0\u00f0-ÇÖÜ')");
}

void TstTamamlayiciKodlari::kodListesi() {
    QFETCH(QStringList, kodlar);
    QFETCH(QString, metin);
    QCOMPARE(TfrmTamamlayiciUrun::KodListesi(kodlar), metin);
}

QTEST_GUILESS_MAIN(TstTamamlayiciKodlari)
#include "tst_tamamlayici_kodlari.moc"
