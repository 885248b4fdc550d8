/*
 * Registers two named operations that open product windows modally: the equivalents window, with a
 * fallback to an equivalents search, and the picture window. Each handler decodes its argument
 * list into a struct, checks the context, fills the window's public fields and runs the window
 * through PencereCalistir. When the caller sent no column visibility, sonucGridiKolonlari copies
 * it from the saved layout of the result grid.
 */
#include "catalogue/UrunPencereleri.h"

#include "catalogue/TfrmMuadilSiparis.h"
#include "catalogue/TfrmResim.h"
#include "core/DialogService.h"
#include "core/ISiparisSepeti.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TProperties.h"
#include "urun/UrunPencereArgumanlari.h"
#include "core/uDataListeModul.h"
#include "shell/TKolonDuzeni.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

// A caller without status and balance columns of its own shows the result grid's.
void sonucGridiKolonlari(TAppContext& c, TMuadilArgumanlari& m) {
    // Visibility by column name from the saved layout for the current stock-status setting; a name
    // missing here reads as false through QHash::value.
    QHash<QString, bool> gorunur;
    for (const auto& [ad, acik] :
         TKolonDuzeni::Oku(c.data->dbSirket()).gorunurlukler(c.properties->StokDurum))
        gorunur.insert(ad, acik);
    // The suffixes "", "1" and "2" pick the three stock columns, e.g. i = 1 reads
    // "grdAramaViewBakiye1".
    const QString ekler[3] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    const QString* basliklar[3] = {&c.properties->StokDurumCaption,
                                   &c.properties->StokDurumCaption1,
                                   &c.properties->StokDurumCaption2};
    for (int i = 0; i < 3; ++i) {
        m.durum[i] = gorunur.value(QStringLiteral("grdAramaViewStokDurumu") + ekler[i]);
        m.bakiye[i] = gorunur.value(QStringLiteral("grdAramaViewBakiye") + ekler[i]);
        m.bakiyeBasligi[i] = *basliklar[i];
    }
    m.fabrika = gorunur.value(QStringLiteral("grdAramaViewFabrikaStok"));
}

} // namespace

void UrunPencereleriKaydet(TAppContext& context, QWidget* anaPencere) {
    if (!context.islemler)
        return;
    const QPointer<QWidget> ana(anaPencere);
    TAppContext* c = &context;
    context.islemler->kaydet(QStringLiteral("MuadilleriGoster"), [c, ana](const QStringList& a) {
        TMuadilArgumanlari m = TMuadilArgumanlari::oku(a);
        if (m.muadilKodu.trimmed().isEmpty() || !c->data || !c->properties)
            return;
        // A call from outside the basket with the setting off only runs the plain equivalents
        // search.
        if (!m.sepettenMi && !c->properties->MuadilUygulama) {
            c->islemler->calistir(QStringLiteral("MuadilAra"), {m.muadilKodu});
            return;
        }
        if (!m.kolonlarVar)
            sonucGridiKolonlari(*c, m);
        // The parent is anaPencere's top-level window, or none once that widget is gone.
        TfrmMuadilSiparis pencere(*c, ana ? ana->window() : nullptr);
        pencere.fMuadilID = m.muadilKodu;
        pencere.fStokDurumVisible = m.durum[0];
        pencere.fStokDurum1Visible = m.durum[1];
        pencere.fStokDurum2Visible = m.durum[2];
        pencere.fStokBakiyeVisible = m.bakiye[0];
        pencere.fStokBakiye1Visible = m.bakiye[1];
        pencere.fStokBakiye2Visible = m.bakiye[2];
        pencere.fStokBakiyeCaption = m.bakiyeBasligi[0];
        pencere.fStokBakiye1Caption = m.bakiyeBasligi[1];
        pencere.fStokBakiye2Caption = m.bakiyeBasligi[2];
        pencere.fstokDurumFVisible = m.fabrika;
        // eklenenSatir is read after the modal run returns; zero or above means a row was added.
        PencereCalistir(pencere);
        // The basket reads itself again after its own call.
        if (pencere.eklenenSatir() >= 0 && !m.sepettenMi && c->sepet)
            c->sepet->sepetiYenile();
    });
    context.islemler->kaydet(QStringLiteral("ResimGoster"), [c, ana](const QStringList& a) {
        const TResimArgumanlari r = TResimArgumanlari::oku(a);
        if (r.stokKodu.isEmpty() || !c->data)
            return;
        TfrmResim pencere(c->data->dbSirket(), ana ? ana->window() : nullptr);
        pencere.sStok = r.stokKodu;
        pencere.sIsim = r.stokAdi;
        pencere.fquery = r.liste;
        pencere.fSira = r.sira;
        PencereCalistir(pencere);
    });
}
