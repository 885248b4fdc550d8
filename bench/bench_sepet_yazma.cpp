// Basket writes of one popular product from several connections at once, with the product
// summary (TB_URUNOZET) kept by its triggers, against the same statements on a copy of the
// basket table that has no triggers.
//
// Connection from B2B_PGHOST, B2B_PGPORT, B2B_PGUSER, B2B_PGPASSWORD and B2B_PGDATABASE (the
// database scripts/run-bench loads). Prints a Markdown table. The rows it writes are taken out
// again and the copy of the table is dropped.
#include "BenchVeritabani.h"
#include "support/EszamanliBaglantilar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int Baglanti = 8;
constexpr int Satir = 500;            // statements per connection and run
constexpr int Tekrar = 3;             // timed runs; their median counts
constexpr int TekBaglantiSatir = 500; // the one-connection figure
// Inserts per second of the one product from all connections; the summary's old delete and
// insert of the row managed about 400 on this machine, a fifth of them failing.
constexpr double HedefSaniyede = 1000;

// Real basket table: its triggers keep TB_URUNOZET. Each round runs the same statements here
// first, then on Taban, the copy created in main without triggers.
const QString Tablo = QStringLiteral("dbo.tb_sepet");
const QString Taban = QStringLiteral("dbo.bench_sepet_tetiksiz");

// One stderr stream shared by calistir, deger, tekBaglanti and main. The worker lambdas in
// yazVeSil collect their errors in lists instead of writing here.
QTextStream& hata() {
    static QTextStream s(stderr);
    return s;
}

// Runs one statement. On failure it writes the statement and the driver's error to stderr and
// returns false, so callers can simply return 1.
bool calistir(QSqlDatabase& db, const QString& metin) {
    QSqlQuery q(db);
    if (q.exec(metin))
        return true;
    hata() << "bench_sepet_yazma: " << metin << ": " << q.lastError().text() << "\n";
    return false;
}

// First column of the first row. An empty result is reported and answered like a failed query,
// with nullopt.
std::optional<QVariant> deger(QSqlDatabase& db, const QString& metin) {
    QSqlQuery q(db);
    if (q.exec(metin) && q.next())
        return q.value(0);
    hata() << "bench_sepet_yazma: " << metin << ": " << q.lastError().text() << "\n";
    return std::nullopt;
}

// Takes the vector by value, so sorting leaves the caller's order alone. With an even count it
// takes the upper middle: 4 values give index 2. Empty gives NaN, which sayi prints as a dash.
double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? std::nan("") : v[v.size() / 2];
}

// One round: wall seconds of the insert phase and of the delete phase, plus the error texts of
// both.
struct Tur {
    double eklemeSaniye = 0;
    double silmeSaniye = 0;
    QStringList hatalar;
};

// Every connection puts the product into a basket of its own Satir times, one statement each,
// then all of them take their rows out again one by one.
Tur yazVeSil(const TBaglantiBilgisi& b, const QString& tablo, const QString& urun) {
    Tur tur;
    // One key list per connection, indexed by sira, so each worker appends only to its own list.
    // The delete phase reads the keys the insert phase gathered, so it must run after it.
    std::vector<std::vector<int>> numaralar(Baglanti);
    const TEszamanliSonuc ekleme =
        EszamanliCalistir(b, Baglanti, [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
            QSqlQuery q(db);
            // Every row gets its own CARI_KODU, such as BENCH.3.17, but the same STOK_KODU, so all
            // connections hit one summary row. RETURNING gives the key that the delete phase uses.
            q.prepare(QStringLiteral("INSERT INTO %1 (CARI_KODU, STOK_KODU, MIKTAR, KAYIT_ID) "
                                     "VALUES (?, ?, 1, 'bench_sepet_yazma') RETURNING INCKEYNO")
                          .arg(tablo));
            for (int i = 0; i < Satir; ++i) {
                q.addBindValue(QStringLiteral("BENCH.%1.%2").arg(sira).arg(i));
                q.addBindValue(urun);
                // A failed insert only adds its error text. Its key is not kept, so nothing tries
                // to delete that row later.
                if (q.exec() && q.next())
                    numaralar[size_t(sira)].push_back(q.value(0).toInt());
                else
                    hatalar << q.lastError().text();
            }
        });
    const TEszamanliSonuc silme =
        EszamanliCalistir(b, Baglanti, [&](QSqlDatabase& db, int sira, QStringList& hatalar) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("DELETE FROM %1 WHERE INCKEYNO = ?").arg(tablo));
            for (const int no : numaralar[size_t(sira)]) {
                q.addBindValue(no);
                if (!q.exec())
                    hatalar << q.lastError().text();
            }
        });
    // Both times come from the helper's results: one figure per phase, covering all connections.
    tur.eklemeSaniye = ekleme.saniye;
    tur.silmeSaniye = silme.saniye;
    tur.hatalar << ekleme.hatalar << silme.hatalar;
    return tur;
}

