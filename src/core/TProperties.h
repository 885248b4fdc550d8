#pragma once

#include "core/TKurulumAyarlari.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <optional>

class QSqlDatabase;

// What a PostgreSQL connection of the program needs. Every connection is TLS with the server's
// certificate verified against `sertifika`, the CA file that signed it.
struct TBaglantiBilgisi {
    QString host;
    int port = 0;
    QString veritabani;
    QString kullanici;
    QString sifre;
    QString uygulamaAdi;
    QString sertifika;

    // QPSQL connect options: full verification against the CA file, the quoted application name
    // and the connection timeout.
    QString BaglantiSecenekleri(int zamanAsimiSn = 5) const;
    // Puts every value into the connection (it is not opened).
    void Uygula(QSqlDatabase& veritabaniBaglantisi, int zamanAsimiSn = 5) const;
    // Why the connection must not be tried with this CA file, in Turkish; empty when it may.
    QString SertifikaHatasi() const;
};

// The program's settings object: built-in defaults, the installation's enciphered database login
// (from Kurulum.ini), the screen colours and the connection values of Ayarlar.ini. The fields the
// server settings fill start empty, false or zero.
//
// The server alias that the old client library needed is not written: a PostgreSQL connection
// takes host and port directly.
class TProperties {
public:
    static constexpr int VarsayilanPort = 5432;
    static inline const QString VarsayilanCompanyWeb =
        QStringLiteral("https://www.velmora.example");
    static inline const QString AyarlarDosyaAdi = QStringLiteral("Ayarlar.ini");

    explicit TProperties(const QString& programKlasoru = QCoreApplication::applicationDirPath());

    // --- Built-in defaults and installation values (field order of the settings object) ---
    QString FUserName;   // triple DES text
    QString FPassword;   // triple DES text
    QString FProgramKey; // six-bit text
    QString FDatabase;   // triple DES text
    QString FEmailPass;  // six-bit text
    QString FCompanyWeb;
    QString FCompanyBr = QStringLiteral("velmora");
    bool FAracMarka = false;
    bool FGirisResmi = false;
    bool FLocalConnection = false;
    QString FP_Skin = QStringLiteral("Office2007Black");
    // Colours are Windows values, 0x00BBGGRR.
    int FP_FormColor = 12303291;
    int FP_TopBarColorStart = 10789024;
    int FP_TopBarColorStop = 15658734;
    int FP_TopBarTextColor = 0;
    int FP_NameBarColorStar = 14803425;
    int FP_NameBarColorStop = 12303291;
    int FP_HeaderTextColor = 0;
    int FP_GridFirstColor = 16777215;
    int FP_GridNextColor = 15658734;
    int FP_GridCostCoulmn = 9156034;
    int FP_GridKmpColor = 16776960;
    int FP_GridActiveColor = 6710886;
    int FP_GridActiveTextColor = 16777215;
    int FP_ComponentsFocusColor = 14680063;
    int FP_NameBarTextColor = 0;
    int FP_TopBarButtonColorStart = 12578303;
    int FP_TopBarButtonColorStop = 5421823;
    int FP_FormTextColor = 0;
    int EuroID = 1;
    int DolarID = 2;
    bool ZeltoHost = true;
    bool EskiIconlar = false;
    QString FirmaUnvan = QStringLiteral("VELMORA OTOMOTİV LTD.ŞTİ.");
    QString MusteriID = QStringLiteral("24");
    QString MesajBaslik = QStringLiteral("VELMORA OTOMOTİV");
    QString KDatabase; // deciphered database name, set at login

