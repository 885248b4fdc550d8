#include "core/TSorgu.h"

#include "core/Hatalar.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

QString SunucuHataMetni(const QSqlError& hata) {
    QString metin = hata.databaseText().trimmed();
    if (metin.isEmpty())
        metin = hata.text().trimmed();
    metin = metin.section(QLatin1Char('\n'), 0, 0).trimmed();
    static const QRegularExpression onek(QStringLiteral("^(ERROR|FATAL|PANIC):\\s+"));
    return metin.remove(onek);
}

namespace {

bool adBasi(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool adParcasi(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A character that continues an identifier or number for the server's lexer.
bool sunucuAdParcasi(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c.unicode() >= 0x80;
}

// One reading of tekKomutMu; `kacisli`: every literal takes backslash escapes, not only E'...'.
bool tekKomutOkumasi(const QString& metin, bool kacisli) {
    const qsizetype n = metin.size();
    bool ayracGecti = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = metin.at(i);
        const QChar sonraki = i + 1 < n ? metin.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && sonraki == QLatin1Char('-')) {
            while (i < n && metin.at(i) != QLatin1Char('\n') && metin.at(i) != QLatin1Char('\r'))
                ++i;
        } else if (c == QLatin1Char('/') && sonraki == QLatin1Char('*')) {
            // Block comments nest.
            int derinlik = 0;
            do {
                if (metin.mid(i, 2) == QLatin1String("/*")) {
                    ++derinlik;
                    i += 2;
                } else if (metin.mid(i, 2) == QLatin1String("*/")) {
                    --derinlik;
                    i += 2;
                } else {
                    ++i;
                }
            } while (i < n && derinlik > 0);
        } else if (ayracGecti) {
            return false;
        } else if (c == QLatin1Char(';')) {
            ayracGecti = true;
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const bool eMetni =
                c == QLatin1Char('\'') && i > 0 &&
                (metin.at(i - 1) == QLatin1Char('E') || metin.at(i - 1) == QLatin1Char('e')) &&
                (i < 2 || !sunucuAdParcasi(metin.at(i - 2)) || metin.at(i - 2).isDigit());
            const bool kacis = c == QLatin1Char('\'') && (kacisli || eMetni);
            ++i;
            while (i < n) {
                const QChar k = metin.at(i);
                if (kacis && k == QLatin1Char('\\')) {
                    i += 2;
                } else if (k == c) {
                    if (i + 1 < n && metin.at(i + 1) == c) {
                        i += 2;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    ++i;
                }
            }
        } else if (c == QLatin1Char('$') && (i == 0 || !sunucuAdParcasi(metin.at(i - 1)))) {
            // "$tag$" opens a dollar quote that only the same "$tag$" closes; "$1" is a parameter.
            qsizetype j = i + 1;
            if (j < n && !metin.at(j).isDigit() && sunucuAdParcasi(metin.at(j)) &&
                metin.at(j) != QLatin1Char('$')) {
                while (j < n && sunucuAdParcasi(metin.at(j)) && metin.at(j) != QLatin1Char('$'))
                    ++j;
            }
            if (j < n && metin.at(j) == QLatin1Char('$')) {
                const QString etiket = metin.mid(i, j - i + 1);
                const qsizetype son = metin.indexOf(etiket, j + 1);
                i = son < 0 ? n : son + etiket.size();
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    return true;
}

} // namespace

TSorgu::TSorgu(const QSqlDatabase& db, const QString& metin) : m_db(db) {
    m_sunucuMetni = parametreleriAyikla(prosedurMetni(metin), &m_parametreAdlari);
}

QString TSorgu::prosedurMetni(const QString& metin) {
    // Also a bare "ap_X :A" without EXEC: the server accepts a call as the start of a batch.
    static const QRegularExpression cagri(
        QStringLiteral(R"(^\s*(?:exec(?:ute)?\s+)?(?:dbo\.)?(ap_\w+)\s*(.*?)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto eslesme = cagri.match(metin);
    if (!eslesme.hasMatch())
        return metin;
    QStringList argumanlar;
    const QString liste = eslesme.captured(2);
    if (!liste.isEmpty()) {
        for (const QString& arguman : liste.split(QLatin1Char(',')))
            argumanlar << arguman.trimmed();
    }
    return QStringLiteral("SELECT * FROM dbo.%1(%2)")
        .arg(eslesme.captured(1).toLower(), argumanlar.join(QStringLiteral(", ")));
}

bool TSorgu::tekKomutMu(const QString& metin) {
    return tekKomutOkumasi(metin, false) && tekKomutOkumasi(metin, true);
}

QString TSorgu::parametreleriAyikla(const QString& metin, QStringList* adlar) {
    QString sonuc;
    sonuc.reserve(metin.size());
    const int n = metin.size();
    int i = 0;
    while (i < n) {
        const QChar c = metin.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Copy a literal or quoted name whole; a doubled quote stays inside it.
            int j = i + 1;
            while (j < n) {
                if (metin.at(j) == c) {
                    if (j + 1 < n && metin.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            sonuc += metin.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('$') && i + 1 < n && metin.at(i + 1) == QLatin1Char('$')) {
            const int son = metin.indexOf(QStringLiteral("$$"), i + 2);
            const int bitis = son < 0 ? n : son + 2;
            sonuc += metin.mid(i, bitis - i);
            i = bitis;
        } else if (c == QLatin1Char(':') && i + 1 < n && metin.at(i + 1) == QLatin1Char(':')) {
            sonuc += QStringLiteral("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && adBasi(metin.at(i + 1))) {
            int j = i + 1;
            while (j < n && adParcasi(metin.at(j)))
                ++j;
            if (adlar)
                adlar->append(metin.mid(i + 1, j - i - 1).toUpper());
            sonuc += QLatin1Char('?');
            i = j;
        } else {
            sonuc += c;
            ++i;
        }
    }
    return sonuc;
}

TSorgu& TSorgu::param(const QString& ad, const QVariant& deger) {
    // An empty text goes as text; the driver would send a null QString as NULL, which only
    // paramNull asks for.
    if (deger.typeId() == QMetaType::QString && !deger.isNull() && deger.toString().isNull())
        m_degerler.insert(ad.toUpper(), QStringLiteral(""));
    else
        m_degerler.insert(ad.toUpper(), deger);
    return *this;
}

TSorgu& TSorgu::paramNull(const QString& ad, QMetaType tur) {
    m_degerler.insert(ad.toUpper(), QVariant(tur));
    return *this;
}

TSorgu& TSorgu::paramDizi(const QString& ad, const QStringList& degerler) {
    m_degerler.insert(ad.toUpper(), diziMetni(degerler));
    return *this;
}

QString TSorgu::diziMetni(const QStringList& degerler) {
    QStringList ogeler;
    ogeler.reserve(degerler.size());
    for (QString oge : degerler) {
        // Quoted, so that commas, braces, blanks and the word NULL stay plain text.
        oge.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        oge.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        ogeler << QLatin1Char('"') + oge + QLatin1Char('"');
    }
    return QLatin1Char('{') + ogeler.join(QLatin1Char(',')) + QLatin1Char('}');
}

TSorgu& TSorgu::komutSuresi(int saniye) {
    m_komutSuresi = qMax(0, saniye);
    return *this;
}

namespace {

// A connection found dead by the driver itself leaves no text: say what the reconnect looks for.
EDatabaseError komutHatasi(const QSqlError& hata, const QSqlDatabase& db) {
    const QString metin = SunucuHataMetni(hata);
    if (metin.isEmpty() && !db.isOpen())
        return EDatabaseError(QStringLiteral("no connection to the server"));
    return EDatabaseError(metin);
}

// Sets the connection's statement time limit and answers the one it replaces.
QString zamanAsimiKoy(const QSqlDatabase& db, const QString& deger) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A prepared SELECT: the command text itself never carries the value.
    if (!q.prepare(QStringLiteral("select current_setting('statement_timeout') as eski, "
                                  "set_config('statement_timeout', ?, false) as yeni")))
        throw komutHatasi(q.lastError(), db);
    q.addBindValue(deger);
    if (!q.exec() || !q.next())
        throw komutHatasi(q.lastError(), db);
    return q.value(0).toString();
}

} // namespace

void TSorgu::ac() {
    yurut(true);
}

void TSorgu::calistir() {
    yurut(false);
}

void TSorgu::yurut(bool satirlariOku) {
    m_satirlar.clear();
    m_kolonlar = QSqlRecord();
    m_konum = 0;
    if (!m_db.isOpen())
        throw EDatabaseError(QStringLiteral("no connection to the server"));
    if (!tekKomutMu(m_sunucuMetni))
        throw EDatabaseError(
            QStringLiteral("Sorgu metninde birden fazla komut var; gönderilmedi: %1")
                .arg(m_sunucuMetni.left(200)));
    if (m_komutSuresi > 0) {
        const QString eski = zamanAsimiKoy(m_db, QString::number(qint64(m_komutSuresi) * 1000));
        try {
            komutuYurut(satirlariOku);
        } catch (...) {
            // In a failed transaction the server takes nothing; its rollback restores the limit.
            try {
                zamanAsimiKoy(m_db, eski);
            } catch (...) {
            }
            throw;
        }
        // The command is done: a connection lost right after it took its limit with it, and
        // a stored order must not be reported as failed for the sake of a limit.
        try {
            zamanAsimiKoy(m_db, eski);
        } catch (const EDatabaseError&) {
        }
        return;
    }
    komutuYurut(satirlariOku);
}

void TSorgu::komutuYurut(bool satirlariOku) {
    QSqlQuery sorgu(m_db);
    sorgu.setForwardOnly(true);
    // Always prepared, with parameters or without: the server prepares plain queries and data
    // changes only, never DDL or a command that changes the session.
    if (!sorgu.prepare(m_sunucuMetni))
        throw komutHatasi(sorgu.lastError(), m_db);
    for (const QString& ad : std::as_const(m_parametreAdlari))
        sorgu.addBindValue(m_degerler.value(ad));
    if (!sorgu.exec())
        throw komutHatasi(sorgu.lastError(), m_db);
    if (!satirlariOku || !sorgu.isSelect())
        return;
    m_kolonlar = sorgu.record();
    // Each row is a copy of the column layout with its values set: asking the driver for a
    // record per row would build every column's description again, row after row.
    const int kolonSayisi = m_kolonlar.count();
    while (sorgu.next()) {
        QSqlRecord satir = m_kolonlar;
        for (int i = 0; i < kolonSayisi; ++i)
            satir.setValue(i, sorgu.value(i));
        m_satirlar.append(std::move(satir));
    }
    if (sorgu.lastError().isValid())
        throw EDatabaseError(SunucuHataMetni(sorgu.lastError()));
}

QVariant TSorgu::alan(const QString& ad) const {
    return alan(m_konum, ad);
}

QVariant TSorgu::alan(int satir, const QString& ad) const {
    const int kolon = m_kolonlar.indexOf(ad);
    if (kolon < 0)
        throw EDatabaseError(QStringLiteral("%1: alan bulunamadı").arg(ad));
    if (satir < 0 || satir >= m_satirlar.size())
        return QVariant();
    return m_satirlar.at(satir).value(kolon);
}

TIslem::TIslem(const QSqlDatabase& db) : m_db(db) {
    if (!m_db.transaction())
        throw EDatabaseError(SunucuHataMetni(m_db.lastError()));
}

TIslem::~TIslem() {
    if (!m_bitti)
        m_db.rollback();
}

void TIslem::onayla() {
    if (!m_db.commit())
        throw EDatabaseError(SunucuHataMetni(m_db.lastError()));
    m_bitti = true;
}
