/*
 * Unit tests for the helpers in uUtilities: amounts in words, Turkish letter mapping, character
 * filtering, the six-bit Kodla/KodCoz codec, MD5, the Turkish code page tables, INI and native
 * settings writes, version strings, disk serial and processor id. Data-driven tests pair a _data
 * method that fills rows with a body that QFETCHes them. A fresh TScriptedDialogService is built
 * before each test and dropped after it, so sistemHatalari holds only the current test's messages.
 * Files go into QTemporaryDir folders, except the relative-name INI test, which writes beside the
 * test binary.
 */
#include "core/DialogService.h"
#include "core/Hatalar.h"
#include "core/uUtilities.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <cmath>
#include <limits>

namespace {

// Creates the parent folders first. QVERIFY here returns only from this helper, so a failed open
// records a failure while the caller carries on.
void dosyaYaz(const QString& yol, const QByteArray& icerik) {
    QDir().mkpath(QFileInfo(yol).path());
    QFile dosya(yol);
    QVERIFY(dosya.open(QIODevice::WriteOnly));
    dosya.write(icerik);
}

} // namespace

class tst_utilities : public QObject {
    Q_OBJECT

private slots:
    // Qt runs init and cleanup around every test function and every data row, so no dialog
    // messages leak from one case into the next.
    void init() { m_diyalog = std::make_unique<TScriptedDialogService>(); }
    void cleanup() { m_diyalog.reset(); }

    void yaziylaTutar_data();
    void yaziylaTutar();
    void yaziylaTutarHatali_data();
    void yaziylaTutarHatali();
    void turkceHarfCevir_data();
    void turkceHarfCevir();
    void karakterSuz_data();
    void karakterSuz();
    void kodlaBilinenDegerler_data();
    void kodlaBilinenDegerler();
    void kodlaKodCozTumKodlar();
    void kodlaTurkceHarfBaytiyla();
    void kodCozYabanciKarakterdeDurur_data();
    void kodCozYabanciKarakterdeDurur();
    void md5Hex_data();
    void md5Hex();
    void ansiTablosuKodSayfasiylaAyni();
    void iniEksikDosyaVeAnahtar();
    void iniYazOkuGidisDonus_data();
    void iniYazOkuGidisDonus();
    void iniElleYazilmisDosya();
    void iniOkunamayanDosyaMesajVerir();
    void iniYazYazilamayanDosya();
    void iniGoreliAdProgramKlasorunden();
    void regYaz();
    void dosyaVersiyonu();
    void diskSeriNo_data();
    void diskSeriNo();
    void islemciNo();

private:
    std::unique_ptr<TScriptedDialogService> m_diyalog;
};

void tst_utilities::yaziylaTutar_data() {
    QTest::addColumn<double>("tutar");
    QTest::addColumn<int>("mod");
    QTest::addColumn<QString>("beklenen");
    // Mode 0 gives lira and kuruş, mode 1 lira only, mode 2 kuruş only; every result ends with a
    // space, and each part ends in .TL or .KR.
    QTest::newRow("1234.56 tam") << 1234.56 << 0
                                 << QStringLiteral("BİNİKİYÜZOTUZDÖRT.TL / ELLİALTI.KR ");
    QTest::newRow("1000 lira") << 1000.0 << 1 << QStringLiteral("BİN.TL ");
    QTest::newRow("2000 lira") << 2000.0 << 1 << QStringLiteral("İKİBİN.TL ");
    QTest::newRow("0.05 kuruş") << 0.05 << 2 << QStringLiteral("BEŞ.KR ");
    // Kuruş is the first two decimals, cut rather than rounded: 1.239 gives 23, and 1.999 gives
    // one lira and 99 kuruş.
    QTest::newRow("üç ondalık kesilir") << 1.239 << 2 << QStringLiteral("YİRMİÜÇ.KR ");
    QTest::newRow("yuvarlanmaz") << 1.999 << 0 << QStringLiteral("BİR.TL / DOKSANDOKUZ.KR ");
    // A single decimal is padded on the right, so 12.5 reads as 50 kuruş, not 5.
    QTest::newRow("tek ondalık sağdan doldurulur")
        << 12.5 << 0 << QStringLiteral("ONİKİ.TL / ELLİ.KR ");
    // Zero writes no word at all, leaving only the .TL and .KR markers.
    QTest::newRow("sıfır") << 0.0 << 0 << QStringLiteral(".TL / .KR ");
    QTest::newRow("yüz") << 100.0 << 1 << QStringLiteral("YÜZ.TL ");
    QTest::newRow("yüz bin") << 100000.0 << 1 << QStringLiteral("YÜZBİN.TL ");
    QTest::newRow("on bir bin") << 11000.0 << 1 << QStringLiteral("ONBİRBİN.TL ");
    QTest::newRow("bir milyon") << 1000000.0 << 1 << QStringLiteral("BİRMİLYON.TL ");
    QTest::newRow("bir milyon bin") << 1001000.0 << 1 << QStringLiteral("BİRMİLYONBİN.TL ");
    QTest::newRow("milyar") << 2000000005.0 << 1 << QStringLiteral("İKİMİLYARBEŞ.TL ");
    // Fifteen nines is the top of the range; 1e15 in the error rows throws.
    QTest::newRow("en büyük")
        << 999999999999999.0 << 1
        << QStringLiteral("DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYAR"
                          "DOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ.TL ");
    // 0.0001 still formats as an amount with zero kuruş, while 0.00001 in the error rows throws.
    QTest::newRow("çok küçük ama düz yazılır") << 0.0001 << 2 << QStringLiteral(".KR ");
    QTest::newRow("mod 1 ondalıklı") << 1234.56 << 1 << QStringLiteral("BİNİKİYÜZOTUZDÖRT.TL ");
    // An unknown mode such as 3 returns an empty string instead of throwing.
    QTest::newRow("bilinmeyen mod") << 1234.56 << 3 << QString();
}

