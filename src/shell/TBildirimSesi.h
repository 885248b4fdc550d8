#pragma once

#include <QObject>

class QSoundEffect;

// The short sound of the alerts (new orders waiting, new card payments), taken from the
// program's resources once. A machine without an audio device stays silent: playing is never
// an error the user sees.
class TBildirimSesi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void yukle();
    bool yuklendi() const { return m_ses != nullptr; }
    // Plays the sound when it is loaded and the machine has somewhere to play it.
    void cal();

private:
    QSoundEffect* m_ses = nullptr;
};
