/*
 * Sets up the order-balance table: its column list, picture columns for stock status and
 * equivalents, per-cell hints and a pop-up menu. The constructor wires a TSiparisModeli to the
 * column list and picks delegates whose styles follow the current theme. It also turns a double
 * click on a positive "Muadil" cell into a signal. The menu offers an Excel item, a follow-list
 * item run as a named operation, and a basket item passed on as a signal. viewportEvent routes
 * hint events to hucreIpucu, which may query the company database for order texts.
 */
#include "orders/TSiparisBakiyeGridi.h"

#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "excel/ExcelOgesi.h"
#include "orders/SiparisGridleri.h"
#include "orders/TSiparisModeli.h"
#include "shell/IslemeBagla.h"
#include "shell/TTema.h"
#include "urun/TDurumIkonlari.h"
#include "urun/TIpucuKaynaklari.h"
#include "urun/TStokIpuclari.h"
#include "urun/TUrunHucreleri.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>

namespace {

const QString DurumAlani = QStringLiteral("STOK_DURUM");
const QString MuadilAlani = QStringLiteral("muadil");

// Each entry is the column title, the record field it shows and its width.
TGridTanimi kolonlar() {
    TGridTanimi t;
    t.kolonlar = {{QStringLiteral("Sipariş No"), QStringLiteral("FISNO"), 110},
                  {QStringLiteral("Tarihi"), QStringLiteral("sthar_tarih"), 80},
                  {QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 120},
                  {QStringLiteral("Stok Adı"), QStringLiteral("stok_Adi"), 220},
                  {QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 110},
                  {QStringLiteral("Marka"), QStringLiteral("MARKA"), 90},
                  {QStringLiteral("Muadil"), MuadilAlani, 55},
                  {QStringLiteral("Stok Durumu"), DurumAlani, 70},
                  {QStringLiteral("Bakiye"), QStringLiteral("STOK_BAKIYE"), 70},
                  {QStringLiteral("Sipariş Miktarı"), QStringLiteral("STHAR_GCMIK"), 75},
                  {QStringLiteral("Gönderilen Miktar"), QStringLiteral("TESLIMMIK"), 75},
                  {QStringLiteral("Kalan Miktar"), QStringLiteral("KALANMIK"), 75}};
    return t;
}

} // namespace

TSiparisBakiyeGridi::TSiparisBakiyeGridi(TAppContext& context, QWidget* parent)
    : QTableView(parent), m_context(context), m_model(new TSiparisModeli(kolonlar(), this)) {
    setObjectName(QStringLiteral("grdSiparisBakiye"));
    m_model->setObjectName(QStringLiteral("qrySiparisBakiye"));
    TDurumIkonlari::kaynaklariYukle();
    // The lambdas below keep this pointer rather than copies of its members, so they see the
    // properties, theme and data module as they are when called, not as they were at construction.
    TAppContext* ctx = &m_context;
    m_model->tarihAlani(QStringLiteral("sthar_tarih"), QStringLiteral("dd.MM.yyyy"));
    // Status codes become icon names through the shared icon set loaded just above.
    m_model->ikonAlani(
        DurumAlani, [](const QVariant& kod) { return TDurumIkonlari::durumAdi(kod.toString()); });
    // The equivalents icon depends on the MuadilVarYok setting; with no properties loaded the
    // setting is read as off.
    m_model->ikonAlani(MuadilAlani, [ctx](const QVariant& kod) {
        return TDurumIkonlari::muadilAdi(kod.toString(),
                                         ctx->properties && ctx->properties->MuadilVarYok);
    });
    SiparisGridiHazirla(this, m_model);
    KolonlariGenislet(this, m_model);
    // The balance column is hidden but is still formatted as a number, like the three quantities.
    setColumnHidden(m_model->kolonNo(QStringLiteral("STOK_BAKIYE")), true);
    for (const char* alan : {"STOK_BAKIYE", "STHAR_GCMIK", "TESLIMMIK", "KALANMIK"})
        m_model->sayiAlani(QLatin1String(alan));

    // Asked each time styles are needed, so a theme change shows without rebuilding the delegates;
    // without a theme the default grid styles are used.
    const TStilKaynagi stiller = [ctx]() -> const TGridStilleri* {
        return ctx->tema ? &ctx->tema->grid() : &VarsayilanGridStilleri();
    };
    setItemDelegate(new TUrunSatirDelegesi(stiller, this));
    // One icon delegate serves both picture columns, and each cell is drawn small and centred.
    auto* ikonlar = new TUrunIkonDelegesi(
        stiller, TSiparisModeli::IkonRol,
        [](const QModelIndex&) {
            return TUrunIkonDelegesi::TCizim{TDurumIkonlari::KucukBoyut, Qt::AlignCenter, 2};
        },
        this);
    for (const QString& alan : {DurumAlani, MuadilAlani})
        setItemDelegateForColumn(m_model->kolonNo(alan), ikonlar);
    setAlternatingRowColors(false);
    horizontalHeader()->setStretchLastSection(false);

    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& hucre) {
        if (!hucre.isValid() || hucre.column() != m_model->kolonNo(MuadilAlani))
            return;
        // "0": the product has no equivalents to show.
        if (m_model->deger(hucre.row(), MuadilAlani).toDouble() > 0)
            emit muadilTiklandi(hucre.row());
    });
    menuyuKur();
}

