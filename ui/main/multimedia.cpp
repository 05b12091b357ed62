#include "multimedia.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QUrl>

// what is played, silent unless asked for: QT_LOGGING_RULES="gigbell.sound.debug=true"
Q_LOGGING_CATEGORY(lcSound, "gigbell.sound", QtInfoMsg)

Multimedia *Multimedia::instance()
{
    static Multimedia *multimedia = new Multimedia;
    return multimedia;
}

// Qt Multimedia is first touched at the first sound, not at start
Multimedia::Multimedia()
    : QObject(nullptr)
{
}

void Multimedia::makeOutput()
{
    if (m_player)
        return;
    m_output = new QAudioOutput(this);
    m_player = new QMediaPlayer(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &Multimedia::mediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &Multimedia::errorOccurred);
}

void Multimedia::releaseOutput()
{
    if (!m_player)
        return;
    // called from the player's own signals: it goes once they have returned
    m_player->disconnect(this);
    m_player->stop();
    m_player->deleteLater();
    m_output->deleteLater();
    m_player = nullptr;
    m_output = nullptr;
}

QString Multimedia::standardSound()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString beside = programDir + QLatin1String("/sound/default.wav");
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = QFileInfo(programDir + QLatin1String("/../share/gigbell/sound/default.wav"))
                                  .absoluteFilePath();
    if (QFileInfo::exists(installed))
        return installed;
    return beside;  // not there: playing it reports the missing file
}

void Multimedia::play(QString path)
{
    qCDebug(lcSound) << "playing" << path;
    m_file = path;
    m_failureReported = false;
    makeOutput();
    // an empty source first, so that the same file given again starts anew
    // and a file that failed before is tried and reported again
    m_player->stop();
    m_player->setSource(QUrl());
    m_player->setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    // a file that fails at once has released the output already
    if (m_player)
        m_player->play();
    emit played(path);
}

void Multimedia::stop()
{
    releaseOutput();
}

bool Multimedia::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void Multimedia::mediaStatusChanged()
{
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia) {
        qCDebug(lcSound) << "played to its end" << m_file;
        releaseOutput();
        emit finished();
    }
}

void Multimedia::errorOccurred()
{
    qDebug() << "void Multimedia::errorOccurred()" << m_file << (m_player ? m_player->errorString() : QString());
    // nothing more comes of this play(): the output goes at once, not after the box
    releaseOutput();
    // the back end reports one failure in several errors: one box per play();
    // the box is modal and a failing user sound is tried again after every
    // update cycle: one box at a time
    if (m_warningOpen || m_failureReported)
        return;
    m_failureReported = true;
    m_warningOpen = true;
    QMessageBox box(QMessageBox::Warning, tr("Error"), tr("Can`t load this file"), QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::NoButton);
    box.exec();
    m_warningOpen = false;
}
