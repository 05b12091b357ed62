/*
 * Keeps the filter's values in memory, backed by the FilterSettings table, and drives the filter
 * dialog through Qt's meta-object calls by slot name. The constructor loads every name from
 * names() into the cache. setValue writes the table and then the cache, while getValue reads only
 * the cache. The dialog comes from the factory given to setDialogFactory, is made at the first
 * dialog() call, and is told to load its settings once it exists and whenever the store reloads.
 */
#include "filter.h"

#include "namedvaluetable.h"

#include <QDialog>
#include <QMetaObject>

Filter::DialogFactory Filter::s_dialogFactory = nullptr;

Filter *Filter::s_instance = nullptr;

Filter *Filter::instance()
{
    // the store only: its dialog is built when first asked for (dialog())
    if (!s_instance)
        new Filter;
    // The constructor sets s_instance, so the object made just above is the one returned.
    return s_instance;
}

void Filter::setDialogFactory(DialogFactory factory)
{
    s_dialogFactory = factory;
}

Filter::Filter()
{
    s_instance = this;
    loadSettings();
}

QDialog *Filter::dialog()
{
    // the store exists before the dialog, which reads it while being filled
    if (!m_dialog && s_dialogFactory) {
        // A null result leaves m_dialog null, so the next call asks the factory again.
        m_dialog = s_dialogFactory();
        if (m_dialog)
            QMetaObject::invokeMethod(m_dialog, "loadSettings");
    }
    return m_dialog;
}

const QStringList &Filter::names()
{
    static const QStringList list = {
        QStringLiteral("budget_from"), QStringLiteral("budget_to"), QStringLiteral("budget_currency"),
        QStringLiteral("show_project_no_budget"), QStringLiteral("show_my_spec"), QStringLiteral("country"),
        QStringLiteral("city"), QStringLiteral("keystring"), QStringLiteral("section"),
        QStringLiteral("sub_section"), QStringLiteral("only_grt")};
    return list;
}

QVariant Filter::getValue(QString name) const
{
    // A name that is not in the cache gives an invalid QVariant.
    return m_cache.value(name);
}

QVariant Filter::getValueDB(QString name)
{
    return NamedValueTable::read(QSqlDatabase::database(), QStringLiteral("FilterSettings"), name,
                                 "`QVariant Filter::getValue(QString name)` error exec query ");
}

void Filter::setValue(QString name, QVariant value)
{
    NamedValueTable::write(QSqlDatabase::database(), QStringLiteral("FilterSettings"), name, value.toString(),
                           "Filter::setValue(QString name,QVariant value)` error exec query ");
    // The cache takes the value whether or not the write above succeeded.
    m_cache.insert(name, value);
}

void Filter::loadSettings()
{
    for (const QString &name : names())
        m_cache.insert(name, getValueDB(name));
    // the dialog shows the stored values and rows
    if (m_dialog)
        QMetaObject::invokeMethod(m_dialog, "loadSettings");
}

void Filter::showDialog()
{
    if (!dialog())
        return;
    // Called by name: a dialog without such an invokable method does nothing here.
    QMetaObject::invokeMethod(m_dialog, "reloadListsIfEmpty");
    m_dialog->exec();
}

void Filter::reloadDialogLists()
{
    if (m_dialog)
        QMetaObject::invokeMethod(m_dialog, "loadComboBox");
}

QList<int> Filter::splitIds(const QString &text)
{
    QList<int> ids;
    QString collected;
    // "3 17 5": the blank after 3 gives 3, the one after 17 gives 17, and "5" is still in
    // collected at the end, so it is dropped.
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            ids << collected.toInt();
            collected.clear();
        } else {
            collected += c;
        }
    }
    return ids;
}