// TekBaglantiSatir inserts of the product on one connection, then as many deletes: ms of each.
std::optional<std::pair<double, double>> tekBaglanti(QSqlDatabase& db, const QString& tablo,
                                                     const QString& urun) {
    // Both statements are prepared before the clock starts, so preparing them is not timed.
    QSqlQuery ekle(db);
    ekle.prepare(QStringLiteral("INSERT INTO %1 (CARI_KODU, STOK_KODU, MIKTAR, KAYIT_ID) "
                                "VALUES (?, ?, 1, 'bench_sepet_yazma') RETURNING INCKEYNO")
                     .arg(tablo));
    QSqlQuery sil(db);
    sil.prepare(QStringLiteral("DELETE FROM %1 WHERE INCKEYNO = ?").arg(tablo));
    std::vector<int> numaralar;
    QElapsedTimer saat;
    saat.start();
    for (int i = 0; i < TekBaglantiSatir; ++i) {
        ekle.addBindValue(QStringLiteral("BENCH.TEK.%1").arg(i));
        ekle.addBindValue(urun);
        // Any failure abandons the whole measurement, and main then exits with 1.
        if (!ekle.exec() || !ekle.next()) {
            hata() << "bench_sepet_yazma: " << ekle.lastError().text() << "\n";
            return std::nullopt;
        }
        numaralar.push_back(ekle.value(0).toInt());
    }
    // Nanoseconds to ms: 250000000 ns gives 250.0.
    const double eklemeMs = double(saat.nsecsElapsed()) / 1e6;
    // Restarted so the delete time does not include the inserts.
    saat.restart();
    for (const int no : numaralar) {
        sil.addBindValue(no);
        if (!sil.exec()) {
            hata() << "bench_sepet_yazma: " << sil.lastError().text() << "\n";
            return std::nullopt;
        }
    }
    return std::make_pair(eklemeMs, double(saat.nsecsElapsed()) / 1e6);
}

