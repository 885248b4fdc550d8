#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlError;

// The server's message of a failed command, without the severity word, the statement echo and
// the state code.
QString SunucuHataMetni(const QSqlError& hata);

// A query with ":NAME" parameters set by name. A procedure call written as
// "EXEC ap_X :A,:B" runs as the set-returning function dbo.ap_x. The result is read into a
// snapshot whose columns are found by name, whatever their case. Errors throw EDatabaseError
// carrying the server's text. The text is one statement, always prepared: a second statement
// in it is refused before anything is sent (the driver's PREPARE travels as a simple query,
// which would run whatever follows a ';'), and the server refuses statements it cannot
// prepare, such as DDL.
class TSorgu {
public:
    TSorgu(const QSqlDatabase& db, const QString& metin);

    // Parameter names are not case-sensitive; a name may appear several times in the text.
    // Texts, empty ones included, reach the server as text; NULL only through paramNull.
    TSorgu& param(const QString& ad, const QVariant& deger);
    // A typed NULL, for parameters the server must see as empty.
    TSorgu& paramNull(const QString& ad, QMetaType tur = QMetaType::fromType<QString>());
    // A list of texts for a text[] parameter of a procedure, each text exactly as given.
    TSorgu& paramDizi(const QString& ad, const QStringList& degerler);

    // A time limit for this command alone, in seconds, instead of the connection's; the
    // connection's own limit is back once the command has run, whether or not it failed.
    TSorgu& komutSuresi(int saniye);

    // Runs the text and keeps the rows; the cursor stands on the first row.
    void ac();
    // Runs the text; any rows are dropped.
    void calistir();

    bool bos() const { return m_satirlar.isEmpty(); }
    int kayitSayisi() const { return m_satirlar.size(); }
    bool eof() const { return m_konum >= m_satirlar.size(); }
    void ilk() { m_konum = 0; }
    void sonraki() { ++m_konum; }
    // The value of a column of the current row; an unknown column throws EDatabaseError.
    QVariant alan(const QString& ad) const;
    QVariant alan(int satir, const QString& ad) const;
    const QList<QSqlRecord>& satirlar() const { return m_satirlar; }
    QSqlRecord kolonlar() const { return m_kolonlar; }

    const QStringList& parametreAdlari() const { return m_parametreAdlari; }
    const QString& sunucuMetni() const { return m_sunucuMetni; }

    // "EXEC ap_X :A,:B" -> "SELECT * FROM dbo.ap_x(:A, :B)"; other texts come back unchanged.
    static QString prosedurMetni(const QString& metin);
    // Replaces every ":NAME" outside literals, quoted names and "::" casts by "?" and returns
    // the names in order (upper case).
    static QString parametreleriAyikla(const QString& metin, QStringList* adlar);
    // False when the server would split the text into more than one statement: a ';' outside
    // literals, quoted names, dollar quotes and comments with anything but blanks and comments
    // after it. Literals are read both with and without backslash escapes, so the answer holds
    // whatever the server's standard_conforming_strings.
    static bool tekKomutMu(const QString& metin);
    // The server's array literal of the texts: every element quoted, quotes and backslashes
    // escaped.
    static QString diziMetni(const QStringList& degerler);

private:
    void yurut(bool satirlariOku);
    void komutuYurut(bool satirlariOku);

    QSqlDatabase m_db;
    QString m_sunucuMetni;
    QStringList m_parametreAdlari;
    QHash<QString, QVariant> m_degerler;
    int m_komutSuresi = 0; // seconds; 0 keeps the connection's limit
    QList<QSqlRecord> m_satirlar;
    QSqlRecord m_kolonlar;
    int m_konum = 0;
};

// One business operation in one transaction: commits on success, rolls back otherwise.
class TIslem {
public:
    explicit TIslem(const QSqlDatabase& db);
    ~TIslem();
    void onayla();
    TIslem(const TIslem&) = delete;
    TIslem& operator=(const TIslem&) = delete;

private:
    QSqlDatabase m_db;
    bool m_bitti = false;
};
