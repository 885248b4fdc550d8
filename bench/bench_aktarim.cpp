// The ERP transfer under fire, and the time of one transfer.
//
// Race: 500 waiting orders of the bench's dealers; 5 sales-support staff, each on a connection
// of its own as the client role with the ERP company opened, run the desk's transfer over the
// same 500 orders at once, each in an order of its own: read the order, build the document
// through the document API (FatUst), save it with a request id of its own, and after a lost
// connection reconnect, bind the session again and repeat the same id (up to Deneme tries), as
// the client does. A chaos thread kills a random one of their backends every 200 ms. Afterwards
// the ERP tables are checked against the orders and against what the staff were told: each
// order transferred exactly once, whole, and the series' numbers unique and gap-free.
// B2B_BENCH_AKTARIM_TUR repeats the race over fresh orders that many times (default 1): one race
// lasts a few seconds, so only a dozen kills land in it.
//
// Time: orders of 20 lines transferred one after the other on a quiet connection; the save's
// round trip on loopback, and the server's own time of the save (from the statement's arrival to
// the end of the procedure, clock_timestamp() against statement_timestamp() in the same call).
//
// The owner's connection (B2B_PGUSER) makes the dealers, staff, ERP user and orders and kills
// backends; the staff work as the client role (B2B_PGCLIENTUSER). The bench numbers its documents
// in a series of its own and takes out its orders, documents, request ids and counter again.
#include "BenchOlcumu.h"
#include "BenchVeritabani.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "erp/FatUst.h"
#include "support/DemoGirisi.h"
#include "support/OturumluBaglanti.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int Siparis = 500;    // waiting orders the staff race over
constexpr int Kalem = 3;        // lines of a race order
constexpr int Personel = 5;     // staff transferring at once
constexpr int Deneme = 3;       // tries of one call, as the client's
constexpr int Bayi = 10;        // dealers the orders are spread over
constexpr int OlcumKalem = 20;  // lines of a timed order
constexpr int Olcum = 100;      // timed transfers, after one warm-up
constexpr double Hedef = 100.0; // ms, p95 of the save's server time
constexpr auto KesmeAraligi = std::chrono::milliseconds(200);

const QString Program = QStringLiteral("bench_aktarim");
const QString OnEk = QStringLiteral("BENCH.AKT.");
// A series of the bench's own: the demo's numbers stay as they are.
const QString Seri = QStringLiteral("BENCHAKT");
const QString ErpKullanici = QStringLiteral("BENCHAKT");
const QString ErpSifre = QStringLiteral("Bench.Erp1");
const QString Aktarilmis = QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..");

QString personelKodu(int i) {
    return QStringLiteral("bench_akt_%1").arg(i + 1);
}

bool temizle(const QSqlDatabase& sahip) {
    const QString belgeler =
        QStringLiteral("SELECT FATIRS_NO FROM dbo.TBLSIPAMAS WHERE FTIRSIP = '6' AND FATIRS_NO "
                       "LIKE '%1%'")
            .arg(Seri);
    return calistir(sahip, QStringLiteral("DELETE FROM dbo.TBLSIPATRA WHERE STHAR_FTIRSIP = '6' "
                                          "AND FISNO IN (%1)")
                               .arg(belgeler)) &&
           calistir(sahip, QStringLiteral("DELETE FROM dbo.TBLFATUEK WHERE FKOD = '6' AND "
                                          "FATIRSNO IN (%1)")
                               .arg(belgeler)) &&
           calistir(sahip, QStringLiteral("DELETE FROM dbo.TBLSIPAMAS WHERE FTIRSIP = '6' AND "
                                          "FATIRS_NO LIKE '%1%'")
                               .arg(Seri)) &&
           calistir(sahip,
                    QStringLiteral("DELETE FROM dbo.TBLSERINO WHERE SERI = '%1'").arg(Seri)) &&
           calistir(sahip, QStringLiteral("DELETE FROM dbo.tb_siparis WHERE CARI_KODU LIKE "
                                          "'BENCH.AKT.%'")) &&
           calistir(sahip, QStringLiteral("DELETE FROM dbo.tb_istek WHERE CARI_KOD LIKE "
                                          "'BENCH.AKT.%'"));
}

