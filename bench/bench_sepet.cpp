// The basket as the program uses it: through the client role, logged in with a real session,
// every call an "EXEC ..." through TSorgu. (a) opening a basket of 500 lines with its totals
// (ap_Sepet), (b) filling that basket one product at a time (ap_SepetEkle), (c) 8 sessions at
// once adding the most popular product to baskets of different customers.
//
// The owner's connection (B2B_PGUSER) makes the bench's own representatives and customers; the
// calls run as the client role (B2B_PGCLIENTUSER). Prints Markdown tables. The basket rows it
// writes are taken out again.
#include "BenchOlcumu.h"
#include "BenchVeritabani.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/DemoGirisi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <latch>
#include <optional>
#include <thread>
#include <vector>

namespace {

constexpr int Kalem = 500;              // lines of the opened basket, adds of (b)
constexpr int AcmaTekrar = 30;          // timed openings of (a)
constexpr int Baglanti = 8;             // sessions of (c)
constexpr int BaglantiBasinaCari = 250; // customers each session of (c) adds the product for
constexpr int Tekrar = 3;               // timed runs of (c); their median counts
constexpr double HedefAcma = 30.0;      // ms, p95 of ap_Sepet on the server
constexpr double HedefEkleme = 10.0;    // ms, p95 of one ap_SepetEkle as the client calls it

const QString Program = QStringLiteral("bench_sepet");
const QString Cari = QStringLiteral("BENCH.SEPET.A");
// "BENCH.SEPET.<session>.<n>": the customers of (c).
const QString CokluOnEk = QStringLiteral("BENCH.SEPET.");

// The representatives (a code of their own, no customer codes: they work for every customer)
// and customers of the bench, made once; every password is "1234".
bool hazirla(QSqlDatabase& db) {
    return calistir(db, QStringLiteral("SET client_min_messages = warning")) &&
           calistir(db,
                    QStringLiteral(
                        "INSERT INTO dbo.tb_plasiyer (PLASIYER_GIRIS_KODU, PLASIYER_KODU, ADI, "
                        "SIFRE, KULLANICITIPI) SELECT 'bench_sepet_' || n, 'PBENCH', 'Bench', "
                        "dbo.fn_SifreOzeti(upper(md5('1234'))), 1 FROM generate_series(0, %1) n "
                        "ON CONFLICT (PLASIYER_GIRIS_KODU) DO UPDATE SET SIFRE = EXCLUDED.SIFRE, "
                        "PLASIYER_KODU = EXCLUDED.PLASIYER_KODU, GIRIS_IZNI = true")
                        .arg(Baglanti - 1)) &&
           calistir(db, QStringLiteral("DELETE FROM dbo.tb_plasiyer_cari WHERE "
                                       "PLASIYER_GIRIS_KODU LIKE 'bench\\_sepet\\_%'")) &&
           calistir(db, QStringLiteral("INSERT INTO dbo.tb_carisabit (CARI_KOD, CARI_ISIM, "
                                       "KOSUL_KODU, GRUBU) VALUES ('%1', 'Bench Sepet', 'K1', "
                                       "'BAYİ') ON CONFLICT DO NOTHING")
                            .arg(Cari)) &&
           calistir(db, QStringLiteral("INSERT INTO dbo.tb_carisabit (CARI_KOD, CARI_ISIM, "
                                       "KOSUL_KODU, GRUBU) SELECT '%1' || b || '.' || n, "
                                       "'Bench Sepet', 'K1', 'BAYİ' FROM generate_series(0, %2) b, "
                                       "generate_series(0, %3) n ON CONFLICT DO NOTHING")
                            .arg(CokluOnEk)
                            .arg(Baglanti - 1)
                            .arg(BaglantiBasinaCari - 1));
}

bool sepetleriBosalt(QSqlDatabase& db) {
    return calistir(db, QStringLiteral("DELETE FROM dbo.tb_sepet WHERE CARI_KODU LIKE "
                                       "'BENCH.SEPET.%'"));
}

// A client-role connection logged in as the bench's representative `sira`.
bool girisYap(QSqlDatabase& db, int sira, QString& neden) {
    const TDemoGirisi g = DemoGirisi(db, QStringLiteral("bench_sepet_%1").arg(sira), 1, true);
    if (!g.kabul())
        neden = QStringLiteral("login: SONUC %1 %2").arg(g.sonuc).arg(g.hata);
    return g.kabul();
}

void ekle(const QSqlDatabase& db, const QString& cari, const QString& urun) {
    TSorgu q(db, QStringLiteral("EXEC ap_SepetEkle :CARI_KODU,:STOK_KODU,:MIKTAR,:CEP_ISK,:SP_NOT,"
                                ":OZELFIYAT"));
    q.param(QStringLiteral("CARI_KODU"), cari)
        .param(QStringLiteral("STOK_KODU"), urun)
        .param(QStringLiteral("MIKTAR"), 1.0)
        .param(QStringLiteral("CEP_ISK"), 0.0)
        .param(QStringLiteral("SP_NOT"), QString())
        .param(QStringLiteral("OZELFIYAT"), 0.0);
    q.ac();
}

// ap_Sepet for the whole basket, as the basket page opens it; the rows it returned.
int sepetAc(const QSqlDatabase& db) {
    TSorgu q(db,
             QStringLiteral("EXEC ap_Sepet :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"));
    q.param(QStringLiteral("CARIKOD"), Cari)
        .param(QStringLiteral("PLASIYERMI"), QStringLiteral("E"))
        .param(QStringLiteral("PLASIYERKODU"), QStringLiteral("bench_sepet_0"))
        .param(QStringLiteral("TERMINALNO"), 1)
        .param(QStringLiteral("TUMU"), true);
    q.ac();
    return q.kayitSayisi();
}

// The server's own execution time of one ap_Sepet, from its plan with timing.
std::optional<double> sunucuSuresi(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) SELECT * FROM dbo.ap_Sepet('%1', "
                               "'E', 'bench_sepet_0', 1, true)")
                    .arg(Cari)) ||
        !q.next()) {
        hata() << Program << ": " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    const QJsonDocument plan = QJsonDocument::fromJson(q.value(0).toString().toUtf8());
    const QJsonValue sure = plan.array().at(0).toObject().value(QStringLiteral("Execution Time"));
    if (!sure.isDouble())
        return std::nullopt;
    return sure.toDouble();
}

