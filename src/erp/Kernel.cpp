/*
 * Calls the document API's server procedures over the session's company-database connection.
 * KernelCreate makes the kernel and SirketCreate opens a branch's company. GetFaturaNo,
 * KosulKontrol and FatKaydet then run with both, and SirketClose ends the company. Those taking a
 * company throw EHata when none was opened. FatKaydet alone repeats a call, and only after a lost
 * connection that reconnecting restores.
 */
#include "erp/Kernel.h"

#include "core/DialogService.h"
#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"
#include "erp/FatUst.h"

#include <QJsonDocument>

namespace {

const QString NumaraHatasi = QStringLiteral("Numara Alınamadı. Hata mesaji: ");

[[noreturn]] void sirketYok() {
    throw EHata(QStringLiteral("ERP şirketi açılmamış."));
}

} // namespace

std::unique_ptr<Kernel> KernelCreate(const QSqlDatabase& db, Kernel::TYenidenBaglan yenidenBaglan,
                                     bool& basarisiz) {
    // Set on both paths, so the caller never reads a stale flag.
    basarisiz = !db.isOpen();
    if (basarisiz) {
        MesajGoster(QStringLiteral("NetopenX ayarları bulunamıyor...") +
                        QStringLiteral("Şirket veritabanına bağlantı yok."),
                    TMesajTipi::Dikkat);
        return nullptr;
    }
    return std::make_unique<Kernel>(db, std::move(yenidenBaglan));
}

void KernelClose(std::unique_ptr<Kernel>& kernel) {
    kernel.reset();
}

std::unique_ptr<Sirket> SirketCreate(const Kernel& kernel, int subeKodu) {
    try {
        TSorgu q(kernel.db(), QStringLiteral("EXEC ap_ErpSirketAc :SUBEKODU"));
        q.param(QStringLiteral("SUBEKODU"), subeKodu).ac();
        // An empty answer is treated as a refusal and gets the same caution as a server error.
        if (q.bos())
            throw EHata(QStringLiteral("Sunucu şirketi açmadı."));
        auto s = std::make_unique<Sirket>();
        s->erpKullanici = q.alan(QStringLiteral("ERP_KULLANICI")).toString();
        s->subeKodu = q.alan(QStringLiteral("SUBE_KODU")).toInt();
        s->kosulDegeri = q.alan(QStringLiteral("C_YEDEK16")).toString();
        return s;
    } catch (const EHata& hata) {
        MesajGoster(QStringLiteral("Netsis Hata : ") + hata.metin(), TMesajTipi::Dikkat);
        return nullptr;
    }
}

void SirketClose(const Kernel* kernel, std::unique_ptr<Sirket>& sirket) {
    if (!sirket)
        return;
    // Reset before the server call, so the company is gone even when closing it on the server
    // fails.
    sirket.reset();
    // Closing is tidying up: a lost connection ends the opening with the session anyway.
    try {
        if (kernel)
            TSorgu(kernel->db(), QStringLiteral("EXEC ap_ErpSirketKapat")).ac();
    } catch (const EHata&) {
    }
}

QString GetFaturaNo(const Kernel& kernel, const Sirket* sirket, const QString& seri) {
    try {
        if (!sirket)
            sirketYok();
        TSorgu q(kernel.db(), QStringLiteral("EXEC ap_ErpSiradakiNo :SERI"));
        q.param(QStringLiteral("SERI"), seri).ac();
        if (q.bos())
            throw EHata(QStringLiteral("Sunucu numara döndürmedi."));
        return q.alan(QStringLiteral("BELGE_NO")).toString();
    } catch (const EHata& hata) {
        // The server words a bad series this way itself.
        if (hata.metin().startsWith(NumaraHatasi))
            throw EHata(hata.metin());
        // The reason is prefixed once: a message that already starts with NumaraHatasi is rethrown
        // as it is, anything else gets the prefix.
        throw EHata(NumaraHatasi + hata.metin());
    }
}

bool KosulKontrol(const Kernel& kernel, const Sirket* sirket, int subeKodu) {
    if (!sirket)
        sirketYok();
    // The opened branch answers from the flag kept at opening, with no server call. Only "E"
    // counts as true.
    if (sirket->subeKodu == subeKodu)
        return sirket->kosulDegeri == QLatin1String("E");
    // Another branch than the one opened: its flag comes with opening it.
    TSorgu q(kernel.db(), QStringLiteral("EXEC ap_ErpSirketAc :SUBEKODU"));
    q.param(QStringLiteral("SUBEKODU"), subeKodu).ac();
    // An empty answer gives false instead of throwing.
    return !q.bos() && q.alan(QStringLiteral("C_YEDEK16")).toString() == QLatin1String("E");
}

QString FatKaydet(const Kernel& kernel, const Sirket* sirket, int siparisNo, const FatUst& ust,
                  const QJsonObject& ekler, const QString& talepId) {
    if (!sirket)
        sirketYok();
    QJsonObject belge = ust.json();
    // An extra field overwrites a header field with the same key.
    for (auto i = ekler.begin(); i != ekler.end(); ++i)
        belge.insert(i.key(), i.value());
    // Serialised once before the loop, so each repeat sends the same text with the same request
    // id.
    const QString metin = QString::fromUtf8(QJsonDocument(belge).toJson(QJsonDocument::Compact));
    for (int deneme = 1;; ++deneme) {
        try {
            TSorgu q(kernel.db(), QStringLiteral("EXEC ap_ErpSiparisKaydet :SIPARISNO,:BELGE,"
                                                 ":TALEPID"));
            q.param(QStringLiteral("SIPARISNO"), siparisNo)
                .param(QStringLiteral("BELGE"), metin)
                .param(QStringLiteral("TALEPID"), talepId)
                .ac();
            if (q.bos())
                throw EHata(QStringLiteral("Sunucu kayıt sonucunu döndürmedi."));
            if (!q.alan(QStringLiteral("BASARILI")).toBool())
                throw EHata(q.alan(QStringLiteral("HATA")).toString());
            return q.alan(QStringLiteral("BELGE_NO")).toString();
        } catch (const EDatabaseError& hata) {
            // Only a lost connection may have hidden the answer; the repeat then gets it.
            if (deneme >= Kernel::Deneme || !HataKontrol(hata.metin()) || !kernel.yenidenBaglan())
                throw;
        }
    }
}
