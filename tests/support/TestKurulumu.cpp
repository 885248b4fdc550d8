/*
 * Helpers that point the program's setup files at a test database, play a user at the login window
 * and read the connection log. TestKurulumuYaz copies the fixture's program-role connection
 * details into the settings writer. GirisBetigi fills and submits a dialog by its widget names.
 * BaglantiKaydiAcik reads one row of tb_baglanti.
 */
#include "support/TestKurulumu.h"

#include "core/TAyarlarHazirlayici.h"
#include "core/TSorgu.h"
#include "support/TTestVeritabani.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

QString TestKurulumuYaz(const QString& klasor, const TTestVeritabani& vt, int girisModu,
                        int terminalNo, const QString& hostEki) {
    const TBaglantiBilgisi bilgi = vt.baglantiBilgisi();
    TAyarlarGirdisi girdi;
    girdi.klasor = klasor;
    girdi.host = bilgi.host + hostEki;
    girdi.port = QString::number(bilgi.port);
    girdi.dbKullanici = bilgi.kullanici;
    girdi.dbSifre = bilgi.sifre;
    girdi.veritabani = bilgi.veritabani;
    girdi.sunucuSertifikasi = bilgi.sertifika;
    girdi.girisModu = QString::number(girisModu);
    // A terminal number of zero or less leaves the field unset.
    if (terminalNo > 0)
        girdi.terminalNo = QString::number(terminalNo);
    QString hata;
    return TAyarlarHazirlayici::Hazirla(girdi, &hata) ? QString() : hata;
}

std::function<int(QDialog&)> GirisBetigi(const QString& kod, const QString& sifre) {
    return [kod, sifre](QDialog& pencere) {
        pencere.show();
        // The dialog must contain widgets with these three object names.
        pencere.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))->setText(kod);
        pencere.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))->setText(sifre);
        pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
        // The dialog's result is read after the button's handler has run.
        return pencere.result();
    };
}

bool BaglantiKaydiAcik(const QSqlDatabase& db, int baglantiId) {
    TSorgu s(db,
             QStringLiteral("select cikis_zamani is null as acik from tb_baglanti where id = :ID"));
    s.param(QStringLiteral("ID"), baglantiId).ac();
    // No row for the id counts as closed, as does a row whose logout time is set.
    return !s.bos() && s.alan(QStringLiteral("acik")).toBool();
}
