/*
 * Builds the orders page: a tab widget holding the pending and approved order lists and a balance
 * tab with a date range, a fetch button, an operations action and the balance grid. Nothing is
 * read when the page is built. Opening the page, switching tabs while the page is in front, or a
 * customer change while it is in front all go through sekmeyiYukle, which loads only the current
 * tab and only after login. Basket writes go through a TSiparisKaydedici made anew for each call.
 * Each press gets a fresh request id, and the balance list is re-read after the write.
 */
#include "orders/TSiparisSayfasi.h"

#include "core/DialogService.h"
#include "core/TAdliIslemler.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "orders/SiparisPencereleri.h"
#include "orders/TSiparisBakiyeGridi.h"
#include "orders/TSiparisGonderici.h"
#include "orders/TSiparisKaydedici.h"
#include "orders/TSiparisListesi.h"
#include "orders/TSiparisModeli.h"
#include "shell/IslemeBagla.h"
#include "urun/TStokIpuclari.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pending-orders header grid: number, date, grand total and the order message.
TGridTanimi bekleyenSiparisKolonlari() {
    TGridTanimi t;
    t.kolonlar = {{QStringLiteral("Siparis No"), QStringLiteral("siparis_no"), 80},
                  {QStringLiteral("Tarih"), QStringLiteral("tarih"), 120},
                  {QStringLiteral("Genel Toplam"), QStringLiteral("genel_toplam"), 110, true},
                  {QStringLiteral("Mesaj"), QStringLiteral("siparis_not"), 400}};
    return t;
}

// Approved-orders header grid adds the integration number, approver, transferer, transfer date and
// the reply to the pending columns.
TGridTanimi onaylanmisSiparisKolonlari() {
    TGridTanimi t;
    t.kolonlar = {{QStringLiteral("Siparis No"), QStringLiteral("siparis_no"), 80},
                  {QStringLiteral("Tarih"), QStringLiteral("tarih"), 120},
                  {QStringLiteral("Entegre No"), QStringLiteral("entegre_no"), 130},
                  {QStringLiteral("Onaylayan"), QStringLiteral("onaylayan"), 90},
                  {QStringLiteral("Aktaran"), QStringLiteral("AKTARAN"), 90},
                  {QStringLiteral("Aktarım Tarihi"), QStringLiteral("onay_tarih"), 120},
                  {QStringLiteral("Genel Toplam"), QStringLiteral("genel_toplam"), 110, true},
                  {QStringLiteral("Mesaj"), QStringLiteral("siparis_not"), 220},
                  {QStringLiteral("Yanıt"), QStringLiteral("siparis_yanit"), 220}};
    return t;
}

// Stock columns shared by both line grids, so both start with the same three columns in the same
// order.
QList<TKolonTanimi> stokKolonlari() {
    return {{QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 130},
            {QStringLiteral("Stok Adı"), QStringLiteral("stok_adi"), 240},
            {QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 110}};
}

// Amount columns shared by both line grids; only the quantity column lacks the fourth value true.
QList<TKolonTanimi> tutarKolonlari() {
    return {{QStringLiteral("Miktar"), QStringLiteral("miktar"), 60},
            {QStringLiteral("Net Fiyat"), QStringLiteral("net_fiat"), 100, true},
            {QStringLiteral("Net Tutar"), QStringLiteral("nettutar"), 100, true},
            {QStringLiteral("Kdv Dahil Net Tutar "), QStringLiteral("kdvnettutar"), 120, true}};
}

// Pending lines: three stock columns, then four amount columns, seven in all.
TGridTanimi bekleyenSatirKolonlari() {
    TGridTanimi t;
    t.kolonlar = stokKolonlari() + tutarKolonlari();
    return t;
}

