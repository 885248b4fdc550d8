#pragma once

#include "shell/TWorkAreaPage.h"

// Account statement, aging, collections and other finance lists.
class TFinansSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TFinansSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
