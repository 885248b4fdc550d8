/*
 * Declares the catalogues work-area page; it adds only a constructor.
 */
#pragma once

#include "shell/TWorkAreaPage.h"

// Catalogues.
class TKatalogSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TKatalogSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
