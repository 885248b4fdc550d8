/*
 * Runs the approval desk: a grid of waiting orders, with pictures for the lock and transfer
 * states, buttons to open, lock and refresh, and a menu to transfer, copy or explain errors.
 * yenile reads the whole list together with a change mark. degisenleriOku is registered as
 * SiparisOnayYenile; it reads only the rows changed since that mark and merges them by order
 * number, and falls back to yenile when needed. Both reads end in listeyiGoster, which reloads the
 * model while keeping focus, selection and scroll. After that yeniSiparisUyarisi plays a sound or
 * shows a popup unless the user is already looking at the desk.
 */
#include "orders/TSiparisOnaySekmesi.h"

#include "core/DialogService.h"
#include "core/TAdliIslemler.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "orders/SiparisGridleri.h"
#include "orders/TAltToplamSeridi.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/TSiparisAktarici.h"
#include "orders/TSiparisModeli.h"
#include "orders/TfrmHataAciklama.h"
#include "orders/TfrmSiparisKilit.h"
#include "shell/TMasaustuUyarisi.h"
#include "shell/uPreloader.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString KilitAlani = QStringLiteral("kilitli");
const QString DurumAlani = QStringLiteral("ONAYLANMIS");
const QString YenileIslemi = QStringLiteral("SiparisOnayYenile");

// The first column, KILIT_SEBEP, is hidden by the constructor but is still read as the lock
// column's hint. Under the grid the order numbers are counted and genel_toplam is summed with two
// decimals.
TGridTanimi kolonlar() {
    TGridTanimi t;
    t.kolonlar = {{QStringLiteral("Sebep"), QStringLiteral("KILIT_SEBEP"), 120},
                  {QStringLiteral("Sipariş No"), QStringLiteral("siparis_no"), 80},
                  {QStringLiteral("Sevkiyat Yeri"), QStringLiteral("SUBEADI"), 110},
                  {QStringLiteral("Sipariş Tarihi"), QStringLiteral("tarih"), 120},
                  {QStringLiteral("Bakiye Takip"), QStringLiteral("SEVKTIPI"), 80},
                  {QStringLiteral("Sevk Firma"), QStringLiteral("SEVKFIRMA"), 90},
                  {QStringLiteral("Kilit"), KilitAlani, 40},
                  {QStringLiteral("Cari Kodu"), QStringLiteral("cari_kodu"), 90},
                  {QStringLiteral("Koşul Kodu"), QStringLiteral("KOSUL_KODU"), 70},
                  {QStringLiteral("Kalem Adedi"), QStringLiteral("KALEMADEDI"), 60},
                  {QStringLiteral("Plasiyer Kodu"), QStringLiteral("PLASIYER_KODU"), 70},
                  {QStringLiteral("Muhasebe Onay"), QStringLiteral("muhasebe_onay"), 70},
                  {QStringLiteral("Cari İsim"), QStringLiteral("cari_isim"), 200},
                  {QStringLiteral("İlçe"), QStringLiteral("ILCE"), 90},
                  {QStringLiteral("İl"), QStringLiteral("IL"), 90},
                  {QStringLiteral("Tutar"), QStringLiteral("genel_toplam"), 100, true},
                  {QStringLiteral("Siparis Not"), QStringLiteral("siparis_not"), 150},
                  {QStringLiteral("Not ?"), QStringLiteral("IS_NOT"), 45},
                  {QStringLiteral("İşlem Durumu"), DurumAlani, 150},
                  {QStringLiteral("Bilgi"), QStringLiteral("YETKILI"), 120}};
    TAltToplamTanimi tutar(QStringLiteral("genel_toplam"), TAltToplamTanimi::Toplam);
    tutar.ikiHane = true; // "###,##0.00"
    t.altToplamlar = {{QStringLiteral("siparis_no"), TAltToplamTanimi::Adet}, tutar};
    return t;
}

