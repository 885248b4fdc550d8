// The order procedures, called the way the client calls them ("EXEC ..." through TSorgu) on a
// workstation's logged-in connection: an order is stored exactly once from the ticked basket
// rows, whatever repeats, races and cut connections happen; the ways back into the basket are
// whole or nothing; the lists answer only for customers the session may work for.
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "orders/TSiparisKaydedici.h"
#include "support/ArkaCagri.h"
#include "support/EszamanliBaglantilar.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TTestVeritabani.h"

#include <QDate>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>
#include <QtTest>

#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include <libpq-fe.h>

namespace {

// Integration tests for the order procedures: each test sends "EXEC" calls on sessions of the
// dealer and the representative, then reads the tables through the test's own connection to prove
// what was stored, refused or left alone. The builders below turn arguments into a TCagri
// (statement text plus values in placeholder order), which CagriYap runs and CagriReddi expects to
// be refused. TKaydediciCagrisi runs the program's order store on its own thread and connection,
// so a test can block it on a table lock, kill its backend and watch it reconnect. init() clears
// both dealers' rows before every test and data row, and durum() turns those tables into one text
// so "nothing changed" is a string comparison.
const QString Bayi = QStringLiteral("120.01.001");
const QString DigerBayi = QStringLiteral("120.02.001");
const QString Plasiyer = QStringLiteral("plasiyer1");
const QString Urun = QStringLiteral("VLM-NVF-10001");
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
const QString Urun3 = QStringLiteral("VLM-KRŞ-40001");
// The refusal expected from any call made on a connection without a session; CagriReddi's text is
// compared with it character for character, so it must match the server's wording exactly.
const QString Oturumsuz = QStringLiteral("Oturum bulunamadı: lütfen yeniden giriş yapın.");
// The refusal expected whenever no ticked row counts for the send: nothing ticked, no rows of
// one's own with TUMU false, a zero amount, a payment request on an empty basket, and the later of
// two racing sends.
const QString IsaretYok =
    QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
// Carries DigerBayi's code at its end, so it only matches refusals about that customer; every test
// expecting it asks about DigerBayi.
const QString YetkiYok = QStringLiteral("Bu cari için yetkiniz yok: ") + DigerBayi;

// A new request id per call, as 36 characters without braces. The procedures remember ids, so
// passing the same value again turns a call into a repeat rather than a new request.
QString yeniTalep() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The add-to-basket call; the note and special price go in empty and zero. Values are positional
// and must follow the placeholders' order, so the two lists change together or not at all.
TCagri ekle(const QString& cari, const QString& urun, double miktar, double cepIsk = 0) {
    return {"EXEC ap_SepetEkle :CARI_KODU,:STOK_KODU,:MIKTAR,:CEP_ISK,:SP_NOT,:OZELFIYAT",
            {cari, urun, miktar, cepIsk, QString(), 0.0}};
}

// The basket read as the dealer would send it, with "H" and no representative code on terminal 1.
// With tumu false only the session's own rows count, which gonderimReddedilir's "kendi satırı yok"
// row relies on.
TCagri sepet(const QString& cari, bool tumu) {
    return {"EXEC ap_Sepet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
            {cari, QStringLiteral("H"), QString(), 1, tumu}};
}

// The send. The argument named sevk goes into SEVKFIRMA and bakiye into SEVKTIPI, which is why
// siparisKaydedilir finds "Kargo" in sevkfirma and "BVAR" in sevktipi. The sender id is the
// customer itself and NAKLIYE is always false.
TCagri kaydet(const QString& cari, bool tumu, const QString& talep,
              const QString& sevk = QStringLiteral("Kargo"), const QString& sube = "0",
              int depo = 1, const QString& siparisNotu = QStringLiteral("acele"),
              const QString& bakiye = QStringLiteral("BVAR")) {
    return {"EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,"
            ":SIPARISNOT,:SEVKTIPI,:SEVKFIRMA,:NAKLIYE,:SUBEKODU,:DEPOKODU,:GONDERENID,:TALEPID",
            {cari, QStringLiteral("H"), QString(), 1, tumu, siparisNotu, bakiye, sevk, false, sube,
             depo, cari, talep}};
}

// Putting an order back into the basket; KAYITID is always Bayi and the terminal 1, matching the
// dealer's default login in giris.
TCagri sepeteGeri(int siparisNo, const QString& talep) {
    return {"EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID,:TALEPID",
            {siparisNo, QStringLiteral("H"), QString(), 1, Bayi, talep}};
}

// Moves an open balance line into the basket; fis is the line's fisno in tblsipatra, and the call
// also writes a cancel record in tb_siparisbakiyeislem.
TCagri bakiyeyiSepete(const QString& cari, const QString& urun, const QString& fis,
                      const QString& talep) {
    return {"EXEC ap_SiparisBakiyeSepeteEkle :CARIKOD,:STOKKODU,:FISNO,:TALEPID",
            {cari, urun, fis, talep}};
}

TCagri siparisler(const QString& cari, const QString& onay) {
    return {"EXEC ap_Siparis :CARIKOD,:ONAY", {cari, onay}};
}

TCagri siparisSatirlari(const QString& cari, const QString& onay) {
    return {"EXEC ap_SiparisDetay :CARIKOD,:ONAY", {cari, onay}};
}

// Both dates go in as QDateTime at midnight, with no time of day for the end.
TCagri bakiyeler(const QString& cari, const QDate& ilk, const QDate& son) {
    return {"EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH",
            {cari, QDateTime(ilk, QTime(0, 0)), QDateTime(son, QTime(0, 0))}};
}

// Lists every customer's open lines for one product, with the branch fixed at 0; it names no
// customer, so only the session limits what it returns.
TCagri stokSiparisleri(const QString& urun) {
    return {"EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU", {urun, 0}};
}

TCagri vade(const QString& cari, int gun) {
    return {"EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE", {cari, gun}};
}

// plasiyer only fills TIP; which rows come back is checked in gondermedenOnce from both sessions.
TCagri sevkTipleri(const QString& cari, bool plasiyer) {
    return {"EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP", {cari, plasiyer}};
}

// Asks whether the customer must pay first, with NAKLIYE and PLASIYERMI fixed false; the answer is
// in the "odeme" column.
TCagri odemeyeYonlendir(const QString& cari, double tutar) {
    return {"EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI",
            {cari, tutar, false, false}};
}

// The default talep is evaluated at each call, so callers without an id always make a new request.
// Unlike kaydet, branch and depot go in as text. The server records the basket's amount, not
// tutar, as gondermedenOnce proves.
TCagri odemeIstegi(const QString& cari, double tutar, const QString& talep = yeniTalep()) {
    return {"EXEC ap_OdemeIstekKaydet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,"
            ":SIPARISNOT,:SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU,:TUTAR,"
            ":TALEPID",
            {cari, QStringLiteral("H"), QString(), 1, true, QString(), QString(), QString(), cari,
             0.0, QStringLiteral("0"), QStringLiteral("1"), tutar, talep}};
}

bool yakin(double a, double b) {
    return std::abs(a - b) < 0.015;
}

// The marker a test's trigger raises as a notice: the store stops reading its answer there.
const QString Durak = QStringLiteral("tst_siparis_durak");

// The program's order store (TSiparisKaydedici) on a connection of its own, in a thread, logged
// in as the dealer on terminal 2; its reconnect reopens the connection and binds the session
// again, or fails when told to. For the cases where the test kills the backend mid-call. With
// `durakta`, the client library stops at the notice Durak while it reads the first answer,
// until devam().
class TKaydediciCagrisi {
public:
    // What the call does with the program's store; storing the order unless told.
    using TIs = std::function<TSiparisCevabi(const TSiparisKaydedici&)>;

