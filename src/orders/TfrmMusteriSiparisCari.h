#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

class QTableView;
class TSiparisModeli;

// "Müşteri bazında sipariş bakiyeleri": every open order line of the customer in context,
// whatever its date. Read-only.
class TfrmMusteriSiparisCari : public QDialog {
    Q_OBJECT
public:
    TfrmMusteriSiparisCari(const QSqlDatabase& db, const QString& cariKodu,
                           QWidget* parent = nullptr);

    TSiparisModeli* model() const { return m_model; }
    // Reads the list; every show does it. Database errors throw EDatabaseError.
    void Yukle();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    QSqlDatabase m_db;
    QString m_cariKodu;
    TSiparisModeli* m_model;
    QTableView* m_grid;
};
