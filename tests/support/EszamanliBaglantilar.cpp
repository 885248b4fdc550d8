/*
 * Runs one piece of work on several connections at once and times it. Each worker opens its own
 * connection, counts down acildi and waits on basla. The main thread waits for all of them, takes
 * the start time and releases them together. Each worker writes only its own slot in hatalar and
 * bitisler. After the joins, the main thread merges the failures in connection order and measures
 * up to the latest finish.
 */
#include "EszamanliBaglantilar.h"

#include <QAtomicInteger>
#include <QSqlError>

#include <algorithm>
#include <chrono>
#include <exception>
#include <latch>
#include <thread>
#include <vector>

TEszamanliSonuc EszamanliCalistir(const TBaglantiBilgisi& baglanti, int baglantiSayisi,
                                  const TEszamanliIs& is) {
    using Saat = std::chrono::steady_clock;
    static QAtomicInteger<int> cagriSayaci;
    // The call number keeps connection names apart across calls, e.g. eszamanli_3_0 and
    // eszamanli_3_1 for the fourth call.
    const int cagri = cagriSayaci.fetchAndAddRelaxed(1);

    std::latch acildi(baglantiSayisi);
    std::latch basla(1);
    const auto sayi = static_cast<size_t>(baglantiSayisi);
    // Both vectors are sized before any thread starts, so they never reallocate while workers
    // write into their slots.
    std::vector<QStringList> hatalar(sayi);
    std::vector<Saat::time_point> bitisler(sayi);
    std::vector<std::thread> isciler;
    isciler.reserve(sayi);
    for (int sira = 0; sira < baglantiSayisi; ++sira) {
        isciler.emplace_back([&, sira] {
            QStringList& kendi = hatalar[size_t(sira)];
            const QString ad = QStringLiteral("eszamanli_%1_%2").arg(cagri).arg(sira);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
                baglanti.Uygula(db);
                const bool acik = db.open();
                if (!acik)
                    kendi
                        << QStringLiteral("connection %1: %2").arg(sira).arg(db.lastError().text());
                // Every worker counts down, including one whose connection failed; otherwise
                // acildi.wait() below would never return.
                acildi.count_down();
                basla.wait();
                // A worker whose connection did not open skips the work but still records a finish
                // time.
                if (acik) {
                    try {
                        is(db, sira, kendi);
                    } catch (const std::exception& e) {
                        kendi << QStringLiteral("connection %1: %2")
                                     .arg(sira)
                                     .arg(QString::fromUtf8(e.what()));
                    }
                }
                bitisler[size_t(sira)] = Saat::now();
                db.close();
            }
            QSqlDatabase::removeDatabase(ad);
        });
    }
    // The clock starts when the last connection is open, so connecting is not counted.
    acildi.wait();
    const Saat::time_point baslangic = Saat::now();
    basla.count_down();
    for (std::thread& isci : isciler)
        isci.join();

    TEszamanliSonuc sonuc;
    // Starting son at baslangic makes the result 0 seconds when there are no connections.
    Saat::time_point son = baslangic;
    for (int sira = 0; sira < baglantiSayisi; ++sira) {
        sonuc.hatalar << hatalar[size_t(sira)];
        son = std::max(son, bitisler[size_t(sira)]);
    }
    // For example, a start at t and a latest finish at t + 1.5 s give saniye = 1.5.
    sonuc.saniye = std::chrono::duration<double>(son - baslangic).count();
    return sonuc;
}
