#include "basket/TSepetSayfasi.h"

TSepetSayfasi::TSepetSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSepet"), context, parent) {}

bool TSepetSayfasi::SepetDoluMu() {
    return false;
}