void tst_utilities::yaziylaTutar() {
    QFETCH(double, tutar);
    QFETCH(int, mod);
    QFETCH(QString, beklenen);
    QCOMPARE(YaziylaTutar(tutar, mod), beklenen);
}

// Negative, too large, too small, infinite and NaN amounts must all raise EConvertError; the test
// body calls with mode 0.
void tst_utilities::yaziylaTutarHatali_data() {
    QTest::addColumn<double>("tutar");
    QTest::newRow("negatif") << -5.0;
    QTest::newRow("negatif kuruş") << -0.5;
    QTest::newRow("üslü büyük") << 1e15;
    QTest::newRow("çok büyük") << 1e20;
    QTest::newRow("üslü küçük") << 0.00001;
    QTest::newRow("sonsuz") << std::numeric_limits<double>::infinity();
    QTest::newRow("sayı değil") << std::nan("");
}

void tst_utilities::yaziylaTutarHatali() {
    QFETCH(double, tutar);
    QVERIFY_THROWS_EXCEPTION(EConvertError, YaziylaTutar(tutar, 0));
}

// TurkceHarfCevir replaces Ş, ş, İ, ı, Ğ and ğ with Latin-1 characters, while Ç, Ö, Ü, ASCII
// letters, digits, spaces and punctuation stay as they are.
void tst_utilities::turkceHarfCevir_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    // The capital Ş goes to the small thorn and the small ş to the capital one.
    QTest::newRow("büyük harfler") << QStringLiteral("ŞİŞLİ DAĞ") << QStringLiteral("þÝþLÝ DAÐ");
    QTest::newRow("küçük harfler")
        << QStringLiteral("şişli dağ ılık") << QStringLiteral("ÞiÞli dað ýlýk");
    QTest::newRow("diğerleri aynen")
        << QStringLiteral("ÇÖÜ çöü abc 123 %_'") << QStringLiteral("ÇÖÜ çöü abc 123 %_'");
    QTest::newRow("boş") << QString() << QString();
}

void tst_utilities::turkceHarfCevir() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QCOMPARE(TurkceHarfCevir(metin), beklenen);
}

void tst_utilities::karakterSuz_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    // KarakterSuz keeps ASCII letters, digits and hyphens, and drops spaces, newlines,
    // underscores, other punctuation and non-ASCII letters such as Ş and İ.
    QTest::newRow("boşluk ve alt çizgi")
        << QStringLiteral("  WD-WCC6 Y123_4\n") << QStringLiteral("WD-WCC6Y1234");
    QTest::newRow("Türkçe harf ve noktalama")
        << QStringLiteral("Şa.b/c:İ-9") << QStringLiteral("abc-9");
    QTest::newRow("boş") << QString() << QString();
}

