// The document API's table of method numbers: the building sequence's numbers land in the
// fields the server's save reads, the explanation numbers in their places, and a number the
// document does not have is an error, not a silently dropped value.
#include "erp/ErpMetotlari.h"
#include "erp/FatUst.h"

#include <QDate>
#include <QtTest>

#include <stdexcept>

// Each private slot is a QtTest case; a slot with a matching _data slot runs once per row that the
// _data slot adds, reading the row's columns with QFETCH.
class TstErpBelge : public QObject {
    Q_OBJECT
private slots:
    void ustAlanlari_data();
    void ustAlanlari();
    void kalemAlanlari_data();
    void kalemAlanlari();
    void notParcalari();
    void stokKodu_data();
    void stokKodu();
    void bilinmeyenNumara();
};

// A row with acik -1 expects the number's value under the named JSON key; otherwise it expects it
// at that index of the "acik" array. The explanation numbers step by 2 per slot, so 106 is slot 2,
// 108 slot 3, 122 slot 10 and 128 slot 13.
void TstErpBelge::ustAlanlari_data() {
    QTest::addColumn<int>("no");
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<int>("acik");
    QTest::newRow("belge no") << 6 << "belge_no" << -1;
    QTest::newRow("cari") << 4 << "cari_kodu" << -1;
    QTest::newRow("tarih 148") << 148 << "tarih" << -1;
    QTest::newRow("açıklama") << 20 << "aciklama" << -1;
    QTest::newRow("plasiyer") << 62 << "plasiyer_kodu" << -1;
    QTest::newRow("nakliye") << 42 << "nakliye_tutar" << -1;
    QTest::newRow("sevk tipi") << 106 << "acik" << 2;
    QTest::newRow("sevk firma") << 108 << "acik" << 3;
    QTest::newRow("gönderen") << 122 << "acik" << 10;
    QTest::newRow("nakliye yazısı") << 128 << "acik" << 13;
}

void TstErpBelge::ustAlanlari() {
    QFETCH(int, no);
    QFETCH(QString, anahtar);
    QFETCH(int, acik);
    FatUst u;
    // The same string goes to every number, so one row proves both where it lands and that it is
    // read back unchanged.
    u.yaz(no, QStringLiteral("değer"));
    const QJsonObject j = u.json();
    // A negative acik marks a named field; any other value is the array index to look at.
    if (acik < 0)
        QCOMPARE(j.value(anahtar).toString(), QStringLiteral("değer"));
    else
        QCOMPARE(j.value("acik").toArray().at(acik).toString(), QStringLiteral("değer"));
    // Whichever single slot was written, the array still has 14 entries, so the server gets a list
    // of fixed length with the untouched slots filled.
    QCOMPARE(j.value("acik").toArray().size(), 14);
    // oku with the same number returns what yaz stored, so the table maps numbers in both
    // directions.
    QCOMPARE(u.oku(no).toString(), QStringLiteral("değer"));
}

void TstErpBelge::kalemAlanlari_data() {
    QTest::addColumn<int>("no");
    QTest::addColumn<QString>("anahtar");
    // The item numbers are not a run: the discounts isk1 to isk6 sit at 24, 26, 192, 234, 236 and
    // 238, so each number needs its own table entry.
    const std::pair<int, const char*> satirlar[] = {
        {8, "miktar"}, {18, "brut_fiyat"}, {22, "kdv_orani"}, {24, "isk1"},  {26, "isk2"},
        {192, "isk3"}, {234, "isk4"},      {236, "isk5"},     {238, "isk6"}, {112, "depo_kodu"},
        {36, "fiyat"}, {54, "aciklama"},   {158, "birim"},    {32, "birim2"}};
    // Each row is named by its number, so a failing row shows which number was mapped wrongly.
    for (const auto& [no, anahtar] : satirlar)
        QTest::addRow("%d", no) << no << QString::fromLatin1(anahtar);
}

void TstErpBelge::kalemAlanlari() {
    QFETCH(int, no);
    QFETCH(QString, anahtar);
    FatUst u;
    // kalemEkle returns the new item, so yaz on it fills that item and not the header.
    u.kalemEkle(QStringLiteral("VLM-1")).yaz(no, 12.5);
    QCOMPARE(u.json().value("kalemler").toArray().at(0).toObject().value(anahtar).toDouble(), 12.5);
}

// A note of 250 characters goes out as pieces of 100, 100 and 50 into fields 8 to 10.
void TstErpBelge::notParcalari() {
    // The middle piece uses a letter that takes two bytes in UTF-8, so the 100-piece split is
    // checked in characters, not bytes.
    const QString n = QString(100, 'a') + QString(100, QChar(u'ş')) + QString(50, 'c');
    FatUst u;
    // These numbers sit at acik slots 7, 8 and 9, the same two-per-slot step as in
    // ustAlanlari_data.
    const int nolar[] = {116, 118, 120};
    for (int i = 0; i < 3; ++i)
        u.yaz(nolar[i], n.mid(i * 100, 100));
    u.yaz(8, QDate(2026, 12, 1));
    const QJsonObject j = u.json();
    const QJsonArray acik = j.value("acik").toArray();
    QCOMPARE(acik.at(7).toString(), QString(100, 'a'));
    QCOMPARE(acik.at(8).toString(), QString(100, QChar(u'ş')));
    QCOMPARE(acik.at(9).toString(), QString(50, 'c'));
    QCOMPARE(j.value("tarih").toString(), QStringLiteral("2026-12-01"));
}

// The stock code is cut at the first "_K" and everything after it is dropped: "VLM_K1_K2" becomes
// "VLM". A lowercase "_k" is not a marker and stays.
void TstErpBelge::stokKodu_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("erp");
    QTest::newRow("düz") << "VLM-0001"
                         << "VLM-0001";
    QTest::newRow("_K ekli") << "VLM-0001_K2"
                             << "VLM-0001";
    QTest::newRow("iki _K") << "VLM_K1_K2"
                            << "VLM";
    QTest::newRow("küçük k değil") << "VLM-0001_k2"
                                   << "VLM-0001_k2";
}

void TstErpBelge::stokKodu() {
    QFETCH(QString, kod);
    QFETCH(QString, erp);
    FatUst u;
    // The cut happens when the item is added, with no field written, so the JSON's stok_kodu
    // already holds the shortened code.
    u.kalemEkle(kod);
    QCOMPARE(u.json().value("kalemler").toArray().at(0).toObject().value("stok_kodu").toString(),
             erp);
}

// Header number 7 and item number 157 have no entry, so yaz throws std::invalid_argument instead
// of dropping the value. 130 would be acik slot 14, one past the 14 slots, and the lookup
// functions return nullptr for it.
void TstErpBelge::bilinmeyenNumara() {
    FatUst u;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, u.yaz(7, 1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, u.kalemEkle("X").yaz(157, 1));
    QVERIFY(FatUstAlani(130) == nullptr);
    QVERIFY(FatKalemAlani(157) == nullptr);
}

// Runs the test with a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TstErpBelge)
#include "tst_erp_belge.moc"
