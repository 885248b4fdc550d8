// Prepares the enciphered settings files of an installation (Kurulum.ini, Ayarlar.ini).
// Exit codes: 0 written, 1 a file could not be written, 2 bad arguments.

#include "core/DialogService.h"
#include "core/TAyarlarHazirlayici.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// There is no window here: messages go to the error stream and questions are answered no.
class TKonsolDiyalog : public TDialogService {
public:
    void mesajGoster(const QString& metin, TMesajTipi) override { yaz(metin); }
    bool onayAl(const QString& soru) override {
        yaz(soru);
        return false;
    }
    void sistemHatasi(const QString& metin, const QString& baslik) override {
        yaz(baslik + QStringLiteral(": ") + metin);
    }

private:
    static void yaz(const QString& metin) { QTextStream(stderr) << metin << Qt::endl; }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    TKonsolDiyalog diyalog;
    TDialogService::install(&diyalog);

    QTextStream hataAkisi(stderr);
    QTextStream cikti(stdout);
    QString hata;
    const auto girdi = TAyarlarHazirlayici::KomutSatiri(uygulama.arguments(), &hata);
    if (!girdi) {
        hataAkisi << hata << Qt::endl << Qt::endl << TAyarlarHazirlayici::Kullanim();
        return 2;
    }
    if (girdi->yardim) {
        cikti << TAyarlarHazirlayici::Kullanim();
        return 0;
    }
    hata = TAyarlarHazirlayici::Denetle(*girdi);
    if (!hata.isEmpty()) {
        hataAkisi << hata << Qt::endl << Qt::endl << TAyarlarHazirlayici::Kullanim();
        return 2;
    }
    if (!TAyarlarHazirlayici::Hazirla(*girdi, &hata)) {
        hataAkisi << hata << Qt::endl;
        return 1;
    }
    cikti << QStringLiteral("Kurulum.ini ve Ayarlar.ini yazıldı: %1").arg(girdi->klasor)
          << Qt::endl;
    return 0;
}
