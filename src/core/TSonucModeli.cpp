/*
 * A Qt table model over a snapshot of SQL result rows, shown through the column list of its grid
 * definition. yukle swaps the rows inside a model reset, so attached views read everything again.
 * data and headerData read cells through deger, which answers an empty value for a row out of
 * range. Money columns show two decimals in the current locale and align right. headerData also
 * answers the GridRolu roles with the number format and the footer summary of the column.
 */
#include "core/TSonucModeli.h"

#include <QLocale>
#include <QSqlField>

TSonucModeli::TSonucModeli(TGridTanimi tanim, QObject* parent)
    : QAbstractTableModel(parent), m_tanim(std::move(tanim)) {}

void TSonucModeli::yukle(const QList<QSqlRecord>& satirlar) {
    beginResetModel();
    m_satirlar = satirlar;
    endResetModel();
}

QVariant TSonucModeli::deger(int satir, const QString& alan) const {
    if (satir < 0 || satir >= m_satirlar.size())
        return QVariant();
    return m_satirlar.at(satir).value(alan);
}

int TSonucModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_satirlar.size();
}

int TSonucModeli::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_tanim.kolonlar.size();
}

QVariant TSonucModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_tanim.kolonlar.size())
        return QVariant();
    const TKolonTanimi& kolon = m_tanim.kolonlar.at(index.column());
    // A field name the row's record lacks gives an invalid value, which shows as an empty cell.
    const QVariant ham = deger(index.row(), kolon.alan);
    switch (role) {
    case Qt::DisplayRole:
        // A null money value stays null, so the cell is blank instead of showing zero.
        if (kolon.para && !ham.isNull())
            return paraMetni(ham.toDouble());
        return ham;
    case Qt::EditRole:
        return ham;
    case Qt::TextAlignmentRole:
        if (kolon.para)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TSonucModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside the column list keep the base class's answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_tanim.kolonlar.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_tanim.kolonlar.at(section).baslik;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    const TKolonTanimi& kolon = m_tanim.kolonlar.at(section);
    if (role == GridRolu::SayiBicimi)
        return kolon.para ? QVariant(QStringLiteral("#,##0.00")) : QVariant();
    if (role == GridRolu::AltToplam || role == GridRolu::AltToplamBasligi) {
        // The first summary whose showing field matches the column's field, ignoring case, wins.
        // Adet answers the row count directly.
        for (const TAltToplamTanimi& ozet : m_tanim.altToplamlar) {
            if (ozet.gosterenAlan().compare(kolon.alan, Qt::CaseInsensitive) != 0)
                continue;
            if (role == GridRolu::AltToplamBasligi)
                return ozet.baslik;
            return ozet.tur == TAltToplamTanimi::Adet ? QVariant(int(m_satirlar.size()))
                                                      : QVariant(altToplamDegeri(ozet));
        }
    }
    return QVariant();
}

QString TSonucModeli::paraMetni(double tutar) {
    return QLocale().toString(tutar, 'f', 2);
}

double TSonucModeli::altToplamDegeri(const TAltToplamTanimi& ozet) const {
    if (ozet.tur == TAltToplamTanimi::Adet)
        return m_satirlar.size();
    // With no rows both a sum and a maximum are 0.
    double sonuc = 0;
    bool ilk = true;
    for (const QSqlRecord& satir : m_satirlar) {
        const double d = satir.value(ozet.alan).toDouble();
        // Maximum takes the first row's value as its start, so all-negative fields still give
        // their true maximum. For example, the values 3, 7 and 5 give Toplam 15 and Maksimum 7.
        if (ozet.tur == TAltToplamTanimi::Toplam)
            sonuc += d;
        else if (ilk || d > sonuc)
            sonuc = d;
        ilk = false;
    }
    return sonuc;
}

QString TSonucModeli::altToplam(const TAltToplamTanimi& ozet) const {
    const QLocale yerel;
    if (ozet.tur == TAltToplamTanimi::Adet)
        return ozet.baslik + QLatin1Char(' ') + yerel.toString(m_satirlar.size());
    const double sonuc = altToplamDegeri(ozet);
    // "#,###.##": no trailing zero decimals.
    QString metin = yerel.toString(sonuc, 'f', 2);
    const QString ayrac = yerel.decimalPoint();
    if (ozet.ikiHane)
        return ozet.baslik + QLatin1Char(' ') + metin;
    // Trims zero decimals for "#,###.##": for example, "12.50" becomes "12.5" and "12.00" becomes
    // "12", with the separator taken from the locale.
    if (metin.endsWith(ayrac + QStringLiteral("00")))
        metin.chop(3);
    else if (metin.contains(ayrac) && metin.endsWith(QLatin1Char('0')))
        metin.chop(1);
    return ozet.baslik + QLatin1Char(' ') + metin;
}
