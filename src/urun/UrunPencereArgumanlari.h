#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The text arguments of the named operations "MuadilleriGoster" and "ResimGoster", written and
// read only here so that every caller (search, basket, order balances, add window) and the
// windows agree on their order.

// "MuadilleriGoster" {stok kodu, muadil kodu, kaynak, kolonlar, başlık 1, başlık 2, başlık 3}:
//   kaynak   "sepet" opens the window whatever MuadilUygulama says; anything else follows it;
//   kolonlar seven "0"/"1": the caller's 1st..3rd status columns, 1st..3rd balance columns and
//            its factory-stock column shown; empty when the caller has no such columns, and
//            the window then takes the result grid's layout;
//   başlık   the captions of the caller's 1st..3rd balance columns.
struct TMuadilArgumanlari {
    QString stokKodu;
    QString muadilKodu;
    bool sepettenMi = false;
    bool kolonlarVar = false;
    bool durum[3] = {true, false, false};
    bool bakiye[3] = {false, false, false};
    bool fabrika = false;
    QString bakiyeBasligi[3];

    QStringList argumanlar() const;
    static TMuadilArgumanlari oku(const QStringList& argumanlar);
};

// "ResimGoster" {stok kodu, stok adı, sıra, kod 1, ad 1, kod 2, ad 2, ...}: the product shown
// first and, to step through with "Geri"/"İleri", the caller's list as code/name pairs with the
// shown product's place in it (from 0). Without a list (sıra empty) the arrows do nothing.
struct TResimArgumanlari {
    QString stokKodu;
    QString stokAdi;
    int sira = -1;
    QList<QPair<QString, QString>> liste;

    QStringList argumanlar() const;
    static TResimArgumanlari oku(const QStringList& argumanlar);
};
