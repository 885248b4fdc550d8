// The update information file: its format, its Ed25519 signature and the publishing side.
#include "core/TAyarlarHazirlayici.h"
#include "update/TGuncellemeBilgisi.h"
#include "update/TGuncellemeYayini.h"
#include "update/TGuncelleyici.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The first Ed25519 test vector of RFC 8032.
const QByteArray RfcTohum =
    QByteArray::fromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
// The public key that belongs to RfcTohum in that vector; rfc8032Vektoru checks that the key
// derived from the seed equals it.
const QByteArray RfcAcik =
    QByteArray::fromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
// The vector's signature of the empty message, made with RfcTohum.
const QByteArray RfcBosImza = QByteArray::fromHex(
    "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9"
    "b46bd25bf5f0595bbe24655141438e7a100b");

// Signed with the RFC key by the OpenSSL command line tool, not by our code.
const QByteArray SabitBilgi =
    "MOUPDATE 2\n"
    "surum=1.0.0.2\n"
    "firma=velmora\n"
    "dosya=VelmoraB2B 3 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"
    "dosya=lib/ortak k\xc3\xbct\xc3\xbcphane.so 0 "
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
    "imza=t+g3yI7F9SrdihNOymcszIUs3Z3trwDe07xUBAF+xneoiAosDHI3eYDUsGIQShn08eMsJeTCUYTokZmoELh9"
    "CQ==\n";

// Has the length and hex alphabet of a SHA-256 digest, so a row that breaks another field is
// refused for that field and not for the digest.
const QByteArray Ozet(64, 'a');

// Builds one file line "dosya=<name> <size> <digest>"; the defaults make a valid line, e.g.
// dosyaSatiri("a") gives "dosya=a 1 " plus 64 'a's, so each row changes one part only.
QByteArray dosyaSatiri(const QByteArray& ad, const QByteArray& boyut = "1",
                       const QByteArray& ozet = Ozet) {
    return "dosya=" + ad + ' ' + boyut + ' ' + ozet + '\n';
}

// Prefixes a valid format-2 header with version and company lines, so rows built with it test only
// their file lines.
QByteArray govde(const QByteArray& dosyaSatirlari) {
    return "MOUPDATE 2\nsurum=1.0.0.2\nfirma=velmora\n" + dosyaSatirlari;
}

// Creates the parent folders first because QFile does not create them. A failing QVERIFY here
// returns from this helper only, not from the calling test.
void yaz(const QString& yol, const QByteArray& icerik) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile dosya(yol);
    QVERIFY(dosya.open(QIODevice::WriteOnly));
    QCOMPARE(dosya.write(icerik), icerik.size());
}

// The file's mode bits alone (Qt adds the bits of the current user).
QFile::Permissions kip(const QString& yol) {
    // Masking out the user bits leaves owner, group and other bits, so comparing with ReadOwner |
    // WriteOwner checks that only the owner can read and write.
    return QFile::permissions(yol) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty content.
QByteArray oku(const QString& yol) {
    QFile dosya(yol);
    return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
}

} // namespace

// Needed so the enum can be a column type in surumKarari_data and be fetched with QFETCH.
Q_DECLARE_METATYPE(TDenetimSonucu::Durum)

class tst_guncelleme_bilgisi : public QObject {
    Q_OBJECT

private slots:
    void rfc8032Vektoru();
    void sabitBilgiDosyasi();
    void yayinlaGidisDonus();
    void bozulanBayt_data();
    void bozulanBayt();
    void yanlisAnahtar();
    void bozukVeDusmanca_data();
    void bozukVeDusmanca();
    void yayinlaReddeder_data();
    void yayinlaReddeder();
    void anahtarDosyalari();
    void araciCalistir_data();
    void araciCalistir();
    void araciYayinlar();
    void surumKarsilastir_data();
    void surumKarsilastir();
    void surumKarari_data();
    void surumKarari();

private:
    // A fresh key pair, made once per test object and shared by its tests; it differs from the
    // vector key, which yanlisAnahtar uses to get a valid but wrong key.
    TEd25519Anahtar m_anahtar = TEd25519Anahtar::Uret();
};

// Checks the Ed25519 code against the fixed vector: derivation of the public key, the exact
// signature of the empty message, and verification with a public-only key.
void tst_guncelleme_bilgisi::rfc8032Vektoru() {
    const TEd25519Anahtar ozel = TEd25519Anahtar::OzelHam(RfcTohum);
    QVERIFY(ozel.ozelVar());
    QCOMPARE(ozel.AcikHam(), RfcAcik);
    QCOMPARE(ozel.Imzala(QByteArray()), RfcBosImza);
    // Acik takes the public key as base64 text; such a key verifies but holds no private half.
    const TEd25519Anahtar acik = TEd25519Anahtar::Acik(RfcAcik.toBase64());
    QVERIFY(acik.gecerli() && !acik.ozelVar());
    QVERIFY(acik.Dogrula(QByteArray(), RfcBosImza));
    // A different message with the same signature must fail verification.
    QVERIFY(!acik.Dogrula(QByteArray("x"), RfcBosImza));
    // Signing with a public-only key yields an empty array instead of a signature.
    QVERIFY(acik.Imzala("x").isEmpty());
    // A seed one byte short of 32 gives an invalid key.
    QVERIFY(!TEd25519Anahtar::OzelHam(RfcTohum.left(31)).gecerli());
}

