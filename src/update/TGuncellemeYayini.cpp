/*
 * Publishes updates: AnahtarUret writes a new Ed25519 key pair as two PEM files, and Yayinla
 * copies a source tree into an output folder and writes the signed information file next to the
 * copies. Yayinla checks its inputs first, collects and sorts every regular file's path, copies
 * each file and hashes the copy, then runs the body through GovdeOku before signing it. The
 * information file is written last, in one atomic save, so an output folder only gets a new one
 * after every file has been copied.
 */
#include "update/TGuncellemeYayini.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Always returns false so a failing step can be written as one return statement.
bool hataYaz(QString* hedef, const QString& metin) {
    if (hedef) {
        *hedef = metin;
    }
    return false;
}

// Created with its final mode, so the private key is never readable by others, not even briefly.
bool yeniDosyaYaz(const QString& yol, const QByteArray& icerik, mode_t izin) {
    // O_EXCL makes the call fail when anything exists at the path, a symbolic link included, so
    // nothing existing is overwritten or followed.
    const int fd = ::open(QFile::encodeName(yol).constData(), O_WRONLY | O_CREAT | O_EXCL, izin);
    if (fd < 0) {
        return false;
    }
    qsizetype yazilan = 0;
    // write may store fewer bytes than asked, so the loop continues from where it stopped; zero or
    // an error fails the whole file.
    while (yazilan < icerik.size()) {
        const ssize_t n =
            ::write(fd, icerik.constData() + yazilan, size_t(icerik.size() - yazilan));
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        yazilan += n;
    }
    return ::close(fd) == 0;
}

// Compares by whole path parts: "/a/b" is inside "/a", but "/a/bc" is not.
bool icindeMi(const QString& klasor, const QString& yol) {
    return yol == klasor || yol.startsWith(klasor + QLatin1Char('/'));
}

} // namespace

bool TGuncellemeYayini::AnahtarUret(const QString& klasor, QString* hata) {
    if (klasor.trimmed().isEmpty() || !QDir().mkpath(klasor)) {
        return hataYaz(hata, QStringLiteral("Klasör oluşturulamadı: %1").arg(klasor));
    }
    const QDir dizin(klasor);
    const QString ozelYol = dizin.filePath(OzelAnahtarDosyaAdi);
    const QString acikYol = dizin.filePath(AcikAnahtarDosyaAdi);
    // Both paths are checked before anything is written, so an existing pair is never half
    // replaced.
    for (const QString& yol : {ozelYol, acikYol}) {
        if (QFileInfo::exists(yol)) {
            return hataYaz(
                hata, QStringLiteral("Anahtar dosyası zaten var, üzerine yazılmaz: %1").arg(yol));
        }
    }
    const TEd25519Anahtar anahtar = TEd25519Anahtar::Uret();
    const QByteArray ozel = anahtar.OzelPemMetni();
    const QByteArray acik = anahtar.AcikPemMetni();
    if (ozel.isEmpty() || acik.isEmpty()) {
        return hataYaz(hata, QStringLiteral("Anahtar üretilemedi"));
    }
    if (!yeniDosyaYaz(ozelYol, ozel, 0600)) {
        return hataYaz(hata, QStringLiteral("Yazılamadı: %1").arg(ozelYol));
    }
    if (!yeniDosyaYaz(acikYol, acik, 0644)) {
        // Without the public half the private file is removed again, so a failure leaves no lone
        // key.
        QFile::remove(ozelYol);
        return hataYaz(hata, QStringLiteral("Yazılamadı: %1").arg(acikYol));
    }
    return true;
}

