/*
 * A results table over TAramaModeli that owns its model, its context menu and its per-column
 * delegates, keeping its own state in the private Ozel object. yukle fills the model, fits row
 * heights and narrow text columns, puts the cursor on the first row and reports that row once
 * through satirDegisti; temizle empties it and reports -1. In catalogue view, pictures are read
 * lazily: loads, scrolls, resizes and sorts only restart a zero-interval timer, and its timeout
 * reads the pictures of the rows on screen through the replaceable resimOkuyucu. Menu items, Enter
 * and double clicks either run named operations through the context's islemler or emit signals to
 * the owner. Tooltips are built per column type in hucreIpucu, some from database lookups.
 */
#include "catalogue/TAramaGridi.h"

#include "catalogue/TAramaModeli.h"
#include "core/DialogService.h"
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "urun/UrunPencereArgumanlari.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/IslemeBagla.h"
#include "shell/TTema.h"
#include "shell/TfrmKolonAyar.h"
#include "urun/TDurumIkonlari.h"
#include "urun/TIpucuKaynaklari.h"
#include "urun/TKatalogResimleri.h"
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
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>

using T = TAramaKolonu::TTur;

namespace {

// Double clicks on the picture, equivalent and complementary columns emit ozelKolonTiklandi
// instead of adding the row to the basket.
const QString ResimKolonu = QStringLiteral("grdAramaViewResim");
const QString StokIconKolonu = QStringLiteral("grdAramaViewStokIcon");
const QString MuadilKolonu = QStringLiteral("grdAramaViewmuadil");
const QString TamamlayiciKolonu = QStringLiteral("grdAramaViewtamamlayici");
// Leaves room in the header for captions that wrap, since the header alignment includes
// Qt::TextWordWrap.
constexpr int HeaderYuksekligi = 35;

// The picture column of the catalogue view shows the product's picture itself.
class TIkonDelegesi : public TUrunIkonDelegesi {
public:
    TIkonDelegesi(const TAramaModeli* model, TStilKaynagi stiller, TCizimBilgisi cizim,
                  QObject* parent)
        : TUrunIkonDelegesi(std::move(stiller), TAramaModeli::IkonRol, std::move(cizim), parent),
          m_model(model) {}

protected:
    bool ozelCiz(QPainter* p, const QStyleOptionViewItem& opt,
                 const QModelIndex& index) const override {
        // Returning false leaves the cell to the base icon delegate; only the picture column in
        // catalogue view is drawn here.
        if (m_model->kolon(index.column()).tur != T::Resim || !m_model->katalog())
            return false;
        const QPixmap resim = m_model->katalogResmi(index.row());
        // A row whose picture has not been read yet still returns true below, so its cell stays
        // empty rather than showing the base delegate's icon.
        if (!resim.isNull()) {
            QRect hedef(QPoint(0, 0), resim.deviceIndependentSize().toSize());
            hedef.moveCenter(opt.rect.center());
            p->save();
            // The picture is centred at its device-independent size, and the clip keeps one larger
            // than the cell from painting over neighbouring cells.
            p->setClipRect(opt.rect);
            p->drawPixmap(hedef.topLeft(), resim);
            p->restore();
        }
        return true;
    }

private:
    // Not owned: the constructor creates both the model and this delegate with the grid as their
    // parent.
    const TAramaModeli* m_model;
};

} // namespace

struct TAramaGridi::Ozel {
    explicit Ozel(TAppContext& c) : context(c) {}
    TAppContext& context;
    TAramaModeli* model = nullptr;
    QMenu* menu = nullptr;
    QAction* sepeteEkle = nullptr; // Enter and the double click on a row
    bool buyukIkon = false;
    bool sessiz = false; // loading: one row change signal at the end
    // Set while currentChanged moves the cursor itself, so the move it causes is not redirected
    // again.
    bool yonlendiriliyor = false;
    // The row last reported through satirDegisti; a new signal goes out only when the current row
    // differs from it.
    int sonSatir = -1;
    int stokIconKolonu = -1;
    // The last sort the header was allowed to show (-1: none), restored when the user clicks a
    // column the model cannot sort.
    int siraKolonu = -1;
    Qt::SortOrder siraYonu = Qt::AscendingOrder;
    QString sonIpucu;
    QSet<int> genisletildi; // text columns already fitted to a result
    TResimOkuyucu resimOkuyucu;
    QTimer* resimZamanlayici = nullptr; // gathers loads, scrolls and resizes into one read
};

