// The product summary (TB_URUNOZET) that the search reads, as the writes of several sessions
// keep it: writes of one product from several connections at once, writes touching several
// products in different orders, a second writer that waits for the first, which columns each
// source table refreshes, and the bulk-load switch.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/EszamanliBaglantilar.h"
#include "support/TTestVeritabani.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// Two products of one equivalents group, the second in stock; six more without a group.
const QString Urun = QStringLiteral("TST-OZET-1");
// urunKodu(0), (1) and (2) give exactly these three codes, so they are among the products that
// initTestCase creates.
const QString Muadili = QStringLiteral("TST-OZET-2");
const QString Baska = QStringLiteral("TST-OZET-3");
// Number of products made in initTestCase, all of which cokUruneTersSiralarla writes in every
// statement.
constexpr int UrunSayisi = 8;

QString urunKodu(int i) {
    return QStringLiteral("TST-OZET-%1").arg(i + 1);
}

// Summary columns that a change to the product card refreshes; the names are lower case, as
// to_jsonb returns them.
const QSet<QString> KartKolonlari{
    "stok_adi",   "uretici_kodu", "marka",     "aciklama",  "aciklama1",   "aciklama2", "notlu",
    "muadil_kod", "olcu_br1",     "br1_payda", "br2_payda", "siparis_ile", "arayiniz",  "liste",
    "kdv",        "dov_fiat",     "dov_tipi",  "puan",      "puan_deger",  "raf_kodu",  "renk"};
// Summary columns that a change to TBLSTOKPH refreshes.
const QSet<QString> StokKolonlari{"b1", "b2", "b3", "b4", "k1", "k2", "k3", "giris", "cikis"};

} // namespace

class TstUrunOzet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void ayniUruneEszamanliSepet();
    void cokUruneTersSiralarla();
    void kaynaklarEszamanli();
    void ikinciYazanBirinciyiGorur_data();
    void ikinciYazanBirinciyiGorur();
    void yalnizBeslenenKolonlar_data();
    void yalnizBeslenenKolonlar();
    void topluYuklemeAnahtari();

private:
    void calistir(const QString& metin, const QString& kod = Urun);
    int sayi(const QString& metin, const QString& kod = Urun);
    QJsonObject satir(const QString& kod);
    QString yenidenKurulanlaFark(const QString& haric = QString());
    QString ozetFarki();

    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstUrunOzet::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    for (int i = 0; i < UrunSayisi; ++i) {
        // The first two products get MUADILID 990001 (i < 2) and form the equivalents group; the
        // other six get 0.
        TSorgu(m_vt->db(), QStringLiteral("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, MARKA, "
                                          "MUADILID) VALUES (:K, :AD, 'TSTMARKA', :M)"))
            .param("K", urunKodu(i))
            .param("AD", QStringLiteral("Özet Deneme %1").arg(i + 1))
            .param("M", i < 2 ? 990001 : 0)
            .calistir();
    }
    // Only Muadili starts in stock, with 10 entered in depot 1.
    calistir("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK) VALUES (:K, 1, 10)",
             Muadili);
    // A vehicle and a complementary group, which the vehicle and group cases of
    // yalnizBeslenenKolonlar link the product to.
    calistir("INSERT INTO TB_ARAC (MARKA, MODEL) VALUES ('TSTARAÇ', 'Model A')");
    calistir("INSERT INTO TB_TAMAMLAYICI_URUN (KOD, ACIKLAMA) VALUES ('TST-TMM', 'Özet deneme')");
    // The summary must already match a rebuild before any test writes, so any later difference
    // comes from the writes under test.
    QCOMPARE(ozetFarki(), QString());
}

void TstUrunOzet::cleanupTestCase() {
    m_vt.reset();
}

void TstUrunOzet::calistir(const QString& metin, const QString& kod) {
    // Runs metin with :K bound to the product code, Urun unless another is given.
    TSorgu(m_vt->db(), metin).param("K", kod).calistir();
}

int TstUrunOzet::sayi(const QString& metin, const QString& kod) {
    TSorgu q(m_vt->db(), metin);
    q.param("K", kod).ac();
    // First column of the first row as an int; value() on an empty result gives an empty record,
    // so the result is 0 when there is no row.
    return q.satirlar().value(0).value(0).toInt();
}

