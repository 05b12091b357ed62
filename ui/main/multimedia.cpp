#include "multimedia.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPluginLoader>

// what is played, silent unless asked for: QT_LOGGING_RULES="gigbell.sound.debug=true"
Q_LOGGING_CATEGORY(lcSound, "gigbell.sound", QtInfoMsg)

Multimedia *Multimedia::instance()
{
    static Multimedia *multimedia = new Multimedia;
    return multimedia;
}

Multimedia::Multimedia()
    : QObject(nullptr)
{
}

// where the back end lies: beside the program (Windows), in the installed
// program's library folder, or, for a program run where it was built, in
// the build tree
SoundBackend *Multimedia::backend()
{
    if (m_backendLooked)
        return m_backend;
    m_backendLooked = true;
#ifdef Q_OS_WIN
    const QString fileName = QStringLiteral("gigbell-sound.dll");
#else
    const QString fileName = QStringLiteral("libgigbell-sound.so");
#endif
    const QString programDir = QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
    QStringList folders = {programDir};
#else
    QStringList folders = {programDir + QLatin1String("/" GIGBELL_SOUND_FOLDER_FROM_PROGRAM)};
#endif
    // the build tree's only for a program of the build tree: an installed
    // program never loads code from where it was built
    const QString buildTree = QStringLiteral(GIGBELL_BUILD_TREE);
    if (QDir(buildTree).exists() && QDir(programDir).canonicalPath().startsWith(QDir(buildTree).canonicalPath() + QLatin1Char('/')))
        folders << QStringLiteral(GIGBELL_SOUND_FOLDER_BUILT);
    for (const QString &folder : folders) {
        const QString path = QDir(folder).absoluteFilePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        QPluginLoader loader(path);
        m_backend = qobject_cast<SoundBackend *>(loader.instance());
        if (m_backend) {
            qCDebug(lcSound) << "sound back end" << QFileInfo(path).canonicalFilePath();
            return m_backend;
        }
        qDebug().noquote() << "the sound back end" << path << "cannot be loaded:" << loader.errorString();
    }
    qDebug() << "no sound back end in" << folders;
    return nullptr;
}

void Multimedia::releaseOutput()
{
    if (!m_output)
        return;
    m_output->release();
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
    // a new sound replaces what still sounds, and the same file starts anew
    releaseOutput();
    if (SoundBackend *sounds = backend())
        m_output = sounds->play(path, this);
    emit played(path);
    // told from the event loop, as the back end tells its failures: the
    // box is not opened inside play(), in the middle of the caller's work
    if (!m_output) {
        QMetaObject::invokeMethod(this, [this, path] {
            if (m_file == path && !m_output)
                soundFailed(QStringLiteral("no sound back end"));
        }, Qt::QueuedConnection);
    }
}

void Multimedia::stop()
{
    releaseOutput();
}

void Multimedia::soundEnded()
{
    qCDebug(lcSound) << "played to its end" << m_file;
    releaseOutput();
    emit finished();
}

void Multimedia::soundFailed(const QString &reason)
{
    qDebug() << "void Multimedia::errorOccurred()" << m_file << reason;
    // nothing more comes of this play(): the output goes at once, not after the box
    releaseOutput();
    // a failing user sound is tried again after every update cycle, and the
    // box is modal: one box per play(), one box at a time
    if (m_warningOpen || m_failureReported)
        return;
    m_failureReported = true;
    m_warningOpen = true;
    // without the sound player no file plays: that is what the user is told
    const QString text = m_backend ? tr("Can`t load this file")
                                   : tr("Sounds cannot be played: the program's sound player is missing. "
                                        "Installing the program again brings it back.");
    QMessageBox box(QMessageBox::Warning, tr("Error"), text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::NoButton);
    box.exec();
    m_warningOpen = false;
}
