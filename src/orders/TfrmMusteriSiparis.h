#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

class QTableView;
class TAltToplamSeridi;
class TSiparisModeli;

// "Müşteri Sipariş Bakiyeleri": one product's open order lines of every customer the session
// may work for, with the sums of the quantities under them. Read-only.
class TfrmMusteriSiparis : public QDialog {
    Q_OBJECT
public:
    TfrmMusteriSiparis(const QSqlDatabase& db, const QString& stokKodu, QWidget* parent = nullptr);

    const QString& fStokKodu() const { return m_fStokKodu; }
    TSiparisModeli* model() const { return m_model; }
    TAltToplamSeridi* altToplamlar() const { return m_altToplamlar; }
    // Reads the list; every show does it. Database errors throw EDatabaseError.
    void Yukle();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    QSqlDatabase m_db;
    QString m_fStokKodu;
    TSiparisModeli* m_model;
    QTableView* m_grid;
    TAltToplamSeridi* m_altToplamlar;
};
