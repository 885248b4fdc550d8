// The order lock window against the server through a sales-support session: no password does
// nothing, a lock and an unlock with their messages, a wrong password refused with the order
// still locked, and a colleague who locked first named while the window stays open.
#include "core/TSorgu.h"
#include "orders/TfrmSiparisKilit.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The sales-support account each test logs in as; initTestCase sets its demo password.
const QString Destek = QStringLiteral("destek");

} // namespace

class TstSiparisKilit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sifresizHicbirSeyOlmaz();
    void kilitleVeAc();
    void yanlisSifre();
    void meslektasOnceKilitledi();

private:
    // A waiting, unlocked order of the demo.
    int bekleyenSiparis() const;
    QString kilitDurumu(int no) const;
    void tamam(TfrmSiparisKilit& pencere, const QString& sifre);
    QStringList mesajlar() const;

    QTemporaryDir m_klasor;
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TSayfaOrtami> m_ortam;
    // The order chosen in init; cleanup unlocks it, so the next test's init finds the same order
    // free again.
    int m_no = 0;
};

void TstSiparisKilit::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP("no test database");
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
}

void TstSiparisKilit::init() {
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSatisDestek"));
    const QString hata = m_ortam->personelGirisi(*m_vt, Destek, 2);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    // min over no rows gives null, which toInt turns into 0, so the check fails when the demo has
    // no waiting, unlocked order.
    m_no = bekleyenSiparis();
    QVERIFY(m_no > 0);
}

void TstSiparisKilit::cleanup() {
    // All four lock columns are cleared whatever the test did, and the check on m_vt guards
    // against a run with no database.
    if (m_vt && m_no > 0)
        SqlYap(m_vt->db(),
               QStringLiteral("update tb_siparis set kilitli = 'H', kilit_sifre_hash = null, "
                              "kilit_aciklama = '', kilit_kullanici = '' where siparis_no = :N"),
               {m_no});
    m_ortam.reset();
}

int TstSiparisKilit::bekleyenSiparis() const {
    return TekDeger(m_vt->db(), QStringLiteral("select min(siparis_no) from tb_siparis where "
                                               "onaylanmis = 'H' and kilitli = 'H'"))
        .toInt();
}

// Returns the lock flag and the reason joined by a space, as in "E Fiyat soruluyor", or "H " for
// an unlocked order with no reason.
QString TstSiparisKilit::kilitDurumu(int no) const {
    return TekDeger(m_vt->db(),
                    QStringLiteral("select kilitli || ' ' || kilit_aciklama from tb_siparis "
                                   "where siparis_no = :N"),
                    {no})
        .toString();
}

// Types the password and presses "btnEvet", which is the window's "Tamam".
void TstSiparisKilit::tamam(TfrmSiparisKilit& pencere, const QString& sifre) {
    pencere.findChild<QLineEdit*>(QStringLiteral("edtSifre"))->setText(sifre);
    pencere.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
}

QStringList TstSiparisKilit::mesajlar() const {
    QStringList metinler;
    for (const auto& [metin, tip] : std::as_const(m_ortam->dialoglar.mesajlar))
        metinler << metin;
    return metinler;
}

void TstSiparisKilit::sifresizHicbirSeyOlmaz() {
    // The "H" state opens the window in lock mode with its title, and the order number field
    // cannot be edited.
    TfrmSiparisKilit pencere(m_ortam->data.dbSirket(), m_no, QStringLiteral("H"), QString());
    QCOMPARE(pencere.windowTitle(), QStringLiteral("Sipariş Kilitle"));
    QVERIFY(!pencere.findChild<QLineEdit*>(QStringLiteral("edtSiparisNo"))->isEnabled());
    // An empty password shows no message, rejects the window and leaves the order unlocked.
    tamam(pencere, QString());
    QVERIFY(mesajlar().isEmpty());
    QCOMPARE(pencere.result(), int(QDialog::Rejected));
    QCOMPARE(kilitDurumu(m_no), QStringLiteral("H "));
}