    // --- Filled from the server settings (tb_ayarlar) after login ---
    // Catalogue and ERP database
    QString katalogAdresi;
    bool ISKATALOG = false; // btnTaccat visible
    QString KatalogAdi;     // caption of btnTaccat
    QString vtHostName;
    QString vtUserName;
    QString vtPassword; // decoded
    QString AktarimSirketi;
    QString websiteadresi;
    QString SeriNo;
    // Version and scrolling text
    QString Versiyon;
    int YaziHizi = 0;
    int YYaziTekrar = 0;
    bool YuruyenYazi = false; // ledHaber visible and tmrYuruyenYazi on
    // Discount captions
    QString IskKolon1;
    QString IskKolon2;
    QString IskKolon3;
    QString IskKolon4;
    QString IskKolon5;
    QString IskKolon6;
    QString IskKolon7;
    QString KmpIskontosu;
    QString CepIsk;
    // Screens and switches
    QString Company;  // main window caption
    QString PrgBilgi; // sixth status-bar panel
    bool DovizVisible = false;
    bool IsHesapPassword = false;
    bool IsSepetSorgu = false;
    bool EkrarKarartma = false;
    bool MusteriIsim = false;         // pnlMusteriAdi visible
    bool FiyatSekmesi = false;        // pnlIskonto visible
    bool KatalogGorunum = false;      // search grid starts in the picture view
    bool SepetKarsilanabilir = false; // grpKarsilanabilirToplamlar visible
    bool KampanyaSekmesi = false;
    QString KampanyaWeAdres;
    QString DuyuruWebAdres;
    bool AylikBorcGoster = false;
    bool SiparisBakiyeGorunsun = false;
    bool WebOem = false;
    // Locks and limits
    bool FaturaKilit = false;
    QString FaturaMesaj;
    bool TumKilit = false;
    QString TumMesaj;
    bool SiparisLimitAktif = false;
    bool KargoLimitAktif = false;
    QString SiparisLimitMesaj;
    QString KargoLimitMesaj;
    double SiparisLimitTutar = 0;
    double KargoLimitTutar = 0;
    // Overdue debts and cheques
    bool Vade_UyariSistemi = false;
    double Vade_AltLimit = 0;
    int Vade_GecmisGun = 0;
    QString Vade_Mesaj;
    bool CekSenetBugunUyari = false;
    bool OzelYaslandirma = false; // no server setting switches it on
    // Basket and orders
    bool MinSiparisGelsin = false;
    bool BakiyeTakibi = false;
    bool KalemNot = false;
    bool CokluCari = false;
    bool SepetRehber_HizliCari = false;
    bool SiparisUyarisi = false;
    bool SiparisDegisim = false;
    bool SiparisIskontoDegistiremesin = false;
    bool IsCokluSube = false;
    // ERP transfer
    bool IsIrsaliye = false;
    bool IsPrintCheck = false;
    bool IsPlasiyerChange = false;
    bool Yaslandirma = false;
    bool IrsaliyeOzelBasim = false;
    bool KdvDahil = false;
    QString ProjeKodu;
    bool ProjeAktif = false;
    QString AktarimTipi;
    QString DekSeriNo;
    bool AktarimAktif = false;
    bool SeriOtomatik = false;
    bool MuhasebeOnay = false;
    // Equivalents and points
    bool MuadilVarYok = false;
    bool MuadilUygulama = false;
    bool MuadilCokluEkleme = false;
    bool MuadilGelsin = false;
    bool PuanUygulamasi = false;
    bool PuanDeger = false;
    // Stock columns
    int StokDurum = 0; // warehouses shown, 1 to 3
    QString StokDurumCaption;
    QString StokDurumCaption1;
    QString StokDurumCaption2;
    QString StokDurumCaption3;
    bool YoldaSiparisMiktari = false;
    // Row colours of StyleRenk1..3 (Windows values); no value keeps the default colour
    std::optional<int> Renk1;
    std::optional<int> Renk2;
    std::optional<int> Renk3;
    // Returns and card payment
    bool IadeAktif = false;
    bool IADE_AKTIF = false; // btnIade visible
    QString IadeUrl;
    bool PosExternal = false;
    bool SanalPos = false;
    QString SanalPosUrl;
    QByteArray PosImage; // PNG of imgPOS; empty = none
    // Banners and footer
    int BannerSure = 18; // seconds per picture
    int BannerLeftTekrar = 0;
    int BannerRightTekrar = 0;
    int FootherTekrar = 0;
    bool UstBanner = false;
    bool AltBanner = false;
    bool FooterIsActive = false;

