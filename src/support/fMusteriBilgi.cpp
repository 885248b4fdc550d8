/*
 * A read-only dialog listing a customer's name, address, province / district and phone, filled
 * once from the TProgramUser passed in. Each value sits in a read-only line edit under a buddy
 * label, and "Tamam" accepts. The dialog is centered on its first show only.
 */
#include "support/fMusteriBilgi.h"

#include "core/uVariables.h"
#include "shell/Pencereler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMusteriBilgi::TfrmMusteriBilgi(const TProgramUser& user, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    // Font and palette changes propagate to this window as they do to child widgets.
    setAttribute(Qt::WA_WindowPropagation);
    // The height 0 is raised to the layout's minimum, so only the width of 460 is really chosen.
    resize(460, 0);

    auto* duzen = new QVBoxLayout(this);
    auto kutu = [&](const char* ad, const QString& baslik, const QString& deger) {
        auto* etiket = new QLabel(baslik, this);
        auto* k = new QLineEdit(deger, this);
        k->setObjectName(QLatin1String(ad));
        k->setReadOnly(true);
        // Putting the cursor at 0 shows the start of a long value rather than its end.
        k->setCursorPosition(0);
        etiket->setBuddy(k);
        duzen->addWidget(etiket);
        duzen->addWidget(k);
        return k;
    };
    m_edtUnvan = kutu("edtUnvan", QStringLiteral("Müşteri Ünvanı"), user.Cariisim);
    m_edtAdres = kutu("edtAdres", QStringLiteral("Müşteri Adresi"), user.CariAdres);
    // Province and district are joined with " / "; when both are empty the field still shows " /
    // ".
    m_edtIlIlce = kutu("edtIlIlce", QStringLiteral("İl / İlçe"),
                       user.CariIl + QStringLiteral(" / ") + user.CariIlce);
    m_edtTelefon = kutu("edtTelefon", QStringLiteral("Telefon"), user.CariTel);

    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnTamam->setDefault(true);
    m_btnTamam->setMinimumSize(90, 30);
    connect(m_btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(m_btnTamam);
    duzen->addSpacing(6);
    duzen->addLayout(tuslar);
}

void TfrmMusteriBilgi::showEvent(QShowEvent* olay) {
    // Centering happens after the base show and only once, so a later show keeps the place the
    // user moved the window to.
    QDialog::showEvent(olay);
    if (!m_ortalandi) {
        m_ortalandi = true;
        AnaPencereyeOrtala(this);
    }
}
