// The lookup views and the af_* functions as the client's statements use them, on a copy of
// the demo data. The views show what the session of the reading connection may see: the
// fixture works as sales support (every customer), other users on connections of their own.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "core/uUtilities.h"
#include "support/DemoGirisi.h"
#include "support/OturumluBaglanti.h"
#include "support/TTestVeritabani.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

// The pattern the lookup windows bind: the typed text with its Turkish letters mapped and
// LIKE's own characters escaped, between two '%'.
QString desen(const QString& yazilan) {
    // The mapping runs before the escaping, so the LIKE characters are escaped in the text as it
    // will be compared. Example: typed "a\%b" becomes "a\\\%b" after the three replacements and
    // "%a\\\%b%" in the end, which LIKE reads as the literal text a\%b anywhere in the value.
    QString metin = TurkceHarfCevir(yazilan);
    // Backslashes must be doubled before '%' and '_' are escaped. Otherwise the backslashes added
    // for them would be doubled too, and the '%' or '_' would act as a wildcard again.
    metin.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    metin.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    metin.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + metin + QLatin1Char('%');
}

// Joins plain column names and whole expressions alike with bare commas, for select lists and
// count lists.
QString virgulle(const QStringList& alanlar) {
    return alanlar.join(QLatin1Char(','));
}

// The first column of every row, in the order the statement gives them.
QStringList ilkKolon(const QSqlDatabase& db, const QString& metin) {
    // Callers compare the returned lists element by element, so the order comes only from the
    // statement's own ORDER BY. Two calls are comparable only when their statement sorts.
    TSorgu q(db, metin);
    q.ac();
    QStringList sonuc;
    for (const QSqlRecord& r : q.satirlar())
        sonuc << r.value(0).toString();
    return sonuc;
}

// The customer views the client reads, each with the column holding the customer.
const QList<std::pair<QString, QString>> MusteriGorunumleri{
    {"VW_CARI", "cari_kod"},           {"VW_CARIBAKIYE", "cari_kod"},
    {"vw_pls_aciksepet", "cari_kodu"}, {"vw_musteri_aciksepet", "cari_kodu"},
    {"VW_SIPARIS_TESLIM", "cari_kod"}, {"VW_MUSTERI_SIPARIS", "CARI_KOD"}};
// Product views, with no customer column. Joined with MusteriGorunumleri, they give the full list
// of views the client reads, in oturumsuzGorunumlerBos and istemciGorunumleriEngelli.
const QStringList UrunGorunumleri{"vw_liste", "VW_MARKA", "vw_tamamlayici_urun"};

} // namespace

// Each private slot runs as one test. A slot with the _data suffix fills the rows that the slot of
// the same name runs once per row. initTestCase seeds the TST.* customers whose figures
// bakiyeMetni, yaslandirmaToplami, yaslandirmaBaskasinaBos and hizliListeGecikmesi expect.
class TstGorunumler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void kolonlarVeSatirlar_data();
    void kolonlarVeSatirlar();
    void cariGorunumundeSifreYok();
    void rehberAramasiHerAlanda_data();
    void rehberAramasiHerAlanda();
    void turkceKarsilastirma_data();
    void turkceKarsilastirma();
    void plasiyerSatirlariIkiKaynakta_data();
    void plasiyerSatirlariIkiKaynakta();
    void musteriGorunumleriOturumaGore_data();
    void musteriGorunumleriOturumaGore();
    void oturumsuzGorunumlerBos_data();
    void oturumsuzGorunumlerBos();
    void istemciGorunumleriEngelli();
    void engelSatirSizdirmaz();
    void listeDurumuIslevleAyni();
    void miktarGizliBayiListede();
    void ayniCari_data();
    void ayniCari();
    void bakiyeMetni_data();
    void bakiyeMetni();
    void yaslandirmaToplami_data();
    void yaslandirmaToplami();
    void yaslandirmaBaskasinaBos();
    void hizliListeGecikmesi();

private:
    void hareketEkle(const QString& cari, int tarihGun, const QVariant& vadeGun, double borc,
                     double alacak);
    // Returns the connection m_oturumlar keeps for the user code kod. Tests use it to read as that
    // user instead of through the fixture's own support session on m_vt->db().
    QSqlDatabase oturum(const QString& kod) { return m_oturumlar->db(kod); }

    // m_oturumlar is built from *m_vt, so it must go before m_vt. cleanupTestCase resets them in
    // that order.
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TOturumlar> m_oturumlar;
};

// A QSKIP here skips every test of the class, so the suite passes over a machine without a test
// database instead of failing.
void TstGorunumler::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // This login is why m_vt->db() sees every customer in the tests below. Every expected list
    // built from the fixture connection relies on it.
    const TDemoGirisi destek = DestekGirisi(*m_vt);
    QVERIFY2(destek.kabul(), qPrintable(destek.hata));
    // Created only after the fixture's login is accepted; each later oturum() call hands out
    // connections from it.
    m_oturumlar = std::make_unique<TOturumlar>(*m_vt);

    // Customers with known movements; days are relative to today.
    QSqlQuery q(m_vt->db());
    // All four customers sit under representative P09, which hizliListeGecikmesi filters on.
    // TST.SIFIR gets no movements at all, so its balance stays 0.
    QVERIFY2(q.exec("INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM, PLASIYER_KODU) VALUES "
                    "('TST.YAS', 'Yaşlandırma', 'P09'), ('TST.ALACAK', 'Alacaklı', 'P09'), "
                    "('TST.SIFIR', 'Sıfır', 'P09'), ('TST.BUYUK', 'Büyük', 'P09')"),
             qPrintable(q.lastError().text()));
    // 1000 due 100 days ago, 500 without a due date dated 5 days ago, 800 due in 20 days,
    // 300 paid: balance 2000.
    hareketEkle("TST.YAS", -160, -100, 1000, 0);
    // An empty QVariant marks a movement without a due date. hareketEkle binds it as a typed null.
    hareketEkle("TST.YAS", -5, QVariant(), 500, 0);
    hareketEkle("TST.YAS", -10, 20, 800, 0);
    hareketEkle("TST.YAS", -50, -50, 0, 300);
    // Together with the next line: 100 debit and 1334.5 credit leave a balance of -1234.5, shown
    // as "1.234,50 A".
    hareketEkle("TST.ALACAK", -30, -30, 100, 0);
    hareketEkle("TST.ALACAK", -20, -20, 0, 1334.5);
    // One debit dated 400 days ago and due 340 days ago. It is the "1.234.567,89 B" balance, and
    // it falls outside a 300-day window.
    hareketEkle("TST.BUYUK", -400, -340, 1234567.89, 0);
}

