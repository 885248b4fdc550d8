/*
 * Builds the OEM prices page, giving the base only its page name.
 */
#include "catalogue/TOemFiyatlarSayfasi.h"

TOemFiyatlarSayfasi::TOemFiyatlarSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("TabOemFiyatlar"), context, parent) {}
