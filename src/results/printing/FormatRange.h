#pragma once
#include "results/printing/PageLayout.h"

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
    struct Entry;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<QTextDocument *> m_inPlace;
};

// The number of character positions of the document as the engines count them: every
// character and every paragraph break.
int characterCount(const QTextDocument &document);

} // namespace printing
