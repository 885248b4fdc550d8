#pragma once

#include <QString>
#include <exception>

// Base of the program's own errors. The class name goes into the error log line, the text is
// what the user reads.
class EHata : public std::exception {
public:
    explicit EHata(QString metin) : m_metin(std::move(metin)), m_utf8(m_metin.toUtf8()) {}
    virtual QString sinifAdi() const { return QStringLiteral("Exception"); }
    const QString& metin() const { return m_metin; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_metin;
    QByteArray m_utf8;
};

// A text that should be a number but is not (a port that deciphers to garbage, ...).
class EConvertError : public EHata {
public:
    using EHata::EHata;
    QString sinifAdi() const override { return QStringLiteral("EConvertError"); }
};

// A database error; the text is the server's own.
class EDatabaseError : public EHata {
public:
    using EHata::EHata;
    QString sinifAdi() const override { return QStringLiteral("EDatabaseError"); }
};