struct Eszamanli {
    double saniye = 0;
    QStringList hatalar;
};

// `baglanti` sessions, each adding the product once for each of its customers; they log in
// first and start together, so the clock runs over the adds only.
Eszamanli eszamanliEkle(const TBaglantiBilgisi& bilgi, int baglanti, const QString& urun) {
    using Saat = std::chrono::steady_clock;
    std::latch hazir(baglanti);
    const auto adet = static_cast<size_t>(baglanti);
    std::vector<QStringList> hatalar(adet);
    std::vector<Saat::time_point> basla(adet), bitis(adet);
    std::vector<std::thread> isciler;
    static int tur = 0;
    ++tur;
    for (int sira = 0; sira < baglanti; ++sira) {
        isciler.emplace_back([&, sira] {
            const QString ad = QStringLiteral("bench_sepet_%1_%2").arg(tur).arg(sira);
            QStringList& kendi = hatalar[size_t(sira)];
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
                bilgi.Uygula(db);
                QString neden;
                bool acik = db.open();
                if (!acik)
                    kendi << db.lastError().text();
                else if (!girisYap(db, sira, neden)) {
                    kendi << neden;
                    acik = false;
                }
                hazir.arrive_and_wait();
                basla[size_t(sira)] = Saat::now();
                for (int n = 0; acik && n < BaglantiBasinaCari; ++n) {
                    try {
                        ekle(db, CokluOnEk + QStringLiteral("%1.%2").arg(sira).arg(n), urun);
                    } catch (const EHata& e) {
                        kendi << e.metin();
                    }
                }
                bitis[size_t(sira)] = Saat::now();
                db.close();
            }
            QSqlDatabase::removeDatabase(ad);
        });
    }
    for (std::thread& t : isciler)
        t.join();
    Eszamanli e;
    const auto ilk = *std::min_element(basla.begin(), basla.end());
    const auto son = *std::max_element(bitis.begin(), bitis.end());
    e.saniye = std::chrono::duration<double>(son - ilk).count();
    for (const QStringList& h : hatalar)
        e.hatalar << h;
    return e;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto sahipBilgisi = benchBaglantiBilgisi(Program);
    const auto istemciBilgisi = benchIstemciBilgisi(Program);
    if (!sahipBilgisi || !istemciBilgisi)
        return 2;
    QSqlDatabase sahip = benchBaglan(*sahipBilgisi, QStringLiteral("sahip"));
    QSqlDatabase istemci = benchBaglan(*istemciBilgisi, QStringLiteral("istemci"));
    if (!sahip.isOpen() || !istemci.isOpen())
        return 1;
    if (!hazirla(sahip) || !sepetleriBosalt(sahip))
        return 1;

    QSqlQuery sorgu(sahip);
    if (!sorgu.exec(QStringLiteral("SELECT count(*) FROM dbo.TBLSTSABIT")) || !sorgu.next())
        return 1;
    const qlonglong urunSayisi = sorgu.value(0).toLongLong();
    // A spread of the catalogue, the same on every run.
    QStringList urunler;
    if (!sorgu.exec(QStringLiteral("SELECT STOK_KODU FROM dbo.TBLSTSABIT ORDER BY md5(STOK_KODU) "
                                   "LIMIT %1")
                        .arg(Kalem)))
        return 1;
    while (sorgu.next())
        urunler << sorgu.value(0).toString();
    if (!sorgu.exec(QStringLiteral("SELECT STOK_KODU FROM dbo.TB_URUNOZET ORDER BY SEPET_ADET "
                                   "DESC, STOK_KODU LIMIT 1")) ||
        !sorgu.next() || urunler.size() < Kalem)
        return 1;
    const QString populer = sorgu.value(0).toString();

    QString neden;
    if (!girisYap(istemci, 0, neden)) {
        hata() << Program << ": " << neden << "\n";
        return 1;
    }

    // (b) the basket filled one product at a time.
    std::vector<double> eklemeler;
    try {
        for (const QString& urun : urunler) {
            QElapsedTimer saat;
            saat.start();
            ekle(istemci, Cari, urun);
            eklemeler.push_back(double(saat.nsecsElapsed()) / 1e6);
        }
        // Every line counts in the totals.
        TSorgu sec(istemci, QStringLiteral("EXEC ap_SepetTumunuSec :CARIKOD,:PLASIYERMI,"
                                           ":PLASIYERKODU,:TERMINALNO,:TUMU,:ONAY"));
        sec.param(QStringLiteral("CARIKOD"), Cari)
            .param(QStringLiteral("PLASIYERMI"), QStringLiteral("E"))
            .param(QStringLiteral("PLASIYERKODU"), QStringLiteral("bench_sepet_0"))
            .param(QStringLiteral("TERMINALNO"), 1)
            .param(QStringLiteral("TUMU"), true)
            .param(QStringLiteral("ONAY"), 1)
            .ac();
    } catch (const EHata& e) {
        hata() << Program << ": " << e.metin() << "\n";
        return 1;
    }

    // (a) the basket opened: the server's time, and the round trip with every row read.
    std::vector<double> sunucu, gidisDonus;
    int satir = 0;
    try {
        satir = sepetAc(istemci); // warm-up
        for (int i = 0; i < AcmaTekrar; ++i) {
            const auto s = sunucuSuresi(istemci);
            if (!s)
                return 1;
            sunucu.push_back(*s);
            QElapsedTimer saat;
            saat.start();
            satir = sepetAc(istemci);
            gidisDonus.push_back(double(saat.nsecsElapsed()) / 1e6);
        }
    } catch (const EHata& e) {
        hata() << Program << ": " << e.metin() << "\n";
        return 1;
    }

    // (c) one product from 8 sessions at once, against one session alone.
    std::vector<double> coklu, tekli;
    QStringList hatalar;
    int yazilan = 0;
    for (int t = 0; t <= Tekrar; ++t) {
        for (const int baglanti : {Baglanti, 1}) {
            if (!sepetleriBosalt(sahip))
                return 1;
            const Eszamanli e = eszamanliEkle(*istemciBilgisi, baglanti, populer);
            hatalar << e.hatalar;
            yazilan += baglanti * BaglantiBasinaCari;
            if (t > 0)
                (baglanti == 1 ? tekli : coklu).push_back(baglanti * BaglantiBasinaCari / e.saniye);
        }
    }
    QSqlQuery kontrol(sahip);
    const bool sayimDogru =
        kontrol.exec(QStringLiteral("SELECT o.SEPET_ADET = (SELECT count(*) FROM dbo.tb_sepet b "
                                    "WHERE b.STOK_KODU = o.STOK_KODU) FROM dbo.TB_URUNOZET o "
                                    "WHERE o.STOK_KODU = '%1'")
                         .arg(QString(populer).replace(QLatin1Char('\''), QLatin1String("''")))) &&
        kontrol.next() && kontrol.value(0).toBool();
    sepetleriBosalt(sahip);

    const double sunucuP50 = yuzdelik(sunucu, 50), sunucuP95 = yuzdelik(sunucu, 95);
    const double gdP50 = yuzdelik(gidisDonus, 50), gdP95 = yuzdelik(gidisDonus, 95);
    const double ekP50 = yuzdelik(eklemeler, 50), ekP95 = yuzdelik(eklemeler, 95);
    const double cokluHiz = yuzdelik(coklu, 50), tekliHiz = yuzdelik(tekli, 50);

    QTextStream cikti(stdout);
    cikti << "### The basket through the client role (" << QLocale::c().toString(urunSayisi)
          << " products)\n\n";
    cikti << "Every call as the program makes it: the client role over TLS on loopback, a "
             "representative's session, \"EXEC ...\" through TSorgu. (a) ap_Sepet of a basket of "
          << satir
          << " lines, every line ticked so the totals cover all of them: the server's "
             "execution time (EXPLAIN ANALYZE) and the round trip with every row read, "
          << AcmaTekrar << " openings after a warm-up. (b) the same " << Kalem
          << " products added one by one with ap_SepetEkle, each call timed. (c) " << Baglanti
          << " sessions at once, each adding product " << populer << " to the baskets of "
          << BaglantiBasinaCari << " customers of its own (one ap_SepetEkle each), median of "
          << Tekrar << " runs after a warm-up run; baseline: one session doing the same alone.\n\n";
    cikti << "| Figure | n | p50 ms | p95 ms | target | p95 / target |\n";
    cikti << "|---|---|---|---|---|---|\n";
    cikti << "| (a) ap_Sepet, " << satir << " lines, server time | " << sunucu.size() << " | "
          << sayi(sunucuP50) << " | " << sayi(sunucuP95) << " | <= " << sayi(HedefAcma, 0)
          << " ms | " << sayi(sunucuP95 / HedefAcma, 2) << " |\n";
    cikti << "| (a) ap_Sepet, " << satir << " lines, round trip with the rows | "
          << gidisDonus.size() << " | " << sayi(gdP50) << " | " << sayi(gdP95) << " | | |\n";
    cikti << "| (b) one ap_SepetEkle, round trip | " << eklemeler.size() << " | " << sayi(ekP50)
          << " | " << sayi(ekP95) << " | <= " << sayi(HedefEkleme, 0) << " ms | "
          << sayi(ekP95 / HedefEkleme, 2) << " |\n\n";
    cikti << "| Figure | " << Baglanti << " sessions | baseline: one session | ratio |\n";
    cikti << "|---|---|---|---|\n";
    cikti << "| (c) adds per second | " << sayi(cokluHiz, 0) << " | " << sayi(tekliHiz, 0) << " | "
          << sayi(cokluHiz / tekliHiz, 2) << " |\n";
    cikti << "\n| Target | Result |\n|---|---|\n";
    cikti << "| (a) ap_Sepet server time p95 <= " << sayi(HedefAcma, 0) << " ms | "
          << sayi(sunucuP95) << " ms: " << sonuc(sunucuP95 <= HedefAcma) << " |\n";
    cikti << "| (b) ap_SepetEkle p95 <= " << sayi(HedefEkleme, 0) << " ms | " << sayi(ekP95)
          << " ms: " << sonuc(ekP95 <= HedefEkleme) << " |\n";
    cikti << "| (c) no failed add | " << hatalar.size() << " of " << QLocale::c().toString(yazilan)
          << ": " << sonuc(hatalar.isEmpty()) << " |\n";
    cikti << "| (c) the summary's basket count equals the basket rows | " << sonuc(sayimDogru)
          << " |\n\n";
    for (const QString& h : hatalar.mid(0, 5))
        hata() << Program << ": " << h << "\n";
    return hatalar.isEmpty() && sayimDogru && satir == Kalem ? 0 : 1;
}
