/*
 * A dialog for one order, given by number. It shows the header fields, the customer's debit,
 * credit and balance, the order lines with footer sums, and the inputs for transferring the order
 * to the ERP. Loading happens on first show through FormShow, which runs the header, line and
 * finance queries. After a line is edited or deleted, yenile reloads all three. Header values are
 * kept in m_baslik and displayed through m_alanlar, a map from field name to read-only box that
 * the header group and the totals group both fill. Statements that change data go through
 * degisiklikYap, and a successful order-level action closes the dialog with accept.
 */
#include "orders/TFrmSiparisDetay.h"

#include "core/DialogService.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "orders/SiparisGridleri.h"
#include "orders/TAltToplamSeridi.h"
#include "orders/TSiparisAktarici.h"
#include "orders/TSiparisModeli.h"
#include "orders/TfrmSepetStokGuncel.h"
#include "shell/IslemeBagla.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

// Operation names looked up on the context's operation list: the aging one behind the "..."
// action, and the waybill one offered after a transfer only when it is registered.
const QString TFrmSiparisDetay::YaslandirmaIslemi = QStringLiteral("BorcYaslandirma");
const QString TFrmSiparisDetay::IrsaliyeIslemi = QStringLiteral("SiparisIrsaliyeyeCevir");

namespace {

const QString AcilamadiMetni = QStringLiteral("Sipariş Açılamadı : ");
const QString TamamlanamadiMetni = QStringLiteral("İşlem Tamamlanamadı.. ");

// The lines of the order: a line with a fourth discount stands out in light red.
class TSiparisDetayModeli : public TSiparisModeli {
public:
    using TSiparisModeli::TSiparisModeli;

    // Only the background role changes: a row whose isk4 converts to a number above zero is
    // shaded, and a null or non-numeric isk4 converts to 0 and keeps the default background.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (role == Qt::BackgroundRole && index.isValid() &&
            deger(index.row(), QStringLiteral("isk4")).toDouble() > 0)
            return QColor(255, 138, 138);
        return TSiparisModeli::data(index, role);
    }
};

TGridTanimi kalemTanimi() {
    TGridTanimi t;
    // Columns are appended in order, so a column's index in the grid is its place in this list;
    // the fourth value is given only for the price and total columns.
    const auto kolon = [&t](const char* baslik, const char* alan, int genislik, bool para = false) {
        t.kolonlar.append({QString::fromUtf8(baslik), QLatin1String(alan), genislik, para});
    };
    kolon("Sira", "SIRA", 40);
    kolon("Stok Kodu", "stok_kodu", 110);
    kolon("Ürün Adı", "stok_adi", 200);
    kolon("Not", "sp_not", 70);
    kolon("Marka", "marka", 80);
    kolon("Üretici Kodu", "URETICI_KODU", 100);
    kolon("Raf Kodu", "RAF_KODU", 65);
    kolon("Brüt Fiyatı", "brutfiyat", 120, true);
    kolon("Miktar", "miktar", 60);
    kolon("Genel 1 %", "genel_isk1", 70);
    kolon("Genel 2 %", "genel_isk2", 70);
    kolon("Genel 3 %", "genel_isk3", 70);
    kolon("İsk1 %", "isk1", 55);
    kolon("İsk2 %", "isk2", 55);
    kolon("İsk3 %", "isk3", 55);
    kolon("İsk4 %", "isk4", 55);
    kolon("İsk5 %", "isk5", 55);
    kolon("İsk6 %", "isk6", 55);
    kolon("Net Fiyat", "netfiyat", 110, true);
    kolon("Net Toplam", "nettoplam", 120, true);
    kolon("Stok Bakiye", "stok_bakiye", 80);
    // The line sums have no column of their own: each sits under the column nearest its meaning.
    const auto toplam = [&t](const char* alan, const char* baslik, const char* altinda) {
        // Each summary is a Toplam over the named field, shown under the column given by altinda;
        // for example the sum of tutar appears under the brutfiyat column, captioned Tutar.
        TAltToplamTanimi ozet{QLatin1String(alan), TAltToplamTanimi::Toplam,
                              QString::fromUtf8(baslik)};
        ozet.kolon = QLatin1String(altinda);
        ozet.ikiHane = true;
        t.altToplamlar.append(ozet);
    };
    toplam("tutar", "Tutar", "brutfiyat");
    toplam("kdv_tutar", "KDV", "netfiyat");
    toplam("iskonto_yapilmis_tutar", "Net", "nettoplam");
    return t;
}

// Boxes are read-only and take focus only on click, so Tab passes over them; sayi right-aligns the
// text.
QLineEdit* saltOkunurKutu(const QString& ad, QWidget* ebeveyn, bool sayi = false) {
    auto* kutu = new QLineEdit(ebeveyn);
    kutu->setObjectName(ad);
    kutu->setReadOnly(true);
    kutu->setFocusPolicy(Qt::ClickFocus);
    if (sayi)
        kutu->setAlignment(Qt::AlignRight);
    return kutu;
}

