// The general lookup window: every kind's window and query, searches on the real views with
// hostile and Turkish text, the chosen key, and the hooks that keep it scriptable.
#include "core/AramaDeseni.h"
#include "core/Hatalar.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "shell/URehber.h"
#include "shell/uBaseRehberForm.h"
#include "support/OturumluBaglanti.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using T = TRehberListType;
using TKutular = QMap<int, QString>;
// Registers TRehberListType with the meta-type system so it can be a QTest data column
// (addColumn<T>) and be read back with QFETCH(T, ...) in every data-driven test below.
Q_DECLARE_METATYPE(TRehberListType)

namespace {

// The server's comparable form, for checking rows on this side.
QString katla(const QString& metin) {
    // Each character found in kaynak is replaced by the character at the same index in hedef, and
    // any other character is upper-cased. For example, in "şahin", 'ş' is at index 7 and becomes
    // 'S', 'i' is at index 3 and becomes 'I', and the rest upper-case, giving "SAHIN". Both
    // "istanbul" and "İSTANBUL" fold to "ISTANBUL". The two tables are static, so they are built
    // once.
    static const QString kaynak = QStringLiteral("İIıiÝýŞşÞþĞğÐðÜüÖöÇç");
    static const QString hedef = QStringLiteral("IIIIIISSSSGGGGUUOOCC");
    QString sonuc;
    for (const QChar c : metin) {
        // indexOf gives -1 for a character not in the table, which sends it to the toUpper branch.
        const qsizetype i = kaynak.indexOf(c);
        sonuc += i >= 0 ? hedef.at(i) : c.toUpper();
    }
    return sonuc;
}

// Reads one field from every row of the result model, in row order, as strings. Callers compare
// the whole list with QCOMPARE, so both the order and the count of rows matter.
QStringList kolon(const TSonucModeli& model, const QString& alan) {
    QStringList degerler;
    for (int i = 0; i < model.rowCount(); ++i)
        degerler << model.deger(i, alan).toString();
    return degerler;
}

// Search boxes are looked up by objectName equal to the field name. The match is exact, so a field
// whose case differs from its box (the "tarih" case in turlerinPenceresi_data) gets nullptr here.
QLineEdit* kutu(const TBaseRehberForm& form, const QString& alan) {
    return form.findChild<QLineEdit*>(alan);
}

// Buttons are found by object name: btnBul searches, btnEvet accepts and btnHayir cancels, as the
// caption checks in turlerinPenceresi show.
QPushButton* tus(const TBaseRehberForm& form, const char* ad) {
    return form.findChild<QPushButton*>(QLatin1String(ad));
}

// Puts the program's hooks back whatever a test did with them.
struct THookTemizle {
    // Resets both static hooks to an empty function. Because this runs as a destructor, it also
    // runs when a failed QVERIFY/QCOMPARE returns early, so later tests never inherit a test's
    // hook.
    ~THookTemizle() {
        TRehber::gostericiKur({});
        TBaseRehberForm::excelAktariciKur({});
    }
};

} // namespace

// Slots run in declaration order. Those up to rehberCreateKancayla build forms with a default
// QSqlDatabase(), while those from ikiKutuIleGercekArama on search the rows that initTestCase
// inserts into m_vt.
class TstRehber : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void turlerinPenceresi_data();
    void turlerinPenceresi();
    void sorguMetni_data();
    void sorguMetni();
    void likeDeseni_data();
    void likeDeseni();
    void kutuMetniSorguMetnineGirmez_data();
    void kutuMetniSorguMetnineGirmez();
    void iptalBosDoner();
    void satirYokkenTamamKapanmaz();
    void excelAktarKancasi();
    void rehberCreateKancayla();

    void ikiKutuIleGercekArama_data();
    void ikiKutuIleGercekArama();
    void dusmanMetinHarfiyenAranir_data();
    void dusmanMetinHarfiyenAranir();
    void kisitSatiriSinirlar();
    void secilenSatirinAnahtari_data();
    void secilenSatirinAnahtari();
    void rehberCreateArarVeDoner();

private:
    // Returns the ids of the eight tb_tamamlayici_urun rows inserted by initTestCase, selected by
    // exact aciklama. There is no ORDER BY, so callers only use the list as a set.
    QList<int> tamamlayiciKimlikleri() const;

    // Stays null when TTestVeritabani::hazir() is false. Every slot that reaches it begins with
    // VERITABANI_GEREKLI().
    std::unique_ptr<TTestVeritabani> m_vt;
};

