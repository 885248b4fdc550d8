// Prepares the enciphered settings files of an installation (Kurulum.ini, Ayarlar.ini).
// Exit codes: 0 written, 1 a file could not be written, 2 bad arguments.

#include "core/TAyarlarHazirlayici.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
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
