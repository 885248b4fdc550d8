/*
 * Shared helper routines: conversion between text and the Turkish single-byte code page, INI and
 * native-settings access, amounts in Turkish words, a six-bit text codec, blocking HTTP and TCP
 * probes, and machine identifiers read from the processor and the disks. The code-page pair
 * ansiKodNoktasi/ansiBayt underlies AnsiBaytlari, AnsiMetni, Kodla and MD5Hex, so changing either
 * table changes all of their bytes. The INI readers go through iniAc, which resolves the path and
 * decides whether an error is shown. IniYaz and SahibineOzelYap together keep written files
 * owner-only. URLKontrol and DisIPAl share httpGet, which runs a private event loop until the
 * reply, a size limit or the timeout ends it.
 */
#include "core/uUtilities.h"

#include "core/DialogService.h"
#include "core/Hatalar.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
// Set only on x86 and x86-64 builds, where cpuid.h exists. IslemciNo then asks the processor
// directly and uses /proc/cpuinfo only as a fallback.
#define B2B_CPUID 1
#endif

#ifndef B2B_VERSION_MAJOR
// Defaults used when the build passes no version; ProgramVersiyonu then reports 0.0.0.0.
#define B2B_VERSION_MAJOR 0
#define B2B_VERSION_MINOR 0
#define B2B_VERSION_PATCH 0
#define B2B_VERSION_TWEAK 0
#endif

// Each character's position is the six-bit value it stands for, so reordering the string changes
// every encoded value. KodCozBayt builds its reverse table from the first 64 characters and
// indexes it by character code, so each character must be ASCII and appear once.
const char* const KodAlfabesi = "pkceEK-8jbCiYudR9ISqnNoZ42g0fGl6hyPAUM1vLF5xWaDHmT_sOBV73wtXJzQr";

namespace {

// Code points of the bytes 0x80-0x9F of the Turkish code page. The positions the code page leaves
// free map to the control character of the same number, as Windows does, so every byte survives
// a round trip.
constexpr std::array<char16_t, 32> kAnsi80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

// Byte to code point. Below 0x80 the byte is ASCII, 0x80-0x9F comes from kAnsi80, and 0xA0-0xFF
// equals Latin-1 except the six positions the Turkish page reassigns; e.g. 0xDD gives U+0130
// instead of U+00DD.
char16_t ansiKodNoktasi(uchar bayt) {
    if (bayt < 0x80) {
        return bayt;
    }
    if (bayt < 0xA0) {
        return kAnsi80[bayt - 0x80];
    }
    switch (bayt) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return bayt;
    }
}

// Reverse of ansiKodNoktasi for 0x80-0xFF, built once on first use. The six Latin-1 letters
// displaced by Turkish ones (such as U+00DD) are not values of the forward map, so they have no
// entry and ansiBayt turns them into '?'.
const QHash<char32_t, char>& ansiTersTablo() {
    static const QHash<char32_t, char> tablo = [] {
        QHash<char32_t, char> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            t.insert(ansiKodNoktasi(uchar(b)), char(b));
        }
        return t;
    }();
    return tablo;
}

// ASCII passes as is. Anything the reverse table lacks, such as characters beyond U+FFFF, becomes
// '?'.
char ansiBayt(char32_t kod) {
    if (kod < 0x80) {
        return char(kod);
    }
    return ansiTersTablo().value(kod, '?');
}

// Absolute names are used unchanged. Relative ones are joined to the executable's folder, or to
// the current folder when no QCoreApplication exists yet.
QString iniYolu(const QString& dosyaAdi) {
    if (QFileInfo(dosyaAdi).isAbsolute()) {
        return dosyaAdi;
    }
    const QString klasor =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(klasor).filePath(dosyaAdi);
}

// Shared by every read failure so each one shows the same system-error dialog.
void iniOkumaHatasi() {
    TDialogService::current().sistemHatasi(QStringLiteral("Ini dosyadan okunamadı"),
                                           QStringLiteral("Hata"));
}

