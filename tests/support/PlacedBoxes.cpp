/*
 * Turns a page into plain boxes and then compares the boxes with each other. A page comes either
 * from the report engine's items, with text widths measured here, or from a PDF read through
 * pdftotext; both give the same Page structure, so the checks don't depend on the source. The
 * three checks go through the pairs of texts and return one readable line for each finding, so an
 * empty list means that nothing was found. Only a page built from report items carries rules, word
 * spaces and cells.
 */
#include "support/PlacedBoxes.h"

#include "platform/report/TextMetrics.h"

#include <QProcess>
#include <QRegularExpression>

namespace placedboxes {

Page ofReportPage(const report::Page &page)
{
    static report::TextMetrics metrics;
    Page out;
    for (const report::Item &item : page.items) {
        switch (item.type) {
        case report::Item::Type::Text: {
            // Measured without the blanks at its ends, because the box must cover only the
            // letters. In a cell from 100 to 200, a text 30 wide starts at 170 when right-aligned,
            // at 135 when centred and at 100 otherwise.
            const qreal width = metrics.width(item.font, item.text.trimmed());
            qreal left = item.rect.left();
            if (item.align & Qt::AlignRight)
                left = item.rect.right() - width;
            else if (item.align & Qt::AlignHCenter)
                left = item.rect.center().x() - width / 2;
            out.texts.push_back({item.text.trimmed(), QRectF(left, item.rect.top(), width, item.rect.height()), item.rect, item.continued,
                                 metrics.width(item.font, QStringLiteral(" "))});
            break;
        }
        case report::Item::Type::Line:
            out.rules.emplace_back(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case report::Item::Type::Box:
            // A box without a pen width draws no edges, so it adds no rules that could run through
            // a text.
            if (item.penWidth > 0) {
                const QRectF &r = item.rect;
                out.rules.insert(out.rules.end(), {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                                   QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())});
            }
            break;
        case report::Item::Type::Image:
            break;
        }
    }
    return out;
}

std::vector<Page> ofPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    // If the program can't be started there is no output and the result has no pages, so a caller
    // should check the page count before it trusts an empty list of findings.
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<Page> pages;
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // Page tags and words are matched in the order of the output, so each word belongs to the last
    // page opened. A page without words still gets its entry, which keeps index and page number in
    // step.
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty())
            pages.emplace_back();
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        pages.back().texts.push_back({m.captured(5), QRectF(from, to)});
    }
    return pages;
}

namespace {

// Whether the segment runs through the rectangle's inside.
bool crosses(const QLineF &line, const QRectF &r)
{
    // Normalized because a box's bottom edge runs from right to left and its left edge upwards,
    // which would give a negative width or height.
    const QRectF span = QRectF(line.p1(), line.p2()).normalized();
    if (span.width() == 0 && span.height() == 0)
        return false;
    // Rules are drawn across or down the page: their extent is the segment.
    return span.left() < r.right() && span.right() > r.left() && span.top() < r.bottom() && span.bottom() > r.top();
}

QString named(const Text &t)
{
    return QStringLiteral("\"%1\" at (%2, %3)").arg(t.text).arg(t.box.left(), 0, 'f', 1).arg(t.box.top(), 0, 'f', 1);
}

} // namespace

QStringList faults(const Page &page, qreal slack)
{
    QStringList out;
    for (size_t i = 0; i < page.texts.size(); ++i) {
        const Text &a = page.texts[i];
        if (a.text.isEmpty())
            continue;
        for (size_t j = i + 1; j < page.texts.size(); ++j) {
            const Text &b = page.texts[j];
            const QRectF shared = a.box.intersected(b.box);
            if (!b.text.isEmpty() && shared.width() > slack && shared.height() > slack)
                out << QStringLiteral("%1 over %2").arg(named(a), named(b));
        }
        // The letters stand in the middle of a line's room; a rule under or over them is not
        // through them.
        const qreal room = a.box.height() / 5;
        // For a box 10 high the band left is from 2 to 8 below its top; the sides are drawn in by
        // the slack, so a column rule beside the word isn't reported.
        const QRectF letters = a.box.adjusted(slack, room, -slack, -room);
        for (const QLineF &rule : page.rules)
            if (crosses(rule, letters))
                out << QStringLiteral("a rule through %1").arg(named(a));
    }
    return out;
}

QStringList touching(const Page &page, qreal gutter, qreal slack)
{
    QStringList out;
    for (size_t i = 0; i < page.texts.size(); ++i) {
        const Text &a = page.texts[i];
        for (size_t j = i + 1; j < page.texts.size(); ++j) {
            const Text &b = page.texts[j];
            if (a.text.isEmpty() || b.text.isEmpty())
                continue;
            const qreal sharedHeight = std::min(a.box.bottom(), b.box.bottom()) - std::max(a.box.top(), b.box.top());
            if (sharedHeight <= slack)
                continue;
            // One of the two differences is the gap, whichever text stands left; it is negative
            // when they overlap. Words at 10 to 40 and 44 to 60 give 4 and -50, so 4.
            const qreal apart = std::max(b.box.left() - a.box.right(), a.box.left() - b.box.right());
            // With a gutter of 1.5 and word spaces of 2 and 3 the limit is 3.75; the 0.01 taken
            // off keeps rounding from reporting an exact fit.
            if (apart < gutter * (a.space + b.space) / 2 - 0.01)
                out << QStringLiteral("%1 and %2 %3 pt apart").arg(named(a), named(b)).arg(apart, 0, 'f', 2);
        }
    }
    return out;
}

QStringList crowded(const Page &page, qreal gap, qreal slack)
{
    QStringList out;
    // The lower text goes on with the upper's: the next line of one text, in the same box.
    const auto goesOn = [](const Text &upper, const Text &lower) {
        // The flag alone doesn't say which text is continued, so the cells must also line up and
        // meet; 0.01 allows for rounding in the coordinates.
        return lower.continued && std::abs(lower.cell.left() - upper.cell.left()) < 0.01
               && std::abs(lower.cell.width() - upper.cell.width()) < 0.01 && std::abs(lower.cell.top() - upper.cell.bottom()) < 0.01;
    };
    for (size_t i = 0; i < page.texts.size(); ++i) {
        // Starts at zero, not at i + 1, because either text of a pair may be the upper one; the
        // test of the tops below drops the pair taken the wrong way round.
        for (size_t j = 0; j < page.texts.size(); ++j) {
            const Text &upper = page.texts[i];
            const Text &lower = page.texts[j];
            if (i == j || upper.text.isEmpty() || lower.text.isEmpty() || goesOn(upper, lower))
                continue;
            const qreal sharedWidth = std::min(upper.box.right(), lower.box.right()) - std::max(upper.box.left(), lower.box.left());
            if (sharedWidth <= slack || lower.box.top() < upper.box.top() + slack)
                continue;
            const qreal apart = lower.box.top() - upper.box.bottom();
            // Boxes that share their height are texts over texts, which faults() names.
            if (apart < gap && apart > -slack)
                out << QStringLiteral("%1 above %2 %3 pt apart").arg(named(upper), named(lower)).arg(apart, 0, 'f', 2);
        }
    }
    return out;
}

} // namespace placedboxes
