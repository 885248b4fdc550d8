// The transfer of waiting orders to the ERP from the approval desk and from the approval window,
// through a sales-support session on the client role, with scripted dialogs and a recording
// printer: what is transferred and what is skipped or refused, the document number rules, the
// fields that reach the ERP tables, a dealer's session refused, and the desk's refresh timer
// running again after a run.
#include "core/Hatalar.h"
#include "orders/TFrmSiparisDetay.h"
#include "orders/TSiparisAktarici.h"
#include "orders/TSiparisModeli.h"
#include "orders/TSiparisOnaySekmesi.h"
#include "support/OnaySiparisi.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString Destek = QStringLiteral("destek");
const QString Bayi = QStringLiteral("120.01.001");
const QString Urun = QStringLiteral("VLM-NVF-10001");
const QString Urun2 = QStringLiteral("VLM-DRP-30001");
const QString Seri = QStringLiteral("TSA");
const QString Soru = QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz");
const QString Aktarilmis = QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..");
const QString Basarili = QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...");
const QString Uyari = QStringLiteral("Netsis Uyari Mesajı: ");

} // namespace

class TstSiparisAktarimi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void masaKilitliVeAktarilmislariAtlar();
    void masaZamanlayicisiGeriGelir_data();
    void masaZamanlayicisiGeriGelir();
    void pencereNumarasi_data();
    void pencereNumarasi();
    void pencereAktarilmisiReddeder();
    void belgeAlanlari_data();
    void belgeAlanlari();
    void bayiReddedilir();

private:
    int siparis() const {
        return OnaySiparisiYap(m_vt->db(), Bayi, {{Urun, 100, 2, 10}, {Urun2, 40, 3}});
    }
    QString durum(int no) const {
        return TekDeger(m_vt->db(),
                        QStringLiteral("select onaylanmis from tb_siparis where siparis_no = :N"),
                        {no})
            .toString();
    }
    QString belgeNo(int no) const {
        return TekDeger(m_vt->db(),
                        QStringLiteral("select coalesce(string_agg(fatirs_no, ','), '') from "
                                       "tblsipamas where aciklama = :N and ftirsip = '6'"),
                        {QString::number(no)})
            .toString();
    }
    int kalemSayisi(const QString& belge) const {
        return TekDeger(m_vt->db(),
                        QStringLiteral("select count(*) from tblsipatra where fisno = :B"), {belge})
            .toInt();
    }
    QStringList mesajlar() const {
        QStringList m;
        for (const auto& [metin, tip] : m_ortam->dialoglar.mesajlar)
            m << metin;
        return m;
    }
    // The desk under a window holding the shell's refresh timer, listing locked orders too.
    void masaKur();
    void masadaSec(const QList<int>& numaralar);
    // Opens the approval window on `no` as the desk does.
    bool pencereAc(int no);

    QTemporaryDir m_klasor;
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TSayfaOrtami> m_ortam;
    std::unique_ptr<QWidget> m_ana;
    QTimer* m_zamanlayici = nullptr;
    TSiparisOnaySekmesi* m_masa = nullptr;
    std::unique_ptr<TFrmSiparisDetay> m_pencere;
    QStringList m_basilan;
    TSiparisAktarici::TYazici m_eskiYazici;
};

void TstSiparisAktarimi::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP("no test database");
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
    QCOMPARE(DemoSifresiKur(m_vt->db(), Bayi, false), QString());
}

void TstSiparisAktarimi::init() {
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSatisDestek"));
    const QString hata = m_ortam->personelGirisi(*m_vt, Destek, 2);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    m_ortam->properties.SeriNo = Seri;
    m_basilan.clear();
    m_eskiYazici = TSiparisAktarici::YaziciDegistir(
        [this](const QSqlDatabase&, const QString& cari, const QString& belge, QWidget*) {
            m_basilan << cari + QLatin1Char(' ') + belge;
        });
}

