#pragma once

#include "shell/ISepetDurumu.h"
#include "shell/TWorkAreaPage.h"

class TCariListesi;
class TSevkiyatYerleri;

// The basket page.
class TSepetSayfasi : public TWorkAreaPage, public ISepetDurumu {
    Q_OBJECT
public:
    explicit TSepetSayfasi(TAppContext& context, QWidget* parent = nullptr);

    bool SepetDoluMu() override;
    void sayfaAcildi() override;
    void AyarYuklendi(const TProperties& ayarlar) override;

private:
    // The quick customer list on the left, for representatives who want it.
    TCariListesi* m_pnlCari;
    TSevkiyatYerleri* m_rdoSevkiyatYeri;
};
