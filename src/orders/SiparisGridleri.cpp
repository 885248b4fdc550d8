/*
 * Helpers shared by the order grids and their balance windows. SiparisGridiHazirla sets up a grid
 * once, using the widths from the model's definition. KolonlariGenislet runs after data loads and
 * widens columns to fit their content. TamamSatiri and GrideGoreBoyutla build the button row of a
 * dialog around such a grid and size it. GrideGoreBoyutla reads the grid's current column widths,
 * so it reflects any widening only if it runs after KolonlariGenislet.
 */
#include "orders/SiparisGridleri.h"

#include "orders/TSiparisModeli.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

void SiparisGridiHazirla(QTableView* grid, TSonucModeli* model, QAbstractItemModel* gorunen) {
    // Widths below are set by index from the underlying model's definition, even when a proxy is
    // shown, so the proxy's column order has to match the definition's.
    grid->setModel(gorunen ? gorunen : model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
    grid->setTabKeyNavigation(false);
    QHeaderView* ust = grid->horizontalHeader();
    ust->setSectionsMovable(false);
    ust->setHighlightSections(false);
    ust->setDefaultAlignment(Qt::AlignCenter);
    // The header is one text line plus 12 pixels high; each row below is one line plus 8.
    ust->setMinimumHeight(grid->fontMetrics().height() + 12);
    QHeaderView* yan = grid->verticalHeader();
    yan->setVisible(false);
    yan->setSectionResizeMode(QHeaderView::Fixed);
    yan->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    const TGridTanimi& tanim = model->tanim();
    for (int i = 0; i < tanim.kolonlar.size(); ++i)
        grid->setColumnWidth(i, tanim.kolonlar.at(i).genislik);
}

void KolonlariGenislet(QTableView* grid, const TSiparisModeli* model) {
    // Cap on widening: a column whose longest value needs 500 pixels stops at 360, while a column
    // already wider than 360 keeps its width, because only growth is applied.
    constexpr int EnGenis = 360;
    const QFontMetrics olcu(grid->font());
    QFont kalin = grid->horizontalHeader()->font();
    const QFontMetrics baslikOlcusu(kalin);
    for (int kolon = 0; kolon < model->columnCount(); ++kolon) {
        if (grid->isColumnHidden(kolon))
            continue;
        // The caption is measured in the header's font, with 20 pixels of room.
        int gereken =
            baslikOlcusu.horizontalAdvance(model->headerData(kolon, Qt::Horizontal).toString()) +
            20;
        // Icon columns are sized by their caption alone; for other columns every row is measured,
        // so the cost grows with rows times columns.
        if (!model->ikonluKolon(kolon)) {
            for (int satir = 0; satir < model->rowCount(); ++satir)
                gereken =
                    qMax(gereken, olcu.horizontalAdvance(model->gorunenMetin(satir, kolon)) + 14);
        }
        gereken = qMin(gereken, EnGenis);
        // Only grows: a need of 150 on a 110-wide column sets 150, while a need of 90 leaves 110.
        if (gereken > grid->columnWidth(kolon))
            grid->setColumnWidth(kolon, gereken);
    }
}

QLayout* TamamSatiri(QDialog* pencere) {
    auto* tamam = new QPushButton(QStringLiteral("Tamam"), pencere);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    tamam->setMinimumSize(90, 30);
    // As the default button it also takes Enter, so Enter accepts the dialog.
    QObject::connect(tamam, &QPushButton::clicked, pencere, &QDialog::accept);
    auto* satir = new QHBoxLayout;
    satir->addStretch();
    satir->addWidget(tamam);
    return satir;
}

void GrideGoreBoyutla(QDialog* pencere, const QTableView* grid) {
    int genislik = 0;
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        genislik += grid->columnWidth(i);
    // Width is the sum of the column widths plus 50, e.g. 110+200+120 gives 480; the height is
    // always 420, whatever the row count.
    pencere->resize(genislik + 50, 420);
}
