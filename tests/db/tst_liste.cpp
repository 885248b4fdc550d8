// The product search on the server: ap_Liste and ap_ListeNew as the search page calls them, the
// filter lists, the hint procedures and the client's own statements on the product tables.
// The fixed demo products (server/demo/urunler.sql) give known rows at every scale.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/TTestVeritabani.h"

#include <QSqlRecord>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const QString ListeMetni = QStringLiteral(
    ":METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
    ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");

struct Kriter {
    QString metin;
    QString marka;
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

Kriter metinle(const QString& metin) {
    Kriter k;
    k.metin = metin;
    return k;
}

} // namespace

Q_DECLARE_METATYPE(Kriter)

class TstListe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void kolonlar();
    void kodYazimlari_data();
    void kodYazimlari();
    void kelimelerHerSirada_data();
    void kelimelerHerSirada();
    void siralama();
    void satirSiniri_data();
    void satirSiniri();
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
    void plasiyerFiyati();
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
    TSorgu ara(const Kriter& k, const QString& prosedur = QStringLiteral("ap_Liste"));
    QStringList kodlar(const Kriter& k);
    QStringList sorguKodlari(const QString& metin);
    QVariant satirAlani(const QString& kod, const QString& alan,
                        const QString& cari = QStringLiteral("120.01.001"));
    void calistir(const QString& metin);

    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstListe::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
}

void TstListe::cleanupTestCase() {
    m_vt.reset();
}

TSorgu TstListe::ara(const Kriter& k, const QString& prosedur) {
    TSorgu q(m_vt->db(), QStringLiteral("EXEC %1 ").arg(prosedur) + ListeMetni);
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

QStringList TstListe::kodlar(const Kriter& k) {
    TSorgu q = ara(k);
    QStringList sonuc;
    for (int i = 0; i < q.kayitSayisi(); ++i)
        sonuc << q.alan(i, QStringLiteral("STOK_KODU")).toString();
    return sonuc;
}

QStringList TstListe::sorguKodlari(const QString& metin) {
    TSorgu q(m_vt->db(), metin);
    q.ac();
    QStringList sonuc;
    for (int i = 0; i < q.kayitSayisi(); ++i)
        sonuc << q.satirlar().at(i).value(0).toString();
    return sonuc;
}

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

void TstListe::calistir(const QString& metin) {
    TSorgu(m_vt->db(), metin).calistir();
}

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
    for (const QString& prosedur : {QStringLiteral("ap_Liste"), QStringLiteral("ap_ListeNew")}) {
        TSorgu q = ara(metinle(QStringLiteral("VLM-NVF-10001")), prosedur);
        QVERIFY(!q.bos());
        for (const QString& alan : alanlar)
            QVERIFY2(q.kolonlar().indexOf(alan) >= 0, qPrintable(prosedur + ": " + alan));
        QCOMPARE(q.kolonlar().indexOf(QStringLiteral("STOK_IMG")) >= 0,
                 prosedur == QLatin1String("ap_ListeNew"));
        QCOMPARE(q.kolonlar().count(), alanlar.size() + (prosedur == "ap_ListeNew" ? 1 : 0));
    }
}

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
    QTest::newRow("OEM numarası parça") << "7782R"
                                        << "VLM-NVF-10001";
    QTest::newRow("OEM boşluklu") << "A 203 320 11 30"
                                  << "VLM-DRP-30001";
}

void TstListe::kodYazimlari() {
    QFETCH(QString, yazilan);
    QFETCH(QString, ilk);
    const QStringList bulunan = kodlar(metinle(yazilan));
    QVERIFY2(!bulunan.isEmpty(), qPrintable(yazilan));
    QCOMPARE(bulunan.first(), ilk);
    QCOMPARE(bulunan.count(ilk), 1);
}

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
    QTest::newRow("kısa kelime, kelime başında")
        << "boran b3" << QStringList{"VLM-NVF-10001", "VLM-DRP-10002", "VLM-KRŞ-10003"}
        << QStringList{"VLM-DRP-30001"};
    QTest::newRow("kısa kelime, kelime içinde değil") << "fren ra" << QStringList{} << balatalar;
    QTest::newRow("hepsi kısa kelimeler")
        << "b3 00" << QStringList{"VLM-NVF-10001", "VLM-NVF-10004"} << QStringList{"VLM-DRP-30001"};
}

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

