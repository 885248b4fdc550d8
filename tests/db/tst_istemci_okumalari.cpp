// The procedures and views that replaced the client's own table SQL, each called the way the
// client calls it ("EXEC ..." through TSorgu) on a workstation's logged-in connection: what
// each answers, what it refuses, and that no secret of the settings ever comes back.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "support/OturumluBaglanti.h"
#include "support/TTestVeritabani.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

// One call: the client's text and its values in the order of the parameters.
struct TCagri {
    // The text is handed to TSorgu as it stands, with :NAME placeholders as in prosedurler().
    QString metin;
    // Values are bound by position: the i-th value goes to the i-th name TSorgu reports for the
    // text. The list must follow the placeholders' order and be no longer than they are.
    QVariantList degerler;
};

// Builds the query on the given connection, binds each value to the placeholder name at the same
// index, and opens it. The opened query goes back so the caller can read its rows. A refusal comes
// out as whatever opening throws, which red() catches.
TSorgu cagir(const QSqlDatabase& db, const TCagri& c) {
    TSorgu q(db, c.metin);
    for (int i = 0; i < c.degerler.size(); ++i)
        q.param(q.parametreAdlari().at(i), c.degerler.at(i));
    q.ac();
    return q;
}

// The server's text of a refused call; empty when the call went through.
QString red(const QSqlDatabase& db, const TCagri& c) {
    // Only EDatabaseError is caught, so any other exception still ends the test. The query from a
    // successful call is dropped, because only the refusal matters here.
    try {
        cagir(db, c);
    } catch (const EDatabaseError& hata) {
        // The server's message is compared word for word in the tests, for example "Program
        // bakımda" set in the settings.
        return hata.metin();
    }
    // Success is an empty string, so data rows can use "" to mean the call is allowed.
    return {};
}

// A connection of the test copy that never logged in, as anybody with the workstation's
// database login could open.
struct TOturumsuzBaglanti {
    // Qt connection name: it is registered in the constructor and removed in the destructor, so
    // two live instances must not share one.
    QString ad;
    TOturumsuzBaglanti(const TTestVeritabani& vt, const QString& ad_) : ad(ad_) {
        // QPSQL is Qt's PostgreSQL driver, and the connection is registered under this instance's
        // name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
        // The fixture's connection settings for that login are applied, and no login procedure is
        // called afterwards. That is what leaves this connection without a session.
        vt.baglantiBilgisi(QStringLiteral("120.01.001.t1.v1")).Uygula(db);
        // A failed open only warns. Each test checks isOpen() itself, so the failure shows up
        // there.
        if (!db.open())
            qWarning("%s", qPrintable(db.lastError().text()));
    }
    // The connection is closed before removeDatabase, which warns about connections still in use.
    // The handle is fetched with open=false so it is not reopened just to be closed.
    ~TOturumsuzBaglanti() {
        QSqlDatabase::database(ad, false).close();
        QSqlDatabase::removeDatabase(ad);
    }
    // open=false keeps a closed connection closed, so isOpen() reports the real state.
    QSqlDatabase db() const { return QSqlDatabase::database(ad, false); }
};

// Column 0 of each row, as text and in the order returned. Comparisons with expected lists
// therefore rely on the query's own order by.
QStringList ilkKolon(const TSorgu& q) {
    QStringList sonuc;
    for (const QSqlRecord& r : q.satirlar())
        sonuc << r.value(0).toString();
    return sonuc;
}

const QString Urun = QStringLiteral("VLM-DRP-30001");    // open supplier and customer order lines
const QString SepetUrunu = QStringLiteral("T-SEPET-01"); // in no basket of the demo
// Its information text is compared with TBLSTOKBIL's BILGI in urunMetniVeTamamlayicilar.
const QString BilgiliUrun = QStringLiteral("VLM-KRŞ-40001");

// Every procedure of the replacement, with harmless values.
QList<QPair<QString, TCagri>> prosedurler() {
    // Each entry's name becomes a data tag in the refusal tests. ap_Ayarlar is not listed, because
    // restricted sessions must still be able to read it; the session-less test adds it separately.
    return {
        {"ap_DovizKuru", {"EXEC ap_DovizKuru :DOVIZ_ID", {1}}},
        {"ap_SevkiyatYerleri", {"EXEC ap_SevkiyatYerleri :COKLUSUBE", {true}}},
        {"ap_PlasiyerKarti", {"EXEC ap_PlasiyerKarti :KOD", {QStringLiteral("P01")}}},
        {"ap_PlasiyerKodlari", {"EXEC ap_PlasiyerKodlari", {}}},
        {"ap_KolonDuzeni", {"EXEC ap_KolonDuzeni", {}}},
        {"ap_KolonDuzeniKaydet",
         {"EXEC ap_KolonDuzeniKaydet :ALANLAR", {QStringLiteral("{\"kl_baslik\":\"X\"}")}}},
        {"ap_StokSiparisIpucu", {"EXEC ap_StokSiparisIpucu :STOKKODU,:GELEN", {Urun, true}}},
        {"ap_StokBilgiMetni", {"EXEC ap_StokBilgiMetni :STOKKODU", {BilgiliUrun}}},
        {"ap_AramaKaydet",
         {"EXEC ap_AramaKaydet :KISIT1,:SONUC,:AKTIFSURE", {QStringLiteral("x"), 1, 1.0}}},
        {"ap_SepetSatiri",
         {"EXEC ap_SepetSatiri :STOK_KODU,:CARI_KODU", {Urun, QStringLiteral("120.01.001")}}},
    };
}

