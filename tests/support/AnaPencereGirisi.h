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

// The overdue-debt warning the demo's dealer 120.01.001 gets: 10.000,00 fell due 90 days ago,
// 6.000,00 was paid.
QString DemoBayiVadeUyarisi();

// Reads what the start left for the user, as the user does: takes the messages it showed off
// the service's list (and answers them) and brings the search page to the front when the start
// ended on another page (the order balances). Answers the messages.
QStringList BaslangicUyarilariniGec(TfrmListeMain& ana, TScriptedDialogService& dialoglar);
