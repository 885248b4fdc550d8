/*
 * Runs the client side of an update: it reads and signature-checks the information file from the
 * update source, decides by version whether to offer it, downloads the files that differ into a
 * staging folder inside the program folder, checks each file's size and SHA-256, and then swaps
 * the files in one at a time with a backup of every file it replaces. Yukle drives these steps in
 * a fixed order: it clears and recreates the staging folder, downloads into its "yeni" subfolder,
 * then calls Dogrula and Yerlestir. Every failure path goes through one lambda, which logs the
 * failure and decides whether the staging folder is deleted. Yerlestir records each file in a
 * TAdim so that a failed swap can be walked back in reverse. Each step writes one line to the
 * optional log, which serializes its writes with a mutex.
 */
#include "update/TGuncelleyici.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Size limit of the log in bytes (1 << 20 = 1048576). A write that finds the file larger than this
// truncates it instead of appending.
constexpr qint64 EnBuyukGunluk = 1 << 20;

// Converts through QFile::encodeName, so the std::filesystem path has the same bytes Qt uses for
// the same name.
fs::path yol(const QString& metin) {
    return fs::path(QFile::encodeName(metin).toStdString());
}

QString iptalMetni() {
    return QStringLiteral("İptal edildi");
}

// Removes a file or a whole folder; a symbolic link goes itself, never what it points to.
bool sil(const QString& metin) {
    // In the error_code form a failure is reported in ec instead of thrown. A path that does not
    // exist removes nothing and is not an error, so sil returns true for it.
    std::error_code ec;
    fs::remove_all(yol(metin), ec);
    return !ec;
}

// The first entry on the way from the program folder down to `ad` (itself included) that is a
// symbolic link, as a path below the program folder; empty when there is none. Writing through
// one would put files wherever it points.
QString ilkBaglanti(const QString& programKlasoru, const QString& ad) {
    // For ad "lib/plugins/x.so" the loop checks <program>/lib, then <program>/lib/plugins, then
    // <program>/lib/plugins/x.so. Alongside, gecilen grows as "lib", "lib/plugins",
    // "lib/plugins/x.so", so the result names the component that is the link.
    fs::path yolu = yol(programKlasoru);
    QString gecilen;
    for (const QString& parca : ad.split(QLatin1Char('/'))) {
        yolu /= yol(parca);
        gecilen += (gecilen.isEmpty() ? QString() : QStringLiteral("/")) + parca;
        std::error_code ec;
        const fs::file_status durum = fs::symlink_status(yolu, ec);
        // symlink_status does not follow the link, so a link is recognised even when its target is
        // missing.
        if (fs::is_symlink(durum)) {
            return gecilen;
        }
        // What is missing from here on the swap creates itself.
        if (ec || !fs::exists(durum)) {
            return {};
        }
    }
    return {};
}

// One file of the swap and what was done for it, so it can be undone.
struct TAdim {
    // The installed path under the program folder that the staged file replaces.
    fs::path hedef;
    // Place under the staging folder's "yedek" subfolder where the old file is kept; undo renames
    // it back from here.
    fs::path yedek;
    // True when something stood at hedef before the swap. Undo then renames the backup back;
    // otherwise it deletes the new file.
    bool vardi = false;
    // Set only after the rename into hedef succeeded. Undo touches hedef only for steps where this
    // is set.
    bool kuruldu = false;
    // Folders that did not exist and were created for this file. Undo removes them innermost
    // first.
    std::vector<fs::path> acilanKlasorler; // outermost first
};

} // namespace

// --- TGuncellemeGunlugu ----------------------------------------------------------------------

TGuncellemeGunlugu::TGuncellemeGunlugu(const QString& programKlasoru)
    : m_yol(QDir(programKlasoru).filePath(DosyaAdi)) {}