void TstListe::siralama() {
    // Exact code, manufacturer code and OEM matches first, then codes starting with the text,
    // then the rest, each part by the folded code.
    calistir("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, URETICI_KODU) VALUES "
             "('ZQ-TSTSIRA', 'DENEME', ''), ('TSTSIRA-1', 'DENEME', ''), "
             "('TSTSIRA', 'DENEME', ''), ('ZZ-9', 'DENEME', 'TST-SIRA'), "
             "('TSTSIRA-0', 'DENEME', ''), ('AB-9', 'DENEME TSTSIRA PARÇASI', ''), "
             "('TSTSIRA+2', 'DENEME', ''), ('YY-9', 'DENEME', '')");
    calistir("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_NO) VALUES ('YY-9', 'tst sira'), "
             "('AB-9', 'X TSTSIRA')");
    QCOMPARE(kodlar(metinle(QStringLiteral("tst sira"))),
             (QStringList{"TSTSIRA", "YY-9", "ZZ-9", "TSTSIRA-0", "TSTSIRA-1", "TSTSIRA+2", "AB-9",
                          "ZQ-TSTSIRA"}));
    calistir("DELETE FROM TBLSTSABIT WHERE STOK_KODU IN ('ZQ-TSTSIRA', 'TSTSIRA-1', 'TSTSIRA', "
             "'ZZ-9', 'TSTSIRA-0', 'AB-9', 'TSTSIRA+2', 'YY-9')");
    QVERIFY(kodlar(metinle(QStringLiteral("tstsira"))).isEmpty());
}

void TstListe::satirSiniri_data() {
    QTest::addColumn<int>("sinir");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("5 satır") << 5 << 5;
    QTest::newRow("1 satır") << 1 << 1;
    QTest::newRow("0 varsayılan") << 0 << -1;
    QTest::newRow("eksi varsayılan") << -3 << -1;
}

void TstListe::satirSiniri() {
    QFETCH(int, sinir);
    QFETCH(int, beklenen);
    TSorgu toplam(m_vt->db(),
                  "SELECT count(*) AS adet FROM TBLSTSABIT WHERE STOK_KODU LIKE 'VLM-%'");
    toplam.ac();
    if (beklenen < 0)
        beklenen = toplam.alan("ADET").toInt(); // below 2000 at scale 1
    QVERIFY(toplam.alan("ADET").toInt() < 2000);

    const QStringList tam = kodlar(metinle(QStringLiteral("nvf")));
    TSorgu ayar(m_vt->db(), "UPDATE tb_ayarlar SET ARAMA_SATIR_SINIRI = :S");
    ayar.param("S", sinir).calistir();
    const QStringList hepsi = kodlar(metinle(QStringLiteral("VLM")));
    const QStringList kesik = kodlar(metinle(QStringLiteral("nvf")));
    calistir("UPDATE tb_ayarlar SET ARAMA_SATIR_SINIRI = 2000");
    QCOMPARE(hepsi.size(), beklenen);
    // The cap keeps the head of the order.
    QVERIFY(tam.size() > 5);
    QCOMPARE(kesik, tam.mid(0, sinir > 0 ? sinir : tam.size()));
}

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
    k.aracModel = QStringLiteral("B300");
    QTest::newRow("araç modeli")
        << k
        << "SELECT sa.STOK_KODU FROM TB_STOKARAC sa JOIN TB_ARAC a USING (ARAC_ID) "
           "WHERE a.MARKA = 'BORAN' AND a.MODEL = 'B300'";
    k = Kriter();
    k.muadil = QStringLiteral("900001");
    QTest::newRow("muadil grubu") << k
                                  << "SELECT STOK_KODU FROM TBLSTSABIT WHERE MUADILID = 900001";
    k.muadil = QStringLiteral("MG3");
    QTest::newRow("eski muadil kodu")
        << k << "SELECT STOK_KODU FROM TBLSTSABIT WHERE MUADIL_GRUP = 'MG3'";
    k.muadil = QStringLiteral("999999999");
    QTest::newRow("olmayan muadil grubu") << k << "SELECT '' WHERE false";
    k = Kriter();
    k.kmp = true;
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
    k.anaGrup = QStringLiteral(" ");
    k.altGrup1 = QStringLiteral(" ");
    k.marka = QStringLiteral("ŞAHBAZ");
    QTest::newRow("boş öğeler süzmez")
        << k << "SELECT STOK_KODU FROM TBLSTSABIT WHERE MARKA = 'ŞAHBAZ'";
}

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

    // Every state occurs in the demo data.
    Kriter tek;
    tek.durum = deger;
    QVERIFY(!kodlar(tek).isEmpty());
}

