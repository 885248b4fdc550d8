/*
 * Table model behind the product search grid. It holds the rows of the list procedure as
 * QSqlRecords, a fixed list of named columns, and a view order m_sira that maps each displayed row
 * to a record, so sorting never moves the records themselves. yukle and temizle reset the model
 * and map each column to a record field by name; data then turns a cell into text, an icon name, a
 * colour or a font according to the column's type. In catalogue view the grid asks
 * bekleyenResimler which codes still need pictures, hands the bytes to resimleriEkle, which
 * decodes them into a cost-limited cache, and calls resimleriDurdur to stop further requests until
 * the next load.
 */
#include "catalogue/TAramaModeli.h"

#include "core/GridRolleri.h"
#include "core/TSonucModeli.h"
#include "shell/TPropertiesStore.h"
#include "shell/TTema.h"
#include "urun/TDurumIkonlari.h"
#include "urun/TStokIpuclari.h"
#include "urun/UrunSiralama.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <algorithm>

using T = TAramaKolonu::TTur;

namespace {

constexpr Qt::Alignment Sol = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Orta = Qt::AlignCenter;
constexpr Qt::Alignment Sag = Qt::AlignRight | Qt::AlignVCenter;
// Width given to columns that have no width of their own.
constexpr int Varsayilan = 100;

// Builds one column definition from UTF-8 literals. The hint defaults to empty, so headerData
// falls back to the trimmed title; depo defaults to 0.
TAramaKolonu tanim(const char* ad, const char* alan, const char* baslik, T tur, int genislik,
                   Qt::Alignment hizalama = Sol, const char* ipucu = "", int depo = 0) {
    TAramaKolonu k;
    k.ad = QString::fromUtf8(ad);
    k.alan = QString::fromUtf8(alan);
    k.baslik = QString::fromUtf8(baslik);
    k.ipucu = QString::fromUtf8(ipucu);
    k.tur = tur;
    k.genislik = genislik;
    k.hizalama = hizalama;
    k.depo = depo;
    return k;
}

// A NULL or non-numeric value gives 0, so it never equals 1 and such a cell shows none of the flag
// icons.
double sayi(const QVariant& v) {
    return v.toDouble();
}

// Decoded at the column's width: a large photo is scaled down while it is read.
QPixmap katalogResmiCoz(const QByteArray& veri) {
    // Empty bytes, such as a code the reader returned nothing for, give a null pixmap.
    if (veri.isEmpty())
        return {};
    QBuffer tampon;
    tampon.setData(veri);
    tampon.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&tampon);
    constexpr int genislik = TAramaModeli::KatalogResimGenisligi;
    // The height follows from the reported size. At a width of 200, an 800 x 600 photo is read as
    // 200 x 150 (600 * 200 / 800); qMax keeps a very wide image at least one pixel high.
    const QSize boyut = okuyucu.size();
    if (boyut.isValid() && boyut.width() > 0)
        okuyucu.setScaledSize(QSize(genislik, qMax(1, boyut.height() * genislik / boyut.width())));
    QImage goruntu = okuyucu.read();
    // An unreadable image gives a null pixmap, which the caller still stores in the cache.
    if (goruntu.isNull() || goruntu.width() <= 0)
        return {};
    // When the reader could not report a size, the image is scaled to the column width here
    // instead.
    if (goruntu.width() != genislik)
        goruntu = goruntu.scaledToWidth(genislik, Qt::SmoothTransformation);
    return QPixmap::fromImage(goruntu);
}

// What a picture takes in the cache, in KB; an empty entry still counts.
int resimMaliyeti(const QPixmap& resim) {
    // Counts four bytes per pixel: 200 x 150 gives 200 * 150 * 4 / 1024 = 117 KB. A null pixmap
    // gives 0, which is raised to 1 so that failed entries also use up the cache limit.
    return qMax(1, int(qint64(resim.width()) * resim.height() * 4 / 1024));
}

// About four hundred decoded catalogue pictures of 200 x 150.
constexpr int ResimOnbellegiKb = 48 * 1024;

} // namespace

