// The transfer of waiting orders to the ERP from the approval desk and from the approval window,
// through a sales-support session on the client role, with scripted dialogs and a recording
// printer: what is transferred and what is skipped or refused, the document number rules, the
// fields that reach the ERP tables, a dealer's session refused, the desk's refresh timer
// running again after a run, and a connection lost in the middle of the save.
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "erp/Kernel.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/TSiparisAktarici.h"
#include "orders/TSiparisModeli.h"
#include "orders/TSiparisOnaySekmesi.h"
#include "support/OnaySiparisi.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include <libpq-fe.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Sales-support login that init signs in with; initTestCase gives it a demo password with the flag
// true, where the dealer account gets false.
const QString Destek = QStringLiteral("destek");
// Dealer account that owns every order siparis() makes; cleanup repeats this code as a literal in
// its SQL, so the two must stay equal.
const QString Bayi = QStringLiteral("120.01.001");
// Stock code of the first order line; belgeAlanlari expects it first, ahead of Urun2, in the ERP
// lines.
const QString Urun = QStringLiteral("VLM-NVF-10001");
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
// Series of every document number expected here: the series plus a twelve-digit counter, e.g.
// "TSA" + "000000000001", fifteen characters in all; cleanup deletes ERP rows by the prefix
// 'TSA%'.
const QString Seri = QStringLiteral("TSA");
// Confirmation question the scripted dialogs must record exactly once in a desk run that
// transfers.
const QString Soru = QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz");
const QString Aktarilmis = QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..");
const QString Basarili = QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...");
// Prefix put before error texts that come back from the transfer, both in shown messages and in a
// thrown EHata text.
const QString Uyari = QStringLiteral("Netsis Uyari Mesajı: ");
// The notice a test trigger raises where the save has written everything but not yet committed.
const QString Durak = QStringLiteral("tst_aktarim_durak");
// The advisory lock that trigger waits on while the test holds it.
constexpr int DurakKilidi = 915015;

// Cuts the data module's connection between the save's commit and its answer, as a network
// failing at that moment would: the client library stops at the notice Durak and reads from then
// on an end nobody writes to, while the real socket stays open until the save has committed;
// then its backend is killed through the owner connection `gozcu`.
class TCevapKesici {
public:
    // Registers `this` as the notice receiver of the data module's connection only when a libpq
    // handle is found; kuruldu() reports whether that happened.
    TCevapKesici(const QSqlDatabase& baglanti, const QSqlDatabase& gozcu, int siparisNo)
        : m_veri(baglanti), m_gozcu(gozcu), m_siparisNo(siparisNo) {
        m_baglanti = tutamak(baglanti);
        // The previous receiver is kept so the destructor can put it back.
        if (m_baglanti)
            m_eski = PQsetNoticeReceiver(m_baglanti, &TCevapKesici::bildirim, this);
    }
    // Comparing the current handle with the stored one keeps the restore off a handle the driver
    // has since replaced.
    ~TCevapKesici() {
        // The library's own receiver takes no argument; a reopened connection has it already.
        if (m_baglanti && tutamak(m_veri) == m_baglanti)
            PQsetNoticeReceiver(m_baglanti, m_eski, nullptr);
    }
    // Copying is deleted because libpq holds `this` as the receiver's argument; a copy would leave
    // the library calling into the original object.
    TCevapKesici(const TCevapKesici&) = delete;
    TCevapKesici& operator=(const TCevapKesici&) = delete;

