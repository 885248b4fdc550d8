#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One cell as a reader that is not ours (openpyxl) sees it.
struct TOkunanHucre {
    QVariant deger; // numbers as double, dates as ISO text, texts as text, empty: null
    QString tur;    // "n" number, "s" text, "d" date, "b" truth value, "f" formula
    QString bicim;  // number format
};

struct TOkunanSayfa {
    QString ad;
    QList<QList<TOkunanHucre>> satirlar;
    QList<int> duzeyler; // outline level per row
    QString hata;        // empty when the file was read

    // The values of one row as texts (numbers in their shortest form), for comparing rows.
    QStringList metinler(int satir) const;
};

// Reads the first worksheet of a workbook through python3-openpyxl.
TOkunanSayfa ExcelOku(const QString& dosya);
