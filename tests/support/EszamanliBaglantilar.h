#pragma once

#include <QSqlDatabase>
#include <QStringList>

#include <functional>

#include "core/TProperties.h"

// What several connections working at once reported.
struct TEszamanliSonuc {
    // Connections that did not open, and whatever the work itself reported.
    QStringList hatalar;
    // From the common start until the last connection finished its work.
    double saniye = 0;
};

// Runs a piece of work on several real connections at once, each opened in a thread of its own
// (a connection may only be used by the thread that opened it). The work starts on all of them
// together once every connection is open; it gets its connection, its number (0 ..
// baglantiSayisi - 1) and a list for its failures.
using TEszamanliIs = std::function<void(QSqlDatabase& db, int sira, QStringList& hatalar)>;
TEszamanliSonuc EszamanliCalistir(const TBaglantiBilgisi& baglanti, int baglantiSayisi,
                                  const TEszamanliIs& is);
