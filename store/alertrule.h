#ifndef ALERTRULE_H
#define ALERTRULE_H

#include <QColor>
#include <QList>
#include <QString>

// One alert rule: what a project's title or description must (or must not)
// contain to be announced as this rule's, and how it is then shown and heard.
struct AlertRule
{
    enum Kind { Word, Phrase, Pattern };

    qint64 id = 0;          // row id in AlertRules; 0 for a rule not yet stored
    Kind kind = Word;
    QString text;           // the word, the phrase or the regular expression
    bool exclude = false;   // a match keeps the project from being announced
    QString soundFile;      // played instead of the standard sound; empty: standard
    int colour = 0;         // index into palette()

    // the highlight colours, chosen to read well on the cards' white and
    // light grey backgrounds
    static const QList<QColor> &palette();
    QColor colourValue() const;

    bool operator==(const AlertRule &other) const;
};

#endif // ALERTRULE_H
