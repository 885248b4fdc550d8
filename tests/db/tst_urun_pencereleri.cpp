// The product windows' server procedures, called the way the client calls them on a
// workstation's logged-in connection: the equivalents with the search's own prices and stock,
// the pictures of a product, and the equivalents window's basket write.
#include "core/TSorgu.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TTestVeritabani.h"

#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

// Bayi is the dealer whose own session makes most of the calls. DigerBayi is a customer that
// session may not act for. init clears the basket rows of both before each test.
const QString Bayi = QStringLiteral("120.01.001");
const QString DigerBayi = QStringLiteral("120.02.001");
const QString Plasiyer = QStringLiteral("plasiyer1");
const QString Urun = QStringLiteral("VLM-NVF-10001");

// The search call with all fourteen named parameters. aramaSatirlari binds each one and then sets
// only the customer, the equivalents group and the flags, so the group is the search's only
// filter.
const QString ListeMetni = QStringLiteral(
    "EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,"
    ":MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");

// The plasiyer flag defaults to false, so the refusal test calls the procedure the way a dealer
// would.
TCagri muadilStok(const QString& cari, const QString& grup, bool plasiyer = false) {
    return {"EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER", {cari, grup, plasiyer}};
}

TCagri resimler(const QString& kod) {
    return {"EXEC ap_StokResimleri :KOD", {kod}};
}

// The quantity is sent as a double. The refusal rows below use 0.0 to reach the range check.
TCagri miktarYaz(const QString& cari, const QString& urun, double miktar) {
    return {"EXEC ap_SepetMiktarYaz :CARI_KODU,:STOK_KODU,:MIKTAR", {cari, urun, miktar}};
}

// The search's rows for an equivalents group, by product code.
QMap<QString, QSqlRecord> aramaSatirlari(const QSqlDatabase& db, const QString& cari,
                                         const QString& grup, bool plasiyer) {
    // Every placeholder the statement names is first bound to an empty string, so each one has a
    // value before the few real ones below replace theirs.
    TSorgu q(db, ListeMetni);
    for (const QString& ad : q.parametreAdlari())
        q.param(ad, QString());
    // KMP and YENI are set to false so neither marker narrows the search's rows.
    q.param("CARIKOD", cari).param("MUADIL", grup).param("KMP", false).param("YENI", false);
    q.param("ISPLASIYER", plasiyer).ac();
    // Keyed by stok_kodu. QMap::insert replaces on a repeated key, so the map keeps one row per
    // product code.
    QMap<QString, QSqlRecord> sonuc;
    for (const QSqlRecord& r : q.satirlar())
        sonuc.insert(r.value("stok_kodu").toString(), r);
    return sonuc;
}

} // namespace

// Each slot works through one of two logged-in sessions: the dealer on terminal 2 or the
// representative on terminal 1. Rows it sets up or checks are reached through m_vt's own
// connection.
class TstUrunPencereleri : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void muadillerAramaylaAyni_data();
    void muadillerAramaylaAyni();
    void muadillerYetkisizCariyeReddedilir();
    void resimlerSiraIle();
    void miktarYazmaSatiriKorur();
    void miktarYazmaReddedilir_data();
    void miktarYazmaReddedilir();

private:
    // m_vt owns the test database. Both sessions are built from *m_vt, so cleanupTestCase releases
    // them before it.
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TOturumluBaglanti> m_bayi;
    std::unique_ptr<TOturumluBaglanti> m_plasiyer;
};

void TstUrunPencereleri::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // DemoSifresiKur reports success as an empty string. The password must be set before the
    // session below can log in with it.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false, 2), QString());
    // Terminal 2 matches the 2 given to the dealer's password setup above.
    m_bayi = std::make_unique<TOturumluBaglanti>(*m_vt, Bayi, 2);
    QVERIFY2(m_bayi->acik(), qPrintable(m_bayi->hata()));
    m_plasiyer = std::make_unique<TOturumluBaglanti>(*m_vt, Plasiyer, 1, true);
    QVERIFY2(m_plasiyer->acik(), qPrintable(m_plasiyer->hata()));
}

void TstUrunPencereleri::cleanupTestCase() {
    m_bayi.reset();
    m_plasiyer.reset();
    m_vt.reset();
}

void TstUrunPencereleri::init() {
    // m_vt stays null when initTestCase skipped. Emptying the basket here makes the refusal test's
    // count of 0 mean that nothing was written.
    if (m_vt)
        SqlYap(m_vt->db(), QStringLiteral("delete from tb_sepet where cari_kodu in (:A, :B)"),
               {Bayi, DigerBayi});
}

// Three rows: the dealer and the representative on a numbered group, and the dealer on a group
// known only by its text.
void TstUrunPencereleri::muadillerAramaylaAyni_data() {
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<bool>("grupMetni"); // a group by MUADIL_GRUP text instead of MUADILID
    QTest::newRow("bayi, numaralı grup") << false << false;
    QTest::newRow("plasiyer, numaralı grup") << true << false;
    QTest::newRow("bayi, metin grup") << false << true;
}

