// The quick customer list: its filters and their queries, the customers the server lets the
// session see, the online dealers as the server's sessions know them, the cards, a double click;
// and the customer information window.
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "shell/TCariListesi.h"
#include "support/DemoGirisi.h"
#include "support/OturumluBaglanti.h"
#include "support/ScriptedDialogs.h"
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

QSqlRecord kart(const QString& kod, const QString& isim, const QVariant& bakiye,
                const QVariant& gecikme) {
    QSqlRecord r;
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
    void sepetOturumunCarileri_data();
    void sepetOturumunCarileri();
    void aramaHarfiyen_data();
    void aramaHarfiyen();
    void onlineOturumlar();
    void sorgudaKisitYok();
    void ciftTiklamaCariyiYukler();
    void yetkisizCariSecilmez();
    void ayarKapaliykenYuklemez();

private:
    QStringList kodlar() const;
    // The list's own connection logged in as this representative.
    void plasiyerGirisi(const QString& kod);
    QPushButton* tus(const char* ad) const {
        return m_liste->findChild<QPushButton*>(QLatin1String(ad));
    }

    QTemporaryDir m_klasor;
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TProperties> m_properties;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TDataListeModul> m_data;
    TAdliIslemler m_islemler;
    int m_bilgiYenileme = 0; // reloads of the product information panel asked for
    TAppContext m_context;
    std::unique_ptr<TCariListesi> m_liste;
};

void TstCariListesi::initTestCase() {
    QVERIFY(m_klasor.isValid());
    if (!TTestVeritabani::hazir())
        return;
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    TSorgu(m_vt->db(),
           QStringLiteral(
               "insert into tb_carisabit (cari_kod, cari_isim, adres1, il, ilce, tel1, "
               "plasiyer_kodu, kosul_kodu) values "
               "('999.01.001', 'Oto ''Yıldız'' Yedek Parça', 'Cumhuriyet Cad. 1', 'İstanbul', "
               "'Şişli', '0212 000 00 01', 'PTEST', 'K9'), "
               "('999.01.002', 'Güneş %50 Kaporta', '', 'Ankara', 'Çankaya', '', 'PTEST', 'K9'), "
               "('999.01.003', 'Işık Akü', '', 'İzmir', 'Bornova', '', 'PTEST', 'K9')"))
        .calistir();
    // A representative who works for the PTEST customers only, and one whose code has none.
    SqlCalistir(
        m_vt->db(),
        QStringLiteral("insert into tb_plasiyer (plasiyer_giris_kodu, plasiyer_kodu, adi) values "
                       "('ptest', 'PTEST', 'Test Plasiyer'), ('pyok', 'PYOK', 'Boş Plasiyer'); "
                       "insert into tb_plasiyer_cari values ('ptest', 'PTEST'), ('pyok', 'PYOK')"));
    for (const char* kod : {"ptest", "pyok"})
        QCOMPARE(DemoSifresiKur(m_vt->db(), QLatin1String(kod), true), QString());
    for (const char* kod : {"999.01.001", "999.01.002", "999.01.003"})
        QCOMPARE(DemoSifresiKur(m_vt->db(), QLatin1String(kod)), QString());
    // The test's own reads see what sales support sees: every customer.
    const TDemoGirisi destek = DemoGirisi(m_vt->db(), QStringLiteral("destek"), 1, true);
    QVERIFY2(destek.kabul(), qPrintable(destek.hata));
    TSorgu(m_vt->db(),
           QStringLiteral("insert into tblcahar (cari_kod, tarih, vade_tarihi, borc, alacak) "
                          "values ('999.01.001', current_date - 100, current_date - 90, 1500, 0), "
                          "('999.01.001', current_date - 5, current_date + 25, 750.5, 0)"))
        .calistir();
}

void TstCariListesi::cleanupTestCase() {
    m_liste.reset();
    m_data.reset();
    m_vt.reset();
}

void TstCariListesi::init() {
    m_properties = std::make_unique<TProperties>(m_klasor.path());
    m_properties->SepetRehber_HizliCari = true;
    m_user = std::make_unique<TProgramUser>();
    m_user->Plasiyermi = QStringLiteral("E");
    m_data = std::make_unique<TDataListeModul>();
    if (m_vt) {
        m_data->sirketBaglantisiniAc(
            m_vt->baglantiBilgisi(QStringLiteral("plasiyer2.t1.v1.0.0.1")));
        // A representative who works for every customer.
        plasiyerGirisi(QStringLiteral("plasiyer2"));
    }
    m_context = TAppContext();
    m_context.properties = m_properties.get();
    m_context.user = m_user.get();
    m_context.data = m_data.get();
    m_bilgiYenileme = 0;
    m_islemler.kaydet(QStringLiteral("UrunBilgisiniYenile"),
                      [this](const QStringList&) { ++m_bilgiYenileme; });
    m_context.islemler = &m_islemler;
    m_liste = std::make_unique<TCariListesi>(m_context);
    m_liste->resize(260, 600);
}

