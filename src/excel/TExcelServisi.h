#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class IAktarimKaynagi;
class QAbstractItemView;
class TAdliIslemler;
class TfrmListeMain;
class TfrmPreloader;
class TProgramUser;
class TSaveDialogExcel;

// The one export of grids to spreadsheet files, owned by the main window. Every grid's
// "Excel'e Aktar" comes here: through the named operation "ExcelAktar" with the grid's object
// name, or, for the lookup windows, through their hook.
class TExcelServisi : public QObject {
    Q_OBJECT
public:
    // From this many rows on, the busy window shows the progress and can stop the export.
    static constexpr int BuyukAktarim = 10000;

    // `anaPencere`: under it "ExcelAktar" finds grids by name; `mesgul`: the busy window (may be
    // null); `islemler`: where "ExcelAktar" is offered (may be null).
    TExcelServisi(QWidget* anaPencere, TAdliIslemler* islemler, TfrmPreloader* mesgul);
    ~TExcelServisi() override;

    // The main window's service, made its child; the items declared with ExcelOgesiEkle are
    // shown to their users once the start sequence is over.
    static TExcelServisi* kur(TfrmListeMain& anaPencere);

    TSaveDialogExcel* SaveDialogExcel() const { return m_saveDialog; }

    // Asks for a file name and writes what the grid shows, to that name with ".xlsx". A
    // cancelled dialog does nothing. Errors throw EDosyaHatasi.
    void SaveToExcel(QAbstractItemView* grid);
    // Writes every field of the records behind the view, in field order, headed by the field
    // names, every record, to the name with ".xlsx". Errors throw EDosyaHatasi.
    void ExportViewToExcel(QAbstractItemView* view, const QString& dosyaAdi);
    // "ExcelAktar" {grid object name}: SaveToExcel of that grid; its errors go to the program's
    // error handler.
    void ExcelAktar(const QStringList& argumanlar);

    // The chosen name with its extension replaced by ".xlsx" (added when it has none).
    static QString xlsxAdi(const QString& secilen);

private:
    void aktar(const IAktarimKaynagi& kaynak, const QString& dosyaAdi);

    QPointer<QWidget> m_anaPencere;
    QPointer<TAdliIslemler> m_islemler;
    QPointer<TfrmPreloader> m_mesgul;
    TSaveDialogExcel* m_saveDialog;
};
