/*
 * Declares the campaigns work-area page; it adds only a constructor.
 */
#pragma once

#include "shell/TWorkAreaPage.h"

// Campaigns and announcements.
class TKampanyaSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TKampanyaSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