// Every product of the group, with exactly the prices, statuses, balances and markers the
// search shows the same customer: the window and the result grid never disagree.
void TstUrunPencereleri::muadillerAramaylaAyni() {
    QFETCH(bool, plasiyer);
    QFETCH(bool, grupMetni);
    QString grup;
    // The first three products by code get muadilid 0 and a shared group text. fn_AramaYenidenKur
    // is then run so the search sees the new grouping.
    if (grupMetni) {
        // A group of its own, known only by its text.
        SqlYap(m_vt->db(),
               QStringLiteral("update tblstsabit set muadilid = 0, muadil_grup = 'TSTMUADIL' "
                              "where stok_kodu in (select stok_kodu from tblstsabit "
                              "order by stok_kodu limit 3)"));
        SqlYap(m_vt->db(), QStringLiteral("select dbo.fn_AramaYenidenKur()"));
        grup = QStringLiteral("TSTMUADIL");
    } else {
        // Picks a numbered group with at least three members: the largest one, and on a tie the
        // lowest id.
        grup = TekDeger(m_vt->db(),
                        QStringLiteral("select muadilid::text from tblstsabit where muadilid <> 0 "
                                       "group by muadilid having count(*) >= 3 "
                                       "order by count(*) desc, muadilid limit 1"))
                   .toString();
    }
    QVERIFY(!grup.isEmpty());
    // The search and the window call run on the same session, so both see the same customer and
    // role.
    const QSqlDatabase db = plasiyer ? m_plasiyer->db() : m_bayi->db();
    const QMap<QString, QSqlRecord> arama = aramaSatirlari(db, Bayi, grup, plasiyer);
    QVERIFY(arama.size() >= 3);
    const TSorgu q = CagriYap(db, muadilStok(Bayi, grup, plasiyer));
    // Equal counts, plus every window code being found in the search map, mean both return the
    // same set of products.
    QCOMPARE(q.kayitSayisi(), arama.size());
    for (const QSqlRecord& r : q.satirlar()) {
        const QString kod = r.value("STOK_KODU").toString();
        QVERIFY2(arama.contains(kod), qPrintable(kod));
        const QSqlRecord& a = arama.value(kod);
        // Window column names paired with the search's names for the same value. Only the letter
        // case differs between them.
        const std::pair<const char*, const char*> alanlar[] = {
            {"IMG", "IMG"},
            {"STOK_ADI", "stok_adi"},
            {"MARKA", "Marka"},
            {"URETICI_KODU", "uretici_kodu"},
            {"br1_payda", "br1_payda"},
            {"br2_payda", "br2_payda"},
            {"STOKICON", "STOKICON"},
            {"STOK_DURUM", "stok_durum"},
            {"STOK_DURUM1", "stok_durum1"},
            {"STOK_DURUM2", "stok_durum2"},
            {"STOK_BAKIYE", "stok_bakiye"},
            {"STOK_BAKIYE1", "stok_bakiye1"},
            {"STOK_BAKIYE2", "stok_bakiye2"},
            {"NETMALIYET", "netmaliyet"},
            {"KDVNETMALIYET", "KDVNETMALIYET"},
        };
        // QVariant equality, so each value must match in type as well as in content.
        for (const auto& [muadil, liste] : alanlar)
            QVERIFY2(r.value(muadil) == a.value(liste),
                     qPrintable(kod + " " + muadil + ": " + r.value(muadil).toString() +
                                " != " + a.value(liste).toString()));
    }
    // An empty group is no group: not every product without one.
    QCOMPARE(CagriYap(db, muadilStok(Bayi, QString(), plasiyer)).kayitSayisi(), 0);
}

void TstUrunPencereleri::muadillerYetkisizCariyeReddedilir() {
    const QString grup = TekDeger(m_vt->db(), QStringLiteral("select muadilid::text from "
                                                             "tblstsabit where muadilid <> 0 "
                                                             "limit 1"))
                             .toString();
    // The dealer asks for another customer's equivalents and gets the exact refusal text that
    // names that customer.
    QCOMPARE(CagriReddi(m_bayi->db(), muadilStok(DigerBayi, grup)),
             QStringLiteral("Bu cari için yetkiniz yok: ") + DigerBayi);
    // Built from the database alone, this connection has no login. The check only requires some
    // refusal, whatever its text.
    TOturumluBaglanti oturumsuz(*m_vt);
    QVERIFY(!CagriReddi(oturumsuz.db(), muadilStok(Bayi, grup)).isEmpty());
}

