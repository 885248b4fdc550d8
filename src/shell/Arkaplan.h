#pragma once

#include <QWidget>

// The dark backdrop over the main window while a modal window is open and dimming is on.
// A child of the main window painted by Qt: a translucent top-level window would need a
// compositing window manager (without one it is opaque black), and its stacking against the
// modal window would be up to the window manager. As a child it can never cover a modal
// window, which is a top-level of its own.
class TFormArkaplan : public QWidget {
    Q_OBJECT
public:
    explicit TFormArkaplan(QWidget* anaPencere);
    void ortuyuAc();
    void ortuyuKapat();

protected:
    bool event(QEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;
};
