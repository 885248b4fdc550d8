// What the search page reads beside the list: the catalogue view's pictures by code
// (ap_ListeResimleri, through the client's TKatalogResimleri) and the row cap
// (ap_AramaSatirSiniri). The fixed demo products give known pictures at every scale.
#include "urun/TKatalogResimleri.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/OturumluBaglanti.h"
#include "support/TTestVeritabani.h"

#include <QtTest>

#include <memory>

namespace {

const QString Resimli = QStringLiteral("VLM-NVF-10001");    // one JPEG
const QString IkiResimli = QStringLiteral("VLM-ŞHB-70001"); // two JPEGs, "_on" first
// This code has no JPEG of its own, so oku returns nothing for it. yalnizJpeg adds documents for
// it and deletes them again.
const QString Resimsiz = QStringLiteral("VLM-DRP-10002");

} // namespace

// All slots share the one database opened in initTestCase. The slots that change TBLEVRAK or
// tb_ayarlar put the rows back before they compare, so the demo data stays the same for the slots
// after them.
class TstListeResimleri : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void ilkJpegKodla();
    void katalogSatirlariResimsiz();
    void yalnizJpeg();
    void uzunListeParcalanir();
    void resimHakkiOlmayanaResimYok();
    void bozukListe_data();
    void bozukListe();
    void satirSiniri_data();
    void satirSiniri();

private:
    QByteArray evraktan(const QString& kod, const QString& dosya) const;
    // Runs a statement that returns no rows on the fixture's own connection, which is the session
    // DestekGirisi logged in.
    void calistir(const QString& metin) const { TSorgu(m_vt->db(), metin).calistir(); }

    // Stays null when the test database is not ready. In that case initTestCase skips every slot.
    std::unique_ptr<TTestVeritabani> m_vt;
};

// The reads in later slots go through m_vt->db(), so they run under the support login made here.
// resimHakkiOlmayanaResimYok shows that the session's user decides whether any pictures come back.
void TstListeResimleri::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    const TDemoGirisi destek = DestekGirisi(*m_vt);
    QVERIFY2(destek.kabul(), qPrintable(destek.hata));
}

void TstListeResimleri::cleanupTestCase() {
    m_vt.reset();
}

// Returns the stored bytes of one document of a product. If no such row exists it returns an empty
// QByteArray, so a comparison against a missing file fails unless the other side is empty too.
QByteArray TstListeResimleri::evraktan(const QString& kod, const QString& dosya) const {
    TSorgu q(m_vt->db(), "SELECT BILGI FROM TBLEVRAK WHERE KOD = :KOD AND DOSYAADI = :DOSYA");
    q.param("KOD", kod).param("DOSYA", dosya).ac();
    return q.bos() ? QByteArray() : q.alan("BILGI").toByteArray();
}

// One row per code that has a picture, its first JPEG; unknown codes, codes without a picture
// and codes in quotes bring nothing.
void TstListeResimleri::ilkJpegKodla() {
    // The list repeats Resimli and holds a code made of quotes, brackets and a backslash. The
    // duplicate ends up as one key in the hash, and the odd code neither breaks the call nor
    // matches anything, so only two entries remain.
    const QHash<QString, QByteArray> resimler = TKatalogResimleri::oku(
        m_vt->db(), {Resimli, IkiResimli, Resimsiz, QStringLiteral("YOK-BÖYLE"),
                     QStringLiteral("x'\"],[\\"), Resimli});
    QCOMPARE(resimler.size(), 2);
    // The bytes FF D8 FF open every JPEG file.
    QVERIFY(resimler.value(Resimli).startsWith("\xff\xd8\xff"));
    QCOMPARE(resimler.value(Resimli), evraktan(Resimli, QStringLiteral("NVF10001.JPG")));
    QCOMPARE(resimler.value(IkiResimli), evraktan(IkiResimli, QStringLiteral("SHB70001_on.jpg")));
    // The product has two pictures, and the "_on" file is the one returned, not the "_yan" file.
    QVERIFY(resimler.value(IkiResimli) != evraktan(IkiResimli, QStringLiteral("SHB70001_yan.jpg")));
    // An empty list of codes gives an empty hash and does not raise an error.
    QVERIFY(TKatalogResimleri::oku(m_vt->db(), {}).isEmpty());

    // Calling the server query directly with a null list gives no rows rather than an error.
    TSorgu bos(m_vt->db(), TKatalogResimleri::Sorgu);
    bos.paramNull("KODLAR").ac();
    QVERIFY(bos.bos());
}

// The catalogue view's rows carry no picture any more; the icon still says which have one.
void TstListeResimleri::katalogSatirlariResimsiz() {
    TSorgu q(m_vt->db(), "EXEC ap_ListeNew :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,"
                         ":ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,"
                         ":ISPLASIYER");
    for (const char* ad : {"MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL",
                           "MUADIL", "TAMAMLAYICI", "STOKDURUM"})
        q.param(QLatin1String(ad), QString());
    q.param("METIN", QStringLiteral("VLM-"))
        .param("CARIKOD", QStringLiteral("120.01.001"))
        .param("KMP", false)
        .param("YENI", false)
        .param("ISPLASIYER", false)
        .ac();
    // The text "VLM-" matches more than 100 demo products for this dealer, so the loop below
    // checks many rows.
    QVERIFY(q.kayitSayisi() > 100);
    int resimli = 0;
    for (const QSqlRecord& r : q.satirlar()) {
        QVERIFY(r.value("STOK_IMG").isNull());
        // IMG is summed over all rows, so a total above zero shows that at least one row is still
        // flagged as having a picture.
        resimli += r.value("IMG").toInt();
    }
    QVERIFY(resimli > 0);
}

