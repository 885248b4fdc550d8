#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// One worksheet of an Office Open XML workbook, written row after row into a temporary file
// beside the target and put in the target's place only by bitir(): a failed or abandoned
// export never leaves a half-written file, and an existing file is replaced whole. Texts are
// always texts (never formulas). Errors throw EDosyaHatasi.
class TExcelYazici {
public:
    explicit TExcelYazici(const QString& hedef, const QString& sayfaAdi = QStringLiteral("Sayfa1"));
    ~TExcelYazici();
    TExcelYazici(const TExcelYazici&) = delete;
    TExcelYazici& operator=(const TExcelYazici&) = delete;

    // Width in characters; before the first row is written.
    void kolonGenisligi(int kolon, double karakter);
    // Grouping level of a row (a detail row under its master); before the row is written.
    void satirDuzeyi(int satir, int duzey);
    // Rows in increasing order. Numbers, dates, times and truth values keep their type and
    // take the number format (a date without one gets "dd.mm.yyyy"); a text carrying a
    // number is written as a number only when the column has a number format.
    void yaz(int satir, int kolon, const QVariant& deger, const QString& bicim = QString(),
             bool kalin = false);
    // Closes the workbook and puts it in the target's place.
    void bitir();
    // Drops everything written; the target stays as it was.
    void vazgec();

    const QString& hedef() const { return m_hedef; }
    // The text without control characters (tab and line breaks stay), cut to what a cell holds.
    static QString temizMetin(const QString& metin);

private:
    [[noreturn]] void hata(const QString& sebep) const;
    lxw_format* bicimNesnesi(const QString& bicim, bool kalin);
    void metinYaz(int satir, int kolon, const QString& metin, lxw_format* bicim);

    QString m_hedef;
    QString m_gecici;
    lxw_workbook* m_kitap = nullptr;
    lxw_worksheet* m_sayfa = nullptr;
    QHash<QString, lxw_format*> m_bicimler;
};