// Several pictures come in the order they were stored, with the upper-cased extension; a
// product without pictures brings no row.
void TstUrunPencereleri::resimlerSiraIle() {
    const QString kod = QStringLiteral("VLM-DRP-30001");
    // Both products' pictures are removed first, so the count of 3 and the empty result for Urun
    // do not depend on earlier data.
    SqlYap(m_vt->db(), QStringLiteral("delete from tblevrak where kod = :K"), {kod});
    SqlYap(m_vt->db(), QStringLiteral("delete from tblevrak where kod = :K"), {Urun});
    const QStringList dosyalar{"on.png", "arka.Jpg", "hareket.gif"};
    // Each picture's content is three copies of one letter: "aaa", "bbb", "ccc". Later the i-th
    // row must bring back the i-th one.
    for (int i = 0; i < dosyalar.size(); ++i)
        SqlYap(m_vt->db(),
               QStringLiteral("insert into tblevrak (kod, dosyaadi, bilgi) values (:K, :D, :B)"),
               {kod, dosyalar.at(i), QByteArray(3, char('a' + i))});
    const TSorgu q = CagriYap(m_bayi->db(), resimler(kod));
    QCOMPARE(q.kayitSayisi(), 3);
    const QStringList uzantilar{"PNG", "JPG", "GIF"};
    for (int i = 0; i < 3; ++i) {
        // The extension is returned upper-cased, so "arka.Jpg" must come back as "JPG".
        QCOMPARE(q.alan(i, "UZANTI").toString(), uzantilar.at(i));
        QCOMPARE(q.alan(i, "BILGI").toByteArray(), QByteArray(3, char('a' + i)));
    }
    QCOMPARE(CagriYap(m_bayi->db(), resimler(Urun)).kayitSayisi(), 0);
}

// A new row takes the quantity alone; a row already there takes the quantity and keeps its
// pocket discount, note and special price, and passes to the writer.
void TstUrunPencereleri::miktarYazmaSatiriKorur() {
    // Written through the dealer's session, so the new row's kayit_id is the dealer's code.
    CagriYap(m_bayi->db(), miktarYaz(Bayi, Urun, 8));
    // Reads through m_vt's own connection and runs the query again on each call, so every check
    // sees the current row.
    auto satir = [&] {
        TSorgu q(m_vt->db(), QStringLiteral("select * from tb_sepet where cari_kodu = :C and "
                                            "stok_kodu = :S"));
        q.param("C", Bayi).param("S", Urun).ac();
        return q.satirlar();
    };
    QCOMPARE(satir().size(), 1);
    QCOMPARE(satir().first().value("miktar").toDouble(), 8.0);
    QCOMPARE(satir().first().value("sp_not").toString(), QString());
    QCOMPARE(satir().first().value("kayit_id").toString(), Bayi);

    // Fills the fields a later quantity write must leave untouched.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_sepet set cep_isk = 3, sp_not = 'acil', ozelfiyat = 12.5 "
                          "where cari_kodu = :C"),
           {Bayi});
    CagriYap(m_plasiyer->db(), miktarYaz(Bayi, Urun, 8));
    // After writes of 8 and then 12, a quantity of 12 shows that the write replaces the amount;
    // adding would give 28.
    CagriYap(m_plasiyer->db(), miktarYaz(Bayi, Urun, 12));
    QCOMPARE(satir().size(), 1);
    const QSqlRecord r = satir().first();
    QCOMPARE(r.value("miktar").toDouble(), 12.0);
    QCOMPARE(r.value("cep_isk").toDouble(), 3.0);
    QCOMPARE(r.value("sp_not").toString(), QStringLiteral("acil"));
    QCOMPARE(r.value("ozelfiyat").toDouble(), 12.5);
    // The representative's write marks the row "E" and takes his code as writer. The preserved
    // fields stay as they were.
    QCOMPARE(r.value("plasiyermi").toString(), QStringLiteral("E"));
    QCOMPARE(r.value("kayit_id").toString(), Plasiyer);
}

// The refusals in order: the range check on the quantity, a customer the session may not act for,
// and a product code that does not exist.
void TstUrunPencereleri::miktarYazmaReddedilir_data() {
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<double>("miktar");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("sıfır") << Bayi << Urun << 0.0
                           << "Miktar 0'dan büyük ve en fazla 1.000.000 olmalıdır.";
    QTest::newRow("başka cari") << DigerBayi << Urun << 4.0
                                << "Bu cari için yetkiniz yok: " + DigerBayi;
    QTest::newRow("olmayan ürün") << Bayi << "YOK-123" << 4.0 << "Stok bulunamadı: YOK-123";
}

void TstUrunPencereleri::miktarYazmaReddedilir() {
    QFETCH(QString, cari);
    QFETCH(QString, urun);
    QFETCH(double, miktar);
    QFETCH(QString, mesaj);
    // Every row is sent through the dealer's session. The message must match in full.
    QCOMPARE(CagriReddi(m_bayi->db(), miktarYaz(cari, urun, miktar)), mesaj);
    // No basket row exists for either customer afterwards, so a refused write leaves nothing
    // behind.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select count(*) from tb_sepet where "
                                     "cari_kodu in (:A, :B)"),
                      {Bayi, DigerBayi})
                 .toInt(),
             0);
}

// The test runs without a GUI application.
QTEST_GUILESS_MAIN(TstUrunPencereleri)
#include "tst_urun_pencereleri.moc"
