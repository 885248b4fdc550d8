// Orders sent while connections die: 50 dealers, each on a connection of its own through the
// program's data code (TSepetYazici fills the basket, TSiparisKaydedici stores the order and,
// after a lost connection, reconnects, binds the session again and repeats the same request
// id), fill a basket and send it in a loop while a chaos thread kills a random one of their
// backends every 200 ms. A press that finally fails counts as failed with its message; the next
// press is a new one with a new request id, as the user's would be. Afterwards the database is
// checked against what the dealers were told: nothing lost, nothing twice, nothing half.
//
// The owner's connection (B2B_PGUSER) makes the bench's dealers and kills backends; the dealers
// work as the client role (B2B_PGCLIENTUSER). B2B_BENCH_HATA_SANIYE shortens the 60 seconds.
// Prints Markdown tables; the orders, basket rows and request ids it wrote are taken out again.
#include "BenchOlcumu.h"
#include "BenchVeritabani.h"
#include "sepetkaydi/TSepetYazici.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "orders/TSiparisKaydedici.h"
#include "support/DemoGirisi.h"
#include "support/OturumluBaglanti.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int Bayi = 50;
constexpr int VarsayilanSaniye = 60;
constexpr auto KesmeAraligi = std::chrono::milliseconds(200);
constexpr int Kalem = 5;    // products of one basket fill
constexpr int Havuz = 2000; // priced products the fills pick from

const QString Program = QStringLiteral("bench_siparis_hata");
const QString OnEk = QStringLiteral("BENCH.HATA.");

bool temizle(const QSqlDatabase& sahip) {
    return calistir(sahip, QStringLiteral("DELETE FROM dbo.tb_siparis WHERE CARI_KODU LIKE "
                                          "'BENCH.HATA.%'")) &&
           calistir(sahip, QStringLiteral("DELETE FROM dbo.tb_sepet WHERE CARI_KODU LIKE "
                                          "'BENCH.HATA.%'")) &&
           calistir(sahip, QStringLiteral("DELETE FROM dbo.tb_istek WHERE CARI_KOD LIKE "
                                          "'BENCH.HATA.%'"));
}

// One press of "Sipariş Gönder": what the dealer was told.
struct TBasim {
    QString talep;
    int siparisNo = 0; // 0: failed
    QString hata;
    double ms = 0;
    bool yinelendi = false; // the store reconnected at least once
};

struct TBayiSonucu {
    QString kod;
    std::vector<TBasim> basimlar;
    int doldurmaReddi = 0; // basket adds the server refused (not a lost connection)
    int kopanEkleme = 0;   // basket adds cut by a lost connection
    int yenidenBaglanma = 0;
    QStringList hatalar; // what kept the dealer from working at all
};

