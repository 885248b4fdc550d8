/*
 * Declares the parts portal work-area page; it adds only a constructor.
 */
#pragma once

#include "shell/TWorkAreaPage.h"

// The parts portal.
class TOemWebSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TOemWebSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
