#pragma once

#include <QString>

// What sending an order reads from the basket page and asks of it, so that the orders part
// never reaches into the page. The basket page puts itself into the program context.
class ISiparisSepeti {
public:
    virtual ~ISiparisSepeti() = default;

    // Grand total of the ticked rows of the scope, as the basket was last read.
    virtual double genelToplam() const = 0;
    // Whether the basket as last read holds at least one row.
    virtual bool satirVar() const = 0;
    // "Tüm Sepet": the whole basket of the customer, not only this user's rows.
    virtual bool tumSepet() const = 0;
    virtual QString siparisNotu() const = 0;
    virtual void siparisNotunuTemizle() = 0;
    // The chosen shipping place: its caption and its value, the one-character branch code
    // followed by the warehouse code; and the warehouse as a number.
    virtual QString sevkiyatYeriBasligi() const = 0;
    virtual QString sevkiyatYeriDegeri() const = 0;
    virtual int sevkiyatDeposu() const = 0;
    // Reads the basket again.
    virtual void sepetiYenile() = 0;
};
