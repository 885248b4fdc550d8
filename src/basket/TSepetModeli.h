#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVector>
#include <functional>

struct TGridStilleri;

// One column of the basket grid: its name, the basket procedure's field, caption, header
// hint, how the value is shown, width, whether it shows at start.
struct TSepetKolonu {
    enum class TTur {
        Onay, // check box of sp_onay
        Metin,
        Tarih,   // date only
        Miktar,  // the quantity in its shortest form
        Resim,   // picture icon when IMG = 1
        Muadil,  // equivalents icon
        Durum,   // stock status icon
        Fabrika, // factory icon when 1
        Bakiye,  // coloured balance
        Para,    // ",0.00;-,0.00"
        Para3,   // ",0.000;-,0.000"
        Gizli    // drives the row colour, never shown
    };
    QString ad;
    QString alan;
    QString baslik;
    QString ipucu; // header hint; the caption when empty
    TTur tur = TTur::Metin;
    int genislik = 100;
    bool baslangictaGorunur = true;
    Qt::Alignment hizalama = Qt::AlignLeft | Qt::AlignVCenter;
    int depo = 0; // status and balance columns: 0 the first warehouse, 1..3 the further ones

    bool ikonlu() const;
};

// The rows of the basket procedure, shown through the basket grid's named columns. Only the
// "Onay" cell is editable; a tick is not kept here but asked for (onayIstendi), because the
// server writes it and the basket is read again.
class TSepetModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TRol {
        HamDegerRol = Qt::UserRole + 1, // the field's value as the server sent it
        IkonRol                         // resource name of the cell's picture (TDurumIkonlari)
    };

    explicit TSepetModeli(QObject* parent = nullptr);

    static const QList<TSepetKolonu>& kolonTanimlari();

    // Replaces the rows. The row colours are worked out here; a colour field the rule cannot
    // read leaves the row in its plain colour and its error in renkHatasi().
    void yukle(const QList<QSqlRecord>& satirlar);
    void temizle();
    bool acik() const { return m_acik; }
    // The first error of the row colours of the last load; empty when there was none.
    const QString& renkHatasi() const { return m_renkHatasi; }

    const TSepetKolonu& kolon(int no) const { return m_kolonlar.at(no); }
    int kolonNo(const QString& ad) const { return m_kolonNo.value(ad, -1); }
    bool baslikAyarla(int kolon, const QString& baslik);

    QVariant deger(int satir, const QString& alan) const;
    QVariant kolonDegeri(int satir, int kolon) const;
    // The row whose INCKEYNO is `anahtar`; -1 when none.
    int anahtarSatiri(int anahtar) const;
    // Footer values: the quantity's sum and the rows.
    double toplamMiktar() const;

    void setStiller(std::function<const TGridStilleri*()> stiller) {
        m_stiller = std::move(stiller);
    }
    // The firm's look: rows in bold size 10.
    void setFirmaYazisi(bool firma);
    void setTemelYazi(const QFont& yazi) { m_temelYazi = yazi; }

    // The text a cell shows (also for copying); empty for picture and check cells.
    QString gorunenMetin(int satir, int kolon) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Orders the rows by a column's values (numbers as numbers); "Onay" and the colour
    // columns do not sort.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    bool siralanabilir(int kolon) const;

    // "#,##0.": thousands separated, no decimals.
    static QString tamSayiMetni(double sayi);

signals:
    // The user ticked (true) or unticked a row's "Onay".
    void onayIstendi(int satir, bool onay);

private:
    int alanIndeksi(const QString& alan) const;

    QList<TSepetKolonu> m_kolonlar;
    QHash<QString, int> m_kolonNo;
    QList<QSqlRecord> m_satirlar;
    QVector<int> m_alanlar; // column -> field index, -1 none
    // Per row: the campaign value and the colour choice, read once per load.
    QVector<double> m_kampanya;
    QVector<int> m_renk;
    QString m_renkHatasi;
    bool m_acik = false;
    bool m_firma = false;
    QFont m_temelYazi;
    std::function<const TGridStilleri*()> m_stiller;
};