// Whether to truncate or append is decided from the size before the file is opened. A missing file
// reports size 0, so it is created and then appended to.
void TGuncellemeGunlugu::Yaz(const QString& metin) {
    QMutexLocker kilit(&m_kilit);
    // The log only needs the recent runs.
    const bool bastan = QFileInfo(m_yol).size() > EnBuyukGunluk;
    // A link in its place must not carry the log to a file elsewhere.
    const int fd =
        ::open(QFile::encodeName(m_yol).constData(),
               O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (bastan ? O_TRUNC : O_APPEND), 0644);
    // Any failure to open, including a link refused by O_NOFOLLOW, drops the line without a
    // report.
    if (fd < 0) {
        return;
    }
    QFile dosya;
    // With AutoCloseHandle the QFile owns the descriptor and closes it when dosya goes out of
    // scope. The descriptor is closed by hand only when QFile refuses it.
    if (!dosya.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    QString satir = metin;
    // Keeps every message on one dated line: "a\nb" is written as "<date> : a b".
    satir.replace(QLatin1Char('\n'), QLatin1Char(' '));
    dosya.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                 QStringLiteral(" : ") + satir + QLatin1Char('\n'))
                    .toUtf8());
}

// --- TGuncelleyici ---------------------------------------------------------------------------

TGuncelleyici::TGuncelleyici(TGuncellemeAyarlari ayarlar, TGuncellemeGunlugu* gunluk)
    : m_ayarlar(std::move(ayarlar)), m_gunluk(gunluk) {}

// The log is optional; without one, messages are dropped.
void TGuncelleyici::gunluk(const QString& metin) const {
    if (m_gunluk) {
        m_gunluk->Yaz(metin);
    }
}

QString TGuncelleyici::HazirlikYolu() const {
    return QDir(m_ayarlar.programKlasoru).filePath(HazirlikKlasoru);
}

// Builds the path with the same relative name below the staging folder's "yeni" subfolder:
// "lib/a.so" gives <program>/.guncelleme/yeni/lib/a.so.
QString TGuncelleyici::YeniYolu(const QString& ad) const {
    return HazirlikYolu() + QStringLiteral("/yeni/") + ad;
}

// Yukle calls this with an empty name to get the backup folder itself for its message.
QString TGuncelleyici::YedekYolu(const QString& ad) const {
    return HazirlikYolu() + QStringLiteral("/yedek/") + ad;
}

// The order of the checks matters. An offer equal to the running version is current before the
// database's wish is looked at. After that, when there is a wish, only that exact version is Yeni.
// With sunulan "2.3" and calisan "2.1": beklenen "2.2" gives Gecersiz, "2.3" gives Yeni, and "2.1"
// gives Guncel.
TDenetimSonucu::Durum TGuncelleyici::SurumKarari(const QString& sunulan, const QString& calisan,
                                                 const QString& beklenen, QString* neden) {
    using D = TDenetimSonucu::Durum;
    // neden is written only when a pointer was given; Yeni results store an empty reason.
    const auto karar = [neden](D durum, const QString& metin) {
        if (neden) {
            *neden = metin;
        }
        return durum;
    };
    if (sunulan == calisan) {
        return karar(D::Guncel,
                     QStringLiteral("Sunucudaki sürüm kullanılanla aynı: %1").arg(sunulan));
    }
    if (!beklenen.isEmpty()) {
        if (beklenen == calisan) {
            return karar(
                D::Guncel,
                QStringLiteral("Veritabanının istediği sürüm %1 zaten kullanılıyor").arg(beklenen));
        }
        if (sunulan != beklenen) {
            return karar(D::Gecersiz,
                         QStringLiteral("Sunucudaki sürüm %1, veritabanının istediği sürüm %2 "
                                        "değil; kurulmaz")
                             .arg(sunulan, beklenen));
        }
        return karar(D::Yeni, QString());
    }
    // When there is no wish, a running version that SurumGecerli rejects makes every offer Guncel,
    // just like an older offer. Equal versions were already handled above, so what remains here is
    // a newer offer, which is Yeni.
    if (!TGuncellemeBilgisi::SurumGecerli(calisan) ||
        TGuncellemeBilgisi::SurumKarsilastir(sunulan, calisan) < 0) {
        return karar(D::Guncel, QStringLiteral("Sunucudaki sürüm %1 kullanılandan (%2) eski; "
                                               "kurulmaz")
                                    .arg(sunulan, calisan));
    }
    return karar(D::Yeni, QString());
}

