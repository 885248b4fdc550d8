// The equivalents window and the picture window, opened through their named operations the way
// the search, the basket and the add window open them, against a real server.
#include "catalogue/TfrmMuadilSiparis.h"
#include "catalogue/TfrmResim.h"
#include "catalogue/UrunPencereleri.h"
#include "core/ISiparisSepeti.h"
#include "support/EkranGoruntusu.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"
#include "urun/UrunPencereArgumanlari.h"

#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Account code that every test logs in as; init() deletes its basket rows, and the basket queries
// below filter on it.
const QString Bayi = QStringLiteral("120.01.001");
// Compared word for word against the texts of the messages shown in muadilEkleme, so any change to
// the window's wording must be made here too.
const QString MinimumMesaji =
    QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");

// The basket page as the windows see it: only whether it was asked to read the basket again.
class TSahteSepet : public ISiparisSepeti {
public:
    double genelToplam() const override { return 0; }
    bool satirVar() const override { return false; }
    bool tumSepet() const override { return false; }
    QString siparisNotu() const override { return {}; }
    void siparisNotunuTemizle() override {}
    QString sevkiyatYeriBasligi() const override { return {}; }
    QString sevkiyatYeriDegeri() const override { return {}; }
    int sevkiyatDeposu() const override { return 0; }
    // The only member that records anything: muadilEkleme expects one call after an accepted add
    // made outside the basket, and none in every other case.
    void sepetiYenile() override { ++yenilemeler; }
    // Goes back to zero in init(), which assigns a fresh TSahteSepet before each test.
    int yenilemeler = 0;
};

// Encodes a small solid image into memory in the Qt format named by tur ("PNG", "BMP", "JPG"). The
// size and colour only need to decode; if the format has no writer, save fails and the returned
// array stays empty.
QByteArray resimBaytlari(const char* tur) {
    QImage goruntu(8, 6, QImage::Format_RGB32);
    goruntu.fill(Qt::blue);
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    // The buffer must be open for writing before save, which appends the encoded bytes to baytlar.
    tampon.open(QIODevice::WriteOnly);
    goruntu.save(&tampon, tur);
    return baytlar;
}

// One transparent pixel: Qt reads GIF but cannot write it.
QByteArray gifBaytlari() {
    static const unsigned char gif[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff,
        0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    // The length is passed from sizeof because the array holds raw bytes that include zeros; a
    // plain char pointer constructor would stop at the first zero byte.
    return QByteArray(reinterpret_cast<const char*>(gif), sizeof gif);
}

// Collects the tab captions in order so that the whole tab layout is checked by one QCOMPARE; with
// no tabs it returns an empty list.
QStringList sekmeler(const QTabWidget* t) {
    QStringList s;
    for (int i = 0; i < t->count(); ++i)
        s << t->tabText(i);
    return s;
}

} // namespace

class TstUrunPencereleri : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void muadilPenceresiDolar();
    void muadilEkleme_data();
    void muadilEkleme();
    void muadilAyari_data();
    void muadilAyari();
    void resimSekmeleri_data();
    void resimSekmeleri();
    void resimlerArasindaGezinme();

private:
    // The biggest equivalents group of the demo data and its products by code.
    QString grup() const;
    // The codes come in the order the stored procedure returns them, and muadilPenceresiDolar
    // expects the grid rows in that same order.
    QStringList grupUrunleri() const;
    // Deletes the product's stored pictures before inserting the new ones, so rows left from
    // earlier tests never add tabs; an empty list leaves the product with no pictures.
    void resimleriKur(const QString& kod, const QList<QPair<QString, QByteArray>>& dosyalar);

    QTemporaryDir m_klasor;
    // Opened once for the whole run; every test reads and changes the demo data through it.
    std::unique_ptr<TTestVeritabani> m_vt;
    // Rebuilt in init() and dropped in cleanup(), so handlers and recorded messages never carry
    // over between tests or data rows.
    std::unique_ptr<TSayfaOrtami> m_ortam;
    // Its address goes into the environment's context in init(); as a member it outlives each
    // environment that points at it.
    TSahteSepet m_sepet;
};

