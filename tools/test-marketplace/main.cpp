/*
 * Runs the test marketplace as a stand-alone HTTP server on 127.0.0.1. Command-line options set
 * the sizes and seed of the generated data, extra accounts, an injected fault, delays and TLS. The
 * server then serves until the process ends. All settings are applied before listenLocal, and the
 * address printed on stdout carries the port actually bound.
 */
#include "testmarketplace.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

// The test marketplace on its own: for the demo and for trying the client by hand.
int main(int argc, char **argv)
{
    // Defaults the Qt platform to offscreen before the application object exists, so the server
    // starts without a display; a value already set is kept. A GUI application is needed because
    // image answers draw text with QPainter.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("test-marketplace"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A stand-in for the marketplace's XML API on 127.0.0.1. Point Gigbell at it with "
        "GIGBELL_SITE=127.0.0.1:<port> (https://127.0.0.1:<port> with --tls-cert). Every server has the "
        "account demo / demo."));
    parser.addHelpOption();
    // Values are read with toInt or toUInt, so a value that is not a number becomes 0; for the
    // port that means any free one.
    const QCommandLineOption port({"p", "port"}, "Port to listen on; 0 picks a free one.", "port", "0");
    const QCommandLineOption seed("seed", "Seed of the generated data.", "n", "1");
    const QCommandLineOption projects("projects", "Projects per section.", "n", "30");
    const QCommandLineOption countries("countries", "Countries.", "n", "25");
    const QCommandLineOption cities("cities", "Cities.", "n", "100");
    const QCommandLineOption groups("groups", "Specialisation groups.", "n", "12");
    const QCommandLineOption professions("professions", "Specialisations.", "n", "60");
    const QCommandLineOption folders("folders", "Server message folders.", "n", "3");
    const QCommandLineOption contacts("contacts", "Contacts per folder.", "n", "8");
    const QCommandLineOption messages("messages", "New messages.", "n", "6");
    const QCommandLineOption account("account", "An extra account login:password (repeatable).", "login:password");
    const QCommandLineOption newEvery("new-every", "Add new projects and a message every n seconds.", "seconds", "0");
    const QCommandLineOption fault("fault", "Answer every request with a fault: "
                                   + TestMarketplace::faultNames().join(", ") + ".", "kind", "none");
    const QCommandLineOption delay("delay", "Delay every answer by n milliseconds.", "ms", "0");
    const QCommandLineOption dripEvery("drip-every", "With --fault drip: one byte every n milliseconds.", "ms",
                                       "1000");
    const QCommandLineOption redirectTo("redirect-to", "With --fault redirect: the address redirected to.", "url",
                                        "http://127.0.0.1:9/external/xml/");
    const QCommandLineOption clientVersion("client-version", "Newest client version announced.", "x.y.z", "3.0.4");
    const QCommandLineOption log("log", "Append every request body received to this file.", "file");
    const QCommandLineOption tlsCert("tls-cert", "Serve https with this certificate (PEM); needs --tls-key.", "file");
    const QCommandLineOption tlsKey("tls-key", "The private key (PEM) of the --tls-cert certificate.", "file");
    parser.addOptions({port, seed, projects, countries, cities, groups, professions, folders, contacts, messages,
                       account, newEvery, fault, delay, dripEvery, redirectTo, clientVersion, log, tlsCert, tlsKey});
    parser.process(app);

    // attachmentsEvery and listingLength have no option and keep the defaults of MarketplaceSizes.
    MarketplaceSizes sizes;
    sizes.projectsPerSection = parser.value(projects).toInt();
    sizes.countries = parser.value(countries).toInt();
    sizes.cities = parser.value(cities).toInt();
    sizes.profGroups = parser.value(groups).toInt();
    sizes.professions = parser.value(professions).toInt();
    sizes.folders = parser.value(folders).toInt();
    sizes.contactsPerFolder = parser.value(contacts).toInt();
    sizes.newMessages = parser.value(messages).toInt();

    TestMarketplace server(sizes, parser.value(seed).toUInt());
    for (const QString &entry : parser.values(account)) {
        // The split is at the first colon and needs a non-empty login: "a:b:c" gives login a with
        // password b:c. Entries without a colon, or starting with one, are dropped silently.
        const int colon = int(entry.indexOf(QLatin1Char(':')));
        if (colon > 0)
            server.addAccount(entry.left(colon), entry.mid(colon + 1));
    }
    bool faultKnown = false;
    // faultKnown tells an unknown name from "none", since both come back as Fault::None.
    const TestMarketplace::Fault chosen = TestMarketplace::faultFromName(parser.value(fault), &faultKnown);
    if (!faultKnown) {
        std::fprintf(stderr, "unknown fault: %s\n", qPrintable(parser.value(fault)));
        return 2;
    }
    if (chosen != TestMarketplace::Fault::None)
        server.setFault(chosen);
    server.setDelay(parser.value(delay).toInt());
    server.setDripInterval(parser.value(dripEvery).toInt());
    server.setRedirectTarget(parser.value(redirectTo));
    server.setClientVersion(parser.value(clientVersion));
    server.setNewItemsInterval(parser.value(newEvery).toInt());
    if (parser.isSet(log))
        server.setLogFile(parser.value(log));

    // Either option alone switches TLS on; the file not given then has an empty name, fails to
    // open and ends the program with status 2.
    if (parser.isSet(tlsCert) || parser.isSet(tlsKey)) {
        QFile certificate(parser.value(tlsCert));
        QFile key(parser.value(tlsKey));
        // Both files must open, and setTls must accept them, which it does only when the
        // certificate and an RSA or EC key parse.
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)
            || !server.setTls(certificate.readAll(), key.readAll())) {
            std::fprintf(stderr, "cannot read the certificate and key given by --tls-cert and --tls-key\n");
            return 2;
        }
    }

    // listenLocal returns the bound port and 0 on failure, so with port 0 the real port comes back
    // and address() below reports it.
    if (!server.listenLocal(quint16(parser.value(port).toUInt()))) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(port)));
        return 1;
    }
    std::printf("listening on %s/\n", qPrintable(server.address()));
    // Flushing lets a parent process reading the pipe see the address at once, since stdout to a
    // pipe is buffered.
    std::fflush(stdout);
    return app.exec();
}
