/*
 * Reads a workbook by running the fixture script xlsx_oku.py under python3 and parsing the JSON it
 * prints. The JSON holds the sheet name, rows of cells with value, type and format, and the
 * outline levels. metinler turns one parsed row into texts so rows can be compared.
 */
#include "support/ExcelOkuyucu.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

QStringList TOkunanSayfa::metinler(int satir) const {
    QStringList sonuc;
    // value() returns an empty list for a row index out of range, so such a row gives no texts.
    for (const TOkunanHucre& h : satirlar.value(satir)) {
        // Doubles are written with 15 significant digits, so 0.1 + 0.2 prints as "0.3" rather than
        // as its full binary expansion.
        if (h.deger.typeId() == QMetaType::Double)
            sonuc << QString::number(h.deger.toDouble(), 'g', 15);
        else
            sonuc << h.deger.toString();
    }
    return sonuc;
}

TOkunanSayfa ExcelOku(const QString& dosya) {
    TOkunanSayfa sayfa;
    const QString betik = QDir(qEnvironmentVariable("B2B_TEST_FIXTURES")).filePath("xlsx_oku.py");
    QProcess p;
    // Debian's interpreter, which has the Debian package, before any other python3 on PATH.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                               ? QStringLiteral("/usr/bin/python3")
                               : QStringLiteral("python3");
    p.start(python, {betik, dosya});
    // A run that takes longer than 60 s, crashes or exits with a nonzero code is reported in hata,
    // with the script's stderr appended.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        sayfa.hata = QStringLiteral("openpyxl: ") + QString::fromUtf8(p.readAllStandardError());
        return sayfa;
    }
    // Output that is not a JSON object gives an empty object, which yields no name, no rows and an
    // empty hata.
    const QJsonObject kok = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    sayfa.ad = kok.value("sayfa").toString();
    for (const QJsonValue& satir : kok.value("satirlar").toArray()) {
        QList<TOkunanHucre> hucreler;
        for (const QJsonValue& h : satir.toArray()) {
            const QJsonObject o = h.toObject();
            // The keys v, t and f fill the cell's value, type and format, in the order of
            // TOkunanHucre's fields.
            hucreler.append(
                {o.value("v").toVariant(), o.value("t").toString(), o.value("f").toString()});
        }
        sayfa.satirlar.append(hucreler);
    }
    for (const QJsonValue& d : kok.value("duzeyler").toArray())
        sayfa.duzeyler.append(d.toInt());
    return sayfa;
}
