/*
 * Three item delegates paint the product grids' cells, and a free function answers their tooltip
 * events. The base delegate asks its style source for the selection colours on every paint, so a
 * theme that arrives later still applies. The icon and balance delegates both start from that
 * initStyleOption. The icon delegate lets the style draw the empty item, then either a subclass
 * draws through ozelCiz or the status icon named by the icon role is drawn. The balance delegate
 * fills the cell with a colour chosen from its numeric value and writes the text itself.
 */
#include "urun/TUrunHucreleri.h"

#include "shell/TTema.h"
#include "urun/TDurumIkonlari.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

TUrunSatirDelegesi::TUrunSatirDelegesi(TStilKaynagi stiller, QObject* parent)
    : QStyledItemDelegate(parent), m_stiller(std::move(stiller)) {}

void TUrunSatirDelegesi::initStyleOption(QStyleOptionViewItem* opt,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(opt, index);
    // An empty source function or a null answer leaves the style's own selection colours
    // untouched.
    const TGridStilleri* stil = m_stiller ? m_stiller() : nullptr;
    if (!stil)
        return;
    // Both the focused and unfocused groups get the colours, so a grid keeps the same selection
    // look when it loses focus; an invalid colour leaves that role as the style set it.
    for (QPalette::ColorGroup grup : {QPalette::Active, QPalette::Inactive}) {
        if (stil->secim.isValid())
            opt->palette.setColor(grup, QPalette::Highlight, stil->secim);
        if (stil->secimYazi.isValid())
            opt->palette.setColor(grup, QPalette::HighlightedText, stil->secimYazi);
    }
}

TUrunIkonDelegesi::TUrunIkonDelegesi(TStilKaynagi stiller, int ikonRolu, TCizimBilgisi cizim,
                                     QObject* parent)
    : TUrunSatirDelegesi(std::move(stiller), parent), m_ikonRolu(ikonRolu),
      m_cizim(std::move(cizim)) {}

void TUrunIkonDelegesi::paint(QPainter* p, const QStyleOptionViewItem& secenek,
                              const QModelIndex& index) const {
    try {
        QStyleOptionViewItem opt(secenek);
        initStyleOption(&opt, index);
        // With the text cleared, the style draws the row's selection, background and focus but no
        // display text under the icon.
        opt.text.clear();
        const QWidget* w = opt.widget;
        // Without a widget in the option, the application's style draws the item.
        QStyle* stil = w ? w->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        // A subclass that answers true has drawn the cell itself, and the coded icon is skipped.
        if (ozelCiz(p, opt, index))
            return;
        const TCizim c = m_cizim(index);
        // The icon box is the cell narrowed only horizontally, by kenar on each side; for example,
        // kenar 3 on a 40-pixel cell leaves 34 pixels, placed as hiza says.
        TDurumIkonlari::ciz(p, opt.rect.adjusted(c.kenar, 0, -c.kenar, 0),
                            index.data(m_ikonRolu).toString(), c.boy, c.hiza);
    } catch (...) {
        // A cell that cannot be drawn stays empty; painting must go on.
    }
}

TUrunBakiyeDelegesi::TUrunBakiyeDelegesi(TStilKaynagi stiller, int degerRolu, THucreBilgisi hucre,
                                         QObject* parent)
    : TUrunSatirDelegesi(std::move(stiller), parent), m_degerRolu(degerRolu),
      m_hucre(std::move(hucre)) {}

void TUrunBakiyeDelegesi::paint(QPainter* p, const QStyleOptionViewItem& secenek,
                                const QModelIndex& index) const {
    try {
        QStyleOptionViewItem opt(secenek);
        initStyleOption(&opt, index);
        const THucre h = m_hucre(index);
        const auto [zemin, yazi] =
            TDurumIkonlari::bakiyeRenkleri(index.data(m_degerRolu).toDouble(), h.depo, h.fabrika);
        // save and restore keep the pen and font set here from leaking into the next cell painted
        // with the same painter.
        p->save();
        p->fillRect(opt.rect, zemin);
        if (opt.state & QStyle::State_Selected) {
            // The current row stays visible over the colour.
            p->setPen(QPen(opt.palette.color(QPalette::Highlight), 2));
            p->drawLine(opt.rect.topLeft(), opt.rect.topRight());
            p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
        }
        p->setPen(yazi);
        p->setFont(opt.font);
        // The text is the formatted display text that initStyleOption put into the option, inset
        // two pixels from each edge.
        p->drawText(opt.rect.adjusted(2, 0, -2, 0), h.hiza, opt.text);
        p->restore();
    } catch (...) {
        // Colours are a help; a failure leaves the cell as it is.
    }
}

bool UrunIpucuOlayi(QAbstractItemView* grid, QEvent* olay,
                    const std::function<QString(const QModelIndex&)>& ipucu, QString& sonIpucu) {
    if (olay->type() != QEvent::ToolTip)
        return false;
    // Only ToolTip events get this far, and Qt delivers those as QHelpEvent, so the static cast
    // holds.
    auto* yardim = static_cast<QHelpEvent*>(olay);
    const QModelIndex hucre = grid->indexAt(yardim->pos());
    sonIpucu.clear();
    // Outside any cell no hint is asked for, and the resulting empty text hides the tooltip.
    const QString metin = hucre.isValid() ? ipucu(hucre) : QString();
    sonIpucu = metin;
    if (metin.isEmpty()) {
        QToolTip::hideText();
        olay->ignore();
    } else {
        QString gosterilen = metin;
        gosterilen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // Passing the cell's rectangle lets Qt hide the tooltip once the pointer leaves that cell.
        QToolTip::showText(yardim->globalPos(), gosterilen, grid->viewport(),
                           grid->visualRect(hucre));
    }
    // True even when nothing is shown, so the caller treats the tooltip event as handled.
    return true;
}
