/*
 * Loads the shell's resources once and centres windows.
 */
#include "shell/Pencereler.h"

#include "shell/TPencereDialogService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

static void shellKaynaklari() {
    Q_INIT_RESOURCE(shell);
}

void ShellKaynaklariniYukle() {
    // The static's initializer runs the registration only on the first call.
    static const bool yuklendi = (shellKaynaklari(), true);
    Q_UNUSED(yuklendi);
}

void AnaPencereyeOrtala(QWidget* pencere) {
    QWidget* ana = TPencereDialogService::parentWindow();
    QRect alan;
    // With neither a visible main window nor a screen, the window is left where it is.
    if (ana && ana->isVisible())
        alan = ana->frameGeometry();
    else if (QScreen* ekran = QGuiApplication::primaryScreen())
        alan = ekran->availableGeometry();
    else
        return;
    QRect kutu(QPoint(0, 0), pencere->size());
    kutu.moveCenter(alan.center());
    pencere->move(kutu.topLeft());
}