// The pictures of the lock and the three transfer states, drawn once so they need no files.
QIcon durumIkonu(const QString& ad) {
    // Each name's picture is drawn on its first request and then kept in this function-local table
    // for the rest of the run.
    static QHash<QString, QIcon> onbellek;
    const auto bulunan = onbellek.constFind(ad);
    if (bulunan != onbellek.cend())
        return *bulunan;
    QPixmap resim(32, 32);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    // kilit draws a padlock. E draws a green tick, X a red cross, and any other name an orange
    // clock, so an unknown state code still gets a picture.
    if (ad == QLatin1String("kilit")) {
        p.setPen(QPen(QColor(90, 90, 90), 4));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(9, 3, 14, 18), 0, 180 * 16);
        p.drawLine(QPointF(9, 12), QPointF(9, 15));
        p.drawLine(QPointF(23, 12), QPointF(23, 15));
        p.setPen(QPen(QColor(150, 100, 0), 1.5));
        p.setBrush(QColor(235, 180, 40));
        p.drawRoundedRect(QRectF(5, 14, 22, 16), 3, 3);
        p.setBrush(QColor(90, 60, 0));
        p.drawEllipse(QPointF(16, 21), 2.5, 2.5);
    } else {
        QColor renk = ad == QLatin1String("E")   ? QColor(40, 150, 60)
                      : ad == QLatin1String("X") ? QColor(200, 40, 40)
                                                 : QColor(230, 150, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(renk);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        if (ad == QLatin1String("E")) {
            QPainterPath tik;
            tik.moveTo(9, 16);
            tik.lineTo(14, 22);
            tik.lineTo(23, 10);
            p.drawPath(tik);
        } else if (ad == QLatin1String("X")) {
            p.drawLine(QPointF(10, 10), QPointF(22, 22));
            p.drawLine(QPointF(22, 10), QPointF(10, 22));
        } else {
            // A clock: the order waits.
            p.drawLine(QPointF(16, 16), QPointF(16, 8));
            p.drawLine(QPointF(16, 16), QPointF(22, 19));
        }
    }
    p.end();
    QIcon ikon(resim);
    onbellek.insert(ad, ikon);
    return ikon;
}

// The desk's rows: the lock as a picture with its reason as the hint, the transfer state in
// words with a picture, and a failed transfer's whole row in red.
class TOnayModeli : public TSiparisModeli {
public:
    using TSiparisModeli::TSiparisModeli;

    // Turns a state code into its words; an unknown code is shown as it is.
    static QString durumMetni(const QString& kod) {
        if (kod == QLatin1String("H"))
            return QStringLiteral("Beklemede");
        if (kod == QLatin1String("E"))
            return QStringLiteral("Aktarildi");
        if (kod == QLatin1String("X"))
            return QStringLiteral("Hata Aktarılamadı");
        return kod;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return QVariant();
        const int satir = index.row();
        // A failed transfer (X) colours every cell of its row, before any column rule is applied.
        const bool hatali = deger(satir, DurumAlani).toString() == QLatin1String("X");
        if (hatali && role == Qt::BackgroundRole)
            return QColor(255, 215, 215);
        if (hatali && role == Qt::ForegroundRole)
            return QColor(150, 0, 0);
        // Both columns are found by field name on each call, so these rules follow their fields
        // and not fixed positions.
        const int kilit = kolonNo(KilitAlani);
        const int durum = kolonNo(DurumAlani);
        if (index.column() == kilit) {
            const QString kod = deger(satir, KilitAlani).toString();
            switch (role) {
            case Qt::DisplayRole:
                return QVariant();
            case Qt::DecorationRole:
                // Only E shows the padlock; any other code shows nothing.
                return kod == QLatin1String("E") ? QVariant(durumIkonu(QStringLiteral("kilit")))
                                                 : QVariant();
            case Qt::ToolTipRole:
                // The reason is the first column's, as the hint always read it.
                return kod == QLatin1String("H") ? QVariant()
                                                 : data(this->index(satir, 0), Qt::DisplayRole);
            default:
                break;
            }
        } else if (index.column() == durum) {
            const QString kod = deger(satir, DurumAlani).toString();
            if (role == Qt::DisplayRole)
                return durumMetni(kod);
            if (role == Qt::DecorationRole)
                return durumIkonu(kod);
            // The state column gives no hint, so the base model's long-text hint never applies to
            // it.
            if (role == Qt::ToolTipRole)
                return QVariant();
        }
        return TSiparisModeli::data(index, role);
    }
};

} // namespace