    // False when the connection is closed or its driver handle is not a libpq connection; the test
    // stops there.
    bool kuruldu() const { return m_baglanti != nullptr; }
    // Set by the first Durak notice; later notices change nothing.
    bool durdu() const { return m_durdu; }
    // The backend that was killed after it committed.
    int pid() const { return m_pid; }
    // Empty when the cut went through; "no socket" when dup or socketpair failed, or the EHata
    // text of a failing owner query.
    const QString& hata() const { return m_hata; }

private:
    // Reads the native handle out of the Qt driver's QVariant, returning nullptr when the
    // connection is closed, the variant is empty or its type name is neither spelling of the libpq
    // struct.
    static PGconn* tutamak(const QSqlDatabase& db) {
        if (!db.isOpen())
            return nullptr;
        const QVariant v = db.driver()->handle();
        // The driver names the handle by the library's struct.
        if (!v.isValid() ||
            (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
            return nullptr;
        // The variant stores the PGconn pointer by value, so constData points at that pointer and
        // one dereference yields the handle.
        return *static_cast<PGconn* const*>(v.constData());
    }
    // Called by libpq for each notice on the watched connection while it reads the save's results,
    // so everything here runs while the client is blocked inside that read.
    static void bildirim(void* nesne, const PGresult* r) {
        auto* k = static_cast<TCevapKesici*>(nesne);
        // Only the first Durak notice acts; any other notice returns at once, and it is not passed
        // on to the previous receiver.
        if (k->m_durdu ||
            QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) != Durak)
            return;
        k->m_durdu = true;
        // The backend pid is taken before the socket is swapped, so the owner connection can later
        // end exactly this backend.
        k->m_pid = PQbackendPID(k->m_baglanti);
        const int soket = PQsocket(k->m_baglanti);
        // The duplicate keeps the real server socket open under another descriptor, so the server
        // sees no disconnect while the save is still running; it is closed only at the end.
        const int gercekSoket = dup(soket);
        int cift[2];
        if (gercekSoket < 0 || socketpair(AF_UNIX, SOCK_STREAM, 0, cift) != 0) {
            k->m_hata = QStringLiteral("no socket");
            return;
        }
        // After dup2 the descriptor libpq reads refers to one end of a local pair; with both
        // originals closed, that end's peer is gone and libpq's next read finds end of stream
        // instead of the server's answer.
        dup2(cift[0], soket);
        close(cift[0]);
        close(cift[1]);
        // Order matters: releasing the lock lets the trigger's shared lock return and the save
        // commit, the row lock then waits for that commit, and only after it is the backend
        // killed, so the document is saved but its answer is never read.
        try {
            // Releases the session lock the test took before clicking, which the trigger's
            // pg_advisory_xact_lock_shared is waiting on.
            SqlCalistir(k->m_gozcu,
                        QStringLiteral("select pg_advisory_unlock(%1)").arg(DurakKilidi));
            // The save's row lock: this returns once it has committed.
            SqlCalistir(k->m_gozcu, QStringLiteral("select 1 from dbo.tb_siparis where "
                                                   "siparis_no = %1 for update")
                                        .arg(k->m_siparisNo));
            // Ending another backend uses the owner connection's rights, which the client
            // connection is not assumed to have.
            SqlCalistir(k->m_gozcu,
                        QStringLiteral("select pg_terminate_backend(%1)").arg(k->m_pid));
        } catch (const EHata& hata) {
            k->m_hata = hata.metin();
        }
        // Closing the last descriptor of the real socket; by now its backend has been terminated.
        close(gercekSoket);
    }

    // Kept so the destructor can read the connection's handle again.
    QSqlDatabase m_veri;
    QSqlDatabase m_gozcu;
    // Order whose row lock marks the save's commit.
    int m_siparisNo;
    PGconn* m_baglanti = nullptr;
    PQnoticeReceiver m_eski = nullptr;
    bool m_durdu = false;
    int m_pid = 0;
    QString m_hata;
};

} // namespace

// Each test makes its own orders for the dealer, drives the desk or the window through scripted
// dialogs and checks the ERP tables; printing goes to a recorder set in init.
class TstSiparisAktarimi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void masaKilitliVeAktarilmislariAtlar();
    void masaZamanlayicisiGeriGelir_data();
    void masaZamanlayicisiGeriGelir();
    void pencereNumarasi_data();
    void pencereNumarasi();
    void pencereAktarilmisiReddeder();
    void belgeAlanlari_data();
    void belgeAlanlari();
    void bayiReddedilir();
    void kesilenKayitTekrarlanir_data();
    void kesilenKayitTekrarlanir();
    void cevapGelmedenKopma();