void tst_utilities::karakterSuz() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QCOMPARE(KarakterSuz(metin), beklenen);
}

void tst_utilities::kodlaBilinenDegerler_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("kod");
    QTest::newRow("boş") << QString() << QString();
    // Each row is checked in both directions, so KodCoz must restore the exact input; one
    // character gives two code characters.
    QTest::newRow("tek harf") << QStringLiteral("A") << QStringLiteral("99");
    QTest::newRow("kelime") << QStringLiteral("Merhaba") << QStringLiteral("qoN_g-KP49");
    // The characters U+0000 and U+00FF test both ends of the eight-bit range.
    QTest::newRow("uç kodlar") << QString::fromLatin1("\x00\xff", 2) << QStringLiteral("pRJ");
    QTest::newRow("kurulum anahtarı")
        << QStringLiteral("Vlm!B2B#2015-Kys7") << QStringLiteral("N1Tajnj_9PY_YeEBinawfsf");
}

void tst_utilities::kodlaBilinenDegerler() {
    QFETCH(QString, metin);
    QFETCH(QString, kod);
    QCOMPARE(Kodla(metin), kod);
    QCOMPARE(KodCoz(kod), metin);
}

void tst_utilities::kodlaKodCozTumKodlar() {
    // The alphabet must hold 64 distinct characters, one per six-bit value, or decoding would be
    // ambiguous.
    QCOMPARE(int(qstrlen(KodAlfabesi)), 64);
    const QString alfabe = QString::fromLatin1(KodAlfabesi);
    QCOMPARE(QSet<QChar>(alfabe.begin(), alfabe.end()).size(), 64);
    // Every code 0-255, and every length against the six-bit grouping.
    QString hepsi;
    for (int i = 0; i < 256; ++i) {
        hepsi.append(QChar(i));
    }
    QCOMPARE(KodCoz(Kodla(hepsi)), hepsi);
    // Lengths 0 to 12 are taken from shifting offsets (250 - 7n, so 250 down to 166), which covers
    // every remainder of 8n bits divided into six-bit groups.
    for (int n = 0; n <= 12; ++n) {
        const QString parca = hepsi.mid(250 - n * 7, n);
        QCOMPARE(KodCoz(Kodla(parca)), parca);
        // The code length is 8n bits rounded up to whole six-bit characters: n = 4 gives 32 bits,
        // and (32 + 5) / 6 = 6 characters.
        QCOMPARE(Kodla(parca).size(), (n * 8 + 5) / 6);
    }
}

void tst_utilities::kodlaTurkceHarfBaytiyla() {
    // Above U+00FF the Turkish code page byte goes in: ş is 0xFE, and 0xFE decodes as þ.
    QCOMPARE(Kodla(QStringLiteral("şifre")), QStringLiteral("r1M1f1n"));
    QCOMPARE(KodCozBayt(Kodla(QStringLiteral("şifre"))), QByteArray("\xfeifre"));
    QCOMPARE(KodCoz(Kodla(QStringLiteral("şifre"))), QStringLiteral("þifre"));
    // KodCozBayt returns the raw bytes, and AnsiMetni reads them through the Turkish code page, so
    // Turkish letters come back only on that path.
    QCOMPARE(AnsiMetni(KodCozBayt(Kodla(QStringLiteral("şİğ")))), QStringLiteral("şİğ"));
    // A character outside the code page is encoded as a question mark and cannot be recovered.
    QCOMPARE(KodCoz(Kodla(QStringLiteral("a中b"))), QStringLiteral("a?b"));
}

void tst_utilities::kodCozYabanciKarakterdeDurur_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("beklenen");
    const QString abcdef = Kodla(QStringLiteral("ABCDEF")); // 8 characters, 48 bits
    // KodCoz stops at the first character outside the alphabet and keeps only whole bytes: a star
    // after four characters leaves 24 bits, which is three bytes, ABC.
    QTest::newRow("ortada yıldız")
        << abcdef.left(4) + u'*' + abcdef.mid(4) << QStringLiteral("ABC");
    // The padding is foreign too, but all 48 bits come before it, so nothing is lost.
    QTest::newRow("Base64 dolgusu") << abcdef + QStringLiteral("==") << QStringLiteral("ABCDEF");
    // A plus after two characters leaves 12 bits: one byte, A, with four bits dropped; plus is not
    // in the alphabet.
    QTest::newRow("artı") << abcdef.left(2) + u'+' + abcdef.mid(2) << QStringLiteral("A");
    // After six characters, 36 bits give four bytes, and the last four bits are dropped.
    QTest::newRow("Türkçe harf") << abcdef.left(6) + u'ş' + abcdef.mid(6) << QStringLiteral("ABCD");
    // A foreign first character yields an empty result.
    QTest::newRow("baştan yabancı") << QStringLiteral(" ") + abcdef << QString();
}

