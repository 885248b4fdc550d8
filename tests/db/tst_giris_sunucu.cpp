// The server side of login, rights and password change, called the way the client calls it:
// "EXEC ..." texts through TSorgu, passwords as MD5Hex digests, on a copy of the demo data.
#include "core/Hatalar.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uUtilities.h"
#include "support/TTestVeritabani.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

const QString GirisMetni = QStringLiteral(
    "EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,"
    ":PRODUCTID,:WANIP,:LANIP");
const QString SifreDegistirMetni = QStringLiteral(
    "EXEC ap_SifreDegistir :KULLANICIKODU,:CARIKOD,:TERMINALNO,:KULLANICITIPI,:ESKISIFRE,"
    ":YENISIFRE");

// Every column of the login row, in both modes.
const QStringList GirisKolonlari = {
    "SONUC",           "CARIDURUM",     "PLSKODU",    "IS_KARGOLIMIT", "BYEDEK",
    "FYEDEK",          "SYEDEK",        "IADEYETKI",  "BAGLANTIID",    "NETSISADI",
    "NETSISFIFRE",     "KULLANICITIPI", "PLSKISIT",   "ISK_ISACTIVE",  "ISKKISIT_ISACTIVE",
    "SIPARIS_MESSAGE", "POS_MESSAGE",   "ISOZELFIYAT"};

const QStringList YetkiKolonlari = {"SIPARIS_GECME",     "ARAMA_YAPSIN",   "HAREKET_GORME",
                                    "YASLANDIRMA_GORME", "POS_KULLANIM",   "BEKLEMEVRAK_GORME",
                                    "ENCOKSATAN_GORME",  "REPXPERT_GORME", "RESIM_GOSTER",
                                    "MUADIL_GOSTER",     "MIKTAR_GOSTERME"};

TSorgu giris(const QSqlDatabase& db, const QString& kod, const QString& sifre, int terminal,
             bool plasiyer, bool kontrol = false) {
    TSorgu q(db, GirisMetni);
    q.param("GIRISKODU", kod)
        .param("PASS", MD5Hex(sifre))
        .param("TERMINALNO", terminal)
        .param("ISPLASIYER", plasiyer)
        .param("ISKONTROL", kontrol)
        .param("HDDID", QStringLiteral("WD-WCC4N0TEST"))
        .param("CPUID", QStringLiteral("BFEB-FBFF-0009-06EA"))
        .param("PRODUCTID", QStringLiteral("00330-80000-00000-AA123"))
        .param("WANIP", QStringLiteral("127.0.0.2"))
        .param("LANIP", QStringLiteral("127.0.0.3"));
    q.ac();
    return q;
}

// The code the client makes of the answer: no row is "terminal settings not found".
int girisKodu(const TSorgu& q) {
    return q.bos() ? GirisSonucu::TerminalYok : q.alan("SONUC").toInt();
}

int sifreDegistir(const QSqlDatabase& db, const QString& kullanici, const QString& cari,
                  int terminal, const QVariant& tip, const QString& eski, const QString& yeni) {
    TSorgu q(db, SifreDegistirMetni);
    q.param("KULLANICIKODU", kullanici)
        .param("CARIKOD", cari)
        .param("TERMINALNO", terminal)
        .param("ESKISIFRE", MD5Hex(eski))
        .param("YENISIFRE", yeni.isNull() ? QString() : MD5Hex(yeni));
    if (tip.isNull())
        q.paramNull("KULLANICITIPI", QMetaType::fromType<int>());
    else
        q.param("KULLANICITIPI", tip);
    q.ac();
    return q.kayitSayisi() == 1 ? q.alan("SONUC").toInt() : -1;
}

int sayi(const QSqlDatabase& db, const QString& metin) {
    QSqlQuery q(db);
    if (!q.exec(metin) || !q.next()) {
        qWarning("%s: %s", qPrintable(metin), qPrintable(q.lastError().text()));
        return -1;
    }
    return q.value(0).toInt();
}

// The twelve stored hashes of a dealer, to see which of them a change touched.
QStringList cariSifreleri(const QSqlDatabase& db, const QString& cari) {
    TSorgu q(db, "select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,"
                 "sifre11,sifre12 from tb_carisabit where cari_kod=:KOD");
    q.param("KOD", cari).ac();
    QStringList sonuc;
    for (int i = 1; i <= 12; ++i)
        sonuc << q.alan(QStringLiteral("sifre%1").arg(i)).toString();
    return sonuc;
}

QString plasiyerSifresi(const QSqlDatabase& db, const QString& kod) {
    TSorgu q(db, "select sifre from tb_plasiyer where plasiyer_giris_kodu=:KOD");
    q.param("KOD", kod).ac();
    return q.alan("SIFRE").toString();
}

