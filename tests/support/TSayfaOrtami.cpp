#include "support/TSayfaOrtami.h"

#include "core/Hatalar.h"
#include "support/TTestVeritabani.h"
#include "support/TestKurulumu.h"

#include <QTemporaryDir>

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

// Through the data module's own login, as the login window does it: the module then keeps the
// session token and binds a reopened connection to it.
QString girisYap(TDataListeModul& data, const TTestVeritabani& vt, const QString& kod, int terminal,
                 bool plasiyer) {
    const QTemporaryDir kurulum;
    const QString hata = TestKurulumuYaz(kurulum.path(), vt, plasiyer ? 0 : 1, terminal);
    if (!hata.isEmpty())
        return hata;
    TProperties ayarlar(kurulum.path());
    // The fixture sets the user itself; the login fills a user of its own.
    TProgramUser giren;
    giren.TerninalNo = terminal;
    int sonuc = -1;
    try {
        sonuc = data.KullaniciGirisTest(ayarlar, giren, kod, QStringLiteral("1234"),
                                        plasiyer ? 0 : 1, false);
    } catch (const EHata& hata) {
        return hata.metin();
    }
    if (sonuc != GirisSonucu::Kabul || data.oturum().isEmpty())
        return QStringLiteral("login answered %1").arg(sonuc);
    return QString();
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
