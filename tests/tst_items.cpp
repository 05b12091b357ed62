/*
 * Exercises the project card, the project preview and the private-message card as shown widgets,
 * driven by clicks and events sent through QtTest. initTestCase moves home, the runtime folder and
 * the image folder into temporary folders and changes the working directory away from them. It
 * routes five URL schemes to a UrlCatcher, so every attempt to open a link is recorded and none
 * reaches a browser; init empties that record before each test. Cards are filled from rows built
 * by row() and from images written by writeImage(). The checks cover field texts, escaping of
 * server text, bounded lengths, bidirectional isolation, link filtering, image scaling and image
 * paths.
 */
#include "gbuttonrect.h"
#include "gigcoredownload.h"
#include "gitemprivatemessage.h"
#include "gitempreviewproject.h"
#include "gitemproject.h"
#include "gmagicklabel.h"
#include "itemcard.h"
#include "itemimages.h"
#include "servertext.h"
#include "setting.h"
#include "titlelabel.h"
#include "testsupport.h"
#include "ui_gitemprivatemessage.h"
#include "ui_gitempreviewproject.h"
#include "ui_gitemproject.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QScrollBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

// Collects what would have gone to the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Each URL handed to QDesktopServices for a caught scheme, in order; init empties it before
    // every test.
    QList<QUrl> urls;

public slots:
    // setUrlHandler names this slot by string, so it must stay a slot taking a QUrl.
    void openUrl(const QUrl &url) { urls << url; }
};

// The project and message cards under a real display, driven by real clicks.
class TestItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void projectCardFields_data();
    void projectCardFields();
    void titleBreaking_data();
    void titleBreaking();
    void titleMeasuredLikeALabel();
    void descriptionLength_data();
    void descriptionLength();
    void titleClicks();
    void readCardFadesToWhite();
    void wheelScrollsTheList();
    void serverLinks_data();
    void serverLinks();
    void attachments_data();
    void attachments();
    void serverTextsLoadNothing();
    void hugeServerTextsBounded();
    void rectButtonHover();
    void reversedTextsIsolated();
    void messageBadges_data();
    void messageBadges();
    void messageAvatarsAndClicks();
    void scaleToFit_data();
    void scaleToFit();
    void imagePaths_data();
    void imagePaths();

private:
    static GItemProjectRow row(int id);
    static QString writeImage(const QString &name, const QSize &size);
    // Converts to ARGB32 so that images from different sources compare pixel by pixel.
    static QImage image(const QPixmap &pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }
    static QImage resource(const QString &name)
    {
        return image(QPixmap(QStringLiteral(":/image/image/") + name));
    }
    template<class Card>
    static bool shown(Card &card, int width = 430)
    {
        // Sizes the card to its own height hint at the given width, 430 by default, before showing
        // it. Returns whether the window was exposed, for use in QVERIFY.
        card.resize(width, card.sizeHint().height());
        card.show();
        return QTest::qWaitForWindowExposed(&card);
    }

    // whether the characters of `after` in a label's rich text are laid out
    // left to right in their order, as the label draws them
    static bool inOrder(const QString &html, const QString &after);

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    UrlCatcher m_catcher;
};

// Two schemes a link may use and three it must never reach. Handlers for all five let the tests
// see both outcomes without a browser.
static const QStringList caughtSchemes = {"http", "https", "file", "javascript", "custom"};

void TestItems::initTestCase()
{
    QVERIFY(m_home.isValid() && m_runtime.isValid());
    // Set before any image path is used; the check just after confirms that imageDirectory now
    // lies under the temporary home.
    TestSupport::useHome(m_home.path(), m_runtime.path());
    QVERIFY(QDir().mkpath(GigCoreDownload::imageDirectory()));
    QVERIFY(GigCoreDownload::imageDirectory().startsWith(m_home.path()));
    // never a real browser
    for (const QString &scheme : caughtSchemes)
        QDesktopServices::setUrlHandler(scheme, &m_catcher, "openUrl");
    // the working directory is not the image folder's parent
    QVERIFY(QDir::setCurrent(m_runtime.path()));
}

