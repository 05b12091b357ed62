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

Multimedia::Multimedia()
    : QObject(nullptr)
    , m_output(new QAudioOutput)
    , m_player(new QMediaPlayer)
{
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &Multimedia::mediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &Multimedia::errorOccurred);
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
    // an empty source first, so that the same file given again starts anew
    // and a file that failed before is tried and reported again
    m_player->stop();
    m_player->setSource(QUrl());
    m_player->setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    m_player->play();
    emit played(path);
}

void Multimedia::stop()
{
    m_player->stop();
}

bool Multimedia::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

void Multimedia::mediaStatusChanged()
{
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia) {
        qCDebug(lcSound) << "played to its end" << m_file;
        emit finished();
    }
}

void Multimedia::errorOccurred()
{
    qDebug() << "void Multimedia::errorOccurred()" << m_file << m_player->errorString();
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
