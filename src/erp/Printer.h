#pragma once

#include <QSqlDatabase>
#include <QString>

class QPrinter;
class QTextDocument;
class QWidget;

// The document printer: renders a saved order document to PDF and, with a display, shows it in
// a print preview.
class Printer {
public:
    explicit Printer(const QSqlDatabase& db) : m_db(db) {}

    // Prints order document `belgeNo` of customer `cariKodu`; throws EHata when it cannot.
    // With a display the document opens in a print preview over `ust`; without one (offscreen)
    // it is written as a PDF into klasor() and nothing waits for a user.
    void SiparisBas(const QString& cariKodu, const QString& belgeNo, QWidget* ust);

    // Writes order document `belgeNo` of customer `cariKodu` as an A4 PDF to `dosya`; throws
    // EHata when the document cannot be read or the file cannot be written (no file is left).
    void SiparisPdf(const QString& cariKodu, const QString& belgeNo, const QString& dosya);

    // The printed form as HTML, read through the session; throws EHata.
    QString SiparisHtml(const QString& cariKodu, const QString& belgeNo);

    // The company line at the top of the form.
    void setFirmaUnvan(const QString& unvan) { m_firmaUnvan = unvan; }
    // Where SiparisBas writes without a display; by default $B2B_BASKI_KLASORU, else the user's
    // cache folder.
    void setKlasor(const QString& klasor) { m_klasor = klasor; }
    QString klasor() const;
    // The file the last SiparisBas wrote; empty when it showed a preview instead.
    const QString& sonPdf() const { return m_sonPdf; }

    // True when a preview window can be shown to someone (not the offscreen or minimal
    // platform).
    static bool EkranVar();

private:
    static void YaziciHazirla(QPrinter& yazici);
    void BelgeHazirla(QTextDocument& belge, const QString& cariKodu, const QString& belgeNo);

    QSqlDatabase m_db;
    // The settings' built-in company name until the caller gives the configured one.
    QString m_firmaUnvan = QStringLiteral("VELMORA OTOMOTİV LTD.ŞTİ.");
    QString m_klasor;
    QString m_sonPdf;
};
