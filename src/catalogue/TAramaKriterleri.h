#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The criteria of the search panel as its controls hold them: texts as typed, the image combos
// as index, value and displayed text. Everything the search derives from them lives here, away
// from the widgets.
struct TAramaKriterleri {
    QString metin;     // edtHizliArama
    QString marka;     // cmbMarka
    QString aracMarka; // cmbAracMarka
    QString aracModel; // cmbModel

    // Image combos: -1 when nothing is selected.
    int durumIndex = -1;
    QString durumDeger;
    QString durumAciklama;
    int anaIndex = -1;
    QString anaDeger;
    QString anaMetin;
    int alt1Index = -1;
    QString alt1Deger;
    QString alt1Metin;
    int alt2Index = -1;
    QString alt2Deger;
    QString alt2Metin;

    bool kampanya = false;
    bool yeni = false;
    bool ldYedek = false;

    QString muadil;      // set only by the equivalents search
    QString tamamlayici; // set only by the complementary-products search
    QString orjinalKodu;
    QString grupKodu;

    // At least one criterion is set. A selected blank stock-status item counts; the blank main
    // category does not (its text is empty), nor does a quick text without a letter or digit.
    bool kriterVar() const;
    // The quick text as the search takes it: empty when it holds no letter or digit, as blanks
    // and separators alone ("  ", "-", " ., ") would find every product.
    QString aramaMetni() const;

    // The fourteen parameters of the list procedure, in the order of its text. The texts go as
    // text, the three flags as booleans.
    QList<QPair<QString, QVariant>> parametreler(const QString& cariKod, bool plasiyer) const;
    static QString sorguMetni(const QString& listProcName);

    // The summary of the criteria written to the search log.
    QString logMetni() const;
    // What the user reads when nothing was found; empty when no criterion is worth naming.
    QString bulunamadiMesaji() const;
};
