/*
 * Creates the catalogues page as a work-area page named "tabKatalog".
 */
#include "content/TKatalogSayfasi.h"

TKatalogSayfasi::TKatalogSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabKatalog"), context, parent) {}
