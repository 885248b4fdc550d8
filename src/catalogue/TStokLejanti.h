#pragma once

#include "core/TAppContext.h"

#include <QWidget>

class QLabel;
class TProperties;

// The legend above the result grid (Panel12): one entry per stock status, campaign,
// equivalents and complementary icon, and the currency-rate panel pnlDoviz.
class TStokLejanti : public QWidget {
    Q_OBJECT
public:
    explicit TStokLejanti(TAppContext& context, QWidget* parent = nullptr);

    // The equivalents entries follow MuadilVarYok; the currency panel shows the rates of
    // EuroID and DolarID when DovizVisible is on.
    void ayarlariUygula(const TProperties& ayarlar);

    // The rate of one currency as the server answers it; 0 without a row. Database errors throw.
    double dovizKuru(int dovizId) const;
    // A rate as the panel shows it: four decimals.
    static QString kurMetni(double kur);

private:
    QWidget* girdi(const char* ad, const QString& ikon, const QString& metin,
                   const QString& ipucu = {});

    TAppContext& m_context;
    QWidget* m_kampanya;
    QWidget* m_muadilYok;
    QWidget* m_muadilVar;
    QWidget* m_muadilTek;
    QWidget* m_pnlDoviz;
    QLabel* m_pnlEuro;
    QLabel* m_pnlDolar;
};
