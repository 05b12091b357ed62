/*
 * Checks the stored form of logins and passwords. encrypt() enciphers whole 8-byte blocks of the
 * windows-1251 bytes and leaves the remaining bytes as they were, so the Base64 text is exactly as
 * long as the plain bytes need. The rows cover lengths and tails, round trips, values stored
 * earlier, damaged stored text and how the codec treats characters it cannot encode.
 */
#include "cipher.h"
#include "textcodec.h"

#include <QtTest>

// Stored logins and passwords: Blowfish-ECB under the program's key, whole
// 8-byte blocks only, kept as Base64.
class TestCipher : public QObject
{
    Q_OBJECT

private slots:
    void storedForm_data();
    void storedForm();
    void roundTrip_data();
    void roundTrip();
    void decryptsEarlierValues_data();
    void decryptsEarlierValues();
    void brokenStoredText();
    void codecReplacesUnknownCharacters();
};

void TestCipher::storedForm_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("base64Length");
    QTest::addColumn<int>("plainTail");  // bytes at the end left unenciphered

    // The Base64 length is 4 × ceil(bytes / 3) and the tail is bytes mod 8: 10 bytes give 16
    // characters and a 2-byte tail. The Cyrillic row is 9 single bytes in windows-1251, so one
    // block and a 1-byte tail.
    QTest::newRow("empty") << QString() << 0 << 0;
    QTest::newRow("1 byte") << QStringLiteral("a") << 4 << 1;
    QTest::newRow("7 bytes") << QStringLiteral("secret7") << 12 << 7;
    QTest::newRow("8 bytes") << QStringLiteral("password") << 12 << 0;
    QTest::newRow("10 bytes") << QStringLiteral("password10") << 16 << 2;
    QTest::newRow("16 bytes") << QStringLiteral("sixteen-bytes-pw") << 24 << 0;
    QTest::newRow("cyrillic 9 bytes") << QStringLiteral("пароль123") << 12 << 1;
}

void TestCipher::storedForm()
{
    QFETCH(QString, plain);
    QFETCH(int, base64Length);
    QFETCH(int, plainTail);

    const QString stored = encrypt(plain);
    QCOMPARE(stored.size(), base64Length);

    const QByteArray plainBytes = toWindows1251(plain);
    const QByteArray storedBytes = QByteArray::fromBase64(stored.toLatin1());
    // No padding is added: the decoded stored bytes are as many as the plain ones.
    QCOMPARE(storedBytes.size(), plainBytes.size());
    QCOMPARE(storedBytes.right(plainTail), plainBytes.right(plainTail));
    const int enciphered = int(plainBytes.size()) - plainTail;
    if (enciphered > 0)
        QVERIFY(storedBytes.left(enciphered) != plainBytes.left(enciphered));
    // Under one block nothing is enciphered, so the stored text is just the plain bytes in Base64.
    if (plainBytes.size() < 8)
        QCOMPARE(stored, QString::fromLatin1(plainBytes.toBase64()));
}

void TestCipher::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << QString();
    QTest::newRow("short") << QStringLiteral("abc");
    QTest::newRow("login") << QStringLiteral("freelancer_2026");
    QTest::newRow("cyrillic") << QStringLiteral("Фрилансер Иванов");
    QTest::newRow("symbols") << QStringLiteral("p@ss w0rd&<>\"'");
}

void TestCipher::roundTrip()
{
    QFETCH(QString, plain);
    QCOMPARE(decrypt(encrypt(plain)), plain);
}

// values as an earlier run stored them in MainSettings
void TestCipher::decryptsEarlierValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plain");
    // Each row is checked both ways, so encrypt() must give back the earlier text exactly. Under
    // ECB "password" and "password10" share their first block, and so their stored forms share
    // their leading characters.
    QTest::newRow("8 bytes") << QStringLiteral("UbH4lhRq5ro=") << QStringLiteral("password");
    QTest::newRow("10 bytes") << QStringLiteral("UbO7raTe1cxlTQ==") << QStringLiteral("password10");
    QTest::newRow("cyrillic") << QStringLiteral("QfSbV/tmO0HR/wbiyzXmLw==") << QStringLiteral("Фрилансер Иванов");
    QTest::newRow("short") << QStringLiteral("bG9naW4=") << QStringLiteral("login");
}

void TestCipher::decryptsEarlierValues()
{
    QFETCH(QString, stored);
    QFETCH(QString, plain);
    QCOMPARE(decrypt(stored), plain);
    QCOMPARE(encrypt(plain), stored);
}

void TestCipher::brokenStoredText()
{
    QCOMPARE(decrypt(QString()), QString());
    // characters outside the Base64 alphabet are skipped, nothing fails
    QCOMPARE(decrypt(QStringLiteral("bG9n!!aW4=")), QStringLiteral("login"));
    // the text ends at the first zero byte
    QCOMPARE(decrypt(QString::fromLatin1(QByteArray("ab\0cd", 5).toBase64())), QStringLiteral("ab"));
}

void TestCipher::codecReplacesUnknownCharacters()
{
    // € has a code in windows-1251, while U+4E2D has none and becomes '?'; decoding the bytes
    // gives the letters back.
    QCOMPARE(toWindows1251(QStringLiteral("Жук €")), QByteArray("\xC6\xF3\xEA \x88"));
    QCOMPARE(toWindows1251(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    QCOMPARE(fromWindows1251(QByteArray("\xC6\xF3\xEA")), QStringLiteral("Жук"));
}

// No GUI is needed, so a core application runs the test.
QTEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"
