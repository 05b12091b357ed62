/*
 * Builds a rounded "Filter" caption label with a small coloured switch label laid inside it at the
 * right, and turns mouse releases, keys and focus changes on them into the two signals. The button
 * takes no mouse events itself: it filters the events of both labels. A release on the switch
 * flips the state through setType, which repaints the switch through showType and emits
 * clicked_switch, while a release elsewhere on the caption emits clicked. Focus changes only
 * repaint the caption, whose paint event the filter uses to draw the focus ring.
 */
#include "filterbutton.h"

#include "itemlook.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

// A form's default: it delegates with on set to true, so the button starts as FilterOn.
GFilterButton::GFilterButton(QWidget *parent)
    : GFilterButton(true, parent)
{
}

GFilterButton::GFilterButton(bool on, QWidget *parent)
    : QWidget(parent)
    , m_type(on ? FilterOn : FilterOff)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(tr("Filter"), this);
    m_caption->setFont(ItemLook::font());
    ItemLook::setCaptionColour(m_caption, Qt::white);
    m_caption->setCursor(Qt::PointingHandCursor);
    m_caption->setStyleSheet(QStringLiteral(
        "border-top:1px solid #b9b9b9; border-left:1px solid #b9b9b9;border-bottom:1px solid #f9f9f9; border-right:1px "
        "solid #f9f9f9; border-radius:5px; background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 "
        "rgba(202, 202, 202, 255), stop:1 rgba(160, 160, 160, 255)); padding:0px 5px;"));
    layout->addWidget(m_caption);

    // The switch's layout is set on the caption label itself, so the switch is drawn inside the
    // caption; the expanding spacer pushes it to the right edge.
    auto *switchLayout = new QHBoxLayout(m_caption);
    switchLayout->setContentsMargins(5, 5, 5, 5);
    switchLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_switch = new QLabel(m_caption);
    m_switch->setPixmap(QPixmap(QStringLiteral(":/image/image/filter_button.png")));
    // A fixed 30-pixel width with at least 13 of height; the alignment chosen in showType places
    // the switch image at one end of that width.
    m_switch->setMinimumWidth(30);
    m_switch->setMaximumWidth(30);
    m_switch->setMinimumHeight(13);
    m_switch->setCursor(Qt::PointingHandCursor);
    switchLayout->addWidget(m_switch);

    // Fixed at 27 pixels high, whatever room the surrounding layout offers.
    setMinimumHeight(27);
    setMaximumHeight(27);
    setFocusPolicy(Qt::TabFocus);
    // Both labels route their events here; without this neither a click nor the focus ring would
    // work.
    m_caption->installEventFilter(this);
    m_switch->installEventFilter(this);
    showType();   // the constructor reports nothing
}

void GFilterButton::showType()
{
    if (m_type == FilterOn) {
        m_switch->setStyleSheet(QStringLiteral("border:1px solid #64a148;border-radius:4px;background-color: rgb(116, 187, "
                                               "84);padding:0px 0px"));
        // On: the image sits at the right end of a green switch; off: at the left end of a red
        // one.
        m_switch->setAlignment(Qt::AlignRight);
    } else {
        m_switch->setStyleSheet(QStringLiteral("border:1px solid #a14848;border-radius:4px;background-color: rgb(187, 84, "
                                               "84);padding:0px 0px"));
        m_switch->setAlignment(Qt::AlignLeft);
    }
}

void GFilterButton::setType(GFilterButton::Type type)
{
    m_type = type;
    showType();
    // Emitted on every call, even when the type is unchanged, so setFilter(true) on a button that
    // is already on still reports true.
    emit clicked_switch(m_type == FilterOn);
}

void GFilterButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        // Space flips the state just as a release on the switch does, signal included.
        setType(m_type == FilterOn ? FilterOff : FilterOn);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        break;
    default:
        // Other keys, Tab among them, go on to QWidget.
        QWidget::keyPressEvent(event);
    }
}

void GFilterButton::focusInEvent(QFocusEvent *event)
{
    // Only a repaint: the ring itself is drawn by eventFilter when the caption paints while the
    // button has focus.
    m_caption->update();
    QWidget::focusInEvent(event);
}

void GFilterButton::focusOutEvent(QFocusEvent *event)
{
    m_caption->update();
    QWidget::focusOutEvent(event);
}

bool GFilterButton::eventFilter(QObject *watched, QEvent *event)
{
    // the keyboard's focus: the menus' thin green ring over the caption's
    // rounded edge
    if (watched == m_caption && event->type() == QEvent::Paint && hasFocus())
        ItemLook::paintFocusRing(m_caption, 5);
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_switch) {
            setType(m_type == FilterOn ? FilterOff : FilterOn);
            // Consumed, so the caption, which is the switch's parent, never sees this release and
            // clicked is not emitted as well.
            return true;
        }
        if (watched == m_caption) {
            emit clicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
