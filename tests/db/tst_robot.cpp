// Search keyword records through the client's logged-in connections: sales support keeps them
// (both words required, a colleague's change never overwritten, a key never both a correct
// word and a wrong form), nobody else may change them, and the quick search finds with a wrong
// form what the correct word finds, folded as the search folds, until the record is deleted.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TTestVeritabani.h"

#include <QtTest>

#include <memory>

namespace {

// Dealer login. It opens the quick-search session and is also passed as CARIKOD, so every search
// runs as this dealer for its own account.
const QString Bayi = QStringLiteral("120.01.001");
const QString Plasiyer = QStringLiteral("plasiyer1");
const QString Destek = QStringLiteral("destek");
// Exact refusal text that destekDisiReddedilir expects, verbatim, from every call made by the
// dealer or the field salesperson.
const QString SadeceDestek =
    QStringLiteral("Bu işlem yalnızca satış destek kullanıcılarına açıktır.");

// Builds one call to ap_RobotKaydet. Edits pass the record number and the version last read; new
// records go through yeni.
TCagri kaydet(const QVariant& no, const QString& dogru, const QString& yanlis,
              const QVariant& surum) {
    return {"EXEC ap_RobotKaydet :inckeyno,:d_kelime,:y_kelime,:surum", {no, dogru, yanlis, surum}};
}
TCagri yeni(const QString& dogru, const QString& yanlis) {
    // A new record is the same save call with a null number and a null version, each a QVariant of
    // type int that holds no value.
    return kaydet(QVariant(QMetaType::fromType<int>()), dogru, yanlis,
                  QVariant(QMetaType::fromType<int>()));
}
TCagri sil(int no) {
    return {"EXEC ap_RobotSil :inckeyno", {no}};
}

} // namespace

class TstRobot : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void kayitVeOkuma();
    void destekDisiReddedilir_data();
    void destekDisiReddedilir();
    void kotuKayitReddedilir_data();
    void kotuKayitReddedilir();
    void meslektasDegisikligiEzilmez();
    void aramadaYanlisBicim_data();
    void aramadaYanlisBicim();
    void demoKayitlariAramada();

private:
    // Runs the dealer's quick search for the given text and returns the STOK_KODU of each row in
    // result order, so comparisons between two searches are order-sensitive.
    QStringList ara(const QString& metin);
    // Every record as one text, to show that a refused call wrote nothing.
    QString durum() const {
        // Each tb_robot row becomes no|correct|wrong|version, joined by ';' in number order. After
        // the '/' comes each tb_robot_anahtar key as wrong>correct words, with the array joined by
        // spaces. A change to either table changes the text.
        return TekDeger(m_vt->db(),
                        QStringLiteral("select concat(string_agg(format('%s|%s|%s|%s', "
                                       "inckeyno, d_kelime, y_kelime, surum), ';' order by "
                                       "inckeyno), '/', (select string_agg(yanlis || '>' || "
                                       "array_to_string(dogru, ' '), ';' order by yanlis) "
                                       "from tb_robot_anahtar)) from tb_robot"))
            .toString();
    }
    // Connection of the sales-support user, taken from the logged-in sessions.
    QSqlDatabase destek() { return m_oturumlar->db(Destek); }

    // Owns the test database; its own connection acts as the second sales-support colleague.
    std::unique_ptr<TTestVeritabani> m_vt;
    // Holds one logged-in connection per user name and is built from *m_vt. It is reset before
    // m_vt in cleanupTestCase.
    std::unique_ptr<TOturumlar> m_oturumlar;
};

void TstRobot::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // The three demo passwords are set before TOturumlar is created at the end, so its connections
    // are opened for users that already have them.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Plasiyer, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false), QString());
    // The fixture's own connection is a second sales-support colleague.
    const TDemoGirisi meslektas = DestekGirisi(*m_vt);
    QVERIFY2(meslektas.kabul(), qPrintable(meslektas.hata));
    m_oturumlar = std::make_unique<TOturumlar>(*m_vt);
}

void TstRobot::cleanupTestCase() {
    m_oturumlar.reset();
    m_vt.reset();
}

// Runs before every test function and every data row. It removes all records except the three demo
// words, so each case starts from balata, fren and amortisör alone; the listing in kayitVeOkuma
// counts on exactly these. It does nothing when no database was created.
void TstRobot::init() {
    if (m_vt)
        SqlYap(m_vt->db(), QStringLiteral("delete from tb_robot where d_kelime not in "
                                          "('balata', 'fren', 'amortisör')"));
}

