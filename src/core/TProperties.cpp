#include "core/TProperties.h"

#include "core/Hatalar.h"
#include "core/Sifreleme.h"
#include "core/uUtilities.h"

#include <QDir>
#include <QSqlDatabase>

namespace {

const QString kConnect = QStringLiteral("Connect");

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

} // namespace

QString TBaglantiBilgisi::BaglantiSecenekleri(int zamanAsimiSn) const {
    // QPSQL turns every ';' into a blank, so none may stay inside the value.
    QString ad = uygulamaAdi;
    ad.remove(u';');
    ad.replace(u'\\', QStringLiteral("\\\\"));
    ad.replace(u'\'', QStringLiteral("\\'"));
    return QStringLiteral("application_name='%1';connect_timeout=%2").arg(ad).arg(zamanAsimiSn);
}

void TBaglantiBilgisi::Uygula(QSqlDatabase& veritabaniBaglantisi, int zamanAsimiSn) const {
    veritabaniBaglantisi.setHostName(host);
    veritabaniBaglantisi.setPort(port);
    veritabaniBaglantisi.setDatabaseName(veritabani);
    veritabaniBaglantisi.setUserName(kullanici);
    veritabaniBaglantisi.setPassword(sifre);
    veritabaniBaglantisi.setConnectOptions(BaglantiSecenekleri(zamanAsimiSn));
}

TProperties::TProperties(const QString& programKlasoru)
    : m_programKlasoru(programKlasoru), m_kurulum(TKurulumAyarlari::Oku(programKlasoru)),
      m_anahtarMetni(m_kurulum.AnahtarMetni()) {
    FUserName = m_kurulum.UserName();
    FPassword = m_kurulum.Password();
    FProgramKey = m_kurulum.ProgramKey();
    FDatabase = m_kurulum.Database();
    FEmailPass = m_kurulum.EmailPass();
    FCompanyWeb = m_kurulum.CompanyWeb().trimmed();
    if (FCompanyWeb.isEmpty()) {
        FCompanyWeb = VarsayilanCompanyWeb;
    }
    // An installation may use the presence service on its database machine.
    const QString zelto = m_kurulum.Deger(KurulumAnahtari::ZeltoHost).trimmed();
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
    const QString anahtar =
        FLocalConnection ? QStringLiteral("Host_Local") : QStringLiteral("Host");
    return AESCoz(IniOku(AyarlarDosyasi(), kConnect, anahtar, QString()));
}

int TProperties::Port() const {
    const QString sifreli = IniOku(AyarlarDosyasi(), kConnect, QStringLiteral("Port"), QString());
    if (sifreli.trimmed().isEmpty()) {
        return VarsayilanPort;
    }
    const QString metin = AESCoz(sifreli);
    const int port = rakamlarMi(metin) && metin.size() <= 5 ? metin.toInt() : 0;
    if (port < 1 || port > 65535) {
        throw EConvertError(QStringLiteral(
            "Ayarlar.ini dosyasındaki sunucu portu okunamadı: geçerli bir port numarası değil."));
    }
    return port;
}

QString TProperties::ServisHost() const {
    const QString adres = HostName();
    const qsizetype ters = adres.indexOf(u'\\');
    return ters < 0 ? QString() : adres.left(ters);
}

TBaglantiBilgisi TProperties::SirketBaglantisi(const QString& uygulamaAdi) const {
    TBaglantiBilgisi bilgi;
    const QString adres = HostName();
    const qsizetype ters = adres.indexOf(u'\\');
    bilgi.host = ters < 0 ? adres : adres.left(ters);
    bilgi.port = Port();
    bilgi.veritabani = SifreCoz(FDatabase);
    bilgi.kullanici = SifreCoz(FUserName);
    bilgi.sifre = SifreCoz(FPassword);
    bilgi.uygulamaAdi = uygulamaAdi;
    return bilgi;
}

TBaglantiBilgisi TProperties::BannerBaglantisi() const {
    return SirketBaglantisi(QStringLiteral("banner"));
}

QString TProperties::UygulamaAdi(const QString& kullaniciKodu, int terminalNo,
                                 const QString& versiyon) {
    return kullaniciKodu + QStringLiteral(".t") + QString::number(terminalNo) +
           QStringLiteral(".v") + versiyon;
}