void TstCariListesi::cleanup() {
    m_liste.reset();
    m_data.reset();
    m_user.reset();
    m_properties.reset();
}

void TstCariListesi::plasiyerGirisi(const QString& kod) {
    const TDemoGirisi giris = DemoGirisi(m_data->dbSirket(), kod, 1, true);
    QVERIFY2(giris.kabul(), qPrintable(kod + QLatin1Char(' ') + giris.hata));
}

QStringList TstCariListesi::kodlar() const {
    QStringList sonuc;
    for (int i = 0; i < m_liste->model()->rowCount(); ++i)
        sonuc << m_liste->model()->deger(i, QStringLiteral("CARI_KOD")).toString();
    return sonuc;
}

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
    tus("btnSepetCari")->click();
    QCOMPARE(isaretler(), (QList<bool>{true, false, false}));
    tus("btnOnlineCari")->click();
    QCOMPARE(m_liste->filtre(), F::Online);
    QCOMPARE(isaretler(), (QList<bool>{false, true, false}));
    tus("btnAraCari")->click();
    QCOMPARE(m_liste->filtre(), F::Online);
    QCOMPARE(isaretler(), (QList<bool>{false, true, false}));
    auto* kutu = m_liste->findChild<QLineEdit*>(QStringLiteral("edtSepetCari"));
    kutu->setText(QStringLiteral("oto"));
    QTest::keyClick(kutu, Qt::Key_Return);
    QCOMPARE(m_liste->filtre(), F::Ara);
    QCOMPARE(isaretler(), (QList<bool>{false, false, true}));
    tus("btnTumCari")->click();
    QCOMPARE(m_liste->filtre(), F::Tumu);
    QCOMPARE(isaretler(), (QList<bool>{false, false, false}));
    QCOMPARE(m_liste->model()->rowCount(), 0);
}

// One card per customer; a long name takes more lines, so its card is taller.
void TstCariListesi::kartlar() {
    const QString uzunIsim = QStringLiteral(
        "Anadolu Otomotiv Yedek Parça Sanayi ve Ticaret Limited Şirketi Kuzey Bölge Şubesi");
    m_liste->model()->yukle(
        {kart(QStringLiteral("120.01.001"), QStringLiteral("Kısa"), 1234.5, QVariant()),
         kart(QStringLiteral("120.01.002"), uzunIsim, -50.0, 10.0)});
    const auto satirlar = TCariListesi::KartSatirlari(*m_liste->model(), 0);
    QCOMPARE(satirlar, (QList<QPair<QString, QString>>{{"Cari Kod", "120.01.001"},
                                                       {"Cari İsim", "Kısa"},
                                                       {"Koşul Kodu", "K1"},
                                                       {"Bakiye", "1.234,50"},
                                                       {"Vadesi Geçmiş", ""}}));
    QCOMPARE(TCariListesi::KartSatirlari(*m_liste->model(), 1).at(3).second,
             QStringLiteral("-50,00"));

    m_liste->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_liste.get()));
    auto* kartlar = m_liste->findChild<QListView*>(QStringLiteral("cvPersons"));
    const int kisa = kartlar->visualRect(m_liste->model()->index(0, 0)).height();
    const int uzun = kartlar->visualRect(m_liste->model()->index(1, 0)).height();
    QVERIFY2(uzun > kisa, qPrintable(QStringLiteral("%1 <= %2").arg(uzun).arg(kisa)));
    QVERIFY(!m_liste->grab().isNull());
}

void TstCariListesi::musteriBilgiPenceresi() {
    TProgramUser u;
    u.Cariisim = QStringLiteral("Oto 'Yıldız' Yedek Parça");
    u.CariAdres = QStringLiteral("Cumhuriyet Cad. 1");
    u.CariIl = QStringLiteral("İstanbul");
    u.CariIlce = QStringLiteral("Şişli");
    u.CariTel = QStringLiteral("0212 000 00 01");
    TfrmMusteriBilgi pencere(u);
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
    QCOMPARE(pencere.result(), int(QDialog::Accepted));
    QVERIFY(!pencere.isVisible());
}

