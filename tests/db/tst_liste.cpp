// The product search on the server: ap_Liste and ap_ListeNew as the search page calls them, the
// filter lists, the hint procedures and the client's own statements on the product tables.
// The fixed demo products (server/demo/urunler.sql) give known rows at every scale. The
// fixture works as sales support, which may price for every customer; what the other users'
// sessions may do is tried on connections of their own.
#include "urun/TIpucuKaynaklari.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "core/uVariables.h"
#include "shell/TKolonDuzeni.h"
#include "support/EszamanliBaglantilar.h"
#include "support/OturumluBaglanti.h"
#include "support/TTestVeritabani.h"

#include <QScopeGuard>
#include <QSqlRecord>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Parameter tail that follows "EXEC <procedure> " for both search procedures: fourteen named
// placeholders in the order the procedures take them. ara binds each one by name. aramaYetkisi and
// the concurrent test first set every name from parametreAdlari to an empty string, then bind the
// text and the three flags.
const QString ListeMetni = QStringLiteral(
    ":METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
    ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");

// One search's criteria, with one field per placeholder of ListeMetni. The three bools feed KMP,
// YENI and ISPLASIYER; every other field is a string, and an empty string stands for "not chosen".
// Q_DECLARE_METATYPE below lets whole Kriter values travel through the data-driven tests.
struct Kriter {
    QString metin;
    QString marka;
    // Each search prices for 120.01.001 unless a test clears or replaces this, so prices are
    // always computed for some customer by default.
    QString cari = QStringLiteral("120.01.001");
    QString anaGrup;
    QString altGrup1;
    QString altGrup2;
    QString aracMarka;
    QString aracModel;
    QString muadil;
    QString tamamlayici;
    QString durum;
    bool kmp = false;
    bool yeni = false;
    bool plasiyer = false;
};

// Builds a criteria set with only the text filled in, keeping the default customer and all filters
// empty.
Kriter metinle(const QString& metin) {
    Kriter k;
    k.metin = metin;
    return k;
}

// Text the server returns when a connection has no logged-in session; oturumsuzAramaYok looks for
// it inside the error message.
const QString OturumYok = QStringLiteral("Oturum bulunamadı: lütfen yeniden giriş yapın.");

// Rounds to two decimals with halves going up: 2.125 gives floor(212.5 + 0.5) / 100 = 2.13. Every
// expected price in the tests is rounded this way at the same steps the server rounds.
double kurus(double x) {
    return std::floor(x * 100 + 0.5) / 100;
}

// The server's message when a statement is refused, empty when it runs.
QString hataMetni(TSorgu& q) {
    // Only EHata is caught, so any other exception still ends the test. On success q keeps its
    // rows, and callers can go on to read them.
    try {
        q.ac();
        return QString();
    } catch (const EHata& e) {
        return e.metin();
    }
}

} // namespace

// Lets QTest::addColumn<Kriter> and QFETCH(Kriter, …) carry a whole criteria set as one data
// column.
Q_DECLARE_METATYPE(Kriter)

class TstListe : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test slot and skips the whole class when no test database is
    // available; cleanupTestCase runs once after the last slot.
    void initTestCase();
    void cleanupTestCase();

    // QtTest runs these slots in the order they are declared here. degisikliklerAramayaYansir
    // comes last because it renames and then deletes VLM-DRP-10002, which earlier tests rely on.
    void kolonlar();
    void kodYazimlari_data();
    void kodYazimlari();
    void kelimelerHerSirada_data();
    void kelimelerHerSirada();
    void kelimeAyraclari_data();
    void kelimeAyraclari();
    void tekKisaKelime_data();
    void tekKisaKelime();
    void siralama();
    void adOnce();
    void satirSiniri_data();
    void satirSiniri();
    void yenidenYazilanTablo_data();
    void yenidenYazilanTablo();
    void varsayilanSinir_data();
    void varsayilanSinir();
    void bosMetin_data();
    void bosMetin();
    void filtreler_data();
    void filtreler();
    void durumFiltresi_data();
    void durumFiltresi();
    void tamamlayiciListesi_data();
    void tamamlayiciListesi();
    void kotuGirdi_data();
    void kotuGirdi();
    void fiyatlar_data();
    void fiyatlar();
    void kampanyaFiyati_data();
    void kampanyaFiyati();
    void carpanlarOturumdan_data();
    void carpanlarOturumdan();
    void oturumsuzAramaYok_data();
    void oturumsuzAramaYok();
    void cariKoduYetkisi_data();
    void cariKoduYetkisi();
    void aramaYetkisi();
    void miktarGizliBayi_data();
    void miktarGizliBayi();
    void tedarikciAciklamasiOturumdan();
    void eszamanliAramalarKendiFiyatlari();
    void stokIkonu_data();
    void stokIkonu();
    void durumlarVeIsaretler();
    void katalogResmi();
    void filtreListeleri();
    void tedarikciSecici();
    void stokBilgiGetir();
    void ipuclari_data();
    void ipuclari();
    void siparisSatiriIpucu_data();
    void siparisSatiriIpucu();
    void aramaKaydi();
    void kolonDuzeni_data();
    void kolonDuzeni();
    void degisikliklerAramayaYansir();

private:
    // On the fixture's connection unless another is given.
    TSorgu ara(const Kriter& k, const QString& prosedur = QStringLiteral("ap_Liste"),
               const QSqlDatabase& db = QSqlDatabase());
    // Codes of the rows ara returns, in the server's order, so callers can compare orders as well
    // as sets.
    QStringList kodlar(const Kriter& k);
    // Runs any statement on the fixture connection and returns the first column of every row as
    // text. It serves both the reference queries and the filter-list procedures.
    QStringList sorguKodlari(const QString& metin);
    // Looks up one column of one product's row by searching for its code as text.
    QVariant satirAlani(const QString& kod, const QString& alan,
                        const QString& cari = QStringLiteral("120.01.001"));
    // Runs a statement on the fixture connection and reads no rows.
    void calistir(const QString& metin);

    // Fixture database and its support-logged connection; created in initTestCase and reset last.
    std::unique_ptr<TTestVeritabani> m_vt;
    // Gives a logged-in connection per user name through db(kullanici). It is built on *m_vt and
    // is released before it.
    std::unique_ptr<TOturumlar> m_oturumlar;
};

// Setup order matters: open the database, log the fixture connection in as support, then build the
// per-user sessions on that database, and only then insert test rows through the logged-in
// connection.
void TstListe::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    // QVERIFY2 returns from initTestCase on failure, which makes QtTest skip every test slot.
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // From here on the fixture connection acts as sales support. Searches without an explicit
    // connection therefore price for whichever customer the Kriter names.
    const TDemoGirisi destek = DestekGirisi(*m_vt);
    QVERIFY2(destek.kabul(), qPrintable(destek.hata));
    m_oturumlar = std::make_unique<TOturumlar>(*m_vt);
    // A customer without a condition code: no discounts at all.
    calistir("INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM) VALUES ('TST.KOSULSUZ', 'Koşulsuz')");
}

// The session set built on *m_vt is released before the database object it was created from.
void TstListe::cleanupTestCase() {
    m_oturumlar.reset();
    m_vt.reset();
}

// A default-constructed QSqlDatabase is invalid, so isValid() picks the fixture connection unless
// a caller passes another one. The statement reads "EXEC <procedure> :METIN,…,:ISPLASIYER", every
// placeholder is bound by name, and ac() runs it, so the returned TSorgu already holds the rows. A
// server refusal thrown from ac() leaves this helper without a result.
TSorgu TstListe::ara(const Kriter& k, const QString& prosedur, const QSqlDatabase& db) {
    TSorgu q(db.isValid() ? db : m_vt->db(), QStringLiteral("EXEC %1 ").arg(prosedur) + ListeMetni);
    q.param("METIN", k.metin)
        .param("MARKA", k.marka)
        .param("CARIKOD", k.cari)
        .param("ANAGRUP", k.anaGrup)
        .param("ALTGRUP1", k.altGrup1)
        .param("ALTGRUP2", k.altGrup2)
        .param("ARACMARKA", k.aracMarka)
        .param("ARACMODEL", k.aracModel)
        .param("MUADIL", k.muadil)
        .param("TAMAMLAYICI", k.tamamlayici)
        .param("STOKDURUM", k.durum)
        .param("KMP", k.kmp)
        .param("YENI", k.yeni)
        .param("ISPLASIYER", k.plasiyer);
    q.ac();
    return q;
}

// Runs the search through ara and collects STOK_KODU row by row, keeping the server's order.
QStringList TstListe::kodlar(const Kriter& k) {
    TSorgu q = ara(k);
    QStringList sonuc;
    for (int i = 0; i < q.kayitSayisi(); ++i)
        sonuc << q.alan(i, QStringLiteral("STOK_KODU")).toString();
    return sonuc;
}

// Takes value(0) of each record, so the caller's statement must put the wanted column first.
QStringList TstListe::sorguKodlari(const QString& metin) {
    TSorgu q(m_vt->db(), metin);
    q.ac();
    QStringList sonuc;
    for (int i = 0; i < q.kayitSayisi(); ++i)
        sonuc << q.satirlar().at(i).value(0).toString();
    return sonuc;
}

// A search by code can return more than one row (OEM numbers, code prefixes), so the loop picks
// the row whose code matches exactly. When no row matches, it returns the text "<code
// bulunamadı>", which makes a string comparison show the missing code; converting that text to a
// number gives 0.
QVariant TstListe::satirAlani(const QString& kod, const QString& alan, const QString& cari) {
    Kriter k = metinle(kod);
    k.cari = cari;
    TSorgu q = ara(k);
    for (int i = 0; i < q.kayitSayisi(); ++i) {
        if (q.alan(i, QStringLiteral("STOK_KODU")).toString() == kod)
            return q.alan(i, alan);
    }
    return QStringLiteral("<%1 bulunamadı>").arg(kod);
}

// Thin wrapper so tests can run setup and cleanup statements on the fixture connection in one
// line.
void TstListe::calistir(const QString& metin) {
    SqlCalistir(m_vt->db(), metin);
}

// The list holds 47 names. ap_Liste must return exactly these, and ap_ListeNew the same 47 plus
// STOK_IMG, making 48; the count check rules out any extra column.
void TstListe::kolonlar() {
    // Every column the result grid and the information panel bind, in both procedures.
    const QStringList alanlar{"IMG",          "stok_kodu",     "stok_adi",       "STOKNOT",
                              "uretici_kodu", "Marka",         "ACIKLAMA",       "ACIKLAMA1",
                              "ACIKLAMA2",    "STOKICON",      "arac_marka",     "muadil",
                              "muadil_kod",   "tamamlayici",   "KMP_ACIKLAMA",   "olcu_br1",
                              "br1_payda",    "br2_payda",     "stok_durum",     "stok_durum1",
                              "stok_durum2",  "TSTOKDURUM",    "GIRISMIK",       "CIKISMIK",
                              "stok_bakiye",  "stok_bakiye1",  "stok_bakiye2",   "stok_bakiye3",
                              "KAMPANYA",     "DOV_FIAT",      "DOVIZ_ACIKLAMA", "LISTE_FIAT",
                              "STOKPUAN",     "STOKPUANDEGER", "oran1",          "oran2",
                              "oran3",        "oran4",         "ORAN5",          "ORAN6",
                              "ORAN7",        "netmaliyet",    "KDVNETMALIYET",  "sizin_fiat",
                              "ISKFIAT",      "raf_kodu",      "RENK1"};
    // Both procedures are searched for the same exact code, so each result has at least one row
    // whose column set can be inspected.
    for (const QString& prosedur : {QStringLiteral("ap_Liste"), QStringLiteral("ap_ListeNew")}) {
        TSorgu q = ara(metinle(QStringLiteral("VLM-NVF-10001")), prosedur);
        QVERIFY(!q.bos());
        for (const QString& alan : alanlar)
            QVERIFY2(q.kolonlar().indexOf(alan) >= 0, qPrintable(prosedur + ": " + alan));
        // Only ap_ListeNew carries the STOK_IMG column; the comparison fails if it is missing
        // there or present in ap_Liste.
        QCOMPARE(q.kolonlar().indexOf(QStringLiteral("STOK_IMG")) >= 0,
                 prosedur == QLatin1String("ap_ListeNew"));
        QCOMPARE(q.kolonlar().count(), alanlar.size() + (prosedur == "ap_ListeNew" ? 1 : 0));
    }
}

