#include "basket/TSepetSayfasi.h"

#include "core/TCariListesi.h"

#include <QHBoxLayout>

TSepetSayfasi::TSepetSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSepet"), context, parent),
      m_pnlCari(new TCariListesi(context, this)) {
    m_pnlCari->setVisible(false);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(m_pnlCari);
    duzen->addStretch(1);
}

bool TSepetSayfasi::SepetDoluMu() {
    return false;
}

void TSepetSayfasi::sayfaAcildi() {
    if (m_pnlCari->isVisibleTo(this))
        m_pnlCari->CariListesiYukle();
}