private:
    // One waiting order for the dealer with two lines; belgeAlanlari reads them back as quantity
    // 2, price 100, discount 10 for Urun and quantity 3, price 40, no discount for Urun2.
    int siparis() const {
        return OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 100, 2, 10}, {Urun2, 40, 3}});
    }
    // The order's onaylanmis flag as text: tests expect "H" while waiting and "E" after a
    // transfer.
    QString durum(int no) const {
        return TekDeger(m_vt->db(),
                        QStringLiteral("select onaylanmis from tb_siparis where siparis_no = :N"),
                        {no})
            .toString();
    }
    // Numbers of ERP headers whose aciklama holds the order number, joined with commas and empty
    // when none, so a doubled transfer would show two numbers instead of one.
    QString belgeNo(int no) const {
        return TekDeger(m_vt->db(),
                        QStringLiteral("select coalesce(string_agg(fatirs_no, ','), '') from "
                                       "tblsipamas where aciklama = :N and ftirsip = '6'"),
                        {QString::number(no)})
            .toString();
    }
    // Number of ERP lines filed under document `belge`.
    int kalemSayisi(const QString& belge) const {
        return TekDeger(m_vt->db(),
                        QStringLiteral("select count(*) from tblsipatra where fisno = :B"), {belge})
            .toInt();
    }
    // What a save cut short could leave in the ERP tables: headers without lines, lines or
    // explanations without a header, a number used twice; all zero when nothing is half-written.
    QString yarimBelgeler() const {
        // Four counts joined with '|'; the first three look only at documents of the TSA series,
        // the last at all headers with ftirsip '6'.
        return TekDeger(
                   m_vt->db(),
                   QStringLiteral(
                       "select concat_ws('|', (select count(*) from tblsipamas m where "
                       "m.fatirs_no like 'TSA%' and not exists (select from tblsipatra t "
                       "where t.fisno = m.fatirs_no)), (select count(*) from tblsipatra t "
                       "where t.fisno like 'TSA%' and not exists (select from tblsipamas m "
                       "where m.fatirs_no = t.fisno)), (select count(*) from tblfatuek f where "
                       "f.fatirsno like 'TSA%' and not exists (select from tblsipamas m where "
                       "m.fatirs_no = f.fatirsno)), (select count(*) from (select fatirs_no "
                       "from tblsipamas where ftirsip = '6' group by fatirs_no having "
                       "count(*) > 1) c))"))
            .toString();
    }
    // Texts of the information dialogs recorded so far, in order, with their type dropped.
    QStringList mesajlar() const {
        QStringList m;
        for (const auto& [metin, tip] : m_ortam->dialoglar.mesajlar)
            m << metin;
        return m;
    }
    // The desk under a window holding the shell's refresh timer, listing locked orders too.
    void masaKur();
    // Clears the desk's selection, then selects each whole row whose siparis_no is listed; numbers
    // the desk does not list are simply not selected, and an empty list leaves nothing selected.
    void masadaSec(const QList<int>& numaralar);
    // Opens the approval window on `no` as the desk does.
    bool pencereAc(int no);

    // Folder for the page environment, living for the whole test run.
    QTemporaryDir m_klasor;
    // Created once in initTestCase and left null when the suite is skipped, which cleanup checks.
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TSayfaOrtami> m_ortam;
    std::unique_ptr<QWidget> m_ana;
    // Owned by m_ana; the raw pointers are valid only until cleanup resets m_ana.
    QTimer* m_zamanlayici = nullptr;
    TSiparisOnaySekmesi* m_masa = nullptr;
    std::unique_ptr<TFrmSiparisDetay> m_pencere;
    // One "dealer document" entry per print request the recorder receives.
    QStringList m_basilan;
    // Printer that was in place before init, put back in cleanup.
    TSiparisAktarici::TYazici m_eskiYazici;
};

// Skips every test when no test database is available.
void TstSiparisAktarimi::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP("no test database");
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // DemoSifresiKur answers an empty string on success, so any text shows as the failure.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false), QString());
}

// A fresh page environment per test, signed in as sales support, with the TSA series set as
// default.
void TstSiparisAktarimi::init() {
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSatisDestek"));
    const QString hata = m_ortam->personelGirisi(*m_vt, Destek, 2);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    m_ortam->properties.SeriNo = Seri;
    m_basilan.clear();
    // Swaps in a recorder so a transfer with printing records the dealer and document instead of
    // printing.
    m_eskiYazici = TSiparisAktarici::YaziciDegistir(
        [this](const QSqlDatabase&, const QString& cari, const QString& belge, QWidget*) {
            m_basilan << cari + QLatin1Char(' ') + belge;
        });
}

// Restores the printer first, then drops the window and the desk's owner before the environment
// their context comes from.
void TstSiparisAktarimi::cleanup() {
    TSiparisAktarici::YaziciDegistir(m_eskiYazici);
    m_pencere.reset();
    m_ana.reset();
    m_masa = nullptr;
    m_ortam.reset();
    if (!m_vt)
        return;
    // Removes the trigger objects of the last two tests and releases any advisory lock this
    // session still holds when a test stopped before the cut released it.
    SqlCalistir(m_vt->db(),
                QStringLiteral("drop trigger if exists tst_aktarim_kes on dbo.tb_siparis; "
                               "drop trigger if exists tst_aktarim_durak on "
                               "dbo.tb_siparis; drop sequence if exists "
                               "dbo.tst_aktarim_kesim; select pg_advisory_unlock_all()"));
    // Deletes the TSA documents and their lines, the series counters, the dealer's condition code
    // set by belgeAlanlari and the dealer's orders, so each test's series starts again at 1.
    for (const char* sql :
         {"delete from tblsipatra where fisno like 'TSA%'",
          "delete from tblfatuek where fatirsno like 'TSA%'",
          "delete from tblsipamas where fatirs_no like 'TSA%'", "delete from tblserino",
          "update tb_carisabit set kosul_kodu = '' where cari_kod = '120.01.001'",
          "delete from tb_siparis where cari_kodu = '120.01.001' and siparis_not = 'not'"})
        SqlYap(m_vt->db(), QLatin1String(sql));
}

