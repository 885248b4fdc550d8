/*
 * A one-line footer painted under a grid. The constructor ties repaints to column resizes,
 * horizontal scrolling and model resets. paintEvent asks metin for each definition column's
 * summary text and draws it at that column's current viewport position. Grid and model are held
 * through guarded pointers, so painting stops once either is destroyed.
 */
#include "orders/TAltToplamSeridi.h"

#include "core/TSonucModeli.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

TAltToplamSeridi::TAltToplamSeridi(QTableView* grid, TSonucModeli* model, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_model(model) {
    setAutoFillBackground(true);
    // One text line plus 10 pixels of padding.
    setFixedHeight(fontMetrics().height() + 10);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            qOverload<>(&QWidget::update));
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));
    connect(model, &QAbstractItemModel::modelReset, this, qOverload<>(&QWidget::update));
}

QString TAltToplamSeridi::metin(const QString& alan) const {
    if (!m_model)
        return {};
    // The first summary whose displaying field matches, ignoring case, is used; a later summary
    // under the same field is never shown.
    for (const TAltToplamTanimi& ozet : m_model->tanim().altToplamlar) {
        if (ozet.gosterenAlan().compare(alan, Qt::CaseInsensitive) == 0)
            return m_model->altToplam(ozet);
    }
    return {};
}

void TAltToplamSeridi::paintEvent(QPaintEvent*) {
    if (!m_grid || !m_model)
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::WindowText));
    QFont yazi = font();
    yazi.setBold(true);
    p.setFont(yazi);
    // bas is the left edge of the cells, past the frame and the row header when it is visible;
    // clipping at it keeps text scrolled left out of that margin.
    const int bas = m_grid->frameWidth() +
                    (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
    p.setClipRect(QRect(bas, 0, width() - bas, height()));
    const QList<TKolonTanimi>& kolonlar = m_model->tanim().kolonlar;
    for (int kolon = 0; kolon < kolonlar.size(); ++kolon) {
        const QString yazilacak = metin(kolonlar.at(kolon).alan);
        // Hidden columns and columns without a summary are skipped, although their summary is
        // still looked up first.
        if (yazilacak.isEmpty() || m_grid->isColumnHidden(kolon))
            continue;
        // columnViewportPosition already accounts for horizontal scrolling, and is negative for
        // columns scrolled off to the left, so the text moves with the grid and is cut at bas.
        const int x = bas + m_grid->columnViewportPosition(kolon);
        const int w = m_grid->columnWidth(kolon);
        // The text box starts 2 pixels inside the cell and ends 4 pixels short of its right edge.
        p.drawText(QRect(x + 2, 1, w - 6, height() - 2), Qt::AlignRight | Qt::AlignVCenter,
                   yazilacak);
    }
}
