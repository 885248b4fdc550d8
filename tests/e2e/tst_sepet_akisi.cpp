// The basket page inside the real main window: Ctrl+S opens it with the customer's basket, the
// exit question reads the whole basket, the start sequence's layout and rights reach its
// columns, and a representative's change of customer reads the new customer's basket.
#include "app/TApplication.h"
#include "app/WorkAreaPages.h"
#include "basket/TSepetGridi.h"
#include "catalogue/TAramaGridi.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/URehber.h"
#include "shell/uBaseRehberForm.h"
#include "shell/uListeMain.h"
#include "support/AnaPencereGirisi.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

const QString Bayi = QStringLiteral("120.01.001");
const QString DigerBayi = QStringLiteral("120.02.001");

} // namespace

class TstSepetAkisi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aramadanEnterIleSepete();
    void ctrlSSepetiAcar();
    void kapanisSorusuTumSepeti_data();
    void kapanisSorusuTumSepeti();
    void bayininKolonlari();
    void plasiyerCariDegisince();

private:
    std::unique_ptr<TfrmListeMain> girisYap(int mod, const QString& kod);
    // A row of the customer's basket written on another terminal than the test's.
    void satirEkle(const QString& cari, const QString& urun) const;
    TSepetGridi* grid(TfrmListeMain& ana) {
        return ana.findChild<TSepetGridi*>(QStringLiteral("grdSepetView"));
    }

    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    std::unique_ptr<QTemporaryDir> m_klasor;
};

void TstSepetAkisi::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
}

void TstSepetAkisi::init() {
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_klasor = std::make_unique<QTemporaryDir>();
    TSorgu(m_vt->db(), QStringLiteral("delete from tb_sepet where cari_kodu in (:A, :B)"))
        .param(QStringLiteral("A"), Bayi)
        .param(QStringLiteral("B"), DigerBayi)
        .calistir();
}

void TstSepetAkisi::cleanup() {
    TRehber::gostericiKur(nullptr);
}

std::unique_ptr<TfrmListeMain> TstSepetAkisi::girisYap(int mod, const QString& kod) {
    auto ana = TestAnaPenceresi(m_klasor->path(), *m_vt, mod, mod == 1 ? 1 : 0, WorkAreaPages());
    if (!AnaPencereyeGir(*ana, *m_dialoglar, kod))
        qFatal("login of %s failed", qPrintable(kod));
    // The demo dealer starts with his overdue debt in front of him.
    const QStringList uyarilar = BaslangicUyarilariniGec(*ana, *m_dialoglar);
    if (kod == QLatin1String("120.01.001") && uyarilar != QStringList{DemoBayiVadeUyarisi()})
        qFatal("start messages of %s: %s", qPrintable(kod), qPrintable(uyarilar.join('|')));
    return ana;
}

void TstSepetAkisi::satirEkle(const QString& cari, const QString& urun) const {
    TSorgu(m_vt->db(),
           QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, terminal_no, "
                          "kayit_id, sp_onay) values (:C, :U, 2, 9, 'baska', 1)"))
        .param(QStringLiteral("C"), cari)
        .param(QStringLiteral("U"), urun)
        .calistir();
}

// A dealer's day: a search, Enter on two rows of the result, each added in the window with a
// quantity the product allows; the basket then holds both at the search's prices.
void TstSepetAkisi::aramadanEnterIleSepete() {
    auto ana = girisYap(1, Bayi);
    ana->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("FREN"));
    ana->findChild<QAction*>(QStringLiteral("actBul"))->trigger();
    auto* arama = ana->findChild<TAramaGridi*>(QStringLiteral("grdAramaView"));
    QVERIFY(arama->satirSayisi() >= 2);
    // The result takes the keyboard, so Enter goes to the grid.
    QCOMPARE(ana->focusWidget(), static_cast<QWidget*>(arama));

    QList<int> miktarlar;
    m_dialoglar->pencereyiYonet(QStringLiteral("frmSiparisEkle"), [&](QDialog& d) {
        d.show();
        auto* miktar = d.findChild<QSpinBox*>(QStringLiteral("numMiktar"));
        const int minimum = d.findChild<QSpinBox*>(QStringLiteral("numMinSiparis"))->value();
        miktar->setValue(2 * qMax(minimum, 1));
        miktarlar << miktar->value();
        d.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->click();
        return d.result();
    });
    double araToplam = 0;
    for (int satir = 0; satir < 2; ++satir) {
        QCOMPARE(arama->gecerliSatir(), satir);
        QTest::keyClick(arama, Qt::Key_Return);
        QCOMPARE(miktarlar.size(), satir + 1);
        araToplam += qRound64(arama->deger(satir, QStringLiteral("netmaliyet")).toDouble() *
                              miktarlar.at(satir) * 100) /
                     100.0;
        QTest::keyClick(arama, Qt::Key_Down);
    }
    QCOMPARE(m_dialoglar->acilanPencereler.count(QStringLiteral("frmSiparisEkle")), 2);

    ana->findChild<QAction*>(QStringLiteral("ackSepet"))->trigger();
    TSepetGridi* g = grid(*ana);
    QCOMPARE(g->satirSayisi(), 2);
    for (int satir = 0; satir < 2; ++satir) {
        QCOMPARE(g->deger(satir, QStringLiteral("stok_kodu")).toString(),
                 arama->deger(satir, QStringLiteral("stok_kodu")).toString());
        QCOMPARE(g->deger(satir, QStringLiteral("miktar")).toInt(), miktarlar.at(satir));
    }
    const auto tutar = [&ana](const char* ad) {
        return ana->findChild<QLineEdit*>(QLatin1String(ad))->property("tutar").toDouble();
    };
    QVERIFY(qAbs(tutar("numAraToplam") - araToplam) < 0.005);
    QVERIFY(tutar("numKDV") > 0);
    QVERIFY(qAbs(tutar("numGenelToplam") - (tutar("numAraToplam") + tutar("numKDV"))) < 0.005);
    QVERIFY(qAbs(tutar("numAraToplam") - (tutar("numBrutTutar") - tutar("numIskonto"))) < 0.005);
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
}

