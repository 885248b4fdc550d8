// The main window's steps that reach into the pages by name: their filter lists, the column
// layout, this company's look and the operations the shell itself offers.
#include "shell/uListeMain.h"

#include "core/TProperties.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/TBildirimSesi.h"
#include "shell/TKolonDuzeni.h"
#include "shell/TWorkAreaPage.h"

#include <QAction>

// Registers the shell's operations in m_islemler by name; each lambda gets the caller's arguments
// as a string list, and a missing argument reads as an empty string through value().
void TfrmListeMain::islemleriKaydet() {
    m_islemler.kaydet(QStringLiteral("SayfayaGec"),
                      [this](const QStringList& a) { sayfayaGec(a.value(0)); });
    m_islemler.kaydet(QStringLiteral("BaglantiKontrol"),
                      [this](const QStringList&) { BaglantiKontrol(); });
    // With no argument, the empty string converts to 0, so the check runs for user kind 0.
    m_islemler.kaydet(QStringLiteral("ProgramAktifMi"),
                      [this](const QStringList& a) { ProgramAktifMi(a.value(0).toInt()); });
    // The alerts' sound, loaded at start for sales-support users; silent until then.
    m_islemler.kaydet(QStringLiteral("BildirimSesiCal"),
                      [this](const QStringList&) { m_bildirimSesi->cal(); });
}

// Searches every child of the window, so an action on any page is found by its object name.
bool TfrmListeMain::eylemiTetikle(const QString& ad) {
    auto* eylem = findChild<QAction*>(ad);
    if (!eylem)
        return false;
    eylem->trigger();
    return true;
}

// An action no page has is skipped without notice, since the result is ignored.
void TfrmListeMain::FiltreListeleriniYukle() {
    for (const char* ad : {"actTedarikciLoad", "actMarkaLoad", "actAnaKategoriLoad"})
        eylemiTetikle(QLatin1String(ad));
}

void TfrmListeMain::UrunAramasiniTemizle() {
    eylemiTetikle(QStringLiteral("actTemizle"));
}

// Order matters: headings, then the stored layout's visibilities, then each page's follow-up, and
// the points settings last, so they win over the layout for those three names.
void TfrmListeMain::GetGridValues() {
    const TKolonDuzeni duzen = TKolonDuzeni::Oku(m_data->dbSirket());
    for (TWorkAreaPage* sayfa : std::as_const(m_sayfalar))
        sayfa->ogeBasligi(QStringLiteral("grdAramaViewSizinFiat"), duzen.baslik);
    const auto gorunurlukler = duzen.gorunurlukler(m_properties->StokDurum);
    for (const auto& [ad, gorunur] : gorunurlukler)
        OgeGorunurlugu(ad, gorunur);
    for (TWorkAreaPage* sayfa : std::as_const(m_sayfalar))
        sayfa->duzenUygulandi();
    const TProperties& p = *m_properties;
    OgeGorunurlugu(QStringLiteral("grdAramaViewPuan"), p.PuanUygulamasi);
    OgeGorunurlugu(QStringLiteral("grdAramaViewPuanDeger"), p.PuanDeger);
    OgeGorunurlugu(QStringLiteral("tabPuan"), p.PuanUygulamasi);
}

// Pages apply their company settings between the user-kind steps.
void TfrmListeMain::FirmaGridAyari() {
    const TProgramUser& u = *m_user;
    if (u.KullaniciTipi == 2)
        OgeGorunurlugu(QStringLiteral("mmStokHareket"), true);
    if (u.KullaniciTipi == 0)
        OgeGorunurlugu(QStringLiteral("btnStok"), false);
    for (TWorkAreaPage* sayfa : std::as_const(m_sayfalar))
        sayfa->firmaAyarlariniUygula();
    // Shown again after the pages' settings, so a page hiding it cannot hide it from this user.
    if (u.plasiyerMi())
        OgeGorunurlugu(QStringLiteral("mmStokHareket"), true);
}
