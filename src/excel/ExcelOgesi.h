#pragma once

#include <QString>

class QAbstractItemView;
class QAction;
class QMenu;
class QObject;
class TProgramUser;
struct TAppContext;

// Who sees a grid's "Excel'e Aktar".
enum class TExcelGorenler {
    Herkes,
    Plasiyerler, // sales representatives
    SatisDestek, // user type 2
};

// Puts "Excel'e Aktar" with the object name `ogeAdi` on a grid's pop-up menu: it exports the
// grid through the main window's export ("ExcelAktar" with the grid's object name), is usable
// only while that is offered, and is shown to `gorenler` (hidden from the others until the
// logged-in user is known). A grid needs nothing else to be exported.
QAction* ExcelOgesiEkle(QMenu* menu, QAbstractItemView* grid, const QString& ogeAdi,
                        TExcelGorenler gorenler, const TAppContext& context);

// Shows or hides every item ExcelOgesiEkle made under `kok` for the user.
void ExcelOgeleriniGoster(QObject* kok, const TProgramUser& kullanici);