// Each name is appended verbatim to "dbo." and must give no rows on a connection without a
// session.
const QStringList Gorunumler = {QStringLiteral("vw_sepetli_cari"), QStringLiteral("vw_online_cari"),
                                QStringLiteral("vw_tamamlayici_urun")};

} // namespace

// Lets QTest::addColumn<TCagri> and QFETCH store and fetch a TCagri in the test data table.
Q_DECLARE_METATYPE(TCagri)

class TstIstemciOkumalari : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // Each _data slot fills the table its namesake reads with QFETCH, and the test slot runs once
    // per row.
    void oturumsuzReddedilir_data();
    void oturumsuzReddedilir();
    void kisitliOturumYalnizAyarlariOkur_data();
    void kisitliOturumYalnizAyarlariOkur();
    void ayarlarSirVermez();
    void cariKoduDenetlenir_data();
    void cariKoduDenetlenir();
    void plasiyerKartiVeKodlari_data();
    void plasiyerKartiVeKodlari();
    void oturumCarileriKuralaUyar_data();
    void oturumCarileriKuralaUyar();
    void sepetliCariler_data();
    void sepetliCariler();
    void siparisIpucu_data();
    void siparisIpucu();
    void aramaKaydiOturumdan_data();
    void aramaKaydiOturumdan();
    void kolonDuzeniKaydet_data();
    void kolonDuzeniKaydet();
    void urunMetniVeTamamlayicilar();

private:
    // Returns a connection logged in as kod. The terminal number reaches the session, as
    // aramaKaydiOturumdan checks in TB_ARAMA.
    std::unique_ptr<TOturumluBaglanti> giris(const QString& kod, bool plasiyer = false,
                                             int terminal = 1) const;
    // Reads through the owner connection, past the session rules, to get the expected value to
    // compare with.
    QVariant tablo(const QString& sql, const QVariantList& degerler = {}) const;
    void calistir(const QString& sql, const QVariantList& degerler = {}) const;

    // Null until initTestCase has run. When initTestCase skips, QtTest runs no test slot, so no
    // test dereferences it.
    std::unique_ptr<TTestVeritabani> m_vt;
};

void TstIstemciOkumalari::initTestCase() {
    // Without a reachable test database, the whole case is skipped with the fixture's reason
    // rather than failing.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    // A fixture that exists but did not open fails here with its own error text.
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
}

void TstIstemciOkumalari::cleanupTestCase() {
    // Runs after every slot, by which time each connection from giris() has already gone out of
    // scope.
    m_vt.reset();
}

std::unique_ptr<TOturumluBaglanti> TstIstemciOkumalari::giris(const QString& kod, bool plasiyer,
                                                              int terminal) const {
    // The constructor takes terminal before plasiyer, the reverse of giris's order.
    auto b = std::make_unique<TOturumluBaglanti>(*m_vt, kod, terminal, plasiyer);
    // The connection is returned even when closed. The caller's QVERIFY(b->acik()) fails the test,
    // and this warning says why.
    if (!b->acik())
        qWarning("login of %s: %s", qPrintable(kod), qPrintable(b->hata()));
    return b;
}

// A value straight from the tables, through the fixture's owner connection.
QVariant TstIstemciOkumalari::tablo(const QString& sql, const QVariantList& degerler) const {
    TSorgu q(m_vt->db(), sql);
    for (int i = 0; i < degerler.size(); ++i)
        q.param(q.parametreAdlari().at(i), degerler.at(i));
    q.ac();
    // Only the first column of the first row is read. An empty result gives an invalid QVariant,
    // whose toString() is "" and toInt() is 0.
    return q.bos() ? QVariant() : q.satirlar().first().value(0);
}

void TstIstemciOkumalari::calistir(const QString& sql, const QVariantList& degerler) const {
    TSorgu q(m_vt->db(), sql);
    for (int i = 0; i < degerler.size(); ++i)
        q.param(q.parametreAdlari().at(i), degerler.at(i));
    // For statements without rows, such as the settings updates that set up a case.
    q.calistir();
}

