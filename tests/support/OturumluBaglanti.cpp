/*
 * Demo-user sessions for tests. TOturumluBaglanti registers a Qt connection under its own name,
 * opens it and logs it in through DemoGirisi. It keeps only the name: db() looks the connection up
 * again, and the destructor closes and removes it. TOturumlar keeps one such object per user code,
 * so repeated requests share one session. The free functions rebind a connection to a session
 * token, create and log in a support account, and reset a demo password.
 */
#include "support/OturumluBaglanti.h"

#include "support/TTestVeritabani.h"

#include "core/Hatalar.h"
#include "core/TSorgu.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QSqlQuery>

TOturumluBaglanti::TOturumluBaglanti(const TTestVeritabani& vt, const QString& kod, int terminal,
                                     bool plasiyer, const QString& sifre) {
    static QAtomicInteger<int> sayac;
    // The name is the fixture's connection name plus a process-wide counter, e.g. the fixture's
    // name followed by _oturum_0.
    m_ad = QStringLiteral("%1_oturum_%2").arg(vt.baglantiAdi()).arg(sayac.fetchAndAddRelaxed(1));
    QSqlDatabase baglanti = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_ad);
    vt.baglantiBilgisi().Uygula(baglanti);
    // A failed open leaves m_acik false with the driver's text. The name stays registered and is
    // removed by the destructor.
    if (!baglanti.open()) {
        m_hata = baglanti.lastError().text();
        return;
    }
    // With no user code, an open connection counts as acik without any session.
    if (kod.isEmpty()) {
        m_acik = true;
        return;
    }
    m_giris = DemoGirisi(baglanti, kod, terminal, plasiyer, sifre);
    // acik requires SONUC 0 and a non-empty session token.
    m_acik = m_giris.kabul();
    if (!m_acik)
        m_hata = QStringLiteral("login of %1: SONUC %2 %3")
                     .arg(kod)
                     .arg(m_giris.sonuc)
                     .arg(m_giris.hata);
}

TOturumluBaglanti::~TOturumluBaglanti() {
    // The false argument fetches the connection without opening it. The temporary handle is gone
    // before removeDatabase runs.
    QSqlDatabase::database(m_ad, false).close();
    QSqlDatabase::removeDatabase(m_ad);
}

QSqlDatabase TOturumluBaglanti::db() const {
    return QSqlDatabase::database(m_ad, false);
}

bool OturumaYenidenBaglan(QSqlDatabase& db, const QString& oturum) {
    // The connection is closed and opened again, so the binding runs on a new backend, as after a
    // lost connection.
    db.close();
    if (!db.open())
        return false;
    try {
        TSorgu bagla(db, QStringLiteral("EXEC ap_OturumBagla :OTURUM"));
        bagla.param(QStringLiteral("OTURUM"), oturum).ac();
        // The result is true only when the procedure returns a row with SONUC 0. An EHata from the
        // query counts as false.
        return !bagla.bos() && bagla.alan(QStringLiteral("SONUC")).toInt() == 0;
    } catch (const EHata&) {
        return false;
    }
}

TDemoGirisi DestekGirisi(const TTestVeritabani& vt) {
    QSqlQuery q(vt.db());
    // ON CONFLICT DO NOTHING lets repeated calls reuse the account made the first time.
    if (!q.exec(QStringLiteral(
            "INSERT INTO dbo.tb_plasiyer (PLASIYER_GIRIS_KODU, ADI, SIFRE, KULLANICITIPI) "
            "VALUES ('tst_destek', 'Test Destek', dbo.fn_SifreOzeti(upper(md5('1234'))), 2) "
            "ON CONFLICT (PLASIYER_GIRIS_KODU) DO NOTHING"))) {
        TDemoGirisi g;
        g.hata = q.lastError().text();
        return g;
    }
    // The support account logs in as staff on terminal 1.
    return DemoGirisi(vt.db(), QStringLiteral("tst_destek"), 1, true);
}

QSqlDatabase TOturumlar::db(const QString& kod) {
    // operator[] adds an empty pointer for a new code, so the first request builds the connection
    // and later ones reuse it. A failed connection is kept as well and is not tried again.
    std::unique_ptr<TOturumluBaglanti>& baglanti = m_baglantilar[kod];
    if (!baglanti) {
        // "120.01.001" starts with a digit and logs in as a customer, while "tst_destek" logs in
        // as staff. An empty code gives a connection with no session.
        const bool plasiyer = !kod.isEmpty() && !kod.front().isDigit();
        baglanti = std::make_unique<TOturumluBaglanti>(m_vt, kod, 1, plasiyer);
        if (!baglanti->acik())
            qWarning("TOturumlar: %s", qPrintable(baglanti->hata()));
    }
    return baglanti->db();
}

QString DemoSifresiKur(const QSqlDatabase& db, const QString& kod, bool plasiyer, int terminal) {
    QSqlQuery q(db);
    // A customer's column is SIFRE followed by the terminal number, e.g. SIFRE1. The staff query
    // has no %1, so terminal plays no part there.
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
    // The call succeeds only when exactly one row changed. No match gives "no such user: "
    // followed by the code.
    return q.numRowsAffected() == 1 ? QString() : QStringLiteral("no such user: ") + kod;
}
