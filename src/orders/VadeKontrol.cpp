/*
 * Shows the overdue-debt warning only when the settings turn it on. It asks the company database
 * for the user's overdue total past the configured day count, and warns only when that total is
 * above the lower limit.
 */
#include "orders/VadeKontrol.h"

#include "core/DialogService.h"
#include "core/TAppContext.h"
#include "core/TProperties.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"

void VadeKontrol(const TAppContext& context) {
    const TProperties& p = *context.properties;
    if (!p.Vade_UyariSistemi)
        return;
    TSorgu q(context.data->dbSirket(), QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"));
    q.param(QStringLiteral("CARIKOD"), context.user->CariKodu)
        .param(QStringLiteral("VADE"), p.Vade_GecmisGun);
    q.ac();
    // An empty result counts as zero debt.
    const double borc = q.bos() ? 0 : q.alan(QStringLiteral("S1")).toDouble();
    // Strictly above, so a debt equal to the limit shows nothing.
    if (borc > p.Vade_AltLimit)
        MesajGoster(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") +
                        TSonucModeli::paraMetni(borc) + QStringLiteral(" TL Dir.") + p.Vade_Mesaj,
                    TMesajTipi::Dikkat);
}
