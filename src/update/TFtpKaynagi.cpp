/*
 * Fetches files from an FTP server with libcurl and hands each received chunk to a writer that
 * either fills a newly created disk file (Indir) or appends to memory (Oku). Both go through
 * aktar, which builds the escaped address with Adres, sets the time and size limits and runs one
 * blocking transfer. A TAktarim on aktar's stack is shared with the yaz and ilerle callbacks: it
 * counts received bytes, enforces the byte limit and carries the cancel flag. libcurl's global
 * setup runs once per process, from the first constructor.
 */
#include "update/TFtpKaynagi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

// State shared between aktar and the two libcurl callbacks; its pointers refer to aktar's
// arguments, which outlive curl_easy_perform.
struct TAktarim {
    const std::function<bool(const char*, size_t)>* yazici = nullptr;
    const std::atomic_bool* iptal = nullptr;
    const TFtpKaynagi::Ilerleme* ilerleme = nullptr;
    // Byte limit for the whole file; alinan may reach it but not pass it.
    qint64 enBuyuk = 0;
    qint64 alinan = 0;
    // Set only by yaz, so hataMetni can tell a refused oversize file from a failed write.
    bool cokBuyuk = false;
};

// libcurl write callback: returning anything other than toplam makes libcurl stop with
// CURLE_WRITE_ERROR. Example: enBuyuk 100, alinan 90, a chunk of 20 gives 110 > 100 and is
// refused; a chunk of 10 reaching exactly 100 is accepted.
size_t yaz(char* veri, size_t boyut, size_t adet, void* kullanici) {
    auto* aktarim = static_cast<TAktarim*>(kullanici);
    const size_t toplam = boyut * adet;
    if (aktarim->alinan + qint64(toplam) > aktarim->enBuyuk) {
        // A server that sends more than announced must not fill the disk.
        aktarim->cokBuyuk = true;
        return 0;
    }
    // A false from the writer (a short disk write) also aborts the transfer; the bytes are not
    // counted then.
    if (toplam > 0 && !(*aktarim->yazici)(veri, toplam)) {
        return 0;
    }
    aktarim->alinan += qint64(toplam);
    return toplam;
}

// libcurl calls this at least once a second, also while waiting: the cancel flag is seen in time.
int ilerle(void* kullanici, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which hataMetni
    // reports as cancelled. Progress is reported from this code's own byte count, not libcurl's
    // totals.
    auto* aktarim = static_cast<TAktarim*>(kullanici);
    if (aktarim->iptal && aktarim->iptal->load()) {
        return 1;
    }
    if (aktarim->ilerleme && *aktarim->ilerleme) {
        (*aktarim->ilerleme)(aktarim->alinan);
    }
    return 0;
}

// Turns a libcurl result into the Turkish reason returned to callers; codes not listed keep their
// number in the text.
QString hataMetni(CURLcode kod, bool cokBuyuk) {
    switch (kod) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Güncelleme sunucusunun adresi geçersiz");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Güncelleme sunucusunun adı çözülemedi");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Güncelleme sunucusuna bağlanılamadı");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Güncelleme sunucusu kullanıcı adını ya da şifreyi kabul etmedi");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Dosyanın klasörü sunucuda bulunamadı ya da erişilemedi");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("Dosya sunucuda bulunamadı");
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QStringLiteral("Dosya sunucudan alınamadı");
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return QStringLiteral("Sunucu zamanında yanıt vermedi");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Aktarım yarıda kesildi");
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("Dosya beklenenden büyük");
    case CURLE_WRITE_ERROR:
        return cokBuyuk ? QStringLiteral("Dosya beklenenden büyük")
                        : QStringLiteral("Dosya diske yazılamadı");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("İptal edildi");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
        return QStringLiteral("Güncelleme sunucusu beklenmeyen bir yanıt verdi");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("Bellek yetersiz");
    default:
        return QStringLiteral("FTP aktarımı başarısız (hata %1)").arg(int(kod));
    }
}

