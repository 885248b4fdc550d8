#pragma once

#include "core/ISepetDurumu.h"
#include "core/TWorkAreaPage.h"

class TCariListesi;

// The basket page.
class TSepetSayfasi : public TWorkAreaPage, public ISepetDurumu {
    Q_OBJECT
public:
    explicit TSepetSayfasi(TAppContext& context, QWidget* parent = nullptr);

    bool SepetDoluMu() override;
    void sayfaAcildi() override;

private:
    // The quick customer list on the left, for representatives who want it.
    TCariListesi* m_pnlCari;
};
