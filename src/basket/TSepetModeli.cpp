/*
 * Holds the basket procedure's rows as a list of records and shows them through a fixed table of
 * named columns. yukle maps each column to a field index and reads the campaign and colour fields
 * of every row once. data and headerData then answer each role by the column's type. Ticking
 * "Onay" only emits onayIstendi and stores nothing. sort reorders the rows and the per-row
 * campaign and colour vectors together, so the three always stay index-aligned. Row and header
 * colours come from the styles callback set with setStiller; without it, cells keep the view's
 * defaults.
 */
#include "basket/TSepetModeli.h"

#include "core/GridRolleri.h"
#include "core/TSonucModeli.h"
#include "shell/TTema.h"
#include "urun/TDurumIkonlari.h"
#include "urun/TStokIpuclari.h"
#include "urun/UrunSiralama.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <numeric>

using T = TSepetKolonu::TTur;

namespace {

constexpr Qt::Alignment Sol = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Orta = Qt::AlignCenter;
constexpr Qt::Alignment Sag = Qt::AlignRight | Qt::AlignVCenter;
constexpr int Varsayilan = 100;
const QString MaliyetKolonu = QStringLiteral("grdv_Spt_KDVNetFiyat");

// Builds one column. Left out, the arguments give a visible, left-aligned column with no hint and
// warehouse 0; the texts are read as UTF-8 so captions such as "Ürün Adı" keep their letters.
TSepetKolonu tanim(const char* ad, const char* alan, const char* baslik, T tur, int genislik,
                   bool gorunur = true, Qt::Alignment hizalama = Sol, const char* ipucu = "",
                   int depo = 0) {
    TSepetKolonu k;
    k.ad = QString::fromUtf8(ad);
    k.alan = QString::fromUtf8(alan);
    k.baslik = QString::fromUtf8(baslik);
    k.ipucu = QString::fromUtf8(ipucu);
    k.tur = tur;
    k.genislik = genislik;
    k.baslangictaGorunur = gorunur;
    k.hizalama = hizalama;
    k.depo = depo;
    return k;
}

// A colour field as a number; a value that is no number is the row colour's error.
double renkDegeri(const QVariant& v, const char* alan, QString& hata) {
    // A null or blank field counts as 0 and is no error.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return 0;
    bool tamam = false;
    const double sayi = v.toDouble(&tamam);
    // Only the first bad value is kept: "abc" in KAMPANYA with an empty hata sets it, and a later
    // bad RENK1 leaves it unchanged; both rows still get 0.
    if (!tamam && hata.isEmpty())
        hata = QStringLiteral("'%1' geçerli bir sayı değil (%2)")
                   .arg(v.toString(), QLatin1String(alan));
    return tamam ? sayi : 0;
}

} // namespace

// These four types are drawn from IkonRol only; gorunenMetin gives them no text.
bool TSepetKolonu::ikonlu() const {
    switch (tur) {
    case T::Resim:
    case T::Muadil:
    case T::Durum:
    case T::Fabrika:
        return true;
    default:
        return false;
    }
}

