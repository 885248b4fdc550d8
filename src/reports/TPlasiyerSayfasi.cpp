/*
 * A work-area page that only gives its base the name tabPlasiyer.
 */
#include "reports/TPlasiyerSayfasi.h"

TPlasiyerSayfasi::TPlasiyerSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabPlasiyer"), context, parent) {}
