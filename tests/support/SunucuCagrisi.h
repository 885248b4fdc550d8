#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include "core/TSorgu.h"

// One procedure call as the client writes it ("EXEC ap_X :A,:B") with its values in the order
// of the parameters.
struct TCagri {
    QString metin;
    QVariantList degerler;
};

// Runs the call on `db` and answers its rows; throws EDatabaseError as the program's query
// helper does.
TSorgu CagriYap(const QSqlDatabase& db, const TCagri& c);

// The server's text of a refused call; empty when the call went through.
QString CagriReddi(const QSqlDatabase& db, const TCagri& c);

// The first column of the first row of an owner's query with positional `:X` values.
QVariant TekDeger(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler = {});

// Runs an owner's statement with positional `:X` values.
void SqlYap(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler = {});
