#ifndef MEDIASOUNDOUTPUT_H
#define MEDIASOUNDOUTPUT_H

#include "soundbackend.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>

// One sound on Qt Multimedia. Its listener hears of the end or the first
// failure through the event loop, and nothing once the sound is released.
class MediaSoundOutput : public QObject, public SoundOutput
{
    Q_OBJECT

public:
    MediaSoundOutput(const QString &path, SoundListener *listener);

    bool isPlaying() const override;
    void release() override;

private:
    void statusChanged(QMediaPlayer::MediaStatus status);
    void errorOccurred();

    QAudioOutput m_output;
    QMediaPlayer m_player;
    SoundListener *m_listener;
    bool m_released = false;
    bool m_told = false;   // the end or a failure was told: one of them, once
};

#endif // MEDIASOUNDOUTPUT_H