TAramaGridi::TAramaGridi(TAppContext& context, QWidget* parent)
    : QTableView(parent), d(new Ozel(context)) {
    setObjectName(QStringLiteral("grdAramaView"));
    TDurumIkonlari::kaynaklariYukle();
    d->model = new TAramaModeli(this);
    d->model->setObjectName(QStringLiteral("dtListe"));
    TAppContext* ctx = &d->context;
    // Asked on each use, so a theme set on the context later is picked up; without a theme the
    // model's default styles apply.
    const auto stiller = [ctx]() -> const TGridStilleri* {
        return ctx->tema ? &ctx->tema->grid() : &TAramaModeli::varsayilanStiller();
    };
    d->model->setStiller(stiller);
    d->model->setMuadilVarYok([ctx] { return ctx->properties && ctx->properties->MuadilVarYok; });
    d->model->setTemelYazi(font());
    setModel(d->model);
    // Every column but this one is hidden below, so nothing else shows until the owner calls
    // kolonGorunurlugu for the columns of the user's layout.
    d->stokIconKolonu = d->model->kolonNo(StokIconKolonu);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    QHeaderView* baslik = horizontalHeader();
    baslik->setSectionsMovable(false);
    baslik->setFixedHeight(HeaderYuksekligi);
    baslik->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    baslik->setHighlightSections(false);
    baslik->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    // An unsortable column puts the indicator back; the blocker keeps that restore from firing
    // this handler and the view's sort again.
    connect(baslik, &QHeaderView::sortIndicatorChanged, this, [this](int k, Qt::SortOrder o) {
        if (d->model->siralanabilir(k)) {
            d->siraKolonu = k;
            d->siraYonu = o;
            return;
        }
        const QSignalBlocker sessiz(horizontalHeader());
        horizontalHeader()->setSortIndicator(d->siraKolonu, d->siraYonu);
    });

    // The plain delegate covers every column; icon columns and balance columns get their own
    // delegates in the loop below.
    setItemDelegate(new TUrunSatirDelegesi(stiller, this));
    const TAramaModeli* model = d->model;
    // A pointer, not a copy, so a later firmaAyarlariniUygula changes icon sizes at the next paint
    // without rebuilding the delegate.
    const bool* buyuk = &d->buyukIkon;
    auto* ikonlar = new TIkonDelegesi(
        model, stiller,
        [model, buyuk](const QModelIndex& hucre) {
            const TAramaKolonu& k = model->kolon(hucre.column());
            // The purchase/basket column always keeps small icons; the factory column's icon sits
            // on the right, all others centred.
            return TUrunIkonDelegesi::TCizim{
                k.tur != T::StokIcon && *buyuk ? TDurumIkonlari::BuyukBoyut
                                               : TDurumIkonlari::KucukBoyut,
                k.tur == T::Fabrika ? Qt::AlignRight : Qt::AlignCenter, 0};
        },
        this);
    const int fabrikaKolonu = model->kolonNo(QStringLiteral("grdAramaViewFabrikaStok"));
    auto* bakiyeler = new TUrunBakiyeDelegesi(
        stiller, TAramaModeli::HamDegerRol,
        [model, fabrikaKolonu](const QModelIndex& hucre) {
            const TAramaKolonu& k = model->kolon(hucre.column());
            return TUrunBakiyeDelegesi::THucre{
                k.depo, model->kolonDegeri(hucre.row(), fabrikaKolonu).toDouble() == 1, k.hizalama};
        },
        this);
    for (int i = 0; i < d->model->columnCount(); ++i) {
        const TAramaKolonu& k = d->model->kolon(i);
        setColumnWidth(i, k.genislik);
        if (k.ikonlu())
            setItemDelegateForColumn(i, ikonlar);
        else if (k.tur == T::Bakiye)
            setItemDelegateForColumn(i, bakiyeler);
        setColumnHidden(i, i != d->stokIconKolonu);
    }
    satirYukseklikleriniAyarla();

    // The default reader asks the company database for the codes' pictures, and returns nothing
    // while the context has no data module.
    d->resimOkuyucu = [ctx](const QStringList& kodlar) {
        if (!ctx->data)
            return QHash<QString, QByteArray>();
        return TKatalogResimleri::oku(ctx->data->dbSirket(), kodlar);
    };
    // Single-shot with interval 0: every request within one pass of the event loop restarts it, so
    // they end in one read after the layout has settled.
    d->resimZamanlayici = new QTimer(this);
    d->resimZamanlayici->setSingleShot(true);
    d->resimZamanlayici->setInterval(0);
    connect(d->resimZamanlayici, &QTimer::timeout, this, &TAramaGridi::ekrandakiResimleriYukle);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TAramaGridi::resimleriIste);
    // A sort brings other rows onto the screen, and their heights with them.
    connect(d->model, &QAbstractItemModel::layoutChanged, this, [this] {
        satirYukseklikleriniAyarla();
        resimleriIste();
    });

    // Other cells add the row only while the add action is enabled, that is while some part offers
    // "SiparisEkle".
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& hucre) {
        if (!hucre.isValid())
            return;
        const QString ad = kolonAdi(hucre.column());
        if (ad == ResimKolonu || ad == MuadilKolonu || ad == TamamlayiciKolonu)
            emit ozelKolonTiklandi(ad, hucre.row());
        else if (d->sepeteEkle->isEnabled())
            emit sepeteEkle(deger(hucre.row(), QStringLiteral("stok_kodu")).toString());
    });
    menuyuKur();
}

