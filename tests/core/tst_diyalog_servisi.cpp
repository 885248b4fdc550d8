// The dialog service in a program of core alone, with no window to show: messages and
// questions go to the error stream, every question is answered no, and an installed service
// takes over until it is removed.
#include "core/DialogService.h"

#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// What the error stream received while `islem` ran.
template <typename F> QString hataAkisi(F islem) {
    // Points file descriptor 2 at a temporary file for the duration of the call, then puts it
    // back.
    QTemporaryFile dosya;
    if (!dosya.open())
        qFatal("no temporary file");
    // Flushing before each switch keeps text still in stderr's buffer from landing on the wrong
    // side of the redirection.
    std::fflush(stderr);
    // The original descriptor is copied first so it can be restored and then closed.
    const int eski = dup(STDERR_FILENO);
    dup2(dosya.handle(), STDERR_FILENO);
    islem();
    std::fflush(stderr);
    dup2(eski, STDERR_FILENO);
    close(eski);
    dosya.seek(0);
    return QString::fromUtf8(dosya.readAll());
}

// Records every text and answers each question yes, so a yes in the test shows that this service
// answered rather than the fallback.
class TKayitciServis : public TDialogService {
public:
    void mesajGoster(const QString& metin, TMesajTipi) override { metinler << metin; }
    bool onayAl(const QString& soru) override {
        metinler << soru;
        return true;
    }
    void sistemHatasi(const QString& metin, const QString&) override { metinler << metin; }
    QStringList metinler;
};

} // namespace

class TstDiyalogServisi : public QObject {
    Q_OBJECT
private slots:
    void penceresizProgramHataAkisinaYazar();
    void kurulanServisDevralir();
};

void TstDiyalogServisi::penceresizProgramHataAkisinaYazar() {
    // Starts true so that the check below proves the fallback answered no.
    bool cevap = true;
    const QString yazilan = hataAkisi([&cevap] {
        MesajGoster(QStringLiteral("Sipariş kaydedildi"), TMesajTipi::Olumlu);
        cevap = OnayAl(QStringLiteral("Silinsin mi?"));
        TDialogService::current().sistemHatasi(QStringLiteral("Ini dosyadan okunamadı"),
                                               QStringLiteral("Hata"));
    });
    QVERIFY(!cevap);
    // The fallback writes each text on its own line, and a system error as its caption, a colon
    // and the text.
    QCOMPARE(yazilan, QStringLiteral("Sipariş kaydedildi\nSilinsin mi?\n"
                                     "Hata: Ini dosyadan okunamadı\n"));
}

void TstDiyalogServisi::kurulanServisDevralir() {
    TKayitciServis servis;
    TDialogService::install(&servis);
    QString yazilan = hataAkisi([] {
        MesajGoster(QStringLiteral("Tamamlandı"));
        QVERIFY(OnayAl(QStringLiteral("Devam?")));
    });
    // While a service is installed, nothing reaches the error stream.
    QVERIFY(yazilan.isEmpty());
    QCOMPARE(servis.metinler,
             (QStringList{QStringLiteral("Tamamlandı"), QStringLiteral("Devam?")}));

    // Installing null removes the service: the fallback writes again and answers no, and the
    // recorder receives nothing more.
    TDialogService::install(nullptr);
    yazilan = hataAkisi([] { QVERIFY(!OnayAl(QStringLiteral("Devam?"))); });
    QCOMPARE(yazilan, QStringLiteral("Devam?\n"));
    QCOMPARE(servis.metinler.size(), 2);
}

QTEST_GUILESS_MAIN(TstDiyalogServisi)
#include "tst_diyalog_servisi.moc"
