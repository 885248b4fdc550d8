/*
 * Runs the dialog that adds one product to the basket or updates the basket row it already has,
 * and the functions that open it. SiparisEkle fills the shared TStokBilgi for the stock code, asks
 * its warnings, refuses a zero list price, reads which grid columns are visible, then builds
 * TfrmSiparisEkle, calls yukle and runs it. yukle gets from the basket check whether the row is
 * new, its record number, the minimum order and the discount cap, and it decides which rows of the
 * form are shown. Accepting goes through done and kaydet, which check the quantity and discount,
 * may round the quantity up to whole cases and then insert or update the row. SiparisEkleKaydet
 * registers SiparisEkle as a named action.
 */
#include "basket/uSiparisEkle.h"

#include "basket/TSepetHesaplari.h"
#include "sepetkaydi/TSepetYazici.h"
#include "core/AppException.h"
#include "core/DialogService.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TProperties.h"
#include "core/TStokBilgi.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/Pencereler.h"
#include "shell/TKolonDuzeni.h"
#include "urun/TDurumIkonlari.h"
#include "urun/TStokIpuclari.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// yukle compares the trimmed, upper-cased main status with this code and paints the main status
// box red when they match.
const QString YokKodu = QStringLiteral("5YOK");
// Editable whole-number boxes range 0..1000000; read-only ones range -1000000..1000000.
constexpr int EnCokMiktar = 1000000;
constexpr double EnBuyukTutar = 999999999.99;
// Both the note box's maximum length and the length to which a loaded note is cut.
constexpr int NotSiniri = 35;
constexpr int AlanGenisligi = 150;
constexpr int BaslikGenisligi = 110;

// A status the user reads but does not choose.
class TDurumKutusu : public QComboBox {
public:
    using QComboBox::QComboBox;
    // An empty popup means the item list never opens.
    void showPopup() override {}

protected:
    // Ignored events go on to the parent instead of changing the current item.
    void wheelEvent(QWheelEvent* olay) override { olay->ignore(); }
    void keyPressEvent(QKeyEvent* olay) override { olay->ignore(); }
    void mousePressEvent(QMouseEvent* olay) override { olay->ignore(); }
};

QLabel* etiket(const char* ad, const QString& metin, QWidget* ust) {
    auto* e = new QLabel(metin, ust);
    e->setObjectName(QLatin1String(ad));
    return e;
}

// Amounts ",0.00 TL;-,0.00 TL"; the window's own values are read only.
QDoubleSpinBox* tutarKutusu(const char* ad, QWidget* ust, bool saltOkunur, double enAz,
                            const QString& ek = QStringLiteral(" TL")) {
    // The range runs from the given lower bound up to EnBuyukTutar with two decimals; read-only
    // boxes also take no focus, so Tab passes over them.
    auto* kutu = new QDoubleSpinBox(ust);
    kutu->setObjectName(QString::fromUtf8(ad));
    kutu->setDecimals(2);
    kutu->setRange(enAz, EnBuyukTutar);
    kutu->setSuffix(ek);
    kutu->setGroupSeparatorShown(true);
    kutu->setAlignment(Qt::AlignRight);
    kutu->setButtonSymbols(QAbstractSpinBox::NoButtons);
    kutu->setFixedWidth(AlanGenisligi);
    if (saltOkunur) {
        kutu->setReadOnly(true);
        kutu->setFocusPolicy(Qt::NoFocus);
    }
    return kutu;
}

// Whole numbers ",0. ;-,0.".
QSpinBox* adetKutusu(const char* ad, QWidget* ust, bool saltOkunur) {
    auto* kutu = new QSpinBox(ust);
    kutu->setObjectName(QLatin1String(ad));
    // Only editable boxes start at 0, so a typed quantity cannot be negative; 0 itself stays
    // possible and kaydet refuses it.
    kutu->setRange(saltOkunur ? -EnCokMiktar : 0, EnCokMiktar);
    kutu->setGroupSeparatorShown(true);
    kutu->setAlignment(Qt::AlignRight);
    kutu->setButtonSymbols(QAbstractSpinBox::NoButtons);
    kutu->setFixedWidth(AlanGenisligi);
    if (saltOkunur) {
        kutu->setReadOnly(true);
        kutu->setFocusPolicy(Qt::NoFocus);
    }
    return kutu;
}

