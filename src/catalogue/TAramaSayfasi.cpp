/*
 * Builds the product search page: a criteria panel, a results tab with the grid, a note for cut
 * results and the information panel, and an OEM tab that shares the same grid. A search reads the
 * widgets into a TAramaKriterleri snapshot, runs the list procedure chosen by the current view,
 * loads the rows into the grid, then logs the search, adds it to the history and shows the cap
 * note. The shell reaches the page through named operations registered on the operation registry.
 * Those operations fill hidden or visible criteria and then start the same search. Two pieces of
 * state are shared across calls: m_bilgiBagli keeps the information text from loading while rows
 * are replaced, and m_aramaSiniri caches the server's row cap until the settings are read again.
 */
#include "catalogue/TAramaSayfasi.h"

#include "catalogue/TAramaGridi.h"
#include "catalogue/TFiltreListeleri.h"
#include "catalogue/TOemSekmesi.h"
#include "catalogue/TStokLejanti.h"
#include "catalogue/TUrunBilgiPaneli.h"
#include "catalogue/TfrmTamamlayiciUrun.h"
#include "catalogue/TfrmTedarikci.h"
#include "catalogue/UrunPencereleri.h"
#include "core/DialogService.h"
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/IslemeBagla.h"
#include "shell/uPreloader.h"
#include "urun/TDurumIkonlari.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <exception>
#include <optional>

// The three named parameters are bound by aramaLogla, so any name changed here must also change in
// those param calls.
const QString TAramaSayfasi::LogSorgusu =
    QStringLiteral("EXEC ap_AramaKaydet :KISIT1,:SONUC,:AKTIFSURE");

namespace {

// Serves as the page's object name, is compared with the status object's active tab, and is passed
// to SayfayaGec, so all three uses stay in step.
const QString SayfaAdi = QStringLiteral("tabArama");

// Typing goes in as capitals, Turkish ones included (i -> İ).
class TBuyukHarf : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the whole text on every edit and never rejects input. Upper-casing can change
    // the text's length, so the cursor is clamped into the new text rather than kept at its old
    // position.
    State validate(QString& metin, int& konum) const override {
        metin = QLocale(QLocale::Turkish).toUpper(metin);
        konum = qBound(0, konum, int(metin.size()));
        return Acceptable;
    }
};

// deger becomes the combo item's data and the key for the item's icon; aciklama is the text the
// user sees.
struct TDurumOgesi {
    const char* deger;
    const char* aciklama;
};

// The stock-status filter; the blank item means "any" but still counts as a choice.
const TDurumOgesi DurumOgeleri[] = {
    {" ", ""},
    {"S1", "Var"},
    {"S2", "Kritik"},
    {"S3", "Tedarik Sürecinde"},
    {"S4", "Sipariş İle"},
    {"S5", "Yok"},
    {"S6", "Arayınız"},
    {"S7", "Mal Kabul Aşamasında"},
    {"S8", "Fabrikada var"},
};

// Shared set-up for the criteria combos: a minimum width in pixels, at most 20 rows in the popup,
// and room for at least 8 characters plus an icon.
QComboBox* kutu(const char* ad, QWidget* parent, int genislik) {
    auto* k = new QComboBox(parent);
    k->setObjectName(QLatin1String(ad));
    k->setMinimumWidth(genislik);
    k->setMaxVisibleItems(20);
    k->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    k->setMinimumContentsLength(8);
    return k;
}

// A caption over its field.
QVBoxLayout* etiketli(QLabel* etiket, QWidget* alan) {
    // The buddy lets the caption's mnemonic move focus to the field. The caller adds the returned
    // layout to a parent layout, which then owns it.
    auto* duzen = new QVBoxLayout;
    duzen->setSpacing(2);
    etiket->setBuddy(alan);
    duzen->addWidget(etiket);
    duzen->addWidget(alan);
    return duzen;
}

// Whatever leaves the scope, the search button is usable again.
class TTusKilidi {
public:
    // The button and the action are disabled together so that neither the Enter key nor a shortcut
    // can start a second search while one runs. The QPointer members become null if a widget is
    // deleted meanwhile, so the destructor never touches a deleted object.
    TTusKilidi(QPushButton* tus, QAction* eylem) : m_tus(tus), m_eylem(eylem) {
        m_tus->setEnabled(false);
        m_eylem->setEnabled(false);
    }
    ~TTusKilidi() {
        if (m_tus)
            m_tus->setEnabled(true);
        if (m_eylem)
            m_eylem->setEnabled(true);
    }
    // Not copyable, so each lock re-enables the button and action exactly once.
    TTusKilidi(const TTusKilidi&) = delete;
    TTusKilidi& operator=(const TTusKilidi&) = delete;

private:
    QPointer<QPushButton> m_tus;
    QPointer<QAction> m_eylem;
};

// Empties a hidden criterion after its one search, also when the search failed.
class TGeciciKriter {
public:
    explicit TGeciciKriter(QLineEdit* kutu) : m_kutu(kutu) {}
    // Runs during stack unwinding too, so a search that throws still leaves the one-time criterion
    // empty.
    ~TGeciciKriter() {
        if (m_kutu)
            m_kutu->clear();
    }
    TGeciciKriter(const TGeciciKriter&) = delete;
    TGeciciKriter& operator=(const TGeciciKriter&) = delete;

private:
    QPointer<QLineEdit> m_kutu;
};

} // namespace