    // The thread starts at once; the constructor returns while the call still runs, and the test
    // learns its state only through pid(), bitti() and durakta() until bekle().
    TKaydediciCagrisi(const TTestVeritabani& vt, const TSiparisIstegi& istek, bool baglanir,
                      bool durakta = false, TIs is = {}) {
        // With no job given the store sends istek; callers pass a job to run another store method
        // with the same reconnect behaviour.
        if (!is)
            is = [istek](const TSiparisKaydedici& k) { return k.Kaydet(istek); };
        // Qt connection names are shared by the whole process, so each instance needs its own; the
        // counter makes the second instance "tst_siparis_kaydedici_2" and keeps concurrent ones
        // from colliding.
        static std::atomic<int> sayac{0};
        const QString ad = QStringLiteral("tst_siparis_kaydedici_%1").arg(++sayac);
        const TBaglantiBilgisi bilgi = vt.baglantiBilgisi(ad);
        // The worker writes this object's members; copying is deleted and the destructor joins, so
        // the pointer stays valid for the thread's whole life.
        m_is = std::thread([this, ad, bilgi, istek, baglanir, durakta, is] {
            {
                // db lives in this inner block so that it is destroyed before removeDatabase
                // below; Qt complains if a connection is removed while a handle to it still
                // exists.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
                bilgi.Uygula(db);
                // Stores the backend this connection runs on now, for the test to watch or kill;
                // it runs again after each reconnect, so pid() follows the new backend.
                const auto pidOku = [&] {
                    TSorgu p(db, QStringLiteral("select pg_backend_pid() as pid"));
                    p.ac();
                    m_pid = p.alan(0, "pid").toInt();
                };
                // Order of steps: open, hook the notice receiver, log in on terminal 2. The first
                // failing step's text ends up in m_hata and no store is made.
                if (!db.open()) {
                    m_hata = QStringLiteral("open: ") + db.lastError().text();
                } else if (durakta && !durakKur(db)) {
                    m_hata = QStringLiteral("no client library handle");
                } else if (const TDemoGirisi g = DemoGirisi(db, istek.cariKodu, 2); !g.kabul()) {
                    m_hata = QStringLiteral("login: ") + g.hata;
                } else {
                    // The reconnect callback counts every attempt, even failing ones, so yeniden()
                    // equals the store's reconnect tries. It returns false without trying when
                    // baglanir is false, making the store give up after the first cut.
                    const TSiparisKaydedici kaydedici(db, [&] {
                        ++m_yeniden;
                        if (!baglanir || !OturumaYenidenBaglan(db, g.oturum))
                            return false;
                        pidOku();
                        return true;
                    });
                    try {
                        // The pid is read before the call so the test can already look for this
                        // backend waiting on its lock.
                        pidOku();
                        m_cevap = is(kaydedici);
                    } catch (const EDatabaseError& e) {
                        // Only EDatabaseError is caught; its text is what hata() returns and what
                        // the tests pass to HataKontrol or compare with refusals.
                        m_hata = e.metin();
                    }
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(ad);
            // Set last, after the connection is removed, so bitti() true means the thread has
            // nothing left to do but return.
            m_bitti = true;
        });
    }
    // devam() must come before the join: a thread still parked in bildirim would otherwise never
    // wake, and bekle() would hang.
    ~TKaydediciCagrisi() {
        devam();
        bekle();
    }
    TKaydediciCagrisi(const TKaydediciCagrisi&) = delete;
    TKaydediciCagrisi& operator=(const TKaydediciCagrisi&) = delete;

    // The backend the call runs on now.
    int pid() const { return m_pid; }
    bool bitti() const { return m_bitti; }
    int yeniden() const { return m_yeniden; }
    bool durakta() const { return m_durakta; }
    // Sets the one-shot flag and wakes any thread blocked in m_devam.wait; it is never cleared, so
    // later notices no longer stop the call.
    void devam() {
        m_devam = true;
        m_devam.notify_all();
    }
    // A second call does nothing, since a joined thread is no longer joinable.
    void bekle() {
        if (m_is.joinable())
            m_is.join();
    }
    // After bekle(): what the store answered, or the text it threw.
    const TSiparisCevabi& cevap() const { return m_cevap; }
    // Empty when the call succeeded; otherwise the open, handle, login or store error text.
    const QString& hata() const { return m_hata; }

private:
    // Takes the libpq connection out of the QPSQL driver's handle and installs bildirim as its
    // notice receiver; returns false when the handle is missing or of another type.
    bool durakKur(const QSqlDatabase& db) {
        const QVariant v = db.driver()->handle();
        // The driver names the handle by the library's struct.
        if (!v.isValid() ||
            (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
            return false;
        // The receiver replaces the library's own, so notices other than Durak are dropped rather
        // than printed; this object is passed as its argument.
        PQsetNoticeReceiver(*static_cast<PGconn* const*>(v.constData()),
                            &TKaydediciCagrisi::bildirim, this);
        return true;
    }
    // Runs on the call's thread inside the client library while it reads a result, so blocking
    // here stops that read right at the notice.
    static void bildirim(void* nesne, const PGresult* r) {
        auto* c = static_cast<TKaydediciCagrisi*>(nesne);
        if (QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) != Durak)
            return;
        c->m_durakta = true;
        // Blocks while m_devam is false; if devam() already ran it returns at once.
        c->m_devam.wait(false);
    }

    std::thread m_is;
    // Atomic because the worker writes it and the test thread polls it; the same holds for the
    // counters and flags below.
    std::atomic<int> m_pid{0};
    std::atomic<int> m_yeniden{0};
    std::atomic<bool> m_bitti{false};
    std::atomic<bool> m_durakta{false};
    std::atomic<bool> m_devam{false};
    // Not atomic: written on the worker and read only after bekle() has joined it.
    TSiparisCevabi m_cevap;
    QString m_hata;
};

// Mirrors kaydet's defaults (note, "BVAR", company sevk, branch "0", depot 1) but on terminal 2
// and with an id from the store's own YeniTalepId.
TSiparisIstegi siparisIstegi(const QString& cari, const QString& sevk = QStringLiteral("Kargo")) {
    TSiparisIstegi i;
    i.cariKodu = cari;
    i.plasiyerMi = QStringLiteral("H");
    i.terminalNo = 2;
    i.tumu = true;
    i.siparisNotu = QStringLiteral("acele");
    i.sevkTipi = QStringLiteral("BVAR");
    i.sevkFirma = sevk;
    i.subeKodu = QStringLiteral("0");
    i.depoKodu = 1;
    i.gonderenId = cari;
    i.talepId = TSiparisKaydedici::YeniTalepId();
    return i;
}

} // namespace

// Lets QTest data columns hold TCagri values, which gonderimReddedilir and okumalarReddedilir
// fetch.
Q_DECLARE_METATYPE(TCagri)

class TstSiparis : public QObject {
    Q_OBJECT
private slots:
    // Skips the whole run when no test database is available, then sets the demo passwords the
    // sessions log in with.
    void initTestCase();
    void cleanupTestCase();
    // Runs before every test function and, for data-driven ones, before each row.
    void init();

    void demoSiparisleri();

    void siparisKaydedilir();
    void onayPenceresiSorgusu();
    void ayniIstekBirKez();
    void eszamanliGonderim_data();
    void eszamanliGonderim();
    void meslektasSatiri_data();
    void meslektasSatiri();
    void kesilenGonderim();
    void kaydediciYineler_data();
    void kaydediciYineler();
    void kaydediciYinelemez_data();
    void kaydediciYinelemez();
    void siparisSepeteYineler();
    void cevaptanSonraKopma();
    void gonderimReddedilir_data();
    void gonderimReddedilir();
    void siparistenSepete();
    void bakiyedenSepete();
    void bakiyeEklemesiYarimKalmaz();
    void siparisListeleri();
    void bakiyeListeleri();
    void gondermedenOnce();
    void odemeIstegiBirKez();
    void okumalarReddedilir_data();
    void okumalarReddedilir();

private:
    std::unique_ptr<TOturumluBaglanti> giris(const QString& kod, bool plasiyer = false,
                                             int terminal = 1) const;
    // Two ticked rows and one unticked in the dealer's basket, the first with the
    // representative's pocket discount; the keys in the order of the products.
    QList<int> sepetiDoldur(const TOturumluBaglanti& bayi, const TOturumluBaglanti& plasiyer);
    // Runs on the test's own connection, not a session, and takes the first value as an integer.
    int sayi(const QString& sql, const QVariantList& degerler = {}) const {
        return TekDeger(m_vt->db(), sql, degerler).toInt();
    }
    void yap(const QString& sql, const QVariantList& degerler = {}) const {
        SqlYap(m_vt->db(), sql, degerler);
    }
    // Orders, order lines, basket rows and request ids of the two dealers, as one text.
    QString durum() const;

    // Null when initTestCase skipped; init() checks it.
    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstSiparis::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // The representative's password, then the dealer's on terminals 2 and 12; gonderimReddedilir
    // logs in on 12 for the terminal whose send is refused.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false, 2), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false, 12), QString());
    // Sets iskonto_kisit to 5 on Urun, the product that carries the representative's 2.5 pocket
    // discount in sepetiDoldur.
    yap(QStringLiteral("update tblstsabit set iskonto_kisit = 5 where stok_kodu = :A"), {Urun});
}

void TstSiparis::cleanupTestCase() {
    m_vt.reset();
}

void TstSiparis::init() {
    if (!m_vt)
        return;
    // Clears both dealers' baskets, orders, request ids and balance-cancel records, and the
    // balance lines the tests insert; those lines are recognised by the T-FIS- prefix and the
    // customer code in sthar_aciklama.
    for (const char* sql :
         {"delete from tb_sepet where cari_kodu in (:A, :B)",
          "delete from tb_siparis where cari_kodu in (:A, :B)",
          "delete from tb_istek where cari_kod in (:A, :B)",
          "delete from tb_siparisbakiyeislem where cari_kod in (:A, :B)",
          "delete from tblsipatra where fisno like 'T-FIS-%' and sthar_aciklama in (:A, :B)"})
        yap(QString::fromLatin1(sql), {Bayi, DigerBayi});
}

// A failed login only writes a warning; callers needing the session check acik()
// (gonderimReddedilir does) or fail on their first call.
std::unique_ptr<TOturumluBaglanti> TstSiparis::giris(const QString& kod, bool plasiyer,
                                                     int terminal) const {
    auto b = std::make_unique<TOturumluBaglanti>(*m_vt, kod, terminal, plasiyer);
    if (!b->acik())
        qWarning("login of %s: %s", qPrintable(kod), qPrintable(b->hata()));
    return b;
}

// The first row is added by the representative with 3 units and a 2.5 pocket discount, then 2 of
// Urun2 and 4 of Urun3 by the dealer; each key comes from the inckeyno column of the add's answer.
QList<int> TstSiparis::sepetiDoldur(const TOturumluBaglanti& bayi,
                                    const TOturumluBaglanti& plasiyer) {
    QList<int> anahtarlar;
    anahtarlar << CagriYap(plasiyer.db(), ekle(Bayi, Urun, 3, 2.5)).alan(0, "inckeyno").toInt();
    anahtarlar << CagriYap(bayi.db(), ekle(Bayi, Urun2, 2)).alan(0, "inckeyno").toInt();
    anahtarlar << CagriYap(bayi.db(), ekle(Bayi, Urun3, 4)).alan(0, "inckeyno").toInt();
    // Untick the third row in the table directly, so the sends leave exactly this row in the
    // basket.
    yap(QStringLiteral("update tb_sepet set sp_onay = 0 where inckeyno = :K"), {anahtarlar[2]});
    return anahtarlar;
}

// Five sections joined by " / ": orders, order lines, basket rows, request ids and cancel records;
// each is ordered, so equal texts mean equal rows.
QString TstSiparis::durum() const {
    TSorgu q(m_vt->db(),
             QStringLiteral(
                 "select concat_ws(' / ', "
                 "(select string_agg(format('%s %s %s', s.cari_kodu, s.genel_toplam, "
                 "s.onaylanmis), ';' order by s.siparis_no) from tb_siparis s "
                 "where s.cari_kodu in (:A, :B)), "
                 "(select string_agg(format('%s %s', d.stok_kodu, d.miktar), ';' "
                 "order by d.inckeyno) from tb_siparisdetay d where d.cari_kodu in (:A2, :B2)), "
                 "(select string_agg(format('%s %s %s %s %s', t.cari_kodu, t.stok_kodu, "
                 "t.miktar, t.sp_onay, t.sp_not), ';' order by t.inckeyno) from tb_sepet t "
                 "where t.cari_kodu in (:A3, :B3)), "
                 "(select string_agg(i.talep_id, ';' order by i.talep_id) from tb_istek i "
                 "where i.cari_kod in (:A4, :B4)), "
                 "(select string_agg(format('%s %s', b.stok_kodu, b.siparis_no), ';' "
                 "order by b.id) from tb_siparisbakiyeislem b where b.cari_kod in (:A5, :B5)))"));
    // Binds by position: even indexes (:A, :A2, ...) get Bayi and odd ones DigerBayi, e.g. index 4
    // is :A3 and gets Bayi; each pair must stay written A before B.
    for (int i = 0; i < q.parametreAdlari().size(); ++i)
        q.param(q.parametreAdlari().at(i), i % 2 == 0 ? Bayi : DigerBayi);
    q.ac();
    // The first column of the first row; an empty result gives an empty text.
    return q.satirlar().value(0).value(0).toString();
}

// The demo shows every order screen something: shipment types of a customer's own, a customer
// who pays first, transferred orders with the ERP's number whose totals are their lines'.
void TstSiparis::demoSiparisleri() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    // More than two shipment types for Bayi from the demo data.
    QVERIFY(CagriYap(bayi->db(), sevkTipleri(Bayi, false)).kayitSayisi() > 2);
    // DigerBayi must pay first and Bayi not; the later tests rely on Bayi not being sent to
    // payment.
    QCOMPARE(CagriYap(plasiyer->db(), odemeyeYonlendir(DigerBayi, 100)).alan(0, "odeme").toBool(),
             true);
    QCOMPARE(CagriYap(plasiyer->db(), odemeyeYonlendir(Bayi, 100)).alan(0, "odeme").toBool(),
             false);
    QVERIFY(sayi(QStringLiteral("select count(*) from tb_siparis where onaylanmis = 'E'")) > 0);
    // Transferred orders without their ERP header, and orders whose totals are not their lines'.
    QCOMPARE(sayi(QStringLiteral(
                 "select count(*) from tb_siparis s where s.onaylanmis = 'E' and not exists "
                 "(select 1 from tblsipamas m where m.fatirs_no = s.entegre_no and "
                 "m.ftirsip = '6' and m.aciklama = s.siparis_no::text)")),
             0);
    // A null total also counts as a mismatch, since "is distinct from" treats null as a value;
    // lines are summed with VAT and rounded to cents.
    QCOMPARE(
        sayi(QStringLiteral(
            "select count(*) from tb_siparis s where s.cari_kodu like '120.%' and "
            "s.genel_toplam is distinct from (select round(sum(d.kdvli_toplam)::numeric, 2) from "
            "tb_siparisdetay d where d.siparis_no = s.siparis_no)")),
        0);
}

// The ticked rows become one waiting order whose totals are the basket's, with a line per
// row whose discounts lead to the basket's unit price; exactly those rows leave the basket.
void TstSiparis::siparisKaydedilir() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    const QList<int> anahtarlar = sepetiDoldur(*bayi, *plasiyer);
    // Read before the send: three rows, and the totals in the first row are what the order's
    // header must carry.
    const TSorgu once = CagriYap(bayi->db(), sepet(Bayi, true));
    QCOMPARE(once.kayitSayisi(), 3);
    const double brut = once.alan(0, "bruttutar").toDouble();
    const double isk = once.alan(0, "toplamisk").toDouble();
    const double kdv = once.alan(0, "kdv").toDouble();
    QVERIFY(brut > 0 && kdv > 0);

