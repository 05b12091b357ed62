#include "filterbutton.h"
#include "fontsubstitutes.h"
#include "gframe.h"
#include "gframetop.h"
#include "gleftmenu.h"
#include "gleftmenuitem.h"
#include "gloginedit.h"
#include "gmagicklabel.h"
#include "gpassedit.h"
#include "gplaypause.h"
#include "gtoolmessage.h"
#include "gtoolmessageform.h"
#include "gtopmenu.h"
#include "gtopmenuitem.h"
#include "servertext.h"
#include "testsupport.h"

#include <QFontDatabase>
#include <QLayout>
#include <QToolButton>
#include <QSpacerItem>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QtTest>

// The widget library under a real display, driven by real mouse events.
class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void popupPaging();
    void popupPastEitherEnd();
    void popupTitleClicks();
    void popupMarkAllAndClose();
    void popupAutoHideAndFade();
    void popupHeldByPress();
    void popupDragging();
    void popupPartsFit();
    void popupLongTitle_data();
    void popupLongTitle();
    void serverTextIsolated_data();
    void serverTextIsolated();
    void serverTextRendersIsolated();
    void serverTextBounded();
    void topMenuTabs();
    void topMenuHover();
    void leftMenuEntries();
    void leftMenuCaptions_data();
    void leftMenuCaptions();
    void leftMenuReloads();
    void filterSwitch();
    void loginAndPasswordLooks();
    void playPause();
    void magickLabel_data();
    void magickLabel();
    void trebuchetSubstitute();
    void translatedTexts();

private:
    static GToolMessageItem item(int id, const QString &title, bool pro = false);
    static bool showOneItem(GToolMessage &popup);
    // bold as asked and as drawn by the font that was found
    static bool isBold(const QLabel *label)
    {
        return label->font().weight() == QFont::Bold && QFontInfo(label->font()).weight() >= QFont::Bold;
    }
    static QImage image(const QPixmap &pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }
    static QImage resource(const char *name)
    {
        return image(QPixmap(QStringLiteral(":/image/image/") + QLatin1String(name)));
    }
};

static const char enabledArrow[] = "border:1px solid #aec8a2;background-color: qlineargradient(spread:pad, x1:0, y1:0, "
                                   "x2:0,y2:1, stop:0 rgba(129, 205, 95, 255), stop:1 rgba(104, 174, 73, 255));"
                                   "border-radius:13px;";
static const char disabledArrow[] = "border:1px solid #aec8a2;background-color: qlineargradient(spread:pad, x1:0, y1:0, "
                                    "x2:0,y2:1, stop:0 rgba(129, 205, 95, 170), stop:1 rgba(104, 174, 73, 170));"
                                    "border-radius:13px;";

GToolMessageItem TestWidgets::item(int id, const QString &title, bool pro)
{
    GToolMessageItem item;
    item.id = id;
    item.title = title;
    item.text = QStringLiteral("<b>%1</b> text").arg(id);
    item.link = QStringLiteral("http://site/%1").arg(id);
    item.pro = pro;
    return item;
}

// one item on display, the pop-up shown
bool TestWidgets::showOneItem(GToolMessage &popup)
{
    GToolMessageItem one = item(1, "One");
    popup.addItem(one);
    popup.loadItem(0);
    popup.startShow();
    return QTest::qWaitForWindowExposed(&popup);
}

