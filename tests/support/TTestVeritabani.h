#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "core/uDataListeModul.h"

// A private copy of the test template database for one test (or one test class).
// scripts/run-tests provides the server through the B2B_PG* variables (the owner's login in
// B2B_PGUSER/B2B_PGPASSWORD, the workstations' in B2B_PGCLIENTUSER/B2B_PGCLIENTPASSWORD, the
// presence service's in B2B_PGPRESENCEUSER/B2B_PGPRESENCEPASSWORD, the CA that signed the
// server's certificate in B2B_PGSSLROOTCERT). Every connection is TLS, verified:
//
//     if (!TTestVeritabani::hazir())
//         QSKIP(TTestVeritabani::eksikNedeni());
//     TTestVeritabani vt;
//     QVERIFY2(vt.acik(), qPrintable(vt.hata()));
//     QSqlQuery q(vt.db());
//
// The copy is dropped in the destructor, with any connection still open to it.
class TTestVeritabani {
public:
    // Who a connection logs in as.
    enum class TRol { Sahip, Istemci, Varlik };
    // The login of the program's own connection (baglantiBilgisi(), TestKurulumuYaz): the
    // workstations' client role.
    static constexpr TRol ProgramRolu = TRol::Istemci;

    TTestVeritabani();
    ~TTestVeritabani();
    TTestVeritabani(const TTestVeritabani&) = delete;
    TTestVeritabani& operator=(const TTestVeritabani&) = delete;

    // Whether the environment names a server and a template.
    static bool hazir();
    static const char* eksikNedeni();

    // False when the copy could not be made; hata() tells why (or why the last client
    // connection failed).
    bool acik() const { return m_acik; }
    const QString& hata() const { return m_hata; }

    QString host() const { return m_host; }
    int port() const { return m_port; }
    // The owner's login.
    QString kullanici() const { return m_kullanici; }
    QString sifre() const { return m_sifre; }
    QString veritabaniAdi() const { return m_veritabani; }
    // The CA file that signed the server's certificate.
    QString sertifika() const { return m_sertifika; }
    QString kullanici(TRol rol) const;
    QString sifre(TRol rol) const;
    // The same values for the program's own connection code.
    TBaglantiBilgisi baglantiBilgisi(const QString& uygulamaAdi = QString(),
                                     TRol rol = ProgramRolu) const;

    // An open connection to the copy as the owner, owned by the fixture. Do not keep copies of
    // it beyond the fixture's life.
    QSqlDatabase db() const;
    QString baglantiAdi() const { return m_baglantiAdi; }

    // A new connection to the copy as the client role, logged in through ap_LoginKontrolNew as
    // a dealer (or, with plasiyer, a staff member) with the password's digest; the session's
    // token goes to oturum when the procedure returns one. Closed by the fixture. Not open when
    // the connection or the login failed; hata() tells why.
    QSqlDatabase istemciBaglantisi(const QString& kod, bool plasiyer = false, int terminal = 1,
                                   const QString& sifre = QStringLiteral("1234"),
                                   QString* oturum = nullptr);
    // A new connection to the copy as the client role (or another), without a login.
    QSqlDatabase istemciBaglantisiOturumsuz(TRol rol = TRol::Istemci);

private:
    bool olustur();
    bool kopyala(QStringList& sablonAyarlari);
    bool ayarlariAktar(const QStringList& sablonAyarlari);
    bool haklariAktar(QSqlDatabase& yonetim);
    bool baglan(QSqlDatabase& db, const QString& baglantiAdi, const QString& veritabani,
                TRol rol = TRol::Sahip) const;
    static void kapatVeSil(const QString& baglantiAdi);

    QString m_host;
    int m_port = 0;
    QString m_kullanici;
    QString m_sifre;
    QString m_istemciKullanici;
    QString m_istemciSifre;
    QString m_varlikKullanici;
    QString m_varlikSifre;
    QString m_sertifika;
    QString m_sablon;
    QString m_veritabani;
    QString m_baglantiAdi;
    QString m_hata;
    QStringList m_ekBaglantilar;
    bool m_acik = false;
    bool m_olusturuldu = false;
};

// Runs a fixed text as it is, unprepared: for a test's own DDL and settings, which the program's
// query helper refuses to run. Throws EDatabaseError with the server's text.
void SqlCalistir(const QSqlDatabase& db, const QString& metin);

// For test classes that keep their copy in a member `m_vt` (empty when no server is configured):
// skips the calling test, as QSKIP must run in the test function itself.
#define VERITABANI_GEREKLI()                                                                       \
    do {                                                                                           \
        if (!m_vt)                                                                                 \
            QSKIP(TTestVeritabani::eksikNedeni());                                                 \
    } while (false)
