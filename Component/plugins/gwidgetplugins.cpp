/*
 * Registers each widget of the library as a plug-in: every constructor hands GWidgetPlugin the
 * widget's class name, two lowercase identifiers and a default size, and every createWidget builds
 * a fresh widget of that class under the given parent. The constructors carry only data and the
 * factories only construction, so a new widget needs one more pair of this shape plus its
 * declaration in the header.
 */
#include "gwidgetplugins.h"

#include "gloginedit.h"
#include "gpassedit.h"
#include "gframe.h"
#include "gplaypause.h"
#include "gframetop.h"
#include "gtopmenu.h"
#include "gleftmenu.h"
#include "filterbutton.h"
#include "gmagicklabel.h"

// The two edit fields start at 100 by 22, the play-pause button at 16 by 16, and every other
// widget here at 100 by 100.
GLoginEditPlugin::GLoginEditPlugin(QObject *parent)
    : GWidgetPlugin(QStringLiteral("GLoginEdit"), QStringLiteral("gloginedit"), QStringLiteral("gloginedit"), QSize(100, 22), parent)
{
}

// The widget gets the given parent, so Qt deletes it with that parent; with a null parent the
// caller owns it.
QWidget *GLoginEditPlugin::createWidget(QWidget *parent)
{
    return new GLoginEdit(parent);
}

GPassEditPlugin::GPassEditPlugin(QObject *parent)
    : GWidgetPlugin(QStringLiteral("GPassEdit"), QStringLiteral("gpassedit"), QStringLiteral("gpassedit"), QSize(100, 22), parent)
{
}

QWidget *GPassEditPlugin::createWidget(QWidget *parent)
{
    return new GPassEdit(parent);
}

GFramePlugin::GFramePlugin(QObject *parent)
    : GWidgetPlugin(QStringLiteral("GFrame"), QStringLiteral("gframe"), QStringLiteral("gframe"), QSize(100, 100), parent)
{
}

QWidget *GFramePlugin::createWidget(QWidget *parent)
{
    return new GFrame(parent);
}

GPlayPausePlugin::GPlayPausePlugin(QObject *parent)
    : GWidgetPlugin(QStringLiteral("GPlayPause"), QStringLiteral("gplaypause"), QStringLiteral("gplaypause"), QSize(16, 16), parent)
{
}

QWidget *GPlayPausePlugin::createWidget(QWidget *parent)
{
    return new GPlayPause(parent);
}

GFrameTopPlugin::GFrameTopPlugin(QObject *parent)
    : GWidgetPlugin(QStringLiteral("GFrameTop"), QStringLiteral("gframetop"), QStringLiteral("gframetop"), QSize(100, 100), parent)
{
}

QWidget *GFrameTopPlugin::createWidget(QWidget *parent)
{
    return new GFrameTop(parent);
}

GTopMenuPlugin::GTopMenuPlugin(QObject *parent)
    : GWidgetPlugin(QStringLiteral("GTopMenu"), QStringLiteral("gtopmenu"), QStringLiteral("gtopmenu"), QSize(100, 100), parent)
{
}

QWidget *GTopMenuPlugin::createWidget(QWidget *parent)
{
    return new GTopMenu(parent);
}

GLeftMenuPlugin::GLeftMenuPlugin(QObject *parent)
    : GWidgetPlugin(QStringLiteral("GLeftMenu"), QStringLiteral("gleftmenu"), QStringLiteral("gleftmenu"), QSize(100, 100), parent)
{
}

QWidget *GLeftMenuPlugin::createWidget(QWidget *parent)
{
    return new GLeftMenu(parent);
}

// Unlike the other plug-ins, the two lowercase strings differ here: "filterbutton" then
// "gfilterbutton".
GFilterButtonPlugin::GFilterButtonPlugin(QObject *parent)
    : GWidgetPlugin(QStringLiteral("GFilterButton"), QStringLiteral("filterbutton"), QStringLiteral("gfilterbutton"), QSize(100, 100), parent)
{
}

QWidget *GFilterButtonPlugin::createWidget(QWidget *parent)
{
    // The only factory here that passes an argument of its own, true, ahead of the parent.
    return new GFilterButton(true, parent);
}

GMagickLabelPlugin::GMagickLabelPlugin(QObject *parent)
    : GWidgetPlugin(QStringLiteral("GMagickLabel"), QStringLiteral("gmagicklabel"), QStringLiteral("gmagicklabel"), QSize(100, 100), parent)
{
}

QWidget *GMagickLabelPlugin::createWidget(QWidget *parent)
{
    return new GMagickLabel(parent);
}
