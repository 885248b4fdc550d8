/*
 * Exercises the server kit against the database copy held in m_vt. initTestCase opens that copy
 * once, and every slot shares it. Tests log in through DemoGirisi, either on m_vt's connection or
 * on the cloned connection from ikinciBaglanti. They then call the kit's dbo functions with bound
 * parameters and read tb_baglanti back, often through cikisZamani. Since all slots write to the
 * same copy, checks look only at the rows a test made, or compare counts taken before and after a
 * call. copiesAreSeparateAndDropped alone builds a second copy of its own.
 */
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

#include "support/DemoGirisi.h"
#include "support/TTestVeritabani.h"

// The server kit as the tests receive it: a copy of the template database.
class tst_Kit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void dboIsFirstOnSearchPath();
    void copyCarriesTemplateRows();
    void logoutClosesOnlyThatConnection();
    void logoutKeepsFirstLogoutTime();
    void logoutOfUnknownIdIsHarmless_data();
    void logoutOfUnknownIdIsHarmless();
    void baglantiBilgiReturnsColumnsByName();
    void copiesAreSeparateAndDropped();

private:
    QSqlDatabase ikinciBaglanti();
    QVariant cikisZamani(int id);

    // Created once in initTestCase and shared by every slot, so rows written by one test stay
    // visible to later ones; it stays null when the database is not ready.
    std::unique_ptr<TTestVeritabani> m_vt;
};

void tst_Kit::initTestCase() {
    // A QSKIP inside initTestCase skips every slot of the class, so no test slot ever dereferences
    // a null m_vt.
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
}

void tst_Kit::cleanupTestCase() {
    // m_vt is null when initTestCase skipped, and the clone's name is derived from baglantiAdi(),
    // so the clone can only be closed and removed while m_vt still exists.
    if (m_vt) {
        const QString ad = m_vt->baglantiAdi() + QStringLiteral("_ikinci");
        // The clone is closed and removed here, not in the test that made it, because
        // ikinciBaglanti hands the same clone to several tests.
        QSqlDatabase::database(ad, false).close();
        QSqlDatabase::removeDatabase(ad);
    }
    m_vt.reset();
}

// Reads CIKIS_ZAMANI of row id on m_vt's connection. If the query fails or finds no row, it
// returns a non-null text such as "no row 7" instead, so callers' isNull() checks fail and the
// message shows the id.
QVariant tst_Kit::cikisZamani(int id) {
    QSqlQuery q(m_vt->db());
    q.prepare("SELECT CIKIS_ZAMANI FROM tb_baglanti WHERE ID = ?");
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QStringLiteral("no row %1").arg(id);
    return q.value(0);
}

void tst_Kit::dboIsFirstOnSearchPath() {
    QSqlQuery q(m_vt->db());
    // current_schemas(false) lists the effective search path without implicit schemas, and
    // PostgreSQL arrays start at 1, so element [1] is the schema searched first.
    QVERIFY2(q.exec("SELECT (current_schemas(false))[1]"), qPrintable(q.lastError().text()));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("dbo"));
    // Unqualified names, as the client writes them, reach the kit's objects.
    QVERIFY2(q.exec("SELECT count(*) FROM tb_baglanti"), qPrintable(q.lastError().text()));
}

void tst_Kit::copyCarriesTemplateRows() {
    // The template holds demo connections; all of them are closed and in the past.
    QSqlQuery q(m_vt->db());
    // count(*) counts the template rows, while the FILTER count counts rows that break the rule:
    // still open, closed before opening, or closed in the future. Rows with UYGULAMA_ADI 'tst_kit'
    // are left out of both counts; the test expects the first count above 0 and the second 0.
    QVERIFY2(q.exec("SELECT count(*), count(*) FILTER (WHERE CIKIS_ZAMANI IS NULL "
                    "OR CIKIS_ZAMANI < GIRIS_ZAMANI OR CIKIS_ZAMANI > now()) "
                    "FROM tb_baglanti WHERE UYGULAMA_ADI <> 'tst_kit'"),
             qPrintable(q.lastError().text()));
    QVERIFY(q.next());
    QVERIFY(q.value(0).toInt() > 0);
    QCOMPARE(q.value(1).toInt(), 0);
}

