#pragma once

#include "core/TAppContext.h"

#include <QSqlRecord>
#include <QTableView>

class QMenu;
class TSepetModeli;

// The basket grid (grdSepetView): one row per basket row of the basket procedure, its named
// columns, icons, hints, colours, footer and context menu (ppSepet). What the menu items and
// double clicks do to the basket is the page's; the grid tells it through signals.
class TSepetGridi : public QTableView {
    Q_OBJECT
public:
    explicit TSepetGridi(TAppContext& context, QWidget* parent = nullptr);
    ~TSepetGridi() override;

    // Replaces the rows; the row whose INCKEYNO is `anahtar` becomes current, else the row at
    // `yedekSatir` (the last one when fewer are left), in the column `kolon` where it can.
    void yukle(const QList<QSqlRecord>& satirlar, int anahtar = -1, int yedekSatir = 0,
               int kolon = -1);
    bool acik() const;
    int satirSayisi() const;
    int gecerliSatir() const; // -1 without rows
    QVariant deger(int satir, const QString& alan) const;
    int gecerliAnahtar() const; // INCKEYNO of the current row, -1 without one
    bool satirVar() const;

    // Named columns; false for a name the grid does not have. The colour columns never show.
    bool kolonGorunurlugu(const QString& kolonAdi, bool gorunur);
    bool kolonGorunurMu(const QString& kolonAdi) const;
    bool kolonBasligi(const QString& kolonAdi, const QString& baslik);
    QString kolonBasligi(const QString& kolonAdi) const;
    QString kolonAdi(int kolon) const;
    int kolonNo(const QString& kolonAdi) const;

    // The footer's text under a column ("T.Miktar" sum, row count); empty under the others.
    QString altBilgi(const QString& kolonAdi) const;
    // This build's look: large status icons, bold row fonts of size 10.
    void firmaAyarlariniUygula();

    // The footer strip; the grid's owner places it right below the grid.
    QWidget* altBilgiSeridi() const;
    QMenu* ppSepet() const;
    // The hint text shown last for a cell (CR separates its lines); empty when none was.
    QString sonIpucu() const;
    TSepetModeli* sepetModeli() const;

signals:
    void satirSilIstendi();
    void miktarDegistirIstendi();
    void farkliCariyeAktarIstendi();
    // A double click: on the equivalents column with equivalents, on the picture column with
    // a picture, or (kolonAdi empty) on any other cell of a row.
    void ciftTiklandi(const QString& kolonAdi, int satir);
    // The user ticked or unticked the "Onay" of a row.
    void onayIstendi(int satir, bool onay);

protected:
    bool viewportEvent(QEvent* olay) override;
    void contextMenuEvent(QContextMenuEvent* olay) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Ozel;
    Ozel* d;

    QString hucreIpucu(const QModelIndex& hucre) const;
    void menuyuKur();
    void stokKoduKopyala();
    void satirYukseklikleriniAyarla();
    void darKolonlariGenislet();
};
