// The order document print, on documents saved through the client role as the transfer saves
// them: the PDF's text (read back with pdftotext) holds the customer, every line, the totals
// and the total in words with its Turkish letters; a font with those letters is embedded; a
// document that is not there, or not the customer's, is refused and leaves no file; only sales
// support may read a document.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "erp/FatUst.h"
#include "erp/Printer.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TTestVeritabani.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

const QString Bayi = QStringLiteral("120.01.001");
const QString Destek = QStringLiteral("destek");
const QString CariIsim = QStringLiteral("ŞAHİN OTO YEDEK PARÇA ĞÜÇÖIİ LTD.ŞTİ.");
const QString Adres = QStringLiteral("Gülbahar Mah. Çınar Sok. No:7");
const QString SadeceDestek =
    QStringLiteral("Bu işlem yalnızca satış destek kullanıcılarına açıktır.");

// One line of a test order.
struct TSatir {
    QString urun;
    double brut;
    double miktar;
    double isk1;
    double isk2;
    double kdv;
};

// The text of PDF `dosya` as pdftotext reads it.
QString pdfYazisi(const QString& dosya) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), dosya, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString bosluksuz(QString s) {
    return s.remove(QRegularExpression(QStringLiteral("\\s+")));
}

} // namespace

class TstErpYazdir : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void pdfMetni_data();
    void pdfMetni();
    void iskontoIkiHaneli();
    void turkceYaziTipiGomulu();
    void ekransizBaskiDosyaYazar();
    void olmayanBelgeReddedilir_data();
    void olmayanBelgeReddedilir();
    void yazilamayanDosya();
    void bayiReddedilir();

private:
    // Stores an order of `satirlar` for the dealer as the owner (the dealer's send is tested
    // elsewhere) and saves it as an ERP document through the support session; the number.
    QString belge(const QList<TSatir>& satirlar, const QString& sipNot);

    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TOturumluBaglanti> m_destek;
    QTemporaryDir m_klasor;
};

void TstErpYazdir::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is missing: scripts/run-tests installs it");
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false), QString());
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_carisabit set cari_isim = :I, adres1 = :A, il = 'İSTANBUL', "
                          "ilce = 'ÜSKÜDAR', vergi_dairesi = 'Kadıköy', vergi_numarasi = "
                          "'1234567890' where cari_kod = :K"),
           {CariIsim, Adres, Bayi});
    m_destek = std::make_unique<TOturumluBaglanti>(*m_vt, Destek, 1, true);
    QVERIFY2(m_destek->acik(), qPrintable(m_destek->hata()));
    CagriYap(m_destek->db(), {"EXEC ap_ErpSirketAc :SUBEKODU", {0}});
    QVERIFY(m_klasor.isValid());
}

void TstErpYazdir::cleanupTestCase() {
    m_destek.reset();
    m_vt.reset();
}