// The session connections are released before the database object they were built from.
void TstGorunumler::cleanupTestCase() {
    m_oturumlar.reset();
    m_vt.reset();
}

// Day offsets are added to current_date on the server, so the seeded movements keep their age
// relative to the day the suite runs. The ::integer casts give the date-plus-integer addition a
// known operand type.
void TstGorunumler::hareketEkle(const QString& cari, int tarihGun, const QVariant& vadeGun,
                                double borc, double alacak) {
    TSorgu q(m_vt->db(), "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK) VALUES "
                         "(:CARI, current_date + :TARIH::integer, current_date + :VADE::integer, "
                         ":BORC, :ALACAK)");
    q.param("CARI", cari).param("TARIH", tarihGun).param("BORC", borc).param("ALACAK", alacak);
    // A null due day is bound with an int type, so the parameter keeps a type the cast accepts.
    // The sum with current_date is then null, leaving VADE_TARIHI empty.
    if (vadeGun.isNull())
        q.paramNull("VADE", QMetaType::fromType<int>());
    else
        q.param("VADE", vadeGun);
    q.calistir();
}

// Each row names a source and the columns the client selects from it. TB_TAMAMLAYICI_URUN and
// TB_PLSKAYIT are tables rather than views.
void TstGorunumler::kolonlarVeSatirlar_data() {
    QTest::addColumn<QString>("kaynak");
    QTest::addColumn<QStringList>("alanlar");

    QTest::newRow("VW_CARI") << "VW_CARI"
                             << QStringList{"cari_kod",    "cari_isim",     "adres1",
                                            "il",          "ilce",          "tel1",
                                            "cari_durumu", "AYNICARI",      "IS_KARGOLIMIT",
                                            "KOSUL_KODU",  "PLASIYER_KODU", "GRUBU"};
    QTest::newRow("VW_CARIBAKIYE")
        << "VW_CARIBAKIYE"
        << QStringList{"cari_kod", "cari_isim", "tel1",          "il",         "ilce",
                       "BAKIYE",   "BAKIYE_R",  "PLASIYER_KODU", "Kosul_Kodu", "GRUBU"};
    QTest::newRow("vw_liste") << "vw_liste"
                              << QStringList{"stok_kodu", "stok_adi",    "grup_kodu",
                                             "kod_1",     "kod_2",       "MUADIL_GRUP",
                                             "MARKA",     "URETICI_KODU"};
    QTest::newRow("vw_pls_aciksepet")
        << "vw_pls_aciksepet" << QStringList{"cari_kodu",     "cari_isim", "ilce", "il",
                                             "PLASIYER_KODU", "KALEMADET", "TUTAR"};
    QTest::newRow("vw_musteri_aciksepet")
        << "vw_musteri_aciksepet"
        << QStringList{"cari_kodu", "cari_isim",  "ilce",      "il",   "PLASIYER_KODU",
                       "GRUBU",     "KAYITTARIH", "KALEMADET", "TUTAR"};
    QTest::newRow("VW_SIPARIS_TESLIM")
        << "VW_SIPARIS_TESLIM" << QStringList{"sipno", "cari_kod", "cari_isim", "Tarih"};
    QTest::newRow("VW_MUSTERI_SIPARIS")
        << "VW_MUSTERI_SIPARIS" << QStringList{"FATIRS_NO", "CARI_KOD", "CARI_ISIM", "TARIH"};
    QTest::newRow("VW_MARKA") << "VW_MARKA" << QStringList{"MARKA"};
    QTest::newRow("TB_TAMAMLAYICI_URUN")
        << "TB_TAMAMLAYICI_URUN" << QStringList{"TAMAMLAYICI_ID", "ACIKLAMA"};
    // What the client role reads in place of TB_TAMAMLAYICI_URUN and TBLSTOKBIL.
    QTest::newRow("vw_tamamlayici_urun")
        << "vw_tamamlayici_urun" << QStringList{"TAMAMLAYICI_ID", "ACIKLAMA"};
    QTest::newRow("TB_PLSKAYIT") << "TB_PLSKAYIT"
                                 << QStringList{"KOD", "ACIKLAMA", "CEPTEL", "EMAIL"};
}

void TstGorunumler::kolonlarVeSatirlar() {
    QFETCH(QString, kaynak);
    QFETCH(QStringList, alanlar);

    // Each column has a value somewhere in the demo data, so a wrongly wired column shows.
    QStringList sayimlar;
    // nullif(...::text, '') turns an empty string into null, so count() counts only rows where the
    // column holds something. The text cast lets this work for numbers, dates and booleans alike.
    for (const QString& alan : alanlar)
        sayimlar << QStringLiteral("count(nullif(%1::text, ''))").arg(alan);
    QSqlQuery q(m_vt->db());
    // The inner select names every column, so a missing column fails the statement itself. The
    // outer select returns the row count, then one count per column. Example for VW_MARKA: "select
    // count(*), count(nullif(MARKA::text, '')) from (select MARKA from VW_MARKA where 1=1) s".
    QVERIFY2(q.exec(QStringLiteral("select count(*), %1 from (select %2 from %3 where 1=1) s")
                        .arg(virgulle(sayimlar), virgulle(alanlar), kaynak)),
             qPrintable(q.lastError().text()));
    QVERIFY(q.next());
    QVERIFY2(q.value(0).toInt() > 0, "no rows");
    // Result column 0 is the row count, so the count for alanlar[i] is read from column i + 1. A
    // failure names the column.
    for (int i = 0; i < alanlar.size(); ++i)
        QVERIFY2(q.value(i + 1).toInt() > 0, qPrintable(alanlar.at(i)));
}

