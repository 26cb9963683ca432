#pragma once
#include "results/printing/PageLayout.h"

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace printing {

// One step of the page engines: lays the document out for the target device, draws on the
// painter what fits into the rectangle (twips on the page) from character `from` on, and gives
// the position of the first character that did not fit (the character count when all did).
// A line, or a picture, taller than the rectangle does not fit: the step then gives `from`
// back, which the engines take as a page that can take nothing. Without a painter nothing is
// drawn and the step only measures. Blocks are drawn from 0 and cut at their rectangle.
class LayoutCache;
int formatRange(const QTextDocument &document, int from, const TwipRect &rect, QPaintDevice &target,
                QPainter *painter, LayoutCache *cache = nullptr);

// A word as the engines place it: its text and its box in twips, from the top-left corner of
// the rectangle the document is drawn into (a picture is a word of its own).
struct PlacedWord
{
    QString text;
    QRectF box;
};

// A line of a document as the engines lay it out for the target at a width (twips): its first
// character (counted as formatRange counts), its top and bottom from the document's top, in
// twips, and its words. A line of blanks alone has no words.
struct PlacedLine
{
    int position = 0;
    double top = 0, bottom = 0;
    std::vector<PlacedWord> words;
};
std::vector<PlacedLine> placedLines(const QTextDocument &document, int width, QPaintDevice &target,
                                    LayoutCache *cache = nullptr);

// The documents an engine run has laid out, kept for its later steps: a body is laid out once
// per run instead of once per page. Only for the run: it holds the documents' addresses.
class LayoutCache
{
public:
    LayoutCache();
    ~LayoutCache();
    LayoutCache(const LayoutCache &) = delete;
    LayoutCache &operator=(const LayoutCache &) = delete;

    // The document is the run's own and nothing else reads it: its first layout is made on it,
    // not on a copy, so a long body is not held twice.
    void layOutInPlace(QTextDocument &document);

private:
    friend int formatRange(const QTextDocument &, int, const TwipRect &, QPaintDevice &, QPainter *, LayoutCache *);
    friend std::vector<PlacedLine> placedLines(const QTextDocument &, int, QPaintDevice &, LayoutCache *);
    struct Entry;
    Entry &entry(const QTextDocument &document, QPaintDevice &target, double width);
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<QTextDocument *> m_inPlace;
};

// The number of character positions of the document as the engines count them: every
// character and every paragraph break.
int characterCount(const QTextDocument &document);

} // namespace printing
