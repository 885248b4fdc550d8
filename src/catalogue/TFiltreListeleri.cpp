/*
 * Fills the search panel's filter combos from stored procedures on the company database and keeps
 * two combo chains in step. The constructor hooks currentIndexChanged of the vehicle-make and
 * main-category combos, so a new make clears and reloads the models and a new main category clears
 * and reloads the first sub-category combo. Every read goes through oku, which gives no rows
 * without a data module. Text combos are replaced whole by metinListesiDoldur, while image combos
 * only get rows appended by resimliKutuyaEkle, so clearing one first is up to the caller.
 */
#include "catalogue/TFiltreListeleri.h"

#include "core/TAppContext.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"

#include <QComboBox>

TFiltreListeleri::TFiltreListeleri(TAppContext& context, const TKutular& kutular, QObject* parent)
    : QObject(parent), m_context(context), m_kutular(kutular) {
    connect(m_kutular.aracMarka, &QComboBox::currentIndexChanged, this,
            &TFiltreListeleri::aracMarkaDegisti);
    connect(m_kutular.ana, &QComboBox::currentIndexChanged, this,
            &TFiltreListeleri::anaKategoriDegisti);
}

// Binds the single named parameter only when a name is given, opens the query and returns all its
// rows; without a data module the list is empty and the loaders fill their combos from nothing.
QList<QSqlRecord> TFiltreListeleri::oku(const QString& metin, const QString& parametre,
                                        const QString& deger) const {
    if (!m_context.data)
        return {};
    TSorgu sorgu(m_context.data->dbSirket(), metin);
    if (!parametre.isEmpty())
        sorgu.param(parametre, deger);
    sorgu.ac();
    return sorgu.satirlar();
}

namespace {

// Takes the first column of each row as text, in row order.
QStringList ilkKolon(const QList<QSqlRecord>& satirlar) {
    QStringList sonuc;
    sonuc.reserve(satirlar.size());
    for (const QSqlRecord& satir : satirlar)
        sonuc << satir.value(0).toString();
    return sonuc;
}

} // namespace

void TFiltreListeleri::metinListesiDoldur(QComboBox* kutu, const QStringList& metinler,
                                          bool bosOge) {
    kutu->clear();
    // On an empty combo Qt makes this first item current, so the combo starts on the blank entry.
    if (bosOge)
        kutu->addItem(QString());
    kutu->addItems(metinler);
    // A fixed list starts without a choice; Qt would pick the first entry by itself.
    if (!bosOge)
        kutu->setCurrentIndex(-1);
}

void TFiltreListeleri::resimliKutuyaEkle(QComboBox* kutu, const QList<QSqlRecord>& satirlar) {
    // Appending to an empty combo makes the first new item current; remembering the old index lets
    // a combo with no selection stay that way while an existing selection is kept.
    const int onceki = kutu->currentIndex();
    for (const QSqlRecord& satir : satirlar)
        kutu->addItem(satir.value(1).toString(), satir.value(0).toString());
    if (onceki == -1)
        kutu->setCurrentIndex(-1);
}

QString TFiltreListeleri::secilenDeger(const QComboBox* kutu) {
    // Index -1 is checked first because currentData then gives an invalid variant.
    return kutu->currentIndex() < 0 ? QString() : kutu->currentData().toString();
}

void TFiltreListeleri::tedarikciYukle() {
    const QList<QSqlRecord> satirlar = oku(QStringLiteral("EXEC ap_Marka"));
    QStringList markalar;
    markalar.reserve(satirlar.size());
    for (const QSqlRecord& satir : satirlar)
        markalar << satir.value(QStringLiteral("MARKA")).toString();
    metinListesiDoldur(m_kutular.marka, markalar, true);
}

void TFiltreListeleri::aracMarkaYukle() {
    metinListesiDoldur(m_kutular.aracMarka, ilkKolon(oku(QStringLiteral("EXEC ap_AracMarka"))),
                       true);
}

void TFiltreListeleri::modelYukle() {
    // No blank item here, so after a load no model is chosen until the user picks one.
    metinListesiDoldur(m_kutular.model,
                       ilkKolon(oku(QStringLiteral("EXEC ap_AracModel :MARKA"),
                                    QStringLiteral("MARKA"), m_kutular.aracMarka->currentText())),
                       false);
}

void TFiltreListeleri::anaKategoriYukle() {
    resimliKutuyaEkle(m_kutular.ana, oku(QStringLiteral("EXEC ap_AnaKategori")));
}

void TFiltreListeleri::altKategoriYukle() {
    // The same pattern the search sends for the main category.
    resimliKutuyaEkle(m_kutular.alt1,
                      oku(QStringLiteral("EXEC ap_AltKategori :KOD"), QStringLiteral("KOD"),
                          secilenDeger(m_kutular.ana) + QLatin1Char('%')));
}

void TFiltreListeleri::aracMarkaDegisti() {
    // A model of the previous make must never stay selected.
    m_kutular.model->clear();
    m_kutular.model->setCurrentIndex(-1);
    // The blank make has empty text, so choosing it leaves the model list empty.
    if (!m_kutular.aracMarka->currentText().isEmpty())
        modelYukle();
}

void TFiltreListeleri::anaKategoriDegisti() {
    // A main category with empty text, such as the blank item, leaves the sub categories as they
    // were.
    if (m_kutular.ana->currentText().isEmpty())
        return;
    m_kutular.alt1->clear();
    m_kutular.alt1->setCurrentIndex(-1);
    altKategoriYukle();
}
