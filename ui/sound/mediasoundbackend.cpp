/*
 * Each sound gets a new MediaSoundOutput, which starts playing at once.
 */
#include "mediasoundbackend.h"

#include "mediasoundoutput.h"

SoundOutput *MediaSoundBackend::play(const QString &path, SoundListener *listener)
{
    return new MediaSoundOutput(path, listener);
}
