#pragma once

#include <QString>

class QWidget;

// Screen properties kept per user and company code between runs: the three option boxes, the
// search grid's column widths, the approval grid's column widths and visibility, the two
// catalogue grids' widths. Controls are found by name under the root, so pages that do not
// exist yet simply have nothing stored.
class TPropertiesStore {
public:
    explicit TPropertiesStore(const QString& sirketKodu);

    void geriYukle(QWidget* kok) const;
    void sakla(QWidget* kok) const;

private:
    QString m_sirketKodu;
};
