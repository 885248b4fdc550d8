#include "TVarlikSunucusu.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QVariant>

#include <cstdio>

namespace {

constexpr int YazmaAraligiMs = 200;
constexpr int TaramaAraligiMs = 10000;
// Rows still open whose last line is older than this belong to no live connection of any
// service (each would have dropped it as idle): an earlier run that was killed left them.
constexpr int EskiSatirSn = 2 * TVarlikSunucusu::BostaSuresiSn;
// Kernel-side reads stop at this much unread data, which bounds what one client costs us.
constexpr qint64 OkumaTamponu = 4096;
constexpr int KodUzunlugu = 35; // tb_online.KULLANICI_KODU

QDateTime simdi() {
    return QDateTime::currentDateTimeUtc();
}

QVariant zaman(const QDateTime& deger) {
    return deger.isValid() ? QVariant(deger) : QVariant(QMetaType::fromType<QDateTime>());
}

QString adresMetni(const QHostAddress& adres) {
    bool dort = false;
    const quint32 ipv4 = adres.toIPv4Address(&dort);
    return dort ? QHostAddress(ipv4).toString() : adres.toString();
}

// Control characters go; bytes that are not UTF-8 become U+FFFD and the line is marked.
QString temizle(const QByteArray& ham, bool* utf8) {
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString metin = cozucu(ham);
    *utf8 = !cozucu.hasError();
    metin.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return metin.trimmed();
}

QString hataMetni(const QSqlError& hata) {
    const QString metin = hata.databaseText().trimmed();
    return (metin.isEmpty() ? hata.text() : metin).simplified();
}

} // namespace

