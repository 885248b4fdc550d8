// Storing an order of 100 lines as the program does (TSiparisKaydedici calling
// ap_SiparisKaydetDepo on a logged-in client connection): the basket filled through the
// program's TSepetYazici, then the store timed. Baseline: an order of one line, the store's
// fixed cost.
//
// Server time is taken as the round trip of the call on loopback (TLS included), an upper
// bound of what the server spends: run-bench loads no statement statistics
// (pg_stat_statements), and the round trip is what the user waits for.
//
// The owner's connection (B2B_PGUSER) makes the bench's dealer; the calls run as the client
// role (B2B_PGCLIENTUSER). Prints a Markdown table; its orders, basket rows and request ids are
// taken out again.
#include "BenchOlcumu.h"
#include "BenchVeritabani.h"
#include "sepetkaydi/TSepetYazici.h"
#include "core/Hatalar.h"
#include "orders/TSiparisKaydedici.h"
#include "support/DemoGirisi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int Kalem = 100;      // lines of the measured order
constexpr int Tekrar = 30;      // timed stores of each size, after one warm-up
constexpr double Hedef = 100.0; // ms, p95 of the 100-line store

const QString Program = QStringLiteral("bench_siparis");
const QString OnEk = QStringLiteral("BENCH.SIPARIS.");

bool temizle(const QSqlDatabase& sahip) {
    return calistir(sahip, QStringLiteral("DELETE FROM dbo.tb_siparis WHERE CARI_KODU LIKE "
                                          "'BENCH.SIPARIS.%'")) &&
           calistir(sahip, QStringLiteral("DELETE FROM dbo.tb_sepet WHERE CARI_KODU LIKE "
                                          "'BENCH.SIPARIS.%'")) &&
           calistir(sahip, QStringLiteral("DELETE FROM dbo.tb_istek WHERE CARI_KOD LIKE "
                                          "'BENCH.SIPARIS.%'"));
}

struct TOlcum {
    std::vector<double> ms;
    int satirlar = 0; // lines of the last order, as stored
};