// Each row pairs a way of typing a code with the product that must come first in the result. The
// same product is reached through its stock code, its manufacturer code and its OEM numbers.
void TstListe::kodYazimlari_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("ilk");

    // Separators, case and Turkish letters do not matter; an exact code comes first.
    QTest::newRow("üretici kodu aynen") << "4A 12-345"
                                        << "VLM-NVF-10001";
    QTest::newRow("üretici kodu bitişik küçük") << "4a12345"
                                                << "VLM-NVF-10001";
    QTest::newRow("üretici kodu noktalı") << "4A.12/345"
                                          << "VLM-NVF-10001";
    QTest::newRow("üretici kodu karışık") << " 4a-12 345 "
                                          << "VLM-NVF-10001";
    QTest::newRow("stok kodu Türkçe") << "VLM-KRŞ-10003"
                                      << "VLM-KRŞ-10003";
    QTest::newRow("stok kodu Latin") << "vlm-krs-10003"
                                     << "VLM-KRŞ-10003";
    QTest::newRow("stok kodu boşluklu") << "VLM KRS 10003"
                                        << "VLM-KRŞ-10003";
    // The code typed with þ in the place of Ş must still find VLM-KRŞ-10003.
    QTest::newRow("istemcinin tek baytlık harfleri") << "VLM-KRþ-10003"
                                                     << "VLM-KRŞ-10003";
    QTest::newRow("Ö ve noktalar") << "oz 55 120"
                                   << "VLM-ÖZK-20001";
    QTest::newRow("Ş ile üretici kodu") << "sh600"
                                        << "VLM-ŞHB-70001";
    QTest::newRow("İ ve I") << "VLM-IŞK-60001"
                            << "VLM-IŞK-60001";
    QTest::newRow("ı yazılan I") << "vlm-ışk-60001"
                                 << "VLM-IŞK-60001";
    QTest::newRow("OEM numarası") << "41060-7782R"
                                  << "VLM-NVF-10001";
    QTest::newRow("OEM numarası bitişik") << "410607782r"
                                          << "VLM-NVF-10001";
    // Only the tail of an OEM number, and it still ranks the product first.
    QTest::newRow("OEM numarası parça") << "7782R"
                                        << "VLM-NVF-10001";
    QTest::newRow("OEM boşluklu") << "A 203 320 11 30"
                                  << "VLM-DRP-30001";
}

// The product must not only lead the result but appear exactly once. A product that matches in
// several ways, such as manufacturer code and OEM, still gives a single row.
void TstListe::kodYazimlari() {
    QFETCH(QString, yazilan);
    QFETCH(QString, ilk);
    const QStringList bulunan = kodlar(metinle(yazilan));
    QVERIFY2(!bulunan.isEmpty(), qPrintable(yazilan));
    QCOMPARE(bulunan.first(), ilk);
    QCOMPARE(bulunan.count(ilk), 1);
}

// icinde lists codes that must be found and disinda codes that must not be. An empty icinde means
// the whole result must be empty.
void TstListe::kelimelerHerSirada_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("icinde");
    QTest::addColumn<QStringList>("disinda");

    const QStringList balatalar{"VLM-NVF-10001", "VLM-DRP-10002", "VLM-KRŞ-10003"};
    QTest::newRow("sırayla") << "fren balatası ön boran" << balatalar
                             << QStringList{"VLM-NVF-10004", "VLM-DRP-30001"};
    QTest::newRow("ters sırada") << "boran ön balatası fren" << balatalar
                                 << QStringList{"VLM-NVF-10004"};
    QTest::newRow("Latin harflerle")
        << "BALATASI FREN BORAN B300" << balatalar << QStringList{"VLM-ÖZK-20001"};
    QTest::newRow("kelime parçaları") << "balat seram" << QStringList{"VLM-KRŞ-10003"}
                                      << QStringList{"VLM-NVF-10001", "VLM-DRP-10002"};
    QTest::newRow("İ küçük yazılmış")
        << "iridyum buji" << QStringList{"VLM-IŞK-60001"} << QStringList{};
    QTest::newRow("marka ve ad") << "novafren disk" << QStringList{"VLM-NVF-10004"}
                                 << QStringList{"VLM-NVF-10001"};
    QTest::newRow("tutmayan kelime") << "fren balatası zeplin" << QStringList{} << balatalar;
    // "b3" is short but starts the word B300, so the three brake pads are found; VLM-DRP-30001 is
    // not.
    QTest::newRow("kısa kelime, kelime başında")
        << "boran b3" << QStringList{"VLM-NVF-10001", "VLM-DRP-10002", "VLM-KRŞ-10003"}
        << QStringList{"VLM-DRP-30001"};
    // "ra" appears only inside words such as "balatası", so the whole search finds nothing.
    QTest::newRow("kısa kelime, kelime içinde değil") << "fren ra" << QStringList{} << balatalar;
    // With only short words, each still has to start a word: "b3" and "00" find the two NOVAFREN
    // rows but not VLM-DRP-30001.
    QTest::newRow("hepsi kısa kelimeler")
        << "b3 00" << QStringList{"VLM-NVF-10001", "VLM-NVF-10004"} << QStringList{"VLM-DRP-30001"};
}

// Checks membership rather than order; the ordering rules are covered by siralama and adOnce.
void TstListe::kelimelerHerSirada() {
    QFETCH(QString, metin);
    QFETCH(QStringList, icinde);
    QFETCH(QStringList, disinda);
    const QStringList bulunan = kodlar(metinle(metin));
    for (const QString& kod : icinde)
        QVERIFY2(bulunan.contains(kod), qPrintable(kod));
    for (const QString& kod : disinda)
        QVERIFY2(!bulunan.contains(kod), qPrintable(kod));
    if (icinde.isEmpty())
        QVERIFY2(bulunan.isEmpty(), qPrintable(bulunan.join(',')));
}

// gibi is the plain text that must give the same result as metin. The comparison covers order as
// well as the set of rows.
void TstListe::kelimeAyraclari_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("gibi");

    // Punctuation separates words; a word typed again, in any case, counts once.
    QTest::newRow("tekrar") << "fren fren"
                            << "fren";
    QTest::newRow("tekrar, üç yazılış") << "Fren FREN fren"
                                        << "fren";
    QTest::newRow("tekrar, Türkçe büyük İ") << "FİLTRE filtre"
                                            << "filtre";
    QTest::newRow("tekrar, ı ve I") << "yağ YAĞ yag"
                                    << "yağ";
    QTest::newRow("tire") << "fren-balatası"
                          << "fren balatası";
    QTest::newRow("virgül") << "fren,balata"
                            << "fren balata";
    QTest::newRow("nokta") << "fren.balata"
                           << "fren balata";
    QTest::newRow("bölü ve noktalı virgül") << "fren/balata;ön"
                                            << "fren balata ön";
    QTest::newRow("tekrar ve ayraç") << "balata-fren FREN"
                                     << "fren balata";
    // Next to a digit punctuation is part of a code or a model, as names keep them.
    QTest::newRow("rakam yanında tire")
        << QStringLiteral("çınar ç-35") << QStringLiteral("çınar ç35");
    // Eleven characters repeated 1000 times give an 11,000-character text. Every piece apart from
    // "fren" must be dropped, so the result must equal the one for "fren" alone.
    QTest::newRow("on bin karışık") << QStringLiteral("fren %_[\\' ").repeated(1000) << "fren";
}

// The reference result must not be empty, so two empty results cannot make the row pass.
void TstListe::kelimeAyraclari() {
    QFETCH(QString, metin);
    QFETCH(QString, gibi);
    const QStringList beklenen = kodlar(metinle(gibi));
    QVERIFY2(!beklenen.isEmpty(), qPrintable(gibi));
    QCOMPARE(kodlar(metinle(metin)), beklenen);
}

// metin is searched; kelime must appear as a whole upper-case word in every name returned. Every
// product found by the longer search hepsi must also be returned, and none in disinda may be. An
// empty hepsi skips that check.
void TstListe::tekKisaKelime_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("kelime");
    QTest::addColumn<QString>("hepsi");
    QTest::addColumn<QStringList>("disinda");

    // A lone word of one or two characters is also a whole word of the names: "T6" finds what
    // "tunca t6" finds, a word that only starts with it is not enough.
    QTest::newRow("model") << "T6"
                           << "T6"
                           << "tunca t6" << QStringList{"VLM-NVF-0000339"};
    QTest::newRow("model küçük harfle") << "t6"
                                        << "T6"
                                        << "tunca t6" << QStringList{};
    QTest::newRow("ön") << QStringLiteral("ön") << QStringLiteral("ÖN")
                        << QStringLiteral("fren balatası ön boran") << QStringList{};
    QTest::newRow("ön, iki kez") << QStringLiteral("ön ÖN") << QStringLiteral("ÖN")
                                 << QStringLiteral("fren balatası ön boran") << QStringList{};
    // Alone, "b3" needs a name word that is exactly B3. The two NOVAFREN rows, found by "b3 00" in
    // kelimelerHerSirada, are therefore excluded here.
    QTest::newRow("kelime başı yetmez")
        << "b3"
        << "B3" << QString() << QStringList{"VLM-NVF-10001", "VLM-NVF-10004"};
}

// ap_Liste is searched on the fixture connection for the default customer.
void TstListe::tekKisaKelime() {
    QFETCH(QString, metin);
    QFETCH(QString, kelime);
    QFETCH(QString, hepsi);
    QFETCH(QStringList, disinda);
    TSorgu q = ara(metinle(metin));
    QStringList bulunan;
    for (int i = 0; i < q.kayitSayisi(); ++i) {
        const QString kod = q.alan(i, "STOK_KODU").toString();
        const QString ad = q.alan(i, "STOK_ADI").toString().toUpper();
        bulunan << kod;
        // Padding the name with spaces lets a word at either end match while a longer word does
        // not: " TUNCA T6 " contains " T6 ", but a name ending in T60 would not.
        QVERIFY2((QLatin1Char(' ') + ad + QLatin1Char(' '))
                     .contains(QLatin1Char(' ') + kelime + QLatin1Char(' ')),
                 qPrintable(kod + ": " + ad));
    }
    // Skipped for the "kelime başı yetmez" row, which gives no longer search.
    if (!hepsi.isEmpty()) {
        const QStringList beklenen = kodlar(metinle(hepsi));
        QVERIFY(!beklenen.isEmpty());
        for (const QString& kod : beklenen)
            QVERIFY2(bulunan.contains(kod), qPrintable(kod));
    }
    for (const QString& kod : disinda)
        QVERIFY2(!bulunan.contains(kod), qPrintable(kod));
}

// Eleven products that match "tst sira" in different ways; their expected order below spells out
// the ordering rule.
void TstListe::siralama() {
    // Exact code, manufacturer code and OEM matches first, then codes starting with the text,
    // then names that hold the words, then the rest, each part by the folded code.
    calistir("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA) VALUES "
             "('ZQ-TSTSIRA', 'DENEME', '', ''), ('TSTSIRA-1', 'DENEME', '', ''), "
             "('TSTSIRA', 'DENEME', '', ''), ('ZZ-9', 'DENEME', 'TST-SIRA', ''), "
             "('TSTSIRA-0', 'DENEME', '', ''), ('AB-9', 'DENEME TSTSIRA PARÇASI', '', ''), "
             "('TSTSIRA+2', 'DENEME', '', ''), ('YY-9', 'DENEME', '', ''), "
             "('AA-1', 'DENEME', '', 'TSTSIRA OTO'), ('AA-2', 'DENEME', '', ''), "
             "('AC-9', 'TST KAPAK SIRA', '', '')");
    // OEM numbers: YY-9's equals the text once blanks are dropped, while AB-9's and AA-2's only
    // contain the word.
    calistir("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_NO) VALUES ('YY-9', 'tst sira'), "
             "('AB-9', 'X TSTSIRA'), ('AA-2', 'Q TSTSIRA 5')");
    // Trace: TSTSIRA is the exact code, YY-9 an exact OEM and ZZ-9 an exact manufacturer code,
    // ordered by code. TSTSIRA-0, TSTSIRA-1 and TSTSIRA+2 start with the text; with separators
    // dropped, "+2" sorts as 2, after "-1" as 1. AB-9 and AC-9 hold the words in their names. AA-1
    // (brand), AA-2 (OEM) and ZQ-TSTSIRA (code contains it) form the rest.
    QCOMPARE(kodlar(metinle(QStringLiteral("tst sira"))),
             (QStringList{"TSTSIRA", "YY-9", "ZZ-9", "TSTSIRA-0", "TSTSIRA-1", "TSTSIRA+2", "AB-9",
                          "AC-9", "AA-1", "AA-2", "ZQ-TSTSIRA"}));
    // Removes the test products and checks they leave the search too, so later tests see only the
    // demo catalogue.
    calistir("DELETE FROM TBLSTSABIT WHERE STOK_KODU IN ('ZQ-TSTSIRA', 'TSTSIRA-1', 'TSTSIRA', "
             "'ZZ-9', 'TSTSIRA-0', 'AB-9', 'TSTSIRA+2', 'YY-9', 'AA-1', 'AA-2', 'AC-9')");
    QVERIFY(kodlar(metinle(QStringLiteral("tstsira"))).isEmpty());
}

// A row with FREN in its name may only come directly after another such row, which keeps all name
// matches in one block at the head.
void TstListe::adOnce() {
    // "FREN": the brake parts come before the wiper (VLM-0029) and the timing-belt kit
    // (VLM-0017) of the supplier ANADOLU FREN, although their codes sort first.
    TSorgu q = ara(metinle(QStringLiteral("FREN")));
    int adlilar = 0;
    int sira0017 = -1;
    int sira0029 = -1;
    for (int i = 0; i < q.kayitSayisi(); ++i) {
        const QString kod = q.alan(i, "STOK_KODU").toString();
        const bool adinda = q.alan(i, "STOK_ADI").toString().toUpper().contains("FREN");
        if (adinda)
            QVERIFY2(adlilar++ == i, qPrintable(kod + " after a row without FREN in its name"));
        if (kod == QLatin1String("VLM-0017"))
            sira0017 = i;
        if (kod == QLatin1String("VLM-0029"))
            sira0029 = i;
    }
    // The search must reach both blocks: many name matches followed by some rows that match in
    // another way.
    QVERIFY(adlilar > 50);
    QVERIFY(adlilar < q.kayitSayisi());
    QVERIFY2(sira0017 >= adlilar, qPrintable(QString::number(sira0017)));
    QVERIFY2(sira0029 >= adlilar, qPrintable(QString::number(sira0029)));
    // Inside the rest block, rows keep code order.
    QVERIFY(sira0017 < sira0029);
}

