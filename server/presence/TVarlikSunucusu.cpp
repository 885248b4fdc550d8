/*
 * Runs a TCP presence service that accepts client connections, reads each client's first line as
 * an announce and records the connection and its later lines in PostgreSQL through stored
 * functions. Data moves from yeniBaglantilar to oku, which splits lines, and on to satirIsle,
 * which only marks the session dirty. A 200 ms single-shot timer then runs yaz, which first drains
 * the queued row closes and then writes the dirty sessions. kapandi keeps m_oturumlar, the socket
 * index m_canli, the per-address counts and the close queue in step. When the database is lost,
 * writes pause and a repeating timer calls dbBaglan, which flushes whatever piled up.
 */
#include "TVarlikSunucusu.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Lines only mark their session; the first mark starts this timer, so any number of lines within
// 200 ms cost a single write round.
constexpr int YazmaAraligiMs = 200;
// With the counter in tara, every sixth sweep (about 60 s) also runs the purge.
constexpr int TaramaAraligiMs = 10000;
// Rows still open whose last line is older than this belong to no live connection of any
// service (each would have dropped it as idle): an earlier run that was killed left them.
constexpr int EskiSatirSn = 2 * TVarlikSunucusu::BostaSuresiSn;
// Kernel-side reads stop at this much unread data, which bounds what one client costs us.
constexpr qint64 OkumaTamponu = 4096;
// Longer codes are refused in Coz rather than left for the database to reject.
constexpr int KodUzunlugu = 35;     // tb_online.KULLANICI_KODU
constexpr int DuyuruUzunlugu = 256; // tb_online.DUYURU
// A listener out of files stops accepting until told to go on.
constexpr int KabulBeklemeMs = 1000;

// Times are UTC, so the idle checks in tara are not shifted by local clock changes.
QDateTime simdi() {
    return QDateTime::currentDateTimeUtc();
}

QString adresMetni(const QHostAddress& adres) {
    bool dort = false;
    const quint32 ipv4 = adres.toIPv4Address(&dort);
    return dort ? QHostAddress(ipv4).toString() : adres.toString();
}

// Control characters go; bytes that are not UTF-8 become U+FFFD and the line is marked.
QString temizle(const QByteArray& ham, bool* utf8) {
    // Stateless, so hasError reflects this line alone and no partial sequence carries over to the
    // next line.
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString metin = cozucu(ham);
    *utf8 = !cozucu.hasError();
    metin.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    // A line of only spaces or control characters ends up empty, and satirIsle skips it without
    // counting it as activity.
    return metin.trimmed();
}

// Prefers the server's own message and falls back to Qt's; simplified folds newlines so a log
// entry stays on one line.
QString hataMetni(const QSqlError& hata) {
    const QString metin = hata.databaseText().trimmed();
    return (metin.isEmpty() ? hata.text() : metin).simplified();
}

bool onaltilik(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A value of a libpq connection string, quoted so spaces and quotes in a path survive.
QString baglantiDegeri(QString deger) {
    // Backslashes are doubled first so the ones added before quotes are not doubled again:
    // my'dir\ca.pem becomes 'my\'dir\\ca.pem'.
    deger.replace(u'\\', QStringLiteral("\\\\"));
    deger.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + deger + u'\'';
}

} // namespace

