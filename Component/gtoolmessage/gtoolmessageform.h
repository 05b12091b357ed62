/*
 * Builds the pop-up's widget tree by hand, in the shape of a designer-generated form. setupUi
 * creates every child under the given form and fixes the form at 320 by 129 pixels with a white
 * style sheet. It stacks widget_center over a 2 px spacer and a 3 px green strip, and then calls
 * retranslateUi for the captions. The public pointers are how the owning widget reaches the labels
 * afterwards, so setupUi must run once before any of them is touched. retranslateUi only sets
 * texts, so calling it again also puts lbTitle back to its placeholder.
 */
#ifndef GTOOLMESSAGEFORM_H
#define GTOOLMESSAGEFORM_H

#include "gmagicklabel.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

// This wraps Ui in Qt's own namespace when Qt is configured with one, and expands to nothing
// otherwise; QT_END_NAMESPACE below closes it.
QT_BEGIN_NAMESPACE

namespace Ui {

// The pop-up's form: header with title, kind badge and close cross; the
// text; footer with "Mark all to read" and the two paging buttons.
class GToolMessage
{
public:
    // The form's top-level layout has no margins or spacing, so widget_center, the spacer and the
    // bottom strip fill the full 320 by 129.
    QVBoxLayout *verticalLayout;
    QWidget *widget_center;
    QVBoxLayout *verticalLayout_2;
    QWidget *widget;
    QGridLayout *gridLayout;
    QWidget *widget_3;
    QGridLayout *gridLayout_2;
    GMagickLabel *lbTitle;
    QLabel *lbType;
    QLabel *lbClose;
    QTextEdit *lbText;
    QWidget *widget_2;
    QGridLayout *gridLayout_3;
    QVBoxLayout *verticalLayout_3;
    QLabel *lbMark_all_to_read;
    QLabel *lbLeft;
    QWidget *widget_right;
    QGridLayout *gridLayout_4;
    QLabel *label_6;
    QLabel *lbCount;
    QWidget *widget_bottom;

    void setupUi(QWidget *form)
    {
        const QString white = QStringLiteral("background-color: rgb(255, 255, 255);\nborder:1px solid #ffffff;");
        // A radius of 13 on the 27 px paging buttons rounds their ends almost fully, since half of
        // 27 is 13.5.
        const QString roundGreen = QStringLiteral(
            "border:1px solid #aec8a2;\nbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 "
            "rgba(129, 205, 95, 255), stop:1 rgba(104, 174, 73, 255));\nborder-radius:13px;");
        // A style sheet without selectors cascades to children, so the labels inside widget_right
        // get this to stop each of them drawing roundGreen's gradient and border a second time.
        const QString transparent = QStringLiteral("border:0px;\nborder-radius:0px;\nbackground-color:transparent;");

        form->setObjectName(QStringLiteral("GToolMessage"));
        // Equal minimum and maximum sizes fix the form at 320 by 129, and layouts cannot stretch
        // or shrink it.
        form->setMinimumSize(320, 129);
        form->setMaximumSize(320, 129);
        form->resize(320, 129);
        // This sheet cascades too, so every child without a sheet of its own, lbText included,
        // gets the white background and the white 1 px border.
        form->setStyleSheet(white);

        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        widget_center = new QWidget(form);
        widget_center->setObjectName(QStringLiteral("widget_center"));
        widget_center->setStyleSheet(white);
        // 3 + header 30 + text 60 + footer 27 + 3 = the 124 px the window leaves
        // for widget_center: the style's default margins and spacing would not fit
        verticalLayout_2 = new QVBoxLayout(widget_center);
        verticalLayout_2->setSpacing(0);
        verticalLayout_2->setContentsMargins(8, 3, 8, 3);

        widget = new QWidget(widget_center);
        widget->setObjectName(QStringLiteral("widget"));
        // This caps the header row at 40 px, while widget_3 inside it asks for at least 30.
        widget->setMaximumHeight(40);
        gridLayout = new QGridLayout(widget);
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);

        widget_3 = new QWidget(widget);
        widget_3->setObjectName(QStringLiteral("widget_3"));
        widget_3->setMinimumHeight(30);
        gridLayout_2 = new QGridLayout(widget_3);
        // the title starts where the text's first letter does
        gridLayout_2->setContentsMargins(5, 0, 0, 0);

