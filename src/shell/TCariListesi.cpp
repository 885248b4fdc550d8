/*
 * Shows customers as cards in a list view, each card painted by a delegate from the result rows.
 * Filter buttons pick all, basket, online or search; the choice is kept in m_filtre, which
 * filtreSec sets, dugmeleriGuncelle mirrors on the buttons and CariListesiYukle turns into a query
 * whose rows fill the model. Double-clicking a card loads that customer into the user object and,
 * on success, emits cariSecildi with its code.
 */
#include "shell/TCariListesi.h"

#include "core/AramaDeseni.h"
#include "core/TAdliIslemler.h"
#include "core/TProperties.h"
#include "core/TSonucModeli.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Card geometry in pixels: inner padding, narrowest caption column and gap between lines;
// IsimSatiri is the index in KartSatirlari of the one row measured with word wrap.
constexpr int KartBosluk = 6;
constexpr int EnDarBaslik = 92;
constexpr int SatirAraligi = 2;
constexpr int IsimSatiri = 1; // the name may take several lines

// One card per customer: captions on the left, values on the right.
class TKartCizici : public QStyledItemDelegate {
public:
    explicit TKartCizici(QListView* liste) : QStyledItemDelegate(liste), m_liste(liste) {}

    void paint(QPainter* p, const QStyleOptionViewItem& secenek,
               const QModelIndex& index) const override {
        // Rows come from KartSatirlari, so a view given any other model draws nothing.
        const auto* model = qobject_cast<const TSonucModeli*>(index.model());
        if (!model)
            return;
        const auto satirlar = TCariListesi::KartSatirlari(*model, index.row());
        // The card sits 2 pixels inside the item rectangle on every side; sizeHint adds the same 4
        // pixels back.
        const QRect kart = secenek.rect.adjusted(2, 2, -2, -2);
        const bool secili = secenek.state & QStyle::State_Selected;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(secenek.palette.color(QPalette::Mid));
        p->setBrush(secili ? secenek.palette.highlight() : secenek.palette.base());
        p->drawRoundedRect(kart, 4, 4);
        p->setPen(secenek.palette.color(secili ? QPalette::HighlightedText : QPalette::Text));
        QFont kalin = secenek.font;
        kalin.setBold(true);
        const int baslik = baslikGenisligi(secenek.font);
        const int deger = degerGenisligi(kart.width(), baslik);
        // Line heights come from the same helper sizeHint uses, so the drawn lines fill exactly
        // the height that was asked for.
        const QList<int> yukseklikler = satirYukseklikleri(secenek.fontMetrics, satirlar, deger);
        int y = kart.top() + KartBosluk;
        for (int i = 0; i < satirlar.size(); ++i) {
            const int h = yukseklikler.at(i);
            p->setFont(kalin);
            // Captions are drawn bold without wrapping; values wrap within the value column.
            p->drawText(QRect(kart.left() + KartBosluk, y, baslik, h), Qt::AlignLeft | Qt::AlignTop,
                        satirlar.at(i).first);
            p->setFont(secenek.font);
            p->drawText(QRect(kart.left() + KartBosluk + baslik, y, deger, h),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, satirlar.at(i).second);
            y += h + SatirAraligi;
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& index) const override {
        const auto* model = qobject_cast<const TSonucModeli*>(index.model());
        const int baslik = baslikGenisligi(secenek.font);
        // A card spans the viewport minus the list's spacing on both sides, but never less than
        // the caption column plus 60 pixels.
        const int genislik =
            qMax(baslik + 60, m_liste->viewport()->width() - 2 * m_liste->spacing());
        if (!model)
            return QSize(genislik, 0);
        const auto satirlar = TCariListesi::KartSatirlari(*model, index.row());
        // Height is the padding above and below plus the 4 pixels of inset, then each line and its
        // gap. With a 16-pixel font and a one-line name: 12 + 4 + 5 × 18 = 106.
        int yukseklik = 2 * KartBosluk + 4;
        // Taking 4 from the width matches the card width paint gets after its 2-pixel inset.
        for (int h : satirYukseklikleri(secenek.fontMetrics, satirlar,
                                        degerGenisligi(genislik - 4, baslik)))
            yukseklik += h + SatirAraligi;
        return QSize(genislik, yukseklik);
    }

private:
    // The captions are bold: the widest one sets the column, whatever the theme's font.
    static int baslikGenisligi(const QFont& yazi) {
        QFont kalin = yazi;
        kalin.setBold(true);
        return qMax(EnDarBaslik,
                    QFontMetrics(kalin).horizontalAdvance(QStringLiteral("Vadesi Geçmiş")) + 8);
    }

    static int degerGenisligi(int kartGenisligi, int baslik) {
        // The value column keeps at least 40 pixels. Example: a 300-pixel card with a 100-pixel
        // caption column leaves 300 − 100 − 12 = 188.
        return qMax(40, kartGenisligi - baslik - 2 * KartBosluk);
    }

    static QList<int> satirYukseklikleri(const QFontMetrics& olcu,
                                         const QList<QPair<QString, QString>>& satirlar,
                                         int genislik) {
        QList<int> sonuc;
        for (int i = 0; i < satirlar.size(); ++i) {
            // Every line is one font height, except the name, which is measured wrapped in the
            // value width with an effectively unbounded height and never falls below one line.
            int h = olcu.height();
            if (i == IsimSatiri)
                h = qMax(h, olcu.boundingRect(QRect(0, 0, genislik, 100000), Qt::TextWordWrap,
                                              satirlar.at(i).second)
                                .height());
            sonuc << h;
        }
        return sonuc;
    }

    QListView* m_liste;
};

TGridTanimi kartTanimi() {
    TGridTanimi t;
    // Field names match both the query's select list and the lookups in KartSatirlari; column 0 is
    // the list view's model column.
    t.kolonlar = {{QStringLiteral("Cari Kod"), QStringLiteral("CARI_KOD"), 100, false},
                  {QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 200, false},
                  {QStringLiteral("Koşul Kodu"), QStringLiteral("KOSUL_KODU"), 80, false},
                  {QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 100, true},
                  {QStringLiteral("Vadesi Geçmiş"), QStringLiteral("GECIKME"), 100, true}};
    return t;
}

QPushButton* filtreDugmesi(const char* ad, const QString& baslik, QWidget* parent) {
    auto* tus = new QPushButton(baslik, parent);
    tus->setObjectName(QLatin1String(ad));
    // Only these buttons are checkable; Tümü stays a plain button and shows as chosen by all the
    // others being unchecked.
    tus->setCheckable(true);
    return tus;
}

} // namespace

