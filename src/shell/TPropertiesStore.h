#pragma once

#include <QString>
#include <Qt>

class QWidget;

// The horizontal header role under which a grid's model names its columns
// ("grdAramaViewstokkodu", ...), so the store can tell which widths it keeps.
constexpr int KolonAdiRolu = Qt::UserRole + 64;

// Screen properties kept per user and company code between runs: the three option boxes, the
// search grid's column widths (not those of its picture, description, icon, 4th warehouse,
// factory, points, discounted-price and colour columns), the approval grid's column widths and
// visibility, the two catalogue grids' widths. Controls are found by name under the root, so
// pages that do not exist yet simply have nothing stored.
class TPropertiesStore {
public:
    explicit TPropertiesStore(const QString& sirketKodu);

    void geriYukle(QWidget* kok) const;
    void sakla(QWidget* kok) const;

private:
    QString m_sirketKodu;
};
