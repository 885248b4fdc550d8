/*
 * A dialog that searches stocks through a server procedure by text, brand and equivalence id, and
 * lists them in a grid. From a context menu, the selected stock codes go to one procedure that
 * joins them as equivalents or to another that removes them. The brand list is read once, on the
 * first show. Each change asks for confirmation, runs through degistir, reports success and then
 * repeats the search with the same criteria. Search errors reach the caller. Change errors are
 * shown, unless HataKontrol marks them for rethrow.
 */
#include "salessupport/fStokMuadil.h"

#include "core/DialogService.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TAppContext.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "excel/ExcelOgesi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One confirmation question serves both making and removing equivalents.
const QString Soru = QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz");

// Each column gives a caption, a result field name and a width in pixels; only the price column
// sets a fourth value.
TGridTanimi kolonlar() {
    TGridTanimi t;
    // IMG must stay first, because TMuadilModeli treats column 0 as the picture column.
    t.kolonlar = {{QStringLiteral("Resim"), QStringLiteral("IMG"), 50},
                  {QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 140},
                  {QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 260},
                  {QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 130},
                  {QStringLiteral("Stok Bakiye"), QStringLiteral("STOK_BAKIYE"), 90},
                  {QStringLiteral("Satış Fiyat1"), QStringLiteral("SATIS_FIAT1"), 100, true},
                  {QStringLiteral("Muadil id"), QStringLiteral("MUADILID"), 80}};
    return t;
}

// The picture column shows an icon where the product has pictures, not the flag's digit.
class TMuadilModeli : public TSonucModeli {
public:
    using TSonucModeli::TSonucModeli;

    // In column 0, a flag value of 1 gives an icon and the text is blanked on every row. All other
    // roles and columns fall through to the base model.
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.isValid() && index.column() == 0) {
            const bool resimli = deger(index.row(), QStringLiteral("IMG")).toInt() == 1;
            if (role == Qt::DecorationRole && resimli)
                return QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
            if (role == Qt::DisplayRole)
                return QVariant();
        }
        return TSonucModeli::data(index, role);
    }
};

} // namespace

// The connection is taken once here. Without context data it stays a default-constructed
// QSqlDatabase.
TfrmStokMuadil::TfrmStokMuadil(TAppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context),
      m_db(context.data ? context.data->dbSirket() : QSqlDatabase()),
      m_edtHizli2(new QLineEdit(this)), m_cmbMarka(new QComboBox(this)),
      m_edtMuadil(new QLineEdit(this)), m_btnBul(new QPushButton(QStringLiteral("Bul"), this)),
      m_grdMuadilView(new QTableView(this)), m_model(new TMuadilModeli(kolonlar(), this)),
      m_ppMuadil(new QMenu(this)) {
    setObjectName(QStringLiteral("frmStokMuadil"));
    setWindowTitle(QStringLiteral("Muadil Stok Tanımlama"));
    m_edtHizli2->setObjectName(QStringLiteral("edtHizli2"));
    m_cmbMarka->setObjectName(QStringLiteral("cmbMarka"));
    m_cmbMarka->setEditable(true);
    // A typed brand stays a typed text: it never becomes an item of the list.
    m_cmbMarka->setInsertPolicy(QComboBox::NoInsert);
    m_edtMuadil->setObjectName(QStringLiteral("edtMuadil"));
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    // As the dialog's default button, it is pressed by Enter in the criteria boxes, so Enter runs
    // the search.
    m_btnBul->setDefault(true);
    m_model->setObjectName(QStringLiteral("qryMuadil"));

    m_grdMuadilView->setObjectName(QStringLiteral("grdMuadilView"));
    m_grdMuadilView->setModel(m_model);
    m_grdMuadilView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets Ctrl and Shift pick the several rows that a change acts on.
    m_grdMuadilView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grdMuadilView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdMuadilView->verticalHeader()->hide();
    const TGridTanimi& tanim = m_model->tanim();
    // Widths come from the model's definition, so they follow kolonlar() in the same order.
    for (int i = 0; i < tanim.kolonlar.size(); ++i)
        m_grdMuadilView->setColumnWidth(i, tanim.kolonlar.at(i).genislik);

    m_ppMuadil->setObjectName(QStringLiteral("ppMuadil"));
    QAction* yap = m_ppMuadil->addAction(QStringLiteral("Seçilenleri Muadil yap"));
    yap->setObjectName(QStringLiteral("mmMuadilYap"));
    QAction* cikar = m_ppMuadil->addAction(QStringLiteral("Seçilenleri Muadilden Çıkar"));
    cikar->setObjectName(QStringLiteral("mmMuadilCikar"));
    // The Excel export item goes into the same context menu, open to everyone.
    ExcelOgesiEkle(m_ppMuadil, m_grdMuadilView, QStringLiteral("ExceleAktar1"),
                   TExcelGorenler::Herkes, m_context);
    connect(yap, &QAction::triggered, this, &TfrmStokMuadil::MuadilYap);
    connect(cikar, &QAction::triggered, this, &TfrmStokMuadil::MuadildenCikar);
    m_grdMuadilView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click position is in viewport coordinates, so it is mapped from the viewport to place
    // the menu under the cursor.
    connect(m_grdMuadilView, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        m_ppMuadil->popup(m_grdMuadilView->viewport()->mapToGlobal(p));
    });
    connect(m_btnBul, &QPushButton::clicked, this, &TfrmStokMuadil::Bul);

    auto* kriterler = new QHBoxLayout;
    // Adds a label bound to its box, so the label's mnemonic focuses the box, and gives the box a
    // minimum width.
    const auto alan = [&](const QString& baslik, QWidget* kutu, int genislik) {
        auto* etiket = new QLabel(baslik, this);
        etiket->setBuddy(kutu);
        kutu->setMinimumWidth(genislik);
        kriterler->addWidget(etiket);
        kriterler->addWidget(kutu);
    };
    alan(QStringLiteral("Hızlı Arama"), m_edtHizli2, 200);
    alan(QStringLiteral("Marka"), m_cmbMarka, 160);
    alan(QStringLiteral("Muadil id"), m_edtMuadil, 80);
    kriterler->addWidget(m_btnBul);
    kriterler->addStretch(1);
    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(kriterler);
    duzen->addWidget(m_grdMuadilView, 1);
    resize(900, 560);
}

