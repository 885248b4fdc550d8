/*
 * Builds one order tab: an order grid with a free-text filter sits above a lines grid that shows
 * only the lines of the focused order, sorted by product name. yukle reads both result sets into
 * two TSiparisModeli models, and each is viewed through a proxy. The line proxy is refiltered by
 * order number whenever the focused order row changes, the orders are reset or the filter text
 * changes. Both grids share one context menu, whose single action only emits oncekiSiparisIstendi
 * and is enabled only when orders were read.
 */
#include "orders/TSiparisListesi.h"

#include "core/TSorgu.h"
#include "orders/SiparisGridleri.h"
#include "orders/TSiparisModeli.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

// The lines of one order, by product name.
class TSiparisSatirlari : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The same number again is skipped, so moving between cells of one order does not refilter the
    // lines.
    void setSiparisNo(int no) {
        if (no == m_no)
            return;
        m_no = no;
        invalidateRowsFilter();
    }

protected:
    // A row passes when its siparis_no equals the set number; with 0, meaning no focused order, no
    // line passes. The source must be a TSonucModeli for the cast to hold.
    bool filterAcceptsRow(int satir, const QModelIndex&) const override {
        const auto* kaynak = static_cast<const TSonucModeli*>(sourceModel());
        return m_no > 0 && kaynak->deger(satir, QStringLiteral("siparis_no")).toInt() == m_no;
    }

private:
    int m_no = 0;
};

namespace {

const QString TarihSaat = QStringLiteral("dd.MM.yyyy HH:mm");

} // namespace

TSiparisListesi::TSiparisListesi(const QString& onay, const QString& gridAdi,
                                 const TGridTanimi& siparisler, const TGridTanimi& satirlar,
                                 QWidget* parent)
    : QWidget(parent), m_onay(onay), m_siparisler(new TSiparisModeli(siparisler, this)),
      m_satirlar(new TSiparisModeli(satirlar, this)), m_satirSuzgeci(new TSiparisSatirlari(this)),
      m_siparisSuzgeci(new QSortFilterProxyModel(this)), m_siparisGridi(new QTableView(this)),
      m_satirGridi(new QTableView(this)), m_edtSuzgec(new QLineEdit(this)) {
    setObjectName(gridAdi + QStringLiteral("Listesi"));
    m_siparisler->tarihAlani(QStringLiteral("tarih"), TarihSaat);
    m_siparisler->tarihAlani(QStringLiteral("onay_tarih"), TarihSaat);
    m_siparisler->setObjectName(QStringLiteral("qrySiparis"));
    m_satirlar->setObjectName(QStringLiteral("qrySiparisDetay"));

    m_siparisGridi->setObjectName(gridAdi);
    m_siparisSuzgeci->setSourceModel(m_siparisler);
    m_siparisSuzgeci->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Column -1 makes the filter text match in any column, case-insensitively.
    m_siparisSuzgeci->setFilterKeyColumn(-1);
    SiparisGridiHazirla(m_siparisGridi, m_siparisler, m_siparisSuzgeci);
    m_siparisGridi->horizontalHeader()->setStretchLastSection(true);

    m_satirSuzgeci->setSourceModel(m_satirlar);
    m_satirSuzgeci->setSortLocaleAware(true);
    m_satirSuzgeci->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_satirGridi->setObjectName(gridAdi + QStringLiteral("Detay"));
    SiparisGridiHazirla(m_satirGridi, m_satirlar, m_satirSuzgeci);
    m_satirlar->sayiAlani(QStringLiteral("miktar"));
    KolonlariGenislet(m_siparisGridi, m_siparisler);
    KolonlariGenislet(m_satirGridi, m_satirlar);
    // Sorted here by the stok_adi column, locale-aware and case-insensitive; the proxy keeps that
    // order as lines are loaded and refiltered.
    m_satirSuzgeci->sort(m_satirlar->kolonNo(QStringLiteral("stok_adi")), Qt::AscendingOrder);

    // A move of the focused row and a reset of the orders both refilter the lines, since either
    // can change the focused order number.
    connect(m_siparisGridi->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { satirlariSuz(); });
    connect(m_siparisler, &QAbstractItemModel::modelReset, this, [this] { satirlariSuz(); });

    m_edtSuzgec->setObjectName(gridAdi + QStringLiteral("Suzgec"));
    m_edtSuzgec->setPlaceholderText(QStringLiteral("Veriyi Filtrelemek İçin Tıklayınız"));
    m_edtSuzgec->setClearButtonEnabled(true);
    connect(m_edtSuzgec, &QLineEdit::textChanged, this, [this](const QString& metin) {
        // Any shown text of an order: its number, date, total or note.
        m_siparisSuzgeci->setFilterFixedString(metin.trimmed());
        // When the filter leaves no focused row but still shows some orders, the first shown order
        // becomes focused, so the lines grid follows the filter; the lines are then refiltered for
        // whatever is focused.
        if (!m_siparisGridi->currentIndex().isValid() && m_siparisSuzgeci->rowCount() > 0)
            m_siparisGridi->setCurrentIndex(m_siparisSuzgeci->index(0, 0));
        satirlariSuz();
    });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ppSiparisler"));
    m_mmOncekiSiparis = new QAction(QStringLiteral("Sipariş içeriğini sepete ekle"), this);
    m_mmOncekiSiparis->setObjectName(QStringLiteral("mmOncekiSiparis"));
    m_mmOncekiSiparis->setEnabled(false);
    connect(m_mmOncekiSiparis, &QAction::triggered, this, &TSiparisListesi::oncekiSiparisIstendi);
    m_menu->addAction(m_mmOncekiSiparis);
    for (QTableView* grid : {m_siparisGridi, m_satirGridi}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu opens at the click point, mapped from the viewport of whichever grid was
        // clicked.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& yer) {
            m_menu->popup(grid->viewport()->mapToGlobal(yer));
        });
    }

    auto* satirKutusu = new QGroupBox(QStringLiteral("Stok Bilgileri"), this);
    satirKutusu->setObjectName(gridAdi + QStringLiteral("StokBilgileri"));
    auto* kutuDuzeni = new QVBoxLayout(satirKutusu);
    kutuDuzeni->setContentsMargins(4, 4, 4, 4);
    kutuDuzeni->addWidget(m_satirGridi);
    auto* bolucu = new QSplitter(Qt::Vertical, this);
    bolucu->setChildrenCollapsible(false);
    auto* siparisAlani = new QWidget(this);
    auto* siparisDuzeni = new QVBoxLayout(siparisAlani);
    siparisDuzeni->setContentsMargins(0, 0, 0, 0);
    siparisDuzeni->setSpacing(2);
    siparisDuzeni->addWidget(m_edtSuzgec);
    siparisDuzeni->addWidget(m_siparisGridi, 1);
    bolucu->addWidget(siparisAlani);
    bolucu->addWidget(satirKutusu);
    bolucu->setStretchFactor(0, 2);
    bolucu->setStretchFactor(1, 3);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(4, 4, 4, 4);
    duzen->addWidget(bolucu);
}

