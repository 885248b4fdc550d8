#include "salessupport/TSatisDestekSayfasi.h"

#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "orders/TSiparisOnaySekmesi.h"
#include "salessupport/SatisDestekPencereleri.h"
#include "salessupport/uRobot.h"
#include "salessupport/uTamamlayici.h"
#include "shell/IslemeBagla.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A button of the "İşlemler" tab: it runs the named operation and is usable only while the
// operation is registered.
void islemDugmesi(QWidget* sekme, const char* ad, const QString& metin, const QString& islem,
                  TAdliIslemler* islemler) {
    auto* dugme = new QPushButton(metin, sekme);
    dugme->setObjectName(QLatin1String(ad));
    auto* eylem = new QAction(metin, dugme);
    eylem->setObjectName(QLatin1String(ad) + QStringLiteral("Eylem"));
    QObject::connect(eylem, &QAction::enabledChanged, dugme, &QWidget::setEnabled);
    IslemeBagla(islemler, eylem, islem);
    dugme->setEnabled(eylem->isEnabled());
    const QPointer<TAdliIslemler> hedef(islemler);
    QObject::connect(dugme, &QPushButton::clicked, eylem, [hedef, islem] {
        if (hedef)
            hedef->calistir(islem);
    });
    // A column of equal buttons, as wide as the longest caption needs, not the whole tab.
    dugme->setMinimumSize(260, 40);
    static_cast<QBoxLayout*>(sekme->layout())->addWidget(dugme, 0, Qt::AlignLeft);
}

} // namespace

TSatisDestekSayfasi::TSatisDestekSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSatisDestek"), context, parent),
      m_pgcSatisDestek(new QTabWidget(this)), m_siparisOnay(new TSiparisOnaySekmesi(context)),
      m_tabIslemler(new QWidget) {
    m_pgcSatisDestek->setObjectName(QStringLiteral("pgcSatisDestek"));
    m_pgcSatisDestek->addTab(m_siparisOnay, QStringLiteral("Sipariş Onay"));
    // The definition windows each register their operation here, one line per file.
    SatisDestekPencereleriKaydet(context, this);
    TamamlayiciTanimlamaKaydet(context, this);
    RobotPencereleriKaydet(context, this);

    m_tabIslemler->setObjectName(QStringLiteral("tabIslemler"));
    auto* islemDuzeni = new QVBoxLayout(m_tabIslemler);
    islemDugmesi(m_tabIslemler, "btnMuadilTanimlama", QStringLiteral("Muadil Ürün Tanımlama"),
                 QStringLiteral("MuadilTanimlama"), context.islemler);
    islemDugmesi(m_tabIslemler, "btnTamamlayiciTanimlama",
                 QStringLiteral("Tamamlayıcı Ürün Tanımlama"),
                 QStringLiteral("TamamlayiciTanimlama"), context.islemler);
    islemDugmesi(m_tabIslemler, "btnRobotKelime", QStringLiteral("Robot Kelime Kayıtları"),
                 QStringLiteral("RobotKelimeKayitlari"), context.islemler);
    islemDuzeni->addStretch(1);
    m_pgcSatisDestek->addTab(m_tabIslemler, QStringLiteral("İşlemler"));
    m_siparisOnay->setOndeMi([this] { return m_pgcSatisDestek->currentWidget() == m_siparisOnay; });
    connect(m_siparisOnay, &TSiparisOnaySekmesi::oneGetirIstendi, this,
            [this] { m_pgcSatisDestek->setCurrentWidget(m_siparisOnay); });
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(m_pgcSatisDestek);
}

void TSatisDestekSayfasi::sayfaAcildi() {
    // The first visit shows the list at once instead of after the timer's next tick.
    if (!m_okundu && context().durum && context().durum->girisOK) {
        m_okundu = true;
        m_siparisOnay->yenile();
    }
}
