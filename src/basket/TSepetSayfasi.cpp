/*
 * Builds and runs the basket page: a scope choice, a tick-all box, the basket grid with its footer
 * strip, a note box held to NotSiniri characters, the total boxes and the send and delete actions.
 * Each change the user makes runs a server procedure with the five scope parameters from
 * kapsamParametreleri, then actSepetOpenExecute reads the basket again and rewrites the totals.
 * Work that other parts own, such as sending, adding to an order, or showing pictures and
 * equivalents, is asked for by name through islemCalistir. The constructor registers the page as
 * context().sepet, and the destructor clears that only while it still points here.
 */
#include "basket/TSepetSayfasi.h"

#include "basket/SepetPencereleri.h"
#include "basket/TSepetGridi.h"
#include "basket/TSepetModeli.h"
#include "basket/TSevkiyatYerleri.h"
#include "basket/uSiparisEkle.h"
#include "core/DialogService.h"
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "urun/UrunPencereArgumanlari.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/IslemeBagla.h"
#include "shell/TCariListesi.h"
#include "shell/URehber.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The two labels the tick-all box swaps between in tumunuSec: ticking shows TumunuSec and clearing
// shows TumunuBosalt.
const QString TumunuSec = QStringLiteral("Tümünü Seç");
const QString TumunuBosalt = QStringLiteral("Tümünü Boşalt");

// An amount box that is only read: no focus, right-aligned, starting at the formatted zero, owned
// by the widget passed as ust.
QLineEdit* tutarKutusu(const char* ad, QWidget* ust) {
    auto* kutu = new QLineEdit(ust);
    kutu->setObjectName(QLatin1String(ad));
    kutu->setReadOnly(true);
    kutu->setFocusPolicy(Qt::NoFocus);
    kutu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kutu->setText(TSonucModeli::paraMetni(0));
    kutu->setMinimumWidth(110);
    return kutu;
}

// Writes the formatted text and also the raw number in the "tutar" property; genelToplam reads the
// property back, so the shown text never has to be parsed.
void tutarYaz(QLineEdit* kutu, double tutar) {
    kutu->setText(TSonucModeli::paraMetni(tutar));
    kutu->setProperty("tutar", tutar);
}

} // namespace

// The customer list and the shipping places are built in the initialiser list because arayuzuKur
// places them in its layouts; the grid exists only after arayuzuKur, so the customer-change
// handler is connected after it.
TSepetSayfasi::TSepetSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSepet"), context, parent),
      m_pnlCari(new TCariListesi(context, this)), m_rdoSevkiyatYeri(new TSevkiyatYerleri(this)) {
    // Hidden until something asks for it; sayfaAcildi loads the list only while it is visible.
    m_pnlCari->setVisible(false);
    // AyarYuklendi shows it only when the settings allow several branches.
    m_rdoSevkiyatYeri->setVisible(false);
    arayuzuKur();
    kisayollariKur();
    // The basket's windows are offered by name to every product list.
    SiparisEkleKaydet(context, this);
    SepetPencereleriKaydet(context, this);
    // Other parts reach the page through this pointer; the destructor clears it again.
    context.sepet = this;
    // With no user at construction, changing customer never re-reads the basket from here.
    if (context.user)
        connect(context.user, &TProgramUser::cariDegisti, this, [this] {
            // Another customer's basket is read when the page shows next.
            if (sepetAktif())
                actSepetOpenExecute();
        });
}

// Cleared only when it still points here, so a page that has since replaced this one keeps its
// entry.
TSepetSayfasi::~TSepetSayfasi() {
    if (context().sepet == this)
        context().sepet = nullptr;
}

