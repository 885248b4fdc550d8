/*
 * Implements the base record-editing dialog: a button column on the left, a pnlBase panel for the
 * descendant's editors, a QSqlTableModel on one table, and a QDataWidgetMapper that moves one row
 * at a time between the model and the editors. Both the model and the mapper submit only manually,
 * so edits stay in the widgets until Kaydet. A four-state value drives which buttons are enabled:
 * Kapali until kayitlariAc, Gezinme while browsing, Duzenleme once a bound editor is touched, and
 * Ekleme after Ekle. Kaydet and Vazgec return to Gezinme. Database failures are thrown as
 * EDatabaseError with the server's text.
 */
#include "shell/uBaseForm.h"

#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "shell/TTema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlTableModel>
#include <QVBoxLayout>

TBaseForm::TBaseForm(QWidget* parent) : QDialog(parent), m_dtsKayit(new QDataWidgetMapper(this)) {
    setObjectName(QStringLiteral("BaseForm"));
    setWindowState(Qt::WindowMaximized);
    m_dtsKayit->setObjectName(QStringLiteral("dtsKayit"));
    // ManualSubmit keeps typed values in the editors until Kaydet calls submit(), so leaving a
    // field does not write into the model.
    m_dtsKayit->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);

    auto* pnlTuslar = new QWidget(this);
    pnlTuslar->setObjectName(QStringLiteral("pnlTuslar"));
    auto* tusDuzeni = new QVBoxLayout(pnlTuslar);
    tusDuzeni->setContentsMargins(4, 4, 4, 4);
    auto* pnlIslemler = new QLabel(QStringLiteral("İşlemler"), pnlTuslar);
    pnlIslemler->setObjectName(QStringLiteral("pnlIslemler"));
    pnlIslemler->setAlignment(Qt::AlignCenter);
    tusDuzeni->addWidget(pnlIslemler);

    const QString renk = WindowsRengi(7566195).name();
    // autoDefault is off, so a focused button never becomes the dialog's default button; Enter is
    // handled in keyPressEvent instead.
    auto tus = [&](const char* ad, const char* baslik) {
        auto* t = new QPushButton(QString::fromUtf8(baslik), pnlTuslar);
        t->setObjectName(QLatin1String(ad));
        t->setFixedSize(62, 60);
        t->setAutoDefault(false);
        t->setStyleSheet(QStringLiteral("QPushButton { color: white; background-color: %1; }"
                                        "QPushButton:disabled { color: #b0b0b0; }")
                             .arg(renk));
        tusDuzeni->addWidget(t);
        return t;
    };
    m_btnVAZGEC = tus("btnVAZGEC", "Vazgeç");
    m_btnKAYDET = tus("btnKAYDET", "Kaydet");
    m_btnSIL = tus("btnSIL", "Kayıt Sil");
    m_btnEkle = tus("btnEkle", "Kayıt\nEkle");
    tusDuzeni->addStretch();
    connect(m_btnVAZGEC, &QPushButton::clicked, this, &TBaseForm::Vazgec);
    connect(m_btnKAYDET, &QPushButton::clicked, this, &TBaseForm::Kaydet);
    connect(m_btnSIL, &QPushButton::clicked, this, &TBaseForm::Sil);
    connect(m_btnEkle, &QPushButton::clicked, this, &TBaseForm::Ekle);

    m_pnlBase = new QWidget(this);
    m_pnlBase->setObjectName(QStringLiteral("pnlBase"));

    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(pnlTuslar);
    duzen->addWidget(m_pnlBase, 1);
    // The state is still Kapali here, so all four buttons start disabled until kayitlariAc.
    tuslariGuncelle();
}

void TBaseForm::kayitlariAc(const QSqlDatabase& db, const QString& tablo, const QString& filtre) {
    // A second call discards the previous model and its unsaved changes before the new one is
    // built.
    delete m_qryKayit;
    m_qryKayit = new QSqlTableModel(this, db);
    m_qryKayit->setObjectName(QStringLiteral("qryKayit"));
    m_qryKayit->setEditStrategy(QSqlTableModel::OnManualSubmit);
    m_qryKayit->setTable(tablo);
    m_qryKayit->setFilter(filtre);
    // The model sends its SELECT as plain text: nothing may ride behind it.
    if (!TSorgu::tekKomutMu(QStringLiteral("SELECT * FROM x WHERE ") + filtre))
        throw EDatabaseError(
            QStringLiteral("Kayıt süzgecinde birden fazla komut var: %1").arg(filtre));
    // The check above runs before select(), so a rejected filter never reaches the server.
    if (!m_qryKayit->select())
        throw EDatabaseError(SunucuHataMetni(m_qryKayit->lastError()));
    m_dtsKayit->setModel(m_qryKayit);
    // The mapper starts on row 0 and the state becomes Gezinme even when the table is empty.
    m_dtsKayit->toFirst();
    durumuAyarla(TKayitDurumu::Gezinme);
}

void TBaseForm::kayitlariKapat() {
    m_dtsKayit->clearMapping();
    delete m_qryKayit;
    m_qryKayit = nullptr;
    durumuAyarla(TKayitDurumu::Kapali);
}

int TBaseForm::aktifSatir() const {
    return m_dtsKayit->currentIndex();
}

void TBaseForm::satiraGit(int satir) {
    // Outside Gezinme the call is ignored: moving the mapper would reload the editors from the new
    // row and drop the unsaved values.
    if (m_durum == TKayitDurumu::Gezinme)
        m_dtsKayit->setCurrentIndex(satir);
}