// Tekrar + 1 orders of `kalem` lines each, every one from products of its own; the first is not
// timed. Answers nothing when a call fails.
std::optional<TOlcum> olc(const QSqlDatabase& istemci, const QSqlDatabase& sahip,
                          const TSiparisKaydedici& kaydedici, const QString& cari,
                          const QStringList& urunler, int& sonraki, int kalem) {
    TOlcum o;
    TSiparisIstegi istek;
    istek.cariKodu = cari;
    istek.plasiyerMi = QStringLiteral("H");
    istek.terminalNo = 1;
    istek.tumu = true;
    istek.sevkTipi = QStringLiteral("BVAR");
    istek.sevkFirma = QStringLiteral("Kargo");
    istek.subeKodu = QStringLiteral("0");
    istek.depoKodu = 1;
    istek.gonderenId = cari;
    for (int t = 0; t <= Tekrar; ++t) {
        try {
            for (int i = 0; i < kalem; ++i) {
                TSepetYazici::TSatir satir;
                satir.miktar = 1 + (i % 5);
                TSepetYazici::Ekle(istemci, cari, urunler.at(sonraki++ % urunler.size()), satir);
            }
            istek.talepId = TSiparisKaydedici::YeniTalepId();
            QElapsedTimer saat;
            saat.start();
            const TSiparisCevabi c = kaydedici.Kaydet(istek);
            const double ms = double(saat.nsecsElapsed()) / 1e6;
            if (t > 0)
                o.ms.push_back(ms);
            QSqlQuery q(sahip);
            q.prepare(QStringLiteral("SELECT count(*) FROM dbo.tb_siparisdetay WHERE "
                                     "SIPARIS_NO = ?"));
            q.addBindValue(c.siparisNo);
            if (!q.exec() || !q.next()) {
                hata() << Program << ": " << q.lastError().text() << "\n";
                return std::nullopt;
            }
            o.satirlar = q.value(0).toInt();
        } catch (const EHata& e) {
            hata() << Program << ": " << e.metin() << "\n";
            return std::nullopt;
        }
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QSqlDatabase sahip;
    QSqlDatabase istemci;
    if (const int kod = benchSahipVeIstemci(Program, sahip, istemci))
        return kod;
    const QString cari = benchBayiKodu(OnEk, 0);
    if (!calistir(sahip, QStringLiteral("SET client_min_messages = warning")) ||
        !benchBayileriKur(sahip, Program, OnEk, 1) || !temizle(sahip))
        return 1;

    QSqlQuery q(sahip);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM dbo.TBLSTSABIT")) || !q.next())
        return 1;
    const qlonglong urunSayisi = q.value(0).toLongLong();
    // Priced products spread over the catalogue, the same on every run, none twice.
    QStringList urunler;
    if (!q.exec(QStringLiteral("SELECT STOK_KODU FROM dbo.TB_URUNOZET WHERE LISTE > 0 ORDER BY "
                               "md5(STOK_KODU) LIMIT %1")
                    .arg((Tekrar + 1) * (Kalem + 1)))) {
        hata() << Program << ": " << q.lastError().text() << "\n";
        return 1;
    }
    while (q.next())
        urunler << q.value(0).toString();
    if (urunler.size() < Kalem) {
        hata() << Program << ": too few priced products: " << urunler.size() << "\n";
        return 1;
    }

    const TDemoGirisi giris = DemoGirisi(istemci, cari, 1);
    if (!giris.kabul()) {
        hata() << Program << ": login: SONUC " << giris.sonuc << " " << giris.hata << "\n";
        return 1;
    }
    // Loopback does not drop connections here: no reconnect.
    const TSiparisKaydedici kaydedici(istemci, {});
    int sonraki = 0;
    const auto buyuk = olc(istemci, sahip, kaydedici, cari, urunler, sonraki, Kalem);
    const auto tek =
        buyuk ? olc(istemci, sahip, kaydedici, cari, urunler, sonraki, 1) : std::nullopt;
    temizle(sahip);
    if (!buyuk || !tek)
        return 1;

    const double p95 = yuzdelik(buyuk->ms, 95);
    QTextStream cikti(stdout);
    cikti << "### Storing an order: ap_SiparisKaydetDepo, " << Kalem << " lines ("
          << QLocale::c().toString(urunSayisi) << " products)\n\n";
    cikti << "The program's store (TSiparisKaydedici) on a dealer's logged-in client connection, "
             "the basket filled through TSepetYazici with products of its own each time; "
          << Tekrar
          << " stores of each size after a warm-up. Time: the call's round trip on loopback "
             "(TLS), an upper bound of the server's time. Baseline: an order of one line.\n\n";
    cikti << "| Order | n | lines stored | p50 ms | p95 ms | max ms |\n|---|---|---|---|---|---|\n";
    const auto satir = [&](const QString& ad, const TOlcum& o) {
        cikti << "| " << ad << " | " << o.ms.size() << " | " << o.satirlar << " | "
              << sayi(yuzdelik(o.ms, 50)) << " | " << sayi(yuzdelik(o.ms, 95)) << " | "
              << sayi(yuzdelik(o.ms, 100)) << " |\n";
    };
    satir(QStringLiteral("%1 lines").arg(Kalem), *buyuk);
    satir(QStringLiteral("baseline: 1 line"), *tek);
    const bool tamam = buyuk->satirlar == Kalem && tek->satirlar == 1;
    cikti << "\n| Target | Result |\n|---|---|\n";
    cikti << "| every line stored | " << (tamam ? "pass" : "FAIL") << " |\n";
    cikti << "| " << Kalem << "-line store p95 <= " << sayi(Hedef, 0) << " ms | " << sayi(p95)
          << " ms: " << (p95 <= Hedef ? "pass" : "FAIL") << " |\n";
    cikti << "| " << Kalem << " lines vs 1 line (p50) | "
          << sayi(yuzdelik(buyuk->ms, 50) / yuzdelik(tek->ms, 50), 1) << "× |\n\n";
    return tamam && p95 <= Hedef ? 0 : 1;
}
