/*
 * Holds the export filter in the "description|pattern" form and converts it to the ";;"-separated
 * form before asking the dialog service for a file name.
 */
#include "excel/TSaveDialogExcel.h"

#include "core/DialogService.h"

#include <QStringList>

TSaveDialogExcel::TSaveDialogExcel(QObject* parent)
    : QObject(parent), m_filter(QStringLiteral("Excel  (*.xls)|*.xls")) {
    setObjectName(QStringLiteral("SaveDialogExcel"));
}

// Even-indexed parts are descriptions: "A (*.a)|*.a|B (*.b)|*.b" gives "A (*.a);;B (*.b)".
QString TSaveDialogExcel::dialogFiltresi(const QString& filter) {
    const QStringList parcalar = filter.split(QLatin1Char('|'));
    QStringList aciklamalar;
    for (qsizetype i = 0; i < parcalar.size(); i += 2)
        aciklamalar << parcalar.at(i);
    return aciklamalar.join(QStringLiteral(";;"));
}

QString TSaveDialogExcel::Execute() const {
    return KayitDosyasiSec(dialogFiltresi(m_filter));
}
