// The catalogue view of the product search: 2,000 rows whose products each have a 100 KB
// photo. Bytes the client receives and the time from the search to the first painted screen
// with its pictures, for the list view, the catalogue view as it is (pictures of the rows on
// screen read by code) and the old way as baseline (every picture inside the result).
//
// Connection from B2B_PGHOST, B2B_PGPORT, B2B_PGUSER, B2B_PGPASSWORD and B2B_PGDATABASE (the
// database scripts/run-bench loads). The measured connection runs through a counting relay on
// 127.0.0.1, so the bytes are those on the wire. The photos are added for the run and taken
// away again afterwards. Prints a Markdown table.
#include "BenchVeritabani.h"
#include "catalogue/TAramaGridi.h"
#include "catalogue/TAramaKriterleri.h"
#include "core/Hatalar.h"
#include "core/TAppContext.h"
#include "core/TSorgu.h"
#include "support/DemoGirisi.h"
#include "support/TTestVeritabani.h"
#include "urun/TKatalogResimleri.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Target size of the generated photo: 100 × 1024 = 102,400 bytes. fotograf searches for the JPEG
// quality that comes nearest to it.
constexpr int ResimBoyu = 100 * 1024;
// Timed runs of the list and catalogue views. Their medians go in the table, and the last run's
// bytes, rows and picture counts go in as well.
constexpr int TekrarYeni = 5;
constexpr int TekrarEski = 3;
// The grid is sized to this before each measurement, so the number of rows on the first screen,
// and with it the number of pictures read, follows from it.
constexpr QSize Ekran(1600, 900);

// ------------------------------------------------------------------ counting relay

// Passes one loopback port through to the database server and counts the bytes each way.
class TSayacliAktarici {
public:
    // The host is kept as a std::string because it is handed to inet_pton, which takes numeric
    // IPv4 text only.
    TSayacliAktarici(const QString& hedefHost, int hedefPort)
        : m_hedefHost(hedefHost.toStdString()), m_hedefPort(hedefPort) {}
    // Order matters: the flag stops the relay loops, and shutting down the listener makes the
    // blocked accept return. The accept thread is joined before the relay threads, so no thread is
    // added to m_baglantilar while it is walked. Relay threads see the flag within their 500 ms
    // poll timeout.
    ~TSayacliAktarici() {
        m_bitti = true;
        if (m_dinleyici >= 0)
            ::shutdown(m_dinleyici, SHUT_RDWR);
        if (m_kabul.joinable())
            m_kabul.join();
        for (std::thread& t : m_baglantilar)
            t.join();
        if (m_dinleyici >= 0)
            ::close(m_dinleyici);
    }

    // The port it listens on, 0 when it could not start.
    int baslat() {
        // The address is zeroed, so the port is 0 and the kernel picks a free one. getsockname
        // reads the chosen port back into adres.
        m_dinleyici = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t boy = sizeof adres;
        // The checks short-circuit, so a failed socket call never reaches bind. Any failure gives
        // 0, which main treats as "could not start".
        if (m_dinleyici < 0 || ::bind(m_dinleyici, reinterpret_cast<sockaddr*>(&adres), boy) != 0 ||
            ::listen(m_dinleyici, 8) != 0 ||
            ::getsockname(m_dinleyici, reinterpret_cast<sockaddr*>(&adres), &boy) != 0)
            return 0;
        // The accept thread starts only once the socket is listening. The port is returned in host
        // byte order.
        m_kabul = std::thread([this] { kabulEt(); });
        return ntohs(adres.sin_port);
    }

    // Both counters are atomics because the relay threads add to them while the main thread reads
    // and resets them.
    qint64 gelen() const { return m_gelen; }
    qint64 giden() const { return m_giden; }
    // Called before each timed search, so gelen holds the bytes of that one search and its picture
    // reads.
    void sifirla() {
        m_gelen = 0;
        m_giden = 0;
    }

private:
    // Each accepted client gets its own new connection to the database server. If that connect
    // fails, only this client is dropped and accepting goes on. An accept error, including the one
    // the destructor's shutdown causes, ends the loop.
    void kabulEt() {
        while (!m_bitti) {
            const int istemci = ::accept(m_dinleyici, nullptr, nullptr);
            if (istemci < 0)
                return;
            const int sunucu = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in adres{};
            adres.sin_family = AF_INET;
            adres.sin_port = htons(uint16_t(m_hedefPort));
            ::inet_pton(AF_INET, m_hedefHost.c_str(), &adres.sin_addr);
            if (::connect(sunucu, reinterpret_cast<sockaddr*>(&adres), sizeof adres) != 0) {
                ::close(sunucu);
                ::close(istemci);
                continue;
            }
            // One thread per connection pair. Only this thread appends to the vector until the
            // destructor has joined it.
            m_baglantilar.emplace_back([this, istemci, sunucu] { aktar(istemci, sunucu); });
        }
    }