// Reads a file signed outside this code, so reading agrees with a standard signer and not only
// with its own Imzala.
void tst_guncelleme_bilgisi::sabitBilgiDosyasi() {
    const TEd25519Anahtar acik = TEd25519Anahtar::Acik(RfcAcik.toBase64());
    QString hata;
    const auto bilgi = TGuncellemeBilgisi::Oku(SabitBilgi, acik, &hata);
    QVERIFY2(bilgi, qPrintable(hata));
    QCOMPARE(bilgi->surum, QStringLiteral("1.0.0.2"));
    QCOMPARE(bilgi->firma, QStringLiteral("velmora"));
    QCOMPARE(bilgi->dosyalar.size(), 2);
    QCOMPARE(bilgi->dosyalar[0].ad, QStringLiteral("VelmoraB2B"));
    QCOMPARE(bilgi->dosyalar[0].boyut, 3);
    QCOMPARE(bilgi->dosyalar[0].sha256,
             QCryptographicHash::hash("abc", QCryptographicHash::Sha256));
    // The name contains a space and non-ASCII letters, yet comes back whole: only the last two
    // space-separated fields are taken as size and digest.
    QCOMPARE(bilgi->dosyalar[1].ad, QStringLiteral("lib/ortak kütüphane.so"));
    QCOMPARE(bilgi->dosyalar[1].boyut, 0);
    // Writing it again gives the same bytes: the signature is deterministic.
    QCOMPARE(TGuncellemeBilgisi::Imzala(bilgi->Govde(), TEd25519Anahtar::OzelHam(RfcTohum)),
             SabitBilgi);
    // Without the final line break it still reads.
    QVERIFY(TGuncellemeBilgisi::Oku(SabitBilgi.chopped(1), acik));
}

// Publishes a source folder, then reads the signed information file back with the public key and
// checks every listed file against its source bytes and its copy in the output.
void tst_guncelleme_bilgisi::yayinlaGidisDonus() {
    QTemporaryDir kok;
    const QDir kaynak(kok.filePath(QStringLiteral("kaynak")));
    // 200000 bytes of a varied pattern, so a copy or digest that differs anywhere in a large file
    // is caught.
    QByteArray program(200000, '\0');
    for (int i = 0; i < program.size(); ++i) {
        program[i] = char((i * 7919) % 251);
    }
    // Covers a nested folder, a non-ASCII name with spaces, a hidden dot file and an empty file;
    // all of them must be listed and copied.
    const QMap<QString, QByteArray> dosyalar = {
        {QStringLiteral("VelmoraB2B"), program},
        {QStringLiteral("lib/libortak.so.1"), QByteArray("kutuphane")},
        {QStringLiteral("belgeler/Sürüm notları ç.txt"), QByteArray("notlar\n")},
        {QStringLiteral(".gizli"), QByteArray("gizli")},
        {QStringLiteral("bos.dat"), QByteArray()}};
    for (auto it = dosyalar.cbegin(); it != dosyalar.cend(); ++it) {
        yaz(kaynak.filePath(it.key()), it.value());
    }

    // This nested output folder is not created by the test, so Yayinla has to create it.
    const QString cikti = kok.filePath(QStringLiteral("ftp/velmora"));
    QString hata;
    TGuncellemeBilgisi yazilan;
    QVERIFY2(TGuncellemeYayini::Yayinla(QStringLiteral("2.3.0.17"), QStringLiteral("velmora"),
                                        kaynak.path(), m_anahtar, cikti, &hata, &yazilan),
             qPrintable(hata));

    // The public key is rebuilt from its text form, the form an installation holds.
    const TEd25519Anahtar acik = TEd25519Anahtar::Acik(m_anahtar.AcikMetin().toLatin1());
    const auto bilgi = TGuncellemeBilgisi::Oku(
        oku(QDir(cikti).filePath(TGuncellemeBilgisi::DosyaAdi)), acik, &hata);
    QVERIFY2(bilgi, qPrintable(hata));
    QCOMPARE(bilgi->surum, QStringLiteral("2.3.0.17"));
    QCOMPARE(bilgi->firma, QStringLiteral("velmora"));
    QCOMPARE(bilgi->dosyalar, yazilan.dosyalar);
    QStringList adlar;
    for (const TGuncellemeDosyasi& dosya : bilgi->dosyalar) {
        adlar.append(dosya.ad);
        const QByteArray icerik = dosyalar.value(dosya.ad);
        QCOMPARE(dosya.boyut, icerik.size());
        QCOMPARE(dosya.sha256, QCryptographicHash::hash(icerik, QCryptographicHash::Sha256));
        QCOMPARE(oku(QDir(cikti).filePath(dosya.ad)), icerik);
    }
    // QMap keys come out sorted, so the published list holds exactly the source files, in sorted
    // order.
    QCOMPARE(adlar, QStringList(dosyalar.keys()));

    // Publishing the next version into the same folder replaces the copies and the file.
    yaz(kaynak.filePath(QStringLiteral("lib/libortak.so.1")), "yeni kutuphane");
    // Publishing again into a folder that already holds a release must succeed and overwrite it.
    QVERIFY(TGuncellemeYayini::Yayinla(QStringLiteral("2.3.0.18"), QStringLiteral("velmora"),
                                       kaynak.path(), m_anahtar, cikti, &hata));
    const auto sonraki =
        TGuncellemeBilgisi::Oku(oku(QDir(cikti).filePath(TGuncellemeBilgisi::DosyaAdi)), acik);
    QVERIFY(sonraki);
    QCOMPARE(sonraki->surum, QStringLiteral("2.3.0.18"));
    QCOMPARE(oku(QDir(cikti).filePath(QStringLiteral("lib/libortak.so.1"))), "yeni kutuphane");
}

