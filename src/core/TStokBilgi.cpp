/*
 * Fills the stock record of one product from three server procedures, each run through TSorgu on
 * the connection the stored callback returns at the moment of the call. BilgiGetir reads the
 * product's prices, status and units for the current user's customer. SepetKotrol looks for the
 * product in that customer's basket and loads the row's quantity, discount, note and record
 * number. SiparisKontrol returns the open-order quantity for any customer code it is given.
 * StokKodu must be set before any of them, and GonderimYeri before SepetKotrol.
 */
#include "core/TStokBilgi.h"

#include "core/DialogService.h"
#include "core/TSorgu.h"
#include "core/uVariables.h"

#include <QLocale>

TStokBilgi::TStokBilgi(TVeritabani veritabani, const TProgramUser* kullanici, QObject* parent)
    : QObject(parent), m_veritabani(std::move(veritabani)), m_kullanici(kullanici) {}

// Without a callback, a default-constructed, invalid connection is handed on rather than calling
// an empty std::function.
QSqlDatabase TStokBilgi::veritabani() const {
    return m_veritabani ? m_veritabani() : QSqlDatabase();
}

// Without a user the customer code is an empty text, which TSorgu still sends as text, not as
// NULL.
QString TStokBilgi::cariKodu() const {
    return m_kullanici ? m_kullanici->CariKodu : QString();
}

bool TStokBilgi::BilgiGetir() {
    TSorgu q(veritabani(), QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"));
    q.param(QStringLiteral("STOK_KODU"), StokKodu).param(QStringLiteral("CARIKOD"), cariKodu());
    q.ac();
    if (q.bos())
        return false;
    // TSorgu finds columns whatever their case, so these upper-case names match the function's
    // columns. Integer fields are read as double and rounded, so a BR1_PAYDA of 11.6 gives 12
    // whatever numeric type the column has.
    auto metin = [&q](const char* ad) { return q.alan(QLatin1String(ad)).toString(); };
    auto tam = [&q](const char* ad) { return qRound(q.alan(QLatin1String(ad)).toDouble()); };
    auto ondalik = [&q](const char* ad) { return q.alan(QLatin1String(ad)).toDouble(); };
    StokAdi = metin("STOK_ADI");
    ListeFiat = ondalik("LISTE_FIAT");
    NetFiat = ondalik("NETMALIYET");
    KdvliNetFiyat = ondalik("KDVNETMALIYET");
    StokDurum = metin("STOK_DURUM");
    StokDurum1 = metin("STOK_DURUM1");
    StokDurum2 = metin("STOK_DURUM2");
    FabrikaDurum = tam("TSTOKDURUM");
    MinSiparis = tam("BR1_PAYDA");
    Image = tam("IMG");
    KoliAdedi = tam("BR2_PAYDA");
    Birim = metin("OLCU_BR1");
    IskontoKisit = tam("KISIT");
    Uyari = metin("UYARI");
    return true;
}

void TStokBilgi::SepetKotrol() {
    TSorgu q(veritabani(), QStringLiteral("EXEC ap_SepetSatiri :STOK_KODU,:CARI_KODU"));
    q.param(QStringLiteral("STOK_KODU"), StokKodu).param(QStringLiteral("CARI_KODU"), cariKodu());
    q.ac();
    // No basket row means the product is new to this basket. Quantity, discount and special price
    // are reset so nothing of the previous product remains, while KayitNumarasi and SatirNot keep
    // their old values.
    if (q.bos()) {
        Yeni = true;
        SiparisMiktar = 0;
        CepIsk = 0;
        OzelFiyat = 0;
        return;
    }
    Yeni = false;
    const double miktar = q.alan(QStringLiteral("miktar")).toDouble();
    // Only a call from the result grid warns the user. The quantity is shown in its shortest form
    // without group separators, so 1500.0 appears as 1500.
    if (GonderimYeri == QLatin1String("liste")) {
        QLocale yerel;
        yerel.setNumberOptions(QLocale::OmitGroupSeparator);
        MesajGoster(QStringLiteral("Bu ürün ") + q.alan(QStringLiteral("kayit_id")).toString() +
                        QStringLiteral(" kullanıcı tarafından ") +
                        yerel.toString(miktar, 'f', QLocale::FloatingPointShortest) +
                        QStringLiteral(" adet eklenmiş değiştirmek üzeresiniz.."),
                    TMesajTipi::Dikkat);
    }
    SiparisMiktar = miktar;
    CepIsk = q.alan(QStringLiteral("cep_isk")).toDouble();
    KayitNumarasi = qRound(q.alan(QStringLiteral("inckeyno")).toDouble());
    SatirNot = q.alan(QStringLiteral("sp_not")).toString();
    OzelFiyat = q.alan(QStringLiteral("OZELFIYAT")).toDouble();
}

double TStokBilgi::SiparisKontrol(const QString& sCariKod) {
    TSorgu q(veritabani(), QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"));
    q.param(QStringLiteral("STOKKODU"), StokKodu).param(QStringLiteral("CARIKODU"), sCariKod);
    q.ac();
    // The answer is 0 both with no row and with a row that has no columns. Otherwise it is the
    // first column, whatever its name.
    if (q.bos() || q.satirlar().first().count() == 0)
        return 0;
    return q.satirlar().first().value(0).toDouble();
}
