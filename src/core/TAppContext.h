#pragma once

#include <QString>
#include <functional>

class TProperties;
class TProgramUser;
class TStokBilgi;
class TDataListeModul;
class TfrmPreloader;
class TTema;
class TAdliIslemler;
class ISiparisSepeti;

// Program-wide flags.
struct TProgramDurumu {
    bool girisOK = false;        // set by the login; timers and page handlers idle while clear
    bool sifreDegismeli = false; // the initial password was used at login
    bool uygulamaAktif = false;  // the program is the active application
    QString aktifSekme;          // the work-area page in front (tabArama, tabSepet, ...)
    // The logged-in active time so far, kept by the shell's clock.
    std::function<qint64()> aktifSureMs = [] { return qint64(0); };
};

// The program-wide objects, handed to every page and window instead of globals.
struct TAppContext {
    TProperties* properties = nullptr;
    TProgramUser* user = nullptr;
    TStokBilgi* stokBilgi = nullptr;
    TDataListeModul* data = nullptr;
    TfrmPreloader* preloader = nullptr;
    TProgramDurumu* durum = nullptr;
    const TTema* tema = nullptr;       // grid styles of the theme
    TAdliIslemler* islemler = nullptr; // operations other parts offer by name
    ISiparisSepeti* sepet = nullptr;   // the basket page, while it exists
};
