/*
 * Shows the basket as a read-only table over TSepetModeli. Icon and balance delegates draw the
 * special columns, and a footer strip paints the row count and total quantity under their columns.
 * A context menu emits signals or calls named operations, and cells show tooltips. The owner fills
 * the grid through yukle, which reapplies the user's sort, widens narrow columns and restores the
 * current row by key. Each column's kind (TSepetKolonu::tur) decides its delegate, width handling,
 * visibility and tooltip.
 */
#include "basket/TSepetGridi.h"

#include "basket/TSepetModeli.h"
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/IslemeBagla.h"
#include "shell/TTema.h"
#include "urun/TDurumIkonlari.h"
#include "urun/TIpucuKaynaklari.h"
#include "urun/TStokIpuclari.h"
#include "urun/TUrunHucreleri.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>

using T = TSepetKolonu::TTur;

namespace {

// Fixed height of the column header, in pixels, so wrapped titles fit.
constexpr int HeaderYuksekligi = 35;
// Fixed width of the row indicator column, in pixels.
constexpr int IndikatorGenisligi = 20;
// Columns are found by these names through kolonNo, so the model's column names must match them.
const QString StokKoduKolonu = QStringLiteral("grdv_Spt_StokKodu");
const QString MiktarKolonu = QStringLiteral("Grdv_Spt_Miktar");
const QString ResimKolonu = QStringLiteral("grdSepetViewResim");
const QString MuadilKolonu = QStringLiteral("grdv_spt_Muadil");
const QString OnayKolonu = QStringLiteral("grdv_spt_onay");

// The footer under the grid: each summary under its own column, following scrolls and widths.
// It stands below the grid rather than inside it: the table keeps its viewport's margins for
// its headers.
class TAltBilgiSeridi : public QWidget {
public:
    // Height is one line of the font plus 10 px of padding.
    explicit TAltBilgiSeridi(TSepetGridi* grid) : QWidget(grid), m_grid(grid) {
        setObjectName(QStringLiteral("grdSepetViewAltBilgi"));
        setAutoFillBackground(true);
        setFixedHeight(fontMetrics().height() + 10);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // m_grid is a QPointer, so painting stops once the grid is gone.
        if (!m_grid)
            return;
        QPainter p(this);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        QFont yazi = font();
        yazi.setBold(true);
        p.setFont(yazi);
        // The x position where the grid's columns start, measured from the strip's left edge: the
        // frame width, plus the row indicator when it is shown.
        const int bas =
            m_grid->frameWidth() +
            (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
        // Only these two columns have summaries; a missing or hidden column is skipped.
        for (const QString& ad : {StokKoduKolonu, MiktarKolonu}) {
            const int kolon = m_grid->kolonNo(ad);
            if (kolon < 0 || m_grid->isColumnHidden(kolon))
                continue;
            const QString metin = m_grid->altBilgi(ad);
            // columnViewportPosition already accounts for horizontal scrolling, so the text moves
            // with the columns.
            const int x = bas + m_grid->columnViewportPosition(kolon);
            const int w = m_grid->columnWidth(kolon);
            // The text width plus 8 px of padding. For example, x=100, w=60 and gereken=90 give a
            // rectangle from 70 to 160, still right-aligned with the column's edge.
            const int gereken = p.fontMetrics().horizontalAdvance(metin) + 8;
            // A narrow column lends its summary the room on its left.
            const QRect alan(x + w - qMax(w, gereken), 1, qMax(w, gereken), height() - 2);
            // The clip stops text that spills left from painting over the row indicator area.
            p.setClipRect(QRect(bas, 0, width() - bas, height()));
            p.drawText(alan.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, metin);
        }
    }

private:
    QPointer<TSepetGridi> m_grid;
};

} // namespace

// The grid's private state, created in the constructor and deleted in the destructor.
struct TSepetGridi::Ozel {
    explicit Ozel(TAppContext& c) : context(c) {}
    TAppContext& context;
    TSepetModeli* model = nullptr;
    // The context menu, built by menuyuKur and exposed through ppSepet.
    QMenu* menu = nullptr;
    TAltBilgiSeridi* altBilgi = nullptr;
    // Set by firmaAyarlariniUygula; nothing in this class sets it back to false.
    bool buyukIkon = false;
    // -1 means the user has not chosen a sort; yukle then leaves the model's order alone.
    int siraKolonu = -1;
    Qt::SortOrder siraYonu = Qt::AscendingOrder;
    // The last tooltip text, written through UrunIpucuOlayi and read by sonIpucu().
    QString sonIpucu;
};

TSepetGridi::TSepetGridi(TAppContext& context, QWidget* parent)
    : QTableView(parent), d(new Ozel(context)) {
    setObjectName(QStringLiteral("grdSepetView"));
    TDurumIkonlari::kaynaklariYukle();
    d->model = new TSepetModeli(this);
    d->model->setObjectName(QStringLiteral("spSepet"));
    TAppContext* ctx = &d->context;
    // The theme is looked up on every call, so a theme attached to the context later still takes
    // effect; with no theme, the default grid styles are used.
    const TStilKaynagi stiller = [ctx]() -> const TGridStilleri* {
        return ctx->tema ? &ctx->tema->grid() : &VarsayilanGridStilleri();
    };
    d->model->setStiller(stiller);
    d->model->setTemelYazi(font());
    setModel(d->model);
    connect(d->model, &TSepetModeli::onayIstendi, this, &TSepetGridi::onayIstendi);

    // Only the "Onay" check box takes input, and a click is enough for it.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->setFixedWidth(IndikatorGenisligi);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* baslik = horizontalHeader();
    baslik->setSectionsMovable(false);
    baslik->setFixedHeight(HeaderYuksekligi);
    baslik->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    baslik->setHighlightSections(false);
    // Column -1 shows no sort indicator at start.
    baslik->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    connect(baslik, &QHeaderView::sortIndicatorChanged, this, [this](int k, Qt::SortOrder o) {
        // A sortable column is remembered so that yukle can reapply the same order after a reload.
        if (d->model->siralanabilir(k)) {
            d->siraKolonu = k;
            d->siraYonu = o;
            return;
        }
        // The check box column keeps the order there was.
        const QSignalBlocker sessiz(horizontalHeader());
        // Signals are blocked so putting the old indicator back neither re-enters this slot nor
        // triggers another sort through the header.
        horizontalHeader()->setSortIndicator(d->siraKolonu, d->siraYonu);
    });

    setItemDelegate(new TUrunSatirDelegesi(stiller, this));
    const TSepetModeli* model = d->model;
    // Points into Ozel and is read at paint time, so switching to large icons needs no new
    // delegate.
    const bool* buyuk = &d->buyukIkon;
    auto* ikonlar = new TUrunIkonDelegesi(
        stiller, TSepetModeli::IkonRol,
        [model, buyuk](const QModelIndex& hucre) {
            const TSepetKolonu& k = model->kolon(hucre.column());
            // Large icons apply to every icon column except the picture column. Factory-column
            // icons align right; the others are centred.
            return TUrunIkonDelegesi::TCizim{
                *buyuk && k.tur != T::Resim ? TDurumIkonlari::BuyukBoyut
                                            : TDurumIkonlari::KucukBoyut,
                k.tur == T::Fabrika ? Qt::AlignRight : Qt::AlignCenter, 2};
        },
        this);
    const int fabrikaKolonu = model->kolonNo(QStringLiteral("grdSepetViewFabrikaStok"));
    auto* bakiyeler = new TUrunBakiyeDelegesi(
        stiller, TSepetModeli::HamDegerRol,
        [model, fabrikaKolonu](const QModelIndex& hucre) {
            const TSepetKolonu& k = model->kolon(hucre.column());
            return TUrunBakiyeDelegesi::THucre{
                k.depo, model->kolonDegeri(hucre.row(), fabrikaKolonu).toDouble() == 1, k.hizalama};
        },
        this);
    // Each column's width, delegate and initial visibility come from its TSepetKolonu.
    for (int i = 0; i < d->model->columnCount(); ++i) {
        const TSepetKolonu& k = d->model->kolon(i);
        setColumnWidth(i, k.genislik);
        if (k.ikonlu())
            setItemDelegateForColumn(i, ikonlar);
        else if (k.tur == T::Bakiye)
            setItemDelegateForColumn(i, bakiyeler);
        setColumnHidden(i, !k.baslangictaGorunur);
    }
    satirYukseklikleriniAyarla();

    d->altBilgi = new TAltBilgiSeridi(this);
    // Starts hidden; the grid only creates it and exposes it through altBilgiSeridi.
    d->altBilgi->hide();
    // Repainted on column resizes and model resets, so the summaries follow the column widths and
    // the data.
    connect(baslik, &QHeaderView::sectionResized, d->altBilgi, qOverload<>(&QWidget::update));
    connect(d->model, &QAbstractItemModel::modelReset, d->altBilgi, qOverload<>(&QWidget::update));

    // Emits the column name only for the equivalent column when the row has equivalents (muadil >
    // 0), or for the picture column when the row has a picture (IMG == 1). Every other
    // double-click emits an empty name, meaning the row in general.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& hucre) {
        if (!hucre.isValid() || !satirVar())
            return;
        const QString ad = kolonAdi(hucre.column());
        // The check box takes the clicks of its own cell.
        if (ad == OnayKolonu)
            return;
        const int satir = hucre.row();
        if (ad == MuadilKolonu && deger(satir, QStringLiteral("muadil")).toDouble() > 0)
            emit ciftTiklandi(ad, satir);
        else if (ad == ResimKolonu && deger(satir, QStringLiteral("IMG")).toDouble() == 1)
            emit ciftTiklandi(ad, satir);
        else
            emit ciftTiklandi(QString(), satir);
    });
    menuyuKur();
}