// Each text picks rows from a different part of the ordering. The full result must exceed the cap
// and stay under the 2000 default, so cutting it is visible.
void TstListe::satirSiniri_data() {
    QTest::addColumn<Kriter>("kriter");
    QTest::addColumn<int>("sinir");

    // Searches whose rows come from each part of the order, and the filters alone.
    QTest::newRow("ad, 5") << metinle(QStringLiteral("fren")) << 5;
    QTest::newRow("ad, 1") << metinle(QStringLiteral("fren")) << 1;
    QTest::newRow("ad ve marka sınırı aşar") << metinle(QStringLiteral("fren")) << 100;
    QTest::newRow("iki kelime") << metinle(QStringLiteral("fren balatası")) << 5;
    QTest::newRow("yalnız kod") << metinle(QStringLiteral("nvf")) << 5;
    QTest::newRow("kod başı") << metinle(QStringLiteral("vlm")) << 5;
    QTest::newRow("üretici kodu başı") << metinle(QStringLiteral("dp")) << 5;
    QTest::newRow("OEM başı") << metinle(QStringLiteral("7701")) << 5;
    QTest::newRow("tek kısa kelime") << metinle(QStringLiteral("ön")) << 5;
    Kriter marka;
    marka.marka = QStringLiteral("NOVAFREN");
    QTest::newRow("yalnız tedarikçi") << marka << 5;
    marka.metin = QStringLiteral("fren");
    QTest::newRow("metin ve tedarikçi") << marka << 5;
}

// tam is the uncapped result the capped runs are compared with.
void TstListe::satirSiniri() {
    QFETCH(Kriter, kriter);
    QFETCH(int, sinir);
    const QStringList tam = kodlar(kriter);
    QVERIFY2(tam.size() > sinir && tam.size() < 2000, qPrintable(QString::number(tam.size())));

    // The cap keeps the head of the order, whatever order the rows lie in. A rewritten row
    // leaves its place: the first rows go to the end of the search table, then (after a
    // VACUUM frees their old places) again to the front, then every row is rewritten.
    const auto yenidenYaz = [this](const QStringList& kodlar) {
        for (const QString& kod : kodlar) {
            TSorgu(m_vt->db(), "UPDATE TBLSTSABIT SET STOK_ADI = STOK_ADI WHERE STOK_KODU = :K")
                .param("K", kod)
                .calistir();
        }
    };
    // Round 0 uses the table as it lies. Round 1 rewrites the first sinir+1 rows, one more than
    // the cap keeps (6 for a cap of 5). Round 2 runs VACUUM and then rewrites them again, and
    // round 3 rewrites every row of the full result.
    for (int tur = 0; tur < 4; ++tur) {
        if (tur == 2)
            calistir("VACUUM dbo.TB_URUNARAMA");
        if (tur > 0) {
            yenidenYaz(tur == 3 ? tam : tam.mid(0, sinir + 1));
            // The rewrites change where rows lie in the table, not their order in the result, so
            // the uncapped result must still equal tam.
            QCOMPARE(kodlar(kriter), tam);
        }
        // The cap is set, used once, and put back to 2000 before the comparison, so a failing
        // QVERIFY2 cannot leave a small cap for later tests.
        TSorgu ayar(m_vt->db(), "UPDATE tb_ayarlar SET ARAMA_SATIR_SINIRI = :S");
        ayar.param("S", sinir).calistir();
        const QStringList kesik = kodlar(kriter);
        calistir("UPDATE tb_ayarlar SET ARAMA_SATIR_SINIRI = 2000");
        QVERIFY2(kesik == tam.mid(0, sinir), qPrintable(QStringLiteral("tur %1").arg(tur)));
    }
}

// The last row has no text at all, only the campaign flag, so its rows come through a filter
// rather than a text index.
void TstListe::yenidenYazilanTablo_data() {
    QTest::addColumn<Kriter>("kriter");
    Kriter kmp;
    kmp.kmp = true;
    QTest::newRow("ad") << metinle(QStringLiteral("fren"));
    QTest::newRow("kod") << metinle(QStringLiteral("nvf"));
    QTest::newRow("tek kısa kelime") << metinle(QStringLiteral("ön"));
    QTest::newRow("dizinsiz süzgeç") << kmp;
}

// CLUSTER reorders the search table by manufacturer code. The capped result must still be the head
// of the full order, both before and after fn_UrunAramaYenidenKur rebuilds the table.
void TstListe::yenidenYazilanTablo() {
    QFETCH(Kriter, kriter);
    // A table rewritten in another order (CLUSTER, VACUUM FULL) is no longer trusted to lie in
    // code order until the next rebuild; the cap keeps the head of the order either way.
    const QStringList tam = kodlar(kriter);
    QVERIFY(tam.size() > 5);
    // Sets the cap to 5, searches, and restores 2000 before returning, so a failed QCOMPARE never
    // leaves the cap set.
    const auto kesik = [&] {
        calistir("UPDATE tb_ayarlar SET ARAMA_SATIR_SINIRI = 5");
        const QStringList sonuc = kodlar(kriter);
        calistir("UPDATE tb_ayarlar SET ARAMA_SATIR_SINIRI = 2000");
        return sonuc;
    };
    calistir("CLUSTER dbo.TB_URUNARAMA USING ix_tb_urunarama_uretici");
    QCOMPARE(kesik(), tam.mid(0, 5));
    calistir("SELECT dbo.fn_UrunAramaYenidenKur()");
    QCOMPARE(kesik(), tam.mid(0, 5));
    QCOMPARE(kodlar(kriter), tam);
}

// Zero and a negative limit are both treated as no limit set.
void TstListe::varsayilanSinir_data() {
    QTest::addColumn<int>("sinir");
    QTest::newRow("0") << 0;
    QTest::newRow("eksi") << -3;
}

// Counting the VLM- products first makes sure the default of 2000 cannot cut the search. The
// search for "VLM" must then return exactly that many rows.
void TstListe::varsayilanSinir() {
    QFETCH(int, sinir);
    // No limit set: 2000 rows, above the whole catalogue at scale 1.
    TSorgu toplam(m_vt->db(),
                  "SELECT count(*) AS adet FROM TBLSTSABIT WHERE STOK_KODU LIKE 'VLM-%'");
    toplam.ac();
    QVERIFY(toplam.alan("ADET").toInt() < 2000);
    TSorgu ayar(m_vt->db(), "UPDATE tb_ayarlar SET ARAMA_SATIR_SINIRI = :S");
    ayar.param("S", sinir).calistir();
    const QStringList hepsi = kodlar(metinle(QStringLiteral("VLM")));
    calistir("UPDATE tb_ayarlar SET ARAMA_SATIR_SINIRI = 2000");
    QCOMPARE(hepsi.size(), toplam.alan("ADET").toInt());
}

// Twelve texts, each used twice (alone and with DURAPART), give 24 rows. addRow puts the text
// itself into the row name.
void TstListe::bosMetin_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("marka");

    // A text of blanks and separators is no text: alone it is no criterion and finds nothing,
    // beside a filter it is the filter alone.
    const QStringList metinler{"   ", "-",  " - . / ", "'",   "%",   "_",
                               "[",   "\\", "\t\n",    ",;:", "%%%", QStringLiteral("—«»")};
    for (const QString& metin : metinler) {
        QTest::addRow("'%s' yalnız", qPrintable(metin)) << metin << QString();
        QTest::addRow("'%s' ve tedarikçi", qPrintable(metin)) << metin << "DURAPART";
    }
}

// With no supplier, nothing is expected; with one, the result must equal the supplier-only search,
// and that must not be empty. ap_ListeNew must return the same number of rows.
void TstListe::bosMetin() {
    QFETCH(QString, metin);
    QFETCH(QString, marka);
    Kriter k = metinle(metin);
    k.marka = marka;
    Kriter yalnizMarka;
    yalnizMarka.marka = marka;
    const QStringList beklenen = marka.isEmpty() ? QStringList() : kodlar(yalnizMarka);
    QVERIFY(marka.isEmpty() || !beklenen.isEmpty());
    QCOMPARE(kodlar(k), beklenen);
    QVERIFY(ara(k, QStringLiteral("ap_ListeNew")).kayitSayisi() == beklenen.size());
}

// Each row pairs criteria with a direct query that must yield the same set of codes. The category
// values carry a trailing %, as the category list passes them, while the reference queries use
// plain equality.
void TstListe::filtreler_data() {
    QTest::addColumn<Kriter>("kriter");
    QTest::addColumn<QString>("beklenen");

    // Each filter against the same question asked of the tables directly.
    Kriter k;
    k.marka = QStringLiteral("NOVAFREN");
    QTest::newRow("tedarikçi") << k << "SELECT STOK_KODU FROM TBLSTSABIT WHERE MARKA = 'NOVAFREN'";
    k = Kriter();
    k.anaGrup = QStringLiteral("01%");
    QTest::newRow("ana kategori") << k << "SELECT STOK_KODU FROM TBLSTSABIT WHERE ANA_GRUP = '01'";
    k = Kriter();
    k.anaGrup = QStringLiteral("03%");
    k.altGrup1 = QStringLiteral("0301");
    QTest::newRow("alt kategori") << k
                                  << "SELECT STOK_KODU FROM TBLSTSABIT WHERE ALT_GRUP1 = '0301'";
    k = Kriter();
    k.aracMarka = QStringLiteral("BORAN");
    QTest::newRow("araç markası")
        << k
        << "SELECT DISTINCT sa.STOK_KODU FROM TB_STOKARAC sa JOIN TB_ARAC a USING (ARAC_ID) "
           "WHERE a.MARKA = 'BORAN'";
    // k is not reset here, so this row filters on brand BORAN and model B300 together.
    k.aracModel = QStringLiteral("B300");
    QTest::newRow("araç modeli")
        << k
        << "SELECT sa.STOK_KODU FROM TB_STOKARAC sa JOIN TB_ARAC a USING (ARAC_ID) "
           "WHERE a.MARKA = 'BORAN' AND a.MODEL = 'B300'";
    k = Kriter();
    // A numeric value is matched against MUADILID and an older code such as MG3 against
    // MUADIL_GRUP; a number with no group yields no rows.
    k.muadil = QStringLiteral("900001");
    QTest::newRow("muadil grubu") << k
                                  << "SELECT STOK_KODU FROM TBLSTSABIT WHERE MUADILID = 900001";
    k.muadil = QStringLiteral("MG3");
    QTest::newRow("eski muadil kodu")
        << k << "SELECT STOK_KODU FROM TBLSTSABIT WHERE MUADIL_GRUP = 'MG3'";
    k.muadil = QStringLiteral("999999999");
    // The reference query returns no rows, so the search must return none either.
    QTest::newRow("olmayan muadil grubu") << k << "SELECT '' WHERE false";
    k = Kriter();
    k.kmp = true;
    // Only campaigns running today count, as the reference query's BETWEEN on current_date shows.
    QTest::newRow("kampanya")
        << k
        << "SELECT DISTINCT STOK_KODU FROM TB_KAMPANYA WHERE current_date BETWEEN BASLANGIC AND "
           "BITIS";
    k = Kriter();
    k.yeni = true;
    QTest::newRow("yeni ürün") << k << "SELECT STOK_KODU FROM TBLSTSABIT WHERE YENI_URUN";
    k = Kriter();
    k.metin = QStringLiteral("balata");
    k.marka = QStringLiteral("DURAPART");
    k.anaGrup = QStringLiteral("01%");
    QTest::newRow("metin, tedarikçi ve kategori")
        << k
        << "SELECT STOK_KODU FROM TBLSTSABIT WHERE MARKA = 'DURAPART' AND ANA_GRUP = '01' AND "
           "translate(upper(STOK_ADI), 'İ', 'I') LIKE '%BALATA%'";
    k = Kriter();
    // Category items made of a single blank filter nothing; only the supplier filter remains.
    k.anaGrup = QStringLiteral(" ");
    k.altGrup1 = QStringLiteral(" ");
    k.marka = QStringLiteral("ŞAHBAZ");
    QTest::newRow("boş öğeler süzmez")
        << k << "SELECT STOK_KODU FROM TBLSTSABIT WHERE MARKA = 'ŞAHBAZ'";
}

// Both lists are sorted because only the set of codes is under test. The size check makes sure the
// 2000-row cap did not drop rows that the reference query keeps.
void TstListe::filtreler() {
    QFETCH(Kriter, kriter);
    QFETCH(QString, beklenen);
    QStringList bulunan = kodlar(kriter);
    QStringList olmasi = sorguKodlari(beklenen);
    QVERIFY2(bulunan.size() < 2000, "the cap would hide a difference");
    bulunan.sort();
    olmasi.sort();
    QCOMPARE(bulunan, olmasi);
}

