#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"
#include "support/PlacedBoxes.h"
#include "support/ShippedTemplates.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// The longest values the program's columns hold: a name, a physician or an examination of
// sixty letters, a date with its time in its widest form, an amount of five figures on a line.
const QString LongText = QStringLiteral("DELA CRUZ-MACAPAGAL Y BUENAVENTURA, MA. CONCEPCION WILHELMINA");
const QDateTime LongDate = report::wallClock(QDate(2026, 9, 28), QTime(22, 58, 58));

// What a layout is filled with: the longest value of every kind, or the longest dates with
// their times among values too short to be cut anywhere, so that what is cut there is a date.
enum class Fill { Longest, LongDates };

QVariant longest(report::ValueKind kind, Fill fill)
{
    const bool all = fill == Fill::Longest;
    switch (kind) {
    case report::ValueKind::Text:
        return all ? LongText : QStringLiteral("A");
    case report::ValueKind::Number:
        return all ? 99999 : 9;
    case report::ValueKind::Money:
        return all ? QStringLiteral("99999.99") : QStringLiteral("9.99");
    case report::ValueKind::Date:
        return LongDate.date();
    case report::ValueKind::DateTime:
        return LongDate;
    case report::ValueKind::Boolean:
        return true;
    case report::ValueKind::Image:
        return {};
    }
    return {};
}

// What a field's placeholders print it as, when its column is not declared: a date or a number
// by the pattern it is printed with, else a text.
std::optional<report::ValueKind> kindOfFormat(const QString &format)
{
    const QString f = format.toLower();
    if (f.contains(QLatin1String("yy")) || f.contains(QLatin1String("dd")) || f.contains(QLatin1String("mmm"))
        || f.contains(QLatin1String("hh")) || f.contains(QLatin1String("am/pm")))
        return report::ValueKind::DateTime;
    if (f.contains(QLatin1Char('0')) || f.contains(QLatin1Char('#')))
        return report::ValueKind::Money;
    return std::nullopt;
}

std::vector<const report::Band *> allBands(const report::Template &t)
{
    return t.bands();
}

// Three rows of the longest values for every field the template prints or tests, so every
// band and group prints with them.
std::shared_ptr<const db::Recordset> longestRows(const report::Template &t, Fill fill)
{
    QHash<QString, report::ValueKind> kinds;
    QStringList fields;
    t.forEachExpression([&](const report::Expression &e) {
        e.forEachReference([&](report::Expression::Reference kind, const QString &name) {
            if (kind == report::Expression::Reference::Field && !fields.contains(name, Qt::CaseInsensitive))
                fields << name;
        });
    });
    for (const report::Band *band : allBands(t))
        for (const report::Element &e : band->elements)
            for (const report::TextPiece &piece : e.text)
                if (piece.expression && !piece.format.isEmpty())
                    if (const auto kind = kindOfFormat(piece.format))
                        piece.expression->forEachReference([&](report::Expression::Reference r, const QString &name) {
                            if (r == report::Expression::Reference::Field)
                                kinds.insert(name.toLower(), *kind);
                        });
    for (const report::Column &c : t.data.columns) {
        kinds.insert(c.name.toLower(), c.kind);
        if (!fields.contains(c.name, Qt::CaseInsensitive))
            fields << c.name;
    }
    QVariantList row;
    for (const QString &field : fields)
        row << longest(kinds.value(field.toLower(), report::ValueKind::Text), fill);
    return std::make_shared<const db::Recordset>(fields, std::vector<QVariantList>{row, row, row});
}

void fillParameters(report::Report &r, Fill fill)
{
    const report::Template &t = r.definition();
    for (int i = 0; i < r.parameterCount(); ++i)
        r.setParameter(i, longest(t.parameters[size_t(i)].kind, fill));
    for (const QString &formula : r.formulaNames())
        r.setFormula(formula, longest(report::ValueKind::Text, fill).toString());
    r.setRows(longestRows(t, fill));
}

// The shipped layout filled with `fill`, as the program's run of it lays it out.
std::optional<report::Document> laidOut(const QString &path, Fill fill)
{
    report::Report r = report::Report::load(path);
    fillParameters(r, fill);
    const QString text = longest(report::ValueKind::Text, fill).toString();
    r.setTitle(text);
    r.setComments(text);
    for (const QString &name : r.subreportNames())
        fillParameters(r.subreport(name), fill);
    try {
        return r.run(db::Recordset(*longestRows(r.definition(), fill)));
    } catch (const report::Error &e) {
        ADD_FAILURE() << e.what();
        return std::nullopt;
    }
}

// A caption the template writes (no placeholder) that its box cannot hold on the lines it has.
QStringList labelsThatDoNotFit(const report::Template &t)
{
    static report::TextMetrics metrics;
    QStringList out;
    for (const report::Band *band : allBands(t))
        for (const report::Element &e : band->elements) {
            if (e.type != report::Element::Type::Text || e.grow || e.text.empty())
                continue;
            QString label;
            bool literal = true;
            for (const report::TextPiece &piece : e.text) {
                literal = literal && !piece.expression;
                label += piece.literal;
            }
            if (!literal || label.trimmed().isEmpty())
                continue;
            const qreal width = e.toRightEdge ? t.bodyWidth() - e.rect.x() : e.rect.width();
            const qsizetype lines = e.wrap ? metrics.wrap(e.font, label, width).size() : 1;
            const bool fits = lines * metrics.lineHeight(e.font) <= std::max(e.rect.height(), metrics.lineHeight(e.font)) + 0.01
                              && (e.wrap || metrics.width(e.font, label) <= width + 0.01);
            if (!fits)
                out << QStringLiteral("%1, line %2: \"%3\"").arg(t.name).arg(e.place.line).arg(label);
        }
    for (const auto &sub : t.subreports)
        out << labelsThatDoNotFit(*sub);
    return out;
}

// Every layout the program ships, laid out with the longest values its columns hold: no text
// is printed over another, no rule runs through a text, and every caption fits its box.
TEST(ShippedLayouts, TheLongestValuesNeverPrintOverEachOtherOrUnderARule)
{
    const QStringList paths = shippedTemplates();
    ASSERT_FALSE(paths.isEmpty());
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QStringList labels = labelsThatDoNotFit(report::Report::load(path).definition());
        EXPECT_TRUE(labels.isEmpty()) << labels.join('\n').toStdString();
        const std::optional<report::Document> doc = laidOut(path, Fill::Longest);
        if (!doc)
            continue;
        for (size_t p = 0; p < doc->pages.size(); ++p) {
            const QStringList faults = placedboxes::faults(placedboxes::ofReportPage(doc->pages[p]), 0.5);
            EXPECT_TRUE(faults.isEmpty()) << "page " << p + 1 << ":\n" << faults.join('\n').toStdString();
        }
    }
}

// A date with its time is read whole or not at all: no shipped layout cuts one at its box
// (the ellipsis a cut text ends in), whatever stands beside it. Every other value is short here,
// so whatever is cut is a date.
TEST(ShippedLayouts, NoDateWithItsTimeIsCutAtItsBox)
{
    for (const QString &path : shippedTemplates()) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<report::Document> doc = laidOut(path, Fill::LongDates);
        if (!doc)
            continue;
        QStringList cut;
        for (const report::Page &page : doc->pages)
            for (const report::Item &item : page.items)
                if (item.type == report::Item::Type::Text && item.text.endsWith(QChar(0x2026)))
                    cut << item.text;
        cut.removeDuplicates();
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
}

} // namespace
