#include "platform/rtf/Insert.h"

#include "platform/rtf/Reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

void rtf::insert(QTextCursor &cursor, const QString &rtf)
{
    QTextDocument *target = cursor.document();
    if (!target)
        return;
    QTextDocument piece;
    rtf::read(rtf, piece);
    // A fragment carries the pictures' names, not their images: the target document must hold
    // them first. The reader's names are unique in the process, so none replaces a picture the
    // target already shows.
    for (QTextBlock b = piece.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QUrl name(f.toImageFormat().name());
            target->addResource(QTextDocument::ImageResource, name,
                                piece.resource(QTextDocument::ImageResource, name));
        }
    }
    cursor.insertFragment(QTextDocumentFragment(&piece));
}
