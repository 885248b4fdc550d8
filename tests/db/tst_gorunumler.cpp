// The lookup views and the af_* functions as the client's statements use them, on a copy of
// the demo data.
#include "core/TSorgu.h"
#include "core/uUtilities.h"
#include "support/TTestVeritabani.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

// The pattern the lookup windows bind: the typed text with its Turkish letters mapped and
// LIKE's own characters escaped, between two '%'.
QString desen(const QString& yazilan) {
    QString metin = TurkceHarfCevir(yazilan);
    metin.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    metin.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    metin.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + metin + QLatin1Char('%');
}

QString virgulle(const QStringList& alanlar) {
    return alanlar.join(QLatin1Char(','));
}

} // namespace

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
    void plasiyerKisitiIkiKaynakta_data();
    void plasiyerKisitiIkiKaynakta();
    void ayniCari_data();
    void ayniCari();
    void bakiyeMetni_data();
    void bakiyeMetni();
    void yaslandirmaToplami_data();
    void yaslandirmaToplami();
    void hizliListeGecikmesi();

private:
    void hareketEkle(const QString& cari, int tarihGun, const QVariant& vadeGun, double borc,
                     double alacak);

    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstGorunumler::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));

    // Customers with known movements; days are relative to today.
    QSqlQuery q(m_vt->db());
    QVERIFY2(q.exec("INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM, PLASIYER_KODU) VALUES "
                    "('TST.YAS', 'Yaşlandırma', 'P09'), ('TST.ALACAK', 'Alacaklı', 'P09'), "
                    "('TST.SIFIR', 'Sıfır', 'P09'), ('TST.BUYUK', 'Büyük', 'P09')"),
             qPrintable(q.lastError().text()));
    // 1000 due 100 days ago, 500 without a due date dated 5 days ago, 800 due in 20 days,
    // 300 paid: balance 2000.
    hareketEkle("TST.YAS", -160, -100, 1000, 0);
    hareketEkle("TST.YAS", -5, QVariant(), 500, 0);
    hareketEkle("TST.YAS", -10, 20, 800, 0);
    hareketEkle("TST.YAS", -50, -50, 0, 300);
    hareketEkle("TST.ALACAK", -30, -30, 100, 0);
    hareketEkle("TST.ALACAK", -20, -20, 0, 1334.5);
    hareketEkle("TST.BUYUK", -400, -340, 1234567.89, 0);
}

void TstGorunumler::cleanupTestCase() {
    m_vt.reset();
}

void TstGorunumler::hareketEkle(const QString& cari, int tarihGun, const QVariant& vadeGun,
                                double borc, double alacak) {
    TSorgu q(m_vt->db(), "INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK) VALUES "
                         "(:CARI, current_date + :TARIH::integer, current_date + :VADE::integer, "
                         ":BORC, :ALACAK)");
    q.param("CARI", cari).param("TARIH", tarihGun).param("BORC", borc).param("ALACAK", alacak);
    if (vadeGun.isNull())
        q.paramNull("VADE", QMetaType::fromType<int>());
    else
        q.param("VADE", vadeGun);
    q.calistir();
}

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
    QTest::newRow("TB_PLSKAYIT") << "TB_PLSKAYIT"
                                 << QStringList{"KOD", "ACIKLAMA", "CEPTEL", "EMAIL"};
}

void TstGorunumler::kolonlarVeSatirlar() {
    QFETCH(QString, kaynak);
    QFETCH(QStringList, alanlar);

    // Each column has a value somewhere in the demo data, so a wrongly wired column shows.
    QStringList sayimlar;
    for (const QString& alan : alanlar)
        sayimlar << QStringLiteral("count(nullif(%1::text, ''))").arg(alan);
    QSqlQuery q(m_vt->db());
    QVERIFY2(q.exec(QStringLiteral("select count(*), %1 from (select %2 from %3 where 1=1) s")
                        .arg(virgulle(sayimlar), virgulle(alanlar), kaynak)),
             qPrintable(q.lastError().text()));
    QVERIFY(q.next());
    QVERIFY2(q.value(0).toInt() > 0, "no rows");
    for (int i = 0; i < alanlar.size(); ++i)
        QVERIFY2(q.value(i + 1).toInt() > 0, qPrintable(alanlar.at(i)));
}

