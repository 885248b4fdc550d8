// The main window's part of the server settings: reading them, applying them to the shell and
// handing them to the pages, the program state and the version check.
#include "shell/uListeMain.h"

#include "core/DialogService.h"
#include "core/Hatalar.h"
#include "core/TAyarOkuyucu.h"
#include "core/TProperties.h"
#include "core/TSorgu.h"
#include "core/uDataListeModul.h"
#include "core/uUtilities.h"
#include "core/uVariables.h"
#include "shell/TTema.h"
#include "shell/TWorkAreaPage.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

void TfrmListeMain::guncellemeKur(TGuncellemeSorgusu varMi, TGuncellemeSihirbazi sihirbaz) {
    m_guncellemeVarMi = std::move(varMi);
    m_guncellemeSihirbazi = std::move(sihirbaz);
}

bool TfrmListeMain::GuncellemeVarMi() {
    return m_guncellemeVarMi && m_guncellemeVarMi(*m_properties);
}

bool TfrmListeMain::GuncellemeSihirbazi() {
    return m_guncellemeSihirbazi && m_guncellemeSihirbazi(*m_properties, this);
}

void TfrmListeMain::AyarYukle() {
    TProperties& p = *m_properties;
    const TProgramUser& u = *m_user;
    if (TAyarOkuyucu::Oku(m_data->dbSirket(), p)) {
        OgeGorunurlugu(QStringLiteral("btnKampanya"), p.KampanyaSekmesi);
        OgeGorunurlugu(QStringLiteral("pnlAylikCari"), p.AylikBorcGoster);
        OgeGorunurlugu(QStringLiteral("btnTaccat"), p.ISKATALOG);
        m_tuslar.value(QStringLiteral("btnTaccat"))->setText(p.KatalogAdi);
        OgeGorunurlugu(QStringLiteral("btnIade"), p.IADE_AKTIF);
        findChild<QWidget*>(QStringLiteral("pnlMusteriAdi"))->setVisible(p.MusteriIsim);
        findChild<QLabel*>(QStringLiteral("stbBilgi"))->setText(p.PrgBilgi);
        m_tema->renkleriAyarla(p.Renk1, p.Renk2, p.Renk3);
        // Footer and banners rotate every BannerSure seconds.
        // A zero or negative time would spin the timers.
        const int sure = qMax(1, p.BannerSure) * 1000;
        QTimer* altBanner = m_zamanlayicilar.value(QStringLiteral("tmrFooter"));
        OgeGorunurlugu(QStringLiteral("pnlFooter"), p.AltBanner);
        if (p.AltBanner) {
            altBanner->setInterval(sure);
            altBanner->start();
            tmrFooterTimer();
        } else {
            altBanner->stop();
        }
        if (p.UstBanner) {
            for (const char* ad : {"tmrBannerRight", "tmrBannerLeft"}) {
                QTimer* banner = m_zamanlayicilar.value(QLatin1String(ad));
                banner->setInterval(sure);
                banner->start();
            }
            tmrBannerRightTimer();
            tmrBannerLeftTimer();
        }
        // The pages apply what concerns their own controls (catalogue view, payment browser,
        // shipment places, monthly debt panel, the card picture).
        for (TWorkAreaPage* sayfa : std::as_const(m_sayfalar))
            sayfa->AyarYuklendi(p);
    }
    if (u.KullaniciTipi == 2) {
        for (const char* ad :
             {"mnItemArama_Excel", "mnItemSepet_Excel", "grdEvrakViewCiroAdi", "btnSatisDestek"})
            OgeGorunurlugu(QLatin1String(ad), true);
        if (u.SiparisMessage)
            m_zamanlayicilar.value(QStringLiteral("tmrSiparisOnay"))->start();
        if (u.PosMessage)
            m_zamanlayicilar.value(QStringLiteral("TimerPos"))->start();
    }
    if (u.plasiyerMi()) {
        for (const char* ad : {"btnPlasiyer", "btnSiparisIslem", "mmSiparisBakiye",
                               "mmSiparisBakiyeCari", "mmBugungiren", "mmEnCokSatan",
                               "mmMarkaSatis", "grdEvrakViewCiroTarih", "grdBugunViewBugunMiktar"})
            OgeGorunurlugu(QLatin1String(ad), true);
        m_actMusteriBilgileri->setEnabled(true);
        m_tuslar.value(QStringLiteral("btnMusteriBilgi"))->setVisible(true);
        if (u.IsOzelFiyat)
            OgeGorunurlugu(QStringLiteral("grdv_spt_OzelFiyat"), true);
    }
    TemsilciBilgiYukle();
}

