// The basket's server procedures, called the way the client calls them ("EXEC ..." through
// TSorgu) on a workstation's logged-in connection: what they write and answer, what they
// refuse, and what two users writing at once leave behind.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/EszamanliBaglantilar.h"
#include "support/OturumluBaglanti.h"
#include "support/TTestVeritabani.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

const QString Bayi = QStringLiteral("120.01.001");
const QString DigerBayi = QStringLiteral("120.02.001");
const QString Plasiyer = QStringLiteral("plasiyer1");
const QString Urun = QStringLiteral("VLM-NVF-10001");
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
const QString Oturumsuz = QStringLiteral("Oturum bulunamadı: lütfen yeniden giriş yapın.");
const QString SatirYok =
    QStringLiteral("Sepet satırı bulunamadı: başka bir kullanıcı silmiş ya da aktarmış olabilir.");

QString kaynakKlasoru() {
    return QDir(qEnvironmentVariable("B2B_TEST_FIXTURES") + QStringLiteral("/../.."))
        .canonicalPath();
}

// One call: the client's text and its values in the order of the parameters.
struct TCagri {
    QString metin;
    QVariantList degerler;
};

TSorgu cagir(const QSqlDatabase& db, const TCagri& c) {
    TSorgu q(db, c.metin);
    for (int i = 0; i < c.degerler.size(); ++i)
        q.param(q.parametreAdlari().at(i), c.degerler.at(i));
    q.ac();
    return q;
}

// The server's text of a refused call; empty when the call went through.
QString red(const QSqlDatabase& db, const TCagri& c) {
    try {
        cagir(db, c);
    } catch (const EDatabaseError& hata) {
        return hata.metin();
    }
    return {};
}

TCagri ekle(const QString& cari, const QString& urun, double miktar,
            const QString& satirNotu = QString()) {
    return {"EXEC ap_SepetEkle :CARI_KODU,:STOK_KODU,:MIKTAR,:CEP_ISK,:SP_NOT,:OZELFIYAT",
            {cari, urun, miktar, 0.0, satirNotu, 0.0}};
}

TCagri guncelle(int anahtar, double miktar, const QString& satirNotu = QString()) {
    return {"EXEC ap_SepetGuncelle :INCKEYNO,:MIKTAR,:CEP_ISK,:SP_NOT,:OZELFIYAT",
            {anahtar, miktar, 2.5, satirNotu, 0.0}};
}

TCagri sec(int anahtar, int onay) {
    return {"EXEC ap_SepetSec :INCKEYNO,:SP_ONAY", {anahtar, onay}};
}

TCagri notYaz(int anahtar, const QString& metin) {
    return {"EXEC ap_SepetNot :INCKEYNO,:SP_NOT", {anahtar, metin}};
}

} // namespace

Q_DECLARE_METATYPE(TCagri)

class TstSepet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void ciftSatirlarBirlesir();
    void eklemeMiktariToplar();
    void guncellemeSatiriDevralir();
    void secimVeNot();
    void yazmalarReddedilir_data();
    void yazmalarReddedilir();
    void ayniUrunEszamanli();

private:
    std::unique_ptr<TOturumluBaglanti> giris(const QString& kod, bool plasiyer = false,
                                             int terminal = 1) const;
    QSqlRecord satir(const QString& cari, const QString& urun) const;
    int sayi(const QString& sql, const QVariantList& degerler = {}) const;
    void calistir(const QString& sql, const QVariantList& degerler = {}) const;

    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstSepet::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false, 2), QString());
}

void TstSepet::cleanupTestCase() {
    m_vt.reset();
}

void TstSepet::init() {
    if (m_vt)
        calistir(QStringLiteral("delete from tb_sepet where cari_kodu in (:A, :B)"),
                 {Bayi, DigerBayi});
}

std::unique_ptr<TOturumluBaglanti> TstSepet::giris(const QString& kod, bool plasiyer,
                                                   int terminal) const {
    auto b = std::make_unique<TOturumluBaglanti>(*m_vt, kod, terminal, plasiyer);
    if (!b->acik())
        qWarning("login of %s: %s", qPrintable(kod), qPrintable(b->hata()));
    return b;
}

// The customer's row of the product straight from the table (empty when there is none); fails
// the test when there are two.
QSqlRecord TstSepet::satir(const QString& cari, const QString& urun) const {
    TSorgu q(m_vt->db(), QStringLiteral("select * from tb_sepet where cari_kodu = :C and "
                                        "stok_kodu = :S"));
    q.param("C", cari).param("S", urun).ac();
    if (q.kayitSayisi() > 1)
        qWarning("%d rows of %s in the basket of %s", q.kayitSayisi(), qPrintable(urun),
                 qPrintable(cari));
    return q.bos() || q.kayitSayisi() > 1 ? QSqlRecord() : q.satirlar().first();
}