// Builds the desk under a parent that also owns a started refresh timer, so the isActive checks
// after a run show whether the run left it running.
void TstSiparisAktarimi::masaKur() {
    m_ana = std::make_unique<QWidget>();
    m_zamanlayici = new QTimer(m_ana.get());
    m_zamanlayici->setObjectName(QStringLiteral("tmrSiparisOnay"));
    m_zamanlayici->setInterval(60 * 1000);
    m_zamanlayici->start();
    m_masa = new TSiparisOnaySekmesi(m_ortam->context, m_ana.get());
    // Unchecking must come before yenile, or the list read would not hold the locked order
    // masaKilitliVeAktarilmislariAtlar selects.
    m_masa->findChild<QCheckBox*>(QStringLiteral("chkKilit"))->setChecked(false);
    m_masa->yenile();
}

void TstSiparisAktarimi::masadaSec(const QList<int>& numaralar) {
    QItemSelectionModel* secim = m_masa->grid()->selectionModel();
    secim->clearSelection();
    const TSiparisModeli* m = m_masa->model();
    // Column 1 is only an anchor; the Rows flag selects the whole row.
    for (int satir = 0; satir < m->rowCount(); ++satir)
        if (numaralar.contains(m->deger(satir, QStringLiteral("siparis_no")).toInt()))
            secim->select(m->index(satir, 1),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Answers FormShow's result; assigning m_pencere destroys any earlier window first.
bool TstSiparisAktarimi::pencereAc(int no) {
    m_pencere = std::make_unique<TFrmSiparisDetay>(m_ortam->context, no);
    return m_pencere->FormShow();
}

// Three orders are selected: one open, one locked by another user, one marked transferred after
// the desk read its list; only the open one is transferred, numbered, printed, and no message is
// shown for the skipped two.
void TstSiparisAktarimi::masaKilitliVeAktarilmislariAtlar() {
    const int acik = siparis();
    const int kilitli = siparis();
    const int aktarilmis = siparis();
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set kilitli = 'E', kilit_kullanici = 'baska' "
                          "where siparis_no = :N"),
           {kilitli});
    masaKur();
    masadaSec({acik, kilitli, aktarilmis});
    QCOMPARE(m_masa->grid()->selectionModel()->selectedRows().size(), 3);
    // A colleague transfers one after the list was read.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = 'E' where siparis_no = :N"),
           {aktarilmis});
    // Answers yes to the one confirmation question.
    m_ortam->dialoglar.cevapla({true});
    m_masa->findChild<QAction*>(QStringLiteral("mnNetsisAktarYazdir"))->trigger();

    QCOMPARE(m_ortam->dialoglar.sorular, QStringList{Soru});
    QCOMPARE(mesajlar(), QStringList());
    const QString belge = belgeNo(acik);
    // First number of the series, since cleanup empties the counter table.
    QCOMPARE(belge, Seri + QStringLiteral("000000000001"));
    QCOMPARE(durum(acik), QStringLiteral("E"));
    QCOMPARE(kalemSayisi(belge), 2);
    QCOMPARE(durum(kilitli), QStringLiteral("H"));
    QCOMPARE(belgeNo(kilitli), QString());
    QCOMPARE(belgeNo(aktarilmis), QString());
    QCOMPARE(m_basilan, QStringList{Bayi + QLatin1Char(' ') + belge});
    QVERIFY(m_zamanlayici->isActive());
}

// Two runs that end without transferring anything: nothing selected, and a series that number
// allocation rejects.
void TstSiparisAktarimi::masaZamanlayicisiGeriGelir_data() {
    QTest::addColumn<bool>("secili");
    QTest::addColumn<QString>("seri");
    QTest::addColumn<QString>("beklenenMesaj");
    QTest::newRow("nothing selected")
        << false << Seri << QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
    // The message is the Uyari prefix followed by the allocation error naming the rejected series.
    QTest::newRow("the first order fails")
        << true << QStringLiteral("TS1")
        << Uyari + QStringLiteral("Numara Alınamadı. Hata mesaji: seri geçersiz: TS1");
}

