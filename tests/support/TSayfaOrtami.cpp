#include "support/TSayfaOrtami.h"

#include "core/Hatalar.h"
#include "support/DemoGirisi.h"
#include "support/TTestVeritabani.h"

TSayfaOrtami::TSayfaOrtami(const QString& klasor, const QString& sekme) : properties(klasor) {
    durum.girisOK = true;
    durum.aktifSekme = sekme;
    context.properties = &properties;
    context.user = &user;
    context.data = &data;
    context.durum = &durum;
    context.islemler = &islemler;
}

namespace {

QString girisYap(TDataListeModul& data, const TTestVeritabani& vt, const QString& kod, int terminal,
                 bool plasiyer) {
    try {
        data.sirketBaglantisiniAc(
            vt.baglantiBilgisi(QStringLiteral("%1.t%2.sayfa").arg(kod).arg(terminal)));
    } catch (const EHata& hata) {
        return hata.metin();
    }
    const TDemoGirisi giris = DemoGirisi(data.dbSirket(), kod, terminal, plasiyer);
    if (giris.kabul())
        return QString();
    return giris.hata.isEmpty() ? QStringLiteral("login answered %1").arg(giris.sonuc) : giris.hata;
}

} // namespace

QString TSayfaOrtami::bayiGirisi(const TTestVeritabani& vt, const QString& cari, int terminal) {
    user.KullaniciKodu = cari;
    user.CariKodu = cari;
    user.Plasiyermi = QStringLiteral("H");
    user.TerninalNo = terminal;
    user.KullaniciTipi = 0;
    return girisYap(data, vt, cari, terminal, false);
}

QString TSayfaOrtami::personelGirisi(const TTestVeritabani& vt, const QString& kod, int tip) {
    user.KullaniciKodu = kod;
    user.PlasiyerKodu = kod;
    user.Plasiyermi = QStringLiteral("E");
    user.TerninalNo = 1;
    user.KullaniciTipi = tip;
    return girisYap(data, vt, kod, 1, true);
}
