// The equivalents definition procedures, called as the client calls them on logged-in
// connections: a group gets an id above every earlier one (also with two desks at once),
// removing keeps the rest of a group together but never a group of one, groups merge, codes
// reach the server exactly, bad calls write nothing, only sales support gets through, and the
// next product search shows the change.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/EszamanliBaglantilar.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TTestVeritabani.h"

#include <QSet>
#include <QSqlRecord>
#include <QtTest>

#include <array>
#include <memory>

namespace {

// The dealer logs in as a customer, so giris is called with plasiyer false for it. The salesperson
// and the support user log in as staff. Only Destek may change groups.
const QString Bayi = QStringLiteral("120.01.001");
const QString Plasiyer = QStringLiteral("plasiyer1");
const QString Destek = QStringLiteral("destek");
// Two colleagues of the desk for the calls at once: staff log in on terminal 1 only, and a
// second login of the fixture's user would end its session.
const QString Meslektas = QStringLiteral("tst_muadil_destek");
const QString Meslektas2 = QStringLiteral("tst_muadil_destek2");
// destekDisiReddedilir compares this whole text with the refusal message, not just a prefix.
const QString SadeceDestek =
    QStringLiteral("Bu işlem yalnızca satış destek kullanıcılarına açıktır.");

// The client's own calls.
TSorgu muadilCagrisi(const QSqlDatabase& db, const QString& metin, const QStringList& kodlar) {
    // The codes travel as one array parameter named KODLAR. The opened TSorgu is returned so
    // callers can read MUADILID and ADET from its first row. A refused call surfaces as the
    // EDatabaseError that red catches.
    TSorgu q(db, metin);
    q.paramDizi(QStringLiteral("KODLAR"), kodlar);
    q.ac();
    return q;
}
TSorgu muadilYap(const QSqlDatabase& db, const QStringList& kodlar) {
    return muadilCagrisi(db, QStringLiteral("EXEC ap_MuadilYap :KODLAR"), kodlar);
}
TSorgu muadilCikar(const QSqlDatabase& db, const QStringList& kodlar) {
    return muadilCagrisi(db, QStringLiteral("EXEC ap_MuadilCikar :KODLAR"), kodlar);
}
TSorgu hizliStokAra(const QSqlDatabase& db, const QString& metin, const QString& marka,
                    const QString& muadil) {
    // An empty QString for the brand or the group id means that criterion is not used. With no
    // criterion at all the search finds nothing, as the "kriter yok" row shows.
    TSorgu q(db, QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"));
    q.param(QStringLiteral("METIN"), metin)
        .param(QStringLiteral("MARKA"), marka)
        .param(QStringLiteral("MUADILID"), muadil);
    q.ac();
    return q;
}
// Returns the refusal text, or an empty string if the call goes through, so comparing it with an
// expected message fails on success. Only EDatabaseError is caught here.
QString red(const std::function<void()>& cagri) {
    try {
        cagri();
    } catch (const EDatabaseError& e) {
        return e.metin();
    }
    return {};
}

} // namespace

// m_destek is the one support session that most calls go through. Product cards made by urunler
// are never deleted, so each slot only reads the codes it made itself.
class TstMuadilTanim : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void yeniGrupIdsi();
    void cikarma_data();
    void cikarma();
    void gruplarBirlesir();
    void eszamanliGruplar();
    void ozelKodlar();
    void kotuCagriYazmaz_data();
    void kotuCagriYazmaz();
    void destekDisiReddedilir_data();
    void destekDisiReddedilir();
    void hizliStok_data();
    void hizliStok();
    void aramaDegisikligiGorur();

private:
    // A failed login only logs a warning here. Each caller checks acik() on the result itself.
    std::unique_ptr<TOturumluBaglanti> giris(const QString& kod, bool plasiyer = true) const;
    // Fresh products of their own; `stoklu` ones get stock in warehouse 1.
    QStringList urunler(int adet, const QList<int>& stoklu = {},
                        const QString& ad = QStringLiteral("Muadil Deneme"),
                        const QString& marka = QStringLiteral("TSTMUADIL"));
    int kartId(const QString& kod) const {
        return TekDeger(m_vt->db(),
                        QStringLiteral("SELECT MUADILID FROM TBLSTSABIT WHERE "
                                       "STOK_KODU = :K"),
                        {kod})
            .toInt();
    }
    QList<int> kartIdleri(const QStringList& kodlar) const {
        QList<int> idler;
        for (const QString& k : kodlar)
            idler << kartId(k);
        return idler;
    }
    int enBuyukId() const {
        // Gives the highest group id on any card, counting the demo data's groups as well.
        return TekDeger(m_vt->db(), QStringLiteral("SELECT max(MUADILID) FROM TBLSTSABIT")).toInt();
    }
    // Every card's group, to show a refused call wrote nothing.
    QString tumGruplar() const {
        // Gives text such as "MTT-0001=41;MTT-0002=41". It is ordered by code, so two equal states
        // produce equal strings.
        return TekDeger(m_vt->db(),
                        QStringLiteral("SELECT string_agg(STOK_KODU || '=' || MUADILID, ';' "
                                       "ORDER BY STOK_KODU) FROM TBLSTSABIT WHERE MUADILID <> 0"))
            .toString();
    }

    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TOturumluBaglanti> m_destek;
    // Counts products made across all slots, so every call to urunler makes new codes.
    int m_sira = 0;
};