QJsonObject TstUrunOzet::satir(const QString& kod) {
    TSorgu q(m_vt->db(),
             QStringLiteral("SELECT to_jsonb(o)::text FROM TB_URUNOZET o WHERE STOK_KODU = :K"));
    q.param("K", kod).ac();
    // The whole summary row as JSON keyed by column name; the object is empty when the product has
    // no row.
    return QJsonDocument::fromJson(q.satirlar().value(0).value(0).toString().toUtf8()).object();
}

// Rebuilds the summary inside the caller's transaction and tells how the rows were before, one
// line per differing column (the caller rolls the rebuild back).
QString TstUrunOzet::yenidenKurulanlaFark(const QString& haric) {
    // ON COMMIT DROP ties this copy of the pre-rebuild summary to the caller's open transaction;
    // it lasts only until that transaction ends.
    SqlCalistir(m_vt->db(), QStringLiteral("CREATE TEMP TABLE ozet_once ON COMMIT DROP AS "
                                           "SELECT * FROM TB_URUNOZET"));
    // The rebuild overwrites TB_URUNOZET inside the same transaction, so reads before the rollback
    // see the rebuilt values.
    calistir("SELECT dbo.fn_UrunOzetYenidenKur()");
    // Full-joins the old and rebuilt rows by code and lists each column whose value differs,
    // including rows found on one side only, skipping product :K; at most 20 lines, in sorted
    // order.
    TSorgu q(m_vt->db(),
             QStringLiteral(
                 "WITH o AS (SELECT STOK_KODU AS kod, to_jsonb(t) AS j FROM ozet_once t), "
                 "r AS (SELECT STOK_KODU AS kod, to_jsonb(t) AS j FROM TB_URUNOZET t) "
                 "SELECT format('%s %s: %s, rebuilt %s', coalesce(o.kod, r.kod), a.ad, "
                 "              coalesce(o.j -> a.ad, 'null'), coalesce(r.j -> a.ad, 'null')) "
                 "  FROM o FULL JOIN r ON r.kod = o.kod "
                 " CROSS JOIN LATERAL jsonb_object_keys(coalesce(o.j, r.j)) AS a(ad) "
                 " WHERE o.j IS DISTINCT FROM r.j AND coalesce(o.kod, r.kod) <> :K "
                 "   AND (o.j -> a.ad) IS DISTINCT FROM (r.j -> a.ad) "
                 " ORDER BY 1 LIMIT 20"));
    q.param("K", haric).ac();
    QStringList farklar;
    for (const QSqlRecord& r : q.satirlar())
        farklar << r.value(0).toString();
    return farklar.join(QLatin1Char('\n'));
}

// How the summary differs from what a rebuild from the source tables gives; empty when not.
QString TstUrunOzet::ozetFarki() {
    QSqlDatabase db = m_vt->db();
    // Without a transaction the rebuild could not be undone, so no comparison is made.
    if (!db.transaction())
        return QStringLiteral("no transaction");
    QString fark;
    try {
        fark = yenidenKurulanlaFark();
    } catch (const EDatabaseError& e) {
        // A database error becomes the returned text, so a failing rebuild shows up as a
        // difference instead of escaping the test.
        fark = e.metin();
    }
    // Rolled back either way: the rebuild exists only to be compared with, and the summary stays
    // as the triggers left it.
    db.rollback();
    return fark;
}

