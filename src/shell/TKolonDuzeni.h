#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// One flag of the column layout: its column in tb_carisabit / tb_plasiyer, the row of the
// settings window (empty for flags only the distributor sets) and every grid column or
// control it switches, in the search grid, the basket grid and elsewhere.
struct TKolonBayragi {
    QString alan;       // kl_resim, ...
    QString ayarSatiri; // st_resim, ... ; empty for kl_TedarikciDurum
    QString baslik;     // "Resim", ... ; the discount rows take the discount names instead
    QStringList ogeler; // grdAramaViewResim, grdv_spt_ureticikodu, lblGenel1, numGenel1, ...
};

// A user's column layout: 0 hidden (the user may switch it on), 1 shown, 2 hidden and locked.
// It is the session user's own, as the server answers it: a dealer's customer row, a
// representative's login row, whatever customer he works for.
class TKolonDuzeni {
public:
    // Every flag in the order of the settings window; kl_TedarikciDurum comes last.
    static const QList<TKolonBayragi>& bayraklar();
    static bool gorunur(int deger) { return deger != 0 && deger != 2; }

    // Reads the session user's layout; without a row every flag is 0 and the caption empty.
    // Database errors throw EDatabaseError.
    static TKolonDuzeni Oku(const QSqlDatabase& db);
    // Writes the caption, both multipliers and every flag that has a settings row in one call
    // (kl_TedarikciDurum is never sent); the server keeps a locked flag locked.
    void Kaydet(const QSqlDatabase& db) const;

    // Shown or hidden, for every element every flag governs, with the warehouse rule: the
    // second status and balance columns need stokDurum above 1, the third stokDurum 3.
    QList<QPair<QString, bool>> gorunurlukler(int stokDurum) const;

    int bayrak(const QString& alan) const { return m_bayraklar.value(alan.toLower(), 0); }
    void setBayrak(const QString& alan, int deger) { m_bayraklar.insert(alan.toLower(), deger); }

    QString baslik;       // kl_baslik: caption of the selling-price column
    double carpan = 0;    // kl_carpan
    double iskCarpan = 0; // kl_iskcarpan

private:
    QHash<QString, int> m_bayraklar; // by lower-case column name
};
