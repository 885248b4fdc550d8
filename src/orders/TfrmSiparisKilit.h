#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Sipariş Kilitle" / "Sipariş Kilit Aç": locks a waiting order with a password and a reason
// so colleagues leave it alone, or frees it for whoever knows the password. The server keeps
// the password (as a hash) and decides; a refusal is shown and the window stays open.
class TfrmSiparisKilit : public QDialog {
    Q_OBJECT
public:
    // `kilitli`: the order's lock state as the desk listed it ("E" locked, "H" free).
    TfrmSiparisKilit(const QSqlDatabase& db, int siparisNo, const QString& kilitli,
                     const QString& sebep, QWidget* parent = nullptr);

    const QString& fkilit() const { return m_fkilit; }

public slots:
    // "Tamam": nothing happens without a password.
    void btnEvetClick();

private:
    QSqlDatabase m_db;
    int m_siparisNo;
    QString m_fkilit;
    QLineEdit* m_edtSiparisNo;
    QLineEdit* m_edtSifre;
    QPlainTextEdit* m_mmSebep;
    QPushButton* m_btnEvet;
    QPushButton* m_btnHayir;
};