TAramaGridi::~TAramaGridi() {
    delete d;
}

TAramaModeli* TAramaGridi::aramaModeli() const {
    return d->model;
}

QMenu* TAramaGridi::pmArama() const {
    return d->menu;
}

QString TAramaGridi::sonIpucu() const {
    return d->sonIpucu;
}

// sessiz keeps setCurrentIndex from emitting during the load; exactly one satirDegisti goes out at
// the end, even when the row number is the same as before.
void TAramaGridi::yukle(const QList<QSqlRecord>& satirlar) {
    d->sessiz = true;
    {
        // A new result arrives in its query order, so the old sort indicator is cleared without
        // triggering a sort.
        const QSignalBlocker sessiz(horizontalHeader());
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        d->siraKolonu = -1;
    }
    d->model->yukle(satirlar);
    satirYukseklikleriniAyarla();
    darKolonlariGenislet();
    resimleriIste();
    if (!satirlar.isEmpty()) {
        int kolon = -1;
        for (int i = 0; i < d->model->columnCount() && kolon < 0; ++i) {
            if (!isColumnHidden(i) && i != d->stokIconKolonu)
                kolon = i;
        }
        // The cursor goes to the first visible column other than the purchase/basket column,
        // falling back to that column when no other is shown.
        setCurrentIndex(d->model->index(0, kolon >= 0 ? kolon : d->stokIconKolonu));
        scrollToTop();
    }
    d->sessiz = false;
    d->sonSatir = gecerliSatir();
    emit satirDegisti(d->sonSatir);
}

void TAramaGridi::darKolonlariGenislet() {
    // The design widths suit a small font; codes cut short are useless to a dealer. A text
    // column still at its design width grows once to what the first rows need, within reason;
    // a width the user or the stored screen properties chose is left alone.
    for (int i = 0; i < d->model->columnCount(); ++i) {
        const TAramaKolonu& k = d->model->kolon(i);
        if (k.tur != TAramaKolonu::TTur::Metin || isColumnHidden(i) ||
            d->genisletildi.contains(i) || columnWidth(i) != k.genislik)
            continue;
        const int gerek = sizeHintForColumn(i);
        if (gerek <= k.genislik)
            continue;
        d->genisletildi.insert(i);
        // Example: a design width of 80 with a size hint of 250 grows to qMin(250, 80 * 5 / 2) =
        // 200; a hint of 70 leaves the column unchanged and unmarked.
        setColumnWidth(i, qMin(gerek, k.genislik * 5 / 2));
    }
}

// The blocked window covers the model reset; the single -1 after it tells the owner no row is
// current.
void TAramaGridi::temizle() {
    d->sessiz = true;
    d->model->temizle();
    d->sessiz = false;
    d->sonSatir = -1;
    emit satirDegisti(-1);
}

bool TAramaGridi::acik() const {
    return d->model->acik();
}

int TAramaGridi::satirSayisi() const {
    return d->model->rowCount();
}

int TAramaGridi::gecerliSatir() const {
    const QModelIndex simdiki = currentIndex();
    return simdiki.isValid() ? simdiki.row() : -1;
}

QVariant TAramaGridi::deger(int satir, const QString& alan) const {
    return d->model->deger(satir, alan);
}

