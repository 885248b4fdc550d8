// The quick customer list: its filters and their queries, the online customers seen through
// the server's own connection list, the cards, a double click; and the customer information
// window.
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/TCariListesi.h"
#include "support/OturumluBaglanti.h"
#include "support/TTestVeritabani.h"
#include "support/fMusteriBilgi.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using F = TCariListesi::TFiltre;
Q_DECLARE_METATYPE(TCariListesi::TFiltre)

namespace {

// Builds one detached row shaped like the list's rows, so the cards can be tested without a
// database. The condition code is always "K1". Bakiye and gecikme are typed as double, so an empty
// QVariant stays a null double; kartlar expects such a null to show as empty text in the card.
QSqlRecord kart(const QString& kod, const QString& isim, const QVariant& bakiye,
                const QVariant& gecikme) {
    QSqlRecord r;
    // Each call appends a field with its name, type and value, in the order the calls are made.
    auto ekle = [&r](const char* ad, QMetaType tur, const QVariant& deger) {
        QSqlField alan(QLatin1String(ad), tur);
        alan.setValue(deger);
        r.append(alan);
    };
    ekle("cari_kod", QMetaType::fromType<QString>(), kod);
    ekle("cari_isim", QMetaType::fromType<QString>(), isim);
    ekle("kosul_kodu", QMetaType::fromType<QString>(), QStringLiteral("K1"));
    ekle("bakiye", QMetaType::fromType<double>(), bakiye);
    ekle("gecikme", QMetaType::fromType<double>(), gecikme);
    return r;
}

} // namespace

// The shared test database is opened once in initTestCase. If TTestVeritabani::hazir() is false,
// m_vt stays null, init skips the company connection, and only the tests without
// VERITABANI_GEREKLI have data to work with. Every test gets a fresh list, properties, user and
// data module from init(), and cleanup() drops them again.
class TstCariListesi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void paraMetni_data();
    void paraMetni();
    void filtreDugmeleri();
    void kartlar();
    void musteriBilgiPenceresi();

    void tumuVeSepet();
    void filtreVeKisitlar_data();
    void filtreVeKisitlar();
    void aramaHarfiyen_data();
    void aramaHarfiyen();
    void onlineAyniVeritabaniVeUygulamaAdi();
    void kisitSatirlariUygulanir();
    void ciftTiklamaCariyiYukler();
    void ayarKapaliykenYuklemez();

private:
    // Reads CARI_KOD from every model row in row order, so comparing its result with an expected
    // list also checks the sort order.
    QStringList kodlar() const;
    QPushButton* tus(const char* ad) const {
        return m_liste->findChild<QPushButton*>(QLatin1String(ad));
    }

    // The folder that each test's TProperties is built on; initTestCase checks that it exists
    // before anything else runs.
    QTemporaryDir m_klasor;
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TProperties> m_properties;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TDataListeModul> m_data;
    // init registers "UrunBilgisiniYenile" here. Its handler only counts calls in m_bilgiYenileme,
    // so a test can see how many product-panel reloads the list asked for.
    TAdliIslemler m_islemler;
    int m_bilgiYenileme = 0; // reloads of the product information panel asked for
    // Holds raw pointers to the objects owned by the unique_ptr members above, so m_liste, which
    // is built from it, must go before them.
    TAppContext m_context;
    std::unique_ptr<TCariListesi> m_liste;
};

// Seeds three customers once for all tests. All three belong to representative PTEST with
// condition K9, and their names carry a quote, a percent sign and Turkish letters for the search
// rows. 999.01.001 gets two ledger debits: 1500 + 750.5 = 2250.5.
void TstCariListesi::initTestCase() {
    QVERIFY(m_klasor.isValid());
    // Without a ready database, m_vt stays null and no data is seeded.
    if (!TTestVeritabani::hazir())
        return;
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // The customer views show what the session may see: sales support sees every customer.
    const TDemoGirisi destek = DestekGirisi(*m_vt);
    QVERIFY2(destek.kabul(), qPrintable(destek.hata));
    // A doubled single quote is an escaped quote in an SQL literal, so the stored name is Oto
    // 'Yıldız' Yedek Parça, as ciftTiklamaCariyiYukler expects.
    TSorgu(m_vt->db(),
           QStringLiteral(
               "insert into tb_carisabit (cari_kod, cari_isim, adres1, il, ilce, tel1, "
               "plasiyer_kodu, kosul_kodu) values "
               "('999.01.001', 'Oto ''Yıldız'' Yedek Parça', 'Cumhuriyet Cad. 1', 'İstanbul', "
               "'Şişli', '0212 000 00 01', 'PTEST', 'K9'), "
               "('999.01.002', 'Güneş %50 Kaporta', '', 'Ankara', 'Çankaya', '', 'PTEST', 'K9'), "
               "('999.01.003', 'Işık Akü', '', 'İzmir', 'Bornova', '', 'PTEST', 'K9')"))
        .calistir();
    // One debit was due 90 days ago and the other is due in 25 days. Only the first lies beyond
    // the 30 days that tumuVeSepet sets, which is why its overdue figure is above zero.
    TSorgu(m_vt->db(),
           QStringLiteral("insert into tblcahar (cari_kod, tarih, vade_tarihi, borc, alacak) "
                          "values ('999.01.001', current_date - 100, current_date - 90, 1500, 0), "
                          "('999.01.001', current_date - 5, current_date + 25, 750.5, 0)"))
        .calistir();
}

