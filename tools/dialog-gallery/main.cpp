// Shows one of the program's dialogs on screen until it is closed, for
// looking at it (and taking screenshots):
//   dialog-gallery settings            the settings dialog, account not verified
//   dialog-gallery settings-verified   the same after a successful check
//   dialog-gallery filter              the filter dialog with chosen rows
// With a file name after the dialog's name, the part of the screen around the
// dialog is saved to it once the dialog has been drawn, and the program ends.
// The data come from a test marketplace on 127.0.0.1 and a temporary home.

#include "createdatabase.h"
#include "databaseconnection.h"
#include "filter.h"
#include "filterwidget.h"
#include "gigcore.h"
#include "setting.h"
#include "settingwidget.h"
#include "testmarketplace.h"

#include <QApplication>
#include <QScreen>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// runs one core operation and waits for its end
void runAndWait(const std::function<void()> &operation)
{
    QEventLoop loop;
    QObject::connect(GigCore::instance(), &GigCore::dataUpdate, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    operation();
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.4"));
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (what != QLatin1String("settings") && what != QLatin1String("settings-verified")
        && what != QLatin1String("filter")) {
        std::fprintf(stderr, "usage: dialog-gallery settings|settings-verified|filter\n");
        return 2;
    }

    MarketplaceSizes sizes;
    sizes.projectsPerSection = 3;
    TestMarketplace server(sizes, 5);
    server.addAccount(QStringLiteral("demo"), QStringLiteral("demo"));
    if (!server.listenLocal()) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    qputenv("GIGBELL_SITE", server.site().toLatin1());

    openDefaultDatabase(Setting::instance()->dataDirectory() + QStringLiteral("setting"));
    createDatabase();
    Setting::instance()->loadSettings();
    Setting::instance()->setValue(QStringLiteral("login"), QStringLiteral("demo"), true);
    Setting::instance()->setValue(QStringLiteral("password"), QStringLiteral("demo"), true);
    Setting::instance()->setValue(QStringLiteral("user_song"), QStringLiteral("/home/demo/Music/bell.wav"), false);

    QDialog *dialog = nullptr;
    if (what == QLatin1String("filter")) {
        Filter::setDialogFactory([]() -> QDialog * { return new FilterWidget; });
        runAndWait([] { GigCore::instance()->update(); });
        auto *filter = qobject_cast<FilterWidget *>(Filter::instance()->dialog());
        filter->reloadListsIfEmpty();
        QSqlQuery query(QStringLiteral("select id, name from ProfGroup where id in (1, 3)"));
        while (query.next())
            filter->addItemSection(query.value(0).toInt(), query.value(1).toString(), 0, 0);
        QSqlQuery sub(QStringLiteral("select id, name, grp_id from Professions where grp_id = 2 limit 2"));
        while (sub.next())
            filter->addItemSection(sub.value(0).toInt(), sub.value(1).toString(), 1, sub.value(2).toInt());
        dialog = filter;
    } else {
        if (what == QLatin1String("settings-verified"))
            runAndWait([] { GigCore::instance()->checkAuth(QStringLiteral("demo"), QStringLiteral("demo")); });
        dialog = new SettingWidget;
    }
    dialog->move(120, 80);
    dialog->show();
    QObject::connect(dialog, &QDialog::finished, &app, &QCoreApplication::quit);
    if (argc > 2) {
        const QString out = QString::fromLocal8Bit(argv[2]);
        QTimer::singleShot(1500, &app, [out, dialog] {
            const QRect area = dialog->frameGeometry().adjusted(-20, -20, 20, 20);
            const bool saved = QGuiApplication::primaryScreen()
                                   ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                   .save(out);
            std::printf(saved ? "saved %s\n" : "cannot write %s\n", qPrintable(out));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