QString TAramaGridi::gecerliStokKodu() const {
    return deger(gecerliSatir(), QStringLiteral("stok_kodu")).toString();
}

bool TAramaGridi::kolonGorunurlugu(const QString& kolonAdi, bool gorunur) {
    const int kolon = kolonNo(kolonAdi);
    if (kolon < 0)
        return false;
    // The colour column only drives the row colour.
    setColumnHidden(kolon, !gorunur || d->model->kolon(kolon).tur == T::Renk);
    return true;
}

QStringList TAramaGridi::muadilArgumanlari(int satir) const {
    TMuadilArgumanlari m;
    m.stokKodu = deger(satir, QStringLiteral("stok_kodu")).toString();
    m.muadilKodu = deger(satir, QStringLiteral("muadil_kod")).toString();
    m.kolonlarVar = true;
    // The suffixes "", "1" and "2" build the names of the three warehouses' status and balance
    // columns.
    const QString ekler[3] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    for (int i = 0; i < 3; ++i) {
        m.durum[i] = kolonGorunurMu(QStringLiteral("grdAramaViewStokDurumu") + ekler[i]);
        m.bakiye[i] = kolonGorunurMu(QStringLiteral("grdAramaViewBakiye") + ekler[i]);
        m.bakiyeBasligi[i] = kolonBasligi(QStringLiteral("grdAramaViewBakiye") + ekler[i]);
    }
    m.fabrika = kolonGorunurMu(QStringLiteral("grdAramaViewFabrikaStok"));
    return m.argumanlar();
}

QStringList TAramaGridi::resimArgumanlari(int satir, bool listeyle) const {
    TResimArgumanlari r;
    r.stokKodu = deger(satir, QStringLiteral("stok_kodu")).toString();
    r.stokAdi = deger(satir, QStringLiteral("stok_adi")).toString();
    // With the list, the picture window gets every row's code and name plus the current position,
    // so it can step through the whole result.
    if (listeyle) {
        r.sira = satir;
        for (int i = 0; i < satirSayisi(); ++i)
            r.liste.append({deger(i, QStringLiteral("stok_kodu")).toString(),
                            deger(i, QStringLiteral("stok_adi")).toString()});
    }
    return r.argumanlar();
}

bool TAramaGridi::kolonGorunurMu(const QString& kolonAdi) const {
    const int kolon = kolonNo(kolonAdi);
    return kolon >= 0 && !isColumnHidden(kolon);
}

bool TAramaGridi::kolonBasligi(const QString& kolonAdi, const QString& baslik) {
    return d->model->baslikAyarla(kolonNo(kolonAdi), baslik);
}

QString TAramaGridi::kolonBasligi(const QString& kolonAdi) const {
    const int kolon = kolonNo(kolonAdi);
    return kolon < 0 ? QString() : d->model->kolon(kolon).baslik;
}

QString TAramaGridi::kolonAdi(int kolon) const {
    return kolon >= 0 && kolon < d->model->columnCount() ? d->model->kolon(kolon).ad : QString();
}

int TAramaGridi::kolonNo(const QString& kolonAdi) const {
    return d->model->kolonNo(kolonAdi);
}

void TAramaGridi::katalogGorunumu(bool katalog) {
    const int kolon = kolonNo(ResimKolonu);
    const int satir = gecerliSatir();
    // The current row is taken before the mode change and restored after it, keeping its column or
    // falling back to the picture column.
    d->model->katalogGorunumu(katalog);
    // 42 is the picture column's width in list view; catalogue view uses the model's picture
    // width.
    setColumnWidth(kolon, katalog ? TAramaModeli::KatalogResimGenisligi : 42);
    satirYukseklikleriniAyarla();
    resimleriIste();
    if (satir >= 0 && satir < satirSayisi())
        setCurrentIndex(
            d->model->index(satir, currentIndex().isValid() ? currentIndex().column() : kolon));
}

void TAramaGridi::firmaAyarlariniUygula() {
    // One way: nothing in the grid turns the large icons and the company font off again.
    d->buyukIkon = true;
    d->model->setFirmaYazisi(true);
    satirYukseklikleriniAyarla();
    viewport()->update();
}