void TSepetSayfasi::arayuzuKur() {
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(m_pnlCari);
    auto* orta = new QVBoxLayout;
    orta->setContentsMargins(4, 4, 4, 4);
    duzen->addLayout(orta, 1);

    // Scope and tick-all above the grid.
    auto* ust = new QHBoxLayout;
    m_rdoSepet = new QGroupBox(this);
    m_rdoSepet->setObjectName(QStringLiteral("rdoSepet"));
    auto* kapsamDuzeni = new QHBoxLayout(m_rdoSepet);
    // Ids 0 and 1 are the ones tumSepet compares against: 1 means the whole basket, 0 the user's
    // own.
    m_kapsam = new QButtonGroup(m_rdoSepet);
    const QString kapsamlar[] = {QStringLiteral("Kullanıcı Sepeti"), QStringLiteral("Tüm Sepet")};
    for (int i = 0; i < 2; ++i) {
        auto* secenek = new QRadioButton(kapsamlar[i], m_rdoSepet);
        secenek->setObjectName(QStringLiteral("rdoSepet%1").arg(i));
        m_kapsam->addButton(secenek, i);
        kapsamDuzeni->addWidget(secenek);
    }
    // The page starts on the whole basket.
    m_kapsam->button(1)->setChecked(true);
    // idClicked comes only from user clicks, so the setChecked in SepetDoluMu does not start a
    // second read.
    connect(m_kapsam, &QButtonGroup::idClicked, this, [this] { actSepetOpenExecute(); });
    ust->addWidget(m_rdoSepet);
    auto* grbTumu = new QGroupBox(this);
    grbTumu->setObjectName(QStringLiteral("grbTumu"));
    auto* tumuDuzeni = new QHBoxLayout(grbTumu);
    m_chkSepetOnay = new QCheckBox(TumunuSec, grbTumu);
    m_chkSepetOnay->setObjectName(QStringLiteral("chkSepetOnay"));
    m_chkSepetOnay->setChecked(true);
    // clicked fires only for the user, so the setChecked that undoes the tick inside tumunuSec
    // does not call it again.
    connect(m_chkSepetOnay, &QCheckBox::clicked, this, &TSepetSayfasi::tumunuSec);
    tumuDuzeni->addWidget(m_chkSepetOnay);
    ust->addWidget(grbTumu);
    ust->addStretch(1);
    orta->addLayout(ust);

    m_grid = new TSepetGridi(context(), this);
    auto* gridAlani = new QVBoxLayout;
    gridAlani->setSpacing(0);
    gridAlani->addWidget(m_grid, 1);
    // The grid's footer strip sits right under it, with no spacing, and is shown.
    gridAlani->addWidget(m_grid->altBilgiSeridi());
    m_grid->altBilgiSeridi()->show();
    orta->addLayout(gridAlani, 1);
    // Each grid request goes to a page handler that runs the server change and then reads the
    // basket again.
    connect(m_grid, &TSepetGridi::onayIstendi, this, &TSepetSayfasi::onayYaz);
    connect(m_grid, &TSepetGridi::satirSilIstendi, this, &TSepetSayfasi::satirSil);
    connect(m_grid, &TSepetGridi::miktarDegistirIstendi, this, &TSepetSayfasi::miktarDegistir);
    connect(m_grid, &TSepetGridi::farkliCariyeAktarIstendi, this,
            &TSepetSayfasi::farkliCariyeAktar);
    connect(m_grid, &TSepetGridi::ciftTiklandi, this, &TSepetSayfasi::ciftTiklandi);

    auto* alt = new QHBoxLayout;
    auto* notlar = new QGroupBox(QStringLiteral("Notlar"), this);
    notlar->setObjectName(QStringLiteral("grpNotlar"));
    auto* notDuzeni = new QVBoxLayout(notlar);
    m_edtNot = new QPlainTextEdit(notlar);
    m_edtNot->setObjectName(QStringLiteral("edtNot"));
    m_edtNot->setTabChangesFocus(true);
    // Example: pasting 300 characters leaves the first 280; the blocker keeps setPlainText from
    // running this handler again, and the cursor is put at the end because setPlainText moves it.
    connect(m_edtNot, &QPlainTextEdit::textChanged, this, [this] {
        const QString metin = m_edtNot->toPlainText();
        if (metin.size() <= NotSiniri)
            return;
        // A longer text, typed or pasted, is cut at the limit.
        const QSignalBlocker sessiz(m_edtNot);
        m_edtNot->setPlainText(metin.left(NotSiniri));
        m_edtNot->moveCursor(QTextCursor::End);
    });
    notDuzeni->addWidget(m_edtNot);
    alt->addWidget(notlar, 2);

    auto* toplamlar = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    toplamlar->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto* toplamDuzeni = new QFormLayout(toplamlar);
    toplamDuzeni->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_numBrutTutar = tutarKutusu("numBrutTutar", toplamlar);
    m_numIskonto = tutarKutusu("numIskonto", toplamlar);
    m_numAraToplam = tutarKutusu("numAraToplam", toplamlar);
    m_numKDV = tutarKutusu("numKDV", toplamlar);
    m_numGenelToplam = tutarKutusu("numGenelToplam", toplamlar);
    QFont kalin = m_numGenelToplam->font();
    kalin.setBold(true);
    m_numGenelToplam->setFont(kalin);
    // The row discount amount is written on every read but stays hidden and out of the form.
    m_numSatirIskTutar = tutarKutusu("numSatirIskTutar", toplamlar);
    m_numSatirIskTutar->setVisible(false);
    toplamDuzeni->addRow(QStringLiteral("Brüt Tutar"), m_numBrutTutar);
    toplamDuzeni->addRow(QStringLiteral("İskonto"), m_numIskonto);
    toplamDuzeni->addRow(QStringLiteral("Ara Toplam"), m_numAraToplam);
    toplamDuzeni->addRow(QStringLiteral("KDV"), m_numKDV);
    toplamDuzeni->addRow(QStringLiteral("Genel Toplam"), m_numGenelToplam);
    alt->addWidget(toplamlar);

    // The suppliable totals stay hidden until AyarYuklendi finds the setting on.
    m_grpKarsilanabilir = new QGroupBox(QStringLiteral("Karşılanabilir Toplamlar"), this);
    m_grpKarsilanabilir->setObjectName(QStringLiteral("grpKarsilanabilirToplamlar"));
    auto* kDuzeni = new QFormLayout(m_grpKarsilanabilir);
    kDuzeni->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_numKToplam = tutarKutusu("numKToplam", m_grpKarsilanabilir);
    m_numKKdv = tutarKutusu("numKKdv", m_grpKarsilanabilir);
    m_numKGenelToplam = tutarKutusu("numKGenelToplam", m_grpKarsilanabilir);
    kDuzeni->addRow(QStringLiteral("Toplam"), m_numKToplam);
    kDuzeni->addRow(QStringLiteral("KDV"), m_numKKdv);
    kDuzeni->addRow(QStringLiteral("Genel Toplam"), m_numKGenelToplam);
    m_grpKarsilanabilir->setVisible(false);
    alt->addWidget(m_grpKarsilanabilir);

    auto* islem = new QGroupBox(QStringLiteral("İşlem"), this);
    islem->setObjectName(QStringLiteral("grpIslem"));
    auto* islemDuzeni = new QVBoxLayout(islem);
    m_actHemenSiparis = new QAction(QStringLiteral("Sipariş Gönder"), this);
    m_actHemenSiparis->setObjectName(QStringLiteral("actHemenSiparis"));
    // Sending belongs to the orders; the button waits until they offer it.
    IslemeBagla(context().islemler, m_actHemenSiparis, QStringLiteral("HemenSiparis"));
    connect(m_actHemenSiparis, &QAction::triggered, this,
            [this] { islemCalistir(QStringLiteral("HemenSiparis"), {}); });
    m_actSepetSil = new QAction(QStringLiteral("Tüm Sepeti Sil"), this);
    m_actSepetSil->setObjectName(QStringLiteral("actSepetSil"));
    connect(m_actSepetSil, &QAction::triggered, this, &TSepetSayfasi::actSepetSilExecute);
    // Each action gets a button that triggers it and follows its enabled state; the page holds the
    // action too.
    for (const auto& [ad, eylem] : {std::pair{"btnHemenGonder", m_actHemenSiparis},
                                    std::pair{"btnSepetSil", m_actSepetSil}}) {
        auto* tus = new QPushButton(eylem->text(), islem);
        tus->setObjectName(QLatin1String(ad));
        tus->setMinimumHeight(32);
        // Copied once here because enabledChanged reports only later changes.
        tus->setEnabled(eylem->isEnabled());
        connect(eylem, &QAction::enabledChanged, tus, &QWidget::setEnabled);
        connect(tus, &QPushButton::clicked, eylem, &QAction::trigger);
        islemDuzeni->addWidget(tus);
        addAction(eylem);
    }
    islemDuzeni->addStretch(1);
    alt->addWidget(islem);
    alt->addWidget(m_rdoSevkiyatYeri);
    alt->addStretch(1);
    orta->addLayout(alt);
}

