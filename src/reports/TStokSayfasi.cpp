/*
 * A work-area page that only gives its base the name tabStok.
 */
#include "reports/TStokSayfasi.h"

TStokSayfasi::TStokSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabStok"), context, parent) {}