// Flushed at once so the line is not lost if the process is killed right after.
void VarlikGunluk(const QString& metin) {
    std::fputs(("b2b-presence: " + metin + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// Example: "ABC.t12.v3.1;" plus 64 hex digits gives code "ABC", terminal 12, version "3.1" and
// satir "ABC.t12.v3.1".
std::optional<TDuyuru> TDuyuru::Coz(const QString& satir) {
    // The token is split at the last ';', so the announce part itself may contain ';'.
    const qsizetype ayrac = satir.lastIndexOf(u';');
    if (ayrac < 0)
        return std::nullopt;
    const QString belirtec = satir.mid(ayrac + 1);
    if (belirtec.size() != BelirtecUzunlugu ||
        !std::all_of(belirtec.cbegin(), belirtec.cend(), onaltilik))
        return std::nullopt;
    const QString duyuru = satir.left(ayrac);
    if (duyuru.size() > DuyuruUzunlugu)
        return std::nullopt;
    // The code is everything before the first ".t", as the online list reads it.
    const qsizetype t = duyuru.indexOf(QLatin1String(".t"));
    // A value of 0 or less covers both a missing ".t" and an empty code.
    if (t <= 0)
        return std::nullopt;
    // ".v" is searched only after the terminal, so a ".v" inside the code is not mistaken for it.
    const qsizetype v = duyuru.indexOf(QLatin1String(".v"), t + 2);
    if (v < 0)
        return std::nullopt;
    const QString kod = duyuru.left(t);
    const QString terminal = duyuru.mid(t + 2, v - t - 2);
    // At most nine digits keeps toInt below the int range (999,999,999).
    if (kod.trimmed().isEmpty() || kod.size() > KodUzunlugu || terminal.isEmpty() ||
        terminal.size() > 9)
        return std::nullopt;
    // Digits only, because toInt on its own would also accept a sign or surrounding spaces.
    for (QChar c : terminal) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    TDuyuru sonuc;
    sonuc.kullaniciKodu = kod;
    sonuc.terminalNo = terminal.toInt();
    sonuc.versiyon = duyuru.mid(v + 2);
    sonuc.satir = duyuru;
    sonuc.belirtec = belirtec;
    return sonuc;
}

// The connection name comes from the object's address, so two servers in one process use separate
// Qt database connections.
TVarlikSunucusu::TVarlikSunucusu(TVarlikAyarlari ayarlar, QObject* parent)
    : QObject(parent), m_ayarlar(std::move(ayarlar)),
      m_dbAdi(QStringLiteral("varlik_%1").arg(quintptr(this), 0, 16)) {
    // Only registers the driver connection; dbBaglan opens it.
    QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_dbAdi);
    m_yazZamanlayici.setSingleShot(true);
    m_yazZamanlayici.setInterval(YazmaAraligiMs);
    m_dbZamanlayici.setInterval(m_ayarlar.dbYenidenSn * 1000);
    m_taramaZamanlayici.setInterval(TaramaAraligiMs);
    connect(&m_yazZamanlayici, &QTimer::timeout, this, &TVarlikSunucusu::yaz);
    connect(&m_dbZamanlayici, &QTimer::timeout, this, &TVarlikSunucusu::dbBaglan);
    connect(&m_taramaZamanlayici, &QTimer::timeout, this, &TVarlikSunucusu::tara);
    connect(&m_dinleyici, &QTcpServer::newConnection, this, &TVarlikSunucusu::yeniBaglantilar);
    // An accept error such as running out of files pauses the listener; it is resumed after a
    // second unless the service is stopping.
    connect(&m_dinleyici, &QTcpServer::acceptError, this, [this] {
        QTimer::singleShot(KabulBeklemeMs, this, [this] {
            if (!m_duruyor)
                m_dinleyici.resumeAccepting();
        });
    });
}

// m_duruyor is set first so that the closes birak queues do not start the write timer; those rows
// are left for the stale-row sweep of a later run.
TVarlikSunucusu::~TVarlikSunucusu() {
    m_duruyor = true;
    // Keys are copied because birak erases entries from m_canli during the loop.
    const QList<QTcpSocket*> soketler = m_canli.keys();
    for (QTcpSocket* soket : soketler)
        birak(soket);
    QSqlDatabase::database(m_dbAdi, false).close();
    QSqlDatabase::removeDatabase(m_dbAdi);
}

// Example: a soft file limit of 1024 leaves 992 after DosyaPayi, so the limit is min(4096, 992) =
// 992; a limit of 20 fails with "at least 33".
bool TVarlikSunucusu::baslat(QString* hata) {
    m_baglantiSiniri = m_ayarlar.enFazla;
    struct rlimit sinir = {};
    if (::getrlimit(RLIMIT_NOFILE, &sinir) == 0 && sinir.rlim_cur != RLIM_INFINITY) {
        const qint64 bos = qint64(sinir.rlim_cur) - DosyaPayi;
        if (bos < 1) {
            if (hata)
                *hata = QStringLiteral("açık dosya sınırı %1, en az %2 olmalı")
                            .arg(qint64(sinir.rlim_cur))
                            .arg(DosyaPayi + 1);
            return false;
        }
        m_baglantiSiniri = int(std::min<qint64>(m_ayarlar.enFazla, bos));
    }
    m_dinleyici.setMaxPendingConnections(256);
    if (!m_dinleyici.listen(m_ayarlar.dinle, m_ayarlar.port)) {
        if (hata)
            *hata = QStringLiteral("%1 port %2 dinlenemiyor (%3)")
                        .arg(m_ayarlar.dinle.toString())
                        .arg(m_ayarlar.port)
                        .arg(m_dinleyici.errorString());
        return false;
    }
    m_taramaZamanlayici.start();
    // The zero-delay timer lets baslat return before the database is tried; a failure there is
    // only logged and retried, not reported to the caller.
    QTimer::singleShot(0, this, [this] {
        if (!m_dbAcik && !m_duruyor)
            dbBaglan();
    });
    return true;
}

// The listener and timers stop first so nothing new arrives, then every connection queues its
// close and a direct yaz flushes the queue.
int TVarlikSunucusu::durdur() {
    m_duruyor = true;
    m_dinleyici.close();
    m_taramaZamanlayici.stop();
    m_dbZamanlayici.stop();
    m_yazZamanlayici.stop();
    const QList<QTcpSocket*> soketler = m_canli.keys();
    for (QTcpSocket* soket : soketler)
        birak(soket);
    if (m_dbAcik)
        yaz();
    // One more try, so the rows of this run do not stay open.
    if (!m_dbAcik && !m_kapanacaklar.empty())
        dbBaglan();
    return int(m_kapanacaklar.size());
}

void TVarlikSunucusu::yeniBaglantilar() {
    // Drains every pending connection on a single signal.
    while (QTcpSocket* soket = m_dinleyici.nextPendingConnection()) {
        const QString adres = adresMetni(soket->peerAddress());
        if (m_duruyor || m_canli.size() >= m_baglantiSiniri ||
            m_adresSayisi.value(adres) >= m_ayarlar.adresBasina) {
            soket->abort();
            soket->deleteLater();
            continue;
        }
        // Qt stops reading from the kernel once 4096 unread bytes are buffered, which limits what
        // one read can add.
        soket->setReadBufferSize(OkumaTamponu);
        soket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        TOturum& oturum = m_oturumlar.emplace_back();
        oturum.soket = soket;
        oturum.adres = adres;
        oturum.sonHareket = simdi();
        // std::list iterators stay valid when other sessions are erased, so m_canli can store
        // them.
        m_canli.insert(soket, std::prev(m_oturumlar.end()));
        ++m_adresSayisi[adres];
        connect(soket, &QTcpSocket::readyRead, this, [this, soket] { oku(soket); });
        // What arrived just before the close still counts.
        const auto bitti = [this, soket] {
            oku(soket);
            kapandi(soket);
        };
        connect(soket, &QTcpSocket::disconnected, this, bitti);
        connect(soket, &QTcpSocket::errorOccurred, this, bitti);
        // Data that arrived before readyRead was connected would not raise the signal again.
        if (soket->bytesAvailable() > 0)
            oku(soket);
    }
}

// Can run for a socket already released, e.g. when errorOccurred and disconnected both fire; the
// lookup makes that a no-op.
void TVarlikSunucusu::oku(QTcpSocket* soket) {
    const auto bulunan = m_canli.constFind(soket);
    if (bulunan == m_canli.cend())
        return;
    TOturum& oturum = **bulunan;
    oturum.tampon += soket->readAll();
    qsizetype bas = 0;
    for (;;) {
        // Lines end at LF and a trailing CR is dropped: a buffer of "a\r\nb" yields the line "a"
        // and keeps "b".
        const qsizetype son = oturum.tampon.indexOf('\n', bas);
        if (son < 0)
            break;
        QByteArray satir = oturum.tampon.mid(bas, son - bas);
        bas = son + 1;
        if (satir.endsWith('\r'))
            satir.chop(1);
        // birak destroys the session, so oturum must not be touched after this.
        if (satir.size() > EnUzunSatir || !satirIsle(oturum, satir)) {
            birak(soket);
            return;
        }
    }
    // Consumed bytes are removed once after the loop instead of once per line.
    oturum.tampon.remove(0, bas);
    // One byte more for a CR whose LF has not arrived yet.
    if (oturum.tampon.size() > EnUzunSatir + 1)
        birak(soket);
}

// The first non-empty line must be a valid UTF-8 announce; any later line, whatever it says,
// counts as a keep-alive.
bool TVarlikSunucusu::satirIsle(TOturum& oturum, const QByteArray& ham) {
    bool utf8 = false;
    const QString satir = temizle(ham, &utf8);
    if (satir.isEmpty())
        return true;
    if (!oturum.duyuruldu) {
        std::optional<TDuyuru> duyuru = TDuyuru::Coz(satir);
        if (!duyuru || !utf8)
            return false;
        oturum.duyuru = std::move(*duyuru);
        oturum.duyuruldu = true;
    }
    oturum.sonHareket = simdi();
    kirlet(oturum);
    return true;
}

// kapandi disconnects the socket from this object first, so anything abort emits no longer reaches
// oku or kapandi.
void TVarlikSunucusu::birak(QTcpSocket* soket) {
    kapandi(soket);
    soket->abort();
}

// deleteLater rather than delete, because this may run inside one of the socket's own signals.
void TVarlikSunucusu::kapandi(QTcpSocket* soket) {
    const auto bulunan = m_canli.constFind(soket);
    if (bulunan == m_canli.cend())
        return;
    const TOturumlar::iterator oturum = *bulunan;
    m_canli.erase(bulunan);
    // An address is removed at zero, so the hash holds only addresses with open connections.
    if (--m_adresSayisi[oturum->adres] <= 0)
        m_adresSayisi.remove(oturum->adres);
    soket->disconnect(this);
    soket->deleteLater();
    // An announce never written leaves nothing to close, and its token goes with it.
    if (oturum->id != 0 && !oturum->bitti)
        kapanisEkle(oturum->id);
    m_oturumlar.erase(oturum);
}

void TVarlikSunucusu::kapanisEkle(qint64 id) {
    m_kapanacaklar.push_back(id);
    // The sweep closes a row left open once its last line is old, so a lost close only
    // makes that row end later.
    if (m_kapanacaklar.size() > size_t(std::max(m_ayarlar.bekleyenKapanis, 0))) {
        m_kapanacaklar.pop_front();
        if (!m_kapanisBirakildi) {
            m_kapanisBirakildi = true;
            VarlikGunluk(QStringLiteral("veritabanını bekleyen %1 kapanış var; en eskileri "
                                        "eski satırlar taranırken kapanacak")
                             .arg(m_ayarlar.bekleyenKapanis));
        }
    }
    if (m_dbAcik && !m_duruyor && !m_yazZamanlayici.isActive())
        m_yazZamanlayici.start();
}

void TVarlikSunucusu::kirlet(TOturum& oturum) {
    oturum.kirli = true;
    if (m_dbAcik && !m_duruyor && !m_yazZamanlayici.isActive())
        m_yazZamanlayici.start();
}

// Sockets are collected first because birak erases from m_canli. Unannounced connections get 30 s
// and announced ones 300 s since their last non-empty line.
void TVarlikSunucusu::tara() {
    const QDateTime an = simdi();
    QList<QTcpSocket*> bitenler;
    for (auto it = m_canli.cbegin(); it != m_canli.cend(); ++it) {
        const TOturum& oturum = *it.value();
        const int sinir = oturum.duyuruldu ? BostaSuresiSn : DuyuruSuresiSn;
        if (oturum.sonHareket.secsTo(an) > sinir)
            bitenler << it.key();
    }
    for (QTcpSocket* soket : std::as_const(bitenler))
        birak(soket);
    // About once a minute.
    if (m_dbAcik && ++m_taramaSayaci % 6 == 0)
        eskileriTemizle();
}

bool TVarlikSunucusu::dbBaglan() {
    QString neden;
    {
        QSqlDatabase db = QSqlDatabase::database(m_dbAdi, false);
        // Closing first makes the new options take effect and drops a half-dead connection.
        db.close();
        db.setHostName(m_ayarlar.pgHost);
        db.setPort(m_ayarlar.pgPort);
        db.setDatabaseName(m_ayarlar.pgDb);
        db.setUserName(m_ayarlar.pgUser);
        db.setPassword(m_ayarlar.pgSifre);
        QStringList secenekler{QStringLiteral("connect_timeout=5"),
                               QStringLiteral("application_name=b2b-presence")};
        if (!m_ayarlar.pgSslMode.isEmpty())
            secenekler << QStringLiteral("sslmode=") + m_ayarlar.pgSslMode;
        if (!m_ayarlar.pgSslKokDosya.isEmpty())
            secenekler << QStringLiteral("sslrootcert=") + baglantiDegeri(m_ayarlar.pgSslKokDosya);
        db.setConnectOptions(secenekler.join(u';'));
        if (db.open()) {
            QSqlQuery ayar(db);
            // connect_timeout and statement_timeout bound how long one database call can block the
            // event loop.
            if (!ayar.exec(QStringLiteral("SET statement_timeout = 5000")))
                neden = hataMetni(ayar.lastError());
        } else {
            neden = hataMetni(db.lastError());
        }
    }
    if (!neden.isEmpty()) {
        dbKoptu(neden);
        return false;
    }
    m_dbAcik = true;
    // Lets the overflow of the close queue be logged again in the next outage.
    m_kapanisBirakildi = false;
    m_dbZamanlayici.stop();
    if (m_dbHatasiBildirildi) {
        m_dbHatasiBildirildi = false;
        VarlikGunluk(QStringLiteral("veritabanı bağlantısı yeniden kuruldu"));
    }
    // Flushes what piled up during the outage; yaz may itself call dbKoptu, so m_dbAcik is checked
    // again.
    yaz();
    if (m_dbAcik && !m_duruyor)
        eskileriTemizle();
    return m_dbAcik;
}

// While m_dbAcik is false, kirlet and kapanisEkle do not restart the write timer; the repeating
// retry timer runs until dbBaglan stops it.
void TVarlikSunucusu::dbKoptu(const QString& neden) {
    m_dbAcik = false;
    QSqlDatabase::database(m_dbAdi, false).close();
    m_yazZamanlayici.stop();
    if (!m_dbHatasiBildirildi) {
        m_dbHatasiBildirildi = true;
        VarlikGunluk(QStringLiteral("veritabanına yazılamıyor (%1); %2 saniyede bir yeniden "
                                    "denenecek")
                         .arg(neden)
                         .arg(m_ayarlar.dbYenidenSn));
    }
    if (!m_duruyor && !m_dbZamanlayici.isActive())
        m_dbZamanlayici.start();
}

// Tells a query the server refused on a live connection apart from a lost connection.
bool TVarlikSunucusu::dbCanliMi() {
    // The driver reports a connection the server ended as closed.
    const QSqlDatabase db = QSqlDatabase::database(m_dbAdi, false);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT 1"));
}

// Closes go first, oldest first. A close that fails on a live connection is logged and dropped for
// the sweep; on a lost connection it stays at the front for the next attempt.
void TVarlikSunucusu::yaz() {
    if (!m_dbAcik)
        return;
    QString hata;
    while (!m_kapanacaklar.empty()) {
        if (!kapanisYaz(m_kapanacaklar.front(), &hata)) {
            if (!dbCanliMi()) {
                dbKoptu(hata);
                return;
            }
            VarlikGunluk(QStringLiteral("bir bağlantının kaydı kapatılamadı (%1)").arg(hata));
        }
        m_kapanacaklar.pop_front();
    }

    // Refused sockets are released after the loop because birak erases list nodes the loop is
    // walking.
    QList<QTcpSocket*> reddedilenler;
    bool koptu = false;
    for (TOturum& oturum : m_oturumlar) {
        if (!oturum.kirli || oturum.yazilamaz)
            continue;
        const Yazim sonuc = oturumuYaz(oturum, &hata);
        if (sonuc == Yazim::Reddedildi) {
            // bitti stops kapandi from queuing a close for a row the database has already ended.
            oturum.bitti = true;
            reddedilenler << oturum.soket;
        } else if (sonuc == Yazim::Hata) {
            if (!dbCanliMi()) {
                koptu = true;
                break;
            }
            // The server refuses this row itself: trying again would only fail again.
            oturum.yazilamaz = true;
            VarlikGunluk(QStringLiteral("bir bağlantının kaydı yazılamadı (%1)").arg(hata));
        }
    }
    // A token the database does not know, or a session that ended, ends the connection.
    for (QTcpSocket* soket : std::as_const(reddedilenler))
        birak(soket);
    if (koptu)
        dbKoptu(hata);
}

// The first write registers the row with token, line and address and gets its id; later writes
// only refresh it. A NULL id or a false refresh means Reddedildi.
TVarlikSunucusu::Yazim TVarlikSunucusu::oturumuYaz(TOturum& oturum, QString* hata) {
    QSqlQuery q(QSqlDatabase::database(m_dbAdi, false));
    if (oturum.id == 0) {
        q.prepare(QStringLiteral("SELECT dbo.ap_VarlikKaydet(?, ?, ?)"));
        q.addBindValue(oturum.duyuru.belirtec);
        q.addBindValue(oturum.duyuru.satir);
        q.addBindValue(oturum.adres);
    } else {
        q.prepare(QStringLiteral("SELECT dbo.ap_VarlikCanli(?)"));
        q.addBindValue(oturum.id);
    }
    if (!q.exec() || !q.next()) {
        *hata = hataMetni(q.lastError());
        // The token is never logged, not even inside a message that might quote it.
        if (!oturum.duyuru.belirtec.isEmpty())
            hata->replace(oturum.duyuru.belirtec, QStringLiteral("…"));
        return Yazim::Hata;
    }
    if (oturum.id == 0) {
        if (q.value(0).isNull())
            return Yazim::Reddedildi;
        oturum.id = q.value(0).toLongLong();
        // Once the id exists the token is not needed; squeeze also frees its storage.
        oturum.duyuru.belirtec.clear();
        oturum.duyuru.belirtec.squeeze();
    } else if (!q.value(0).toBool()) {
        return Yazim::Reddedildi;
    }
    oturum.kirli = false;
    return Yazim::Tamam;
}

// Only the success of exec matters here; the result row is not read.
bool TVarlikSunucusu::kapanisYaz(qint64 id, QString* hata) {
    QSqlQuery q(QSqlDatabase::database(m_dbAdi, false));
    q.prepare(QStringLiteral("SELECT dbo.ap_VarlikKapat(?)"));
    q.addBindValue(id);
    if (q.exec())
        return true;
    *hata = hataMetni(q.lastError());
    return false;
}

// Passes the stale age (600 s), the retention in days and the batch size of 1000.
void TVarlikSunucusu::eskileriTemizle() {
    QSqlQuery q(QSqlDatabase::database(m_dbAdi, false));
    q.prepare(QStringLiteral("SELECT dbo.ap_VarlikTemizle(?, ?, ?)"));
    q.addBindValue(EskiSatirSn);
    q.addBindValue(m_ayarlar.saklamaGun);
    q.addBindValue(TemizlemeAdedi);
    if (!q.exec() || !q.next()) {
        const QString hata = hataMetni(q.lastError());
        if (!dbCanliMi()) {
            dbKoptu(hata);
        } else if (!m_temizlemeHatasiBildirildi) {
            m_temizlemeHatasiBildirildi = true;
            VarlikGunluk(QStringLiteral("eski satırlar temizlenemiyor (%1)").arg(hata));
        }
        return;
    }
    m_temizlemeHatasiBildirildi = false;
    // A whole batch went: more may wait, taken between the clients' events.
    if (q.value(0).toInt() >= TemizlemeAdedi) {
        QTimer::singleShot(0, this, [this] {
            if (m_dbAcik && !m_duruyor)
                eskileriTemizle();
        });
    }
}
