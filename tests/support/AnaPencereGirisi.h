#pragma once

#include "shell/uListeMain.h"

#include <QString>
#include <memory>

class TScriptedDialogService;
class TTestVeritabani;

// The real main window over a test database, as a workstation starts it: the settings files
// written into the folder for the login mode and terminal, a machine without a keyring, the
// window shown. The start sequence has not run yet.
std::unique_ptr<TfrmListeMain> TestAnaPenceresi(const QString& klasor, const TTestVeritabani& vt,
                                                int girisModu, int terminalNo,
                                                const QList<TSayfaTanimi>& sayfalar);

// Answers the login window with the user's code and password through the scripted dialog
// service and runs the start sequence; tells whether the login went through.
bool AnaPencereyeGir(TfrmListeMain& ana, TScriptedDialogService& dialoglar, const QString& kod,
                     const QString& sifre = QStringLiteral("1234"));
