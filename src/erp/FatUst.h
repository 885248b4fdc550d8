#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

// One line of a new order document, set by the line methods' numbers.
class FatKalem {
public:
    // The ERP stock code of an order line: the code up to "_K".
    static QString ErpStokKodu(const QString& stokKodu);

    explicit FatKalem(const QString& stokKodu) {
        m_alanlar.insert("stok_kodu", ErpStokKodu(stokKodu));
    }
    // Line method `no` := `deger`; throws std::invalid_argument for an unknown number.
    void yaz(int no, const QVariant& deger);
    // Line method `no` as last written (an empty value when never).
    QVariant oku(int no) const;
    const QJsonObject& json() const { return m_alanlar; }

private:
    QJsonObject m_alanlar;
};

// The header of a new order document, set by the header methods' numbers, with its lines.
class FatUst {
public:
    FatUst();
    // Header method `no` := `deger`; throws std::invalid_argument for an unknown number.
    void yaz(int no, const QVariant& deger);
    QVariant oku(int no) const;
    // Document methods 44 and 48 (the customer's condition prices) or 67 (the card's).
    void kosulluYap(bool kosullu) { m_alanlar.insert("kosullu", kosullu); }
    // Document method 26: a new line, returned for its fields.
    FatKalem& kalemEkle(const QString& stokKodu);
    QList<FatKalem>& kalemler() { return m_kalemler; }
    // The whole document as the server's save takes it.
    QJsonObject json() const;

private:
    QJsonObject m_alanlar;
    QJsonArray m_acik;
    QList<FatKalem> m_kalemler;
};