// A second connection to the copy, for a second session.
QSqlDatabase tst_Kit::ikinciBaglanti() {
    const QString ad = m_vt->baglantiAdi() + QStringLiteral("_ikinci");
    // Reuses the clone if an earlier test already registered it, so every caller in one run shares
    // the same second session.
    if (QSqlDatabase::contains(ad))
        return QSqlDatabase::database(ad);
    // cloneDatabase copies the settings of m_vt's connection under a new name; opening it gives a
    // second server session on the same copy.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(m_vt->baglantiAdi(), ad);
    // An open failure only warns and still returns the handle, leaving it to the caller's checks
    // to fail the test.
    if (!db.open())
        qWarning("second connection: %s", qPrintable(db.lastError().text()));
    return db;
}

void tst_Kit::logoutClosesOnlyThatConnection() {
    // The same user logs in on terminal 1 in the first session and terminal 2 in the second, so
    // the first session can then call ap_Logout with either id.
    const TDemoGirisi birinci = DemoGirisi(m_vt->db(), QStringLiteral("120.01.001"), 1);
    const TDemoGirisi ikinci = DemoGirisi(ikinciBaglanti(), QStringLiteral("120.01.001"), 2);
    QVERIFY2(birinci.kabul() && ikinci.kabul(), qPrintable(birinci.hata + ikinci.hata));

    // The other connection's id is not this session's: nothing happens.
    QSqlQuery q(m_vt->db());
    q.prepare("SELECT * FROM dbo.ap_Logout(?)");
    q.addBindValue(ikinci.baglantiId);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QVERIFY(cikisZamani(ikinci.baglantiId).isNull());

    q.prepare("SELECT * FROM dbo.ap_Logout(?)");
    q.addBindValue(birinci.baglantiId);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));

    const QVariant kapanis = cikisZamani(birinci.baglantiId);
    QVERIFY2(kapanis.typeId() == QMetaType::QDateTime && !kapanis.isNull(),
             qPrintable(kapanis.toString()));
    // The logout time must lie within 600 seconds of the client's clock in either direction, which
    // allows for clock difference between client and server.
    QVERIFY(qAbs(kapanis.toDateTime().secsTo(QDateTime::currentDateTime())) < 600);
    QVERIFY(cikisZamani(ikinci.baglantiId).isNull());
    // After its own logout the first session is expected to have no session left, so fn_Oturum
    // must fail.
    QVERIFY(!q.exec("SELECT * FROM dbo.fn_Oturum()"));
}

void tst_Kit::logoutKeepsFirstLogoutTime() {
    const TDemoGirisi giris = DemoGirisi(m_vt->db(), QStringLiteral("120.01.001"), 1);
    QVERIFY2(giris.kabul(), qPrintable(giris.hata));
    // A fixed UTC time far in the past, so a second logout that overwrote it would be plain in the
    // comparison below.
    const QDateTime once(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    QSqlQuery q(m_vt->db());
    q.prepare("UPDATE tb_baglanti SET CIKIS_ZAMANI = ? WHERE ID = ?");
    q.addBindValue(once);
    q.addBindValue(giris.baglantiId);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));

    q.prepare("SELECT * FROM dbo.ap_Logout(?)");
    q.addBindValue(giris.baglantiId);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    // Both sides are compared in UTC, so the result does not depend on the time zone in which the
    // value comes back.
    QCOMPARE(cikisZamani(giris.baglantiId).toDateTime().toUTC(), once);
}

void tst_Kit::logoutOfUnknownIdIsHarmless_data() {
    QTest::addColumn<QVariant>("id");
    QTest::newRow("no such row") << QVariant(-12345);
    // A QVariant of type int that holds no value, bound as SQL NULL.
    QTest::newRow("null") << QVariant(QMetaType::fromType<int>());
}

