/*
 * Saves and restores screen properties in QSettings, one store per company code under a fixed
 * organisation name, in the EkranOzellikleri group. Option boxes are kept as "<name>.Checked";
 * each matching grid keeps "<name>.Width" and, for the approval grid only, "<name>.Hidden", both
 * as lists indexed by header section. gridleriGez finds the grids under a root by object-name
 * prefix and hands each horizontal header to the restore or save step, so sakla and geriYukle use
 * the same keys.
 */
#include "shell/TPropertiesStore.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QSet>
#include <QSettings>
#include <QTableView>
#include <QTreeView>

namespace {

const char* const SecimKutulari[] = {"chkKilit", "chkMesaj", "chkSes"};

struct TGridKurali {
    const char* onek;
    bool gorunurluk; // visibility is kept too
};
// Matched as prefixes, so grdAramaView also covers any view whose name starts with it; only
// grdSiparisOnayView keeps hidden sections.
const TGridKurali GridKurallari[] = {
    {"grdAramaView", false},
    {"grdSiparisOnayView", true},
    {"grdv_katalog_adres", false},
    {"grdv_katalog_Baslik", false},
};

// Search grid columns whose width is not kept. The picture column's width belongs to the view
// (42 in the list, 200 in the catalogue): kept, a catalogue width came back in the list view.
const QSet<QString>& saklanmayanKolonlar() {
    static const QSet<QString> adlar{
        QStringLiteral("grdAramaViewResim"),     QStringLiteral("grdAramaViewAciklama"),
        QStringLiteral("grdAramaViewAciklama1"), QStringLiteral("grdAramaViewAciklama2"),
        QStringLiteral("grdAramaViewStokIcon"),  QStringLiteral("grdAramaViewStokDurumu3"),
        QStringLiteral("grdAramaViewBakiye3"),   QStringLiteral("grdAramaViewFabrikaStok"),
        QStringLiteral("grdAramaViewPuan"),      QStringLiteral("grdAramaViewPuanDeger"),
        QStringLiteral("grdAramaViewIskFiat"),   QStringLiteral("grdAramaViewRenk1"),
    };
    return adlar;
}

bool genislikSaklanir(const QHeaderView* baslik, int kolon) {
    const QAbstractItemModel* model = baslik->model();
    // Without a model every width is kept; a column the model gives no name for is not in the set,
    // so it is kept too.
    return !model || !saklanmayanKolonlar().contains(
                         model->headerData(kolon, Qt::Horizontal, KolonAdiRolu).toString());
}

// Only table and tree views have a horizontal header here; other item views are skipped.
QHeaderView* yatayBaslik(QAbstractItemView* gorunum) {
    if (auto* tablo = qobject_cast<QTableView*>(gorunum))
        return tablo->horizontalHeader();
    if (auto* agac = qobject_cast<QTreeView*>(gorunum))
        return agac->header();
    return nullptr;
}

template <typename F> void gridleriGez(QWidget* kok, F islem) {
    for (QAbstractItemView* gorunum : kok->findChildren<QAbstractItemView*>()) {
        for (const TGridKurali& kural : GridKurallari) {
            // The first matching rule wins; a view that matches no prefix is left alone.
            if (gorunum->objectName().startsWith(QLatin1String(kural.onek))) {
                if (QHeaderView* baslik = yatayBaslik(gorunum))
                    islem(gorunum->objectName(), baslik, kural.gorunurluk);
                break;
            }
        }
    }
}

} // namespace

TPropertiesStore::TPropertiesStore(const QString& sirketKodu) : m_sirketKodu(sirketKodu) {}

void TPropertiesStore::geriYukle(QWidget* kok) const {
    QSettings ayarlar(QStringLiteral("Velmora"), m_sirketKodu);
    ayarlar.beginGroup(QStringLiteral("EkranOzellikleri"));
    for (const char* ad : SecimKutulari) {
        auto* kutu = kok->findChild<QCheckBox*>(QLatin1String(ad));
        const QString anahtar = QLatin1String(ad) + QStringLiteral(".Checked");
        // A box is only changed when a value was stored, so a first run leaves the form's
        // defaults.
        if (kutu && ayarlar.contains(anahtar))
            kutu->setChecked(ayarlar.value(anahtar).toBool());
    }
    gridleriGez(kok, [&](const QString& ad, QHeaderView* baslik, bool gorunurluk) {
        const QVariantList genislikler = ayarlar.value(ad + QStringLiteral(".Width")).toList();
        // Only sections present in both the stored list and the header are touched; e.g. 8 stored
        // widths on a 10-column header set sections 0 to 7, and a stored 0 leaves a section as it
        // is.
        for (int i = 0; i < genislikler.size() && i < baslik->count(); ++i) {
            const int genislik = genislikler.at(i).toInt();
            if (genislik > 0 && genislikSaklanir(baslik, i))
                baslik->resizeSection(i, genislik);
        }
        if (!gorunurluk)
            return;
        const QVariantList gizli = ayarlar.value(ad + QStringLiteral(".Hidden")).toList();
        for (int i = 0; i < gizli.size() && i < baslik->count(); ++i)
            baslik->setSectionHidden(i, gizli.at(i).toBool());
    });
}

void TPropertiesStore::sakla(QWidget* kok) const {
    QSettings ayarlar(QStringLiteral("Velmora"), m_sirketKodu);
    ayarlar.beginGroup(QStringLiteral("EkranOzellikleri"));
    for (const char* ad : SecimKutulari) {
        if (auto* kutu = kok->findChild<QCheckBox*>(QLatin1String(ad)))
            ayarlar.setValue(QLatin1String(ad) + QStringLiteral(".Checked"), kutu->isChecked());
    }
    gridleriGez(kok, [&](const QString& ad, QHeaderView* baslik, bool gorunurluk) {
        const QVariantList onceki = ayarlar.value(ad + QStringLiteral(".Width")).toList();
        QVariantList genislikler, gizli;
        for (int i = 0; i < baslik->count(); ++i) {
            // A hidden section reports width 0: the width stored before stays; 0 stores none.
            int genislik =
                baslik->isSectionHidden(i) ? onceki.value(i).toInt() : baslik->sectionSize(i);
            if (!genislikSaklanir(baslik, i))
                genislik = 0;
            genislikler << genislik;
            gizli << baslik->isSectionHidden(i);
        }
        ayarlar.setValue(ad + QStringLiteral(".Width"), genislikler);
        if (gorunurluk)
            ayarlar.setValue(ad + QStringLiteral(".Hidden"), gizli);
    });
}