// One dealer: log in, then fill and send until the clock runs out.
void bayi(const TBaglantiBilgisi& bilgi, int sira, const QStringList& urunler,
          std::chrono::steady_clock::time_point bitis, TBayiSonucu& sonuc) {
    const QString ad = QStringLiteral("hata_bayi_%1").arg(sira);
    sonuc.kod = benchBayiKodu(OnEk, sira);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
        bilgi.Uygula(db);
        TDemoGirisi giris;
        // The chaos thread may kill the login too: the user would try again.
        while (!giris.kabul() && std::chrono::steady_clock::now() < bitis) {
            if (!db.open()) {
                sonuc.hatalar << db.lastError().text();
                break;
            }
            giris = DemoGirisi(db, sonuc.kod, 1);
            if (!giris.kabul() && !HataKontrol(giris.hata)) {
                sonuc.hatalar
                    << QStringLiteral("login: SONUC %1 %2").arg(giris.sonuc).arg(giris.hata);
                break;
            }
        }
        const auto yenidenBaglan = [&] {
            ++sonuc.yenidenBaglanma;
            return OturumaYenidenBaglan(db, giris.oturum);
        };
        const TSiparisKaydedici kaydedici(db, yenidenBaglan);
        TSiparisIstegi istek;
        istek.cariKodu = sonuc.kod;
        istek.plasiyerMi = QStringLiteral("H");
        istek.terminalNo = 1;
        istek.tumu = true;
        istek.sevkTipi = QStringLiteral("BVAR");
        istek.sevkFirma = QStringLiteral("Kargo");
        istek.subeKodu = QStringLiteral("0");
        istek.depoKodu = 1;
        istek.gonderenId = sonuc.kod;
        std::mt19937 rastgele(static_cast<unsigned>(sira) * 7919u + 1u);
        std::uniform_int_distribution<int> urunSec(0, int(urunler.size()) - 1);
        bool bagli = giris.kabul();
        for (int doldurma = 0; giris.kabul() && std::chrono::steady_clock::now() < bitis;
             ++doldurma) {
            // What the program does before the next action after a lost connection.
            if (!bagli && !(bagli = yenidenBaglan()))
                continue;
            // The fill's mark in the rows' note follows them into the order lines.
            const QString etiket = QStringLiteral("H%1.%2").arg(sira).arg(doldurma);
            std::set<int> secilen;
            while (secilen.size() < size_t(Kalem))
                secilen.insert(urunSec(rastgele));
            for (const int u : secilen) {
                TSepetYazici::TSatir satir;
                satir.miktar = 1 + (u % 4);
                satir.spNot = etiket;
                try {
                    TSepetYazici::Ekle(db, sonuc.kod, urunler.at(u), satir);
                } catch (const EDatabaseError& e) {
                    if (HataKontrol(e.metin())) {
                        ++sonuc.kopanEkleme;
                        bagli = false;
                        break;
                    }
                    ++sonuc.doldurmaReddi;
                }
            }
            // The user sees the message and presses again once the connection is back.
            if (!bagli)
                continue;
            TBasim basim;
            basim.talep = TSiparisKaydedici::YeniTalepId();
            istek.talepId = basim.talep;
            istek.siparisNotu = etiket;
            const int onceki = sonuc.yenidenBaglanma;
            QElapsedTimer saat;
            saat.start();
            try {
                basim.siparisNo = kaydedici.Kaydet(istek).siparisNo;
            } catch (const EDatabaseError& e) {
                basim.hata = e.metin();
                bagli = !HataKontrol(e.metin());
            }
            basim.ms = double(saat.nsecsElapsed()) / 1e6;
            basim.yinelendi = sonuc.yenidenBaglanma > onceki;
            sonuc.basimlar.push_back(basim);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
}

struct TSiparis {
    QString cari;
    int satir = 0;
    double toplam = 0;
    double satirToplami = 0;
    QStringList etiketler;
};

// What the database holds against what the dealers were told.
struct TDenetim {
    int saklanan = 0;
    int kayip = 0;
    int cift = 0;
    int yarim = 0;
    int soylenmeyen = 0; // stored, but the press failed: the answer was lost for good
    QStringList ornekler;
};

std::optional<TDenetim> denetle(const QSqlDatabase& sahip,
                                const std::vector<TBayiSonucu>& sonuclar) {
    TDenetim d;
    QSqlQuery q(sahip);
    std::map<int, TSiparis> siparisler;
    if (!q.exec(QStringLiteral(
            "SELECT h.SIPARIS_NO, h.CARI_KODU, h.GENEL_TOPLAM, count(x.SIPARIS_NO), "
            "coalesce(sum(x.KDVLI_TOPLAM), 0), coalesce(string_agg(DISTINCT x.SP_NOT, ','), '') "
            "FROM dbo.tb_siparis h LEFT JOIN dbo.tb_siparisdetay x ON x.SIPARIS_NO = h.SIPARIS_NO "
            "WHERE h.CARI_KODU LIKE 'BENCH.HATA.%' GROUP BY h.SIPARIS_NO"))) {
        hata() << Program << ": " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    while (q.next()) {
        TSiparis& s = siparisler[q.value(0).toInt()];
        s.cari = q.value(1).toString();
        s.toplam = q.value(2).toDouble();
        s.satir = q.value(3).toInt();
        s.satirToplami = q.value(4).toDouble();
        s.etiketler = q.value(5).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    d.saklanan = int(siparisler.size());

    // Request ids: the answer each one keeps.
    std::map<QString, int> istekler;
    std::map<int, int> istekBasina; // order -> request ids answering it
    int cevapsizIstek = 0;
    if (!q.exec(QStringLiteral("SELECT TALEP_ID, SONUC_NO FROM dbo.tb_istek WHERE CARI_KOD LIKE "
                               "'BENCH.HATA.%' AND ISLEM = 'SIPARIS'"))) {
        hata() << Program << ": " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    while (q.next()) {
        if (q.value(1).isNull()) {
            ++cevapsizIstek;
            continue;
        }
        istekler[q.value(0).toString()] = q.value(1).toInt();
        ++istekBasina[q.value(1).toInt()];
    }

    // Told: each told number must be stored, for that dealer, and be its request id's answer.
    std::map<int, int> soylenen;
    std::set<int> soylenenler;
    for (const TBayiSonucu& b : sonuclar) {
        for (const TBasim& basim : b.basimlar) {
            if (basim.siparisNo == 0)
                continue;
            ++soylenen[basim.siparisNo];
            soylenenler.insert(basim.siparisNo);
            const auto s = siparisler.find(basim.siparisNo);
            const auto i = istekler.find(basim.talep);
            if (s == siparisler.end() || s->second.cari != b.kod || i == istekler.end() ||
                i->second != basim.siparisNo) {
                ++d.kayip;
                d.ornekler << QStringLiteral("lost: %1 told %2").arg(b.kod).arg(basim.siparisNo);
            }
        }
    }
    for (const auto& [no, kez] : soylenen) {
        if (kez > 1) {
            d.cift += kez - 1;
            d.ornekler << QStringLiteral("order %1 told to %2 presses").arg(no).arg(kez);
        }
    }

    std::map<QString, int> etiketSiparisleri; // "cari|mark" -> orders holding lines of it
    for (const auto& [no, s] : siparisler) {
        if (istekBasina[no] != 1) {
            ++d.cift;
            d.ornekler
                << QStringLiteral("order %1 answers %2 request ids").arg(no).arg(istekBasina[no]);
        }
        if (s.satir == 0 || std::abs(s.toplam - s.satirToplami) > 0.01 * s.satir) {
            ++d.yarim;
            d.ornekler << QStringLiteral("order %1: %2 lines, total %3, lines %4")
                              .arg(no)
                              .arg(s.satir)
                              .arg(s.toplam)
                              .arg(s.satirToplami);
        }
        for (const QString& e : s.etiketler)
            ++etiketSiparisleri[s.cari + QLatin1Char('|') + e];
        if (soylenenler.count(no) == 0)
            ++d.soylenmeyen;
    }
    for (const auto& [etiket, kez] : etiketSiparisleri) {
        if (kez > 1) {
            d.cift += kez - 1;
            d.ornekler << QStringLiteral("basket fill %1 in %2 orders").arg(etiket).arg(kez);
        }
    }
    d.yarim += cevapsizIstek;
    if (cevapsizIstek > 0)
        d.ornekler << QStringLiteral("%1 request ids without an answer").arg(cevapsizIstek);

    // Lines without their order; basket rows of a fill that was ordered.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM dbo.tb_siparisdetay x WHERE x.CARI_KODU "
                               "LIKE 'BENCH.HATA.%' AND NOT EXISTS (SELECT 1 FROM "
                               "dbo.tb_siparis h WHERE h.SIPARIS_NO = x.SIPARIS_NO)")) ||
        !q.next()) {
        hata() << Program << ": " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    d.yarim += q.value(0).toInt();
    if (!q.exec(QStringLiteral("SELECT CARI_KODU, SP_NOT, count(*) FROM dbo.tb_sepet WHERE "
                               "CARI_KODU LIKE 'BENCH.HATA.%' GROUP BY 1, 2"))) {
        hata() << Program << ": " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    while (q.next()) {
        const QString anahtar = q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
        if (etiketSiparisleri.count(anahtar) > 0) {
            d.yarim += q.value(2).toInt();
            d.ornekler
                << QStringLiteral("basket fill %1 ordered and still in the basket").arg(anahtar);
        }
    }
    return d;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto sahipBilgisi = benchBaglantiBilgisi(Program);
    const auto istemciBilgisi = benchIstemciBilgisi(Program);
    if (!sahipBilgisi || !istemciBilgisi)
        return 2;
    int saniye = VarsayilanSaniye;
    if (qEnvironmentVariableIsSet("B2B_BENCH_HATA_SANIYE")) {
        bool tamam = false;
        saniye = qEnvironmentVariable("B2B_BENCH_HATA_SANIYE").toInt(&tamam);
        if (!tamam || saniye < 1) {
            hata() << Program << ": B2B_BENCH_HATA_SANIYE wants a positive whole number\n";
            return 2;
        }
    }
    QSqlDatabase sahip = benchBaglan(*sahipBilgisi, QStringLiteral("sahip"));
    if (!sahip.isOpen())
        return 1;
    if (!calistir(sahip, QStringLiteral("SET client_min_messages = warning")) ||
        !benchBayileriKur(sahip, Program, OnEk, Bayi) || !temizle(sahip))
        return 1;

    QSqlQuery q(sahip);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM dbo.TBLSTSABIT")) || !q.next())
        return 1;
    const qlonglong urunSayisi = q.value(0).toLongLong();
    // Priced products spread over the catalogue, the same on every run.
    QStringList urunler;
    if (!q.exec(QStringLiteral("SELECT STOK_KODU FROM dbo.TB_URUNOZET WHERE LISTE > 0 ORDER BY "
                               "md5(STOK_KODU) LIMIT %1")
                    .arg(Havuz))) {
        hata() << Program << ": " << q.lastError().text() << "\n";
        return 1;
    }
    while (q.next())
        urunler << q.value(0).toString();
    if (urunler.size() < Kalem * 4) {
        hata() << Program << ": too few priced products: " << urunler.size() << "\n";
        return 1;
    }

    const auto bitis = std::chrono::steady_clock::now() + std::chrono::seconds(saniye);
    std::vector<TBayiSonucu> sonuclar(Bayi);
    std::vector<std::thread> bayiler;
    for (int i = 0; i < Bayi; ++i)
        bayiler.emplace_back(
            [&, i] { bayi(*istemciBilgisi, i, urunler, bitis, sonuclar[size_t(i)]); });
    std::atomic<bool> dur{false};
    QStringList kaosHatalari;
    int kesme = 0;
    std::thread kaosIsi([&] {
        kesme = benchKaos(*sahipBilgisi, istemciBilgisi->kullanici, Program,
                          QStringLiteral("hata_kaos"), KesmeAraligi, dur, kaosHatalari);
    });
    for (std::thread& t : bayiler)
        t.join();
    dur = true;
    kaosIsi.join();

    const auto denetim = denetle(sahip, sonuclar);
    if (!denetim)
        return 1;
    temizle(sahip);

    int basim = 0, soylenen = 0, basarisiz = 0, yinelenen = 0, doldurmaReddi = 0, kopanEkleme = 0,
        yeniden = 0;
    std::vector<double> sureler, yinelenenSureler;
    std::map<QString, int> mesajlar;
    QStringList bayiHatalari;
    for (const TBayiSonucu& b : sonuclar) {
        doldurmaReddi += b.doldurmaReddi;
        kopanEkleme += b.kopanEkleme;
        yeniden += b.yenidenBaglanma;
        bayiHatalari << b.hatalar;
        for (const TBasim& p : b.basimlar) {
            ++basim;
            if (p.siparisNo > 0) {
                ++soylenen;
                sureler.push_back(p.ms);
                if (p.yinelendi) {
                    ++yinelenen;
                    yinelenenSureler.push_back(p.ms);
                }
            } else {
                ++basarisiz;
                ++mesajlar[p.hata.left(80)];
            }
        }
    }
    const TDenetim& d = *denetim;

    QTextStream cikti(stdout);
    cikti << "### Orders while connections die: " << Bayi << " dealers, a backend killed every "
          << KesmeAraligi.count() << " ms (" << QLocale::c().toString(urunSayisi)
          << " products)\n\n";
    cikti << Bayi << " dealers, each on a connection of its own through the program's data code, "
          << "fill a basket of " << Kalem
          << " products (TSepetYazici) and send it (TSiparisKaydedici: after a lost connection "
             "it reconnects, binds the session again and repeats the same request id, up to "
          << TSiparisKaydedici::Deneme << " tries) in a loop for " << saniye
          << " s, while the owner kills a random one of their backends every "
          << KesmeAraligi.count()
          << " ms. A press that fails for good counts with its message; the next press has a new "
             "request id. Store time: the press as the user waits for it, reconnects and "
             "repeats included.\n\n";
    cikti << "| Figure | Count |\n|---|---|\n";
    cikti << "| presses | " << basim << " |\n";
    cikti << "| orders the dealers were told about | " << soylenen << " |\n";
    cikti << "| orders stored | " << d.saklanan << " |\n";
    cikti << "| stored, the press failed (answer lost for good) | " << d.soylenmeyen << " |\n";
    cikti << "| presses failed with a message | " << basarisiz << " |\n";
    cikti << "| told presses that reconnected and repeated | " << yinelenen << " |\n";
    cikti << "| backends killed | " << kesme << " |\n";
    cikti << "| reconnects | " << yeniden << " |\n";
    cikti << "| basket adds cut by a kill / refused | " << kopanEkleme << " / " << doldurmaReddi
          << " |\n";
    cikti << "| store p50 / p95 ms, every told press | " << sayi(yuzdelik(sureler, 50)) << " / "
          << sayi(yuzdelik(sureler, 95)) << " |\n";
    cikti << "| store p50 / p95 ms, told presses that repeated | "
          << sayi(yuzdelik(yinelenenSureler, 50)) << " / " << sayi(yuzdelik(yinelenenSureler, 95))
          << " |\n\n";
    if (!mesajlar.empty()) {
        cikti << "| Failed presses: message | Count |\n|---|---|\n";
        for (const auto& [m, n] : mesajlar)
            cikti << "| " << QString(m).replace(QLatin1Char('|'), QLatin1Char('/')).simplified()
                  << " | " << n << " |\n";
        cikti << "\n";
    }
    const bool calisti =
        soylenen > 0 && kesme > 0 && bayiHatalari.isEmpty() && kaosHatalari.isEmpty();
    cikti << "| Target | Result |\n|---|---|\n";
    cikti << "| 0 lost (told stored, not in the database) | " << d.kayip << ": "
          << sonuc(d.kayip == 0) << " |\n";
    cikti << "| 0 duplicated (one request id or basket fill, two orders) | " << d.cift << ": "
          << sonuc(d.cift == 0) << " |\n";
    cikti << "| 0 half-written (order without lines, lines without order, ordered rows left in "
             "the basket, claimed request id without its answer) | "
          << d.yarim << ": " << sonuc(d.yarim == 0) << " |\n";
    cikti << "| orders told and backends killed, every dealer at work | " << sonuc(calisti)
          << " |\n\n";
    for (const QString& o : d.ornekler.mid(0, 10))
        hata() << Program << ": " << o << "\n";
    for (const QString& h : (bayiHatalari + kaosHatalari).mid(0, 10))
        hata() << Program << ": " << h << "\n";
    return d.kayip == 0 && d.cift == 0 && d.yarim == 0 && calisti ? 0 : 1;
}
