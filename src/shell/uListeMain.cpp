/*
 * Builds and runs the program's main window: a toolbar of page buttons, a row of small buttons, a
 * customer-name bar, a stack of work-area pages and a status bar, plus named timers that other
 * parts hang their periodic work on. Shared state travels through m_context, which points at
 * m_durum (login flag, active page, active-time getter), the user, stock info, operations,
 * properties, theme and data module, so pages and dialogs read the same objects. The constructor
 * builds widgets first, then loads properties and theme, then creates the data module;
 * BaslangicSirasi then runs the login and the start sequence once. Closing runs closeEvent,
 * FormCloseQuery, Logout and ProgramClose in that order.
 */
#include "shell/uListeMain.h"

#include "core/AppException.h"
#include "core/DialogService.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/TVarlikIstemcisi.h"
#include "core/uDataListeModul.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"
#include "shell/Arkaplan.h"
#include "shell/ISepetDurumu.h"
#include "shell/IslemeBagla.h"
#include "shell/Pencereler.h"
#include "shell/RuntimeKolonlar.h"
#include "shell/TBildirimSesi.h"
#include "shell/TCariListesi.h"
#include "shell/TPencereDialogService.h"
#include "shell/TPropertiesStore.h"
#include "shell/TSifreKasasi.h"
#include "shell/TTema.h"
#include "shell/TUzakYardim.h"
#include "shell/TWorkAreaPage.h"
#include "shell/URehber.h"
#include "shell/uListeGirisEkrani.h"
#include "shell/uPreloader.h"
#include "shell/uUserPasswordChange.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// One toolbar button: object name (also the key in m_tuslar and, with "Action" appended, the
// toolbar action's name), caption, icon name looked up by simge, and the page it switches to.
struct TTusTanimi {
    const char* ad;
    const char* baslik;
    const char* simge;
    const char* sekme; // empty: the button opens a window instead of a page
};

// The work-area buttons, left to right.
const TTusTanimi AnaTuslar[] = {
    {"btnArama", "Arama", "arama", "tabArama"},
    {"btnSepet", "Sepet", "sepet", "tabSepet"},
    {"btnKampanya", "Kampanya ve\nDuyurular", "kampanya", "tabKampanya"},
    {"btnTaccat", "", "teccat", "tabTeccat"},
    {"btnFinans", "Finans", "finans", "tabFinans"},
    {"btnStok", "Stok", "stok", "tabStok"},
    {"btnSiparis", "Sipariş", "siparis", "tabSiparis"},
    {"btnKatalog", "Kataloglar", "katalog", "tabKatalog"},
    {"btnPlasiyer", "Plasiyer", "plasiyer", "tabPlasiyer"},
    {"btnSatisDestek", "Satış\nDestek", "satisdestek", "tabSatisDestek"},
    {"btnSanalPos", "Sanal Pos", "sanalpos", "tabSanalPOS"},
    {"btnIstekSikayet", "İstek Öneri", "istek", ""},
    {"btnIade", "İade", "iade", "TabIade"},
};

// Buttons shown only when a setting, the user kind or a right says so; hidden until then.
const char* const KosulluTuslar[] = {"btnKampanya",    "btnTaccat",   "btnPlasiyer",
                                     "btnSatisDestek", "btnSanalPos", "btnIade"};

// One small button of the right-hand panel: object name, tooltip, icon name, and optionally the
// name of an operation in m_islemler that drives it.
struct TKucukTus {
    const char* ad;
    const char* ipucu;
    const char* simge;
    // The operation another part offers for the button; the button stays disabled until
    // that part registers it.
    const char* islem = nullptr;
};

// Buttons with no operation name (remote help, password change, customer lookup, customer info)
// get their handlers wired by hand in sagTuslariKur.
const TKucukTus SagTuslar[] = {
    {"btnHelp", "Hakkında", "yardim", "Hakkinda"},
    {"btnRemoteDesktop", "Uzaktan Yardım", "uzakyardim"},
    {"btnPasswordChange", "Şifre değiştir", "sifre"},
    {"btnTakipDenetle", "Takip Listesi", "takip", "TakipListesiDenetle"},
    {"RzToolButton1", "Kısayol Tuşları", "kisayol", "KisayolTuslari"},
    {"btnCariRehber", "Cari Seçimi", "carirehber"},
    {"btnVade", "Ortalama Vade Hesabı", "vade", "OrtalamaVade"},
    {"btnMusteriBilgi", "Müşteri Bilgi", "musteribilgi"},
};

// Maps an icon name to its resource path, e.g. "arama" gives ":/shell/icons/arama.svg".
QIcon simge(const char* ad) {
    return QIcon(QStringLiteral(":/shell/icons/%1.svg").arg(QLatin1String(ad)));
}

} // namespace

// The pages of the work area in stack order, built once on first call. TabOemFiyatlar and
// tabOemWeb have no toolbar button; only a call to sayfayaGec by name reaches them.
const QStringList& TfrmListeMain::SekmeAdlari() {
    static const QStringList adlar{
        QStringLiteral("tabArama"),       QStringLiteral("tabSepet"),
        QStringLiteral("tabSiparis"),     QStringLiteral("tabStok"),
        QStringLiteral("tabKampanya"),    QStringLiteral("tabFinans"),
        QStringLiteral("tabTeccat"),      QStringLiteral("tabKatalog"),
        QStringLiteral("tabPlasiyer"),    QStringLiteral("tabSatisDestek"),
        QStringLiteral("TabOemFiyatlar"), QStringLiteral("tabOemWeb"),
        QStringLiteral("tabSanalPOS"),    QStringLiteral("TabIade")};
    // A page definition whose name is not in this list is never built by arayuzuKur.
    return adlar;
}