// Without a ready test database, setup stops here and m_vt stays null. Otherwise it opens the
// database, logs in as sales support and inserts fixture customers and complementary groups whose
// texts hold quotes, %, _, backslash and Turkish capitals.
void TstRehber::initTestCase() {
    if (!TTestVeritabani::hazir())
        return;
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // The lookups show what the session may see: sales support sees every customer.
    const TDemoGirisi destek = DestekGirisi(*m_vt);
    // A rejected login fails the whole test case before any rows are inserted.
    QVERIFY2(destek.kabul(), qPrintable(destek.hata));
    // Customers and groups whose names hold what users type into searches.
    TSorgu(m_vt->db(),
           QStringLiteral(
               "insert into tb_carisabit (cari_kod, cari_isim, il, ilce, plasiyer_kodu) values "
               "('999.01.001', 'Oto ''Yıldız'' Yedek Parça', 'İSTANBUL', 'Şişli', 'PTEST'), "
               "('999.01.002', 'Oto ''Yıldız'' Kaporta', 'İSTANBUL', 'Üsküdar', 'PTEST'), "
               "('999.01.003', 'Yıldız Akü %50 İndirim', 'Ankara', 'Çankaya', 'PTEST')"))
        .calistir();
    TSorgu(m_vt->db(),
           QStringLiteral("insert into tb_tamamlayici_urun (aciklama) values "
                          "('Oto ''Yıldız'' seti'), ('%50 indirim'), ('100 adet'), ('a_b kit'), "
                          "('axb kit'), ('yol\\ayrımı'), ('İSTANBUL fren'), ('ŞAHİN ağır yük')"))
        .calistir();
}

// Drops the database wrapper at the end of the run, while the application still exists.
void TstRehber::cleanupTestCase() {
    m_vt.reset();
}

QList<int> TstRehber::tamamlayiciKimlikleri() const {
    TSorgu q(m_vt->db(),
             QStringLiteral("select tamamlayici_id from tb_tamamlayici_urun where aciklama in "
                            "('Oto ''Yıldız'' seti', '%50 indirim', '100 adet', 'a_b kit', "
                            "'axb kit', 'yol\\ayrımı', 'İSTANBUL fren', 'ŞAHİN ağır yük')"));
    q.ac();
    QList<int> kimlikler;
    // Walks the open query with ilk/eof/sonraki, converting each tamamlayici_id to int.
    for (q.ilk(); !q.eof(); q.sonraki())
        kimlikler << q.alan(QStringLiteral("tamamlayici_id")).toInt();
    return kimlikler;
}

// One row per lookup kind, giving the window title, width, fields, returned field and the box
// expected to hold the focus after show().
void TstRehber::turlerinPenceresi_data() {
    QTest::addColumn<T>("tur");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<int>("genislik");
    // "field|caption|width" per field.
    QTest::addColumn<QStringList>("alanlar");
    QTest::addColumn<QString>("donen");
    // The box that has the focus on show; empty: none of them.
    QTest::addColumn<QString>("odak");

    // Shared by rbStok and rbMuadil. rbMuadil appends MUADIL_GRUP as a sixth field and returns
    // that field instead of stok_kodu.
    const QStringList stok{"stok_kodu|Stok Kodu|80", "stok_adi|Stok Adı|200",
                           "grup_kodu|Grup Kodu|80", "kod_1|Kod 1|80", "kod_2|Kod 2|80"};
    // rbCari has nine fields. The uppercase names BAKIYE_R, PLASIYER_KODU and GRUBU are also the
    // box names kutu() must find.
    QTest::newRow("rbCari") << T::rbCari << "Cari Rehber" << 1080
                            << QStringList{"cari_kod|Cari Kodu|120",
                                           "cari_isim|Cari İsim|200",
                                           "tel1|Telefon|80",
                                           "il|İl|80",
                                           "ilce|İlçe|80",
                                           "BAKIYE_R|Bakiye|100",
                                           "PLASIYER_KODU|Pls Kodu|60",
                                           "Kosul_Kodu|Koşul Kodu|60",
                                           "GRUBU|Grup Kodu|60"}
                            << "cari_kod"
                            << "cari_isim";
    // An empty focus entry means no line edit holds the focus after show().
    QTest::newRow("rbStok") << T::rbStok << "Stok Rehber" << 800 << stok << "stok_kodu"
                            << "";
    QTest::newRow("rbPlsAcikSepet") << T::rbPlsAcikSepet << "Plasiyer Açık Sepet Rehberi" << 1100
                                    << QStringList{"cari_kodu|Cari Kod|100",
                                                   "cari_isim|Cari İsim|400",
                                                   "ilce|ilçe|100",
                                                   "il|İl|100",
                                                   "PLASIYER_KODU|Pls Kodu|40",
                                                   "KALEMADET|Adedi|40",
                                                   "TUTAR|Tutarı|60"}
                                    << "cari_kodu"
                                    << "";
    QTest::newRow("rbTumAcikSepet") << T::rbTumAcikSepet << "Tüm Plasiyer Açık Sepet Rehberi" << 950
                                    << QStringList{"cari_kodu|Cari Kod|80",
                                                   "cari_isim|Cari İsim|300",
                                                   "ilce|ilçe|100",
                                                   "il|İl|100",
                                                   "PLASIYER_KODU|Pls Kodu|40",
                                                   "KALEMADET|Adedi|40",
                                                   "TUTAR|Tutarı|60"}
                                    << "cari_kodu"
                                    << "";
    QTest::newRow("rbMusteriAcikSepet") << T::rbMusteriAcikSepet << "Tüm Açık Sepet Rehberi" << 1120
                                        << QStringList{"cari_kodu|Cari Kod|80",
                                                       "cari_isim|Cari İsim|300",
                                                       "ilce|ilçe|100",
                                                       "il|İl|100",
                                                       "PLASIYER_KODU|Pls Kodu|60",
                                                       "GRUBU|Grup Kodu|60",
                                                       "KAYITTARIH|Son Ekleme|80",
                                                       "KALEMADET|Adedi|40",
                                                       "TUTAR|Tutarı|70"}
                                        << "cari_kodu"
                                        << "";
    // The focus field "tarih" does not match the box "Tarih" exactly: no box takes the focus.
    QTest::newRow("rbBekleyenSip") << T::rbBekleyenSip << "Bekleyen Sipariş Rehberi" << 700
                                   << QStringList{"sipno|Sipariş No|120", "cari_kod|Cari Kodu|100",
                                                  "cari_isim|Cari İsim|220", "Tarih|Tarih|100"}
                                   << "sipno"
                                   << "";
    // Here the focus field TARIH matches its box name exactly, so the date box takes the focus.
    QTest::newRow("rbMusteriSiparis")
        << T::rbMusteriSiparis << "Müşteri Sipariş Rehberi" << 700
        << QStringList{"FATIRS_NO|Sipariş No|120", "CARI_KOD|Cari Kodu|100",
                       "CARI_ISIM|Cari İsim|220", "TARIH|Tarih|100"}
        << "FATIRS_NO"
        << "TARIH";
    QTest::newRow("rbMuadil") << T::rbMuadil << "Muadil Rehberi" << 800
                              << (QStringList(stok) << "MUADIL_GRUP|Muadil Grup|80")
                              << "MUADIL_GRUP"
                              << "stok_adi";
    QTest::newRow("rbTamamlayici")
        << T::rbTamamlayici << "Tamamlayıcı Rehberi" << 500
        << QStringList{"TAMAMLAYICI_ID|Tamamlayıcı ID|100", "ACIKLAMA|Tamamlayıcı Grubu|300"}
        << "TAMAMLAYICI_ID"
        << "ACIKLAMA";
    // rbMusteri shares the "Cari Rehber" title with rbCari but has only three fields and a
    // narrower window.
    QTest::newRow("rbMusteri") << T::rbMusteri << "Cari Rehber" << 580
                               << QStringList{"cari_kod|Cari Kodu|80", "cari_isim|Cari İsim|200",
                                              "KOSUL_KODU|Koşul Kodu|80"}
                               << "cari_kod"
                               << "cari_isim";
    // A single field serves as the only column, the returned key and the focused box.
    QTest::newRow("rbMarka") << T::rbMarka << "Marka Rehberi" << 700
                             << QStringList{"MARKA|MARKA|300"} << "MARKA"
                             << "MARKA";
}

