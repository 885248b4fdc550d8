#pragma once

#include "excel/IAktarimKaynagi.h"

#include <QSqlRecord>

class QAbstractItemModel;

// Every field of a grid's result records in field order, headed by the field names, and every
// record, whatever the grid shows, hides or filters.
class TKayitKaynagi : public IAktarimKaynagi {
public:
    explicit TKayitKaynagi(const QList<QSqlRecord>& kayitlar);

    QList<TAktarimKolonu> kolonlar() const override;
    int satirSayisi() const override { return int(m_kayitlar.size()); }
    QVariant deger(int satir, int kolon) const override;

    // The records behind a model, through any proxies in front of it; null when it has none.
    static const QList<QSqlRecord>* modelinKayitlari(QAbstractItemModel* model);

private:
    QList<QSqlRecord> m_kayitlar;
};
