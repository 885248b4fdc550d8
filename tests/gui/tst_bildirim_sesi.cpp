// The alerts' sound: it is in the program's resources as a wave file, loads, and playing it on
// a machine without an audio device (as here) is silent and harmless.
#include "shell/TBildirimSesi.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QtTest>

class TstBildirimSesi : public QObject {
    Q_OBJECT
private slots:
    void kaynaktaDalgaDosyasi();
    void sessizMakinedeSessiz();
};

void TstBildirimSesi::kaynaktaDalgaDosyasi() {
    QFile dosya(QStringLiteral(":/shell/ses_wav"));
    QVERIFY(dosya.open(QIODevice::ReadOnly));
    const QByteArray bas = dosya.read(12);
    QCOMPARE(bas.left(4), QByteArray("RIFF"));
    QCOMPARE(bas.mid(8, 4), QByteArray("WAVE"));
}

void TstBildirimSesi::sessizMakinedeSessiz() {
    TScriptedDialogService dialoglar;
    TBildirimSesi ses;
    // Before loading there is nothing to play.
    ses.cal();
    ses.yukle();
    QVERIFY(ses.yuklendi());
    ses.yukle();
    for (int i = 0; i < 3; ++i)
        ses.cal();
    QTest::qWait(50);
    QVERIFY(dialoglar.mesajlar.isEmpty());
    QVERIFY(dialoglar.sistemHatalari.isEmpty());
    if (!QMediaDevices::audioOutputs().isEmpty())
        qInfo("this machine has an audio output: the sound was played");
}

QTEST_MAIN(TstBildirimSesi)
#include "tst_bildirim_sesi.moc"
