/*
 * Logs a connection in through the server's ap_LoginKontrolNew, passing the code, the password
 * digest, the terminal and the staff flag. It fills TDemoGirisi from the first row the procedure
 * returns, or puts the driver's error text in hata when the call fails.
 */
#include "support/DemoGirisi.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

TDemoGirisi DemoGirisi(const QSqlDatabase& db, const QString& kod, int terminal, bool plasiyer,
                       const QString& sifre) {
    TDemoGirisi g;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT SONUC, BAGLANTIID, OTURUM FROM dbo.ap_LoginKontrolNew("
                             "?, ?, ?, ?, false, '', '', '', '', '')"));
    q.addBindValue(kod);
    // The password is sent as the upper-case hex text of its MD5 digest.
    q.addBindValue(QString::fromLatin1(
        QCryptographicHash::hash(sifre.toUtf8(), QCryptographicHash::Md5).toHex().toUpper()));
    q.addBindValue(terminal);
    q.addBindValue(plasiyer);
    if (!q.exec()) {
        g.hata = q.lastError().text();
        return g;
    }
    // When there is no row, sonuc stays -1 and hata stays empty, so kabul() is false with no error
    // text.
    if (!q.next())
        return g;
    g.sonuc = q.value(0).toInt();
    g.baglantiId = q.value(1).toInt();
    g.oturum = q.value(2).toString();
    return g;
}
