/*
 * A modal message dialog that stays on top and shows one text with the picture of its kind. The
 * three kind pictures are built hidden, and hazirla sets the text and makes at most one of them
 * visible. The text can be selected with the mouse, and the copy button puts the whole text on the
 * clipboard. On every show the dialog centers itself and focuses "Tamam".
 */
#include "shell/uUyari.h"

#include "shell/Pencereler.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The picture is 56 x 56 and hidden until hazirla chooses it.
QLabel* resimEtiketi(const char* ad, const char* dosya, QWidget* parent) {
    auto* etiket = new QLabel(parent);
    etiket->setObjectName(QLatin1String(ad));
    etiket->setPixmap(QIcon(QLatin1String(dosya)).pixmap(56, 56));
    etiket->setAlignment(Qt::AlignCenter);
    etiket->setVisible(false);
    return etiket;
}
} // namespace

TfrmUyari::TfrmUyari(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // Called before the ":/shell" icons below are read.
    ShellKaynaklariniYukle();
    setObjectName(QStringLiteral("frmUyari"));
    setWindowTitle(QString());
    setFixedSize(360, 257);
    setModal(true);

    m_imgOlumlu = resimEtiketi("imgOlumlu", ":/shell/icons/olumlu.svg", this);
    m_imgDikkat = resimEtiketi("imgDikkat", ":/shell/icons/dikkat.svg", this);
    m_imgUyari = resimEtiketi("imgUyari", ":/shell/icons/uyari.svg", this);

    m_lblMesaj = new QLabel(this);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_lblMesaj->setAlignment(Qt::AlignCenter);
    m_lblMesaj->setWordWrap(true);
    m_lblMesaj->setTextFormat(Qt::PlainText);
    // The text can be selected with the mouse but not edited; plain text format keeps it literal.
    m_lblMesaj->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont yazi(QStringLiteral("Calibri"));
    yazi.setPixelSize(13);
    yazi.setBold(true);
    m_lblMesaj->setFont(yazi);

    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // Enter closes the message through accept.
    m_btnTamam->setDefault(true);
    m_btnTamam->setMinimumSize(96, 30);
    connect(m_btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    m_btnCopy = new QPushButton(this);
    m_btnCopy->setObjectName(QStringLiteral("btnCopy"));
    m_btnCopy->setIcon(QIcon(QStringLiteral(":/shell/icons/kopyala.svg")));
    m_btnCopy->setToolTip(QStringLiteral("Kopyala"));
    m_btnCopy->setFixedSize(26, 26);
    // Without autoDefault, focus on the copy button leaves Enter on "Tamam".
    m_btnCopy->setAutoDefault(false);
    connect(m_btnCopy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_lblMesaj->text()); });

    auto* resimler = new QHBoxLayout;
    resimler->addStretch();
    resimler->addWidget(m_imgOlumlu);
    resimler->addWidget(m_imgDikkat);
    resimler->addWidget(m_imgUyari);
    resimler->addStretch();

    auto* tuslar = new QHBoxLayout;
    tuslar->addWidget(m_btnCopy);
    tuslar->addStretch();
    tuslar->addWidget(m_btnTamam);
    tuslar->addStretch();
    // The 26-pixel spacing balances the 26-pixel copy button on the left, so "Tamam" stays
    // centered between equal stretches.
    tuslar->addSpacing(26);

    auto* duzen = new QVBoxLayout(this);
    duzen->addLayout(resimler);
    duzen->addWidget(m_lblMesaj, 1);
    duzen->addLayout(tuslar);
}

// Call before showing; each call replaces the text. A kind other than these three leaves every
// picture hidden.
void TfrmUyari::hazirla(const QString& metin, TMesajTipi tip) {
    m_lblMesaj->setText(metin);
    m_imgOlumlu->setVisible(tip == TMesajTipi::Olumlu);
    m_imgDikkat->setVisible(tip == TMesajTipi::Dikkat);
    m_imgUyari->setVisible(tip == TMesajTipi::Uyari);
}

void TfrmUyari::showEvent(QShowEvent* event) {
    AnaPencereyeOrtala(this);
    m_btnTamam->setFocus();
    QDialog::showEvent(event);
}
