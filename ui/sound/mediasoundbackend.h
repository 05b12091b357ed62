#ifndef MEDIASOUNDBACKEND_H
#define MEDIASOUNDBACKEND_H

#include "soundbackend.h"

#include <QObject>

// The sound back end on Qt Multimedia: a player and an audio output made
// for each sound and let go when it ends.
class MediaSoundBackend : public QObject, public SoundBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundBackend_iid)
    Q_INTERFACES(SoundBackend)

public:
    SoundOutput *play(const QString &path, SoundListener *listener) override;
};

#endif // MEDIASOUNDBACKEND_H
