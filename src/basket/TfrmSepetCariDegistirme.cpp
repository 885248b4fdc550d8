/*
 * Moves the basket's rows from one customer to another in a dialog. The user types the new code or
 * picks it from the lookup; leaving the box checks it against VW_CARI and shows the name, and a
 * failed check puts the focus back. Değiştir refuses an empty or unchanged code, asks for
 * confirmation, runs ap_SepetCariDegisim with the old and new codes, the representative code and
 * the scope, and then accepts with the AKTARILAN count kept in m_aktarilan.
 */
#include "basket/TfrmSepetCariDegistirme.h"

#include "core/DialogService.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "core/uVariables.h"
#include "shell/URehber.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString YeniKodGerekli = QStringLiteral("Yeni cari Kod girmelisiniz.");

QLineEdit* kutu(QWidget* sahip, const char* ad, bool saltOkunur) {
    auto* k = new QLineEdit(sahip);
    k->setObjectName(QLatin1String(ad));
    k->setReadOnly(saltOkunur);
    return k;
}

} // namespace

TfrmSepetCariDegistirme::TfrmSepetCariDegistirme(const QSqlDatabase& db, const TProgramUser& user,
                                                 const QString& cariKod, const QString& cariIsim,
                                                 bool tumSepet, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_db(db), m_user(user), m_fCariKod(cariKod), m_fCariIsim(cariIsim),
      m_fTumSepet(tumSepet) {
    setObjectName(QStringLiteral("frmSepetCariDegistirme"));
    setWindowTitle(QStringLiteral("Sepette seçili ürünleri Farklı Cariye Aktarma"));

    auto* mevcut = new QGroupBox(QStringLiteral("Sepet Cari Bilgileri"), this);
    m_txtCariKod = kutu(mevcut, "txtCariKod", true);
    m_txtCariIsim = kutu(mevcut, "txtCariIsim", true);
    m_txtCariKod->setText(m_fCariKod);
    m_txtCariIsim->setText(m_fCariIsim);
    m_txtCariIsim->setCursorPosition(0);
    auto* mevcutDuzen = new QGridLayout(mevcut);
    mevcutDuzen->addWidget(new QLabel(QStringLiteral("Cari Kod"), mevcut), 0, 0);
    mevcutDuzen->addWidget(m_txtCariKod, 0, 1);
    mevcutDuzen->addWidget(new QLabel(QStringLiteral("Cari İsim"), mevcut), 1, 0);
    mevcutDuzen->addWidget(m_txtCariIsim, 1, 1, 1, 2);

    auto* yeni = new QGroupBox(QStringLiteral("Değiştirilecek Cari Bilgiler"), this);
    m_txtyeniCariKod = kutu(yeni, "txtyeniCariKod", false);
    m_txtyeniCariisim = kutu(yeni, "txtyeniCariisim", true);
    m_txtyeniCariisim->setFocusPolicy(Qt::NoFocus);
    m_btnRehber = new QPushButton(QStringLiteral("..."), yeni);
    m_btnRehber->setObjectName(QStringLiteral("btnRehber"));
    m_btnRehber->setAutoDefault(false);
    m_btnRehber->setFixedWidth(32);
    auto* yeniDuzen = new QGridLayout(yeni);
    yeniDuzen->addWidget(new QLabel(QStringLiteral("Cari Kod"), yeni), 0, 0);
    yeniDuzen->addWidget(m_txtyeniCariKod, 0, 1);
    yeniDuzen->addWidget(m_btnRehber, 0, 2);
    yeniDuzen->addWidget(new QLabel(QStringLiteral("Cari İsim"), yeni), 1, 0);
    yeniDuzen->addWidget(m_txtyeniCariisim, 1, 1, 1, 2);
    // Lets eventFilter see the new code box lose focus.
    m_txtyeniCariKod->installEventFilter(this);

    m_btnEvet = new QPushButton(QStringLiteral("Değiştir"), this);
    m_btnEvet->setObjectName(QStringLiteral("btnEvet"));
    m_btnHayir = new QPushButton(QStringLiteral("İptal"), this);
    m_btnHayir->setObjectName(QStringLiteral("btnHayir"));
    // Neither İptal nor the lookup button takes Enter as an auto-default button.
    m_btnHayir->setAutoDefault(false);
    for (QPushButton* t : {m_btnEvet, m_btnHayir})
        t->setMinimumSize(90, 30);
    connect(m_btnEvet, &QPushButton::clicked, this, &TfrmSepetCariDegistirme::btnEvetClick);
    connect(m_btnHayir, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnRehber, &QPushButton::clicked, this, &TfrmSepetCariDegistirme::btnRehberClick);

    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(m_btnEvet);
    tuslar->addWidget(m_btnHayir);
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(mevcut);
    duzen->addWidget(yeni);
    duzen->addLayout(tuslar);
    resize(460, 0);
    m_txtyeniCariKod->setFocus(Qt::OtherFocusReason);
}

// The name is cleared first, so a failed check leaves it empty; it returns false for an empty or
// unknown code, and with CariPlasiyerKodu set the code must also belong to that representative.
bool TfrmSepetCariDegistirme::YeniCariKontrol() {
    const QString kod = m_txtyeniCariKod->text().trimmed();
    m_txtyeniCariisim->clear();
    if (kod.isEmpty())
        return false;
    // The view lists only the customers the session may work for.
    QString metin =
        QStringLiteral("SELECT CARI_KOD,CARI_ISIM FROM VW_CARI WHERE CARI_KOD=:CARIKOD");
    const bool plasiyerli = !m_user.CariPlasiyerKodu.isEmpty();
    if (plasiyerli)
        metin += QStringLiteral("\nAND PLASIYER_KODU =:PLASIYERKODU");
    TSorgu sorgu(m_db, metin);
    sorgu.param(QStringLiteral("CARIKOD"), kod);
    if (plasiyerli)
        sorgu.param(QStringLiteral("PLASIYERKODU"), m_user.CariPlasiyerKodu);
    sorgu.ac();
    if (sorgu.bos())
        return false;
    m_txtyeniCariisim->setText(sorgu.alan(QStringLiteral("CARI_ISIM")).toString());
    m_txtyeniCariisim->setCursorPosition(0);
    return true;
}

void TfrmSepetCariDegistirme::btnEvetClick() {
    const QString yeni = m_txtyeniCariKod->text().trimmed();
    // Moving the basket to the customer it already belongs to is refused like an empty code.
    if (yeni.isEmpty() || yeni == m_fCariKod) {
        MesajGoster(YeniKodGerekli, TMesajTipi::Dikkat);
        koduOdakla();
        return;
    }
    if (!OnayAl(QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...")))
        return;
    TSorgu aktar(m_db, QStringLiteral("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,"
                                      ":PLASIYERKODU,:TumSepet"));
    aktar.param(QStringLiteral("EskiCariKod"), m_fCariKod)
        .param(QStringLiteral("YeniCariKod"), yeni)
        .param(QStringLiteral("PLASIYERKODU"), m_user.KullaniciKodu)
        .param(QStringLiteral("TumSepet"), m_fTumSepet);
    // A database error that HataKontrol does not take is shown, and the dialog stays open for
    // another try.
    try {
        aktar.ac();
    } catch (const EDatabaseError& hata) {
        // A lost connection goes to the program's handler, which reconnects.
        if (HataKontrol(hata.metin()))
            throw;
        MesajGoster(hata.metin(), TMesajTipi::Dikkat);
        return;
    }
    // An empty result counts as 0 rows moved.
    m_aktarilan = aktar.bos() ? 0 : aktar.alan(QStringLiteral("AKTARILAN")).toInt();
    accept();
}

void TfrmSepetCariDegistirme::btnRehberClick() {
    QString kod;
    // The lookup's source lists only the customers the session may work for.
    if (!TRehber::RehberCreate(TRehberListType::rbCari, kod, {}, m_db))
        return;
    m_txtyeniCariKod->setText(kod);
    // The chosen customer's name shows at once, not only after the box is left.
    YeniCariKontrol();
}

bool TfrmSepetCariDegistirme::eventFilter(QObject* nesne, QEvent* olay) {
    // Checks the code only when the focus really leaves the box, and never when it goes to İptal;
    // a failed check takes the focus back.
    if (nesne == m_txtyeniCariKod && olay->type() == QEvent::FocusOut) {
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(olay)->reason();
        // Another window taking the focus (the lookup, a message) is not leaving the box, and
        // cancelling needs no check.
        const bool ayrildi = neden == Qt::TabFocusReason || neden == Qt::BacktabFocusReason ||
                             neden == Qt::MouseFocusReason || neden == Qt::ShortcutFocusReason ||
                             neden == Qt::OtherFocusReason;
        if (ayrildi && QApplication::focusWidget() != m_btnHayir && !YeniCariKontrol())
            koduOdakla();
    }
    return QDialog::eventFilter(nesne, olay);
}

// The zero timer sets the focus after the current focus change has finished.
void TfrmSepetCariDegistirme::koduOdakla() {
    // Taking the focus back inside its own focus-out would fight the widget giving it away.
    QTimer::singleShot(0, this, [this] { m_txtyeniCariKod->setFocus(Qt::OtherFocusReason); });
}
