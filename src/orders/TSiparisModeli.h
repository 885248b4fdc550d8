#pragma once

#include "core/TSonucModeli.h"

#include <QHash>
#include <QSet>
#include <functional>

// A result grid of the order page: dates in the program's day.month.year form, and coded cells
// that show a picture (through IkonRol) instead of their code.
class TSiparisModeli : public TSonucModeli {
    Q_OBJECT
public:
    // The picture name of a coded cell, for TUrunIkonDelegesi.
    static constexpr int IkonRol = Qt::UserRole + 1;
    // The picture of a cell's code; empty for none.
    using TIkonAdi = std::function<QString(const QVariant& kod)>;

    using TSonucModeli::TSonucModeli;

    // The field shows as a date (or date and time) in this Qt format.
    void tarihAlani(const QString& alan, const QString& bicim);
    // The field shows the picture `ikon` names for its code and no text.
    void ikonAlani(const QString& alan, TIkonAdi ikon);
    bool ikonluKolon(int kolon) const;
    // The field is a quantity: right-aligned, in its shortest form.
    void sayiAlani(const QString& alan);
    // What the cell shows as text.
    QString gorunenMetin(int satir, int kolon) const;
    int kolonNo(const QString& alan) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QHash<QString, QString> m_tarihler; // lower-case field -> format
    QHash<QString, TIkonAdi> m_ikonlar; // lower-case field -> picture
    QSet<QString> m_sayilar;            // lower-case fields
};
