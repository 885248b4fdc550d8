#pragma once

#include "core/TProperties.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

class QTcpSocket;
class QTimer;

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
    // EDatabaseError with the server's text when it cannot.
    void sirketBaglantisiniAc(const TBaglantiBilgisi& bilgi);
    void sirketBaglantisiniKapat();
    bool sirketBagliMi() const;
    const TBaglantiBilgisi& sirketBilgisi() const { return m_sirketBilgisi; }

    void netsisBaglantisiniAc(const TBaglantiBilgisi& bilgi);

    // Reopens the company connection with the same values; false when it cannot.
    bool BaglantiKontrol();

    QTcpSocket* TCPClient() const { return m_tcpClient; }
    QTimer* tmrKontrol() const { return m_tmrKontrol; }

    // Opens a named connection with the common timeouts; shared with short-lived connections.
    static void baglantiyiAc(QSqlDatabase& db, const TBaglantiBilgisi& bilgi);

private:
    QString m_sirketAdi;
    QString m_netsisAdi;
    TBaglantiBilgisi m_sirketBilgisi;
    QTcpSocket* m_tcpClient;
    QTimer* m_tmrKontrol;
};
