#pragma once

#include <QColor>
#include <QPair>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QRect;

// The pictures of the coded cells of product rows (stock status, factory stock, purchase and
// basket markers, equivalents, complementary, campaign, note, picture), shared by every grid
// that shows such a row. Drawn from SVG, so the large set of the firm's look is only a size.
class TDurumIkonlari {
public:
    static constexpr int KucukBoyut = 16;
    static constexpr int BuyukBoyut = 24;
    // The purchase/basket markers are four slots wide.
    static constexpr int StokIkonOrani = 4;

    // Resource names without folder and extension ("durum_1var", "stok_12", ...); empty when
    // the value has no picture.
    static QString durumAdi(const QString& kod);         // "1VAR" .. "5YOK"
    static QString filtreAdi(const QString& filtreKodu); // "S1" .. "S8" of the search filter
    static QString stokIkonAdi(const QString& kod);      // "1" .. "1234"
    static QString muadilAdi(const QString& kod, bool muadilVarYok); // "1" in stock, "2" not
    static QString kampanyaAdi(int kampanya);                        // 1 net price, 2 percent
    static QString fabrikaAdi() { return QStringLiteral("fabrika"); }
    static QString tamamlayiciAdi() { return QStringLiteral("tamamlayici"); }
    static QString notAdi() { return QStringLiteral("not"); }
    static QString resimAdi() { return QStringLiteral("resim"); }

    // The picture at a height (device pixels follow the screen); a null pixmap for an empty
    // or unknown name. Rendered once per name and size.
    static QPixmap resim(const QString& ad, int yukseklik = KucukBoyut, qreal oran = 1.0);
    // Draws a picture into a cell, centred (or right-aligned) and never larger than the cell.
    static void ciz(QPainter* boyayici, const QRect& hucre, const QString& ad, int yukseklik,
                    Qt::Alignment hizalama = Qt::AlignCenter);

    // Background and text colour of a balance cell: light green above 0; otherwise the first
    // warehouse's cell is blue when the factory has stock, every other case red.
    static QPair<QColor, QColor> bakiyeRenkleri(double bakiye, int depo, bool fabrikaStogu);

    // The resources live in a static library; call once before the first picture is needed.
    static void kaynaklariYukle();
};