void tst_utilities::kodCozYabanciKarakterdeDurur() {
    QFETCH(QString, kod);
    QFETCH(QString, beklenen);
    QCOMPARE(KodCoz(kod), beklenen);
}

// MD5Hex returns uppercase hex; the non-ASCII rows fix which byte encoding of the text is hashed,
// so changing that encoding changes these digests.
void tst_utilities::md5Hex_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("ozet");
    QTest::newRow("boş") << QString() << QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");
    QTest::newRow("abc") << QStringLiteral("abc")
                         << QStringLiteral("900150983CD24FB0D6963F7D28E17F72");
    QTest::newRow("şifre") << QStringLiteral("şifre")
                           << QStringLiteral("D4DD79D98929717F0907E7057938D6B8");
    QTest::newRow("Türkçe harfler")
        << QStringLiteral("İĞÜÇÖ ığüçö") << QStringLiteral("169BADBA15F2DA611A9D125133EEA52E");
    QTest::newRow("avro") << QStringLiteral("€")
                          << QStringLiteral("8D39DD7EEF115EA6975446EF4082951F");
}

void tst_utilities::md5Hex() {
    QFETCH(QString, metin);
    QFETCH(QString, ozet);
    QCOMPARE(MD5Hex(metin), ozet);
}

// AnsiMetni and AnsiBaytlari convert between bytes and text through the Turkish code page, one
// byte per character.
void tst_utilities::ansiTablosuKodSayfasiylaAyni() {
    QByteArray baytlar;
    for (int i = 0; i < 256; ++i) {
        baytlar.append(char(i));
    }
    // Every byte survives the trip through text.
    QCOMPARE(AnsiBaytlari(AnsiMetni(baytlar)), baytlar);
    // Turkish letters and the euro sign map to their single code page bytes.
    QCOMPARE(AnsiBaytlari(QStringLiteral("ŞşİıĞğ€")), QByteArray("\xde\xfe\xdd\xfd\xd0\xf0\x80"));
    // Latin-1 letters whose places the Turkish letters took, and others outside the page.
    QCOMPARE(AnsiBaytlari(QStringLiteral("ÞþÝýÐð中")), QByteArray("???????"));
    // A character outside the Basic Multilingual Plane becomes one question mark, not one per
    // UTF-16 unit.
    QCOMPARE(AnsiBaytlari(QString::fromUcs4(U"a\U0001F600b")), QByteArray("a?b"));

    // The table is compared with Qt's windows-1254 decoder when the build has one; without it the
    // test is skipped, not failed.
    QStringDecoder kodSayfasi("windows-1254");
    if (!kodSayfasi.isValid()) {
        QSKIP("this Qt has no windows-1254 converter to compare with");
    }
    QCOMPARE(AnsiMetni(baytlar), QString(kodSayfasi.decode(baytlar)));
}

// A missing file gives the default and an empty section and, as the last check shows, sends no
// error message.
void tst_utilities::iniEksikDosyaVeAnahtar() {
    QTemporaryDir klasor;
    const QString yok = klasor.filePath(QStringLiteral("Yok.ini"));
    QCOMPARE(IniOku(yok, QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("v")),
             QStringLiteral("v"));
    QVERIFY(IniBolumOku(yok, QStringLiteral("Connect")).isEmpty());

    const QString dosya = klasor.filePath(QStringLiteral("Ayarlar.ini"));
    QVERIFY(IniYaz(dosya, QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("x")));
    QCOMPARE(IniOku(dosya, QStringLiteral("Connect"), QStringLiteral("Port"), QStringLiteral("d")),
             QStringLiteral("d"));
    // A missing section, like a missing key, falls back to the default.
    QCOMPARE(IniOku(dosya, QStringLiteral("Giris"), QStringLiteral("Host"), QStringLiteral("d")),
             QStringLiteral("d"));
    // Keys and sections are case-sensitive.
    QCOMPARE(IniOku(dosya, QStringLiteral("connect"), QStringLiteral("Host"), QStringLiteral("d")),
             QStringLiteral("d"));
    QCOMPARE(IniOku(dosya, QStringLiteral("Connect"), QStringLiteral("host"), QStringLiteral("d")),
             QStringLiteral("d"));
    QVERIFY(m_diyalog->sistemHatalari.isEmpty());
}

