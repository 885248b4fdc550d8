/*
 * Holds the Ed25519 key wrapper over OpenSSL and the signed update information file: its text form
 * (Govde), signing it, and reading it back. Oku first verifies the signature over every byte
 * before the last line, then hands that body to GovdeOku, which checks each rule of the format
 * line by line. AdDenetle, SurumGecerli and FirmaGecerli are the per-field rules, also used by the
 * publisher. Every OpenSSL path clears the thread's OpenSSL error queue so stale reasons do not
 * pile up.
 */
#include "update/TGuncellemeBilgisi.h"

#include "core/TAyarlarHazirlayici.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

// Ed25519 signatures are 64 bytes, and raw keys and seeds are 32 bytes.
constexpr int ImzaBoyutu = 64;
constexpr int HamAnahtarBoyutu = 32;
const QByteArray SurumOneki = QByteArrayLiteral("surum=");
const QByteArray FirmaOneki = QByteArrayLiteral("firma=");
const QByteArray DosyaOneki = QByteArrayLiteral("dosya=");
const QByteArray ImzaOneki = QByteArrayLiteral("imza=");

void hataYaz(QString* hedef, const QString& metin) {
    if (hedef) {
        *hedef = metin;
    }
}

// Null in, null out; otherwise the key is owned and freed with EVP_PKEY_free when the last copy
// goes.
std::shared_ptr<EVP_PKEY> sarmala(EVP_PKEY* anahtar) {
    // OpenSSL leaves its reasons queued; nothing here reads them.
    ERR_clear_error();
    return anahtar ? std::shared_ptr<EVP_PKEY>(anahtar, EVP_PKEY_free) : nullptr;
}

bool ed25519Mi(const std::shared_ptr<EVP_PKEY>& anahtar) {
    return anahtar && EVP_PKEY_get_id(anahtar.get()) == EVP_PKEY_ED25519;
}

// Writes the private half unencrypted, since every cipher argument is null. The BIO's buffer is
// copied into the QByteArray before the BIO is freed.
QByteArray pemYaz(EVP_PKEY* anahtar, bool ozel) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio) {
        return {};
    }
    const int tamam =
        ozel ? PEM_write_bio_PrivateKey(bio.get(), anahtar, nullptr, nullptr, 0, nullptr, nullptr)
             : PEM_write_bio_PUBKEY(bio.get(), anahtar);
    if (tamam != 1) {
        ERR_clear_error();
        return {};
    }
    char* veri = nullptr;
    const long boyut = BIO_get_mem_data(bio.get(), &veri);
    return QByteArray(veri, int(boyut));
}

