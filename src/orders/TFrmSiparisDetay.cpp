#include "orders/TFrmSiparisDetay.h"

TFrmSiparisDetay::TFrmSiparisDetay(TAppContext& context, int siparisNo, QWidget* parent)
    : QDialog(parent), m_context(context), m_siparisNo(siparisNo) {
    setObjectName(QStringLiteral("FrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    // The desk keeps the main window undimmed behind this window.
    setProperty("karartmasiz", true);
}
