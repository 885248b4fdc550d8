#pragma once

#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TProperties.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "support/ScriptedDialogs.h"

#include <QString>

class TTestVeritabani;

// What a page or a window of the program gets from the main window, for one test: settings
// kept in a folder of the test, a user, the data module, scripted dialogs, the program's flags
// (logged in, `sekme` in front), the named operations, and the context handing them out.
struct TSayfaOrtami {
    TSayfaOrtami(const QString& klasor, const QString& sekme);

    // Logs dealer `cari` in on `terminal` through the client role on the data module's
    // connection and makes him the user; the error text, empty when he is in.
    QString bayiGirisi(const TTestVeritabani& vt, const QString& cari, int terminal = 1);
    // The same for staff (a representative or sales support) with user kind `tip`.
    QString personelGirisi(const TTestVeritabani& vt, const QString& kod, int tip);

    TScriptedDialogService dialoglar;
    TProperties properties;
    TProgramUser user;
    TDataListeModul data;
    TProgramDurumu durum;
    TAdliIslemler islemler;
    TAppContext context;
};
