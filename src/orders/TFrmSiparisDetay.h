#pragma once

#include "core/TAppContext.h"

#include <QDialog>

// "Sipariş Detay": one waiting order examined by sales support before it goes to the ERP.
class TFrmSiparisDetay : public QDialog {
    Q_OBJECT
public:
    TFrmSiparisDetay(TAppContext& context, int siparisNo, QWidget* parent = nullptr);

    int SiparisNo() const { return m_siparisNo; }

private:
    TAppContext& m_context;
    int m_siparisNo;
};