void VarlikGunluk(const QString& metin) {
    std::fputs(("b2b-presence: " + metin + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

std::optional<TDuyuru> TDuyuru::Coz(const QString& satir) {
    // The code is everything before the first ".t", as the online list reads it.
    const qsizetype t = satir.indexOf(QLatin1String(".t"));
    if (t <= 0)
        return std::nullopt;
    const qsizetype v = satir.indexOf(QLatin1String(".v"), t + 2);
    if (v < 0)
        return std::nullopt;
    const QString kod = satir.left(t);
    const QString terminal = satir.mid(t + 2, v - t - 2);
    if (kod.trimmed().isEmpty() || kod.size() > KodUzunlugu || terminal.isEmpty() ||
        terminal.size() > 9)
        return std::nullopt;
    for (QChar c : terminal) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    TDuyuru duyuru;
    duyuru.kullaniciKodu = kod;
    duyuru.terminalNo = terminal.toInt();
    duyuru.versiyon = satir.mid(v + 2);
    return duyuru;
}

TVarlikSunucusu::TVarlikSunucusu(TVarlikAyarlari ayarlar, QObject* parent)
    : QObject(parent), m_ayarlar(std::move(ayarlar)),
      m_dbAdi(QStringLiteral("varlik_%1").arg(quintptr(this), 0, 16)) {
    QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_dbAdi);
    m_yazZamanlayici.setSingleShot(true);
    m_yazZamanlayici.setInterval(YazmaAraligiMs);
    m_dbZamanlayici.setInterval(m_ayarlar.dbYenidenSn * 1000);
    m_taramaZamanlayici.setInterval(TaramaAraligiMs);
    connect(&m_yazZamanlayici, &QTimer::timeout, this, &TVarlikSunucusu::yaz);
    connect(&m_dbZamanlayici, &QTimer::timeout, this, &TVarlikSunucusu::dbBaglan);
    connect(&m_taramaZamanlayici, &QTimer::timeout, this, &TVarlikSunucusu::tara);
    connect(&m_dinleyici, &QTcpServer::newConnection, this, &TVarlikSunucusu::yeniBaglantilar);
}

TVarlikSunucusu::~TVarlikSunucusu() {
    const QList<QTcpSocket*> soketler = m_canli.keys();
    for (QTcpSocket* soket : soketler)
        birak(soket);
    QSqlDatabase::database(m_dbAdi, false).close();
    QSqlDatabase::removeDatabase(m_dbAdi);
}

bool TVarlikSunucusu::baslat(QString* hata) {
    m_dinleyici.setMaxPendingConnections(256);
    if (!m_dinleyici.listen(m_ayarlar.dinle, m_ayarlar.port)) {
        if (hata)
            *hata = m_dinleyici.errorString();
        return false;
    }
    m_taramaZamanlayici.start();
    QTimer::singleShot(0, this, [this] {
        if (!m_dbAcik && !m_duruyor)
            dbBaglan();
    });
    return true;
}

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
    if (!m_dbAcik)
        dbBaglan();
    int kalan = 0;
    for (const TOturum& oturum : m_oturumlar) {
        if (oturum.kirli && !oturum.yazilamaz)
            ++kalan;
    }
    return kalan;
}

void TVarlikSunucusu::yeniBaglantilar() {
    while (QTcpSocket* soket = m_dinleyici.nextPendingConnection()) {
        const QString adres = adresMetni(soket->peerAddress());
        if (m_duruyor || m_canli.size() >= m_ayarlar.enFazla ||
            m_adresSayisi.value(adres) >= m_ayarlar.adresBasina) {
            soket->abort();
            soket->deleteLater();
            continue;
        }
        soket->setReadBufferSize(OkumaTamponu);
        soket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        TOturum& oturum = m_oturumlar.emplace_back();
        oturum.soket = soket;
        oturum.adres = adres;
        oturum.baglanti = simdi();
        oturum.sonHareket = oturum.baglanti;
        m_canli.insert(soket, &oturum);
        ++m_adresSayisi[adres];
        connect(soket, &QTcpSocket::readyRead, this, [this, soket] { oku(soket); });
        // What arrived just before the close still counts.
        const auto bitti = [this, soket] {
            oku(soket);
            kapandi(soket);
        };
        connect(soket, &QTcpSocket::disconnected, this, bitti);
        connect(soket, &QTcpSocket::errorOccurred, this, bitti);
        if (soket->bytesAvailable() > 0)
            oku(soket);
    }
}

void TVarlikSunucusu::oku(QTcpSocket* soket) {
    TOturum* oturum = m_canli.value(soket);
    if (!oturum)
        return;
    oturum->tampon += soket->readAll();
    qsizetype bas = 0;
    for (;;) {
        const qsizetype son = oturum->tampon.indexOf('\n', bas);
        if (son < 0)
            break;
        QByteArray satir = oturum->tampon.mid(bas, son - bas);
        bas = son + 1;
        if (satir.endsWith('\r'))
            satir.chop(1);
        if (satir.size() > EnUzunSatir || !satirIsle(*oturum, satir)) {
            birak(soket);
            return;
        }
    }
    oturum->tampon.remove(0, bas);
    // One byte more for a CR whose LF has not arrived yet.
    if (oturum->tampon.size() > EnUzunSatir + 1)
        birak(soket);
}

bool TVarlikSunucusu::satirIsle(TOturum& oturum, const QByteArray& ham) {
    bool utf8 = false;
    const QString satir = temizle(ham, &utf8);
    if (satir.isEmpty())
        return true;
    const QDateTime an = simdi();
    if (!oturum.duyuruldu) {
        const std::optional<TDuyuru> duyuru = TDuyuru::Coz(satir);
        if (!duyuru || !utf8)
            return false;
        oturum.duyuru = *duyuru;
        oturum.duyuruSatiri = satir;
        oturum.duyuruldu = true;
    }
    oturum.son = an;
    oturum.sonHareket = an;
    kirlet(oturum);
    return true;
}

void TVarlikSunucusu::birak(QTcpSocket* soket) {
    kapandi(soket);
    soket->abort();
}

void TVarlikSunucusu::kapandi(QTcpSocket* soket) {
    TOturum* oturum = m_canli.take(soket);
    if (!oturum)
        return;
    if (--m_adresSayisi[oturum->adres] <= 0)
        m_adresSayisi.remove(oturum->adres);
    soket->disconnect(this);
    soket->deleteLater();
    oturum->soket = nullptr;
    oturum->tampon.clear();
    if (oturum->duyuruldu) {
        oturum->cikis = simdi();
        kirlet(*oturum);
    } else {
        m_oturumlar.remove_if([oturum](const TOturum& o) { return &o == oturum; });
    }
}

void TVarlikSunucusu::kirlet(TOturum& oturum) {
    oturum.kirli = true;
    if (m_dbAcik && !m_duruyor && !m_yazZamanlayici.isActive())
        m_yazZamanlayici.start();
}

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
        eskileriKapat();
}

