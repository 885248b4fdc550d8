#pragma once

#include "update/TFtpKaynagi.h"
#include "update/TGuncellemeBilgisi.h"

#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>

// "UPDATE.LOG" in the program folder: one dated line per step. Never given a secret.
class TGuncellemeGunlugu {
public:
    static inline const QString DosyaAdi = QStringLiteral("UPDATE.LOG");

    explicit TGuncellemeGunlugu(const QString& programKlasoru);
    // Safe from any thread; a log that cannot be written is ignored.
    void Yaz(const QString& metin);

private:
    QString m_yol;
    QMutex m_kilit;
};

// Everything the update needs, taken from the installation settings.
struct TGuncellemeAyarlari {
    TFtpAyarlari ftp;
    QByteArray acikAnahtar; // the installation's text of the publisher's public key
    QString programKlasoru;
    QString programDosyasi; // started again after the update
    QString calisanSurum;
    // The version the company database asks for (its VERSIYON); empty when it has not said.
    QString beklenenSurum;
    QString hata; // not empty: the installation has no usable update source, and why
};

struct TDenetimSonucu {
    enum class Durum { Yeni, Guncel, Baglanamadi, Gecersiz, Iptal };
    Durum durum = Durum::Baglanamadi;
    QString mesaj;
    TGuncellemeBilgisi bilgi;
    // The files whose installed copy differs (or is missing): only these are downloaded.
    QList<TGuncellemeDosyasi> farklar;
};

struct TYuklemeSonucu {
    bool basarili = false;
    QString mesaj;
    // False only when a failed swap could not be fully undone.
    bool kuruluDegismedi = true;
};

// Fetches and verifies the information file, downloads the files into a staging folder beside
// the program, verifies every one and only then swaps them in. The old files are kept until the
// last one is in place; any failure puts them back, so the installed program is either the old
// one or the new one. Blocking: run it off the user-interface thread.
class TGuncelleyici {
public:
    static inline const QString HazirlikKlasoru = QStringLiteral(".guncelleme");
    // Name of the current file, its position (from 0), bytes of all files received so far.
    using Ilerleme = std::function<void(const QString& dosya, int sira, qint64 alinan)>;

    TGuncelleyici(TGuncellemeAyarlari ayarlar, TGuncellemeGunlugu* gunluk);

    // Whether a validly signed offer of version `sunulan` may be installed over `calisan`: only
    // the version the database asks for, or, when it asks for none, a newer one. An older offer
    // is a replayed information file and must never roll the program back.
    static TDenetimSonucu::Durum SurumKarari(const QString& sunulan, const QString& calisan,
                                             const QString& beklenen, QString* neden);

    // Without `farklariBul` the installed files are not read (a quick check).
    TDenetimSonucu Denetle(const std::atomic_bool* iptal, bool farklariBul = true) const;
    // The cancel flag is obeyed until the swap begins; the swap itself is short and runs to the
    // end (or back to the start).
    TYuklemeSonucu Yukle(const QList<TGuncellemeDosyasi>& dosyalar, const std::atomic_bool* iptal,
                         const Ilerleme& ilerleme = {}) const;

    // The staged files against their sizes and digests; empty when all match.
    QString Dogrula(const QList<TGuncellemeDosyasi>& dosyalar) const;
    // Swaps the staged files in. On failure everything done is undone; `geriAlindi` tells
    // whether that fully succeeded (if not, the old files are left in the staging folder).
    QString Yerlestir(const QList<TGuncellemeDosyasi>& dosyalar, bool* geriAlindi) const;

    QString HazirlikYolu() const;
    QString YeniYolu(const QString& ad) const;
    QString YedekYolu(const QString& ad) const;
    const TGuncellemeAyarlari& ayarlar() const { return m_ayarlar; }

private:
    void gunluk(const QString& metin) const;

    TGuncellemeAyarlari m_ayarlar;
    TGuncellemeGunlugu* m_gunluk;
};