TCariListesi::TCariListesi(TAppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_model(new TSonucModeli(kartTanimi(), this)) {
    setObjectName(QStringLiteral("pnlCari"));

    m_btnTumCari = new QPushButton(QStringLiteral("Tümü"), this);
    m_btnTumCari->setObjectName(QStringLiteral("btnTumCari"));
    m_btnSepetCari = filtreDugmesi("btnSepetCari", QStringLiteral("Sepet"), this);
    m_btnOnlineCari = filtreDugmesi("btnOnlineCari", QStringLiteral("Online"), this);
    m_edtSepetCari = new QLineEdit(this);
    m_edtSepetCari->setObjectName(QStringLiteral("edtSepetCari"));
    m_btnAraCari = filtreDugmesi("btnAraCari", QStringLiteral("Ara"), this);

    m_cvPersons = new QListView(this);
    m_cvPersons->setObjectName(QStringLiteral("cvPersons"));
    m_cvPersons->setModel(m_model);
    m_cvPersons->setModelColumn(0);
    m_cvPersons->setItemDelegate(new TKartCizici(m_cvPersons));
    m_cvPersons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cvPersons->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cvPersons->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_cvPersons->setResizeMode(QListView::Adjust);
    m_cvPersons->setSpacing(2);

    connect(m_btnTumCari, &QPushButton::clicked, this, [this] { filtreSec(TFiltre::Tumu); });
    connect(m_btnSepetCari, &QPushButton::clicked, this, [this] { filtreSec(TFiltre::Sepet); });
    connect(m_btnOnlineCari, &QPushButton::clicked, this, [this] { filtreSec(TFiltre::Online); });
    connect(m_btnAraCari, &QPushButton::clicked, this, [this] { filtreSec(TFiltre::Ara); });
    // Enter in the search box clicks Ara, so it runs the same path as the button, including the
    // button's toggle.
    connect(m_edtSepetCari, &QLineEdit::returnPressed, m_btnAraCari, &QPushButton::click);
    connect(m_cvPersons, &QListView::doubleClicked, this, &TCariListesi::kartSecildi);

    auto* filtreler = new QHBoxLayout;
    filtreler->setSpacing(2);
    filtreler->addWidget(m_btnTumCari);
    filtreler->addWidget(m_btnSepetCari);
    filtreler->addWidget(m_btnOnlineCari);
    auto* arama = new QHBoxLayout;
    arama->setSpacing(2);
    arama->addWidget(m_edtSepetCari, 1);
    arama->addWidget(m_btnAraCari);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(2, 2, 2, 2);
    duzen->addLayout(filtreler);
    duzen->addLayout(arama);
    duzen->addWidget(m_cvPersons, 1);
}

void TCariListesi::filtreSec(TFiltre filtre) {
    // Ara without text changes nothing, not even the buttons' marks.
    if (filtre == TFiltre::Ara && m_edtSepetCari->text().isEmpty()) {
        // Clicking a checkable button has already flipped its mark; this puts the marks back to
        // match the unchanged filter.
        dugmeleriGuncelle();
        return;
    }
    m_filtre = filtre;
    dugmeleriGuncelle();
    // Reloads at once for every accepted choice, including choosing the current filter again.
    CariListesiYukle();
}

void TCariListesi::dugmeleriGuncelle() {
    m_btnSepetCari->setChecked(m_filtre == TFiltre::Sepet);
    m_btnOnlineCari->setChecked(m_filtre == TFiltre::Online);
    m_btnAraCari->setChecked(m_filtre == TFiltre::Ara);
}

QString TCariListesi::SorguMetni(TFiltre filtre) {
    // WHERE 1=1 lets each filter append its condition as one more AND line.
    QStringList satirlar{
        QStringLiteral("SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,"
                       "dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
                       "from VW_CARIBAKIYE WHERE 1=1")};
    switch (filtre) {
    case TFiltre::Tumu:
        break;
    case TFiltre::Sepet:
        satirlar << QStringLiteral("AND CARI_KOD IN (SELECT CARI_KODU FROM vw_sepetli_cari)");
        break;
    case TFiltre::Ara:
        // Code and name are joined, that text and the pattern both pass through af_EngChange, and
        // LIKE compares them; the pattern comes from LikeDeseni.
        satirlar << QStringLiteral(
            "AND dbo.af_EngChange(coalesce(CARI_KOD,'') || coalesce(CARI_ISIM,''),'') "
            "LIKE dbo.af_EngChange(:ARA,'')");
        break;
    case TFiltre::Online:
        // Dealers whose login session still has its connection, as the server knows them.
        satirlar << QStringLiteral("AND CARI_KOD IN (SELECT CARI_KOD FROM vw_online_cari)");
        break;
    }
    // The lines are joined with newlines and always ordered by customer code.
    satirlar << QStringLiteral("ORDER BY CARI_KOD");
    return satirlar.join(QLatin1Char('\n'));
}

void TCariListesi::CariListesiYukle() {
    // Without properties, or with SepetRehber_HizliCari false, the list is never loaded.
    if (!m_context.properties || !m_context.properties->SepetRehber_HizliCari)
        return;
    const QSqlDatabase db = m_context.data->dbSirket();
    // A search whose text was cleared afterwards loads all customers, while m_filtre itself stays
    // Ara.
    const TFiltre filtre =
        (m_filtre == TFiltre::Ara && m_edtSepetCari->text().isEmpty()) ? TFiltre::Tumu : m_filtre;
    // The views list only the customers the session may work for.
    TSorgu q(db, SorguMetni(filtre));
    // VADE appears in every query text and ARA only in the search one, so ARA is bound only then.
    q.param(QStringLiteral("VADE"), m_vadeGecmisGun);
    if (filtre == TFiltre::Ara)
        q.param(QStringLiteral("ARA"), LikeDeseni(m_edtSepetCari->text()));
    q.ac();
    m_model->yukle(q.satirlar());
    // The list shares the product information panel's reload: it follows the current result
    // row again.
    if (m_context.islemler)
        m_context.islemler->calistir(QStringLiteral("UrunBilgisiniYenile"));
}

// The caption and value pairs come in a fixed order; the name must stay second because IsimSatiri
// points at it, and both paint and sizeHint follow this list.
QList<QPair<QString, QString>> TCariListesi::KartSatirlari(const TSonucModeli& model, int satir) {
    auto para = [&](const char* alan) {
        const QVariant v = model.deger(satir, QLatin1String(alan));
        // A null amount shows as an empty value rather than as zero.
        return v.isNull() ? QString() : ParaMetni(v.toDouble());
    };
    auto metin = [&](const char* alan) {
        return model.deger(satir, QLatin1String(alan)).toString();
    };
    return {{QStringLiteral("Cari Kod"), metin("CARI_KOD")},
            {QStringLiteral("Cari İsim"), metin("CARI_ISIM")},
            {QStringLiteral("Koşul Kodu"), metin("KOSUL_KODU")},
            {QStringLiteral("Bakiye"), para("BAKIYE")},
            {QStringLiteral("Vadesi Geçmiş"), para("GECIKME")}};
}

QString TCariListesi::ParaMetni(double tutar) {
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    // Turkish grouping and decimal marks with two decimals: 1234.5 becomes 1.234,50.
    return turkce.toString(tutar, 'f', 2);
}

void TCariListesi::kartSecildi(const QModelIndex& index) {
    // An invalid index, or a context missing user or data, does nothing; so does a row without a
    // code.
    if (!index.isValid() || !m_context.user || !m_context.data)
        return;
    const QString kod = m_model->deger(index.row(), QStringLiteral("CARI_KOD")).toString();
    if (kod.isEmpty())
        return;
    // cariSecildi is emitted only when MusteriYukle reports success.
    if (m_context.user->MusteriYukle(m_context.data->dbSirket(), kod))
        emit cariSecildi(kod);
}
