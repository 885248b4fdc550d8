/*
 * A record form for keyword entries: a correct word and its wrong forms, listed in a grid and
 * edited in two boxes. The list reloads on every show and after each save or delete.
 * Double-clicking a row reads that record again from the server. Leaving the correct-word box
 * looks the word up, so an existing record opens instead of a duplicate being started. The form's
 * state moves among Kapali, Gezinme, Ekleme and Duzenleme, and each action checks the state before
 * it acts. Saves send the version read with the record, and server errors go through SunucuHatasi.
 */
#include "salessupport/uRobot.h"

#include "core/DialogService.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Each column gives a caption, a result field name and a width in pixels. The server's surum field
// is read from records but is not shown.
TGridTanimi kolonlar() {
    TGridTanimi t;
    t.kolonlar = {{QStringLiteral("Sıra No"), QStringLiteral("inckeyno"), 70},
                  {QStringLiteral("Doğru Kelime"), QStringLiteral("d_kelime"), 200},
                  {QStringLiteral("Yanlış Kelimeler"), QStringLiteral("y_kelime"), 420}};
    return t;
}

const QString IkisiGerekli =
    QStringLiteral("Doğru kelime ve yanlış kelimeler girilmeden kayıt yapılamaz.");

// The server's refusal is shown; a lost connection is the program's to mend.
void SunucuHatasi(const EDatabaseError& hata) {
    if (HataKontrol(hata.metin()))
        throw hata;
    MesajGoster(hata.metin(), TMesajTipi::Dikkat);
}

} // namespace

// The grid and boxes are children of the base form's pnlBase, where the layout below is set.
TfrmRobot::TfrmRobot(const QSqlDatabase& db, QWidget* parent)
    : TBaseForm(parent), m_db(db), m_liste(new TSonucModeli(kolonlar(), this)),
      m_grdRobot(new QTableView(pnlBase())), m_edtDogru(new QLineEdit(pnlBase())),
      m_edtYanlis(new QLineEdit(pnlBase())) {
    setObjectName(QStringLiteral("frmRobot"));
    setWindowTitle(QStringLiteral("Robot Kelime Kayıtları"));
    m_liste->setObjectName(QStringLiteral("qryListe"));
    m_grdRobot->setObjectName(QStringLiteral("grdRobot"));
    m_grdRobot->setModel(m_liste);
    m_grdRobot->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection, because a double-click opens exactly one record.
    m_grdRobot->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdRobot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdRobot->verticalHeader()->hide();
    // The last column, the wrong words, stretches to fill the grid's width.
    m_grdRobot->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < m_liste->tanim().kolonlar.size(); ++i)
        m_grdRobot->setColumnWidth(i, m_liste->tanim().kolonlar.at(i).genislik);
    m_edtDogru->setObjectName(QStringLiteral("edtDogru"));
    m_edtYanlis->setObjectName(QStringLiteral("edtYanlis"));
    m_edtYanlis->setPlaceholderText(QStringLiteral("virgül, noktalı virgül ya da boşlukla ayırın"));

    auto* alan = new QGridLayout;
    auto* lblDogru = new QLabel(QStringLiteral("Doğru Kelime"), pnlBase());
    auto* lblYanlis = new QLabel(QStringLiteral("Yanlış Kelimeler"), pnlBase());
    lblDogru->setBuddy(m_edtDogru);
    lblYanlis->setBuddy(m_edtYanlis);
    alan->addWidget(lblDogru, 0, 0);
    alan->addWidget(m_edtDogru, 0, 1);
    alan->addWidget(lblYanlis, 1, 0);
    alan->addWidget(m_edtYanlis, 1, 1);
    alan->setColumnStretch(1, 1);
    auto* duzen = new QVBoxLayout(pnlBase());
    duzen->addLayout(alan);
    duzen->addWidget(m_grdRobot, 1);

    // editingFinished fires on Enter or on focus loss and starts the lookup. textEdited fires only
    // for typing, not for setText, so filling the boxes from a record never changes the state.
    connect(m_edtDogru, &QLineEdit::editingFinished, this, &TfrmRobot::dogruKelimeBirakildi);
    connect(m_edtDogru, &QLineEdit::textEdited, this, &TfrmRobot::yazildi);
    connect(m_edtYanlis, &QLineEdit::textEdited, this, &TfrmRobot::yazildi);
    connect(m_grdRobot, &QTableView::doubleClicked, this, &TfrmRobot::satirCiftTiklandi);
}