int TstSepet::sayi(const QString& sql, const QVariantList& degerler) const {
    TSorgu q(m_vt->db(), sql);
    for (int i = 0; i < degerler.size(); ++i)
        q.param(q.parametreAdlari().at(i), degerler.at(i));
    q.ac();
    return q.satirlar().value(0).value(0).toInt();
}

void TstSepet::calistir(const QString& sql, const QVariantList& degerler) const {
    TSorgu q(m_vt->db(), sql);
    for (int i = 0; i < degerler.size(); ++i)
        q.param(q.parametreAdlari().at(i), degerler.at(i));
    q.calistir();
}

// Rows that an older kit let in twice become one when the key is made: the quantities add
// up, the newest row keeps its values, the product summary counts one basket; a second load
// changes nothing.
void TstSepet::ciftSatirlarBirlesir() {
    VERITABANI_GEREKLI();
    QFile dosya(kaynakKlasoru() + QStringLiteral("/server/sql/100_sepet.sql"));
    QVERIFY2(dosya.open(QIODevice::ReadOnly), qPrintable(dosya.fileName()));
    const QString kit = QString::fromUtf8(dosya.readAll());
    // A copy of its own: loading the file again takes the client's rights on its procedures.
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    const auto say = [&vt](const QString& sql) {
        TSorgu q(vt.db(), sql);
        q.ac();
        return q.satirlar().value(0).value(0).toInt();
    };
    const QString adet = QStringLiteral("select sepet_adet from tb_urunozet where stok_kodu = '") +
                         Urun + QLatin1Char('\'');
    SqlCalistir(vt.db(), QStringLiteral("drop index dbo.ux_tb_sepet_cari_stok"));
    const int once = say(adet);
    SqlCalistir(vt.db(), QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, "
                                        "sp_not, kayit_zamani) values "
                                        "('T.BIRLES', '%1', 1, 'eski', now() - interval '3 h'), "
                                        "('T.BIRLES', '%1', 2, 'yeni', now() - interval '1 h'), "
                                        "('T.BIRLES', '%1', 4, 'orta', now() - interval '2 h'), "
                                        "('T.BIRLES', '%2', 5, 'tek', now())")
                             .arg(Urun, Urun2));
    QCOMPARE(say(adet), once + 3);
    for (int yukleme = 0; yukleme < 2; ++yukleme) {
        try {
            SqlCalistir(vt.db(), kit);
        } catch (const EDatabaseError& e) {
            QFAIL(qPrintable(e.metin()));
        }
        TSorgu q(vt.db(), QStringLiteral("select stok_kodu, miktar, sp_not from tb_sepet where "
                                         "cari_kodu = 'T.BIRLES' order by stok_kodu"));
        q.ac();
        QCOMPARE(q.kayitSayisi(), 2);
        QCOMPARE(q.alan(0, "stok_kodu").toString(), Urun2);
        QCOMPARE(q.alan(0, "miktar").toDouble(), 5.0);
        QCOMPARE(q.alan(1, "miktar").toDouble(), 7.0);
        QCOMPARE(q.alan(1, "sp_not").toString(), QStringLiteral("yeni"));
        QCOMPARE(say(adet), once + 1);
    }
    QVERIFY_THROWS_EXCEPTION(
        EDatabaseError,
        SqlCalistir(vt.db(), QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, "
                                            "miktar) values ('T.BIRLES', '%1', 1)")
                                 .arg(Urun)));
}

// Adding a product that is in the basket adds the quantity to its row, which passes to the
// user who added last; the writer comes from the session, not from the call.
void TstSepet::eklemeMiktariToplar() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    QVERIFY(bayi->acik());
    QVERIFY(plasiyer->acik());

    const TSorgu ilk = cagir(bayi->db(), ekle(Bayi, Urun, 3, QStringLiteral("ilk")));
    QCOMPARE(ilk.kayitSayisi(), 1);
    QCOMPARE(ilk.alan(0, "miktar").toDouble(), 3.0);
    QSqlRecord r = satir(Bayi, Urun);
    QCOMPARE(r.value("plasiyermi").toString(), QStringLiteral("H"));
    QCOMPARE(r.value("plasiyer_kodu").toString(), QString());
    QCOMPARE(r.value("kayit_id").toString(), Bayi);
    QCOMPARE(r.value("terminal_no").toInt(), 1);
    QCOMPARE(r.value("sp_not").toString(), QStringLiteral("ilk"));
    QCOMPARE(ilk.alan(0, "inckeyno").toInt(), r.value("inckeyno").toInt());

    // '' is the session's customer.
    const TSorgu ikinci = cagir(bayi->db(), ekle(QString(), Urun, 2));
    QCOMPARE(ikinci.alan(0, "inckeyno").toInt(), ilk.alan(0, "inckeyno").toInt());
    QCOMPARE(ikinci.alan(0, "miktar").toDouble(), 5.0);

    const TSorgu ucuncu = cagir(plasiyer->db(), ekle(Bayi, Urun, 4, QStringLiteral("plasiyer")));
    QCOMPARE(ucuncu.alan(0, "miktar").toDouble(), 9.0);
    r = satir(Bayi, Urun);
    QCOMPARE(r.value("inckeyno").toInt(), ilk.alan(0, "inckeyno").toInt());
    QCOMPARE(r.value("plasiyermi").toString(), QStringLiteral("E"));
    QCOMPARE(r.value("plasiyer_kodu").toString(), Plasiyer);
    QCOMPARE(r.value("kayit_id").toString(), Plasiyer);
    QCOMPARE(r.value("sp_not").toString(), QStringLiteral("plasiyer"));
}

