// The demo's scripts as a new user meets them: with the checkout in a closed folder the demo
// cluster still goes where the database server's user can write; from a shell with no locale
// the headless session logs in as a representative and pictures the customer lookup standing
// over a dimmed, not blackened, main window.
#include "support/TTestVeritabani.h"
#include "support/TestKurulumu.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

QString kaynakKlasoru() {
    return QDir(qEnvironmentVariable("B2B_TEST_FIXTURES") + QStringLiteral("/../.."))
        .canonicalPath();
}

// Runs a command to its end; its output joined, for the failure message.
int calistir(QProcess& p, const QString& program, const QStringList& argumanlar, QString& cikti) {
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, argumanlar);
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        cikti = QString::fromUtf8(p.readAll()) + QStringLiteral("\n(did not end in 240 s)");
        return -1;
    }
    cikti = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The mean brightness of a picture, 0 (black) to 255 (white).
int parlaklik(const QImage& resim) {
    qint64 toplam = 0;
    for (int y = 0; y < resim.height(); y += 2)
        for (int x = 0; x < resim.width(); x += 2)
            toplam += qGray(resim.pixel(x, y));
    const qint64 sayi = qint64((resim.width() + 1) / 2) * ((resim.height() + 1) / 2);
    return sayi ? int(toplam / sayi) : 0;
}

} // namespace

class TstDemoBetikleri : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void kapaliKlasordekiKopyaninKumesi();
    void yerelAyarsizOturum();
};

void TstDemoBetikleri::initTestCase() {
    QVERIFY2(QFile::exists(kaynakKlasoru() + QStringLiteral("/scripts/lib/common.sh")),
             qPrintable(kaynakKlasoru()));
}

void TstDemoBetikleri::kapaliKlasordekiKopyaninKumesi() {
    QTemporaryDir gecici;
    QVERIFY(gecici.isValid());
    const QString kapali = gecici.filePath(QStringLiteral("kapali"));
    QVERIFY(QDir().mkdir(kapali, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The scripts' own rule, as run-demo calls it: where the cluster goes, and whether the
    // database server's user can write there.
    const QString betik = QStringLiteral(R"sh(set -euo pipefail
source "$1/scripts/lib/common.sh"
B2B_ROOT=$2/velmora
dir=$(b2b_demo_pgdir)
[[ $dir != "$(B2B_ROOT=$2/baska b2b_demo_pgdir)" ]] || b2b_die "two checkouts share $dir"
echo "$dir"
b2b_pg_prepare_dir "$dir"
b2b_as_pg_owner touch "$dir/deneme"
)sh");
    QProcess p;
    QString cikti;
    const int sonuc = calistir(
        p, QStringLiteral("bash"),
        {QStringLiteral("-c"), betik, QStringLiteral("betik"), kaynakKlasoru(), kapali}, cikti);
    const QString kume = cikti.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (kume.startsWith(QLatin1Char('/')) && !kume.startsWith(kapali))
        QDir(kume).removeRecursively();
    QVERIFY2(sonuc == 0, qPrintable(cikti));
    QVERIFY2(QFileInfo(kume).isAbsolute(), qPrintable(cikti));
}

void TstDemoBetikleri::yerelAyarsizOturum() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    TTestVeritabani vt;
    QVERIFY2(vt.acik(), qPrintable(vt.hata()));
    QTemporaryDir gecici;
    QVERIFY(gecici.isValid());
    const QDir kok(gecici.path());
    for (const char* ad : {"program", "cikti", "ev"})
        QVERIFY(kok.mkdir(QLatin1String(ad)));
    // A program folder of its own: the program reads its settings next to itself.
    const QString program = kok.filePath(QStringLiteral("program"));
    const QString kaynak = QCoreApplication::applicationDirPath() + QStringLiteral("/VelmoraB2B");
    const QString hedef = program + QStringLiteral("/VelmoraB2B");
    if (::link(QFile::encodeName(kaynak).constData(), QFile::encodeName(hedef).constData()) != 0)
        QVERIFY(QFile::copy(kaynak, hedef));
    const QString hata = TestKurulumuYaz(program, vt, 0, 1);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));

    // Nothing of the caller's shell but the path, as after "su -": no locale at all.
    QProcessEnvironment ortam;
    ortam.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    ortam.insert(QStringLiteral("HOME"), kok.filePath(QStringLiteral("ev")));
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        ortam.insert(QStringLiteral("XDG_RUNTIME_DIR"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    QProcess p;
    p.setProcessEnvironment(ortam);
    QString cikti;
    const QString cikis = kok.filePath(QStringLiteral("cikti"));
    const int sonuc = calistir(p, kaynakKlasoru() + QStringLiteral("/scripts/lib/demo-session"),
                               {program, cikis, QStringLiteral("rep"), QStringLiteral("plasiyer2"),
                                QStringLiteral("1234"), QStringLiteral("FREN")},
                               cikti);
    QFile gunluk(cikis + QStringLiteral("/program.log"));
    if (gunluk.open(QIODevice::ReadOnly))
        cikti += QStringLiteral("\nprogram.log:\n") + QString::fromUtf8(gunluk.readAll());
    QVERIFY2(sonuc == 0, qPrintable(cikti));

    for (const char* ad :
         {"screenshot-login", "screenshot-lookup", "screenshot", "screenshot-search"})
        QVERIFY2(QFile::exists(cikis + QLatin1Char('/') + QLatin1String(ad) + ".png"), ad);
    // The lookup stands over the main window dimmed by black at 100 of 255: far from black;
    // after it closes the main window is bright again.
    const int rehber = parlaklik(QImage(cikis + QStringLiteral("/screenshot-lookup.png")));
    const int sonra = parlaklik(QImage(cikis + QStringLiteral("/screenshot.png")));
    qInfo("brightness: customer lookup %d, main window after it %d", rehber, sonra);
    QVERIFY2(rehber > 90,
             qPrintable(QStringLiteral("the customer lookup picture is dark: %1").arg(rehber)));
    QVERIFY2(sonra > rehber, qPrintable(QStringLiteral("%1 -> %2").arg(rehber).arg(sonra)));
}

QTEST_GUILESS_MAIN(TstDemoBetikleri)
#include "tst_demo_betikleri.moc"
