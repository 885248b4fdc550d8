/*
 * Edits the session user's column layout (TKolonDuzeni) in a tool dialog. The constructor builds a
 * two-column grid with one row per flag that has a settings row name, plus the caption and
 * multiplier fields. Nothing is read from the database until the first showEvent calls yukle.
 * Ticking a visible row writes its flag into m_duzen at once. Kaydet copies the fields and the
 * visible ticks again, then TKolonDuzeni::Kaydet writes them and accept closes the dialog.
 */
#include "shell/TfrmKolonAyar.h"

#include "core/TProperties.h"
#include "core/uVariables.h"
#include "shell/Pencereler.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int BaslikGenisligi = 123;
constexpr int DegerGenisligi = 40;

// Two decimals, no up/down buttons and thousands separators shown; the range spans nine integer
// digits on either side of zero.
QDoubleSpinBox* carpanKutusu(const char* ad, QWidget* ust) {
    auto* kutu = new QDoubleSpinBox(ust);
    kutu->setObjectName(QLatin1String(ad));
    kutu->setDecimals(2);
    kutu->setRange(-999999999.99, 999999999.99);
    kutu->setGroupSeparatorShown(true);
    kutu->setButtonSymbols(QAbstractSpinBox::NoButtons);
    kutu->setAlignment(Qt::AlignRight);
    return kutu;
}

// Number 1..7 picks IskKolon1..7. Without settings, or outside that range, it gives an empty
// caption, and the caller then keeps the current one.
QString iskontoBasligi(const TProperties* ayarlar, int no) {
    if (!ayarlar)
        return {};
    const QString adlar[] = {ayarlar->IskKolon1, ayarlar->IskKolon2, ayarlar->IskKolon3,
                             ayarlar->IskKolon4, ayarlar->IskKolon5, ayarlar->IskKolon6,
                             ayarlar->IskKolon7};
    return no >= 1 && no <= 7 ? adlar[no - 1] : QString();
}

} // namespace

