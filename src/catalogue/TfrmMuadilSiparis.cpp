/*
 * Shows the equivalent products of one group with the current customer's prices, stock icons and
 * balances, and writes a chosen quantity into the basket. The caller sets the f-fields, and the
 * first showEvent centres the window and calls yukle. yukle fills one row per record, with the raw
 * server value kept under DegerRol and the picture name under IkonRol, and adds a quantity spin
 * box and an add button to each row. deger reads values back for ekle and for the named movement
 * and picture actions. A successful ekle records the row and accepts the dialog.
 */
#include "catalogue/TfrmMuadilSiparis.h"

#include "sepetkaydi/TSepetYazici.h"
#include "core/AppException.h"
#include "core/DialogService.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/TTema.h"
#include "urun/TDurumIkonlari.h"
#include "urun/TUrunHucreleri.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The icon and balance delegates and deger read these roles, so all three must use the same
// numbers.
constexpr int DegerRol = Qt::UserRole + 1; // the value as the server sent it
constexpr int IkonRol = Qt::UserRole + 2;  // resource name of the cell's picture

// The enum values are column indexes and must stay in the same order as Kolonlar; KolonSayisi is
// the count and sizes the table.
enum Kolon {
    Resim,
    StokKodu,
    StokAdi,
    Marka,
    UreticiKodu,
    MinSiparis,
    KoliAdet,
    StokIcon,
    StokDurum,
    Durum1,
    Durum2,
    Bakiye,
    Bakiye1,
    Bakiye2,
    NetMaliyet,
    KDVNetMaliyet,
    Miktar,
    Ekle,
    KolonSayisi
};

struct TKolon {
    const char* ad;
    const char* baslik;
    int genislik;
};

// Each entry gives an objectName, a header caption and a width in pixels. The three balance
// captions are left blank here and filled by yukle from the caller's fields.
const TKolon Kolonlar[KolonSayisi] = {
    {"grdMuadilViewResim", "Resim", 45},
    {"grdMuadilViewColumnStokKodu", "Stok Kodu", 110},
    {"grdMuadilViewColumnStokAdi", "Stok Adı", 220},
    {"grdMuadilViewColumnMarka", "Marka", 90},
    {"grdMuadilViewColumnÜreticiKodu", "ORJİNAL KODU", 110},
    {"grdMuadilViewColumnMinSiparis", "Min Sip", 55},
    {"grdMuadilViewColumnKoliAdet", "Koli Adet", 60},
    {"grdMuadilViewStokIcon", "Alım /Sepet", 75},
    {"grdMuadilViewColumnStokDurum", "Stok Durum", 75},
    {"grdMuadilViewColumnDurum1", "Durum 1", 60},
    {"grdMuadilViewColumnDurum2", "Durum 2", 60},
    {"grdMuadilViewColumnBakiye", "", 60},
    {"grdMuadilViewColumnBakiye1", "", 60},
    {"grdMuadilViewColumnBakiye2", "", 60},
    {"grdMuadilViewColumnNetMaliyet", "Net Maliyet", 85},
    {"grdMuadilViewColumnKDVNetMaliyet", "KDV'li Net Maliyet", 120},
    {"grdMuadilViewColumnMiktar", "Miktar", 80},
    {"grdMuadilViewColumnEkle", "", 36},
};

const QLocale& Turkce() {
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// ",0;-,0" and ",0.00;-,0.00": thousands separated, whole or with two decimals.
QString sayi(double d, int ondalik) {
    return Turkce().toString(ondalik == 0 ? std::round(d) : d, 'f', ondalik);
}

} // namespace

// Built once from Kolonlar, in column order.
const QStringList& TfrmMuadilSiparis::kolonAdlari() {
    static const QStringList adlar = [] {
        QStringList a;
        for (const TKolon& k : Kolonlar)
            a << QString::fromUtf8(k.ad);
        return a;
    }();
    return adlar;
}

// An unknown name gives -1 through indexOf.
int TfrmMuadilSiparis::kolonNo(const QString& ad) {
    return kolonAdlari().indexOf(ad);
}

