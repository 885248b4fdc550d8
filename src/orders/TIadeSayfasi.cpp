/*
 * Builds the returns page, handing the work-area base its page name TabIade.
 */
#include "orders/TIadeSayfasi.h"

TIadeSayfasi::TIadeSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("TabIade"), context, parent) {}
