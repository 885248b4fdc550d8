// The search result grid under load: 2,000 generated rows with every column of the list
// procedure, the usual columns shown, then one fill and one full offscreen paint, repeated.
#include "AramaSatiri.h"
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

// 2,000 records from AramaSatiri, built once and reused for every run.
constexpr int SatirSayisi = 2000;
constexpr int Tekrar = 20;
// Only the median of the Tekrar runs is judged against this limit.
constexpr double HedefMs = 150.0;

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is created so the offscreen platform is used and painting needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    QList<QSqlRecord> satirlar;
    satirlar.reserve(SatirSayisi);
    for (int i = 0; i < SatirSayisi; ++i)
        satirlar.append(AramaSatiri(i));

    TAppContext context;
    TAramaGridi grid(context);
    // The widget size fixes the area that grab() paints on every run.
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
        // Cleared before the timer starts, so each timed fill starts from an empty grid and the
        // clearing is not counted.
        grid.temizle();
        QElapsedTimer saat;
        saat.start();
        grid.yukle(satirlar);
        // grab() renders the whole widget into a pixmap, so the timed span is one fill plus one
        // full paint. The time is recorded before the null check, which ends the run with exit
        // code 1.
        const QPixmap resim = grid.grab();
        sureler.append(saat.nsecsElapsed() / 1e6);
        if (resim.isNull())
            return 1;
        // If a path is given as the first argument, the first run's image is saved there; the save
        // comes after timing, so it is not counted.
        if (i == 0 && argc > 1)
            resim.save(QString::fromLocal8Bit(argv[1]));
    }
    std::sort(sureler.begin(), sureler.end());
    // With 20 sorted runs, index 10 is the upper of the two middle values; last() is the slowest
    // run.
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
    // Only the median decides the verdict, and the exit code stays 0 even on FAIL.
    cikti << "| verdict | median within target | " << (ortanca <= HedefMs ? "pass" : "FAIL")
          << " |\n\n";
    return 0;
}