// The form gets an invalid QSqlDatabase(), so only the layout, captions, focus and the returned
// field are checked; no query is run.
void TstRehber::turlerinPenceresi() {
    QFETCH(T, tur);
    QFETCH(QString, baslik);
    QFETCH(int, genislik);
    QFETCH(QStringList, alanlar);
    QFETCH(QString, donen);
    QFETCH(QString, odak);

    TBaseRehberForm form(tur, QSqlDatabase());
    QCOMPARE(form.tanim().donenAlan, donen);
    // Title, width and focus are read only after show().
    form.show();
    QCOMPARE(form.windowTitle(), baslik);
    QCOMPARE(form.width(), genislik);

    auto* grid = form.findChild<QTableView*>(QStringLiteral("grdRehber"));
    QVERIFY(grid);
    QCOMPARE(grid->model()->columnCount(), alanlar.size());
    // Field i has its box at y = 58 + 44·i (173×25) and its label at y = 40 + 44·i (175×22). For
    // example, the third field (i = 2) has its label at y = 128 and its box at y = 146. The grid
    // has one column per field, in the same order.
    for (int i = 0; i < alanlar.size(); ++i) {
        const QStringList parca = alanlar.at(i).split(QLatin1Char('|'));
        QLineEdit* k = kutu(form, parca.at(0));
        QVERIFY2(k, qPrintable(parca.at(0)));
        QVERIFY(k->text().isEmpty());
        QCOMPARE(k->size(), QSize(173, 25));
        QCOMPARE(k->y(), 58 + 44 * i);
        auto* etiket = form.findChild<QLabel*>(QStringLiteral("lbl") + parca.at(0));
        QVERIFY(etiket);
        // Label captions carry two leading spaces, while the grid header shows the bare caption.
        QCOMPARE(etiket->text(), QStringLiteral("  ") + parca.at(1));
        // The label's own x is reused, so only its y, width and height are fixed.
        QCOMPARE(etiket->geometry(), QRect(etiket->x(), 40 + 44 * i, 175, 22));
        QCOMPARE(grid->model()->headerData(i, Qt::Horizontal).toString(), parca.at(1));
        // The designed width, wider only where the caption needs it.
        QVERIFY(grid->horizontalHeader()->sectionSize(i) >= parca.at(2).toInt());
        // A column may be wider than designed, but never narrower than the header's size hint, so
        // the caption always fits.
        QVERIFY(grid->horizontalHeader()->sectionSize(i) >=
                grid->horizontalHeader()->sectionSizeHint(i));
    }
    // qobject_cast yields nullptr when the focus is on something other than a line edit. The empty
    // string compared in that case matches the rows whose odak is empty.
    auto* odakKutu = qobject_cast<QLineEdit*>(form.focusWidget());
    QCOMPARE(odakKutu ? odakKutu->objectName() : QString(), odak);
    // Bul is the default button, so Return in a box searches. After a search it stops being the
    // default, as ikiKutuIleGercekArama checks.
    QVERIFY(tus(form, "btnBul")->isDefault());
    QCOMPARE(tus(form, "btnBul")->text(), QStringLiteral("Bul"));
    QCOMPARE(tus(form, "btnEvet")->text(), QStringLiteral("Tamam"));
    QCOMPARE(tus(form, "btnHayir")->text(), QStringLiteral("İptal"));
    // Nothing is searched until asked.
    QCOMPARE(grid->model()->rowCount(), 0);
}

