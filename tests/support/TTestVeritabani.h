#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "core/uDataListeModul.h"

// A private copy of the test template database for one test (or one test class).
// scripts/run-tests provides the server through the B2B_PG* variables:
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
    TTestVeritabani();
    ~TTestVeritabani();
    TTestVeritabani(const TTestVeritabani&) = delete;
    TTestVeritabani& operator=(const TTestVeritabani&) = delete;

    // Whether the environment names a server and a template.
    static bool hazir();
    static const char* eksikNedeni();

    // False when the copy could not be made; hata() tells why.
    bool acik() const { return m_acik; }
    const QString& hata() const { return m_hata; }

    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString kullanici() const { return m_kullanici; }
    QString sifre() const { return m_sifre; }
    QString veritabaniAdi() const { return m_veritabani; }
    // The same values for the program's own connection code.
    TBaglantiBilgisi baglantiBilgisi(const QString& uygulamaAdi = QString()) const;

    // An open connection to the copy, owned by the fixture. Do not keep copies of it beyond
    // the fixture's life.
    QSqlDatabase db() const;
    QString baglantiAdi() const { return m_baglantiAdi; }

private:
    bool olustur();
    bool kopyala(QStringList& sablonAyarlari);
    bool ayarlariAktar(const QStringList& sablonAyarlari);
    bool baglan(QSqlDatabase& db, const QString& baglantiAdi, const QString& veritabani) const;
    static void kapatVeSil(const QString& baglantiAdi);

    QString m_host;
    int m_port = 0;
    QString m_kullanici;
    QString m_sifre;
    QString m_sablon;
    QString m_veritabani;
    QString m_baglantiAdi;
    QString m_hata;
    bool m_acik = false;
    bool m_olusturuldu = false;
};

// For test classes that keep their copy in a member `m_vt` (empty when no server is configured):
// skips the calling test, as QSKIP must run in the test function itself.
#define VERITABANI_GEREKLI()                                                                       \
    do {                                                                                           \
        if (!m_vt)                                                                                 \
            QSKIP(TTestVeritabani::eksikNedeni());                                                 \
    } while (false)
