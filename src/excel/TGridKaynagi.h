#pragma once

#include "excel/IAktarimKaynagi.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <memory>

class QAbstractItemView;

// What a grid shows, as an export reads it: the visible columns in their current order with
// their captions and number formats, every row that passes the grid's filter in its current
// order with the detail rows of a tree expanded, and the footer summaries. Cells carry the
// model's typed value (the edit role), not the display text.
class TGridKaynagi : public IAktarimKaynagi {
public:
    explicit TGridKaynagi(QAbstractItemView* grid);
    ~TGridKaynagi() override;

    QList<TAktarimKolonu> kolonlar() const override { return m_kolonlar; }
    int satirSayisi() const override { return int(m_satirlar.size()); }
    QVariant deger(int satir, int kolon) const override;
    int duzey(int satir) const override { return m_satirlar.at(satir).duzey; }
    QList<QVariant> ozetler() const override;
    QStringList ozetBasliklari() const override;
    bool gecerli() const override { return !m_degisti; }

private:
    struct TSatir {
        QModelIndex ust;
        int satir = 0;
        int duzey = 0;
    };
    void satirlariTopla(const QModelIndex& ust, int duzey);

    QPointer<QAbstractItemView> m_grid;
    QAbstractItemModel* m_model = nullptr;
    QList<int> m_mantiksal; // export column -> model column
    QList<TAktarimKolonu> m_kolonlar;
    QList<TSatir> m_satirlar;
    bool m_degisti = false;
    std::unique_ptr<QObject> m_izleyici;
};