void TstMuadilTanim::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // Both colleagues are created as type-2 users. ON CONFLICT DO NOTHING lets a second run on the
    // same database go through.
    for (const QString& kod : {Meslektas, Meslektas2})
        SqlYap(m_vt->db(),
               QStringLiteral("INSERT INTO tb_plasiyer (PLASIYER_GIRIS_KODU, ADI, SIFRE, "
                              "KULLANICITIPI) VALUES (:K, 'Muadil Meslektaş', "
                              "fn_SifreOzeti(upper(md5('1234'))), 2) "
                              "ON CONFLICT (PLASIYER_GIRIS_KODU) DO NOTHING"),
               {kod});
    // Each call returns an empty string on success, so any text returned is the error.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false), QString());
    m_destek = giris(Destek);
    QVERIFY(m_destek->acik());
}

void TstMuadilTanim::cleanupTestCase() {
    m_destek.reset();
    m_vt.reset();
}

std::unique_ptr<TOturumluBaglanti> TstMuadilTanim::giris(const QString& kod, bool plasiyer) const {
    // Every login uses terminal 1.
    auto b = std::make_unique<TOturumluBaglanti>(*m_vt, kod, 1, plasiyer);
    if (!b->acik())
        qWarning("login of %s: %s", qPrintable(kod), qPrintable(b->hata()));
    return b;
}

QStringList TstMuadilTanim::urunler(int adet, const QList<int>& stoklu, const QString& ad,
                                    const QString& marka) {
    QStringList kodlar;
    for (int i = 0; i < adet; ++i) {
        // m_sira is raised before use. The first product is therefore MTT-0001, named "Muadil
        // Deneme 1", with URT-1 and a price of 11.5.
        const QString kod = QStringLiteral("MTT-%1").arg(++m_sira, 4, 10, QLatin1Char('0'));
        SqlYap(m_vt->db(),
               QStringLiteral("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, MARKA, URETICI_KODU, "
                              "SATIS_FIAT1) VALUES (:K, :A, :M, :U, :F)"),
               {kod, QStringLiteral("%1 %2").arg(ad).arg(m_sira), marka,
                QStringLiteral("URT-%1").arg(m_sira), 10.5 + m_sira});
        // stoklu holds indices within this call. For example, urunler(4, {0}) gives 7 units in
        // warehouse 1 to the first product only.
        if (stoklu.contains(i))
            SqlYap(m_vt->db(),
                   QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK) "
                                  "VALUES (:K, 1, 7)"),
                   {kod});
        kodlar << kod;
    }
    return kodlar;
}

