/*
 * Turns the print alignment record of a request into the rectangles, in twips, that the page
 * engines draw into. readLayoutRecord fetches the fields named by layoutFieldNames, and
 * computeLayout combines them with the paper, margins and printer offsets. The frame comes first,
 * then the body and the blocks, which are set relative to it and to the page margins. A bad field
 * does not stop the computation: its message is added to the layout's errors and the value it
 * would set becomes 0.
 */
#include "results/printing/PageLayout.h"

#include "platform/db/Arguments.h"
#include "platform/db/Connection.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace printing {

// These names are the keys of the record and have to match, case included, those computeLayout
// asks for. "F1bottom" is spelled with a small b in both places; a name missing here would read as
// null there and be reported as an error.
const QStringList &layoutFieldNames()
{
    static const QStringList names = {
        "DLeftMargin", "DTopMargin", "DRightMargin", "DBottomMargin", "BodyLeftMargin", "BodyTopMargin",
        "BodyRightMargin", "BodyBottomMargin", "HTop", "HP1Top", "HP1Right", "HP2Top", "HP2Left", "HP2Right",
        "HPL1Top", "HPL1Bottom", "HPL1Left", "HPL1Right", "HPL2Top", "HPL2Left", "HPL2Right", "F1Top", "F1bottom",
        "F2Top", "F2Right", "F3Top", "F3Left", "F4Top", "F4Bottom", "F5Top", "F6Top",
    };
    return names;
}

// Gives nothing when the procedure returns no row, and otherwise reads the first row only. A
// missing column is stored as null, so it is not noticed here but when computeLayout uses the
// field.
std::optional<QVariantMap> readLayoutRecord(db::Connection &db, bool forPrint, const QString &revenueId,
                                            const QString &requestNum)
{
    const db::Recordset rs = db.call(QStringLiteral("radiology.spRadio_PrintResultAlignment"),
                                     {forPrint ? QStringLiteral("1") : QStringLiteral("0"), revenueId, requestNum});
    if (rs.empty())
        return std::nullopt;
    QVariantMap record;
    for (const QString &name : layoutFieldNames())
        record.insert(name, rs.hasColumn(name) ? rs.value(0, name) : QVariant());
    return record;
}

namespace {

// One computation of the layout: a field that is NULL or no number fails it, and the value it
// sets stays 0, as every value derived from it then reads.
class Computation
{
public:
    Computation(const QVariantMap &record, QStringList &errors) : m_record(record), m_errors(errors) {}

    // Reads the value as text, so " 120 " gives 120, while null, an absent key, empty text or
    // letters throw. The exception type is the one set() catches.
    double field(const QString &name) const
    {
        const QVariant v = m_record.value(name);
        bool ok = false;
        const double d = v.isNull() ? 0 : v.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw std::invalid_argument(("Invalid use of Null or not a number: " + name).toStdString());
        return d;
    }

    // Rounds to whole twips, halves to even (the default rounding of the floating point unit).
    int set(const std::function<double()> &compute) const
    {
        // With halves going to the even neighbour, 100.5 becomes 100 and 101.5 becomes 102. A
        // computation stops at its first bad field, so each call adds at most one message.
        try {
            return int(std::nearbyint(compute()));
        } catch (const std::invalid_argument &e) {
            m_errors << QString::fromStdString(e.what());
            return 0;
        }
    }

private:
    const QVariantMap &m_record;
    QStringList &m_errors;
};

} // namespace