QString TstErpYazdir::belge(const QList<TSatir>& satirlar, const QString& sipNot) {
    const int no = TekDeger(m_vt->db(),
                            QStringLiteral("insert into tb_siparis (cari_kodu, kayit_carikodu, "
                                           "genel_toplam, siparis_not, sevktipi, sevkfirma, "
                                           "plasiyermi, plasiyer_kodu) values (:A, :B, 1, :N, "
                                           "'BVAR', 'Yurtiçi Kargo', 'E', 'P01') "
                                           "returning siparis_no"),
                            {Bayi, Bayi, sipNot})
                       .toInt();
    FatUst u;
    u.yaz(4, Bayi);
    for (int n : {8, 58, 74, 72, 148})
        u.yaz(n, QDate(2026, 12, 1));
    u.yaz(20, QString::number(no));
    u.yaz(62, QStringLiteral("P01"));
    u.yaz(106, QStringLiteral("BVAR"));
    u.yaz(108, QStringLiteral("Yurtiçi Kargo"));
    u.yaz(116, sipNot.mid(0, 100));
    u.yaz(118, sipNot.mid(100, 100));
    u.yaz(120, sipNot.mid(200, 100));
    int sira = 0;
    for (const TSatir& s : satirlar) {
        SqlYap(m_vt->db(),
               // Line amounts rounded to kuruş, as the order store writes them.
               QStringLiteral("insert into tb_siparisdetay (siparis_no, sira, cari_kodu, "
                              "stok_kodu, miktar, brutfiyat, isk1, isk2, kdv_orani, depo_kodu, "
                              "nettoplam, kdvli_toplam) "
                              "select :N, :S, :C, :U, :M, :B, :I, :I2, :K, 1, n.net, "
                              "dbo.af_kurus(n.net * (1 + :K::float8 / 100)) from (select "
                              "dbo.af_kurus(:B::float8 * :M::float8 * (1 - :I::float8 / 100) * (1 "
                              "- :I2::float8 / 100)) as net) n"),
               {no, ++sira, Bayi, s.urun, s.miktar, s.brut, s.isk1, s.isk2, s.kdv});
        FatKalem& k = u.kalemEkle(s.urun);
        k.yaz(8, s.miktar);
        k.yaz(18, s.brut);
        k.yaz(22, s.kdv);
        k.yaz(24, s.isk1);
        k.yaz(26, s.isk2);
        k.yaz(158, QStringLiteral("AD"));
    }
    QJsonObject b = u.json();
    b.insert("seri", "VLM");
    const TSorgu q = CagriYap(
        m_destek->db(), {"EXEC ap_ErpSiparisKaydet :SIPARISNO,:BELGE,:TALEPID",
                         {no, QString::fromUtf8(QJsonDocument(b).toJson(QJsonDocument::Compact)),
                          QUuid::createUuid().toString(QUuid::WithoutBraces)}});
    if (!q.alan(0, "BASARILI").toBool())
        qWarning("save refused: %s", qPrintable(q.alan(0, "HATA").toString()));
    return q.alan(0, "BELGE_NO").toString();
}

void TstErpYazdir::pdfMetni_data() {
    QTest::addColumn<QList<TSatir>>("satirlar");
    QTest::addColumn<QString>("sipNot");
    // Texts the PDF must hold, blanks ignored: per line code, name and net amount, then totals.
    QTest::addColumn<QStringList>("beklenen");

    QTest::newRow("tek satır") << QList<TSatir>{{"VLM-NVF-10001", 100, 2, 10, 5, 20}}
                               << QStringLiteral("Acil gönderilsin")
                               // 200 gross, 171 net, VAT 34.20.
                               << QStringList{"VLM-NVF-10001", "FRENBALATASI",
                                              "10+5",          "85,50",
                                              "171,00",        "200,00",
                                              "29,00",         "34,20",
                                              "205,20",        "İKİYÜZBEŞ.TL/YİRMİ.KR"};
    // Five lines, one with a condition code cut to the ERP code, Turkish letters in codes,
    // and a note long enough to fill three explanation fields.
    QTest::newRow("çok satır ve uzun not")
        << QList<TSatir>{{"VLM-NVF-10001", 1250.8, 4, 12.5, 0, 20},
                         {"VLM-DRP-30001_K2", 40, 3, 0, 0, 10},
                         {"VLM-KRŞ-10003", 320, 1, 5, 5, 20},
                         {"VLM-ÖZK-20001", 18.4, 25, 0, 0, 20},
                         {"VLM-IŞK-60001", 96, 8, 3, 0, 20}}
        << QString(QStringLiteral("Şoföre teslim; ")).repeated(14)
        // Gross 5003.20 + 120 + 320 + 460 + 768 = 6671.20; net 4377.80 + 120 + 288.80 + 460
        // + 744.96 = 5991.56; VAT 875.56 + 12 + 57.76 + 92 + 148.992 = 1186.31.
        << QStringList{"VLM-NVF-10001",
                       "1.250,80",
                       "4.377,80",
                       "12,5",
                       "VLM-DRP-30001",
                       "AMORTİSÖR",
                       "120,00",
                       "VLM-KRŞ-10003",
                       "SERAMİK",
                       "5+5",
                       "288,80",
                       "VLM-ÖZK-20001",
                       "YAĞFİLTRESİ",
                       "460,00",
                       "VLM-IŞK-60001",
                       "BUJİİRİDYUM",
                       "744,96",
                       "6.671,20",
                       "679,64",
                       "5.991,56",
                       "1.186,31",
                       "7.177,87",
                       "YEDİBİNYÜZYETMİŞYEDİ.TL/SEKSENYEDİ.KR",
                       QString(QStringLiteral("Şoföreteslim;")).repeated(14)};
}