bool TVarlikSunucusu::dbBaglan() {
    QString neden;
    {
        QSqlDatabase db = QSqlDatabase::database(m_dbAdi, false);
        db.close();
        db.setHostName(m_ayarlar.pgHost);
        db.setPort(m_ayarlar.pgPort);
        db.setDatabaseName(m_ayarlar.pgDb);
        db.setUserName(m_ayarlar.pgUser);
        db.setPassword(m_ayarlar.pgSifre);
        db.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=b2b-presence"));
        if (db.open()) {
            QSqlQuery ayar(db);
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
    m_dbZamanlayici.stop();
    if (m_dbHatasiBildirildi) {
        m_dbHatasiBildirildi = false;
        VarlikGunluk(QStringLiteral("veritabanı bağlantısı yeniden kuruldu"));
    }
    yaz();
    if (m_dbAcik && !m_duruyor)
        eskileriKapat();
    return m_dbAcik;
}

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

bool TVarlikSunucusu::dbCanliMi() {
    QSqlQuery q(QSqlDatabase::database(m_dbAdi, false));
    return q.exec(QStringLiteral("SELECT 1"));
}

void TVarlikSunucusu::yaz() {
    if (!m_dbAcik)
        return;
    for (TOturum& oturum : m_oturumlar) {
        if (!oturum.kirli || oturum.yazilamaz)
            continue;
        QString hata;
        if (oturumuYaz(oturum, &hata))
            continue;
        if (!dbCanliMi()) {
            dbKoptu(hata);
            return;
        }
        // The server refuses this row itself: trying again would only fail again.
        oturum.yazilamaz = true;
        VarlikGunluk(QStringLiteral("bir bağlantının kaydı yazılamadı (%1)").arg(hata));
    }
    m_oturumlar.remove_if([](const TOturum& o) { return !o.soket && (!o.kirli || o.yazilamaz); });
}

bool TVarlikSunucusu::oturumuYaz(TOturum& oturum, QString* hata) {
    QSqlQuery q(QSqlDatabase::database(m_dbAdi, false));
    if (oturum.id == 0) {
        q.prepare(QStringLiteral(
            "INSERT INTO dbo.tb_online (KULLANICI_KODU, TERMINAL_NO, VERSIYON, DUYURU, ADRES, "
            "BAGLANTI_ZAMANI, SON_ZAMAN, CIKIS_ZAMANI) "
            // An empty text may reach the driver as NULL.
            "VALUES (?, ?, COALESCE(?, ''), ?, COALESCE(?, ''), ?, ?, ?) "
            "RETURNING ID"));
        q.addBindValue(oturum.duyuru.kullaniciKodu);
        q.addBindValue(oturum.duyuru.terminalNo);
        q.addBindValue(oturum.duyuru.versiyon);
        q.addBindValue(oturum.duyuruSatiri);
        q.addBindValue(oturum.adres);
        q.addBindValue(zaman(oturum.baglanti));
        q.addBindValue(zaman(oturum.son));
        q.addBindValue(zaman(oturum.cikis));
        if (!q.exec() || !q.next()) {
            *hata = hataMetni(q.lastError());
            return false;
        }
        oturum.id = q.value(0).toLongLong();
    } else {
        q.prepare(QStringLiteral(
            "UPDATE dbo.tb_online SET SON_ZAMAN = ?, CIKIS_ZAMANI = ? WHERE ID = ?"));
        q.addBindValue(zaman(oturum.son));
        q.addBindValue(zaman(oturum.cikis));
        q.addBindValue(oturum.id);
        if (!q.exec()) {
            *hata = hataMetni(q.lastError());
            return false;
        }
    }
    oturum.kirli = false;
    return true;
}

void TVarlikSunucusu::eskileriKapat() {
    QSqlQuery q(QSqlDatabase::database(m_dbAdi, false));
    q.prepare(QStringLiteral("UPDATE dbo.tb_online SET CIKIS_ZAMANI = SON_ZAMAN "
                             "WHERE CIKIS_ZAMANI IS NULL AND SON_ZAMAN < ?"));
    q.addBindValue(simdi().addSecs(-EskiSatirSn));
    if (!q.exec() && !dbCanliMi())
        dbKoptu(hataMetni(q.lastError()));
}
