#include "core/CheckPrevious.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <unistd.h>

namespace {

QString kilitKlasoru() {
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (klasor.isEmpty())
        klasor = QDir::tempPath();
    return klasor;
}

const QByteArray OneGel = "ONE_GEL\n";

} // namespace

QString TCheckPrevious::blokAdi(const QString& programYolu) {
    // The path without its separators, as one name per program folder; the user id keeps two
    // users of one machine apart. Hashed, since local socket names are short.
    QString yol = QDir::cleanPath(programYolu);
    yol.remove(QLatin1Char('/'));
    yol.remove(QLatin1Char('\\'));
    const QByteArray ozet =
        QCryptographicHash::hash(yol.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("velmora-b2b-%1-%2").arg(getuid()).arg(QString::fromLatin1(ozet));
}

TCheckPrevious::TCheckPrevious(const QString& programYolu, int limit, QObject* parent)
    : QObject(parent), m_ad(blokAdi(programYolu)), m_limit(qMax(1, limit)) {}

TCheckPrevious::~TCheckPrevious() {
    if (m_sunucu)
        m_sunucu->close();
    for (auto& kilit : m_kilitler)
        kilit->unlock();
}

bool TCheckPrevious::calisabilir() {
    for (int yuva = 0; yuva < m_limit; ++yuva) {
        auto kilit = std::make_unique<QLockFile>(
            QDir(kilitKlasoru()).filePath(QStringLiteral("%1.%2.lock").arg(m_ad).arg(yuva)));
        // A lock whose process is gone is stale at once; a live one is never taken over.
        kilit->setStaleLockTime(0);
        if (kilit->tryLock(0)) {
            m_kilitler.push_back(std::move(kilit));
            sunucuyuBaslat();
            return true;
        }
    }
    digerKopyayiUyar();
    return false;
}

void TCheckPrevious::sunucuyuBaslat() {
    m_sunucu = new QLocalServer(this);
    m_sunucu->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a crashed copy would refuse the name.
    if (!m_sunucu->listen(m_ad)) {
        QLocalServer::removeServer(m_ad);
        m_sunucu->listen(m_ad);
    }
    connect(m_sunucu, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* baglanti = m_sunucu->nextPendingConnection()) {
            connect(baglanti, &QLocalSocket::readyRead, this, [this, baglanti] {
                if (baglanti->readAll().startsWith(OneGel.trimmed()))
                    emit oneGetirIstendi();
                baglanti->disconnectFromServer();
            });
            connect(baglanti, &QLocalSocket::disconnected, baglanti, &QObject::deleteLater);
        }
    });
}

bool TCheckPrevious::digerKopyayiUyar() const {
    QLocalSocket soket;
    soket.connectToServer(m_ad);
    if (!soket.waitForConnected(1000))
        return false;
    soket.write(OneGel);
    soket.waitForBytesWritten(1000);
    soket.disconnectFromServer();
    return true;
}
