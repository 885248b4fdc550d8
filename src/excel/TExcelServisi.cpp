/*
 * Connects the grid export commands to the spreadsheet writer. The constructor registers the
 * "ExcelAktar" operation and the lookup-window hook, and the destructor replaces both with empty
 * functions so neither can call a deleted service. SaveToExcel and ExportViewToExcel choose a
 * source: what the grid shows, or the records behind a view. They turn the name into an .xlsx name
 * and hand both to aktar. aktar calls ExcelYaz plainly, or, for large sources when a busy window
 * exists, with a progress callback that can stop the export. Exports started from menus go through
 * hataIsleyerek, which reports their errors instead of letting them escape.
 */
#include "excel/TExcelServisi.h"

#include "core/AppException.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "excel/ExcelOgesi.h"
#include "excel/IAktarimKaynagi.h"
#include "excel/TGridKaynagi.h"
#include "excel/TKayitKaynagi.h"
#include "excel/TSaveDialogExcel.h"
#include "shell/uBaseRehberForm.h"
#include "shell/uListeMain.h"
#include "shell/uPreloader.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QTableView>

namespace {

const QString IslemAdi = QStringLiteral("ExcelAktar");

// A menu item's export must not end the menu's handler: errors go where uncaught ones go.
template <typename F> void hataIsleyerek(F&& is) {
    try {
        is();
    } catch (const EHata& hata) {
        HataIsle(hata.sinifAdi(), hata.metin());
    } catch (const std::exception& hata) {
        HataIsle(QStringLiteral("Exception"), QString::fromLocal8Bit(hata.what()));
    }
}

} // namespace

TExcelServisi::TExcelServisi(QWidget* anaPencere, TAdliIslemler* islemler, TfrmPreloader* mesgul)
    : QObject(anaPencere), m_anaPencere(anaPencere), m_islemler(islemler), m_mesgul(mesgul),
      m_saveDialog(new TSaveDialogExcel(this)) {
    setObjectName(QStringLiteral("ExcelServisi"));
    // Without an operations registry there is no "ExcelAktar" operation, but the lookup-window
    // hook below is still installed.
    if (m_islemler)
        m_islemler->kaydet(IslemAdi, [this](const QStringList& a) { ExcelAktar(a); });
    // The hook ignores its text argument and exports only the grid it is given.
    TBaseRehberForm::excelAktariciKur(
        [this](QTableView* grid, const QString&) { hataIsleyerek([&] { SaveToExcel(grid); }); });
}

TExcelServisi::~TExcelServisi() {
    if (m_islemler)
        m_islemler->kaydet(IslemAdi, {});
    TBaseRehberForm::excelAktariciKur({});
}

TExcelServisi* TExcelServisi::kur(TfrmListeMain& anaPencere) {
    auto* servis = new TExcelServisi(&anaPencere, anaPencere.context().islemler,
                                     anaPencere.context().preloader);
    // The service is the connection's context object, so the lambda, which holds the main window
    // by reference, stops being called once the service is gone; items are shown only when a user
    // is logged in.
    connect(&anaPencere, &TfrmListeMain::baslangicBitti, servis, [&anaPencere] {
        if (const TProgramUser* kullanici = anaPencere.context().user)
            ExcelOgeleriniGoster(&anaPencere, *kullanici);
    });
    return servis;
}

// Worked cases: "C:/a/rapor.xls" gives "C:/a/rapor.xlsx", "veri" gives "veri.xlsx", and ".gizli"
// (dot at index 0) gives ".gizli.xlsx".
QString TExcelServisi::xlsxAdi(const QString& secilen) {
    const QFileInfo bilgi(secilen);
    QString ad = bilgi.fileName();
    const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden name, not an extension.
    if (nokta > 0)
        ad.truncate(nokta);
    // The folder is cut from the original string rather than rebuilt, so a relative path and its
    // separators come back unchanged.
    const QString klasor = secilen.left(secilen.size() - bilgi.fileName().size());
    return klasor + ad + QStringLiteral(".xlsx");
}

void TExcelServisi::aktar(const IAktarimKaynagi& kaynak, const QString& dosyaAdi) {
    // With BuyukAktarim at 10000, a 9999-row source is written without progress, and so is any
    // source when there is no busy window.
    if (kaynak.satirSayisi() < BuyukAktarim || !m_mesgul) {
        ExcelYaz(kaynak, dosyaAdi);
        return;
    }
    // The destructor of this guard ends the progress display on every exit, including an exception
    // thrown by ExcelYaz; the QPointer skips it if the busy window was deleted meanwhile.
    struct TBitir {
        QPointer<TfrmPreloader> pencere;
        ~TBitir() {
            if (pencere)
                pencere->ilerlemeBitir();
        }
    } bitir{m_mesgul};
    m_mesgul->ilerlemeBaslat(kaynak.satirSayisi());
    // Returning false once the busy window is gone or its ilerleme reports a stop makes ExcelYaz
    // abandon the file.
    ExcelYaz(kaynak, dosyaAdi,
             [this](int yapilan, int) { return m_mesgul && m_mesgul->ilerleme(yapilan); });
}

void TExcelServisi::SaveToExcel(QAbstractItemView* grid) {
    if (!grid)
        return;
    // An empty name means the dialog was cancelled, and nothing is written.
    const QString secilen = m_saveDialog->Execute();
    if (secilen.isEmpty())
        return;
    const TGridKaynagi kaynak(grid);
    aktar(kaynak, xlsxAdi(secilen));
}

void TExcelServisi::ExportViewToExcel(QAbstractItemView* view, const QString& dosyaAdi) {
    if (!view || dosyaAdi.isEmpty())
        return;
    // When the model, possibly behind proxies, keeps its result records, all of their fields are
    // exported rather than the visible columns.
    if (const QList<QSqlRecord>* kayitlar = TKayitKaynagi::modelinKayitlari(view->model())) {
        const TKayitKaynagi kaynak(*kayitlar);
        aktar(kaynak, xlsxAdi(dosyaAdi));
        return;
    }
    // A model without records behind it has no fields beyond what the grid shows.
    const TGridKaynagi kaynak(view);
    aktar(kaynak, xlsxAdi(dosyaAdi));
}

// Only the first argument is used; findChild searches every descendant of the main window, and an
// unknown name or a missing window does nothing.
void TExcelServisi::ExcelAktar(const QStringList& argumanlar) {
    const QString ad = argumanlar.value(0);
    QAbstractItemView* grid =
        m_anaPencere && !ad.isEmpty() ? m_anaPencere->findChild<QAbstractItemView*>(ad) : nullptr;
    if (!grid)
        return;
    hataIsleyerek([&] { SaveToExcel(grid); });
}