void TestItems::cleanupTestCase()
{
    for (const QString &scheme : caughtSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestItems::init()
{
    m_catcher.urls.clear();
}

// Writes a solid picture of the given size into the image folder and returns its full path. It
// returns an empty string if saving fails, so callers check for empty.
QString TestItems::writeImage(const QString &name, const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor(40, 120, 200));
    const QString path = GigCoreDownload::imageDirectory() + name;
    return picture.save(path) ? path : QString();
}

// A project row with a fixed title, text and date, section type 1 and a link ending in the id;
// each test changes it field by field.
GItemProjectRow TestItems::row(int id)
{
    GItemProjectRow row;
    row.id = id;
    row.title = QStringLiteral("Разработать логотип для кофейни");
    row.text = QStringLiteral("Нужен логотип в тёплых тонах.");
    row.date = QStringLiteral("12.12.2026 19:20");
    row.link = QStringLiteral("https://marketplace.example/projects/%1").arg(id);
    row.sectionType = 1;
    return row;
}

void TestItems::projectCardFields_data()
{
    QTest::addColumn<GItemProjectRow>("row");
    QTest::addColumn<bool>("userIsPro");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("sectionTip");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("tender");
    QTest::addColumn<bool>("onlyPro");
    QTest::addColumn<bool>("reply");
    QTest::addColumn<QString>("titleStart");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("grt");

    // priceBy 1 shows "/hour" after the sum and currency. The tender text's ending varies with the
    // number: 21 gives "tender", 22 "tenderes", 25 and 11 "tenders".
    GItemProjectRow hourly = row(101);
    hourly.sum = "500";
    hourly.currency = "CRD";
    hourly.priceBy = 1;
    hourly.tender = 21;
    hourly.group = QStringLiteral("Дизайн");
    hourly.profession = QStringLiteral("Логотипы");
    hourly.logo = "logo.png";
    QTest::newRow("unread, hourly, with logo") << hourly << false << "500 CRD/hour" << "Freelance" << "" << QStringLiteral("Дизайн, Логотипы")
                                  << "21  tender" << false << true << "<a href=\"javascript(0)\" style=\"color:#026bbb\">"
                                  << true << false;

    GItemProjectRow office = row(102);
    office.sum = "0";
    office.currency = "USD";
    // A sum of "0" shows as "by agreement" whatever the currency. Section type 4 with country and
    // city shows them in brackets, both as text and as tool tip.
    office.priceBy = 3;
    office.sectionType = 4;
    office.country = QStringLiteral("Россия");
    office.city = QStringLiteral("Санкт-Петербург");
    office.read = true;
    office.tender = 22;
    office.grt = true;
    const QString officeText = QStringLiteral("In office (Россия, Санкт-Петербург)");
    QTest::newRow("read, by agreement, in office, escrow") << office << false << "by agreement" << officeText << officeText << ""
                                  << "22  tenderes" << false << true << "<a href=\"javascript(0)\"" << false << true;

    GItemProjectRow proOnly = row(103);
    proOnly.sectionType = 2;
    proOnly.priceBy = 2;
    proOnly.tender = 25;
    proOnly.pro = true;
    proOnly.group = QStringLiteral("Программирование");
    // PRO-only project, user without PRO: the title starts with plain text instead of a link, the
    // reply button hides and the PRO notice shows.
    QTest::newRow("PRO only, user not PRO") << proOnly << false << "by agreement" << "Contest" << "" << QStringLiteral("Программирование")
                                  << "25  tenders" << true << false << QStringLiteral("Разработать") << false << false;

    GItemProjectRow proUser = row(104);
    proUser.sectionType = 7;
    proUser.sum = "1200";
    proUser.currency = "USD";
    proUser.tender = 30;
    proUser.pro = true;
    proUser.logo = "missing.png";
    // A PRO user gets the reply button and a title linking to the project page itself. missing.png
    // does not exist, so the logo label stays hidden.
    QTest::newRow("PRO only, PRO user, missing logo") << proUser << true << "1200 USD" << "Contest" << "" << "" << "" << true << true
                                  << "<a href=\"https://marketplace.example/projects/104\"" << false << false;

    GItemProjectRow noCountry = row(105);
    noCountry.sectionType = 4;
    noCountry.sum = "700";
    noCountry.currency = "EUR";
    noCountry.priceBy = 4;
    noCountry.tender = 11;
    // priceBy 4 shows "/project"; the office section with no country shows no brackets and no tool
    // tip.
    QTest::newRow("in office, no country") << noCountry << false << "700 EUR/project" << "In office" << "" << "" << "11  tenders"
                                  << false << true << "<a href=" << false << false;
}

void TestItems::projectCardFields()
{
    QFETCH(GItemProjectRow, row);
    QFETCH(bool, userIsPro);
    QFETCH(QString, sum);
    QFETCH(QString, section);
    QFETCH(QString, sectionTip);
    QFETCH(QString, category);
    QFETCH(QString, tender);
    QFETCH(bool, onlyPro);
    QFETCH(bool, reply);
    QFETCH(QString, titleStart);
    QFETCH(bool, logo);
    QFETCH(bool, grt);
    // logo.png is 240 by 120 and is written for every row, so the 100 by 50 check below is an
    // exact half; rows naming another file still find none.
    QVERIFY(!writeImage("logo.png", QSize(240, 120)).isEmpty());

    GItemProject card;
    card.fill(row, userIsPro);
    QVERIFY(shown(card));
    Ui::ItemProject *ui = card.form();
    QCOMPARE(card.objectName(), QStringLiteral("ItemProject"));
    QCOMPARE(card.id(), row.id);
    QCOMPARE(ui->lbSum->text(), sum);
    QCOMPARE(ui->lbType->text(), section);
    QCOMPARE(ui->lbType->toolTip(), sectionTip);
    QCOMPARE(ui->lbCategory->text(), category);
    QCOMPARE(ui->lbTender->text(), tender);
    QCOMPARE(ui->lbDate->text(), row.date);
    QCOMPARE(ui->widget_onlypro->isVisible(), onlyPro);
    QCOMPARE(ui->lbReply->isVisible(), reply);
    QVERIFY2(ui->lbTitle->text().startsWith(titleStart), qPrintable(ui->lbTitle->text()));
    QVERIFY(ui->lbTitle->text().contains(row.title));
    QCOMPARE(ui->lbLogo->isVisible(), logo);
    if (logo) {
        // shrunk into its box, proportions kept
        QCOMPARE(ui->lbLogo->pixmap().size(), QSize(100, 50));
        QCOMPARE(ui->lbLogo->minimumSize(), QSize(100, 50));
    }
    QCOMPARE(ui->lbGrtIcon->isVisible(), grt);
    QCOMPARE(card.isNew(), !row.read);
    QCOMPARE(ui->lbPreview->toPlainText(), row.text);
    // the description area is as high as its laid-out text, not cut
    QTRY_COMPARE(ui->lbPreview->height(), qRound(ui->lbPreview->document()->size().height()));
    QVERIFY(ui->lbPreview->height() >= ui->lbPreview->fontMetrics().height());
    // the parts stay inside the card at the list's default width
    for (QWidget *part : {static_cast<QWidget *>(ui->lbSum), static_cast<QWidget *>(ui->lbReply), static_cast<QWidget *>(ui->lbTitle)}) {
        if (part->isVisible())
            QVERIFY(card.rect().contains(QRect(part->mapTo(&card, QPoint(0, 0)), part->size())));
    }
    // the face: yellow while unread, white once read
    const QImage face = card.grab().toImage();
    // A pixel 4 rows down at the card's middle samples the face colour.
    QCOMPARE(QColor(face.pixel(card.width() / 2, 4)), card.isNew() ? ItemCard::newColour() : QColor(Qt::white));
}

void TestItems::titleBreaking_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("narrow however long") << QString(100, QLatin1Char('i')) << QString(100, QLatin1Char('i'));
    QTest::newRow("at the first blank after 31") << QString("word ").repeated(30) << "word word word word word word word";
    QTest::newRow("inside a word after 36") << QString(80, QLatin1Char('W')) << QString(36, QLatin1Char('W'));
}