// An empty program folder falls back to the executable's directory; properties, error log and
// remote help all use this folder.
TfrmListeMain::TfrmListeMain(const QList<TSayfaTanimi>& sayfalar, const QString& programKlasoru,
                             QWidget* parent)
    : QMainWindow(parent),
      m_programKlasoru(programKlasoru.isEmpty() ? QCoreApplication::applicationDirPath()
                                                : programKlasoru) {
    ShellKaynaklariniYukle();
    setObjectName(QStringLiteral("frmListeMain"));
    // The log name joins the program folder with the executable's file name, e.g. folder "C:/P"
    // and "app.exe" give "C:/P/app.exe".
    m_hataGunlugu = THataGunlugu::programGunlugu(
        QDir(m_programKlasoru)
            .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    m_context.durum = &m_durum;
    // Active time is the sum of finished active spans plus the running one, e.g. 90000 ms stored
    // and 5000 ms since the last activation give 95000. The getter reads m_tmrAktif, which exists
    // only after zamanlayicilariKur, so it must not be called before the UI is built.
    m_durum.aktifSureMs = [this] {
        return m_aktifToplamMs + (m_tmrAktif->isActive() ? m_aktifSayac.elapsed() : 0);
    };
    // The pages keep these from their construction on: the user object to follow the
    // customer in context, the operations to offer their own.
    m_user = std::make_unique<TProgramUser>();
    m_stokBilgi = std::make_unique<TStokBilgi>();
    m_stokBilgi->setKullanici(m_user.get());
    m_context.user = m_user.get();
    m_context.stokBilgi = m_stokBilgi.get();
    m_context.islemler = &m_islemler;
    // Dialogs opened through the dialog service get this window as parent.
    TPencereDialogService::setParentWindow(this);
    // Widgets come first: FormCreate looks up btnRemoteDesktop in m_tuslar, so it must run after
    // arayuzuKur. Properties, theme and data enter the context only after the pages are built.
    arayuzuKur(sayfalar);
    islemleriKaydet();
    FormCreate();
    // The data module is created last; nothing earlier in construction may use m_data.
    baslangicNesneleriniOlustur();
}

// Undoes the constructor's global hooks: the app-wide event filter and the error handler that
// captures this; the dialog parent is cleared only if no other window has taken it.
TfrmListeMain::~TfrmListeMain() {
    qApp->removeEventFilter(this);
    HataIsleyiciKur(nullptr);
    if (TPencereDialogService::parentWindow() == this)
        TPencereDialogService::setParentWindow(nullptr);
}

// Loads properties, applies theme and translation, and connects the application-state,
// customer-change and quick-list signals.
void TfrmListeMain::FormCreate() {
    if (auto* lbl = findChild<QLabel*>(QStringLiteral("lblTemsilciAdi")))
        lbl->clear();
    // Properties are read from the program folder; from here on m_properties may be used.
    m_properties = std::make_unique<TProperties>(m_programKlasoru);
    m_context.properties = m_properties.get();
    // Like the login window's link: no program named, no button.
    m_tuslar.value(QStringLiteral("btnRemoteDesktop"))
        ->setVisible(
            TUzakYardim(m_properties->Kurulum(), m_properties->ProgramKlasoru()).tanimli());
    // Needs m_properties, so it runs after the line above.
    ApplyTheme();
    // Errors reported by other parts are routed to AppException; the destructor removes this
    // handler.
    HataIsleyiciKur(
        [this](const QString& sinif, const QString& metin) { AppException(sinif, metin); });
    // Switching away from the application pauses the active-time counter; returning resumes it.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            ActivePrg();
        else
            DeactivePrg();
    });
    // Every customer change refreshes the name bar and status bar.
    connect(m_user.get(), &TProgramUser::cariDegisti, this, &TfrmListeMain::MusteriGoster);
    // The quick customer list is looked up by name; if no such child exists, nothing is connected.
    if (auto* hizliListe = findChild<TCariListesi*>(QStringLiteral("pnlCari"))) {
        connect(hizliListe, &TCariListesi::cariSecildi, this, [this] {
            HesapEkstresiniBosalt();
            CariDurumMesaji();
        });
    }
    // Adds runtime columns to the window's grids now that properties and theme are set.
    CreateRuntimeColumns(this);
}

// Restores the window state saved by ProgramClose under the company key, then builds and applies a
// theme from the properties.
void TfrmListeMain::ApplyTheme() {
    TPropertiesStore(m_properties->FCompanyBr).geriYukle(this);
    // A new call replaces the previous theme object; the context pointer is refreshed right after
    // so no page keeps the old one.
    m_tema = std::make_unique<TTema>(*m_properties);
    m_tema->uygula();
    m_context.tema = m_tema.get();
    // The update component is prepared with the server settings.
    // Standard dialogs and buttons speak Turkish through Qt's own translation.
    if (!m_ceviri) {
        auto* ceviri = new QTranslator(qApp);
        const QString klasor = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Qt looks for qtbase_tr_TR, then qtbase_tr, in its own translations folder.
        if (ceviri->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                         QStringLiteral("_"), klasor)) {
            QCoreApplication::installTranslator(ceviri);
            m_ceviri = ceviri;
        } else {
            // On failure the translator is freed and m_ceviri stays unset, so a later ApplyTheme
            // tries again.
            delete ceviri;
            MesajGoster(QStringLiteral("Hata : ") +
                            QStringLiteral("Türkçe dil dosyası yüklenemedi (%1)").arg(klasor),
                        TMesajTipi::Dikkat);
        }
    }
}

// Creates the objects that need the window as parent: data module, preloader, dimming overlay,
// notification sound and keyring.
void TfrmListeMain::baslangicNesneleriniOlustur() {
    m_data = new TDataListeModul(this);
    m_context.data = m_data;
    // The stock info asks the data module for the company database on each use, so it always gets
    // the current connection.
    m_stokBilgi->setVeritabani([this] { return m_data->dbSirket(); });
    m_preloader = new TfrmPreloader(this);
    m_context.preloader = m_preloader;
    m_arkaplan = new TFormArkaplan(this);
    m_bildirimSesi = new TBildirimSesi(this);
    // The system keyring is the default; setSifreKasasi can replace it before the login window
    // opens.
    m_kasa = std::make_unique<TSistemSifreKasasi>();
    // The connection-check timer is started in BaslangicSirasi; while logged out its ticks are
    // ignored.
    connect(m_data->tmrKontrol(), &QTimer::timeout, this, [this] {
        if (m_durum.girisOK)
            m_data->TCPClient()->tmrKontrolTimer();
    });
}

