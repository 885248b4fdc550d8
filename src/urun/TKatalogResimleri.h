#pragma once

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The catalogue view's pictures, read by stock code for the rows on screen instead of with
// every row of the result.
class TKatalogResimleri {
public:
    // The procedure takes its codes as a JSON array of texts, at most this many a call.
    static constexpr int EnFazlaKod = 100;
    static const QString Sorgu;

    // The first JPEG picture of each code that has one; longer lists go in several calls.
    // Database errors are the caller's.
    static QHash<QString, QByteArray> oku(const QSqlDatabase& db, const QStringList& kodlar);
};
