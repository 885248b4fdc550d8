/*
 * A password change dialog that may be compulsory. btnOkClick checks the three fields in order and
 * stops at the first failure with a warning and focus on that field. It then sends the hashes of
 * the old and new passwords to a server procedure and reads its SONUC. done refuses every way of
 * closing while m_zorunlu is set; only a successful change clears it. keyPressEvent makes Enter
 * move from field to field and submit from the last one.
 */
#include "shell/uUserPasswordChange.h"

#include "core/DialogService.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"
#include "shell/Pencereler.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUserPasswordChange::TfrmUserPasswordChange(TAppContext& context, bool zorunlu, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context), m_zorunlu(zorunlu) {
    setObjectName(QStringLiteral("frmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    setFixedSize(340, 142);
    m_edtOldPassword = new QLineEdit(this);
    m_edtOldPassword->setObjectName(QStringLiteral("edtOldPassword"));
    m_edtNewPassword = new QLineEdit(this);
    m_edtNewPassword->setObjectName(QStringLiteral("edtNewPassword"));
    m_edtNewPassword->setEchoMode(QLineEdit::Password);
    m_edtConfirmPassword = new QLineEdit(this);
    m_edtConfirmPassword->setObjectName(QStringLiteral("edtConfirmPassword"));
    m_edtConfirmPassword->setEchoMode(QLineEdit::Password);
    // All three fields are limited to 64 characters.
    for (QLineEdit* kutu : {m_edtOldPassword, m_edtNewPassword, m_edtConfirmPassword})
        kutu->setMaxLength(64);

    auto* btnOk = new QPushButton(QStringLiteral("Tamam"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Neither button is an auto-default, so Enter never clicks one of them; keyPressEvent gives
    // Enter its meaning instead.
    btnOk->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &TfrmUserPasswordChange::btnOkClick);
    auto* btnCancel = new QPushButton(QStringLiteral("İptal"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->setVerticalSpacing(4);
    form->addRow(QStringLiteral("Eski Şifre"), m_edtOldPassword);
    form->addRow(QStringLiteral("Yeni Şifre"), m_edtNewPassword);
    form->addRow(QStringLiteral("Şifre Tekrarı"), m_edtConfirmPassword);
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(btnOk);
    tuslar->addWidget(btnCancel);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(10, 8, 10, 8);
    duzen->addLayout(form);
    duzen->addLayout(tuslar);
}

void TfrmUserPasswordChange::showEvent(QShowEvent* olay) {
    AnaPencereyeOrtala(this);
    // Focus starts on the old password on every show.
    m_edtOldPassword->setFocus();
    QDialog::showEvent(olay);
}

// Always returns false; the callers only use it for the message and the focus change.
bool TfrmUserPasswordChange::uyar(const QString& metin, QLineEdit* odak) {
    MesajGoster(metin, TMesajTipi::Dikkat);
    odak->setFocus();
    return false;
}

void TfrmUserPasswordChange::btnOkClick() {
    const QString eski = m_edtOldPassword->text();
    const QString yeni = m_edtNewPassword->text();
    const QString tekrar = m_edtConfirmPassword->text();
    const QString bos = QStringLiteral("Şifre Boş Bırakılamaz");
    // The checks stop at the first failure, in this order: each field is non-empty, the
    // confirmation equals the new password, and the new password differs from the old one. For
    // example, old "a", new "b" and repeat "c" stop at the mismatch, with focus on the
    // confirmation field.
    if (eski.isEmpty()) {
        uyar(bos, m_edtOldPassword);
        return;
    }
    if (yeni.isEmpty()) {
        uyar(bos, m_edtNewPassword);
        return;
    }
    if (tekrar.isEmpty()) {
        uyar(bos, m_edtConfirmPassword);
        return;
    }
    if (tekrar != yeni) {
        uyar(QStringLiteral("Şifreler Uyuşmuyor...."), m_edtConfirmPassword);
        return;
    }
    if (yeni == eski) {
        uyar(QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."),
             m_edtNewPassword);
        return;
    }
    // The server checks the old password and stores the new one in one call; the stored
    // value never comes back to the program.
    const TProgramUser& u = *m_context.user;
    TSorgu degistir(m_context.data->dbSirket(),
                    QStringLiteral("EXEC ap_SifreDegistir :KULLANICIKODU,:CARIKOD,:TERMINALNO,"
                                   ":KULLANICITIPI,:ESKISIFRE,:YENISIFRE"));
    degistir.param(QStringLiteral("KULLANICIKODU"), u.KullaniciKodu)
        .param(QStringLiteral("CARIKOD"), u.CariKodu)
        .param(QStringLiteral("TERMINALNO"), u.TerninalNo)
        .param(QStringLiteral("KULLANICITIPI"), u.KullaniciTipi)
        .param(QStringLiteral("ESKISIFRE"), MD5Hex(eski))
        .param(QStringLiteral("YENISIFRE"), MD5Hex(yeni));
    degistir.ac();
    // No row, or any SONUC other than 0, is reported as a wrong old password with focus on that
    // field.
    if (degistir.bos() || degistir.alan(QStringLiteral("SONUC")).toInt() != 0) {
        uyar(QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz..."), m_edtOldPassword);
        return;
    }
    MesajGoster(QStringLiteral("Şifreniz başarıyla değiştirildi...."), TMesajTipi::Olumlu);
    // Cleared before accept, because done would otherwise refuse this close too.
    m_zorunlu = false;
    // The shared state no longer asks for a password change.
    m_context.durum->sifreDegismeli = false;
    accept();
}

void TfrmUserPasswordChange::done(int sonuc) {
    // accept, reject, Escape and the window's close button all end in done. While m_zorunlu is
    // set, each shows a warning and leaves the dialog open.
    if (m_zorunlu) {
        MesajGoster(QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."),
                    TMesajTipi::Dikkat);
        return;
    }
    QDialog::done(sonuc);
}

void TfrmUserPasswordChange::keyPressEvent(QKeyEvent* olay) {
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        // From the confirmation field Enter submits; from any other widget it moves focus on.
        // Returning without the base call keeps QDialog from handling the key.
        if (focusWidget() == m_edtConfirmPassword)
            btnOkClick();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(olay);
}
