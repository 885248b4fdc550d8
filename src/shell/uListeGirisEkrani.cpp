/*
 * Implements the login dialog. The constructor builds the form and reads the installation's login
 * mode and terminal, and it disables Giriş when these are not set up or hides the remember
 * option's effect when there is no keyring. On the first show, FormShow fills the user code and
 * check boxes from the settings file and a remembered password from the keyring. done() intercepts
 * every accept and reject: with the guard raised, it runs an update check or GirisYap, may keep
 * the dialog open for another try, and closes as Accepted only when girisOK was set. FormClose
 * stores the check boxes and keeps or deletes the keyring entry. Shared state flows through
 * TAppContext: properties, user, durum, data and preloader.
 */
#include "shell/uListeGirisEkrani.h"

#include "core/DialogService.h"
#include "core/TProperties.h"
#include "core/uDataListeModul.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"
#include "shell/Pencereler.h"
#include "shell/TSifreKasasi.h"
#include "shell/TUzakYardim.h"
#include "shell/uPreloader.h"
#include "shell/uTransfer.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Check boxes are stored as "-1" or "0"; kutuDegeri accepts "-1" or any casing of "True" as
// checked, so "true" reads as checked and "1" reads as unchecked.
QString kutuMetni(bool isaretli) {
    return isaretli ? QStringLiteral("-1") : QStringLiteral("0");
}

bool kutuDegeri(const QString& metin) {
    return metin == QLatin1String("-1") ||
           metin.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QLabel* kirmiziEtiket(const QString& metin, QWidget* ust) {
    auto* etiket = new QLabel(metin, ust);
    QFont yazi = etiket->font();
    yazi.setBold(true);
    etiket->setFont(yazi);
    etiket->setStyleSheet(QStringLiteral("color: #c00000;"));
    return etiket;
}

// Downloads a small file; false on any error or after the timeout.
bool indir(const QString& adres, const QString& hedef) {
    // The manager lives on the stack for the whole local loop; the 5000 ms transfer timeout ends a
    // stalled reply with an error, which returns false.
    QNetworkAccessManager ag;
    QNetworkRequest istek{QUrl(adres)};
    istek.setTransferTimeout(5000);
    QNetworkReply* cevap = ag.get(istek);
    QEventLoop dongu;
    QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    // User input is excluded, so clicks and keys that arrive during the download are not handled
    // until it ends.
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
    // deleteLater keeps the reply alive for the error check and readAll below.
    cevap->deleteLater();
    if (cevap->error() != QNetworkReply::NoError)
        return false;
    QFile dosya(hedef);
    return dosya.open(QIODevice::WriteOnly) && dosya.write(cevap->readAll()) >= 0;
}

} // namespace

