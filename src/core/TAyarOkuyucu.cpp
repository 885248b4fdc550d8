/*
 * Reads the server settings into TProperties, and currency rates. Oku runs the settings procedure
 * and wraps the first row in TAyarSatiri, which converts each column by its kind. It fills a copy
 * of the settings and writes that copy back only after every column has been read. DovizKuru runs
 * the rate procedure for one currency id.
 */
#include "core/TAyarOkuyucu.h"

#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uUtilities.h"

#include <QtGlobal>

namespace {

// The first row of the settings, read by column name with the conversions of each kind.
class TAyarSatiri {
public:
    explicit TAyarSatiri(const TSorgu& sorgu) : m_sorgu(sorgu) {}

    // Every conversion below reads through here, by column name; per Oku's declaration, a missing
    // column ends in an EDatabaseError, which leaves Oku before it commits.
    QVariant deger(const char* kolon) const { return m_sorgu.alan(QLatin1String(kolon)); }

    QString metin(const char* kolon) const { return deger(kolon).toString(); }

    // A hand-edited server may hold a flag as a number or an 'E'/'H' text.
    bool mantiksal(const char* kolon) const {
        const QVariant v = deger(kolon);
        // A NULL flag counts as false.
        if (v.isNull())
            return false;
        if (v.typeId() == QMetaType::QString) {
            // Text flags are trimmed and upper-cased: " e " becomes "E" and is true, and so are
            // "1", "T" and "TRUE"; "H", "0" or an empty text are false.
            const QString t = v.toString().trimmed().toUpper();
            return t == u"E" || t == u"1" || t == u"T" || t == u"TRUE";
        }
        // Other types use QVariant's conversion, so a number 0 is false and any other number is
        // true.
        return v.toBool();
    }

    int tamsayi(const char* kolon) const { return deger(kolon).toInt(); }

    double ondalik(const char* kolon) const { return deger(kolon).toDouble(); }

    // Only "E" means yes.
    bool eMetin(const char* kolon) const { return metin(kolon) == u"E"; }

    std::optional<int> renk(const char* kolon) const {
        const QVariant v = deger(kolon);
        bool tamam = false;
        // The ok flag of toInt separates a missing or unreadable colour (nullopt) from a real
        // colour value 0.
        const int r = v.isNull() ? 0 : v.toInt(&tamam);
        return tamam ? std::optional<int>(r) : std::nullopt;
    }

    QByteArray resim(const char* kolon) const {
        const QVariant v = deger(kolon);
        // A NULL picture gives an empty byte array.
        return v.isNull() ? QByteArray() : v.toByteArray();
    }

private:
    // Only a reference to the query is kept, so a TAyarSatiri must not outlive the query in Oku.
    const TSorgu& m_sorgu;
};

// The banner loaders fetch their pictures again after this many rounds at the earliest.
constexpr int EnAzBannerTekrar = 100;

} // namespace

