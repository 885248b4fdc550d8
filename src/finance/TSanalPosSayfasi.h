/*
 * A work-area page built from the application context with an optional parent widget.
 */
#pragma once

#include "shell/TWorkAreaPage.h"

// Card payments and receipts.
class TSanalPosSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TSanalPosSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
