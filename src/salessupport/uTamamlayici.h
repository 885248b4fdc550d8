#pragma once

#include <QDialog>
#include <QSqlDatabase>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
struct TAppContext;

// "Tamamlayıcı Grup Stok Tanımlama": the complementary groups above, the current group's
// members below. Every change is one server call that sales support alone may make; a refused
// one is shown with the server's reason and leaves what was typed on screen.
class TfrmTamamlayici : public QDialog {
    Q_OBJECT
public:
    // Reads the groups at once; database errors are the caller's.
    explicit TfrmTamamlayici(const QSqlDatabase& db, QWidget* parent = nullptr);

    static const QString GrupSorgusu;
    static const QString UyeSorgusu;
    static const QString GrupKaydetSorgusu;
    static const QString GrupSilSorgusu;
    static const QString UyeEkleSorgusu;
    static const QString UyeSilSorgusu;

    // The current group's key; 0 while none is (no groups, or a new one not saved yet).
    int grupId() const { return m_grupId; }
    int grupSayisi() const;
    int uyeSayisi() const;
    QStringList uyeKodlari() const;
    // Makes the group with this key current; false when the list does not hold it.
    bool grubaGit(int id);

    void yeniGrup();
    void grupKaydet();
    void grupSil();
    void grupRehberi();
    void stokRehberi();
    void uyeEkle();
    void uyeSil();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void gruplariYukle(int secilecek);
    void grupSecildi(int satir);
    void uyeleriYukle();
    // Runs a change; false, after the server's reason was shown, when it was refused.
    bool degistir(const QString& metin, const QList<QPair<QString, QVariant>>& degerler,
                  int* anahtar = nullptr);

    QSqlDatabase m_db;
    QStandardItemModel* m_gruplar;
    QStandardItemModel* m_uyeler;
    QTableView* m_grdGrup;
    QTableView* m_grdUye;
    QLineEdit* m_edtKod;
    QLineEdit* m_edtAciklama;
    QLineEdit* m_edtStokKodu;
    int m_grupId = 0;
    int m_surum = 0;
    bool m_yukleniyor = false;
};

// Registers "TamamlayiciTanimlama" {}: the definition window, modal over anaPencere. The
// operation reads the context when it runs, so it must outlive it.
void TamamlayiciTanimlamaKaydet(TAppContext& context, QWidget* anaPencere);
