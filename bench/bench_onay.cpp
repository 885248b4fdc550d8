// The approval desk's refresh (ap_BekleyenSiparis, as the desk's timer and "Yenile" run it)
// with 5,000 waiting orders of three lines each, one in ten locked: the whole list and the list
// without locked orders, each on a sales-support session of the client role.
//
// The target is the procedure's own time: the call on loopback (TLS included) with every row
// made on the server and counted there. The round trip with every row sent and read into the
// client's rows is shown beside it: what the desk waits for on a full refresh.
// The owner's connection makes the bench's dealer, its support user and its orders, and takes
// the orders out again.
#include "BenchOlcumu.h"
#include "BenchVeritabani.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/DemoGirisi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int Siparis = 5000;  // waiting orders of the bench's dealer
constexpr int Tekrar = 30;     // timed refreshes of each kind, after one warm-up
constexpr double Hedef = 50.0; // ms, p95 of a refresh

const QString Program = QStringLiteral("bench_onay");
const QString OnEk = QStringLiteral("BENCH.ONAY.");
const QString Destek = QStringLiteral("bench_onay_destek");

bool temizle(const QSqlDatabase& sahip) {
    return calistir(sahip, QStringLiteral("DELETE FROM dbo.tb_siparis WHERE CARI_KODU LIKE "
                                          "'BENCH.ONAY.%'"));
}

struct TOlcum {
    std::vector<double> ms;
    int satirlar = 0;
    double sunucuCpuMs = std::nan(""); // the server process's CPU per refresh
    double istemciCpuMs = 0;           // this thread's CPU per refresh: the client's reading
};

// CPU time the server process `pid` has used, in ms; NaN when /proc does not show it.
double sunucuCpu(qint64 pid) {
    const QList<QByteArray> a = surecDurumu(pid);
    if (a.size() < 13)
        return std::nan("");
    return 1000.0 * tikSaniye(a[11].toLongLong() + a[12].toLongLong());
}

double isParcacigiCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// `metin` with its one parameter, if any, set to `kilit`; `pid` is the client connection's
// server process.
std::optional<TOlcum> olc(const QSqlDatabase& istemci, qint64 pid, const QString& metin,
                          const QVariant& kilit) {
    TOlcum o;
    double sunucuOnce = 0;
    double istemciOnce = 0;
    for (int t = 0; t <= Tekrar; ++t) {
        if (t == 1) {
            sunucuOnce = sunucuCpu(pid);
            istemciOnce = isParcacigiCpu();
        }
        try {
            QElapsedTimer saat;
            saat.start();
            TSorgu q(istemci, metin);
            if (!q.parametreAdlari().isEmpty())
                q.param(q.parametreAdlari().first(), kilit);
            q.ac();
            const double ms = double(saat.nsecsElapsed()) / 1e6;
            if (t > 0)
                o.ms.push_back(ms);
            o.satirlar = q.kolonlar().contains(QStringLiteral("n")) ? q.alan(0, "n").toInt()
                                                                    : q.kayitSayisi();
        } catch (const EHata& e) {
            hata() << Program << ": " << e.metin() << "\n";
            return std::nullopt;
        }
    }
    o.sunucuCpuMs = (sunucuCpu(pid) - sunucuOnce) / Tekrar;
    o.istemciCpuMs = (isParcacigiCpu() - istemciOnce) / Tekrar;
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
    if (!calistir(sahip,
                  QStringLiteral("INSERT INTO dbo.tb_plasiyer (PLASIYER_GIRIS_KODU, ADI, SIFRE, "
                                 "KULLANICITIPI) VALUES ('%1', 'Bench Destek', "
                                 "dbo.fn_SifreOzeti(upper(md5('1234'))), 2) ON CONFLICT "
                                 "(PLASIYER_GIRIS_KODU) DO NOTHING")
                      .arg(Destek)) ||
        !calistir(sahip, QStringLiteral("INSERT INTO dbo.tb_siparis (CARI_KODU, KAYIT_CARIKODU, "
                                        "GENEL_TOPLAM, SIPARIS_NOT, KILITLI, KILIT_KULLANICI, "
                                        "KILIT_ACIKLAMA) SELECT '%1', '%1', n, "
                                        "CASE WHEN n % 3 = 0 THEN 'not' ELSE '' END, "
                                        "CASE WHEN n % 10 = 0 THEN 'E' ELSE 'H' END, "
                                        "CASE WHEN n % 10 = 0 THEN '%2' ELSE '' END, "
                                        "CASE WHEN n % 10 = 0 THEN 'bakılıyor' ELSE '' END "
                                        "FROM generate_series(1, %3) n")
                             .arg(cari, Destek)
                             .arg(Siparis)) ||
        !calistir(sahip, QStringLiteral("INSERT INTO dbo.tb_siparisdetay (SIPARIS_NO, SIRA, "
                                        "CARI_KODU, STOK_KODU, MIKTAR, BRUTFIYAT) SELECT "
                                        "s.SIPARIS_NO, k, s.CARI_KODU, 'BENCH-' || k, 1, 10 "
                                        "FROM dbo.tb_siparis s CROSS JOIN generate_series(1, 3) k "
                                        "WHERE s.CARI_KODU = '%1'")
                             .arg(cari)) ||
        !calistir(sahip, QStringLiteral("ANALYZE dbo.tb_siparis")) ||
        !calistir(sahip, QStringLiteral("ANALYZE dbo.tb_siparisdetay")))
        return 1;

    const TDemoGirisi giris = DemoGirisi(istemci, Destek, 1, true);
    if (!giris.kabul()) {
        hata() << Program << ": login: SONUC " << giris.sonuc << " " << giris.hata << "\n";
        temizle(sahip);
        return 1;
    }
    // The client connection's server process, for its CPU time: the other connection of this
    // program.
    qint64 pid = 0;
    {
        QSqlQuery q(sahip);
        if (q.exec(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE application_name = "
                                  "'%1' AND pid <> pg_backend_pid()")
                       .arg(Program)) &&
            q.next())
            pid = q.value(0).toLongLong();
        if (q.next())
            pid = 0; // another run of this bench: its process is not told apart
    }
    const QString cagri = QStringLiteral("EXEC ap_BekleyenSiparis :KILIT");
    const auto hepsi = olc(istemci, pid, cagri, QVariant(QMetaType::fromType<QString>()));
    const auto serbest = hepsi ? olc(istemci, pid, cagri, QStringLiteral("H")) : std::nullopt;
    // The procedure's own time: the same lists counted where they are made, no rows sent.
    const QString sayim =
        QStringLiteral("SELECT count(*) AS n FROM dbo.ap_BekleyenSiparis(:KILIT)");
    const auto sunucuHepsi =
        serbest ? olc(istemci, pid, sayim, QVariant(QMetaType::fromType<QString>())) : std::nullopt;
    const auto sunucuSerbest =
        sunucuHepsi ? olc(istemci, pid, sayim, QStringLiteral("H")) : std::nullopt;
    temizle(sahip);
    if (!hepsi || !serbest || !sunucuHepsi || !sunucuSerbest)
        return 1;

    QTextStream cikti(stdout);
    cikti << "### Refreshing the approval desk: ap_BekleyenSiparis, " << Siparis
          << " waiting orders\n\n";
    cikti << "A sales-support session of the client role; " << Siparis
          << " waiting orders of three lines each (one in ten locked) besides the demo's; "
          << Tekrar
          << " calls of each kind after a warm-up, on loopback (TLS). The procedure: every row "
             "made and counted on the server. The full refresh: every row sent and read into the "
             "client's rows, as the desk's \"Yenile\" reads them.\n\n";
    cikti << "The CPU columns are the mean per refresh of the server process serving the "
             "connection and of the client's thread reading the rows: the round trip's work, "
             "which the machine's other load sways far less than the wall times.\n\n";
    cikti << "| List | n | rows | p50 ms | p95 ms | max ms | server CPU ms | client CPU ms |\n"
             "|---|---|---|---|---|---|---|---|\n";
    const auto satir = [&](const QString& ad, const TOlcum& o) {
        cikti << "| " << ad << " | " << o.ms.size() << " | " << o.satirlar << " | "
              << sayi(yuzdelik(o.ms, 50)) << " | " << sayi(yuzdelik(o.ms, 95)) << " | "
              << sayi(yuzdelik(o.ms, 100)) << " | " << sayi(o.sunucuCpuMs) << " | "
              << sayi(o.istemciCpuMs) << " |\n";
    };
    satir(QStringLiteral("procedure, every order (KILIT NULL)"), *sunucuHepsi);
    satir(QStringLiteral("procedure, locked ones left out (KILIT 'H')"), *sunucuSerbest);
    satir(QStringLiteral("full refresh, every order"), *hepsi);
    satir(QStringLiteral("full refresh, locked ones left out"), *serbest);
    const double p95 = std::max(yuzdelik(sunucuHepsi->ms, 95), yuzdelik(sunucuSerbest->ms, 95));
    const bool tamam = hepsi->satirlar >= Siparis && serbest->satirlar < hepsi->satirlar &&
                       sunucuHepsi->satirlar == hepsi->satirlar &&
                       sunucuSerbest->satirlar == serbest->satirlar;
    cikti << "\n| Target | Result |\n|---|---|\n";
    cikti << "| every waiting order listed, locked ones left out on 'H' | " << sonuc(tamam)
          << " |\n";
    cikti << "| ap_BekleyenSiparis p95 <= " << sayi(Hedef, 0) << " ms | " << sayi(p95)
          << " ms: " << sonuc(p95 <= Hedef) << " |\n\n";
    return tamam && p95 <= Hedef ? 0 : 1;
}