QComboBox* durumKutusu(const char* ad, QWidget* ust) {
    auto* kutu = new TDurumKutusu(ust);
    kutu->setObjectName(QLatin1String(ad));
    kutu->setFocusPolicy(Qt::NoFocus);
    // The code is stored as item data so that durumSec can find the item with findData.
    for (const QString& kod : TStokIpuclari::durumKodlari())
        kutu->addItem(QIcon(TDurumIkonlari::resim(TDurumIkonlari::durumAdi(kod))),
                      TStokIpuclari::sepetPenceresiMetni(kod), kod);
    // Blank until durumSec picks an item.
    kutu->setCurrentIndex(-1);
    kutu->setMinimumWidth(AlanGenisligi + 30);
    return kutu;
}

// The item whose value is the code; none for an unknown or empty code.
void durumSec(QComboBox* kutu, const QString& kod) {
    // An empty code gives -1 directly; any other code is trimmed and upper-cased first, so " ab "
    // is looked up as "AB", and findData returns -1 when no item has it.
    kutu->setCurrentIndex(kod.isEmpty() ? -1 : kutu->findData(kod.trimmed().toUpper()));
}

// The caption panel of a warehouse: the grid column's caption.
QLabel* depoPaneli(const char* ad, QWidget* ust) {
    // The text stays empty until yukle sets the caption from the column settings.
    auto* p = etiket(ad, QString(), ust);
    p->setFrameShape(QFrame::StyledPanel);
    p->setAlignment(Qt::AlignCenter);
    p->setMinimumWidth(80);
    return p;
}

} // namespace

// Column names missing from the layout read as false through QHash::value; if a name appears
// twice, the later entry replaces the earlier one. A warehouse counts as visible when either its
// status column or its balance column is visible.
TSiparisEkleKolonlari TSiparisEkleKolonlari::Oku(const TKolonDuzeni& duzen,
                                                 const TProperties& ayarlar) {
    QHash<QString, bool> gorunur;
    for (const auto& [ad, acik] : duzen.gorunurlukler(ayarlar.StokDurum))
        gorunur.insert(ad, acik);
    TSiparisEkleKolonlari k;
    k.listeFiyati = gorunur.value(QStringLiteral("grdAramaViewListeFiyati"));
    k.netFiyat = gorunur.value(QStringLiteral("grdAramaViewNetMaliyet"));
    k.kdvliNetFiyat = gorunur.value(QStringLiteral("grdAramaViewKDVDahilMaliyet"));
    k.depo1 = gorunur.value(QStringLiteral("grdAramaViewStokDurumu1")) ||
              gorunur.value(QStringLiteral("grdAramaViewBakiye1"));
    k.depo2 = gorunur.value(QStringLiteral("grdAramaViewStokDurumu2")) ||
              gorunur.value(QStringLiteral("grdAramaViewBakiye2"));
    k.fabrika = gorunur.value(QStringLiteral("grdAramaViewFabrikaStok"));
    k.depoBasligi = ayarlar.StokDurumCaption;
    k.depoBasligi1 = ayarlar.StokDurumCaption1;
    k.depoBasligi2 = ayarlar.StokDurumCaption2;
    // The factory column's caption is fixed in the grid.
    k.fabrikaBasligi = QStringLiteral("Fabrika Stok");
    return k;
}

