/*
 * Turns a saved order document into a printed A4 form. SiparisHtml reads the document through one
 * server procedure and builds the form as HTML. BelgeHazirla loads that HTML into a text document
 * with the fixed font. SiparisPdf then writes it to a file, or SiparisBas shows it in a print
 * preview. Without a display, SiparisBas takes the PDF path instead: it names the file after the
 * document number inside klasor() and records the path in sonPdf. Names, codes and notes from the
 * database pass through H before they enter the markup.
 */
#include "erp/Printer.h"

#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "core/uUtilities.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

#include <cmath>

namespace {

// Has every Turkish letter, so the PDF embeds it instead of falling back to a face without them.
const QString YaziTipi = QStringLiteral("DejaVu Sans");

// Turns <, >, & and quotes into entities, so database text prints as text and cannot change the
// form's markup.
QString H(const QString& s) {
    return s.toHtmlEscaped();
}

// Turkish grouping and decimal comma with a fixed number of places: 1234.5 prints as 1.234,50.
QString Tutar(double deger, int basamak = 2) {
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(deger, 'f', basamak);
}

// A quantity or rate without trailing zeros: 2 rather than 2,00; 12,5 rather than 12,50.
QString Sayi(double deger) {
    // 'g' with 12 significant digits drops trailing zeros. A value needing more digits than that
    // may print in exponent form.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(deger, 'g', 12);
}

// The line's discounts in the order they apply, as "10 + 5"; empty when there is none. Rates
// print to two decimals: the last one often carries the kuruş rounding of a net price
// (10,0003617), which the form shows as 10, and a rate that rounds to nothing is left out.
QString Iskontolar(const QSqlRecord& r) {
    QStringList oranlar;
    for (int i = 1; i <= 6; ++i) {
        // Example: 10,0003617 times 100 is 1000,03617, which rounds to 1000 and gives 10; 0,004
        // rounds to 0 and is dropped. A missing or null ISK column reads as 0.
        const double o = std::round(r.value(QStringLiteral("ISK%1").arg(i)).toDouble() * 100) / 100;
        if (o != 0)
            oranlar << Sayi(o);
    }
    return oranlar.join(QStringLiteral(" + "));
}

} // namespace

bool Printer::EkranVar() {
    // An empty name means no GUI application is running. The offscreen and minimal platforms draw
    // nowhere a person can see.
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QStringLiteral("offscreen") &&
           platform != QStringLiteral("minimal");
}

QString Printer::klasor() const {
    // Order of choice: the folder given to setKlasor, then the environment variable, then
    // "belgeler" inside the cache location, or inside the temp folder when that is empty.
    if (!m_klasor.isEmpty())
        return m_klasor;
    const QString ortam = qEnvironmentVariable("B2B_BASKI_KLASORU");
    if (!ortam.isEmpty())
        return ortam;
    const QString onbellek = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return QDir(onbellek.isEmpty() ? QDir::tempPath() : onbellek)
        .filePath(QStringLiteral("belgeler"));
}

