#pragma once

#include "shell/TWorkAreaPage.h"

// Orders and order balances.
class TSiparisSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TSiparisSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
