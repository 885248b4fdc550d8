#include "core/DialogService.h"
#include "core/Hatalar.h"
#include "core/Sifreleme.h"
#include "core/TAyarlarHazirlayici.h"
#include "core/TKurulumAyarlari.h"
#include "core/TProperties.h"
#include "core/uUtilities.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// The mode bits of a file; -1 when it is missing.
int dosyaKipi(const QString& yol) {
    struct stat bilgi {};
    return ::stat(QFile::encodeName(yol).constData(), &bilgi) == 0 ? int(bilgi.st_mode & 07777)
                                                                   : -1;
}

TAyarlarGirdisi ornekGirdi(const QString& klasor) {
    TAyarlarGirdisi girdi;
    girdi.klasor = klasor;
    girdi.host = QStringLiteral("db-sunucu\\SQL2019");
    girdi.hostLocal = QStringLiteral("192.168.1.10");
    girdi.port = QStringLiteral("6543");
    girdi.dbKullanici = QStringLiteral("b2b_uygulama");
    girdi.dbSifre = QStringLiteral("Gizli.Şifre-1");
    girdi.veritabani = QStringLiteral("velmora");
    girdi.mailSifre = QStringLiteral("mail+parola1");
    girdi.disIPServisi = QStringLiteral("http://127.0.0.1:8081/ip");
    return girdi;
}

void hazirla(const TAyarlarGirdisi& girdi) {
    QString hata;
    QVERIFY2(TAyarlarHazirlayici::Hazirla(girdi, &hata), qPrintable(hata));
}

// The publisher's public key of RFC 8032 test 1, as a key file and as the installation keeps it.
const QByteArray AcikAnahtarPem = "-----BEGIN PUBLIC KEY-----\n"
                                  "MCowBQYDK2VwAyEA11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=\n"
                                  "-----END PUBLIC KEY-----\n";
const QString AcikAnahtarMetni = QStringLiteral("11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=");

// A CA certificate of no server (its key is long gone): what a CA file looks like.
QByteArray ornekSertifika() {
    QFile dosya(qEnvironmentVariable("B2B_TEST_FIXTURES") + QStringLiteral("/ornek-ca.crt"));
    return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
}

QString dosyaYaz(const QString& yol, const QByteArray& icerik) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(icerik) != icerik.size()) {
        qFatal("%s yazılamadı", qPrintable(yol));
    }
    return yol;
}

// Writes one Connect value enciphered with the installation's key.
void connectYaz(const TProperties& p, const QString& anahtar, const QString& acik) {
    QVERIFY(IniYaz(p.AyarlarDosyasi(), QStringLiteral("Connect"), anahtar,
                   AESSifrele(acik, p.AnahtarMetni())));
}

} // namespace

// A complete command line of the settings tool for a folder; tests add their own options.
static QStringList tamKomutSatiri(const QString& klasor) {
    return {"ayarlar-hazirla",
            "--klasor",
            klasor,
            "--host",
            "h",
            "--port",
            "5432",
            "--db-kullanici",
            "u",
            "--db-sifre",
            "p",
            "--veritabani",
            "d"};
}

class tst_properties : public QObject {
    Q_OBJECT

private slots:
    void init() { m_diyalog = std::make_unique<TScriptedDialogService>(); }
    void cleanup() { m_diyalog.reset(); }

    void varsayilanlar();
    void kurulumsuzKlasor();
    void hazirlaGidisDonus();
    void localConnection();
    void servisHost_data();
    void servisHost();
    void bozukPort_data();
    void bozukPort();
    void bozukAyarlarDosyasi();
    void girisBolumuKorunur();
    void mevcutSabitlerKorunur();
    void uygulamaAdi();
    void baglantiSecenekleri();
    void komutSatiri_data();
    void komutSatiri();
    void araciCalistir();
    void istasyonAyarlari_data();
    void istasyonAyarlari();
    void guncellemeAyarlari();
    void guncellemeSecenekleri_data();
    void guncellemeSecenekleri();
    void araciGuncellemeSifresi();
    void uzakYardimSecenegi();
    void sunucuSertifikasi_data();
    void sunucuSertifikasi();
    void ayarDosyalariSahibineOzel_data();
    void ayarDosyalariSahibineOzel();

private:
    std::unique_ptr<TScriptedDialogService> m_diyalog;
};