// Order matters here. kriterPaneliniKur creates the combos that TFiltreListeleri receives further
// down, and the grid must exist before gorunumAyarla(0) and before the OEM tab, which keeps a
// reference to it.
TAramaSayfasi::TAramaSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(SayfaAdi, context, parent) {
    m_actBul = eylem("actBul", QStringLiteral("Bul"));
    m_actTemizle = eylem("actTemizle", QStringLiteral("Temizle"), QKeySequence(Qt::Key_F3));
    m_ackHizliArama =
        eylem("ackHizliArama", QStringLiteral("Hızlı Arama"), QKeySequence(Qt::CTRL | Qt::Key_F));
    m_ackIskonto = eylem("ackIskonto", QStringLiteral("Ürün Bilgileri"), QKeySequence(Qt::Key_F12));
    m_ackCalculator = eylem("ackCalculator", QStringLiteral("Hesap Makinası"),
                            QKeySequence(Qt::CTRL | Qt::Key_H));

    // Builds every criteria widget and sets the member pointers that the rest of the constructor
    // reads.
    m_pnlSearchNew = kriterPaneliniKur();
    m_lejant = new TStokLejanti(context, this);

    m_pgcAna = new QTabWidget(this);
    m_pgcAna->setObjectName(QStringLiteral("pgcAna"));
    auto* tabStokListesi = new QWidget(m_pgcAna);
    tabStokListesi->setObjectName(QStringLiteral("tabStokListesi"));
    m_grid = new TAramaGridi(context, tabStokListesi);
    m_pnlIskonto = new TUrunBilgiPaneli(tabStokListesi);
    m_pnlIskonto->hide();
    // A cut result says so where the rows end, without a window to close.
    auto* sinirPaneli = new QFrame(tabStokListesi);
    sinirPaneli->setObjectName(QStringLiteral("pnlAramaSiniri"));
    sinirPaneli->setFrameShape(QFrame::StyledPanel);
    sinirPaneli->setAutoFillBackground(true);
    QPalette sinirRengi = sinirPaneli->palette();
    sinirRengi.setColor(QPalette::Window, QColor(255, 244, 206));
    sinirRengi.setColor(QPalette::WindowText, QColor(96, 64, 0));
    sinirPaneli->setPalette(sinirRengi);
    auto* sinirIkonu = new QLabel(sinirPaneli);
    // The warning icon is sized to the label font's line height so it lines up with the text.
    const int ikonBoyu = sinirPaneli->fontMetrics().height();
    sinirIkonu->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(ikonBoyu));
    m_lblAramaSiniri = new QLabel(sinirPaneli);
    m_lblAramaSiniri->setObjectName(QStringLiteral("lblAramaSiniri"));
    QFont sinirYazisi = m_lblAramaSiniri->font();
    sinirYazisi.setBold(true);
    m_lblAramaSiniri->setFont(sinirYazisi);
    auto* sinirDuzeni = new QHBoxLayout(sinirPaneli);
    sinirDuzeni->setContentsMargins(6, 3, 6, 3);
    sinirDuzeni->addWidget(sinirIkonu);
    sinirDuzeni->addWidget(m_lblAramaSiniri, 1);
    sinirPaneli->hide();
    m_pnlAramaSiniri = sinirPaneli;
    // The grid takes all spare height (stretch 1); the cap note and information panel below it
    // keep their natural height and take no space while hidden.
    auto* sonucDuzeni = new QVBoxLayout(tabStokListesi);
    sonucDuzeni->setContentsMargins(0, 0, 0, 0);
    sonucDuzeni->setSpacing(2);
    sonucDuzeni->addWidget(m_grid, 1);
    sonucDuzeni->addWidget(m_pnlAramaSiniri);
    sonucDuzeni->addWidget(m_pnlIskonto);
    m_pgcAna->addTab(tabStokListesi, QStringLiteral("Stok Listesi"));
    m_oemSekmesi = new TOemSekmesi(context, *m_grid, m_pgcAna);
    m_pgcAna->addTab(m_oemSekmesi, QStringLiteral("OEM Numaraları"));

    // Criteria on top, then the legend, then the tabs, which take the remaining height.
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(4, 4, 4, 4);
    duzen->setSpacing(4);
    duzen->addWidget(m_pnlSearchNew);
    duzen->addWidget(m_lejant);
    duzen->addWidget(m_pgcAna, 1);

    // Only these combos are filled by the filter lists; the status combo is filled here from
    // DurumOgeleri, and the second sub-group combo is not filled.
    TFiltreListeleri::TKutular kutular;
    kutular.marka = m_cmbMarka;
    kutular.aracMarka = m_cmbAracMarka;
    kutular.model = m_cmbModel;
    kutular.ana = m_cmbAna;
    kutular.alt1 = m_cmbAlt1;
    m_filtreler = new TFiltreListeleri(context, kutular, this);
    // These loader actions have no shortcut, so eylem does not add them to the page; they run only
    // through these connections.
    connect(eylem("actTedarikciLoad", QStringLiteral("Tedarikçiler")), &QAction::triggered,
            m_filtreler, &TFiltreListeleri::tedarikciYukle);
    connect(eylem("actMarkaLoad", QStringLiteral("Araç Markaları")), &QAction::triggered,
            m_filtreler, &TFiltreListeleri::aracMarkaYukle);
    connect(eylem("actModelLoad", QStringLiteral("Araç Modelleri")), &QAction::triggered,
            m_filtreler, &TFiltreListeleri::modelYukle);
    connect(eylem("actAnaKategoriLoad", QStringLiteral("Ana Kategoriler")), &QAction::triggered,
            m_filtreler, &TFiltreListeleri::anaKategoriYukle);
    connect(eylem("actAltKategoriLoad", QStringLiteral("Alt Kategoriler")), &QAction::triggered,
            m_filtreler, &TFiltreListeleri::altKategoriYukle);

    connect(m_actBul, &QAction::triggered, this, &TAramaSayfasi::actBulExecute);
    connect(m_actTemizle, &QAction::triggered, this, &TAramaSayfasi::actTemizleExecute);
    // Switches to this page first, because focus cannot land in a field on a hidden page.
    connect(m_ackHizliArama, &QAction::triggered, this, [this] {
        sayfayiGoster();
        m_edtHizliArama->setFocus();
    });
    // Only shown or hidden: the text is read again when the row changes or at the next search.
    connect(m_ackIskonto, &QAction::triggered, this,
            [this] { m_pnlIskonto->setVisible(m_pnlIskonto->isHidden()); });
    connect(m_ackCalculator, &QAction::triggered, this,
            [this] { islemCalistir(QStringLiteral("HesapMakinasi")); });
    // The calculator is another part's window: Ctrl+H works once that part offers it.
    IslemeBagla(context.islemler, m_ackCalculator, QStringLiteral("HesapMakinasi"));
    // The buttons trigger the actions, so clicks and shortcuts take one path, including the lock
    // in actBulExecute.
    connect(m_btnBul, &QPushButton::clicked, m_actBul, &QAction::trigger);
    connect(m_btnTemizle, &QPushButton::clicked, m_actTemizle, &QAction::trigger);
    connect(m_btnOnceki, &QToolButton::clicked, this, &TAramaSayfasi::btnOncekiClick);
    connect(m_btnGorunum, &QToolButton::clicked, this, &TAramaSayfasi::btnGorunumClick);

    connect(m_grid, &TAramaGridi::satirDegisti, this, &TAramaSayfasi::satirDegisti);
    // Hands the row's stock code and the source "liste" to the shell's SiparisEkle operation.
    connect(m_grid, &TAramaGridi::sepeteEkle, this, [this](const QString& kod) {
        islemCalistir(QStringLiteral("SiparisEkle"), {kod, QStringLiteral("liste")});
    });
    connect(m_grid, &TAramaGridi::ozelKolonTiklandi, this, &TAramaSayfasi::ozelKolonTiklandi);
    // Enter in the grid adds to the basket; it must not start a search as well.
    connect(m_grid, &TAramaGridi::odakDegisti, this,
            [this](bool odakta) { m_btnBul->setDefault(!odakta); });
    // A change in the grid's column layout is passed to the base page, which handles layout
    // changes.
    connect(m_grid, &TAramaGridi::duzenDegisti, this, &TWorkAreaPage::gridDuzeniDegisti);

    // Without a user object there is no customer change to follow.
    if (context.user)
        connect(context.user, &TProgramUser::cariDegisti, this, &TAramaSayfasi::cariDegisti);
    // Runs after the criteria widgets exist, because the registered operations write into them.
    islemleriKaydet();
    UrunPencereleriKaydet(context, this);
    TamamlayiciUrunKaydet(context, this);
    // Sets list view and its procedure name before any search can run, since m_listProcName is
    // read by every search.
    gorunumAyarla(0);
    // Binds the global shortcuts to whatever window holds the page at construction; event()
    // repeats this after reparenting or showing.
    pencereKisayollariniBagla();
}