// Approved lines place the saved-by and sent-by columns between the stock and amount groups: 3 + 2
// + 4 = 9 columns.
TGridTanimi onaylanmisSatirKolonlari() {
    TGridTanimi t;
    t.kolonlar = stokKolonlari();
    t.kolonlar.append({QStringLiteral("Kaydeden"), QStringLiteral("KAYIT_ID"), 90});
    t.kolonlar.append({QStringLiteral("Gönderen"), QStringLiteral("GONDEREN_ID"), 90});
    t.kolonlar += tutarKolonlari();
    return t;
}

// The object name given here is also the prefix of the matching today button's name, e.g.
// "dtSipBas" gives "dtSipBasBugun".
QDateEdit* tarihKutusu(const char* ad, QWidget* ust) {
    auto* kutu = new QDateEdit(ust);
    kutu->setObjectName(QLatin1String(ad));
    kutu->setCalendarPopup(true);
    kutu->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    kutu->setMinimumWidth(110);
    return kutu;
}

} // namespace

// The widgets are built first, so the registrations that follow can reach a complete page.
TSiparisSayfasi::TSiparisSayfasi(TAppContext& context, QWidget* parent)
    : TWorkAreaPage(QStringLiteral("tabSiparis"), context, parent) {
    arayuzuKur();
    SiparisPencereleriKaydet(context, this);
    TSiparisGonderici::Kaydet(context, this);
    if (context.islemler)
        context.islemler->kaydet(QStringLiteral("SiparisBakiyeGoster"),
                                 [sayfa = QPointer(this)](const QStringList&) {
                                     if (sayfa)
                                         sayfa->SiparisBakiyeGoster();
                                 });
    // The reload runs only while this page is in front, so a customer switch elsewhere costs no
    // query.
    if (context.user)
        connect(context.user, &TProgramUser::cariDegisti, this, [this] {
            // Another customer's orders are read when the page shows next.
            if (sayfaOnde())
                sekmeyiYukle();
        });
}

void TSiparisSayfasi::arayuzuKur() {
    m_pgcSiparis = new QTabWidget(this);
    m_pgcSiparis->setObjectName(QStringLiteral("pgcSiparis"));
    // Both lists are the same class; the first argument and the column sets are what separate
    // pending from approved orders.
    m_bekleyen =
        new TSiparisListesi(QStringLiteral("H"), QStringLiteral("grdOnaylanmamisSiparis"),
                            bekleyenSiparisKolonlari(), bekleyenSatirKolonlari(), m_pgcSiparis);
    m_bekleyen->setObjectName(QStringLiteral("tab_bekleyensiparistakibi"));
    m_onaylanmis =
        new TSiparisListesi(QStringLiteral("E"), QStringLiteral("Grid"),
                            onaylanmisSiparisKolonlari(), onaylanmisSatirKolonlari(), m_pgcSiparis);
    m_onaylanmis->setObjectName(QStringLiteral("tab_onaylanmissiparistakibi"));
    m_pgcSiparis->addTab(m_bekleyen, QStringLiteral("Onaylanmamış Siparişler"));
    m_pgcSiparis->addTab(m_onaylanmis, QStringLiteral("Onaylanmış Siparişler"));
    m_tabBakiye = bakiyeSekmesi();
    m_pgcSiparis->addTab(m_tabBakiye, QStringLiteral("Sipariş Bakiyeleri"));
    // Each list gets its own handler that captures that list, so re-adding reads the focused order
    // of the list that asked.
    for (TSiparisListesi* liste : {m_bekleyen, m_onaylanmis})
        connect(liste, &TSiparisListesi::oncekiSiparisIstendi, this,
                [this, liste] { oncekiSiparisiSepeteEkle(liste); });
    // A tab switch loads the newly shown tab only while the page is in front; otherwise
    // sayfaAcildi loads it when the page opens.
    connect(m_pgcSiparis, &QTabWidget::currentChanged, this, [this] {
        if (sayfaOnde())
            sekmeyiYukle();
    });

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(m_pgcSiparis);
}

