#pragma once

#include "core/TAppContext.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <functional>

class QWidget;

// What differs between the desk's transfer and the approval window's.
struct TAktarimSecimi {
    QString belgeNo; // empty: the server takes the next number of `seri`
    QString seri;
    QDate tarih;
    QString plasiyerKodu; // empty: the customer card's representative
    QString cevap;
    bool basim = true;
};

// Transfers waiting orders to the ERP as order documents, one save (one server transaction)
// per order, and prints them.
class TSiparisAktarici {
public:
    // Prints document `belgeNo` of customer `cariKodu`; throws EHata when it cannot.
    using TYazici = std::function<void(const QSqlDatabase& db, const QString& cariKodu,
                                       const QString& belgeNo, QWidget* ust)>;
    // Replaces the printer (tests record instead); answers the one it replaced.
    static TYazici YaziciDegistir(TYazici yazici);

    TSiparisAktarici(TAppContext& context, QWidget* ust);

    // The order header; an empty record when the order is gone.
    QSqlRecord Baslik(int siparisNo) const;
    static bool Bekliyor(const QSqlRecord& baslik);

    // Builds and saves the document of order `siparisNo` and prints it when asked. Answers
    // the document number; throws EHata worded for the user. `gosterilenNo` gets the number the
    // document carries before the save (the given one or, with automatic numbering, the next
    // of the series) so that a failure can show it.
    QString Aktar(int siparisNo, const TAktarimSecimi& secim, QString* gosterilenNo = nullptr,
                  bool sonrakiNoyuGoster = false) const;

    // Prints the document; throws EHata "Sipariş Basılamadı. Hata mesaji: ..." when it cannot.
    void Yazdir(const QString& cariKodu, const QString& belgeNo) const;

    // The desk run over orders `siparisler` (number, lock value), in that order: stops at the
    // first failure with its message. Answers the numbers transferred.
    QList<int> MasaAktar(const QList<std::pair<int, QString>>& siparisler) const;

private:
    TAppContext& m_context;
    QWidget* m_ust;
};