// The window has no frame, so dragging is done by the mouse handlers below. The values taken here
// from context.stokBilgi are the ones set before the window opens; yukle adds the rest later.
TfrmSiparisEkle::TfrmSiparisEkle(TAppContext& context, const TSiparisEkleKolonlari& kolonlar,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_context(context),
      m_kolonlar(kolonlar) {
    // Runs before arayuzuKur, which builds the status and picture icons through TDurumIkonlari.
    TDurumIkonlari::kaynaklariYukle();
    setObjectName(QStringLiteral("frmSiparisEkle"));
    setWindowTitle(QStringLiteral("Sipariş Ekle"));
    arayuzuKur();

    // What the flow puts in before the window opens.
    if (const TStokBilgi* b = m_context.stokBilgi) {
        m_edtStokKodu->setText(b->StokKodu);
        m_numListeFiat->setValue(b->ListeFiat);
        m_numNetFiat->setValue(b->NetFiat);
        m_numKDVliNetFiyat->setValue(b->KdvliNetFiyat);
        durumSec(m_cmbDurum, b->StokDurum);
        durumSec(m_cmbDurum1, b->StokDurum1);
        durumSec(m_cmbDurum2, b->StokDurum2);
        // A factory value of 1 picks "Var" and any other value picks "Yok".
        m_cmbDurumFabrika->setCurrentIndex(m_cmbDurumFabrika->findData(
            b->FabrikaDurum == 1 ? QStringLiteral("1") : QStringLiteral("0")));
        // Rounded to a whole number, so 2.5 becomes 3.
        m_numMiktar->setValue(qRound(b->SiparisMiktar));
    }
}

// Builds every widget inside a boxed frame. Rows that depend on the user or the settings start
// hidden, and yukle decides whether they show.
void TfrmSiparisEkle::arayuzuKur() {
    auto* govde = new QFrame(this);
    govde->setObjectName(QStringLiteral("pnlGovde"));
    govde->setFrameShape(QFrame::Box);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    // The fixed size follows the layout, so the window grows or shrinks as yukle shows or hides
    // rows.
    dis->setSizeConstraint(QLayout::SetFixedSize);
    dis->addWidget(govde);

    m_lblSepet = etiket("lblSepet", QStringLiteral("Sepete Ürün Ekleme"), govde);
    m_lblSepet->setAlignment(Qt::AlignCenter);
    m_lblSepet->setStyleSheet(QStringLiteral("QLabel { background-color: palette(highlight); "
                                             "color: palette(highlighted-text); padding: 6px; "
                                             "font-weight: bold; font-size: 11pt; }"));

    m_lblStok = etiket("lblStok", QStringLiteral("Stok Kodu  :"), govde);
    m_edtStokKodu = new QLineEdit(govde);
    m_edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    m_edtStokKodu->setReadOnly(true);
    m_edtStokKodu->setFocusPolicy(Qt::NoFocus);
    m_edtStokAdi = new QLineEdit(govde);
    m_edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    m_edtStokAdi->setReadOnly(true);
    m_edtStokAdi->setFocusPolicy(Qt::NoFocus);
    // 2 × 150 + 110 = 410 pixels, the width of two fields plus a caption.
    m_edtStokAdi->setMinimumWidth(2 * AlanGenisligi + BaslikGenisligi);

    m_pnlResim = new QWidget(govde);
    m_pnlResim->setObjectName(QStringLiteral("pnlResim"));
    auto* resimDuzeni = new QHBoxLayout(m_pnlResim);
    resimDuzeni->setContentsMargins(0, 0, 0, 0);
    m_imgResim = new QToolButton(m_pnlResim);
    m_imgResim->setObjectName(QStringLiteral("imgResim"));
    m_imgResim->setIcon(QIcon(TDurumIkonlari::resim(TDurumIkonlari::resimAdi(), 24)));
    m_imgResim->setIconSize(QSize(24, 24));
    m_imgResim->setToolTip(QStringLiteral("Resim"));
    m_imgResim->setFocusPolicy(Qt::NoFocus);
    resimDuzeni->addWidget(m_imgResim);
    // Hidden until yukle finds that the product has a picture (Image == 1).
    m_pnlResim->setVisible(false);
    connect(m_imgResim, &QToolButton::clicked, this, &TfrmSiparisEkle::resimGoster);
    // When the set of registered actions changes, the button's enabled state is worked out again;
    // the direct call below gives the state at build time.
    if (m_context.islemler)
        connect(m_context.islemler, &TAdliIslemler::islemDegisti, this,
                &TfrmSiparisEkle::resimTusunuGuncelle);
    resimTusunuGuncelle();

    m_lblListeFiat = etiket("lblListeFiat", QStringLiteral("Liste Fiyatı  :"), govde);
    m_numListeFiat = tutarKutusu("numListeFiat", govde, true, -EnBuyukTutar);
    m_lblNetFiat = etiket("lblNetFiat", QStringLiteral("Net Fiyatı  :"), govde);
    m_numNetFiat = tutarKutusu("numNetFiat", govde, true, -EnBuyukTutar);
    m_lblKDVliNetFiyat = etiket("lblKDVliNetFiyat", QStringLiteral("KDV'li Net Fiyatı  :"), govde);
    m_numKDVliNetFiyat = tutarKutusu("numKDVliNetFiyat", govde, true, -EnBuyukTutar);

    auto* lblDurum = etiket("lblDurum", QStringLiteral("Stok Durumu  :"), govde);
    m_pnlDepo = depoPaneli("pnlDepo", govde);
    m_cmbDurum = durumKutusu("cmbDurum", govde);
    m_pnlDepo1 = depoPaneli("pnlDepo1", govde);
    m_cmbDurum1 = durumKutusu("cmbDurum1", govde);
    m_pnlDepo2 = depoPaneli("pnlDepo2", govde);
    m_cmbDurum2 = durumKutusu("cmbDurum2", govde);
    m_PnlFabrika = depoPaneli("PnlFabrika", govde);
    auto* fabrika = new TDurumKutusu(govde);
    fabrika->setObjectName(QStringLiteral("cmbDurumFabrika"));
    fabrika->setFocusPolicy(Qt::NoFocus);
    fabrika->addItem(QIcon(TDurumIkonlari::resim(TDurumIkonlari::fabrikaAdi())),
                     QStringLiteral("Var"), QStringLiteral("1"));
    fabrika->addItem(QStringLiteral("Yok"), QStringLiteral("0"));
    fabrika->setMinimumWidth(AlanGenisligi + 30);
    m_cmbDurumFabrika = fabrika;

    auto* lblMinSiparis = etiket("lblMinSiparis", QStringLiteral("Min.Sip. Adedi  :"), govde);
    m_numMinSiparis = adetKutusu("numMinSiparis", govde, true);
    m_pnlKoli = new QWidget(govde);
    m_pnlKoli->setObjectName(QStringLiteral("pnlKoli"));
    auto* koliDuzeni = new QHBoxLayout(m_pnlKoli);
    koliDuzeni->setContentsMargins(0, 0, 0, 0);
    koliDuzeni->addWidget(etiket("lblKoli", QStringLiteral("Koli Adedi:"), m_pnlKoli));
    m_numKoli = adetKutusu("numKoli", m_pnlKoli, true);
    m_numKoli->setFixedWidth(70);
    koliDuzeni->addWidget(m_numKoli);
    m_pnlKoli->setVisible(false);

    auto* lblMiktar = etiket("lblMiktar", QStringLiteral("Miktar  :"), govde);
    m_numMiktar = adetKutusu("numMiktar", govde, false);
    QFont kalin = m_numMiktar->font();
    kalin.setBold(true);
    m_numMiktar->setFont(kalin);

    m_lblCep = etiket("lblCep", QStringLiteral("Cep İskonto  :"), govde);
    // Lower bound 0 and no suffix, unlike the price boxes.
    m_numCepIsk = tutarKutusu("numCepIsk", govde, false, 0, QString());
    // The server keeps a pocket discount below 100.
    m_numCepIsk->setMaximum(99.99);
    m_lblFiyat = etiket("lblFiyat", QStringLiteral("Fiyat"), govde);
    m_numFiyat = tutarKutusu("numFiyat", govde, false, -EnBuyukTutar);
    // Shown only when yukle finds that iskontoSunuluyor holds.
    for (QWidget* w : {static_cast<QWidget*>(m_lblCep), static_cast<QWidget*>(m_numCepIsk),
                       static_cast<QWidget*>(m_lblFiyat), static_cast<QWidget*>(m_numFiyat)})
        w->setVisible(false);
    // The two boxes feed each other: a new discount recomputes the price, and a new price
    // recomputes the discount.
    connect(m_numCepIsk, &QDoubleSpinBox::editingFinished, this, &TfrmSiparisEkle::numCepIskExit);
    connect(m_numFiyat, &QDoubleSpinBox::editingFinished, this, &TfrmSiparisEkle::numFiyatExit);

    m_lblNOT = etiket("lblNOT", QStringLiteral("Not  :"), govde);
    m_edtNot = new QLineEdit(govde);
    m_edtNot->setObjectName(QStringLiteral("edtNot"));
    m_edtNot->setMaxLength(NotSiniri);
    m_lblNOT->setVisible(false);
    m_edtNot->setVisible(false);

    m_lblOzelFiyat = etiket("lblOzelFiyat", QStringLiteral("Özel Fiyat"), govde);
    m_numOzelFiyat = tutarKutusu("numOzelFıyat", govde, false, 0);
    m_lblOzelFiyat->setVisible(false);
    m_numOzelFiyat->setVisible(false);

    m_btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), govde);
    m_btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    m_btnSepeteEkle->setDefault(true);
    m_btnSepeteEkle->setMinimumSize(120, 30);
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), govde);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    // Keeps İptal from turning into the default button when it takes focus.
    m_btnIptal->setAutoDefault(false);
    m_btnIptal->setMinimumSize(90, 30);
    // Both buttons end in the overridden done, so even a cancel passes its re-entry guard.
    connect(m_btnSepeteEkle, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    // Column 0 holds the captions; the stock rows span columns 1-3, and each warehouse row puts
    // its status box in column 1 and its caption panel across columns 2-3.
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(8);
    izgara->setVerticalSpacing(5);
    izgara->setColumnMinimumWidth(0, BaslikGenisligi);
    int satir = 0;
    auto* kodSatiri = new QHBoxLayout;
    kodSatiri->addWidget(m_edtStokKodu, 1);
    kodSatiri->addWidget(m_pnlResim);
    izgara->addWidget(m_lblStok, satir, 0);
    izgara->addLayout(kodSatiri, satir++, 1, 1, 3);
    izgara->addWidget(etiket("lblStokAdi", QStringLiteral("Stok Adı  :"), govde), satir, 0);
    izgara->addWidget(m_edtStokAdi, satir++, 1, 1, 3);
    izgara->addWidget(m_lblListeFiat, satir, 0);
    izgara->addWidget(m_numListeFiat, satir++, 1);
    izgara->addWidget(m_lblNetFiat, satir, 0);
    izgara->addWidget(m_numNetFiat, satir++, 1);
    izgara->addWidget(m_lblKDVliNetFiyat, satir, 0);
    izgara->addWidget(m_numKDVliNetFiyat, satir++, 1);
    izgara->addWidget(lblDurum, satir, 0);
    // The warehouse rows appear in this order: main, 1, 2, factory.
    const std::pair<QLabel*, QComboBox*> depolar[] = {{m_pnlDepo, m_cmbDurum},
                                                      {m_pnlDepo1, m_cmbDurum1},
                                                      {m_pnlDepo2, m_cmbDurum2},
                                                      {m_PnlFabrika, m_cmbDurumFabrika}};
    for (const auto& [panel, kutu] : depolar) {
        izgara->addWidget(kutu, satir, 1);
        izgara->addWidget(panel, satir++, 2, 1, 2);
    }
    izgara->addWidget(lblMinSiparis, satir, 0);
    izgara->addWidget(m_numMinSiparis, satir, 1);
    izgara->addWidget(m_pnlKoli, satir++, 2, 1, 2, Qt::AlignLeft);
    izgara->addWidget(lblMiktar, satir, 0);
    izgara->addWidget(m_numMiktar, satir++, 1);
    izgara->addWidget(m_lblCep, satir, 0);
    izgara->addWidget(m_numCepIsk, satir, 1);
    izgara->addWidget(m_lblFiyat, satir, 2, Qt::AlignRight);
    izgara->addWidget(m_numFiyat, satir++, 3);
    izgara->addWidget(m_lblNOT, satir, 0);
    izgara->addWidget(m_edtNot, satir++, 1, 1, 3);
    izgara->addWidget(m_lblOzelFiyat, satir, 0);
    izgara->addWidget(m_numOzelFiyat, satir++, 1);
    izgara->setColumnStretch(3, 1);

    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(m_btnSepeteEkle);
    tuslar->addWidget(m_btnIptal);

    auto* duzen = new QVBoxLayout(govde);
    duzen->setContentsMargins(0, 0, 0, 10);
    duzen->addWidget(m_lblSepet);
    auto* icerik = new QVBoxLayout;
    icerik->setContentsMargins(12, 6, 12, 0);
    icerik->addLayout(izgara);
    icerik->addSpacing(6);
    icerik->addLayout(tuslar);
    duzen->addLayout(icerik);

    // Only editable fields and the buttons are chained; read-only boxes have no focus.
    setTabOrder(m_numMiktar, m_numCepIsk);
    setTabOrder(m_numCepIsk, m_numFiyat);
    setTabOrder(m_numFiyat, m_edtNot);
    setTabOrder(m_edtNot, m_numOzelFiyat);
    setTabOrder(m_numOzelFiyat, m_btnSepeteEkle);
    setTabOrder(m_btnSepeteEkle, m_btnIptal);

    // The window reads the keys before its boxes do.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// m_iskontoKisit stays 0 until yukle reads it, so this is false before yukle and whenever the cap
// is 0 or less.
bool TfrmSiparisEkle::iskontoSunuluyor() const {
    const TProgramUser* u = m_context.user;
    return m_iskontoKisit > 0 && u && u->plasiyerMi() && u->CepIsk;
}

// The flag is set first, so showEvent does not run yukle again, even when yukle returned early or
// threw.
void TfrmSiparisEkle::yukle() {
    m_yuklendi = true;
    TStokBilgi* b = m_context.stokBilgi;
    const TProgramUser* u = m_context.user;
    const TProperties* ayarlar = m_context.properties;
    // Without a product or a user, every optional row keeps its built-in state.
    if (!b || !u)
        return;

    const TSiparisEkleKolonlari& k = m_kolonlar;
    m_lblListeFiat->setVisible(k.listeFiyati);
    m_numListeFiat->setVisible(k.listeFiyati);
    m_lblNetFiat->setVisible(k.netFiyat);
    m_numNetFiat->setVisible(k.netFiyat);
    m_lblKDVliNetFiyat->setVisible(k.kdvliNetFiyat);
    m_numKDVliNetFiyat->setVisible(k.kdvliNetFiyat);
    m_cmbDurum1->setVisible(k.depo1);
    m_pnlDepo1->setVisible(k.depo1);
    m_cmbDurum2->setVisible(k.depo2);
    m_pnlDepo2->setVisible(k.depo2);
    m_pnlDepo->setText(k.depoBasligi);
    m_pnlDepo1->setText(k.depoBasligi1);
    m_pnlDepo2->setText(k.depoBasligi2);
    // The factory row needs both the product's factory flag at 1 and the factory column visible.
    const bool fabrika = b->FabrikaDurum == 1 && k.fabrika;
    m_PnlFabrika->setVisible(fabrika);
    m_cmbDurumFabrika->setVisible(fabrika);
    m_PnlFabrika->setText(k.fabrikaBasligi);

    // The note row shows for a plasiyer user or when the KalemNot setting is on.
    const bool not_ = u->plasiyerMi() || (ayarlar && ayarlar->KalemNot);
    m_lblNOT->setVisible(not_);
    m_edtNot->setVisible(not_);
    m_lblOzelFiyat->setVisible(u->IsOzelFiyat);
    m_numOzelFiyat->setVisible(u->IsOzelFiyat);

    // Yeni, KayitNumarasi, MinSiparis and IskontoKisit are read right after this call; if it
    // throws, nothing below runs and the handler in showEvent closes the window.
    b->SepetKotrol();
    m_yeni = b->Yeni;
    m_kayitNumarasi = b->KayitNumarasi;
    m_minSiparis = b->MinSiparis;
    m_iskontoKisit = b->IskontoKisit;

    m_numCepIsk->setValue(b->CepIsk);
    m_edtStokAdi->setText(b->StokAdi);
    m_edtStokAdi->setCursorPosition(0);
    m_edtNot->setText(b->SatirNot.left(NotSiniri));
    m_numOzelFiyat->setValue(b->OzelFiyat);
    m_numMinSiparis->setValue(b->MinSiparis);
    fKoliAdedi = b->KoliAdedi;
    fBirim = b->Birim;

    // A new row starts at the minimum order when MinSiparisGelsin is on and at 0 otherwise; an
    // existing row overwrites this with its stored quantity below.
    m_numMiktar->setValue(ayarlar && ayarlar->MinSiparisGelsin ? b->MinSiparis : 0);
    m_numKoli->setValue(b->KoliAdedi);
    // The case panel shows only when a case holds more than one unit.
    m_pnlKoli->setVisible(b->KoliAdedi > 1);
    m_pnlResim->setVisible(b->Image == 1);

    if (b->StokDurum.trimmed().toUpper() == YokKodu)
        // A flat fill: the style's own bevel would shade the red away.
        m_cmbDurum->setStyleSheet(
            QStringLiteral("QComboBox { background-color: rgb(255,0,0); color: white; "
                           "border: 1px solid rgb(170,0,0); border-radius: 2px; padding: 1px 4px; }"
                           "QComboBox::drop-down { border: none; }"));

    // For an existing row, the heading and button read as an update, the quantity box turns red,
    // and the quantity comes from the stored order rather than the default above.
    if (!m_yeni) {
        m_lblSepet->setText(QStringLiteral("Siparişi Güncelle"));
        m_btnSepeteEkle->setText(QStringLiteral("Sepeti Güncelle"));
        m_numMiktar->setStyleSheet(QStringLiteral(
            "QSpinBox, QSpinBox:focus { background-color: rgb(255,0,0); color: white; "
            "selection-background-color: rgb(128,0,0); selection-color: white; }"));
        m_numMiktar->setValue(qRound(b->SiparisMiktar));
    }

    if (iskontoSunuluyor()) {
        for (QWidget* w : {static_cast<QWidget*>(m_lblCep), static_cast<QWidget*>(m_numCepIsk),
                           static_cast<QWidget*>(m_numFiyat), static_cast<QWidget*>(m_lblFiyat)})
            w->setVisible(true);
        // With a cap of 15 the caption reads "Stok Kodu  : (15)".
        m_lblStok->setText(QStringLiteral("Stok Kodu  : (") + QString::number(m_iskontoKisit) +
                           QLatin1Char(')'));
    }
    // Computed even when the price box is hidden, so its value always follows the net price and
    // the discount.
    m_numFiyat->setValue(
        TSepetHesaplari::IskontoluFiyat(m_numNetFiat->value(), m_numCepIsk->value()));
}

// yukle runs at most once. If it fails, the error is shown and reject is queued, so the window
// closes after the show has finished. Every show centres the window on the main window and selects
// the quantity.
void TfrmSiparisEkle::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    if (!m_yuklendi) {
        try {
            yukle();
        } catch (const EHata& hata) {
            // Without the basket check the window cannot tell a new row from an old one.
            HataIsle(hata.sinifAdi(), hata.metin());
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
    }
    AnaPencereyeOrtala(this);
    m_numMiktar->setFocus(Qt::OtherFocusReason);
    m_numMiktar->selectAll();
}

void TfrmSiparisEkle::numCepIskExit() {
    m_numFiyat->setValue(
        TSepetHesaplari::IskontoluFiyat(m_numNetFiat->value(), m_numCepIsk->value()));
}

// When FiyattanIskonto gives no value, both boxes stay as they are. Otherwise the box clamps and
// rounds the discount to 0..99.99 with two decimals, so 12.345 becomes 12.35 and 100 becomes
// 99.99; when the stored value differs from the computed one, the price is recomputed from the
// stored discount.
void TfrmSiparisEkle::numFiyatExit() {
    const auto iskonto =
        TSepetHesaplari::FiyattanIskonto(m_numNetFiat->value(), m_numFiyat->value());
    if (!iskonto)
        return;
    m_numCepIsk->setValue(*iskonto);
    // A price no discount of the allowed range gives goes back to the one it can give.
    if (m_numCepIsk->value() != *iskonto)
        numCepIskExit();
}

// A second call while the first is still asking or writing does nothing. The button stays disabled
// until the scope guard re-enables it on every return, including when kaydet fails and the window
// stays open. A result other than Accepted closes the window at once; Accepted closes it only when
// kaydet succeeds.
void TfrmSiparisEkle::done(int sonuc) {
    // A second way out while the first one still asks or writes.
    if (m_kapaniyor)
        return;
    m_kapaniyor = true;
    m_btnSepeteEkle->setEnabled(false);
    const auto bitir = qScopeGuard([this] {
        m_btnSepeteEkle->setEnabled(true);
        m_kapaniyor = false;
    });
    if (sonuc != QDialog::Accepted) {
        QDialog::done(sonuc);
        return;
    }
    if (kaydet())
        QDialog::done(sonuc);
}

bool TfrmSiparisEkle::kaydet() {
    const TProgramUser* u = m_context.user;
    // Without a user or data access, the window stays open and no message is shown.
    if (!u || !m_context.data)
        return false;
    double miktar = m_numMiktar->value();
    // Worked out from the typed quantity, before any check changes it.
    const bool koliOnerisi = TSepetHesaplari::KoliOnerisi(miktar, fKoliAdedi);

    // A zero quantity only moves the focus back, with no message.
    if (miktar <= 0) {
        m_numMiktar->setFocus();
        return false;
    }
    if (!TSepetHesaplari::MinimumunKati(miktar, m_minSiparis)) {
        m_numMiktar->setFocus();
        MesajGoster(QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"),
                    TMesajTipi::Dikkat);
        return false;
    }
    // A hidden discount is the row's own, which the user cannot change here.
    if (u->CepIskKisit && iskontoSunuluyor() && m_numCepIsk->value() > m_iskontoKisit) {
        MesajGoster(QStringLiteral("En Fazla Yapabileceğiniz iskonto ") +
                        QString::number(m_iskontoKisit) + QStringLiteral(" dır."),
                    TMesajTipi::Dikkat);
        return false;
    }
    // Declining keeps the typed quantity; accepting replaces it with the amount KoliyeTamamla
    // gives for fKoliAdedi.
    if (koliOnerisi &&
        OnayAl(QStringLiteral("Ürünün Kolisi ") + QString::number(fKoliAdedi) + QLatin1Char(' ') +
               fBirim + QStringLiteral(" Koliye tamamlamak istermisiniz..")))
        miktar = TSepetHesaplari::KoliyeTamamla(miktar, fKoliAdedi);

    TSepetYazici::TSatir satir;
    satir.miktar = miktar;
    satir.cepIsk = m_numCepIsk->value();
    satir.spNot = m_edtNot->text();
    satir.ozelFiyat = m_numOzelFiyat->value();
    // A new row is inserted under the user's customer code and the stock code; an existing one is
    // updated by its record number. A database error is shown and the window stays open.
    try {
        const QSqlDatabase db = m_context.data->dbSirket();
        if (m_yeni)
            TSepetYazici::Ekle(db, u->CariKodu, m_edtStokKodu->text(), satir);
        else
            TSepetYazici::Guncelle(db, m_kayitNumarasi, satir);
    } catch (const EHata& hata) {
        HataIsle(hata.sinifAdi(), hata.metin());
        return false;
    }
    return true;
}

void TfrmSiparisEkle::resimTusunuGuncelle() {
    // Enabled only when an action named ResimGoster is registered.
    m_imgResim->setEnabled(m_context.islemler &&
                           m_context.islemler->var(QStringLiteral("ResimGoster")));
}

void TfrmSiparisEkle::resimGoster() {
    if (m_context.islemler)
        m_context.islemler->calistir(QStringLiteral("ResimGoster"),
                                     {m_edtStokKodu->text(), m_edtStokAdi->text()});
}

// Non-key events get the default handling. Escape rejects from any child. Enter on a field that is
// not a button finishes that field as if the user had left it, then clicks Sepete Ekle; the key is
// always consumed.
bool TfrmSiparisEkle::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() != QEvent::KeyPress)
        return QDialog::eventFilter(nesne, olay);
    const auto* tus = static_cast<QKeyEvent*>(olay);
    if (tus->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    const bool enter = tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter;
    // A button takes its own Enter.
    if (!enter || qobject_cast<QAbstractButton*>(nesne))
        return QDialog::eventFilter(nesne, olay);
    // The box being left counts as left: its value and what follows from it go in first.
    if (auto* kutu = qobject_cast<QAbstractSpinBox*>(nesne))
        kutu->interpretText();
    if (nesne == m_numCepIsk)
        numCepIskExit();
    else if (nesne == m_numFiyat)
        numFiyatExit();
    // The button is disabled while done is running, so a repeated Enter at that time is dropped.
    if (m_btnSepeteEkle->isEnabled())
        m_btnSepeteEkle->click();
    return true;
}

