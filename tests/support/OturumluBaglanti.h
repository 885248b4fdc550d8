#pragma once

#include <QSqlDatabase>
#include <QString>

#include <map>
#include <memory>

#include "support/DemoGirisi.h"

class TTestVeritabani;

// Gives the user the password "1234" on the terminal (and lets him log in), through the
// fixture's connection `db`; for users the demo data gives another password or none. Returns
// the server's text when it could not.
QString DemoSifresiKur(const QSqlDatabase& db, const QString& kod, bool plasiyer = false,
                       int terminal = 1);

// A connection of its own to a test database copy, logged in through the server's login as a
// demo user, for tests that compare what different sessions see or do. An empty code leaves
// the connection without a session. Closed with the object.
//
// A login ends the older sessions of the same user and terminal: two of these for one user
// need different terminals (staff always log in on terminal 1).
class TOturumluBaglanti {
public:
    explicit TOturumluBaglanti(const TTestVeritabani& vt, const QString& kod = QString(),
                               int terminal = 1, bool plasiyer = false,
                               const QString& sifre = QStringLiteral("1234"));
    ~TOturumluBaglanti();
    TOturumluBaglanti(const TOturumluBaglanti&) = delete;
    TOturumluBaglanti& operator=(const TOturumluBaglanti&) = delete;

    // Open and, when a user was named, logged in; hata() says what failed.
    bool acik() const { return m_acik; }
    const QString& hata() const { return m_hata; }
    QSqlDatabase db() const;
    const TDemoGirisi& giris() const { return m_giris; }

private:
    QString m_ad;
    QString m_hata;
    TDemoGirisi m_giris;
    bool m_acik = false;
};

// Opens `db` again and binds it to the session of token `oturum`, as the program does after a
// lost connection; false when either fails.
bool OturumaYenidenBaglan(QSqlDatabase& db, const QString& oturum);

// Logs the fixture connection of `vt` in as a sales-support account of the test's own
// ("tst_destek", kind 2: it may work for every customer), made on first use. Demo accounts
// logged in on other connections then never end the fixture's session.
TDemoGirisi DestekGirisi(const TTestVeritabani& vt);

// Connections logged in as demo users, one per user, kept until the object goes or kapat():
// a test class asks for the same user many times, and a second login of one user on the same
// terminal would end the first one's session. A code that starts with a letter is staff.
class TOturumlar {
public:
    explicit TOturumlar(const TTestVeritabani& vt) : m_vt(vt) {}
    // The user's connection (terminal 1); an unopened one, with a warning, when the login fails.
    QSqlDatabase db(const QString& kod);
    void kapat() { m_baglantilar.clear(); }

private:
    const TTestVeritabani& m_vt;
    std::map<QString, std::unique_ptr<TOturumluBaglanti>> m_baglantilar;
};
