// The login window, the password change window and the port check against the real server.
#include "core/TAyarlarHazirlayici.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"
#include "shell/TSifreKasasi.h"
#include "shell/TUzakYardim.h"
#include "shell/uListeGirisEkrani.h"
#include "shell/uTransfer.h"
#include "shell/uUserPasswordChange.h"
#include "support/HafizaKasasi.h"
#include "support/ScriptedDialogs.h"
#include "support/TTestVeritabani.h"
#include "support/TestKurulumu.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One workstation: its settings folder and the program-wide objects a login needs.
// Settings that name a loopback port where no server listens.
void ulasilamazSunucu(const QString& klasor, const TTestVeritabani& vt, const QString& host,
                      std::optional<QString> zeltoHost) {
    // The OS picks a free loopback port for the listen. Closing the server at once leaves a port
    // number on which nothing listens.
    QTcpServer bos;
    QVERIFY(bos.listen(QHostAddress::LocalHost));
    const quint16 port = bos.serverPort();
    bos.close();
    TAyarlarGirdisi girdi;
    girdi.klasor = klasor;
    girdi.host = host;
    girdi.port = QString::number(port);
    girdi.dbKullanici = vt.kullanici();
    girdi.dbSifre = vt.sifre();
    girdi.veritabani = vt.veritabaniAdi();
    girdi.zeltoHost = zeltoHost;
    QVERIFY(TAyarlarHazirlayici::Hazirla(girdi));
}

// A workstation for one test: the settings folder is written first and then read into TProperties.
// The context points at this struct's own members, so the struct must outlive any window built on
// ist.context.
struct TIstasyon {
    QTemporaryDir klasor;
    std::unique_ptr<TProperties> ayarlar;
    TProgramUser kullanici;
    TDataListeModul data;
    TProgramDurumu durum;
    TAppContext context;

    TIstasyon(const TTestVeritabani& vt, int girisModu, int terminal) {
        const QString hata = TestKurulumuYaz(klasor.path(), vt, girisModu, terminal);
        // qFatal ends the whole test program, not just the current test function.
        if (!hata.isEmpty())
            qFatal("%s", qPrintable(hata));
        // Read after TestKurulumuYaz so it sees the written installation. Tests that change the
        // files afterwards build a fresh TProperties.
        ayarlar = std::make_unique<TProperties>(klasor.path());
        // As the login window sets it from the installation.
        kullanici.TerninalNo = terminal > 0 ? terminal : 1;
        context.properties = ayarlar.get();
        context.user = &kullanici;
        context.data = &data;
        context.durum = &durum;
    }
    // Reads a key from the Giris section of the settings file. A missing key gives "<yok>", so an
    // empty result means the key is present and empty.
    QString ayar(const char* anahtar) const {
        return IniOku(ayarlar->AyarlarDosyasi(), QStringLiteral("Giris"), QLatin1String(anahtar),
                      QStringLiteral("<yok>"));
    }
};

// Finds a line edit by object name; the result is null when none has that name.
QLineEdit* kutu(QWidget& w, const char* ad) {
    return w.findChild<QLineEdit*>(QLatin1String(ad));
}

} // namespace

class TstGiris : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void girisSonuclari_data();
    void girisSonuclari();
    void yanlisSifreTekrarDenenir();
    void kisitlarBirikmez_data();
    void kisitlarBirikmez();
    void veritabaniYoksaPencereAcikKalir();
    void anaMakinaYoksaKapanir();
    void ilkSifreDegistirmeIster();
    void yeniSurumVarsaGuncellenir();
    void hatirlananDegerler();
    void anahtarlikYoksaSoyler();
    void kurulumEksikseSoyler();
    void sifreDegistirmeKontrolleri_data();
    void sifreDegistirmeKontrolleri();
    void terminalOnIkiKendiSifresiniDegistirir();
    void zorunluDegisimKapanmaz();
    void portKontrolu();
    void yardimBaglantisi_data();
    void yardimBaglantisi();

private:
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    // In-memory keyring handed to every login window; init replaces it so stored passwords never
    // carry over between tests.
    THafizaKasasi m_kasa;
};