// The cost of a bcrypt hash ("$2a$10$..."); -1 when it is none.
int bcryptMaliyeti(const QString& ozet) {
    static const QRegularExpression bicim(QStringLiteral("^\\$2[abxy]?\\$(\\d\\d)\\$"));
    const QRegularExpressionMatch m = bicim.match(ozet);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

class TstGirisSunucu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void cariGirisKodlari_data();
    void cariGirisKodlari();
    void plasiyerGirisKodlari_data();
    void plasiyerGirisKodlari();
    void cariSatiriKolonlari();
    void basarisizGiristeHesapKolonlariBos_data();
    void basarisizGiristeHesapKolonlariBos();
    void plasiyerSatiriKolonlari_data();
    void plasiyerSatiriKolonlari();
    void girisBaglantiKaydiAcarVeLogoutKapatir();
    void basarisizGirisBaglantiKaydiAcmaz();
    void hicbirKolondaOzetYok();
    void ozetlerEnAz10Maliyetli();
    void eskiMaliyetliOzetGiristeYenilenir_data();
    void eskiMaliyetliOzetGiristeYenilenir();
    void cariYetkileri_data();
    void cariYetkileri();
    void yanlisEskiSifreHicbirSeyDegistirmez();
    void terminal12SadeceKendiSifresini();
    void plasiyerKendiSifresiniDegistirir();
    void tip3CariTablosundaDegistirir();
    void gecersizSifreDegistirmeIstekleri_data();
    void gecersizSifreDegistirmeIstekleri();
    void kodlaIstemciyleAyni_data();
    void kodlaIstemciyleAyni();

private:
    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstGirisSunucu::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // Staff rows the demo does not have; each account's ERP login and restriction are filled,
    // so a leak of them would show.
    QSqlQuery ekle(m_vt->db());
    QVERIFY2(ekle.exec("INSERT INTO tb_plasiyer (PLASIYER_GIRIS_KODU, PLASIYER_KODU, SIFRE, "
                       "KULLANICITIPI, GIRIS_IZNI, NETSISADI, NETSISFIFRE, PLSKISIT) VALUES "
                       "('tst_izinsiz', 'P01', fn_SifreOzeti(upper(md5('1234'))), 1, false, "
                       "'IZINSIZ', af_Kodla('Gizli.1'), 'AND 1=1'), "
                       "('tst_kodsuz', '', fn_SifreOzeti(upper(md5('1234'))), 1, true, "
                       "'KODSUZ', af_Kodla('Gizli.2'), 'AND 1=1'), "
                       "('tst_tip9', 'P01', fn_SifreOzeti(upper(md5('1234'))), 9, true, "
                       "'TIP9', af_Kodla('Gizli.3'), 'AND 1=1'), "
                       "('tst_sifresiz', 'P01', NULL, 1, true, 'SIFRESIZ', af_Kodla('Gizli.4'), "
                       "'AND 1=1')"),
             qPrintable(ekle.lastError().text()));
}

void TstGirisSunucu::cleanupTestCase() {
    m_vt.reset();
}

void TstGirisSunucu::cariGirisKodlari_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<int>("beklenen");

    using namespace GirisSonucu;
    QTest::newRow("kabul t1") << "120.01.001"
                              << "1234" << 1 << Kabul;
    QTest::newRow("kabul t2") << "120.01.001"
                              << "1234" << 2 << Kabul;
    QTest::newRow("kabul t12") << "120.01.001"
                               << "1234" << 12 << Kabul;
    QTest::newRow("ilk şifre") << "120.01.002"
                               << "vlm" << 1 << Kabul;
    QTest::newRow("B kilitli girer") << "120.04.001"
                                     << "1234" << 1 << Kabul;
    QTest::newRow("C kilitli girer") << "120.05.001"
                                     << "1234" << 1 << Kabul;
    QTest::newRow("yanlış şifre") << "120.01.001"
                                  << "12345" << 1 << SifreYanlis;
    QTest::newRow("boş şifre") << "120.01.001"
                               << "" << 1 << SifreYanlis;
    QTest::newRow("ilk şifreli hesaba 1234") << "120.01.002"
                                             << "1234" << 1 << SifreYanlis;
    QTest::newRow("kurulmamış terminal") << "120.01.001"
                                         << "1234" << 3 << TerminalYok;
    QTest::newRow("terminal 13") << "120.01.001"
                                 << "1234" << 13 << TerminalYok;
    QTest::newRow("terminal 0") << "120.01.001"
                                << "1234" << 0 << TerminalYok;
    QTest::newRow("terminal eksi") << "120.01.001"
                                   << "1234" << -1 << TerminalYok;
    QTest::newRow("bilinmeyen kod") << "999.99.999"
                                    << "1234" << 1 << GirisYasak;
    QTest::newRow("bilinmeyen kod, terminal 13") << "999.99.999"
                                                 << "1234" << 13 << GirisYasak;
    QTest::newRow("plasiyer kodu bayi olarak") << "plasiyer1"
                                               << "1234" << 1 << GirisYasak;
    QTest::newRow("kod sonunda boşluk") << "120.01.001 "
                                        << "1234" << 1 << GirisYasak;
    QTest::newRow("SQL metni") << "' OR 1=1 --"
                               << "1234" << 1 << GirisYasak;
    QTest::newRow("giriş izni yok") << "120.01.099"
                                    << "1234" << 1 << GirisYasak;
    QTest::newRow("giriş izni yok, yanlış şifre") << "120.01.099"
                                                  << "x" << 1 << GirisYasak;
    QTest::newRow("plasiyeri yok") << "120.01.098"
                                   << "1234" << 1 << TanimHatasi;
    // The password comes first: a stranger learns nothing about the definitions.
    QTest::newRow("plasiyeri yok, yanlış şifre") << "120.01.098"
                                                 << "x" << 1 << SifreYanlis;
}