void TstSiparisKilit::kilitleVeAc() {
    {
        // The block ends the lock window before the unlock window is built.
        TfrmSiparisKilit pencere(m_ortam->data.dbSirket(), m_no, QStringLiteral("H"), QString());
        pencere.findChild<QPlainTextEdit*>(QStringLiteral("mmSebep"))
            ->setPlainText(QStringLiteral("Fiyat soruluyor"));
        tamam(pencere, QStringLiteral("Gizli.1"));
        QCOMPARE(pencere.result(), int(QDialog::Accepted));
    }
    QCOMPARE(mesajlar(), QStringList{QStringLiteral("Sipariş İşleme Kilitlenmiştir..")});
    QCOMPARE(kilitDurumu(m_no), QStringLiteral("E Fiyat soruluyor"));
    // The password is kept as a hash, never as typed.
    QCOMPARE(TekDeger(m_vt->db(),
                      QStringLiteral("select count(*) from tb_siparis where siparis_no = :N and "
                                     "kilit_sifre_hash like '%Gizli.1%'"),
                      {m_no})
                 .toInt(),
             0);
    // Cleared so that only the unlock message is compared below.
    m_ortam->dialoglar.mesajlar.clear();
    // The "E" state and the current reason open the window in unlock mode.
    TfrmSiparisKilit ac(m_ortam->data.dbSirket(), m_no, QStringLiteral("E"),
                        QStringLiteral("Fiyat soruluyor"));
    QCOMPARE(ac.windowTitle(), QStringLiteral("Sipariş Kilit Aç"));
    tamam(ac, QStringLiteral("Gizli.1"));
    QCOMPARE(ac.result(), int(QDialog::Accepted));
    QCOMPARE(mesajlar(), QStringList{QStringLiteral("Sipariş Kilidi Açılmıştır..")});
    QCOMPARE(kilitDurumu(m_no), QStringLiteral("H "));
}

void TstSiparisKilit::yanlisSifre() {
    {
        TfrmSiparisKilit pencere(m_ortam->data.dbSirket(), m_no, QStringLiteral("H"), QString());
        // Locked with "dogru"; unlocking with "Dogru" must fail, so the password comparison tells
        // the cases apart.
        tamam(pencere, QStringLiteral("dogru"));
    }
    m_ortam->dialoglar.mesajlar.clear();
    TfrmSiparisKilit ac(m_ortam->data.dbSirket(), m_no, QStringLiteral("E"), QString());
    tamam(ac, QStringLiteral("Dogru"));
    QCOMPARE(mesajlar(), QStringList{QStringLiteral("Girdiğiniz şifre hatalı")});
    QCOMPARE(m_ortam->dialoglar.mesajlar.first().second, TMesajTipi::Dikkat);
    QCOMPARE(ac.result(), int(QDialog::Rejected));
    // The order is still locked after the refused attempt.
    QVERIFY(kilitDurumu(m_no).startsWith(QLatin1Char('E')));
}

void TstSiparisKilit::meslektasOnceKilitledi() {
    // The desk listed the order free; a colleague locked it before this user pressed "Tamam".
    TfrmSiparisKilit pencere(m_ortam->data.dbSirket(), m_no, QStringLiteral("H"), QString());
    // The database is changed after the window is built, so the window still holds the free state
    // it was opened with.
    SqlYap(m_vt->db(),
           QStringLiteral("update tb_siparis set kilitli = 'E', kilit_kullanici = 'meslektas', "
                          "kilit_aciklama = 'onun' where siparis_no = :N"),
           {m_no});
    tamam(pencere, QStringLiteral("benim"));
    QCOMPARE(pencere.result(), int(QDialog::Rejected));
    QCOMPARE(mesajlar().size(), 1);
    QVERIFY2(mesajlar().first().contains(QStringLiteral("meslektas")),
             qPrintable(mesajlar().first()));
    // The colleague's lock and reason are left exactly as they were.
    QCOMPARE(kilitDurumu(m_no), QStringLiteral("E onun"));
}

QTEST_MAIN(TstSiparisKilit)
#include "tst_siparis_kilit.moc"
