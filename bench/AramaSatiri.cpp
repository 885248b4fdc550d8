/*
 * Builds one synthetic search-grid row as a QSqlRecord, with fields appended in a fixed order.
 * Each value comes from the row number i through modulo steps or offsets, so neighbouring rows
 * differ but the same i always gives the same row. The lambda ekle gives each field the metatype
 * of its C++ value, so a literal decides the column's type.
 */
#include "AramaSatiri.h"

#include <QSqlField>
#include <QString>

QSqlRecord AramaSatiri(int i) {
    QSqlRecord r;
    // The type follows the expression: `i % 3 == 0 ? 1 : 0` makes an int field and `1.0 + i % 4` a
    // double, so editing a literal changes the column's type.
    auto ekle = [&r](const char* ad, const QVariant& deger) {
        QSqlField alan(QLatin1String(ad), deger.metaType());
        alan.setValue(deger);
        r.append(alan);
    };
    // The three status columns use offsets 0, 3 and 5 into these eight entries, so one row's
    // statuses differ; i = 2 picks indices 2, 5 and 7.
    static const char* durumlar[] = {"1VAR", "2KRT", "3YOL", "4SU", "5YOK", "3ARA", "3MAL", "3TOP"};
    static const char* ikonlar[] = {"",   "1",  "2",  "3",   "4",   "12",  "13",  "14",
                                    "23", "24", "34", "123", "124", "234", "1234"};
    // Zero-padded to six digits: i = 42 gives "ST-000042".
    const QString kod = QStringLiteral("ST-%1").arg(i, 6, 10, QLatin1Char('0'));
    ekle("IMG", i % 3 == 0 ? 1 : 0);
    ekle("stok_kodu", kod);
    ekle("stok_adi", QStringLiteral("FREN BALATASI ÖN TAKIM %1 ŞANZIMAN İÇİN").arg(i));
    ekle("STOKNOT", i % 7 == 0 ? 1 : 0);
    ekle("uretici_kodu", QStringLiteral("OEM%1").arg(i * 13));
    ekle("Marka", QStringLiteral("MARKA %1").arg(i % 40));
    ekle("ACIKLAMA", QStringLiteral("Açıklama %1").arg(i));
    // Null strings keep these columns present and typed as QString, but empty.
    ekle("ACIKLAMA1", QString());
    ekle("ACIKLAMA2", QString());
    // i % 15 matches the fifteen entries of ikonlar, so icons repeat every 15 rows and index 0
    // gives an empty string.
    ekle("STOKICON", QString::fromLatin1(ikonlar[i % 15]));
    ekle("arac_marka", QStringLiteral("ARAÇ %1").arg(i % 25));
    ekle("muadil", QString::number(i % 3));
    ekle("muadil_kod", QStringLiteral("M%1").arg(i / 4));
    ekle("tamamlayici", i % 5 == 0 ? 1 : 0);
    ekle("KMP_ACIKLAMA", 0);
    ekle("olcu_br1", QStringLiteral("ADET"));
    ekle("br1_payda", 1.0 + i % 4);
    ekle("br2_payda", 10.0 + i % 20);
    ekle("stok_durum", QString::fromLatin1(durumlar[i % 8]));
    ekle("stok_durum1", QString::fromLatin1(durumlar[(i + 3) % 8]));
    ekle("stok_durum2", QString::fromLatin1(durumlar[(i + 5) % 8]));
    ekle("TSTOKDURUM", i % 4 == 0 ? 1 : 0);
    ekle("GIRISMIK", double(i % 50));
    ekle("CIKISMIK", double(i % 30));
    // The balance runs from -1 to 4, so every sixth row (i = 0, 6, 12, ...) is negative.
    ekle("stok_bakiye", double(i % 6) - 1);
    ekle("stok_bakiye1", double(i % 5));
    ekle("stok_bakiye2", double(i % 4));
    ekle("stok_bakiye3", 0.0);
    // The value is 0 except on multiples of 11, where even i gives 1 and odd i gives 2: i = 11
    // gives 2 and i = 22 gives 1.
    ekle("KAMPANYA", i % 11 == 0 ? 1 + i % 2 : 0);
    ekle("DOV_FIAT", 12.5 + i % 100);
    ekle("DOVIZ_ACIKLAMA", QStringLiteral("EUR"));
    ekle("LISTE_FIAT", 1234.5 + i);
    ekle("STOKPUAN", double(i % 10));
    ekle("STOKPUANDEGER", 0.5 * (i % 10));
    ekle("oran1", 10.0);
    ekle("oran2", 5.0);
    ekle("oran3", 0.0);
    ekle("oran4", 2.0);
    ekle("ORAN5", 0.0);
    ekle("ORAN6", 3.0);
    ekle("ORAN7", 0.0);
    ekle("netmaliyet", 980.25 + i);
    ekle("KDVNETMALIYET", 1176.3 + i);
    ekle("sizin_fiat", 1300.0 + i);
    ekle("ISKFIAT", 1100.0 + i);
    ekle("raf_kodu", QStringLiteral("R-%1").arg(i % 90));
    // The value is nonzero only on multiples of 13: i = 13 gives 2, i = 26 gives 3 and i = 39
    // gives 1.
    ekle("RENK1", i % 13 == 0 ? 1 + i % 3 : 0);
    return r;
}
