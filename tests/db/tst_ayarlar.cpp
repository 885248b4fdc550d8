// The server settings row as the program reads it, against the real kit and its demo row.
#include "core/Hatalar.h"
#include "core/TAyarOkuyucu.h"
#include "core/TProperties.h"
#include "core/uUtilities.h"
#include "support/DemoGirisi.h"
#include "support/TTestVeritabani.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// Reads one field of the settings as a QVariant; no value of an optional reads as invalid.
struct AlanOkuyucu {
    // A plain function pointer lets a data row carry the reader as a QVariant through QFETCH.
    QVariant (*oku)(const TProperties&) = nullptr;
};

// No value becomes an invalid QVariant, so an absent colour compares equal to QVariant().
QVariant secenek(const std::optional<int>& deger) {
    return deger ? QVariant(*deger) : QVariant();
}

// Builds a reader for field f; the lambda has no captures, so it converts to the function pointer.
#define ALAN(f)                                                                                    \
    AlanOkuyucu {                                                                                  \
        [](const TProperties& p) { return QVariant::fromValue(p.f); }                              \
    }
// Colour fields are optionals and go through secenek instead of QVariant::fromValue.
#define RENK(f)                                                                                    \
    AlanOkuyucu {                                                                                  \
        [](const TProperties& p) { return secenek(p.f); }                                          \
    }

// How a column is written for the test and what the field then holds. A secret column (the
// ERP login) is written like any other and always reads empty: the server keeps it.
enum class Tur {
    Metin,
    // Written through the server function dbo.af_Kodla and expected to read back as the plain
    // text.
    Kodlu,
    Mantiksal,
    Tamsayi,
    Ondalik,
    // An 'E'/'H' text column whose field is a bool.
    EMetin,
    // An integer column that may be NULL, read into an optional int.
    Renk,
    // A binary column read as a QByteArray.
    Resim,
    // Written like Metin; the field always reads empty.
    Gizli,
    // Written through dbo.af_Kodla like Kodlu; the field always reads empty.
    GizliKodlu
};

// One column to field mapping: the column name as used in SQL, the field name for the row label,
// how values are written and expected, and the field's reader.
struct KolonAlan {
    const char* kolon;
    const char* alan;
    Tur tur;
    AlanOkuyucu okuyucu;
};