void TestItems::titleBreaking()
{
    QFETCH(QString, title);
    QFETCH(QString, firstLine);
    // breakTitle only inserts "<br>": removing them gives back the title, and the text before the
    // first one is the first line. For the "word " row the blanks stand at 4, 9, …, 29, 34, so the
    // first after 31 is at 34 and the first line holds seven words.
    const QString broken = ItemCard::breakTitle(title);
    QCOMPARE(broken.section(QStringLiteral("<br>"), 0, 0), firstLine);
    QCOMPARE(QString(broken).remove(QStringLiteral("<br>")), title);
    GItemPreviewProject preview;
    preview.setTitle(title);
    // The preview's title carries a break exactly when breakTitle split the title.
    QCOMPARE(preview.form()->lbTitle->text().contains("<br>"), firstLine != title);
}

// the list card's title measures itself once a text, and must come to the
// sizes a plain label works out, for every width and after a new text
void TestItems::titleMeasuredLikeALabel()
{
    // A short word, a long linked title and a title with a very long word, so both wrapping height
    // and minimum width get compared.
    const QStringList titles{
        ItemCard::titleHtml(QStringLiteral("Логотип")),
        ItemCard::link(QStringLiteral("http://a/b"), QStringLiteral("#026bbb"),
                       ItemCard::titleHtml(QString(QStringLiteral("Разработка интернет-магазина ")).repeated(4))),
        ItemCard::titleHtml(QStringLiteral("Суперкалифраджилистикэкспиалидоций и ещё немного слов")),
    };
    TitleLabel title;
    QLabel plain;
    // Both labels get the same font, rich text and word wrap, so any difference comes from
    // TitleLabel's own measuring.
    for (QLabel *label : {static_cast<QLabel *>(&title), &plain}) {
        label->setFont(QFont(QStringLiteral("Trebuchet MS"), 10));
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
    }
    for (const QString &text : titles) {
        title.setText(text);
        plain.setText(text);
        for (int width : {60, 150, 300, 430, 1000})
            QCOMPARE(title.heightForWidth(width), plain.heightForWidth(width));
        // the widest word fits the narrowest the layout may make the title
        QVERIFY(title.minimumSizeHint().width() >= plain.minimumSizeHint().width());
        // The title's minimum width may exceed the plain label's by at most 3 pixels and is never
        // smaller.
        QVERIFY(title.minimumSizeHint().width() <= plain.minimumSizeHint().width() + 3);
    }
}

void TestItems::descriptionLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shown");
    // 180 characters stay whole; 181 are cut to 180 with "..." added, 183 characters in all.
    QTest::newRow("180 whole") << 180 << 180;
    QTest::newRow("181 cut") << 181 << 183;
}

void TestItems::descriptionLength()
{
    QFETCH(int, length);
    QFETCH(int, shown);
    GItemProject card;
    // Repeated words cut to the given length, so the text has no natural end at 180.
    const QString text = QString(QStringLiteral("Описание ")).repeated(30).left(length);
    card.setDescription(text);
    QCOMPARE(card.form()->lbPreview->toPlainText().size(), shown);
    QCOMPARE(card.form()->lbPreview->toPlainText().endsWith("..."), length > 180);
    QVERIFY(card.form()->lbPreview->toPlainText().startsWith(text.left(180)));
}