void TfrmRobot::showEvent(QShowEvent* olay) {
    TBaseForm::showEvent(olay);
    // The list is read again on every show, not only the first.
    Yukle();
}

// A failed read keeps the old rows and the current state. The first successful read moves a closed
// form to browsing.
void TfrmRobot::Yukle() {
    try {
        TSorgu q(m_db, QStringLiteral("EXEC ap_RobotListe"));
        q.ac();
        m_liste->yukle(q.satirlar());
    } catch (const EDatabaseError& hata) {
        SunucuHatasi(hata);
        return;
    }
    if (durum() == TKayitDurumu::Kapali)
        durumuAyarla(TKayitDurumu::Gezinme);
}

// A key and version of 0 mark the area as holding no saved record.
void TfrmRobot::alaniTemizle() {
    m_kayitNo = 0;
    m_surum = 0;
    m_dogru.clear();
    m_yanlis.clear();
    m_edtDogru->clear();
    m_edtYanlis->clear();
}

// The read values are kept apart from the boxes, so Vazgec can restore them and
// dogruKelimeBirakildi can tell whether the word changed.
void TfrmRobot::kayitGoster(const QSqlRecord& kayit, TKayitDurumu durum) {
    m_kayitNo = kayit.value(QStringLiteral("inckeyno")).toInt();
    m_surum = kayit.value(QStringLiteral("surum")).toInt();
    m_dogru = kayit.value(QStringLiteral("d_kelime")).toString();
    m_yanlis = kayit.value(QStringLiteral("y_kelime")).toString();
    m_edtDogru->setText(m_dogru);
    m_edtYanlis->setText(m_yanlis);
    durumuAyarla(durum);
}

// The first keystroke while browsing starts editing the shown record, or adding when none is
// shown. In any other state nothing changes.
void TfrmRobot::yazildi() {
    if (durum() == TKayitDurumu::Gezinme)
        durumuAyarla(m_kayitNo ? TKayitDurumu::Duzenleme : TKayitDurumu::Ekleme);
}

// Example: while browsing record 7 with word "kalem", the user types "silgi" and leaves the box.
// If "silgi" has record 9, that record is shown for editing. If no record has it, the area is
// reset, "silgi" is put back and adding begins.
void TfrmRobot::dogruKelimeBirakildi() {
    const QString kelime = m_edtDogru->text().trimmed();
    if (kelime.isEmpty() || durum() == TKayitDurumu::Kapali)
        return;
    // The word of the record already in the area: what was typed in it stays.
    if (m_kayitNo && kelime == m_dogru)
        return;
    try {
        TSorgu q(m_db, QStringLiteral("EXEC ap_RobotKelime :d_kelime"));
        q.param(QStringLiteral("d_kelime"), kelime).ac();
        if (!q.bos()) {
            // The found record is already in the area, so the user's typing stays.
            if (q.alan(QStringLiteral("inckeyno")).toInt() != m_kayitNo)
                kayitGoster(q.satirlar().first(), TKayitDurumu::Duzenleme);
            return;
        }
    } catch (const EDatabaseError& hata) {
        SunucuHatasi(hata);
        return;
    }
    // Already adding a new record keeps the wrong words typed so far. Otherwise the area is reset
    // to a new record holding only the word.
    if (m_kayitNo || durum() != TKayitDurumu::Ekleme) {
        alaniTemizle();
        m_edtDogru->setText(kelime);
    }
    durumuAyarla(TKayitDurumu::Ekleme);
}

void TfrmRobot::satirCiftTiklandi(const QModelIndex& indeks) {
    if (!indeks.isValid())
        return;
    // Only the key comes from the list row. The record is read again, so the boxes and surum
    // reflect the server's current copy.
    const int no = m_liste->deger(indeks.row(), QStringLiteral("inckeyno")).toInt();
    try {
        TSorgu q(m_db, QStringLiteral("EXEC ap_RobotKayit :inckeyno"));
        q.param(QStringLiteral("inckeyno"), no).ac();
        // No row means the record is gone, so the list is reloaded to drop it.
        if (q.bos()) {
            MesajGoster(QStringLiteral("Kayıt bulunamadı (başka bir kullanıcı silmiş olabilir)."),
                        TMesajTipi::Dikkat);
            Yukle();
            return;
        }
        kayitGoster(q.satirlar().first(), TKayitDurumu::Gezinme);
    } catch (const EDatabaseError& hata) {
        SunucuHatasi(hata);
    }
}

