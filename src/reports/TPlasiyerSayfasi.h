/*
 * Declares the sales representatives' page, a work-area page with no members of its own.
 */
#pragma once

#include "shell/TWorkAreaPage.h"

// The sales representatives' analyses.
class TPlasiyerSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TPlasiyerSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