// Each item the client sends (S1 to S8) and the state code it must select; S6, S7 and S8 all
// select codes beginning with 3. The blank item and no item give an empty kod, which accepts every
// row.
void TstListe::durumFiltresi_data() {
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("kod");
    QTest::newRow("S1") << "S1"
                        << "1VAR";
    QTest::newRow("S2") << "S2"
                        << "2KRT";
    QTest::newRow("S3") << "S3"
                        << "3YOL";
    QTest::newRow("S4") << "S4"
                        << "4SU";
    QTest::newRow("S5") << "S5"
                        << "5YOK";
    QTest::newRow("S6") << "S6"
                        << "3ARA";
    QTest::newRow("S7") << "S7"
                        << "3MAL";
    QTest::newRow("S8") << "S8"
                        << "3TOP";
    QTest::newRow("boş öğe") << " "
                             << "";
    QTest::newRow("seçim yok") << ""
                               << "";
}

// The expected list is taken from the search's own STOK_DURUM column (the first warehouse),
// keeping the search's order. The filtered search must return exactly those rows, in the same
// order.
void TstListe::durumFiltresi() {
    QFETCH(QString, deger);
    QFETCH(QString, kod);

    // The filter agrees with the first warehouse's state the rows report.
    Kriter hepsi;
    hepsi.marka = QStringLiteral("DURAPART");
    TSorgu tum = ara(hepsi);
    QStringList beklenen;
    for (int i = 0; i < tum.kayitSayisi(); ++i) {
        if (kod.isEmpty() || tum.alan(i, "STOK_DURUM").toString() == kod)
            beklenen << tum.alan(i, "STOK_KODU").toString();
    }
    Kriter k = hepsi;
    k.durum = deger;
    QCOMPARE(kodlar(k), beklenen);

    // Every state occurs in the demo data; the blank item (" ") is any state, no item at all
    // with nothing else chosen no criterion.
    Kriter tek;
    tek.durum = deger;
    const QStringList tekBasina = kodlar(tek);
    QCOMPARE(tekBasina.isEmpty(), deger.isEmpty());
    // The blank item alone lists products in the same order as a "vlm" search, compared over the
    // length of the blank-item result.
    if (deger == QLatin1String(" ")) {
        Kriter hepsiVlm = metinle(QStringLiteral("vlm"));
        QCOMPARE(tekBasina, kodlar(hepsiVlm).mid(0, tekBasina.size()));
    }
}

// The parameter is the client's parenthesised list of quoted codes, with a leading space. Rows
// come back in code order whatever order the list uses. Extra statements after the list run
// nothing and only the listed codes count.
void TstListe::tamamlayiciListesi_data() {
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("iki kod") << " ('VLM-NVF-10004','VLM-NVF-10001')"
                             << QStringList{"VLM-NVF-10001", "VLM-NVF-10004"};
    QTest::newRow("istemcinin harfleri") << " ('VLM-KRþ-10003')" << QStringList{"VLM-KRŞ-10003"};
    QTest::newRow("olmayan kod") << " ('YOK-1')" << QStringList{};
    QTest::newRow("boş liste") << " ()" << QStringList{};
    // O'RING written with a doubled quote matches no product, while the second code in the list is
    // still found.
    QTest::newRow("çift tırnaklı")
        << " ('O''RING','VLM-ŞHB-70001')" << QStringList{"VLM-ŞHB-70001"};
    QTest::newRow("zararlı metin") << " ('a'); DROP TABLE x; --')" << QStringList{};
    QTest::newRow("zararlı ikinci")
        << " ('VLM-NVF-10001') OR 1=1; DELETE FROM TBLSTSABIT; --" << QStringList{"VLM-NVF-10001"};
}

// After each row, the table must still hold the demo catalogue, more than 500 products, so no
// statement carried in the list deleted rows.
void TstListe::tamamlayiciListesi() {
    QFETCH(QString, liste);
    QFETCH(QStringList, beklenen);
    Kriter k;
    k.tamamlayici = liste;
    QCOMPARE(kodlar(k), beklenen);
    TSorgu sayi(m_vt->db(), "SELECT count(*) AS adet FROM TBLSTSABIT");
    sayi.ac();
    QVERIFY(sayi.alan("ADET").toInt() > 500);
}

// Quotes, % and _ in the text are matched as literal characters; every variant must find the one
// O-ring product or nothing, and never raise an error.
void TstListe::kotuGirdi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("beklenen");

    // Never an error; LIKE's characters are no wildcards (punctuation alone: bosMetin; a long
    // text of repeated words: kelimeAyraclari).
    const QStringList oring{"VLM-DRP-80001"};
    QTest::newRow("tırnaklı kelime") << "o'ring" << oring;
    QTest::newRow("yüzde ve alt çizgi arada") << "o%ring_cont" << oring;
    QTest::newRow("yüzde yazılan kelime") << "%100 silikon" << oring;
    QTest::newRow("tırnak ve noktalı virgül") << "'; DROP TABLE TBLSTSABIT; --" << QStringList{};
    // Ten thousand letters with no match: the search must return an empty result rather than fail.
    QTest::newRow("on bin harf") << QString(10000, QLatin1Char('A')) << QStringList{};
}

void TstListe::kotuGirdi() {
    QFETCH(QString, metin);
    QFETCH(QStringList, beklenen);
    QCOMPARE(kodlar(metinle(metin)), beklenen);
}

// kullanici picks the session that searches ("" is the fixture's support session) and cari the
// customer priced. iskontolar holds the seven expected ORAN columns, kampanyaNet a campaign net
// price (0 when none), and carpan and iskCarpan the searching session's own layout multipliers.
void TstListe::fiyatlar_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QList<double>>("iskontolar");
    QTest::addColumn<double>("kampanyaNet");
    QTest::addColumn<double>("carpan");
    QTest::addColumn<double>("iskCarpan");

    // 120.01.001 is K3 (NOVAFREN has its own line), 120.02.001 K1; VLM-NVF-10001 has a 10 %
    // campaign in place of discount 6, VLM-NVF-10004 a net price of 500.
    // The dealers search for themselves with their own layout's multipliers; sales support
    // prices for any customer with its own (none).
    QTest::newRow("K3 marka satırı, yüzde kampanya")
        << "120.01.001"
        << "120.01.001"
        << "VLM-NVF-10001" << QList<double>{25, 5, 0, 3, 0, 10, 0} << 0.0 << 1.35 << 5.0;
    QTest::newRow("K1 genel satır, yüzde kampanya")
        << "120.02.001"
        << "120.02.001"
        << "VLM-NVF-10001" << QList<double>{10, 5, 0, 0, 0, 10, 0} << 0.0 << 1.0 << 0.0;
    QTest::newRow("K3 genel satır")
        << "120.01.001"
        << "120.01.001"
        << "VLM-DRP-10002" << QList<double>{20, 5, 0, 3, 0, 0, 0} << 0.0 << 1.35 << 5.0;
    QTest::newRow("K3, destek fiyatlar")
        << ""
        << "120.01.001"
        << "VLM-DRP-10002" << QList<double>{20, 5, 0, 3, 0, 0, 0} << 0.0 << 1.0 << 0.0;
    QTest::newRow("K1 net fiyat kampanyası")
        << "120.02.001"
        << "120.02.001"
        << "VLM-NVF-10004" << QList<double>{10, 5, 0, 0, 0, 0, 0} << 500.0 << 1.0 << 0.0;
    // A customer without a condition code gets all seven discounts at 0, so the net price equals
    // the list price.
    QTest::newRow("koşulsuz müşteri")
        << ""
        << "TST.KOSULSUZ"
        << "VLM-DRP-10002" << QList<double>{0, 0, 0, 0, 0, 0, 0} << 0.0 << 1.0 << 0.0;
    // No customer at all gives the same zero discounts.
    QTest::newRow("müşterisiz destek")
        << ""
        << ""
        << "VLM-DRP-10002" << QList<double>{0, 0, 0, 0, 0, 0, 0} << 0.0 << 1.0 << 0.0;
}

// Rebuilds every price column from the product card and the expected discounts, then compares it
// with what the search returned.
void TstListe::fiyatlar() {
    QFETCH(QString, kullanici);
    QFETCH(QString, cari);
    QFETCH(QString, kod);
    QFETCH(QList<double>, iskontolar);
    QFETCH(double, kampanyaNet);
    QFETCH(double, carpan);
    QFETCH(double, iskCarpan);

    Kriter k = metinle(kod);
    k.cari = cari;
    TSorgu q = ara(k, QStringLiteral("ap_Liste"),
                   kullanici.isEmpty() ? m_vt->db() : m_oturumlar->db(kullanici));
    QVERIFY(!q.bos());
    QCOMPARE(q.alan("STOK_KODU").toString(), kod);

    TSorgu kart(m_vt->db(), "SELECT SATIS_FIAT1, KDV_ORANI FROM TBLSTSABIT WHERE STOK_KODU=:K");
    kart.param("K", kod).ac();
    const double liste = kart.alan("SATIS_FIAT1").toDouble();
    const double kdv = kart.alan("KDV_ORANI").toDouble();
    QCOMPARE(q.alan("LISTE_FIAT").toDouble(), liste);

    double net = liste;
    // The discounts are applied one after another to the running price. With list 1000 and 25, 5,
    // 0, 3, 0, 10, 0 this gives 1000 × 0.75 × 0.95 × 0.97 × 0.90 = 622.0125.
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(q.alan(QStringLiteral("ORAN%1").arg(i + 1)).toDouble(), iskontolar.at(i));
        net *= 1 - iskontolar.at(i) / 100;
    }
    // A campaign net price replaces the computed price without rounding; otherwise rounding
    // happens only once, after all seven discounts (622.0125 becomes 622.01).
    net = kampanyaNet > 0 ? kampanyaNet : kurus(net);
    // VAT is added to the rounded net price and the result rounded again: 622.01 at 20 % gives
    // 746.412, which becomes 746.41.
    const double kdvli = kurus(net * (1 + kdv / 100));
    QCOMPARE(q.alan("NETMALIYET").toDouble(), net);
    QCOMPARE(q.alan("KDVNETMALIYET").toDouble(), kdvli);
    // The layout multiplier and its discount apply to the VAT-inclusive price: 746.41 × 1.35 ×
    // 0.95 = 957.27 after rounding.
    QCOMPARE(q.alan("SIZIN_FIAT").toDouble(), kurus(kdvli * carpan * (1 - iskCarpan / 100)));
}

// iskonto6 is written into K1's general discount 6 before the search. The other columns are the
// expected NETMALIYET, the KAMPANYA mark (2 percent, 1 net price, 0 none), ORAN6 and the
// KMP_ACIKLAMA flag.
void TstListe::kampanyaFiyati_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<double>("iskonto6");
    QTest::addColumn<double>("net");
    QTest::addColumn<int>("kampanya");
    QTest::addColumn<double>("oran6");
    QTest::addColumn<int>("aciklama");

    // 120.02.001 is K1 (10+5); discount 6 of K1 is set per row. VLM-NVF-10001 (list 1000) has
    // a 10 % campaign with a description, VLM-NVF-10004 (list 800) a net price of 500. The
    // customer gets the lower price; only a campaign that gives it marks the row.
    QTest::newRow("yüzde kampanya daha ucuz") << "VLM-NVF-10001" << 0.0 << 769.5 << 2 << 10.0 << 1;
    // 855 × 0.85 = 726.75, below the campaign's 769.5, so the customer's own discount stays in
    // ORAN6 and nothing is marked.
    QTest::newRow("kendi iskontosu daha iyi")
        << "VLM-NVF-10001" << 15.0 << 726.75 << 0 << 15.0 << 0;
    // A tie at 769.5 leaves the row unmarked.
    QTest::newRow("yüzde kampanya aynı fiyat")
        << "VLM-NVF-10001" << 10.0 << 769.5 << 0 << 10.0 << 0;
    // 800 × 0.9 × 0.95 = 684 against the net price of 500: the campaign wins with mark 1, and
    // ORAN6 stays 0.
    QTest::newRow("net fiyat kampanyası daha ucuz")
        << "VLM-NVF-10004" << 0.0 << 500.0 << 1 << 0.0 << 0;
    // 684 × 0.5 = 342, below 500, so the customer's own price wins.
    QTest::newRow("kendi fiyatı net fiyattan iyi")
        << "VLM-NVF-10004" << 50.0 << 342.0 << 0 << 50.0 << 0;
}

