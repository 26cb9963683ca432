#pragma once
class QString;
class QTextCursor;

namespace rtf {

// Puts a piece of rich text (a whole RTF document: a table, a template) at the cursor, replacing
// its selection, with its formats, tables and pictures; the rest of the document is left as it
// was. The cursor ends after what was put in. Like read, it never fails: damaged RTF puts in
// what could be read, a text that is not RTF goes in as plain text.
void insert(QTextCursor &cursor, const QString &rtf);

}
