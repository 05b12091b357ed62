/*
 * Keeps server text from pulling in resources: every resource request gets an empty value.
 * withoutImages parses the text in a scratch document and deletes each image fragment before
 * returning the HTML.
 */
#include "safetextdocument.h"

#include <QFont>
#include <QList>
#include <QPair>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>
#include <QVariant>

SafeTextDocument::SafeTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

QVariant SafeTextDocument::loadResource(int, const QUrl &)
{
    return QVariant();
}

QString SafeTextDocument::withoutImages(const QString &text, const QFont &font)
{
    // parsed in a document of its own that is never laid out
    SafeTextDocument scratch;
    scratch.setDefaultFont(font);
    // Text that does not look like markup is loaded as plain text, so it is not parsed as HTML.
    if (Qt::mightBeRichText(text))
        scratch.setHtml(text);
    else
        scratch.setPlainText(text);

    QList<QPair<int, int>> images;
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                images << qMakePair(fragment.position(), fragment.length());
        }
    }
    QTextCursor cursor(&scratch);
    // Fragments are removed from the last to the first, so the positions gathered earlier stay
    // valid.
    for (int i = int(images.size()) - 1; i >= 0; --i) {
        cursor.setPosition(images.at(i).first);
        cursor.setPosition(images.at(i).first + images.at(i).second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return scratch.toHtml();
}