// Opens an existing INI file for reading. Null when the file is missing (no message) or cannot
// be read (message shown).
std::unique_ptr<QSettings> iniAc(const QString& dosyaAdi) {
    const QString yol = iniYolu(dosyaAdi);
    const QFileInfo bilgi(yol);
    if (!bilgi.exists()) {
        return nullptr;
    }
    if (!bilgi.isFile() || !bilgi.isReadable()) {
        iniOkumaHatasi();
        return nullptr;
    }
    // Constructing QSettings already parses the file. A format or access error shows in status(),
    // and such a file is treated like an unreadable one.
    auto ayarlar = std::make_unique<QSettings>(yol, QSettings::IniFormat);
    if (ayarlar->status() != QSettings::NoError) {
        iniOkumaHatasi();
        return nullptr;
    }
    return ayarlar;
}

// A hand-written value holding commas comes back from QSettings as a list.
QString iniDegerMetni(const QVariant& deger) {
    if (deger.typeId() == QMetaType::QStringList) {
        return deger.toStringList().join(QLatin1Char(','));
    }
    return deger.toString();
}

// durum stays 0 when no HTTP status arrived, e.g. on a lookup failure or timeout.
struct THttpSonuc {
    int durum = 0;
    bool tamam = false; // finished without a transport error, or stopped by us with enough data
    QByteArray govde;
};

// One GET with a local event loop. With yalnizDurum the request stops as soon as the status line
// is known; otherwise at most govdeSiniri bytes of the body are kept.
THttpSonuc httpGet(const QUrl& adres, int zamanAsimiMs, bool yonlendirmeIzle, bool yalnizDurum,
                   const QByteArray& ajan, qsizetype govdeSiniri) {
    // Without an application object there is no event loop to run, and an invalid or host-less URL
    // is never sent. All three cases return durum 0 and tamam false.
    THttpSonuc sonuc;
    if (!QCoreApplication::instance() || !adres.isValid() || adres.host().isEmpty()) {
        return sonuc;
    }
    QNetworkAccessManager yonetici;
    QNetworkRequest istek(adres);
    if (!ajan.isEmpty()) {
        istek.setHeader(QNetworkRequest::UserAgentHeader, ajan);
    }
    // The cache is neither read nor written, so each probe reaches the server. With
    // yonlendirmeIzle off, redirects come back as they are, which lets the caller see a 302.
    istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    istek.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       yonlendirmeIzle ? QNetworkRequest::NoLessSafeRedirectPolicy
                                       : QNetworkRequest::ManualRedirectPolicy);
    istek.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    // Declared after the manager, so the reply is destroyed before the manager when the function
    // returns.
    std::unique_ptr<QNetworkReply> yanit(yonetici.get(istek));
    QEventLoop dongu;
    bool bitti = false;
    bool dolu = false;
    auto durumuOku = [&] {
        const QVariant durum = yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (durum.isValid()) {
            sonuc.durum = durum.toInt();
        }
    };
    // Fires when headers arrive. In status-only mode the loop ends as soon as a non-zero code is
    // known, without waiting for the body.
    QObject::connect(yanit.get(), &QNetworkReply::metaDataChanged, &dongu, [&] {
        durumuOku();
        if (yalnizDurum && sonuc.durum != 0) {
            dongu.quit();
        }
    });
    QObject::connect(yanit.get(), &QNetworkReply::readyRead, &dongu, [&] {
        if (yalnizDurum) {
            return;
        }
        // Reads only what still fits under govdeSiniri. E.g. with a limit of 1024 and 1000 bytes
        // held, at most 24 more are taken, and the loop stops once the total reaches the limit.
        sonuc.govde += yanit->read(govdeSiniri - sonuc.govde.size());
        if (sonuc.govde.size() >= govdeSiniri) {
            dolu = true;
            dongu.quit();
        }
    });
    QObject::connect(yanit.get(), &QNetworkReply::finished, &dongu, [&] {
        bitti = true;
        dongu.quit();
    });
    // Timeout guard: zero or negative values still give a 1 ms timer, so the loop always ends.
    QTimer::singleShot(std::max(zamanAsimiMs, 1), &dongu, &QEventLoop::quit);
    // User input is excluded while the probe runs; timers and network events are still processed.
    dongu.exec(QEventLoop::ExcludeUserInputEvents);

    // The status is read again after the loop, in case it became available without a
    // metaDataChanged being handled before the loop quit.
    durumuOku();
    // A finished reply is good only without a network error, and any body still buffered below the
    // limit is taken now. An unfinished one (timeout, status-only stop, full buffer) counts as
    // good only when the body limit was reached, so a status-only stop leaves tamam false.
    if (bitti) {
        sonuc.tamam = yanit->error() == QNetworkReply::NoError;
        if (!yalnizDurum && sonuc.govde.size() < govdeSiniri) {
            sonuc.govde += yanit->read(govdeSiniri - sonuc.govde.size());
        }
    } else {
        sonuc.tamam = dolu;
    }
    // Disconnected before aborting, so the signals abort can emit no longer reach the lambdas and
    // the result stays as decided above.
    QObject::disconnect(yanit.get(), nullptr, &dongu, nullptr);
    if (!bitti) {
        yanit->abort();
    }
    return sonuc;
}

