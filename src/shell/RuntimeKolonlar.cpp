/*
 * Holds the column and subtotal definitions of grids built at run time, keyed by the grid's object
 * name, and applies them to matching table views under a root widget. The table is built once on
 * first use and shared by every later call.
 */
#include "shell/RuntimeKolonlar.h"

#include <QHeaderView>
#include <QTableView>
#include <QWidget>

namespace {

// Builds one column definition from UTF-8 literals: caption, field name, width in pixels and
// whether it is a money column.
TKolonTanimi k(const char* baslik, const char* alan, int genislik, bool para = false) {
    return {QString::fromUtf8(baslik), QString::fromUtf8(alan), genislik, para};
}

// A sum subtotal over the field, captioned Toplam unless another caption is given.
TAltToplamTanimi toplam(const char* alan, const char* baslik = "Toplam") {
    return {QString::fromUtf8(alan), TAltToplamTanimi::Toplam, QString::fromUtf8(baslik)};
}

QHash<QString, TGridTanimi> tanimlar() {
    QHash<QString, TGridTanimi> t;
    // Both bonus grids get this same definition, with sums under Tutar and Prim.
    const TGridTanimi prim{{k("Tipi", "TIPI", 100), k("Belge No", "BELGE_NO", 100),
                            k("Tarih", "TARIH", 100), k("Vade", "VADE_TARIHI", 100),
                            k("Cari Kod", "CARI_KOD", 100), k("Cari İsim", "CARI_ISIM", 250),
                            k("Açıklama", "ACIKLAMA", 150), k("Tutar", "TUTAR", 100, true),
                            k("Prim", "PRIM", 100, true)},
                           {toplam("TUTAR"), toplam("PRIM")}};
    t.insert(QStringLiteral("grdPrimView"), prim);
    t.insert(QStringLiteral("grdPlsPrimView"), prim);
    t.insert(QStringLiteral("grdPlsSanalPOSView"),
             {{k("Cari Kod", "cari_kod", 100), k("Cari İsim", "cari_isim", 300),
               k("Plasiyer", "PLASIYER_KODU", 100), k("Tarih", "ISLEMTARIHI", 140),
               k("Banka", "BANKAADI", 120), k("Taksit", "TAKSITSAYISI", 40),
               k("Kart Sahibi", "KARTUZERINDEKIISIM", 100), k("3D", "IS3D", 40),
               k("Tutar", "TUTAR", 80, true)},
              {toplam("TUTAR")}});
    // Besides the total sum, the waybill grid counts rows on the TARIH column under the caption
    // Adet.
    t.insert(
        QStringLiteral("grdIrsaliyeView"),
        {{k("Tarih", "TARIH", 100), k("Belge No", "FATIRS_NO", 100), k("Sevk Tipi", "ACIK4", 200),
          k("Cari Kod", "CARI_KODU", 140), k("Cari İsim", "CARI_ISIM", 300),
          k("Plasiyer Kodu", "PLA_KODU", 100), k("Sevk No", "ACIKLAMA", 60),
          k("Kalem Adedi", "FATKALEM_ADEDI", 50), k("Genel toplam", "GENELTOPLAM", 120, true)},
         {toplam("GENELTOPLAM"),
          {QStringLiteral("TARIH"), TAltToplamTanimi::Adet, QStringLiteral("Adet")}}});
    t.insert(QStringLiteral("grdYaslandirmaHesapView"),
             {{k("Tarih", "tarih", 80), k("Fiş No", "fisno", 120), k("Açıklama", "aciklama", 400),
               k("Vade Tarihi", "vade", 80), k("Tutar", "tutar", 120, true), k("Gün", "gun", 60),
               k("Bakiye", "TOPLAM", 120, true), k("Ortalama", "ORTALAMA", 60, true)},
              {toplam("Tutar", "Tutar"),
               {QStringLiteral("telafi"), TAltToplamTanimi::Maksimum, QStringLiteral("Gün")}}});
    return t;
}

} // namespace

const QHash<QString, TGridTanimi>& RuntimeGridTanimlari() {
    // Function-local static: built on the first call and returned by reference afterwards.
    static const QHash<QString, TGridTanimi> t = tanimlar();
    return t;
}

int CreateRuntimeColumns(QWidget* kok) {
    int kurulan = 0;
    const auto& t = RuntimeGridTanimlari();
    for (auto it = t.cbegin(); it != t.cend(); ++it) {
        // findChild searches the whole subtree by object name, so nested grids are found; names
        // with no grid are skipped and not counted.
        auto* tablo = kok->findChild<QTableView*>(it.key());
        if (!tablo)
            continue;
        // The table is the model's parent, so the model lives as long as the table.
        auto* model = new TSonucModeli(it.value(), tablo);
        tablo->setModel(model);
        tablo->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Width i goes to view column i, in the order the columns are declared.
        for (int i = 0; i < it.value().kolonlar.size(); ++i)
            tablo->setColumnWidth(i, it.value().kolonlar.at(i).genislik);
        ++kurulan;
    }
    return kurulan;
}
