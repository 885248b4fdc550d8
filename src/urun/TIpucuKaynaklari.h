#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

class TProgramUser;

// The hint texts that come from the server, each asked for at the moment a hint is shown
// (never in advance, never cached). Database errors throw EDatabaseError, except for the stock
// note, whose errors are swallowed.
class TIpucuKaynaklari {
public:
    using TVeritabani = std::function<QSqlDatabase()>;

    TIpucuKaynaklari(TVeritabani veritabani, const TProgramUser* kullanici);

    // Open supplier order lines of the product: "Siparis Tarihi:<date> <n> Adet"; empty when
    // there are none.
    QString GetIncomingOrderText(const QString& stokKodu) const;
    // Open customer order lines, for staff only (the server tells a dealer nothing):
    // "Müşteri Siparişi :<n> Adet".
    QString GetCustomerOrderText(const QString& stokKodu) const;
    // The quantity of the product in other customers' baskets; "0" when there is no row.
    QString GetOtherBasketQuantity(const QString& stokKodu) const;
    QString GetStockNote(const QString& stokKodu) const;
    QString GetSupplierStockNote(const QString& stokKodu) const;

    // Open order lines of the product, supplier (gelen) or customer ones: TARIH and MIKTAR.
    static inline const QString SiparisSorgusu =
        QStringLiteral("EXEC ap_StokSiparisIpucu :STOKKODU,:GELEN");
    // A value of the server as the hint shows it: numbers in their shortest form.
    static QString metin(const QVariant& deger);
    // The same, also for a number the driver hands over as text.
    static QString sayiMetni(const QVariant& deger);

private:
    bool plasiyer() const;
    QString ilkKolon(const QString& sql, const QString& stokKodu, bool plasiyerParametresi,
                     const QString& bosMetin, bool sayisal) const;

    TVeritabani m_veritabani;
    const TProgramUser* m_kullanici;
};