    // A new id, so this is a first send; tumu true takes every ticked row whoever wrote it.
    const TSorgu q = CagriYap(bayi->db(), kaydet(Bayi, true, yeniTalep()));
    QCOMPARE(q.kayitSayisi(), 1);
    const int no = q.alan(0, "siparis_no").toInt();
    QVERIFY(no > 0);
    // The message has a leading space before the order number.
    QCOMPARE(q.alan(0, "mesaj").toString(), QStringLiteral(" Sipariş No: %1").arg(no));

    TSorgu h(m_vt->db(), QStringLiteral("select * from tb_siparis where siparis_no = :N"));
    h.param("N", no).ac();
    QCOMPARE(h.kayitSayisi(), 1);
    QCOMPARE(h.alan(0, "cari_kodu").toString(), Bayi);
    QCOMPARE(h.alan(0, "onaylanmis").toString(), QStringLiteral("H"));
    QCOMPARE(h.alan(0, "plasiyermi").toString(), QStringLiteral("H"));
    QCOMPARE(h.alan(0, "gonderen_id").toString(), Bayi);
    QCOMPARE(h.alan(0, "siparis_not").toString(), QStringLiteral("acele"));
    QCOMPARE(h.alan(0, "sevkfirma").toString(), QStringLiteral("Kargo"));
    QCOMPARE(h.alan(0, "sevktipi").toString(), QStringLiteral("BVAR"));
    // The header totals must match the basket read before the send within a cent, and the grand
    // total follows brut − discount + VAT.
    QVERIFY(yakin(h.alan(0, "brut_toplam").toDouble(), brut));
    QVERIFY(yakin(h.alan(0, "iskonto").toDouble(), isk));
    QVERIFY(yakin(h.alan(0, "kdv").toDouble(), kdv));
    QVERIFY(yakin(h.alan(0, "genel_toplam").toDouble(), brut - isk + kdv));

    TSorgu d(m_vt->db(), QStringLiteral("select * from tb_siparisdetay where siparis_no = :N "
                                        "order by sira"));
    d.param("N", no).ac();
    QCOMPARE(d.kayitSayisi(), 2);
    QCOMPARE(d.alan(0, "stok_kodu").toString(), Urun);
    QCOMPARE(d.alan(1, "stok_kodu").toString(), Urun2);
    QCOMPARE(d.alan(0, "miktar").toDouble(), 3.0);
    QCOMPARE(d.alan(0, "cep_isk").toDouble(), 2.5);
    QCOMPARE(d.alan(0, "kayit_id").toString(), Plasiyer);
    // Each line's net price is the gross price after the six discounts in turn: a gross of 100
    // with 10 in isk1 and 2.5 in isk6 gives 100 × 0.9 × 0.975 = 87.75.
    for (const QSqlRecord& r : d.satirlar()) {
        double net = r.value("brutfiyat").toDouble();
        for (const char* k : {"isk1", "isk2", "isk3", "isk4", "isk5", "isk6"})
            net *= 1 - r.value(k).toDouble() / 100;
        QVERIFY2(yakin(net, r.value("netfiyat").toDouble()), qPrintable(r.value(0).toString()));
        // The line total is the net price times the quantity, e.g. 87.75 × 3 = 263.25.
        QVERIFY(yakin(r.value("nettoplam").toDouble(),
                      r.value("netfiyat").toDouble() * r.value("miktar").toDouble()));
    }
    // The pocket discount is in the line's last discount, not in the customer's.
    QVERIFY(d.alan(0, "isk6").toDouble() >= 2.5 - 0.01);

    // Exactly the ticked rows left the basket.
    TSorgu kalan(m_vt->db(), QStringLiteral("select inckeyno from tb_sepet where cari_kodu = :C"));
    kalan.param("C", Bayi).ac();
    // Only the third key remains, the row sepetiDoldur unticked.
    QCOMPARE(kalan.kayitSayisi(), 1);
    QCOMPARE(kalan.alan(0, "inckeyno").toInt(), anahtarlar[2]);
}

// The approval desk's header statement joins the order with the customer card without
// qualifying most columns: none of them may be in both tables.
void TstSiparis::onayPenceresiSorgusu() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    sepetiDoldur(*bayi, *plasiyer);
    // The order this header statement reads.
    const int no =
        CagriYap(bayi->db(), kaydet(Bayi, true, yeniTalep())).alan(0, "siparis_no").toInt();
    // Sent as the approval desk's statement; an unqualified column that exists in both tables
    // would make the server refuse it as ambiguous.
    TSorgu q(m_vt->db(),
             QStringLiteral(
                 "select CAST((CASE WHEN coalesce(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 "
                 "END) AS boolean) AS ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,"
                 "tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,\n"
                 "  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,"
                 "tb_siparis.iskonto,CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,ADRES1,IL,ILCE,\n"
                 "  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,"
                 "(brut_toplam-tb_siparis.iskonto) as aratoplam,\n"
                 "  kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,"
                 "genel_isk2o\n"
                 "  ,genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit "
                 "where siparis_no=:siparis_no\n"
                 "  and tb_siparis.cari_kodu=tb_carisabit.cari_kod"));
    q.param("siparis_no", no).ac();
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(q.alan(0, "kayit_carikodu").toString(), Bayi);
    QCOMPARE(q.alan(0, "sube_kodu").toString(), QStringLiteral("0"));
    QCOMPARE(q.alan(0, "depo_kodu").toInt(), 1);
    // satir_isk is iskonto minus the three general discounts, so equality means those three add up
    // to about zero for this order.
    QVERIFY(yakin(q.alan(0, "satir_isk").toDouble(), q.alan(0, "iskonto").toDouble()));
}

// A repeated request id (double click, retry after a lost answer) answers the first call's
// order and message and stores nothing, even with new ticked rows in the basket; another
// user's repeat of the id is refused.
void TstSiparis::ayniIstekBirKez() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    sepetiDoldur(*bayi, *plasiyer);
    const QString talep = yeniTalep();
    const TSorgu ilk = CagriYap(bayi->db(), kaydet(Bayi, true, talep));
    // Adds a new row after the first send, so a repeat that stored anything would now have
    // something to take.
    CagriYap(bayi->db(), ekle(Bayi, QStringLiteral("VLM-0004"), 1));
    // Taken after the add, so the checks below prove the repeat left that new row in the basket.
    const QString sonra = durum();
    const TSorgu ikinci = CagriYap(bayi->db(), kaydet(Bayi, true, talep));
    QCOMPARE(ikinci.alan(0, "siparis_no").toInt(), ilk.alan(0, "siparis_no").toInt());
    QCOMPARE(ikinci.alan(0, "mesaj").toString(), ilk.alan(0, "mesaj").toString());
    QCOMPARE(durum(), sonra);
    // The same id from the representative's session is refused, and the state stays the same.
    QCOMPARE(CagriReddi(plasiyer->db(), kaydet(Bayi, true, talep)),
             QStringLiteral("Bu istek numarası başka bir işlem için kullanılmış."));
    QCOMPARE(durum(), sonra);
}

void TstSiparis::eszamanliGonderim_data() {
    QTest::addColumn<bool>("ayniIstek");
    QTest::newRow("aynı istek iki kez") << true;
    QTest::newRow("iki iş yerinden") << false;
}

