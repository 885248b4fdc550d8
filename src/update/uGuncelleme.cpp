/*
 * A three-page Qt wizard that runs the update check, then the download and swap, on a separate
 * thread so the window stays responsive. Page changes start the work: entering the check page
 * starts Denetle, and entering the download page starts Yukle. m_asama tells isBitti which result
 * to show when the thread's queued call comes back to the GUI thread. The thread writes m_denetim
 * or m_yukleme, and the GUI reads them only after waiting for the thread to end. Cancelling or
 * destroying the wizard sets the shared cancel flag and waits for the thread. A successful install
 * is marked, and Finish then restarts the program.
 */
#include "update/uGuncelleme.h"

#include "core/DialogService.h"
#include "shell/Pencereler.h"
#include "update/Guncelleme.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <QWizardPage>

namespace {

// Minimum milliseconds between progress reports posted from the thread.
constexpr int IlerlemeAraligiMs = 100;
// The bar runs from 0 to 1000 rather than in bytes, so large totals fit in int. 30 MB of 120 MB
// shows 250.
constexpr int CubukOlcegi = 1000;

QString boyutMetni(qint64 bayt) {
    // Turkish locale, 1024-based units, one decimal.
    return QLocale(QLocale::Turkish).formattedDataSize(bayt, 1, QLocale::DataSizeTraditionalFormat);
}

QLabel* etiket(const char* ad, QWidget* ust) {
    auto* e = new QLabel(ust);
    e->setObjectName(QLatin1String(ad));
    e->setWordWrap(true);
    // Plain text, so version and error messages from the server are never read as rich text.
    e->setTextFormat(Qt::PlainText);
    e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return e;
}

} // namespace

// A page that is complete when the wizard says so.
class TfrmGuncelleme::TSayfa : public QWizardPage {
public:
    // QWizard enables Next, Start and Finish from isComplete. setTamam emits completeChanged so
    // the buttons follow the flag.
    TSayfa(const char* ad, const QString& baslik, QWidget* ust) : QWizardPage(ust) {
        setObjectName(QLatin1String(ad));
        setTitle(baslik);
    }
    bool isComplete() const override { return m_tamam; }
    void setTamam(bool tamam) {
        m_tamam = tamam;
        emit completeChanged();
    }

private:
    bool m_tamam = false;
};

