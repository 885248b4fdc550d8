#pragma once

#include "core/TKurulumAyarlari.h"

#include <QString>
#include <QStringList>

#include <optional>

// Keys of the update source in section "Kurulum" of Kurulum.ini.
namespace GuncellemeAnahtari {
inline const QString Host = QStringLiteral("GuncellemeHost");               // FTP server
inline const QString Port = QStringLiteral("GuncellemePort");               // empty: 21
inline const QString Kullanici = QStringLiteral("GuncellemeKullanici");     // FTP user
inline const QString Sifre = QStringLiteral("GuncellemeSifre");             // AES text
inline const QString AcikAnahtar = QStringLiteral("GuncellemeAcikAnahtar"); // Base64, 32 bytes
inline const QString ZamanAsimi = QStringLiteral("GuncellemeZamanAsimi");   // seconds, optional
} // namespace GuncellemeAnahtari

// What an installation is prepared with.
struct TAyarlarGirdisi {
    QString klasor;
    QString host;
    QString hostLocal; // empty: the same as host
    QString port;
    QString dbKullanici;
    QString dbSifre;
    QString veritabani;
    std::optional<QString> mailSifre;    // not given: Kurulum.ini keeps its value
    std::optional<QString> disIPServisi; // not given: Kurulum.ini keeps its value
    std::optional<QString> girisModu;    // "0" sales representative, "1" dealer
    std::optional<QString> terminalNo;   // "1".."12"
    std::optional<QString> zeltoHost;    // "0" the presence service is used, "1" it is not
    std::optional<QString> uzakYardim;   // remote-support program or address; empty: none
    // The CA file of the database server's certificate, as Kurulum.ini keeps it (a relative
    // path is relative to the program folder); not given: Kurulum.ini keeps its value.
    std::optional<QString> sunucuSertifikasi;
    // The update source; each one not given keeps the value Kurulum.ini has.
    std::optional<QString> guncellemeHost;
    std::optional<QString> guncellemePort;
    std::optional<QString> guncellemeKullanici;
    std::optional<QString> guncellemeSifre;
    std::optional<QString> guncellemeAnahtarDosyasi; // the publisher's public key file
    bool yardim = false;
};

// Writes the enciphered settings of an installation: Kurulum.ini (constants and database login)
// and section Connect of Ayarlar.ini. Constants already in a Kurulum.ini are kept, so running it
// again changes no key; missing ones get the fixed defaults. Other sections of Ayarlar.ini (the
// remembered login values) and unknown keys of Kurulum.ini stay as they are.
class TAyarlarHazirlayici {
public:
    // The password the server gives new accounts; the program asks for a change after it.
    static inline const QString VarsayilanIlkSifre = QStringLiteral("vlm");

    // The constants a new installation gets.
    static TKurulumAyarlari VarsayilanSabitler();

    // Reads the arguments (the first is the program name). Null with the reason on a bad
    // command line; missing required options are reported by Denetle().
    static std::optional<TAyarlarGirdisi> KomutSatiri(const QStringList& argumanlar, QString* hata);
    // Empty when the input can be written; otherwise the reason, in Turkish.
    static QString Denetle(const TAyarlarGirdisi& girdi);
    // Checks and writes both files; false with the reason when anything fails.
    static bool Hazirla(const TAyarlarGirdisi& girdi, QString* hata = nullptr);

    static QString Kullanim();

    // The installation's form of the publisher's public key (Base64 of the 32 raw Ed25519
    // bytes) from a key file holding PEM or that Base64 text; empty when it is neither.
    static QString GuncellemeAnahtariMetni(const QByteArray& icerik);
};
