#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// Operations one part of the program offers and another calls by name with text arguments
// ("SiparisEkle" with a stock code and its source, "StokHareket" with a code and a name, ...),
// so that pages never include each other. Calling a name nobody registered does nothing.
class TAdliIslemler {
public:
    using TIslemFonksiyonu = std::function<void(const QStringList&)>;

    void kaydet(const QString& ad, TIslemFonksiyonu islem) {
        m_islemler.insert(ad, std::move(islem));
    }
    bool var(const QString& ad) const { return m_islemler.contains(ad); }
    // False when nothing is registered under the name.
    bool calistir(const QString& ad, const QStringList& argumanlar = {}) const {
        const TIslemFonksiyonu islem = m_islemler.value(ad);
        if (!islem)
            return false;
        islem(argumanlar);
        return true;
    }

private:
    QHash<QString, TIslemFonksiyonu> m_islemler;
};