// True for every column drawn as an icon: gorunenMetin gives these no text, and ikonAdi names
// their icon.
bool TAramaKolonu::ikonlu() const {
    switch (tur) {
    case T::Resim:
    case T::Not:
    case T::StokIcon:
    case T::Muadil:
    case T::Tamamlayici:
    case T::KampanyaAciklama:
    case T::Durum:
    case T::Fabrika:
    case T::Kampanya:
        return true;
    default:
        return false;
    }
}

// Built once and shared by every model; each model starts its own m_kolonlar from it, so a title
// set through baslikAyarla stays in that model. A column with an empty alan, such as the fourth
// status column or the campaign price, never finds a field and stays empty.
const QList<TAramaKolonu>& TAramaModeli::varsayilanKolonlar() {
    static const QList<TAramaKolonu> kolonlar{
        tanim("grdAramaViewResim", "IMG", "", T::Resim, 42, Orta),
        tanim("grdAramaViewstokkodu", "stok_kodu", "STOK KODU", T::Metin, 110),
        tanim("grdAramaViewStokAdi", "stok_adi", "ÜRÜN ADI", T::Metin, 350),
        tanim("grdAramaViewStokNot", "STOKNOT", "Not", T::Not, 30, Orta),
        tanim("grdAramaViewUreticiKodu", "uretici_kodu", "ORJİNAL KODU", T::Metin, 80),
        tanim("grdAramaViewMarka", "Marka", "TEDARİKÇİ", T::Metin, 80),
        tanim("grdAramaViewAciklama", "ACIKLAMA", "AÇIKLAMA", T::Metin, 100),
        tanim("grdAramaViewAciklama1", "ACIKLAMA1", "", T::Metin, 80),
        tanim("grdAramaViewAciklama2", "ACIKLAMA2", "", T::Metin, 80),
        tanim("grdAramaViewStokIcon", "STOKICON", "Alım / Sepet", T::StokIcon, 60, Orta),
        tanim("grdAramaViewArac", "arac_marka", "ARAÇ", T::Metin, 80),
        tanim("grdAramaViewmuadil", "muadil", "MUADİL", T::Muadil, 100, Orta,
              "Muadillerin gelmesi için çif tıklayınız.."),
        tanim("grdAramaViewtamamlayici", "tamamlayici", "T", T::Tamamlayici, 30, Orta,
              "Tamamlayıcı Ürün"),
        tanim("grdAramaViewKampanyaAciklama", "KMP_ACIKLAMA", "KMP", T::KampanyaAciklama, 36, Orta),
        tanim("grdAramaViewBirim", "olcu_br1", "BİRİM", T::Metin, 45, Orta),
        tanim("grdAramaViewMinSipAdet", "br1_payda", "MİN. SİP. ADET", T::Tam, 60, Orta),
        tanim("grdAramaViewKoliAdet", "br2_payda", "KOLİ ADET", T::Tam, 40, Orta),
        tanim("grdAramaViewStokDurumu", "stok_durum", "Stok ", T::Durum, 50, Orta, "", 0),
        tanim("grdAramaViewStokDurumu1", "stok_durum1", "2", T::Durum, 50, Orta, "", 1),
        tanim("grdAramaViewStokDurumu2", "stok_durum2", "3", T::Durum, 50, Orta, "", 2),
        tanim("grdAramaViewStokDurumu3", "", "4", T::Durum, 50, Orta, "", 3),
        tanim("grdAramaViewFabrikaStok", "TSTOKDURUM", "Fabrika Stok", T::Fabrika, 50, Sag),
        tanim("grdAramaViewGiris", "GIRISMIK", "GİRİŞ", T::Tam, 35, Orta),
        tanim("grdAramaViewCikis", "CIKISMIK", "ÇIKIŞ", T::Tam, 35, Orta),
        tanim("grdAramaViewBakiye", "stok_bakiye", "BAKIYE", T::Bakiye, 50, Orta, "", 0),
        tanim("grdAramaViewBakiye1", "stok_bakiye1", "DEPO", T::Bakiye, 50, Orta, "", 1),
        tanim("grdAramaViewBakiye2", "stok_bakiye2", "DEPO 3", T::Bakiye, 50, Orta, "", 2),
        tanim("grdAramaViewBakiye3", "stok_bakiye3", "", T::Bakiye, 50, Orta, "", 3),
        tanim("grdAramaViewKampanya", "KAMPANYA", "KMP", T::Kampanya, 40, Orta),
        tanim("grdAramaViewDovizFiat", "DOV_FIAT", "DÖVİZ FİYATI", T::Para, 60, Sag),
        tanim("grdAramaViewDovizTipi", "DOVIZ_ACIKLAMA", "DÖVİZ TİPİ", T::Metin, 50),
        tanim("grdAramaViewListeFiyati", "LISTE_FIAT", "LİSTE FİYATI", T::Para, 60, Sag),
        tanim("grdAramaViewKampanyaFiyati", "", "KAMPANYA FIYATI", T::Para, Varsayilan, Sag),
        tanim("grdAramaViewPuan", "STOKPUAN", "Puan", T::Genel, 40, Sag),
        tanim("grdAramaViewPuanDeger", "STOKPUANDEGER", "Stok puan Değeri", T::Genel, 60, Sag),
        tanim("grdAramaViewIsk1", "oran1", "", T::Tam, 30, Sag),
        tanim("grdAramaViewIsk2", "oran2", "", T::Tam, 30, Sag),
        tanim("grdAramaViewIsk3", "oran3", "", T::Tam, 30, Sag),
        tanim("grdAramaViewIsk4", "oran4", "", T::Tam, 30, Sag),
        tanim("grdAramaViewIsk5", "ORAN5", "", T::Tam, 30, Sag),
        tanim("grdAramaViewIsk6", "ORAN6", "", T::Tam, 30, Sag),
        tanim("grdAramaViewIsk7", "ORAN7", "", T::Tam, 30, Sag),
        tanim("grdAramaViewNetMaliyet", "netmaliyet", "NET MALİYET", T::ParaTL, 60, Sag),
        tanim("grdAramaViewKDVDahilMaliyet", "KDVNETMALIYET", "KDV DAHİL NET MALİYET", T::ParaTL,
              85, Sag),
        tanim("grdAramaViewSizinFiat", "sizin_fiat", "SATIŞ FİYATINIZ", T::ParaTL, 70, Sag),
        tanim("grdAramaViewIskFiat", "ISKFIAT", "İsk. Fiyat", T::ParaTL, Varsayilan, Sag),
        tanim("grdAramaViewRafKodu", "raf_kodu", "Raf Kodu", T::Metin, 70, Sol),
        tanim("grdAramaViewRenk1", "RENK1", "RENK", T::Renk, Varsayilan),
    };
    return kolonlar;
}

