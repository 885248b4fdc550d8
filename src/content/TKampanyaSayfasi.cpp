/*
 * Creates the campaigns page as a work-area page named "tabKampanya".
 */
#include "content/TKampanyaSayfasi.h"

TKampanyaSayfasi::TKampanyaSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabKampanya"), context, parent) {}
