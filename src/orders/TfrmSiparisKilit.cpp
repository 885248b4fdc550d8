/*
 * Locks or unlocks one order with a password. The kilitli argument sets the direction: "E" opens
 * the unlock window, and any other value opens the lock window. The constructor shows the order
 * number, a password box and the lock reason. btnEvetClick runs ap_SiparisKilitle or
 * ap_SiparisKilitAc, shows the server's MESAJ on success and accepts. A refusal from the server
 * keeps the window open for another try, and an error that HataKontrol takes as its own leaves the
 * slot.
 */
#include "orders/TfrmSiparisKilit.h"

#include "core/DialogService.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSiparisKilit::TfrmSiparisKilit(const QSqlDatabase& db, int siparisNo, const QString& kilitli,
                                   const QString& sebep, QWidget* parent)
    : QDialog(parent), m_db(db), m_siparisNo(siparisNo), m_fkilit(kilitli),
      m_edtSiparisNo(new QLineEdit(this)), m_edtSifre(new QLineEdit(this)),
      m_mmSebep(new QPlainTextEdit(this)),
      m_btnEvet(new QPushButton(QStringLiteral("Tamam"), this)),
      m_btnHayir(new QPushButton(QStringLiteral("İptal"), this)) {
    setObjectName(QStringLiteral("frmSiparisKilit"));
    // The comparison is exact, so an empty value or a lower-case "e" also means lock.
    const bool kilitle = m_fkilit != QLatin1String("E");
    setWindowTitle(kilitle ? QStringLiteral("Sipariş Kilitle")
                           : QStringLiteral("Sipariş Kilit Aç"));

    m_edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    m_edtSiparisNo->setText(QString::number(siparisNo));
    // The number is shown but cannot be edited, and the call uses m_siparisNo, not this text.
    m_edtSiparisNo->setEnabled(false);
    m_edtSifre->setObjectName(QStringLiteral("edtSifre"));
    // The password is masked as it is typed.
    m_edtSifre->setEchoMode(QLineEdit::Password);
    m_mmSebep->setObjectName(QStringLiteral("mmSebep"));
    m_mmSebep->setPlainText(sebep);
    m_mmSebep->setMaximumHeight(90);
    // The reason belongs to the lock: while the order is locked it is only read.
    m_mmSebep->setReadOnly(!kilitle);
    m_btnEvet->setObjectName(QStringLiteral("btnEvet"));
    m_btnEvet->setDefault(true);
    m_btnHayir->setObjectName(QStringLiteral("btnHayir"));
    m_btnHayir->setAutoDefault(false);
    for (QPushButton* t : {m_btnEvet, m_btnHayir})
        t->setMinimumSize(90, 30);
    connect(m_btnEvet, &QPushButton::clicked, this, &TfrmSiparisKilit::btnEvetClick);
    connect(m_btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    auto* alanlar = new QFormLayout;
    alanlar->addRow(QStringLiteral("Sipariş No"), m_edtSiparisNo);
    alanlar->addRow(QStringLiteral("Şifre"), m_edtSifre);
    alanlar->addRow(QStringLiteral("Kilit Sebebi"), m_mmSebep);
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(m_btnEvet);
    tuslar->addWidget(m_btnHayir);
    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(alanlar);
    duzen->addLayout(tuslar);
    setMinimumWidth(360);
    m_edtSifre->setFocus();
}

void TfrmSiparisKilit::btnEvetClick() {
    // An empty password only moves focus to the box, with no message and no call.
    if (m_edtSifre->text().isEmpty()) {
        m_edtSifre->setFocus();
        return;
    }
    // Worked out again from m_fkilit the same way as in the constructor, so the title and the call
    // always agree.
    const bool kilitle = m_fkilit != QLatin1String("E");
    TSorgu q(m_db, kilitle ? QStringLiteral("EXEC ap_SiparisKilitle :SIPARISNO,:SIFRE,:ACIKLAMA")
                           : QStringLiteral("EXEC ap_SiparisKilitAc :SIPARISNO,:SIFRE"));
    q.param(QStringLiteral("SIPARISNO"), m_siparisNo)
        .param(QStringLiteral("SIFRE"), m_edtSifre->text());
    // The reason is sent only when locking, as the box holds it at the time of the click.
    if (kilitle)
        q.param(QStringLiteral("ACIKLAMA"), m_mmSebep->toPlainText());
    try {
        q.ac();
    } catch (const EDatabaseError& hata) {
        // A lost connection is the program's to mend.
        if (HataKontrol(hata.metin()))
            throw;
        // A wrong password, or a colleague who locked or transferred the order first.
        m_edtSifre->setFocus();
        // The password is selected so that the next try replaces it.
        m_edtSifre->selectAll();
        MesajGoster(hata.metin(), TMesajTipi::Dikkat);
        return;
    }
    // An empty result set gives an empty message, which is still shown as a positive one before
    // the window closes.
    MesajGoster(q.bos() ? QString() : q.alan(QStringLiteral("MESAJ")).toString(),
                TMesajTipi::Olumlu);
    accept();
}
