#pragma once

#include <QDialog>

class QLabel;
class TProperties;

// Tells whether the presence port and the database port of the server answer.
class TfrmTransfer : public QDialog {
    Q_OBJECT
public:
    static constexpr int VarlikPortu = 10255;

    TfrmTransfer(const TProperties& ayarlar, QWidget* parent = nullptr);
    // Runs both tests and shows their pictures; done on show.
    void denetle();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    const TProperties& m_ayarlar;
    QLabel* m_imgZeltoON;
    QLabel* m_imgZeltoOFF;
    QLabel* m_imgSQLON;
    QLabel* m_imgSQLOFF;
};
