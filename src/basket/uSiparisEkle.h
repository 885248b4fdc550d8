#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TKolonDuzeni;
class TProperties;
struct TAppContext;

// Which of the result grid's columns the add window follows, with their captions: the window
// shows a price or a warehouse only where the user's grid shows it.
struct TSiparisEkleKolonlari {
    bool listeFiyati = false;   // grdAramaViewListeFiyati
    bool netFiyat = false;      // grdAramaViewNetMaliyet
    bool kdvliNetFiyat = false; // grdAramaViewKDVDahilMaliyet
    bool depo1 = false;         // the 2nd status or the 2nd balance column
    bool depo2 = false;         // the 3rd status or the 3rd balance column
    bool fabrika = false;       // grdAramaViewFabrikaStok
    QString depoBasligi, depoBasligi1, depoBasligi2;
    QString fabrikaBasligi;

    // The grid's state as the shell makes it: the user's layout with the warehouse rule, the
    // status captions of the settings.
    static TSiparisEkleKolonlari Oku(const TKolonDuzeni& duzen, const TProperties& ayarlar);
};

// "Sipariş Ekle": the quantity, pocket discount, note and special price of one product of the
// stock information object, checked against the minimum, the box and the discount limit, then
// written as a new basket row or over the customer's row of the product.
class TfrmSiparisEkle : public QDialog {
    Q_OBJECT
public:
    // Takes the product from the context's stock information (BilgiGetir has run) and the
    // user's rights from its user.
    TfrmSiparisEkle(TAppContext& context, const TSiparisEkleKolonlari& kolonlar,
                    QWidget* parent = nullptr);

    // What the window does when it opens: visibility, the basket check (with its message),
    // the values of an existing row, the pocket discount offer. Runs by itself on the first
    // showing; database errors throw EDatabaseError.
    void yukle();

    // Every way out passes here; "Sepete Ekle" (OK) checks and writes, and the window stays
    // open with its values when a check refuses or the server fails.
    void done(int sonuc) override;

    bool yeniSatir() const { return m_yeni; }

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    void arayuzuKur();
    void numCepIskExit();
    void numFiyatExit();
    bool iskontoSunuluyor() const;
    // The write of an OK; false when a check kept the window open.
    bool kaydet();
    void resimGoster();
    void resimTusunuGuncelle();

    TAppContext& m_context;
    TSiparisEkleKolonlari m_kolonlar;
    bool m_yuklendi = false;
    bool m_kapaniyor = false;
    bool m_yeni = true;
    int m_kayitNumarasi = 0;
    int m_minSiparis = 0;
    int m_iskontoKisit = 0;
    int fKoliAdedi = 0;
    QString fBirim;
    // Where the mouse took the window, while it drags it.
    std::optional<QPoint> m_surukleme;

    QLabel* m_lblSepet;
    QLabel* m_lblStok;
    QLineEdit* m_edtStokKodu;
    QLineEdit* m_edtStokAdi;
    QLabel* m_lblListeFiat;
    QDoubleSpinBox* m_numListeFiat;
    QLabel* m_lblNetFiat;
    QDoubleSpinBox* m_numNetFiat;
    QLabel* m_lblKDVliNetFiyat;
    QDoubleSpinBox* m_numKDVliNetFiyat;
    QLabel* m_pnlDepo;
    QComboBox* m_cmbDurum;
    QLabel* m_pnlDepo1;
    QComboBox* m_cmbDurum1;
    QLabel* m_pnlDepo2;
    QComboBox* m_cmbDurum2;
    QLabel* m_PnlFabrika;
    QComboBox* m_cmbDurumFabrika;
    QSpinBox* m_numMinSiparis;
    QWidget* m_pnlKoli;
    QSpinBox* m_numKoli;
    QSpinBox* m_numMiktar;
    QLabel* m_lblCep;
    QDoubleSpinBox* m_numCepIsk;
    QLabel* m_lblFiyat;
    QDoubleSpinBox* m_numFiyat;
    QLabel* m_lblNOT;
    QLineEdit* m_edtNot;
    QLabel* m_lblOzelFiyat;
    QDoubleSpinBox* m_numOzelFiyat;
    QWidget* m_pnlResim;
    QToolButton* m_imgResim;
    QPushButton* m_btnSepeteEkle;
    QPushButton* m_btnIptal;
};

// The add-to-basket flow for one product: stock information, the product's warning, the
// open-order question, the zero-price refusal, then the window over `ust`. `sGonderimYeri` is
// "liste" from product lists and "sepet" from the basket. Database errors outside the window's
// write propagate (EDatabaseError).
void SiparisEkle(TAppContext& context, const QString& sStokkodu, const QString& sGonderimYeri,
                 QWidget* ust = nullptr);

// Offers the flow as the named operation "SiparisEkle" {stock code, source}. The window opens
// over `sahip`'s window; once `sahip` is gone the operation does nothing. The context must
// outlive the registration.
void SiparisEkleKaydet(TAppContext& context, QWidget* sahip);
