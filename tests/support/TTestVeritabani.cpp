/*
 * Gives each test a fresh PostgreSQL database copied from a template named in the environment,
 * with connections to it under three logins. The constructor reads the B2B_PG* variables;
 * olustur() then works through a short-lived administration connection to the postgres database.
 * It copies the template (kopyala, which calls haklariAktar), replays the template's per-database
 * settings (ayarlariAktar) and opens the fixture's own connection under the copy's name. Errors go
 * to m_hata, and the steps stop at the first one. The destructor removes every connection it
 * registered and drops the copy with FORCE, but only when CREATE DATABASE succeeded.
 */
#include "TTestVeritabani.h"

#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "core/uUtilities.h"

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

// Doubles inner quotes and wraps the name, so a"b becomes "a""b", a quoted identifier the server
// takes literally.
QString adiTirnakla(const QString& ad) {
    return QLatin1Char('"') + QString(ad).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString hataMetni(const QString& ne, const QSqlError& hata) {
    return ne + QLatin1String(": ") + hata.text();
}

// Unique across the test programs ctest may run side by side and across fixtures in one.
QString yeniAd() {
    // The pid separates processes, the counter separates fixtures within one process, and 24
    // random bits in six hex digits are added on top, e.g. b2b_t_4711_0_00a3f2.
    static QAtomicInteger<int> sayac;
    return QStringLiteral("b2b_t_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(sayac.fetchAndAddRelaxed(1))
        .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace

void SqlCalistir(const QSqlDatabase& db, const QString& metin) {
    QSqlQuery q(db);
    if (!q.exec(metin))
        throw EDatabaseError(SunucuHataMetni(q.lastError()));
}

bool TTestVeritabani::hazir() {
    bool sayi = false;
    // The port must parse as a positive integer; passwords need only be set, so an empty password
    // passes while an empty user name or path does not.
    const int port = ortam("B2B_PGPORT").toInt(&sayi);
    return !ortam("B2B_PGHOST").isEmpty() && sayi && port > 0 && !ortam("B2B_PGUSER").isEmpty() &&
           qEnvironmentVariableIsSet("B2B_PGPASSWORD") && !ortam("B2B_PGCLIENTUSER").isEmpty() &&
           qEnvironmentVariableIsSet("B2B_PGCLIENTPASSWORD") &&
           !ortam("B2B_PGPRESENCEUSER").isEmpty() &&
           qEnvironmentVariableIsSet("B2B_PGPRESENCEPASSWORD") &&
           !ortam("B2B_PGSSLROOTCERT").isEmpty() && !ortam("B2B_PGTEMPLATE").isEmpty();
}

const char* TTestVeritabani::eksikNedeni() {
    return "no test database server: B2B_PGHOST, B2B_PGPORT, B2B_PGSSLROOTCERT, B2B_PGUSER, "
           "B2B_PGPASSWORD, B2B_PGCLIENTUSER, B2B_PGCLIENTPASSWORD, B2B_PGPRESENCEUSER, "
           "B2B_PGPRESENCEPASSWORD and B2B_PGTEMPLATE are not all set (scripts/run-tests sets "
           "them)";
}

TTestVeritabani::TTestVeritabani()
    : m_host(ortam("B2B_PGHOST")), m_port(ortam("B2B_PGPORT").toInt()),
      m_kullanici(ortam("B2B_PGUSER")), m_sifre(ortam("B2B_PGPASSWORD")),
      m_istemciKullanici(ortam("B2B_PGCLIENTUSER")), m_istemciSifre(ortam("B2B_PGCLIENTPASSWORD")),
      m_varlikKullanici(ortam("B2B_PGPRESENCEUSER")),
      m_varlikSifre(ortam("B2B_PGPRESENCEPASSWORD")), m_sertifika(ortam("B2B_PGSSLROOTCERT")),
      m_sablon(ortam("B2B_PGTEMPLATE")), m_veritabani(yeniAd()), m_baglantiAdi(m_veritabani) {
    // Without the environment no server is contacted and m_acik stays false.
    if (!hazir()) {
        m_hata = QString::fromLatin1(eksikNedeni());
        return;
    }
    m_acik = olustur();
}

TTestVeritabani::~TTestVeritabani() {
    // Every client connection and the fixture's own are closed and unregistered from Qt before the
    // administration connection drops the copy.
    for (const QString& ad : std::as_const(m_ekBaglantilar))
        kapatVeSil(ad);
    kapatVeSil(m_baglantiAdi);
    // Nothing is dropped when CREATE DATABASE did not succeed, so a failed copy never drops a
    // database of the same name made by anyone else.
    if (!m_olusturuldu)
        return;
    // The drop goes through the postgres maintenance database, since PostgreSQL cannot drop the
    // database a session is connected to.
    const QString ad = m_baglantiAdi + QLatin1String("_yonetim");
    {
        // The inner scope ends yonetim and q before kapatVeSil, because removeDatabase expects no
        // QSqlDatabase or query still using the connection.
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

QString TTestVeritabani::kullanici(TRol rol) const {
    switch (rol) {
    case TRol::Istemci:
        return m_istemciKullanici;
    case TRol::Varlik:
        return m_varlikKullanici;
    // Sahip leaves the switch and gets the owner's login below.
    case TRol::Sahip:
        break;
    }
    return m_kullanici;
}

QString TTestVeritabani::sifre(TRol rol) const {
    switch (rol) {
    case TRol::Istemci:
        return m_istemciSifre;
    case TRol::Varlik:
        return m_varlikSifre;
    case TRol::Sahip:
        break;
    }
    return m_sifre;
}

// All fields come from the environment read at construction; only the login depends on rol.
TBaglantiBilgisi TTestVeritabani::baglantiBilgisi(const QString& uygulamaAdi, TRol rol) const {
    TBaglantiBilgisi b;
    b.host = m_host;
    b.port = m_port;
    b.veritabani = m_veritabani;
    b.kullanici = kullanici(rol);
    b.sifre = sifre(rol);
    b.uygulamaAdi = uygulamaAdi;
    b.sertifika = m_sertifika;
    return b;
}

QSqlDatabase TTestVeritabani::istemciBaglantisiOturumsuz(TRol rol) {
    // Names are numbered by the list size before appending, giving _istemci_0, _istemci_1 and so
    // on.
    const QString ad =
        QStringLiteral("%1_istemci_%2").arg(m_baglantiAdi).arg(m_ekBaglantilar.size());
    // The name is listed before connecting, so the destructor also removes a connection that
    // failed to open.
    m_ekBaglantilar << ad;
    QSqlDatabase db;
    // On failure the registered but closed connection is still returned, and m_hata holds the
    // reason.
    if (!baglan(db, ad, m_veritabani, rol))
        m_hata = hataMetni(QStringLiteral("connect as ") + kullanici(rol), db.lastError());
    return db;
}

QSqlDatabase TTestVeritabani::istemciBaglantisi(const QString& kod, bool plasiyer, int terminal,
                                                const QString& sifre, QString* oturum) {
    // A closed connection is handed back as it is, with m_hata already set by
    // istemciBaglantisiOturumsuz.
    QSqlDatabase db = istemciBaglantisiOturumsuz();
    if (!db.isOpen())
        return db;
    try {
        TSorgu giris(db, QStringLiteral("EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,"
                                        ":ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,:PRODUCTID,"
                                        ":WANIP,:LANIP"));
        // The password goes as its MD5 hex digest; ISKONTROL is false and the three machine ids
        // are the fixed text test.
        giris.param(QStringLiteral("GIRISKODU"), kod)
            .param(QStringLiteral("PASS"), MD5Hex(sifre))
            .param(QStringLiteral("TERMINALNO"), terminal)
            .param(QStringLiteral("ISPLASIYER"), plasiyer)
            .param(QStringLiteral("ISKONTROL"), false)
            .param(QStringLiteral("HDDID"), QStringLiteral("test"))
            .param(QStringLiteral("CPUID"), QStringLiteral("test"))
            .param(QStringLiteral("PRODUCTID"), QStringLiteral("test"))
            .param(QStringLiteral("WANIP"), QString())
            .param(QStringLiteral("LANIP"), QStringLiteral("127.0.0.1"));
        giris.ac();
        // An empty answer is reported as a missing terminal for the code.
        if (giris.bos())
            throw EDatabaseError(
                QStringLiteral("no row: no terminal %1 for %2").arg(terminal).arg(kod));
        // SONUC 0 is the only accepted answer; any other value ends the login with that number in
        // the message.
        const int sonuc = giris.alan(QStringLiteral("SONUC")).toInt();
        if (sonuc != 0)
            throw EDatabaseError(QStringLiteral("login of %1 answered %2").arg(kod).arg(sonuc));
        // The session column comes with the session core; until then there is no token.
        if (oturum)
            *oturum = giris.kolonlar().contains(QStringLiteral("OTURUM"))
                          ? giris.alan(QStringLiteral("OTURUM")).toString()
                          : QString();
    } catch (const EHata& hata) {
        // Any EHata, from the query helper or thrown above, closes the connection and keeps the
        // text; the closed connection stays listed and is removed by the destructor.
        m_hata = hata.metin();
        db.close();
    }
    return db;
}

QSqlDatabase TTestVeritabani::db() const {
    // With open false the registered connection is looked up without being opened again.
    return QSqlDatabase::database(m_baglantiAdi, false);
}

bool TTestVeritabani::baglan(QSqlDatabase& db, const QString& baglantiAdi,
                             const QString& veritabani, TRol rol) const {
    // The name is registered before opening, so even a failed open leaves a name for kapatVeSil to
    // remove.
    db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), baglantiAdi);
    TBaglantiBilgisi bilgi = baglantiBilgisi(QString(), rol);
    // Only the database is replaced, so administration connections to postgres use the same host,
    // login and certificate.
    bilgi.veritabani = veritabani;
    bilgi.Uygula(db);
    return db.open();
}

void TTestVeritabani::kapatVeSil(const QString& baglantiAdi) {
    // Unknown names are ignored, so a name removed twice or never registered does no harm.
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
            // Both names go in as quoted identifiers.
            if (!q.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                            .arg(adiTirnakla(m_veritabani), adiTirnakla(m_sablon)))) {
                m_hata = hataMetni(QStringLiteral("copy of template ") + m_sablon, q.lastError());
            } else {
                // Set right after creation so the destructor drops the copy even when a later step
                // fails.
                m_olusturuldu = true;
                haklariAktar(yonetim);
                // Reads the template's settings that apply to all roles (setrole 0), one
                // name=value text per row, e.g. search_path=app, public.
                q.prepare(QStringLiteral("SELECT unnest(s.setconfig) FROM pg_db_role_setting s "
                                         "JOIN pg_database d ON d.oid = s.setdatabase "
                                         "WHERE d.datname = ? AND s.setrole = 0"));
                q.addBindValue(m_sablon);
                // A failed query leaves sablonAyarlari empty, since next() then returns false, and
                // marks the whole copy as failed.
                if (!q.exec())
                    m_hata = hataMetni(QStringLiteral("settings of ") + m_sablon, q.lastError());
                while (q.next())
                    sablonAyarlari << q.value(0).toString();
            }
        }
    }
    // The administration connection is removed whatever happened; the result is whether no error
    // was recorded.
    kapatVeSil(ad);
    return m_hata.isEmpty();
}

