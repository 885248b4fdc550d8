/*
 * Keeps operations by name; registering an empty function removes the name, and every change emits
 * islemDegisti so that bound actions can update.
 */
#include "core/TAdliIslemler.h"

void TAdliIslemler::kaydet(const QString& ad, TIslemFonksiyonu islem) {
    if (islem)
        m_islemler.insert(ad, std::move(islem));
    else
        m_islemler.remove(ad);
    emit islemDegisti(ad);
}

bool TAdliIslemler::calistir(const QString& ad, const QStringList& argumanlar) const {
    // An unknown name gives an empty function, so the call returns false without running anything.
    const TIslemFonksiyonu islem = m_islemler.value(ad);
    if (!islem)
        return false;
    islem(argumanlar);
    return true;
}
