/*
 * Declares the base of every designer plugin in the library. It stores a class name, a header, an
 * object name and a default size, and answers every QDesignerCustomWidgetInterface query except
 * createWidget. createWidget stays pure in the interface, so the class is abstract and each
 * subclass must supply it.
 */
#ifndef GWIDGETPLUGIN_H
#define GWIDGETPLUGIN_H

#include <QObject>
#include <QSize>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// What every widget of the library tells the form designer; the subclasses
// only create their widget.
class GWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    // parent becomes the QObject owner; folder becomes the header name with ".h" added.
    GWidgetPlugin(const QString &className, const QString &folder, const QString &objectName, const QSize &size,
                  QObject *parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QIcon icon() const override;
    QString includeFile() const override;
    bool isContainer() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    bool isInitialized() const override;
    QString domXml() const override;

private:
    QString m_className;
    QString m_header;
    QString m_objectName;
    QSize m_size;
    // This stays false until the designer calls initialize, and is never reset.
    bool m_initialized = false;
};

#endif // GWIDGETPLUGIN_H