QString sayi(double d, int basamak = 0) {
    // C locale for a dot decimal, e.g. sayi(0.8137, 2) gives "0.81". NaN, from an empty median or
    // a ratio of one, becomes a dash.
    return std::isnan(d) ? QStringLiteral("–") : QLocale::c().toString(d, 'f', basamak);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto bilgi = benchBaglantiBilgisi(QStringLiteral("bench_sepet_yazma"));
    // 2 when connection settings are missing, 1 when connecting fails.
    if (!bilgi)
        return 2;
    const TBaglantiBilgisi& b = *bilgi;
    QSqlDatabase db = benchBaglan(b, QStringLiteral("bench"));
    if (!db.isOpen())
        return 1;

    // "Does not exist, skipping" of the copy's first drop is no news.
    if (!calistir(db, QStringLiteral("SET client_min_messages = warning")))
        return 1;
    // The product most baskets hold.
    const auto urunDegeri = deger(db, QStringLiteral("SELECT STOK_KODU FROM dbo.TB_URUNOZET "
                                                     "ORDER BY SEPET_ADET DESC, STOK_KODU "
                                                     "LIMIT 1"));
    // Only used for the heading.
    const auto urunlerDegeri = deger(db, QStringLiteral("SELECT count(*) FROM dbo.TB_URUNOZET"));
    if (!urunDegeri || !urunlerDegeri)
        return 1;
    const QString urun = urunDegeri->toString();
    // Doubles single quotes so the code can be spliced into SQL literals: O'X becomes 'O''X'.
    const QString urunMetni = QString(urun).replace(QLatin1Char('\''), QLatin1String("''"));
    // True when the product's SEPET_ADET equals its actual row count in tb_sepet. Only the
    // triggered table counts here, since the copy's rows never reach the summary.
    const QString sayimMetni =
        QStringLiteral("SELECT o.SEPET_ADET = (SELECT count(*) FROM dbo.tb_sepet b "
                       "WHERE b.STOK_KODU = o.STOK_KODU) FROM dbo.TB_URUNOZET o "
                       "WHERE o.STOK_KODU = '%1'")
            .arg(urunMetni);

    // Dropping first replaces a copy left by an interrupted run. LIKE ... INCLUDING ALL copies
    // columns, defaults, constraints and indexes, but never triggers, which is what makes the
    // baseline.
    if (!calistir(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(Taban)) ||
        !calistir(db, QStringLiteral("CREATE TABLE %1 (LIKE %2 INCLUDING ALL)").arg(Taban, Tablo)))
        return 1;

    std::vector<double> ekleme, silme, tabanEkleme, tabanSilme;
    QStringList hatalar;
    bool sayimDogru = true;
    qlonglong sepetteki = 0;
    // The first round warms the caches and the server's plans; its time is not counted, its
    // failures are.
    for (int t = 0; t <= Tekrar; ++t) {
        const Tur tur = yazVeSil(b, Tablo, urun);
        const Tur taban = yazVeSil(b, Taban, urun);
        // Checked after each round, when all of that round's rows have been deleted again. A
        // missing summary row ends the program.
        const auto sayim = deger(db, sayimMetni);
        if (!sayim)
            return 1;
        // Stays false once any check has failed.
        sayimDogru = sayimDogru && sayim->toBool();
        hatalar << tur.hatalar << taban.hatalar;
        if (t == 0)
            continue;
        // Rows per second: 8 × 500 = 4000 rows in 2.5 s gives 1600.
        ekleme.push_back(Baglanti * Satir / tur.eklemeSaniye);
        silme.push_back(Baglanti * Satir / tur.silmeSaniye);
        tabanEkleme.push_back(Baglanti * Satir / taban.eklemeSaniye);
        tabanSilme.push_back(Baglanti * Satir / taban.silmeSaniye);
    }
    std::vector<double> tekEkleme, tekSilme, tekTabanEkleme, tekTabanSilme;
    // No warm-up round here: all Tekrar runs count. Each pairs the triggered table with the copy
    // on the main connection.
    for (int t = 0; t < Tekrar; ++t) {
        const auto tek = tekBaglanti(db, Tablo, urun);
        const auto tekTaban = tekBaglanti(db, Taban, urun);
        if (!tek || !tekTaban)
            return 1;
        tekEkleme.push_back(tek->first);
        tekSilme.push_back(tek->second);
        tekTabanEkleme.push_back(tekTaban->first);
        tekTabanSilme.push_back(tekTaban->second);
    }
    // A last check covers the single-connection rows.
    const auto sonSayim = deger(db, sayimMetni);
    if (!sonSayim)
        return 1;
    sayimDogru = sayimDogru && sonSayim->toBool();
    // Unlike the checks above, a failure here does not stop the program: the count falls back to
    // 0.
    sepetteki = deger(db, QStringLiteral("SELECT SEPET_ADET FROM dbo.TB_URUNOZET WHERE "
                                         "STOK_KODU = '%1'")
                              .arg(urunMetni))
                    .value_or(QVariant())
                    .toLongLong();
    // Its result is ignored; the figures are already gathered.
    calistir(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(Taban));

    // With Tekrar = 3, each median is the middle of three runs.
    const double e = ortanca(ekleme), te = ortanca(tabanEkleme);
    const double s = ortanca(silme), ts = ortanca(tabanSilme);
    // Inserts and deletes, with and without the triggers, the first round included.
    const int yazilan = (Tekrar + 1) * Baglanti * Satir * 2 * 2;
    QTextStream cikti(stdout);
    cikti << "### Basket writes of one product from " << Baglanti << " connections ("
          << QLocale::c().toString(urunlerDegeri->toLongLong()) << " products)\n\n";
    cikti << "Product " << urun << ", in " << sepetteki << " baskets besides the bench's rows. "
          << Baglanti << " connections at once, each " << Satir
          << " single-row statements (autocommit, prepared), first all inserts, then all deletes;"
             " median of "
          << Tekrar
          << " runs after a warm-up run. The product summary (TB_URUNOZET) is kept by its "
             "triggers. Baseline: the same statements on a copy of the basket table without "
             "triggers.\n\n";
    cikti << "| Figure | with the summary | baseline (no trigger) | ratio |\n";
    cikti << "|---|---|---|---|\n";
    // A ratio below 1 means the triggers slow the writes down, e.g. 1600 / 4000 gives 0.40.
    cikti << "| inserts per second, " << Baglanti << " connections | " << sayi(e) << " | "
          << sayi(te) << " | " << sayi(e / te, 2) << " |\n";
    cikti << "| deletes per second, " << Baglanti << " connections | " << sayi(s) << " | "
          << sayi(ts) << " | " << sayi(s / ts, 2) << " |\n";
    cikti << "| " << TekBaglantiSatir << " inserts, one connection, ms | "
          << sayi(ortanca(tekEkleme), 1) << " | " << sayi(ortanca(tekTabanEkleme), 1) << " | "
          << sayi(ortanca(tekEkleme) / ortanca(tekTabanEkleme), 2) << " |\n";
    cikti << "| " << TekBaglantiSatir << " deletes, one connection, ms | "
          << sayi(ortanca(tekSilme), 1) << " | " << sayi(ortanca(tekTabanSilme), 1) << " | "
          << sayi(ortanca(tekSilme) / ortanca(tekTabanSilme), 2) << " |\n";
    cikti << "\n| Target | Result |\n|---|---|\n";
    cikti << "| no failed statement | " << hatalar.size() << " of "
          << QLocale::c().toString(yazilan) << ": " << (hatalar.isEmpty() ? "pass" : "FAIL")
          << " |\n";
    cikti << "| the summary's basket count equals the basket rows after every run | "
          << (sayimDogru ? "pass" : "FAIL") << " |\n";
    // A NaN rate compares false and prints FAIL.
    cikti << "| at least " << sayi(HedefSaniyede) << " inserts per second from " << Baglanti
          << " connections | " << sayi(e) << ": " << (e >= HedefSaniyede ? "pass" : "FAIL")
          << " |\n\n";
    // Only the first five error texts are printed.
    for (const QString& h : hatalar.mid(0, 5))
        hata() << "bench_sepet_yazma: " << h << "\n";
    // The exit code depends on failed statements and the summary count only. The
    // inserts-per-second target is printed but does not affect it.
    return hatalar.isEmpty() && sayimDogru ? 0 : 1;
}
