#pragma once

#include <QSqlDatabase>
#include <QString>

class TProperties;

// The server settings: the one row of tb_ayarlar and the currency rates of TB_DOVIZ, both as
// the session's procedures answer them.
class TAyarOkuyucu {
public:
    // Every column of the settings row, the secret ones empty.
    static inline const QString Sorgu = QStringLiteral("EXEC ap_Ayarlar");

    // Reads the settings row into the settings and returns true; no row returns false and
    // changes nothing. A missing column throws EDatabaseError naming it, and the settings stay
    // as they were. Only fields are set: the screens apply the values themselves.
    static bool Oku(const QSqlDatabase& db, TProperties& ayarlar);

    // The rate of a currency of TB_DOVIZ; 0 when there is none.
    static double DovizKuru(const QSqlDatabase& db, int dovizId);
};
