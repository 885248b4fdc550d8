#pragma once

#include <QList>
#include <QSqlRecord>
#include <QVariant>

// What a grid model tells in its horizontal header beyond the caption, so that a grid can be
// written to a spreadsheet with typed cells whatever model it shows.
namespace GridRolu {
// The spreadsheet number format of the column's values ("#,##0.00"); none: general.
constexpr int SayiBicimi = Qt::UserRole + 65;
// The footer summary under the column as a typed value; none where the column has none.
constexpr int AltToplam = Qt::UserRole + 66;
// The caption shown in front of that summary.
constexpr int AltToplamBasligi = Qt::UserRole + 67;
} // namespace GridRolu

// A grid model over result records: every field of every record, also those the grid hides.
class IKayitKaynagi {
public:
    virtual ~IKayitKaynagi() = default;
    virtual const QList<QSqlRecord>& kayitlar() const = 0;
};
