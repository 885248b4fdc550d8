// The keyword records window through a sales-support session: a new word posted and the list
// reloaded, leaving "Doğru Kelime" with a known word opens its record, a double click loads a
// row, cancelling restores, deleting asks first, and a save the server refuses (a colleague's
// change, a clash, a missing word) shows why and keeps what was typed. The sales-support page
// offers the window by name.
#include "core/TSonucModeli.h"
#include "salessupport/TSatisDestekSayfasi.h"
#include "salessupport/uRobot.h"
#include "support/EkranGoruntusu.h"
#include "support/OturumluBaglanti.h"
#include "support/SunucuCagrisi.h"
#include "support/TSayfaOrtami.h"
#include "support/TTestVeritabani.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The staff account every test logs in as: initTestCase gives it a demo password, and init logs it
// in on the sales-support page's environment with the 2 passed there.
const QString Destek = QStringLiteral("destek");
using D = TBaseForm::TKayitDurumu;

} // namespace

// Runs TfrmRobot against the test database. init builds a fresh page environment and window for
// each test, and cleanup drops them. Between tests the table keeps only the three seeded words,
// and the list starts as amortisör, balata, fren.
class TstRobotPenceresi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void yeniKelimeKaydedilir();
    void bilinenKelimeAcilir();
    void ciftTiklamaYukler();
    void silmeSorar();
    void reddedilenKayitKorunur_data();
    void reddedilenKayitKorunur();
    void satisDestekSayfasiAcar();

private:
    // Finds a line edit of the window by object name. It returns null when no child has that name.
    QLineEdit* edit(const char* ad) const { return m_pencere->findChild<QLineEdit*>(ad); }
    // QPushButton::click runs the button's handlers before it returns, so the checks that follow
    // see the window after the action.
    void tikla(const char* ad) const { m_pencere->findChild<QPushButton*>(ad)->click(); }
    // Types into a box as the user does, then leaves it.
    void yaz(const char* ad, const QString& metin) const;
    // The enabled state of Ekle, Sil, Kaydet, Vazgeç.
    QList<bool> tuslar() const;
    // The d_kelime of each row the window's list model holds, in model order.
    QStringList listedekiKelimeler() const;
    // The row of the word in the window's list, or -1 when it is absent. Tests use it to pick a
    // row to double-click and to confirm a deletion.
    int satiri(const QString& kelime) const;
    // Only the texts of the message dialogs the scripted environment recorded. Their types are
    // checked separately where needed.
    QStringList mesajlar() const;
    // Reads the key straight from tb_robot, not through the window. For a word with no row the
    // result is null, toInt makes that 0, and so 0 means the word is not stored.
    int kayitNo(const QString& kelime) const {
        return TekDeger(m_vt->db(),
                        QStringLiteral("select inckeyno from tb_robot where "
                                       "d_kelime = :K"),
                        {kelime})
            .toInt();
    }

    // The folder handed to the page environment. It lives for the whole run.
    QTemporaryDir m_klasor;
    // Opened once in initTestCase and shared by every test. It is null only when the run was
    // skipped.
    std::unique_ptr<TTestVeritabani> m_vt;
    std::unique_ptr<TSayfaOrtami> m_ortam;
    // Built on the environment's company connection, so cleanup resets it before m_ortam.
    std::unique_ptr<TfrmRobot> m_pencere;
};

// A QSKIP in initTestCase skips every test of the class when no test database is available.
void TstRobotPenceresi::initTestCase() {
    if (!TTestVeritabani::hazir())
        QSKIP("no test database");
    m_vt = std::make_unique<TTestVeritabani>();
    QVERIFY2(m_vt->acik(), qPrintable(m_vt->hata()));
    // An empty string from DemoSifresiKur means the password was set; anything else is the error
    // text, and the comparison prints it.
    QCOMPARE(DemoSifresiKur(m_vt->db(), Destek, true), QString());
}

void TstRobotPenceresi::init() {
    // Removes the words earlier tests added, so each test starts from the three seeded words. The
    // seeded rows' contents are not restored here, which is why bilinenKelimeAcilir puts balata's
    // wrong forms back itself.
    SqlYap(m_vt->db(), QStringLiteral("delete from tb_robot where d_kelime not in "
                                      "('balata', 'fren', 'amortisör')"));
    m_ortam = std::make_unique<TSayfaOrtami>(m_klasor.path(), QStringLiteral("tabSatisDestek"));
    // personelGirisi returns an empty string on success, otherwise the reason the login failed.
    const QString hata = m_ortam->personelGirisi(*m_vt, Destek, 2);
    QVERIFY2(hata.isEmpty(), qPrintable(hata));
    m_pencere = std::make_unique<TfrmRobot>(m_ortam->data.dbSirket());
    // Yukle fills the list; yeniKelimeKaydedilir checks the browsing state and buttons this
    // leaves.
    m_pencere->Yukle();
}

