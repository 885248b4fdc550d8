// One copy per program path: the second is refused and wakes the first; another path runs;
// a crashed copy's leftovers do not block the next start.
#include "core/CheckPrevious.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

class TstTekKopya : public QObject {
    Q_OBJECT
private slots:
    void ikinciKopyaReddedilirIlkiOneGelir();
    void baskaKlasordekiKopyaCalisir();
    void limitKadarKopya();
    void cokenKopyaEngellemez();
    void adKurali();
};

void TstTekKopya::ikinciKopyaReddedilirIlkiOneGelir() {
    // The process id in the path keeps concurrent test runs from sharing one lock.
    const QString yol =
        QStringLiteral("/opt/velmora/test-%1/VelmoraB2B").arg(QCoreApplication::applicationPid());
    TCheckPrevious ilk(yol);
    QVERIFY(ilk.calisabilir());
    // The spy is attached before the second copy starts, so the wake request it sends is caught.
    QSignalSpy oneGel(&ilk, &TCheckPrevious::oneGetirIstendi);
    TCheckPrevious ikinci(yol);
    QVERIFY(!ikinci.calisabilir());
    // wait runs the event loop for up to five seconds, because the request reaches the first copy
    // asynchronously.
    QVERIFY(oneGel.wait(5000));
}

void TstTekKopya::baskaKlasordekiKopyaCalisir() {
    const QString kok =
        QStringLiteral("/opt/velmora/test-%1").arg(QCoreApplication::applicationPid());
    TCheckPrevious a(kok + QStringLiteral("/a/VelmoraB2B"));
    TCheckPrevious b(kok + QStringLiteral("/b/VelmoraB2B"));
    QVERIFY(a.calisabilir());
    QVERIFY(b.calisabilir());
}

void TstTekKopya::limitKadarKopya() {
    const QString yol =
        QStringLiteral("/opt/velmora/limit-%1/VelmoraB2B").arg(QCoreApplication::applicationPid());
    // The second argument is the number of copies allowed, so with 2 the third copy is refused.
    TCheckPrevious a(yol, 2), b(yol, 2), c(yol, 2);
    QVERIFY(a.calisabilir());
    QVERIFY(b.calisabilir());
    QVERIFY(!c.calisabilir());
}

void TstTekKopya::cokenKopyaEngellemez() {
    const QString yol =
        QStringLiteral("/opt/velmora/coken-%1/VelmoraB2B").arg(QCoreApplication::applicationPid());
    const QString ad = TCheckPrevious::blokAdi(yol);
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (klasor.isEmpty())
        klasor = QDir::tempPath();

    // A copy killed with -9 leaves its lock file (naming a process that is gone) and its socket.
    QProcess olu;
    olu.start(QStringLiteral("/bin/true"));
    QVERIFY(olu.waitForFinished());
    // The process has finished, so its id names no live process. 999999 is used if the id reads as
    // 0.
    const qint64 oluPid = olu.processId() ? olu.processId() : 999999;
    // The fake lock goes where the program looks for it: the runtime folder, or the temp folder if
    // there is none. It holds QLockFile's lines of process id, application name and host name.
    QFile kilit(QDir(klasor).filePath(ad + QStringLiteral(".0.lock")));
    QVERIFY(kilit.open(QIODevice::WriteOnly | QIODevice::Truncate));
    kilit.write(QByteArray::number(oluPid) + "\nVelmoraB2B\n" +
                QSysInfo::machineHostName().toUtf8() + "\n");
    kilit.close();
    // An empty leftover file with the block name stands for the crashed copy's socket in the temp
    // folder.
    QFile soket(QDir(QDir::tempPath()).filePath(ad));
    QVERIFY(soket.open(QIODevice::WriteOnly));
    soket.close();

    TCheckPrevious yeni(yol);
    // The new copy must get past both leftovers, and it must still answer a later copy's wake
    // request.
    QVERIFY(yeni.calisabilir());
    QSignalSpy oneGel(&yeni, &TCheckPrevious::oneGetirIstendi);
    TCheckPrevious ikinci(yol);
    QVERIFY(!ikinci.calisabilir());
    QVERIFY(oneGel.wait(5000));
}

void TstTekKopya::adKurali() {
    // Separators do not tell paths apart, the folder and the file do.
    QCOMPARE(TCheckPrevious::blokAdi(QStringLiteral("/a/b/P")),
             TCheckPrevious::blokAdi(QStringLiteral("/a/b//P")));
    // A different folder must give a different block name.
    QVERIFY(TCheckPrevious::blokAdi(QStringLiteral("/a/b/P")) !=
            TCheckPrevious::blokAdi(QStringLiteral("/a/c/P")));
}

QTEST_MAIN(TstTekKopya)
#include "tst_tekkopya.moc"