bool TAyarOkuyucu::Oku(const QSqlDatabase& db, TProperties& ayarlar) {
    TSorgu sorgu(db, Sorgu);
    sorgu.ac();
    // No row: return before the settings are touched.
    if (sorgu.bos())
        return false;
    const TAyarSatiri s(sorgu);

    // A missing column stops the start half-way; the settings must not be half read by then.
    TProperties p = ayarlar;
    p.katalogAdresi = s.metin("teccat_adres");
    p.ISKATALOG = s.mantiksal("ISKATALOG");
    p.KatalogAdi = s.metin("KATALOG_NAME");
    p.vtHostName = s.metin("VTSUNUCU_ADRES");
    p.vtUserName = s.metin("VTSUNUCU_USER");
    // The server keeps the ERP login to itself: these come back empty.
    p.vtPassword = AnsiMetni(KodCozBayt(s.metin("VTSUNUCU_PASSWORD")));
    p.AktarimSirketi = s.metin("vtsunucu_dbase");
    p.websiteadresi = s.metin("WEBADRESI");
    p.SeriNo = s.metin("SERINO");
    p.Versiyon = s.metin("VERSIYON");
    p.YaziHizi = s.tamsayi("YAZIHIZI");
    p.IskKolon1 = s.metin("ISK1NAME");
    p.IskKolon2 = s.metin("ISK2NAME");
    p.IskKolon3 = s.metin("ISK3NAME");
    p.IskKolon4 = s.metin("ISK4NAME");
    p.IskKolon5 = s.metin("ISK5NAME");
    p.IskKolon6 = s.metin("ISK6NAME");
    p.IskKolon7 = s.metin("ISK7NAME");
    p.KmpIskontosu = s.metin("KMPISKONTOSU");
    p.CepIsk = s.metin("CEPISKNAME");
    p.DovizVisible = s.mantiksal("DOVIZ_ISVISIBLE");
    p.IsHesapPassword = s.mantiksal("HDOKUM_ISPASSWORD");
    p.IsIrsaliye = s.mantiksal("ISIRSALIYE");
    p.FaturaKilit = s.mantiksal("FATURA_KILIT");
    p.IsSepetSorgu = s.mantiksal("ISSEPETSORGU");
    p.IsPrintCheck = s.mantiksal("ISPRINTCHECK");
    p.FaturaMesaj = s.metin("FATURA_MESAJ");
    p.TumKilit = s.mantiksal("TUM_KILIT");
    p.TumMesaj = s.metin("TUM_MESAJ");
    p.Company = s.metin("PRG_BASLIK");
    p.MinSiparisGelsin = s.mantiksal("ISMINSIPARIS");
    p.IsPlasiyerChange = s.mantiksal("ISPLSCHANGE");
    p.SiparisLimitAktif = s.mantiksal("IS_SIPARISLIMIT");
    p.KargoLimitAktif = s.mantiksal("IS_KARGOLIMIT");
    p.SiparisLimitMesaj = s.metin("SIPARIS_LIMITMESAJ");
    p.KargoLimitMesaj = s.metin("KARGO_LIMITMESAJ");
    p.SiparisLimitTutar = s.ondalik("SIPARIS_LIMITTUTAR");
    p.KargoLimitTutar = s.ondalik("KARGO_LIMITTUTAR");
    p.Yaslandirma = s.mantiksal("YASLANDIRMA");
    p.IrsaliyeOzelBasim = s.mantiksal("IRSALIYE_OZELDIZAYN");
    p.KdvDahil = s.mantiksal("KDVDAHIL");
    p.SiparisBakiyeGorunsun = s.mantiksal("ISSIPARISBAKIYE");
    p.WebOem = s.mantiksal("WEBOEM");
    p.BannerSure = s.tamsayi("BANNER_SURE");
    // The repeat count has a floor of 100: 20 becomes 100, 250 stays 250. The left banner, the
    // right banner and the footer share that count.
    p.BannerLeftTekrar = qMax(s.tamsayi("BANNER_TEKRAR"), EnAzBannerTekrar);
    p.BannerRightTekrar = p.BannerLeftTekrar;
    p.FootherTekrar = p.BannerLeftTekrar;
    p.YYaziTekrar = s.tamsayi("YAZI_TEKRAR");
    p.Vade_UyariSistemi = s.mantiksal("VADE_UYARI");
    p.Vade_AltLimit = s.ondalik("VADE_ALTLIMIT");
    p.Vade_GecmisGun = s.tamsayi("VADE_GECMISGUN");
    p.Vade_Mesaj = s.metin("VADE_MESAJ");
    p.BakiyeTakibi = s.mantiksal("ISBAKIYETAKIBI");
    p.KalemNot = s.mantiksal("ISKALEMNOT");
    p.CokluCari = s.mantiksal("COKLUCARI");
    p.ProjeKodu = s.metin("PROJE_KODU");
    p.ProjeAktif = s.mantiksal("IS_PROJE");
    p.AktarimTipi = s.metin("AKTARIM_TIPI");
    p.DekSeriNo = s.metin("DEK_SERINO");
    p.AktarimAktif = s.mantiksal("IS_AKTARIM");
    p.MuadilVarYok = s.mantiksal("MUADILVARYOK");
    p.EkrarKarartma = s.mantiksal("EKRAN_KARARTMA");
    p.MuadilUygulama = s.mantiksal("MUADIL_AYRIEKRAN");
    p.PrgBilgi = s.metin("PRG_BILGI");
    p.IsCokluSube = s.mantiksal("IS_COKLUSUBE");
    p.PuanUygulamasi = s.mantiksal("PUAN_AKTIF");
    p.PuanDeger = s.mantiksal("PUAN_URUN");
    p.MuadilCokluEkleme = s.mantiksal("MUADILCOKLUEKLEME");
    p.SiparisDegisim = s.mantiksal("SIPARIS_DEGISIM");
    p.SiparisIskontoDegistiremesin = s.mantiksal("SIPARIS_ISKONTODEGISTIREMESIN");
    p.PosExternal = s.mantiksal("SANALPOS_EXTERNAL");
    p.IadeAktif = s.mantiksal("IADE_AKTIF");
    p.CekSenetBugunUyari = s.mantiksal("CEKSENET_BUGUN_UYARI");
    p.IadeUrl = s.metin("IADEURL");
    p.SepetRehber_HizliCari = s.mantiksal("SEPET_HIZLICARI");
    p.AylikBorcGoster = s.mantiksal("AYLIKBORC_GOSTER");
    p.StokDurum = s.tamsayi("STOKBAKIYECOLON");
    p.StokDurumCaption = s.metin("STOKBAKIYECAPTION1");
    p.StokDurumCaption1 = s.metin("STOKBAKIYECAPTION2");
    p.StokDurumCaption2 = s.metin("STOKBAKIYECAPTION3");
    p.StokDurumCaption3 = s.metin("STOKBAKIYECAPTION4");
    p.KampanyaSekmesi = s.mantiksal("ISKAMPANYA");
    p.KampanyaWeAdres = s.metin("KAMPANYA_ADRES");
    p.DuyuruWebAdres = s.metin("DUYURU_ADRES");
    p.SepetKarsilanabilir = s.mantiksal("SEPET_KARSILANABILIR");
    p.YoldaSiparisMiktari = s.mantiksal("IS_YOLDASIPMIKTARI");
    p.KatalogGorunum = s.mantiksal("KATALOG_GORUNUM");
    p.Renk1 = s.renk("RENK1");
    p.Renk2 = s.renk("RENK2");
    p.Renk3 = s.renk("RENK3");
    // IADE_AKTIF mirrors IadeAktif, so both fields hold the same value.
    p.IADE_AKTIF = p.IadeAktif;
    p.SanalPos = s.mantiksal("SANALPOS_ISACTIVE");
    p.SanalPosUrl = s.metin("SANALPOS_WEB_ADRESYENI");
    // These columns hold 'E'/'H' text and are read with the exact "E" match.
    p.SeriOtomatik = s.eMetin("SERIOTOGELSIN");
    p.MuhasebeOnay = s.eMetin("MUHASEBEONAY");
    p.Yaslandirma = s.eMetin("YASLANDIRMACIKSIN");
    p.MusteriIsim = s.eMetin("MUSTERIISIM");
    p.YuruyenYazi = s.eMetin("YURUYENYAZI");
    p.PosImage = s.resim("POS_IMAGE");
    p.AltBanner = s.eMetin("ALTBANNER");
    // The footer's active state follows the ALTBANNER column.
    p.FooterIsActive = p.AltBanner;
    p.FiyatSekmesi = s.eMetin("FIYATSEKMESI");
    p.MuadilGelsin = s.eMetin("MUADILGELSIN");
    p.SiparisUyarisi = s.eMetin("SIPARIS_UYARISI");
    p.UstBanner = s.eMetin("USTBANNER");

    // Commit: the fully filled copy replaces the caller's settings only here.
    ayarlar = std::move(p);
    return true;
}

double TAyarOkuyucu::DovizKuru(const QSqlDatabase& db, int dovizId) {
    TSorgu sorgu(db, QStringLiteral("EXEC ap_DovizKuru :DOVIZ_ID"));
    // The currency id is bound before the query is opened.
    sorgu.param(QStringLiteral("DOVIZ_ID"), dovizId).ac();
    // When there is no row the rate is 0.0; a NULL rate also converts to 0.
    return sorgu.bos() ? 0.0 : sorgu.alan(QStringLiteral("DOVIZ_DEGER")).toDouble();
}
