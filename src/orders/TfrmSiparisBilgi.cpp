/*
 * Asks for an order's shipment type and, when the bakiyeTakibi flag is set, whether its balance is
 * followed. The constructor builds the window and then reads the shipment types once for the
 * user's customer code. Each change of the combo text runs sevkSekliDegisti, which fills the
 * read-only detail and explanation boxes from the first matching row. btnTamamClick checks that a
 * choice exists before it accepts, and the caller then reads sevkSekli and bakiyeTakibi.
 */
#include "orders/TfrmSiparisBilgi.h"

#include "core/DialogService.h"
#include "core/TSorgu.h"
#include "core/uVariables.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Column indexes in the shipment model, matching the order in which each row's cells are appended.
enum TKolon { SevkTipi, Aciklama, Detay };
} // namespace

TfrmSiparisBilgi::TfrmSiparisBilgi(const QSqlDatabase& db, const TProgramUser& user,
                                   bool bakiyeTakibi, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_bakiyeTakibi(bakiyeTakibi),
      m_qrySevkSekli(new QStandardItemModel(0, 3, this)) {
    setObjectName(QStringLiteral("frmSiparisBilgi"));
    setWindowTitle(QStringLiteral("Sipariş Bilgi"));
    m_qrySevkSekli->setObjectName(QStringLiteral("qrySevkSekli"));
    m_qrySevkSekli->setHorizontalHeaderLabels(
        {QStringLiteral("Sevk Tipi"), QStringLiteral("Açıklama"), QStringLiteral("Detay")});

    m_grbBakiyeTakibi = new QGroupBox(QStringLiteral("Bakiye Takibi"), this);
    m_grbBakiyeTakibi->setObjectName(QStringLiteral("grbBakiyeTakibi"));
    m_cmbBakiyeTakibi = new QComboBox(m_grbBakiyeTakibi);
    m_cmbBakiyeTakibi->setObjectName(QStringLiteral("cmbBakiyeTakibi"));
    m_cmbBakiyeTakibi->addItem(QIcon(QStringLiteral(":/shell/icons/olumlu.svg")),
                               QStringLiteral("BAKİYE TAKİBİ VAR"), QStringLiteral("BVAR"));
    m_cmbBakiyeTakibi->addItem(QIcon(QStringLiteral(":/shell/icons/uyari.svg")),
                               QStringLiteral("BAKİYE TAKİBİ YAPILMASIN"), QStringLiteral("BYOK"));
    (new QHBoxLayout(m_grbBakiyeTakibi))->addWidget(m_cmbBakiyeTakibi);
    // The group is only hidden, and its combo always holds the BVAR item first. For that reason
    // bakiyeTakibi() checks the flag and not the combo.
    m_grbBakiyeTakibi->setVisible(m_bakiyeTakibi);

    auto* sevk = new QGroupBox(QStringLiteral("Sevk Tipi"), this);
    m_cmbSevkSekli = new QComboBox(sevk);
    m_cmbSevkSekli->setObjectName(QStringLiteral("cmbSevkSekli"));
    // The combo shows model column 0, the type, and that text is what sevkSekli returns.
    m_cmbSevkSekli->setModel(m_qrySevkSekli);
    m_cmbSevkSekli->setMaxVisibleItems(20);
    // The drop-down shows the three columns side by side, in a fixed order.
    auto* liste = new QTreeView(m_cmbSevkSekli);
    liste->setRootIsDecorated(false);
    liste->setItemsExpandable(false);
    liste->setSortingEnabled(false);
    liste->header()->setSectionsMovable(false);
    m_cmbSevkSekli->setView(liste);
    liste->setColumnWidth(SevkTipi, 200);
    liste->setColumnWidth(Aciklama, 400);
    liste->setColumnWidth(Detay, 300);
    // The column widths add up to 200+400+300 = 900, so the drop-down is at least that wide to
    // show all three.
    liste->setMinimumWidth(900);
    m_edtSonSiparis = new QLineEdit(sevk);
    m_edtSonSiparis->setObjectName(QStringLiteral("edtSonSiparis"));
    m_edtSonSiparis->setReadOnly(true);
    m_memAciklama = new QPlainTextEdit(sevk);
    m_memAciklama->setObjectName(QStringLiteral("memAciklama"));
    m_memAciklama->setReadOnly(true);
    m_memAciklama->setMaximumHeight(70);
    auto* sevkDuzeni = new QFormLayout(sevk);
    sevkDuzeni->addRow(QStringLiteral("Sevk Tipi"), m_cmbSevkSekli);
    sevkDuzeni->addRow(QStringLiteral("Son sipariş"), m_edtSonSiparis);
    sevkDuzeni->addRow(QStringLiteral("Açıklama"), m_memAciklama);

    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnTamam->setMinimumSize(90, 30);
    m_btnTamam->setDefault(true);
    connect(m_btnTamam, &QPushButton::clicked, this, &TfrmSiparisBilgi::btnTamamClick);

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(m_grbBakiyeTakibi);
    duzen->addWidget(sevk);
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(m_btnTamam);
    duzen->addLayout(tuslar);
    setMinimumWidth(460);

    // The connection is made before loading, so index changes during the load also refresh the
    // boxes. The explicit call at the end of the load covers a text that did not change.
    connect(m_cmbSevkSekli, &QComboBox::currentTextChanged, this,
            &TfrmSiparisBilgi::sevkSekliDegisti);
    // Made for one showing, so the list is read once, before the window appears.
    sevkTipleriniYukle(db, user);
    // The shipment type is the one answer the window must have.
    m_cmbSevkSekli->setFocus();
}

void TfrmSiparisBilgi::sevkTipleriniYukle(const QSqlDatabase& db, const TProgramUser& user) {
    TSorgu q(db, QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"));
    // TIP carries whether the user is a plasiyer, as plasiyerMi reports it.
    q.param(QStringLiteral("CARIKOD"), user.CariKodu)
        .param(QStringLiteral("TIP"), user.plasiyerMi());
    q.ac();
    // The rows are cleared before filling, so a second load would not add duplicates.
    m_qrySevkSekli->removeRows(0, m_qrySevkSekli->rowCount());
    for (const QSqlRecord& satir : q.satirlar()) {
        QList<QStandardItem*> hucreler;
        for (const char* ad : {"SEVK_TIPI", "SEVK_ACIKLAMA", "SEVK_DETAY"}) {
            auto* hucre = new QStandardItem(satir.value(QLatin1String(ad)).toString());
            hucre->setEditable(false);
            hucreler << hucre;
        }
        m_qrySevkSekli->appendRow(hucreler);
    }
    // With no rows, the combo becomes editable and empty. The type is then typed freely, and Tamam
    // checks the typed text.
    if (m_qrySevkSekli->rowCount() == 0) {
        m_cmbSevkSekli->setEditable(true);
        m_cmbSevkSekli->setCurrentIndex(-1);
        m_cmbSevkSekli->clearEditText();
    } else {
        // The first row is chosen at the start, and btnTamamClick refuses it, so the user has to
        // pick a later row.
        m_cmbSevkSekli->setCurrentIndex(0);
    }
    sevkSekliDegisti();
}

void TfrmSiparisBilgi::sevkSekliDegisti() {
    const QString metin = m_cmbSevkSekli->currentText();
    QString detay;
    QString aciklama;
    // Matching is by prefix, ignores case, and takes the first hit. For example, typed "AB" picks
    // "ABC" over "ABD" when "ABC" comes first. Empty text leaves both boxes empty.
    for (int i = 0; i < m_qrySevkSekli->rowCount() && !metin.isEmpty(); ++i) {
        if (m_qrySevkSekli->item(i, SevkTipi)->text().startsWith(metin, Qt::CaseInsensitive)) {
            detay = m_qrySevkSekli->item(i, Detay)->text();
            aciklama = m_qrySevkSekli->item(i, Aciklama)->text();
            break;
        }
    }
    m_edtSonSiparis->setText(detay);
    m_memAciklama->setPlainText(aciklama);
}

QString TfrmSiparisBilgi::sevkSekli() const {
    return m_cmbSevkSekli->currentText();
}

QString TfrmSiparisBilgi::bakiyeTakibi() const {
    // Returns the item data, BVAR or BYOK, not the shown text.
    return m_bakiyeTakibi ? m_cmbBakiyeTakibi->currentData().toString() : QString();
}

void TfrmSiparisBilgi::btnTamamClick() {
    // With rows, an index of 0 or -1 counts as no choice. Without rows, text of only spaces counts
    // as none.
    const bool secimYok = m_qrySevkSekli->rowCount() > 0
                              ? m_cmbSevkSekli->currentIndex() <= 0
                              : m_cmbSevkSekli->currentText().trimmed().isEmpty();
    if (secimYok) {
        MesajGoster(QStringLiteral("Lüften Sevk Şeklini seçiniz..."), TMesajTipi::Dikkat);
        return;
    }
    accept();
}
