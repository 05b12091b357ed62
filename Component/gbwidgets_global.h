/*
 * Exports symbols when built with GBWIDGETS_LIBRARY defined, imports them elsewhere.
 */
#ifndef GBWIDGETS_GLOBAL_H
#define GBWIDGETS_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(GBWIDGETS_LIBRARY)
#define GBWIDGETS_EXPORT Q_DECL_EXPORT
#else
#define GBWIDGETS_EXPORT Q_DECL_IMPORT
#endif

#endif // GBWIDGETS_GLOBAL_H
