#pragma once

class QAbstractItemModel;
class QDialog;
class QLayout;
class QTableView;
class TSiparisModeli;
class TSonucModeli;

// The look every read-only list of the order page shares: whole rows selected one at a time,
// the definition's widths, no editing. The grid shows `gorunen` (a filter or sort over the
// model) when given, else the model itself.
void SiparisGridiHazirla(QTableView* grid, TSonucModeli* model,
                         QAbstractItemModel* gorunen = nullptr);

// Widens the columns whose caption or values are cut off, never beyond a reasonable width; a
// column only ever grows, so a width the user chose stays.
void KolonlariGenislet(QTableView* grid, const TSiparisModeli* model);

// The button row of the balance windows: "Tamam" on the right, closing the window.
QLayout* TamamSatiri(QDialog* pencere);
// Sizes a balance window to show every column of its grid.
void GrideGoreBoyutla(QDialog* pencere, const QTableView* grid);