QString Printer::SiparisHtml(const QString& cariKodu, const QString& belgeNo) {
    TSorgu q(m_db, QStringLiteral("EXEC ap_ErpBelge :CARIKODU,:FATIRSNO"));
    q.param(QStringLiteral("CARIKODU"), cariKodu).param(QStringLiteral("FATIRSNO"), belgeNo);
    q.ac();
    if (q.bos())
        throw EHata(QStringLiteral("Sipariş belgesi bulunamadı: %1").arg(belgeNo));
    // Header fields come from the first row only. The line loop below prints only rows that have a
    // SIRA.
    const QSqlRecord u = q.satirlar().first();
    // m reads a field as text and d reads it as a number. A missing field gives an empty string or
    // 0.
    auto m = [&u](const char* ad) { return u.value(QLatin1String(ad)).toString(); };
    auto d = [&u](const char* ad) { return u.value(QLatin1String(ad)).toDouble(); };

    QString html;
    html += QStringLiteral("<html><body style=\"font-size:8pt\">");
    // Company and document number side by side, as on a pre-printed form.
    html +=
        QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>"
                       "<td width=\"60%\"><span style=\"font-size:13pt;font-weight:bold\">%1"
                       "</span><br/><span style=\"font-size:11pt\">SİPARİŞ BELGESİ</span>"
                       "</td><td width=\"40%\" align=\"right\">"
                       "<table cellspacing=\"0\" cellpadding=\"2\" border=\"1\" "
                       "style=\"border-collapse:collapse\">"
                       "<tr><td><b>Belge No</b></td><td>%2</td></tr>"
                       "<tr><td><b>Tarih</b></td><td>%3</td></tr>"
                       "<tr><td><b>Sipariş No</b></td><td>%4</td></tr>"
                       "<tr><td><b>Plasiyer</b></td><td>%5</td></tr>"
                       "</table></td></tr></table><br/>")
            .arg(H(m_firmaUnvan), H(m("FATIRS_NO")),
                 u.value(QStringLiteral("TARIH")).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                 H(m("SIPARIS_NO")), H(m("PLA_KODU")));

    // Example: ILCE "A" and IL "B" give "A / B". When either is empty, the other stands alone
    // without a dangling slash.
    QString ilIlce = QStringList{m("ILCE"), m("IL")}.join(QStringLiteral(" / "));
    if (m("ILCE").isEmpty() || m("IL").isEmpty())
        ilIlce = m("ILCE") + m("IL");
    QString vergi;
    // The tax line appears when either part is known. The unknown part then prints empty beside
    // the slash.
    if (!m("VERGI_DAIRESI").isEmpty() || !m("VERGI_NUMARASI").isEmpty())
        vergi = QStringLiteral("<br/>Vergi Dairesi / No: %1 / %2")
                    .arg(H(m("VERGI_DAIRESI")), H(m("VERGI_NUMARASI")));
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" border=\"1\" "
                           "style=\"border-collapse:collapse\"><tr><td>"
                           "<b>Sayın: %1</b> (%2)<br/>%3<br/>%4%5%6</td></tr></table><br/>")
                .arg(H(m("CARI_ISIM")), H(m("CARI_KODU")), H(m("ADRES1")), H(ilIlce),
                     m("TEL1").isEmpty() ? QString() : QStringLiteral("<br/>Tel: ") + H(m("TEL1")),
                     vergi);

    // The lines; the header row repeats on every page.
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
                           "style=\"border-collapse:collapse\"><thead><tr bgcolor=\"#e0e0e0\">"
                           "<th align=\"right\">Sıra</th><th align=\"left\">Stok Kodu</th>"
                           "<th align=\"left\">Stok Adı</th><th align=\"right\">Miktar</th>"
                           "<th align=\"right\">Birim Fiyat</th><th align=\"right\">İskonto %</th>"
                           "<th align=\"right\">Net Fiyat</th><th align=\"right\">KDV %</th>"
                           "<th align=\"right\">Tutar</th></tr></thead>");
    for (const QSqlRecord& r : q.satirlar()) {
        // Rows without a sequence number are skipped, so only document lines get a table row.
        if (r.value(QStringLiteral("SIRA")).isNull())
            continue;
        QString ad = H(r.value(QStringLiteral("STOK_ADI")).toString());
        const QString satirNotu = r.value(QStringLiteral("SATIR_NOTU")).toString();
        if (!satirNotu.isEmpty())
            ad += QStringLiteral("<br/><i>%1</i>").arg(H(satirNotu));
        const QString birim = r.value(QStringLiteral("BIRIM")).toString();
        // The nine values are filled in one arg call. A % sign inside a value is therefore not
        // taken for a later placeholder.
        html += QStringLiteral("<tr><td align=\"right\">%1</td><td>%2</td><td>%3</td>"
                               "<td align=\"right\">%4</td><td align=\"right\">%5</td>"
                               "<td align=\"right\">%6</td><td align=\"right\">%7</td>"
                               "<td align=\"right\">%8</td><td align=\"right\">%9</td></tr>")
                    .arg(r.value(QStringLiteral("SIRA")).toString(),
                         H(r.value(QStringLiteral("STOK_KODU")).toString()), ad,
                         Sayi(r.value(QStringLiteral("MIKTAR")).toDouble()) +
                             (birim.isEmpty() ? QString() : u' ' + H(birim)),
                         Tutar(r.value(QStringLiteral("BRUT_FIYAT")).toDouble()), Iskontolar(r),
                         Tutar(r.value(QStringLiteral("NET_FIYAT")).toDouble()),
                         Sayi(r.value(QStringLiteral("KDV_ORANI")).toDouble()),
                         Tutar(r.value(QStringLiteral("NET_TUTAR")).toDouble()));
    }
    html += QStringLiteral("</table><br/>");

    // The same total feeds both the words and the Genel Toplam cell.
    const double genel = d("GENELTOPLAM");
    QString yazili;
    try {
        // If YaziylaTutar throws, yazili stays empty and the Yalnız line prints blank.
        yazili = YaziylaTutar(genel, 0).trimmed();
    } catch (const EHata&) {
        // A total the words cannot say (negative) still prints in figures.
    }
    QString not_ = H(m("NOT_METNI"));
    QStringList sevk;
    // Shipment type, carrier and a nonzero freight are joined with commas. An empty part is left
    // out, so no double commas appear.
    for (const char* ad : {"SEVK_TIPI", "SEVK_FIRMA"})
        if (!m(ad).isEmpty())
            sevk << H(m(ad));
    if (d("NAKLIYE_TUTAR") != 0)
        sevk << QStringLiteral("Nakliye: %1").arg(Tutar(d("NAKLIYE_TUTAR")));
    // %7 adds " (dahil)" to the VAT label only when KDV_DAHILMI is "E".
    html +=
        QStringLiteral(
            "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
            "<td width=\"58%\" valign=\"top\"><b>Açıklama:</b> %1<br/><b>Sevk:</b> %2<br/>"
            "<br/><b>Yalnız:</b> %3</td><td width=\"2%\"></td><td width=\"40%\">"
            "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
            "style=\"border-collapse:collapse\">"
            "<tr><td>Brüt Toplam</td><td align=\"right\">%4</td></tr>"
            "<tr><td>İskonto</td><td align=\"right\">%5</td></tr>"
            "<tr><td>Ara Toplam</td><td align=\"right\">%6</td></tr>"
            "<tr><td>KDV%7</td><td align=\"right\">%8</td></tr>"
            "<tr bgcolor=\"#e0e0e0\"><td><b>Genel Toplam</b></td>"
            "<td align=\"right\"><b>%9 TL</b></td></tr></table></td></tr></table>")
            .arg(not_, sevk.join(QStringLiteral(", ")), H(yazili), Tutar(d("BRUTTUTAR")),
                 Tutar(d("SAT_ISKT")), Tutar(d("ARATOPLAM")),
                 m("KDV_DAHILMI") == QStringLiteral("E") ? QStringLiteral(" (dahil)") : QString(),
                 Tutar(d("KDV")), Tutar(genel));
    html += QStringLiteral("</body></html>");
    return html;
}