TSiparisOnaySekmesi::TSiparisOnaySekmesi(TAppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_model(new TOnayModeli(kolonlar(), this)),
      m_grid(new QTableView(this)),
      m_btnSiparisAc(new QPushButton(QStringLiteral("Sipariş Aç"), this)),
      m_btnYenile(new QPushButton(QStringLiteral("Yenile"), this)),
      m_btnKilitle(new QPushButton(QStringLiteral("Kilitle / Aç"), this)),
      m_chkSes(new QCheckBox(QStringLiteral("Ses"), this)),
      m_chkMesaj(new QCheckBox(QStringLiteral("Mesaj"), this)),
      m_chkKilit(new QCheckBox(QStringLiteral("Kilitliler Gelmesin"), this)) {
    setObjectName(QStringLiteral("tabSiparisOnay"));
    m_model->setObjectName(QStringLiteral("qrySiparisKontrol"));
    m_model->tarihAlani(QStringLiteral("tarih"), QStringLiteral("dd.MM.yyyy HH:mm"));
    m_model->sayiAlani(QStringLiteral("KALEMADEDI"));

    // The view's name is what the kept screen properties know its columns by.
    m_grid->setObjectName(QStringLiteral("grdSiparisOnayView"));
    // The class reads m_model with the view's row numbers, so the view must show the model's rows
    // directly, without a proxy.
    SiparisGridiHazirla(m_grid, m_model);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setIconSize(QSize(18, 18));
    m_grid->horizontalHeader()->setFixedHeight(36);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Column 0 only supplies the lock hint. Focus is therefore always put on column 1 or later: by
    // the navigator, siparisSec and listeyiGoster.
    m_grid->setColumnHidden(0, true);
    KolonlariGenislet(m_grid, m_model);
    m_altToplam = new TAltToplamSeridi(m_grid, m_model, this);
    m_altToplam->setObjectName(QStringLiteral("grdSiparisOnayAltToplam"));
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            &TSiparisOnaySekmesi::btnSiparisAcClick);

    m_ppHata = new QMenu(this);
    m_ppHata->setObjectName(QStringLiteral("ppHata"));
    m_mnHataGoster = m_ppHata->addAction(QStringLiteral("Hata  Göster"));
    m_mnHataGoster->setObjectName(QStringLiteral("mnHataGoster"));
    connect(m_mnHataGoster, &QAction::triggered, this, &TSiparisOnaySekmesi::hataGoster);
    m_mnNetsisAktar = m_ppHata->addAction(QStringLiteral("Netsis'e Aktar ve Yazdır"));
    m_mnNetsisAktar->setObjectName(QStringLiteral("mnNetsisAktarYazdir"));
    connect(m_mnNetsisAktar, &QAction::triggered, this, &TSiparisOnaySekmesi::netsisAktar);
    m_mnCariKopyala = m_ppHata->addAction(QStringLiteral("Cari Kodu kopyala"));
    m_mnCariKopyala->setObjectName(QStringLiteral("mnCariKoduKopyala"));
    // Copies the focused row's customer code; without a focused row nothing happens.
    connect(m_mnCariKopyala, &QAction::triggered, this, [this] {
        const int satir = gecerliSatir();
        if (satir >= 0)
            QGuiApplication::clipboard()->setText(deger(satir, QStringLiteral("cari_kodu")));
    });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& yer) { m_ppHata->popup(m_grid->viewport()->mapToGlobal(yer)); });

    m_btnSiparisAc->setObjectName(QStringLiteral("btnSiparisAc"));
    m_btnYenile->setObjectName(QStringLiteral("btnYenile"));
    m_btnKilitle->setObjectName(QStringLiteral("btnKilitle"));
    m_chkSes->setObjectName(QStringLiteral("chkSes"));
    m_chkMesaj->setObjectName(QStringLiteral("chkMesaj"));
    m_chkKilit->setObjectName(QStringLiteral("chkKilit"));
    // Sound, popup and the lock filter all start switched on.
    for (QCheckBox* k : {m_chkSes, m_chkMesaj, m_chkKilit})
        k->setChecked(true);
    for (QPushButton* t : {m_btnSiparisAc, m_btnYenile, m_btnKilitle})
        t->setMinimumSize(100, 30);
    connect(m_btnSiparisAc, &QPushButton::clicked, this, &TSiparisOnaySekmesi::btnSiparisAcClick);
    connect(m_btnYenile, &QPushButton::clicked, this, &TSiparisOnaySekmesi::yenile);
    connect(m_btnKilitle, &QPushButton::clicked, this, &TSiparisOnaySekmesi::btnKilitleClick);

    // The default opener shows the order's detail window modally over this window; the open button
    // and a double-click reach it through m_siparisAcici.
    m_siparisAcici = [this](int siparisNo) {
        TFrmSiparisDetay pencere(m_context, siparisNo, window());
        PencereCalistir(pencere);
    };

    auto* tuslar = new QHBoxLayout;
    tuslar->addWidget(m_btnSiparisAc);
    tuslar->addWidget(m_btnYenile);
    tuslar->addWidget(m_btnKilitle);
    tuslar->addSpacing(16);
    tuslar->addWidget(m_chkSes);
    tuslar->addWidget(m_chkMesaj);
    tuslar->addWidget(m_chkKilit);
    tuslar->addStretch();
    auto* gridAlani = new QWidget(this);
    gridAlani->setObjectName(QStringLiteral("grdSiparisOnay"));
    auto* gridDuzeni = new QVBoxLayout(gridAlani);
    gridDuzeni->setContentsMargins(0, 0, 0, 0);
    gridDuzeni->setSpacing(0);
    gridDuzeni->addWidget(m_grid, 1);
    gridDuzeni->addWidget(m_altToplam);
    gridDuzeni->addWidget(gezginKur());
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(4, 4, 4, 4);
    duzen->addWidget(gridAlani, 1);
    duzen->addLayout(tuslar);

    // From here on, a call of SiparisOnayYenile through the context's operations runs the partial
    // read. The destructor puts an empty function under the same name.
    m_islemler = m_context.islemler;
    if (m_islemler)
        m_islemler->kaydet(YenileIslemi, [this](const QStringList&) { degisenleriOku(); });
}