// Each row edits the externally signed file after signing; every edit, even a single letter, a
// trailing space or changed line endings, must fail verification.
void tst_guncelleme_bilgisi::bozulanBayt_data() {
    QTest::addColumn<QByteArray>("aranan");
    QTest::addColumn<QByteArray>("yerine");
    QTest::newRow("sürüm") << QByteArray("surum=1.0.0.2") << QByteArray("surum=1.0.0.3");
    QTest::newRow("firma") << QByteArray("firma=velmora") << QByteArray("firma=baskafirma");
    QTest::newRow("boyut") << QByteArray("VelmoraB2B 3") << QByteArray("VelmoraB2B 4");
    QTest::newRow("özet") << QByteArray("ba7816bf") << QByteArray("ba7816bE");
    QTest::newRow("ad") << QByteArray("lib/ortak") << QByteArray("lib/Ortak");
    QTest::newRow("eklenen satır")
        << QByteArray("imza=") << QByteArray(dosyaSatiri("ek.so") + "imza=");
    // Removes the whole first file line, so the list shrinks while the signature stays the same.
    QTest::newRow("silinen satır")
        << QByteArray(
               dosyaSatiri("VelmoraB2B", "3",
                           "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"))
        << QByteArray();
    QTest::newRow("imzada bir harf") << QByteArray("imza=t+g3") << QByteArray("imza=t+g4");
    QTest::newRow("kısa imza") << QByteArray("imza=t+g3") << QByteArray("imza=");
    QTest::newRow("imza satırı yok") << QByteArray("imza=") << QByteArray("x=");
    // Adds a valid-looking file line after the signature line, which the signature does not cover.
    QTest::newRow("imzadan sonra satır")
        << QByteArray("==\n") << QByteArray("==\n" + dosyaSatiri("ek.so"));
    // QByteArray::replace changes every line break, so the whole file is in CRLF and must still
    // fail.
    QTest::newRow("CRLF") << QByteArray("\n") << QByteArray("\r\n");
    QTest::newRow("Windows boşluğu") << QByteArray("1.0.0.2") << QByteArray("1.0.0.2 ");
}

void tst_guncelleme_bilgisi::bozulanBayt() {
    QFETCH(QByteArray, aranan);
    QFETCH(QByteArray, yerine);
    QByteArray metin = SabitBilgi;
    // Proves the search text occurs; otherwise the row would test the unchanged file and pass for
    // the wrong reason.
    QVERIFY(metin.contains(aranan));
    metin.replace(aranan, yerine);
    QString hata;
    QVERIFY(!TGuncellemeBilgisi::Oku(metin, TEd25519Anahtar::Acik(RfcAcik.toBase64()), &hata));
    // Every row's error names the signature, including rows whose edit would also break a format
    // rule.
    QVERIFY2(hata.contains(QStringLiteral("imza")), qPrintable(hata));
}

// A valid key of another pair gives the verification error; a malformed key (empty, not base64, 31
// bytes, hex instead of base64) gives an error about the public key itself.
void tst_guncelleme_bilgisi::yanlisAnahtar() {
    QString hata;
    QVERIFY(!TGuncellemeBilgisi::Oku(
        SabitBilgi, TEd25519Anahtar::Acik(m_anahtar.AcikMetin().toLatin1()), &hata));
    QVERIFY2(hata.contains(QStringLiteral("imzası doğrulanamadı")), qPrintable(hata));
    for (const QByteArray& bozukAnahtar :
         {QByteArray(), QByteArray("bozuk"), RfcAcik.left(31).toBase64(), RfcAcik.toHex()}) {
        QVERIFY(!TGuncellemeBilgisi::Oku(SabitBilgi, TEd25519Anahtar::Acik(bozukAnahtar), &hata));
        QVERIFY2(hata.contains(QStringLiteral("açık anahtar")), qPrintable(hata));
    }
}

