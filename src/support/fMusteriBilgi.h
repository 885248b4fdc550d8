#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TProgramUser;

// The customer in context at a glance: name, address, province / district and phone.
class TfrmMusteriBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMusteriBilgi(const TProgramUser& user, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* olay) override;

private:
    QLineEdit* m_edtUnvan;
    QLineEdit* m_edtAdres;
    QLineEdit* m_edtIlIlce;
    QLineEdit* m_edtTelefon;
    QPushButton* m_btnTamam;
    bool m_ortalandi = false;
};
