// What 200 approval desks cost the server: each desk is a connection of its own, logged in as a
// sales-support user of the client role, and refreshes its list once a minute as the desk's
// timer does (KILIT 'H'): the orders written since its last read (ap_BekleyenSiparisDegisen),
// and every tenth time the whole list with a new mark (ap_SiparisDegisimIsareti,
// ap_BekleyenSiparis). The desks' refreshes are spread evenly over the minute, and a new order
// of three lines comes in every two seconds all along. 5,000 waiting orders of three lines
// each, one in ten locked, besides the demo's. Every desk read its whole list once before.
//
// The server's CPU is the user and system time of the cluster's processes: the postmaster
// (with the children it has reaped) and every process it started, read from /proc. A minute of
// load between two quiet half-minutes with the desks connected, the baseline; the cost is the
// difference of their shares of one core. B2B_BENCH_ONAY_SANIYE shortens the minute.
#include "BenchOlcumu.h"
#include "BenchVeritabani.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/DemoGirisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

#include <atomic>

#include <optional>
#include <vector>

namespace {

constexpr int Masa = 200;      // desk clients
constexpr int Siparis = 5000;  // waiting orders of the bench's dealer
constexpr double Hedef = 10.0; // % of one core the desks may cost the server
constexpr int TamOkuma = 10;   // the desk reads its whole list every tenth time
constexpr int YeniSiparisMs = 2000;

const QString Program = QStringLiteral("bench_onay_yuk");
const QString OnEk = QStringLiteral("BENCH.ONAYYUK.");
const QString DestekOnEki = QStringLiteral("bench_onay_yuk_");

QString destekKodu(int i) {
    return DestekOnEki + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
}

bool temizle(const QSqlDatabase& sahip) {
    return calistir(sahip, QStringLiteral("DELETE FROM dbo.tb_siparis WHERE CARI_KODU LIKE "
                                          "'BENCH.ONAYYUK.%'"));
}

// Clock ticks the cluster has used so far: the postmaster's own and its reaped children's,
// and those of its living children. -1 when the postmaster cannot be read.
qint64 kumeCpu(qint64 postmaster) {
    const QList<QByteArray> ana = surecDurumu(postmaster);
    if (ana.size() < 15)
        return -1;
    qint64 toplam =
        ana[11].toLongLong() + ana[12].toLongLong() + ana[13].toLongLong() + ana[14].toLongLong();
    const QStringList pidler = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& ad : pidler) {
        bool sayiMi = false;
        const qint64 pid = ad.toLongLong(&sayiMi);
        if (!sayiMi || pid == postmaster)
            continue;
        const QList<QByteArray> a = surecDurumu(pid);
        if (a.size() >= 13 && a[1].toLongLong() == postmaster)
            toplam += a[11].toLongLong() + a[12].toLongLong();
    }
    return toplam;
}

// The postmaster: the parent of the owner connection's server process.
qint64 postmasterBul(const QSqlDatabase& sahip) {
    QSqlQuery q(sahip);
    if (!q.exec(QStringLiteral("SELECT pg_backend_pid()")) || !q.next())
        return -1;
    const QList<QByteArray> a = surecDurumu(q.value(0).toLongLong());
    return a.size() > 1 ? a[1].toLongLong() : -1;
}

