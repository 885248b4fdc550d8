#include "catalogue/TAramaSayfasi.h"

TAramaSayfasi::TAramaSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabArama"), context, parent) {}