// The staff (sales support with the bench's ERP login) and the ERP user; kept between runs.
bool personelKur(const QSqlDatabase& sahip) {
    QSqlQuery q(sahip);
    q.prepare(QStringLiteral(
        "INSERT INTO dbo.tb_plasiyer (PLASIYER_GIRIS_KODU, ADI, SIFRE, KULLANICITIPI, NETSISADI, "
        "NETSISFIFRE) SELECT 'bench_akt_' || n, 'Bench Aktarım', "
        "dbo.fn_SifreOzeti(upper(md5('1234'))), 2, ?, dbo.af_Kodla(?) "
        "FROM generate_series(1, ?) n ON CONFLICT (PLASIYER_GIRIS_KODU) DO UPDATE SET "
        "NETSISADI = EXCLUDED.NETSISADI, NETSISFIFRE = EXCLUDED.NETSISFIFRE, KULLANICITIPI = 2"));
    q.addBindValue(ErpKullanici);
    q.addBindValue(ErpSifre);
    q.addBindValue(Personel);
    if (!q.exec()) {
        hata() << Program << ": staff: " << q.lastError().text() << "\n";
        return false;
    }
    // Not again when it exists: a new password would close every opened company.
    q.prepare(QStringLiteral("SELECT dbo.fn_ErpKullaniciKur(?, ?) WHERE NOT EXISTS (SELECT FROM "
                             "dbo.TBLERPKULLANICI WHERE KULLANICI_ADI = ? AND AKTIF)"));
    q.addBindValue(ErpKullanici);
    q.addBindValue(ErpSifre);
    q.addBindValue(ErpKullanici);
    if (!q.exec()) {
        hata() << Program << ": ERP user: " << q.lastError().text() << "\n";
        return false;
    }
    return true;
}

