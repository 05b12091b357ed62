/*
 * Declares the collection the designer loads: Q_PLUGIN_METADATA names the collection interface and
 * the JSON file, and Q_INTERFACES lets qobject_cast reach that interface.
 */
#ifndef GCOMPONENTS_H
#define GCOMPONENTS_H

#include <QList>
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

// The library as a widget collection for the form designer.
class GComponents : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface" FILE "gcomponents.json")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit GComponents(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
    // These plugin objects are QObject children of the collection, not owned through this list.
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};

#endif // GCOMPONENTS_H