void TstListe::tamamlayiciListesi_data() {
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("iki kod") << " ('VLM-NVF-10004','VLM-NVF-10001')"
                             << QStringList{"VLM-NVF-10001", "VLM-NVF-10004"};
    QTest::newRow("istemcinin harfleri") << " ('VLM-KRþ-10003')" << QStringList{"VLM-KRŞ-10003"};
    QTest::newRow("olmayan kod") << " ('YOK-1')" << QStringList{};
    QTest::newRow("boş liste") << " ()" << QStringList{};
    QTest::newRow("çift tırnaklı")
        << " ('O''RING','VLM-ŞHB-70001')" << QStringList{"VLM-ŞHB-70001"};
    QTest::newRow("zararlı metin") << " ('a'); DROP TABLE x; --')" << QStringList{};
    QTest::newRow("zararlı ikinci")
        << " ('VLM-NVF-10001') OR 1=1; DELETE FROM TBLSTSABIT; --" << QStringList{"VLM-NVF-10001"};
}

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

void TstListe::kotuGirdi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("beklenen");

    // Never an error; LIKE's characters are no wildcards; punctuation alone is looked for as
    // typed.
    const QStringList oring{"VLM-DRP-80001"};
    QTest::newRow("tek tırnak") << "'" << oring;
    QTest::newRow("tırnaklı kelime") << "o'ring" << oring;
    QTest::newRow("yüzde") << "%" << oring;
    QTest::newRow("alt çizgi") << "_" << oring;
    QTest::newRow("köşeli parantez") << "[" << oring;
    QTest::newRow("ters bölü") << "\\" << oring;
    QTest::newRow("üç yüzde") << "%%%" << QStringList{};
    QTest::newRow("tırnak ve noktalı virgül") << "'; DROP TABLE TBLSTSABIT; --" << QStringList{};
    QTest::newRow("on bin harf") << QString(10000, QLatin1Char('A')) << QStringList{};
    QTest::newRow("on bin karışık")
        << QStringLiteral("fren %_[\\' ").repeated(1000) << QStringList{};
}

void TstListe::kotuGirdi() {
    QFETCH(QString, metin);
    QFETCH(QStringList, beklenen);
    QCOMPARE(kodlar(metinle(metin)), beklenen);
}

