/*
 * A dialog for complementary product groups: an upper grid of groups with code and description
 * boxes, and a lower grid of the stock codes in the selected group. Every change goes through
 * degistir to a server procedure, and then the affected grid is read again. Each group row keeps
 * its id and version on its first cell. m_grupId names the group in the boxes, with 0 meaning none
 * or new. m_yukleniyor mutes the selection signal while the code moves the selection itself, so
 * members are read once per change.
 */
#include "salessupport/uTamamlayici.h"

#include "core/DialogService.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "shell/Pencereler.h"
#include "shell/URehber.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// Procedure calls with named parameters; the names bound in degistir's pairs must match these.
const QString TfrmTamamlayici::GrupSorgusu = QStringLiteral("EXEC ap_TamamlayiciGruplari");
const QString TfrmTamamlayici::UyeSorgusu = QStringLiteral("EXEC ap_TamamlayiciUyeleri :ID");
// OKUNANSURUM carries the version read with the group, which is m_surum.
const QString TfrmTamamlayici::GrupKaydetSorgusu =
    QStringLiteral("EXEC ap_TamamlayiciKaydet :ID,:KOD,:ACIKLAMA,:OKUNANSURUM");
const QString TfrmTamamlayici::GrupSilSorgusu = QStringLiteral("EXEC ap_TamamlayiciSil :ID");
const QString TfrmTamamlayici::UyeEkleSorgusu =
    QStringLiteral("EXEC ap_TamamlayiciUyeEkle :ID,:STOKKODU");
const QString TfrmTamamlayici::UyeSilSorgusu =
    QStringLiteral("EXEC ap_TamamlayiciUyeSil :ID,:STOKKODU");

