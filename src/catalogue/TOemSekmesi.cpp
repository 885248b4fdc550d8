/*
 * Shows the vehicle makers' part numbers of the product the search grid stands on. The grid's
 * satirDegisti signal and the tab's own showEvent both lead to yukle, which fills the code and
 * name panels, runs the OEM query for the code and loads the rows into a one-column model. The
 * model's reset and the OEM grid's current-row change both reach memoyuGuncelle, so the read-only
 * memo repeats the chosen row's text. An event filter on the OEM grid and its viewport passes
 * Enter and the context menu to the search grid, so the tab answers them as that grid does.
 */
#include "catalogue/TOemSekmesi.h"

#include "catalogue/TAramaGridi.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uUtilities.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

const QString TOemSekmesi::OemSorgusu = QStringLiteral("EXEC ap_GetStokOEM :STOKKODU");

namespace {

// Fixed pixel height of the OEM grid's header row.
constexpr int HeaderYuksekligi = 20;

// A sunken, bold label whose text can be selected with the mouse, for copying the code or name
// shown.
QLabel* panel(const char* ad, const QString& baslik, QWidget* parent) {
    auto* p = new QLabel(baslik, parent);
    p->setObjectName(QLatin1String(ad));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMargin(3);
    p->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont kalin = p->font();
    kalin.setBold(true);
    p->setFont(kalin);
    return p;
}

} // namespace

TOemSekmesi::TOemSekmesi(TAppContext& context, TAramaGridi& aramaGridi, QWidget* parent)
    : QWidget(parent), m_context(context), m_aramaGridi(aramaGridi) {
    setObjectName(QStringLiteral("tabOemNumaralari"));
    m_pnlStokKodu = panel("pnlStokKodu", QStringLiteral("Stok Kodu"), this);
    m_pnlStokKodu->setMinimumWidth(180);
    m_pnlStokAdi = panel("pnlStokAdi", QString(), this);

    m_grdOEM = new QTableView(this);
    m_grdOEM->setObjectName(QStringLiteral("grdOEM"));
    TGridTanimi tanim;
    // One column headed for the user, filled from the query's BILGI field.
    tanim.kolonlar << TKolonTanimi{QStringLiteral("Oem Numaraları"), QStringLiteral("BILGI")};
    m_model = new TSonucModeli(std::move(tanim), m_grdOEM);
    m_model->setObjectName(QStringLiteral("grdOEMView"));
    m_grdOEM->setModel(m_model);
    m_grdOEM->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdOEM->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdOEM->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdOEM->setSortingEnabled(false);
    m_grdOEM->setWordWrap(true);
    m_grdOEM->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grdOEM->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grdOEM->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grdOEM->verticalHeader()->hide();
    // A product's numbers are one text of several lines: its row grows to show them all.
    m_grdOEM->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView* baslik = m_grdOEM->horizontalHeader();
    baslik->setSectionsMovable(false);
    baslik->setSectionsClickable(false);
    baslik->setSectionResizeMode(QHeaderView::Stretch);
    baslik->setFixedHeight(HeaderYuksekligi);
    m_grdOEM->setProperty("kolonAdlari", QStringList{QStringLiteral("grdv_OEM")});
    // Key presses reach the view itself, while a scroll area delivers context-menu events to its
    // viewport, so both need the filter.
    m_grdOEM->installEventFilter(this);
    m_grdOEM->viewport()->installEventFilter(this);

    m_memOem = new QPlainTextEdit(this);
    m_memOem->setObjectName(QStringLiteral("memOem"));
    m_memOem->setReadOnly(true);
    m_memOem->setMaximumHeight(120);

    auto* ust = new QHBoxLayout;
    ust->setSpacing(4);
    ust->addWidget(m_pnlStokKodu);
    ust->addWidget(m_pnlStokAdi, 1);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(2);
    duzen->addLayout(ust);
    duzen->addWidget(m_grdOEM, 1);
    duzen->addWidget(m_memOem);

    connect(&m_aramaGridi, &TAramaGridi::satirDegisti, this, &TOemSekmesi::satirDegisti);
    connect(m_grdOEM->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TOemSekmesi::memoyuGuncelle);
    // The reset covers loads with no rows, where no current index is set and the memo must still
    // be emptied.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TOemSekmesi::memoyuGuncelle);
}

void TOemSekmesi::showEvent(QShowEvent* olay) {
    // Loading on show lets the tab catch up with row changes skipped while it was hidden.
    QWidget::showEvent(olay);
    yukle();
}

void TOemSekmesi::satirDegisti(int) {
    // Moving in the result while the tab is hidden reads nothing.
    if (isVisible())
        yukle();
}

void TOemSekmesi::yukle() {
    const int satir = m_aramaGridi.gecerliSatir();
    // A closed result, zero rows or no current row all end here without a query.
    if (!m_aramaGridi.acik() || m_aramaGridi.satirSayisi() == 0 || satir < 0) {
        m_pnlStokKodu->clear();
        m_pnlStokAdi->clear();
        return;
    }
    const QString kod = m_aramaGridi.deger(satir, QStringLiteral("stok_kodu")).toString();
    m_pnlStokKodu->setText(kod);
    m_pnlStokAdi->setText(m_aramaGridi.deger(satir, QStringLiteral("stok_adi")).toString());
    // The grid is emptied before the query, so without a data module the previous product's
    // numbers never stand beside the new code.
    m_model->yukle({});
    if (!m_context.data)
        return;
    TSorgu sorgu(m_context.data->dbSirket(), OemSorgusu);
    sorgu.param(QStringLiteral("STOKKODU"), TurkceHarfCevir(kod)).ac();
    m_model->yukle(sorgu.satirlar());
    // Making row 0 current sends currentRowChanged, so the memo shows the first number text
    // straight away.
    if (m_model->rowCount() > 0)
        m_grdOEM->setCurrentIndex(m_model->index(0, 0));
}

void TOemSekmesi::memoyuGuncelle() {
    const QModelIndex hucre = m_grdOEM->currentIndex();
    // Without a valid current cell the first row is used; for example after a reset to 3 rows with
    // none current the memo shows row 0, and with 0 rows it asks for row -1.
    const int satir = hucre.isValid() ? hucre.row() : (m_model->rowCount() > 0 ? 0 : -1);
    m_memOem->setPlainText(m_model->deger(satir, QStringLiteral("BILGI")).toString());
}

bool TOemSekmesi::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == m_grdOEM && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            // The result grid's own Enter: the search row's product, only while adding is
            // offered.
            auto* ekle = m_aramaGridi.findChild<QAction*>(QStringLiteral("actSepeteEkle"));
            if (ekle && ekle->isEnabled())
                ekle->trigger();
            // The key is consumed even when the action is missing or disabled, so the table's own
            // Enter handling never runs.
            olay->accept();
            return true;
        }
    }
    // The menu opens at the click's screen position and the event is consumed so no other menu
    // appears.
    if (nesne == m_grdOEM->viewport() && olay->type() == QEvent::ContextMenu) {
        // The result grid's menu: its commands work on the search row, its export on the result.
        m_aramaGridi.pmArama()->popup(static_cast<QContextMenuEvent*>(olay)->globalPos());
        olay->accept();
        return true;
    }
    // Every other event goes on to the base filter unchanged.
    return QWidget::eventFilter(nesne, olay);
}