// Lays out toolbar, hide strip, name bar, page stack and status bar, then creates the timers and
// opens the search page.
void TfrmListeMain::arayuzuKur(const QList<TSayfaTanimi>& sayfalar) {
    // Only a starting size; ApplyTheme later restores any saved geometry.
    resize(1280, 800);
    auto* merkez = new QWidget(this);
    merkez->setObjectName(QStringLiteral("pnlMain"));
    auto* duzen = new QVBoxLayout(merkez);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    auto* ust = new QWidget(merkez);
    ust->setObjectName(QStringLiteral("pnlToolbar"));
    auto* ustDuzen = new QHBoxLayout(ust);
    ustDuzen->setContentsMargins(2, 2, 2, 2);
    m_tbrMain = anaAracCubugunuKur();
    ustDuzen->addWidget(m_tbrMain, 1);
    ustDuzen->addWidget(sagTuslariKur());
    duzen->addWidget(ust);

    // A thin strip that folds the toolbar row away and back.
    auto* gizle = new QToolButton(merkez);
    gizle->setObjectName(QStringLiteral("cxSplitter1"));
    gizle->setToolTip(QStringLiteral("Butonları Gizle"));
    gizle->setIcon(simge("gizle"));
    gizle->setAutoRaise(true);
    gizle->setFixedHeight(12);
    gizle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Both captured widgets are children of merkez and live as long as this connection.
    connect(gizle, &QToolButton::clicked, this, [ust, gizle] {
        ust->setVisible(!ust->isVisible());
        gizle->setToolTip(ust->isVisible() ? QStringLiteral("Butonları Gizle")
                                           : QStringLiteral("Butonları Göster"));
        // When the toolbar is hidden the icon is turned 180 degrees to point the other way.
        gizle->setIcon(simge("gizle").pixmap(12, 12).transformed(
            QTransform().rotate(ust->isVisible() ? 0 : 180)));
    });
    duzen->addWidget(gizle);
    duzen->addWidget(isimCubugunuKur());

    m_pgcWorkArea = new QStackedWidget(merkez);
    m_pgcWorkArea->setObjectName(QStringLiteral("pgcWorkArea"));
    // Definitions keyed by page name; a later one with the same name replaces an earlier one.
    QHash<QString, TSayfaTanimi> yapicilar;
    for (const TSayfaTanimi& t : sayfalar)
        yapicilar.insert(t.sekmeAdi, t);
    for (const QString& ad : SekmeAdlari()) {
        // A page with no definition becomes a plain TWorkAreaPage, so every name in SekmeAdlari
        // has a page.
        TWorkAreaPage* sayfa = yapicilar.contains(ad)
                                   ? yapicilar.value(ad).olustur(m_context, m_pgcWorkArea)
                                   : new TWorkAreaPage(ad, m_context, m_pgcWorkArea);
        sayfa->setObjectName(ad);
        m_pgcWorkArea->addWidget(sayfa);
        m_sayfalar.insert(ad, sayfa);
        // Any page's grid layout change triggers GetGridValues.
        connect(sayfa, &TWorkAreaPage::gridDuzeniDegisti, this, &TfrmListeMain::GetGridValues);
    }
    duzen->addWidget(m_pgcWorkArea, 1);
    setCentralWidget(merkez);

    durumCubugunuKur();

    // Creates the timers, including m_tmrAktif, which aktifSureMs depends on.
    zamanlayicilariKur();
    // Button, stack and m_durum.aktifSekme are set together so they agree from the start.
    m_tuslar.value(QStringLiteral("btnArama"))->setChecked(true);
    m_pgcWorkArea->setCurrentWidget(m_sayfalar.value(QStringLiteral("tabArama")));
    m_durum.aktifSekme = QStringLiteral("tabArama");
    // An app-wide filter: it sees every wheel event and every dialog's show and hide.
    qApp->installEventFilter(this);
}

// Builds the page toolbar from AnaTuslar; the page buttons share one exclusive group so one stays
// checked.
QToolBar* TfrmListeMain::anaAracCubugunuKur() {
    auto* cubuk = new QToolBar(this);
    cubuk->setObjectName(QStringLiteral("tbrMain"));
    cubuk->setMovable(false);
    cubuk->setIconSize(QSize(32, 32));
    cubuk->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_sayfaGrubu = new QButtonGroup(this);
    m_sayfaGrubu->setExclusive(true);
    for (const TTusTanimi& t : AnaTuslar) {
        auto* tus = new QToolButton(cubuk);
        tus->setObjectName(QLatin1String(t.ad));
        tus->setText(QString::fromUtf8(t.baslik));
        tus->setIcon(simge(t.simge));
        tus->setIconSize(QSize(32, 32));
        tus->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tus->setMinimumWidth(78);
        // Room for a caption of two lines on every button, so they all stand equally tall.
        tus->setFixedHeight(32 + 2 * tus->fontMetrics().lineSpacing() + 14);
        const QString sekme = QLatin1String(t.sekme);
        // The one entry without a page opens the request window; it is not checkable.
        if (sekme.isEmpty()) {
            connect(tus, &QToolButton::clicked, this, &TfrmListeMain::IstekSikayetAc);
        } else {
            tus->setCheckable(true);
            // The returns button switches the page but stands apart from the group.
            if (sekme != QLatin1String("TabIade"))
                m_sayfaGrubu->addButton(tus);
            connect(tus, &QToolButton::clicked, this, [this, sekme] { sayfayaGec(sekme); });
        }
        // The action the toolbar creates for the button is named "<button>Action"; hiding that
        // action hides the button, and OgeGorunurlugu finds it by this name.
        cubuk->addWidget(tus)->setObjectName(QLatin1String(t.ad) + QStringLiteral("Action"));
        m_tuslar.insert(QLatin1String(t.ad), tus);
    }
    // Conditional buttons start hidden; each name here must appear in AnaTuslar or the lookup
    // returns null.
    for (const char* ad : KosulluTuslar)
        cubuk->findChild<QAction*>(QLatin1String(ad) + QStringLiteral("Action"))->setVisible(false);
    return cubuk;
}

// Builds the small right-hand buttons and the customer-selection and customer-info actions behind
// some of them.
QWidget* TfrmListeMain::sagTuslariKur() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlSagTuslar"));
    auto* duzen = new QHBoxLayout(panel);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(1);
    for (const TKucukTus& t : SagTuslar) {
        auto* tus = new QToolButton(panel);
        tus->setObjectName(QLatin1String(t.ad));
        tus->setToolTip(QString::fromUtf8(t.ipucu));
        tus->setIcon(simge(t.simge));
        tus->setIconSize(QSize(22, 22));
        tus->setAutoRaise(true);
        duzen->addWidget(tus);
        m_tuslar.insert(QLatin1String(t.ad), tus);
        // A button with an operation is driven by an action tied to that operation in m_islemler;
        // clicking runs the operation by name.
        if (t.islem) {
            auto* eylem = new QAction(tus->icon(), tus->toolTip(), tus);
            tus->setDefaultAction(eylem);
            const QString islem = QLatin1String(t.islem);
            IslemeBagla(&m_islemler, eylem, islem);
            connect(eylem, &QAction::triggered, this,
                    [this, islem] { m_islemler.calistir(islem); });
        }
    }
    // The remote-help button is built with the other buttons here; FormCreate decides whether it
    // is shown.
    connect(
        m_tuslar.value(QStringLiteral("btnRemoteDesktop")), &QToolButton::clicked, this,
        [this] { TUzakYardim(m_properties->Kurulum(), m_properties->ProgramKlasoru()).Baslat(); });
    // Customer selection exists only for those who may switch customers.
    m_ackCariSecim = new QAction(simge("carirehber"), QStringLiteral("Cari Seçimi"), this);
    // Ctrl+F1 and Ctrl+1 work anywhere in the application; the action starts disabled and hidden,
    // and CariSecimiAc opens it.
    m_ackCariSecim->setObjectName(QStringLiteral("ackCariSecim"));
    m_ackCariSecim->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_1)});
    m_ackCariSecim->setShortcutContext(Qt::ApplicationShortcut);
    addAction(m_ackCariSecim);
    connect(m_ackCariSecim, &QAction::triggered, this, &TfrmListeMain::ackCariSecimExecute);
    // The button goes through the action, so ackCariSecimExecute's checks apply to button and
    // shortcuts alike.
    connect(m_tuslar.value(QStringLiteral("btnCariRehber")), &QToolButton::clicked, m_ackCariSecim,
            &QAction::trigger);
    m_ackCariSecim->setEnabled(false);
    m_ackCariSecim->setVisible(false);
    m_tuslar.value(QStringLiteral("btnCariRehber"))->setVisible(false);
    connect(m_tuslar.value(QStringLiteral("btnPasswordChange")), &QToolButton::clicked, this,
            [this] { SifreDegistir(false); });
    // The customer's details, for sales representatives.
    m_actMusteriBilgileri = new QAction(QStringLiteral("Müşteri Bilgileri"), this);
    m_actMusteriBilgileri->setObjectName(QStringLiteral("actMusteriBilgileri"));
    // Ctrl+X opens the customer-info window through pencereAc; the action starts disabled and the
    // button hidden.
    m_actMusteriBilgileri->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_actMusteriBilgileri->setShortcutContext(Qt::ApplicationShortcut);
    m_actMusteriBilgileri->setEnabled(false);
    addAction(m_actMusteriBilgileri);
    connect(m_actMusteriBilgileri, &QAction::triggered, this,
            [this] { pencereAc(QStringLiteral("MusteriBilgi")); });
    connect(m_tuslar.value(QStringLiteral("btnMusteriBilgi")), &QToolButton::clicked,
            m_actMusteriBilgileri, &QAction::trigger);
    m_tuslar.value(QStringLiteral("btnMusteriBilgi"))->setVisible(false);
    return panel;
}

