#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// One column of an export: its heading, number format and width in characters.
struct TAktarimKolonu {
    QString baslik;
    QString bicim;
    double genislik = 12;
};

// What an export writes: headings, rows of typed values, and the footer summaries.
class IAktarimKaynagi {
public:
    virtual ~IAktarimKaynagi() = default;
    virtual QList<TAktarimKolonu> kolonlar() const = 0;
    virtual int satirSayisi() const = 0;
    virtual QVariant deger(int satir, int kolon) const = 0;
    // Grouping level of a row: 0, or how deep a detail row sits under its masters.
    virtual int duzey(int) const { return 0; }
    // The summary under each column (invalid where none); empty when there is no summary row.
    virtual QList<QVariant> ozetler() const { return {}; }
    virtual QStringList ozetBasliklari() const { return {}; }
    // False once the rows changed under the export.
    virtual bool gecerli() const { return true; }
};

// Told how far an export got; false stops it.
using TAktarimIlerlemesi = std::function<bool(int yapilan, int toplam)>;

// Writes the source to the file: the headings, the rows, the summary row. False when the
// progress stopped it; then, as after an error (EDosyaHatasi), the file is as it was.
bool ExcelYaz(const IAktarimKaynagi& kaynak, const QString& dosyaAdi,
              const TAktarimIlerlemesi& ilerleme = {});