namespace {

// One deletion question serves both groups and members.
const QString SilmeSorusu = QStringLiteral("Kayıt silinecek eminmisiniz....");

// Keys of a group row, kept on its first cell.
constexpr int IdRolu = Qt::UserRole + 1;
constexpr int SurumRolu = Qt::UserRole + 2;

// Builds a read-only grid that selects one whole row at a time, with its last column stretched to
// the grid's width.
QTableView* tablo(const char* ad, QStandardItemModel* model, QWidget* parent) {
    auto* t = new QTableView(parent);
    t->setObjectName(QLatin1String(ad));
    t->setModel(model);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// With autoDefault off, Enter in a box presses no button; Enter in the stock box adds a member
// through its own connection instead.
QPushButton* tus(const char* ad, const QString& metin, QWidget* parent) {
    auto* b = new QPushButton(metin, parent);
    b->setObjectName(QLatin1String(ad));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* kutu(const char* ad, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    return e;
}

} // namespace

// Both models start empty with two columns each, and their rows are filled from query results.
TfrmTamamlayici::TfrmTamamlayici(const QSqlDatabase& db, QWidget* parent)
    : QDialog(parent), m_db(db), m_gruplar(new QStandardItemModel(0, 2, this)),
      m_uyeler(new QStandardItemModel(0, 2, this)) {
    setObjectName(QStringLiteral("frmTamamlayici"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));

    m_gruplar->setHorizontalHeaderLabels(
        {QStringLiteral("Kod"), QStringLiteral("Tamamlayıcı Ürün Grubu")});
    m_uyeler->setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adi")});

    auto* grupKutusu = new QGroupBox(QStringLiteral("Tamamlayıcı Ürün Grubu"), this);
    m_grdGrup = tablo("grdTamamlayici", m_gruplar, grupKutusu);
    m_grdGrup->setColumnWidth(0, 100);
    m_edtKod = kutu("edtKod", grupKutusu);
    m_edtAciklama = kutu("edtAciklama", grupKutusu);
    auto* btnGrupRehber = tus("btnGrupRehber", QStringLiteral("..."), grupKutusu);
    btnGrupRehber->setToolTip(QStringLiteral("Tamamlayıcı Rehberi"));
    auto* btnGrupYeni = tus("btnGrupYeni", QStringLiteral("Yeni"), grupKutusu);
    auto* btnGrupKaydet = tus("btnGrupKaydet", QStringLiteral("Kaydet"), grupKutusu);
    auto* btnGrupSil = tus("btnGrupSil", QStringLiteral("Sil"), grupKutusu);
    auto* grupAlani = new QGridLayout;
    grupAlani->addWidget(new QLabel(QStringLiteral("Kod"), grupKutusu), 0, 0);
    grupAlani->addWidget(m_edtKod, 0, 1);
    grupAlani->addWidget(btnGrupRehber, 0, 2);
    grupAlani->addWidget(new QLabel(QStringLiteral("Açıklama"), grupKutusu), 1, 0);
    grupAlani->addWidget(m_edtAciklama, 1, 1, 1, 2);
    auto* grupTuslari = new QHBoxLayout;
    grupTuslari->addWidget(btnGrupYeni);
    grupTuslari->addWidget(btnGrupKaydet);
    grupTuslari->addWidget(btnGrupSil);
    grupTuslari->addStretch(1);
    auto* grupDuzeni = new QVBoxLayout(grupKutusu);
    grupDuzeni->addWidget(m_grdGrup, 1);
    grupDuzeni->addLayout(grupAlani);
    grupDuzeni->addLayout(grupTuslari);

    auto* uyeKutusu = new QGroupBox(QStringLiteral("Stoklar"), this);
    m_grdUye = tablo("grdTamamlayiciDetay", m_uyeler, uyeKutusu);
    m_grdUye->setColumnWidth(0, 140);
    m_edtStokKodu = kutu("edtStokKodu", uyeKutusu);
    auto* btnStokRehber = tus("btnStokRehber", QStringLiteral("..."), uyeKutusu);
    btnStokRehber->setToolTip(QStringLiteral("Stok Rehber"));
    auto* btnUyeEkle = tus("btnUyeEkle", QStringLiteral("Ekle"), uyeKutusu);
    auto* btnUyeSil = tus("btnUyeSil", QStringLiteral("Sil"), uyeKutusu);
    auto* uyeAlani = new QHBoxLayout;
    uyeAlani->addWidget(new QLabel(QStringLiteral("Stok Kodu"), uyeKutusu));
    uyeAlani->addWidget(m_edtStokKodu, 1);
    uyeAlani->addWidget(btnStokRehber);
    uyeAlani->addWidget(btnUyeEkle);
    uyeAlani->addWidget(btnUyeSil);
    auto* uyeDuzeni = new QVBoxLayout(uyeKutusu);
    uyeDuzeni->addWidget(m_grdUye, 1);
    uyeDuzeni->addLayout(uyeAlani);

    auto* btnKapat = tus("btnKapat", QStringLiteral("Kapat"), this);
    auto* altTuslar = new QHBoxLayout;
    altTuslar->addStretch(1);
    altTuslar->addWidget(btnKapat);
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(grupKutusu, 1);
    duzen->addWidget(uyeKutusu, 1);
    duzen->addLayout(altTuslar);
    resize(640, 600);

    // currentRowChanged fires for both user and code moves. The flag lets gruplariYukle and
    // yeniGrup move the selection without a second member read.
    connect(m_grdGrup->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& yeni) {
                if (!m_yukleniyor)
                    grupSecildi(yeni.row());
            });
    connect(btnGrupRehber, &QPushButton::clicked, this, &TfrmTamamlayici::grupRehberi);
    connect(btnGrupYeni, &QPushButton::clicked, this, &TfrmTamamlayici::yeniGrup);
    connect(btnGrupKaydet, &QPushButton::clicked, this, &TfrmTamamlayici::grupKaydet);
    connect(btnGrupSil, &QPushButton::clicked, this, &TfrmTamamlayici::grupSil);
    connect(btnStokRehber, &QPushButton::clicked, this, &TfrmTamamlayici::stokRehberi);
    connect(btnUyeEkle, &QPushButton::clicked, this, &TfrmTamamlayici::uyeEkle);
    // Enter in the stock code box adds the member the same way as the Ekle button.
    connect(m_edtStokKodu, &QLineEdit::returnPressed, this, &TfrmTamamlayici::uyeEkle);
    connect(btnUyeSil, &QPushButton::clicked, this, &TfrmTamamlayici::uyeSil);
    // Closing accepts the dialog. Each change has already been sent when its own button ran.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::accept);

    // The groups are read before the dialog is shown. Passing 0 selects the first row, unless some
    // group's id is 0.
    gruplariYukle(0);
}

void TfrmTamamlayici::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // The dialog is centred on the main window on each show.
    AnaPencereyeOrtala(this);
}

