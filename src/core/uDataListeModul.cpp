/*
 * Manages the program's two PostgreSQL connections and the login session bound to them. Each
 * instance registers its own two connection names in the constructor and removes them in the
 * destructor; every accessor fetches the connection by name without opening it. KullaniciGirisTest
 * opens the company connection, runs the login procedure, fills the user and keeps the session
 * token. BaglantiKontrol later rebinds that token to a reopened connection, and the presence
 * client gets the same token. oturumuUnut drops it from both places together, and Logout calls it
 * before telling the server.
 */
#include "core/uDataListeModul.h"

#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "core/TVarlikIstemcisi.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>

#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

namespace {

// The object's address in hexadecimal makes each name unique per instance, for example
// "dbSirket_55d0a2c3f010", so two modules never share a registered connection.
QString yeniBaglantiAdi(const char* onek, const void* sahip) {
    return QStringLiteral("%1_%2").arg(QLatin1String(onek)).arg(quintptr(sahip), 0, 16);
}

} // namespace

TDataListeModul::TDataListeModul(QObject* parent)
    : QObject(parent), m_sirketAdi(yeniBaglantiAdi("dbSirket", this)),
      m_netsisAdi(yeniBaglantiAdi("dbNetsis", this)), m_tcpClient(new TVarlikIstemcisi(this)),
      m_tmrKontrol(new QTimer(this)) {
    setObjectName(QStringLiteral("DataListeModul"));
    // Both QPSQL connections are registered here but stay closed until one of the open methods
    // runs.
    QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_sirketAdi);
    QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_netsisAdi);
    m_tmrKontrol->setObjectName(QStringLiteral("tmrKontrol"));
    // The keep-alive timer gets its 60-second interval here but is neither started nor connected.
    m_tmrKontrol->setInterval(60000);
}

TDataListeModul::~TDataListeModul() {
    // Both connections are closed before their names are removed, and this method holds only
    // temporary handles, so removeDatabase finds no copy kept here.
    sirketBaglantisiniKapat();
    QSqlDatabase::database(m_netsisAdi, false).close();
    QSqlDatabase::removeDatabase(m_sirketAdi);
    QSqlDatabase::removeDatabase(m_netsisAdi);
}

QSqlDatabase TDataListeModul::dbSirket() const {
    return QSqlDatabase::database(m_sirketAdi, false);
}

QSqlDatabase TDataListeModul::dbNetsis() const {
    return QSqlDatabase::database(m_netsisAdi, false);
}