TSepetGridi::~TSepetGridi() {
    delete d;
}

TSepetModeli* TSepetGridi::sepetModeli() const {
    return d->model;
}

QWidget* TSepetGridi::altBilgiSeridi() const {
    return d->altBilgi;
}

QMenu* TSepetGridi::ppSepet() const {
    return d->menu;
}

QString TSepetGridi::sonIpucu() const {
    return d->sonIpucu;
}

// The current row is found by key first. If that fails, the fallback row is clamped into range, so
// yedekSatir 12 with 5 rows gives row 4. An invalid or hidden column falls back to the stock code
// column.
void TSepetGridi::yukle(const QList<QSqlRecord>& satirlar, int anahtar, int yedekSatir, int kolon) {
    d->model->yukle(satirlar);
    // A reload keeps the order the user chose.
    if (d->siraKolonu >= 0)
        d->model->sort(d->siraKolonu, d->siraYonu);
    // Runs after sorting. Widths only ever grow, so a reload never narrows a column the user
    // widened.
    darKolonlariGenislet();
    const int adet = d->model->rowCount();
    // With no rows, no current index is set.
    if (adet == 0)
        return;
    int satir = anahtar >= 0 ? d->model->anahtarSatiri(anahtar) : -1;
    if (satir < 0)
        satir = qBound(0, yedekSatir, adet - 1);
    if (kolon < 0 || kolon >= d->model->columnCount() || isColumnHidden(kolon))
        kolon = kolonNo(StokKoduKolonu);
    setCurrentIndex(d->model->index(satir, kolon));
    scrollTo(currentIndex());
}

