#pragma once

#include "catalogue/TAramaGecmisi.h"
#include "catalogue/TAramaKriterleri.h"
#include "shell/TWorkAreaPage.h"

#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TAramaGridi;
class TFiltreListeleri;
class TOemSekmesi;
class TStokLejanti;
class TUrunBilgiPaneli;

// The product search page (tabArama): the criteria panel, the result grid with its legend and
// the product information panel, the search with its log and history, and the filter lists.
//
// Operations it offers by name: "UrunAra" {stok kodu}, "MuadilAra" {muadil kodu},
// "TamamlayiciAra" {" ('kod1','kod2')"}, "BannerAra" {metin, marka}, "UrunBilgisiniYenile" {}.
class TAramaSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TAramaSayfasi(TAppContext& context, QWidget* parent = nullptr);
    ~TAramaSayfasi() override;

    void AyarYuklendi(const TProperties& ayarlar) override;
    void AyarlariUygula(const TProperties& ayarlar) override;
    void sayfaAcildi() override;
    void ogeGorunurlugu(const QString& ad, bool gorunur) override;
    void ogeBasligi(const QString& ad, const QString& baslik) override;
    void duzenUygulandi() override;
    void firmaAyarlariniUygula() override;

    // The procedure the search runs: the list view's or the catalogue view's.
    const QString& ListProcName() const { return m_listProcName; }
    // 0 list view, 1 catalogue view.
    int gorunum() const;

    // The criteria as the panel holds them now.
    TAramaKriterleri kriterler() const;
    const TAramaGecmisi& gecmis() const { return m_gecmis; }
    TAramaGridi* grid() const { return m_grid; }
    TUrunBilgiPaneli* bilgiPaneli() const { return m_pnlIskonto; }

    static const QString LogSorgusu;
    // The note under the grid when a search reached the row cap: "İlk 2.000 ürün gösteriliyor,
    // aramayı daraltın" with the cap written the Turkish way.
    static QString sinirMetni(int sinir);

    // Actions; public so the shell and other parts can run them as the buttons do.
    void actBulExecute();
    void actTemizleExecute();
    void btnOncekiClick();
    void btnGorunumClick();
    void lblTedarikciClick();

protected:
    bool event(QEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QWidget* kriterPaneliniKur();
    QAction* eylem(const char* ad, const QString& baslik, const QKeySequence& kisayol = {});
    void islemleriKaydet();
    // The connection check before a search; false when the connection is gone for good.
    bool baglantiVar() const;
    // Ctrl+F and Ctrl+H work on every page of the window the page sits in.
    void pencereKisayollariniBagla();

    // Puts the page into the catalogue view (1) or back into the list view (0).
    void gorunumAyarla(int gorunum);
    bool aktifSayfaMi() const;
    void sayfayiGoster();
    void cariDegisti();
    void aramaLogla(const TAramaKriterleri& kriter, int sonuc);
    // Shows the note under the grid when the rows reached the server's row cap, hides it
    // otherwise (also for an empty or closed result).
    void sinirNotu(int satirSayisi);
    int aramaSiniri();
    void gecmiseEkle(const TAramaKriterleri& kriter);
    void gecmistenYukle(const TAramaGecmisiKaydi& kayit);
    void satirDegisti(int satir);
    void bilgiYukle(int satir);
    void ozelKolonTiklandi(const QString& kolonAdi, int satir);
    void islemCalistir(const QString& ad, const QStringList& argumanlar = {});
    // Runs the search with one hidden criterion set for that search only.
    void gizliKriterleAra(QLineEdit* kutu, const QString& deger);

    QWidget* m_pnlSearchNew;
    QLineEdit* m_edtHizliArama;
    QComboBox* m_cmbMarka;
    QComboBox* m_cmbAracMarka;
    QComboBox* m_cmbModel;
    QComboBox* m_cmbDurum;
    QComboBox* m_cmbAna;
    QComboBox* m_cmbAlt1;
    QComboBox* m_cmbAlt2;
    QCheckBox* m_chkKmp;
    QCheckBox* m_chkYeni;
    QLineEdit* m_edtMuadil;
    QLineEdit* m_edtTamamlayici;
    QLineEdit* m_edtOrjinalKodu;
    QLineEdit* m_edtGrupKodu;
    QCheckBox* m_chkLDYedek;
    QLabel* m_lblTedarikci;
    QPushButton* m_btnBul;
    QPushButton* m_btnTemizle;
    QToolButton* m_btnOnceki;
    QToolButton* m_btnGorunum;
    TStokLejanti* m_lejant;
    QTabWidget* m_pgcAna;
    TAramaGridi* m_grid;
    TOemSekmesi* m_oemSekmesi;
    TUrunBilgiPaneli* m_pnlIskonto;
    QWidget* m_pnlAramaSiniri;
    QLabel* m_lblAramaSiniri;

    QAction* m_actBul;
    QAction* m_actTemizle;
    QAction* m_ackHizliArama;
    QAction* m_ackIskonto;
    QAction* m_ackCalculator;

    TFiltreListeleri* m_filtreler;
    TAramaGecmisi m_gecmis;
    QString m_listProcName;
    int m_aramaSiniri = -1; // read once from the server; again after the settings are read
    // The information text follows the current row only while the result is open and complete.
    bool m_bilgiBagli = false;
    QPointer<QWidget> m_kisayolPenceresi;
};