// Adds four Ctrl shortcuts: Ctrl+S goes to the basket page, and Ctrl+M, Ctrl+N and Ctrl+B open
// lookups of open baskets, each gated by the user's kind.
void TSepetSayfasi::kisayollariKur() {
    // Main-window shortcuts: they work from every page, so they live on the window.
    QWidget* pencere = window();
    // Makes one action owned by the page but added to the window, with an application-wide
    // Ctrl+key shortcut.
    auto kisayol = [this, pencere](const char* ad, const QString& baslik, int tus, auto isle) {
        auto* eylem = new QAction(baslik, this);
        eylem->setObjectName(QLatin1String(ad));
        eylem->setShortcut(QKeySequence(Qt::CTRL | tus));
        eylem->setShortcutContext(Qt::ApplicationShortcut);
        connect(eylem, &QAction::triggered, this, isle);
        pencere->addAction(eylem);
        return eylem;
    };
    kisayol("ackSepet", QStringLiteral("Sepet"), Qt::Key_S, [this] {
        if (girisVar())
            islemCalistir(QStringLiteral("SayfayaGec"), {objectName()});
    });
    // Only representatives, and the lookup is narrowed to baskets with their own representative
    // code.
    kisayol("ackSepetSecim", QStringLiteral("Plasiyer Açık Sepet Rehberi"), Qt::Key_M, [this] {
        const TProgramUser* u = context().user;
        if (!girisVar() || !u->plasiyerMi())
            return;
        acikSepetSec(int(TRehberListType::rbPlsAcikSepet),
                     {QStringLiteral("and plasiyer_kodu=:PLASIYERKODU")},
                     {{QStringLiteral("PLASIYERKODU"), u->KullaniciKodu}});
    });
    kisayol("ackTumSepetSecim", QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi"), Qt::Key_N,
            [this] {
                // Only for users whose KullaniciTipi is 2.
                if (girisVar() && context().user->KullaniciTipi == 2)
                    acikSepetSec(int(TRehberListType::rbTumAcikSepet), {}, {});
            });
    // The server's view already holds the representative to his own customers.
    kisayol("ackMusteriSepetSecim", QStringLiteral("Müşteri Açık Sepet Rehberi"), Qt::Key_B,
            [this] {
                if (girisVar() && context().user->plasiyerMi())
                    acikSepetSec(int(TRehberListType::rbMusteriAcikSepet), {}, {});
            });
}

