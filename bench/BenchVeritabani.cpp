/*
 * Connects the benches to their PostgreSQL database through Qt's QPSQL driver. Settings come from
 * environment variables, and the client role's settings reuse the owner's, replacing only the user
 * and password. Each connection is registered under a name the caller gives. The file also seeds
 * the bench's dealer accounts in a single statement, and runs the chaos loop that terminates
 * client backends through a separate owner connection until a flag stops it. Failures go to stderr
 * or into a list the caller passes in.
 */
#include "BenchVeritabani.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <thread>

std::optional<TBaglantiBilgisi> benchBaglantiBilgisi(const QString& program) {
    TBaglantiBilgisi b;
    b.host = qEnvironmentVariable("B2B_PGHOST");
    // A missing or non-numeric B2B_PGPORT becomes 0 here, and only the host, database and
    // certificate are checked below.
    b.port = qEnvironmentVariable("B2B_PGPORT").toInt();
    b.kullanici = qEnvironmentVariable("B2B_PGUSER");
    b.sifre = qEnvironmentVariable("B2B_PGPASSWORD");
    b.veritabani = qEnvironmentVariable("B2B_PGDATABASE");
    b.sertifika = qEnvironmentVariable("B2B_PGSSLROOTCERT");
    b.uygulamaAdi = program;
    if (b.host.isEmpty() || b.veritabani.isEmpty() || b.sertifika.isEmpty()) {
        QTextStream(stderr) << program
                            << ": B2B_PGHOST, B2B_PGPORT, B2B_PGSSLROOTCERT, B2B_PGUSER, "
                               "B2B_PGPASSWORD and B2B_PGDATABASE name the bench database "
                               "(scripts/run-bench sets them)\n";
        return std::nullopt;
    }
    return b;
}

std::optional<TBaglantiBilgisi> benchIstemciBilgisi(const QString& program) {
    std::optional<TBaglantiBilgisi> b = benchBaglantiBilgisi(program);
    if (!b)
        return b;
    // The host, port, database and certificate stay the owner's. Only the role changes, and an
    // empty client password still passes the check.
    b->kullanici = qEnvironmentVariable("B2B_PGCLIENTUSER");
    b->sifre = qEnvironmentVariable("B2B_PGCLIENTPASSWORD");
    if (b->kullanici.isEmpty()) {
        QTextStream(stderr) << program
                            << ": B2B_PGCLIENTUSER and B2B_PGCLIENTPASSWORD name the client role "
                               "(scripts/run-bench sets them)\n";
        return std::nullopt;
    }
    return b;
}

QSqlDatabase benchBaglan(const TBaglantiBilgisi& bilgi, const QString& ad) {
    // Qt replaces an earlier connection of the same name, so each caller needs its own `ad`.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
    bilgi.Uygula(db);
    // The handle is returned even when open fails, so callers must test isOpen.
    if (!db.open())
        QTextStream(stderr) << bilgi.uygulamaAdi << ": " << db.lastError().text() << "\n";
    return db;
}

QString benchBayiKodu(const QString& onEk, int sira) {
    // The two-digit padding matches lpad in benchBayileriKur: with prefix "X", sira 3 gives "X03"
    // on both sides, for sira from 0 to 99.
    return onEk + QStringLiteral("%1").arg(sira, 2, 10, QLatin1Char('0'));
}

bool benchBayileriKur(const QSqlDatabase& sahip, const QString& program, const QString& onEk,
                      int adet) {
    QSqlQuery q(sahip);
    // One password hash for all: hashing costs tens of milliseconds each.
    q.prepare(QStringLiteral(
        "WITH s AS (SELECT dbo.fn_SifreOzeti(upper(md5('1234'))) AS sifre) "
        "INSERT INTO dbo.tb_carisabit (CARI_KOD, CARI_ISIM, KOSUL_KODU, GRUBU, PLASIYER_KODU, "
        "SIFRE1, GIRIS_IZNI) SELECT ? || lpad(n::text, 2, '0'), 'Bench Bayi', 'K1', 'BAYİ', "
        "'P01', s.sifre, true FROM generate_series(0, ? - 1) n, s "
        "ON CONFLICT (CARI_KOD) DO UPDATE SET SIFRE1 = EXCLUDED.SIFRE1, GIRIS_IZNI = true, "
        "PLASIYER_KODU = EXCLUDED.PLASIYER_KODU"));
    // Binds follow the placeholders: the prefix first, then the count. generate_series(0, adet -
    // 1) makes the suffixes 00 to adet-1, and ON CONFLICT resets the password and login permission
    // of dealers left from earlier runs.
    q.addBindValue(onEk);
    q.addBindValue(adet);
    if (q.exec())
        return true;
    QTextStream(stderr) << program << ": bench dealers: " << q.lastError().text() << "\n";
    return false;
}

int benchSahipVeIstemci(const QString& program, QSqlDatabase& sahip, QSqlDatabase& istemci) {
    const auto sahipBilgisi = benchBaglantiBilgisi(program);
    const auto istemciBilgisi = benchIstemciBilgisi(program);
    // Both lookups run before this test, so both messages can appear; no connection is attempted
    // without settings.
    if (!sahipBilgisi || !istemciBilgisi)
        return 2;
    sahip = benchBaglan(*sahipBilgisi, QStringLiteral("sahip"));
    istemci = benchBaglan(*istemciBilgisi, QStringLiteral("istemci"));
    // Both connections stay registered even when one of them fails to open.
    return sahip.isOpen() && istemci.isOpen() ? 0 : 1;
}

int benchKaos(const TBaglantiBilgisi& sahipBilgisi, const QString& istemciRolu,
              const QString& program, const QString& ad, std::chrono::milliseconds aralik,
              const std::atomic<bool>& dur, QStringList& hatalar) {
    int kesme = 0;
    {
        // The inner scope ends before removeDatabase, so no QSqlDatabase or QSqlQuery still refers
        // to the connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
        sahipBilgisi.Uygula(db);
        if (!db.open()) {
            hatalar << db.lastError().text();
        } else {
            QSqlQuery q(db);
            // Picks at most one random backend of the client role, running under application name
            // `program` in this database, and counts it only when pg_terminate_backend returns
            // true, so each pass adds 0 or 1.
            q.prepare(QStringLiteral(
                "SELECT count(*) FILTER (WHERE pg_terminate_backend(x.pid)) FROM "
                "(SELECT a.pid FROM pg_stat_activity a WHERE a.usename = ? AND a.datname = "
                "current_database() AND a.application_name = ? AND a.backend_type = "
                "'client backend' ORDER BY random() LIMIT 1) x"));
            // Absolute deadlines keep the period at `aralik` whatever the query costs. When a pass
            // overruns its slot, the next sleep returns at once.
            auto sonraki = std::chrono::steady_clock::now() + aralik;
            // `dur` is read only before each sleep, so after it is set one more sleep and kill may
            // still happen.
            while (!dur) {
                std::this_thread::sleep_until(sonraki);
                sonraki += aralik;
                q.addBindValue(istemciRolu);
                q.addBindValue(program);
                if (q.exec() && q.next())
                    kesme += q.value(0).toInt();
                else
                    hatalar << q.lastError().text();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    return kesme;
}
