#pragma once

#include "core/TSonucModeli.h"

#include <QHash>
#include <QString>

class QWidget;

// The grids whose columns are made at start rather than designed: the two bonus grids, the
// representatives' card-payment grid, the waybill grid and the aging account grid.
const QHash<QString, TGridTanimi>& RuntimeGridTanimlari();

// Gives every grid of the table that exists under the root its columns (headers centred,
// money columns formatted); returns how many grids it set up.
int CreateRuntimeColumns(QWidget* kok);