// The lookup writes the chosen code into kod; a cancelled lookup leaves it empty and no customer
// is loaded.
void TSepetSayfasi::acikSepetSec(int rehberTuru, const QStringList& kisitlar,
                                 const QList<QPair<QString, QString>>& parametreler) {
    QString kod;
    TRehber::RehberCreate(TRehberListType(rehberTuru), kod, kisitlar, db(), parametreler);
    // Loading the customer tells the pages; this one reads its basket when it is in front.
    if (!kod.isEmpty())
        context().user->MusteriYukle(db(), kod);
}

// Needs a user and data; with no durum at all the login counts as done.
bool TSepetSayfasi::girisVar() const {
    const TAppContext& c = context();
    return c.user && c.data && (!c.durum || c.durum->girisOK);
}

// True only while the active tab's name equals this page's objectName, "tabSepet".
bool TSepetSayfasi::sepetAktif() const {
    const TAppContext& c = context();
    return c.durum && c.durum->aktifSekme == objectName();
}

// With no data an invalid connection is returned, not a crash.
QSqlDatabase TSepetSayfasi::db() const {
    return context().data ? context().data->dbSirket() : QSqlDatabase();
}

// False when there is no registry or the operation returns false; callers read the basket again
// only on true.
bool TSepetSayfasi::islemCalistir(const QString& ad, const QStringList& argumanlar) const {
    return context().islemler && context().islemler->calistir(ad, argumanlar);
}