void TstSiparisAktarimi::masaZamanlayicisiGeriGelir() {
    QFETCH(bool, secili);
    QFETCH(QString, seri);
    QFETCH(QString, beklenenMesaj);
    // Set before the orders and the desk are made, so the run uses the rejected series.
    m_ortam->properties.SeriNo = seri;
    const int ilk = siparis();
    const int ikinci = siparis();
    masaKur();
    masadaSec(secili ? QList<int>{ilk, ikinci} : QList<int>{});
    m_ortam->dialoglar.cevapla({true});
    m_masa->findChild<QAction*>(QStringLiteral("mnNetsisAktarYazdir"))->trigger();
    QCOMPARE(mesajlar(), QStringList{beklenenMesaj});
    // The run stops at the first failure: the second order is not tried either.
    QCOMPARE(durum(ilk), QStringLiteral("H"));
    QCOMPARE(durum(ikinci), QStringLiteral("H"));
    QCOMPARE(m_basilan, QStringList());
    QVERIFY(m_zamanlayici->isActive());
}

// Document number rules in the window: 14 characters are refused before any question, 15 given
// characters are kept, and an empty field takes the next number whether or not SeriOtomatik is
// set.
void TstSiparisAktarimi::pencereNumarasi_data() {
    QTest::addColumn<QString>("verilen");
    QTest::addColumn<bool>("otomatik");
    QTest::addColumn<bool>("aktarilir");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("14 characters")
        << QStringLiteral("TSA00000000099") << true << false << QString();
    QTest::newRow("15 characters given")
        << QStringLiteral("TSA000000000099") << true << true << QStringLiteral("TSA000000000099");
    QTest::newRow("empty, automatic")
        << QString() << true << true << QStringLiteral("TSA000000000001");
    QTest::newRow("empty, not automatic")
        << QString() << false << true << QStringLiteral("TSA000000000001");
}

void TstSiparisAktarimi::pencereNumarasi() {
    QFETCH(QString, verilen);
    QFETCH(bool, otomatik);
    QFETCH(bool, aktarilir);
    QFETCH(QString, beklenen);
    m_ortam->properties.SeriOtomatik = otomatik;
    const int no = siparis();
    QVERIFY(pencereAc(no));
    // The window must be shown and active, or the hasFocus check on a refusal could not pass.
    m_pencere->show();
    QVERIFY(QTest::qWaitForWindowActive(m_pencere.get()));
    auto* numara = m_pencere->findChild<QLineEdit*>(QStringLiteral("edtBelgeNo"));
    numara->setText(verilen);
    m_pencere->findChild<QLineEdit*>(QStringLiteral("edtSeriNo"))->setText(Seri);
    // Focus is moved away first, so numara having focus afterwards proves the refusal put it back
    // there.
    m_pencere->findChild<QWidget*>(QStringLiteral("btnSiparisSil"))->setFocus();
    m_ortam->dialoglar.cevapla({true});
    m_pencere->findChild<QToolButton*>(QStringLiteral("btnNetsisAktarim"))->click();
    // A refused number asks nothing, leaves the order waiting and keeps the window open.
    if (!aktarilir) {
        QVERIFY(numara->hasFocus());
        QCOMPARE(m_ortam->dialoglar.sorular, QStringList());
        QCOMPARE(durum(no), QStringLiteral("H"));
        QVERIFY(m_pencere->isVisible());
        return;
    }
    QCOMPARE(mesajlar(), QStringList{Basarili});
    QCOMPARE(belgeNo(no), beklenen);
    QCOMPARE(numara->text(), beklenen);
    QCOMPARE(durum(no), QStringLiteral("E"));
    // A successful transfer closes the window as accepted.
    QCOMPARE(m_pencere->result(), int(QDialog::Accepted));
}

// The window is opened while the order waits and the flag is set afterwards in the database; the
// click must still refuse it with Aktarilmis, writing and printing nothing.
void TstSiparisAktarimi::pencereAktarilmisiReddeder() {
    const int no = siparis();
    QVERIFY(pencereAc(no));
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = 'E' where siparis_no = :N"), {no});
    m_ortam->dialoglar.cevapla({true});
    m_pencere->findChild<QToolButton*>(QStringLiteral("btnNetsisAktarim"))->click();
    QCOMPARE(mesajlar(), QStringList{Aktarilmis});
    QCOMPARE(belgeNo(no), QString());
    QCOMPARE(m_basilan, QStringList());
}

