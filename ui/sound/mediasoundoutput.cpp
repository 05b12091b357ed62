#include "mediasoundoutput.h"

#include <QUrl>

MediaSoundOutput::MediaSoundOutput(const QString &path, SoundListener *listener)
    : m_listener(listener)
{
    m_player.setAudioOutput(&m_output);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaSoundOutput::statusChanged);
    connect(&m_player, &QMediaPlayer::errorOccurred, this, &MediaSoundOutput::errorOccurred);
    m_player.setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    m_player.play();
}

bool MediaSoundOutput::isPlaying() const
{
    return !m_released && m_player.playbackState() == QMediaPlayer::PlayingState;
}

void MediaSoundOutput::release()
{
    if (m_released)
        return;
    m_released = true;
    m_player.disconnect(this);
    m_player.stop();
    // called from the player's own signals, or from a listener call: the
    // output goes once they have returned
    deleteLater();
}

void MediaSoundOutput::statusChanged(QMediaPlayer::MediaStatus status)
{
    if (status != QMediaPlayer::EndOfMedia || m_told)
        return;
    m_told = true;
    QMetaObject::invokeMethod(this, [this] {
        if (!m_released)
            m_listener->soundEnded();
    }, Qt::QueuedConnection);
}

void MediaSoundOutput::errorOccurred()
{
    // the back end reports one failure in several errors: the first is told
    if (m_told)
        return;
    m_told = true;
    const QString reason = m_player.errorString();
    QMetaObject::invokeMethod(this, [this, reason] {
        if (!m_released)
            m_listener->soundFailed(reason);
    }, Qt::QueuedConnection);
}