// Two workstations sending the same basket at the same moment make one order: with one
// request id both get its answer; with two, the later finds nothing ticked left.
void TstSiparis::eszamanliGonderim() {
    VERITABANI_GEREKLI();
    QFETCH(bool, ayniIstek);
    // Five rounds, each after init(), so the two sends meet at the same moment more than once.
    for (int tur = 0; tur < 5; ++tur) {
        init();
        // Written by the owner: the sends below log the dealer in on both his terminals.
        yap(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_onay) values "
                           "(:C, :U, 3, 1), (:C2, :U2, 2, 1), (:C3, :U3, 4, 0)"),
            {Bayi, Urun, Bayi, Urun2, Bayi, Urun3});
        const QString ortak = yeniTalep();
        // Each worker writes only its own slot, so no lock is needed.
        std::array<QString, 2> cevaplar;
        const TEszamanliSonuc sonuc = EszamanliCalistir(
            m_vt->baglantiBilgisi(QStringLiteral("tst_siparis")), 2,
            [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
                // Terminals 1 and 2, so both workstations log in as the same dealer.
                const TDemoGirisi g = DemoGirisi(db, Bayi, sira + 1);
                if (!g.kabul()) {
                    hatalar << QStringLiteral("login: %1 %2").arg(g.sonuc).arg(g.hata);
                    return;
                }
                try {
                    const TSorgu q =
                        CagriYap(db, kaydet(Bayi, true, ayniIstek ? ortak : yeniTalep()));
                    cevaplar[sira] = q.alan(0, "mesaj").toString();
                } catch (const EDatabaseError& e) {
                    cevaplar[sira] = QStringLiteral("red: ") + e.metin();
                }
            });
        QVERIFY2(sonuc.hatalar.isEmpty(), qPrintable(sonuc.hatalar.join('\n')));
        QCOMPARE(
            sayi(QStringLiteral("select count(*) from tb_siparis where cari_kodu = :C"), {Bayi}),
            1);
        QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparisdetay where cari_kodu = :C"),
                      {Bayi}),
                 2);
        const QString mesaj = QStringLiteral(" Sipariş No: %1")
                                  .arg(sayi(QStringLiteral("select siparis_no from tb_siparis "
                                                           "where cari_kodu = :C"),
                                            {Bayi}));
        // Sorted so that which send finished first does not matter; the message begins with a
        // space, which sorts before "red: ", so the expected list is already in order.
        QStringList alinan{cevaplar[0], cevaplar[1]};
        alinan.sort();
        if (ayniIstek)
            QCOMPARE(alinan, (QStringList{mesaj, mesaj}));
        else
            QCOMPARE(alinan, (QStringList{mesaj, QStringLiteral("red: ") + IsaretYok}));
        // Only the unticked row remains.
        QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = :C"), {Bayi}),
                 1);
    }
}

void TstSiparis::meslektasSatiri_data() {
    QTest::addColumn<QString>("degisiklik");
    QTest::addColumn<bool>("sipariste");
    // A colleague's change not yet committed when the send reads the basket.
    QTest::newRow("işaretlenen satır") << "update tb_sepet set sp_onay = 1, miktar = 9 where "
                                          "cari_kodu = :C and stok_kodu = :U"
                                       << false;
    // The row is not in the basket yet; the colleague's transaction inserts it.
    QTest::newRow("eklenen satır") << "insert into tb_sepet (cari_kodu, stok_kodu, miktar, "
                                      "sp_onay) values (:C, :U, 9, 1)"
                                   << false;
    // The row is already ticked; only its quantity changes, to 9.
    QTest::newRow("değişen işaretli satır") << "update tb_sepet set miktar = 9 where cari_kodu "
                                               "= :C and stok_kodu = :U"
                                            << true;
}

// A row a colleague ticks, adds or changes while the send runs is wholly in the order (with
// the colleague's quantity) or wholly left in the basket, never both or half.
void TstSiparis::meslektasSatiri() {
    VERITABANI_GEREKLI();
    QFETCH(QString, degisiklik);
    QFETCH(bool, sipariste);
    const auto bayi = giris(Bayi);
    CagriYap(bayi->db(), ekle(Bayi, Urun2, 2));
    const QString urun = QStringLiteral("VLM-0004");
    // For the updates the row must exist first: ticked when it should end in the order, unticked
    // otherwise; for the insert it is left out.
    if (!degisiklik.startsWith(QLatin1String("insert"))) {
        CagriYap(bayi->db(), ekle(Bayi, urun, 1));
        if (!sipariste)
            yap(QStringLiteral("update tb_sepet set sp_onay = 0 where stok_kodu = :U"), {urun});
    }

    // An owner connection without a session; its transaction holds the change uncommitted while
    // the send runs.
    QSqlDatabase meslektas = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    QVERIFY(meslektas.isOpen());
    QVERIFY(meslektas.transaction());
    // Binds :C to Bayi and :U to the product, by position.
    SqlYap(meslektas, degisiklik, {Bayi, urun});

    TArkaCagri gonderim(*m_vt, Bayi, kaydet(Bayi, true, yeniTalep()));
    QSqlDatabase gozcu = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    // Waits until the send is either done or, as kilitteBekliyor reports, blocked on a lock.
    QTRY_VERIFY_WITH_TIMEOUT(gonderim.bitti() || kilitteBekliyor(gozcu, gonderim.pid()), 30000);
    // A row the send has to wait for stays in the race until the colleague commits.
    QCOMPARE(!gonderim.bitti(), sipariste);
    QVERIFY(meslektas.commit());
    gonderim.bekle();
    QCOMPARE(gonderim.hata(), QString());

    const double siparisteki =
        TekDeger(m_vt->db(),
                 QStringLiteral("select coalesce(sum(miktar), 0) from tb_siparisdetay where "
                                "cari_kodu = :C and stok_kodu = :U"),
                 {Bayi, urun})
            .toDouble();
    const double sepetteki =
        TekDeger(m_vt->db(),
                 QStringLiteral("select coalesce(sum(miktar), 0) from tb_sepet where "
                                "cari_kodu = :C and stok_kodu = :U"),
                 {Bayi, urun})
            .toDouble();
    // Quantity 9 must be wholly in the order or wholly in the basket, never split.
    QCOMPARE(siparisteki, sipariste ? 9.0 : 0.0);
    QCOMPARE(sepetteki, sipariste ? 0.0 : 9.0);
    // The Urun2 row goes into the order once, whichever way the race went.
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparisdetay where cari_kodu = :C and "
                                 "stok_kodu = :U"),
                  {Bayi, Urun2}),
             1);
}

// A send whose connection dies halfway (basket rows taken out, the order's header written,
// its lines waiting) leaves nothing behind; the same request id then stores the order once.
void TstSiparis::kesilenGonderim() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    sepetiDoldur(*bayi, *plasiyer);
    const QString once = durum();

    QSqlDatabase engel = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    QVERIFY(engel.isOpen());
    QVERIFY(engel.transaction());
    // Share mode lets the send read and write elsewhere but blocks its insert into the order
    // lines, so it stops right before the lines.
    SqlCalistir(engel, QStringLiteral("lock table tb_siparisdetay in share mode"));
    const QString talep = yeniTalep();
    {
        TArkaCagri gonderim(*m_vt, Bayi, kaydet(Bayi, true, talep));
        QSqlDatabase gozcu = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
        QTRY_VERIFY_WITH_TIMEOUT(gonderim.bitti() || kilitteBekliyor(gozcu, gonderim.pid()), 30000);
        QVERIFY2(!gonderim.bitti(), qPrintable(gonderim.hata()));
        // Halfway indeed: past the basket and the header, waiting to write the lines.
        QCOMPARE(TekDeger(gozcu,
                          QStringLiteral("select count(*) from pg_locks where pid = :P and not "
                                         "granted and relation = 'dbo.tb_siparisdetay'::regclass"),
                          {gonderim.pid()})
                     .toInt(),
                 1);
        // Kills the send's backend while the header and basket changes are still uncommitted.
        TekDeger(gozcu, QStringLiteral("select pg_terminate_backend(:P)"), {gonderim.pid()});
        gonderim.bekle();
        QVERIFY2(HataKontrol(gonderim.hata()), qPrintable(gonderim.hata()));
    }
    // Releases the lock only after the kill, so the killed send cannot have finished.
    QVERIFY(engel.rollback());
    // Everything equals the snapshot from before the send, so the header and the basket changes
    // were all rolled back.
    QCOMPARE(durum(), once);

    // The same id is accepted again: the killed send left no record of it.
    const TSorgu q = CagriYap(bayi->db(), kaydet(Bayi, true, talep));
    QVERIFY(q.alan(0, "siparis_no").toInt() > 0);
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparis where cari_kodu = :C"), {Bayi}),
             1);
    // The stored order took the two ticked rows; the unticked one remains.
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = :C"), {Bayi}), 1);
}

void TstSiparis::kaydediciYineler_data() {
    QTest::addColumn<int>("kesme");
    QTest::addColumn<bool>("baglanir");
    QTest::addColumn<int>("yeniden");
    QTest::addColumn<bool>("kaydedilir");
    // Columns: cuts, whether reconnecting works, expected reconnect attempts, and whether the
    // order ends stored.
    QTest::newRow("bir kesme") << 1 << true << 1 << true;
    QTest::newRow("iki kesme") << 2 << true << 2 << true;
    // With Deneme = n attempts, n kills leave n − 1 reconnects between them and no order.
    QTest::newRow("her denemede kesme")
        << TSiparisKaydedici::Deneme << true << TSiparisKaydedici::Deneme - 1 << false;
    // One kill; the callback runs once and returns false, so the store stops there.
    QTest::newRow("yeniden bağlanamaz") << 1 << false << 1 << false;
}