// kutular maps field indexes to box text. Parameters are named P<index>, not numbered in sequence:
// ikiKutu fills indexes 1 and 3, giving :P1 and :P3.
void TstRehber::sorguMetni_data() {
    QTest::addColumn<T>("tur");
    // Box texts by field index; the others stay empty.
    QTest::addColumn<QMap<int, QString>>("kutular");
    QTest::addColumn<QStringList>("kisitlar");
    QTest::addColumn<QString>("beklenen");

    // Builds the expected condition for one box. Column and parameter are both wrapped in
    // dbo.af_EngChange(...,''), and the query text names only the parameter, never the typed
    // value.
    auto kosul = [](const char* alan, int i) {
        return QStringLiteral(" and dbo.af_EngChange(%1,'') LIKE dbo.af_EngChange(:P%2,'')")
            .arg(QLatin1String(alan))
            .arg(i);
    };
    const QMap<int, QString> ikiKutu{{1, QStringLiteral("fren")}, {3, QStringLiteral("x")}};
    // Non-empty restrictions each go on their own line after a \n, the empty one is skipped, and
    // ORDER BY then starts a new line. Without restrictions, ORDER BY follows the conditions after
    // a plain space.
    QTest::newRow("rbCari kısıtlı")
        << T::rbCari << ikiKutu
        << QStringList{"AND PLASIYER_KODU IN ('P01','P02')", "", "AND GRUBU <> 'X'"}
        << "select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu,GRUBU "
           "from VW_CARIBAKIYE where 1=1" +
               kosul("cari_isim", 1) + kosul("il", 3) +
               "\nAND PLASIYER_KODU IN ('P01','P02')\nAND GRUBU <> 'X'\nORDER BY cari_kod";
    QTest::newRow("rbStok") << T::rbStok << ikiKutu << QStringList()
                            << "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2 from vw_liste "
                               "where 1=1" +
                                   kosul("stok_adi", 1) + kosul("kod_1", 3) + " ORDER BY stok_kodu";
    QTest::newRow("rbPlsAcikSepet")
        << T::rbPlsAcikSepet << QMap<int, QString>{{0, "120"}, {6, "5"}} << QStringList()
        << "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR from "
           "vw_pls_aciksepet where 1=1" +
               kosul("cari_kodu", 0) + kosul("TUTAR", 6) + " ORDER BY cari_kodu";
    // Uses the same view as rbPlsAcikSepet; in the query only the restrictions passed in differ.
    QTest::newRow("rbTumAcikSepet")
        << T::rbTumAcikSepet << ikiKutu << QStringList{"AND PLASIYER_KODU = 'P01'"}
        << "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR from "
           "vw_pls_aciksepet where 1=1" +
               kosul("cari_isim", 1) + kosul("il", 3) +
               "\nAND PLASIYER_KODU = 'P01'\nORDER BY cari_kodu";
    QTest::newRow("rbMusteriAcikSepet")
        << T::rbMusteriAcikSepet << QMap<int, QString>{{5, "B"}, {8, "1"}} << QStringList()
        << "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,GRUBU,KAYITTARIH,KALEMADET,TUTAR "
           "from vw_musteri_aciksepet where 1=1" +
               kosul("GRUBU", 5) + kosul("TUTAR", 8) + " ORDER BY cari_kodu";
    // Order-related kinds sort newest first by TARIH DESC, even though the field here is spelled
    // Tarih.
    QTest::newRow("rbBekleyenSip")
        << T::rbBekleyenSip << QMap<int, QString>{{0, "1"}, {3, "2024"}} << QStringList()
        << "select sipno,cari_kod,cari_isim,Tarih from VW_SIPARIS_TESLIM where 1=1" +
               kosul("sipno", 0) + kosul("Tarih", 3) + " ORDER BY TARIH DESC";
    QTest::newRow("rbMusteriSiparis")
        << T::rbMusteriSiparis << QMap<int, QString>{{1, "120"}, {2, "oto"}} << QStringList()
        << "select FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH from VW_MUSTERI_SIPARIS where 1=1" +
               kosul("CARI_KOD", 1) + kosul("CARI_ISIM", 2) + " ORDER BY TARIH DESC";
    QTest::newRow("rbMuadil") << T::rbMuadil << QMap<int, QString>{{1, "filtre"}, {5, "M1"}}
                              << QStringList()
                              << "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP "
                                 "from vw_liste where 1=1" +
                                     kosul("stok_adi", 1) + kosul("MUADIL_GRUP", 5) +
                                     " ORDER BY MUADIL_GRUP";
    QTest::newRow("rbTamamlayici")
        << T::rbTamamlayici << QMap<int, QString>{{0, "1"}, {1, "bakım"}} << QStringList()
        << "select TAMAMLAYICI_ID,ACIKLAMA from TB_TAMAMLAYICI_URUN WHERE 1=1" +
               kosul("TAMAMLAYICI_ID", 0) + kosul("ACIKLAMA", 1) + " ORDER BY TAMAMLAYICI_ID";
    QTest::newRow("rbMusteri aynı cari")
        << T::rbMusteri << QMap<int, QString>{{0, "120"}, {2, "K1"}}
        << QStringList{"AND AYNICARI <> '' AND AYNICARI ='G1'"}
        << "select cari_kod,cari_isim,KOSUL_KODU from VW_CARI where 1=1" + kosul("cari_kod", 0) +
               kosul("KOSUL_KODU", 2) +
               "\nAND AYNICARI <> '' AND AYNICARI ='G1'\nORDER BY cari_kod";
    // rbMarka is the only kind whose query has no ORDER BY.
    QTest::newRow("rbMarka sırasız")
        << T::rbMarka << QMap<int, QString>{{0, "bosch"}} << QStringList()
        << "select MARKA from VW_MARKA where 1=1" + kosul("MARKA", 0);
    // With every box empty, the query gets no conditions and no parameters.
    QTest::newRow("boş kutular") << T::rbMusteri << QMap<int, QString>() << QStringList()
                                 << "select cari_kod,cari_isim,KOSUL_KODU from VW_CARI where 1=1 "
                                    "ORDER BY cari_kod";
}

