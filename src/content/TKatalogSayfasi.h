#pragma once

#include "core/TWorkAreaPage.h"

// Catalogues.
class TKatalogSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TKatalogSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