// The program's store whose backend is killed while it waits halfway (basket rows taken out,
// the header written, the lines waiting on the test's lock) reconnects, binds its session again
// and repeats the same request id: the press ends with exactly one whole order, or, when it
// gives up, with nothing stored and the basket as it was.
void TstSiparis::kaydediciYineler() {
    VERITABANI_GEREKLI();
    QFETCH(int, kesme);
    QFETCH(bool, baglanir);
    QFETCH(int, yeniden);
    QFETCH(bool, kaydedilir);
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    sepetiDoldur(*bayi, *plasiyer);
    const QString once = durum();

    QSqlDatabase engel = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    QVERIFY(engel.isOpen());
    QVERIFY(engel.transaction());
    SqlCalistir(engel, QStringLiteral("lock table tb_siparisdetay in share mode"));
    QSqlDatabase gozcu = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    const TSiparisIstegi istek = siparisIstegi(Bayi);
    TKaydediciCagrisi cagri(*m_vt, istek, baglanir);
    // The new backend must differ from the killed one, so a dying backend still listed as waiting
    // is not taken for the next attempt.
    const auto bekliyor = [&](int oldurulen) {
        const int pid = cagri.pid();
        return pid != oldurulen && kilitteBekliyor(gozcu, pid);
    };
    int oldurulen = 0;
    // Each round waits for the current backend to block on the lock, then kills it.
    for (int i = 0; i < kesme; ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(cagri.bitti() || bekliyor(oldurulen), 30000);
        QVERIFY2(!cagri.bitti(), qPrintable(cagri.hata()));
        oldurulen = cagri.pid();
        TekDeger(gozcu, QStringLiteral("select pg_terminate_backend(:P)"), {oldurulen});
    }
    // When storing is expected, wait for the next attempt to block (or end) before the rollback
    // lets it through; otherwise wait for the store to give up.
    if (kaydedilir)
        QTRY_VERIFY_WITH_TIMEOUT(cagri.bitti() || bekliyor(oldurulen), 30000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(cagri.bitti(), 30000);
    QVERIFY(engel.rollback());
    cagri.bekle();
    QCOMPARE(cagri.yeniden(), yeniden);

    if (!kaydedilir) {
        QVERIFY2(HataKontrol(cagri.hata()), qPrintable(cagri.hata()));
        QCOMPARE(durum(), once);
        return;
    }
    QCOMPARE(cagri.hata(), QString());
    const int no = cagri.cevap().siparisNo;
    QCOMPARE(cagri.cevap().mesaj, QStringLiteral(" Sipariş No: %1").arg(no));
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparis where cari_kodu = :C"), {Bayi}),
             1);
    QCOMPARE(sayi(QStringLiteral("select siparis_no from tb_siparis where cari_kodu = :C"), {Bayi}),
             no);
    QCOMPARE(
        sayi(QStringLiteral("select count(*) from tb_siparisdetay where siparis_no = :N"), {no}),
        2);
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = :C"), {Bayi}), 1);
    // The request row records the order number as its result, and only one request row exists for
    // the dealer.
    QCOMPARE(
        sayi(QStringLiteral("select sonuc_no from tb_istek where talep_id = :T"), {istek.talepId}),
        no);
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_istek where cari_kod = :C"), {Bayi}), 1);
}

void TstSiparis::kaydediciYinelemez_data() {
    QTest::addColumn<bool>("sepetDolu");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("sevk");
    QTest::addColumn<QString>("ret");
    // Columns: whether the basket is filled, the customer, the shipment company, and the expected
    // refusal.
    QTest::newRow("işaretli satır yok") << false << Bayi << QStringLiteral("Kargo") << IsaretYok;
    QTest::newRow("sevk şekli yok")
        << true << Bayi << QString() << QStringLiteral("Lüften Sevk Şeklini seçiniz...");
    QTest::newRow("başka bayi") << true << DigerBayi << QStringLiteral("Kargo") << YetkiYok;
}

// A refusal is the server's answer, not a lost connection: the store throws it as it came,
// without reconnecting or repeating, and stores nothing.
void TstSiparis::kaydediciYinelemez() {
    VERITABANI_GEREKLI();
    QFETCH(bool, sepetDolu);
    QFETCH(QString, cari);
    QFETCH(QString, sevk);
    QFETCH(QString, ret);
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    if (sepetDolu)
        sepetiDoldur(*bayi, *plasiyer);
    const QString once = durum();
    // Counts calls; it returns true but must never run, since a refusal is not a cut.
    int yeniden = 0;
    const TSiparisKaydedici kaydedici(bayi->db(), [&] {
        ++yeniden;
        return true;
    });
    TSiparisIstegi istek = siparisIstegi(cari, sevk);
    // Terminal 1, the one the dealer's session from giris logged in on.
    istek.terminalNo = 1;
    QString hata;
    try {
        // Only the exception is checked; nothing is stored and the refusal text must come through
        // unchanged.
        kaydedici.Kaydet(istek);
    } catch (const EDatabaseError& e) {
        hata = e.metin();
    }
    QCOMPARE(hata, ret);
    QCOMPARE(yeniden, 0);
    QCOMPARE(durum(), once);
}

// Putting an order back into the basket is repeated like the store: killed while it waits
// to write the basket rows, it reconnects and repeats its request id, and the basket ends
// with each line once, at the order's quantity.
void TstSiparis::siparisSepeteYineler() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    sepetiDoldur(*bayi, *plasiyer);
    const int no =
        CagriYap(bayi->db(), kaydet(Bayi, true, yeniTalep())).alan(0, "siparis_no").toInt();
    QVERIFY(no > 0);
    // Empties the basket so that afterwards it holds only what the order put back.
    yap(QStringLiteral("delete from tb_sepet where cari_kodu = :C"), {Bayi});
    // %1 is the table and %2 its key column; the quantity is cast to double precision so both
    // tables print it the same way.
    const QString satirlar = QStringLiteral(
        "select string_agg(format('%s %s', stok_kodu, miktar::double precision), ';' "
        "order by stok_kodu) from %1 "
        "where %2 = :N");
    const QString siparis =
        TekDeger(m_vt->db(),
                 satirlar.arg(QStringLiteral("tb_siparisdetay"), QStringLiteral("siparis_no")),
                 {no})
            .toString();
    QVERIFY(!siparis.isEmpty());

    QSqlDatabase engel = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    QVERIFY(engel.transaction());
    // This time the basket table is locked, so the put-back stops before writing the rows.
    SqlCalistir(engel, QStringLiteral("lock table tb_sepet in share mode"));
    QSqlDatabase gozcu = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    const TSiparisIstegi istek = siparisIstegi(Bayi);
    // The job runs SiparisiSepeteEkle; its result goes into siparisNo with an empty message, so
    // cevap().siparisNo here holds that number, not an order number.
    TKaydediciCagrisi cagri(*m_vt, istek, true, false, [no, istek](const TSiparisKaydedici& k) {
        return TSiparisCevabi{k.SiparisiSepeteEkle(no, istek), QString()};
    });
    QTRY_VERIFY_WITH_TIMEOUT(cagri.bitti() || kilitteBekliyor(gozcu, cagri.pid()), 30000);
    QVERIFY2(!cagri.bitti(), qPrintable(cagri.hata()));
    const int oldurulen = cagri.pid();
    TekDeger(gozcu, QStringLiteral("select pg_terminate_backend(:P)"), {oldurulen});
    // Waits for the retry on a new backend to block again, then lets it through.
    QTRY_VERIFY_WITH_TIMEOUT(
        cagri.bitti() || (cagri.pid() != oldurulen && kilitteBekliyor(gozcu, cagri.pid())), 30000);
    QVERIFY(engel.rollback());
    cagri.bekle();
    QCOMPARE(cagri.hata(), QString());
    QCOMPARE(cagri.yeniden(), 1);
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select string_agg(format('%s %s', stok_kodu, "
                                     "miktar::double precision), ';' order by stok_kodu) "
                                     "from tb_sepet where cari_kodu = :N"),
                      {Bayi})
                 .toString(),
             siparis);
    // The returned number equals the lines put back: semicolons plus one, e.g. "A 3;B 2" gives 2.
    QCOMPARE(cagri.cevap().siparisNo, siparis.count(QLatin1Char(';')) + 1);
}

// The connection dies after the server stored the order and sent its answer, while the client
// library still reads it: the query helper's next statement (putting the connection's time
// limit back) finds the connection gone. The answer was read, so the store answers the stored
// order without a repeat instead of telling the user it failed.
void TstSiparis::cevaptanSonraKopma() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    sepetiDoldur(*bayi, *plasiyer);
    const TSiparisIstegi istek = siparisIstegi(Bayi);
    // The trigger function raises Durak as a notice, which bildirim stops at.
    SqlCalistir(m_vt->db(),
                QStringLiteral("create or replace function dbo.tst_durak() returns trigger "
                               "language plpgsql as $$ begin raise notice '%1'; return new; end $$")
                    .arg(Durak));
    // Fires only for this request's row in tb_istek, so no other test's update stops.
    SqlCalistir(m_vt->db(), QStringLiteral("create trigger tst_durak after update on dbo.tb_istek "
                                           "for each row when (new.talep_id = '%1') execute "
                                           "function dbo.tst_durak()")
                                .arg(istek.talepId));
    QSqlDatabase gozcu = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    {
        // Reconnects are allowed and the stop is on; the default job stores istek.
        TKaydediciCagrisi cagri(*m_vt, istek, true, true);
        QTRY_VERIFY_WITH_TIMEOUT(cagri.bitti() || cagri.durakta(), 30000);
        QVERIFY2(!cagri.bitti(), qPrintable(cagri.hata()));
        // Stored and committed before the client has read the answer.
        QTRY_COMPARE_WITH_TIMEOUT(
            sayi(QStringLiteral("select count(*) from tb_istek where talep_id = :T and sonuc_no "
                                "is not null"),
                 {istek.talepId}),
            1, 30000);
        const int pid = cagri.pid();
        TekDeger(gozcu, QStringLiteral("select pg_terminate_backend(:P)"), {pid});
        // Waits until the backend is gone, so when the client resumes the connection is really
        // closed.
        QTRY_COMPARE_WITH_TIMEOUT(
            TekDeger(gozcu, QStringLiteral("select count(*) from pg_stat_activity where pid = :P"),
                     {pid})
                .toInt(),
            0, 30000);
        // Lets the parked thread read on; it then runs into the closed connection.
        cagri.devam();
        cagri.bekle();
        // Dropped right after the join and before the checks, so later statements on tb_istek do
        // not raise the notice.
        SqlCalistir(m_vt->db(), QStringLiteral("drop trigger tst_durak on dbo.tb_istek"));
        const int no =
            sayi(QStringLiteral("select siparis_no from tb_siparis where cari_kodu = :C"), {Bayi});
        QVERIFY(no > 0);
        QCOMPARE(cagri.hata(), QString());
        QCOMPARE(cagri.cevap().siparisNo, no);
        // No reconnect: the answer was already read, so the store needed no repeat.
        QCOMPARE(cagri.yeniden(), 0);
    }
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparis where cari_kodu = :C"), {Bayi}),
             1);
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_sepet where cari_kodu = :C"), {Bayi}), 1);
}

