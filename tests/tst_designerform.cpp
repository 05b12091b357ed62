/*
 * Installs the widget library into a temporary prefix in three separate components, then uses it
 * as another project would. The plug-in test must pass first: it records each widget's header name
 * in m_includeFiles. The build test then needs these names, and it sets m_example for the run
 * test. Any program started is killed in cleanup after each test.
 */
#include "installsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

// The widget library as another project uses it: installed into a temporary
// prefix as its packages split it (library, development files, Designer
// plug-in), the form of examples/designer-form saved the way Designer saves
// it with the installed plug-in, the example built against that prefix alone
// and started from there.
class TestDesignerForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pluginNamesInstalledHeaders();
    void exampleBuildsAgainstThePrefix();
    void exampleShowsItsWindow();
    void pkgConfigPointsIntoThePrefix();

private:
    QString prefixPath(const QString &relative) const { return m_prefix.filePath(relative); }
    QString installedLibrary() const;
    // the form with every custom widget's header as the plug-in names it
    bool writeFormAsDesignerSavesIt(const QString &from, const QString &to);

    QTemporaryDir m_prefix;
    QTemporaryDir m_work;
    QMap<QString, QString> m_includeFiles;   // class name -> header, from the plug-in
    QString m_example;                       // the built program
    // Kept as a member so that cleanup can kill the started example even when a check fails
    // midway.
    std::unique_ptr<QProcess> m_program;
};

void TestDesignerForm::initTestCase()
{
    QVERIFY(m_prefix.isValid() && m_work.isValid());
    // Each component goes into the same prefix; the first install that fails stops the whole run
    // and prints its output.
    for (const char *component : {"libgbwidgets1", "libgbwidgets-dev", "gbwidgets-designer-plugin"}) {
        const InstallSupport::Result install = InstallSupport::cmakeInstall(
            QStringLiteral(GIGBELL_BINARY_DIR), m_prefix.path(), QString::fromLatin1(component));
        QVERIFY2(install.ok(), qPrintable(install.all()));
    }
}

void TestDesignerForm::cleanup()
{
    // Only exampleShowsItsWindow starts a program, so the other tests leave nothing to kill.
    if (!m_program)
        return;
    m_program->kill();
    // Waits up to 10 s for the killed process to end before the QProcess is destroyed.
    m_program->waitForFinished(10000);
    m_program.reset();
}

QString TestDesignerForm::installedLibrary() const
{
    // canonicalFilePath resolves links and is empty when the file does not exist, which
    // pluginNamesInstalledHeaders checks before comparing.
    return QFileInfo(prefixPath(QStringLiteral(GIGBELL_INSTALL_LIBDIR "/libgbwidgets.so.1"))).canonicalFilePath();
}

void TestDesignerForm::pluginNamesInstalledHeaders()
{
    QPluginLoader loader(prefixPath(QStringLiteral(QT6_PLUGINS_DIR "/designer/libgbwidgets.so")));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    QVERIFY2(collection, qPrintable(loader.errorString()));
    QVERIFY(!installedLibrary().isEmpty());
    // The plug-in file must resolve, through links, to the installed library itself.
    QCOMPARE(QFileInfo(loader.fileName()).canonicalFilePath(), installedLibrary());

    // a form's generated code includes the header by this name, through the
    // include folder the CMake package and the pkg-config file name
    const QDir includeDir(prefixPath(QStringLiteral("include/gbwidgets")));
    const QList<QDesignerCustomWidgetInterface *> widgets = collection->customWidgets();
    QCOMPARE(widgets.size(), 9);
    for (QDesignerCustomWidgetInterface *widget : widgets) {
        QVERIFY2(QFileInfo(includeDir.filePath(widget->includeFile())).isFile(), qPrintable(widget->includeFile()));
        // Filled here and read by writeFormAsDesignerSavesIt and exampleBuildsAgainstThePrefix.
        m_includeFiles.insert(widget->name(), widget->includeFile());
    }
}

bool TestDesignerForm::writeFormAsDesignerSavesIt(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QString form = QString::fromUtf8(in.readAll());
    // Group 2 is the class and group 3 the header text between the tags; the lazy .*? together
    // with DotMatchesEverythingOption reaches the first header after each class, even across line
    // breaks.
    const QRegularExpression customWidget(
        QStringLiteral("(<customwidget>\\s*<class>([^<]+)</class>.*?<header[^>]*>)([^<]*)(</header>)"),
        QRegularExpression::DotMatchesEverythingOption);
    QString saved;
    int last = 0;
    QStringList used;
    // Copies the text up to each header's start, puts in the plug-in's header for that class and
    // skips the old text; for example, GFrame with header 'x.h' becomes 'gframe.h'. A class
    // unknown to the plug-in gets an empty header.
    for (auto it = customWidget.globalMatch(form); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        used << m.captured(2);
        saved += form.mid(last, m.capturedStart(3) - last) + m_includeFiles.value(m.captured(2));
        last = m.capturedEnd(3);
    }
    saved += form.mid(last);
    // the example places every widget the plug-in offers
    used.sort();
    QStringList offered = m_includeFiles.keys();
    offered.sort();
    // Both lists are sorted, so only the set of classes counts; a class placed twice in the form
    // makes the lists differ.
    if (used != offered) {
        qWarning() << "the form uses" << used << "the plug-in offers" << offered;
        return false;
    }
    QFile out(to);
    // Succeeds only if the file opens and every encoded byte is written.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(saved.toUtf8()) == saved.toUtf8().size();
}