// Every column the reader takes, with the field it must land in. YASLANDIRMA is left out: the
// later YASLANDIRMACIKSIN always overwrites its field.
const KolonAlan kKolonlar[] = {
    {"teccat_adres", "katalogAdresi", Tur::Metin, ALAN(katalogAdresi)},
    {"ISKATALOG", "ISKATALOG", Tur::Mantiksal, ALAN(ISKATALOG)},
    {"KATALOG_NAME", "KatalogAdi", Tur::Metin, ALAN(KatalogAdi)},
    {"VTSUNUCU_ADRES", "vtHostName", Tur::Metin, ALAN(vtHostName)},
    {"VTSUNUCU_USER", "vtUserName", Tur::Gizli, ALAN(vtUserName)},
    {"VTSUNUCU_PASSWORD", "vtPassword", Tur::GizliKodlu, ALAN(vtPassword)},
    {"vtsunucu_dbase", "AktarimSirketi", Tur::Metin, ALAN(AktarimSirketi)},
    {"WEBADRESI", "websiteadresi", Tur::Metin, ALAN(websiteadresi)},
    {"SERINO", "SeriNo", Tur::Metin, ALAN(SeriNo)},
    {"VERSIYON", "Versiyon", Tur::Metin, ALAN(Versiyon)},
    {"YAZIHIZI", "YaziHizi", Tur::Tamsayi, ALAN(YaziHizi)},
    {"ISK1NAME", "IskKolon1", Tur::Metin, ALAN(IskKolon1)},
    {"ISK2NAME", "IskKolon2", Tur::Metin, ALAN(IskKolon2)},
    {"ISK3NAME", "IskKolon3", Tur::Metin, ALAN(IskKolon3)},
    {"ISK4NAME", "IskKolon4", Tur::Metin, ALAN(IskKolon4)},
    {"ISK5NAME", "IskKolon5", Tur::Metin, ALAN(IskKolon5)},
    {"ISK6NAME", "IskKolon6", Tur::Metin, ALAN(IskKolon6)},
    {"ISK7NAME", "IskKolon7", Tur::Metin, ALAN(IskKolon7)},
    {"KMPISKONTOSU", "KmpIskontosu", Tur::Metin, ALAN(KmpIskontosu)},
    {"CEPISKNAME", "CepIsk", Tur::Metin, ALAN(CepIsk)},
    {"DOVIZ_ISVISIBLE", "DovizVisible", Tur::Mantiksal, ALAN(DovizVisible)},
    {"HDOKUM_ISPASSWORD", "IsHesapPassword", Tur::Mantiksal, ALAN(IsHesapPassword)},
    {"ISIRSALIYE", "IsIrsaliye", Tur::Mantiksal, ALAN(IsIrsaliye)},
    {"FATURA_KILIT", "FaturaKilit", Tur::Mantiksal, ALAN(FaturaKilit)},
    {"ISSEPETSORGU", "IsSepetSorgu", Tur::Mantiksal, ALAN(IsSepetSorgu)},
    {"ISPRINTCHECK", "IsPrintCheck", Tur::Mantiksal, ALAN(IsPrintCheck)},
    {"FATURA_MESAJ", "FaturaMesaj", Tur::Metin, ALAN(FaturaMesaj)},
    {"TUM_KILIT", "TumKilit", Tur::Mantiksal, ALAN(TumKilit)},
    {"TUM_MESAJ", "TumMesaj", Tur::Metin, ALAN(TumMesaj)},
    {"PRG_BASLIK", "Company", Tur::Metin, ALAN(Company)},
    {"ISMINSIPARIS", "MinSiparisGelsin", Tur::Mantiksal, ALAN(MinSiparisGelsin)},
    {"ISPLSCHANGE", "IsPlasiyerChange", Tur::Mantiksal, ALAN(IsPlasiyerChange)},
    {"IS_SIPARISLIMIT", "SiparisLimitAktif", Tur::Mantiksal, ALAN(SiparisLimitAktif)},
    {"IS_KARGOLIMIT", "KargoLimitAktif", Tur::Mantiksal, ALAN(KargoLimitAktif)},
    {"SIPARIS_LIMITMESAJ", "SiparisLimitMesaj", Tur::Metin, ALAN(SiparisLimitMesaj)},
    {"KARGO_LIMITMESAJ", "KargoLimitMesaj", Tur::Metin, ALAN(KargoLimitMesaj)},
    {"SIPARIS_LIMITTUTAR", "SiparisLimitTutar", Tur::Ondalik, ALAN(SiparisLimitTutar)},
    {"KARGO_LIMITTUTAR", "KargoLimitTutar", Tur::Ondalik, ALAN(KargoLimitTutar)},
    {"IRSALIYE_OZELDIZAYN", "IrsaliyeOzelBasim", Tur::Mantiksal, ALAN(IrsaliyeOzelBasim)},
    {"KDVDAHIL", "KdvDahil", Tur::Mantiksal, ALAN(KdvDahil)},
    {"ISSIPARISBAKIYE", "SiparisBakiyeGorunsun", Tur::Mantiksal, ALAN(SiparisBakiyeGorunsun)},
    {"WEBOEM", "WebOem", Tur::Mantiksal, ALAN(WebOem)},
    {"BANNER_SURE", "BannerSure", Tur::Tamsayi, ALAN(BannerSure)},
    {"BANNER_TEKRAR", "BannerLeftTekrar", Tur::Tamsayi, ALAN(BannerLeftTekrar)},
    {"BANNER_TEKRAR", "BannerRightTekrar", Tur::Tamsayi, ALAN(BannerRightTekrar)},
    {"BANNER_TEKRAR", "FootherTekrar", Tur::Tamsayi, ALAN(FootherTekrar)},
    {"YAZI_TEKRAR", "YYaziTekrar", Tur::Tamsayi, ALAN(YYaziTekrar)},
    {"VADE_UYARI", "Vade_UyariSistemi", Tur::Mantiksal, ALAN(Vade_UyariSistemi)},
    {"VADE_ALTLIMIT", "Vade_AltLimit", Tur::Ondalik, ALAN(Vade_AltLimit)},
    {"VADE_GECMISGUN", "Vade_GecmisGun", Tur::Tamsayi, ALAN(Vade_GecmisGun)},
    {"VADE_MESAJ", "Vade_Mesaj", Tur::Metin, ALAN(Vade_Mesaj)},
    {"ISBAKIYETAKIBI", "BakiyeTakibi", Tur::Mantiksal, ALAN(BakiyeTakibi)},
    {"ISKALEMNOT", "KalemNot", Tur::Mantiksal, ALAN(KalemNot)},
    {"COKLUCARI", "CokluCari", Tur::Mantiksal, ALAN(CokluCari)},
    {"PROJE_KODU", "ProjeKodu", Tur::Metin, ALAN(ProjeKodu)},
    {"IS_PROJE", "ProjeAktif", Tur::Mantiksal, ALAN(ProjeAktif)},
    {"AKTARIM_TIPI", "AktarimTipi", Tur::Metin, ALAN(AktarimTipi)},
    {"DEK_SERINO", "DekSeriNo", Tur::Metin, ALAN(DekSeriNo)},
    {"IS_AKTARIM", "AktarimAktif", Tur::Mantiksal, ALAN(AktarimAktif)},
    {"MUADILVARYOK", "MuadilVarYok", Tur::Mantiksal, ALAN(MuadilVarYok)},
    {"EKRAN_KARARTMA", "EkrarKarartma", Tur::Mantiksal, ALAN(EkrarKarartma)},
    {"MUADIL_AYRIEKRAN", "MuadilUygulama", Tur::Mantiksal, ALAN(MuadilUygulama)},
    {"PRG_BILGI", "PrgBilgi", Tur::Metin, ALAN(PrgBilgi)},
    {"IS_COKLUSUBE", "IsCokluSube", Tur::Mantiksal, ALAN(IsCokluSube)},
    {"PUAN_AKTIF", "PuanUygulamasi", Tur::Mantiksal, ALAN(PuanUygulamasi)},
    {"PUAN_URUN", "PuanDeger", Tur::Mantiksal, ALAN(PuanDeger)},
    {"MUADILCOKLUEKLEME", "MuadilCokluEkleme", Tur::Mantiksal, ALAN(MuadilCokluEkleme)},
    {"SIPARIS_DEGISIM", "SiparisDegisim", Tur::Mantiksal, ALAN(SiparisDegisim)},
    {"SIPARIS_ISKONTODEGISTIREMESIN", "SiparisIskontoDegistiremesin", Tur::Mantiksal,
     ALAN(SiparisIskontoDegistiremesin)},
    {"SANALPOS_EXTERNAL", "PosExternal", Tur::Mantiksal, ALAN(PosExternal)},
    {"IADE_AKTIF", "IadeAktif", Tur::Mantiksal, ALAN(IadeAktif)},
    {"IADE_AKTIF", "IADE_AKTIF", Tur::Mantiksal, ALAN(IADE_AKTIF)},
    {"CEKSENET_BUGUN_UYARI", "CekSenetBugunUyari", Tur::Mantiksal, ALAN(CekSenetBugunUyari)},
    {"IADEURL", "IadeUrl", Tur::Metin, ALAN(IadeUrl)},
    {"SEPET_HIZLICARI", "SepetRehber_HizliCari", Tur::Mantiksal, ALAN(SepetRehber_HizliCari)},
    {"AYLIKBORC_GOSTER", "AylikBorcGoster", Tur::Mantiksal, ALAN(AylikBorcGoster)},
    {"STOKBAKIYECOLON", "StokDurum", Tur::Tamsayi, ALAN(StokDurum)},
    {"STOKBAKIYECAPTION1", "StokDurumCaption", Tur::Metin, ALAN(StokDurumCaption)},
    {"STOKBAKIYECAPTION2", "StokDurumCaption1", Tur::Metin, ALAN(StokDurumCaption1)},
    {"STOKBAKIYECAPTION3", "StokDurumCaption2", Tur::Metin, ALAN(StokDurumCaption2)},
    {"STOKBAKIYECAPTION4", "StokDurumCaption3", Tur::Metin, ALAN(StokDurumCaption3)},
    {"ISKAMPANYA", "KampanyaSekmesi", Tur::Mantiksal, ALAN(KampanyaSekmesi)},
    {"KAMPANYA_ADRES", "KampanyaWeAdres", Tur::Metin, ALAN(KampanyaWeAdres)},
    {"DUYURU_ADRES", "DuyuruWebAdres", Tur::Metin, ALAN(DuyuruWebAdres)},
    {"SEPET_KARSILANABILIR", "SepetKarsilanabilir", Tur::Mantiksal, ALAN(SepetKarsilanabilir)},
    {"IS_YOLDASIPMIKTARI", "YoldaSiparisMiktari", Tur::Mantiksal, ALAN(YoldaSiparisMiktari)},
    {"KATALOG_GORUNUM", "KatalogGorunum", Tur::Mantiksal, ALAN(KatalogGorunum)},
    {"RENK1", "Renk1", Tur::Renk, RENK(Renk1)},
    {"RENK2", "Renk2", Tur::Renk, RENK(Renk2)},
    {"RENK3", "Renk3", Tur::Renk, RENK(Renk3)},
    {"SANALPOS_ISACTIVE", "SanalPos", Tur::Mantiksal, ALAN(SanalPos)},
    {"SANALPOS_WEB_ADRESYENI", "SanalPosUrl", Tur::Metin, ALAN(SanalPosUrl)},
    {"SERIOTOGELSIN", "SeriOtomatik", Tur::EMetin, ALAN(SeriOtomatik)},
    {"MUHASEBEONAY", "MuhasebeOnay", Tur::EMetin, ALAN(MuhasebeOnay)},
    {"YASLANDIRMACIKSIN", "Yaslandirma", Tur::EMetin, ALAN(Yaslandirma)},
    {"MUSTERIISIM", "MusteriIsim", Tur::EMetin, ALAN(MusteriIsim)},
    {"YURUYENYAZI", "YuruyenYazi", Tur::EMetin, ALAN(YuruyenYazi)},
    {"POS_IMAGE", "PosImage", Tur::Resim, ALAN(PosImage)},
    {"ALTBANNER", "AltBanner", Tur::EMetin, ALAN(AltBanner)},
    {"ALTBANNER", "FooterIsActive", Tur::EMetin, ALAN(FooterIsActive)},
    {"FIYATSEKMESI", "FiyatSekmesi", Tur::EMetin, ALAN(FiyatSekmesi)},
    {"MUADILGELSIN", "MuadilGelsin", Tur::EMetin, ALAN(MuadilGelsin)},
    {"SIPARIS_UYARISI", "SiparisUyarisi", Tur::EMetin, ALAN(SiparisUyarisi)},
    {"USTBANNER", "UstBanner", Tur::EMetin, ALAN(UstBanner)},
};

