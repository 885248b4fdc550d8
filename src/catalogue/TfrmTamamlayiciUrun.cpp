/*
 * Builds a tool dialog that lists one product's complementary groups, read through a stored
 * procedure. Each group's id is kept in a hidden second column. A double click, or a direct
 * grupSec call, reads that group's member codes through the second procedure and turns them into a
 * quoted list. It hands that list to the named operation "TamamlayiciAra" and closes with accept.
 * TamamlayiciUrunKaydet registers "TamamlayicilariGoster", so any caller holding a stock code can
 * open the window modally.
 */
#include "catalogue/TfrmTamamlayiciUrun.h"

#include "core/DialogService.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uUtilities.h"
#include "shell/Pencereler.h"

#include <QHeaderView>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

const QString TfrmTamamlayiciUrun::GrupSorgusu =
    QStringLiteral("EXEC ap_TamamlayiciUrun :STOKKODU");
const QString TfrmTamamlayiciUrun::KodSorgusu = QStringLiteral("EXEC ap_TamamlayiciKodlari :ID");

TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(const QSqlDatabase& db, const QString& stokKodu,
                                         TAdliIslemler* islemler, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_db(db), m_islemler(islemler),
      m_model(new QStandardItemModel(0, 2, this)), m_grid(new QTableView(this)) {
    setObjectName(QStringLiteral("frmTamamlayiciUrun"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Ürün"));
    setCursor(Qt::PointingHandCursor);

    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("Tamamlayıcı Ürün"), QStringLiteral("tamamlayici_id")});
    m_grid->setObjectName(QStringLiteral("grdTamamlayici"));
    m_grid->setModel(m_model);
    // Column 1 holds the group id that grupSec reads back; hiding it keeps it out of view while
    // the model still carries it.
    m_grid->setColumnHidden(1, true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->viewport()->setCursor(Qt::PointingHandCursor);
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { grupSec(index.row()); });

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(4, 4, 4, 4);
    duzen->addWidget(m_grid);
    resize(360, 240);

    TSorgu sorgu(m_db, GrupSorgusu);
    sorgu.param(QStringLiteral("STOKKODU"), stokKodu).ac();
    for (const QSqlRecord& satir : sorgu.satirlar()) {
        auto* aciklama = new QStandardItem(satir.value(QStringLiteral("aciklama")).toString());
        auto* anahtar = new QStandardItem;
        // The id is stored as an int in DisplayRole, so grupSec's toInt gets the number back
        // without parsing text.
        anahtar->setData(satir.value(QStringLiteral("tamamlayici_id")).toInt(), Qt::DisplayRole);
        m_model->appendRow({aciklama, anahtar});
    }
    // Selecting the first row gives the keyboard a starting point; an empty result leaves nothing
    // selected.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
}

QString TfrmTamamlayiciUrun::KodListesi(const QStringList& kodlar) {
    QStringList tirnakli;
    tirnakli.reserve(kodlar.size());
    for (const QString& kod : kodlar) {
        QString cevrilmis = TurkceHarfCevir(kod);
        // Quotes are doubled on the already mapped text, so a quote inside a code cannot end its
        // literal early; replace edits cevrilmis in place before it is joined.
        tirnakli << QLatin1Char('\'') + cevrilmis.replace(QLatin1Char('\''), QLatin1String("''")) +
                        QLatin1Char('\'');
    }
    // An empty list would give " ()", but grupSec returns before calling this when a group has no
    // codes.
    return QStringLiteral(" (") + tirnakli.join(QLatin1Char(',')) + QLatin1Char(')');
}

void TfrmTamamlayiciUrun::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    AnaPencereyeOrtala(this);
}

int TfrmTamamlayiciUrun::grupSayisi() const {
    return m_model->rowCount();
}

bool TfrmTamamlayiciUrun::grupSec(int satir) {
    // Out-of-range rows, including -1 from an invalid index, return false without touching the
    // database.
    if (satir < 0 || satir >= m_model->rowCount())
        return false;
    TSorgu sorgu(m_db, KodSorgusu);
    sorgu.param(QStringLiteral("ID"), m_model->item(satir, 1)->data(Qt::DisplayRole).toInt()).ac();
    QStringList kodlar;
    for (const QSqlRecord& kayit : sorgu.satirlar())
        kodlar << kayit.value(QStringLiteral("stok_kodu")).toString();
    // A group without members runs nothing and leaves the dialog open.
    if (kodlar.isEmpty())
        return false;
    // Without an operations registry the dialog still closes, only without a search.
    if (m_islemler)
        m_islemler->calistir(QStringLiteral("TamamlayiciAra"), {KodListesi(kodlar)});
    accept();
    return true;
}

void TamamlayiciUrunKaydet(TAppContext& context, QWidget* anaPencere) {
    if (!context.islemler)
        return;
    // The QPointer turns null if the main window is destroyed before the operation runs, so the
    // dialog then opens without a parent rather than over a dangling one.
    const QPointer<QWidget> ana(anaPencere);
    TAppContext* c = &context;
    context.islemler->kaydet(
        QStringLiteral("TamamlayicilariGoster"), [c, ana](const QStringList& a) {
            // A missing data module or an empty first argument opens nothing.
            if (!c->data || a.value(0).isEmpty())
                return;
            TfrmTamamlayiciUrun pencere(c->data->dbSirket(), a.value(0), c->islemler, ana.data());
            PencereCalistir(pencere);
        });
}
