// The complementary windows against the real server: a product's groups and the search a
// double click on one runs, and the definition window of sales support with its questions,
// cautions and the server's refusals.
#include "catalogue/TAramaGridi.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TfrmTamamlayiciUrun.h"
#include "core/TSorgu.h"
#include "salessupport/TSatisDestekSayfasi.h"
#include "salessupport/uTamamlayici.h"
#include "shell/URehber.h"
#include "shell/uBaseRehberForm.h"
#include "support/EkranGoruntusu.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Destek goes to DemoSifresiKur in initTestCase and to personelGirisi in every init, so both calls
// use the same value.
const QString Destek = QStringLiteral("destek");
// Written into m_ortam->user.CariKodu in init, before the search page is built from the same
// context.
const QString Bayi = QStringLiteral("120.01.001");
// A product whose code has a Turkish letter: the search gets it in the converted form.
const QString TurkceKod = QStringLiteral("VLM-KRŞ-40001");
// silmeSorar expects this exact question three times in dialoglar.sorular: once for each delete
// button press, including the declined one.
const QString SilmeSorusu = QStringLiteral("Kayıt silinecek eminmisiniz....");

// Looks up a descendant of pencere by object name. When no child has that name it warns and
// returns null, so the following QVERIFY or QCOMPARE is what reports the failure.
template <typename T> T* oge(QWidget* pencere, const char* ad) {
    T* o = pencere->findChild<T*>(QLatin1String(ad));
    if (!o)
        qWarning("missing %s", ad);
    return o;
}

// Uses QPushButton::click, so no mouse position or visible window is needed. A missing button is
// only a warning, and the test's next check then fails.
void tikla(QWidget* pencere, const char* ad) {
    if (auto* tus = oge<QPushButton>(pencere, ad))
        tus->click();
}

// Double-clicks the row of `grid` whose first visible column reads `metin`; false when none.
bool ciftTikla(QTableView* grid, const QString& metin) {
    // Rows are scanned in model order, and only column 0 is compared. In TfrmTamamlayiciUrun,
    // column 0 holds the group's description and column 1 is hidden.
    const QAbstractItemModel* m = grid->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        const QModelIndex index = m->index(i, 0);
        if (index.data().toString() != metin)
            continue;
        // Scrolling first keeps visualRect inside the viewport. For an off-screen row, the click
        // point would fall outside the visible area.
        grid->scrollTo(index);
        const QPoint yer = grid->visualRect(index).center();
        // The single click makes the row current before the double click arrives, as a user's
        // double click would.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, yer);
        return true;
    }
    return false;
}

// Reads the display text of one column for every model row, in model order. Hidden columns are
// read too, so the result shows the order the window lists things in.
QStringList sutun(const QTableView* grid, int kolon) {
    QStringList degerler;
    for (int i = 0; i < grid->model()->rowCount(); ++i)
        degerler << grid->model()->index(i, kolon).data().toString();
    return degerler;
}

} // namespace

// QtTest runs initTestCase once, then for each slot its _data function (if any), init, the slot
// and cleanup. Groups made by grup persist between tests unless their kod is GUI, because init
// deletes those.
class TstTamamlayiciPencereleri : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void urununGruplari();
    void ciftTiklamaArar();
    void bosalanGrupPencereyiKapatmaz();
    void tanimlananUyeAramadaCikar();
    void grupYokkenUyeUyarisi();
    // Its rows use m_bos. QtTest runs initTestCase before any data function, so the list is filled
    // by then.
    void sunucuReddiGosterilir_data();
    void sunucuReddiGosterilir();
    void eskiSurumdeYazilanKalir();
    void silmeSorar();
    void rehberler();

private:
    int grup(const QString& aciklama, const QStringList& uyeler) const;
    QStringList aramaKodlari() const;
    QStringList mesajlar() const;

    // Owns the database connection for the whole run. It stays null when initTestCase skips, which
    // init checks.
    std::unique_ptr<TTestVeritabani> m_vt;
    QStringList m_bos; // products in no group at the start
    // Id of the "Test Dolu" group, made once with TurkceKod and m_bos[0]. Its kod is DOLU, so
    // init's delete of GUI groups keeps it for every test.
    int m_dolu = 0;
    // Each TSayfaOrtami is given this folder's path; the temporary directory lives as long as the
    // test object.
    QTemporaryDir m_klasor;
    // Rebuilt in init and dropped in cleanup, so whatever it records (messages, questions, opened
    // windows) belongs to one test only.
    std::unique_ptr<TSayfaOrtami> m_ortam;
    // Built after login from m_ortam->context, and destroyed before m_ortam in cleanup.
    std::unique_ptr<TAramaSayfasi> m_arama;
};

