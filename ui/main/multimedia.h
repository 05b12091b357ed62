#ifndef MULTIMEDIA_H
#define MULTIMEDIA_H

#include "soundbackend.h"

#include <QObject>
#include <QString>

// The program's one sound player: plays one file at a time, a new play()
// replacing what still sounds. A file that cannot be played (missing,
// unreadable, undecodable) shows the warning "Can`t load this file"; while that
// box is open no second one is stacked on it.
// The audio output exists only while a sound plays: it is made at a play()
// and released when the sound ends, fails or is stopped, so that an idle
// program keeps no audio stream (and its polling thread) open. The sound
// back end (Qt Multimedia) is loaded at the first play(), not at start.
class Multimedia : public QObject, private SoundListener
{
    Q_OBJECT

public:
    static Multimedia *instance();

    void play(QString path);
    void stop();

    // the file being played or last played; empty before the first play()
    QString currentFile() const { return m_file; }
    bool isPlaying() const { return m_output && m_output->isPlaying(); }
    bool isWarningOpen() const { return m_warningOpen; }
    // an audio output is held (only while a sound plays)
    bool hasOutput() const { return m_output != nullptr; }

    // "sound/default.wav" beside the program, or, for an installed program
    // without one, in its data folder (prefix/share/gigbell/sound)
    static QString standardSound();

signals:
    void finished();
    // every play() asked for, the file given
    void played(const QString &path);

private:
    Multimedia();
    void soundEnded() override;
    void soundFailed(const QString &reason) override;
    SoundBackend *backend();
    void releaseOutput();

    SoundBackend *m_backend = nullptr;
    bool m_backendLooked = false;
    SoundOutput *m_output = nullptr;
    QString m_file;
    bool m_warningOpen = false;
    bool m_failureReported = false;  // for the file of the last play()
};

#endif // MULTIMEDIA_H