void TstErpYazdir::pdfMetni() {
    QFETCH(QList<TSatir>, satirlar);
    QFETCH(QString, sipNot);
    QFETCH(QStringList, beklenen);
    const QString no = belge(satirlar, sipNot);
    QVERIFY(!no.isEmpty());
    const QString dosya = m_klasor.filePath(no + QStringLiteral(".pdf"));
    Printer(m_destek->db()).SiparisPdf(Bayi, no, dosya);
    const QString metin = bosluksuz(pdfYazisi(dosya));
    QStringList ortak{no,
                      bosluksuz(CariIsim),
                      Bayi,
                      bosluksuz(Adres),
                      "ÜSKÜDAR/İSTANBUL",
                      "Kadıköy/1234567890",
                      "VELMORAOTOMOTİVLTD.ŞTİ.",
                      "01.12.2026",
                      "YurtiçiKargo"};
    for (const QString& b : ortak + beklenen)
        QVERIFY2(metin.contains(bosluksuz(b)),
                 qPrintable(b + QStringLiteral(" not in:\n") + metin));
    // A wrong "_K" cut or a line printed twice would show in the count of codes.
    QCOMPARE(metin.count(QStringLiteral("_K")), 0);
    QCOMPARE(metin.count(QStringLiteral("VLM-")), satirlar.size());
    // Five lines fit on one A4 page: a layout that spills or splits shows as more pages.
    QProcess bilgi;
    bilgi.start(QStringLiteral("pdfinfo"), {dosya});
    QVERIFY(bilgi.waitForFinished(30000));
    const QString cikti = QString::fromUtf8(bilgi.readAllStandardOutput());
    QVERIFY2(cikti.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
             qPrintable(cikti));
    QVERIFY2(cikti.contains(QStringLiteral("(A4)")), qPrintable(cikti));
}

// A net price rounded to kuruş leaves a residue in the derived last rate (10,0003617 or
// 0,0045): the form prints rates to two decimals and leaves out one that rounds to nothing.
void TstErpYazdir::iskontoIkiHaneli() {
    const QString no = belge({{"VLM-NVF-10001", 100, 2, 10.0003617, 0.0045, 20}}, QString());
    const QString dosya = m_klasor.filePath(QStringLiteral("iskonto.pdf"));
    Printer(m_destek->db()).SiparisPdf(Bayi, no, dosya);
    const QString metin = bosluksuz(pdfYazisi(dosya));
    QVERIFY2(!metin.contains(QStringLiteral("10,0003")), qPrintable(metin));
    QVERIFY2(!metin.contains(QStringLiteral("0,0045")), qPrintable(metin));
    QVERIFY2(!metin.contains(QStringLiteral("10+")), qPrintable(metin));
    QVERIFY2(metin.contains(QStringLiteral("VLM-NVF-10001")), qPrintable(metin));
}

void TstErpYazdir::turkceYaziTipiGomulu() {
    const QString no = belge({{"VLM-KRŞ-10003", 310, 1, 0, 0, 20}}, QStringLiteral("ığüşöç"));
    const QString dosya = m_klasor.filePath(QStringLiteral("yazitipi.pdf"));
    Printer(m_destek->db()).SiparisPdf(Bayi, no, dosya);
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {dosya});
    QVERIFY(p.waitForFinished(30000));
    const QStringList satirlar =
        QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY2(!satirlar.isEmpty(), "no font in the PDF");
    // Every font embedded (column "emb" yes), and it is the face with the Turkish letters.
    for (const QString& s : satirlar) {
        const QStringList k = s.split(QRegularExpression(QStringLiteral("\\s+")));
        QVERIFY2(k.size() >= 5 && k.at(k.size() - 5) == QStringLiteral("yes"), qPrintable(s));
        QVERIFY2(s.contains(QStringLiteral("DejaVu")), qPrintable(s));
    }
    QVERIFY(bosluksuz(pdfYazisi(dosya)).contains(QStringLiteral("ığüşöç")));
}

