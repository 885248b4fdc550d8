/*
 * Writes the error log and recognises errors that mean the database connection was lost. satir
 * builds one log line from a time, the active window, an error class and a text. ekle stamps that
 * line with the current time and appends it to the file given at construction, opening and closing
 * the file on each call. programGunlugu derives the log path from the program file. HataKontrol
 * compares an error text with a fixed list of connection-loss fragments.
 */
#include "core/HataGunlugu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

THataGunlugu::THataGunlugu(QString dosyaYolu) : m_dosyaYolu(std::move(dosyaYolu)) {}

QString THataGunlugu::satir(const QDateTime& zaman, const QString& aktifPencere,
                            const QString& sinif, const QString& metin) {
    const QLocale yerel;
    // Carriage returns and line feeds become spaces, so a multi-line error text stays on one log
    // line; "a\r\nb" becomes "a  b".
    QString tekSatir = metin;
    tekSatir.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The date and time are formatted by the default locale, so the look of the stamp follows the
    // system's regional settings.
    return yerel.toString(zaman.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           yerel.toString(zaman.time(), QLocale::LongFormat) + QStringLiteral(" : ") +
           aktifPencere + QStringLiteral(" : ") + QStringLiteral(" : ") + sinif +
           QStringLiteral(" : ") + tekSatir;
}

bool THataGunlugu::ekle(const QString& aktifPencere, const QString& sinif,
                        const QString& metin) const {
    QFile dosya(m_dosyaYolu);
    // If the file cannot be opened (for example, a folder that is not writable), the result is
    // false; nothing is thrown.
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QByteArray veri =
        satir(QDateTime::currentDateTime(), aktifPencere, sinif, metin).toUtf8() + '\n';
    // The result is true only when every byte was written; a short write counts as a failure.
    return dosya.write(veri) == veri.size();
}

QString THataGunlugu::programGunlugu(const QString& programDosyasi) {
    const QFileInfo bilgi(programDosyasi);
    // completeBaseName drops only the last suffix, so "dir/app.exe" gives "dir/app.log", and a
    // file "app" with no suffix gives "dir/app.log".
    return bilgi.absoluteDir().filePath(bilgi.completeBaseName() + QStringLiteral(".log"));
}

bool HataKontrol(const QString& hataMetni) {
    static const char* const KopmaMetinleri[] = {
        "Parametre nesnesi hatalı tanımlanmış.",
        "cannot perform this operation on a closed dataset",
        "[DBNETLIB][Connection",
        "Bağlantı başarısız oldu",
        "Socket Error # 10053",
        "Socket Error # 10054",
        // What PostgreSQL and its client library say when the connection is gone.
        "server closed the connection unexpectedly",
        "terminating connection due to administrator command",
        "no connection to the server",
        "could not send data to server",
        "could not receive data from server",
        "connection to server",
        "Connection refused",
        "SSL connection has been closed unexpectedly",
        // An encrypted connection cut without the server's farewell.
        "SSL SYSCALL error",
    };
    for (const char* kopma : KopmaMetinleri) {
        // Each fragment may appear anywhere in the text, in any letter case, so a longer server
        // message that contains it still counts; the first match returns true.
        if (hataMetni.contains(QString::fromUtf8(kopma), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
