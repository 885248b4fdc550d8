/*
 * Writes one worksheet through libxlsxwriter into a hidden temporary file beside the target, which
 * bitir renames over the target. The constructor checks the target: it must not be a folder, must
 * be writable if it exists, and its folder must exist. It then creates the temporary file and
 * opens a constant-memory workbook on it. yaz maps each QVariant type to a number, boolean,
 * date-time or text cell, sharing format objects cached by format text and boldness. vazgec, also
 * run by the destructor, frees the workbook and deletes the temporary file, so any exit before a
 * successful bitir leaves the target untouched.
 */
#include "excel/TExcelYazici.h"

#include "excel/EDosyaHatasi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int HucreSiniri = 32767;                   // characters a cell holds
constexpr double TamSayiSiniri = 9007199254740992.0; // 2^53: above it a double loses digits

// The file's own bits: the "user" ones say what this process may do, and root may do all.
constexpr QFileDevice::Permissions YazmaIzinleri =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// Tab and LF are kept; other C0 controls (CR included, which temizMetin turns into LF), the
// 0x7F–0x9F range and U+FFFE/U+FFFF are dropped from cell text.
bool atlanacak(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n') || (c >= 0x7f && c < 0xa0) || c == 0xfffe ||
           c == 0xffff;
}

// Dates outside years 1900–9999 are not given date cells; yaz writes them as text instead.
bool excelTarihi(const QDate& tarih) {
    return tarih.isValid() && tarih.year() >= 1900 && tarih.year() <= 9999;
}

// Without a valid time the time fields stay zero, so a plain date becomes midnight; milliseconds
// go into fractional seconds, e.g. 12:30:05.250 gives sec 5.25.
lxw_datetime excelZamani(const QDate& tarih, const QTime& saat) {
    lxw_datetime z{};
    z.year = tarih.year();
    z.month = tarih.month();
    z.day = tarih.day();
    if (saat.isValid()) {
        z.hour = saat.hour();
        z.min = saat.minute();
        z.sec = saat.second() + saat.msec() / 1000.0;
    }
    return z;
}

} // namespace

// The path is made absolute once, so the temporary file, the rename and error messages all refer
// to the same folder whatever the current directory is.
TExcelYazici::TExcelYazici(const QString& hedef, const QString& sayfaAdi)
    : m_hedef(QFileInfo(hedef).absoluteFilePath()) {
    const QFileInfo bilgi(m_hedef);
    if (bilgi.isDir())
        hata(QStringLiteral("Bu adda bir klasör var."));
    // A file nobody may write is as good as locked: it is not replaced, even for root.
    if (bilgi.exists() && !(QFile::permissions(m_hedef) & YazmaIzinleri))
        hata(QStringLiteral("Dosya salt okunur."));
    const QDir klasor = bilgi.absoluteDir();
    if (!klasor.exists())
        hata(QStringLiteral("Klasör bulunamadı."));
    // The temporary name is the target name with a leading dot and a random suffix, in the same
    // folder, so the final rename does not cross file systems.
    QTemporaryFile gecici(
        klasor.filePath(QLatin1Char('.') + bilgi.fileName() + QStringLiteral(".XXXXXX")));
    // The file must outlive this QTemporaryFile so the workbook can be written to it by name;
    // vazgec removes it when the export does not finish.
    gecici.setAutoRemove(false);
    if (!gecici.open())
        hata(gecici.errorString());
    m_gecici = gecici.fileName();
    gecici.close();

    lxw_workbook_options ayarlar{};
    // Rows go to disk as they are written: a hundred thousand rows must not sit in memory.
    ayarlar.constant_memory = LXW_TRUE;
    // If workbook_new_opt fails, m_sayfa stays null and the same branch below handles both
    // failures.
    m_kitap = workbook_new_opt(QFile::encodeName(m_gecici).constData(), &ayarlar);
    if (m_kitap)
        m_sayfa = workbook_add_worksheet(m_kitap, sayfaAdi.toUtf8().constData());
    if (!m_sayfa) {
        // A throwing constructor does not run the destructor, so the temporary file is removed
        // here before throwing.
        vazgec();
        hata(QStringLiteral("Çalışma kitabı oluşturulamadı."));
    }
}

TExcelYazici::~TExcelYazici() {
    vazgec();
}

void TExcelYazici::hata(const QString& sebep) const {
    throw EDosyaHatasi(QStringLiteral("\"%1\" dosyası yazılamadı: %2")
                           .arg(QDir::toNativeSeparators(m_hedef), sebep));
}

void TExcelYazici::vazgec() {
    if (m_kitap) {
        lxw_workbook_free(m_kitap);
        m_kitap = nullptr;
        m_sayfa = nullptr;
    }
    if (!m_gecici.isEmpty()) {
        QFile::remove(m_gecici);
        m_gecici.clear();
    }
}

