#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QPlainTextEdit;
class QPushButton;

// "Hata Açıklama Ekranı": why the transfer of an order failed, and "Tekrar Dene" to put the
// order back among the waiting ones. The server decides whether it may go back.
class TfrmHataAciklama : public QDialog {
    Q_OBJECT
public:
    TfrmHataAciklama(const QSqlDatabase& db, int siparisNo, const QString& hataMetni,
                     QWidget* parent = nullptr);

public slots:
    // "Tekrar Dene": a refusal is shown; the window closes either way.
    void btnEvetClick();

private:
    QSqlDatabase m_db;
    int m_siparisNo;
    QPlainTextEdit* m_mmHata;
    QPushButton* m_btnEvet;
    QPushButton* m_btnHayir;
};