void tst_properties::varsayilanlar() {
    QTemporaryDir klasor;
    const TProperties p(klasor.path());
    QCOMPARE(p.FCompanyBr, QStringLiteral("velmora"));
    QCOMPARE(p.FCompanyWeb, TProperties::VarsayilanCompanyWeb);
    QVERIFY(!p.FAracMarka);
    QVERIFY(!p.FGirisResmi);
    QVERIFY(!p.FLocalConnection);
    QCOMPARE(p.FP_Skin, QStringLiteral("Office2007Black"));
    const QList<int> renkler = {p.FP_FormColor,
                                p.FP_TopBarColorStart,
                                p.FP_TopBarColorStop,
                                p.FP_TopBarTextColor,
                                p.FP_NameBarColorStar,
                                p.FP_NameBarColorStop,
                                p.FP_HeaderTextColor,
                                p.FP_GridFirstColor,
                                p.FP_GridNextColor,
                                p.FP_GridCostCoulmn,
                                p.FP_GridKmpColor,
                                p.FP_GridActiveColor,
                                p.FP_GridActiveTextColor,
                                p.FP_ComponentsFocusColor,
                                p.FP_NameBarTextColor,
                                p.FP_TopBarButtonColorStart,
                                p.FP_TopBarButtonColorStop,
                                p.FP_FormTextColor};
    const QList<int> beklenen = {0xBBBBBB, 0xA4A0A0, 0xEEEEEE, 0,        0xE1E1E1, 0xBBBBBB,
                                 0,        0xFFFFFF, 0xEEEEEE, 0x8BB5C2, 0xFFFF00, 6710886,
                                 0xFFFFFF, 0xDFFFFF, 0,        0xBFEDFF, 0x52BAFF, 0};
    QCOMPARE(renkler, beklenen);
    QCOMPARE(p.P_GridKmpColor(), 16776960);
    QCOMPARE(p.EuroID, 1);
    QCOMPARE(p.DolarID, 2);
    QVERIFY(p.ZeltoHost);
    QVERIFY(!p.EskiIconlar);
    QCOMPARE(p.FirmaUnvan, QStringLiteral("VELMORA OTOMOTİV LTD.ŞTİ."));
    QCOMPARE(p.MusteriID, QStringLiteral("24"));
    QCOMPARE(p.MesajBaslik, QStringLiteral("VELMORA OTOMOTİV"));
    QVERIFY(p.KDatabase.isEmpty());
    QCOMPARE(p.BannerSure, 18);
    QVERIFY(p.Versiyon.isEmpty() && p.Company.isEmpty() && p.FaturaMesaj.isEmpty());
    QVERIFY(!p.IsSepetSorgu && !p.EkrarKarartma && !p.CokluCari && !p.SepetRehber_HizliCari &&
            !p.FaturaKilit && !p.OzelYaslandirma && !p.SiparisBakiyeGorunsun &&
            !p.KampanyaSekmesi && !p.ISKATALOG && !p.IADE_AKTIF);
}

void tst_properties::kurulumsuzKlasor() {
    QTemporaryDir klasor;
    const TProperties p(klasor.path());
    QVERIFY(p.FUserName.isEmpty() && p.FPassword.isEmpty() && p.FProgramKey.isEmpty() &&
            p.FDatabase.isEmpty() && p.FEmailPass.isEmpty());
    QVERIFY(p.AnahtarMetni().isEmpty());
    QCOMPARE(p.HostName(), QString());
    QCOMPARE(p.ServisHost(), QString());
    QCOMPARE(p.Port(), TProperties::VarsayilanPort);
    const TBaglantiBilgisi b = p.BannerBaglantisi();
    QVERIFY(b.host.isEmpty() && b.kullanici.isEmpty() && b.veritabani.isEmpty());
    QVERIFY(p.DisIPServisi().isEmpty());
    QVERIFY(m_diyalog->sistemHatalari.isEmpty());
}

void tst_properties::hazirlaGidisDonus() {
    QTemporaryDir klasor;
    const TAyarlarGirdisi girdi = ornekGirdi(klasor.filePath(QStringLiteral("program")));
    hazirla(girdi);

    const TProperties p(girdi.klasor);
    QCOMPARE(p.FProgramKey, QStringLiteral("N1Tajnj_9PY_YeEBinawfsf"));
    QCOMPARE(p.AnahtarMetni(), QStringLiteral("2695F9A98F44549E"));
    QCOMPARE(p.SifreCoz(p.FUserName), girdi.dbKullanici);
    QCOMPARE(p.SifreCoz(p.FPassword), girdi.dbSifre);
    QCOMPARE(p.SifreCoz(p.DataBase()), girdi.veritabani);
    QCOMPARE(KodCoz(p.EmailPass()), *girdi.mailSifre);
    QCOMPARE(p.DisIPServisi(), *girdi.disIPServisi);
    QCOMPARE(p.HostName(), girdi.host);
    QCOMPARE(p.Port(), 6543);

    const TBaglantiBilgisi b = p.SirketBaglantisi(QStringLiteral("1200.t3.v1.0.0.1"));
    QCOMPARE(b.host, QStringLiteral("db-sunucu"));
    QCOMPARE(b.port, 6543);
    QCOMPARE(b.veritabani, girdi.veritabani);
    QCOMPARE(b.kullanici, girdi.dbKullanici);
    QCOMPARE(b.sifre, girdi.dbSifre);
    QCOMPARE(b.uygulamaAdi, QStringLiteral("1200.t3.v1.0.0.1"));
    QCOMPARE(p.BannerBaglantisi().uygulamaAdi, QStringLiteral("banner"));
    QCOMPARE(p.BannerBaglantisi().sifre, girdi.dbSifre);

    // The values are stored enciphered, never in the clear.
    for (const QString& ad : {TKurulumAyarlari::DosyaAdi, TProperties::AyarlarDosyaAdi}) {
        QFile dosya(QDir(girdi.klasor).filePath(ad));
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        const QString icerik = QString::fromUtf8(dosya.readAll());
        for (const QString& acik :
             {girdi.dbSifre, girdi.dbKullanici, girdi.host, girdi.port, *girdi.mailSifre}) {
            QVERIFY2(!icerik.contains(acik), qPrintable(ad + u' ' + acik));
        }
    }
}