void TstCariListesi::tumuVeSepet() {
    VERITABANI_GEREKLI();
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
    QVERIFY(gecikme.alan(QStringLiteral("g")).toDouble() > 0);

    TSorgu(m_vt->db(), QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) "
                                      "values ('999.01.003', 'X', 1)"))
        .calistir();
    tus("btnSepetCari")->click();
    TSorgu sepetli(m_vt->db(), QStringLiteral("select distinct s.cari_kodu from tb_sepet s join "
                                              "vw_caribakiye c on c.cari_kod = s.cari_kodu "
                                              "order by 1"));
    sepetli.ac();
    QStringList sepettekiler;
    for (sepetli.ilk(); !sepetli.eof(); sepetli.sonraki())
        sepettekiler << sepetli.alan(QStringLiteral("cari_kodu")).toString();
    QCOMPARE(kodlar(), sepettekiler);
    QVERIFY(kodlar().contains(QStringLiteral("999.01.003")));
    QVERIFY(!kodlar().contains(QStringLiteral("999.01.001")));
}

void TstCariListesi::sepetOturumunCarileri_data() {
    QTest::addColumn<QString>("plasiyer");
    QTest::addColumn<bool>("hepsi");
    QTest::newRow("herkesin plasiyeri") << "plasiyer2" << true;
    QTest::newRow("PTEST plasiyeri") << "ptest" << false;
    QTest::newRow("carisi olmayan plasiyer") << "pyok" << false;
}

// The basket filter lists the customers with a basket that the session may work for: the
// restriction is the server's, the query carries none.
void TstCariListesi::sepetOturumunCarileri() {
    VERITABANI_GEREKLI();
    QFETCH(QString, plasiyer);
    QFETCH(bool, hepsi);
    TSorgu(m_vt->db(),
           QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) select "
                          "'999.01.003', 'X', 1 where not exists (select 1 from tb_sepet "
                          "where cari_kodu = '999.01.003')"))
        .calistir();
    plasiyerGirisi(plasiyer);
    tus("btnSepetCari")->click();
    QCOMPARE(m_liste->filtre(), F::Sepet);
    QStringList beklenen;
    if (hepsi) {
        TSorgu sepetli(m_vt->db(), QStringLiteral("select distinct s.cari_kodu from tb_sepet s "
                                                  "join vw_caribakiye c on c.cari_kod = "
                                                  "s.cari_kodu order by 1"));
        sepetli.ac();
        for (sepetli.ilk(); !sepetli.eof(); sepetli.sonraki())
            beklenen << sepetli.alan(QStringLiteral("cari_kodu")).toString();
        QVERIFY(beklenen.size() > 1);
    } else if (plasiyer == QLatin1String("ptest")) {
        beklenen = {QStringLiteral("999.01.003")};
    }
    QCOMPARE(kodlar(), beklenen);
}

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
    m_liste->findChild<QLineEdit*>(QStringLiteral("edtSepetCari"))->setText(metin);
    tus("btnAraCari")->click();
    QCOMPARE(m_liste->filtre(), F::Ara);
    // The demo's own customers may match the Turkish words too; the test's customers tell.
    QStringList testinkiler;
    for (const QString& kod : kodlar()) {
        if (kod.startsWith(QLatin1String("999.")))
            testinkiler << kod;
    }
    QCOMPARE(testinkiler, bulunan);
    if (metin.startsWith(QLatin1Char('\'')))
        QVERIFY(kodlar().isEmpty());
}