void TestWidgets::popupPaging()
{
    GToolMessage popup(GToolMessage::ProjectMessage);
    Ui::GToolMessage *ui = popup.form();
    GToolMessageItem first = item(1, "First");
    popup.addItem(first);
    QVERIFY(!ui->lbLeft->isEnabled() && !ui->widget_right->isEnabled());
    popup.loadItem(0);
    QCOMPARE(ui->lbLeft->styleSheet(), QString(disabledArrow));
    QCOMPARE(ui->widget_right->styleSheet(), QString(disabledArrow));
    QVERIFY(!ui->lbLeft->isEnabled() && !ui->widget_right->isEnabled());

    popup.clear();
    for (int id : {1, 2, 3}) {
        GToolMessageItem next = item(id, QStringLiteral("Project %1").arg(id));
        popup.addItem(next);
    }
    QCOMPARE(ui->lbCount->text(), QStringLiteral("3"));
    QVERIFY(ui->lbLeft->isEnabled() && ui->widget_right->isEnabled());
    popup.loadItem(0);
    popup.startShow();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QCOMPARE(ui->lbLeft->styleSheet(), QString(disabledArrow));
    QCOMPARE(ui->widget_right->styleSheet(), QString(enabledArrow));
    QCOMPARE(ui->lbCount->text(), QStringLiteral("2"));

    QTest::mouseClick(ui->widget_right, Qt::LeftButton);
    QCOMPARE(popup.currentIndex(), 1);
    QCOMPARE(ui->lbCount->text(), QStringLiteral("1"));   // items 0 and 1 seen
    QCOMPARE(popup.count_not_read(), 1);
    QVERIFY(!popup.autoHideTimer()->isActive());            // paging holds the pop-up
    QCOMPARE(ui->lbLeft->styleSheet(), QString(enabledArrow));
    QVERIFY(ui->lbText->toPlainText().startsWith("2"));

    QTest::mouseClick(ui->widget_right, Qt::LeftButton);
    QCOMPARE(popup.currentIndex(), 2);
    QCOMPARE(ui->widget_right->styleSheet(), QString(disabledArrow));
    QVERIFY(!ui->widget_right->isEnabled());
    QTest::mouseClick(ui->widget_right, Qt::LeftButton);    // disabled: nothing happens
    QCOMPARE(popup.currentIndex(), 2);
    QCOMPARE(ui->lbCount->text(), QStringLiteral("0"));

    QTest::mouseClick(ui->lbLeft, Qt::LeftButton);
    QCOMPARE(popup.currentIndex(), 1);
    QVERIFY(ui->widget_right->isEnabled());
    // paging back, the counter counts the items ahead up again
    QCOMPARE(ui->lbCount->text(), QStringLiteral("1"));
    QTest::mouseClick(ui->lbLeft, Qt::LeftButton);
    QCOMPARE(popup.currentIndex(), 0);
    QCOMPARE(ui->lbCount->text(), QStringLiteral("2"));
    QTest::mouseClick(ui->widget_right, Qt::LeftButton);
    QCOMPARE(ui->lbCount->text(), QStringLiteral("1"));

    // hover looks on an enabled button
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(ui->lbLeft, &enter);
    QVERIFY(ui->lbLeft->styleSheet().contains("rgba(149, 235, 115, 255)"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ui->lbLeft, &leave);
    QVERIFY(ui->lbLeft->styleSheet().contains("rgba(129, 205, 95, 255)"));
}

void TestWidgets::popupPastEitherEnd()
{
    GToolMessage popup(GToolMessage::PrivateMessage);
    Ui::GToolMessage *ui = popup.form();
    QCOMPARE(ui->lbType->text(), QStringLiteral("Messages"));
    for (int id : {1, 2, 3}) {
        GToolMessageItem next = item(id, QStringLiteral("Contact %1").arg(id));
        popup.addItem(next);
    }
    popup.loadItem(1);
    const QString rightBefore = ui->widget_right->styleSheet();
    popup.loadItem(5);
    QCOMPARE(popup.currentIndex(), 2);
    QCOMPARE(ui->widget_right->styleSheet(), rightBefore);   // not touched
    QVERIFY(ui->widget_right->isEnabled());
    popup.loadItem(-4);
    QCOMPARE(popup.currentIndex(), 0);
    QCOMPARE(ui->lbLeft->styleSheet(), QString(enabledArrow));   // left untouched since item 2
}

void TestWidgets::popupTitleClicks()
{
    GToolMessage popup(GToolMessage::ProjectMessage);
    Ui::GToolMessage *ui = popup.form();
    GToolMessageItem open = item(41, "Open project");
    GToolMessageItem pro = item(42, "PRO project", true);
    popup.addItem(open);
    popup.addItem(pro);
    popup.loadItem(0);
    popup.startShow();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QSignalSpy clicks(&popup, &GToolMessage::title_clicked);

    QVERIFY(ui->lbTitle->text().startsWith("<a href=\"javascript(0)\" style=\"color:#026bbb\">Open project"));
    QCOMPARE(ui->lbTitle->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(ui->lbTitle, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.takeFirst().at(0).toInt(), 41);

    QTest::mouseClick(ui->widget_right, Qt::LeftButton);
    QCOMPARE(ui->lbTitle->text(), QStringLiteral("PRO project"));
    QCOMPARE(ui->lbTitle->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(ui->lbTitle, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 0);
}

void TestWidgets::popupMarkAllAndClose()
{
    qRegisterMetaType<GToolMessage::TypeMessage>();
    for (GToolMessage::TypeMessage kind : {GToolMessage::ProjectMessage, GToolMessage::PrivateMessage}) {
        GToolMessage popup(kind);
        QVERIFY(showOneItem(popup));
        QSignalSpy marks(&popup, &GToolMessage::mark_all_clicked);
        QTest::mouseClick(popup.form()->lbMark_all_to_read, Qt::LeftButton);
        QCOMPARE(marks.count(), 1);
        QCOMPARE(marks.first().at(0).value<GToolMessage::TypeMessage>(), kind);
        QVERIFY(!popup.isVisible());
    }

    GToolMessage popup(GToolMessage::ProjectMessage);
    QVERIFY(showOneItem(popup));
    QTest::mouseClick(popup.form()->lbClose, Qt::LeftButton);
    QVERIFY(!popup.isVisible());
}

void TestWidgets::popupAutoHideAndFade()
{
    GToolMessage popup(GToolMessage::ProjectMessage);
    QVERIFY(showOneItem(popup));
    QVERIFY(popup.autoHideTimer()->isActive());
    QCOMPARE(popup.autoHideTimer()->interval(), 15000);
    QCOMPARE(popup.opacity(), 1.0);

    // let the auto-hide expire now rather than in 15 s
    popup.autoHideTimer()->start(0);
    QTRY_VERIFY(popup.fadeTimer()->isActive());
    QCOMPARE(popup.fadeTimer()->interval(), 100);
    QVERIFY(!popup.autoHideTimer()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!popup.isVisible(), 5000);
    QCOMPARE(popup.opacity(), 0.0);
    QVERIFY(!popup.fadeTimer()->isActive());

    // shown anew: full opacity, counting again
    popup.startShow();
    QCOMPARE(popup.opacity(), 1.0);
    QVERIFY(popup.isVisible() && popup.autoHideTimer()->isActive());

    popup.setHidePop(false);
    popup.startShow();
    QVERIFY(!popup.autoHideTimer()->isActive() && !popup.fadeTimer()->isActive());
}

void TestWidgets::popupHeldByPress()
{
    GToolMessage popup(GToolMessage::ProjectMessage);
    QVERIFY(showOneItem(popup));
    QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(5, 125));
    QVERIFY(!popup.autoHideTimer()->isActive());
    QCOMPARE(popup.cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseRelease(&popup, Qt::LeftButton, {}, QPoint(5, 125));
    QCOMPARE(popup.cursor().shape(), Qt::ArrowCursor);
    QTest::qWait(200);
    QVERIFY(popup.isVisible());
}

void TestWidgets::popupDragging()
{
    GToolMessage popup(GToolMessage::ProjectMessage);
    popup.move(200, 200);
    QVERIFY(showOneItem(popup));
    const QPoint start = popup.pos();
    QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(5, 125));
    QTest::mouseMove(&popup, QPoint(55, 95));
    QTRY_COMPARE(popup.getLastX(), start.x() + 50);
    QCOMPARE(popup.getLastY(), start.y() - 30);
    QTest::mouseRelease(&popup, Qt::LeftButton, {}, QPoint(55, 95));
    QTRY_COMPARE(popup.pos(), QPoint(start.x() + 50, start.y() - 30));
    QVERIFY(!popup.mask().isEmpty());
}

// every part gets the size the form gives it inside the fixed 320 x 129
void TestWidgets::popupPartsFit()
{
    GToolMessage popup(GToolMessage::ProjectMessage);
    Ui::GToolMessage *ui = popup.form();
    for (int id : {1, 2}) {
        GToolMessageItem next = item(id, QStringLiteral("Project %1").arg(id));
        next.text = QStringLiteral("First line<br>Second line<br>Third line");
        popup.addItem(next);
    }
    popup.loadItem(0);
    popup.startShow();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QCOMPARE(popup.size(), QSize(320, 129));

    QVERIFY(ui->widget_center->height() >= ui->verticalLayout_2->minimumSize().height());
    for (QWidget *button : {static_cast<QWidget *>(ui->lbLeft), ui->widget_right}) {
        QCOMPARE(button->height(), 27);
        QCOMPARE(button->visibleRegion().boundingRect(), button->rect());   // shown whole
    }
    QCOMPARE(ui->lbLeft->width(), 27);

    const QRect text(ui->lbText->mapTo(&popup, QPoint(0, 0)), ui->lbText->size());
    const QRect footer(ui->widget_2->mapTo(&popup, QPoint(0, 0)), ui->widget_2->size());
    const QRect header(ui->widget->mapTo(&popup, QPoint(0, 0)), ui->widget->size());
    QCOMPARE(ui->lbText->height(), 60);
    QVERIFY(header.bottom() < text.top());
    QVERIFY(footer.top() > text.bottom());
    QVERIFY(footer.bottom() < ui->widget_bottom->mapTo(&popup, QPoint(0, 0)).y());
    QVERIFY(ui->lbMark_all_to_read->visibleRegion().boundingRect() == ui->lbMark_all_to_read->rect());
    // the three lines of text are all within the text area
    QVERIFY(ui->lbText->document()->size().height() <= ui->lbText->viewport()->height());
}

// a title wider than the pop-up fades out and shows whole as a tool tip;
// one that fits has none
void TestWidgets::popupLongTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("pro");
    QTest::addColumn<bool>("faded");

    const QString longTitle = QStringLiteral("Разработать логотип и фирменный стиль для сети кофеен &laquo;Зерно&raquo; в трёх городах");
    QTest::newRow("short link") << QStringLiteral("Логотип") << false << false;
    QTest::newRow("long link") << longTitle << false << true;
    QTest::newRow("long plain title") << longTitle << true << true;
}

void TestWidgets::popupLongTitle()
{
    QFETCH(QString, title);
    QFETCH(bool, pro);
    QFETCH(bool, faded);
    GToolMessage popup(GToolMessage::ProjectMessage);
    Ui::GToolMessage *ui = popup.form();
    GToolMessageItem first = item(1, title, pro);
    GToolMessageItem second = item(2, QStringLiteral("Вёрстка"));
    popup.addItem(first);
    popup.addItem(second);
    popup.loadItem(0);
    popup.startShow();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));

    QCOMPARE(ui->lbTitle->isFaded(), faded);
    QCOMPARE(ui->lbTitle->overlay()->styleSheet().endsWith(", 255));"), faded);
    if (faded) {
        // the whole title as text: entities as their characters, no link
        QTextDocument tip;
        tip.setHtml(ui->lbTitle->toolTip());
        QCOMPARE(tip.toPlainText().trimmed(), QTextDocumentFragment::fromHtml(title).toPlainText());
        QVERIFY(!ui->lbTitle->toolTip().contains("href"));
    } else {
        QVERIFY(ui->lbTitle->toolTip().isEmpty());
    }
    // the next item's short title takes the tool tip away
    QTest::mouseClick(ui->widget_right, Qt::LeftButton);
    QVERIFY(ui->lbTitle->toolTip().isEmpty());
    QTest::mouseClick(ui->lbLeft, Qt::LeftButton);
    QCOMPARE(ui->lbTitle->toolTip().isEmpty(), !faded);
}