    void aktar(int istemci, int sunucu) {
        // 256 KB per read. poll waits on both ends with a 500 ms timeout, so the stop flag is
        // checked at least twice a second even on an idle connection.
        std::vector<char> tampon(256 * 1024);
        pollfd fd[2] = {{istemci, POLLIN, 0}, {sunucu, POLLIN, 0}};
        for (;;) {
            if (::poll(fd, 2, 500) < 0)
                break;
            if (m_bitti)
                break;
            bool kapandi = false;
            for (int i = 0; i < 2 && !kapandi; ++i) {
                // POLLHUP and POLLERR are read too, so a closed or failed end makes recv return 0
                // or -1 and ends the pair.
                if (!(fd[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                // n == 0 means the peer closed and n < 0 an error; either way both sockets are
                // closed below.
                const ssize_t n = ::recv(fd[i].fd, tampon.data(), tampon.size(), 0);
                if (n <= 0) {
                    kapandi = true;
                    break;
                }
                // send may take fewer bytes than asked, so it loops. Afterwards the n bytes read
                // are added to giden when they came from the client (index 0) and to gelen when
                // they came from the server, even if a send failed partway.
                for (ssize_t yazilan = 0; yazilan < n;) {
                    const ssize_t w =
                        ::send(fd[1 - i].fd, tampon.data() + yazilan, size_t(n - yazilan), 0);
                    if (w <= 0) {
                        kapandi = true;
                        break;
                    }
                    yazilan += w;
                }
                (i == 0 ? m_giden : m_gelen) += n;
            }
            // Either side closing or failing ends the relay for both sockets.
            if (kapandi)
                break;
        }
        ::close(istemci);
        ::close(sunucu);
    }

    std::string m_hedefHost;
    int m_hedefPort;
    int m_dinleyici = -1;
    // Set only by the destructor; read by the accept and relay threads.
    std::atomic<bool> m_bitti{false};
    // Bytes from the database server to the client. This is what each measurement reports.
    std::atomic<qint64> m_gelen{0};
    std::atomic<qint64> m_giden{0};
    std::thread m_kabul;
    std::vector<std::thread> m_baglantilar;
};

// ------------------------------------------------------------------ data

// A photo-like JPEG of about ResimBoyu bytes: shapes and noise at the quality that gets there.
QByteArray fotograf() {
    QImage goruntu(1024, 768, QImage::Format_RGB32);
    // A fixed seed gives the same picture on every run, so byte counts stay comparable between
    // runs.
    QRandomGenerator rastgele(20240501);
    QPainter boya(&goruntu);
    boya.fillRect(goruntu.rect(), QColor(220, 224, 230));
    for (int i = 0; i < 60; ++i) {
        boya.setBrush(QColor::fromHsv(rastgele.bounded(360), 80 + rastgele.bounded(150),
                                      80 + rastgele.bounded(170)));
        boya.setPen(Qt::NoPen);
        boya.drawEllipse(QPoint(rastgele.bounded(1024), rastgele.bounded(768)),
                         20 + rastgele.bounded(200), 20 + rastgele.bounded(150));
    }
    // The painter is ended before the pixels are edited through scanLine.
    boya.end();
    // Each pixel gets one offset in [-12, 11] for all three channels, clamped to 0..255. The noise
    // keeps the JPEG from compressing far below the wanted size.
    for (int y = 0; y < goruntu.height(); ++y) {
        auto* satir = reinterpret_cast<QRgb*>(goruntu.scanLine(y));
        for (int x = 0; x < goruntu.width(); ++x) {
            const int g = rastgele.bounded(24) - 12;
            const QRgb p = satir[x];
            satir[x] = qRgb(qBound(0, qRed(p) + g, 255), qBound(0, qGreen(p) + g, 255),
                            qBound(0, qBlue(p) + g, 255));
        }
    }
    // Encodes the finished image into memory at the given JPEG quality.
    auto kodla = [&goruntu](int kalite) {
        QByteArray veri;
        QBuffer tampon(&veri);
        tampon.open(QIODevice::WriteOnly);
        goruntu.save(&tampon, "JPEG", kalite);
        return veri;
    };
    // The size grows with the quality: halve the range towards the wanted size.
    QByteArray enYakin = kodla(50);
    // Binary search over qualities 5..95, starting at 50, keeping whichever encoding lies nearest
    // ResimBoyu. Example: if quality 50 gives more than 102,400 bytes, the range becomes 5..49 and
    // 27 is tried next. It ends after about seven encodings.
    for (int alt = 5, ust = 95; alt <= ust;) {
        const int orta = (alt + ust) / 2;
        const QByteArray veri = kodla(orta);
        if (std::abs(veri.size() - ResimBoyu) < std::abs(enYakin.size() - ResimBoyu))
            enYakin = veri;
        if (veri.size() > ResimBoyu)
            ust = orta - 1;
        else
            alt = orta + 1;
    }
    // The result may be a little above or below ResimBoyu. The table reports the real size.
    return enYakin;
}

struct TKriter {
    TAramaKriterleri kriter;
    // Dealer code passed to parametreler when binding the search's parameters.
    QString cari = QStringLiteral("120.01.001");
};

// Every product: no text, the blank stock-status item. The server cuts at its row cap.
TKriter hepsi() {
    TKriter k;
    k.kriter.durumIndex = 0;
    k.kriter.durumDeger = QStringLiteral(" ");
    return k;
}

// Binds every named parameter the criteria give for the dealer, opens the query and returns all
// its rows. The same binding serves all three query texts.
QList<QSqlRecord> ara(const QSqlDatabase& db, const TKriter& k, const QString& metin) {
    TSorgu q(db, metin);
    for (const auto& [ad, deger] : k.kriter.parametreler(k.cari, false))
        q.param(ad, deger);
    q.ac();
    return q.satirlar();
}

// The old catalogue result: the rows with the first JPEG of every product inside them.
const QString EskiKatalog = QStringLiteral(
    "SELECT r.*, CASE WHEN r.IMG = 1 THEN (SELECT e.BILGI FROM dbo.TBLEVRAK e "
    "WHERE e.KOD = r.stok_kodu AND upper(right(e.DOSYAADI, 3)) IN ('JPG', 'PEG') "
    "ORDER BY e.INCKEYNO LIMIT 1) END AS ESKI_IMG FROM dbo.ap_ListeNew(:METIN,:MARKA,:CARIKOD,"
    ":ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,"
    ":YENI,:ISPLASIYER) r");

struct TOlcum {
    double ms = 0;
    qint64 bayt = 0;
    int satir = 0;
    // The number of product codes the grid asked the reader for, summed over its calls.
    int resim = 0; // pictures read for the first screen
};

enum class TYol { Liste, Katalog, Eski };

// One search to the painted first screen on a fresh grid (an empty picture cache).
TOlcum olc(const QSqlDatabase& db, TSayacliAktarici& aktarici, TYol yol) {
    // A new context and grid on each call, so no pictures are cached from an earlier run and every
    // run reads its pictures again.
    TAppContext context;
    TAramaGridi grid(context);
    grid.resize(Ekran);
    for (const char* ad :
         {"grdAramaViewResim", "grdAramaViewstokkodu", "grdAramaViewStokAdi", "grdAramaViewMarka",
          "grdAramaViewStokDurumu", "grdAramaViewBakiye", "grdAramaViewListeFiyati",
          "grdAramaViewNetMaliyet", "grdAramaViewKDVDahilMaliyet"})
        grid.kolonGorunurlugu(QLatin1String(ad), true);
    // Katalog and Eski show the catalogue view; Liste keeps the list view.
    grid.katalogGorunumu(yol != TYol::Liste);
    grid.show();
    // Lets the grid handle its show and resize before the clock starts.
    QCoreApplication::processEvents();

    TOlcum olcum;
    QHash<QString, QByteArray> satirdakiler;
    // Counts every requested code. For Eski the pictures come from the result rows already
    // received, so no further bytes cross the relay. The other paths read through
    // TKatalogResimleri::oku on db, which goes through the relay and is counted. The lambda
    // captures locals by reference and lives only as long as the grid.
    grid.setResimOkuyucu([&](const QStringList& kodlar) {
        olcum.resim += int(kodlar.size());
        if (yol == TYol::Eski) {
            QHash<QString, QByteArray> sonuc;
            for (const QString& kod : kodlar)
                sonuc.insert(kod, satirdakiler.value(kod));
            return sonuc;
        }
        return TKatalogResimleri::oku(db, kodlar);
    });

    // Reset just before the clock starts, so the count covers the search and picture reads only.
    aktarici.sifirla();
    QElapsedTimer saat;
    saat.start();
    const TKriter k = hepsi();
    QList<QSqlRecord> satirlar;
    switch (yol) {
    case TYol::Liste:
        satirlar = ara(db, k, TAramaKriterleri::sorguMetni(QStringLiteral("ap_Liste")));
        break;
    case TYol::Katalog:
        satirlar = ara(db, k, TAramaKriterleri::sorguMetni(QStringLiteral("ap_ListeNew")));
        break;
    case TYol::Eski:
        satirlar = ara(db, k, EskiKatalog);
        // Maps stock code to the picture bytes in the row. A row without ESKI_IMG maps to an empty
        // array.
        for (const QSqlRecord& r : std::as_const(satirlar))
            satirdakiler.insert(r.value(QStringLiteral("stok_kodu")).toString(),
                                r.value(QStringLiteral("ESKI_IMG")).toByteArray());
        break;
    }
    // Loads the rows, lets the layout settle, loads the pictures of the rows on screen, then
    // renders the grid. The clock stops only after the render.
    grid.yukle(satirlar);
    QCoreApplication::processEvents();
    grid.ekrandakiResimleriYukle();
    const QPixmap ekran = grid.grab();
    olcum.ms = saat.nsecsElapsed() / 1e6;
    // Only server-to-client bytes are reported.
    olcum.bayt = aktarici.gelen();
    olcum.satir = int(satirlar.size());
    // A failed render gives a NaN time instead of a misleading number.
    if (ekran.isNull())
        olcum.ms = std::nan("");
    // The static counter numbers the saved screenshots across all calls. Saving happens after the
    // clock has stopped, and only when B2B_EKRAN_KLASORU is set.
    static int kayit = 0;
    if (const QString klasor = qEnvironmentVariable("B2B_EKRAN_KLASORU"); !klasor.isEmpty())
        ekran.save(QStringLiteral("%1/bench_katalog_%2.png").arg(klasor).arg(kayit++));
    return olcum;
}

// Takes the element at index size/2 after sorting: the middle of 5 values is index 2, and with an
// even count it is the upper of the two middles. An empty list gives NaN.
double ortanca(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? std::nan("") : v.at(v.size() / 2);
}

// Divides by 1,048,576. Below 10 MB it shows two decimals, from there one; for example 5,242,880
// bytes prints as "5.00 MB".
QString mb(qint64 bayt) {
    return QString::number(bayt / 1048576.0, 'f', bayt < 10 * 1048576 ? 2 : 1) +
           QStringLiteral(" MB");
}

// Returns false instead of throwing, so the restore steps in main can chain with && and stop at
// the first failure.
bool calistir(const QSqlDatabase& db, const QString& metin, QTextStream& hata) {
    try {
        SqlCalistir(db, metin);
        return true;
    } catch (const EHata& e) {
        hata << "bench_katalog: " << e.metin() << "\n";
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, so the widgets render without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QTextStream hata(stderr);
    const auto bilgi = benchBaglantiBilgisi(QStringLiteral("bench_katalog"));
    if (!bilgi)
        return 2;
    TSayacliAktarici aktarici(bilgi->host, bilgi->port);
    // 0 means the relay could not listen.
    const int aktarmaPortu = aktarici.baslat();
    if (aktarmaPortu == 0) {
        hata << "bench_katalog: the counting relay could not listen on 127.0.0.1\n";
        return 1;
    }
    // Preparing the data goes past the relay; the searches go through it.
    TBaglantiBilgisi aktarilan = *bilgi;
    // Same credentials as the direct connection, but pointed at the relay's loopback port.
    aktarilan.host = QStringLiteral("127.0.0.1");
    aktarilan.port = aktarmaPortu;
    // Two connection names, so the two QSqlDatabase connections stay separate.
    QSqlDatabase hazirlik = benchBaglan(*bilgi, QStringLiteral("hazirlik"));
    QSqlDatabase db = benchBaglan(aktarilan, QStringLiteral("olcum"));
    if (!hazirlik.isOpen() || !db.isOpen())
        return 1;
    // Both search as the dealer the rows are priced for, each on a terminal of its own: a
    // second login on the same terminal would end the first one's session.
    for (const auto& [baglanti, terminal] : {std::pair{&hazirlik, 1}, std::pair{&db, 2}}) {
        const TDemoGirisi giris = DemoGirisi(*baglanti, QStringLiteral("120.01.001"), terminal);
        if (!giris.kabul()) {
            hata << "bench_katalog: login of 120.01.001 failed: " << giris.sonuc << " "
                 << giris.hata << "\n";
            return 1;
        }
    }

    // A 100 KB photo for every product of the result, in place of the demo's small drawings.
    const QByteArray resim = fotograf();
    // The codes come from the same search the measurements run, so every product they can show
    // gets a photo.
    QStringList kodlar;
    try {
        for (const QSqlRecord& r :
             ara(hazirlik, hepsi(), TAramaKriterleri::sorguMetni(QStringLiteral("ap_Liste"))))
            kodlar << r.value(QStringLiteral("stok_kodu")).toString();
        // The temporary tables exist only in hazirlik's session, which is why the restore also
        // runs on hazirlik.
        SqlCalistir(hazirlik,
                    QStringLiteral("CREATE TEMP TABLE bench_kodlar (kod text PRIMARY KEY)"));
        SqlCalistir(hazirlik, QStringLiteral("CREATE TEMP TABLE bench_resim (bilgi bytea)"));
        // All codes go in as one JSON array parameter. DISTINCT keeps a repeated code from
        // breaking the primary key.
        TSorgu(hazirlik, QStringLiteral("INSERT INTO bench_kodlar SELECT DISTINCT k FROM "
                                        "json_array_elements_text(CAST(:K AS json)) k"))
            .param(QStringLiteral("K"),
                   QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(kodlar))
                                         .toJson(QJsonDocument::Compact)))
            .calistir();
        // The photo is stored once and cross-joined with every code below.
        TSorgu(hazirlik, QStringLiteral("INSERT INTO bench_resim VALUES (:R)"))
            .param(QStringLiteral("R"), resim)
            .calistir();
        // The backup is a regular table, so it outlives the session. IF NOT EXISTS reuses one
        // already present.
        SqlCalistir(hazirlik, QStringLiteral("CREATE TABLE IF NOT EXISTS dbo.bench_evrak_yedek "
                                             "(LIKE dbo.TBLEVRAK)"));
        // Moves each existing document row of these codes into the backup in one statement: the
        // deleted rows are returned and inserted.
        TSorgu(hazirlik,
               QStringLiteral("WITH t AS (DELETE FROM dbo.TBLEVRAK e USING bench_kodlar k "
                              "WHERE e.KOD = k.kod RETURNING e.*) "
                              "INSERT INTO dbo.bench_evrak_yedek SELECT * FROM t"))
            .calistir();
        // One row per code with the same photo. The bench_ prefix in DOSYAADI is how the restore
        // finds these rows.
        TSorgu(hazirlik, QStringLiteral("INSERT INTO dbo.TBLEVRAK (KOD, DOSYAADI, BILGI) "
                                        "SELECT k.kod, 'bench_' || k.kod || '.jpg', r.bilgi "
                                        "FROM bench_kodlar k, bench_resim r"))
            .calistir();
    } catch (const EHata& e) {
        hata << "bench_katalog: " << e.metin() << "\n";
        return 1;
    }

    // Warm-up: plans, caches, the picture plugin.
    QList<double> liste, katalog, eski;
    // Each is overwritten on every run, so the table shows the last run's bytes, rows and picture
    // counts.
    TOlcum listeOlcum, katalogOlcum, eskiOlcum;
    bool tamam = true;
    try {
        // Warm-up runs whose results are dropped.
        olc(db, aktarici, TYol::Liste);
        olc(db, aktarici, TYol::Katalog);
        // List and catalogue runs alternate in each round.
        for (int i = 0; i < TekrarYeni; ++i) {
            listeOlcum = olc(db, aktarici, TYol::Liste);
            liste << listeOlcum.ms;
            katalogOlcum = olc(db, aktarici, TYol::Katalog);
            katalog << katalogOlcum.ms;
        }
        for (int i = 0; i < TekrarEski; ++i) {
            eskiOlcum = olc(db, aktarici, TYol::Eski);
            eski << eskiOlcum.ms;
        }
    } catch (const EHata& e) {
        hata << "bench_katalog: " << e.metin() << "\n";
        // The error is caught so that the restore below still runs.
        tamam = false;
    }

    // The demo's own pictures come back.
    const bool geriKondu =
        calistir(hazirlik,
                 QStringLiteral("DELETE FROM dbo.TBLEVRAK e USING bench_kodlar k "
                                "WHERE e.KOD = k.kod AND e.DOSYAADI LIKE 'bench\\_%'"),
                 hata) &&
        calistir(hazirlik,
                 QStringLiteral("INSERT INTO dbo.TBLEVRAK SELECT * FROM dbo.bench_evrak_yedek"),
                 hata) &&
        calistir(hazirlik, QStringLiteral("DROP TABLE dbo.bench_evrak_yedek"), hata);
    // The restore deletes the bench_ rows (the backslash makes _ literal in LIKE), puts the
    // backed-up rows back and drops the backup, stopping at the first step that fails. The program
    // fails if measuring or restoring failed.
    if (!tamam || !geriKondu)
        return 1;

    const double listeMs = ortanca(liste);
    const double katalogMs = ortanca(katalog);
    const double eskiMs = ortanca(eski);
    // The first screen's photos as base64, with a little room for the protocol.
    const qint64 ekranResmi = qint64(katalogOlcum.resim) * resim.size() * 3 / 2;
    const bool baytHedefi = katalogOlcum.bayt <= listeOlcum.bayt + ekranResmi;
    // Passes when the baseline median is at least five times the catalogue median.
    const bool sureHedefi = katalogMs * 5 <= eskiMs;

    QTextStream cikti(stdout);
    // QLocale::c() keeps grouping independent of the Turkish default locale set in main.
    cikti << "### Catalogue view: first screen of " << QLocale::c().toString(katalogOlcum.satir)
          << " rows with " << resim.size() / 1024 << " KB photos (" << Ekran.width() << "x"
          << Ekran.height() << ")\n\n";
    cikti << "From the search to the painted first screen with its pictures, on a fresh grid; "
             "bytes from the server as counted on the wire. Median of "
          << TekrarYeni << " runs (baseline " << TekrarEski
          << "). Baseline: the old catalogue result with every product's picture inside it.\n\n";
    cikti << "| View | rows | pictures read | bytes received | first paint ms |\n";
    cikti << "|---|---|---|---|---|\n";
    cikti << "| list view (ap_Liste) | " << listeOlcum.satir << " | 0 | " << mb(listeOlcum.bayt)
          << " | " << QString::number(listeMs, 'f', 1) << " |\n";
    cikti << "| catalogue view, pictures on screen by code | " << katalogOlcum.satir << " | "
          << katalogOlcum.resim << " | " << mb(katalogOlcum.bayt) << " | "
          << QString::number(katalogMs, 'f', 1) << " |\n";
    // Every row of the baseline carries its picture, so the row count stands for pictures read.
    cikti << "| baseline: every picture in the result | " << eskiOlcum.satir << " | "
          << eskiOlcum.satir << " | " << mb(eskiOlcum.bayt) << " | "
          << QString::number(eskiMs, 'f', 1) << " |\n";
    // qMax keeps a zero byte count from dividing by zero.
    cikti << "| ratio baseline / catalogue view | | | "
          << QString::number(double(eskiOlcum.bayt) / double(qMax<qint64>(1, katalogOlcum.bayt)),
                             'f', 0)
          << "× | " << QString::number(eskiMs / katalogMs, 'f', 0) << "× |\n";
    cikti << "\n| Target | Result |\n|---|---|\n";
    cikti << "| catalogue bytes <= list bytes + the first screen's photos (x1.5 for base64 and "
             "the protocol) | "
          << mb(katalogOlcum.bayt) << " vs " << mb(listeOlcum.bayt + ekranResmi) << ": "
          << (baytHedefi ? "pass" : "FAIL") << " |\n";
    cikti << "| first paint at least 5× faster than the baseline | "
          << QString::number(eskiMs / katalogMs, 'f', 0) << "×: " << (sureHedefi ? "pass" : "FAIL")
          << " |\n\n";
    // Returns 0 even when a target prints FAIL. Only setup, measurement or restore failures return
    // 1.
    return 0;
}
