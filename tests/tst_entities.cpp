/*
 * Tests the decoding of character references in stored texts, the local date text made from server
 * epoch seconds, and the file name taken from an image address. Decoding is first pinned by fixed
 * rows against a table that must hold exactly 33 entries. It is then compared with referenceDecode
 * over 200000 random texts built from pieces of those entries. initTestCase sets the time zone
 * before any date is converted, so the expected texts are Berlin local time, including both summer
 * time changes of 2024.
 */
#include "entitydecoder.h"
#include "gigcorexmlparce.h"
#include "referencedecoder.h"

#include <ctime>

#include <QRandomGenerator>

#include <QtTest>

class TestEntities : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decode_data();
    void decode();
    void decodeAsTheFirstDecoder();
    void localDates_data();
    void localDates();
    void imageNames_data();
    void imageNames();
};

// The zone must be set before localDates runs; tzset() makes the C library read the new TZ value,
// which would otherwise be ignored.
void TestEntities::initTestCase()
{
    // a zone with summer time, so the offset changes within the tested range
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

// Rows pin the rules: only names in the table are replaced, matching is case-sensitive, and
// numeric references other than &#039; are kept. Names with no windows-1251 place come out as "?"
// or a base letter, e.g. "&Scaron;" becomes "S". In the two "formed by replacement" rows,
// "&amp;lt;" alone stops at "&lt;" but is decoded further when another "&lt;" follows.
void TestEntities::decode_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    QTest::newRow("amp") << "Tom &amp; Jerry" << "Tom & Jerry";
    QTest::newRow("ndash") << "a &ndash; b" << QString::fromUtf8("a \u2013 b");
    QTest::newRow("quotes") << "&quot;Bell&quot; &lt;b&gt;" << "\"Bell\" <b>";
    QTest::newRow("apostrophe") << "&#039;x&#039;" << "'x'";
    QTest::newRow("other numeric kept") << "&#8212;" << "&#8212;";
    QTest::newRow("unknown kept") << "a&nbsp;b" << "a&nbsp;b";
    QTest::newRow("empty replacement kept") << "a&zwj;b" << "a&zwj;b";
    QTest::newRow("no windows-1251 place") << "&OElig;uvre &Scaron;&scaron;&Yuml;" << "?uvre SsY";
    QTest::newRow("typographic") << "&laquo;&lsquo;&rsquo;&sbquo;&ldquo;&rdquo;&bdquo;&dagger;&Dagger;&permil;&lsaquo;&rsaquo;&euro;&mdash;"
                                 << QString::fromUtf8("&laquo;\u2018\u2019\u201A\u201C\u201D\u201E\u2020\u2021\u2030\u2039\u203A\u20AC\u2014");
    QTest::newRow("formed by replacement, not scanned") << "&amp;lt;" << "&lt;";
    QTest::newRow("formed by replacement, also scanned") << "&amp;lt; &lt;" << "< <";
    QTest::newRow("range between Z and a") << "&a_b; &amp;" << "&a_b; &";
    QTest::newRow("case matters") << "&AMP; &Amp;" << "&AMP; &Amp;";
    QTest::newRow("broken candidates") << "a & b; &x&amp; &#039 &;" << "a & b; &x& &#039 &;";
    QTest::newRow("any character before digits") << "&x12; &&039;" << "&x12; &&039;";
    QTest::newRow("plain") << QString::fromUtf8("Проект без сущностей") << QString::fromUtf8("Проект без сущностей");
    QTest::newRow("empty") << "" << "";
}

void TestEntities::decode()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(decodeEntities(input), output);
    // The table size is fixed here, so adding or dropping an entry fails every row until this
    // count and the rows are brought in line.
    QCOMPARE(entityTable().size(), 33);
}

