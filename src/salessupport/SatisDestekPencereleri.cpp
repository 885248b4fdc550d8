/*
 * Registers the equivalents window as a named operation that builds and runs a new modal dialog
 * over the main window on each call.
 */
#include "salessupport/SatisDestekPencereleri.h"

#include "core/DialogService.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "salessupport/fStokMuadil.h"

#include <QPointer>
#include <QWidget>

void SatisDestekPencereleriKaydet(TAppContext& context, QWidget* anaPencere) {
    if (!context.islemler)
        return;
    // If the main window is destroyed, the guarded pointer yields null and the dialog opens with
    // no parent.
    const QPointer<QWidget> ana(anaPencere);
    TAppContext* c = &context;
    context.islemler->kaydet(QStringLiteral("MuadilTanimlama"), [c, ana](const QStringList&) {
        if (!c->data)
            return;
        TfrmStokMuadil pencere(*c, ana.data());
        PencereCalistir(pencere);
    });
}