void TstTamamlayiciPencereleri::initTestCase() {
    // Qt's test mode points QStandardPaths at test locations, away from the user's real settings.
    QStandardPaths::setTestModeEnabled(true);
    // A QSKIP here skips every test function, and m_vt remains null.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // An empty string is the expected result; any text returned is shown as the mismatch.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    // Picks up to three products with no detail row, leaving out TurkceKod. Ordering by stok_kodu
    // makes the choice repeatable for the same data.
    TSorgu bos(m_vt->db(),
               QStringLiteral("select s.stok_kodu from tblstsabit s where not exists (select "
                              "from tb_tamamlayici_urundetay d where d.stok_kodu = s.stok_kodu) "
                              "and s.stok_kodu <> :T order by s.stok_kodu limit 3"));
    bos.param(QStringLiteral("T"), TurkceKod).ac();
    for (const QSqlRecord& r : bos.satirlar())
        m_bos << r.value(0).toString();
    // Each of the three is used: m_bos[0] joins "Test Dolu", m_bos[1] is added through the
    // definition window, and m_bos[2] starts in no group.
    QCOMPARE(m_bos.size(), 3);
    m_dolu = grup(QStringLiteral("Test Dolu"), {TurkceKod, m_bos[0]});
}

void TstTamamlayiciPencereleri::cleanupTestCase() {
    m_vt.reset();
}

void TstTamamlayiciPencereleri::init() {
    if (!m_vt)
        QSKIP(TTestVeritabani::eksikNedeni());
    // Every group grup makes (except "Test Dolu") and the group typed in tanimlananUyeAramadaCikar
    // carry kod GUI. This delete therefore clears the previous test's groups before the next one
    // starts.
    SqlYap(m_vt->db(), QStringLiteral("delete from tb_tamamlayici_urun where kod = 'GUI'"));
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabArama"));
    // Any non-empty return is a login error text, shown through QVERIFY2.
    const QString hata = m_ortam->personelGirisi(*m_vt, Destek, 2);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    // CariKodu is set before TAramaSayfasi is constructed from the same context on the next line.
    m_ortam->user.CariKodu = Bayi;
    m_arama = std::make_unique<TAramaSayfasi>(m_ortam->context);
    m_arama->resize(1200, 600);
}

void TstTamamlayiciPencereleri::cleanup() {
    // Removes the lookup handler installed by rehberler, so a later test's lookup button is not
    // driven by a stale lambda.
    TRehber::gostericiKur(nullptr);
    m_arama.reset();
    m_ortam.reset();
}

// kod is DOLU only for the description "Test Dolu"; every other group gets GUI, so init removes
// it. Example: grup("Ret", {m_bos[0]}) inserts one GUI-coded group row and one detail row, then
// returns the new tamamlayici_id.
int TstTamamlayiciPencereleri::grup(const QString& aciklama, const QStringList& uyeler) const {
    const int id = TekDeger(m_vt->db(),
                            QStringLiteral("insert into tb_tamamlayici_urun (kod, aciklama) "
                                           "values (:K, :A) returning tamamlayici_id"),
                            {aciklama == QLatin1String("Test Dolu") ? QStringLiteral("DOLU")
                                                                    : QStringLiteral("GUI"),
                             aciklama})
                       .toInt();
    // An empty list inserts only the group row; eskiSurumdeYazilanKalir and rehberler use this for
    // memberless groups.
    for (const QString& kod : uyeler)
        SqlYap(m_vt->db(),
               QStringLiteral("insert into tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) "
                              "values (:I, :K)"),
               {id, kod});
    return id;
}

// The codes are sorted so that comparisons ignore the order of the search grid's rows.
QStringList TstTamamlayiciPencereleri::aramaKodlari() const {
    QStringList kodlar;
    for (int i = 0; i < m_arama->grid()->satirSayisi(); ++i)
        kodlar << m_arama->grid()->deger(i, QStringLiteral("stok_kodu")).toString();
    kodlar.sort();
    return kodlar;
}