void TstIstemciOkumalari::oturumsuzReddedilir_data() {
    QTest::addColumn<TCagri>("cagri");
    // Added on top of prosedurler(), because a connection without a session may not read even the
    // settings.
    QTest::newRow("ap_Ayarlar") << TCagri{"EXEC ap_Ayarlar", {}};
    for (const auto& [ad, cagri] : prosedurler())
        QTest::newRow(qPrintable(ad)) << cagri;
}

// A connection that never logged in (anybody with the workstation's database login) gets
// nothing: every procedure refuses and every view is empty.
void TstIstemciOkumalari::oturumsuzReddedilir() {
    QFETCH(TCagri, cagri);
    const TOturumsuzBaglanti b(*m_vt, QStringLiteral("oturumsuz"));
    QVERIFY(b.db().isOpen());
    // Every procedure must refuse with the same session message, not with an error of its own.
    QCOMPARE(red(b.db(), cagri), QStringLiteral("Oturum bulunamadı: lütfen yeniden giriş yapın."));
    // Views raise nothing here; they must simply return no rows.
    for (const QString& gorunum : Gorunumler) {
        TSorgu q(b.db(), QStringLiteral("select * from dbo.") + gorunum);
        q.ac();
        QVERIFY2(q.bos(), qPrintable(gorunum));
    }
}

void TstIstemciOkumalari::kisitliOturumYalnizAyarlariOkur_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<TCagri>("cagri");
    QTest::addColumn<QString>("mesaj");
    for (const auto& [ad, cagri] : prosedurler()) {
        // Each procedure appears twice, once for each restricted state, with the message that
        // state must give.
        QTest::addRow("ilk şifre, %s", qPrintable(ad))
            << "ilk" << cagri << "Önce şifrenizi değiştirmelisiniz.";
        QTest::addRow("kapalı program, %s", qPrintable(ad))
            << "pasif" << cagri << "Program bakımda";
    }
}

// A session that must change its initial password first, or whose program is switched off,
// may read the settings (they say why) and do nothing else.
void TstIstemciOkumalari::kisitliOturumYalnizAyarlariOkur() {
    QFETCH(QString, durum);
    QFETCH(TCagri, cagri);
    QFETCH(QString, mesaj);
    // "ilk" needs the dealer whose password is still the initial one. It logs in through
    // DemoGirisi on a fresh connection instead of giris().
    if (durum == QLatin1String("ilk")) {
        // The demo dealer whose password is still the initial one, "vlm".
        const TOturumsuzBaglanti b(*m_vt, QStringLiteral("ilk_sifre"));
        QVERIFY(DemoGirisi(b.db(), QStringLiteral("120.01.002"), 1, false, QStringLiteral("vlm"))
                    .kabul());
        // The settings stay readable, so the client can show why the session is restricted.
        QCOMPARE(red(b.db(), {"EXEC ap_Ayarlar", {}}), QString());
        QCOMPARE(red(b.db(), cagri), mesaj);
        return;
    }
    const auto b = giris(QStringLiteral("120.01.001"));
    QVERIFY(b->acik());
    // This switches the program off for everybody through the owner connection. Both results are
    // captured first and the switch is undone before any QCOMPARE, because a failed comparison
    // returns at once and would leave later tests facing a program that is switched off.
    calistir(QStringLiteral("update tb_ayarlar set PROGRAMMUSTERI_ISPASSIVE = true, "
                            "PROGRAMPASSIVE_MESSAGE = 'Program bakımda'"));
    const QString ayarlarRed = red(b->db(), {"EXEC ap_Ayarlar", {}});
    const QString cagriRed = red(b->db(), cagri);
    calistir(QStringLiteral("update tb_ayarlar set PROGRAMMUSTERI_ISPASSIVE = false"));
    QCOMPARE(ayarlarRed, QString());
    QCOMPARE(cagriRed, mesaj);
}