void tst_Kit::logoutOfUnknownIdIsHarmless() {
    QFETCH(QVariant, id);
    const TDemoGirisi giris = DemoGirisi(m_vt->db(), QStringLiteral("120.01.001"), 1);
    QVERIFY2(giris.kabul(), qPrintable(giris.hata));
    QSqlQuery q(m_vt->db());
    QVERIFY2(q.exec("SELECT count(*) FROM tb_baglanti WHERE CIKIS_ZAMANI IS NULL"),
             qPrintable(q.lastError().text()));
    QVERIFY(q.next());
    // Counts every open row in the copy, not only this login's, so any row the call closed would
    // show up as a drop in the second count.
    const int acikOnce = q.value(0).toInt();

    q.prepare("SELECT * FROM dbo.ap_Logout(?)");
    q.addBindValue(id);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));

    QVERIFY(q.exec("SELECT count(*) FROM tb_baglanti WHERE CIKIS_ZAMANI IS NULL"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), acikOnce);
    // fn_Oturum still succeeds, so the session's own login was not closed by the call.
    QVERIFY2(q.exec("SELECT * FROM dbo.fn_Oturum()"), qPrintable(q.lastError().text()));
}

void tst_Kit::baglantiBilgiReturnsColumnsByName() {
    const TDemoGirisi giris = DemoGirisi(m_vt->db(), QStringLiteral("120.01.001"), 2);
    QVERIFY2(giris.kabul(), qPrintable(giris.hata));
    // A different user on the second session, so its row exists but belongs to another session.
    const TDemoGirisi baskasi =
        DemoGirisi(ikinciBaglanti(), QStringLiteral("120.01.002"), 1, false, QStringLiteral("vlm"));
    QVERIFY2(baskasi.kabul(), qPrintable(baskasi.hata));

    QSqlQuery q(m_vt->db());
    q.prepare("SELECT * FROM dbo.ap_BaglantiBilgi(?)");
    q.addBindValue(giris.baglantiId);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QVERIFY(q.next());
    const QSqlRecord r = q.record();
    for (const char* kolon :
         {"id", "kullanici_kodu", "terminal_no", "uygulama_adi", "giris_zamani", "cikis_zamani"})
        QVERIFY2(r.indexOf(kolon) >= 0, kolon);
    QCOMPARE(r.value("id").toInt(), giris.baglantiId);
    QCOMPARE(r.value("kullanici_kodu").toString(), QStringLiteral("120.01.001"));
    QCOMPARE(r.value("terminal_no").toInt(), 2);
    QVERIFY(r.value("cikis_zamani").isNull());
    // Exactly one row comes back for the session's own id.
    QVERIFY(!q.next());

    // Another session's row and a row that does not exist answer nothing.
    for (int id : {baskasi.baglantiId, -1}) {
        q.prepare("SELECT * FROM dbo.ap_BaglantiBilgi(?)");
        q.addBindValue(id);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY(!q.next());
    }
}

void tst_Kit::copiesAreSeparateAndDropped() {
    QString ikincininAdi;
    {
        // Lives in its own block, so its destructor runs before the checks below.
        TTestVeritabani ikinci;
        QVERIFY2(ikinci.acik(), qPrintable(ikinci.hata()));
        QVERIFY(ikinci.veritabaniAdi() != m_vt->veritabaniAdi());
        ikincininAdi = ikinci.veritabaniAdi();

        QSqlQuery q(ikinci.db());
        QVERIFY2(q.exec("INSERT INTO tb_baglanti (KULLANICI_KODU) VALUES ('SADECE_IKINCI')"),
                 qPrintable(q.lastError().text()));
    }
    QSqlQuery q(m_vt->db());
    QVERIFY(q.exec("SELECT count(*) FROM tb_baglanti WHERE KULLANICI_KODU = 'SADECE_IKINCI'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);

    // The test expects the destructor to have dropped the second copy, so pg_database must no
    // longer list its name.
    q.prepare("SELECT count(*) FROM pg_database WHERE datname = ?");
    q.addBindValue(ikincininAdi);
    QVERIFY(q.exec());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

// Builds a main function with a QCoreApplication, which is enough for QtSql without a GUI.
QTEST_GUILESS_MAIN(tst_Kit)
#include "tst_kit.moc"
