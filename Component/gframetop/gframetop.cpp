/*
 * A style sheet draws the gradient and bottom line; the GFrameTop selector keeps child widgets
 * from inheriting it.
 */
#include "gframetop.h"

GFrameTop::GFrameTop(QWidget *parent)
    : QFrame(parent)
{
    setStyleSheet(QStringLiteral("GFrameTop {  border-bottom: 1px solid grey;  background-color: qlineargradient(spread:pad, "
                                 "x1:0, y1:0, x2:0, y2:1,  stop:0 rgba(255, 255, 255, 255), stop:1 rgba(240, 240, 240, 255)); }"));
}
