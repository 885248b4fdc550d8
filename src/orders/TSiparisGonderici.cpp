/*
 * Sends the user's basket as an order when the named operation HemenSiparis runs. Kaydet creates
 * one sender per owner and registers it and the due-date check with the operation registry,
 * clearing both when the owner goes. gonder reloads the customer and walks a fixed chain of
 * permission, limit, confirmation and lock checks. It then asks the server whether the order must
 * be paid first. If so, it records a payment request and opens the payment site; otherwise it asks
 * for the order details in a dialog and saves through TSiparisKaydedici.
 */
#include "orders/TSiparisGonderici.h"

#include "core/DialogService.h"
#include "core/Hatalar.h"
#include "core/ISiparisSepeti.h"
#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uVariables.h"
#include "orders/TSiparisKaydedici.h"
#include "orders/TfrmSiparisBilgi.h"
#include "orders/VadeKontrol.h"
#include "shell/uPreloader.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QScopedValueRollback>
#include <QUrl>

namespace {

// Money is compared in whole kuruş, so a total equal to a limit passes it.
qint64 kurus(double tutar) {
    // E.g. 149.999 becomes 15000, the same as a limit of 150.00, so it does not count as below it.
    return qRound64(tutar * 100);
}

} // namespace

TSiparisGonderici::TSiparisGonderici(TAppContext& context, QObject* parent)
    : QObject(parent), m_context(context) {}

void TSiparisGonderici::Kaydet(TAppContext& context, QObject* sahip) {
    if (!context.islemler)
        return;
    // Guarded pointer: once the sender is deleted with its owner, the handler does nothing instead
    // of touching freed memory.
    QPointer<TSiparisGonderici> gonderici = new TSiparisGonderici(context, sahip);
    context.islemler->kaydet(QStringLiteral("HemenSiparis"), [gonderici](const QStringList&) {
        if (gonderici)
            gonderici->HemenSiparis();
    });
    context.islemler->kaydet(QStringLiteral("VadeKontrol"),
                             [&context](const QStringList&) { VadeKontrol(context); });
    // When the owner is destroyed, both names get empty handlers, so later calls reach neither
    // this sender nor the context.
    QObject::connect(sahip, &QObject::destroyed, context.islemler, [islemler = context.islemler] {
        islemler->kaydet(QStringLiteral("HemenSiparis"), {});
        islemler->kaydet(QStringLiteral("VadeKontrol"), {});
    });
}

void TSiparisGonderici::HemenSiparis() {
    // The questions and windows below let events through: a press meanwhile starts nothing.
    if (m_calisiyor || !m_context.sepet || !m_context.user || !m_context.data)
        return;
    // Restores the flag on any exit, including an exception from gonder.
    QScopedValueRollback<bool> calisiyor(m_calisiyor, true);
    gonder(*m_context.sepet);
}

void TSiparisGonderici::gonder(ISiparisSepeti& sepet) {
    TProgramUser& u = *m_context.user;
    const TProperties& p = *m_context.properties;
    // Lock state and cargo limit as the server has them now; the basket reads its total again.
    if (!u.MusteriYukle(m_context.data->dbSirket(), u.CariKodu))
        return;
    bool nakliye = false;
    if (!u.SiparisGecebilme) {
        MesajGoster(QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız "
                                   "bulunmamaktadır.."),
                    TMesajTipi::Dikkat);
        return;
    }
    const double toplam = sepet.genelToplam();
    // Representatives skip the minimum-order check; e.g. with a limit of 500.00, a basket of
    // 499.99 (49999 kuruş) is refused.
    if (!u.plasiyerMi() && p.SiparisLimitAktif && kurus(toplam) < kurus(p.SiparisLimitTutar)) {
        MesajGoster(p.SiparisLimitMesaj, TMesajTipi::Dikkat);
        return;
    }
    // Below the cargo limit the order carries a cargo charge, and it goes on only if the user
    // confirms.
    if (u.KargoLimitAktif && kurus(toplam) < kurus(p.KargoLimitTutar)) {
        nakliye = true;
        if (!OnayAl(p.KargoLimitMesaj))
            return;
    }
    if (p.IsCokluSube && !OnayAl(QStringLiteral("Sipariş ") + sepet.sevkiyatYeriBasligi() +
                                 QStringLiteral(" geçilecek eminmisiniz?")))
        return;
    // Its result is not looked at here; the send goes on to the lock checks.
    VadeKontrol(m_context);
    // Status "B" is refused only when the invoice lock is on, and status "C" only when the full
    // lock is on.
    if (p.FaturaKilit && u.Durumu == QLatin1String("B")) {
        MesajGoster(p.FaturaMesaj, TMesajTipi::Dikkat);
        return;
    }
    if (p.TumKilit && u.Durumu == QLatin1String("C")) {
        MesajGoster(p.TumMesaj, TMesajTipi::Dikkat);
        return;
    }
    // Checked after the locks: a basket whose total rounds to zero kuruş has nothing marked.
    if (kurus(toplam) == 0) {
        MesajGoster(QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz..."),
                    TMesajTipi::Dikkat);
        return;
    }

    TSorgu odeme(m_context.data->dbSirket(),
                 QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI"));
    odeme.param(QStringLiteral("CARIKOD"), u.CariKodu)
        .param(QStringLiteral("TUTAR"), toplam)
        .param(QStringLiteral("NAKLIYE"), nakliye)
        .param(QStringLiteral("PLASIYERMI"), u.plasiyerMi());
    odeme.ac();
    // Read by position: the first column says whether to pay first, the second how much.
    if (!odeme.bos() && odeme.satirlar().first().value(0).toBool()) {
        odemeyeYonlendir(istek(sepet, nakliye), odeme.satirlar().first().value(1).toDouble());
        return;
    }
    // With no lines there is nothing to send, and it returns without a message.
    if (!sepet.satirVar())
        return;

    QWidget* ust = QApplication::activeWindow();
    TfrmSiparisBilgi bilgi(m_context.data->dbSirket(), u, p.BakiyeTakibi, ust);
    // Cancelling the details dialog abandons the send and leaves the basket untouched.
    if (PencereCalistir(bilgi) != QDialog::Accepted)
        return;
    TSiparisIstegi siparis = istek(sepet, nakliye);
    // The dialog's two answers fill the shipping fields of the request.
    siparis.sevkTipi = bilgi.bakiyeTakibi();
    siparis.sevkFirma = bilgi.sevkSekli();
    kaydet(sepet, siparis);
}