// Reads one demo dealer by bound code. It checks the name with its Turkish letters, the group
// code, and that IS_KARGOLIMIT arrives typed as a boolean rather than as text or a number.
void TstGorunumler::cariGorunumundeSifreYok() {
    TSorgu q(m_vt->db(),
             QStringLiteral("select * from VW_CARI") + QStringLiteral(" where cari_kod=:cari_kod"));
    q.param("cari_kod", QStringLiteral("120.01.001")).ac();
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(q.alan("cari_isim").toString(), QStringLiteral("Şahin Oto Yedek Parça Ltd. Şti."));
    QCOMPARE(q.alan("AYNICARI").toString(), QStringLiteral("GRP01"));
    QCOMPARE(q.alan("IS_KARGOLIMIT").typeId(), QMetaType::Bool);
    // Any column whose name contains "sifre", in any letter case, fails the test and is named in
    // the message.
    for (int i = 0; i < q.kolonlar().count(); ++i)
        QVERIFY2(!q.kolonlar().fieldName(i).contains(QLatin1String("sifre"), Qt::CaseInsensitive),
                 qPrintable(q.kolonlar().fieldName(i)));
}

// Each source already ends in a where clause, so search conditions are appended with " and ...".
// An empty sort order means no ORDER BY, as for rbMarka.
void TstGorunumler::rehberAramasiHerAlanda_data() {
    // The lookup kinds' sources, fields and sort orders.
    QTest::addColumn<QString>("kaynak");
    QTest::addColumn<QStringList>("alanlar");
    QTest::addColumn<QString>("siralama");

    QTest::newRow("rbCari") << "VW_CARIBAKIYE where 1=1"
                            << QStringList{"cari_kod", "cari_isim", "tel1",          "il",
                                           "ilce",     "BAKIYE_R",  "PLASIYER_KODU", "Kosul_Kodu",
                                           "GRUBU"}
                            << "cari_kod";
    QTest::newRow("rbStok") << "vw_liste where 1=1"
                            << QStringList{"stok_kodu", "stok_adi", "grup_kodu", "kod_1", "kod_2"}
                            << "stok_kodu";
    QTest::newRow("rbPlsAcikSepet")
        << "vw_pls_aciksepet where 1=1" << QStringList{"cari_kodu",     "cari_isim", "ilce", "il",
                                                       "PLASIYER_KODU", "KALEMADET", "TUTAR"}
        << "cari_kodu";
    QTest::newRow("rbMusteriAcikSepet")
        << "vw_musteri_aciksepet where 1=1"
        << QStringList{"cari_kodu", "cari_isim",  "ilce",      "il",   "PLASIYER_KODU",
                       "GRUBU",     "KAYITTARIH", "KALEMADET", "TUTAR"}
        << "cari_kodu";
    QTest::newRow("rbBekleyenSip")
        << "VW_SIPARIS_TESLIM where 1=1" << QStringList{"sipno", "cari_kod", "cari_isim", "Tarih"}
        << "TARIH DESC";
    QTest::newRow("rbMusteriSiparis")
        << "VW_MUSTERI_SIPARIS where 1=1"
        << QStringList{"FATIRS_NO", "CARI_KOD", "CARI_ISIM", "TARIH"} << "TARIH DESC";
    QTest::newRow("rbMuadil") << "vw_liste where 1=1"
                              << QStringList{"stok_kodu", "stok_adi", "grup_kodu",
                                             "kod_1",     "kod_2",    "MUADIL_GRUP"}
                              << "MUADIL_GRUP";
    QTest::newRow("rbTamamlayici") << "TB_TAMAMLAYICI_URUN WHERE 1=1"
                                   << QStringList{"TAMAMLAYICI_ID", "ACIKLAMA"} << "TAMAMLAYICI_ID";
    QTest::newRow("rbMusteri") << "VW_CARI where 1=1"
                               << QStringList{"cari_kod", "cari_isim", "KOSUL_KODU"} << "cari_kod";
    QTest::newRow("rbMarka") << "VW_MARKA where 1=1" << QStringList{"MARKA"} << QString();
}

void TstGorunumler::rehberAramasiHerAlanda() {
    QFETCH(QString, kaynak);
    QFETCH(QStringList, alanlar);
    QFETCH(QString, siralama);

    const QString secim = QStringLiteral("select %1 from %2").arg(virgulle(alanlar), kaynak);
    // The ORDER BY is kept apart from the select so it can be put back after the appended search
    // condition below.
    const QString sira = siralama.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + siralama;
    TSorgu hepsi(m_vt->db(), secim + sira);
    hepsi.ac();
    QVERIFY(hepsi.kayitSayisi() > 0);

    // Typing a piece of a row's value into any box finds that row, numbers and dates too.
    for (const QString& alan : alanlar) {
        // Fetches one non-empty value of the field as text, so numbers and dates are searched
        // through their text form too. The source's own where clause is continued with "and". A
        // field with no value anywhere fails at the next check.
        TSorgu ornek(m_vt->db(), QStringLiteral("select %1::text as deger from %2 and "
                                                "coalesce(%1::text, '') <> '' limit 1")
                                     .arg(alan, kaynak));
        ornek.ac();
        QVERIFY2(!ornek.bos(), qPrintable(alan));
        const QString deger = ornek.alan("DEGER").toString();
        // Takes a middle piece: it starts at a third of the value and is half its length, at least
        // one character. Example: "120.01.001" (10 characters) gives mid(3, 5) = ".01.0". A
        // one-character value gives mid(0, 1), the whole value.
        const QString parca = deger.mid(deger.size() / 3, qMax<qsizetype>(1, deger.size() / 2));

        // The search statement is the full select with the LIKE condition appended and the sort
        // order after it. Both sides pass through af_EngChange, so the comparison ignores Turkish
        // letter forms and case the same way on each side.
        TSorgu ara(m_vt->db(), secim +
                                   QStringLiteral(" and dbo.af_EngChange(%1,'') LIKE "
                                                  "dbo.af_EngChange(:DESEN,'')")
                                       .arg(alan) +
                                   sira);
        ara.param("DESEN", desen(parca)).ac();
        // The piece comes from a real row, so the search must find at least that row. Since it
        // only adds a condition, it can never find more rows than the unfiltered select.
        QVERIFY2(ara.kayitSayisi() > 0, qPrintable(alan + QLatin1String(": ") + parca));
        QVERIFY(ara.kayitSayisi() <= hepsi.kayitSayisi());
    }
}

