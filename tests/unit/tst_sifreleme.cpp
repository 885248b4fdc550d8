/*
 * Tests the text encryption helpers: SifreOlustur/SifreCoz use triple DES and AESSifrele/AESCoz
 * use AES, each turning a QString into Base64 and back with a key derived from a key text by
 * SifreAnahtari. The rows check round trips over many lengths, fixed ciphertexts, the key
 * generator AnahtarUret, the MD5 key digest, and that malformed ciphertexts and empty keys give an
 * empty QString. hamSifrele uses OpenSSL directly to build ciphertexts whose closing block is
 * chosen by hand, so the decoders' checks on that block can be reached with a correct key.
 */
#include "core/Sifreleme.h"
#include "core/uUtilities.h"

#include <QtTest>

#include <openssl/evp.h>

#include <functional>

namespace {

using TSifrele = std::function<QString(const QString&, const QString&)>;

// Key text used by most rows; anahtarMd5 pins the bytes it turns into.
const QString kAnahtar = QStringLiteral("0123456789ABCDEF");

// Enciphers raw blocks with the key of a key text, bypassing our block layout.
QString hamSifrele(bool aes, const QByteArray& bloklar, const QString& anahtarMetni) {
    const EVP_CIPHER* sifre = aes ? EVP_aes_128_ecb() : EVP_des_ede_ecb();
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const QByteArray anahtar = SifreAnahtari(anahtarMetni);
    // The 16 spare bytes leave room for anything EVP_EncryptFinal_ex writes after the update.
    QByteArray cikti(bloklar.size() + 16, '\0');
    int n = 0;
    int son = 0;
    EVP_EncryptInit_ex(ctx, sifre, nullptr, reinterpret_cast<const unsigned char*>(anahtar.data()),
                       nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cikti.data()), &n,
                      reinterpret_cast<const unsigned char*>(bloklar.data()), int(bloklar.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cikti.data()) + n, &son);
    EVP_CIPHER_CTX_free(ctx);
    // Trims the buffer to the bytes actually produced, n from the update plus son from the final
    // call.
    cikti.resize(n + son);
    return QString::fromLatin1(cikti.toBase64());
}

} // namespace

class tst_sifreleme : public QObject {
    Q_OBJECT

private slots:
    void gidisDonus_data();
    void gidisDonus();
    void sabitVektorler_data();
    void sabitVektorler();
    void anahtarUret_data();
    void anahtarUret();
    void anahtarMd5();
    void bozukGirdi_data();
    void bozukGirdi();
    void bosAnahtar();
};

// Lengths 0 to 40 cross several 8- and 16-byte block boundaries; 82 rows in all.
void tst_sifreleme::gidisDonus_data() {
    QTest::addColumn<bool>("aes");
    QTest::addColumn<int>("uzunluk");
    for (int aes = 0; aes <= 1; ++aes) {
        for (int n = 0; n <= 40; ++n) {
            QTest::addRow("%s %d", aes ? "AES" : "3DES", n) << bool(aes) << n;
        }
    }
}

void tst_sifreleme::gidisDonus() {
    QFETCH(bool, aes);
    QFETCH(int, uzunluk);
    const QString harfler = QStringLiteral("aZ9 şğüİıÇ€-\\\"=");
    QString metin;
    for (int i = 0; i < uzunluk; ++i) {
        // Because 7 and the 15-character alphabet share no factor, consecutive positions step
        // through every character. For length 3 the indices are 3, 10 and 2, giving a space, the
        // euro sign and '9'.
        metin.append(harfler.at((i * 7 + uzunluk) % harfler.size()));
    }
    const int blok = aes ? 16 : 8;
    const QString sifreli = aes ? AESSifrele(metin, kAnahtar) : SifreOlustur(metin, kAnahtar);
    // Whole blocks plus the closing block, always.
    QCOMPARE(QByteArray::fromBase64(sifreli.toLatin1()).size(), (uzunluk / blok + 1) * blok);
    QCOMPARE(aes ? AESCoz(sifreli, kAnahtar) : SifreCoz(sifreli, kAnahtar), metin);
    // Another key never gives the text back.
    QVERIFY((aes ? AESCoz(sifreli, QStringLiteral("FEDCBA9876543210"))
                 : SifreCoz(sifreli, QStringLiteral("FEDCBA9876543210"))) != metin ||
            metin.isEmpty());
}

