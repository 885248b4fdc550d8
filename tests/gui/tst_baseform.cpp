// The record-editing base window: its four buttons follow the data source's state, and its
// edits reach the table.
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "shell/uBaseForm.h"
#include "support/TTestVeritabani.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QVBoxLayout>
#include <QtTest>

using D = TBaseForm::TKayitDurumu;

// Qt Test runs the private slots in declaration order; initTestCase runs once and init before each
// test slot, so every test starts with the two seeded rows and a fresh, unopened form.
class TstBaseForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tuslarDurumuIzler();
    void eklenenKayitTabloyaYazilir();
    void vazgecDegisikligiGeriAlir();
    void silKaydiSiler();
    void hataliKayitDuzenlemedeKalir();
    void suzgecTekKomut();
    void enterSonrakiAlana();

private:
    // The enabled state of Ekle, Sil, Kaydet, Vazgeç.
    QList<bool> tuslar() const;
    // Reads a row straight from the table, bypassing the form, as "kod/ad" with NULLs as empty
    // text; row 1 gives "A1/Fren balatası", and a missing id gives a null QString.
    QString tablodaki(int id) const;

    std::unique_ptr<TTestVeritabani> m_vt;
    // Recreated by every init; the line edits below are children of its panel and are destroyed
    // with it.
    std::unique_ptr<TBaseForm> m_form;
    QLineEdit* m_ad = nullptr;
    QLineEdit* m_kod = nullptr;
};

void TstBaseForm::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP(TTestVeritabani::eksikNedeni());
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    SqlCalistir(m_vt->db(), QStringLiteral("create table tb_deneme (id serial primary key, "
                                           "kod varchar(10) not null, ad varchar(40))"));
}

void TstBaseForm::cleanupTestCase() {
    // The form goes first, since it was opened on m_vt's connection.
    m_form.reset();
    m_vt.reset();
}

void TstBaseForm::init() {
    // Ids 1 and 2 are written explicitly so tests can address them; setval then moves the serial
    // to 100, so a row added through the form gets id 101 and cannot collide with them.
    TSorgu(m_vt->db(), QStringLiteral("delete from tb_deneme")).calistir();
    TSorgu(m_vt->db(), QStringLiteral("insert into tb_deneme (id, kod, ad) values "
                                      "(1, 'A1', 'Fren balatası'), (2, 'B2', 'Yağ filtresi')"))
        .calistir();
    // setval is a SELECT that returns a row, hence ac() rather than calistir().
    TSorgu(m_vt->db(), QStringLiteral("select setval('tb_deneme_id_seq', 100)")).ac();
    m_form = std::make_unique<TBaseForm>();
    auto* duzen = new QVBoxLayout(m_form->pnlBase());
    // m_kod is created before m_ad, so the default tab order runs from kod to ad, which
    // enterSonrakiAlana relies on.
    m_kod = new QLineEdit(m_form->pnlBase());
    m_ad = new QLineEdit(m_form->pnlBase());
    duzen->addWidget(m_kod);
    duzen->addWidget(m_ad);
}

QList<bool> TstBaseForm::tuslar() const {
    QList<bool> sonuc;
    // The name order fixes the order of the returned bools, matching the four-element lists the
    // tests compare against.
    for (const char* ad : {"btnEkle", "btnSIL", "btnKAYDET", "btnVAZGEC"})
        sonuc << m_form->findChild<QPushButton*>(QLatin1String(ad))->isEnabled();
    return sonuc;
}

QString TstBaseForm::tablodaki(int id) const {
    TSorgu s(m_vt->db(), QStringLiteral("select coalesce(kod,'') || '/' || coalesce(ad,'') as v "
                                        "from tb_deneme where id = :ID"));
    s.param(QStringLiteral("ID"), id).ac();
    return s.bos() ? QString() : s.alan(QStringLiteral("v")).toString();
}

void TstBaseForm::tuslarDurumuIzler() {
    // A new form that has not yet run kayitlariAc is Kapali with every button off.
    QCOMPARE(m_form->durum(), D::Kapali);
    QCOMPARE(tuslar(), (QList<bool>{false, false, false, false}));
    m_form->kayitlariAc(m_vt->db(), QStringLiteral("tb_deneme"));
    m_form->alanBagla(m_kod, QStringLiteral("kod"));
    m_form->alanBagla(m_ad, QStringLiteral("ad"));
    QCOMPARE(m_form->durum(), D::Gezinme);
    QCOMPARE(tuslar(), (QList<bool>{true, true, false, false}));
    // Shown and focused first so the simulated key press reaches the editor; here typing, not
    // setText, is what moves the form to Duzenleme.
    m_form->show();
    m_ad->setFocus();
    QTest::keyClicks(m_ad, QStringLiteral("x"));
    QCOMPARE(m_form->durum(), D::Duzenleme);
    QCOMPARE(tuslar(), (QList<bool>{false, false, true, true}));
    m_form->findChild<QPushButton*>(QStringLiteral("btnVAZGEC"))->click();
    QCOMPARE(m_form->durum(), D::Gezinme);
    m_form->findChild<QPushButton*>(QStringLiteral("btnEkle"))->click();
    QCOMPARE(m_form->durum(), D::Ekleme);
    QCOMPARE(tuslar(), (QList<bool>{false, false, true, true}));
    // Closing the records returns all four buttons to the Kapali pattern.
    m_form->kayitlariKapat();
    QCOMPARE(tuslar(), (QList<bool>{false, false, false, false}));
}