void TstGiris::initTestCase() {
    // Qt's test mode points standard locations at test-only folders, so the user's real ones stay
    // untouched.
    QStandardPaths::setTestModeEnabled(true);
    // A QSKIP in initTestCase skips every test function in the class.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
}

void TstGiris::cleanupTestCase() {
    m_vt.reset();
}

void TstGiris::init() {
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_kasa = THafizaKasasi();
}

void TstGiris::girisSonuclari_data() {
    QTest::addColumn<int>("mod");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<bool>("girisOK");
    QTest::addColumn<QString>("mesaj");
    // Columns: installation login mode, terminal, code, password, expected success, and the one
    // warning expected (empty when none). Mode 0 rows pass terminal 0.
    QTest::newRow("bayi") << 1 << 1 << "120.01.001"
                          << "1234" << true << "";
    QTest::newRow("bayi terminal 12") << 1 << 12 << "120.01.001"
                                      << "1234" << true << "";
    QTest::newRow("plasiyer") << 0 << 0 << "plasiyer1"
                              << "1234" << true << "";
    QTest::newRow("destek") << 0 << 0 << "destek"
                            << "1234" << true << "";
    QTest::newRow("girişi kapalı")
        << 1 << 1 << "120.01.099"
        << "1234" << false << "Bu kullanıcı kodu ile giriş yapamazsınız...";
    // A code holding a quote and a comment marker gets the same answer as any other unknown code.
    QTest::newRow("bilinmeyen") << 1 << 1 << "YOK'; --"
                                << "1234" << false << "Bu kullanıcı kodu ile giriş yapamazsınız...";
    QTest::newRow("plasiyersiz bayi")
        << 1 << 1 << "120.01.098"
        << "1234" << false << "Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın";
    // Terminal 7 has no terminal settings, so even the correct password fails.
    QTest::newRow("kurulmamış terminal") << 1 << 7 << "120.01.001"
                                         << "1234" << false << "Terminal Ayarları bulunamadı...";
}