// The list goes first, then the data module, then the database it was connected to.
void TstCariListesi::cleanupTestCase() {
    m_liste.reset();
    m_data.reset();
    m_vt.reset();
}

// The setting is switched on, so the filter buttons actually run their queries; tests that only
// watch the buttons switch it off again.
void TstCariListesi::init() {
    m_properties = std::make_unique<TProperties>(m_klasor.path());
    m_properties->SepetRehber_HizliCari = true;
    m_user = std::make_unique<TProgramUser>();
    m_user->Plasiyermi = QStringLiteral("E");
    m_data = std::make_unique<TDataListeModul>();
    if (m_vt) {
        m_data->sirketBaglantisiniAc(
            m_vt->baglantiBilgisi(QStringLiteral("plasiyer1.t1.v1.0.0.1")));
        const TDemoGirisi giris = DemoGirisi(m_data->dbSirket(), QStringLiteral("destek"), 1, true);
        QVERIFY2(giris.kabul(), qPrintable(giris.hata));
    }
    // The context is rebuilt, so no pointer from the previous test's objects survives.
    m_context = TAppContext();
    m_context.properties = m_properties.get();
    m_context.user = m_user.get();
    m_context.data = m_data.get();
    m_bilgiYenileme = 0;
    m_islemler.kaydet(QStringLiteral("UrunBilgisiniYenile"),
                      [this](const QStringList&) { ++m_bilgiYenileme; });
    m_context.islemler = &m_islemler;
    // The list is built last, once the context is complete. A narrow 260-pixel width makes long
    // names wrap onto more lines, which kartlar relies on.
    m_liste = std::make_unique<TCariListesi>(m_context);
    m_liste->resize(260, 600);
}

// The list is dropped before the data, user and properties that its context points to.
void TstCariListesi::cleanup() {
    m_liste.reset();
    m_data.reset();
    m_user.reset();
    m_properties.reset();
}

QStringList TstCariListesi::kodlar() const {
    QStringList sonuc;
    for (int i = 0; i < m_liste->model()->rowCount(); ++i)
        sonuc << m_liste->model()->deger(i, QStringLiteral("CARI_KOD")).toString();
    return sonuc;
}

// Money uses dots for thousands, a comma for decimals and exactly two decimals, rounded. For
// example, 0.999 becomes "1,00" and -1234567.891 becomes "-1.234.567,89".
void TstCariListesi::paraMetni_data() {
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("metin");
    QTest::newRow("sıfır") << 0.0 << "0,00";
    QTest::newRow("binler") << 1234.5 << "1.234,50";
    QTest::newRow("eksi milyon") << -1234567.891 << "-1.234.567,89";
    QTest::newRow("küsurat yuvarlanır") << 0.999 << "1,00";
}

void TstCariListesi::paraMetni() {
    QFETCH(double, tutar);
    QFETCH(QString, metin);
    QCOMPARE(TCariListesi::ParaMetni(tutar), metin);
}