bool TSepetGridi::acik() const {
    return d->model->acik();
}

int TSepetGridi::satirSayisi() const {
    return d->model->rowCount();
}

int TSepetGridi::gecerliSatir() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

QVariant TSepetGridi::deger(int satir, const QString& alan) const {
    return d->model->deger(satir, alan);
}

int TSepetGridi::gecerliAnahtar() const {
    const int satir = gecerliSatir();
    // Returns -1 when there is no current row; otherwise returns the row's INCKEYNO field.
    return satir < 0 ? -1 : deger(satir, QStringLiteral("INCKEYNO")).toInt();
}

bool TSepetGridi::satirVar() const {
    // True only when the model is open, has rows and a row is current, which is the check the
    // actions need before working on a row.
    return acik() && satirSayisi() > 0 && gecerliSatir() >= 0;
}

bool TSepetGridi::kolonGorunurlugu(const QString& kolonAdi, bool gorunur) {
    const int kolon = kolonNo(kolonAdi);
    // An unknown name returns false and changes nothing.
    if (kolon < 0)
        return false;
    // The colour fields only paint the rows.
    if (d->model->kolon(kolon).tur == T::Gizli)
        gorunur = false;
    setColumnHidden(kolon, !gorunur);
    // The footer is repainted because its text positions depend on which columns are visible.
    d->altBilgi->update();
    return true;
}

bool TSepetGridi::kolonGorunurMu(const QString& kolonAdi) const {
    const int kolon = kolonNo(kolonAdi);
    return kolon >= 0 && !isColumnHidden(kolon);
}

bool TSepetGridi::kolonBasligi(const QString& kolonAdi, const QString& baslik) {
    // An unknown name passes -1 to the model, and the result is whatever baslikAyarla returns.
    return d->model->baslikAyarla(kolonNo(kolonAdi), baslik);
}

QString TSepetGridi::kolonBasligi(const QString& kolonAdi) const {
    const int kolon = kolonNo(kolonAdi);
    return kolon < 0 ? QString() : d->model->kolon(kolon).baslik;
}

