/*
 * Tests the singleton sound player against a real audio output. It checks that a sound plays to
 * its end and emits finished, that the audio output exists only while a sound plays, that a second
 * play replaces the first, and that unplayable paths raise exactly one error box. All tests share
 * the one Multimedia instance and a temporary folder, and cleanup returns the player to idle
 * between tests. Warning boxes are found among the visible top-level widgets. Timers close them
 * while QTRY waits keep the event loop running.
 */
#include "multimedia.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAudioDevice>
#include <QDataStream>
#include <QFile>
#include <QMediaDevices>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The sound player through the session's sound server (a null sink under
// test): playing to the end, replacing, and the warning for unplayable files.
class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void standardSoundPlaysToItsEnd();
    void playsAgainAfterTheOutputWasReleased();
    void secondPlayReplacesTheFirst();
    void unplayableFileWarns_data();
    void unplayableFileWarns();
    void noSecondBoxWhileOneIsOpen();

private:
    QString writeTone(const QString &name, double seconds);
    // the warning boxes open now
    static QList<QMessageBox *> openBoxes();

    // Holds the generated WAV file and the text file; it is removed together with the test object.
    QTemporaryDir m_dir;
};

void TestSound::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QMediaDevices::audioOutputs().isEmpty(), "no sound server: start one (scripts/session-services.sh)");
    QVERIFY2(QFile::exists(Multimedia::standardSound()), qPrintable(Multimedia::standardSound()));
    // no audio output before the first sound
    QVERIFY(!Multimedia::instance()->hasOutput());
}

void TestSound::cleanup()
{
    // Stopping first keeps a sound left over from a failed test from emitting finished into the
    // next test's spy; leftover boxes are then closed directly with done() rather than clicked.
    Multimedia::instance()->stop();
    for (QMessageBox *box : openBoxes())
        box->done(QMessageBox::Ok);
}

QList<QMessageBox *> TestSound::openBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The isVisible check keeps only boxes actually on screen, skipping box objects that still
        // exist after being closed.
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

// a 16-bit mono sine of the given length
QString TestSound::writeTone(const QString &name, double seconds)
{
    // Example: 4.0 s at 22050 Hz gives 88200 samples, so 176400 bytes of PCM and a RIFF size of 36
    // + 176400 = 176436.
    const int rate = 22050;
    QByteArray pcm;
    QDataStream samples(&pcm, QIODevice::WriteOnly);
    samples.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < int(seconds * rate); ++i)
        samples << qint16(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The 36 covers "WAVE", the 8-byte fmt header with its 16-byte body, and the 8-byte data
    // header.
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    // fmt chunk: size 16, format 1 (PCM), 1 channel, sample rate, byte rate rate*2 = 44100, block
    // align 2, 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), pcm.size());
    return file.fileName();
}

void TestSound::standardSoundPlaysToItsEnd()
{
    Multimedia *player = Multimedia::instance();
    QSignalSpy finished(player, &Multimedia::finished);
    player->play(Multimedia::standardSound());
    // Waiting for playing before waiting for finished shows that playback really started rather
    // than failing at once.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
    QVERIFY(!player->isPlaying());
    QVERIFY(openBoxes().isEmpty());

    // the same file again starts from its beginning
    player->play(Multimedia::standardSound());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 15000);
}

// an idle program holds no audio stream: the output goes when a sound ends
// and a new one is made for the next sound
void TestSound::playsAgainAfterTheOutputWasReleased()
{
    Multimedia *player = Multimedia::instance();
    QSignalSpy finished(player, &Multimedia::finished);
    for (int round = 1; round <= 2; ++round) {
        player->play(Multimedia::standardSound());
        // Checked straight after play(), before playback starts, so play() creates the output
        // synchronously.
        QVERIFY(player->hasOutput());
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), round, 15000);
        // Once finished has been emitted the output is gone, and the second round must create it
        // anew.
        QVERIFY(!player->hasOutput());
        QVERIFY(!player->isPlaying());
    }
    QVERIFY(openBoxes().isEmpty());
}

void TestSound::secondPlayReplacesTheFirst()
{
    const QString longTone = writeTone(QStringLiteral("long.wav"), 4.0);
    QVERIFY(!longTone.isEmpty());
    Multimedia *player = Multimedia::instance();
    QSignalSpy finished(player, &Multimedia::finished);

    player->play(longTone);
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
    QElapsedTimer sinceLongStarted;
    sinceLongStarted.start();
    player->play(Multimedia::standardSound());
    // currentFile switches to the chime at once, without waiting for the long tone to stop.
    QCOMPARE(player->currentFile(), Multimedia::standardSound());

    // the chime ends on its own ...
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
    QVERIFY(!player->isPlaying());
    // ... and nothing is left of the long tone once its time has passed
    while (sinceLongStarted.elapsed() < 5000)
        QTest::qWait(100);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!player->isPlaying());
}

void TestSound::unplayableFileWarns_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("no-such-file.wav"));
    // A folder path stands in for a file that exists but is not a sound.
    QTest::newRow("folder") << m_dir.path();

    QFile text(m_dir.filePath(QStringLiteral("text.wav")));
    if (text.open(QIODevice::WriteOnly))
        text.write("this is no sound at all, just a few words of text\n");
    QTest::newRow("undecodable") << text.fileName();
}

void TestSound::unplayableFileWarns()
{
    QFETCH(QString, path);

    QStringList seen;
    QTimer closer;
    // Every 50 ms this records each visible box as "title|text" and clicks its Ok button, so a
    // duplicate box would show up as a second entry.
    connect(&closer, &QTimer::timeout, this, [&seen] {
        for (QMessageBox *box : openBoxes()) {
            seen << box->windowTitle() + QLatin1Char('|') + box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    closer.start(50);

    Multimedia::instance()->play(path);
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty(), 15000);
    // whatever else the back end still reports about it raises no second box
    QTest::qWait(1500);
    // Exactly one box is expected, with this exact title and text.
    QCOMPARE(seen, QStringList{QStringLiteral("Error|Can`t load this file")});
    QVERIFY(!Multimedia::instance()->isWarningOpen());
}

void TestSound::noSecondBoxWhileOneIsOpen()
{
    const QString missing = m_dir.filePath(QStringLiteral("gone.wav"));
    int mostOpenAtOnce = 0;
    int failedPlays = 0;
    QTimer watcher;
    // Every 200 ms, while a box is open, this retries the missing file up to five times and then
    // clicks Ok; it also records the largest number of boxes seen at once.
    connect(&watcher, &QTimer::timeout, this, [&] {
        const QList<QMessageBox *> boxes = openBoxes();
        mostOpenAtOnce = qMax(mostOpenAtOnce, int(boxes.size()));
        if (boxes.isEmpty())
            return;
        // every update cycle would try the same file again while the box waits
        if (failedPlays < 5) {
            ++failedPlays;
            Multimedia::instance()->play(missing);
        } else {
            QTest::mouseClick(boxes.first()->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    watcher.start(200);

    Multimedia::instance()->play(missing);
    // Five plays are reached only while a box was open, since the timer returns early when there
    // are no boxes.
    QTRY_COMPARE_WITH_TIMEOUT(failedPlays, 5, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(openBoxes().isEmpty(), 10000);
    // A single box across all six failing plays shows that no second box opens while one is on
    // screen.
    QCOMPARE(mostOpenAtOnce, 1);
    QVERIFY(!Multimedia::instance()->isWarningOpen());
}

QTEST_MAIN(TestSound)
#include "tst_sound.moc"
