#include "results/printing/FormatRange.h"

#include "platform/rtf/Formats.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <memory>

namespace printing {

namespace {

double pixels(int twips, int dpi)
{
    return twips * dpi / 1440.0;
}

struct Line
{
    int position;   // the first character of the line
    double top, bottom;
};

// Every line of the laid-out document, in order, with its place in document coordinates.
std::vector<Line> lines(const QTextDocument &document)
{
    std::vector<Line> out;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QRectF box = layout->blockBoundingRect(b);
        const QTextLayout *text = b.layout();
        if (!text || text->lineCount() == 0) {
            out.push_back({b.position(), box.top(), box.bottom()});
            continue;
        }
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const double top = box.top() + line.y();
            // The block's own spacing after its last line belongs to that line.
            const double bottom = i + 1 == text->lineCount() ? box.bottom() : top + line.height();
            out.push_back({b.position() + line.textStart(), top, bottom});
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
    std::unique_ptr<QTextDocument> copy;
    std::vector<Line> lines;
};

LayoutCache::LayoutCache() = default;
LayoutCache::~LayoutCache() = default;

int formatRange(const QTextDocument &document, int from, const TwipRect &rect, QPaintDevice &target,
                QPainter *painter, LayoutCache *cache)
{
    const int end = characterCount(document);
    if (from >= end)
        return end;
    const double width = pixels(rect.right - rect.left, target.logicalDpiX());
    const double height = pixels(rect.bottom - rect.top, target.logicalDpiY());
    if (width <= 0 || height <= 0)
        return from;
    LayoutCache own;
    LayoutCache &layouts = cache ? *cache : own;
    LayoutCache::Entry *entry = nullptr;
    for (const auto &e : layouts.m_entries)
        if (e->document == &document && e->revision == document.revision() && e->target == &target && e->width == width)
            entry = e.get();
    if (!entry) {
        auto made = std::make_unique<LayoutCache::Entry>();
        made->document = &document;
        made->revision = document.revision();
        made->target = &target;
        made->width = width;
        // A copy laid out for the target: the box's own document keeps the layout of its screen.
        made->copy.reset(document.clone());
        made->copy->documentLayout()->setPaintDevice(&target);
        made->copy->setDocumentMargin(0);
        // Tabs stop every half inch, as they did in the rich-text boxes the blocks were laid out
        // for; the layout counts the distance at the screen's resolution and scales it.
        QTextOption option = made->copy->defaultTextOption();
        option.setTabStopDistance(rtf::twipsToPixels(720));
        made->copy->setDefaultTextOption(option);
        made->copy->setTextWidth(width);
        made->lines = lines(*made->copy);
        entry = made.get();
        layouts.m_entries.push_back(std::move(made));
    }
    QTextDocument *copy = entry->copy.get();
    const std::vector<Line> &all = entry->lines;
    std::size_t first = 0;
    while (first + 1 < all.size() && all[first + 1].position <= from)
        ++first;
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
        copy->drawContents(painter, QRectF(0, top, width, shown));
        painter->restore();
    }
    return std::max(stop, from);
}

} // namespace printing
