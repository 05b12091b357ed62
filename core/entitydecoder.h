#ifndef ENTITYDECODER_H
#define ENTITYDECODER_H

#include <QHash>
#include <QString>

// The HTML entities the marketplace puts into texts, with what they become
// here. Entities whose replacement is empty are left in the text.
const QHash<QString, QString> &entityTable();

// Replaces the known HTML entities of a text sent by the server. Applied once,
// when a response is parsed; stored texts are shown as they are.
QString decodeEntities(QString text);

#endif // ENTITYDECODER_H