void tst_properties::localConnection() {
    QTemporaryDir klasor;
    const TAyarlarGirdisi girdi = ornekGirdi(klasor.path());
    hazirla(girdi);
    TProperties p(klasor.path());
    QCOMPARE(p.HostName(), girdi.host);
    p.setLocalConnection(true);
    QVERIFY(p.LocalConnection());
    QCOMPARE(p.HostName(), girdi.hostLocal);
    QCOMPARE(p.ServisHost(), QString());
    QCOMPARE(p.SirketBaglantisi(QString()).host, girdi.hostLocal);
    QCOMPARE(p.Port(), 6543); // one port for both addresses
    p.setLocalConnection(false);
    QCOMPARE(p.HostName(), girdi.host);

    // Without --host-local both keys hold the same address.
    TAyarlarGirdisi tek = ornekGirdi(klasor.filePath(QStringLiteral("tek")));
    tek.hostLocal.clear();
    hazirla(tek);
    TProperties q(tek.klasor);
    q.setLocalConnection(true);
    QCOMPARE(q.HostName(), tek.host);
}

void tst_properties::servisHost_data() {
    QTest::addColumn<QString>("adres");
    QTest::addColumn<QString>("servisHost");
    QTest::addColumn<QString>("baglantiHost");
    QTest::newRow("örnekli") << QStringLiteral("srv01\\SQLEXPRESS") << QStringLiteral("srv01")
                             << QStringLiteral("srv01");
    QTest::newRow("iki ters bölü")
        << QStringLiteral("a\\b\\c") << QStringLiteral("a") << QStringLiteral("a");
    QTest::newRow("düz adres") << QStringLiteral("10.0.0.5") << QString()
                               << QStringLiteral("10.0.0.5");
    QTest::newRow("başta ters bölü") << QStringLiteral("\\inst") << QString() << QString();
}

void tst_properties::servisHost() {
    QFETCH(QString, adres);
    QFETCH(QString, servisHost);
    QFETCH(QString, baglantiHost);
    QTemporaryDir klasor;
    hazirla(ornekGirdi(klasor.path()));
    const TProperties p(klasor.path());
    connectYaz(p, QStringLiteral("Host"), adres);
    QCOMPARE(p.HostName(), adres);
    QCOMPARE(p.ServisHost(), servisHost);
    QCOMPARE(p.SirketBaglantisi(QString()).host, baglantiHost);
}

void tst_properties::bozukPort_data() {
    QTest::addColumn<QString>("acik");
    QTest::addColumn<bool>("sifrele");
    QTest::newRow("harf") << QStringLiteral("54a2") << true;
    QTest::newRow("eksi") << QStringLiteral("-1") << true;
    QTest::newRow("sıfır") << QStringLiteral("0") << true;
    QTest::newRow("çok büyük") << QStringLiteral("70000") << true;
    QTest::newRow("boşluklu") << QStringLiteral(" 5432") << true;
    QTest::newRow("çözülemeyen") << QStringLiteral("bozuk-deger") << false;
}

void tst_properties::bozukPort() {
    QFETCH(QString, acik);
    QFETCH(bool, sifrele);
    QTemporaryDir klasor;
    hazirla(ornekGirdi(klasor.path()));
    const TProperties p(klasor.path());
    if (sifrele) {
        connectYaz(p, QStringLiteral("Port"), acik);
    } else {
        QVERIFY(
            IniYaz(p.AyarlarDosyasi(), QStringLiteral("Connect"), QStringLiteral("Port"), acik));
    }
    try {
        p.Port();
        QFAIL("no EConvertError");
    } catch (const EConvertError& hata) {
        QVERIFY(hata.metin().contains(QStringLiteral("port")));
        QVERIFY(!hata.metin().contains(acik));
    }
    QVERIFY_THROWS_EXCEPTION(EConvertError, p.SirketBaglantisi(QStringLiteral("x")));
}

void tst_properties::bozukAyarlarDosyasi() {
    QTemporaryDir klasor;
    hazirla(ornekGirdi(klasor.path()));
    const TProperties p(klasor.path());

    // Garbage values decipher to nothing.
    QVERIFY(IniYaz(p.AyarlarDosyasi(), QStringLiteral("Connect"), QStringLiteral("Host"),
                   QStringLiteral("çöp!")));
    QCOMPARE(p.HostName(), QString());
    QVERIFY(IniYaz(p.AyarlarDosyasi(), QStringLiteral("Connect"), QStringLiteral("Host"),
                   AESSifrele(QStringLiteral("x"), QStringLiteral("başka anahtar"))));
    QCOMPARE(p.HostName(), QString());

    // An Ayarlar.ini that cannot be read: the message, then empty values and the default port.
    QVERIFY(QFile::remove(p.AyarlarDosyasi()));
    QVERIFY(QDir().mkpath(p.AyarlarDosyasi()));
    QCOMPARE(p.HostName(), QString());
    QCOMPARE(p.Port(), TProperties::VarsayilanPort);
    QCOMPARE(m_diyalog->sistemHatalari.size(), 2);
    QCOMPARE(m_diyalog->sistemHatalari.first(), QStringLiteral("Hata: Ini dosyadan okunamadı"));

    // Missing file.
    QVERIFY(QDir().rmdir(p.AyarlarDosyasi()));
    QCOMPARE(p.HostName(), QString());
    QCOMPARE(p.Port(), TProperties::VarsayilanPort);
    QCOMPARE(m_diyalog->sistemHatalari.size(), 2);
}

void tst_properties::girisBolumuKorunur() {
    QTemporaryDir klasor;
    const QString ayarlar = klasor.filePath(TProperties::AyarlarDosyaAdi);
    QVERIFY(IniYaz(ayarlar, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"),
                   QStringLiteral("120.01.005")));
    QVERIFY(IniYaz(ayarlar, QStringLiteral("Giris"), QStringLiteral("Pass"),
                   Kodla(QStringLiteral("parola"))));
    hazirla(ornekGirdi(klasor.path()));
    hazirla(ornekGirdi(klasor.path()));
    QCOMPARE(IniOku(ayarlar, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QString()),
             QStringLiteral("120.01.005"));
    QCOMPARE(KodCoz(IniOku(ayarlar, QStringLiteral("Giris"), QStringLiteral("Pass"), QString())),
             QStringLiteral("parola"));
    QCOMPARE(TProperties(klasor.path()).Port(), 6543);
}

