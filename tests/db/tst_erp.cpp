// The ERP save, called as the client calls it on logged-in connections: the document's header,
// lines and explanation fields land in the ERP tables together with the order's new state, the
// numbers of a series stay unique and gap-free under concurrent savers, a killed connection
// leaves all or nothing, a repeated request id writes nothing twice, a document that does not
// match its order leaves the order failed with the reason, and only sales support with a
// valid ERP login gets through.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "erp/FatUst.h"
#include "support/ArkaCagri.h"
#include "support/EszamanliBaglantilar.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TTestVeritabani.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlRecord>
#include <QUuid>
#include <QtTest>

#include <array>
#include <memory>

namespace {

// The dealer whose orders every case creates and init deletes again.
const QString Bayi = QStringLiteral("120.01.001");
const QString Plasiyer = QStringLiteral("plasiyer1");
const QString Destek = QStringLiteral("destek");
// A second support account, used where two support users work on the same order.
const QString Meslektas = QStringLiteral("tst_erp_meslektas");
// A support account created without any ERP login, for erpGirisi.
const QString Sifresiz = QStringLiteral("tst_erp_sifresiz");
const QString Urun = QStringLiteral("VLM-NVF-10001");
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
const QString ErpKullanici = QStringLiteral("TSTERP");
// Holds a non-ASCII character, so the server's storage and comparison of the ERP password must
// keep multibyte text intact.
const QString ErpSifre = QStringLiteral("Erp.1ş");
// The number of parallel savers in eszamanliKaydediciler and of tst_erp_N accounts created for
// them; also the size of the per-saver counts.
constexpr int Kaydedici = 5;
// These texts are compared exactly with the server's refusals, so they must match its messages
// character for character.
const QString SadeceDestek =
    QStringLiteral("Bu işlem yalnızca satış destek kullanıcılarına açıktır.");
const QString Aktarilmis = QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..");
const QString ErpGirisiYok = QStringLiteral("ERP kullanıcı adı ya da şifresi geçersiz.");
const QString SirketKapali =
    QStringLiteral("ERP şirketi açılmamış: kullanıcı adı ya da şifresi geçersiz.");

QString yeniTalep() {
    // A fresh request id for each save; reusing one on purpose is what tekrarlananIstek and
    // kesilenKayit test.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
QString kaydedici(int i) {
    // Account names start at 1: kaydedici(0) is tst_erp_1.
    return QStringLiteral("tst_erp_%1").arg(i + 1);
}

TCagri sirketAc(int sube) {
    // Each TCagri pairs an EXEC text with its values, in the order of its :NAME placeholders.
    return {"EXEC ap_ErpSirketAc :SUBEKODU", {sube}};
}
TCagri sirketKapat() {
    return {"EXEC ap_ErpSirketKapat", {}};
}
TCagri siradakiNo(const QString& seri) {
    return {"EXEC ap_ErpSiradakiNo :SERI", {seri}};
}
TCagri ust(int no) {
    return {"EXEC ap_SiparisBaslik :SIPARISNO", {no}};
}
TCagri kalemler(int no) {
    return {"EXEC ap_SiparisDetayKalem :siparis_no", {no}};
}
TCagri kaydet(int no, const QJsonObject& belge, const QString& talep) {
    // The document goes to the server as compact JSON text, together with the order number and the
    // request id.
    return {"EXEC ap_ErpSiparisKaydet :SIPARISNO,:BELGE,:TALEPID",
            {no, QString::fromUtf8(QJsonDocument(belge).toJson(QJsonDocument::Compact)), talep}};
}
TCagri kilitle(int no) {
    return {"EXEC ap_SiparisKilitle :SIPARISNO,:SIFRE,:ACIKLAMA",
            {no, QStringLiteral("gizli"), QStringLiteral("bakılıyor")}};
}

// The document the transfer builds for order `no` from what session `db` may read, through the
// document API's method numbers, or an empty object when the order no longer waits.
// `kosullu`: the branch and the customer both ask for condition prices.
QJsonObject belgeYap(const QSqlDatabase& db, int no, bool kosullu = false,
                     const QString& belgeNo = QString(), const QString& seri = "VLM") {
    // Reads the header through the same session that will save, so it only sees what that session
    // may read.
    const TSorgu ustSorgu = CagriYap(db, ust(no));
    // An order with no row or no longer in state H gets an empty object, which the parallel savers
    // use to skip orders already taken.
    if (ustSorgu.bos() || ustSorgu.alan(0, "onaylanmis").toString() != QStringLiteral("H"))
        return {};
    const QSqlRecord o = ustSorgu.satirlar().first();
    // A fixed date, so belgeAlanlari can expect it back in TARIH and SIPARIS_TEST.
    const QDate bugun(2026, 12, 1);
    FatUst u;
    // An empty belgeNo leaves the number to the server, which then takes the series' next one;
    // numaraKurallari checks both ways.
    u.yaz(6, belgeNo);
    u.yaz(4, o.value("kayit_carikodu").toString());
    for (int n : {8, 58, 74, 72, 148})
        u.yaz(n, bugun);
    u.yaz(56, false);
    u.kosulluYap(kosullu);
    u.yaz(62, o.value("kart_plasiyer_kodu").toString());
    u.yaz(20, QString::number(no));
    u.yaz(106, o.value("SEVKTIPI").toString());
    u.yaz(108, o.value("SEVKFIRMA").toString());
    const QString sipNot = o.value("siparis_not").toString();
    // The note is cut into three 100-character pieces; a 250-character note gives 100, 100 and 50,
    // and mid past the end gives an empty piece.
    u.yaz(116, sipNot.mid(0, 100));
    u.yaz(118, sipNot.mid(100, 100));
    u.yaz(120, sipNot.mid(200, 100));
    // Orders placed by a representative carry that representative's code here, other orders the
    // customer's code.
    u.yaz(122, o.value("plasiyermi").toString() == QStringLiteral("E")
                   ? o.value("plasiyer_kodu").toString()
                   : o.value("kayit_carikodu").toString());
    // The freight text and amount are written only for orders with freight.
    if (o.value("ISNAKLIYE").toBool()) {
        u.yaz(128, QStringLiteral("NAKLİYE YAZILACAK"));
        u.yaz(42, o.value("NAKLIYE_TUTAR").toDouble());
    }
    // Each line's price is the gross price times the customer multiplier from the header.
    const double carpan = o.value("CARICARPAN").toDouble();
    const TSorgu k = CagriYap(db, kalemler(no));
    for (const QSqlRecord& r : k.satirlar()) {
        FatKalem& s = u.kalemEkle(r.value("STOK_KODU").toString());
        s.yaz(8, r.value("MIKTAR").toDouble());
        s.yaz(112, r.value("DEPO_KODU").toInt());
        s.yaz(158, QStringLiteral("AD"));
        s.yaz(32, QStringLiteral("AD"));
        s.yaz(36, r.value("brutfiyat").toDouble() * carpan);
        s.yaz(22, r.value("KDV_ORANI").toDouble());
        // isk1 to isk6 of the line go, in that order, to these six fields.
        const int iskontolar[] = {24, 26, 192, 234, 236, 238};
        for (int i = 0; i < 6; ++i)
            s.yaz(iskontolar[i], r.value(QStringLiteral("isk%1").arg(i + 1)).toDouble());
        s.yaz(18, r.value("brutfiyat").toDouble());
        // Only conditional documents get these two values; 7.5 comes back as KOSUL_FIYAT in
        // belgeAlanlari.
        if (kosullu) {
            s.yaz(38, 7.5);
            s.yaz(84, 2.5);
        }
        s.yaz(54, r.value("sp_not").toString());
    }
    QJsonObject b = u.json();
    b.insert("seri", seri);
    // The answer text that belgeAlanlari expects back in siparis_yanit after the save.
    b.insert("yanit", QStringLiteral("Hazırlanıyor"));
    return b;
}

// One line of a test order.
struct TSatir {
    QString urun;
    double brut;
    double miktar;
    double isk1;
    double isk2;
    double kdv;
    QString not_;
};

} // namespace

// Cases share one test database and the support accounts created in initTestCase; init deletes the
// orders and documents before each case, but never resets the series counters, so expected numbers
// are always read from the server first.
class TstErp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void belgeAlanlari_data();
    void belgeAlanlari();
    void numaraKurallari_data();
    void numaraKurallari();
    void meslektasAktarmis();
    void meslektasKilidi();
    void eszamanliKaydediciler();
    void kesilenKayit();
    void tekrarlananIstek();
    void uymayanBelge_data();
    void uymayanBelge();
    void erpGirisi();
    void destekDisiReddedilir_data();
    void destekDisiReddedilir();

private:
    // Each returned object keeps its session open for as long as the caller holds it.
    std::unique_ptr<TOturumluBaglanti> giris(const QString& kod, bool plasiyer = true) const;
    int siparis(const QList<TSatir>& satirlar, const QString& sipNot = QStringLiteral("not"),
                bool nakliye = false) const;
    // The order, its documents and the series counter as one text, to show that a refused or
    // cut call wrote nothing.
    QString durum(int no) const;
    // Reading the next number does not use it up: the save that follows gets the same number, as
    // belgeAlanlari checks.
    QString siradaki(const QSqlDatabase& db, const QString& seri = "VLM") const {
        return CagriYap(db, siradakiNo(seri)).alan(0, "belge_no").toString();
    }
    // Runs on the setup connection, outside any session, for setup and for checking what a call
    // wrote.
    QVariant deger(const QString& sql, const QVariantList& degerler = {}) const {
        return TekDeger(m_vt->db(), sql, degerler);
    }
    void yap(const QString& sql, const QVariantList& degerler = {}) const {
        SqlYap(m_vt->db(), sql, degerler);
    }

    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstErp::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    QStringList destekler{Meslektas, Sifresiz};
    for (int i = 0; i < Kaydedici; ++i)
        destekler << kaydedici(i);
    for (const QString& kod : destekler) {
        const bool erp = kod != Sifresiz;
        // ON CONFLICT DO NOTHING lets a rerun on the same database keep the accounts already
        // there; the stored password is the server's digest of the same uppercase MD5 form that
        // logins send.
        yap(QStringLiteral("INSERT INTO tb_plasiyer (PLASIYER_GIRIS_KODU, ADI, SIFRE, "
                           "KULLANICITIPI, NETSISADI, NETSISFIFRE) VALUES (:K, 'ERP Deneme', "
                           "fn_SifreOzeti(upper(md5('1234'))), 2, :A, af_Kodla(:S)) "
                           "ON CONFLICT (PLASIYER_GIRIS_KODU) DO NOTHING"),
            {kod, erp ? ErpKullanici : QString(), erp ? ErpSifre : QString()});
    }
    // Registers the ERP user with the server; erpGirisi changes and then restores this password.
    yap(QStringLiteral("SELECT fn_ErpKullaniciKur(:A, :S)"), {ErpKullanici, ErpSifre});
    // Branch 0 gets E and branch 1 H, which belgeAlanlari expects back in C_YEDEK16; the upsert
    // overwrites values left from an earlier run.
    yap(QStringLiteral("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (0, 'E'), (1, 'H') "
                       "ON CONFLICT (SUBE_KODU) DO UPDATE SET C_YEDEK16 = EXCLUDED.C_YEDEK16"));
    // An empty string means the demo password was set; true for the support and representative
    // accounts, false for the dealer.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false), QString());
}