// The actions leave the window's list by themselves when they go.
TAramaSayfasi::~TAramaSayfasi() = default;

// Only actions with a shortcut are added to the page's widget list; the others act through their
// connections alone.
QAction* TAramaSayfasi::eylem(const char* ad, const QString& baslik, const QKeySequence& kisayol) {
    auto* a = new QAction(baslik, this);
    a->setObjectName(QLatin1String(ad));
    if (!kisayol.isEmpty()) {
        a->setShortcut(kisayol);
        // The page's own keys work while the page is in front.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    return a;
}

QWidget* TAramaSayfasi::kriterPaneliniKur() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlSearchNew"));
    panel->setFrameShape(QFrame::StyledPanel);

    m_edtHizliArama = new QLineEdit(panel);
    m_edtHizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    // The validator is parented to the edit, so it is deleted with it.
    m_edtHizliArama->setValidator(new TBuyukHarf(m_edtHizliArama));
    m_edtHizliArama->setClearButtonEnabled(true);
    m_edtHizliArama->setMinimumWidth(280);
    m_edtHizliArama->setPlaceholderText(QStringLiteral("Stok kodu, ürün adı, orjinal kod..."));

    m_cmbMarka = kutu("cmbMarka", panel, 170);
    // NoInsert keeps typed brands out of the list; the typed text is read with currentText.
    m_cmbMarka->setEditable(true);
    m_cmbMarka->setInsertPolicy(QComboBox::NoInsert);
    // The brands are written in capitals and matched exactly.
    m_cmbMarka->setValidator(new TBuyukHarf(m_cmbMarka));
    m_cmbAracMarka = kutu("cmbAracMarka", panel, 150);
    m_cmbModel = kutu("cmbModel", panel, 170);
    m_cmbDurum = kutu("cmbDurum", panel, 190);
    // The icon resources are loaded before the status items look up their pictures.
    TDurumIkonlari::kaynaklariYukle();
    // Each status item gets the icon found by its value's filter name, or no icon when the pixmap
    // is null; for example "S1" is stored as data under the text "Var".
    for (const TDurumOgesi& o : DurumOgeleri) {
        const QString deger = QString::fromLatin1(o.deger);
        const QPixmap resim = TDurumIkonlari::resim(TDurumIkonlari::filtreAdi(deger));
        m_cmbDurum->addItem(resim.isNull() ? QIcon() : QIcon(resim), QString::fromUtf8(o.aciklama),
                            deger);
    }
    // Starts with no choice, because selecting the blank first item would already count as a
    // criterion.
    m_cmbDurum->setCurrentIndex(-1);
    m_cmbAna = kutu("cmbAna", panel, 220);
    // The main and first sub-category combos start with one blank item whose value is a single
    // space, and no selection.
    m_cmbAna->addItem(QString(), QStringLiteral(" "));
    m_cmbAna->setCurrentIndex(-1);
    m_cmbAlt1 = kutu("cmbAlt1", panel, 220);
    m_cmbAlt1->addItem(QString(), QStringLiteral(" "));
    m_cmbAlt1->setCurrentIndex(-1);
    m_cmbAlt2 = kutu("cmbAlt2", panel, 160);
    // Nothing fills it in this build; an empty list that opens would only puzzle.
    m_cmbAlt2->setEnabled(false);

    m_chkKmp = new QCheckBox(QStringLiteral("Kampanya"), panel);
    m_chkKmp->setObjectName(QStringLiteral("chkKmp"));
    m_chkYeni = new QCheckBox(QStringLiteral("Yeni Ürün"), panel);
    m_chkYeni->setObjectName(QStringLiteral("chkYeni"));

    // Criteria other searches set for one search, and those of other builds.
    auto gizliKutu = [panel](const char* ad) {
        // Hidden edits still hold text, so kriterler() reads them like any visible criterion.
        auto* k = new QLineEdit(panel);
        k->setObjectName(QLatin1String(ad));
        k->hide();
        return k;
    };
    m_edtMuadil = gizliKutu("edtMuadil");
    m_edtTamamlayici = gizliKutu("edtTamamlayici");
    m_edtOrjinalKodu = gizliKutu("edtOrjinalKodu");
    m_edtGrupKodu = gizliKutu("edtGrupKodu");
    // Never shown; only cleared by actTemizleExecute and read into the criteria.
    m_chkLDYedek = new QCheckBox(panel);
    m_chkLDYedek->setObjectName(QStringLiteral("chkLDYedek"));
    m_chkLDYedek->hide();

    // Styled as a link; eventFilter turns a left click on it into lblTedarikciClick.
    m_lblTedarikci = new QLabel(QStringLiteral("<u>Tedarikçi</u>"), panel);
    m_lblTedarikci->setObjectName(QStringLiteral("lblTedarikci"));
    m_lblTedarikci->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
    m_lblTedarikci->setCursor(Qt::PointingHandCursor);
    m_lblTedarikci->setStyleSheet(QStringLiteral("color: palette(link);"));
    m_lblTedarikci->installEventFilter(this);

    m_btnBul = new QPushButton(QStringLiteral("Bul"), panel);
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    // While this is the default button, eventFilter lets Enter in a criterion start a search; the
    // grid clears the default when it takes focus.
    m_btnBul->setDefault(true);
    m_btnBul->setMinimumWidth(90);
    QFont kalin = m_btnBul->font();
    kalin.setBold(true);
    m_btnBul->setFont(kalin);
    m_btnTemizle = new QPushButton(QStringLiteral("Temizle"), panel);
    m_btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    m_btnTemizle->setToolTip(QStringLiteral("Temizle (F3)"));
    // Without auto-default, a focused Temizle does not take Enter away from Bul.
    m_btnTemizle->setAutoDefault(false);
    m_btnTemizle->setMinimumWidth(90);
    m_btnOnceki = new QToolButton(panel);
    m_btnOnceki->setObjectName(QStringLiteral("btnOnceki"));
    m_btnOnceki->setText(QStringLiteral("<"));
    m_btnOnceki->setToolTip(QStringLiteral("Önceki Aramalar"));
    // Its "tag" property stores the current view and is read by gorunum().
    m_btnGorunum = new QToolButton(panel);
    m_btnGorunum->setObjectName(QStringLiteral("btnGorunum"));
    m_btnGorunum->setToolTip(QStringLiteral("Görünüm"));
    m_btnGorunum->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Shown by the company's own settings of the page.
    m_btnGorunum->hide();

    auto etiket = [panel](const char* metin) {
        return new QLabel(QString::fromUtf8(metin), panel);
    };

    // Top row: quick search, brand under the supplier link, vehicle make, vehicle model and
    // status, pushed left by the stretch.
    auto* ust = new QHBoxLayout;
    ust->setSpacing(8);
    ust->addLayout(etiketli(etiket("Hızlı Arama"), m_edtHizliArama));
    ust->addLayout(etiketli(m_lblTedarikci, m_cmbMarka));
    ust->addLayout(etiketli(etiket("Araç Marka"), m_cmbAracMarka));
    ust->addLayout(etiketli(etiket("Araç Model"), m_cmbModel));
    ust->addLayout(etiketli(etiket("Stok Durumu"), m_cmbDurum));
    ust->addStretch(1);

    // The stretch above the check boxes pushes them down so they line up with the bottom of the
    // category combos.
    auto* isaretler = new QHBoxLayout;
    isaretler->setSpacing(12);
    isaretler->addWidget(m_chkKmp);
    isaretler->addWidget(m_chkYeni);
    auto* isaretKolonu = new QVBoxLayout;
    isaretKolonu->setSpacing(2);
    isaretKolonu->addStretch(1);
    isaretKolonu->addLayout(isaretler);

    auto* alt = new QHBoxLayout;
    alt->setSpacing(8);
    alt->addLayout(etiketli(etiket("Ürün Ana Kategori"), m_cmbAna));
    alt->addLayout(etiketli(etiket("Ürün Alt Kategori"), m_cmbAlt1));
    alt->addLayout(etiketli(etiket("Alt Ürün Grubu 2"), m_cmbAlt2));
    alt->addSpacing(8);
    alt->addLayout(isaretKolonu);
    alt->addStretch(1);

    // A 2x2 block of Bul/previous and Temizle/view, pushed to the bottom of the panel.
    auto* tuslar = new QGridLayout;
    tuslar->setSpacing(4);
    tuslar->addWidget(m_btnBul, 0, 0);
    tuslar->addWidget(m_btnOnceki, 0, 1);
    tuslar->addWidget(m_btnTemizle, 1, 0);
    tuslar->addWidget(m_btnGorunum, 1, 1);
    auto* tusKolonu = new QVBoxLayout;
    tusKolonu->addStretch(1);
    tusKolonu->addLayout(tuslar);

    auto* kriterler = new QVBoxLayout;
    kriterler->setSpacing(4);
    kriterler->addLayout(ust);
    kriterler->addLayout(alt);
    auto* duzen = new QHBoxLayout(panel);
    duzen->setContentsMargins(8, 4, 8, 6);
    duzen->setSpacing(12);
    duzen->addLayout(kriterler, 1);
    duzen->addLayout(tusKolonu);

    // Enter in a criterion searches while the search button is the default.
    for (QWidget* alan : std::initializer_list<QWidget*>{
             m_edtHizliArama, m_cmbMarka, m_cmbAracMarka, m_cmbModel, m_cmbDurum, m_cmbAna,
             m_cmbAlt1, m_cmbAlt2, m_chkKmp, m_chkYeni})
        alan->installEventFilter(this);
    // The caller owns the panel, and the panel owns every widget and layout built here.
    return panel;
}

