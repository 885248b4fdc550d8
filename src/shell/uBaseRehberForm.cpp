/*
 * Implements the general lookup dialog for one TRehberListType, shaped entirely by its
 * RehberTanimi: a labelled filter box per field in a scrolling left panel, and a read-only,
 * single-row grid over a TSonucModeli whose columns follow the same fields in the same order.
 * Nothing is queried until Bul runs: it collects the box texts, builds the text and bound values
 * through RehberSorgusu with the stored restrictions, loads the rows, and hands Enter to the grid.
 * Sec stores the current row's donenAlan value in m_sonuc and accepts; reject clears it. Enter is
 * routed by an event filter, and a single process-wide exporter may back the grid's context menu.
 */
#include "shell/uBaseRehberForm.h"

#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "shell/Pencereler.h"
#include "shell/TTema.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int EtiketSol = 8;
constexpr int EtiketGenislik = 175;
constexpr int KutuGenislik = 173;
constexpr int PencereYukseklik = 520;

// A function-local static: one exporter is shared by every lookup window, and it is empty until
// excelAktariciKur installs one.
TBaseRehberForm::TExcelAktarici& excelAktarici() {
    static TBaseRehberForm::TExcelAktarici aktarici;
    return aktarici;
}

// Grid column i is field i; kolonGenislikleriniAyarla relies on this order when it sizes sections
// by index.
TGridTanimi gridTanimi(const TRehberTanimi& tanim) {
    TGridTanimi grid;
    for (const TRehberAlani& alan : tanim.alanlar)
        grid.kolonlar.append({alan.baslik, alan.ad, alan.genislik, false});
    return grid;
}

} // namespace