void TstMuadilTanim::yeniGrupIdsi() {
    const QStringList u = urunler(5);
    const int once = enBuyukId();
    QVERIFY(once > 0); // the demo data has groups
    const TSorgu q = muadilYap(m_destek->db(), u.mid(0, 3));
    const int id = q.alan(0, "MUADILID").toInt();
    // The new id is one above the highest id anywhere. If the highest is 40, the group gets 41.
    QCOMPARE(id, once + 1);
    QCOMPARE(q.alan(0, "ADET").toInt(), 3);
    QCOMPARE(kartIdleri(u), (QList<int>{id, id, id, 0, 0}));

    // An id is never given twice: not after its group is gone, nor below one the ERP wrote.
    muadilCikar(m_destek->db(), u.mid(0, 3));
    QCOMPARE(kartIdleri(u.mid(0, 3)), (QList<int>{0, 0, 0}));
    const int ikinci = muadilYap(m_destek->db(), u.mid(0, 2)).alan(0, "MUADILID").toInt();
    // Removing the whole group took its id off every card, yet the next group still gets a higher
    // id, so old ids are not reused.
    QVERIFY2(ikinci > id, qPrintable(QStringLiteral("%1 after %2").arg(ikinci).arg(id)));
    // An id of ikinci + 50 is written directly on the fifth card. The next group must then get
    // ikinci + 51, one above it, not one above the groups this code made.
    SqlYap(m_vt->db(), QStringLiteral("UPDATE TBLSTSABIT SET MUADILID = :M WHERE STOK_KODU = :K"),
           {ikinci + 50, u.at(4)});
    const int ucuncu = muadilYap(m_destek->db(), u.mid(2, 2)).alan(0, "MUADILID").toInt();
    QCOMPARE(ucuncu, ikinci + 51);
    // The fifth card is set back to 0 so it does not stay alone in a group.
    SqlYap(m_vt->db(), QStringLiteral("UPDATE TBLSTSABIT SET MUADILID = 0 WHERE STOK_KODU = :K"),
           {u.at(4)});
}

void TstMuadilTanim::cikarma_data() {
    QTest::addColumn<int>("boy");
    QTest::addColumn<QList<int>>("cikanlar");
    QTest::addColumn<QList<int>>("kalanlar"); // the members still grouped afterwards
    // When removal would leave a single member, that member leaves the group too. For example, in
    // "ikiden biri" removing index 1 from a group of two leaves nobody grouped, and ADET is 2.
    QTest::newRow("üçten biri") << 3 << QList<int>{0} << QList<int>{1, 2};
    QTest::newRow("ikiden biri: yalnız kalan da çıkar") << 2 << QList<int>{1} << QList<int>{};
    QTest::newRow("dörtten ikisi") << 4 << QList<int>{0, 2} << QList<int>{1, 3};
    QTest::newRow("üçten ikisi: yalnız kalan da çıkar") << 3 << QList<int>{0, 1} << QList<int>{};
    QTest::newRow("grubun hepsi") << 3 << QList<int>{0, 1, 2} << QList<int>{};
}

void TstMuadilTanim::cikarma() {
    QFETCH(int, boy);
    QFETCH(QList<int>, cikanlar);
    QFETCH(QList<int>, kalanlar);
    const QStringList grup = urunler(boy);
    // A bystander group of two and a product in no group, which the removal passes over.
    const QStringList baska = urunler(3);
    const int id = muadilYap(m_destek->db(), grup).alan(0, "MUADILID").toInt();
    const int baskaId = muadilYap(m_destek->db(), baska.mid(0, 2)).alan(0, "MUADILID").toInt();
    QStringList secilen;
    for (int i : cikanlar)
        secilen << grup.at(i);
    // This product is in no group. It is passed over without an error and is not counted in ADET.
    secilen << baska.at(2);
    const TSorgu q = muadilCikar(m_destek->db(), secilen);
    // ADET counts every card whose group was cleared, including a member left alone. For "dörtten
    // ikisi" that is 4 - 2 = 2.
    QCOMPARE(q.alan(0, "ADET").toInt(), boy - int(kalanlar.size()));
    for (int i = 0; i < boy; ++i)
        QCOMPARE(kartId(grup.at(i)), kalanlar.contains(i) ? id : 0);
    QCOMPARE(kartIdleri(baska), (QList<int>{baskaId, baskaId, 0}));
}