void TstGorunumler::cariGorunumundeSifreYok() {
    TSorgu q(m_vt->db(),
             QStringLiteral("select * from VW_CARI") + QStringLiteral(" where cari_kod=:cari_kod"));
    q.param("cari_kod", QStringLiteral("120.01.001")).ac();
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(q.alan("cari_isim").toString(), QStringLiteral("Şahin Oto Yedek Parça Ltd. Şti."));
    QCOMPARE(q.alan("AYNICARI").toString(), QStringLiteral("GRP01"));
    QCOMPARE(q.alan("IS_KARGOLIMIT").typeId(), QMetaType::Bool);
    for (int i = 0; i < q.kolonlar().count(); ++i)
        QVERIFY2(!q.kolonlar().fieldName(i).contains(QLatin1String("sifre"), Qt::CaseInsensitive),
                 qPrintable(q.kolonlar().fieldName(i)));
}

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
    const QString sira = siralama.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + siralama;
    TSorgu hepsi(m_vt->db(), secim + sira);
    hepsi.ac();
    QVERIFY(hepsi.kayitSayisi() > 0);

    // Typing a piece of a row's value into any box finds that row, numbers and dates too.
    for (const QString& alan : alanlar) {
        TSorgu ornek(m_vt->db(), QStringLiteral("select %1::text as deger from %2 and "
                                                "coalesce(%1::text, '') <> '' limit 1")
                                     .arg(alan, kaynak));
        ornek.ac();
        QVERIFY2(!ornek.bos(), qPrintable(alan));
        const QString deger = ornek.alan("DEGER").toString();
        const QString parca = deger.mid(deger.size() / 3, qMax<qsizetype>(1, deger.size() / 2));

        TSorgu ara(m_vt->db(), secim +
                                   QStringLiteral(" and dbo.af_EngChange(%1,'') LIKE "
                                                  "dbo.af_EngChange(:DESEN,'')")
                                       .arg(alan) +
                                   sira);
        ara.param("DESEN", desen(parca)).ac();
        QVERIFY2(ara.kayitSayisi() > 0, qPrintable(alan + QLatin1String(": ") + parca));
        QVERIFY(ara.kayitSayisi() <= hepsi.kayitSayisi());
    }
}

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
    TSorgu q(m_vt->db(),
             "select dbo.af_EngChange(:KAYITLI,'') LIKE dbo.af_EngChange(:DESEN,'') as esit");
    q.param("KAYITLI", kayitli).param("DESEN", desen(yazilan)).ac();
    QCOMPARE(q.alan("ESIT").toBool(), bulunur);
}

void TstGorunumler::plasiyerKisitiIkiKaynakta_data() {
    QTest::addColumn<QString>("plasiyer");
    QTest::addColumn<QStringList>("izinli");

    QTest::newRow("plasiyer1") << "plasiyer1" << QStringList{"P01"};
    QTest::newRow("plasiyer2 kısıtsız") << "plasiyer2" << QStringList();
    QTest::newRow("plasiyer3") << "plasiyer3" << QStringList{"P02", "P03"};
}

void TstGorunumler::plasiyerKisitiIkiKaynakta() {
    QFETCH(QString, plasiyer);
    QFETCH(QStringList, izinli);

    TSorgu kisit(m_vt->db(), "select PLSKISIT from tb_plasiyer where PLASIYER_GIRIS_KODU=:KOD");
    kisit.param("KOD", plasiyer).ac();
    QCOMPARE(kisit.kayitSayisi(), 1);
    const QString satir = kisit.alan("PLSKISIT").toString();
    QCOMPARE(satir.isEmpty(), izinli.isEmpty());

    // The line goes after "where 1=1" as one more line, on both customer sources.
    for (const QString& kaynak :
         {QStringLiteral("VW_CARIBAKIYE"), QStringLiteral("vw_musteri_aciksepet")}) {
        TSorgu q(m_vt->db(),
                 QStringLiteral("select PLASIYER_KODU from %1 where 1=1\n%2").arg(kaynak, satir));
        q.ac();
        QVERIFY2(q.kayitSayisi() > 0, qPrintable(kaynak));
        for (const QSqlRecord& r : q.satirlar()) {
            if (!izinli.isEmpty())
                QVERIFY2(izinli.contains(r.value(0).toString()),
                         qPrintable(kaynak + QLatin1String(": ") + r.value(0).toString()));
        }
    }
}

void TstGorunumler::ayniCari_data() {
    QTest::addColumn<QString>("grup");
    QTest::addColumn<int>("adet");
    QTest::newRow("iki hesaplı grup") << "GRP01" << 2;
    QTest::newRow("boş grup kodu") << "" << 0;
    QTest::newRow("olmayan grup") << "GRP99" << 0;
}

