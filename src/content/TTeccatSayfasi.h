#pragma once

#include "shell/TWorkAreaPage.h"

// The distributor's own catalogue pages.
class TTeccatSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TTeccatSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
