#pragma once
class QString;
class QTextDocument;

namespace rtf {

// The rich text of a document, as the result tables store it (before toStored). Written for any
// reader of RTF: the font and colour tables of the document, every character above 127 as \uN
// (never \'hh, so the stored form's apostrophe rule touches text only), bullets in the form a
// rich-text box writes, a row definition per table row, pictures as PNG with their shown size
// (or the bytes of a picture kept unread). The same document always gives the same text.
QString write(const QTextDocument &document);

// One text value placed inside an RTF document: "\", "{" and "}" escaped, a tab as \tab,
// characters beyond ASCII as \uN, line breaks as spaces.
QString escape(const QString &value);

}