// Messages of type Dikkat come out as bare text; any other type gets " (not 1)" appended. An
// expected bare string therefore checks the message type as well as its text.
QStringList TstTamamlayiciPencereleri::mesajlar() const {
    QStringList metinler;
    for (const auto& [metin, tip] : m_ortam->dialoglar.mesajlar)
        metinler << metin + (tip == TMesajTipi::Dikkat ? QString() : QStringLiteral(" (not 1)"));
    return metinler;
}

void TstTamamlayiciPencereleri::urununGruplari() {
    // A second group for TurkceKod, so the window lists two rows and their order can be checked
    // against "Test Dolu".
    const int ikinci = grup(QStringLiteral("AAA Önce Gelen"), {TurkceKod});
    TfrmTamamlayiciUrun pencere(m_ortam->data.dbSirket(), TurkceKod, &m_ortam->islemler);
    auto* grid = oge<QTableView>(&pencere, "grdTamamlayici");
    QVERIFY(grid);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Tamamlayıcı Ürün"));
    QVERIFY(grid->isColumnHidden(1));
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Masking keeps only the window-type bits; windowFlags also carries hint flags that would
    // spoil a direct comparison.
    QVERIFY((pencere.windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
    const QStringList adlar = sutun(grid, 0);
    // indexOf gives -1 for a missing entry, and -1 is less than any index. The contains check
    // stops a missing "AAA Önce Gelen" from passing the ordering test.
    QVERIFY2(adlar.indexOf(QStringLiteral("AAA Önce Gelen")) <
                     adlar.indexOf(QStringLiteral("Test Dolu")) &&
                 adlar.contains(QStringLiteral("AAA Önce Gelen")),
             qPrintable(adlar.join(QLatin1Char('|'))));
    // The hidden column 1 holds the group's id, compared here with the id grup returned.
    QCOMPARE(
        grid->model()->index(adlar.indexOf(QStringLiteral("AAA Önce Gelen")), 1).data().toInt(),
        ikinci);
    EkranGoruntusuKaydet(&pencere, QStringLiteral("tamamlayici_urun"));
    // A product in no group lists nothing.
    TfrmTamamlayiciUrun yok(m_ortam->data.dbSirket(), m_bos[2], &m_ortam->islemler);
    QCOMPARE(yok.grupSayisi(), 0);
}

// Through the operation the search page offers: the double click searches for exactly the
// group's products and closes the window.
void TstTamamlayiciPencereleri::ciftTiklamaArar() {
    QVERIFY(m_ortam->islemler.var(QStringLiteral("TamamlayicilariGoster")));
    bool tiklandi = false;
    int sonuc = -1;
    // The lambda drives the window named frmTamamlayiciUrun when the operation opens it. Its
    // return value is the window's result, read after the double click.
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmTamamlayiciUrun"), [&](QDialog& pencere) {
        pencere.show();
        tiklandi =
            ciftTikla(oge<QTableView>(&pencere, "grdTamamlayici"), QStringLiteral("Test Dolu"));
        // Accepted shows the double click itself closed the window.
        sonuc = pencere.result();
        return pencere.result();
    });
    QVERIFY(m_ortam->islemler.calistir(QStringLiteral("TamamlayicilariGoster"), {TurkceKod}));
    QCOMPARE(m_ortam->dialoglar.acilanPencereler,
             QStringList{QStringLiteral("frmTamamlayiciUrun")});
    QVERIFY(tiklandi);
    QCOMPARE(sonuc, int(QDialog::Accepted));
    // The search holds exactly the two members of "Test Dolu", matching what initTestCase
    // inserted.
    QCOMPARE(aramaKodlari(), (QStringList{m_bos[0], TurkceKod}));
    QCOMPARE(oge<QLineEdit>(m_arama.get(), "edtTamamlayici")->text(), QString());
    QCOMPARE(mesajlar(), QStringList());
}