void TstSiparisAktarimi::belgeAlanlari_data() {
    QTest::addColumn<bool>("kosullu");
    QTest::newRow("normal") << false;
    QTest::newRow("condition") << true;
}

// Checks which order, line and dealer fields reach the ERP header, its extra fields and its lines,
// with and without a pricing condition, and what is written back to the order.
void TstSiparisAktarimi::belgeAlanlari() {
    QFETCH(bool, kosullu);
    const int no = siparis();
    // A 250-character note of 100 'a', 100 'ş' and 50 'c'; the expected lengths 100, 100 and 50 in
    // acik8 to acik10 show it is cut by characters, though each 'ş' is two bytes in UTF-8.
    const QString sipNot = QString(100, 'a') + QString(100, QChar(u'ş')) + QString(50, 'c');
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set siparis_not = :T, isnakliye = true, "
                          "nakliye_tutar = 125.5, caricarpan = 1.1, sevktipi = 'BVAR', "
                          "sevkfirma = 'Kargo', plasiyermi = 'H' where siparis_no = :N"),
           {sipNot, no});
    // Second line gets a suffixed stock code and special price 33; the expected ERP line still
    // carries Urun2 without the suffix, and 33 reaches kosul_fiyat only in the condition run.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparisdetay set stok_kodu = stok_kodu || '_K2', "
                          "ozelfiyat = 33 where siparis_no = :N and sira = 2"),
           {no});
    // Upserts the branch parameter row for the order's branch, an empty branch code counting as 0,
    // with c_yedek16 'E' or 'H'.
    SqlYap(m_vt->db(),
           QStringLiteral("insert into tblsfatuprm (sube_kodu, c_yedek16) select "
                          "coalesce(nullif(sube_kodu::text, '')::int, 0), :K from tb_siparis "
                          "where siparis_no = :N on conflict (sube_kodu) do update set "
                          "c_yedek16 = excluded.c_yedek16"),
           {kosullu ? QStringLiteral("E") : QStringLiteral("H"), no});
    // Condition code K1 for the dealer only in the condition run; cleanup clears it.
    if (kosullu)
        SqlYap(m_vt->db(),
               QStringLiteral("update tb_carisabit set kosul_kodu = 'K1' where cari_kod = :A"),
               {Bayi});
    QVERIFY(pencereAc(no));
    m_pencere->findChild<QLineEdit*>(QStringLiteral("edtCevap"))
        ->setText(QStringLiteral("Yarın çıkar"));
    m_pencere->findChild<QCheckBox*>(QStringLiteral("chkBasim"))->setChecked(true);
    m_ortam->dialoglar.cevapla({true});
    m_pencere->findChild<QToolButton*>(QStringLiteral("btnNetsisAktarim"))->click();
    QCOMPARE(mesajlar(), QStringList{Basarili});
    const QString belge = belgeNo(no);
    QCOMPARE(m_basilan, QStringList{Bayi + QLatin1Char(' ') + belge});

    const auto bir = [this, &belge](const char* sql) {
        return TekDeger(m_vt->db(), QLatin1String(sql), {belge}).toString();
    };
    // Freight 125.5 reads back as 125.50, and the date comparison reads 't' when the header is
    // dated today.
    QCOMPARE(bir("select concat_ws('|', cari_kodu, kosullu, nakliye_tutar, tarih = current_date) "
                 "from tblsipamas where fatirs_no = :B"),
             QStringLiteral("%1|%2|125.50|t").arg(Bayi, kosullu ? "E" : "H"));
    QCOMPARE(bir("select concat_ws('|', acik3, acik4, acik11) from tblfatuek "
                 "where fatirsno = :B"),
             QStringLiteral("BVAR|Kargo|%1").arg(Bayi));
    QCOMPARE(bir("select concat_ws('|', length(acik8), length(acik9), length(acik10), acik14, "
                 "acik8 = repeat('a', 100), acik10 = repeat('c', 50)) from tblfatuek "
                 "where fatirsno = :B"),
             QStringLiteral("100|100|50|NAKLİYE YAZILACAK|t|t"));
    // Prices are multiplied by caricarpan 1.1: 100 × 1.1 = 110.00 and 40 × 1.1 = 44.00; lines are
    // ordered by stra_sipkont.
    QCOMPARE(bir("select string_agg(concat_ws('|', stok_kodu, sthar_gcmik, sthar_bf, "
                 "sthar_satisk, round(sthar_fiat::numeric, 2), kosul_fiyat), ';' order by "
                 "stra_sipkont) from tblsipatra where fisno = :B"),
             QStringLiteral("%1|2|100|10|110.00|%2;%3|3|40|0|44.00|%4")
                 .arg(Urun, QStringLiteral("0"), Urun2, kosullu ? "33" : "0"));
    // The order row afterwards: transferred, entegre set, the document number, the signed-in login
    // and the answer typed into edtCevap.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select concat_ws('|', onaylanmis, entegre, entegre_no, "
                                     "aktaran, siparis_yanit) from tb_siparis "
                                     "where siparis_no = :N"),
                      {no})
                 .toString(),
             QStringLiteral("E|E|%1|%2|Yarın çıkar").arg(belge, Destek));
}