const QList<TSepetKolonu>& TSepetModeli::kolonTanimlari() {
    // Built once, on the first call; the position in this list is the column number everywhere
    // else, so reordering it changes every kolonNo result.
    static const QList<TSepetKolonu> kolonlar{
        tanim("grdv_spt_onay", "sp_onay", "Onay", T::Onay, 50, true, Orta),
        tanim("grdv_Spt_StokKodu", "stok_kodu", "Stok Kodu", T::Metin, 92),
        tanim("Grdv_Spt_StokAdi", "STOK_ADI", "Ürün Adı", T::Metin, 304),
        tanim("grdSepetViewResim", "IMG", "", T::Resim, 40, true, Orta, "Resim"),
        tanim("grdv_spt_not", "sp_not", "Not", T::Metin, 100),
        tanim("grdv_spt_kullanici", "sepet_kayit", "Sepete atan", T::Metin, 70),
        tanim("grdv_spt_ureticikodu", "uretici_kodu", "ORJİNAL KODU", T::Metin, 65),
        tanim("grdv_spt_tarih", "kayit_zamani", "Tarih Saat", T::Tarih, 70, true, Orta),
        tanim("Grdv_Spt_Marka", "marka", "Tedarikçi", T::Metin, 80),
        tanim("grdv_spt_Muadil", "muadil", "M", T::Muadil, 70, true, Orta, "Muadil"),
        tanim("Grdv_Spt_Miktar", "miktar", "Miktar", T::Miktar, 46, true, Sag),
        tanim("grdv_Spt_stokdurum", "stok_durum", "Stok Durumu", T::Durum, 60, true, Orta, "", 0),
        tanim("grdv_Spt_stokdurum1", "stok_durum1", "", T::Durum, 60, false, Orta, "", 1),
        tanim("grdv_Spt_stokdurum2", "stok_durum2", "", T::Durum, 60, false, Orta, "", 2),
        tanim("grdv_Spt_stokdurum3", "stok_durum3", "", T::Durum, 60, false, Orta, "", 3),
        tanim("grdSepetViewFabrikaStok", "TSTOKDURUM", "Fabrika Stok", T::Fabrika, 60, true, Sag),
        tanim("Grdv_Spt_Bakiye", "STOK_BAKIYE", "Bakiye", T::Bakiye, 45, false, Orta, "", 0),
        tanim("Grdv_Spt_Bakiye1", "STOK_BAKIYE1", "Bakiye", T::Bakiye, 45, false, Orta, "", 1),
        tanim("Grdv_Spt_Bakiye2", "STOK_BAKIYE2", "Bakiye", T::Bakiye, 45, false, Orta, "", 2),
        tanim("Grdv_Spt_Bakiye3", "STOK_BAKIYE3", "Bakiye", T::Bakiye, 45, false, Orta, "", 3),
        tanim("grdv_Spt_birim", "olcu_br1", "Birim", T::Metin, 41, true, Orta),
        tanim("Grdv_Spt_ListeFiyati", "Liste_fiat", "Liste Fiyatı", T::Para, 46, true, Sag),
        tanim("grdv_Spt_isk1", "ORAN1", "", T::Para, 35, false, Sag),
        tanim("grdv_spt_isk2", "ORAN2", "", T::Para, 35, false, Sag),
        tanim("grdv_spt_isk3", "ORAN3", "", T::Para, 35, false, Sag),
        tanim("grdv_spt_isk4", "ORAN4", "", T::Para, 35, true, Sag),
        tanim("grdv_spt_isk5", "ORAN5", "", T::Para, 35, true, Sag),
        tanim("grdv_spt_KmpIsk", "ORAN6", "", T::Para, 35, false, Sag),
        tanim("grdv_spt_isk7", "ORAN7", "", T::Para, 35, true, Sag),
        tanim("grdv_spt_CepIsk", "cep_isk", "CEP %", T::Para, 35, false, Sag),
        tanim("grdv_spt_OzelFiyat", "OZELFIYAT", "Özel Fiyat", T::Para, 50, false, Sag),
        tanim("Grdv_Spt_NetFiyat", "NETMALIYET", "Net Fiyat\n", T::Para3, 78, true, Sag),
        tanim("grdv_Spt_KDVNetFiyat", "KDVNETMALIYET", "KDV'li Net Fiyat", T::Para3, Varsayilan,
              true, Sag),
        tanim("Grdv_Spt_NetToplam", "NETTOPLAM", "Net Toplam", T::Para, Varsayilan, true, Sag),
        tanim("Grdv_Spt_KDVNetToplam", "KDVLINETTOPLAM", "KDV'li Net Toplam", T::Para, 74, true,
              Sag),
        tanim("grdSepetViewRafKodu", "raf_kodu", "Raf Kodu", T::Metin, 80),
        tanim("grdSepetViewKampanya", "KAMPANYA", "", T::Gizli, Varsayilan, false),
        tanim("grdSepetViewRenk", "RENK1", "", T::Gizli, Varsayilan, false),
    };
    return kolonlar;
}

TSepetModeli::TSepetModeli(QObject* parent)
    : QAbstractTableModel(parent), m_kolonlar(kolonTanimlari()) {
    for (int i = 0; i < m_kolonlar.size(); ++i)
        m_kolonNo.insert(m_kolonlar.at(i).ad, i);
    // Until the first load every column has no field, so kolonDegeri returns null for all of them.
    m_alanlar.fill(-1, m_kolonlar.size());
}

// The index comes from the first record and is used for every row, so all rows are read with the
// first record's field layout; with no rows, no field is found.
int TSepetModeli::alanIndeksi(const QString& alan) const {
    // Field names are found whatever their case.
    return alan.isEmpty() || m_satirlar.isEmpty() ? -1 : m_satirlar.first().indexOf(alan);
}

