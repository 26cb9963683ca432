#include "platform/report/LongWords.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace report {

namespace {

// A run of up to this many letters is left as it is: Qt's own cutting costs little there.
constexpr qsizetype LongestUnbroken = 256;

// The letters at the start of [from, to) of the block that fill more than twice `width`, or
// the run's length when it is not that wide. Measured doubling, so a long run costs the
// letters measured, not its length.
qsizetype wholeLetters(const QTextDocument &document, const QTextBlock &block, const QString &text, int from, int to,
                       qreal width, const QPaintDevice *device)
{
    qreal filled = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int a = std::max(from, f.position()), b = std::min(to, f.position() + f.length());
        if (a >= b || f.charFormat().isImageFormat())
            continue;
        const QFontMetricsF metrics(f.charFormat().font().resolve(document.defaultFont()), device);
        const QString piece = text.mid(a - block.position(), b - a);
        for (qsizetype n = 64;; n *= 2) {
            const qsizetype taken = std::min(n, piece.size());
            const qreal wide = metrics.horizontalAdvance(piece.left(taken));
            if (filled + wide > 2 * width)
                return a - from + taken;
            if (taken == piece.size()) {
                filled += wide;
                break;
            }
        }
    }
    return to - from;
}

} // namespace

std::vector<int> breakLongWords(QTextDocument &document, qreal width, const QPaintDevice *device)
{
    struct Piece
    {
        int from, to;
        QTextCharFormat format;
        QString text;
    };
    std::vector<Piece> pieces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.size() <= LongestUnbroken)
            continue;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        for (qsizetype start = 0, end; start < text.size(); start = end) {
            end = breaks.toNextBoundary();
            if (end < 0)
                end = text.size();
            if (end - start <= LongestUnbroken)
                continue;
            int from = block.position() + int(start);
            const int to = block.position() + int(end);
            if (width > 0)
                from += int(wholeLetters(document, block, text, from, to, width, device));
            // The run's text piece by piece, each in its own format; pictures stay as they are.
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const int a = std::max(from, f.position()), b = std::min(to, f.position() + f.length());
                if (a < b && !f.charFormat().isImageFormat())
                    pieces.push_back({a, b, f.charFormat(), text.mid(a - block.position(), b - a)});
            }
        }
    }
    std::vector<int> spaces;
    if (pieces.empty())
        return spaces;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    int shift = 0;   // the spaces put in before the piece
    for (const Piece &p : pieces) {
        QString cut;
        cut.reserve(p.text.size() * 2);
        for (qsizetype i = 0; i < p.text.size(); ++i) {
            cut += p.text[i];
            // Not inside a letter: between the halves of a surrogate pair, before a mark.
            const bool within = i + 1 < p.text.size() && (p.text[i + 1].isLowSurrogate() || p.text[i + 1].isMark());
            if (!within) {
                spaces.push_back(p.from + shift + int(cut.size()));
                cut += ZeroWidthSpace;
            }
        }
        cursor.setPosition(p.from + shift);
        cursor.setPosition(p.to + shift, QTextCursor::KeepAnchor);
        cursor.insertText(cut, p.format);
        shift += int(cut.size() - p.text.size());
    }
    cursor.endEditBlock();
    return spaces;
}

int withoutBreaks(const std::vector<int> &spaces, int position)
{
    return position - int(std::lower_bound(spaces.begin(), spaces.end(), position) - spaces.begin());
}

} // namespace report