void TfrmListeMain::AyarlariUygula() {
    const TProperties& p = *m_properties;
    // The card-payment button follows the setting; a missing right may hide it again later.
    OgeGorunurlugu(QStringLiteral("btnSanalPos"), p.SanalPos);
    if (p.EskiIconlar)
        EskiIkonlariKoy();
    for (TWorkAreaPage* sayfa : std::as_const(m_sayfalar))
        sayfa->AyarlariUygula(p);
}

void TfrmListeMain::EskiIkonlariKoy() {
    // The older set is the same pictures in the flat grey of the first versions, for users
    // who learnt the toolbar by them.
    for (QToolButton* tus : m_tbrMain->findChildren<QToolButton*>()) {
        const QIcon renkli = tus->icon();
        if (renkli.isNull())
            continue;
        QImage resim = renkli.pixmap(tus->iconSize()).toImage();
        resim =
            resim.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32);
        // Grey conversion drops the alpha channel; put the outline back.
        const QImage alfa =
            renkli.pixmap(tus->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < resim.height(); ++y) {
            auto* satir = reinterpret_cast<QRgb*>(resim.scanLine(y));
            const auto* kaynak = reinterpret_cast<const QRgb*>(alfa.constScanLine(y));
            for (int x = 0; x < resim.width(); ++x)
                satir[x] =
                    qRgba(qRed(satir[x]), qGreen(satir[x]), qBlue(satir[x]), qAlpha(kaynak[x]));
        }
        tus->setIcon(QIcon(QPixmap::fromImage(resim)));
        tus->setProperty("eskiIkon", true);
    }
}

bool TfrmListeMain::ProgramAktifMi(int kullaniciTipi) {
    if (kullaniciTipi == 2)
        return true;
    TSorgu durum(m_data->dbSirket(), TAyarOkuyucu::Sorgu);
    durum.ac();
    if (durum.bos())
        return true;
    const bool kapali =
        (kullaniciTipi == 0 && durum.alan(QStringLiteral("PROGRAMMUSTERI_ISPASSIVE")).toBool()) ||
        (kullaniciTipi == 1 && durum.alan(QStringLiteral("PROGRAMPLASIYER_ISPASSIVE")).toBool());
    if (!kapali)
        return true;
    MesajGoster(durum.alan(QStringLiteral("PROGRAMPASSIVE_MESSAGE")).toString(),
                TMesajTipi::Dikkat);
    Logout();
    programiBitir();
    return false;
}

double TfrmListeMain::DovizKuru(int dovizId) {
    return TAyarOkuyucu::DovizKuru(m_data->dbSirket(), dovizId);
}

void TfrmListeMain::TimerVersiyonKontrolTimer() {
    QTimer* zamanlayici = m_zamanlayicilar.value(QStringLiteral("TimerVersiyonKontrol"));
    zamanlayici->stop();
    QString sunucudaki;
    try {
        TSorgu surum(m_data->dbSirket(), TAyarOkuyucu::Sorgu);
        surum.ac();
        sunucudaki = surum.bos() ? QString() : surum.alan(QStringLiteral("VERSIYON")).toString();
    } catch (const EHata&) {
        // A periodic check swallows its errors and tries again at the next tick.
        zamanlayici->start();
        return;
    }
    if (sunucudaki == ProgramVersiyonu()) {
        zamanlayici->start();
        return;
    }
    MesajGoster(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."),
                TMesajTipi::Dikkat);
    GuncellemeSihirbazi();
    Logout();
    programiBitir();
}

// The banner and footer pictures rotate here once their loaders exist.
void TfrmListeMain::tmrBannerLeftTimer() {}
void TfrmListeMain::tmrBannerRightTimer() {}
void TfrmListeMain::tmrFooterTimer() {}
