#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

class QTableView;
class TSonucModeli;

// "Stok SepetListesi": who has one product in the basket, among the customers the session may
// work for (the server's filter).
class TfrmUrunSepetListesi : public QDialog {
    Q_OBJECT
public:
    TfrmUrunSepetListesi(const QSqlDatabase& db, const QString& stokKodu,
                         QWidget* parent = nullptr);

    const QString& fStokKodu() const { return m_fStokKodu; }
    TSonucModeli* model() const { return m_model; }

    // Reads the list; the first show does it. Database errors throw EDatabaseError.
    void Yukle();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    QSqlDatabase m_db;
    QString m_fStokKodu;
    bool m_yuklendi = false;
    TSonucModeli* m_model;
    QTableView* m_grdSepetListesi;
};
