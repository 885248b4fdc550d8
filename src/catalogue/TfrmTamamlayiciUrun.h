#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

class QStandardItemModel;
class QTableView;
class TAdliIslemler;
struct TAppContext;

// The complementary groups of one product. A double click on a group with members searches
// for exactly those products (through the search page's "TamamlayiciAra") and closes.
class TfrmTamamlayiciUrun : public QDialog {
    Q_OBJECT
public:
    // Reads the product's groups at once; database errors are the caller's.
    TfrmTamamlayiciUrun(const QSqlDatabase& db, const QString& stokKodu, TAdliIslemler* islemler,
                        QWidget* parent = nullptr);

    static const QString GrupSorgusu;
    static const QString KodSorgusu;

    // " ('A','B')": each code in the search's Turkish-letter form, quoted, inner quotes doubled.
    static QString KodListesi(const QStringList& kodlar);

    int grupSayisi() const;
    // What a double click on row `satir` does; false when the group has no members (the
    // window then stays).
    bool grupSec(int satir);

protected:
    void showEvent(QShowEvent* olay) override;

private:
    QSqlDatabase m_db;
    TAdliIslemler* m_islemler;
    QStandardItemModel* m_model;
    QTableView* m_grid;
};

// Registers "TamamlayicilariGoster" {stok kodu}: the product's complementary window, modal over
// anaPencere. The operation reads the context when it runs, so it must outlive it.
void TamamlayiciUrunKaydet(TAppContext& context, QWidget* anaPencere);
