/*
 * Loads the core library's resources once and places windows in the middle of the main window, or
 * of the primary screen.
 */
#include "core/Pencereler.h"

#include "core/DialogService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

static void coreKaynaklari() {
    Q_INIT_RESOURCE(core);
}

void CoreKaynaklariniYukle() {
    // The static initialiser runs coreKaynaklari only on the first call, and later calls do
    // nothing; the comma expression gives the flag its value.
    static const bool yuklendi = (coreKaynaklari(), true);
    Q_UNUSED(yuklendi);
}

void AnaPencereyeOrtala(QWidget* pencere) {
    QWidget* ana = TDialogService::parentWindow();
    QRect alan;
    if (ana && ana->isVisible())
        alan = ana->frameGeometry();
    else if (QScreen* ekran = QGuiApplication::primaryScreen())
        alan = ekran->availableGeometry();
    else
        return;
    // The window's own size is centred on the chosen area, so only its position changes, never its
    // size.
    QRect kutu(QPoint(0, 0), pencere->size());
    kutu.moveCenter(alan.center());
    pencere->move(kutu.topLeft());
}
