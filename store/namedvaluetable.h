#ifndef NAMEDVALUETABLE_H
#define NAMEDVALUETABLE_H

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Reading and writing the name/value tables (MainSettings, FilterSettings).
// Failures are written to the debug output behind the given text.
namespace NamedValueTable {

// The stored value; an invalid QVariant when there is none or the read failed.
QVariant read(QSqlDatabase db, const QString &table, const QString &name, const char *failureText);
bool write(QSqlDatabase db, const QString &table, const QString &name, const QString &value, const char *failureText);

} // namespace NamedValueTable

#endif // NAMEDVALUETABLE_H