void TSiparisListesi::yukle(const QSqlDatabase& db, const QString& cariKodu) {
    // The lines are read before the orders are loaded, so the refilter set off by loading the
    // orders and focusing their first row already finds the new lines. With no orders the lines
    // query does not run and satirlarOkundu is not sent.
    TSorgu siparis(db, QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"));
    siparis.param(QStringLiteral("CARIKOD"), cariKodu).param(QStringLiteral("ONAY"), m_onay).ac();
    if (!siparis.bos()) {
        TSorgu detay(db, QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"));
        detay.param(QStringLiteral("CARIKOD"), cariKodu).param(QStringLiteral("ONAY"), m_onay).ac();
        m_satirlar->yukle(detay.satirlar());
        emit satirlarOkundu();
    }
    m_siparisler->yukle(siparis.satirlar());
    KolonlariGenislet(m_siparisGridi, m_siparisler);
    KolonlariGenislet(m_satirGridi, m_satirlar);
    // The menu action works only when there are orders, and the first shown row is focused so its
    // lines appear at once.
    m_mmOncekiSiparis->setEnabled(!siparis.bos());
    if (!siparis.bos())
        m_siparisGridi->setCurrentIndex(m_siparisSuzgeci->index(0, 0));
}

int TSiparisListesi::gecerliSiparisNo() const {
    // The grid shows the proxy, so its index is mapped back to the source row before the number is
    // read; an invalid index gives 0.
    const QModelIndex i = m_siparisSuzgeci->mapToSource(m_siparisGridi->currentIndex());
    return i.isValid() ? m_siparisler->deger(i.row(), QStringLiteral("siparis_no")).toInt() : 0;
}

int TSiparisListesi::siparisSayisi() const {
    return m_siparisler->rowCount();
}

int TSiparisListesi::gorunenSiparisSayisi() const {
    return m_siparisSuzgeci->rowCount();
}

// Searches the source rows. An order that exists but is hidden by the filter text also gives false
// and leaves the focus where it was; with duplicate numbers the first row decides.
bool TSiparisListesi::siparisSec(int siparisNo) {
    for (int i = 0; i < m_siparisler->rowCount(); ++i) {
        if (m_siparisler->deger(i, QStringLiteral("siparis_no")).toInt() == siparisNo) {
            const QModelIndex gorunen = m_siparisSuzgeci->mapFromSource(m_siparisler->index(i, 0));
            if (!gorunen.isValid())
                return false;
            m_siparisGridi->setCurrentIndex(gorunen);
            return true;
        }
    }
    return false;
}

void TSiparisListesi::satirlariSuz() {
    m_satirSuzgeci->setSiparisNo(gecerliSiparisNo());
}
