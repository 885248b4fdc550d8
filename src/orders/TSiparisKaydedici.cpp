/*
 * Stores orders and card payment requests on the server through stored procedures, and writes an
 * order or one product's open balance back into the basket. Each public call builds a TSorgu
 * inside a lambda, binds its named parameters, runs it and reads its answer from the first row.
 * tekrarla runs that lambda and, after a lost connection, reconnects and runs it again. Orders and
 * payment requests take their shared customer, sender and request id parameters and the time limit
 * from ortakParametreler, so both send them the same way.
 */
#include "orders/TSiparisKaydedici.h"

#include "core/HataGunlugu.h"
#include "core/Hatalar.h"
#include "core/TSorgu.h"

#include <QUuid>

// The connection handle and the reconnect call are kept for every later call; an empty reconnect
// function makes the first lost connection final.
TSiparisKaydedici::TSiparisKaydedici(QSqlDatabase db, TYenidenBaglan yenidenBaglan)
    : m_db(std::move(db)), m_yenidenBaglan(std::move(yenidenBaglan)) {}

QString TSiparisKaydedici::YeniTalepId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Runs `cagri` and hands back its result, so the return type is the lambda's. An EDatabaseError is
// repeated only while HataKontrol accepts its text and the reconnect succeeds; any other exception
// passes straight through. With Deneme = 3: call 1 fails and reconnects, call 2 fails and
// reconnects, call 3 fails with deneme at 3 and that error is rethrown, so there are three calls
// and two reconnects at most.
template <typename TCagri> auto TSiparisKaydedici::tekrarla(TCagri cagri) const {
    for (int deneme = 1;; ++deneme) {
        try {
            return cagri();
        } catch (const EDatabaseError& hata) {
            // Only a lost connection may have hidden the answer; the repeat then gets it.
            if (deneme >= Deneme || !HataKontrol(hata.metin()) || !m_yenidenBaglan ||
                !m_yenidenBaglan())
                throw;
        }
    }
}

namespace {

// The parameters the order and the payment request take alike, and their time limit.
void ortakParametreler(TSorgu& q, const TSiparisIstegi& istek) {
    // Nine parameters are bound here; each caller still binds the ones only its own procedure has
    // before the query runs.
    q.param(QStringLiteral("CARIKOD"), istek.cariKodu)
        .param(QStringLiteral("PLASIYERMI"), istek.plasiyerMi)
        .param(QStringLiteral("PLASIYERKODU"), istek.plasiyerKodu)
        .param(QStringLiteral("TERMINALNO"), istek.terminalNo)
        .param(QStringLiteral("TUMU"), istek.tumu)
        .param(QStringLiteral("SIPARISNOT"), istek.siparisNotu)
        .param(QStringLiteral("GONDERENID"), istek.gonderenId)
        .param(QStringLiteral("SUBEKODU"), istek.subeKodu)
        .param(QStringLiteral("TALEPID"), istek.talepId)
        .komutSuresi(TSiparisKaydedici::KomutSuresi);
}

} // namespace

TSiparisCevabi TSiparisKaydedici::Kaydet(const TSiparisIstegi& istek) const {
    return tekrarla([&] {
        TSorgu q(m_db, QStringLiteral("EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,"
                                      ":PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,:SEVKTIPI,"
                                      ":SEVKFIRMA,:NAKLIYE,:SUBEKODU,:DEPOKODU,:GONDERENID,"
                                      ":TALEPID"));
        ortakParametreler(q, istek);
        q.param(QStringLiteral("SEVKTIPI"), istek.sevkTipi)
            .param(QStringLiteral("SEVKFIRMA"), istek.sevkFirma)
            .param(QStringLiteral("NAKLIYE"), istek.nakliye)
            .param(QStringLiteral("DEPOKODU"), istek.depoKodu);
        q.ac();
        // An empty result becomes an EDatabaseError inside the repeated lambda, so it goes through
        // the same test in tekrarla as a server error.
        if (q.bos())
            throw EDatabaseError(QStringLiteral("Sunucu sipariş numarası döndürmedi."));
        return TSiparisCevabi{q.alan(QStringLiteral("SIPARIS_NO")).toInt(),
                              q.alan(QStringLiteral("MESAJ")).toString()};
    });
}

int TSiparisKaydedici::OdemeIstegiKaydet(const TSiparisIstegi& istek, double tutar) const {
    return tekrarla([&] {
        TSorgu q(m_db, QStringLiteral("EXEC ap_OdemeIstekKaydet :CARIKOD,:PLASIYERMI,"
                                      ":PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,:SEVKTIPI,"
                                      ":SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU,"
                                      ":TUTAR,:TALEPID"));
        ortakParametreler(q, istek);
        // The payment site asks for the shipment later.
        q.param(QStringLiteral("SEVKTIPI"), QString())
            .param(QStringLiteral("SEVKFIRMA"), QString())
            .param(QStringLiteral("NAKLIYE"), istek.nakliye ? 1.0 : 0.0)
            .param(QStringLiteral("DEPOKODU"), QString::number(istek.depoKodu))
            .param(QStringLiteral("TUTAR"), tutar);
        // The binding differs from Kaydet: transport goes as 1.0 or 0.0, the depot code as text,
        // and the amount as TUTAR.
        q.ac();
        if (q.bos())
            throw EDatabaseError(QStringLiteral("Sunucu ödeme numarası döndürmedi."));
        return q.alan(QStringLiteral("ODEMENO")).toInt();
    });
}

int TSiparisKaydedici::SiparisiSepeteEkle(int siparisNo, const TSiparisIstegi& istek) const {
    return tekrarla([&] {
        TSorgu q(m_db, QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,"
                                      ":TERMINALNO,:KAYITID,:TALEPID"));
        q.param(QStringLiteral("SIPNO"), siparisNo)
            .param(QStringLiteral("PLASIYERMI"), istek.plasiyerMi)
            .param(QStringLiteral("PLASIYERKODU"), istek.plasiyerKodu)
            .param(QStringLiteral("TERMINALNO"), istek.terminalNo)
            .param(QStringLiteral("KAYITID"), istek.gonderenId)
            .param(QStringLiteral("TALEPID"), istek.talepId)
            .ac();
        // Unlike the other calls, an empty result is not an error here and answers 0 rows written.
        // KAYITID carries gonderenId.
        return q.bos() ? 0 : q.alan(QStringLiteral("EKLENEN")).toInt();
    });
}

void TSiparisKaydedici::BakiyeyiSepeteEkle(const QString& cariKodu, const QString& stokKodu,
                                           const QString& fisNo, const QString& talepId) const {
    tekrarla([&] {
        TSorgu q(m_db, QStringLiteral(
                           "EXEC ap_SiparisBakiyeSepeteEkle :CARIKOD,:STOKKODU,:FISNO,:TALEPID"));
        q.param(QStringLiteral("CARIKOD"), cariKodu)
            .param(QStringLiteral("STOKKODU"), stokKodu)
            .param(QStringLiteral("FISNO"), fisNo)
            .param(QStringLiteral("TALEPID"), talepId)
            .ac();
        // The 0 is dropped by the caller; only the procedure's effect counts, and a failure still
        // goes through tekrarla.
        return 0;
    });
}
