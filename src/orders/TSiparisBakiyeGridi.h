#pragma once

#include "core/TAppContext.h"

#include <QSqlRecord>
#include <QTableView>

class QAction;
class QMenu;
class TSiparisModeli;

// The order-balance list (grdSiparisBakiye): one row per open order line, the stock status and
// equivalents as pictures with their hints, the pop-up menu ppSiparisBakiye. What the menu and
// a double click on "Muadil" do belongs to the page; the grid tells it through signals.
class TSiparisBakiyeGridi : public QTableView {
    Q_OBJECT
public:
    explicit TSiparisBakiyeGridi(TAppContext& context, QWidget* parent = nullptr);

    void yukle(const QList<QSqlRecord>& satirlar);
    TSiparisModeli* bakiyeModeli() const { return m_model; }
    int satirSayisi() const;
    int gecerliSatir() const; // -1 without rows
    QVariant deger(int satir, const QString& alan) const;
    QMenu* ppSiparisBakiye() const { return m_menu; }
    // The hint text shown last for a cell (CR separates its lines); empty when none was.
    QString sonIpucu() const { return m_sonIpucu; }
    // The hint of a cell as the grid shows it.
    QString hucreIpucu(const QModelIndex& hucre) const;

signals:
    // A double click on the "Muadil" cell of a row whose product has equivalents.
    void muadilTiklandi(int satir);
    void sepeteEkleIstendi();

protected:
    bool viewportEvent(QEvent* olay) override;
    void contextMenuEvent(QContextMenuEvent* olay) override;

private:
    void menuyuKur();

    TAppContext& m_context;
    TSiparisModeli* m_model;
    QMenu* m_menu = nullptr;
    QAction* m_sepeteEkle = nullptr;
    QAction* m_takipListesi = nullptr;
    QString m_sonIpucu;
};