TfrmKolonAyar::TfrmKolonAyar(const QSqlDatabase& db, const TProperties* ayarlar, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_db(db), m_ayarlar(ayarlar) {
    setObjectName(QStringLiteral("frmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));

    m_izgara = new QTableWidget(this);
    m_izgara->setObjectName(QStringLiteral("kategori_ek_bilgiler"));
    m_izgara->setColumnCount(2);
    m_izgara->horizontalHeader()->hide();
    m_izgara->verticalHeader()->hide();
    m_izgara->setColumnWidth(0, BaslikGenisligi);
    m_izgara->setColumnWidth(1, DegerGenisligi);
    m_izgara->horizontalHeader()->setStretchLastSection(true);
    m_izgara->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited; only the check state of column 1 changes, by clicking.
    m_izgara->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_izgara->verticalHeader()->setDefaultSectionSize(20);
    // Tab navigation is off and the event filter is installed, so Tab, Return and Enter move to
    // the next visible row instead.
    m_izgara->setTabKeyNavigation(false);
    m_izgara->installEventFilter(this);
    satirlariDoldur();

    auto* grup = new QGroupBox(QStringLiteral("Sizin Fiyatınız"), this);
    grup->setObjectName(QStringLiteral("grpSizinFiyatiniz"));
    auto* form = new QFormLayout(grup);
    m_edtBaslik = new QLineEdit(grup);
    m_edtBaslik->setObjectName(QStringLiteral("edtBaslik"));
    m_numCarpan = carpanKutusu("numCarpan", grup);
    m_numIskCarpan = carpanKutusu("numIskCarpan", grup);
    m_edtStokDurum = new QLineEdit(grup);
    m_edtStokDurum->setObjectName(QStringLiteral("edtStokDurum"));
    m_edtStokDurum->setReadOnly(true);
    form->addRow(QStringLiteral("Başlık Adı"), m_edtBaslik);
    form->addRow(QStringLiteral("Çarpan"), m_numCarpan);
    form->addRow(QStringLiteral("İsk. Çarpan"), m_numIskCarpan);
    form->addRow(QStringLiteral("Stok Durumu"), m_edtStokDurum);

    m_btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    m_btnKaydet->setObjectName(QStringLiteral("btnSepeteEkle"));
    // Without auto-default, Enter in the fields does not press Kaydet or İptal.
    m_btnKaydet->setAutoDefault(false);
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    m_btnIptal->setAutoDefault(false);
    // Errors of the save reach the program's handler; the window then stays open.
    connect(m_btnKaydet, &QPushButton::clicked, this, &TfrmKolonAyar::Kaydet);
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(m_btnKaydet);
    tuslar->addWidget(m_btnIptal);

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(m_izgara, 1);
    duzen->addWidget(grup);
    duzen->addLayout(tuslar);
    resize(260, 840);
}

void TfrmKolonAyar::satirlariDoldur() {
    QList<TKolonBayragi> satirlar;
    for (const TKolonBayragi& b : TKolonDuzeni::bayraklar()) {
        if (!b.ayarSatiri.isEmpty())
            satirlar << b;
    }
    m_izgara->setRowCount(satirlar.size());
    // Both cells carry the row name and the flag name, so either cell can be looked up without the
    // other.
    for (int i = 0; i < satirlar.size(); ++i) {
        const TKolonBayragi& b = satirlar.at(i);
        auto* baslik = new QTableWidgetItem(b.baslik);
        baslik->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* deger = new QTableWidgetItem;
        deger->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        deger->setCheckState(Qt::Unchecked);
        for (QTableWidgetItem* oge : {baslik, deger}) {
            oge->setData(SatirAdiRol, b.ayarSatiri);
            oge->setData(BayrakRol, b.alan);
        }
        m_izgara->setItem(i, 0, baslik);
        m_izgara->setItem(i, 1, deger);
    }
    // A tick is the row's value at once.
    connect(m_izgara, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* oge) {
        // Changes in column 0 (the captions set in yukle) and in hidden, locked rows must not
        // reach m_duzen.
        if (oge->column() != 1 || m_izgara->isRowHidden(oge->row()))
            return;
        m_duzen.setBayrak(oge->data(BayrakRol).toString(),
                          oge->checkState() == Qt::Checked ? 1 : 0);
    });
}

void TfrmKolonAyar::yukle() {
    // Set before reading, so showEvent does not load again on later showings.
    m_yuklendi = true;
    for (int i = 0; i < m_izgara->rowCount(); ++i) {
        const QString satir = m_izgara->item(i, 0)->data(SatirAdiRol).toString();
        // A row named st_isk<n> shows the settings' caption for discount column n: 'st_isk3' gives
        // mid(6) = '3' and so IskKolon3.
        if (satir.startsWith(QLatin1String("st_isk"))) {
            const QString ad = iskontoBasligi(m_ayarlar, satir.mid(6).toInt());
            if (!ad.isEmpty())
                m_izgara->item(i, 0)->setText(ad);
        }
    }
    m_duzen = TKolonDuzeni::Oku(m_db);
    m_edtBaslik->setText(m_duzen.baslik);
    m_numCarpan->setValue(m_duzen.carpan);
    m_numIskCarpan->setValue(m_duzen.iskCarpan);
    // Blocks itemChanged, so filling in the ticks does not call setBayrak with the values just
    // read.
    const QSignalBlocker sessiz(m_izgara);
    for (int i = 0; i < m_izgara->rowCount(); ++i) {
        QTableWidgetItem* deger = m_izgara->item(i, 1);
        // Flag value 2 hides the row, 1 ticks it, and any other value leaves it unticked.
        const int bayrak = m_duzen.bayrak(deger->data(BayrakRol).toString());
        // A locked flag is not offered and stays as it is.
        m_izgara->setRowHidden(i, bayrak == 2);
        deger->setCheckState(bayrak == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmKolonAyar::showEvent(QShowEvent* olay) {
    if (!m_yuklendi)
        yukle();
    AnaPencereyeOrtala(this);
    QDialog::showEvent(olay);
}

void TfrmKolonAyar::Kaydet() {
    // The ticks are copied again so m_duzen matches the grid even without itemChanged. Hidden rows
    // are skipped, so locked flags keep the value that was read.
    m_duzen.baslik = m_edtBaslik->text();
    m_duzen.carpan = m_numCarpan->value();
    m_duzen.iskCarpan = m_numIskCarpan->value();
    for (int i = 0; i < m_izgara->rowCount(); ++i) {
        if (m_izgara->isRowHidden(i))
            continue;
        const QTableWidgetItem* deger = m_izgara->item(i, 1);
        m_duzen.setBayrak(deger->data(BayrakRol).toString(),
                          deger->checkState() == Qt::Checked ? 1 : 0);
    }
    m_duzen.Kaydet(m_db);
    accept();
}

void TfrmKolonAyar::sonrakiSatir() {
    int satir = m_izgara->currentRow();
    // Starts one past the current row and skips hidden rows: from row 2, with rows 3 and 4 hidden,
    // it lands on 5. Past the last row the current cell stays; with no current row (-1) the search
    // starts at 0.
    do {
        ++satir;
    } while (satir < m_izgara->rowCount() && m_izgara->isRowHidden(satir));
    if (satir < m_izgara->rowCount())
        m_izgara->setCurrentCell(satir, 1);
}

bool TfrmKolonAyar::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == m_izgara && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        // Only these three keys are consumed on the grid; every other key and every other watched
        // object goes to the normal handling.
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter || tus == Qt::Key_Tab) {
            sonrakiSatir();
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}
