/*
 * Turns a waiting order into an ERP order document and prints it. Aktar opens an ERP session for
 * the order and reads the header through Baslik and the lines from the server. It fills a document
 * header and one document line per order line, then saves them in one call; any EHata leaves it
 * with a user-facing prefix. MasaAktar walks a list of orders, skipping locked ones and those no
 * longer waiting, transferring and printing each in turn, and stops at the first failure. Printing
 * goes through one printer function shared by the whole process, which YaziciDegistir can replace.
 */
#include "orders/TSiparisAktarici.h"

#include "core/DialogService.h"
#include "core/Hatalar.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "erp/FatUst.h"
#include "erp/Kernel.h"
#include "erp/Printer.h"

#include <QJsonObject>
#include <QUuid>

namespace {

const QString UyariMetni = QStringLiteral("Netsis Uyari Mesajı: ");

// A function-local static, so the printer installed by YaziciDegistir is shared by every
// transferer in the process; until it is replaced it prints through Printer on the given database.
TSiparisAktarici::TYazici& yazici() {
    static TSiparisAktarici::TYazici y = [](const QSqlDatabase& db, const QString& cariKodu,
                                            const QString& belgeNo, QWidget* ust) {
        Printer(db).SiparisBas(cariKodu, belgeNo, ust);
    };
    return y;
}

// The kernel and the company of one order, closed whatever happens.
struct TErpOturumu {
    std::unique_ptr<Kernel> kernel;
    std::unique_ptr<Sirket> sirket;
    // Runs on every way out of Aktar, including its early return and exceptions, and closes the
    // company before the kernel it was created from.
    ~TErpOturumu() {
        SirketClose(kernel.get(), sirket);
        KernelClose(kernel);
    }
};

} // namespace

// Swaps in the new printer and hands back the old one, so a test can put the previous printer back
// when it finishes.
TSiparisAktarici::TYazici TSiparisAktarici::YaziciDegistir(TYazici yeni) {
    TYazici eski = yazici();
    yazici() = std::move(yeni);
    return eski;
}

TSiparisAktarici::TSiparisAktarici(TAppContext& context, QWidget* ust)
    : m_context(context), m_ust(ust) {}

QSqlRecord TSiparisAktarici::Baslik(int siparisNo) const {
    TSorgu q(m_context.data->dbSirket(), QStringLiteral("EXEC ap_SiparisBaslik :siparis_no"));
    q.param(QStringLiteral("siparis_no"), siparisNo);
    // Only a database error whose text starts with the not-found message becomes an empty header;
    // any other error goes on to the caller.
    try {
        q.ac();
    } catch (const EDatabaseError& hata) {
        // A deleted order is simply no longer waiting.
        if (hata.metin().startsWith(QStringLiteral("Sipariş bulunamadı")))
            return {};
        throw;
    }
    // No row also means no order: the empty record makes Bekliyor answer false.
    return q.bos() ? QSqlRecord() : q.satirlar().constFirst();
}

bool TSiparisAktarici::Bekliyor(const QSqlRecord& baslik) {
    // An empty header, as Baslik gives for a deleted order, never counts as waiting; otherwise
    // only an ONAYLANMIS value of exactly "H" does.
    return !baslik.isEmpty() &&
           baslik.value(QStringLiteral("ONAYLANMIS")).toString() == QLatin1String("H");
}