void TSepetModeli::yukle(const QList<QSqlRecord>& satirlar) {
    // Fields, per-row colours and the error are all replaced inside one reset, so a view never
    // sees rows and colour vectors of different lengths.
    beginResetModel();
    m_satirlar = satirlar;
    for (int i = 0; i < m_kolonlar.size(); ++i)
        m_alanlar[i] = alanIndeksi(m_kolonlar.at(i).alan);
    m_renkHatasi.clear();
    // fill also resizes: with 3 rows both vectors become three zeros, which stay 0 when the rows
    // lack KAMPANYA or RENK1.
    m_kampanya.fill(0, m_satirlar.size());
    m_renk.fill(0, m_satirlar.size());
    const int kampanyaAlani = alanIndeksi(QStringLiteral("KAMPANYA"));
    const int renkAlani = alanIndeksi(QStringLiteral("RENK1"));
    for (int i = 0; i < m_satirlar.size(); ++i) {
        if (kampanyaAlani >= 0)
            m_kampanya[i] =
                renkDegeri(m_satirlar.at(i).value(kampanyaAlani), "KAMPANYA", m_renkHatasi);
        if (renkAlani >= 0)
            m_renk[i] =
                qRound(renkDegeri(m_satirlar.at(i).value(renkAlani), "RENK1", m_renkHatasi));
    }
    // An empty list still counts as open; only temizle makes the model closed.
    m_acik = true;
    endResetModel();
}

void TSepetModeli::temizle() {
    beginResetModel();
    m_satirlar.clear();
    m_kampanya.clear();
    m_renk.clear();
    m_renkHatasi.clear();
    m_acik = false;
    endResetModel();
}

bool TSepetModeli::baslikAyarla(int kolon, const QString& baslik) {
    // An out-of-range column is refused rather than asserted on.
    if (kolon < 0 || kolon >= m_kolonlar.size())
        return false;
    m_kolonlar[kolon].baslik = baslik;
    // Tells the header to repaint that single section.
    emit headerDataChanged(Qt::Horizontal, kolon, kolon);
    return true;
}

QVariant TSepetModeli::kolonDegeri(int satir, int kolon) const {
    // Null for a row or column out of range, and for a column whose field the rows lack.
    if (satir < 0 || satir >= m_satirlar.size() || kolon < 0 || kolon >= m_alanlar.size())
        return {};
    const int alan = m_alanlar.at(kolon);
    return alan < 0 ? QVariant() : m_satirlar.at(satir).value(alan);
}

QVariant TSepetModeli::deger(int satir, const QString& alan) const {
    if (satir < 0 || satir >= m_satirlar.size())
        return {};
    const QSqlRecord& r = m_satirlar.at(satir);
    // Looks the field up by name on each call, so any field of the row works, not only those
    // behind a column.
    const int i = r.indexOf(alan);
    return i < 0 ? QVariant() : r.value(i);
}

int TSepetModeli::anahtarSatiri(int anahtar) const {
    // Linear scan; the first row with that INCKEYNO wins.
    for (int i = 0; i < m_satirlar.size(); ++i) {
        if (deger(i, QStringLiteral("INCKEYNO")).toInt() == anahtar)
            return i;
    }
    return -1;
}

double TSepetModeli::toplamMiktar() const {
    double toplam = 0;
    // When the rows lack the quantity field, kolonDegeri returns null, which adds 0; rows of 2 and
    // 3.5 give 5.5.
    const int kolon = kolonNo(QStringLiteral("Grdv_Spt_Miktar"));
    for (int i = 0; i < m_satirlar.size(); ++i)
        toplam += kolonDegeri(i, kolon).toDouble();
    return toplam;
}

