/*
 * Builds the legend strip shown with the search result: one icon-and-text entry per stock state,
 * equivalent mark and campaign mark, plus a hidden panel for two currency rates. The constructor
 * lays everything out once; ayarlariUygula later chooses which equivalent entries show, paints the
 * campaign entry with the theme's campaign colour and shows the Euro and Dollar rates from the
 * company database when the settings ask for them. Each entry comes from girdi, which names its
 * box, image and label with one shared suffix.
 */
#include "catalogue/TStokLejanti.h"

#include "catalogue/TAramaModeli.h"
#include "urun/TDurumIkonlari.h"
#include "core/TAyarOkuyucu.h"
#include "core/TProperties.h"
#include "core/uDataListeModul.h"
#include "shell/TTema.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

TStokLejanti::TStokLejanti(TAppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("Panel12"));
    // Loaded before any entry is built, since girdi draws its icon from these resources.
    TDurumIkonlari::kaynaklariYukle();
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(4, 2, 4, 2);
    duzen->setSpacing(10);
    duzen->addWidget(girdi("Tamamlayici", TDurumIkonlari::tamamlayiciAdi(),
                           QStringLiteral("Tamamlayıcısı var")));
    duzen->addWidget(girdi("Yolda", TDurumIkonlari::durumAdi(QStringLiteral("3YOL")),
                           QStringLiteral("Tedarik Sürecinde")));
    duzen->addWidget(girdi("Kritik", TDurumIkonlari::durumAdi(QStringLiteral("2KRT")),
                           QStringLiteral("Kritik Miktar")));
    duzen->addWidget(
        girdi("Yok", TDurumIkonlari::durumAdi(QStringLiteral("5YOK")), QStringLiteral("Stok Yok")));
    duzen->addWidget(
        girdi("Var", TDurumIkonlari::durumAdi(QStringLiteral("1VAR")), QStringLiteral("Stok Var")));
    duzen->addWidget(girdi("SiparisIle", TDurumIkonlari::durumAdi(QStringLiteral("4SU")),
                           QStringLiteral("Sipariş İle")));
    // The equivalent mark has two forms: this entry with m_muadilVar shown together, or
    // m_muadilTek alone; ayarlariUygula switches between them.
    m_muadilYok =
        girdi("MuadilYok", TDurumIkonlari::muadilAdi(QStringLiteral("2"), true),
              QStringLiteral("Muadili var"), QStringLiteral("Muadili var Stokta mevcut değil"));
    duzen->addWidget(m_muadilYok);
    m_kampanya =
        girdi("Kampanya", TDurumIkonlari::kampanyaAdi(2), QStringLiteral("Kampanyalı ürünler"));
    // Without auto-fill the Window colour set later in ayarlariUygula would not be painted behind
    // the entry.
    m_kampanya->setAutoFillBackground(true);
    duzen->addWidget(m_kampanya);

    m_pnlDoviz = new QWidget(this);
    m_pnlDoviz->setObjectName(QStringLiteral("pnlDoviz"));
    auto* doviz = new QHBoxLayout(m_pnlDoviz);
    doviz->setContentsMargins(0, 0, 0, 0);
    auto* baslik = new QLabel(QStringLiteral("Döviz Kurları"), m_pnlDoviz);
    baslik->setObjectName(QStringLiteral("lblDovizKurlari"));
    auto* euro = new QLabel(QStringLiteral("Euro"), m_pnlDoviz);
    euro->setObjectName(QStringLiteral("lblEuro"));
    // Zero stands in until the settings are applied; kurMetni gives it four decimals.
    m_pnlEuro = new QLabel(kurMetni(0), m_pnlDoviz);
    m_pnlEuro->setObjectName(QStringLiteral("pnlEuro"));
    auto* dolar = new QLabel(QStringLiteral("Dolar"), m_pnlDoviz);
    dolar->setObjectName(QStringLiteral("lblDolar"));
    m_pnlDolar = new QLabel(kurMetni(0), m_pnlDoviz);
    m_pnlDolar->setObjectName(QStringLiteral("pnlDolar"));
    for (QLabel* kur : {m_pnlEuro, m_pnlDolar}) {
        kur->setFrameShape(QFrame::StyledPanel);
        kur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        kur->setMinimumWidth(60);
    }
    doviz->addWidget(baslik);
    doviz->addWidget(euro);
    doviz->addWidget(m_pnlEuro);
    doviz->addWidget(dolar);
    doviz->addWidget(m_pnlDolar);
    // Stays hidden until settings with DovizVisible arrive.
    m_pnlDoviz->hide();
    duzen->addWidget(m_pnlDoviz);

    duzen->addWidget(girdi("Arayiniz", TDurumIkonlari::durumAdi(QStringLiteral("3ARA")),
                           QStringLiteral("Arayınız..")));
    m_muadilVar = girdi("MuadilVar", TDurumIkonlari::muadilAdi(QStringLiteral("1"), true),
                        QStringLiteral("Muadili var"), QStringLiteral("Muadili var Stokta mevcut"));
    duzen->addWidget(m_muadilVar);
    m_muadilTek = girdi("Muadil", TDurumIkonlari::muadilAdi(QStringLiteral("1"), false),
                        QStringLiteral("Muadili var"), QStringLiteral("Muadili var"));
    // Hidden until the settings say otherwise, so at first both two-form entries show and this one
    // does not.
    m_muadilTek->hide();
    duzen->addWidget(m_muadilTek);
    // The stretch keeps all entries packed to the left.
    duzen->addStretch(1);
}