// Changes K1's general row, searches once, and sets ISK6 back to 0 right after the search, before
// any comparison can return early.
void TstListe::kampanyaFiyati() {
    QFETCH(QString, kod);
    QFETCH(double, iskonto6);
    QFETCH(double, net);
    QFETCH(int, kampanya);
    QFETCH(double, oran6);
    QFETCH(int, aciklama);
    TSorgu(m_vt->db(), "UPDATE TB_KOSUL SET ISK6 = :I WHERE KOSUL_KODU = 'K1' AND MARKA = ''")
        .param("I", iskonto6)
        .calistir();
    Kriter k = metinle(kod);
    k.cari = QStringLiteral("120.02.001");
    TSorgu q = ara(k);
    calistir("UPDATE TB_KOSUL SET ISK6 = 0 WHERE KOSUL_KODU = 'K1' AND MARKA = ''");
    QCOMPARE(q.alan("STOK_KODU").toString(), kod);
    QCOMPARE(q.alan("NETMALIYET").toDouble(), net);
    // Rounds NETMALIYET plus 20 % VAT the way kurus does: 769.5 gives 923.4.
    QCOMPARE(q.alan("KDVNETMALIYET").toDouble(), std::floor(net * 1.2 * 100 + 0.5) / 100);
    // KAMPANYA paints the row and picks the campaign icon.
    QCOMPARE(q.alan("KAMPANYA").toInt(), kampanya);
    QCOMPARE(q.alan("ORAN6").toDouble(), oran6);
    QCOMPARE(q.alan("KMP_ACIKLAMA").toInt(), aciklama);
    // The customer's own discounted price stays beside it.
    QCOMPARE(q.alan("ISKFIAT").toDouble(),
             std::floor(q.alan("LISTE_FIAT").toDouble() * 0.9 * 0.95 * (1 - iskonto6 / 100) * 100 +
                        0.5 + 1e-7) /
                 100);
}

// kullanici logs in and cari is priced. uygulamaAdi is set as the connection's application name
// and plasiyerBayragi sent as ISPLASIYER. carpan and iskCarpan are the multipliers the searching
// session must still get.
void TstListe::carpanlarOturumdan_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("uygulamaAdi");
    QTest::addColumn<bool>("plasiyerBayragi");
    QTest::addColumn<double>("carpan");
    QTest::addColumn<double>("iskCarpan");

    // plasiyer2's layout: 2 and 10 %; 120.01.001's 1.35 and 5 %; the rest none.
    QTest::newRow("plasiyer") << "plasiyer2"
                              << "120.02.001"
                              << "" << true << 2.0 << 10.0;
    QTest::newRow("plasiyer, bayi bayrağıyla") << "plasiyer2"
                                               << "120.02.001"
                                               << "" << false << 2.0 << 10.0;
    QTest::newRow("plasiyer, bayinin adıyla") << "plasiyer2"
                                              << "120.02.001"
                                              << "120.01.001.t1.v1.0.0.1" << false << 2.0 << 10.0;
    QTest::newRow("bayi, plasiyerin adı ve bayrağıyla")
        << "120.02.001"
        << "120.02.001"
        << "plasiyer2.t1.v1.0.0.1" << true << 1.0 << 0.0;
    QTest::newRow("bayi kendi çarpanıyla") << "120.01.001"
                                           << "120.01.001"
                                           << "" << false << 1.35 << 5.0;
    QTest::newRow("bayi, başka bayinin adıyla") << "120.01.001"
                                                << "120.01.001"
                                                << "120.02.001.t1.v1.0.0.1" << false << 1.35 << 5.0;
    QTest::newRow("destek, plasiyerin adı ve bayrağıyla")
        << ""
        << "120.02.001"
        << "plasiyer2.t1.v1.0.0.1" << true << 1.0 << 0.0;
}

// The selling-price multipliers are the session user's own; neither the representative flag
// the client sends nor the connection's application name changes them, and the customer's
// prices stay the same for everyone who may price for him.
void TstListe::carpanlarOturumdan() {
    QFETCH(QString, kullanici);
    QFETCH(QString, cari);
    QFETCH(QString, uygulamaAdi);
    QFETCH(bool, plasiyerBayragi);
    QFETCH(double, carpan);
    QFETCH(double, iskCarpan);
    // Gives plasiyer2 the multipliers 2 and 10 % that its rows expect; the fixture keeps them
    // afterwards.
    calistir("UPDATE tb_plasiyer SET kl_carpan = 2, kl_iskcarpan = 10 "
             "WHERE PLASIYER_GIRIS_KODU = 'plasiyer2'");
    const QSqlDatabase db = kullanici.isEmpty() ? m_vt->db() : m_oturumlar->db(kullanici);
    // The third argument of set_config, false, keeps the name for the whole session rather than
    // the current transaction.
    const auto adiKoy = [&db](const QString& ad) {
        TSorgu(db, "SELECT set_config('application_name', :AD, false)").param("AD", ad).ac();
    };
    adiKoy(uygulamaAdi);
    // Puts the name back when the test leaves, on early QCOMPARE returns too, so a shared session
    // does not keep another user's name.
    const auto geriAl = qScopeGuard([&] { adiKoy(QStringLiteral("tst_liste")); });
    Kriter k = metinle(QStringLiteral("VLM-DRP-10002"));
    k.cari = cari;
    k.plasiyer = plasiyerBayragi;
    const TSorgu q = ara(k, QStringLiteral("ap_Liste"), db);
    QCOMPARE(q.alan("STOK_KODU").toString(), QStringLiteral("VLM-DRP-10002"));
    const double kdvli = q.alan("KDVNETMALIYET").toDouble();
    // For plasiyer2 the expected price is the VAT-inclusive price × 2 × 0.9; for the support
    // session, 1 × 1.
    QCOMPARE(q.alan("SIZIN_FIAT").toDouble(), kurus(kdvli * carpan * (1 - iskCarpan / 100)));

    // The support session's search for the same customer must give the same VAT-inclusive price,
    // so only SIZIN_FIAT depends on who asks.
    Kriter destek = metinle(QStringLiteral("VLM-DRP-10002"));
    destek.cari = cari;
    QCOMPARE(kdvli, ara(destek).alan("KDVNETMALIYET").toDouble());
}

// For the search procedures, the text, supplier and customer are followed by eight empty strings
// and three flags, fourteen arguments in ListeMetni's order.
void TstListe::oturumsuzAramaYok_data() {
    QTest::addColumn<QString>("metin");
    const QString bos = QStringLiteral("'', '', '', '', '', '', '', ''");
    QTest::newRow("ap_Liste") << "EXEC ap_Liste 'fren', '', '120.01.001', " + bos +
                                     ", false, false, false";
    QTest::newRow("ap_ListeNew") << "EXEC ap_ListeNew 'fren', '', '120.01.001', " + bos +
                                        ", false, false, false";
    QTest::newRow("ap_Marka") << "EXEC ap_Marka";
    QTest::newRow("ap_AracMarka") << "EXEC ap_AracMarka";
    QTest::newRow("ap_AracModel") << "EXEC ap_AracModel 'BORAN'";
    // Nothing to find is no way round the check.
    QTest::newRow("ap_AracModel, olmayan marka") << "EXEC ap_AracModel 'YOK'";
    QTest::newRow("ap_AnaKategori") << "EXEC ap_AnaKategori";
    QTest::newRow("ap_AltKategori") << "EXEC ap_AltKategori '01%'";
    QTest::newRow("ap_StokBilgiGetir") << "EXEC ap_StokBilgiGetir 'VLM-NVF-10001', '120.01.001'";
    QTest::newRow("ap_BekleyenSiparisMiktar")
        << "EXEC ap_BekleyenSiparisMiktar 'VLM-NVF-10001', '120.01.001'";
    QTest::newRow("ap_BekleyenSiparisMiktar, olmayan ürün")
        << "EXEC ap_BekleyenSiparisMiktar 'YOK-1', '120.01.001'";
    QTest::newRow("ap_StokDigerSepetMiktar")
        << "EXEC ap_StokDigerSepetMiktar 'VLM-NVF-10001', '120.01.001'";
    QTest::newRow("ap_GetStokBilgi") << "EXEC ap_GetStokBilgi 'VLM-NVF-10001'";
    QTest::newRow("ap_GetStokBilgi, olmayan ürün") << "EXEC ap_GetStokBilgi 'YOK-1'";
    QTest::newRow("ap_TedarikciStokAciklama")
        << "EXEC ap_TedarikciStokAciklama 'VLM-KRŞ-40001', true";
    QTest::newRow("ap_TedarikciStokAciklama, olmayan ürün")
        << "EXEC ap_TedarikciStokAciklama 'YOK-1', true";
    QTest::newRow("ap_GetStokOEM") << "EXEC ap_GetStokOEM 'VLM-NVF-10001'";
    QTest::newRow("ap_GetStokOEM, olmayan ürün") << "EXEC ap_GetStokOEM 'YOK-1'";
    QTest::newRow("ap_AramaSatirSiniri") << "EXEC ap_AramaSatirSiniri";
    QTest::newRow("ap_ListeResimleri") << "EXEC ap_ListeResimleri '[\"VLM-NVF-10001\"]'";
    QTest::newRow("ap_ListeResimleri, boş liste") << "EXEC ap_ListeResimleri '[]'";
}

// Every procedure of the search page needs a session: a connection that never logged in gets
// the message that sends the user back to the login, and no rows.
void TstListe::oturumsuzAramaYok() {
    QFETCH(QString, metin);
    // This connection is opened but never logged in.
    const TOturumluBaglanti oturumsuz(*m_vt);
    QVERIFY2(oturumsuz.acik(), qPrintable(oturumsuz.hata()));
    TSorgu q(oturumsuz.db(), metin);
    const QString hata = hataMetni(q);
    // contains rather than equality, so server text around the message is allowed.
    QVERIFY2(hata.contains(OturumYok), qPrintable(hata));
    // The same call runs for a session.
    TSorgu oturumlu(m_vt->db(), metin);
    QCOMPARE(hataMetni(oturumlu), QString());
}

// Builds every procedure × case pair: five procedures and fifteen cases give 75 rows. The expected
// error is derived from fiyatCarisi. "-" turns into the refusal message naming the customer code.
// An empty value on a procedure other than the two searches turns into the "choose a customer
// first" message.
void TstListe::cariKoduYetkisi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("fiyatCarisi"); // whose prices come back, "-" when refused
    QTest::addColumn<QString>("hata");

    // Eight empty strings for the arguments between the customer code and the three flags.
    const QString bos = QStringLiteral("'', '', '', '', '', '', '', ''");
    const QList<std::pair<QString, QString>> islemler{
        {"ap_Liste", "EXEC ap_Liste 'VLM-NVF-10001', '', :CARI, " + bos + ", false, false, false"},
        {"ap_ListeNew",
         "EXEC ap_ListeNew 'VLM-NVF-10001', '', :CARI, " + bos + ", false, false, false"},
        {"ap_StokBilgiGetir", "EXEC ap_StokBilgiGetir 'VLM-NVF-10001', :CARI"},
        {"ap_BekleyenSiparisMiktar", "EXEC ap_BekleyenSiparisMiktar 'VLM-NVF-10001', :CARI"},
        {"ap_StokDigerSepetMiktar", "EXEC ap_StokDigerSepetMiktar 'VLM-NVF-10001', :CARI"}};
    struct Durum {
        const char* ad;
        const char* kullanici;
        const char* cari;
        const char* fiyatCarisi;
    };
    // 120.01.001 and 120.01.002 are one same-customer group; plasiyer1's rows name P01,
    // plasiyer3's P02 and P03, bolge's (kind 3) P03; plasiyer2 has none (every customer).
    const QList<Durum> durumlar{
        {"bayi kendisi", "120.01.001", "120.01.001", "120.01.001"},
        {"bayi, boş kod", "120.01.001", "", "120.01.001"},
        {"bayi, grubundaki hesap", "120.01.001", "120.01.002", "120.01.002"},
        {"bayi, başka bayi", "120.01.001", "120.02.001", "-"},
        {"bayi, olmayan cari", "120.01.001", "YOK.99", "-"},
        {"plasiyer, kendi müşterisi", "plasiyer1", "120.01.001", "120.01.001"},
        {"plasiyer, başkasının müşterisi", "plasiyer1", "120.03.001", "-"},
        {"iki kodlu plasiyer, ikinci kodu", "plasiyer3", "120.03.001", "120.03.001"},
        {"iki kodlu plasiyer, kodu dışı", "plasiyer3", "120.01.001", "-"},
        {"tip 3, kendi müşterisi", "bolge", "120.05.001", "120.05.001"},
        {"tip 3, kodu dışı", "bolge", "120.02.001", "-"},
        {"satırsız plasiyer", "plasiyer2", "120.06.001", "120.06.001"},
        {"destek", "destek", "120.03.001", "120.03.001"},
        {"destek, olmayan cari", "destek", "YOK.99", "-"},
        {"plasiyer, müşteri seçmeden", "plasiyer1", "", ""},
    };
    // startsWith("ap_Liste") covers ap_ListeNew as well, so only the two searches may run without
    // a customer.
    for (const auto& [ad, metin] : islemler) {
        for (const Durum& d : durumlar) {
            QString fiyatCarisi = QString::fromUtf8(d.fiyatCarisi);
            QString hata;
            if (fiyatCarisi == QLatin1String("-"))
                hata = QStringLiteral("Bu cari için yetkiniz yok: ") + QString::fromUtf8(d.cari);
            // Staff search before they choose a customer; nothing else works without one.
            if (fiyatCarisi.isEmpty() && !ad.startsWith(QLatin1String("ap_Liste"))) {
                fiyatCarisi = QStringLiteral("-");
                hata = QStringLiteral("Önce bir cari seçmelisiniz.");
            }
            QTest::addRow("%s, %s", qPrintable(ad), d.ad)
                << metin << QString::fromUtf8(d.kullanici) << QString::fromUtf8(d.cari)
                << fiyatCarisi << hata;
        }
    }
}

