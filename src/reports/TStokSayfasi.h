/*
 * Declares the stock reports page, a work-area page adding no members.
 */
#pragma once

#include "shell/TWorkAreaPage.h"

// Stock reports.
class TStokSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TStokSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