void TstBaseForm::eklenenKayitTabloyaYazilir() {
    m_form->kayitlariAc(m_vt->db(), QStringLiteral("tb_deneme"));
    m_form->alanBagla(m_kod, QStringLiteral("kod"));
    m_form->alanBagla(m_ad, QStringLiteral("ad"));
    // In Ekleme the editors are filled by setText; the name holds non-ASCII letters and single
    // quotes and must come back from the table unchanged.
    m_form->Ekle();
    m_kod->setText(QStringLiteral("C3"));
    m_ad->setText(QStringLiteral("Şanzıman yağı 'özel'"));
    m_form->findChild<QPushButton*>(QStringLiteral("btnKAYDET"))->click();
    QCOMPARE(m_form->durum(), D::Gezinme);
    TSorgu s(m_vt->db(), QStringLiteral("select ad from tb_deneme where kod = 'C3'"));
    s.ac();
    QCOMPARE(s.alan(QStringLiteral("ad")).toString(), QStringLiteral("Şanzıman yağı 'özel'"));
}

void TstBaseForm::vazgecDegisikligiGeriAlir() {
    // The filter leaves only row 1 in the model, so the bound editor shows its name at once.
    m_form->kayitlariAc(m_vt->db(), QStringLiteral("tb_deneme"), QStringLiteral("id = 1"));
    m_form->alanBagla(m_kod, QStringLiteral("kod"));
    m_form->alanBagla(m_ad, QStringLiteral("ad"));
    m_form->show();
    QCOMPARE(m_ad->text(), QStringLiteral("Fren balatası"));
    m_ad->setFocus();
    QTest::keyClicks(m_ad, QStringLiteral(" on"));
    QCOMPARE(m_form->durum(), D::Duzenleme);
    m_form->Vazgec();
    QCOMPARE(m_ad->text(), QStringLiteral("Fren balatası"));
    // Checked in the table as well: the typed " on" never reached row 1.
    QCOMPARE(tablodaki(1), QStringLiteral("A1/Fren balatası"));
}

void TstBaseForm::silKaydiSiler() {
    m_form->kayitlariAc(m_vt->db(), QStringLiteral("tb_deneme"), QStringLiteral("id = 2"));
    // Only row 2 is in the model, so the button deletes that row and row 1 stays.
    m_form->findChild<QPushButton*>(QStringLiteral("btnSIL"))->click();
    QCOMPARE(tablodaki(2), QString());
    QCOMPARE(tablodaki(1), QStringLiteral("A1/Fren balatası"));
    // Nothing left: delete does nothing.
    m_form->Sil();
    QCOMPARE(m_form->durum(), D::Gezinme);
}

// A filter cannot smuggle a second statement into the model's SELECT.
void TstBaseForm::suzgecTekKomut() {
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             m_form->kayitlariAc(m_vt->db(), QStringLiteral("tb_deneme"),
                                                 QStringLiteral("id = 1; delete from tb_deneme")));
    // Row 1 still being there shows the delete never ran, beyond the exception itself.
    QCOMPARE(tablodaki(1), QStringLiteral("A1/Fren balatası"));
}

void TstBaseForm::hataliKayitDuzenlemedeKalir() {
    m_form->kayitlariAc(m_vt->db(), QStringLiteral("tb_deneme"));
    m_form->alanBagla(m_kod, QStringLiteral("kod"));
    m_form->alanBagla(m_ad, QStringLiteral("ad"));
    m_form->Ekle();
    // The code is 16 characters against the column's varchar(10), so the server rejects the
    // insert; the form must pass the exception on and stay in Ekleme.
    m_kod->setText(QStringLiteral("ÇOK-UZUN-BİR-KOD"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, m_form->Kaydet());
    QCOMPARE(m_form->durum(), D::Ekleme);
    // Cancelling drops the pending row; the count of 2 is the two seeded rows.
    m_form->Vazgec();
    TSorgu s(m_vt->db(), QStringLiteral("select count(*) as n from tb_deneme"));
    s.ac();
    QCOMPARE(s.alan(QStringLiteral("n")).toInt(), 2);
    QCOMPARE(m_form->durum(), D::Gezinme);
}

void TstBaseForm::enterSonrakiAlana() {
    m_form->show();
    // Focus changes take effect only once the window is active, hence the wait.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_kod->setFocus();
    QTest::keyClick(m_kod, Qt::Key_Return);
    // Return moves focus to the next editor, and the form stays visible.
    QVERIFY(m_ad->hasFocus());
    QVERIFY(m_form->isVisible());
}

QTEST_MAIN(TstBaseForm)
#include "tst_baseform.moc"
