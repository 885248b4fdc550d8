/*
 * Maps each column-layout flag to the grid columns and controls it governs, and reads and writes
 * the session user's flag values through two stored procedures. bayraklar() is the one fixed table
 * the other methods walk: Oku fills every flag from the result row, Kaydet sends the settable ones
 * back as one JSON object, and gorunurlukler turns the current values into a shown/hidden pair for
 * every governed element, adding the warehouse rule for the status and balance flags. Flag values
 * live in a hash keyed by lower-case column name, so the case a name is written in does not matter
 * for lookups.
 */
#include "shell/TKolonDuzeni.h"

#include "core/TSorgu.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Builds one table entry from UTF-8 literals, which Turkish captions such as "Ürün Adı" need; the
// elements keep the order given.
TKolonBayragi tanim(const char* alan, const char* satir, const char* baslik,
                    std::initializer_list<const char*> ogeler) {
    TKolonBayragi b;
    b.alan = QString::fromUtf8(alan);
    b.ayarSatiri = QString::fromUtf8(satir);
    b.baslik = QString::fromUtf8(baslik);
    for (const char* oge : ogeler)
        b.ogeler << QString::fromUtf8(oge);
    return b;
}

// The two flags whose elements span several warehouses; gorunurlukler compares against them by
// exact name.
const QString StokDurumuBayragi = QStringLiteral("kl_stok_durumu");
const QString BakiyeBayragi = QStringLiteral("kl_bakiye");

// Within the status and balance flags, the elements of the 2nd and 3rd warehouse end in 1
// and 2; the rest (first columns, the order-balance column) belong to the first.
int depoSirasi(const QString& oge) {
    // Only the last character counts, so grdAramaViewBakiye1 gives 1, grdv_Spt_stokdurum2 gives 2
    // and grdv_sb_StokBakiye gives 0.
    if (oge.endsWith(QLatin1Char('1')))
        return 1;
    if (oge.endsWith(QLatin1Char('2')))
        return 2;
    return 0;
}

} // namespace

const QList<TKolonBayragi>& TKolonDuzeni::bayraklar() {
    // Built once on first call and shared by every caller; its order is the settings window's and
    // also the order of gorunurlukler's output.
    static const QList<TKolonBayragi> liste{
        tanim("kl_resim", "st_resim", "Resim", {"grdAramaViewResim"}),
        tanim("kl_stok_kodu", "st_stok_kodu", "Stok Kodu", {"grdAramaViewstokkodu"}),
        tanim("kl_stok_adi", "st_stok_adi", "Ürün Adı", {"grdAramaViewStokAdi"}),
        tanim("kl_marka", "st_Marka", "Marka", {"grdAramaViewMarka"}),
        tanim("kl_arac", "st_Arac", "Araç", {"grdAramaViewArac"}),
        tanim("kl_ureticikodu", "st_ureticikodu", "Üretici Kodu",
              {"grdAramaViewUreticiKodu", "grdv_spt_ureticikodu"}),
        tanim("kl_muadil", "st_muadil", "Muadil", {"grdAramaViewmuadil"}),
        tanim("kl_stoknot", "st_stokNot", "Stok Not", {"grdAramaViewStokNot"}),
        tanim("kl_tamamlayici", "st_tamamlayici", "Tamamlayıcı ", {"grdAramaViewtamamlayici"}),
        tanim("kl_birim", "st_birim", "Birim", {"grdAramaViewBirim", "grdv_Spt_birim"}),
        tanim("kl_min_siparisadet", "st_minSipAdet", "Min Sip. Adet", {"grdAramaViewMinSipAdet"}),
        tanim("KL_KOLIADEDI", "st_koliadet", "Koli Adet", {"grdAramaViewKoliAdet"}),
        tanim("kl_stok_durumu", "st_stok_durumu", "Stok Durumu",
              {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2",
               "grdv_Spt_stokdurum", "grdv_Spt_stokdurum1", "grdv_Spt_stokdurum2"}),
        tanim("kl_bakiye", "st_bakiye", "Bakiye",
              {"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2",
               "Grdv_Spt_Bakiye", "Grdv_Spt_Bakiye1", "Grdv_Spt_Bakiye2", "grdv_sb_StokBakiye"}),
        tanim("kl_kampanya", "st_kampanya", "Kampanya", {"grdAramaViewKampanya"}),
        tanim("kl_liste_fiyati", "st_liste_fiat", "Liste Fiyatı",
              {"grdAramaViewListeFiyati", "Grdv_Spt_ListeFiyati"}),
        tanim("kl_kampanya_fiyati", "st_kampanya_fiyati", "Kampanya Fiyatı",
              {"grdAramaViewKampanyaFiyati"}),
        tanim("kl_dovizfiat", "st_dovizfiat", "Döviz Fiyatı", {"grdAramaViewDovizFiat"}),
        tanim("kl_doviztipi", "st_doviztipi", "Döviz Tipi", {"grdAramaViewDovizTipi"}),
        tanim("kl_isk1", "st_isk1", "İsk. 1",
              {"grdAramaViewIsk1", "grdv_Spt_isk1", "lblGenel1", "numGenel1"}),
        tanim("kl_isk2", "st_isk2", "İsk. 2",
              {"grdAramaViewIsk2", "grdv_spt_isk2", "lblGenel2", "numGenel2"}),
        tanim("kl_isk3", "st_isk3", "İsk. 3",
              {"grdAramaViewIsk3", "grdv_spt_isk3", "lblGenel3", "numGenel3"}),
        tanim("kl_isk4", "st_isk4", "İsk. 4",
              {"grdAramaViewIsk4", "grdv_spt_isk4", "lblSatir1", "numSatir1"}),
        tanim("kl_isk5", "st_isk5", "İsk. 5",
              {"grdAramaViewIsk5", "grdv_spt_isk5", "lblSatir2", "numSatir2"}),
        tanim("kl_isk6", "st_isk6", "İsk. 6",
              {"grdAramaViewIsk6", "grdv_spt_KmpIsk", "lblSatir3", "numSatir3"}),
        tanim("kl_isk7", "st_isk7", "İsk. 7",
              {"grdAramaViewIsk7", "grdv_spt_isk7", "lblSatir4", "numSatir4"}),
        tanim("kl_net_maliyet", "st_net_maliyet", "Net Maliyet",
              {"grdAramaViewNetMaliyet", "Grdv_Spt_NetFiyat"}),
        tanim("kl_kdv_dahil_net_maliyet", "st_kdv_dahil_net_maliyet", "KDV Dahil Net Maliyet",
              {"grdAramaViewKDVDahilMaliyet", "grdv_Spt_KDVNetFiyat", "Grdv_Spt_KDVNetToplam"}),
        tanim("kl_sizin_fiyatiniz", "st_sizin_fiat", "Sizin Fiyatınız", {"grdAramaViewSizinFiat"}),
        tanim("kl_isk_fiat", "st_isk_fiat", "İsk. Fiyat", {"grdAramaViewIskFiat"}),
        tanim("kl_rafkodu", "st_rafkodu", "Raf Kodu",
              {"grdAramaViewRafKodu", "grdSepetViewRafKodu"}),
        tanim("kl_TedarikciDurum", "", "", {"grdAramaViewFabrikaStok", "grdSepetViewFabrikaStok"}),
    };
    return liste;
}

