#pragma once

#include <QObject>
#include <QString>

// The one save dialog of every export: filter "Excel  (*.xls)|*.xls", no default extension,
// no question before replacing a file. It asks through the dialog service.
class TSaveDialogExcel : public QObject {
    Q_OBJECT
public:
    explicit TSaveDialogExcel(QObject* parent = nullptr);

    // The filter as the program gives it: description and pattern pairs separated by "|".
    const QString& Filter() const { return m_filter; }
    // The same in the "Description (*.ext)" form a file dialog takes, one per line.
    static QString dialogFiltresi(const QString& filter);
    // The chosen file name; empty when the user cancelled.
    QString Execute() const;

private:
    QString m_filter;
};