// Every column of the settings row arrives as the table holds it, except the ERP login and
// whatever is named like a password, which arrive empty.
void TstIstemciOkumalari::ayarlarSirVermez() {
    // Two password-like columns are added with non-empty defaults, so masking is checked on
    // columns beyond the ERP login. If a later check fails, the drop at the end is skipped; "if
    // not exists" lets the next run go on.
    SqlCalistir(m_vt->db(),
                QStringLiteral("alter table tb_ayarlar add column if not exists SMTP_SIFRE text "
                               "not null default 'posta-gizli', add column if not exists "
                               "FTP_PASS text not null default 'ftp-gizli'"));
    // Precondition: the stored login and password are non-empty, otherwise an empty value from
    // ap_Ayarlar would prove nothing.
    QCOMPARE(tablo(QStringLiteral("select VTSUNUCU_USER from tb_ayarlar")).toString(),
             QStringLiteral("netsis"));
    QVERIFY(
        !tablo(QStringLiteral("select VTSUNUCU_PASSWORD from tb_ayarlar")).toString().isEmpty());
    // This column's name contains "password" but it holds a flag, not a secret. After the loop it
    // must still arrive as true.
    calistir(QStringLiteral("update tb_ayarlar set HDOKUM_ISPASSWORD = true"));
    const auto b = giris(QStringLiteral("120.01.001"));
    QVERIFY(b->acik());
    const TSorgu ayarlar = cagir(b->db(), {"EXEC ap_Ayarlar", {}});
    TSorgu tam(m_vt->db(), QStringLiteral("select * from tb_ayarlar"));
    tam.ac();
    QCOMPARE(ayarlar.kayitSayisi(), 1);
    const QSqlRecord gelen = ayarlar.satirlar().first();
    const QSqlRecord asil = tam.satirlar().first();
    // The same column count, so the procedure neither drops nor adds columns.
    QCOMPARE(gelen.count(), asil.count());
    const QStringList gizli = {"vtsunucu_user", "vtsunucu_password", "smtp_sifre", "ftp_pass"};
    for (int i = 0; i < asil.count(); ++i) {
        // Lower-cased so that the lookup and the gizli list do not depend on how the driver
        // reports name case.
        const QString ad = asil.fieldName(i).toLower();
        QVERIFY2(gelen.contains(ad), qPrintable(ad));
        const QVariant deger = gelen.value(ad);
        if (gizli.contains(ad)) {
            QVERIFY2(deger.toString().isEmpty(), qPrintable(ad));
            // The table's value is non-empty, so an empty value on the session side means it was
            // masked and not that the source was empty.
            QVERIFY2(!asil.value(i).toString().isEmpty(), qPrintable(ad));
        } else {
            // Every other column must equal what the owner connection reads.
            QVERIFY2(deger == asil.value(i), qPrintable(ad));
        }
    }
    QCOMPARE(gelen.value(QStringLiteral("hdokum_ispassword")).toBool(), true);
    // Reached only when every check above passed, since a failed QVERIFY returns from the slot.
    SqlCalistir(
        m_vt->db(),
        QStringLiteral("alter table tb_ayarlar drop column SMTP_SIFRE, drop column FTP_PASS"));
}

void TstIstemciOkumalari::cariKoduDenetlenir_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<QString>("mesaj"); // empty: allowed
    const QString yetkisiz = QStringLiteral("Bu cari için yetkiniz yok: %1");
    // An empty mesaj means the call must go through and return the seeded basket line.
    QTest::newRow("bayi kendisi") << "120.01.001" << false << "120.01.001"
                                  << "";
    QTest::newRow("bayi kendi grubu") << "120.01.001" << false << "120.01.002"
                                      << "";
    QTest::newRow("bayi, başka bayi")
        << "120.01.001" << false << "120.02.001" << yetkisiz.arg("120.02.001");
    // An empty customer code stands for the session user. The basket is then seeded for kullanici.
    QTest::newRow("bayi, boş kod kendisi") << "120.01.001" << false << ""
                                           << "";
    QTest::newRow("plasiyer kendi carisi") << "plasiyer1" << true << "120.02.001"
                                           << "";
    QTest::newRow("plasiyer, başkasının carisi")
        << "plasiyer1" << true << "120.03.001" << yetkisiz.arg("120.03.001");
    // A code with a quote and a comment marker is refused as not allowed, like any other foreign
    // customer, with the code echoed unchanged.
    QTest::newRow("plasiyer, bilinmeyen cari")
        << "plasiyer2" << true << "YOK'; --" << yetkisiz.arg("YOK'; --");
    QTest::newRow("destek herkes") << "destek" << true << "120.06.005"
                                   << "";
    // TUM_MESAJ is set empty in the test, so this is the text given for a customer locked to all
    // work when no custom message exists.
    QTest::newRow("tüm işlemlere kilitli") << "plasiyer3" << true << "120.05.001"
                                           << "Müşteri Tüm işlemlere Kilitli";
}

