/*
 * Shows why an order's transfer failed in a read-only box and offers to put that order back by
 * running ap_SiparisTekrarDene for its number. The constructor only builds the window.
 * btnEvetClick makes the one database call and settles the result: accept on success, reject after
 * showing a refusal, and an EDatabaseError that leaves the slot when HataKontrol takes the error
 * text as its own.
 */
#include "orders/TfrmHataAciklama.h"

#include "core/DialogService.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmHataAciklama::TfrmHataAciklama(const QSqlDatabase& db, int siparisNo, const QString& hataMetni,
                                   QWidget* parent)
    : QDialog(parent), m_db(db), m_siparisNo(siparisNo), m_mmHata(new QPlainTextEdit(this)),
      m_btnEvet(new QPushButton(QStringLiteral("Tekrar Dene"), this)),
      m_btnHayir(new QPushButton(QStringLiteral("İptal"), this)) {
    setObjectName(QStringLiteral("frmHataAciklama"));
    setWindowTitle(QStringLiteral("Hata Açıklama Ekranı"));
    m_mmHata->setObjectName(QStringLiteral("mmHata"));
    m_mmHata->setReadOnly(true);
    m_mmHata->setPlainText(hataMetni);
    m_btnEvet->setObjectName(QStringLiteral("btnEvet"));
    m_btnHayir->setObjectName(QStringLiteral("btnHayir"));
    // Cancel is the default button, so pressing Enter rejects instead of retrying.
    m_btnHayir->setDefault(true);
    for (QPushButton* t : {m_btnEvet, m_btnHayir})
        t->setMinimumSize(100, 30);
    connect(m_btnEvet, &QPushButton::clicked, this, &TfrmHataAciklama::btnEvetClick);
    connect(m_btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(m_btnEvet);
    tuslar->addWidget(m_btnHayir);
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(m_mmHata, 1);
    duzen->addLayout(tuslar);
    resize(520, 320);
}

void TfrmHataAciklama::btnEvetClick() {
    try {
        TSorgu q(m_db, QStringLiteral("EXEC ap_SiparisTekrarDene :SIPARISNO"));
        q.param(QStringLiteral("SIPARISNO"), m_siparisNo).calistir();
    } catch (const EDatabaseError& hata) {
        // A lost connection is the program's to mend.
        if (HataKontrol(hata.metin()))
            throw;
        // A colleague locked it, or it was already put back or transferred.
        MesajGoster(hata.metin(), TMesajTipi::Dikkat);
        // The caller gets the same result as from Cancel, so only accept() means the order went
        // back.
        reject();
        return;
    }
    // Reached only when the procedure ran without an error.
    accept();
}
