#pragma once

#include "core/TAppContext.h"

#include <QDialog>
#include <functional>

class ISifreKasasi;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: remembers the user code (and, in the keyring, the password), runs the
// login and turns its result into a message.
class TfrmGirisEkrani : public QDialog {
    Q_OBJECT
public:
    TfrmGirisEkrani(TAppContext& context, ISifreKasasi* kasa, QWidget* parent = nullptr);

    // Asked before every login: true when a newer version must be installed first (the
    // update then runs and the program ends).
    std::function<bool()> guncellemeVarMi;
    // Runs the update wizard; the program ends after it.
    std::function<void()> guncellemeSihirbazi;

    int girisSekli() const { return m_fGirisSekli; }
    // The values the window reads and writes in "Ayarlar.ini" section Giris.
    static constexpr const char* GirisBolumu = "Giris";

    // The closing with the guard: a login attempt on OK, a plain close otherwise.
    void done(int sonuc) override;

protected:
    void showEvent(QShowEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    void FormShow();
    void girisResminiYukle();
    void FormClose();
    // Runs the login and acts on its code; true when the window is to close.
    bool GirisYap();
    void portKontrolu();
    QString kasaAnahtari() const;

    TAppContext& m_context;
    ISifreKasasi* m_kasa;
    int m_fGirisSekli = -1;
    bool m_koruma = false;
    bool m_kurulumTamam = false;
    QLabel* m_ImageLogo;
    QLabel* m_lblVersiyon;
    QLabel* m_lblTerminal;
    QLabel* m_lblUyari;
    QLineEdit* m_edtKullaniciKodu;
    QLineEdit* m_edtKullaniciSifre;
    QCheckBox* m_chkLocal;
    QCheckBox* m_chkSifre;
    QPushButton* m_btnEvet;
    QPushButton* m_btnHayir;
};
