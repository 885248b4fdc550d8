#pragma once

#include <QString>
#include <functional>

class QDialog;
class QSqlDatabase;

class TTestVeritabani;

// Writes Kurulum.ini and Ayarlar.ini into a folder so that the program finds the test database
// (and the CA of its server) as it finds the real one. Returns an empty text or the reason it
// could not.
QString TestKurulumuYaz(const QString& klasor, const TTestVeritabani& vt, int girisModu,
                        int terminalNo, const QString& hostEki = QString());

// The login window as a user fills it: user code, password, "Giriş". For the scripted dialog
// service's window "frmGirisEkrani".
std::function<int(QDialog&)> GirisBetigi(const QString& kod, const QString& sifre);

// Whether the connection-log row of a login (its BAGLANTIID) is still open, i.e. not logged out.
bool BaglantiKaydiAcik(const QSqlDatabase& db, int baglantiId);
