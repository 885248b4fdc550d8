#include "orders/TSiparisSayfasi.h"

TSiparisSayfasi::TSiparisSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSiparis"), context, parent) {}
