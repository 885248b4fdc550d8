#pragma once

#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QLabel;
class QStackedWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QTranslator;
class ISifreKasasi;
class TDataListeModul;
class TFormArkaplan;
class TfrmPreloader;
class TProperties;
class TProgramUser;
class TStokBilgi;
class TTema;
class TWorkAreaPage;

// How the shell makes one work-area page; the subsystems provide these.
struct TSayfaTanimi {
    QString sekmeAdi;
    std::function<TWorkAreaPage*(TAppContext&, QWidget*)> olustur;
};

// How the shell opens a window that another part of the program owns.
using TPencereAcici = std::function<void(TAppContext&, QWidget* ust)>;

class TBildirimSesi;

// The main window: toolbar, work area, timers, the start sequence and the way out.
class TfrmListeMain : public QMainWindow {
    Q_OBJECT
public:
    // The pages in the order of the work area; names without a maker get an empty page.
    static const QStringList& SekmeAdlari();

    explicit TfrmListeMain(const QList<TSayfaTanimi>& sayfalar,
                           const QString& programKlasoru = QString(), QWidget* parent = nullptr);
    ~TfrmListeMain() override;

    TAppContext& context() { return m_context; }
    TProgramDurumu& durum() { return m_durum; }
    TDataListeModul* dataModul() const { return m_data; }
    const TTema& tema() const { return *m_tema; }
    TWorkAreaPage* sayfa(const QString& sekmeAdi) const;
    QString aktifSekme() const;
    const QString& hataGunluguYolu() const { return m_hataGunlugu; }
    // The connection number of the login, sent back at logout.
    int BaglantiID() const;
    // Where the login window keeps a remembered password (the system keyring by default).
    void setSifreKasasi(std::unique_ptr<ISifreKasasi> kasa);

    // The start sequence; runs once, after the window is first shown.
    void BaslangicSirasi();
    // Handles an error that nothing else caught.
    void AppException(const QString& sinif, const QString& metin);
    // Shutdown: timers, presence, connection, program-wide objects, stored screen properties.
    void ProgramClose();
    void ModalBegin();
    void ModalEnd();
    // The program became the active application / lost it: the activity clock follows.
    void ActivePrg();
    void DeactivePrg();
    // Switches the work area as the toolbar button of that page does.
    void sayfayaGec(const QString& sekmeAdi);
    // The software update: whether the update source offers another version, and its wizard,
    // which answers whether it installed one (the program then ends quietly).
    using TGuncellemeSorgusu = std::function<bool(const TProperties&)>;
    using TGuncellemeSihirbazi = std::function<bool(const TProperties&, QWidget*)>;
    void guncellemeKur(TGuncellemeSorgusu varMi, TGuncellemeSihirbazi sihirbaz);
    // Every ten minutes: the version recorded on the server against this program's.
    void TimerVersiyonKontrolTimer();
    // Ends the program for a user kind the server switched off; false then.
    bool ProgramAktifMi(int kullaniciTipi);
    // The rate of a currency of TB_DOVIZ; 0 when it has none.
    double DovizKuru(int dovizId);
    // True when the same-customer group holds more than one customer.
    bool AyniCariVarMi(const QString& grup);
    // Windows of other parts that the toolbar opens, by name ("MusteriBilgi", ...).
    void pencereAciciKaydet(const QString& ad, TPencereAcici acici);
    void pencereAc(const QString& ad);

signals:
    void baslangicBitti();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void FormCreate();
    void ApplyTheme();
    void baslangicNesneleriniOlustur();
    void arayuzuKur(const QList<TSayfaTanimi>& sayfalar);
    QToolBar* anaAracCubugunuKur();
    QWidget* sagTuslariKur();
    QWidget* isimCubugunuKur();
    void durumCubugunuKur();
    // The customer in context on the name bar and the status bar.
    void MusteriGoster();
    void TemsilciyeMesaj();
    void zamanlayicilariKur();
    QTimer* zamanlayici(const char* ad, int aralikMs);
    bool FormCloseQuery();
    bool SepetDoluMu();
    void aktifSaatiGoster();
    bool FormMouseWheel(QObject* nesne, QEvent* olay);
    void FormResize();

