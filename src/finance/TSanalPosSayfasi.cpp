/*
 * Builds the virtual POS work-area page by passing the name "tabSanalPOS" to TWorkAreaPage.
 */
#include "finance/TSanalPosSayfasi.h"

TSanalPosSayfasi::TSanalPosSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSanalPOS"), context, parent) {}
