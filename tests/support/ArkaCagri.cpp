/*
 * Runs server calls on a thread with its own connection, so a test can hold a lock that those
 * calls must wait for. The thread registers a uniquely named connection, logs in as a demo user,
 * stores its backend pid and then runs the calls in order. m_pid and m_bitti are atomics the test
 * may poll while the thread runs. m_hata and m_satirlar are plain fields and are read after
 * bekle(). kilitteBekliyor checks from another connection whether that pid is blocked.
 */
#include "support/ArkaCagri.h"

#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/DemoGirisi.h"
#include "support/TTestVeritabani.h"

#include <QSqlError>

TArkaCagri::TArkaCagri(const TTestVeritabani& vt, const QString& kullanici,
                       const QList<TCagri>& cagrilar, int terminal, bool plasiyer) {
    // Qt connection names are process-wide, so a static counter gives each object its own name,
    // e.g. tst_arka_cagri_1, then tst_arka_cagri_2.
    static std::atomic<int> sayac{0};
    const QString ad = QStringLiteral("tst_arka_cagri_%1").arg(++sayac);
    const TBaglantiBilgisi bilgi = vt.baglantiBilgisi(ad);
    // The lambda takes copies of the arguments, so it does not depend on the caller's objects
    // after the constructor returns.
    m_is = std::thread([this, ad, bilgi, kullanici, terminal, plasiyer, cagrilar] {
        {
            // The connection is made and used inside the thread. The enclosing block destroys db
            // before removeDatabase below.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
            bilgi.Uygula(db);
            if (!db.open()) {
                m_hata = QStringLiteral("open: ") + db.lastError().text();
            } else if (const TDemoGirisi g = DemoGirisi(db, kullanici, terminal, plasiyer);
                       !g.kabul()) {
                m_hata = QStringLiteral("login: ") + g.hata;
            } else {
                TSorgu p(db, QStringLiteral("select pg_backend_pid() as pid"));
                p.ac();
                // The pid is stored before any call runs, so the test can watch a first call that
                // waits on a lock.
                m_pid = p.alan(0, "pid").toInt();
                try {
                    // Each call overwrites m_satirlar, so the rows kept are the last call's. An
                    // EDatabaseError skips the calls that remain.
                    for (const TCagri& c : cagrilar)
                        m_satirlar = CagriYap(db, c).satirlar();
                } catch (const EDatabaseError& e) {
                    m_hata = e.metin();
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
        // m_bitti is set only after the connection has been removed.
        m_bitti = true;
    });
}

bool kilitteBekliyor(const QSqlDatabase& gozcu, int pid) {
    // A pid of 0 means the thread has not logged in yet, or never did, so it cannot be waiting.
    if (pid == 0)
        return false;
    // The count is 1 only when that backend exists and its wait_event_type is 'Lock'.
    return TekDeger(gozcu,
                    QStringLiteral("select count(*) from pg_stat_activity where pid = :P and "
                                   "wait_event_type = 'Lock'"),
                    {pid})
               .toInt() == 1;
}