void TstUrunOzet::ayniUruneEszamanliSepet() {
    // Each connection puts the product into baskets one row a statement, then takes its rows
    // out again; the summary row of the product is written by all of them.
    constexpr int Baglanti = 4;
    constexpr int Satir = 60;
    // The product's basket rows before the test; SEPET_ADET must be back at this number once every
    // delete has run.
    const int once = sayi("SELECT count(*) FROM tb_sepet WHERE STOK_KODU = :K");
    const auto yaz = [](const QString& metin) {
        // sira is the connection's index; each statement gets a customer code of its own,
        // T.OZET.<sira>.<i>, so no two rows belong to the same customer.
        return [metin](QSqlDatabase& db, int sira, QStringList& hatalar) {
            for (int i = 0; i < Satir; ++i) {
                // An error is recorded and the loop goes on, so one failure does not hide the
                // others.
                try {
                    TSorgu(db, metin)
                        .param("CARI", QStringLiteral("T.OZET.%1.%2").arg(sira).arg(i))
                        .param("K", Urun)
                        .calistir();
                } catch (const EDatabaseError& e) {
                    hatalar << e.metin();
                }
            }
        };
    };

    TEszamanliSonuc ekleme = EszamanliCalistir(
        m_vt->baglantiBilgisi(QStringLiteral("tst_urun_ozet"), TTestVeritabani::TRol::Sahip),
        Baglanti,
        yaz(QStringLiteral("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR) "
                           "VALUES (:CARI, :K, 1)")));
    // Only the first five errors are printed.
    QVERIFY2(ekleme.hatalar.isEmpty(), qPrintable(ekleme.hatalar.mid(0, 5).join('\n')));
    // 4 connections × 60 rows: SEPET_ADET must be exactly once + 240, one count per inserted row,
    // with no update of the shared summary row lost.
    QCOMPARE(sayi("SELECT SEPET_ADET FROM TB_URUNOZET WHERE STOK_KODU = :K"),
             once + Baglanti * Satir);
    QCOMPARE(ozetFarki(), QString());

    // The same customer codes as the inserts, so each delete removes exactly one row.
    TEszamanliSonuc silme = EszamanliCalistir(
        m_vt->baglantiBilgisi(QStringLiteral("tst_urun_ozet"), TTestVeritabani::TRol::Sahip),
        Baglanti,
        yaz(QStringLiteral("DELETE FROM tb_sepet WHERE CARI_KODU = :CARI AND STOK_KODU = :K")));
    QVERIFY2(silme.hatalar.isEmpty(), qPrintable(silme.hatalar.mid(0, 5).join('\n')));
    QCOMPARE(sayi("SELECT SEPET_ADET FROM TB_URUNOZET WHERE STOK_KODU = :K"), once);
    QCOMPARE(ozetFarki(), QString());
}

void TstUrunOzet::cokUruneTersSiralarla() {
    // Statements of several products each, half of the connections naming them in the
    // opposite order: no statement may deadlock or fail.
    constexpr int Baglanti = 4;
    constexpr int Tur = 40;
    QStringList artan;
    for (int i = 0; i < UrunSayisi; ++i)
        artan << urunKodu(i);
    QStringList azalan = artan;
    std::reverse(azalan.begin(), azalan.end());

    const TEszamanliSonuc sonuc = EszamanliCalistir(
        m_vt->baglantiBilgisi(QStringLiteral("tst_urun_ozet"), TTestVeritabani::TRol::Sahip),
        Baglanti, [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
            // Even connections list the products TST-OZET-1 to 8 and odd ones 8 to 1, so two
            // statements may reach the same summary rows in opposite orders.
            const QStringList& kodlar = sira % 2 == 0 ? artan : azalan;
            QStringList satirlar;
            for (const QString& kod : kodlar)
                satirlar << QStringLiteral("(:CARI, '%1', 1)").arg(kod);
            // 40 rounds; the odd ones delete the eight rows just inserted (LIMIT UrunSayisi,
            // newest first), so 20 filled baskets stay per connection.
            for (int i = 0; i < Tur; ++i) {
                // A product is in a customer's basket once: each round fills another basket.
                const QString cari = QStringLiteral("T.OZET.SIRA.%1.%2").arg(sira).arg(i);
                try {
                    TSorgu(db, QStringLiteral("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, "
                                              "MIKTAR) VALUES ") +
                                   satirlar.join(", "))
                        .param("CARI", cari)
                        .calistir();
                    // Every second round takes the rows out again, most recent first.
                    if (i % 2 == 1)
                        TSorgu(db, QStringLiteral("DELETE FROM tb_sepet WHERE CARI_KODU = :CARI "
                                                  "AND INCKEYNO IN (SELECT INCKEYNO FROM "
                                                  "tb_sepet WHERE CARI_KODU = :CARI ORDER BY "
                                                  "INCKEYNO DESC LIMIT :N)"))
                            .param("CARI", cari)
                            .param("N", UrunSayisi)
                            .calistir();
                } catch (const EDatabaseError& e) {
                    hatalar << e.metin();
                }
            }
        });
    // Any deadlock or other error the server raises shows up here as text.
    QVERIFY2(sonuc.hatalar.isEmpty(), qPrintable(sonuc.hatalar.mid(0, 5).join('\n')));
    QCOMPARE(ozetFarki(), QString());
}

