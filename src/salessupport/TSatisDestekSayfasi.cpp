#include "salessupport/TSatisDestekSayfasi.h"

#include "orders/TSiparisOnaySekmesi.h"
#include "salessupport/uRobot.h"

#include <QTabWidget>
#include <QVBoxLayout>

TSatisDestekSayfasi::TSatisDestekSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSatisDestek"), context, parent),
      m_pgcSatisDestek(new QTabWidget(this)), m_siparisOnay(new TSiparisOnaySekmesi(context)) {
    m_pgcSatisDestek->setObjectName(QStringLiteral("pgcSatisDestek"));
    m_pgcSatisDestek->addTab(m_siparisOnay, QStringLiteral("Sipariş Onay"));
    m_siparisOnay->setOndeMi([this] { return m_pgcSatisDestek->currentWidget() == m_siparisOnay; });
    connect(m_siparisOnay, &TSiparisOnaySekmesi::oneGetirIstendi, this,
            [this] { m_pgcSatisDestek->setCurrentWidget(m_siparisOnay); });
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(m_pgcSatisDestek);
    RobotPencereleriKaydet(context, this);
}

void TSatisDestekSayfasi::sayfaAcildi() {
    // The first visit shows the list at once instead of after the timer's next tick.
    if (!m_okundu && context().durum && context().durum->girisOK) {
        m_okundu = true;
        m_siparisOnay->yenile();
    }
}