// Registers named operations the shell and other pages call; without a registry the page offers
// none.
void TAramaSayfasi::islemleriKaydet() {
    TAdliIslemler* islemler = context().islemler;
    if (!islemler)
        return;
    // The operations outlive the page in the shell; a call after it is gone does nothing.
    QPointer<TAramaSayfasi> sayfa(this);
    // Uses the first argument as the quick-search text, or empty when none is given; all other
    // criteria stay as they are.
    islemler->kaydet(QStringLiteral("UrunAra"), [sayfa](const QStringList& a) {
        if (!sayfa)
            return;
        sayfa->m_edtHizliArama->setText(a.value(0));
        sayfa->actBulExecute();
    });
    // Clears every criterion and searches by the given code as the hidden equivalent criterion,
    // once.
    islemler->kaydet(QStringLiteral("MuadilAra"), [sayfa](const QStringList& a) {
        if (sayfa)
            sayfa->gizliKriterleAra(sayfa->m_edtMuadil, a.value(0));
    });
    islemler->kaydet(QStringLiteral("TamamlayiciAra"), [sayfa](const QStringList& a) {
        if (sayfa)
            sayfa->gizliKriterleAra(sayfa->m_edtTamamlayici, a.value(0));
    });
    // The customer panel's reload reads the information text of the current row again.
    islemler->kaydet(QStringLiteral("UrunBilgisiniYenile"), [sayfa](const QStringList&) {
        // Skipped while rows are being replaced, and when the panel is hidden.
        if (sayfa && sayfa->m_bilgiBagli && sayfa->m_pnlIskonto->isVisible())
            sayfa->bilgiYukle(sayfa->m_grid->gecerliSatir());
    });
    // Searches once by text and brand. The guards clear both afterwards in reverse order, brand
    // first, even if the search throws.
    islemler->kaydet(QStringLiteral("BannerAra"), [sayfa](const QStringList& a) {
        if (!sayfa)
            return;
        sayfa->m_edtHizliArama->setText(a.value(0));
        sayfa->m_cmbMarka->setCurrentText(a.value(1));
        TGeciciKriter metin(sayfa->m_edtHizliArama);
        TGeciciKriter marka(sayfa->m_cmbMarka->lineEdit());
        sayfa->actBulExecute();
    });
}