// Builds the form without a database, fills boxes by mapping each index to its field name, and
// reads sorgu() without running it. QMap iterates keys in ascending order, so the n-th parameter
// belongs to the n-th key; each value must equal LikeDeseni of the box text.
void TstRehber::sorguMetni() {
    QFETCH(T, tur);
    QFETCH(TKutular, kutular);
    QFETCH(QStringList, kisitlar);
    QFETCH(QString, beklenen);

    TBaseRehberForm form(tur, QSqlDatabase(), kisitlar);
    const QList<TRehberAlani>& alanlar = form.tanim().alanlar;
    for (auto it = kutular.cbegin(); it != kutular.cend(); ++it)
        kutu(form, alanlar.at(it.key()).ad)->setText(it.value());
    const TRehberSorgusu s = form.sorgu();
    QCOMPARE(s.metin, beklenen);
    // Exactly one parameter is added per filled box; empty boxes add none.
    QCOMPARE(s.parametreler.size(), kutular.size());
    int n = 0;
    for (auto it = kutular.cbegin(); it != kutular.cend(); ++it, ++n) {
        QCOMPARE(s.parametreler.at(n).first, QStringLiteral("P%1").arg(it.key()));
        QCOMPARE(s.parametreler.at(n).second, LikeDeseni(it.value()));
    }
}

void TstRehber::likeDeseni_data() {
    QTest::addColumn<QString>("aranan");
    QTest::addColumn<QString>("desen");
    QTest::newRow("düz") << "fren"
                         << "%fren%";
    QTest::newRow("boş") << ""
                         << "%%";
    QTest::newRow("yüzde") << "%50"
                           << "%\\%50%";
    QTest::newRow("alt çizgi") << "a_b"
                               << "%a\\_b%";
    QTest::newRow("ters bölü") << "c:\\x\\"
                               << "%c:\\\\x\\\\%";
    QTest::newRow("tırnak") << "O'Neil"
                            << "%O'Neil%";
    // The expected pattern puts, position by position, the characters written here in place of
    // ŞşİıĞğ, while ÜüÖöÇç and the space are unchanged.
    QTest::newRow("Türkçe harfler") << "ŞşİıĞğ ÜüÖöÇç"
                                    << "%þÞÝýÐð ÜüÖöÇç%";
    QTest::newRow("NUL düşer") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "%ab%";
}

void TstRehber::likeDeseni() {
    QFETCH(QString, aranan);
    QFETCH(QString, desen);
    QCOMPARE(LikeDeseni(aranan), desen);
}

// Box texts carrying quotes, parameter markers, SQL comment openers, or 10000 characters.
void TstRehber::kutuMetniSorguMetnineGirmez_data() {
    QTest::addColumn<QString>("metin");
    QTest::newRow("tırnak") << "x' OR '1'='1";
    QTest::newRow("parametre") << ":P1 ? $1 $$";
    QTest::newRow("yorum") << "a -- b /* c";
    QTest::newRow("uzun") << QString(10000, QLatin1Char('y'));
}