void tst_utilities::iniYazOkuGidisDonus_data() {
    QTest::addColumn<QString>("deger");
    QTest::newRow("Base64") << QStringLiteral("Y2ZnY58Tt4c69HjanCwGpQ==");
    QTest::newRow("virgül ve noktalı virgül") << QStringLiteral("a,b;c");
    // These values carry separators, a leading @, edge spaces, backslashes and quotes, which the
    // writer must store and read back unchanged.
    QTest::newRow("@ ile başlar") << QStringLiteral("@Variant(x)");
    QTest::newRow("kenar boşlukları") << QStringLiteral("  iki yanı boş  ");
    QTest::newRow("Türkçe") << QStringLiteral("Şişli Ğ ı İ");
    QTest::newRow("ters bölü ve tırnak") << QStringLiteral("srv\\inst \"q\"");
    // An empty value must come back empty, not as the default passed to IniOku.
    QTest::newRow("boş") << QString();
}

void tst_utilities::iniYazOkuGidisDonus() {
    QFETCH(QString, deger);
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(QStringLiteral("Ayarlar.ini"));
    QVERIFY(IniYaz(dosya, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), deger));
    QCOMPARE(IniOku(dosya, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"),
                    QStringLiteral("varsayılan")),
             deger);
    // Our keys stay readable in the file.
    QFile okunan(dosya);
    QVERIFY(okunan.open(QIODevice::ReadOnly));
    const QByteArray icerik = okunan.readAll();
    QVERIFY(icerik.contains("[Giris]"));
    QVERIFY(icerik.contains("\nbayi_kodu="));
}

void tst_utilities::iniElleYazilmisDosya() {
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(QStringLiteral("Ayarlar.ini"));
    // A hand-written file with CRLF line ends, a blank line and spaces around the equals sign.
    dosyaYaz(dosya,
             "[Connect]\r\nHost=abc,def\r\nBos=\r\nPort = 12 \r\n\r\n[Giris]\r\nlocal=1\r\n");
    QCOMPARE(IniOku(dosya, QStringLiteral("Connect"), QStringLiteral("Host"), QString()),
             QStringLiteral("abc,def"));
    // A key that is there but empty is empty, not the default.
    QCOMPARE(IniOku(dosya, QStringLiteral("Connect"), QStringLiteral("Bos"), QStringLiteral("d")),
             QString());
    // Spaces around the value are trimmed: "Port = 12 " reads as 12.
    QCOMPARE(IniOku(dosya, QStringLiteral("Connect"), QStringLiteral("Port"), QString()),
             QStringLiteral("12"));
    const auto bolum = IniBolumOku(dosya, QStringLiteral("Connect"));
    // Keys come back sorted, not in file order, where Host came first.
    QCOMPARE(bolum.keys(), QStringList({"Bos", "Host", "Port"}));
    // Writing one key keeps the other sections.
    QVERIFY(IniYaz(dosya, QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("y")));
    QCOMPARE(IniOku(dosya, QStringLiteral("Giris"), QStringLiteral("local"), QString()),
             QStringLiteral("1"));
}

void tst_utilities::iniOkunamayanDosyaMesajVerir() {
    QTemporaryDir klasor;
    const QString dosya = klasor.filePath(QStringLiteral("Ayarlar.ini"));
    // A folder at the file path makes the read fail instead of counting as a missing file.
    QVERIFY(QDir().mkpath(dosya)); // there, but not a file that can be read
    QCOMPARE(IniOku(dosya, QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("v")),
             QStringLiteral("v"));
    // A failed read returns the default and reports exactly one system error; the section read
    // then reports a second.
    QCOMPARE(m_diyalog->sistemHatalari,
             QStringList{QStringLiteral("Hata: Ini dosyadan okunamadı")});
    QVERIFY(IniBolumOku(dosya, QStringLiteral("Connect")).isEmpty());
    QCOMPARE(m_diyalog->sistemHatalari.size(), 2);
}

