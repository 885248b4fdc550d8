// The stock information object of the add-to-basket flow: the product for the customer in
// context, the basket row somebody else may already have entered, the open order quantity.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "core/TStokBilgi.h"
#include "core/uVariables.h"
#include "support/OturumluBaglanti.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QLocale>
#include <QtTest>

namespace {

// The customer the session logs in as; the rows written for DigerCari check that another
// customer's basket and order rows are never picked up for him.
const QString Cari = QStringLiteral("T.STOK.001");
const QString DigerCari = QStringLiteral("T.STOK.002");

} // namespace

class TstStokBilgi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void bilgiGetirUrunuDoldurur();
    void bilgiGetirSatirYoksaDokunmaz();
    void veritabaniYoksaHataVerir();
    void sepetKotrol_data();
    void sepetKotrol();
    void sepetteYoksaYeni();
    void siparisKontrol();

private:
    std::unique_ptr<TTestVeritabani> m_vt;
    // The customer's workstation, logged in as him.
    std::unique_ptr<TOturumluBaglanti> m_istasyon;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TStokBilgi> m_bilgi;
    // Lowest product code in tblstsabit, chosen once in initTestCase and given the card values
    // that bilgiGetirUrunuDoldurur expects back.
    QString m_urun;
};

void TstStokBilgi::initTestCase() {
    // Set before the skip check, so every test runs with Turkish as the default locale, the
    // language the expected message texts are written in.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // Sales support may work for the test's own customers.
    const TDemoGirisi destek = DestekGirisi(*m_vt);
    QVERIFY2(destek.kabul(), qPrintable(destek.hata));
    // min() picks one existing product regardless of row order; an empty result means the demo
    // data holds no product at all.
    TSorgu urun(m_vt->db(), QStringLiteral("select min(stok_kodu) as kod from tblstsabit"));
    urun.ac();
    m_urun = urun.alan(QStringLiteral("kod")).toString();
    QVERIFY2(!m_urun.isEmpty(), "the demo data has no product");
    // bilgiGetirUrunuDoldurur reads these card values back: br1_payda 2 as MinSiparis, br2_payda
    // 12 as KoliAdedi, olcu_br1 as Birim, iskonto_kisit 15 as IskontoKisit and uyari as Uyari.
    TSorgu(m_vt->db(), QStringLiteral("update tblstsabit set iskonto_kisit = 15, uyari = 'Ağır "
                                      "parça, iki kişi taşıyın', br1_payda = 2, br2_payda = 12, "
                                      "olcu_br1 = 'TAKIM' where stok_kodu = :KOD"))
        .param(QStringLiteral("KOD"), m_urun)
        .calistir();
    TSorgu(m_vt->db(), QStringLiteral("insert into tb_carisabit (cari_kod, cari_isim, "
                                      "plasiyer_kodu) values (:A, 'Stok Bir', 'P01'), "
                                      "(:B, 'Stok İki', 'P01')"))
        .param(QStringLiteral("A"), Cari)
        .param(QStringLiteral("B"), DigerCari)
        .calistir();
    // An empty string from DemoSifresiKur means the customer's password was set, which the login
    // on the next line relies on.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Cari), QString());
    m_istasyon = std::make_unique<TOturumluBaglanti>(*m_vt, Cari);
    QVERIFY2(m_istasyon->acik(), qPrintable(m_istasyon->hata()));
}

void TstStokBilgi::cleanupTestCase() {
    m_bilgi.reset();
    // Torn down in order of dependence: m_bilgi's connection callback reaches into m_istasyon,
    // which was opened from m_vt.
    m_istasyon.reset();
    m_vt.reset();
}

void TstStokBilgi::init() {
    // Rebuilt before each test, so fields that one test sets (StokKodu, GonderimYeri, quantities,
    // Yeni) never carry over into the next.
    m_user = std::make_unique<TProgramUser>();
    m_user->CariKodu = Cari;
    m_user->KullaniciKodu = Cari;
    // The callback hands TStokBilgi the customer's session connection, so its lookups run as that
    // customer rather than on the test database's own connection.
    m_bilgi = std::make_unique<TStokBilgi>([this] { return m_istasyon->db(); }, m_user.get());
    m_bilgi->StokKodu = m_urun;
}