const TGridStilleri& TAramaModeli::varsayilanStiller() {
    return VarsayilanGridStilleri();
}

// m_kolonNo maps column names to positions. Every field index starts at -1 until a result is
// loaded. The cache limit is 48 * 1024, in the KB units of resimMaliyeti.
TAramaModeli::TAramaModeli(QObject* parent)
    : QAbstractTableModel(parent), m_kolonlar(varsayilanKolonlar()), m_resimler(ResimOnbellegiKb) {
    for (int i = 0; i < m_kolonlar.size(); ++i)
        m_kolonNo.insert(m_kolonlar.at(i).ad, i);
    m_alanlar.fill(-1, m_kolonlar.size());
}

// Field positions are read from the first record, so an empty or cleared result maps every column
// to -1.
int TAramaModeli::alanIndeksi(const QString& alan) const {
    // Field names are found whatever their case.
    return alan.isEmpty() || m_satirlar.isEmpty() ? -1 : m_satirlar.first().indexOf(alan);
}

// Must run after every change of m_satirlar. ham, the colour and font roles and the picture
// methods reach fields only through these positions, and all records are read with the first
// record's layout.
void TAramaModeli::alanlariEsle() {
    for (int i = 0; i < m_kolonlar.size(); ++i)
        m_alanlar[i] = alanIndeksi(m_kolonlar.at(i).alan);
    m_resimAlani = alanIndeksi(QStringLiteral("IMG"));
    m_kodAlani = alanIndeksi(QStringLiteral("stok_kodu"));
    m_kampanyaAlani = alanIndeksi(QStringLiteral("KAMPANYA"));
    m_renkAlani = alanIndeksi(QStringLiteral("RENK1"));
}

