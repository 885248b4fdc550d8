#pragma once

#include <QList>
#include <QSqlRecord>
#include <QVector>

// Puts the row numbers in `sira` into the order of field `alan` of `satirlar`, keeping the
// order of equal values: empty values first, numbers as numbers, texts as a Turkish reader
// sorts them with their digits as numbers.
void UrunSirala(QVector<int>& sira, const QList<QSqlRecord>& satirlar, int alan, Qt::SortOrder yon);
