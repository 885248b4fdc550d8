/*
 * Writes an export source to a spreadsheet file. Row 0 holds the column captions, rows 1..n the
 * values and row n+1 the summaries. The progress callback is asked every 1000 rows and once at the
 * end. When it answers false the writer is abandoned and false is returned; otherwise bitir
 * finishes the file.
 */
#include "excel/IAktarimKaynagi.h"

#include "excel/EDosyaHatasi.h"
#include "excel/TExcelYazici.h"

namespace {

constexpr int IlerlemeAdimi = 1000;

// The summary's caption goes into the number format, so the cell stays a number.
QString ozetBicimi(const QString& baslik, const QString& bicim) {
    // Example: caption "Toplam" with format "#,##0" gives "\"Toplam \"#,##0", so the caption shows
    // before the number. Double quotes are removed so they cannot end the literal early. An empty
    // format becomes General.
    QString metin = baslik.trimmed();
    metin.remove(QLatin1Char('"'));
    if (metin.isEmpty())
        return bicim;
    return QLatin1Char('"') + metin + QStringLiteral(" \"") +
           (bicim.isEmpty() ? QStringLiteral("General") : bicim);
}

} // namespace

bool ExcelYaz(const IAktarimKaynagi& kaynak, const QString& dosyaAdi,
              const TAktarimIlerlemesi& ilerleme) {
    const QList<TAktarimKolonu> kolonlar = kaynak.kolonlar();
    const int kolonSayisi = int(kolonlar.size());
    TExcelYazici yazici(dosyaAdi);
    for (int k = 0; k < kolonSayisi; ++k) {
        yazici.kolonGenisligi(k, kolonlar.at(k).genislik);
        yazici.yaz(0, k, kolonlar.at(k).baslik, QString(), true);
    }
    const int satirSayisi = kaynak.satirSayisi();
    for (int i = 0; i < satirSayisi; ++i) {
        if (ilerleme && i % IlerlemeAdimi == 0) {
            if (!ilerleme(i, satirSayisi)) {
                yazici.vazgec();
                return false;
            }
            // Checked at each progress step. A changed source throws, so the file does not get
            // mixed data.
            if (!kaynak.gecerli())
                throw EDosyaHatasi(
                    QStringLiteral("Liste aktarım sırasında değişti; dosya yazılmadı."));
        }
        if (const int duzey = kaynak.duzey(i); duzey > 0)
            yazici.satirDuzeyi(i + 1, duzey);
        for (int k = 0; k < kolonSayisi; ++k)
            yazici.yaz(i + 1, k, kaynak.deger(i, k), kolonlar.at(k).bicim);
    }
    const QList<QVariant> ozetler = kaynak.ozetler();
    const QStringList basliklar = kaynak.ozetBasliklari();
    for (int k = 0; k < kolonSayisi && k < ozetler.size(); ++k) {
        const QVariant& ozet = ozetler.at(k);
        const QString baslik = basliklar.value(k).trimmed();
        // A text summary with a caption is written as plain text, "caption value". Any other
        // summary keeps its value and carries the caption in its number format.
        if (ozet.isValid() && ozet.typeId() == QMetaType::QString && !baslik.isEmpty())
            yazici.yaz(satirSayisi + 1, k, baslik + QLatin1Char(' ') + ozet.toString(), QString(),
                       true);
        else
            yazici.yaz(satirSayisi + 1, k, ozet, ozetBicimi(baslik, kolonlar.at(k).bicim), true);
    }
    if (ilerleme && !ilerleme(satirSayisi, satirSayisi)) {
        yazici.vazgec();
        return false;
    }
    yazici.bitir();
    return true;
}
