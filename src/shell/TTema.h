#pragma once

#include <QColor>
#include <QString>
#include <optional>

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
    // StyleRenk1..3 of the settings; invalid means the grid's own colour.
    QColor renk1, renk2, renk3;
};

// A Windows colour value ($BBGGRR) as a colour.
QColor WindowsRengi(int bgr);

// The settings' default grid colours, for a grid built before the theme.
const TGridStilleri& VarsayilanGridStilleri();
// The background of a cell of a product row, the same in every product grid: the even/odd
// colour, the cost column's own, the campaign colour when `kampanya` is above 0, and the
// colour style of `renk` (1..3), the later rule winning. Invalid when the styles give none.
QColor UrunSatirRengi(const TGridStilleri& stil, int satir, bool maliyetKolonu, double kampanya,
                      int renk);

// The program's look, made once from the settings' colours.
class TTema {
public:
    explicit TTema(const TProperties& ayarlar);

    const TGridStilleri& grid() const { return m_grid; }
    // One style sheet for the whole program: windows, toolbars, name bar, grids, editors.
    QString stilSayfasi() const;
    // Applies the style, the palette and the skin to the application.
    void uygula() const;
    // The three colours the server settings may give; none keeps the default.
    void renkleriAyarla(std::optional<int> renk1, std::optional<int> renk2,
                        std::optional<int> renk3);

private:
    QColor m_form, m_formYazi, m_ustBarBas, m_ustBarSon, m_ustBarYazi, m_tusBas, m_tusSon,
        m_isimBarBas, m_isimBarSon, m_isimBarYazi, m_odak;
    QString m_skin;
    TGridStilleri m_grid;
};
