// Entity decoding of hostile texts: a project description made of nested
// entities, the first decoder (one whole-text replace per entity found)
// beside the present one, and the whole projects response that carries it
// parsed and applied to a database.
//
// bench-entities [--no-reference]

#include "createdatabase.h"
#include "databaseconnection.h"
#include "entitydecoder.h"
#include "gigcorexmlparce.h"
#include "referencedecoder.h"
#include "textcodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Runs the work once and returns its wall time in milliseconds.
template<typename F>
double milliseconds(F work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Escaping turns each & of the text into &amp;, so the XML parser undoes one level before the
// entity decoder sees the text; the result is a single-project getProjects response encoded as
// windows-1251.
QByteArray responseWithDescription(const QString &descr)
{
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><server client-v=\"3.0.4\">"
                                       "<call-r><getProjects u=\"1\"><v-r><v><v k=\"id\">1</v><v k=\"name\">flood</v>"
                                       "<v k=\"descr\">")
        + descr.toHtmlEscaped() + QStringLiteral("</v></v></v-r></getProjects></call-r></server>");
    return toWindows1251(xml);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The older decoder runs unless the first argument is --no-reference.
    const bool reference = !(argc > 1 && qstrcmp(argv[1], "--no-reference") == 0);

    struct Case
    {
        const char *name;
        QString text;
    };
    // For instance, the first text is 40000 × 9 + 1000000 = 1360000 characters and the nested one
    // 20000 × 5 + 1 + 20000 × 4 = 180001.
    const QList<Case> cases = {
        {"&amp;amp; x 40000 + 1 MB", QString("&amp;amp;").repeated(40000) + QString("x").repeated(1000000)},
        {"&amp; x 200000", QString("&amp;").repeated(200000)},
        {"nested &amp;amp;... 20000 deep", QString("&amp;").repeated(20000) + "&" + QString("amp;").repeated(20000)},
        {"&lt; x 1000 + 1 MB", QString("&lt;").repeated(1000) + QString("y").repeated(1000000)},
    };

    std::printf("%-34s %10s %14s %14s\n", "text", "chars", "decode ms", "first ms");
    for (const Case &c : cases) {
        QString decoded;
        const double now = milliseconds([&] { decoded = decodeEntities(c.text); });
        // Without the older decoder, before stays -1 and is printed as -1.0.
        double before = -1;
        if (reference) {
            QString expected;
            before = milliseconds([&] { expected = referenceDecode(c.text); });
            // A mismatch is only reported, and the timings are still printed.
            if (expected != decoded)
                std::fprintf(stderr, "%s: the decoders differ\n", c.name);
        }
        std::printf("%-34s %10lld %14.1f %14.1f\n", c.name, qint64(c.text.size()), now, before);
        std::fflush(stdout);
    }

    QTemporaryDir dir;
    openDefaultDatabase(dir.filePath("bench.db"));
    createDatabase();
    // Only the first text goes into the response.
    const QByteArray body = responseWithDescription(cases.first().text);
    GigCoreXmlParce parser(body, QSqlDatabase::database());
    const double parse = milliseconds([&] { parser.parse(); });
    std::printf("\nprojects response with the first text: %lld bytes parsed and applied in %.1f ms%s\n",
                qint64(body.size()), parse, parser.error() ? " (failed)" : "");
    QSqlDatabase::database().close();
    return 0;
}
