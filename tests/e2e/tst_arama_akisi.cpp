// The product search inside the real main window: what the start sequence prepares (filter
// lists, column layout, this company's look), a search from the quick text to the log row,
// a saved layout reaching the grid, and a change of customer.
#include "app/TApplication.h"
#include "app/WorkAreaPages.h"
#include "catalogue/TAramaGridi.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/TWorkAreaPage.h"
#include "shell/URehber.h"
#include "shell/uBaseRehberForm.h"
#include "shell/uListeMain.h"
#include "support/AnaPencereGirisi.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TstAramaAkisi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void bayiBaslangictaAramayaHazir();
    void hizliAramaSonucVeKayit();
    void kaydedilenDuzenGrideGelir();
    void depoSayisiKolonlariBelirler_data();
    void depoSayisiKolonlariBelirler();
    void plasiyerCariDegisince();

private:
    std::unique_ptr<TfrmListeMain> girisYap(int mod, const QString& kod);
    TAramaGridi* grid(TfrmListeMain& ana) {
        return ana.findChild<TAramaGridi*>(QStringLiteral("grdAramaView"));
    }
    int aramaKaydi(const QString& kullanici);
    void ara(TfrmListeMain& ana, const QString& metin);

    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    std::unique_ptr<QTemporaryDir> m_klasor;
};

void TstAramaAkisi::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
}

void TstAramaAkisi::init() {
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_klasor = std::make_unique<QTemporaryDir>();
}

void TstAramaAkisi::cleanup() {
    TRehber::gostericiKur(nullptr);
    TSorgu(m_vt->db(), QStringLiteral("UPDATE tb_ayarlar SET STOKBAKIYECOLON = 3")).calistir();
    TSorgu(m_vt->db(),
           QStringLiteral("UPDATE tb_carisabit SET kl_stok_adi = 1 WHERE cari_kod = '120.01.001'"))
        .calistir();
}

std::unique_ptr<TfrmListeMain> TstAramaAkisi::girisYap(int mod, const QString& kod) {
    auto ana = TestAnaPenceresi(m_klasor->path(), *m_vt, mod, mod == 1 ? 1 : 0, WorkAreaPages());
    if (!AnaPencereyeGir(*ana, *m_dialoglar, kod))
        qFatal("login of %s failed", qPrintable(kod));
    // The demo dealer starts with his overdue debt in front of him.
    const QStringList uyarilar = BaslangicUyarilariniGec(*ana, *m_dialoglar);
    if (kod == QLatin1String("120.01.001") && uyarilar != QStringList{DemoBayiVadeUyarisi()})
        qFatal("start messages of %s: %s", qPrintable(kod), qPrintable(uyarilar.join('|')));
    return ana;
}

int TstAramaAkisi::aramaKaydi(const QString& kullanici) {
    TSorgu s(m_vt->db(), QStringLiteral("SELECT count(*) AS adet FROM TB_ARAMA WHERE KULLID = :K"));
    s.param(QStringLiteral("K"), kullanici).ac();
    return s.alan(QStringLiteral("adet")).toInt();
}

void TstAramaAkisi::ara(TfrmListeMain& ana, const QString& metin) {
    ana.findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(metin);
    ana.findChild<QAction*>(QStringLiteral("actBul"))->trigger();
}

void TstAramaAkisi::bayiBaslangictaAramayaHazir() {
    auto ana = girisYap(1, QStringLiteral("120.01.001"));
    // The three lists of the start sequence, each after its empty or blank item.
    for (const char* ad : {"cmbMarka", "cmbAracMarka", "cmbAna"})
        QVERIFY2(ana->findChild<QComboBox*>(QLatin1String(ad))->count() > 1, ad);
    // The dealer's own layout and its caption for the selling price.
    TAramaGridi* g = grid(*ana);
    for (const char* ad : {"grdAramaViewstokkodu", "grdAramaViewStokAdi", "grdAramaViewStokIcon"})
        QVERIFY2(g->kolonGorunurMu(QLatin1String(ad)), ad);
    QCOMPARE(g->kolonBasligi(QStringLiteral("grdAramaViewSizinFiat")),
             QStringLiteral("RAF FİYATI"));
    // This company's look: the view switch shown, the stock button and the representatives'
    // stock movements hidden for a dealer.
    QVERIFY(!ana->findChild<QToolButton*>(QStringLiteral("btnGorunum"))->isHidden());
    QVERIFY(!ana->findChild<QAction*>(QStringLiteral("btnStokAction"))->isVisible());
    QVERIFY(!ana->findChild<QAction*>(QStringLiteral("mmStokHareket"))->isVisible());
}

void TstAramaAkisi::hizliAramaSonucVeKayit() {
    auto ana = girisYap(1, QStringLiteral("120.01.001"));
    const int once = aramaKaydi(QStringLiteral("120.01.001"));
    // The manufacturer code typed without its separators finds the part first.
    ara(*ana, QStringLiteral("4A12345"));
    TAramaGridi* g = grid(*ana);
    QVERIFY(g->satirSayisi() > 0);
    QCOMPARE(g->deger(0, QStringLiteral("stok_kodu")).toString(), QStringLiteral("VLM-NVF-10001"));
    QVERIFY(m_dialoglar->mesajlar.isEmpty());

    TSorgu kayit(m_vt->db(),
                 QStringLiteral("SELECT KISIT1, SONUC, LOGINID, TERMINALNO FROM TB_ARAMA "
                                "WHERE KULLID = '120.01.001' ORDER BY ID DESC LIMIT 1"));
    kayit.ac();
    QCOMPARE(aramaKaydi(QStringLiteral("120.01.001")), once + 1);
    QCOMPARE(kayit.alan(QStringLiteral("KISIT1")).toString(),
             QStringLiteral("[Hızlı Arama]->{4A12345} "));
    QCOMPARE(kayit.alan(QStringLiteral("SONUC")).toInt(), g->satirSayisi());
    QCOMPARE(kayit.alan(QStringLiteral("LOGINID")).toInt(), ana->BaglantiID());
    QCOMPARE(kayit.alan(QStringLiteral("TERMINALNO")).toInt(), 1);

    // Nothing found: the message names the text.
    ara(*ana, QStringLiteral("QQZZXXWW"));
    QCOMPARE(g->satirSayisi(), 0);
    QCOMPARE(m_dialoglar->mesajlar.size(), 1);
    QCOMPARE(m_dialoglar->mesajlar.first().first,
             QStringLiteral(" QQZZXXWW aramalı  ürün bulunamadı.. "));
}

