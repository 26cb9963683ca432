#pragma once
class QString;
class QTextDocument;

namespace rtf {

// Fills the document with the rich text of a result, replacing what it held. The reader takes
// what a Windows rich-text box, the table builder and our own writer write: character and
// paragraph formats, bulleted lists, tables, pictures (PNG, JPEG and device-independent bitmaps
// are shown; a metafile is kept as bytes and shown as an empty frame of its size).
//
// It never fails: a result is always shown. Damaged RTF (unbalanced braces, a text cut short, a
// bad hex digit, nesting beyond reason, an absurd number) gives what could be read; a text that
// is not RTF at all is shown as plain text. Stored text must be restored (fromStored) first.
void read(const QString &rtf, QTextDocument &document);

}
