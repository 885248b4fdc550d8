/*
 * Creates the parts portal page as a work-area page named "tabOemWeb".
 */
#include "content/TOemWebSayfasi.h"

TOemWebSayfasi::TOemWebSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabOemWeb"), context, parent) {}