// Builds the bar with the customer name and the sales representative's details.
QWidget* TfrmListeMain::isimCubugunuKur() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlMusteriAdi"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* duzen = new QHBoxLayout(panel);
    duzen->setContentsMargins(8, 3, 8, 3);
    auto* ad = new QLabel(panel);
    ad->setObjectName(QStringLiteral("lblMusteriAdi"));
    QFont yazi = ad->font();
    yazi.setBold(true);
    // The name is shown bold at 1.15 times the normal size.
    yazi.setPointSizeF(yazi.pointSizeF() * 1.15);
    ad->setFont(yazi);
    duzen->addWidget(ad, 1);

    // The dealer's sales representative, shown when the server knows one.
    auto* temsilci = new QWidget(panel);
    temsilci->setObjectName(QStringLiteral("grpTemsilci"));
    auto* temsilciDuzeni = new QHBoxLayout(temsilci);
    temsilciDuzeni->setContentsMargins(0, 0, 0, 0);
    temsilciDuzeni->addWidget(new QLabel(QStringLiteral("Satış Temsilciniz:"), temsilci));
    // Name, phone and mail labels can be selected with the mouse; TemsilciyeMesaj reads the phone
    // label back.
    for (const char* adi : {"lblTemsilciAdi", "lblTemsilciCep", "lblTemsilciMail"}) {
        auto* etiket = new QLabel(temsilci);
        etiket->setObjectName(QLatin1String(adi));
        etiket->setTextInteractionFlags(Qt::TextSelectableByMouse);
        temsilciDuzeni->addWidget(etiket);
    }
    auto* whatsapp = new QToolButton(temsilci);
    whatsapp->setObjectName(QStringLiteral("cxImage2"));
    whatsapp->setIcon(simge("whatsapp"));
    whatsapp->setAutoRaise(true);
    whatsapp->setToolTip(QStringLiteral("Temsilcinize mesaj gönderin"));
    connect(whatsapp, &QToolButton::clicked, this, &TfrmListeMain::TemsilciyeMesaj);
    temsilciDuzeni->addWidget(whatsapp);
    // The representative group stays hidden until TemsilciBilgiYukle finds a record.
    temsilci->setVisible(false);
    duzen->addWidget(temsilci);
    return panel;
}

// Six status labels; only the title label stretches to take the spare width.
void TfrmListeMain::durumCubugunuKur() {
    auto* durumCubugu = new QStatusBar(this);
    durumCubugu->setObjectName(QStringLiteral("StBarMain"));
    for (const char* ad :
         {"stbKodu", "stbUnvan", "stbTerminal", "stbKosul", "stbTel", "stbBilgi"}) {
        auto* panel = new QLabel(durumCubugu);
        panel->setObjectName(QLatin1String(ad));
        durumCubugu->addWidget(panel, QLatin1String(ad) == QLatin1String("stbUnvan") ? 1 : 0);
    }
    // The active-time clock sits at the right, updated each second by m_tmrAktif.
    m_lblAktifSaat = new QLabel(QStringLiteral("00:00:00"), durumCubugu);
    m_lblAktifSaat->setObjectName(QStringLiteral("tmrAktif"));
    m_lblAktifSaat->setToolTip(QStringLiteral("Aktif çalışma süresi"));
    durumCubugu->addPermanentWidget(m_lblAktifSaat);
    setStatusBar(durumCubugu);
}

// Copies the current customer's fields into the name bar and the status labels; the labels are
// assumed to exist, as the builders above create them.
void TfrmListeMain::MusteriGoster() {
    const TProgramUser& u = *m_user;
    findChild<QLabel*>(QStringLiteral("lblMusteriAdi"))->setText(u.Cariisim);
    const std::pair<const char*, QString> paneller[] = {
        {"stbKodu", QStringLiteral("Kodu : ") + u.CariKodu},
        {"stbUnvan", QStringLiteral("Ünvanı : ") + u.Cariisim},
        {"stbTerminal", QStringLiteral("Terminal No: ") + QString::number(u.TerninalNo)},
        {"stbKosul", QStringLiteral("K1 : ") + u.KosulKodu},
        {"stbTel", QStringLiteral("Tel: ") + u.CariTel}};
    for (const auto& [ad, metin] : paneller)
        findChild<QLabel*>(QLatin1String(ad))->setText(metin);
}

// Looks up the representative by the customer's representative code; an empty result leaves the
// group hidden and the labels unchanged.
void TfrmListeMain::TemsilciBilgiYukle() {
    TSorgu sorgu(m_data->dbSirket(), QStringLiteral("EXEC ap_PlasiyerKarti :KOD"));
    sorgu.param(QStringLiteral("KOD"), m_user->CariPlasiyerKodu).ac();
    if (sorgu.bos())
        return;
    findChild<QLabel*>(QStringLiteral("lblTemsilciAdi"))
        ->setText(sorgu.alan(QStringLiteral("ACIKLAMA")).toString());
    findChild<QLabel*>(QStringLiteral("lblTemsilciCep"))
        ->setText(sorgu.alan(QStringLiteral("CEPTEL")).toString());
    findChild<QLabel*>(QStringLiteral("lblTemsilciMail"))
        ->setText(sorgu.alan(QStringLiteral("EMAIL")).toString());
    findChild<QWidget*>(QStringLiteral("grpTemsilci"))->setVisible(true);
}

// Opens a chat link to the representative's phone: spaces are removed and "9" is prefixed, e.g.
// "012 345 67 89" becomes phone=90123456789.
void TfrmListeMain::TemsilciyeMesaj() {
    QString cep = findChild<QLabel*>(QStringLiteral("lblTemsilciCep"))->text();
    cep.remove(QLatin1Char(' '));
    // The base address comes from the setup setting; if empty, the public WhatsApp API address is
    // used, and "/send" is added to either.
    QString adres = m_properties->Kurulum().Deger(QStringLiteral("WhatsAppAdresi")).trimmed();
    if (adres.isEmpty())
        adres = QStringLiteral("https://api.whatsapp.com");
    QUrl hedef(adres + QStringLiteral("/send"));
    QUrlQuery sorgu;
    sorgu.addQueryItem(QStringLiteral("phone"), QStringLiteral("9") + cep);
    hedef.setQuery(sorgu);
    QDesktopServices::openUrl(hedef);
}