QStringList TstRobot::ara(const QString& metin) {
    TSorgu q(m_oturumlar->db(Bayi),
             QStringLiteral("EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,"
                            ":ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,"
                            ":ISPLASIYER"));
    // Only METIN changes from call to call. The dealer, KMP, YENI and ISPLASIYER stay fixed, so
    // two searches differ only in the text.
    q.param("METIN", metin).param("CARIKOD", Bayi).param("KMP", false).param("YENI", false);
    q.param("ISPLASIYER", false);
    // All remaining filters are bound as empty strings, the same on every call.
    for (const char* ad : {"MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL",
                           "MUADIL", "TAMAMLAYICI", "STOKDURUM"})
        q.param(QLatin1String(ad), QString());
    q.ac();
    QStringList kodlar;
    for (int i = 0; i < q.kayitSayisi(); ++i)
        kodlar << q.alan(i, QStringLiteral("STOK_KODU")).toString();
    return kodlar;
}

void TstRobot::kayitVeOkuma() {
    // Separators of every kind, a form twice in other letters, and the correct word itself
    // among the wrong ones: stored once each, in the order typed.
    const TSorgu k =
        CagriYap(destek(), yeni(QStringLiteral("  kampana "),
                                QStringLiteral(" kapmana;kampanı, KAPMANA\tkampana  kanpana")));
    // The save answers with the stored record as a single row.
    QCOMPARE(k.kayitSayisi(), 1);
    const int no = k.alan(QStringLiteral("inckeyno")).toInt();
    // The correct word comes back trimmed of its surrounding blanks.
    QCOMPARE(k.alan(QStringLiteral("d_kelime")).toString(), QStringLiteral("kampana"));
    // Input " kapmana;kampanı, KAPMANA\tkampana  kanpana" is split on blanks, ';', ',' and tab
    // into kapmana, kampanı, KAPMANA, kampana, kanpana. KAPMANA is dropped as kapmana in other
    // letters, and kampana as the correct word itself. The rest is joined with ", ".
    QCOMPARE(k.alan(QStringLiteral("y_kelime")).toString(),
             QStringLiteral("kapmana, kampanı, kanpana"));
    // A new record starts at version 1; every accepted edit raises it.
    QCOMPARE(k.alan(QStringLiteral("surum")).toInt(), 1);
    CagriYap(destek(), yeni(QStringLiteral("ayna"), QStringLiteral("anya")));

    QStringList sira;
    const TSorgu liste = CagriYap(destek(), {"EXEC ap_RobotListe", {}});
    for (int i = 0; i < liste.kayitSayisi(); ++i)
        sira << liste.alan(i, QStringLiteral("d_kelime")).toString();
    // The listing is sorted by correct word and holds the three demo words plus the two just
    // added.
    QCOMPARE(sira, QStringList({"amortisör", "ayna", "balata", "fren", "kampana"}));

    // By word as the search matches words; by number.
    for (const QString& kelime : {QStringLiteral("kampana"), QStringLiteral("KAMPANA")}) {
        const TSorgu q = CagriYap(destek(), {"EXEC ap_RobotKelime :d_kelime", {kelime}});
        QCOMPARE(q.kayitSayisi(), 1);
        QCOMPARE(q.alan(QStringLiteral("inckeyno")).toInt(), no);
    }
    // A prefix finds nothing: the lookup matches the whole word.
    QCOMPARE(CagriYap(destek(), {"EXEC ap_RobotKelime :d_kelime", {"kampan"}}).kayitSayisi(), 0);
    const TSorgu q = CagriYap(destek(), {"EXEC ap_RobotKayit :inckeyno", {no}});
    QCOMPARE(q.alan(QStringLiteral("d_kelime")).toString(), QStringLiteral("kampana"));

    // An edit that carries the current version 1 is accepted and moves the record to 2. The wrong
    // forms are replaced as a whole, not merged.
    const TSorgu d =
        CagriYap(destek(), kaydet(no, QStringLiteral("kampana"), QStringLiteral("kanpana"), 1));
    QCOMPARE(d.alan(QStringLiteral("surum")).toInt(), 2);
    QCOMPARE(d.alan(QStringLiteral("y_kelime")).toString(), QStringLiteral("kanpana"));
    // The dropped forms no longer count.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select string_agg(yanlis, ',' order by yanlis) "
                                     "from tb_robot_anahtar where inckeyno = :N"),
                      {no})
                 .toString(),
             QStringLiteral("KANPANA"));

    // Deleting removes the record and, as checked below, every key it owned.
    CagriYap(destek(), sil(no));
    QCOMPARE(CagriYap(destek(), {"EXEC ap_RobotKayit :inckeyno", {no}}).kayitSayisi(), 0);
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select count(*) from tb_robot_anahtar "
                                     "where inckeyno = :N"),
                      {no})
                 .toInt(),
             0);
    // Deleting the same number a second time is refused with a message.
    QVERIFY(!CagriReddi(destek(), sil(no)).isEmpty());
}

