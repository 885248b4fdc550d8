#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class TProgramUser;

// "Sipariş Bilgi": the shipment type of the order and, when the server follows balances,
// whether this order's balance is followed. The shipment types are the server's, after a
// first "choose" row; without any the type is typed freely.
class TfrmSiparisBilgi : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisBilgi(const QSqlDatabase& db, const TProgramUser& user, bool bakiyeTakibi,
                     QWidget* parent = nullptr);

    // The chosen or typed shipment type.
    QString sevkSekli() const;
    // "BVAR" or "BYOK"; empty when balances are not followed.
    QString bakiyeTakibi() const;

public slots:
    // "Tamam": refuses the "choose" row and an empty typed type.
    void btnTamamClick();

private:
    void sevkTipleriniYukle(const QSqlDatabase& db, const TProgramUser& user);
    void sevkSekliDegisti();

    bool m_bakiyeTakibi;
    QStandardItemModel* m_qrySevkSekli;
    QGroupBox* m_grbBakiyeTakibi;
    QComboBox* m_cmbBakiyeTakibi;
    QComboBox* m_cmbSevkSekli;
    QLineEdit* m_edtSonSiparis;
    QPlainTextEdit* m_memAciklama;
    QPushButton* m_btnTamam;
};