void TstGirisSunucu::cariGirisKodlari() {
    QFETCH(QString, kod);
    QFETCH(QString, sifre);
    QFETCH(int, terminal);
    QFETCH(int, beklenen);
    const TSorgu q = giris(m_vt->db(), kod, sifre, terminal, false);
    QVERIFY(q.kayitSayisi() <= 1);
    QCOMPARE(girisKodu(q), beklenen);
}

void TstGirisSunucu::plasiyerGirisKodlari_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<int>("beklenen");

    using namespace GirisSonucu;
    QTest::newRow("plasiyer") << "plasiyer1"
                              << "1234" << 1 << Kabul;
    QTest::newRow("kısıtsız plasiyer") << "plasiyer2"
                                       << "1234" << 1 << Kabul;
    QTest::newRow("terminal önemsiz") << "plasiyer1"
                                      << "1234" << 13 << Kabul;
    QTest::newRow("destek, plasiyer kodu yok") << "destek"
                                               << "1234" << 1 << Kabul;
    QTest::newRow("tip 3") << "bolge"
                           << "1234" << 1 << Kabul;
    QTest::newRow("yanlış şifre") << "plasiyer1"
                                  << "4321" << 1 << SifreYanlis;
    QTest::newRow("bayi kodu plasiyer olarak") << "120.01.001"
                                               << "1234" << 1 << GirisYasak;
    QTest::newRow("bilinmeyen") << "plasiyer9"
                                << "1234" << 1 << GirisYasak;
    QTest::newRow("izinsiz") << "tst_izinsiz"
                             << "1234" << 1 << GirisYasak;
    QTest::newRow("kodsuz plasiyer") << "tst_kodsuz"
                                     << "1234" << 1 << TanimHatasi;
    QTest::newRow("tanımsız tip") << "tst_tip9"
                                  << "1234" << 1 << TanimHatasi;
    QTest::newRow("şifresi yok") << "tst_sifresiz"
                                 << "1234" << 1 << SifreYanlis;
}

void TstGirisSunucu::plasiyerGirisKodlari() {
    QFETCH(QString, kod);
    QFETCH(QString, sifre);
    QFETCH(int, terminal);
    QFETCH(int, beklenen);

    const TSorgu q = giris(m_vt->db(), kod, sifre, terminal, true);
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(girisKodu(q), beklenen);
}

void TstGirisSunucu::cariSatiriKolonlari() {
    const TSorgu q = giris(m_vt->db(), "120.04.001", "1234", 1, false);
    QCOMPARE(q.kayitSayisi(), 1);
    for (const QString& kolon : GirisKolonlari)
        QVERIFY2(q.kolonlar().indexOf(kolon) >= 0, qPrintable(kolon));
    QCOMPARE(q.kolonlar().count(), int(GirisKolonlari.size()));

    QCOMPARE(q.alan("SONUC").toInt(), GirisSonucu::Kabul);
    QCOMPARE(q.alan("CARIDURUM").toString(), QStringLiteral("B"));
    QCOMPARE(q.alan("PLSKODU").toString(), QStringLiteral("P02"));
    QVERIFY(q.alan("BAGLANTIID").toInt() > 0);
    QCOMPARE(q.alan("KULLANICITIPI").toInt(), 0);
    // The representative's columns are empty for a dealer.
    for (const char* kolon : {"NETSISADI", "NETSISFIFRE", "PLSKISIT"})
        QVERIFY2(q.alan(kolon).toString().isEmpty(), kolon);
    for (const char* kolon :
         {"ISK_ISACTIVE", "ISKKISIT_ISACTIVE", "SIPARIS_MESSAGE", "POS_MESSAGE", "ISOZELFIYAT"})
        QVERIFY2(!q.alan(kolon).toBool(), kolon);

    // The dealer's own values come through.
    QSqlQuery ayar(m_vt->db());
    QVERIFY(
        ayar.exec("UPDATE tb_carisabit SET IS_KARGOLIMIT = true, BYEDEK = true, "
                  "FYEDEK = 2.5, SYEDEK = 'ŞÜ', IADEYETKI = 'E' WHERE CARI_KOD = '120.04.001'"));
    const TSorgu sonra = giris(m_vt->db(), "120.04.001", "1234", 1, false);
    QVERIFY(sonra.alan("IS_KARGOLIMIT").toBool());
    QVERIFY(sonra.alan("BYEDEK").toBool());
    QCOMPARE(sonra.alan("FYEDEK").toDouble(), 2.5);
    QCOMPARE(sonra.alan("SYEDEK").toString(), QStringLiteral("ŞÜ"));
    QCOMPARE(sonra.alan("IADEYETKI").toString(), QStringLiteral("E"));
    QVERIFY(sonra.alan("BAGLANTIID").toInt() > q.alan("BAGLANTIID").toInt());
}

