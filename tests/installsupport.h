#ifndef INSTALLSUPPORT_H
#define INSTALLSUPPORT_H

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the tests of installed files share: running the installed programs
// and tools, and looking at what they show and load.
namespace InstallSupport {

// Runs a command to its end (bounded): its exit code and output.
struct Result
{
    int exitCode = -1;
    QString output;   // standard output
    QString errors;   // standard error, and why the command did not end well
    bool ok() const { return exitCode == 0; }
    QString all() const { return output + errors; }
};
Result run(const QString &program, const QStringList &arguments, int timeoutMs = 30000,
           const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());

// The environment without the build's library search path.
QProcessEnvironment withoutLibraryPath();

// Installs the build folder's files into a prefix, all of them or one
// install component's.
Result cmakeInstall(const QString &buildDir, const QString &prefix, const QString &component = QString());

// The file the dynamic linker takes for a library a binary needs (ldd,
// without the build's library search path); empty when it is not found.
QString linkedLibrary(const QString &binary, const QString &soname);

// Whether a top-level window of the process is on screen.
bool hasVisibleWindow(qint64 pid);

} // namespace InstallSupport

#endif // INSTALLSUPPORT_H