void tst_properties::mevcutSabitlerKorunur() {
    QTemporaryDir klasor;
    TKurulumAyarlari onceki;
    onceki.setDeger(KurulumAnahtari::ProgramKey, Kodla(QStringLiteral("baska-program-key")));
    onceki.setDeger(KurulumAnahtari::Isaret, QStringLiteral("01020304"));
    onceki.setDeger(KurulumAnahtari::RutinAnahtari, QStringLiteral("bozuk"));
    onceki.setDeger(QStringLiteral("TerminalNo"), QStringLiteral("7")); // a later key
    QVERIFY(onceki.Yaz(klasor.path()));

    const TAyarlarGirdisi girdi = ornekGirdi(klasor.path());
    hazirla(girdi);
    const TKurulumAyarlari sonra = TKurulumAyarlari::Oku(klasor.path());
    QCOMPARE(sonra.ProgramKey(), onceki.ProgramKey());
    QCOMPARE(sonra.Deger(KurulumAnahtari::Isaret), QStringLiteral("01020304"));
    QCOMPARE(sonra.Deger(KurulumAnahtari::RutinAnahtari),
             TAyarlarHazirlayici::VarsayilanSabitler().Deger(KurulumAnahtari::RutinAnahtari));
    QCOMPARE(sonra.Deger(QStringLiteral("TerminalNo")), QStringLiteral("7"));
    QVERIFY(sonra.SabitlerGecerli());

    const TProperties p(klasor.path());
    QVERIFY(p.AnahtarMetni() != QStringLiteral("2695F9A98F44549E"));
    QCOMPARE(p.SifreCoz(p.FPassword), girdi.dbSifre);
    QCOMPARE(p.HostName(), girdi.host);
}

void tst_properties::uygulamaAdi() {
    QCOMPARE(TProperties::UygulamaAdi(QStringLiteral("120.01.005"), 3, QStringLiteral("1.0.0.1")),
             QStringLiteral("120.01.005.t3.v1.0.0.1"));
    QCOMPARE(TProperties::UygulamaAdi(QStringLiteral("PLS01"), 12, QStringLiteral("2.4.0.17")),
             QStringLiteral("PLS01.t12.v2.4.0.17"));
}

void tst_properties::baglantiSecenekleri() {
    TBaglantiBilgisi b;
    b.host = QStringLiteral("srv");
    b.port = 6543;
    b.veritabani = QStringLiteral("velmora");
    b.kullanici = QStringLiteral("u");
    b.sifre = QStringLiteral("p");
    b.uygulamaAdi = QStringLiteral("o'neil;x\\y.t1.v1");
    // No CA file: still full verification, which then fails for want of one.
    QCOMPARE(b.BaglantiSecenekleri(),
             QStringLiteral("sslmode=verify-full;application_name='o\\'neilx\\\\y.t1.v1';"
                            "connect_timeout=5"));
    b.sertifika = QStringLiteral("/a b/o'nun \\ca.crt");
    QCOMPARE(b.BaglantiSecenekleri(),
             QStringLiteral("sslmode=verify-full;sslrootcert='/a b/o\\'nun \\\\ca.crt';"
                            "application_name='o\\'neilx\\\\y.t1.v1';connect_timeout=5"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("tst"));
    b.Uygula(db, 7);
    QCOMPARE(db.hostName(), b.host);
    QCOMPARE(db.port(), 6543);
    QCOMPARE(db.databaseName(), b.veritabani);
    QCOMPARE(db.userName(), b.kullanici);
    QCOMPARE(db.password(), b.sifre);
    QVERIFY(db.connectOptions().endsWith(QStringLiteral("connect_timeout=7")));
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("tst"));
}

void tst_properties::komutSatiri_data() {
    QTest::addColumn<QStringList>("argumanlar");
    QTest::addColumn<bool>("okunur");
    QTest::addColumn<QString>("hataParcasi"); // empty: the input is valid
    const QStringList tam = tamKomutSatiri(QStringLiteral("/tmp/x"));
    QTest::newRow("tam") << tam << true << QString();
    QTest::newRow("bilinmeyen seçenek")
        << (tam + QStringList{"--hosst", "x"}) << false << QStringLiteral("Bilinmeyen seçenek");
    QTest::newRow("fazla argüman")
        << (tam + QStringList{"fazla"}) << false << QStringLiteral("Beklenmeyen");
    QTest::newRow("değersiz seçenek")
        << QStringList{"ayarlar-hazirla", "--host"} << false << QStringLiteral("Komut satırı");
    QTest::newRow("eksik host") << QStringList{"ayarlar-hazirla", "--klasor", "/tmp/x"} << true
                                << QStringLiteral("Eksik seçenek: --host");
    QStringList harfliPort = tam;
    harfliPort[6] = QStringLiteral("54a");
    QTest::newRow("harfli port") << harfliPort << true << QStringLiteral("Geçersiz port");
    QStringList sifirPort = tam;
    sifirPort[6] = QStringLiteral("0");
    QTest::newRow("sıfır port") << sifirPort << true << QStringLiteral("Geçersiz port");
    QTest::newRow("kod sayfası dışı şifre") << QStringList{"ayarlar-hazirla",
                                                           "--klasor",
                                                           "/tmp/x",
                                                           "--host",
                                                           "h",
                                                           "--port",
                                                           "1",
                                                           "--db-kullanici",
                                                           "u",
                                                           "--db-sifre",
                                                           "p\u4e2d",
                                                           "--veritabani",
                                                           "d"}
                                            << true << QStringLiteral("--db-sifre");
    QTest::newRow("kötü servis adresi") << (tam + QStringList{"--disip-servisi", "ftp://x/"})
                                        << true << QStringLiteral("--disip-servisi");
}