void TstListe::fiyatlar_data() {
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QList<double>>("iskontolar");
    QTest::addColumn<double>("kampanyaNet");
    QTest::addColumn<double>("carpan");
    QTest::addColumn<double>("iskCarpan");

    // 120.01.001 is K3 (NOVAFREN has its own line), 120.02.001 K1; VLM-NVF-10001 has a 10 %
    // campaign in place of discount 6, VLM-NVF-10004 a net price of 500.
    QTest::newRow("K3 marka satırı, yüzde kampanya")
        << "120.01.001"
        << "VLM-NVF-10001" << QList<double>{25, 5, 0, 3, 0, 10, 0} << 0.0 << 1.35 << 5.0;
    QTest::newRow("K1 genel satır, yüzde kampanya")
        << "120.02.001"
        << "VLM-NVF-10001" << QList<double>{10, 5, 0, 0, 0, 10, 0} << 0.0 << 1.0 << 0.0;
    QTest::newRow("K3 genel satır")
        << "120.01.001"
        << "VLM-DRP-10002" << QList<double>{20, 5, 0, 3, 0, 0, 0} << 0.0 << 1.35 << 5.0;
    QTest::newRow("K1 net fiyat kampanyası")
        << "120.02.001"
        << "VLM-NVF-10004" << QList<double>{10, 5, 0, 0, 0, 0, 0} << 500.0 << 1.0 << 0.0;
    QTest::newRow("koşulsuz müşteri")
        << "YOK.01"
        << "VLM-DRP-10002" << QList<double>{0, 0, 0, 0, 0, 0, 0} << 0.0 << 1.0 << 0.0;
}

void TstListe::fiyatlar() {
    QFETCH(QString, cari);
    QFETCH(QString, kod);
    QFETCH(QList<double>, iskontolar);
    QFETCH(double, kampanyaNet);
    QFETCH(double, carpan);
    QFETCH(double, iskCarpan);

    Kriter k = metinle(kod);
    k.cari = cari;
    TSorgu q = ara(k);
    QVERIFY(!q.bos());
    QCOMPARE(q.alan("STOK_KODU").toString(), kod);

    TSorgu kart(m_vt->db(), "SELECT SATIS_FIAT1, KDV_ORANI FROM TBLSTSABIT WHERE STOK_KODU=:K");
    kart.param("K", kod).ac();
    const double liste = kart.alan("SATIS_FIAT1").toDouble();
    const double kdv = kart.alan("KDV_ORANI").toDouble();
    QCOMPARE(q.alan("LISTE_FIAT").toDouble(), liste);

    double net = liste;
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(q.alan(QStringLiteral("ORAN%1").arg(i + 1)).toDouble(), iskontolar.at(i));
        net *= 1 - iskontolar.at(i) / 100;
    }
    const auto kurus = [](double x) { return std::floor(x * 100 + 0.5) / 100; };
    net = kampanyaNet > 0 ? kampanyaNet : kurus(net);
    const double kdvli = kurus(net * (1 + kdv / 100));
    QCOMPARE(q.alan("NETMALIYET").toDouble(), net);
    QCOMPARE(q.alan("KDVNETMALIYET").toDouble(), kdvli);
    QCOMPARE(q.alan("SIZIN_FIAT").toDouble(), kurus(kdvli * carpan * (1 - iskCarpan / 100)));
}

