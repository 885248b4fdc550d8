/*
 * Stores, reads and deletes secrets in the system keyring under one service name, running each
 * QtKeychain job synchronously in a local event loop with a 3 s limit. kullanilabilir probes the
 * keyring once and caches the answer; every other method checks it first and returns false,
 * nullopt or nothing without a keyring. Each job has the library's insecure fallback switched off.
 */
#include "shell/TSifreKasasi.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// Runs a keychain job to its end; a keyring that does not answer in time counts as failed.
bool bitir(QKeychain::Job& is) {
    QEventLoop dongu;
    bool bitti = false;
    // Connected before start() in case the job finishes within that call; bitti is then already
    // true and the loop is skipped.
    QObject::connect(&is, &QKeychain::Job::finished, &dongu, [&] {
        bitti = true;
        dongu.quit();
    });
    QTimer::singleShot(3000, &dongu, &QEventLoop::quit);
    is.start();
    if (!bitti)
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
    return bitti && is.error() == QKeychain::NoError;
}

} // namespace

TSistemSifreKasasi::TSistemSifreKasasi(QString servisAdi) : m_servis(std::move(servisAdi)) {}

bool TSistemSifreKasasi::kullanilabilir() {
    if (!m_kullanilabilir) {
        // Reading a key that is not there tells a working keyring (EntryNotFound) from none.
        QKeychain::ReadPasswordJob is(m_servis);
        // The job lives on the stack, so it must not delete itself.
        is.setAutoDelete(false);
        is.setInsecureFallback(false);
        is.setKey(QStringLiteral("__deneme__"));
        bitir(is);
        m_kullanilabilir =
            is.error() == QKeychain::NoError || is.error() == QKeychain::EntryNotFound;
    }
    return *m_kullanilabilir;
}

bool TSistemSifreKasasi::yaz(const QString& anahtar, const QString& sifre) {
    if (!kullanilabilir())
        return false;
    QKeychain::WritePasswordJob is(m_servis);
    is.setAutoDelete(false);
    is.setInsecureFallback(false);
    is.setKey(anahtar);
    is.setTextData(sifre);
    return bitir(is);
}

std::optional<QString> TSistemSifreKasasi::oku(const QString& anahtar) {
    if (!kullanilabilir())
        return std::nullopt;
    QKeychain::ReadPasswordJob is(m_servis);
    is.setAutoDelete(false);
    is.setInsecureFallback(false);
    is.setKey(anahtar);
    if (!bitir(is))
        return std::nullopt;
    return is.textData();
}

void TSistemSifreKasasi::sil(const QString& anahtar) {
    if (!kullanilabilir())
        return;
    QKeychain::DeletePasswordJob is(m_servis);
    is.setAutoDelete(false);
    is.setInsecureFallback(false);
    is.setKey(anahtar);
    bitir(is);
}