// A customer code is taken only where the session may work for that customer; the prices that
// come back are that customer's.
void TstListe::cariKoduYetkisi() {
    // Runs the statement on the given user's session and returns on the expected refusal. For the
    // two searches and ap_StokBilgiGetir it then checks that the prices come from the expected
    // customer.
    QFETCH(QString, metin);
    QFETCH(QString, kullanici);
    QFETCH(QString, cari);
    QFETCH(QString, fiyatCarisi);
    QFETCH(QString, hata);
    TSorgu q(m_oturumlar->db(kullanici), metin);
    q.param("CARI", cari);
    const QString gelen = hataMetni(q);
    if (!hata.isEmpty()) {
        QVERIFY2(gelen.contains(hata), qPrintable(gelen));
        return;
    }
    QVERIFY2(gelen.isEmpty(), qPrintable(gelen));
    QVERIFY(!q.bos());
    // The pending-order and other-basket calls only have to run; their rows are not compared with
    // prices.
    if (!metin.contains(QLatin1String("ap_Liste")) &&
        !metin.contains(QLatin1String("ap_StokBilgiGetir")))
        return;
    // The reference price comes from the support session, which may price for any customer, for
    // the same product.
    TSorgu destek(m_vt->db(), "EXEC ap_StokBilgiGetir 'VLM-NVF-10001', :CARI");
    if (fiyatCarisi.isEmpty()) {
        // List prices: what a customer without a condition code pays.
        destek.param("CARI", QStringLiteral("TST.KOSULSUZ")).ac();
    } else {
        destek.param("CARI", fiyatCarisi).ac();
    }
    // The first row is compared because an exact code comes first in a search (see kodYazimlari).
    QCOMPARE(q.alan("NETMALIYET").toDouble(), destek.alan("NETMALIYET").toDouble());
}

// A dealer terminal without the search right is refused the search, with the program's own
// message; its other product calls still work, and a terminal with a right row of its own
// follows that row.
void TstListe::aramaYetkisi() {
    // Turns off the search right on the customer's terminal-0 row. Terminal 1 must be refused,
    // while terminal 12's search must still run.
    calistir("UPDATE tb_cariyetki SET ARAMA_YAPSIN = false "
             "WHERE CARI_KOD = '120.01.001' AND TERMINAL_NO = 0");
    // Restores the right even when a check fails and the test returns early.
    const auto geriAl = qScopeGuard([this] {
        calistir("UPDATE tb_cariyetki SET ARAMA_YAPSIN = true "
                 "WHERE CARI_KOD = '120.01.001' AND TERMINAL_NO = 0");
    });
    const TOturumluBaglanti terminal12(*m_vt, QStringLiteral("120.01.001"), 12);
    QVERIFY2(terminal12.acik(), qPrintable(terminal12.hata()));
    const QSqlDatabase terminal1 = m_oturumlar->db(QStringLiteral("120.01.001"));
    for (const QString& prosedur : {QStringLiteral("ap_Liste"), QStringLiteral("ap_ListeNew")}) {
        TSorgu q(terminal1, QStringLiteral("EXEC %1 ").arg(prosedur) + ListeMetni);
        // Every placeholder is bound to an empty string first, so no customer code goes with the
        // call and the dealer searches for itself.
        for (const QString& ad : q.parametreAdlari())
            q.param(ad, QString());
        q.param("METIN", QStringLiteral("fren"))
            .param("KMP", false)
            .param("YENI", false)
            .param("ISPLASIYER", false);
        const QString hata = hataMetni(q);
        QVERIFY2(hata.contains(QStringLiteral("Arama yapma yetkiniz bulunmamaktadır")),
                 qPrintable(hata));
        // Terminal 12 searches through ara with the default customer and must still get rows.
        QVERIFY(!ara(metinle(QStringLiteral("fren")), prosedur, terminal12.db()).bos());
    }
    // The product-information call with an empty customer still runs on the refused terminal and
    // returns its one row.
    TSorgu bilgi(terminal1, "EXEC ap_StokBilgiGetir 'VLM-NVF-10001', ''");
    QCOMPARE(hataMetni(bilgi), QString());
    QCOMPARE(bilgi.kayitSayisi(), 1);
}

// Both the list and catalogue procedures get the same check.
void TstListe::miktarGizliBayi_data() {
    QTest::addColumn<QString>("prosedur");
    QTest::newRow("liste") << "ap_Liste";
    QTest::newRow("katalog") << "ap_ListeNew";
}

// A dealer terminal that may not see quantities (120.02.001, terminal 1) gets every quantity
// column empty, whatever its client shows; the rest of the row is what anyone gets.
void TstListe::miktarGizliBayi() {
    // Compares row by row with the support session's search for the same customer, so both results
    // must hold the same rows in the same order.
    QFETCH(QString, prosedur);
    const QStringList miktarlar{"GIRISMIK",     "CIKISMIK",     "stok_bakiye",
                                "stok_bakiye1", "stok_bakiye2", "stok_bakiye3"};
    Kriter k = metinle(QStringLiteral("fren"));
    k.cari = QStringLiteral("120.02.001");
    const TSorgu gizli = ara(k, prosedur, m_oturumlar->db(QStringLiteral("120.02.001")));
    const TSorgu acik = ara(k, prosedur);
    QVERIFY(gizli.kayitSayisi() > 10);
    QCOMPARE(gizli.kayitSayisi(), acik.kayitSayisi());
    int dolu = 0;
    for (int i = 0; i < gizli.kayitSayisi(); ++i) {
        for (const QString& alan : miktarlar) {
            QVERIFY2(gizli.alan(i, alan).isNull(), qPrintable(alan));
            dolu += acik.alan(i, alan).isNull() ? 0 : 1;
        }
        for (const char* alan : {"STOK_KODU", "STOK_DURUM", "STOK_DURUM1", "NETMALIYET"})
            QCOMPARE(gizli.alan(i, QLatin1String(alan)), acik.alan(i, QLatin1String(alan)));
    }
    // Every quantity in the support rows is filled (six columns in each row), so the nulls on the
    // dealer's side come from the session, not from missing data.
    QCOMPARE(dolu, acik.kayitSayisi() * int(miktarlar.size()));
}

// Staff read the factory's quantity and date, dealers only that the factory has it; the
// session says which, not the flag the client sends.
void TstListe::tedarikciAciklamasiOturumdan() {
    // The same two calls are made with both flag values, and neither changes the answer: the
    // dealer always gets the availability sentence and support always gets the factory-stock text.
    const QString metin = QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI");
    for (const bool bayrak : {false, true}) {
        TSorgu bayi(m_oturumlar->db(QStringLiteral("120.01.001")), metin);
        bayi.param("STOKKODU", QStringLiteral("VLM-KRŞ-40001")).param("PLASIYERMI", bayrak).ac();
        QCOMPARE(bayi.alan("ACIKLAMA").toString(),
                 QStringLiteral("Fabrikada var. Tahmini teslim süresi 3 gün."));
        TSorgu destek(m_vt->db(), metin);
        destek.param("STOKKODU", QStringLiteral("VLM-KRŞ-40001")).param("PLASIYERMI", bayrak).ac();
        QVERIFY2(destek.alan("ACIKLAMA").toString().startsWith(QStringLiteral("Fabrika stoğu: ")),
                 qPrintable(destek.alan("ACIKLAMA").toString()));
    }
}

// Twenty users log in and search at once, each on a connection of its own; each gets the
// prices of its own session, the same as when it searches alone.
void TstListe::eszamanliAramalarKendiFiyatlari() {
    // Users 0 to 15 are dealers and 16 to 19 representatives. User i has multiplier 1 + i/100 and
    // multiplier discount i % 4 (user 17: 1.17 and 1 %), so any two users price differently.
    constexpr int Kullanici = 20;
    // Sixteen dealers over the three condition codes and four representatives of P01, each
    // with a multiplier of its own, so any mix-up of sessions shows in the prices.
    for (int i = 0; i < Kullanici; ++i) {
        const bool plasiyer = i >= 16;
        // Zero-padded codes, TST.ES.00 to TST.ES.19; the kullanici lambda below must build the
        // same text.
        const QString kod = QStringLiteral("TST.ES.%1").arg(i, 2, 10, QLatin1Char('0'));
        if (plasiyer) {
            TSorgu(m_vt->db(),
                   "INSERT INTO tb_plasiyer (PLASIYER_GIRIS_KODU, PLASIYER_KODU, SIFRE, "
                   "KULLANICITIPI, kl_carpan, kl_iskcarpan) VALUES (:K, 'P01', "
                   "fn_SifreOzeti(upper(md5('1234'))), 1, :C, :I)")
                .param("K", kod)
                .param("C", 1.0 + i / 100.0)
                .param("I", double(i % 4))
                .calistir();
            // Links the new representative login to the P01 code, the code 120.01.001 is priced
            // under below.
            TSorgu(m_vt->db(), "INSERT INTO tb_plasiyer_cari VALUES (:K, 'P01')")
                .param("K", kod)
                .calistir();
        } else {
            TSorgu(m_vt->db(),
                   "INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU, "
                   "SIFRE1, kl_carpan, kl_iskcarpan) VALUES (:K, :K, 'P01', :KOSUL, "
                   "fn_SifreOzeti(upper(md5('1234'))), :C, :I)")
                .param("K", kod)
                .param("KOSUL", QStringLiteral("K%1").arg(1 + i % 3))
                .param("C", 1.0 + i / 100.0)
                .param("I", double(i % 4))
                .calistir();
        }
    }
    const auto kullanici = [](int i) {
        return QStringLiteral("TST.ES.%1").arg(i, 2, 10, QLatin1Char('0'));
    };
    // Representatives price for a customer of theirs, dealers for themselves.
    const auto fiyatlar = [&](const QSqlDatabase& db, int i) {
        TSorgu q(db, QStringLiteral("EXEC ap_Liste ") + ListeMetni);
        for (const QString& ad : q.parametreAdlari())
            q.param(ad, QString());
        q.param("METIN", QStringLiteral("fren"))
            .param("CARIKOD", i >= 16 ? QStringLiteral("120.01.001") : QString())
            .param("KMP", false)
            .param("YENI", false)
            .param("ISPLASIYER", i >= 16);
        q.ac();
        QStringList satirlar;
        for (const QSqlRecord& r : q.satirlar())
            satirlar << QStringLiteral("%1 %2 %3")
                            .arg(r.value("stok_kodu").toString())
                            .arg(r.value("netmaliyet").toDouble(), 0, 'f', 2)
                            .arg(r.value("sizin_fiat").toDouble(), 0, 'f', 2);
        return satirlar;
    };

    QList<QStringList> yalniz;
    for (int i = 0; i < Kullanici; ++i) {
        // The first pass logs in alone: one user at a time, terminal 1, with the representative
        // flag for users 16 and up.
        const TOturumluBaglanti baglanti(*m_vt, kullanici(i), 1, i >= 16);
        QVERIFY2(baglanti.acik(), qPrintable(baglanti.hata()));
        yalniz << fiyatlar(baglanti.db(), i);
        QVERIFY(yalniz.last().size() > 10);
    }
    // Different multipliers give different prices: a swapped session could not go unseen.
    QCOMPARE(QSet<QStringList>(yalniz.cbegin(), yalniz.cend()).size(), Kullanici);

    // Sized before the threads start, so each callback only writes its own slot, indexed by sira.
    std::vector<QStringList> birlikte(Kullanici);
    const TEszamanliSonuc sonuc = EszamanliCalistir(
        m_vt->baglantiBilgisi(), Kullanici, [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
            const TDemoGirisi giris = DemoGirisi(db, kullanici(sira), 1, sira >= 16);
            // A failed login is recorded, and the slot stays empty, which the comparison below
            // also reports.
            if (!giris.kabul()) {
                hatalar << kullanici(sira) + QLatin1String(": ") + giris.hata;
                return;
            }
            birlikte[size_t(sira)] = fiyatlar(db, sira);
        });
    QVERIFY2(sonuc.hatalar.isEmpty(), qPrintable(sonuc.hatalar.join(QLatin1Char('\n'))));
    // Each user's prices from the concurrent pass must equal those from its solo search.
    for (int i = 0; i < Kullanici; ++i)
        QVERIFY2(birlikte[size_t(i)] == yalniz.at(i), qPrintable(kullanici(i)));
}

// The icon text expected in STOKICON for each demo product; VLM-DRP-30002 has none.
void TstListe::stokIkonu_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("ikon");
    QTest::newRow("134") << "VLM-NVF-10001"
                         << "134";
    QTest::newRow("1") << "VLM-DRP-10002"
                       << "1";
    QTest::newRow("2") << "VLM-KRŞ-10003"
                       << "2";
    QTest::newRow("12") << "VLM-NVF-10004"
                        << "12";
    QTest::newRow("3") << "VLM-ÖZK-20001"
                       << "3";
    QTest::newRow("4") << "VLM-BRF-20002"
                       << "4";
    QTest::newRow("23") << "VLM-DRP-30001"
                        << "23";
    QTest::newRow("boş") << "VLM-DRP-30002"
                         << "";
    QTest::newRow("1234") << "VLM-KRŞ-40001"
                          << "1234";
    QTest::newRow("14") << "VLM-ÖZK-50001"
                        << "14";
}

