#pragma once

#include <QColor>
#include <QString>

class TProperties;

// Grid styles of the theme, read by every grid's delegate and model.
struct TGridStilleri {
    QColor baslikYazi;    // StyleHeader
    QColor ilkSatir;      // IlkSatir
    QColor ikinciSatir;   // IkinciSatir
    QColor maliyetSatiri; // MaliyetSatiri
    QColor kampanya;      // StyleKampanya
    QColor secim;         // GridSecim
    QColor secimYazi;
};

// A Windows colour value ($BBGGRR) as a colour.
QColor WindowsRengi(int bgr);

// The program's look, made once from the settings' colours.
class TTema {
public:
    explicit TTema(const TProperties& ayarlar);

    const TGridStilleri& grid() const { return m_grid; }
    // One style sheet for the whole program: windows, toolbars, name bar, grids, editors.
    QString stilSayfasi() const;
    // Applies the style, the palette and the skin to the application.
    void uygula() const;

private:
    QColor m_form, m_formYazi, m_ustBarBas, m_ustBarSon, m_ustBarYazi, m_tusBas, m_tusSon,
        m_isimBarBas, m_isimBarSon, m_isimBarYazi, m_odak;
    QString m_skin;
    TGridStilleri m_grid;
};
