#pragma once

#include <QSqlRecord>

// One row of the list procedure as the search grid gets it, with every column filled; rows
// differ by their number (status codes, icons, campaigns, colours, prices).
QSqlRecord AramaSatiri(int i);