// Direction controls of a server text reach no further than the text: each
// line is in an isolate with what it opened closed; a text that cannot turn
// the direction is left as it is.
void TestWidgets::serverTextIsolated_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069)), rlo(QChar(0x202E)), pdf(QChar(0x202C));
    const QString rli(QChar(0x2067)), lre(QChar(0x202A));
    QTest::newRow("left to right, untouched") << QStringLiteral("Логотип «Зерно» 2.0") << QStringLiteral("Логотип «Зерно» 2.0");
    QTest::newRow("override closed") << rlo + "gnp.exe" << fsi + rlo + "gnp.exe" + pdf + pdi;
    QTest::newRow("closed override kept") << "a" + rlo + "b" + pdf + "c" << fsi + "a" + rlo + "b" + pdf + "c" + pdi;
    QTest::newRow("stray closings dropped") << "a" + pdi + pdf + "b" << fsi + "ab" + pdi;
    QTest::newRow("nested, closed innermost first") << rli + "x" + lre + "y" << fsi + rli + "x" + lre + "y" + pdf + pdi + pdi;
    QTest::newRow("a closing isolate closes what it holds") << rli + lre + "x" + pdi + "y"
                                                            << fsi + rli + lre + "x" + pdi + "y" + pdi;
    QTest::newRow("right-to-left letters") << QStringLiteral("שלום") << fsi + QStringLiteral("שלום") + pdi;
    QTest::newRow("each line on its own") << rlo + "a\nb\n" + rlo + "c" << fsi + rlo + "a" + pdf + pdi + "\nb\n" + fsi + rlo + "c" + pdf + pdi;
}

