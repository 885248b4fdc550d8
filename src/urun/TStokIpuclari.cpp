/*
 * Holds the fixed Turkish hint texts of product-row cells and the rules that pick one. One table
 * keyed by the normalised status code gives three texts per code: picture description, hint and
 * basket-window text. durumIpucu decides per grid, column and user whether a status cell shows
 * that hint, or tells the caller to fetch the order texts from the server, which siparisMetinleri
 * then joins. The marker, price, campaign, equivalent and complementary hints are separate
 * lookups. The number formatters at the end are also used by TIpucuKaynaklari.
 */
#include "urun/TStokIpuclari.h"

#include "core/TSonucModeli.h"

#include <QHash>
#include <QLocale>
#include <cmath>

const QString TStokIpuclari::CR = QStringLiteral("\r");

namespace {

// One row of the status table: the three texts a status code has in different places.
struct TDurumTanimi {
    QString aciklama; // picture description
    QString ipucu;
    QString sepetMetni;
};

// Built on first use. value() on a missing key returns a default row whose three texts are empty,
// which is how every getter below answers an unknown code.
const QHash<QString, TDurumTanimi>& durumlar() {
    static const QHash<QString, TDurumTanimi> tablo{
        {QStringLiteral("1VAR"),
         {QStringLiteral("Var"), QStringLiteral("Stok Var"), QStringLiteral("Var")}},
        {QStringLiteral("5YOK"),
         {QStringLiteral("Yok"), QStringLiteral("Stok Yok"), QStringLiteral("Yok")}},
        {QStringLiteral("2KRT"),
         {QStringLiteral("Kritik"), QStringLiteral("Stok Kritik Miktarda"),
          QStringLiteral("Kritik")}},
        {QStringLiteral("3YOL"),
         {QStringLiteral("Tedarik Sürecinde"), QStringLiteral("Stok Tedarik Sürecinde"),
          QStringLiteral("Tedarik Sürecinde")}},
        {QStringLiteral("4SU"),
         {QStringLiteral("Sipariş ile"), QStringLiteral("Sipariş Üzerine Getirtilir."),
          QStringLiteral("Sipariş ile")}},
        // The legend label lblStokDurumInfoArayiniz carries the same words.
        {QStringLiteral("3ARA"),
         {QStringLiteral("Arayınız !!"), QStringLiteral("Arayınız.."),
          QStringLiteral("Arayınız !!")}},
        {QStringLiteral("3MAL"),
         {QStringLiteral("Toplama Aşamasında"), QStringLiteral("Mal Kabul Aşamasında."),
          QStringLiteral("Toplama Aşamasında")}},
        {QStringLiteral("3TOP"),
         {QStringLiteral("Fabrikada var"), QStringLiteral("Fabrikada var."),
          QStringLiteral("Toptancıda var")}}};
    return tablo;
}

// Status codes are compared trimmed and upper-cased, so " 1var" matches "1VAR".
QString normal(const QString& kod) {
    return kod.trimmed().toUpper();
}

} // namespace

// Legend order, not the table's: 3ARA, 3MAL and 3TOP come after 5YOK.
const QStringList& TStokIpuclari::durumKodlari() {
    static const QStringList kodlar{QStringLiteral("1VAR"), QStringLiteral("2KRT"),
                                    QStringLiteral("3YOL"), QStringLiteral("4SU"),
                                    QStringLiteral("5YOK"), QStringLiteral("3ARA"),
                                    QStringLiteral("3MAL"), QStringLiteral("3TOP")};
    return kodlar;
}

QString TStokIpuclari::durumMetni(const QString& kod) {
    return durumlar().value(normal(kod)).ipucu;
}

QString TStokIpuclari::durumAciklamasi(const QString& kod) {
    return durumlar().value(normal(kod)).aciklama;
}

QString TStokIpuclari::sepetPenceresiMetni(const QString& kod) {
    return durumlar().value(normal(kod)).sepetMetni;
}

TStokIpuclari::TDurumIpucu TStokIpuclari::durumIpucu(TGrid grid, int kolon, const QString& kod,
                                                     bool plasiyer, bool yoldaSiparisMiktari) {
    const QString k = normal(kod);
    // An unknown code gives neither a text nor a request for order texts.
    if (!durumlar().contains(k))
        return {};
    const bool yolda = k == QLatin1String("3YOL");
    const bool fabrika = k == QLatin1String("3TOP");
    switch (grid) {
    case TGrid::Arama:
        // Further warehouse columns never ask for order texts, and 3TOP shows nothing there.
        if (kolon > 0)
            return {false, fabrika ? QString() : durumMetni(k)};
        // E.g. Arama, column 0, staff, "3TOP", no quantity on the way: no order texts, so the hint
        // is "Fabrikada var.".
        if (plasiyer && (yoldaSiparisMiktari || yolda))
            return {true, {}};
        return {false, durumMetni(k)};
    case TGrid::Sepet:
        // In the basket grid only staff looking at a 3YOL status get the order texts.
        if (plasiyer && yolda)
            return {true, {}};
        return {false, durumMetni(k)};
    case TGrid::SiparisBakiye:
        // In the order-balance grid staff always get the order texts; others get the fixed text,
        // except for 3TOP.
        if (plasiyer)
            return {true, {}};
        return {false, fabrika ? QString() : durumMetni(k)};
    }
    // Reached only for a TGrid value outside the three enumerators.
    return {};
}

