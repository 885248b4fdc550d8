// b2b-presence: records which programs are online in the company database.
// See README.md beside this file for the options.

#include "TVarlikSunucusu.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal self-pipe. The handler writes into end 1, and the event loop reads end 0 through a
// QSocketNotifier. Both entries stay -1 until sinyalleriYakala creates the pair.
int g_sinyalBorusu[2] = {-1, -1};

// Runs in signal context, so it does nothing but call write, which POSIX allows there. The signal
// number travels as a single byte so the reader can tell SIGINT from SIGTERM. The write's result
// is discarded.
extern "C" void sinyalGeldi(int sinyal) {
    const char bayt = char(sinyal);
    [[maybe_unused]] const ssize_t yazilan = ::write(g_sinyalBorusu[1], &bayt, 1);
}

// The handler only writes a byte; the event loop does the work.
bool sinyalleriYakala() {
    // A connected socket pair serves as the pipe. SOCK_CLOEXEC keeps both ends out of any program
    // started with exec. If this call fails, the function returns before touching any signal
    // disposition.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sinyalBorusu) != 0)
        return false;
    struct sigaction eylem = {};
    eylem.sa_handler = sinyalGeldi;
    sigemptyset(&eylem.sa_mask);
    // SA_RESTART makes system calls interrupted by SIGTERM or SIGINT resume rather than fail with
    // EINTR, so the rest of the program needs no retry loops.
    eylem.sa_flags = SA_RESTART;
    // SIGPIPE is ignored so that writing to a peer that has already closed returns an error
    // instead of ending the process.
    struct sigaction yoksay = {};
    yoksay.sa_handler = SIG_IGN;
    sigemptyset(&yoksay.sa_mask);
    // The && chain stops at the first failing sigaction, and main then logs and exits with status
    // 1.
    return ::sigaction(SIGTERM, &eylem, nullptr) == 0 &&
           ::sigaction(SIGINT, &eylem, nullptr) == 0 && ::sigaction(SIGPIPE, &yoksay, nullptr) == 0;
}

// Trims the text, then parses it as a decimal int and accepts it only within [enAz, enCok]
// inclusive. For example, " 80 " gives 80, while "8x", "70000" for a 0..65535 range, or a number
// too large for int gives nullopt.
std::optional<int> tamSayi(const QString& metin, int enAz, int enCok) {
    bool tamam = false;
    const int deger = metin.trimmed().toInt(&tamam);
    if (!tamam || deger < enAz || deger > enCok)
        return std::nullopt;
    return deger;
}

// The option's value, else the environment variable's, else the default.
QString deger(const QCommandLineParser& ayristirici, const QCommandLineOption& secenek,
              const char* ortamDegiskeni, const QString& varsayilan = QString()) {
    // An option present on the command line wins even if its value is empty, and so does an
    // environment variable that is set but empty; only when neither is set does the default apply.
    if (ayristirici.isSet(secenek))
        return ayristirici.value(secenek);
    if (qEnvironmentVariableIsSet(ortamDegiskeni))
        return qEnvironmentVariable(ortamDegiskeni);
    return varsayilan;
}