void TstUrunOzet::kaynaklarEszamanli() {
    // One product written through every source table at once: baskets, stock that runs out
    // and comes back (the equivalents state of its group), pictures, supplier orders, factory
    // stock and the card. Afterwards the summary is what a rebuild gives.
    constexpr int Tur = 30;
    // Each round runs both statements of a pair in order; the stock pair sets TOP_CIKIS_MIK to
    // TOP_GIRIS_MIK and the next conflict branch resets it to 0, and the card pair flips Muadili's
    // MUADILID between 990001 and 0 (990001 − 990001 = 0, 990001 − 0 = 990001).
    const QStringList yazilar[] = {
        {"INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR) VALUES ('T.OZET.K', :K, 1)",
         "DELETE FROM tb_sepet WHERE INCKEYNO = (SELECT max(INCKEYNO) FROM tb_sepet "
         "WHERE CARI_KODU = 'T.OZET.K')"},
        {"INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK) VALUES (:K, 2, 4) "
         "ON CONFLICT (STOK_KODU, DEPO_KODU) DO UPDATE SET TOP_CIKIS_MIK = 0",
         "UPDATE TBLSTOKPH SET TOP_CIKIS_MIK = TOP_GIRIS_MIK WHERE STOK_KODU = :K"},
        {"INSERT INTO TBLEVRAK (KOD, DOSYAADI) VALUES (:K, 'ozet.jpg')",
         "DELETE FROM TBLEVRAK WHERE KOD = :K"},
        {"INSERT INTO TBLSIPATRA (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_TESTAR) "
         "VALUES (:K, 'G', 5, current_date + 3)",
         "UPDATE TBLSIPATRA SET FIRMA_DOVTUT = STHAR_GCMIK WHERE STOK_KODU = :K"},
        {"INSERT INTO TB_FABRIKASTOK (STOK_KODU, MIKTAR) VALUES (:K, 7) "
         "ON CONFLICT (STOK_KODU) DO UPDATE SET MIKTAR = TB_FABRIKASTOK.MIKTAR + 1",
         "DELETE FROM TB_FABRIKASTOK WHERE STOK_KODU = :K"},
        {"UPDATE TBLSTSABIT SET STOK_ADI = STOK_ADI || '+' WHERE STOK_KODU = :K",
         "UPDATE TBLSTSABIT SET MUADILID = 990001 - MUADILID WHERE STOK_KODU = :M"},
    };
    // One connection per pair; sira picks yazilar[sira], so the count is taken from the array
    // itself.
    const int baglanti = int(std::size(yazilar));
    const TEszamanliSonuc sonuc = EszamanliCalistir(
        m_vt->baglantiBilgisi(QStringLiteral("tst_urun_ozet"), TTestVeritabani::TRol::Sahip),
        baglanti, [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
            for (int i = 0; i < Tur; ++i) {
                for (const QString& metin : yazilar[sira]) {
                    try {
                        // :K and :M are bound on every statement, with :M as Muadili; only the
                        // card pair uses :M.
                        TSorgu(db, metin).param("K", Urun).param("M", Muadili).calistir();
                    } catch (const EDatabaseError& e) {
                        hatalar << e.metin();
                    }
                }
            }
        });
    QVERIFY2(sonuc.hatalar.isEmpty(), qPrintable(sonuc.hatalar.mid(0, 5).join('\n')));
    QCOMPARE(ozetFarki(), QString());
}