QString TStokIpuclari::siparisMetinleri(const QString& gelenSiparis,
                                        const QString& musteriSiparisi) {
    // When one side is empty the CR is still added, so a hint with only the customer text starts
    // with an empty line.
    if (gelenSiparis.isEmpty() && musteriSiparisi.isEmpty())
        return {};
    return gelenSiparis + CR + musteriSiparisi;
}

// These six codes get the other-basket quantity appended by stokIconMetni.
bool TStokIpuclari::stokIconDigerSepetGerekir(const QString& kod) {
    static const QStringList kodlar{QStringLiteral("4"),   QStringLiteral("14"),
                                    QStringLiteral("24"),  QStringLiteral("34"),
                                    QStringLiteral("124"), QStringLiteral("1234")};
    return kodlar.contains(kod.trimmed());
}

// E.g. "14" with "3" gives "Bu Sene almış ve farklı sepetlerde 3 adet  var". A code in neither
// table gives an empty text.
QString TStokIpuclari::stokIconMetni(const QString& kod, const QString& digerSepetMiktari) {
    const QString k = kod.trimmed();
    static const QHash<QString, QString> sabitler{
        {QStringLiteral("1"), QStringLiteral("Bu sene almış")},
        {QStringLiteral("2"), QStringLiteral("Geçen sene almış")},
        {QStringLiteral("3"), QStringLiteral("Sepette var")},
        {QStringLiteral("12"), QStringLiteral("Bu Sene ve geçen sene almış")},
        {QStringLiteral("13"), QStringLiteral("Bu Sene almış ve sepette var")},
        {QStringLiteral("23"), QStringLiteral("Geçen Sene almış ve sepette var")},
        {QStringLiteral("123"), QStringLiteral("Bu Sene, geçen sene almış ve sepette var")}};
    if (sabitler.contains(k))
        return sabitler.value(k);
    static const QHash<QString, QString> basliklar{
        {QStringLiteral("4"), QStringLiteral("Farklı sepetlerde ")},
        {QStringLiteral("14"), QStringLiteral("Bu Sene almış ve farklı sepetlerde ")},
        {QStringLiteral("24"), QStringLiteral("Geçen Sene almış ve farklı sepetlerde ")},
        {QStringLiteral("34"), QStringLiteral("Sepette var ve farklı sepetlerde ")},
        {QStringLiteral("124"), QStringLiteral("Bu Sene, geçen sene almış ve farklı sepetlerde ")},
        {QStringLiteral("1234"),
         QStringLiteral("Bu Sene, geçen sene almış,sepette var ve farklı sepetlerde ")}};
    if (basliklar.contains(k))
        return basliklar.value(k) + digerSepetMiktari + QStringLiteral(" adet  var");
    return {};
}

QString TStokIpuclari::listeFiyatiIpucu(const QList<double>& iskontolar, double netMaliyet,
                                        double kdvliNetMaliyet) {
    QString metin = QStringLiteral("İskonto : %");
    // Only discounts 1 to 7 are read. Zero, negative and NaN rates are skipped. The first three
    // carry a trailing "+", the fourth none, and 5 to 7 a leading one, so {10, 5, 3, 2} gives
    // "10+5+3+2".
    for (int i = 0; i < 7; ++i) {
        const double oran = i < iskontolar.size() ? iskontolar.at(i) : 0.0;
        if (!(oran > 0))
            continue;
        if (i < 3)
            metin += genelSayi(oran) + QLatin1Char('+');
        else if (i == 3)
            metin += genelSayi(oran);
        else
            metin += QLatin1Char('+') + genelSayi(oran);
    }
    // Two CRs leave an empty line between the discounts and the prices.
    metin += CR + CR;
    metin += QStringLiteral("Net Fiyat : ") + binlikIkiOndalik(netMaliyet) + QStringLiteral(" TL");
    metin += CR;
    metin += QStringLiteral("KDV'li Net Fiyat : ") + binlikIkiOndalik(kdvliNetMaliyet) +
             QStringLiteral(" TL");
    return metin;
}

QString TStokIpuclari::satisFiyatiIpucu(double kdvliNetMaliyet) {
    return binlikIkiOndalik(kdvliNetMaliyet);
}

QString TStokIpuclari::kampanyaIpucu(int kampanya) {
    if (kampanya == 1)
        return QStringLiteral("Net Fiyat Kampanyası");
    if (kampanya == 2)
        return QStringLiteral("Yüzde Kampanyası");
    return {};
}

QString TStokIpuclari::muadilIpucu(const QString& kod, bool muadilVarYok) {
    const QString k = kod.trimmed();
    if (k == QLatin1String("1"))
        return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut")
                            : QStringLiteral("Muadili var");
    if (k == QLatin1String("2"))
        return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut değil")
                            : QStringLiteral("Muadili var");
    return {};
}

// Any positive amount counts; zero or negative gives no hint.
QString TStokIpuclari::tamamlayiciIpucu(double tamamlayici) {
    return tamamlayici > 0 ? QStringLiteral("Tamamlayıcısı var") : QString();
}

// Infinity and NaN skip the locale and come from QString::number.
QString TStokIpuclari::genelSayi(double sayi) {
    if (!std::isfinite(sayi))
        return QString::number(sayi);
    QLocale yerel;
    yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    // FloatingPointShortest gives the fewest digits that read back as the same double: 12.5
    // becomes "12,5" with a decimal-comma locale, and 1000 becomes "1000" with no grouping.
    return yerel.toString(sayi, 'f', QLocale::FloatingPointShortest);
}

// Money in hints uses the same format as the result grids.
QString TStokIpuclari::binlikIkiOndalik(double sayi) {
    return TSonucModeli::paraMetni(sayi);
}
