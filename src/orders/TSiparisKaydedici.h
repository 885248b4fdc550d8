#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// What one press of "Sipariş Gönder" sends to the server; the server takes the ticked basket
// rows of the scope itself.
struct TSiparisIstegi {
    QString cariKodu;
    QString plasiyerMi; // "E" or "H"
    QString plasiyerKodu;
    int terminalNo = 0;
    bool tumu = true; // the whole basket of the customer, not only this user's rows
    QString siparisNotu;
    QString sevkTipi;  // balance follow: "BVAR", "BYOK" or ""
    QString sevkFirma; // the shipment type
    bool nakliye = false;
    QString subeKodu;
    int depoKodu = 0;
    QString gonderenId;
    // Made once per press: every repeat of the call carries the same id, so the server stores
    // the order at most once and answers a repeat with the first call's answer.
    QString talepId;
};

struct TSiparisCevabi {
    int siparisNo = 0;
    QString mesaj;
};

// Stores orders and payment requests on the server, and puts orders and order balances back
// into the basket. A call whose connection is lost is
// repeated with the same request id after reconnecting, as often as `Deneme` allows; any
// other error, and the last lost connection, is thrown as EDatabaseError.
class TSiparisKaydedici {
public:
    // Reopens the connection and binds it to the session again; false when it cannot.
    using TYenidenBaglan = std::function<bool()>;
    static constexpr int Deneme = 3;
    // Storing may wait on busy basket rows this long, in seconds.
    static constexpr int KomutSuresi = 90;

    TSiparisKaydedici(QSqlDatabase db, TYenidenBaglan yenidenBaglan);

    TSiparisCevabi Kaydet(const TSiparisIstegi& istek) const;
    // Records a card payment request for the amount and answers its number.
    int OdemeIstegiKaydet(const TSiparisIstegi& istek, double tutar) const;
    // Every line of order `siparisNo` into its customer's basket, for the session's user
    // (`kayitId`: who the rows are written for); answers the rows written.
    int SiparisiSepeteEkle(int siparisNo, const TSiparisIstegi& istek) const;
    // Cancels the open balance of the product on ERP order `fisNo` and puts it into the basket,
    // both or neither.
    void BakiyeyiSepeteEkle(const QString& cariKodu, const QString& stokKodu, const QString& fisNo,
                            const QString& talepId) const;

    static QString YeniTalepId();

private:
    template <typename TCagri> auto tekrarla(TCagri cagri) const;

    QSqlDatabase m_db;
    TYenidenBaglan m_yenidenBaglan;
};
