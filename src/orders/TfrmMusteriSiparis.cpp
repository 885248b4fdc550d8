/*
 * Lists one stock code's customer order lines with date, slip number, customer, and ordered,
 * delivered and remaining quantities, and sums the three quantity columns in a strip under the
 * grid. The constructor only shapes the model, grid and strip. Yukle runs the query, and showEvent
 * calls it on every show, so each opening reads the server again and an error from the query
 * leaves through the show.
 */
#include "orders/TfrmMusteriSiparis.h"

#include "core/TSorgu.h"
#include "orders/SiparisGridleri.h"
#include "orders/TAltToplamSeridi.h"
#include "orders/TSiparisModeli.h"

#include <QTableView>
#include <QVBoxLayout>

namespace {

// Each entry holds a header, a result field name and a number. The three sums name the same fields
// that the constructor formats as numbers, so the two lists have to change together.
TGridTanimi kolonlar() {
    TGridTanimi t;
    t.kolonlar = {{QStringLiteral("Tarih"), QStringLiteral("STHAR_TARIH"), 85},
                  {QStringLiteral("Fiş No"), QStringLiteral("FISNO"), 120},
                  {QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 130},
                  {QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 240},
                  {QStringLiteral("Sipariş Miktarı"), QStringLiteral("STHAR_GCMIK"), 80},
                  {QStringLiteral("Teslim Miktarı"), QStringLiteral("TESLIMMIK"), 80},
                  {QStringLiteral("Kalan Miktar"), QStringLiteral("KALANMIK"), 80}};
    for (const char* alan : {"STHAR_GCMIK", "TESLIMMIK", "KALANMIK"})
        t.altToplamlar.append({QLatin1String(alan), TAltToplamTanimi::Toplam, QString()});
    return t;
}

} // namespace

TfrmMusteriSiparis::TfrmMusteriSiparis(const QSqlDatabase& db, const QString& stokKodu,
                                       QWidget* parent)
    : QDialog(parent), m_db(db), m_fStokKodu(stokKodu),
      m_model(new TSiparisModeli(kolonlar(), this)), m_grid(new QTableView(this)) {
    setObjectName(QStringLiteral("frmMusteriSiparis"));
    setWindowTitle(QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    m_model->setObjectName(QStringLiteral("qryStok"));
    // Dates show as day, month and four-digit year, separated by dots.
    m_model->tarihAlani(QStringLiteral("STHAR_TARIH"), QStringLiteral("dd.MM.yyyy"));
    for (const char* alan : {"STHAR_GCMIK", "TESLIMMIK", "KALANMIK"})
        m_model->sayiAlani(QLatin1String(alan));
    m_grid->setObjectName(QStringLiteral("grdStok"));
    SiparisGridiHazirla(m_grid, m_model);
    // The columns are sized once here on the empty model and again after each load in Yukle.
    KolonlariGenislet(m_grid, m_model);
    // The strip is built after the grid is prepared and gets both the grid and the model.
    m_altToplamlar = new TAltToplamSeridi(m_grid, m_model, this);
    m_altToplamlar->setObjectName(QStringLiteral("grdStokAltBilgi"));

    auto* duzen = new QVBoxLayout(this);
    auto* gridAlani = new QVBoxLayout;
    gridAlani->setSpacing(0);
    gridAlani->addWidget(m_grid, 1);
    gridAlani->addWidget(m_altToplamlar);
    duzen->addLayout(gridAlani, 1);
    duzen->addLayout(TamamSatiri(this));
    // Runs last, when the grid is already in the layout.
    GrideGoreBoyutla(this, m_grid);
}

void TfrmMusteriSiparis::Yukle() {
    TSorgu sorgu(m_db, QStringLiteral("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"));
    // The branch code is always sent as 0.
    sorgu.param(QStringLiteral("STOKKODU"), m_fStokKodu).param(QStringLiteral("SUBEKODU"), 0).ac();
    m_model->yukle(sorgu.satirlar());
    KolonlariGenislet(m_grid, m_model);
}

void TfrmMusteriSiparis::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // The base event runs first, then the load. If the query throws, the model is not touched and
    // the earlier rows stay.
    Yukle();
}