// Each body is signed with the right key, so only the body rules can refuse it; each row's second
// column is a piece of the expected error.
void tst_guncelleme_bilgisi::bozukVeDusmanca_data() {
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<QString>("neden");
    const QByteArray a = dosyaSatiri("a");
    // An empty body fails with an error naming the signature.
    QTest::newRow("boş") << QByteArray() << "imza";
    const QByteArray firma = "firma=velmora\n";
    QTest::newRow("başlık yok") << QByteArray("surum=1.0.0.2\n" + firma + a) << "başlık";
    // The first format had no company: such a file fits any company's folder.
    QTest::newRow("firmasız eski biçim")
        << QByteArray("MOUPDATE 1\nsurum=1.0.0.2\n" + a) << "başlık";
    QTest::newRow("başka biçim") << QByteArray("MOUPDATE 3\nsurum=1.0.0.2\n" + firma + a)
                                 << "başlık";
    QTest::newRow("sürüm yok") << QByteArray("MOUPDATE 2\n" + firma + a) << "sürüm satırı";
    QTest::newRow("üç parçalı sürüm")
        << QByteArray("MOUPDATE 2\nsurum=1.0.2\n" + firma + a) << "sürüm";
    QTest::newRow("harfli sürüm") << QByteArray("MOUPDATE 2\nsurum=1.0.0.x\n" + firma + a)
                                  << "sürüm";
    QTest::newRow("firma yok") << QByteArray("MOUPDATE 2\nsurum=1.0.0.2\n" + a) << "firma satırı";
    QTest::newRow("boş firma") << QByteArray("MOUPDATE 2\nsurum=1.0.0.2\nfirma=\n" + a)
                               << "firma kodu";
    // A company code is refused when empty, when it contains "..", a backslash or a trailing
    // space.
    QTest::newRow("klasör kaçan firma")
        << QByteArray("MOUPDATE 2\nsurum=1.0.0.2\nfirma=../velmora\n" + a) << "firma kodu";
    QTest::newRow("ters bölülü firma")
        << QByteArray("MOUPDATE 2\nsurum=1.0.0.2\nfirma=a\\b\n" + a) << "firma kodu";
    QTest::newRow("boşluklu firma")
        << QByteArray("MOUPDATE 2\nsurum=1.0.0.2\nfirma=velmora \n" + a) << "firma kodu";
    // A body with no file lines is refused as empty.
    QTest::newRow("dosyasız") << govde("") << "boş";
    // Unknown keys are refused, not skipped, so a signed file cannot carry lines the reader
    // ignores.
    QTest::newRow("bilinmeyen satır") << govde(a + "komut=rm -rf /\n") << "tanınmıyor";
    // A blank line between file lines is also an unknown line.
    QTest::newRow("boş satır") << govde(a + "\n" + dosyaSatiri("b")) << "tanınmıyor";
    // These rows refuse any name that leaves or bends the target folder: "..", ".", empty segments
    // and a trailing slash.
    QTest::newRow("üst klasör") << govde(dosyaSatiri("../disarida")) << "dışına";
    QTest::newRow("içte üst klasör") << govde(dosyaSatiri("lib/../../x")) << "dışına";
    QTest::newRow("nokta") << govde(dosyaSatiri("./a")) << "dışına";
    QTest::newRow("çift bölü") << govde(dosyaSatiri("lib//a")) << "dışına";
    QTest::newRow("sonda bölü") << govde(dosyaSatiri("lib/")) << "dışına";
    QTest::newRow("mutlak yol") << govde(dosyaSatiri("/etc/passwd")) << "mutlak";
    // Backslash, colon, tab and NUL are refused as characters, whatever path they would form.
    QTest::newRow("ters bölü") << govde(dosyaSatiri("..\\..\\x")) << "karakter";
    QTest::newRow("sürücü harfi") << govde(dosyaSatiri("C:x")) << "karakter";
    QTest::newRow("sekme") << govde(dosyaSatiri("a\tb")) << "karakter";
    QTest::newRow("NUL") << govde(dosyaSatiri(QByteArray("a\0b", 3))) << "karakter";
    QTest::newRow("UTF-8 değil") << govde(dosyaSatiri("\xff\xfe")) << "UTF-8";
    QTest::newRow("boşlukla başlayan ad") << govde(dosyaSatiri(" a")) << "boşluk";
    // A name may appear once, and may not be both a file and the folder of another file, in either
    // order.
    QTest::newRow("aynı ad iki kez") << govde(a + a) << "iki kez";
    QTest::newRow("dosya, sonra klasörü") << govde(a + dosyaSatiri("a/b")) << "hem dosya";
    QTest::newRow("klasör, sonra dosyası") << govde(dosyaSatiri("a/b") + a) << "hem dosya";
    // Names of the updater's own files are refused; "update.log" in lower case shows the check
    // ignores case.
    QTest::newRow("kurulum ayarları") << govde(dosyaSatiri("Kurulum.ini")) << "kendi dosyası";
    QTest::newRow("günlük, küçük harf") << govde(dosyaSatiri("update.log")) << "kendi dosyası";
    QTest::newRow("hazırlık klasörü")
        << govde(dosyaSatiri(".guncelleme/yeni/a")) << "kendi dosyası";
    // Sizes must be plain decimal digits with no sign and must not overflow.
    QTest::newRow("eksi boyut") << govde(dosyaSatiri("a", "-1")) << "boyutu";
    QTest::newRow("artı boyut") << govde(dosyaSatiri("a", "+1")) << "boyutu";
    QTest::newRow("harfli boyut") << govde(dosyaSatiri("a", "12a")) << "boyutu";
    QTest::newRow("taşan boyut") << govde(dosyaSatiri("a", "99999999999999999999")) << "boyutu";
    // 1073741825 is 2^30 + 1, one byte over 1 GiB, and is refused.
    QTest::newRow("sınırı aşan boyut") << govde(dosyaSatiri("a", "1073741825")) << "boyutu";
    // The digest must be exactly 64 hex characters; 63, 65 or a non-hex letter are refused.
    QTest::newRow("kısa özet") << govde(dosyaSatiri("a", "1", Ozet.left(63))) << "özeti";
    QTest::newRow("uzun özet") << govde(dosyaSatiri("a", "1", Ozet + 'a')) << "özeti";
    QTest::newRow("hex olmayan özet")
        << govde(dosyaSatiri("a", "1", Ozet.left(63) + 'g')) << "özeti";
    // A line with one field missing, or with an empty name, is refused as incomplete.
    QTest::newRow("alan eksik") << govde("dosya=a " + Ozet + '\n') << "eksik";
    QTest::newRow("adsız") << govde("dosya= 1 " + Ozet + '\n') << "eksik";
}

