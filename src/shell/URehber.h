#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class TBaseRehberForm;

// The kinds of the general lookup window.
enum class TRehberListType {
    rbCari,
    rbStok,
    rbPlsAcikSepet,
    rbTumAcikSepet,
    rbMusteriAcikSepet,
    rbBekleyenSip,
    rbMusteriSiparis,
    rbMuadil,
    rbTamamlayici,
    rbMusteri,
    rbMarka
};

// One searchable field: its filter box, its grid column.
struct TRehberAlani {
    QString ad;
    QString baslik;
    int genislik = 100;
};

// Everything a kind decides: caption, source, the field it returns, its fields, sort, the field
// whose box takes the focus, window width.
struct TRehberTanimi {
    QString baslik;
    QString kaynak; // "<view> where 1=1": the conditions follow with " and ..."
    QString donenAlan;
    QList<TRehberAlani> alanlar;
    QString siralama;  // empty: no ORDER BY
    QString odakAlani; // empty: no box takes the focus
    int genislik = 800;
};

const TRehberTanimi& RehberTanimi(TRehberListType tur);

// A lookup query: the text and its bound values, in the order of the names.
struct TRehberSorgusu {
    QString metin;
    QList<QPair<QString, QString>> parametreler;
};

// The values a restriction line names as ":NAME", bound by name.
using TRehberParametreleri = QList<QPair<QString, QString>>;

// The lookup's query for the texts of the filter boxes (one per field, in field order; missing
// ones count as empty) and the restriction lines. Box texts only ever reach the server as bound
// LIKE patterns; the restriction lines are appended as they are, their values bound after the
// boxes' ones.
TRehberSorgusu RehberSorgusu(const TRehberTanimi& tanim, const QStringList& kutuMetinleri,
                             const QStringList& kisitlar,
                             const TRehberParametreleri& kisitParametreleri = {});

class TRehber {
public:
    // Shows the window of a kind modally on the connection and returns the chosen key in sonuc
    // (empty when cancelled). True when a key was chosen.
    static bool RehberCreate(TRehberListType xRehber, QString& sonuc, const QStringList& sListKisit,
                             const QSqlDatabase& db,
                             const TRehberParametreleri& kisitParametreleri = {});

    // Runs the built window and returns its QDialog result. The program uses exec(); tests
    // install their own to drive the window without a modal loop. Empty restores exec().
    using TGosterici = std::function<int(TBaseRehberForm& pencere)>;
    static void gostericiKur(TGosterici gosterici);
};
