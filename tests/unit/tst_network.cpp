#include "core/uUtilities.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// A small HTTP server on loopback; it answers by path and records what it was asked.
class TTestSunucusu : public QObject {
public:
    TTestSunucusu() {
        QObject::connect(&m_dinleyici, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* soket = m_dinleyici.nextPendingConnection()) {
                QObject::connect(soket, &QTcpSocket::readyRead, this,
                                 [this, soket] { oku(soket); });
                QObject::connect(soket, &QTcpSocket::disconnected, soket, &QObject::deleteLater);
            }
        });
    }
    bool baslat() { return m_dinleyici.listen(QHostAddress::LocalHost, 0); }
    QString adres(const QString& yol) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_dinleyici.serverPort()).arg(yol);
    }
    quint16 port() const { return m_dinleyici.serverPort(); }

    QStringList yollar;
    QStringList ajanlar;

private:
    void oku(QTcpSocket* soket) {
        QByteArray& tampon = m_tamponlar[soket];
        tampon += soket->readAll();
        if (!tampon.contains("\r\n\r\n")) {
            return;
        }
        const QList<QByteArray> satirlar = tampon.split('\n');
        const QByteArray yol = satirlar.first().split(' ').value(1);
        for (const QByteArray& satir : satirlar) {
            if (satir.toLower().startsWith("user-agent:")) {
                ajanlar << QString::fromLatin1(satir.mid(11).trimmed());
            }
        }
        yollar << QString::fromLatin1(yol);
        m_tamponlar.remove(soket);
        if (yol == "/yavas") {
            return; // never answers
        }
        QByteArray durum = "200 OK";
        QByteArray govde = "ok";
        QByteArray ekBaslik;
        if (yol == "/yonlendir") {
            durum = "302 Found";
            ekBaslik = "Location: /ok\r\n";
            govde.clear();
        } else if (yol == "/yok") {
            durum = "404 Not Found";
            govde = "yok";
        } else if (yol == "/hata") {
            durum = "500 Internal Server Error";
        } else if (yol == "/ip") {
            govde = "  203.0.113.7\r\n";
        } else if (yol == "/uzun") {
            govde = QByteArray(5000, 'x');
        }
        soket->write("HTTP/1.1 " + durum + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(govde.size()) + "\r\n" + ekBaslik +
                     "Connection: close\r\n\r\n" + govde);
        soket->disconnectFromHost();
    }

    QTcpServer m_dinleyici;
    QHash<QTcpSocket*, QByteArray> m_tamponlar;
};

// A loopback port with nobody listening.
quint16 bosPort() {
    QTcpServer gecici;
    gecici.listen(QHostAddress::LocalHost, 0);
    const quint16 port = gecici.serverPort();
    gecici.close();
    return port;
}

} // namespace

class tst_network : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_sunucu = std::make_unique<TTestSunucusu>();
        QVERIFY(m_sunucu->baslat());
    }
    void cleanup() { m_sunucu.reset(); }

    void urlKontrol_data();
    void urlKontrol();
    void urlKontrolYonlendirmeIzlemez();
    void urlKontrolZamanAsimi();
    void portKontrol();
    void disIPAl_data();
    void disIPAl();

private:
    std::unique_ptr<TTestSunucusu> m_sunucu;
};

void tst_network::urlKontrol_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<bool>("beklenen");
    QTest::newRow("200") << QStringLiteral("/ok") << true;
    QTest::newRow("302") << QStringLiteral("/yonlendir") << true;
    QTest::newRow("404") << QStringLiteral("/yok") << false;
    QTest::newRow("500") << QStringLiteral("/hata") << false;
}

void tst_network::urlKontrol() {
    QFETCH(QString, yol);
    QFETCH(bool, beklenen);
    QCOMPARE(URLKontrol(m_sunucu->adres(yol)), beklenen);
    QCOMPARE(m_sunucu->ajanlar, QStringList{QStringLiteral("InetURL:/1.0")});
}

void tst_network::urlKontrolYonlendirmeIzlemez() {
    // No scheme: http is put in front.
    QVERIFY(URLKontrol(QStringLiteral("127.0.0.1:%1/yonlendir").arg(m_sunucu->port())));
    QVERIFY(URLKontrol(QStringLiteral("HTTP://127.0.0.1:%1/ok").arg(m_sunucu->port())));
    QCOMPARE(m_sunucu->yollar, QStringList({"/yonlendir", "/ok"}));

    QVERIFY(!URLKontrol(QStringLiteral("http://127.0.0.1:%1/").arg(bosPort())));
    QVERIFY(!URLKontrol(QString()));
    QVERIFY(!URLKontrol(QStringLiteral("http://")));
}

void tst_network::urlKontrolZamanAsimi() {
    QElapsedTimer sure;
    sure.start();
    QVERIFY(!URLKontrol(m_sunucu->adres(QStringLiteral("/yavas")), 300));
    QVERIFY(sure.elapsed() < 10000);
}

void tst_network::portKontrol() {
    QVERIFY(PortKontrol(QStringLiteral("127.0.0.1"), m_sunucu->port()));
    QVERIFY(!PortKontrol(QStringLiteral("127.0.0.1"), bosPort()));
    QVERIFY(!PortKontrol(QStringLiteral("127.0.0.1"), 0));
    QVERIFY(!PortKontrol(QStringLiteral("127.0.0.1"), 70000));
    QVERIFY(!PortKontrol(QString(), m_sunucu->port()));
}

void tst_network::disIPAl_data() {
    QTest::addColumn<QString>("adres");
    QTest::addColumn<int>("zamanAsimi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("adres") << QStringLiteral("/ip") << 5000 << QStringLiteral("203.0.113.7");
    QTest::newRow("uzun cevap 20 karakter") << QStringLiteral("/uzun") << 5000 << QString(20, u'x');
    QTest::newRow("404") << QStringLiteral("/yok") << 5000 << QString();
    QTest::newRow("500") << QStringLiteral("/hata") << 5000 << QString();
    QTest::newRow("cevap yok") << QStringLiteral("/yavas") << 300 << QString();
    QTest::newRow("dinleyen yok") << QStringLiteral("http://127.0.0.1:%1/ip").arg(bosPort()) << 5000
                                  << QString();
    QTest::newRow("adres boş") << QStringLiteral("") << 5000 << QString();
    QTest::newRow("http değil") << QStringLiteral("ftp://127.0.0.1/ip") << 5000 << QString();
}

void tst_network::disIPAl() {
    QFETCH(QString, adres);
    QFETCH(int, zamanAsimi);
    QFETCH(QString, beklenen);
    const QString tam = adres.startsWith(u'/') ? m_sunucu->adres(adres) : adres;
    QCOMPARE(DisIPAl(tam, zamanAsimi), beklenen);
}

QTEST_GUILESS_MAIN(tst_network)
#include "tst_network.moc"
