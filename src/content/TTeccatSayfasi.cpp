/*
 * Creates the distributor catalogue page as a work-area page named "tabTeccat".
 */
#include "content/TTeccatSayfasi.h"

TTeccatSayfasi::TTeccatSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabTeccat"), context, parent) {}
