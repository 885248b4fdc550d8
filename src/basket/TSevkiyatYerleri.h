#pragma once

#include <QGroupBox>
#include <QSqlDatabase>

class QButtonGroup;

// "Sevkiyat Yeri": one choice per branch and warehouse an order can be shipped from.
class TSevkiyatYerleri : public QGroupBox {
    Q_OBJECT
public:
    explicit TSevkiyatYerleri(QWidget* parent = nullptr);

    // The branches of TB_SUBELER with several branches, the settings' own one otherwise.
    void LoadShippingPlaces(const QSqlDatabase& db, bool cokluSube);
    int adet() const;
    // Branch code followed by the warehouse code of the chosen place; empty when none.
    QString secilenDeger() const;
    QString secilenBaslik() const;
    int secilenDepo() const;

private:
    QButtonGroup* m_grup;
};
