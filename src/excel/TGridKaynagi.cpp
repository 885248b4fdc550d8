/*
 * Takes a snapshot of a table or tree view when it is built. The snapshot holds the visible
 * columns in on-screen order, with caption, number format and width, and the list of visible rows
 * as parent index, row and depth. Cells and summaries are read from the model only when asked for.
 * A watcher object therefore listens for structural changes and destruction of the model and sets
 * m_degisti. From then on, deger, ozetler and ozetBasliklari return empty results and gecerli
 * reports false.
 */
#include "excel/TGridKaynagi.h"

#include "core/GridRolleri.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace {
// Pixels of a column per character of its spreadsheet width.
constexpr double KarakterGenisligi = 7.0;
} // namespace

// The grid must not be null, since its model is read here; a grid without a model gives no
// columns, no rows and no change watch.
TGridKaynagi::TGridKaynagi(QAbstractItemView* grid)
    : m_grid(grid), m_model(grid->model()), m_izleyici(std::make_unique<QObject>()) {
    if (!m_model)
        return;
    auto* tablo = qobject_cast<QTableView*>(grid);
    auto* agac = qobject_cast<QTreeView*>(grid);
    // Other view kinds have no header here: all columns come in model order with the default
    // width.
    QHeaderView* baslik = tablo ? tablo->horizontalHeader() : agac ? agac->header() : nullptr;
    const int kolonSayisi = m_model->columnCount();
    for (int gorsel = 0; gorsel < kolonSayisi; ++gorsel) {
        // Walking visual positions through logicalIndex puts columns the user moved in their
        // on-screen order.
        const int kolon = baslik ? baslik->logicalIndex(gorsel) : gorsel;
        if (kolon < 0 || (baslik && baslik->isSectionHidden(kolon)))
            continue;
        TAktarimKolonu k;
        k.baslik = m_model->headerData(kolon, Qt::Horizontal, Qt::DisplayRole).toString();
        k.bicim = m_model->headerData(kolon, Qt::Horizontal, GridRolu::SayiBicimi).toString();
        if (baslik)
            k.genislik = qBound(4.0, baslik->sectionSize(kolon) / KarakterGenisligi, 100.0);
        m_mantiksal.append(kolon);
        m_kolonlar.append(k);
    }
    satirlariTopla(QModelIndex(), 0);
    // The rows are read while the busy window lets events through: a change must not be
    // written half old, half new.
    const auto degisti = [this] { m_degisti = true; };
    // The lambdas capture this, so they are tied to a QObject owned by the source; the connections
    // end when the source is destroyed.
    QObject* iz = m_izleyici.get();
    QObject::connect(m_model, &QAbstractItemModel::modelAboutToBeReset, iz, degisti);
    QObject::connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, iz, degisti);
    QObject::connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, iz, degisti);
    QObject::connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, iz, degisti);
    QObject::connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, iz, degisti);
    QObject::connect(m_model, &QAbstractItemModel::columnsAboutToBeInserted, iz, degisti);
    QObject::connect(m_model, &QAbstractItemModel::columnsAboutToBeRemoved, iz, degisti);
    QObject::connect(m_model, &QObject::destroyed, iz, degisti);
}

TGridKaynagi::~TGridKaynagi() = default;

// Rows are collected depth first, so each detail row follows its master; a table checks only
// top-level hiding, a tree checks hiding under each parent.
void TGridKaynagi::satirlariTopla(const QModelIndex& ust, int duzey) {
    auto* tablo = qobject_cast<QTableView*>(m_grid.data());
    auto* agac = qobject_cast<QTreeView*>(m_grid.data());
    const int n = m_model->rowCount(ust);
    for (int r = 0; r < n; ++r) {
        if ((tablo && tablo->isRowHidden(r)) || (agac && agac->isRowHidden(r, ust)))
            continue;
        m_satirlar.append({ust, r, duzey});
        // Groups and detail levels go out expanded, whatever the grid has open.
        if (agac) {
            const QModelIndex alt = m_model->index(r, 0, ust);
            if (m_model->hasChildren(alt))
                satirlariTopla(alt, duzey + 1);
        }
    }
}

QVariant TGridKaynagi::deger(int satir, int kolon) const {
    if (m_degisti)
        return {};
    const TSatir& s = m_satirlar.at(satir);
    const QModelIndex hucre = m_model->index(s.satir, m_mantiksal.at(kolon), s.ust);
    // The edit role carries the typed value; the display text is used only when the model gives no
    // edit value.
    const QVariant ham = hucre.data(Qt::EditRole);
    return ham.isValid() ? ham : hucre.data(Qt::DisplayRole);
}

// One entry per exported column; if no column has a valid summary the list is empty, so no summary
// row is written.
QList<QVariant> TGridKaynagi::ozetler() const {
    if (m_degisti)
        return {};
    QList<QVariant> sonuc;
    bool var = false;
    for (const int kolon : m_mantiksal) {
        sonuc.append(m_model->headerData(kolon, Qt::Horizontal, GridRolu::AltToplam));
        var = var || sonuc.last().isValid();
    }
    return var ? sonuc : QList<QVariant>();
}

QStringList TGridKaynagi::ozetBasliklari() const {
    QStringList sonuc;
    if (m_degisti)
        return sonuc;
    for (const int kolon : m_mantiksal)
        sonuc.append(
            m_model->headerData(kolon, Qt::Horizontal, GridRolu::AltToplamBasligi).toString());
    return sonuc;
}