// Clearing first makes the hidden criterion the only one; the guard then empties it after its
// single search.
void TAramaSayfasi::gizliKriterleAra(QLineEdit* kutu, const QString& deger) {
    actTemizleExecute();
    kutu->setText(deger);
    TGeciciKriter gecici(kutu);
    actBulExecute();
}

// Does nothing without the registry; calistir's return value is dropped here.
void TAramaSayfasi::islemCalistir(const QString& ad, const QStringList& argumanlar) {
    if (context().islemler)
        context().islemler->calistir(ad, argumanlar);
}

// After reparenting or showing, window() may be a different window, so the global shortcuts are
// moved to it after the base class has handled the event.
bool TAramaSayfasi::event(QEvent* olay) {
    const bool sonuc = TWorkAreaPage::event(olay);
    if (olay->type() == QEvent::ParentChange || olay->type() == QEvent::Show)
        pencereKisayollariniBagla();
    return sonuc;
}

// Moves the quick-search and calculator actions to the top-level window so their keys work from
// any page in it. They are removed from the previous window unless that window was the page
// itself, which holds them through eylem. When the window is unchanged, nothing is done.
void TAramaSayfasi::pencereKisayollariniBagla() {
    QWidget* pencere = window();
    if (pencere == m_kisayolPenceresi)
        return;
    if (m_kisayolPenceresi && m_kisayolPenceresi != this) {
        m_kisayolPenceresi->removeAction(m_ackHizliArama);
        m_kisayolPenceresi->removeAction(m_ackCalculator);
    }
    m_kisayolPenceresi = pencere;
    // One action in two widgets is still one shortcut: it fires once, on any page.
    if (pencere != this) {
        pencere->addAction(m_ackHizliArama);
        pencere->addAction(m_ackCalculator);
    }
}

// Every mouse release on the supplier label is consumed, but only a left-button release inside the
// label opens the window. Enter in a criterion clicks Bul unless a combo popup is open (Enter then
// picks the item), Bul is not the default (the grid has focus), or Bul is disabled because a
// search is running.
bool TAramaSayfasi::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == m_lblTedarikci && olay->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton &&
            m_lblTedarikci->rect().contains(static_cast<QMouseEvent*>(olay)->position().toPoint()))
            lblTedarikciClick();
        return true;
    }
    if (nesne == m_edtHizliArama && olay->type() == QEvent::MouseButtonDblClick) {
        m_edtHizliArama->selectAll();
        return true;
    }
    if (olay->type() == QEvent::KeyPress) {
        auto* tus = static_cast<QKeyEvent*>(olay);
        const bool enter = tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter;
        auto* kutu = qobject_cast<QComboBox*>(nesne);
        const bool listeAcik = kutu && kutu->view() && kutu->view()->isVisible();
        if (enter && !listeAcik && m_btnBul->isDefault() && m_btnBul->isEnabled()) {
            m_btnBul->click();
            return true;
        }
    }
    return TWorkAreaPage::eventFilter(nesne, olay);
}

// 0 means list view and 1 catalogue view; an unset property reads as 0.
int TAramaSayfasi::gorunum() const {
    return m_btnGorunum->property("tag").toInt();
}

// Any value other than 1 means list view. The button text names the view it switches to, and the
// procedure name decides which list the next search reads.
void TAramaSayfasi::gorunumAyarla(int gorunum) {
    const bool katalog = gorunum == 1;
    m_btnGorunum->setText(katalog ? QStringLiteral("Liste Görünüm")
                                  : QStringLiteral("Katalog Görünüm"));
    m_btnGorunum->setProperty("tag", gorunum);
    m_listProcName = katalog ? QStringLiteral("ap_ListeNew") : QStringLiteral("ap_Liste");
    m_grid->katalogGorunumu(katalog);
}

// Setting -1 makes aramaSiniri query the cap again. Setting the view here does not search.
void TAramaSayfasi::AyarYuklendi(const TProperties& ayarlar) {
    // The server's settings were read again: so is the row cap, at the next search.
    m_aramaSiniri = -1;
    // The setting opens the page in the catalogue view, without searching.
    if (ayarlar.KatalogGorunum)
        gorunumAyarla(1);
    m_pnlIskonto->setVisible(ayarlar.FiyatSekmesi);
}