TSiparisOnaySekmesi::~TSiparisOnaySekmesi() {
    // The main window's operations may already be gone when it takes its pages down.
    if (m_islemler)
        m_islemler->kaydet(YenileIslemi, {});
}

QWidget* TSiparisOnaySekmesi::gezginKur() {
    auto* gezgin = new QWidget(this);
    gezgin->setObjectName(QStringLiteral("grdSiparisOnayGezgin"));
    auto* duzen = new QHBoxLayout(gezgin);
    duzen->setContentsMargins(0, 2, 0, 0);
    duzen->setSpacing(1);
    struct TAdim {
        const char* ad;
        const char* metin;
        const char* ipucu;
        int tur; // -2 first, -1 prior page, 0 prior, 1 next, 2 next page, 3 last
    };
    static const TAdim adimlar[] = {{"navIlk", "|◀", "İlk", -2},
                                    {"navOncekiSayfa", "◀◀", "Önceki Sayfa", -1},
                                    {"navOnceki", "◀", "Önceki", 0},
                                    {"navSonraki", "▶", "Sonraki", 1},
                                    {"navSonrakiSayfa", "▶▶", "Sonraki Sayfa", 2},
                                    {"navSon", "▶|", "Son", 3}};
    for (const TAdim& a : adimlar) {
        auto* tus = new QToolButton(gezgin);
        tus->setObjectName(QLatin1String(a.ad));
        tus->setText(QString::fromUtf8(a.metin));
        tus->setToolTip(QString::fromUtf8(a.ipucu));
        tus->setAutoRaise(true);
        const int tur = a.tur;
        connect(tus, &QToolButton::clicked, this, [this, tur] {
            const int adet = m_model->rowCount();
            if (adet == 0)
                return;
            // The page size is the number of whole default-height rows the viewport holds, and at
            // least 1. Example: a 440-pixel viewport with 22-pixel rows gives 20. With 12 rows and
            // row 5 focused, Sonraki Sayfa aims at 25, which qBound brings down to 11. No focused
            // row counts as row 0, and the focused column is kept but never goes below 1.
            const int sayfa = qMax(1, m_grid->viewport()->height() /
                                          qMax(1, m_grid->verticalHeader()->defaultSectionSize()));
            const int simdi = qMax(0, gecerliSatir());
            int hedef = 0;
            switch (tur) {
            case -2:
                hedef = 0;
                break;
            case -1:
                hedef = simdi - sayfa;
                break;
            case 0:
                hedef = simdi - 1;
                break;
            case 1:
                hedef = simdi + 1;
                break;
            case 2:
                hedef = simdi + sayfa;
                break;
            default:
                hedef = adet - 1;
                break;
            }
            hedef = qBound(0, hedef, adet - 1);
            m_grid->setCurrentIndex(
                m_model->index(hedef, qMax(1, m_grid->currentIndex().column())));
        });
        duzen->addWidget(tus);
    }
    duzen->addStretch();
    return gezgin;
}

