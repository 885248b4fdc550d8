#pragma once

#include "shell/TWorkAreaPage.h"

class QTabWidget;
class QWidget;
class TSiparisOnaySekmesi;

// The sales-support desk: the order approval tab first, the order operations after it, then
// "İşlemler" with the buttons that open the definition windows by their operations' names.
class TSatisDestekSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TSatisDestekSayfasi(TAppContext& context, QWidget* parent = nullptr);

    void sayfaAcildi() override;

    QTabWidget* pgcSatisDestek() const { return m_pgcSatisDestek; }
    TSiparisOnaySekmesi* siparisOnay() const { return m_siparisOnay; }
    QWidget* tabIslemler() const { return m_tabIslemler; }

private:
    QTabWidget* m_pgcSatisDestek;
    TSiparisOnaySekmesi* m_siparisOnay;
    QWidget* m_tabIslemler;
    bool m_okundu = false;
};