void TstUrunOzet::ikinciYazanBirinciyiGorur_data() {
    // Two writes of the product (:K) into one source table, each recomputing a column from all
    // the rows: the first stays uncommitted until the second has reached the product and waits.
    QTest::addColumn<QString>("hazirlik");
    QTest::addColumn<QString>("birinci");
    QTest::addColumn<QString>("ikinci");
    QTest::newRow("depolar")
        << QString()
        << "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK) VALUES (:K, 2, 50)"
        << "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK) VALUES (:K, 1, 70)";
    // The preparation's old picture is deleted by the second write while the first adds a new one,
    // so the product's picture state rests on seeing the first write's row.
    QTest::newRow("resimler") << "INSERT INTO TBLEVRAK (KOD, DOSYAADI) VALUES (:K, 'eski.jpg')"
                              << "INSERT INTO TBLEVRAK (KOD, DOSYAADI) VALUES (:K, 'yeni.jpg')"
                              << "DELETE FROM TBLEVRAK WHERE KOD = :K AND DOSYAADI = 'eski.jpg'";
    QTest::newRow("tedarikçi siparişleri")
        << "INSERT INTO TBLSIPATRA (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_TESTAR, FISNO) "
           "VALUES (:K, 'G', 5, current_date + 5, 'OZET-ESKI')"
        << "INSERT INTO TBLSIPATRA (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_TESTAR, FISNO) "
           "VALUES (:K, 'G', 5, current_date + 2, 'OZET-YENI')"
        << "UPDATE TBLSIPATRA SET FIRMA_DOVTUT = STHAR_GCMIK WHERE FISNO = 'OZET-ESKI'";
    QTest::newRow("araçlar")
        << "INSERT INTO TB_ARAC (MARKA, MODEL) VALUES ('TSTEŞ', 'X'), ('TSTEŞ', 'Y')"
        << "INSERT INTO TB_STOKARAC (STOK_KODU, ARAC_ID) SELECT :K, ARAC_ID FROM TB_ARAC "
           "WHERE MARKA = 'TSTEŞ' AND MODEL = 'X'"
        << "INSERT INTO TB_STOKARAC (STOK_KODU, ARAC_ID) SELECT :K, ARAC_ID FROM TB_ARAC "
           "WHERE MARKA = 'TSTEŞ' AND MODEL = 'Y'";
    // Two statements joined by '; ', which the test splits apart: two groups are made and the
    // product goes into the old one.
    QTest::newRow("tamamlayıcı gruplar")
        << "INSERT INTO TB_TAMAMLAYICI_URUN (KOD, ACIKLAMA) VALUES ('TST-TMM-ESKI', 'Eski'), "
           "('TST-TMM-YENI', 'Yeni'); "
           "INSERT INTO tb_tamamlayici_urundetay (TAMAMLAYICI_ID, STOK_KODU) "
           "SELECT TAMAMLAYICI_ID, :K FROM TB_TAMAMLAYICI_URUN WHERE KOD = 'TST-TMM-ESKI'"
        << "INSERT INTO tb_tamamlayici_urundetay (TAMAMLAYICI_ID, STOK_KODU) "
           "SELECT TAMAMLAYICI_ID, :K FROM TB_TAMAMLAYICI_URUN WHERE KOD = 'TST-TMM-YENI'"
        << "DELETE FROM tb_tamamlayici_urundetay WHERE STOK_KODU = :K AND TAMAMLAYICI_ID = "
           "(SELECT TAMAMLAYICI_ID FROM TB_TAMAMLAYICI_URUN WHERE KOD = 'TST-TMM-ESKI')";
    QTest::newRow("sepetler")
        << QString()
        << "INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR) VALUES ('T.OZET.BIR', :K, 1)"
        << "INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR) VALUES ('T.OZET.IKI', :K, 1)";
}