// Exactly one of Sepet, Online and Ara is marked; Tümü clears them; Ara needs text.
void TstCariListesi::filtreDugmeleri() {
    m_properties->SepetRehber_HizliCari = false; // no query: only the buttons are watched
    auto isaretler = [this] {
        return QList<bool>{tus("btnSepetCari")->isChecked(), tus("btnOnlineCari")->isChecked(),
                           tus("btnAraCari")->isChecked()};
    };
    QCOMPARE(tus("btnTumCari")->text(), QStringLiteral("Tümü"));
    QCOMPARE(m_liste->filtre(), F::Tumu);
    tus("btnSepetCari")->click();
    QCOMPARE(m_liste->filtre(), F::Sepet);
    QCOMPARE(isaretler(), (QList<bool>{true, false, false}));
    // Clicking the marked Sepet button again keeps it marked instead of toggling it off.
    tus("btnSepetCari")->click();
    QCOMPARE(isaretler(), (QList<bool>{true, false, false}));
    tus("btnOnlineCari")->click();
    QCOMPARE(m_liste->filtre(), F::Online);
    QCOMPARE(isaretler(), (QList<bool>{false, true, false}));
    // Ara with an empty box does nothing: the filter stays Online and the marks do not change.
    tus("btnAraCari")->click();
    QCOMPARE(m_liste->filtre(), F::Online);
    QCOMPARE(isaretler(), (QList<bool>{false, true, false}));
    auto* kutu = m_liste->findChild<QLineEdit*>(QStringLiteral("edtSepetCari"));
    kutu->setText(QStringLiteral("oto"));
    // Pressing Return in the search box applies Ara once there is text.
    QTest::keyClick(kutu, Qt::Key_Return);
    QCOMPARE(m_liste->filtre(), F::Ara);
    QCOMPARE(isaretler(), (QList<bool>{false, false, true}));
    tus("btnTumCari")->click();
    QCOMPARE(m_liste->filtre(), F::Tumu);
    QCOMPARE(isaretler(), (QList<bool>{false, false, false}));
    // With the setting off, Tümü clears the marks but loads no rows.
    QCOMPARE(m_liste->model()->rowCount(), 0);
}

// One card per customer; a long name takes more lines, so its card is taller.
void TstCariListesi::kartlar() {
    // The name is long enough to wrap at the list's 260-pixel width.
    const QString uzunIsim = QStringLiteral(
        "Anadolu Otomotiv Yedek Parça Sanayi ve Ticaret Limited Şirketi Kuzey Bölge Şubesi");
    // The model is filled straight from records, so no query runs.
    m_liste->model()->yukle(
        {kart(QStringLiteral("120.01.001"), QStringLiteral("Kısa"), 1234.5, QVariant()),
         kart(QStringLiteral("120.01.002"), uzunIsim, -50.0, 10.0)});
    // Row 0 gives five label/value pairs in card order. 1234.5 is shown as "1.234,50", and the
    // null gecikme becomes "".
    const auto satirlar = TCariListesi::KartSatirlari(*m_liste->model(), 0);
    QCOMPARE(satirlar, (QList<QPair<QString, QString>>{{"Cari Kod", "120.01.001"},
                                                       {"Cari İsim", "Kısa"},
                                                       {"Koşul Kodu", "K1"},
                                                       {"Bakiye", "1.234,50"},
                                                       {"Vadesi Geçmiş", ""}}));
    // Pair 3 is Bakiye; -50.0 is shown as "-50,00".
    QCOMPARE(TCariListesi::KartSatirlari(*m_liste->model(), 1).at(3).second,
             QStringLiteral("-50,00"));

    // The card heights come from the view's layout, so the window must be shown and exposed before
    // visualRect is read.
    m_liste->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_liste.get()));
    auto* kartlar = m_liste->findChild<QListView*>(QStringLiteral("cvPersons"));
    const int kisa = kartlar->visualRect(m_liste->model()->index(0, 0)).height();
    const int uzun = kartlar->visualRect(m_liste->model()->index(1, 0)).height();
    QVERIFY2(uzun > kisa, qPrintable(QStringLiteral("%1 <= %2").arg(uzun).arg(kisa)));
    // Grabbing the window paints every card, so any failure while drawing them shows up here.
    QVERIFY(!m_liste->grab().isNull());
}