// Gives the status and balance columns of each warehouse the same caption. For example, suffix "2"
// sets grdAramaViewStokDurumu2 and grdAramaViewBakiye2 from StokDurumCaption2. Discount captions
// go to grid columns Isk1..Isk7 and to the panel's columns 1..7.
void TAramaSayfasi::AyarlariUygula(const TProperties& p) {
    const std::pair<const char*, const QString*> depolar[] = {
        {"", &p.StokDurumCaption},
        {"1", &p.StokDurumCaption1},
        {"2", &p.StokDurumCaption2},
        {"3", &p.StokDurumCaption3},
    };
    for (const auto& [ek, baslik] : depolar) {
        m_grid->kolonBasligi(QStringLiteral("grdAramaViewStokDurumu") + QLatin1String(ek), *baslik);
        m_grid->kolonBasligi(QStringLiteral("grdAramaViewBakiye") + QLatin1String(ek), *baslik);
    }
    const QString* iskontolar[] = {&p.IskKolon1, &p.IskKolon2, &p.IskKolon3, &p.IskKolon4,
                                   &p.IskKolon5, &p.IskKolon6, &p.IskKolon7};
    for (int i = 0; i < 7; ++i) {
        m_grid->kolonBasligi(QStringLiteral("grdAramaViewIsk%1").arg(i + 1), *iskontolar[i]);
        m_pnlIskonto->iskontoBasligi(i + 1, *iskontolar[i]);
    }
    m_lejant->ayarlariUygula(p);
}

// ProgramAktifMi is asked only after login and only with a user, passing the user type as a
// number.
void TAramaSayfasi::sayfaAcildi() {
    m_edtHizliArama->setFocus();
    const TAppContext& c = context();
    if (c.durum && c.durum->girisOK && c.user)
        islemCalistir(QStringLiteral("ProgramAktifMi"), {QString::number(c.user->KullaniciTipi)});
}

// Only items named with the grid's prefix are grid columns; any other name is ignored.
void TAramaSayfasi::ogeGorunurlugu(const QString& ad, bool gorunur) {
    if (ad.startsWith(QLatin1String("grdAramaView")))
        m_grid->kolonGorunurlugu(ad, gorunur);
}

void TAramaSayfasi::ogeBasligi(const QString& ad, const QString& baslik) {
    if (ad.startsWith(QLatin1String("grdAramaView")))
        m_grid->kolonBasligi(ad, baslik);
}

void TAramaSayfasi::duzenUygulandi() {
    m_pnlIskonto->duzenUygula();
}

// The firm's look shows the view button, fixes the quick-search width at 400 and lets the grid
// apply its own firm style.
void TAramaSayfasi::firmaAyarlariniUygula() {
    m_btnGorunum->show();
    m_edtHizliArama->setFixedWidth(400);
    m_grid->firmaAyarlariniUygula();
}

// Without a status object the page counts as active, so searches still focus their result.
bool TAramaSayfasi::aktifSayfaMi() const {
    const TProgramDurumu* durum = context().durum;
    return !durum || durum->aktifSekme == SayfaAdi;
}

void TAramaSayfasi::sayfayiGoster() {
    if (!aktifSayfaMi())
        islemCalistir(QStringLiteral("SayfayaGec"), {SayfaAdi});
}

// Reads a snapshot of every criterion, hidden ones included. For each combo it keeps the index,
// the selected item's value and the shown text, so a search can use codes while the log and
// messages use text.
TAramaKriterleri TAramaSayfasi::kriterler() const {
    TAramaKriterleri k;
    k.metin = m_edtHizliArama->text();
    k.marka = m_cmbMarka->currentText();
    k.aracMarka = m_cmbAracMarka->currentText();
    k.aracModel = m_cmbModel->currentText();
    auto resimli = [](const QComboBox* kutu, int& index, QString& deger, QString& metin) {
        index = kutu->currentIndex();
        deger = TFiltreListeleri::secilenDeger(kutu);
        metin = kutu->currentText();
    };
    resimli(m_cmbDurum, k.durumIndex, k.durumDeger, k.durumAciklama);
    resimli(m_cmbAna, k.anaIndex, k.anaDeger, k.anaMetin);
    resimli(m_cmbAlt1, k.alt1Index, k.alt1Deger, k.alt1Metin);
    resimli(m_cmbAlt2, k.alt2Index, k.alt2Deger, k.alt2Metin);
    k.kampanya = m_chkKmp->isChecked();
    k.yeni = m_chkYeni->isChecked();
    k.ldYedek = m_chkLDYedek->isChecked();
    k.muadil = m_edtMuadil->text();
    k.tamamlayici = m_edtTamamlayici->text();
    k.orjinalKodu = m_edtOrjinalKodu->text();
    k.grupKodu = m_edtGrupKodu->text();
    return k;
}