// The basket row of a product: only for a customer the session may do order work for.
void TstIstemciOkumalari::cariKoduDenetlenir() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    QFETCH(QString, cari);
    QFETCH(QString, mesaj);
    // Set before the login for every row, so the locked customer of the last row meets the empty
    // custom message.
    calistir(QStringLiteral("update tb_ayarlar set TUM_KILIT = true, TUM_MESAJ = ''"));
    const auto b = giris(kullanici, plasiyer);
    QVERIFY(b->acik());
    // The basket line is seeded for the customer the call resolves to: the given code or, when
    // that is empty, the user.
    const QString kod = cari.isEmpty() ? kullanici : cari;
    // The insert happens only when the customer exists and has no such line yet, so unknown codes
    // add nothing and repeated runs reuse one line. :C2, :C3 and :S2 repeat values because binding
    // goes by position, one value per placeholder.
    calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar, kayit_id) "
                            "select :C, :S, 3, 'kim' where exists (select 1 from tb_carisabit "
                            "where cari_kod = :C2) and not exists (select 1 from tb_sepet where "
                            "cari_kodu = :C3 and stok_kodu = :S2)"),
             {kod, SepetUrunu, kod, kod, SepetUrunu});
    const TCagri cagri{"EXEC ap_SepetSatiri :STOK_KODU,:CARI_KODU", {SepetUrunu, cari}};
    QCOMPARE(red(b->db(), cagri), mesaj);
    if (!mesaj.isEmpty())
        return;
    // Called again to read the row, since red() throws its query away.
    const TSorgu satir = cagir(b->db(), cagri);
    QCOMPARE(satir.kayitSayisi(), 1);
    QCOMPARE(satir.alan(QStringLiteral("MIKTAR")).toDouble(), 3.0);
    // The key must be the stored key of that customer's line, showing that the very row seeded
    // above came back.
    QCOMPARE(satir.alan(QStringLiteral("INCKEYNO")).toInt(),
             tablo(QStringLiteral("select inckeyno from tb_sepet where cari_kodu = :C and "
                                  "stok_kodu = :S"),
                   {kod, SepetUrunu})
                 .toInt());
}

void TstIstemciOkumalari::plasiyerKartiVeKodlari_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("kart");       // the code asked for
    QTest::addColumn<QString>("temsilci");   // the card's name; empty: no card
    QTest::addColumn<QStringList>("kodlar"); // representative codes of the session's customers
    QTest::newRow("bayinin temsilcisi") << "120.01.001" << false << "P01"
                                        << "Murat Yılmaz" << QStringList{"P01"};
    // Another representative's card gives no row rather than an error, while the codes list stays
    // the dealer's own.
    QTest::newRow("bayi, başka temsilci") << "120.01.001" << false << "P02"
                                          << "" << QStringList{"P01"};
    QTest::newRow("kısıtlı plasiyer kendisi") << "plasiyer3" << true << "P03"
                                              << "Göksel Çınar" << QStringList{"P02", "P03"};
    QTest::newRow("kısıtlı plasiyer, başkası") << "plasiyer3" << true << "P01"
                                               << "" << QStringList{"P02", "P03"};
    // For destek the P01 card comes back empty, while all three codes are listed.
    QTest::newRow("destek") << "destek" << true << "P01"
                            << "" << QStringList{"P01", "P02", "P03"};
}

void TstIstemciOkumalari::plasiyerKartiVeKodlari() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    QFETCH(QString, kart);
    QFETCH(QString, temsilci);
    QFETCH(QStringList, kodlar);
    const auto b = giris(kullanici, plasiyer);
    QVERIFY(b->acik());
    const TSorgu k = cagir(b->db(), {"EXEC ap_PlasiyerKarti :KOD", {kart}});
    // No row exactly when no name is expected.
    QCOMPARE(k.bos(), temsilci.isEmpty());
    if (!temsilci.isEmpty()) {
        QCOMPARE(k.alan(QStringLiteral("ACIKLAMA")).toString(), temsilci);
        // The contact fields must come through filled, not masked.
        QVERIFY(!k.alan(QStringLiteral("CEPTEL")).toString().isEmpty());
        QVERIFY(!k.alan(QStringLiteral("EMAIL")).toString().isEmpty());
    }
    const TSorgu p = cagir(b->db(), {"EXEC ap_PlasiyerKodlari", {}});
    // Compared as ordered lists, so the procedure's row order must match the data's ascending
    // lists.
    QCOMPARE(ilkKolon(p), kodlar);
    // In every row, PLS1 carries the same value as PLASIYER_KODU.
    for (int i = 0; i < p.kayitSayisi(); ++i)
        QCOMPARE(p.alan(i, QStringLiteral("PLS1")), p.alan(i, QStringLiteral("PLASIYER_KODU")));
}

void TstIstemciOkumalari::oturumCarileriKuralaUyar_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::newRow("gruplu bayi") << "120.01.001" << false;
    QTest::newRow("grupsuz bayi") << "120.02.001" << false;
    QTest::newRow("tek kodlu plasiyer") << "plasiyer1" << true;
    QTest::newRow("iki kodlu plasiyer") << "plasiyer3" << true;
    QTest::newRow("kısıtsız plasiyer") << "plasiyer2" << true;
    QTest::newRow("destek") << "destek" << true;
    QTest::newRow("tür 3") << "bolge" << true;
}