// Creates a named timer, registers it in m_zamanlayicilar under that name and returns it
// unstarted; callers start timers by name later.
QTimer* TfrmListeMain::zamanlayici(const char* ad, int aralikMs) {
    auto* t = new QTimer(this);
    t->setObjectName(QLatin1String(ad));
    t->setInterval(aralikMs);
    m_zamanlayicilar.insert(QLatin1String(ad), t);
    return t;
}

void TfrmListeMain::zamanlayicilariKur() {
    // The periodic work of the other parts hangs on these; each does nothing while logged out.
    connect(zamanlayici("TimerVersiyonKontrol", 600 * 1000), &QTimer::timeout, this, [this] {
        if (m_durum.girisOK)
            TimerVersiyonKontrolTimer();
    });
    // Started in BaslangicSirasi; its timeout is connected by whoever uses it.
    zamanlayici("tmrTakipListesi", 3600 * 1000);
    // The approval desk refreshes itself through the operation it offers.
    connect(zamanlayici("tmrSiparisOnay", 60 * 1000), &QTimer::timeout, this, [this] {
        if (m_durum.girisOK)
            m_islemler.calistir(QStringLiteral("SiparisOnayYenile"));
    });
    zamanlayici("tmrReklam", 405 * 1000);
    zamanlayici("tmrReklam2", 360 * 1000);
    zamanlayici("tmrYuruyenYazi", 30 * 1000);
    connect(zamanlayici("tmrBannerLeft", 18 * 1000), &QTimer::timeout, this,
            &TfrmListeMain::tmrBannerLeftTimer);
    connect(zamanlayici("tmrBannerRight", 18 * 1000), &QTimer::timeout, this,
            &TfrmListeMain::tmrBannerRightTimer);
    connect(zamanlayici("tmrFooter", 18 * 1000), &QTimer::timeout, this,
            &TfrmListeMain::tmrFooterTimer);
    zamanlayici("TimerPos", 65 * 1000);
    // Kept outside m_zamanlayicilar, which is why ProgramClose stops it separately.
    m_tmrAktif = new QTimer(this);
    m_tmrAktif->setObjectName(QStringLiteral("tmrAktifSaat"));
    m_tmrAktif->setInterval(1000);
    connect(m_tmrAktif, &QTimer::timeout, this, &TfrmListeMain::aktifSaatiGoster);
}

// Returns null for a name that is not in SekmeAdlari.
TWorkAreaPage* TfrmListeMain::sayfa(const QString& sekmeAdi) const {
    return m_sayfalar.value(sekmeAdi);
}

// Pages are named after their page name in arayuzuKur, so this gives that name, or empty if the
// stack has no current page.
QString TfrmListeMain::aktifSekme() const {
    return m_pgcWorkArea->currentWidget() ? m_pgcWorkArea->currentWidget()->objectName()
                                          : QString();
}

// Needs the data module, so it is valid only after construction ends.
int TfrmListeMain::BaglantiID() const {
    return m_data->baglantiID();
}

// Registering again under the same name replaces the earlier opener.
void TfrmListeMain::pencereAciciKaydet(const QString& ad, TPencereAcici acici) {
    m_pencereAcicilari.insert(ad, std::move(acici));
}

// An unregistered name yields an empty opener, so nothing opens.
void TfrmListeMain::pencereAc(const QString& ad) {
    if (const TPencereAcici acici = m_pencereAcicilari.value(ad))
        acici(m_context, this);
}

// Shows a page by name and keeps the toolbar buttons and m_durum.aktifSekme in step; an unknown
// name does nothing.
void TfrmListeMain::sayfayaGec(const QString& sekmeAdi) {
    TWorkAreaPage* yeni = m_sayfalar.value(sekmeAdi);
    if (!yeni)
        return;
    auto* eski = qobject_cast<TWorkAreaPage*>(m_pgcWorkArea->currentWidget());
    // Checking a grouped button unchecks the others through the exclusive group.
    for (const TTusTanimi& t : AnaTuslar) {
        if (QLatin1String(t.sekme) == sekmeAdi)
            m_tuslar.value(QLatin1String(t.ad))->setChecked(true);
    }
    if (QToolButton* iade = m_tuslar.value(QStringLiteral("btnIade")))
        iade->setChecked(sekmeAdi == QLatin1String("TabIade"));
    // The old page is told it closed only on a real switch, while sayfaAcildi below runs even when
    // the same page is chosen again.
    if (eski != yeni) {
        if (eski)
            eski->sayfaKapandi();
        m_pgcWorkArea->setCurrentWidget(yeni);
    }
    m_durum.aktifSekme = sekmeAdi;
    yeni->sayfaAcildi();
}

// The start sequence after construction; it runs at most once, guarded by m_baslangicYapildi.
void TfrmListeMain::BaslangicSirasi() {
    if (m_baslangicYapildi)
        return;
    m_baslangicYapildi = true;
    TProperties& p = *m_properties;
    TProgramUser& u = *m_user;
    // A cancelled or failed login ends the program before any server call.
    if (!GirisEkrani() || !m_durum.girisOK) {
        programiBitir();
        return;
    }
    // The server refuses every other call of a session whose program is switched off, so the
    // state is asked before anything else runs.
    if (!ProgramAktifMi(u.KullaniciTipi))
        return;
    if (m_durum.sifreDegismeli)
        SifreDegistir(true);
    // A dealer who had to change his password first could not choose himself at login.
    if (!u.plasiyerMi() && u.CariKodu != u.KullaniciKodu &&
        !u.MusteriYukle(m_data->dbSirket(), u.KullaniciKodu)) {
        Logout();
        programiBitir();
        return;
    }
    BaslangicMesajlari();
    AyarYukle();
    // A representative must choose a customer at start; cancelling the lookup or a failed load
    // ends the program.
    if (u.plasiyerMi()) {
        CariSecimiAc(true);
        if (auto* menu = findChild<QAction*>(QStringLiteral("mmSeciliurunleriFarkliCariyeaktar")))
            menu->setVisible(true);
        if (!CariSecimBaslangic()) {
            programiBitir();
            return;
        }
    } else if (p.CokluCari && AyniCariVarMi(u.AyniCari)) {
        CariSecimiAc(true);
    }
    AyarlariUygula();
    PlasiyerListesiYukle();
    AppUserKontrol();
    FiltreListeleriniYukle();
    // The tracking-list timer starts only after settings and rights are loaded.
    m_zamanlayicilar.value(QStringLiteral("tmrTakipListesi"))->start();
    GetGridValues();
    setWindowTitle(p.Company);
    FirmaGridAyari();
    VadeKontrol();
    CekSenetUyari();
    DigerSanalPos();
    WebCacheTemizle();
    if (!u.plasiyerMi()) {
        YetkiYukle(u.CariKodu, u.TerninalNo);
        if (p.FaturaKilit && u.Durumu == QLatin1String("B"))
            MesajGoster(p.FaturaMesaj, TMesajTipi::Dikkat);
    } else {
        if (p.SepetRehber_HizliCari)
            HizliCariPaneliGoster();
        CariDurumMesaji();
        if (auto* menu = findChild<QAction*>(QStringLiteral("mnUrunSepetMusteri")))
            menu->setVisible(true);
    }
    if (p.OzelYaslandirma)
        OzelYaslandirmaGoster();
    // The connection-check timer runs only when ZeltoHost is off.
    if (!p.ZeltoHost)
        m_data->tmrKontrol()->start();
    if (u.KullaniciTipi == 2)
        BildirimSesiniYukle();
    // After the version check the session always ends, whether or not the wizard installed the
    // update.
    if (p.Versiyon != ProgramVersiyonu()) {
        // An installed update restarts the program; anything else leaves this version useless.
        if (!GuncellemeSihirbazi())
            MesajGoster(QStringLiteral("Güncelleme başarısız.."), TMesajTipi::Dikkat);
        Logout();
        programiBitir();
        return;
    }
    if (p.SiparisBakiyeGorunsun)
        SiparisBakiyeGoster();
    // The advertising and version timers start only after the version check has passed.
    m_zamanlayicilar.value(QStringLiteral("tmrReklam"))->start();
    m_zamanlayicilar.value(QStringLiteral("tmrReklam2"))->start();
    m_zamanlayicilar.value(QStringLiteral("TimerVersiyonKontrol"))->start();
    // Emitted only when every step above has run.
    emit baslangicBitti();
}