TBaseRehberForm::TBaseRehberForm(TRehberListType tur, const QSqlDatabase& db,
                                 const QStringList& kisitlar, QWidget* parent,
                                 const TRehberParametreleri& kisitParametreleri)
    : QDialog(parent), m_tur(tur), m_db(db), m_kisitlar(kisitlar),
      m_kisitParametreleri(kisitParametreleri),
      m_model(new TSonucModeli(gridTanimi(RehberTanimi(tur)), this)) {
    const TRehberTanimi& t = tanim();
    setObjectName(QStringLiteral("BaseRehberForm"));
    setWindowTitle(t.baslik);
    // The main window's colours reach the lookup too.
    setAttribute(Qt::WA_WindowPropagation);
    resize(t.genislik, PencereYukseklik);

    // Many fields must still fit: the boxes sit at fixed places inside a scrolling panel.
    auto* pnlFiltre = new QWidget;
    pnlFiltre->setObjectName(QStringLiteral("pnlFiltre"));
    const QString etiketStili =
        QStringLiteral("color: white; background-color: %1;").arg(WindowsRengi(8421504).name());
    for (int i = 0; i < t.alanlar.size(); ++i) {
        const TRehberAlani& alan = t.alanlar.at(i);
        auto* etiket = new QLabel(QStringLiteral("  ") + alan.baslik, pnlFiltre);
        etiket->setObjectName(QStringLiteral("lbl") + alan.ad);
        etiket->setStyleSheet(etiketStili);
        // Each field takes a 44-pixel step: field 0 has its label at y 40 and its box at 58 to 83,
        // and field 1 has its label at 84 and its box at 102.
        etiket->setGeometry(EtiketSol, 40 + 44 * i, EtiketGenislik, 22);
        auto* kutu = new QLineEdit(pnlFiltre);
        kutu->setObjectName(alan.ad);
        kutu->setGeometry(EtiketSol + 1, 58 + 44 * i, KutuGenislik, 25);
        // The filter catches Enter in the box, so it runs Bul instead of reaching the dialog.
        kutu->installEventFilter(this);
        m_kutular.append(kutu);
    }
    // The panel ends 10 pixels below the last box: with 3 fields, 58 + 88 + 25 = 171 gives a
    // height of 181; with no fields it is 50. The width is 8 * 2 + 175 = 191.
    const int sonAlt = t.alanlar.isEmpty() ? 40 : 58 + 44 * (int(t.alanlar.size()) - 1) + 25;
    pnlFiltre->setFixedSize(EtiketSol * 2 + EtiketGenislik, sonAlt + 10);

    auto* pnlSol = new QScrollArea(this);
    pnlSol->setObjectName(QStringLiteral("pnlSol"));
    pnlSol->setWidget(pnlFiltre);
    pnlSol->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar's width is reserved up front, so a scroll bar that appears for many
    // fields never covers the boxes and no horizontal scrolling is needed.
    pnlSol->setFixedWidth(pnlFiltre->width() + pnlSol->verticalScrollBar()->sizeHint().width() +
                          2 * pnlSol->frameWidth());

    m_grdRehber = new QTableView(this);
    m_grdRehber->setObjectName(QStringLiteral("grdRehber"));
    m_grdRehber->setModel(m_model);
    m_grdRehber->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdRehber->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdRehber->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdRehber->setAlternatingRowColors(true);
    m_grdRehber->verticalHeader()->setVisible(false);
    // One line per row: a long text is cut short, not wrapped into a taller row.
    m_grdRehber->setWordWrap(false);
    m_grdRehber->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grdRehber->verticalHeader()->setDefaultSectionSize(m_grdRehber->fontMetrics().height() + 8);
    m_grdRehber->setContextMenuPolicy(Qt::CustomContextMenu);
    // Enter searches in a box and chooses in the grid, whichever button is the default.
    m_grdRehber->installEventFilter(this);
    // Sized once before any search, so the empty grid already shows the designed widths.
    kolonGenislikleriniAyarla();
    connect(m_grdRehber, &QTableView::doubleClicked, this, &TBaseRehberForm::Sec);
    connect(m_grdRehber, &QTableView::customContextMenuRequested, this,
            &TBaseRehberForm::menuyuGoster);

    m_mnRehber = new QMenu(this);
    m_mnRehber->setObjectName(QStringLiteral("mnRehber"));
    m_mmRehper = m_mnRehber->addAction(QStringLiteral("Excel'e Aktar"));
    m_mmRehper->setObjectName(QStringLiteral("mmRehper"));
    // Checked here and again in menuyuGoster, so an exporter installed after the window was built
    // still enables the item.
    m_mmRehper->setEnabled(bool(excelAktarici()));
    connect(m_mmRehper, &QAction::triggered, this, [this] {
        // Checked again at trigger time, since the shared exporter may have been replaced with an
        // empty one in between.
        if (const TExcelAktarici& aktarici = excelAktarici())
            aktarici(m_grdRehber, windowTitle());
    });

    m_btnBul = new QPushButton(QStringLiteral("Bul"), this);
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    // Bul starts as the default, so Enter on a button-less focus searches; focusChanged below
    // switches this off while the grid has focus.
    m_btnBul->setDefault(true);
    m_btnEvet = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnEvet->setObjectName(QStringLiteral("btnEvet"));
    m_btnHayir = new QPushButton(QStringLiteral("İptal"), this);
    m_btnHayir->setObjectName(QStringLiteral("btnHayir"));
    for (QPushButton* tus : {m_btnBul, m_btnEvet, m_btnHayir})
        tus->setMinimumSize(90, 30);
    connect(m_btnBul, &QPushButton::clicked, this, &TBaseRehberForm::Bul);
    connect(m_btnEvet, &QPushButton::clicked, this, &TBaseRehberForm::Sec);
    connect(m_btnHayir, &QPushButton::clicked, this, &TBaseRehberForm::reject);

    // Enter belongs to the grid while it has the focus: Bul stops being the default there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* yeni) {
        // focusChanged fires application-wide: widgets of other windows are ignored, and so are
        // buttons, so clicking Tamam does not change which button is the default.
        if (yeni && isAncestorOf(yeni) && !qobject_cast<QPushButton*>(yeni))
            m_btnBul->setDefault(yeni != m_grdRehber);
    });

    auto* ust = new QHBoxLayout;
    ust->addWidget(pnlSol);
    ust->addWidget(m_grdRehber, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(m_btnBul);
    alt->addWidget(m_btnEvet);
    alt->addWidget(m_btnHayir);
    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(ust, 1);
    duzen->addLayout(alt);
}