// Loop, RAM, compressed-RAM, device-mapper, software-RAID, optical, floppy and network block
// devices are skipped by name prefix, so only other disks are asked for a serial.
bool diskSanal(const QString& ad) {
    static const QStringList onekler = {QStringLiteral("loop"), QStringLiteral("ram"),
                                        QStringLiteral("zram"), QStringLiteral("dm-"),
                                        QStringLiteral("md"),   QStringLiteral("sr"),
                                        QStringLiteral("fd"),   QStringLiteral("nbd")};
    return std::any_of(onekler.begin(), onekler.end(),
                       [&](const QString& onek) { return ad.startsWith(onek); });
}

// Names come in code-unit order, with hidden and system entries included, so the same machine
// always yields the same first disk.
QStringList siraliGirdiler(const QString& klasor) {
    QStringList adlar = QDir(klasor).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                               QDir::NoDotAndDotDot);
    std::sort(adlar.begin(), adlar.end());
    return adlar;
}

// Reads at most sinir bytes. A file that cannot be opened gives an empty array, which callers
// treat as absent.
QByteArray dosyaOku(const QString& yol, qint64 sinir = 4096) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        return {};
    }
    return dosya.read(sinir);
}

// The serial from the unit serial number page: four header bytes, then the text.
QString vpdSeri(const QByteArray& sayfa) {
    if (sayfa.size() <= 4) {
        return {};
    }
    // Byte 3 is the length of the serial, clamped to what was read; e.g. a length of 20 with only
    // 8 text bytes present gives those 8.
    const int uzunluk = std::min<int>(uchar(sayfa.at(3)), int(sayfa.size()) - 4);
    return QString::fromLatin1(sayfa.mid(4, uzunluk));
}

[[maybe_unused]] QString islemciNoCpuinfo() {
    // Up to 1 MiB is read; only the first processor's block is used.
    const QByteArray metin = dosyaOku(QStringLiteral("/proc/cpuinfo"), 1 << 20);
    if (metin.isEmpty()) {
        return {};
    }
    // The first processor's identifying lines: vendor, family, model, revision and features.
    static const QList<QByteArray> alanlar = {
        "vendor_id",   "cpu family", "model",        "stepping", "flags", "CPU implementer",
        "CPU variant", "CPU part",   "CPU revision", "Features", "cpu",   "isa"};
    QByteArray kaynak;
    // Blocks are separated by blank lines. Leading blank lines are skipped, and the first blank
    // line after a collected field ends the scan.
    for (const QByteArray& satir : metin.split('\n')) {
        if (satir.trimmed().isEmpty()) {
            if (!kaynak.isEmpty()) {
                break;
            }
            continue;
        }
        const int ayrac = satir.indexOf(':');
        // Keys compare exactly after trimming, so "model name" does not count as "model". The
        // whole trimmed line, value included, is collected.
        if (ayrac > 0 && alanlar.contains(satir.left(ayrac).trimmed())) {
            kaynak += satir.trimmed() + '\n';
        }
    }
    if (kaynak.isEmpty()) {
        return {};
    }
    // The collected lines are hashed. The first 16 hex digits, upper-cased, are split into four
    // groups of four to match the format IslemciNo gives on x86.
    const QByteArray ozet = QCryptographicHash::hash(kaynak, QCryptographicHash::Md5).toHex();
    const QString hex = QString::fromLatin1(ozet.left(16)).toUpper();
    return hex.mid(0, 4) + u'-' + hex.mid(4, 4) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4);
}

} // namespace