// A fixed non-empty binary value for the image column; the test only needs it back unchanged.
const QByteArray kPngBasi = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");

} // namespace

// Registers both types so QTest data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(AlanOkuyucu)
Q_DECLARE_METATYPE(Tur)

class tst_Ayarlar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void kitTekSatirVeKurlar();
    void demoSatiriAlanlarda_data();
    void demoSatiriAlanlarda();
    void demoAdresleriYerel();
    void herKolonKendiAlaninda_data();
    void herKolonKendiAlaninda();
    void netsisSifresiTurkceKodSayfasi_data();
    void netsisSifresiTurkceKodSayfasi();
    void okunmayanKolonYok();
    void bannerTekrarEnAz100_data();
    void bannerTekrarEnAz100();
    void renkBosIseDegerYok();
    void eMetinYalnizcaE_data();
    void eMetinYalnizcaE();
    void yaslandirmaCiksinKazanir_data();
    void yaslandirmaCiksinKazanir();
    void metinBayrakDaOkunur_data();
    void metinBayrakDaOkunur();
    void bosTabloAlanlariBirakir();
    void eksikKolonAdiylaHata_data();
    void eksikKolonAdiylaHata();

private:
    bool calistir(const QString& sql, const QVariantList& degerler = {});
    void yaz(const char* kolon, const QVariant& deger, Tur tur);
    std::unique_ptr<TProperties> oku();

    // Opened once for the whole case; each test works inside its own transaction on this
    // connection.
    std::unique_ptr<TTestVeritabani> m_vt;
    // Each TProperties is created with this folder's path.
    QTemporaryDir m_klasor;
};