// Each row pairs a stored value with what the user types, and whether the typed text must find the
// stored value.
void TstGorunumler::turkceKarsilastirma_data() {
    QTest::addColumn<QString>("kayitli");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<bool>("bulunur");

    QTest::newRow("İSTANBUL / istanbul") << "İSTANBUL"
                                         << "istanbul" << true;
    QTest::newRow("İstanbul / İSTANBUL") << "İstanbul"
                                         << "İSTANBUL" << true;
    QTest::newRow("ISPARTA / ısparta") << "ISPARTA"
                                       << "ısparta" << true;
    QTest::newRow("ŞAHİN / şahin") << "ŞAHİN"
                                   << "şahin" << true;
    QTest::newRow("Şahin / ŞAHİN") << "Şahin"
                                   << "ŞAHİN" << true;
    QTest::newRow("şişli / SİŞLİ") << "şişli"
                                   << "SİŞLİ" << true;
    QTest::newRow("Gül / GÜL") << "Gül"
                               << "GÜL" << true;
    QTest::newRow("GÜL / gül") << "GÜL"
                               << "gül" << true;
    QTest::newRow("DOĞAN / doğan") << "DOĞAN"
                                   << "doğan" << true;
    QTest::newRow("Ağaoğlu / AĞAOĞLU") << "Ağaoğlu"
                                       << "AĞAOĞLU" << true;
    QTest::newRow("Işık / ışık") << "Işık"
                                 << "ışık" << true;
    QTest::newRow("Çelik / ÇELİK") << "Çelik"
                                   << "ÇELİK" << true;
    QTest::newRow("Öztürk / ÖZTÜRK") << "Öztürk"
                                     << "ÖZTÜRK" << true;
    QTest::newRow("Kadıköy parça") << "Kadıköy"
                                   << "IKÖ" << true;
    QTest::newRow("Latin-1 büyük/küçük") << "Café"
                                         << "CAFÉ" << true;
    QTest::newRow("başka şehir") << "Ankara"
                                 << "istanbul" << false;
    // The '%', '_' and '\' rows check desen's escaping: typed alone, each must match only a value
    // containing that character, never act as a wildcard. "\\% sırası" checks that the two escapes
    // do not interfere.
    QTest::newRow("% harfiyen") << "%100 pamuk"
                                << "%" << true;
    QTest::newRow("% joker değil") << "yüzde yüz"
                                   << "%" << false;
    QTest::newRow("_ harfiyen") << "A_B"
                                << "_" << true;
    QTest::newRow("_ joker değil") << "AXB"
                                   << "_" << false;
    QTest::newRow("\\ harfiyen") << "C:\\yol"
                                 << "\\" << true;
    QTest::newRow("\\ joker değil") << "C:/yol"
                                    << "\\" << false;
    QTest::newRow("\\% sırası") << "a\\%b"
                                << "\\%" << true;
    QTest::newRow("tırnak") << "O'Reilly Oto"
                            << "o'reilly" << true;
}

void TstGorunumler::turkceKarsilastirma() {
    QFETCH(QString, kayitli);
    QFETCH(QString, yazilan);
    QFETCH(bool, bulunur);
    // Compares two bound values without any table, so only af_EngChange and the pattern decide the
    // result.
    TSorgu q(m_vt->db(),
             "select dbo.af_EngChange(:KAYITLI,'') LIKE dbo.af_EngChange(:DESEN,'') as esit");
    q.param("KAYITLI", kayitli).param("DESEN", desen(yazilan)).ac();
    QCOMPARE(q.alan("ESIT").toBool(), bulunur);
}

// An empty izinli list means no restriction: plasiyer2 has no rows of his own, and support sees
// every customer.
void TstGorunumler::plasiyerSatirlariIkiKaynakta_data() {
    QTest::addColumn<QString>("plasiyer");
    QTest::addColumn<QStringList>("izinli");

    QTest::newRow("plasiyer1") << "plasiyer1" << QStringList{"P01"};
    QTest::newRow("plasiyer2 satırsız") << "plasiyer2" << QStringList();
    QTest::newRow("plasiyer3") << "plasiyer3" << QStringList{"P02", "P03"};
    QTest::newRow("tip 3") << "bolge" << QStringList{"P03"};
    QTest::newRow("satış destek") << "destek" << QStringList();
}

// A representative's customers are those of the codes in his rows of tb_plasiyer_cari, all of
// them and no others, on both customer sources of the lists; without rows he sees everyone.
void TstGorunumler::plasiyerSatirlariIkiKaynakta() {
    QFETCH(QString, plasiyer);
    QFETCH(QStringList, izinli);
    // For each user, the same statement is read on his connection and on the fixture's, which sees
    // every customer.
    const QSqlDatabase db = oturum(plasiyer);
    for (const QString& kaynak :
         {QStringLiteral("VW_CARIBAKIYE"), QStringLiteral("vw_musteri_aciksepet")}) {
        const QString metin = QStringLiteral("select PLASIYER_KODU from %1 where 1=1").arg(kaynak);
        const QStringList gorulen = ilkKolon(db, metin);
        QStringList beklenen;
        // Filtering the fixture's full list by izinli gives what the representative should see.
        // Codes repeat, one per customer row, so the sizes compared below count customers, not
        // distinct codes.
        for (const QString& kod : ilkKolon(m_vt->db(), metin)) {
            if (izinli.isEmpty() || izinli.contains(kod))
                beklenen << kod;
        }
        // An empty result would pass the size and membership checks vacuously, so at least one row
        // is required.
        QVERIFY2(!gorulen.isEmpty(), qPrintable(kaynak));
        QCOMPARE(gorulen.size(), beklenen.size());
        for (const QString& kod : gorulen)
            QVERIFY2(izinli.isEmpty() || izinli.contains(kod),
                     qPrintable(kaynak + QLatin1String(": ") + kod));
    }
}