void TstSiparisAktarimi::cleanup() {
    TSiparisAktarici::YaziciDegistir(m_eskiYazici);
    m_pencere.reset();
    m_ana.reset();
    m_masa = nullptr;
    m_ortam.reset();
    if (!m_vt)
        return;
    for (const char* sql :
         {"delete from tblsipatra where fisno like 'TSA%'",
          "delete from tblfatuek where fatirsno like 'TSA%'",
          "delete from tblsipamas where fatirs_no like 'TSA%'", "delete from tblserino",
          "update tb_carisabit set kosul_kodu = '' where cari_kod = '120.01.001'",
          "delete from tb_siparis where cari_kodu = '120.01.001' and siparis_not = 'not'"})
        SqlYap(m_vt->db(), QLatin1String(sql));
}

void TstSiparisAktarimi::masaKur() {
    m_ana = std::make_unique<QWidget>();
    m_zamanlayici = new QTimer(m_ana.get());
    m_zamanlayici->setObjectName(QStringLiteral("tmrSiparisOnay"));
    m_zamanlayici->setInterval(60 * 1000);
    m_zamanlayici->start();
    m_masa = new TSiparisOnaySekmesi(m_ortam->context, m_ana.get());
    m_masa->findChild<QCheckBox*>(QStringLiteral("chkKilit"))->setChecked(false);
    m_masa->yenile();
}

void TstSiparisAktarimi::masadaSec(const QList<int>& numaralar) {
    QItemSelectionModel* secim = m_masa->grid()->selectionModel();
    secim->clearSelection();
    const TSiparisModeli* m = m_masa->model();
    for (int satir = 0; satir < m->rowCount(); ++satir)
        if (numaralar.contains(m->deger(satir, QStringLiteral("siparis_no")).toInt()))
            secim->select(m->index(satir, 1),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool TstSiparisAktarimi::pencereAc(int no) {
    m_pencere = std::make_unique<TFrmSiparisDetay>(m_ortam->context, no);
    return m_pencere->FormShow();
}

void TstSiparisAktarimi::masaKilitliVeAktarilmislariAtlar() {
    const int acik = siparis();
    const int kilitli = siparis();
    const int aktarilmis = siparis();
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set kilitli = 'E', kilit_kullanici = 'baska' "
                          "where siparis_no = :N"),
           {kilitli});
    masaKur();
    masadaSec({acik, kilitli, aktarilmis});
    QCOMPARE(m_masa->grid()->selectionModel()->selectedRows().size(), 3);
    // A colleague transfers one after the list was read.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = 'E' where siparis_no = :N"),
           {aktarilmis});
    m_ortam->dialoglar.cevapla({true});
    m_masa->findChild<QAction*>(QStringLiteral("mnNetsisAktarYazdir"))->trigger();

    QCOMPARE(m_ortam->dialoglar.sorular, QStringList{Soru});
    QCOMPARE(mesajlar(), QStringList());
    const QString belge = belgeNo(acik);
    QCOMPARE(belge, Seri + QStringLiteral("000000000001"));
    QCOMPARE(durum(acik), QStringLiteral("E"));
    QCOMPARE(kalemSayisi(belge), 2);
    QCOMPARE(durum(kilitli), QStringLiteral("H"));
    QCOMPARE(belgeNo(kilitli), QString());
    QCOMPARE(belgeNo(aktarilmis), QString());
    QCOMPARE(m_basilan, QStringList{Bayi + QLatin1Char(' ') + belge});
    QVERIFY(m_zamanlayici->isActive());
}

void TstSiparisAktarimi::masaZamanlayicisiGeriGelir_data() {
    QTest::addColumn<bool>("secili");
    QTest::addColumn<QString>("seri");
    QTest::addColumn<QString>("beklenenMesaj");
    QTest::newRow("nothing selected")
        << false << Seri << QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
    QTest::newRow("the first order fails")
        << true << QStringLiteral("TS1")
        << Uyari + QStringLiteral("Numara Alınamadı. Hata mesaji: seri geçersiz: TS1");
}