// A4 portrait with 12 mm margins on each side. Both the PDF and the preview use it, so they
// paginate alike.
void Printer::YaziciHazirla(QPrinter& yazici) {
    yazici.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

void Printer::BelgeHazirla(QTextDocument& belge, const QString& cariKodu, const QString& belgeNo) {
    // 8 pt in the chosen face, for any text whose HTML gives no font of its own.
    belge.setDefaultFont(QFont(YaziTipi, 8));
    // Zero, so the printer's page margins are the only ones.
    belge.setDocumentMargin(0);
    belge.setHtml(SiparisHtml(cariKodu, belgeNo));
}

void Printer::SiparisPdf(const QString& cariKodu, const QString& belgeNo, const QString& dosya) {
    QTextDocument belge;
    BelgeHazirla(belge, cariKodu, belgeNo);
    const QFileInfo bilgi(dosya);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(bilgi.absolutePath()))
        throw EHata(QStringLiteral("Belge klasörü oluşturulamadı: %1").arg(bilgi.absolutePath()));
    // Written beside the target and renamed, so a failed print leaves no half file behind.
    const QString gecici = dosya + QStringLiteral(".yaziliyor");
    {
        QPrinter yazici(QPrinter::HighResolution);
        YaziciHazirla(yazici);
        yazici.setOutputFormat(QPrinter::PdfFormat);
        yazici.setOutputFileName(gecici);
        yazici.setDocName(belgeNo);
        // Laying out against the printer makes sizes follow its resolution. The page size in
        // device pixels then decides where the pages break.
        belge.documentLayout()->setPaintDevice(&yazici);
        belge.setPageSize(yazici.pageRect(QPrinter::DevicePixel).size());
        belge.print(&yazici);
        // Detached before the printer is destroyed at the closing brace, so the layout keeps no
        // pointer to a dead device.
        belge.documentLayout()->setPaintDevice(nullptr);
        // The partial temporary file is removed before the error is thrown.
        if (yazici.printerState() == QPrinter::Error) {
            QFile::remove(gecici);
            throw EHata(QStringLiteral("PDF dosyası yazılamadı: %1").arg(dosya));
        }
    }
    // Removed first because QFile::rename does not overwrite an existing target.
    QFile::remove(dosya);
    // An empty temporary file counts as a failed write even when the printer reported no error.
    if (QFileInfo(gecici).size() == 0 || !QFile::rename(gecici, dosya)) {
        QFile::remove(gecici);
        throw EHata(QStringLiteral("PDF dosyası yazılamadı: %1").arg(dosya));
    }
}

