// The road of an order through the real main windows and the client role: a sales-support user
// at his desk, a dealer who searches, adds two products and sends; the desk lists the order on
// its refresh and raises the alert, the approval window transfers it; the ERP tables hold the
// document with the search's prices and discounts, the dealer's approved orders show its
// number, and the printed PDF holds the customer, the lines and the total in words.
#include "app/TApplication.h"
#include "app/WorkAreaPages.h"
#include "catalogue/TAramaGridi.h"
#include "core/TAdliIslemler.h"
#include "core/uUtilities.h"
#include "orders/TSiparisListesi.h"
#include "orders/TSiparisModeli.h"
#include "orders/TSiparisOnaySekmesi.h"
#include "shell/TMasaustuUyarisi.h"
#include "shell/URehber.h"
#include "shell/uBaseRehberForm.h"
#include "shell/uListeMain.h"
#include "support/AnaPencereGirisi.h"
#include "support/ScriptedDialogs.h"
#include "support/SunucuCagrisi.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The dealer's customer code. It is the login code for mode 1 and the filter for the basket, order
// and ERP queries.
const QString Bayi = QStringLiteral("120.01.001");
// The sales-support login code; after the transfer it is also expected in the order's aktaran
// column.
const QString Destek = QStringLiteral("destek");
// A series of its own, so the document number is known: the first of the series.
const QString Seri = QStringLiteral("YOL");
// The only message expected after the approval window transfers the order.
const QString Basarili = QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...");

// Strips every run of whitespace, so text that pdftotext splits over lines or spaces still
// matches: "Şahin Oto" and "Şahin\nOto" both become "ŞahinOto".
QString bosluksuz(QString s) {
    return s.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// The text of PDF `dosya` as pdftotext reads it.
QString pdfYazisi(const QString& dosya) {
    QProcess p;
    // The trailing "-" makes pdftotext write the text to standard output, which is read below.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), dosya, QStringLiteral("-")});
    // On a timeout or a nonzero exit it returns an error text in place of the PDF text; the
    // caller's contains checks then fail and print that text.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One product the dealer put into the order, as the search showed it.
struct TSecilen {
    QString kod;
    // Zero until the add dialog's handler sets it, so a zero left after Return means the dialog
    // never ran.
    int miktar = 0;
    double liste = 0;
    // Read in the order oran1, oran2, oran3, oran4, ORAN5 and compared with sthar_satisk to
    // sthar_satisk5 in the same order.
    QList<double> oranlar; // discounts 1 to 5
    double net = 0;
};

} // namespace

// A single test follows one order from the dealer's window to the support user's desk, the ERP
// tables and the printed PDF. The two windows share nothing but the database and the dialog
// service.
class TstSiparisYolculugu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void yolculuk();

private:
    // Builds a main window in its own folder, logs in and dismisses the start warnings. A failed
    // login calls qFatal, because no later step can run without the window.
    std::unique_ptr<TfrmListeMain> girisYap(const QTemporaryDir& klasor, int mod,
                                            const QString& kod);
    // Keeps only the text of each recorded message and drops its type, so whole lists can be
    // compared.
    QStringList mesajlar() const {
        QStringList m;
        for (const auto& [metin, tip] : m_dialoglar->mesajlar)
            m << metin;
        return m;
    }

    // Null when the case was skipped; cleanupTestCase checks it before touching the tables.
    std::unique_ptr<TTestVeritabani> m_vt;
    // Shared by both windows: a handler registered under a window name answers that window
    // whichever main window opens it.
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    // Separate folders keep the support user's and the dealer's settings apart, since each window
    // reads from its own folder.
    QTemporaryDir m_destekKlasoru;
    QTemporaryDir m_bayiKlasoru;
    // Receives the printed PDF through B2B_BASKI_KLASORU, which initTestCase sets.
    QTemporaryDir m_baskiKlasoru;
    // Stays 0 until the sent order is found; cleanup deletes the tb_siparis row only when it is
    // nonzero.
    int m_siparisNo = 0;
};