TfrmMuadilSiparis::TfrmMuadilSiparis(TAppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_context(context), m_grid(new QTableWidget(this)),
      m_menu(new QMenu(this)) {
    TDurumIkonlari::kaynaklariYukle();
    setObjectName(QStringLiteral("frmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil"));

    m_grid->setObjectName(QStringLiteral("grdMuadilView"));
    m_grid->setColumnCount(KolonSayisi);
    for (int i = 0; i < KolonSayisi; ++i) {
        auto* baslik = new QTableWidgetItem(QString::fromUtf8(Kolonlar[i].baslik));
        // Each header item carries its column's objectName under Qt::UserRole.
        baslik->setData(Qt::UserRole, QString::fromUtf8(Kolonlar[i].ad));
        m_grid->setHorizontalHeaderItem(i, baslik);
        m_grid->setColumnWidth(i, Kolonlar[i].genislik);
    }
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSortingEnabled(false);
    m_grid->setWordWrap(false);
    QHeaderView* ust = m_grid->horizontalHeader();
    ust->setFixedHeight(25);
    ust->setSectionsMovable(false);
    ust->setSectionsClickable(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(26);

    TAppContext* ctx = &m_context;
    // The lambda is called by the delegates each time they need styles, so a theme set on the
    // context later is still picked up. Without a theme the default grid styles are used.
    const TStilKaynagi stiller = [ctx]() -> const TGridStilleri* {
        return ctx->tema ? &ctx->tema->grid() : &VarsayilanGridStilleri();
    };
    m_grid->setItemDelegate(new TUrunSatirDelegesi(stiller, m_grid));
    auto* ikonlar = new TUrunIkonDelegesi(
        stiller, IkonRol,
        [](const QModelIndex&) {
            return TUrunIkonDelegesi::TCizim{TDurumIkonlari::KucukBoyut, Qt::AlignCenter, 2};
        },
        m_grid);
    // These five columns have no text. Their delegate draws the picture named under IkonRol at the
    // small icon size, centred.
    for (int k : {Resim, StokIcon, StokDurum, Durum1, Durum2})
        m_grid->setItemDelegateForColumn(k, ikonlar);
    auto* bakiyeler = new TUrunBakiyeDelegesi(
        stiller, DegerRol,
        [](const QModelIndex& h) {
            // The window knows nothing of the factory's stock: a balance is green or red.
            return TUrunBakiyeDelegesi::THucre{h.column() - Bakiye, false, Qt::AlignCenter};
        },
        m_grid);
    for (int k : {Bakiye, Bakiye1, Bakiye2})
        m_grid->setItemDelegateForColumn(k, bakiyeler);

    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int satir, int kolon) {
        // Only the picture column reacts, and only when the row's raw IMG value reads "1".
        if (kolon == Resim && deger(satir, QStringLiteral("IMG")) == QLatin1String("1"))
            resimGoster(satir);
    });

    // The movement windows belong to the reports; they are offered by name.
    auto* hareket = m_menu->addAction(QStringLiteral("Stok Hareket"));
    hareket->setObjectName(QStringLiteral("mmStokHareket"));
    connect(hareket, &QAction::triggered, this, [this] { stokHareket(false); });
    auto* cariHareket = m_menu->addAction(QStringLiteral("Cari Bazda Stok Hareket"));
    cariHareket->setObjectName(QStringLiteral("mnItemArama_StokHareket"));
    connect(cariHareket, &QAction::triggered, this, [this] { stokHareket(true); });
    // Runs on the menu's aboutToShow, before each popup and once here. The customer-based item
    // also needs at least one row.
    auto menuyuGuncelle = [this, hareket, cariHareket] {
        TAdliIslemler* is = m_context.islemler;
        hareket->setEnabled(is && is->var(QStringLiteral("StokHareket")));
        cariHareket->setEnabled(is && is->var(QStringLiteral("CariStokHareket")) &&
                                m_grid->rowCount() > 0);
    };
    connect(m_menu, &QMenu::aboutToShow, this, menuyuGuncelle);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, menuyuGuncelle](QPoint p) {
        menuyuGuncelle();
        m_menu->popup(m_grid->viewport()->mapToGlobal(p));
    });
    menuyuGuncelle();

    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    kapat->setMinimumSize(90, 30);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(kapat);
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(m_grid, 1);
    duzen->addLayout(tuslar);
    // The columns add up to 1461 px, so the window opens 1501 by 360.
    int genislik = 0;
    for (const TKolon& k : Kolonlar)
        genislik += k.genislik;
    resize(genislik + 40, 360);
}

QSpinBox* TfrmMuadilSiparis::miktarKutusu(int satir) const {
    return qobject_cast<QSpinBox*>(m_grid->cellWidget(satir, Miktar));
}

