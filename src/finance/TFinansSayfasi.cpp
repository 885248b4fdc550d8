/*
 * Builds the finance work-area page by passing the name "tabFinans" to TWorkAreaPage.
 */
#include "finance/TFinansSayfasi.h"

TFinansSayfasi::TFinansSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabFinans"), context, parent) {}