void TBaseRehberForm::excelAktariciKur(TExcelAktarici aktarici) {
    excelAktarici() = std::move(aktarici);
}

TRehberSorgusu TBaseRehberForm::sorgu() const {
    QStringList metinler;
    for (const QLineEdit* kutu : m_kutular)
        metinler << kutu->text();
    return RehberSorgusu(tanim(), metinler, m_kisitlar, m_kisitParametreleri);
}

void TBaseRehberForm::Bul() {
    const TRehberSorgusu s = sorgu();
    TSorgu q(m_db, s.metin);
    // Each value is bound by name in the order RehberSorgusu gave: box patterns first, then the
    // restriction values. A database error propagates out of Bul before the model changes.
    for (const auto& [ad, deger] : s.parametreler)
        q.param(ad, deger);
    q.ac();
    m_model->yukle(q.satirlar());
    // m_acik records that a search has run; Sec ignores Enter or Tamam before that.
    m_acik = true;
    // The widths are redone after loading, because the header's size hints can change once the
    // model has rows.
    kolonGenislikleriniAyarla();
    if (m_model->rowCount() > 0)
        m_grdRehber->setCurrentIndex(m_model->index(0, 0));
    m_grdRehber->setFocus(Qt::OtherFocusReason);
    // Unset directly too, because the focus change from setFocus may not reach the handler above
    // when focus was already on the grid.
    m_btnBul->setDefault(false);
}

void TBaseRehberForm::Sec() {
    if (!m_acik || m_model->rowCount() == 0)
        return;
    const QModelIndex aktif = m_grdRehber->currentIndex();
    // With no current cell, the first row is taken: after a search with 5 rows and nothing
    // selected, row 0's donenAlan is returned.
    const int satir = aktif.isValid() ? aktif.row() : 0;
    m_sonuc = m_model->deger(satir, tanim().donenAlan).toString();
    accept();
}

void TBaseRehberForm::reject() {
    // Escape and the window's close button also arrive here, so sonuc is empty after any cancel.
    m_sonuc.clear();
    QDialog::reject();
}

void TBaseRehberForm::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // The window is centred only on its first show, so a later show keeps the place the user moved
    // it to; the focus field is set on every show.
    if (!m_ortalandi) {
        m_ortalandi = true;
        AnaPencereyeOrtala(this);
    }
    // The name must match exactly: a kind whose focus field differs in case focuses nothing.
    for (QLineEdit* kutu : std::as_const(m_kutular)) {
        if (kutu->objectName() == tanim().odakAlani) {
            kutu->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

bool TBaseRehberForm::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            if (nesne == m_grdRehber)
                Sec();
            else
                Bul();
            // Enter is consumed, so QDialog does not also press the default button after Bul or
            // Sec.
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

void TBaseRehberForm::kolonGenislikleriniAyarla() {
    // The designed width, unless the caption would not fit in it.
    QHeaderView* baslik = m_grdRehber->horizontalHeader();
    const QList<TRehberAlani>& alanlar = tanim().alanlar;
    for (int i = 0; i < alanlar.size(); ++i)
        baslik->resizeSection(i, qMax(alanlar.at(i).genislik, baslik->sectionSizeHint(i)));
}

void TBaseRehberForm::menuyuGoster(const QPoint& konum) {
    m_mmRehper->setEnabled(bool(excelAktarici()));
    // The click position comes in viewport coordinates and is mapped to the screen for the popup.
    m_mnRehber->popup(m_grdRehber->viewport()->mapToGlobal(konum));
}
