#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// Operations one part of the program offers and another calls by name with text arguments
// ("SiparisEkle" with a stock code and its source, "StokHareket" with a code and a name, ...),
// so that pages never include each other. Calling a name nobody registered does nothing, so
// the actions that call one are bound to it (IslemeBagla) and stay disabled until it is
// registered.
class TAdliIslemler : public QObject {
    Q_OBJECT
public:
    using TIslemFonksiyonu = std::function<void(const QStringList&)>;

    using QObject::QObject;

    // An empty function takes the name away again.
    void kaydet(const QString& ad, TIslemFonksiyonu islem);
    bool var(const QString& ad) const { return m_islemler.contains(ad); }
    // False when nothing is registered under the name.
    bool calistir(const QString& ad, const QStringList& argumanlar = {}) const;

signals:
    // An operation was registered or taken away.
    void islemDegisti(const QString& ad);

private:
    QHash<QString, TIslemFonksiyonu> m_islemler;
};