void bekle(qint64 ms) {
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

struct TDakika {
    double saniye = 0;    // wall time of the window
    double cpuSaniye = 0; // the cluster's CPU time in it
    double pay() const { return saniye > 0 ? 100.0 * cpuSaniye / saniye : 0; }
};

// A desk's whole read: the mark first, then the list. Returns the rows.
int tamOku(const QSqlDatabase& db, QString& isaret) {
    TSorgu m(db, QStringLiteral("EXEC ap_SiparisDegisimIsareti"));
    m.ac();
    isaret = m.alan(0, "ISARET").toString();
    TSorgu q(db, QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"));
    q.param(QStringLiteral("KILIT"), QStringLiteral("H"));
    q.ac();
    return q.kayitSayisi();
}

// A desk's minute refresh: what was written since its mark. Returns the rows.
int degisenleriOku(const QSqlDatabase& db, QString& isaret) {
    TSorgu q(db, QStringLiteral("EXEC ap_BekleyenSiparisDegisen :KILIT,:ISARET"));
    q.param(QStringLiteral("KILIT"), QStringLiteral("H"));
    q.param(QStringLiteral("ISARET"), isaret);
    q.ac();
    if (q.kayitSayisi() > 0)
        isaret = q.alan(q.kayitSayisi() - 1, "YENI_ISARET").toString();
    return q.kayitSayisi();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int saniye = 60;
    if (qEnvironmentVariableIsSet("B2B_BENCH_ONAY_SANIYE")) {
        bool tamam = false;
        saniye = qEnvironmentVariable("B2B_BENCH_ONAY_SANIYE").toInt(&tamam);
        if (!tamam || saniye < 1) {
            hata() << Program << ": B2B_BENCH_ONAY_SANIYE wants a positive whole number\n";
            return 2;
        }
    }
    const auto sahipBilgisi = benchBaglantiBilgisi(Program);
    const auto istemciBilgisi = benchIstemciBilgisi(Program);
    if (!sahipBilgisi || !istemciBilgisi)
        return 2;
    const QSqlDatabase sahip = benchBaglan(*sahipBilgisi, QStringLiteral("sahip"));
    if (!sahip.isOpen())
        return 1;
    const qint64 postmaster = postmasterBul(sahip);
    if (postmaster <= 0 || kumeCpu(postmaster) < 0) {
        hata() << Program
               << ": the server's processes cannot be read from /proc (the bench "
                  "runs on the server's machine)\n";
        return 1;
    }
    const QString cari = benchBayiKodu(OnEk, 0);
    if (!calistir(sahip, QStringLiteral("SET client_min_messages = warning")) ||
        !benchBayileriKur(sahip, Program, OnEk, 1) || !temizle(sahip))
        return 1;
    // One password hash for every desk's user: hashing costs tens of milliseconds each.
    if (!calistir(sahip,
                  QStringLiteral("INSERT INTO dbo.tb_plasiyer (PLASIYER_GIRIS_KODU, ADI, SIFRE, "
                                 "KULLANICITIPI) SELECT '%1' || lpad(n::text, 3, '0'), "
                                 "'Bench Masa ' || n, s.h, 2 FROM generate_series(0, %2 - 1) n, "
                                 "(SELECT dbo.fn_SifreOzeti(upper(md5('1234'))) AS h) s "
                                 "ON CONFLICT (PLASIYER_GIRIS_KODU) DO UPDATE SET "
                                 "SIFRE = EXCLUDED.SIFRE, KULLANICITIPI = 2")
                      .arg(DestekOnEki)
                      .arg(Masa)) ||
        !calistir(sahip, QStringLiteral("INSERT INTO dbo.tb_siparis (CARI_KODU, KAYIT_CARIKODU, "
                                        "GENEL_TOPLAM, SIPARIS_NOT, KILITLI, KILIT_KULLANICI, "
                                        "KILIT_ACIKLAMA) SELECT '%1', '%1', n, "
                                        "CASE WHEN n % 3 = 0 THEN 'not' ELSE '' END, "
                                        "CASE WHEN n % 10 = 0 THEN 'E' ELSE 'H' END, "
                                        "CASE WHEN n % 10 = 0 THEN '%2' ELSE '' END, "
                                        "CASE WHEN n % 10 = 0 THEN 'bakılıyor' ELSE '' END "
                                        "FROM generate_series(1, %3) n")
                             .arg(cari, destekKodu(0))
                             .arg(Siparis)) ||
        !calistir(sahip, QStringLiteral("INSERT INTO dbo.tb_siparisdetay (SIPARIS_NO, SIRA, "
                                        "CARI_KODU, STOK_KODU, MIKTAR, BRUTFIYAT) SELECT "
                                        "s.SIPARIS_NO, k, s.CARI_KODU, 'BENCH-' || k, 1, 10 "
                                        "FROM dbo.tb_siparis s CROSS JOIN generate_series(1, 3) k "
                                        "WHERE s.CARI_KODU = '%1'")
                             .arg(cari)) ||
        // Done now, so that no autovacuum of these rows falls into a measured minute.
        !calistir(sahip, QStringLiteral("VACUUM ANALYZE dbo.tb_siparis")) ||
        !calistir(sahip, QStringLiteral("VACUUM ANALYZE dbo.tb_siparisdetay")))
        return 1;

    std::vector<QSqlDatabase> masalar;
    for (int i = 0; i < Masa; ++i) {
        QSqlDatabase db = benchBaglan(*istemciBilgisi, QStringLiteral("masa%1").arg(i));
        const TDemoGirisi giris =
            db.isOpen() ? DemoGirisi(db, destekKodu(i), 1, true) : TDemoGirisi{};
        if (!giris.kabul()) {
            hata() << Program << ": desk " << i << " does not log in: SONUC " << giris.sonuc << " "
                   << giris.hata << "\n";
            temizle(sahip);
            return 1;
        }
        masalar.push_back(db);
    }
    std::vector<QString> isaretler(Masa);
    for (int i = 0; i < Masa; ++i) {
        try {
            tamOku(masalar[size_t(i)], isaretler[size_t(i)]);
        } catch (const EHata& e) {
            hata() << Program << ": desk " << i << ": " << e.metin() << "\n";
            temizle(sahip);
            return 1;
        }
    }

    // Orders keep coming in, in the quiet windows as in the loaded one.
    std::atomic<bool> dur{false};
    std::atomic<int> yeniSiparis{0};
    QThread* yazar = QThread::create([&] {
        const QSqlDatabase db = benchBaglan(*sahipBilgisi, QStringLiteral("yazar"));
        while (db.isOpen() && !dur) {
            if (calistir(db, QStringLiteral("WITH s AS (INSERT INTO dbo.tb_siparis (CARI_KODU, "
                                            "KAYIT_CARIKODU, GENEL_TOPLAM, SIPARIS_NOT) VALUES "
                                            "('%1', '%1', 30, '') RETURNING SIPARIS_NO, CARI_KODU) "
                                            "INSERT INTO dbo.tb_siparisdetay (SIPARIS_NO, SIRA, "
                                            "CARI_KODU, STOK_KODU, MIKTAR, BRUTFIYAT) SELECT "
                                            "s.SIPARIS_NO, k, s.CARI_KODU, 'BENCH-' || k, 1, 10 "
                                            "FROM s CROSS JOIN generate_series(1, 3) k")
                                 .arg(cari)))
                ++yeniSiparis;
            for (int t = 0; t < YeniSiparisMs / 100 && !dur; ++t)
                QThread::msleep(100);
        }
    });
    yazar->start();

    const qint64 pencereMs = qint64(saniye) * 1000;

    // The baseline: every desk connected, none refreshing; half before the load and half after
    // it, so that background work of the server falls on both sides alike.
    TDakika bos;
    const auto sessiz = [&](qint64 sure) {
        QElapsedTimer saat;
        const qint64 once = kumeCpu(postmaster);
        saat.start();
        bekle(sure);
        bos.saniye += double(saat.nsecsElapsed()) / 1e9;
        bos.cpuSaniye += tikSaniye(kumeCpu(postmaster) - once);
    };
    sessiz(pencereMs / 2);

    // The load: desk i refreshes at i / Masa of the window, so the refreshes come evenly.
    TDakika yuk;
    std::vector<double> ms;
    std::vector<double> tamMs;
    std::vector<double> degisenMs;
    int satirlar = 0;
    int degisenSatir = 0;
    int hatalar = 0;
    {
        QElapsedTimer saat;
        const qint64 once = kumeCpu(postmaster);
        saat.start();
        for (int i = 0; i < Masa; ++i) {
            bekle(pencereMs * i / Masa - saat.elapsed());
            QElapsedTimer s;
            s.start();
            const bool tam = i % TamOkuma == 0;
            try {
                if (tam)
                    satirlar = tamOku(masalar[size_t(i)], isaretler[size_t(i)]);
                else
                    degisenSatir += degisenleriOku(masalar[size_t(i)], isaretler[size_t(i)]);
            } catch (const EHata& e) {
                if (hatalar++ == 0)
                    hata() << Program << ": " << e.metin() << "\n";
            }
            ms.push_back(double(s.nsecsElapsed()) / 1e6);
            (tam ? tamMs : degisenMs).push_back(ms.back());
        }
        bekle(pencereMs - saat.elapsed());
        yuk.saniye = double(saat.nsecsElapsed()) / 1e9;
        yuk.cpuSaniye = tikSaniye(kumeCpu(postmaster) - once);
    }
    sessiz(pencereMs - pencereMs / 2);
    dur = true;
    yazar->wait();
    delete yazar;
    QSqlDatabase::removeDatabase(QStringLiteral("yazar"));
    masalar.clear();
    for (int i = 0; i < Masa; ++i)
        QSqlDatabase::removeDatabase(QStringLiteral("masa%1").arg(i));
    temizle(sahip);

    // The refreshes' own CPU: the load window's less what the quiet rate would have used in
    // it; as a share of one core at Masa refreshes a minute, whatever the window's real length
    // (a slow refresh delays the next one's start).
    const double bosHiz = bos.saniye > 0 ? bos.cpuSaniye / bos.saniye : 0;
    const double ek = yuk.cpuSaniye - bosHiz * yuk.saniye;
    const double herBiri = ms.empty() ? 0 : ek / double(ms.size());
    const double maliyet = 100.0 * herBiri * Masa / 60.0;
    QTextStream cikti(stdout);
    cikti << "### " << Masa << " approval desks refreshing once a minute\n\n";
    cikti << Masa
          << " connections of the client role, each logged in as a sales-support user of its "
             "own, each refreshing once in the "
          << saniye
          << " s window, spread evenly, as the desk's timer does (KILIT 'H', every row read): "
             "the orders written since its last read, every tenth desk the whole list with a "
             "new mark; "
          << Siparis
          << " waiting orders of three lines each (one in ten locked) besides the demo's, and a "
             "new order every "
          << YeniSiparisMs / 1000 << " s all along (" << yeniSiparis.load()
          << " in this run). CPU: "
             "user and system time of every process of the cluster, from /proc; the baseline is "
             "the desks connected and quiet, half before the load and half after it. The desks "
             "refresh from one thread, so a refresh slower than its slot delays the next: the "
             "cost is the refreshes' CPU scaled to "
          << Masa << " a minute.\n\n";
    cikti << "| Window | s | refreshes | server CPU s | share of one core |\n"
             "|---|---|---|---|---|\n";
    cikti << "| desks connected, quiet | " << sayi(bos.saniye) << " | 0 | "
          << sayi(bos.cpuSaniye, 2) << " | " << sayi(bos.pay(), 2) << " % |\n";
    cikti << "| desks refreshing | " << sayi(yuk.saniye) << " | " << ms.size() << " | "
          << sayi(yuk.cpuSaniye, 2) << " | " << sayi(yuk.pay(), 2) << " % |\n";
    cikti << "| cost of " << Masa << " refreshes a minute | | | " << sayi(ek, 2) << " ("
          << sayi(1000.0 * herBiri) << " ms each) | " << sayi(maliyet, 2) << " % |\n\n";
    cikti << "| Refresh under load | n | rows | p50 ms | p95 ms | max ms |\n"
             "|---|---|---|---|---|---|\n";
    cikti << "| orders written since the last read | " << degisenMs.size() << " | " << degisenSatir
          << " in all | " << sayi(yuzdelik(degisenMs, 50)) << " | " << sayi(yuzdelik(degisenMs, 95))
          << " | " << sayi(yuzdelik(degisenMs, 100)) << " |\n";
    cikti << "| whole list with a new mark | " << tamMs.size() << " | " << satirlar << " | "
          << sayi(yuzdelik(tamMs, 50)) << " | " << sayi(yuzdelik(tamMs, 95)) << " | "
          << sayi(yuzdelik(tamMs, 100)) << " |\n";
    const bool tamam = hatalar == 0 && satirlar >= Siparis * 9 / 10 && degisenSatir > 0;
    cikti << "\n| Target | Result |\n|---|---|\n";
    cikti << "| every refresh answered with the waiting orders | " << sonuc(tamam);
    if (hatalar > 0)
        cikti << " (" << hatalar << " failed)";
    cikti << " |\n";
    cikti << "| the desks cost the server <= " << sayi(Hedef, 0) << " % of one core | "
          << sayi(maliyet, 2) << " %: " << sonuc(maliyet <= Hedef) << " |\n\n";
    return tamam && maliyet <= Hedef ? 0 : 1;
}