void TstStokBilgi::bilgiGetirUrunuDoldurur() {
    QVERIFY(m_bilgi->BilgiGetir());
    // The same product as the result grid shows it to the same customer.
    TSorgu liste(m_vt->db(), QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,"
                                            ":ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                                            ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
    for (const char* ad : {"MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL",
                           "MUADIL", "TAMAMLAYICI", "STOKDURUM"})
        liste.param(QLatin1String(ad), QString());
    liste.param(QStringLiteral("METIN"), m_urun)
        .param(QStringLiteral("CARIKOD"), Cari)
        .param(QStringLiteral("KMP"), false)
        .param(QStringLiteral("YENI"), false)
        .param(QStringLiteral("ISPLASIYER"), false)
        .ac();
    // A text search may return more rows than the product itself, so the row whose stok_kodu
    // matches is looked up; satir stays -1 if none does.
    int satir = -1;
    for (int i = 0; i < liste.kayitSayisi() && satir < 0; ++i) {
        if (liste.alan(i, QStringLiteral("stok_kodu")).toString() == m_urun)
            satir = i;
    }
    QVERIFY2(satir >= 0, qPrintable(m_urun));
    auto alan = [&](const char* ad) { return liste.alan(satir, QLatin1String(ad)); };
    QCOMPARE(m_bilgi->StokAdi, alan("stok_adi").toString());
    QCOMPARE(m_bilgi->ListeFiat, alan("LISTE_FIAT").toDouble());
    QCOMPARE(m_bilgi->NetFiat, alan("netmaliyet").toDouble());
    QCOMPARE(m_bilgi->KdvliNetFiyat, alan("KDVNETMALIYET").toDouble());
    QCOMPARE(m_bilgi->StokDurum, alan("stok_durum").toString());
    QCOMPARE(m_bilgi->StokDurum1, alan("stok_durum1").toString());
    QCOMPARE(m_bilgi->StokDurum2, alan("stok_durum2").toString());
    QCOMPARE(m_bilgi->FabrikaDurum, alan("TSTOKDURUM").toInt());
    QCOMPARE(m_bilgi->Image, alan("IMG").toInt());
    // From here on the values come from the card fields written in initTestCase, not from the list
    // row.
    QCOMPARE(m_bilgi->MinSiparis, 2);
    QCOMPARE(m_bilgi->KoliAdedi, 12);
    QCOMPARE(m_bilgi->Birim, QStringLiteral("TAKIM"));
    QCOMPARE(m_bilgi->IskontoKisit, 15);
    QCOMPARE(m_bilgi->Uyari, QStringLiteral("Ağır parça, iki kişi taşıyın"));
}

void TstStokBilgi::bilgiGetirSatirYoksaDokunmaz() {
    // Values in text, number and status fields set beforehand show that a miss returns false
    // without clearing or overwriting any of them.
    m_bilgi->StokKodu = QStringLiteral("YOK-BOYLE-BIR-URUN");
    m_bilgi->StokAdi = QStringLiteral("önceki ürün");
    m_bilgi->ListeFiat = 12.5;
    m_bilgi->StokDurum = QStringLiteral("1VAR");
    m_bilgi->MinSiparis = 3;
    m_bilgi->Uyari = QStringLiteral("önceki uyarı");
    QVERIFY(!m_bilgi->BilgiGetir());
    QCOMPARE(m_bilgi->StokAdi, QStringLiteral("önceki ürün"));
    QCOMPARE(m_bilgi->ListeFiat, 12.5);
    QCOMPARE(m_bilgi->StokDurum, QStringLiteral("1VAR"));
    QCOMPARE(m_bilgi->MinSiparis, 3);
    QCOMPARE(m_bilgi->Uyari, QStringLiteral("önceki uyarı"));
}

void TstStokBilgi::veritabaniYoksaHataVerir() {
    // Default-constructed, it has no connection callback, so the lookup must raise EDatabaseError
    // instead of returning false.
    TStokBilgi bos;
    bos.StokKodu = m_urun;
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, bos.BilgiGetir());
}

void TstStokBilgi::sepetKotrol_data() {
    QTest::addColumn<QString>("gonderimYeri");
    QTest::addColumn<bool>("mesaj");
    // Only a call from the result list ('liste') warns that someone else's row is about to be
    // changed; from the basket or with no origin, the row is loaded without a message.
    QTest::newRow("sonuç listesinden") << "liste" << true;
    QTest::newRow("sepetten") << "sepet" << false;
    QTest::newRow("boş") << "" << false;
}

