#pragma once

#include "core/DialogService.h"

class QWidget;

// The dialog service's real windows, shown modally. Whatever links a window of the shell
// links this too, and these become the program's windows before main() starts.
class TPencereDialogService final : public TDialogService {
public:
    void mesajGoster(const QString& metin, TMesajTipi tip) override;
    bool onayAl(const QString& soru) override;
    void sistemHatasi(const QString& metin, const QString& baslik) override;
    int pencereCalistir(QDialog& pencere) override;
    QString kayitDosyasiSec(const QString& filtre) override;

    // Parent for the windows: they are centred on it (the main window once it exists).
    static void setParentWindow(QWidget* parent);
    static QWidget* parentWindow();
};