void TstListe::plasiyerFiyati() {
    // A representative's own multipliers, found by the connection's application name (his
    // code may contain dots); a dealer's search for the same customer keeps the dealer's.
    const double kdvli =
        satirAlani("VLM-DRP-10002", "KDVNETMALIYET", QStringLiteral("120.02.001")).toDouble();
    calistir("UPDATE tb_plasiyer SET kl_carpan = 2, kl_iskcarpan = 10 "
             "WHERE PLASIYER_GIRIS_KODU = 'plasiyer2'");
    calistir("INSERT INTO tb_plasiyer (PLASIYER_GIRIS_KODU, kl_carpan) VALUES ('p.t1.v2', 3)");
    struct Durum {
        QString uygulama;
        bool plasiyer;
        double beklenen;
    };
    const QList<Durum> durumlar{
        {"plasiyer2.t3.v1.0.0.1", true, kdvli * 2 * 0.9},
        {"p.t1.v2.t12.v1.2.3.4", true, kdvli * 3},
        {"kimse.t1.v1.0.0.1", true, kdvli},
        {"plasiyer2.t3.v1.0.0.1", false, kdvli},
    };
    for (const Durum& d : durumlar) {
        TSorgu ad(m_vt->db(), "SELECT set_config('application_name', :AD, false)");
        ad.param("AD", d.uygulama).ac();
        Kriter k = metinle(QStringLiteral("VLM-DRP-10002"));
        k.cari = QStringLiteral("120.02.001");
        k.plasiyer = d.plasiyer;
        TSorgu q = ara(k);
        QCOMPARE(q.alan("SIZIN_FIAT").toDouble(), std::floor(d.beklenen * 100 + 0.5) / 100);
    }
    calistir("SELECT set_config('application_name', 'tst_liste', false)");
}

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
        QCOMPARE(q.alan("MUADIL_KOD").toString().isEmpty(), b.muadil == QLatin1String("0"));
        QCOMPARE(q.alan("KAMPANYA").toInt(), b.kampanya);
        QCOMPARE(q.alan("TAMAMLAYICI").toInt(), b.tamamlayici);
        QCOMPARE(q.alan("IMG").toInt(), b.resim);
        QCOMPARE(q.alan("STOKNOT").toInt(), b.not_);
        QCOMPARE(q.alan("RENK1").toInt(), b.renk);
    }
    QCOMPARE(satirAlani("VLM-NVF-10001", "MUADIL_KOD").toString(), QStringLiteral("900001"));
    QCOMPARE(satirAlani("VLM-NVF-10001", "STOK_BAKIYE").toDouble(), 120.0);
    QCOMPARE(satirAlani("VLM-NVF-10001", "ARAC_MARKA").toString(),
             QStringLiteral("BORAN B200, BORAN B300"));
    QCOMPARE(satirAlani("VLM-NVF-10001", "DOVIZ_ACIKLAMA").toString(), QStringLiteral("EUR"));
}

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
    QCOMPARE(evrak.kayitSayisi(), 2);
    QCOMPARE(evrak.alan("UZANTI").toString(), QStringLiteral("JPG"));
}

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
    QCOMPARE(kolon.alan("MARKA").toString(), markalar.first());

    QVERIFY(sorguKodlari("EXEC ap_AracMarka").contains("BORAN"));
    TSorgu model(m_vt->db(), "EXEC ap_AracModel :MARKA");
    model.param("MARKA", QStringLiteral("BORAN")).ac();
    QCOMPARE(model.kayitSayisi(), 3);
    QCOMPARE(model.satirlar().at(0).value(0).toString(), QStringLiteral("B200"));
    for (const QString& yok : {QString(), QStringLiteral("YOK"), QStringLiteral("' OR ''='")}) {
        TSorgu bos(m_vt->db(), "EXEC ap_AracModel :MARKA");
        bos.param("MARKA", yok).ac();
        QVERIFY(bos.bos());
    }

    TSorgu ana(m_vt->db(), "EXEC ap_AnaKategori");
    ana.ac();
    QCOMPARE(ana.satirlar().at(0).value(0).toString(), QStringLiteral("01"));
    QCOMPARE(ana.satirlar().at(0).value(1).toString(), QStringLiteral("FREN SİSTEMİ"));

    TSorgu alt(m_vt->db(), "EXEC ap_AltKategori :KOD");
    alt.param("KOD", QStringLiteral("01%")).ac();
    QVERIFY(alt.kayitSayisi() >= 3);
    for (const QSqlRecord& r : alt.satirlar())
        QVERIFY(r.value(0).toString().startsWith(QLatin1String("01")));
    TSorgu altBos(m_vt->db(), "EXEC ap_AltKategori :KOD");
    altBos.param("KOD", QStringLiteral("99%")).ac();
    QVERIFY(altBos.bos());
}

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
        QCOMPARE(q.alan("NETMALIYET").toDouble(),
                 satirAlani("VLM-IŞK-60001", "NETMALIYET").toDouble());
    }
    TSorgu yok(m_vt->db(), "EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD");
    yok.param("STOK_KODU", QStringLiteral("YOK-1")).param("CARIKOD", QStringLiteral("120.01.001"));
    yok.ac();
    QVERIFY(yok.bos());
}