void TstSiparis::gonderimReddedilir_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<TCagri>("cagri");
    QTest::addColumn<QString>("mesaj");
    // One id for every row; init() clears request ids between rows, and a refused send keeps none.
    const QString t = yeniTalep();
    QTest::newRow("başka bayi adına") << Bayi << 1 << kaydet(DigerBayi, true, t) << YetkiYok;
    QTest::newRow("sipariş yetkisi yok")
        << Bayi << 12 << kaydet(Bayi, true, t)
        << QStringLiteral(
               "Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..");
    // The representative's session sends for Bayi while the customer is locked for every action.
    QTest::newRow("tüm işlemlere kilitli") << Plasiyer << 1 << kaydet(Bayi, true, t)
                                           << QStringLiteral("Müşteri Tüm işlemlere Kilitli");
    QTest::newRow("işaretli satır yok") << Bayi << 1 << kaydet(Bayi, true, t) << IsaretYok;
    // tumu false: only the session's own rows count, and the inserted rows are the
    // representative's.
    QTest::newRow("kendi satırı yok") << Bayi << 1 << kaydet(Bayi, false, t) << IsaretYok;
    QTest::newRow("tutar sıfır") << Bayi << 1 << kaydet(Bayi, true, t) << IsaretYok;
    QTest::newRow("sevk şekli yok") << Bayi << 1 << kaydet(Bayi, true, t, QString())
                                    << QStringLiteral("Lüften Sevk Şeklini seçiniz...");
    // Branch 9 and depot 7; the refusal names both.
    QTest::newRow("bilinmeyen sevkiyat yeri")
        << Bayi << 1 << kaydet(Bayi, true, t, QStringLiteral("Kargo"), QStringLiteral("9"), 7)
        << QStringLiteral("Sevkiyat yeri bulunamadı: 9 / 7");
    // 281 characters, one over the 280 the refusal names.
    QTest::newRow("uzun not") << Bayi << 1
                              << kaydet(Bayi, true, t, QStringLiteral("Kargo"), "0", 1,
                                        QString(281, QLatin1Char('x')))
                              << QStringLiteral("Sipariş notu en fazla 280 karakter olabilir.");
    QTest::newRow("bakiye takibi yanlış")
        << Bayi << 1
        << kaydet(Bayi, true, t, QStringLiteral("Kargo"), "0", 1, QString(), QStringLiteral("X"))
        << QStringLiteral("Bakiye takibi BVAR ya da BYOK olmalıdır.");
    QTest::newRow("istek numarası yok")
        << Bayi << 1 << kaydet(Bayi, true, QString()) << QStringLiteral("İstek numarası geçersiz.");
    // An empty user name: the connection has no session.
    QTest::newRow("oturumsuz") << QString() << 1 << kaydet(Bayi, true, t) << Oturumsuz;
}

// A send the server refuses stores nothing, takes nothing out of any basket and keeps no
// request id, so the user may try again once the cause is gone.
void TstSiparis::gonderimReddedilir() {
    VERITABANI_GEREKLI();
    QFETCH(QString, kullanici);
    QFETCH(int, terminal);
    QFETCH(TCagri, cagri);
    QFETCH(QString, mesaj);
    // The row's name picks the extra setup below.
    const QString etiket = QString::fromUtf8(QTest::currentDataTag());
    // Ticked rows in both baskets, written by the representative: not the dealer's own rows.
    yap(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, sp_onay, plasiyermi, "
                       "plasiyer_kodu) values (:A, :U, 3, 1, 'E', 'plasiyer1'), "
                       "(:B, :U2, 2, 1, 'E', 'plasiyer1')"),
        {Bayi, Urun, DigerBayi, Urun});
    if (etiket == QStringLiteral("işaretli satır yok"))
        yap(QStringLiteral("update tb_sepet set sp_onay = 0 where cari_kodu = :C"), {Bayi});
    // Remembers the list price so the zero-amount row can put it back.
    const double liste =
        TekDeger(m_vt->db(), QStringLiteral("select liste from tb_urunozet where stok_kodu = :U"),
                 {Urun})
            .toDouble();
    if (etiket == QStringLiteral("tutar sıfır"))
        yap(QStringLiteral("update tb_urunozet set liste = 0 where stok_kodu = :U"), {Urun});
    // Remembers the customer's state so the lock row can put it back.
    const QString eskiDurum =
        TekDeger(m_vt->db(),
                 QStringLiteral("select cari_durumu from tb_carisabit where cari_kod "
                                "= :C"),
                 {Bayi})
            .toString();
    const bool kilit = etiket == QStringLiteral("tüm işlemlere kilitli");
    if (kilit) {
        // Sets the global lock and the customer's state to 'C' for this row only.
        yap(QStringLiteral("update tb_ayarlar set TUM_KILIT = true, TUM_MESAJ = ''"));
        yap(QStringLiteral("update tb_carisabit set cari_durumu = 'C' where cari_kod = :C"),
            {Bayi});
    }
    const QString once = durum();
    QString sonuc;
    {
        const auto b = giris(kullanici, kullanici == Plasiyer, terminal);
        QVERIFY(b->acik());
        sonuc = CagriReddi(b->db(), cagri);
    }
    // Restored before the comparisons, so a failing check does not leave the demo data changed for
    // later tests.
    if (kilit) {
        yap(QStringLiteral("update tb_ayarlar set TUM_KILIT = false"));
        yap(QStringLiteral("update tb_carisabit set cari_durumu = :D where cari_kod = :C"),
            {eskiDurum, Bayi});
    }
    if (etiket == QStringLiteral("tutar sıfır"))
        yap(QStringLiteral("update tb_urunozet set liste = :L where stok_kodu = :U"),
            {liste, Urun});
    QCOMPARE(sonuc, mesaj);
    // A refusal changes nothing in either dealer's baskets, orders, lines or request ids.
    QCOMPARE(durum(), once);
}

// "Sipariş içeriğini sepete ekle": every line of the order goes into the basket in one call,
// adding to a product already there; a repeat of the request adds nothing; another dealer's
// order is not found.
void TstSiparis::siparistenSepete() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    sepetiDoldur(*bayi, *plasiyer);
    const int no =
        CagriYap(bayi->db(), kaydet(Bayi, true, yeniTalep())).alan(0, "siparis_no").toInt();
    // After the send the basket has the unticked Urun3 row; this adds 1 of Urun2, so the put-back
    // makes Urun2 1 + 2 = 3.
    CagriYap(bayi->db(), ekle(Bayi, Urun2, 1));
    const QString talep = yeniTalep();
    // Both order lines are added in the one call.
    QCOMPARE(CagriYap(bayi->db(), sepeteGeri(no, talep)).alan(0, "eklenen").toInt(), 2);
    const auto miktar = [this](const QString& urun) {
        return TekDeger(m_vt->db(),
                        QStringLiteral("select miktar from tb_sepet where cari_kodu = :C and "
                                       "stok_kodu = :U"),
                        {Bayi, urun})
            .toDouble();
    };
    QCOMPARE(miktar(Urun), 3.0);
    QCOMPARE(miktar(Urun2), 3.0);
    // The representative's pocket discount stays with his order.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select cep_isk from tb_sepet where cari_kodu = :C and "
                                     "stok_kodu = :U"),
                      {Bayi, Urun})
                 .toDouble(),
             0.0);
    const QString sonra = durum();
    // A repeat of the same id answers the same count and changes nothing.
    QCOMPARE(CagriYap(bayi->db(), sepeteGeri(no, talep)).alan(0, "eklenen").toInt(), 2);
    QCOMPARE(durum(), sonra);

    // Another dealer's order reads as no order at all.
    yap(QStringLiteral("insert into tb_siparis (cari_kodu) values (:C)"), {DigerBayi});
    const QString digerle = durum();
    const int diger = sayi(QStringLiteral("select max(siparis_no) from tb_siparis where "
                                          "cari_kodu = :C"),
                           {DigerBayi});
    QCOMPARE(CagriReddi(bayi->db(), sepeteGeri(diger, yeniTalep())),
             QStringLiteral("Sipariş bulunamadı: %1").arg(diger));
    // Built from the database alone, with no user, so it has no session.
    const TOturumluBaglanti oturumsuz(*m_vt);
    QCOMPARE(CagriReddi(oturumsuz.db(), sepeteGeri(no, yeniTalep())), Oturumsuz);
    QCOMPARE(durum(), digerle);
}

// "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)": the balance's cancel record and its
// basket row come together; a repeat of the request answers the same; a product already in
// the basket, a balance cancelled already and another dealer's balance are refused.
void TstSiparis::bakiyedenSepete() {
    VERITABANI_GEREKLI();
    // Two lines: T-FIS-1 of Bayi with 10 ordered and 4 in firma_dovtut, leaving 10 − 4 = 6 open;
    // T-FIS-2 of DigerBayi.
    yap(QStringLiteral("insert into tblsipatra (fisno, stok_kodu, sthar_gcmik, firma_dovtut, "
                       "sthar_aciklama) values ('T-FIS-1', :U, 10, 4, :C), "
                       "('T-FIS-2', :U2, 5, 0, :D)"),
        {Urun, Bayi, Urun, DigerBayi});
    const auto bayi = giris(Bayi);
    const QString talep = yeniTalep();
    const TSorgu q = CagriYap(bayi->db(), bakiyeyiSepete(Bayi, Urun, "T-FIS-1", talep));
    QCOMPARE(q.alan(0, "stok_kodu").toString(), Urun);
    QCOMPARE(q.alan(0, "kalanmik").toDouble(), 6.0);
    TSorgu kayit(m_vt->db(), QStringLiteral("select * from tb_siparisbakiyeislem where cari_kod "
                                            "= :C"));
    kayit.param("C", Bayi).ac();
    QCOMPARE(kayit.kayitSayisi(), 1);
    QCOMPARE(kayit.alan(0, "islem").toString(), QStringLiteral("IPTAL"));
    QCOMPARE(kayit.alan(0, "durum").toString(), QStringLiteral("A"));
    QCOMPARE(kayit.alan(0, "aciklama").toString(), QStringLiteral("Sepete eklendi."));
    QCOMPARE(kayit.alan(0, "siparis_no").toString(), QStringLiteral("T-FIS-1"));
    QCOMPARE(kayit.alan(0, "kalan_miktar").toDouble(), 6.0);
    QCOMPARE(kayit.alan(0, "kayitid").toString(), Bayi);
    TSorgu satir(m_vt->db(), QStringLiteral("select * from tb_sepet where cari_kodu = :C"));
    satir.param("C", Bayi).ac();
    QCOMPARE(satir.kayitSayisi(), 1);
    QCOMPARE(satir.alan(0, "miktar").toDouble(), 6.0);
    QCOMPARE(satir.alan(0, "sp_not").toString(), QStringLiteral("Sipariş Bakiyeden"));

    const QString sonra = durum();
    // The same id answers the same cancel record.
    const TSorgu tekrar = CagriYap(bayi->db(), bakiyeyiSepete(Bayi, Urun, "T-FIS-1", talep));
    QCOMPARE(tekrar.alan(0, "islem_id").toInt(), q.alan(0, "islem_id").toInt());
    // A new id while the product is already in the basket is refused.
    QCOMPARE(CagriReddi(bayi->db(), bakiyeyiSepete(Bayi, Urun, "T-FIS-1", yeniTalep())),
             QStringLiteral("Bu ürün daha önce sepete eklenmiş.."));
    QCOMPARE(durum(), sonra);
    // With the basket emptied, the already-cancelled balance is what refuses the next try.
    yap(QStringLiteral("delete from tb_sepet where cari_kodu = :C"), {Bayi});
    const QString bos = durum();
    QCOMPARE(CagriReddi(bayi->db(), bakiyeyiSepete(Bayi, Urun, "T-FIS-1", yeniTalep())),
             QStringLiteral("Bu sipariş bakiyesi daha önce iptal edilmiş."));
    // DigerBayi's balance is refused by customer authority.
    QCOMPARE(CagriReddi(bayi->db(), bakiyeyiSepete(DigerBayi, Urun, "T-FIS-2", yeniTalep())),
             YetkiYok);
    // Bayi with DigerBayi's line: the balance is not found for this customer.
    QCOMPARE(CagriReddi(bayi->db(), bakiyeyiSepete(Bayi, Urun, "T-FIS-2", yeniTalep())),
             QStringLiteral("Sipariş bakiyesi bulunamadı."));
    QCOMPARE(durum(), bos);
}

