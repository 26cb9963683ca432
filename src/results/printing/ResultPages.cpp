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

std::optional<int> countPages(const QTextDocument &body, const PageLayout &layout, QPaintDevice &measure,
                              LayoutCache &layouts)
{
    const int end = characterCount(body);
    int pages = 1;
    for (int from = 0;;) {
        const int next = formatRange(body, from, layout.BodyRect, measure, nullptr, &layouts);
        if (next >= end)
            return pages;
        if (next <= from)
            return std::nullopt;
        from = next;
        ++pages;
    }
}

} // namespace

std::optional<int> countPages(const QTextDocument &body, const PageLayout &layout, QPaintDevice &measure)
{
    LayoutCache layouts;
    return countPages(body, layout, measure, layouts);
}

std::optional<std::vector<QStringList>> drawPages(const ResultPrintBoxes &boxes, const QTextDocument &body,
                                                  const PageLayout &layout, PageTarget &target)
{
    // The body is laid out once, for the count and the pages.
    LayoutCache layouts;
    if (!countPages(body, layout, target.measure(), layouts))
        return std::nullopt;
    std::vector<QStringList> drawn;
    const int end = characterCount(body);
    int from = 0;
    for (int page = 1;; ++page) {
        QPainter &painter = target.beginPage(page);
        QStringList items;
        const auto draw = [&](B block) {
            const Placed &p = of(block);
            formatRange(boxes.box(p.box), 0, layout.block(block), target.measure(), &painter, &layouts);
            items << QLatin1String(p.name);
        };
        draw(B::H);
        const int next = formatRange(body, from, layout.BodyRect, target.measure(), &painter, &layouts);
        items << QStringLiteral("Body");
        const bool last = next >= end;
        static const std::vector<B> lastPage = {B::F1, B::F2, B::F3, B::F4, B::F5, B::F6, B::HP1, B::HP2, B::HPL1, B::HPL2};
        static const std::vector<B> otherPage = {B::F4, B::F5, B::F6, B::HP1, B::HP2, B::HPL1, B::HPL2};
        const std::vector<B> &rest = last ? lastPage : otherPage;
        for (const B block : rest)
            draw(block);
        target.endPage(page, last);
        drawn.push_back(items);
        if (last)
            return drawn;
        from = next;
    }
}

} // namespace printing