// The ciphers use ECB with no IV, so the same text and key must reproduce these exact strings. The
// third row's key text is what anahtarUret expects from its first row, linking key generation to
// its use.
void tst_sifreleme::sabitVektorler_data() {
    QTest::addColumn<bool>("aes");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("anahtarMetni");
    QTest::addColumn<QString>("sifreli");
    // Computed apart from this code, with the openssl command and the layout done by hand.
    QTest::newRow("3DES") << false << QStringLiteral("Velmora Şube-1") << kAnahtar
                          << QStringLiteral("qxUXcMnl2Gkvrppz/8irsg==");
    QTest::newRow("AES") << true << QStringLiteral("db.velmora.local\\SQL2019") << kAnahtar
                         << QStringLiteral("WRBxNMhmSuJzxXAqLbsixXAEcG2oBRRHz6F6uWYaOTw=");
    QTest::newRow("3DES kurulum anahtarıyla")
        << false << QStringLiteral("b2b") << QStringLiteral("2695F9A98F44549E")
        << QStringLiteral("mXdusaZgnX4=");
}

void tst_sifreleme::sabitVektorler() {
    QFETCH(bool, aes);
    QFETCH(QString, metin);
    QFETCH(QString, anahtarMetni);
    QFETCH(QString, sifreli);
    QCOMPARE(aes ? AESSifrele(metin, anahtarMetni) : SifreOlustur(metin, anahtarMetni), sifreli);
    QCOMPARE(aes ? AESCoz(sifreli, anahtarMetni) : SifreCoz(sifreli, anahtarMetni), metin);
}

void tst_sifreleme::anahtarUret_data() {
    QTest::addColumn<QByteArray>("programAnahtari");
    QTest::addColumn<QByteArray>("rutin");
    QTest::addColumn<quint32>("isaret");
    QTest::addColumn<QDate>("tarih");
    QTest::addColumn<QString>("beklenen");
    // Both rows pass 16 routine-key bytes; the second uses the bytes 0 to 15 in order.
    const QByteArray rutin = QByteArray::fromHex("3F8A1C6E92D04B7715E6A9C03D58F2B1");
    // Vectors from a separate implementation of the documented routine.
    QTest::newRow("kurulum sabitleri")
        << QByteArray("Vlm!B2B#2015-Kys7") << rutin << quint32(0x5A3C0F96) << QDate(2015, 3, 2)
        << QStringLiteral("2695F9A98F44549E");
    QByteArray sirali;
    for (int i = 0; i < 16; ++i) {
        sirali.append(char(i));
    }
    QTest::newRow("basit") << QByteArray("abc") << sirali << quint32(0x12345678)
                           << QDate(2020, 1, 1) << QStringLiteral("A7C9C48C66B33773");
}

void tst_sifreleme::anahtarUret() {
    QFETCH(QByteArray, programAnahtari);
    QFETCH(QByteArray, rutin);
    QFETCH(quint32, isaret);
    QFETCH(QDate, tarih);
    QFETCH(QString, beklenen);
    // Fills, in order, the rutinAnahtari, isaret and baslangicTarihi fields that the checks below
    // change.
    const TAnahtarSabitleri sabitler{rutin, isaret, tarih};
    QCOMPARE(AnahtarUret(programAnahtari, sabitler), beklenen);

    // Every input reaches the key.
    TAnahtarSabitleri degisik = sabitler;
    degisik.isaret ^= 1;
    QVERIFY(AnahtarUret(programAnahtari, degisik) != beklenen);
    degisik = sabitler;
    degisik.baslangicTarihi = tarih.addDays(1);
    QVERIFY(AnahtarUret(programAnahtari, degisik) != beklenen);
    degisik = sabitler;
    degisik.rutinAnahtari[15] = char(degisik.rutinAnahtari.at(15) ^ 0x80);
    QVERIFY(AnahtarUret(programAnahtari, degisik) != beklenen);
    QVERIFY(AnahtarUret(programAnahtari + 'x', sabitler) != beklenen);
}