int TfrmTamamlayici::grupSayisi() const {
    return m_gruplar->rowCount();
}

int TfrmTamamlayici::uyeSayisi() const {
    return m_uyeler->rowCount();
}

// Returns the member grid's column 0 in row order.
QStringList TfrmTamamlayici::uyeKodlari() const {
    QStringList kodlar;
    for (int i = 0; i < m_uyeler->rowCount(); ++i)
        kodlar << m_uyeler->item(i, 0)->text();
    return kodlar;
}

// Reads the groups, rebuilds the grid and selects the row whose id equals secilecek, else the
// first row, else none. Example: with ids 3, 8 and 12, secilecek 8 selects row 1 and secilecek 5
// selects row 0. An empty result gives -1 and clears the boxes.
void TfrmTamamlayici::gruplariYukle(int secilecek) {
    TSorgu sorgu(m_db, GrupSorgusu);
    sorgu.ac();
    // The flag is set only after the query succeeds, so a failing query cannot leave it stuck on.
    m_yukleniyor = true;
    m_gruplar->removeRows(0, m_gruplar->rowCount());
    // The row starts as the first one when any rows came back, and is overwritten if an id
    // matches.
    int satir = sorgu.bos() ? -1 : 0;
    for (const QSqlRecord& kayit : sorgu.satirlar()) {
        auto* kod = new QStandardItem(kayit.value(QStringLiteral("kod")).toString());
        const int id = kayit.value(QStringLiteral("tamamlayici_id")).toInt();
        kod->setData(id, IdRolu);
        kod->setData(kayit.value(QStringLiteral("surum")).toInt(), SurumRolu);
        if (id == secilecek)
            satir = m_gruplar->rowCount();
        m_gruplar->appendRow(
            {kod, new QStandardItem(kayit.value(QStringLiteral("aciklama")).toString())});
    }
    // Selecting while the flag is on moves the highlight without loading members.
    if (satir >= 0)
        m_grdGrup->selectRow(satir);
    m_yukleniyor = false;
    // The flag is cleared before this direct call, so exactly one member read follows the reload.
    grupSecildi(satir);
}

// An index out of range, including -1, empties the boxes and sets id and version to 0. Either
// branch then rereads the members.
void TfrmTamamlayici::grupSecildi(int satir) {
    if (satir < 0 || satir >= m_gruplar->rowCount()) {
        m_grupId = 0;
        m_surum = 0;
        m_edtKod->clear();
        m_edtAciklama->clear();
    } else {
        const QStandardItem* kod = m_gruplar->item(satir, 0);
        m_grupId = kod->data(IdRolu).toInt();
        m_surum = kod->data(SurumRolu).toInt();
        m_edtKod->setText(kod->text());
        m_edtAciklama->setText(m_gruplar->item(satir, 1)->text());
    }
    uyeleriYukle();
}

void TfrmTamamlayici::uyeleriYukle() {
    m_uyeler->removeRows(0, m_uyeler->rowCount());
    // With no group the member grid is only emptied and no query runs.
    if (m_grupId == 0)
        return;
    TSorgu sorgu(m_db, UyeSorgusu);
    sorgu.param(QStringLiteral("ID"), m_grupId).ac();
    for (const QSqlRecord& kayit : sorgu.satirlar())
        m_uyeler->appendRow(
            {new QStandardItem(kayit.value(QStringLiteral("stok_kodu")).toString()),
             new QStandardItem(kayit.value(QStringLiteral("stok_adi")).toString())});
}

// Looks up a group by id in the grid; false when no row has it.
bool TfrmTamamlayici::grubaGit(int id) {
    for (int i = 0; i < m_gruplar->rowCount(); ++i) {
        if (m_gruplar->item(i, 0)->data(IdRolu).toInt() == id) {
            m_grdGrup->selectRow(i);
            // Selecting the row that is already current changes nothing.
            if (m_grupId != id)
                grupSecildi(i);
            return true;
        }
    }
    return false;
}

