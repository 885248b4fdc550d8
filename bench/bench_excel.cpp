// The export of grids to spreadsheet files: the search grid with 2,000 rows and its usual
// columns, and a list of 100,000 rows by 20 columns (texts, numbers, dates) through the busy
// window, each from the menu's operation to the file in place. The peak memory is the rise of
// the process's peak resident size over the export.
#include "AramaSatiri.h"
#include "catalogue/TAramaGridi.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "excel/TExcelServisi.h"
#include "shell/uPreloader.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

// Rows generated for the search grid; the same count is used when the median is checked against
// AramaHedefMs.
constexpr int AramaSatirSayisi = 2000;
// The search grid is exported this many times; only the median of the runs is judged against the
// target, and the slowest run is printed for information.
constexpr int AramaTekrar = 10;
constexpr double AramaHedefMs = 300.0;
// 100,000 rows by 20 columns gives 2,000,000 cells for the large export, each produced on demand
// by TUretilenListe::data.
constexpr int BuyukSatir = 100000;
constexpr int BuyukKolon = 20;
constexpr double BuyukHedefMs = 5000.0;
// Limit for the rise in peak resident size during the large export, in MB (1024 kB each, as
// computed below).
constexpr double BuyukHedefMb = 200.0;

// A long list whose rows take no memory of their own: the values come from small tables, as
// a model hands out values it holds. Every fourth column a text, then a whole number, an
// amount, a date.
class TUretilenListe : public QAbstractTableModel {
public:
    // Builds only Cesit texts and Cesit dates, each a day after the one before, so the model's
    // memory stays fixed however many rows it reports.
    TUretilenListe() {
        for (int i = 0; i < Cesit; ++i) {
            m_metinler << QStringLiteral("ÜRÜN %1 ŞANZIMAN İÇİN ÖN TAKIM").arg(i);
            m_tarihler << QDate(2020, 1, 1).addDays(i);
        }
    }
    // A valid parent gets zero rows and zero columns, so the model is a flat table; only the top
    // level reports BuyukSatir rows and BuyukKolon columns.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : BuyukSatir; }
    int columnCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : BuyukKolon;
    }
    // Every other role gets an empty QVariant. The index n cycles through the small tables: row
    // 1500, column 3 gives n = 1503 % 1000 = 503, and since 3 % 4 is 3 the cell is the date
    // m_tarihler[503].
    QVariant data(const QModelIndex& i, int rol) const override {
        if (rol != Qt::DisplayRole && rol != Qt::EditRole)
            return {};
        const int n = (i.row() + i.column()) % Cesit;
        switch (i.column() % 4) {
        case 0:
            return m_metinler.at(n);
        case 1:
            // Whole number from the position, e.g. row 10, column 5 gives 75.
            return i.row() * 7 + i.column();
        case 2:
            // Depends only on the row, so every amount column of a row holds the same value, e.g.
            // row 4 gives 1235.56.
            return 1234.56 + i.row() * 0.25;
        default:
            return m_tarihler.at(n);
        }
    }
    // Horizontal display headers are numbered from one ("Kolon 1" to "Kolon 20"); vertical headers
    // and other roles go to the base class.
    QVariant headerData(int b, Qt::Orientation o, int rol) const override {
        if (o == Qt::Horizontal && rol == Qt::DisplayRole)
            return QStringLiteral("Kolon %1").arg(b + 1);
        return QAbstractTableModel::headerData(b, o, rol);
    }

private:
    // Size of both value tables; the modulo in data keeps n below it.
    static constexpr int Cesit = 1000;
    QStringList m_metinler;
    QList<QDate> m_tarihler;
};

