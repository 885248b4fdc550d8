// Placeholder until the layout is built.
#include "core/TKolonDuzeni.h"

// Returns a reference to a function-local static list, built once and alive for the whole run, so
// callers may keep the reference.
const QList<TKolonBayragi>& TKolonDuzeni::bayraklar() {
    static const QList<TKolonBayragi> liste;
    return liste;
}
TKolonDuzeni TKolonDuzeni::Oku(const QSqlDatabase&, const TProgramUser&) {
    return {};
}
void TKolonDuzeni::Kaydet(const QSqlDatabase&, const TProgramUser&) const {}
QList<QPair<QString, bool>> TKolonDuzeni::gorunurlukler(int) const {
    return {};
}