// The view order is reset to 0, 1, 2, ..., so an earlier sort is dropped. The picture cache is
// keyed by stock code and is kept across loads.
void TAramaModeli::yukle(const QList<QSqlRecord>& satirlar) {
    beginResetModel();
    m_satirlar = satirlar;
    m_sira.resize(m_satirlar.size());
    for (int i = 0; i < m_sira.size(); ++i)
        m_sira[i] = i;
    // Pictures the last result could not read may be readable now; the read ones stay.
    m_resimlerDurdu = false;
    // A loaded empty result still counts as open; only temizle closes it.
    m_acik = true;
    alanlariEsle();
    endResetModel();
}

void TAramaModeli::temizle() {
    beginResetModel();
    m_satirlar.clear();
    m_sira.clear();
    m_resimlerDurdu = false;
    m_acik = false;
    alanlariEsle();
    endResetModel();
}

// headerDataChanged lets the view repaint just that section. An out-of-range column changes
// nothing and returns false.
bool TAramaModeli::baslikAyarla(int kolon, const QString& baslik) {
    if (kolon < 0 || kolon >= m_kolonlar.size())
        return false;
    m_kolonlar[kolon].baslik = baslik;
    emit headerDataChanged(Qt::Horizontal, kolon, kolon);
    return true;
}

// A full reset, because the picture column switches between icon and picture, and catalogue row
// heights depend on this flag.
void TAramaModeli::katalogGorunumu(bool katalog) {
    if (katalog == m_katalog)
        return;
    beginResetModel();
    m_katalog = katalog;
    endResetModel();
}

// Only the font role changes, so one dataChanged covering the whole table is sent; with no rows
// nothing is sent.
void TAramaModeli::setFirmaYazisi(bool firma) {
    m_firma = firma;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

// Sends no signal; the new font is used from the next font query on.
void TAramaModeli::setTemelYazi(const QFont& yazi) {
    m_temelYazi = yazi;
}

// Translates a displayed row into a record index. Any row outside m_sira gives -1, which every
// reader below treats as no value.
int TAramaModeli::kayitNo(int satir) const {
    return satir >= 0 && satir < m_sira.size() ? m_sira.at(satir) : -1;
}

// A column with no mapped field gives an invalid QVariant, which the cell shows as empty.
QVariant TAramaModeli::ham(int kayit, int kolon) const {
    if (kayit < 0 || kayit >= m_satirlar.size() || kolon < 0 || kolon >= m_alanlar.size())
        return {};
    const int alan = m_alanlar.at(kolon);
    return alan < 0 ? QVariant() : m_satirlar.at(kayit).value(alan);
}

QVariant TAramaModeli::kolonDegeri(int satir, int kolon) const {
    return ham(kayitNo(satir), kolon);
}

// Unlike kolonDegeri, this finds any field of the record by name, whether or not a column shows
// it.
QVariant TAramaModeli::deger(int satir, const QString& alan) const {
    const int kayit = kayitNo(satir);
    if (kayit < 0)
        return {};
    const QSqlRecord& r = m_satirlar.at(kayit);
    const int i = r.indexOf(alan);
    return i < 0 ? QVariant() : r.value(i);
}

int TAramaModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_sira.size();
}

int TAramaModeli::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_kolonlar.size();
}