void TstUrunPencereleri::initTestCase() {
    QVERIFY(m_klasor.isValid());
    // Set before any window is created, so every window is built under the Turkish default locale.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // QSKIP inside initTestCase skips every test in the class when the test database cannot be
    // reached.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // An empty string means the demo password was set; comparing against QString() puts any error
    // text into the failure report.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false, 1), QString());
}

void TstUrunPencereleri::cleanupTestCase() {
    // Released in reverse order of creation.
    m_ortam.reset();
    m_vt.reset();
}

void TstUrunPencereleri::init() {
    // Each test and each data row starts with no basket rows for the account, which muadilEkleme
    // relies on when it counts rows.
    SqlYap(m_vt->db(), QStringLiteral("delete from tb_sepet where cari_kodu = :A"), {Bayi});
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabArama"));
    const QString hata = m_ortam->bayiGirisi(*m_vt, Bayi);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    // Assigning a fresh object resets the refresh counter to zero.
    m_sepet = TSahteSepet();
    m_ortam->context.sepet = &m_sepet;
    // On by default so that MuadilleriGoster opens the window; muadilAyari overrides it per data
    // row.
    m_ortam->properties.MuadilUygulama = true;
    // Runs for each new environment after the basket pointer and the setting are in place; from
    // here on the tests reach the windows only through the named operations.
    UrunPencereleriKaydet(m_ortam->context, nullptr);
}

void TstUrunPencereleri::cleanup() {
    m_ortam.reset();
}

QString TstUrunPencereleri::grup() const {
    // Picks the group id with the most products (at least three), breaking ties by the smallest
    // id. The id is cast to text so it can be passed straight on as an operation argument.
    return TekDeger(m_vt->db(),
                    QStringLiteral("select muadilid::text from tblstsabit where muadilid <> 0 "
                                   "group by muadilid having count(*) >= 3 "
                                   "order by count(*) desc, muadilid limit 1"))
        .toString();
}

QStringList TstUrunPencereleri::grupUrunleri() const {
    QStringList kodlar;
    // Calls the same procedure for the account and group with false for ISPLASIYER, and keeps the
    // STOK_KODU column of each returned row in order.
    const TSorgu q =
        CagriYap(m_ortam->data.dbSirket(),
                 {"EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER", {Bayi, grup(), false}});
    for (const QSqlRecord& r : q.satirlar())
        kodlar << r.value("STOK_KODU").toString();
    return kodlar;
}

void TstUrunPencereleri::resimleriKur(const QString& kod,
                                      const QList<QPair<QString, QByteArray>>& dosyalar) {
    SqlYap(m_vt->db(), QStringLiteral("delete from tblevrak where kod = :K"), {kod});
    for (const auto& [ad, baytlar] : dosyalar)
        SqlYap(m_vt->db(),
               QStringLiteral("insert into tblevrak (kod, dosyaadi, bilgi) values (:K, :D, :B)"),
               {kod, ad, baytlar});
}

