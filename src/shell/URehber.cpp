/*
 * Describes every lookup list (Rehber) the program offers and turns a description plus the user's
 * search boxes into a query. tanimlar fills a table of TRehberTanimi once, on the first
 * RehberTanimi call. RehberSorgusu builds select text and named parameters from a definition.
 * RehberCreate opens a TBaseRehberForm for one list and returns the chosen value, and gostericiKur
 * can replace how that form is run for the whole program.
 */
#include "shell/URehber.h"

#include "core/AramaDeseni.h"
#include "core/DialogService.h"
#include "shell/TPencereDialogService.h"
#include "shell/uBaseRehberForm.h"

#include <QHash>

namespace {

// Lets the tables below be written as brace lists of fields.
QList<TRehberAlani> alanlar(std::initializer_list<TRehberAlani> liste) {
    return QList<TRehberAlani>(liste);
}

// Shared by the stock and Muadil lists; the Muadil list appends one more field.
QList<TRehberAlani> stokAlanlari() {
    return alanlar({{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 80},
                    {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 200},
                    {QStringLiteral("grup_kodu"), QStringLiteral("Grup Kodu"), 80},
                    {QStringLiteral("kod_1"), QStringLiteral("Kod 1"), 80},
                    {QStringLiteral("kod_2"), QStringLiteral("Kod 2"), 80}});
}

// Widths are taken by position, so the list must have at least seven entries, one per field.
QList<TRehberAlani> acikSepetAlanlari(const QList<int>& genislikler) {
    QList<TRehberAlani> sonuc =
        alanlar({{QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod")},
                 {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim")},
                 {QStringLiteral("ilce"), QStringLiteral("ilçe")},
                 {QStringLiteral("il"), QStringLiteral("İl")},
                 {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu")},
                 {QStringLiteral("KALEMADET"), QStringLiteral("Adedi")},
                 {QStringLiteral("TUTAR"), QStringLiteral("Tutarı")}});
    for (int i = 0; i < sonuc.size(); ++i)
        sonuc[i].genislik = genislikler.at(i);
    return sonuc;
}

// Each source ends in a where clause that is always true, so RehberSorgusu can append ' and ...'
// conditions and restriction lines without checking for a where.
QHash<TRehberListType, TRehberTanimi> tanimlar() {
    using T = TRehberListType;
    QHash<T, TRehberTanimi> h;
    h.insert(T::rbCari, {QStringLiteral("Cari Rehber"), QStringLiteral("VW_CARIBAKIYE where 1=1"),
                         QStringLiteral("cari_kod"),
                         alanlar({{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 120},
                                  {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
                                  {QStringLiteral("tel1"), QStringLiteral("Telefon"), 80},
                                  {QStringLiteral("il"), QStringLiteral("İl"), 80},
                                  {QStringLiteral("ilce"), QStringLiteral("İlçe"), 80},
                                  {QStringLiteral("BAKIYE_R"), QStringLiteral("Bakiye"), 100},
                                  {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 60},
                                  {QStringLiteral("Kosul_Kodu"), QStringLiteral("Koşul Kodu"), 60},
                                  {QStringLiteral("GRUBU"), QStringLiteral("Grup Kodu"), 60}}),
                         QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), 1080});
    h.insert(T::rbStok, {QStringLiteral("Stok Rehber"), QStringLiteral("vw_liste where 1=1"),
                         QStringLiteral("stok_kodu"), stokAlanlari(), QStringLiteral("stok_kodu"),
                         QString(), 800});
    // rbPlsAcikSepet and rbTumAcikSepet read the same view with the same fields; they differ only
    // in their title, column widths and final number.
    h.insert(T::rbPlsAcikSepet,
             {QStringLiteral("Plasiyer Açık Sepet Rehberi"),
              QStringLiteral("vw_pls_aciksepet where 1=1"), QStringLiteral("cari_kodu"),
              acikSepetAlanlari({100, 400, 100, 100, 40, 40, 60}), QStringLiteral("cari_kodu"),
              QString(), 1100});
    h.insert(T::rbTumAcikSepet,
             {QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi"),
              QStringLiteral("vw_pls_aciksepet where 1=1"), QStringLiteral("cari_kodu"),
              acikSepetAlanlari({80, 300, 100, 100, 40, 40, 60}), QStringLiteral("cari_kodu"),
              QString(), 950});
    h.insert(T::rbMusteriAcikSepet,
             {QStringLiteral("Tüm Açık Sepet Rehberi"),
              QStringLiteral("vw_musteri_aciksepet where 1=1"), QStringLiteral("cari_kodu"),
              alanlar({{QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod"), 80},
                       {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 300},
                       {QStringLiteral("ilce"), QStringLiteral("ilçe"), 100},
                       {QStringLiteral("il"), QStringLiteral("İl"), 100},
                       {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 60},
                       {QStringLiteral("GRUBU"), QStringLiteral("Grup Kodu"), 60},
                       {QStringLiteral("KAYITTARIH"), QStringLiteral("Son Ekleme"), 80},
                       {QStringLiteral("KALEMADET"), QStringLiteral("Adedi"), 40},
                       {QStringLiteral("TUTAR"), QStringLiteral("Tutarı"), 70}}),
              QStringLiteral("cari_kodu"), QString(), 1120});
    h.insert(T::rbBekleyenSip,
             {QStringLiteral("Bekleyen Sipariş Rehberi"),
              QStringLiteral("VW_SIPARIS_TESLIM where 1=1"), QStringLiteral("sipno"),
              alanlar({{QStringLiteral("sipno"), QStringLiteral("Sipariş No"), 120},
                       {QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 100},
                       {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 220},
                       {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 100}}),
              QStringLiteral("TARIH DESC"), QStringLiteral("tarih"), 700});
    h.insert(T::rbMusteriSiparis,
             {QStringLiteral("Müşteri Sipariş Rehberi"),
              QStringLiteral("VW_MUSTERI_SIPARIS where 1=1"), QStringLiteral("FATIRS_NO"),
              alanlar({{QStringLiteral("FATIRS_NO"), QStringLiteral("Sipariş No"), 120},
                       {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu"), 100},
                       {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 220},
                       {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 100}}),
              QStringLiteral("TARIH DESC"), QStringLiteral("TARIH"), 700});
    // A copy of the stock fields plus MUADIL_GRUP, so the rbStok list is unchanged.
    QList<TRehberAlani> muadil = stokAlanlari();
    muadil.append({QStringLiteral("MUADIL_GRUP"), QStringLiteral("Muadil Grup"), 80});
    h.insert(T::rbMuadil, {QStringLiteral("Muadil Rehberi"), QStringLiteral("vw_liste where 1=1"),
                           QStringLiteral("MUADIL_GRUP"), muadil, QStringLiteral("MUADIL_GRUP"),
                           QStringLiteral("stok_adi"), 800});
    h.insert(T::rbTamamlayici,
             {QStringLiteral("Tamamlayıcı Rehberi"),
              QStringLiteral("vw_tamamlayici_urun WHERE 1=1"), QStringLiteral("TAMAMLAYICI_ID"),
              alanlar({{QStringLiteral("TAMAMLAYICI_ID"), QStringLiteral("Tamamlayıcı ID"), 100},
                       {QStringLiteral("ACIKLAMA"), QStringLiteral("Tamamlayıcı Grubu"), 300}}),
              QStringLiteral("TAMAMLAYICI_ID"), QStringLiteral("ACIKLAMA"), 500});
    h.insert(T::rbMusteri,
             {QStringLiteral("Cari Rehber"), QStringLiteral("VW_CARI where 1=1"),
              QStringLiteral("cari_kod"),
              alanlar({{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80},
                       {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
                       {QStringLiteral("KOSUL_KODU"), QStringLiteral("Koşul Kodu"), 80}}),
              QStringLiteral("cari_kod"), QStringLiteral("cari_isim"), 580});
    h.insert(T::rbMarka, {QStringLiteral("Marka Rehberi"), QStringLiteral("VW_MARKA where 1=1"),
                          QStringLiteral("MARKA"),
                          alanlar({{QStringLiteral("MARKA"), QStringLiteral("MARKA"), 300}}),
                          QString(), QStringLiteral("MARKA"), 700});
    return h;
}

// A function-local static, so the installed shower lives for the whole program and starts out
// empty.
TRehber::TGosterici& gosterici() {
    static TRehber::TGosterici g;
    return g;
}

} // namespace

const TRehberTanimi& RehberTanimi(TRehberListType tur) {
    // Built on the first call and kept. tur must be one of the kinds inserted in tanimlar, because
    // the found entry is dereferenced without a check.
    static const QHash<TRehberListType, TRehberTanimi> hepsi = tanimlar();
    return *hepsi.constFind(tur);
}

TRehberSorgusu RehberSorgusu(const TRehberTanimi& tanim, const QStringList& kutuMetinleri,
                             const QStringList& kisitlar,
                             const TRehberParametreleri& kisitParametreleri) {
    TRehberSorgusu s;
    QStringList adlar;
    for (const TRehberAlani& alan : tanim.alanlar)
        adlar << alan.ad;
    // Selects exactly the definition's fields, in order, so box i filters field i.
    s.metin = QStringLiteral("select ") + adlar.join(QLatin1Char(',')) + QStringLiteral(" from ") +
              tanim.kaynak;
    // Only as many boxes as there are fields count, and an empty box adds nothing. The parameter
    // keeps the field's index: boxes {"", "abc"} on the stock list add ' and
    // dbo.af_EngChange(stok_adi,'') LIKE dbo.af_EngChange(:P1,'')', with P1 bound to
    // LikeDeseni("abc").
    for (int i = 0; i < tanim.alanlar.size() && i < kutuMetinleri.size(); ++i) {
        if (kutuMetinleri.at(i).isEmpty())
            continue;
        const QString param = QStringLiteral("P%1").arg(i);
        // The same function wraps both the column and the pattern, so they are compared after the
        // same conversion.
        s.metin += QStringLiteral(" and dbo.af_EngChange(%1,'') LIKE dbo.af_EngChange(:%2,'')")
                       .arg(tanim.alanlar.at(i).ad, param);
        s.parametreler.append({param, LikeDeseni(kutuMetinleri.at(i))});
    }
    bool kisitVar = false;
    // Restriction lines are appended verbatim, each on its own line; blank ones are skipped and do
    // not count toward kisitVar.
    for (const QString& satir : kisitlar) {
        if (satir.trimmed().isEmpty())
            continue;
        s.metin += QLatin1Char('\n') + satir;
        kisitVar = true;
    }
    // Restriction parameters follow the box parameters, whether or not any restriction line was
    // added.
    s.parametreler.append(kisitParametreleri);
    // A new line keeps the order clause out of a restriction's trailing comment.
    if (!tanim.siralama.isEmpty())
        s.metin += (kisitVar ? QStringLiteral("\nORDER BY ") : QStringLiteral(" ORDER BY ")) +
                   tanim.siralama;
    return s;
}

bool TRehber::RehberCreate(TRehberListType xRehber, QString& sonuc, const QStringList& sListKisit,
                           const QSqlDatabase& db, const TRehberParametreleri& kisitParametreleri) {
    // Cleared first, so a cancelled or empty choice leaves sonuc empty; the result is true only
    // when the form was accepted with a non-empty value.
    sonuc.clear();
    // The form lives on this stack frame; its parent is the window that TPencereDialogService
    // gives.
    TBaseRehberForm pencere(xRehber, db, sListKisit, TPencereDialogService::parentWindow(),
                            kisitParametreleri);
    const TGosterici& g = gosterici();
    // An installed shower runs the form instead of PencereCalistir; when it is empty,
    // PencereCalistir runs the form.
    const int kod = g ? g(pencere) : PencereCalistir(pencere);
    if (kod == QDialog::Accepted)
        sonuc = pencere.sonuc();
    return !sonuc.isEmpty();
}

void TRehber::gostericiKur(TGosterici g) {
    // Replaces the shower for every later RehberCreate; passing an empty function restores
    // PencereCalistir.
    gosterici() = std::move(g);
}
