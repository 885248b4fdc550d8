/*
 * Fills the product information box under the result grid and guards its information text. The
 * constructor lays out the list price, the seven discount edits with their captions, both net
 * costs and a read-only memo. satiriGoster copies a grid row's money fields into the edits,
 * bilgiYukle fills the memo from a stored procedure, and duzenUygula hides a discount panel once
 * the column layout has hidden all of its edits. TBilgiMemo keeps its text from being copied or
 * dragged out.
 */
#include "catalogue/TUrunBilgiPaneli.h"

#include "catalogue/TAramaGridi.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QVBoxLayout>

// Sent with the product code bound to STOKKODU; bilgiYukle reads the BILGI column of the first
// row.
const QString TUrunBilgiPaneli::BilgiSorgusu = QStringLiteral("EXEC ap_StokBilgiMetni :STOKKODU");

TBilgiMemo::TBilgiMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("mmBilgi"));
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setContextMenuPolicy(Qt::NoContextMenu);
    QFont yazi = font();
    yazi.setBold(true);
    setFont(yazi);
}

// Every selection becomes empty data, so a copy or drag out of the memo carries nothing.
QMimeData* TBilgiMemo::createMimeDataFromSelection() const {
    // Copying and dragging both take their data from here.
    return new QMimeData;
}

