#include "catalogue/TAramaSayfasi.h"

#include "core/TProperties.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

TAramaSayfasi::TAramaSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabArama"), context, parent),
      m_btnGorunum(new QToolButton(this)) {
    m_btnGorunum->setObjectName(QStringLiteral("btnGorunum"));
    m_btnGorunum->setToolTip(QStringLiteral("Görünüm"));
    auto* ust = new QHBoxLayout;
    ust->addStretch(1);
    ust->addWidget(m_btnGorunum);
    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addStretch(1);
    gorunumAyarla(0);
}

void TAramaSayfasi::AyarYuklendi(const TProperties& ayarlar) {
    // The setting opens the page in the catalogue view, without searching.
    if (ayarlar.KatalogGorunum)
        gorunumAyarla(1);
}

int TAramaSayfasi::gorunum() const {
    return m_btnGorunum->property("tag").toInt();
}

void TAramaSayfasi::gorunumAyarla(int gorunum) {
    const bool katalog = gorunum == 1;
    m_btnGorunum->setText(katalog ? QStringLiteral("Liste Görünüm")
                                  : QStringLiteral("Katalog Görünüm"));
    m_btnGorunum->setProperty("tag", gorunum);
    m_listProcName = katalog ? QStringLiteral("ap_ListeNew") : QStringLiteral("ap_Liste");
}