// The set the customer views and the representative codes are made of is exactly the
// customers the per-customer rule allows the session.
void TstIstemciOkumalari::oturumCarileriKuralaUyar() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    const auto b = giris(kullanici, plasiyer);
    QVERIFY(b->acik());
    // The whole tb_oturum row of this connection is passed to fn_CariYetkili. :ID is bound just
    // below.
    const QString oturum =
        QStringLiteral("(select t from dbo.tb_oturum t where t.BAGLANTI_ID = :ID)");
    TSorgu kume(b->db(), QStringLiteral("select CARI_KOD from VW_CARI order by 1"));
    kume.ac();
    // The per-customer rule, tried against every customer through the owner connection with this
    // session's row.
    TSorgu kural(m_vt->db(), QStringLiteral("select CARI_KOD from dbo.tb_carisabit where "
                                            "dbo.fn_CariYetkili(CARI_KOD, %1) order by 1")
                                 .arg(oturum));
    // baglantiId picks this logged-in connection's session row.
    kural.param(QStringLiteral("ID"), b->giris().baglantiId).ac();
    // Guards against both sides being empty, which would compare equal and prove nothing.
    QVERIFY(kural.kayitSayisi() > 0);
    QCOMPARE(ilkKolon(kume), ilkKolon(kural));
}

void TstIstemciOkumalari::sepetliCariler_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QStringList>("gorulen"); // among the baskets of the case
    QTest::newRow("bayi: kendi grubu")
        << "120.01.001" << false << QStringList{"120.01.001", "120.01.002"};
    QTest::newRow("kısıtlı plasiyer")
        << "plasiyer3" << true << QStringList{"120.03.004", "120.06.001"};
    QTest::newRow("herkesin plasiyeri")
        << "plasiyer2" << true
        << QStringList{"120.01.001", "120.01.002", "120.02.004", "120.03.004", "120.06.001"};
}

// The basket filter's view lists the customers with a basket that the session may work for.
void TstIstemciOkumalari::sepetliCariler() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    QFETCH(QStringList, gorulen);
    // Each of the five customers gets one basket line, added only if missing, so the test can run
    // more than once.
    const QStringList sepetli{"120.01.001", "120.01.002", "120.02.004", "120.03.004", "120.06.001"};
    for (const QString& kod : sepetli)
        calistir(QStringLiteral("insert into tb_sepet (cari_kodu, stok_kodu, miktar) select :C, "
                                "'VLM-SEPET', 1 where not exists (select 1 from tb_sepet where "
                                "cari_kodu = :C2 and stok_kodu = 'VLM-SEPET')"),
                 {kod, kod});
    const auto b = giris(kullanici, plasiyer);
    QVERIFY(b->acik());
    TSorgu q(b->db(), QStringLiteral("select CARI_KODU from vw_sepetli_cari order by 1"));
    q.ac();
    QStringList sonuc;
    // Kept only when seeded here, since other tests leave baskets for other customers.
    for (const QString& kod : ilkKolon(q)) {
        if (sepetli.contains(kod))
            sonuc << kod;
    }
    QCOMPARE(sonuc, gorulen);
    // Nothing outside the session's customers, whatever else has a basket.
    if (!plasiyer) {
        // For a dealer, every customer the view lists must be one of the seeded ones.
        QCOMPARE(ilkKolon(q).size(), sonuc.size());
    }
}

void TstIstemciOkumalari::siparisIpucu_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<bool>("gelen");
    QTest::addColumn<QVariant>("miktar"); // invalid: no row
    // The expected open quantity and a dated row for Urun.
    QTest::newRow("bayi, tedarikçi siparişi") << "120.01.001" << false << true << QVariant(20.0);
    // A dealer gets no customer-order hint: the call succeeds with no row.
    QTest::newRow("bayi, müşteri siparişi gösterilmez")
        << "120.01.001" << false << false << QVariant();
    QTest::newRow("plasiyer, müşteri siparişi") << "plasiyer1" << true << false << QVariant(4.0);
    QTest::newRow("destek, tedarikçi siparişi") << "destek" << true << true << QVariant(20.0);
}

void TstIstemciOkumalari::siparisIpucu() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    QFETCH(bool, gelen);
    QFETCH(QVariant, miktar);
    const auto b = giris(kullanici, plasiyer);
    QVERIFY(b->acik());
    const TSorgu q = cagir(b->db(), {"EXEC ap_StokSiparisIpucu :STOKKODU,:GELEN", {Urun, gelen}});
    // An invalid miktar means the call must return no row.
    QCOMPARE(q.bos(), !miktar.isValid());
    if (!miktar.isValid())
        return;
    QCOMPARE(q.kayitSayisi(), 1);
    QCOMPARE(q.alan(QStringLiteral("MIKTAR")).toDouble(), miktar.toDouble());
    // A hint also carries a valid date.
    QVERIFY(q.alan(QStringLiteral("TARIH")).toDate().isValid());
}

