#pragma once

#include "core/Sifreleme.h"

#include <QMap>
#include <QString>

// Key names of section "Kurulum" in Kurulum.ini.
namespace KurulumAnahtari {
inline const QString ProgramKey = QStringLiteral("ProgramKey");           // six-bit text
inline const QString RutinAnahtari = QStringLiteral("RutinAnahtari");     // 32 hex digits
inline const QString Isaret = QStringLiteral("Isaret");                   // 8 hex digits
inline const QString BaslangicTarihi = QStringLiteral("BaslangicTarihi"); // yyyy-MM-dd
inline const QString UserName = QStringLiteral("UserName");               // triple DES text
inline const QString Password = QStringLiteral("Password");               // triple DES text
inline const QString Database = QStringLiteral("Database");               // triple DES text
inline const QString EmailPass = QStringLiteral("EmailPass");             // six-bit text
inline const QString DisIPServisi = QStringLiteral("DisIPServisi");       // URL
inline const QString CompanyWeb = QStringLiteral("CompanyWeb");           // URL, optional
inline const QString GirisModu = QStringLiteral("GirisModu");             // 0 sales rep, 1 dealer
inline const QString TerminalNo = QStringLiteral("TerminalNo");           // 1..12
inline const QString IlkSifre = QStringLiteral("IlkSifre");               // what new accounts get
inline const QString ZeltoHost = QStringLiteral("ZeltoHost"); // "0": presence service in use
// The CA file that signed the database server's certificate; relative to the program folder.
inline const QString SunucuSertifikasi = QStringLiteral("SunucuSertifikasi");
// The remote-support program or address; empty: the login window offers no "Yardım".
inline const QString UzakYardim = QStringLiteral("UzakYardimProgrami");
} // namespace KurulumAnahtari

// The installation settings file "Kurulum.ini" beside the program: the keys and constants an
// installation is prepared with. A missing file or key reads as an empty text. New keys need no
// code here: read them with Deger(), write them with setDeger().
class TKurulumAyarlari {
public:
    static inline const QString DosyaAdi = QStringLiteral("Kurulum.ini");
    static inline const QString Bolum = QStringLiteral("Kurulum");

    TKurulumAyarlari() = default;

    static QString DosyaYolu(const QString& programKlasoru);
    static TKurulumAyarlari Oku(const QString& programKlasoru);
    // Writes every value held; keys of the file that are not held stay as they are. The file
    // ends up readable and writable by its owner only.
    bool Yaz(const QString& programKlasoru) const;

    QString Deger(const QString& anahtar) const { return m_degerler.value(anahtar); }
    void setDeger(const QString& anahtar, const QString& deger) { m_degerler[anahtar] = deger; }
    const QMap<QString, QString>& Degerler() const { return m_degerler; }

    QString ProgramKey() const { return Deger(KurulumAnahtari::ProgramKey); }
    QString UserName() const { return Deger(KurulumAnahtari::UserName); }
    QString Password() const { return Deger(KurulumAnahtari::Password); }
    QString Database() const { return Deger(KurulumAnahtari::Database); }
    QString EmailPass() const { return Deger(KurulumAnahtari::EmailPass); }
    QString DisIPServisi() const { return Deger(KurulumAnahtari::DisIPServisi); }
    QString CompanyWeb() const { return Deger(KurulumAnahtari::CompanyWeb); }
    // The workstation's login mode (0 sales representative, 1 dealer); -1 when not set up.
    int GirisModu() const;
    // The workstation's terminal number 1..12; 0 when not set up.
    int TerminalNo() const;
    QString IlkSifre() const { return Deger(KurulumAnahtari::IlkSifre); }

    // The key-derivation constants; unreadable parts count as zero (or an invalid date).
    TAnahtarSabitleri Sabitler() const;
    // True when the routine key, marker and start date are all well formed.
    bool SabitlerGecerli() const;
    // The key text of every decipherment; empty when the file holds no program key.
    QString AnahtarMetni() const;

private:
    QMap<QString, QString> m_degerler;
};