void TstSiparisYolculugu::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    // A missing pdftotext fails the run instead of skipping it, so the PDF check is never silently
    // left out.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is missing: scripts/run-tests installs it");
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    // Without a display the printer writes the document here.
    qputenv("B2B_BASKI_KLASORU", m_baskiKlasoru.path().toUtf8());
    // The staff's start asks for a customer: the demo's dealer.
    TRehber::gostericiKur([](TBaseRehberForm& pencere) {
        // Fills in the name box, searches and chooses. The returned result tells the start
        // sequence whether a customer was picked. The presenter stays in place for the whole case
        // and is removed in cleanupTestCase.
        if (auto* kutu = pencere.findChild<QLineEdit*>(QStringLiteral("cari_isim")))
            kutu->setText(QStringLiteral("Şahin Oto Yedek Parça Ltd. Şti."));
        pencere.Bul();
        pencere.Sec();
        return pencere.result();
    });
    // Empties the dealer's basket first, so it holds only the two rows added below; the
    // grand-total comparisons depend on this.
    SqlYap(m_vt->db(), QStringLiteral("delete from tb_sepet where cari_kodu = :A"), {Bayi});
}

// Runs also after a skip: the presenter and the environment variable are reset before the m_vt
// check.
void TstSiparisYolculugu::cleanupTestCase() {
    TRehber::gostericiKur(nullptr);
    qunsetenv("B2B_BASKI_KLASORU");
    if (!m_vt)
        return;
    // Other tests of the demo count on the dealer having no stored orders of his own.
    for (const char* sql : {"delete from tblsipatra where fisno like 'YOL%'",
                            "delete from tblfatuek where fatirsno like 'YOL%'",
                            "delete from tblsipamas where fatirs_no like 'YOL%'",
                            "delete from tblserino where seri = 'YOL'"})
        SqlYap(m_vt->db(), QLatin1String(sql));
    // Drops any basket rows the sent order left behind.
    SqlYap(m_vt->db(), QStringLiteral("delete from tb_sepet where cari_kodu = :A"), {Bayi});
    if (m_siparisNo)
        SqlYap(m_vt->db(), QStringLiteral("delete from tb_siparis where siparis_no = :N"),
               {m_siparisNo});
}

std::unique_ptr<TfrmListeMain> TstSiparisYolculugu::girisYap(const QTemporaryDir& klasor, int mod,
                                                             const QString& kod) {
    auto ana = TestAnaPenceresi(klasor.path(), *m_vt, mod, mod == 1 ? 1 : 0, WorkAreaPages());
    if (!AnaPencereyeGir(*ana, *m_dialoglar, kod))
        qFatal("login of %s failed", qPrintable(kod));
    // The warnings are dismissed and discarded; unlike the basket tests, no specific start message
    // is checked here.
    BaslangicUyarilariniGec(*ana, *m_dialoglar);
    return ana;
}

