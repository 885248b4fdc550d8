#pragma once

#include "core/TAppContext.h"

#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListView;
class QPushButton;
class TSonucModeli;

// The quick customer list (pnlCari) of the basket page: all customers, those with a basket,
// those whose program is online, or a text search, as one card per customer. A double click
// makes the card's customer the one in context.
class TCariListesi : public QWidget {
    Q_OBJECT
public:
    // Exactly one filter is active; Tumu is none of the three buttons.
    enum class TFiltre { Tumu, Sepet, Online, Ara };

    explicit TCariListesi(TAppContext& context, QWidget* parent = nullptr);

    // Fills the cards for the active filter; does nothing while the quick list is switched off
    // in the settings. Database errors throw EDatabaseError.
    void CariListesiYukle();

    TFiltre filtre() const { return m_filtre; }
    // Days after which a due debt counts as overdue (the server settings' value).
    void setVadeGecmisGun(int gun) { m_vadeGecmisGun = gun; }
    int vadeGecmisGun() const { return m_vadeGecmisGun; }
    TSonucModeli* model() const { return m_model; }

    // The list's query for a filter; its parameters are VADE and, for the search filter, ARA.
    static QString SorguMetni(TFiltre filtre);
    // The caption/value lines of one card.
    static QList<QPair<QString, QString>> KartSatirlari(const TSonucModeli& model, int satir);
    // ",0.00;-,0.00" in Turkish: thousands separated, two decimals.
    static QString ParaMetni(double tutar);

signals:
    // A double click loaded this customer with MusteriYukle. The host empties the account
    // statement and shows the status messages.
    void cariSecildi(const QString& cariKodu);

private:
    void filtreSec(TFiltre filtre);
    void dugmeleriGuncelle();
    void kartSecildi(const QModelIndex& index);

    TAppContext& m_context;
    TFiltre m_filtre = TFiltre::Tumu;
    int m_vadeGecmisGun = 0;
    TSonucModeli* m_model;
    QPushButton* m_btnTumCari;
    QPushButton* m_btnSepetCari;
    QPushButton* m_btnOnlineCari;
    QLineEdit* m_edtSepetCari;
    QPushButton* m_btnAraCari;
    QListView* m_cvPersons;
};