void TstRobotPenceresi::cleanup() {
    // The window goes first because it uses the environment's connection.
    m_pencere.reset();
    m_ortam.reset();
}

// QLineEdit::setText emits neither textEdited nor editingFinished. Both are emitted by hand so the
// window's handlers run as they would after real typing.
void TstRobotPenceresi::yaz(const char* ad, const QString& metin) const {
    QLineEdit* e = edit(ad);
    // The test library types no Turkish letters: the text is set as typing sets it.
    e->setText(metin);
    emit e->textEdited(metin);
    emit e->editingFinished();
}

// Browsing gives {true, true, false, false}; adding gives the reverse. Only these two patterns are
// checked.
QList<bool> TstRobotPenceresi::tuslar() const {
    QList<bool> l;
    for (const char* ad : {"btnEkle", "btnSIL", "btnKAYDET", "btnVAZGEC"})
        l << m_pencere->findChild<QPushButton*>(ad)->isEnabled();
    return l;
}

QStringList TstRobotPenceresi::listedekiKelimeler() const {
    QStringList l;
    for (int i = 0; i < m_pencere->qryListe()->rowCount(); ++i)
        l << m_pencere->qryListe()->deger(i, QStringLiteral("d_kelime")).toString();
    return l;
}

int TstRobotPenceresi::satiri(const QString& kelime) const {
    // indexOf returns qsizetype; the cast keeps the -1 for an absent word.
    return int(listedekiKelimeler().indexOf(kelime));
}

QStringList TstRobotPenceresi::mesajlar() const {
    QStringList metinler;
    // Each entry pairs a message text with its type. std::as_const keeps the loop from detaching
    // the shared list.
    for (const auto& [metin, tip] : std::as_const(m_ortam->dialoglar.mesajlar))
        metinler << metin;
    return metinler;
}

void TstRobotPenceresi::yeniKelimeKaydedilir() {
    QCOMPARE(m_pencere->windowTitle(), QStringLiteral("Robot Kelime Kayıtları"));
    // The list comes back in alphabetical order: amortisör before balata before fren.
    QCOMPARE(listedekiKelimeler(), QStringList({"amortisör", "balata", "fren"}));
    const auto* model = m_pencere->qryListe();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sıra No"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Doğru Kelime"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Yanlış Kelimeler"));
    QCOMPARE(tuslar(), QList<bool>({true, true, false, false}));

    // A word the table does not hold switches the window to adding, with record number 0. Kaydet
    // and Vazgeç become the only enabled buttons.
    yaz("edtDogru", QStringLiteral("kampana"));
    QCOMPARE(m_pencere->durum(), D::Ekleme);
    QCOMPARE(m_pencere->kayitNo(), 0);
    QCOMPARE(tuslar(), QList<bool>({false, false, true, true}));
    yaz("edtYanlis", QStringLiteral("kapmana, kanpana"));
    // A successful save shows no message and reloads the list. That puts kampana at row 3 after
    // the three seeded words, clears both boxes and returns to browsing.
    tikla("btnKAYDET");

    QVERIFY2(mesajlar().isEmpty(), qPrintable(mesajlar().join('\n')));
    QCOMPARE(listedekiKelimeler(), QStringList({"amortisör", "balata", "fren", "kampana"}));
    QCOMPARE(m_pencere->qryListe()->deger(3, QStringLiteral("y_kelime")).toString(),
             QStringLiteral("kapmana, kanpana"));
    QCOMPARE(edit("edtDogru")->text(), QString());
    QCOMPARE(edit("edtYanlis")->text(), QString());
    QCOMPARE(m_pencere->durum(), D::Gezinme);
    // The new row got a real key on the server, not just a list entry.
    QVERIFY(kayitNo(QStringLiteral("kampana")) > 0);
    // Saves a picture of the window in its browsing state under the name robot.
    EkranGoruntusuKaydet(m_pencere.get(), QStringLiteral("robot"));
}