// A copy does not inherit the template's rights on the database itself (the kit gives CONNECT
// to its roles alone and TEMPORARY to nobody); they are made the same.
bool TTestVeritabani::haklariAktar(QSqlDatabase& yonetim) {
    QSqlQuery q(yonetim);
    // aclexplode gives one row per grantee and right from the template's ACL; grantee 0 stands for
    // PUBLIC, other roles come already quoted by quote_ident.
    q.prepare(QStringLiteral(
        "SELECT CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE quote_ident(r.rolname) END, "
        "a.privilege_type FROM pg_database d CROSS JOIN LATERAL aclexplode(d.datacl) a "
        "LEFT JOIN pg_roles r ON r.oid = a.grantee WHERE d.datname = ?"));
    q.addBindValue(m_sablon);
    if (!q.exec()) {
        m_hata = hataMetni(QStringLiteral("rights of ") + m_sablon, q.lastError());
        return false;
    }
    QList<QPair<QString, QString>> haklar;
    while (q.next())
        haklar.append({q.value(0).toString(), q.value(1).toString()});
    // No rows: the template keeps the default rights, and so does the copy.
    if (haklar.isEmpty())
        return true;
    static const QStringList bilinen{QStringLiteral("CONNECT"), QStringLiteral("TEMPORARY"),
                                     QStringLiteral("CREATE")};
    QSqlQuery g(yonetim);
    // PUBLIC loses its default rights first, so the copy ends with the template's list alone;
    // PUBLIC gets its rights back only if that list names it.
    if (!g.exec(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC")
                    .arg(adiTirnakla(m_veritabani)))) {
        m_hata = hataMetni(QStringLiteral("rights of ") + m_veritabani, g.lastError());
        return false;
    }
    for (const auto& [kime, hak] : std::as_const(haklar)) {
        // Only CONNECT, TEMPORARY and CREATE are spliced into GRANT; any other right stops the
        // loop before it is granted.
        if (!bilinen.contains(hak)) {
            m_hata = QStringLiteral("unexpected right on %1: %2").arg(m_sablon, hak);
            return false;
        }
        if (!g.exec(QStringLiteral("GRANT %1 ON DATABASE %2 TO %3")
                        .arg(hak, adiTirnakla(m_veritabani), kime))) {
            m_hata = hataMetni(QStringLiteral("rights of ") + m_veritabani, g.lastError());
            return false;
        }
    }
    return true;
}

