// Renders every widget of the library into PNG files, for looking at them:
//   widget-gallery <folder>

#include "filterbutton.h"
#include "gframe.h"
#include "gframetop.h"
#include "gleftmenu.h"
#include "gleftmenuitem.h"
#include "gloginedit.h"
#include "gmagicklabel.h"
#include "gpassedit.h"
#include "gplaypause.h"
#include "gtoolmessage.h"
#include "gtopmenu.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Output prefix with a trailing slash, set in main before the first save; each picture is written
// as this prefix plus its name plus .png.
QString folder;

// Shows the widget and runs pending events so it is laid out and painted before grab() renders it;
// with folder "out/" and name "popup" the file is out/popup.png.
void save(QWidget *widget, const QString &name)
{
    widget->show();
    QApplication::processEvents();
    widget->grab().save(folder + name + QStringLiteral(".png"));
}

// Puts content into a new parentless widget filled with grey 245,245,245 and 12-pixel margins,
// sized width by height, so every picture has the same background; the layout reparents content
// into it.
QWidget *panel(QWidget *content, int width, int height)
{
    auto *frame = new QWidget;
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(245, 245, 245));
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(content);
    frame->resize(width, height);
    return frame;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: widget-gallery <folder>\n");
        return 2;
    }
    // Decoded with the local 8-bit encoding and given its slash once, so names are simply
    // appended.
    folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');

    GToolMessage popup(GToolMessage::ProjectMessage);
    GToolMessageItem first;
    first.id = 1;
    first.title = QStringLiteral("Разработать логотип \"Колокольчик\" \u2013 срочно");
    first.text = QStringLiteral("Нужен опытный исполнитель.<br>Сроки сжатые, оплата поэтапная.<br><b>Бюджет: 15 000 р.</b>");
    // The copy keeps the first item's text; only its id and title change.
    GToolMessageItem second = first;
    second.id = 2;
    second.title = QStringLiteral("Вёрстка лендинга");
    popup.addItem(first);
    popup.addItem(second);
    popup.loadItem(0);
    popup.startShow();
    popup.setHidePop(false);
    save(&popup, QStringLiteral("popup"));

    // a title too long for the window fades out and is whole in the tool tip
    GToolMessage longTitle(GToolMessage::ProjectMessage);
    GToolMessageItem wordy = first;
    wordy.title = QStringLiteral("Разработать логотип и фирменный стиль для сети кофеен &laquo;Колокольчик&raquo; "
                                 "в Санкт-Петербурге и Ленинградской области");
    longTitle.addItem(wordy);
    longTitle.addItem(second);
    longTitle.loadItem(0);
    longTitle.startShow();
    longTitle.setHidePop(false);
    save(&longTitle, QStringLiteral("popup-long-title"));
    // The title label is found by object name and the tip shown 20 pixels in, just below it; after
    // events run, the loop saves any visible top-level window inheriting QTipLabel, the window Qt
    // uses for tool tips.
    QLabel *title = longTitle.findChild<QLabel *>(QStringLiteral("lbTitle"));
    QToolTip::showText(title->mapToGlobal(QPoint(20, title->height())), title->toolTip(), title);
    QApplication::processEvents();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel") && window->isVisible())
            window->grab().save(folder + QStringLiteral("popup-long-title-tooltip.png"));
    }
    QToolTip::hideText();

    GTopMenu top;
    save(panel(&top, 420, 60), QStringLiteral("top-menu"));

    GLeftMenu left;
    // The second item gets a count of 12 and its count label is filled and shown by hand; that
    // label's text colour is printed as a colour name.
    left.items.at(1)->count = 12;
    left.items.at(1)->countLabel->setText(QStringLiteral("12"));
    left.items.at(1)->countLabel->show();
    std::printf("badge text colour %s\n", qPrintable(left.items.at(1)->countLabel->palette().color(QPalette::WindowText).name()));
    save(panel(&left, 200, 260), QStringLiteral("left-menu-projects"));

    GLeftMenu folders;
    // After loadPrivateMessage the second item's count label gets 3 and is shown.
    folders.loadPrivateMessage();
    folders.items.at(1)->countLabel->setText(QStringLiteral("3"));
    folders.items.at(1)->countLabel->show();
    save(panel(&folders, 200, 260), QStringLiteral("left-menu-folders"));

    // The same button captured once constructed with true and once with false.
    GFilterButton on(true);
    save(panel(&on, 180, 50), QStringLiteral("filter-on"));
    GFilterButton off(false);
    save(panel(&off, 180, 50), QStringLiteral("filter-off"));

    // Rows: plain fields, fields with setFailed(true), two play-pause buttons, and the fading
    // label across columns 1 and 2; the layout parents every widget to edits.
    auto *edits = new QWidget;
    auto *grid = new QGridLayout(edits);
    auto *login = new GLoginEdit;
    login->setText(QStringLiteral("ivanov"));
    auto *password = new GPassEdit;
    password->setText(QStringLiteral("secret"));
    auto *failedLogin = new GLoginEdit;
    failedLogin->setText(QStringLiteral("ivanov"));
    failedLogin->setFailed(true);
    auto *failedPassword = new GPassEdit;
    failedPassword->setText(QStringLiteral("secret"));
    failedPassword->setFailed(true);
    grid->addWidget(new QLabel(QStringLiteral("normal")), 0, 0);
    grid->addWidget(login, 0, 1);
    grid->addWidget(password, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("failed")), 1, 0);
    grid->addWidget(failedLogin, 1, 1);
    grid->addWidget(failedPassword, 1, 2);
    auto *play = new GPlayPause;
    auto *pause = new GPlayPause;
    // One button is left at its default and the other turned with setPause(false), so both states
    // show.
    pause->setPause(false);
    grid->addWidget(play, 2, 1);
    grid->addWidget(pause, 2, 2);
    auto *fading = new GMagickLabel;
    fading->setText(QStringLiteral("Очень длинное название проекта, которое не помещается"));
    // The fixed width of 220 is narrower than the text, and the background given matches the
    // panel's grey.
    fading->setFixedWidth(220);
    fading->setBackground(245, 245, 245);
    grid->addWidget(fading, 3, 1, 1, 2);
    save(panel(edits, 420, 170), QStringLiteral("edits"));

    auto *frames = new QWidget;
    auto *framesLayout = new QVBoxLayout(frames);
    auto *frameTop = new GFrameTop;
    frameTop->setMinimumHeight(40);
    auto *frame = new GFrame;
    frame->setMinimumHeight(80);
    framesLayout->addWidget(frameTop);
    framesLayout->addWidget(frame);
    save(panel(frames, 300, 170), QStringLiteral("frames"));
    return 0;
}
