#pragma once

#include "core/Hatalar.h"

// A file could not be written (folder missing, read-only file, disk full, ...).
class EDosyaHatasi : public EHata {
public:
    using EHata::EHata;
    QString sinifAdi() const override { return QStringLiteral("EDosyaHatasi"); }
};