void TstListe::stokIkonu() {
    QFETCH(QString, kod);
    QFETCH(QString, ikon);
    QCOMPARE(satirAlani(kod, "STOKICON").toString(), ikon);
}

// For each demo product: the three warehouse states and the factory flag, then the equivalent,
// campaign, complement, picture, note and colour marks.
void TstListe::durumlarVeIsaretler() {
    struct Beklenen {
        QString kod;
        QStringList durumlar;
        int fabrika;
        QString muadil;
        int kampanya;
        int tamamlayici;
        int resim;
        int not_;
        int renk;
    };
    // States are listed for the first, second and third warehouse, in that order.
    const QList<Beklenen> tablo{
        {"VLM-NVF-10001", {"1VAR", "2KRT", "5YOK"}, 0, "1", 2, 1, 1, 1, 0},
        {"VLM-DRP-10002", {"5YOK", "5YOK", "5YOK"}, 0, "1", 0, 0, 0, 0, 0},
        {"VLM-NVF-10004", {"1VAR", "1VAR", "5YOK"}, 0, "0", 1, 1, 0, 0, 0},
        {"VLM-ÖZK-20001", {"4SU", "4SU", "4SU"}, 0, "2", 0, 0, 0, 0, 0},
        {"VLM-DRP-30001", {"3YOL", "5YOK", "5YOK"}, 0, "0", 0, 0, 0, 0, 0},
        {"VLM-DRP-30002", {"3MAL", "5YOK", "5YOK"}, 0, "0", 0, 0, 0, 0, 0},
        {"VLM-KRŞ-40001", {"3TOP", "3TOP", "3TOP"}, 1, "0", 0, 0, 0, 0, 0},
        {"VLM-ÖZK-50001", {"3ARA", "3ARA", "3ARA"}, 0, "0", 0, 0, 0, 0, 0},
        {"VLM-IŞK-60001", {"2KRT", "1VAR", "5YOK"}, 0, "0", 0, 0, 0, 0, 1},
        {"VLM-ŞHB-70001", {"1VAR", "1VAR", "1VAR"}, 0, "0", 0, 0, 1, 0, 0},
    };
    for (const Beklenen& b : tablo) {
        TSorgu q = ara(metinle(b.kod));
        QCOMPARE(q.alan("STOK_KODU").toString(), b.kod);
        const QStringList durumlar{q.alan("STOK_DURUM").toString(),
                                   q.alan("STOK_DURUM1").toString(),
                                   q.alan("STOK_DURUM2").toString()};
        QCOMPARE(durumlar, b.durumlar);
        QCOMPARE(q.alan("TSTOKDURUM").toInt(), b.fabrika);
        QCOMPARE(q.alan("MUADIL").toString(), b.muadil);
        // MUADIL_KOD is empty exactly when MUADIL is "0".
        QCOMPARE(q.alan("MUADIL_KOD").toString().isEmpty(), b.muadil == QLatin1String("0"));
        QCOMPARE(q.alan("KAMPANYA").toInt(), b.kampanya);
        QCOMPARE(q.alan("TAMAMLAYICI").toInt(), b.tamamlayici);
        QCOMPARE(q.alan("IMG").toInt(), b.resim);
        QCOMPARE(q.alan("STOKNOT").toInt(), b.not_);
        QCOMPARE(q.alan("RENK1").toInt(), b.renk);
    }
    // satirAlani searches again for each value, but always for the same customer, 120.01.001.
    QCOMPARE(satirAlani("VLM-NVF-10001", "MUADIL_KOD").toString(), QStringLiteral("900001"));
    QCOMPARE(satirAlani("VLM-NVF-10001", "STOK_BAKIYE").toDouble(), 120.0);
    // Each vehicle appears as brand and model, with the vehicles joined by ", ".
    QCOMPARE(satirAlani("VLM-NVF-10001", "ARAC_MARKA").toString(),
             QStringLiteral("BORAN B200, BORAN B300"));
    QCOMPARE(satirAlani("VLM-NVF-10001", "DOVIZ_ACIKLAMA").toString(), QStringLiteral("EUR"));
}

// ap_ListeNew returns an empty STOK_IMG, both for a product with a picture and for one without.
void TstListe::katalogResmi() {
    // The catalogue view's rows bring no picture (the client reads those on screen by code,
    // tst_liste_resimleri); the icon column still says there is one.
    TSorgu q = ara(metinle(QStringLiteral("VLM-NVF-10001")), QStringLiteral("ap_ListeNew"));
    QVERIFY(q.alan("STOK_IMG").toByteArray().isEmpty());
    QCOMPARE(q.alan("IMG").toInt(), 1);

    TSorgu yok = ara(metinle(QStringLiteral("VLM-DRP-10002")), QStringLiteral("ap_ListeNew"));
    QCOMPARE(yok.alan("STOK_KODU").toString(), QStringLiteral("VLM-DRP-10002"));
    QVERIFY(yok.alan("STOK_IMG").toByteArray().isEmpty());

    // The client's picture window query finds what the icon promises.
    TSorgu evrak(m_vt->db(),
                 "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD");
    evrak.param("KOD", QStringLiteral("VLM-ŞHB-70001")).ac();
    // VLM-ŞHB-70001, shown with a picture mark in durumlarVeIsaretler, has two documents, and the
    // first one read is a JPG.
    QCOMPARE(evrak.kayitSayisi(), 2);
    QCOMPARE(evrak.alan("UZANTI").toString(), QStringLiteral("JPG"));
}

// ap_Marka returns no empty name and no duplicate (removeDuplicates must remove nothing) and uses
// Turkish letter order.
void TstListe::filtreListeleri() {
    QStringList markalar = sorguKodlari("EXEC ap_Marka");
    QVERIFY(markalar.contains("NOVAFREN"));
    QVERIFY(markalar.contains(QStringLiteral("ŞAHBAZ")));
    QVERIFY(!markalar.contains(QString()));
    QCOMPARE(markalar.removeDuplicates(), 0);
    // Turkish order: Ç after C, Ş after S.
    QVERIFY(markalar.indexOf(QStringLiteral("ÇELİKSAN")) > markalar.indexOf("ATAK"));
    QVERIFY(markalar.indexOf(QStringLiteral("ÇELİKSAN")) < markalar.indexOf("DURAPART"));
    QVERIFY(markalar.indexOf(QStringLiteral("ŞAHBAZ")) >
            markalar.indexOf(QStringLiteral("SİSTEMPAR")));
    TSorgu kolon(m_vt->db(), "EXEC ap_Marka");
    kolon.ac();
    // The first column is named MARKA and the same first row comes back.
    QCOMPARE(kolon.alan("MARKA").toString(), markalar.first());

    QVERIFY(sorguKodlari("EXEC ap_AracMarka").contains("BORAN"));
    TSorgu model(m_vt->db(), "EXEC ap_AracModel :MARKA");
    model.param("MARKA", QStringLiteral("BORAN")).ac();
    // BORAN has three models and B200 comes first; a null name, an unknown name and a quoted text
    // all give no rows and no error.
    QCOMPARE(model.kayitSayisi(), 3);
    QCOMPARE(model.satirlar().at(0).value(0).toString(), QStringLiteral("B200"));
    for (const QString& yok : {QString(), QStringLiteral("YOK"), QStringLiteral("' OR ''='")}) {
        TSorgu bos(m_vt->db(), "EXEC ap_AracModel :MARKA");
        bos.param("MARKA", yok).ac();
        QVERIFY(bos.bos());
    }

    TSorgu ana(m_vt->db(), "EXEC ap_AnaKategori");
    ana.ac();
    // The first main category is 01 with its name in the second column.
    QCOMPARE(ana.satirlar().at(0).value(0).toString(), QStringLiteral("01"));
    QCOMPARE(ana.satirlar().at(0).value(1).toString(), QStringLiteral("FREN SİSTEMİ"));

    TSorgu alt(m_vt->db(), "EXEC ap_AltKategori :KOD");
    // The % suffix gives every subcategory of 01; with 99% there are none.
    alt.param("KOD", QStringLiteral("01%")).ac();
    QVERIFY(alt.kayitSayisi() >= 3);
    for (const QSqlRecord& r : alt.satirlar())
        QVERIFY(r.value(0).toString().startsWith(QLatin1String("01")));
    TSorgu altBos(m_vt->db(), "EXEC ap_AltKategori :KOD");
    altBos.param("KOD", QStringLiteral("99%")).ac();
    QVERIFY(altBos.bos());
}

// Both lists are sorted before the comparison because the picker's ORDER BY and ap_Marka's Turkish
// order need not agree.
void TstListe::tedarikciSecici() {
    // The supplier picker's query on VW_LISTE gives the brands ap_Marka gives.
    QStringList secici = sorguKodlari(
        "SELECT MARKA FROM VW_LISTE where COALESCE(MARKA,'')<>'' GROUP BY MARKA order by MARKA");
    QStringList markalar = sorguKodlari("EXEC ap_Marka");
    secici.sort();
    markalar.sort();
    QCOMPARE(secici, markalar);
    TSorgu liste(m_vt->db(), "SELECT STOK_BAKIYE, STOK_DURUM FROM VW_LISTE WHERE STOK_KODU=:K");
    liste.param("K", QStringLiteral("VLM-KRŞ-10003")).ac();
    QCOMPARE(liste.alan("STOK_BAKIYE").toDouble(), 8.0);
    QCOMPARE(liste.alan("STOK_DURUM").toString(), QStringLiteral("2KRT"));
}

// The code written with þ in the place of Ş must find the same one product as the proper spelling.
void TstListe::stokBilgiGetir() {
    for (const QString& kod : {QStringLiteral("VLM-IŞK-60001"), QStringLiteral("VLM-IþK-60001")}) {
        TSorgu q(m_vt->db(), "EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD");
        q.param("STOK_KODU", kod).param("CARIKOD", QStringLiteral("120.01.001")).ac();
        QCOMPARE(q.kayitSayisi(), 1);
        QCOMPARE(q.alan("STOK_ADI").toString(),
                 QStringLiteral("BUJİ İRİDYUM YILDIZ MOTOR YAKAMOZ"));
        QCOMPARE(q.alan("STOK_DURUM").toString(), QStringLiteral("2KRT"));
        QCOMPARE(q.alan("BR1_PAYDA").toInt(), 4);
        QCOMPARE(q.alan("BR2_PAYDA").toInt(), 40);
        QCOMPARE(q.alan("KISIT").toInt(), 5);
        QCOMPARE(q.alan("OLCU_BR1").toString(), QStringLiteral("ADET"));
        QVERIFY(!q.alan("UYARI").toString().isEmpty());
        // The product card's net price must equal the search's for the same customer, 120.01.001.
        QCOMPARE(q.alan("NETMALIYET").toDouble(),
                 satirAlani("VLM-IŞK-60001", "NETMALIYET").toDouble());
    }
    // An unknown code gives an empty result, not an error.
    TSorgu yok(m_vt->db(), "EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD");
    yok.param("STOK_KODU", QStringLiteral("YOK-1")).param("CARIKOD", QStringLiteral("120.01.001"));
    yok.ac();
    QVERIFY(yok.bos());
}

// kullanici "" means the support session. parametreler fill the statement's placeholders in order,
// and beklenen is the single value of the single row, or invalid for no row.
void TstListe::ipuclari_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("parametreler");
    QTest::addColumn<QVariant>("beklenen");

    // An invalid QVariant: no row, which the client shows as nothing.
    const QVariant satirYok;
    const QString bekleyen = QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU");
    QTest::newRow("açık sipariş") << "" << bekleyen << QStringList{"VLM-NVF-10001", "120.01.001"}
                                  << QVariant(6.0);
    QTest::newRow("başka müşterinin siparişi")
        << "" << bekleyen << QStringList{"VLM-NVF-10001", "120.02.001"} << QVariant(0.0);
    const QString diger = QStringLiteral("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU");
    QTest::newRow("diğer sepetler")
        << "" << diger << QStringList{"VLM-NVF-10001", "120.01.001"} << QVariant(4.0);
    // The customer's own basket is left out; the fixture holds VLM-ÖZK-20001 only in 120.01.001's
    // basket.
    QTest::newRow("kendi sepeti sayılmaz")
        << "" << diger << QStringList{"VLM-ÖZK-20001", "120.01.001"} << QVariant(0.0);
    const QString not_ = QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU");
    QTest::newRow("stok notu") << "" << not_ << QStringList{"VLM-NVF-10001"}
                               << QVariant(QStringLiteral("Takım halinde (4 adet) satılır."));
    QTest::newRow("notsuz") << "" << not_ << QStringList{"VLM-DRP-10002"} << satirYok;
    const QString fabrika = QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI");
    QTest::newRow("fabrika bayiye, istemcinin harfleriyle")
        << "120.01.001" << fabrika << QStringList{"VLM-KRþ-40001", "false"}
        << QVariant(QStringLiteral("Fabrikada var. Tahmini teslim süresi 3 gün."));
    QTest::newRow("fabrikasız") << "" << fabrika << QStringList{"VLM-NVF-10001", "true"}
                                << satirYok;
    const QString oem = QStringLiteral("EXEC ap_GetStokOEM :STOKKODU");
    QTest::newRow("OEM") << "" << oem << QStringList{"VLM-NVF-10001"}
                         << QVariant(QStringLiteral("41060-7782R\n7701 208 265"));
    QTest::newRow("OEM tek numara")
        << "" << oem << QStringList{QStringLiteral("VLM-ÖZK-20001")} << QVariant("15208-65F0E");
    QTest::newRow("OEM yok") << "" << oem << QStringList{QStringLiteral("VLM-ŞHB-70001")}
                             << satirYok;
}

