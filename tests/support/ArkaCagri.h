#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <atomic>
#include <thread>

#include "support/SunucuCagrisi.h"

class TTestVeritabani;

// A call on a connection of its own, in a thread, logged in as a demo user: for the cases
// where the test holds a lock the call has to wait on, or kills its backend halfway.
class TArkaCagri {
public:
    // Terminal 2 by default: the test's own session of the user on terminal 1 stays open.
    TArkaCagri(const TTestVeritabani& vt, const QString& kullanici, const TCagri& cagri,
               int terminal = 2, bool plasiyer = false)
        : TArkaCagri(vt, kullanici, QList<TCagri>{cagri}, terminal, plasiyer) {}
    // The calls one after the other on the same session; the rows are the last call's.
    TArkaCagri(const TTestVeritabani& vt, const QString& kullanici, const QList<TCagri>& cagrilar,
               int terminal = 2, bool plasiyer = false);
    ~TArkaCagri() { bekle(); }
    TArkaCagri(const TArkaCagri&) = delete;
    TArkaCagri& operator=(const TArkaCagri&) = delete;

    int pid() const { return m_pid; }
    bool bitti() const { return m_bitti; }
    void bekle() {
        if (m_is.joinable())
            m_is.join();
    }
    // After bekle(): the server's text of a refused call, empty when it went through.
    const QString& hata() const { return m_hata; }
    const QList<QSqlRecord>& satirlar() const { return m_satirlar; }

private:
    std::thread m_is;
    std::atomic<int> m_pid{0};
    std::atomic<bool> m_bitti{false};
    QString m_hata;
    QList<QSqlRecord> m_satirlar;
};

// Whether the backend `pid` waits for a lock, seen from the owner's connection `gozcu`.
bool kilitteBekliyor(const QSqlDatabase& gozcu, int pid);
