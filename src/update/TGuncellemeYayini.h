#pragma once

#include "update/TGuncellemeBilgisi.h"

#include <QString>

// The publisher's side: the key pair and the signed folder that goes onto the update server.
class TGuncellemeYayini {
public:
    static inline const QString OzelAnahtarDosyaAdi = QStringLiteral("guncelleme-ozel.pem");
    static inline const QString AcikAnahtarDosyaAdi = QStringLiteral("guncelleme-acik.pem");

    // Writes a new pair into the folder: the private key readable by its owner only, the public
    // one for the installations. Never overwrites an existing key.
    static bool AnahtarUret(const QString& klasor, QString* hata = nullptr);

    // Copies every file below `kaynak` into `cikti` and writes the signed information file for
    // the copies last, so a client never sees it before its files. `firma` is the company folder
    // of the update server the output goes into; installations of other companies refuse it.
    static bool Yayinla(const QString& surum, const QString& firma, const QString& kaynak,
                        const TEd25519Anahtar& ozelAnahtar, const QString& cikti,
                        QString* hata = nullptr, TGuncellemeBilgisi* bilgi = nullptr);
};
