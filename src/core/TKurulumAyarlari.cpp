/*
 * Reads and writes the "Kurulum" section of Kurulum.ini in the program folder as a map of key to
 * text, and derives typed values from that map. Oku loads the section with IniBolumOku, and Yaz
 * writes each held value back through QSettings, restricting the file to its owner before and
 * after. Sabitler and SabitlerGecerli parse the routine key, the marker and the ISO start date.
 * AnahtarMetni combines the decoded program key with those constants through AnahtarUret.
 * GirisModu and TerminalNo map malformed values to -1 and 0.
 */
#include "core/TKurulumAyarlari.h"

#include "core/uUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace {

// The regex alone accepts any length, including empty, so the size test is what fixes the length;
// for example "00ff" with uzunluk 8 fails.
bool hexMi(const QString& metin, int uzunluk) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return metin.size() == uzunluk && hex.match(metin).hasMatch();
}

// Any text other than a trimmed yyyy-MM-dd date gives an invalid QDate, which SabitlerGecerli
// rejects.
QDate tarih(const QString& metin) {
    return QDate::fromString(metin.trimmed(), Qt::ISODate);
}

} // namespace

QString TKurulumAyarlari::DosyaYolu(const QString& programKlasoru) {
    return QDir(programKlasoru).filePath(DosyaAdi);
}

TKurulumAyarlari TKurulumAyarlari::Oku(const QString& programKlasoru) {
    TKurulumAyarlari ayarlar;
    ayarlar.m_degerler = IniBolumOku(DosyaYolu(programKlasoru), Bolum);
    return ayarlar;
}

bool TKurulumAyarlari::Yaz(const QString& programKlasoru) const {
    const QString yol = DosyaYolu(programKlasoru);
    // A directory at the path would make QSettings fail, so the method refuses before changing any
    // permissions.
    if (QFileInfo(yol).isDir()) {
        return false;
    }
    // The file holds the enciphered database login: its owner's alone, before and after.
    if (!SahibineOzelYap(yol)) {
        return false;
    }
    QSettings dosya(yol, QSettings::IniFormat);
    if (dosya.status() != QSettings::NoError) {
        return false;
    }
    dosya.beginGroup(Bolum);
    for (auto it = m_degerler.cbegin(); it != m_degerler.cend(); ++it) {
        dosya.setValue(it.key(), it.value());
    }
    dosya.endGroup();
    dosya.sync();
    // Success needs both a clean sync and the second permission step, so a file left with wider
    // rights counts as a failure.
    return dosya.status() == QSettings::NoError && SahibineOzelYap(yol);
}

TAnahtarSabitleri TKurulumAyarlari::Sabitler() const {
    TAnahtarSabitleri sabitler;
    const QString rutin = Deger(KurulumAnahtari::RutinAnahtari).trimmed();
    // Thirty-two hex digits decode to 16 bytes; a malformed value leaves rutinAnahtari at its
    // default.
    if (hexMi(rutin, 32)) {
        sabitler.rutinAnahtari = QByteArray::fromHex(rutin.toLatin1());
    }
    const QString isaret = Deger(KurulumAnahtari::Isaret).trimmed();
    if (hexMi(isaret, 8)) {
        // Eight hex digits always fit in 32 bits, so toUInt cannot overflow; for example
        // "0000002A" gives 42.
        sabitler.isaret = isaret.toUInt(nullptr, 16);
    }
    sabitler.baslangicTarihi = tarih(Deger(KurulumAnahtari::BaslangicTarihi));
    return sabitler;
}

bool TKurulumAyarlari::SabitlerGecerli() const {
    return hexMi(Deger(KurulumAnahtari::RutinAnahtari).trimmed(), 32) &&
           hexMi(Deger(KurulumAnahtari::Isaret).trimmed(), 8) &&
           tarih(Deger(KurulumAnahtari::BaslangicTarihi)).isValid();
}

QString TKurulumAyarlari::AnahtarMetni() const {
    const QString programKey = ProgramKey().trimmed();
    // Without a program key no key text is derived, and every later decipherment gets an empty key
    // text.
    if (programKey.isEmpty()) {
        return {};
    }
    return AnahtarUret(KodCozBayt(programKey), Sabitler());
}

int TKurulumAyarlari::GirisModu() const {
    const QString deger = Deger(KurulumAnahtari::GirisModu).trimmed();
    // Only an exact "0" or "1" after trimming counts; "01" or "2" gives -1.
    if (deger == QLatin1String("0"))
        return 0;
    if (deger == QLatin1String("1"))
        return 1;
    return -1;
}

int TKurulumAyarlari::TerminalNo() const {
    bool tamam = false;
    const int no = Deger(KurulumAnahtari::TerminalNo).trimmed().toInt(&tamam);
    // "7" gives 7, while "13", "-1" or "abc" give 0.
    return tamam && no >= 1 && no <= 12 ? no : 0;
}