// The window lists the group's products with their values, and shows the caller's status and
// balance columns with its captions.
void TstUrunPencereleri::muadilPenceresiDolar() {
    const QStringList urunler = grupUrunleri();
    // At least three rows are needed because grup() only picks groups of three or more products.
    QVERIFY(urunler.size() >= 3);
    TMuadilArgumanlari m;
    m.stokKodu = urunler.first();
    m.muadilKodu = grup();
    m.kolonlarVar = true;
    // The switches are mixed on purpose so each array index can be traced to its own column:
    // durum[0..2] map to StokDurum, Durum1 and Durum2, and bakiye[0..2] to Bakiye, Bakiye1 and
    // Bakiye2; bakiye[0] is false, so the MERKEZ column must be hidden even though it has a
    // caption.
    m.durum[0] = true;
    m.durum[1] = false;
    m.durum[2] = true;
    m.bakiye[0] = false;
    m.bakiye[1] = true;
    m.bakiye[2] = true;
    m.bakiyeBasligi[0] = QStringLiteral("MERKEZ");
    m.bakiyeBasligi[1] = QStringLiteral("ANKARA");
    m.bakiyeBasligi[2] = QStringLiteral("İZMİR");
    bool goruldu = false;
    // The handler receives the dialog in place of a modal run, and the int it returns stands as
    // the dialog's result.
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmMuadilSiparis"), [&](QDialog& d) {
        auto& p = static_cast<TfrmMuadilSiparis&>(d);
        // Shown so that header geometry and visibility are real when they are checked.
        p.show();
        goruldu = true;
        QTableWidget* g = p.findChild<QTableWidget*>(QStringLiteral("grdMuadilView"));
        // The checks sit in a lambda that is called at once, because QVERIFY and QCOMPARE expand
        // to a bare return, which cannot compile inside the handler that must return an int.
        [&] {
            QVERIFY(g);
            QCOMPARE(p.windowTitle(), QStringLiteral("Muadil"));
            QCOMPARE(g->horizontalHeader()->height(), 25);
            QStringList kodlar;
            // Reads the codes row by row, so the comparison checks both which products are listed
            // and their order.
            for (int s = 0; s < g->rowCount(); ++s)
                kodlar << g->item(s, TfrmMuadilSiparis::kolonNo("grdMuadilViewColumnStokKodu"))
                              ->text();
            QCOMPARE(kodlar, urunler);
            auto gizli = [&](const char* ad) {
                return g->isColumnHidden(TfrmMuadilSiparis::kolonNo(QString::fromUtf8(ad)));
            };
            auto baslik = [&](const char* ad) {
                return g->horizontalHeaderItem(TfrmMuadilSiparis::kolonNo(QString::fromUtf8(ad)))
                    ->text();
            };
            QCOMPARE(gizli("grdMuadilViewColumnStokDurum"), false);
            QCOMPARE(gizli("grdMuadilViewColumnDurum1"), true);
            QCOMPARE(gizli("grdMuadilViewColumnDurum2"), false);
            QCOMPARE(gizli("grdMuadilViewColumnBakiye"), true);
            QCOMPARE(gizli("grdMuadilViewColumnBakiye1"), false);
            QCOMPARE(gizli("grdMuadilViewColumnBakiye2"), false);
            QCOMPARE(baslik("grdMuadilViewColumnBakiye"), QStringLiteral("MERKEZ"));
            QCOMPARE(baslik("grdMuadilViewColumnBakiye1"), QStringLiteral("ANKARA"));
            QCOMPARE(baslik("grdMuadilViewColumnBakiye2"), QStringLiteral("İZMİR"));
            QCOMPARE(baslik("grdMuadilViewColumnÜreticiKodu"), QStringLiteral("ORJİNAL KODU"));
            QCOMPARE(baslik("grdMuadilViewColumnKDVNetMaliyet"),
                     QStringLiteral("KDV'li Net Maliyet"));
            // Each row needs its own quantity box starting at 0 and an add button in the Ekle
            // column.
            for (int s = 0; s < g->rowCount(); ++s) {
                QVERIFY(p.miktarKutusu(s));
                QCOMPARE(p.miktarKutusu(s)->value(), 0);
                QVERIFY(g->cellWidget(s, TfrmMuadilSiparis::kolonNo("grdMuadilViewColumnEkle")));
            }
            // Only the quantity takes input.
            QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
        }();
        // Rejected so that nothing is added and the test only inspects how the window was filled.
        return int(QDialog::Rejected);
    });
    QVERIFY(m_ortam->islemler.calistir(QStringLiteral("MuadilleriGoster"), m.argumanlar()));
    QVERIFY(goruldu);
    // Filling the window must not raise any message.
    QVERIFY(m_ortam->dialoglar.mesajlar.isEmpty());
}

