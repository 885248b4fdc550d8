#pragma once

#include <QWidget>

class QProgressBar;
class QPushButton;

// The busy window shown over a long database operation. Over a long operation the user may
// stop, it also shows how far it got and a button to stop it.
class TfrmPreloader : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPreloader(QWidget* parent = nullptr);

    // Shows the window and paints it at once, before the caller blocks the event loop.
    void goster();
    void gizle();

    // Shows the window with a progress bar of `toplam` steps and "İptal"; the rest of the
    // program takes no input until ilerlemeBitir.
    void ilerlemeBaslat(int toplam);
    // Moves the bar and lets the window's events through; false once the user stopped it.
    bool ilerleme(int yapilan);
    void ilerlemeBitir();
    bool iptalEdildi() const { return m_iptal; }

signals:
    // The bar moved (after the window's events ran); the user may stop the operation now.
    void ilerlemeDegisti(int yapilan, int toplam);

private:
    QProgressBar* m_prgIlerleme;
    QPushButton* m_btnIptal;
    bool m_iptal = false;
};

// Shows the busy window for the life of a scope.
class TMesgulPenceresi {
public:
    explicit TMesgulPenceresi(TfrmPreloader* pencere);
    ~TMesgulPenceresi();
    TMesgulPenceresi(const TMesgulPenceresi&) = delete;
    TMesgulPenceresi& operator=(const TMesgulPenceresi&) = delete;

private:
    TfrmPreloader* m_pencere;
};