// The environment is rebuilt with a dealer login, and Aktar is called directly without a window;
// it must throw the Uyari-prefixed refusal and write nothing.
void TstSiparisAktarimi::bayiReddedilir() {
    const int no = siparis();
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSatisDestek"));
    const QString hata = m_ortam->bayiGirisi(*m_vt, Bayi);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    m_ortam->properties.SeriNo = Seri;
    TAktarimSecimi secim;
    secim.seri = Seri;
    secim.tarih = QDate::currentDate();
    // No parent window is given to the transfer here.
    const TSiparisAktarici aktarici(m_ortam->context, nullptr);
    QString reddi;
    try {
        aktarici.Aktar(no, secim);
    } catch (const EHata& hata) {
        reddi = hata.metin();
    }
    QCOMPARE(reddi,
             Uyari + QStringLiteral("Bu işlem yalnızca satış destek kullanıcılarına açıktır."));
    QCOMPARE(durum(no), QStringLiteral("H"));
    QCOMPARE(belgeNo(no), QString());
}

// One kill followed by a successful repeat, and a kill on every one of Kernel::Deneme tries.
void TstSiparisAktarimi::kesilenKayitTekrarlanir_data() {
    QTest::addColumn<int>("kesim");
    QTest::newRow("killed once, the repeat saves") << 1;
    QTest::newRow("killed on every try") << Kernel::Deneme;
}

// The save's backend dies with the whole document written but not committed, `kesim` times:
// the client reconnects and repeats the same request until it goes through or its tries end.
void TstSiparisAktarimi::kesilenKayitTekrarlanir() {
    QFETCH(int, kesim);
    const int no = siparis();
    // Counts the trigger's firings, one per try that reaches the flag update; the first nextval is
    // 1.
    SqlCalistir(m_vt->db(), QStringLiteral("create sequence dbo.tst_aktarim_kesim"));
    // Owned by the owner, whose right to end client backends the kill then uses.
    SqlCalistir(m_vt->db(),
                QStringLiteral("create or replace function dbo.tst_aktarim_kes() returns trigger "
                               "language plpgsql security definer as $$ begin if "
                               "nextval('dbo.tst_aktarim_kesim') <= %1 then perform "
                               "pg_terminate_backend(pg_backend_pid()); end if; return new; "
                               "end $$")
                    .arg(kesim));
    // Fires only on the update that turns onaylanmis into 'E', so the kill happens inside the
    // save's transaction.
    SqlCalistir(m_vt->db(),
                QStringLiteral("create trigger tst_aktarim_kes after update on dbo.tb_siparis for "
                               "each row when (new.onaylanmis = 'E' and old.onaylanmis <> 'E') "
                               "execute function dbo.tst_aktarim_kes()"));
    QVERIFY(pencereAc(no));
    m_ortam->dialoglar.cevapla({true});
    m_pencere->findChild<QToolButton*>(QStringLiteral("btnNetsisAktarim"))->click();
    // Number of tries that reached the flag update.
    const int denenen =
        TekDeger(m_vt->db(), QStringLiteral("select last_value from dbo.tst_aktarim_kesim"))
            .toInt();
    QCOMPARE(yarimBelgeler(), QStringLiteral("0|0|0|0"));
    const QString sayac = QStringLiteral("select coalesce(max(son_no), 0) from tblserino where "
                                         "seri = 'TSA'");
    if (kesim < Kernel::Deneme) {
        QCOMPARE(denenen, kesim + 1);
        QCOMPARE(mesajlar(), QStringList{Basarili});
        const QString belge = belgeNo(no);
        QCOMPARE(belge, Seri + QStringLiteral("000000000001"));
        QCOMPARE(m_pencere->findChild<QLineEdit*>(QStringLiteral("edtBelgeNo"))->text(), belge);
        QCOMPARE(kalemSayisi(belge), 2);
        QCOMPARE(durum(no), QStringLiteral("E"));
        // The killed tries took no number: the series has no gap.
        QCOMPARE(TekDeger(m_vt->db(), sayac).toInt(), 1);
        QCOMPARE(m_pencere->result(), int(QDialog::Accepted));
    } else {
        // Every try was killed: the trigger ran Kernel::Deneme times and one Uyari-prefixed
        // message is shown that HataKontrol accepts.
        QCOMPARE(denenen, Kernel::Deneme);
        const QStringList m = mesajlar();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().startsWith(Uyari) && HataKontrol(m.first()), qPrintable(m.first()));
        QCOMPARE(belgeNo(no), QString());
        // A failed run may leave the order waiting or marked "X".
        QVERIFY2(durum(no) == QLatin1String("H") || durum(no) == QLatin1String("X"),
                 qPrintable(durum(no)));
        // No number was consumed, since no try committed.
        QCOMPARE(TekDeger(m_vt->db(), sayac).toInt(), 0);
        QVERIFY(m_pencere->result() != int(QDialog::Accepted));
    }
    QCOMPARE(m_basilan, QStringList());
}