TDenetimSonucu TGuncelleyici::Denetle(const std::atomic_bool* iptal, bool farklariBul) const {
    TDenetimSonucu sonuc;
    // Every exit goes through bitir, which logs the message and returns sonuc as filled so far.
    // Once the file has been parsed, bilgi is therefore kept even when the offer is refused
    // afterwards.
    const auto bitir = [&](TDenetimSonucu::Durum durum, const QString& mesaj) {
        sonuc.durum = durum;
        sonuc.mesaj = mesaj;
        gunluk(QStringLiteral("Denetim: %1").arg(mesaj));
        return sonuc;
    };
    if (!m_ayarlar.hata.isEmpty()) {
        return bitir(TDenetimSonucu::Durum::Baglanamadi, m_ayarlar.hata);
    }
    const TEd25519Anahtar anahtar = TEd25519Anahtar::Acik(m_ayarlar.acikAnahtar);
    if (!anahtar.gecerli()) {
        return bitir(TDenetimSonucu::Durum::Gecersiz,
                     QStringLiteral("Güncelleme imzasını denetleyecek açık anahtar ayarlanmamış"));
    }

    const TFtpKaynagi kaynak(m_ayarlar.ftp);
    gunluk(QStringLiteral("Denetim: %1 okunuyor").arg(kaynak.Adres(TGuncellemeBilgisi::DosyaAdi)));
    QByteArray metin;
    const QString hata = kaynak.Oku(TGuncellemeBilgisi::DosyaAdi,
                                    TGuncellemeBilgisi::EnBuyukBilgiBoyutu, &metin, iptal);
    // Cancel is checked before the read error, so a read cut short by a cancel reports Iptal, not
    // Baglanamadi.
    if (iptal && iptal->load()) {
        return bitir(TDenetimSonucu::Durum::Iptal, iptalMetni());
    }
    if (!hata.isEmpty()) {
        return bitir(TDenetimSonucu::Durum::Baglanamadi,
                     QStringLiteral("%1 alınamadı: %2").arg(TGuncellemeBilgisi::DosyaAdi, hata));
    }
    QString okumaHatasi;
    const auto bilgi = TGuncellemeBilgisi::Oku(metin, anahtar, &okumaHatasi);
    if (!bilgi) {
        return bitir(TDenetimSonucu::Durum::Gecersiz, okumaHatasi);
    }
    sonuc.bilgi = *bilgi;
    // The company named in the signed file must equal this installation's FTP folder.
    if (bilgi->firma != m_ayarlar.ftp.klasor) {
        return bitir(TDenetimSonucu::Durum::Gecersiz,
                     QStringLiteral("Güncelleme bilgi dosyası başka bir firma için (%1), bu "
                                    "kurulum %2")
                         .arg(bilgi->firma, m_ayarlar.ftp.klasor));
    }
    QString neden;
    const TDenetimSonucu::Durum karar =
        SurumKarari(bilgi->surum, m_ayarlar.calisanSurum, m_ayarlar.beklenenSurum, &neden);
    if (karar != TDenetimSonucu::Durum::Yeni) {
        return bitir(karar, neden);
    }
    if (farklariBul) {
        const QDir klasor(m_ayarlar.programKlasoru);
        for (const TGuncellemeDosyasi& dosya : bilgi->dosyalar) {
            if (iptal && iptal->load()) {
                return bitir(TDenetimSonucu::Durum::Iptal, iptalMetni());
            }
            const QString kurulu = klasor.filePath(dosya.ad);
            qint64 boyut = -1;
            // Cheap checks come first: a missing file or a wrong size skips hashing. The digest
            // and the byte count that DosyaSha256 reports must both match.
            const bool ayni = QFileInfo(kurulu).isFile() &&
                              QFileInfo(kurulu).size() == dosya.boyut &&
                              DosyaSha256(kurulu, &boyut) == dosya.sha256 && boyut == dosya.boyut;
            if (!ayni) {
                sonuc.farklar.append(dosya);
            }
        }
    }
    // For example, 40 listed files of which 3 differ gives "40 dosyadan 3 tanesi farklı". Without
    // farklariBul, farklar stays empty and the count is 0.
    return bitir(TDenetimSonucu::Durum::Yeni,
                 QStringLiteral("Yeni sürüm %1 (kullanılan %2), %3 dosyadan %4 tanesi farklı")
                     .arg(bilgi->surum, m_ayarlar.calisanSurum)
                     .arg(bilgi->dosyalar.size())
                     .arg(sonuc.farklar.size()));
}