void TExcelYazici::kolonGenisligi(int kolon, double karakter) {
    worksheet_set_column(m_sayfa, lxw_col_t(kolon), lxw_col_t(kolon), karakter, nullptr);
}

void TExcelYazici::satirDuzeyi(int satir, int duzey) {
    lxw_row_col_options secenek{};
    // Levels are clamped to 0–7; a detail row nine levels deep is written at level 7. The row
    // keeps the default height.
    secenek.level = uint8_t(qBound(0, duzey, 7));
    worksheet_set_row_opt(m_sayfa, lxw_row_t(satir), LXW_DEF_ROW_HEIGHT, nullptr, &secenek);
}

// A plain cell with no number format gets a null format, meaning the default. Bold formats are
// keyed with a trailing U+0001 so "0.00" plain and "0.00" bold get separate objects. Each object
// is created once and reused for every later cell.
lxw_format* TExcelYazici::bicimNesnesi(const QString& bicim, bool kalin) {
    if (bicim.isEmpty() && !kalin)
        return nullptr;
    const QString anahtar = kalin ? bicim + QChar(0x1) : bicim;
    if (lxw_format* var = m_bicimler.value(anahtar))
        return var;
    lxw_format* yeni = workbook_add_format(m_kitap);
    if (!bicim.isEmpty())
        format_set_num_format(yeni, bicim.toUtf8().constData());
    if (kalin)
        format_set_bold(yeni);
    m_bicimler.insert(anahtar, yeni);
    return yeni;
}

// The first scan lets short, clean text through untouched; only text that is too long or has
// unwanted characters is rebuilt.
QString TExcelYazici::temizMetin(const QString& metin) {
    bool temiz = metin.size() <= HucreSiniri;
    for (const QChar c : metin) {
        if (atlanacak(c.unicode()) || c.isSurrogate()) {
            temiz = false;
            break;
        }
    }
    if (temiz)
        return metin;
    QString sonuc;
    sonuc.reserve(metin.size());
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin.at(i);
        // Worked example: "a\r\nb" becomes "a\nb", because the CR is dropped when an LF follows,
        // and "a\rb" becomes "a\nb" as well.
        if (c == u'\r') {
            // A CR LF pair is one line break; a CR alone is one too.
            if (i + 1 >= metin.size() || metin.at(i + 1) != u'\n')
                sonuc += u'\n';
            continue;
        }
        // A surrogate pair is copied whole; a high surrogate without its low half, and a stray low
        // surrogate, are dropped.
        if (c.isHighSurrogate()) {
            if (i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate()) {
                sonuc += c;
                sonuc += metin.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate() || atlanacak(c.unicode()))
            continue;
        sonuc += c;
    }
    // The limit counts UTF-16 units; when the cut falls inside a pair, its high half is removed as
    // well so no broken character remains.
    if (sonuc.size() > HucreSiniri) {
        sonuc.truncate(HucreSiniri);
        if (sonuc.back().isHighSurrogate())
            sonuc.chop(1);
    }
    return sonuc;
}

void TExcelYazici::metinYaz(int satir, int kolon, const QString& metin, lxw_format* bicim) {
    const QString temiz = temizMetin(metin);
    // Empty text in an unformatted cell writes nothing; with a format, such as bold in the summary
    // row, an empty string cell is written so the style still shows.
    if (temiz.isEmpty() && !bicim)
        return;
    // worksheet_write_string never makes a formula: "=...", "+...", "@..." stay texts.
    const lxw_error sonuc = worksheet_write_string(m_sayfa, lxw_row_t(satir), lxw_col_t(kolon),
                                                   temiz.toUtf8().constData(), bicim);
    if (sonuc != LXW_NO_ERROR)
        hata(QString::fromUtf8(lxw_strerror(sonuc)));
}

