// The floor of the start-up and idle benchmarks: a bare Qt Widgets window
// with a tray icon, built as its own program with the same flags as the
// program and only Qt Widgets. It prints "ready <peak RSS in KB>" once its
// window is exposed and its tray icon visible; with --stay it then keeps
// running (in the tray, the window hidden) until it is ended.

#include "readyprobe.h"

#include <QApplication>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
    QApplication app(argc, argv);
    // the least a real window has: a title and a line of text
    QWidget window;
    window.setWindowTitle(QStringLiteral("Gigbell"));
    window.resize(625, 500);
    QLabel label(QStringLiteral("Gigbell"), &window);
    QSystemTrayIcon tray(&window);
    QPixmap icon(22, 22);
    icon.fill(Qt::darkGreen);
    tray.setIcon(QIcon(icon));
    tray.show();
    window.show();

    ReadyProbe probe(
        [&](QWidget **shown, QSystemTrayIcon **icon) {
            *shown = &window;
            *icon = &tray;
            return true;
        },
        [&] {
            rusage usage {};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("ready %ld\n", usage.ru_maxrss);
            std::fflush(stdout);
            if (stay)
                window.hide();
            else
                QCoreApplication::exit(0);
        });
    return app.exec();
}