// curl_global_init is not thread-safe, so call_once makes it run only once, however many sources
// are built on however many threads.
void curlHazirla() {
    static std::once_flag bir;
    std::call_once(bir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

TFtpKaynagi::TFtpKaynagi(TFtpAyarlari ayarlar) : m_ayarlar(std::move(ayarlar)) {
    curlHazirla();
}

// The host is set in strict mode and checked before any path is added, so a malformed host gives
// an empty result, which aktar treats as an invalid address. Credentials never enter the URL.
QString TFtpKaynagi::Adres(const QString& ad) const {
    QUrl kok;
    kok.setScheme(QStringLiteral("ftp"));
    kok.setHost(m_ayarlar.host.trimmed(), QUrl::StrictMode);
    kok.setPort(m_ayarlar.port);
    if (!kok.isValid() || kok.host().isEmpty()) {
        return {};
    }
    // Every part fully escaped: ';' would otherwise switch libcurl's transfer mode.
    QString yol;
    const QString tamYol = m_ayarlar.klasor + QLatin1Char('/') + ad;
    // Empty parts are dropped, so repeated or trailing slashes collapse. Example: klasor
    // "velmora", ad "bin/a b.so" gives the path "/velmora/bin/a%20b.so".
    for (const QString& parca : tamYol.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        yol += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(parca));
    }
    return kok.toString(QUrl::FullyEncoded) + yol;
}

QString TFtpKaynagi::aktar(const QString& ad, qint64 enBuyuk, const Yazici& yazici,
                           const std::atomic_bool* iptal, const Ilerleme& ilerleme) const {
    const QString adres = Adres(ad);
    // The port check comes after Adres, because setPort there does not reject out-of-range values.
    if (adres.isEmpty() || m_ayarlar.port < 1 || m_ayarlar.port > 65535) {
        return QStringLiteral("Güncelleme sunucusunun adresi geçersiz");
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        return QStringLiteral("FTP bağlantısı hazırlanamadı");
    }
    TAktarim aktarim;
    aktarim.yazici = &yazici;
    aktarim.iptal = iptal;
    aktarim.ilerleme = &ilerleme;
    aktarim.enBuyuk = enBuyuk;

    const QByteArray url = adres.toUtf8();
    const QByteArray kullanici = m_ayarlar.kullanici.toUtf8();
    const QByteArray sifre = m_ayarlar.sifre.toUtf8();
    // One limit, at least one second, used for connecting, for each server answer and for
    // accepting the active-mode data connection (in milliseconds).
    const long sure = qMax(1, m_ayarlar.zamanAsimiSn);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Only FTP is allowed, whatever the address holds.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    // No signals are used for timeouts, which lets transfers run on any thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (!kullanici.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, kullanici.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, sifre.constData());
    }
    // Active mode lets the server connect back to us on a port of libcurl's choosing.
    if (!m_ayarlar.pasif) {
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, sure);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, sure);
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, sure * 1000);
    // A server that stops sending mid-file: under one byte a second for the whole limit.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, sure);
    // The total time is never shorter than the per-step limit.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(qMax(sure, long(m_ayarlar.toplamSureSn))));
    // Lets libcurl refuse at once when the server announces a size over the limit; yaz still
    // enforces it for servers that send more than announced.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(enBuyuk));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, yaz);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &aktarim);
    // Progress must be switched on, or ilerle, and with it cancellation, is never called.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ilerle);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &aktarim);

    const CURLcode kod = curl_easy_perform(c);
    if (kod != CURLE_OK) {
        return hataMetni(kod, aktarim.cokBuyuk);
    }
    // One last report with the final count, since libcurl may not call ilerle after the last
    // chunk.
    if (ilerleme) {
        ilerleme(aktarim.alinan);
    }
    return {};
}

// Creates the parent folders first; a failure there shows up as the open below failing.
QString TFtpKaynagi::Indir(const QString& ad, const QString& hedefDosya, qint64 enBuyuk,
                           const std::atomic_bool* iptal, const Ilerleme& ilerleme) const {
    QDir().mkpath(QFileInfo(hedefDosya).absolutePath());
    QFile dosya(hedefDosya);
    // A new file only: never one that is there already, nor a link that leads elsewhere.
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return QStringLiteral("Dosya diske yazılamadı");
    }
    const QString hata = aktar(
        ad, enBuyuk,
        [&dosya](const char* veri, size_t boyut) {
            return dosya.write(veri, qint64(boyut)) == qint64(boyut);
        },
        iptal, ilerleme);
    // The flush result is kept separately because close reports nothing; a transfer that succeeded
    // but could not be flushed still counts as a write failure.
    const bool kapandi = dosya.flush();
    dosya.close();
    if (!hata.isEmpty() || !kapandi) {
        // A failed or cancelled download never leaves a partial file behind.
        dosya.remove();
        return hata.isEmpty() ? QStringLiteral("Dosya diske yazılamadı") : hata;
    }
    return {};
}

// Progress is not reported here. icerik is only written on success and may be null, so the call
// can serve as a check alone.
QString TFtpKaynagi::Oku(const QString& ad, qint64 enBuyuk, QByteArray* icerik,
                         const std::atomic_bool* iptal) const {
    QByteArray alinan;
    const QString hata = aktar(ad, enBuyuk,
                               [&alinan](const char* veri, size_t boyut) {
                                   alinan.append(veri, qsizetype(boyut));
                                   return true;
                               },
                               iptal, {});
    if (hata.isEmpty() && icerik) {
        *icerik = alinan;
    }
    return hata;
}