void TstStokBilgi::sepetKotrol() {
    QFETCH(QString, gonderimYeri);
    QFETCH(bool, mesaj);
    // Another user entered the row for the same customer; the other customer's row is not his.
    TSorgu(m_vt->db(), QStringLiteral("delete from tb_sepet where stok_kodu = :KOD"))
        .param(QStringLiteral("KOD"), m_urun)
        .calistir();
    TSorgu(m_vt->db(),
           QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, kayit_id, cep_isk, "
                          "sp_not, ozelfiyat, plasiyermi) values "
                          "(:B, :KOD, 9, 'baskasi', 1, 'diğer', 1, 'H'), "
                          "(:A, :KOD, 5, 'plasiyer2', 2.5, 'acele', 99.5, 'E') returning inckeyno"))
        .param(QStringLiteral("A"), Cari)
        .param(QStringLiteral("B"), DigerCari)
        .param(QStringLiteral("KOD"), m_urun)
        .calistir();
    // Cari's row number, read on its own, is what KayitNumarasi must end up holding.
    TSorgu no(m_vt->db(), QStringLiteral("select inckeyno from tb_sepet where cari_kodu = :A and "
                                         "stok_kodu = :KOD"));
    no.param(QStringLiteral("A"), Cari).param(QStringLiteral("KOD"), m_urun).ac();

    // Kept alive for the rest of the test; the test reads the message it records, with its text
    // and type, from mesajlar.
    TScriptedDialogService diyaloglar;
    m_bilgi->GonderimYeri = gonderimYeri;
    // Yeni starts true, so its turning false shows that an existing row was found.
    m_bilgi->Yeni = true;
    m_bilgi->SepetKotrol();
    QCOMPARE(m_bilgi->Yeni, false);
    // All four values are Cari's row (5, 2.5, 'acele', 99.5); none comes from DigerCari's row with
    // quantity 9.
    QCOMPARE(m_bilgi->SiparisMiktar, 5.0);
    QCOMPARE(m_bilgi->CepIsk, 2.5);
    QCOMPARE(m_bilgi->SatirNot, QStringLiteral("acele"));
    QCOMPARE(m_bilgi->OzelFiyat, 99.5);
    QCOMPARE(m_bilgi->KayitNumarasi, no.alan(QStringLiteral("inckeyno")).toInt());
    if (!mesaj) {
        QVERIFY(diyaloglar.mesajlar.isEmpty());
        return;
    }
    QCOMPARE(diyaloglar.mesajlar.size(), 1);
    // The text carries the row's kayit_id and its quantity 5, both taken from Cari's row.
    QCOMPARE(diyaloglar.mesajlar.first().first,
             QStringLiteral("Bu ürün plasiyer2 kullanıcı tarafından 5 adet eklenmiş "
                            "değiştirmek üzeresiniz.."));
    QCOMPARE(diyaloglar.mesajlar.first().second, TMesajTipi::Dikkat);
}

void TstStokBilgi::sepetteYoksaYeni() {
    // Removing every basket row of Cari makes sure the product is not in his basket.
    TSorgu(m_vt->db(), QStringLiteral("delete from tb_sepet where cari_kodu = :A"))
        .param(QStringLiteral("A"), Cari)
        .calistir();
    TScriptedDialogService diyaloglar;
    m_bilgi->GonderimYeri = QStringLiteral("liste");
    // Non-zero leftovers and Yeni false show that a miss resets the quantities to zero and marks
    // the row new, with no message even from the result list.
    m_bilgi->Yeni = false;
    m_bilgi->SiparisMiktar = 4;
    m_bilgi->CepIsk = 3;
    m_bilgi->OzelFiyat = 7;
    m_bilgi->SepetKotrol();
    QVERIFY(m_bilgi->Yeni);
    QCOMPARE(m_bilgi->SiparisMiktar, 0.0);
    QCOMPARE(m_bilgi->CepIsk, 0.0);
    QCOMPARE(m_bilgi->OzelFiyat, 0.0);
    QVERIFY(diyaloglar.mesajlar.isEmpty());
}

void TstStokBilgi::siparisKontrol() {
    // Three order rows: Cari's type 'H' row of 10 with 3 in firma_dovtut, Cari's type 'K' row of
    // 4, and DigerCari's 'H' row of 6.
    TSorgu(m_vt->db(),
           QStringLiteral("insert into tblsipatra (stok_kodu, sthar_gcmik, firma_dovtut, "
                          "sthar_htur, sthar_gckod, sthar_aciklama) values "
                          "(:KOD, 10, 3, 'H', 'C', :A), (:KOD, 4, 0, 'K', 'C', :A), "
                          "(:KOD, 6, 0, 'H', 'C', :B)"))
        .param(QStringLiteral("KOD"), m_urun)
        .param(QStringLiteral("A"), Cari)
        .param(QStringLiteral("B"), DigerCari)
        .calistir();
    // The expected 7 is the first row alone, 10 less 3; neither the 'K' row's 4 nor the other
    // customer's 6 may be counted.
    QCOMPARE(m_bilgi->SiparisKontrol(Cari), 7.0);
    // Another customer's open orders are not the dealer's to see.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, m_bilgi->SiparisKontrol(DigerCari));
    // No session may work for a customer that does not exist: the server refuses it.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, m_bilgi->SiparisKontrol(QStringLiteral("YOK.BOYLE")));
    // A product with no order rows gives 0 rather than an error.
    m_bilgi->StokKodu = QStringLiteral("YOK-BOYLE-BIR-URUN");
    QCOMPARE(m_bilgi->SiparisKontrol(Cari), 0.0);
}

QTEST_MAIN(TstStokBilgi)
#include "tst_stok_bilgi.moc"