// Each branch sets sonuc only when it calls a write function, and any libxlsxwriter error at the
// end is thrown through hata.
void TExcelYazici::yaz(int satir, int kolon, const QVariant& deger, const QString& bicim,
                       bool kalin) {
    const auto r = lxw_row_t(satir);
    const auto c = lxw_col_t(kolon);
    lxw_error sonuc = LXW_NO_ERROR;
    // NaN and infinities are skipped, leaving the cell empty without an error.
    auto sayiYaz = [&](double d) {
        if (std::isfinite(d))
            sonuc = worksheet_write_number(m_sayfa, r, c, d, bicimNesnesi(bicim, kalin));
    };
    // An empty value leaves no cell unless bold, when a bold blank is written so the summary row's
    // style is unbroken.
    if (!deger.isValid() || deger.isNull()) {
        if (kalin)
            sonuc = worksheet_write_blank(m_sayfa, r, c, bicimNesnesi(QString(), true));
    } else {
        switch (deger.typeId()) {
        case QMetaType::Bool:
            sonuc =
                worksheet_write_boolean(m_sayfa, r, c, deger.toBool(), bicimNesnesi(bicim, kalin));
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Double:
        case QMetaType::Float:
            sayiYaz(deger.toDouble());
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            // For example 12345678901234567 is above 2^53 and is written as the text
            // "12345678901234567"; the column's number format is not applied to it.
            const double d = deger.toDouble();
            // A long key would come back with other digits: it goes as its text.
            if (std::fabs(d) > TamSayiSiniri)
                metinYaz(satir, kolon, deger.toString(), bicimNesnesi(QString(), kalin));
            else
                sayiYaz(d);
            break;
        }
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            // A QDate goes without a QDateTime: that would work out the time zone per cell.
            const bool tarihMi = deger.typeId() == QMetaType::QDate;
            QDate tarih;
            QTime saat;
            if (tarihMi) {
                tarih = deger.toDate();
            } else {
                const QDateTime z = deger.toDateTime();
                tarih = z.date();
                saat = z.time();
            }
            // An invalid date writes nothing; a valid one out of range, e.g. year 1850, becomes
            // text such as "01.02.1850", plus " HH:mm:ss" for a QDateTime.
            if (!excelTarihi(tarih)) {
                if (tarih.isValid())
                    metinYaz(satir, kolon,
                             tarih.toString(QStringLiteral("dd.MM.yyyy")) +
                                 (tarihMi ? QString() : saat.toString(QStringLiteral(" HH:mm:ss"))),
                             bicimNesnesi(QString(), kalin));
                break;
            }
            // These are spreadsheet format codes, where lowercase "mm" between day and year means
            // the month.
            const QString varsayilan =
                tarihMi ? QStringLiteral("dd.mm.yyyy") : QStringLiteral("dd.mm.yyyy hh:mm:ss");
            lxw_datetime ez = excelZamani(tarih, saat);
            sonuc = worksheet_write_datetime(
                m_sayfa, r, c, &ez, bicimNesnesi(bicim.isEmpty() ? varsayilan : bicim, kalin));
            break;
        }
        case QMetaType::QTime: {
            const QTime s = deger.toTime();
            if (s.isValid())
                sonuc = worksheet_write_number(
                    m_sayfa, r, c, s.msecsSinceStartOfDay() / 86400000.0,
                    bicimNesnesi(bicim.isEmpty() ? QStringLiteral("hh:mm:ss") : bicim, kalin));
            break;
        }
        case QMetaType::QByteArray:
        case QMetaType::QPixmap:
        case QMetaType::QImage:
        case QMetaType::QIcon:
            // Pictures and raw bytes have no cell form.
            break;
        default: {
            const QString metin = deger.toString();
            if (!bicim.isEmpty() && deger.typeId() == QMetaType::QString) {
                bool sayiMi = false;
                const double d = metin.toDouble(&sayiMi);
                if (sayiMi) {
                    sayiYaz(d);
                    break;
                }
            }
            metinYaz(satir, kolon, metin, bicimNesnesi(QString(), kalin));
            break;
        }
        }
    }
    if (sonuc != LXW_NO_ERROR)
        hata(QString::fromUtf8(lxw_strerror(sonuc)));
}

// Reads the target's existing permissions before anything changes, so a replaced file keeps them;
// a new file gets read and write for its owner and read for group and others.
void TExcelYazici::bitir() {
    const bool vardi = QFileInfo::exists(m_hedef);
    const QFileDevice::Permissions izinler =
        vardi ? QFile::permissions(m_hedef)
              : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // errno is cleared so a non-zero value after the close can be added to the library's error
    // text.
    errno = 0;
    const lxw_error sonuc = workbook_close(m_kitap);
    // The pointers are cleared before the result is checked, so vazgec cannot free the closed
    // workbook a second time.
    m_kitap = nullptr;
    m_sayfa = nullptr;
    if (sonuc != LXW_NO_ERROR) {
        const int hataNo = errno;
        vazgec();
        QString sebep = QString::fromUtf8(lxw_strerror(sonuc));
        if (hataNo != 0)
            sebep += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(hataNo)) +
                     QLatin1Char(')');
        hata(sebep);
    }
    // The permissions go on the temporary file before the rename, so the target has them the
    // moment it appears.
    QFile::setPermissions(m_gecici, izinler);
    // rename() puts the whole new file in place at once, over an existing one.
    if (std::rename(QFile::encodeName(m_gecici).constData(),
                    QFile::encodeName(m_hedef).constData()) != 0) {
        const QString sebep = QString::fromLocal8Bit(std::strerror(errno));
        vazgec();
        hata(sebep);
    }
    // Once renamed, the temporary name no longer exists, and clearing it leaves the destructor's
    // vazgec nothing to delete.
    m_gecici.clear();
}