TSiparisIstegi TSiparisGonderici::istek(const ISiparisSepeti& sepet, bool nakliye) const {
    const TProgramUser& u = *m_context.user;
    TSiparisIstegi i;
    i.cariKodu = u.CariKodu;
    i.plasiyerMi = u.Plasiyermi;
    i.plasiyerKodu = u.PlasiyerKodu;
    i.terminalNo = u.TerninalNo;
    i.tumu = sepet.tumSepet();
    i.siparisNotu = sepet.siparisNotu();
    i.nakliye = nakliye;
    // Branch codes are one character; the warehouse code follows in the value.
    i.subeKodu = sepet.sevkiyatYeriDegeri().left(1);
    i.depoKodu = sepet.sevkiyatDeposu();
    // The sender is identified by the representative code for representatives and by the customer
    // code otherwise.
    i.gonderenId = u.plasiyerMi() ? u.PlasiyerKodu : u.CariKodu;
    // Each request built gets a fresh request id.
    i.talepId = TSiparisKaydedici::YeniTalepId();
    return i;
}

void TSiparisGonderici::odemeyeYonlendir(const TSiparisIstegi& istek, double tutar) {
    TDataListeModul* data = m_context.data;
    // Saves the payment request first; its number is what the payment site receives in the query
    // string.
    const int odemeNo = TSiparisKaydedici(data->dbSirket(), [data] {
                            return data->BaglantiKontrol();
                        }).OdemeIstegiKaydet(istek, tutar);
    MesajGoster(QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz."), TMesajTipi::Olumlu);
    // The payment site finishes the order; the program has no payment pane of its own yet.
    QDesktopServices::openUrl(QUrl(m_context.properties->SanalPosUrl +
                                   QStringLiteral("Home/IndexNewLite?SiparisOnNo=") +
                                   QString::number(odemeNo)));
}

void TSiparisGonderici::kaydet(ISiparisSepeti& sepet, TSiparisIstegi istek) {
    TDataListeModul* data = m_context.data;
    const TSiparisKaydedici kaydedici(data->dbSirket(), [data] { return data->BaglantiKontrol(); });
    TSiparisCevabi cevap;
    try {
        // The busy window lives only inside the try, so it is gone before either message box
        // appears.
        TMesgulPenceresi mesgul(m_context.preloader);
        cevap = kaydedici.Kaydet(istek);
    } catch (const EHata& hata) {
        // On failure the basket and its note are kept, so the user can try again.
        MesajGoster(QStringLiteral("Sipariş Kaydedilemedi ") + hata.metin(), TMesajTipi::Dikkat);
        return;
    }
    MesajGoster(QStringLiteral("Sipariş Başarıyla Kaydedildi .") + cevap.mesaj, TMesajTipi::Olumlu);
    // The note is cleared and the basket refreshed only after a successful save.
    sepet.siparisNotunuTemizle();
    sepet.sepetiYenile();
}