// Brands load only on the first show, not in the constructor, so a dialog that is built but never
// shown makes no query. Later shows keep the list.
void TfrmStokMuadil::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    if (!m_markalarOkundu) {
        m_markalarOkundu = true;
        MarkalariYukle();
    }
}

void TfrmStokMuadil::MarkalariYukle() {
    TSorgu q(m_db, QStringLiteral("EXEC ap_Marka"));
    q.ac();
    QStringList markalar;
    markalar.reserve(q.kayitSayisi());
    for (const QSqlRecord& satir : q.satirlar())
        markalar << satir.value(QStringLiteral("MARKA")).toString();
    // Clearing first stops a second call from doubling the list. Index -1 leaves no brand chosen,
    // so secilenMarka sends a null string until the user picks one.
    m_cmbMarka->clear();
    m_cmbMarka->addItems(markalar);
    m_cmbMarka->setCurrentIndex(-1);
}

// Example: the list holds "ABC" and the user edits the text to "AB" while the index still points
// at "ABC". The texts differ, so no brand is sent; only an exact list entry filters.
QString TfrmStokMuadil::secilenMarka() const {
    const int i = m_cmbMarka->currentIndex();
    if (i < 0 || m_cmbMarka->itemText(i) != m_cmbMarka->currentText())
        return QString();
    return m_cmbMarka->currentText();
}

void TfrmStokMuadil::Bul() {
    // All three criteria go as text, so an empty equivalence id box sends an empty string.
    TSorgu q(m_db, QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"));
    q.param(QStringLiteral("METIN"), m_edtHizli2->text())
        .param(QStringLiteral("MARKA"), secilenMarka())
        .param(QStringLiteral("MUADILID"), m_edtMuadil->text());
    q.ac();
    // The new rows replace the old ones, and the previous selection goes with them.
    m_model->yukle(q.satirlar());
}

// selectedRows follows the order of selection. Picking row 5 and then row 2 gives 5,2; sorting
// yields 2,5, so the codes follow grid order.
QStringList TfrmStokMuadil::seciliKodlar() const {
    QList<int> satirlar;
    for (const QModelIndex& i : m_grdMuadilView->selectionModel()->selectedRows())
        satirlar << i.row();
    std::sort(satirlar.begin(), satirlar.end());
    QStringList kodlar;
    for (int satir : std::as_const(satirlar))
        kodlar << m_model->deger(satir, QStringLiteral("STOK_KODU")).toString();
    return kodlar;
}

// The selected codes go as one array parameter in a single call. Nothing here checks for an empty
// selection.
bool TfrmStokMuadil::degistir(const QString& cagri) {
    TSorgu q(m_db, cagri);
    q.paramDizi(QStringLiteral("KODLAR"), seciliKodlar());
    try {
        q.ac();
    } catch (const EDatabaseError& hata) {
        // A lost connection is the program's to mend.
        if (HataKontrol(hata.metin()))
            throw;
        MesajGoster(hata.metin(), TMesajTipi::Dikkat);
        return false;
    }
    return true;
}

void TfrmStokMuadil::MuadilYap() {
    if (!OnayAl(Soru))
        return;
    // After a refusal the grid is not searched again, so the rows and selection stay as they were.
    if (!degistir(QStringLiteral("EXEC ap_MuadilYap :KODLAR")))
        return;
    MesajGoster(QStringLiteral("Seçilen stoklar muadil yapıldı.."), TMesajTipi::Olumlu);
    // Searching again with the same criteria refreshes the equivalence ids the grid shows.
    Bul();
}

void TfrmStokMuadil::MuadildenCikar() {
    if (!OnayAl(Soru))
        return;
    if (!degistir(QStringLiteral("EXEC ap_MuadilCikar :KODLAR")))
        return;
    MesajGoster(QStringLiteral("Seçilen stoklar muadillikten çıkarıldı.."), TMesajTipi::Olumlu);
    Bul();
}
