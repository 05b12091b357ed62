/*
 * Registers the library's widgets with the form designer. The constructor creates one plugin
 * object per widget as a child of the collection, so each is deleted with it. customWidgets then
 * hands that list over unchanged. A C-linkage function also exports a fixed verification string.
 */
#include "gcomponents.h"

#include "gwidgetplugins.h"

#include <QCoreApplication>
#include <QTranslator>

GComponents::GComponents(QObject *parent)
    : QObject(parent)
{
    // a catalogue of the collection's own, if the resources hold one
    QTranslator translator;
    if (translator.load(QStringLiteral(":/translator/component.qm")))
        QCoreApplication::installTranslator(&translator);

    auto *magickLabel = new GMagickLabelPlugin(this);
    auto *filterButton = new GFilterButtonPlugin(this);
    auto *leftMenu = new GLeftMenuPlugin(this);
    auto *topMenu = new GTopMenuPlugin(this);
    auto *frameTop = new GFrameTopPlugin(this);
    auto *playPause = new GPlayPausePlugin(this);
    auto *frame = new GFramePlugin(this);
    auto *passEdit = new GPassEditPlugin(this);
    auto *loginEdit = new GLoginEditPlugin(this);
    // The list order, the reverse of creation, is the order the designer receives.
    m_widgets << loginEdit << passEdit << frame << playPause << frameTop << topMenu << leftMenu << filterButton
              << magickLabel;
}

QList<QDesignerCustomWidgetInterface *> GComponents::customWidgets() const
{
    return m_widgets;
}

// for tools that still ask for the old verification record
extern "C" Q_DECL_EXPORT const char *qt_plugin_query_verification_data()
{
    return "pattern=QT_PLUGIN_VERIFICATION_DATA\nversion=4.7.3\ndebug=false\nbuildkey=Windows mingw release full-config";
}