void TAramaGridi::satirYukseklikleriniAyarla() {
    QFont yazi = font();
    if (d->buyukIkon) {
        yazi.setPointSize(10);
        yazi.setBold(true);
    }
    const int ikon = d->buyukIkon ? TDurumIkonlari::BuyukBoyut : TDurumIkonlari::KucukBoyut;
    // Example: a font height of 14 and an icon of 16 give qMax(20, 20) = 20 pixels for every row.
    const int temel = qMax(QFontMetrics(yazi).height() + 6, ikon + 4);
    // The minimum is capped at 12 so picture rows and the default can be set low without the
    // header clamping them.
    verticalHeader()->setMinimumSectionSize(qMin(temel, 12));
    verticalHeader()->setDefaultSectionSize(temel);
    if (!d->model->katalog())
        return;
    // Rows follow their picture, a picture still to come its usual height.
    for (int i = 0; i < d->model->rowCount(); ++i) {
        // Rows whose picture is not read yet report 0 and keep the default height.
        const int yukseklik = d->model->katalogResimYuksekligi(i);
        if (yukseklik > 0)
            setRowHeight(i, qMax(temel, yukseklik + 4));
    }
}

void TAramaGridi::setResimOkuyucu(TResimOkuyucu okuyucu) {
    d->resimOkuyucu = std::move(okuyucu);
}

void TAramaGridi::resimleriIste() {
    // Outside catalogue view, or with no rows, nothing is scheduled.
    if (d->model->katalog() && d->model->rowCount() > 0)
        d->resimZamanlayici->start();
}

void TAramaGridi::ekrandakiResimleriYukle() {
    // Stopped first because this also runs when called directly, and a pending timeout would only
    // repeat the work.
    d->resimZamanlayici->stop();
    if (!d->model->katalog() || !d->resimOkuyucu)
        return;
    const int temel = verticalHeader()->defaultSectionSize();
    // Pictures lower than the usual height bring further rows onto the screen; a screen is
    // full after a few rounds whatever the pictures are.
    for (int tur = 0; tur < 8; ++tur) {
        const int ilk = rowAt(0);
        if (ilk < 0)
            return;
        int son = rowAt(viewport()->height() - 1);
        // A result shorter than the viewport has no row at its bottom edge, so the last row is the
        // end of the range.
        if (son < 0)
            son = d->model->rowCount() - 1;
        const QStringList kodlar = d->model->bekleyenResimler(ilk, son);
        if (kodlar.isEmpty())
            return;
        QHash<QString, QByteArray> gelen;
        try {
            gelen = d->resimOkuyucu(kodlar);
        } catch (...) {
            // One error is enough: no picture of this result is asked for again.
            d->model->resimleriDurdur();
            satirYukseklikleriniAyarla();
            throw;
        }
        d->model->resimleriEkle(kodlar, gelen);
        for (int i = ilk; i <= son; ++i) {
            const int yukseklik = d->model->katalogResimYuksekligi(i);
            // Rows without a picture are reset to the default, so a row that held a taller picture
            // does not keep its old height.
            setRowHeight(i, yukseklik > 0 ? qMax(temel, yukseklik + 4) : temel);
        }
        viewport()->update();
    }
}

void TAramaGridi::resizeEvent(QResizeEvent* olay) {
    QTableView::resizeEvent(olay);
    // A taller view shows more rows, whose pictures may still be missing.
    resimleriIste();
}

bool TAramaGridi::satirVar() const {
    // False while the model is closed, empty or has no current row; the menu operations that act
    // on a row check it first.
    return acik() && satirSayisi() > 0 && gecerliSatir() >= 0;
}

void TAramaGridi::islemCalistir(const QString& ad, const QStringList& argumanlar) const {
    // Without an operations registry every menu operation is silently skipped.
    if (d->context.islemler)
        d->context.islemler->calistir(ad, argumanlar);
}

