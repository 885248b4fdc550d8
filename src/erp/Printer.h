#pragma once

#include <QSqlDatabase>
#include <QString>

class QWidget;

// The document printer: renders a saved order document to PDF and, with a display, shows it in
// a print preview.
class Printer {
public:
    explicit Printer(const QSqlDatabase& db) : m_db(db) {}

    // Prints order document `belgeNo` of customer `cariKodu`; throws EHata when it cannot.
    void SiparisBas(const QString& cariKodu, const QString& belgeNo, QWidget* ust);

private:
    QSqlDatabase m_db;
};