void TstRobotPenceresi::bilinenKelimeAcilir() {
    // Typed in other letters than stored: still the word's record.
    yaz("edtDogru", QStringLiteral("BALATA"));
    // The window's record number equals the stored key of balata, and it switches to editing. The
    // box is rewritten with the stored spelling and the wrong forms are filled in.
    QCOMPARE(m_pencere->kayitNo(), kayitNo(QStringLiteral("balata")));
    QCOMPARE(m_pencere->durum(), D::Duzenleme);
    QCOMPARE(edit("edtDogru")->text(), QStringLiteral("balata"));
    QCOMPARE(edit("edtYanlis")->text(), QStringLiteral("balta, blata, balatı"));

    // Vazgeç after a change to the wrong forms brings back the stored text and returns to
    // browsing.
    yaz("edtYanlis", QStringLiteral("balta"));
    tikla("btnVAZGEC");
    QCOMPARE(edit("edtYanlis")->text(), QStringLiteral("balta, blata, balatı"));
    QCOMPARE(m_pencere->durum(), D::Gezinme);

    // Leaving the box again with the record's own word keeps what was typed meanwhile.
    yaz("edtYanlis", QStringLiteral("balta, blata, balatı, baalata"));
    // Only the signal fires; the box still holds balata, so this is leaving it with the record's
    // own word.
    emit edit("edtDogru")->editingFinished();
    QCOMPARE(edit("edtYanlis")->text(), QStringLiteral("balta, blata, balatı, baalata"));
    // The extended list is then saved and read back straight from the table.
    tikla("btnKAYDET");
    QVERIFY2(mesajlar().isEmpty(), qPrintable(mesajlar().join('\n')));
    QCOMPARE(TekDeger(m_vt->db(), QStringLiteral("select y_kelime from tb_robot where "
                                                 "d_kelime = 'balata'"))
                 .toString(),
             QStringLiteral("balta, blata, balatı, baalata"));
    // Puts balata's seeded wrong forms back through the server function, so later tests see the
    // original list. It passes the row's own key, word and surum as the other arguments.
    SqlYap(m_vt->db(), QStringLiteral("select dbo.fn_RobotKaydet(inckeyno, d_kelime, "
                                      "'balta, blata, balatı', surum) from tb_robot "
                                      "where d_kelime = 'balata'"));
}

// A double click on fren's row in column 1 loads it into the boxes. The window stays in browsing,
// with Ekle and Sil enabled, rather than switching to editing.
void TstRobotPenceresi::ciftTiklamaYukler() {
    auto* grid = m_pencere->findChild<QTableView*>(QStringLiteral("grdRobot"));
    QVERIFY(grid);
    const int satir = satiri(QStringLiteral("fren"));
    QVERIFY(satir >= 0);
    // The signal is emitted directly, so no mouse or visible window is needed.
    emit grid->doubleClicked(m_pencere->qryListe()->index(satir, 1));
    QCOMPARE(edit("edtDogru")->text(), QStringLiteral("fren"));
    QCOMPARE(edit("edtYanlis")->text(), QStringLiteral("fern"));
    QCOMPARE(m_pencere->kayitNo(), kayitNo(QStringLiteral("fren")));
    QCOMPARE(m_pencere->durum(), D::Gezinme);
    QCOMPARE(tuslar(), QList<bool>({true, true, false, false}));
}

void TstRobotPenceresi::silmeSorar() {
    // A null key and a null surum make the server function add ayna as a new record. Yukle then
    // reloads the list so the row can be double-clicked.
    SqlYap(m_vt->db(), QStringLiteral("select dbo.fn_RobotKaydet(null, 'ayna', 'anya', null)"));
    m_pencere->Yukle();
    auto* grid = m_pencere->findChild<QTableView*>(QStringLiteral("grdRobot"));
    // Column 0 this time; ciftTiklamaYukler uses column 1. A double click on either column loads
    // the row.
    emit grid->doubleClicked(m_pencere->qryListe()->index(satiri(QStringLiteral("ayna")), 0));
    QCOMPARE(m_pencere->kayitNo(), kayitNo(QStringLiteral("ayna")));

    // The scripted confirmation answers no. The exact question is recorded, and the row stays in
    // both the table and the list.
    m_ortam->dialoglar.cevapla({false});
    tikla("btnSIL");
    QCOMPARE(m_ortam->dialoglar.sorular,
             QStringList{QStringLiteral("Kayıt Silinecek eminmisiniz")});
    QVERIFY(kayitNo(QStringLiteral("ayna")) > 0);
    QVERIFY(satiri(QStringLiteral("ayna")) >= 0);

    // A yes deletes the row on the server and reloads the list. It clears the word box and the
    // window's record number and shows no message.
    m_ortam->dialoglar.cevapla({true});
    tikla("btnSIL");
    QCOMPARE(kayitNo(QStringLiteral("ayna")), 0);
    QCOMPARE(satiri(QStringLiteral("ayna")), -1);
    QCOMPARE(edit("edtDogru")->text(), QString());
    QCOMPARE(m_pencere->kayitNo(), 0);
    QVERIFY(mesajlar().isEmpty());
}