void TstUrunPencereleri::muadilEkleme_data() {
    QTest::addColumn<int>("miktar");
    QTest::addColumn<double>("oncekiMiktar"); // 0: no basket row before
    QTest::addColumn<bool>("sepettenMi");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<double>("sepetMiktari"); // 0: no basket row after
    // Worked cases with a minimum of 4: 0 does nothing, 6 is refused with the message, and 8 is
    // accepted. With an existing row of 3, the row becomes 8 rather than 11.
    QTest::newRow("sıfır: hiçbir şey") << 0 << 0.0 << false << QString() << 0.0;
    QTest::newRow("katı değil") << 6 << 0.0 << false << MinimumMesaji << 0.0;
    QTest::newRow("katı: eklenir") << 8 << 0.0 << false << QString() << 8.0;
    QTest::newRow("var olan satırın miktarı değişir") << 8 << 3.0 << false << QString() << 8.0;
    QTest::newRow("sepetten") << 8 << 3.0 << true << QString() << 8.0;
}

// The quantity must be a whole multiple of the minimum (4 here); a good one goes into the
// basket (over the row there, keeping its note), closes the window and refreshes the basket page
// once, unless the basket itself asked and reads itself again.
void TstUrunPencereleri::muadilEkleme() {
    QFETCH(int, miktar);
    QFETCH(double, oncekiMiktar);
    QFETCH(bool, sepettenMi);
    QFETCH(QString, mesaj);
    QFETCH(double, sepetMiktari);
    const QStringList urunler = grupUrunleri();
    QVERIFY(!urunler.isEmpty());
    const QString urun = urunler.first();
    // Saved so that the product's minimum can be put back at the end of the test.
    const int eskiMinimum = TekDeger(m_vt->db(),
                                     QStringLiteral("select br1_payda from tblstsabit "
                                                    "where stok_kodu = :K"),
                                     {urun})
                                .toInt();
    SqlYap(m_vt->db(), QStringLiteral("update tblstsabit set br1_payda = 4 where stok_kodu = :K"),
           {urun});
    // The existing row carries the note 'acil' and a cep_isk of 2, so the test can check that both
    // survive when the quantity is overwritten.
    if (oncekiMiktar > 0)
        SqlYap(m_vt->db(),
               QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_not, "
                              "cep_isk) values (:C, :S, :M, 'acil', 2)"),
               {Bayi, urun, oncekiMiktar});
    // Stays -1 if the product's row is never found in the grid, which then fails the result
    // comparison.
    int sonuc = -1;
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmMuadilSiparis"), [&](QDialog& d) {
        auto& p = static_cast<TfrmMuadilSiparis&>(d);
        p.show();
        QTableWidget* g = p.grid();
        const int kod = TfrmMuadilSiparis::kolonNo("grdMuadilViewColumnStokKodu");
        for (int s = 0; s < g->rowCount(); ++s) {
            // Only the row of the test product is filled in and added; the other rows are left
            // alone.
            if (g->item(s, kod)->text() != urun)
                continue;
            [&] {
                QCOMPARE(
                    g->item(s, TfrmMuadilSiparis::kolonNo("grdMuadilViewColumnMinSiparis"))->text(),
                    QStringLiteral("4"));
            }();
            p.miktarKutusu(s)->setValue(miktar);
            auto* tus = qobject_cast<QToolButton*>(
                g->cellWidget(s, TfrmMuadilSiparis::kolonNo("grdMuadilViewColumnEkle")));
            tus->click();
            // Read right after the click, because an accepted add closes the window at once.
            sonuc = p.result();
            // A refused quantity leaves the window open.
            [&] { QCOMPARE(p.isVisible(), sonuc != QDialog::Accepted); }();
        }
        return sonuc;
    });
    TMuadilArgumanlari m;
    m.stokKodu = urun;
    m.muadilKodu = grup();
    m.sepettenMi = sepettenMi;
    m_ortam->islemler.calistir(QStringLiteral("MuadilleriGoster"), m.argumanlar());

    const bool eklendi = sepetMiktari > 0;
    // A window that was never accepted keeps the result 0, which is QDialog::Rejected, for both
    // the zero and the refused cases.
    QCOMPARE(sonuc, eklendi ? int(QDialog::Accepted) : 0);
    QStringList mesajlar;
    // Messages are text and type pairs; only the texts are compared here.
    for (const auto& [metin, tip] : m_ortam->dialoglar.mesajlar)
        mesajlar << metin;
    QCOMPARE(mesajlar, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    TSorgu q(m_vt->db(), QStringLiteral("select miktar, sp_not, cep_isk from tb_sepet where "
                                        "cari_kodu = :C and stok_kodu = :S"));
    q.param("C", Bayi).param("S", urun).ac();
    // A row exists after an add, or when one was inserted beforehand; in the zero case neither
    // applies, so no row is expected.
    QCOMPARE(q.kayitSayisi(), eklendi || oncekiMiktar > 0 ? 1 : 0);
    if (q.kayitSayisi() == 1) {
        // The quantity replaces the old one rather than adding to it: 3 followed by 8 gives 8, and
        // a refused or zero add leaves 3.
        QCOMPARE(q.alan("miktar").toDouble(), eklendi ? sepetMiktari : oncekiMiktar);
        // A new row has an empty note and a cep_isk of 0; an overwritten row keeps 'acil' and 2.
        QCOMPARE(q.alan("sp_not").toString(),
                 oncekiMiktar > 0 ? QStringLiteral("acil") : QString());
        QCOMPARE(q.alan("cep_isk").toDouble(), oncekiMiktar > 0 ? 2.0 : 0.0);
    }
    // Only an accepted add from outside the basket refreshes the basket page, and then exactly
    // once.
    QCOMPARE(m_sepet.yenilemeler, eklendi && !sepettenMi ? 1 : 0);
    SqlYap(m_vt->db(), QStringLiteral("update tblstsabit set br1_payda = :M where stok_kodu = :K"),
           {eskiMinimum, urun});
}

