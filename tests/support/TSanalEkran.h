#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// A private X server (Xvfb, no window manager) on a display number it picks itself, for tests
// that need real window stacking and real screen pixels. Ended by its pid with the object.
// Start it before the application object, then point Qt at it with kullan().
class TSanalEkran {
public:
    explicit TSanalEkran(const QByteArray& boyut = QByteArrayLiteral("1024x768x24"));
    ~TSanalEkran();
    TSanalEkran(const TSanalEkran&) = delete;
    TSanalEkran& operator=(const TSanalEkran&) = delete;

    bool basladi() const { return !m_display.isEmpty(); }
    // Why it did not start; empty when it did.
    const QString& hata() const { return m_hata; }
    // Sets DISPLAY and the xcb platform for the application object made after this call.
    void kullan() const;

private:
    pid_t m_pid = -1;
    QByteArray m_display;
    QString m_hata;
};
