/*
 * Reads the update settings and offers three entry points: a quick update check, the update
 * wizard, and a restart after an install. GuncellemeAyarlariOku turns the install's settings into
 * TGuncellemeAyarlari and records the last problem found in `hata`. GuncellemeVarMi shortens the
 * timeouts and runs TGuncelleyici::Denetle on a worker thread while a local event loop keeps the
 * windows painted. Two globals are shared across the process: the installed flag and the restart
 * function, whose empty value means the shell default.
 */
#include "update/Guncelleme.h"

#include "core/DialogService.h"
#include "core/TAyarlarHazirlayici.h"
#include "core/TProperties.h"
#include "core/uUtilities.h"
#include "update/uGuncelleme.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <memory>

namespace {

constexpr int VarsayilanZamanAsimi = 15;
// The login waits for the quick check: a silent server must not hold it long.
constexpr int HizliDenetimSuresi = 5;

bool g_kuruldu = false;
TYenidenBaslatici g_yenidenBaslatici;

// Under "sh -c", $0 is the program file and $1 is this process's id. kill -0 only probes whether
// that process still exists. The script then starts the file, with the program's folder as working
// directory. Returns whether the shell could be started.
bool varsayilanYenidenBaslat(const QString& programDosyasi) {
    // Up to two minutes for this copy to finish logging out and close.
    static const QString betik = QStringLiteral(
        "i=0; while kill -0 \"$1\" 2>/dev/null && [ $i -lt 600 ]; do sleep 0.2; i=$((i+1)); "
        "done; exec \"$0\"");
    return QProcess::startDetached(QStringLiteral("/bin/sh"),
                                   {QStringLiteral("-c"), betik, programDosyasi,
                                    QString::number(QCoreApplication::applicationPid())},
                                   QFileInfo(programDosyasi).absolutePath());
}

// A blank text gives the default with gecerli true. Text that does not parse or is out of range
// gives the default with gecerli false. For example, a port of "70000" gives 21 and false.
int sayiOku(const QString& metin, int varsayilan, int enAz, int enCok, bool* gecerli) {
    *gecerli = true;
    if (metin.trimmed().isEmpty()) {
        return varsayilan;
    }
    bool tamam = false;
    const int sayi = metin.trimmed().toInt(&tamam);
    *gecerli = tamam && sayi >= enAz && sayi <= enCok;
    return *gecerli ? sayi : varsayilan;
}

} // namespace

TGuncellemeAyarlari GuncellemeAyarlariOku(const TProperties& p) {
    TGuncellemeAyarlari a;
    const TKurulumAyarlari& kurulum = p.Kurulum();
    a.programKlasoru = QDir(p.ProgramKlasoru()).absolutePath();
    // The program file is the running executable's file name placed in the configured program
    // folder.
    a.programDosyasi = QDir(a.programKlasoru)
                           .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    a.calisanSurum = ProgramVersiyonu();
    // Exactly the server's text: an install must end the version difference the start saw.
    a.beklenenSurum = p.Versiyon;
    a.ftp.host = kurulum.Deger(GuncellemeAnahtari::Host).trimmed();
    a.ftp.kullanici = kurulum.Deger(GuncellemeAnahtari::Kullanici);
    const QString sifre = kurulum.Deger(GuncellemeAnahtari::Sifre).trimmed();
    // A blank password stays empty instead of being passed to AESCoz.
    a.ftp.sifre = sifre.isEmpty() ? QString() : p.AESCoz(sifre);
    a.ftp.klasor = p.FCompanyBr;
    a.acikAnahtar = kurulum.Deger(GuncellemeAnahtari::AcikAnahtar).trimmed().toLatin1();

    // An unreadable limit is only a tuning value: the default serves.
    bool sureGecerli = true;
    a.ftp.zamanAsimiSn = sayiOku(kurulum.Deger(GuncellemeAnahtari::ZamanAsimi),
                                 VarsayilanZamanAsimi, 1, 600, &sureGecerli);
    bool portGecerli = true;
    a.ftp.port = sayiOku(kurulum.Deger(GuncellemeAnahtari::Port), 21, 1, 65535, &portGecerli);
    // Each later failure overwrites `hata`, so the last one wins. An empty host hides a bad port,
    // and an unusable company folder hides both.
    if (!portGecerli) {
        a.hata = QStringLiteral("Güncelleme sunucusunun portu geçersiz");
    }
    if (a.ftp.host.isEmpty()) {
        a.hata = QStringLiteral("Güncelleme sunucusu ayarlanmamış");
    }
    if (!TGuncellemeBilgisi::FirmaGecerli(a.ftp.klasor)) {
        a.hata = QStringLiteral("Firma kodu güncelleme klasörü olarak kullanılamıyor");
    }
    return a;
}

bool GuncellemeVarMi(const TProperties& p) {
    TGuncellemeAyarlari ayarlar = GuncellemeAyarlariOku(p);
    // Bad settings give false without contacting the server.
    if (!ayarlar.hata.isEmpty()) {
        return false;
    }
    // Each wait is capped at 5 seconds and the whole check at 20. For example, a configured
    // timeout of 15 becomes 5, and one of 3 stays 3.
    ayarlar.ftp.zamanAsimiSn = qMin(ayarlar.ftp.zamanAsimiSn, HizliDenetimSuresi);
    ayarlar.ftp.toplamSureSn = 4 * HizliDenetimSuresi;
    TGuncellemeGunlugu gunluk(ayarlar.programKlasoru);
    const TGuncelleyici guncelleyici(ayarlar, &gunluk);
    TDenetimSonucu sonuc;
    // Nothing here sets the flag, so the check is never cancelled from this side.
    std::atomic_bool iptal{false};
    // A thread and a local loop keep the windows painted meanwhile.
    QEventLoop dongu;
    std::unique_ptr<QThread> is(
        QThread::create([&] { sonuc = guncelleyici.Denetle(&iptal, false); }));
    QObject::connect(is.get(), &QThread::finished, &dongu, &QEventLoop::quit);
    is->start();
    // If the check has already ended, the loop is not entered at all.
    if (!is->isFinished()) {
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // wait makes sure the thread has fully ended before sonuc is read and the QThread is
    // destroyed.
    is->wait();
    // Only the Yeni state counts as an update; errors and every other result give false.
    return sonuc.durum == TDenetimSonucu::Durum::Yeni;
}

void GuncellemeSihirbazi(const TProperties& p, QWidget* ust) {
    TfrmGuncelleme sihirbaz(GuncellemeAyarlariOku(p), ust);
    PencereCalistir(sihirbaz);
}

bool GuncellemeKuruldu() {
    return g_kuruldu;
}

void GuncellemeKurulduIsaretle() {
    g_kuruldu = true;
}

void GuncellemeYenidenBaslaticiKur(TYenidenBaslatici baslatici) {
    g_yenidenBaslatici = std::move(baslatici);
}

bool GuncellemeYenidenBaslat(const QString& programDosyasi) {
    // A restarter installed through GuncellemeYenidenBaslaticiKur is used if present; otherwise
    // the shell default runs.
    return g_yenidenBaslatici ? g_yenidenBaslatici(programDosyasi)
                              : varsayilanYenidenBaslat(programDosyasi);
}
