#include "basket/TSepetSayfasi.h"

#include "basket/TSevkiyatYerleri.h"
#include "basket/uSiparisEkle.h"
#include "core/TProperties.h"
#include "core/uDataListeModul.h"
#include "shell/TCariListesi.h"

#include <QHBoxLayout>

TSepetSayfasi::TSepetSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSepet"), context, parent),
      m_pnlCari(new TCariListesi(context, this)), m_rdoSevkiyatYeri(new TSevkiyatYerleri(this)) {
    m_pnlCari->setVisible(false);
    m_rdoSevkiyatYeri->setVisible(false);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(m_pnlCari);
    duzen->addStretch(1);
    duzen->addWidget(m_rdoSevkiyatYeri, 0, Qt::AlignBottom);
    SiparisEkleKaydet(context, this);
}

void TSepetSayfasi::AyarYuklendi(const TProperties& ayarlar) {
    m_pnlCari->setVadeGecmisGun(ayarlar.Vade_GecmisGun);
    m_rdoSevkiyatYeri->LoadShippingPlaces(context().data->dbSirket(), ayarlar.IsCokluSube);
    m_rdoSevkiyatYeri->setVisible(ayarlar.IsCokluSube);
}

bool TSepetSayfasi::SepetDoluMu() {
    return false;
}

void TSepetSayfasi::sayfaAcildi() {
    if (m_pnlCari->isVisibleTo(this))
        m_pnlCari->CariListesiYukle();
}