// Only these four server fields can be read back. Any other name maps to column -1, gets no item
// and answers an empty string, as does a row with no item.
QString TfrmMuadilSiparis::deger(int satir, const QString& kolon) const {
    static const QHash<QString, int> yerler{{QStringLiteral("IMG"), Resim},
                                            {QStringLiteral("STOK_KODU"), StokKodu},
                                            {QStringLiteral("STOK_ADI"), StokAdi},
                                            {QStringLiteral("br1_payda"), MinSiparis}};
    // The raw DegerRol value is returned, not the shown text: for a minimum order of 6 it is "6",
    // not a formatted number.
    const QTableWidgetItem* h = m_grid->item(satir, yerler.value(kolon, -1));
    return h ? h->data(DegerRol).toString() : QString();
}

// The flag is set before the query, so showEvent will not try again after a thrown database error.
// Without a user, an empty customer code and false for ISPLASIYER are sent.
void TfrmMuadilSiparis::yukle() {
    m_yuklendi = true;
    const TProgramUser* u = m_context.user;
    TSorgu sorgu(m_context.data->dbSirket(),
                 QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"));
    sorgu.param(QStringLiteral("CARIKOD"), u ? u->CariKodu : QString())
        .param(QStringLiteral("MUADILID"), fMuadilID)
        .param(QStringLiteral("ISPLASIYER"), u && u->plasiyerMi())
        .ac();

    m_grid->clearContents();
    // One grid row per record, in the order the server returns them.
    m_grid->setRowCount(sorgu.kayitSayisi());
    for (int s = 0; s < sorgu.kayitSayisi(); ++s) {
        const QSqlRecord& r = sorgu.satirlar().at(s);
        // Every cell is selectable but not editable, and keeps the raw value under DegerRol. A
        // picture name is stored only when one is given.
        auto hucre = [&](int kolon, const QVariant& ham, const QString& metin,
                         const QString& ikon = QString(),
                         Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* h = new QTableWidgetItem(metin);
            h->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            h->setData(DegerRol, ham);
            if (!ikon.isEmpty())
                h->setData(IkonRol, ikon);
            h->setTextAlignment(hiza);
            m_grid->setItem(s, kolon, h);
        };
        const Qt::Alignment orta = Qt::AlignCenter;
        const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
        const QVariant img = r.value(QStringLiteral("IMG"));
        // The picture icon appears only when IMG converts to 1.
        hucre(Resim, img, QString(), img.toInt() == 1 ? TDurumIkonlari::resimAdi() : QString());
        for (auto [kolon, alan] : {std::pair{StokKodu, "STOK_KODU"},
                                   {StokAdi, "STOK_ADI"},
                                   {Marka, "MARKA"},
                                   {UreticiKodu, "URETICI_KODU"}}) {
            const QVariant v = r.value(QLatin1String(alan));
            hucre(kolon, v, v.toString());
        }
        for (auto [kolon, alan] : {std::pair{MinSiparis, "br1_payda"}, {KoliAdet, "br2_payda"}}) {
            const QVariant v = r.value(QLatin1String(alan));
            // Minimum order and box quantity are shown as whole numbers.
            hucre(kolon, v, sayi(v.toDouble(), 0), QString(), orta);
        }
        const QVariant icon = r.value(QStringLiteral("STOKICON"));
        hucre(StokIcon, icon, QString(), TDurumIkonlari::stokIkonAdi(icon.toString()));
        for (auto [kolon, alan] : {std::pair{StokDurum, "STOK_DURUM"},
                                   {Durum1, "STOK_DURUM1"},
                                   {Durum2, "STOK_DURUM2"}}) {
            const QVariant v = r.value(QLatin1String(alan));
            hucre(kolon, v, QString(), TDurumIkonlari::durumAdi(v.toString()));
        }
        for (auto [kolon, alan] : {std::pair{Bakiye, "STOK_BAKIYE"},
                                   {Bakiye1, "STOK_BAKIYE1"},
                                   {Bakiye2, "STOK_BAKIYE2"}}) {
            const QVariant v = r.value(QLatin1String(alan));
            // A null balance shows a blank cell; any other value is shown whole.
            hucre(kolon, v, v.isNull() ? QString() : sayi(v.toDouble(), 0), QString(), orta);
        }
        for (auto [kolon, alan] :
             {std::pair{NetMaliyet, "NETMALIYET"}, {KDVNetMaliyet, "KDVNETMALIYET"}}) {
            const QVariant v = r.value(QLatin1String(alan));
            hucre(kolon, v, sayi(v.toDouble(), 2), QString(), sag);
        }

        auto* miktar = new QSpinBox;
        miktar->setObjectName(QString::fromUtf8(Kolonlar[Miktar].ad));
        // Each row starts at zero, so a click on add before a quantity is chosen fails the
        // miktar<1 check in ekle.
        miktar->setRange(0, 1000000);
        miktar->setValue(0);
        miktar->setAlignment(Qt::AlignRight);
        m_grid->setCellWidget(s, Miktar, miktar);
        auto* ekleTusu = new QToolButton;
        ekleTusu->setObjectName(QString::fromUtf8(Kolonlar[Ekle].ad));
        ekleTusu->setIcon(QIcon(QStringLiteral(":/shell/icons/sepet.svg")));
        ekleTusu->setIconSize(QSize(18, 18));
        ekleTusu->setToolTip(QStringLiteral("Sepete Ekle"));
        ekleTusu->setAutoRaise(true);
        // The row is found at click time by scanning the Ekle column for this button, rather than
        // by capturing s.
        connect(ekleTusu, &QToolButton::clicked, this, [this, ekleTusu] {
            for (int i = 0; i < m_grid->rowCount(); ++i)
                if (m_grid->cellWidget(i, Ekle) == ekleTusu) {
                    ekle(i);
                    return;
                }
        });
        m_grid->setCellWidget(s, Ekle, ekleTusu);
    }

    // The f-fields are read here, after the rows are built, so they must be set before the first
    // showing or before yukle is called.
    m_grid->setColumnHidden(StokDurum, !fStokDurumVisible);
    m_grid->setColumnHidden(Durum1, !fStokDurum1Visible);
    m_grid->setColumnHidden(Durum2, !fStokDurum2Visible);
    m_grid->setColumnHidden(Bakiye, !fStokBakiyeVisible);
    m_grid->setColumnHidden(Bakiye1, !fStokBakiye1Visible);
    m_grid->setColumnHidden(Bakiye2, !fStokBakiye2Visible);
    m_grid->horizontalHeaderItem(Bakiye)->setText(fStokBakiyeCaption);
    m_grid->horizontalHeaderItem(Bakiye1)->setText(fStokBakiye1Caption);
    m_grid->horizontalHeaderItem(Bakiye2)->setText(fStokBakiye2Caption);
    // The first row is made current so the context menu actions have a product to work on.
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
}

// Returns false without a spin box for the row, or when the context has no data module or no user.
bool TfrmMuadilSiparis::ekle(int satir) {
    QSpinBox* kutu = miktarKutusu(satir);
    if (!kutu || !m_context.data || !m_context.user)
        return false;
    const int miktar = kutu->value();
    const int minimum = deger(satir, QStringLiteral("br1_payda")).toInt();
    // The multiple check runs before the zero check. With a minimum of 6, a quantity of 10 leaves
    // 4 and shows the message, while 12 passes. A quantity of 0 passes this check and is then
    // refused silently below.
    if (minimum > 0 && miktar % minimum != 0) {
        kutu->setFocus();
        MesajGoster(QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"),
                    TMesajTipi::Dikkat);
        return false;
    }
    if (miktar < 1) {
        kutu->setFocus();
        return false;
    }
    try {
        // Only EHata is caught here; any other exception leaves the method.
        TSepetYazici::MiktarYaz(m_context.data->dbSirket(), m_context.user->CariKodu,
                                deger(satir, QStringLiteral("STOK_KODU")), miktar);
    } catch (const EHata& hata) {
        // The window stays open with its quantities; the user may try again or close.
        HataIsle(hata.sinifAdi(), hata.metin());
        return false;
    }
    // The row is recorded before accept, so the caller can read eklenenSatir after exec returns
    // Accepted.
    m_eklenenSatir = satir;
    accept();
    return true;
}

// Works on the current row and passes the named action the product's code and name; it does
// nothing without actions or a current row.
void TfrmMuadilSiparis::stokHareket(bool cariBazinda) {
    const int satir = m_grid->currentRow();
    if (!m_context.islemler || satir < 0)
        return;
    m_context.islemler->calistir(
        cariBazinda ? QStringLiteral("CariStokHareket") : QStringLiteral("StokHareket"),
        {deger(satir, QStringLiteral("STOK_KODU")), deger(satir, QStringLiteral("STOK_ADI"))});
}

void TfrmMuadilSiparis::resimGoster(int satir) {
    if (m_context.islemler)
        m_context.islemler->calistir(
            QStringLiteral("ResimGoster"),
            {deger(satir, QStringLiteral("STOK_KODU")), deger(satir, QStringLiteral("STOK_ADI"))});
}

// Only the first showing centres the window over the parent's top-level window and loads the rows.
// Later showings keep both the position and the rows.
void TfrmMuadilSiparis::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    if (m_yuklendi)
        return;
    if (parentWidget()) {
        QRect kutu(QPoint(0, 0), size());
        kutu.moveCenter(parentWidget()->window()->geometry().center());
        move(kutu.topLeft());
    }
    yukle();
}