// A group a colleague emptied after the window opened: the double click does nothing.
void TstTamamlayiciPencereleri::bosalanGrupPencereyiKapatmaz() {
    const int id = grup(QStringLiteral("Boşalan"), {m_bos[2]});
    TfrmTamamlayiciUrun pencere(m_ortam->data.dbSirket(), m_bos[2], &m_ortam->islemler);
    QCOMPARE(pencere.grupSayisi(), 1);
    // The members are deleted after the window has loaded its groups, so the row stays on screen
    // while the group is empty in the database.
    SqlYap(m_vt->db(),
           QStringLiteral("delete from tb_tamamlayici_urundetay where tamamlayici_id = :I"), {id});
    int aramalar = 0;
    // A counter registered under TamamlayiciAra; it must stay at zero, showing no search ran.
    m_ortam->islemler.kaydet(QStringLiteral("TamamlayiciAra"),
                             [&](const QStringList&) { ++aramalar; });
    pencere.show();
    QVERIFY(ciftTikla(oge<QTableView>(&pencere, "grdTamamlayici"), QStringLiteral("Boşalan")));
    QCOMPARE(aramalar, 0);
    QVERIFY(pencere.isVisible());
    // 0 equals QDialog::Rejected, the value before any accept or reject; together with isVisible
    // this shows the window was not closed.
    QCOMPARE(pencere.result(), 0);
}

// The definition window makes a group with a member; the member's product then shows in the
// complementary search.
void TstTamamlayiciPencereleri::tanimlananUyeAramadaCikar() {
    // Creating the page is what the next check relies on: TamamlayiciTanimlama must be available.
    TSatisDestekSayfasi sayfa(m_ortam->context);
    QVERIFY(m_ortam->islemler.var(QStringLiteral("TamamlayiciTanimlama")));
    QStringList uyeler;
    QString baslik;
    int grupId = 0;
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmTamamlayici"), [&](QDialog& p) {
        // The cast relies on the window registered as frmTamamlayici being a TfrmTamamlayici.
        auto& pencere = static_cast<TfrmTamamlayici&>(p);
        pencere.show();
        baslik = pencere.windowTitle();
        // The group is saved before a member is added; grupYokkenUyeUyarisi shows that adding with
        // grupId 0 only warns.
        tikla(&pencere, "btnGrupYeni");
        oge<QLineEdit>(&pencere, "edtKod")->setText(QStringLiteral("GUI"));
        oge<QLineEdit>(&pencere, "edtAciklama")->setText(QStringLiteral("Yeni GUI Grubu"));
        tikla(&pencere, "btnGrupKaydet");
        grupId = pencere.grupId();
        oge<QLineEdit>(&pencere, "edtStokKodu")->setText(m_bos[1]);
        tikla(&pencere, "btnUyeEkle");
        uyeler = pencere.uyeKodlari();
        EkranGoruntusuKaydet(&pencere, QStringLiteral("tamamlayici_tanim"));
        tikla(&pencere, "btnKapat");
        return pencere.result();
    });
    QVERIFY(m_ortam->islemler.calistir(QStringLiteral("TamamlayiciTanimlama")));
    QCOMPARE(baslik, QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    QCOMPARE(mesajlar(), QStringList());
    QVERIFY(grupId > 0);
    QCOMPARE(uyeler, QStringList{m_bos[1]});

    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmTamamlayiciUrun"), [&](QDialog& p) {
        auto& pencere = static_cast<TfrmTamamlayiciUrun&>(p);
        // grupSec(0) takes the first listed group. The new group is the only one holding m_bos[1],
        // because m_bos[1] started in none.
        pencere.grupSec(0);
        return pencere.result();
    });
    QVERIFY(m_ortam->islemler.calistir(QStringLiteral("TamamlayicilariGoster"), {m_bos[1]}));
    QCOMPARE(aramaKodlari(), QStringList{m_bos[1]});
    // The search row's tamamlayici column reads 1 for the product found through the group.
    QCOMPARE(m_arama->grid()->deger(0, QStringLiteral("tamamlayici")).toInt(), 1);
}

