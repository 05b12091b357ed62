/*
 * Answers the help and version options before any display is needed: a plain string scan of argv
 * decides first. Only when it matches is a QCoreApplication built, with a QCommandLineParser to
 * format the text. Otherwise it returns false, and the caller goes on.
 */
#include "commandline.h"

#include "appidentity.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

bool asksForAnswer(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        // Whole arguments must match exactly, so combined or valued forms such as "-hv" are not
        // recognised.
        for (const char *option : {"-h", "--help", "--help-all", "-?", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

namespace CommandLine {

bool answer(int argc, char **argv, int *status)
{
    if (!asksForAnswer(argc, argv))
        return false;

    // a core application needs no display
    QCoreApplication app(argc, argv);
    AppIdentity::apply();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tray notifier for the marketplace: new projects and private messages of your account.\n"
        "Started without options it opens its settings on the first start and lives in the tray."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Qt's own options (-platform, -display, ...) are not ours to refuse here
    parser.parse(app.arguments());

    QByteArray text;
    // When both are given, help wins.
    if (parser.isSet(version) && !parser.isSet(help))
        text = (QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()
                + QLatin1Char('\n')).toLocal8Bit();
    else
        text = parser.helpText().toLocal8Bit();
    // The text is written by hand because QCommandLineParser's showHelp and showVersion end the
    // process themselves.
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
    *status = 0;
    return true;
}

} // namespace CommandLine
