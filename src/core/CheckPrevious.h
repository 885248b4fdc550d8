#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QLocalServer;
class QLockFile;

// Allows at most `limit` copies of the program started from the same path. Each running copy
// holds one lock slot; a crashed copy's lock is stale and is taken over by the next start.
// A refused copy asks a running one to come to the front.
class TCheckPrevious : public QObject {
    Q_OBJECT
public:
    TCheckPrevious(const QString& programYolu, int limit = 1, QObject* parent = nullptr);
    ~TCheckPrevious() override;

    // True when this copy may run; false when the limit is reached (the running copy has
    // then been asked to come forward).
    bool calisabilir();

    // Name shared by the copies of one program path and user (lock files, local socket).
    static QString blokAdi(const QString& programYolu);

signals:
    // Another copy was refused and asks this one to come to the front.
    void oneGetirIstendi();

private:
    void sunucuyuBaslat();
    bool digerKopyayiUyar() const;

    QString m_ad;
    int m_limit;
    std::vector<std::unique_ptr<QLockFile>> m_kilitler;
    QLocalServer* m_sunucu = nullptr;
};