// The login window's outcome is read from m_durum.girisOK, not from the dialog's result code.
bool TfrmListeMain::GirisEkrani() {
    TfrmGirisEkrani giris(m_context, m_kasa.get(), this);
    giris.guncellemeVarMi = [this] { return GuncellemeVarMi(); };
    giris.guncellemeSihirbazi = [this] { GuncellemeSihirbazi(); };
    PencereCalistir(giris);
    return m_durum.girisOK;
}

// With zorunlu set the window is opened as a required change.
void TfrmListeMain::SifreDegistir(bool zorunlu) {
    TfrmUserPasswordChange pencere(m_context, zorunlu, this);
    PencereCalistir(pencere);
}

// False when the lookup is cancelled (empty code) or the chosen customer fails to load.
bool TfrmListeMain::CariSecimBaslangic() {
    QString kod;
    // The lookup's source lists only the customers the session may work for.
    TRehber::RehberCreate(TRehberListType::rbCari, kod, {}, m_data->dbSirket());
    return !kod.isEmpty() && m_user->MusteriYukle(m_data->dbSirket(), kod);
}

// True only when more than one customer shares the group code; an empty code counts nothing, as
// AYNICARI <> '' excludes it, and a group holding only the user gives 1, so false.
bool TfrmListeMain::AyniCariVarMi(const QString& grup) {
    TSorgu sorgu(m_data->dbSirket(), QStringLiteral("select count(*) as adet from VW_CARI where "
                                                    "AYNICARI <> '' AND AYNICARI =:AYNIKOD"));
    sorgu.param(QStringLiteral("AYNIKOD"), grup).ac();
    return sorgu.alan(QStringLiteral("adet")).toInt() > 1;
}

// Turns customer selection on or off: the action's enabled and visible state and the lookup button
// together.
void TfrmListeMain::CariSecimiAc(bool acik) {
    m_ackCariSecim->setEnabled(acik);
    m_ackCariSecim->setVisible(acik);
    m_tuslar.value(QStringLiteral("btnCariRehber"))->setVisible(acik);
}

// Runs for button and shortcuts; does nothing while logged out or while selection is off, and
// stops if the connection check fails.
void TfrmListeMain::ackCariSecimExecute() {
    if (!m_durum.girisOK || !m_ackCariSecim->isEnabled())
        return;
    UrunAramasiniTemizle();
    if (!BaglantiKontrol())
        return;
    TProgramUser& u = *m_user;
    QString kod;
    // A representative picks from all his customers and the warnings are refreshed even if the
    // lookup was cancelled.
    if (u.plasiyerMi()) {
        TRehber::RehberCreate(TRehberListType::rbCari, kod, {}, m_data->dbSirket());
        if (!kod.isEmpty())
            u.MusteriYukle(m_data->dbSirket(), kod);
        // Whether or not another customer was chosen, the statement shows nobody's movements.
        HesapEkstresiniBosalt();
        CariDurumMesaji();
        VadeKontrol();
        CekSenetUyari();
        if (m_properties->OzelYaslandirma)
            OzelYaslandirmaGoster();
    } else if (m_properties->CokluCari) {
        TRehber::RehberCreate(TRehberListType::rbMusteri, kod,
                              {QStringLiteral("AND AYNICARI <> '' AND AYNICARI =:AYNIKOD")},
                              m_data->dbSirket(), {{QStringLiteral("AYNIKOD"), u.AyniCari}});
        if (!kod.isEmpty())
            u.MusteriYukle(m_data->dbSirket(), kod);
    }
}

// Durumu "B" shows the invoice-lock message, "C" the all-operations lock message; any other value
// shows nothing.
void TfrmListeMain::CariDurumMesaji() {
    if (m_user->Durumu == QLatin1String("B"))
        MesajGoster(QStringLiteral("Müşteri Fatura işlemlerine kilitli"), TMesajTipi::Dikkat);
    else if (m_user->Durumu == QLatin1String("C"))
        MesajGoster(QStringLiteral("Müşteri Tüm işlemlere Kilitli"), TMesajTipi::Dikkat);
}

// A failed database check reports the lost connection and ends the program, returning false; a
// dropped TCP link only re-registers the user and still returns true.
bool TfrmListeMain::BaglantiKontrol() {
    if (!m_data->BaglantiKontrol()) {
        BaglantiKoptu();
        return false;
    }
    if (!m_data->TCPClient()->bagliMi())
        AppUserKontrol();
    return true;
}