// One row per customer view and user: 6 views times 7 users gives 42 rows. The users are dealers,
// representatives, a regional user and support.
void TstGorunumler::musteriGorunumleriOturumaGore_data() {
    QTest::addColumn<QString>("gorunum");
    QTest::addColumn<QString>("kolon");
    QTest::addColumn<QString>("kullanici");
    for (const auto& [gorunum, kolon] : MusteriGorunumleri) {
        for (const char* kullanici :
             {"120.01.001", "120.02.001", "plasiyer1", "plasiyer3", "bolge", "plasiyer2", "destek"})
            QTest::addRow("%s, %s", qPrintable(gorunum), kullanici)
                << gorunum << kolon << QString::fromLatin1(kullanici);
    }
}

// Each customer view shows a session exactly the rows of the customers the session core's own
// rule (fn_CariYetkili) lets it work for: the views' plain SQL and that rule agree.
void TstGorunumler::musteriGorunumleriOturumaGore() {
    QFETCH(QString, gorunum);
    QFETCH(QString, kolon);
    QFETCH(QString, kullanici);
    const QSqlDatabase db = oturum(kullanici);
    // Ordering by the single selected column makes the fixture's list and the session's list
    // comparable element by element.
    const QString metin = QStringLiteral("select %1 from %2 order by 1").arg(kolon, gorunum);
    const QStringList hepsi = ilkKolon(m_vt->db(), metin);
    QVERIFY(!hepsi.isEmpty());

    // Only distinct codes go to the server, to ask fn_CariYetkili once per code.
    QStringList kodlar = hepsi;
    kodlar.removeDuplicates();
    // The rule is internal: the owner applies it to that connection's session.
    TSorgu pid(db, "select pg_backend_pid() as pid");
    pid.ac();
    // json_array_elements_text turns the bound array into one row per code. For example,
    // ["120.01.001","TST.YAS"] gives two rows k, and only the codes fn_CariYetkili accepts for
    // that session come back.
    TSorgu yetkili(m_vt->db(), "select k from json_array_elements_text(CAST(:KODLAR AS json)) k "
                               "where dbo.fn_CariYetkili(k, (select o from dbo.tb_oturum o "
                               "where o.KAPANIS is null and o.PID = :PID))");
    yetkili.param("PID", pid.alan("PID").toInt());
    yetkili.param(
        "KODLAR",
        QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(kodlar)).toJson(QJsonDocument::Compact)));
    yetkili.ac();
    QStringList izinli;
    for (const QSqlRecord& r : yetkili.satirlar())
        izinli << r.value(0).toString();
    // Keeps the fixture's order and duplicates and drops only codes the rule refuses. The
    // session's list must then equal it exactly, with no row missing, extra or reordered.
    QStringList beklenen;
    for (const QString& kod : hepsi) {
        if (izinli.contains(kod))
            beklenen << kod;
    }
    QCOMPARE(ilkKolon(db, metin), beklenen);
}

// Each client view gets three rows: durum 0 is no session, 1 a session that must first change its
// password, 2 a session that has logged out. The 9 views give 27 rows.
void TstGorunumler::oturumsuzGorunumlerBos_data() {
    QTest::addColumn<QString>("gorunum");
    QTest::addColumn<int>("durum");
    QStringList hepsi = UrunGorunumleri;
    for (const auto& [gorunum, kolon] : MusteriGorunumleri)
        hepsi << gorunum;
    for (const QString& gorunum : hepsi) {
        QTest::addRow("%s, oturumsuz", qPrintable(gorunum)) << gorunum << 0;
        QTest::addRow("%s, ilk şifreyle", qPrintable(gorunum)) << gorunum << 1;
        QTest::addRow("%s, çıkış yapmış", qPrintable(gorunum)) << gorunum << 2;
    }
}

// No session, one that must change its password first, one that logged out: no rows at all.
void TstGorunumler::oturumsuzGorunumlerBos() {
    QFETCH(QString, gorunum);
    QFETCH(int, durum);
    const QString say = QStringLiteral("select count(*) from %1").arg(gorunum);
    // The fixture must see rows first, so a later zero is due to the session state and not to an
    // empty view.
    QVERIFY(ilkKolon(m_vt->db(), say).value(0).toInt() > 0);
    // durum picks the login: 0 passes an empty user, 1 logs dealer 120.01.002 in with "vlm", and 2
    // logs 120.05.001 in with "1234".
    const TOturumluBaglanti baglanti(*m_vt,
                                     durum == 0   ? QString()
                                     : durum == 1 ? QStringLiteral("120.01.002")
                                                  : "120.05.001",
                                     1, false,
                                     durum == 1 ? QStringLiteral("vlm") : QStringLiteral("1234"));
    QVERIFY2(baglanti.acik(), qPrintable(baglanti.hata()));
    // Only in state 2: the session is closed through ap_Logout with this connection's id before
    // the view is read.
    if (durum == 2)
        TSorgu(baglanti.db(), "exec ap_Logout :ID")
            .param("ID", baglanti.giris().baglantiId)
            .calistir();
    // A count always returns one row, so the expected result is exactly one row holding "0".
    QCOMPARE(ilkKolon(baglanti.db(), say), QStringList{QStringLiteral("0")});
}

