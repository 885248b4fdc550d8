#pragma once

#include "core/GridRolleri.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <QString>

// One column of a result grid: caption, the result field it shows, width, money format.
struct TKolonTanimi {
    QString baslik;
    QString alan;
    int genislik = 100;
    bool para = false;
};

// A footer summary under a grid.
struct TAltToplamTanimi {
    enum Tur { Toplam, Adet, Maksimum };
    TAltToplamTanimi(QString alan_ = {}, Tur tur_ = Toplam, QString baslik_ = {})
        : alan(std::move(alan_)), tur(tur_), baslik(std::move(baslik_)) {}

    QString alan;
    Tur tur = Toplam;
    QString baslik; // shown in front of the value
    // The column whose field this is shows the summary; empty: the column of `alan`.
    QString kolon;
    // "#,##0.00": sums and maxima keep both decimals instead of dropping zero ones.
    bool ikiHane = false;

    const QString& gosterenAlan() const { return kolon.isEmpty() ? alan : kolon; }
};

struct TGridTanimi {
    QList<TKolonTanimi> kolonlar;
    QList<TAltToplamTanimi> altToplamlar;
};

// A grid model over a snapshot of result rows, showing the defined columns.
class TSonucModeli : public QAbstractTableModel, public IKayitKaynagi {
    Q_OBJECT
public:
    explicit TSonucModeli(TGridTanimi tanim, QObject* parent = nullptr);

    void yukle(const QList<QSqlRecord>& satirlar);
    const TGridTanimi& tanim() const { return m_tanim; }
    QVariant deger(int satir, const QString& alan) const;
    // The footer value of one summary, already formatted ("#,###.##" for sums and maxima, or
    // "#,##0.00" when the summary asks for both decimals).
    QString altToplam(const TAltToplamTanimi& ozet) const;
    // The same summary as a number: the count of rows, or the sum or maximum of the field.
    double altToplamDegeri(const TAltToplamTanimi& ozet) const;
    const QList<QSqlRecord>& kayitlar() const override { return m_satirlar; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // ",0.00;-,0.00": thousands separated, two decimals.
    static QString paraMetni(double tutar);

private:
    TGridTanimi m_tanim;
    QList<QSqlRecord> m_satirlar;
};
