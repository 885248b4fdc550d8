/*
 * Sorts a vector of row numbers by one field of the records, leaving the records themselves in
 * place. A null value sorts before any value, two numbers compare numerically, and anything else
 * compares through a numeric-mode collator.
 */
#include "urun/UrunSiralama.h"

#include <QCollator>
#include <algorithm>

void UrunSirala(QVector<int>& sira, const QList<QSqlRecord>& satirlar, int alan,
                Qt::SortOrder yon) {
    QCollator harfSirasi;
    harfSirasi.setNumericMode(true);
    auto kucuk = [&](int a, int b) {
        const QVariant va = satirlar.at(a).value(alan);
        const QVariant vb = satirlar.at(b).value(alan);
        if (va.isNull() != vb.isNull())
            return va.isNull();
        bool sa = false, sb = false;
        const double da = va.toDouble(&sa);
        const double db = vb.toDouble(&sb);
        if (sa && sb)
            return da < db;
        return harfSirasi.compare(va.toString(), vb.toString()) < 0;
    };
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
        // Descending swaps the arguments instead of negating the result, so equal values still
        // compare as not-less and the stable order holds in both directions.
        return yon == Qt::AscendingOrder ? kucuk(a, b) : kucuk(b, a);
    });
}