void TstRobot::destekDisiReddedilir_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<int>("cagri");
    // The order of these names must match the order of the cagrilar array below, because the row
    // stores only the index. That gives six calls for each of the two users, twelve rows in all.
    const char* adlar[] = {"liste", "kelime", "kayıt", "yeni", "düzelt", "sil"};
    for (int i = 0; i < int(std::size(adlar)); ++i) {
        QTest::addRow("bayi, %s", adlar[i]) << Bayi << i;
        QTest::addRow("plasiyer, %s", adlar[i]) << Plasiyer << i;
    }
}

void TstRobot::destekDisiReddedilir() {
    QFETCH(QString, kullanici);
    QFETCH(int, cagri);
    // A fresh record for each row, so the read, edit and delete calls have a real number to act
    // on; init removes it before the next row.
    const int no = CagriYap(destek(), yeni(QStringLiteral("ayna"), QStringLiteral("anya")))
                       .alan(QStringLiteral("inckeyno"))
                       .toInt();
    const TCagri cagrilar[] = {{"EXEC ap_RobotListe", {}},
                               {"EXEC ap_RobotKelime :d_kelime", {"ayna"}},
                               {"EXEC ap_RobotKayit :inckeyno", {no}},
                               yeni(QStringLiteral("kampana"), QStringLiteral("kapmana")),
                               kaydet(no, QStringLiteral("ayna"), QStringLiteral("aynaa"), 1),
                               sil(no)};
    // Equal snapshots before and after show that the refused call wrote nothing, for the read
    // calls as much as for the writes.
    const QString once = durum();
    QCOMPARE(CagriReddi(m_oturumlar->db(kullanici), cagrilar[cagri]), SadeceDestek);
    QCOMPARE(durum(), once);
}

void TstRobot::kotuKayitReddedilir_data() {
    QTest::addColumn<QString>("dogru");
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    const QString dogruYok = QStringLiteral("Doğru kelimeyi girmelisiniz.");
    const QString yanlisYok = QStringLiteral(
        "Yanlış kelimeleri girmelisiniz (virgül, noktalı virgül ya da boşlukla ayırarak).");
    // Each row must be refused with exactly the given message, and the tables must stay as they
    // were.
    QTest::newRow("no correct word") << ""
                                     << "kapmana" << dogruYok;
    QTest::newRow("correct word only blanks and signs") << " - "
                                                        << "kapmana" << dogruYok;
    QTest::newRow("no wrong forms") << "kampana"
                                    << "" << yanlisYok;
    QTest::newRow("wrong forms only separators") << "kampana"
                                                 << " ,; " << yanlisYok;
    QTest::newRow("wrong forms only the correct word") << "kampana"
                                                       << "Kampana KAMPANA" << yanlisYok;
    // BALATA matches the demo record balata despite its capitals; the message names the stored
    // lower-case word.
    QTest::newRow("correct word twice, Turkish capital")
        << "BALATA"
        << "bltaa"
        << "Bu doğru kelimenin kaydı zaten var: balata";
    // The demo record fren lists Fern among its wrong forms, so Fern cannot become a correct word.
    QTest::newRow("correct word is another's wrong form")
        << "Fern"
        << "frn"
        << "Doğru kelime \"Fern\", \"fren\" kaydında yanlış kelime olarak geçiyor.";
    // FREN among the wrong forms is refused as the correct word of another record, with case
    // ignored; the other valid form kapmana does not save the call.
    QTest::newRow("wrong form is another's correct word")
        << "kampana"
        << "kapmana, FREN"
        << "Yanlış kelime \"FREN\" başka bir kaydın doğru kelimesi: fren";
    // The message quotes the form as typed, BALATİ, and names the record that already holds it.
    QTest::newRow("wrong form already another's, dotless i")
        << "kampana"
        << "kapmana BALATİ"
        << "Yanlış kelime \"BALATİ\" zaten \"balata\" kaydında var.";
    // 101 letters, one over the limit of 100 that the message states.
    QTest::newRow("correct word too long") << QString(101, QLatin1Char('a')) << "b"
                                           << "Doğru kelime en fazla 100 karakter olabilir.";
}

void TstRobot::kotuKayitReddedilir() {
    QFETCH(QString, dogru);
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    const QString once = durum();
    QCOMPARE(CagriReddi(destek(), yeni(dogru, yanlis)), mesaj);
    QCOMPARE(durum(), once);
}