void TstErp::cleanupTestCase() {
    m_vt.reset();
}

void TstErp::init() {
    // When initTestCase skipped, init runs anyway and must not touch a missing database.
    if (!m_vt)
        return;
    yap(QStringLiteral("delete from tb_siparis where cari_kodu = :A"), {Bayi});
    // Lines and extra fields are found through their headers, so they go before the headers are
    // deleted; TALEP_ID or the TST prefix marks documents these cases wrote.
    yap(QStringLiteral("delete from TBLSIPATRA where FISNO in (select FATIRS_NO from TBLSIPAMAS "
                       "where TALEP_ID is not null or FATIRS_NO like 'TST%')"));
    yap(QStringLiteral("delete from TBLFATUEK where FATIRSNO in (select FATIRS_NO from TBLSIPAMAS "
                       "where TALEP_ID is not null or FATIRS_NO like 'TST%')"));
    yap(QStringLiteral("delete from TBLSIPAMAS where TALEP_ID is not null or FATIRS_NO like "
                       "'TST%'"));
    // Clears the condition code that only the conditional row of belgeAlanlari sets.
    yap(QStringLiteral("update tb_carisabit set kosul_kodu = '' where cari_kod = :A"), {Bayi});
}

std::unique_ptr<TOturumluBaglanti> TstErp::giris(const QString& kod, bool plasiyer) const {
    auto b = std::make_unique<TOturumluBaglanti>(*m_vt, kod, 1, plasiyer);
    // A failed login only warns, so the case's own checks report what went wrong.
    if (!b->acik())
        qWarning("login of %s: %s", qPrintable(kod), qPrintable(b->hata()));
    return b;
}

