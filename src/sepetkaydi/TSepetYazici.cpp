/*
 * Turns each basket write into one call of a server procedure, binding the customer, product and
 * row values by name. Adding and setting a quantity read a row back and treat an empty answer as
 * failure, while updating reads nothing back.
 */
#include "sepetkaydi/TSepetYazici.h"

#include "core/Hatalar.h"
#include "core/TSorgu.h"

int TSepetYazici::Ekle(const QSqlDatabase& db, const QString& cariKodu, const QString& stokKodu,
                       const TSatir& satir) {
    TSorgu q(db, QStringLiteral("EXEC ap_SepetEkle "
                                ":CARI_KODU,:STOK_KODU,:MIKTAR,:CEP_ISK,:SP_NOT,:OZELFIYAT"));
    q.param(QStringLiteral("CARI_KODU"), cariKodu)
        .param(QStringLiteral("STOK_KODU"), stokKodu)
        .param(QStringLiteral("MIKTAR"), satir.miktar)
        .param(QStringLiteral("CEP_ISK"), satir.cepIsk)
        .param(QStringLiteral("SP_NOT"), satir.spNot)
        .param(QStringLiteral("OZELFIYAT"), satir.ozelFiyat);
    // The procedure must answer with a row; its inckeyno field becomes the key handed back to the
    // caller.
    q.ac();
    if (q.bos())
        throw EDatabaseError(QStringLiteral("Sepet satırı yazılamadı: %1").arg(stokKodu));
    return q.alan(QStringLiteral("inckeyno")).toInt();
}

void TSepetYazici::Guncelle(const QSqlDatabase& db, int inckeyno, const TSatir& satir) {
    TSorgu q(db, QStringLiteral("EXEC ap_SepetGuncelle :INCKEYNO,:MIKTAR,:CEP_ISK,:SP_NOT,"
                                ":OZELFIYAT"));
    q.param(QStringLiteral("INCKEYNO"), inckeyno)
        .param(QStringLiteral("MIKTAR"), satir.miktar)
        .param(QStringLiteral("CEP_ISK"), satir.cepIsk)
        .param(QStringLiteral("SP_NOT"), satir.spNot)
        .param(QStringLiteral("OZELFIYAT"), satir.ozelFiyat);
    // No row is read back here, so there is no key to return and no empty-answer check.
    q.calistir();
}

void TSepetYazici::MiktarYaz(const QSqlDatabase& db, const QString& cariKodu,
                             const QString& stokKodu, double miktar) {
    TSorgu q(db, QStringLiteral("EXEC ap_SepetMiktarYaz :CARI_KODU,:STOK_KODU,:MIKTAR"));
    q.param(QStringLiteral("CARI_KODU"), cariKodu)
        .param(QStringLiteral("STOK_KODU"), stokKodu)
        .param(QStringLiteral("MIKTAR"), miktar);
    // Only the presence of a row is checked; nothing in it is used.
    q.ac();
    if (q.bos())
        throw EDatabaseError(QStringLiteral("Sepet satırı yazılamadı: %1").arg(stokKodu));
}