// Binds each name and value pair and runs the call. On success it copies tamamlayici_id from the
// first result row into *anahtar when asked. Any database error is shown after "Hata : " and gives
// false.
bool TfrmTamamlayici::degistir(const QString& metin,
                               const QList<QPair<QString, QVariant>>& degerler, int* anahtar) {
    try {
        TSorgu sorgu(m_db, metin);
        for (const auto& [ad, deger] : degerler)
            sorgu.param(ad, deger);
        sorgu.ac();
        // An empty result leaves *anahtar as the caller set it.
        if (anahtar && !sorgu.bos())
            *anahtar = sorgu.alan(QStringLiteral("tamamlayici_id")).toInt();
        return true;
    } catch (const EDatabaseError& hata) {
        MesajGoster(QStringLiteral("Hata : ") + hata.metin(), TMesajTipi::Dikkat);
        return false;
    }
}

// The selection is cleared under the flag, so no member read happens. grupSecildi(-1) then empties
// the boxes and sets id 0, so the next save sends ID 0.
void TfrmTamamlayici::yeniGrup() {
    m_yukleniyor = true;
    m_grdGrup->clearSelection();
    m_grdGrup->setCurrentIndex(QModelIndex());
    m_yukleniyor = false;
    grupSecildi(-1);
    m_edtAciklama->setFocus();
}

void TfrmTamamlayici::grupKaydet() {
    // anahtar starts at 0, so if the procedure returns no row the reload selects the first group.
    int anahtar = 0;
    if (!degistir(GrupKaydetSorgusu,
                  {{QStringLiteral("ID"), m_grupId},
                   {QStringLiteral("KOD"), m_edtKod->text()},
                   {QStringLiteral("ACIKLAMA"), m_edtAciklama->text()},
                   {QStringLiteral("OKUNANSURUM"), m_surum}},
                  &anahtar))
        return;
    // The list is reloaded and the saved group is selected by the id the procedure returned.
    gruplariYukle(anahtar);
}

void TfrmTamamlayici::grupSil() {
    // Without a group in the boxes, the question is never asked.
    if (m_grupId == 0 || !OnayAl(SilmeSorusu))
        return;
    if (degistir(GrupSilSorgusu, {{QStringLiteral("ID"), m_grupId}}))
        gruplariYukle(0);
}

void TfrmTamamlayici::grupRehberi() {
    QString kod;
    // The picker's code is read as a group id. A code that is not in the grid makes grubaGit
    // return false and changes nothing.
    if (TRehber::RehberCreate(TRehberListType::rbTamamlayici, kod, {}, m_db))
        grubaGit(kod.toInt());
}

void TfrmTamamlayici::stokRehberi() {
    QString kod;
    // The stock picker only fills the box; adding still takes Ekle or Enter.
    if (TRehber::RehberCreate(TRehberListType::rbStok, kod, {}, m_db))
        m_edtStokKodu->setText(kod);
}

void TfrmTamamlayici::uyeEkle() {
    // A group must be saved and selected before members can be added to it.
    if (m_grupId == 0) {
        MesajGoster(QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."), TMesajTipi::Dikkat);
        return;
    }
    if (!degistir(UyeEkleSorgusu, {{QStringLiteral("ID"), m_grupId},
                                   {QStringLiteral("STOKKODU"), m_edtStokKodu->text()}}))
        return;
    // The box is cleared only after success, so a refused code stays there to be corrected.
    m_edtStokKodu->clear();
    uyeleriYukle();
}

void TfrmTamamlayici::uyeSil() {
    // The member row comes from the grid's current index, not from its selection.
    const QModelIndex gecerli = m_grdUye->currentIndex();
    if (m_grupId == 0 || !gecerli.isValid() || !OnayAl(SilmeSorusu))
        return;
    // The stock code is taken from column 0 of the current member row.
    const QString kod = m_uyeler->item(gecerli.row(), 0)->text();
    if (degistir(UyeSilSorgusu,
                 {{QStringLiteral("ID"), m_grupId}, {QStringLiteral("STOKKODU"), kod}}))
        uyeleriYukle();
}

// Registers "TamamlayiciTanimlama". On each call it opens a new modal dialog on the company
// connection, unless the context has no data.
void TamamlayiciTanimlamaKaydet(TAppContext& context, QWidget* anaPencere) {
    if (!context.islemler)
        return;
    const QPointer<QWidget> ana(anaPencere);
    TAppContext* c = &context;
    context.islemler->kaydet(QStringLiteral("TamamlayiciTanimlama"), [c, ana](const QStringList&) {
        if (!c->data)
            return;
        TfrmTamamlayici pencere(c->data->dbSirket(), ana.data());
        PencereCalistir(pencere);
    });
}