void TstUrunPencereleri::muadilAyari_data() {
    QTest::addColumn<bool>("ayar");
    QTest::addColumn<bool>("sepettenMi");
    QTest::addColumn<bool>("pencere");
    QTest::newRow("ayar açık") << true << false << true;
    QTest::newRow("ayar kapalı: arama") << false << false << false;
    QTest::newRow("ayar kapalı, sepetten: pencere") << false << true << true;
}

// With MuadilUygulama off the equivalents become a search of the group, except from the basket.
void TstUrunPencereleri::muadilAyari() {
    QFETCH(bool, ayar);
    QFETCH(bool, sepettenMi);
    QFETCH(bool, pencere);
    m_ortam->properties.MuadilUygulama = ayar;
    QStringList aramalar;
    // Records each MuadilAra call with its arguments joined by '|'; the expected single entry
    // equal to the group id means the search gets exactly one argument.
    m_ortam->islemler.kaydet(QStringLiteral("MuadilAra"),
                             [&](const QStringList& a) { aramalar << a.join('|'); });
    TMuadilArgumanlari m;
    m.stokKodu = QStringLiteral("VLM-NVF-10001");
    m.muadilKodu = grup();
    m.sepettenMi = sepettenMi;
    m_ortam->islemler.calistir(QStringLiteral("MuadilleriGoster"), m.argumanlar());
    // The window counts as opened only when its name appears in the environment's list of opened
    // windows.
    QCOMPARE(m_ortam->dialoglar.acilanPencereler,
             pencere ? QStringList{QStringLiteral("frmMuadilSiparis")} : QStringList());
    QCOMPARE(aramalar, pencere ? QStringList() : QStringList{grup()});
}