// Fills whichever of the two representative combo boxes exist, showing PLS1 and storing
// PLASIYER_KODU; an empty result leaves them untouched.
void TfrmListeMain::PlasiyerListesiYukle() {
    TSorgu sorgu(m_data->dbSirket(), QStringLiteral("EXEC ap_PlasiyerKodlari"));
    sorgu.ac();
    if (sorgu.bos())
        return;
    for (const char* ad : {"cmbPlsPrim", "cmbPlasiyer"}) {
        auto* kutu = findChild<QComboBox*>(QLatin1String(ad));
        if (!kutu)
            continue;
        kutu->clear();
        for (int i = 0; i < sorgu.kayitSayisi(); ++i)
            kutu->addItem(sorgu.alan(i, QStringLiteral("PLS1")).toString(),
                          sorgu.alan(i, QStringLiteral("PLASIYER_KODU")));
    }
}
// Registers the application user on the TCP link with the current properties and user.
void TfrmListeMain::AppUserKontrol() {
    m_data->TCPClient()->AppUserKontrol(*m_properties, *m_user);
}
// Order and search rights default to allowed; if the customer has no rights record they stay so
// and no item's visibility changes.
void TfrmListeMain::YetkiYukle(const QString& cariKod, int terminalNo) {
    m_user->SiparisGecebilme = true;
    m_user->Aramayapsin = true;
    const TCariYetkileri y = m_data->CariYetkileri(cariKod, terminalNo);
    if (!y.bulundu)
        return;
    m_user->SiparisGecebilme = y.SIPARIS_GECME;
    m_user->Aramayapsin = y.ARAMA_YAPSIN;
    // Each item follows one right; the two balance columns are hidden when MIKTAR_GOSTERME is set.
    const std::pair<const char*, bool> ogeler[] = {
        {"tabCariHareket", y.HAREKET_GORME},
        {"btnYaslandirma", y.YASLANDIRMA_GORME},
        {"tabPos", y.POS_KULLANIM},
        {"tabEvrakListesi", y.BEKLEMEVRAK_GORME},
        {"tabEnCokSatan", y.ENCOKSATAN_GORME},
        {"tabMarkaSatis", y.REPXPERT_GORME},
        {"grdAramaViewResim", y.RESIM_GOSTER},
        {"grdSepetViewResim", y.RESIM_GOSTER},
        {"grdAramaViewmuadil", y.MUADIL_GOSTER},
        {"mmMuadilleriniGoster", y.MUADIL_GOSTER},
        {"grdv_spt_Muadil", y.MUADIL_GOSTER},
        {"grdAramaViewBakiye", !y.MIKTAR_GOSTERME},
        {"Grdv_Spt_Bakiye", !y.MIKTAR_GOSTERME},
    };
    for (const auto& [ad, gorunur] : ogeler)
        OgeGorunurlugu(QLatin1String(ad), gorunur);
    // The card-payment button also needs the server setting; the right alone never shows it.
    if (!y.POS_KULLANIM)
        OgeGorunurlugu(QStringLiteral("btnSanalPos"), false);
}

// Shows or hides an item by name, trying in order a toolbar action, another action, a widget, and
// finally the pages' own items.
void TfrmListeMain::OgeGorunurlugu(const QString& ad, bool gorunur) {
    // A toolbar button lives in an action of the bar.
    if (auto* eylem = m_tbrMain->findChild<QAction*>(ad + QStringLiteral("Action"))) {
        eylem->setVisible(gorunur);
        return;
    }
    if (auto* eylem = findChild<QAction*>(ad)) {
        eylem->setVisible(gorunur);
        // A non-toolbar action is also disabled so its shortcut stops working while hidden.
        eylem->setEnabled(gorunur);
        return;
    }
    if (auto* oge = findChild<QWidget*>(ad)) {
        // A page of a tab control: hide its tab, not just its content.
        if (auto* yigin = qobject_cast<QStackedWidget*>(oge->parentWidget())) {
            if (auto* sekmeler = qobject_cast<QTabWidget*>(yigin->parentWidget())) {
                sekmeler->setTabVisible(sekmeler->indexOf(oge), gorunur);
                return;
            }
        }
        oge->setVisible(gorunur);
        return;
    }
    // Grid columns are not widgets; the pages that own them know them by name.
    for (TWorkAreaPage* sayfa : std::as_const(m_sayfalar))
        sayfa->ogeGorunurlugu(ad, gorunur);
}
// Shows the quick customer panel if a child of that name exists.
void TfrmListeMain::HizliCariPaneliGoster() {
    if (auto* panel = findChild<QWidget*>(QStringLiteral("pnlCari")))
        panel->setVisible(true);
}

// Replaces the keyring; it affects the login only if called before BaslangicSirasi opens the login
// window.
void TfrmListeMain::setSifreKasasi(std::unique_ptr<ISifreKasasi> kasa) {
    m_kasa = std::move(kasa);
}

// Clearing the login flag first makes FormCloseQuery let the window close without questions.
void TfrmListeMain::programiBitir() {
    m_durum.girisOK = false;
    // The close is deferred to the event loop so the calling sequence finishes before the window
    // closes.
    QTimer::singleShot(0, this, &QWidget::close);
}

// The first accepted close runs ProgramClose once; any later close event is accepted at once.
void TfrmListeMain::closeEvent(QCloseEvent* event) {
    if (m_kapaniyor) {
        event->accept();
        return;
    }
    // A declined question keeps the window open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    m_kapaniyor = true;
    ProgramClose();
    event->accept();
}

// Asks before closing a logged-in session and logs out if the user agrees; logged out, the window
// closes without asking.
bool TfrmListeMain::FormCloseQuery() {
    if (!m_durum.girisOK)
        return true;
    bool sepetSoruldu = false;
    // A full basket asks its own question in place of the general one; declining it opens the
    // basket page.
    if (m_properties->IsSepetSorgu && SepetDoluMu()) {
        sepetSoruldu = true;
        if (!OnayAl(QStringLiteral(
                "Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."))) {
            sayfayaGec(QStringLiteral("tabSepet"));
            return false;
        }
    }
    if (!sepetSoruldu && !OnayAl(QStringLiteral("Programdan çıkılacak eminmisiniz?.")))
        return false;
    Logout();
    return true;
}

// Runs the server logout at most once; the flag is set before the call, so a failed logout is not
// retried.
void TfrmListeMain::Logout() {
    if (m_cikisYapildi)
        return;
    m_cikisYapildi = true;
    // A failed logout is reported, but it must not keep the user in the program.
    try {
        m_data->Logout();
    } catch (const EHata& hata) {
        AppException(hata.sinifAdi(), hata.metin());
    }
}

// False when the basket page lacks the basket interface or its check throws, so a failing check
// never blocks closing.
bool TfrmListeMain::SepetDoluMu() {
    auto* sepet = dynamic_cast<ISepetDurumu*>(m_sayfalar.value(QStringLiteral("tabSepet")));
    if (!sepet)
        return false;
    try {
        return sepet->SepetDoluMu();
    } catch (...) {
        return false;
    }
}

// Stops polling before closing the TCP link, stops every named timer and the active clock, closes
// the company connection and saves the window state that ApplyTheme restores.
void TfrmListeMain::ProgramClose() {
    m_data->tmrKontrol()->stop();
    m_data->TCPClient()->baglantiyiKapat();
    for (QTimer* t : std::as_const(m_zamanlayicilar))
        t->stop();
    m_tmrAktif->stop();
    m_data->sirketBaglantisiniKapat();
    TPropertiesStore(m_properties->FCompanyBr).sakla(this);
    m_durum.girisOK = false;
}

