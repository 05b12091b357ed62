/*
 * Reads a request document the client posts into a ClientRequest: the attributes of the client
 * element, then one ClientCall per child of each call element, with its plain and keyed v-p
 * parameters. parse walks the outer levels and hands each v-p to readParameter, which hands a
 * categories value on to readCategories. Each of these reader steps leaves the stream just past
 * the element it consumed, so the loop above it can go on to the next sibling.
 */
#include "clientrequest.h"

#include <QXmlStreamReader>

namespace {

// The first inner list fills categories and every later one fills subcategories; ids that are not
// numbers become 0.
void readCategories(QXmlStreamReader &reader, ClientCall &call)
{
    // <v k="categories"><v><v>2</v>...</v><v><v>17</v>...</v></v>
    int list = 0;
    while (reader.readNextStartElement()) {
        QList<int> &ids = list == 0 ? call.categories : call.subcategories;
        while (reader.readNextStartElement())
            ids << reader.readElementText().toInt();
        ++list;
    }
}

void readParameter(QXmlStreamReader &reader, ClientCall &call)
{
    QString text;
    // As soon as one child element appears the parameter counts as keyed, and its loose text is
    // dropped.
    bool keyed = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement())
            break;
        if (reader.isCharacters())
            text += reader.text();
        if (reader.isStartElement()) {
            keyed = true;
            const QString k = reader.attributes().value(QLatin1String("k")).toString();
            if (k == QLatin1String("categories"))
                readCategories(reader, call);
            else
                call.keyed.insert(k, reader.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    // A plain parameter is appended even when empty, so params keeps the position of each v-p;
    // auth and checkAuth read login and hash as params 0 and 1.
    if (!keyed)
        call.params << text;
}

} // namespace

ClientRequest ClientRequest::parse(const QByteArray &body)
{
    ClientRequest request;
    // the authentication form glues its v attribute to the one before:
    // take it as if a blank stood between them
    QByteArray fixed = body;
    // Example: <client sid="a"v="3"> gets a blank after the quote closing sid; a blank is inserted
    // only when the glued pair lies inside the client start tag.
    const int clientTag = int(fixed.indexOf("<client "));
    const int glued = int(fixed.indexOf("\"v=\"", clientTag));
    const int tagEnd = int(fixed.indexOf('>', clientTag));
    if (clientTag >= 0 && glued > clientTag && glued < tagEnd)
        fixed.insert(glued + 1, ' ');

    QXmlStreamReader reader(fixed);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("client")) {
        request.error = QStringLiteral("no client element");
        return request;
    }
    // hasSid tells an absent sid from an empty one.
    request.hasSid = reader.attributes().hasAttribute(QLatin1String("sid"));
    request.sid = reader.attributes().value(QLatin1String("sid")).toString();
    request.version = reader.attributes().value(QLatin1String("v")).toString();

    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("call")) {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            ClientCall call;
            call.name = reader.name().toString();
            call.u = reader.attributes().value(QLatin1String("u")).toString();
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("v-p"))
                    readParameter(reader, call);
                else
                    reader.skipCurrentElement();
            }
            request.calls << call;
        }
    }
    // Reading to the end makes the reader report errors that lie after the last call, such as
    // unclosed tags or trailing text.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        request.error = reader.errorString();
        return request;
    }
    request.wellFormed = true;
    return request;
}