int TstErp::siparis(const QList<TSatir>& satirlar, const QString& sipNot, bool nakliye) const {
    // Every order belongs to the dealer, comes from representative P01, and gets freight of 125.5
    // only when asked.
    const int no =
        deger(QStringLiteral("insert into tb_siparis (cari_kodu, kayit_carikodu, genel_toplam, "
                             "siparis_not, sevktipi, sevkfirma, isnakliye, nakliye_tutar, "
                             "plasiyermi, plasiyer_kodu) values (:A, :B, 1, :N, 'BVAR', 'Kargo', "
                             ":I, :T, 'E', 'P01') returning siparis_no"),
              {Bayi, Bayi, sipNot, nakliye, nakliye ? 125.5 : 0.0})
            .toInt();
    int sira = 0;
    for (const TSatir& s : satirlar) {
        // Discounts apply one after the other: gross 100 with 10 and 5 gives 100 × 0.9 × 0.95 =
        // 85.5 net, 171 for quantity 2 and 205.2 with 20 percent VAT.
        const double net = s.brut * (1 - s.isk1 / 100) * (1 - s.isk2 / 100);
        // Lines are numbered from 1 in list order and all use depot 2.
        yap(QStringLiteral("insert into tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, "
                           "miktar, brutfiyat, isk1, isk2, netfiyat, nettoplam, kdv_orani, "
                           "kdvli_toplam, sp_not, depo_kodu) values (:N, :S, :C, :U, :M, :B, :I, "
                           ":I2, :NF, :NT, :K, :KT, :SN, 2)"),
            {no, ++sira, Bayi, s.urun, s.miktar, s.brut, s.isk1, s.isk2, net, net * s.miktar, s.kdv,
             net * s.miktar * (1 + s.kdv / 100), s.not_});
    }
    return no;
}

QString TstErp::durum(int no) const {
    // concat_ws skips null parts; any write to the order, its documents, their lines or any series
    // counter changes the text, so comparing it before and after proves nothing was written.
    return deger(QStringLiteral(
                     "select concat_ws(' / ', (select format('%s %s %s %s', onaylanmis, "
                     "entegre_no, aktaran, hataack) from tb_siparis where siparis_no = :N), "
                     "(select string_agg(FATIRS_NO, ',') from TBLSIPAMAS where ACIKLAMA = :T "
                     "and FTIRSIP = '6'), (select count(*) from TBLSIPATRA t join TBLSIPAMAS m "
                     "on m.FATIRS_NO = t.FISNO where m.ACIKLAMA = :T2), (select string_agg("
                     "SERI || SON_NO, ',' order by SERI) from TBLSERINO))"),
                 {no, QString::number(no), QString::number(no)})
        .toString();
}

