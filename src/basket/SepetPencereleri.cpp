/*
 * Registers the basket's two windows as named operations on the context's registry; the header
 * lists their arguments. Each operation holds the context by pointer and the main window through a
 * QPointer, so a destroyed main window becomes a null parent rather than a dangling one.
 */
#include "basket/SepetPencereleri.h"

#include "basket/TfrmSepetCariDegistirme.h"
#include "basket/TfrmUrunSepetListesi.h"
#include "core/DialogService.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"

#include <QPointer>
#include <QWidget>

void SepetPencereleriKaydet(TAppContext& context, QWidget* anaPencere) {
    // Without a registry nothing is registered, and the two operations stay unavailable.
    if (!context.islemler)
        return;
    const QPointer<QWidget> ana(anaPencere);
    TAppContext* c = &context;
    context.islemler->kaydet(QStringLiteral("SepetCariDegistir"), [c, ana](const QStringList& a) {
        // Checked at call time, because the data module or the user may not exist yet when
        // registration happens.
        if (!c->data || !c->user)
            return;
        TfrmSepetCariDegistirme pencere(c->data->dbSirket(), *c->user, a.value(0), a.value(1),
                                        a.value(2) == QLatin1String("1"), ana.data());
        PencereCalistir(pencere);
    });
    context.islemler->kaydet(QStringLiteral("UrunSepetMusteri"), [c, ana](const QStringList& a) {
        if (!c->data || a.value(0).isEmpty())
            return;
        TfrmUrunSepetListesi pencere(c->data->dbSirket(), a.value(0), ana.data());
        PencereCalistir(pencere);
    });
}