bool TSepetSayfasi::tumSepet() const {
    return m_kapsam->checkedId() == 1;
}

QString TSepetSayfasi::siparisNotu() const {
    return m_edtNot->toPlainText();
}

double TSepetSayfasi::genelToplam() const {
    return m_numGenelToplam->property("tutar").toDouble();
}

bool TSepetSayfasi::satirVar() const {
    return m_grid->model()->rowCount() > 0;
}

void TSepetSayfasi::siparisNotunuTemizle() {
    m_edtNot->clear();
}

QString TSepetSayfasi::sevkiyatYeriBasligi() const {
    return m_rdoSevkiyatYeri->secilenBaslik();
}

QString TSepetSayfasi::sevkiyatYeriDegeri() const {
    return m_rdoSevkiyatYeri->secilenDeger();
}

int TSepetSayfasi::sevkiyatDeposu() const {
    return m_rdoSevkiyatYeri->secilenDepo();
}

// Dereferences context().user, so it needs a user; actSepetOpenExecute checks for one before
// calling it.
void TSepetSayfasi::kapsamParametreleri(TSorgu& sorgu) const {
    const TProgramUser& u = *context().user;
    sorgu.param(QStringLiteral("CARIKOD"), u.CariKodu)
        .param(QStringLiteral("PLASIYERMI"), u.Plasiyermi)
        .param(QStringLiteral("PLASIYERKODU"), u.PlasiyerKodu)
        .param(QStringLiteral("TERMINALNO"), u.TerninalNo)
        .param(QStringLiteral("TUMU"), tumSepet());
}

