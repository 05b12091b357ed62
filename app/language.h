#ifndef LANGUAGE_H
#define LANGUAGE_H

#include <QLocale>
#include <QString>
#include <QStringList>

// The language of the interface. Russian, the marketplace's language, is the
// default; a desktop whose language is English gets the English source texts;
// the setting "language" ("system", "ru" or "en") may force either. Qt's own
// buttons and dialogs (Yes/No, the file dialog) follow the same choice
// through Qt's translations installed on the system.
class Language
{
public:
    // the setting and its values, in the order of the settings dialog's list
    static QString settingName() { return QStringLiteral("language"); }
    static QStringList choices() { return {QStringLiteral("system"), QStringLiteral("ru"), QStringLiteral("en")}; }
    static int choiceIndex(const QString &choice);  // an unknown or missing value is "system"
    static QString choiceAt(int index);

    // whether the desktop asks for English: the first of its interface
    // languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
    static bool desktopIsEnglish(const QLocale &desktop = QLocale::system());

    // "ru" or "en" for a choice
    static QString resolve(const QString &choice, const QLocale &desktop = QLocale::system());

    // Installs the program's catalogue and Qt's own for the choice (or
    // removes them for English). Returns the language now in use.
    static QString apply(const QString &choice);

    // the language apply() put in place last ("ru" before the first call)
    static QString current();
};

#endif // LANGUAGE_H