// Parameters are bound in the order parametreAdlari gives them; the texts "true" and "false" are
// bound as bools so flag placeholders get a boolean.
void TstListe::ipuclari() {
    QFETCH(QString, kullanici);
    QFETCH(QString, metin);
    QFETCH(QStringList, parametreler);
    QFETCH(QVariant, beklenen);
    TSorgu q(kullanici.isEmpty() ? m_vt->db() : m_oturumlar->db(kullanici), metin);
    for (int i = 0; i < parametreler.size(); ++i) {
        const QString& deger = parametreler.at(i);
        if (deger == QLatin1String("true") || deger == QLatin1String("false"))
            q.param(q.parametreAdlari().at(i), deger == QLatin1String("true"));
        else
            q.param(q.parametreAdlari().at(i), deger);
    }
    q.ac();
    // An invalid expected value means the call must return no row at all.
    if (!beklenen.isValid()) {
        QVERIFY(q.bos());
        return;
    }
    QCOMPARE(q.kayitSayisi(), 1);
    const QVariant deger = q.satirlar().at(0).value(0);
    // Quantities are compared as numbers, so 6 and 6.0 are equal; everything else is compared as
    // text.
    if (beklenen.typeId() == QMetaType::Double)
        QCOMPARE(deger.toDouble(), beklenen.toDouble());
    else
        QCOMPARE(deger.toString(), beklenen.toString());
}

// gelen chooses between the incoming (supplier) order text and the customer order text. plasiyer
// picks the workstation user and the flag. miktar is the quantity expected in the text, or empty
// for no text. gunOnce is how many days before today the supplier order was placed.
void TstListe::siparisSatiriIpucu_data() {
    QTest::addColumn<bool>("gelen");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<int>("gunOnce");
    QTest::newRow("tedarikçi siparişi") << true << false << "VLM-DRP-30001"
                                        << "20" << 5;
    QTest::newRow("müşteri siparişi") << false << true << "VLM-DRP-30001"
                                      << "4" << 1;
    QTest::newRow("müşteri siparişi bayiye gösterilmez")
        << false << false << "VLM-DRP-30001" << QString() << 0;
    QTest::newRow("kısmen teslim") << true << false << "VLM-NVF-10001"
                                   << "30" << 2;
    QTest::newRow("kapalı, P ve teslim edilmiş satırlar") << false << true << "VLM-NVF-10001"
                                                          << "6" << 4;
    QTest::newRow("siparişsiz") << true << true << "VLM-DRP-10002" << QString() << 0;
}

// The hint source reads through the workstation's own logged-in connection.
void TstListe::siparisSatiriIpucu() {
    QFETCH(bool, gelen);
    QFETCH(bool, plasiyer);
    QFETCH(QString, kod);
    QFETCH(QString, miktar);
    QFETCH(int, gunOnce);
    // The hint texts of the grid's status cells, as the client's hint source builds them on
    // the user's own workstation.
    const TOturumluBaglanti istasyon(
        *m_vt, plasiyer ? QStringLiteral("plasiyer2") : QStringLiteral("120.01.001"), 1, plasiyer);
    QVERIFY2(istasyon.acik(), qPrintable(istasyon.hata()));
    TProgramUser kullanici;
    // The user object needs the flag as "E" or "H" and the dealer's customer code.
    kullanici.Plasiyermi = plasiyer ? QStringLiteral("E") : QStringLiteral("H");
    kullanici.CariKodu = QStringLiteral("120.01.001");
    // The lambda and the pointer refer to istasyon and kullanici, both declared before kaynak, so
    // they outlive it.
    const TIpucuKaynaklari kaynak([&istasyon] { return istasyon.db(); }, &kullanici);
    const QString metin =
        gelen ? kaynak.GetIncomingOrderText(kod) : kaynak.GetCustomerOrderText(kod);
    if (miktar.isEmpty()) {
        QCOMPARE(metin, QString());
        return;
    }
    if (gelen) {
        // The date is expected in the default locale's short format, gunOnce days back: 5 means
        // five days before today.
        const QString tarih =
            QLocale().toString(QDate::currentDate().addDays(-gunOnce), QLocale::ShortFormat);
        QCOMPARE(metin, QStringLiteral("Siparis Tarihi:%1 %2 Adet").arg(tarih, miktar));
    } else {
        QCOMPARE(metin, QStringLiteral("Müşteri Siparişi :%1 Adet").arg(miktar));
    }
}

// A search log row written as the client writes one. It is read back through LOGINID 42, which no
// other row in the fixture is assumed to use.
void TstListe::aramaKaydi() {
    TSorgu q(m_vt->db(), "INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID) "
                         "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE,:LOGINID)");
    q.param("KULLID", QStringLiteral("120.01.001"))
        .param("TERMINALNO", 1)
        .param("KISIT1", QStringLiteral("[Hızlı Arama]->{4A 12-345} "))
        .param("SONUC", 3)
        .param("AKTIFSURE", 75.0)
        .param("LOGINID", 42)
        .calistir();
    TSorgu oku(m_vt->db(), "SELECT ID, ZAMANI, KISIT1, AKTIFSURE FROM TB_ARAMA WHERE LOGINID = 42");
    oku.ac();
    QCOMPARE(oku.kayitSayisi(), 1);
    // The server assigns ID and ZAMANI. ZAMANI must lie within ten minutes of now, in either
    // direction.
    QVERIFY(oku.alan("ID").toInt() > 0);
    QVERIFY(qAbs(oku.alan("ZAMANI").toDateTime().secsTo(QDateTime::currentDateTime())) < 600);
    // The trailing space in KISIT1 is stored and returned as sent.
    QCOMPARE(oku.alan("KISIT1").toString(), QStringLiteral("[Hızlı Arama]->{4A 12-345} "));
    QCOMPARE(oku.alan("AKTIFSURE").toDouble(), 75.0);
}

// Each row reads one layout value for one demo user. Dealers are named by customer code and
// representatives by login. The other flags are small integers read through bayrak.
void TstListe::kolonDuzeni_data() {
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QVariant>("deger");
    QTest::newRow("bayi başlığı") << false << "120.01.001"
                                  << "kl_baslik" << QVariant(QStringLiteral("RAF FİYATI"));
    QTest::newRow("bayi çarpanı") << false << "120.01.001"
                                  << "kl_carpan" << QVariant(1.35);
    QTest::newRow("bayi iskonto çarpanı") << false << "120.01.001"
                                          << "kl_iskcarpan" << QVariant(5.0);
    QTest::newRow("kilitli liste fiyatı") << false << "120.01.002"
                                          << "kl_liste_fiyati" << QVariant(2);
    QTest::newRow("gizli bakiye") << false << "120.02.001"
                                  << "kl_bakiye" << QVariant(0);
    QTest::newRow("varsayılan stok kodu") << false << "120.03.002"
                                          << "kl_stok_kodu" << QVariant(1);
    QTest::newRow("varsayılan fabrika") << false << "120.03.002"
                                        << "kl_TedarikciDurum" << QVariant(0);
    QTest::newRow("plasiyer fabrika") << true << "plasiyer1"
                                      << "kl_TedarikciDurum" << QVariant(1);
    QTest::newRow("plasiyer çarpanı") << true << "plasiyer1"
                                      << "kl_carpan" << QVariant(1.25);
    QTest::newRow("plasiyer başlığı") << true << "plasiyer1"
                                      << "kl_baslik" << QVariant(QStringLiteral("MÜŞTERİ FİYATI"));
}

// Sets the demo password first (an empty return means it was set), then logs in as that user.
void TstListe::kolonDuzeni() {
    QFETCH(bool, plasiyer);
    QFETCH(QString, kod);
    QFETCH(QString, alan);
    QFETCH(QVariant, deger);
    // The demo users' layouts as the client's layout store reads them through their own
    // sessions; a representative's is his own, whatever customer he works for.
    QCOMPARE(DemoSifresiKur(m_vt->db(), kod, plasiyer), QString());
    const TOturumluBaglanti istasyon(*m_vt, kod, 1, plasiyer);
    QVERIFY2(istasyon.acik(), qPrintable(istasyon.hata()));
    // A representative selects customer 120.01.001 before the layout is read, which must not
    // change the layout's values.
    if (plasiyer) {
        TProgramUser kullanici;
        QVERIFY(kullanici.MusteriYukle(istasyon.db(), QStringLiteral("120.01.001"), true));
    }
    // The layout is read through the user's own session, not the fixture's.
    const TKolonDuzeni duzen = TKolonDuzeni::Oku(istasyon.db());
    if (alan == QLatin1String("kl_baslik"))
        QCOMPARE(duzen.baslik, deger.toString());
    else if (alan == QLatin1String("kl_carpan"))
        QCOMPARE(duzen.carpan, deger.toDouble());
    else if (alan == QLatin1String("kl_iskcarpan"))
        QCOMPARE(duzen.iskCarpan, deger.toDouble());
    else
        QCOMPARE(duzen.bayrak(alan), deger.toInt());
}

// Each step makes one change to the tables and looks for it in the next search, without a rebuild
// in between.
void TstListe::degisikliklerAramayaYansir() {
    // The search reads summary and key tables that triggers keep; each kind of change shows.
    calistir("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, KRITIK_MIK) "
             "VALUES ('VLM-BRF-20002', 2, 30, 5)");
    QCOMPARE(satirAlani("VLM-BRF-20002", "STOK_DURUM1").toString(), QStringLiteral("1VAR"));
    // VLM-ÖZK-20001's only equivalent is in stock now.
    QCOMPARE(satirAlani("VLM-ÖZK-20001", "MUADIL").toString(), QStringLiteral("1"));
    // Removing that stock changes VLM-ÖZK-20001's equivalent mark back from 1 to 2.
    calistir("DELETE FROM TBLSTOKPH WHERE STOK_KODU = 'VLM-BRF-20002'");
    QCOMPARE(satirAlani("VLM-ÖZK-20001", "MUADIL").toString(), QStringLiteral("2"));

    // A basket line for another customer gives icon 4. Moving the same line to the searching
    // customer, 120.01.001, gives icon 3.
    calistir("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR) VALUES "
             "('120.03.001', 'VLM-DRP-30002', 1)");
    QCOMPARE(satirAlani("VLM-DRP-30002", "STOKICON").toString(), QStringLiteral("4"));
    calistir("UPDATE tb_sepet SET CARI_KODU = '120.01.001' WHERE CARI_KODU = '120.03.001' "
             "AND STOK_KODU = 'VLM-DRP-30002'");
    QCOMPARE(satirAlani("VLM-DRP-30002", "STOKICON").toString(), QStringLiteral("3"));

    // Factory stock alone gives the first-warehouse state 3TOP; a document row gives the picture
    // mark.
    calistir("INSERT INTO TB_FABRIKASTOK (STOK_KODU, MIKTAR) VALUES ('VLM-DRP-10002', 5)");
    QCOMPARE(satirAlani("VLM-DRP-10002", "STOK_DURUM").toString(), QStringLiteral("3TOP"));
    calistir("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES "
             "('VLM-DRP-10002', 'a.jpg', '\\xffd8ff'::bytea)");
    QCOMPARE(satirAlani("VLM-DRP-10002", "IMG").toInt(), 1);

    // A new name is found by its words, and clearing both equivalent fields sets MUADIL to 0.
    calistir("UPDATE TBLSTSABIT SET STOK_ADI = 'ZEPLİN KANADI', MUADILID = 0, "
             "MUADIL_GRUP = '' WHERE STOK_KODU = 'VLM-DRP-10002'");
    QCOMPARE(kodlar(metinle(QStringLiteral("zeplin kanadı"))),
             QStringList{QStringLiteral("VLM-DRP-10002")});
    QCOMPARE(satirAlani("VLM-DRP-10002", "MUADIL").toString(), QStringLiteral("0"));
    calistir("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_NO) VALUES ('VLM-DRP-10002', 'QQ-777')");
    // A new OEM number is found with its hyphen dropped and in lower case.
    QCOMPARE(kodlar(metinle(QStringLiteral("qq777"))), QStringList{"VLM-DRP-10002"});
    // Once the product is deleted, it leaves the search as well.
    calistir("DELETE FROM TBLSTSABIT WHERE STOK_KODU = 'VLM-DRP-10002'");
    QVERIFY(kodlar(metinle(QStringLiteral("zeplin"))).isEmpty());
}

// QtTest entry point with a QCoreApplication, since no widgets are used.
QTEST_GUILESS_MAIN(TstListe)
#include "tst_liste.moc"