void tst_guncelleme_bilgisi::bozukVeDusmanca() {
    QFETCH(QByteArray, govde);
    QFETCH(QString, neden);
    // Signed by the right key: the rules of the body must refuse it by themselves.
    const QByteArray metin = TGuncellemeBilgisi::Imzala(govde, m_anahtar);
    QString hata;
    QVERIFY(!TGuncellemeBilgisi::Oku(metin, TEd25519Anahtar::Acik(m_anahtar.AcikMetin().toLatin1()),
                                     &hata));
    // Only a piece of the message is checked, so the wording around it may change.
    QVERIFY2(hata.contains(neden), qPrintable(hata));
}

// The durum column picks a setup step in yayinlaReddeder; an empty string leaves the valid setup
// unchanged.
void tst_guncelleme_bilgisi::yayinlaReddeder_data() {
    QTest::addColumn<QString>("surum");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("neden");
    QTest::newRow("kötü sürüm") << "1.2"
                                << ""
                                << "sürüm";
    QTest::newRow("kötü firma") << "1.0.0.2"
                                << "firma"
                                << "firma kodu";
    QTest::newRow("özel anahtar yok") << "1.0.0.2"
                                      << "acik"
                                      << "özel anahtar";
    QTest::newRow("sembolik bağlantı") << "1.0.0.2"
                                       << "bag"
                                       << "Sembolik";
    QTest::newRow("çıktı kaynağın içinde") << "1.0.0.2"
                                           << "ic"
                                           << "iç içe";
    QTest::newRow("kurulum dosyası") << "1.0.0.2"
                                     << "kurulum"
                                     << "kendi dosyası";
    QTest::newRow("boş kaynak") << "1.0.0.2"
                                << "bos"
                                << "dosya yok";
    QTest::newRow("kaynak yok") << "1.0.0.2"
                                << "yok"
                                << "Kaynak klasör yok";
}