void TSepetModeli::setFirmaYazisi(bool firma) {
    m_firma = firma;
    // The font of every cell may change, so the whole table is reported; with no rows there is
    // nothing to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

QString TSepetModeli::tamSayiMetni(double sayi) {
    // Rounds to no decimals in the current locale: 1234.6 shows the digits 1235.
    return QLocale().toString(sayi, 'f', 0);
}

QString TSepetModeli::gorunenMetin(int satir, int kolon) const {
    if (kolon < 0 || kolon >= m_kolonlar.size())
        return {};
    const TSepetKolonu& k = m_kolonlar.at(kolon);
    // Icon, colour and check columns show no text; their content comes through other roles.
    if (k.ikonlu() || k.tur == T::Gizli || k.tur == T::Onay)
        return {};
    const QVariant v = kolonDegeri(satir, kolon);
    if (v.isNull())
        return {};
    switch (k.tur) {
    case T::Tarih: {
        const QDateTime zaman = v.toDateTime();
        // A valid time is shown as its local date only; a value that does not convert to a time is
        // shown as it came.
        return zaman.isValid() ? zaman.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"))
                               : v.toString();
    }
    case T::Miktar:
        return TStokIpuclari::genelSayi(v.toDouble());
    case T::Bakiye:
        return tamSayiMetni(v.toDouble());
    case T::Para:
        return TSonucModeli::paraMetni(v.toDouble());
    case T::Para3:
        return QLocale().toString(v.toDouble(), 'f', 3);
    default:
        return v.toString();
    }
}

int TSepetModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

int TSepetModeli::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_kolonlar.size());
}

QVariant TSepetModeli::data(const QModelIndex& index, int role) const {
    // Rows or columns past the ends give no data for any role.
    if (!index.isValid() || index.row() >= m_satirlar.size() || index.column() >= m_kolonlar.size())
        return {};
    const int satir = index.row();
    const int kolon = index.column();
    const TSepetKolonu& k = m_kolonlar.at(kolon);
    switch (role) {
    case Qt::DisplayRole:
        return gorunenMetin(satir, kolon);
    case Qt::CheckStateRole:
        if (k.tur != T::Onay)
            return {};
        // Only a value of exactly 1 is ticked; null, 0 or any other number is unticked.
        return kolonDegeri(satir, kolon).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    // Both roles give the field exactly as the server sent it, for sorting, copying or hints.
    case HamDegerRol:
    case Qt::EditRole:
        return kolonDegeri(satir, kolon);
    case IkonRol: {
        const QVariant v = kolonDegeri(satir, kolon);
        switch (k.tur) {
        case T::Resim:
            // The picture and factory icons show only for a value of 1; an empty name means no
            // icon.
            return v.toDouble() == 1 ? TDurumIkonlari::resimAdi() : QString();
        case T::Muadil:
            // The basket tells in stock and out of stock apart whatever the setting.
            return TDurumIkonlari::muadilAdi(v.toString(), true);
        case T::Durum:
            return TDurumIkonlari::durumAdi(v.toString());
        case T::Fabrika:
            return v.toDouble() == 1 ? TDurumIkonlari::fabrikaAdi() : QString();
        default:
            return QString();
        }
    }
    case Qt::TextAlignmentRole:
        return int(k.hizalama);
    case Qt::BackgroundRole: {
        // Styles are fetched on every call, so a theme change needs no reload.
        const TGridStilleri* stil = m_stiller ? m_stiller() : nullptr;
        if (!stil)
            return {};
        // The row colour depends on the row, whether this is the VAT-inclusive net price column,
        // and that row's campaign and colour values; value() gives 0 past the vectors' ends.
        const QColor renk = UrunSatirRengi(*stil, satir, k.ad == MaliyetKolonu,
                                           m_kampanya.value(satir), m_renk.value(satir));
        return renk.isValid() ? QVariant(renk) : QVariant();
    }
    case Qt::FontRole: {
        const bool maliyet = k.ad == MaliyetKolonu;
        // Without the firm look, only the VAT-inclusive net price column gets a font; other cells
        // keep the view's.
        if (!m_firma && !maliyet)
            return {};
        QFont yazi = m_temelYazi;
        // With the firm look, rows whose colour choice is 0 become bold size 10; coloured rows
        // keep the base size.
        if (m_firma && m_renk.value(satir) == 0) {
            yazi.setPointSize(10);
            yazi.setBold(true);
        }
        if (maliyet)
            yazi.setBold(true);
        return yazi;
    }
    default:
        return {};
    }
}

bool TSepetModeli::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Any role other than the check state, and every column but "Onay", are refused.
    if (!index.isValid() || role != Qt::CheckStateRole ||
        m_kolonlar.at(index.column()).tur != T::Onay)
        return false;
    // The server keeps the tick; the row shows it once the basket is read again.
    emit onayIstendi(index.row(), value.toInt() == Qt::Checked);
    // Returning false tells the view nothing was stored, which matches the unchanged value.
    return false;
}

