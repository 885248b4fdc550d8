#pragma once

#include <QSqlDatabase>

class TProperties;

// The server settings: the one row of tb_ayarlar and the currency rates of TB_DOVIZ.
class TAyarOkuyucu {
public:
    // Reads the first row of "select * from tb_ayarlar" into the settings and returns true; an
    // empty table returns false and changes nothing. A missing column throws EDatabaseError
    // naming it, and the settings stay as they were. Only fields are set: the screens apply
    // the values themselves.
    static bool Oku(const QSqlDatabase& db, TProperties& ayarlar);

    // The rate of a currency of TB_DOVIZ; 0 when there is none.
    static double DovizKuru(const QSqlDatabase& db, int dovizId);
};
