#include "results/printing/FormatRange.h"

#include "platform/report/LongWords.h"
#include "platform/rtf/Formats.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>

namespace printing {

namespace {

// A paragraph of more characters than a few pages hold.
constexpr int LongParagraph = 10000;

double pixels(int twips, int dpi)
{
    return twips * dpi / 1440.0;
}

struct Line
{
    int position;   // the first character of the line
    double top, bottom;
    int block = 0;  // its paragraph's number in the laid-out document, and its line there
    int line = 0;
};

// Every line of the laid-out document, in order, with its place in document coordinates; its
// position is counted without the `spaces` put into the document to cut its long words.
std::vector<Line> lines(const QTextDocument &document, const std::vector<int> &spaces)
{
    std::vector<Line> out;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QRectF box = layout->blockBoundingRect(b);
        const QTextLayout *text = b.layout();
        if (!text || text->lineCount() == 0) {
            out.push_back({report::withoutBreaks(spaces, b.position()), box.top(), box.bottom(), b.blockNumber(), 0});
            continue;
        }
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const double top = box.top() + line.y();
            // The block's own spacing after its last line belongs to that line.
            const double bottom = i + 1 == text->lineCount() ? box.bottom() : top + line.height();
            out.push_back(
                {report::withoutBreaks(spaces, b.position() + line.textStart()), top, bottom, b.blockNumber(), i});
        }
    }
    return out;
}

} // namespace

int characterCount(const QTextDocument &document)
{
    return std::max(0, document.characterCount() - 1);
}

struct LayoutCache::Entry
{
    const QTextDocument *document = nullptr;
    int revision = 0;
    const QPaintDevice *target = nullptr;
    double width = 0;
    std::unique_ptr<QTextDocument> own;   // the copy, unless the document is laid out in place
    QTextDocument *copy = nullptr;
    int characters = 0;        // the document's, before its long words were cut
    std::vector<int> spaces;   // where the copy's long words were cut
    std::vector<Line> lines;
};

LayoutCache::LayoutCache() = default;
LayoutCache::~LayoutCache() = default;

void LayoutCache::layOutInPlace(QTextDocument &document)
{
    m_inPlace.push_back(&document);
}

namespace {

// A paragraph of underscores alone is a rule drawn with letters: it is drawn as wide as the box
// at most, its letters closer together, never broken onto a second line that would run through
// what stands under it.
void fitRules(QTextDocument &document, double width, const QPaintDevice &target)
{
    constexpr int ShortestRule = 3;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (text.size() < ShortestRule || text.count(QLatin1Char('_')) != text.size())
            continue;
        double natural = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            natural += QFontMetricsF(it.fragment().charFormat().font(), &target).horizontalAdvance(it.fragment().text());
        if (natural <= width)
            continue;
        QTextCursor cursor(b);
        cursor.setPosition(b.position() + text.size(), QTextCursor::KeepAnchor);
        QTextCharFormat closer;
        closer.setFontLetterSpacingType(QFont::PercentageSpacing);
        closer.setFontLetterSpacing(std::floor(100 * width / natural) - 1);
        cursor.mergeCharFormat(closer);
    }
}

} // namespace

LayoutCache::Entry &LayoutCache::entry(const QTextDocument &document, QPaintDevice &target, double width)
{
    for (const auto &e : m_entries)
        if (e->document == &document && e->revision == document.revision() && e->target == &target && e->width == width)
            return *e;
    auto made = std::make_unique<LayoutCache::Entry>();
    made->document = &document;
    made->target = &target;
    made->width = width;
    made->characters = characterCount(document);
    // A copy laid out for the target: the box's own document keeps the layout of its screen.
    // It is set up whole before it gets a layout, so it is laid out once, at the target's
    // resolution and the rectangle's width. A document the run owns is its own copy, once.
    const auto inPlace = std::find(m_inPlace.begin(), m_inPlace.end(), &document);
    if (inPlace != m_inPlace.end()) {
        made->copy = *inPlace;
        m_inPlace.erase(inPlace);
    } else {
        made->own.reset(document.clone());
        made->copy = made->own.get();
    }
    QTextDocument &copy = *made->copy;
    copy.setDocumentMargin(0);
    // Tabs stop every half inch, as they did in the rich-text boxes the blocks were laid out
    // for; the layout counts the distance at the screen's resolution and scales it.
    QTextOption option = copy.defaultTextOption();
    option.setTabStopDistance(rtf::twipsToPixels(720));
    copy.setDefaultTextOption(option);
    fitRules(copy, width, target);
    // A word of many lines is cut where each line is full, in the time of its lines; the
    // lines' positions are counted in the box's document again.
    made->spaces = report::breakLongWords(copy, width, &target);
    // Qt lets go of a paragraph's shaped letters once it is laid out, and shapes the whole
    // paragraph again at every page it draws of it: a paragraph of many pages would cost its
    // length at each of its pages. Such a paragraph keeps them for the run.
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
        if (b.length() > LongParagraph)
            b.layout()->setCacheEnabled(true);
    copy.setPageSize(QSizeF(0, 0));   // no size: the layout made now lays nothing out
    copy.documentLayout()->setPaintDevice(&target);
    copy.setTextWidth(width);
    made->lines = lines(copy, made->spaces);
    // Read after the set-up, which changes a document laid out in place.
    made->revision = document.revision();
    m_entries.push_back(std::move(made));
    return *m_entries.back();
}