QLabel* etiket(const QString& metin, QWidget* ebeveyn) {
    auto* l = new QLabel(metin, ebeveyn);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The money fields of the header and of the balance.
const QStringList ParaAlanlari = {QStringLiteral("brut_toplam"), QStringLiteral("iskonto"),
                                  QStringLiteral("aratoplam"), QStringLiteral("kdv"),
                                  QStringLiteral("genel_toplam")};

} // namespace

TFrmSiparisDetay::TFrmSiparisDetay(TAppContext& context, int siparisNo, QWidget* parent)
    : QDialog(parent), m_context(context), m_siparisNo(siparisNo) {
    setObjectName(QStringLiteral("FrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    // The desk keeps the main window undimmed behind this window.
    setProperty("karartmasiz", true);
    // The main window's colours reach this window too.
    setAttribute(Qt::WA_WindowPropagation);
    // Adds a maximize button, since the lines grid stretches with the window.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    arayuzuKur();
    // The answer box always opens empty.
    m_edtCevap->clear();
}

void TFrmSiparisDetay::arayuzuKur() {
    // ---- "Sipariş Bilgileri"
    auto* bilgi = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    bilgi->setObjectName(QStringLiteral("grpSiparisBilgileri"));
    auto* b = new QGridLayout(bilgi);
    // Each header box is named db_<field> and stored in m_alanlar under the field name, which
    // baslikGoster uses as the record column to read; a box added here is filled once the header
    // query returns a column of that name.
    const auto alan = [this, bilgi](const char* ad, bool sayi = false) {
        QLineEdit* kutu = saltOkunurKutu(QStringLiteral("db_") + QLatin1String(ad), bilgi, sayi);
        m_alanlar.insert(QLatin1String(ad), kutu);
        return kutu;
    };
    b->addWidget(etiket(QStringLiteral("Sipariş No"), bilgi), 0, 0);
    b->addWidget(alan("siparis_no"), 0, 1);
    b->addWidget(etiket(QStringLiteral("Tarih"), bilgi), 0, 2);
    b->addWidget(alan("tarih"), 0, 3);
    b->addWidget(etiket(QStringLiteral("Cari Kodu"), bilgi), 1, 0);
    b->addWidget(alan("cari_kodu"), 1, 1);
    b->addWidget(etiket(QStringLiteral("Cari İsim"), bilgi), 1, 2);
    b->addWidget(alan("cari_isim"), 1, 3, 1, 3);
    b->addWidget(etiket(QStringLiteral("Plasiyer"), bilgi), 2, 0);
    b->addWidget(alan("plasiyermi"), 2, 1);
    b->addWidget(etiket(QStringLiteral("Plasiyer Kodu"), bilgi), 2, 2);
    b->addWidget(alan("plasiyer_kodu"), 2, 3);
    b->addWidget(etiket(QStringLiteral("Şube / Depo "), bilgi), 2, 4);
    auto* subeDepo = new QHBoxLayout;
    subeDepo->addWidget(alan("SUBE_KODU"));
    subeDepo->addWidget(alan("DEPO_KODU"));
    b->addLayout(subeDepo, 2, 5);
    b->addWidget(etiket(QStringLiteral("Sevkiyat Tipi"), bilgi), 3, 0);
    m_cmbSevkTipi = new QComboBox(bilgi);
    m_cmbSevkTipi->setObjectName(QStringLiteral("cmbSevkTipi"));
    // The item data, N or A, is what the header's SEVKTIPI is matched against. The combo starts
    // with nothing selected and stays disabled, so it only displays the value.
    m_cmbSevkTipi->addItem(QStringLiteral("NORMAL SEVKİYAT"), QStringLiteral("N"));
    m_cmbSevkTipi->addItem(QStringLiteral("ACİL SEVKİYAT"), QStringLiteral("A"));
    m_cmbSevkTipi->setCurrentIndex(-1);
    m_cmbSevkTipi->setEnabled(false);
    b->addWidget(m_cmbSevkTipi, 3, 1);
    b->addWidget(etiket(QStringLiteral("Sevk"), bilgi), 3, 2);
    b->addWidget(alan("SEVKFIRMA"), 3, 3, 1, 3);
    b->addWidget(etiket(QStringLiteral("Firma"), bilgi), 4, 0);
    auto* firma = new QHBoxLayout;
    firma->addWidget(alan("ADRES1"), 3);
    firma->addWidget(alan("IL"), 1);
    firma->addWidget(alan("ILCE"), 1);
    b->addLayout(firma, 4, 1, 1, 5);
    b->addWidget(etiket(QStringLiteral("Not:"), bilgi), 5, 0);
    b->addWidget(alan("siparis_not"), 5, 1, 1, 5);
    // Columns 1, 3 and 5 hold the boxes and share the extra width in a 1:2:1 ratio; the label
    // columns keep their natural width.
    b->setColumnStretch(1, 1);
    b->setColumnStretch(3, 2);
    b->setColumnStretch(5, 1);

    // ---- "Finans"
    auto* finans = new QGroupBox(QStringLiteral("Finans"), this);
    finans->setObjectName(QStringLiteral("grpFinans"));
    auto* f = new QGridLayout(finans);
    m_numBorc = saltOkunurKutu(QStringLiteral("numBorc"), finans, true);
    m_numAlacak = saltOkunurKutu(QStringLiteral("numAlacak"), finans, true);
    m_numBakiye = saltOkunurKutu(QStringLiteral("numBakiye"), finans, true);
    m_edtPuan = saltOkunurKutu(QStringLiteral("edtPuan"), finans);
    m_edtPuan->setAlignment(Qt::AlignCenter);
    QFont kalin = m_edtPuan->font();
    kalin.setBold(true);
    m_edtPuan->setFont(kalin);
    m_actRehber = new QAction(QStringLiteral("..."), this);
    m_actRehber->setObjectName(QStringLiteral("actRehber"));
    m_actRehber->setToolTip(QStringLiteral("Borç Yaşlandırma Listesi"));
    // Triggering runs btnRehberClick, which passes the customer code to the aging operation.
    connect(m_actRehber, &QAction::triggered, this, &TFrmSiparisDetay::btnRehberClick);
    IslemeBagla(m_context.islemler, m_actRehber, YaslandirmaIslemi);
    m_btnRehber = new QToolButton(finans);
    m_btnRehber->setObjectName(QStringLiteral("btnRehber"));
    m_btnRehber->setDefaultAction(m_actRehber);
    m_btnRehber->setAutoRaise(true);
    f->addWidget(etiket(QStringLiteral("Borç"), finans), 0, 0);
    f->addWidget(m_numBorc, 0, 1);
    f->addWidget(etiket(QStringLiteral("Alacak"), finans), 1, 0);
    f->addWidget(m_numAlacak, 1, 1);
    f->addWidget(etiket(QStringLiteral("Bakiye"), finans), 2, 0);
    f->addWidget(m_numBakiye, 2, 1);
    f->addWidget(m_btnRehber, 2, 2);
    f->addWidget(etiket(QStringLiteral("PUAN"), finans), 3, 0);
    f->addWidget(m_edtPuan, 3, 1);
    for (QLineEdit* k : {m_numBorc, m_numAlacak, m_numBakiye, m_edtPuan})
        k->setMinimumWidth(120);

    // ---- "Netsis Bilgi Ekranı" and "Cevap"
    auto* netsis = new QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"), this);
    netsis->setObjectName(QStringLiteral("grpNetsisBilgi"));
    auto* n = new QGridLayout(netsis);
    m_edtBelgeNo = new QLineEdit(netsis);
    m_edtBelgeNo->setObjectName(QStringLiteral("edtBelgeNo"));
    // At most 15 characters; actTicariExecute rejects any non-empty document number of another
    // length, so the only accepted lengths are 0 and 15.
    m_edtBelgeNo->setMaxLength(15);
    m_dtSipTarih = new QDateEdit(netsis);
    m_dtSipTarih->setObjectName(QStringLiteral("dtSipTarih"));
    m_dtSipTarih->setCalendarPopup(true);
    m_dtSipTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_chkBasim = new QCheckBox(QStringLiteral("Basım"), netsis);
    m_chkBasim->setObjectName(QStringLiteral("chkBasim"));
    m_edtSeriNo = new QLineEdit(netsis);
    m_edtSeriNo->setObjectName(QStringLiteral("edtSeriNo"));
    // Two-column list behind the representative combo, filled by plasiyerleriYukle; the combo
    // shows column 0, the code, as its text, while the tree popup shows both columns.
    m_qryPlasiyer = new QStandardItemModel(0, 2, this);
    m_qryPlasiyer->setObjectName(QStringLiteral("qryPlasiyer"));
    m_qryPlasiyer->setHorizontalHeaderLabels(
        {QStringLiteral("Plasiyer Kodu"), QStringLiteral("Açıklama")});
    m_cmbPlasiyerKodu = new QComboBox(netsis);
    m_cmbPlasiyerKodu->setObjectName(QStringLiteral("cmbPlasiyerKodu"));
    m_cmbPlasiyerKodu->setModel(m_qryPlasiyer);
    auto* liste = new QTreeView(m_cmbPlasiyerKodu);
    liste->setRootIsDecorated(false);
    liste->setItemsExpandable(false);
    liste->header()->setSectionsMovable(false);
    m_cmbPlasiyerKodu->setView(liste);
    liste->setColumnWidth(0, 120);
    liste->setMinimumWidth(360);
    auto* lblPlasiyer = new QLabel(QStringLiteral("Plasiyer Kodu"), netsis);
    lblPlasiyer->setObjectName(QStringLiteral("lblPlasiyerKodu"));
    lblPlasiyer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblPlasiyerKodu = lblPlasiyer;
    // Both stay hidden unless FormShow finds that the representative may be changed.
    m_lblPlasiyerKodu->setVisible(false);
    m_cmbPlasiyerKodu->setVisible(false);
    n->addWidget(etiket(QStringLiteral("Sipariş No"), netsis), 0, 0);
    n->addWidget(m_edtBelgeNo, 0, 1);
    n->addWidget(etiket(QStringLiteral("Tarih"), netsis), 1, 0);
    n->addWidget(m_dtSipTarih, 1, 1);
    n->addWidget(etiket(QStringLiteral("Seri No"), netsis), 2, 0);
    n->addWidget(m_edtSeriNo, 2, 1);
    n->addWidget(m_chkBasim, 3, 1);
    n->addWidget(m_lblPlasiyerKodu, 4, 0);
    n->addWidget(m_cmbPlasiyerKodu, 4, 1);
    m_edtBelgeNo->setMinimumWidth(150);

    auto* cevap = new QGroupBox(QStringLiteral("Cevap"), this);
    cevap->setObjectName(QStringLiteral("grpCevap"));
    m_edtCevap = new QLineEdit(cevap);
    m_edtCevap->setObjectName(QStringLiteral("edtCevap"));
    (new QVBoxLayout(cevap))->addWidget(m_edtCevap);

    auto* sag = new QVBoxLayout;
    sag->addWidget(netsis);
    sag->addWidget(cevap);
    sag->addStretch();
    auto* ust = new QHBoxLayout;
    ust->addWidget(bilgi, 1);
    ust->addWidget(finans);
    ust->addLayout(sag);

    // ---- the lines
    m_qrySiparisDetay = new TSiparisDetayModeli(kalemTanimi(), this);
    m_qrySiparisDetay->setObjectName(QStringLiteral("qrySiparisDetay"));
    // These fields are passed to sayiAlani; the price and total columns are flagged in kalemTanimi
    // instead.
    for (const char* sayi : {"SIRA", "miktar", "genel_isk1", "genel_isk2", "genel_isk3", "isk1",
                             "isk2", "isk3", "isk4", "isk5", "isk6", "stok_bakiye"})
        m_qrySiparisDetay->sayiAlani(QLatin1String(sayi));
    m_GridSepet = new QTableView(this);
    m_GridSepet->setObjectName(QStringLiteral("GridSepet"));
    // No proxy is given, so grid rows are model rows; GridSepetDblClick and SatirSilClick rely on
    // this when they read values by index row.
    SiparisGridiHazirla(m_GridSepet, m_qrySiparisDetay);
    m_GridSepet->horizontalHeader()->setFixedHeight(35);
    // Right-clicking the grid shows the actions added to it, here only Satir Sil.
    m_GridSepet->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_mnSatirSil = new QAction(QStringLiteral("Satir Sil"), m_GridSepet);
    m_mnSatirSil->setObjectName(QStringLiteral("mnSatirSil"));
    m_GridSepet->addAction(m_mnSatirSil);
    connect(m_mnSatirSil, &QAction::triggered, this, &TFrmSiparisDetay::SatirSilClick);
    connect(m_GridSepet, &QTableView::doubleClicked, this, &TFrmSiparisDetay::GridSepetDblClick);
    // The footer follows this grid's scrolling and widths and is placed right below it in the
    // layout.
    m_altToplamlar = new TAltToplamSeridi(m_GridSepet, m_qrySiparisDetay, this);
    m_altToplamlar->setObjectName(QStringLiteral("altToplamSiparisDetay"));

    // ---- "Alt Toplamlar" and the buttons
    auto* alt = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    alt->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto* a = new QHBoxLayout(alt);
    // These boxes go into m_alanlar too, so baslikGoster fills them from the same header record;
    // all five are in ParaAlanlari and are formatted as money.
    const QList<QPair<const char*, const char*>> toplamlar = {{"Brüt Tutar", "brut_toplam"},
                                                              {"İskonto", "iskonto"},
                                                              {"Ara Toplam", "aratoplam"},
                                                              {"KDV", "kdv"},
                                                              {"Genel Toplam", "genel_toplam"}};
    for (const auto& [baslik, ad] : toplamlar) {
        a->addWidget(etiket(QString::fromUtf8(baslik), alt));
        QLineEdit* kutu = saltOkunurKutu(QStringLiteral("db_") + QLatin1String(ad), alt, true);
        kutu->setMinimumWidth(110);
        m_alanlar.insert(QLatin1String(ad), kutu);
        a->addWidget(kutu);
    }

    auto* actSiparisSil = new QAction(QStringLiteral("Siparişi Sil"), this);
    actSiparisSil->setObjectName(QStringLiteral("actSiparisSil"));
    connect(actSiparisSil, &QAction::triggered, this, &TFrmSiparisDetay::actSiparisSilExecute);
    // Each button takes its caption from its action and only triggers it, so the behaviour lives
    // in the action's slot.
    m_btnSiparisSil = new QPushButton(actSiparisSil->text(), this);
    m_btnSiparisSil->setObjectName(QStringLiteral("btnSiparisSil"));
    connect(m_btnSiparisSil, &QPushButton::clicked, actSiparisSil, &QAction::trigger);
    auto* actMuhasebeOnay = new QAction(QStringLiteral("Muhasebe Onay"), this);
    actMuhasebeOnay->setObjectName(QStringLiteral("actMuhasebeOnay"));
    connect(actMuhasebeOnay, &QAction::triggered, this, &TFrmSiparisDetay::actMuhasebeOnayExecute);
    m_btnMuhasebeOnay = new QPushButton(actMuhasebeOnay->text(), this);
    m_btnMuhasebeOnay->setObjectName(QStringLiteral("btnMuhasebeOnay"));
    connect(m_btnMuhasebeOnay, &QPushButton::clicked, actMuhasebeOnay, &QAction::trigger);
    m_actTicari = new QAction(QStringLiteral("Netsis'e Aktar"), this);
    m_actTicari->setObjectName(QStringLiteral("actTicari"));
    connect(m_actTicari, &QAction::triggered, this, &TFrmSiparisDetay::actTicariExecute);
    // The transfer button is always visible; its checks run when it is pressed.
    m_btnNetsisAktarim = new QToolButton(this);
    m_btnNetsisAktarim->setObjectName(QStringLiteral("btnNetsisAktarim"));
    m_btnNetsisAktarim->setDefaultAction(m_actTicari);
    m_btnNetsisAktarim->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QWidget* t :
         {static_cast<QWidget*>(m_btnSiparisSil), static_cast<QWidget*>(m_btnMuhasebeOnay),
          static_cast<QWidget*>(m_btnNetsisAktarim)})
        t->setMinimumSize(120, 34);
    // They appear once the order has loaded.
    m_btnSiparisSil->setVisible(false);
    m_btnMuhasebeOnay->setVisible(false);

    auto* tuslar = new QHBoxLayout;
    tuslar->addWidget(alt, 1);
    tuslar->addWidget(m_btnSiparisSil);
    tuslar->addWidget(m_btnMuhasebeOnay);
    tuslar->addWidget(m_btnNetsisAktarim);

    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(ust);
    duzen->addWidget(m_GridSepet, 1);
    duzen->setSpacing(4);
    duzen->addWidget(m_altToplamlar);
    duzen->addLayout(tuslar);
    // Starting size; the lines grid takes the extra height, since it is the only item with
    // stretch.
    resize(1320, 780);
}

void TFrmSiparisDetay::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    // Loads only on the first show; showing the dialog again does not reload it.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

bool TFrmSiparisDetay::FormShow() {
    // The flag is also set here, so calling FormShow directly keeps the first show from loading a
    // second time.
    m_gosterildi = true;
    const TProperties& p = *m_context.properties;
    // Today's date, the print check and the serial come from the defaults in the properties and
    // can be changed before a transfer.
    m_dtSipTarih->setDate(QDate::currentDate());
    m_chkBasim->setChecked(p.IsPrintCheck);
    m_edtSeriNo->setText(p.SeriNo);
    bool yuklendi = false;
    // A database error while loading shows a warning and leaves the delete and approve buttons
    // hidden.
    try {
        yuklendi = siparisiYukle();
    } catch (const EDatabaseError& hata) {
        MesajGoster(AcilamadiMetni + hata.metin(), TMesajTipi::Dikkat);
        return false;
    }
    // An order without lines counts as not loaded: no message is shown, and delete and approve
    // stay hidden.
    if (!yuklendi)
        return false;
    m_btnSiparisSil->setVisible(true);
    // The approve button appears only when accounting approval is enabled in the properties.
    m_btnMuhasebeOnay->setVisible(p.MuhasebeOnay);
    // A failure to load the representatives shows a warning but still reveals the combo, which may
    // then be empty.
    if (p.IsPlasiyerChange) {
        try {
            plasiyerleriYukle();
        } catch (const EDatabaseError& hata) {
            MesajGoster(AcilamadiMetni + hata.metin(), TMesajTipi::Dikkat);
        }
        m_lblPlasiyerKodu->setVisible(true);
        m_cmbPlasiyerKodu->setVisible(true);
    }
    return true;
}

// Header before lines so the boxes are filled even for an order without lines; the branch code is
// parsed from the header, where toInt gives 0 for empty or non-numeric text, and the finance query
// runs only when there are lines.
bool TFrmSiparisDetay::siparisiYukle() {
    baslikYukle();
    kalemleriYukle();
    if (m_qrySiparisDetay->rowCount() == 0)
        return false;
    m_fSubeKodu = baslikMetni(QStringLiteral("SUBE_KODU")).toInt();
    finansYukle();
    return true;
}

void TFrmSiparisDetay::baslikYukle() {
    TSorgu q(m_context.data->dbSirket(), QStringLiteral("EXEC ap_SiparisBaslik :siparis_no"));
    q.param(QStringLiteral("siparis_no"), m_siparisNo);
    q.ac();
    // No header row leaves an empty record, so every box shows empty text and baslikMetni returns
    // empty strings.
    m_baslik = q.bos() ? QSqlRecord() : q.satirlar().constFirst();
    baslikGoster();
}

void TFrmSiparisDetay::kalemleriYukle() {
    TSorgu q(m_context.data->dbSirket(), QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no "));
    q.param(QStringLiteral("siparis_no"), m_siparisNo);
    q.ac();
    // The current row is kept across a reload: row 7 with 5 rows now left becomes row 4, no
    // selection (-1) becomes row 0, and with no rows qMin(0, -1) gives -1 and nothing is selected.
    const int eskiSatir = m_GridSepet->currentIndex().row();
    m_qrySiparisDetay->yukle(q.satirlar());
    // Widened after loading, so the new values count, but a column never narrows.
    KolonlariGenislet(m_GridSepet, m_qrySiparisDetay);
    const int satir = qMin(qMax(eskiSatir, 0), m_qrySiparisDetay->rowCount() - 1);
    if (satir >= 0)
        m_GridSepet->setCurrentIndex(m_qrySiparisDetay->index(satir, 0));
}

void TFrmSiparisDetay::finansYukle() {
    TSorgu q(m_context.data->dbSirket(), QStringLiteral("EXEC ap_SiparisFinans :siparis_no"));
    q.param(QStringLiteral("siparis_no"), m_siparisNo);
    q.ac();
    // A missing finance row shows 0 for each amount and an empty grade.
    const auto tutar = [&q](const char* alan) {
        return q.bos() ? 0.0 : q.alan(QLatin1String(alan)).toDouble();
    };
    m_numBorc->setText(TSonucModeli::paraMetni(tutar("TBORC")));
    m_numAlacak->setText(TSonucModeli::paraMetni(tutar("TALACAK")));
    m_numBakiye->setText(TSonucModeli::paraMetni(tutar("BAKIYE")));
    m_edtPuan->setText(q.bos() ? QString() : q.alan(QStringLiteral("PUAN")).toString());
}

void TFrmSiparisDetay::baslikGoster() {
    const QLocale yerel;
    // Per box: a null value gives empty text, money fields go through paraMetni, tarih is
    // converted to local time as dd.MM.yyyy HH:mm, and anything else is shown as its string.
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        const QVariant deger = m_baslik.value(it.key());
        QString metin;
        if (deger.isNull())
            metin.clear();
        else if (ParaAlanlari.contains(it.key()))
            metin = TSonucModeli::paraMetni(deger.toDouble());
        else if (it.key() == QLatin1String("tarih"))
            metin = deger.toDateTime().toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        else
            metin = deger.toString();
        it.value()->setText(metin);
        // Puts the cursor at the start so long text shows its beginning rather than its end.
        it.value()->setCursorPosition(0);
    }
    // findData gives -1 when SEVKTIPI is neither N nor A, which clears the selection.
    m_cmbSevkTipi->setCurrentIndex(
        m_cmbSevkTipi->findData(baslikMetni(QStringLiteral("SEVKTIPI"))));
}

// A field missing from the record gives an empty string.
QString TFrmSiparisDetay::baslikMetni(const QString& alan) const {
    return m_baslik.value(alan).toString();
}

void TFrmSiparisDetay::plasiyerleriYukle() {
    TSorgu q(m_context.data->dbSirket(), QStringLiteral("EXEC ap_GetPlasiyer"));
    q.ac();
    // Rows are cleared before refilling, so repeated calls do not duplicate representatives.
    m_qryPlasiyer->removeRows(0, m_qryPlasiyer->rowCount());
    for (const QSqlRecord& satir : q.satirlar()) {
        auto* kod = new QStandardItem(satir.value(QStringLiteral("PLASIYER_KODU")).toString());
        auto* aciklama =
            new QStandardItem(satir.value(QStringLiteral("PLASIYER_ACIKLAMA")).toString());
        kod->setEditable(false);
        aciklama->setEditable(false);
        m_qryPlasiyer->appendRow({kod, aciklama});
    }
    // The customer card's representative is the one the transfer takes without a choice.
    m_cmbPlasiyerKodu->setCurrentIndex(
        m_cmbPlasiyerKodu->findText(baslikMetni(QStringLiteral("kart_plasiyer_kodu"))));
}

// Reloads the lines, then the header, then finance; an error stops the remaining steps. Errors
// that HataKontrol flags are rethrown, and others are shown as warnings.
void TFrmSiparisDetay::yenile() {
    try {
        kalemleriYukle();
        baslikYukle();
        finansYukle();
    } catch (const EDatabaseError& hata) {
        if (HataKontrol(hata.metin()))
            throw;
        MesajGoster(QStringLiteral("Hata : ") + hata.metin(), TMesajTipi::Dikkat);
    }
}

// Runs a statement that changes data. It returns false after a warning for an ordinary database
// error and rethrows errors that HataKontrol flags; callers close the dialog only on true.
bool TFrmSiparisDetay::degisiklikYap(TSorgu& q) {
    try {
        q.ac();
        return true;
    } catch (const EDatabaseError& hata) {
        if (HataKontrol(hata.metin()))
            throw;
        MesajGoster(TamamlanamadiMetni + hata.metin(), TMesajTipi::Dikkat);
        return false;
    }
}

void TFrmSiparisDetay::GridSepetDblClick(const QModelIndex& index) {
    // Lines can be edited only when order changes are allowed in the properties.
    if (!m_context.properties->SiparisDegisim || !index.isValid())
        return;
    const int r = index.row();
    const auto d = [this, r](const char* alan) {
        return m_qrySiparisDetay->deger(r, QLatin1String(alan));
    };
    TSatirBilgisi satir;
    satir.incKeyNo = d("inckeyno").toInt();
    satir.stokKodu = d("stok_kodu").toString();
    satir.stokAdi = d("stok_adi").toString();
    satir.brutFiyat = d("brutfiyat").toDouble();
    satir.stokBakiye = d("stok_bakiye").toDouble();
    satir.koliAdedi = d("br1_payda").toInt();
    satir.miktar = d("miktar").toDouble();
    // Discounts are read by generated names, isk1 to isk6, into satir.isk[0..5].
    for (int i = 0; i < 6; ++i)
        satir.isk[i] = m_qrySiparisDetay->deger(r, QStringLiteral("isk%1").arg(i + 1)).toDouble();
    // The second argument, taken from the properties, is passed to the editor together with the
    // line's values.
    TfrmSepetStokGuncel pencere(satir, m_context.properties->SiparisIskontoDegistiremesin, this);
    if (PencereCalistir(pencere) == QDialog::Accepted) {
        // The update uses the key, quantity and discounts returned by the editor, not the row's
        // original values.
        const std::array<double, 6> isk = pencere.iskontolar();
        TSorgu q(m_context.data->dbSirket(),
                 QStringLiteral("EXEC ap_SiparisKalemGuncelle :INCKEYNO,:MIKTAR,:ISK1,:ISK2,:ISK3,"
                                ":ISK4,:ISK5,:ISK6"));
        q.param(QStringLiteral("INCKEYNO"), pencere.fIncKeyNo())
            .param(QStringLiteral("MIKTAR"), pencere.miktar());
        for (int i = 0; i < 6; ++i)
            q.param(QStringLiteral("ISK%1").arg(i + 1), isk[i]);
        degisiklikYap(q);
    }
    // Reloads whether the edit was saved, failed or cancelled.
    yenile();
}

void TFrmSiparisDetay::SatirSilClick() {
    const QModelIndex secili = m_GridSepet->currentIndex();
    if (!secili.isValid())
        return;
    if (OnayAl(QStringLiteral("Satır silinecek eminmisiniz..."))) {
        TSorgu q(m_context.data->dbSirket(), QStringLiteral("EXEC ap_SiparisKalemSil :INCKEYNO"));
        // The line is deleted by its inckeyno, read from the selected model row.
        q.param(QStringLiteral("INCKEYNO"),
                m_qrySiparisDetay->deger(secili.row(), QStringLiteral("inckeyno")).toInt());
        degisiklikYap(q);
        yenile();
        return;
    }
    // The grade is read again whatever the answer.
    try {
        finansYukle();
    } catch (const EDatabaseError& hata) {
        if (HataKontrol(hata.metin()))
            throw;
        MesajGoster(QStringLiteral("Hata : ") + hata.metin(), TMesajTipi::Dikkat);
    }
}

// Passes the customer code shown in the header box as the operation's only argument; cari_kodu is
// always registered by arayuzuKur.
void TFrmSiparisDetay::btnRehberClick() {
    if (!m_context.islemler)
        return;
    m_context.islemler->calistir(YaslandirmaIslemi,
                                 {m_alanlar.value(QStringLiteral("cari_kodu"))->text()});
}

void TFrmSiparisDetay::actMuhasebeOnayExecute() {
    // Runs only when the header's muhasebe_onay is exactly "H"; any other value, including empty,
    // does nothing.
    if (baslikMetni(QStringLiteral("muhasebe_onay")) != QLatin1String("H"))
        return;
    // With aging enabled, the aging list is run before the confirmation question.
    if (m_context.properties->Yaslandirma)
        btnRehberClick();
    if (!OnayAl(QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak "
                               "eminmisiniz...")))
        return;
    TSorgu q(m_context.data->dbSirket(), QStringLiteral("EXEC ap_SiparisMuhasebeOnay :SIPARISNO"));
    // The order number comes from the header record rather than m_siparisNo.
    q.param(QStringLiteral("SIPARISNO"), m_baslik.value(QStringLiteral("siparis_no")).toInt());
    if (degisiklikYap(q))
        accept();
}