// The test runs offscreen: the print must write its file and come back, not wait on a window.
void TstErpYazdir::ekransizBaskiDosyaYazar() {
    QVERIFY(!Printer::EkranVar());
    const QString no = belge({{"VLM-NVF-10001", 10, 1, 0, 0, 20}}, QString());
    Printer p(m_destek->db());
    p.setKlasor(m_klasor.filePath(QStringLiteral("baski")));
    p.SiparisBas(Bayi, no, nullptr);
    QCOMPARE(p.sonPdf(), m_klasor.filePath(QStringLiteral("baski/%1.pdf").arg(no)));
    QVERIFY(bosluksuz(pdfYazisi(p.sonPdf())).contains(no));
}

void TstErpYazdir::olmayanBelgeReddedilir_data() {
    QTest::addColumn<QString>("cari");
    QTest::addColumn<bool>("varOlan");
    QTest::newRow("olmayan numara") << Bayi << false;
    QTest::newRow("başka carinin belgesi") << QStringLiteral("120.02.001") << true;
}

void TstErpYazdir::olmayanBelgeReddedilir() {
    QFETCH(QString, cari);
    QFETCH(bool, varOlan);
    const QString no = varOlan ? belge({{"VLM-NVF-10001", 10, 1, 0, 0, 20}}, QString())
                               : QStringLiteral("VLM999999999999");
    const QString dosya = m_klasor.filePath(QStringLiteral("yok.pdf"));
    QString hata;
    try {
        Printer(m_destek->db()).SiparisPdf(cari, no, dosya);
    } catch (const EHata& e) {
        hata = e.metin();
    }
    QCOMPARE(hata, QStringLiteral("Sipariş belgesi bulunamadı: %1 (cari %2)").arg(no, cari));
    QVERIFY(!QFile::exists(dosya));
    QVERIFY(!QFile::exists(dosya + QStringLiteral(".yaziliyor")));
}

// A folder that cannot be made: a clear error, not a silent empty print.
void TstErpYazdir::yazilamayanDosya() {
    const QString no = belge({{"VLM-NVF-10001", 10, 1, 0, 0, 20}}, QString());
    const QString engel = m_klasor.filePath(QStringLiteral("dosya"));
    QFile f(engel);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    Printer p(m_destek->db());
    p.setKlasor(engel + QStringLiteral("/alt"));
    QString hata;
    try {
        p.SiparisBas(Bayi, no, nullptr);
    } catch (const EHata& e) {
        hata = e.metin();
    }
    QCOMPARE(hata, QStringLiteral("Belge klasörü oluşturulamadı: %1/alt").arg(engel));
    QVERIFY(p.sonPdf().isEmpty());
}

void TstErpYazdir::bayiReddedilir() {
    const QString no = belge({{"VLM-NVF-10001", 10, 1, 0, 0, 20}}, QString());
    TOturumluBaglanti bayi(*m_vt, Bayi, 1, false);
    QVERIFY2(bayi.acik(), qPrintable(bayi.hata()));
    QCOMPARE(CagriReddi(bayi.db(), {"EXEC ap_ErpBelge :CARIKODU,:FATIRSNO", {Bayi, no}}),
             SadeceDestek);
    QString hata;
    try {
        Printer(bayi.db()).SiparisPdf(Bayi, no, m_klasor.filePath(QStringLiteral("bayi.pdf")));
    } catch (const EHata& e) {
        hata = e.metin();
    }
    QCOMPARE(hata, SadeceDestek);
    QVERIFY(!QFile::exists(m_klasor.filePath(QStringLiteral("bayi.pdf"))));
}

QTEST_MAIN(TstErpYazdir)
#include "tst_erp_yazdir.moc"