void TstUrunOzet::ikinciYazanBirinciyiGorur() {
    QFETCH(QString, hazirlik);
    QFETCH(QString, birinci);
    QFETCH(QString, ikinci);
    // The preparation is split on '; ' and each part runs committed, for Baska, before the
    // transaction opens.
    for (const QString& metin : hazirlik.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        calistir(metin, Baska);

    QSqlDatabase db = m_vt->db();
    // The first write stays uncommitted in this transaction until the second has been seen
    // waiting.
    QVERIFY(db.transaction());
    try {
        calistir(birinci, Baska);
    } catch (const EDatabaseError& e) {
        // Rolled back before failing, so the connection is not left inside the transaction.
        db.rollback();
        QFAIL(qPrintable(e.metin()));
    }
    // Written by the worker thread and read by the polling loop, hence atomic; 0 means the pid is
    // not known yet.
    std::atomic<int> ikincininPidi{0};
    TEszamanliSonuc ikincisi;
    // The second write gets its own thread and connection because it is expected to block until
    // the commit below.
    std::thread ikinciYazan([&] {
        ikincisi = EszamanliCalistir(
            m_vt->baglantiBilgisi(QStringLiteral("tst_urun_ozet"), TTestVeritabani::TRol::Sahip), 1,
            [&](QSqlDatabase& ikinciDb, int, QStringList& hatalar) {
                try {
                    TSorgu pid(ikinciDb, QStringLiteral("SELECT pg_backend_pid()"));
                    pid.ac();
                    ikincininPidi = pid.satirlar().value(0).value(0).toInt();
                    TSorgu(ikinciDb, ikinci).param("K", Baska).calistir();
                } catch (const EDatabaseError& e) {
                    hatalar << e.metin();
                }
            });
    });
    // The second write has reached the product's summary row and waits for the first.
    const bool bekledi = QTest::qWaitFor(
        [&] {
            try {
                // pg_blocking_pids of the second backend is non-empty only while that backend
                // waits on a lock another session holds; the pid goes in as text through :K and is
                // cast to integer.
                return ikincininPidi != 0 &&
                       sayi("SELECT cardinality(pg_blocking_pids(:K::integer))",
                            QString::number(ikincininPidi)) > 0;
            } catch (const EDatabaseError&) {
                // A failed poll counts as not waiting yet; qWaitFor gives up after 10 seconds.
                return false;
            }
        },
        10000);
    // Committed whether the wait was seen or not, so the second write can finish and the join
    // below cannot hang.
    const bool yazildi = db.commit();
    ikinciYazan.join();
    // The checks come after the join, because a QVERIFY returning earlier would destroy a joinable
    // std::thread, which terminates the program.
    QVERIFY2(bekledi, "the second write did not wait for the first");
    QVERIFY(yazildi);
    QVERIFY2(ikincisi.hatalar.isEmpty(), qPrintable(ikincisi.hatalar.join('\n')));
    // Matching the rebuild shows that the second write, once unblocked, worked from the first
    // write's committed rows.
    QCOMPARE(ozetFarki(), QString());
}

void TstUrunOzet::yalnizBeslenenKolonlar_data() {
    // A change of the product (:K) after an optional preparation; the summary columns it
    // refreshes. Every other column of its row is spoilt before the change and must stay so.
    QTest::addColumn<QString>("hazirlik");
    QTest::addColumn<QString>("degisiklik");
    QTest::addColumn<QStringList>("kolonlar");

    // Every case uses customer T.OZET.KOLON, so the delete and update cases find the row their
    // preparation inserted.
    const QString sepet =
        QStringLiteral("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR) VALUES "
                       "('T.OZET.KOLON', :K, 1)");
    const QString resim = QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) VALUES "
                                         "(:K, 'a.jpg', '\\xffd8ff'::bytea)");
    const QString arac =
        QStringLiteral("INSERT INTO TB_STOKARAC (STOK_KODU, ARAC_ID) SELECT :K, "
                       "ARAC_ID FROM TB_ARAC WHERE MARKA = 'TSTARAÇ' AND MODEL = 'Model A'");
    const QString stok = QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, "
                                        "TOP_GIRIS_MIK, KRITIK_MIK) VALUES (:K, 1, 10, 2)");
    // The QSet order is arbitrary, which does not matter because the test turns each list back
    // into a set.
    const QStringList stokKolonlari(StokKolonlari.cbegin(), StokKolonlari.cend());
    const QStringList kartKolonlari(KartKolonlari.cbegin(), KartKolonlari.cend());

    QTest::newRow("sepete ekleme") << QString() << sepet << QStringList{"sepet_adet"};
    QTest::newRow("sepetten silme")
        << sepet << "DELETE FROM tb_sepet WHERE CARI_KODU = 'T.OZET.KOLON'"
        << QStringList{"sepet_adet"};
    // A new quantity on an existing basket row refreshes no column, so every column must stay
    // spoilt.
    QTest::newRow("sepet miktarı")
        << sepet << "UPDATE tb_sepet SET MIKTAR = 3 WHERE CARI_KODU = 'T.OZET.KOLON'"
        << QStringList();
    // Moving the row to TST-OZET-3 takes it out of this product's count.
    QTest::newRow("sepet satırı başka ürüne")
        << sepet << "UPDATE tb_sepet SET STOK_KODU = 'TST-OZET-3' WHERE CARI_KODU = 'T.OZET.KOLON'"
        << QStringList{"sepet_adet"};
    // The product comes into stock: its equivalent's state and its own are worked out again.
    QTest::newRow("depoya giriş") << QString() << stok << (QStringList(stokKolonlari) << "muadil");
    QTest::newRow("depo miktarı") << stok
                                  << "UPDATE TBLSTOKPH SET TOP_CIKIS_MIK = 3 WHERE STOK_KODU = :K"
                                  << stokKolonlari;
    QTest::newRow("fabrika stoğu")
        << QString() << "INSERT INTO TB_FABRIKASTOK (STOK_KODU, MIKTAR) VALUES (:K, 5)"
        << QStringList{"fabrika"};
    // A new report time alone refreshes nothing.
    QTest::newRow("fabrikanın bildirim zamanı")
        << "INSERT INTO TB_FABRIKASTOK (STOK_KODU, MIKTAR) VALUES (:K, 5)"
        << "UPDATE TB_FABRIKASTOK SET GUNCELLEME = now() - interval '1 day' WHERE STOK_KODU = :K"
        << QStringList();
    QTest::newRow("tedarikçi siparişi")
        << QString()
        << "INSERT INTO TBLSIPATRA (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK, STHAR_TESTAR) "
           "VALUES (:K, 'G', 5, current_date + 3)"
        << QStringList{"gelen", "gelen_ilk"};
    // A customer order ('C') refreshes nothing, whereas the supplier order ('G') above refreshes
    // gelen and gelen_ilk.
    QTest::newRow("müşteri siparişi")
        << QString()
        << "INSERT INTO TBLSIPATRA (STOK_KODU, STHAR_GCKOD, STHAR_GCMIK) VALUES (:K, 'C', 5)"
        << QStringList();
    QTest::newRow("resim") << QString() << resim << QStringList{"resim"};
    QTest::newRow("resmin dosyası")
        << resim << "UPDATE TBLEVRAK SET BILGI = '\\xffd8ffe0'::bytea WHERE KOD = :K"
        << QStringList();
    QTest::newRow("tamamlayıcı grup")
        << QString()
        << "INSERT INTO tb_tamamlayici_urundetay (TAMAMLAYICI_ID, STOK_KODU) "
           "SELECT TAMAMLAYICI_ID, :K FROM TB_TAMAMLAYICI_URUN WHERE KOD = 'TST-TMM'"
        << QStringList{"tamamlayici"};
    QTest::newRow("araç") << QString() << arac << QStringList{"arac"};
    // Renaming the linked vehicle model refreshes the product's arac column even though none of
    // the product's own rows change.
    QTest::newRow("araç modelinin adı")
        << arac
        << "UPDATE TB_ARAC SET MODEL = 'Model B' WHERE MARKA = 'TSTARAÇ' AND MODEL = 'Model A'"
        << QStringList{"arac"};
    QTest::newRow("kartın adı")
        << QString() << "UPDATE TBLSTSABIT SET STOK_ADI = 'Özet Yeni Ad' WHERE STOK_KODU = :K"
        << kartKolonlari;
    QTest::newRow("kartın uyarısı")
        << QString() << "UPDATE TBLSTSABIT SET UYARI = 'Dikkat' WHERE STOK_KODU = :K"
        << QStringList();
    // Leaving the equivalents group refreshes the card columns and muadil as well.
    QTest::newRow("muadil grubundan çıkış")
        << QString() << "UPDATE TBLSTSABIT SET MUADILID = 0 WHERE STOK_KODU = :K"
        << (QStringList(kartKolonlari) << "muadil");
}

