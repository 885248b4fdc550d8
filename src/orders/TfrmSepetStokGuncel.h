#pragma once

#include <QDialog>

#include <array>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

// What the approval window shows of one order line for the edit.
struct TSatirBilgisi {
    int incKeyNo = 0;
    QString stokKodu;
    QString stokAdi;
    double brutFiyat = 0;
    double stokBakiye = 0;
    int koliAdedi = 0;
    double miktar = 0;
    std::array<double, 6> isk{};
};

// "Stok Güncelleme": the quantity and the six discounts of one order line. It only asks; the
// approval window saves. "Güncelle" lets nothing out that the server would refuse anyway.
class TfrmSepetStokGuncel : public QDialog {
    Q_OBJECT
public:
    // `iskontoKapali`: the discounts are shown but may not be changed.
    TfrmSepetStokGuncel(const TSatirBilgisi& satir, bool iskontoKapali, QWidget* parent = nullptr);

    int fIncKeyNo() const { return m_fIncKeyNo; }
    double miktar() const;
    std::array<double, 6> iskontolar() const;

public slots:
    // "Güncelle": closes with OK only for a quantity above zero and discounts from 0 to 100.
    void btnGuncelleClick();

private:
    int m_fIncKeyNo;
    TSatirBilgisi m_ilk;
    QDoubleSpinBox* m_numMiktar;
    std::array<QDoubleSpinBox*, 6> m_numISK{};
    QPushButton* m_btnGuncelle;
    QPushButton* m_btnIptal;
};
