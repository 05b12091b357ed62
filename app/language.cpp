#include "language.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

struct Catalogues
{
    QTranslator program;
    QTranslator qt;
    bool installed = false;
    QString language = QStringLiteral("ru");
};

Catalogues &catalogues()
{
    static Catalogues *c = new Catalogues;  // lives as long as the process
    return *c;
}

} // namespace

int Language::choiceIndex(const QString &choice)
{
    const int index = choices().indexOf(choice);
    return index < 0 ? 0 : index;
}

QString Language::choiceAt(int index)
{
    return choices().value(index, choices().first());
}

bool Language::desktopIsEnglish(const QLocale &desktop)
{
    const QStringList languages = desktop.uiLanguages();
    const QLocale first = languages.isEmpty() ? desktop : QLocale(languages.first());
    // the "C" locale of a bare session is no wish for English
    return desktop.language() != QLocale::C && first.language() == QLocale::English;
}

QString Language::resolve(const QString &choice, const QLocale &desktop)
{
    if (choice == QLatin1String("ru") || choice == QLatin1String("en"))
        return choice;
    return desktopIsEnglish(desktop) ? QStringLiteral("en") : QStringLiteral("ru");
}

QString Language::apply(const QString &choice)
{
    Catalogues &c = catalogues();
    const QString language = resolve(choice);
    // the same language again (the stored choice after the desktop's, at
    // start) keeps the catalogues it has rather than reading them anew
    if (language == c.language && c.installed == (language == QLatin1String("ru")))
        return language;
    if (c.installed) {
        QCoreApplication::removeTranslator(&c.program);
        QCoreApplication::removeTranslator(&c.qt);
        c.installed = false;
    }
    c.language = language;
    if (language != QLatin1String("ru"))
        return language;  // the source texts are English

    // without a catalogue the program simply runs in English
    if (c.program.load(QStringLiteral(":/translator/gigbell.qm")))
        QCoreApplication::installTranslator(&c.program);
    // Qt's own texts, from Debian's qt6-translations-l10n
    const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (c.qt.load(QStringLiteral("qtbase_ru"), qtDir))
        QCoreApplication::installTranslator(&c.qt);
    else
        qDebug() << "QString Language::apply(const QString &choice) no qtbase_ru.qm in" << qtDir;
    c.installed = true;
    return language;
}

QString Language::current()
{
    return catalogues().language;
}
