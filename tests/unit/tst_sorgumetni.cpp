// How query texts become what the server runs: procedure calls and ":NAME" parameters.
#include "core/TSorgu.h"

#include <QtTest>

// Qt Test runs each data-driven pair as a table: the _data slot adds named columns and rows, then
// its twin slot runs once per row and reads the columns with QFETCH.
class TstSorguMetni : public QObject {
    Q_OBJECT
private slots:
    void prosedurCagrisi_data();
    void prosedurCagrisi();
    void parametreler_data();
    void parametreler();
    void tekKomut_data();
    void tekKomut();
};

void TstSorguMetni::prosedurCagrisi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    // An EXEC call becomes a call to a set-returning function: the procedure name is lowercased
    // and prefixed with dbo., and the parameters are joined by ", ". Here "ap_Liste" gives
    // dbo.ap_liste(:METIN, :MARKA).
    QTest::newRow("EXEC") << "EXEC ap_Liste :METIN,:MARKA"
                          << "SELECT * FROM dbo.ap_liste(:METIN, :MARKA)";
    QTest::newRow("exec küçük") << "exec ap_Logout :ID"
                                << "SELECT * FROM dbo.ap_logout(:ID)";
    // Leading spaces, repeated spaces, spaces around commas and a trailing semicolon are all
    // dropped before the call is rebuilt.
    QTest::newRow("boşluklu") << "  EXEC  ap_X  :A , :B ;"
                              << "SELECT * FROM dbo.ap_x(:A, :B)";
    // A call without parameters still gets empty parentheses.
    QTest::newRow("parametresiz") << "EXEC ap_GetMessage"
                                  << "SELECT * FROM dbo.ap_getmessage()";
    // Text that starts with an ap_ name counts as a call even without the EXEC word.
    QTest::newRow("EXEC yok")
        << "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH"
        << "SELECT * FROM dbo.ap_aramasorgulama(:PLAKODU, :BASTARIH, :BITTARIH)";
    // Any other statement comes back exactly as given, with its case kept.
    QTest::newRow("düz sorgu") << "select * from tb_sepet where cari_kod=:CARI"
                               << "select * from tb_sepet where cari_kod=:CARI";
    QTest::newRow("ap_ ile başlayan tablo değil") << "update tb_x set a=1"
                                                  << "update tb_x set a=1";
}

void TstSorguMetni::prosedurCagrisi() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QCOMPARE(TSorgu::prosedurMetni(metin), beklenen);
}

void TstSorguMetni::parametreler_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::addColumn<QStringList>("adlar");
    // Each :NAME outside quotes becomes ?, and its uppercased name is added to the list in order
    // of appearance, so ":a" is listed as "A".
    QTest::newRow("iki ad") << "select :a, :B_2"
                            << "select ?, ?" << QStringList{"A", "B_2"};
    // A repeated name gets its own placeholder and its own list entry each time, and case folds it
    // to the same "K".
    QTest::newRow("aynı ad iki kez") << "where x=:K or y=:k"
                                     << "where x=? or y=?" << QStringList{"K", "K"};
    // The "::" of a type cast does not start a parameter, so only T is taken and the cast stays.
    QTest::newRow("tür dönüşümü") << "select :T::integer"
                                  << "select ?::integer" << QStringList{"T"};
    // Colons inside single-quoted text, double-quoted names and after a doubled '' are left alone,
    // so only :Z outside them is replaced.
    QTest::newRow("metin içi") << "select ':X', \"a:b\", 'it''s :Y' , :Z"
                               << "select ':X', \"a:b\", 'it''s :Y' , ?" << QStringList{"Z"};
    // A dollar-quoted body is copied untouched, so :A inside it is neither replaced nor listed.
    QTest::newRow("gövde") << "do $$ begin perform :A; end $$"
                           << "do $$ begin perform :A; end $$" << QStringList{};
    QTest::newRow("saat") << "select '12:30', :S"
                          << "select '12:30', ?" << QStringList{"S"};
    // Non-ASCII letters belong to the name.
    QTest::newRow("Türkçe ad") << "select :ŞUBE"
                               << "select ?" << QStringList{"ŞUBE"};
}

void TstSorguMetni::parametreler() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QFETCH(QStringList, adlar);
    QStringList bulunan;
    // The rewritten text is the return value, and the names come back through the list pointer.
    QCOMPARE(TSorgu::parametreleriAyikla(metin, &bulunan), beklenen);
    QCOMPARE(bulunan, adlar);
}

void TstSorguMetni::tekKomut_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("tek");
    QTest::newRow("düz") << "select 1" << true;
    // One statement followed by its own semicolon, blanks or comments still counts as one.
    QTest::newRow("sonda ;") << "select 1;  " << true;
    QTest::newRow("sonda ; ve yorum") << "select 1; -- son\n /* bitti */" << true;
    QTest::newRow("iki komut") << "select 1; select 2" << false;
    // Two semicolons leave an empty statement between them, which counts as a second statement.
    QTest::newRow("iki ;") << "select 1;;" << false;
    // A semicolon inside a quoted string, a quoted name or a dollar-quoted string does not end the
    // statement. A $x$ string closes only on $x$, so the inner $$ does not end it.
    QTest::newRow("metin içinde") << "select 'a;b', 'it''s; x'" << true;
    QTest::newRow("ad içinde") << "select 1 as \"a;\"\"b\"" << true;
    QTest::newRow("$$ içinde") << "select $$a; b$$" << true;
    QTest::newRow("$etiket$ içinde") << "select $x$a; $$ b$x$" << true;
    QTest::newRow("satır yorumunda") << "select 1 -- a; b\n" << true;
    QTest::newRow("iç içe yorumda") << "select 1 /* a /* b */ ; */" << true;
    // A quote inside a line comment does not open a string, so the semicolon after the newline
    // still splits the text.
    QTest::newRow("yorumdaki tırnaktan sonra")
        << "select 1 -- it's\n; create table t (x int); --'" << false;
    // $$ inside a comment, or at the end of a name such as a$$, does not open a dollar-quoted
    // string.
    QTest::newRow("yorumdaki $$ tan sonra") << "select 1 /* $$ */; drop table t; -- $$" << false;
    QTest::newRow("addaki $$ tan sonra") << "select a$$; drop table t; --$$" << false;
    // In an E'' string a backslash escapes the quote, so the string runs on to the next quote and
    // the semicolon after it splits.
    QTest::newRow("E metni") << "select E'\\''; drop table t; --'" << false;
    QTest::newRow("E metni içinde") << "select E'a\\';b'" << true;
    // In a plain string a backslash is an ordinary character, so 'a\' closes the string there and
    // the semicolon after it splits.
    QTest::newRow("ters bölü standart") << "select 'a\\'; drop table t; --'" << false;
    // $1 is a positional parameter, not the start of a dollar-quoted string.
    QTest::newRow("parametre") << "select $1; drop table t" << false;
    // Whatever prosedurMetni makes of a call followed by another statement, the result must still
    // read as more than one statement.
    QTest::newRow("EXEC ardından") << TSorgu::prosedurMetni("EXEC ap_X :A; drop table t") << false;
}

// The server's own reading decides what one statement is; every doubt counts as two.
void TstSorguMetni::tekKomut() {
    QFETCH(QString, metin);
    QFETCH(bool, tek);
    QCOMPARE(TSorgu::tekKomutMu(metin), tek);
}

// Builds main around a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstSorguMetni)
#include "tst_sorgumetni.moc"
