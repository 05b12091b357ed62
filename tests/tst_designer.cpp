/*
 * Loads the built widget library as a Designer plug-in and checks what the form designer reads
 * from it. There must be one collection object offering nine widgets in a fixed order, each with
 * its name, group, header, XML template and default size. Each widget must also create an object
 * of its own class under a given parent. A second test resolves the plug-in's verification entry
 * point directly and compares the text it returns.
 */
#include "filterbutton.h"

#include <QLibrary>
#include <QPluginLoader>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// The widget library as the form designer sees it: loaded as a plug-in.
class TestDesigner : public QObject
{
    Q_OBJECT

private slots:
    void collection();
    void verificationData();
};

void TestDesigner::collection()
{
    QPluginLoader loader(QStringLiteral(GBWIDGETS_FILE));
    QObject *instance = loader.instance();
    QVERIFY2(instance, qPrintable(loader.errorString()));
    // A second instance() call must return the same object, so the loader holds a single
    // collection.
    QCOMPARE(loader.instance(), instance);   // one collection object
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(instance);
    QVERIFY(collection);

    // One row per widget in the order customWidgets() returns them: class name, header base name,
    // object name in the XML template, and the default geometry size.
    struct Expected
    {
        const char *name;
        const char *folder;
        const char *object;
        int width;
        int height;
    };
    // Only GFilterButton has a header name that is not its class name in lower case.
    const Expected expected[] = {
        {"GLoginEdit", "gloginedit", "gloginedit", 100, 22},
        {"GPassEdit", "gpassedit", "gpassedit", 100, 22},
        {"GFrame", "gframe", "gframe", 100, 100},
        {"GPlayPause", "gplaypause", "gplaypause", 16, 16},
        {"GFrameTop", "gframetop", "gframetop", 100, 100},
        {"GTopMenu", "gtopmenu", "gtopmenu", 100, 100},
        {"GLeftMenu", "gleftmenu", "gleftmenu", 100, 100},
        {"GFilterButton", "filterbutton", "gfilterbutton", 100, 100},
        {"GMagickLabel", "gmagicklabel", "gmagicklabel", 100, 100},
    };
    const QList<QDesignerCustomWidgetInterface *> widgets = collection->customWidgets();
    // Exactly nine, so the loop can index widgets and expected by the same i.
    QCOMPARE(widgets.size(), 9);
    for (int i = 0; i < 9; ++i) {
        QDesignerCustomWidgetInterface *widget = widgets.at(i);
        const Expected &e = expected[i];
        QCOMPARE(widget->name(), QString(e.name));
        QCOMPARE(widget->group(), QStringLiteral("Gigbell group"));
        // a form's generated code includes the header by its own name, which
        // the library installs into its include folder
        QCOMPARE(widget->includeFile(), QString("%1.h").arg(e.folder));
        // GBWIDGETS_PUBLIC_HEADERS is a space-separated list of header names, and each widget's
        // header must be one of them.
        QVERIFY(QString(GBWIDGETS_PUBLIC_HEADERS).split(QLatin1Char(' ')).contains(widget->includeFile()));
        QVERIFY(!widget->isContainer());
        QVERIFY(widget->toolTip().isEmpty() && widget->whatsThis().isEmpty() && widget->icon().isNull());
        // The whole template is compared: class and object name fill %1 and %2, width and height
        // %3 and %4; GPlayPause, for example, gives 16 and 16.
        QCOMPARE(widget->domXml(),
                 QString("<ui language=\"c++\">\n <widget class=\"%1\" name=\"%2\">\n  <property name=\"geometry\">\n"
                         "   <rect>\n    <x>0</x>\n    <y>0</y>\n    <width>%3</width>\n    <height>%4</height>\n"
                         "   </rect>\n  </property>\n </widget>\n</ui>")
                     .arg(e.name, e.object)
                     .arg(e.width)
                     .arg(e.height));
        // initialize must switch isInitialized from false to true; a null form editor is passed.
        QVERIFY(!widget->isInitialized());
        widget->initialize(nullptr);
        QVERIFY(widget->isInitialized());

        QWidget parent;
        QWidget *created = widget->createWidget(&parent);
        QVERIFY(created);
        // The created widget must be of the named class and a child of parent, which deletes it
        // when parent leaves scope at the end of each pass.
        QCOMPARE(created->metaObject()->className(), e.name);
        QCOMPARE(created->parentWidget(), &parent);
        // A GFilterButton must start with type FilterOn.
        if (auto *filter = qobject_cast<GFilterButton *>(created))
            QCOMPARE(filter->type(), GFilterButton::FilterOn);
    }
}

void TestDesigner::verificationData()
{
    QLibrary library(QStringLiteral(GBWIDGETS_FILE));
    QVERIFY(library.load());
    using Query = const char *(*)();
    // Resolved by its symbol name and called as a function that returns a C string.
    auto query = reinterpret_cast<Query>(library.resolve("qt_plugin_query_verification_data"));
    QVERIFY(query);
    QCOMPARE(QByteArray(query()),
             QByteArray("pattern=QT_PLUGIN_VERIFICATION_DATA\nversion=4.7.3\ndebug=false\n"
                        "buildkey=Windows mingw release full-config"));
}

// QTEST_MAIN makes a full application object, which createWidget needs to make widgets.
QTEST_MAIN(TestDesigner)
#include "tst_designer.moc"
