// The product search on the server: ap_Liste's server time for realistic quick-text searches on
// the bench database, against a plain ILIKE scan of the same data (bench/liste_bench.sql).
//
// Connection from B2B_PGHOST, B2B_PGPORT, B2B_PGUSER, B2B_PGPASSWORD and B2B_PGDATABASE (the
// database scripts/run-bench loads with the million-product demo). Prints a Markdown table.
#include "BenchVeritabani.h"
#include "support/DemoGirisi.h"
#include <QCoreApplication>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Both p50 and p95 in the table come from these per-search medians.
constexpr int Tekrar = 3;         // timed runs of each search; their median counts
constexpr int TabanAdimi = 4;     // the baseline takes seconds: every fourth search
constexpr double HedefP95 = 50.0; // ms, texts of three or more characters
// The baseline median over the ap_Liste median must reach at least this.
constexpr double HedefOran = 20.0;

// tur groups the table rows; sure is the median ms and satir the last run's row count. taban is
// set only for the searches that get a baseline run.
struct Arama {
    QString tur;
    QString metin;
    QString marka;
    QString anaGrup;
    double sure = 0;
    int satir = 0;
    std::optional<double> taban;
};

// Nearest-rank percentile: rank ceil(p/100 × n) − 1, clamped to the list. For 20 values, p95 gives
// ceil(19) − 1 = 18, the 19th smallest; for 3 values, p50 gives index 1. An empty list gives NaN.
double yuzdelik(QList<double> v, double p) {
    if (v.isEmpty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    const qsizetype sira = qsizetype(std::ceil(p / 100.0 * double(v.size()))) - 1;
    return v.at(std::clamp<qsizetype>(sira, 0, v.size() - 1));
}

// NaN, from an empty group, prints as a dash.
QString ms(double d) {
    return std::isnan(d) ? QStringLiteral("–") : QString::number(d, 'f', 1);
}

// One search's server time in ms and its row count.
std::optional<std::pair<double, int>> olc(QSqlDatabase& db, const Arama& a, bool taban) {
    // bench_Olc takes the text, brand, main group and baseline flag and returns the server-side MS
    // and SATIR, so network and client time are left out. Any failure prints the error, returns
    // nullopt and ends main with 1.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT MS, SATIR FROM dbo.bench_Olc(?, ?, ?, ?)"));
    q.addBindValue(a.metin);
    q.addBindValue(a.marka);
    q.addBindValue(a.anaGrup);
    q.addBindValue(taban);
    if (!q.exec() || !q.next()) {
        QTextStream(stderr) << "bench_liste: " << a.metin << ": " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    return std::make_pair(q.value(0).toDouble(), q.value(1).toInt());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream hata(stderr);
    const auto bilgi = benchBaglantiBilgisi(QStringLiteral("bench_liste"));
    if (!bilgi)
        return 2;
    QSqlDatabase db = benchBaglan(*bilgi, QStringLiteral("bench"));
    if (!db.isOpen())
        return 1;
    // The search works for the session of the connection: the dealer the searches price for.
    if (const TDemoGirisi giris = DemoGirisi(db, QStringLiteral("120.01.001")); !giris.kabul()) {
        hata << "bench_liste: login of 120.01.001 failed: " << giris.sonuc << " " << giris.hata
             << "\n";
        return 1;
    }

    // The searches and their kinds come from bench_AramaMetinleri, in the order it returns them.
    QList<Arama> aramalar;
    QSqlQuery q(db);
    if (!q.exec(
            QStringLiteral("SELECT TUR, METIN, MARKA, ANAGRUP FROM dbo.bench_AramaMetinleri()"))) {
        hata << "bench_liste: " << q.lastError().text() << "\n";
        return 1;
    }
    while (q.next()) {
        Arama a;
        a.tur = q.value(0).toString();
        a.metin = q.value(1).toString();
        a.marka = q.value(2).toString();
        a.anaGrup = q.value(3).toString();
        aramalar.append(a);
    }
    qlonglong urunler = 0;
    // Used only in the heading; it stays 0 if the count fails.
    if (q.exec(QStringLiteral("SELECT count(*) FROM dbo.TBLSTSABIT")) && q.next())
        urunler = q.value(0).toLongLong();

    // A first pass warms the caches and the session's plans; it is not counted.
    for (const Arama& a : std::as_const(aramalar)) {
        // Any failing search during the warm-up stops the program.
        if (!olc(db, a, false))
            return 1;
    }
    // Each search runs Tekrar times and keeps its median; the row count is the last run's.
    for (qsizetype i = 0; i < aramalar.size(); ++i) {
        Arama& a = aramalar[i];
        QList<double> sureler;
        for (int t = 0; t < Tekrar; ++t) {
            const auto sonuc = olc(db, a, false);
            if (!sonuc)
                return 1;
            sureler << sonuc->first;
            a.satir = sonuc->second;
        }
        a.sure = yuzdelik(sureler, 50);
        // Searches 0, 4, 8 and so on also get one baseline run, a single timing rather than a
        // median.
        if (i % TabanAdimi == 0) {
            const auto taban = olc(db, a, true);
            if (!taban)
                return 1;
            a.taban = taban->first;
        }
    }

    // Rows per kind of search, then all of them.
    QStringList turler;
    // Kinds in first-seen order, then an empty string that stands for the "all" row, printed last.
    for (const Arama& a : std::as_const(aramalar)) {
        if (!turler.contains(a.tur))
            turler << a.tur;
    }
    turler << QString();

    QTextStream cikti(stdout);
    cikti << "### Product search on the server: ap_Liste (" << QLocale::c().toString(urunler)
          << " products)\n\n";
    cikti << "Server time per search (a plpgsql stopwatch around the call, every column of every "
             "row computed), median of "
          << Tekrar
          << " runs after a warm-up pass. Baseline: the same rows found with ILIKE "
             "'%text%' over the raw columns, no search index, every "
          << TabanAdimi << "th search.\n\n";
    cikti << "| Searches | n | rows (mean) | at cap | ap_Liste p50 ms | ap_Liste p95 ms | "
             "baseline n | baseline p50 ms | baseline p95 ms | p50 ratio |\n";
    cikti << "|---|---|---|---|---|---|---|---|---|---|\n";
    double p95Tum = 0;
    double oranTum = 0;
    for (const QString& tur : std::as_const(turler)) {
        QList<double> sure;
        QList<double> taban;
        QList<double> tabanliSure;
        double satir = 0;
        int sinirda = 0;
        for (const Arama& a : std::as_const(aramalar)) {
            if (!tur.isEmpty() && a.tur != tur)
                continue;
            // Texts shorter than three characters after trimming are left out of every row,
            // including "all", matching HedefP95's scope.
            if (a.metin.trimmed().size() < 3)
                continue;
            sure << a.sure;
            satir += a.satir;
            // A result of 2000 rows or more counts as cut at the server's row cap.
            sinirda += a.satir >= 2000 ? 1 : 0;
            // The ratio uses only searches that have a baseline, taking the ap_Liste median of
            // that same subset. With none, both medians are NaN and the ratio prints as a dash.
            if (a.taban) {
                taban << *a.taban;
                tabanliSure << a.sure;
            }
        }
        const double p50 = yuzdelik(sure, 50);
        const double p95 = yuzdelik(sure, 95);
        const double oran = yuzdelik(taban, 50) / yuzdelik(tabanliSure, 50);
        // Only the "all" row supplies the values checked against the targets.
        if (tur.isEmpty()) {
            p95Tum = p95;
            oranTum = oran;
        }
        cikti << "| " << (tur.isEmpty() ? QStringLiteral("**all texts of 3+ characters**") : tur)
              << " | " << sure.size() << " | "
              << QString::number(sure.isEmpty() ? 0 : satir / sure.size(), 'f', 0) << " | "
              << sinirda << " | " << ms(p50) << " | " << ms(p95) << " | " << taban.size() << " | "
              << ms(yuzdelik(taban, 50)) << " | " << ms(yuzdelik(taban, 95)) << " | "
              << (std::isnan(oran) ? QStringLiteral("–") : QString::number(oran, 'f', 0) + "×")
              << " |\n";
    }
    cikti << "\n| Target | Result |\n|---|---|\n";
    // A NaN p95 fails the comparison and shows FAIL.
    cikti << "| p95 <= " << HedefP95 << " ms | " << ms(p95Tum)
          << " ms: " << (p95Tum <= HedefP95 ? "pass" : "FAIL") << " |\n";
    cikti << "| p50 at least " << HedefOran << "× faster than the baseline | "
          << QString::number(oranTum, 'f', 0) << "×: " << (oranTum >= HedefOran ? "pass" : "FAIL")
          << " |\n\n";
    // Returns 0 whether or not the targets pass.
    return 0;
}
