/*
 * Loads customer context for TProgramUser: one procedure call, then the fields are copied from its
 * row and cariDegisti is emitted.
 */
#include "core/uVariables.h"

#include "core/DialogService.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"

bool TProgramUser::MusteriYukle(const QSqlDatabase& db, const QString& kod, bool sessiz) {
    TSorgu cari(db, QStringLiteral("EXEC ap_MusteriSec :CARIKOD"));
    cari.param(QStringLiteral("CARIKOD"), kod);
    try {
        cari.ac();
    } catch (const EDatabaseError& hata) {
        // A lost connection goes to the program's handler, which reconnects.
        if (HataKontrol(hata.metin()))
            throw;
        if (!sessiz)
            MesajGoster(hata.metin(), TMesajTipi::Dikkat);
        return false;
    }
    // An empty result still succeeds: the code is stored, every text field becomes empty and
    // KargoLimitAktif false.
    auto metin = [&cari](const char* alan) {
        return cari.bos() ? QString() : cari.alan(QLatin1String(alan)).toString();
    };
    // Fields change only after the query opened without error, so a refused customer leaves the
    // previous context intact.
    CariKodu = kod;
    Cariisim = metin("cari_isim");
    CariAdres = metin("adres1");
    CariIl = metin("il");
    CariIlce = metin("ilce");
    CariTel = metin("tel1");
    Durumu = metin("cari_durumu");
    AyniCari = metin("AYNICARI");
    KargoLimitAktif = !cari.bos() && cari.alan(QStringLiteral("IS_KARGOLIMIT")).toBool();
    KosulKodu = metin("KOSUL_KODU");
    emit cariDegisti();
    return true;
}