QWidget* TSiparisSayfasi::bakiyeSekmesi() {
    auto* sekme = new QWidget(m_pgcSiparis);
    sekme->setObjectName(QStringLiteral("tab_SiparisBakiye"));
    // The default range covers two calendar years: for year Y, from 1 January of Y-1 to 31
    // December of Y.
    const int buYil = QDate::currentDate().year();
    m_dtSipBas = tarihKutusu("dtSipBas", sekme);
    m_dtSipBas->setDate(QDate(buYil - 1, 1, 1));
    m_dtSipBit = tarihKutusu("dtSipBit", sekme);
    m_dtSipBit->setDate(QDate(buYil, 12, 31));

    auto* ust = new QHBoxLayout;
    for (const auto& [baslik, kutu] :
         {std::pair{"Başlangıç Tarihi", m_dtSipBas}, std::pair{"Bitiş Tarihi", m_dtSipBit}}) {
        auto* etiket = new QLabel(QString::fromUtf8(baslik), sekme);
        etiket->setBuddy(kutu);
        auto* bugun = new QToolButton(sekme);
        bugun->setObjectName(kutu->objectName() + QStringLiteral("Bugun"));
        bugun->setText(QStringLiteral("Bugün"));
        // The box is copied so the lambda can capture it; using it as the connection context ends
        // the connection with the box.
        QDateEdit* hedef = kutu;
        connect(bugun, &QToolButton::clicked, hedef,
                [hedef] { hedef->setDate(QDate::currentDate()); });
        ust->addWidget(etiket);
        ust->addWidget(kutu);
        ust->addWidget(bugun);
        ust->addSpacing(12);
    }
    m_btnSiparisGetir = new QPushButton(QStringLiteral("Getir"), sekme);
    m_btnSiparisGetir->setObjectName(QStringLiteral("btnSiparisGetir"));
    m_btnSiparisGetir->setMinimumWidth(90);
    connect(m_btnSiparisGetir, &QPushButton::clicked, this, &TSiparisSayfasi::btnSiparisGetirClick);
    ust->addWidget(m_btnSiparisGetir);

    m_actSiparisIslem = new QAction(QStringLiteral("Sipariş İşlemleri"), this);
    m_actSiparisIslem->setObjectName(QStringLiteral("actSiparisIslem"));
    // The balance operations window belongs to the sales-support part; usable once offered.
    IslemeBagla(context().islemler, m_actSiparisIslem, QStringLiteral("SiparisBakiyeIslem"));
    connect(m_actSiparisIslem, &QAction::triggered, this, &TSiparisSayfasi::siparisIslemleri);
    // The button mirrors the action: it copies the enabled state now and follows enabledChanged
    // later. It triggers the action on click and starts hidden until the user turns out to be a
    // plasiyer.
    m_btnSiparisIslem = new QPushButton(m_actSiparisIslem->text(), sekme);
    m_btnSiparisIslem->setObjectName(QStringLiteral("btnSiparisIslem"));
    m_btnSiparisIslem->setMinimumWidth(130);
    m_btnSiparisIslem->setEnabled(m_actSiparisIslem->isEnabled());
    m_btnSiparisIslem->setVisible(false);
    connect(m_actSiparisIslem, &QAction::enabledChanged, m_btnSiparisIslem, &QWidget::setEnabled);
    connect(m_btnSiparisIslem, &QPushButton::clicked, m_actSiparisIslem, &QAction::trigger);
    ust->addWidget(m_btnSiparisIslem);
    ust->addStretch(1);

    m_grdSiparisBakiye = new TSiparisBakiyeGridi(context(), sekme);
    connect(m_grdSiparisBakiye, &TSiparisBakiyeGridi::sepeteEkleIstendi, this,
            &TSiparisSayfasi::bakiyeyiSepeteEkle);
    connect(m_grdSiparisBakiye, &TSiparisBakiyeGridi::muadilTiklandi, this,
            &TSiparisSayfasi::muadilTiklandi);

    auto* duzen = new QVBoxLayout(sekme);
    duzen->setContentsMargins(4, 4, 4, 4);
    duzen->addLayout(ust);
    duzen->addWidget(m_grdSiparisBakiye, 1);
    return sekme;
}

