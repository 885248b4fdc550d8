#include "app/TApplication.h"
#include "app/WorkAreaPages.h"
#include "core/CheckPrevious.h"
#include "core/DialogService.h"

#include <QScreen>
#include <QTimer>

namespace {

// Brings a window to the front, restoring it first when it is minimised.
void PencereyiOneGetir(QWidget* pencere) {
    if (pencere->isMinimized())
        pencere->showNormal();
    pencere->show();
    pencere->raise();
    pencere->activateWindow();
}

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);

    TCheckPrevious tekKopya(QCoreApplication::applicationFilePath(), 1);
    if (!tekKopya.calisabilir()) {
        MesajGoster(QStringLiteral("Program zaten çalışıyor"), TMesajTipi::Dikkat);
        return 0;
    }

    TfrmListeMain anaPencere(WorkAreaPages());
    PencereleriKaydet(anaPencere);
    QObject::connect(&tekKopya, &TCheckPrevious::oneGetirIstendi, &anaPencere,
                     [&anaPencere] { PencereyiOneGetir(&anaPencere); });
    // Without a window manager "maximised" means nothing; the screen's size says it anyway.
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        anaPencere.setGeometry(ekran->availableGeometry());
    anaPencere.showMaximized();
    // Once the window has painted, so the login window stands over it.
    QTimer::singleShot(0, &anaPencere, &TfrmListeMain::BaslangicSirasi);
    return app.exec();
}