namespace {

// pieces that make entities, parts of them, and the letters a replacement
// can join into a new one
QString randomText(QRandomGenerator &random)
{
    static const QStringList pieces = [] {
        QStringList keys = entityTable().keys();
        keys.sort();  // the same texts on every run
        return keys;
    }() + QStringList{"&", ";", "amp;", "amp", "&amp", "lt;", "l", "t;", "S", "s", "Y", "caron;", "uml;", "#039;",
                      "#", "0", "39", "&#", "x", " ", "_", "[", "\u00e9", "quot;", "bquo;", "aquo;", "&&"};
    QString text;
    // A text has 0 to 39 pieces; about one piece in eight is instead a random character from 32 up
    // to 0x20FF, so non-ASCII and Cyrillic text is mixed in.
    const int count = int(random.bounded(40));
    for (int i = 0; i < count; ++i) {
        if (random.bounded(8) == 0)
            text += QChar(char16_t(random.bounded(32, 0x2100)));
        else
            text += pieces.at(int(random.bounded(int(pieces.size()))));
    }
    return text;
}

} // namespace

void TestEntities::decodeAsTheFirstDecoder()
{
    // The fixed seed yields the same 200000 texts on each run, so a failure can be repeated from
    // its printed input.
    QRandomGenerator random(20261212);
    for (int i = 0; i < 200000; ++i) {
        const QString input = randomText(random);
        const QString expected = referenceDecode(input);
        if (decodeEntities(input) != expected)
            QFAIL(qPrintable("input: " + input + "\nexpected: " + expected + "\ndecoded: " + decodeEntities(input)));
    }
    // cascades a fixed number of levels deep
    const QString nested = QString("&amp;").repeated(30) + "&" + QString("amp;").repeated(40) + "lt;";
    QCOMPARE(decodeEntities(nested), referenceDecode(nested));
}

// the texts the parser stores for server dates: local time, "dd.MM.yyyy hh:mm"
void TestEntities::localDates_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("text");
    // Epoch zero is 00:00 UTC, which reads 01:00 in Berlin winter time (UTC+1); "not a number"
    // gives the same text, so an unparsable value counts as zero.
    QTest::newRow("1970") << "0" << "01.01.1970 01:00";
    QTest::newRow("not a number") << "soon" << "01.01.1970 01:00";
    QTest::newRow("winter") << "1733990000" << "12.12.2024 08:53";
    QTest::newRow("before the spring change") << "1711846799" << "31.03.2024 01:59";
    // One second later than the row before, the clocks jump from 02:00 to 03:00, so no local text
    // between 01:59 and 03:00 exists.
    QTest::newRow("after the spring change") << "1711846800" << "31.03.2024 03:00";
    QTest::newRow("summer") << "1719792000" << "01.07.2024 02:00";
    QTest::newRow("before the autumn change") << "1729990799" << "27.10.2024 02:59";
    // In autumn the hour from 02:00 repeats, so a later second reads earlier local text than the
    // row before.
    QTest::newRow("after the autumn change") << "1729990800" << "27.10.2024 02:00";
    QTest::newRow("leap day") << "1709164800" << "29.02.2024 01:00";
}

void TestEntities::localDates()
{
    QFETCH(QString, seconds);
    QFETCH(QString, text);
    QCOMPARE(localDateText(seconds), text);
    // This cross-checks each expected text with Qt's own local time conversion; toUInt() also
    // turns "soon" into 0.
    QCOMPARE(text, QDateTime::fromSecsSinceEpoch(seconds.toUInt()).toString("dd.MM.yyyy hh:mm"));
}

void TestEntities::imageNames_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "http://host/images/logo_3.png" << "logo_3.png";
    QTest::newRow("query and fragment") << "http://host/a/photo.jpg?size=48#top" << "photo.jpg";
    // An address ending in a slash has no file part, so the name is empty.
    QTest::newRow("directory") << "http://host/images/" << "";
    QTest::newRow("empty") << "" << "";
}

void TestEntities::imageNames()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(imageFileName(address), name);
}

QTEST_GUILESS_MAIN(TestEntities)
#include "tst_entities.moc"
