#include "core/TAdliIslemler.h"

#include <QAction>
#include <QPointer>

void TAdliIslemler::kaydet(const QString& ad, TIslemFonksiyonu islem) {
    if (islem)
        m_islemler.insert(ad, std::move(islem));
    else
        m_islemler.remove(ad);
    emit islemDegisti(ad);
}

bool TAdliIslemler::calistir(const QString& ad, const QStringList& argumanlar) const {
    const TIslemFonksiyonu islem = m_islemler.value(ad);
    if (!islem)
        return false;
    islem(argumanlar);
    return true;
}

void TAdliIslemler::eylemeBagla(QAction* eylem, const QString& ad) {
    const QPointer<TAdliIslemler> islemler(this);
    // Setting the state from its own change signal settles at once: the second call finds
    // nothing to change.
    const auto uygula = [eylem, ad, islemler] {
        const bool etkin = eylem->isVisible() && islemler && islemler->var(ad);
        if (eylem->isEnabled() != etkin)
            eylem->setEnabled(etkin);
    };
    connect(this, &TAdliIslemler::islemDegisti, eylem, [uygula, ad](const QString& degisen) {
        if (degisen == ad)
            uygula();
    });
    connect(eylem, &QAction::enabledChanged, eylem, uygula);
    connect(eylem, &QAction::visibleChanged, eylem, uygula);
    uygula();
}

void TAdliIslemler::bagla(TAdliIslemler* islemler, QAction* eylem, const QString& ad) {
    if (islemler)
        islemler->eylemeBagla(eylem, ad);
    else
        eylem->setEnabled(false);
}