// The order of steps matters. Rights are checked first; the lock and busy window cover the rest.
// mesgul is declared after kilit, so it is destroyed first and the busy window closes before the
// buttons come back. A failed connection check returns before anything is cleared, so the earlier
// results stay.
void TAramaSayfasi::actBulExecute() {
    const TAppContext& c = context();
    // Users whose Plasiyermi is "H" and who lack Aramayapsin are refused before anything changes.
    if (c.user && c.user->Plasiyermi == QLatin1String("H") && !c.user->Aramayapsin) {
        MesajGoster(QStringLiteral("Arama yapma yetkiniz bulunmamaktadır"), TMesajTipi::Dikkat);
        return;
    }
    m_gecmis.imleciSifirla();
    TTusKilidi kilit(m_btnBul, m_actBul);
    std::optional<TMesgulPenceresi> mesgul;

    if (!aktifSayfaMi()) {
        sayfayiGoster();
        m_edtHizliArama->setFocus();
    }
    // A search always lands on the stock list tab, even when started from the OEM tab.
    m_pgcAna->setCurrentWidget(m_pgcAna->findChild<QWidget*>(QStringLiteral("tabStokListesi")));

    const TAramaKriterleri kriter = kriterler();
    // The connection check runs only when properties exist and ZeltoHost is not set.
    if (c.properties && !c.properties->ZeltoHost && !baglantiVar())
        return;
    if (!kriter.kriterVar()) {
        MesajGoster(QStringLiteral("En az bir kriter seçmelisiniz..."), TMesajTipi::Dikkat);
        return;
    }

    // Opening the result must not read the information text once per row.
    m_bilgiBagli = false;
    m_pnlAramaSiniri->hide();
    m_grid->temizle();
    m_pnlIskonto->bilgiTemizle();
    // Without a data module the grid stays empty and nothing is logged.
    if (!c.data)
        return;
    mesgul.emplace(c.preloader);
    // The procedure name comes from gorunumAyarla, so list and catalogue views read different
    // result sets.
    TSorgu liste(c.data->dbSirket(), TAramaKriterleri::sorguMetni(m_listProcName));
    const bool plasiyer = c.user && c.user->plasiyerMi();
    // Without a user the customer code is empty and the search is not a sales rep's.
    const auto parametreler = kriter.parametreler(c.user ? c.user->CariKodu : QString(), plasiyer);
    for (const auto& [ad, deger] : parametreler)
        liste.param(ad, deger);
    liste.ac();
    m_grid->yukle(liste.satirlar());
    const int satirSayisi = m_grid->satirSayisi();
    // Loads the information of the row the grid lands on, once, before per-row loading is bound
    // again.
    if (satirSayisi > 0 && m_pnlIskonto->isVisible())
        bilgiYukle(m_grid->gecerliSatir());
    m_bilgiBagli = true;

    if (aktifSayfaMi()) {
        if (satirSayisi == 0) {
            // An empty message means the criteria ask for no warning.
            const QString mesaj = kriter.bulunamadiMesaji();
            if (!mesaj.isEmpty())
                MesajGoster(mesaj, TMesajTipi::Dikkat);
            m_edtHizliArama->setFocus();
        } else {
            m_grid->setFocus();
        }
    }
    // Every search that reached the server is logged, including empty ones; c.data is non-null
    // here because of the earlier return.
    aramaLogla(kriter, satirSayisi);
    // A search for equivalents is a detour, not a search of the user's own.
    if (kriter.muadil.isEmpty())
        gecmiseEkle(kriter);
    sinirNotu(satirSayisi);
}

// Formats with Turkish digit grouping, so 5000 shows as "5.000".
QString TAramaSayfasi::sinirMetni(int sinir) {
    return QStringLiteral("İlk %1 ürün gösteriliyor, aramayı daraltın")
        .arg(QLocale(QLocale::Turkish, QLocale::Turkey).toString(sinir));
}

// The cap is queried at most once until AyarYuklendi resets it. An empty answer stores 0, meaning
// no cap. Without a data module the value stays -1, which sinirNotu treats as no cap.
int TAramaSayfasi::aramaSiniri() {
    if (m_aramaSiniri < 0 && context().data) {
        TSorgu sinir(context().data->dbSirket(), QStringLiteral("EXEC ap_AramaSatirSiniri"));
        sinir.ac();
        m_aramaSiniri = sinir.bos() ? 0 : sinir.alan(QStringLiteral("SINIR")).toInt();
    }
    return m_aramaSiniri;
}

// An empty result needs no cap, so the query is skipped. A row count equal to the cap counts as
// cut: with a cap of 500, 500 rows show the note and 499 hide it.
void TAramaSayfasi::sinirNotu(int satirSayisi) {
    const int sinir = satirSayisi > 0 ? aramaSiniri() : 0;
    const bool kesildi = sinir > 0 && satirSayisi >= sinir;
    if (kesildi)
        m_lblAramaSiniri->setText(sinirMetni(sinir));
    m_pnlAramaSiniri->setVisible(kesildi);
}

// When the shell's BaglantiKontrol operation ran, only the login state decides. Otherwise the data
// module checks the connection, and without a data module the connection counts as up.
bool TAramaSayfasi::baglantiVar() const {
    const TAppContext& c = context();
    // The shell reconnects, or tells the user and ends the program when it cannot.
    if (c.islemler && c.islemler->calistir(QStringLiteral("BaglantiKontrol")))
        return !c.durum || c.durum->girisOK;
    return !c.data || c.data->BaglantiKontrol();
}

// The active time is sent as whole minutes; seconds are dropped. For example, 5,430,000 ms gives
// saat 1 and dakika 90 % 60 = 30, so 90 is sent. Without a time function the value is 0.
void TAramaSayfasi::aramaLogla(const TAramaKriterleri& kriter, int sonuc) {
    const TAppContext& c = context();
    const qint64 sureMs = c.durum && c.durum->aktifSureMs ? c.durum->aktifSureMs() : 0;
    // Whole minutes of the active time as the clock shows it: hours x 60 + minutes.
    const qint64 saat = sureMs / 3600000;
    const qint64 dakika = (sureMs / 60000) % 60;
    // Who searched, on which terminal and login, the server takes from the session.
    TSorgu log(c.data->dbSirket(), LogSorgusu);
    log.param(QStringLiteral("KISIT1"), kriter.logMetni())
        .param(QStringLiteral("SONUC"), sonuc)
        .param(QStringLiteral("AKTIFSURE"), double(saat * 60 + dakika))
        .calistir();
}

// Only these criteria are kept; categories and the equivalent and complement criteria are not
// restored from history.
void TAramaSayfasi::gecmiseEkle(const TAramaKriterleri& k) {
    TAramaGecmisiKaydi kayit;
    kayit.metin = k.metin;
    kayit.kampanya = k.kampanya;
    kayit.yeni = k.yeni;
    kayit.durumIndex = k.durumIndex;
    kayit.marka = k.marka;
    kayit.aracMarka = k.aracMarka;
    kayit.aracModel = k.aracModel;
    kayit.orjinalKodu = k.orjinalKodu;
    kayit.grupKodu = k.grupKodu;
    m_gecmis.ekle(kayit);
}

