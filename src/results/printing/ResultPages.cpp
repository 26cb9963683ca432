#include "results/printing/ResultPages.h"

#include "results/printing/FormatRange.h"
#include "results/printing/ResultPrintBoxes.h"

#include <QPainter>
#include <QTextDocument>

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
    // The body is laid out once, for the count and every page.
    m_starts = pageStarts(body, layout, measure, *m_layouts);
}

PageRun::PageRun(const ResultPrintBoxes &boxes, std::unique_ptr<QTextDocument> body, const PageLayout &layout,
                 QPaintDevice &measure)
    : m_ownBody(std::move(body)), m_boxes(boxes), m_body(*m_ownBody), m_layout(layout), m_measure(measure),
      m_layouts(std::make_unique<LayoutCache>())
{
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
        formatRange(m_boxes.box(p.box), 0, m_layout.block(block), m_measure, &painter, m_layouts.get());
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

std::optional<std::vector<QStringList>> drawPages(const ResultPrintBoxes &boxes, const QTextDocument &body,
                                                  const PageLayout &layout, PageTarget &target)
{
    PageRun run(boxes, body, layout, target.measure());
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