void TstUrunOzet::yalnizBeslenenKolonlar() {
    QFETCH(QString, hazirlik);
    QFETCH(QString, degisiklik);
    QFETCH(QStringList, kolonlar);
    const QSet<QString> beslenen(kolonlar.cbegin(), kolonlar.cend());

    QSqlDatabase db = m_vt->db();
    // Everything below, the spoiling included, runs in this one transaction on the same connection
    // the helper methods use.
    QVERIFY(db.transaction());
    // Everything the case writes goes away with the transaction.
    const auto geriAl = qScopeGuard([&db] { db.rollback(); });

    if (!hazirlik.isEmpty())
        calistir(hazirlik);
    // The summary row after the preparation and before any spoiling; it must exist.
    const QJsonObject gercek = satir(Urun);
    QVERIFY(!gercek.isEmpty());
    QStringList bozma;
    // Every column except stok_kodu and the ones the change should refresh gets a wrong value:
    // booleans negated, numbers lowered by 7, gelen_ilk set to 1901-01-01, muadil to '9', and
    // other text suffixed with ' BOZUK'.
    for (auto it = gercek.constBegin(); it != gercek.constEnd(); ++it) {
        if (it.key() == QLatin1String("stok_kodu") || beslenen.contains(it.key()))
            continue;
        switch (it.value().type()) {
        case QJsonValue::Bool:
            bozma << QStringLiteral("%1 = NOT %1").arg(it.key());
            break;
        case QJsonValue::Double:
            bozma << QStringLiteral("%1 = %1 - 7").arg(it.key());
            break;
        default:
            bozma << (it.key() == QLatin1String("gelen_ilk")
                          ? QStringLiteral("gelen_ilk = DATE '1901-01-01'")
                      : it.key() == QLatin1String("muadil")
                          ? QStringLiteral("muadil = '9'")
                          : QStringLiteral("%1 = %1 || ' BOZUK'").arg(it.key()));
        }
    }
    // One UPDATE spoils all the chosen columns, so the later reads can tell a refreshed column
    // from one left alone.
    calistir(QStringLiteral("UPDATE TB_URUNOZET SET ") + bozma.join(", ") +
             " WHERE STOK_KODU = :K");
    const QJsonObject bozuk = satir(Urun);

    // The change under test, applied to the spoilt row.
    calistir(degisiklik);
    const QJsonObject sonra = satir(Urun);
    // The other products' rows are right; the spoilt row is compared column by column.
    QCOMPARE(yenidenKurulanlaFark(Urun), QString());
    // Read after the rebuild in the same transaction, this row holds what the refreshed columns
    // should show.
    const QJsonObject dogru = satir(Urun);

    QStringList yanlis;
    for (auto it = sonra.constBegin(); it != sonra.constEnd(); ++it) {
        const bool yenilenmeli = beslenen.contains(it.key());
        // For the 'fabrika stoğu' case, for example, only fabrika must equal the rebuilt value,
        // while a number spoilt from 10 to 3 must still read 3.
        const QJsonValue beklenen = (yenilenmeli ? dogru : bozuk).value(it.key());
        if (it.value() != beklenen)
            yanlis << QStringLiteral("%1 = %2, expected %3 (%4)")
                          .arg(it.key(), it.value().toVariant().toString(),
                               beklenen.toVariant().toString(),
                               yenilenmeli ? QStringLiteral("refreshed")
                                           : QStringLiteral("left as it was"));
    }
    QVERIFY2(yanlis.isEmpty(), qPrintable(yanlis.join('\n')));
}

