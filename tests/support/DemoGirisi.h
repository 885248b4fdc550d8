#pragma once

#include <QSqlDatabase>
#include <QString>

// A login through the server's own login procedure on `db`, as the program does it: the
// connection then carries the session of that user. The demo accounts' password is "1234".
struct TDemoGirisi {
    int sonuc = -1;     // SONUC, or -1 when the call failed or answered no row
    int baglantiId = 0; // BAGLANTIID of an accepted login
    QString oturum;     // OTURUM, the session token
    QString hata;       // the server's text when the call failed
    bool kabul() const { return sonuc == 0 && !oturum.isEmpty(); }
};

TDemoGirisi DemoGirisi(const QSqlDatabase& db, const QString& kod, int terminal = 1,
                       bool plasiyer = false, const QString& sifre = QStringLiteral("1234"));
