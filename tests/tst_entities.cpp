#include "entitydecoder.h"

#include <QtTest>

class TestEntities : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
};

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
    QTest::newRow("plain") << QString::fromUtf8("Проект без сущностей") << QString::fromUtf8("Проект без сущностей");
    QTest::newRow("empty") << "" << "";
}

void TestEntities::decode()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(decodeEntities(input), output);
    QCOMPARE(entityTable().size(), 33);
}

QTEST_GUILESS_MAIN(TestEntities)
#include "tst_entities.moc"