TfrmGirisEkrani::TfrmGirisEkrani(TAppContext& context, ISifreKasasi* kasa, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context), m_kasa(kasa) {
    ShellKaynaklariniYukle();
    setObjectName(QStringLiteral("frmGirisEkrani"));
    setWindowTitle(QStringLiteral("Giriş"));
    setFixedSize(370, 463);

    auto* pnlUst = new QWidget(this);
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    pnlUst->setFixedHeight(170);
    m_ImageLogo = new QLabel(pnlUst);
    m_ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    m_ImageLogo->setScaledContents(true);
    m_ImageLogo->setFixedSize(370, 170);

    m_lblVersiyon = kirmiziEtiket(QStringLiteral("Versiyon: ") + ProgramVersiyonu(), this);
    m_lblVersiyon->setObjectName(QStringLiteral("lblVersiyon"));
    m_lblVersiyon->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* Label1 = kirmiziEtiket(QStringLiteral("Velmora Yazılım"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    m_edtKullaniciKodu = new QLineEdit(this);
    m_edtKullaniciKodu->setObjectName(QStringLiteral("edtKullaniciKodu"));
    m_edtKullaniciKodu->setMaxLength(35);
    m_edtKullaniciSifre = new QLineEdit(this);
    m_edtKullaniciSifre->setObjectName(QStringLiteral("edtKullaniciSifre"));
    m_edtKullaniciSifre->setEchoMode(QLineEdit::Password);
    m_edtKullaniciSifre->setMaxLength(64);

    m_chkLocal = new QCheckBox(QStringLiteral("Local"), this);
    m_chkLocal->setObjectName(QStringLiteral("chkLocal"));
    // Hidden by default; the mode read at the end of the constructor shows it only for login mode
    // 0.
    m_chkLocal->setVisible(false);
    m_chkSifre = new QCheckBox(QStringLiteral("Şifremi Hatırla"), this);
    m_chkSifre->setObjectName(QStringLiteral("chkSifre"));

    m_lblTerminal = kirmiziEtiket(QString(), this);
    m_lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    m_lblUyari = new QLabel(this);
    m_lblUyari->setObjectName(QStringLiteral("lblUyari"));
    m_lblUyari->setWordWrap(true);
    m_lblUyari->setStyleSheet(QStringLiteral("color: #8a4b00;"));
    m_lblUyari->setVisible(false);

    auto* lblPortKontrol = new QLabel(QStringLiteral("<a href=\"port\">Port Kontrol</a>"), this);
    lblPortKontrol->setObjectName(QStringLiteral("lblPortKontrol"));
    connect(lblPortKontrol, &QLabel::linkActivated, this, &TfrmGirisEkrani::portKontrolu);
    auto* LinkLabel = new QLabel(QStringLiteral("<a href=\"yardim\">Yardım</a>"), this);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    // Nothing to start: no link that does nothing.
    const TUzakYardim uzakYardim(m_context.properties->Kurulum(),
                                 m_context.properties->ProgramKlasoru());
    LinkLabel->setVisible(uzakYardim.tanimli());
    // The lambda holds its own copy of uzakYardim, because the local object ends with the
    // constructor.
    connect(LinkLabel, &QLabel::linkActivated, this, [uzakYardim] { uzakYardim.Baslat(); });

    m_btnEvet = new QPushButton(QStringLiteral("Giriş"), this);
    m_btnEvet->setObjectName(QStringLiteral("btnEvet"));
    m_btnEvet->setDefault(true);
    m_btnEvet->setMinimumHeight(30);
    connect(m_btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    m_btnHayir = new QPushButton(QStringLiteral("Vazgeç"), this);
    m_btnHayir->setObjectName(QStringLiteral("btnHayir"));
    m_btnHayir->setAutoDefault(false);
    m_btnHayir->setMinimumHeight(30);
    connect(m_btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QGridLayout;
    form->setContentsMargins(18, 6, 18, 0);
    form->addWidget(Label1, 0, 0);
    form->addWidget(m_lblVersiyon, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Kullanıcı Kodu"), this), 1, 0, 1, 2);
    form->addWidget(m_edtKullaniciKodu, 2, 0, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Kullanıcı Şifresi"), this), 3, 0, 1, 2);
    form->addWidget(m_edtKullaniciSifre, 4, 0, 1, 2);
    form->addWidget(m_chkSifre, 5, 0);
    form->addWidget(m_chkLocal, 5, 1, Qt::AlignRight);
    form->addWidget(m_lblTerminal, 6, 0);
    auto* baglantilar = new QHBoxLayout;
    baglantilar->addStretch();
    baglantilar->addWidget(lblPortKontrol);
    baglantilar->addSpacing(10);
    baglantilar->addWidget(LinkLabel);
    form->addLayout(baglantilar, 6, 1);
    form->addWidget(m_lblUyari, 7, 0, 1, 2);

    auto* tuslar = new QHBoxLayout;
    tuslar->setContentsMargins(18, 0, 18, 14);
    tuslar->addWidget(m_btnEvet, 1);
    tuslar->addWidget(m_btnHayir, 1);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(pnlUst);
    duzen->addLayout(form);
    duzen->addStretch();
    duzen->addLayout(tuslar);

    // The tab chain runs password, user code, Giriş, Vazgeç, remember, Local; Enter in a field
    // follows it too (see keyPressEvent).
    setTabOrder(m_edtKullaniciSifre, m_edtKullaniciKodu);
    setTabOrder(m_edtKullaniciKodu, m_btnEvet);
    setTabOrder(m_btnEvet, m_btnHayir);
    setTabOrder(m_btnHayir, m_chkSifre);
    setTabOrder(m_chkSifre, m_chkLocal);

    // FormCreate: the workstation's login mode and terminal come from the installation.
    const TKurulumAyarlari& kurulum = m_context.properties->Kurulum();
    m_fGirisSekli = kurulum.GirisModu();
    const int terminal = kurulum.TerminalNo();
    // With no terminal configured, mode 0 uses terminal 1 and any other mode uses 0; a configured
    // terminal, e.g. 3, is used in every mode.
    m_context.user->TerninalNo = terminal > 0 ? terminal : (m_fGirisSekli == 0 ? 1 : 0);
    m_chkLocal->setVisible(m_fGirisSekli == 0);
    // Only mode 0, or mode 1 with a positive terminal, counts as set up; mode 1 without a
    // terminal, or any other mode, disables Giriş and shows the warning.
    m_kurulumTamam = m_fGirisSekli == 0 || (m_fGirisSekli == 1 && terminal > 0);
    if (!m_kurulumTamam) {
        m_lblUyari->setText(QStringLiteral("Bu bilgisayarın giriş şekli ve terminal numarası "
                                           "tanımlanmamış. Kurulum için satıcınızı arayın."));
        m_lblUyari->setVisible(true);
        m_btnEvet->setEnabled(false);
    }
    if (m_kasa && !m_kasa->kullanilabilir()) {
        m_chkSifre->setChecked(false);
        m_chkSifre->setEnabled(false);
        m_chkSifre->setToolTip(QStringLiteral("Bu bilgisayarda şifrenin güvenle saklanacağı bir "
                                              "anahtarlık yok; şifre hatırlanamaz."));
        // The keyring warning takes the label only when the installation warning is not already
        // using it.
        if (m_kurulumTamam) {
            m_lblUyari->setText(m_chkSifre->toolTip());
            m_lblUyari->setVisible(true);
        }
    }
}

void TfrmGirisEkrani::showEvent(QShowEvent* olay) {
    // FormShow raises the guard, and done raises it again on every return, so later shows only
    // recentre the window.
    if (!m_koruma)
        FormShow();
    AnaPencereyeOrtala(this);
    QDialog::showEvent(olay);
}

void TfrmGirisEkrani::FormShow() {
    m_koruma = true;
    girisResminiYukle();
    const QString ayarlar = m_context.properties->AyarlarDosyasi();
    const QString bolum = QLatin1String(GirisBolumu);
    m_edtKullaniciKodu->setText(IniOku(ayarlar, bolum, QStringLiteral("bayi_kodu"), QString()));
    m_chkLocal->setChecked(
        kutuDegeri(IniOku(ayarlar, bolum, QStringLiteral("local"), QStringLiteral("False"))));
    const bool hatirla =
        kutuDegeri(IniOku(ayarlar, bolum, QStringLiteral("PassChk"), QStringLiteral("False")));
    // A stored "remember" setting is ignored while the box is disabled for lack of a keyring.
    m_chkSifre->setChecked(hatirla && m_chkSifre->isEnabled());
    m_edtKullaniciSifre->clear();
    // The password is looked up under the folder-and-code key, so it belongs to the code just
    // loaded; nothing stored leaves the field empty.
    if (m_chkSifre->isChecked() && m_kasa) {
        if (const auto sifre = m_kasa->oku(kasaAnahtari()))
            m_edtKullaniciSifre->setText(*sifre);
    }
    m_lblTerminal->setText(QStringLiteral("Terminal : ") +
                           QString::number(m_context.user->TerninalNo));
    // The cursor starts in the first empty field: the user code when none was saved, otherwise the
    // password.
    if (m_edtKullaniciKodu->text().isEmpty())
        m_edtKullaniciKodu->setFocus();
    else
        m_edtKullaniciSifre->setFocus();
}

void TfrmGirisEkrani::girisResminiYukle() {
    const TProperties& p = *m_context.properties;
    // The web picture is used only when the setting is on and URLKontrol accepts the address;
    // otherwise the built-in image is shown.
    if (p.FGirisResmi) {
        const QString adres = p.FCompanyWeb + QStringLiteral("/zelto/giris.jpg");
        if (URLKontrol(adres)) {
            const QString klasor = QDir(p.ProgramKlasoru()).filePath(QStringLiteral("Media"));
            const QString dosya = QDir(klasor).filePath(QStringLiteral("Giris.jpg"));
            QPixmap resim;
            // The downloaded file is saved under Media in the program folder and overwritten on
            // each show.
            if (QDir().mkpath(klasor) && indir(adres, dosya))
                resim.load(dosya);
            // A failed download leaves the picture empty.
            m_ImageLogo->setPixmap(resim);
            return;
        }
    }
    m_ImageLogo->setPixmap(QIcon(QStringLiteral(":/shell/icons/giris.svg")).pixmap(370, 170));
}

QString TfrmGirisEkrani::kasaAnahtari() const {
    // The code is trimmed, so folder F with code " ab " gives the key "F|ab", the same key that
    // FormClose uses.
    return m_context.properties->ProgramKlasoru() + QLatin1Char('|') +
           m_edtKullaniciKodu->text().trimmed();
}

void TfrmGirisEkrani::done(int sonuc) {
    // With the guard down (before the first show, or while an attempt below is running), the
    // dialog saves its settings and closes directly.
    if (!m_koruma) {
        FormClose();
        QDialog::done(sonuc);
        return;
    }
    m_koruma = false;
    // Reset first, so any path that does not reach Kabul closes the dialog as Rejected.
    m_context.durum->girisOK = false;
    // Whatever happens below, the guard is armed again and the busy window goes.
    struct TGeriAl {
        TfrmGirisEkrani* pencere;
        ~TGeriAl() {
            pencere->m_koruma = true;
            if (pencere->m_context.preloader)
                pencere->m_context.preloader->gizle();
        }
    } geriAl{this};
    if (m_context.preloader)
        m_context.preloader->goster();
    // The Local choice is applied even when the dialog is being cancelled.
    m_context.properties->setLocalConnection(m_chkLocal->isChecked());
    bool kapat = true;
    if (sonuc == QDialog::Accepted) {
        // When an update is pending, the wizard runs instead of a login; kapat stays true and
        // girisOK stays false, so the dialog closes as Rejected.
        if (guncellemeVarMi && guncellemeVarMi()) {
            if (m_context.preloader)
                m_context.preloader->gizle();
            if (guncellemeSihirbazi)
                guncellemeSihirbazi();
        } else {
            kapat = GirisYap();
        }
    }
    // The dialog stays open for another try; the scope guard raises the guard again and hides the
    // busy window.
    if (!kapat)
        return;
    m_koruma = false;
    FormClose();
    // The result follows girisOK, not the button: Giriş closes as Rejected unless this attempt
    // ended in Kabul.
    QDialog::done(m_context.durum->girisOK ? QDialog::Accepted : QDialog::Rejected);
}

bool TfrmGirisEkrani::GirisYap() {
    // Returns whether the dialog should close; an unfinished installation keeps it open without
    // trying.
    if (!m_kurulumTamam)
        return false;
    TAppContext& c = m_context;
    const QString kod = m_edtKullaniciKodu->text().trimmed();
    const int sonuc = c.data->KullaniciGirisTest(*c.properties, *c.user, kod,
                                                 m_edtKullaniciSifre->text(), m_fGirisSekli, false);
    // The busy window is hidden before any message box appears.
    if (c.preloader)
        c.preloader->gizle();
    switch (sonuc) {
    case GirisSonucu::Kabul: {
        const QString ayarlar = c.properties->AyarlarDosyasi();
        const QString bolum = QLatin1String(GirisBolumu);
        IniYaz(ayarlar, bolum, QStringLiteral("bayi_kodu"), kod);
        IniYaz(ayarlar, bolum, QStringLiteral("Terminal"), QString::number(c.user->TerninalNo));
        c.durum->girisOK = true;
        const QString ilkSifre = c.properties->Kurulum().IlkSifre();
        // An empty initial password is never compared, so an empty password alone does not force a
        // change.
        if (!ilkSifre.isEmpty() && m_edtKullaniciSifre->text() == ilkSifre)
            c.durum->sifreDegismeli = true;
        // Until the initial password is changed, or while the program is switched off, the
        // server lets the session choose no customer; the start sequence says why and loads
        // the dealer afterwards.
        if (m_fGirisSekli == 1 && !c.durum->sifreDegismeli)
            c.user->MusteriYukle(c.data->dbSirket(), kod, true);
        return true;
    }
    // Connection, certificate and wrong-password results return false, so the user can retry; the
    // other failures return true and close the dialog as Rejected.
    case GirisSonucu::BaglantiYok:
        MesajGoster(QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."),
                    TMesajTipi::Dikkat);
        return false;
    case GirisSonucu::SertifikaYok:
        MesajGoster(c.data->sertifikaHatasi(), TMesajTipi::Dikkat);
        return false;
    case GirisSonucu::TanimHatasi:
        MesajGoster(QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"),
                    TMesajTipi::Dikkat);
        return true;
    case GirisSonucu::SunucuYok:
        MesajGoster(QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol "
                                   "edin,yada Satıcı firma ile görüşünüz.."),
                    TMesajTipi::Dikkat);
        return true;
    case GirisSonucu::GirisYasak:
        MesajGoster(QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız..."),
                    TMesajTipi::Dikkat);
        return true;
    case GirisSonucu::SifreYanlis:
        MesajGoster(QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."), TMesajTipi::Dikkat);
        m_edtKullaniciSifre->setFocus();
        m_edtKullaniciSifre->selectAll();
        return false;
    case GirisSonucu::TerminalYok:
        MesajGoster(QStringLiteral("Terminal Ayarları bulunamadı..."), TMesajTipi::Dikkat);
        return true;
    // Any result not listed also closes the dialog without a login.
    default:
        return true;
    }
}

void TfrmGirisEkrani::FormClose() {
    // Runs on every close, including Vazgeç, so the check boxes and the keyring entry follow the
    // last state of the form.
    const QString ayarlar = m_context.properties->AyarlarDosyasi();
    const QString bolum = QLatin1String(GirisBolumu);
    IniYaz(ayarlar, bolum, QStringLiteral("local"), kutuMetni(m_chkLocal->isChecked()));
    IniYaz(ayarlar, bolum, QStringLiteral("PassChk"), kutuMetni(m_chkSifre->isChecked()));
    // The password itself never goes into the file; only the keyring may keep it.
    IniYaz(ayarlar, bolum, QStringLiteral("Pass"), QString());
    // Without a keyring or a user code, the keyring is left untouched.
    if (!m_kasa || m_edtKullaniciKodu->text().trimmed().isEmpty())
        return;
    // Checked stores the password typed now under this code's key; unchecked deletes any entry
    // stored for the code.
    if (m_chkSifre->isChecked())
        m_kasa->yaz(kasaAnahtari(), m_edtKullaniciSifre->text());
    else
        m_kasa->sil(kasaAnahtari());
}

void TfrmGirisEkrani::keyPressEvent(QKeyEvent* olay) {
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        // Enter on a focused button presses that button, so Enter on Vazgeç cancels instead of
        // logging in.
        if (auto* tus = qobject_cast<QPushButton*>(focusWidget())) {
            tus->click();
            return;
        }
        // In any other widget, Enter moves along the tab chain rather than submitting the form.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(olay);
}

void TfrmGirisEkrani::portKontrolu() {
    // The port check runs modally on the shared properties, and login waits until it is closed.
    TfrmTransfer pencere(*m_context.properties, this);
    pencere.exec();
}
