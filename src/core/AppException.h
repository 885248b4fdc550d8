#pragma once

#include <QString>
#include <functional>

// The program-wide handler of errors that no code caught: the application object hands every
// such error here, the main window installs what to do with it.
using THataIsleyici = std::function<void(const QString& sinif, const QString& metin)>;

void HataIsleyiciKur(THataIsleyici isleyici);
// Passes an uncaught error to the installed handler (or writes it to stderr when none is).
void HataIsle(const QString& sinif, const QString& metin);
