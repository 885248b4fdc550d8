/*
 * Keeps one process-wide error handler in a function-local static and passes each reported error
 * to it, or writes it to stderr when none is installed.
 */
#include "core/AppException.h"

#include <cstdio>

namespace {
THataIsleyici& isleyici() {
    static THataIsleyici kurulu;
    return kurulu;
}
} // namespace

void HataIsleyiciKur(THataIsleyici yeni) {
    isleyici() = std::move(yeni);
}

void HataIsle(const QString& sinif, const QString& metin) {
    if (isleyici())
        isleyici()(sinif, metin);
    else
        std::fprintf(stderr, "%s : %s\n", qPrintable(sinif), qPrintable(metin));
}