void TstIstemciOkumalari::aramaKaydiOturumdan_data() {
    QTest::addColumn<QString>("kullanici");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QString>("secilen"); // the customer chosen first, if any
    QTest::addColumn<QString>("kullid");
    // With no customer chosen first, KULLID is the dealer itself and the terminal is 12.
    QTest::newRow("bayi, terminal 12") << "120.01.001" << false << 12 << ""
                                       << "120.01.001";
    // After ap_MusteriSec picks a customer of the group, KULLID follows the chosen customer.
    QTest::newRow("bayi, grubundaki cari") << "120.01.001" << false << 2 << "120.01.002"
                                           << "120.01.002";
    // For a representative, KULLID stays the login even after a customer is chosen.
    QTest::newRow("plasiyer") << "plasiyer1" << true << 1 << "120.02.001"
                              << "plasiyer1";
}

// The search log row: who, which terminal and which login come from the session.
void TstIstemciOkumalari::aramaKaydiOturumdan() {
    QFETCH(QString, kullanici);
    QFETCH(bool, plasiyer);
    QFETCH(int, terminal);
    QFETCH(QString, secilen);
    QFETCH(QString, kullid);
    const auto b = giris(kullanici, plasiyer, terminal);
    QVERIFY(b->acik());
    if (!secilen.isEmpty())
        cagir(b->db(), {"EXEC ap_MusteriSec :CARIKOD", {secilen}});
    // The data tag makes KISIT1 unique to each row, so the log query can find this call's row
    // alone.
    const QString isaret =
        QStringLiteral("[Hızlı Arama]->{%1} ").arg(QString::fromUtf8(QTest::currentDataTag()));
    // Only the search text, result and time are passed. Who, the terminal and the login must be
    // filled in from the session.
    cagir(b->db(), {"EXEC ap_AramaKaydet :KISIT1,:SONUC,:AKTIFSURE", {isaret, 7, 125.0}});
    TSorgu log(m_vt->db(), QStringLiteral("select KULLID, TERMINALNO, SONUC, AKTIFSURE, LOGINID "
                                          "from TB_ARAMA where KISIT1 = :K"));
    log.param(QStringLiteral("K"), isaret).ac();
    QCOMPARE(log.kayitSayisi(), 1);
    QCOMPARE(log.alan(QStringLiteral("KULLID")).toString(), kullid);
    QCOMPARE(log.alan(QStringLiteral("TERMINALNO")).toInt(), terminal);
    QCOMPARE(log.alan(QStringLiteral("SONUC")).toInt(), 7);
    QCOMPARE(log.alan(QStringLiteral("AKTIFSURE")).toDouble(), 125.0);
    // LOGINID must be the session's connection id.
    QCOMPARE(log.alan(QStringLiteral("LOGINID")).toInt(), b->giris().baglantiId);
}

void TstIstemciOkumalari::kolonDuzeniKaydet_data() {
    QTest::addColumn<QString>("alanlar");
    QTest::addColumn<QString>("mesaj");                 // empty: saved
    QTest::addColumn<QMap<QString, QVariant>>("sonra"); // the row afterwards
    using M = QMap<QString, QVariant>;
    // Keys match without regard to case: KL_KOLIADEDI lands in kl_koliadedi.
    QTest::newRow("başlık, çarpan, bayrak")
        << R"({"kl_baslik":"YENİ","kl_carpan":1.5,"KL_KOLIADEDI":0,"kl_marka":1})"
        << "" << M{{"kl_baslik", "YENİ"}, {"kl_carpan", 1.5}, {"kl_koliadedi", 0}, {"kl_marka", 1}};
    // kl_isk2 starts as 2, and a 1 sent by the user leaves it at 2.
    QTest::newRow("kilitli bayrak açılmaz") << R"({"kl_isk2":1})"
                                            << "" << M{{"kl_isk2", 2}};
    // A 2 sent from here does not lock kl_marka; it stays 1.
    QTest::newRow("buradan kilitlenmez") << R"({"kl_marka":2})"
                                         << "" << M{{"kl_marka", 1}};
    // The message names the column in lower case, whatever case the key had.
    QTest::newRow("tedarikçi durumu yazılmaz")
        << R"({"kl_TedarikciDurum":1})"
        << "Bu alan değiştirilemez: kl_tedarikcidurum" << M{{"kl_tedarikcidurum", 0}};
    // One forbidden key refuses the whole save, so kl_baslik also stays ESKİ.
    QTest::newRow("şifre kolonu yazılmaz")
        << R"({"kl_baslik":"X","sifre1":"00"})"
        << "Bu alan değiştirilemez: sifre1" << M{{"kl_baslik", "ESKİ"}};
    // A flag takes only some numbers: 7 is refused, and so is text.
    QTest::newRow("geçersiz bayrak") << R"({"kl_marka":7})"
                                     << "Geçersiz değer: kl_marka" << M{{"kl_marka", 1}};
    QTest::newRow("metin bayrak") << R"({"kl_marka":"1; drop table x"})"
                                  << "Geçersiz değer: kl_marka" << M{{"kl_marka", 1}};
    QTest::newRow("JSON değil") << "kl_baslik=X"
                                << "Alan ayarları okunamadı." << M{{"kl_baslik", "ESKİ"}};
    // Quotes in a title are stored exactly as sent.
    QTest::newRow("tırnaklı başlık") << R"({"kl_baslik":"a'b\"c"})"
                                     << "" << M{{"kl_baslik", "a'b\"c"}};
}