    // --- Properties ---
    const QString& UserName() const { return FUserName; }
    const QString& Password() const { return FPassword; }
    const QString& DataBase() const { return FDatabase; }
    const QString& ProgramKey() const { return FProgramKey; }
    const QString& EmailPass() const { return FEmailPass; }
    const QString& CompanyWeb() const { return FCompanyWeb; }
    const QString& CompanyBr() const { return FCompanyBr; }
    bool AracMarka() const { return FAracMarka; }
    bool GirisResmi() const { return FGirisResmi; }
    bool LocalConnection() const { return FLocalConnection; }
    void setLocalConnection(bool deger) { FLocalConnection = deger; }
    const QString& P_Skin() const { return FP_Skin; }
    int P_FormColor() const { return FP_FormColor; }
    int P_TopBarColorStart() const { return FP_TopBarColorStart; }
    int P_TopBarColorStop() const { return FP_TopBarColorStop; }
    int P_TopBarTextColor() const { return FP_TopBarTextColor; }
    int P_NameBarColorStar() const { return FP_NameBarColorStar; }
    int P_NameBarColorStop() const { return FP_NameBarColorStop; }
    int P_HeaderTextColor() const { return FP_HeaderTextColor; }
    int P_GridFirstColor() const { return FP_GridFirstColor; }
    int P_GridNextColor() const { return FP_GridNextColor; }
    int P_GridCostCoulmn() const { return FP_GridCostCoulmn; }
    int P_GridKmpColor() const { return FP_GridKmpColor; }
    int P_GridActiveColor() const { return FP_GridActiveColor; }
    int P_GridActiveTextColor() const { return FP_GridActiveTextColor; }
    int P_ComponentsFocusColor() const { return FP_ComponentsFocusColor; }
    int P_NameBarTextColor() const { return FP_NameBarTextColor; }
    int P_TopBarButtonColorStart() const { return FP_TopBarButtonColorStart; }
    int P_TopBarButtonColorStop() const { return FP_TopBarButtonColorStop; }
    int P_FormTextColor() const { return FP_FormTextColor; }

    // Deciphered server address of Ayarlar.ini (Host_Local when LocalConnection is on); empty
    // when missing or damaged.
    QString HostName() const;
    // Deciphered server port; the built-in default when Ayarlar.ini has none (or an empty one).
    // Throws EConvertError when the value does not decipher to a port number.
    int Port() const;
    // The address's part before its first backslash; empty when it has no backslash.
    QString ServisHost() const;

    // Connection of the company database (may throw like Port()).
    TBaglantiBilgisi SirketBaglantisi(const QString& uygulamaAdi) const;
    // The same for the banner and footer loaders.
    TBaglantiBilgisi BannerBaglantisi() const;
    // "<user code>.t<terminal>.v<version>": the server's list of online users relies on it.
    static QString UygulamaAdi(const QString& kullaniciKodu, int terminalNo,
                               const QString& versiyon);

    // --- Installation ---
    const QString& ProgramKlasoru() const { return m_programKlasoru; }
    QString AyarlarDosyasi() const;
    const TKurulumAyarlari& Kurulum() const { return m_kurulum; }
    // Key text of the installation's ciphers.
    const QString& AnahtarMetni() const { return m_anahtarMetni; }
    // The ciphers with the installation's key.
    QString SifreCoz(const QString& sifreliMetin) const;
    QString AESCoz(const QString& sifreliMetin) const;
    // Public-address service of the installation (may be empty).
    QString DisIPServisi() const { return m_kurulum.DisIPServisi(); }
    // The CA file of the database server's certificate (Kurulum.ini, relative to the program
    // folder); empty when the installation names none.
    QString SunucuSertifikasi() const;

private:
    QString m_programKlasoru;
    TKurulumAyarlari m_kurulum;
    QString m_anahtarMetni;
};