void Printer::SiparisBas(const QString& cariKodu, const QString& belgeNo, QWidget* ust) {
    // Cleared first, so sonPdf is empty after a preview or a thrown error.
    m_sonPdf.clear();
    if (!EkranVar()) {
        QString ad = belgeNo;
        // Any character other than ASCII letters, digits, dot, underscore and hyphen becomes "_".
        // Example: "A/12 3" gives "A_12_3".
        ad.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
        const QString dosya = QDir(klasor()).filePath(ad + QStringLiteral(".pdf"));
        SiparisPdf(cariKodu, belgeNo, dosya);
        m_sonPdf = dosya;
        return;
    }
    QTextDocument belge;
    // Read before the window opens, so a missing document is an error and not an empty preview.
    BelgeHazirla(belge, cariKodu, belgeNo);
    QPrinter yazici(QPrinter::HighResolution);
    YaziciHazirla(yazici);
    yazici.setDocName(belgeNo);
    // Modal over `ust`; exec below blocks until the user closes it.
    QPrintPreviewDialog onizleme(&yazici, ust);
    onizleme.setObjectName(QStringLiteral("dlgSiparisOnizleme"));
    onizleme.setWindowTitle(QStringLiteral("Sipariş %1").arg(belgeNo));
    // Big enough to read the page; Qt's default shows it as a thumbnail.
    if (const QScreen* ekran = ust ? ust->screen() : QGuiApplication::primaryScreen()) {
        const QRect alan = ekran->availableGeometry();
        // Three fifths of the available width and nine tenths of the height. Example: 1920x1040
        // gives 1152x936.
        onizleme.resize(alan.width() * 3 / 5, alan.height() * 9 / 10);
    }
    // Run each time the preview needs its pages, for example after a page setup change. The page
    // size is therefore read again from the printer it passes.
    QObject::connect(&onizleme, &QPrintPreviewDialog::paintRequested, &onizleme,
                     [&belge](QPrinter* p) {
                         belge.documentLayout()->setPaintDevice(p);
                         belge.setPageSize(p->pageRect(QPrinter::DevicePixel).size());
                         belge.print(p);
                     });
    onizleme.exec();
    // Detached because the printer, declared after the document, is destroyed before it when the
    // function returns.
    belge.documentLayout()->setPaintDevice(nullptr);
}