void TstGirisSunucu::basarisizGiristeHesapKolonlariBos_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<int>("beklenen");

    using namespace GirisSonucu;
    QTest::newRow("bayi, yanlış şifre") << "120.05.001"
                                        << "yanlis" << false << SifreYanlis;
    QTest::newRow("bayi, boş şifre") << "120.01.001"
                                     << "" << false << SifreYanlis;
    QTest::newRow("bayi, tanım eksik") << "120.01.098"
                                       << "1234" << false << TanimHatasi;
    QTest::newRow("bayi, giriş izni yok") << "120.01.099"
                                          << "1234" << false << GirisYasak;
    QTest::newRow("bayi, bilinmeyen") << "999.99.999"
                                      << "1234" << false << GirisYasak;
    QTest::newRow("plasiyer, yanlış şifre") << "plasiyer1"
                                            << "yanlis" << true << SifreYanlis;
    QTest::newRow("destek, yanlış şifre") << "destek"
                                          << "4321" << true << SifreYanlis;
    QTest::newRow("plasiyer, şifresi yok") << "tst_sifresiz"
                                           << "1234" << true << SifreYanlis;
    QTest::newRow("plasiyer, kodu yok") << "tst_kodsuz"
                                        << "1234" << true << TanimHatasi;
    QTest::newRow("plasiyer, tanımsız tip") << "tst_tip9"
                                            << "1234" << true << TanimHatasi;
    QTest::newRow("plasiyer, giriş izni yok") << "tst_izinsiz"
                                              << "1234" << true << GirisYasak;
    QTest::newRow("plasiyer, bilinmeyen") << "plasiyer9"
                                          << "1234" << true << GirisYasak;
}

// Only an accepted login hands out the account: the ERP login, the restriction line and the
// rest stay empty for every other answer.
void TstGirisSunucu::basarisizGiristeHesapKolonlariBos() {
    QFETCH(QString, kod);
    QFETCH(QString, sifre);
    QFETCH(bool, plasiyer);
    QFETCH(int, beklenen);
    const TSorgu q = giris(m_vt->db(), kod, sifre, 1, plasiyer);
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(girisKodu(q), beklenen);
    for (const QString& kolon : GirisKolonlari) {
        if (kolon != QLatin1String("SONUC"))
            QVERIFY2(q.alan(kolon).isNull(),
                     qPrintable(kolon + QLatin1String(": ") + q.alan(kolon).toString()));
    }
}

void TstGirisSunucu::plasiyerSatiriKolonlari_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("plsKodu");
    QTest::addColumn<QString>("kisit");
    QTest::addColumn<QString>("erpAdi");
    QTest::addColumn<QString>("erpSifre");
    QTest::addColumn<bool>("cepIsk");
    QTest::addColumn<bool>("siparisMesaji");

    QTest::newRow("kısıtlı") << "plasiyer1" << 1 << "P01"
                             << "AND PLASIYER_KODU IN ('P01')"
                             << "MURAT"
                             << "Mrt.2024" << true << false;
    QTest::newRow("kısıtsız") << "plasiyer2" << 1 << "P02"
                              << ""
                              << "AYSE"
                              << "Ayş.2024" << true << false;
    QTest::newRow("destek") << "destek" << 2 << ""
                            << ""
                            << "DESTEK"
                            << "Dst.2024" << false << true;
    QTest::newRow("tip 3") << "bolge" << 3 << "P03"
                           << ""
                           << "BOLGE"
                           << "Blg.2024" << false << false;
}

void TstGirisSunucu::plasiyerSatiriKolonlari() {
    QFETCH(QString, kod);
    QFETCH(int, tip);
    QFETCH(QString, plsKodu);
    QFETCH(QString, kisit);
    QFETCH(QString, erpAdi);
    QFETCH(QString, erpSifre);
    QFETCH(bool, cepIsk);
    QFETCH(bool, siparisMesaji);

    const TSorgu q = giris(m_vt->db(), kod, "1234", 1, true);
    QCOMPARE(girisKodu(q), GirisSonucu::Kabul);
    for (const QString& kolon : GirisKolonlari)
        QVERIFY2(q.kolonlar().indexOf(kolon) >= 0, qPrintable(kolon));
    QCOMPARE(q.alan("KULLANICITIPI").toInt(), tip);
    QCOMPARE(q.alan("PLSKODU").toString(), plsKodu);
    QCOMPARE(q.alan("PLSKISIT").toString(), kisit);
    QCOMPARE(q.alan("NETSISADI").toString(), erpAdi);
    // Decoded the way the client decodes it.
    QCOMPARE(AnsiMetni(KodCozBayt(q.alan("NETSISFIFRE").toString())), erpSifre);
    QCOMPARE(q.alan("ISK_ISACTIVE").toBool(), cepIsk);
    QCOMPARE(q.alan("SIPARIS_MESSAGE").toBool(), siparisMesaji);
    QVERIFY(q.alan("BAGLANTIID").toInt() > 0);
    // The dealer's columns are empty for staff.
    QVERIFY(q.alan("CARIDURUM").isNull());
    QVERIFY(!q.alan("IS_KARGOLIMIT").toBool());
}

