#ifndef RUNTIMEDIR_H
#define RUNTIMEDIR_H

#include <QString>

// A directory private to the current user for lock files: the XDG runtime
// directory where there is one, the user's temporary directory otherwise.
QString userRuntimeDir();

#endif // RUNTIMEDIR_H
