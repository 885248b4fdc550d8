#pragma once

#include "core/TAppContext.h"

#include <QDialog>
#include <QHash>
#include <QSqlRecord>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TAltToplamSeridi;
class TSiparisModeli;
class TSorgu;

// "Sipariş Detay": one waiting order examined by sales support before it goes to the ERP. The
// server recomputes the order with every change and refuses changes to an order a colleague
// locked, transferred or deleted meanwhile; the window then says why and stays usable.
class TFrmSiparisDetay : public QDialog {
    Q_OBJECT
public:
    TFrmSiparisDetay(TAppContext& context, int siparisNo, QWidget* parent = nullptr);

    int SiparisNo() const { return m_siparisNo; }
    // The order's branch, known once the order loaded with lines.
    int fSubeKodu() const { return m_fSubeKodu; }
    // The header as loaded last; empty before a load or after a failed one.
    const QSqlRecord& baslik() const { return m_baslik; }
    // The transfer's inputs, read by the transfer.
    QString belgeNo() const;
    QDate belgeTarihi() const;
    bool basim() const;
    QString seriNo() const;
    // The chosen representative when the transfer may change it; otherwise the card's.
    QString plasiyerKodu() const;
    QString cevap() const;

    // The named operations the window calls.
    static const QString YaslandirmaIslemi;
    // The waybill merge, opened with the customer code after a transfer when offered.
    static const QString IrsaliyeIslemi;

public slots:
    // Loads the order as on the first showing; false when it did not load.
    bool FormShow();
    void GridSepetDblClick(const QModelIndex& index);
    void SatirSilClick();
    void actMuhasebeOnayExecute();
    void actSiparisSilExecute();
    void btnRehberClick();
    void actTicariExecute();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void arayuzuKur();
    // Reads the header, the lines and (with lines) the balance and the grade; throws.
    bool siparisiYukle();
    void baslikYukle();
    void kalemleriYukle();
    void finansYukle();
    // After a line change: lines, the totals the server recomputed, the grade.
    void yenile();
    void baslikGoster();
    void plasiyerleriYukle();
    QString baslikMetni(const QString& alan) const;
    // Runs one change; a refusal is shown with the server's reason (false), a lost connection
    // goes on to the program.
    bool degisiklikYap(TSorgu& q);

    TAppContext& m_context;
    int m_siparisNo;
    int m_fSubeKodu = 0;
    bool m_gosterildi = false;
    QSqlRecord m_baslik;

    QHash<QString, QLineEdit*> m_alanlar; // header field -> its read-only box
    QComboBox* m_cmbSevkTipi;
    QLineEdit* m_numBorc;
    QLineEdit* m_numAlacak;
    QLineEdit* m_numBakiye;
    QLineEdit* m_edtPuan;
    QToolButton* m_btnRehber;
    QAction* m_actRehber;
    QTableView* m_GridSepet;
    TSiparisModeli* m_qrySiparisDetay;
    TAltToplamSeridi* m_altToplamlar;
    QAction* m_mnSatirSil;
    QPushButton* m_btnSiparisSil;
    QPushButton* m_btnMuhasebeOnay;
    QToolButton* m_btnNetsisAktarim;
    QAction* m_actTicari;
    QLineEdit* m_edtBelgeNo;
    QDateEdit* m_dtSipTarih;
    QCheckBox* m_chkBasim;
    QLineEdit* m_edtSeriNo;
    QWidget* m_lblPlasiyerKodu;
    QComboBox* m_cmbPlasiyerKodu;
    QStandardItemModel* m_qryPlasiyer;
    QLineEdit* m_edtCevap;
};