void TestDesignerForm::exampleBuildsAgainstThePrefix()
{
    // Empty if pluginNamesInstalledHeaders did not pass.
    QVERIFY(!m_includeFiles.isEmpty());
    const QString source = m_work.filePath(QStringLiteral("source"));
    const QString build = m_work.filePath(QStringLiteral("build"));
    QVERIFY(QDir().mkpath(source));
    const QDir example(QStringLiteral(EXAMPLE_SOURCE_DIR));
    // .ui files are rewritten with the plug-in's header names; every other file is copied as it
    // is.
    for (const QString &name : example.entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(".ui")))
            QVERIFY(writeFormAsDesignerSavesIt(example.filePath(name), source + QLatin1Char('/') + name));
        else
            QVERIFY(QFile::copy(example.filePath(name), source + QLatin1Char('/') + name));
    }

    // nothing from this build: the prefix (and the system's Qt) only
    QProcessEnvironment env = InstallSupport::withoutLibraryPath();
    // These variables could point CMake or pkg-config elsewhere, so they are removed; the prefix
    // is given explicitly and the package registry is switched off.
    for (const char *name : {"CMAKE_PREFIX_PATH", "GbWidgets_DIR", "GbWidgets_ROOT", "PKG_CONFIG_PATH"})
        env.remove(QString::fromLatin1(name));
    const InstallSupport::Result configure = InstallSupport::run(
        QStringLiteral("cmake"),
        {QStringLiteral("-S"), source, QStringLiteral("-B"), build, QStringLiteral("-DCMAKE_BUILD_TYPE=Release"),
         QStringLiteral("-DCMAKE_PREFIX_PATH=") + m_prefix.path(), QStringLiteral("-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"),
         QStringLiteral("-DCMAKE_CXX_FLAGS=" EXAMPLE_CXX_FLAGS), QStringLiteral("-DCMAKE_EXE_LINKER_FLAGS=" EXAMPLE_LINKER_FLAGS)},
        120000, env);
    QVERIFY2(configure.ok(), qPrintable(configure.all()));
    // Configure may take 120 s and the build 240 s.
    const InstallSupport::Result compile = InstallSupport::run(
        QStringLiteral("cmake"), {QStringLiteral("--build"), build, QStringLiteral("-j2")}, 240000, env);
    QVERIFY2(compile.ok(), qPrintable(compile.all()));

    QFile cache(build + QLatin1String("/CMakeCache.txt"));
    QVERIFY(cache.open(QIODevice::ReadOnly));
    // The cache records where CMake found the GbWidgets package; that folder must lie under the
    // prefix, with links resolved on both sides.
    const QRegularExpressionMatch packageDir =
        QRegularExpression(QStringLiteral("^GbWidgets_DIR:PATH=(.*)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(cache.readAll()));
    QVERIFY(packageDir.hasMatch());
    QVERIFY2(QFileInfo(packageDir.captured(1)).canonicalFilePath().startsWith(QFileInfo(m_prefix.path()).canonicalFilePath()),
             qPrintable(packageDir.captured(1)));
    m_example = build + QLatin1String("/designer-form");
    QVERIFY(QFileInfo(m_example).isExecutable());
}

void TestDesignerForm::exampleShowsItsWindow()
{
    QVERIFY(!m_example.isEmpty());
    // DISPLAY is empty when no X display is available, and then no window can appear.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs a display");
    // The library the program resolves must be the installed one.
    QCOMPARE(InstallSupport::linkedLibrary(m_example, QStringLiteral("libgbwidgets.so.1")), installedLibrary());

    m_program = std::make_unique<QProcess>();
    m_program->setProcessEnvironment(InstallSupport::withoutLibraryPath());
    m_program->start(m_example, QStringList());
    QVERIFY2(m_program->waitForStarted(20000), qPrintable(m_program->errorString()));
    // Polls for up to 20 s for a visible window of the started process, then requires that the
    // process is still running.
    QTRY_VERIFY_WITH_TIMEOUT(InstallSupport::hasVisibleWindow(m_program->processId()), 20000);
    QCOMPARE(m_program->state(), QProcess::Running);
}

void TestDesignerForm::pkgConfigPointsIntoThePrefix()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // PKG_CONFIG_PATH names the pkgconfig folder beside the installed library.
    env.insert(QStringLiteral("PKG_CONFIG_PATH"), QFileInfo(installedLibrary()).path() + QLatin1String("/pkgconfig"));
    const InstallSupport::Result flags = InstallSupport::run(
        QStringLiteral("pkg-config"), {QStringLiteral("--cflags"), QStringLiteral("--libs"), QStringLiteral("gbwidgets")},
        30000, env);
    QVERIFY2(flags.ok(), qPrintable(flags.all()));
    // The output is split into words; each -I or -L word loses its two-letter flag and is
    // resolved, so '-I/p/include/gbwidgets' becomes '/p/include/gbwidgets' with links resolved.
    const QStringList words = flags.output.simplified().split(QLatin1Char(' '));
    QVERIFY2(words.contains(QStringLiteral("-lgbwidgets")), qPrintable(flags.output));
    QStringList ownFolders;
    for (const QString &word : words) {
        if (word.startsWith(QLatin1String("-I")) || word.startsWith(QLatin1String("-L")))
            ownFolders << QFileInfo(word.mid(2)).canonicalFilePath();
    }
    QVERIFY2(ownFolders.contains(QFileInfo(prefixPath(QStringLiteral("include/gbwidgets"))).canonicalFilePath()),
             qPrintable(flags.output));
    QVERIFY2(ownFolders.contains(QFileInfo(installedLibrary()).path()), qPrintable(flags.output));
}

QTEST_MAIN(TestDesignerForm)
#include "tst_designerform.moc"