void TAramaGridi::menuyuKur() {
    d->menu = new QMenu(this);
    d->menu->setObjectName(QStringLiteral("pmArama"));
    // An item that calls another part's operation is usable only once that part offers it.
    auto bagla = [this](QAction* eylem, const char* islem) {
        IslemeBagla(d->context.islemler, eylem, QLatin1String(islem));
    };
    // Each item is visible and enabled together; its shortcut works only while the grid or a child
    // has focus, and addAction on the grid makes the shortcut live without the menu being open.
    auto oge = [this, bagla](const char* ad, const QString& baslik, const QKeySequence& kisayol,
                             bool gorunur, const char* islem, auto isle) {
        auto* eylem = new QAction(baslik, this);
        eylem->setObjectName(QLatin1String(ad));
        if (!kisayol.isEmpty()) {
            eylem->setShortcut(kisayol);
            eylem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        eylem->setVisible(gorunur);
        eylem->setEnabled(gorunur);
        if (islem)
            bagla(eylem, islem);
        connect(eylem, &QAction::triggered, this, isle);
        addAction(eylem);
        d->menu->addAction(eylem);
        return eylem;
    };
    auto kodVeAd = [this] {
        return QStringList{gecerliStokKodu(),
                           deger(gecerliSatir(), QStringLiteral("stok_adi")).toString()};
    };
    oge("akipListesineEkle1", QStringLiteral("Takip Listesine Ekle"), {}, true,
        "TakipListesineEkle", [this, kodVeAd] {
            if (satirVar())
                islemCalistir(QStringLiteral("TakipListesineEkle"), kodVeAd());
        });
    oge("AlanAyarlar1", QStringLiteral("Alan Ayarları"), {}, true, nullptr,
        [this] { alanAyarlari(); });
    oge("mmResimGoster", QStringLiteral("Resim Göster"), QKeySequence(Qt::CTRL | Qt::Key_R), true,
        "ResimGoster", [this] {
            if (satirVar())
                islemCalistir(QStringLiteral("ResimGoster"),
                              resimArgumanlari(gecerliSatir(), false));
        });
    oge("mmMuadilleriniGoster", QStringLiteral("Muadillerini Göster"),
        QKeySequence(Qt::CTRL | Qt::Key_D), true, "MuadilleriGoster", [this] {
            if (satirVar())
                islemCalistir(QStringLiteral("MuadilleriGoster"),
                              muadilArgumanlari(gecerliSatir()));
        });
    oge("amamlaycrnleriGster1", QStringLiteral("Tamamlayıcı Ürünleri Göster"), {}, false,
        "TamamlayicilariGoster", [this] {
            if (satirVar())
                islemCalistir(QStringLiteral("TamamlayicilariGoster"), {gecerliStokKodu()});
        });
    // Passes the grid's object name so the export operation can find this table.
    oge("mnItemArama_Excel", QStringLiteral("Excel'e Aktar"), {}, false, "ExcelAktar",
        [this] { islemCalistir(QStringLiteral("ExcelAktar"), {objectName()}); });
    oge("mnItemArama_StokHareket", QStringLiteral("Cari Bazda Stok Hareket"),
        QKeySequence(Qt::CTRL | Qt::Key_W), true, "CariStokHareket", [this, kodVeAd] {
            if (satirVar())
                islemCalistir(QStringLiteral("CariStokHareket"), kodVeAd());
        });
    oge("mmStokHareket", QStringLiteral("Stok Hareket"), QKeySequence(Qt::CTRL | Qt::Key_Q), false,
        "StokHareket", [this, kodVeAd] {
            if (satirVar())
                islemCalistir(QStringLiteral("StokHareket"), kodVeAd());
        });
    oge("mmStokKoduKopyala", QStringLiteral("Stok Kodu Kopyala"),
        QKeySequence(Qt::CTRL | Qt::Key_C), true, nullptr, [this] { stokKoduKopyala(); });
    oge("mmSiparisBakiye", QStringLiteral("Stok Bazında Sipariş Bakiyelerini Göster"), {}, false,
        "SiparisBakiyeStok", [this] {
            if (satirVar())
                islemCalistir(QStringLiteral("SiparisBakiyeStok"), {gecerliStokKodu()});
        });
    // Acts for the current customer, so it runs without a current row and with no arguments.
    oge("mmSiparisBakiyeCari", QStringLiteral("Cari Bazında Sipariş Bakiyelerini Göster"), {},
        false, "SiparisBakiyeCari",
        [this] { islemCalistir(QStringLiteral("SiparisBakiyeCari"), {}); });
    oge("mnUrunSepetMusteri", QStringLiteral("Ürün Sepet Müşteri Listesi"), {}, false,
        "UrunSepetMusteri", [this] {
            if (satirVar())
                islemCalistir(QStringLiteral("UrunSepetMusteri"), {gecerliStokKodu()});
        });

    // Enter and the double click on a plain cell; not on the menu, the basket offers it.
    d->sepeteEkle = new QAction(QStringLiteral("Sepete Ekle"), this);
    d->sepeteEkle->setObjectName(QStringLiteral("actSepeteEkle"));
    bagla(d->sepeteEkle, "SiparisEkle");
    connect(d->sepeteEkle, &QAction::triggered, this, [this] {
        if (satirVar())
            emit sepeteEkle(gecerliStokKodu());
    });
}

void TAramaGridi::alanAyarlari() {
    if (!d->context.user)
        return;
    // Without a data module the column settings window gets a default, unopened database handle.
    const QSqlDatabase db = d->context.data ? d->context.data->dbSirket() : QSqlDatabase();
    TfrmKolonAyar pencere(db, d->context.properties, window());
    pencere.yukle();
    if (PencereCalistir(pencere) == QDialog::Accepted)
        emit duzenDegisti();
}

void TAramaGridi::stokKoduKopyala() {
    const QModelIndex hucre = currentIndex();
    if (!acik() || !hucre.isValid())
        return;
    // Copies the current cell's shown text, whatever its column, falling back to the raw value
    // when the cell shows nothing.
    QString metin = d->model->gorunenMetin(hucre.row(), hucre.column());
    if (metin.isEmpty())
        metin = d->model->kolonDegeri(hucre.row(), hucre.column()).toString();
    if (QClipboard* pano = QGuiApplication::clipboard())
        pano->setText(metin);
}

QString TAramaGridi::hucreIpucu(const QModelIndex& hucre) const {
    const int satir = hucre.row();
    const TAramaKolonu& kolon = d->model->kolon(hucre.column());
    const QVariant v = d->model->kolonDegeri(satir, hucre.column());
    const TProgramUser* kullanici = d->context.user;
    const TProperties* ayarlar = d->context.properties;
    const bool plasiyer = kullanici && kullanici->plasiyerMi();
    TAppContext* ctx = &d->context;
    // The database handle is fetched only when a lookup below actually needs it, so most tooltips
    // touch no database.
    const TIpucuKaynaklari kaynak(
        [ctx] { return ctx->data ? ctx->data->dbSirket() : QSqlDatabase(); }, kullanici);
    const QString stokKodu = deger(satir, QStringLiteral("stok_kodu")).toString();
    auto sayiKolonu = [&](const char* ad) {
        return d->model->kolonDegeri(satir, kolonNo(QLatin1String(ad))).toDouble();
    };
    switch (kolon.tur) {
    case T::Durum: {
        const auto ipucu =
            TStokIpuclari::durumIpucu(TStokIpuclari::TGrid::Arama, kolon.depo, v.toString(),
                                      plasiyer, ayarlar && ayarlar->YoldaSiparisMiktari);
        // Status tooltips either have fixed text or, for some states, list the product's incoming
        // and customer orders from the database.
        if (!ipucu.siparisMetinleri)
            return ipucu.metin;
        return TStokIpuclari::siparisMetinleri(kaynak.GetIncomingOrderText(stokKodu),
                                               kaynak.GetCustomerOrderText(stokKodu));
    }
    case T::StokIcon: {
        const QString kod = v.toString().trimmed();
        if (TStokIpuclari::stokIconDigerSepetGerekir(kod))
            return TStokIpuclari::stokIconMetni(kod, kaynak.GetOtherBasketQuantity(stokKodu));
        return TStokIpuclari::stokIconMetni(kod);
    }
    case T::Kampanya:
        return TStokIpuclari::kampanyaIpucu(qRound(v.toDouble()));
    case T::Muadil:
        return TStokIpuclari::muadilIpucu(v.toString(), ayarlar && ayarlar->MuadilVarYok);
    case T::Tamamlayici:
        return TStokIpuclari::tamamlayiciIpucu(v.toDouble());
    case T::Not:
        // Note and factory cells hold 1 when a note exists; only then is it read, otherwise no
        // tooltip shows.
        return v.toDouble() == 1 ? kaynak.GetStockNote(stokKodu) : QString();
    case T::Fabrika:
        return v.toDouble() == 1 ? kaynak.GetSupplierStockNote(stokKodu) : QString();
    default:
        break;
    }
    if (kolon.ad == QLatin1String("grdAramaViewListeFiyati")) {
        QList<double> iskontolar;
        for (const char* ad :
             {"grdAramaViewIsk1", "grdAramaViewIsk2", "grdAramaViewIsk3", "grdAramaViewIsk4",
              "grdAramaViewIsk5", "grdAramaViewIsk6", "grdAramaViewIsk7"})
            iskontolar << sayiKolonu(ad);
        // The list price tooltip lists the seven discount columns' values with the net and
        // tax-included costs of the row.
        return TStokIpuclari::listeFiyatiIpucu(iskontolar, sayiKolonu("grdAramaViewNetMaliyet"),
                                               sayiKolonu("grdAramaViewKDVDahilMaliyet"));
    }
    if (kolon.ad == QLatin1String("grdAramaViewSizinFiat"))
        return TStokIpuclari::satisFiyatiIpucu(sayiKolonu("grdAramaViewKDVDahilMaliyet"));
    if (!kolon.ikonlu()) {
        // A text cut off by its column shows in full.
        const QString metin = d->model->gorunenMetin(satir, hucre.column());
        const QRect alan = visualRect(hucre);
        // 6 pixels allow for the cell's padding; a text that fits shows no tooltip.
        if (!metin.isEmpty() && fontMetrics().horizontalAdvance(metin) > alan.width() - 6)
            return metin;
    }
    return {};
}

bool TAramaGridi::viewportEvent(QEvent* olay) {
    // UrunIpucuOlayi handles tooltip events with hucreIpucu and remembers the text in sonIpucu;
    // other events go to the table.
    if (UrunIpucuOlayi(
            this, olay, [this](const QModelIndex& hucre) { return hucreIpucu(hucre); },
            d->sonIpucu))
        return true;
    return QTableView::viewportEvent(olay);
}

void TAramaGridi::keyPressEvent(QKeyEvent* olay) {
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        // Taken also while adding is not offered: Enter in the grid never starts a search.
        if (d->sepeteEkle->isEnabled())
            d->sepeteEkle->trigger();
        olay->accept();
        return;
    }
    QTableView::keyPressEvent(olay);
}

