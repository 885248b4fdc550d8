#pragma once

#include "orders/TSiparisKaydedici.h"
#include "shell/TWorkAreaPage.h"

#include <QSqlDatabase>

class QAction;
class QDateEdit;
class QPushButton;
class QTabWidget;
class TSiparisBakiyeGridi;
class TSiparisListesi;

// The order page: the customer's waiting and transferred orders with their lines, and the open
// order balances over a date range; from either list a way back into the basket. Every tab
// reads the server again each time it shows.
class TSiparisSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TSiparisSayfasi(TAppContext& context, QWidget* parent = nullptr);

    void sayfaAcildi() override;
    void AyarlariUygula(const TProperties& ayarlar) override;

    QTabWidget* pgcSiparis() const { return m_pgcSiparis; }
    TSiparisListesi* bekleyenSiparisler() const { return m_bekleyen; }
    TSiparisListesi* onaylanmisSiparisler() const { return m_onaylanmis; }
    TSiparisBakiyeGridi* bakiyeGridi() const { return m_grdSiparisBakiye; }

    // Loads the tab in front.
    void sekmeyiYukle();
    // "Getir": the open order balances between the two dates, as they are.
    void btnSiparisGetirClick();
    // The start's step: the balances, and when there are some the page shows them.
    void SiparisBakiyeGoster();

private:
    void arayuzuKur();
    QWidget* bakiyeSekmesi();
    void siparisleriYukle(TSiparisListesi* liste);
    void oncekiSiparisiSepeteEkle(TSiparisListesi* liste);
    void bakiyeyiSepeteEkle();
    void siparisIslemleri();
    void muadilTiklandi(int satir);
    bool urunSepetteMi(const QString& stokKodu) const;
    // The page's writes, repeated with the same request id after a lost connection.
    TSiparisKaydedici kaydedici() const;
    QString gonderenId() const;
    bool islemCalistir(const QString& ad, const QStringList& argumanlar) const;
    bool girisVar() const;
    bool sayfaOnde() const;
    QSqlDatabase db() const;

    QTabWidget* m_pgcSiparis = nullptr;
    TSiparisListesi* m_bekleyen = nullptr;
    TSiparisListesi* m_onaylanmis = nullptr;
    QWidget* m_tabBakiye = nullptr;
    QDateEdit* m_dtSipBas = nullptr;
    QDateEdit* m_dtSipBit = nullptr;
    QPushButton* m_btnSiparisGetir = nullptr;
    QPushButton* m_btnSiparisIslem = nullptr;
    QAction* m_actSiparisIslem = nullptr;
    TSiparisBakiyeGridi* m_grdSiparisBakiye = nullptr;
};
