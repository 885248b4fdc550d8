/*
 * Chooses which dialog service shows messages, asks questions and runs modal windows: an installed
 * one first, then the real windows service, then a console fallback. The free functions all go
 * through current(), so changing the service redirects every caller.
 */
#include "core/DialogService.h"

#include <QTextStream>

namespace {

// For a program without windows: messages go to the error stream, questions are answered no.
class TKonsolDialogService final : public TDialogService {
public:
    void mesajGoster(const QString& metin, TMesajTipi) override { yaz(metin); }
    bool onayAl(const QString& soru) override {
        yaz(soru);
        return false;
    }
    void sistemHatasi(const QString& metin, const QString& baslik) override {
        yaz(baslik + QStringLiteral(": ") + metin);
    }

private:
    static void yaz(const QString& metin) { QTextStream(stderr) << metin << Qt::endl; }
};

TDialogService* g_pencereler = nullptr;
TDialogService* g_kurulu = nullptr;

} // namespace

// The base version runs no window and reports rejection, so callers take their cancel path.
int TDialogService::pencereCalistir(QDialog&) {
    return 0; // QDialog::Rejected
}

QString TDialogService::kayitDosyasiSec(const QString&) {
    return QString();
}

TDialogService& TDialogService::current() {
    // The console service always exists, so current() has something to return before any window
    // service is set.
    static TKonsolDialogService konsol;
    if (g_kurulu)
        return *g_kurulu;
    return g_pencereler ? *g_pencereler : konsol;
}

void TDialogService::install(TDialogService* service) {
    g_kurulu = service;
}

void TDialogService::setRealWindows(TDialogService* service) {
    g_pencereler = service;
}

void MesajGoster(const QString& metin, TMesajTipi tip) {
    TDialogService::current().mesajGoster(metin, tip);
}

void MesajGoster(const QString& metin, int tip) {
    // Out-of-range integers are clamped to 0..2, e.g. 5 becomes 2 and -1 becomes 0.
    MesajGoster(metin, static_cast<TMesajTipi>(qBound(0, tip, 2)));
}

bool OnayAl(const QString& soru) {
    return TDialogService::current().onayAl(soru);
}

int PencereCalistir(QDialog& pencere) {
    return TDialogService::current().pencereCalistir(pencere);
}

QString KayitDosyasiSec(const QString& filtre) {
    return TDialogService::current().kayitDosyasiSec(filtre);
}