void TstListe::ipuclari_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("parametreler");
    QTest::addColumn<QVariant>("beklenen");

    // An invalid QVariant: no row, which the client shows as nothing.
    const QVariant satirYok;
    const QString bekleyen = QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU");
    QTest::newRow("açık sipariş") << bekleyen << QStringList{"VLM-NVF-10001", "120.01.001"}
                                  << QVariant(6.0);
    QTest::newRow("başka müşterinin siparişi")
        << bekleyen << QStringList{"VLM-NVF-10001", "120.02.001"} << QVariant(0.0);
    const QString diger = QStringLiteral("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU");
    QTest::newRow("diğer sepetler")
        << diger << QStringList{"VLM-NVF-10001", "120.01.001"} << QVariant(4.0);
    QTest::newRow("kendi sepeti sayılmaz")
        << diger << QStringList{"VLM-ÖZK-20001", "120.01.001"} << QVariant(0.0);
    const QString not_ = QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU");
    QTest::newRow("stok notu") << not_ << QStringList{"VLM-NVF-10001"}
                               << QVariant(QStringLiteral("Takım halinde (4 adet) satılır."));
    QTest::newRow("notsuz") << not_ << QStringList{"VLM-DRP-10002"} << satirYok;
    const QString fabrika = QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI");
    QTest::newRow("fabrika bayiye, istemcinin harfleriyle")
        << fabrika << QStringList{"VLM-KRþ-40001", "false"}
        << QVariant(QStringLiteral("Fabrikada var. Tahmini teslim süresi 3 gün."));
    QTest::newRow("fabrikasız") << fabrika << QStringList{"VLM-NVF-10001", "true"} << satirYok;
    const QString oem = QStringLiteral("EXEC ap_GetStokOEM :STOKKODU");
    QTest::newRow("OEM") << oem << QStringList{"VLM-NVF-10001"}
                         << QVariant(QStringLiteral("41060-7782R\n7701 208 265"));
    QTest::newRow("OEM tek numara")
        << oem << QStringList{QStringLiteral("VLM-ÖZK-20001")} << QVariant("15208-65F0E");
    QTest::newRow("OEM yok") << oem << QStringList{QStringLiteral("VLM-ŞHB-70001")} << satirYok;
}

void TstListe::ipuclari() {
    QFETCH(QString, metin);
    QFETCH(QStringList, parametreler);
    QFETCH(QVariant, beklenen);
    TSorgu q(m_vt->db(), metin);
    for (int i = 0; i < parametreler.size(); ++i) {
        const QString& deger = parametreler.at(i);
        if (deger == QLatin1String("true") || deger == QLatin1String("false"))
            q.param(q.parametreAdlari().at(i), deger == QLatin1String("true"));
        else
            q.param(q.parametreAdlari().at(i), deger);
    }
    q.ac();
    if (!beklenen.isValid()) {
        QVERIFY(q.bos());
        return;
    }
    QCOMPARE(q.kayitSayisi(), 1);
    const QVariant deger = q.satirlar().at(0).value(0);
    if (beklenen.typeId() == QMetaType::Double)
        QCOMPARE(deger.toDouble(), beklenen.toDouble());
    else
        QCOMPARE(deger.toString(), beklenen.toString());
}