// Icon and colour columns show no text. Numbers are formatted by type: a Tam or Bakiye value of
// 1234.6 becomes "1,235" in an English locale (rounded, with group separators), and ParaTL appends
// " TL" to paraMetni's amount.
QString TAramaModeli::gorunenMetin(int satir, int kolon) const {
    if (kolon < 0 || kolon >= m_kolonlar.size())
        return {};
    const TAramaKolonu& k = m_kolonlar.at(kolon);
    if (k.ikonlu() || k.tur == T::Renk)
        return {};
    const QVariant v = kolonDegeri(satir, kolon);
    if (v.isNull())
        return {};
    switch (k.tur) {
    case T::Tam:
    case T::Bakiye:
        return QLocale().toString(sayi(v), 'f', 0);
    case T::Para:
        return TSonucModeli::paraMetni(sayi(v));
    case T::ParaTL:
        return TSonucModeli::paraMetni(sayi(v)) + QStringLiteral(" TL");
    // A Genel value that parses as a number goes through genelSayi; any other text is shown as it
    // is.
    case T::Genel: {
        bool sayiMi = false;
        const double d = v.toDouble(&sayiMi);
        return sayiMi ? TStokIpuclari::genelSayi(d) : v.toString();
    }
    default:
        return v.toString();
    }
}

// Returns an icon name rather than an image, served through IkonRol. Most types show their icon
// only when the value is exactly 1. The picture column shows none in catalogue view, where the
// picture itself is used.
QString TAramaModeli::ikonAdi(int satir, int kolon) const {
    const TAramaKolonu& k = m_kolonlar.at(kolon);
    const QVariant v = kolonDegeri(satir, kolon);
    switch (k.tur) {
    case T::Resim:
        return !m_katalog && sayi(v) == 1 ? TDurumIkonlari::resimAdi() : QString();
    case T::Not:
        return sayi(v) == 1 ? TDurumIkonlari::notAdi() : QString();
    case T::StokIcon:
        return TDurumIkonlari::stokIkonAdi(v.toString());
    case T::Muadil:
        // The equivalents icon also depends on the m_muadilVarYok callback, which counts as false
        // when it is unset.
        return TDurumIkonlari::muadilAdi(v.toString(), m_muadilVarYok && m_muadilVarYok());
    case T::Tamamlayici:
        return sayi(v) == 1 ? TDurumIkonlari::tamamlayiciAdi() : QString();
    case T::KampanyaAciklama:
        return sayi(v) == 1 ? TDurumIkonlari::kampanyaAdi(1) : QString();
    case T::Durum:
        return TDurumIkonlari::durumAdi(v.toString());
    case T::Fabrika:
        return sayi(v) == 1 ? TDurumIkonlari::fabrikaAdi() : QString();
    case T::Kampanya:
        // Rounded, so a campaign value of 2.0 from the database selects kampanyaAdi(2).
        return TDurumIkonlari::kampanyaAdi(qRound(sayi(v)));
    default:
        return {};
    }
}

// Without a style source there is no background at all. Otherwise the colour comes from the
// displayed row number (not the record), the campaign value and RENK1, and the KDV-inclusive cost
// column is flagged to UrunSatirRengi on its own.
QVariant TAramaModeli::satirRengi(int satir, int kolon) const {
    const TGridStilleri* stil = m_stiller ? m_stiller() : nullptr;
    if (!stil)
        return {};
    const int kayit = kayitNo(satir);
    // A result without a KAMPANYA or RENK1 field passes 0 for that value.
    const double kampanya =
        m_kampanyaAlani >= 0 ? sayi(m_satirlar.at(kayit).value(m_kampanyaAlani)) : 0;
    const int renk = m_renkAlani >= 0 ? qRound(sayi(m_satirlar.at(kayit).value(m_renkAlani))) : 0;
    const QColor sonuc = UrunSatirRengi(
        *stil, satir, m_kolonlar.at(kolon).ad == QLatin1String("grdAramaViewKDVDahilMaliyet"),
        kampanya, renk);
    return sonuc.isValid() ? QVariant(sonuc) : QVariant();
}

