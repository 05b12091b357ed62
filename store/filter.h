#ifndef FILTER_H
#define FILTER_H

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class QDialog;

// The project filter: which budgets, places, keywords and specialisations the
// user wants to see, cached from FilterSettings, and whether it is switched
// on. It owns the one filter dialog of the program, which the user-interface
// layer provides through a factory, made when it is first needed. GUI thread
// only.
class Filter
{
public:
    using DialogFactory = QDialog *(*)();

    static Filter *instance();
    static void setDialogFactory(DialogFactory factory);

    QVariant getValue(QString name) const;
    QVariant getValueDB(QString name);
    void setValue(QString name, QVariant value);
    void loadSettings();

    // Runs the filter dialog modally (nothing happens while there is none).
    void showDialog();
    // Asks the dialog to reload its lists from the reference tables.
    void reloadDialogLists();
    // the dialog, built at its first use: start-up does not pay for it
    QDialog *dialog();

    // The on/off flag; it mirrors the setting "filter_on" through the main window.
    bool isOn() const { return m_on; }
    void setOn(bool on) { m_on = on; }

    // "3 17 " -> 3, 17: each id is followed by one blank; text after the last
    // blank is not taken, an empty or non-numeric piece gives 0.
    static QList<int> splitIds(const QString &text);

    // The names the filter is made of, in the order they are loaded.
    static const QStringList &names();

private:
    Filter();

    QDialog *m_dialog = nullptr;
    QMap<QString, QVariant> m_cache;
    bool m_on = false;
    static DialogFactory s_dialogFactory;
    static Filter *s_instance;
};

#endif // FILTER_H
