#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Small stateless routines shared by the whole program.

// --- Single-byte text ------------------------------------------------------------------------
// The program's single-byte form of a text is the Windows Turkish code page (1254). We carry our
// own table of it instead of asking ICU, so the bytes never depend on how Qt was built. Characters
// the code page lacks become '?', as the Windows conversion does.
QByteArray AnsiBaytlari(const QString& metin);
QString AnsiMetni(const QByteArray& baytlar);

// --- INI files and the settings store ---------------------------------------------------------
// A relative file name is taken from the program folder. Missing file, section or key gives the
// default; a file that exists but cannot be read shows "Ini dosyadan okunamadı" and gives the
// default. Sections and keys are case-sensitive.
QString IniOku(const QString& dosyaAdi, const QString& bolum, const QString& anahtar,
               const QString& varsayilan);
// Every key of one section; empty when the file or section is missing (same error handling).
QMap<QString, QString> IniBolumOku(const QString& dosyaAdi, const QString& bolum);
// The file ends up readable and writable by its owner only, also when it had wider rights.
bool IniYaz(const QString& dosyaAdi, const QString& bolum, const QString& anahtar,
            const QString& deger);
// Creates the file empty when missing and leaves it readable and writable by its owner only;
// false when neither can be done. For files that hold enciphered logins.
bool SahibineOzelYap(const QString& yol);
// Writes into the user's native settings store of organisation "Velmora". The path may use '\'
// or '/' between its parts; a value name holding a slash cannot be stored and gives false.
bool RegYaz(const QString& anahtarYolu, const QString& degerAdi, const QString& deger);

// --- Texts ------------------------------------------------------------------------------------
// Amount in Turkish words, cheque style. Mode 0 lira and kuruş, 1 lira only, 2 kuruş only; other
// modes give an empty text. Negative, non-finite and very large or very small amounts (whose
// plain text needs an exponent) throw EConvertError.
QString YaziylaTutar(double tutar, int mod);
// Turns the six Turkish letters into the Latin-1 letters the server-side search function expects.
QString TurkceHarfCevir(const QString& metin);
// Keeps 0-9, A-Z, a-z and '-'.
QString KarakterSuz(const QString& metin);

// --- Six-bit codec ----------------------------------------------------------------------------
// The alphabet of the codec; every encoded value of an installation is written with it.
extern const char* const KodAlfabesi;
// Characters up to U+00FF are encoded by their code, so they always come back unchanged; other
// characters go in as their Turkish code page byte (ş as 0xFE, decoded back as þ) or as '?'.
QString Kodla(const QString& metin);
// Stops at the first character outside the alphabet and returns what was decoded before it.
QString KodCoz(const QString& kod);
// The byte forms underneath: exact for any byte sequence.
QString KodlaBayt(const QByteArray& baytlar);
QByteArray KodCozBayt(const QString& kod);

// MD5 of the single-byte form, 32 upper-case hex digits.
QString MD5Hex(const QString& metin);

// --- Versions ---------------------------------------------------------------------------------
// "major.minor.patch.tweak" of this build.
QString ProgramVersiyonu();
// The version of our own program file; other files carry no version, so empty.
QString DosyaVersiyonu(const QString& dosyaAdi);

// --- Network ----------------------------------------------------------------------------------
// These block the caller; URLKontrol and DisIPAl run a local event loop (no user input).
// True when the address answers HTTP 200 or 302 (redirects are not followed).
bool URLKontrol(const QString& adres, int zamanAsimiMs = 5000);
// True when a TCP connection to host:port can be opened.
bool PortKontrol(const QString& host, int port, int zamanAsimiMs = 3000);
// The caller's public address as the service answers it: white space removed, at most 20
// characters; empty on any error or when no service is set.
QString DisIPAl(const QString& servisAdresi, int zamanAsimiMs = 5000);

// --- Machine identifiers ----------------------------------------------------------------------
// Serial of the first disk (by name) that reports one, filtered by KarakterSuz; empty when none.
QString DiskSeriNo();
// Same, reading the given folders in place of /sys/block and /dev/disk/by-id.
QString DiskSeriNo(const QString& sysBlockKlasoru, const QString& diskByIdKlasoru);
// Processor identification "XXXX-XXXX-XXXX-XXXX"; empty when it cannot be read.
QString IslemciNo();