QString TSepetGridi::kolonAdi(int kolon) const {
    // An index out of range gives an empty name rather than reaching into the model.
    return kolon >= 0 && kolon < d->model->columnCount() ? d->model->kolon(kolon).ad : QString();
}

int TSepetGridi::kolonNo(const QString& kolonAdi) const {
    return d->model->kolonNo(kolonAdi);
}

QString TSepetGridi::altBilgi(const QString& kolonAdi) const {
    // With the model closed, every summary is empty. The stock code column shows the row count,
    // and the quantity column shows "T.Miktar " followed by the total.
    if (!acik())
        return {};
    if (kolonAdi == StokKoduKolonu)
        return QString::number(satirSayisi());
    if (kolonAdi == MiktarKolonu)
        return QStringLiteral("T.Miktar ") + TSepetModeli::tamSayiMetni(d->model->toplamMiktar());
    return {};
}

void TSepetGridi::firmaAyarlariniUygula() {
    // Turns on large icons and the company font. Row heights are recomputed to fit, and the
    // viewport is repainted with the new sizes.
    d->buyukIkon = true;
    d->model->setFirmaYazisi(true);
    satirYukseklikleriniAyarla();
    viewport()->update();
}

void TSepetGridi::darKolonlariGenislet() {
    QFont yazi = font();
    // Measures with 10 pt bold text when large icons are on, and with the view's font otherwise.
    if (d->buyukIkon) {
        yazi.setPointSize(10);
        yazi.setBold(true);
    }
    const QFontMetrics olcu(yazi);
    constexpr int EnGenis = 320;
    for (int kolon = 0; kolon < d->model->columnCount(); ++kolon) {
        const TSepetKolonu& k = d->model->kolon(kolon);
        // Icon, check box and hidden colour columns are never widened.
        if (k.ikonlu() || k.tur == T::Onay || k.tur == T::Gizli)
            continue;
        // Codes and prices must be read whole; a column only ever grows.
        int gereken = 0;
        for (int satir = 0; satir < d->model->rowCount(); ++satir)
            gereken = qMax(gereken, olcu.horizontalAdvance(d->model->gorunenMetin(satir, kolon)));
        // Adds 12 px of padding and caps the result at 320 px. For example, the widest text at 150
        // px gives 162, which is applied only if the column is currently narrower.
        gereken = qMin(gereken + 12, EnGenis);
        if (gereken > columnWidth(kolon))
            setColumnWidth(kolon, gereken);
    }
}

void TSepetGridi::satirYukseklikleriniAyarla() {
    QFont yazi = font();
    if (d->buyukIkon) {
        yazi.setPointSize(10);
        yazi.setBold(true);
    }
    const int ikon = d->buyukIkon ? TDurumIkonlari::BuyukBoyut : TDurumIkonlari::KucukBoyut;
    // Row height is the larger of the text height plus 6 and the icon size plus 4.
    const int temel = qMax(QFontMetrics(yazi).height() + 6, ikon + 4);
    verticalHeader()->setMinimumSectionSize(qMin(temel, 12));
    verticalHeader()->setDefaultSectionSize(temel);
}

void TSepetGridi::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Only horizontal scrolling moves columns under the footer, so vertical scrolling skips the
    // repaint.
    if (dx != 0)
        d->altBilgi->update();
}

