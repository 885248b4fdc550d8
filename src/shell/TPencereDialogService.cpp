/*
 * Implements the dialog service with modal windows parented to one shared top-level widget, and
 * installs a single global instance through setRealWindows during static initialisation.
 */
#include "shell/TPencereDialogService.h"

#include "shell/uSorgu.h"
#include "shell/uUyari.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

namespace {

TPencereDialogService g_pencereler;
// A guarded pointer: if the parent widget is destroyed, parentWindow() returns null and new
// windows open without a parent.
QPointer<QWidget> g_ustPencere;
// Every window centres itself on parentWindow(), so this file is linked wherever one is.
[[maybe_unused]] const bool g_kayitli = (TDialogService::setRealWindows(&g_pencereler), true);

} // namespace

void TPencereDialogService::mesajGoster(const QString& metin, TMesajTipi tip) {
    TfrmUyari pencere(parentWindow());
    pencere.hazirla(metin, tip);
    pencere.exec();
}

bool TPencereDialogService::onayAl(const QString& soru) {
    TfrmSorgu pencere(parentWindow());
    pencere.hazirla(soru);
    // Only an accepted dialog counts as yes; closing it any other way answers no.
    return pencere.exec() == QDialog::Accepted;
}

void TPencereDialogService::sistemHatasi(const QString& metin, const QString& baslik) {
    QMessageBox::critical(parentWindow(), baslik, metin);
}

int TPencereDialogService::pencereCalistir(QDialog& pencere) {
    return pencere.exec();
}

QString TPencereDialogService::kayitDosyasiSec(const QString& filtre) {
    // Returns an empty string when the user cancels; an existing file can be chosen without an
    // overwrite prompt.
    return QFileDialog::getSaveFileName(parentWindow(), QString(), QString(), filtre, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void TPencereDialogService::setParentWindow(QWidget* parent) {
    g_ustPencere = parent;
}

QWidget* TPencereDialogService::parentWindow() {
    return g_ustPencere.data();
}