// Reads the basket with ap_Sepet and hands the rows to the grid, then writes the totals from the
// result; an empty result zeroes every total and skips the suppliable query.
void TSepetSayfasi::actSepetOpenExecute() {
    if (!context().user || !context().data)
        return;
    // Taken before the reload so the grid can put the cursor back: with no current cell row 0 and
    // column -1 are passed.
    const QModelIndex simdiki = m_grid->currentIndex();
    const int anahtar = m_grid->gecerliAnahtar();
    TSorgu sepet(
        db(), QStringLiteral("EXEC ap_Sepet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
    kapsamParametreleri(sepet);
    sepet.komutSuresi(SepetKomutSuresi).ac();
    m_grid->yukle(sepet.satirlar(), anahtar, simdiki.isValid() ? simdiki.row() : 0,
                  simdiki.isValid() ? simdiki.column() : -1);
    if (sepet.bos()) {
        actSepetAltBosalt();
        return;
    }
    // Asked only when the setting is on; it runs before the totals are written.
    if (m_karsilanabilir)
        karsilanabilirToplamlar();
    // Every row carries the totals of the ticked rows.
    toplamlariYaz(sepet.alan(QStringLiteral("BRUTTUTAR")).toDouble(),
                  sepet.alan(QStringLiteral("SATIRISK")).toDouble(),
                  sepet.alan(QStringLiteral("TOPLAMISK")).toDouble(),
                  sepet.alan(QStringLiteral("KDV")).toDouble());
    // A colour error in the model is reported after the totals are already written.
    const QString renkHatasi = m_grid->sepetModeli()->renkHatasi();
    if (!renkHatasi.isEmpty())
        MesajGoster(QStringLiteral("Hata : ") + renkHatasi, TMesajTipi::Dikkat);
}

// Example: brut 1000, toplamIsk 150, kdv 170 gives Ara Toplam 850 and Genel Toplam 1020; satirIsk
// goes only to the hidden box.
void TSepetSayfasi::toplamlariYaz(double brut, double satirIsk, double toplamIsk, double kdv) {
    tutarYaz(m_numBrutTutar, brut);
    tutarYaz(m_numIskonto, toplamIsk);
    tutarYaz(m_numSatirIskTutar, satirIsk);
    tutarYaz(m_numAraToplam, brut - toplamIsk);
    tutarYaz(m_numKDV, kdv);
    tutarYaz(m_numGenelToplam, brut - toplamIsk + kdv);
}

void TSepetSayfasi::actSepetAltBosalt() {
    toplamlariYaz(0, 0, 0, 0);
    // What an empty basket can supply is nothing, not the last basket's figure.
    for (QLineEdit* kutu : {m_numKToplam, m_numKKdv, m_numKGenelToplam})
        tutarYaz(kutu, 0);
}

// An empty result leaves the previous figures; only actSepetAltBosalt puts them to 0 for an empty
// basket.
void TSepetSayfasi::karsilanabilirToplamlar() {
    TSorgu k(db(), QStringLiteral("EXEC ap_SepetKarsilanabilirTutar "
                                  ":CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
    kapsamParametreleri(k);
    k.komutSuresi(SepetKomutSuresi).ac();
    if (k.bos())
        return;
    const double toplam = k.alan(QStringLiteral("TOPLAMTUTAR")).toDouble();
    const double kdv = k.alan(QStringLiteral("KDVTUTAR")).toDouble();
    tutarYaz(m_numKToplam, toplam);
    tutarYaz(m_numKKdv, kdv);
    tutarYaz(m_numKGenelToplam, toplam + kdv);
}

// Gets the box's new state from a user click. With the grid closed or empty the tick is undone and
// nothing runs; otherwise ap_SepetTumunuSec sets ONAY to 1 or 0 across the current scope and the
// basket is read again.
void TSepetSayfasi::tumunuSec(bool secili) {
    if (!m_grid->acik() || m_grid->satirSayisi() == 0) {
        // Nothing to tick: the box goes back to how it was.
        const QSignalBlocker sessiz(m_chkSepetOnay);
        m_chkSepetOnay->setChecked(!secili);
        return;
    }
    m_chkSepetOnay->setText(secili ? TumunuSec : TumunuBosalt);
    TSorgu sec(db(), QStringLiteral("EXEC ap_SepetTumunuSec "
                                    ":CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:ONAY"));
    kapsamParametreleri(sec);
    sec.param(QStringLiteral("ONAY"), secili ? 1 : 0);
    sec.komutSuresi(SepetKomutSuresi).ac();
    actSepetOpenExecute();
}

// The key is read from the row before the query because reading the basket again rebuilds the
// rows.
void TSepetSayfasi::onayYaz(int satir, bool onay) {
    const int anahtar = m_grid->deger(satir, QStringLiteral("INCKEYNO")).toInt();
    try {
        TSorgu sec(db(), QStringLiteral("EXEC ap_SepetSec :INCKEYNO,:SP_ONAY"));
        sec.param(QStringLiteral("INCKEYNO"), anahtar)
            .param(QStringLiteral("SP_ONAY"), onay ? 1 : 0)
            .komutSuresi(SepetKomutSuresi)
            .ac();
    } catch (...) {
        // A row another user deleted meanwhile: the basket shows what is left.
        actSepetOpenExecute();
        // The error still goes up after the grid has been refreshed.
        throw;
    }
    actSepetOpenExecute();
}

// With no rows no question is asked; the whole current scope is deleted on the server.
void TSepetSayfasi::actSepetSilExecute() {
    if (!m_grid->acik() || m_grid->satirSayisi() == 0)
        return;
    if (!OnayAl(QStringLiteral("Sepet silinecektir,Eminmisiniz?")))
        return;
    try {
        TSorgu sil(db(), QStringLiteral("EXEC ap_SepetDelete "
                                        ":CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
        kapsamParametreleri(sil);
        sil.komutSuresi(SepetKomutSuresi).ac();
    } catch (...) {
        actSepetOpenExecute();
        throw;
    }
    actSepetOpenExecute();
}

// Deletes the grid's current key, whatever row the request came from.
void TSepetSayfasi::satirSil() {
    if (!m_grid->satirVar())
        return;
    if (!OnayAl(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    TSorgu sil(db(), QStringLiteral("EXEC ap_SepetDeleteID :KEY"));
    sil.param(QStringLiteral("KEY"), m_grid->gecerliAnahtar()).komutSuresi(SepetKomutSuresi).ac();
    actSepetOpenExecute();
}

// The current row's stock code is opened in SiparisEkle in "sepet" mode; the basket is read again
// only when that operation returns true.
void TSepetSayfasi::miktarDegistir() {
    if (!m_grid->satirVar())
        return;
    const QString kod =
        m_grid->deger(m_grid->gecerliSatir(), QStringLiteral("stok_kodu")).toString();
    if (islemCalistir(QStringLiteral("SiparisEkle"), {kod, QStringLiteral("sepet")}))
        actSepetOpenExecute();
}

// Passes the current customer and "1" or "0" for the scope to the operation that moves the rows.
void TSepetSayfasi::farkliCariyeAktar() {
    if (!m_grid->satirVar())
        return;
    const TProgramUser& u = *context().user;
    if (islemCalistir(
            QStringLiteral("SepetCariDegistir"),
            {u.CariKodu, u.Cariisim, tumSepet() ? QStringLiteral("1") : QStringLiteral("0")}))
        actSepetOpenExecute();
}

// Chooses by column: the equivalents column opens the equivalents window, the picture column opens
// the picture viewer, and any other column opens SiparisEkle for the row's stock code.
void TSepetSayfasi::ciftTiklandi(const QString& kolonAdi, int satir) {
    const QString kod = m_grid->deger(satir, QStringLiteral("stok_kodu")).toString();
    if (kolonAdi == QLatin1String("grdv_spt_Muadil")) {
        // From the basket always the window, with the basket's status and balance columns.
        TMuadilArgumanlari m;
        m.stokKodu = kod;
        m.muadilKodu = m_grid->deger(satir, QStringLiteral("muadil_kod")).toString();
        m.sepettenMi = true;
        m.kolonlarVar = true;
        // The suffixes "", "1" and "2" pick the three stock-status and balance columns whose
        // visibility and titles go to the window.
        const QString ekler[3] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
        for (int i = 0; i < 3; ++i) {
            m.durum[i] = m_grid->kolonGorunurMu(QStringLiteral("grdv_Spt_stokdurum") + ekler[i]);
            m.bakiye[i] = m_grid->kolonGorunurMu(QStringLiteral("Grdv_Spt_Bakiye") + ekler[i]);
            m.bakiyeBasligi[i] = m_grid->kolonBasligi(QStringLiteral("Grdv_Spt_Bakiye") + ekler[i]);
        }
        m.fabrika = m_grid->kolonGorunurMu(QStringLiteral("grdSepetViewFabrikaStok"));
        if (islemCalistir(QStringLiteral("MuadilleriGoster"), m.argumanlar()))
            actSepetOpenExecute();
    } else if (kolonAdi == QLatin1String("grdSepetViewResim")) {
        // The pictures step through the basket.
        TResimArgumanlari r;
        r.stokKodu = kod;
        r.stokAdi = m_grid->deger(satir, QStringLiteral("STOK_ADI")).toString();
        // The viewer gets every row's code and name and starts at the clicked row.
        r.sira = satir;
        for (int i = 0; i < m_grid->satirSayisi(); ++i)
            r.liste.append({m_grid->deger(i, QStringLiteral("stok_kodu")).toString(),
                            m_grid->deger(i, QStringLiteral("STOK_ADI")).toString()});
        // Pictures change nothing, so the basket is not read again.
        islemCalistir(QStringLiteral("ResimGoster"), r.argumanlar());
    } else if (islemCalistir(QStringLiteral("SiparisEkle"), {kod, QStringLiteral("sepet")})) {
        actSepetOpenExecute();
    }
}

// Uses context().data directly, so it needs data to be loaded.
void TSepetSayfasi::AyarYuklendi(const TProperties& ayarlar) {
    m_pnlCari->setVadeGecmisGun(ayarlar.Vade_GecmisGun);
    m_rdoSevkiyatYeri->LoadShippingPlaces(context().data->dbSirket(), ayarlar.IsCokluSube);
    m_rdoSevkiyatYeri->setVisible(ayarlar.IsCokluSube);
    m_karsilanabilir = ayarlar.SepetKarsilanabilir;
    m_grpKarsilanabilir->setVisible(m_karsilanabilir);
}

void TSepetSayfasi::AyarlariUygula(const TProperties& p) {
    // The four stock-status columns and the four balance columns with the same suffix share one
    // caption.
    const std::pair<const char*, const QString*> depolar[] = {
        {"", &p.StokDurumCaption},
        {"1", &p.StokDurumCaption1},
        {"2", &p.StokDurumCaption2},
        {"3", &p.StokDurumCaption3},
    };
    for (const auto& [ek, baslik] : depolar) {
        m_grid->kolonBasligi(QStringLiteral("grdv_Spt_stokdurum") + QLatin1String(ek), *baslik);
        m_grid->kolonBasligi(QStringLiteral("Grdv_Spt_Bakiye") + QLatin1String(ek), *baslik);
    }
    // The seven discount columns take their titles in order from IskKolon1 to IskKolon7; the sixth
    // slot is the campaign column.
    const char* iskontolar[] = {"grdv_Spt_isk1", "grdv_spt_isk2", "grdv_spt_isk3",
                                "grdv_spt_isk4", "grdv_spt_isk5", "grdv_spt_KmpIsk",
                                "grdv_spt_isk7"};
    const QString* adlar[] = {&p.IskKolon1, &p.IskKolon2, &p.IskKolon3, &p.IskKolon4,
                              &p.IskKolon5, &p.IskKolon6, &p.IskKolon7};
    for (int i = 0; i < 7; ++i)
        m_grid->kolonBasligi(QLatin1String(iskontolar[i]), *adlar[i]);
    // The pocket discount and moving rows to another customer are the representatives'.
    const TProgramUser* u = context().user;
    const bool plasiyer = u && u->plasiyerMi();
    m_grid->kolonGorunurlugu(QStringLiteral("grdv_spt_CepIsk"), plasiyer);
    // If the grid has no menu action with this name, nothing changes.
    if (auto* aktar =
            m_grid->findChild<QAction*>(QStringLiteral("mmSeciliurunleriFarkliCariyeaktar")))
        aktar->setVisible(plasiyer);
}

void TSepetSayfasi::ogeGorunurlugu(const QString& ad, bool gorunur) {
    m_grid->kolonGorunurlugu(ad, gorunur);
}

void TSepetSayfasi::ogeBasligi(const QString& ad, const QString& baslik) {
    m_grid->kolonBasligi(ad, baslik);
}

void TSepetSayfasi::firmaAyarlariniUygula() {
    m_grid->firmaAyarlariniUygula();
}

// Forces the whole-basket scope, which stays selected afterwards, and reads the server before
// counting the rows.
bool TSepetSayfasi::SepetDoluMu() {
    // The whole basket of the customer counts, whoever wrote it.
    m_kapsam->button(1)->setChecked(true);
    actSepetOpenExecute();
    return m_grid->satirSayisi() > 0;
}

// Runs only after login: it reports the user type, reads the basket, then loads the customer list
// if that is visible.
void TSepetSayfasi::sayfaAcildi() {
    if (!girisVar())
        return;
    islemCalistir(QStringLiteral("ProgramAktifMi"),
                  {QString::number(context().user->KullaniciTipi)});
    actSepetOpenExecute();
    if (m_pnlCari->isVisibleTo(this))
        m_pnlCari->CariListesiYukle();
}
