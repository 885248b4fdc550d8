/*
 * Lists every open order line of one customer code in a read-only grid: date, stock code and name,
 * and ordered, sent and remaining quantities. The constructor only shapes the model and grid.
 * Yukle fills them from ap_MSiparisBak, and showEvent calls it each time the dialog shows, so
 * every opening reads the server again. Unlike the per-product list, no column sums are defined
 * and there is no total strip.
 */
#include "orders/TfrmMusteriSiparisCari.h"

#include "core/TSorgu.h"
#include "orders/SiparisGridleri.h"
#include "orders/TSiparisModeli.h"

#include <QDate>
#include <QDateTime>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Field names are used exactly as written here, in mixed case, and the date and number formats
// below must name them the same way.
TGridTanimi kolonlar() {
    TGridTanimi t;
    t.kolonlar = {{QStringLiteral("Tarihi"), QStringLiteral("sthar_tarih"), 85},
                  {QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 130},
                  {QStringLiteral("Stok Adı"), QStringLiteral("stok_Adi"), 260},
                  {QStringLiteral("Sipariş Miktarı"), QStringLiteral("STHAR_GCMIK"), 80},
                  {QStringLiteral("Gönderilen Miktar"), QStringLiteral("TESLIMMIK"), 80},
                  {QStringLiteral("Kalan Miktar"), QStringLiteral("KALANMIK"), 80}};
    return t;
}

} // namespace

TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(const QSqlDatabase& db, const QString& cariKodu,
                                               QWidget* parent)
    : QDialog(parent), m_db(db), m_cariKodu(cariKodu),
      m_model(new TSiparisModeli(kolonlar(), this)), m_grid(new QTableView(this)) {
    setObjectName(QStringLiteral("frmMusteriSiparisCari"));
    setWindowTitle(QStringLiteral("Müşteri bazında sipariş bakiyeleri"));
    m_model->setObjectName(QStringLiteral("qrySiparisBakiye"));
    // The format is set for the lower-case date field, the same spelling the column list uses.
    m_model->tarihAlani(QStringLiteral("sthar_tarih"), QStringLiteral("dd.MM.yyyy"));
    for (const char* alan : {"STHAR_GCMIK", "TESLIMMIK", "KALANMIK"})
        m_model->sayiAlani(QLatin1String(alan));
    m_grid->setObjectName(QStringLiteral("grdSiparisBakiye"));
    SiparisGridiHazirla(m_grid, m_model);
    KolonlariGenislet(m_grid, m_model);

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(m_grid, 1);
    duzen->addLayout(TamamSatiri(this));
    GrideGoreBoyutla(this, m_grid);
}

void TfrmMusteriSiparisCari::Yukle() {
    // Every date there is.
    TSorgu sorgu(m_db, QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"));
    // Both bounds are fixed in the code, so a line dated before the first or after the second
    // would not be listed.
    sorgu.param(QStringLiteral("CARKODS"), m_cariKodu)
        .param(QStringLiteral("ILKTARIH"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)))
        .param(QStringLiteral("SONTARIH"), QDateTime(QDate(2050, 12, 31), QTime(0, 0)))
        .ac();
    m_model->yukle(sorgu.satirlar());
    // The columns are sized again so they fit the new rows.
    KolonlariGenislet(m_grid, m_model);
}

void TfrmMusteriSiparisCari::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // A query that throws leaves the earlier rows in place.
    Yukle();
}
