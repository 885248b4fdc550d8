/*
 * Creates the Qt application object with fixed organisation and application names and a Turkish
 * default locale. It also wraps event delivery so that an exception escaping any event handler
 * reaches HataIsle instead of ending the program.
 */
#include "app/TApplication.h"

#include "core/AppException.h"
#include "core/Hatalar.h"

#include <QLocale>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Velmora"));
    setApplicationName(QStringLiteral("VelmoraB2B"));
    // The program speaks Turkish whatever the machine's locale: dates, numbers, dialogs.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

bool TApplication::notify(QObject* alici, QEvent* olay) {
    try {
        return QApplication::notify(alici, olay);
    } catch (const EHata& hata) {
        HataIsle(hata.sinifAdi(), hata.metin());
    } catch (const std::exception& hata) {
        HataIsle(QStringLiteral("Exception"), QString::fromLocal8Bit(hata.what()));
    }
    // Reached only after a caught exception, and reports the event as not handled.
    return false;
}