void tst_sifreleme::anahtarMd5() {
    QCOMPARE(SifreAnahtari(kAnahtar).toHex(), QByteArray("e43df9b5a46b755ea8f1b4dd08265544"));
}

void tst_sifreleme::bozukGirdi_data() {
    QTest::addColumn<bool>("aes");
    QTest::addColumn<QString>("sifreli");
    for (int aes = 0; aes <= 1; ++aes) {
        const int blok = aes ? 16 : 8;
        const char* ad = aes ? "AES" : "3DES";
        const QString iyi = aes ? AESSifrele(QStringLiteral("192.168.1.10"), kAnahtar)
                                : SifreOlustur(QStringLiteral("192.168.1.10"), kAnahtar);
        QTest::addRow("%s boş", ad) << bool(aes) << QString();
        QTest::addRow("%s Base64 değil", ad) << bool(aes) << QStringLiteral("!!bu*Base64 değil");
        // QByteArray::fromBase64 in its default mode skips characters outside the alphabet. This
        // row expects the decoder to reject the stray space instead of decoding what remains.
        QTest::addRow("%s Base64 ortası boşluklu", ad)
            << bool(aes) << iyi.left(4) + u' ' + iyi.mid(4);
        // blok + 3 bytes cannot split into whole cipher blocks.
        QTest::addRow("%s blok katı değil", ad)
            << bool(aes) << QString::fromLatin1(QByteArray(blok + 3, 'x').toBase64());
        // Dropping 3 bytes from a valid ciphertext leaves a length that is not a multiple of the
        // block.
        QTest::addRow("%s kesik", ad)
            << bool(aes)
            << QString::fromLatin1(QByteArray::fromBase64(iyi.toLatin1()).chopped(3).toBase64());
        // Encrypted under key text "X" but decrypted with kAnahtar in bozukGirdi, so the
        // decryption must fail.
        QTest::addRow("%s başka anahtar", ad)
            << bool(aes)
            << (aes ? AESSifrele(QStringLiteral("192.168.1.10"), QStringLiteral("X"))
                    : SifreOlustur(QStringLiteral("192.168.1.10"), QStringLiteral("X")));
        // The last byte of the closing block counts the text bytes it holds. A count equal to the
        // block size cannot occur, since full-block texts get an extra closing block (see
        // gidisDonus), and 255 is past any block.
        QByteArray sonBlok(blok, '\0');
        sonBlok[blok - 1] = char(blok);
        QTest::addRow("%s sayı blok boyu", ad) << bool(aes) << hamSifrele(aes, sonBlok, kAnahtar);
        sonBlok[blok - 1] = char(0xFF);
        QTest::addRow("%s sayı 255", ad) << bool(aes) << hamSifrele(aes, sonBlok, kAnahtar);
        sonBlok.fill('\0');
        // The count of 1 covers only 'a', so the 'z' sits in what must be zero fill.
        sonBlok[0] = 'a';
        sonBlok[blok - 2] = 'z'; // data beyond the count instead of the zero fill
        sonBlok[blok - 1] = 1;
        QTest::addRow("%s dolgu sıfır değil", ad)
            << bool(aes) << hamSifrele(aes, sonBlok, kAnahtar);
    }
}

void tst_sifreleme::bozukGirdi() {
    QFETCH(bool, aes);
    QFETCH(QString, sifreli);
    // Every malformed row, for either cipher, must decode to an empty QString rather than to
    // partial text.
    QCOMPARE(aes ? AESCoz(sifreli, kAnahtar) : SifreCoz(sifreli, kAnahtar), QString());
}

// An empty key text is refused in both directions. The last two lines decrypt a valid ciphertext
// made with kAnahtar, so only the empty key can cause the empty result.
void tst_sifreleme::bosAnahtar() {
    QCOMPARE(SifreOlustur(QStringLiteral("x"), QString()), QString());
    QCOMPARE(AESSifrele(QStringLiteral("x"), QString()), QString());
    QCOMPARE(SifreCoz(SifreOlustur(QStringLiteral("x"), kAnahtar), QString()), QString());
    QCOMPARE(AESCoz(AESSifrele(QStringLiteral("x"), kAnahtar), QString()), QString());
}

QTEST_GUILESS_MAIN(tst_sifreleme)
#include "tst_sifreleme.moc"
