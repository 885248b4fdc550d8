/*
 * Lists the main window's work-area pages as tab names paired with page factories. It also hooks
 * other subsystems into the shell: grid export to Excel, the update check and installer, and the
 * customer information window, which opens by name. Every factory comes from one template, so
 * adding a page takes one more sayfa<> entry in the list.
 */
#include "app/WorkAreaPages.h"

#include "basket/TSepetSayfasi.h"
#include "catalogue/TAramaSayfasi.h"
#include "catalogue/TOemFiyatlarSayfasi.h"
#include "content/TKampanyaSayfasi.h"
#include "content/TKatalogSayfasi.h"
#include "content/TOemWebSayfasi.h"
#include "content/TTeccatSayfasi.h"
#include "excel/TExcelServisi.h"
#include "finance/TFinansSayfasi.h"
#include "finance/TSanalPosSayfasi.h"
#include "orders/TIadeSayfasi.h"
#include "orders/TSiparisSayfasi.h"
#include "reports/TPlasiyerSayfasi.h"
#include "reports/TStokSayfasi.h"
#include "salessupport/TSatisDestekSayfasi.h"
#include "support/fMusteriBilgi.h"
#include "update/Guncelleme.h"

#include "core/DialogService.h"

namespace {
// The returned factory captures nothing, so each call builds a fresh TSayfa for whatever context
// and parent it is given.
template <typename TSayfa> TSayfaTanimi sayfa(const QString& sekmeAdi) {
    return {sekmeAdi, [](TAppContext& context, QWidget* parent) -> TWorkAreaPage* {
                return new TSayfa(context, parent);
            }};
}
} // namespace

QList<TSayfaTanimi> WorkAreaPages() {
    // The pages are handed to the main window in this order.
    return {
        sayfa<TAramaSayfasi>(QStringLiteral("tabArama")),
        sayfa<TOemFiyatlarSayfasi>(QStringLiteral("TabOemFiyatlar")),
        sayfa<TSepetSayfasi>(QStringLiteral("tabSepet")),
        sayfa<TSiparisSayfasi>(QStringLiteral("tabSiparis")),
        sayfa<TIadeSayfasi>(QStringLiteral("TabIade")),
        sayfa<TStokSayfasi>(QStringLiteral("tabStok")),
        sayfa<TPlasiyerSayfasi>(QStringLiteral("tabPlasiyer")),
        sayfa<TKampanyaSayfasi>(QStringLiteral("tabKampanya")),
        sayfa<TTeccatSayfasi>(QStringLiteral("tabTeccat")),
        sayfa<TKatalogSayfasi>(QStringLiteral("tabKatalog")),
        sayfa<TOemWebSayfasi>(QStringLiteral("tabOemWeb")),
        sayfa<TFinansSayfasi>(QStringLiteral("tabFinans")),
        sayfa<TSanalPosSayfasi>(QStringLiteral("tabSanalPOS")),
        sayfa<TSatisDestekSayfasi>(QStringLiteral("tabSatisDestek")),
    };
}

void PencereleriKaydet(TfrmListeMain& anaPencere) {
    TExcelServisi::kur(anaPencere);
    // Once the wizard returns, the callback's result is read from GuncellemeKuruldu() at that
    // moment, not from the wizard itself.
    anaPencere.guncellemeKur(GuncellemeVarMi, [](const TProperties& ayarlar, QWidget* ust) {
        GuncellemeSihirbazi(ayarlar, ust);
        return GuncellemeKuruldu();
    });
    anaPencere.pencereAciciKaydet(QStringLiteral("MusteriBilgi"), [](TAppContext& c, QWidget* ust) {
        // The window is a local of the lambda and is destroyed when the lambda returns after
        // PencereCalistir.
        TfrmMusteriBilgi pencere(*c.user, ust);
        PencereCalistir(pencere);
    });
}