// kB of a line of /proc/self/status ("VmHWM", "VmRSS"); -1 without it.
qint64 durumKb(const char* ad) {
    // The whole status file is read and split into lines, and the first line starting with the
    // name and a colon is used, e.g. "VmHWM:   51200 kB" gives 51200. The result is -1 when the
    // file cannot be opened or no line matches.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bas = QByteArray(ad) + ':';
    for (const QByteArray& satir : f.readAll().split('\n')) {
        if (satir.startsWith(bas))
            return satir.mid(bas.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Sets the peak back to the present size; false where the kernel does not allow it.
bool tepeyiSifirla() {
    // On Linux, writing "5" to clear_refs resets the peak resident size to the current one. This
    // returns true only when the file opens and the single byte is written.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

QString ms(double d) {
    // One decimal place, e.g. 123.456 gives "123.5 ms".
    return QString::number(d, 'f', 1) + QStringLiteral(" ms");
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is created so the platform plugin is chosen from it and no display
    // is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The directory and the exported files in it are removed when klasor is destroyed; if it could
    // not be created, the run stops with exit code 1.
    QTemporaryDir klasor;
    if (!klasor.isValid())
        return 1;

    QWidget ana;
    TAdliIslemler islemler;
    // The busy window, the service, the search grid and the large view all sit under ana as their
    // parent.
    auto* mesgul = new TfrmPreloader(&ana);
    TExcelServisi servis(&ana, &islemler, mesgul);
    TScriptedDialogService dialoglar;
    // Queues the target path in dialoglar.dosyaAdlari, then times the ExcelAktar operation on the
    // grid named by grid. The result is the time in milliseconds, or -1 when no file exists at
    // that path afterwards.
    auto aktar = [&](const QString& grid, const QString& ad) {
        dialoglar.dosyaAdlari << klasor.filePath(ad);
        QElapsedTimer saat;
        saat.start();
        // The grid is passed by its object name, so the names set below must match the strings
        // given to aktar.
        islemler.calistir(QStringLiteral("ExcelAktar"), {grid});
        // Nanoseconds divided by 1e6 give milliseconds with a fractional part.
        const double sure = saat.nsecsElapsed() / 1e6;
        return QFileInfo::exists(klasor.filePath(ad)) ? sure : -1.0;
    };

    QList<QSqlRecord> satirlar;
    for (int i = 0; i < AramaSatirSayisi; ++i)
        satirlar.append(AramaSatiri(i));
    TAppContext context;
    auto* arama = new TAramaGridi(context, &ana);
    arama->setObjectName(QStringLiteral("grdAramaView"));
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
        arama->kolonGorunurlugu(QLatin1String(ad), true);
    arama->yukle(satirlar);
    QList<double> sureler;
    // Any run that leaves no file ends the benchmark with exit code 1 before anything is printed.
    for (int i = 0; i < AramaTekrar; ++i) {
        const double sure = aktar(QStringLiteral("grdAramaView"), QStringLiteral("arama.xlsx"));
        if (sure < 0)
            return 1;
        sureler.append(sure);
    }
    std::sort(sureler.begin(), sureler.end());
    // Sorted, so index size / 2 is the median. With 10 runs this is index 5, the upper of the two
    // middle values, and last() is the slowest run.
    const double aramaOrtanca = sureler.at(sureler.size() / 2);

    TUretilenListe liste;
    auto* buyuk = new QTableView(&ana);
    buyuk->setObjectName(QStringLiteral("grdBuyukListe"));
    buyuk->setModel(&liste);
    // The peak is reset before the baseline is read. If the reset succeeds, the baseline is the
    // current size. If it fails, the baseline is the earlier peak, so only growth beyond that peak
    // is counted, and the report marks this.
    const bool tepeSifirlandi = tepeyiSifirla();
    const qint64 onceKb = tepeSifirlandi ? durumKb("VmRSS") : durumKb("VmHWM");
    const double buyukSure = aktar(QStringLiteral("grdBuyukListe"), QStringLiteral("buyuk.xlsx"));
    if (buyukSure < 0)
        return 1;
    // The difference in kB over 1024 gives MB, e.g. a rise of 204,800 kB prints as 200.0 MB.
    const double artisMb = (durumKb("VmHWM") - onceKb) / 1024.0;
    const double dosyaMb =
        QFileInfo(klasor.filePath(QStringLiteral("buyuk.xlsx"))).size() / (1024.0 * 1024.0);

    QTextStream cikti(stdout);
    cikti << "### Export to a spreadsheet file: search grid " << AramaSatirSayisi << " rows ("
          << AramaTekrar << " runs), list " << BuyukSatir << " x " << BuyukKolon << "\n\n";
    cikti << "| Figure | Target | Result |\n|---|---|---|\n";
    cikti << "| search grid, median | <= " << AramaHedefMs << " ms | " << ms(aramaOrtanca)
          << " |\n";
    cikti << "| search grid, worst | <= " << AramaHedefMs << " ms | " << ms(sureler.last())
          << " |\n";
    cikti << "| " << BuyukSatir << " x " << BuyukKolon << ", time | <= " << BuyukHedefMs << " ms | "
          << ms(buyukSure) << " |\n";
    cikti << "| " << BuyukSatir << " x " << BuyukKolon << ", peak memory rise"
          << (tepeSifirlandi ? "" : " (over the earlier peak)") << " | <= " << BuyukHedefMb
          << " MB | " << QString::number(artisMb, 'f', 1) << " MB |\n";
    cikti << "| " << BuyukSatir << " x " << BuyukKolon << ", file size | | "
          << QString::number(dosyaMb, 'f', 1) << " MB |\n";
    // Only the search median, the large export time and the memory rise decide the verdict. The
    // worst search run and the file size are reported without a target, and the exit code stays 0
    // even on FAIL.
    const bool gecti =
        aramaOrtanca <= AramaHedefMs && buyukSure <= BuyukHedefMs && artisMb <= BuyukHedefMb;
    cikti << "| verdict | all within target | " << (gecti ? "pass" : "FAIL") << " |\n\n";
    return 0;
}