void TstGirisSunucu::girisBaglantiKaydiAcarVeLogoutKapatir() {
    const QString uygulamaAdi = TProperties::UygulamaAdi("120.01.001", 2, "1.0.0.1");
    const QString baglantiAdi = QStringLiteral("tst_giris_uygulama");
    int id = 0;
    {
        QSqlDatabase istemci = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baglantiAdi);
        try {
            TDataListeModul::baglantiyiAc(istemci, m_vt->baglantiBilgisi(uygulamaAdi));
            const TSorgu q = giris(istemci, "120.01.001", "1234", 2, false);
            QCOMPARE(girisKodu(q), GirisSonucu::Kabul);
            id = q.alan("BAGLANTIID").toInt();
        } catch (const EHata& e) {
            QFAIL(qPrintable(e.metin()));
        }
        istemci.close();
    }
    QSqlDatabase::removeDatabase(baglantiAdi);
    QVERIFY(id > 0);

    TSorgu kayit(m_vt->db(), "EXEC ap_BaglantiBilgi :ID");
    kayit.param("ID", id).ac();
    QCOMPARE(kayit.kayitSayisi(), 1);
    QCOMPARE(kayit.alan("KULLANICI_KODU").toString(), QStringLiteral("120.01.001"));
    QCOMPARE(kayit.alan("TERMINAL_NO").toInt(), 2);
    QCOMPARE(kayit.alan("UYGULAMA_ADI").toString(), uygulamaAdi);
    QCOMPARE(kayit.alan("HDDID").toString(), QStringLiteral("WD-WCC4N0TEST"));
    QCOMPARE(kayit.alan("CPUID").toString(), QStringLiteral("BFEB-FBFF-0009-06EA"));
    QCOMPARE(kayit.alan("PRODUCTID").toString(), QStringLiteral("00330-80000-00000-AA123"));
    QCOMPARE(kayit.alan("WANIP").toString(), QStringLiteral("127.0.0.2"));
    QCOMPARE(kayit.alan("LANIP").toString(), QStringLiteral("127.0.0.3"));
    QCOMPARE(kayit.alan("ISPLASIYER").toBool(), false);
    QVERIFY(kayit.alan("CIKIS_ZAMANI").isNull());

    const TSorgu plasiyer = giris(m_vt->db(), "plasiyer1", "1234", 1, true);
    TSorgu plsKayit(m_vt->db(), "EXEC ap_BaglantiBilgi :ID");
    plsKayit.param("ID", plasiyer.alan("BAGLANTIID")).ac();
    QCOMPARE(plsKayit.alan("KULLANICI_KODU").toString(), QStringLiteral("plasiyer1"));
    QCOMPARE(plsKayit.alan("ISPLASIYER").toBool(), true);

    TSorgu(m_vt->db(), "exec ap_Logout :ID").param("ID", id).calistir();
    kayit.ac();
    QVERIFY(!kayit.alan("CIKIS_ZAMANI").isNull());
    plsKayit.ac();
    QVERIFY(plsKayit.alan("CIKIS_ZAMANI").isNull());
}

void TstGirisSunucu::basarisizGirisBaglantiKaydiAcmaz() {
    const QString say = QStringLiteral("SELECT count(*) FROM tb_baglanti");
    const int once = sayi(m_vt->db(), say);
    QVERIFY(once >= 0);
    QCOMPARE(girisKodu(giris(m_vt->db(), "120.01.001", "x", 1, false)), GirisSonucu::SifreYanlis);
    QCOMPARE(girisKodu(giris(m_vt->db(), "120.01.001", "1234", 13, false)),
             GirisSonucu::TerminalYok);
    QCOMPARE(girisKodu(giris(m_vt->db(), "120.01.099", "1234", 1, false)), GirisSonucu::GirisYasak);
    QCOMPARE(girisKodu(giris(m_vt->db(), "120.01.098", "1234", 1, false)),
             GirisSonucu::TanimHatasi);
    // A check-only call accepts without opening a connection.
    const TSorgu kontrol = giris(m_vt->db(), "120.01.001", "1234", 1, false, true);
    QCOMPARE(girisKodu(kontrol), GirisSonucu::Kabul);
    QVERIFY(kontrol.alan("BAGLANTIID").isNull());
    QCOMPARE(sayi(m_vt->db(), say), once);
}

