#pragma once

#include <QObject>

struct TAppContext;
class ISiparisSepeti;
struct TSiparisIstegi;

// "Sipariş Gönder": the checks of the user, the customer and the settings in their order, the
// shipment question, then either the card payment of the basket total or the store of the
// order. Registered as "HemenSiparis"; the basket is read through the context's basket.
class TSiparisGonderici : public QObject {
    Q_OBJECT
public:
    TSiparisGonderici(TAppContext& context, QObject* parent);

    // The whole send; does nothing while a send is running.
    void HemenSiparis();

    // Registers "HemenSiparis" and "VadeKontrol" for the life of `sahip`.
    static void Kaydet(TAppContext& context, QObject* sahip);

private:
    void gonder(ISiparisSepeti& sepet);
    TSiparisIstegi istek(const ISiparisSepeti& sepet, bool nakliye) const;
    void odemeyeYonlendir(const TSiparisIstegi& istek, double tutar);
    void kaydet(ISiparisSepeti& sepet, TSiparisIstegi istek);

    TAppContext& m_context;
    bool m_calisiyor = false;
};
