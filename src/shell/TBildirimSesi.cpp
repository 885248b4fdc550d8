/*
 * Creates the sound once, owned by this object, and plays it only when it is loaded and an audio
 * output exists at that moment.
 */
#include "shell/TBildirimSesi.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

void TBildirimSesi::yukle() {
    if (m_ses)
        return;
    m_ses = new QSoundEffect(this);
    m_ses->setSource(QUrl(QStringLiteral("qrc:/shell/ses_wav")));
}

void TBildirimSesi::cal() {
    if (!m_ses || QMediaDevices::audioOutputs().isEmpty())
        return;
    m_ses->play();
}
