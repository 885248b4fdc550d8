#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTextStream>

#include <vector>

// What the benches share to report: their error stream, statements that must run, the
// percentiles and how a figure and a verdict are printed.
QTextStream& hata();
// Runs a statement; on failure writes the program's name, the statement and the error.
bool calistir(const QSqlDatabase& db, const QString& metin);
// The nearest-rank percentile p (0 to 100); NaN without values.
double yuzdelik(std::vector<double> v, double p);
// A figure with `basamak` decimals, "–" for NaN.
QString sayi(double d, int basamak = 1);
QString sonuc(bool gecti);
// The fields of /proc/<pid>/stat after the command name (which may hold blanks), counted from
// 0: state, ppid, ... utime 11, stime 12, cutime 13, cstime 14; empty when it cannot be read.
QList<QByteArray> surecDurumu(qint64 pid);
// Clock ticks to seconds.
double tikSaniye(qint64 tik);
