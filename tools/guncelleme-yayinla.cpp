// Prepares a program update for the FTP server: a key pair once, then per version the folder to
// upload (the files and the signed MOupdate.inf).
// Exit codes: 0 done, 1 a file could not be read or written, 2 bad arguments.

#include "update/TGuncellemeYayini.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

// Usage text shared by the help output and every argument error; it describes the two exclusive
// modes, key generation and publishing.
QString kullanim() {
    return QStringLiteral(
        "Kullanım: guncelleme-yayinla --anahtar-uret DIR\n"
        "          guncelleme-yayinla --surum X.Y.Z.W --firma KOD --kaynak DIR\n"
        "                             --ozel-anahtar FILE --cikti DIR\n"
        "\n"
        "--anahtar-uret DIR klasörüne yeni bir Ed25519 anahtar çifti yazar:\n"
        "  guncelleme-ozel.pem (yalnız sahibi okuyabilir, gizli tutulmalı) ve\n"
        "  guncelleme-acik.pem (ayarlar-hazirla --guncelleme-anahtar ile kurulumlara verilir).\n"
        "İkinci biçim kaynak klasördeki dosyaları çıktı klasörüne kopyalar ve onlar için\n"
        "imzalı MOupdate.inf dosyasını yazar. Çıktı klasörünün içeriği FTP sunucusundaki\n"
        "KOD firma klasörüne yüklenir; firma kodu imzanın içindedir, başka bir firmanın\n"
        "kurulumları bu güncellemeyi kabul etmez.\n");
}

// Prints the reason and the usage to standard error and returns 2, the bad-argument exit code, so
// callers can return its result directly.
int hatali(const QString& neden) {
    QTextStream(stderr) << neden << Qt::endl << Qt::endl << kullanim();
    return 2;
}

} // namespace