void TstTamamlayiciPencereleri::grupYokkenUyeUyarisi() {
    TfrmTamamlayici pencere(m_ortam->data.dbSirket());
    // The window opens on an existing group; "Test Dolu" guarantees at least one exists.
    QVERIFY(pencere.grupSayisi() > 0);
    QVERIFY(pencere.grupId() > 0);
    tikla(&pencere, "btnGrupYeni");
    QCOMPARE(pencere.grupId(), 0);
    // The detail row count is taken before and after the add, so a write that the warning hides
    // would still be caught.
    const QString once = TekDeger(m_vt->db(), QStringLiteral("select count(*) from "
                                                             "tb_tamamlayici_urundetay"))
                             .toString();
    oge<QLineEdit>(&pencere, "edtStokKodu")->setText(m_bos[2]);
    tikla(&pencere, "btnUyeEkle");
    QCOMPARE(mesajlar(), QStringList{QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız...")});
    QCOMPARE(TekDeger(m_vt->db(), QStringLiteral("select count(*) from tb_tamamlayici_urundetay"))
                 .toString(),
             once);
    QCOMPARE(pencere.uyeSayisi(), 0);
}

// Each row gives the field to fill, the text to type, the button to press and the one message
// expected back.
void TstTamamlayiciPencereleri::sunucuReddiGosterilir_data() {
    QTest::addColumn<QString>("kutu");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("tus");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("unknown product")
        << "edtStokKodu"
        << "YOK-KOD-9"
        << "btnUyeEkle" << QStringLiteral("Hata : Stok kodu bulunamadı: YOK-KOD-9");
    // m_bos[0] is already the member of the "Ret" group that the test creates, so adding it again
    // repeats a member.
    QTest::newRow("product twice")
        << "edtStokKodu" << m_bos[0] << "btnUyeEkle"
        << QStringLiteral("Hata : Bu stok zaten grupta: %1").arg(m_bos[0]);
    // A description of only spaces, refused with the message below.
    QTest::newRow("group without a name")
        << "edtAciklama"
        << "  "
        << "btnGrupKaydet"
        << QStringLiteral("Hata : Tamamlayıcı grubun açıklamasını girmelisiniz.");
}

// A refusal shows the server's reason; what was typed stays, nothing is written.
void TstTamamlayiciPencereleri::sunucuReddiGosterilir() {
    QFETCH(QString, kutu);
    QFETCH(QString, metin);
    QFETCH(QString, tus);
    QFETCH(QString, mesaj);
    // The "Ret" group starts with m_bos[0] as its member, which the "product twice" row relies on.
    const int id = grup(QStringLiteral("Ret"), {m_bos[0]});
    TfrmTamamlayici pencere(m_ortam->data.dbSirket());
    QVERIFY(pencere.grubaGit(id));
    QCOMPARE(pencere.uyeKodlari(), QStringList{m_bos[0]});
    auto* alan = oge<QLineEdit>(&pencere, qPrintable(kutu));
    alan->setText(metin);
    // One string joins every group's description and every member code in a fixed order. Any
    // insert, update or delete by the click changes it.
    const QString once =
        TekDeger(m_vt->db(), QStringLiteral("select (select string_agg(aciklama, ',' order "
                                            "by tamamlayici_id) from tb_tamamlayici_urun) "
                                            "|| (select string_agg(stok_kodu, ',' order by "
                                            "inckeyno) from tb_tamamlayici_urundetay)"))
            .toString();
    tikla(&pencere, qPrintable(tus));
    QCOMPARE(mesajlar(), QStringList{mesaj});
    QCOMPARE(alan->text(), metin);
    QCOMPARE(pencere.grupId(), id);
    QCOMPARE(pencere.uyeKodlari(), QStringList{m_bos[0]});
    QCOMPARE(
        TekDeger(m_vt->db(), QStringLiteral("select (select string_agg(aciklama, ',' order by "
                                            "tamamlayici_id) from tb_tamamlayici_urun) || (select "
                                            "string_agg(stok_kodu, ',' order by inckeyno) from "
                                            "tb_tamamlayici_urundetay)"))
            .toString(),
        once);
}

// A colleague renamed the group after the window read it: the rename is refused and the typed
// name stays on screen.
void TstTamamlayiciPencereleri::eskiSurumdeYazilanKalir() {
    const int id = grup(QStringLiteral("Okunan Ad"), {});
    TfrmTamamlayici pencere(m_ortam->data.dbSirket());
    QVERIFY(pencere.grubaGit(id));
    // Changes the description and surum after grubaGit has read the group, so the window's save
    // follows a change it has not seen.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_tamamlayici_urun set aciklama = 'Meslektaş', surum = surum "
                          "+ 1 where tamamlayici_id = :I"),
           {id});
    oge<QLineEdit>(&pencere, "edtAciklama")->setText(QStringLiteral("Benim Adım"));
    tikla(&pencere, "btnGrupKaydet");
    QCOMPARE(mesajlar(),
             QStringList{QStringLiteral("Hata : Grup siz okuduktan sonra başka bir kullanıcı "
                                        "tarafından değiştirildi; listeyi yenileyip yeniden "
                                        "deneyin.")});
    QCOMPARE(oge<QLineEdit>(&pencere, "edtAciklama")->text(), QStringLiteral("Benim Adım"));
    // The database keeps the other change; the typed name was not written.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select aciklama from tb_tamamlayici_urun where "
                                     "tamamlayici_id = :I"),
                      {id})
                 .toString(),
             QStringLiteral("Meslektaş"));
}