void TstSiparisAktarimi::masaZamanlayicisiGeriGelir() {
    QFETCH(bool, secili);
    QFETCH(QString, seri);
    QFETCH(QString, beklenenMesaj);
    m_ortam->properties.SeriNo = seri;
    const int ilk = siparis();
    const int ikinci = siparis();
    masaKur();
    masadaSec(secili ? QList<int>{ilk, ikinci} : QList<int>{});
    m_ortam->dialoglar.cevapla({true});
    m_masa->findChild<QAction*>(QStringLiteral("mnNetsisAktarYazdir"))->trigger();
    QCOMPARE(mesajlar(), QStringList{beklenenMesaj});
    // The run stops at the first failure: the second order is not tried either.
    QCOMPARE(durum(ilk), QStringLiteral("H"));
    QCOMPARE(durum(ikinci), QStringLiteral("H"));
    QCOMPARE(m_basilan, QStringList());
    QVERIFY(m_zamanlayici->isActive());
}

void TstSiparisAktarimi::pencereNumarasi_data() {
    QTest::addColumn<QString>("verilen");
    QTest::addColumn<bool>("otomatik");
    QTest::addColumn<bool>("aktarilir");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("14 characters")
        << QStringLiteral("TSA00000000099") << true << false << QString();
    QTest::newRow("15 characters given")
        << QStringLiteral("TSA000000000099") << true << true << QStringLiteral("TSA000000000099");
    QTest::newRow("empty, automatic")
        << QString() << true << true << QStringLiteral("TSA000000000001");
    QTest::newRow("empty, not automatic")
        << QString() << false << true << QStringLiteral("TSA000000000001");
}

void TstSiparisAktarimi::pencereNumarasi() {
    QFETCH(QString, verilen);
    QFETCH(bool, otomatik);
    QFETCH(bool, aktarilir);
    QFETCH(QString, beklenen);
    m_ortam->properties.SeriOtomatik = otomatik;
    const int no = siparis();
    QVERIFY(pencereAc(no));
    m_pencere->show();
    QVERIFY(QTest::qWaitForWindowActive(m_pencere.get()));
    auto* numara = m_pencere->findChild<QLineEdit*>(QStringLiteral("edtBelgeNo"));
    numara->setText(verilen);
    m_pencere->findChild<QLineEdit*>(QStringLiteral("edtSeriNo"))->setText(Seri);
    m_pencere->findChild<QWidget*>(QStringLiteral("btnSiparisSil"))->setFocus();
    m_ortam->dialoglar.cevapla({true});
    m_pencere->findChild<QToolButton*>(QStringLiteral("btnNetsisAktarim"))->click();
    if (!aktarilir) {
        QVERIFY(numara->hasFocus());
        QCOMPARE(m_ortam->dialoglar.sorular, QStringList());
        QCOMPARE(durum(no), QStringLiteral("H"));
        QVERIFY(m_pencere->isVisible());
        return;
    }
    QCOMPARE(mesajlar(), QStringList{Basarili});
    QCOMPARE(belgeNo(no), beklenen);
    QCOMPARE(numara->text(), beklenen);
    QCOMPARE(durum(no), QStringLiteral("E"));
    QCOMPARE(m_pencere->result(), int(QDialog::Accepted));
}

void TstSiparisAktarimi::pencereAktarilmisiReddeder() {
    const int no = siparis();
    QVERIFY(pencereAc(no));
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set onaylanmis = 'E' where siparis_no = :N"), {no});
    m_ortam->dialoglar.cevapla({true});
    m_pencere->findChild<QToolButton*>(QStringLiteral("btnNetsisAktarim"))->click();
    QCOMPARE(mesajlar(), QStringList{Aktarilmis});
    QCOMPARE(belgeNo(no), QString());
    QCOMPARE(m_basilan, QStringList());
}

void TstSiparisAktarimi::belgeAlanlari_data() {
    QTest::addColumn<bool>("kosullu");
    QTest::newRow("normal") << false;
    QTest::newRow("condition") << true;
}

