#pragma once
#include <QChar>
#include <QtGlobal>
#include <vector>

class QPaintDevice;
class QTextDocument;

namespace report {

// Qt cuts a word longer than a line where the line is full, but looks for a place to break in
// all the rest of the word at every line it cuts: a word of many lines costs its length times
// its lines (a pasted token of 800 KB, minutes). A run of more letters than any line holds
// without a place to break gets a zero-width space after each letter, so Qt cuts it where the
// line is full in the time of the line. Qt draws no glyph for the spaces; whoever takes the
// text out of the document drops them again.
constexpr QChar ZeroWidthSpace(0x200B);

// Puts the spaces into the document, before it is laid out, and answers their positions in it,
// in order. With a `width` (the widest line, measured on `device`), each run keeps its first
// letters whole, as many as are far wider than that: Qt then starts the run on a line of its
// own and cuts it where each line is full, as it does the word left whole. Without one, the
// spaces start after the run's first letter.
std::vector<int> breakLongWords(QTextDocument &document, qreal width = 0, const QPaintDevice *device = nullptr);

// The position, in the document as it was, of a position in it after `breakLongWords`.
int withoutBreaks(const std::vector<int> &spaces, int position);

} // namespace report
