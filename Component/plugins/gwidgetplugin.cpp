/*
 * Implements the shared designer description of one widget from values given at construction. name
 * and includeFile return the stored class name and header. domXml builds the default form entry
 * from the class, the object name and the size. toolTip, whatsThis and icon return empty values
 * and isContainer returns false. initialize only sets the flag that isInitialized reports.
 */
#include "gwidgetplugin.h"

#include <QIcon>

// The header name is built by appending ".h" to folder, so "gtopmenu" gives "gtopmenu.h".
GWidgetPlugin::GWidgetPlugin(const QString &className, const QString &folder, const QString &objectName,
                             const QSize &size, QObject *parent)
    : QObject(parent)
    , m_className(className)
    // the header's own name: a form's generated code finds it through the
    // include folder of the installed library (include/gbwidgets/), or of
    // the library target inside this tree
    , m_header(folder + QLatin1String(".h"))
    , m_objectName(objectName)
    , m_size(size)
{
}

QString GWidgetPlugin::name() const
{
    return m_className;
}

QString GWidgetPlugin::group() const
{
    // The group name goes through tr, so the designer's palette section follows any installed
    // translation.
    return tr("Gigbell group");
}

QString GWidgetPlugin::toolTip() const
{
    return QString();
}

QString GWidgetPlugin::whatsThis() const
{
    return QString();
}

QIcon GWidgetPlugin::icon() const
{
    return QIcon();
}

QString GWidgetPlugin::includeFile() const
{
    return m_header;
}

bool GWidgetPlugin::isContainer() const
{
    // Returning false means the designer lets no other widget be dropped inside these widgets.
    return false;
}

void GWidgetPlugin::initialize(QDesignerFormEditorInterface *)
{
    m_initialized = true;
}

bool GWidgetPlugin::isInitialized() const
{
    return m_initialized;
}

QString GWidgetPlugin::domXml() const
{
    // The first arg fills %1 and %2 with the class and object names, and each following arg fills
    // the lowest placeholder left. For example, "GTopMenu", "topMenu" and 400 by 30 give width 400
    // and height 30.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect>\n"
                          "    <x>0</x>\n"
                          "    <y>0</y>\n"
                          "    <width>%3</width>\n"
                          "    <height>%4</height>\n"
                          "   </rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>")
        .arg(m_className, m_objectName)
        .arg(m_size.width())
        .arg(m_size.height());
}