void TDataListeModul::baglantiyiAc(QSqlDatabase& db, const TBaglantiBilgisi& bilgi) {
    // An open connection is closed first so the new values take effect.
    if (db.isOpen())
        db.close();
    // An empty host would quietly mean the local socket: a missing address is an error.
    if (bilgi.host.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Sunucu adresi okunamadı (Ayarlar.ini)"));
    const QString sertifikaHatasi = bilgi.SertifikaHatasi();
    if (!sertifikaHatasi.isEmpty())
        throw EDatabaseError(sertifikaHatasi);
    bilgi.Uygula(db, ZamanAsimiSaniye);
    if (!db.open())
        throw EDatabaseError(SunucuHataMetni(db.lastError()));
    QSqlQuery ayar(db);
    // Every statement on the connection is limited to ZamanAsimiSaniye, 5 s, sent as 5000 ms. If
    // this setting fails, the method throws even though the connection is open.
    if (!ayar.exec(QStringLiteral("SET statement_timeout = %1").arg(ZamanAsimiSaniye * 1000)))
        throw EDatabaseError(SunucuHataMetni(ayar.lastError()));
}

void TDataListeModul::sirketBaglantisiniAc(const TBaglantiBilgisi& bilgi) {
    // The values are saved before opening, so BaglantiKontrol retries with them even when this
    // attempt throws.
    m_sirketBilgisi = bilgi;
    QSqlDatabase db = dbSirket();
    baglantiyiAc(db, bilgi);
}

void TDataListeModul::sirketBaglantisiniKapat() {
    QSqlDatabase db = dbSirket();
    if (db.isOpen())
        db.close();
}

bool TDataListeModul::sirketBagliMi() const {
    return dbSirket().isOpen();
}

void TDataListeModul::netsisBaglantisiniAc(const TBaglantiBilgisi& bilgi) {
    QSqlDatabase db = dbNetsis();
    baglantiyiAc(db, bilgi);
}

bool TDataListeModul::BaglantiKontrol() {
    try {
        sirketBaglantisiniAc(m_sirketBilgisi);
        // Without a session, as before any accepted login, reopening is enough.
        if (m_oturum.isEmpty())
            return true;
        // A new connection carries no session: without the rebind every procedure refuses.
        TSorgu bagla(dbSirket(), QStringLiteral("EXEC ap_OturumBagla :OTURUM"));
        bagla.param(QStringLiteral("OTURUM"), m_oturum).ac();
        // The rebind holds only when a row comes back with SONUC 0; no row, or any other code,
        // means the session is gone.
        if (!bagla.bos() && bagla.alan(QStringLiteral("SONUC")).toInt() == 0)
            return true;
        // The server ended the session (a newer login, an administrator): it cannot come back.
        oturumuUnut();
        sirketBaglantisiniKapat();
        return false;
    } catch (const EHata&) {
        return false;
    }
}

void TDataListeModul::oturumuUnut() {
    m_oturum.clear();
    m_tcpClient->setOturum(QString());
}

void TDataListeModul::Logout() {
    // The token is forgotten before the server is told, so it is already gone if ap_Logout throws.
    const int id = m_baglantiID;
    oturumuUnut();
    TSorgu logout(dbSirket(), QStringLiteral("exec ap_Logout :ID"));
    logout.param(QStringLiteral("ID"), id);
    logout.calistir();
}

namespace {

// The operating system's installation id, the closest thing to a product ID here.
QString UrunNo() {
    // The answer is empty when the file cannot be read; otherwise it is the start of the first
    // line, capped in size and trimmed.
    QFile dosya(QStringLiteral("/etc/machine-id"));
    if (!dosya.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(dosya.readLine(64)).trimmed();
}

QString YerelIP() {
    // The answer is the first non-loopback IPv4 address in the order Qt lists them, or empty when
    // there is none.
    for (const QHostAddress& adres : QNetworkInterface::allAddresses()) {
        if (adres.protocol() == QAbstractSocket::IPv4Protocol && !adres.isLoopback())
            return adres.toString();
    }
    return QString();
}

} // namespace

int TDataListeModul::KullaniciGirisTest(TProperties& ayarlar, TProgramUser& kullanici,
                                        const QString& kullaniciKodu, const QString& kullaniciSifre,
                                        int girisModu, bool kontrol) {
    // Nothing of an earlier attempt may carry over into this one.
    m_baglantiID = 0;
    m_sertifikaHatasi.clear();
    oturumuUnut();
    bool sunucuYok = false;
    // The port probe is skipped under the same setting that keeps the presence client from
    // connecting. Its result only chooses between SunucuYok and BaglantiYok when the open fails.
    if (!ayarlar.ZeltoHost)
        sunucuYok = !PortKontrol(ayarlar.ServisHost(), ayarlar.Port());
    const QString uygulamaAdi =
        TProperties::UygulamaAdi(kullaniciKodu, kullanici.TerninalNo, ProgramVersiyonu());
    ayarlar.KDatabase = ayarlar.SifreCoz(ayarlar.FDatabase);
    sirketBaglantisiniKapat();
    const TBaglantiBilgisi bilgi = ayarlar.SirketBaglantisi(uygulamaAdi);
    // Said as it is: "cannot connect, try later" would not help whoever sets up the machine.
    m_sertifikaHatasi = bilgi.SertifikaHatasi();
    // A CA problem returns SertifikaYok, 9, without trying to connect; sertifikaHatasi() then
    // gives the reason.
    if (!m_sertifikaHatasi.isEmpty())
        return GirisSonucu::SertifikaYok;
    // Let the busy window paint before the connection blocks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        sirketBaglantisiniAc(bilgi);
    } catch (const EDatabaseError&) {
        // A machine that does not even answer on its port is unreachable, not just refusing.
        return sunucuYok ? GirisSonucu::SunucuYok : GirisSonucu::BaglantiYok;
    }

    TSorgu giris(dbSirket(), QStringLiteral("EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,"
                                            ":ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,:PRODUCTID,"
                                            ":WANIP,:LANIP"));
    // ISPLASIYER is true only for girisModu 0, and the password is sent as MD5Hex of the typed
    // text. Helpers that find nothing send empty texts, which TSorgu passes as text.
    giris.param(QStringLiteral("GIRISKODU"), kullaniciKodu)
        .param(QStringLiteral("PASS"), MD5Hex(kullaniciSifre))
        .param(QStringLiteral("TERMINALNO"), kullanici.TerninalNo)
        .param(QStringLiteral("ISPLASIYER"), girisModu == 0)
        .param(QStringLiteral("ISKONTROL"), kontrol)
        .param(QStringLiteral("HDDID"), DiskSeriNo())
        .param(QStringLiteral("CPUID"), IslemciNo())
        .param(QStringLiteral("PRODUCTID"), UrunNo())
        .param(QStringLiteral("WANIP"), DisIPAl(ayarlar.DisIPServisi()))
        .param(QStringLiteral("LANIP"), YerelIP());
    giris.ac();
    // No row maps to TerminalYok, 8. A row with any SONUC, refused ones included, still fills the
    // user below.
    if (giris.bos())
        return GirisSonucu::TerminalYok;

    const int sonuc = giris.alan(QStringLiteral("SONUC")).toInt();
    auto metin = [&giris](const char* ad) { return giris.alan(QLatin1String(ad)).toString(); };
    auto evet = [&giris](const char* ad) { return giris.alan(QLatin1String(ad)).toBool(); };
    if (girisModu != 0) {
        kullanici.KullaniciTipi = 0;
        kullanici.Durumu = metin("CARIDURUM");
        kullanici.Plasiyermi = QStringLiteral("H");
        kullanici.PlasiyerKodu.clear();
        kullanici.CepIsk = false;
        kullanici.CariPlasiyerKodu = metin("PLSKODU");
        kullanici.KargoLimitAktif = evet("IS_KARGOLIMIT");
    } else {
        kullanici.Plasiyermi = QStringLiteral("E");
        kullanici.PlasiyerKodu = kullaniciKodu;
        // A representative always gets terminal 1, whatever the user held before.
        kullanici.TerninalNo = 1;
        kullanici.KullaniciTipi = giris.alan(QStringLiteral("KULLANICITIPI")).toInt();
        kullanici.CariPlasiyerKodu = metin("PLSKODU");
        kullanici.CepIsk = evet("ISK_ISACTIVE");
        kullanici.CepIskKisit = evet("ISKKISIT_ISACTIVE");
        kullanici.SiparisMessage = evet("SIPARIS_MESSAGE");
        kullanici.PosMessage = evet("POS_MESSAGE");
        kullanici.IsOzelFiyat = evet("ISOZELFIYAT");
        kullanici.SiparisGecebilme = true;
    }
    kullanici.bYedek = evet("BYEDEK");
    kullanici.FYedek = giris.alan(QStringLiteral("FYEDEK")).toDouble();
    kullanici.SYedek = metin("SYEDEK");
    kullanici.IadeYetki = metin("IADEYETKI");
    kullanici.KullaniciKodu = kullaniciKodu;
    // BAGLANTIID is stored for every answered login, accepted or not; Logout sends it back.
    m_baglantiID = giris.alan(QStringLiteral("BAGLANTIID")).toInt();
    // Only an accepted login (SONUC 0) keeps the token; otherwise m_oturum stays empty from the
    // reset above. The presence client gets the same value either way.
    if (sonuc == GirisSonucu::Kabul)
        m_oturum = metin("OTURUM");
    m_tcpClient->setOturum(m_oturum);
    return sonuc;
}

TCariYetkileri TDataListeModul::CariYetkileri(const QString& cariKod, int terminalNo) {
    TCariYetkileri yetki;
    TSorgu sorgu(dbSirket(), QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"));
    sorgu.param(QStringLiteral("CARIKOD"), cariKod).param(QStringLiteral("TERMINALNO"), terminalNo);
    sorgu.ac();
    // With no row the defaults stay: every right is true except MIKTAR_GOSTERME, and bulundu stays
    // false.
    if (sorgu.bos())
        return yetki;
    auto evet = [&sorgu](const char* ad) { return sorgu.alan(QLatin1String(ad)).toBool(); };
    yetki.SIPARIS_GECME = evet("SIPARIS_GECME");
    yetki.ARAMA_YAPSIN = evet("ARAMA_YAPSIN");
    yetki.HAREKET_GORME = evet("HAREKET_GORME");
    yetki.YASLANDIRMA_GORME = evet("YASLANDIRMA_GORME");
    yetki.POS_KULLANIM = evet("POS_KULLANIM");
    yetki.BEKLEMEVRAK_GORME = evet("BEKLEMEVRAK_GORME");
    yetki.ENCOKSATAN_GORME = evet("ENCOKSATAN_GORME");
    yetki.REPXPERT_GORME = evet("REPXPERT_GORME");
    yetki.RESIM_GOSTER = evet("RESIM_GOSTER");
    yetki.MUADIL_GOSTER = evet("MUADIL_GOSTER");
    yetki.MIKTAR_GOSTERME = evet("MIKTAR_GOSTERME");
    yetki.bulundu = true;
    return yetki;
}
