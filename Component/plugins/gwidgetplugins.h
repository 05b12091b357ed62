/*
 * Declares nine plug-in classes, each deriving from GWidgetPlugin and overriding only
 * createWidget, with Q_OBJECT in each so moc generates its meta-object code.
 */
#ifndef GWIDGETPLUGINS_H
#define GWIDGETPLUGINS_H

#include "gwidgetplugin.h"

// One designer plug-in per widget of the library.

class GLoginEditPlugin : public GWidgetPlugin
{
    Q_OBJECT
public:
    // Explicit, so a bare QObject pointer never converts into a plug-in by accident; the parent
    // defaults to none.
    explicit GLoginEditPlugin(QObject *parent = nullptr);
    // Override makes the compiler reject a signature that drifts from the base class's virtual.
    QWidget *createWidget(QWidget *parent) override;
};

class GPassEditPlugin : public GWidgetPlugin
{
    Q_OBJECT
public:
    explicit GPassEditPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class GFramePlugin : public GWidgetPlugin
{
    Q_OBJECT
public:
    explicit GFramePlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class GPlayPausePlugin : public GWidgetPlugin
{
    Q_OBJECT
public:
    explicit GPlayPausePlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class GFrameTopPlugin : public GWidgetPlugin
{
    Q_OBJECT
public:
    explicit GFrameTopPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class GTopMenuPlugin : public GWidgetPlugin
{
    Q_OBJECT
public:
    explicit GTopMenuPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class GLeftMenuPlugin : public GWidgetPlugin
{
    Q_OBJECT
public:
    explicit GLeftMenuPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class GFilterButtonPlugin : public GWidgetPlugin
{
    Q_OBJECT
public:
    explicit GFilterButtonPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

class GMagickLabelPlugin : public GWidgetPlugin
{
    Q_OBJECT
public:
    explicit GMagickLabelPlugin(QObject *parent = nullptr);
    QWidget *createWidget(QWidget *parent) override;
};

#endif // GWIDGETPLUGINS_H