// Online: dealers whose login session still has its connection. A connection that only calls
// itself a dealer, a dealer whose program went away and a dealer the representative does not
// work for are not online.
void TstCariListesi::onlineOturumlar() {
    VERITABANI_GEREKLI();
    plasiyerGirisi(QStringLiteral("ptest"));
    const TOturumluBaglanti bayi(*m_vt, QStringLiteral("999.01.001"));
    QVERIFY2(bayi.acik(), qPrintable(bayi.hata()));
    const TOturumluBaglanti baskasininBayisi(*m_vt, QStringLiteral("120.01.001"));
    QVERIFY2(baskasininBayisi.acik(), qPrintable(baskasininBayisi.hata()));
    // Only the old program's connection name, no login.
    QSqlDatabase adiVar = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "online_adi_var");
    m_vt->baglantiBilgisi(QStringLiteral("999.01.002.t1.v1.0.0.1")).Uygula(adiVar);
    QVERIFY(adiVar.open());
    int gidenPid = 0;
    {
        TOturumluBaglanti giden(*m_vt, QStringLiteral("999.01.003"));
        QVERIFY2(giden.acik(), qPrintable(giden.hata()));
        TSorgu pid(giden.db(), QStringLiteral("select pg_backend_pid() as pid"));
        pid.ac();
        gidenPid = pid.alan(QStringLiteral("pid")).toInt();
    }
    // Its backend goes a moment after the connection closes.
    TSorgu yasiyor(m_vt->db(), QStringLiteral("select count(*) as n from pg_stat_activity "
                                              "where pid = :PID"));
    yasiyor.param(QStringLiteral("PID"), gidenPid);
    QTRY_VERIFY((yasiyor.ac(), yasiyor.alan(QStringLiteral("n")).toInt() == 0));

    tus("btnOnlineCari")->click();
    QCOMPARE(m_liste->filtre(), F::Online);
    QCOMPARE(kodlar(), QStringList{"999.01.001"});

    // Sales support works for everyone: the other representative's dealer is online too.
    plasiyerGirisi(QStringLiteral("destek"));
    m_liste->CariListesiYukle();
    QVERIFY(kodlar().contains(QStringLiteral("999.01.001")));
    QVERIFY(kodlar().contains(QStringLiteral("120.01.001")));
    QVERIFY(!kodlar().contains(QStringLiteral("999.01.002")));
    QVERIFY(!kodlar().contains(QStringLiteral("999.01.003")));
    adiVar.close();
    adiVar = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("online_adi_var"));
}

// The list's text names no customer and no representative: the session decides.
void TstCariListesi::sorgudaKisitYok() {
    for (F filtre : {F::Tumu, F::Sepet, F::Ara, F::Online}) {
        const QString metin = TCariListesi::SorguMetni(filtre);
        QVERIFY2(!metin.contains(QLatin1String("PLASIYER_KODU"), Qt::CaseInsensitive),
                 qPrintable(metin));
        QVERIFY2(!metin.contains(QLatin1String("TB_SEPET"), Qt::CaseInsensitive) &&
                     !metin.contains(QLatin1String("application_name")),
                 qPrintable(metin));
    }
}

void TstCariListesi::ciftTiklamaCariyiYukler() {
    VERITABANI_GEREKLI();
    QSignalSpy secilen(m_liste.get(), &TCariListesi::cariSecildi);
    QSignalSpy degisen(m_user.get(), &TProgramUser::cariDegisti);
    plasiyerGirisi(QStringLiteral("ptest"));
    m_liste->findChild<QLineEdit*>(QStringLiteral("edtSepetCari"))->setText("999.01.00");
    tus("btnAraCari")->click();
    m_liste->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_liste.get()));
    auto* kartlar = m_liste->findChild<QListView*>(QStringLiteral("cvPersons"));
    const QPoint yer = kartlar->visualRect(m_liste->model()->index(0, 0)).center();
    QVERIFY(kartlar->indexAt(yer).isValid());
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

// A card of a customer the session may not work for (the list was loaded before the server
// changed its mind): the server's message, and the customer in context stays.
void TstCariListesi::yetkisizCariSecilmez() {
    VERITABANI_GEREKLI();
    TScriptedDialogService dialoglar;
    plasiyerGirisi(QStringLiteral("ptest"));
    QVERIFY(m_user->MusteriYukle(m_data->dbSirket(), QStringLiteral("999.01.002")));
    m_liste->model()->yukle(
        {kart(QStringLiteral("120.01.001"), QStringLiteral("Başkasının"), 0.0, QVariant())});
    QSignalSpy secilen(m_liste.get(), &TCariListesi::cariSecildi);
    QSignalSpy degisen(m_user.get(), &TProgramUser::cariDegisti);
    m_liste->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_liste.get()));
    auto* kartlar = m_liste->findChild<QListView*>(QStringLiteral("cvPersons"));
    const QPoint yer = kartlar->visualRect(m_liste->model()->index(0, 0)).center();
    QTest::mouseClick(kartlar->viewport(), Qt::LeftButton, {}, yer);
    QTest::mouseDClick(kartlar->viewport(), Qt::LeftButton, {}, yer);
    QCOMPARE(dialoglar.mesajlar.size(), 1);
    QCOMPARE(dialoglar.mesajlar.first().first,
             QStringLiteral("Bu cari için yetkiniz yok: 120.01.001"));
    QCOMPARE(dialoglar.mesajlar.first().second, TMesajTipi::Dikkat);
    QCOMPARE(secilen.count(), 0);
    QCOMPARE(degisen.count(), 0);
    QCOMPARE(m_user->CariKodu, QStringLiteral("999.01.002"));
    QCOMPARE(m_user->Cariisim, QStringLiteral("Güneş %50 Kaporta"));
}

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