int formatRange(const QTextDocument &document, int from, const TwipRect &rect, QPaintDevice &target,
                QPainter *painter, LayoutCache *cache)
{
    LayoutCache own;
    LayoutCache &layouts = cache ? *cache : own;
    // A document laid out in place holds the spaces that cut its long words: its characters are
    // counted as they were before.
    int end = characterCount(document);
    for (const auto &e : layouts.m_entries)
        if (e->copy == &document)
            end = e->characters;
    if (from >= end)
        return end;
    const double width = pixels(rect.right - rect.left, target.logicalDpiX());
    const double height = pixels(rect.bottom - rect.top, target.logicalDpiY());
    if (width <= 0 || height <= 0)
        return from;
    LayoutCache::Entry *entry = &layouts.entry(document, target, width);
    QTextDocument *copy = entry->copy;
    const std::vector<Line> &all = entry->lines;
    // The line `from` is on: the last that starts at or before it.
    const auto after = std::upper_bound(all.begin(), all.end(), from,
                                        [](int position, const Line &line) { return position < line.position; });
    const std::size_t first = after == all.begin() ? 0 : std::size_t(after - all.begin()) - 1;
    const double top = all.empty() ? 0 : all[first].top;
    std::size_t next = first;
    while (next < all.size() && all[next].bottom - top <= height + 0.01)
        ++next;
    const int stop = next < all.size() ? all[next].position : end;
    if (painter && next > first) {
        const double shown = (next < all.size() ? all[next].top : all.back().bottom) - top;
        const double scaleX = painter->device()->logicalDpiX() / double(target.logicalDpiX());
        const double scaleY = painter->device()->logicalDpiY() / double(target.logicalDpiY());
        painter->save();
        painter->translate(pixels(rect.left, painter->device()->logicalDpiX()),
                           pixels(rect.top, painter->device()->logicalDpiY()));
        painter->scale(scaleX, scaleY);
        painter->translate(0, -top);
        // Qt draws the lines about the clip too, clipped away, and a clipped line is still text
        // of a PDF page that a reader copies: the page would hold the line after it and the
        // one before it. The clip stays a hair inside the page's lines; a paragraph that started
        // on an earlier page has its lines here drawn one by one.
        constexpr double Hair = 0.05;   // Qt compares lines in 64ths of a pixel
        const double bottom = top + shown;
        double rest = top;
        const QTextBlock block = copy->findBlockByNumber(all[first].block);
        if (all[first].line > 0 && block.isValid() && QTextCursor(block).currentFrame() == copy->rootFrame()) {
            const QTextLayout *text = block.layout();
            const QPointF origin =
                copy->documentLayout()->blockBoundingRect(block).topLeft() - text->boundingRect().topLeft();
            painter->save();
            painter->setClipRect(QRectF(0, top, width, shown));
            painter->setPen(QAbstractTextDocumentLayout::PaintContext().palette.color(QPalette::Text));
            std::size_t i = first;
            for (; i < next && all[i].block == all[first].block; ++i)
                text->lineAt(all[i].line).draw(painter, origin);
            painter->restore();
            rest = i < next ? all[i].top : bottom;
        }
        if (bottom - rest > 2 * Hair)
            copy->drawContents(painter, QRectF(0, rest + Hair, width, bottom - rest - 2 * Hair));
        painter->restore();
    }
    return std::max(stop, from);
}

} // namespace printing

namespace printing {

std::vector<PlacedLine> placedLines(const QTextDocument &document, int width, QPaintDevice &target, LayoutCache *cache)
{
    LayoutCache own;
    LayoutCache &layouts = cache ? *cache : own;
    const double dpiX = target.logicalDpiX(), dpiY = target.logicalDpiY();
    const double pixelWidth = pixels(width, int(dpiX));
    std::vector<PlacedLine> out;
    if (pixelWidth <= 0)
        return out;
    const LayoutCache::Entry &e = layouts.entry(document, target, pixelWidth);
    const QTextDocument &copy = *e.copy;
    const auto twipsX = [&](double px) { return px * 1440.0 / dpiX; };
    const auto twipsY = [&](double px) { return px * 1440.0 / dpiY; };
    const auto blank = [](QChar c) { return c.isSpace() || c == report::ZeroWidthSpace; };
    for (const Line &l : e.lines) {
        PlacedLine placed{l.position, twipsY(l.top), twipsY(l.bottom), {}};
        const QTextBlock block = copy.findBlockByNumber(l.block);
        const QTextLayout *layout = block.layout();
        if (block.isValid() && layout && l.line < layout->lineCount()) {
            const QTextLine line = layout->lineAt(l.line);
            const QPointF origin = copy.documentLayout()->blockBoundingRect(block).topLeft();
            const QString text = block.text();
            const int lineEnd = line.textStart() + line.textLength();
            for (int i = line.textStart(); i < lineEnd;) {
                if (blank(text[i])) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j < lineEnd && !blank(text[j]))
                    ++j;
                const double left = origin.x() + line.cursorToX(i), right = origin.x() + line.cursorToX(j);
                const double top = origin.y() + line.y();
                QString word = text.mid(i, j - i);
                placed.words.push_back({word, QRectF(twipsX(std::min(left, right)), twipsY(top),
                                                     twipsX(std::abs(right - left)), twipsY(line.height()))});
                i = j;
            }
        }
        out.push_back(std::move(placed));
    }
    return out;
}

} // namespace printing