void tst_guncelleme_bilgisi::yayinlaReddeder() {
    QFETCH(QString, surum);
    QFETCH(QString, durum);
    QFETCH(QString, neden);
    QTemporaryDir kok;
    QString kaynak = kok.filePath(QStringLiteral("kaynak"));
    QString cikti = kok.filePath(QStringLiteral("cikti"));
    TEd25519Anahtar anahtar = m_anahtar;
    // Every case except "bos" gets one valid file, so each row fails only for its own reason.
    if (durum != QLatin1String("bos")) {
        yaz(kaynak + QStringLiteral("/a.so"), "a");
    } else {
        QDir().mkpath(kaynak);
    }
    if (durum == QLatin1String("acik")) {
        anahtar = TEd25519Anahtar::Acik(m_anahtar.AcikMetin().toLatin1());
    } else if (durum == QLatin1String("bag")) {
        // b.so is a symbolic link to a.so, which publishing refuses.
        QVERIFY(QFile::link(kaynak + QStringLiteral("/a.so"), kaynak + QStringLiteral("/b.so")));
    } else if (durum == QLatin1String("ic")) {
        // Puts the output inside the source, which publishing refuses as nesting.
        cikti = kaynak + QStringLiteral("/cikti");
    } else if (durum == QLatin1String("kurulum")) {
        yaz(kaynak + QStringLiteral("/Kurulum.ini"), "[Kurulum]\n");
    } else if (durum == QLatin1String("yok")) {
        // Points the source at a folder that was never created.
        kaynak = kok.filePath(QStringLiteral("olmayan"));
    }
    QString hata;
    const QString firma =
        durum == QLatin1String("firma") ? QStringLiteral("../velmora") : QStringLiteral("velmora");
    QVERIFY(!TGuncellemeYayini::Yayinla(surum, firma, kaynak, anahtar, cikti, &hata));
    QVERIFY2(hata.contains(neden), qPrintable(hata));
    // A refused publish leaves no information file in the output, so a failure never looks like a
    // release.
    QVERIFY(!QFile::exists(QDir(cikti).filePath(TGuncellemeBilgisi::DosyaAdi)));
}

// Generates a key pair into a folder that does not exist yet and checks the two files, their
// permissions and that they belong together.
void tst_guncelleme_bilgisi::anahtarDosyalari() {
    QTemporaryDir kok;
    const QString klasor = kok.filePath(QStringLiteral("anahtar"));
    QString hata;
    QVERIFY2(TGuncellemeYayini::AnahtarUret(klasor, &hata), qPrintable(hata));
    const QString ozelYol = QDir(klasor).filePath(TGuncellemeYayini::OzelAnahtarDosyaAdi);
    const QString acikYol = QDir(klasor).filePath(TGuncellemeYayini::AcikAnahtarDosyaAdi);
    // The private key file is readable and writable by its owner only.
    QCOMPARE(kip(ozelYol), QFile::ReadOwner | QFile::WriteOwner);

    const QByteArray ozelPem = oku(ozelYol);
    // The private key is stored as PEM; the public file is read by Acik.
    const TEd25519Anahtar ozel = TEd25519Anahtar::OzelPem(ozelPem);
    const TEd25519Anahtar acik = TEd25519Anahtar::Acik(oku(acikYol));
    QVERIFY(ozel.ozelVar() && acik.gecerli() && !acik.ozelVar());
    QCOMPARE(acik.AcikHam(), ozel.AcikHam());
    QVERIFY(acik.Dogrula("veri", ozel.Imzala("veri")));

    // The installation stores the public half only; a private key file given by mistake is refused.
    QCOMPARE(TAyarlarHazirlayici::GuncellemeAnahtariMetni(oku(acikYol)), ozel.AcikMetin());
    // A trailing line break in the key text is dropped.
    QCOMPARE(TAyarlarHazirlayici::GuncellemeAnahtariMetni(ozel.AcikMetin().toLatin1() + "\n"),
             ozel.AcikMetin());
    // Given the private PEM, the function returns nothing, so a private key is never stored as the
    // installation's key.
    QVERIFY(TAyarlarHazirlayici::GuncellemeAnahtariMetni(ozelPem).isEmpty());
    QVERIFY(!TEd25519Anahtar::OzelPem(oku(acikYol)).gecerli());

    // An existing key is never overwritten.
    QVERIFY(!TGuncellemeYayini::AnahtarUret(klasor, &hata));
    QVERIFY2(hata.contains(QStringLiteral("zaten var")), qPrintable(hata));
    // The refused second generation leaves the private key file byte for byte as it was.
    QCOMPARE(oku(ozelYol), ozelPem);
}