// Products already in a group bring their groups along: the groups merge under a new id.
void TstMuadilTanim::gruplarBirlesir() {
    // First {A,B} gets g1 and {C,D} gets g2. Then {B,E} pulls A along, so A, B and E move to g3
    // with ADET 3, while C and D keep g2. Finally {A,C} merges both groups, so all five move to
    // g4.
    const QStringList u = urunler(5); // A B C D E
    const int g1 = muadilYap(m_destek->db(), {u[0], u[1]}).alan(0, "MUADILID").toInt();
    const int g2 = muadilYap(m_destek->db(), {u[2], u[3]}).alan(0, "MUADILID").toInt();
    const TSorgu q3 = muadilYap(m_destek->db(), {u[1], u[4]});
    const int g3 = q3.alan(0, "MUADILID").toInt();
    QVERIFY(g3 > g2 && g2 > g1);
    QCOMPARE(q3.alan(0, "ADET").toInt(), 3);
    QCOMPARE(kartIdleri(u), (QList<int>{g3, g3, g2, g2, g3}));
    const TSorgu q4 = muadilYap(m_destek->db(), {u[0], u[2]});
    const int g4 = q4.alan(0, "MUADILID").toInt();
    QCOMPARE(q4.alan(0, "ADET").toInt(), 5);
    QCOMPARE(kartIdleri(u), (QList<int>{g4, g4, g4, g4, g4}));
}

void TstMuadilTanim::eszamanliGruplar() {
    constexpr int GrupSayisi = 6;
    // 24 products are made. Connection sira takes the pair starting at (sira*6 + i)*2, so
    // connection 0 uses u[0..11] and connection 1 uses u[12..23].
    const QStringList u = urunler(2 * 2 * GrupSayisi);
    const std::array<QString, 2> kullanicilar{Meslektas, Meslektas2};
    std::array<QList<int>, 2> idler;
    const TEszamanliSonuc sonuc = EszamanliCalistir(
        m_vt->baglantiBilgisi(QStringLiteral("tst_muadil_tanim")), 2,
        [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
            // Each connection logs in as its own colleague. A failure goes into hatalar instead of
            // aborting, so the joined list below reports it.
            const TDemoGirisi g = DemoGirisi(db, kullanicilar[sira], 1, true);
            if (!g.kabul()) {
                hatalar << QStringLiteral("login: %1 %2").arg(g.sonuc).arg(g.hata);
                return;
            }
            try {
                for (int i = 0; i < GrupSayisi; ++i) {
                    const int ilk = (sira * GrupSayisi + i) * 2;
                    idler[sira] << muadilYap(db, u.mid(ilk, 2)).alan(0, "MUADILID").toInt();
                }
            } catch (const EDatabaseError& e) {
                hatalar << e.metin();
            }
        });
    QVERIFY2(sonuc.hatalar.isEmpty(), qPrintable(sonuc.hatalar.join('\n')));
    // idler[0] follows the pairs of u[0..11] and idler[1] those of u[12..23], so hepsi.at(i)
    // belongs to the pair starting at 2*i.
    const QList<int> hepsi = idler[0] + idler[1];
    // Twelve distinct ids across both connections show that no id was given out twice while the
    // calls ran at once.
    QCOMPARE(QSet<int>(hepsi.begin(), hepsi.end()).size(), 2 * GrupSayisi);
    for (int i = 0; i < 2 * GrupSayisi; ++i)
        QCOMPARE(kartIdleri(u.mid(2 * i, 2)), (QList<int>{hepsi.at(i), hepsi.at(i)}));
}

// Stock codes reach the server exactly as the grid shows them, whatever they hold.
void TstMuadilTanim::ozelKodlar() {
    // The codes hold a quote, a backslash, a comma, braces, the word NULL, a trailing space and an
    // apostrophe. Each must match its own card exactly.
    const QStringList kodlar{QStringLiteral("MTT\"TIRNAK"), QStringLiteral("MTT\\TERS"),
                             QStringLiteral("MTT,VIRGUL"),  QStringLiteral("MTT{SUSLU}"),
                             QStringLiteral("NULL"),        QStringLiteral("MTT BOŞLUK "),
                             QStringLiteral("MTT'KESME")};
    for (const QString& k : kodlar)
        SqlYap(m_vt->db(),
               QStringLiteral("INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI) VALUES (:K, 'Özel')"),
               {k});
    const TSorgu q = muadilYap(m_destek->db(), kodlar);
    const int id = q.alan(0, "MUADILID").toInt();
    QCOMPARE(q.alan(0, "ADET").toInt(), int(kodlar.size()));
    for (const QString& k : kodlar)
        QVERIFY2(kartId(k) == id, qPrintable(k));
    QCOMPARE(muadilCikar(m_destek->db(), kodlar).alan(0, "ADET").toInt(), int(kodlar.size()));
    for (const QString& k : kodlar)
        QVERIFY2(kartId(k) == 0, qPrintable(k));
}