// Another kind of file of a product is not the catalogue's picture.
void TstListeResimleri::yalnizJpeg() {
    // A PNG and a ".jpeg" file are both added for a product with no picture. Only the ".jpeg"
    // bytes should come back, which shows that the extension decides and is not case-bound to
    // ".JPG".
    calistir("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) "
             "VALUES ('VLM-DRP-10002', 'DRP10002.png', '\\x89504e47'::bytea), "
             "('VLM-DRP-10002', 'DRP10002.jpeg', '\\xffd8ffe0'::bytea)");
    const QHash<QString, QByteArray> resimler = TKatalogResimleri::oku(m_vt->db(), {Resimsiz});
    // The rows are deleted before the QCOMPARE. A failing QCOMPARE returns from the slot, and
    // deleting first keeps the added rows from leaking into other slots.
    calistir("DELETE FROM TBLEVRAK WHERE KOD = 'VLM-DRP-10002'");
    QCOMPARE(resimler.value(Resimsiz), QByteArray::fromHex("ffd8ffe0"));
}

// The server takes a screen of codes a call; the client splits a longer list.
void TstListeResimleri::uzunListeParcalanir() {
    QStringList kodlar;
    // With EnFazlaKod at 100 the list has 230 unknown codes. IkiResimli is inserted at index 105,
    // which lands it in the second chunk of 100. Resimli is appended last, at index 230, which
    // lands it in the third chunk. Both are found only if every chunk is sent.
    for (int i = 0; i < 2 * TKatalogResimleri::EnFazlaKod + 30; ++i)
        kodlar << QStringLiteral("YOK-%1").arg(i);
    kodlar << Resimli;
    kodlar.insert(TKatalogResimleri::EnFazlaKod + 5, IkiResimli);
    const QHash<QString, QByteArray> resimler = TKatalogResimleri::oku(m_vt->db(), kodlar);
    QCOMPARE(resimler.size(), 2);
    QVERIFY(resimler.contains(Resimli));
    QVERIFY(resimler.contains(IkiResimli));
}

// A dealer terminal that may not see pictures (120.02.001, terminal 1) gets none by code
// either; its neighbour with the right gets them.
void TstListeResimleri::resimHakkiOlmayanaResimYok() {
    const TOturumluBaglanti resimsiz(*m_vt, QStringLiteral("120.02.001"));
    const TOturumluBaglanti resimli(*m_vt, QStringLiteral("120.01.001"));
    QVERIFY2(resimsiz.acik() && resimli.acik(), qPrintable(resimsiz.hata() + resimli.hata()));
    // A terminal without picture rights gets an empty hash, not an error.
    QVERIFY(TKatalogResimleri::oku(resimsiz.db(), {Resimli, IkiResimli}).isEmpty());
    QCOMPARE(TKatalogResimleri::oku(resimli.db(), {Resimli, IkiResimli}).size(), 2);
}

void TstListeResimleri::bozukListe_data() {
    QTest::addColumn<QString>("kodlar");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("JSON değil") << "VLM-NVF-10001"
                                << "Resim listesi okunamadı";
    QTest::newRow("dizi değil") << "{\"a\": 1}"
                                << "Resim listesi okunamadı";
    // The loop runs from 0 through EnFazlaKod inclusive, which gives one code too many. With
    // EnFazlaKod at 100 that is 101 codes, "K0" through "K100", and the expected message names
    // that limit of 100.
    QString cok = QStringLiteral("[");
    for (int i = 0; i <= TKatalogResimleri::EnFazlaKod; ++i)
        cok += QStringLiteral("%1\"K%2\"").arg(i ? "," : "").arg(i);
    cok += QLatin1Char(']');
    QTest::newRow("çok kod") << cok << "en çok 100 ürünün resmi";
}

void TstListeResimleri::bozukListe() {
    QFETCH(QString, kodlar);
    QFETCH(QString, mesaj);
    // The raw text is bound straight to the server query, without going through TKatalogResimleri,
    // so the server's own checks are what is being tested.
    TSorgu q(m_vt->db(), TKatalogResimleri::Sorgu);
    q.param("KODLAR", kodlar);
    try {
        q.ac();
        QFAIL("the list was taken");
    } catch (const EDatabaseError& hata) {
        // Any EDatabaseError whose text contains the expected words passes. If ac() succeeds
        // instead, QFAIL ends the row.
        QVERIFY2(hata.metin().contains(mesaj), qPrintable(hata.metin()));
    }
}

void TstListeResimleri::satirSiniri_data() {
    QTest::addColumn<int>("ayar");
    QTest::addColumn<int>("sinir");
    QTest::newRow("demo") << 2000 << 2000;
    // A setting of 0 or a negative number falls back to 2000, which is also the demo's own value.
    QTest::newRow("beş") << 5 << 5;
    QTest::newRow("sıfır: olağan sınır") << 0 << 2000;
    QTest::newRow("eksi: olağan sınır") << -3 << 2000;
}

void TstListeResimleri::satirSiniri() {
    QFETCH(int, ayar);
    QFETCH(int, sinir);
    TSorgu(m_vt->db(), "UPDATE tb_ayarlar SET ARAMA_SATIR_SINIRI = :S").param("S", ayar).calistir();
    TSorgu q(m_vt->db(), "EXEC ap_AramaSatirSiniri");
    q.ac();
    // The cap is restored to 2000 before the checks, so a failing QCOMPARE does not leave the
    // changed setting for later slots.
    calistir("UPDATE tb_ayarlar SET ARAMA_SATIR_SINIRI = 2000");
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(q.alan("SINIR").toInt(), sinir);
}

QTEST_MAIN(TstListeResimleri)
#include "tst_liste_resimleri.moc"