void TstErp::belgeAlanlari_data() {
    QTest::addColumn<bool>("kosullu");
    QTest::addColumn<int>("sube");
    // The normal order uses branch 1 and the conditional one branch 0, matching the values stored
    // in initTestCase.
    QTest::newRow("normal sipariş") << false << 1;
    QTest::newRow("koşullu sipariş") << true << 0;
}

void TstErp::belgeAlanlari() {
    QFETCH(bool, kosullu);
    QFETCH(int, sube);
    if (kosullu)
        yap(QStringLiteral("update tb_carisabit set kosul_kodu = 'K1' where cari_kod = :A"),
            {Bayi});
    const auto destek = giris(Destek);
    // 250 characters: 100 a, 100 ş and 50 c, so the 100-character pieces must be counted in
    // characters; ACIK9 then holds exactly the 100 ş.
    const QString sipNot = QString(100, 'a') + QString(100, QChar(u'ş')) + QString(50, 'c');
    // The second product carries a _K2 suffix, which the saved line shows without it.
    const int no = siparis({{Urun, 100, 2, 10, 5, 20, QStringLiteral("kırmızı olsun")},
                            {Urun2 + QStringLiteral("_K2"), 40, 3, 0, 0, 10, QString()}},
                           sipNot, true);

    const TSorgu sirket = CagriYap(destek->db(), sirketAc(sube));
    // The company answer shows the branch setting for conditional prices.
    QCOMPARE(sirket.alan(0, "C_YEDEK16").toString(), QString(kosullu ? "E" : "H"));
    QCOMPARE(CagriYap(destek->db(), ust(no)).alan(0, "ISKOSUL").toBool(), kosullu);
    // Read before the save, which must then use exactly this number.
    const QString beklenen = siradaki(destek->db());
    const TSorgu q =
        CagriYap(destek->db(), kaydet(no, belgeYap(destek->db(), no, kosullu), yeniTalep()));
    QCOMPARE(q.alan(0, "HATA").toString(), QString());
    QVERIFY(q.alan(0, "BASARILI").toBool());
    const QString belgeNo = q.alan(0, "BELGE_NO").toString();
    QCOMPARE(belgeNo, beklenen);

    // After the save the order is approved, integrated, carries the document number and the saving
    // user, and the answer text from the document.
    QCOMPARE(deger(QStringLiteral("select format('%s|%s|%s|%s|%s', onaylanmis, entegre, "
                                  "entegre_no, aktaran, siparis_yanit) from tb_siparis "
                                  "where siparis_no = :N"),
                   {no})
                 .toString(),
             QStringLiteral("E|E|%1|destek|Hazırlanıyor").arg(belgeNo));
    // The general total 337.20 is the net 291 plus the VAT 46.20, and the discount 29.00 is 320
    // minus 291; the freight 125.50 is stored but not added.
    QCOMPARE(deger(QStringLiteral("select format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', "
                                  "CARI_KODU, TARIH, SIPARIS_TEST, KDV_DAHILMI, KOSULLU, "
                                  "PLA_KODU, ACIKLAMA, NAKLIYE_TUTAR, SUBE_KODU, BRUTTUTAR, "
                                  "SAT_ISKT, KDV, GENELTOPLAM, KAYITYAPANKUL) from TBLSIPAMAS "
                                  "where FATIRS_NO = :B and FTIRSIP = '6'"),
                   {belgeNo})
                 .toString(),
             // 200 + 120 brut; 171 + 120 net; VAT 34.20 + 12.00.
             QStringLiteral("%1|2026-12-01|2026-12-01|H|%2|P01|%3|125.50|%4|320.00|29.00|46.20|"
                            "337.20|DESTEK")
                 .arg(Bayi, kosullu ? "E" : "H", QString::number(no), QString::number(sube)));
    // The first line is the worked example from siparis: 85.5 net, discounts 10 and 5, VAT 20; the
    // second has no discount. %3 is the dealer code, %4 the condition price.
    QCOMPARE(deger(QStringLiteral(
                       "select string_agg(format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', "
                       "STRA_SIPKONT, STOK_KODU, STHAR_GCMIK, DEPO_KODU, STHAR_BF, "
                       "round(STHAR_NF::numeric, 4), STHAR_SATISK, STHAR_SATISK2, STHAR_KDV, "
                       "STHAR_ACIKLAMA, SATIRNOT, STHAR_FIAT, KOSUL_FIYAT, STHAR_HTUR), ';' "
                       "order by STRA_SIPKONT) from TBLSIPATRA where FISNO = :B and "
                       "STHAR_FTIRSIP = '6'"),
                   {belgeNo})
                 .toString(),
             QStringLiteral("1|%1|2|2|100|85.5000|10|5|20|%3|kırmızı olsun|100|%4|H;"
                            "2|%2|3|2|40|40.0000|0|0|10|%3||40|%4|H")
                 .arg(Urun, Urun2, Bayi, kosullu ? "7.5" : "0"));
    // The note lengths 100, 100 and 50 come from the split in belgeAlanlari; P01 is the
    // representative, and the freight text is present because the order has freight.
    QCOMPARE(deger(QStringLiteral("select concat_ws('|', CKOD, ACIK3, ACIK4, length(ACIK8), "
                                  "length(ACIK9), length(ACIK10), ACIK11, ACIK14, ACIK1) "
                                  "from TBLFATUEK where FATIRSNO = :B and FKOD = '6'"),
                   {belgeNo})
                 .toString(),
             QStringLiteral("%1|BVAR|Kargo|100|100|50|P01|NAKLİYE YAZILACAK|").arg(Bayi));
    QCOMPARE(deger(QStringLiteral("select ACIK9 from TBLFATUEK where FATIRSNO = :B"), {belgeNo})
                 .toString(),
             QString(100, QChar(u'ş')));
}