// The views the client reads are security barriers owned by the kit's owner; the kit's inside
// views are not (the grants give the client exactly the barrier views).
void TstGorunumler::istemciGorunumleriEngelli() {
    QStringList istemcininkiler = UrunGorunumleri;
    for (const auto& [gorunum, kolon] : MusteriGorunumleri)
        istemcininkiler << gorunum;
    // The lookup goes through pg_class in schema dbo with the name lowered, because unquoted names
    // are stored in lower case ("VW_CARI" as vw_cari). reloptions is null for a view without
    // options, hence the coalesce to false. sahibi compares the view's owner with the role of the
    // fixture connection.
    const auto gorunumBilgisi = [this](const QString& gorunum) {
        TSorgu q(m_vt->db(), "select coalesce(c.reloptions @> ARRAY['security_barrier=true'], "
                             "false) as engel, pg_get_userbyid(c.relowner) = current_user as "
                             "sahibi from pg_class c join pg_namespace n on n.oid = "
                             "c.relnamespace where n.nspname = 'dbo' and c.relkind = 'v' "
                             "and c.relname = lower(:AD)");
        q.param("AD", gorunum).ac();
        // QList::value(0) gives an empty record when no such view exists. For a client view, ENGEL
        // then reads false and the check fails.
        return q.satirlar().value(0);
    };
    for (const QString& gorunum : istemcininkiler) {
        const QSqlRecord r = gorunumBilgisi(gorunum);
        QVERIFY2(r.value("ENGEL").toBool(), qPrintable(gorunum));
        QVERIFY2(r.value("SAHIBI").toBool(), qPrintable(gorunum));
    }
    // These views must exist, which !r.isEmpty() checks, but must not carry the barrier option.
    for (const char* ic : {"vw_BaglantiOturumu", "vw_OturumCarileri", "vw_UrunOzetKart",
                           "vw_tamamlayici_grupstok"}) {
        const QSqlRecord r = gorunumBilgisi(QLatin1String(ic));
        QVERIFY2(!r.isEmpty() && !r.value("ENGEL").toBool(), ic);
    }
}

// A function of the reader's own that the planner would like to run first still sees only the
// rows the view shows: the barrier runs the view's own filter before it.
void TstGorunumler::engelSatirSizdirmaz() {
    // The client role may create no function at all; the barrier itself is checked with the
    // owner's rights, on a session of the dealer (terminal 2, to leave terminal 1's alone).
    const QSqlDatabase db = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    QVERIFY(DemoGirisi(db, QStringLiteral("120.01.001"), 2).kabul());
    QSqlQuery q(db);
    // Collects every value the probing function is called with, including rows the view would
    // hide.
    QVERIFY2(q.exec("CREATE TEMP TABLE gorulen (kod text)"), qPrintable(q.lastError().text()));
    // sizdir records its argument and returns true, so it filters nothing but logs each row it is
    // applied to. Its tiny COST invites the planner to run it before the view's own, costlier
    // filter. Without the barrier, that order would log rows of other customers.
    QVERIFY2(q.exec("CREATE FUNCTION pg_temp.sizdir(text) RETURNS boolean LANGUAGE plpgsql "
                    "COST 0.0000001 AS $$ BEGIN INSERT INTO pg_temp.gorulen VALUES ($1); "
                    "RETURN true; END $$"),
             qPrintable(q.lastError().text()));
    for (const auto& [gorunum, kolon] : MusteriGorunumleri) {
        // Emptied per view, so each view's log holds only what its own statement touched.
        QVERIFY(q.exec("TRUNCATE pg_temp.gorulen"));
        const QStringList satirlar = ilkKolon(
            db,
            QStringLiteral("select %1 from %2 where pg_temp.sizdir(%1::text)").arg(kolon, gorunum));
        QStringList gorulen = ilkKolon(db, QStringLiteral("select kod from pg_temp.gorulen"));
        // Duplicates and order are dropped on both sides. Only the set of values the function saw
        // is compared with the set the view returned.
        QStringList beklenen = satirlar;
        gorulen.removeDuplicates();
        beklenen.removeDuplicates();
        gorulen.sort();
        beklenen.sort();
        QVERIFY2(gorulen == beklenen,
                 qPrintable(gorunum + QLatin1String(": ") + gorulen.join(QLatin1Char(' '))));
        // Every value the function saw must also be one of the dealer's codes, all of which begin
        // with "120.01.00" in the demo data.
        for (const QString& kod : std::as_const(gorulen))
            QVERIFY2(kod.startsWith(QLatin1String("120.01.00")), qPrintable(kod));
    }
    // The temporary function and table are dropped before the owner connection is left, so a later
    // use of it starts without them.
    QVERIFY(q.exec("DROP FUNCTION pg_temp.sizdir(text)"));
    QVERIFY(q.exec("DROP TABLE pg_temp.gorulen"));
}

// The product view's stock state is fn_StokDurumu written out: both give the same for every
// product, whatever state it is in.
void TstGorunumler::listeDurumuIslevleAyni() {
    // IS DISTINCT FROM counts a row where only one side is null as different, and a row where both
    // are null as equal. farkli is then zero only if the view and fn_StokDurumu agree on every
    // product, nulls included.
    TSorgu q(m_vt->db(), "select count(*) as adet, count(distinct STOK_DURUM) as durum, "
                         "count(*) filter (where STOK_DURUM is distinct from "
                         "dbo.fn_StokDurumu(STOK_KODU, 1)) as farkli from vw_liste");
    q.ac();
    // More than 100 products and at least 6 distinct states, so the agreement is checked across
    // varied states and not over a single one.
    QVERIFY(q.alan("ADET").toInt() > 100);
    QVERIFY2(q.alan("DURUM").toInt() >= 6, qPrintable(q.alan("DURUM").toString()));
    QCOMPARE(q.alan("FARKLI").toInt(), 0);
}