void tst_properties::komutSatiri() {
    QFETCH(QStringList, argumanlar);
    QFETCH(bool, okunur);
    QFETCH(QString, hataParcasi);
    QString hata;
    const auto girdi = TAyarlarHazirlayici::KomutSatiri(argumanlar, &hata);
    QCOMPARE(bool(girdi), okunur);
    if (!okunur) {
        QVERIFY2(hata.contains(hataParcasi), qPrintable(hata));
        return;
    }
    const QString neden = TAyarlarHazirlayici::Denetle(*girdi);
    if (hataParcasi.isEmpty()) {
        QVERIFY2(neden.isEmpty(), qPrintable(neden));
        QCOMPARE(girdi->host, QStringLiteral("h"));
        QCOMPARE(girdi->port, QStringLiteral("5432"));
        QVERIFY(!girdi->mailSifre && !girdi->disIPServisi);
    } else {
        QVERIFY2(neden.contains(hataParcasi), qPrintable(neden));
    }
}

void tst_properties::araciCalistir() {
    const QString arac =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ayarlar-hazirla"));
    if (!QFile::exists(arac)) {
        QSKIP("ayarlar-hazirla is not built");
    }
    QTemporaryDir klasor;
    QProcess surec;
    surec.start(arac, {QStringLiteral("--klasor"), klasor.path(), QStringLiteral("--port"),
                       QStringLiteral("abc")});
    QVERIFY(surec.waitForFinished(30000));
    QCOMPARE(surec.exitCode(), 2);
    QVERIFY(QString::fromUtf8(surec.readAllStandardError()).contains(QStringLiteral("--host")));
    QVERIFY(!QFile::exists(klasor.filePath(TKurulumAyarlari::DosyaAdi)));

    surec.start(arac, {QStringLiteral("--klasor"), klasor.path(), QStringLiteral("--host"),
                       QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                       QStringLiteral("5433"), QStringLiteral("--db-kullanici"),
                       QStringLiteral("u"), QStringLiteral("--db-sifre"), QStringLiteral("ş"),
                       QStringLiteral("--veritabani"), QStringLiteral("d")});
    QVERIFY(surec.waitForFinished(30000));
    QCOMPARE(surec.exitCode(), 0);
    const TProperties p(klasor.path());
    QCOMPARE(p.HostName(), QStringLiteral("127.0.0.1"));
    QCOMPARE(p.Port(), 5433);
    QCOMPARE(p.SifreCoz(p.FPassword), QStringLiteral("ş"));

    // The password may come from the environment instead of the process list.
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("B2B_DB_SIFRE"), QStringLiteral("ortamdan'Gelen"));
    surec.setProcessEnvironment(ortam);
    surec.start(arac, {QStringLiteral("--klasor"), klasor.path(), QStringLiteral("--host"),
                       QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                       QStringLiteral("5433"), QStringLiteral("--db-kullanici"),
                       QStringLiteral("u"), QStringLiteral("--veritabani"), QStringLiteral("d")});
    QVERIFY(surec.waitForFinished(30000));
    QCOMPARE(surec.exitCode(), 0);
    const TProperties q(klasor.path());
    QCOMPARE(q.SifreCoz(q.FPassword), QStringLiteral("ortamdan'Gelen"));
}

void tst_properties::istasyonAyarlari_data() {
    QTest::addColumn<QStringList>("ekler");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<int>("mod");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<bool>("zelto");
    QTest::newRow("verilmedi") << QStringList{} << "" << -1 << 0 << true;
    QTest::newRow("bayi 12") << QStringList{"--giris-modu", "1", "--terminal", "12"} << "" << 1
                             << 12 << true;
    QTest::newRow("plasiyer, varlık servisi")
        << QStringList{"--giris-modu", "0", "--zelto-host", "0"} << "" << 0 << 0 << false;
    QTest::newRow("kötü mod") << QStringList{"--giris-modu", "2"} << "--giris-modu" << -1 << 0
                              << true;
    QTest::newRow("terminal 13") << QStringList{"--terminal", "13"} << "--terminal" << -1 << 0
                                 << true;
    QTest::newRow("harfli terminal")
        << QStringList{"--terminal", "1a"} << "--terminal" << -1 << 0 << true;
    QTest::newRow("kötü zelto") << QStringList{"--zelto-host", "evet"} << "--zelto-host" << -1 << 0
                                << true;
}

void tst_properties::istasyonAyarlari() {
    QFETCH(QStringList, ekler);
    QFETCH(QString, hata);
    QFETCH(int, mod);
    QFETCH(int, terminal);
    QFETCH(bool, zelto);
    QTemporaryDir klasor;
    const QStringList argumanlar = tamKomutSatiri(klasor.path()) + ekler;
    QString neden;
    const auto girdi = TAyarlarHazirlayici::KomutSatiri(argumanlar, &neden);
    QVERIFY2(girdi, qPrintable(neden));
    const bool yazildi = TAyarlarHazirlayici::Hazirla(*girdi, &neden);
    QCOMPARE(yazildi, hata.isEmpty());
    if (!yazildi) {
        QVERIFY2(neden.contains(hata), qPrintable(neden));
        return;
    }
    const TProperties p(klasor.path());
    QCOMPARE(p.Kurulum().GirisModu(), mod);
    QCOMPARE(p.Kurulum().TerminalNo(), terminal);
    QCOMPARE(p.ZeltoHost, zelto);
    QCOMPARE(p.Kurulum().IlkSifre(), TAyarlarHazirlayici::VarsayilanIlkSifre);
}

