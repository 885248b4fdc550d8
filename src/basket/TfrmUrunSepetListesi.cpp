/*
 * Shows a read-only grid of the basket rows for one stock code, filled by the stored procedure
 * ap_StokSepetListesi. The constructor builds the model from the column table in kolonlar(), sets
 * each grid column to its table width and sizes the window from the sum of those widths. On the
 * first show, showEvent centres the window on the primary screen and calls Yukle, which binds the
 * stock code, runs the procedure and hands the rows to the model. m_yuklendi limits the centring
 * and the loading to one time, and it is also set when Yukle is called before the window is shown.
 */
#include "basket/TfrmUrunSepetListesi.h"

#include "core/TSonucModeli.h"
#include "core/TSorgu.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Each entry is a caption, a result field and a width in pixels; the model and the width loop
// below both take their column order from this list.
TGridTanimi kolonlar() {
    TGridTanimi t;
    t.kolonlar = {{QStringLiteral("Tarih"), QStringLiteral("KAYIT_ZAMANI"), 130},
                  {QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 110},
                  {QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 220},
                  {QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 220},
                  {QStringLiteral("Miktarı"), QStringLiteral("MIKTAR"), 60},
                  {QStringLiteral("Terminal No"), QStringLiteral("TERMINAL_NO"), 70},
                  {QStringLiteral("Kaydeden"), QStringLiteral("KAYIT_ID"), 90},
                  {QStringLiteral("Plasiyermi"), QStringLiteral("PLASIYERMI"), 70},
                  {QStringLiteral("Not"), QStringLiteral("SP_NOT"), 160}};
    return t;
}

} // namespace

TfrmUrunSepetListesi::TfrmUrunSepetListesi(const QSqlDatabase& db, const QString& stokKodu,
                                           QWidget* parent)
    : QDialog(parent), m_db(db), m_fStokKodu(stokKodu), m_model(new TSonucModeli(kolonlar(), this)),
      m_grdSepetListesi(new QTableView(this)) {
    setObjectName(QStringLiteral("frmUrunSepetListesi"));
    setWindowTitle(QStringLiteral("Stok SepetListesi"));

    m_grdSepetListesi->setObjectName(QStringLiteral("grdSepetListesi"));
    m_grdSepetListesi->setModel(m_model);
    m_grdSepetListesi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdSepetListesi->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdSepetListesi->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdSepetListesi->setSortingEnabled(false);
    m_grdSepetListesi->setWordWrap(false);
    m_grdSepetListesi->setAlternatingRowColors(true);
    QHeaderView* ust = m_grdSepetListesi->horizontalHeader();
    ust->setSectionsMovable(false);
    ust->setSortIndicatorShown(false);
    ust->setSectionsClickable(false);
    QHeaderView* yan = m_grdSepetListesi->verticalHeader();
    yan->setVisible(false);
    yan->setMinimumSectionSize(20);
    yan->setSectionResizeMode(QHeaderView::Fixed);
    yan->setDefaultSectionSize(20);
    const TGridTanimi& tanim = m_model->tanim();
    int genislik = 0;
    // Widths are set by position, so they stay correct only while the model's columns follow the
    // order of this table.
    for (int i = 0; i < tanim.kolonlar.size(); ++i) {
        m_grdSepetListesi->setColumnWidth(i, tanim.kolonlar.at(i).genislik);
        genislik += tanim.kolonlar.at(i).genislik;
    }

    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    tamam->setDefault(true);
    tamam->setMinimumSize(90, 30);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(tamam);
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(m_grdSepetListesi, 1);
    duzen->addLayout(tuslar);
    // The widths add up to 130+110+220+220+60+70+90+70+160 = 1130, so the window opens 1170 wide
    // and 400 high.
    resize(genislik + 40, 400);
}

void TfrmUrunSepetListesi::Yukle() {
    TSorgu sorgu(m_db, QStringLiteral("EXEC ap_StokSepetListesi :STOKKODU"));
    sorgu.param(QStringLiteral("STOKKODU"), m_fStokKodu).ac();
    m_model->yukle(sorgu.satirlar());
    // Set only after the model has the rows, so a query that throws leaves it false and the next
    // show centres and loads again.
    m_yuklendi = true;
}

void TfrmUrunSepetListesi::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    if (m_yuklendi)
        return;
    // Centred on the desktop, not on the main window.
    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        // A rectangle the size of the window has its centre moved onto the centre of the available
        // area, and its top-left becomes the position: 1170x400 on a 1920x1040 area gives about
        // (375, 320).
        QRect kutu(QPoint(0, 0), size());
        kutu.moveCenter(ekran->availableGeometry().center());
        move(kutu.topLeft());
    }
    Yukle();
}