// A copy does not inherit the template's own settings (its search_path among them).
bool TTestVeritabani::ayarlariAktar(const QStringList& sablonAyarlari) {
    // Nothing to replay opens no connection and leaves m_hata as it was.
    if (sablonAyarlari.isEmpty())
        return true;
    // Only plain setting names, dotted ones included, may be spliced into the ALTER text.
    static const QRegularExpression ayarAdi(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    const QString ad = m_baglantiAdi + QLatin1String("_kurulum");
    {
        QSqlDatabase kurulum;
        // A failed connect sets m_hata, and the loop then stops before its first statement.
        if (!baglan(kurulum, ad, m_veritabani))
            m_hata = hataMetni(QStringLiteral("connect to ") + m_veritabani, kurulum.lastError());
        QSqlQuery q(kurulum);
        for (const QString& ayar : sablonAyarlari) {
            if (!m_hata.isEmpty())
                break;
            // For search_path=app, esit is 11, the name is search_path and the value app; a
            // missing '=' gives -1 and a leading one 0, both refused below.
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
            // Setting the value in this session first lets FROM CURRENT copy it; the second exec
            // replaces the prepared statement, so q is prepared again on each turn.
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
    // Settings are in place before the fixture's connection opens, because database-level settings
    // reach only sessions started after them.
    if (!kopyala(sablonAyarlari) || !ayarlariAktar(sablonAyarlari))
        return false;
    QSqlDatabase db;
    // The connection keeps the name m_baglantiAdi, which db() and the destructor look up.
    if (!baglan(db, m_baglantiAdi, m_veritabani)) {
        m_hata = hataMetni(QStringLiteral("connect to ") + m_veritabani, db.lastError());
        return false;
    }
    return true;
}
