#include "orders/TSiparisSayfasi.h"

#include "orders/TSiparisGonderici.h"

TSiparisSayfasi::TSiparisSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSiparis"), context, parent) {
    TSiparisGonderici::Kaydet(context, this);
}
