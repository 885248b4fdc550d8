/*
 * Thin wrappers over TSorgu. Each one builds a query, binds the values in order to the query's
 * parameter names, and opens or runs it. CagriReddi turns an EDatabaseError into its text.
 * TekDeger returns the first column of the first row.
 */
#include "support/SunucuCagrisi.h"

#include "core/Hatalar.h"

#include <QSqlRecord>

namespace {

void baglaVeDegerler(TSorgu& q, const QVariantList& degerler) {
    // Value i is bound to the i-th name of parametreAdlari. The values must therefore come in the
    // order the parameters appear, and there must not be more values than names.
    for (int i = 0; i < degerler.size(); ++i)
        q.param(q.parametreAdlari().at(i), degerler.at(i));
}

} // namespace

TSorgu CagriYap(const QSqlDatabase& db, const TCagri& c) {
    TSorgu q(db, c.metin);
    baglaVeDegerler(q, c.degerler);
    q.ac();
    return q;
}

QString CagriReddi(const QSqlDatabase& db, const TCagri& c) {
    try {
        CagriYap(db, c);
    } catch (const EDatabaseError& hata) {
        // Only EDatabaseError is turned into text; any other exception passes through to the
        // caller.
        return hata.metin();
    }
    return {};
}

QVariant TekDeger(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler) {
    TSorgu q(db, sql);
    baglaVeDegerler(q, degerler);
    q.ac();
    // With no rows, the result is an invalid QVariant, which converts to 0 with toInt().
    return q.satirlar().value(0).value(0);
}

void SqlYap(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler) {
    TSorgu q(db, sql);
    baglaVeDegerler(q, degerler);
    q.calistir();
}
