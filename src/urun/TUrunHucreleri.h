#pragma once

#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;
class QEvent;
struct TGridStilleri;

// How every product list draws its cells, whichever page holds the list.
using TStilKaynagi = std::function<const TGridStilleri*()>;

// Every cell: the selection in the theme's colours, whenever the theme arrives.
class TUrunSatirDelegesi : public QStyledItemDelegate {
public:
    TUrunSatirDelegesi(TStilKaynagi stiller, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override;

private:
    TStilKaynagi m_stiller;
};

// The coded cells: the picture named by the model's icon role, drawn over the row's own
// background.
class TUrunIkonDelegesi : public TUrunSatirDelegesi {
public:
    struct TCizim {
        int boy = 0; // TDurumIkonlari::KucukBoyut or BuyukBoyut
        Qt::Alignment hiza = Qt::AlignCenter;
        int kenar = 0; // left and right margin
    };
    using TCizimBilgisi = std::function<TCizim(const QModelIndex&)>;

    TUrunIkonDelegesi(TStilKaynagi stiller, int ikonRolu, TCizimBilgisi cizim, QObject* parent);
    void paint(QPainter* p, const QStyleOptionViewItem& secenek,
               const QModelIndex& index) const override;

protected:
    // A cell that shows something else than a coded icon draws it here and answers true.
    virtual bool ozelCiz(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {
        return false;
    }

private:
    int m_ikonRolu;
    TCizimBilgisi m_cizim;
};

// Balance cells carry their meaning in the background colour.
class TUrunBakiyeDelegesi : public TUrunSatirDelegesi {
public:
    struct THucre {
        int depo = 0;         // 0 the first warehouse, 1..3 the further ones
        bool fabrika = false; // the row's product comes from the factory's stock
        Qt::Alignment hiza = Qt::AlignRight | Qt::AlignVCenter;
    };
    using THucreBilgisi = std::function<THucre(const QModelIndex&)>;

    // `degerRolu` gives the balance as a number.
    TUrunBakiyeDelegesi(TStilKaynagi stiller, int degerRolu, THucreBilgisi hucre, QObject* parent);
    void paint(QPainter* p, const QStyleOptionViewItem& secenek,
               const QModelIndex& index) const override;

private:
    int m_degerRolu;
    THucreBilgisi m_hucre;
};

// A tooltip event of a product grid's viewport: shows the cell's hint (CR separates its lines)
// or hides the last one, and keeps the text in `sonIpucu`. False for any other event.
bool UrunIpucuOlayi(QAbstractItemView* grid, QEvent* olay,
                    const std::function<QString(const QModelIndex&)>& ipucu, QString& sonIpucu);