// One byte per code point via ansiBayt, so a character beyond U+FFFF gives a single '?' rather
// than two.
QByteArray AnsiBaytlari(const QString& metin) {
    QByteArray sonuc;
    sonuc.reserve(metin.size());
    for (char32_t kod : metin.toUcs4()) {
        sonuc.append(ansiBayt(kod));
    }
    return sonuc;
}

// Each byte gives exactly one UTF-16 unit, so the result has as many characters as the input has
// bytes.
QString AnsiMetni(const QByteArray& baytlar) {
    QString sonuc;
    sonuc.reserve(baytlar.size());
    for (char bayt : baytlar) {
        sonuc.append(QChar(ansiKodNoktasi(uchar(bayt))));
    }
    return sonuc;
}

QString IniOku(const QString& dosyaAdi, const QString& bolum, const QString& anahtar,
               const QString& varsayilan) {
    const auto ayarlar = iniAc(dosyaAdi);
    // An empty key is answered with the default without a lookup; a missing or unreadable file was
    // already handled by iniAc.
    if (!ayarlar || anahtar.isEmpty()) {
        return varsayilan;
    }
    const QString tamAnahtar = bolum + u'/' + anahtar;
    // contains() separates a missing key from one present with an empty value: the former gives
    // the default, the latter an empty text.
    if (!ayarlar->contains(tamAnahtar)) {
        return varsayilan;
    }
    return iniDegerMetni(ayarlar->value(tamAnahtar));
}

QMap<QString, QString> IniBolumOku(const QString& dosyaAdi, const QString& bolum) {
    QMap<QString, QString> sonuc;
    const auto ayarlar = iniAc(dosyaAdi);
    if (!ayarlar) {
        return sonuc;
    }
    // Only keys directly in the section are returned; a missing section yields an empty map.
    ayarlar->beginGroup(bolum);
    for (const QString& anahtar : ayarlar->childKeys()) {
        sonuc.insert(anahtar, iniDegerMetni(ayarlar->value(anahtar)));
    }
    ayarlar->endGroup();
    return sonuc;
}

bool IniYaz(const QString& dosyaAdi, const QString& bolum, const QString& anahtar,
            const QString& deger) {
    if (anahtar.isEmpty()) {
        return false;
    }
    const QString yol = iniYolu(dosyaAdi);
    if (QFileInfo(yol).isDir()) {
        return false;
    }
    // Narrowed before the write: the rewrite keeps the rights the file has.
    if (!SahibineOzelYap(yol)) {
        return false;
    }
    // By now the file exists, created empty if needed, so QSettings opens an existing owner-only
    // file.
    QSettings ayarlar(yol, QSettings::IniFormat);
    if (ayarlar.status() != QSettings::NoError) {
        return false;
    }
    ayarlar.setValue(bolum + u'/' + anahtar, deger);
    ayarlar.sync();
    // False when sync could not write, or when the rights cannot be set again afterwards.
    return ayarlar.status() == QSettings::NoError && SahibineOzelYap(yol);
}

