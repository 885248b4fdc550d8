#pragma once

#include "core/TWorkAreaPage.h"

// The product search page.
class TAramaSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TAramaSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