// An update by key sets the values and hands the row to the user who wrote it.
void TstSepet::guncellemeSatiriDevralir() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    const int anahtar = cagir(plasiyer->db(), ekle(Bayi, Urun, 3)).alan(0, "inckeyno").toInt();
    const TSorgu q = cagir(bayi->db(), guncelle(anahtar, 12, QStringLiteral("acele")));
    QCOMPARE(q.alan(0, "miktar").toDouble(), 12.0);
    const QSqlRecord r = satir(Bayi, Urun);
    QCOMPARE(r.value("miktar").toDouble(), 12.0);
    QCOMPARE(r.value("cep_isk").toDouble(), 2.5);
    QCOMPARE(r.value("sp_not").toString(), QStringLiteral("acele"));
    QCOMPARE(r.value("plasiyermi").toString(), QStringLiteral("H"));
    QCOMPARE(r.value("kayit_id").toString(), Bayi);
}

// Ticking and the note change only their own column.
void TstSepet::secimVeNot() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const int anahtar = cagir(bayi->db(), ekle(Bayi, Urun, 3)).alan(0, "inckeyno").toInt();
    QCOMPARE(satir(Bayi, Urun).value("sp_onay").toInt(), 0);
    QCOMPARE(cagir(bayi->db(), sec(anahtar, 1)).alan(0, "sp_onay").toInt(), 1);
    QCOMPARE(satir(Bayi, Urun).value("sp_onay").toInt(), 1);
    cagir(bayi->db(), sec(anahtar, 0));
    QCOMPARE(satir(Bayi, Urun).value("sp_onay").toInt(), 0);
    const QString tam(35, QLatin1Char('x'));
    cagir(bayi->db(), notYaz(anahtar, tam));
    QCOMPARE(satir(Bayi, Urun).value("sp_not").toString(), tam);
    QCOMPARE(satir(Bayi, Urun).value("miktar").toDouble(), 3.0);
}

void TstSepet::yazmalarReddedilir_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<QString>("hedef");
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QString>("mesaj");
    const QString yetkiYok = QStringLiteral("Bu cari için yetkiniz yok: ") + DigerBayi;
    const QString uzunNot = QStringLiteral("Satır notu en fazla 35 karakter olabilir.");
    // hedef: whose row the call names; "silindi" the dealer's row, deleted before the call.
    QTest::newRow("başka bayiye ekleme") << Bayi << DigerBayi << "ekle" << yetkiYok;
    QTest::newRow("başka bayinin satırı, güncelleme")
        << Bayi << DigerBayi << "guncelle" << SatirYok;
    QTest::newRow("başka bayinin satırı, seçim") << Bayi << DigerBayi << "sec" << SatirYok;
    QTest::newRow("başka bayinin satırı, not") << Bayi << DigerBayi << "not" << SatirYok;
    QTest::newRow("silinen satır, güncelleme") << Bayi << "silindi"
                                               << "guncelle" << SatirYok;
    QTest::newRow("silinen satır, seçim") << Bayi << "silindi"
                                          << "sec" << SatirYok;
    QTest::newRow("silinen satır, not") << Bayi << "silindi"
                                        << "not" << SatirYok;
    QTest::newRow("uzun not, ekleme") << Bayi << Bayi << "ekle-uzun" << uzunNot;
    QTest::newRow("uzun not, güncelleme") << Bayi << Bayi << "guncelle-uzun" << uzunNot;
    QTest::newRow("uzun not") << Bayi << Bayi << "not-uzun" << uzunNot;
    QTest::newRow("sıfır miktar") << Bayi << Bayi << "ekle-sifir"
                                  << QStringLiteral(
                                         "Miktar 0'dan büyük ve en fazla 1.000.000 olmalıdır.");
    QTest::newRow("bilinmeyen ürün")
        << Bayi << Bayi << "ekle-yok" << QStringLiteral("Stok bulunamadı: T-YOK-999");
    QTest::newRow("oturumsuz ekleme") << QString() << Bayi << "ekle" << Oturumsuz;
    QTest::newRow("oturumsuz güncelleme") << QString() << Bayi << "guncelle" << Oturumsuz;
    QTest::newRow("oturumsuz seçim") << QString() << Bayi << "sec" << Oturumsuz;
    QTest::newRow("oturumsuz not") << QString() << Bayi << "not" << Oturumsuz;
}

