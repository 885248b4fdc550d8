#pragma once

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