    // Start steps; the ones other parts of the program own are filled in by them.
    bool GirisEkrani();
    void SifreDegistir(bool zorunlu);
    void BaslangicMesajlari();
    void AyarYukle();
    bool CariSecimBaslangic();
    void CariSecimiAc(bool acik);
    void ackCariSecimExecute();
    void CariDurumMesaji();
    void UrunAramasiniTemizle();
    void HesapEkstresiniBosalt();
    // Reopens a lost connection (and the presence line); the program ends when it cannot.
    bool BaglantiKontrol();
    void AyarlariUygula();
    void PlasiyerListesiYukle();
    void AppUserKontrol();
    void FiltreListeleriniYukle();
    // Applies the user's column layout to every page's grids and controls.
    void GetGridValues();
    void FirmaGridAyari();
    // The shell's own operations the pages call by name.
    void islemleriKaydet();
    // Runs a page's action found by its name; false when no page has it.
    bool eylemiTetikle(const QString& ad);
    void VadeKontrol();
    void CekSenetUyari();
    void DigerSanalPos();
    void WebCacheTemizle();
    void YetkiYukle(const QString& cariKod, int terminalNo);
    // Shows or hides a named tab, button, menu item or grid column of any page.
    void OgeGorunurlugu(const QString& ad, bool gorunur);
    void TemsilciBilgiYukle();
    void EskiIkonlariKoy();
    void tmrBannerLeftTimer();
    void tmrBannerRightTimer();
    void tmrFooterTimer();
    bool GuncellemeVarMi();
    void HizliCariPaneliGoster();
    void OzelYaslandirmaGoster();
    void BildirimSesiniYukle();
    bool GuncellemeSihirbazi();
    void SiparisBakiyeGoster();
    void IstekSikayetAc();
    void BaglantiKoptu();
    void programiBitir();
    // Closes the login's connection-log row, once; used wherever a logged-in session ends.
    void Logout();

    TProgramDurumu m_durum;
    TAppContext m_context;
    std::unique_ptr<TProperties> m_properties;
    std::unique_ptr<TProgramUser> m_user;
    std::unique_ptr<TStokBilgi> m_stokBilgi;
    std::unique_ptr<TTema> m_tema;
    std::unique_ptr<ISifreKasasi> m_kasa;
    QPointer<QTranslator> m_ceviri;
    TDataListeModul* m_data = nullptr;
    TfrmPreloader* m_preloader = nullptr;
    TFormArkaplan* m_arkaplan = nullptr;
    TBildirimSesi* m_bildirimSesi = nullptr;

    QString m_programKlasoru;
    QString m_hataGunlugu;
    bool m_baslangicYapildi = false;
    bool m_kapaniyor = false;
    bool m_cikisYapildi = false;
    int m_modalDerinligi = 0;
    int m_karartmasizPencere = 0; // open windows that want the main window undimmed

    QStackedWidget* m_pgcWorkArea = nullptr;
    QToolBar* m_tbrMain = nullptr;
    QButtonGroup* m_sayfaGrubu = nullptr;
    QHash<QString, QToolButton*> m_tuslar;
    QHash<QString, TWorkAreaPage*> m_sayfalar;
    QLabel* m_lblAktifSaat = nullptr;
    QAction* m_ackCariSecim = nullptr;
    QTimer* m_tmrAktif = nullptr;
    QElapsedTimer m_aktifSayac;
    qint64 m_aktifToplamMs = 0;
    QHash<QString, QTimer*> m_zamanlayicilar;
    QHash<QString, TPencereAcici> m_pencereAcicilari;
    TAdliIslemler m_islemler;
    TGuncellemeSorgusu m_guncellemeVarMi;
    TGuncellemeSihirbazi m_guncellemeSihirbazi;
    QAction* m_actMusteriBilgileri = nullptr;
};