// Adding starts only from browsing, so unsaved typing is never discarded by it.
void TfrmRobot::Ekle() {
    if (durum() != TKayitDurumu::Gezinme)
        return;
    alaniTemizle();
    durumuAyarla(TKayitDurumu::Ekleme);
    m_edtDogru->setFocus();
}

// Only a record being added or edited can be saved.
void TfrmRobot::Kaydet() {
    if (durum() != TKayitDurumu::Ekleme && durum() != TKayitDurumu::Duzenleme)
        return;
    // Both words are required and blanks do not count. The message keeps the form in its current
    // state.
    if (m_edtDogru->text().trimmed().isEmpty() || m_edtYanlis->text().trimmed().isEmpty()) {
        MesajGoster(IkisiGerekli, TMesajTipi::Dikkat);
        return;
    }
    try {
        TSorgu q(m_db, QStringLiteral("EXEC ap_RobotKaydet :inckeyno,:d_kelime,:y_kelime,:surum"));
        // A new record sends key and version as typed int nulls. An existing one sends its key
        // with the version read alongside it.
        if (m_kayitNo)
            q.param(QStringLiteral("inckeyno"), m_kayitNo).param(QStringLiteral("surum"), m_surum);
        else
            q.paramNull(QStringLiteral("inckeyno"), QMetaType::fromType<int>())
                .paramNull(QStringLiteral("surum"), QMetaType::fromType<int>());
        q.param(QStringLiteral("d_kelime"), m_edtDogru->text())
            .param(QStringLiteral("y_kelime"), m_edtYanlis->text())
            .ac();
    } catch (const EDatabaseError& hata) {
        // What was typed stays for the user to mend.
        SunucuHatasi(hata);
        return;
    }
    // After a save the area is emptied, the form returns to browsing and the list is reread.
    alaniTemizle();
    durumuAyarla(TKayitDurumu::Gezinme);
    Yukle();
}

// An existing record gets its read values back and keeps its key; a new one is cleared. Either way
// the form returns to browsing.
void TfrmRobot::Vazgec() {
    if (durum() != TKayitDurumu::Ekleme && durum() != TKayitDurumu::Duzenleme)
        return;
    if (m_kayitNo) {
        m_edtDogru->setText(m_dogru);
        m_edtYanlis->setText(m_yanlis);
    } else {
        alaniTemizle();
    }
    durumuAyarla(TKayitDurumu::Gezinme);
}

// Deleting needs a record shown while browsing.
void TfrmRobot::Sil() {
    if (durum() != TKayitDurumu::Gezinme || !m_kayitNo)
        return;
    if (!OnayAl(QStringLiteral("Kayıt Silinecek eminmisiniz")))
        return;
    try {
        TSorgu q(m_db, QStringLiteral("EXEC ap_RobotSil :inckeyno"));
        q.param(QStringLiteral("inckeyno"), m_kayitNo).ac();
    } catch (const EDatabaseError& hata) {
        SunucuHatasi(hata);
        // A failed delete still reloads the list, so a record removed elsewhere drops out of it.
        Yukle();
        return;
    }
    alaniTemizle();
    Yukle();
}

// Registers "RobotKelimeKayitlari". On each call it opens a new modal form on the company
// connection, unless the context has no data.
void RobotPencereleriKaydet(TAppContext& context, QWidget* anaPencere) {
    if (!context.islemler)
        return;
    const QPointer<QWidget> ana(anaPencere);
    TAppContext* c = &context;
    context.islemler->kaydet(QStringLiteral("RobotKelimeKayitlari"), [c, ana](const QStringList&) {
        if (!c->data)
            return;
        TfrmRobot pencere(c->data->dbSirket(), ana.data());
        PencereCalistir(pencere);
    });
}