// Saving the layout writes the session user's own row, only its layout columns, and keeps
// what the distributor locked.
void TstIstemciOkumalari::kolonDuzeniKaydet() {
    QFETCH(QString, alanlar);
    QFETCH(QString, mesaj);
    using M = QMap<QString, QVariant>;
    QFETCH(M, sonra);
    const QString bayi = QStringLiteral("120.02.002");
    const QString komsu = QStringLiteral("120.02.003");
    // Both rows are reset for every data row, so each case starts from the same values and the
    // neighbour's unchanged row can be checked.
    calistir(QStringLiteral("update tb_carisabit set kl_baslik = 'ESKİ', kl_carpan = 1, "
                            "kl_koliadedi = 1, kl_marka = 1, kl_isk2 = 2, kl_tedarikcidurum = 0 "
                            "where cari_kod in (:A, :B)"),
             {bayi, komsu});
    // An empty result from DemoSifresiKur is required before the login.
    QCOMPARE(DemoSifresiKur(m_vt->db(), bayi), QString());
    const auto b = giris(bayi);
    QVERIFY(b->acik());
    // Read after the setup and before the save, so the later comparison sees only what the save
    // did.
    const QString sifreOnce =
        tablo(QStringLiteral("select sifre1 from tb_carisabit where cari_kod = :A"), {bayi})
            .toString();
    QCOMPARE(red(b->db(), {"EXEC ap_KolonDuzeniKaydet :ALANLAR", {alanlar}}), mesaj);
    for (auto it = sonra.cbegin(); it != sonra.cend(); ++it) {
        // Each key of the data is put into the SQL text as a column name, and the value is
        // compared as text.
        const QVariant deger =
            tablo(QStringLiteral("select %1 from tb_carisabit where cari_kod = :A").arg(it.key()),
                  {bayi});
        QCOMPARE(deger.toString(), it.value().toString());
    }
    // The neighbour's row and the password never move.
    QCOMPARE(
        tablo(QStringLiteral("select kl_baslik from tb_carisabit where cari_kod = :A"), {komsu})
            .toString(),
        QStringLiteral("ESKİ"));
    QCOMPARE(tablo(QStringLiteral("select sifre1 from tb_carisabit where cari_kod = :A"), {bayi})
                 .toString(),
             sifreOnce);
    // What is saved reads back through the session.
    const TSorgu oku = cagir(b->db(), {"EXEC ap_KolonDuzeni", {}});
    QCOMPARE(oku.alan(QStringLiteral("kl_baslik")).toString(),
             tablo(QStringLiteral("select kl_baslik from tb_carisabit where cari_kod = :A"), {bayi})
                 .toString());
}

// The product text of the information panel and the complementary groups of the lookup.
void TstIstemciOkumalari::urunMetniVeTamamlayicilar() {
    const auto b = giris(QStringLiteral("120.01.001"));
    QVERIFY(b->acik());
    // The text must equal TBLSTOKBIL's row as the table holds it.
    const TSorgu metin = cagir(b->db(), {"EXEC ap_StokBilgiMetni :STOKKODU", {BilgiliUrun}});
    QCOMPARE(
        metin.alan(QStringLiteral("BILGI")),
        tablo(QStringLiteral("select BILGI from TBLSTOKBIL where STOK_KODU = :K"), {BilgiliUrun}));
    // An unknown product gives no row rather than an error.
    QVERIFY(cagir(b->db(), {"EXEC ap_StokBilgiMetni :STOKKODU", {QStringLiteral("YOK")}}).bos());
    TSorgu gruplar(b->db(), QStringLiteral("select count(*) from vw_tamamlayici_urun"));
    gruplar.ac();
    // A dealer session counts every row of TB_TAMAMLAYICI_URUN through the view. The count must
    // also be above zero, so the equality is not trivial.
    QCOMPARE(gruplar.satirlar().first().value(0).toInt(),
             tablo(QStringLiteral("select count(*) from TB_TAMAMLAYICI_URUN")).toInt());
    QVERIFY(gruplar.satirlar().first().value(0).toInt() > 0);
}

// A main without a GUI: QtTest runs the class on a QCoreApplication, with no display needed.
QTEST_GUILESS_MAIN(TstIstemciOkumalari)
#include "tst_istemci_okumalari.moc"