void TstUrunPencereleri::resimSekmeleri_data() {
    QTest::addColumn<QStringList>("dosyalar");
    QTest::addColumn<QStringList>("beklenen");
    QTest::addColumn<bool>("hata");
    // b.JPG checks that an upper-case extension still decodes, and c.gif that a GIF is handled.
    QTest::newRow("üç resim") << QStringList{"a.png", "b.JPG", "c.gif"}
                              << QStringList{"Resim 1", "Resim 2", "Resim 3"} << false;
    QTest::newRow("resimsiz") << QStringList() << QStringList() << false;
    QTest::newRow("bozuk resim") << QStringList{"a.png", "bozuk.jpg", "c.bmp"}
                                 << QStringList{"Resim 1", "Resim 2", "Resim 3"} << true;
    // The pdf row is given JPEG bytes, but its tab must stay empty: the window picks the decoder
    // by extension, not by content.
    QTest::newRow("bilinmeyen uzantı")
        << QStringList{"belge.pdf"} << QStringList{"Resim 1"} << false;
}

// One tab per stored picture, each decoded by its extension; bytes that do not decode get a
// message and leave the window usable; a product without pictures shows an empty window.
void TstUrunPencereleri::resimSekmeleri() {
    QFETCH(QStringList, dosyalar);
    QFETCH(QStringList, beklenen);
    QFETCH(bool, hata);
    const QString kod = QStringLiteral("VLM-DRP-30001");
    QList<QPair<QString, QByteArray>> kayitlar;
    for (const QString& ad : dosyalar) {
        QByteArray b;
        // Chooses the bytes by file name: the bozuk prefix gives plain text, gif, png and bmp get
        // matching images, and everything else, including JPG and pdf, gets JPEG bytes.
        if (ad.startsWith(QLatin1String("bozuk")))
            b = QByteArrayLiteral("bu bir resim değil");
        else if (ad.endsWith(QLatin1String("gif")))
            b = gifBaytlari();
        else if (ad.endsWith(QLatin1String("png")))
            b = resimBaytlari("PNG");
        else if (ad.endsWith(QLatin1String("bmp")))
            b = resimBaytlari("BMP");
        else
            b = resimBaytlari("JPG");
        kayitlar.append({ad, b});
    }
    resimleriKur(kod, kayitlar);
    bool goruldu = false;
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmResim"), [&](QDialog& d) {
        d.show();
        goruldu = true;
        [&] {
            // edtIsim must show the name passed to ResimGoster ("ad").
            QCOMPARE(d.windowTitle(), QStringLiteral("Stok Resim"));
            QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("edtKod"))->text(), kod);
            QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("edtIsim"))->text(),
                     QStringLiteral("ad"));
            auto* sayfalar = d.findChild<QTabWidget*>(QStringLiteral("pageResim"));
            QCOMPARE(sekmeler(sayfalar), beklenen);
            for (int i = 0; i < sayfalar->count(); ++i) {
                auto* resim = sayfalar->widget(i)->findChild<QLabel*>(QStringLiteral("lblResim"));
                QVERIFY(resim);
                // Lower-cased so that b.JPG is judged the same way as a lower-case name.
                const QString ad = dosyalar.at(i).toLower();
                const bool cozulur =
                    !ad.startsWith(QLatin1String("bozuk")) && !ad.endsWith(QLatin1String("pdf"));
                const bool dolu =
                    resim->movie() ? resim->movie()->isValid() : !resim->pixmap().isNull();
                QCOMPARE(dolu, cozulur);
                QCOMPARE(resim->movie() != nullptr, ad.endsWith(QLatin1String("gif")));
            }
            // With any tabs present, the first one must be selected on opening.
            if (sayfalar->count() > 0)
                QCOMPARE(sayfalar->currentIndex(), 0);
            // One screenshot per data row, named after its data tag.
            EkranGoruntusuKaydet(&d, QStringLiteral("resim_") + QTest::currentDataTag());
        }();
        return int(QDialog::Accepted);
    });
    m_ortam->islemler.calistir(QStringLiteral("ResimGoster"), {kod, QStringLiteral("ad")});
    QVERIFY(goruldu);
    // A broken picture gives exactly one warning of type Dikkat whose text names its tab, here
    // Resim 2, while the other tabs still load.
    QCOMPARE(m_ortam->dialoglar.mesajlar.size(), hata ? 1 : 0);
    if (hata) {
        QVERIFY(m_ortam->dialoglar.mesajlar.first().first.contains(QLatin1String("Resim 2")));
        QCOMPARE(m_ortam->dialoglar.mesajlar.first().second, TMesajTipi::Dikkat);
    }
}