TYuklemeSonucu TGuncelleyici::Yukle(const QList<TGuncellemeDosyasi>& dosyalar,
                                    const std::atomic_bool* iptal, const Ilerleme& ilerleme) const {
    const QString hazirlik = HazirlikYolu();
    // Stays true unless Yerlestir could not restore the old files. In that case the staging
    // folder, which holds them under "yedek", is kept.
    bool hazirlikSilinir = true;
    const auto basarisiz = [&](const QString& mesaj) {
        gunluk(QStringLiteral("Yükleme yapılamadı: %1").arg(mesaj));
        if (hazirlikSilinir) {
            sil(hazirlik);
        } else {
            gunluk(QStringLiteral("Eski dosyalar %1 klasöründe bırakıldı").arg(hazirlik));
        }
        // The third field becomes kuruluDegismedi, so it is false only when the restore failed.
        return TYuklemeSonucu{false, mesaj, hazirlikSilinir};
    };

    // Whatever a broken earlier run left there is not trusted, a link in its place least of
    // all: the folder is made anew, so nothing below it can lead elsewhere.
    if (!sil(hazirlik)) {
        return basarisiz(QStringLiteral("Hazırlık klasörü temizlenemedi: %1").arg(hazirlik));
    }
    std::error_code ec;
    // Only "yeni" is created here; Yerlestir creates "yedek" when it backs up the first file.
    if (!fs::create_directory(yol(hazirlik), ec) ||
        !fs::create_directory(yol(hazirlik + QStringLiteral("/yeni")), ec)) {
        return basarisiz(QStringLiteral("Hazırlık klasörü oluşturulamadı: %1").arg(hazirlik));
    }

    const TFtpKaynagi kaynak(m_ayarlar.ftp);
    // Sum of the sizes of finished files, so progress counts bytes across all files. After files
    // of 100 and 50 bytes, 20 bytes into the third file reports 170.
    qint64 onceki = 0;
    for (int i = 0; i < dosyalar.size(); ++i) {
        const TGuncellemeDosyasi& dosya = dosyalar[i];
        if (iptal && iptal->load()) {
            return basarisiz(iptalMetni());
        }
        gunluk(QStringLiteral("İndiriliyor: %1 (%2 bayt)")
                   .arg(kaynak.Adres(dosya.ad))
                   .arg(dosya.boyut));
        const QString hata =
            kaynak.Indir(dosya.ad, YeniYolu(dosya.ad), dosya.boyut, iptal, [&](qint64 alinan) {
                if (ilerleme) {
                    ilerleme(dosya.ad, i, onceki + alinan);
                }
            });
        // Checked again after each download, because Indir may return early on a cancel.
        if (iptal && iptal->load()) {
            return basarisiz(iptalMetni());
        }
        if (!hata.isEmpty()) {
            return basarisiz(QStringLiteral("%1 indirilemedi: %2").arg(dosya.ad, hata));
        }
        onceki += dosya.boyut;
    }

    // Verification runs only after all downloads, against the sizes and digests from the signed
    // list.
    const QString dogrulama = Dogrula(dosyalar);
    if (!dogrulama.isEmpty()) {
        return basarisiz(dogrulama);
    }
    // Last point at which a cancel is obeyed; Yerlestir is not given the flag.
    if (iptal && iptal->load()) {
        return basarisiz(iptalMetni());
    }
    bool geriAlindi = true;
    const QString yerlestirme = Yerlestir(dosyalar, &geriAlindi);
    if (!yerlestirme.isEmpty()) {
        hazirlikSilinir = geriAlindi;
        return basarisiz(geriAlindi ? yerlestirme
                                    : QStringLiteral("%1. Eski dosyalar geri konamadı; %2 "
                                                     "klasöründe duruyorlar")
                                          .arg(yerlestirme, YedekYolu(QString())));
    }
    // On success the staging folder is deleted, backups included.
    sil(hazirlik);
    gunluk(QStringLiteral("Güncelleme tamamlandı: %1 dosya yerleştirildi").arg(dosyalar.size()));
    return {true, {}};
}