void tst_properties::guncellemeAyarlari() {
    QTemporaryDir klasor;
    TAyarlarGirdisi girdi = ornekGirdi(klasor.filePath(QStringLiteral("program")));
    girdi.guncellemeHost = QStringLiteral("guncelleme.velmora.example");
    girdi.guncellemePort = QStringLiteral("2121");
    girdi.guncellemeKullanici = QStringLiteral("velmora");
    girdi.guncellemeSifre = QStringLiteral("Ftp-Şifresi.9");
    girdi.guncellemeAnahtarDosyasi =
        dosyaYaz(klasor.filePath(QStringLiteral("acik.pem")), AcikAnahtarPem);
    hazirla(girdi);

    const TProperties p(girdi.klasor);
    const TKurulumAyarlari& k = p.Kurulum();
    QCOMPARE(k.Deger(GuncellemeAnahtari::Host), *girdi.guncellemeHost);
    QCOMPARE(k.Deger(GuncellemeAnahtari::Port), QStringLiteral("2121"));
    QCOMPARE(k.Deger(GuncellemeAnahtari::Kullanici), QStringLiteral("velmora"));
    QCOMPARE(p.AESCoz(k.Deger(GuncellemeAnahtari::Sifre)), *girdi.guncellemeSifre);
    QCOMPARE(k.Deger(GuncellemeAnahtari::AcikAnahtar), AcikAnahtarMetni);
    QFile dosya(TKurulumAyarlari::DosyaYolu(girdi.klasor));
    QVERIFY(dosya.open(QIODevice::ReadOnly));
    QVERIFY(!QString::fromUtf8(dosya.readAll()).contains(*girdi.guncellemeSifre));

    // Run again without them: the update source stays; the Base64 form of the key reads too.
    TAyarlarGirdisi tekrar = ornekGirdi(girdi.klasor);
    hazirla(tekrar);
    const TProperties q(girdi.klasor);
    QCOMPARE(q.Kurulum().Deger(GuncellemeAnahtari::Host), *girdi.guncellemeHost);
    QCOMPARE(q.AESCoz(q.Kurulum().Deger(GuncellemeAnahtari::Sifre)), *girdi.guncellemeSifre);
    tekrar.guncellemeAnahtarDosyasi =
        dosyaYaz(klasor.filePath(QStringLiteral("acik.txt")), AcikAnahtarMetni.toLatin1() + "\n");
    hazirla(tekrar);
    QCOMPARE(TProperties(girdi.klasor).Kurulum().Deger(GuncellemeAnahtari::AcikAnahtar),
             AcikAnahtarMetni);
}

void tst_properties::guncellemeSecenekleri_data() {
    QTest::addColumn<QStringList>("ekler");
    QTest::addColumn<QByteArray>("anahtarDosyasi"); // written as FILE when not empty
    QTest::addColumn<QString>("hata");
    QTest::newRow("tam") << QStringList{"--guncelleme-host",    "127.0.0.1",
                                        "--guncelleme-port",    "21",
                                        "--guncelleme-anahtar", "FILE"}
                         << AcikAnahtarPem << "";
    QTest::newRow("sıfır port") << QStringList{"--guncelleme-port", "0"} << QByteArray()
                                << "--guncelleme-port";
    QTest::newRow("büyük port") << QStringList{"--guncelleme-port", "65536"} << QByteArray()
                                << "--guncelleme-port";
    QTest::newRow("harfli port") << QStringList{"--guncelleme-port", "2l"} << QByteArray()
                                 << "--guncelleme-port";
    QTest::newRow("boş host") << QStringList{"--guncelleme-host", " "} << QByteArray()
                              << "--guncelleme-host";
    QTest::newRow("boşluklu host")
        << QStringList{"--guncelleme-host", "a b"} << QByteArray() << "--guncelleme-host";
    QTest::newRow("satır sonlu kullanıcı") << QStringList{"--guncelleme-kullanici", "a\nb"}
                                           << QByteArray() << "--guncelleme-kullanici";
    QTest::newRow("kod sayfası dışı şifre")
        << QStringList{"--guncelleme-sifre", "p\u4e2d"} << QByteArray() << "--guncelleme-sifre";
    QTest::newRow("anahtar dosyası yok")
        << QStringList{"--guncelleme-anahtar", "/yok/acik.pem"} << QByteArray() << "okunamadı";
    QTest::newRow("özel anahtar verilmiş")
        << QStringList{"--guncelleme-anahtar", "FILE"}
        << QByteArray("-----BEGIN PRIVATE KEY-----\n"
                      "MC4CAQAwBQYDK2VwBCIEIJ1hsZ3v/VpguoRK9JLsLMREScVpezJpGXA7rAMcrn9g\n"
                      "-----END PRIVATE KEY-----\n")
        << "açık anahtarı değil";
    QTest::newRow("kısa anahtar") << QStringList{"--guncelleme-anahtar", "FILE"}
                                  << QByteArray("11qYAYKxCrfVS/7TyWQHOg7hcvPapiMl")
                                  << "açık anahtarı değil";
    QTest::newRow("bozuk anahtar") << QStringList{"--guncelleme-anahtar", "FILE"}
                                   << QByteArray("anahtar değil") << "açık anahtarı değil";
}

