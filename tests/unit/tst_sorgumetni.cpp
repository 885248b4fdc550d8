// How query texts become what the server runs: procedure calls and ":NAME" parameters.
#include "core/TSorgu.h"

#include <QtTest>

class TstSorguMetni : public QObject {
    Q_OBJECT
private slots:
    void prosedurCagrisi_data();
    void prosedurCagrisi();
    void parametreler_data();
    void parametreler();
};

void TstSorguMetni::prosedurCagrisi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("EXEC") << "EXEC ap_Liste :METIN,:MARKA"
                          << "SELECT * FROM dbo.ap_liste(:METIN, :MARKA)";
    QTest::newRow("exec küçük") << "exec ap_Logout :ID"
                                << "SELECT * FROM dbo.ap_logout(:ID)";
    QTest::newRow("boşluklu") << "  EXEC  ap_X  :A , :B ;"
                              << "SELECT * FROM dbo.ap_x(:A, :B)";
    QTest::newRow("parametresiz") << "EXEC ap_GetMessage"
                                  << "SELECT * FROM dbo.ap_getmessage()";
    QTest::newRow("EXEC yok")
        << "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH"
        << "SELECT * FROM dbo.ap_aramasorgulama(:PLAKODU, :BASTARIH, :BITTARIH)";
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
    QTest::newRow("iki ad") << "select :a, :B_2"
                            << "select ?, ?" << QStringList{"A", "B_2"};
    QTest::newRow("aynı ad iki kez") << "where x=:K or y=:k"
                                     << "where x=? or y=?" << QStringList{"K", "K"};
    QTest::newRow("tür dönüşümü") << "select :T::integer"
                                  << "select ?::integer" << QStringList{"T"};
    QTest::newRow("metin içi") << "select ':X', \"a:b\", 'it''s :Y' , :Z"
                               << "select ':X', \"a:b\", 'it''s :Y' , ?" << QStringList{"Z"};
    QTest::newRow("gövde") << "do $$ begin perform :A; end $$"
                           << "do $$ begin perform :A; end $$" << QStringList{};
    QTest::newRow("saat") << "select '12:30', :S"
                          << "select '12:30', ?" << QStringList{"S"};
    QTest::newRow("Türkçe ad") << "select :ŞUBE"
                               << "select ?" << QStringList{"ŞUBE"};
}

void TstSorguMetni::parametreler() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QFETCH(QStringList, adlar);
    QStringList bulunan;
    QCOMPARE(TSorgu::parametreleriAyikla(metin, &bulunan), beklenen);
    QCOMPARE(bulunan, adlar);
}

QTEST_GUILESS_MAIN(TstSorguMetni)
#include "tst_sorgumetni.moc"