void TstAramaAkisi::kaydedilenDuzenGrideGelir() {
    auto ana = girisYap(1, QStringLiteral("120.01.001"));
    TAramaGridi* g = grid(*ana);
    QVERIFY(g->kolonGorunurMu(QStringLiteral("grdAramaViewStokAdi")));
    TSorgu(m_vt->db(),
           QStringLiteral("UPDATE tb_carisabit SET kl_stok_adi = 0 WHERE cari_kod = '120.01.001'"))
        .calistir();
    // The settings window's save ends with the grid telling the page, the page the shell.
    emit g->duzenDegisti();
    QVERIFY(!g->kolonGorunurMu(QStringLiteral("grdAramaViewStokAdi")));
}

void TstAramaAkisi::depoSayisiKolonlariBelirler_data() {
    QTest::addColumn<int>("depo");
    QTest::addColumn<QList<bool>>("gorunur"); // status columns 1..3, then balances 1..3
    QTest::newRow("bir depo") << 1 << QList<bool>{true, false, false, true, false, false};
    QTest::newRow("iki depo") << 2 << QList<bool>{true, true, false, true, true, false};
    QTest::newRow("üç depo") << 3 << QList<bool>{true, true, true, true, true, true};
}

void TstAramaAkisi::depoSayisiKolonlariBelirler() {
    QFETCH(int, depo);
    QFETCH(QList<bool>, gorunur);
    TSorgu(m_vt->db(), QStringLiteral("UPDATE tb_ayarlar SET STOKBAKIYECOLON = :D"))
        .param(QStringLiteral("D"), depo)
        .calistir();
    auto ana = girisYap(1, QStringLiteral("120.01.001"));
    TAramaGridi* g = grid(*ana);
    const QStringList kolonlar = {
        QStringLiteral("grdAramaViewStokDurumu"),  QStringLiteral("grdAramaViewStokDurumu1"),
        QStringLiteral("grdAramaViewStokDurumu2"), QStringLiteral("grdAramaViewBakiye"),
        QStringLiteral("grdAramaViewBakiye1"),     QStringLiteral("grdAramaViewBakiye2")};
    for (int i = 0; i < kolonlar.size(); ++i)
        QVERIFY2(g->kolonGorunurMu(kolonlar.at(i)) == gorunur.at(i), qPrintable(kolonlar.at(i)));
    QVERIFY(!g->kolonGorunurMu(QStringLiteral("grdAramaViewStokDurumu3")));
}

void TstAramaAkisi::plasiyerCariDegisince() {
    // The representative takes the dealer of the demo by its name.
    TRehber::gostericiKur([](TBaseRehberForm& pencere) {
        pencere.show();
        if (auto* kutu = pencere.findChild<QLineEdit*>(QStringLiteral("cari_isim")))
            kutu->setText(QStringLiteral("Şahin Oto Yedek Parça Ltd. Şti."));
        pencere.Bul();
        pencere.Sec();
        return pencere.result();
    });
    auto ana = girisYap(0, QStringLiteral("plasiyer2"));
    TProgramUser& u = *ana->context().user;
    QCOMPARE(u.CariKodu, QStringLiteral("120.01.001"));
    QVERIFY(ana->findChild<QAction*>(QStringLiteral("mmStokHareket"))->isVisible());

    ara(*ana, QStringLiteral("VLM-NVF-10001"));
    TAramaGridi* g = grid(*ana);
    QCOMPARE(g->satirSayisi(), 1);
    const double ilkFiyat = g->deger(0, QStringLiteral("netmaliyet")).toDouble();
    // A representative's searches are logged under his own code, whoever the customer.
    const int once = aramaKaydi(QStringLiteral("plasiyer2"));

    // Another customer with the criteria still set: the search runs again for him.
    u.MusteriYukle(ana->dataModul()->dbSirket(), QStringLiteral("120.02.001"));
    QCOMPARE(aramaKaydi(QStringLiteral("plasiyer2")), once + 1);
    QCOMPARE(g->satirSayisi(), 1);
    QVERIFY(g->deger(0, QStringLiteral("netmaliyet")).toDouble() != ilkFiyat);

    // Opening the customer selection clears the search first; with no criteria left, the
    // next customer change leaves the grid empty.
    TRehber::gostericiKur([](TBaseRehberForm&) { return int(QDialog::Rejected); });
    ana->findChild<QAction*>(QStringLiteral("ackCariSecim"))->trigger();
    QVERIFY(ana->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->text().isEmpty());
    QVERIFY(!g->acik());
    u.MusteriYukle(ana->dataModul()->dbSirket(), QStringLiteral("120.01.001"));
    QVERIFY(!g->acik());
    QCOMPARE(aramaKaydi(QStringLiteral("plasiyer2")), once + 1);
}

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TstAramaAkisi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_arama_akisi.moc"
