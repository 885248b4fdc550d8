#pragma once

#include "core/TAppContext.h"

#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <QVariant>
#include <QWidget>
#include <functional>

class QAction;
class TAdliIslemler;
class QCheckBox;
class QMenu;
class QPushButton;
class QTableView;
class TAltToplamSeridi;
class TSiparisModeli;

// "Sipariş Onay": the orders waiting for sales support, refreshed by the shell's timer, with
// the new-order alert, the lock, the approval window and the failed transfers.
class TSiparisOnaySekmesi : public QWidget {
    Q_OBJECT
public:
    // Opens the approval window for one order and returns when it is closed.
    using TSiparisAcici = std::function<void(int siparisNo)>;

    explicit TSiparisOnaySekmesi(TAppContext& context, QWidget* parent = nullptr);
    ~TSiparisOnaySekmesi() override;

    // Reads the list again keeping the focused order, the selection and the scroll position;
    // any failure leaves the rows as they were, silently. Then the new-order alert.
    void yenile();
    // The timer's refresh: only the orders written since the last read, merged into the list,
    // otherwise as yenile(). A whole read when there is no mark yet, the lock filter changed,
    // or every TamOkumaAraligi-th time, which also brings customers' renamed names and orders
    // an administrator removed.
    void degisenleriOku();
    static constexpr int TamOkumaAraligi = 10;

    QTableView* grid() const { return m_grid; }
    TSiparisModeli* model() const { return m_model; }
    TAltToplamSeridi* altToplam() const { return m_altToplam; }
    QMenu* ppHata() const { return m_ppHata; }
    // The order number of the focused row; 0 without one.
    int gecerliSiparisNo() const;
    QList<int> seciliSiparisler() const;
    // Focuses the row of that order; false when it is not listed.
    bool siparisSec(int siparisNo);

    void setSiparisAcici(TSiparisAcici acici) { m_siparisAcici = std::move(acici); }
    // Whether this tab is the one its page shows; the page knows, the tab does not.
    void setOndeMi(std::function<bool()> ondeMi) { m_ondeMi = std::move(ondeMi); }

public slots:
    void btnSiparisAcClick();
    void btnKilitleClick();
    void hataGoster();
    // "Netsis'e Aktar ve Yazdır": the selected unlocked, still waiting orders to the ERP.
    void netsisAktar();

signals:
    // A click on the alert: the page brings this tab to the front.
    void oneGetirIstendi();

private:
    void listeyiGoster(const QList<QSqlRecord>& satirlar);
    void yeniSiparisUyarisi();
    QVariant kilitSuzgeci() const;
    void oneGetir();
    int gecerliSatir() const;
    QString deger(int satir, const QString& alan) const;
    QWidget* gezginKur();

    TAppContext& m_context;
    TSiparisModeli* m_model;
    QTableView* m_grid;
    TAltToplamSeridi* m_altToplam;
    QPushButton* m_btnSiparisAc;
    QPushButton* m_btnYenile;
    QPushButton* m_btnKilitle;
    QCheckBox* m_chkSes;
    QCheckBox* m_chkMesaj;
    QCheckBox* m_chkKilit;
    QMenu* m_ppHata;
    QAction* m_mnHataGoster;
    QAction* m_mnNetsisAktar;
    QAction* m_mnCariKopyala;
    TSiparisAcici m_siparisAcici;
    std::function<bool()> m_ondeMi;
    QPointer<TAdliIslemler> m_islemler;
    // The server's change mark of the last read and the lock filter it was read with.
    QString m_isaret;
    QVariant m_isaretSuzgeci;
    int m_kismiOkuma = 0; // merged refreshes since the last whole read
};
