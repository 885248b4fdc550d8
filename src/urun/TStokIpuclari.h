#pragma once

#include <QList>
#include <QString>

// The texts of the coded cells of product rows, without any server: what a stock status,
// purchase/basket marker, price, campaign, equivalents or complementary cell says when the
// mouse rests on it. The server-backed parts come in as arguments.
class TStokIpuclari {
public:
    static const QString CR; // the line break inside hints

    // The eight stock status codes, in the order of the legend and the filter.
    static const QStringList& durumKodlari();
    // Hint text of a status code ("Stok Var", ...); empty for any other value.
    static QString durumMetni(const QString& kod);
    // What the status picture stands for ("Var", "Tedarik Sürecinde", ...).
    static QString durumAciklamasi(const QString& kod);
    // The text of the add-to-basket window ("Var", "Toptancıda var", ...).
    static QString sepetPenceresiMetni(const QString& kod);

    enum class TGrid { Arama, Sepet, SiparisBakiye };
    // What a status cell shows as hint: a fixed text, or the order texts of the row's product
    // (the incoming and the customer order text, which need the server).
    struct TDurumIpucu {
        bool siparisMetinleri = false;
        QString metin;
    };
    // kolon 0 is the first (main) status column, 1..3 the further warehouses.
    static TDurumIpucu durumIpucu(TGrid grid, int kolon, const QString& kod, bool plasiyer,
                                  bool yoldaSiparisMiktari);
    // The two order texts as one hint; empty when both are empty.
    static QString siparisMetinleri(const QString& gelenSiparis, const QString& musteriSiparisi);

    // "Alım / Sepet" markers. The codes with a 4 need the other baskets' quantity first.
    static bool stokIconDigerSepetGerekir(const QString& kod);
    static QString stokIconMetni(const QString& kod, const QString& digerSepetMiktari = {});

    // "İskonto : %10+..." with the net prices; iskontolar holds discounts 1 to 7 (missing ones
    // count as 0).
    static QString listeFiyatiIpucu(const QList<double>& iskontolar, double netMaliyet,
                                    double kdvliNetMaliyet);
    // The selling-price hint: the KDV-included net cost.
    static QString satisFiyatiIpucu(double kdvliNetMaliyet);

    static QString kampanyaIpucu(int kampanya);
    // "1" an equivalent is in stock, "2" none is; without the in-stock split both say the same.
    static QString muadilIpucu(const QString& kod, bool muadilVarYok);
    static QString tamamlayiciIpucu(double tamamlayici);

    // The shortest text of a number (10, 12,5), without thousands separators.
    static QString genelSayi(double sayi);
    // "###,##0.00": thousands separated, two decimals.
    static QString binlikIkiOndalik(double sayi);
};