QString TSiparisAktarici::Aktar(int siparisNo, const TAktarimSecimi& secim, QString* gosterilenNo,
                                bool sonrakiNoyuGoster) const {
    const TProperties& p = *m_context.properties;
    TDataListeModul* data = m_context.data;
    // Declared before the kernel exists so that its destructor closes the session on the early
    // return below and on every exception.
    TErpOturumu erp;
    bool basarisiz = false;
    erp.kernel = KernelCreate(
        data->dbSirket(), [data] { return data->BaglantiKontrol(); }, basarisiz);
    // A kernel that could not be created ends the transfer with an empty number and no exception;
    // MasaAktar stops its run on that empty answer.
    if (basarisiz)
        return {};
    try {
        const QSqlRecord O = Baslik(siparisNo);
        if (O.isEmpty())
            throw EHata(QStringLiteral("Sipariş bulunamadı: %1").arg(siparisNo));
        TSorgu kalemSorgusu(data->dbSirket(),
                            QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no "));
        kalemSorgusu.param(QStringLiteral("siparis_no"), siparisNo).ac();
        const QList<QSqlRecord> L = kalemSorgusu.satirlar();
        const auto o = [&O](const char* alan) { return O.value(QLatin1String(alan)); };
        const int subeKodu = o("SUBE_KODU").toInt();

        erp.sirket = SirketCreate(*erp.kernel, subeKodu);
        // The save numbers the document itself; the number read here is only shown.
        QString gosterilen = secim.belgeNo;
        // The series' next number is fetched only when no number was given and the caller asks for
        // it. It is written to gosterilenNo before the save so that a failing save can still show
        // it, and the saved number replaces it at the end.
        if (gosterilen.isEmpty() && sonrakiNoyuGoster)
            gosterilen = GetFaturaNo(*erp.kernel, erp.sirket.get(), secim.seri);
        if (gosterilenNo)
            *gosterilenNo = gosterilen;
        // Condition pricing needs both the branch check in the ERP and the order's own ISKOSUL
        // flag.
        const bool kosullu =
            KosulKontrol(*erp.kernel, erp.sirket.get(), subeKodu) && o("ISKOSUL").toBool();

        FatUst ust;
        ust.yaz(6, secim.belgeNo);
        ust.yaz(4, o("kayit_carikodu").toString());
        for (int no : {8, 58, 74, 72, 148})
            ust.yaz(no, secim.tarih);
        ust.yaz(56, p.KdvDahil);
        ust.kosulluYap(kosullu);
        if (!kosullu)
            ust.yaz(62, o("kart_plasiyer_kodu").toString());
        ust.yaz(62, secim.plasiyerKodu.isEmpty() ? o("kart_plasiyer_kodu").toString()
                                                 : secim.plasiyerKodu);
        ust.yaz(20, QString::number(siparisNo));
        ust.yaz(106, o("SEVKTIPI").toString());
        ust.yaz(108, o("SEVKFIRMA").toString());
        const QString sipNot = o("siparis_not").toString();
        // The note is split into three 100-character pieces, e.g. a 250-character note gives 100,
        // 100 and 50; characters past the 300th are not written.
        ust.yaz(116, sipNot.mid(0, 100));
        ust.yaz(118, sipNot.mid(100, 100));
        ust.yaz(120, sipNot.mid(200, 100));
        // When the header says the sender was a representative ("E"), the representative's code
        // goes in; otherwise the customer code does.
        ust.yaz(122, o("plasiyermi").toString() == QLatin1String("E")
                         ? o("plasiyer_kodu").toString()
                         : o("kayit_carikodu").toString());
        // Orders flagged for cargo carry a marker text and their cargo amount.
        if (o("ISNAKLIYE").toBool()) {
            ust.yaz(128, QStringLiteral("NAKLİYE YAZILACAK"));
            ust.yaz(42, o("NAKLIYE_TUTAR").toDouble());
        }
        if (p.ProjeAktif)
            ust.yaz(68, p.ProjeKodu);

        // Read once before the loop; it scales each line's list price below.
        const double cariCarpan = o("CARICARPAN").toDouble();
        for (int i = 0; i < L.size(); ++i) {
            const QSqlRecord& l = L.at(i);
            const auto k = [&l](const char* alan) { return l.value(QLatin1String(alan)); };
            FatKalem& kalem = ust.kalemEkle(k("STOK_KODU").toString());
            kalem.yaz(8, k("MIKTAR").toDouble());
            // The line read back carries what the product card gives a new line: its unit,
            // its price and, for a condition customer, the condition's price.
            const auto geriOku = [&L, i](int no) -> QVariant {
                const QSqlRecord& g = L.at(i);
                switch (no) {
                case 157:
                    return g.value(QStringLiteral("OLCU_BR1"));
                case 35:
                    return g.value(QStringLiteral("brutfiyat"));
                case 37:
                    return g.value(QStringLiteral("ozelfiyat"));
                default:
                    return 0.0;
                }
            };
            kalem.yaz(112, k("DEPO_KODU").toInt());
            kalem.yaz(158, geriOku(157).toString());
            kalem.yaz(32, geriOku(157).toString());
            // The list price scaled by the customer multiplier, e.g. 10.00 with a CARICARPAN of
            // 1.2 gives 12.00.
            kalem.yaz(36, geriOku(35).toDouble() * cariCarpan);
            kalem.yaz(22, k("KDV_ORANI").toDouble());
            // The columns isk1 to isk6 go, in that order, into the six discount slots listed here.
            const int iskontolar[] = {24, 26, 192, 234, 236, 238};
            for (int n = 0; n < 6; ++n)
                kalem.yaz(iskontolar[n], l.value(QStringLiteral("isk%1").arg(n + 1)).toDouble());
            kalem.yaz(18, k("brutfiyat").toDouble());
            if (kosullu) {
                kalem.yaz(38, geriOku(37).toDouble());
                kalem.yaz(84, geriOku(83).toDouble());
            }
            kalem.yaz(54, k("sp_not").toString());
            if (p.ProjeAktif)
                kalem.yaz(104, p.ProjeKodu);
        }

        // One request id per order: a repeat after a lost connection is the same save.
        const QString talepId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString belgeNo = FatKaydet(
            *erp.kernel, erp.sirket.get(), siparisNo, ust,
            {{QStringLiteral("seri"), secim.seri}, {QStringLiteral("yanit"), secim.cevap}},
            talepId);
        // Overwrites the number set before the save with the one the save answered.
        if (gosterilenNo)
            *gosterilenNo = belgeNo;
        return belgeNo;
    } catch (const EHata& hata) {
        // Keeps the original text and puts the warning prefix in front, so each caller shows a
        // single user-facing message.
        throw EHata(UyariMetni + hata.metin());
    }
}

void TSiparisAktarici::Yazdir(const QString& cariKodu, const QString& belgeNo) const {
    try {
        // Any EHata from the printer is thrown again with the print-failure prefix, which tells
        // the user that the printing failed.
        yazici()(m_context.data->dbSirket(), cariKodu, belgeNo, m_ust);
    } catch (const EHata& hata) {
        throw EHata(QStringLiteral("Sipariş Basılamadı. Hata mesaji: ") + hata.metin());
    }
}

QList<int> TSiparisAktarici::MasaAktar(const QList<std::pair<int, QString>>& siparisler) const {
    const TProperties& p = *m_context.properties;
    TAktarimSecimi secim;
    // A desk run uses the configured series and today's date with no given number, so each
    // document takes the next number of the series.
    secim.seri = p.SeriNo;
    secim.tarih = QDate::currentDate();
    QList<int> aktarilan;
    try {
        for (const auto& [no, kilit] : siparisler) {
            // Only orders whose lock value is "H" are tried; the rest are passed over without a
            // message.
            if (kilit != QLatin1String("H"))
                continue;
            const QSqlRecord O = Baslik(no);
            // Transferred, sent back or deleted by a colleague meanwhile.
            if (!Bekliyor(O))
                continue;
            const QString belgeNo = Aktar(no, secim);
            // An empty number ends the run without a message.
            if (belgeNo.isEmpty())
                break;
            // Recorded before printing, so an order whose print fails still counts as transferred,
            // while the print error ends the run.
            aktarilan << no;
            Yazdir(O.value(QStringLiteral("cari_kodu")).toString(), belgeNo);
        }
    } catch (const EHata& hata) {
        // The first EHata from a transfer or a print ends the whole run and is shown once; the
        // numbers transferred so far are still answered.
        MesajGoster(hata.metin(), TMesajTipi::Dikkat);
    }
    return aktarilan;
}
