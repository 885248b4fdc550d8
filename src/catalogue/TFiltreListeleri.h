#pragma once

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QStringList>

class QComboBox;
class TAppContext;

// The lists of the search panel's combos that come from the company database, and the two
// chains between them: vehicle make -> models, main category -> sub categories.
//
// Image combos keep the value of an item as its data and the description as its text; their
// blank item has the value " " and no text.
class TFiltreListeleri : public QObject {
    Q_OBJECT
public:
    struct TKutular {
        QComboBox* marka = nullptr;     // cmbMarka
        QComboBox* aracMarka = nullptr; // cmbAracMarka
        QComboBox* model = nullptr;     // cmbModel
        QComboBox* ana = nullptr;       // cmbAna
        QComboBox* alt1 = nullptr;      // cmbAlt1
    };

    TFiltreListeleri(TAppContext& context, const TKutular& kutular, QObject* parent = nullptr);

    // Database errors of these reach the caller.
    void tedarikciYukle();
    void aracMarkaYukle();
    void modelYukle();
    void anaKategoriYukle();
    void altKategoriYukle();

    // Replaces the items of a text combo: an optional empty item, then the texts.
    static void metinListesiDoldur(QComboBox* kutu, const QStringList& metinler, bool bosOge);
    // Appends the rows' first column as value and second as description.
    static void resimliKutuyaEkle(QComboBox* kutu, const QList<QSqlRecord>& satirlar);
    // The value of the selected image-combo item; empty without a selection.
    static QString secilenDeger(const QComboBox* kutu);

private:
    void aracMarkaDegisti();
    void anaKategoriDegisti();
    QList<QSqlRecord> oku(const QString& metin, const QString& parametre = QString(),
                          const QString& deger = QString()) const;

    TAppContext& m_context;
    TKutular m_kutular;
};
