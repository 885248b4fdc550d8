/*
 * Builds an edit window for one basket line: read-only product facts above, and a quantity box
 * with six discount boxes below. Nothing is saved here. btnGuncelleClick only checks the boxes and
 * accepts, and the caller then reads miktar and iskontolar. Both pass through kutuDegeri, so a box
 * left as shown gives back the line's original value at full precision. The line's record number
 * is kept so the caller can read it through fIncKeyNo.
 */
#include "orders/TfrmSepetStokGuncel.h"

#include "core/DialogService.h"
#include "core/TSonucModeli.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QLineEdit* saltOkunur(const QString& ad, const QString& metin, QWidget* ebeveyn) {
    auto* kutu = new QLineEdit(metin, ebeveyn);
    kutu->setObjectName(ad);
    kutu->setReadOnly(true);
    return kutu;
}

// Values are kept to two decimals within 0 and enFazla. A start value outside that range is
// clamped by setValue, so a stored discount of 120 shows as 100, and because 100 differs from 120,
// kutuDegeri returns 100.
QDoubleSpinBox* sayiKutusu(const QString& ad, double enFazla, double deger, QWidget* ebeveyn) {
    auto* kutu = new QDoubleSpinBox(ebeveyn);
    kutu->setObjectName(ad);
    kutu->setDecimals(2);
    kutu->setRange(0, enFazla);
    kutu->setValue(deger);
    kutu->setButtonSymbols(QAbstractSpinBox::NoButtons);
    kutu->setAlignment(Qt::AlignRight);
    kutu->setMinimumWidth(90);
    return kutu;
}

// A value typed but not accepted (a letter, an empty box) does not count as the shown number.
bool gecerli(const QDoubleSpinBox* kutu) {
    return kutu->hasAcceptableInput();
}

// The box shows two decimals: an untouched value goes back as the server sent it, not rounded.
double kutuDegeri(const QDoubleSpinBox* kutu, double ilk) {
    // The box is compared with the original rounded to two places. For example, an original of
    // 3.14159 rounds to 314/100 = 3.14, and the box shows 3.14, so 3.14159 comes back. Typing 3.15
    // returns 3.15. Retyping the shown 3.14 also returns 3.14159.
    return std::abs(kutu->value() - std::round(ilk * 100) / 100) < 1e-9 ? ilk : kutu->value();
}

} // namespace

