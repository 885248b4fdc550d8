#pragma once

#include <QString>

class QDialog;

// Message kinds of the message window.
enum class TMesajTipi { Olumlu = 0, Dikkat = 1, Uyari = 2 };

// Every message and question of the program goes through one service, so tests can answer
// questions and read the texts without a modal window ever blocking them.
class TDialogService {
public:
    virtual ~TDialogService() = default;

    virtual void mesajGoster(const QString& metin, TMesajTipi tip) = 0;
    virtual bool onayAl(const QString& soru) = 0;
    // A plain system message box with a caption and the error icon.
    virtual void sistemHatasi(const QString& metin, const QString& baslik) = 0;
    // Shows one of the program's own modal windows and returns its result; a service without
    // windows rejects it.
    virtual int pencereCalistir(QDialog& pencere);
    // Asks where to save a file; the filter in the "Name (*.ext)" form. Never asks whether to
    // replace an existing file. Empty when the user cancels; a service without windows cancels.
    virtual QString kayitDosyasiSec(const QString& filtre);

    // The service in use; the real windows unless a test installed its own.
    static TDialogService& current();
    // Installs a service (not owned); nullptr restores the real windows.
    static void install(TDialogService* service);
    // The real windows live in the shell, which registers them here; a program without them
    // writes its messages to the error stream and answers every question no.
    static void setRealWindows(TDialogService* service);
};

// The program-wide names every window calls.
void MesajGoster(const QString& metin, TMesajTipi tip = TMesajTipi::Dikkat);
void MesajGoster(const QString& metin, int tip);
bool OnayAl(const QString& soru);
// Every modal window the program opens goes through here.
int PencereCalistir(QDialog& pencere);
QString KayitDosyasiSec(const QString& filtre);
