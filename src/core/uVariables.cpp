#include "core/uVariables.h"

#include "core/TSorgu.h"

void TProgramUser::MusteriYukle(const QSqlDatabase& db, const QString& kod) {
    TSorgu cari(db, QStringLiteral("select * from VW_CARI where cari_kod=:cari_kod"));
    cari.param(QStringLiteral("cari_kod"), kod).ac();
    auto metin = [&cari](const char* alan) {
        return cari.bos() ? QString() : cari.alan(QLatin1String(alan)).toString();
    };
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
}