TKolonDuzeni TKolonDuzeni::Oku(const QSqlDatabase& db) {
    TSorgu q(db, QStringLiteral("EXEC ap_KolonDuzeni"));
    q.ac();
    // Every flag starts at 0, so a layout with no server row still has a hidden, unlocked value
    // for each flag.
    TKolonDuzeni duzen;
    for (const TKolonBayragi& b : bayraklar())
        duzen.setBayrak(b.alan, 0);
    if (q.bos())
        return duzen;
    duzen.baslik = q.alan(QStringLiteral("kl_baslik")).toString();
    duzen.carpan = q.alan(QStringLiteral("kl_carpan")).toDouble();
    duzen.iskCarpan = q.alan(QStringLiteral("kl_iskcarpan")).toDouble();
    for (const TKolonBayragi& b : bayraklar())
        duzen.setBayrak(b.alan, q.alan(b.alan).toInt());
    return duzen;
}

void TKolonDuzeni::Kaydet(const QSqlDatabase& db) const {
    // The object always carries the caption and both multipliers; e.g. a layout with only kl_resim
    // shown sends
    // {"kl_baslik":...,"kl_carpan":...,"kl_iskcarpan":...,"kl_resim":1,"kl_stok_kodu":0,...}.
    QJsonObject alanlar{{QStringLiteral("kl_baslik"), baslik},
                        {QStringLiteral("kl_carpan"), carpan},
                        {QStringLiteral("kl_iskcarpan"), iskCarpan}};
    for (const TKolonBayragi& b : bayraklar()) {
        // The check is on the settings row rather than on a name, so every table entry with an
        // empty row is left out of the object.
        if (!b.ayarSatiri.isEmpty())
            alanlar.insert(b.alan, bayrak(b.alan));
    }
    TSorgu q(db, QStringLiteral("EXEC ap_KolonDuzeniKaydet :ALANLAR"));
    q.param(QStringLiteral("ALANLAR"),
            QString::fromUtf8(QJsonDocument(alanlar).toJson(QJsonDocument::Compact)));
    q.calistir();
}

QList<QPair<QString, bool>> TKolonDuzeni::gorunurlukler(int stokDurum) const {
    QList<QPair<QString, bool>> sonuc;
    for (const TKolonBayragi& b : bayraklar()) {
        // Both 0 and 2 hide the flag's elements here; the lock plays no part in visibility.
        const bool acik = gorunur(bayrak(b.alan));
        const bool depolu = b.alan == StokDurumuBayragi || b.alan == BakiyeBayragi;
        for (const QString& oge : b.ogeler) {
            bool goster = acik;
            // A hidden warehouse flag hides every element; for a shown one each element checks its
            // warehouse. With stokDurum 2 and kl_bakiye 1: grdAramaViewBakiye and
            // grdv_sb_StokBakiye show (0), grdAramaViewBakiye1 shows (1, 2 > 1) and
            // grdAramaViewBakiye2 hides (2 needs 3 or more).
            if (depolu && acik) {
                const int sira = depoSirasi(oge);
                goster = sira == 0 || (sira == 1 && stokDurum > 1) || (sira == 2 && stokDurum >= 3);
            }
            sonuc.append({oge, goster});
        }
        // Two extra pairs follow each warehouse flag's own elements, so a caller applying the list
        // also turns off the fourth-warehouse columns of both grids.
        if (depolu) {
            // The fourth warehouse is never the layout's to show.
            const bool durum = b.alan == StokDurumuBayragi;
            sonuc.append({durum ? QStringLiteral("grdAramaViewStokDurumu3")
                                : QStringLiteral("grdAramaViewBakiye3"),
                          false});
            sonuc.append(
                {durum ? QStringLiteral("grdv_Spt_stokdurum3") : QStringLiteral("Grdv_Spt_Bakiye3"),
                 false});
        }
    }
    return sonuc;
}
