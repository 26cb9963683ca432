#pragma once
#include <QString>
#include <vector>

class QTextDocument;

namespace rtf {

// The plain text of a result, as a rich-text box's Text gives it, and the one mapping between
// its offsets and the document's cursor positions that every caller uses (selections, the spell
// check, the caret moves of the table builder).
//
// Paragraphs and line breaks end with CR LF, the cells of a table row are separated by a tab and
// the row ends with CR LF, a picture is one space. The text has no line end after the last
// paragraph.
class PlainText
{
public:
    explicit PlainText(const QTextDocument &document);

    const QString &text() const { return plain; }
    // The cursor position of an offset; an offset inside a CR LF stands at the end of its line.
    // Offsets outside the text are clamped to it.
    int position(int offset) const;
    // The offset of a cursor position, clamped to the document.
    int offset(int position) const;

private:
    QString plain;
    std::vector<int> positions;  // per offset, and one past the end
    std::vector<int> offsets;    // per cursor position
};

QString plainText(const QTextDocument &document);

}
