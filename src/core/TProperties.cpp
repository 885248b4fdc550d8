/*
 * Builds database connection settings from the two settings files. TProperties reads Kurulum.ini
 * once in its constructor, derives the key text from it and keeps the enciphered login fields.
 * Host and port are read from section Connect of Ayarlar.ini on each call and deciphered with AES
 * under that key. SirketBaglantisi gathers these values into a TBaglantiBilgisi. Uygula then
 * copies that onto a QSqlDatabase with connect options that always demand a verified TLS
 * connection. SertifikaHatasi lets callers refuse to connect, before any attempt, when the CA file
 * is unusable.
 */
#include "core/TProperties.h"

#include "core/Hatalar.h"
#include "core/Sifreleme.h"
#include "core/uUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStringList>

namespace {

// The section of Ayarlar.ini that holds the enciphered Host, Host_Local and Port values.
const QString kConnect = QStringLiteral("Connect");

// Accepts only non-empty runs of the ASCII digits 0-9, so signs and blanks are rejected before
// toInt sees the text.
bool rakamlarMi(const QString& metin) {
    if (metin.isEmpty()) {
        return false;
    }
    for (QChar c : metin) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// A value in the client library's connection string: quoted, backslash and quote escaped.
QString secenekDegeri(QString deger) {
    // Backslashes are escaped first; escaping quotes first would double the backslash added before
    // each quote. For example a'b becomes 'a\'b'.
    deger.replace(u'\\', QStringLiteral("\\\\"));
    deger.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + deger + u'\'';
}

} // namespace

QString TBaglantiBilgisi::BaglantiSecenekleri(int zamanAsimiSn) const {
    // QPSQL turns every ';' into a blank, so none may stay inside a value (SertifikaHatasi
    // refuses such a CA path).
    QString ad = uygulamaAdi;
    ad.remove(u';');
    // Without a CA file the client library looks for its default one and fails: never a
    // connection that is unencrypted or unverified.
    QStringList secenekler{QStringLiteral("sslmode=verify-full")};
    if (!sertifika.isEmpty())
        secenekler << QStringLiteral("sslrootcert=") + secenekDegeri(sertifika);
    secenekler << QStringLiteral("application_name=") + secenekDegeri(ad)
               << QStringLiteral("connect_timeout=%1").arg(zamanAsimiSn);
    // For example:
    // sslmode=verify-full;sslrootcert='/p/ca.pem';application_name='banner';connect_timeout=10.
    return secenekler.join(u';');
}

QString TBaglantiBilgisi::SertifikaHatasi() const {
    // The checks run in order: a missing path, then a ';' that BaglantiSecenekleri could not pass
    // on, then a file that must exist and be readable. An empty result means the path is usable.
    if (sertifika.trimmed().isEmpty())
        return QStringLiteral("Veritabanı sunucusunun sertifikası tanımlı değil (Kurulum.ini, "
                              "SunucuSertifikasi): şifreli ve doğrulanmış bağlantı "
                              "kurulamayacağı için bağlanılmadı.");
    if (sertifika.contains(u';'))
        return QStringLiteral("Sunucu sertifikası dosyasının yolunda ';' olamaz: %1")
            .arg(sertifika);
    // A relative path would resolve against the current directory here, but SunucuSertifikasi
    // already returns an absolute path.
    const QFileInfo dosya(sertifika);
    if (!dosya.isFile() || !dosya.isReadable())
        return QStringLiteral("Sunucu sertifikası dosyası okunamadı: %1").arg(sertifika);
    return {};
}

// This only sets the fields and options; opening the connection is left to the caller.
void TBaglantiBilgisi::Uygula(QSqlDatabase& veritabaniBaglantisi, int zamanAsimiSn) const {
    veritabaniBaglantisi.setHostName(host);
    veritabaniBaglantisi.setPort(port);
    veritabaniBaglantisi.setDatabaseName(veritabani);
    veritabaniBaglantisi.setUserName(kullanici);
    veritabaniBaglantisi.setPassword(sifre);
    veritabaniBaglantisi.setConnectOptions(BaglantiSecenekleri(zamanAsimiSn));
}

// m_anahtarMetni is computed from m_kurulum, so m_kurulum must be declared, and therefore
// initialized, before it.
TProperties::TProperties(const QString& programKlasoru)
    : m_programKlasoru(programKlasoru), m_kurulum(TKurulumAyarlari::Oku(programKlasoru)),
      m_anahtarMetni(m_kurulum.AnahtarMetni()) {
    // These fields stay enciphered; SirketBaglantisi deciphers them only when it builds a
    // connection.
    FUserName = m_kurulum.UserName();
    FPassword = m_kurulum.Password();
    FProgramKey = m_kurulum.ProgramKey();
    FDatabase = m_kurulum.Database();
    FEmailPass = m_kurulum.EmailPass();
    FCompanyWeb = m_kurulum.CompanyWeb().trimmed();
    // An empty or blank CompanyWeb falls back to VarsayilanCompanyWeb.
    if (FCompanyWeb.isEmpty()) {
        FCompanyWeb = VarsayilanCompanyWeb;
    }
    // An installation may use the presence service on its database machine.
    const QString zelto = m_kurulum.Deger(KurulumAnahtari::ZeltoHost).trimmed();
    // "1" sets ZeltoHost to true and "0" sets it to false; any other value leaves it at its
    // default.
    if (zelto == QLatin1String("0") || zelto == QLatin1String("1")) {
        ZeltoHost = zelto == QLatin1String("1");
    }
}

QString TProperties::AyarlarDosyasi() const {
    return QDir(m_programKlasoru).filePath(AyarlarDosyaAdi);
}

QString TProperties::SifreCoz(const QString& sifreliMetin) const {
    return ::SifreCoz(sifreliMetin, m_anahtarMetni);
}

QString TProperties::AESCoz(const QString& sifreliMetin) const {
    return ::AESCoz(sifreliMetin, m_anahtarMetni);
}

QString TProperties::HostName() const {
    // FLocalConnection selects the Host_Local key; a missing key gives empty text to AESCoz.
    const QString anahtar =
        FLocalConnection ? QStringLiteral("Host_Local") : QStringLiteral("Host");
    return AESCoz(IniOku(AyarlarDosyasi(), kConnect, anahtar, QString()));
}

int TProperties::Port() const {
    const QString sifreli = IniOku(AyarlarDosyasi(), kConnect, QStringLiteral("Port"), QString());
    // A missing or blank Port gives VarsayilanPort, but a value that is present and unusable
    // throws EConvertError instead of falling back.
    if (sifreli.trimmed().isEmpty()) {
        return VarsayilanPort;
    }
    const QString metin = AESCoz(sifreli);
    // The five-digit limit keeps long digit runs from overflowing toInt. "5432" gives 5432,
    // "70000" fails the range check, and "123456" becomes 0 and throws.
    const int port = rakamlarMi(metin) && metin.size() <= 5 ? metin.toInt() : 0;
    if (port < 1 || port > 65535) {
        throw EConvertError(QStringLiteral(
            "Ayarlar.ini dosyasındaki sunucu portu okunamadı: geçerli bir port numarası değil."));
    }
    return port;
}

QString TProperties::ServisHost() const {
    const QString adres = HostName();
    // For an address like "db1\main" this gives "db1"; an address without a backslash gives empty
    // text.
    const qsizetype ters = adres.indexOf(u'\\');
    return ters < 0 ? QString() : adres.left(ters);
}

TBaglantiBilgisi TProperties::SirketBaglantisi(const QString& uygulamaAdi) const {
    TBaglantiBilgisi bilgi;
    const QString adres = HostName();
    const qsizetype ters = adres.indexOf(u'\\');
    // Unlike ServisHost, an address without a backslash is used whole as the host.
    bilgi.host = ters < 0 ? adres : adres.left(ters);
    bilgi.port = Port();
    // The login fields are deciphered with SifreCoz, while host and port use AES.
    bilgi.veritabani = SifreCoz(FDatabase);
    bilgi.kullanici = SifreCoz(FUserName);
    bilgi.sifre = SifreCoz(FPassword);
    bilgi.uygulamaAdi = uygulamaAdi;
    // This is empty when no CA file is configured; SertifikaHatasi reports that case.
    bilgi.sertifika = SunucuSertifikasi();
    return bilgi;
}

QString TProperties::SunucuSertifikasi() const {
    const QString yol = m_kurulum.Deger(KurulumAnahtari::SunucuSertifikasi).trimmed();
    if (yol.isEmpty())
        return {};
    // A relative path resolves against the program folder, not the current directory. For example
    // "certs/../ca.pem" with folder /opt/p gives /opt/p/ca.pem.
    return QDir::cleanPath(QDir(m_programKlasoru).absoluteFilePath(yol));
}

TBaglantiBilgisi TProperties::BannerBaglantisi() const {
    // The same connection as SirketBaglantisi, with the fixed application name "banner".
    return SirketBaglantisi(QStringLiteral("banner"));
}

QString TProperties::UygulamaAdi(const QString& kullaniciKodu, int terminalNo,
                                 const QString& versiyon) {
    // For example "U01", 3 and "2.1" give "U01.t3.v2.1"; BaglantiSecenekleri later strips any ';'
    // from the result.
    return kullaniciKodu + QStringLiteral(".t") + QString::number(terminalNo) +
           QStringLiteral(".v") + versiyon;
}
