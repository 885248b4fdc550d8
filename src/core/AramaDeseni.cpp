#include "core/AramaDeseni.h"

#include "core/uUtilities.h"

QString LikeDeseni(const QString& aranan) {
    QString kacisli;
    kacisli.reserve(aranan.size() + 8);
    for (const QChar c : aranan) {
        // The server's text type cannot hold NUL: drop it rather than fail the search.
        if (c.isNull())
            continue;
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            kacisli += QLatin1Char('\\');
        kacisli += c;
    }
    return QLatin1Char('%') + TurkceHarfCevir(kacisli) + QLatin1Char('%');
}
