#pragma once

#include "core/TAppContext.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <QTableView>
#include <functional>

class QMenu;
class TAramaModeli;

// The result grid of the product search (grdAramaView): one row per product of the list
// procedure, its named columns, icons, hints, colours and context menu.
class TAramaGridi : public QTableView {
    Q_OBJECT
public:
    explicit TAramaGridi(TAppContext& context, QWidget* parent = nullptr);
    ~TAramaGridi() override;

    // Replaces the rows with a search result; the first row becomes current.
    void yukle(const QList<QSqlRecord>& satirlar);
    // Empties the grid (the result is closed).
    void temizle();
    bool acik() const; // a result is loaded (it may be empty)
    int satirSayisi() const;
    int gecerliSatir() const;                             // -1 without rows
    QVariant deger(int satir, const QString& alan) const; // by field name, any case
    QString gecerliStokKodu() const;
    // The arguments of "MuadilleriGoster" and "ResimGoster" for row `satir`
    // (urun/UrunPencereArgumanlari.h): the status and balance columns as this grid shows them;
    // with `listeyle` the pictures step through the whole result.
    QStringList muadilArgumanlari(int satir) const;
    QStringList resimArgumanlari(int satir, bool listeyle) const;

    // Named columns (grdAramaViewResim, grdAramaViewstokkodu, ...); false for a name the
    // grid does not have.
    bool kolonGorunurlugu(const QString& kolonAdi, bool gorunur);
    bool kolonGorunurMu(const QString& kolonAdi) const;
    bool kolonBasligi(const QString& kolonAdi, const QString& baslik);
    QString kolonBasligi(const QString& kolonAdi) const;
    QString kolonAdi(int kolon) const;
    int kolonNo(const QString& kolonAdi) const; // -1 when unknown

    // List view: the picture column shows the picture icon of IMG, 42 wide; catalogue view:
    // the picture itself, 200 wide, read for the rows on screen only.
    void katalogGorunumu(bool katalog);
    // Reads the pictures of the rows on screen that are still to come, in one call (a moment
    // after a load, a scroll or a resize this happens by itself). An error of the reading
    // reaches the caller once: no picture of this result is asked for again.
    void ekrandakiResimleriYukle();
    // Where pictures come from: stock codes -> image bytes. By default the server's
    // ap_ListeResimleri on the company connection.
    using TResimOkuyucu = std::function<QHash<QString, QByteArray>(const QStringList& kodlar)>;
    void setResimOkuyucu(TResimOkuyucu okuyucu);
    // This build's look: large status icons, bold row fonts of size 10.
    void firmaAyarlariniUygula();

    // The context menu pmArama; its items are actions of the grid, found by object name. An
    // item that calls a named operation is enabled only while it is visible and the operation
    // is registered.
    QMenu* pmArama() const;
    // The hint text shown last for a cell (CR separates its lines); empty when none was.
    QString sonIpucu() const;
    TAramaModeli* aramaModeli() const;

signals:
    // The current row changed (also after loading and emptying; -1 without rows).
    void satirDegisti(int satir);
    // Enter on a row, or a double click on a plain cell: the product goes to the basket. Only
    // while the action actSepeteEkle is enabled, that is while "SiparisEkle" is offered.
    void sepeteEkle(const QString& stokKodu);
    // A double click on the picture, equivalents or complementary column.
    void ozelKolonTiklandi(const QString& kolonAdi, int satir);
    // The grid took or lost the keyboard focus (the search button is not the default while
    // the grid has it).
    void odakDegisti(bool odakta);
    // The user saved another column layout in "Alan Ayarları".
    void duzenDegisti();

protected:
    bool viewportEvent(QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void focusInEvent(QFocusEvent* olay) override;
    void focusOutEvent(QFocusEvent* olay) override;
    void contextMenuEvent(QContextMenuEvent* olay) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction hareket, Qt::KeyboardModifiers tuslar) override;

private:
    struct Ozel;
    Ozel* d;

    QString hucreIpucu(const QModelIndex& hucre) const;
    void menuyuKur();
    void satirYukseklikleriniAyarla();
    void resimleriIste();
    void darKolonlariGenislet();
    void alanAyarlari();
    void stokKoduKopyala();
    void islemCalistir(const QString& ad, const QStringList& argumanlar) const;
    bool satirVar() const;
};
