/*
 * Runs the small server queries behind product-row hints and turns the value they return into hint
 * text. Each getter builds a TSorgu on the database from the stored function and binds the stock
 * code. It adds the user's account code or staff flag when the statement asks for them, then
 * formats the first column of the first row through metin or sayiMetni. Nothing is cached; every
 * call is a round trip.
 */
#include "urun/TIpucuKaynaklari.h"

#include "urun/TStokIpuclari.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "core/uVariables.h"

#include <QDateTime>
#include <QLocale>

// The user pointer is only stored; it may be null, and then the user counts as non-staff with an
// empty account code.
TIpucuKaynaklari::TIpucuKaynaklari(TVeritabani veritabani, const TProgramUser* kullanici)
    : m_veritabani(std::move(veritabani)), m_kullanici(kullanici) {}

bool TIpucuKaynaklari::plasiyer() const {
    return m_kullanici && m_kullanici->plasiyerMi();
}

// Every numeric type goes through genelSayi, so 12.50 shows as 12,5 with a decimal-comma locale. A
// date-time adds HH:mm:ss only when its time is not midnight. A null value gives an empty text.
QString TIpucuKaynaklari::metin(const QVariant& deger) {
    if (deger.isNull())
        return {};
    switch (deger.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TStokIpuclari::genelSayi(deger.toDouble());
    case QMetaType::QDate:
        return QLocale().toString(deger.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: {
        const QDateTime zaman = deger.toDateTime();
        QString s = QLocale().toString(zaman.date(), QLocale::ShortFormat);
        if (zaman.time() != QTime(0, 0))
            s += QLatin1Char(' ') + zaman.time().toString(QStringLiteral("HH:mm:ss"));
        return s;
    }
    default:
        break;
    }
    return deger.toString();
}

QString TIpucuKaynaklari::sayiMetni(const QVariant& deger) {
    // numeric columns may arrive as text (high-precision numbers); they still read shortest.
    if (deger.typeId() == QMetaType::QString) {
        bool sayi = false;
        const double d = deger.toString().trimmed().toDouble(&sayi);
        if (sayi)
            return TStokIpuclari::genelSayi(d);
    }
    return metin(deger);
}

QString TIpucuKaynaklari::GetIncomingOrderText(const QString& stokKodu) const {
    TSorgu q(m_veritabani ? m_veritabani() : QSqlDatabase(), SiparisSorgusu);
    q.param(QStringLiteral("STOKKODU"), stokKodu).param(QStringLiteral("GELEN"), true).ac();
    if (q.bos())
        return {};
    return QStringLiteral("Siparis Tarihi:") + metin(q.alan(QStringLiteral("TARIH"))) +
           QLatin1Char(' ') + sayiMetni(q.alan(QStringLiteral("MIKTAR"))) + QStringLiteral(" Adet");
}

QString TIpucuKaynaklari::GetCustomerOrderText(const QString& stokKodu) const {
    // Non-staff users get an empty text without any query being run.
    if (!plasiyer())
        return {};
    TSorgu q(m_veritabani ? m_veritabani() : QSqlDatabase(), SiparisSorgusu);
    q.param(QStringLiteral("STOKKODU"), stokKodu).param(QStringLiteral("GELEN"), false).ac();
    if (q.bos())
        return {};
    return QStringLiteral("Müşteri Siparişi :") + sayiMetni(q.alan(QStringLiteral("MIKTAR"))) +
           QStringLiteral(" Adet");
}

// CARIKODU is bound only when the statement names it, and PLASIYERMI only on request. A missing
// row, or a row without columns, yields bosMetin.
QString TIpucuKaynaklari::ilkKolon(const QString& sql, const QString& stokKodu,
                                   bool plasiyerParametresi, const QString& bosMetin,
                                   bool sayisal) const {
    TSorgu q(m_veritabani ? m_veritabani() : QSqlDatabase(), sql);
    q.param(QStringLiteral("STOKKODU"), stokKodu);
    if (sql.contains(QLatin1String(":CARIKODU")))
        q.param(QStringLiteral("CARIKODU"), m_kullanici ? m_kullanici->CariKodu : QString());
    if (plasiyerParametresi)
        q.param(QStringLiteral("PLASIYERMI"), plasiyer());
    q.ac();
    if (q.bos() || q.satirlar().first().count() == 0)
        return bosMetin;
    const QVariant deger = q.satirlar().first().value(0);
    return sayisal ? sayiMetni(deger) : metin(deger);
}

QString TIpucuKaynaklari::GetOtherBasketQuantity(const QString& stokKodu) const {
    return ilkKolon(QStringLiteral("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU"), stokKodu,
                    false, QStringLiteral("0"), true);
}

QString TIpucuKaynaklari::GetStockNote(const QString& stokKodu) const {
    // Only here is an EHata caught and turned into an empty text; the other getters let it reach
    // the caller.
    try {
        return ilkKolon(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"), stokKodu, false, {},
                        false);
    } catch (const EHata&) {
        return {};
    }
}

QString TIpucuKaynaklari::GetSupplierStockNote(const QString& stokKodu) const {
    return ilkKolon(QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"), stokKodu,
                    true, {}, false);
}