// Digits only and at least one, so signs, spaces and an empty size are all refused.
bool rakamlarMi(const QByteArray& metin) {
    return !metin.isEmpty() &&
           std::all_of(metin.begin(), metin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True for an empty text; callers check the length themselves.
bool hexMi(const QByteArray& metin) {
    return std::all_of(metin.begin(), metin.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// Reserved names of the program folder, compared without case: the installation's own files,
// the information file and the staging folder of the updater.
bool ayrilmisAd(const QString& ad) {
    // Compared against the whole path, so "Ayarlar.ini" is reserved only at the top of the program
    // folder, while ".guncelleme" is reserved as a first part at any depth.
    static const QStringList dosyalar = {
        QStringLiteral("Kurulum.ini"), QStringLiteral("Ayarlar.ini"), QStringLiteral("UPDATE.LOG"),
        TGuncellemeBilgisi::DosyaAdi};
    const QString ilk = ad.section(QLatin1Char('/'), 0, 0);
    if (ilk.compare(QStringLiteral(".guncelleme"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    return std::any_of(dosyalar.begin(), dosyalar.end(), [&](const QString& ayrilmis) {
        return ad.compare(ayrilmis, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// --- TEd25519Anahtar -------------------------------------------------------------------------

TEd25519Anahtar TEd25519Anahtar::Uret() {
    // m_ozel is set from gecerli(), so a failed generation leaves both the key and the private
    // flag empty.
    TEd25519Anahtar sonuc;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* anahtar = nullptr;
    if (ctx && EVP_PKEY_keygen_init(ctx.get()) == 1 && EVP_PKEY_keygen(ctx.get(), &anahtar) == 1) {
        sonuc.m_anahtar = sarmala(anahtar);
        sonuc.m_ozel = sonuc.gecerli();
    }
    ERR_clear_error();
    return sonuc;
}

// Any seed that is not exactly 32 bytes gives an invalid key, not an error.
TEd25519Anahtar TEd25519Anahtar::OzelHam(const QByteArray& tohum) {
    TEd25519Anahtar sonuc;
    if (tohum.size() == HamAnahtarBoyutu) {
        sonuc.m_anahtar = sarmala(EVP_PKEY_new_raw_private_key(
            EVP_PKEY_ED25519, nullptr, reinterpret_cast<const uchar*>(tohum.constData()),
            size_t(tohum.size())));
        sonuc.m_ozel = sonuc.gecerli();
    }
    return sonuc;
}

TEd25519Anahtar TEd25519Anahtar::OzelPem(const QByteArray& pem) {
    TEd25519Anahtar sonuc;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())),
                                                  BIO_free);
    if (!bio) {
        return sonuc;
    }
    // A key file with a pass phrase is refused rather than asked about on the terminal.
    auto anahtar = sarmala(PEM_read_bio_PrivateKey(
        bio.get(), nullptr, [](char*, int, int, void*) { return 0; }, nullptr));
    if (ed25519Mi(anahtar)) {
        sonuc.m_anahtar = anahtar;
        sonuc.m_ozel = true;
    }
    return sonuc;
}

TEd25519Anahtar TEd25519Anahtar::Acik(const QByteArray& metin) {
    TEd25519Anahtar sonuc;
    // The text is first passed through GuncellemeAnahtariMetni; only input that decodes to exactly
    // 32 bytes becomes a key. The result never has a private half.
    const QByteArray ham =
        QByteArray::fromBase64(TAyarlarHazirlayici::GuncellemeAnahtariMetni(metin).toLatin1());
    if (ham.size() == HamAnahtarBoyutu) {
        sonuc.m_anahtar = sarmala(EVP_PKEY_new_raw_public_key(
            EVP_PKEY_ED25519, nullptr, reinterpret_cast<const uchar*>(ham.constData()), 32));
    }
    return sonuc;
}

QByteArray TEd25519Anahtar::OzelPemMetni() const {
    return m_ozel ? pemYaz(m_anahtar.get(), true) : QByteArray();
}

QByteArray TEd25519Anahtar::AcikPemMetni() const {
    return gecerli() ? pemYaz(m_anahtar.get(), false) : QByteArray();
}

// Empty both for an invalid key and when OpenSSL reports a length other than 32.
QByteArray TEd25519Anahtar::AcikHam() const {
    if (!gecerli()) {
        return {};
    }
    QByteArray ham(HamAnahtarBoyutu, '\0');
    size_t boyut = size_t(ham.size());
    if (EVP_PKEY_get_raw_public_key(m_anahtar.get(), reinterpret_cast<uchar*>(ham.data()),
                                    &boyut) != 1 ||
        boyut != size_t(HamAnahtarBoyutu)) {
        ERR_clear_error();
        return {};
    }
    return ham;
}

QString TEd25519Anahtar::AcikMetin() const {
    return QString::fromLatin1(AcikHam().toBase64());
}

// Ed25519 hashes internally, so the digest is null and the message is signed in one EVP_DigestSign
// call. Any length other than 64 counts as failure.
QByteArray TEd25519Anahtar::Imzala(const QByteArray& veri) const {
    if (!m_ozel) {
        return {};
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    QByteArray imza(ImzaBoyutu, '\0');
    size_t boyut = size_t(imza.size());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_anahtar.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<uchar*>(imza.data()), &boyut,
                       reinterpret_cast<const uchar*>(veri.constData()),
                       size_t(veri.size())) != 1 ||
        boyut != size_t(ImzaBoyutu)) {
        ERR_clear_error();
        return {};
    }
    return imza;
}

bool TEd25519Anahtar::Dogrula(const QByteArray& veri, const QByteArray& imza) const {
    // Signatures of the wrong length are refused before OpenSSL sees them.
    if (!gecerli() || imza.size() != ImzaBoyutu) {
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool dogru =
        ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, m_anahtar.get()) == 1 &&
        EVP_DigestVerify(ctx.get(), reinterpret_cast<const uchar*>(imza.constData()),
                         size_t(imza.size()), reinterpret_cast<const uchar*>(veri.constData()),
                         size_t(veri.size())) == 1;
    ERR_clear_error();
    return dogru;
}

// --- TGuncellemeBilgisi ----------------------------------------------------------------------

qint64 TGuncellemeBilgisi::ToplamBoyut() const {
    qint64 toplam = 0;
    for (const TGuncellemeDosyasi& dosya : dosyalar) {
        toplam += dosya.boyut;
    }
    return toplam;
}

// Builds the exact text that GovdeOku parses: header, version and company lines, then one file
// line per entry in list order, with the size in decimal and the digest in lowercase hex. Every
// line, the last included, ends with '\n'.
QByteArray TGuncellemeBilgisi::Govde() const {
    QByteArray govde =
        Baslik + '\n' + SurumOneki + surum.toUtf8() + '\n' + FirmaOneki + firma.toUtf8() + '\n';
    for (const TGuncellemeDosyasi& dosya : dosyalar) {
        govde += DosyaOneki + dosya.ad.toUtf8() + ' ' + QByteArray::number(dosya.boyut) + ' ' +
                 dosya.sha256.toHex() + '\n';
    }
    return govde;
}

QByteArray TGuncellemeBilgisi::Imzala(const QByteArray& govde, const TEd25519Anahtar& ozelAnahtar) {
    const QByteArray imza = ozelAnahtar.Imzala(govde);
    if (imza.isEmpty()) {
        return {};
    }
    // The signature covers the body exactly as given, so the body must be passed on unchanged,
    // final line break included.
    return govde + ImzaOneki + imza.toBase64() + '\n';
}

std::optional<TGuncellemeBilgisi> TGuncellemeBilgisi::Oku(const QByteArray& metin,
                                                          const TEd25519Anahtar& acikAnahtar,
                                                          QString* hata) {
    // The key and size checks come before any parsing, so nothing unverified is looked at.
    if (!acikAnahtar.gecerli()) {
        hataYaz(hata, QStringLiteral("Güncelleme imzasını denetleyecek açık anahtar ayarlanmamış"));
        return std::nullopt;
    }
    if (metin.size() > EnBuyukBilgiBoyutu) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgi dosyası çok büyük"));
        return std::nullopt;
    }
    // The signature line is the last one; a final line break is optional.
    QByteArray son = metin;
    if (son.endsWith('\n')) {
        son.chop(1);
    }
    // Example: "A\nB\nimza=X\n" is chopped to "A\nB\nimza=X", so satirBasi is 4 and the signature
    // line is "imza=X". Text with no earlier line gives satirBasi 0 and is refused.
    const qsizetype satirBasi = son.lastIndexOf('\n') + 1;
    const QByteArray imzaSatiri = son.mid(satirBasi);
    if (satirBasi == 0 || !imzaSatiri.startsWith(ImzaOneki)) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgi dosyası imzasız ya da bozuk"));
        return std::nullopt;
    }
    // Strict decoding: any character outside Base64 makes the result null, not a shortened
    // signature.
    const auto imza = QByteArray::fromBase64Encoding(imzaSatiri.mid(ImzaOneki.size()),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    // The body ends with the line break before the signature line, the same text that Imzala
    // signed.
    const QByteArray govde = metin.left(satirBasi);
    if (!imza || imza.decoded.size() != ImzaBoyutu || !acikAnahtar.Dogrula(govde, *imza)) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgi dosyasının imzası doğrulanamadı"));
        return std::nullopt;
    }
    return GovdeOku(govde, hata);
}

std::optional<TGuncellemeBilgisi> TGuncellemeBilgisi::GovdeOku(const QByteArray& govde,
                                                               QString* hata) {
    const auto red = [hata](const QString& neden) {
        hataYaz(hata, QStringLiteral("Güncelleme bilgi dosyası geçersiz: %1").arg(neden));
        return std::nullopt;
    };
    if (govde.size() > EnBuyukBilgiBoyutu) {
        return red(QStringLiteral("dosya çok büyük"));
    }
    if (!govde.endsWith('\n')) {
        return red(QStringLiteral("son satır yarım"));
    }
    // Because the body ends with '\n', the split ends with an empty entry, which is removed; each
    // remaining entry is one line, at index line number minus one.
    QList<QByteArray> satirlar = govde.split('\n');
    satirlar.removeLast();
    // value(0) gives an empty array when there are no lines, so an empty body fails here, not with
    // an index error.
    if (satirlar.value(0) != Baslik) {
        return red(QStringLiteral("başlık satırı yok"));
    }
    if (satirlar.size() < 2 || !satirlar[1].startsWith(SurumOneki)) {
        return red(QStringLiteral("sürüm satırı yok"));
    }

    TGuncellemeBilgisi bilgi;
    // Read as Latin-1 since SurumGecerli accepts ASCII digits and dots only.
    bilgi.surum = QString::fromLatin1(satirlar[1].mid(SurumOneki.size()));
    if (!SurumGecerli(bilgi.surum)) {
        return red(QStringLiteral("sürüm numarası hatalı"));
    }
    if (satirlar.size() < 3 || !satirlar[2].startsWith(FirmaOneki)) {
        return red(QStringLiteral("firma satırı yok"));
    }
    // A stateless decoder with hasError rejects invalid UTF-8 instead of silently putting
    // replacement characters in the company code.
    QStringDecoder firmaUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    bilgi.firma = firmaUtf8.decode(satirlar[2].mid(FirmaOneki.size()));
    if (firmaUtf8.hasError() || !FirmaGecerli(bilgi.firma)) {
        return red(QStringLiteral("firma kodu hatalı"));
    }
    constexpr qsizetype IlkDosyaSatiri = 3;
    // Three lines means header, version and company with no file; at least one file line is
    // required.
    if (satirlar.size() == IlkDosyaSatiri) {
        return red(QStringLiteral("dosya listesi boş"));
    }
    if (satirlar.size() - IlkDosyaSatiri > EnFazlaDosya) {
        return red(QStringLiteral("dosya sayısı çok fazla"));
    }

    QSet<QString> adlar;
    QSet<QString> klasorler;
    for (qsizetype i = IlkDosyaSatiri; i < satirlar.size(); ++i) {
        const QByteArray& satir = satirlar[i];
        const QString satirNo = QString::number(i + 1);
        if (!satir.startsWith(DosyaOneki)) {
            return red(QStringLiteral("satır %1 tanınmıyor").arg(satirNo));
        }
        const QByteArray alan = satir.mid(DosyaOneki.size());
        // Splits from the right, because names may hold spaces. Example: "a b.txt 120 <digest>"
        // gives ozetBasi at the last space and boyutBasi at the one before it, so the name is "a
        // b.txt". A missing second space, or an empty name (a space at index 0), gives boyutBasi
        // <= 0.
        const qsizetype ozetBasi = alan.lastIndexOf(' ');
        const qsizetype boyutBasi = ozetBasi > 0 ? alan.lastIndexOf(' ', ozetBasi - 1) : -1;
        if (boyutBasi <= 0) {
            return red(QStringLiteral("satır %1 eksik").arg(satirNo));
        }
        const QByteArray hamAd = alan.left(boyutBasi);
        const QByteArray boyutMetni = alan.mid(boyutBasi + 1, ozetBasi - boyutBasi - 1);
        const QByteArray ozet = alan.mid(ozetBasi + 1);

        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        TGuncellemeDosyasi dosya;
        dosya.ad = utf8.decode(hamAd);
        if (utf8.hasError()) {
            return red(QStringLiteral("satır %1: dosya adı UTF-8 değil").arg(satirNo));
        }
        const QString adHatasi = AdDenetle(dosya.ad);
        if (!adHatasi.isEmpty()) {
            return red(QStringLiteral("satır %1: %2").arg(satirNo, adHatasi));
        }
        bool tamam = false;
        dosya.boyut = boyutMetni.toLongLong(&tamam);
        // At most 18 digits keeps the number inside qint64 before the limit is compared;
        // rakamlarMi refuses "+5", "-1" and " 5", which toLongLong might accept.
        if (!rakamlarMi(boyutMetni) || boyutMetni.size() > 18 || !tamam ||
            dosya.boyut > EnBuyukDosyaBoyutu) {
            return red(QStringLiteral("satır %1: dosya boyutu hatalı").arg(satirNo));
        }
        if (ozet.size() != 64 || !hexMi(ozet)) {
            return red(QStringLiteral("satır %1: SHA-256 özeti hatalı").arg(satirNo));
        }
        dosya.sha256 = QByteArray::fromHex(ozet);

        // Names are compared with case, so "A.txt" and "a.txt" may both appear.
        if (adlar.contains(dosya.ad)) {
            return red(QStringLiteral("%1 iki kez geçiyor").arg(dosya.ad));
        }
        if (klasorler.contains(dosya.ad)) {
            return red(QStringLiteral("%1 hem dosya hem klasör").arg(dosya.ad));
        }
        // A path cannot be both a file and the folder of another file.
        for (qsizetype bolu = dosya.ad.indexOf(QLatin1Char('/')); bolu > 0;
             bolu = dosya.ad.indexOf(QLatin1Char('/'), bolu + 1)) {
            const QString klasor = dosya.ad.left(bolu);
            if (adlar.contains(klasor)) {
                return red(QStringLiteral("%1 hem dosya hem klasör").arg(klasor));
            }
            klasorler.insert(klasor);
        }
        adlar.insert(dosya.ad);
        bilgi.dosyalar.append(dosya);
    }
    return bilgi;
}

// Checks run in order, and the first failure is returned. Control characters, '\\', ':' and ';'
// are refused; ';' would also change libcurl's handling of the FTP address.
QString TGuncellemeBilgisi::AdDenetle(const QString& ad) {
    if (ad.isEmpty()) {
        return QStringLiteral("dosya adı boş");
    }
    if (ad.size() > 1024) {
        return QStringLiteral("dosya adı çok uzun");
    }
    for (const QChar c : ad) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\') ||
            c == QLatin1Char(':') || c == QLatin1Char(';')) {
            return QStringLiteral("dosya adında izin verilmeyen karakter var");
        }
    }
    if (ad.startsWith(QLatin1Char('/'))) {
        return QStringLiteral("mutlak yol kabul edilmez: %1").arg(ad);
    }
    // Refuses leading or trailing whitespace on the whole path only, not on each part.
    if (ad.trimmed() != ad) {
        return QStringLiteral("dosya adı boşlukla başlayamaz ya da bitemez");
    }
    // Splitting on '/' yields empty parts for "a//b" or a trailing slash, which are refused
    // together with "." and "..", so no path can leave the program folder.
    for (const QString& parca : ad.split(QLatin1Char('/'))) {
        if (parca.isEmpty() || parca == QLatin1String(".") || parca == QLatin1String("..")) {
            return QStringLiteral("yol program klasörünün dışına çıkamaz: %1").arg(ad);
        }
        // The 255 limit is counted in UTF-8 bytes per part, not in characters.
        if (parca.toUtf8().size() > 255) {
            return QStringLiteral("dosya adı çok uzun");
        }
    }
    if (ayrilmisAd(ad)) {
        return QStringLiteral("kurulumun kendi dosyası güncellenemez: %1").arg(ad);
    }
    return {};
}

bool TGuncellemeBilgisi::SurumGecerli(const QString& surum) {
    const QStringList parcalar = surum.split(QLatin1Char('.'));
    return parcalar.size() == 4 &&
           std::all_of(parcalar.begin(), parcalar.end(), [](const QString& p) {
               return !p.isEmpty() && p.size() <= 5 && std::all_of(p.begin(), p.end(), [](QChar c) {
                   return c >= QLatin1Char('0') && c <= QLatin1Char('9');
               });
           });
}

int TGuncellemeBilgisi::SurumKarsilastir(const QString& a, const QString& b) {
    const QStringList sa = a.split(QLatin1Char('.'));
    const QStringList sb = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(sa.size(), sb.size()); ++i) {
        const int fark = sa.value(i).toInt() - sb.value(i).toInt();
        if (fark != 0) {
            return fark;
        }
    }
    return 0;
}

// Up to 64 characters; a leading '.' and slashes are refused so the code stays a single folder
// name and cannot be "." or "..".
bool TGuncellemeBilgisi::FirmaGecerli(const QString& firma) {
    if (firma.isEmpty() || firma.size() > 64 || firma.startsWith(QLatin1Char('.')) ||
        firma.trimmed() != firma) {
        return false;
    }
    return std::none_of(firma.begin(), firma.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('/') ||
               c == QLatin1Char('\\');
    });
}

QByteArray DosyaSha256(const QString& yol, qint64* boyut) {
    QFile dosya(yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        return {};
    }
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    // addData reads the file to its end, so the position afterwards is the number of bytes hashed.
    if (!ozet.addData(&dosya)) {
        return {};
    }
    if (boyut) {
        *boyut = dosya.pos();
    }
    return ozet.result();
}
