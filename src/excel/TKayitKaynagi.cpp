/*
 * Exports result records as stored. The columns are the first record's field names, and each cell
 * is a value read by field index from its record.
 */
#include "excel/TKayitKaynagi.h"

#include "core/GridRolleri.h"

#include <QAbstractProxyModel>

TKayitKaynagi::TKayitKaynagi(const QList<QSqlRecord>& kayitlar) : m_kayitlar(kayitlar) {}

QList<TAktarimKolonu> TKayitKaynagi::kolonlar() const {
    QList<TAktarimKolonu> sonuc;
    // With no records there are no columns either, so not even a heading is written.
    if (m_kayitlar.isEmpty())
        return sonuc;
    const QSqlRecord& ilk = m_kayitlar.first();
    for (int i = 0; i < ilk.count(); ++i) {
        TAktarimKolonu k;
        k.baslik = ilk.fieldName(i);
        // Width is the name length plus 2, kept within 8–40: "musteri_adi" (11 characters) gives
        // 13, "id" gives 8.
        k.genislik = qBound(8.0, k.baslik.size() + 2.0, 40.0);
        sonuc.append(k);
    }
    return sonuc;
}

// Every record is read by the first record's field positions.
QVariant TKayitKaynagi::deger(int satir, int kolon) const {
    return m_kayitlar.at(satir).value(kolon);
}

const QList<QSqlRecord>* TKayitKaynagi::modelinKayitlari(QAbstractItemModel* model) {
    // Unwraps each proxy to its source until a non-proxy model is reached; the returned list
    // belongs to that model.
    while (auto* vekil = qobject_cast<QAbstractProxyModel*>(model))
        model = vekil->sourceModel();
    const auto* kaynak = dynamic_cast<const IKayitKaynagi*>(model);
    return kaynak ? &kaynak->kayitlar() : nullptr;
}