void TstGirisSunucu::hicbirKolondaOzetYok() {
    // Its own copy: the password changes below must not reach the other tests.
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    QCOMPARE(sifreDegistir(vt.db(), "120.01.001", "120.01.001", 2, 0, "1234", "şifre2"), 0);
    QCOMPARE(sifreDegistir(vt.db(), "plasiyer1", "", 1, 1, "1234", "yeni1"), 0);
    const TSorgu cari = giris(vt.db(), "120.01.001", "şifre2", 2, false);
    QCOMPARE(girisKodu(cari), GirisSonucu::Kabul);
    const TSorgu plasiyer = giris(vt.db(), "plasiyer1", "yeni1", 1, true);
    QCOMPARE(girisKodu(plasiyer), GirisSonucu::Kabul);

    // Nothing the login hands out looks like a digest or a hash.
    static const QRegularExpression ozet(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    for (const TSorgu* q : {&cari, &plasiyer}) {
        for (const QString& kolon : GirisKolonlari) {
            const QString deger = q->alan(kolon).toString();
            QVERIFY2(!ozet.match(deger).hasMatch() && !deger.startsWith(QLatin1String("$2")),
                     qPrintable(kolon + QLatin1String(": ") + deger));
        }
    }

    // No text column of any table holds a bare digest.
    QSqlQuery kolonlar(vt.db());
    QVERIFY(kolonlar.exec("SELECT format('%I.%I', c.table_schema, c.table_name), "
                          "format('%I', c.column_name) "
                          "FROM information_schema.columns c "
                          "JOIN information_schema.tables t USING (table_schema, table_name) "
                          "WHERE c.table_schema = 'dbo' AND t.table_type = 'BASE TABLE' "
                          "AND c.data_type IN ('text', 'character varying', 'character')"));
    int taranan = 0;
    while (kolonlar.next()) {
        const QString tablo = kolonlar.value(0).toString();
        const QString kolon = kolonlar.value(1).toString();
        const int adet = sayi(vt.db(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2 ~ "
                                                      "'^[0-9A-Fa-f]{32}$'")
                                           .arg(tablo, kolon));
        QVERIFY2(adet == 0, qPrintable(QStringLiteral("%1.%2: %3").arg(tablo, kolon).arg(adet)));
        ++taranan;
    }
    QVERIFY(taranan > 20);

    // Salted: the same password gives different hashes.
    const QStringList sifreler = cariSifreleri(vt.db(), "120.01.001");
    QVERIFY(sifreler.at(0).startsWith(QLatin1String("$2a$")));
    QCOMPARE(sayi(vt.db(), "SELECT count(*) FROM tb_carisabit WHERE SIFRE1 = SIFRE12"), 0);
}

void TstGirisSunucu::ozetlerEnAz10Maliyetli() {
    // Every stored password of the demo, and a fresh hash.
    QSqlQuery q(m_vt->db());
    QVERIFY(q.exec("SELECT s FROM tb_carisabit, unnest(ARRAY[SIFRE1, SIFRE2, SIFRE3, SIFRE4, "
                   "SIFRE5, SIFRE6, SIFRE7, SIFRE8, SIFRE9, SIFRE10, SIFRE11, SIFRE12]) s "
                   "WHERE s IS NOT NULL "
                   "UNION ALL SELECT SIFRE FROM tb_plasiyer WHERE SIFRE IS NOT NULL "
                   "UNION ALL SELECT fn_SifreOzeti(upper(md5('x')))"));
    int adet = 0;
    while (q.next()) {
        const QString ozet = q.value(0).toString();
        QVERIFY2(bcryptMaliyeti(ozet) >= 10, qPrintable(ozet.left(7)));
        ++adet;
    }
    QVERIFY(adet > 10);
}

void TstGirisSunucu::eskiMaliyetliOzetGiristeYenilenir_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<bool>("plasiyer");
    QTest::newRow("bayi, terminal 2") << "120.01.001" << 2 << false;
    QTest::newRow("plasiyer") << "plasiyer2" << 1 << true;
}