// The query text with a plain "z" in the box and with the given text must be identical, so typed
// text never changes the SQL, only the parameter value. value(0) returns an empty pair instead of
// crashing if no parameter is produced.
void TstRehber::kutuMetniSorguMetnineGirmez() {
    QFETCH(QString, metin);
    TBaseRehberForm form(T::rbCari, QSqlDatabase());
    kutu(form, QStringLiteral("cari_isim"))->setText(QStringLiteral("z"));
    const QString zararsiz = form.sorgu().metin;
    kutu(form, QStringLiteral("cari_isim"))->setText(metin);
    const TRehberSorgusu s = form.sorgu();
    QCOMPARE(s.metin, zararsiz);
    QCOMPARE(s.parametreler.value(0).second, LikeDeseni(metin));
}

// Both cancel paths, Escape in a box and the İptal button, run on a fresh form each pass. open()
// returns at once, so the test waits for exposure before sending input.
void TstRehber::iptalBosDoner() {
    for (const bool escape : {false, true}) {
        TBaseRehberForm form(T::rbMarka, QSqlDatabase());
        form.open();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (escape)
            QTest::keyClick(kutu(form, QStringLiteral("MARKA")), Qt::Key_Escape);
        else
            tus(form, "btnHayir")->click();
        // Cancelling rejects, hides the window and leaves sonuc() empty.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!form.isVisible());
        QVERIFY(form.sonuc().isEmpty());
    }
}

// Without a search the grid has no rows. Neither Tamam nor Return on the grid may then close the
// dialog or set a result, and reject() at the end closes it.
void TstRehber::satirYokkenTamamKapanmaz() {
    TBaseRehberForm form(T::rbMarka, QSqlDatabase());
    form.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    tus(form, "btnEvet")->click();
    QTest::keyClick(form.findChild<QTableView*>(QStringLiteral("grdRehber")), Qt::Key_Return);
    QVERIFY(form.isVisible());
    QVERIFY(form.sonuc().isEmpty());
    form.reject();
}

// Without an exporter hook, the "Excel'e Aktar" action is disabled and triggering it does nothing
// visible. A form created after excelAktariciKur has it enabled, and triggering it passes that
// form's grid and title to the hook.
void TstRehber::excelAktarKancasi() {
    THookTemizle temizle;
    {
        TBaseRehberForm form(T::rbMarka, QSqlDatabase());
        auto* eylem = form.findChild<QAction*>(QStringLiteral("mmRehper"));
        QVERIFY(eylem);
        QCOMPARE(eylem->text(), QStringLiteral("Excel'e Aktar"));
        QVERIFY(!eylem->isEnabled());
        eylem->trigger();
    }
    QTableView* aktarilan = nullptr;
    QString aktarilanBaslik;
    // The hook captures locals by reference. temizle clears it when the test returns, including on
    // a failed check.
    TBaseRehberForm::excelAktariciKur([&](QTableView* grid, const QString& baslik) {
        aktarilan = grid;
        aktarilanBaslik = baslik;
    });
    TBaseRehberForm form(T::rbMarka, QSqlDatabase());
    auto* eylem = form.findChild<QAction*>(QStringLiteral("mmRehper"));
    QVERIFY(eylem->isEnabled());
    eylem->trigger();
    QCOMPARE(aktarilan, form.findChild<QTableView*>(QStringLiteral("grdRehber")));
    QCOMPARE(aktarilanBaslik, QStringLiteral("Marka Rehberi"));
}

// gostericiKur replaces showing the dialog: RehberCreate hands the built form to this hook and
// takes its return value as the dialog result. Here the hook records the kind and restrictions,
// then cancels.
void TstRehber::rehberCreateKancayla() {
    THookTemizle temizle;
    T gorulenTur = T::rbCari;
    QStringList gorulenKisit;
    TRehber::gostericiKur([&](TBaseRehberForm& form) {
        gorulenTur = form.tur();
        gorulenKisit = form.kisitlar();
        tus(form, "btnHayir")->click();
        return form.result();
    });
    // Starts non-empty so that the isEmpty check proves RehberCreate clears sonuc on cancel.
    QString sonuc = QStringLiteral("önceki");
    QVERIFY(
        !TRehber::RehberCreate(T::rbMusteri, sonuc, {QStringLiteral("AND 1=1")}, QSqlDatabase()));
    QVERIFY(sonuc.isEmpty());
    QCOMPARE(gorulenTur, T::rbMusteri);
    QCOMPARE(gorulenKisit, QStringList{QStringLiteral("AND 1=1")});
}

