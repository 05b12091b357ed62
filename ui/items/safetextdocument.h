#ifndef SAFETEXTDOCUMENT_H
#define SAFETEXTDOCUMENT_H

#include <QTextDocument>

class QFont;

// A document for texts written by the server: it shows their markup but
// loads nothing they refer to (images, style sheets), neither from the
// network nor from the disk nor from the program's resources.
class SafeTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit SafeTextDocument(QObject *parent = nullptr);

    // The server text as HTML without its images, for a text area with this
    // font. Qt's image handler reads image files by itself when the document
    // gives it nothing, so the images must be gone before any layout.
    static QString withoutImages(const QString &text, const QFont &font);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

#endif // SAFETEXTDOCUMENT_H
