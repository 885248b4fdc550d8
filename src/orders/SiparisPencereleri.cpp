/*
 * Registers two named operations on the context's operation list. Each closure keeps the context's
 * address and a guarded pointer to the main window, so a main window that is gone becomes a null
 * parent rather than a dangling one.
 */
#include "orders/SiparisPencereleri.h"

#include "core/DialogService.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "orders/TfrmMusteriSiparis.h"
#include "orders/TfrmMusteriSiparisCari.h"

#include <QPointer>
#include <QWidget>

void SiparisPencereleriKaydet(TAppContext& context, QWidget* anaPencere) {
    if (!context.islemler)
        return;
    const QPointer<QWidget> ana(anaPencere);
    TAppContext* c = &context;
    context.islemler->kaydet(QStringLiteral("SiparisBakiyeCari"), [c, ana](const QStringList&) {
        // Data and user are checked when the operation runs; if either is missing it does nothing.
        if (!c->data || !c->user)
            return;
        TfrmMusteriSiparisCari pencere(c->data->dbSirket(), c->user->CariKodu, ana.data());
        PencereCalistir(pencere);
    });
    context.islemler->kaydet(QStringLiteral("SiparisBakiyeStok"), [c, ana](const QStringList& a) {
        // A missing first argument also gives an empty string here, so a call with no arguments
        // does nothing.
        if (!c->data || a.value(0).isEmpty())
            return;
        TfrmMusteriSiparis pencere(c->data->dbSirket(), a.value(0), ana.data());
        PencereCalistir(pencere);
    });
}