void TestWidgets::serverTextIsolated()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ServerText::isolated(text), shown);
    QCOMPARE(ServerText::shown(text), shown);
    // as rich text: escaped, and a reference to a control counts as one
    QString referenced = text;
    referenced.replace(QChar(0x202E), QStringLiteral("&#x202e;"));
    QCOMPARE(ServerText::html(referenced), ServerText::escaped(shown));
}

// The letters after a reversed title keep their order on the screen: laid
// out as the labels lay it out, each is right of the one before it.
void TestWidgets::serverTextRendersIsolated()
{
    const QString title = QChar(0x202E) + QStringLiteral("gnp.exe");
    const QString after = QStringLiteral(" [ivanov]");
    const auto inOrder = [&after](const QString &line) {
        QTextLayout layout(line, QFont(QStringLiteral("Trebuchet MS"), 10));
        layout.beginLayout();
        QTextLine row = layout.createLine();
        row.setLineWidth(2000);
        layout.endLayout();
        const int start = int(line.lastIndexOf(after));
        if (start < 0)
            return false;
        for (int i = start + 1; i < start + after.size(); ++i) {
            if (row.cursorToX(i) >= row.cursorToX(i + 1))
                return false;
        }
        return true;
    };
    QVERIFY(!inOrder(title + after));   // what the isolate prevents
    QVERIFY(inOrder(ServerText::isolated(title) + after));
    QVERIFY(inOrder(ServerText::isolated(QStringLiteral("ab") + QChar(0x2067) + QChar(0x202E) + "cd" + QChar(0x2069) + QChar(0x2069) + QChar(0x202E) + "ef") + after));

    // and in the pop-up, whose title and text are rich text: the program
    // gives each server text through html()
    GToolMessage popup(GToolMessage::PrivateMessage);
    GToolMessageItem message = item(7, ServerText::html(title) + after);
    message.text = QChar(0x202E) + QStringLiteral("olleh") + QStringLiteral("<br>after");
    popup.addItem(message);
    popup.loadItem(0);
    QTextDocument shown;
    shown.setHtml(popup.form()->lbTitle->text());
    QVERIFY(inOrder(shown.toPlainText()));
    // the pop-up's own text closes the override it opened
    QCOMPARE(popup.form()->lbText->toPlainText(),
             QChar(0x2068) + (QChar(0x202E) + QStringLiteral("olleh\nafter")) + QChar(0x202C) + QChar(0x2069));
}