// Needs no database: the window is filled only from the user object passed in.
void TstCariListesi::musteriBilgiPenceresi() {
    TProgramUser u;
    u.Cariisim = QStringLiteral("Oto 'Yıldız' Yedek Parça");
    u.CariAdres = QStringLiteral("Cumhuriyet Cad. 1");
    u.CariIl = QStringLiteral("İstanbul");
    u.CariIlce = QStringLiteral("Şişli");
    u.CariTel = QStringLiteral("0212 000 00 01");
    TfrmMusteriBilgi pencere(u);
    // open() shows the window without blocking, so the test can go on to read and click its
    // controls.
    pencere.open();
    QCOMPARE(pencere.windowTitle(), QStringLiteral("Müşteri Bilgileri"));
    const QList<QPair<const char*, QString>> beklenen{
        {"edtUnvan", u.Cariisim},
        {"edtAdres", u.CariAdres},
        {"edtIlIlce", QStringLiteral("İstanbul / Şişli")},
        {"edtTelefon", u.CariTel}};
    for (const auto& [ad, metin] : beklenen) {
        auto* kutu = pencere.findChild<QLineEdit*>(QLatin1String(ad));
        QVERIFY2(kutu, ad);
        QCOMPARE(kutu->text(), metin);
        QVERIFY(kutu->isReadOnly());
    }
    auto* tamam = pencere.findChild<QPushButton*>(QStringLiteral("btnTamam"));
    QCOMPARE(tamam->text(), QStringLiteral("Tamam"));
    tamam->click();
    // Tamam accepts the window and hides it.
    QCOMPARE(pencere.result(), int(QDialog::Accepted));
    QVERIFY(!pencere.isVisible());
}

// The expected codes come from vw_caribakiye ordered by code, and they are compared in order with
// the list's rows.
void TstCariListesi::tumuVeSepet() {
    VERITABANI_GEREKLI();
    // The server function below is given the same 30 days and the 2250.5 total of the seeded
    // debits, so the list's GECIKME must equal what it returns.
    m_liste->setVadeGecmisGun(30);
    tus("btnTumCari")->click();
    // Each load of the list also reloads the product information panel.
    QCOMPARE(m_bilgiYenileme, 1);
    TSorgu hepsi(m_vt->db(), QStringLiteral("select cari_kod from vw_caribakiye order by 1"));
    hepsi.ac();
    QStringList beklenen;
    for (hepsi.ilk(); !hepsi.eof(); hepsi.sonraki())
        beklenen << hepsi.alan(QStringLiteral("cari_kod")).toString();
    QCOMPARE(kodlar(), beklenen);
    // The overdue figure is the server's for the days set here.
    const int satir = int(kodlar().indexOf(QStringLiteral("999.01.001")));
    QVERIFY(satir >= 0);
    TSorgu gecikme(m_vt->db(), QStringLiteral("select dbo.af_YaslandirmaToplami('999.01.001', "
                                              "2250.5, 30, 720) as g"));
    gecikme.ac();
    QCOMPARE(m_liste->model()->deger(satir, QStringLiteral("GECIKME")).toDouble(),
             gecikme.alan(QStringLiteral("g")).toDouble());
    // Above zero because 1500 fell due 90 days ago, past the 30 days set here.
    QVERIFY(gecikme.alan(QStringLiteral("g")).toDouble() > 0);

    // This basket row stays in the shared database for the tests that run after this one.
    TSorgu(m_vt->db(), QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) "
                                      "values ('999.01.003', 'X', 1)"))
        .calistir();
    tus("btnSepetCari")->click();
    // The expected basket customers are the distinct basket codes that also appear in
    // vw_caribakiye, ordered by code.
    TSorgu sepetli(m_vt->db(), QStringLiteral("select distinct s.cari_kodu from tb_sepet s join "
                                              "vw_caribakiye c on c.cari_kod = s.cari_kodu "
                                              "order by 1"));
    sepetli.ac();
    QStringList sepettekiler;
    for (sepetli.ilk(); !sepetli.eof(); sepetli.sonraki())
        sepettekiler << sepetli.alan(QStringLiteral("cari_kodu")).toString();
    QCOMPARE(kodlar(), sepettekiler);
    QVERIFY(kodlar().contains(QStringLiteral("999.01.003")));
    // 999.01.001 has no basket row, so the Sepet filter drops it.
    QVERIFY(!kodlar().contains(QStringLiteral("999.01.001")));
}

// Restriction lines are SQL fragments that begin with AND. Blank or whitespace-only lines are
// ignored. "IL <> 'İzmir'" removes 999.01.003. A restriction to another representative empties the
// Sepet and Ara results.
void TstCariListesi::filtreVeKisitlar_data() {
    QTest::addColumn<F>("filtre");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("kisitlar");
    QTest::addColumn<QStringList>("beklenen");
    const QString ptest = QStringLiteral("AND PLASIYER_KODU = 'PTEST'");
    QTest::newRow("tümü, kısıtlı, koda göre sıralı")
        << F::Tumu << "" << QStringList{ptest}
        << QStringList{"999.01.001", "999.01.002", "999.01.003"};
    QTest::newRow("boş kısıt satırları yok sayılır")
        << F::Tumu << "" << QStringList{"", ptest, "  "}
        << QStringList{"999.01.001", "999.01.002", "999.01.003"};
    QTest::newRow("iki kısıt birlikte") << F::Tumu << "" << QStringList{ptest, "AND IL <> 'İzmir'"}
                                        << QStringList{"999.01.001", "999.01.002"};
    QTest::newRow("sepet, kısıtlı")
        << F::Sepet << "" << QStringList{ptest} << QStringList{"999.01.003"};
    QTest::newRow("sepet, başka plasiyer")
        << F::Sepet << "" << QStringList{"AND PLASIYER_KODU = 'YOK'"} << QStringList{};
    QTest::newRow("ara, kısıtlı") << F::Ara << "güneş" << QStringList{ptest}
                                  << QStringList{"999.01.002"};
    QTest::newRow("ara, kısıt dışı")
        << F::Ara << "%50" << QStringList{"AND PLASIYER_KODU = 'P01'"} << QStringList{};
}

