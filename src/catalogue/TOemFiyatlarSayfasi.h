#pragma once

#include "shell/TWorkAreaPage.h"

// OEM numbers and their prices.
class TOemFiyatlarSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TOemFiyatlarSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