void TstSepetAkisi::ctrlSSepetiAcar() {
    satirEkle(Bayi, QStringLiteral("VLM-NVF-10001"));
    auto ana = girisYap(1, Bayi);
    QCOMPARE(ana->aktifSekme(), QStringLiteral("tabArama"));
    auto* kisayol = ana->findChild<QAction*>(QStringLiteral("ackSepet"));
    QVERIFY(kisayol);
    QCOMPARE(kisayol->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    kisayol->trigger();
    QCOMPARE(ana->aktifSekme(), QStringLiteral("tabSepet"));
    QVERIFY(ana->findChild<QToolButton*>(QStringLiteral("btnSepet"))->isChecked());
    QCOMPARE(grid(*ana)->satirSayisi(), 1);
    QVERIFY(
        ana->findChild<QLineEdit*>(QStringLiteral("numGenelToplam"))->property("tutar").toDouble() >
        0);
}

void TstSepetAkisi::kapanisSorusuTumSepeti_data() {
    QTest::addColumn<bool>("dolu");
    QTest::addColumn<QString>("soru");
    QTest::addColumn<QString>("sekme");
    QTest::newRow("başka terminalin satırı")
        << true << "Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."
        << "tabSepet";
    QTest::newRow("boş sepet") << false << "Programdan çıkılacak eminmisiniz?."
                               << "tabArama";
}

// The question looks at the whole basket of the customer, also at rows this terminal did not
// write; answered No, the basket page comes to the front.
void TstSepetAkisi::kapanisSorusuTumSepeti() {
    QFETCH(bool, dolu);
    QFETCH(QString, soru);
    QFETCH(QString, sekme);
    if (dolu)
        satirEkle(Bayi, QStringLiteral("VLM-DRP-30001"));
    auto ana = girisYap(1, Bayi);
    ana->context().properties->IsSepetSorgu = true;
    // The page in the user's own scope before the question.
    ana->findChild<QRadioButton*>(QStringLiteral("rdoSepet0"))->setChecked(true);
    m_dialoglar->sorular.clear();
    m_dialoglar->cevapla({false});
    QVERIFY(!ana->close());
    QCOMPARE(m_dialoglar->sorular, QStringList{soru});
    QCOMPARE(ana->aktifSekme(), sekme);
    QCOMPARE(grid(*ana)->satirSayisi(), dolu ? 1 : 0);
    QVERIFY(ana->findChild<QRadioButton*>(QStringLiteral("rdoSepet1"))->isChecked());
}

// The start sequence gives the basket the dealer's layout: no pocket discount, no moving of
// rows to another customer, the layout's columns shown.
void TstSepetAkisi::bayininKolonlari() {
    auto ana = girisYap(1, Bayi);
    TSepetGridi* g = grid(*ana);
    QVERIFY(!g->kolonGorunurMu(QStringLiteral("grdv_spt_CepIsk")));
    QVERIFY(!g->kolonGorunurMu(QStringLiteral("grdv_spt_OzelFiyat")));
    QVERIFY(!ana->findChild<QAction*>(QStringLiteral("mmSeciliurunleriFarkliCariyeaktar"))
                 ->isVisible());
    QVERIFY(!ana->findChild<QAction*>(QStringLiteral("mnItemSepet_Excel"))->isVisible());
    for (const char* ad : {"grdv_spt_onay", "grdv_Spt_StokKodu", "Grdv_Spt_Miktar"})
        QVERIFY2(g->kolonGorunurMu(QLatin1String(ad)), ad);
}

// With the basket in front, another customer brings his basket; Ctrl+M offers the
// representative's open baskets.
void TstSepetAkisi::plasiyerCariDegisince() {
    satirEkle(DigerBayi, QStringLiteral("VLM-NVF-10001"));
    satirEkle(DigerBayi, QStringLiteral("VLM-DRP-30001"));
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
    QCOMPARE(u.CariKodu, Bayi);
    ana->findChild<QAction*>(QStringLiteral("ackSepet"))->trigger();
    TSepetGridi* g = grid(*ana);
    QCOMPARE(g->satirSayisi(), 0);
    QVERIFY(g->kolonGorunurMu(QStringLiteral("grdv_spt_CepIsk")));
    QVERIFY(
        ana->findChild<QAction*>(QStringLiteral("mmSeciliurunleriFarkliCariyeaktar"))->isVisible());
    u.MusteriYukle(ana->dataModul()->dbSirket(), DigerBayi);
    QCOMPARE(g->satirSayisi(), 2);

    // The open baskets of every customer he works for: choosing one loads that customer.
    TRehber::gostericiKur([](TBaseRehberForm& pencere) {
        pencere.show();
        if (auto* kutu = pencere.findChild<QLineEdit*>(QStringLiteral("cari_kodu")))
            kutu->setText(QStringLiteral("120.01.001"));
        pencere.Bul();
        pencere.Sec();
        return pencere.result();
    });
    satirEkle(Bayi, QStringLiteral("VLM-KRŞ-40001"));
    ana->findChild<QAction*>(QStringLiteral("ackMusteriSepetSecim"))->trigger();
    QCOMPARE(u.CariKodu, Bayi);
    QCOMPARE(g->satirSayisi(), 1);
}

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TstSepetAkisi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sepet_akisi.moc"