// Every check is needed because later code dereferences user and data once this returns true.
bool TSiparisSayfasi::girisVar() const {
    const TAppContext& c = context();
    return c.user && c.data && c.durum && c.durum->girisOK;
}

bool TSiparisSayfasi::sayfaOnde() const {
    const TAppContext& c = context();
    return c.durum && c.durum->aktifSekme == objectName();
}

// Without a data module an invalid default QSqlDatabase is returned, so queries get no connection.
QSqlDatabase TSiparisSayfasi::db() const {
    return context().data ? context().data->dbSirket() : QSqlDatabase();
}

// Gives false both when there is no operation registry and when the call itself reports failure.
bool TSiparisSayfasi::islemCalistir(const QString& ad, const QStringList& argumanlar) const {
    return context().islemler && context().islemler->calistir(ad, argumanlar);
}

// Dereferences user without a check; callers must pass girisVar first.
QString TSiparisSayfasi::gonderenId() const {
    const TProgramUser& u = *context().user;
    return u.plasiyerMi() ? u.PlasiyerKodu : u.CariKodu;
}

void TSiparisSayfasi::AyarlariUygula(const TProperties&) {
    if (context().user)
        m_btnSiparisIslem->setVisible(context().user->plasiyerMi());
}

void TSiparisSayfasi::sayfaAcildi() {
    sekmeyiYukle();
}

// Only the visible tab is read: one of the two order lists, or the balance tab through the fetch
// button's handler.
void TSiparisSayfasi::sekmeyiYukle() {
    if (!girisVar())
        return;
    QWidget* sekme = m_pgcSiparis->currentWidget();
    if (sekme == m_bekleyen || sekme == m_onaylanmis)
        siparisleriYukle(static_cast<TSiparisListesi*>(sekme));
    else if (sekme == m_tabBakiye)
        btnSiparisGetirClick();
}

void TSiparisSayfasi::siparisleriYukle(TSiparisListesi* liste) {
    liste->yukle(db(), context().user->CariKodu);
}

// Each run also refreshes the operations button's visibility. Both dates go to the procedure as
// midnight of the chosen day.
void TSiparisSayfasi::btnSiparisGetirClick() {
    if (!girisVar())
        return;
    m_btnSiparisIslem->setVisible(context().user->plasiyerMi());
    TSorgu sorgu(db(), QStringLiteral("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"));
    sorgu.param(QStringLiteral("CARKODS"), context().user->CariKodu)
        .param(QStringLiteral("ILKTARIH"), QDateTime(m_dtSipBas->date(), QTime(0, 0)))
        .param(QStringLiteral("SONTARIH"), QDateTime(m_dtSipBit->date(), QTime(0, 0)))
        .ac();
    m_grdSiparisBakiye->yukle(sorgu.satirlar());
}

// Fetching through click() returns early when not logged in. The tab switch and the request to
// show this page happen only when the grid then has rows.
void TSiparisSayfasi::SiparisBakiyeGoster() {
    m_btnSiparisGetir->click();
    if (m_grdSiparisBakiye->satirSayisi() == 0)
        return;
    m_pgcSiparis->setCurrentWidget(m_tabBakiye);
    islemCalistir(QStringLiteral("SayfayaGec"), {objectName()});
}

// Nothing runs on an empty balance grid.
void TSiparisSayfasi::siparisIslemleri() {
    if (!girisVar() || m_grdSiparisBakiye->satirSayisi() == 0)
        return;
    islemCalistir(QStringLiteral("SiparisBakiyeIslem"), {});
}

// Passes the clicked row's stock code and equivalent code, in that order.
void TSiparisSayfasi::muadilTiklandi(int satir) {
    islemCalistir(QStringLiteral("MuadilleriGoster"),
                  {m_grdSiparisBakiye->deger(satir, QStringLiteral("stok_kodu")).toString(),
                   m_grdSiparisBakiye->deger(satir, QStringLiteral("muadil_kod")).toString()});
}

