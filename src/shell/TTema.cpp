/*
 * Turns the settings' Windows colour numbers into the program's look. TTema is built once from
 * TProperties and converts every colour through WindowsRengi. uygula then sets the Fusion style, a
 * palette and the style sheet from stilSayfasi on the whole application. Grids read their colours
 * from a TGridStilleri: through grid(), or through VarsayilanGridStilleri before a theme exists.
 * UrunSatirRengi picks a product cell's background from either, and the three extra colours that
 * renkleriAyarla adds later reach only that function, not the style sheet.
 */
#include "shell/TTema.h"

#include "core/TProperties.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

// The low byte is red, the next byte green and the third blue, so 0x123456 gives red 0x56, green
// 0x34 and blue 0x12. Bits above the third byte are dropped.
QColor WindowsRengi(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

const TGridStilleri& VarsayilanGridStilleri() {
    // Built on the first call only and shared afterwards. renk1..3 stay invalid here, so
    // UrunSatirRengi never applies an extra colour with these defaults.
    static const TGridStilleri stiller = [] {
        TGridStilleri s;
        s.baslikYazi = WindowsRengi(0);
        s.ilkSatir = WindowsRengi(16777215);
        s.ikinciSatir = WindowsRengi(15658734);
        s.maliyetSatiri = WindowsRengi(9156034);
        s.kampanya = WindowsRengi(16776960);
        s.secim = WindowsRengi(6710886);
        s.secimYazi = WindowsRengi(16777215);
        return s;
    }();
    return stiller;
}

QColor UrunSatirRengi(const TGridStilleri& stil, int satir, bool maliyetKolonu, double kampanya,
                      int renk) {
    // Each later step overwrites the earlier one. The cost column's colour replaces the row colour
    // as it is, while the campaign and extra colours replace it only when they are valid. Example:
    // row 3, not the cost column, kampanya 5 and renk 2 with renk2 invalid gives the campaign
    // colour; with renk2 valid it gives renk2.
    QColor sonuc = satir % 2 == 0 ? stil.ilkSatir : stil.ikinciSatir;
    if (maliyetKolonu)
        sonuc = stil.maliyetSatiri;
    if (kampanya > 0 && stil.kampanya.isValid())
        sonuc = stil.kampanya;
    const QColor ozel = renk == 1   ? stil.renk1
                        : renk == 2 ? stil.renk2
                        : renk == 3 ? stil.renk3
                                    : QColor();
    if (ozel.isValid())
        sonuc = ozel;
    return sonuc;
}

// renk1..3 of m_grid are left invalid until renkleriAyarla sets them.
TTema::TTema(const TProperties& a)
    : m_form(WindowsRengi(a.FP_FormColor)), m_formYazi(WindowsRengi(a.FP_FormTextColor)),
      m_ustBarBas(WindowsRengi(a.FP_TopBarColorStart)),
      m_ustBarSon(WindowsRengi(a.FP_TopBarColorStop)),
      m_ustBarYazi(WindowsRengi(a.FP_TopBarTextColor)),
      m_tusBas(WindowsRengi(a.FP_TopBarButtonColorStart)),
      m_tusSon(WindowsRengi(a.FP_TopBarButtonColorStop)),
      m_isimBarBas(WindowsRengi(a.FP_NameBarColorStar)),
      m_isimBarSon(WindowsRengi(a.FP_NameBarColorStop)),
      m_isimBarYazi(WindowsRengi(a.FP_NameBarTextColor)),
      m_odak(WindowsRengi(a.FP_ComponentsFocusColor)), m_skin(a.FP_Skin) {
    m_grid.baslikYazi = WindowsRengi(a.FP_HeaderTextColor);
    m_grid.ilkSatir = WindowsRengi(a.FP_GridFirstColor);
    m_grid.ikinciSatir = WindowsRengi(a.FP_GridNextColor);
    m_grid.maliyetSatiri = WindowsRengi(a.FP_GridCostCoulmn);
    m_grid.kampanya = WindowsRengi(a.FP_GridKmpColor);
    m_grid.secim = WindowsRengi(a.FP_GridActiveColor);
    m_grid.secimYazi = WindowsRengi(a.FP_GridActiveTextColor);
}

QString TTema::stilSayfasi() const {
    // A vertical gradient from bas at the top to son at the bottom, written as a Qt style-sheet
    // colour.
    auto gradyan = [](const QColor& bas, const QColor& son) {
        return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
            .arg(bas.name(), son.name());
    };
    QString s;
    s += QStringLiteral("QMainWindow, QDialog { background-color: %1; color: %2; }\n")
             .arg(m_form.name(), m_formYazi.name());
    // The selectors match widgets by object name, so a toolbar or panel whose objectName changes
    // loses these rules.
    s += QStringLiteral("QToolBar#tbrMain, QToolBar#RzToolbar1, QToolBar#RzToolbar2, "
                        "QToolBar#RzToolbar3, QToolBar#RzToolbar4, QToolBar#RzToolbar8, "
                        "QWidget#pnlToolbar { background: %1; color: %2; border: none; }\n")
             .arg(gradyan(m_ustBarBas, m_ustBarSon), m_ustBarYazi.name());
    // A checked main-toolbar button reverses its gradient and gets a thicker, darker border;
    // hovering uses that same darker colour on a thin border.
    s += QStringLiteral(
             "QToolBar#tbrMain QToolButton, QToolBar#RzToolbar1 QToolButton, "
             "QToolBar#RzToolbar2 QToolButton, QToolBar#RzToolbar3 QToolButton, "
             "QToolBar#RzToolbar4 QToolButton { background: %1; color: %2; border: 1px solid "
             "%3; border-radius: 4px; padding: 3px 6px; margin: 2px; }\n"
             "QToolBar#tbrMain QToolButton:checked { background: %4; border: 2px solid %5; }\n"
             "QToolBar#tbrMain QToolButton:hover { border: 1px solid %5; }\n")
             .arg(gradyan(m_tusBas, m_tusSon), m_ustBarYazi.name(), m_tusSon.darker(130).name(),
                  gradyan(m_tusSon, m_tusBas), m_tusSon.darker(170).name());
    s += QStringLiteral("QWidget#pnlMusteriAdi { background: %1; }\n"
                        "QWidget#pnlMusteriAdi QLabel { color: %2; background: transparent; }\n")
             .arg(gradyan(m_isimBarBas, m_isimBarSon), m_isimBarYazi.name());
    s += QStringLiteral("QHeaderView::section { color: %1; }\n").arg(m_grid.baslikYazi.name());
    s += QStringLiteral("QTableView, QTreeView { background-color: %1; alternate-background-color: "
                        "%2; selection-background-color: %3; selection-color: %4; }\n")
             .arg(m_grid.ilkSatir.name(), m_grid.ikinciSatir.name(), m_grid.secim.name(),
                  m_grid.secimYazi.name());
    s += QStringLiteral("QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus, "
                        "QDateEdit:focus, QPlainTextEdit:focus { background-color: %1; }\n")
             .arg(m_odak.name());
    return s;
}

void TTema::uygula() const {
    // The skin names a dark office look; Fusion with our colours is the closest match.
    Q_UNUSED(m_skin);
    // If Fusion cannot be created, the current style stays and only the palette and the style
    // sheet change.
    if (QStyle* stil = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(stil);
    // The palette is taken from the application after the style change, and only the listed roles
    // are replaced.
    QPalette palet = QApplication::palette();
    palet.setColor(QPalette::Window, m_form);
    palet.setColor(QPalette::WindowText, m_formYazi);
    palet.setColor(QPalette::Base, m_grid.ilkSatir);
    palet.setColor(QPalette::AlternateBase, m_grid.ikinciSatir);
    palet.setColor(QPalette::Highlight, m_grid.secim);
    palet.setColor(QPalette::HighlightedText, m_grid.secimYazi);
    QApplication::setPalette(palet);
    qApp->setStyleSheet(stilSayfasi());
}

void TTema::renkleriAyarla(std::optional<int> renk1, std::optional<int> renk2,
                           std::optional<int> renk3) {
    // An absent value becomes an invalid colour, which UrunSatirRengi treats as no extra colour
    // for that number.
    auto renk = [](std::optional<int> deger) { return deger ? WindowsRengi(*deger) : QColor(); };
    m_grid.renk1 = renk(renk1);
    m_grid.renk2 = renk(renk2);
    m_grid.renk3 = renk(renk3);
}
