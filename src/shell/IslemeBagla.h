#pragma once

#include <QString>

class QAction;
class TAdliIslemler;

// Keeps the action enabled exactly while it is visible and the named operation is registered,
// whoever shows, hides or enables it and whenever the operation comes or goes. Without an
// operations object (a part that may have none) the action stays disabled.
void IslemeBagla(TAdliIslemler* islemler, QAction* eylem, const QString& ad);