int TSiparisOnaySekmesi::gecerliSatir() const {
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString TSiparisOnaySekmesi::deger(int satir, const QString& alan) const {
    return m_model->deger(satir, alan).toString();
}

int TSiparisOnaySekmesi::gecerliSiparisNo() const {
    const int satir = gecerliSatir();
    return satir < 0 ? 0 : m_model->deger(satir, QStringLiteral("siparis_no")).toInt();
}

// The order numbers of all selected rows, in ascending order.
QList<int> TSiparisOnaySekmesi::seciliSiparisler() const {
    QList<int> numaralar;
    const QModelIndexList satirlar = m_grid->selectionModel()->selectedRows();
    for (const QModelIndex& i : satirlar)
        numaralar << m_model->deger(i.row(), QStringLiteral("siparis_no")).toInt();
    std::sort(numaralar.begin(), numaralar.end());
    return numaralar;
}

// Focuses the first row with that number, on column 1; false when no row has it.
bool TSiparisOnaySekmesi::siparisSec(int siparisNo) {
    for (int satir = 0; satir < m_model->rowCount(); ++satir) {
        if (m_model->deger(satir, QStringLiteral("siparis_no")).toInt() == siparisNo) {
            m_grid->setCurrentIndex(m_model->index(satir, 1));
            return true;
        }
    }
    return false;
}

// When checked, H is sent as the KILIT parameter; when unchecked, a null string is sent. This
// value is also stored with the change mark, so a change of the box forces a whole read.
QVariant TSiparisOnaySekmesi::kilitSuzgeci() const {
    return m_chkKilit->isChecked() ? QVariant(QStringLiteral("H"))
                                   : QVariant(QMetaType::fromType<QString>());
}

void TSiparisOnaySekmesi::yenile() {
    // The change mark is taken first, then the whole list. Nothing changes until both reads
    // succeed: on any exception, or without a data module, the rows, mark and filter stay as they
    // were. On success the count of partial reads starts again from 0.
    QList<QSqlRecord> satirlar;
    QString isaret;
    const QVariant suzgec = kilitSuzgeci();
    // A refresh mostly comes from the timer: whatever fails, the rows stay until the next one.
    try {
        if (!m_context.data)
            return;
        // Taken before the list: whatever is written meanwhile comes with the next refresh.
        TSorgu m(m_context.data->dbSirket(), QStringLiteral("EXEC ap_SiparisDegisimIsareti"));
        m.ac();
        // The mark comes from the first row's ISARET field.
        isaret = m.alan(0, "ISARET").toString();
        TSorgu q(m_context.data->dbSirket(), QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
        q.param(QStringLiteral("KILIT"), suzgec);
        q.ac();
        satirlar = q.satirlar();
    } catch (...) {
        return;
    }
    m_isaret = isaret;
    m_isaretSuzgeci = suzgec;
    m_kismiOkuma = 0;
    listeyiGoster(satirlar);
}

void TSiparisOnaySekmesi::degisenleriOku() {
    const QVariant suzgec = kilitSuzgeci();
    // A whole read replaces the partial one in three cases: there is no mark yet, the lock filter
    // differs from the one the mark was taken with, or this read would bring the partial reads
    // since the last whole read to TamOkumaAraligi. So at most TamOkumaAraligi - 1 partial reads
    // follow each whole read.
    if (m_isaret.isEmpty() || suzgec != m_isaretSuzgeci || m_kismiOkuma + 1 >= TamOkumaAraligi) {
        yenile();
        return;
    }
    QList<QSqlRecord> degisenler;
    try {
        if (!m_context.data)
            return;
        TSorgu q(m_context.data->dbSirket(),
                 QStringLiteral("EXEC ap_BekleyenSiparisDegisen :KILIT,:ISARET"));
        q.param(QStringLiteral("KILIT"), suzgec);
        q.param(QStringLiteral("ISARET"), m_isaret);
        q.ac();
        degisenler = q.satirlar();
    } catch (...) {
        return;
    }
    // A failed partial read is not counted, but an empty one is. After an empty one only the
    // reminder runs, so while rows wait and the user is not looking, the sound and popup come
    // again on each call.
    ++m_kismiOkuma;
    if (degisenler.isEmpty()) {
        yeniSiparisUyarisi();
        return;
    }

    // The list's rows by order number, which is also the list's order.
    QMap<int, QSqlRecord> satirlar;
    const QList<QSqlRecord>& eskiler = m_model->kayitlar();
    // The position of the order-number field is taken from the first old record and used for all
    // of them; with no old rows it is never used.
    const int noAlani =
        eskiler.isEmpty() ? -1 : eskiler.first().indexOf(QStringLiteral("siparis_no"));
    for (const QSqlRecord& r : eskiler)
        satirlar.insert(r.value(noAlani).toInt(), r);
    // Each record is copied, because its two marker columns are removed before it is stored.
    for (QSqlRecord r : std::as_const(degisenler)) {
        const bool masada = r.value(QStringLiteral("masada")).toBool();
        // Each changed row carries the mark that follows it, so the last row's mark is the one
        // kept for the next partial read.
        m_isaret = r.value(QStringLiteral("yeni_isaret")).toString();
        const int no = r.value(QStringLiteral("siparis_no")).toInt();
        // A row that is no longer on the desk is dropped by its number; a row still there replaces
        // the row of that number or is added.
        if (!masada) {
            satirlar.remove(no);
            continue;
        }
        // The same columns as a whole read.
        r.remove(r.indexOf(QStringLiteral("yeni_isaret")));
        r.remove(r.indexOf(QStringLiteral("masada")));
        satirlar.insert(no, r);
    }
    // QMap hands back the records by ascending order number, so after a partial read the list is
    // ordered by number.
    listeyiGoster(satirlar.values());
}

void TSiparisOnaySekmesi::listeyiGoster(const QList<QSqlRecord>& satirlar) {
    // The user goes on where he was: same order focused, same ones selected, same view.
    const int odak = gecerliSiparisNo();
    const int odakKolon = qMax(1, m_grid->currentIndex().column());
    const QList<int> secili = seciliSiparisler();
    const int yatay = m_grid->horizontalScrollBar()->value();
    const int dikey = m_grid->verticalScrollBar()->value();
    // The focus was remembered by order number rather than by row, because the reload may move or
    // remove the row.
    m_model->yukle(satirlar);
    KolonlariGenislet(m_grid, m_model);

    QItemSelectionModel* secim = m_grid->selectionModel();
    QItemSelection yeniSecim;
    int odakSatiri = -1;
    for (int satir = 0; satir < m_model->rowCount(); ++satir) {
        const int no = m_model->deger(satir, QStringLiteral("siparis_no")).toInt();
        // Each previously selected number is selected again across all columns, wherever its row
        // now is.
        if (secili.contains(no))
            yeniSecim.select(m_model->index(satir, 0),
                             m_model->index(satir, m_model->columnCount() - 1));
        if (no == odak)
            odakSatiri = satir;
    }
    if (odakSatiri < 0 && m_model->rowCount() > 0) {
        // The focused order is gone (or there was none): the first row, as a fresh list opens.
        odakSatiri = 0;
        // The first row is added to whatever selection was restored.
        yeniSecim.select(m_model->index(0, 0), m_model->index(0, m_model->columnCount() - 1));
    }
    // NoUpdate moves the focus without touching the selection, which the next step then replaces
    // as a whole.
    if (odakSatiri >= 0)
        secim->setCurrentIndex(m_model->index(odakSatiri, odakKolon),
                               QItemSelectionModel::NoUpdate);
    secim->select(yeniSecim, QItemSelectionModel::ClearAndSelect);
    // The scroll positions are put back last, after the focus change may have scrolled the view.
    m_grid->horizontalScrollBar()->setValue(yatay);
    m_grid->verticalScrollBar()->setValue(dikey);

    yeniSiparisUyarisi();
}

void TSiparisOnaySekmesi::yeniSiparisUyarisi() {
    const TProgramDurumu* durum = m_context.durum;
    // The user is looking at the desk: he sees the new rows himself.
    const bool bakiyor = durum && durum->uygulamaAktif &&
                         durum->aktifSekme == QLatin1String("tabSatisDestek") &&
                         (!m_ondeMi || m_ondeMi());
    // Looking means the application is active, the desk tab is the active page, and the front
    // check agrees when one is set; without the program state the user counts as not looking.
    if (bakiyor)
        return;
    const int adet = m_model->rowCount();
    if (adet == 0)
        return;
    // The popup names the last row's customer and carries the row count. After a partial read, the
    // last row is the one with the highest order number.
    const int son = adet - 1;
    if (m_chkSes->isChecked() && m_context.islemler)
        m_context.islemler->calistir(QStringLiteral("BildirimSesiCal"));
    if (m_chkMesaj->isChecked()) {
        const QString mesaj = deger(son, QStringLiteral("cari_kodu")) + QLatin1Char(' ') +
                              deger(son, QStringLiteral("cari_isim"));
        // The popup may be clicked after this tab is gone; the guarded pointer turns that click
        // into nothing.
        QPointer<TSiparisOnaySekmesi> sekme(this);
        PopupMessage(window(), mesaj, QString::number(adet), [sekme] {
            if (sekme)
                sekme->oneGetir();
        });
    }
}

// Switches the main window to the desk page through the operations, sends oneGetirIstendi, then
// restores a minimized window and brings it forward.
void TSiparisOnaySekmesi::oneGetir() {
    if (m_context.islemler)
        m_context.islemler->calistir(QStringLiteral("SayfayaGec"),
                                     {QStringLiteral("tabSatisDestek")});
    emit oneGetirIstendi();
    QWidget* ana = window();
    if (ana->isMinimized())
        ana->showNormal();
    ana->raise();
    ana->activateWindow();
}

void TSiparisOnaySekmesi::btnSiparisAcClick() {
    const int satir = gecerliSatir();
    if (m_model->rowCount() == 0 || satir < 0)
        return;
    // Even the holder of the lock opens it only after unlocking.
    if (deger(satir, KilitAlani) != QLatin1String("H")) {
        // Any code but H stops here, an empty one included.
        MesajGoster(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."),
                    TMesajTipi::Dikkat);
        return;
    }
    // After the detail window closes the whole list is read again, whatever was done in it.
    m_siparisAcici(m_model->deger(satir, QStringLiteral("siparis_no")).toInt());
    yenile();
}

void TSiparisOnaySekmesi::btnKilitleClick() {
    const int satir = gecerliSatir();
    if (m_model->rowCount() == 0 || satir < 0 || !m_context.data)
        return;
    // The dialog gets the order number, its current lock code and its explanation; the list is
    // read again only when the dialog is accepted.
    TfrmSiparisKilit pencere(
        m_context.data->dbSirket(), m_model->deger(satir, QStringLiteral("siparis_no")).toInt(),
        deger(satir, KilitAlani), deger(satir, QStringLiteral("KILIT_ACIKLAMA")), window());
    if (PencereCalistir(pencere) == QDialog::Accepted)
        yenile();
}

void TSiparisOnaySekmesi::netsisAktar() {
    // The list must not reload under the selection being read; whatever happens the timer
    // runs again afterwards as it ran before.
    QTimer* zamanlayici = window()->findChild<QTimer*>(QStringLiteral("tmrSiparisOnay"));
    // The timer is looked up by object name in the whole window; without a timer of that name no
    // pausing takes place.
    const bool calisiyordu = zamanlayici && zamanlayici->isActive();
    if (zamanlayici)
        zamanlayici->stop();
    // The guard runs on every way out below, early returns included, and restarts the timer only
    // if it had been running and still exists.
    const auto yenidenBaslat =
        qScopeGuard([zamanlayici = QPointer<QTimer>(zamanlayici), calisiyordu] {
            if (zamanlayici && calisiyordu)
                zamanlayici->start();
        });

    QList<std::pair<int, QString>> siparisler;
    const QModelIndexList satirlar = m_grid->selectionModel()->selectedRows();
    // Each selected row gives its order number together with its lock code, in selection order.
    for (const QModelIndex& i : satirlar)
        siparisler.append({m_model->deger(i.row(), QStringLiteral("siparis_no")).toInt(),
                           deger(i.row(), KilitAlani)});
    if (siparisler.isEmpty()) {
        MesajGoster(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."),
                    TMesajTipi::Dikkat);
        return;
    }
    if (!OnayAl(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")) || !m_context.data)
        return;
    // The preloader is shown only around the transfer itself; the whole list is then read again.
    if (m_context.preloader)
        m_context.preloader->goster();
    TSiparisAktarici(m_context, window()).MasaAktar(siparisler);
    if (m_context.preloader)
        m_context.preloader->gizle();
    yenile();
}

void TSiparisOnaySekmesi::hataGoster() {
    const int satir = gecerliSatir();
    // Only a failed transfer (X) has an error to show. The dialog gets its number and HATAACK
    // text, and an accepted dialog makes the list be read again.
    if (satir < 0 || !m_context.data || deger(satir, DurumAlani) != QLatin1String("X"))
        return;
    TfrmHataAciklama pencere(m_context.data->dbSirket(),
                             m_model->deger(satir, QStringLiteral("siparis_no")).toInt(),
                             deger(satir, QStringLiteral("HATAACK")), window());
    if (PencereCalistir(pencere) == QDialog::Accepted)
        yenile();
}