// What a write may not do is refused with the server's clear text, and nothing is written.
void TstSepet::yazmalarReddedilir() {
    VERITABANI_GEREKLI();
    QFETCH(QString, kullanici);
    QFETCH(QString, hedef);
    QFETCH(QString, islem);
    QFETCH(QString, mesaj);
    calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_not) values "
                            "(:A, :U, 3, 'ilk'), (:B, :U2, 3, 'ilk')"),
             {Bayi, Urun, DigerBayi, Urun});
    const QString sahip = hedef == QLatin1String("silindi") ? Bayi : hedef;
    const int anahtar = satir(sahip, Urun).value("inckeyno").toInt();
    QVERIFY(anahtar > 0);
    if (hedef == QLatin1String("silindi"))
        calistir(QStringLiteral("delete from tb_sepet where inckeyno = :K"), {anahtar});
    const QString durum = QStringLiteral(
        "select string_agg(format('%s %s %s %s %s', cari_kodu, stok_kodu, miktar, sp_not, "
        "sp_onay), ';' order by inckeyno) from tb_sepet where cari_kodu in (:A, :B)");
    const auto oku = [&] {
        TSorgu q(m_vt->db(), durum);
        q.param("A", Bayi).param("B", DigerBayi).ac();
        return q.satirlar().value(0).value(0).toString();
    };
    const QString once = oku();

    const auto b = giris(kullanici);
    QVERIFY(b->acik());
    const QString uzun(36, QLatin1Char('x'));
    TCagri c;
    if (islem == QLatin1String("ekle"))
        c = ekle(hedef, Urun2, 1);
    else if (islem == QLatin1String("ekle-uzun"))
        c = ekle(hedef, Urun, 1, uzun);
    else if (islem == QLatin1String("ekle-sifir"))
        c = ekle(hedef, Urun, 0);
    else if (islem == QLatin1String("ekle-yok"))
        c = ekle(hedef, QStringLiteral("T-YOK-999"), 1);
    else if (islem == QLatin1String("guncelle"))
        c = guncelle(anahtar, 8);
    else if (islem == QLatin1String("guncelle-uzun"))
        c = guncelle(anahtar, 8, uzun);
    else if (islem == QLatin1String("sec"))
        c = sec(anahtar, 1);
    else if (islem == QLatin1String("not"))
        c = notYaz(anahtar, QStringLiteral("değişti"));
    else
        c = notYaz(anahtar, uzun);
    QCOMPARE(red(b->db(), c), mesaj);
    QCOMPARE(oku(), once);
}

// Two users adding the same products at the same moment end with one row per product holding
// both quantities.
void TstSepet::ayniUrunEszamanli() {
    VERITABANI_GEREKLI();
    TSorgu urunler(m_vt->db(), QStringLiteral("select stok_kodu from tblstsabit where stok_kodu "
                                              "like 'VLM-%' order by stok_kodu limit 40"));
    urunler.ac();
    QStringList kodlar;
    for (const QSqlRecord& r : urunler.satirlar())
        kodlar << r.value(0).toString();
    QCOMPARE(kodlar.size(), 40);

    const TEszamanliSonuc sonuc =
        EszamanliCalistir(m_vt->baglantiBilgisi(QStringLiteral("tst_sepet")), 2,
                          [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
                              // The dealer on two terminals: each login keeps the other's session.
                              const TDemoGirisi g = DemoGirisi(db, Bayi, sira + 1);
                              if (!g.kabul()) {
                                  hatalar
                                      << QStringLiteral("login: %1 %2").arg(g.sonuc).arg(g.hata);
                                  return;
                              }
                              for (const QString& kod : kodlar) {
                                  try {
                                      cagir(db, ekle(Bayi, kod, sira + 1));
                                  } catch (const EDatabaseError& e) {
                                      hatalar << e.metin();
                                  }
                              }
                          });
    QVERIFY2(sonuc.hatalar.isEmpty(), qPrintable(sonuc.hatalar.mid(0, 5).join('\n')));
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = :C"), {Bayi}),
             int(kodlar.size()));
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = :C and "
                                 "miktar <> 3"),
                  {Bayi}),
             0);
}

QTEST_GUILESS_MAIN(TstSepet)
#include "tst_sepet.moc"