// The updater is given a pointer to this window's log, so the log lives as long as the wizard.
TfrmGuncelleme::TfrmGuncelleme(TGuncellemeAyarlari ayarlar, QWidget* ust)
    : QWizard(ust), m_gunluk(ayarlar.programKlasoru),
      m_guncelleyici(std::move(ayarlar), &m_gunluk) {
    setObjectName(QStringLiteral("frmGuncelleme"));
    setWindowTitle(QStringLiteral("Program Güncelleme"));
    setWizardStyle(QWizard::ClassicStyle);
    setButtonText(QWizard::NextButton, QStringLiteral("Sonraki"));
    setButtonText(QWizard::CommitButton, QStringLiteral("Başlat"));
    setButtonText(QWizard::FinishButton, QStringLiteral("Çıkış"));
    setButtonText(QWizard::CancelButton, QStringLiteral("Vazgeç"));
    // Nothing here can be gone back to: the check is done and the download is committed.
    setButtonLayout({QWizard::Stretch, QWizard::NextButton, QWizard::CommitButton,
                     QWizard::FinishButton, QWizard::CancelButton});
    resize(520, 380);

    m_pgKontrol = new TSayfa("pgKontrol", QStringLiteral("Güncelleme Denetimi"), this);
    m_lblDurum = etiket("lblDurum", m_pgKontrol);
    m_lblDurum->setText(QStringLiteral("Güncelleme sunucusu denetleniyor..."));
    (new QVBoxLayout(m_pgKontrol))->addWidget(m_lblDurum, 1);

    m_pgHazir = new TSayfa("pgHazir", QStringLiteral("Güncellemeleri Al"), this);
    // A commit page: once Start is pressed, Back is not offered. The page is complete from the
    // start.
    m_pgHazir->setCommitPage(true);
    m_pgHazir->setTamam(true);
    m_lblOzet = etiket("lblOzet", m_pgHazir);
    m_lstDosyalar = new QListWidget(m_pgHazir);
    m_lstDosyalar->setObjectName(QStringLiteral("lstDosyalar"));
    auto* hazirDuzen = new QVBoxLayout(m_pgHazir);
    hazirDuzen->addWidget(m_lblOzet);
    hazirDuzen->addWidget(m_lstDosyalar, 1);

    m_pgIndirme = new TSayfa("pgIndirme", QStringLiteral("Güncelleme Yükleniyor"), this);
    m_lblIslem = etiket("lblIslem", m_pgIndirme);
    m_prgIndirme = new QProgressBar(m_pgIndirme);
    m_prgIndirme->setObjectName(QStringLiteral("prgIndirme"));
    m_prgIndirme->setRange(0, CubukOlcegi);
    m_prgIndirme->setValue(0);
    auto* indirmeDuzen = new QVBoxLayout(m_pgIndirme);
    indirmeDuzen->addWidget(m_prgIndirme);
    indirmeDuzen->addWidget(m_lblIslem, 1);

    setPage(SayfaKontrol, m_pgKontrol);
    setPage(SayfaHazir, m_pgHazir);
    setPage(SayfaIndirme, m_pgIndirme);
    setStartId(SayfaKontrol);
    // QWizard reports the start page through currentIdChanged as well, which is how the check gets
    // started.
    connect(this, &QWizard::currentIdChanged, this, &TfrmGuncelleme::sayfaDegisti);
}

// Cancels and waits so the thread never outlives the members it writes. A swap that finished
// anyway is still marked as installed.
TfrmGuncelleme::~TfrmGuncelleme() {
    if (m_is) {
        m_iptal = true;
        m_is->wait();
        m_is.reset();
        if (m_asama == Asama::Yukleme && m_yukleme.basarili) {
            GuncellemeKurulduIsaretle();
        }
    }
}

void TfrmGuncelleme::showEvent(QShowEvent* olay) {
    AnaPencereyeOrtala(this);
    QWizard::showEvent(olay);
}

int TfrmGuncelleme::nextId() const {
    switch (currentId()) {
    case SayfaKontrol:
        // Until the check is done, Next points to pgHazir but the page is not complete, so it
        // stays disabled. After the check, only Yeni leads on; every other result ends the wizard.
        return !m_denetimTamam || m_denetim.durum == TDenetimSonucu::Durum::Yeni ? SayfaHazir : -1;
    case SayfaHazir:
        return SayfaIndirme;
    default:
        return -1;
    }
}

void TfrmGuncelleme::accept() {
    // Set only after a successful install, when Finish reads "Yeniden Başlat" and restarts the
    // program.
    if (m_kuruldu) {
        const bool basladi = GuncellemeYenidenBaslat(m_guncelleyici.ayarlar().programDosyasi);
        m_gunluk.Yaz(basladi ? QStringLiteral("Program yeniden başlatılıyor")
                             : QStringLiteral("Program yeniden başlatılamadı"));
        if (!basladi) {
            MesajGoster(QStringLiteral("Program yeniden başlatılamadı. Lütfen programı yeniden "
                                       "açınız."),
                        TMesajTipi::Dikkat);
        }
    }
    QWizard::accept();
}

void TfrmGuncelleme::reject() {
    if (m_is) {
        m_iptal = true;
        m_is->wait();
        m_is.reset();
        // The swap may have finished before the cancel was seen.
        if (m_asama == Asama::Yukleme && m_yukleme.basarili) {
            m_kuruldu = true;
            GuncellemeKurulduIsaretle();
        }
        m_gunluk.Yaz(QStringLiteral("Güncellemeden vazgeçildi"));
    }
    QWizard::reject();
}