// A hash of the old cost still logs in, and the first accepted login stores it again at the
// new cost; a wrong password leaves it alone.
void TstGirisSunucu::eskiMaliyetliOzetGiristeYenilenir() {
    QFETCH(QString, kod);
    QFETCH(int, terminal);
    QFETCH(bool, plasiyer);
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const QString eskiOzet = plasiyer
                                 ? QStringLiteral("UPDATE tb_plasiyer SET SIFRE = crypt(upper(md5("
                                                  "'1234')), gen_salt('bf', 8)) "
                                                  "WHERE PLASIYER_GIRIS_KODU = :KOD")
                                 : QStringLiteral("UPDATE tb_carisabit SET SIFRE%1 = crypt(upper("
                                                  "md5('1234')), gen_salt('bf', 8)) "
                                                  "WHERE CARI_KOD = :KOD")
                                       .arg(terminal);
    TSorgu(vt.db(), eskiOzet).param("KOD", kod).calistir();
    const QStringList digerleri = cariSifreleri(vt.db(), "120.01.001");
    auto kayitli = [&] {
        return plasiyer ? plasiyerSifresi(vt.db(), kod)
                        : cariSifreleri(vt.db(), kod).at(terminal - 1);
    };
    const QString eski = kayitli();
    QCOMPARE(bcryptMaliyeti(eski), 8);

    QCOMPARE(girisKodu(giris(vt.db(), kod, "yanlis", terminal, plasiyer)),
             GirisSonucu::SifreYanlis);
    QCOMPARE(kayitli(), eski);

    QCOMPARE(girisKodu(giris(vt.db(), kod, "1234", terminal, plasiyer)), GirisSonucu::Kabul);
    const QString yeni = kayitli();
    QVERIFY(yeni != eski);
    QVERIFY2(bcryptMaliyeti(yeni) >= 10, qPrintable(yeni.left(7)));
    QCOMPARE(girisKodu(giris(vt.db(), kod, "1234", terminal, plasiyer)), GirisSonucu::Kabul);
    // Already at the new cost: not hashed again.
    QCOMPARE(kayitli(), yeni);
    QCOMPARE(girisKodu(giris(vt.db(), kod, "yanlis", terminal, plasiyer)),
             GirisSonucu::SifreYanlis);
    if (!plasiyer) {
        // The dealer's other terminals keep their own hashes.
        QStringList sonra = cariSifreleri(vt.db(), "120.01.001");
        sonra[terminal - 1] = digerleri.at(terminal - 1);
        QCOMPARE(sonra, digerleri);
    }
}

void TstGirisSunucu::cariYetkileri_data() {
    QTest::addColumn<QString>("cari");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<bool>("satirVar");
    QTest::addColumn<bool>("siparis");
    QTest::addColumn<bool>("pos");
    QTest::addColumn<bool>("resim");
    QTest::addColumn<bool>("miktarGizle");

    QTest::newRow("terminal satırı") << "120.02.001" << 1 << true << true << true << false << true;
    QTest::newRow("terminal 12 satırı")
        << "120.01.001" << 12 << true << false << false << true << false;
    QTest::newRow("varsayılan satır") << "120.01.001" << 1 << true << true << true << true << false;
    QTest::newRow("varsayılanı yok") << "120.02.001" << 2 << false << true << true << true << false;
    QTest::newRow("bilinmeyen cari") << "999.99.999" << 1 << false << true << true << true << false;
}

void TstGirisSunucu::cariYetkileri() {
    QFETCH(QString, cari);
    QFETCH(int, terminal);
    QFETCH(bool, satirVar);
    QFETCH(bool, siparis);
    QFETCH(bool, pos);
    QFETCH(bool, resim);
    QFETCH(bool, miktarGizle);

    TSorgu q(m_vt->db(), "EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO");
    q.param("CARIKOD", cari).param("TERMINALNO", terminal).ac();
    QCOMPARE(q.kayitSayisi(), satirVar ? 1 : 0);
    for (const QString& kolon : YetkiKolonlari)
        QVERIFY2(q.kolonlar().indexOf(kolon) >= 0, qPrintable(kolon));
    if (!satirVar)
        return;
    QCOMPARE(q.alan("SIPARIS_GECME").toBool(), siparis);
    QCOMPARE(q.alan("POS_KULLANIM").toBool(), pos);
    QCOMPARE(q.alan("RESIM_GOSTER").toBool(), resim);
    QCOMPARE(q.alan("MIKTAR_GOSTERME").toBool(), miktarGizle);
    QVERIFY(q.alan("ARAMA_YAPSIN").toBool());
}

void TstGirisSunucu::yanlisEskiSifreHicbirSeyDegistirmez() {
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const QStringList cariOnce = cariSifreleri(vt.db(), "120.01.001");
    const QString plsOnce = plasiyerSifresi(vt.db(), "plasiyer1");

    QCOMPARE(sifreDegistir(vt.db(), "120.01.001", "120.01.001", 1, 0, "4321", "yeni"), 1);
    // The check is against the customer in context, here a group account with its own password.
    QCOMPARE(sifreDegistir(vt.db(), "120.01.001", "120.01.002", 1, 0, "1234", "yeni"), 1);
    QCOMPARE(sifreDegistir(vt.db(), "plasiyer1", "", 1, 1, "4321", "yeni"), 1);

    QCOMPARE(cariSifreleri(vt.db(), "120.01.001"), cariOnce);
    QCOMPARE(plasiyerSifresi(vt.db(), "plasiyer1"), plsOnce);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "1234", 1, false)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.002", "vlm", 1, false)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "plasiyer1", "1234", 1, true)), GirisSonucu::Kabul);
}