void TAramaGridi::focusInEvent(QFocusEvent* olay) {
    QTableView::focusInEvent(olay);
    emit odakDegisti(true);
}

void TAramaGridi::focusOutEvent(QFocusEvent* olay) {
    QTableView::focusOutEvent(olay);
    emit odakDegisti(false);
}

void TAramaGridi::contextMenuEvent(QContextMenuEvent* olay) {
    // Each item's own enabled state and row check decide what happens; the menu opens even on an
    // empty grid.
    d->menu->popup(olay->globalPos());
    olay->accept();
}

void TAramaGridi::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid() && current.column() == d->stokIconKolonu && !d->yonlendiriliyor) {
        // The purchase/basket column takes no focus: stay in the column the user came from.
        int hedef =
            previous.isValid() && previous.column() != d->stokIconKolonu ? previous.column() : -1;
        // Without a usable previous column, the first visible column other than the
        // purchase/basket one is used; if none exists the cursor stays.
        for (int i = 0; i < d->model->columnCount() && hedef < 0; ++i) {
            if (!isColumnHidden(i) && i != d->stokIconKolonu)
                hedef = i;
        }
        if (hedef >= 0) {
            d->yonlendiriliyor = true;
            // NoUpdate leaves the selection alone: the row does not change, so the row selection
            // still holds.
            selectionModel()->setCurrentIndex(d->model->index(current.row(), hedef),
                                              QItemSelectionModel::NoUpdate);
            d->yonlendiriliyor = false;
        }
    }
    if (d->sessiz)
        return;
    const int satir = gecerliSatir();
    // Column moves within the same row emit nothing; only a change of row reaches the owner.
    if (satir != d->sonSatir) {
        d->sonSatir = satir;
        emit satirDegisti(satir);
    }
}

QModelIndex TAramaGridi::moveCursor(CursorAction hareket, Qt::KeyboardModifiers tuslar) {
    const QModelIndex simdiki = currentIndex();
    // Only sideways steps are changed; up, down, paging and a grid without a current cell follow
    // the table's own rules.
    if (!simdiki.isValid() || (hareket != MoveLeft && hareket != MoveRight))
        return QTableView::moveCursor(hareket, tuslar);
    // Sideways steps pass over hidden columns and the purchase/basket column.
    const int adim = hareket == MoveRight ? 1 : -1;
    int kolon = simdiki.column() + adim;
    while (kolon >= 0 && kolon < d->model->columnCount() &&
           (isColumnHidden(kolon) || kolon == d->stokIconKolonu))
        kolon += adim;
    // At either edge the cursor stays where it is. Example: with column 1 hidden and column 2 the
    // purchase/basket column, Right from column 0 lands on column 3.
    if (kolon < 0 || kolon >= d->model->columnCount())
        return simdiki;
    return d->model->index(simdiki.row(), kolon);
}