// When meslektas is true, the test first adds the word and changes it behind the window's back.
// The other rows use kampana, which is new, so the window is adding.
void TstRobotPenceresi::reddedilenKayitKorunur_data() {
    QTest::addColumn<QString>("dogru");
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<bool>("meslektas");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("a colleague changed it meanwhile")
        << "ayna"
        << "anya, ayan" << true
        << "Kayıt siz okuduktan sonra başka bir kullanıcı tarafından değiştirildi; kaydı "
           "yeniden açıp tekrar deneyin.";
    // The wrong forms are separated by a space here. The server's text quotes FREN as typed and
    // names the other record's word as stored, in lower case.
    QTest::newRow("wrong form is another's correct word")
        << "kampana"
        << "kapmana FREN" << false
        << "Yanlış kelime \"FREN\" başka bir kaydın doğru kelimesi: fren";
    // Wrong forms of only spaces count as none at all.
    QTest::newRow("no wrong forms") << "kampana"
                                    << "  " << false
                                    << "Doğru kelime ve yanlış kelimeler girilmeden kayıt "
                                       "yapılamaz.";
}

void TstRobotPenceresi::reddedilenKayitKorunur() {
    QFETCH(QString, dogru);
    QFETCH(QString, yanlis);
    QFETCH(bool, meslektas);
    QFETCH(QString, mesaj);
    // In the colleague case the word exists before it is typed, so typing opens its record for
    // editing.
    if (meslektas) {
        SqlYap(m_vt->db(), QStringLiteral("select dbo.fn_RobotKaydet(null, :D, 'anya', null)"),
               {dogru});
        m_pencere->Yukle();
    }
    yaz("edtDogru", dogru);
    // The state after typing: editing for ayna, adding for kampana. A refused save must leave it
    // unchanged.
    const D durum = m_pencere->durum();
    // Changes the row through the server function after the window has opened it, so the window's
    // copy no longer matches the table.
    if (meslektas)
        SqlYap(m_vt->db(),
               QStringLiteral("select dbo.fn_RobotKaydet(inckeyno, d_kelime, "
                              "'anya, aynaa', surum) from tb_robot where d_kelime = :D"),
               {dogru});
    // Every row's word, wrong forms and surum joined in key order. It is taken after the
    // colleague's change, so an equal value at the end shows the refused save wrote nothing.
    const QString once =
        TekDeger(m_vt->db(), QStringLiteral("select string_agg(d_kelime || y_kelime || surum, ';' "
                                            "order by inckeyno) from tb_robot"))
            .toString();
    yaz("edtYanlis", yanlis);
    tikla("btnKAYDET");

    // Exactly one message, of the attention type. The typed texts and the state survive it.
    QCOMPARE(mesajlar(), QStringList{mesaj});
    QCOMPARE(m_ortam->dialoglar.mesajlar.first().second, TMesajTipi::Dikkat);
    QCOMPARE(edit("edtDogru")->text(), dogru);
    QCOMPARE(edit("edtYanlis")->text(), yanlis);
    QCOMPARE(m_pencere->durum(), durum);
    QCOMPARE(TekDeger(m_vt->db(), QStringLiteral("select string_agg(d_kelime || y_kelime || surum, "
                                                 "';' order by inckeyno) from tb_robot"))
                 .toString(),
             once);
}

void TstRobotPenceresi::satisDestekSayfasiAcar() {
    // Building the page registers its named operations in the environment, and the object must
    // stay alive until calistir below has run.
    TSatisDestekSayfasi sayfa(m_ortam->context);
    QVERIFY(m_ortam->islemler.var(QStringLiteral("RobotKelimeKayitlari")));
    QStringList listede;
    // The scripted dialogs hand the frmRobot window to this callback instead of running it
    // modally. The callback reads the window's list and returns Accepted as its result.
    m_ortam->dialoglar.pencereyiYonet(QStringLiteral("frmRobot"), [&](QDialog& p) {
        p.show();
        if (auto* robot = qobject_cast<TfrmRobot*>(&p))
            for (int i = 0; i < robot->qryListe()->rowCount(); ++i)
                listede << robot->qryListe()->deger(i, QStringLiteral("d_kelime")).toString();
        return int(QDialog::Accepted);
    });
    // calistir returns true when the named operation exists and ran.
    QVERIFY(m_ortam->islemler.calistir(QStringLiteral("RobotKelimeKayitlari")));
    QCOMPARE(m_ortam->dialoglar.acilanPencereler, QStringList{QStringLiteral("frmRobot")});
    // The window opened from the page loaded the three seeded words by itself, without Yukle being
    // called.
    QCOMPARE(listede, QStringList({"amortisör", "balata", "fren"}));
}

QTEST_MAIN(TstRobotPenceresi)
#include "tst_robot_penceresi.moc"