void TstUrunOzet::topluYuklemeAnahtari() {
    // A bulk load switches the triggers off, writes, switches them on and rebuilds.
    const QString adet = QStringLiteral("SELECT SEPET_ADET FROM TB_URUNOZET WHERE STOK_KODU = :K");
    // A product is in a customer's basket once: each write is another customer's.
    const auto ekle = [](const char* cari) {
        return QStringLiteral("INSERT INTO tb_sepet (CARI_KODU, STOK_KODU, MIKTAR) "
                              "VALUES ('%1', :K, 1)")
            .arg(QLatin1String(cari));
    };
    const int once = sayi(adet);
    // With the triggers off, the insert leaves SEPET_ADET as it was.
    calistir("SELECT dbo.fn_UrunTetikleri(false)");
    calistir(ekle("T.OZET.TOPLU"));
    QCOMPARE(sayi(adet), once);
    calistir("SELECT dbo.fn_UrunTetikleri(true)");
    // After the triggers are back on, fn_AramaYenidenKur brings the count to once + 1, covering
    // the row written while they were off.
    calistir("SELECT dbo.fn_AramaYenidenKur()");
    QCOMPARE(sayi(adet), once + 1);
    // With the triggers on, a single insert counts at once: once + 2.
    calistir(ekle("T.OZET.TOPLU.2"));
    QCOMPARE(sayi(adet), once + 2);
    // The rows stay committed, so this check shows that the bulk-load path leaves the summary as a
    // rebuild would.
    QCOMPARE(ozetFarki(), QString());
}

QTEST_GUILESS_MAIN(TstUrunOzet)
#include "tst_urun_ozet.moc"