void tst_properties::guncellemeSecenekleri() {
    QFETCH(QStringList, ekler);
    QFETCH(QByteArray, anahtarDosyasi);
    QFETCH(QString, hata);
    QTemporaryDir klasor;
    if (!anahtarDosyasi.isEmpty()) {
        ekler.replaceInStrings(
            QStringLiteral("FILE"),
            dosyaYaz(klasor.filePath(QStringLiteral("anahtar")), anahtarDosyasi));
    }
    const QStringList argumanlar =
        tamKomutSatiri(klasor.filePath(QStringLiteral("program"))) + ekler;
    QString neden;
    const auto girdi = TAyarlarHazirlayici::KomutSatiri(argumanlar, &neden);
    QVERIFY2(girdi, qPrintable(neden));
    QCOMPARE(TAyarlarHazirlayici::Hazirla(*girdi, &neden), hata.isEmpty());
    if (!hata.isEmpty()) {
        QVERIFY2(neden.contains(hata), qPrintable(neden));
        QVERIFY(!QFile::exists(TKurulumAyarlari::DosyaYolu(girdi->klasor)));
        return;
    }
    const TKurulumAyarlari k = TKurulumAyarlari::Oku(girdi->klasor);
    QCOMPARE(k.Deger(GuncellemeAnahtari::Port), QStringLiteral("21"));
    QCOMPARE(k.Deger(GuncellemeAnahtari::AcikAnahtar), AcikAnahtarMetni);
    // Not given: not written.
    QVERIFY(!k.Degerler().contains(GuncellemeAnahtari::Sifre));
    QVERIFY(!k.Degerler().contains(GuncellemeAnahtari::Kullanici));
}

void tst_properties::araciGuncellemeSifresi() {
    const QString arac =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ayarlar-hazirla"));
    if (!QFile::exists(arac)) {
        QSKIP("ayarlar-hazirla is not built");
    }
    QTemporaryDir klasor;
    const QString anahtar = dosyaYaz(klasor.filePath(QStringLiteral("acik.pem")), AcikAnahtarPem);
    QProcess surec;
    // The password comes from the environment, never on the command line.
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("B2B_DB_SIFRE"), QStringLiteral("db"));
    ortam.insert(QStringLiteral("B2B_GUNCELLEME_SIFRE"), QStringLiteral("ortamdaki Şifre"));
    surec.setProcessEnvironment(ortam);
    surec.start(arac, {QStringLiteral("--klasor"), klasor.path(), QStringLiteral("--host"),
                       QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                       QStringLiteral("5433"), QStringLiteral("--db-kullanici"),
                       QStringLiteral("u"), QStringLiteral("--veritabani"), QStringLiteral("d"),
                       QStringLiteral("--guncelleme-host"), QStringLiteral("127.0.0.1"),
                       QStringLiteral("--guncelleme-kullanici"), QStringLiteral("velmora"),
                       QStringLiteral("--guncelleme-anahtar"), anahtar});
    QVERIFY(surec.waitForFinished(30000));
    QVERIFY2(surec.exitCode() == 0, surec.readAllStandardError().constData());
    const TProperties p(klasor.path());
    QCOMPARE(p.AESCoz(p.Kurulum().Deger(GuncellemeAnahtari::Sifre)),
             QStringLiteral("ortamdaki Şifre"));
    QCOMPARE(p.Kurulum().Deger(GuncellemeAnahtari::AcikAnahtar), AcikAnahtarMetni);
    QVERIFY(p.Kurulum().Deger(GuncellemeAnahtari::Port).isEmpty());
}

// The remote-support program is kept until the tool is told otherwise; empty takes it away.
void tst_properties::uzakYardimSecenegi() {
    QTemporaryDir klasor;
    auto calistir = [&](const QStringList& ekler, QString* neden) {
        const auto girdi =
            TAyarlarHazirlayici::KomutSatiri(tamKomutSatiri(klasor.path()) + ekler, neden);
        return girdi && TAyarlarHazirlayici::Hazirla(*girdi, neden);
    };
    auto kayitli = [&] {
        return TKurulumAyarlari::Oku(klasor.path()).Deger(KurulumAnahtari::UzakYardim);
    };
    QString neden;
    QVERIFY2(calistir({"--uzak-yardim", " uzak destek.sh "}, &neden), qPrintable(neden));
    QCOMPARE(kayitli(), QStringLiteral("uzak destek.sh"));
    QVERIFY2(calistir({}, &neden), qPrintable(neden));
    QCOMPARE(kayitli(), QStringLiteral("uzak destek.sh"));
    QVERIFY(!calistir({"--uzak-yardim", "a\tb"}, &neden));
    QVERIFY2(neden.contains(QStringLiteral("--uzak-yardim")), qPrintable(neden));
    QCOMPARE(kayitli(), QStringLiteral("uzak destek.sh"));
    QVERIFY2(calistir({"--uzak-yardim", ""}, &neden), qPrintable(neden));
    QVERIFY(kayitli().isEmpty());
}