void TstMuadilTanim::kotuCagriYazmaz_data() {
    QTest::addColumn<bool>("yap");
    QTest::addColumn<QStringList>("ekler"); // added to a grouped and an ungrouped product
    QTest::addColumn<bool>("tekUrun");      // only the ungrouped product with the additions
    // Only the start of the refusal is compared, because the message may go on after that text.
    QTest::addColumn<QString>("beklenen");  // the refusal starts with this
    // Unknown-code rows send {u[0], u[2], the unknown code}, with u[0] already grouped. Neither
    // grouping nor removal may touch u[0] or u[2].
    QTest::newRow("yap, bilinmeyen kod")
        << true << QStringList{"MTT-YOK-1"} << false << "Stok kartı bulunamadı: MTT-YOK-1";
    QTest::newRow("çıkar, bilinmeyen kod")
        << false << QStringList{"MTT-YOK-2"} << false << "Stok kartı bulunamadı: MTT-YOK-2";
    QTest::newRow("yap, tek stok")
        << true << QStringList{} << true << "Muadil yapmak için en az iki stok seçmelisiniz.";
    // "@" stands for u[2] again. The list {u[2], u[2]} counts as one stock, so it is refused.
    QTest::newRow("yap, aynı stok iki kez")
        << true << QStringList{"@"} << true << "Muadil yapmak için en az iki stok seçmelisiniz.";
    // The list {u[2], "", " "} is refused, so blank codes do not count toward the two stocks
    // needed.
    QTest::newRow("yap, boş kodlar") << true << QStringList{"", " "} << true
                                     << "Muadil yapmak için en az iki stok seçmelisiniz.";
}

void TstMuadilTanim::kotuCagriYazmaz() {
    QFETCH(bool, yap);
    QFETCH(QStringList, ekler);
    QFETCH(bool, tekUrun);
    QFETCH(QString, beklenen);
    const QStringList u = urunler(3);
    // A real group makes tumGruplar non-trivial, so a refused call that wrote anything would
    // change it.
    muadilYap(m_destek->db(), u.mid(0, 2));
    QStringList kodlar = tekUrun ? QStringList{u[2]} : QStringList{u[0], u[2]};
    for (const QString& e : std::as_const(ekler))
        kodlar << (e == QLatin1String("@") ? u[2] : e);
    const QString once = tumGruplar();
    const QString mesaj =
        red([&] { yap ? muadilYap(m_destek->db(), kodlar) : muadilCikar(m_destek->db(), kodlar); });
    QVERIFY2(mesaj.startsWith(beklenen), qPrintable(mesaj));
    QCOMPARE(tumGruplar(), once);
    // Nothing selected: nothing to take out.
    QVERIFY(red([&] { muadilCikar(m_destek->db(), {}); }).contains(QStringLiteral("seçmelisiniz")));
}

void TstMuadilTanim::destekDisiReddedilir_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<int>("cagri");
    // cagri is an index into this array. destekDisiReddedilir switches on it, and 2 or more falls
    // through to the quick stock search.
    const char* adlar[] = {"muadil yap", "muadilden çıkar", "hızlı stok"};
    for (int i = 0; i < int(std::size(adlar)); ++i) {
        QTest::addRow("bayi, %s", adlar[i]) << Bayi << false << i;
        QTest::addRow("plasiyer, %s", adlar[i]) << Plasiyer << true << i;
    }
}

void TstMuadilTanim::destekDisiReddedilir() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    QFETCH(int, cagri);
    const QStringList u = urunler(4);
    muadilYap(m_destek->db(), u.mid(0, 2));
    const auto baska = giris(kullanici, plasiyer);
    QVERIFY(baska->acik());
    const QString once = tumGruplar();
    const QString mesaj = red([&] {
        switch (cagri) {
        case 0:
            muadilYap(baska->db(), u.mid(2, 2));
            break;
        case 1:
            muadilCikar(baska->db(), u.mid(0, 1));
            break;
        default:
            // The search by the first product's code is refused just like the writing calls.
            hizliStokAra(baska->db(), u.at(0), QString(), QString());
        }
    });
    QCOMPARE(mesaj, SadeceDestek);
    QCOMPARE(tumGruplar(), once);
}