void TstGiris::girisSonuclari() {
    QFETCH(int, mod);
    QFETCH(int, terminal);
    QFETCH(QString, kod);
    QFETCH(QString, sifre);
    QFETCH(bool, girisOK);
    QFETCH(QString, mesaj);
    TIstasyon ist(*m_vt, mod, terminal);
    TfrmGirisEkrani pencere(ist.context, &m_kasa);
    pencere.show();
    QCOMPARE(pencere.size(), QSize(370, 463));
    // The local checkbox is shown only for mode 0 installations.
    QCOMPARE(pencere.findChild<QCheckBox*>(QStringLiteral("chkLocal"))->isVisible(), mod == 0);
    kutu(pencere, "edtKullaniciKodu")->setText(kod);
    kutu(pencere, "edtKullaniciSifre")->setText(sifre);
    pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();

    QCOMPARE(ist.durum.girisOK, girisOK);
    // Every answer but "wrong password" and "no database" closes the window.
    QVERIFY(!pencere.isVisible());
    // Accepted exactly when the login succeeded, Rejected otherwise.
    QCOMPARE(pencere.result(), girisOK ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (mesaj.isEmpty()) {
        QVERIFY(m_dialoglar->mesajlar.isEmpty());
    } else {
        QCOMPARE(m_dialoglar->mesajlar.size(), 1);
        QCOMPARE(m_dialoglar->mesajlar.first().first, mesaj);
        // Every failure message in these rows is of the Dikkat kind.
        QCOMPARE(m_dialoglar->mesajlar.first().second, TMesajTipi::Dikkat);
    }
    if (!girisOK)
        return;
    QCOMPARE(ist.ayar("bayi_kodu"), kod);
    // The saved terminal is the one the user object ended with, which is 1 for mode 0.
    QCOMPARE(ist.ayar("Terminal"), QString::number(ist.kullanici.TerninalNo));
    QCOMPARE(ist.kullanici.KullaniciKodu, kod);
    QVERIFY(ist.data.baglantiID() > 0);
    TSorgu baglanti(
        ist.data.dbSirket(),
        QStringLiteral(
            "select application_name from pg_stat_activity where pid = pg_backend_pid()"));
    baglanti.ac();
    // The session's application_name is code.tTerminal.vVersion, with terminal 1 for mode 0, cut
    // to 63 characters, the most PostgreSQL keeps. For example, 120.01.001 at terminal 12 gives
    // "120.01.001.t12.v" followed by the version.
    QCOMPARE(baglanti.alan(QStringLiteral("application_name")).toString(),
             QStringLiteral("%1.t%2.v%3")
                 .arg(kod)
                 .arg(mod == 0 ? 1 : terminal)
                 .arg(ProgramVersiyonu())
                 .left(63));
    // Mode 1 logs in a dealer, whose own code is the customer code. Mode 0 logs in a
    // representative: destek is type 2 and the others type 1, and the restriction list holds
    // exactly one entry.
    if (mod == 1) {
        QCOMPARE(ist.kullanici.Plasiyermi, QStringLiteral("H"));
        QCOMPARE(ist.kullanici.KullaniciTipi, 0);
        QCOMPARE(ist.kullanici.CariKodu, kod);
        QVERIFY(!ist.kullanici.Cariisim.isEmpty());
        QVERIFY(!ist.kullanici.CariPlasiyerKodu.isEmpty());
    } else {
        QCOMPARE(ist.kullanici.Plasiyermi, QStringLiteral("E"));
        QCOMPARE(ist.kullanici.PlasiyerKodu, kod);
        QCOMPARE(ist.kullanici.TerninalNo, 1);
        QCOMPARE(ist.kullanici.KullaniciTipi, kod == QLatin1String("destek") ? 2 : 1);
        QCOMPARE(ist.kullanici.PlasiyerCariKisit.size(), 1);
    }
}

void TstGiris::yanlisSifreTekrarDenenir() {
    TIstasyon ist(*m_vt, 1, 1);
    TfrmGirisEkrani pencere(ist.context, &m_kasa);
    pencere.show();
    kutu(pencere, "edtKullaniciKodu")->setText(QStringLiteral("120.01.001"));
    kutu(pencere, "edtKullaniciSifre")->setText(QStringLiteral("yanlış"));
    pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
    // A wrong password keeps the window open for another try and keeps the typed code.
    QVERIFY(pencere.isVisible());
    QVERIFY(!ist.durum.girisOK);
    QCOMPARE(m_dialoglar->mesajlar.last().first,
             QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."));
    QCOMPARE(kutu(pencere, "edtKullaniciKodu")->text(), QStringLiteral("120.01.001"));
    // A wrong password hands out nothing of the account.
    QVERIFY(ist.kullanici.CariPlasiyerKodu.isEmpty());
    QVERIFY(ist.kullanici.Durumu.isEmpty());
    // Same window with the corrected password: the second attempt succeeds.
    kutu(pencere, "edtKullaniciSifre")->setText(QStringLiteral("1234"));
    pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
    QVERIFY(ist.durum.girisOK);
    QVERIFY(!pencere.isVisible());
}

void TstGiris::kisitlarBirikmez_data() {
    QTest::addColumn<QString>("ilkKod");
    QTest::addColumn<QString>("ilkSifre");
    // The second login's own restriction line: empty, since the server restricts the
    // representative's customers itself; still exactly one line.
    QTest::addColumn<QString>("kisit");
    QTest::newRow("yanlış şifre, sonra başka plasiyer") << "plasiyer1"
                                                        << "yanlis" << QString();
    QTest::newRow("giriş, sonra başka plasiyer") << "plasiyer1"
                                                 << "1234" << QString();
    QTest::newRow("bilinmeyen, sonra başka plasiyer") << "plasiyer9"
                                                      << "1234" << QString();
}

// Each attempt starts from nothing: an earlier attempt's restriction never joins the next one.
void TstGiris::kisitlarBirikmez() {
    QFETCH(QString, ilkKod);
    QFETCH(QString, ilkSifre);
    QFETCH(QString, kisit);
    TIstasyon ist(*m_vt, 0, 0);
    // The first attempt runs directly on the same user object the window will then use, so
    // anything it set is still there when the window logs in.
    ist.data.KullaniciGirisTest(*ist.ayarlar, ist.kullanici, ilkKod, ilkSifre, 0, false);
    TfrmGirisEkrani pencere(ist.context, &m_kasa);
    pencere.show();
    kutu(pencere, "edtKullaniciKodu")->setText(QStringLiteral("plasiyer3"));
    kutu(pencere, "edtKullaniciSifre")->setText(QStringLiteral("1234"));
    pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
    QVERIFY(ist.durum.girisOK);
    // Exactly one entry, equal to the row's kisit; a second entry would mean the earlier attempt's
    // restriction was kept.
    QCOMPARE(ist.kullanici.PlasiyerCariKisit, QStringList{kisit});
}

void TstGiris::veritabaniYoksaPencereAcikKalir() {
    TIstasyon ist(*m_vt, 1, 1);
    // Rewrites this station's settings to point at a dead loopback port, with no presence host.
    ulasilamazSunucu(ist.klasor.path(), *m_vt, QStringLiteral("127.0.0.1"), std::nullopt);
    TfrmGirisEkrani pencere(ist.context, &m_kasa);
    pencere.show();
    kutu(pencere, "edtKullaniciKodu")->setText(QStringLiteral("120.01.001"));
    kutu(pencere, "edtKullaniciSifre")->setText(QStringLiteral("1234"));
    pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
    QVERIFY(pencere.isVisible());
    QCOMPARE(m_dialoglar->mesajlar.last().first,
             QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."));
    // Only btnHayir closes the window here, and girisOK stays false.
    pencere.findChild<QPushButton*>(QStringLiteral("btnHayir"))->click();
    QVERIFY(!pencere.isVisible());
    QVERIFY(!ist.durum.girisOK);
}

void TstGiris::anaMakinaYoksaKapanir() {
    // With the presence service in use, a machine that answers on no port is unreachable.
    TIstasyon ist(*m_vt, 1, 1);
    // The host carries a backslash suffix and the presence setting is "0".
    ulasilamazSunucu(ist.klasor.path(), *m_vt, QStringLiteral("127.0.0.1\\B2B"),
                     QStringLiteral("0"));
    // A fresh TProperties rereads the rewritten files; ist.ayarlar was loaded before they changed.
    TProperties ayarlar(ist.klasor.path());
    QVERIFY(!ayarlar.ZeltoHost);
    ist.context.properties = &ayarlar;
    TfrmGirisEkrani pencere(ist.context, &m_kasa);
    pencere.show();
    kutu(pencere, "edtKullaniciKodu")->setText(QStringLiteral("120.01.001"));
    kutu(pencere, "edtKullaniciSifre")->setText(QStringLiteral("1234"));
    pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
    // Unlike the unreachable-database case, this answer closes the window.
    QVERIFY(!pencere.isVisible());
    QVERIFY(!ist.durum.girisOK);
    QCOMPARE(m_dialoglar->mesajlar.last().first,
             QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada "
                            "Satıcı firma ile görüşünüz.."));
}

void TstGiris::ilkSifreDegistirmeIster() {
    TIstasyon ist(*m_vt, 1, 1);
    TfrmGirisEkrani pencere(ist.context, &m_kasa);
    pencere.show();
    kutu(pencere, "edtKullaniciKodu")->setText(QStringLiteral("120.01.002"));
    // Logs in with the installation's first password. The login succeeds and also sets
    // sifreDegismeli.
    kutu(pencere, "edtKullaniciSifre")->setText(ist.ayarlar->Kurulum().IlkSifre());
    pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
    QVERIFY(ist.durum.girisOK);
    QVERIFY(ist.durum.sifreDegismeli);
}

void TstGiris::yeniSurumVarsaGuncellenir() {
    TIstasyon ist(*m_vt, 1, 1);
    TfrmGirisEkrani pencere(ist.context, &m_kasa);
    int sihirbaz = 0;
    // Both hooks are replaced: the check always reports an update, and the wizard only counts its
    // calls.
    pencere.guncellemeVarMi = [] { return true; };
    pencere.guncellemeSihirbazi = [&sihirbaz] { ++sihirbaz; };
    pencere.show();
    kutu(pencere, "edtKullaniciKodu")->setText(QStringLiteral("120.01.001"));
    kutu(pencere, "edtKullaniciSifre")->setText(QStringLiteral("1234"));
    pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
    // The update comes before the login: no connection is made and the program ends.
    QCOMPARE(sihirbaz, 1);
    QVERIFY(!pencere.isVisible());
    QVERIFY(!ist.durum.girisOK);
    // sirketBagliMi being false shows that no company connection was opened.
    QVERIFY(!ist.data.sirketBagliMi());
}

void TstGiris::hatirlananDegerler() {
    TIstasyon ist(*m_vt, 0, 1);
    {
        TfrmGirisEkrani pencere(ist.context, &m_kasa);
        pencere.show();
        kutu(pencere, "edtKullaniciKodu")->setText(QStringLiteral("plasiyer2"));
        kutu(pencere, "edtKullaniciSifre")->setText(QStringLiteral("1234"));
        pencere.findChild<QCheckBox*>(QStringLiteral("chkSifre"))->setChecked(true);
        pencere.findChild<QCheckBox*>(QStringLiteral("chkLocal"))->setChecked(true);
        pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
        QVERIFY(ist.durum.girisOK);
    }
    // Checked boxes are stored as "-1".
    QCOMPARE(ist.ayar("PassChk"), QStringLiteral("-1"));
    QCOMPARE(ist.ayar("local"), QStringLiteral("-1"));
    // The password is in the keyring only, never in the file.
    QCOMPARE(ist.ayar("Pass"), QString());
    QCOMPARE(m_kasa.kayitlar.size(), 1);
    QFile dosya(ist.ayarlar->AyarlarDosyasi());
    QVERIFY(dosya.open(QIODevice::ReadOnly));
    // The raw file bytes must not contain the password anywhere.
    QVERIFY(!dosya.readAll().contains("1234"));
    {
        TfrmGirisEkrani pencere(ist.context, &m_kasa);
        pencere.show();
        // A new window refills the code and password from the settings and the keyring.
        QCOMPARE(kutu(pencere, "edtKullaniciKodu")->text(), QStringLiteral("plasiyer2"));
        QCOMPARE(kutu(pencere, "edtKullaniciSifre")->text(), QStringLiteral("1234"));
        QVERIFY(pencere.findChild<QCheckBox*>(QStringLiteral("chkLocal"))->isChecked());
        pencere.findChild<QCheckBox*>(QStringLiteral("chkSifre"))->setChecked(false);
        pencere.findChild<QPushButton*>(QStringLiteral("btnHayir"))->click();
    }
    // Unchecking and closing with btnHayir stores "0" and removes the keyring entry.
    QCOMPARE(ist.ayar("PassChk"), QStringLiteral("0"));
    QCOMPARE(ist.ayar("Pass"), QString());
    QVERIFY(m_kasa.kayitlar.isEmpty());
    {
        // Older files wrote the boxes as True/False.
        IniYaz(ist.ayarlar->AyarlarDosyasi(), QStringLiteral("Giris"), QStringLiteral("local"),
               QStringLiteral("True"));
        TfrmGirisEkrani pencere(ist.context, &m_kasa);
        pencere.show();
        // An old "True" still reads as checked. The password field stays empty because the keyring
        // was emptied above.
        QVERIFY(pencere.findChild<QCheckBox*>(QStringLiteral("chkLocal"))->isChecked());
        QVERIFY(kutu(pencere, "edtKullaniciSifre")->text().isEmpty());
    }
}

void TstGiris::anahtarlikYoksaSoyler() {
    TIstasyon ist(*m_vt, 1, 1);
    // With var set to false the keyring is unavailable: remembering is disabled and unchecked, and
    // a warning naming this is shown.
    m_kasa.var = false;
    TfrmGirisEkrani pencere(ist.context, &m_kasa);
    pencere.show();
    auto* hatirla = pencere.findChild<QCheckBox*>(QStringLiteral("chkSifre"));
    QVERIFY(!hatirla->isEnabled());
    QVERIFY(!hatirla->isChecked());
    auto* uyari = pencere.findChild<QLabel*>(QStringLiteral("lblUyari"));
    QVERIFY(uyari->isVisible());
    QVERIFY(uyari->text().contains(QStringLiteral("hatırlanamaz")));
}

void TstGiris::kurulumEksikseSoyler() {
    TIstasyon ist(*m_vt, 1, 1);
    QSettings kurulum(TKurulumAyarlari::DosyaYolu(ist.klasor.path()), QSettings::IniFormat);
    // Removing GirisModu leaves the terminal setup incomplete. A fresh TProperties is needed to
    // read the changed file.
    kurulum.remove(QStringLiteral("Kurulum/GirisModu"));
    kurulum.sync();
    TProperties ayarlar(ist.klasor.path());
    ist.context.properties = &ayarlar;
    TfrmGirisEkrani pencere(ist.context, &m_kasa);
    pencere.show();
    QVERIFY(!pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->isEnabled());
    QVERIFY(pencere.findChild<QLabel*>(QStringLiteral("lblUyari"))
                ->text()
                .contains(QStringLiteral("terminal numarası tanımlanmamış")));
}

void TstGiris::sifreDegistirmeKontrolleri_data() {
    QTest::addColumn<QString>("eski");
    QTest::addColumn<QString>("yeni");
    QTest::addColumn<QString>("tekrar");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("odak");
    // Each row breaks one rule and expects one message plus the field that receives focus. The
    // rules shown: no field may be empty, new and repeat must match case-sensitively (Abcd and
    // abcd differ), the new password must differ from the old, and the old one must be correct.
    const QString bos = QStringLiteral("Şifre Boş Bırakılamaz");
    QTest::newRow("eski boş") << ""
                              << "a"
                              << "a" << bos << "edtOldPassword";
    QTest::newRow("yeni boş") << "1234"
                              << ""
                              << "a" << bos << "edtNewPassword";
    QTest::newRow("tekrar boş") << "1234"
                                << "a"
                                << "" << bos << "edtConfirmPassword";
    QTest::newRow("uyuşmuyor") << "1234"
                               << "abcd"
                               << "abce"
                               << "Şifreler Uyuşmuyor...."
                               << "edtConfirmPassword";
    QTest::newRow("aynı") << "1234"
                          << "1234"
                          << "1234"
                          << "Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."
                          << "edtNewPassword";
    QTest::newRow("büyük küçük harf farklı") << "1234"
                                             << "Abcd"
                                             << "abcd"
                                             << "Şifreler Uyuşmuyor...."
                                             << "edtConfirmPassword";
    QTest::newRow("eski yanlış") << "9999"
                                 << "yeni1"
                                 << "yeni1"
                                 << "Eski şifreniz doğru değil. Tekrar deneyiniz..."
                                 << "edtOldPassword";
}

void TstGiris::sifreDegistirmeKontrolleri() {
    QFETCH(QString, eski);
    QFETCH(QString, yeni);
    QFETCH(QString, tekrar);
    QFETCH(QString, mesaj);
    QFETCH(QString, odak);
    TIstasyon ist(*m_vt, 0, 1);
    // A real login first, with result 0, so the window works on a logged-in user.
    QCOMPARE(ist.data.KullaniciGirisTest(*ist.ayarlar, ist.kullanici, QStringLiteral("plasiyer1"),
                                         QStringLiteral("1234"), 0, false),
             0);
    TfrmUserPasswordChange pencere(ist.context, false);
    pencere.show();
    // Waits for activation so that focusWidget reflects where the window put focus.
    QVERIFY(QTest::qWaitForWindowActive(&pencere));
    QCOMPARE(pencere.windowTitle(), QStringLiteral("Şifre Değiştirme"));
    kutu(pencere, "edtOldPassword")->setText(eski);
    kutu(pencere, "edtNewPassword")->setText(yeni);
    kutu(pencere, "edtConfirmPassword")->setText(tekrar);
    pencere.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(m_dialoglar->mesajlar.size(), 1);
    QCOMPARE(m_dialoglar->mesajlar.first().first, mesaj);
    QVERIFY(pencere.isVisible());
    QCOMPARE(pencere.focusWidget()->objectName(), odak);
    // Nothing changed: the old password still logs in.
    TIstasyon ikinci(*m_vt, 0, 1);
    QCOMPARE(ikinci.data.KullaniciGirisTest(*ikinci.ayarlar, ikinci.kullanici,
                                            QStringLiteral("plasiyer1"), QStringLiteral("1234"), 0,
                                            false),
             0);
}

void TstGiris::terminalOnIkiKendiSifresiniDegistirir() {
    TIstasyon ist(*m_vt, 1, 12);
    QCOMPARE(ist.data.KullaniciGirisTest(*ist.ayarlar, ist.kullanici, QStringLiteral("120.01.001"),
                                         QStringLiteral("1234"), 1, false),
             0);
    // Loads the customer record for the account whose password is about to change.
    ist.kullanici.MusteriYukle(ist.data.dbSirket(), QStringLiteral("120.01.001"));
    TfrmUserPasswordChange pencere(ist.context, false);
    pencere.show();
    kutu(pencere, "edtOldPassword")->setText(QStringLiteral("1234"));
    kutu(pencere, "edtNewPassword")->setText(QStringLiteral("Yeni-Şifre"));
    kutu(pencere, "edtConfirmPassword")->setText(QStringLiteral("Yeni-Şifre"));
    pencere.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(m_dialoglar->mesajlar.last().first,
             QStringLiteral("Şifreniz başarıyla değiştirildi...."));
    // Success is reported as an Olumlu message, and the window closes.
    QCOMPARE(m_dialoglar->mesajlar.last().second, TMesajTipi::Olumlu);
    QVERIFY(!pencere.isVisible());

    // Each call builds its own station for the given terminal and returns KullaniciGirisTest's
    // code, 0 on success.
    auto girisSonucu = [this](int terminal, const QString& sifre) {
        TIstasyon t(*m_vt, 1, terminal);
        return t.data.KullaniciGirisTest(*t.ayarlar, t.kullanici, QStringLiteral("120.01.001"),
                                         sifre, 1, false);
    };
    QCOMPARE(girisSonucu(12, QStringLiteral("Yeni-Şifre")), 0);
    // At terminal 12 the old password now gives 7 instead of 0.
    QCOMPARE(girisSonucu(12, QStringLiteral("1234")), 7);
    // The other terminals keep their passwords.
    QCOMPARE(girisSonucu(1, QStringLiteral("1234")), 0);
    QCOMPARE(girisSonucu(2, QStringLiteral("1234")), 0);
}

void TstGiris::zorunluDegisimKapanmaz() {
    TIstasyon ist(*m_vt, 1, 1);
    // true marks the change as required.
    TfrmUserPasswordChange pencere(ist.context, true);
    pencere.show();
    pencere.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    QVERIFY(pencere.isVisible());
    pencere.close();
    QVERIFY(pencere.isVisible());
    // Cancel and close each leave the window open and each add one message, two in all; the first
    // is the must-change text.
    QCOMPARE(m_dialoglar->mesajlar.size(), 2);
    QCOMPARE(m_dialoglar->mesajlar.first().first,
             QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."));
}

void TstGiris::portKontrolu() {
    TIstasyon ist(*m_vt, 1, 1);
    TfrmTransfer pencere(*ist.ayarlar);
    // denetle checks the ports once and shows the on or off image for each.
    pencere.denetle();
    // The database answers on its port; nothing listens on the presence port here.
    QVERIFY(pencere.findChild<QLabel*>(QStringLiteral("imgSQLON"))->isVisibleTo(&pencere));
    QVERIFY(!pencere.findChild<QLabel*>(QStringLiteral("imgSQLOFF"))->isVisibleTo(&pencere));
    // The result is compared with a direct PortKontrol on loopback, so the check holds whether or
    // not the presence port is served on this machine.
    QCOMPARE(pencere.findChild<QLabel*>(QStringLiteral("imgZeltoON"))->isVisibleTo(&pencere),
             PortKontrol(QStringLiteral("127.0.0.1"), TfrmTransfer::VarlikPortu));
}

void TstGiris::yardimBaglantisi_data() {
    QTest::addColumn<QString>("ayar");         // the installation's remote-support setting
    QTest::addColumn<QStringList>("dosyalar"); // executables put into the program folder
    QTest::addColumn<QString>("beklenen");     // started: "program:<path>" or "adres:<url>"
    // Path of sh on the search path, which the "arama yolunda" row expects as found.
    const QString sh = QStandardPaths::findExecutable(QStringLiteral("sh"));
    QTest::newRow("ayarsız") << "" << QStringList{} << "";
    QTest::newRow("program klasöründe")
        << "uzakdestek" << QStringList{"uzakdestek"} << "program:<klasor>/uzakdestek";
    QTest::newRow("arama yolunda") << "sh" << QStringList{} << "program:" + sh;
    // A file named sh in the program folder wins over the one on the search path.
    QTest::newRow("önce program klasörü") << "sh" << QStringList{"sh"} << "program:<klasor>/sh";
    QTest::newRow("klasöre göre yol")
        << "araclar/destek" << QStringList{"araclar/destek"} << "program:<klasor>/araclar/destek";
    // When nothing is found, nothing starts, and the test also expects no message.
    QTest::newRow("bulunamayan") << "olmayan-destek-programi" << QStringList{} << "";
    QTest::newRow("web adresi") << "https://127.0.0.1/destek" << QStringList{}
                                << "adres:https://127.0.0.1/destek";
}

// The link starts what the installation names, through the program's own starter, and is not
// offered when nothing is named; a missing program gives no message.
void TstGiris::yardimBaglantisi() {
    QFETCH(QString, ayar);
    QFETCH(QStringList, dosyalar);
    QFETCH(QString, beklenen);
    TIstasyon ist(*m_vt, 1, 1);
    const QString klasor = ist.klasor.path();
    // Each listed name becomes a tiny shell script that the owner may execute. Folders are created
    // first for names holding a relative path.
    for (const QString& ad : std::as_const(dosyalar)) {
        const QString yol = QDir(klasor).filePath(ad);
        QVERIFY(QDir().mkpath(QFileInfo(yol).absolutePath()));
        QFile dosya(yol);
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.write("#!/bin/sh\n");
        dosya.close();
        QVERIFY(dosya.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The setting is written into the installation, then a fresh TProperties reads it.
    TKurulumAyarlari kurulum = TKurulumAyarlari::Oku(klasor);
    kurulum.setDeger(KurulumAnahtari::UzakYardim, ayar);
    QVERIFY(kurulum.Yaz(klasor));
    TProperties ayarlar(klasor);
    ist.context.properties = &ayarlar;

    QStringList baslatilan;
    // The starters are replaced with recorders that log programs as program:<path> and addresses
    // as adres:<url>; both report success.
    TUzakYardim::baslaticiKur({[&baslatilan](const QString& program, const QString&) {
                                   baslatilan << QStringLiteral("program:") + program;
                                   return true;
                               },
                               [&baslatilan](const QString& adres) {
                                   baslatilan << QStringLiteral("adres:") + adres;
                                   return true;
                               }});
    // Its destructor puts back empty starters when the function leaves, including after a failed
    // check returns early.
    struct TGeriAl {
        ~TGeriAl() { TUzakYardim::baslaticiKur({}); }
    } geriAl;

    TfrmGirisEkrani pencere(ist.context, &m_kasa);
    pencere.show();
    auto* baglanti = pencere.findChild<QLabel*>(QStringLiteral("LinkLabel"));
    QVERIFY(baglanti);
    QCOMPARE(baglanti->text().contains(QStringLiteral(">Yardım<")), true);
    // The link is shown only when a setting is given.
    QCOMPARE(baglanti->isVisible(), !ayar.isEmpty());
    // The signal is emitted only for a shown link.
    if (!ayar.isEmpty())
        emit baglanti->linkActivated(QStringLiteral("yardim"));
    // "<klasor>" in the expected text becomes the folder's absolute path.
    beklenen.replace(QStringLiteral("<klasor>"), QFileInfo(klasor).absoluteFilePath());
    QCOMPARE(baslatilan, beklenen.isEmpty() ? QStringList() : QStringList{beklenen});
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
    QVERIFY(pencere.isVisible());
}

QTEST_MAIN(TstGiris)
#include "tst_giris.moc"