PageLayout computeLayout(const PageMeasures &p, const QVariantMap &record)
{
    PageLayout l;
    const Computation c(record, l.errors);
    const auto f = [&c](const char *name) { return c.field(QLatin1String(name)); };
    // The exception for this site applies to printing only; any other use takes the general
    // formula.
    const bool zive = p.printing && p.siteCode == QLatin1String("ZIVE");

    // With a left margin of 720, an offset of 360 and DLeftMargin 100, the edge is 260, or plainly
    // 100 for ZIVE. The signs differ by side: a positive DTopMargin moves the top down,
    // DRightMargin moves the right edge outwards and DBottomMargin moves the bottom up.
    l.FrameLeft = c.set([&] { return zive ? f("DLeftMargin") : (p.leftMargin - p.offsetX) - f("DLeftMargin"); });
    l.FrameTop = c.set([&] { return (p.topMargin - p.offsetY) + f("DTopMargin"); });
    l.FrameRight = c.set([&] { return ((p.paperWidth - p.rightMargin) - p.offsetX) + f("DRightMargin"); });
    l.FrameBottom = c.set([&] { return ((p.paperHeight - p.bottomMargin) - p.offsetY) - f("DBottomMargin"); });
    l.PageRect = {0, 0, int(std::nearbyint(p.printableWidth)), int(std::nearbyint(p.printableHeight))};
    // Built on the frame edges already rounded. Positive left and top values reach outside the
    // frame; the right one widens the body in print and narrows it otherwise.
    l.BodyRect = {c.set([&] { return l.FrameLeft - f("BodyLeftMargin"); }),
                  c.set([&] { return l.FrameTop - f("BodyTopMargin"); }),
                  c.set([&] {
                      return p.printing ? l.FrameRight + f("BodyRightMargin") : l.FrameRight - f("BodyRightMargin");
                  }),
                  c.set([&] { return l.FrameBottom - f("BodyBottomMargin"); })};

    const double top = p.topMargin - p.offsetY;
    const double bottom = (p.paperHeight - p.bottomMargin) - p.offsetY;
    // The blocks hang from the plain page margins, not from FrameTop and FrameBottom, so
    // DTopMargin and DBottomMargin do not move them. Their sides do follow the frame.
    const int topBase = c.set([&] { return top; });
    const int bottomBase = c.set([&] { return bottom; });
    const auto at = [&l](LayoutBlock b) -> TwipRect & { return l.blocks[std::size_t(b)]; };
    using B = LayoutBlock;
    // HTop is subtracted, as are HPL1Top and HPL2Top, while the other blocks add theirs. From a
    // base of 1080, an HTop of 200 gives 880, but an HP1Top of 300 gives 1380.
    at(B::H) = {l.FrameLeft, c.set([&] { return topBase - f("HTop"); }), l.FrameRight, bottomBase};
    at(B::HP1) = {l.FrameLeft, c.set([&] { return topBase + f("HP1Top"); }),
                  c.set([&] { return l.FrameRight - f("HP1Right"); }), bottomBase};
    at(B::HP2) = {c.set([&] { return l.FrameLeft + f("HP2Left"); }), c.set([&] { return topBase + f("HP2Top"); }),
                  c.set([&] { return l.FrameRight - f("HP2Right"); }), bottomBase};
    at(B::HPL1) = {c.set([&] { return l.FrameLeft + f("HPL1Left"); }), c.set([&] { return topBase - f("HPL1Top"); }),
                   c.set([&] { return l.FrameRight - f("HPL1Right"); }),
                   c.set([&] { return bottomBase - f("HPL1Bottom"); })};
    at(B::HPL2) = {c.set([&] { return l.FrameLeft + f("HPL2Left"); }), c.set([&] { return topBase - f("HPL2Top"); }),
                   c.set([&] { return l.FrameRight - f("HPL2Right"); }), bottomBase};
    at(B::F1) = {l.FrameLeft, c.set([&] { return topBase + f("F1Top"); }), l.FrameRight,
                 c.set([&] { return bottomBase - f("F1bottom"); })};
    at(B::F2) = {l.FrameLeft, c.set([&] { return topBase + f("F2Top"); }), c.set([&] { return l.FrameRight - f("F2Right"); }),
                 bottomBase};
    at(B::F3) = {c.set([&] { return l.FrameLeft + f("F3Left"); }), c.set([&] { return topBase + f("F3Top"); }), l.FrameRight,
                 bottomBase};
    // F4Bottom is added, so a positive value reaches below the base: 100 turns 14400 into 14500,
    // where F1bottom would give 14300.
    at(B::F4) = {l.FrameLeft, c.set([&] { return topBase + f("F4Top"); }), l.FrameRight,
                 c.set([&] { return bottomBase + f("F4Bottom"); })};
    at(B::F5) = {l.FrameLeft, c.set([&] { return topBase + f("F5Top"); }), l.FrameRight, bottomBase};
    at(B::F6) = {l.FrameLeft, c.set([&] { return topBase + f("F6Top"); }), l.FrameRight, bottomBase};
    return l;
}

} // namespace printing