// Stops at the first file that does not match. The code treats an empty digest as a file that was
// not downloaded. Size is compared before the digest, so a short download is reported with both
// byte counts.
QString TGuncelleyici::Dogrula(const QList<TGuncellemeDosyasi>& dosyalar) const {
    for (const TGuncellemeDosyasi& dosya : dosyalar) {
        qint64 boyut = -1;
        const QByteArray ozet = DosyaSha256(YeniYolu(dosya.ad), &boyut);
        if (ozet.isEmpty()) {
            return QStringLiteral("%1 indirilmemiş").arg(dosya.ad);
        }
        if (boyut != dosya.boyut) {
            return QStringLiteral("%1 dosyasının boyutu tutmuyor (beklenen %2, gelen %3 bayt)")
                .arg(dosya.ad)
                .arg(dosya.boyut)
                .arg(boyut);
        }
        if (ozet != dosya.sha256) {
            return QStringLiteral("%1 dosyasının SHA-256 özeti tutmuyor").arg(dosya.ad);
        }
    }
    gunluk(QStringLiteral("%1 dosyanın boyutu ve SHA-256 özeti doğrulandı").arg(dosyalar.size()));
    return {};
}

// For each file: refuse if any path component is a link, record and create missing parent folders,
// refuse a folder at the target, back up the old file, set permissions, then rename the staged
// file over the target. Any failure breaks out of the loop, and every recorded step is then
// undone, newest first.
QString TGuncelleyici::Yerlestir(const QList<TGuncellemeDosyasi>& dosyalar,
                                 bool* geriAlindi) const {
    const QDir klasor(m_ayarlar.programKlasoru);
    // The program file's path relative to the program folder. A list entry with this name gets
    // execute bits when it is new.
    const QString programAdi = klasor.relativeFilePath(m_ayarlar.programDosyasi);
    std::vector<TAdim> adimlar;
    QString hata;

    for (const TGuncellemeDosyasi& dosya : dosyalar) {
        std::error_code ec;
        const QString baglanti = ilkBaglanti(m_ayarlar.programKlasoru, dosya.ad);
        if (!baglanti.isEmpty()) {
            hata = QStringLiteral("%1 sembolik bir bağlantı; güncelleme bağlantının gösterdiği "
                                  "yere yazmaz")
                       .arg(baglanti);
            break;
        }
        TAdim adim;
        adim.hedef = yol(klasor.filePath(dosya.ad));
        adim.yedek = yol(YedekYolu(dosya.ad));
        const fs::path yeni = yol(YeniYolu(dosya.ad));

        // Walks up from the target's parent while folders are missing, inserting each at the
        // front. For <p>/a/b/c.so where only <p> exists, the list is [<p>/a, <p>/a/b].
        // has_relative_path stops the walk at the root.
        for (fs::path ust = adim.hedef.parent_path();
             ust.has_relative_path() && !fs::exists(fs::symlink_status(ust, ec));
             ust = ust.parent_path()) {
            adim.acilanKlasorler.insert(adim.acilanKlasorler.begin(), ust);
        }
        // The step is recorded before its folders are created, so undo also removes folders for a
        // file that failed later.
        adimlar.push_back(adim);
        TAdim& a = adimlar.back();
        // Creating the innermost missing folder also creates every missing folder above it.
        if (!a.acilanKlasorler.empty() && !fs::create_directories(a.acilanKlasorler.back(), ec)) {
            hata = QStringLiteral("%1 için klasör oluşturulamadı").arg(dosya.ad);
            break;
        }

        const fs::file_status durum = fs::symlink_status(a.hedef, ec);
        a.vardi = fs::exists(durum);
        if (fs::is_directory(durum)) {
            hata = QStringLiteral("%1 kurulu programda bir klasör").arg(dosya.ad);
            break;
        }
        // Default mode rw-r--r-- for a new file, plus execute bits for the program file. An
        // existing file's own permissions replace these below.
        fs::perms izinler = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read;
        if (dosya.ad == programAdi) {
            izinler |= fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        }
        if (a.vardi) {
            // The backup is a second name of the old file, so the program is never missing.
            fs::create_directories(a.yedek.parent_path(), ec);
            fs::create_hard_link(a.hedef, a.yedek, ec);
            if (ec) {
                // Falls back to a copy when the hard link fails; the copy overwrites any backup
                // already at that name.
                fs::copy_file(a.hedef, a.yedek, fs::copy_options::overwrite_existing, ec);
            }
            if (ec) {
                hata = QStringLiteral("%1 yedeklenemedi").arg(dosya.ad);
                a.vardi = false; // nothing to restore: the old file was not touched
                break;
            }
            // The old file's mode carries over to the new one.
            const fs::file_status eski = fs::status(a.hedef, ec);
            if (!ec) {
                izinler = eski.permissions();
            }
        }
        fs::permissions(yeni, izinler, ec);
        // rename replaces an existing hedef in one step, so the path always names either the old
        // file or the new one.
        fs::rename(yeni, a.hedef, ec);
        if (ec) {
            hata = QStringLiteral("%1 yerleştirilemedi: %2")
                       .arg(dosya.ad, QString::fromLocal8Bit(ec.message().c_str()));
            break;
        }
        a.kuruldu = true;
    }

    if (hata.isEmpty()) {
        if (geriAlindi) {
            *geriAlindi = true;
        }
        return {};
    }

    // Undo runs newest first. A step that never reached the rename leaves hedef untouched but
    // still gets its created folders removed.
    gunluk(QStringLiteral("Yerleştirme yarıda kaldı (%1); eski dosyalar geri konuyor").arg(hata));
    bool tamam = true;
    for (auto it = adimlar.rbegin(); it != adimlar.rend(); ++it) {
        std::error_code ec;
        if (it->kuruldu) {
            if (it->vardi) {
                // Renaming the backup back puts the old file over the new one.
                fs::rename(it->yedek, it->hedef, ec);
            } else {
                fs::remove(it->hedef, ec);
            }
            if (ec) {
                tamam = false;
                gunluk(QStringLiteral("Geri konamadı: %1")
                           .arg(QFile::decodeName(it->hedef.string().c_str())));
            }
        }
        for (auto k = it->acilanKlasorler.rbegin(); k != it->acilanKlasorler.rend(); ++k) {
            // Removing a folder that is not empty fails; such errors are ignored and do not affect
            // tamam.
            fs::remove(*k, ec);
        }
    }
    if (geriAlindi) {
        *geriAlindi = tamam;
    }
    return hata;
}