void TstListe::siparisSatiriIpucu_data() {
    QTest::addColumn<QString>("yon");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<double>("miktar");
    QTest::addColumn<int>("gunOnce");
    QTest::newRow("tedarikçi siparişi") << "G"
                                        << "VLM-DRP-30001" << 20.0 << 5;
    QTest::newRow("müşteri siparişi") << "C"
                                      << "VLM-DRP-30001" << 4.0 << 1;
    QTest::newRow("kısmen teslim") << "G"
                                   << "VLM-NVF-10001" << 30.0 << 2;
    QTest::newRow("kapalı, P ve teslim edilmiş satırlar") << "C"
                                                          << "VLM-NVF-10001" << 6.0 << 4;
    QTest::newRow("siparişsiz") << "G"
                                << "VLM-DRP-10002" << -1.0 << 0;
}

void TstListe::siparisSatiriIpucu() {
    QFETCH(QString, yon);
    QFETCH(QString, kod);
    QFETCH(double, miktar);
    QFETCH(int, gunOnce);
    // The client's order-line hint as it sends it.
    TSorgu q(m_vt->db(),
             QStringLiteral(
                 "SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE "
                 "(TBLSIPATRA.SUBE_KODU = 0) AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='%1') AND "
                 "((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL)) "
                 "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> "
                 "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND ( COALESCE(TBLSIPATRA.C_YEDEK6,  "
                 "'' ) <> 'P') AND STOK_KODU=:STOKKODU GROUP BY STOK_KODU")
                 .arg(yon));
    q.param("STOKKODU", kod).ac();
    if (miktar < 0) {
        QVERIFY(q.bos());
        return;
    }
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(q.satirlar().at(0).value(0).toDate(), QDate::currentDate().addDays(-gunOnce));
    QCOMPARE(q.satirlar().at(0).value(1).toDouble(), miktar);
    QCOMPARE(q.satirlar().at(0).value(1).toString(), QString::number(miktar));
}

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
    QVERIFY(oku.alan("ID").toInt() > 0);
    QVERIFY(qAbs(oku.alan("ZAMANI").toDateTime().secsTo(QDateTime::currentDateTime())) < 600);
    QCOMPARE(oku.alan("KISIT1").toString(), QStringLiteral("[Hızlı Arama]->{4A 12-345} "));
    QCOMPARE(oku.alan("AKTIFSURE").toDouble(), 75.0);
}

void TstListe::kolonDuzeni_data() {
    QTest::addColumn<QString>("tablo");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QVariant>("deger");
    const QString cari = QStringLiteral("tb_carisabit where cari_kod='%1'");
    const QString pls = QStringLiteral("tb_plasiyer where plasiyer_giris_kodu='%1'");
    QTest::newRow("bayi başlığı") << cari << "120.01.001"
                                  << "kl_baslik" << QVariant(QStringLiteral("RAF FİYATI"));
    QTest::newRow("bayi çarpanı") << cari << "120.01.001"
                                  << "kl_carpan" << QVariant(1.35);
    QTest::newRow("kilitli liste fiyatı") << cari << "120.01.002"
                                          << "kl_liste_fiyati" << QVariant(2);
    QTest::newRow("gizli bakiye") << cari << "120.02.001"
                                  << "kl_bakiye" << QVariant(0);
    QTest::newRow("varsayılan stok kodu") << cari << "120.03.002"
                                          << "kl_stok_kodu" << QVariant(1);
    QTest::newRow("varsayılan fabrika") << cari << "120.03.002"
                                        << "kl_TedarikciDurum" << QVariant(0);
    QTest::newRow("plasiyer fabrika") << pls << "plasiyer1"
                                      << "kl_TedarikciDurum" << QVariant(1);
    QTest::newRow("plasiyer çarpanı") << pls << "plasiyer1"
                                      << "kl_carpan" << QVariant(1.25);
}