// Without an open model, only the edit signal is wired; kayitlariAc does not add the mapping
// later, so bind after opening.
void TBaseForm::alanBagla(QWidget* editor, const QString& kolon) {
    if (m_qryKayit) {
        m_dtsKayit->addMapping(editor, m_qryKayit->fieldIndex(kolon));
        // revert() reloads every mapped editor from the current row, so the newly bound editor
        // shows its value at once.
        m_dtsKayit->revert();
    }
    // Only Gezinme moves to Duzenleme; during Ekleme, further typing leaves the state at Ekleme.
    auto duzenle = [this] {
        if (m_durum == TKayitDurumu::Gezinme)
            durumuAyarla(TKayitDurumu::Duzenleme);
    };
    // Only user-driven signals are used (textEdited, activated, clicked), so the mapper filling an
    // editor does not start an edit; QPlainTextEdit has only textChanged, hence the focus check.
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        connect(e, &QLineEdit::textEdited, this, duzenle);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(editor))
        connect(e, &QPlainTextEdit::textChanged, this, [e, duzenle] {
            if (e->hasFocus())
                duzenle();
        });
    else if (auto* e = qobject_cast<QComboBox*>(editor))
        connect(e, &QComboBox::activated, this, duzenle);
    else if (auto* e = qobject_cast<QCheckBox*>(editor))
        connect(e, &QCheckBox::clicked, this, duzenle);
    else if (auto* e = qobject_cast<QAbstractSpinBox*>(editor))
        connect(e, &QAbstractSpinBox::editingFinished, this, duzenle);
}

void TBaseForm::Ekle() {
    if (!m_qryKayit || m_durum != TKayitDurumu::Gezinme)
        return;
    // The new row goes at the end: with 4 rows it is row 4, and the mapper moves there so the
    // editors show it empty.
    const int satir = m_qryKayit->rowCount();
    m_qryKayit->insertRow(satir);
    m_dtsKayit->setCurrentIndex(satir);
    durumuAyarla(TKayitDurumu::Ekleme);
}

void TBaseForm::Kaydet() {
    if (!m_qryKayit || m_durum == TKayitDurumu::Gezinme || m_durum == TKayitDurumu::Kapali)
        return;
    // The row is remembered because submitAll re-reads the table; afterwards the clamp keeps it in
    // range, e.g. row 2 of 3 stays 2, and an empty table gives -1.
    const int satir = m_dtsKayit->currentIndex();
    // submit() copies the editors into the model's cache first; submitAll() then writes the cache
    // to the database. A throw leaves the state unchanged, so the edit stays open.
    m_dtsKayit->submit();
    if (!m_qryKayit->submitAll())
        throw EDatabaseError(SunucuHataMetni(m_qryKayit->lastError()));
    m_dtsKayit->setCurrentIndex(qMin(satir, m_qryKayit->rowCount() - 1));
    durumuAyarla(TKayitDurumu::Gezinme);
}

void TBaseForm::Vazgec() {
    if (!m_qryKayit)
        return;
    const int satir = m_dtsKayit->currentIndex();
    // revertAll drops cached changes, including an added row: in Ekleme with 4 stored rows, row 4
    // disappears and the clamp moves back to row 3.
    m_qryKayit->revertAll();
    m_dtsKayit->setCurrentIndex(qMin(satir, m_qryKayit->rowCount() - 1));
    // Called even when the index did not change, so the editors lose their typed text and show the
    // stored values again.
    m_dtsKayit->revert();
    durumuAyarla(TKayitDurumu::Gezinme);
}

void TBaseForm::Sil() {
    if (!m_qryKayit || m_durum != TKayitDurumu::Gezinme)
        return;
    const int satir = m_dtsKayit->currentIndex();
    if (satir < 0 || satir >= m_qryKayit->rowCount())
        return;
    // The delete is written at once; there is no pending-delete state to confirm later.
    m_qryKayit->removeRow(satir);
    if (!m_qryKayit->submitAll()) {
        // The error text is taken before revertAll, which puts the removed row back into the model
        // before the throw.
        const QString hata = SunucuHataMetni(m_qryKayit->lastError());
        m_qryKayit->revertAll();
        throw EDatabaseError(hata);
    }
    // The state stays Gezinme; the row that followed the deleted one becomes current, or the new
    // last row.
    m_dtsKayit->setCurrentIndex(qMin(satir, m_qryKayit->rowCount() - 1));
}

// The buttons are refreshed on every call, but durumDegisti is emitted only when the state really
// changes.
void TBaseForm::durumuAyarla(TKayitDurumu durum) {
    const bool degisti = durum != m_durum;
    m_durum = durum;
    tuslariGuncelle();
    if (degisti)
        emit durumDegisti(durum);
}

// Kapali disables all four buttons. Gezinme enables Ekle and Sil. Duzenleme and Ekleme enable only
// Kaydet and Vazgec.
void TBaseForm::tuslariGuncelle() {
    const bool acik = m_durum != TKayitDurumu::Kapali;
    const bool duzenleniyor = m_durum == TKayitDurumu::Duzenleme || m_durum == TKayitDurumu::Ekleme;
    m_btnEkle->setEnabled(acik && !duzenleniyor);
    m_btnSIL->setEnabled(acik && !duzenleniyor);
    m_btnKAYDET->setEnabled(acik && duzenleniyor);
    m_btnVAZGEC->setEnabled(acik && duzenleniyor);
}

void TBaseForm::keyPressEvent(QKeyEvent* olay) {
    // Enter walks the editors like Tab; it never closes the window.
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    // Other keys, including Escape, keep QDialog's handling.
    QDialog::keyPressEvent(olay);
}
