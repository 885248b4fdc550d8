#pragma once

#include <QSqlDatabase>
#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QSortFilterProxyModel;
class QTableView;
class TSiparisModeli;
class TSiparisSatirlari;
struct TGridTanimi;

// One order tab: the customer's orders in one approval state above, the lines of the focused
// order ("Stok Bilgileri", by product name) below. Both come from the server each time the tab
// is loaded; nothing is kept between loads.
class TSiparisListesi : public QWidget {
    Q_OBJECT
public:
    // `onay` is the approval flag the tab lists ("H" waiting, "E" transferred); `gridAdi` the
    // order grid's object name, the lines grid's is that + "Detay".
    TSiparisListesi(const QString& onay, const QString& gridAdi, const TGridTanimi& siparisler,
                    const TGridTanimi& satirlar, QWidget* parent = nullptr);

    const QString& onay() const { return m_onay; }
    // Reads the orders of `cariKodu`; their lines only when there is an order. Database errors
    // throw EDatabaseError.
    void yukle(const QSqlDatabase& db, const QString& cariKodu);

    QTableView* siparisGridi() const { return m_siparisGridi; }
    QTableView* satirGridi() const { return m_satirGridi; }
    TSiparisModeli* siparisModeli() const { return m_siparisler; }
    TSiparisModeli* satirModeli() const { return m_satirlar; }
    QMenu* ppSiparisler() const { return m_menu; }
    QAction* mmOncekiSiparis() const { return m_mmOncekiSiparis; }
    // The order number of the focused order; 0 without one.
    int gecerliSiparisNo() const;
    int siparisSayisi() const;
    // The orders the filter row lets through.
    int gorunenSiparisSayisi() const;
    QLineEdit* suzgecSatiri() const { return m_edtSuzgec; }
    // Makes the order of that number the focused one; false when the list has none.
    bool siparisSec(int siparisNo);

signals:
    // "Sipariş içeriğini sepete ekle" on the focused order.
    void oncekiSiparisIstendi();
    // The lines were read from the server (not when there was no order to read them for).
    void satirlarOkundu();

private:
    void satirlariSuz();

    QString m_onay;
    TSiparisModeli* m_siparisler;
    TSiparisModeli* m_satirlar;
    TSiparisSatirlari* m_satirSuzgeci;
    QSortFilterProxyModel* m_siparisSuzgeci;
    QTableView* m_siparisGridi;
    QTableView* m_satirGridi;
    QMenu* m_menu;
    QAction* m_mmOncekiSiparis;
    QLineEdit* m_edtSuzgec;
};