// HamDegerRol and EditRole give the raw field value rather than the formatted text; KayitRol gives
// the record behind the displayed row.
QVariant TAramaModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_sira.size() || index.column() >= m_kolonlar.size())
        return {};
    const int satir = index.row();
    const int kolon = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return gorunenMetin(satir, kolon);
    case HamDegerRol:
    case Qt::EditRole:
        return kolonDegeri(satir, kolon);
    case IkonRol:
        return ikonAdi(satir, kolon);
    case KayitRol:
        return kayitNo(satir);
    case Qt::TextAlignmentRole:
        return int(m_kolonlar.at(kolon).hizalama);
    case Qt::BackgroundRole:
        return satirRengi(satir, kolon);
    // No font is returned, so the view keeps its own, unless the firm look is on or the column is
    // the KDV-inclusive cost, which is always bold.
    case Qt::FontRole: {
        const bool maliyet =
            m_kolonlar.at(kolon).ad == QLatin1String("grdAramaViewKDVDahilMaliyet");
        if (!m_firma && !maliyet)
            return {};
        QFont yazi = m_temelYazi;
        if (m_firma) {
            // The colour styles of RENK1 keep the plain font.
            const int secim = m_renkAlani >= 0
                                  ? qRound(sayi(m_satirlar.at(kayitNo(satir)).value(m_renkAlani)))
                                  : 0;
            const TGridStilleri* stil = m_stiller ? m_stiller() : nullptr;
            // A RENK1 value of 1 to 3 keeps the plain font only when the style defines that
            // colour; a value of 0, or an undefined colour, gets bold at size 10.
            const bool renkli = stil && ((secim == 1 && stil->renk1.isValid()) ||
                                         (secim == 2 && stil->renk2.isValid()) ||
                                         (secim == 3 && stil->renk3.isValid()));
            if (!renkli) {
                yazi.setPointSize(10);
                yazi.setBold(true);
            }
        }
        if (maliyet)
            yazi.setBold(true);
        return yazi;
    }
    default:
        return {};
    }
}

QVariant TAramaModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and unknown sections fall through to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_kolonlar.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TAramaKolonu& k = m_kolonlar.at(section);
    if (role == KolonAdiRolu)
        return k.ad;
    // Gives a spreadsheet-style number pattern for each numeric type, with " TL" quoted as literal
    // text; other types give none.
    if (role == GridRolu::SayiBicimi) {
        switch (k.tur) {
        case T::Tam:
        case T::Bakiye:
            return QStringLiteral("#,##0");
        case T::Para:
            return QStringLiteral("#,##0.00");
        case T::ParaTL:
            return QStringLiteral("#,##0.00\" TL\"");
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return k.baslik;
    case Qt::ToolTipRole: {
        // A column without a hint uses its trimmed title, so "Stok " becomes "Stok"; a column with
        // neither gets no tooltip.
        const QString ipucu = k.ipucu.isEmpty() ? k.baslik.trimmed() : k.ipucu;
        return ipucu.isEmpty() ? QVariant() : QVariant(ipucu);
    }
    case Qt::DecorationRole:
        if (k.tur == T::Resim)
            return TDurumIkonlari::resim(TDurumIkonlari::resimAdi());
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter) | int(Qt::TextWordWrap);
    default:
        return {};
    }
}

Qt::ItemFlags TAramaModeli::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are selectable but never editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool TAramaModeli::siralanabilir(int kolon) const {
    // Stock-icon columns, the picture column in catalogue view, and columns without a field cannot
    // be sorted.
    return kolon >= 0 && kolon < m_kolonlar.size() && m_kolonlar.at(kolon).tur != T::StokIcon &&
           !(m_kolonlar.at(kolon).tur == T::Resim && m_katalog) && m_alanlar.at(kolon) >= 0;
}

