#include "salessupport/TSatisDestekSayfasi.h"

TSatisDestekSayfasi::TSatisDestekSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSatisDestek"), context, parent) {}