void TstTamamlayiciPencereleri::silmeSorar() {
    const int id = grup(QStringLiteral("Silinecek"), {m_bos[1], m_bos[2]});
    TfrmTamamlayici pencere(m_ortam->data.dbSirket());
    pencere.show();
    QVERIFY(pencere.grubaGit(id));
    auto* uyeGrid = oge<QTableView>(&pencere, "grdTamamlayiciDetay");
    QCOMPARE(uyeGrid->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Stok Kodu"));
    QCOMPARE(uyeGrid->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Stok Adi"));
    // Row 1 is m_bos[2]: the list is {m_bos[1], m_bos[2]}, and after the accepted delete only
    // m_bos[1] remains.
    uyeGrid->setCurrentIndex(uyeGrid->model()->index(1, 0));

    // The queued answer false declines the next question, so the member list is unchanged.
    m_ortam->dialoglar.cevapla({false});
    tikla(&pencere, "btnUyeSil");
    QCOMPARE(pencere.uyeKodlari(), (QStringList{m_bos[1], m_bos[2]}));
    m_ortam->dialoglar.cevapla({true});
    tikla(&pencere, "btnUyeSil");
    QCOMPARE(pencere.uyeKodlari(), QStringList{m_bos[1]});

    m_ortam->dialoglar.cevapla({true});
    tikla(&pencere, "btnGrupSil");
    // Three questions in all: the declined member delete, the accepted one and the group delete.
    QCOMPARE(m_ortam->dialoglar.sorular, QStringList(3, SilmeSorusu));
    // grubaGit returns false once the group is gone, and no detail rows remain for its id.
    QVERIFY(!pencere.grubaGit(id));
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select count(*) from tb_tamamlayici_urundetay where "
                                     "tamamlayici_id = :I"),
                      {id})
                 .toInt(),
             0);
    QCOMPARE(mesajlar(), QStringList());
}

// The group lookup moves to the chosen group; the stock lookup fills the member's code.
void TstTamamlayiciPencereleri::rehberler() {
    const int id = grup(QStringLiteral("Rehberle Bulunan"), {});
    TfrmTamamlayici pencere(m_ortam->data.dbSirket());
    // The window opens on some other group, so reaching id can only come from the lookup.
    QVERIFY(pencere.grupId() != id);
    QStringList basliklar;
    // The handler runs for each lookup window opened. It types into the filter box for the
    // lookup's kind, then calls Bul and Sec, and returns the lookup's result.
    TRehber::gostericiKur([&](TBaseRehberForm& rehber) {
        basliklar << rehber.windowTitle();
        rehber.show();
        const bool grupRehberi = rehber.tur() == TRehberListType::rbTamamlayici;
        auto* kutu = rehber.findChild<QLineEdit*>(grupRehberi ? QStringLiteral("ACIKLAMA")
                                                              : QStringLiteral("stok_kodu"));
        // When the box is missing the filter is left empty; the following checks then fail on the
        // chosen values.
        if (kutu)
            kutu->setText(grupRehberi ? QStringLiteral("Rehberle Bulunan") : m_bos[2]);
        rehber.Bul();
        rehber.Sec();
        return rehber.result();
    });
    tikla(&pencere, "btnGrupRehber");
    QCOMPARE(pencere.grupId(), id);
    QCOMPARE(oge<QLineEdit>(&pencere, "edtAciklama")->text(), QStringLiteral("Rehberle Bulunan"));
    tikla(&pencere, "btnStokRehber");
    QCOMPARE(oge<QLineEdit>(&pencere, "edtStokKodu")->text(), m_bos[2]);
    // Titles are recorded in click order: the group lookup first, then the stock lookup.
    QCOMPARE(basliklar,
             (QStringList{QStringLiteral("Tamamlayıcı Rehberi"), QStringLiteral("Stok Rehber")}));
    QCOMPARE(mesajlar(), QStringList());
}

// The class is declared in this .cpp, so the moc output is included at the end of the file.
QTEST_MAIN(TstTamamlayiciPencereleri)
#include "tst_tamamlayici_pencereleri.moc"
