#pragma once

#include "shell/TKolonDuzeni.h"

#include <QDialog>
#include <QSqlDatabase>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TProperties;

// "Ayarlar": the user's own column layout. Every flag the distributor did not lock is a row
// to tick; the selling-price caption and its two multipliers go with it.
class TfrmKolonAyar : public QDialog {
    Q_OBJECT
public:
    // The item data of a row of kategori_ek_bilgiler: the row name (st_resim, ...) and the
    // flag it edits (kl_resim, ...).
    static constexpr int SatirAdiRol = Qt::UserRole + 1;
    static constexpr int BayrakRol = Qt::UserRole + 2;

    // The layout is the session user's own, whoever the screens work for.
    TfrmKolonAyar(const QSqlDatabase& db, const TProperties* ayarlar, QWidget* parent = nullptr);

    // Reads the layout into the rows; runs by itself on the first showing. Database errors
    // throw EDatabaseError.
    void yukle();
    // Writes the layout and closes the window; on a database error it throws and stays open.
    void Kaydet();

    const TKolonDuzeni& duzen() const { return m_duzen; }

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void satirlariDoldur();
    void sonrakiSatir();

    QSqlDatabase m_db;
    const TProperties* m_ayarlar;
    TKolonDuzeni m_duzen;
    bool m_yuklendi = false;
    QTableWidget* m_izgara;
    QLineEdit* m_edtBaslik;
    QDoubleSpinBox* m_numCarpan;
    QDoubleSpinBox* m_numIskCarpan;
    QLineEdit* m_edtStokDurum;
    QPushButton* m_btnKaydet;
    QPushButton* m_btnIptal;
};
