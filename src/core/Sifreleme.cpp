/*
 * Derives the installation's key text and enciphers or deciphers the stored settings. AnahtarUret
 * runs a small Feistel network over the program key and the installation constants. SifreAnahtari
 * turns a key text into the 16-byte cipher key. blokSifrele builds the closing count block and
 * enciphers through ecb; blokCoz deciphers and checks that same layout. The four public functions
 * only choose the cipher and its block size.
 */
#include "core/Sifreleme.h"

#include "core/uUtilities.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <memory>
#include <optional>

namespace {

quint32 fnv1a32(const QByteArray& veri) {
    // FNV-1a 32: the offset basis, then for each byte an XOR followed by a multiply by the prime,
    // wrapping modulo 2^32.
    quint32 h = 0x811C9DC5u;
    for (char c : veri) {
        h ^= uchar(c);
        h *= 0x01000193u;
    }
    return h;
}

quint32 rotl32(quint32 x, int n) {
    // n must stay within 1..31, because a shift by 32 is undefined; the only caller passes 16.
    return (x << n) | (x >> (32 - n));
}

quint32 mix32(quint32 x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

struct TCtxSilici {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// ECB without padding over whole blocks; null on any failure.
std::optional<QByteArray> ecb(const EVP_CIPHER* sifre, const QByteArray& anahtar,
                              const QByteArray& veri, bool sifrele) {
    std::unique_ptr<EVP_CIPHER_CTX, TCtxSilici> ctx(EVP_CIPHER_CTX_new());
    // The key must be exactly the cipher's key length; the 16 bytes of MD5 fit both two-key triple
    // DES and AES-128.
    if (!sifre || !ctx || anahtar.size() != EVP_CIPHER_get_key_length(sifre)) {
        return std::nullopt;
    }
    if (EVP_CipherInit_ex(ctx.get(), sifre, nullptr,
                          reinterpret_cast<const unsigned char*>(anahtar.constData()), nullptr,
                          sifrele ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
        return std::nullopt;
    }
    // The buffer gets one spare block, because the library may write up to a block more than its
    // input.
    QByteArray cikti(veri.size() + EVP_CIPHER_get_block_size(sifre), Qt::Uninitialized);
    int yazilan = 0;
    int son = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cikti.data()), &yazilan,
                         reinterpret_cast<const unsigned char*>(veri.constData()),
                         int(veri.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cikti.data()) + yazilan,
                           &son) != 1) {
        return std::nullopt;
    }
    cikti.resize(yazilan + son);
    return cikti;
}

QString blokSifrele(const EVP_CIPHER* sifre, int blok, const QString& acikMetin,
                    const QString& anahtarMetni) {
    if (anahtarMetni.isEmpty()) {
        return {};
    }
    QByteArray veri = AnsiBaytlari(acikMetin);
    // Worked example with 8-byte blocks and 13 input bytes: kalan is 5, the first 8 bytes stay as
    // they are, and the last block is the 5 leftover bytes, 2 zero bytes and the byte 5. With 16
    // input bytes kalan is 0, and a block of seven zeros and a 0 is still appended.
    const int kalan = int(veri.size() % blok);
    QByteArray sonBlok = veri.right(kalan);
    veri.chop(kalan);
    sonBlok.append(QByteArray(blok - 1 - kalan, '\0'));
    sonBlok.append(char(kalan));
    veri.append(sonBlok);
    const auto sifreli = ecb(sifre, SifreAnahtari(anahtarMetni), veri, true);
    return sifreli ? QString::fromLatin1(sifreli->toBase64()) : QString();
}

QString blokCoz(const EVP_CIPHER* sifre, int blok, const QString& sifreliMetin,
                const QString& anahtarMetni) {
    if (anahtarMetni.isEmpty()) {
        return {};
    }
    const auto cozum = QByteArray::fromBase64Encoding(sifreliMetin.trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    // Bad Base64, an empty result and a length that is not a whole number of blocks are all
    // rejected before any deciphering.
    if (!cozum || cozum.decoded.isEmpty() || cozum.decoded.size() % blok != 0) {
        return {};
    }
    const auto acik = ecb(sifre, SifreAnahtari(anahtarMetni), cozum.decoded, false);
    if (!acik || acik->size() != cozum.decoded.size()) {
        return {};
    }
    const QByteArray sonBlok = acik->right(blok);
    // The last byte holds the count of leftover bytes; a value of the block size or more cannot
    // come from blokSifrele.
    const int kalan = uchar(sonBlok.at(blok - 1));
    if (kalan >= blok) {
        return {};
    }
    // The fill between the data and the count is zero; anything else is a wrong key or damage.
    for (int i = kalan; i < blok - 1; ++i) {
        if (sonBlok.at(i) != '\0') {
            return {};
        }
    }
    // Everything before the last block, plus its first kalan bytes; in the 13-byte example that is
    // 8 + 5 bytes.
    return AnsiMetni(acik->left(acik->size() - blok) + sonBlok.left(kalan));
}

} // namespace

QString AnahtarUret(const QByteArray& programAnahtari, const TAnahtarSabitleri& sabitler) {
    const quint32 h = fnv1a32(programAnahtari);
    const qint64 jd =
        sabitler.baslangicTarihi.isValid() ? sabitler.baslangicTarihi.toJulianDay() : 0;
    const quint32 d = quint32(jd);
    QByteArray rutin = sabitler.rutinAnahtari.left(16);
    // The routine key is cut to 16 bytes, or filled with zero bytes up to 16, so the four words
    // below always exist.
    rutin.append(QByteArray(16 - rutin.size(), '\0'));

    quint32 sol = h;
    quint32 sag = sabitler.isaret ^ rotl32(d, 16);
    for (int i = 0; i < 4; ++i) {
        // Word i of the routine key, read little-endian from bytes 4i..4i+3.
        const quint32 k = quint32(uchar(rutin.at(i * 4))) |
                          (quint32(uchar(rutin.at(i * 4 + 1))) << 8) |
                          (quint32(uchar(rutin.at(i * 4 + 2))) << 16) |
                          (quint32(uchar(rutin.at(i * 4 + 3))) << 24);
        // Feistel step: the new right half is the old left half XOR the mixed right half plus the
        // round number, and the old right half becomes the left.
        const quint32 yeniSag = sol ^ (mix32(sag ^ k) + quint32(i));
        sol = sag;
        sag = yeniSag;
    }
    // Each half becomes 8 zero-padded hex digits, upper-cased, for 16 characters in total.
    return QStringLiteral("%1%2")
        .arg(sol, 8, 16, QLatin1Char('0'))
        .arg(sag, 8, 16, QLatin1Char('0'))
        .toUpper();
}

QByteArray SifreAnahtari(const QString& anahtarMetni) {
    // The key text is turned into its single-byte form before hashing, so the same text always
    // yields the same 16 bytes.
    return QCryptographicHash::hash(AnsiBaytlari(anahtarMetni), QCryptographicHash::Md5);
}

QString SifreCoz(const QString& sifreliMetin, const QString& anahtarMetni) {
    return blokCoz(EVP_des_ede_ecb(), 8, sifreliMetin, anahtarMetni);
}

QString SifreOlustur(const QString& acikMetin, const QString& anahtarMetni) {
    return blokSifrele(EVP_des_ede_ecb(), 8, acikMetin, anahtarMetni);
}

QString AESCoz(const QString& sifreliMetin, const QString& anahtarMetni) {
    return blokCoz(EVP_aes_128_ecb(), 16, sifreliMetin, anahtarMetni);
}

QString AESSifrele(const QString& acikMetin, const QString& anahtarMetni) {
    return blokSifrele(EVP_aes_128_ecb(), 16, acikMetin, anahtarMetni);
}