TfrmSepetStokGuncel::TfrmSepetStokGuncel(const TSatirBilgisi& satir, bool iskontoKapali,
                                         QWidget* parent)
    : QDialog(parent), m_fIncKeyNo(satir.incKeyNo), m_ilk(satir) {
    setObjectName(QStringLiteral("frmSepetStokGuncel"));
    setWindowTitle(QStringLiteral("Stok Güncelleme"));
    // The window takes its parent's font and palette.
    setAttribute(Qt::WA_WindowPropagation);

    // The default locale sets the separators. With 'g' and 12 significant digits the balance shows
    // without trailing zeros.
    const QLocale yerel;
    auto* urun = new QGroupBox(QStringLiteral("Ürün Bilgileri"), this);
    auto* urunDuzeni = new QFormLayout(urun);
    urunDuzeni->addRow(QStringLiteral("Stok Kodu"),
                       saltOkunur(QStringLiteral("edtStokKodu"), satir.stokKodu, urun));
    urunDuzeni->addRow(QStringLiteral("Ürün Adı"),
                       saltOkunur(QStringLiteral("edtStokAdi"), satir.stokAdi, urun));
    urunDuzeni->addRow(
        QStringLiteral("Brüt Fiyatı"),
        saltOkunur(QStringLiteral("edtBrutFiyat"), TSonucModeli::paraMetni(satir.brutFiyat), urun));
    urunDuzeni->addRow(QStringLiteral("Stok Bakiye"),
                       saltOkunur(QStringLiteral("edtStokBakiye"),
                                  yerel.toString(satir.stokBakiye, 'g', 12), urun));
    urunDuzeni->addRow(
        QStringLiteral("Koli Adedi"),
        saltOkunur(QStringLiteral("edtKoliAdedi"), yerel.toString(satir.koliAdedi), urun));

    auto* siparis = new QGroupBox(QStringLiteral("Sipariş Miktarı"), this);
    auto* siparisDuzeni = new QGridLayout(siparis);
    // The quantity is capped at 9999999, and the discounts at 100.
    m_numMiktar = sayiKutusu(QStringLiteral("numMiktar"), 9999999, satir.miktar, siparis);
    siparisDuzeni->addWidget(new QLabel(QStringLiteral("Miktar"), siparis), 0, 0);
    siparisDuzeni->addWidget(m_numMiktar, 0, 1);
    for (int i = 0; i < 6; ++i) {
        m_numISK[i] = sayiKutusu(QStringLiteral("numISK%1").arg(i + 1), 100, satir.isk[i], siparis);
        // A disabled box still holds the line's value, so iskontolar returns the discounts
        // unchanged when they are locked.
        m_numISK[i]->setEnabled(!iskontoKapali);
        // Row 0 holds the quantity, and the six discounts fill three rows of two label-and-box
        // pairs. For example, i=0 goes to row 1, columns 0 and 1; i=1 to row 1, columns 2 and 3;
        // i=5 to row 3, columns 2 and 3.
        const int satirNo = 1 + i / 2;
        const int kolon = (i % 2) * 2;
        siparisDuzeni->addWidget(new QLabel(QStringLiteral("İsk %1").arg(i + 1), siparis), satirNo,
                                 kolon);
        siparisDuzeni->addWidget(m_numISK[i], satirNo, kolon + 1);
    }

    m_btnGuncelle = new QPushButton(QStringLiteral("Güncelle"), this);
    m_btnGuncelle->setObjectName(QStringLiteral("btnGuncelle"));
    m_btnGuncelle->setDefault(true);
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    // Cancel is not auto-default, so Enter in a box goes to Güncelle.
    m_btnIptal->setAutoDefault(false);
    for (QPushButton* t : {m_btnGuncelle, m_btnIptal})
        t->setMinimumSize(90, 30);
    connect(m_btnGuncelle, &QPushButton::clicked, this, &TfrmSepetStokGuncel::btnGuncelleClick);
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    tuslar->addWidget(m_btnGuncelle);
    tuslar->addWidget(m_btnIptal);

    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(urun);
    duzen->addWidget(siparis);
    duzen->addLayout(tuslar);
    setMinimumWidth(420);
    // With the quantity focused and selected, a new number can be typed straight over the old one.
    m_numMiktar->setFocus();
    m_numMiktar->selectAll();
}

double TfrmSepetStokGuncel::miktar() const {
    return kutuDegeri(m_numMiktar, m_ilk.miktar);
}

std::array<double, 6> TfrmSepetStokGuncel::iskontolar() const {
    std::array<double, 6> sonuc{};
    for (int i = 0; i < 6; ++i)
        sonuc[i] = kutuDegeri(m_numISK[i], m_ilk.isk[i]);
    return sonuc;
}

void TfrmSepetStokGuncel::btnGuncelleClick() {
    // The box itself allows 0 as its lower bound, so zero has to be refused here.
    if (!gecerli(m_numMiktar) || m_numMiktar->value() <= 0) {
        MesajGoster(QStringLiteral("Miktar sıfırdan büyük olmalıdır."), TMesajTipi::Dikkat);
        m_numMiktar->setFocus();
        return;
    }
    // The range already keeps the discounts between 0 and 100, so only an empty or unreadable
    // entry stops here, and focus moves to the first such box.
    for (QDoubleSpinBox* kutu : m_numISK) {
        if (!gecerli(kutu)) {
            MesajGoster(QStringLiteral("İskonto oranları 0 ile 100 arasında olmalıdır."),
                        TMesajTipi::Dikkat);
            kutu->setFocus();
            return;
        }
    }
    accept();
}
