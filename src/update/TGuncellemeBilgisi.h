#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct evp_pkey_st;

// The publisher's Ed25519 key: the public half alone (installations) or the pair (publishing).
class TEd25519Anahtar {
public:
    TEd25519Anahtar() = default;

    // A new random pair.
    static TEd25519Anahtar Uret();
    // The pair from its 32-byte seed.
    static TEd25519Anahtar OzelHam(const QByteArray& tohum);
    // The pair from a PKCS#8 PEM text.
    static TEd25519Anahtar OzelPem(const QByteArray& pem);
    // The public half as the installation keeps it: Base64 of the 32 raw bytes, or PEM.
    static TEd25519Anahtar Acik(const QByteArray& metin);

    bool gecerli() const { return bool(m_anahtar); }
    bool ozelVar() const { return m_ozel; }

    QByteArray OzelPemMetni() const;
    QByteArray AcikPemMetni() const;
    QByteArray AcikHam() const;
    // The installation's form of the public half (Base64 of the raw bytes).
    QString AcikMetin() const;

    // 64 bytes; empty without a private half.
    QByteArray Imzala(const QByteArray& veri) const;
    bool Dogrula(const QByteArray& veri, const QByteArray& imza) const;

private:
    std::shared_ptr<evp_pkey_st> m_anahtar;
    bool m_ozel = false;
};

// One file of an update: its path below the program folder ('/' between the parts), its size and
// its SHA-256 digest (32 bytes).
struct TGuncellemeDosyasi {
    QString ad;
    qint64 boyut = 0;
    QByteArray sha256;

    bool operator==(const TGuncellemeDosyasi&) const = default;
};

// The information file "MOupdate.inf" in the company's folder of the update server. Text in UTF-8,
// every line ended by "\n":
//
//   MOUPDATE 2
//   surum=1.0.0.2
//   firma=velmora                                             (the company folder it is for)
//   dosya=<path> <size in bytes> <SHA-256, 64 hex digits>     (one line per file, at least one)
//   imza=<Base64 of the Ed25519 signature of every byte before this line>
//
// Paths use '/', are relative and may hold spaces; size and digest are the last two fields.
// The company is signed with the rest, so a file published for one company's folder is refused
// in another's.
class TGuncellemeBilgisi {
public:
    static inline const QString DosyaAdi = QStringLiteral("MOupdate.inf");
    static inline const QByteArray Baslik = QByteArrayLiteral("MOUPDATE 2");
    static constexpr qint64 EnBuyukBilgiBoyutu = 1 << 20;
    static constexpr qint64 EnBuyukDosyaBoyutu = qint64(1) << 30;
    static constexpr int EnFazlaDosya = 10000;

    QString surum;
    QString firma;
    QList<TGuncellemeDosyasi> dosyalar;

    qint64 ToplamBoyut() const;
    // The signed part: every line but the signature.
    QByteArray Govde() const;

    // A body followed by its signature line; empty when the key cannot sign.
    static QByteArray Imzala(const QByteArray& govde, const TEd25519Anahtar& ozelAnahtar);
    // Checks the signature first, then every rule of the body. Null with the reason (Turkish)
    // when anything is wrong.
    static std::optional<TGuncellemeBilgisi>
    Oku(const QByteArray& metin, const TEd25519Anahtar& acikAnahtar, QString* hata = nullptr);
    // The rules of the body alone (the publisher checks its own output with them).
    static std::optional<TGuncellemeBilgisi> GovdeOku(const QByteArray& govde,
                                                      QString* hata = nullptr);

    // Empty when the path may be installed; otherwise why not.
    static QString AdDenetle(const QString& ad);
    // Four dot-separated numbers, as the program's own version.
    static bool SurumGecerli(const QString& surum);
    // Negative, zero or positive as a is older than, the same as or newer than b, number by
    // number; only for valid versions.
    static int SurumKarsilastir(const QString& a, const QString& b);
    // A company code usable as a folder of the update server.
    static bool FirmaGecerli(const QString& firma);
};

// SHA-256 of a file; empty when it cannot be read. The size read goes to `boyut`.
QByteArray DosyaSha256(const QString& yol, qint64* boyut = nullptr);
