// Shows one of the program's dialogs on screen until it is closed, for
// looking at it (and taking screenshots):
//   dialog-gallery settings            the settings dialog, account not verified
//   dialog-gallery settings-verified   the same after a successful check
//   dialog-gallery filter              the filter dialog with chosen rows
//   dialog-gallery settings-<failure>  the settings dialog after a failed Verify:
//       empty-login, wrong-password, server-stopped, tls (to a server without
//       it), tls-untrusted (a self-signed certificate), http-error, err-reply
// With a file name after the dialog's name, the part of the screen around the
// dialog is saved to it once the dialog has been drawn, and the program ends
// (under Wayland the picture the dialog on top paints of itself).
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
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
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
    const QStringList failures = {QStringLiteral("empty-login"), QStringLiteral("wrong-password"),
                                  QStringLiteral("server-stopped"), QStringLiteral("tls"), QStringLiteral("tls-untrusted"),
                                  QStringLiteral("http-error"), QStringLiteral("err-reply")};
    const QString failure = what.startsWith(QLatin1String("settings-")) ? what.mid(9) : QString();
    if (what != QLatin1String("settings") && what != QLatin1String("settings-verified")
        && what != QLatin1String("settings-details") && what != QLatin1String("filter") && !failures.contains(failure)) {
        std::fprintf(stderr, "usage: dialog-gallery settings|settings-verified|settings-details|filter|settings-<failure>\n"
                             "failures: %s\n", qPrintable(failures.join(QLatin1Char(' '))));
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
        if (failures.contains(failure)) {
            auto *login = dialog->findChild<QLineEdit *>(QStringLiteral("gloginedit"));
            auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("gpassedit"));
            if (failure == QLatin1String("empty-login"))
                login->clear();
            if (failure == QLatin1String("wrong-password"))
                password->setText(QStringLiteral("wrong"));
            if (failure == QLatin1String("server-stopped")) {
                QTcpServer gone;
                gone.listen(QHostAddress::LocalHost);
                qputenv("GIGBELL_SITE", "127.0.0.1:" + QByteArray::number(gone.serverPort()));
            }
            if (failure == QLatin1String("tls"))
                qputenv("GIGBELL_SITE", "https://" + server.site().toLatin1());
            if (failure == QLatin1String("tls-untrusted")) {
                // the same marketplace once more, over TLS with a certificate of its own making
                QProcess::execute(QStringLiteral("openssl"),
                                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), home.filePath("site.key"),
                                   QStringLiteral("-out"), home.filePath("site.pem")});
                QFile pem(home.filePath(QStringLiteral("site.pem")));
                QFile key(home.filePath(QStringLiteral("site.key")));
                auto *untrusted = new TestMarketplace(sizes, 5, dialog);
                if (pem.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)
                    && untrusted->setTls(pem.readAll(), key.readAll()) && untrusted->listenLocal())
                    qputenv("GIGBELL_SITE", untrusted->site().toLatin1());
            }
            if (failure == QLatin1String("http-error"))
                server.setFault(TestMarketplace::Fault::Http500);
            if (failure == QLatin1String("err-reply"))
                server.setFault(TestMarketplace::Fault::ErrBlock);
            QTimer::singleShot(200, dialog, [dialog] {
                dialog->findChild<QPushButton *>(QStringLiteral("btnVerify"))->click();
            });
        }
    }
    dialog->move(120, 80);
    dialog->show();
    // the finer notification settings over the dialog
    if (what == QLatin1String("settings-details")) {
        QTimer::singleShot(300, dialog, [dialog] {
            if (auto *details = dialog->findChild<QPushButton *>(QStringLiteral("btnNoticeDetails")))
                details->click();
        });
    }
    QObject::connect(dialog, &QDialog::finished, &app, &QCoreApplication::quit);
    if (argc > 2) {
        const QString out = QString::fromLocal8Bit(argv[2]);
        QTimer::singleShot(1500, &app, [out, dialog] {
            // under Wayland no program reads the screen: the window on top paints itself
            if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
                QWidget *top = dialog;
                for (QWidget *window : QApplication::topLevelWidgets()) {
                    if (window != dialog && window->isVisible() && qobject_cast<QDialog *>(window))
                        top = window;
                }
                const bool saved = top->grab().save(out);
                std::printf(saved ? "saved %s\n" : "cannot write %s\n", qPrintable(out));
                QCoreApplication::exit(saved ? 0 : 1);
                return;
            }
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
