#pragma once

#include "core/TStokBilgi.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

// Who is logged in and for which customer the screens work.
class TProgramUser : public QObject {
    Q_OBJECT
public:
    explicit TProgramUser(QObject* parent = nullptr) : QObject(parent) {}

    int KullaniciTipi = 0;
    QString KullaniciKodu;
    QString CariKodu;
    QString PlasiyerKodu;
    QString Plasiyermi = QStringLiteral("H");
    QString CariPlasiyerKodu;
    QString Durumu;
    int TerninalNo = 0;
    QString KosulKodu;
    bool CepIsk = false;
    bool CepIskKisit = false;
    bool SiparisGecebilme = true;
    bool Aramayapsin = true;
    bool KargoLimitAktif = false;
    bool SiparisMessage = false;
    bool PosMessage = false;
    QString TicarisetUser;
    QString TicarisetPassword;
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    QString AyniCari;
    double FYedek = 0;
    QString SYedek;
    bool bYedek = false;
    bool IsOzelFiyat = false;
    QString IadeYetki;

    bool plasiyerMi() const { return Plasiyermi == QLatin1String("E"); }

    // Makes a customer the one in context: the server records the choice on the session and
    // answers the customer's record, then the screens are told. A customer the session may not
    // work for is refused with the server's message (shown unless `sessiz`) and nothing
    // changes. A lost connection throws EDatabaseError.
    bool MusteriYukle(const QSqlDatabase& db, const QString& kod, bool sessiz = false);

signals:
    // The customer in context changed; pages reload what depends on it.
    void cariDegisti();
};
