// The update wizard and the version check against a real FTP server on loopback.
#include "core/TAyarlarHazirlayici.h"
#include "core/TKurulumAyarlari.h"
#include "core/TProperties.h"
#include "core/uUtilities.h"
#include "support/ScriptedDialogs.h"
#include "update/Guncelleme.h"
#include "update/TGuncellemeYayini.h"
#include "update/uGuncelleme.h"

#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWizard>
#include <QtTest>

#include <signal.h>

namespace {

// Login name given to the FTP server through its environment and written into each installation's
// settings, so both sides always agree.
const QString FtpKullanici = QStringLiteral("guncelleme");
// Password shared by the server and the installation; the update log is later checked not to
// contain it, and its non-ASCII characters carry that check past plain ASCII text.
const QString FtpSifre = QStringLiteral("Gizli-Şifre.1");
// Version every publication gets unless a row asks for another; it is also the string the wizard's
// status text must contain on success.
const QString YeniSurum = QStringLiteral("9.0.0.1");

// The B2B_TEST_FIXTURES environment variable wins when set; otherwise the fixtures folder is found
// relative to this source file's own path, so the test runs from any working directory.
QString fiksturKlasoru() {
    const QString ortam = qEnvironmentVariable("B2B_TEST_FIXTURES");
    return ortam.isEmpty()
               ? QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../fixtures"))
               : ortam;
}

QString python() {
    // Debian's own interpreter carries the Debian package; a private one on PATH may not.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// Parent folders are made first and any old content is truncated. A failed QVERIFY here records
// the failure and returns from this helper only, not from the calling test.
void yaz(const QString& yol, const QByteArray& icerik) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile dosya(yol);
    QVERIFY(dosya.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(dosya.write(icerik), icerik.size());
}

// A missing or unreadable file gives an empty array, so comparing two absent files compares equal.
QByteArray oku(const QString& yol) {
    QFile dosya(yol);
    return dosya.open(QIODevice::ReadOnly) ? dosya.readAll() : QByteArray();
}

// Fills the buffer with bytes from (i * 131 + tohum) % 253. With tohum 7, byte 0 is 7, byte 1 is
// 138 and byte 2 is 269 % 253 = 16. The product stays within int for the 400000 bytes used here.
QByteArray buyukIcerik(int boyut, int tohum) {
    QByteArray icerik(boyut, '\0');
    for (int i = 0; i < boyut; ++i) {
        icerik[i] = char((i * 131 + tohum) % 253);
    }
    return icerik;
}

// Every file and folder with its content and mode, except the log the update writes.
QMap<QString, QByteArray> goruntu(const QString& klasor) {
    QMap<QString, QByteArray> sonuc;
    const QDir kok(klasor);
    QDirIterator gezgin(klasor,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (gezgin.hasNext()) {
        const QFileInfo oge(gezgin.next());
        const QString ad = kok.relativeFilePath(oge.filePath());
        if (ad == TGuncellemeGunlugu::DosyaAdi) {
            continue;
        }
        // Folders map to a fixed marker; files map to their bytes, a '|' and the permission flags
        // in hex. A change of content or of mode therefore alters the map, and two maps are equal
        // only when both trees match entry for entry.
        sonuc[ad] = oge.isDir() ? QByteArray("<klasör>")
                                : oku(oge.filePath()) + '|' +
                                      QByteArray::number(oge.permissions().toInt(), 16);
    }
    return sonuc;
}

// The listener closes when sunucu leaves scope, so the returned port has nothing listening on it;
// the "sunucu" rows point the installation there to get a refused connection.
int bosPort() {
    QTcpServer sunucu;
    sunucu.listen(QHostAddress::LocalHost, 0);
    return sunucu.serverPort();
}

// A read-only FTP server of the test's own; ended by its process id.
class TFtpSunucusu {
public:
    // Destroying the object kills a server still running, so a failed test leaves no process
    // behind.
    ~TFtpSunucusu() { durdur(); }

    // Returns an empty string on success and a message otherwise; callers test isEmpty(). The
    // folder, credentials and hiz reach the script only through environment variables, on top of
    // the inherited system environment.
    QString baslat(const QString& klasor, int hiz = 0) {
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("FTP_KLASOR"), klasor);
        ortam.insert(QStringLiteral("FTP_KULLANICI"), FtpKullanici);
        ortam.insert(QStringLiteral("FTP_SIFRE"), FtpSifre);
        ortam.insert(QStringLiteral("FTP_HIZ"), QString::number(hiz));
        m_surec.setProcessEnvironment(ortam);
        m_surec.start(python(), {QDir(fiksturKlasoru()).filePath(QStringLiteral("ftp_sunucu.py"))});
        if (!m_surec.waitForStarted(10000)) {
            return QStringLiteral("FTP sunucusu başlamadı");
        }
        // Loops until a whole line is buffered, since the port may arrive in pieces; each wait
        // allows 15 seconds, and on timeout the script's stderr is attached to the message.
        while (!m_surec.canReadLine()) {
            if (!m_surec.waitForReadyRead(15000)) {
                return QStringLiteral("FTP sunucusu portunu yazmadı: ") +
                       QString::fromUtf8(m_surec.readAllStandardError());
            }
        }
        // The first line printed by the script is the port number; a non-number parses to 0 and is
        // reported as a failure.
        m_port = m_surec.readLine().trimmed().toInt();
        return m_port > 0 ? QString() : QStringLiteral("FTP sunucusunun portu okunamadı");
    }
    // Holds the process: the connections stay open and nothing more comes.
    void dondur() { ::kill(pid_t(m_surec.processId()), SIGSTOP); }
    // Does nothing when the process has already ended. Otherwise it kills the process and waits up
    // to 10 seconds, so callers can rely on the server being gone. The Oldur action uses this in
    // the middle of a download.
    void durdur() {
        if (m_surec.state() != QProcess::NotRunning) {
            m_surec.kill();
            m_surec.waitForFinished(10000);
        }
    }
    int port() const { return m_port; }

private:
    QProcess m_surec;
    // Stays 0 until baslat reads a positive port.
    int m_port = 0;
};

// What the driven wizard showed.
struct TGozlem {
    bool acildi = false;
    QString baslik;
    QString durum;
    QStringList dosyalar;
    QString baslatMetni;
    QString islem;
    QString bitirMetni;
    // Starts true so the later "not visible" checks pass only when the script actually read the
    // button's state.
    bool iptalGorunur = true;
    bool kuruldu = false;
    // -1 until the script returns a dialog result through bitir.
    int sonuc = -1;
    // Any text here fails the test; the script fills it in instead of failing itself, because it
    // runs inside the dialog call.
    QString hata;
};

// Bitir lets the download run to its end. Oldur kills the server in the middle of it, Dondur
// suspends the server, and Vazgec presses Cancel.
enum class Eylem { Bitir, Oldur, Dondur, Vazgec };

} // namespace

// Each slot builds its own installation and publication in a fresh temporary folder and serves the
// publication from a real FTP server. The wizard's dialog is handed to the betik function through
// TScriptedDialogService; everything the wizard showed is then compared with the state of the
// files.
class tst_guncelleme : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void basariliGuncelleme_data();
    void basariliGuncelleme();
    void yeniSurumYok();
    void basarisizlik_data();
    void basarisizlik();
    void guncellemeVarMi_data();
    void guncellemeVarMi();
    void sembolikBaglantilar_data();
    void sembolikBaglantilar();

private:
    // One fake installation and one update server.
    void hazirla(const QString& surum = YeniSurum,
                 const QString& firma = QStringLiteral("velmora"));
    void kurulumYaz(int port, const QString& sifre, const TEd25519Anahtar& anahtar,
                    bool sunucuAyarli = true);
    std::function<int(QDialog&)> betik(Eylem eylem);
    QString programDosyasi() const;