// Each filter with the representative's restriction lines, run by the list itself.
void TstCariListesi::filtreVeKisitlar() {
    VERITABANI_GEREKLI();
    QFETCH(F, filtre);
    QFETCH(QString, metin);
    QFETCH(QStringList, kisitlar);
    QFETCH(QStringList, beklenen);
    // The row is inserted only if it is missing, so 999.01.003 has a basket row whatever order the
    // tests run in, with no duplicate.
    TSorgu(m_vt->db(),
           QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) select "
                          "'999.01.003', 'X', 1 where not exists (select 1 from tb_sepet "
                          "where cari_kodu = '999.01.003')"))
        .calistir();
    // The restrictions are set before the click, so the load the click starts sees them.
    m_user->PlasiyerCariKisit = kisitlar;
    m_liste->findChild<QLineEdit*>(QStringLiteral("edtSepetCari"))->setText(metin);
    switch (filtre) {
    case F::Tumu:
        tus("btnTumCari")->click();
        break;
    case F::Sepet:
        tus("btnSepetCari")->click();
        break;
    case F::Ara:
        tus("btnAraCari")->click();
        break;
    case F::Online:
        tus("btnOnlineCari")->click();
        break;
    }
    // The filter is checked as well, because Ara only takes effect when the box has text.
    QCOMPARE(m_liste->filtre(), filtre);
    QCOMPARE(kodlar(), beklenen);
}

// Quote and percent signs are matched as written. Case and Turkish letters are folded: GUNES finds
// Güneş, isik finds Işık. A code prefix finds all three customers, and the quote-laden row finds
// nothing.
void TstCariListesi::aramaHarfiyen_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("bulunan");
    QTest::newRow("tırnak") << "oto 'yıldız'" << QStringList{"999.01.001"};
    QTest::newRow("yüzde") << "%50" << QStringList{"999.01.002"};
    QTest::newRow("Türkçe harfler") << "GUNES" << QStringList{"999.01.002"};
    QTest::newRow("I ile ı") << "isik" << QStringList{"999.01.003"};
    QTest::newRow("kod") << "999.01.00" << QStringList{"999.01.001", "999.01.002", "999.01.003"};
    QTest::newRow("enjeksiyon") << "' or ''='" << QStringList();
}

void TstCariListesi::aramaHarfiyen() {
    VERITABANI_GEREKLI();
    QFETCH(QString, metin);
    QFETCH(QStringList, bulunan);
    // The PTEST restriction limits the hits to the seeded customers, so the expected lists can be
    // exact.
    m_user->PlasiyerCariKisit = {QStringLiteral("AND PLASIYER_KODU = 'PTEST'")};
    m_liste->findChild<QLineEdit*>(QStringLiteral("edtSepetCari"))->setText(metin);
    tus("btnAraCari")->click();
    QCOMPARE(m_liste->filtre(), F::Ara);
    QCOMPARE(kodlar(), bulunan);
}