// The program's error handler: hides the preloader, then either runs a connection check or logs
// and shows the error.
void TfrmListeMain::AppException(const QString& sinif, const QString& metin) {
    if (m_preloader)
        m_preloader->gizle();
    // The active window's name is taken before any message window can take focus.
    QWidget* aktif = QApplication::activeWindow();
    const QString aktifPencere = aktif ? aktif->objectName() : objectName();
    // Errors that HataKontrol recognises go to the connection check and are neither logged nor
    // shown.
    if (HataKontrol(metin)) {
        BaglantiKontrol();
        return;
    }
    THataGunlugu(m_hataGunlugu).ekle(aktifPencere, sinif, metin);
    // The error report window takes this text; until then the message window shows it.
    QApplication::beep();
    MesajGoster(QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n") + metin,
                TMesajTipi::Dikkat);
}

// Tells the user the host connection was lost and ends the program.
void TfrmListeMain::BaglantiKoptu() {
    MesajGoster(QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"),
                TMesajTipi::Dikkat);
    programiBitir();
}

// Nested modal windows share one overlay: it opens at depth 0 to 1 and closes at 1 to 0, e.g. two
// nested dialogs open it once and it closes when the second ends. With dimming off the depth is
// not counted.
void TfrmListeMain::ModalBegin() {
    if (m_properties->EkrarKarartma && m_modalDerinligi++ == 0)
        m_arkaplan->ortuyuAc();
}

void TfrmListeMain::ModalEnd() {
    if (m_properties->EkrarKarartma && m_modalDerinligi > 0 && --m_modalDerinligi == 0)
        m_arkaplan->ortuyuKapat();
}

// The counter restarts only when the clock is not running, so a repeated activation does not lose
// time.
void TfrmListeMain::ActivePrg() {
    m_durum.uygulamaAktif = true;
    if (!m_tmrAktif->isActive()) {
        m_aktifSayac.start();
        m_tmrAktif->start();
    }
}

// The running span is added to the total before the clock stops.
void TfrmListeMain::DeactivePrg() {
    m_durum.uygulamaAktif = false;
    if (m_tmrAktif->isActive()) {
        m_aktifToplamMs += m_aktifSayac.elapsed();
        m_tmrAktif->stop();
    }
}

// E.g. a total of 3725000 ms gives 3725 s, shown as 01:02:05; hours are not wrapped at 24.
void TfrmListeMain::aktifSaatiGoster() {
    const qint64 saniye = (m_aktifToplamMs + m_aktifSayac.elapsed()) / 1000;
    m_lblAktifSaat->setText(QStringLiteral("%1:%2:%3")
                                .arg(saniye / 3600, 2, 10, QLatin1Char('0'))
                                .arg((saniye / 60) % 60, 2, 10, QLatin1Char('0'))
                                .arg(saniye % 60, 2, 10, QLatin1Char('0')));
}

// Sees every object's events: wheel events go to FormMouseWheel, and the showing and hiding of
// modal dialogs while logged in drives the dimming overlay.
bool TfrmListeMain::eventFilter(QObject* nesne, QEvent* olay) {
    switch (olay->type()) {
    case QEvent::Wheel:
        return FormMouseWheel(nesne, olay);
    case QEvent::Show:
    case QEvent::Hide:
        if (m_durum.girisOK && m_properties) {
            auto* pencere = qobject_cast<QDialog*>(nesne);
            if (pencere && pencere->isModal()) {
                const bool acildi = olay->type() == QEvent::Show;
                // A window may ask for no dimming while it is open, over it included.
                if (pencere->property("karartmasiz").toBool())
                    m_karartmasizPencere += acildi ? 1 : -1;
                else if (m_karartmasizPencere == 0)
                    acildi ? ModalBegin() : ModalEnd();
            }
        }
        break;
    default:
        break;
    }
    // Other events continue to their targets unchanged.
    return QMainWindow::eventFilter(nesne, olay);
}

// Consumes a wheel event on a table view's viewport and moves one row per step; any other target
// returns false and keeps its normal scrolling.
bool TfrmListeMain::FormMouseWheel(QObject* nesne, QEvent* olay) {
    // A table grid scrolls one row per wheel step, whatever the system's setting.
    auto* alan = qobject_cast<QWidget*>(nesne);
    auto* tablo = alan ? qobject_cast<QTableView*>(alan->parentWidget()) : nullptr;
    if (!tablo || tablo->viewport() != alan)
        return false;
    const auto* tekerlek = static_cast<QWheelEvent*>(olay);
    // In per-item mode the scroll bar counts rows, so 1 is one row; otherwise it counts pixels, so
    // one row's height is used, e.g. 24 pixels for 24-pixel rows.
    const int adim = tablo->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                         ? 1
                         : qMax(1, tablo->verticalHeader()->defaultSectionSize());
    QScrollBar* cubuk = tablo->verticalScrollBar();
    // A positive vertical delta (wheel turned away from the user) scrolls up.
    cubuk->setValue(cubuk->value() + (tekerlek->angleDelta().y() > 0 ? -adim : adim));
    return true;
}

// Every resize re-places the banner and footer arrows.
void TfrmListeMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Keeps two buttons at fixed distances from the right edge of a named container once it is wide
// enough; a missing or too narrow container is left alone.
void TfrmListeMain::FormResize() {
    auto yerlestir = [this](const char* kutuAdi, int enAz, const char* ad1, int sol1,
                            const char* ad2, int sol2) {
        auto* kutu = findChild<QWidget*>(QLatin1String(kutuAdi));
        if (!kutu || kutu->width() < enAz)
            return;
        if (auto* t = kutu->findChild<QWidget*>(QLatin1String(ad1)))
            t->move(kutu->width() - sol1, t->y());
        if (auto* t = kutu->findChild<QWidget*>(QLatin1String(ad2)))
            t->move(kutu->width() - sol2, t->y());
    };
    // E.g. a 600-pixel banner puts btnNext at x 560 and btnPrior at x 536, keeping their y.
    yerlestir("pnlBanner", 250, "btnNext", 40, "btnPrior", 64);
    yerlestir("imgFooter", 900, "btnFooterPrior", 64, "btnFooterNext", 40);
}

// Steps of other parts of the program, called in their places by the start sequence, the
// customer selection and the toolbar; they do their work once those parts exist.
void TfrmListeMain::BaslangicMesajlari() {}
// The orders part offers these two; their errors reach the program's handler.
void TfrmListeMain::VadeKontrol() {
    // Runs the operation registered under this name in m_islemler.
    m_islemler.calistir(QStringLiteral("VadeKontrol"));
}
// Called by BaslangicSirasi only for user type 2.
void TfrmListeMain::BildirimSesiniYukle() {
    m_bildirimSesi->yukle();
}
// Called by BaslangicSirasi when SiparisBakiyeGorunsun is set.
void TfrmListeMain::SiparisBakiyeGoster() {
    m_islemler.calistir(QStringLiteral("SiparisBakiyeGoster"));
}
void TfrmListeMain::CekSenetUyari() {}
void TfrmListeMain::DigerSanalPos() {}
void TfrmListeMain::WebCacheTemizle() {}
void TfrmListeMain::HesapEkstresiniBosalt() {}
void TfrmListeMain::OzelYaslandirmaGoster() {}
void TfrmListeMain::IstekSikayetAc() {}
