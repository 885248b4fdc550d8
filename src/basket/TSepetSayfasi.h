#pragma once

#include "core/ISiparisSepeti.h"
#include "shell/ISepetDurumu.h"
#include "shell/TWorkAreaPage.h"

#include <QSqlDatabase>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCariListesi;
class TSepetGridi;
class TSevkiyatYerleri;
class TSorgu;

// The basket page: the basket of the customer in context in one of two scopes, its totals,
// the ticks that choose what is sent, deleting rows or the whole basket, and the shipping
// place. Every change is made by a server procedure, after which the basket is read again.
class TSepetSayfasi : public TWorkAreaPage, public ISepetDurumu, public ISiparisSepeti {
    Q_OBJECT
public:
    explicit TSepetSayfasi(TAppContext& context, QWidget* parent = nullptr);
    ~TSepetSayfasi() override;

    bool SepetDoluMu() override;
    void sayfaAcildi() override;
    void AyarYuklendi(const TProperties& ayarlar) override;
    void AyarlariUygula(const TProperties& ayarlar) override;
    void ogeGorunurlugu(const QString& ad, bool gorunur) override;
    void ogeBasligi(const QString& ad, const QString& baslik) override;
    void firmaAyarlariniUygula() override;

    // Reads the basket again, keeping the current row; an empty basket sets the totals to 0.
    void actSepetOpenExecute();
    // True for "Tüm Sepet" (index 1), the whole basket of the customer.
    bool tumSepet() const override;
    // The order note, at most this many characters.
    static constexpr int NotSiniri = 280;
    QString siparisNotu() const override;

    double genelToplam() const override;
    bool satirVar() const override;
    void siparisNotunuTemizle() override;
    QString sevkiyatYeriBasligi() const override;
    QString sevkiyatYeriDegeri() const override;
    int sevkiyatDeposu() const override;
    void sepetiYenile() override { actSepetOpenExecute(); }
    TSepetGridi* grid() const { return m_grid; }

    // The basket's commands may run this long on the server, in seconds.
    static constexpr int SepetKomutSuresi = 90;

private:
    void arayuzuKur();
    void kisayollariKur();
    // The five scope parameters every basket procedure takes, set on the query.
    void kapsamParametreleri(TSorgu& sorgu) const;
    void toplamlariYaz(double brut, double satirIsk, double toplamIsk, double kdv);
    void actSepetAltBosalt();
    void karsilanabilirToplamlar();
    void tumunuSec(bool secili);
    void actSepetSilExecute();
    void satirSil();
    void onayYaz(int satir, bool onay);
    void miktarDegistir();
    void farkliCariyeAktar();
    void ciftTiklandi(const QString& kolonAdi, int satir);
    void acikSepetSec(int rehberTuru, const QStringList& kisitlar,
                      const QList<QPair<QString, QString>>& parametreler);
    bool islemCalistir(const QString& ad, const QStringList& argumanlar) const;
    bool girisVar() const;
    bool sepetAktif() const;
    QSqlDatabase db() const;

    // The quick customer list on the left, for representatives who want it.
    TCariListesi* m_pnlCari;
    TSevkiyatYerleri* m_rdoSevkiyatYeri;
    TSepetGridi* m_grid = nullptr;
    QGroupBox* m_rdoSepet = nullptr;
    QButtonGroup* m_kapsam = nullptr;
    QCheckBox* m_chkSepetOnay = nullptr;
    QPlainTextEdit* m_edtNot = nullptr;
    QLineEdit* m_numBrutTutar = nullptr;
    QLineEdit* m_numIskonto = nullptr;
    QLineEdit* m_numAraToplam = nullptr;
    QLineEdit* m_numKDV = nullptr;
    QLineEdit* m_numGenelToplam = nullptr;
    QLineEdit* m_numSatirIskTutar = nullptr;
    QGroupBox* m_grpKarsilanabilir = nullptr;
    QLineEdit* m_numKToplam = nullptr;
    QLineEdit* m_numKKdv = nullptr;
    QLineEdit* m_numKGenelToplam = nullptr;
    QAction* m_actHemenSiparis = nullptr;
    QAction* m_actSepetSil = nullptr;
    // The server setting SEPET_KARSILANABILIR: only then are the suppliable totals asked for.
    bool m_karsilanabilir = false;
};