void TfrmSiparisEkle::mousePressEvent(QMouseEvent* olay) {
    if (olay->button() == Qt::LeftButton) {
        // Stores the cursor's offset from the frame's top-left: a press at (500,300) with the
        // frame at (400,250) gives (100,50), and moving to (600,400) then places the window at
        // (500,350).
        m_surukleme = olay->globalPosition().toPoint() - frameGeometry().topLeft();
        olay->accept();
        return;
    }
    QDialog::mousePressEvent(olay);
}

void TfrmSiparisEkle::mouseMoveEvent(QMouseEvent* olay) {
    if (m_surukleme && (olay->buttons() & Qt::LeftButton)) {
        move(olay->globalPosition().toPoint() - *m_surukleme);
        olay->accept();
        return;
    }
    QDialog::mouseMoveEvent(olay);
}

void TfrmSiparisEkle::mouseReleaseEvent(QMouseEvent* olay) {
    // Clearing the offset stops a move with no press from dragging the window.
    m_surukleme.reset();
    QDialog::mouseReleaseEvent(olay);
}

// Needs all four parts of the context and returns silently when one is missing. Each failed check
// or declined question stops before the window is built. yukle is called here, before
// PencereCalistir, so the first show does not run it again.
void SiparisEkle(TAppContext& context, const QString& sStokkodu, const QString& sGonderimYeri,
                 QWidget* ust) {
    TStokBilgi* b = context.stokBilgi;
    if (!b || !context.user || !context.properties || !context.data)
        return;
    b->StokKodu = sStokkodu;
    b->GonderimYeri = sGonderimYeri;
    // Without the product's row the object would still hold the previous product.
    if (!b->BilgiGetir()) {
        MesajGoster(QStringLiteral("Ürün bulunamadı: ") + sStokkodu, TMesajTipi::Dikkat);
        return;
    }
    if (!b->Uyari.isEmpty() && !OnayAl(b->Uyari))
        return;
    if (context.properties->SiparisUyarisi) {
        // The open quantity already ordered for the user's customer; the user is asked only when
        // it is above zero.
        const double acik = b->SiparisKontrol(context.user->CariKodu);
        if (acik > 0 &&
            !OnayAl(QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ") +
                    TStokIpuclari::genelSayi(acik) +
                    QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...")))
            return;
    }
    // Only an exact zero list price is refused.
    if (b->ListeFiat == 0) {
        MesajGoster(QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için "
                                   "Telefonla arayınız."),
                    TMesajTipi::Dikkat);
        return;
    }
    const TSiparisEkleKolonlari kolonlar = TSiparisEkleKolonlari::Oku(
        TKolonDuzeni::Oku(context.data->dbSirket()), *context.properties);
    // Lives on the stack, so it stays alive only until PencereCalistir returns.
    TfrmSiparisEkle pencere(context, kolonlar, ust);
    pencere.yukle();
    PencereCalistir(pencere);
}

// Registers SiparisEkle under the name "SiparisEkle". The context is captured by pointer, so it
// must outlive the registration; the owner is held in a QPointer, so once the owner is destroyed
// the action does nothing. The first argument is the stock code and the second the place; a
// missing one reads as an empty string, and the dialog's parent is the owner's top-level window.
void SiparisEkleKaydet(TAppContext& context, QWidget* sahip) {
    if (!context.islemler || !sahip)
        return;
    TAppContext* c = &context;
    QPointer<QWidget> s(sahip);
    context.islemler->kaydet(QStringLiteral("SiparisEkle"), [c, s](const QStringList& a) {
        if (s)
            SiparisEkle(*c, a.value(0), a.value(1), s->window());
    });
}
