#pragma once

#include "core/TAppContext.h"

#include <QDialog>

class QLineEdit;

// Changes the logged-in user's password; with `Zorunlu` set it cannot be closed unchanged.
class TfrmUserPasswordChange : public QDialog {
    Q_OBJECT
public:
    TfrmUserPasswordChange(TAppContext& context, bool zorunlu, QWidget* parent = nullptr);
    bool Zorunlu() const { return m_zorunlu; }
    // The checks and the change; the window closes when it succeeded.
    void btnOkClick();
    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    bool uyar(const QString& metin, QLineEdit* odak);

    TAppContext& m_context;
    bool m_zorunlu;
    QLineEdit* m_edtOldPassword;
    QLineEdit* m_edtNewPassword;
    QLineEdit* m_edtConfirmPassword;
};
