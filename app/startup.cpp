#include "startup.h"

#include "appidentity.h"
#include "databasecheck.h"
#include "databaseconnection.h"
#include "databasefile.h"
#include "databaseproblembox.h"
#include "filter.h"
#include "filterwidget.h"
#include "fontsubstitutes.h"
#include "fontwarmup.h"
#include "instancechannel.h"
#include "language.h"
#include "mainwidget.h"
#include "setting.h"
#include "settingwidget.h"
#include "singleinstance.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSystemTrayIcon>

bool Startup::newDatabase = false;

namespace {

QString lastCreationFailure;

// a second start found a running copy: it shows its window, or, when it does
// not answer, the user is told that it runs
int refuseSecondCopy()
{
    if (InstanceChannel::askRunningToShow()) {
        qDebug() << "int Startup::run() the running copy shows its window";
        return 0;
    }
    QMessageBox box(QMessageBox::Warning, QApplication::tr("Gigbell"),
                    QApplication::tr("Programm whell be running"), QMessageBox::Ok);
    box.exec();
    return 0;
}

void applyStoredLanguage()
{
    Language::apply(Setting::instance()->getValue(Language::settingName(), false).toString());
}

} // namespace

QString Startup::databaseFileName()
{
    return Setting::instance()->dataDirectory() + QLatin1String("setting");
}

QString Startup::creationFailure()
{
    return lastCreationFailure;
}

bool Startup::openDatabase()
{
    const QString fileName = databaseFileName();
    if (QFile::exists(fileName))
        return openDefaultDatabase(fileName);  // an existing file is used as it is

    newDatabase = true;
    qDebug() << "file" << fileName << "exist";

    // made complete under another name first, so that it never exists
    // without its tables
    lastCreationFailure.clear();
    if (!DatabaseFile::create(fileName, &lastCreationFailure))
        return false;

    const bool opened = openDefaultDatabase(fileName);
    if (opened) {
        Setting::instance()->loadSettings();
        Setting::instance()->showSettings();
    }
    return opened;
}

bool Startup::checkDatabase(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    const DatabaseCheck::Result result = DatabaseCheck::check(fileName);
    if (result.ok())
        return true;

    qDebug().noquote() << "bool Startup::checkDatabase(const QString &fileName)"
                       << DatabaseProblemBox::describe(fileName, result);
    if (DatabaseProblemBox::ask(fileName, result) == DatabaseProblemBox::Quit)
        return false;
    const QString aside = DatabaseCheck::moveAside(fileName);
    if (aside.isEmpty()) {
        DatabaseProblemBox::tellMoveFailure(fileName);
        return false;
    }
    qDebug() << "bool Startup::checkDatabase(const QString &fileName) moved aside to" << aside;
    return true;
}

int Startup::run(QApplication &app, SingleInstance &instance)
{
    newDatabase = false;

    AppIdentity::apply();
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QLatin1String("/libs/"));
    installFontSubstitutes();

    // the desktop's language until the stored choice is known
    Language::apply(QStringLiteral("system"));

    // Qt 6 has no global 8-bit codec: the Windows-1251 conversions go through
    // toWindows1251()/fromWindows1251() wherever bytes are produced

    // one copy per user and one per data folder
    if (instance.isRunning() || !instance.lockDataFolder(Setting::instance()->dataDirectory()))
        return refuseSecondCopy();
    const FontWarmUp fonts;

    // a later start of the same user asks for the window through this
    InstanceChannel channel;
    QPointer<MainWidget> window;
    channel.listen();
    QObject::connect(&channel, &InstanceChannel::showRequested, [&window] {
        if (window) {
            window->on_actShow_clicked();
        } else if (QWidget *dialog = QApplication::activeModalWidget()) {
            // still setting up: the dialog or box in front is what there is
            dialog->raise();
            dialog->activateWindow();
        }
    });

    QApplication::setQuitOnLastWindowClosed(false);
    // the sizes a window icon is drawn in; the large ones belong to the desktop entry
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/image/image/app_icon_%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    Setting::setDialogFactory([]() -> QDialog * { return new SettingWidget; });
    Filter::setDialogFactory([]() -> QDialog * { return new FilterWidget; });

    if (!checkDatabase(databaseFileName()))
        return 1;

    if (!openDatabase()) {
        DatabaseProblemBox::tellCreationFailure(databaseFileName(), creationFailure());
        return 1;
    }

    Setting::instance()->loadSettings();
    applyStoredLanguage();

    bool firstStart = Setting::instance()->getValue(QStringLiteral("first_start"), false).toBool();
    qDebug() << "this" << firstStart;

    if (newDatabase && firstStart) {
        // the user left the first settings dialog without saving
        qDebug() << "return 0";
        return 0;
    }
    // the run in which the set-up was saved shows its window
    bool setUpNow = newDatabase;
    if (firstStart) {
        qDebug() << "load setting";
        Setting::instance()->showSettings();
        firstStart = Setting::instance()->getValue(QStringLiteral("first_start"), false).toBool();
        if (firstStart)
            return 0;
        setUpNow = true;
        applyStoredLanguage();
    }

    window = new MainWidget(nullptr);
    // without a system tray, or with the tray declined ("minimize_tray" off),
    // the window is the only way to the program
    const bool toTray = Setting::instance()->getValue(QStringLiteral("minimize_tray"), false).toBool();
    if (setUpNow || !toTray || !QSystemTrayIcon::isSystemTrayAvailable())
        window->show();

    const int result = app.exec();
    delete window;
    return result;
}
