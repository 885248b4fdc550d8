/*
 * Prepares an installation's setting files from the command line. KomutSatiri parses the arguments
 * into TAyarlarGirdisi and takes passwords from environment variables when their options are
 * absent. Denetle checks the values and returns the first problem as text, or empty text when all
 * pass. Hazirla checks again, creates the folder, repairs the key constants of Kurulum.ini from
 * defaults, enciphers the database login with the resulting key text, writes Kurulum.ini, then
 * writes the Connect section of Ayarlar.ini. Failures are reported through an optional error-text
 * out-parameter and a false or empty result.
 */
#include "core/TAyarlarHazirlayici.h"

#include "core/Sifreleme.h"
#include "core/TProperties.h"
#include "core/uUtilities.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>

namespace {

// The error text is optional: callers that do not need the reason pass nullptr.
void hataYaz(QString* hedef, const QString& metin) {
    if (hedef) {
        *hedef = metin;
    }
}

// Text that survives the single-byte form the ciphers work on.
bool tekBaytaUyar(const QString& metin) {
    // The text must survive a round trip through the single-byte form; a character with no
    // single-byte form comes back different and fails.
    return AnsiMetni(AnsiBaytlari(metin)) == metin;
}

bool altiBitMetniMi(const QString& metin) {
    const QLatin1String alfabe(KodAlfabesi);
    // Every character must be in KodAlfabesi; an empty text passes here, so callers check for
    // empty text first.
    return std::all_of(metin.begin(), metin.end(), [&](QChar c) { return alfabe.contains(c); });
}

bool portMu(const QString& metin) {
    bool tamam = false;
    const int port = metin.toInt(&tamam);
    // Digits only, and within 1..65535: "080" passes as 80, while "+80", " 80", "0", "65536" and
    // "80.0" fail.
    return tamam && !metin.isEmpty() &&
           std::all_of(metin.begin(), metin.end(), [](QChar c) { return c.isDigit(); }) &&
           port >= 1 && port <= 65535;
}

bool kontrolKarakteriVar(const QString& metin) {
    // C0 control characters and DEL count; tabs and line breaks are therefore rejected.
    return std::any_of(metin.begin(), metin.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The key file's text in the installation's form; empty with the reason when it is not a key.
QString guncellemeAnahtariOku(const QString& dosyaAdi, QString* hata) {
    QFile dosya(dosyaAdi);
    // A directory is refused explicitly, as is a file that cannot be opened; either gives the same
    // "cannot be read" text.
    if (QFileInfo(dosyaAdi).isDir() || !dosya.open(QIODevice::ReadOnly)) {
        hataYaz(hata, QStringLiteral("--guncelleme-anahtar dosyası okunamadı: %1").arg(dosyaAdi));
        return {};
    }
    // At most 64 KiB is read; a longer file is cut before the key check.
    const QString metin = TAyarlarHazirlayici::GuncellemeAnahtariMetni(dosya.read(64 * 1024));
    if (metin.isEmpty()) {
        hataYaz(hata, QStringLiteral("--guncelleme-anahtar dosyası bir Ed25519 açık anahtarı "
                                     "değil: %1")
                          .arg(dosyaAdi));
    }
    return metin;
}

// Empty when the file (relative to the program folder) holds a PEM certificate; otherwise why not.
QString sunucuSertifikasiHatasi(const QString& klasor, const QString& yol) {
    if (yol.trimmed().isEmpty())
        return QStringLiteral("--sunucu-sertifikasi boş olamaz");
    // A ';' or a control character in the path is refused before any file access.
    if (yol.contains(u';') || kontrolKarakteriVar(yol))
        return QStringLiteral("--sunucu-sertifikasi yolunda ';' ya da kontrol karakteri olamaz");
    // A relative path is taken from the program folder; an absolute path stays as it is.
    const QString tamYol = QDir(klasor).absoluteFilePath(yol.trimmed());
    QFile dosya(tamYol);
    if (QFileInfo(tamYol).isDir() || !dosya.open(QIODevice::ReadOnly))
        return QStringLiteral("--sunucu-sertifikasi dosyası okunamadı: %1").arg(tamYol);
    // At most 1 MiB of the file is read.
    const QByteArray icerik = dosya.read(1024 * 1024);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(icerik.constData(), int(icerik.size())), BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> sertifika(
        bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr, X509_free);
    // Clears OpenSSL's error queue so that a failed parse leaves no error behind for later OpenSSL
    // calls to pick up.
    ERR_clear_error();
    if (!sertifika)
        return QStringLiteral("--sunucu-sertifikasi dosyası bir PEM sertifikası değil: %1")
            .arg(tamYol);
    return {};
}

} // namespace

QString TAyarlarHazirlayici::GuncellemeAnahtariMetni(const QByteArray& icerik) {
    const QByteArray metin = icerik.trimmed();
    QByteArray ham;
    // Input is trimmed; text starting with "-----BEGIN" is handled as PEM, and anything else as
    // bare Base64.
    if (metin.startsWith("-----BEGIN")) {
        // Only a public key: a private key file given by mistake must not land in the settings.
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(
            BIO_new_mem_buf(metin.constData(), int(metin.size())), BIO_free);
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> anahtar(
            bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr,
            EVP_PKEY_free);
        // Only an Ed25519 key is accepted; any other key type, or a failed parse, leaves ham empty
        // and the result empty.
        if (anahtar && EVP_PKEY_get_id(anahtar.get()) == EVP_PKEY_ED25519) {
            ham.resize(32);
            size_t boyut = size_t(ham.size());
            // The raw public key must be exactly 32 bytes; anything else is cleared.
            if (EVP_PKEY_get_raw_public_key(anahtar.get(), reinterpret_cast<uchar*>(ham.data()),
                                            &boyut) != 1 ||
                boyut != 32) {
                ham.clear();
            }
        }
        ERR_clear_error();
    } else {
        const auto cozum =
            QByteArray::fromBase64Encoding(metin, QByteArray::AbortOnBase64DecodingErrors);
        if (cozum) {
            ham = *cozum;
        }
    }
    // Both inputs end in the same stored form: the 32 raw bytes re-encoded as standard Base64. Any
    // other length gives empty text.
    return ham.size() == 32 ? QString::fromLatin1(ham.toBase64()) : QString();
}

// The key constants used when an installation's own constants are missing or malformed; Hazirla
// falls back to each one separately.
TKurulumAyarlari TAyarlarHazirlayici::VarsayilanSabitler() {
    TKurulumAyarlari sabitler;
    sabitler.setDeger(KurulumAnahtari::ProgramKey, QStringLiteral("N1Tajnj_9PY_YeEBinawfsf"));
    sabitler.setDeger(KurulumAnahtari::RutinAnahtari,
                      QStringLiteral("3F8A1C6E92D04B7715E6A9C03D58F2B1"));
    sabitler.setDeger(KurulumAnahtari::Isaret, QStringLiteral("5A3C0F96"));
    sabitler.setDeger(KurulumAnahtari::BaslangicTarihi, QStringLiteral("2015-03-02"));
    return sabitler;
}

std::optional<TAyarlarGirdisi> TAyarlarHazirlayici::KomutSatiri(const QStringList& argumanlar,
                                                                QString* hata) {
    QCommandLineParser ayristirici;
    // The options carry no help text, only value names; the usage text lives in Kullanim.
    const QCommandLineOption klasor(QStringLiteral("klasor"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption host(QStringLiteral("host"), QString(), QStringLiteral("H"));
    const QCommandLineOption hostLocal(QStringLiteral("host-local"), QString(),
                                       QStringLiteral("H"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("P"));
    const QCommandLineOption kullanici(QStringLiteral("db-kullanici"), QString(),
                                       QStringLiteral("U"));
    const QCommandLineOption sifre(QStringLiteral("db-sifre"), QString(), QStringLiteral("P"));
    const QCommandLineOption veritabani(QStringLiteral("veritabani"), QString(),
                                        QStringLiteral("D"));
    const QCommandLineOption mail(QStringLiteral("mail-sifre"), QString(), QStringLiteral("M"));
    const QCommandLineOption disIP(QStringLiteral("disip-servisi"), QString(),
                                   QStringLiteral("URL"));
    const QCommandLineOption girisModu(QStringLiteral("giris-modu"), QString(),
                                       QStringLiteral("0|1"));
    const QCommandLineOption terminal(QStringLiteral("terminal"), QString(), QStringLiteral("N"));
    const QCommandLineOption zelto(QStringLiteral("zelto-host"), QString(), QStringLiteral("0|1"));
    const QCommandLineOption uzakYardim(QStringLiteral("uzak-yardim"), QString(),
                                        QStringLiteral("PROGRAM"));
    const QCommandLineOption sertifika(QStringLiteral("sunucu-sertifikasi"), QString(),
                                       QStringLiteral("FILE"));
    const QCommandLineOption gHost(QStringLiteral("guncelleme-host"), QString(),
                                   QStringLiteral("H"));
    const QCommandLineOption gPort(QStringLiteral("guncelleme-port"), QString(),
                                   QStringLiteral("P"));
    const QCommandLineOption gKullanici(QStringLiteral("guncelleme-kullanici"), QString(),
                                        QStringLiteral("U"));
    const QCommandLineOption gSifre(QStringLiteral("guncelleme-sifre"), QString(),
                                    QStringLiteral("P"));
    const QCommandLineOption gAnahtar(QStringLiteral("guncelleme-anahtar"), QString(),
                                      QStringLiteral("FILE"));
    // -h and --help are flags that take no value.
    const QCommandLineOption yardim(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    ayristirici.addOptions({klasor, host,  hostLocal,  port,     kullanici, sifre,      veritabani,
                            mail,   disIP, girisModu,  terminal, zelto,     uzakYardim, sertifika,
                            gHost,  gPort, gKullanici, gSifre,   gAnahtar,  yardim});

    // On a parse failure, unknown options are named; any other failure uses the parser's own text.
    if (!ayristirici.parse(argumanlar)) {
        const QStringList bilinmeyen = ayristirici.unknownOptionNames();
        hataYaz(hata,
                bilinmeyen.isEmpty()
                    ? QStringLiteral("Komut satırı okunamadı: %1").arg(ayristirici.errorText())
                    : QStringLiteral("Bilinmeyen seçenek: %1").arg(bilinmeyen.join(", ")));
        return std::nullopt;
    }
    // Any positional argument is rejected, since every value must come through a named option.
    if (!ayristirici.positionalArguments().isEmpty()) {
        hataYaz(hata, QStringLiteral("Beklenmeyen argüman: %1")
                          .arg(ayristirici.positionalArguments().join(' ')));
        return std::nullopt;
    }

    TAyarlarGirdisi girdi;
    // Help is only recorded here; the caller decides what to do with it.
    girdi.yardim = ayristirici.isSet(yardim);
    // Required values are read as given, possibly empty; Denetle reports empty ones.
    girdi.klasor = ayristirici.value(klasor);
    girdi.host = ayristirici.value(host);
    girdi.hostLocal = ayristirici.value(hostLocal);
    girdi.port = ayristirici.value(port);
    girdi.dbKullanici = ayristirici.value(kullanici);
    // Secrets may come from the environment, so they never show in the process list.
    girdi.dbSifre =
        ayristirici.isSet(sifre) ? ayristirici.value(sifre) : qEnvironmentVariable("B2B_DB_SIFRE");
    girdi.veritabani = ayristirici.value(veritabani);
    // Optional fields stay unset unless given, and Hazirla writes only the ones that are set, so
    // earlier values in Kurulum.ini are kept. An option given with an empty value, however,
    // overwrites them.
    if (ayristirici.isSet(mail)) {
        girdi.mailSifre = ayristirici.value(mail);
    } else if (qEnvironmentVariableIsSet("B2B_MAIL_SIFRE")) {
        girdi.mailSifre = qEnvironmentVariable("B2B_MAIL_SIFRE");
    }
    if (ayristirici.isSet(disIP)) {
        girdi.disIPServisi = ayristirici.value(disIP);
    }
    if (ayristirici.isSet(girisModu)) {
        // Most optional values are trimmed; the update user name and password and the key file
        // path are kept exactly as given.
        girdi.girisModu = ayristirici.value(girisModu).trimmed();
    }
    if (ayristirici.isSet(terminal)) {
        girdi.terminalNo = ayristirici.value(terminal).trimmed();
    }
    if (ayristirici.isSet(zelto)) {
        girdi.zeltoHost = ayristirici.value(zelto).trimmed();
    }
    if (ayristirici.isSet(uzakYardim)) {
        girdi.uzakYardim = ayristirici.value(uzakYardim).trimmed();
    }
    if (ayristirici.isSet(sertifika)) {
        girdi.sunucuSertifikasi = ayristirici.value(sertifika).trimmed();
    }
    if (ayristirici.isSet(gHost)) {
        girdi.guncellemeHost = ayristirici.value(gHost).trimmed();
    }
    if (ayristirici.isSet(gPort)) {
        girdi.guncellemePort = ayristirici.value(gPort).trimmed();
    }
    if (ayristirici.isSet(gKullanici)) {
        girdi.guncellemeKullanici = ayristirici.value(gKullanici);
    }
    if (ayristirici.isSet(gSifre)) {
        girdi.guncellemeSifre = ayristirici.value(gSifre);
    } else if (qEnvironmentVariableIsSet("B2B_GUNCELLEME_SIFRE")) {
        girdi.guncellemeSifre = qEnvironmentVariable("B2B_GUNCELLEME_SIFRE");
    }
    if (ayristirici.isSet(gAnahtar)) {
        girdi.guncellemeAnahtarDosyasi = ayristirici.value(gAnahtar);
    }
    return girdi;
}

QString TAyarlarHazirlayici::Denetle(const TAyarlarGirdisi& girdi) {
    // Checked in this order, with the first value that is empty after trimming reported: host "  "
    // gives "Eksik seçenek: --host".
    const std::pair<const char*, QString> zorunlu[] = {
        {"--klasor", girdi.klasor},    {"--host", girdi.host},
        {"--port", girdi.port},        {"--db-kullanici", girdi.dbKullanici},
        {"--db-sifre", girdi.dbSifre}, {"--veritabani", girdi.veritabani}};
    for (const auto& [ad, deger] : zorunlu) {
        if (deger.trimmed().isEmpty()) {
            return QStringLiteral("Eksik seçenek: %1").arg(QLatin1String(ad));
        }
    }
    // The port is trimmed before the check, so " 1433 " passes.
    if (!portMu(girdi.port.trimmed())) {
        return QStringLiteral("Geçersiz port: %1 (1-65535 arası bir sayı olmalı)").arg(girdi.port);
    }
    // These values are later enciphered in their single-byte form, so each one must survive that
    // form; an empty --host-local passes.
    const std::pair<const char*, QString> sifrelenen[] = {{"--host", girdi.host},
                                                          {"--host-local", girdi.hostLocal},
                                                          {"--db-kullanici", girdi.dbKullanici},
                                                          {"--db-sifre", girdi.dbSifre},
                                                          {"--veritabani", girdi.veritabani}};
    for (const auto& [ad, deger] : sifrelenen) {
        if (!tekBaytaUyar(deger)) {
            return QStringLiteral("%1 değerinde Türkçe kod sayfasında olmayan bir karakter var")
                .arg(QLatin1String(ad));
        }
    }
    // The mail password must survive Kodla followed by KodCoz unchanged, since it is stored in
    // that encoding.
    if (girdi.mailSifre && KodCoz(Kodla(*girdi.mailSifre)) != *girdi.mailSifre) {
        return QStringLiteral("--mail-sifre değerinde saklanamayan bir karakter var");
    }
    // An empty or blank service address skips the check; Hazirla then stores it trimmed, which is
    // empty.
    if (girdi.disIPServisi && !girdi.disIPServisi->trimmed().isEmpty()) {
        const QUrl adres(girdi.disIPServisi->trimmed(), QUrl::StrictMode);
        const QString sema = adres.scheme().toLower();
        if (!adres.isValid() || adres.host().isEmpty() ||
            (sema != QStringLiteral("http") && sema != QStringLiteral("https"))) {
            return QStringLiteral("Geçersiz --disip-servisi adresi: %1").arg(*girdi.disIPServisi);
        }
    }
    // Exactly "0" or "1", as trimmed by KomutSatiri.
    if (girdi.girisModu && *girdi.girisModu != QLatin1String("0") &&
        *girdi.girisModu != QLatin1String("1")) {
        return QStringLiteral("Geçersiz --giris-modu: %1 (0 plasiyer, 1 bayi)")
            .arg(*girdi.girisModu);
    }
    if (girdi.zeltoHost && *girdi.zeltoHost != QLatin1String("0") &&
        *girdi.zeltoHost != QLatin1String("1")) {
        return QStringLiteral("Geçersiz --zelto-host: %1 (0 ya da 1)").arg(*girdi.zeltoHost);
    }
    if (girdi.terminalNo) {
        bool tamam = false;
        const int no = girdi.terminalNo->toInt(&tamam);
        // Terminal numbers run from 1 to 12: "13", "0" and "x" all fail.
        if (!tamam || no < 1 || no > 12) {
            return QStringLiteral("Geçersiz --terminal: %1 (1-12 arası)").arg(*girdi.terminalNo);
        }
    }
    if (girdi.guncellemeHost) {
        const QString guncellemeHost = girdi.guncellemeHost->trimmed();
        QUrl adres;
        // In strict mode an invalid host makes the URL invalid, which is how a bad host is caught.
        adres.setHost(guncellemeHost, QUrl::StrictMode);
        if (guncellemeHost.isEmpty() || !adres.isValid() || adres.host().isEmpty()) {
            return QStringLiteral("Geçersiz --guncelleme-host: %1").arg(*girdi.guncellemeHost);
        }
    }
    if (girdi.uzakYardim && kontrolKarakteriVar(*girdi.uzakYardim)) {
        return QStringLiteral("--uzak-yardim değerinde kontrol karakteri var");
    }
    if (girdi.guncellemePort && !portMu(*girdi.guncellemePort)) {
        return QStringLiteral("Geçersiz --guncelleme-port: %1 (1-65535 arası bir sayı olmalı)")
            .arg(*girdi.guncellemePort);
    }
    if (girdi.guncellemeKullanici && kontrolKarakteriVar(*girdi.guncellemeKullanici)) {
        return QStringLiteral("--guncelleme-kullanici değerinde kontrol karakteri var");
    }
    if (girdi.guncellemeSifre && !tekBaytaUyar(*girdi.guncellemeSifre)) {
        return QStringLiteral(
            "--guncelleme-sifre değerinde Türkçe kod sayfasında olmayan bir karakter var");
    }
    // The key file is read here only to validate it; Hazirla reads it again to store the key.
    if (girdi.guncellemeAnahtarDosyasi) {
        QString neden;
        if (guncellemeAnahtariOku(*girdi.guncellemeAnahtarDosyasi, &neden).isEmpty()) {
            return neden;
        }
    }
    // A folder that does not exist yet is allowed, because Hazirla creates it; an existing path
    // that is not a folder is refused.
    if (QFileInfo::exists(girdi.klasor) && !QFileInfo(girdi.klasor).isDir()) {
        return QStringLiteral("--klasor bir klasör değil: %1").arg(girdi.klasor);
    }
    if (girdi.sunucuSertifikasi) {
        // The certificate is checked after the folder, because a relative certificate path is
        // resolved against that folder.
        const QString neden = sunucuSertifikasiHatasi(girdi.klasor, *girdi.sunucuSertifikasi);
        if (!neden.isEmpty()) {
            return neden;
        }
    }
    return {};
}

bool TAyarlarHazirlayici::Hazirla(const TAyarlarGirdisi& girdi, QString* hata) {
    // Hazirla runs Denetle itself, so no caller can write unchecked values.
    const QString neden = Denetle(girdi);
    if (!neden.isEmpty()) {
        hataYaz(hata, neden);
        return false;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(girdi.klasor)) {
        hataYaz(hata, QStringLiteral("Klasör oluşturulamadı: %1").arg(girdi.klasor));
        return false;
    }

    // The existing Kurulum.ini is read first, so values not touched below are kept.
    TKurulumAyarlari kurulum = TKurulumAyarlari::Oku(girdi.klasor);
    const TKurulumAyarlari varsayilan = VarsayilanSabitler();
    // A constant that is missing or malformed is replaced; the values enciphered below follow it.
    for (const QString& anahtar : varsayilan.Degerler().keys()) {
        const QString deger = kurulum.Deger(anahtar).trimmed();
        bool gecerli = !deger.isEmpty();
        if (anahtar == KurulumAnahtari::ProgramKey) {
            gecerli = gecerli && altiBitMetniMi(deger);
        } else {
            // This constant alone, with the defaults for the others.
            TKurulumAyarlari karma = varsayilan;
            karma.setDeger(anahtar, deger);
            gecerli = gecerli && karma.SabitlerGecerli();
        }
        if (!gecerli) {
            kurulum.setDeger(anahtar, varsayilan.Deger(anahtar));
        }
    }

    // The key text is derived after the repair, and every enciphered value below depends on it;
    // changing a constant later leaves values enciphered under the old key text unreadable.
    const QString anahtarMetni = kurulum.AnahtarMetni();
    // The database login uses triple DES (SifreOlustur); the update password and the Connect
    // values use AES.
    kurulum.setDeger(KurulumAnahtari::UserName, SifreOlustur(girdi.dbKullanici, anahtarMetni));
    kurulum.setDeger(KurulumAnahtari::Password, SifreOlustur(girdi.dbSifre, anahtarMetni));
    kurulum.setDeger(KurulumAnahtari::Database, SifreOlustur(girdi.veritabani, anahtarMetni));
    if (girdi.mailSifre) {
        kurulum.setDeger(KurulumAnahtari::EmailPass, Kodla(*girdi.mailSifre));
    }
    if (girdi.disIPServisi) {
        kurulum.setDeger(KurulumAnahtari::DisIPServisi, girdi.disIPServisi->trimmed());
    }
    if (girdi.girisModu) {
        kurulum.setDeger(KurulumAnahtari::GirisModu, *girdi.girisModu);
    }
    if (girdi.terminalNo) {
        kurulum.setDeger(KurulumAnahtari::TerminalNo, *girdi.terminalNo);
    }
    if (girdi.zeltoHost) {
        kurulum.setDeger(KurulumAnahtari::ZeltoHost, *girdi.zeltoHost);
    }
    if (girdi.uzakYardim) {
        kurulum.setDeger(KurulumAnahtari::UzakYardim, girdi.uzakYardim->trimmed());
    }
    if (girdi.sunucuSertifikasi) {
        kurulum.setDeger(KurulumAnahtari::SunucuSertifikasi, girdi.sunucuSertifikasi->trimmed());
    }
    if (girdi.guncellemeHost) {
        kurulum.setDeger(GuncellemeAnahtari::Host, girdi.guncellemeHost->trimmed());
    }
    if (girdi.guncellemePort) {
        kurulum.setDeger(GuncellemeAnahtari::Port, girdi.guncellemePort->trimmed());
    }
    if (girdi.guncellemeKullanici) {
        kurulum.setDeger(GuncellemeAnahtari::Kullanici, *girdi.guncellemeKullanici);
    }
    if (girdi.guncellemeSifre) {
        kurulum.setDeger(GuncellemeAnahtari::Sifre,
                         AESSifrele(*girdi.guncellemeSifre, anahtarMetni));
    }
    if (girdi.guncellemeAnahtarDosyasi) {
        QString neden;
        const QString anahtar = guncellemeAnahtariOku(*girdi.guncellemeAnahtarDosyasi, &neden);
        if (anahtar.isEmpty()) {
            hataYaz(hata, neden);
            return false;
        }
        kurulum.setDeger(GuncellemeAnahtari::AcikAnahtar, anahtar);
    }
    // The initial password of new accounts is the installation's; set once.
    if (kurulum.IlkSifre().isEmpty()) {
        kurulum.setDeger(KurulumAnahtari::IlkSifre, VarsayilanIlkSifre);
    }
    // Kurulum.ini is written before Ayarlar.ini; if the later write fails, Kurulum.ini has already
    // been updated.
    if (!kurulum.Yaz(girdi.klasor)) {
        hataYaz(hata,
                QStringLiteral("Yazılamadı: %1").arg(TKurulumAyarlari::DosyaYolu(girdi.klasor)));
        return false;
    }

    const QString ayarlar = QDir(girdi.klasor).filePath(TProperties::AyarlarDosyaAdi);
    const QString host = girdi.host.trimmed();
    // A missing or blank local host falls back to the main host.
    const QString hostLocal =
        girdi.hostLocal.trimmed().isEmpty() ? host : girdi.hostLocal.trimmed();
    const QString connect = QStringLiteral("Connect");
    // Each key goes through its own IniYaz call, and the first failure stops the chain; the
    // Connect values are enciphered with the same key text as Kurulum.ini.
    if (!IniYaz(ayarlar, connect, QStringLiteral("Host"), AESSifrele(host, anahtarMetni)) ||
        !IniYaz(ayarlar, connect, QStringLiteral("Host_Local"),
                AESSifrele(hostLocal, anahtarMetni)) ||
        !IniYaz(ayarlar, connect, QStringLiteral("Port"),
                AESSifrele(girdi.port.trimmed(), anahtarMetni))) {
        hataYaz(hata, QStringLiteral("Yazılamadı: %1").arg(ayarlar));
        return false;
    }
    return true;
}

// The usage text must list the same options that KomutSatiri registers.
QString TAyarlarHazirlayici::Kullanim() {
    return QStringLiteral(
        "Kullanım: ayarlar-hazirla --klasor DIR --host H [--host-local H] --port P\n"
        "                          --db-kullanici U --db-sifre P --veritabani D\n"
        "                          [--mail-sifre M] [--disip-servisi URL]\n"
        "                          [--giris-modu 0|1] [--terminal 1-12] [--zelto-host 0|1]\n"
        "                          [--uzak-yardim PROGRAM] [--sunucu-sertifikasi FILE]\n"
        "                          [--guncelleme-host H] [--guncelleme-port P]\n"
        "                          [--guncelleme-kullanici U] [--guncelleme-sifre P]\n"
        "                          [--guncelleme-anahtar FILE]\n"
        "\n"
        "DIR klasörüne Kurulum.ini (anahtar sabitleri ve şifreli veritabanı girişi) ve\n"
        "Ayarlar.ini dosyasının Connect bölümünü (şifreli Host, Host_Local, Port) yazar.\n"
        "Ayarlar.ini dosyasındaki diğer bölümler korunur.\n"
        "Şifreler komut satırı yerine B2B_DB_SIFRE, B2B_MAIL_SIFRE ve B2B_GUNCELLEME_SIFRE\n"
        "ortam değişkenleriyle de verilebilir.\n"
        "PROGRAM, giriş ekranındaki \"Yardım\" bağlantısının başlattığı uzaktan destek\n"
        "programıdır (program klasöründe ya da PATH üzerinde bir ad, bir yol ya da bir\n"
        "web adresi); boş verilirse bağlantı gösterilmez.\n"
        "--sunucu-sertifikasi FILE, veritabanı sunucusunun sertifikasını imzalayan CA'nın\n"
        "PEM dosyasıdır; program bağlantıyı yalnızca onunla doğrulanan TLS üzerinden kurar.\n"
        "Göreli bir yol program klasörüne göredir.\n"
        "--guncelleme-anahtar FILE, güncellemeleri imzalayanın Ed25519 açık anahtarıdır (PEM\n"
        "ya da 32 baytın Base64 hali).\n");
}
