#pragma once

#include "core/ISepetDurumu.h"
#include "core/TWorkAreaPage.h"

// The basket page.
class TSepetSayfasi : public TWorkAreaPage, public ISepetDurumu {
    Q_OBJECT
public:
    explicit TSepetSayfasi(TAppContext& context, QWidget* parent = nullptr);

    bool SepetDoluMu() override;
};
