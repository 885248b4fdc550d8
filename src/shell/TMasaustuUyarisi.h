#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

// The desktop pop-up that announces an event (new orders waiting, new card payments) in the
// bottom right corner of the screen: it fades in, stays a few seconds and fades out, never
// takes the keyboard from the window the user works in, and frees itself. A click on it runs
// the caller's action and closes it.
class TMasaustuUyarisi : public QWidget {
    Q_OBJECT
public:
    // Fade in over 10 steps of 25 ms, stay 3 s, fade out over 10 steps of 50 ms.
    static constexpr int Adim = 10;
    static constexpr int GirisAdimMs = 25;
    static constexpr int KalisMs = 3000;
    static constexpr int CikisAdimMs = 50;

    // Header "Uyari (<sayi>)" over the message.
    TMasaustuUyarisi(const QString& mesaj, const QString& sayi, std::function<void()> tiklaninca,
                     QWidget* sahip = nullptr);

    QString baslik() const;
    QString mesaj() const;

protected:
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void adimAt();
    void yerlestir();

    std::function<void()> m_tiklaninca;
    QLabel* m_lblBaslik;
    QLabel* m_lblMesaj;
    QTimer* m_zamanlayici;
    int m_adim = 0; // 0..Adim fading in, then staying, then fading out
    enum class TEvre { Giris, Kalis, Cikis } m_evre = TEvre::Giris;
};

// Shows the pop-up (PopupMessage): message `mesaj`, count `sayi`; `tiklaninca` runs on a click.
TMasaustuUyarisi* PopupMessage(QWidget* anaPencere, const QString& mesaj, const QString& sayi,
                               std::function<void()> tiklaninca);