void TfrmGuncelleme::sayfaDegisti(int id) {
    // m_denetimBasladi keeps the check from running twice. The download starts only once, because
    // m_asama leaves Denetim when it starts.
    if (id == SayfaKontrol && !m_denetimBasladi) {
        m_denetimBasladi = true;
        m_asama = Asama::Denetim;
        m_gunluk.Yaz(QStringLiteral("Güncelleme sihirbazı açıldı; kullanılan sürüm %1")
                         .arg(m_guncelleyici.ayarlar().calisanSurum));
        isBaslat([this] { m_denetim = m_guncelleyici.Denetle(&m_iptal); });
    } else if (id == SayfaIndirme && m_asama == Asama::Denetim) {
        yuklemeyiBaslat();
    }
}

void TfrmGuncelleme::isBaslat(std::function<void()> is) {
    // One job at a time, each with a fresh cancel flag. The thread posts isBitti as a queued call,
    // so the result is handled on the GUI thread.
    m_iptal = false;
    m_is.reset(QThread::create([this, is = std::move(is)] {
        is();
        QMetaObject::invokeMethod(this, &TfrmGuncelleme::isBitti, Qt::QueuedConnection);
    }));
    m_is->start();
}

void TfrmGuncelleme::isBitti() {
    if (!m_is) {
        return; // already ended by a cancel
    }
    // The thread is at its last statement; waiting for it makes its writes to the result members
    // visible before they are read.
    m_is->wait();
    m_is.reset();
    if (m_asama == Asama::Denetim) {
        denetimSonucunuGoster();
    } else if (m_asama == Asama::Yukleme) {
        yuklemeSonucunuGoster();
    }
}