void TstSiparisAktarimi::belgeAlanlari() {
    QFETCH(bool, kosullu);
    const int no = siparis();
    const QString sipNot = QString(100, 'a') + QString(100, QChar(u'ş')) + QString(50, 'c');
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set siparis_not = :T, isnakliye = true, "
                          "nakliye_tutar = 125.5, caricarpan = 1.1, sevktipi = 'BVAR', "
                          "sevkfirma = 'Kargo', plasiyermi = 'H' where siparis_no = :N"),
           {sipNot, no});
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparisdetay set stok_kodu = stok_kodu || '_K2', "
                          "ozelfiyat = 33 where siparis_no = :N and sira = 2"),
           {no});
    SqlYap(m_vt->db(),
           QStringLiteral("insert into tblsfatuprm (sube_kodu, c_yedek16) select "
                          "coalesce(nullif(sube_kodu::text, '')::int, 0), :K from tb_siparis "
                          "where siparis_no = :N on conflict (sube_kodu) do update set "
                          "c_yedek16 = excluded.c_yedek16"),
           {kosullu ? QStringLiteral("E") : QStringLiteral("H"), no});
    if (kosullu)
        SqlYap(m_vt->db(),
               QStringLiteral("update tb_carisabit set kosul_kodu = 'K1' where cari_kod = :A"),
               {Bayi});
    QVERIFY(pencereAc(no));
    m_pencere->findChild<QLineEdit*>(QStringLiteral("edtCevap"))
        ->setText(QStringLiteral("Yarın çıkar"));
    m_pencere->findChild<QCheckBox*>(QStringLiteral("chkBasim"))->setChecked(true);
    m_ortam->dialoglar.cevapla({true});
    m_pencere->findChild<QToolButton*>(QStringLiteral("btnNetsisAktarim"))->click();
    QCOMPARE(mesajlar(), QStringList{Basarili});
    const QString belge = belgeNo(no);
    QCOMPARE(m_basilan, QStringList{Bayi + QLatin1Char(' ') + belge});

    const auto bir = [this, &belge](const char* sql) {
        return TekDeger(m_vt->db(), QLatin1String(sql), {belge}).toString();
    };
    QCOMPARE(bir("select concat_ws('|', cari_kodu, kosullu, nakliye_tutar, tarih = current_date) "
                 "from tblsipamas where fatirs_no = :B"),
             QStringLiteral("%1|%2|125.50|t").arg(Bayi, kosullu ? "E" : "H"));
    QCOMPARE(bir("select concat_ws('|', acik3, acik4, acik11) from tblfatuek "
                 "where fatirsno = :B"),
             QStringLiteral("BVAR|Kargo|%1").arg(Bayi));
    QCOMPARE(bir("select concat_ws('|', length(acik8), length(acik9), length(acik10), acik14, "
                 "acik8 = repeat('a', 100), acik10 = repeat('c', 50)) from tblfatuek "
                 "where fatirsno = :B"),
             QStringLiteral("100|100|50|NAKLİYE YAZILACAK|t|t"));
    QCOMPARE(bir("select string_agg(concat_ws('|', stok_kodu, sthar_gcmik, sthar_bf, "
                 "sthar_satisk, round(sthar_fiat::numeric, 2), kosul_fiyat), ';' order by "
                 "stra_sipkont) from tblsipatra where fisno = :B"),
             QStringLiteral("%1|2|100|10|110.00|%2;%3|3|40|0|44.00|%4")
                 .arg(Urun, QStringLiteral("0"), Urun2, kosullu ? "33" : "0"));
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select concat_ws('|', onaylanmis, entegre, entegre_no, "
                                     "aktaran, siparis_yanit) from tb_siparis "
                                     "where siparis_no = :N"),
                      {no})
                 .toString(),
             QStringLiteral("E|E|%1|%2|Yarın çıkar").arg(belge, Destek));
}

void TstSiparisAktarimi::bayiReddedilir() {
    const int no = siparis();
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSatisDestek"));
    const QString hata = m_ortam->bayiGirisi(*m_vt, Bayi);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    m_ortam->properties.SeriNo = Seri;
    TAktarimSecimi secim;
    secim.seri = Seri;
    secim.tarih = QDate::currentDate();
    const TSiparisAktarici aktarici(m_ortam->context, nullptr);
    QString reddi;
    try {
        aktarici.Aktar(no, secim);
    } catch (const EHata& hata) {
        reddi = hata.metin();
    }
    QCOMPARE(reddi,
             Uyari + QStringLiteral("Bu işlem yalnızca satış destek kullanıcılarına açıktır."));
    QCOMPARE(durum(no), QStringLiteral("H"));
    QCOMPARE(belgeNo(no), QString());
}

QTEST_MAIN(TstSiparisAktarimi)
#include "tst_siparis_aktarimi.moc"