// Each row gives a document number to send (empty: none) and the exact refusal expected.
void TstErp::numaraKurallari_data() {
    QTest::addColumn<QString>("verilen");
    // Empty: accepted.
    QTest::addColumn<QString>("red");
    QTest::newRow("15 karakter") << "TST000000000007"
                                 << "";
    QTest::newRow("boş: serinin sıradakisi") << ""
                                             << "";
    QTest::newRow("14 karakter") << "TST00000000007"
                                 << "Sipariş numarası 15 karakter olmalıdır: TST00000000007";
    QTest::newRow("16 karakter") << "TST0000000000007"
                                 << "Sipariş numarası 15 karakter olmalıdır: TST0000000000007";
    // VAR is replaced in the case by a number already used in the ERP, which is then added to the
    // refusal text.
    QTest::newRow("var olan") << "VAR"
                              << "Bu sipariş numarası kullanılmış: ";
}

void TstErp::numaraKurallari() {
    QFETCH(QString, verilen);
    QFETCH(QString, red);
    const auto destek = giris(Destek);
    CagriYap(destek->db(), sirketAc(0));
    const int no = siparis({{Urun, 10, 1, 0, 0, 20, QString()}});
    if (verilen == QStringLiteral("VAR")) {
        // The smallest VLM document number already in the ERP, so the number is sure to be taken.
        verilen = deger(QStringLiteral("select min(FATIRS_NO) from TBLSIPAMAS where FTIRSIP = '6' "
                                       "and FATIRS_NO like 'VLM%'"))
                      .toString();
        QVERIFY(!verilen.isEmpty());
        red += verilen;
    }
    // With a given number the save must keep it; without one it must take the series' next.
    const QString beklenen = verilen.isEmpty() ? siradaki(destek->db()) : verilen;
    if (verilen.isEmpty()) {
        // Above every number the ERP already holds.
        QVERIFY(beklenen > deger(QStringLiteral("select max(FATIRS_NO) from TBLSIPAMAS where "
                                                "FATIRS_NO like 'VLM%' and length(FATIRS_NO) = 15"))
                               .toString());
    }
    const QString once = durum(no);
    const TCagri c = kaydet(no, belgeYap(destek->db(), no, false, verilen), yeniTalep());
    // A refused save must return exactly the expected message and write nothing.
    if (!red.isEmpty()) {
        QCOMPARE(CagriReddi(destek->db(), c), red);
        QCOMPARE(durum(no), once);
        return;
    }
    const TSorgu q = CagriYap(destek->db(), c);
    QCOMPARE(q.alan(0, "BELGE_NO").toString(), beklenen);
    QCOMPARE(deger(QStringLiteral("select entegre_no from tb_siparis where siparis_no = :N"), {no})
                 .toString(),
             beklenen);
    // The next automatic number follows on without a gap.
    if (verilen.isEmpty())
        QCOMPARE(siradaki(destek->db()).right(12).toLongLong(),
                 beklenen.right(12).toLongLong() + 1);
}

// Two staff transfer the same order one after the other: the second is refused and writes
// nothing.
void TstErp::meslektasAktarmis() {
    const auto destek = giris(Destek);
    const auto meslektas = giris(Meslektas);
    CagriYap(destek->db(), sirketAc(0));
    CagriYap(meslektas->db(), sirketAc(0));
    const int no = siparis({{Urun, 10, 1, 0, 0, 20, QString()}});
    // Built while the order still waits; after the colleague's save belgeYap would return an empty
    // object.
    const QJsonObject ikinci = belgeYap(destek->db(), no);
    QVERIFY(CagriYap(meslektas->db(), kaydet(no, belgeYap(meslektas->db(), no), yeniTalep()))
                .alan(0, "BASARILI")
                .toBool());
    const QString once = durum(no);
    // The second save reaches the server with a document that was valid when built, and must still
    // be refused.
    QCOMPARE(CagriReddi(destek->db(), kaydet(no, ikinci, yeniTalep())), Aktarilmis);
    QCOMPARE(durum(no), once);
    QCOMPARE(deger(QStringLiteral("select aktaran from tb_siparis where siparis_no = :N"), {no})
                 .toString(),
             Meslektas);
}