// A huge server text is cut to a bounded prefix with an ellipsis, never in
// the middle of a character of two UTF-16 units.
void TestWidgets::serverTextBounded()
{
    const QString huge(1 << 20, QLatin1Char('x'));
    QCOMPARE(ServerText::bounded(huge, 300), QString(300, QLatin1Char('x')) + QChar(0x2026));
    QCOMPARE(ServerText::html(huge).size(), ServerText::cardTitleLength + 1);
    QCOMPARE(ServerText::bounded(QStringLiteral("short"), 300), QStringLiteral("short"));
    const QString emoji = QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600");
    QCOMPARE(ServerText::bounded(emoji, 3), QStringLiteral("ab") + QChar(0x2026));
    QCOMPARE(ServerText::escaped(QStringLiteral("<b a=\"1\">&amp;")), QStringLiteral("&lt;b a=&quot;1&quot;&gt;&amp;"));
}

void TestWidgets::topMenuTabs()
{
    qRegisterMetaType<GTopMenu::Type>();
    GTopMenu menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.items.size(), 2);
    QCOMPARE(menu.items.at(0)->captionLabel()->text(), QStringLiteral("Projects"));
    QCOMPARE(menu.items.at(1)->captionLabel()->text(), QStringLiteral("Private messages"));
    QVERIFY(isBold(menu.items.at(0)->captionLabel()) && isBold(menu.items.at(1)->captionLabel()));
    QVERIFY(menu.items.at(0)->selected);
    QSignalSpy types(&menu, &GTopMenu::changeType);

    QTest::mouseClick(menu.items.at(1), Qt::LeftButton);
    QTest::mouseClick(menu.items.at(1), Qt::LeftButton);   // the selected tab again
    QCOMPARE(types.count(), 2);
    QCOMPARE(types.at(0).at(0).value<GTopMenu::Type>(), GTopMenu::PrivateMessages);
    QCOMPARE(types.at(1).at(0).value<GTopMenu::Type>(), GTopMenu::PrivateMessages);
    QVERIFY(menu.items.at(1)->selected && !menu.items.at(0)->selected);
    QVERIFY(menu.items.at(1)->captionLabel()->styleSheet().contains("#68ae49"));
    QCOMPARE(menu.items.at(1)->captionLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(image(menu.items.at(1)->arrowLabel()->pixmap()), resource("arrow.png"));
    QVERIFY(menu.items.at(0)->arrowLabel()->pixmap().isNull());
    QCOMPARE(menu.items.at(0)->captionLabel()->styleSheet(), QStringLiteral("padding:0px 5px;"));

    menu.checkItem(0);
    QCOMPARE(types.count(), 3);
    QCOMPARE(types.last().at(0).value<GTopMenu::Type>(), GTopMenu::Projects);
    QVERIFY(menu.items.at(0)->selected);
}

