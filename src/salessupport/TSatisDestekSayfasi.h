#pragma once

#include "shell/TWorkAreaPage.h"

class QTabWidget;
class TSiparisOnaySekmesi;

// The sales-support desk: the order approval tab first, the order operations after it.
class TSatisDestekSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TSatisDestekSayfasi(TAppContext& context, QWidget* parent = nullptr);

    void sayfaAcildi() override;

    QTabWidget* pgcSatisDestek() const { return m_pgcSatisDestek; }
    TSiparisOnaySekmesi* siparisOnay() const { return m_siparisOnay; }

private:
    QTabWidget* m_pgcSatisDestek;
    TSiparisOnaySekmesi* m_siparisOnay;
    bool m_okundu = false;
};