void TstErp::meslektasKilidi() {
    const auto destek = giris(Destek);
    const auto meslektas = giris(Meslektas);
    CagriYap(destek->db(), sirketAc(0));
    const int no = siparis({{Urun, 10, 1, 0, 0, 20, QString()}});
    const QJsonObject belge = belgeYap(destek->db(), no);
    // The colleague locks the order on a session that has not opened the company.
    CagriYap(meslektas->db(), kilitle(no));
    const QString once = durum(no);
    const QString red = CagriReddi(destek->db(), kaydet(no, belge, yeniTalep()));
    // Only the start of the message is checked, so the rest may vary.
    QVERIFY2(red.startsWith(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız...")),
             qPrintable(red));
    QCOMPARE(durum(no), once);
}

// Five staff run the desk over the same orders at once: each order becomes exactly one
// document, and the numbers taken are consecutive from the one shown before.
void TstErp::eszamanliKaydediciler() {
    const auto destek = giris(Destek);
    CagriYap(destek->db(), sirketAc(0));
    // The first number shown before any saver starts; the documents must begin with it.
    const QString ilk = siradaki(destek->db());
    constexpr int Adet = 20;
    QList<int> siparisler;
    for (int i = 0; i < Adet; ++i)
        siparisler << siparis({{Urun, 10.0 + i, 1, 0, 0, 20, QString()}});
    // Each saver counts only in its own slot, so the counts need no sharing between savers.
    std::array<int, Kaydedici> kaydedilen{};
    const TEszamanliSonuc sonuc = EszamanliCalistir(
        m_vt->baglantiBilgisi(QStringLiteral("tst_erp")), Kaydedici,
        [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
            // Each saver logs in on its own connection with its own account, tst_erp_1 to
            // tst_erp_5.
            const TDemoGirisi g = DemoGirisi(db, kaydedici(sira), 1, true);
            if (!g.kabul()) {
                hatalar << QStringLiteral("login: %1 %2").arg(g.sonuc).arg(g.hata);
                return;
            }
            try {
                CagriYap(db, sirketAc(0));
                for (int j = 0; j < Adet; ++j) {
                    // Saver sira starts at order sira × 4 and wraps around: saver 0 starts at
                    // order 0, saver 4 at order 16, so they begin apart and then meet on the same
                    // orders.
                    const int no = siparisler[(j + sira * 4) % Adet];
                    const QJsonObject belge = belgeYap(db, no);
                    // An order already taken by another saver is skipped before it is sent.
                    if (belge.isEmpty())
                        continue;
                    try {
                        const TSorgu q = CagriYap(db, kaydet(no, belge, yeniTalep()));
                        if (q.alan(0, "BASARILI").toBool())
                            ++kaydedilen[sira];
                        else
                            hatalar << q.alan(0, "HATA").toString();
                    } catch (const EDatabaseError& e) {
                        // A colleague was quicker: the desk skips the order.
                        if (e.metin() != Aktarilmis)
                            hatalar << e.metin();
                    }
                }
            } catch (const EDatabaseError& e) {
                // Catches failures of opening the company or building a document, which end this
                // saver's run.
                hatalar << e.metin();
            }
        });
    QVERIFY2(sonuc.hatalar.isEmpty(), qPrintable(sonuc.hatalar.join('\n')));
    int toplam = 0;
    for (int n : kaydedilen)
        toplam += n;
    // Twenty saves in total means each order was saved exactly once.
    QCOMPARE(toplam, Adet);
    QCOMPARE(deger(QStringLiteral("select count(*) from tb_siparis where cari_kodu = :A and "
                                  "onaylanmis = 'E' and entegre_no <> ''"),
                   {Bayi})
                 .toInt(),
             Adet);
    // One document per order, and the numbers one after the other.
    QCOMPARE(deger(QStringLiteral("select count(distinct ACIKLAMA) || '/' || count(*) || '/' || "
                                  "min(FATIRS_NO) || '/' || (max(right(FATIRS_NO, 12)::bigint) - "
                                  "min(right(FATIRS_NO, 12)::bigint) + 1) from TBLSIPAMAS "
                                  "where TALEP_ID is not null"))
                 .toString(),
             QStringLiteral("%1/%1/%2/%1").arg(Adet).arg(ilk));
    // Every order's stored number must point to the document written for that order.
    QCOMPARE(deger(QStringLiteral("select count(*) from tb_siparis s where s.cari_kodu = :A and "
                                  "not exists (select from TBLSIPAMAS m where m.FATIRS_NO = "
                                  "s.entegre_no and m.ACIKLAMA = s.siparis_no::text)"),
                   {Bayi})
                 .toInt(),
             0);
}

// A save whose connection dies with the header and lines written but the explanation fields
// waiting leaves no document, the order waiting and the number free; the same request id
// then saves it once with that number.
void TstErp::kesilenKayit() {
    const auto destek = giris(Destek);
    CagriYap(destek->db(), sirketAc(0));
    const int no = siparis({{Urun, 10, 1, 0, 0, 20, QString()}, {Urun2, 5, 2, 0, 0, 20, "x"}});
    const QString beklenen = siradaki(destek->db());
    const QJsonObject belge = belgeYap(destek->db(), no);
    const QString talep = yeniTalep();
    const QString once = durum(no);

    // An owner connection without session, which can lock a table the client role cannot.
    QSqlDatabase engel = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    QVERIFY(engel.isOpen());
    QVERIFY(engel.transaction());
    // A SHARE lock in an open transaction makes any write to TBLFATUEK wait until the lock is
    // released.
    SqlCalistir(engel, QStringLiteral("lock table TBLFATUEK in share mode"));
    {
        // Opens the company and saves in the background as tst_erp_1, with the request id that the
        // later save reuses.
        TArkaCagri kayit(*m_vt, kaydedici(0), QList<TCagri>{sirketAc(0), kaydet(no, belge, talep)},
                         1, true);
        QSqlDatabase gozcu = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
        // Waits up to 30 seconds until the save either finishes or is seen waiting for a lock.
        QTRY_VERIFY_WITH_TIMEOUT(kayit.bitti() || kilitteBekliyor(gozcu, kayit.pid()), 30000);
        // A finished save would mean the lock did not stop it, and the case could not test the
        // cut.
        QVERIFY2(!kayit.bitti(), qPrintable(kayit.hata()));
        // Exactly one lock not yet granted, on TBLFATUEK, shows the save is waiting there and not
        // elsewhere.
        QCOMPARE(TekDeger(gozcu,
                          QStringLiteral("select count(*) from pg_locks where pid = :P and not "
                                         "granted and relation = 'dbo.tblfatuek'::regclass"),
                          {kayit.pid()})
                     .toInt(),
                 1);
        // Ends the saver's server process, which rolls back its open transaction.
        TekDeger(gozcu, QStringLiteral("select pg_terminate_backend(:P)"), {kayit.pid()});
        kayit.bekle();
        // The background call must report the lost connection.
        QVERIFY(!kayit.hata().isEmpty());
    }
    // Rolling back releases the SHARE lock, so the next save can write.
    QVERIFY(engel.rollback());
    // Nothing from the cut save remains.
    QCOMPARE(durum(no), once);

    // The same request id now saves normally and gets the number the cut save would have taken.
    const TSorgu q = CagriYap(destek->db(), kaydet(no, belge, talep));
    QCOMPARE(q.alan(0, "BELGE_NO").toString(), beklenen);
    // Both lines of the order are written once.
    QCOMPARE(deger(QStringLiteral("select count(*) from TBLSIPATRA where FISNO = :B"), {beklenen})
                 .toInt(),
             2);
}

void TstErp::tekrarlananIstek() {
    const auto destek = giris(Destek);
    CagriYap(destek->db(), sirketAc(0));
    const int no = siparis({{Urun, 10, 1, 0, 0, 20, QString()}});
    const QJsonObject belge = belgeYap(destek->db(), no);
    const QString talep = yeniTalep();
    const QString ilk =
        CagriYap(destek->db(), kaydet(no, belge, talep)).alan(0, "BELGE_NO").toString();
    const QString sonra = durum(no);
    // The repeat must answer with the first save's result and write nothing new.
    const TSorgu tekrar = CagriYap(destek->db(), kaydet(no, belge, talep));
    QCOMPARE(tekrar.alan(0, "BELGE_NO").toString(), ilk);
    QVERIFY(tekrar.alan(0, "BASARILI").toBool());
    QCOMPARE(durum(no), sonra);
    // The same id for another order is not an answer to it.
    const int baska = siparis({{Urun, 10, 1, 0, 0, 20, QString()}});
    // Any refusal will do; the message is not compared.
    QVERIFY(
        !CagriReddi(destek->db(), kaydet(baska, belgeYap(destek->db(), baska), talep)).isEmpty());
}

// Each row names the document field that is altered and the exact reason the server must give.
void TstErp::uymayanBelge_data() {
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("hata");
    QTest::newRow("fiyat") << "brut_fiyat"
                           << "Belgenin 1. kalemi siparişinkinden farklı.";
    QTest::newRow("_K kesilmemiş") << "stok_kodu"
                                   << "Belgenin 1. kalemi siparişinkinden farklı.";
    QTest::newRow("cari") << "cari_kodu"
                          << "Belgenin cari kodu siparişinkinden farklı: 120.02.001";
    QTest::newRow("kalem eksik") << "kalemler"
                                 << "Belgenin kalemleri siparişinkilerle aynı değil.";
}

// A document that does not match its order is not written: the order fails with the reason
// (for the desk's "Hata Göster"), gives its number back, and goes through after "Tekrar Dene".
void TstErp::uymayanBelge() {
    QFETCH(QString, alan);
    QFETCH(QString, hata);
    const auto destek = giris(Destek);
    CagriYap(destek->db(), sirketAc(0));
    // The product carries a _K1 suffix; the right document names it without it, and the row that
    // puts the suffix back is refused.
    const int no = siparis({{Urun + QStringLiteral("_K1"), 10, 1, 0, 0, 20, QString()}});
    const QString beklenen = siradaki(destek->db());
    const QJsonObject dogru = belgeYap(destek->db(), no);
    // dogru stays unchanged for the second try.
    QJsonObject belge = dogru;
    if (alan == QStringLiteral("cari_kodu")) {
        belge.insert("cari_kodu", QStringLiteral("120.02.001"));
    } else if (alan == QStringLiteral("kalemler")) {
        belge.insert("kalemler", QJsonArray());
    } else {
        // QJson values are copies, so the edited line and array must be written back with k[0] = s
        // and insert.
        QJsonArray k = belge.value("kalemler").toArray();
        QJsonObject s = k[0].toObject();
        if (alan == QStringLiteral("brut_fiyat"))
            s.insert(alan, 9.0);
        else
            s.insert(alan, Urun + QStringLiteral("_K1"));
        k[0] = s;
        belge.insert("kalemler", k);
    }
    const TSorgu q = CagriYap(destek->db(), kaydet(no, belge, yeniTalep()));
    // A mismatch does not throw: the save answers with BASARILI false and the reason in HATA.
    QVERIFY(!q.alan(0, "BASARILI").toBool());
    QCOMPARE(q.alan(0, "HATA").toString(), hata);
    // The order is marked X with the same reason stored.
    QCOMPARE(deger(QStringLiteral("select onaylanmis || ' ' || hataack from tb_siparis "
                                  "where siparis_no = :N"),
                   {no})
                 .toString(),
             QStringLiteral("X ") + hata);
    QCOMPARE(deger(QStringLiteral("select count(*) from TBLSIPAMAS where ACIKLAMA = :N"),
                   {QString::number(no)})
                 .toInt(),
             0);
    // The number held for the failed save is free again.
    QCOMPARE(siradaki(destek->db()), beklenen);
    // A failed order is not saved again until it waits again.
    QCOMPARE(CagriReddi(destek->db(), kaydet(no, dogru, yeniTalep())), Aktarilmis);
    // Puts the order back in the waiting state.
    CagriYap(destek->db(), {"EXEC ap_SiparisTekrarDene :SIPARISNO", {no}});
    // Built anew, since belgeYap returns an empty object for an order that is not in state H.
    const TSorgu sonra =
        CagriYap(destek->db(), kaydet(no, belgeYap(destek->db(), no), yeniTalep()));
    // The retry takes the number freed by the failed save.
    QCOMPARE(sonra.alan(0, "BELGE_NO").toString(), beklenen);
    QCOMPARE(deger(QStringLiteral("select stok_kodu from TBLSIPATRA where FISNO = :B"), {beklenen})
                 .toString(),
             Urun);
}

// The ERP login stays on the server: a support user without one cannot open the company, a
// save needs an opened company, and a new ERP password closes what was opened with the old.
void TstErp::erpGirisi() {
    const auto sifresiz = giris(Sifresiz);
    // The account without an ERP login is refused when it opens the company.
    QCOMPARE(CagriReddi(sifresiz->db(), sirketAc(0)), ErpGirisiYok);
    // The colleague account, which has an ERP login but has not yet opened the company on this new
    // session.
    const auto destek = giris(Meslektas);
    const int no = siparis({{Urun, 10, 1, 0, 0, 20, QString()}});
    const QJsonObject belge = belgeYap(destek->db(), no);
    const QString once = durum(no);
    // A save before the company is opened is refused.
    QCOMPARE(CagriReddi(destek->db(), kaydet(no, belge, yeniTalep())), SirketKapali);
    QCOMPARE(CagriYap(destek->db(), sirketAc(1)).alan(0, "ERP_KULLANICI").toString(), ErpKullanici);
    // After closing, saves are refused again.
    CagriYap(destek->db(), sirketKapat());
    QCOMPARE(CagriReddi(destek->db(), kaydet(no, belge, yeniTalep())), SirketKapali);
    CagriYap(destek->db(), sirketAc(1));
    // Changes the ERP password on the server while the session still holds a company opened with
    // the old one.
    yap(QStringLiteral("SELECT fn_ErpKullaniciKur(:A, :S)"), {ErpKullanici, ErpSifre + "x"});
    QCOMPARE(CagriReddi(destek->db(), kaydet(no, belge, yeniTalep())), SirketKapali);
    // The account's stored ERP password no longer matches, so opening fails too.
    QCOMPARE(CagriReddi(destek->db(), sirketAc(1)), ErpGirisiYok);
    // Restores the password for the cases that follow.
    yap(QStringLiteral("SELECT fn_ErpKullaniciKur(:A, :S)"), {ErpKullanici, ErpSifre});
    QCOMPARE(durum(no), once);
    // What a session is answered never holds the ERP password or its hash.
    const TSorgu s = CagriYap(destek->db(), sirketAc(1));
    // Every column of the company answer is checked for the password text.
    for (int i = 0; i < s.kolonlar().count(); ++i)
        QVERIFY(!s.alan(0, s.kolonlar().fieldName(i)).toString().contains(ErpSifre));
}

// Six calls times two users gives twelve rows; cagri indexes the calls built in
// destekDisiReddedilir, in the same order as adlar.
void TstErp::destekDisiReddedilir_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<int>("cagri");
    const char* adlar[] = {"şirket aç", "şirket kapat", "sıradaki no", "üst", "kalemler", "kaydet"};
    for (int i = 0; i < int(std::size(adlar)); ++i) {
        QTest::addRow("bayi, %s", adlar[i]) << Bayi << false << i;
        QTest::addRow("plasiyer, %s", adlar[i]) << Plasiyer << true << i;
    }
}

void TstErp::destekDisiReddedilir() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    QFETCH(int, cagri);
    // Support builds the document first, because the dealer and the representative cannot read the
    // order.
    const auto destek = giris(Destek);
    const int no = siparis({{Urun, 10, 1, 0, 0, 20, QString()}});
    const QJsonObject belge = belgeYap(destek->db(), no);
    // All six calls are built, but only the one named by the row is sent.
    const TCagri cagrilar[] = {sirketAc(0), sirketKapat(), siradakiNo("VLM"),
                               ust(no),     kalemler(no),  kaydet(no, belge, yeniTalep())};
    const auto baska = giris(kullanici, plasiyer);
    const QString once = durum(no);
    // Each call must be refused with the support-only message, whichever it is.
    QCOMPARE(CagriReddi(baska->db(), cagrilar[cagri]), SadeceDestek);
    QCOMPARE(durum(no), once);
}

// Runs the cases with a QCoreApplication only, since no widgets are needed.
QTEST_GUILESS_MAIN(TstErp)
#include "tst_erp.moc"
