#pragma once

#include <QSqlDatabase>
#include <QString>

// The one place that writes basket rows. Who writes (representative or dealer, terminal,
// record id) is the session's on the server; the server also refuses values no row may hold
// and customers or discounts the session may not give. Errors throw EDatabaseError with the
// server's text.
class TSepetYazici {
public:
    struct TSatir {
        double miktar = 0;
        double cepIsk = 0;
        QString spNot;
        double ozelFiyat = 0;
    };

    // Puts the product into the basket of `cariKodu` and answers the row's key.
    static int Ekle(const QSqlDatabase& db, const QString& cariKodu, const QString& stokKodu,
                    const TSatir& satir);
    // Writes the row `inckeyno` again, which then belongs to the session's user; a row gone
    // meanwhile is refused.
    static void Guncelle(const QSqlDatabase& db, int inckeyno, const TSatir& satir);
    // Sets the quantity of the product in the basket of `cariKodu`: a new row, or the row
    // already there, which keeps its pocket discount, note and special price.
    static void MiktarYaz(const QSqlDatabase& db, const QString& cariKodu, const QString& stokKodu,
                          double miktar);
};