void TstSiparisYolculugu::yolculuk() {
    int sesler = 0;
    // The support user is at work before the order comes: on the search, not at the desk.
    auto destek = girisYap(m_destekKlasoru, 0, Destek);
    QCOMPARE(destek->aktifSekme(), QStringLiteral("tabArama"));
    auto* masa = destek->findChild<TSiparisOnaySekmesi*>();
    QVERIFY(masa);
    // Replaces the notification-sound operation with a counter, so the alert raised by the refresh
    // can be counted without playing a sound.
    destek->context().islemler->kaydet(QStringLiteral("BildirimSesiCal"),
                                       [&sesler](const QStringList&) { ++sesler; });

    // The dealer: a search, two rows of it into the basket, the send.
    auto bayi = girisYap(m_bayiKlasoru, 1, Bayi);
    bayi->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("FREN"));
    bayi->findChild<QAction*>(QStringLiteral("actBul"))->trigger();
    auto* arama = bayi->findChild<TAramaGridi*>(QStringLiteral("grdAramaView"));
    QVERIFY(arama->satirSayisi() >= 2);
    QList<TSecilen> secilenler;
    // Orders twice the product's minimum, or 2 when the minimum is 0 (minimum 5 gives 10). The
    // quantity goes into secilenler.last(), so each row must be appended before its Return.
    m_dialoglar->pencereyiYonet(QStringLiteral("frmSiparisEkle"), [&](QDialog& d) {
        d.show();
        auto* miktar = d.findChild<QSpinBox*>(QStringLiteral("numMiktar"));
        const int minimum = d.findChild<QSpinBox*>(QStringLiteral("numMinSiparis"))->value();
        miktar->setValue(2 * qMax(minimum, 1));
        secilenler.last().miktar = miktar->value();
        d.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->click();
        return d.result();
    });
    // For each of the first two rows: record the search's prices, press Return to open the add
    // dialog, then move down one row.
    for (int satir = 0; satir < 2; ++satir) {
        TSecilen s;
        const auto deger = [&](const char* alan) {
            return arama->deger(satir, QLatin1String(alan));
        };
        s.kod = deger("stok_kodu").toString();
        s.liste = deger("LISTE_FIAT").toDouble();
        for (const char* alan : {"oran1", "oran2", "oran3", "oran4", "ORAN5"})
            s.oranlar << deger(alan).toDouble();
        s.net = deger("netmaliyet").toDouble();
        secilenler << s;
        QCOMPARE(arama->gecerliSatir(), satir);
        QTest::keyClick(arama, Qt::Key_Return);
        QVERIFY(secilenler.last().miktar > 0);
        QTest::keyClick(arama, Qt::Key_Down);
    }
    // Opens the basket to read the grand total that the order, the ERP document and the PDF are
    // checked against later.
    bayi->findChild<QAction*>(QStringLiteral("ackSepet"))->trigger();
    const double genelToplam =
        bayi->findChild<QLineEdit*>(QStringLiteral("numGenelToplam"))->property("tutar").toDouble();
    QVERIFY(genelToplam > 0);
    // Picks a shipping method either by typing "Kargo" into an editable box or by choosing the
    // second item, then confirms.
    m_dialoglar->pencereyiYonet(QStringLiteral("frmSiparisBilgi"), [](QDialog& d) {
        auto* sevk = d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
        if (sevk->isEditable())
            sevk->setEditText(QStringLiteral("Kargo"));
        else
            sevk->setCurrentIndex(1);
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        return d.result();
    });
    // Cleared so that the last message after sending is the save message with the order number.
    m_dialoglar->mesajlar.clear();
    auto* gonder = bayi->findChild<QAction*>(QStringLiteral("actHemenSiparis"));
    QVERIFY(gonder && gonder->isEnabled());
    gonder->trigger();
    // Takes the dealer's highest unapproved order as the one just sent. coalesce gives 0 when
    // there is none, which the next check rejects.
    m_siparisNo = TekDeger(m_vt->db(),
                           QStringLiteral("select coalesce(max(siparis_no), 0) from tb_siparis "
                                          "where cari_kodu = :A and onaylanmis = 'H'"),
                           {Bayi})
                      .toInt();
    QVERIFY(m_siparisNo > 0);
    QVERIFY2(
        !mesajlar().isEmpty() &&
            mesajlar().last() ==
                QStringLiteral("Sipariş Başarıyla Kaydedildi . Sipariş No: %1").arg(m_siparisNo),
        qPrintable(mesajlar().join('|')));

    // The desk does not know the order until its refresh; then it lists it last and alerts.
    QVERIFY(!masa->siparisSec(m_siparisNo));
    // Counts the alerts already present, so the check below looks only for the one the refresh
    // adds.
    const int oncekiUyarilar = destek->findChildren<TMasaustuUyarisi*>().size();
    // Triggers the desk's refresh through the registered operation, the same path a timer or user
    // would use.
    QVERIFY(destek->context().islemler->calistir(QStringLiteral("SiparisOnayYenile")));
    QVERIFY(masa->siparisSec(m_siparisNo));
    const TSiparisModeli* liste = masa->model();
    // The new order must be the last row of the desk's list.
    QCOMPARE(liste->deger(liste->rowCount() - 1, QStringLiteral("siparis_no")).toInt(),
             m_siparisNo);
    // Exactly one sound for exactly one new order.
    QCOMPARE(sesler, 1);
    const QList<TMasaustuUyarisi*> uyarilar = destek->findChildren<TMasaustuUyarisi*>();
    QCOMPARE(uyarilar.size(), oncekiUyarilar + 1);
    const QString cariIsim =
        TekDeger(m_vt->db(),
                 QStringLiteral("select cari_isim from tb_carisabit where cari_kod = :A"), {Bayi})
            .toString();
    TMasaustuUyarisi* uyari = uyarilar.last();
    // Alert text is the customer code, a space, and the name stored in tb_carisabit.
    QCOMPARE(uyari->mesaj(), Bayi + QLatin1Char(' ') + cariIsim);
    // The title carries the count of rows now on the desk.
    QCOMPARE(uyari->baslik(), QStringLiteral("Uyari (%1)").arg(liste->rowCount()));

    // The approval window, opened from the desk, transfers it with automatic numbering.
    m_dialoglar->mesajlar.clear();
    // Stays -1 if the approval window never opens, so the QCOMPARE below then fails.
    int sonuc = -1;
    QStringList gosterilen;
    // Records the order number and customer shown, clears the document number so the YOL series
    // numbers it, sets a reply and asks for printing before the transfer.
    m_dialoglar->pencereyiYonet(QStringLiteral("FrmSiparisDetay"), [&](QDialog& d) {
        d.show();
        for (const char* ad : {"db_siparis_no", "db_cari_kodu"})
            gosterilen << d.findChild<QLineEdit*>(QLatin1String(ad))->text();
        d.findChild<QLineEdit*>(QStringLiteral("edtBelgeNo"))->clear();
        d.findChild<QLineEdit*>(QStringLiteral("edtSeriNo"))->setText(Seri);
        d.findChild<QLineEdit*>(QStringLiteral("edtCevap"))->setText(QStringLiteral("Yarın çıkar"));
        d.findChild<QCheckBox*>(QStringLiteral("chkBasim"))->setChecked(true);
        // The Yes answer is queued before the click, because the confirmation question is asked
        // while the click runs.
        m_dialoglar->cevapla({true});
        d.findChild<QToolButton*>(QStringLiteral("btnNetsisAktarim"))->click();
        sonuc = d.result();
        return sonuc;
    });
    // Opens the approval window for the order selected on the desk by the siparisSec call above.
    masa->findChild<QPushButton*>(QStringLiteral("btnSiparisAc"))->click();
    QCOMPARE(m_dialoglar->acilanPencereler.count(QStringLiteral("FrmSiparisDetay")), 1);
    QCOMPARE(m_dialoglar->sorular.last(),
             QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"));
    QCOMPARE(mesajlar(), QStringList{Basarili});
    QCOMPARE(gosterilen, (QStringList{QString::number(m_siparisNo), Bayi}));
    QCOMPARE(sonuc, int(QDialog::Accepted));
    // Transferred, it leaves the desk.
    QVERIFY(!masa->siparisSec(m_siparisNo));

    // The expected number of the first document in the YOL series; cleanup removes the series, so
    // a fresh run starts at 1 again.
    const QString belge = Seri + QStringLiteral("000000000001");
    // Expects status E, the document number, the transferring user and the reply, joined by '|'.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select concat_ws('|', onaylanmis, entegre_no, aktaran, "
                                     "siparis_yanit) from tb_siparis where siparis_no = :N"),
                      {m_siparisNo})
                 .toString(),
             QStringLiteral("E|%1|%2|Yarın çıkar").arg(belge, Destek));
    // Finds the ERP header whose aciklama holds the order number and whose ftirsip is '6', and
    // joins in tb_siparis to read the stored total beside the document's.
    const QString erpUst =
        TekDeger(m_vt->db(),
                 QStringLiteral("select concat_ws('|', m.fatirs_no, m.cari_kodu, m.geneltoplam, "
                                "s.genel_toplam) from tblsipamas m join tb_siparis s on "
                                "s.siparis_no = :N where m.aciklama = :A and m.ftirsip = '6'"),
                 {m_siparisNo, QString::number(m_siparisNo)})
            .toString();
    const QStringList ust = erpUst.split(QLatin1Char('|'));
    QCOMPARE(ust.mid(0, 2), (QStringList{belge, Bayi}));
    // concat_ws skips NULLs, so four parts show that no column came back empty.
    QCOMPARE(ust.size(), 4);
    QVERIFY(qAbs(ust.at(3).toDouble() - genelToplam) < 0.005);
    // The document totals what the basket showed and the order stored, to the kuruş.
    const double belgeToplami = ust.at(2).toDouble();
    QVERIFY2(qAbs(belgeToplami - genelToplam) < 0.005, qPrintable(erpUst));

    // Each line as the search priced it: list price, the customer's discounts, the net price.
    QStringList beklenen;
    // Builds each expected line in the query's format: code K, quantity 4, list 125.5, discounts
    // 10,5,0,0,0 and net 107.31 give "K|4|125.50|10/5/0/0/0|107.31".
    for (const TSecilen& s : std::as_const(secilenler)) {
        QStringList oranlar;
        for (double o : s.oranlar)
            oranlar << QString::number(o);
        beklenen << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(s.kod)
                        .arg(s.miktar)
                        .arg(QString::number(s.liste, 'f', 2), oranlar.join(QLatin1Char('/')),
                             QString::number(s.net, 'f', 2));
    }
    // string_agg is ordered by stra_sipkont, so the lines come back in the order they were added,
    // matching secilenler.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select string_agg(concat_ws('|', stok_kodu, sthar_gcmik, "
                                     "round(sthar_bf::numeric, 2), concat_ws('/', sthar_satisk, "
                                     "sthar_satisk2, sthar_satisk3, sthar_satisk4, sthar_satisk5), "
                                     "round(sthar_nf::numeric, 2)), ';' order by stra_sipkont) "
                                     "from tblsipatra where fisno = :B and sthar_ftirsip = '6'"),
                      {belge})
                 .toString(),
             beklenen.join(QLatin1Char(';')));

    // The dealer's approved orders show the document number.
    bayi->findChild<QToolButton*>(QStringLiteral("btnSiparis"))->click();
    QCOMPARE(bayi->aktifSekme(), QStringLiteral("tabSiparis"));
    auto* onaylanmis =
        bayi->findChild<TSiparisListesi*>(QStringLiteral("tab_onaylanmissiparistakibi"));
    QVERIFY(onaylanmis);
    // Brings the approved-orders tab to the front inside the order page before reading its model.
    bayi->findChild<QTabWidget*>(QStringLiteral("pgcSiparis"))->setCurrentWidget(onaylanmis);
    const TSiparisModeli* onayli = onaylanmis->siparisModeli();
    int satir = -1;
    // Searches every row; if the order appears more than once, the last match is kept.
    for (int i = 0; i < onayli->rowCount(); ++i)
        if (onayli->deger(i, QStringLiteral("siparis_no")).toInt() == m_siparisNo)
            satir = i;
    QVERIFY(satir >= 0);
    // Compares the text the grid shows for entegre_no, not the raw value.
    QCOMPARE(onayli->gorunenMetin(satir, onayli->kolonNo(QStringLiteral("entegre_no"))), belge);

    // The printed document: the customer, every line's code, its grand total in words.
    const QString pdf = QDir(m_baskiKlasoru.path()).filePath(belge + QStringLiteral(".pdf"));
    // The printer names the PDF after the document number in the print folder.
    QVERIFY2(QFileInfo::exists(pdf), qPrintable(pdf));
    const QString metin = bosluksuz(pdfYazisi(pdf));
    // The customer name, the customer code and the document total in words, plus each product
    // code, must all appear in the PDF text.
    QStringList aranan{cariIsim, Bayi, YaziylaTutar(belgeToplami, 0)};
    for (const TSecilen& s : std::as_const(secilenler))
        aranan << s.kod;
    for (const QString& a : std::as_const(aranan))
        QVERIFY2(metin.contains(bosluksuz(a)), qPrintable(a + QStringLiteral(" in ") + metin));
}

// Creates the program's own application object before running the test, instead of using
// QTEST_MAIN.
int main(int argc, char** argv) {
    TApplication app(argc, argv);
    TstSiparisYolculugu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_siparis_yolculugu.moc"