void tst_properties::sunucuSertifikasi_data() {
    QTest::addColumn<QString>("secenek");   // "-": not given; "@" stands for the program folder
    QTest::addColumn<QByteArray>("icerik"); // of the file the option names, when it is made
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("baglanti"); // the CA file of the connection; "@" as above
    QTest::newRow("verilmedi") << "-" << QByteArray() << ""
                               << "";
    const QByteArray ornek = ornekSertifika();
    QVERIFY(!ornek.isEmpty());
    QTest::newRow("göreli") << "sertifika/ca.crt" << ornek << ""
                            << "@/sertifika/ca.crt";
    QTest::newRow("mutlak, boşluklu") << "@/sertifika/o nun ca.crt" << ornek << ""
                                      << "@/sertifika/o nun ca.crt";
    QTest::newRow("dosya yok") << "yok.crt" << QByteArray() << "okunamadı"
                               << "";
    QTest::newRow("sertifika değil")
        << "sertifika/ca.crt" << AcikAnahtarPem << "PEM sertifikası değil"
        << "";
    QTest::newRow("noktalı virgül") << "sertifika/a;b.crt" << ornek << "';'"
                                    << "";
    QTest::newRow("boş") << "" << QByteArray() << "boş olamaz"
                         << "";
}

// The CA file goes into Kurulum.ini as given; the connection reads it relative to the program.
void tst_properties::sunucuSertifikasi() {
    QFETCH(QString, secenek);
    QFETCH(QByteArray, icerik);
    QFETCH(QString, hata);
    QFETCH(QString, baglanti);
    QTemporaryDir klasor;
    secenek.replace(QLatin1Char('@'), klasor.path());
    baglanti.replace(QLatin1Char('@'), klasor.path());
    QStringList argumanlar = tamKomutSatiri(klasor.path());
    if (secenek != QLatin1String("-")) {
        argumanlar << QStringLiteral("--sunucu-sertifikasi") << secenek;
        if (!icerik.isEmpty()) {
            const QString yol = QDir(klasor.path()).absoluteFilePath(secenek);
            QVERIFY(QDir().mkpath(QFileInfo(yol).path()));
            dosyaYaz(yol, icerik);
        }
    }
    QString neden;
    const auto girdi = TAyarlarHazirlayici::KomutSatiri(argumanlar, &neden);
    QVERIFY2(girdi, qPrintable(neden));
    QCOMPARE(TAyarlarHazirlayici::Hazirla(*girdi, &neden), hata.isEmpty());
    if (!hata.isEmpty()) {
        QVERIFY2(neden.contains(hata), qPrintable(neden));
        QVERIFY(!QFile::exists(TKurulumAyarlari::DosyaYolu(klasor.path())));
        return;
    }
    const TProperties p(klasor.path());
    QCOMPARE(p.Kurulum().Deger(KurulumAnahtari::SunucuSertifikasi),
             secenek == QLatin1String("-") ? QString() : secenek);
    const TBaglantiBilgisi b = p.SirketBaglantisi(QStringLiteral("x"));
    QCOMPARE(b.sertifika, baglanti);
    QCOMPARE(b.SertifikaHatasi().isEmpty(), !baglanti.isEmpty());
    QCOMPARE(p.BannerBaglantisi().sertifika, baglanti);
}

void tst_properties::ayarDosyalariSahibineOzel_data() {
    QTest::addColumn<QString>("yazan");
    QTest::addColumn<int>("oncekiKip"); // 0: the file does not exist yet
    for (const char* yazan : {"IniYaz", "Kurulum", "hazirlayici"}) {
        QTest::addRow("%s, yeni dosya", yazan) << yazan << 0;
        QTest::addRow("%s, herkes okur", yazan) << yazan << 0644;
        QTest::addRow("%s, herkes yazar", yazan) << yazan << 0666;
    }
}

// Both files hold enciphered logins: whoever writes them leaves them to their owner alone.
void tst_properties::ayarDosyalariSahibineOzel() {
    QFETCH(QString, yazan);
    QFETCH(int, oncekiKip);
    QTemporaryDir klasor;
    const QString ayarlar = QDir(klasor.path()).filePath(QStringLiteral("Ayarlar.ini"));
    const QString kurulum = TKurulumAyarlari::DosyaYolu(klasor.path());
    if (oncekiKip != 0) {
        for (const QString& yol : {ayarlar, kurulum}) {
            dosyaYaz(yol, "[Giris]\nbayi_kodu=eski\n");
            QVERIFY(::chmod(QFile::encodeName(yol).constData(), mode_t(oncekiKip)) == 0);
            QCOMPARE(dosyaKipi(yol), oncekiKip);
        }
    }
    QStringList yazilanlar;
    if (yazan == QLatin1String("IniYaz")) {
        QVERIFY(IniYaz(ayarlar, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"),
                       QStringLiteral("120.01.001")));
        yazilanlar << ayarlar;
    } else if (yazan == QLatin1String("Kurulum")) {
        TKurulumAyarlari k;
        k.setDeger(KurulumAnahtari::TerminalNo, QStringLiteral("3"));
        QVERIFY(k.Yaz(klasor.path()));
        yazilanlar << kurulum;
    } else {
        hazirla(ornekGirdi(klasor.path()));
        yazilanlar << ayarlar << kurulum;
    }
    for (const QString& yol : std::as_const(yazilanlar))
        QCOMPARE(dosyaKipi(yol), 0600);
    // What was written is still there to read.
    if (yazan == QLatin1String("IniYaz"))
        QCOMPARE(IniOku(ayarlar, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), {}),
                 QStringLiteral("120.01.001"));
    if (yazan == QLatin1String("Kurulum"))
        QCOMPARE(TKurulumAyarlari::Oku(klasor.path()).TerminalNo(), 3);
}

QTEST_GUILESS_MAIN(tst_properties)
#include "tst_properties.moc"
