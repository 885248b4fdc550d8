#pragma once

#include <QWidget>

// The dark backdrop that stands behind modal windows when dimming is switched on.
class TFormArkaplan : public QWidget {
    Q_OBJECT
public:
    explicit TFormArkaplan(QWidget* parent = nullptr);
    void ortuyuAc();
    void ortuyuKapat();
};