// A cancel record whose basket row cannot be written (a colleague put the product into the
// basket meanwhile) is not kept either.
void TstSiparis::bakiyeEklemesiYarimKalmaz() {
    VERITABANI_GEREKLI();
    yap(QStringLiteral("insert into tblsipatra (fisno, stok_kodu, sthar_gcmik, firma_dovtut, "
                       "sthar_aciklama) values ('T-FIS-3', :U, 10, 4, :C)"),
        {Urun, Bayi});
    QSqlDatabase meslektas = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    QVERIFY(meslektas.isOpen());
    QVERIFY(meslektas.transaction());
    // The colleague's uncommitted row for the same product, which the add has to wait for.
    SqlYap(meslektas,
           QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) values (:C, :U, 1)"),
           {Bayi, Urun});
    // Sends in the background, so the test can commit the colleague's row while the add waits.
    TArkaCagri ekleme(*m_vt, Bayi, bakiyeyiSepete(Bayi, Urun, "T-FIS-3", yeniTalep()));
    QSqlDatabase gozcu = m_vt->istemciBaglantisiOturumsuz(TTestVeritabani::TRol::Sahip);
    QTRY_VERIFY_WITH_TIMEOUT(ekleme.bitti() || kilitteBekliyor(gozcu, ekleme.pid()), 30000);
    QVERIFY2(!ekleme.bitti(), qPrintable(ekleme.hata()));
    QVERIFY(meslektas.commit());
    ekleme.bekle();
    // After the commit the add fails as already added, and neither its cancel record nor its
    // request id remain.
    QCOMPARE(ekleme.hata(), QStringLiteral("Bu ürün daha önce sepete eklenmiş.."));
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_siparisbakiyeislem where cari_kod = :C"),
                  {Bayi}),
             0);
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_istek where cari_kod = :C"), {Bayi}), 0);
}

// The order tabs: the waiting tab lists the waiting orders and their lines, the approved tab
// the transferred ones with the ERP's number; each tab never shows the other's.
void TstSiparis::siparisListeleri() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    sepetiDoldur(*bayi, *plasiyer);
    const int bekleyen =
        CagriYap(bayi->db(), kaydet(Bayi, true, yeniTalep())).alan(0, "siparis_no").toInt();
    // The second order gets only Urun3, from the rows ticked here.
    CagriYap(bayi->db(), ekle(Bayi, Urun3, 1));
    yap(QStringLiteral("update tb_sepet set sp_onay = 1 where cari_kodu = :C"), {Bayi});
    const int onayli =
        CagriYap(bayi->db(), kaydet(Bayi, true, yeniTalep())).alan(0, "siparis_no").toInt();
    // Marked transferred directly, with an ERP number and approvers, since no procedure here
    // transfers.
    yap(QStringLiteral("update tb_siparis set onaylanmis = 'E', entegre = 'E', entegre_no = "
                       "'VLM000000000042', aktaran = 'destek', onaylayan = 'destek', onay_tarih "
                       "= now(), siparis_yanit = 'tamam' where siparis_no = :N"),
        {onayli});

    // "H" lists only the waiting order.
    const TSorgu h = CagriYap(bayi->db(), siparisler(Bayi, QStringLiteral("H")));
    QCOMPARE(h.kayitSayisi(), 1);
    QCOMPARE(h.alan(0, "siparis_no").toInt(), bekleyen);
    for (const char* kolon : {"siparis_no", "tarih", "genel_toplam", "siparis_not"})
        QVERIFY2(h.kolonlar().contains(QLatin1String(kolon)), kolon);
    QCOMPARE(h.alan(0, "siparis_not").toString(), QStringLiteral("acele"));
    const TSorgu e = CagriYap(bayi->db(), siparisler(Bayi, QStringLiteral("E")));
    QCOMPARE(e.kayitSayisi(), 1);
    QCOMPARE(e.alan(0, "siparis_no").toInt(), onayli);
    QCOMPARE(e.alan(0, "entegre_no").toString(), QStringLiteral("VLM000000000042"));
    for (const char* kolon : {"onaylayan", "aktaran", "onay_tarih", "siparis_yanit"})
        QVERIFY2(e.kolonlar().contains(QLatin1String(kolon)), kolon);

    const TSorgu hd = CagriYap(bayi->db(), siparisSatirlari(Bayi, QStringLiteral("H")));
    QCOMPARE(hd.kayitSayisi(), 2);
    for (const char* kolon : {"siparis_no", "stok_kodu", "stok_adi", "uretici_kodu", "miktar",
                              "net_fiat", "nettutar", "kdvnettutar", "kayit_id", "gonderen_id"})
        QVERIFY2(hd.kolonlar().contains(QLatin1String(kolon)), kolon);
    for (const QSqlRecord& r : hd.satirlar()) {
        QCOMPARE(r.value("siparis_no").toInt(), bekleyen);
        // Lines with VAT must exceed those without.
        QVERIFY(r.value("kdvnettutar").toDouble() > r.value("nettutar").toDouble());
    }
    const TSorgu ed = CagriYap(bayi->db(), siparisSatirlari(Bayi, QStringLiteral("E")));
    QCOMPARE(ed.kayitSayisi(), 1);
    QCOMPARE(ed.alan(0, "stok_kodu").toString(), Urun3);
}

// The balance lists: the customer's open lines in the date range, a cancelled balance left
// out; by product, the open lines of every customer the session may work for.
void TstSiparis::bakiyeListeleri() {
    VERITABANI_GEREKLI();
    // Five lines: T-FIS-1, 10 − 4 = 6 open; T-FIS-2, 5 − 5 = 0, fully delivered; T-FIS-3, 5 open
    // but outside the first range; T-FIS-4, htur 'K'; T-FIS-5 of DigerBayi, 8 − 1 = 7.
    yap(QStringLiteral(
            "insert into tblsipatra (fisno, stok_kodu, sthar_tarih, sthar_gcmik, firma_dovtut, "
            "sthar_aciklama, sthar_htur) values "
            "('T-FIS-1', :U, '2025-03-01', 10, 4, :C, 'H'), "
            "('T-FIS-2', :U2, '2025-03-02', 5, 5, :C2, 'H'), "
            "('T-FIS-3', :U3, '2024-01-01', 5, 0, :C3, 'H'), "
            "('T-FIS-4', :U4, '2025-03-03', 5, 0, :C4, 'K'), "
            "('T-FIS-5', :U5, '2025-03-04', 8, 1, :D, 'H')"),
        {Urun, Bayi, Urun2, Bayi, Urun3, Bayi, Urun, Bayi, Urun, DigerBayi});
    // The test's own lines only: the demo data has open lines too.
    const auto fisler = [](const TSorgu& q) {
        QStringList sonuc;
        for (const QSqlRecord& r : q.satirlar()) {
            const QString fis = r.value("fisno").toString();
            if (fis.startsWith(QLatin1String("T-FIS-")))
                sonuc << fis + QLatin1Char(' ') + r.value("kalanmik").toString();
        }
        sonuc.sort();
        return sonuc;
    };
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    const TSorgu q = CagriYap(bayi->db(), bakiyeler(Bayi, QDate(2025, 1, 1), QDate(2025, 12, 31)));
    QCOMPARE(fisler(q), QStringList{QStringLiteral("T-FIS-1 6")});
    // Reads the last row, which these checks take to be T-FIS-1's.
    const int i = q.kayitSayisi() - 1;
    QCOMPARE(q.alan(i, "sthar_gcmik").toDouble(), 10.0);
    QCOMPARE(q.alan(i, "teslimmik").toDouble(), 4.0);
    QCOMPARE(q.alan(i, "stok_kodu").toString(), Urun);
    for (const char* kolon : {"sthar_tarih", "stok_adi", "uretici_kodu", "marka", "muadil",
                              "muadil_kod", "stok_durum", "stok_bakiye"})
        QVERIFY2(q.kolonlar().contains(QLatin1String(kolon)), kolon);
    // The wide range adds T-FIS-3; T-FIS-2 (nothing left) and T-FIS-4 (htur 'K') stay out.
    QCOMPARE(fisler(CagriYap(bayi->db(), bakiyeler(Bayi, QDate(1900, 1, 1), QDate(2050, 12, 31)))),
             (QStringList{"T-FIS-1 6", "T-FIS-3 5"}));
    // An end before the start is taken as it is.
    QVERIFY(CagriYap(bayi->db(), bakiyeler(Bayi, QDate(2025, 12, 31), QDate(2025, 1, 1))).bos());

    const TSorgu kendi = CagriYap(bayi->db(), stokSiparisleri(Urun));
    for (const char* kolon :
         {"sthar_tarih", "fisno", "stok_kodu", "cari_isim", "sthar_gcmik", "teslimmik", "kalanmik"})
        QVERIFY2(kendi.kolonlar().contains(QLatin1String(kolon)), kolon);
    QCOMPARE(fisler(kendi), QStringList{QStringLiteral("T-FIS-1 6")});
    // The representative's session also gets DigerBayi's T-FIS-5, with 7 open.
    QCOMPARE(fisler(CagriYap(plasiyer->db(), stokSiparisleri(Urun))),
             (QStringList{"T-FIS-1 6", "T-FIS-5 7"}));

    // A balance moved back into the basket is no longer open.
    CagriYap(bayi->db(), bakiyeyiSepete(Bayi, Urun, "T-FIS-1", yeniTalep()));
    QVERIFY(fisler(CagriYap(bayi->db(), bakiyeler(Bayi, QDate(2025, 1, 1), QDate(2025, 12, 31))))
                .isEmpty());
    QCOMPARE(fisler(CagriYap(plasiyer->db(), stokSiparisleri(Urun))),
             QStringList{QStringLiteral("T-FIS-5 7")});
}

