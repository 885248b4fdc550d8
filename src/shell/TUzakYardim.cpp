/*
 * Resolves the remote-support entry of the installation settings into something to start, and
 * starts it. hedef decides whether the trimmed name is a web address, a path under the program
 * folder or a bare program name. Baslat hands the result to the starter in g_baslatici, or to
 * QProcess or QDesktopServices where that starter's member is empty.
 */
#include "shell/TUzakYardim.h"

#include "core/TKurulumAyarlari.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Shared by every TUzakYardim and replaced as a whole by baslaticiKur.
TUzakYardim::TBaslatici g_baslatici;

bool programBaslat(const QString& program, const QString& klasor) {
    return QProcess::startDetached(program, {}, klasor);
}

bool adresAc(const QString& adres) {
    return QDesktopServices::openUrl(QUrl(adres));
}

} // namespace

TUzakYardim::TUzakYardim(const TKurulumAyarlari& kurulum, const QString& programKlasoru)
    : m_ad(kurulum.Deger(KurulumAnahtari::UzakYardim).trimmed()), m_programKlasoru(programKlasoru) {
}

bool TUzakYardim::adresMi() const {
    const QUrl adres(m_ad, QUrl::StrictMode);
    const QString sema = adres.scheme().toLower();
    return adres.isValid() && !adres.host().isEmpty() &&
           (sema == QLatin1String("http") || sema == QLatin1String("https"));
}

QString TUzakYardim::hedef() const {
    if (m_ad.isEmpty())
        return {};
    if (adresMi())
        return m_ad;
    // A path is taken as it is written, from the program folder; a bare name is searched for.
    if (m_ad.contains(QLatin1Char('/'))) {
        const QFileInfo dosya(QDir(m_programKlasoru).filePath(m_ad));
        return dosya.isFile() && dosya.isExecutable() ? dosya.absoluteFilePath() : QString();
    }
    const QString kendi = QStandardPaths::findExecutable(m_ad, {m_programKlasoru});
    return kendi.isEmpty() ? QStandardPaths::findExecutable(m_ad) : kendi;
}

bool TUzakYardim::Baslat() const {
    const QString yol = hedef();
    if (yol.isEmpty())
        return false;
    if (adresMi())
        return g_baslatici.adres ? g_baslatici.adres(yol) : adresAc(yol);
    return g_baslatici.program ? g_baslatici.program(yol, m_programKlasoru)
                               : programBaslat(yol, m_programKlasoru);
}

void TUzakYardim::baslaticiKur(TBaslatici baslatici) {
    g_baslatici = std::move(baslatici);
}
