/*
 * Packs the arguments of the two window operations into ordered string lists and unpacks them, so
 * the writer and the reader stay in step. Each oku accepts short or malformed lists: a missing
 * item reads as an empty string through value(), and an invalid part falls back to the struct's
 * defaults.
 */
#include "urun/UrunPencereArgumanlari.h"

namespace {

const QString Sepet = QStringLiteral("sepet");

} // namespace

QStringList TMuadilArgumanlari::argumanlar() const {
    // The source item is the literal only for the basket; any other caller leaves it empty.
    QStringList a{stokKodu, muadilKodu, sepettenMi ? Sepet : QString()};
    QString kolonlar;
    // Without columns the flag text stays empty, which oku reads as kolonlarVar false. With
    // columns it is seven characters; for example, durum {1,0,0}, bakiye {1,1,0} and factory on
    // give "1001101".
    if (kolonlarVar) {
        for (bool b : durum)
            kolonlar += b ? QLatin1Char('1') : QLatin1Char('0');
        for (bool b : bakiye)
            kolonlar += b ? QLatin1Char('1') : QLatin1Char('0');
        kolonlar += fabrika ? QLatin1Char('1') : QLatin1Char('0');
    }
    a << kolonlar << bakiyeBasligi[0] << bakiyeBasligi[1] << bakiyeBasligi[2];
    return a;
}

TMuadilArgumanlari TMuadilArgumanlari::oku(const QStringList& a) {
    TMuadilArgumanlari m;
    m.stokKodu = a.value(0);
    m.muadilKodu = a.value(1);
    m.sepettenMi = a.value(2) == Sepet;
    const QString kolonlar = a.value(3);
    // A malformed flag text counts as none: the layout decides then.
    m.kolonlarVar = kolonlar.size() == 7;
    if (m.kolonlarVar) {
        for (int i = 0; i < 3; ++i) {
            m.durum[i] = kolonlar.at(i) == QLatin1Char('1');
            m.bakiye[i] = kolonlar.at(3 + i) == QLatin1Char('1');
        }
        m.fabrika = kolonlar.at(6) == QLatin1Char('1');
    }
    for (int i = 0; i < 3; ++i)
        m.bakiyeBasligi[i] = a.value(4 + i);
    return m;
}

QStringList TResimArgumanlari::argumanlar() const {
    QStringList a{stokKodu, stokAdi,
                  sira >= 0 && sira < liste.size() ? QString::number(sira) : QString()};
    // An out-of-range place writes no list at all, so the reader gets exactly three items and no
    // stepping.
    if (a.last().isEmpty())
        return a;
    for (const auto& [kod, ad] : liste)
        a << kod << ad;
    return a;
}

TResimArgumanlari TResimArgumanlari::oku(const QStringList& a) {
    TResimArgumanlari r;
    r.stokKodu = a.value(0);
    r.stokAdi = a.value(1);
    // A trailing code that has no name after it is dropped.
    for (int i = 3; i + 1 < a.size(); i += 2)
        r.liste.append({a.at(i), a.at(i + 1)});
    bool sayi = false;
    const int sira = a.value(2).toInt(&sayi);
    // A place that is not a number or lies outside the pairs drops the whole list; for example,
    // "5" with three pairs gives -1 and an empty list.
    r.sira = sayi && sira >= 0 && sira < r.liste.size() ? sira : -1;
    if (r.sira < 0)
        r.liste.clear();
    return r;
}