// "İleri"/"Geri" and the arrow keys walk the caller's list and stay at its ends; without a
// list they do nothing; Escape closes.
void TstUrunPencereleri::resimlerArasindaGezinme() {
    const QStringList kodlar{"VLM-DRP-30001", "VLM-NVF-10001", "VLM-KRŞ-40001"};
    // The middle product has no pictures while its neighbours have two and one, so the tab count
    // in each state shows which product is loaded.
    resimleriKur(kodlar.at(0), {{"a.png", resimBaytlari("PNG")}, {"b.png", resimBaytlari("PNG")}});
    resimleriKur(kodlar.at(1), {});
    resimleriKur(kodlar.at(2), {{"a.png", resimBaytlari("PNG")}});
    TResimArgumanlari r;
    r.stokKodu = kodlar.at(1);
    r.stokAdi = QStringLiteral("ad 1");
    // Starts on the middle entry of the list, at index 1.
    r.sira = 1;
    for (int i = 0; i < kodlar.size(); ++i)
        r.liste.append({kodlar.at(i), QStringLiteral("ad %1").arg(i)});
    QStringList gorulen;
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmResim"), [&](QDialog& d) {
        d.show();
        auto* kod = d.findChild<QLineEdit*>(QStringLiteral("edtKod"));
        auto* ad = d.findChild<QLineEdit*>(QStringLiteral("edtIsim"));
        auto* sayfalar = d.findChild<QTabWidget*>(QStringLiteral("pageResim"));
        auto* ileri = d.findChild<QToolButton*>(QStringLiteral("btnIleri"));
        auto* geri = d.findChild<QToolButton*>(QStringLiteral("btnGeri"));
        // Records each state as code/name/tab count.
        auto durum = [&] {
            gorulen
                << QStringLiteral("%1/%2/%3").arg(kod->text(), ad->text()).arg(sayfalar->count());
        };
        // Expected walk: start at 1, forward to 2, forward stays at 2, Left to 1, back to 0, Left
        // stays at 0, Right to 1.
        durum();
        ileri->click();
        durum();
        ileri->click(); // past the last row
        durum();
        QTest::keyClick(&d, Qt::Key_Left);
        durum();
        geri->click();
        durum();
        QTest::keyClick(&d, Qt::Key_Left); // before the first row
        durum();
        QTest::keyClick(&d, Qt::Key_Right);
        durum();
        QTest::keyClick(&d, Qt::Key_Escape);
        // Escape has closed the window, so its own result is returned.
        return d.result();
    });
    m_ortam->islemler.calistir(QStringLiteral("ResimGoster"), r.argumanlar());
    QCOMPARE(gorulen,
             (QStringList{"VLM-NVF-10001/ad 1/0", "VLM-KRŞ-40001/ad 2/1", "VLM-KRŞ-40001/ad 2/1",
                          "VLM-NVF-10001/ad 1/0", "VLM-DRP-30001/ad 0/2", "VLM-DRP-30001/ad 0/2",
                          "VLM-NVF-10001/ad 1/0"}));

    // Without a list the arrows stay where they are.
    gorulen.clear();
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmResim"), [&](QDialog& d) {
        d.show();
        d.findChild<QToolButton*>(QStringLiteral("btnIleri"))->click();
        gorulen << d.findChild<QLineEdit*>(QStringLiteral("edtKod"))->text();
        return int(QDialog::Accepted);
    });
    // Only a code and a name are passed, with no list, so the forward button must leave the code
    // unchanged.
    m_ortam->islemler.calistir(QStringLiteral("ResimGoster"), {kodlar.at(0), QStringLiteral("x")});
    QCOMPARE(gorulen, QStringList{kodlar.at(0)});
}

// The class is declared with Q_OBJECT in this .cpp, so the generated moc file has to be included
// here after it.
QTEST_MAIN(TstUrunPencereleri)
#include "tst_urun_pencereleri.moc"
