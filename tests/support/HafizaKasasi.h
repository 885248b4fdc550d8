/*
 * A keyring in memory for tests: kayitlar holds passwords by key, and var decides whether the
 * keyring counts as present.
 */
#pragma once

#include "shell/TSifreKasasi.h"

#include <QMap>

// A keyring in memory; `var` false stands for a machine without one.
class THafizaKasasi : public ISifreKasasi {
public:
    bool var = true;
    QMap<QString, QString> kayitlar;

    bool kullanilabilir() override { return var; }
    bool yaz(const QString& anahtar, const QString& sifre) override {
        // With var false the write is dropped and reported as failed.
        if (var)
            kayitlar[anahtar] = sifre;
        return var;
    }
    // oku and sil ignore var, so entries put straight into kayitlar stay readable and removable.
    std::optional<QString> oku(const QString& anahtar) override {
        return kayitlar.contains(anahtar) ? std::optional<QString>(kayitlar[anahtar])
                                          : std::nullopt;
    }
    void sil(const QString& anahtar) override { kayitlar.remove(anahtar); }
};
