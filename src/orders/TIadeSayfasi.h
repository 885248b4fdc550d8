/*
 * Declares the returns page, a work-area page that adds only its constructor.
 */
#pragma once

#include "shell/TWorkAreaPage.h"

// Returns.
class TIadeSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TIadeSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