void TFrmSiparisDetay::actSiparisSilExecute() {
    // Without a loaded header there is nothing to delete.
    if (m_baslik.isEmpty())
        return;
    if (!OnayAl(QStringLiteral("Sipariş Silinecek Eminmisiniz")))
        return;
    TSorgu q(m_context.data->dbSirket(), QStringLiteral("EXEC ap_SiparisSil :SIPARISNO"));
    q.param(QStringLiteral("SIPARISNO"), m_baslik.value(QStringLiteral("siparis_no")).toInt());
    if (degisiklikYap(q))
        accept();
}

void TFrmSiparisDetay::actTicariExecute() {
    const TProperties& p = *m_context.properties;
    // Checks run in order and the first failure stops the transfer: approval still pending, no
    // lines, a wrong document number length, a missing customer code, then the confirmation.
    if (p.MuhasebeOnay && baslikMetni(QStringLiteral("muhasebe_onay")) == QLatin1String("H")) {
        MesajGoster(QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."),
                    TMesajTipi::Dikkat);
        return;
    }
    if (m_qrySiparisDetay->rowCount() == 0) {
        MesajGoster(QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"), TMesajTipi::Dikkat);
        return;
    }
    // Document number must be empty or exactly 15 characters; with 12 characters the field gets
    // focus and the method returns without a message.
    if (!belgeNo().isEmpty() && belgeNo().size() != 15) {
        m_edtBelgeNo->setFocus();
        return;
    }
    if (baslikMetni(QStringLiteral("cari_kodu")).isEmpty()) {
        MesajGoster(QStringLiteral("Sipariş Üst Bilgileri Bulunamadı"), TMesajTipi::Dikkat);
        return;
    }
    if (!OnayAl(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")))
        return;

    const TSiparisAktarici aktarici(m_context, this);
    QString cariKodu;
    try {
        // The header is fetched again through the transfer helper, not taken from m_baslik; if it
        // no longer reports the order as waiting, a message is shown and the dialog closes.
        const QSqlRecord guncel = aktarici.Baslik(m_siparisNo);
        if (!TSiparisAktarici::Bekliyor(guncel)) {
            MesajGoster(QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."),
                        TMesajTipi::Dikkat);
            accept();
            return;
        }
        // The customer code of this fresh header is the one used for printing and for the waybill
        // operation.
        cariKodu = guncel.value(QStringLiteral("cari_kodu")).toString();
    } catch (const EHata& hata) {
        if (HataKontrol(hata.metin()))
            throw;
        MesajGoster(TamamlanamadiMetni + hata.metin(), TMesajTipi::Dikkat);
        return;
    }

    TAktarimSecimi secim;
    secim.belgeNo = belgeNo();
    secim.seri = seriNo();
    secim.tarih = belgeTarihi();
    secim.plasiyerKodu = plasiyerKodu();
    secim.cevap = cevap();
    // gosterilen starts as the typed document number and is passed by pointer; on failure its
    // current value is put back in the document box.
    QString gosterilen = belgeNo();
    QString belge;
    try {
        // The serial setting from the properties decides part of the numbering in Aktar.
        belge = aktarici.Aktar(m_siparisNo, secim, &gosterilen, p.SeriOtomatik);
    } catch (const EHata& hata) {
        m_edtBelgeNo->setText(gosterilen);
        MesajGoster(hata.metin(), TMesajTipi::Dikkat);
        return;
    }
    // The ERP could not be reached; its caution was shown.
    if (belge.isEmpty())
        return;
    // On success the returned document number replaces what was typed.
    m_edtBelgeNo->setText(belge);
    MesajGoster(QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."),
                TMesajTipi::Olumlu);
    // Printing is attempted only when Basım is checked.
    if (basim()) {
        // The transfer stays recorded whatever the printer says.
        try {
            aktarici.Yazdir(cariKodu, belge);
        } catch (const EHata& hata) {
            MesajGoster(hata.metin(), TMesajTipi::Dikkat);
        }
    }
    // The waybill merge belongs to another part; it is asked for only when offered.
    if (p.IsIrsaliye && m_context.islemler && m_context.islemler->var(IrsaliyeIslemi) &&
        OnayAl(QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")))
        m_context.islemler->calistir(IrsaliyeIslemi, {cariKodu});
    // Closes after a transfer, including when printing failed or the waybill question was
    // declined.
    accept();
}

QString TFrmSiparisDetay::belgeNo() const {
    return m_edtBelgeNo->text();
}

QDate TFrmSiparisDetay::belgeTarihi() const {
    return m_dtSipTarih->date();
}

bool TFrmSiparisDetay::basim() const {
    return m_chkBasim->isChecked();
}

QString TFrmSiparisDetay::seriNo() const {
    return m_edtSeriNo->text();
}

// Uses the combo's text only when changing the representative is allowed and an item is selected;
// otherwise it falls back to the customer card's code from the header, which is empty if the
// header lacks it.
QString TFrmSiparisDetay::plasiyerKodu() const {
    if (m_context.properties->IsPlasiyerChange && m_cmbPlasiyerKodu->currentIndex() >= 0)
        return m_cmbPlasiyerKodu->currentText();
    return baslikMetni(QStringLiteral("kart_plasiyer_kodu"));
}

QString TFrmSiparisDetay::cevap() const {
    return m_edtCevap->text();
}
