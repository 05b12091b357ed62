#ifndef CLIENTREQUEST_H
#define CLIENTREQUEST_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// One call of a request document: <f:getProjects u="1"><v-p>1</v-p>...</f:getProjects>
struct ClientCall
{
    QString name;                    // local name: auth, getProjects, ...
    QString u;
    QList<QString> params;           // texts of the plain v-p parameters
    QMap<QString, QString> keyed;    // keyed values of a v-p parameter
    QList<int> categories;           // the two id lists of the categories value
    QList<int> subcategories;
};

// A request document as the client posts it.
struct ClientRequest
{
    bool wellFormed = false;
    QString error;
    bool hasSid = false;
    QString sid;
    QString version;                 // the v attribute of the authentication form
    QList<ClientCall> calls;

    static ClientRequest parse(const QByteArray &body);
};

#endif // CLIENTREQUEST_H
