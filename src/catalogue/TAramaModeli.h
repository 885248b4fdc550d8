#pragma once

#include <QAbstractTableModel>
#include <QCache>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <functional>

struct TGridStilleri;

// One column of the search result grid: its name, the result field, caption, header hint,
// how the value is shown, width and alignment.
struct TAramaKolonu {
    enum class TTur {
        Metin,
        Tam,    // ",0.;-,0."
        Para,   // ",0.00;-,0.00"
        ParaTL, // ",0.00 TL;-,0.00 TL"
        Genel,  // the number in its shortest form
        Resim,  // picture icon, or the picture itself in the catalogue view
        Not,
        StokIcon,
        Muadil,
        Tamamlayici,
        KampanyaAciklama,
        Durum,
        Fabrika,
        Bakiye,
        Kampanya,
        Renk
    };
    QString ad;
    QString alan; // empty: the column has no field
    QString baslik;
    QString ipucu; // header hint; the caption when empty
    TTur tur = TTur::Metin;
    int genislik = 100;
    Qt::Alignment hizalama = Qt::AlignLeft | Qt::AlignVCenter;
    int depo = 0; // status and balance columns: 0 the first warehouse, 1..3 the further ones

    bool ikonlu() const;
};

// The rows of one search result, shown through the grid's named columns. Fields are found once
// per load, whatever their case; rows can be sorted by any sortable column.
class TAramaModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TRol {
        HamDegerRol = Qt::UserRole + 1, // the field's value as the server sent it
        IkonRol,                        // resource name of the cell's picture (TDurumIkonlari)
        KayitRol                        // index of the row in the loaded result
    };

    explicit TAramaModeli(QObject* parent = nullptr);

    static const QList<TAramaKolonu>& varsayilanKolonlar();
    // The theme's grid colours with the settings' defaults, for a grid built before the theme.
    static const TGridStilleri& varsayilanStiller();

    void yukle(const QList<QSqlRecord>& satirlar);
    void temizle();
    bool acik() const { return m_acik; }

    const TAramaKolonu& kolon(int no) const { return m_kolonlar.at(no); }
    int kolonNo(const QString& ad) const { return m_kolonNo.value(ad, -1); }
    bool baslikAyarla(int kolon, const QString& baslik);

    // The catalogue view shows the picture itself in the picture column, the list view the
    // icon of IMG. The pictures do not come with the rows: the grid asks for those of the rows
    // on screen (bekleyenResimler) and hands them over (resimleriEkle).
    void katalogGorunumu(bool katalog);
    bool katalog() const { return m_katalog; }
    // The catalogue picture of a row, scaled to the column's width; null while it has not
    // come, and for a product without a readable picture.
    QPixmap katalogResmi(int satir) const;
    // The height the row needs for its catalogue picture: the picture's, a 4:3 picture's while
    // it is still to come, 0 without one.
    int katalogResimYuksekligi(int satir) const;
    static constexpr int KatalogResimGenisligi = 200;
    static constexpr int BeklenenResimYuksekligi = KatalogResimGenisligi * 3 / 4;

    // The stock codes of the rows ilk..son (view rows) whose picture is still to be read: in
    // the catalogue view, IMG = 1, not read yet, and reading has not failed in this result.
    QStringList bekleyenResimler(int ilk, int son) const;
    // The pictures read for the codes asked (code -> image bytes). A code asked for without an
    // answer, or whose bytes are no picture, has none.
    void resimleriEkle(const QStringList& istenen, const QHash<QString, QByteArray>& gelen);
    // Reading failed: no further picture is asked for in this result.
    void resimleriDurdur();

    QVariant deger(int satir, const QString& alan) const;
    QVariant kolonDegeri(int satir, int kolon) const;
    int kayitNo(int satir) const;

    // Where the model reads the settings and styles that change its look; any may be unset.
    void setStiller(std::function<const TGridStilleri*()> stiller) {
        m_stiller = std::move(stiller);
    }
    void setMuadilVarYok(std::function<bool()> muadilVarYok) {
        m_muadilVarYok = std::move(muadilVarYok);
    }
    // The firm's look: rows in bold size 10.
    void setFirmaYazisi(bool firma);
    void setTemelYazi(const QFont& yazi);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    bool siralanabilir(int kolon) const;

    // The text a cell shows (also for copying); empty for picture cells.
    QString gorunenMetin(int satir, int kolon) const;

private:
    int alanIndeksi(const QString& alan) const;
    void alanlariEsle();
    QVariant ham(int kayit, int kolon) const;
    QVariant satirRengi(int satir, int kolon) const;
    QString ikonAdi(int satir, int kolon) const;

    QList<TAramaKolonu> m_kolonlar;
    QHash<QString, int> m_kolonNo;
    QList<QSqlRecord> m_satirlar;
    QVector<int> m_sira;      // view row -> loaded row
    QVector<int> m_alanlar;   // column -> field index in the records, -1 none
    int m_kampanyaAlani = -1; // fields the row style needs
    int m_renkAlani = -1;
    bool m_acik = false;
    bool m_katalog = false;
    bool m_firma = false;
    QFont m_temelYazi;
    // Catalogue pictures by stock code, for the whole session (cost in KB); a null picture
    // marks a product without one.
    QCache<QString, QPixmap> m_resimler;
    bool m_resimlerDurdu = false; // reading failed in this result
    int m_resimAlani = -1;        // IMG
    int m_kodAlani = -1;          // stok_kodu
    std::function<const TGridStilleri*()> m_stiller;
    std::function<bool()> m_muadilVarYok;
};