// Fills the criteria without searching. A make or model missing from its list leaves no selection
// (findText gives -1), and a status index not below the item count becomes -1.
void TAramaSayfasi::gecmistenYukle(const TAramaGecmisiKaydi& kayit) {
    m_edtHizliArama->setText(kayit.metin);
    m_chkKmp->setChecked(kayit.kampanya);
    m_chkYeni->setChecked(kayit.yeni);
    m_cmbMarka->setCurrentText(kayit.marka);
    // The make first: choosing it reloads the models the model is then picked from.
    m_cmbAracMarka->setCurrentIndex(m_cmbAracMarka->findText(kayit.aracMarka));
    m_cmbModel->setCurrentIndex(kayit.aracModel.isEmpty() ? -1
                                                          : m_cmbModel->findText(kayit.aracModel));
    m_cmbDurum->setCurrentIndex(kayit.durumIndex < m_cmbDurum->count() ? kayit.durumIndex : -1);
    m_edtGrupKodu->setText(kayit.grupKodu);
    m_edtOrjinalKodu->setText(kayit.orjinalKodu);
}

// Steps back through the history; actBulExecute and actTemizleExecute reset the cursor.
void TAramaSayfasi::btnOncekiClick() {
    gecmistenYukle(m_gecmis.onceki());
}

// Resets every criterion. The brand is set to its empty item when one exists and its edit text is
// cleared; the make goes to its first item. Sub-categories and models are emptied, the result and
// information are dropped, and the history cursor starts again.
void TAramaSayfasi::actTemizleExecute() {
    for (QLineEdit* k :
         {m_edtHizliArama, m_edtMuadil, m_edtTamamlayici, m_edtGrupKodu, m_edtOrjinalKodu})
        k->clear();
    m_cmbMarka->setCurrentIndex(m_cmbMarka->findText(QString()));
    m_cmbMarka->setEditText(QString());
    m_cmbAracMarka->setCurrentIndex(m_cmbAracMarka->count() > 0 ? 0 : -1);
    for (QCheckBox* k : {m_chkKmp, m_chkYeni, m_chkLDYedek})
        k->setChecked(false);
    for (QComboBox* k : {m_cmbModel, m_cmbAna, m_cmbDurum, m_cmbAlt2})
        k->setCurrentIndex(-1);
    // They come back only when a main category or a make is chosen again.
    m_cmbAlt1->clear();
    m_cmbModel->clear();
    m_bilgiBagli = false;
    m_pnlAramaSiniri->hide();
    m_grid->temizle();
    m_pnlIskonto->bilgiTemizle();
    sayfayiGoster();
    m_edtHizliArama->setFocus();
    m_gecmis.imleciSifirla();
}

// The toggle searches at once, so it needs a criterion just as a search does; the view flips
// between 0 and 1 before Bul is clicked.
void TAramaSayfasi::btnGorunumClick() {
    if (!kriterler().kriterVar()) {
        MesajGoster(QStringLiteral("En az bir kriter seçmelisiniz..."), TMesajTipi::Dikkat);
        return;
    }
    gorunumAyarla(gorunum() == 0 ? 1 : 0);
    m_btnBul->click();
}

// Opens the supplier window and takes its brand only when the window is accepted with a non-empty
// choice. Any brand text present afterwards, typed earlier included, is searched. If the window
// threw, the search is still tried, its own error is swallowed and the window's error is rethrown.
void TAramaSayfasi::lblTedarikciClick() {
    const TAppContext& c = context();
    if (!c.data)
        return;
    std::exception_ptr hata;
    try {
        TfrmTedarikci pencere(c.data->dbSirket(), this);
        if (PencereCalistir(pencere) == QDialog::Accepted && !pencere.secilenMarka().isEmpty())
            m_cmbMarka->setCurrentText(pencere.secilenMarka());
    } catch (...) {
        hata = std::current_exception();
    }
    // However the window ended (a card, İptal or an error), a chosen brand is searched; the
    // window's own error is the one reported.
    if (!m_cmbMarka->currentText().isEmpty()) {
        if (!hata) {
            m_btnBul->click();
        } else {
            try {
                m_btnBul->click();
            } catch (...) {
            }
        }
    }
    if (hata)
        std::rethrow_exception(hata);
}

// A customer change searches again when criteria exist, so prices follow the new customer;
// otherwise the page is cleared.
void TAramaSayfasi::cariDegisti() {
    const TProgramDurumu* durum = context().durum;
    // The basket page reloads its own rows.
    if (durum && durum->aktifSekme == QLatin1String("tabSepet"))
        return;
    if (kriterler().kriterVar())
        actBulExecute();
    else
        actTemizleExecute();
}

// The panel always shows the row's grid values. The information text follows only while bound, and
// a row of -1 clears it.
void TAramaSayfasi::satirDegisti(int satir) {
    m_pnlIskonto->satiriGoster(*m_grid, satir);
    if (!m_bilgiBagli)
        return;
    if (satir < 0) {
        m_pnlIskonto->bilgiTemizle();
        return;
    }
    if (m_pnlIskonto->isVisible())
        bilgiYukle(satir);
}

// The information is read by the row's STOK_KODU value.
void TAramaSayfasi::bilgiYukle(int satir) {
    if (!context().data || satir < 0)
        return;
    m_pnlIskonto->bilgiYukle(context().data->dbSirket(),
                             m_grid->deger(satir, QStringLiteral("STOK_KODU")).toString());
}

// Each picture, equivalent or complement column runs its own shell operation; clicks on any other
// column name are ignored.
void TAramaSayfasi::ozelKolonTiklandi(const QString& kolonAdi, int satir) {
    const QString kod = m_grid->deger(satir, QStringLiteral("stok_kodu")).toString();
    if (kolonAdi == QLatin1String("grdAramaViewResim"))
        islemCalistir(QStringLiteral("ResimGoster"), m_grid->resimArgumanlari(satir, true));
    else if (kolonAdi == QLatin1String("grdAramaViewmuadil"))
        islemCalistir(QStringLiteral("MuadilleriGoster"), m_grid->muadilArgumanlari(satir));
    else if (kolonAdi == QLatin1String("grdAramaViewtamamlayici"))
        islemCalistir(QStringLiteral("TamamlayicilariGoster"), {kod});
}