void tst_utilities::iniYazYazilamayanDosya() {
    QTemporaryDir klasor;
    const QString klasorDosya = klasor.filePath(QStringLiteral("klasor.ini"));
    // IniYaz returns false when the path is a folder, when the parent is a plain file, and when
    // the key is empty.
    QVERIFY(QDir().mkpath(klasorDosya));
    QVERIFY(
        !IniYaz(klasorDosya, QStringLiteral("Giris"), QStringLiteral("Pass"), QStringLiteral("x")));
    // The parent is a file, so the folder cannot be made, even by root.
    const QString duzDosya = klasor.filePath(QStringLiteral("duz"));
    dosyaYaz(duzDosya, "x");
    QVERIFY(!IniYaz(duzDosya + QStringLiteral("/Ayarlar.ini"), QStringLiteral("Giris"),
                    QStringLiteral("Pass"), QStringLiteral("x")));
    QVERIFY(!IniYaz(klasor.filePath(QStringLiteral("a.ini")), QStringLiteral("Giris"), QString(),
                    QStringLiteral("x")));
}

void tst_utilities::iniGoreliAdProgramKlasorunden() {
    const QString ad = QStringLiteral("tst_utilities_goreli.ini");
    // A relative name resolves against the executable's folder, not the working directory; the
    // file is removed before and after so runs do not see each other's leftovers.
    const QString tam = QDir(QCoreApplication::applicationDirPath()).filePath(ad);
    QFile::remove(tam);
    QVERIFY(IniYaz(ad, QStringLiteral("Giris"), QStringLiteral("Terminal"), QStringLiteral("3")));
    QVERIFY(QFile::exists(tam));
    QCOMPARE(IniOku(tam, QStringLiteral("Giris"), QStringLiteral("Terminal"), QString()),
             QStringLiteral("3"));
    QFile::remove(tam);
}

void tst_utilities::regYaz() {
    QTemporaryDir klasor;
    // setPath points user-scope native settings at the temporary folder for this test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, klasor.path());
    // Backslashes in the key path become nested groups, read back with slashes, and the value name
    // is the last part.
    QVERIFY(RegYaz(QStringLiteral("\\Microsoft\\MSSQLServer\\Client\\ConnectTo"),
                   QStringLiteral("srv,2500"), QStringLiteral("DBMSSOCN,srv,2500")));
    QSettings okunan(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"));
    QCOMPARE(
        okunan.value(QStringLiteral("Microsoft/MSSQLServer/Client/ConnectTo/srv,2500")).toString(),
        QStringLiteral("DBMSSOCN,srv,2500"));
    // A value name containing a backslash, or an empty one, is refused.
    QVERIFY(!RegYaz(QStringLiteral("Velmora"), QStringLiteral("a\\b"), QStringLiteral("x")));
    QVERIFY(!RegYaz(QStringLiteral("Velmora"), QString(), QStringLiteral("x")));
}

void tst_utilities::dosyaVersiyonu() {
    // ProgramVersiyonu and the version read from the executable's own file must both equal the
    // four build macros joined by dots.
    const QString beklenen = QStringLiteral("%1.%2.%3.%4")
                                 .arg(B2B_VERSION_MAJOR)
                                 .arg(B2B_VERSION_MINOR)
                                 .arg(B2B_VERSION_PATCH)
                                 .arg(B2B_VERSION_TWEAK);
    QCOMPARE(ProgramVersiyonu(), beklenen);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                .match(beklenen)
                .hasMatch());
    QCOMPARE(DosyaVersiyonu(QCoreApplication::applicationFilePath()), beklenen);

    QTemporaryDir klasor;
    const QString baska = klasor.filePath(QStringLiteral("baska.exe"));
    dosyaYaz(baska, "MZ");
    // A file with only an MZ header, a missing file and an empty path all give an empty version.
    QCOMPARE(DosyaVersiyonu(baska), QString());
    QCOMPARE(DosyaVersiyonu(klasor.filePath(QStringLiteral("yok.exe"))), QString());
    QCOMPARE(DosyaVersiyonu(QString()), QString());
}