void TstGirisSunucu::terminal12SadeceKendiSifresini() {
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const QStringList once = cariSifreleri(vt.db(), "120.01.001");

    QCOMPARE(sifreDegistir(vt.db(), "120.01.001", "120.01.001", 12, 0, "1234", "Şifre12ğ"), 0);

    const QStringList sonra = cariSifreleri(vt.db(), "120.01.001");
    QCOMPARE(sonra.mid(0, 11), once.mid(0, 11));
    QVERIFY(sonra.at(11) != once.at(11));
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "Şifre12ğ", 12, false)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "1234", 12, false)), GirisSonucu::SifreYanlis);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "1234", 1, false)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.001", "1234", 2, false)), GirisSonucu::Kabul);
    // The same old password a second time no longer matches.
    QCOMPARE(sifreDegistir(vt.db(), "120.01.001", "120.01.001", 12, 0, "1234", "baska"), 1);
}

void TstGirisSunucu::plasiyerKendiSifresiniDegistirir() {
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    // The customer in context goes along; the representative's change must not touch it.
    const QStringList cariOnce = cariSifreleri(vt.db(), "120.01.002");

    QCOMPARE(sifreDegistir(vt.db(), "plasiyer2", "120.01.002", 1, 1, "1234", "yeni2"), 0);
    QCOMPARE(sifreDegistir(vt.db(), "destek", "", 1, 2, "1234", "yeni3"), 0);

    QCOMPARE(cariSifreleri(vt.db(), "120.01.002"), cariOnce);
    QCOMPARE(girisKodu(giris(vt.db(), "plasiyer2", "yeni2", 1, true)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "plasiyer2", "1234", 1, true)), GirisSonucu::SifreYanlis);
    QCOMPARE(girisKodu(giris(vt.db(), "destek", "yeni3", 1, true)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "plasiyer1", "1234", 1, true)), GirisSonucu::Kabul);
}

void TstGirisSunucu::tip3CariTablosundaDegistirir() {
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const QString plsOnce = plasiyerSifresi(vt.db(), "bolge");

    QCOMPARE(sifreDegistir(vt.db(), "bolge", "120.01.002", 1, 3, "vlm", "abc"), 0);

    QCOMPARE(plasiyerSifresi(vt.db(), "bolge"), plsOnce);
    QCOMPARE(girisKodu(giris(vt.db(), "120.01.002", "abc", 1, false)), GirisSonucu::Kabul);
    QCOMPARE(girisKodu(giris(vt.db(), "bolge", "1234", 1, true)), GirisSonucu::Kabul);
}

void TstGirisSunucu::gecersizSifreDegistirmeIstekleri_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QVariant>("tip");
    QTest::addColumn<QString>("yeni");

    QTest::newRow("terminal 13") << "120.01.001"
                                 << "120.01.001" << 13 << QVariant(0) << "x";
    QTest::newRow("terminal 0") << "120.01.001"
                                << "120.01.001" << 0 << QVariant(0) << "x";
    QTest::newRow("kurulmamış terminal") << "120.01.001"
                                         << "120.01.001" << 5 << QVariant(0) << "x";
    QTest::newRow("bilinmeyen cari") << "999"
                                     << "999" << 1 << QVariant(0) << "x";
    QTest::newRow("bilinmeyen plasiyer") << "yok"
                                         << "" << 1 << QVariant(1) << "x";
    QTest::newRow("tip yok") << "120.01.001"
                             << "120.01.001" << 1 << QVariant(QMetaType::fromType<int>()) << "x";
    QTest::newRow("yeni şifre yok") << "120.01.001"
                                    << "120.01.001" << 1 << QVariant(0) << QString();
}

void TstGirisSunucu::gecersizSifreDegistirmeIstekleri() {
    QFETCH(QString, kullanici);
    QFETCH(QString, cari);
    QFETCH(int, terminal);
    QFETCH(QVariant, tip);
    QFETCH(QString, yeni);
    const QStringList once = cariSifreleri(m_vt->db(), "120.01.001");
    QCOMPARE(sifreDegistir(m_vt->db(), kullanici, cari, terminal, tip, "1234", yeni), 1);
    QCOMPARE(cariSifreleri(m_vt->db(), "120.01.001"), once);
}

void TstGirisSunucu::kodlaIstemciyleAyni_data() {
    QTest::addColumn<QString>("metin");
    QTest::newRow("boş") << "";
    QTest::newRow("bir harf") << "a";
    QTest::newRow("iki harf") << "ab";
    QTest::newRow("üç harf") << "abc";
    QTest::newRow("parola") << "Mrt.2024";
    QTest::newRow("Latin-1") << "é\u00FF\u00DD";
    QTest::newRow("Türkçe") << "şŞğĞıİ";
    QTest::newRow("kod sayfası dışı") << "€漢";
}

void TstGirisSunucu::kodlaIstemciyleAyni() {
    QFETCH(QString, metin);
    TSorgu q(m_vt->db(), "select dbo.af_Kodla(:METIN) as kod");
    q.param("METIN", metin).ac();
    QCOMPARE(q.alan("KOD").toString(), Kodla(metin));
}

QTEST_GUILESS_MAIN(TstGirisSunucu)
#include "tst_giris_sunucu.moc"