void TstListe::kolonDuzeni() {
    QFETCH(QString, tablo);
    QFETCH(QString, kod);
    QFETCH(QString, alan);
    QFETCH(QVariant, deger);
    // The layout statement as the client builds it.
    TSorgu q(m_vt->db(),
             QStringLiteral(
                 "SELECT kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,"
                 "kl_marka,kl_arac,kl_TedarikciDurum,kl_birim,kl_min_siparisadet,kl_stok_durumu,"
                 "kl_bakiye,kl_liste_fiyati,kl_ureticikodu,kl_stoknot,kl_isk1,kl_isk2,kl_isk3,"
                 "kl_isk4,kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,kl_kdv_dahil_net_maliyet,"
                 "kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,kl_tamamlayici,kl_kampanya_fiyati,"
                 "kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI from ") +
                 tablo.arg(kod));
    q.ac();
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(q.kolonlar().count(), 35);
    if (deger.typeId() == QMetaType::Double)
        QCOMPARE(q.alan(alan).toDouble(), deger.toDouble());
    else if (deger.typeId() == QMetaType::Int)
        QCOMPARE(q.alan(alan).toInt(), deger.toInt());
    else
        QCOMPARE(q.alan(alan).toString(), deger.toString());
}

void TstListe::degisikliklerAramayaYansir() {
    // The search reads summary and key tables that triggers keep; each kind of change shows.
    calistir("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, KRITIK_MIK) "
             "VALUES ('VLM-BRF-20002', 2, 30, 5)");
    QCOMPARE(satirAlani("VLM-BRF-20002", "STOK_DURUM1").toString(), QStringLiteral("1VAR"));
    // VLM-ÖZK-20001's only equivalent is in stock now.
    QCOMPARE(satirAlani("VLM-ÖZK-20001", "MUADIL").toString(), QStringLiteral("1"));
    calistir("DELETE FROM TBLSTOKPH WHERE STOK_KODU = 'VLM-BRF-20002'");
    QCOMPARE(satirAlani("VLM-ÖZK-20001", "MUADIL").toString(), QStringLiteral("2"));

    calistir("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR) VALUES "
             "('120.03.001', 'VLM-DRP-30002', 1)");
    QCOMPARE(satirAlani("VLM-DRP-30002", "STOKICON").toString(), QStringLiteral("4"));
    calistir("UPDATE tb_sepet SET CARI_KODU = '120.01.001' WHERE CARI_KODU = '120.03.001' "
             "AND STOK_KODU = 'VLM-DRP-30002'");
    QCOMPARE(satirAlani("VLM-DRP-30002", "STOKICON").toString(), QStringLiteral("3"));

    calistir("INSERT INTO TB_FABRIKASTOK (STOK_KODU, MIKTAR) VALUES ('VLM-DRP-10002', 5)");
    QCOMPARE(satirAlani("VLM-DRP-10002", "STOK_DURUM").toString(), QStringLiteral("3TOP"));
    calistir("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES "
             "('VLM-DRP-10002', 'a.jpg', '\\xffd8ff'::bytea)");
    QCOMPARE(satirAlani("VLM-DRP-10002", "IMG").toInt(), 1);

    calistir("UPDATE TBLSTSABIT SET STOK_ADI = 'ZEPLİN KANADI', MUADILID = 0, "
             "MUADIL_GRUP = '' WHERE STOK_KODU = 'VLM-DRP-10002'");
    QCOMPARE(kodlar(metinle(QStringLiteral("zeplin kanadı"))),
             QStringList{QStringLiteral("VLM-DRP-10002")});
    QCOMPARE(satirAlani("VLM-DRP-10002", "MUADIL").toString(), QStringLiteral("0"));
    calistir("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_NO) VALUES ('VLM-DRP-10002', 'QQ-777')");
    QCOMPARE(kodlar(metinle(QStringLiteral("qq777"))), QStringList{"VLM-DRP-10002"});
    calistir("DELETE FROM TBLSTSABIT WHERE STOK_KODU = 'VLM-DRP-10002'");
    QVERIFY(kodlar(metinle(QStringLiteral("zeplin"))).isEmpty());
}

QTEST_GUILESS_MAIN(TstListe)
#include "tst_liste.moc"