void tst_utilities::diskSeriNo_data() {
    QTest::addColumn<QVariantMap>("sysDosyalari");
    QTest::addColumn<QStringList>("byIdAdlari");
    QTest::addColumn<QString>("beklenen");
    // Raw serial page contents, used when device/serial is absent or blank.
    const QByteArray vpd("\x00\x80\x00\x0a  WD-12345", 14);
    // Loop devices are skipped, and nvme0n1 wins over sda and sdb; its serial comes out filtered,
    // without spaces, underscore or newline.
    QTest::newRow("sanal atlanır, ada göre ilk")
        << QVariantMap{{"loop0/device/serial", QByteArray("LOOP1")},
                       {"sdb/device/serial", QByteArray("ZZZ")},
                       {"sda/device/vpd_pg80", vpd},
                       {"nvme0n1/device/serial", QByteArray("  S4EW NX0R_12\n")}}
        << QStringList() << QStringLiteral("S4EWNX0R12");
    // A serial made only of whitespace is skipped, and the vpd_pg80 page of the same disk supplies
    // the value before sdb is reached.
    QTest::newRow("boş seri atlanır, vpd sayfası")
        << QVariantMap{{"sda/device/serial", QByteArray("  \n")},
                       {"sda/device/vpd_pg80", vpd},
                       {"sdb/device/serial", QByteArray("ZZZ")}}
        << QStringList() << QStringLiteral("WD-12345");
    // With no serial under sys/block, the by-id names are used: the serial is the text after the
    // last underscore of the whole-disk ata- name.
    QTest::newRow("udev adları") << QVariantMap{{"sda/device/model", QByteArray("x")}}
                                 << QStringList{"wwn-0x5000c500", "nvme-eui.0025388",
                                                "ata-WDC_WD10_WD-WCC6Y1234567-part1",
                                                "ata-WDC_WD10_WD-WCC6Y1234567"}
                                 << QStringLiteral("WD-WCC6Y1234567");
    // A wwn- name alone yields nothing, so the result is empty.
    QTest::newRow("hiçbiri") << QVariantMap() << QStringList{"wwn-0x5000c500"} << QString();
}

void tst_utilities::diskSeriNo() {
    QFETCH(QVariantMap, sysDosyalari);
    QFETCH(QStringList, byIdAdlari);
    QFETCH(QString, beklenen);
    QTemporaryDir kok;
    const QString blok = kok.filePath(QStringLiteral("sys/block"));
    const QString byId = kok.filePath(QStringLiteral("by-id"));
    QVERIFY(QDir().mkpath(blok));
    QVERIFY(QDir().mkpath(byId));
    // Map keys are paths under the fake sys/block and the values are their contents; by-id entries
    // are empty files whose names alone matter.
    for (auto it = sysDosyalari.cbegin(); it != sysDosyalari.cend(); ++it) {
        dosyaYaz(blok + u'/' + it.key(), it.value().toByteArray());
    }
    for (const QString& ad : byIdAdlari) {
        dosyaYaz(byId + u'/' + ad, QByteArray());
    }
    QCOMPARE(DiskSeriNo(blok, byId), beklenen);
    // The real machine: whatever it reports comes out filtered.
    QCOMPARE(KarakterSuz(DiskSeriNo()), DiskSeriNo());
    // Missing folders give an empty string.
    QCOMPARE(DiskSeriNo(kok.filePath(QStringLiteral("yok")), kok.filePath(QStringLiteral("yok2"))),
             QString());
}

void tst_utilities::islemciNo() {
    const QString no = IslemciNo();
#if defined(__x86_64__) || defined(__i386__)
    // On x86 the id must exist as four dash-separated groups of four uppercase hex digits;
    // elsewhere it may be empty.
    QVERIFY2(
        QRegularExpression(QStringLiteral("^[0-9A-F]{4}(-[0-9A-F]{4}){3}$")).match(no).hasMatch(),
        qPrintable(no));
#else
    QVERIFY(
        no.isEmpty() ||
        QRegularExpression(QStringLiteral("^[0-9A-F]{4}(-[0-9A-F]{4}){3}$")).match(no).hasMatch());
#endif
    // Two calls must return the same id.
    QCOMPARE(IslemciNo(), no);
}

QTEST_GUILESS_MAIN(tst_utilities)
#include "tst_utilities.moc"