void TestWidgets::topMenuHover()
{
    GTopMenu menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    GTopMenuItem *plain = menu.items.at(1);
    GTopMenuItem *selected = menu.items.at(0);
    QTest::mouseMove(plain, QPoint(20, 5));
    QTRY_VERIFY(plain->captionLabel()->styleSheet().contains("#68ae49"));
    QVERIFY(plain->arrowLabel()->pixmap().isNull());   // hover shows no notch
    QTest::mouseMove(selected, QPoint(20, 5));
    QTRY_COMPARE(plain->captionLabel()->styleSheet(), QStringLiteral("padding:0px 5px;"));
    QVERIFY(selected->captionLabel()->styleSheet().contains("#68ae49"));
}

void TestWidgets::leftMenuEntries()
{
    GLeftMenu menu;
    menu.resize(200, 300);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QStringList captions;
    for (GLeftMenuItem *entry : menu.items)
        captions << entry->caption();
    QCOMPARE(captions, QStringList({"All", "Freelance", "Contest", "In office"}));
    QVERIFY(menu.filterButton());
    QCOMPARE(menu.filterButton()->type(), GFilterButton::FilterOn);
    QCOMPARE(menu.minimumHeight(), 140);

    QSignalSpy changes(&menu, &GLeftMenu::item_change);
    QTest::mouseClick(menu.items.at(2), Qt::LeftButton);
    QTest::mouseClick(menu.items.at(2), Qt::LeftButton);   // already selected: reported again
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toInt(), 2);
    QCOMPARE(changes.at(1).at(0).toInt(), 2);
    QVERIFY(menu.items.at(2)->selected && !menu.items.at(0)->selected);
    QVERIFY(menu.items.at(2)->styleSheet().contains("#b9b9b9"));
    QCOMPARE(menu.items.at(0)->styleSheet(), QStringLiteral("padding:0px 5px;"));
    QCOMPARE(menu.items.at(0)->captionLabel()->palette().color(QPalette::WindowText), QColor("#666666"));

    // hover on a plain entry, leave again
    QTest::mouseMove(menu.items.at(1), QPoint(10, 5));
    QTRY_VERIFY(menu.items.at(1)->styleSheet().contains("#b9b9b9"));
    QTest::mouseMove(menu.items.at(3), QPoint(10, 5));
    QTRY_COMPARE(menu.items.at(1)->styleSheet(), QStringLiteral("padding:0px 5px;"));

    // folders: no filter button, so setFilter does nothing
    QSignalSpy filters(&menu, &GLeftMenu::filter_change);
    menu.loadPrivateMessage();
    QCOMPARE(menu.items.size(), 5);
    QCOMPARE(menu.items.at(4)->caption(), QStringLiteral("Paid mail"));
    QVERIFY(!menu.filterButton());
    menu.setFilter(false);
    menu.setFilter(true);
    QCOMPARE(filters.count(), 0);
}

void TestWidgets::leftMenuCaptions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("20 characters") << "abcdefghijklmnopqrst" << "abcdefghijklmnopqrst";
    QTest::newRow("21 characters") << "abcdefghijklmnopqrstu" << "abcdefghijklmnopqrst...";
    QTest::newRow("cyrillic") << QString::fromUtf8("Переписка с заказчиками по проекту")
                              << QString::fromUtf8("Переписка с заказчик...");
}

void TestWidgets::leftMenuCaptions()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    GLeftMenuItem entry(caption, false, 12);
    QCOMPARE(entry.caption(), shown);
    QCOMPARE(entry.captionLabel()->text(), shown);
    QVERIFY(isBold(entry.captionLabel()));
    QCOMPARE(entry.textWidth, QFontMetrics(entry.captionLabel()->font()).horizontalAdvance(shown) + 40);
    QCOMPARE(entry.id, 12);
    QVERIFY(entry.countLabel->isHidden());
    QCOMPARE(entry.count, 0);
}