// Short uppercase arguments such as "D", "K", "A", "C" and "KOYMA" are placeholders the test turns
// into paths in a temporary folder; KOYMA is a file that is not a key.
void tst_guncelleme_bilgisi::araciCalistir_data() {
    QTest::addColumn<QStringList>("argumanlar");
    QTest::addColumn<QString>("neden");
    QTest::newRow("argümansız") << QStringList{} << "Eksik seçenek: --surum";
    QTest::newRow("bilinmeyen") << QStringList{"--surm", "1"} << "Bilinmeyen seçenek";
    QTest::newRow("fazla argüman") << QStringList{"--anahtar-uret", "D", "x"} << "Beklenmeyen";
    QTest::newRow("anahtar ve yayın")
        << QStringList{"--anahtar-uret", "D", "--surum", "1.0.0.1"} << "başka seçenek";
    QTest::newRow("eksik çıktı") << QStringList{"--surum",  "1.0.0.2", "--firma",        "velmora",
                                                "--kaynak", "K",       "--ozel-anahtar", "A"}
                                 << "Eksik seçenek: --cikti";
    QTest::newRow("eksik firma") << QStringList{"--surum",        "1.0.0.2", "--kaynak", "K",
                                                "--ozel-anahtar", "A",       "--cikti",  "C"}
                                 << "Eksik seçenek: --firma";
    QTest::newRow("kötü sürüm") << QStringList{"--surum",  "1.0", "--firma",        "velmora",
                                               "--kaynak", "K",   "--ozel-anahtar", "A",
                                               "--cikti",  "C"}
                                << "Geçersiz sürüm";
    QTest::newRow("kötü firma") << QStringList{"--surum",  "1.0.0.2", "--firma",        "a/b",
                                               "--kaynak", "K",       "--ozel-anahtar", "A",
                                               "--cikti",  "C"}
                                << "Geçersiz firma";
    QTest::newRow("anahtar değil")
        << QStringList{"--surum", "1.0.0.2",        "--firma", "velmora", "--kaynak",
                       "K",       "--ozel-anahtar", "KOYMA",   "--cikti", "C"}
        << "özel anahtarı değil";
}

// Runs the command-line tool with bad arguments; each must stop with exit code 2 and the usage
// text, before creating anything.
void tst_guncelleme_bilgisi::araciCalistir() {
    QFETCH(QStringList, argumanlar);
    QFETCH(QString, neden);
    const QString arac =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("guncelleme-yayinla"));
    // The tool is looked up next to the test binary; the test is skipped when it is not there.
    if (!QFile::exists(arac)) {
        QSKIP("guncelleme-yayinla is not built");
    }
    QTemporaryDir kok;
    yaz(kok.filePath(QStringLiteral("KOYMA")), "anahtar degil");
    for (QString& arguman : argumanlar) {
        if (arguman.size() <= 5 && arguman.at(0).isUpper()) {
            arguman = kok.filePath(arguman);
        }
    }
    QProcess surec;
    surec.start(arac, argumanlar);
    QVERIFY(surec.waitForFinished(30000));
    // Exit code 2 marks a usage error; araciYayinlar shows an operational failure exits with 1.
    QCOMPARE(surec.exitCode(), 2);
    const QString hata = QString::fromUtf8(surec.readAllStandardError());
    QVERIFY2(hata.contains(neden), qPrintable(hata));
    QVERIFY(hata.contains(QStringLiteral("Kullanım")));
    // Neither the key folder nor the output folder is created when the arguments are refused.
    QVERIFY(!QFile::exists(kok.filePath(QStringLiteral("D"))));
    QVERIFY(!QFile::exists(kok.filePath(QStringLiteral("C"))));
}

// Runs the tool end to end: generate keys, publish with the private key file, then read the result
// with the public key file.
void tst_guncelleme_bilgisi::araciYayinlar() {
    const QString arac =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("guncelleme-yayinla"));
    if (!QFile::exists(arac)) {
        QSKIP("guncelleme-yayinla is not built");
    }
    QTemporaryDir kok;
    const QString anahtarlar = kok.filePath(QStringLiteral("anahtarlar"));
    QProcess surec;
    surec.start(arac, {QStringLiteral("--anahtar-uret"), anahtarlar});
    QVERIFY(surec.waitForFinished(30000));
    QCOMPARE(surec.exitCode(), 0);
    const QString ozelYol = QDir(anahtarlar).filePath(TGuncellemeYayini::OzelAnahtarDosyaAdi);
    QCOMPARE(kip(ozelYol), QFile::ReadOwner | QFile::WriteOwner);

    yaz(kok.filePath(QStringLiteral("kaynak/VelmoraB2B")), "yeni program");
    const QString cikti = kok.filePath(QStringLiteral("cikti"));
    surec.start(arac,
                {QStringLiteral("--surum"), QStringLiteral("1.0.0.9"), QStringLiteral("--firma"),
                 QStringLiteral("velmora"), QStringLiteral("--kaynak"),
                 kok.filePath(QStringLiteral("kaynak")), QStringLiteral("--ozel-anahtar"), ozelYol,
                 QStringLiteral("--cikti"), cikti});
    QVERIFY(surec.waitForFinished(30000));
    QVERIFY2(surec.exitCode() == 0, surec.readAllStandardError().constData());
    const TEd25519Anahtar acik = TEd25519Anahtar::Acik(
        oku(QDir(anahtarlar).filePath(TGuncellemeYayini::AcikAnahtarDosyaAdi)));
    const auto bilgi =
        TGuncellemeBilgisi::Oku(oku(QDir(cikti).filePath(TGuncellemeBilgisi::DosyaAdi)), acik);
    QVERIFY(bilgi);
    QCOMPARE(bilgi->surum, QStringLiteral("1.0.0.9"));
    QCOMPARE(bilgi->firma, QStringLiteral("velmora"));
    QCOMPARE(bilgi->dosyalar.size(), 1);
    QCOMPARE(oku(QDir(cikti).filePath(QStringLiteral("VelmoraB2B"))), "yeni program");

    // A second key generation into the same folder fails and keeps the key.
    surec.start(arac, {QStringLiteral("--anahtar-uret"), anahtarlar});
    QVERIFY(surec.waitForFinished(30000));
    // Exit code 1 here, not 2: the arguments were valid but the key already exists.
    QCOMPARE(surec.exitCode(), 1);
}