// What the send asks before storing: the shipment types after a "choose" row, the overdue
// debt, whether to pay by card first, and the card payment request at the basket's amount.
void TstSiparis::gondermedenOnce() {
    VERITABANI_GEREKLI();
    // Clears the shared rows (empty customer code) and the dealer's own, then writes three: shared
    // Kargo, the dealer's Servis, and a shared Elden marked for representatives only.
    yap(QStringLiteral("delete from tb_sevktipi where cari_kod in ('', :C)"), {Bayi});
    yap(QStringLiteral("insert into tb_sevktipi (cari_kod, sevk_tipi, sevk_aciklama, "
                       "plasiyer_ozel, sira) values ('', 'Kargo', 'Anlaşmalı kargo', false, 1), "
                       "(:C, 'Servis', 'Kendi aracımız', false, 2), "
                       "('', 'Elden', 'Plasiyer teslim eder', true, 3)"),
        {Bayi});
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    const auto tipler = [](const TSorgu& q) {
        QStringList sonuc;
        for (const QSqlRecord& r : q.satirlar())
            sonuc << r.value("sevk_tipi").toString();
        return sonuc;
    };
    const TSorgu s = CagriYap(bayi->db(), sevkTipleri(Bayi, true));
    // The dealer's session gets the choose row first, then the types in sira order, without Elden.
    QCOMPARE(tipler(s), (QStringList{"Seçiniz", "Kargo", "Servis"}));
    QCOMPARE(s.alan(1, "sevk_aciklama").toString(), QStringLiteral("Anlaşmalı kargo"));
    QCOMPARE(s.alan(1, "sevk_detay").toString(), QString());
    QCOMPARE(tipler(CagriYap(plasiyer->db(), sevkTipleri(Bayi, false))),
             (QStringList{"Seçiniz", "Kargo", "Servis", "Elden"}));
    sepetiDoldur(*bayi, *plasiyer);
    CagriYap(bayi->db(), kaydet(Bayi, true, yeniTalep()));
    // After a send, row 1's detail begins with the last order's text.
    QVERIFY(CagriYap(bayi->db(), sevkTipleri(Bayi, false))
                .alan(1, "sevk_detay")
                .toString()
                .startsWith(QStringLiteral("Son sipariş: ")));

    // Three entries: 500 owed due 60 days ago, 300 due 20 days ago, and 200 credit due 5 days ago.
    yap(QStringLiteral("delete from tblcahar where cari_kod = :C"), {Bayi});
    yap(QStringLiteral("insert into tblcahar (cari_kod, tarih, vade_tarihi, borc, alacak) values "
                       "(:C, current_date - 90, current_date - 60, 500, 0), "
                       "(:C2, current_date - 40, current_date - 20, 300, 0), "
                       "(:C3, current_date - 5, current_date - 5, 0, 200)"),
        {Bayi, Bayi, Bayi});
    QCOMPARE(CagriYap(bayi->db(), vade(Bayi, 30)).alan(0, "s1").toDouble(), 300.0);
    QCOMPARE(CagriYap(bayi->db(), vade(Bayi, 0)).alan(0, "s1").toDouble(), 600.0);
    QCOMPARE(CagriYap(bayi->db(), vade(Bayi, 90)).alan(0, "s1").toDouble(), 0.0);

    // The basket has one unticked row left; tick it for the payment.
    yap(QStringLiteral("update tb_sepet set sp_onay = 1 where cari_kodu = :C"), {Bayi});
    // The ticked basket's total: gross − discount + VAT.
    const double toplam = [&] {
        const TSorgu b = CagriYap(bayi->db(), sepet(Bayi, true));
        return b.alan(0, "bruttutar").toDouble() - b.alan(0, "toplamisk").toDouble() +
               b.alan(0, "kdv").toDouble();
    }();
    // With card payment on but the customer not set to pay first, the answer is no.
    yap(QStringLiteral("update tb_ayarlar set sanalpos_isactive = true"));
    QCOMPARE(CagriYap(bayi->db(), odemeyeYonlendir(Bayi, toplam)).alan(0, "odeme").toBool(), false);
    yap(QStringLiteral("update tb_carisabit set once_odeme = true where cari_kod = :C"), {Bayi});
    const TSorgu o = CagriYap(bayi->db(), odemeyeYonlendir(Bayi, toplam));
    QCOMPARE(o.alan(0, "odeme").toBool(), true);
    QCOMPARE(o.alan(0, "odenecek").toDouble(), toplam);
    // The amount recorded is the basket's, whatever the client says.
    const int odemeNo = CagriYap(bayi->db(), odemeIstegi(Bayi, 1.0)).alan(0, "odemeno").toInt();
    QVERIFY(odemeNo > 0);
    QVERIFY(yakin(TekDeger(m_vt->db(),
                           QStringLiteral("select tutar from tb_odemeistek where odemeno = :N"),
                           {odemeNo})
                      .toDouble(),
                  toplam));
    // Puts the customer's flag back for later tests.
    yap(QStringLiteral("update tb_carisabit set once_odeme = false where cari_kod = :C"), {Bayi});
}

// A payment request repeated with its request id answers the first number and records nothing
// more, even when the basket changed meanwhile; a refused request leaves its id unused; an id
// of an order, or a dealer asking for another customer, is refused without a trace.
void TstSiparis::odemeIstegiBirKez() {
    VERITABANI_GEREKLI();
    const auto bayi = giris(Bayi);
    const auto plasiyer = giris(Plasiyer, true);
    const auto istekler = [this] {
        return sayi(QStringLiteral("select count(*) from tb_odemeistek where cari_kod = :C"),
                    {Bayi});
    };
    // Counted first, since the demo data may already hold payment requests.
    const int once = istekler();
    const int digerleri =
        sayi(QStringLiteral("select count(*) from tb_odemeistek where cari_kod = :C"), {DigerBayi});
    const QString talep = yeniTalep();
    // Refused on an empty basket, and the id is not kept.
    QCOMPARE(CagriReddi(bayi->db(), odemeIstegi(Bayi, 10, talep)), IsaretYok);
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_istek where talep_id = :T"), {talep}), 0);

    sepetiDoldur(*bayi, *plasiyer);
    // The same id now succeeds, which shows the refused call had left it unused.
    const int ilk = CagriYap(bayi->db(), odemeIstegi(Bayi, 10, talep)).alan(0, "odemeno").toInt();
    QVERIFY(ilk > 0);
    const double tutar =
        TekDeger(m_vt->db(), QStringLiteral("select tutar from tb_odemeistek where odemeno = :N"),
                 {ilk})
            .toDouble();
    // Changes the basket before the repeat; the repeat must still answer the first number and
    // amount.
    CagriYap(bayi->db(), ekle(Bayi, QStringLiteral("VLM-0004"), 1));
    QCOMPARE(CagriYap(bayi->db(), odemeIstegi(Bayi, 10, talep)).alan(0, "odemeno").toInt(), ilk);
    QCOMPARE(istekler(), once + 1);
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select tutar from tb_odemeistek where odemeno = :N"), {ilk})
                 .toDouble(),
             tutar);
    QCOMPARE(sayi(QStringLiteral("select sonuc_no from tb_istek where talep_id = :T and islem = "
                                 "'ODEME'"),
                  {talep}),
             ilk);

    const QString siparisTalebi = yeniTalep();
    // An id already used by an order is refused for a payment.
    CagriYap(bayi->db(), kaydet(Bayi, true, siparisTalebi));
    QCOMPARE(CagriReddi(bayi->db(), odemeIstegi(Bayi, 10, siparisTalebi)),
             QStringLiteral("Bu istek numarası başka bir işlem için kullanılmış."));
    const QString baskasi = yeniTalep();
    // Asking for DigerBayi is refused, leaving no request id and no payment request.
    QCOMPARE(CagriReddi(bayi->db(), odemeIstegi(DigerBayi, 10, baskasi)), YetkiYok);
    QCOMPARE(sayi(QStringLiteral("select count(*) from tb_istek where talep_id = :T"), {baskasi}),
             0);
    QCOMPARE(
        sayi(QStringLiteral("select count(*) from tb_odemeistek where cari_kod = :C"), {DigerBayi}),
        digerleri);
    QCOMPARE(istekler(), once + 1);
}

void TstSiparis::okumalarReddedilir_data() {
    QTest::addColumn<TCagri>("cagri");
    // Each row asks about DigerBayi, which the dealer's session may not work for.
    QTest::newRow("ap_Siparis") << siparisler(DigerBayi, QStringLiteral("E"));
    QTest::newRow("ap_SiparisDetay") << siparisSatirlari(DigerBayi, QStringLiteral("E"));
    QTest::newRow("ap_MSiparisBak") << bakiyeler(DigerBayi, QDate(1900, 1, 1), QDate(2050, 1, 1));
    QTest::newRow("ap_VadeKontrolSistemi") << vade(DigerBayi, 0);
    QTest::newRow("ap_CariSepetSevkTipiGetir") << sevkTipleri(DigerBayi, false);
    QTest::newRow("ap_OdemeyeYonlendir") << odemeyeYonlendir(DigerBayi, 10);
    // The default id is made when the data row is built.
    QTest::newRow("ap_OdemeIstekKaydet") << odemeIstegi(DigerBayi, 10);
    QTest::newRow("ap_SiparisBakiyeSepeteEkle")
        << bakiyeyiSepete(DigerBayi, Urun, QStringLiteral("T-FIS-1"), yeniTalep());
}

// A dealer asking for another dealer's orders, balances, debt or payment gets the server's
// refusal; a connection without a session gets nothing either (ap_StokMusteriSiparis, which
// names no customer, included).
void TstSiparis::okumalarReddedilir() {
    VERITABANI_GEREKLI();
    QFETCH(TCagri, cagri);
    const auto bayi = giris(Bayi);
    QCOMPARE(CagriReddi(bayi->db(), cagri), YetkiYok);
    const TOturumluBaglanti oturumsuz(*m_vt);
    // The same call without a session is refused before any customer check.
    QCOMPARE(CagriReddi(oturumsuz.db(), cagri), Oturumsuz);
    // The product list names no customer, yet without a session it is refused too.
    QCOMPARE(CagriReddi(oturumsuz.db(), stokSiparisleri(Urun)), Oturumsuz);
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstSiparis)
#include "tst_siparis.moc"