void TestItems::titleClicks()
{
    GItemProject open;
    open.fill(row(201), false);
    QVERIFY(shown(open));
    QSignalSpy clicks(&open, &GItemProject::clicked);
    QVERIFY(open.isNew());
    QCOMPARE(open.form()->lbTitle->cursor().shape(), Qt::PointingHandCursor);
    // A title click emits clicked with the card's id, 201, and marks the card read.
    QTest::mouseClick(open.form()->lbTitle, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().at(0).toInt(), 201);
    QVERIFY(!open.isNew());
    QVERIFY(m_catcher.urls.isEmpty());   // the title previews, it opens nothing

    GItemProjectRow proRow = row(202);
    proRow.pro = true;
    GItemProject pro;
    pro.fill(proRow, false);
    QVERIFY(shown(pro));
    QSignalSpy proClicks(&pro, &GItemProject::clicked);
    // A PRO-only title for a user without PRO shows the arrow cursor, and a click on it emits
    // nothing.
    QCOMPARE(pro.form()->lbTitle->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(pro.form()->lbTitle, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(proClicks.count(), 0);

    // the reply button's hover look
    QEvent enter(QEvent::Enter);
    // Enter and Leave go straight to the reply button, switching its style sheet between two
    // greens.
    QApplication::sendEvent(open.form()->lbReply, &enter);
    QVERIFY(open.form()->lbReply->styleSheet().contains("rgba(176, 230, 151, 255)"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(open.form()->lbReply, &leave);
    QVERIFY(open.form()->lbReply->styleSheet().contains("rgba(166, 220, 141, 255)"));
}

// a card marked read after it was drawn unread fades its labels into white
void TestItems::readCardFadesToWhite()
{
    GItemProjectRow projectRow = row(501);
    projectRow.group = QStringLiteral("Очень длинное название специализации, которое не помещается");
    GItemProject card;
    card.fill(projectRow, false);
    QVERIFY(shown(card));
    // The overlay's style sheet is checked after a paint: the unread face colour first, then white
    // after setNew(false) and another grab.
    card.grab();
    QVERIFY(card.categoryLabel()->overlay()->styleSheet().contains("rgba(255, 246, 214, 255)"));
    card.setNew(false);
    card.grab();
    QVERIFY(card.categoryLabel()->overlay()->styleSheet().contains("rgba(255, 255, 255, 255)"));
    QCOMPARE(QColor(card.grab().toImage().pixel(card.width() / 2, 4)), QColor(Qt::white));
}

// the wheel over a description or the preview's text is left for the list
void TestItems::wheelScrollsTheList()
{
    GItemProject card;
    GItemProjectRow projectRow = row(601);
    projectRow.text = QString(QStringLiteral("Длинное описание проекта. ")).repeated(6);
    card.fill(projectRow, false);
    GItemPreviewProject preview;
    preview.setFullText(QString(QStringLiteral("<p>Полное описание проекта.</p>")).repeated(20));
    QVERIFY(shown(card));
    QVERIFY(shown(preview));

    for (QTextEdit *text : {card.form()->lbPreview, preview.form()->lbText}) {
        const QPoint at(10, 5);
        // One notch downward, a delta of -120, at a point inside the viewport.
        QWheelEvent event(at, text->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(text->viewport(), &event);
        QVERIFY(!event.isAccepted());   // not taken: it goes on to the list around the card
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        QCOMPARE(text->height(), qRound(text->document()->size().height()));   // nothing to scroll inside
    }
}

void TestItems::serverLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << "http://127.0.0.1/projects/7" << true;
    QTest::newRow("https") << "https://marketplace.example/projects/7" << true;
    // Only http and https links may open; file in any letter case, javascript, a custom scheme and
    // a bare path are refused.
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("file upper case") << "FILE:///bin/sh" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("custom scheme") << "custom://run?x=1" << false;
    QTest::newRow("no scheme") << "/usr/bin/xterm" << false;
}

void TestItems::serverLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    const int expected = opened ? 1 : 0;

    GItemProjectRow projectRow = row(301);
    projectRow.link = link;
    GItemProject card;
    card.fill(projectRow, false);
    QVERIFY(shown(card));
    // MessageLog collects messages from here on, so a refused link must leave a line containing
    // "refused".
    TestSupport::MessageLog log;
    QTest::mouseClick(card.form()->lbReply, Qt::LeftButton);
    QCOMPARE(m_catcher.urls.size(), expected);
    QCOMPARE(log.contains("refused"), !opened);

    GItemPreviewProject preview;
    preview.setLink(link);
    preview.setTitle(QStringLiteral("Вёрстка лендинга"));
    preview.addAttach(QStringLiteral("brief.pdf"), 1536, link);
    QVERIFY(shown(preview));
    QTest::mouseClick(preview.form()->lbTitle, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(preview.form()->lbReply, Qt::LeftButton);
    QLabel *attach = preview.attachLabels().first();
    QTest::mouseClick(attach, Qt::LeftButton, {}, QPoint(28, attach->height() / 2));
    // Four clicks for each link: the card's reply, then the preview's title, reply and attachment.
    // Each click opens the link when it is allowed, so the count is 4 or 0.
    QCOMPARE(m_catcher.urls.size(), 4 * expected);
    QVERIFY(log.contains("attach clicked "));
    if (opened)
        QCOMPARE(m_catcher.urls.last(), QUrl(link));
}

void TestItems::attachments_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("shown");
    // Sizes in bytes, shown with two decimals: 1536 / 1024 = 1.50Kb, 2097152 / 1024² = 2.00Mb,
    // 3221225472 / 1024³ = 3.00Gb. 10 bytes round to 0.01Kb.
    QTest::newRow("kilobytes") << 1536.0 << "1.50Kb";
    QTest::newRow("megabytes") << 2097152.0 << "2.00Mb";
    QTest::newRow("gigabytes") << 3221225472.0 << "3.00Gb";
}

void TestItems::attachments()
{
    QFETCH(double, size);
    QFETCH(QString, shown);
    GItemPreviewProject preview;
    QVERIFY(preview.form()->widget_attach->isHidden());
    preview.addAttach(QStringLiteral("brief.pdf"), size, QStringLiteral("http://h/files/brief.pdf"));
    // A name holding an img tag and an address holding a double quote, both to be escaped.
    preview.addAttach(QStringLiteral("<img src=x>.png"), 10, QStringLiteral("http://h/files/a\"b.png"));
    QCOMPARE(preview.attachLabels().size(), 2);
    QCOMPARE(preview.attachLabels().first()->text(),
             "<a href=\"http://h/files/brief.pdf\">brief.pdf " + shown + "</a>");
    // a name or address with markup in it stays text
    QCOMPARE(preview.attachLabels().last()->text(),
             QStringLiteral("<a href=\"http://h/files/a&quot;b.png\">&lt;img src=x&gt;.png 0.01Kb</a>"));
    QCOMPARE(preview.attachLabels().first()->parentWidget(), preview.form()->widget_attach);
    QCOMPARE(preview.form()->widget_attach->layout()->count(), 2);
}

void TestItems::serverTextsLoadNothing()
{
    // A real image under the image folder, named below by file URL and by plain path; a resource
    // image and a remote one join them.
    const QString secret = writeImage("secret.png", QSize(30, 30));
    QVERIFY(!secret.isEmpty());
    QTcpServer server;
    // A local listener stands for the remote host; the check for no connection within 200 ms shows
    // that nothing fetched the remote image.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString remote = QStringLiteral("http://127.0.0.1:%1/remote.png").arg(server.serverPort());
    const QString local = QUrl::fromLocalFile(secret).toString();
    const QString markup = "<p>Описание <img src=\"" + local + "\"> <img src=\"" + remote + "\"> <img src=\"" + secret
        + "\"> <img src=\":/image/image/pro.png\"> конец</p>";

    // a plain document would read the local file: the check below can fail
    QTextDocument plain;
    plain.setHtml(markup);
    QVERIFY(!plain.resource(QTextDocument::ImageResource, QUrl(local)).isNull());

    GItemPreviewProject preview;
    preview.setTitle("<img src=\"" + local + "\">Заголовок");
    preview.setFullText(markup);
    QVERIFY(shown(preview, 500));
    preview.grab();
    QTextDocument *document = preview.form()->lbText->document();
    QVERIFY(document->toPlainText().contains(QStringLiteral("Описание")));
    for (const QString &name : {local, remote, secret, QStringLiteral(":/image/image/pro.png")})
        QVERIFY2(document->resource(QTextDocument::ImageResource, QUrl(name)).isNull(), qPrintable(name));
    QVERIFY(!server.waitForNewConnection(200));
    // the title shows the markup as text
    QVERIFY(!preview.form()->lbTitle->text().contains("<img"));
    QVERIFY(preview.form()->lbTitle->text().contains("&lt;img"));
    // entities of the server's texts are shown as their characters
    preview.setTitle(QStringLiteral("Кофейня &laquo;Зерно&raquo; <b>x</b>"));
    QTextDocument title;
    title.setHtml(preview.form()->lbTitle->text());
    // Entities such as &laquo; become their characters, while the <b> tag stays visible as text.
    QCOMPARE(title.toPlainText(), QStringLiteral("Кофейня «Зерно» <b>x</b>"));

    GItemProject card;
    GItemProjectRow projectRow = row(401);
    projectRow.title = "<img src=\"" + local + "\">Заголовок";
    projectRow.group = "<img src=\"" + local + "\">";
    card.fill(projectRow, false);
    QVERIFY(shown(card));
    QVERIFY(!card.form()->lbTitle->text().contains("<img"));
    // The category label shows plain text, and its tool tip must not carry the img tag either.
    QCOMPARE(card.form()->lbCategory->textFormat(), Qt::PlainText);
    QVERIFY(!card.form()->lbCategory->toolTip().contains("<img"));
}

bool TestItems::inOrder(const QString &html, const QString &after)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Trebuchet MS"), 10));
    document.setHtml(html);
    document.setTextWidth(4000);
    document.size();   // laid out
    const QTextBlock block = document.lastBlock();
    const int start = int(block.text().lastIndexOf(after));
    if (start < 0)
        return false;
    QTextLayout *layout = block.layout();
    for (int i = start + 1; i < start + after.size(); ++i) {
        const QTextLine line = layout->lineForTextPosition(i);
        if (!line.isValid() || line.cursorToX(i) >= line.cursorToX(i + 1))
            return false;
    }
    return true;
}

// The rectangle button's green rim under the pointer belongs to the pill
// alone: its icon and caption draw no rims of their own inside it.
void TestItems::rectButtonHover()
{
    QWidget holder;
    auto *layout = new QHBoxLayout(&holder);
    auto *button = new GButtonRect(&holder);
    layout->addWidget(button);
    layout->addStretch();
    button->setText(QStringLiteral("back to projects list"));
    button->setPixmap(QPixmap(QStringLiteral(":/image/image/back.png")));
    holder.resize(400, 60);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    // The rim colour that the button's style sheet takes while hovered.
    const QColor rim(0xb9, 0xdc, 0xa8);
    auto *icon = button->findChild<QLabel *>(QStringLiteral("lbIcon"));
    auto *text = button->findChild<QLabel *>(QStringLiteral("lbText"));
    // Waits until the layout has placed and shown the icon and the caption before hovering.
    QTRY_VERIFY(icon->isVisible() && text->width() > 0);

    QTest::mouseMove(button, button->rect().center());
    QTRY_VERIFY(button->underMouse());
    QTRY_VERIFY(button->styleSheet().contains(rim.name()));
    const QImage look = button->grab().toImage();
    QCOMPARE(QColor(look.pixel(button->width() / 2, 0)), rim);   // the pill's rim
    for (QLabel *label : {icon, text}) {
        const QRect at = label->geometry();
        // The middle of each edge of the icon and caption labels must differ from the rim colour.
        for (const QPoint &edge : {QPoint(at.center().x(), at.top()), QPoint(at.left(), at.center().y()),
                                   QPoint(at.center().x(), at.bottom()), QPoint(at.right(), at.center().y())})
            QVERIFY2(QColor(look.pixel(edge)) != rim, qPrintable(label->objectName()));
    }
    // Moving to a point inside the holder, right of the button, ends the hover.
    QTest::mouseMove(&holder, QPoint(380, 50));
    QTRY_VERIFY(!button->styleSheet().contains(rim.name()));
}

// A megabyte of title, description or name makes cards that hold a bounded
// prefix of it (the list and the preview stalled for seconds laying such a
// text out); the preview holds a larger, still bounded one.
void TestItems::hugeServerTextsBounded()
{
    // 19 characters repeated 55189 times make 1048591 characters, just over 2^20 = 1048576.
    const QString huge = QString(QStringLiteral("Огромный заголовок ")).repeated(55189);   // 1 MB
    QVERIFY(huge.size() >= 1 << 20);
    const auto plain = [](const QString &html) {
        QTextDocument document;
        document.setHtml(html);
        // without the line breaks the title breaking put in
        return document.toPlainText().remove(QLatin1Char('\n'));
    };

    GItemProjectRow projectRow = row(501);
    projectRow.title = huge;
    projectRow.text = huge;
    projectRow.group = huge;
    projectRow.profession = huge;
    GItemProject card;
    card.fill(projectRow, false);
    QVERIFY(shown(card));
    const QString cardTitle = plain(card.form()->lbTitle->text());
    // The card's title keeps the text's start and ends with the ellipsis character U+2026, at most
    // one past cardTitleLength.
    QVERIFY(cardTitle.startsWith(huge.left(30)) && cardTitle.endsWith(QChar(0x2026)));
    QVERIFY(cardTitle.size() <= ServerText::cardTitleLength + 1);
    // The description keeps the same 180-character cut with "..." as in descriptionLength.
    QCOMPARE(card.form()->lbPreview->toPlainText(), huge.left(180) + QStringLiteral("..."));
    // The bound allows two cut parts of at most cardTextLength plus one each, and two more
    // characters between them.
    QVERIFY(card.form()->lbCategory->text().size() <= 2 * (ServerText::cardTextLength + 1) + 2);
    QVERIFY(card.form()->lbCategory->toolTip().size() < 3 * ServerText::cardTextLength);

    GItemPreviewProject preview;
    preview.setTitle(huge);
    preview.setFullText(huge);
    preview.addAttach(huge, 2048, QStringLiteral("https://marketplace.example/a.zip"));
    QVERIFY(shown(preview, 500));
    const QString previewTitle = plain(preview.form()->lbTitle->text());
    // The preview keeps more of the title than a card does, beyond cardTitleLength, yet at most
    // previewTitleLength plus the ellipsis.
    QVERIFY(previewTitle.size() > ServerText::cardTitleLength && previewTitle.size() <= ServerText::previewTitleLength + 1);
    QVERIFY(previewTitle.endsWith(QChar(0x2026)));
    // fullText holds exactly the first previewTextLength characters followed by an ellipsis.
    QCOMPARE(preview.fullText(), huge.left(ServerText::previewTextLength) + QChar(0x2026));
    const QString previewText = preview.form()->lbText->toPlainText();
    QVERIFY(previewText.size() <= ServerText::previewTextLength + 1 && previewText.endsWith(QChar(0x2026)));
    for (QLabel *label : preview.form()->widget_attach->findChildren<QLabel *>())
        QVERIFY(label->text().size() < 2 * ServerText::cardTitleLength);

    GItemPrivateMessageRow contact;
    contact.id = 9;
    contact.name = huge;
    contact.surname = huge;
    contact.login = QStringLiteral("ivanov");
    GItemPrivateMessage message;
    message.fill(contact);
    QVERIFY(shown(message));
    // The message card's name line is bounded like a card title.
    QVERIFY(plain(message.form()->lbTitle->text()).size() <= ServerText::cardTitleLength + 1);
}

// A name or title with a right-to-left override ("exe.gnp" shown as
// "png.exe") cannot turn the text after it: it stays in an isolate of its own.
void TestItems::reversedTextsIsolated()
{
    // The override, the first-strong isolate start, the pop of the override, and the isolate end.
    const QChar rlo(0x202E), fsi(0x2068), pdf(0x202C), pdi(0x2069);
    const QString reversed = rlo + QStringLiteral("gnp.exe");

    // the message card's name: the login after it keeps its order
    GItemPrivateMessageRow contact;
    contact.id = 10;
    contact.name = reversed;
    contact.surname = QStringLiteral("Петров");
    contact.login = QStringLiteral("petrov");
    GItemPrivateMessage message;
    message.fill(contact);
    const QString name = message.form()->lbTitle->text();
    // The name comes wrapped as FSI, the name, PDF closing its override, then PDI closing the
    // isolate.
    QVERIFY2(name.contains(fsi + reversed + pdf + pdi), qPrintable(name));
    QVERIFY(inOrder(name, QStringLiteral(" Петров [petrov]")));
    // without the isolate the same name turns them around
    QVERIFY(!inOrder(reversed + QStringLiteral(" Петров [petrov]"), QStringLiteral(" Петров [petrov]")));

    // the attachment's size after its name
    GItemPreviewProject preview;
    preview.addAttach(reversed, 1536, QStringLiteral("https://marketplace.example/a.png"));
    const QList<QLabel *> labels = preview.form()->widget_attach->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QVERIFY(inOrder(labels.first()->text(), QStringLiteral(" 1.50Kb")));

    // the place after the section, the profession after the group
    GItemProjectRow projectRow = row(502);
    projectRow.sectionType = 4;
    projectRow.country = reversed;
    projectRow.city = QStringLiteral("Kazan");
    projectRow.group = reversed;
    projectRow.profession = QStringLiteral("Logos");
    projectRow.title = reversed + QStringLiteral(" <b>");
    GItemProject card;
    card.fill(projectRow, false);
    // These labels hold plain text, so it is escaped before inOrder reads it as html.
    QVERIFY(inOrder(card.form()->lbType->text().toHtmlEscaped(), QStringLiteral(", Kazan)")));
    QVERIFY(inOrder(card.form()->lbCategory->text().toHtmlEscaped(), QStringLiteral(", Logos")));
    // the title: isolated, and its markup characters are text
    const QString title = card.form()->lbTitle->text();
    QVERIFY2(title.contains(fsi + reversed + QStringLiteral(" &lt;b&gt;") + pdf + pdi), qPrintable(title));
    // a character reference to the override counts as the override
    card.setTitle(QStringLiteral("&#8238;gnp.exe"));
    QVERIFY2(card.form()->lbTitle->text().contains(fsi + reversed + pdf + pdi), qPrintable(card.form()->lbTitle->text()));
}

void TestItems::messageBadges_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("pro");
    QTest::addColumn<bool>("team");
    QTest::addColumn<bool>("proTest");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("colour");

    // Role 0 with PRO gets the contractor badge and a grey name, role 1 a green name. A team
    // member shows the team badge, trial PRO shows its own badge, and role 2 without PRO shows
    // none.
    QTest::newRow("contractor PRO") << 0 << true << false << false << "pro_contractor.png" << "#666666";
    QTest::newRow("employer PRO") << 1 << true << false << false << "pro_zakaz.png" << "#6BA813";
    QTest::newRow("PRO in a team") << 1 << true << true << false << "team.gif" << "#6BA813";
    QTest::newRow("trial PRO") << 0 << true << false << true << "pro_test.gif" << "#666666";
    QTest::newRow("no badge") << 2 << false << false << false << "" << "#6BA813";
}

void TestItems::messageBadges()
{
    QFETCH(int, role);
    QFETCH(bool, pro);
    QFETCH(bool, team);
    QFETCH(bool, proTest);
    QFETCH(QString, badge);
    QFETCH(QString, colour);

    GItemPrivateMessageRow contact;
    contact.id = 77;
    contact.login = "ivanov";
    contact.name = QStringLiteral("Иван");
    contact.surname = QStringLiteral("Иванов");
    contact.date = "11.12.2026 08:15";
    contact.role = role;
    contact.pro = pro;
    contact.team = team;
    contact.proTest = proTest;
    GItemPrivateMessage card;
    card.fill(contact);
    QVERIFY(shown(card));
    Ui::GItemPrivateMessage *ui = card.form();
    // The title is a preview link coloured by role, holding name, surname and the login in
    // brackets.
    QCOMPARE(ui->lbTitle->text(), "<a href=\"javascript(0)\" style=\"color:" + colour + "\">"
                                      + QStringLiteral("Иван Иванов [ivanov]") + "</a>");
    QCOMPARE(ui->lbDate->text(), contact.date);
    QCOMPARE(ui->lbTeam->isVisible(), !badge.isEmpty());
    if (!badge.isEmpty()) {
        QVERIFY(!resource(badge).isNull());
        QCOMPARE(image(ui->lbTeam->pixmap()), resource(badge));
    }
}

void TestItems::messageAvatarsAndClicks()
{
    GItemPrivateMessage fresh;
    // A card that was never filled shows a default avatar no larger than 32 by 32 and is not new.
    QVERIFY(fresh.form()->lbAvatar->pixmap().width() <= 32 && fresh.form()->lbAvatar->pixmap().height() <= 32);
    QVERIFY(!fresh.isNew());

    // a photo that is not there: the default avatar, at most 40 x 40
    GItemPrivateMessageRow contact;
    contact.id = 88;
    contact.login = "petrov";
    contact.photo = "nothere.png";
    contact.unread = 2;
    // With lastRead below lastPost, the card counts as new.
    contact.lastRead = 100;
    contact.lastPost = 200;
    // A file: link must not open: openLink returns false and the catcher stays empty.
    contact.link = "file:///etc/passwd";
    GItemPrivateMessage missing;
    missing.fill(contact);
    QVERIFY(!missing.avatarMovie());
    QCOMPARE(missing.form()->lbAvatar->pixmap().size(), QSize(40, 40));
    QVERIFY(missing.isNew());
    QVERIFY(!missing.openLink());
    QVERIFY(m_catcher.urls.isEmpty());

    // a downloaded photo from the image folder, whatever the working directory
    QVERIFY(!writeImage("photo.png", QSize(80, 80)).isEmpty());
    contact.photo = "photo.png";
    contact.lastRead = 300;
    contact.link = "https://marketplace.example/users/petrov";
    GItemPrivateMessage card;
    card.fill(contact);
    QVERIFY(card.avatarMovie());
    QCOMPARE(card.avatarMovie()->state(), QMovie::Running);
    // The photo runs as a movie, scaled from 80 by 80 down to the 40 by 40 box.
    QCOMPARE(card.avatarMovie()->scaledSize(), QSize(40, 40));
    QVERIFY(!card.isNew());   // read up to the last post
    // A "./data/" path resolves into the image folder, not the working directory.
    card.setAvatar("./data/photo.png");
    QVERIFY(card.avatarMovie() && card.avatarMovie()->isValid());
    QVERIFY(card.openLink());
    QCOMPARE(m_catcher.urls.size(), 1);

    QVERIFY(shown(card));
    QSignalSpy clicks(&card, &GItemPrivateMessage::clicked);
    // Marked new before the click, to show that the click does not clear it.
    card.setNew(true);
    QTest::mouseClick(card.form()->lbTitle, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().at(0).toInt(), 88);
    QVERIFY(card.isNew());   // the view decides what is read
}

void TestItems::scaleToFit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("shown");
    // Fits into a 40 by 40 box keeping proportions: 100 x 50 scales by 0.4 to 40 x 20, and 20 x
    // 100 to 8 x 40. Smaller images are not enlarged.
    QTest::newRow("square, larger") << QSize(50, 50) << QSize(40, 40);
    QTest::newRow("wide") << QSize(100, 50) << QSize(40, 20);
    QTest::newRow("tall") << QSize(20, 100) << QSize(8, 40);
    QTest::newRow("smaller: unchanged") << QSize(30, 20) << QSize(30, 20);
    QTest::newRow("exactly the box") << QSize(40, 40) << QSize(40, 40);
}

