/*
 * Adds per-field display rules on top of TSonucModeli's rows: date formats, picture fields and
 * quantity fields, each kept in a table keyed by the lower-cased field name. data looks up the
 * column's field, answers the roles these rules cover and hands every other case to the base
 * model.
 */
#include "orders/TSiparisModeli.h"

#include <QDateTime>
#include <QLocale>

namespace {

constexpr int UzunMetin = 30;

} // namespace

// Names are lower-cased on the way in and on lookup, so "Tarih" and "tarih" set the same rule;
// setting a field again replaces its format.
void TSiparisModeli::tarihAlani(const QString& alan, const QString& bicim) {
    m_tarihler.insert(alan.toLower(), bicim);
}

void TSiparisModeli::ikonAlani(const QString& alan, TIkonAdi ikon) {
    m_ikonlar.insert(alan.toLower(), std::move(ikon));
}

void TSiparisModeli::sayiAlani(const QString& alan) {
    m_sayilar.insert(alan.toLower());
}

bool TSiparisModeli::ikonluKolon(int kolon) const {
    return kolon >= 0 && kolon < tanim().kolonlar.size() &&
           m_ikonlar.contains(tanim().kolonlar.at(kolon).alan.toLower());
}

// Compares names case-insensitively and answers the first matching column, or -1 when the
// definition has none.
int TSiparisModeli::kolonNo(const QString& alan) const {
    for (int i = 0; i < tanim().kolonlar.size(); ++i) {
        if (tanim().kolonlar.at(i).alan.compare(alan, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TSiparisModeli::gorunenMetin(int satir, int kolon) const {
    return data(index(satir, kolon), Qt::DisplayRole).toString();
}

QVariant TSiparisModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= tanim().kolonlar.size())
        return QVariant();
    const QString alan = tanim().kolonlar.at(index.column()).alan.toLower();
    if (role == IkonRol) {
        const auto ikon = m_ikonlar.constFind(alan);
        return ikon == m_ikonlar.cend() ? QVariant() : QVariant((*ikon)(deger(index.row(), alan)));
    }
    if (role == Qt::ToolTipRole) {
        // A long text (an order note, an answer) can be read whole whatever the column's width.
        const QString metin = m_ikonlar.contains(alan) ? QString() : data(index).toString();
        return metin.size() > UzunMetin ? QVariant(metin) : QVariant();
    }
    if (role == Qt::TextAlignmentRole && m_sayilar.contains(alan))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::DisplayRole) {
        if (m_ikonlar.contains(alan))
            return QVariant();
        if (m_sayilar.contains(alan)) {
            const QVariant ham = deger(index.row(), alan);
            // Shows up to 12 significant digits in the workstation's locale, without trailing
            // zeros: 4.0 shows as 4, and 2.5 as 2,5 where the decimal sign is a comma.
            return ham.isNull() ? QVariant()
                                : QVariant(QLocale().toString(ham.toDouble(), 'g', 12));
        }
        const auto bicim = m_tarihler.constFind(alan);
        if (bicim != m_tarihler.cend()) {
            const QVariant ham = deger(index.row(), alan);
            if (ham.isNull())
                return QVariant();
            // A time stamp shows in the workstation's time, a date as it is.
            if (ham.metaType().id() == QMetaType::QDate)
                return ham.toDate().toString(*bicim);
            return ham.toDateTime().toLocalTime().toString(*bicim);
        }
    }
    return TSonucModeli::data(index, role);
}
