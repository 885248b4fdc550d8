/*
 * Maps the coded values of product-row cells to SVG resource names and turns those names into
 * pixmaps drawn into grid cells. The name functions are plain lookups that give an empty name for
 * an unknown value. resim registers the resources on first use, renders the SVG at the asked
 * height and screen ratio, and keeps each result in a static cache. ciz fits that pixmap into a
 * cell, asking resim again at a smaller height when the picture is too wide.
 */
#include "urun/TDurumIkonlari.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

static void katalogKaynaklari() {
    Q_INIT_RESOURCE(urun);
}

void TDurumIkonlari::kaynaklariYukle() {
    // A function-local static is initialised once, so only the first call registers the resources;
    // the comma expression lets the call produce a bool to store.
    static const bool yuklendi = (katalogKaynaklari(), true);
    Q_UNUSED(yuklendi);
}

// Spaces and letter case are ignored, so " 3yol " finds durum_3yol; any other code gives an empty
// name, which resim turns into a null pixmap.
QString TDurumIkonlari::durumAdi(const QString& kod) {
    static const QHash<QString, QString> adlar{
        {QStringLiteral("1VAR"), QStringLiteral("durum_1var")},
        {QStringLiteral("5YOK"), QStringLiteral("durum_5yok")},
        {QStringLiteral("2KRT"), QStringLiteral("durum_2krt")},
        {QStringLiteral("3YOL"), QStringLiteral("durum_3yol")},
        {QStringLiteral("4SU"), QStringLiteral("durum_4su")},
        {QStringLiteral("3ARA"), QStringLiteral("durum_3ara")},
        {QStringLiteral("3MAL"), QStringLiteral("durum_3mal")},
        {QStringLiteral("3TOP"), QStringLiteral("durum_3top")}};
    return adlar.value(kod.trimmed().toUpper());
}

// The filter codes reuse the status pictures, except S4, which has its own durum_s4 instead of
// durum_4su.
QString TDurumIkonlari::filtreAdi(const QString& filtreKodu) {
    static const QHash<QString, QString> adlar{
        {QStringLiteral("S1"), QStringLiteral("durum_1var")},
        {QStringLiteral("S2"), QStringLiteral("durum_2krt")},
        {QStringLiteral("S3"), QStringLiteral("durum_3yol")},
        {QStringLiteral("S4"), QStringLiteral("durum_s4")},
        {QStringLiteral("S5"), QStringLiteral("durum_5yok")},
        {QStringLiteral("S6"), QStringLiteral("durum_3ara")},
        {QStringLiteral("S7"), QStringLiteral("durum_3mal")},
        {QStringLiteral("S8"), QStringLiteral("durum_3top")}};
    return adlar.value(filtreKodu.trimmed().toUpper());
}

// Only these fourteen strings have a picture; the code is trimmed but otherwise compared exactly,
// so "21" gives an empty name.
QString TDurumIkonlari::stokIkonAdi(const QString& kod) {
    static const QStringList kodlar{
        QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),   QStringLiteral("4"),
        QStringLiteral("12"),  QStringLiteral("13"),  QStringLiteral("14"),  QStringLiteral("23"),
        QStringLiteral("24"),  QStringLiteral("34"),  QStringLiteral("123"), QStringLiteral("124"),
        QStringLiteral("234"), QStringLiteral("1234")};
    const QString k = kod.trimmed();
    return kodlar.contains(k) ? QStringLiteral("stok_") + k : QString();
}

QString TDurumIkonlari::muadilAdi(const QString& kod, bool muadilVarYok) {
    const QString k = kod.trimmed();
    if (k != QLatin1String("1") && k != QLatin1String("2"))
        return {};
    if (!muadilVarYok)
        return QStringLiteral("muadil");
    return k == QLatin1String("1") ? QStringLiteral("muadil_var") : QStringLiteral("muadil_yok");
}

QString TDurumIkonlari::kampanyaAdi(int kampanya) {
    if (kampanya == 1)
        return QStringLiteral("kampanya_net");
    if (kampanya == 2)
        return QStringLiteral("kampanya_yuzde");
    return {};
}

// The key joins name, height and ratio, e.g. "not@16x2", so each combination is rendered only
// once.
QPixmap TDurumIkonlari::resim(const QString& ad, int yukseklik, qreal oran) {
    if (ad.isEmpty() || yukseklik <= 0)
        return {};
    kaynaklariYukle();
    static QHash<QString, QPixmap> onbellek;
    const QString anahtar = ad + QLatin1Char('@') + QString::number(yukseklik) + QLatin1Char('x') +
                            QString::number(oran);
    auto bulunan = onbellek.constFind(anahtar);
    if (bulunan != onbellek.constEnd())
        return *bulunan;
    const QString dosya = QStringLiteral(":/urun/icons/%1.svg").arg(ad);
    QPixmap sonuc;
    QSvgRenderer cizici;
    // A missing or unloadable file still stores a null pixmap under its key, so later calls return
    // it without touching the file.
    if (QFile::exists(dosya) && cizici.load(dosya)) {
        const QSize dogal = cizici.defaultSize();
        // The width keeps the SVG's proportions: a 32x16 default size at height 16 gives 16*32/16
        // = 32. An SVG without a height is drawn square.
        const int genislik =
            dogal.height() > 0 ? qMax(1, yukseklik * dogal.width() / dogal.height()) : yukseklik;
        sonuc = QPixmap(QSize(genislik, yukseklik) * oran);
        sonuc.fill(Qt::transparent);
        QPainter p(&sonuc);
        p.setRenderHint(QPainter::Antialiasing);
        cizici.render(&p);
        p.end();
        sonuc.setDevicePixelRatio(oran);
    }
    onbellek.insert(anahtar, sonuc);
    return sonuc;
}

void TDurumIkonlari::ciz(QPainter* boyayici, const QRect& hucre, const QString& ad, int yukseklik,
                         Qt::Alignment hizalama) {
    if (ad.isEmpty() || hucre.isEmpty())
        return;
    const qreal oran = boyayici->device() ? boyayici->device()->devicePixelRatioF() : 1.0;
    // The height is capped at 2 less than the cell's, so a cell 2 or fewer pixels high gets a null
    // pixmap and nothing is drawn.
    QPixmap resmi = resim(ad, qMin(yukseklik, hucre.height() - 2), oran);
    if (resmi.isNull())
        return;
    QSizeF boyut = resmi.deviceIndependentSize();
    if (boyut.width() > hucre.width() - 2) {
        // A narrow column: shrink the picture with its proportions.
        resmi = resim(ad, qMax(1, int(boyut.height() * (hucre.width() - 2) / boyut.width())), oran);
        boyut = resmi.deviceIndependentSize();
    }
    QRectF hedef(QPointF(0, 0), boyut);
    hedef.moveCenter(QRectF(hucre).center());
    if (hizalama & Qt::AlignRight)
        hedef.moveRight(hucre.right() - 2);
    boyayici->drawPixmap(hedef.topLeft(), resmi);
}

// A positive balance wins over everything; otherwise only depo 0 with factory stock turns blue, so
// depo 1 with factory stock is still red.
QPair<QColor, QColor> TDurumIkonlari::bakiyeRenkleri(double bakiye, int depo, bool fabrikaStogu) {
    if (bakiye > 0)
        return {QColor(121, 255, 121), QColor(Qt::black)};
    if (depo == 0 && fabrikaStogu)
        return {QColor(9, 154, 233), QColor(Qt::black)};
    return {QColor(255, 91, 91), QColor(Qt::white)};
}