void TAramaModeli::sort(int column, Qt::SortOrder order) {
    // With fewer than two rows there is nothing to order, and no layout signals are sent.
    if (!siralanabilir(column) || m_sira.size() < 2)
        return;
    // Only m_sira is reordered; records stay in place. Each persistent index remembers its record,
    // and yeriNe, the inverse of m_sira, gives that record's new row. Example: if m_sira becomes
    // [2,0,1], yeriNe is [1,2,0], so an index on record 0 moves to row 1.
    const int alan = m_alanlar.at(column);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList eskiler = persistentIndexList();
    QVector<int> eskiKayit;
    eskiKayit.reserve(eskiler.size());
    for (const QModelIndex& i : eskiler)
        eskiKayit.append(kayitNo(i.row()));
    UrunSirala(m_sira, m_satirlar, alan, order);
    QVector<int> yeriNe(m_sira.size());
    for (int i = 0; i < m_sira.size(); ++i)
        yeriNe[m_sira.at(i)] = i;
    QModelIndexList yeniler;
    yeniler.reserve(eskiler.size());
    for (int i = 0; i < eskiler.size(); ++i)
        yeniler.append(eskiKayit.at(i) >= 0
                           ? index(yeriNe.at(eskiKayit.at(i)), eskiler.at(i).column())
                           : QModelIndex());
    changePersistentIndexList(eskiler, yeniler);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Catalogue row height: once a picture is cached, its height (0 for a failed one). Before that,
// BeklenenResimYuksekligi for a row that has a picture still to come, unless requests were
// stopped; 0 in list view.
int TAramaModeli::katalogResimYuksekligi(int satir) const {
    const int kayit = kayitNo(satir);
    if (!m_katalog || kayit < 0)
        return 0;
    const QString kod =
        m_kodAlani < 0 ? QString() : m_satirlar.at(kayit).value(m_kodAlani).toString();
    if (const QPixmap* resim = m_resimler.object(kod))
        return resim->isNull() ? 0 : resim->height();
    const bool resimli = m_resimAlani >= 0 && sayi(m_satirlar.at(kayit).value(m_resimAlani)) == 1;
    return resimli && !kod.isEmpty() && !m_resimlerDurdu ? BeklenenResimYuksekligi : 0;
}

// Gives a null pixmap until resimleriEkle has cached the code, or after the cache has dropped it.
QPixmap TAramaModeli::katalogResmi(int satir) const {
    const int kayit = kayitNo(satir);
    if (!m_katalog || kayit < 0 || m_kodAlani < 0)
        return {};
    const QPixmap* resim = m_resimler.object(m_satirlar.at(kayit).value(m_kodAlani).toString());
    return resim ? *resim : QPixmap();
}

// Lists the codes of rows ilk to son, clamped to the rows present, that have a picture, are not
// cached and are not listed yet, each code once. Gives nothing outside catalogue view, while
// pictures are stopped, or when the result lacks the code or picture field.
QStringList TAramaModeli::bekleyenResimler(int ilk, int son) const {
    QStringList kodlar;
    if (!m_katalog || m_resimlerDurdu || m_kodAlani < 0 || m_resimAlani < 0)
        return kodlar;
    for (int satir = qMax(0, ilk); satir <= son && satir < m_sira.size(); ++satir) {
        const QSqlRecord& r = m_satirlar.at(m_sira.at(satir));
        const QString kod = r.value(m_kodAlani).toString();
        if (sayi(r.value(m_resimAlani)) == 1 && !kod.isEmpty() && !m_resimler.contains(kod) &&
            !kodlar.contains(kod))
            kodlar.append(kod);
    }
    return kodlar;
}

// Every requested code gets a cache entry, even one missing from the reply: it becomes a null
// pixmap, so bekleyenResimler does not ask for it again while the entry stays. Entries the cache
// drops to keep within its limit are asked for again.
void TAramaModeli::resimleriEkle(const QStringList& istenen,
                                 const QHash<QString, QByteArray>& gelen) {
    for (const QString& kod : istenen) {
        auto* resim = new QPixmap(katalogResmiCoz(gelen.value(kod)));
        m_resimler.insert(kod, resim, resimMaliyeti(*resim));
    }
    // Only the picture column's decoration is announced as changed, across all rows.
    const int kolon = kolonNo(QStringLiteral("grdAramaViewResim"));
    if (!istenen.isEmpty() && rowCount() > 0)
        emit dataChanged(index(0, kolon), index(rowCount() - 1, kolon), {Qt::DecorationRole});
}

// Stops picture requests until the next yukle or temizle; pictures already cached stay in use.
void TAramaModeli::resimleriDurdur() {
    m_resimlerDurdu = true;
}
