/*
 * Turns the search panel's criteria into what the search needs: whether anything is set, the EXEC
 * text of the list procedure with its named parameters, a log summary and a not-found message.
 * aramaMetni is the single filter on the quick text, and every other method reads the quick text
 * only through it, so a text without a letter or digit counts nowhere. parametreler binds the
 * placeholders of sorguMetni by the same names, and bos keeps empty texts from reaching the server
 * as NULL.
 */
#include "catalogue/TAramaKriterleri.h"

namespace {

// An empty text must reach the server as '' and not as NULL, which a null QString becomes.
QString bos(const QString& metin) {
    return metin.isNull() ? QStringLiteral("") : metin;
}

} // namespace

// The text comes back unchanged, blanks included, as soon as one letter or digit is found: "  ab "
// stays "  ab ", while " -. " gives an empty string.
QString TAramaKriterleri::aramaMetni() const {
    for (const QChar c : metin) {
        if (c.isLetterOrNumber())
            return metin;
    }
    return {};
}

bool TAramaKriterleri::kriterVar() const {
    if (!aramaMetni().isEmpty())
        return true;
    for (const QString* metinler : {&anaMetin, &alt1Metin, &alt2Metin, &marka, &aracModel,
                                    &grupKodu, &orjinalKodu, &aracMarka, &muadil, &tamamlayici}) {
        // A supplier typed as blanks filters nothing on the server either.
        if (!metinler->trimmed().isEmpty())
            return true;
    }
    // Of the combo indexes only durumIndex is checked here; the category combos count only through
    // their texts above, so a selected category with an empty text sets nothing.
    return durumIndex != -1 || kampanya || yeni || ldYedek;
}

// The placeholders follow the procedure's parameter order; parametreler supplies a value for each
// one under the same name.
QString TAramaKriterleri::sorguMetni(const QString& listProcName) {
    return QStringLiteral("EXEC ") + listProcName +
           QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                          ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
}

QList<QPair<QString, QVariant>> TAramaKriterleri::parametreler(const QString& cariKod,
                                                               bool plasiyer) const {
    // The first main-category item is the blank one: it means any category.
    const QString anaGrup = anaIndex < 1 ? QString() : anaDeger + QLatin1Char('%');
    // Unlike the main category, index 0 of the sub-categories and of the status passes its value
    // through; only -1 sends an empty text.
    auto secim = [](int index, const QString& deger) { return index == -1 ? QString() : deger; };
    return {
        {QStringLiteral("METIN"), bos(aramaMetni())},
        {QStringLiteral("MARKA"), bos(marka)},
        {QStringLiteral("CARIKOD"), bos(cariKod)},
        {QStringLiteral("ANAGRUP"), bos(anaGrup)},
        {QStringLiteral("ALTGRUP1"), bos(secim(alt1Index, alt1Deger))},
        {QStringLiteral("ALTGRUP2"), bos(secim(alt2Index, alt2Deger))},
        {QStringLiteral("ARACMARKA"), bos(aracMarka)},
        {QStringLiteral("ARACMODEL"), bos(aracModel)},
        {QStringLiteral("MUADIL"), bos(muadil)},
        {QStringLiteral("TAMAMLAYICI"), bos(tamamlayici)},
        {QStringLiteral("STOKDURUM"), bos(secim(durumIndex, durumDeger))},
        {QStringLiteral("KMP"), kampanya},
        {QStringLiteral("YENI"), yeni},
        {QStringLiteral("ISPLASIYER"), plasiyer},
    };
}

QString TAramaKriterleri::logMetni() const {
    // A literal rather than a default QString, so a summary with no parts is empty but not null.
    QString sonuc = QStringLiteral("");
    // Each non-empty value adds "[label]->{value} " with a trailing space; an empty value adds
    // nothing.
    auto parca = [&sonuc](const char* etiket, const QString& deger) {
        if (!deger.isEmpty())
            sonuc += QLatin1Char('[') + QString::fromUtf8(etiket) + QStringLiteral("]->{") + deger +
                     QStringLiteral("} ");
    };
    parca("Hızlı Arama", aramaMetni());
    parca("Araç Marka", aracMarka);
    parca("Araç Model", aracModel);
    // The blank status item is a choice, but not one worth logging.
    if (durumIndex > 0)
        sonuc += QStringLiteral("[Stok Durumu]->{") + durumAciklama + QStringLiteral("} ");
    parca("Tedarikçi", marka);
    parca("Ana Ürün Grubu", anaMetin);
    parca("Alt Ürün Grubu 1", alt1Metin);
    parca("Alt Ürün Grubu 2", alt2Metin);
    // The flags carry no value, so an x marks them; ldYedek never appears in the log.
    if (kampanya)
        sonuc += QStringLiteral("[Kampanya]->{x} ");
    if (yeni)
        sonuc += QStringLiteral("[Yeni]->{x} ");
    parca("Muadil", muadil);
    parca("Orjinal Kodu", orjinalKodu);
    parca("Grup Kodu", grupKodu);
    return sonuc;
}

// For marka "ABC", kampanya set and quick text "filtre" this builds "ABC Markalı  Kampanyalı
// filtre aramalı  ürün bulunamadı.. ".
QString TAramaKriterleri::bulunamadiMesaji() const {
    QString mesaj;
    if (!marka.isEmpty())
        mesaj = marka + QStringLiteral(" Markalı ");
    if (kampanya)
        mesaj += QStringLiteral(" Kampanyalı ");
    if (yeni)
        mesaj += QStringLiteral(" Yeni ");
    const QString aranan = aramaMetni();
    if (!aranan.isEmpty())
        mesaj += QLatin1Char(' ') + aranan + QStringLiteral(" aramalı ");
    // The closing words are added only when some piece was, so a search by category or vehicle
    // alone yields an empty message.
    if (!mesaj.isEmpty())
        mesaj += QStringLiteral(" ürün bulunamadı.. ");
    return mesaj;
}