// A dealer terminal that may not see quantities gets the product view's balance empty, the
// rest as anyone else.
void TstGorunumler::miktarGizliBayiListede() {
    // sum(length(STOK_DURUM)) compares the state text across sessions, not just whether it is
    // present. coalesce turns the null sum of a view without states into 0.
    const QString metin = QStringLiteral(
        "select count(*) as adet, count(STOK_BAKIYE) as bakiyeli, count(STOK_DURUM) as durumlu, "
        "coalesce(sum(length(STOK_DURUM)), 0) as durum_uzunlugu from vw_liste");
    // 120.02.001 is the dealer terminal that may not see quantities, and 120.01.001 one that may.
    // The same statement runs on both sessions.
    TSorgu gizli(oturum(QStringLiteral("120.02.001")), metin);
    gizli.ac();
    TSorgu acik(oturum(QStringLiteral("120.01.001")), metin);
    acik.ac();
    QVERIFY(gizli.alan("ADET").toInt() > 0);
    QCOMPARE(gizli.alan("BAKIYELI").toInt(), 0);
    // The dealer who may see quantities has a balance on every row, so the hidden session's zero
    // is due to the hiding, not to missing data.
    QCOMPARE(acik.alan("BAKIYELI").toInt(), acik.alan("ADET").toInt());
    for (const char* alan : {"ADET", "DURUMLU", "DURUM_UZUNLUGU"})
        QCOMPARE(gizli.alan(QLatin1String(alan)).toInt(), acik.alan(QLatin1String(alan)).toInt());
}

// An empty user means the fixture's support connection. adet is the number of accounts in VW_CARI
// with that group code.
void TstGorunumler::ayniCari_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("grup");
    QTest::addColumn<int>("adet");
    QTest::newRow("iki hesaplı grup") << ""
                                      << "GRP01" << 2;
    QTest::newRow("boş grup kodu") << ""
                                   << "" << 0;
    QTest::newRow("olmayan grup") << ""
                                  << "GRP99" << 0;
    QTest::newRow("başka bir grup") << ""
                                    << "GRP10" << 2;
    QTest::newRow("bayi kendi grubunu görür") << "120.01.001"
                                              << "GRP01" << 2;
    // A dealer sees no other group, whatever code he asks for.
    QTest::newRow("bayi başka grubu görmez") << "120.01.001"
                                             << "GRP10" << 0;
}

void TstGorunumler::ayniCari() {
    QFETCH(QString, kullanici);
    QFETCH(QString, grup);
    QFETCH(int, adet);
    TSorgu q(kullanici.isEmpty() ? m_vt->db() : oturum(kullanici),
             "select count(*) as adet from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD");
    q.param("AYNIKOD", grup).ac();
    QCOMPARE(q.alan("ADET").toInt(), adet);
}

// The text form uses '.' for thousands and ',' for decimals. It adds " B" to a positive balance
// and " A" to a negative one, shown without its sign, and nothing to zero.
void TstGorunumler::bakiyeMetni_data() {
    QTest::addColumn<QString>("cari");
    QTest::addColumn<double>("bakiye");
    QTest::addColumn<QString>("metin");
    // 1000 + 500 + 800 - 300 from the movements seeded in initTestCase.
    QTest::newRow("borçlu") << "TST.YAS" << 2000.0 << "2.000,00 B";
    QTest::newRow("alacaklı") << "TST.ALACAK" << -1234.5 << "1.234,50 A";
    QTest::newRow("hareketsiz") << "TST.SIFIR" << 0.0 << "0,00";
    QTest::newRow("milyonluk") << "TST.BUYUK" << 1234567.89 << "1.234.567,89 B";
    QTest::newRow("demo bayi") << "120.01.001" << 8500.5 << "8.500,50 B";
}

void TstGorunumler::bakiyeMetni() {
    QFETCH(QString, cari);
    QFETCH(double, bakiye);
    QFETCH(QString, metin);
    TSorgu q(m_vt->db(), "select BAKIYE, BAKIYE_R from VW_CARIBAKIYE where cari_kod=:KOD");
    q.param("KOD", cari).ac();
    QCOMPARE(q.kayitSayisi(), 1);
    // QCOMPARE on doubles compares fuzzily, so 1234567.89 and -1234.5 match despite binary
    // rounding. BAKIYE_R is compared as exact text.
    QCOMPARE(q.alan("BAKIYE").toDouble(), bakiye);
    QCOMPARE(q.alan("BAKIYE_R").toString(), metin);
}