// The save commits and its connection is lost before the answer arrives: the repeat with the
// same request answers the first call's document, and nothing is saved twice.
void TstSiparisAktarimi::cevapGelmedenKopma() {
    const int no = siparis();
    // The notice reaches the client before the trigger blocks on the shared lock, so the client
    // stops at it while the save is still uncommitted.
    SqlCalistir(m_vt->db(),
                QStringLiteral("create or replace function dbo.tst_aktarim_durak() returns "
                               "trigger language plpgsql as $$ begin raise notice '%1'; perform "
                               "pg_advisory_xact_lock_shared(%2); return new; end $$")
                    .arg(Durak)
                    .arg(DurakKilidi));
    SqlCalistir(m_vt->db(),
                QStringLiteral("create trigger tst_aktarim_durak after update on dbo.tb_siparis "
                               "for each row when (new.onaylanmis = 'E' and old.onaylanmis <> "
                               "'E') execute function dbo.tst_aktarim_durak()"));
    // Held until the client has stopped at the notice, so the answer cannot come with it.
    SqlCalistir(m_vt->db(), QStringLiteral("select pg_advisory_lock(%1)").arg(DurakKilidi));
    QVERIFY(pencereAc(no));
    // Watches the company connection of the data module and uses the test's own connection as
    // owner.
    TCevapKesici kesici(m_ortam->data.dbSirket(), m_vt->db(), no);
    QVERIFY(kesici.kuruldu());
    m_ortam->dialoglar.cevapla({true});
    m_pencere->findChild<QToolButton*>(QStringLiteral("btnNetsisAktarim"))->click();
    // Proves the notice arrived on the watched connection and the cut took place.
    QVERIFY(kesici.durdu());
    QCOMPARE(kesici.hata(), QString());
    // Success though the first answer was lost: the repeat answered with the document the first
    // call committed.
    QCOMPARE(mesajlar(), QStringList{Basarili});
    const QString belge = belgeNo(no);
    QCOMPARE(belge, Seri + QStringLiteral("000000000001"));
    QCOMPARE(m_pencere->findChild<QLineEdit*>(QStringLiteral("edtBelgeNo"))->text(), belge);
    QCOMPARE(kalemSayisi(belge), 2);
    QCOMPARE(durum(no), QStringLiteral("E"));
    QCOMPARE(yarimBelgeler(), QStringLiteral("0|0|0|0"));
    // Series counter 1: the repeat took no second number.
    QCOMPARE(
        TekDeger(m_vt->db(), QStringLiteral("select coalesce(max(son_no), 0) from tblserino where "
                                            "seri = 'TSA'"))
            .toInt(),
        1);
    QCOMPARE(m_pencere->result(), int(QDialog::Accepted));
    // The answer came over a new connection: the first one's backend is gone.
    QVERIFY(kesici.pid() != 0);
    // The killed backend no longer appears among the server's sessions.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select count(*) from pg_stat_activity where pid = :P"),
                      {kesici.pid()})
                 .toInt(),
             0);
}

// Builds the test's main function, which runs each slot with init and cleanup around it.
QTEST_MAIN(TstSiparisAktarimi)
#include "tst_siparis_aktarimi.moc"