void TestItems::scaleToFit()
{
    QFETCH(QSize, size);
    QFETCH(QSize, shown);
    QPixmap pixmap(size);
    pixmap.fill(Qt::red);
    QCOMPARE(ItemImages::scaleToFit(pixmap, QSize(40, 40)).size(), shown);
}

void TestItems::imagePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");   // below the image folder; "-" for none
    QTest::newRow("downloaded image") << "./data/logo.png" << "logo.png";
    // Paths that leave the folder, enter a subfolder or name the folder itself resolve to empty;
    // only a direct file name after "./data/" maps into the image folder.
    QTest::newRow("out of the folder") << "./data/../setting" << "-";
    QTest::newRow("into a subfolder") << "./data/a/b.png" << "-";
    QTest::newRow("folder itself") << "./data/" << "-";
    // An absolute path elsewhere comes back unchanged.
    QTest::newRow("other path stays") << "/srv/pictures/x.png" << "/srv/pictures/x.png";
}

// the rows' "./data/" is the downloader's folder, whatever the working directory
void TestItems::imagePaths()
{
    QFETCH(QString, path);
    QFETCH(QString, file);
    const QString resolved = ItemImages::resolve(path);
    if (file == "-")
        QVERIFY(resolved.isEmpty());
    else if (file.startsWith('/'))
        QCOMPARE(resolved, file);
    else
        QCOMPARE(resolved, GigCoreDownload::imageDirectory() + file);
}

QTEST_MAIN(TestItems)
#include "tst_items.moc"