void TstMuadilTanim::hizliStok_data() {
    // u[0] has brand A, stock and a picture. u[1] has brand B. u[2] has brand A. Only u[0] and
    // u[2] are put in a group.
    QTest::addColumn<bool>("metinle");  // the words of the products' names
    QTest::addColumn<QString>("marka"); // "A", "B" or none
    QTest::addColumn<bool>("grupla");   // the group of the first and the third
    QTest::addColumn<QList<int>>("bulunanlar");
    QTest::newRow("metin") << true << "" << false << QList<int>{0, 1, 2};
    QTest::newRow("metin ve marka") << true << "A" << false << QList<int>{0, 2};
    QTest::newRow("yalnız marka") << false << "B" << false << QList<int>{1};
    QTest::newRow("muadil id") << false << "" << true << QList<int>{0, 2};
    QTest::newRow("muadil id ve başka marka") << false << "B" << true << QList<int>{};
    QTest::newRow("kriter yok") << false << "" << false << QList<int>{};
}

void TstMuadilTanim::hizliStok() {
    QFETCH(bool, metinle);
    QFETCH(QString, marka);
    QFETCH(bool, grupla);
    QFETCH(QList<int>, bulunanlar);
    // Each row its own products: a name word and brands no other product has.
    static int tur = 0;
    ++tur;
    const QString ad = QStringLiteral("Hızlıdeneme Q%1Z").arg(tur);
    const QString markaA = QStringLiteral("TSTHIZLI%1-A").arg(tur);
    const QString markaB = QStringLiteral("TSTHIZLI%1-B").arg(tur);
    QStringList u = urunler(1, {0}, ad, markaA);
    u << urunler(1, {}, ad, markaB);
    u << urunler(1, {}, ad, markaA);
    SqlYap(m_vt->db(),
           QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) "
                          "VALUES (:K, 'a.jpg', '\\x00'::bytea)"),
           {u[0]});
    const int id = muadilYap(m_destek->db(), {u[0], u[2]}).alan(0, "MUADILID").toInt();
    // The search text is lower-case and has "i" where the name has "ı", and the "metin" row still
    // expects all three products.
    const TSorgu q = hizliStokAra(m_destek->db(),
                                  metinle ? QStringLiteral("hizlideneme q%1z").arg(tur) : QString(),
                                  marka.isEmpty() ? QString()
                                  : marka == "A"  ? markaA
                                                  : markaB,
                                  grupla ? QString::number(id) : QString());
    QStringList kolonlar;
    for (int i = 0; i < q.kolonlar().count(); ++i)
        kolonlar << q.kolonlar().fieldName(i).toUpper();
    // The column order is checked only when the row expects results.
    if (!bulunanlar.isEmpty())
        QCOMPARE(kolonlar, (QStringList{"IMG", "STOK_KODU", "STOK_ADI", "URETICI_KODU",
                                        "STOK_BAKIYE", "SATIS_FIAT1", "MUADILID"}));
    QStringList bulunan;
    for (const QSqlRecord& r : q.satirlar())
        bulunan << r.value("STOK_KODU").toString();
    QStringList beklenen;
    for (int i : std::as_const(bulunanlar))
        beklenen << u.at(i);
    QCOMPARE(bulunan, beklenen);
    // The detail checks run only when u[0] comes first. In those rows the second row is u[2] or
    // u[1], neither of which has a picture, so its IMG is 0.
    if (bulunanlar.value(0, -1) != 0)
        return;
    const QSqlRecord r = q.satirlar().first();
    QCOMPARE(r.value("IMG").toInt(), 1);
    QVERIFY2(r.value("STOK_ADI").toString().startsWith(ad + ' '),
             qPrintable(r.value(2).toString()));
    QVERIFY(r.value("URETICI_KODU").toString().startsWith(QStringLiteral("URT-")));
    // The 7 units come from the warehouse-1 row that urunler wrote for u[0].
    QCOMPARE(r.value("STOK_BAKIYE").toDouble(), 7.0);
    QVERIFY(r.value("SATIS_FIAT1").toDouble() > 10.5);
    QCOMPARE(r.value("MUADILID").toInt(), id);
    QCOMPARE(q.satirlar().at(1).value("IMG").toInt(), 0);
}

