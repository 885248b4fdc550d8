// The screen properties kept between runs (TPropertiesStore): the search grid's column widths
// come back, except those of the columns whose width is not kept, above all the picture
// column's catalogue width.
#include "catalogue/TAramaGridi.h"
#include "core/TAppContext.h"
#include "shell/TPropertiesStore.h"

#include <QCheckBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

const QString Sirket = QStringLiteral("testfirma");

// A main window as far as the store can see it: a grid and the three option boxes.
struct TPencere {
    explicit TPencere(TAppContext& context) : grid(new TAramaGridi(context, &kok)) {
        auto* duzen = new QVBoxLayout(&kok);
        duzen->addWidget(grid);
        for (const char* ad : {"chkKilit", "chkMesaj", "chkSes"}) {
            auto* kutu = new QCheckBox(&kok);
            kutu->setObjectName(QLatin1String(ad));
            duzen->addWidget(kutu);
        }
        kok.resize(1400, 600);
        for (const char* ad :
             {"grdAramaViewResim", "grdAramaViewstokkodu", "grdAramaViewStokAdi",
              "grdAramaViewAciklama", "grdAramaViewIsk1", "grdAramaViewFabrikaStok"})
            grid->kolonGorunurlugu(QLatin1String(ad), true);
    }
    int genislik(const char* ad) const { return grid->columnWidth(grid->kolonNo(ad)); }
    void genislikVer(const char* ad, int genislik) {
        grid->setColumnWidth(grid->kolonNo(QLatin1String(ad)), genislik);
    }

    QWidget kok;
    TAramaGridi* grid;
};

} // namespace

class TstEkranOzellikleri : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void genisliklerGeriGelir();
    void katalogResmiListeyeDonmez();
    void gizliKolonGenisligiKorunur();
    void secimKutulari();

private:
    QTemporaryDir m_klasor;
    TAppContext m_context;
};

void TstEkranOzellikleri::initTestCase() {
    QVERIFY(m_klasor.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_klasor.path());
}

void TstEkranOzellikleri::init() {
    QSettings(QStringLiteral("Velmora"), Sirket).clear();
}

void TstEkranOzellikleri::genisliklerGeriGelir() {
    TPencere once(m_context);
    once.genislikVer("grdAramaViewstokkodu", 137);
    once.genislikVer("grdAramaViewStokAdi", 411);
    // Columns whose width the program decides are not kept.
    once.genislikVer("grdAramaViewAciklama", 222);
    once.genislikVer("grdAramaViewFabrikaStok", 99);
    TPropertiesStore(Sirket).sakla(&once.kok);

    TPencere sonra(m_context);
    TPropertiesStore(Sirket).geriYukle(&sonra.kok);
    QCOMPARE(sonra.genislik("grdAramaViewstokkodu"), 137);
    QCOMPARE(sonra.genislik("grdAramaViewStokAdi"), 411);
    QCOMPARE(sonra.genislik("grdAramaViewAciklama"), 100);
    QCOMPARE(sonra.genislik("grdAramaViewFabrikaStok"), 50);
}

// Closed in the catalogue view, opened in the list view: the picture column is the list's.
void TstEkranOzellikleri::katalogResmiListeyeDonmez() {
    TPencere once(m_context);
    once.grid->katalogGorunumu(true);
    QCOMPARE(once.genislik("grdAramaViewResim"), 200);
    TPropertiesStore(Sirket).sakla(&once.kok);

    TPencere sonra(m_context);
    TPropertiesStore(Sirket).geriYukle(&sonra.kok);
    QCOMPARE(sonra.genislik("grdAramaViewResim"), 42);

    // Widths stored by an earlier version under the same place do not bring it back either.
    QSettings ayarlar(QStringLiteral("Velmora"), Sirket);
    QVariantList genislikler;
    for (int i = 0; i < sonra.grid->model()->columnCount(); ++i)
        genislikler << 200;
    ayarlar.setValue(QStringLiteral("EkranOzellikleri/grdAramaView.Width"), genislikler);
    ayarlar.sync();
    TPencere eski(m_context);
    TPropertiesStore(Sirket).geriYukle(&eski.kok);
    QCOMPARE(eski.genislik("grdAramaViewResim"), 42);
    QCOMPARE(eski.genislik("grdAramaViewstokkodu"), 200);
}

// A column hidden at the close keeps the width it had when it was last shown.
void TstEkranOzellikleri::gizliKolonGenisligiKorunur() {
    TPencere ilk(m_context);
    ilk.genislikVer("grdAramaViewIsk1", 55);
    TPropertiesStore(Sirket).sakla(&ilk.kok);

    TPencere ikinci(m_context);
    TPropertiesStore(Sirket).geriYukle(&ikinci.kok);
    ikinci.grid->kolonGorunurlugu(QStringLiteral("grdAramaViewIsk1"), false);
    TPropertiesStore(Sirket).sakla(&ikinci.kok);

    TPencere ucuncu(m_context);
    TPropertiesStore(Sirket).geriYukle(&ucuncu.kok);
    QCOMPARE(ucuncu.genislik("grdAramaViewIsk1"), 55);
}

void TstEkranOzellikleri::secimKutulari() {
    TPencere once(m_context);
    once.kok.findChild<QCheckBox*>("chkSes")->setChecked(true);
    TPropertiesStore(Sirket).sakla(&once.kok);
    TPencere sonra(m_context);
    TPropertiesStore(Sirket).geriYukle(&sonra.kok);
    QVERIFY(sonra.kok.findChild<QCheckBox*>("chkSes")->isChecked());
    QVERIFY(!sonra.kok.findChild<QCheckBox*>("chkKilit")->isChecked());
}

QTEST_MAIN(TstEkranOzellikleri)
#include "tst_ekran_ozellikleri.moc"