bool TGuncellemeYayini::Yayinla(const QString& surum, const QString& firma, const QString& kaynak,
                                const TEd25519Anahtar& ozelAnahtar, const QString& cikti,
                                QString* hata, TGuncellemeBilgisi* bilgiCikti) {
    if (!TGuncellemeBilgisi::SurumGecerli(surum)) {
        return hataYaz(
            hata, QStringLiteral("Geçersiz sürüm: %1 (dört sayı, örneğin 1.0.0.2)").arg(surum));
    }
    if (!TGuncellemeBilgisi::FirmaGecerli(firma)) {
        return hataYaz(hata, QStringLiteral("Geçersiz firma kodu: %1").arg(firma));
    }
    if (!ozelAnahtar.ozelVar()) {
        return hataYaz(hata, QStringLiteral("İmzalamak için özel anahtar gerekli"));
    }
    // Canonical paths resolve relative parts and links, so the nesting check below compares real
    // locations; the source must already exist.
    const QString kaynakYolu = QFileInfo(kaynak).canonicalFilePath();
    if (kaynakYolu.isEmpty() || !QFileInfo(kaynakYolu).isDir()) {
        return hataYaz(hata, QStringLiteral("Kaynak klasör yok: %1").arg(kaynak));
    }
    if (cikti.trimmed().isEmpty() || !QDir().mkpath(cikti)) {
        return hataYaz(hata, QStringLiteral("Çıktı klasörü oluşturulamadı: %1").arg(cikti));
    }
    // Taken only after mkpath, because a canonical path is empty for a folder that does not exist.
    const QString ciktiYolu = QFileInfo(cikti).canonicalFilePath();
    if (icindeMi(kaynakYolu, ciktiYolu) || icindeMi(ciktiYolu, kaynakYolu)) {
        return hataYaz(hata, QStringLiteral("Kaynak ve çıktı klasörleri iç içe olamaz"));
    }

    QStringList adlar;
    const QDir kaynakDizini(kaynakYolu);
    QDirIterator gezgin(kaynakYolu,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (gezgin.hasNext()) {
        const QFileInfo oge(gezgin.next());
        const QString ad = kaynakDizini.relativeFilePath(oge.filePath());
        // Checked before isDir, because isDir follows links and a linked folder would otherwise be
        // walked as part of the tree.
        if (oge.isSymLink()) {
            return hataYaz(hata, QStringLiteral("Sembolik bağlantı yayınlanmaz: %1").arg(ad));
        }
        if (oge.isDir()) {
            continue;
        }
        if (!oge.isFile()) {
            return hataYaz(hata, QStringLiteral("Düz dosya değil: %1").arg(ad));
        }
        const QString neden = TGuncellemeBilgisi::AdDenetle(ad);
        if (!neden.isEmpty()) {
            return hataYaz(hata, QStringLiteral("%1: %2").arg(ad, neden));
        }
        adlar.append(ad);
    }
    // Sorted so the file lines, and with them the signed text, come out the same for the same
    // tree.
    adlar.sort();
    if (adlar.isEmpty()) {
        return hataYaz(hata, QStringLiteral("Kaynak klasörde dosya yok: %1").arg(kaynak));
    }

    TGuncellemeBilgisi bilgi;
    bilgi.surum = surum;
    bilgi.firma = firma;
    const QDir ciktiDizini(ciktiYolu);
    for (const QString& ad : adlar) {
        const QString hedef = ciktiDizini.filePath(ad);
        QDir().mkpath(QFileInfo(hedef).absolutePath());
        // QFile::copy does not overwrite, so a file left from an earlier run is removed first; a
        // folder in the way is refused.
        if (QFileInfo(hedef).isDir() || (QFileInfo::exists(hedef) && !QFile::remove(hedef)) ||
            !QFile::copy(kaynakDizini.filePath(ad), hedef)) {
            return hataYaz(hata, QStringLiteral("Kopyalanamadı: %1").arg(ad));
        }
        // The digest of the copy: that is what the clients will get.
        TGuncellemeDosyasi dosya;
        dosya.ad = ad;
        dosya.sha256 = DosyaSha256(hedef, &dosya.boyut);
        if (dosya.sha256.isEmpty()) {
            return hataYaz(hata, QStringLiteral("Okunamadı: %1").arg(hedef));
        }
        bilgi.dosyalar.append(dosya);
    }

    const QByteArray govde = bilgi.Govde();
    QString neden;
    // The publisher's output must pass the same rules the installations apply, for example at most
    // EnFazlaDosya files, each at most EnBuyukDosyaBoyutu bytes, and no path that is both a file
    // and a folder.
    if (!TGuncellemeBilgisi::GovdeOku(govde, &neden)) {
        return hataYaz(hata, neden);
    }
    const QByteArray imzali = TGuncellemeBilgisi::Imzala(govde, ozelAnahtar);
    if (imzali.isEmpty()) {
        return hataYaz(hata, QStringLiteral("İmzalanamadı"));
    }
    // QSaveFile writes to a temporary file and only replaces the information file on commit, so
    // readers never see a partial one.
    QSaveFile dosya(ciktiDizini.filePath(TGuncellemeBilgisi::DosyaAdi));
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(imzali) != imzali.size() ||
        !dosya.commit()) {
        return hataYaz(hata, QStringLiteral("Yazılamadı: %1").arg(dosya.fileName()));
    }
    // bilgiCikti is only filled on success.
    if (bilgiCikti) {
        *bilgiCikti = bilgi;
    }
    return true;
}