// Options are parsed and checked before any file is touched: argument errors exit 2 through
// hatali, file and publishing failures exit 1, and success prints a summary and exits 0.
int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    QTextStream cikti(stdout);
    QTextStream hataAkisi(stderr);

    QCommandLineParser ayristirici;
    const QCommandLineOption anahtarUret(QStringLiteral("anahtar-uret"), QString(),
                                         QStringLiteral("DIR"));
    const QCommandLineOption surum(QStringLiteral("surum"), QString(), QStringLiteral("X.Y.Z.W"));
    const QCommandLineOption firma(QStringLiteral("firma"), QString(), QStringLiteral("KOD"));
    const QCommandLineOption kaynak(QStringLiteral("kaynak"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption ozelAnahtar(QStringLiteral("ozel-anahtar"), QString(),
                                         QStringLiteral("FILE"));
    const QCommandLineOption ciktiKlasoru(QStringLiteral("cikti"), QString(),
                                          QStringLiteral("DIR"));
    // Help answers to both -h and --help; the other options have only long names and no
    // description.
    const QCommandLineOption yardim(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    ayristirici.addOptions({anahtarUret, surum, firma, kaynak, ozelAnahtar, ciktiKlasoru, yardim});

    // parse fails on unknown options or a missing value; unknown names are reported by name, and
    // anything else with the parser's error text.
    if (!ayristirici.parse(uygulama.arguments())) {
        const QStringList bilinmeyen = ayristirici.unknownOptionNames();
        return hatali(
            bilinmeyen.isEmpty()
                ? QStringLiteral("Komut satırı okunamadı: %1").arg(ayristirici.errorText())
                : QStringLiteral("Bilinmeyen seçenek: %1").arg(bilinmeyen.join(", ")));
    }
    // Stray positional arguments are refused before help is looked at, so --help with extra words
    // still exits 2.
    if (!ayristirici.positionalArguments().isEmpty()) {
        return hatali(QStringLiteral("Beklenmeyen argüman: %1")
                          .arg(ayristirici.positionalArguments().join(' ')));
    }
    if (ayristirici.isSet(yardim)) {
        cikti << kullanim();
        return 0;
    }

    // These five options belong to publishing only; the same list is used to reject them next to
    // --anahtar-uret and to require each of them otherwise.
    const QList<QCommandLineOption> yayinSecenekleri = {surum, firma, kaynak, ozelAnahtar,
                                                        ciktiKlasoru};
    if (ayristirici.isSet(anahtarUret)) {
        for (const QCommandLineOption& secenek : yayinSecenekleri) {
            if (ayristirici.isSet(secenek)) {
                return hatali(QStringLiteral("--anahtar-uret başka seçenekle birlikte verilmez"));
            }
        }
        const QString klasor = ayristirici.value(anahtarUret);
        // A folder given as empty or made only of spaces counts as missing.
        if (klasor.trimmed().isEmpty()) {
            return hatali(QStringLiteral("--anahtar-uret için klasör gerekli"));
        }
        QString hata;
        if (!TGuncellemeYayini::AnahtarUret(klasor, &hata)) {
            hataAkisi << hata << Qt::endl;
            return 1;
        }
        cikti << QStringLiteral("Anahtar çifti yazıldı: %1").arg(klasor) << Qt::endl;
        return 0;
    }

    for (const QCommandLineOption& secenek : yayinSecenekleri) {
        if (ayristirici.value(secenek).trimmed().isEmpty()) {
            // names().constFirst() is the long name, since each of these options has just one
            // name.
            return hatali(QStringLiteral("Eksik seçenek: --%1").arg(secenek.names().constFirst()));
        }
    }
    // The version and the company code are checked before the key file is opened.
    if (!TGuncellemeBilgisi::SurumGecerli(ayristirici.value(surum))) {
        return hatali(QStringLiteral("Geçersiz sürüm: %1 (dört sayı, örneğin 1.0.0.2)")
                          .arg(ayristirici.value(surum)));
    }
    if (!TGuncellemeBilgisi::FirmaGecerli(ayristirici.value(firma))) {
        return hatali(QStringLiteral("Geçersiz firma kodu: %1").arg(ayristirici.value(firma)));
    }

    QFile anahtarDosyasi(ayristirici.value(ozelAnahtar));
    if (!anahtarDosyasi.open(QIODevice::ReadOnly)) {
        hataAkisi << QStringLiteral("Özel anahtar okunamadı: %1").arg(anahtarDosyasi.fileName())
                  << Qt::endl;
        return 1;
    }
    // Only the first 64 KiB are read; text that OzelPem cannot turn into a private key is reported
    // as a bad argument (exit 2), unlike an unreadable file (exit 1).
    const TEd25519Anahtar anahtar = TEd25519Anahtar::OzelPem(anahtarDosyasi.read(64 * 1024));
    if (!anahtar.ozelVar()) {
        return hatali(
            QStringLiteral("Bir Ed25519 özel anahtarı değil: %1").arg(anahtarDosyasi.fileName()));
    }

    QString hata;
    TGuncellemeBilgisi bilgi;
    // Yayinla receives the parsed key and the raw option strings; on failure its message is
    // printed and bilgi is not used.
    if (!TGuncellemeYayini::Yayinla(ayristirici.value(surum), ayristirici.value(firma),
                                    ayristirici.value(kaynak), anahtar,
                                    ayristirici.value(ciktiKlasoru), &hata, &bilgi)) {
        hataAkisi << hata << Qt::endl;
        return 1;
    }
    // The first three arg calls fill %1, %2 and %3; the two-argument arg then fills the lowest
    // remaining markers in order, %4 with the output folder and %5 with the company code.
    cikti << QStringLiteral("Sürüm %1 (%5) yayına hazır: %2 dosya, %3 bayt -> %4")
                 .arg(bilgi.surum)
                 .arg(bilgi.dosyalar.size())
                 .arg(bilgi.ToplamBoyut())
                 .arg(ayristirici.value(ciktiKlasoru), bilgi.firma)
          << Qt::endl;
    return 0;
}