void TfrmGuncelleme::denetimSonucunuGoster() {
    m_denetimTamam = true;
    const TDenetimSonucu& d = m_denetim;
    const QString kullanilan = m_guncelleyici.ayarlar().calisanSurum;
    switch (d.durum) {
    case TDenetimSonucu::Durum::Yeni: {
        m_lblDurum->setText(QStringLiteral("Yeni sürümü bulundu\n\nKullanılan sürüm: %1\n"
                                           "Yeni sürüm: %2")
                                .arg(kullanilan, d.bilgi.surum));
        qint64 toplam = 0;
        for (const TGuncellemeDosyasi& dosya : d.farklar) {
            m_lstDosyalar->addItem(
                QStringLiteral("%1  (%2)").arg(dosya.ad, boyutMetni(dosya.boyut)));
            toplam += dosya.boyut;
        }
        m_lblOzet->setText(
            d.farklar.isEmpty()
                ? QStringLiteral("Sürüm %1: kurulu dosyalar zaten yeni sürümle aynı.")
                      .arg(d.bilgi.surum)
                : QStringLiteral("Sürüm %1: %2 dosya indirilecek, toplam %3.")
                      .arg(d.bilgi.surum)
                      .arg(d.farklar.size())
                      .arg(boyutMetni(toplam)));
        break;
    }
    case TDenetimSonucu::Durum::Guncel:
        m_lblDurum->setText(QStringLiteral("Yeni sürüm mevcut değil.\n\nKullanılan sürüm: %1\n%2")
                                .arg(kullanilan, d.mesaj));
        break;
    case TDenetimSonucu::Durum::Baglanamadi:
        m_lblDurum->setText(
            QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı\n\n%1").arg(d.mesaj));
        break;
    case TDenetimSonucu::Durum::Gecersiz:
        m_lblDurum->setText(QStringLiteral("Güncelleme yüklemesi yapılamadı\n\n%1").arg(d.mesaj));
        break;
    // A cancel shows nothing, because the wizard is closing.
    case TDenetimSonucu::Durum::Iptal:
        break;
    }
    // Any result other than Yeni makes the check page the last one, without Cancel.
    const bool devam = d.durum == TDenetimSonucu::Durum::Yeni;
    setOption(QWizard::NoCancelButtonOnLastPage, !devam);
    m_pgKontrol->setFinalPage(!devam);
    m_pgKontrol->setTamam(true);
    emit denetimBitti();
}

void TfrmGuncelleme::yuklemeyiBaslat() {
    m_asama = Asama::Yukleme;
    m_lblIslem->setText(QStringLiteral("İndirme başlıyor..."));
    // Copied so the thread works on its own list.
    const QList<TGuncellemeDosyasi> dosyalar = m_denetim.farklar;
    isBaslat([this, dosyalar] {
        QElapsedTimer saat;
        saat.start();
        // Starts 100 ms in the past so the first report goes through at once.
        qint64 son = -IlerlemeAraligiMs;
        m_yukleme = m_guncelleyici.Yukle(
            dosyalar, &m_iptal, [&](const QString& ad, int sira, qint64 alinan) {
                // The window needs a few updates a second, not one per block.
                if (saat.elapsed() - son < IlerlemeAraligiMs) {
                    return;
                }
                son = saat.elapsed();
                // Posted as a queued call to the GUI thread, with the values captured by copy; the
                // widgets are touched only there.
                QMetaObject::invokeMethod(
                    this, [this, ad, sira, alinan] { ilerlemeGoster(ad, sira, alinan); },
                    Qt::QueuedConnection);
            });
    });
}

void TfrmGuncelleme::ilerlemeGoster(const QString& dosya, int sira, qint64 alinan) {
    // The page becomes complete only when the result is shown, so reports arriving after that are
    // ignored.
    if (m_pgIndirme->isComplete()) {
        return; // a late report after the end
    }
    qint64 toplam = 0;
    for (const TGuncellemeDosyasi& d : m_denetim.farklar) {
        toplam += d.boyut;
    }
    // Capped at the total: 30 of 120 MB gives 30*1000/120 = 250.
    m_prgIndirme->setValue(toplam > 0 ? int(qMin(alinan, toplam) * CubukOlcegi / toplam) : 0);
    m_lblIslem->setText(QStringLiteral("İndiriliyor: %1 (%2/%3)\n%4 / %5")
                            .arg(dosya)
                            .arg(sira + 1)
                            .arg(m_denetim.farklar.size())
                            .arg(boyutMetni(alinan), boyutMetni(toplam)));
}

void TfrmGuncelleme::yuklemeSonucunuGoster() {
    if (m_yukleme.basarili) {
        m_kuruldu = true;
        // The install is marked here, before any restart, so reject and the destructor only mark a
        // success they saw after cancelling.
        GuncellemeKurulduIsaretle();
        m_prgIndirme->setValue(CubukOlcegi);
        m_lblIslem->setText(QStringLiteral("Güncelleme tamamlandı ...\n\nYeni sürüm: %1\n"
                                           "Programı yeni sürümle açmak için \"Yeniden Başlat\" "
                                           "düğmesine basınız.")
                                .arg(m_denetim.bilgi.surum));
        setButtonText(QWizard::FinishButton, QStringLiteral("Yeniden Başlat"));
        m_pgIndirme->setTitle(QStringLiteral("Güncelleme Tamamlandı"));
    } else {
        m_pgIndirme->setTitle(QStringLiteral("Güncelleme Yapılamadı"));
        m_lblIslem->setText(
            QStringLiteral("Güncelleme yüklemesi yapılamadı\n\n%1\n\n%2")
                .arg(m_yukleme.mesaj,
                     m_yukleme.kuruluDegismedi
                         ? QStringLiteral("Kurulu program değiştirilmedi.")
                         : QStringLiteral("Programı yeniden kurmanız gerekebilir.")));
    }
    setOption(QWizard::NoCancelButtonOnLastPage, true);
    m_pgIndirme->setTamam(true);
    emit yuklemeBitti(m_yukleme.basarili);
}