// Confirmation comes before the focused-order check, so a yes with no order or an empty list ends
// with nothing saved and no message.
void TSiparisSayfasi::oncekiSiparisiSepeteEkle(TSiparisListesi* liste) {
    if (!girisVar())
        return;
    if (!OnayAl(QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?")))
        return;
    const int siparisNo = liste->gecerliSiparisNo();
    if (liste->siparisSayisi() == 0 || siparisNo <= 0)
        return;
    const TProgramUser& u = *context().user;
    TSiparisIstegi istek;
    istek.plasiyerMi = u.Plasiyermi;
    istek.plasiyerKodu = u.PlasiyerKodu;
    istek.terminalNo = u.TerninalNo;
    istek.gonderenId = gonderenId();
    // One id per press: a repeat after a lost connection answers what the first call did.
    istek.talepId = TSiparisKaydedici::YeniTalepId();
    kaydedici().SiparisiSepeteEkle(siparisNo, istek);
    MesajGoster(QStringLiteral("Siparişin tüm kalemleri sepete eklendi"), TMesajTipi::Olumlu);
}

// Each call builds a fresh saver on the company database, with a callback that checks the
// connection through the data module.
TSiparisKaydedici TSiparisSayfasi::kaydedici() const {
    TDataListeModul* data = context().data;
    return TSiparisKaydedici(db(), [data] { return data->BaglantiKontrol(); });
}

// True as soon as any returned row's customer code equals the session customer's; an empty result
// gives false.
bool TSiparisSayfasi::urunSepetteMi(const QString& stokKodu) const {
    // The client reads no table: who holds the product in the basket comes from the server,
    // among the customers the session may work for.
    TSorgu sorgu(db(), QStringLiteral("EXEC ap_StokSepetListesi :STOKKODU"));
    sorgu.param(QStringLiteral("STOKKODU"), stokKodu).ac();
    const QString cari = context().user->CariKodu;
    for (const QSqlRecord& satir : sorgu.satirlar()) {
        if (satir.value(QStringLiteral("CARI_KODU")).toString() == cari)
            return true;
    }
    return false;
}

// The order of steps matters: the row values are read first, then the basket check, then
// confirmation, then the row count again, and only then the save.
void TSiparisSayfasi::bakiyeyiSepeteEkle() {
    if (!girisVar())
        return;
    const int satir = m_grdSiparisBakiye->gecerliSatir();
    if (satir < 0)
        return;
    const QString stokKodu =
        m_grdSiparisBakiye->deger(satir, QStringLiteral("stok_kodu")).toString();
    const QString fisNo = m_grdSiparisBakiye->deger(satir, QStringLiteral("FISNO")).toString();
    const double kalan = m_grdSiparisBakiye->deger(satir, QStringLiteral("KALANMIK")).toDouble();
    if (urunSepetteMi(stokKodu)) {
        MesajGoster(QStringLiteral("Bu ürün daha önce sepete eklenmiş.."), TMesajTipi::Dikkat);
        return;
    }
    if (!OnayAl(QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz")))
        return;
    if (m_grdSiparisBakiye->satirSayisi() == 0)
        return;
    // The cancel record and the basket row are written together on the server.
    try {
        // On failure the list is re-read before the exception is rethrown, so the caller still
        // sees the error and the grid shows what remains.
        kaydedici().BakiyeyiSepeteEkle(context().user->CariKodu, stokKodu, fisNo,
                                       TSiparisKaydedici::YeniTalepId());
    } catch (...) {
        // A balance a colleague cancelled or delivered meanwhile: the list shows what is left.
        btnSiparisGetirClick();
        throw;
    }
    // The cancelled balance is no longer open.
    btnSiparisGetirClick();
    // The quantity shown is the remaining amount read before saving, formatted by genelSayi.
    MesajGoster(QStringLiteral("Sipariş Bakiyesi ") + stokKodu + QStringLiteral(" Kodlu stok ") +
                    TStokIpuclari::genelSayi(kalan) + QStringLiteral(" adet olarak eklendi"),
                TMesajTipi::Olumlu);
}
