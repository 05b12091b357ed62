#ifndef SOUNDBACKEND_H
#define SOUNDBACKEND_H

#include <QString>
#include <QtPlugin>

// The program plays its sounds through a back end it loads at the first
// sound: Qt Multimedia and the sound system's libraries stay out of every
// start. These are the only calls between the two; nothing of the program
// is linked into the back end.

// What becomes of a sound, as the back end tells it. The back end calls
// these from the event loop, never from within play().
class SoundListener
{
public:
    virtual ~SoundListener() = default;
    virtual void soundEnded() = 0;
    virtual void soundFailed(const QString &reason) = 0;
};

// One sound being played, with the audio output it holds.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    virtual bool isPlaying() const = 0;
    // stops the sound and lets its output go; the listener hears nothing
    // more of it. May be called from within a listener call.
    virtual void release() = 0;
};

class SoundBackend
{
public:
    virtual ~SoundBackend() = default;
    // starts playing the file (an empty path plays nothing); the listener
    // hears how it ends
    virtual SoundOutput *play(const QString &path, SoundListener *listener) = 0;
};

#define SoundBackend_iid "org.gigbell.SoundBackend/1.0"
Q_DECLARE_INTERFACE(SoundBackend, SoundBackend_iid)

#endif // SOUNDBACKEND_H
