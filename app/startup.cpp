#include "startup.h"

#include "createdatabase.h"
#include "databaseconnection.h"
#include "filter.h"
#include "filterwidget.h"
#include "fontsubstitutes.h"
#include "mainwidget.h"
#include "setting.h"
#include "settingwidget.h"
#include "singleinstance.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTranslator>

bool Startup::newDatabase = false;

bool Startup::openDatabase()
{
    const QString fileName = Setting::instance()->dataDirectory() + QLatin1String("setting");
    if (QFile::exists(fileName))
        return openDefaultDatabase(fileName);  // an existing file is used as it is

    newDatabase = true;
    qDebug() << "file" << fileName << "exist";

    QFile file(fileName);
    file.open(QIODevice::ReadWrite, QFile::ReadOwner | QFile::WriteOwner);
    file.close();

    const bool opened = openDefaultDatabase(fileName);
    if (opened) {
        createDatabase();
        Setting::instance()->loadSettings();
        Setting::instance()->showSettings();
    }
    return opened;
}

int Startup::run(QApplication &app, const SingleInstance &instance)
{
    newDatabase = false;

    QCoreApplication::setApplicationName(QStringLiteral("Gigbell"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.4"));
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QLatin1String("/libs/"));
    installFontSubstitutes();

    // without the catalogue the program simply runs in English
    QTranslator translator;
    if (translator.load(QStringLiteral(":/translator/gigbell.qm")))
        QCoreApplication::installTranslator(&translator);

    // Qt 6 has no global 8-bit codec: the Windows-1251 conversions go through
    // toWindows1251()/fromWindows1251() wherever bytes are produced

    if (instance.isRunning()) {
        QMessageBox box(QMessageBox::Warning, QApplication::tr("Gigbell"),
                        QApplication::tr("Programm whell be running"), QMessageBox::Ok);
        box.exec();
        return 0;
    }

    QApplication::setQuitOnLastWindowClosed(false);
    // the sizes a window icon is drawn in; the large ones belong to the desktop entry
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/image/image/app_icon_%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    Setting::setDialogFactory([]() -> QDialog * { return new SettingWidget; });
    Filter::setDialogFactory([]() -> QDialog * { return new FilterWidget; });

    if (!openDatabase()) {
        QMessageBox box(QMessageBox::Critical, QApplication::tr("Error"),
                        QApplication::tr("Can`t load user settings"), QMessageBox::Ok);
        box.exec();
        return 1;
    }

    Setting::instance()->loadSettings();

    bool firstStart = Setting::instance()->getValue(QStringLiteral("first_start"), false).toBool();
    qDebug() << "this" << firstStart;

    if (newDatabase && firstStart) {
        // the user left the first settings dialog without saving
        qDebug() << "return 0";
        return 0;
    }
    if (firstStart) {
        qDebug() << "load setting";
        Setting::instance()->showSettings();
        firstStart = Setting::instance()->getValue(QStringLiteral("first_start"), false).toBool();
        if (firstStart)
            return 0;
    }

    MainWidget *window = new MainWidget(nullptr);
    // without a system tray the window is the only way to the program
    if (newDatabase || !QSystemTrayIcon::isSystemTrayAvailable())
        window->show();

    const int result = app.exec();
    delete window;
    return result;
}
