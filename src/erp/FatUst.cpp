/*
 * Keeps a new order document as JSON. Each yaz call looks its method number up in the header or
 * line table and stores the value under that field's key, and oku reads it back through the same
 * lookup. Header explanation fields go into a 14-slot array instead of the object. json() merges
 * the header fields, that array and each line's object into the one object the save sends.
 */
#include "erp/FatUst.h"

#include "erp/ErpMetotlari.h"

#include <stdexcept>

namespace {

[[noreturn]] void bilinmeyen(const char* nesne, int no) {
    throw std::invalid_argument(std::string(nesne) + " method no. " + std::to_string(no) +
                                " is not part of the document");
}

} // namespace

// Example: "ABC_K2" gives "ABC". Only the first "_K" counts, and a code without it comes back
// whole.
QString FatKalem::ErpStokKodu(const QString& stokKodu) {
    const qsizetype i = stokKodu.indexOf(QStringLiteral("_K"));
    return i < 0 ? stokKodu : stokKodu.left(i);
}

void FatKalem::yaz(int no, const QVariant& deger) {
    const TErpAlan* a = FatKalemAlani(no);
    if (!a)
        bilinmeyen("line", no);
    m_alanlar.insert(QLatin1String(a->anahtar), QJsonValue::fromVariant(deger));
}

QVariant FatKalem::oku(int no) const {
    const TErpAlan* a = FatKalemAlani(no);
    if (!a)
        bilinmeyen("line", no);
    return m_alanlar.value(QLatin1String(a->anahtar)).toVariant();
}

FatUst::FatUst() {
    // Filled so that slots 0..13 exist before yaz or oku index them by acikSirasi.
    for (int i = 0; i < 14; ++i)
        m_acik.append(QString());
}

void FatUst::yaz(int no, const QVariant& deger) {
    const TErpAlan* a = FatUstAlani(no);
    if (!a)
        bilinmeyen("header", no);
    if (a->acikSirasi >= 0)
        m_acik[a->acikSirasi] = deger.toString();
    else
        m_alanlar.insert(QLatin1String(a->anahtar), QJsonValue::fromVariant(deger));
}

QVariant FatUst::oku(int no) const {
    const TErpAlan* a = FatUstAlani(no);
    if (!a)
        bilinmeyen("header", no);
    if (a->acikSirasi >= 0)
        return m_acik.at(a->acikSirasi).toString();
    return m_alanlar.value(QLatin1String(a->anahtar)).toVariant();
}

FatKalem& FatUst::kalemEkle(const QString& stokKodu) {
    m_kalemler.append(FatKalem(stokKodu));
    return m_kalemler.last();
}

QJsonObject FatUst::json() const {
    QJsonObject j = m_alanlar;
    j.insert("acik", m_acik);
    QJsonArray k;
    for (const FatKalem& kalem : m_kalemler)
        k.append(kalem.json());
    j.insert("kalemler", k);
    return j;
}