        lbTitle = new GMagickLabel(widget_3);
        lbTitle->setObjectName(QStringLiteral("lbTitle"));
        // A minimum of 150 keeps room for the title, even when the spacer beside it claims the
        // free width.
        lbTitle->setMinimumWidth(150);
        lbTitle->setFont(QFont(QStringLiteral("Trebuchet MS"), 10));
        QPalette titlePalette = lbTitle->palette();
        // All three colour groups are set, so the title keeps its blue while the window is
        // inactive and turns grey only when disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            titlePalette.setColor(group, QPalette::WindowText,
                                  group == QPalette::Disabled ? QColor(120, 120, 120) : QColor(2, 107, 187));
            titlePalette.setColor(group, QPalette::Button, Qt::white);
            titlePalette.setColor(group, QPalette::Base, Qt::white);
            titlePalette.setColor(group, QPalette::Window, Qt::white);
        }
        lbTitle->setPalette(titlePalette);
        lbTitle->setCursor(Qt::PointingHandCursor);
        // Columns 0 and 1 stay empty and take no width. The layout is then title at 2, expanding
        // spacer at 3, badge at 4, a fixed 10 px gap at 5 and the cross at 6, which pushes the
        // badge and the cross to the right edge.
        gridLayout_2->addWidget(lbTitle, 0, 2);
        gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);

        lbType = new QLabel(widget_3);
        lbType->setObjectName(QStringLiteral("lbType"));
        lbType->setMinimumHeight(16);
        // With a minimum height of 16, the maximum of 75 by 16 pins the badge's height to exactly
        // 16.
        lbType->setMaximumSize(75, 16);
        lbType->setFont(QFont(QStringLiteral("Trebuchet MS"), 9));
        QPalette typePalette = lbType->palette();
        typePalette.setColor(QPalette::All, QPalette::WindowText, Qt::white);
        lbType->setPalette(typePalette);
        lbType->setStyleSheet(QStringLiteral("border:1px solid #74bb54;\nbackground-color: rgb(116, 187, 84);\n"
                                             "border-radius:2px;\npadding:2px;"));
        lbType->setAlignment(Qt::AlignCenter);
        gridLayout_2->addWidget(lbType, 0, 4);
        gridLayout_2->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 5);

        lbClose = new QLabel(widget_3);
        lbClose->setObjectName(QStringLiteral("lbClose"));
        // The cross is fixed at 11 by 11, the size of the close pixmap area, so the grid cannot
        // stretch its click target.
        lbClose->setFixedSize(11, 11);
        lbClose->setPixmap(QPixmap(QStringLiteral(":/image/image/close.png")));
        lbClose->setCursor(Qt::PointingHandCursor);
        gridLayout_2->addWidget(lbClose, 0, 6);
        gridLayout->addWidget(widget_3, 0, 0);
        verticalLayout_2->addWidget(widget);

        lbText = new QTextEdit(widget_center);
        lbText->setObjectName(QStringLiteral("lbText"));
        // The 60 px here is the text's share of the 124 px sum above. With the scroll bar off, the
        // box never widens or grows to fit longer text.
        lbText->setFixedHeight(60);
        lbText->setFont(QFont(QStringLiteral("Trebuchet MS"), 8));
        QPalette textPalette = lbText->palette();
        textPalette.setColor(QPalette::All, QPalette::Text, QColor(102, 102, 102));
        lbText->setPalette(textPalette);
        lbText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lbText->setReadOnly(true);
        lbText->setTextInteractionFlags(Qt::NoTextInteraction);
        // The cursor is set on the viewport, the part that actually receives the mouse, so the
        // text shows an arrow rather than an I-beam.
        lbText->viewport()->setCursor(Qt::ArrowCursor);
        verticalLayout_2->addWidget(lbText);

        widget_2 = new QWidget(widget_center);
        widget_2->setObjectName(QStringLiteral("widget_2"));
        widget_2->setMinimumWidth(40);
        widget_2->setMaximumHeight(40);
        gridLayout_3 = new QGridLayout(widget_2);
        gridLayout_3->setContentsMargins(5, 0, 0, 0);
        gridLayout_3->setHorizontalSpacing(6);
        gridLayout_3->setVerticalSpacing(0);
        // This layout is created without a parent; addLayout below makes gridLayout_3 its owner.
        verticalLayout_3 = new QVBoxLayout;
        lbMark_all_to_read = new QLabel(widget_2);
        lbMark_all_to_read->setObjectName(QStringLiteral("lbMark_all_to_read"));
        lbMark_all_to_read->setMaximumHeight(20);
        QPalette markPalette = lbMark_all_to_read->palette();
        markPalette.setColor(QPalette::All, QPalette::WindowText, QColor(153, 153, 153));
        lbMark_all_to_read->setPalette(markPalette);
        lbMark_all_to_read->setFont(QFont(QStringLiteral("Trebuchet MS"), 9));
        lbMark_all_to_read->setCursor(Qt::PointingHandCursor);
        // The dotted bottom border underlines the caption so that it reads like a link.
        lbMark_all_to_read->setStyleSheet(QStringLiteral("border-bottom: 1px dotted #999999;"));
        verticalLayout_3->addWidget(lbMark_all_to_read);
        gridLayout_3->addLayout(verticalLayout_3, 0, 0);
        // Column 1 is left empty, so the expanding spacer in column 2 pushes the left button
        // (column 3) and the right widget (column 4) to the right edge.
        gridLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);

        lbLeft = new QLabel(widget_2);
        lbLeft->setObjectName(QStringLiteral("lbLeft"));
        // The 27 px square matches the footer's 27 in the height sum, and widget_right below is
        // held to the same height.
        lbLeft->setFixedSize(27, 27);
        lbLeft->setPixmap(QPixmap(QStringLiteral(":/image/image/arow_left.png")));
        lbLeft->setAlignment(Qt::AlignCenter);
        lbLeft->setCursor(Qt::PointingHandCursor);
        lbLeft->setStyleSheet(roundGreen);
        gridLayout_3->addWidget(lbLeft, 0, 3);

        widget_right = new QWidget(widget_2);
        widget_right->setObjectName(QStringLiteral("widget_right"));
        widget_right->setMinimumSize(40, 27);
        widget_right->setMaximumHeight(27);
        widget_right->setCursor(Qt::PointingHandCursor);
        // This makes widget_right paint the green from its style sheet behind the arrow and the
        // count.
        widget_right->setAttribute(Qt::WA_StyledBackground);
        widget_right->setStyleSheet(roundGreen);
        gridLayout_4 = new QGridLayout(widget_right);
        gridLayout_4->setContentsMargins(0, 0, 0, 0);
        label_6 = new QLabel(widget_right);
        label_6->setObjectName(QStringLiteral("label_6"));
        label_6->setMinimumWidth(25);
        label_6->setStyleSheet(transparent);
        label_6->setPixmap(QPixmap(QStringLiteral(":/image/image/arow_right.png")));
        label_6->setAlignment(Qt::AlignCenter);
        label_6->setWordWrap(false);
        gridLayout_4->addWidget(label_6, 0, 1);
        lbCount = new QLabel(widget_right);
        lbCount->setObjectName(QStringLiteral("lbCount"));
        lbCount->setMinimumWidth(25);
        lbCount->setFont(QFont(QStringLiteral("Arial")));
        QPalette countPalette = lbCount->palette();
        countPalette.setColor(QPalette::All, QPalette::WindowText, Qt::white);
        lbCount->setPalette(countPalette);
        lbCount->setStyleSheet(transparent);
        gridLayout_4->addWidget(lbCount, 0, 2);
        gridLayout_3->addWidget(widget_right, 0, 4);
        verticalLayout_2->addWidget(widget_2);

        verticalLayout->addWidget(widget_center);
        // 129 - 2 for this spacer - 3 for widget_bottom leaves the 124 px that widget_center's
        // margins and rows are sized to.
        verticalLayout->addItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));
        widget_bottom = new QWidget(form);
        widget_bottom->setObjectName(QStringLiteral("widget_bottom"));
        widget_bottom->setFixedHeight(3);
        // The strip uses the badge's green, rgb(116, 187, 84), with the inherited white border and
        // rounding switched off.
        widget_bottom->setStyleSheet(QStringLiteral("background-color: rgb(116, 187, 84);\nborder:0px;\nborder-radius:0px;"));
        verticalLayout->addWidget(widget_bottom);

        // This runs last, once every label it writes to exists.
        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        // Every text uses the context "GToolMessage", so a translation catalogue has to file its
        // entries under that name.
        form->setWindowTitle(QCoreApplication::translate("GToolMessage", "Form"));
        lbTitle->setText(QCoreApplication::translate("GToolMessage", "TextLabel"));
        lbType->setText(QCoreApplication::translate("GToolMessage", "Message"));
        lbMark_all_to_read->setText(QCoreApplication::translate("GToolMessage", "Mark all to read"));
    }
};

} // namespace Ui

QT_END_NAMESPACE

#endif // GTOOLMESSAGEFORM_H