// Ctrl+C and the platform's copy shortcut are swallowed before the base class sees them; every
// other key goes on as usual.
void TBilgiMemo::keyPressEvent(QKeyEvent* olay) {
    const bool ctrlC = olay->key() == Qt::Key_C && (olay->modifiers() & Qt::ControlModifier);
    if (ctrlC || olay->matches(QKeySequence::Copy)) {
        olay->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(olay);
}

// This runs on each key release in the memo and clears the whole application clipboard, not only
// text that came from the memo.
void TBilgiMemo::keyReleaseEvent(QKeyEvent* olay) {
    // Whatever reached the clipboard some other way goes again.
    if (QClipboard* pano = QGuiApplication::clipboard(); pano && !pano->text().isEmpty())
        pano->clear();
    QPlainTextEdit::keyReleaseEvent(olay);
}

namespace {

// Builds the read-only value edits used for prices and discounts. They are right-aligned, take no
// focus and are 90 px wide until iskontoBasligi resizes them.
QLineEdit* saltOkunurKutu(const QString& ad, QWidget* parent) {
    auto* kutu = new QLineEdit(parent);
    kutu->setObjectName(ad);
    kutu->setReadOnly(true);
    kutu->setFocusPolicy(Qt::NoFocus);
    kutu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kutu->setFixedWidth(90);
    return kutu;
}

// A caption above its edit.
QVBoxLayout* baslikliKutu(const QString& baslik, QLineEdit* kutu) {
    auto* duzen = new QVBoxLayout;
    duzen->setSpacing(2);
    duzen->addWidget(new QLabel(baslik));
    duzen->addWidget(kutu);
    return duzen;
}

// An empty row with a zero-margin horizontal layout; the constructor fills it later through
// layout().
QWidget* satirPaneli(const QString& ad, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(ad);
    auto* duzen = new QHBoxLayout(panel);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(4);
    return panel;
}

// A null field gives an empty edit instead of a formatted zero.
QString paraMetni(const QVariant& deger) {
    return deger.isNull() ? QString() : TSonucModeli::paraMetni(deger.toDouble());
}

} // namespace

TUrunBilgiPaneli::TUrunBilgiPaneli(QWidget* parent)
    : QGroupBox(QStringLiteral("Ürün Bilgileri (F12)"), parent) {
    setObjectName(QStringLiteral("pnlIskonto"));
    m_listeFiyati = saltOkunurKutu(QStringLiteral("edtListeFiyati"), this);
    m_netMaliyet = saltOkunurKutu(QStringLiteral("edtNetMaliyet"), this);
    m_kdvliNetMaliyet = saltOkunurKutu(QStringLiteral("edtKdvliNetMaliyet"), this);

    // Discounts 1-3 are the general ones, 4-7 the line ones; captions over the edits.
    m_pnlGenel1 = satirPaneli(QStringLiteral("pnlGenel1"), this);
    m_pnlGenel2 = satirPaneli(QStringLiteral("pnlGenel2"), this);
    m_pnlSatir1 = satirPaneli(QStringLiteral("pnlSatir1"), this);
    m_pnlSatir2 = satirPaneli(QStringLiteral("pnlSatir2"), this);
    // i=0..2 become Genel1..3 and i=3..6 become Satir1..4, since no=i-2. The seventh pair (i=6,
    // Satir4) skips the panels and sits in its own row, so its width is set after the loop.
    for (int i = 0; i < 7; ++i) {
        const bool genel = i < 3;
        const int no = genel ? i + 1 : i - 2;
        const QString ek = QString::number(no);
        m_iskontoBasliklari[i] = new QLabel(this);
        m_iskontoBasliklari[i]->setObjectName(
            (genel ? QStringLiteral("lblGenel") : QStringLiteral("lblSatir")) + ek);
        m_iskontoBasliklari[i]->setAlignment(Qt::AlignCenter);
        m_iskontolar[i] = saltOkunurKutu(
            (genel ? QStringLiteral("numGenel") : QStringLiteral("numSatir")) + ek, this);
        if (i == 6)
            continue;
        QWidget* basliklar = genel ? m_pnlGenel1 : m_pnlSatir1;
        QWidget* kutular = genel ? m_pnlGenel2 : m_pnlSatir2;
        basliklar->layout()->addWidget(m_iskontoBasliklari[i]);
        kutular->layout()->addWidget(m_iskontolar[i]);
        iskontoBasligi(i + 1, QString());
    }
    iskontoBasligi(7, QString());

    auto* genel = new QVBoxLayout;
    genel->setSpacing(2);
    genel->addWidget(m_pnlGenel1);
    genel->addWidget(m_pnlGenel2);
    auto* satir = new QVBoxLayout;
    satir->setSpacing(2);
    satir->addWidget(m_pnlSatir1);
    satir->addWidget(m_pnlSatir2);
    auto* satir4 = new QHBoxLayout;
    satir4->setSpacing(4);
    satir4->addWidget(m_iskontoBasliklari[6]);
    satir4->addWidget(m_iskontolar[6]);
    auto* satir4Kolon = new QVBoxLayout;
    satir4Kolon->addStretch(1);
    satir4Kolon->addLayout(satir4);

    m_mmBilgi = new TBilgiMemo(this);
    m_mmBilgi->setMinimumWidth(200);

    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(6, 4, 6, 6);
    duzen->setSpacing(10);
    duzen->addLayout(baslikliKutu(QStringLiteral("Liste Fiyatı"), m_listeFiyati));
    duzen->addLayout(genel);
    duzen->addLayout(satir);
    duzen->addLayout(satir4Kolon);
    duzen->addLayout(baslikliKutu(QStringLiteral("Net Maliyet"), m_netMaliyet));
    duzen->addLayout(baslikliKutu(QStringLiteral("Kdvli Net Maliyet"), m_kdvliNetMaliyet));
    duzen->addWidget(m_mmBilgi, 1);
    // The memo takes whatever height the edits leave; two lines of text at least.
    m_mmBilgi->setFixedHeight(m_listeFiyati->sizeHint().height() * 2 + 6);
}

// Numbers outside 1..7 are ignored.
void TUrunBilgiPaneli::iskontoBasligi(int sira, const QString& baslik) {
    if (sira < 1 || sira > 7)
        return;
    QLabel* etiket = m_iskontoBasliklari[sira - 1];
    QLineEdit* kutu = m_iskontolar[sira - 1];
    etiket->setText(baslik);
    // A caption and its edit stand in one column of the same width; a long name widens both.
    const int genislik = qMax(64, etiket->fontMetrics().horizontalAdvance(baslik) + 8);
    kutu->setFixedWidth(genislik);
    // The seventh caption sits beside its edit, not above it, so only its edit is sized.
    if (sira != 7)
        etiket->setFixedWidth(genislik);
}

// Any negative row clears every edit. Otherwise each field is read from the grid by name, and a
// missing or null value shows empty.
void TUrunBilgiPaneli::satiriGoster(const TAramaGridi& grid, int satir) {
    auto alan = [&](const char* ad) {
        return satir < 0 ? QString() : paraMetni(grid.deger(satir, QLatin1String(ad)));
    };
    m_listeFiyati->setText(alan("liste_fiat"));
    static const char* const oranlar[] = {"ORAN1", "ORAN2", "ORAN3", "ORAN4",
                                          "ORAN5", "ORAN6", "ORAN7"};
    for (int i = 0; i < 7; ++i)
        m_iskontolar[i]->setText(alan(oranlar[i]));
    m_netMaliyet->setText(alan("netmaliyet"));
    m_kdvliNetMaliyet->setText(alan("KDVNETMALIYET"));
}

// The counter goes up and the memo is cleared before the query runs. If the query throws, the
// attempt is still counted and the memo stays empty.
void TUrunBilgiPaneli::bilgiYukle(const QSqlDatabase& db, const QString& stokKodu) {
    ++m_bilgiSorguSayisi;
    m_mmBilgi->clear();
    TSorgu sorgu(db, BilgiSorgusu);
    // The code goes as it is: the table keeps codes in their own letters, and the single-byte
    // stand-ins for Ş, İ and Ğ would miss every product whose code has one.
    sorgu.param(QStringLiteral("STOKKODU"), stokKodu).ac();
    if (!sorgu.bos())
        m_mmBilgi->setPlainText(sorgu.alan(QStringLiteral("BILGI")).toString());
}

void TUrunBilgiPaneli::bilgiTemizle() {
    m_mmBilgi->clear();
}

// isHidden reflects only explicit hiding, so a panel stays visible while any one of its three
// edits was not hidden. The seventh edit is in neither panel and is not checked.
void TUrunBilgiPaneli::duzenUygula() {
    auto hepsiGizli = [this](int bas) {
        for (int i = bas; i < bas + 3; ++i) {
            if (!m_iskontolar[i]->isHidden())
                return false;
        }
        return true;
    };
    const bool genelGizli = hepsiGizli(0);
    m_pnlGenel1->setHidden(genelGizli);
    m_pnlGenel2->setHidden(genelGizli);
    const bool satirGizli = hepsiGizli(3);
    m_pnlSatir1->setHidden(satirGizli);
    m_pnlSatir2->setHidden(satirGizli);
}