QWidget* TStokLejanti::girdi(const char* ad, const QString& ikon, const QString& metin,
                             const QString& ipucu) {
    auto* kutu = new QWidget(this);
    kutu->setObjectName(QStringLiteral("pnlStokDurumInfo") + QLatin1String(ad));
    auto* duzen = new QHBoxLayout(kutu);
    duzen->setContentsMargins(2, 1, 4, 1);
    duzen->setSpacing(3);
    auto* resim = new QLabel(kutu);
    resim->setObjectName(QStringLiteral("imgStokDurumInfo") + QLatin1String(ad));
    // The pixmap is made for the widget's device pixel ratio so the small icon stays sharp on
    // high-density screens.
    resim->setPixmap(TDurumIkonlari::resim(ikon, TDurumIkonlari::KucukBoyut, devicePixelRatioF()));
    auto* yazi = new QLabel(metin, kutu);
    yazi->setObjectName(QStringLiteral("lblStokDurumInfo") + QLatin1String(ad));
    duzen->addWidget(resim);
    duzen->addWidget(yazi);
    // The tip goes on the box and both labels, so hovering any part of the entry shows it; an
    // empty tip sets none.
    if (!ipucu.isEmpty()) {
        kutu->setToolTip(ipucu);
        resim->setToolTip(ipucu);
        yazi->setToolTip(ipucu);
    }
    return kutu;
}

QString TStokLejanti::kurMetni(double kur) {
    QLocale yerel;
    // Group separators are left out, so under a Turkish locale 1234.5 reads 1234,5000 rather than
    // 1.234,5000.
    yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    return yerel.toString(kur, 'f', 4);
}

double TStokLejanti::dovizKuru(int dovizId) const {
    // Without a data module a default-constructed connection is passed on.
    return TAyarOkuyucu::DovizKuru(m_context.data ? m_context.data->dbSirket() : QSqlDatabase(),
                                   dovizId);
}

void TStokLejanti::ayarlariUygula(const TProperties& ayarlar) {
    m_muadilYok->setVisible(ayarlar.MuadilVarYok);
    m_muadilVar->setVisible(ayarlar.MuadilVarYok);
    m_muadilTek->setVisible(!ayarlar.MuadilVarYok);
    QPalette palet = m_kampanya->palette();
    // Without a theme the campaign colour comes from the search model's default styles.
    palet.setColor(QPalette::Window, m_context.tema ? m_context.tema->grid().kampanya
                                                    : TAramaModeli::varsayilanStiller().kampanya);
    m_kampanya->setPalette(palet);
    m_pnlDoviz->setVisible(ayarlar.DovizVisible);
    // Rates are read again each time the settings are applied; while the panel is hidden the
    // labels keep their earlier text.
    if (ayarlar.DovizVisible) {
        m_pnlEuro->setText(kurMetni(dovizKuru(ayarlar.EuroID)));
        m_pnlDolar->setText(kurMetni(dovizKuru(ayarlar.DolarID)));
    }
}
