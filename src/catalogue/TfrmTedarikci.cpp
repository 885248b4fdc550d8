/*
 * Shows every distinct brand as a card in a wrapping left-to-right list and returns the clicked
 * one through accept. Brands are read once in the constructor, in Turkish collation, and a
 * delegate paints each as a rounded card of fixed width. Letter and digit keys on the list or the
 * cancel button are caught by an event filter and jump to the first brand with that beginning, in
 * place of the view's own type-ahead. A click or activation stores the brand and accepts; Cancel
 * rejects and leaves the choice empty.
 */
#include "catalogue/TfrmTedarikci.h"

#include "core/TSorgu.h"
#include "shell/Pencereler.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// In Turkish order like the supplier combo (ap_Marka): Ç after C, Ş after S, İ after I.
const QString TfrmTedarikci::MarkaSorgusu =
    QStringLiteral("select MARKA from VW_LISTE where MARKA is not null and MARKA <> '' "
                   "group by MARKA order by MARKA collate \"tr-x-icu\"");

namespace {

// Used by the delegate's size hint and by the starting dialog width, so the two stay in step.
constexpr int KartGenisligi = 120;

// A brand as a card; the selected one in the highlight colour with white text.
class TKartCizici : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* ressam, const QStyleOptionViewItem& secenek,
               const QModelIndex& index) const override {
        // The 2px inset leaves a gap between neighbouring cards on top of the view's spacing.
        const QRect kart = secenek.rect.adjusted(2, 2, -2, -2);
        const bool secili = secenek.state & QStyle::State_Selected;
        const QPalette& renkler = secenek.palette;
        ressam->save();
        ressam->setRenderHint(QPainter::Antialiasing);
        ressam->setPen(renkler.color(QPalette::Mid));
        ressam->setBrush(secili ? renkler.color(QPalette::Highlight)
                                : renkler.color(QPalette::Base));
        // The half-pixel inset puts the antialiased one-pixel border on pixel centres.
        ressam->drawRoundedRect(QRectF(kart).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        ressam->setPen(secili ? QColor(Qt::white) : renkler.color(QPalette::Text));
        const QString metin = index.data().toString();
        const QRect yazi = kart.adjusted(6, 0, -6, 0);
        ressam->drawText(yazi, Qt::AlignCenter | Qt::TextWordWrap,
                         secenek.fontMetrics.elidedText(metin, Qt::ElideRight, yazi.width() * 2));
        ressam->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex&) const override {
        // Two text lines plus 14px of padding; for example, a 16px line height gives cards 46px
        // high.
        return QSize(KartGenisligi, secenek.fontMetrics.height() * 2 + 14);
    }
};

} // namespace

TfrmTedarikci::TfrmTedarikci(const QSqlDatabase& db, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_kartlar(new QListView(this)),
      m_model(new QStringListModel(this)) {
    setObjectName(QStringLiteral("frmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    setCursor(Qt::PointingHandCursor);

    m_kartlar->setObjectName(QStringLiteral("grdTedarikDBCardView"));
    m_kartlar->setModel(m_model);
    m_kartlar->setItemDelegate(new TKartCizici(m_kartlar));
    m_kartlar->setViewMode(QListView::ListMode);
    m_kartlar->setFlow(QListView::LeftToRight);
    m_kartlar->setWrapping(true);
    m_kartlar->setResizeMode(QListView::Adjust);
    m_kartlar->setUniformItemSizes(true);
    m_kartlar->setSpacing(2);
    m_kartlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_kartlar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_kartlar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_kartlar->setMouseTracking(true);
    m_kartlar->installEventFilter(this);
    connect(m_kartlar, &QListView::clicked, this, &TfrmTedarikci::kartTiklandi);
    connect(m_kartlar, &QListView::activated, this, &TfrmTedarikci::kartTiklandi);

    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    iptal->setAutoDefault(false);
    iptal->installEventFilter(this);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch(1);
    tuslar->addWidget(iptal);
    auto* duzen = new QVBoxLayout(this);
    duzen->addWidget(m_kartlar, 1);
    duzen->addLayout(tuslar);
    // Room for six cards a row: 6 × (120 + 4) + 40 = 784px wide.
    resize(6 * (KartGenisligi + 4) + 40, 420);

    TSorgu sorgu(db, MarkaSorgusu);
    sorgu.ac();
    QStringList markalar;
    markalar.reserve(sorgu.kayitSayisi());
    // Column 0 is MARKA, the only column the query selects.
    for (const QSqlRecord& satir : sorgu.satirlar())
        markalar << satir.value(0).toString();
    m_model->setStringList(markalar);
}

QStringList TfrmTedarikci::markalar() const {
    return m_model->stringList();
}

QString TfrmTedarikci::gecerliMarka() const {
    return m_kartlar->currentIndex().data().toString();
}

bool TfrmTedarikci::harfeGit(const QString& bas) {
    if (bas.isEmpty())
        return false;
    const QStringList liste = m_model->stringList();
    for (int i = 0; i < liste.size(); ++i) {
        // A linear scan, so the first match in the query's Turkish order wins; the match is
        // case-sensitive, which is why the filter upper-cases typed letters.
        if (liste.at(i).startsWith(bas, Qt::CaseSensitive)) {
            const QModelIndex index = m_model->index(i);
            m_kartlar->setCurrentIndex(index);
            m_kartlar->scrollTo(index);
            return true;
        }
    }
    return false;
}

void TfrmTedarikci::showEvent(QShowEvent* olay) {
    QDialog::showEvent(olay);
    AnaPencereyeOrtala(this);
    // Focus on the list so typed letters reach the filter at once.
    m_kartlar->setFocus();
}

bool TfrmTedarikci::eventFilter(QObject* nesne, QEvent* olay) {
    // Both press and release of a letter are swallowed, so the view never sees them; the jump
    // happens once, on release.
    if (olay->type() == QEvent::KeyPress || olay->type() == QEvent::KeyRelease) {
        auto* tus = static_cast<QKeyEvent*>(olay);
        QString harf;
        if ((tus->key() >= Qt::Key_A && tus->key() <= Qt::Key_Z) ||
            (tus->key() >= Qt::Key_0 && tus->key() <= Qt::Key_9))
            harf = QChar(tus->key());
        else if (tus->text().size() == 1 && tus->text().at(0).isLetter())
            harf = QLocale(QLocale::Turkish).toUpper(tus->text());
        // With Ctrl or Alt held, the key passes on, so shortcuts keep working.
        const bool komut = tus->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (!harf.isEmpty() && !komut) {
            // The view's own type-ahead would fight the one-letter jump.
            if (olay->type() == QEvent::KeyRelease)
                harfeGit(harf);
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

void TfrmTedarikci::kartTiklandi(const QModelIndex& index) {
    if (!index.isValid())
        return;
    m_secilenMarka = index.data().toString();
    accept();
}
