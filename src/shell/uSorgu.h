#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The confirmation window: a question answered "Evet" or "Hayır".
class TfrmSorgu : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSorgu(QWidget* parent = nullptr);
    void hazirla(const QString& soru);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_lblMesaj;
    QPushButton* m_btnEvet;
    QPushButton* m_btnHayir;
};
