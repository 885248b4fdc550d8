// The search result grid under load: 2,000 generated rows with every column of the list
// procedure, the usual columns shown, then one fill and one full offscreen paint, repeated.
#include "catalogue/TAramaGridi.h"
#include "core/TAppContext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPixmap>
#include <QSqlField>
#include <QSqlRecord>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int SatirSayisi = 2000;
constexpr int Tekrar = 20;
constexpr double HedefMs = 150.0;

QSqlRecord satir(int i) {
    QSqlRecord r;
    auto ekle = [&r](const char* ad, const QVariant& deger) {
        QSqlField alan(QLatin1String(ad), deger.metaType());
        alan.setValue(deger);
        r.append(alan);
    };
    static const char* durumlar[] = {"1VAR", "2KRT", "3YOL", "4SU", "5YOK", "3ARA", "3MAL", "3TOP"};
    static const char* ikonlar[] = {"",   "1",  "2",  "3",   "4",   "12",  "13",  "14",
                                    "23", "24", "34", "123", "124", "234", "1234"};
    const QString kod = QStringLiteral("ST-%1").arg(i, 6, 10, QLatin1Char('0'));
    ekle("IMG", i % 3 == 0 ? 1 : 0);
    ekle("stok_kodu", kod);
    ekle("stok_adi", QStringLiteral("FREN BALATASI ÖN TAKIM %1 ŞANZIMAN İÇİN").arg(i));
    ekle("STOKNOT", i % 7 == 0 ? 1 : 0);
    ekle("uretici_kodu", QStringLiteral("OEM%1").arg(i * 13));
    ekle("Marka", QStringLiteral("MARKA %1").arg(i % 40));
    ekle("ACIKLAMA", QStringLiteral("Açıklama %1").arg(i));
    ekle("ACIKLAMA1", QString());
    ekle("ACIKLAMA2", QString());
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
    ekle("stok_bakiye", double(i % 6) - 1);
    ekle("stok_bakiye1", double(i % 5));
    ekle("stok_bakiye2", double(i % 4));
    ekle("stok_bakiye3", 0.0);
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
    ekle("RENK1", i % 13 == 0 ? 1 + i % 3 : 0);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    QList<QSqlRecord> satirlar;
    satirlar.reserve(SatirSayisi);
    for (int i = 0; i < SatirSayisi; ++i)
        satirlar.append(satir(i));

    TAppContext context;
    TAramaGridi grid(context);
    grid.resize(1600, 900);
    for (const char* ad : {"grdAramaViewResim",       "grdAramaViewstokkodu",
                           "grdAramaViewStokAdi",     "grdAramaViewStokNot",
                           "grdAramaViewUreticiKodu", "grdAramaViewMarka",
                           "grdAramaViewArac",        "grdAramaViewmuadil",
                           "grdAramaViewtamamlayici", "grdAramaViewBirim",
                           "grdAramaViewMinSipAdet",  "grdAramaViewStokDurumu",
                           "grdAramaViewStokDurumu1", "grdAramaViewFabrikaStok",
                           "grdAramaViewBakiye",      "grdAramaViewBakiye1",
                           "grdAramaViewKampanya",    "grdAramaViewListeFiyati",
                           "grdAramaViewIsk1",        "grdAramaViewIsk2",
                           "grdAramaViewNetMaliyet",  "grdAramaViewKDVDahilMaliyet",
                           "grdAramaViewSizinFiat"})
        grid.kolonGorunurlugu(QLatin1String(ad), true);
    grid.firmaAyarlariniUygula();
    grid.show();

    QList<double> sureler;
    for (int i = 0; i < Tekrar; ++i) {
        grid.temizle();
        QElapsedTimer saat;
        saat.start();
        grid.yukle(satirlar);
        const QPixmap resim = grid.grab();
        sureler.append(saat.nsecsElapsed() / 1e6);
        if (resim.isNull())
            return 1;
        if (i == 0 && argc > 1)
            resim.save(QString::fromLocal8Bit(argv[1]));
    }
    std::sort(sureler.begin(), sureler.end());
    const double ortanca = sureler.at(sureler.size() / 2);
    const double enKotu = sureler.last();

    QTextStream cikti(stdout);
    cikti << "### Search grid: fill + full paint (" << SatirSayisi << " rows, 1600x900, " << Tekrar
          << " runs)\n\n";
    cikti << "| Figure | Target | Result |\n|---|---|---|\n";
    cikti << "| median fill + paint | <= " << HedefMs << " ms | "
          << QString::number(ortanca, 'f', 1) << " ms |\n";
    cikti << "| worst fill + paint | <= " << HedefMs << " ms | " << QString::number(enKotu, 'f', 1)
          << " ms |\n";
    cikti << "| verdict | median within target | " << (ortanca <= HedefMs ? "pass" : "FAIL")
          << " |\n\n";
    return 0;
}
