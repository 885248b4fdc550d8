/*
 * Ties an action's enabled state to its own visibility and to one named operation, checking again
 * on each relevant signal.
 */
#include "shell/IslemeBagla.h"

#include "core/TAdliIslemler.h"

#include <QAction>
#include <QPointer>

void IslemeBagla(TAdliIslemler* islemlerNesnesi, QAction* eylem, const QString& ad) {
    if (!islemlerNesnesi) {
        eylem->setEnabled(false);
        return;
    }
    // The QPointer makes the check read false once the operations object is gone, instead of
    // touching it.
    const QPointer<TAdliIslemler> islemler(islemlerNesnesi);
    // Setting the state from its own change signal settles at once: the second call finds
    // nothing to change.
    const auto uygula = [eylem, ad, islemler] {
        const bool etkin = eylem->isVisible() && islemler && islemler->var(ad);
        if (eylem->isEnabled() != etkin)
            eylem->setEnabled(etkin);
    };
    // Changes to other operations are ignored; the action is the context, so every connection ends
    // with it.
    QObject::connect(islemlerNesnesi, &TAdliIslemler::islemDegisti, eylem,
                     [uygula, ad](const QString& degisen) {
                         if (degisen == ad)
                             uygula();
                     });
    // An outside setEnabled that disagrees is undone at once.
    QObject::connect(eylem, &QAction::enabledChanged, eylem, uygula);
    QObject::connect(eylem, &QAction::visibleChanged, eylem, uygula);
    uygula();
}
