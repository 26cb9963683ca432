#include "results/printing/ResultPages.h"

#include "results/printing/FormatRange.h"
#include "results/printing/ResultPrintBoxes.h"

#include "platform/rtf/Formats.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <limits>

namespace printing {

namespace {

using B = LayoutBlock;
using Box = ResultPrintBoxes::Box;

struct Placed
{
    B block;
    Box box;
    const char *name;
};

constexpr Placed placed[] = {
    {B::H, ResultPrintBoxes::RichTextBox2, "H"},       {B::HP1, ResultPrintBoxes::RichTextBox9, "HP1"},
    {B::HP2, ResultPrintBoxes::RichTextBox10, "HP2"},  {B::HPL1, ResultPrintBoxes::RichTextBox11, "HPL1"},
    {B::HPL2, ResultPrintBoxes::RichTextBox12, "HPL2"}, {B::F1, ResultPrintBoxes::RichTextBox3, "F1"},
    {B::F2, ResultPrintBoxes::RichTextBox4, "F2"},     {B::F3, ResultPrintBoxes::RichTextBox5, "F3"},
    {B::F4, ResultPrintBoxes::RichTextBox6, "F4"},     {B::F5, ResultPrintBoxes::RichTextBox7, "F5"},
    {B::F6, ResultPrintBoxes::RichTextBox8, "F6"},
};

const Placed &of(B block)
{
    for (const Placed &p : placed)
        if (p.block == block)
            return p;
    return placed[0];
}

} // namespace

QString unusableLayoutText()
{
    return QStringLiteral("The page layout of this result cannot be used. Please contact IT Department.");
}

QString errorTitle()
{
    return QStringLiteral("Vezarorizi Ruzader Azaduz");
}

namespace {

// Where each page's body starts, or nothing when a page would take no body character.
std::vector<int> pageStarts(const QTextDocument &body, const PageLayout &layout, QPaintDevice &measure,
                            LayoutCache &layouts)
{
    const int end = characterCount(body);
    std::vector<int> starts;
    for (int from = 0;;) {
        starts.push_back(from);
        const int next = formatRange(body, from, layout.BodyRect, measure, nullptr, &layouts);
        if (next >= end)
            return starts;
        if (next <= from)
            return {};
        from = next;
    }
}

} // namespace

std::optional<int> countPages(const QTextDocument &body, const PageLayout &layout, QPaintDevice &measure)
{
    LayoutCache layouts;
    const std::vector<int> starts = pageStarts(body, layout, measure, layouts);
    return starts.empty() ? std::nullopt : std::optional<int>(int(starts.size()));
}

PageRun::PageRun(const ResultPrintBoxes &boxes, const QTextDocument &body, const PageLayout &layout,
                 QPaintDevice &measure)
    : m_boxes(boxes), m_body(body), m_layout(layout), m_measure(measure), m_layouts(std::make_unique<LayoutCache>())
{
    settleBlocks();
    // The body is laid out once, for the count and every page.
    m_starts = pageStarts(body, layout, measure, *m_layouts);
}

PageRun::PageRun(const ResultPrintBoxes &boxes, std::unique_ptr<QTextDocument> body, const PageLayout &layout,
                 QPaintDevice &measure)
    : m_ownBody(std::move(body)), m_boxes(boxes), m_body(*m_ownBody), m_layout(layout), m_measure(measure),
      m_layouts(std::make_unique<LayoutCache>())
{
    settleBlocks();
    m_layouts->layOutInPlace(*m_ownBody);
    m_starts = pageStarts(m_body, layout, measure, *m_layouts);
}

PageRun::~PageRun() = default;

std::optional<int> PageRun::pageCount() const
{
    if (m_starts.empty())
        return std::nullopt;
    return int(m_starts.size());
}

QStringList PageRun::drawPage(int page, QPainter &painter)
{
    QStringList items;
    if (page < 1 || page > int(m_starts.size()))
        return items;
    const auto draw = [&](B block) {
        const Placed &p = of(block);
        formatRange(document(block), 0, m_layout.block(block), m_measure, &painter, m_layouts.get());
        items << QLatin1String(p.name);
    };
    draw(B::H);
    formatRange(m_body, m_starts[std::size_t(page - 1)], m_layout.BodyRect, m_measure, &painter, m_layouts.get());
    items << QStringLiteral("Body");
    static const std::vector<B> lastPage = {B::F1, B::F2, B::F3, B::F4, B::F5, B::F6, B::HP1, B::HP2, B::HPL1, B::HPL2};
    static const std::vector<B> otherPage = {B::F4, B::F5, B::F6, B::HP1, B::HP2, B::HPL1, B::HPL2};
    for (const B block : page == int(m_starts.size()) ? lastPage : otherPage)
        draw(block);
    return items;
}

namespace {

// Where a document drawn into a rectangle from its start shows text: the lines that fit the
// rectangle, on the page, in twips.
struct Ink
{
    bool any = false;
    double top = 0, bottom = 0;
};

std::vector<PlacedLine> shownLines(const QTextDocument &document, const TwipRect &rect, QPaintDevice &measure,
                                   LayoutCache &layouts)
{
    std::vector<PlacedLine> lines = placedLines(document, rect.right - rect.left, measure, &layouts);
    const double height = rect.bottom - rect.top;
    std::erase_if(lines, [&](const PlacedLine &l) { return l.bottom > height + 1; });
    for (PlacedLine &l : lines) {
        l.top += rect.top;
        l.bottom += rect.top;
        for (PlacedWord &w : l.words)
            w.box.translate(rect.left, rect.top);
    }
    return lines;
}

Ink inkOf(const std::vector<PlacedLine> &lines)
{
    Ink ink;
    for (const PlacedLine &l : lines) {
        if (l.words.empty())
            continue;
        ink.top = ink.any ? std::min(ink.top, l.top) : l.top;
        ink.bottom = ink.any ? std::max(ink.bottom, l.bottom) : l.bottom;
        ink.any = true;
    }
    return ink;
}

bool across(const TwipRect &a, const TwipRect &b)
{
    return a.left < b.right && b.left < a.right;
}

} // namespace

const QTextDocument &PageRun::document(B block) const
{
    if (block == B::H && m_header)
        return *m_header;
    return m_boxes.box(of(block).box);
}

// The layout record places the blocks; what they hold may not fit there. Before anything is
// drawn the blocks are settled so that no text is drawn over another:
// - blocks side by side (patient and request, the two signatures, the two logos): the left one
//   ends where the right one begins; the patient and request blocks one over the other: the
//   lower one starts below the upper one's text;
// - the header frames the patient and request blocks: a line of the header that would run
//   through them moves down below them, with the rest of the header;
// - the body starts below every block above it that reaches down into it;
// - the blocks under the body (end of report, signatures, disclaimer, draft notice, footer):
//   one that would be drawn over the one above it moves down below it.
void PageRun::settleBlocks()
{
    LayoutCache &layouts = *m_layouts;
    const auto rect = [&](B b) -> TwipRect & { return m_layout.blocks[std::size_t(b)]; };
    const auto shown = [&](B b) { return shownLines(document(b), rect(b), m_measure, layouts); };

    for (const auto &[left, right] : {std::pair(B::HP1, B::HP2), std::pair(B::F2, B::F3), std::pair(B::HPL1, B::HPL2)})
        if (rect(left).left < rect(right).left && rect(left).right > rect(right).left && inkOf(shown(right)).any)
            rect(left).right = rect(right).left;

    // The patient and request blocks one over the other: the lower one starts below the text of
    // the upper one.
    {
        const bool requestAbove = rect(B::HP2).top < rect(B::HP1).top;
        const B upper = requestAbove ? B::HP2 : B::HP1, lower = requestAbove ? B::HP1 : B::HP2;
        if (across(rect(upper), rect(lower))) {
            const Ink above = inkOf(shown(upper)), own = inkOf(shown(lower));
            if (above.any && own.any && above.bottom > own.top) {
                rect(lower).top += int(std::ceil(above.bottom - own.top));
                rect(lower).bottom = std::max(rect(lower).bottom, rect(lower).top);
            }
        }
    }

    // The patient and request blocks inside the header.
    Ink inset;
    for (const B b : {B::HP1, B::HP2}) {
        const Ink ink = inkOf(shown(b));
        if (!ink.any)
            continue;
        inset.top = inset.any ? std::min(inset.top, ink.top) : ink.top;
        inset.bottom = inset.any ? std::max(inset.bottom, ink.bottom) : ink.bottom;
        inset.any = true;
    }
    if (inset.any) {
        const std::vector<PlacedLine> header = shown(B::H);
        // A header line that starts above them and reaches into them moves them down.
        double down = 0;
        for (const PlacedLine &l : header)
            if (!l.words.empty() && l.top < inset.top && l.bottom > inset.top)
                down = std::max(down, l.bottom - inset.top);
        if (down > 0) {
            for (const B b : {B::HP1, B::HP2}) {
                rect(b).top += int(std::ceil(down));
                rect(b).bottom = std::max(rect(b).bottom, rect(b).top);
            }
            inset.top += down;
            inset.bottom += down;
        }
        // The first header line that starts among them moves below them, and the rest with it.
        for (const PlacedLine &l : header) {
            if (l.words.empty() || l.top < inset.top || l.top >= inset.bottom)
                continue;
            m_header.reset(m_boxes.box(of(B::H).box).clone());
            QTextBlock block = m_header->findBlock(l.position);
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            // Margins count at the screen's resolution, which the layout scales to the device's.
            format.setTopMargin(format.topMargin() + (inset.bottom - l.top) / rtf::TwipsPerPixel);
            cursor.setBlockFormat(format);
            break;
        }
    }

    // The body below whatever reaches down into it from above.
    TwipRect &body = m_layout.BodyRect;
    for (const B b : {B::H, B::HP1, B::HP2, B::HPL1, B::HPL2}) {
        const Ink ink = inkOf(shown(b));
        if (ink.any && across(rect(b), body) && ink.top < body.top && ink.bottom > body.top)
            body.top = int(std::ceil(ink.bottom));
    }

    // The blocks under the body, each below the ones above it.
    std::vector<B> under = {B::F1, B::F2, B::F3, B::F4, B::F5, B::F6};
    std::stable_sort(under.begin(), under.end(), [&](B a, B b) { return rect(a).top < rect(b).top; });
    for (std::size_t i = 0; i < under.size(); ++i) {
        const B b = under[i];
        const Ink own = inkOf(shown(b));
        if (!own.any)
            continue;
        double down = 0;
        for (std::size_t j = 0; j < i; ++j) {
            const Ink above = inkOf(shown(under[j]));
            if (above.any && across(rect(under[j]), rect(b)) && above.bottom > own.top)
                down = std::max(down, above.bottom - own.top);
        }
        if (down > 0) {
            const int height = rect(b).bottom - rect(b).top;
            rect(b).top += int(std::ceil(down));
            rect(b).bottom = rect(b).top + height;
        }
        if (across(rect(b), body) && own.top + down < body.bottom && rect(b).top >= body.top)
            body.bottom = std::max(body.top, int(std::floor(own.top + down)));
    }
}

std::vector<PlacedWord> PageRun::placedWords(int page)
{
    std::vector<PlacedWord> words;
    if (page < 1 || page > int(m_starts.size()))
        return words;
    const auto add = [&](const std::vector<PlacedLine> &lines) {
        for (const PlacedLine &l : lines)
            words.insert(words.end(), l.words.begin(), l.words.end());
    };
    static const std::vector<B> lastPage = {B::H, B::F1, B::F2, B::F3, B::F4, B::F5, B::F6, B::HP1, B::HP2, B::HPL1, B::HPL2};
    static const std::vector<B> otherPage = {B::H, B::F4, B::F5, B::F6, B::HP1, B::HP2, B::HPL1, B::HPL2};
    for (const B block : page == int(m_starts.size()) ? lastPage : otherPage)
        add(blockLines(block));
    // The body's lines of the page, from where the page starts to where the next one does.
    const TwipRect &body = m_layout.BodyRect;
    std::vector<PlacedLine> lines = placedLines(m_body, body.right - body.left, m_measure, m_layouts.get());
    const int from = m_starts[std::size_t(page - 1)];
    const int to = page < int(m_starts.size()) ? m_starts[std::size_t(page)] : std::numeric_limits<int>::max();
    std::erase_if(lines, [&](const PlacedLine &l) { return l.position < from || l.position >= to; });
    if (!lines.empty()) {
        const double top = lines.front().top;
        for (PlacedLine &l : lines)
            for (PlacedWord &w : l.words)
                w.box.translate(body.left, body.top - top);
        add(lines);
    }
    return words;
}

std::vector<PlacedLine> PageRun::blockLines(B block)
{
    return shownLines(document(block), m_layout.block(block), m_measure, *m_layouts);
}

std::optional<std::vector<QStringList>> drawPages(const ResultPrintBoxes &boxes, const QTextDocument &body,
                                                  const PageLayout &layout, PageTarget &target)
{
    PageRun run(boxes, body, layout, target.measure());
    return drawPages(run, target);
}

std::optional<std::vector<QStringList>> drawPages(PageRun &run, PageTarget &target)
{
    const std::optional<int> pages = run.pageCount();
    if (!pages)
        return std::nullopt;
    std::vector<QStringList> drawn;
    for (int page = 1; page <= *pages; ++page) {
        drawn.push_back(run.drawPage(page, target.beginPage(page)));
        target.endPage(page, page == *pages);
    }
    return drawn;
}

} // namespace printing
