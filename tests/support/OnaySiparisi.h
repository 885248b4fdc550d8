#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// One line of a test order: brut price, quantity, first and fourth discount, VAT per cent.
struct TOnaySatiri {
    QString urun;
    double brut;
    double miktar;
    double isk1 = 0;
    double kdv = 20;
    double isk4 = 0;
};

// A waiting order of `cari` written through the owner connection `db`, with its lines priced
// as the order sending prices them and its totals as the server computes them; the line keys
// go to `anahtarlar`.
int OnaySiparisiYap(const QSqlDatabase& db, const QString& cari, const QList<TOnaySatiri>& satirlar,
                    QList<int>* anahtarlar = nullptr);