void TSiparisBakiyeGridi::menuyuKur() {
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("ppSiparisBakiye"));
    // The Excel item is offered to every user.
    ExcelOgesiEkle(m_menu, this, QStringLiteral("mnSiparisBakiye_Excel"), TExcelGorenler::Herkes,
                   m_context);
    m_takipListesi = new QAction(QStringLiteral("Takip Listesine Ekle"), this);
    m_takipListesi->setObjectName(QStringLiteral("mmTakipListesineEkle"));
    // The follow list is another part's; the item waits until it is offered.
    IslemeBagla(m_context.islemler, m_takipListesi, QStringLiteral("TakipListesineEkle"));
    // Passes the stock code of the current row; with no row selected or no operation registry,
    // nothing runs.
    connect(m_takipListesi, &QAction::triggered, this, [this] {
        const int satir = gecerliSatir();
        if (satir >= 0 && m_context.islemler)
            m_context.islemler->calistir(QStringLiteral("TakipListesineEkle"),
                                         {deger(satir, QStringLiteral("stok_kodu")).toString()});
    });
    m_menu->addAction(m_takipListesi);
    m_sepeteEkle =
        new QAction(QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"), this);
    m_sepeteEkle->setObjectName(QStringLiteral("SepeteekleSipariptalKayddaoluturur1"));
    // The basket action only re-emits; the page decides what adding to the basket does.
    connect(m_sepeteEkle, &QAction::triggered, this, &TSiparisBakiyeGridi::sepeteEkleIstendi);
    m_menu->addAction(m_sepeteEkle);
}

void TSiparisBakiyeGridi::yukle(const QList<QSqlRecord>& satirlar) {
    m_model->yukle(satirlar);
    // Column widths are recomputed for the new contents.
    KolonlariGenislet(this, m_model);
    // Putting the current cell on the first row's stock code makes gecerliSatir answer 0 right
    // after a non-empty load.
    if (!satirlar.isEmpty())
        setCurrentIndex(m_model->index(0, m_model->kolonNo(QStringLiteral("stok_kodu"))));
}

int TSiparisBakiyeGridi::satirSayisi() const {
    return m_model->rowCount();
}

int TSiparisBakiyeGridi::gecerliSatir() const {
    const QModelIndex i = currentIndex();
    // Answers -1 when nothing is current or the model has no rows, so callers never read an old
    // index after an empty load.
    return i.isValid() && m_model->rowCount() > 0 ? i.row() : -1;
}

QVariant TSiparisBakiyeGridi::deger(int satir, const QString& alan) const {
    return m_model->deger(satir, alan);
}

QString TSiparisBakiyeGridi::hucreIpucu(const QModelIndex& hucre) const {
    const int satir = hucre.row();
    const TProgramUser* kullanici = m_context.user;
    const bool plasiyer = kullanici && kullanici->plasiyerMi();
    // Status hints come from the stock hint rules. Only when those rules ask for order texts does
    // the grid read the incoming and customer order texts for the row's stock code from the
    // company database.
    if (hucre.column() == m_model->kolonNo(DurumAlani)) {
        const auto ipucu =
            TStokIpuclari::durumIpucu(TStokIpuclari::TGrid::SiparisBakiye, 0,
                                      deger(satir, DurumAlani).toString(), plasiyer, false);
        if (!ipucu.siparisMetinleri)
            return ipucu.metin;
        const TAppContext* ctx = &m_context;
        const TIpucuKaynaklari kaynak(
            [ctx] { return ctx->data ? ctx->data->dbSirket() : QSqlDatabase(); }, kullanici);
        const QString stokKodu = deger(satir, QStringLiteral("stok_kodu")).toString();
        return TStokIpuclari::siparisMetinleri(kaynak.GetIncomingOrderText(stokKodu),
                                               kaynak.GetCustomerOrderText(stokKodu));
    }
    if (hucre.column() == m_model->kolonNo(MuadilAlani))
        return TStokIpuclari::muadilIpucu(deger(satir, MuadilAlani).toString(),
                                          m_context.properties &&
                                              m_context.properties->MuadilVarYok);
    // A text cut off by its column shows in full.
    const QString metin = m_model->gorunenMetin(satir, hucre.column());
    if (!metin.isEmpty() && fontMetrics().horizontalAdvance(metin) > visualRect(hucre).width() - 6)
        return metin;
    return {};
}

bool TSiparisBakiyeGridi::viewportEvent(QEvent* olay) {
    // UrunIpucuOlayi handles hint events and records the shown text in m_sonIpucu; a true answer
    // consumes the event, so the table does not see it.
    if (UrunIpucuOlayi(
            this, olay, [this](const QModelIndex& hucre) { return hucreIpucu(hucre); }, m_sonIpucu))
        return true;
    return QTableView::viewportEvent(olay);
}

void TSiparisBakiyeGridi::contextMenuEvent(QContextMenuEvent* olay) {
    // Accepted so the event does not travel on to the parent widgets.
    m_menu->popup(olay->globalPos());
    olay->accept();
}