// Online: a program of customer 999.01.001 on this database counts; the same kind of name on
// another database, and a name without ".t", do not.
void TstCariListesi::onlineAyniVeritabaniVeUygulamaAdi() {
    VERITABANI_GEREKLI();
    // Opens a named PostgreSQL connection for as long as the object lives. The destructor fetches
    // the connection with open=false, so closing it never reopens it, then removes it by name.
    struct TBaglanti {
        QString ad;
        TBaglanti(const QString& ad_, TBaglantiBilgisi bilgi) : ad(ad_) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
            bilgi.Uygula(db);
            if (!db.open())
                qWarning("%s", qPrintable(db.lastError().text()));
        }
        ~TBaglanti() {
            QSqlDatabase::database(ad, false).close();
            QSqlDatabase::removeDatabase(ad);
        }
        bool acik() const { return QSqlDatabase::database(ad, false).isOpen(); }
    };
    // Same name form as a counted customer, but connected to the "postgres" database instead of
    // the test one.
    TBaglantiBilgisi baskaVeritabani =
        m_vt->baglantiBilgisi(QStringLiteral("999.01.002.t1.v1.0.0.1"));
    baskaVeritabani.veritabani = QStringLiteral("postgres");
    TBaglanti bayi(QStringLiteral("online_bayi"),
                   m_vt->baglantiBilgisi(QStringLiteral("999.01.001.t1.v1.0.0.1")));
    TBaglanti baska(QStringLiteral("online_baska"), baskaVeritabani);
    // This name has no ".t" part, so it must not count as online.
    TBaglanti noktasiz(QStringLiteral("online_noktasiz"),
                       m_vt->baglantiBilgisi(QStringLiteral("999.01.003")));
    // All three connections must really be open; otherwise the absence of 002 and 003 below would
    // prove nothing.
    QVERIFY(bayi.acik() && baska.acik() && noktasiz.acik());

    tus("btnOnlineCari")->click();
    QCOMPARE(kodlar(), QStringList{"999.01.001"});
}

// Both lines apply together: PTEST keeps the three seeded customers, and the Ankara line removes
// 999.01.002.
void TstCariListesi::kisitSatirlariUygulanir() {
    VERITABANI_GEREKLI();
    m_user->PlasiyerCariKisit = {QStringLiteral("AND PLASIYER_KODU = 'PTEST'"),
                                 QStringLiteral("AND IL <> 'Ankara'")};
    tus("btnTumCari")->click();
    QCOMPARE(kodlar(), (QStringList{"999.01.001", "999.01.003"}));
}

// A double click must emit cariSecildi once with the code and cariDegisti once, and must load the
// customer's name and condition code into the user.
void TstCariListesi::ciftTiklamaCariyiYukler() {
    VERITABANI_GEREKLI();
    QSignalSpy secilen(m_liste.get(), &TCariListesi::cariSecildi);
    QSignalSpy degisen(m_user.get(), &TProgramUser::cariDegisti);
    m_user->PlasiyerCariKisit = {QStringLiteral("AND PLASIYER_KODU = 'PTEST'")};
    tus("btnTumCari")->click();
    m_liste->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_liste.get()));
    auto* kartlar = m_liste->findChild<QListView*>(QStringLiteral("cvPersons"));
    // With the PTEST restriction, the rows are the seeded customers ordered by code, so the first
    // card is 999.01.001.
    const QPoint yer = kartlar->visualRect(m_liste->model()->index(0, 0)).center();
    QVERIFY(kartlar->indexAt(yer).isValid());
    // A single click comes first, so the double click lands on an item that is already selected.
    QTest::mouseClick(kartlar->viewport(), Qt::LeftButton, {}, yer);
    QTest::mouseDClick(kartlar->viewport(), Qt::LeftButton, {}, yer);
    QCOMPARE(secilen.count(), 1);
    QCOMPARE(secilen.at(0).at(0).toString(), QStringLiteral("999.01.001"));
    QCOMPARE(degisen.count(), 1);
    QCOMPARE(m_user->CariKodu, QStringLiteral("999.01.001"));
    QCOMPARE(m_user->Cariisim, QStringLiteral("Oto 'Yıldız' Yedek Parça"));
    QCOMPARE(m_user->KosulKodu, QStringLiteral("K9"));

    // The information window shows what the double click loaded.
    TfrmMusteriBilgi bilgi(*m_user);
    QCOMPARE(bilgi.findChild<QLineEdit*>(QStringLiteral("edtIlIlce"))->text(),
             QStringLiteral("İstanbul / Şişli"));
}

// CariListesiYukle loads nothing while the setting is off. Once it is on, and with no restriction
// lines set, it loads more than the three seeded customers.
void TstCariListesi::ayarKapaliykenYuklemez() {
    VERITABANI_GEREKLI();
    m_properties->SepetRehber_HizliCari = false;
    m_liste->CariListesiYukle();
    QCOMPARE(m_liste->model()->rowCount(), 0);
    m_properties->SepetRehber_HizliCari = true;
    m_liste->CariListesiYukle();
    QVERIFY(m_liste->model()->rowCount() > 3);
}

QTEST_MAIN(TstCariListesi)
#include "tst_carilistesi.moc"