void TstGorunumler::ayniCari() {
    QFETCH(QString, grup);
    QFETCH(int, adet);
    TSorgu q(m_vt->db(),
             "select count(*) as adet from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD");
    q.param("AYNIKOD", grup).ac();
    QCOMPARE(q.alan("ADET").toInt(), adet);
}

void TstGorunumler::bakiyeMetni_data() {
    QTest::addColumn<QString>("cari");
    QTest::addColumn<double>("bakiye");
    QTest::addColumn<QString>("metin");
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
    QCOMPARE(q.alan("BAKIYE").toDouble(), bakiye);
    QCOMPARE(q.alan("BAKIYE_R").toString(), metin);
}

void TstGorunumler::yaslandirmaToplami_data() {
    QTest::addColumn<QString>("cari");
    QTest::addColumn<double>("bakiye");
    QTest::addColumn<QVariant>("vade");
    QTest::addColumn<QVariant>("gun");
    QTest::addColumn<double>("beklenen");

    const QVariant yok(QMetaType::fromType<int>());
    // Payments settle the oldest debt: of 1500 overdue, the 300 paid leaves 1200.
    QTest::newRow("vadesi geçen") << "TST.YAS" << 2000.0 << QVariant(0) << QVariant(720) << 1200.0;
    QTest::newRow("30 gün tolerans")
        << "TST.YAS" << 2000.0 << QVariant(30) << QVariant(720) << 700.0;
    QTest::newRow("tolerans hepsini örter")
        << "TST.YAS" << 2000.0 << QVariant(200) << QVariant(720) << 0.0;
    QTest::newRow("50 günlük pencere")
        << "TST.YAS" << 2000.0 << QVariant(0) << QVariant(50) << 500.0;
    QTest::newRow("vade boş") << "TST.YAS" << 2000.0 << yok << QVariant(720) << 1200.0;
    QTest::newRow("pencere sınırsız") << "TST.YAS" << 2000.0 << QVariant(0) << yok << 1200.0;
    QTest::newRow("bakiyeyle sınırlı")
        << "TST.YAS" << 1000.0 << QVariant(-30) << QVariant(720) << 1000.0;
    QTest::newRow("bakiye sıfır") << "TST.YAS" << 0.0 << QVariant(0) << QVariant(720) << 0.0;
    QTest::newRow("alacaklı") << "TST.ALACAK" << -1234.5 << QVariant(0) << QVariant(720) << 0.0;
    QTest::newRow("pencere dışında kalan")
        << "TST.BUYUK" << 1234567.89 << QVariant(0) << QVariant(300) << 0.0;
    QTest::newRow("hareketsiz") << "TST.SIFIR" << 100.0 << QVariant(0) << QVariant(720) << 0.0;
    QTest::newRow("aşırı değerler")
        << "TST.YAS" << 2000.0 << QVariant(2147483647) << QVariant(-2147483647) << 0.0;
}

void TstGorunumler::yaslandirmaToplami() {
    QFETCH(QString, cari);
    QFETCH(double, bakiye);
    QFETCH(QVariant, vade);
    QFETCH(QVariant, gun);
    QFETCH(double, beklenen);
    TSorgu q(m_vt->db(), "select dbo.af_YaslandirmaToplami(:CARI,:BAKIYE,:VADE,:GUN) as gecikme");
    q.param("CARI", cari).param("BAKIYE", bakiye).param("VADE", vade).param("GUN", gun).ac();
    QCOMPARE(q.alan("GECIKME").toDouble(), beklenen);
}

void TstGorunumler::hizliListeGecikmesi() {
    // The quick customer list's statement, restricted the way a representative's is.
    TSorgu q(m_vt->db(), "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,"
                         "dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
                         "from VW_CARIBAKIYE WHERE 1=1\n"
                         "AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET UNION SELECT 'TST.YAS')\n"
                         "AND PLASIYER_KODU IN ('P09','P01')\n"
                         "ORDER BY CARI_KOD");
    q.param("VADE", 30).ac();
    QVERIFY(q.kayitSayisi() > 1);
    bool bulundu = false;
    for (int i = 0; i < q.kayitSayisi(); ++i) {
        QVERIFY(q.alan(i, "GECIKME").toDouble() >= 0);
        QVERIFY(q.alan(i, "GECIKME").toDouble() <= qMax(0.0, q.alan(i, "BAKIYE").toDouble()));
        if (q.alan(i, "CARI_KOD").toString() == QLatin1String("TST.YAS")) {
            bulundu = true;
            QCOMPARE(q.alan(i, "GECIKME").toDouble(), 700.0);
        }
    }
    QVERIFY(bulundu);
}

QTEST_GUILESS_MAIN(TstGorunumler)
#include "tst_gorunumler.moc"