void TestWidgets::leftMenuReloads()
{
    GLeftMenu menu;
    menu.clear();
    for (const char *folder : {"Inbox", "R&D", "Archive"})
        menu.addItem(folder, false, 7);
    QCOMPARE(menu.minimumHeight(), 105);
    menu.addSpacer();
    menu.clear();
    menu.addItem("Only", true, 1);
    menu.addSpacer();
    menu.addSpacer();
    QLayout *layout = menu.layout();
    int spacers = 0;
    for (int i = 0; i < layout->count(); ++i) {
        if (layout->itemAt(i)->spacerItem() && layout->itemAt(i)->spacerItem()->sizePolicy().verticalPolicy()
                == QSizePolicy::Expanding)
            ++spacers;
    }
    QCOMPARE(spacers, 1);
    QVERIFY(layout->itemAt(layout->count() - 1)->spacerItem());
    QCOMPARE(layout->itemAt(layout->count() - 2)->widget(), menu.items.first());
}

void TestWidgets::filterSwitch()
{
    for (bool on : {true, false}) {
        GFilterButton button(on);
        QCOMPARE(button.type(), on ? GFilterButton::FilterOn : GFilterButton::FilterOff);
        QCOMPARE(button.switchLabel()->alignment(), on ? Qt::AlignRight : Qt::AlignLeft);
        QVERIFY(button.switchLabel()->styleSheet().contains(on ? "#64a148" : "#a14848"));
        QCOMPARE(button.captionLabel()->text(), QStringLiteral("Filter"));
        QVERIFY(isBold(button.captionLabel()));
    }

    // a form's generated code passes only the parent: the button is its child
    // (not a window of its own) and starts switched on
    QWidget form;
    auto *fromForm = new GFilterButton(&form);
    QCOMPARE(fromForm->parentWidget(), &form);
    QVERIFY(!fromForm->isWindow());
    QCOMPARE(fromForm->type(), GFilterButton::FilterOn);

    GLeftMenu menu;
    QSignalSpy switches(&menu, &GLeftMenu::filter_change);
    QSignalSpy opens(&menu, &GLeftMenu::filterClicked);
    menu.resize(220, 300);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(switches.count(), 0);   // nothing at construction

    GFilterButton *button = menu.filterButton();
    QTest::mouseClick(button->switchLabel(), Qt::LeftButton);
    QCOMPARE(switches.count(), 1);
    QCOMPARE(switches.last().at(0).toBool(), false);
    QCOMPARE(button->type(), GFilterButton::FilterOff);
    QTest::mouseClick(button->switchLabel(), Qt::LeftButton);
    QCOMPARE(switches.last().at(0).toBool(), true);
    QCOMPARE(opens.count(), 0);

    QTest::mouseClick(button->captionLabel(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(opens.count(), 1);
    QCOMPARE(switches.count(), 2);

    menu.setFilter(false);
    QCOMPARE(switches.count(), 3);
    QCOMPARE(switches.last().at(0).toBool(), false);

    // from the keyboard: a click does not give it the focus, Tab does; Space
    // flips the switch as a click on it does, Enter opens the filter as a
    // click on the caption does
    menu.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    menu.items.first()->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(button->switchLabel(), Qt::LeftButton);
    QCOMPARE(switches.count(), 4);
    QCOMPARE(QApplication::focusWidget(), menu.items.first());
    QTest::keyClick(menu.items.first(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(switches.count(), 5);
    QCOMPARE(switches.last().at(0).toBool(), false);
    QCOMPARE(button->type(), GFilterButton::FilterOff);
    QCOMPARE(opens.count(), 1);
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(opens.count(), 2);
    QCOMPARE(switches.count(), 5);
    QCOMPARE(QApplication::focusWidget(), button);
}

void TestWidgets::loginAndPasswordLooks()
{
    GLoginEdit login;
    QVERIFY(login.styleSheet().contains("padding-left:20px;"));
    login.setFailed(true);
    QVERIFY(login.isFailed());
    QVERIFY(login.styleSheet().contains("background: #f2d8d8;"));
    QVERIFY(login.styleSheet().contains("padding-left:20px;"));
    QLabel *icon = login.findChild<QLabel *>();
    QCOMPARE(image(icon->pixmap()), resource("login_icon_green.png"));
    login.setFailed(false);
    QVERIFY(login.styleSheet().contains("padding-left:25px;"));
    QVERIFY(!login.styleSheet().contains("#f2d8d8"));
    QCOMPARE(image(icon->pixmap()), resource("login_icon.png"));
    login.resize(150, 30);
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    QCOMPARE(icon->geometry(), QRect(QPoint(0, 0), QPoint(19, 29)));

    GPassEdit password;
    QCOMPARE(password.echoMode(), QLineEdit::Password);
    QVERIFY(password.toggleButton()->isHidden());
    password.setFailed(true);
    QVERIFY(password.styleSheet().contains("background: #f2d8d8;"));
    password.setFailed(false);
    QVERIFY(!password.styleSheet().contains("#f2d8d8"));
    password.on_btnSetPass_clicked();
    QCOMPARE(password.echoMode(), QLineEdit::Normal);
    QVERIFY(!password.isTextHidden());
    password.on_btnSetPass_clicked();
    QCOMPARE(password.echoMode(), QLineEdit::Password);
}

void TestWidgets::playPause()
{
    GPlayPause button;
    button.resize(16, 16);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicks(&button, &GPlayPause::clicked);
    QVERIFY(button.isPaused());
    QCOMPARE(image(button.pixmap()), resource("play.png"));

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.last().at(0).toBool(), false);   // playing now
    QCOMPARE(image(button.pixmap()), resource("pause.png"));

    button.setPause(true);
    button.setPause(true);   // already paused: reported all the same
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(clicks.last().at(0).toBool(), true);
    QCOMPARE(image(button.pixmap()), resource("play.png"));
}

void TestWidgets::magickLabel_data()
{
    QTest::addColumn<int>("extra");   // label width minus text width
    QTest::addColumn<QList<int>>("background");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("covered");

    QTest::newRow("fits") << 30 << QList<int>{0, 0, 0} << "255, 255, 255" << false;
    QTest::newRow("exactly as wide") << 0 << QList<int>{0, 0, 0} << "255, 255, 255" << false;
    QTest::newRow("too wide") << -1 << QList<int>{0, 0, 0} << "255, 255, 255" << true;
    QTest::newRow("own colour") << -20 << QList<int>{240, 240, 240} << "240, 240, 240" << true;
    QTest::newRow("black means white") << -20 << QList<int>{0, 0, 0} << "255, 255, 255" << true;
}

void TestWidgets::magickLabel()
{
    QFETCH(int, extra);
    QFETCH(QList<int>, background);
    QFETCH(QString, colour);
    QFETCH(bool, covered);

    GMagickLabel label;
    label.setText(QStringLiteral("Разработать логотип для кофейни"));
    label.setBackground(background.at(0), background.at(1), background.at(2));
    label.resize(label.fontMetrics().horizontalAdvance(label.text()) + extra, 20);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));

    const QString expected = "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(" + colour
        + ", 0), stop:0.71 rgba(" + colour + ", 0), stop:0.72 rgba(" + colour + ", 0), stop:1 rgba(" + colour
        + (covered ? ", 255));" : ", 0));");
    QCOMPARE(label.overlay()->styleSheet(), expected);
    QCOMPARE(label.overlay()->geometry(), label.rect());
}

// without "Trebuchet MS" the first installed stand-in draws the widgets
void TestWidgets::trebuchetSubstitute()
{
    const QStringList families = QFontDatabase::families();
    if (families.contains(QStringLiteral("Trebuchet MS")))
        QSKIP("Trebuchet MS is installed");
    QString expected;
    for (const QString &family : trebuchetSubstitutes()) {
        if (families.contains(family)) {
            expected = family;
            break;
        }
    }
    if (expected.isEmpty())
        QSKIP("none of the stand-ins is installed");
    GLeftMenuItem entry(QStringLiteral("Freelance"), false, 0);
    QCOMPARE(QFontInfo(entry.captionLabel()->font()).family(), expected);
    GToolMessage popup(GToolMessage::ProjectMessage);
    QCOMPARE(QFontInfo(popup.form()->lbText->font()).family(), expected);
}

// the program's catalogue translates the library's texts
void TestWidgets::translatedTexts()
{
    QVERIFY(TestSupport::installCatalogue());
    GTopMenu top;
    GLeftMenu left;
    GToolMessage projects(GToolMessage::ProjectMessage);
    GToolMessage messages(GToolMessage::PrivateMessage);
    TestSupport::removeCatalogue();

    QCOMPARE(top.items.at(1)->captionLabel()->text(), QString::fromUtf8("Личные сообщения"));
    QStringList captions;
    for (GLeftMenuItem *entry : left.items)
        captions << entry->caption();
    QCOMPARE(captions, QString::fromUtf8("Все|Фриланс|Конкурс|В офис").split('|'));
    QCOMPARE(left.filterButton()->captionLabel()->text(), QString::fromUtf8("Фильтр"));
    QCOMPARE(projects.form()->lbType->text(), QString::fromUtf8("Проект"));
    QCOMPARE(messages.form()->lbType->text(), QString::fromUtf8("Сообщение"));
    QCOMPARE(messages.form()->lbMark_all_to_read->text(), QString::fromUtf8("Отметить все как прочитанные"));
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
