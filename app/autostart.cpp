#include "autostart.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

bool Autostart::setEnabled(bool enabled)
{
    return setEnabled(enabled, QCoreApplication::applicationFilePath());
}

#ifdef Q_OS_WIN

bool Autostart::setEnabled(bool enabled, const QString &programFile)
{
    QSettings run(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\"),
                  QSettings::NativeFormat);
    if (enabled) {
        QString path = programFile;
        run.setValue(QStringLiteral("Gigbell"),
                     QLatin1String("\"") + path.replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1String("\""));
    } else {
        // the value stays, empty
        run.setValue(QStringLiteral("Gigbell"), QString());
    }
    run.sync();
    return run.status() == QSettings::NoError;
}

#else

bool Autostart::setEnabled(bool enabled, const QString &programFile)
{
    const QString fileName = desktopEntryPath();
    // switched off without ever having been on: there is nothing to keep
    if (!enabled && !QFileInfo::exists(fileName))
        return true;
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        qDebug() << "bool Autostart::setEnabled(bool, QString) cannot create the folder of" << fileName;
        return false;
    }
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Gigbell\n"
                                   "Comment=Projects and messages of the marketplace in the tray\n");
    entry += QLatin1String("Exec=") + execValue(QFileInfo(programFile).absoluteFilePath()) + QLatin1Char('\n');
    entry += QLatin1String("Terminal=false\n");
    // switched off, the entry stays but is ignored by the session
    entry += QLatin1String(enabled ? "Hidden=false\n" : "Hidden=true\n");
    entry += QLatin1String(enabled ? "X-GNOME-Autostart-enabled=true\n" : "X-GNOME-Autostart-enabled=false\n");

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit()) {
        qDebug() << "bool Autostart::setEnabled(bool, QString) cannot write" << fileName << file.errorString();
        return false;
    }
    return true;
}

#endif

QString Autostart::desktopEntryPath()
{
    // an unset, empty or relative XDG_CONFIG_HOME means ~/.config
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QLatin1String("/.config");
    return config + QLatin1String("/autostart/gigbell.desktop");
}

QString Autostart::execValue(const QString &programFile)
{
    // inside the double quotes, " ` $ and \ are escaped with a backslash
    QString quoted;
    for (const QChar c : programFile) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // a literal percent sign is doubled (field codes start with one)
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));

    // the key is a string value: its own escapes come on top
    QString value;
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            value += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            value += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            value += QLatin1String("\\r");
        else
            value += c;
    }
    return value;
}