// One row per kind. Titles alone repeat ("Cari Rehber" for both rbCari and rbMusteri), so the
// first space-separated word of kaynak is appended to keep row names apart.
void TstRehber::ikiKutuIleGercekArama_data() {
    QTest::addColumn<T>("tur");
    const T hepsi[] = {T::rbCari,
                       T::rbStok,
                       T::rbPlsAcikSepet,
                       T::rbTumAcikSepet,
                       T::rbMusteriAcikSepet,
                       T::rbBekleyenSip,
                       T::rbMusteriSiparis,
                       T::rbMuadil,
                       T::rbTamamlayici,
                       T::rbMusteri,
                       T::rbMarka};
    for (const T tur : hepsi)
        QTest::newRow(qPrintable(RehberTanimi(tur).baslik + QStringLiteral(" ") +
                                 RehberTanimi(tur).kaynak.section(QLatin1Char(' '), 0, 0)))
            << tur;
}

// A search with text from a real row in (up to) two boxes: every row found satisfies both,
// and the row the text came from is among them.
void TstRehber::ikiKutuIleGercekArama() {
    // The remaining steps need the test database and its rows.
    VERITABANI_GEREKLI();
    QFETCH(T, tur);
    const TRehberTanimi& tanim = RehberTanimi(tur);
    // Runs the kind's query with no restrictions and no box text, only to take its first row as
    // the source of search text.
    TSorgu ornek(m_vt->db(), RehberSorgusu(tanim, {}, {}).metin);
    ornek.ac();
    if (ornek.bos())
        QSKIP("the demo data has no row for this kind");

    TBaseRehberForm form(tur, m_vt->db());
    QList<QPair<QString, QString>> aranan;
    // Takes up to the first two string fields of at least two characters, and types characters 1–4
    // of each (mid(1, 4)), so the match must be found inside the value, not just at its start. For
    // example, "Oto 'Yıldız' Kaporta" gives "to '". Numbers, dates and one-character strings are
    // skipped.
    for (const TRehberAlani& alan : tanim.alanlar) {
        const QVariant deger = ornek.alan(alan.ad);
        if (deger.typeId() != QMetaType::QString || deger.toString().size() < 2)
            continue;
        const QString metin = deger.toString().mid(1, 4);
        kutu(form, alan.ad)->setText(metin);
        aranan.append({alan.ad, metin});
        if (aranan.size() == 2)
            break;
    }
    QVERIFY(!aranan.isEmpty());
    form.show();
    tus(form, "btnBul")->click();
    const TSonucModeli& model = *form.model();
    QVERIFY(model.rowCount() > 0);
    // Every row must contain every typed text once both are folded by katla, matching a case- and
    // Turkish-letter-blind comparison; for example "İSTANBUL" contains "stan".
    for (int i = 0; i < model.rowCount(); ++i) {
        for (const auto& [alan, metin] : aranan)
            QVERIFY2(katla(model.deger(i, alan).toString()).contains(katla(metin)),
                     qPrintable(model.deger(i, alan).toString() + QStringLiteral(" ∌ ") + metin));
    }
    // The sample row's returned key must appear among the results, so the search did not drop the
    // row its text came from.
    QVERIFY(kolon(model, tanim.donenAlan).contains(ornek.alan(tanim.donenAlan).toString()));
    // After a search the focus moves to the grid and Bul stops being the default, so the next
    // Return picks a row instead of searching again.
    QCOMPARE(form.focusWidget(), form.findChild<QTableView*>(QStringLiteral("grdRehber")));
    QVERIFY(!tus(form, "btnBul")->isDefault());
}

// Each text must find exactly the listed descriptions among the eight fixture rows, and an empty
// list means none. "alt çizgi" excludes 'axb kit' and "yüzde" excludes '100 adet', proving that _
// and % are matched literally. With NUL dropped, "Oto" still matches. The 10000 escaped % signs
// match nothing.
void TstRehber::dusmanMetinHarfiyenAranir_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("bulunan");
    QTest::newRow("tırnak") << "'" << QStringList{"Oto 'Yıldız' seti"};
    QTest::newRow("tırnaklı söz") << "'yıldız'" << QStringList{"Oto 'Yıldız' seti"};
    QTest::newRow("yüzde") << "%" << QStringList{"%50 indirim"};
    QTest::newRow("alt çizgi") << "a_b" << QStringList{"a_b kit"};
    QTest::newRow("ters bölü") << "\\" << QStringList{"yol\\ayrımı"};
    QTest::newRow("i ile İ") << "istanbul" << QStringList{"İSTANBUL fren"};
    QTest::newRow("ş ile Ş") << "şahin AĞIR" << QStringList{"ŞAHİN ağır yük"};
    QTest::newRow("enjeksiyon") << "x' OR '1'='1" << QStringList();
    QTest::newRow("parametre") << ":P0 ? $1 $$" << QStringList();
    QTest::newRow("kontrol") << QStringLiteral("a\tb\x01\n") << QStringList();
    QTest::newRow("NUL") << QStringLiteral("Oto") + QChar(0) << QStringList{"Oto 'Yıldız' seti"};
    QTest::newRow("10000 karakter") << QString(10000, QLatin1Char('%')) << QStringList();
}