QVariant TSepetModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and sections past the end are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_kolonlar.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TSepetKolonu& k = m_kolonlar.at(section);
    switch (role) {
    // A number format per column type; other types have none.
    case GridRolu::SayiBicimi:
        switch (k.tur) {
        case T::Miktar:
        case T::Bakiye:
            return QStringLiteral("#,##0");
        case T::Para:
            return QStringLiteral("#,##0.00");
        case T::Para3:
            return QStringLiteral("#,##0.000");
        default:
            return {};
        }
    // The footer as the grid shows it: the row count under the code, the quantity's sum.
    case GridRolu::AltToplam:
        // The field name is compared case-insensitively, so "STOK_KODU" also shows the row count.
        if (k.alan.compare(QLatin1String("stok_kodu"), Qt::CaseInsensitive) == 0)
            return rowCount();
        return k.tur == T::Miktar ? QVariant(toplamMiktar()) : QVariant();
    case GridRolu::AltToplamBasligi:
        return k.tur == T::Miktar ? QVariant(QStringLiteral("T.Miktar")) : QVariant();
    case Qt::DisplayRole:
        return k.baslik.trimmed();
    case Qt::ToolTipRole:
        // A column without its own hint shows its trimmed caption instead.
        return k.ipucu.isEmpty() ? k.baslik.trimmed() : k.ipucu;
    case Qt::DecorationRole:
        // The picture column has a glyph for a caption.
        return k.tur == T::Resim ? QVariant(TDurumIkonlari::resim(TDurumIkonlari::resimAdi()))
                                 : QVariant();
    case Qt::ForegroundRole: {
        const TGridStilleri* stil = m_stiller ? m_stiller() : nullptr;
        // Without styles, or with an invalid header colour, the header keeps the view's text
        // colour.
        return stil && stil->baslikYazi.isValid() ? QVariant(stil->baslikYazi) : QVariant();
    }
    default:
        return {};
    }
}

Qt::ItemFlags TSepetModeli::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only "Onay" can be ticked; no cell is ever editable as text.
    if (m_kolonlar.at(index.column()).tur == T::Onay)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TSepetModeli::siralanabilir(int kolon) const {
    if (kolon < 0 || kolon >= m_kolonlar.size())
        return false;
    const T tur = m_kolonlar.at(kolon).tur;
    // The check and colour columns do not sort; every other column in range does.
    return tur != T::Onay && tur != T::Gizli;
}

void TSepetModeli::sort(int column, Qt::SortOrder order) {
    // With fewer than two rows there is nothing to reorder, and no layout signals are sent.
    if (!siralanabilir(column) || m_satirlar.size() < 2)
        return;
    const int alan = m_alanlar.at(column);
    // A column whose field the rows lack cannot be compared.
    if (alan < 0)
        return;
    // Sent before any row moves, so views can save their selection and scroll state.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<int> sira(m_satirlar.size());
    // sira starts as 0, 1, 2, …; after sorting, sira[new] is the old position of the row now at
    // new.
    std::iota(sira.begin(), sira.end(), 0);
    UrunSirala(sira, m_satirlar, alan, order);
    QList<QSqlRecord> satirlar;
    QVector<double> kampanya;
    QVector<int> renk;
    // The reverse map: with sira = [2, 0, 1], yeriNe becomes [1, 2, 0], so old row 2 is now row 0.
    QVector<int> yeriNe(sira.size());
    for (int i = 0; i < sira.size(); ++i) {
        satirlar.append(m_satirlar.at(sira.at(i)));
        kampanya.append(m_kampanya.at(sira.at(i)));
        renk.append(m_renk.at(sira.at(i)));
        yeriNe[sira.at(i)] = i;
    }
    m_satirlar = satirlar;
    m_kampanya = kampanya;
    m_renk = renk;
    // The current cell and the selection are persistent indexes; moving them keeps each one on its
    // own row and column.
    const QModelIndexList eskiler = persistentIndexList();
    QModelIndexList yeniler;
    for (const QModelIndex& i : eskiler)
        yeniler.append(index(yeriNe.at(i.row()), i.column()));
    changePersistentIndexList(eskiler, yeniler);
    // Paired with the signal above; views redraw only after the persistent indexes are moved.
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
