/*
 * Runs external programs for the install tests and reads their output. run() wraps QProcess with a
 * timeout and gathers stdout, stderr and the exit code into a Result. cmakeInstall() and
 * linkedLibrary() call run() to install a build tree and to ask ldd where a binary's library
 * resolves. hasVisibleWindow() walks the X root window's children with xwininfo and xprop.
 */
#include "installsupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace InstallSupport {

Result run(const QString &program, const QStringList &arguments, int timeoutMs, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Result result;
    // On a timeout the process is killed and reaped, and a note starts errors before stderr is
    // appended.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.errors = QStringLiteral("%1 did not end in time\n").arg(program);
    }
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.errors += QString::fromLocal8Bit(process.readAllStandardError());
    // FailedToStart covers, for example, a program that cannot be found.
    if (process.error() == QProcess::FailedToStart)
        result.errors += process.errorString();
    // exitCode is set only for a normal exit with no process error; a crash, a kill or a failed
    // start leaves the Result default.
    if (process.exitStatus() == QProcess::NormalExit && process.error() == QProcess::UnknownError)
        result.exitCode = process.exitCode();
    return result;
}

QProcessEnvironment withoutLibraryPath()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Dropping the test's library path lets ldd resolve libraries as the binary would outside the
    // test environment.
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    return env;
}

Result cmakeInstall(const QString &buildDir, const QString &prefix, const QString &component)
{
    QStringList arguments{QStringLiteral("--install"), buildDir, QStringLiteral("--prefix"), prefix};
    if (!component.isEmpty())
        arguments << QStringLiteral("--component") << component;
    return run(QStringLiteral(CMAKE_COMMAND), arguments, 120000);
}

QString linkedLibrary(const QString &binary, const QString &soname)
{
    const Result ldd = run(QStringLiteral("ldd"), {binary}, 30000, withoutLibraryPath());
    // For soname "libfoo.so.1", the ldd line "libfoo.so.1 => /usr/lib/libfoo.so.1 (0x...)"
    // captures the path. A "not found" entry has no leading slash, so it gives no match and an
    // empty result.
    const QRegularExpression line(QRegularExpression::escape(soname) + QStringLiteral(" => (/\\S+)"));
    const QRegularExpressionMatch found = line.match(ldd.output);
    return found.hasMatch() ? QFileInfo(found.captured(1)).canonicalFilePath() : QString();
}

bool hasVisibleWindow(qint64 pid)
{
    const QString children = run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}).output;
    // Matches only the indented lines that begin with a window id, one for each child of the root
    // window.
    const QRegularExpression windowLine(QStringLiteral("^\\s+(0x[0-9a-f]+) "), QRegularExpression::MultilineOption);
    for (auto it = windowLine.globalMatch(children); it.hasNext();) {
        const QString id = it.next().captured(1);
        const QString owner = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_PID")}).output;
        // The comparison needs exactly "_NET_WM_PID(CARDINAL) = <pid>", so windows without that
        // property are skipped.
        if (owner.trimmed() != QStringLiteral("_NET_WM_PID(CARDINAL) = %1").arg(pid))
            continue;
        // "IsViewable" is the map state of a window that is actually shown.
        if (run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).output.contains(QLatin1String("IsViewable")))
            return true;
    }
    return false;
}

} // namespace InstallSupport