void TSepetGridi::menuyuKur() {
    d->menu = new QMenu(this);
    d->menu->setObjectName(QStringLiteral("ppSepet"));
    // Builds one action and adds it both to the grid, so its shortcut works while the grid or a
    // child has focus, and to the menu. An item created with gorunur false starts hidden and
    // disabled.
    auto oge = [this](const char* ad, const QString& baslik, const QKeySequence& kisayol,
                      bool gorunur, const char* islem, auto isle) {
        auto* eylem = new QAction(baslik, this);
        eylem->setObjectName(QLatin1String(ad));
        if (!kisayol.isEmpty()) {
            eylem->setShortcut(kisayol);
            eylem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        eylem->setVisible(gorunur);
        eylem->setEnabled(gorunur);
        // An item that calls another part's operation is usable only once that part offers it.
        if (islem)
            IslemeBagla(d->context.islemler, eylem, QLatin1String(islem));
        connect(eylem, &QAction::triggered, this, isle);
        addAction(eylem);
        d->menu->addAction(eylem);
        return eylem;
    };
    oge("SattrSil1", QStringLiteral("Satır Sil"), {}, true, nullptr,
        [this] { emit satirSilIstendi(); });
    oge("MiktarDeitir1", QStringLiteral("Miktar Değiştir"), {}, true, "SiparisEkle",
        [this] { emit miktarDegistirIstendi(); });
    // Passes the grid's object name as the export's only argument.
    oge("mnItemSepet_Excel", QStringLiteral("Excel'e Aktar"), {}, false, "ExcelAktar", [this] {
        if (d->context.islemler)
            d->context.islemler->calistir(QStringLiteral("ExcelAktar"), {objectName()});
    });
    // Copies the current cell's text, whichever column it is in.
    oge("mmStokKoduKopyalaSpt", QStringLiteral("Stok Kodu Kopyala"),
        QKeySequence(Qt::CTRL | Qt::Key_C), true, nullptr, [this] { stokKoduKopyala(); });
    oge("mmSeciliurunleriFarkliCariyeaktar", QStringLiteral("Seçili Ürünleri Farklı Cariye aktar"),
        {}, false, "SepetCariDegistir", [this] { emit farkliCariyeAktarIstendi(); });
}

void TSepetGridi::stokKoduKopyala() {
    const QModelIndex hucre = currentIndex();
    if (!acik() || !hucre.isValid())
        return;
    QString metin = d->model->gorunenMetin(hucre.row(), hucre.column());
    // Falls back to the raw value when the cell shows no text.
    if (metin.isEmpty())
        metin = d->model->kolonDegeri(hucre.row(), hucre.column()).toString();
    if (QClipboard* pano = QGuiApplication::clipboard())
        pano->setText(metin);
}

// Chooses the tooltip by column kind. A status cell shows its stock status text or, when flagged,
// incoming and customer order text. An equivalent cell shows whether an equivalent is in stock. A
// factory cell shows the supplier's stock note. Other text columns show their full text only when
// it is cut off.
QString TSepetGridi::hucreIpucu(const QModelIndex& hucre) const {
    const int satir = hucre.row();
    const TSepetKolonu& kolon = d->model->kolon(hucre.column());
    const QVariant v = d->model->kolonDegeri(satir, hucre.column());
    const TProgramUser* kullanici = d->context.user;
    const bool plasiyer = kullanici && kullanici->plasiyerMi();
    TAppContext* ctx = &d->context;
    // The database is fetched lazily through the lambda, giving an empty QSqlDatabase when there
    // is no data module.
    const TIpucuKaynaklari kaynak(
        [ctx] { return ctx->data ? ctx->data->dbSirket() : QSqlDatabase(); }, kullanici);
    const QString stokKodu = deger(satir, QStringLiteral("stok_kodu")).toString();
    switch (kolon.tur) {
    case T::Durum: {
        const auto ipucu = TStokIpuclari::durumIpucu(TStokIpuclari::TGrid::Sepet, kolon.depo,
                                                     v.toString(), plasiyer, false);
        if (!ipucu.siparisMetinleri)
            return ipucu.metin;
        return TStokIpuclari::siparisMetinleri(kaynak.GetIncomingOrderText(stokKodu),
                                               kaynak.GetCustomerOrderText(stokKodu));
    }
    case T::Muadil:
        // The basket always tells whether an equivalent is in stock.
        return TStokIpuclari::muadilIpucu(v.toString(), true);
    case T::Fabrika:
        return kaynak.GetSupplierStockNote(stokKodu);
    default:
        break;
    }
    if (!kolon.ikonlu() && kolon.tur != T::Onay) {
        // A text cut off by its column shows in full.
        const QString metin = d->model->gorunenMetin(satir, hucre.column());
        const QRect alan = visualRect(hucre);
        // Cut off means the text is wider than the cell minus 6 px of padding.
        if (!metin.isEmpty() && fontMetrics().horizontalAdvance(metin) > alan.width() - 6)
            return metin;
    }
    return {};
}

bool TSepetGridi::viewportEvent(QEvent* olay) {
    // UrunIpucuOlayi answers tooltip events through hucreIpucu and records the tip in sonIpucu.
    // When it returns true, the event is consumed and the table never sees it.
    if (UrunIpucuOlayi(
            this, olay, [this](const QModelIndex& hucre) { return hucreIpucu(hucre); },
            d->sonIpucu))
        return true;
    return QTableView::viewportEvent(olay);
}

void TSepetGridi::contextMenuEvent(QContextMenuEvent* olay) {
    // The menu opens at the cursor wherever the click lands, even below the last row. Accepting
    // the event keeps it from reaching the parent.
    d->menu->popup(olay->globalPos());
    olay->accept();
}
