#pragma once

#include <QDateTime>
#include <QString>

// The error log beside the program file: one line per unhandled error.
class THataGunlugu {
public:
    explicit THataGunlugu(QString dosyaYolu);

    // "<date> <time> : <window> :  : <class> : <text>"
    static QString satir(const QDateTime& zaman, const QString& aktifPencere, const QString& sinif,
                         const QString& metin);
    // Appends one line; the file is created when missing and closed after every line.
    bool ekle(const QString& aktifPencere, const QString& sinif, const QString& metin) const;

    // The log of a program file: same name, extension ".log".
    static QString programGunlugu(const QString& programDosyasi);
    const QString& dosyaYolu() const { return m_dosyaYolu; }

private:
    QString m_dosyaYolu;
};

// True when an error text shows that the database connection was lost.
bool HataKontrol(const QString& hataMetni);
