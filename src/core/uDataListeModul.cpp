#include "core/uDataListeModul.h"

#include "core/Hatalar.h"
#include "core/TSorgu.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTimer>

namespace {

QString yeniBaglantiAdi(const char* onek, const void* sahip) {
    return QStringLiteral("%1_%2").arg(QLatin1String(onek)).arg(quintptr(sahip), 0, 16);
}

} // namespace

TDataListeModul::TDataListeModul(QObject* parent)
    : QObject(parent), m_sirketAdi(yeniBaglantiAdi("dbSirket", this)),
      m_netsisAdi(yeniBaglantiAdi("dbNetsis", this)), m_tcpClient(new QTcpSocket(this)),
      m_tmrKontrol(new QTimer(this)) {
    setObjectName(QStringLiteral("DataListeModul"));
    QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_sirketAdi);
    QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_netsisAdi);
    m_tmrKontrol->setObjectName(QStringLiteral("tmrKontrol"));
    m_tmrKontrol->setInterval(60000);
}

TDataListeModul::~TDataListeModul() {
    sirketBaglantisiniKapat();
    QSqlDatabase::database(m_netsisAdi, false).close();
    QSqlDatabase::removeDatabase(m_sirketAdi);
    QSqlDatabase::removeDatabase(m_netsisAdi);
}

QSqlDatabase TDataListeModul::dbSirket() const {
    return QSqlDatabase::database(m_sirketAdi, false);
}

QSqlDatabase TDataListeModul::dbNetsis() const {
    return QSqlDatabase::database(m_netsisAdi, false);
}

void TDataListeModul::baglantiyiAc(QSqlDatabase& db, const TBaglantiBilgisi& bilgi) {
    if (db.isOpen())
        db.close();
    // An empty host would quietly mean the local socket: a missing address is an error.
    if (bilgi.host.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Sunucu adresi okunamadı (Ayarlar.ini)"));
    bilgi.Uygula(db, ZamanAsimiSaniye);
    if (!db.open())
        throw EDatabaseError(SunucuHataMetni(db.lastError()));
    QSqlQuery ayar(db);
    if (!ayar.exec(QStringLiteral("SET statement_timeout = %1").arg(ZamanAsimiSaniye * 1000)))
        throw EDatabaseError(SunucuHataMetni(ayar.lastError()));
}

void TDataListeModul::sirketBaglantisiniAc(const TBaglantiBilgisi& bilgi) {
    m_sirketBilgisi = bilgi;
    QSqlDatabase db = dbSirket();
    baglantiyiAc(db, bilgi);
}

void TDataListeModul::sirketBaglantisiniKapat() {
    QSqlDatabase db = dbSirket();
    if (db.isOpen())
        db.close();
}

bool TDataListeModul::sirketBagliMi() const {
    return dbSirket().isOpen();
}

void TDataListeModul::netsisBaglantisiniAc(const TBaglantiBilgisi& bilgi) {
    QSqlDatabase db = dbNetsis();
    baglantiyiAc(db, bilgi);
}

bool TDataListeModul::BaglantiKontrol() {
    try {
        sirketBaglantisiniAc(m_sirketBilgisi);
        return true;
    } catch (const EHata&) {
        return false;
    }
}
