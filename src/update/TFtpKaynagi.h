#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

// Where the updates are: an FTP server and the company's folder on it.
struct TFtpAyarlari {
    QString host;
    int port = 21;
    QString kullanici;
    QString sifre;
    bool pasif = true;
    QString klasor; // the company code
    // Connecting, each answer of the server and any stretch without data must fit in it.
    int zamanAsimiSn = 15;
    // One whole file.
    int toplamSureSn = 3600;
};

// Reads files of the company folder over FTP (libcurl). Safe to use from any thread; every call
// blocks until the transfer ends, fails or is cancelled.
class TFtpKaynagi {
public:
    // Bytes of the current file received so far.
    using Ilerleme = std::function<void(qint64 alinan)>;

    explicit TFtpKaynagi(TFtpAyarlari ayarlar);

    // Downloads <folder>/<ad> into a file it creates (one already there, or a link in its
    // place, is an error: callers stage into a fresh folder). More than
    // `enBuyuk` bytes is refused. Empty text when done; otherwise the reason in Turkish, and the
    // partial file is removed.
    QString Indir(const QString& ad, const QString& hedefDosya, qint64 enBuyuk,
                  const std::atomic_bool* iptal = nullptr, const Ilerleme& ilerleme = {}) const;
    // The same into memory.
    QString Oku(const QString& ad, qint64 enBuyuk, QByteArray* icerik,
                const std::atomic_bool* iptal = nullptr) const;

    // The file's address without the credentials (for the log).
    QString Adres(const QString& ad) const;
    const TFtpAyarlari& ayarlar() const { return m_ayarlar; }

private:
    using Yazici = std::function<bool(const char*, size_t)>;
    QString aktar(const QString& ad, qint64 enBuyuk, const Yazici& yazici,
                  const std::atomic_bool* iptal, const Ilerleme& ilerleme) const;

    TFtpAyarlari m_ayarlar;
};
