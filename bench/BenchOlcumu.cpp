/*
 * Reporting helpers shared by the benches: one stderr stream, a statement runner that reports
 * failures to it, a nearest-rank percentile, C-locale number formatting, and readers of /proc
 * process statistics.
 */
#include "BenchOlcumu.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <unistd.h>

#include <algorithm>
#include <cmath>

QTextStream& hata() {
    // A function-local static, so every caller writes through the same stream, created on first
    // use.
    static QTextStream s(stderr);
    return s;
}

bool calistir(const QSqlDatabase& db, const QString& metin) {
    QSqlQuery q(db);
    if (q.exec(metin))
        return true;
    hata() << QCoreApplication::applicationName() << ": " << metin.left(200) << ": "
           << q.lastError().text() << "\n";
    return false;
}

double yuzdelik(std::vector<double> v, double p) {
    if (v.empty())
        return std::nan("");
    std::sort(v.begin(), v.end());
    // Nearest rank: with 10 values and p = 95, ceil(9.5) - 1 = 9 picks the largest. With p = 0 the
    // index is -1, which the clamp raises to 0.
    const auto sira = static_cast<long>(std::ceil(p / 100.0 * double(v.size()))) - 1;
    return v[size_t(std::clamp<long>(sira, 0, long(v.size()) - 1))];
}

QString sayi(double d, int basamak) {
    return std::isnan(d) ? QStringLiteral("–") : QLocale::c().toString(d, 'f', basamak);
}

QString sonuc(bool gecti) {
    return gecti ? QStringLiteral("pass") : QStringLiteral("FAIL");
}

QList<QByteArray> surecDurumu(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray satir = f.readAll().trimmed();
    // Searching from the end gets past a command name that holds blanks or parentheses, and +2
    // skips the ") " before the state field.
    const qsizetype son = satir.lastIndexOf(')');
    if (son < 0)
        return {};
    return satir.mid(son + 2).split(' ');
}

double tikSaniye(qint64 tik) {
    // sysconf(_SC_CLK_TCK) gives ticks per second, so 250 ticks at 100 Hz is 2.5 s.
    return double(tik) / double(sysconf(_SC_CLK_TCK));
}
