#pragma once

#include "shell/TWorkAreaPage.h"

// The sales-support desk.
class TSatisDestekSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TSatisDestekSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