    // Set once in initTestCase; init skips every test while it is false.
    bool m_ftpVar = false;
    std::unique_ptr<TScriptedDialogService> m_dialoglar;
    std::unique_ptr<QTemporaryDir> m_kok;
    std::unique_ptr<TFtpSunucusu> m_sunucu;
    QString m_program;
    QString m_firmaKlasoru;
    TEd25519Anahtar m_anahtar;
    // Programs passed to the restart hook that init installs, in call order; empty means nothing
    // was restarted.
    QStringList m_baslatilan;
    // Reset in init and filled by the lambda from betik while the wizard is open.
    TGozlem m_gozlem;
};

// Probes whether the chosen interpreter can import pyftpdlib, allowing 30 seconds. A crash, a
// timeout or a nonzero exit all count as unavailable.
void tst_guncelleme::initTestCase() {
    QProcess denetim;
    denetim.start(python(), {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
    m_ftpVar = denetim.waitForFinished(30000) && denetim.exitStatus() == QProcess::NormalExit &&
               denetim.exitCode() == 0;
    // A single key pair signs every publication and is trusted by every installation; the
    // "anahtar" rows give the installation a different one.
    m_anahtar = TEd25519Anahtar::Uret();
}

// Each test gets a new temporary root, server object and dialog service, so nothing a failed test
// left behind reaches the next one.
void tst_guncelleme::init() {
    if (!m_ftpVar) {
        QSKIP("python3-pyftpdlib is not installed: these tests need a real FTP server");
    }
    m_dialoglar = std::make_unique<TScriptedDialogService>();
    m_kok = std::make_unique<QTemporaryDir>();
    m_sunucu = std::make_unique<TFtpSunucusu>();
    m_program = m_kok->filePath(QStringLiteral("program"));
    m_firmaKlasoru = m_kok->filePath(QStringLiteral("ftp/velmora"));
    m_baslatilan.clear();
    m_gozlem = {};
    // The restart hook only records the program path and reports success, so a successful update
    // never launches a real process.
    GuncellemeYenidenBaslaticiKur([this](const QString& program) {
        m_baslatilan.append(program);
        return true;
    });
}

void tst_guncelleme::cleanup() {
    // The hook is cleared first. The server, which serves files from inside the temporary root, is
    // then killed before that root is deleted.
    GuncellemeYenidenBaslaticiKur({});
    m_sunucu.reset();
    m_kok.reset();
    m_dialoglar.reset();
}

QString tst_guncelleme::programDosyasi() const {
    // The installed program takes the file name of the running test binary, which is presumably
    // what the update code looks for as the program to replace and restart.
    return QDir(m_program).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

void tst_guncelleme::hazirla(const QString& surum, const QString& firma) {
    // The installed version.
    yaz(programDosyasi(), "eski program");
    // Mode owner rwx plus group rx, with no rights for others; the success test checks that the
    // replaced program keeps it.
    QVERIFY(QFile::setPermissions(programDosyasi(), QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ExeOwner | QFile::ReadGroup |
                                                        QFile::ExeGroup));
    yaz(m_program + QStringLiteral("/lib/libortak.so"), "eski kütüphane");
    yaz(m_program + QStringLiteral("/ayni.dat"), "her iki sürümde aynı");
    // Not part of the publication: an update must leave files it does not ship untouched.
    yaz(m_program + QStringLiteral("/eski.dat"), "yeni sürümde yok, kalır");

    // The published one: the program, a changed and a new library, an unchanged file.
    const QString kaynak = m_kok->filePath(QStringLiteral("kaynak"));
    yaz(QDir(kaynak).filePath(QFileInfo(programDosyasi()).fileName()), "yeni program");
    yaz(kaynak + QStringLiteral("/lib/libortak.so"), "yeni kütüphane");
    // 400000 bytes, large enough for the interruption rows to catch the progress bar between start
    // and end.
    yaz(kaynak + QStringLiteral("/lib/yeni.so"), buyukIcerik(400000, 7));
    yaz(kaynak + QStringLiteral("/ayni.dat"), "her iki sürümde aynı");
    QString hata;
    // Published into ftp/velmora under the root, which is the folder the FTP server serves. The
    // firma argument only changes what the publication records, not where it is written.
    QVERIFY2(TGuncellemeYayini::Yayinla(surum, firma, kaynak, m_anahtar, m_firmaKlasoru, &hata),
             qPrintable(hata));
}

void tst_guncelleme::kurulumYaz(int port, const QString& sifre, const TEd25519Anahtar& anahtar,
                                bool sunucuAyarli) {
    // The public key goes to a file outside the program folder and is referenced by path from the
    // settings.
    const QString anahtarDosyasi = m_kok->filePath(QStringLiteral("acik.pem"));
    yaz(anahtarDosyasi, anahtar.AcikPemMetni());
    TAyarlarGirdisi girdi;
    // The database values are placeholders; only the update fields matter here.
    girdi.klasor = m_program;
    girdi.host = QStringLiteral("127.0.0.1");
    girdi.port = QStringLiteral("5432");
    girdi.dbKullanici = QStringLiteral("u");
    girdi.dbSifre = QStringLiteral("p");
    girdi.veritabani = QStringLiteral("d");
    // With sunucuAyarli false the update host and port stay unset, which the "ayar" rows use to
    // reach the unconfigured-installation message.
    if (sunucuAyarli) {
        girdi.guncellemeHost = QStringLiteral("127.0.0.1");
        girdi.guncellemePort = QString::number(port);
    }
    girdi.guncellemeKullanici = FtpKullanici;
    girdi.guncellemeSifre = sifre;
    girdi.guncellemeAnahtarDosyasi = anahtarDosyasi;
    QString hata;
    QVERIFY2(TAyarlarHazirlayici::Hazirla(girdi, &hata), qPrintable(hata));
    // A frozen server must fail the test within seconds, not the real quarter minute.
    TKurulumAyarlari kurulum = TKurulumAyarlari::Oku(m_program);
    // Overwrites the timeout already written by Hazirla with "2".
    kurulum.setDeger(GuncellemeAnahtari::ZamanAsimi, QStringLiteral("2"));
    QVERIFY(kurulum.Yaz(m_program));
}

std::function<int(QDialog&)> tst_guncelleme::betik(Eylem eylem) {
    // Runs when the service is asked to show frmGuncelleme, and returns the dialog result the
    // wizard call will see. Results are written to m_gozlem instead of asserted, because QVERIFY
    // here would only leave the lambda.
    return [this, eylem](QDialog& pencere) {
        TGozlem& g = m_gozlem;
        auto* sihirbaz = qobject_cast<TfrmGuncelleme*>(&pencere);
        if (!sihirbaz) {
            g.hata = QStringLiteral("frmGuncelleme bir TfrmGuncelleme değil");
            return int(QDialog::Rejected);
        }
        // Records whether the wizard reports an installation together with the result, on every
        // way out of the script.
        const auto bitir = [&](int sonuc) {
            g.kuruldu = sihirbaz->kuruldu();
            g.sonuc = sonuc;
            return sonuc;
        };
        g.acildi = true;
        g.baslik = sihirbaz->windowTitle();
        sihirbaz->show();
        QWizardPage* kontrol = sihirbaz->page(TfrmGuncelleme::SayfaKontrol);
        // The check page becomes complete once the version check has finished, whether it
        // succeeded or failed. Waiting up to 30 seconds keeps the loop spinning so the network
        // work can proceed.
        if (!QTest::qWaitFor([&] { return kontrol->isComplete(); }, 30000)) {
            g.hata = QStringLiteral("denetim bitmedi");
            sihirbaz->reject();
            return bitir(sihirbaz->result());
        }
        g.durum = sihirbaz->findChild<QLabel*>(QStringLiteral("lblDurum"))->text();
        // No next page means the check ended the wizard (no newer version, or an error), so only
        // Finish is available and its label and Cancel's visibility are recorded.
        if (sihirbaz->nextId() == -1) {
            g.bitirMetni = sihirbaz->button(QWizard::FinishButton)->text();
            g.iptalGorunur = sihirbaz->button(QWizard::CancelButton)->isVisible();
            sihirbaz->button(QWizard::FinishButton)->click();
            return bitir(sihirbaz->result());
        }
        sihirbaz->next();
        const auto* liste = sihirbaz->findChild<QListWidget*>(QStringLiteral("lstDosyalar"));
        for (int i = 0; i < liste->count(); ++i) {
            // Keeps the text before the first "  (", so a line starting "lib/yeni.so  (" is
            // recorded as "lib/yeni.so".
            g.dosyalar.append(liste->item(i)->text().section(QStringLiteral("  ("), 0, 0));
        }
        g.baslatMetni = sihirbaz->button(QWizard::CommitButton)->text();
        // Clicking the commit button starts the download; from then on the wizard cannot go back.
        sihirbaz->button(QWizard::CommitButton)->click();

        QWizardPage* indirme = sihirbaz->page(TfrmGuncelleme::SayfaIndirme);
        if (eylem != Eylem::Bitir) {
            const auto* cubuk = sihirbaz->findChild<QProgressBar*>(QStringLiteral("prgIndirme"));
            // The interruption must happen mid-download: the script waits for the bar to move and
            // reports an error if the page had already completed. The nonzero hiz these rows pass
            // to the server gives it time to do so.
            if (!QTest::qWaitFor([&] { return cubuk->value() > 0 || indirme->isComplete(); },
                                 30000) ||
                indirme->isComplete()) {
                g.hata = QStringLiteral("indirme sürerken yakalanamadı");
            }
            if (eylem == Eylem::Oldur) {
                m_sunucu->durdur();
            } else if (eylem == Eylem::Dondur) {
                m_sunucu->dondur();
            } else {
                sihirbaz->button(QWizard::CancelButton)->click();
                // After Cancel the script returns at once, without waiting for the download page.
                return bitir(sihirbaz->result());
            }
        }
        // Up to 60 seconds for the download page to finish, which must include the two-second
        // timeout against a frozen server.
        if (!QTest::qWaitFor([&] { return indirme->isComplete(); }, 60000)) {
            g.hata = QStringLiteral("yükleme bitmedi");
        }
        g.islem = sihirbaz->findChild<QLabel*>(QStringLiteral("lblIslem"))->text();
        g.bitirMetni = sihirbaz->button(QWizard::FinishButton)->text();
        g.iptalGorunur = sihirbaz->button(QWizard::CancelButton)->isVisible();
        sihirbaz->button(QWizard::FinishButton)->click();
        return bitir(sihirbaz->result());
    };
}

void tst_guncelleme::basariliGuncelleme_data() {
    QTest::addColumn<QString>("istenen");
    // The login's check runs before the server's settings are read; the start's after.
    QTest::newRow("yeni sürüm, sunucu bir şey istemeden") << QString();
    QTest::newRow("sunucunun istediği sürüm") << YeniSurum;
}

void tst_guncelleme::basariliGuncelleme() {
    QFETCH(QString, istenen);
    hazirla();
    QVERIFY2(m_sunucu->baslat(m_kok->filePath(QStringLiteral("ftp"))).isEmpty(), "ftp");
    kurulumYaz(m_sunucu->port(), FtpSifre, m_anahtar);
    // Snapshot before the update; it is reused below as the expected tree, with the changed files
    // patched in.
    const QMap<QString, QByteArray> once = goruntu(m_program);
    const QString kaynak = m_kok->filePath(QStringLiteral("kaynak"));

    m_dialoglar->pencereyiYonet(QStringLiteral("frmGuncelleme"), betik(Eylem::Bitir));
    TProperties ayarlar(m_program);
    ayarlar.Versiyon = istenen;
    GuncellemeSihirbazi(ayarlar, nullptr);

    const TGozlem& g = m_gozlem;
    QVERIFY2(g.hata.isEmpty(), qPrintable(g.hata));
    QCOMPARE(m_dialoglar->acilanPencereler, QStringList{QStringLiteral("frmGuncelleme")});
    QCOMPARE(g.baslik, QStringLiteral("Program Güncelleme"));
    QVERIFY2(g.durum.startsWith(QStringLiteral("Yeni sürümü bulundu")), qPrintable(g.durum));
    QVERIFY(g.durum.contains(YeniSurum) && g.durum.contains(ProgramVersiyonu()));
    // The unchanged file is not fetched again.
    const QString program = QFileInfo(programDosyasi()).fileName();
    // ayni.dat is identical in both versions, so only three files are listed, in this order.
    QCOMPARE(g.dosyalar, (QStringList{program, QStringLiteral("lib/libortak.so"),
                                      QStringLiteral("lib/yeni.so")}));
    QCOMPARE(g.baslatMetni, QStringLiteral("Başlat"));
    QVERIFY2(g.islem.startsWith(QStringLiteral("Güncelleme tamamlandı ...")), qPrintable(g.islem));
    QCOMPARE(g.bitirMetni, QStringLiteral("Yeniden Başlat"));
    QVERIFY(!g.iptalGorunur);
    QVERIFY(g.kuruldu);
    QCOMPARE(g.sonuc, int(QDialog::Accepted));
    QVERIFY(GuncellemeKuruldu());
    // The restart hook must be called once, with the installed program's path.
    QCOMPARE(m_baslatilan, QStringList{programDosyasi()});

    // New files in place, the program keeps its mode, untouched files stay, nothing left over.
    QMap<QString, QByteArray> beklenen = once;
    for (const QString& ad :
         {program, QStringLiteral("lib/libortak.so"), QStringLiteral("lib/yeni.so")}) {
        QCOMPARE(oku(QDir(m_program).filePath(ad)), oku(QDir(kaynak).filePath(ad)));
        // Expected content comes from the publication source, but the mode is read from disk, so
        // the map compares content and presence while the modes are checked separately below.
        beklenen[ad] =
            oku(QDir(kaynak).filePath(ad)) + '|' +
            QByteArray::number(QFileInfo(QDir(m_program).filePath(ad)).permissions().toInt(), 16);
    }
    QCOMPARE(goruntu(m_program), beklenen);
    QVERIFY(QFileInfo(programDosyasi()).permissions().testFlag(QFile::ExeOwner));
    // The new library arrives without the owner execute bit; only the replaced program kept its
    // old executable mode.
    QVERIFY(!QFileInfo(m_program + QStringLiteral("/lib/yeni.so"))
                 .permissions()
                 .testFlag(QFile::ExeOwner));
    // The staging folder must be removed after a successful install.
    QVERIFY(!QFileInfo::exists(QDir(m_program).filePath(TGuncelleyici::HazirlikKlasoru)));

    const QByteArray gunluk = oku(QDir(m_program).filePath(TGuncellemeGunlugu::DosyaAdi));
    QVERIFY(gunluk.contains("Güncelleme tamamlandı"));
    // The log records completion but never the FTP password.
    QVERIFY(!gunluk.contains(FtpSifre.toUtf8()));
}

void tst_guncelleme::yeniSurumYok() {
    // Publishing the running program's own version leaves the check nothing newer to offer.
    hazirla(ProgramVersiyonu());
    QVERIFY2(m_sunucu->baslat(m_kok->filePath(QStringLiteral("ftp"))).isEmpty(), "ftp");
    kurulumYaz(m_sunucu->port(), FtpSifre, m_anahtar);
    const QMap<QString, QByteArray> once = goruntu(m_program);

    m_dialoglar->pencereyiYonet(QStringLiteral("frmGuncelleme"), betik(Eylem::Bitir));
    GuncellemeSihirbazi(TProperties(m_program), nullptr);

    QVERIFY2(m_gozlem.hata.isEmpty(), qPrintable(m_gozlem.hata));
    QVERIFY2(m_gozlem.durum.startsWith(QStringLiteral("Yeni sürüm mevcut değil.")),
             qPrintable(m_gozlem.durum));
    QCOMPARE(m_gozlem.bitirMetni, QStringLiteral("Çıkış"));
    QVERIFY(!m_gozlem.iptalGorunur);
    QVERIFY(!m_gozlem.kuruldu);
    QCOMPARE(goruntu(m_program), once);
    QVERIFY(m_baslatilan.isEmpty());
}

void tst_guncelleme::basarisizlik_data() {
    QTest::addColumn<QString>("bozma");
    QTest::addColumn<int>("hiz");
    QTest::addColumn<int>("eylem");
    // Empty durum means the check passes and the failure must show on the download page instead.
    QTest::addColumn<QString>("durum"); // the check page's first line; empty: the check passes
    QTest::addColumn<QString>("neden"); // part of the reason shown
    const QString baglanti = QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı");
    const QString yuklenemedi = QStringLiteral("Güncelleme yüklemesi yapılamadı");
    const int bitir = int(Eylem::Bitir);

    const QString yok = QStringLiteral("Yeni sürüm mevcut değil.");
    // "imza" rewrites the version inside the signed info file after signing, so the signature no
    // longer matches.
    QTest::newRow("yanlış imza") << "imza" << 0 << bitir << yuklenemedi << "imzası doğrulanamadı";
    // Signed and valid, but not what this installation may take.
    QTest::newRow("başka firmanın güncellemesi")
        << "firma" << 0 << bitir << yuklenemedi << "başka bir firma";
    QTest::newRow("sunucunun istemediği sürüm")
        << "istenmeyen" << 0 << bitir << yuklenemedi << "9.0.0.2";
    // An older version signed with the right key is not an error; it is reported as no newer
    // version.
    QTest::newRow("tekrar oynatılan eski sürüm") << "eski" << 0 << bitir << yok << "eski";
    QTest::newRow("başka anahtar")
        << "anahtar" << 0 << bitir << yuklenemedi << "imzası doğrulanamadı";
    QTest::newRow("bilgi dosyası yok") << "bilgi" << 0 << bitir << baglanti << "bulunamadı";
    QTest::newRow("yanlış şifre") << "sifre" << 0 << bitir << baglanti << "şifre";
    QTest::newRow("sunucu yok") << "sunucu" << 0 << bitir << baglanti << "bağlanılamadı";
    QTest::newRow("ayarsız kurulum") << "ayar" << 0 << bitir << baglanti << "ayarlanmamış";
    QTest::newRow("yanlış özet") << "ozet" << 0 << bitir << ""
                                 << "SHA-256";
    QTest::newRow("büyüyen dosya") << "buyuk" << 0 << bitir << ""
                                   << "beklenenden büyük";
    QTest::newRow("kısalan dosya") << "kisa" << 0 << bitir << ""
                                   << "boyutu tutmuyor";
    QTest::newRow("sunucuda eksik dosya") << "eksik" << 0 << bitir << ""
                                          << "bulunamadı";
    QTest::newRow("yerleştirme yarıda kalır") << "klasor" << 0 << bitir << ""
                                              << "bir klasör";
    // The last three rows differ by action rather than by tampering; hiz 40000 gives the script
    // time to catch the download in progress.
    QTest::newRow("kesilen aktarım") << "" << 40000 << int(Eylem::Oldur) << ""
                                     << "yarıda kesildi";
    QTest::newRow("donan sunucu") << "" << 40000 << int(Eylem::Dondur) << ""
                                  << "yanıt vermedi";
    QTest::newRow("vazgeç") << "" << 40000 << int(Eylem::Vazgec) << ""
                            << "";
}

void tst_guncelleme::basarisizlik() {
    QFETCH(QString, bozma);
    QFETCH(int, hiz);
    QFETCH(int, eylem);
    QFETCH(QString, durum);
    QFETCH(QString, neden);
    // Only the "eski" and "firma" rows change what gets published; every other kind of tampering
    // is applied after publishing.
    hazirla(bozma == QLatin1String("eski") ? QStringLiteral("0.9.0.0") : YeniSurum,
            bozma == QLatin1String("firma") ? QStringLiteral("baska") : QStringLiteral("velmora"));
    const QDir firma(m_firmaKlasoru);
    if (bozma == QLatin1String("imza")) {
        QByteArray bilgi = oku(firma.filePath(TGuncellemeBilgisi::DosyaAdi));
        bilgi.replace(YeniSurum.toUtf8(), "9.0.0.2");
        yaz(firma.filePath(TGuncellemeBilgisi::DosyaAdi), bilgi);
    } else if (bozma == QLatin1String("bilgi")) {
        QVERIFY(QFile::remove(firma.filePath(TGuncellemeBilgisi::DosyaAdi)));
    } else if (bozma == QLatin1String("ozet")) {
        // Same size, other bytes.
        yaz(firma.filePath(QStringLiteral("lib/libortak.so")), "Yeni kütüphane");
    } else if (bozma == QLatin1String("buyuk")) {
        // Longer than the published content, so the download grows past the size recorded in the
        // info file.
        yaz(firma.filePath(QStringLiteral("lib/libortak.so")), "yeni kütüphane ve fazlası");
    } else if (bozma == QLatin1String("kisa")) {
        // Shorter than the published content, so the download ends below the recorded size.
        yaz(firma.filePath(QStringLiteral("lib/libortak.so")), "yeni");
    } else if (bozma == QLatin1String("eksik")) {
        // The info file still lists lib/yeni.so, but the server no longer has the file.
        QVERIFY(QFile::remove(firma.filePath(QStringLiteral("lib/yeni.so"))));
    } else if (bozma == QLatin1String("klasor")) {
        // The last file cannot replace a folder: the two swapped before it must go back.
        yaz(m_program + QStringLiteral("/lib/yeni.so/icinde"), "bir klasörün içi");
    }
    QVERIFY2(m_sunucu->baslat(m_kok->filePath(QStringLiteral("ftp")), hiz).isEmpty(), "ftp");
    // Four rows break the installation instead of the server: an unused port, a wrong password, a
    // key other than the signing key, and no server settings.
    kurulumYaz(bozma == QLatin1String("sunucu") ? bosPort() : m_sunucu->port(),
               bozma == QLatin1String("sifre") ? QStringLiteral("Parola-Hatali-77") : FtpSifre,
               bozma == QLatin1String("anahtar") ? TEd25519Anahtar::Uret() : m_anahtar,
               bozma != QLatin1String("ayar"));
    // Every row must leave exactly this tree behind, whether the failure came during the check,
    // the download or the installation.
    const QMap<QString, QByteArray> once = goruntu(m_program);

    m_dialoglar->pencereyiYonet(QStringLiteral("frmGuncelleme"), betik(Eylem(eylem)));
    TProperties ayarlar(m_program);
    if (bozma == QLatin1String("istenmeyen"))
        ayarlar.Versiyon = QStringLiteral("9.0.0.2");
    GuncellemeSihirbazi(ayarlar, nullptr);

    const TGozlem& g = m_gozlem;
    QVERIFY2(g.hata.isEmpty(), qPrintable(g.hata));
    QVERIFY(g.acildi);
    // Cancelling is checked only for its rejected result; the shared checks below still require an
    // unchanged tree.
    if (Eylem(eylem) == Eylem::Vazgec) {
        QCOMPARE(g.sonuc, int(QDialog::Rejected));
    } else if (!durum.isEmpty()) {
        QVERIFY2(g.durum.startsWith(durum), qPrintable(g.durum));
        QVERIFY2(g.durum.contains(neden), qPrintable(g.durum));
        QCOMPARE(g.bitirMetni, QStringLiteral("Çıkış"));
        QVERIFY(!g.iptalGorunur);
    } else {
        QVERIFY2(g.durum.startsWith(QStringLiteral("Yeni sürümü bulundu")), qPrintable(g.durum));
        QVERIFY2(g.islem.startsWith(QStringLiteral("Güncelleme yüklemesi yapılamadı")),
                 qPrintable(g.islem));
        QVERIFY2(g.islem.contains(neden), qPrintable(g.islem));
        QVERIFY(g.islem.contains(QStringLiteral("Kurulu program değiştirilmedi.")));
        QCOMPARE(g.bitirMetni, QStringLiteral("Çıkış"));
    }
    // Whatever went wrong, nothing counts as installed and no restart took place.
    QVERIFY(!g.kuruldu);
    QVERIFY(m_baslatilan.isEmpty());
    // The installed program, byte for byte, and no staging folder.
    QCOMPARE(goruntu(m_program), once);
    const QByteArray gunluk = oku(QDir(m_program).filePath(TGuncellemeGunlugu::DosyaAdi));
    // Neither the real password nor the wrong one tried by the "sifre" row may appear in the log.
    QVERIFY(!gunluk.contains(FtpSifre.toUtf8()));
    QVERIFY(!gunluk.contains("Parola-Hatali-77"));
}

void tst_guncelleme::guncellemeVarMi_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<bool>("var");
    QTest::newRow("yeni sürüm") << "yeni" << true;
    QTest::newRow("aynı sürüm") << "ayni" << false;
    QTest::newRow("tekrar oynatılan eski sürüm") << "eski" << false;
    QTest::newRow("başka firmanın güncellemesi") << "firma" << false;
    QTest::newRow("yanlış imza") << "imza" << false;
    QTest::newRow("sunucu yok") << "sunucu" << false;
    QTest::newRow("ayarsız kurulum") << "ayar" << false;
}

void tst_guncelleme::guncellemeVarMi() {
    QFETCH(QString, durum);
    QFETCH(bool, var);
    hazirla(durum == QLatin1String("ayni")   ? ProgramVersiyonu()
            : durum == QLatin1String("eski") ? QStringLiteral("0.9.0.0")
                                             : YeniSurum,
            durum == QLatin1String("firma") ? QStringLiteral("baska") : QStringLiteral("velmora"));
    if (durum == QLatin1String("imza")) {
        const QString yol = QDir(m_firmaKlasoru).filePath(TGuncellemeBilgisi::DosyaAdi);
        QByteArray bilgi = oku(yol);
        // Here the signature is broken by renaming a listed file, leaving the version text intact.
        bilgi.replace("lib/yeni.so", "lib/yeni.sp");
        yaz(yol, bilgi);
    }
    QVERIFY2(m_sunucu->baslat(m_kok->filePath(QStringLiteral("ftp"))).isEmpty(), "ftp");
    kurulumYaz(durum == QLatin1String("sunucu") ? bosPort() : m_sunucu->port(), FtpSifre, m_anahtar,
               durum != QLatin1String("ayar"));
    const QMap<QString, QByteArray> once = goruntu(m_program);

    // GuncellemeVarMi answers the same question without a window; it must stay quiet even when the
    // server is unreachable or the installation has no update settings.
    QCOMPARE(GuncellemeVarMi(TProperties(m_program)), var);
    // Quietly: no message, no window, no file touched.
    QVERIFY(m_dialoglar->mesajlar.isEmpty());
    QVERIFY(m_dialoglar->acilanPencereler.isEmpty());
    QCOMPARE(goruntu(m_program), once);
}

void tst_guncelleme::sembolikBaglantilar_data() {
    QTest::addColumn<QString>("baglanti"); // a name in the program folder, made a link
    QTest::addColumn<QString>("hedef");    // where it points, outside the program folder
    QTest::addColumn<bool>("kurulur");
    QTest::addColumn<QString>("neden");
    // A folder on the way: the two files below it would land outside.
    QTest::newRow("kütüphane klasörü") << "lib"
                                       << "dis" << false << "lib sembolik bir bağlantı";
    QTest::newRow("bir dosyanın kendisi")
        << "lib/libortak.so"
        << "dis/libortak.so" << false << "lib/libortak.so sembolik";
    // What is the update's own is made anew, never followed.
    QTest::newRow("hazırlık klasörü")
        << TGuncelleyici::HazirlikKlasoru << "dis" << true << QString();
    QTest::newRow("günlük") << TGuncellemeGunlugu::DosyaAdi << "dis/libortak.so" << true
                            << QString();
}

void tst_guncelleme::sembolikBaglantilar() {
    QFETCH(QString, baglanti);
    QFETCH(QString, hedef);
    QFETCH(bool, kurulur);
    QFETCH(QString, neden);
    hazirla();
    // Outside the program folder: a library of some other program, with a folder inside.
    const QString dis = m_kok->filePath(QStringLiteral("dis"));
    yaz(dis + QStringLiteral("/libortak.so"), "başka bir programın kütüphanesi");
    yaz(dis + QStringLiteral("/yeni/lib/libortak.so"), "başka bir programın dosyası");
    const QString yol = QDir(m_program).filePath(baglanti);
    // hazirla has already created lib and lib/libortak.so, so they are removed before a link can
    // take their name.
    if (QFileInfo::exists(yol)) {
        QVERIFY(QFileInfo(yol).isDir() ? QDir(yol).removeRecursively() : QFile::remove(yol));
    }
    // The link targets an absolute path under the temporary root, outside the program folder.
    QVERIFY(QFile::link(m_kok->filePath(hedef), yol));
    QVERIFY2(m_sunucu->baslat(m_kok->filePath(QStringLiteral("ftp"))).isEmpty(), "ftp");
    kurulumYaz(m_sunucu->port(), FtpSifre, m_anahtar);
    const QMap<QString, QByteArray> disarisi = goruntu(dis);
    const QMap<QString, QByteArray> once = goruntu(m_program);

    m_dialoglar->pencereyiYonet(QStringLiteral("frmGuncelleme"), betik(Eylem::Bitir));
    GuncellemeSihirbazi(TProperties(m_program), nullptr);

    const TGozlem& g = m_gozlem;
    QVERIFY2(g.hata.isEmpty(), qPrintable(g.hata));
    QVERIFY2(g.durum.startsWith(QStringLiteral("Yeni sürümü bulundu")), qPrintable(g.durum));
    QCOMPARE(g.kuruldu, kurulur);
    // Nothing outside the program folder changed, whatever the outcome.
    QCOMPARE(goruntu(dis), disarisi);
    if (kurulur) {
        QVERIFY2(g.islem.startsWith(QStringLiteral("Güncelleme tamamlandı ...")),
                 qPrintable(g.islem));
        QCOMPARE(oku(QDir(m_program).filePath(QStringLiteral("lib/libortak.so"))),
                 QByteArray("yeni kütüphane"));
        QVERIFY(!QFileInfo(QDir(m_program).filePath(TGuncelleyici::HazirlikKlasoru)).exists());
        // exists() follows links, so a leftover link pointing at a missing target would read as
        // absent; isSymLink catches that case.
        QVERIFY(!QFileInfo(QDir(m_program).filePath(TGuncelleyici::HazirlikKlasoru)).isSymLink());
        return;
    }
    QVERIFY2(g.islem.startsWith(QStringLiteral("Güncelleme yüklemesi yapılamadı")),
             qPrintable(g.islem));
    QVERIFY2(g.islem.contains(neden), qPrintable(g.islem));
    // On refusal the message must name the offending path, and the installation must stay byte for
    // byte the same.
    QVERIFY(g.islem.contains(QStringLiteral("Kurulu program değiştirilmedi.")));
    QVERIFY(m_baslatilan.isEmpty());
    QCOMPARE(goruntu(m_program), once);
    // The link itself is left in place, not replaced by a real file or folder.
    QVERIFY(QFileInfo(yol).isSymLink());
}

// Creates the application object the wizard needs and runs every private slot, with init and
// cleanup around each data row.
QTEST_MAIN(tst_guncelleme)
#include "tst_guncelleme.moc"