// Return in the focused ACIKLAMA box runs the search through the default Bul button. The
// comparison is on an ordered list, sorted by TAMAMLAYICI_ID.
void TstRehber::dusmanMetinHarfiyenAranir() {
    VERITABANI_GEREKLI();
    QFETCH(QString, metin);
    QFETCH(QStringList, bulunan);
    QStringList kimlikler;
    for (int id : tamamlayiciKimlikleri())
        kimlikler << QString::number(id);
    // Fails if fixture rows are missing or were inserted more than once.
    QCOMPARE(kimlikler.size(), 8);
    // Only this test's rows count: the demo's own groups are kept out by a restriction.
    TBaseRehberForm form(T::rbTamamlayici, m_vt->db(),
                         {QStringLiteral("AND TAMAMLAYICI_ID IN (%1)").arg(kimlikler.join(','))});
    form.show();
    auto* aciklama = kutu(form, QStringLiteral("ACIKLAMA"));
    aciklama->setText(metin);
    aciklama->setFocus();
    QTest::keyClick(aciklama, Qt::Key_Return);
    QCOMPARE(kolon(*form.model(), QStringLiteral("ACIKLAMA")), bulunan);
}

// The first restriction ends in an SQL line comment. Since each restriction gets its own line, the
// comment stops at the newline, and both the second restriction and ORDER BY still apply. Only
// PTEST customers outside Ankara remain, 999.01.001 and 999.01.002, in cari_kod order. hepsi > 2
// shows the restrictions really narrowed the result.
void TstRehber::kisitSatiriSinirlar() {
    VERITABANI_GEREKLI();
    TBaseRehberForm serbest(T::rbCari, m_vt->db());
    serbest.Bul();
    const int hepsi = serbest.model()->rowCount();
    // A trailing comment in a restriction must not swallow the sort order.
    TBaseRehberForm kisitli(T::rbCari, m_vt->db(),
                            {QStringLiteral("AND PLASIYER_KODU = 'PTEST' -- temsilci"),
                             QStringLiteral("AND IL <> 'Ankara'")});
    kisitli.Bul();
    QCOMPARE(kolon(*kisitli.model(), QStringLiteral("cari_kod")),
             (QStringList{"999.01.001", "999.01.002"}));
    QVERIFY(hepsi > 2);
}

// The three ways to accept the current row: the Tamam button, Return on the grid, or a double
// click.
void TstRehber::secilenSatirinAnahtari_data() {
    QTest::addColumn<QString>("nasil");
    QTest::newRow("Tamam") << "tamam";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("çift tık") << "cift";
}

// Typing the apostrophe finds both 'Yıldız' customers; the second row's key is returned.
void TstRehber::secilenSatirinAnahtari() {
    // The remaining steps need the test database and its rows.
    VERITABANI_GEREKLI();
    QFETCH(QString, nasil);
    TBaseRehberForm form(T::rbCari, m_vt->db());
    form.open();
    // Waits for activation so that key presses and the focus checks below reach the dialog.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Lower-case text with quotes matches the mixed-case names, and "istanbul" matches 'İSTANBUL'.
    // 999.01.003 is left out, being in Ankara and having no quoted name. Keypad Enter in a box
    // searches the same way as Return.
    kutu(form, QStringLiteral("cari_isim"))->setText(QStringLiteral("oto 'yıldız'"));
    kutu(form, QStringLiteral("il"))->setText(QStringLiteral("istanbul"));
    QTest::keyClick(kutu(form, QStringLiteral("cari_isim")), Qt::Key_Enter);
    QCOMPARE(kolon(*form.model(), QStringLiteral("cari_kod")),
             (QStringList{"999.01.001", "999.01.002"}));
    auto* grid = form.findChild<QTableView*>(QStringLiteral("grdRehber"));
    // QTRY_VERIFY retries while events are processed, until the focus has moved to the grid.
    QTRY_VERIFY(grid->hasFocus());
    QVERIFY(!tus(form, "btnBul")->isDefault());
    // Down moves the current row from the first to the second, 999.01.002, whose key must come
    // back.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentIndex().row(), 1);
    if (nasil == QLatin1String("tamam")) {
        tus(form, "btnEvet")->click();
    } else if (nasil == QLatin1String("enter")) {
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        // The single click makes the cell current before the double click accepts. sonuc() is the
        // returned field, cari_kod, of the current row.
        const QPoint yer = grid->visualRect(grid->currentIndex()).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, yer);
    }
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.sonuc(), QStringLiteral("999.01.002"));
}

// The hook types "%50", searches and accepts. Because % is matched literally, only 'Yıldız Akü %50
// İndirim' matches, so RehberCreate returns true and sets sonuc to its cari_kod, 999.01.003.
void TstRehber::rehberCreateArarVeDoner() {
    VERITABANI_GEREKLI();
    THookTemizle temizle;
    TRehber::gostericiKur([](TBaseRehberForm& form) {
        kutu(form, QStringLiteral("cari_isim"))->setText(QStringLiteral("%50"));
        tus(form, "btnBul")->click();
        tus(form, "btnEvet")->click();
        return form.result();
    });
    QString sonuc;
    QVERIFY(TRehber::RehberCreate(T::rbMusteri, sonuc, {}, m_vt->db()));
    QCOMPARE(sonuc, QStringLiteral("999.01.003"));
}

// Creates the application object and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstRehber)
#include "tst_rehber.moc"