void tst_guncelleme_bilgisi::surumKarsilastir_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("isaret");
    QTest::newRow("aynı") << "1.0.0.2"
                          << "1.0.0.2" << 0;
    QTest::newRow("son sayı") << "1.0.0.2"
                              << "1.0.0.10" << -1;
    QTest::newRow("metin sırası değil") << "1.10.0.0"
                                        << "1.9.9.9" << 1;
    QTest::newRow("baştaki sıfır") << "1.0.0.02"
                                   << "1.0.0.2" << 0;
    QTest::newRow("ilk sayı") << "2.0.0.0"
                              << "10.0.0.0" << -1;
}

void tst_guncelleme_bilgisi::surumKarsilastir() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, isaret);
    const int sonuc = TGuncellemeBilgisi::SurumKarsilastir(a, b);
    // Only the sign of the result is checked, and swapping the arguments must flip it.
    QCOMPARE((sonuc > 0) - (sonuc < 0), isaret);
    const int ters = TGuncellemeBilgisi::SurumKarsilastir(b, a);
    QCOMPARE((ters > 0) - (ters < 0), -isaret);
}

// With a requested version, only that exact file is taken, even when it is older than the running
// one; when the running program already is the requested version, the offer is ignored. Without a
// request, only a numerically newer file is taken.
void tst_guncelleme_bilgisi::surumKarari_data() {
    using D = TDenetimSonucu::Durum;
    QTest::addColumn<QString>("sunulan");  // the version of the signed information file
    QTest::addColumn<QString>("calisan");  // the running program
    QTest::addColumn<QString>("beklenen"); // the company database's VERSIYON
    QTest::addColumn<D>("karar");
    QTest::newRow("istenen sürüm") << "1.0.0.5"
                                   << "1.0.0.4"
                                   << "1.0.0.5" << D::Yeni;
    QTest::newRow("istenen sürüm eskiyse de") << "1.0.0.3"
                                              << "1.0.0.4"
                                              << "1.0.0.3" << D::Yeni;
    QTest::newRow("tekrar oynatılan eski dosya") << "1.0.0.3"
                                                 << "1.0.0.4"
                                                 << "1.0.0.5" << D::Gecersiz;
    QTest::newRow("istenenden yeni dosya") << "1.0.0.6"
                                           << "1.0.0.4"
                                           << "1.0.0.5" << D::Gecersiz;
    QTest::newRow("istenen zaten çalışıyor") << "1.0.0.6"
                                             << "1.0.0.5"
                                             << "1.0.0.5" << D::Guncel;
    QTest::newRow("sunulan çalışan") << "1.0.0.4"
                                     << "1.0.0.4"
                                     << "1.0.0.5" << D::Guncel;
    QTest::newRow("istek yok, yeni") << "1.0.0.5"
                                     << "1.0.0.4"
                                     << "" << D::Yeni;
    QTest::newRow("istek yok, sayıca yeni") << "1.0.0.10"
                                            << "1.0.0.9"
                                            << "" << D::Yeni;
    QTest::newRow("istek yok, tekrar oynatılan eski") << "1.0.0.3"
                                                      << "1.0.0.4"
                                                      << "" << D::Guncel;
    QTest::newRow("istek yok, aynı") << "1.0.0.4"
                                     << "1.0.0.4"
                                     << "" << D::Guncel;
}

// Only the version the server asks for, or a newer one when it asks for none: a validly signed
// older file replayed on the update server never rolls the program back.
void tst_guncelleme_bilgisi::surumKarari() {
    using D = TDenetimSonucu::Durum;
    QFETCH(QString, sunulan);
    QFETCH(QString, calisan);
    QFETCH(QString, beklenen);
    QFETCH(D, karar);
    QString neden;
    QCOMPARE(TGuncelleyici::SurumKarari(sunulan, calisan, beklenen, &neden), karar);
    // Any refusal names the offered or the requested version in its reason.
    if (karar != D::Yeni)
        QVERIFY2(neden.contains(sunulan) || neden.contains(beklenen), qPrintable(neden));
}

// Runs the test with a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(tst_guncelleme_bilgisi)
#include "tst_guncelleme_bilgisi.moc"
