// The login on the server: ap_LoginKontrolNew called the way the client calls it (TSorgu over a
// loopback connection, the password as its MD5 digest), with the bcrypt cost the kit uses now,
// against the same login with a hash of the old cost 8. Also the first login of an account whose
// hash is still of the old cost: it checks the old hash and stores a new one.
//
// Connection from B2B_PGHOST, B2B_PGPORT, B2B_PGUSER, B2B_PGPASSWORD and B2B_PGDATABASE (the
// database scripts/run-bench loads). Prints a Markdown table.
#include "BenchVeritabani.h"
#include "core/TSorgu.h"
#include "core/uUtilities.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int Tekrar = 30;         // timed logins of each kind
constexpr int YenilemeTekrar = 10; // first logins of an old-cost account
constexpr double HedefP95 = 100.0; // ms, an ordinary login
// The account's hash is built from MD5Hex of this password, and each login sends the same digest,
// so the two always match.
const QString Sifre = QStringLiteral("Bench.Şifre-1");

// Nearest-rank percentile over a sorted copy, so the caller's list keeps its order. With 30
// values, p = 95 gives ceil(28.5) − 1 = index 28, p = 50 gives index 14, and p = 100 gives the
// maximum. An empty list gives NaN.
double yuzdelik(QList<double> v, double p) {
    if (v.isEmpty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    const qsizetype sira = qsizetype(std::ceil(p / 100.0 * double(v.size()))) - 1;
    return v.at(std::clamp<qsizetype>(sira, 0, v.size() - 1));
}

QString ms(double d) {
    // NaN prints as a dash, so a row without measurements shows "–" rather than "nan".
    return std::isnan(d) ? QStringLiteral("–") : QString::number(d, 'f', 1);
}

// Runs one statement and reports any error on stderr; callers decide whether a false result is
// fatal.
bool calistir(QSqlDatabase& db, const QString& metin) {
    QSqlQuery q(db);
    if (!q.exec(metin)) {
        QTextStream(stderr) << "bench_giris: " << q.lastError().text() << "\n";
        return false;
    }
    return true;
}

// Sets the bench account's hash at a given cost.
bool ozetKoy(QSqlDatabase& db, int maliyet) {
    // Stores crypt of the password's MD5 hex digest with a fresh blowfish salt at cost maliyet,
    // replacing any earlier hash of the bench account.
    return calistir(db,
                    QStringLiteral("UPDATE dbo.tb_plasiyer SET SIFRE = crypt('%1', "
                                   "gen_salt('bf', %2)) WHERE PLASIYER_GIRIS_KODU = 'bench_giris'")
                        .arg(MD5Hex(Sifre))
                        .arg(maliyet));
}

// One login in ms, or nothing when it was not accepted.
std::optional<double> giris(QSqlDatabase& db) {
    QElapsedTimer sure;
    // Started before the query is built, so the time covers binding, execution and reading the row
    // back, as the client sees it.
    sure.start();
    try {
        TSorgu q(db, QStringLiteral("EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,"
                                    ":ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,:PRODUCTID,:WANIP,"
                                    ":LANIP"));
        q.param(QStringLiteral("GIRISKODU"), QStringLiteral("bench_giris"))
            .param(QStringLiteral("PASS"), MD5Hex(Sifre))
            .param(QStringLiteral("TERMINALNO"), 1)
            .param(QStringLiteral("ISPLASIYER"), true)
            .param(QStringLiteral("ISKONTROL"), false)
            .param(QStringLiteral("HDDID"), QStringLiteral("BENCH"))
            .param(QStringLiteral("CPUID"), QStringLiteral("0000-0000-0000-0000"))
            .param(QStringLiteral("PRODUCTID"), QStringLiteral("bench"))
            .param(QStringLiteral("WANIP"), QString())
            .param(QStringLiteral("LANIP"), QStringLiteral("127.0.0.1"));
        q.ac();
        // Taken before the result is checked, so the check itself is not timed.
        const double gecen = double(sure.nsecsElapsed()) / 1e6;
        // The login counts as accepted only if a row comes back and its SONUC field is 0.
        if (q.bos() || q.alan(QStringLiteral("SONUC")).toInt() != 0) {
            QTextStream(stderr) << "bench_giris: the login was not accepted\n";
            return std::nullopt;
        }
        return gecen;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "bench_giris: " << e.what() << "\n";
        return std::nullopt;
    }
}

int maliyet(QSqlDatabase& db) {
    QSqlQuery q(db);
    // A bcrypt hash starts with "$2a$12$", so characters 5 and 6 are the cost (here 12). The
    // result is -1 when the query fails or the account has no row.
    if (!q.exec(QStringLiteral("SELECT substring(SIFRE from 5 for 2)::integer FROM "
                               "dbo.tb_plasiyer WHERE PLASIYER_GIRIS_KODU = 'bench_giris'")) ||
        !q.next())
        return -1;
    return q.value(0).toInt();
}

// One row of the result table: its label and the measured times in milliseconds.
struct Satir {
    QString ad;
    QList<double> sureler;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream hata(stderr);
    const auto bilgi = benchBaglantiBilgisi(QStringLiteral("bench_giris"));
    // A missing connection setting exits with 2, separate from the exit code 1 used for database
    // failures.
    if (!bilgi)
        return 2;
    QSqlDatabase db = benchBaglan(*bilgi, QStringLiteral("bench"));
    if (!db.isOpen())
        return 1;
    // An account of its own, so no demo password is touched.
    if (!calistir(db, QStringLiteral("INSERT INTO dbo.tb_plasiyer (PLASIYER_GIRIS_KODU, "
                                     "PLASIYER_KODU, KULLANICITIPI) VALUES ('bench_giris', 'P01', "
                                     "1) ON CONFLICT DO NOTHING")))
        return 1;
    // The cost the server now uses for new hashes, read from fn_SifreMaliyeti; the labels and the
    // rehash check depend on it.
    int yeniMaliyet = 0;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT dbo.fn_SifreMaliyeti()")) || !q.next()) {
            hata << "bench_giris: " << q.lastError().text() << "\n";
            return 1;
        }
        yeniMaliyet = q.value(0).toInt();
    }

    Satir yeni{QStringLiteral("login, cost %1 hash (now)").arg(yeniMaliyet), {}};
    Satir eski{
        QStringLiteral("login, cost 8 hash (before; stored again at cost %1)").arg(yeniMaliyet),
        {}};
    Satir kontrolYeni{QStringLiteral("password check alone, cost %1").arg(yeniMaliyet), {}};
    Satir kontrolEski{QStringLiteral("baseline: password check alone, cost 8 (before)"), {}};

    // The hash is set at the current cost, then one untimed login warms up the connection and the
    // server before the timed runs.
    if (!ozetKoy(db, yeniMaliyet) || !giris(db))
        return 1; // warm-up
    for (int i = 0; i < Tekrar; ++i) {
        const auto sure = giris(db);
        if (!sure)
            return 1;
        yeni.sureler << *sure;
    }
    for (int i = 0; i < YenilemeTekrar; ++i) {
        // The cost-8 hash is put back before each run, because every successful login here is
        // expected to replace it.
        if (!ozetKoy(db, 8))
            return 1;
        const auto sure = giris(db);
        if (!sure)
            return 1;
        eski.sureler << *sure;
        // After each old-cost login the stored cost must equal yeniMaliyet, which shows the login
        // checked the old hash and saved a new one.
        if (maliyet(db) != yeniMaliyet) {
            hata << "bench_giris: the old hash was not stored again\n";
            return 1;
        }
    }
    // The password check alone, at both costs: the part of a login the cost decides.
    for (Satir* s : {&kontrolYeni, &kontrolEski}) {
        // Each row's hash is set at the cost it measures: the current cost for kontrolYeni, 8 for
        // kontrolEski.
        if (!ozetKoy(db, s == &kontrolYeni ? yeniMaliyet : 8))
            return 1;
        for (int i = 0; i < Tekrar; ++i) {
            QSqlQuery q(db);
            QElapsedTimer sure;
            sure.start();
            // Times only the server's fn_SifreDogru comparison of the digest with the stored hash;
            // a false answer ends the run as a failure, like a query error.
            if (!q.exec(QStringLiteral("SELECT dbo.fn_SifreDogru('%1', SIFRE) FROM "
                                       "dbo.tb_plasiyer WHERE PLASIYER_GIRIS_KODU = 'bench_giris'")
                            .arg(MD5Hex(Sifre))) ||
                !q.next() || !q.value(0).toBool()) {
                hata << "bench_giris: " << q.lastError().text() << "\n";
                return 1;
            }
            s->sureler << double(sure.nsecsElapsed()) / 1e6;
        }
    }
    // Cleanup results are not checked; a failed delete does not change the exit code.
    calistir(db,
             QStringLiteral("DELETE FROM dbo.tb_baglanti WHERE KULLANICI_KODU = 'bench_giris'"));
    calistir(db, QStringLiteral("DELETE FROM dbo.tb_plasiyer WHERE PLASIYER_GIRIS_KODU = "
                                "'bench_giris'"));

    QTextStream cikti(stdout);
    cikti << "### Login on the server: ap_LoginKontrolNew\n\n";
    cikti << "Round trip of one login as the client makes it (loopback, the row read back), "
          << Tekrar << " logins after a warm-up; " << YenilemeTekrar
          << " first logins of an account still holding a cost-8 hash (checked, then stored "
             "again at the new cost). The password check alone at both costs shows the part of "
             "a login the cost decides; the old login did the cost-8 check.\n\n";
    cikti << "| Login | n | p50 ms | p95 ms | max ms |\n|---|---|---|---|---|\n";
    for (const Satir* s : {&yeni, &eski, &kontrolYeni, &kontrolEski}) {
        cikti << "| " << s->ad << " | " << s->sureler.size() << " | "
              << ms(yuzdelik(s->sureler, 50)) << " | " << ms(yuzdelik(s->sureler, 95)) << " | "
              << ms(yuzdelik(s->sureler, 100)) << " |\n";
    }
    // Only the p95 of current-cost logins is judged against HedefP95.
    const double p95 = yuzdelik(yeni.sureler, 95);
    cikti << "\n| Target | Result |\n|---|---|\n";
    cikti << "| cost >= 10 | " << yeniMaliyet << ": " << (yeniMaliyet >= 10 ? "pass" : "FAIL")
          << " |\n";
    cikti << "| login p95 <= " << HedefP95 << " ms | " << ms(p95)
          << " ms: " << (p95 <= HedefP95 ? "pass" : "FAIL") << " |\n";
    // Ratio of the median check times, e.g. 40 ms against 10 ms prints "4.0×". This is reported
    // without a target.
    cikti << "| check at cost " << yeniMaliyet << " vs cost 8 (p50) | "
          << QString::number(yuzdelik(kontrolYeni.sureler, 50) / yuzdelik(kontrolEski.sureler, 50),
                             'f', 1)
          << "× |\n\n";
    return 0;
}
