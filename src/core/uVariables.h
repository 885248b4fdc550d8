#pragma once

#include "core/TStokBilgi.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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
    QStringList PlasiyerCariKisit;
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

    // Makes a customer the one in context: reads its record from VW_CARI (every text empty
    // when the code is unknown) and tells the screens. Database errors throw EDatabaseError.
    void MusteriYukle(const QSqlDatabase& db, const QString& kod);

signals:
    // The customer in context changed; pages reload what depends on it.
    void cariDegisti();
};
