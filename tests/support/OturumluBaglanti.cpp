#include "support/OturumluBaglanti.h"

#include "support/TTestVeritabani.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString yeniAd() {
    static QAtomicInteger<int> sayac;
    return QStringLiteral("oturumlu_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(sayac.fetchAndAddRelaxed(1));
}

} // namespace

QString DemoSifresiKur(const QSqlDatabase& db, const QString& kod, bool plasiyer, int terminal) {
    QSqlQuery q(db);
    q.prepare(plasiyer ? QStringLiteral("UPDATE dbo.tb_plasiyer SET SIFRE = "
                                        "dbo.fn_SifreOzeti(upper(md5('1234'))), GIRIS_IZNI = true "
                                        "WHERE PLASIYER_GIRIS_KODU = ?")
                       : QStringLiteral("UPDATE dbo.tb_carisabit SET SIFRE%1 = "
                                        "dbo.fn_SifreOzeti(upper(md5('1234'))), GIRIS_IZNI = true "
                                        "WHERE CARI_KOD = ?")
                             .arg(terminal));
    q.addBindValue(kod);
    if (!q.exec())
        return q.lastError().text();
    return q.numRowsAffected() == 1 ? QString() : QStringLiteral("no such user: ") + kod;
}

TOturumluBaglanti::TOturumluBaglanti(const TTestVeritabani& vt, const QString& kod, bool plasiyer,
                                     int terminal, bool sifreKur)
    : m_ad(yeniAd()) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_ad);
    vt.baglantiBilgisi(kod + QStringLiteral(".t%1.v1").arg(terminal)).Uygula(db);
    if (!db.open()) {
        m_hata = db.lastError().text();
        return;
    }
    if (sifreKur) {
        m_hata = DemoSifresiKur(vt.db(), kod, plasiyer, terminal);
        if (!m_hata.isEmpty())
            return;
    }
    m_giris = DemoGirisi(db, kod, terminal, plasiyer);
}

TOturumluBaglanti::~TOturumluBaglanti() {
    QSqlDatabase::database(m_ad, false).close();
    QSqlDatabase::removeDatabase(m_ad);
}

QString TOturumluBaglanti::hata() const {
    if (!m_hata.isEmpty())
        return m_hata;
    if (!m_giris.hata.isEmpty())
        return m_giris.hata;
    return QStringLiteral("login answered %1").arg(m_giris.sonuc);
}

QSqlDatabase TOturumluBaglanti::db() const {
    return QSqlDatabase::database(m_ad, false);
}
