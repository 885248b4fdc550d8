#pragma once

#include "core/TWorkAreaPage.h"

// Returns.
class TIadeSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TIadeSayfasi(TAppContext& context, QWidget* parent = nullptr);
};