// The next search sees a change at once: the equivalents flag of every member of the old and
// the new group, and the search for a group by its id.
void TstMuadilTanim::aramaDegisikligiGorur() {
    // Only u[0] gets stock. The ara helper binds its values in the order of parametreAdlari, so
    // muadil goes to MUADIL, and ISPLASIYER is true.
    const QStringList u = urunler(4, {0});
    const auto ara = [&](const QString& metin, const QString& muadil) {
        TSorgu q(m_destek->db(),
                 QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,"
                                ":ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,"
                                ":ISPLASIYER"));
        const QVariantList degerler = {metin,     QString(), QString(), QString(), QString(),
                                       QString(), QString(), QString(), muadil,    QString(),
                                       QString(), false,     false,     true};
        for (int i = 0; i < degerler.size(); ++i)
            q.param(q.parametreAdlari().at(i), degerler.at(i));
        q.ac();
        QStringList satirlar;
        // A search by group id is reduced to this slot's own products. The result lines have the
        // form "code flag group".
        for (const QSqlRecord& r : q.satirlar())
            if (muadil.isEmpty() || u.contains(r.value("stok_kodu").toString()))
                satirlar << QStringLiteral("%1 %2 %3")
                                .arg(r.value("stok_kodu").toString(), r.value("muadil").toString(),
                                     r.value("muadil_kod").toString());
        return satirlar;
    };
    const auto durum = [&] {
        QStringList satirlar;
        for (const QString& k : u)
            satirlar << ara(k, QString()).value(0);
        return satirlar;
    };
    // An id of 0 leaves the third field empty, which is what an ungrouped product shows.
    const auto satir = [](const QString& kod, const char* muadil, int id) {
        return QStringLiteral("%1 %2 %3")
            .arg(kod, QLatin1String(muadil), id ? QString::number(id) : QString());
    };

    // The first has stock: the others have an equivalent in stock, it has none.
    const int g1 = muadilYap(m_destek->db(), u.mid(0, 3)).alan(0, "MUADILID").toInt();
    QCOMPARE(durum(), (QStringList{satir(u[0], "2", g1), satir(u[1], "1", g1), satir(u[2], "1", g1),
                                   satir(u[3], "0", 0)}));
    QCOMPARE(ara(QString(), QString::number(g1)),
             (QStringList{satir(u[0], "2", g1), satir(u[1], "1", g1), satir(u[2], "1", g1)}));

    // The fourth joins through the third: the old group is gone, the new one holds all four.
    const int g2 = muadilYap(m_destek->db(), {u[2], u[3]}).alan(0, "MUADILID").toInt();
    // Merging moved every card off g1, so searching for it finds nothing.
    QCOMPARE(ara(QString(), QString::number(g1)), QStringList());
    QCOMPARE(durum(), (QStringList{satir(u[0], "2", g2), satir(u[1], "1", g2), satir(u[2], "1", g2),
                                   satir(u[3], "1", g2)}));
    QCOMPARE(ara(QString(), QString::number(g2)).size(), 4);

    // Without the one in stock the rest have none in stock.
    muadilCikar(m_destek->db(), {u[0]});
    // u[0] had the only stock. Without it, u[1] through u[3] keep g2 but show flag "2".
    QCOMPARE(durum(), (QStringList{satir(u[0], "0", 0), satir(u[1], "2", g2), satir(u[2], "2", g2),
                                   satir(u[3], "2", g2)}));

    // Two out of three leave the last one alone: no group any more.
    muadilCikar(m_destek->db(), {u[1], u[2]});
    QCOMPARE(durum(), (QStringList{satir(u[0], "0", 0), satir(u[1], "0", 0), satir(u[2], "0", 0),
                                   satir(u[3], "0", 0)}));
    QCOMPARE(ara(QString(), QString::number(g2)), QStringList());
}

QTEST_GUILESS_MAIN(TstMuadilTanim)
#include "tst_muadil_tanim.moc"