// vade is a tolerance in days and gun a window in days. Both are QVariants so a row can pass a
// null. beklenen is the overdue amount the function must return.
void TstGorunumler::yaslandirmaToplami_data() {
    QTest::addColumn<QString>("cari");
    QTest::addColumn<double>("bakiye");
    QTest::addColumn<QVariant>("vade");
    QTest::addColumn<QVariant>("gun");
    QTest::addColumn<double>("beklenen");

    // A null QVariant carrying the int type, so the bound null keeps an integer type.
    const QVariant yok(QMetaType::fromType<int>());
    // Payments settle the oldest debt: of 1500 overdue, the 300 paid leaves 1200.
    QTest::newRow("vadesi geçen") << "TST.YAS" << 2000.0 << QVariant(0) << QVariant(720) << 1200.0;
    // A 30-day tolerance leaves only the 1000 that is 100 days late. The 500 is only 5 days old.
    // 1000 - 300 = 700.
    QTest::newRow("30 gün tolerans")
        << "TST.YAS" << 2000.0 << QVariant(30) << QVariant(720) << 700.0;
    // The oldest debt is 100 days late, so a 200-day tolerance leaves nothing overdue.
    QTest::newRow("tolerans hepsini örter")
        << "TST.YAS" << 2000.0 << QVariant(200) << QVariant(720) << 0.0;
    // With a 50-day window the 1000 dated 160 days ago lies outside. The expected figure is the
    // 500 dated 5 days ago.
    QTest::newRow("50 günlük pencere")
        << "TST.YAS" << 2000.0 << QVariant(0) << QVariant(50) << 500.0;
    // A null tolerance gives the same 1200 as zero, and the next row shows a null window gives the
    // same as 720 days.
    QTest::newRow("vade boş") << "TST.YAS" << 2000.0 << yok << QVariant(720) << 1200.0;
    QTest::newRow("pencere sınırsız") << "TST.YAS" << 2000.0 << QVariant(0) << yok << 1200.0;
    // A tolerance of -30 days also counts the 800 due in 20 days, so 2300 - 300 = 2000 would be
    // overdue. The result is capped at the balance passed, 1000.
    QTest::newRow("bakiyeyle sınırlı")
        << "TST.YAS" << 1000.0 << QVariant(-30) << QVariant(720) << 1000.0;
    QTest::newRow("bakiye sıfır") << "TST.YAS" << 0.0 << QVariant(0) << QVariant(720) << 0.0;
    QTest::newRow("alacaklı") << "TST.ALACAK" << -1234.5 << QVariant(0) << QVariant(720) << 0.0;
    // The one debt of TST.BUYUK is dated 400 days ago, outside the 300-day window, so none of the
    // large balance counts.
    QTest::newRow("pencere dışında kalan")
        << "TST.BUYUK" << 1234567.89 << QVariant(0) << QVariant(300) << 0.0;
    // TST.SIFIR has no movements, so even with a balance of 100 passed in, nothing is overdue.
    QTest::newRow("hareketsiz") << "TST.SIFIR" << 100.0 << QVariant(0) << QVariant(720) << 0.0;
    // The largest int and its negation must give 0, not an error or an overflowed date.
    QTest::newRow("aşırı değerler")
        << "TST.YAS" << 2000.0 << QVariant(2147483647) << QVariant(-2147483647) << 0.0;
}

void TstGorunumler::yaslandirmaToplami() {
    QFETCH(QString, cari);
    QFETCH(double, bakiye);
    QFETCH(QVariant, vade);
    QFETCH(QVariant, gun);
    QFETCH(double, beklenen);
    // Runs as the fixture's support session, which may work for every customer, so the result
    // depends only on the movements and the arguments.
    TSorgu q(m_vt->db(), "select dbo.af_YaslandirmaToplami(:CARI,:BAKIYE,:VADE,:GUN) as gecikme");
    q.param("CARI", cari).param("BAKIYE", bakiye).param("VADE", vade).param("GUN", gun).ac();
    QCOMPARE(q.alan("GECIKME").toDouble(), beklenen);
}

// The overdue figure answers nothing for a customer the session may not work for, and nothing
// without a session.
void TstGorunumler::yaslandirmaBaskasinaBos() {
    // Returns the raw value, so a null answer can be told apart from a zero.
    const auto gecikme = [](const QSqlDatabase& db, const QString& cari, double bakiye) {
        TSorgu q(db, "select dbo.af_YaslandirmaToplami(:CARI, :BAKIYE, 0, 720) as gecikme");
        q.param("CARI", cari).param("BAKIYE", bakiye).ac();
        return q.alan("GECIKME");
    };
    const QSqlDatabase bayi = oturum(QStringLiteral("120.01.001"));
    // The same call as the first data row of yaslandirmaToplami gives 1200 to the support session.
    QCOMPARE(gecikme(m_vt->db(), "TST.YAS", 2000).toDouble(), 1200.0);
    // TST.YAS is a P09 customer the dealer may not work for, so the dealer gets null, not a
    // number.
    QVERIFY(gecikme(bayi, "TST.YAS", 2000).isNull());
    // 10.000,00 overdue, 4.500,50 not yet due.
    QCOMPARE(gecikme(bayi, "120.01.001", 8500.5).toDouble(), 4000.0);
    // A non-null answer shows the dealer session may also work for account 120.01.002.
    QVERIFY(!gecikme(bayi, "120.01.002", 100).isNull());
    // Opened with no user, so the connection has no session at all. Even the dealer's own account
    // then gets null.
    const TOturumluBaglanti oturumsuz(*m_vt);
    QVERIFY2(oturumsuz.acik(), qPrintable(oturumsuz.hata()));
    QVERIFY(gecikme(oturumsuz.db(), "120.01.001", 8500.5).isNull());
}

// The basket customers plus TST.YAS, restricted to representatives P09 and P01, give several rows
// of mixed balances. Each row's overdue figure comes from the same function call the list uses.
void TstGorunumler::hizliListeGecikmesi() {
    // The quick customer list's statement, restricted the way a representative's is.
    TSorgu q(m_vt->db(), "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,"
                         "dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
                         "from VW_CARIBAKIYE WHERE 1=1\n"
                         "AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET UNION SELECT 'TST.YAS')\n"
                         "AND PLASIYER_KODU IN ('P09','P01')\n"
                         "ORDER BY CARI_KOD");
    // A 30-day tolerance, so TST.YAS must give the 700 of the "30 gün tolerans" row.
    q.param("VADE", 30).ac();
    QVERIFY(q.kayitSayisi() > 1);
    bool bulundu = false;
    for (int i = 0; i < q.kayitSayisi(); ++i) {
        // On every row, the overdue figure lies between 0 and the balance. A negative balance caps
        // it at 0.
        QVERIFY(q.alan(i, "GECIKME").toDouble() >= 0);
        QVERIFY(q.alan(i, "GECIKME").toDouble() <= qMax(0.0, q.alan(i, "BAKIYE").toDouble()));
        if (q.alan(i, "CARI_KOD").toString() == QLatin1String("TST.YAS")) {
            bulundu = true;
            QCOMPARE(q.alan(i, "GECIKME").toDouble(), 700.0);
        }
    }
    // Fails if TST.YAS dropped out of the list, in which case its 700 would never have been
    // checked.
    QVERIFY(bulundu);
}

// Builds a main without a GUI application. The .moc include after it is needed because this
// Q_OBJECT class is declared inside the .cpp.
QTEST_GUILESS_MAIN(TstGorunumler)
#include "tst_gorunumler.moc"