bool SahibineOzelYap(const QString& yol) {
    // O_CREAT without O_TRUNC keeps existing content. The creation mode applies only to a new
    // file, so fchmod sets 0600 on an existing one too. Opening for writing fails on a file the
    // user may not write, and that gives false.
    const int fd = ::open(QFile::encodeName(yol).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    const bool tamam = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    // A failed close also gives false, even after fchmod succeeded.
    return ::close(fd) == 0 && tamam;
}

bool RegYaz(const QString& anahtarYolu, const QString& degerAdi, const QString& deger) {
    // A slash in the value name would be taken as a further key level, so such names are refused.
    if (degerAdi.isEmpty() || degerAdi.contains(u'/') || degerAdi.contains(u'\\')) {
        return false;
    }
    QString yol = anahtarYolu;
    // Both separators become '/', and empty parts are dropped. E.g. the path \Ayar\\Alt with value
    // name X gives the key Ayar/Alt/X.
    yol.replace(u'\\', u'/');
    QStringList parcalar = yol.split(u'/', Qt::SkipEmptyParts);
    parcalar.append(degerAdi);
    // The user-scope native store of the fixed organisation name. A store that cannot be written
    // gives false before anything is set.
    QSettings ayarlar(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"));
    if (ayarlar.status() != QSettings::NoError || !ayarlar.isWritable()) {
        return false;
    }
    ayarlar.setValue(parcalar.join(u'/'), deger);
    ayarlar.sync();
    return ayarlar.status() == QSettings::NoError;
}

// Prints the amount with fifteen significant digits and splits lira and kuruş at the point. The
// lira is padded to eighteen digits and spelled as six three-digit groups from KATRİLYON down to
// units. Kuruş takes the first two printed decimals, a single one filled with 0. E.g. 1234.5 gives
// lira 000000000000001234 and kuruş 50, so mode 0 returns BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR .
QString YaziylaTutar(double tutar, int mod) {
    static const QString birler[10] = {QString(),
                                       QStringLiteral("BİR"),
                                       QStringLiteral("İKİ"),
                                       QStringLiteral("ÜÇ"),
                                       QStringLiteral("DÖRT"),
                                       QStringLiteral("BEŞ"),
                                       QStringLiteral("ALTI"),
                                       QStringLiteral("YEDİ"),
                                       QStringLiteral("SEKİZ"),
                                       QStringLiteral("DOKUZ")};
    static const QString onlar[10] = {QString(),
                                      QStringLiteral("ON"),
                                      QStringLiteral("YİRMİ"),
                                      QStringLiteral("OTUZ"),
                                      QStringLiteral("KIRK"),
                                      QStringLiteral("ELLİ"),
                                      QStringLiteral("ALTMIŞ"),
                                      QStringLiteral("YETMİŞ"),
                                      QStringLiteral("SEKSEN"),
                                      QStringLiteral("DOKSAN")};
    static const QString grupAdlari[6] = {QStringLiteral("KATRİLYON"), QStringLiteral("TRİLYON"),
                                          QStringLiteral("MİLYAR"),    QStringLiteral("MİLYON"),
                                          QStringLiteral("BİN"),       QString()};

    if (tutar == 0) {
        tutar = 0; // no "-0"
    }
    // Fifteen significant digits: the plain text form of the amount; it needs an exponent from
    // 1e15 on and below 1e-4, and such amounts are refused like negative ones.
    const QString metin = QString::number(tutar, 'g', 15);
    // Only plain digits with an optional point pass, which rejects "-", "nan", "inf" and exponent
    // forms such as 1e+15.
    static const QRegularExpression bicim(QStringLiteral("^[0-9]+(\\.[0-9]*)?$"));
    if (!bicim.match(metin).hasMatch()) {
        throw EConvertError(
            QStringLiteral("'%1' yazıya çevrilebilecek bir tutar değil").arg(metin));
    }
    const qsizetype ayrac = metin.indexOf(u'.');
    QString lira = ayrac < 0 ? metin : metin.left(ayrac);
    QString kurus = ayrac < 0 ? QStringLiteral("00") : metin.mid(ayrac + 1, 2);
    // Eighteen digits make exactly six groups, one for each entry of grupAdlari.
    lira = lira.rightJustified(18, u'0');
    kurus = kurus.leftJustified(2, u'0');

    auto rakam = [](QChar c) { return c.unicode() - u'0'; };
    QString liraYazi;
    for (int g = 0; g < 6; ++g) {
        const int y = rakam(lira.at(g * 3));
        const int o = rakam(lira.at(g * 3 + 1));
        const int b = rakam(lira.at(g * 3 + 2));
        QString grup;
        if (y != 0) {
            // A hundreds digit of 1 is said YÜZ, not BİRYÜZ.
            grup += (y == 1 ? QString() : birler[y]) + QStringLiteral("YÜZ");
        }
        if (o != 0) {
            grup += onlar[o];
        }
        if (b != 0) {
            grup += birler[b];
        }
        // Empty groups add no name, so 1000000 gives BİRMİLYON without BİN.
        if (!grup.isEmpty()) {
            grup += grupAdlari[g];
        }
        // Only a thousands group that is exactly one drops BİR. So 1000 gives BİN, 1000000 keeps
        // BİRMİLYON, and 101000 gives YÜZBİRBİN.
        if (g == 4 && grup == QStringLiteral("BİRBİN")) {
            grup = QStringLiteral("BİN");
        }
        liraYazi += grup;
    }
    QString kurusYazi;
    // Zero kuruş, like zero lira, leaves its text empty; e.g. 0.5 in mode 0 gives .TL / ELLİ.KR .
    if (rakam(kurus.at(0)) != 0) {
        kurusYazi += onlar[rakam(kurus.at(0))];
    }
    if (rakam(kurus.at(1)) != 0) {
        kurusYazi += birler[rakam(kurus.at(1))];
    }

    // Any other mode returns empty only after the amount was checked, so an invalid amount still
    // throws.
    switch (mod) {
    case 0:
        return liraYazi + QStringLiteral(".TL / ") + kurusYazi + QStringLiteral(".KR ");
    case 1:
        return liraYazi + QStringLiteral(".TL ");
    case 2:
        return kurusYazi + QStringLiteral(".KR ");
    default:
        return {};
    }
}

// Code units are replaced one for one, so the length and every other character stay as they are.
QString TurkceHarfCevir(const QString& metin) {
    QString sonuc = metin;
    for (QChar& c : sonuc) {
        switch (c.unicode()) {
        case 0x015E: // Ş -> þ (the capital goes to the small thorn, on purpose)
            c = QChar(0x00FE);
            break;
        case 0x015F: // ş -> Þ
            c = QChar(0x00DE);
            break;
        case 0x0130: // İ -> Ý
            c = QChar(0x00DD);
            break;
        case 0x0131: // ı -> ý
            c = QChar(0x00FD);
            break;
        case 0x011E: // Ğ -> Ð
            c = QChar(0x00D0);
            break;
        case 0x011F: // ğ -> ð
            c = QChar(0x00F0);
            break;
        default:
            break;
        }
    }
    return sonuc;
}

// Keeps ASCII letters, digits and '-' only. Turkish letters, spaces and other punctuation are
// dropped; e.g. "AB Ç-1/2" gives "AB-12".
QString KarakterSuz(const QString& metin) {
    QString sonuc;
    for (QChar c : metin) {
        const char16_t k = c.unicode();
        if ((k >= u'0' && k <= u'9') || (k >= u'A' && k <= u'Z') || (k >= u'a' && k <= u'z') ||
            k == u'-') {
            sonuc.append(c);
        }
    }
    return sonuc;
}

// Packs bytes into six-bit groups, most significant bits first, each group an index into
// KodAlfabesi. Leftover bits are padded with zeros on the right into one last character. E.g. the
// single byte 0x41 gives indices 16 (0x41 >> 2) and 16 (the remaining bits 01 shifted to 010000).
QString KodlaBayt(const QByteArray& baytlar) {
    QString sonuc;
    // Room for ceil(4n/3) characters, the exact output length: three bytes make four characters,
    // one byte makes two.
    sonuc.reserve((baytlar.size() * 4 + 2) / 3);
    quint32 birikim = 0;
    int bitSayisi = 0;
    for (char bayt : baytlar) {
        birikim = (birikim << 8) | uchar(bayt);
        bitSayisi += 8;
        // Fewer than six bits stay pending after each step, so the accumulator never grows past 13
        // bits.
        while (bitSayisi > 5) {
            bitSayisi -= 6;
            sonuc.append(QLatin1Char(KodAlfabesi[(birikim >> bitSayisi) & 0x3F]));
            birikim &= (1u << bitSayisi) - 1;
        }
    }
    if (bitSayisi > 0) {
        sonuc.append(QLatin1Char(KodAlfabesi[(birikim << (6 - bitSayisi)) & 0x3F]));
    }
    return sonuc;
}

// Reverse of KodlaBayt: six bits per character, with a byte emitted once eight are collected.
// Trailing bits that do not fill a byte are dropped; e.g. two characters give 12 bits, which make
// one byte and four discarded bits.
QByteArray KodCozBayt(const QString& kod) {
    static const std::array<int, 128> sira = [] {
        std::array<int, 128> s{};
        s.fill(-1);
        for (int i = 0; i < 64; ++i) {
            s[uchar(KodAlfabesi[i])] = i;
        }
        return s;
    }();
    QByteArray sonuc;
    quint32 birikim = 0;
    int bitSayisi = 0;
    for (QChar c : kod) {
        // A code of 128 or above, or a character outside the alphabet, ends decoding; the bytes
        // decoded before it are returned.
        const int indeks = c.unicode() < 128 ? sira[c.unicode()] : -1;
        if (indeks < 0) {
            break;
        }
        birikim = (birikim << 6) | quint32(indeks);
        bitSayisi += 6;
        if (bitSayisi > 7) {
            bitSayisi -= 8;
            sonuc.append(char((birikim >> bitSayisi) & 0xFF));
            birikim &= (1u << bitSayisi) - 1;
        }
    }
    return sonuc;
}

// Each code point becomes one byte: up to U+00FF its own value, above that the code-page byte or
// '?'.
QString Kodla(const QString& metin) {
    QByteArray baytlar;
    baytlar.reserve(metin.size());
    for (char32_t kod : metin.toUcs4()) {
        baytlar.append(kod <= 0xFF ? char(kod) : ansiBayt(kod));
    }
    return KodlaBayt(baytlar);
}

// Bytes are read back as Latin-1, so a byte Kodla took from the code page comes back as the
// Latin-1 character of that value.
QString KodCoz(const QString& kod) {
    return QString::fromLatin1(KodCozBayt(kod));
}

// Hashes the code-page bytes, so every character without a byte is hashed as '?'.
QString MD5Hex(const QString& metin) {
    return QString::fromLatin1(
        QCryptographicHash::hash(AnsiBaytlari(metin), QCryptographicHash::Md5).toHex().toUpper());
}

QString ProgramVersiyonu() {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(B2B_VERSION_MAJOR)
        .arg(B2B_VERSION_MINOR)
        .arg(B2B_VERSION_PATCH)
        .arg(B2B_VERSION_TWEAK);
}

// Both paths are resolved through links. A file that does not exist resolves to empty and gets no
// version.
QString DosyaVersiyonu(const QString& dosyaAdi) {
    if (dosyaAdi.isEmpty() || !QCoreApplication::instance()) {
        return {};
    }
    const QString hedef = QFileInfo(dosyaAdi).canonicalFilePath();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (hedef.isEmpty() || hedef != program) {
        return {};
    }
    return ProgramVersiyonu();
}

bool URLKontrol(const QString& adres, int zamanAsimiMs) {
    QString tam = adres.trimmed();
    const QString kucuk = tam.toLower();
    if (!kucuk.startsWith(QStringLiteral("https://")) &&
        !kucuk.startsWith(QStringLiteral("http://"))) {
        tam.prepend(QStringLiteral("http://"));
    }
    const THttpSonuc sonuc = httpGet(QUrl(tam, QUrl::StrictMode), zamanAsimiMs, false, true,
                                     QByteArrayLiteral("InetURL:/1.0"), 0);
    return sonuc.durum == 200 || sonuc.durum == 302;
}

// Host and port are checked first; a blank host or a port outside 1-65535 gives false without a
// connection attempt.
bool PortKontrol(const QString& host, int port, int zamanAsimiMs) {
    if (host.trimmed().isEmpty() || port <= 0 || port > 65535) {
        return false;
    }
    QTcpSocket soket;
    soket.connectToHost(host.trimmed(), quint16(port));
    // Blocks for up to the timeout, at least 1 ms; the socket is aborted at once whatever the
    // outcome.
    const bool baglandi = soket.waitForConnected(std::max(zamanAsimiMs, 1));
    soket.abort();
    return baglandi;
}

QString DisIPAl(const QString& servisAdresi, int zamanAsimiMs) {
    const QUrl adres(servisAdresi.trimmed(), QUrl::StrictMode);
    const QString sema = adres.scheme().toLower();
    if (sema != QStringLiteral("http") && sema != QStringLiteral("https")) {
        return {};
    }
    // Redirects are followed unless they go from https to http. At most 1024 body bytes are kept,
    // and a body that fills them counts as successful even if the reply had not finished.
    const THttpSonuc sonuc = httpGet(adres, zamanAsimiMs, true, false, QByteArray(), 1024);
    if (!sonuc.tamam || sonuc.durum < 200 || sonuc.durum > 299) {
        return {};
    }
    // The body is decoded as UTF-8, trimmed and cut to 20 characters.
    return QString::fromUtf8(sonuc.govde).trimmed().left(20);
}

QString DiskSeriNo() {
    return DiskSeriNo(QStringLiteral("/sys/block"), QStringLiteral("/dev/disk/by-id"));
}

// Works in two passes. First, each non-virtual entry in the block folder, in name order, is asked
// for its device serial file and then its serial page. Only when none gives a non-empty filtered
// serial are the by-id names tried.
QString DiskSeriNo(const QString& sysBlockKlasoru, const QString& diskByIdKlasoru) {
    const QDir blok(sysBlockKlasoru);
    for (const QString& ad : siraliGirdiler(sysBlockKlasoru)) {
        if (diskSanal(ad)) {
            continue;
        }
        const QString aygit = blok.filePath(ad + QStringLiteral("/device"));
        QString seri =
            KarakterSuz(QString::fromLatin1(dosyaOku(aygit + QStringLiteral("/serial"))).trimmed());
        if (seri.isEmpty()) {
            seri = KarakterSuz(vpdSeri(dosyaOku(aygit + QStringLiteral("/vpd_pg80"))).trimmed());
        }
        if (!seri.isEmpty()) {
            return seri;
        }
    }

    // udev names end in "_<serial>"; partitions and the identifier-only names are skipped.
    static const QStringList onekler = {QStringLiteral("ata-"),  QStringLiteral("mmc-"),
                                        QStringLiteral("nvme-"), QStringLiteral("scsi-"),
                                        QStringLiteral("usb-"),  QStringLiteral("virtio-")};
    // Names must start with a bus prefix. Partition links and the nvme-eui. and nvme-nvme.
    // identifier links are skipped.
    for (const QString& ad : siraliGirdiler(diskByIdKlasoru)) {
        const auto onek = std::find_if(onekler.begin(), onekler.end(),
                                       [&](const QString& o) { return ad.startsWith(o); });
        if (onek == onekler.end() || ad.contains(QStringLiteral("-part")) ||
            ad.startsWith(QStringLiteral("nvme-eui.")) ||
            ad.startsWith(QStringLiteral("nvme-nvme."))) {
            continue;
        }
        const QString govde = ad.mid(onek->size());
        // Takes everything after the last '_' once the prefix is removed; e.g. ata-MODEL_X_SN123
        // gives SN123, and a name with no '_' uses its whole remainder.
        const QString seri = KarakterSuz(govde.mid(govde.lastIndexOf(u'_') + 1));
        if (!seri.isEmpty()) {
            return seri;
        }
    }
    return {};
}

// On x86 the text is built from cpuid leaf 1, elsewhere from a digest of /proc/cpuinfo; both give
// four dash-separated groups of four upper-case hex digits.
QString IslemciNo() {
#ifdef B2B_CPUID
    // Leaf 1: feature flags (EDX) and signature with family, model and stepping (EAX); the
    // vendor's own encoding of both is what makes the text differ between processor kinds.
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid returns 0 when leaf 1 is not supported; the cpuinfo digest is used then.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        return islemciNoCpuinfo();
    }
    auto grup = [](unsigned int deger) {
        return QStringLiteral("%1").arg(deger & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
    };
    // Each group is the low 16 bits of its value as four zero-padded upper-case hex digits; e.g.
    // EAX 0x000906EA yields 0009-06EA as the last two groups.
    return grup(edx >> 16) + u'-' + grup(edx) + u'-' + grup(eax >> 16) + u'-' + grup(eax);
#else
    return islemciNoCpuinfo();
#endif
}
