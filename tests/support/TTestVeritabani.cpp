#include "TTestVeritabani.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtGlobal>

namespace {

QString ortam(const char* ad) {
    return qEnvironmentVariable(ad);
}

QString adiTirnakla(const QString& ad) {
    return QLatin1Char('"') + QString(ad).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString hataMetni(const QString& ne, const QSqlError& hata) {
    return ne + QLatin1String(": ") + hata.text();
}

// Unique across the test programs ctest may run side by side and across fixtures in one.
QString yeniAd() {
    static QAtomicInteger<int> sayac;
    return QStringLiteral("b2b_t_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(sayac.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace

bool TTestVeritabani::hazir() {
    bool sayi = false;
    const int port = ortam("B2B_PGPORT").toInt(&sayi);
    return !ortam("B2B_PGHOST").isEmpty() && sayi && port > 0 && !ortam("B2B_PGUSER").isEmpty() &&
           qEnvironmentVariableIsSet("B2B_PGPASSWORD") && !ortam("B2B_PGTEMPLATE").isEmpty();
}

const char* TTestVeritabani::eksikNedeni() {
    return "no test database server: B2B_PGHOST, B2B_PGPORT, B2B_PGUSER, B2B_PGPASSWORD and "
           "B2B_PGTEMPLATE are not all set (scripts/run-tests sets them)";
}

TTestVeritabani::TTestVeritabani()
    : m_host(ortam("B2B_PGHOST")), m_port(ortam("B2B_PGPORT").toInt()),
      m_kullanici(ortam("B2B_PGUSER")), m_sifre(ortam("B2B_PGPASSWORD")),
      m_sablon(ortam("B2B_PGTEMPLATE")), m_veritabani(yeniAd()), m_baglantiAdi(m_veritabani) {
    if (!hazir()) {
        m_hata = QString::fromLatin1(eksikNedeni());
        return;
    }
    m_acik = olustur();
}

TTestVeritabani::~TTestVeritabani() {
    kapatVeSil(m_baglantiAdi);
    if (!m_olusturuldu)
        return;
    const QString ad = m_baglantiAdi + QLatin1String("_yonetim");
    {
        QSqlDatabase yonetim;
        if (baglan(yonetim, ad, QStringLiteral("postgres"))) {
            QSqlQuery q(yonetim);
            // FORCE: a connection a test forgot to close must not keep the copy alive.
            if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)")
                            .arg(adiTirnakla(m_veritabani))))
                qWarning(
                    "TTestVeritabani: %s",
                    qPrintable(hataMetni(QStringLiteral("drop ") + m_veritabani, q.lastError())));
        } else {
            qWarning("TTestVeritabani: cannot drop %s: %s", qPrintable(m_veritabani),
                     qPrintable(yonetim.lastError().text()));
        }
    }
    kapatVeSil(ad);
}

TBaglantiBilgisi TTestVeritabani::baglantiBilgisi(const QString& uygulamaAdi) const {
    TBaglantiBilgisi b;
    b.host = m_host;
    b.port = m_port;
    b.veritabani = m_veritabani;
    b.kullanici = m_kullanici;
    b.sifre = m_sifre;
    b.uygulamaAdi = uygulamaAdi;
    return b;
}

QSqlDatabase TTestVeritabani::db() const {
    return QSqlDatabase::database(m_baglantiAdi, false);
}

bool TTestVeritabani::baglan(QSqlDatabase& db, const QString& baglantiAdi,
                             const QString& veritabani) const {
    db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baglantiAdi);
    db.setHostName(m_host);
    db.setPort(m_port);
    db.setUserName(m_kullanici);
    db.setPassword(m_sifre);
    db.setDatabaseName(veritabani);
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    return db.open();
}

void TTestVeritabani::kapatVeSil(const QString& baglantiAdi) {
    if (!QSqlDatabase::contains(baglantiAdi))
        return;
    QSqlDatabase::database(baglantiAdi, false).close();
    QSqlDatabase::removeDatabase(baglantiAdi);
}

bool TTestVeritabani::kopyala(QStringList& sablonAyarlari) {
    const QString ad = m_baglantiAdi + QLatin1String("_yonetim");
    {
        QSqlDatabase yonetim;
        if (!baglan(yonetim, ad, QStringLiteral("postgres"))) {
            m_hata = hataMetni(QStringLiteral("connect to %1:%2").arg(m_host).arg(m_port),
                               yonetim.lastError());
        } else {
            QSqlQuery q(yonetim);
            if (!q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                            .arg(adiTirnakla(m_veritabani), adiTirnakla(m_sablon)))) {
                m_hata = hataMetni(QStringLiteral("copy of template ") + m_sablon, q.lastError());
            } else {
                m_olusturuldu = true;
                q.prepare(QStringLiteral("SELECT unnest(s.setconfig) FROM pg_db_role_setting s "
                                         "JOIN pg_database d ON d.oid = s.setdatabase "
                                         "WHERE d.datname = ? AND s.setrole = 0"));
                q.addBindValue(m_sablon);
                if (!q.exec())
                    m_hata = hataMetni(QStringLiteral("settings of ") + m_sablon, q.lastError());
                while (q.next())
                    sablonAyarlari << q.value(0).toString();
            }
        }
    }
    kapatVeSil(ad);
    return m_hata.isEmpty();
}

// A copy does not inherit the template's own settings (its search_path among them).
bool TTestVeritabani::ayarlariAktar(const QStringList& sablonAyarlari) {
    if (sablonAyarlari.isEmpty())
        return true;
    static const QRegularExpression ayarAdi(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    const QString ad = m_baglantiAdi + QLatin1String("_kurulum");
    {
        QSqlDatabase kurulum;
        if (!baglan(kurulum, ad, m_veritabani))
            m_hata = hataMetni(QStringLiteral("connect to ") + m_veritabani, kurulum.lastError());
        QSqlQuery q(kurulum);
        for (const QString& ayar : sablonAyarlari) {
            if (!m_hata.isEmpty())
                break;
            const qsizetype esit = ayar.indexOf(QLatin1Char('='));
            const QString ayarinAdi = ayar.left(esit);
            if (esit <= 0 || !ayarAdi.match(ayarinAdi).hasMatch()) {
                m_hata = QStringLiteral("unexpected setting of %1: %2").arg(m_sablon, ayar);
                break;
            }
            // The value goes in bound, in the form the server stored it; FROM CURRENT then
            // writes it to the copy without any quoting of ours.
            q.prepare(QStringLiteral("SELECT set_config(?, ?, false)"));
            q.addBindValue(ayarinAdi);
            q.addBindValue(ayar.mid(esit + 1));
            if (!q.exec() || !q.exec(QStringLiteral("ALTER DATABASE %1 SET %2 FROM CURRENT")
                                         .arg(adiTirnakla(m_veritabani), ayarinAdi)))
                m_hata = hataMetni(QStringLiteral("setting ") + ayarinAdi, q.lastError());
        }
    }
    kapatVeSil(ad);
    return m_hata.isEmpty();
}

bool TTestVeritabani::olustur() {
    QStringList sablonAyarlari;
    if (!kopyala(sablonAyarlari) || !ayarlariAktar(sablonAyarlari))
        return false;
    QSqlDatabase db;
    if (!baglan(db, m_baglantiAdi, m_veritabani)) {
        m_hata = hataMetni(QStringLiteral("connect to ") + m_veritabani, db.lastError());
        return false;
    }
    return true;
}
