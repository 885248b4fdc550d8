#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class TProgramUser;

// Stock information of the product selected last, filled for the add-to-basket flow: the
// product's prices and status for the customer in context, and whether (and how) it already
// sits in that customer's basket.
class TStokBilgi : public QObject {
    Q_OBJECT
public:
    using TVeritabani = std::function<QSqlDatabase()>;

    explicit TStokBilgi(QObject* parent = nullptr) : QObject(parent) {}
    TStokBilgi(TVeritabani veritabani, const TProgramUser* kullanici, QObject* parent = nullptr);

    // The company connection (asked for at each use, so a reconnect is followed) and the user
    // whose customer in context the queries use.
    void setVeritabani(TVeritabani veritabani) { m_veritabani = std::move(veritabani); }
    void setKullanici(const TProgramUser* kullanici) { m_kullanici = kullanici; }

    QString StokKodu; // set by the caller
    QString StokAdi;
    double ListeFiat = 0;
    double NetFiat = 0;
    double KdvliNetFiyat = 0;
    QString StokDurum;
    QString StokDurum1;
    QString StokDurum2;
    int FabrikaDurum = 0;
    int MinSiparis = 0; // also the step of the allowed quantities
    bool Yeni = false;  // not yet in the customer's basket
    int Image = 0;
    int KoliAdedi = 0;
    QString Birim;
    double SiparisMiktar = 0;
    double CepIsk = 0;
    int IskontoKisit = 0; // highest pocket discount allowed, percent
    int KayitNumarasi = 0;
    QString GonderimYeri; // set by the caller: "liste" from the result grid
    QString SatirNot;
    QString Uyari; // to be confirmed before adding
    double OzelFiyat = 0;

    // Reads the product for the customer in context. Without a row nothing changes and the
    // answer is false. Database errors throw EDatabaseError.
    bool BilgiGetir();
    // Looks the product up in the customer's basket, whoever entered it; from the result grid
    // the user is told that he is about to change that row. The server refuses a customer the
    // session may not do order work for (EDatabaseError with its message).
    void SepetKotrol();
    // The quantity of the product still open in the customer's orders; 0 without a row.
    double SiparisKontrol(const QString& sCariKod);

private:
    QSqlDatabase veritabani() const;
    QString cariKodu() const;

    TVeritabani m_veritabani;
    const TProgramUser* m_kullanici = nullptr;
};
