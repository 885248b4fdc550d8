#pragma once

#include "update/TGuncelleyici.h"

#include <QWizard>

#include <atomic>
#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QThread;

// The update wizard: checks the server at once, shows what it found, downloads with a progress
// bar, verifies, installs and offers to restart. The network work runs in a worker thread whose
// results come back to this thread; the window stays responsive and can be cancelled until the
// files are swapped in.
class TfrmGuncelleme : public QWizard {
    Q_OBJECT
public:
    enum Sayfa { SayfaKontrol, SayfaHazir, SayfaIndirme };

    explicit TfrmGuncelleme(TGuncellemeAyarlari ayarlar, QWidget* ust = nullptr);
    ~TfrmGuncelleme() override;

    int nextId() const override;
    // "Yeniden Başlat" after a successful installation starts the program again.
    void accept() override;
    // Cancels the running work and waits for it (a second at most).
    void reject() override;

    const TDenetimSonucu& denetim() const { return m_denetim; }
    bool kuruldu() const { return m_kuruldu; }
    // A worker is busy.
    bool calisiyor() const { return bool(m_is); }

signals:
    void denetimBitti();
    void yuklemeBitti(bool basarili);

protected:
    void showEvent(QShowEvent* olay) override;

private:
    class TSayfa;

    void sayfaDegisti(int id);
    void isBaslat(std::function<void()> is);
    void isBitti();
    void denetimSonucunuGoster();
    void yuklemeyiBaslat();
    void ilerlemeGoster(const QString& dosya, int sira, qint64 alinan);
    void yuklemeSonucunuGoster();

    TGuncellemeGunlugu m_gunluk;
    TGuncelleyici m_guncelleyici;
    std::unique_ptr<QThread> m_is;
    std::atomic_bool m_iptal{false};
    enum class Asama { Yok, Denetim, Yukleme } m_asama = Asama::Yok;
    bool m_denetimBasladi = false;
    bool m_denetimTamam = false;
    bool m_kuruldu = false;
    // Written by the worker, read here once it has ended.
    TDenetimSonucu m_denetim;
    TYuklemeSonucu m_yukleme;

    TSayfa* m_pgKontrol;
    TSayfa* m_pgHazir;
    TSayfa* m_pgIndirme;
    QLabel* m_lblDurum;
    QLabel* m_lblOzet;
    QListWidget* m_lstDosyalar;
    QLabel* m_lblIslem;
    QProgressBar* m_prgIndirme;
};
