#pragma once

#include "core/TProperties.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

class QTimer;
class TProgramUser;
class TVarlikIstemcisi;

// Login result codes.
namespace GirisSonucu {
constexpr int Kabul = 0;
constexpr int BaglantiYok = 1;  // the company database could not be opened
constexpr int TanimHatasi = 2;  // the user's definitions on the server are wrong
constexpr int SunucuYok = 3;    // the database machine is unreachable
constexpr int GirisYasak = 6;   // this user code may not log in
constexpr int SifreYanlis = 7;  // wrong password
constexpr int TerminalYok = 8;  // the login procedure returned no row
constexpr int SertifikaYok = 9; // no usable CA file to verify the server with
} // namespace GirisSonucu

// The rights of a dealer's terminal; every flag true when the server has no row.
struct TCariYetkileri {
    bool SIPARIS_GECME = true;
    bool ARAMA_YAPSIN = true;
    bool HAREKET_GORME = true;
    bool YASLANDIRMA_GORME = true;
    bool POS_KULLANIM = true;
    bool BEKLEMEVRAK_GORME = true;
    bool ENCOKSATAN_GORME = true;
    bool REPXPERT_GORME = true;
    bool RESIM_GOSTER = true;
    bool MUADIL_GOSTER = true;
    bool MIKTAR_GOSTERME = false;
    bool bulundu = false;
};

// Owns the two database connections, the presence client and its timer.
class TDataListeModul : public QObject {
    Q_OBJECT
public:
    static constexpr int ZamanAsimiSaniye = 5;

    explicit TDataListeModul(QObject* parent = nullptr);
    ~TDataListeModul() override;

    QSqlDatabase dbSirket() const;
    QSqlDatabase dbNetsis() const;

    // Closes the company connection if open and opens it with these values; throws
    // EDatabaseError with the server's text when it cannot, or with the reason the CA file
    // cannot be used.
    void sirketBaglantisiniAc(const TBaglantiBilgisi& bilgi);
    void sirketBaglantisiniKapat();
    bool sirketBagliMi() const;
    const TBaglantiBilgisi& sirketBilgisi() const { return m_sirketBilgisi; }

    void netsisBaglantisiniAc(const TBaglantiBilgisi& bilgi);

    // Reopens the company connection with the same values and binds it to the session of the
    // last login; false when it cannot open or the server no longer knows the session.
    bool BaglantiKontrol();

    // Opens the company database under the user's name and runs the login procedure; fills
    // the user from its answer. `girisModu` 0 is a sales representative, 1 a dealer. Errors of
    // the procedure itself (and an unreadable port) are thrown.
    int KullaniciGirisTest(TProperties& ayarlar, TProgramUser& kullanici,
                           const QString& kullaniciKodu, const QString& kullaniciSifre,
                           int girisModu, bool kontrol);
    // The connection number of the last accepted login; sent back at logout.
    int baglantiID() const { return m_baglantiID; }
    // Why the last login could not use the CA file (GirisSonucu::SertifikaYok).
    const QString& sertifikaHatasi() const { return m_sertifikaHatasi; }
    // The session token of the last accepted login, empty otherwise. It only binds a reopened
    // connection and announces the user: never logged or written anywhere.
    const QString& oturum() const { return m_oturum; }
    // Ends the session of the login on the server ("exec ap_Logout :ID"); the token is
    // forgotten even when the server cannot be told.
    void Logout();
    // The rights of a dealer's terminal.
    TCariYetkileri CariYetkileri(const QString& cariKod, int terminalNo);

    // The presence client and its keep-alive timer.
    TVarlikIstemcisi* TCPClient() const { return m_tcpClient; }
    QTimer* tmrKontrol() const { return m_tmrKontrol; }

    // Opens a named connection with the common timeouts; shared with short-lived connections.
    static void baglantiyiAc(QSqlDatabase& db, const TBaglantiBilgisi& bilgi);

private:
    // The presence announce carries the same token, so both forget it together.
    void oturumuUnut();

    QString m_sirketAdi;
    QString m_netsisAdi;
    TBaglantiBilgisi m_sirketBilgisi;
    int m_baglantiID = 0;
    QString m_sertifikaHatasi;
    QString m_oturum;
    TVarlikIstemcisi* m_tcpClient;
    QTimer* m_tmrKontrol;
};