// `adet` waiting orders of `kalem` lines each for the bench's dealers; answers their numbers.
std::optional<std::vector<int>> siparisleriKur(const QSqlDatabase& sahip, int adet, int kalem) {
    QSqlQuery q(sahip);
    q.prepare(QStringLiteral(
        "INSERT INTO dbo.tb_siparis (CARI_KODU, KAYIT_CARIKODU, GENEL_TOPLAM, SIPARIS_NOT, "
        "SEVKTIPI, SEVKFIRMA, PLASIYERMI, PLASIYER_KODU, DEPO_KODU) "
        "SELECT c, c, 0, 'bench aktarım ' || n, 'BVAR', 'Kargo', 'H', 'P01', 1 FROM "
        "generate_series(1, ?) n, LATERAL (SELECT ? || lpad((n % ?)::text, 2, '0') AS c) x"));
    q.addBindValue(adet);
    q.addBindValue(OnEk);
    q.addBindValue(Bayi);
    if (!q.exec()) {
        hata() << Program << ": orders: " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    // Lines for the orders just made: the bench's orders without lines.
    q.prepare(QStringLiteral(
        "INSERT INTO dbo.tb_siparisdetay (SIPARIS_NO, SIRA, CARI_KODU, STOK_KODU, MIKTAR, "
        "BRUTFIYAT, ISK1, ISK2, NETFIYAT, NETTOPLAM, KDV_ORANI, KDVLI_TOPLAM, SP_NOT, DEPO_KODU) "
        "SELECT s.SIPARIS_NO, k, s.CARI_KODU, 'BENCH-AKT-' || k, 1 + k % 4, 10 * k, 10, 5, "
        "10 * k * 0.855, 10 * k * 0.855 * (1 + k % 4), 20, 10 * k * 0.855 * (1 + k % 4) * 1.2, "
        "'satır ' || k, 1 FROM dbo.tb_siparis s CROSS JOIN generate_series(1, ?) k "
        "WHERE s.CARI_KODU LIKE 'BENCH.AKT.%' AND NOT EXISTS (SELECT FROM dbo.tb_siparisdetay x "
        "WHERE x.SIPARIS_NO = s.SIPARIS_NO) RETURNING SIPARIS_NO"));
    q.addBindValue(kalem);
    if (!q.exec()) {
        hata() << Program << ": order lines: " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    std::set<int> nolar;
    while (q.next())
        nolar.insert(q.value(0).toInt());
    return std::vector<int>(nolar.begin(), nolar.end());
}

// The document of order `no` built through the document API from what session `db` reads, as
// the desk builds it; an empty object when the order no longer waits.
QJsonObject belgeYap(const QSqlDatabase& db, int no) {
    TSorgu ust(db, QStringLiteral("EXEC ap_SiparisBaslik :siparis_no"));
    ust.param(QStringLiteral("siparis_no"), no).ac();
    if (ust.bos() || ust.alan(0, QStringLiteral("onaylanmis")).toString() != QStringLiteral("H"))
        return {};
    const QSqlRecord o = ust.satirlar().first();
    const QDate bugun = QDate::currentDate();
    FatUst u;
    u.yaz(4, o.value("kayit_carikodu").toString());
    for (int n : {8, 58, 74, 72, 148})
        u.yaz(n, bugun);
    u.yaz(56, false);
    u.kosulluYap(false);
    u.yaz(62, o.value("kart_plasiyer_kodu").toString());
    u.yaz(20, QString::number(no));
    u.yaz(106, o.value("SEVKTIPI").toString());
    u.yaz(108, o.value("SEVKFIRMA").toString());
    const QString sipNot = o.value("siparis_not").toString();
    for (int i = 0; i < 3; ++i)
        u.yaz(116 + 2 * i, sipNot.mid(100 * i, 100));
    u.yaz(122, o.value("kayit_carikodu").toString());
    const double carpan = o.value("CARICARPAN").toDouble();
    TSorgu k(db, QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no"));
    k.param(QStringLiteral("siparis_no"), no).ac();
    for (const QSqlRecord& r : k.satirlar()) {
        FatKalem& s = u.kalemEkle(r.value("STOK_KODU").toString());
        s.yaz(8, r.value("MIKTAR").toDouble());
        s.yaz(112, r.value("DEPO_KODU").toInt());
        s.yaz(158, QStringLiteral("AD"));
        s.yaz(32, QStringLiteral("AD"));
        s.yaz(36, r.value("brutfiyat").toDouble() * carpan);
        s.yaz(22, r.value("KDV_ORANI").toDouble());
        const int iskontolar[] = {24, 26, 192, 234, 236, 238};
        for (int i = 0; i < 6; ++i)
            s.yaz(iskontolar[i], r.value(QStringLiteral("isk%1").arg(i + 1)).toDouble());
        s.yaz(18, r.value("brutfiyat").toDouble());
        s.yaz(54, r.value("sp_not").toString());
    }
    QJsonObject b = u.json();
    b.insert(QStringLiteral("seri"), Seri);
    b.insert(QStringLiteral("yanit"), QStringLiteral("Hazırlanıyor"));
    return b;
}

QString jsonMetni(const QJsonObject& o) {
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString yeniTalep() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Given up on an order: the connection stayed lost through every try.
struct EBaglantiYok {};

// A staff member's connection: after a lost connection a call is repeated as it was (same
// request id) once the session is bound again, up to Deneme tries, as the client does.
struct TPersonelBaglantisi {
    QSqlDatabase db;
    QString oturum;
    int yeniden = 0;
    int tekrar = 0; // calls repeated after a lost connection
    bool bagli = true;

    template <typename F> auto tekrarla(F cagri) {
        for (int deneme = 1;; ++deneme) {
            if (!bagli && !yenidenBaglan()) {
                if (deneme >= Deneme)
                    throw EBaglantiYok{};
                continue;
            }
            try {
                return cagri();
            } catch (const EDatabaseError& e) {
                if (!HataKontrol(e.metin()))
                    throw;
                bagli = false;
                if (deneme >= Deneme)
                    throw EBaglantiYok{};
                ++tekrar;
            }
        }
    }
    bool yenidenBaglan() {
        ++yeniden;
        bagli = OturumaYenidenBaglan(db, oturum);
        return bagli;
    }
};

// What one staff member was told.
struct TPersonelSonucu {
    std::map<int, QString> yazilan; // order -> document number the save answered
    int yazildi = 0;                // told saves of earlier rounds
    int atlanan = 0;                // read as no longer waiting: not sent
    int reddedilen = 0;             // refused as transferred by a colleague
    int basarisiz = 0;              // the save answered a failure ('X')
    int kopan = 0;                  // given up after Deneme tries on lost connections
    int yinelenenKayit = 0;         // told saves that were repeated after a lost connection
    int yeniden = 0;
    std::map<QString, int> mesajlar;
    QStringList hatalar; // what kept the staff member from working at all
};

// One staff member: log in, open the company, then transfer every order in its own order.
void personel(const TBaglantiBilgisi& bilgi, int sira, std::vector<int> siparisler,
              std::latch& hazir, TPersonelSonucu& sonuc) {
    const QString ad = QStringLiteral("aktarim_personel_%1").arg(sira);
    {
        TPersonelBaglantisi b;
        b.db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
        bilgi.Uygula(b.db);
        bool hazirMi = false;
        if (!b.db.open()) {
            sonuc.hatalar << b.db.lastError().text();
        } else {
            const TDemoGirisi giris = DemoGirisi(b.db, personelKodu(sira), 1, true);
            if (!giris.kabul()) {
                sonuc.hatalar
                    << QStringLiteral("login: SONUC %1 %2").arg(giris.sonuc).arg(giris.hata);
            } else {
                b.oturum = giris.oturum;
                try {
                    TSorgu(b.db, QStringLiteral("EXEC ap_ErpSirketAc :SUBEKODU"))
                        .param(QStringLiteral("SUBEKODU"), 0)
                        .ac();
                    hazirMi = true;
                } catch (const EHata& e) {
                    sonuc.hatalar << QStringLiteral("company: ") + e.metin();
                }
            }
        }
        hazir.arrive_and_wait();
        std::mt19937 rastgele(static_cast<unsigned>(sira) * 104729u + 17u);
        std::shuffle(siparisler.begin(), siparisler.end(), rastgele);
        for (const int no : hazirMi ? siparisler : std::vector<int>{}) {
            try {
                const QJsonObject belge = b.tekrarla([&] { return belgeYap(b.db, no); });
                if (belge.isEmpty()) {
                    ++sonuc.atlanan;
                    continue;
                }
                const QString talep = yeniTalep();
                const QString metin = jsonMetni(belge);
                const int once = b.tekrar;
                const TSorgu q = b.tekrarla([&] {
                    TSorgu s(b.db, QStringLiteral("EXEC ap_ErpSiparisKaydet :SIPARISNO,:BELGE,"
                                                  ":TALEPID"));
                    s.param(QStringLiteral("SIPARISNO"), no)
                        .param(QStringLiteral("BELGE"), metin)
                        .param(QStringLiteral("TALEPID"), talep)
                        .ac();
                    return s;
                });
                if (q.alan(0, QStringLiteral("BASARILI")).toBool()) {
                    sonuc.yazilan[no] = q.alan(0, QStringLiteral("BELGE_NO")).toString();
                    sonuc.yinelenenKayit += b.tekrar > once;
                } else {
                    ++sonuc.basarisiz;
                    ++sonuc.mesajlar[q.alan(0, QStringLiteral("HATA")).toString().left(80)];
                }
            } catch (const EBaglantiYok&) {
                ++sonuc.kopan;
            } catch (const EDatabaseError& e) {
                if (e.metin().contains(Aktarilmis)) {
                    ++sonuc.reddedilen;
                } else {
                    ++sonuc.basarisiz;
                    ++sonuc.mesajlar[e.metin().left(80)];
                }
            }
        }
        sonuc.yeniden = b.yeniden;
        b.db.close();
    }
    QSqlDatabase::removeDatabase(ad);
}

// What the ERP tables and the orders hold against each other and against what staff were told.
struct TDenetim {
    int belge = 0;           // documents of the bench's orders
    int ikiKez = 0;          // orders with more than one document
    int belgesizE = 0;       // orders 'E' whose number names no document of theirs
    int siparissizBelge = 0; // documents whose order is not 'E' with their number
    int yarim = 0;           // documents whose lines or explanations are not whole
    int bekleyen = 0;        // orders left 'H'
    int hatali = 0;          // orders left 'X'
    int ciftNo = 0;          // a number written twice
    int eksikNo = 0;         // numbers of the series skipped
    qlonglong sayac = 0;     // the series' counter afterwards
    qlonglong enBuyuk = 0;   // the highest number written
    int soylenenIkiKez = 0;  // orders two staff were each told they transferred
    int soylenenUymayan = 0; // told numbers that are not the order's document
    int sayacFarki = 0;      // rounds whose counter is not at the highest number written
    QStringList ornekler;
};

std::optional<TDenetim> denetle(const QSqlDatabase& sahip,
                                const std::vector<TPersonelSonucu>& sonuclar) {
    TDenetim d;
    QSqlQuery q(sahip);
    struct TSip {
        QString durum;
        QString entegreNo;
        int satir = 0;
    };
    std::map<int, TSip> siparisler;
    if (!q.exec(QStringLiteral("SELECT s.SIPARIS_NO, s.ONAYLANMIS, coalesce(s.ENTEGRE_NO, ''), "
                               "(SELECT count(*) FROM dbo.tb_siparisdetay x WHERE x.SIPARIS_NO = "
                               "s.SIPARIS_NO) FROM dbo.tb_siparis s WHERE s.CARI_KODU LIKE "
                               "'BENCH.AKT.%'"))) {
        hata() << Program << ": " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    while (q.next())
        siparisler[q.value(0).toInt()] = {q.value(1).toString(), q.value(2).toString(),
                                          q.value(3).toInt()};
    // Every document of the series or naming a bench order, with its lines and explanations.
    if (!q.exec(
            QStringLiteral(
                "SELECT m.FATIRS_NO, m.ACIKLAMA, (SELECT count(*) FROM dbo.TBLSIPATRA t WHERE "
                "t.FISNO = m.FATIRS_NO AND t.STHAR_FTIRSIP = '6'), EXISTS (SELECT FROM "
                "dbo.TBLFATUEK "
                "e WHERE e.FATIRSNO = m.FATIRS_NO AND e.FKOD = '6') FROM dbo.TBLSIPAMAS m WHERE "
                "m.FTIRSIP = '6' AND (m.FATIRS_NO LIKE '%1%' OR m.ACIKLAMA IN (SELECT "
                "s.SIPARIS_NO::text FROM dbo.tb_siparis s WHERE s.CARI_KODU LIKE 'BENCH.AKT.%'))")
                .arg(Seri))) {
        hata() << Program << ": " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    std::map<int, std::vector<QString>> siparisBelgeleri;
    std::set<QString> nolar;
    std::set<qlonglong> sayaclar;
    while (q.next()) {
        ++d.belge;
        const QString no = q.value(0).toString();
        const int sip = q.value(1).toInt();
        if (!nolar.insert(no).second)
            ++d.ciftNo;
        if (no.startsWith(Seri))
            sayaclar.insert(no.mid(Seri.size()).toLongLong());
        siparisBelgeleri[sip].push_back(no);
        const auto s = siparisler.find(sip);
        if (s == siparisler.end() || s->second.durum != QStringLiteral("E") ||
            s->second.entegreNo != no) {
            ++d.siparissizBelge;
            d.ornekler
                << QStringLiteral("document %1 of order %2 without its 'E'").arg(no).arg(sip);
        }
        if (s == siparisler.end() || q.value(2).toInt() != s->second.satir ||
            !q.value(3).toBool()) {
            ++d.yarim;
            d.ornekler << QStringLiteral("document %1: %2 lines, explanations %3")
                              .arg(no)
                              .arg(q.value(2).toInt())
                              .arg(q.value(3).toBool());
        }
    }
    for (const auto& [no, s] : siparisler) {
        const std::vector<QString>& b = siparisBelgeleri[no];
        if (b.size() > 1) {
            ++d.ikiKez;
            d.ornekler << QStringLiteral("order %1 in %2 documents").arg(no).arg(b.size());
        }
        if (s.durum == QStringLiteral("E") &&
            std::find(b.begin(), b.end(), s.entegreNo) == b.end()) {
            ++d.belgesizE;
            d.ornekler
                << QStringLiteral("order %1 'E' without its document %2").arg(no).arg(s.entegreNo);
        }
        d.bekleyen += s.durum == QStringLiteral("H");
        d.hatali += s.durum == QStringLiteral("X");
    }
    // Gap-free: the series' numbers are exactly 1..highest.
    d.enBuyuk = sayaclar.empty() ? 0 : *sayaclar.rbegin();
    d.eksikNo = int(d.enBuyuk - qlonglong(sayaclar.size()));
    if (!q.exec(QStringLiteral("SELECT SON_NO FROM dbo.TBLSERINO WHERE SERI = '%1'").arg(Seri))) {
        hata() << Program << ": " << q.lastError().text() << "\n";
        return std::nullopt;
    }
    d.sayac = q.next() ? q.value(0).toLongLong() : 0;

    std::map<int, int> soylenen;
    for (const TPersonelSonucu& p : sonuclar) {
        for (const auto& [no, belgeNo] : p.yazilan) {
            ++soylenen[no];
            const auto s = siparisler.find(no);
            if (s == siparisler.end() || s->second.entegreNo != belgeNo) {
                ++d.soylenenUymayan;
                d.ornekler << QStringLiteral("order %1 told %2").arg(no).arg(belgeNo);
            }
        }
    }
    for (const auto& [no, kez] : soylenen)
        d.soylenenIkiKez += kez > 1;
    return d;
}

struct TTur {
    std::vector<TPersonelSonucu> sonuclar;
    TDenetim denetim;
    int kesme = 0;
    double saniye = 0;
    QStringList kaosHatalari;
};

// One race over Siparis new orders; its orders and documents are taken out again.
std::optional<TTur> yaris(const QSqlDatabase& sahip, const TBaglantiBilgisi& sahipBilgisi,
                          const TBaglantiBilgisi& istemciBilgisi) {
    const auto siparisler = siparisleriKur(sahip, Siparis, Kalem);
    if (!siparisler || !calistir(sahip, QStringLiteral("ANALYZE dbo.tb_siparis")) ||
        !calistir(sahip, QStringLiteral("ANALYZE dbo.tb_siparisdetay")))
        return std::nullopt;
    TTur tur;
    tur.sonuclar.resize(Personel);
    std::latch hazir(Personel + 1);
    std::vector<std::thread> personeller;
    for (int i = 0; i < Personel; ++i)
        personeller.emplace_back(
            [&, i] { personel(istemciBilgisi, i, *siparisler, hazir, tur.sonuclar[size_t(i)]); });
    // Logins and company openings first: the race is over the transfer.
    hazir.arrive_and_wait();
    QElapsedTimer saat;
    saat.start();
    std::atomic<bool> dur{false};
    std::thread kaosIsi([&] {
        tur.kesme = benchKaos(sahipBilgisi, istemciBilgisi.kullanici, Program,
                              QStringLiteral("aktarim_kaos"), KesmeAraligi, dur, tur.kaosHatalari);
    });
    for (std::thread& t : personeller)
        t.join();
    dur = true;
    kaosIsi.join();
    tur.saniye = double(saat.elapsed()) / 1000.0;
    const auto denetim = denetle(sahip, tur.sonuclar);
    if (!denetim || !temizle(sahip))
        return std::nullopt;
    tur.denetim = *denetim;
    return tur;
}

void topla(TPersonelSonucu& a, const TPersonelSonucu& b) {
    a.atlanan += b.atlanan;
    a.reddedilen += b.reddedilen;
    a.basarisiz += b.basarisiz;
    a.kopan += b.kopan;
    a.yinelenenKayit += b.yinelenenKayit;
    a.yeniden += b.yeniden;
    a.yazildi += int(b.yazilan.size()) + b.yazildi;
    for (const auto& [m, n] : b.mesajlar)
        a.mesajlar[m] += n;
    a.hatalar << b.hatalar;
}

void topla(TDenetim& a, const TDenetim& b) {
    a.belge += b.belge;
    a.ikiKez += b.ikiKez;
    a.belgesizE += b.belgesizE;
    a.siparissizBelge += b.siparissizBelge;
    a.yarim += b.yarim;
    a.bekleyen += b.bekleyen;
    a.hatali += b.hatali;
    a.ciftNo += b.ciftNo;
    a.eksikNo += b.eksikNo;
    a.sayacFarki += b.sayac != b.enBuyuk;
    a.sayac = b.sayac;
    a.enBuyuk = b.enBuyuk;
    a.soylenenIkiKez += b.soylenenIkiKez;
    a.soylenenUymayan += b.soylenenUymayan;
    a.ornekler << b.ornekler;
}

struct TZaman {
    std::vector<double> aktarim; // reads, document and save, as the desk waits for one order
    std::vector<double> kayit;   // the save's round trip
    std::vector<double> sunucu;  // the save inside the server
    QString hata;
};

// Orders of OlcumKalem lines transferred one after the other on a quiet connection.
TZaman zamanla(const TBaglantiBilgisi& bilgi, const std::vector<int>& siparisler) {
    TZaman z;
    const QString ad = QStringLiteral("aktarim_zaman");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
        bilgi.Uygula(db);
        try {
            if (!db.open())
                throw EDatabaseError(db.lastError().text());
            const TDemoGirisi giris = DemoGirisi(db, personelKodu(0), 1, true);
            if (!giris.kabul())
                throw EDatabaseError(QStringLiteral("login: ") + giris.hata);
            TSorgu(db, QStringLiteral("EXEC ap_ErpSirketAc :SUBEKODU"))
                .param(QStringLiteral("SUBEKODU"), 0)
                .ac();
            // The call the client makes, with the server's own time of it beside the answer:
            // the procedure's rows are all made before the select list is evaluated.
            const QString kaydet = QStringLiteral(
                "SELECT k.*, 1000 * extract(epoch FROM clock_timestamp() - "
                "statement_timestamp()) AS SUNUCU_MS FROM dbo.ap_ErpSiparisKaydet(:SIPARISNO, "
                "CAST(:BELGE AS jsonb), :TALEPID) k");
            for (size_t i = 0; i < siparisler.size(); ++i) {
                QElapsedTimer saat;
                saat.start();
                const QJsonObject belge = belgeYap(db, siparisler[i]);
                if (belge.isEmpty())
                    throw EDatabaseError(QStringLiteral("order %1 not waiting").arg(siparisler[i]));
                const QString metin = jsonMetni(belge);
                QElapsedTimer kayitSaati;
                kayitSaati.start();
                TSorgu q(db, kaydet);
                q.param(QStringLiteral("SIPARISNO"), siparisler[i])
                    .param(QStringLiteral("BELGE"), metin)
                    .param(QStringLiteral("TALEPID"), yeniTalep())
                    .ac();
                const double kayitMs = double(kayitSaati.nsecsElapsed()) / 1e6;
                const double aktarimMs = double(saat.nsecsElapsed()) / 1e6;
                if (!q.alan(0, QStringLiteral("BASARILI")).toBool())
                    throw EDatabaseError(q.alan(0, QStringLiteral("HATA")).toString());
                if (i == 0)
                    continue; // warm-up
                z.aktarim.push_back(aktarimMs);
                z.kayit.push_back(kayitMs);
                z.sunucu.push_back(q.alan(0, QStringLiteral("SUNUCU_MS")).toDouble());
            }
        } catch (const EHata& e) {
            z.hata = e.metin();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(ad);
    return z;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto sahipBilgisi = benchBaglantiBilgisi(Program);
    const auto istemciBilgisi = benchIstemciBilgisi(Program);
    if (!sahipBilgisi || !istemciBilgisi)
        return 2;
    QSqlDatabase sahip = benchBaglan(*sahipBilgisi, QStringLiteral("sahip"));
    if (!sahip.isOpen())
        return 1;
    if (!calistir(sahip, QStringLiteral("SET client_min_messages = warning")) ||
        !benchBayileriKur(sahip, Program, OnEk, Bayi) || !personelKur(sahip) || !temizle(sahip))
        return 1;
    int turSayisi = 1;
    if (qEnvironmentVariableIsSet("B2B_BENCH_AKTARIM_TUR")) {
        bool tamam = false;
        turSayisi = qEnvironmentVariable("B2B_BENCH_AKTARIM_TUR").toInt(&tamam);
        if (!tamam || turSayisi < 1) {
            hata() << Program << ": B2B_BENCH_AKTARIM_TUR wants a positive whole number\n";
            return 2;
        }
    }
    std::vector<TPersonelSonucu> sonuclar(Personel);
    TDenetim d;
    QStringList kaosHatalari;
    int kesme = 0;
    double yarisSaniye = 0;
    for (int t = 0; t < turSayisi; ++t) {
        const auto tur = yaris(sahip, *sahipBilgisi, *istemciBilgisi);
        if (!tur) {
            temizle(sahip);
            return 1;
        }
        for (size_t i = 0; i < sonuclar.size(); ++i)
            topla(sonuclar[i], tur->sonuclar[i]);
        topla(d, tur->denetim);
        kaosHatalari << tur->kaosHatalari;
        kesme += tur->kesme;
        yarisSaniye += tur->saniye;
    }

    const auto olcumSiparisleri = siparisleriKur(sahip, Olcum + 1, OlcumKalem);
    const TZaman zaman = olcumSiparisleri ? zamanla(*istemciBilgisi, *olcumSiparisleri) : TZaman{};
    temizle(sahip);
    if (!olcumSiparisleri)
        return 1;

    int yazilan = 0, atlanan = 0, reddedilen = 0, basarisiz = 0, kopan = 0, yeniden = 0,
        yinelenen = 0;
    std::map<QString, int> mesajlar;
    QStringList personelHatalari;
    for (const TPersonelSonucu& p : sonuclar) {
        yazilan += p.yazildi;
        yinelenen += p.yinelenenKayit;
        atlanan += p.atlanan;
        reddedilen += p.reddedilen;
        basarisiz += p.basarisiz;
        kopan += p.kopan;
        yeniden += p.yeniden;
        personelHatalari << p.hatalar;
        for (const auto& [m, n] : p.mesajlar)
            mesajlar[m] += n;
    }
    const int toplamSiparis = Siparis * turSayisi;

    QTextStream cikti(stdout);
    cikti << "### ERP transfer race: " << Personel << " staff over the same " << Siparis
          << " orders, a backend killed every " << KesmeAraligi.count() << " ms\n\n";
    cikti << turSayisi << (turSayisi == 1 ? " round" : " rounds") << " (B2B_BENCH_AKTARIM_TUR) of "
          << Siparis << " waiting orders of " << Kalem << " lines; " << Personel
          << " sales-support sessions of the client role, each with the ERP company opened, run "
             "the desk's transfer over all of them at once, each in an order of its own: read "
             "the order (ap_SiparisBaslik, ap_SiparisDetayKalem), build the document (FatUst) and "
             "save it (ap_ErpSiparisKaydet) with a request id of its own; after a lost "
             "connection they reconnect, bind the session again and repeat the same id, up to "
          << Deneme << " tries. The owner kills a random one of their backends every "
          << KesmeAraligi.count()
          << " ms. Each round starts a series of its own from 1; the figures "
             "are the rounds' sums. The races took "
          << sayi(yarisSaniye) << " s.\n\n";
    cikti << "| Figure | Count |\n|---|---|\n";
    cikti << "| documents written | " << d.belge << " |\n";
    cikti << "| saves the staff were told went through | " << yazilan << " |\n";
    cikti << "| read as no longer waiting, skipped | " << atlanan << " |\n";
    cikti << "| refused: a colleague transferred it first | " << reddedilen << " |\n";
    cikti << "| told saves repeated with their id after a lost connection | " << yinelenen
          << " |\n";
    cikti << "| failed with a message | " << basarisiz << " |\n";
    cikti << "| given up after " << Deneme << " lost connections | " << kopan << " |\n";
    cikti << "| backends killed / reconnects | " << kesme << " / " << yeniden << " |\n";
    cikti << "| last round: series counter / highest number written | " << d.sayac << " / "
          << d.enBuyuk << " |\n\n";
    if (!mesajlar.empty()) {
        cikti << "| Failed saves: message | Count |\n|---|---|\n";
        for (const auto& [m, n] : mesajlar)
            cikti << "| " << QString(m).replace(QLatin1Char('|'), QLatin1Char('/')).simplified()
                  << " | " << n << " |\n";
        cikti << "\n";
    }
    const bool calisti =
        d.belge > 0 && kesme > 0 && personelHatalari.isEmpty() && kaosHatalari.isEmpty();
    const bool yarisTamam = d.belge == toplamSiparis && d.ikiKez == 0 && d.belgesizE == 0 &&
                            d.siparissizBelge == 0 && d.yarim == 0 && d.bekleyen == 0 &&
                            d.hatali == 0 && d.ciftNo == 0 && d.eksikNo == 0 && d.sayacFarki == 0 &&
                            d.soylenenIkiKez == 0 && d.soylenenUymayan == 0;
    cikti << "| Target | Result |\n|---|---|\n";
    cikti << "| every order in exactly one document (" << toplamSiparis << ") | " << d.belge << ": "
          << sonuc(d.belge == toplamSiparis && d.ikiKez == 0) << " |\n";
    cikti << "| 0 orders transferred twice | " << d.ikiKez << ": " << sonuc(d.ikiKez == 0)
          << " |\n";
    cikti << "| 0 orders told transferred to two staff | " << d.soylenenIkiKez << ": "
          << sonuc(d.soylenenIkiKez == 0) << " |\n";
    cikti << "| 0 told numbers that are not the order's document | " << d.soylenenUymayan << ": "
          << sonuc(d.soylenenUymayan == 0) << " |\n";
    cikti << "| 0 orders 'E' without their document | " << d.belgesizE << ": "
          << sonuc(d.belgesizE == 0) << " |\n";
    cikti << "| 0 documents without their 'E' order | " << d.siparissizBelge << ": "
          << sonuc(d.siparissizBelge == 0) << " |\n";
    cikti << "| 0 half-written documents (lines or explanations missing) | " << d.yarim << ": "
          << sonuc(d.yarim == 0) << " |\n";
    cikti << "| 0 orders left 'H' / 'X' | " << d.bekleyen << " / " << d.hatali << ": "
          << sonuc(d.bekleyen == 0 && d.hatali == 0) << " |\n";
    cikti << "| 0 duplicate numbers | " << d.ciftNo << ": " << sonuc(d.ciftNo == 0) << " |\n";
    cikti << "| 0 missing numbers; rounds whose counter is not at the highest number: 0 | "
          << d.eksikNo << "; " << d.sayacFarki << ": " << sonuc(d.eksikNo == 0 && d.sayacFarki == 0)
          << " |\n";
    cikti << "| documents written and backends killed, every staff member at work | "
          << sonuc(calisti) << " |\n\n";

    cikti << "### Time of one ERP transfer: orders of " << OlcumKalem << " lines\n\n";
    cikti << Olcum
          << " orders transferred one after the other by one sales-support session on loopback "
             "(TLS), after a warm-up. Save round trip: ap_ErpSiparisKaydet as the client waits "
             "for it. Server time: inside the same call, from the statement's arrival to the end "
             "of the procedure (clock_timestamp() - statement_timestamp()). Whole transfer: the "
             "two reads, the document's building and the save.\n\n";
    const bool zamanTamam = zaman.hata.isEmpty() && int(zaman.sunucu.size()) == Olcum;
    const double p95 = yuzdelik(zaman.sunucu, 95);
    if (!zaman.hata.isEmpty())
        cikti << "Failed: " << zaman.hata << "\n\n";
    cikti << "| Measure | n | p50 ms | p95 ms | max ms |\n|---|---|---|---|---|\n";
    const auto satir = [&](const QString& ad, const std::vector<double>& v) {
        cikti << "| " << ad << " | " << v.size() << " | " << sayi(yuzdelik(v, 50)) << " | "
              << sayi(yuzdelik(v, 95)) << " | " << sayi(yuzdelik(v, 100)) << " |\n";
    };
    satir(QStringLiteral("save, server time"), zaman.sunucu);
    satir(QStringLiteral("save, round trip"), zaman.kayit);
    satir(QStringLiteral("whole transfer, round trips"), zaman.aktarim);
    cikti << "\n| Target | Result |\n|---|---|\n";
    cikti << "| save's server time p95 <= " << sayi(Hedef, 0) << " ms | " << sayi(p95)
          << " ms: " << sonuc(zamanTamam && p95 <= Hedef) << " |\n\n";

    for (const QString& o : d.ornekler.mid(0, 10))
        hata() << Program << ": " << o << "\n";
    for (const QString& h : (personelHatalari + kaosHatalari).mid(0, 10))
        hata() << Program << ": " << h << "\n";
    return calisti && yarisTamam && zamanTamam && p95 <= Hedef ? 0 : 1;
}