// Prints the message and a pointer to --help on stderr, then exits with status 2. Because it never
// returns, callers need no error path after calling it.
[[noreturn]] void kullanimHatasi(const QString& metin) {
    std::fputs(("b2b-presence: " + metin + "\n(--help)\n").toUtf8().constData(), stderr);
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication uygulama(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("b2b-presence"));

    QCommandLineParser ayristirici;
    // The help text states that the database password is read only from the environment.
    ayristirici.setApplicationDescription(QStringLiteral(
        "Çevrimiçi programları şirket veritabanının tb_online tablosuna yazar.\n"
        "Veritabanı şifresi yalnızca B2B_PRESENCE_PGPASSWORD ortam değişkeninden okunur."));
    ayristirici.addHelpOption();
    // --dinle, --port and the sizing options carry their defaults inside the option, so value()
    // never comes back empty for them. The database options have no default, so deger() can fall
    // back to their environment variables.
    const QCommandLineOption dinle(QStringLiteral("dinle"),
                                   QStringLiteral("Dinlenecek adres (varsayılan 127.0.0.1)."),
                                   QStringLiteral("ADRES"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("TCP portu (varsayılan 10255; 0 boş bir port)."),
                                  QStringLiteral("N"), QStringLiteral("10255"));
    const QCommandLineOption pgHost(
        QStringLiteral("pg-host"),
        QStringLiteral("Veritabanı sunucusu (B2B_PRESENCE_PGHOST; varsayılan 127.0.0.1)."),
        QStringLiteral("ADRES"));
    const QCommandLineOption pgPort(
        QStringLiteral("pg-port"),
        QStringLiteral("Veritabanı portu (B2B_PRESENCE_PGPORT; varsayılan 5432)."),
        QStringLiteral("N"));
    const QCommandLineOption pgDb(QStringLiteral("pg-db"),
                                  QStringLiteral("Şirket veritabanı (B2B_PRESENCE_PGDB)."),
                                  QStringLiteral("AD"));
    const QCommandLineOption pgUser(QStringLiteral("pg-user"),
                                    QStringLiteral("Veritabanı kullanıcısı (B2B_PRESENCE_PGUSER)."),
                                    QStringLiteral("AD"));
    const QCommandLineOption pgSslMode(
        QStringLiteral("pg-sslmode"),
        QStringLiteral("Veritabanı bağlantısının TLS kipi (B2B_PRESENCE_PGSSLMODE; "
                       "--pg-sslrootcert verilince varsayılan verify-full)."),
        QStringLiteral("KIP"));
    const QCommandLineOption pgSslRootCert(
        QStringLiteral("pg-sslrootcert"),
        QStringLiteral("Veritabanı sunucusunun sertifikasını imzalayan CA dosyası "
                       "(B2B_PRESENCE_PGSSLROOTCERT)."),
        QStringLiteral("DOSYA"));
    const QCommandLineOption adresBasina(
        QStringLiteral("adres-basina"),
        QStringLiteral("Bir adresten en çok bağlantı (varsayılan 64)."), QStringLiteral("N"),
        QStringLiteral("64"));
    const QCommandLineOption enFazla(
        QStringLiteral("en-fazla"),
        QStringLiteral("En çok bağlantı (varsayılan 4096; açık dosya sınırı daha azına "
                       "izin veriyorsa o kadar)."),
        QStringLiteral("N"), QStringLiteral("4096"));
    const QCommandLineOption dbYeniden(
        QStringLiteral("db-yeniden"),
        QStringLiteral("Veritabanına ulaşılamazken deneme aralığı, saniye (varsayılan 5)."),
        QStringLiteral("SANIYE"), QStringLiteral("5"));
    const QCommandLineOption saklama(
        QStringLiteral("saklama"),
        QStringLiteral("Biten satırların tb_online'da kaldığı gün (varsayılan 30)."),
        QStringLiteral("GUN"), QStringLiteral("30"));
    const QCommandLineOption bekleyen(
        QStringLiteral("bekleyen"),
        QStringLiteral("Veritabanına ulaşılamazken tutulan en çok kapanış (varsayılan 10000)."),
        QStringLiteral("N"), QStringLiteral("10000"));
    ayristirici.addOptions({dinle, port, pgHost, pgPort, pgDb, pgUser, pgSslMode, pgSslRootCert,
                            adresBasina, enFazla, dbYeniden, saklama, bekleyen});

    // parse() is used instead of process(), so a bad option goes through kullanimHatasi and exits
    // with 2. showHelp prints the help and exits with 0.
    if (!ayristirici.parse(QCoreApplication::arguments()))
        kullanimHatasi(ayristirici.errorText());
    if (ayristirici.isSet(QStringLiteral("help")))
        ayristirici.showHelp(0);
    if (!ayristirici.positionalArguments().isEmpty())
        kullanimHatasi(QStringLiteral("beklenmeyen argüman: %1")
                           .arg(ayristirici.positionalArguments().join(u' ')));

    TVarlikAyarlari ayarlar;
    // setAddress accepts only a literal IPv4 or IPv6 address; a host name is rejected here.
    if (!ayarlar.dinle.setAddress(ayristirici.value(dinle).trimmed()))
        kullanimHatasi(QStringLiteral("--dinle bir IP adresi olmalı"));
    // Wraps tamSayi so that a bad value ends the program with its range. For example, "--port
    // 70000" fails with the limits 0 and 65535.
    const auto sayi = [&](const QString& metin, const char* ad, int enAz, int enCok) {
        const std::optional<int> d = tamSayi(metin, enAz, enCok);
        if (!d)
            kullanimHatasi(QStringLiteral("%1 %2 ile %3 arasında bir sayı olmalı")
                               .arg(QLatin1String(ad))
                               .arg(enAz)
                               .arg(enCok));
        return *d;
    };
    // 0 passes the range check and, as the option's help says, asks for a free port. The port
    // actually bound is read back from sunucu.port() for the start-up line.
    ayarlar.port = quint16(sayi(ayristirici.value(port), "--port", 0, 65535));
    // Passing the struct's current pgHost as the fallback keeps its initial value when neither the
    // option nor the variable is given.
    ayarlar.pgHost = deger(ayristirici, pgHost, "B2B_PRESENCE_PGHOST", ayarlar.pgHost).trimmed();
    ayarlar.pgPort = sayi(deger(ayristirici, pgPort, "B2B_PRESENCE_PGPORT", QStringLiteral("5432")),
                          "--pg-port", 1, 65535);
    ayarlar.pgDb = deger(ayristirici, pgDb, "B2B_PRESENCE_PGDB").trimmed();
    ayarlar.pgUser = deger(ayristirici, pgUser, "B2B_PRESENCE_PGUSER").trimmed();
    // The password has no command-line option, so it never appears in the process's argument list.
    ayarlar.pgSifre = qEnvironmentVariable("B2B_PRESENCE_PGPASSWORD");
    // Left untrimmed, unlike the other values, so the path is checked exactly as given.
    ayarlar.pgSslKokDosya = deger(ayristirici, pgSslRootCert, "B2B_PRESENCE_PGSSLROOTCERT");
    ayarlar.pgSslMode = deger(ayristirici, pgSslMode, "B2B_PRESENCE_PGSSLMODE").trimmed();
    // A root certificate with no explicit mode selects verify-full. A mode given explicitly is
    // kept as it is.
    if (ayarlar.pgSslMode.isEmpty() && !ayarlar.pgSslKokDosya.isEmpty())
        ayarlar.pgSslMode = QStringLiteral("verify-full");
    static const QStringList kipler{QStringLiteral("disable"),   QStringLiteral("allow"),
                                    QStringLiteral("prefer"),    QStringLiteral("require"),
                                    QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    // An empty mode skips this check and is later left out of the start-up log line.
    if (!ayarlar.pgSslMode.isEmpty() && !kipler.contains(ayarlar.pgSslMode))
        kullanimHatasi(QStringLiteral("--pg-sslmode şunlardan biri olmalı: %1")
                           .arg(kipler.join(QStringLiteral(", "))));
    if (!ayarlar.pgSslKokDosya.isEmpty()) {
        // The connection string's separator would cut the path short.
        if (ayarlar.pgSslKokDosya.contains(u';'))
            kullanimHatasi(QStringLiteral("--pg-sslrootcert yolunda ';' olamaz"));
        const QFileInfo kok(ayarlar.pgSslKokDosya);
        if (!kok.isFile() || !kok.isReadable())
            kullanimHatasi(
                QStringLiteral("--pg-sslrootcert okunamıyor: %1").arg(ayarlar.pgSslKokDosya));
        // Stored as an absolute path so the later connection does not depend on the working
        // directory.
        ayarlar.pgSslKokDosya = kok.absoluteFilePath();
    }
    ayarlar.adresBasina = sayi(ayristirici.value(adresBasina), "--adres-basina", 1, 100000);
    ayarlar.enFazla = sayi(ayristirici.value(enFazla), "--en-fazla", 1, 1000000);
    ayarlar.dbYenidenSn = sayi(ayristirici.value(dbYeniden), "--db-yeniden", 1, 3600);
    ayarlar.saklamaGun = sayi(ayristirici.value(saklama), "--saklama", 1, 36500);
    // Only --bekleyen may be 0; every other count and interval must be at least 1.
    ayarlar.bekleyenKapanis = sayi(ayristirici.value(bekleyen), "--bekleyen", 0, 10000000);
    // Checked after the environment fallbacks, so either source satisfies the requirement.
    if (ayarlar.pgHost.isEmpty() || ayarlar.pgDb.isEmpty() || ayarlar.pgUser.isEmpty())
        kullanimHatasi(QStringLiteral("--pg-host, --pg-db ve --pg-user gerekli"));

    // Handlers are installed before the server starts. A signal that arrives before the notifier
    // exists leaves its byte in the socket, and the notifier reports it once the event loop runs.
    if (!sinyalleriYakala()) {
        VarlikGunluk(QStringLiteral("sinyaller yakalanamadı"));
        return 1;
    }

    const QString dinlenen = ayarlar.dinle.toString();
    // Built before the server starts, for the start-up log line.
    const QString veritabani =
        QStringLiteral("%1 (%2:%3)").arg(ayarlar.pgDb, ayarlar.pgHost).arg(ayarlar.pgPort);
    TVarlikSunucusu sunucu(ayarlar);
    QString hata;
    // On failure, hata holds the reason, which is logged before exiting with status 1.
    if (!sunucu.baslat(&hata)) {
        VarlikGunluk(QStringLiteral("başlatılamadı: %1").arg(hata));
        return 1;
    }
    VarlikGunluk(QStringLiteral("başladı; adres %1 port %2; veritabanı %3%4; en çok %5 bağlantı")
                     .arg(dinlenen)
                     .arg(sunucu.port())
                     .arg(veritabani, ayarlar.pgSslMode.isEmpty()
                                          ? QString()
                                          : QStringLiteral(" (sslmode %1)").arg(ayarlar.pgSslMode))
                     .arg(sunucu.baglantiSiniri()));

    // The notifier fires in the event loop whenever the read end of the pair has data.
    QSocketNotifier bildirici(g_sinyalBorusu[0], QSocketNotifier::Read);
    QObject::connect(&bildirici, &QSocketNotifier::activated, &uygulama, [&] {
        char bayt = 0;
        // If the byte cannot be read, the notifier stays enabled and waits for the next byte.
        if (::read(g_sinyalBorusu[0], &bayt, 1) != 1)
            return;
        // Disabled after the first signal so a second SIGTERM or SIGINT during shutdown is not
        // handled again.
        bildirici.setEnabled(false);
        // The connection count is read before durdur, because stopping the server closes those
        // connections.
        const int baglanti = sunucu.canliBaglantiSayisi();
        // durdur returns how many records could not have their closing written to the database; a
        // count is appended to the log line only when it is positive.
        const int kalan = sunucu.durdur();
        QString satir =
            QStringLiteral("durdu (%1); %2 bağlantı kapatıldı")
                .arg(bayt == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM"))
                .arg(baglanti);
        if (kalan > 0)
            satir += QStringLiteral("; %1 kaydın kapanışı veritabanına yazılamadı").arg(kalan);
        VarlikGunluk(satir);
        // exit(0) makes exec() below return 0, which becomes the process's exit status.
        uygulama.exit(0);
    });
    return uygulama.exec();
}