void tst_Ayarlar::initTestCase() {
    // Without a test database the whole case is skipped, with the reason the helper gives.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    QVERIFY(m_klasor.isValid());
    m_vt = std::make_unique<TTestVeritabani>();
    // If the connection failed to open, the driver's error text is shown.
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // The settings are read by a logged-in workstation.
    const TDemoGirisi giris = DemoGirisi(m_vt->db(), QStringLiteral("120.01.001"));
    // The login must be accepted; otherwise the test stops with its error text.
    QVERIFY2(giris.kabul(), qPrintable(giris.hata));
}

void tst_Ayarlar::cleanupTestCase() {
    // Closes the database before the test object and its folder are destroyed.
    m_vt.reset();
}

// Every test changes the row, or even the table, inside a transaction that is rolled back.
void tst_Ayarlar::init() {
    // A failed begin fails the test, so no check runs outside a transaction.
    QVERIFY(m_vt->db().transaction());
}

void tst_Ayarlar::cleanup() {
    // The next test again starts from the kit's demo row and its original columns.
    m_vt->db().rollback();
}

// Returns false and logs the statement with the driver's error on any failure; values are bound in
// the order given.
bool tst_Ayarlar::calistir(const QString& sql, const QVariantList& degerler) {
    QSqlQuery q(m_vt->db());
    // The server cannot prepare DDL: only statements with values go through prepare.
    bool tamam = false;
    // Statements without values, such as ALTER TABLE and DELETE, run directly.
    if (degerler.isEmpty()) {
        tamam = q.exec(sql);
    } else if (q.prepare(sql)) {
        for (const QVariant& d : degerler)
            q.addBindValue(d);
        tamam = q.exec();
    }
    // A failed prepare and a failed run both end here.
    if (!tamam) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

void tst_Ayarlar::yaz(const char* kolon, const QVariant& deger, Tur tur) {
    // For the coded kinds the column receives what dbo.af_Kodla returns for the value; all other
    // kinds bind the value as it is.
    const QString ifade =
        tur == Tur::Kodlu || tur == Tur::GizliKodlu ? QStringLiteral("dbo.af_Kodla(?)") : "?";
    // No WHERE clause: the table holds a single row, as kitTekSatirVeKurlar checks.
    QVERIFY(calistir(
        QStringLiteral("UPDATE tb_ayarlar SET %1 = %2").arg(QLatin1String(kolon), ifade), {deger}));
}

std::unique_ptr<TProperties> tst_Ayarlar::oku() {
    // A new TProperties on each read, so no value left from an earlier read can make a check pass.
    auto p = std::make_unique<TProperties>(m_klasor.path());
    if (!TAyarOkuyucu::Oku(m_vt->db(), *p))
        return nullptr;
    return p;
}

void tst_Ayarlar::kitTekSatirVeKurlar() {
    QSqlQuery q(m_vt->db());
    // The kit ships exactly one settings row.
    QVERIFY(q.exec("SELECT count(*) FROM tb_ayarlar") && q.next());
    QCOMPARE(q.value(0).toInt(), 1);

    // The program-state check reads its own three columns.
    QVERIFY2(q.exec("SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,"
                    "PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR") &&
                 q.next(),
             qPrintable(q.lastError().text()));
    // The demo row leaves both program-passive flags off and carries a message text.
    QCOMPARE(q.value(0), QVariant(false));
    QCOMPARE(q.value(1), QVariant(false));
    QVERIFY(!q.value(2).toString().isEmpty());

    const TProperties p(m_klasor.path());
    // Rates are looked up by the currency ids that a fresh TProperties holds; an unknown id reads
    // as zero.
    QCOMPARE(TAyarOkuyucu::DovizKuru(m_vt->db(), p.EuroID), 36.8452);
    QCOMPARE(TAyarOkuyucu::DovizKuru(m_vt->db(), p.DolarID), 34.9127);
    // An id with no rate gives 0.0, not an error.
    QCOMPARE(TAyarOkuyucu::DovizKuru(m_vt->db(), 99), 0.0);

    // A second row would never be read: the table refuses it.
    QVERIFY(!q.exec("INSERT INTO tb_ayarlar DEFAULT VALUES"));
}

void tst_Ayarlar::demoSatiriAlanlarda_data() {
    QTest::addColumn<AlanOkuyucu>("okuyucu");
    QTest::addColumn<QVariant>("beklenen");

    // The demo runs the program's own version, so it never starts the update.
    QTest::newRow("VERSIYON text") << ALAN(Versiyon) << QVariant(ProgramVersiyonu());
    QTest::newRow("PRG_BASLIK text")
        << ALAN(Company) << QVariant(QStringLiteral("Velmora Otomotiv B2B Sipariş"));
    QTest::newRow("ISK1NAME text") << ALAN(IskKolon1) << QVariant(QStringLiteral("İsk-1"));
    QTest::newRow("STOKBAKIYECAPTION4 text")
        << ALAN(StokDurumCaption3) << QVariant(QStringLiteral("Fabrika"));
    QTest::newRow("ISKATALOG bool") << ALAN(ISKATALOG) << QVariant(true);
    QTest::newRow("KATALOG_NAME text")
        << ALAN(KatalogAdi) << QVariant(QStringLiteral("Velmora Katalog"));
    QTest::newRow("TUM_KILIT bool") << ALAN(TumKilit) << QVariant(false);
    QTest::newRow("STOKBAKIYECOLON int") << ALAN(StokDurum) << QVariant(3);
    QTest::newRow("KARGO_LIMITTUTAR float") << ALAN(KargoLimitTutar) << QVariant(1500.0);
    // The demo row holds an ERP login; the program never sees it.
    QTest::newRow("VTSUNUCU_USER withheld") << ALAN(vtUserName) << QVariant(QString());
    QTest::newRow("VTSUNUCU_PASSWORD withheld") << ALAN(vtPassword) << QVariant(QString());
    // The demo's 30 is raised to the floor of 100, as bannerTekrarEnAz100 checks value by value.
    QTest::newRow("BANNER_TEKRAR 30 raised") << ALAN(FootherTekrar) << QVariant(100);
    // The text column's E reads as true and H as false.
    QTest::newRow("MUSTERIISIM E") << ALAN(MusteriIsim) << QVariant(true);
    QTest::newRow("MUHASEBEONAY H") << ALAN(MuhasebeOnay) << QVariant(false);
    // The colour column's integer arrives unchanged inside the optional.
    QTest::newRow("RENK1 colour") << RENK(Renk1) << QVariant(10066431);
    // A NULL image reads as an empty byte array.
    QTest::newRow("POS_IMAGE NULL") << ALAN(PosImage) << QVariant(QByteArray());
}

void tst_Ayarlar::demoSatiriAlanlarda() {
    QFETCH(AlanOkuyucu, okuyucu);
    QFETCH(QVariant, beklenen);
    const auto p = oku();
    QVERIFY(p);
    // Each row reads a fresh TProperties and compares one field through its reader.
    QCOMPARE(okuyucu.oku(*p), beklenen);
}

void tst_Ayarlar::demoAdresleriYerel() {
    const auto p = oku();
    QVERIFY(p);
    // Every address field of the demo must parse as a URL whose host is the loopback address.
    for (const QString& adres : {p->katalogAdresi, p->websiteadresi, p->IadeUrl, p->KampanyaWeAdres,
                                 p->DuyuruWebAdres, p->SanalPosUrl}) {
        const QUrl url(adres);
        QVERIFY2(url.isValid() && url.host() == QLatin1String("127.0.0.1"), qPrintable(adres));
    }
    // The database host is a plain host name rather than a URL, so it is compared directly.
    QCOMPARE(p->vtHostName, QStringLiteral("127.0.0.1"));
}

void tst_Ayarlar::herKolonKendiAlaninda_data() {
    QTest::addColumn<QByteArray>("kolon");
    QTest::addColumn<Tur>("tur");
    QTest::addColumn<AlanOkuyucu>("okuyucu");
    for (const KolonAlan& k : kKolonlar) {
        // Row names show column and field, for example "BANNER_TEKRAR -> FootherTekrar", so the
        // three rows of that column stay apart.
        QTest::addRow("%s -> %s", k.kolon, k.alan) << QByteArray(k.kolon) << k.tur << k.okuyucu;
    }
}

// Two different values in turn: a field read from another column (or not at all) cannot follow
// both.
void tst_Ayarlar::herKolonKendiAlaninda() {
    QFETCH(QByteArray, kolon);
    QFETCH(Tur, tur);
    QFETCH(AlanOkuyucu, okuyucu);

    struct Deger {
        QVariant yazilan;
        QVariant okunan;
    };
    // Turkish letters check the text round trip, and the column name makes each column's value
    // different.
    const QString metin = QStringLiteral("ŞğÜ-") + QString::fromLatin1(kolon);
    // These typed null QVariants are bound as SQL NULL of that type.
    const QVariant bosTamsayi(QMetaType::fromType<int>());
    const QVariant bosBayt(QMetaType::fromType<QByteArray>());
    QList<Deger> degerler;
    switch (tur) {
    case Tur::Metin:
        // An empty string expects an empty field; together with the first value, a field that
        // ignored the write would fail one of the two.
        degerler = {{metin, metin}, {QString(""), QString()}};
        break;
    case Tur::Kodlu:
        degerler = {{QStringLiteral("Ntv.2024!x"), QStringLiteral("Ntv.2024!x")},
                    {QString(""), QString()}};
        break;
    case Tur::Mantiksal:
        // True then false: a field stuck at either value fails one of the two reads.
        degerler = {{true, true}, {false, false}};
        break;
    case Tur::Tamsayi:
        degerler = {{4321, 4321}, {1234, 1234}};
        break;
    case Tur::Ondalik:
        // Two fractional values; both must come back exactly.
        degerler = {{1234.56, 1234.56}, {0.25, 0.25}};
        break;
    case Tur::EMetin:
        degerler = {{QStringLiteral("E"), true}, {QStringLiteral("H"), false}};
        break;
    case Tur::Renk:
        // A NULL colour must clear the optional, which secenek turns into an invalid QVariant.
        degerler = {{255, 255}, {bosTamsayi, QVariant()}};
        break;
    case Tur::Resim:
        // The fixed binary value must come back byte for byte, and a NULL must give an empty
        // array.
        degerler = {{kPngBasi, kPngBasi}, {bosBayt, QByteArray()}};
        break;
    case Tur::Gizli:
    case Tur::GizliKodlu:
        // Secret columns are written with two different values, yet the field reads empty both
        // times.
        degerler = {{metin, QString()}, {QStringLiteral("Ntv.2024!x"), QString()}};
        break;
    }
    for (const Deger& d : degerler) {
        // Each value is written and then read by a new reader before the next value is written.
        yaz(kolon.constData(), d.yazilan, tur);
        const auto p = oku();
        QVERIFY(p);
        QCOMPARE(okuyucu.oku(*p), d.okunan);
    }
}

// A column added to the kit without a field in the program is noticed here.
void tst_Ayarlar::netsisSifresiTurkceKodSayfasi_data() {
    // Passwords from plain ASCII through Turkish letters to characters outside Latin-1, each
    // written through the coded path.
    QTest::addColumn<QString>("sifre");
    QTest::newRow("ASCII") << "Ntv.2024";
    QTest::newRow("Ş") << "Şifre1";
    QTest::newRow("Türkçe harfler") << "ğĞüÜşŞıİöÖçÇ";
    QTest::newRow("kod sayfasının 0x80 satırı") << "€5‰";
    QTest::newRow("Latin-1 ortak") << "é";
}

// The ERP password stays on the server whatever it holds; the rest of the row still arrives.
void tst_Ayarlar::netsisSifresiTurkceKodSayfasi() {
    QFETCH(QString, sifre);
    // Written as Kodlu, so the password goes through dbo.af_Kodla before it is stored.
    yaz("VTSUNUCU_PASSWORD", sifre, Tur::Kodlu);
    const auto p = oku();
    QVERIFY(p);
    // Whatever the stored text, the password field stays empty, and the host shows that the rest
    // of the row was still read.
    QCOMPARE(p->vtPassword, QString());
    QCOMPARE(p->vtHostName, QStringLiteral("127.0.0.1"));
}

void tst_Ayarlar::okunmayanKolonYok() {
    // Starts with the columns the table holds that no row of kKolonlar lists: YASLANDIRMA and the
    // three program-state columns, plus those the inner comments name.
    QSet<QString> bilinen = {
        QStringLiteral("yaslandirma"), QStringLiteral("programmusteri_ispassive"),
        QStringLiteral("programplasiyer_ispassive"), QStringLiteral("programpassive_message"),
        // The single branch's shipping place, read by the basket page.
        QStringLiteral("sube_kodu"), QStringLiteral("depo_kodu"), QStringLiteral("sube_adi"),
        // The search's row cap, read by the list procedures themselves.
        QStringLiteral("arama_satir_siniri")};
    for (const KolonAlan& k : kKolonlar)
        bilinen.insert(QString::fromLatin1(k.kolon).toLower());

    QSqlQuery q(m_vt->db());
    QVERIFY(q.exec("SELECT column_name FROM information_schema.columns "
                   "WHERE table_schema = 'dbo' AND table_name = 'tb_ayarlar'"));
    QSet<QString> tablo;
    while (q.next())
        tablo.insert(q.value(0).toString());
    // Both differences must be empty: a table column nobody reads and a listed column the table
    // lacks each show up by name in the failure.
    QCOMPARE(tablo - bilinen, QSet<QString>());
    QCOMPARE(bilinen - tablo, QSet<QString>());
}

void tst_Ayarlar::bannerTekrarEnAz100_data() {
    QTest::addColumn<int>("tekrar");
    QTest::addColumn<int>("beklenen");
    // Values below 100, zero and negatives included, become 100; 100 and above pass unchanged.
    QTest::newRow("30") << 30 << 100;
    QTest::newRow("99") << 99 << 100;
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("101") << 101 << 101;
    QTest::newRow("250") << 250 << 250;
    QTest::newRow("0") << 0 << 100;
    QTest::newRow("negative") << -5 << 100;
}

void tst_Ayarlar::bannerTekrarEnAz100() {
    QFETCH(int, tekrar);
    QFETCH(int, beklenen);
    // BANNER_TEKRAR feeds three fields, so all three must carry the same raised value.
    yaz("BANNER_TEKRAR", tekrar, Tur::Tamsayi);
    const auto p = oku();
    QVERIFY(p);
    QCOMPARE(p->BannerLeftTekrar, beklenen);
    QCOMPARE(p->BannerRightTekrar, beklenen);
    QCOMPARE(p->FootherTekrar, beklenen);
}

void tst_Ayarlar::renkBosIseDegerYok() {
    // Three colours in one statement: a value, NULL and zero.
    QVERIFY(calistir("UPDATE tb_ayarlar SET RENK1 = 255, RENK2 = NULL, RENK3 = 0"));
    auto p = std::make_unique<TProperties>(m_klasor.path());
    p->Renk2 = 123; // a value from before must not survive a NULL
    QVERIFY(TAyarOkuyucu::Oku(m_vt->db(), *p));
    QCOMPARE(p->Renk1, std::optional<int>(255));
    // NULL clears the field instead of leaving the 123 set before the read.
    QCOMPARE(p->Renk2, std::optional<int>());
    // Black is a colour, not the default.
    QCOMPARE(p->Renk3, std::optional<int>(0));
}

void tst_Ayarlar::eMetinYalnizcaE_data() {
    QTest::addColumn<QVariant>("deger");
    QTest::addColumn<bool>("beklenen");
    // Only the exact capital E reads as true; empty, NULL, lower-case e and a blank all read as
    // false.
    QTest::newRow("E") << QVariant(QStringLiteral("E")) << true;
    QTest::newRow("H") << QVariant(QStringLiteral("H")) << false;
    QTest::newRow("empty") << QVariant(QString("")) << false;
    // A typed null QVariant, written as SQL NULL.
    QTest::newRow("NULL") << QVariant(QMetaType::fromType<QString>()) << false;
    QTest::newRow("lower e") << QVariant(QStringLiteral("e")) << false;
    QTest::newRow("blank") << QVariant(QStringLiteral(" ")) << false;
}

void tst_Ayarlar::eMetinYalnizcaE() {
    QFETCH(QVariant, deger);
    QFETCH(bool, beklenen);
    // Two different E/H columns take the same value, so both must follow the same rule.
    yaz("MUSTERIISIM", deger, Tur::EMetin);
    yaz("USTBANNER", deger, Tur::EMetin);
    auto p = std::make_unique<TProperties>(m_klasor.path());
    // Each field starts at the opposite of the expected value, so a match proves the reader wrote
    // it.
    p->MusteriIsim = p->UstBanner = !beklenen;
    QVERIFY(TAyarOkuyucu::Oku(m_vt->db(), *p));
    QCOMPARE(p->MusteriIsim, beklenen);
    QCOMPARE(p->UstBanner, beklenen);
}

void tst_Ayarlar::yaslandirmaCiksinKazanir_data() {
    QTest::addColumn<bool>("yaslandirma");
    QTest::addColumn<QString>("ciksin");
    QTest::addColumn<bool>("beklenen");
    // Only YASLANDIRMACIKSIN decides: the boolean YASLANDIRMA never shows through, and NULL reads
    // as false even with it on.
    QTest::newRow("on, H") << true << "H" << false;
    QTest::newRow("off, E") << false << "E" << true;
    QTest::newRow("on, E") << true << "E" << true;
    QTest::newRow("on, NULL") << true << QString() << false;
}

void tst_Ayarlar::yaslandirmaCiksinKazanir() {
    QFETCH(bool, yaslandirma);
    QFETCH(QString, ciksin);
    QFETCH(bool, beklenen);
    yaz("YASLANDIRMA", yaslandirma, Tur::Mantiksal);
    // A null QString row is written as a typed SQL NULL rather than an empty text.
    yaz("YASLANDIRMACIKSIN",
        ciksin.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(ciksin), Tur::EMetin);
    const auto p = oku();
    QVERIFY(p);
    QCOMPARE(p->Yaslandirma, beklenen);
}

// A server whose flag column was made an 'E'/'H' text by hand: "H" must not read as yes.
void tst_Ayarlar::metinBayrakDaOkunur_data() {
    QTest::addColumn<QString>("deger");
    QTest::addColumn<bool>("beklenen");
    // E/H and 1/0 texts are both accepted; an empty text reads as false.
    QTest::newRow("E") << "E" << true;
    QTest::newRow("H") << "H" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_Ayarlar::metinBayrakDaOkunur() {
    QFETCH(QString, deger);
    QFETCH(bool, beklenen);
    // USING '' gives every existing value an empty text while the column becomes one character
    // wide; the rollback restores the original type afterwards.
    QVERIFY(calistir("ALTER TABLE tb_ayarlar ALTER COLUMN DOVIZ_ISVISIBLE TYPE varchar(1) "
                     "USING ''"));
    yaz("DOVIZ_ISVISIBLE", deger, Tur::Metin);
    const auto p = oku();
    QVERIFY(p);
    QCOMPARE(p->DovizVisible, beklenen);
}

void tst_Ayarlar::bosTabloAlanlariBirakir() {
    // With no row left, Oku must return false.
    QVERIFY(calistir("DELETE FROM tb_ayarlar"));
    TProperties p(m_klasor.path());
    p.Company = QStringLiteral("önceki");
    QVERIFY(!TAyarOkuyucu::Oku(m_vt->db(), p));
    // A field set before the failed read keeps its value, and the others keep their constructor
    // defaults, such as BannerSure 18 and BannerLeftTekrar 0.
    QCOMPARE(p.Company, QStringLiteral("önceki"));
    QCOMPARE(p.BannerSure, 18);
    QCOMPARE(p.BannerLeftTekrar, 0);
    QVERIFY(p.Versiyon.isEmpty() && !p.ISKATALOG && !p.Renk1 && p.PosImage.isEmpty());
}

void tst_Ayarlar::eksikKolonAdiylaHata_data() {
    QTest::addColumn<QString>("kolon");
    // The first, a middle and the last column of kKolonlar, a column read into two fields, and a
    // colour.
    QTest::newRow("first") << "teccat_adres";
    QTest::newRow("middle") << "SERINO";
    QTest::newRow("read twice") << "IADE_AKTIF";
    QTest::newRow("colour") << "RENK3";
    QTest::newRow("last") << "USTBANNER";
}

void tst_Ayarlar::eksikKolonAdiylaHata() {
    QFETCH(QString, kolon);
    // Dropping the column makes the reader's query fail.
    QVERIFY(calistir(QStringLiteral("ALTER TABLE tb_ayarlar DROP COLUMN %1").arg(kolon)));
    TProperties p(m_klasor.path());
    p.Company = QStringLiteral("önceki");
    try {
        TAyarOkuyucu::Oku(m_vt->db(), p);
        // Reaching this point means Oku returned without throwing.
        QFAIL("no error");
    } catch (const EDatabaseError& e) {
        // The error text must name the missing column, in any letter case.
        QVERIFY2(e.metin().contains(kolon, Qt::CaseInsensitive), qPrintable(e.metin()));
    }
    // Nothing is half read.
    QCOMPARE(p.Company, QStringLiteral("önceki"));
    // Fields near the start of the list still hold their defaults, so none was assigned before the
    // error.
    QVERIFY(p.katalogAdresi.isEmpty() && !p.IadeAktif);
}

QTEST_GUILESS_MAIN(tst_Ayarlar)
#include "tst_ayarlar.moc"