void TstRobot::meslektasDegisikligiEzilmez() {
    const TSorgu k = CagriYap(destek(), yeni(QStringLiteral("ayna"), QStringLiteral("anya")));
    const int no = k.alan(QStringLiteral("inckeyno")).toInt();
    // The version as read at creation, 1. The colleague's save below moves it to 2.
    const int surum = k.alan(QStringLiteral("surum")).toInt();
    // The colleague saves first; the edit made from the older reading is refused.
    CagriYap(m_vt->db(), kaydet(no, QStringLiteral("ayna"), QStringLiteral("anya, ayan"), surum));
    const QString once = durum();
    // The support user's edit still carries the old version, so it is refused.
    QCOMPARE(
        CagriReddi(destek(), kaydet(no, QStringLiteral("ayna"), QStringLiteral("aynna"), surum)),
        QStringLiteral("Kayıt siz okuduktan sonra başka bir kullanıcı tarafından "
                       "değiştirildi; kaydı yeniden açıp tekrar deneyin."));
    QCOMPARE(durum(), once);
    // The colleague's wrong forms survive the refused edit.
    QVERIFY(durum().contains(QStringLiteral("anya, ayan")));
    // Deleted meanwhile: refused, not saved as new.
    CagriYap(m_vt->db(), sil(no));
    // surum + 1 is the current version after the colleague's save, so this refusal comes only from
    // the deletion and not from the version check.
    QCOMPARE(CagriReddi(destek(),
                        kaydet(no, QStringLiteral("ayna"), QStringLiteral("aynna"), surum + 1)),
             QStringLiteral("Kayıt bulunamadı (başka bir kullanıcı silmiş olabilir)."));
    // The refused save did not bring the word back as a new record.
    QCOMPARE(CagriYap(destek(), {"EXEC ap_RobotKelime :d_kelime", {"ayna"}}).kayitSayisi(), 0);
}

void TstRobot::aramadaYanlisBicim_data() {
    QTest::addColumn<QString>("dogru");
    QTest::addColumn<QString>("yanlislar");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("dogruYazilan");
    // yazilan is the text the dealer types with the wrong form; dogruYazilan is the same text with
    // the correct word in its place.
    QTest::newRow("one word") << "kampana"
                              << "kapmana"
                              << "kapmana"
                              << "kampana";
    QTest::newRow("typed in capitals") << "kampana"
                                       << "kapmana"
                                       << "KAPMANA"
                                       << "kampana";
    QTest::newRow("among other words") << "kampana"
                                       << "kapmana"
                                       << "arka kapmana"
                                       << "arka kampana";
    // The stored form kampanı and the typed KAMPANİ must fold to the same key.
    QTest::newRow("dotless i stored, dotted capital typed") << "kampana"
                                                            << "kampanı"
                                                            << "KAMPANİ"
                                                            << "kampana";
    // A form stored with ş is found when it is typed with plain s.
    QTest::newRow("Turkish letters stored, Latin typed") << "kampana"
                                                         << "kapmanaş"
                                                         << "kapmanas"
                                                         << "kampana";
    // One wrong form can stand for a correct word of two words.
    QTest::newRow("correct word of two words") << "fren diski"
                                               << "frendiski"
                                               << "frendiski"
                                               << "fren diski";
}

void TstRobot::aramadaYanlisBicim() {
    QFETCH(QString, dogru);
    QFETCH(QString, yanlislar);
    QFETCH(QString, yazilan);
    QFETCH(QString, dogruYazilan);
    // What the correct word finds must be non-empty, or the comparisons below would prove nothing.
    const QStringList beklenen = ara(dogruYazilan);
    QVERIFY(!beklenen.isEmpty());
    // Before the record exists, the wrong form must find something different, possibly nothing at
    // all.
    const QStringList kayitsiz = ara(yazilan);
    QVERIFY(kayitsiz != beklenen);

    const int no =
        CagriYap(destek(), yeni(dogru, yanlislar)).alan(QStringLiteral("inckeyno")).toInt();
    // With the record saved, the wrong form finds the same codes in the same order.
    QCOMPARE(ara(yazilan), beklenen);
    // The correct word typed finds what it found before.
    QCOMPARE(ara(dogruYazilan), beklenen);

    CagriYap(destek(), sil(no));
    // Deleting the record restores the wrong form's earlier result, so no key is left behind.
    QCOMPARE(ara(yazilan), kayitsiz);
}

void TstRobot::demoKayitlariAramada() {
    const QStringList balata = ara(QStringLiteral("balata"));
    QVERIFY(!balata.isEmpty());
    // The demo records carry keys of their own: balta finds what balata finds.
    QCOMPARE(ara(QStringLiteral("balta")), balata);
    // Keys apply word by word. Both words of "fern blata" are replaced, and fern is fren's wrong
    // form, as the rejection message above also shows.
    QCOMPARE(ara(QStringLiteral("fern blata")), ara(QStringLiteral("fren balata")));
}

QTEST_MAIN(TstRobot)
#include "tst_robot.moc"
