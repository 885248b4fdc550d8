#include "core/DialogService.h"

#include "core/uSorgu.h"
#include "core/uUyari.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>

namespace {

// The real windows, shown modally.
class TPencereDialogService final : public TDialogService {
public:
    void mesajGoster(const QString& metin, TMesajTipi tip) override {
        TfrmUyari pencere(parentWindow());
        pencere.hazirla(metin, tip);
        pencere.exec();
    }
    bool onayAl(const QString& soru) override {
        TfrmSorgu pencere(parentWindow());
        pencere.hazirla(soru);
        return pencere.exec() == QDialog::Accepted;
    }
    void sistemHatasi(const QString& metin, const QString& baslik) override {
        QMessageBox::critical(parentWindow(), baslik, metin);
    }
};

TPencereDialogService g_pencereler;
TDialogService* g_kurulu = nullptr;
QPointer<QWidget> g_ustPencere;

} // namespace

int TDialogService::pencereCalistir(QDialog& pencere) {
    return pencere.exec();
}

TDialogService& TDialogService::current() {
    return g_kurulu ? *g_kurulu : g_pencereler;
}

void TDialogService::install(TDialogService* service) {
    g_kurulu = service;
}

void TDialogService::setParentWindow(QWidget* parent) {
    g_ustPencere = parent;
}

QWidget* TDialogService::parentWindow() {
    return g_ustPencere.data();
}

void MesajGoster(const QString& metin, TMesajTipi tip) {
    TDialogService::current().mesajGoster(metin, tip);
}

void MesajGoster(const QString& metin, int tip) {
    MesajGoster(metin, static_cast<TMesajTipi>(qBound(0, tip, 2)));
}

bool OnayAl(const QString& soru) {
    return TDialogService::current().onayAl(soru);
}

int PencereCalistir(QDialog& pencere) {
    return TDialogService::current().pencereCalistir(pencere);
}
