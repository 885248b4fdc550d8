#pragma once

#include "support/DemoGirisi.h"

#include <QSqlDatabase>
#include <QString>

class TTestVeritabani;

// Gives the user the password "1234" on the terminal (and lets him log in), through the
// fixture's connection `db`; for users the demo data gives another password or none. Returns
// the server's text when it could not.
QString DemoSifresiKur(const QSqlDatabase& db, const QString& kod, bool plasiyer = false,
                       int terminal = 1);

// A connection of its own to a test database copy, logged in as a demo user through the
// server's login procedure, as a workstation's connection is after its login. Closed with the
// object. Several of them stand for several workstations at once.
class TOturumluBaglanti {
public:
    // The user's terminal 1 password becomes "1234" first when `sifreKur` is set, for users
    // the demo data gives another one or none.
    TOturumluBaglanti(const TTestVeritabani& vt, const QString& kod, bool plasiyer = false,
                      int terminal = 1, bool sifreKur = false);
    ~TOturumluBaglanti();
    TOturumluBaglanti(const TOturumluBaglanti&) = delete;
    TOturumluBaglanti& operator=(const TOturumluBaglanti&) = delete;

    // Whether the connection opened and the login was accepted; hata() tells why not.
    bool acik() const { return m_giris.kabul(); }
    QString hata() const;
    QSqlDatabase db() const;
    const TDemoGirisi& giris() const { return m_giris; }

private:
    QString m_ad;
    TDemoGirisi m_giris;
    QString m_hata;
};
