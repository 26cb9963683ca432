#include "database/schema/Schema.h"
#include "platform/db/Catalog.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"
#include "support/PlacedBoxes.h"
#include "support/ShippedTemplates.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The longest values the program's columns hold: a name, a physician or an examination of
// sixty letters, a date with its time in its widest form, an amount of five figures on a line.
const QString LongText = QStringLiteral("DELA CRUZ-MACAPAGAL Y BUENAVENTURA, MA. CONCEPCION WILHELMINA");
const QDateTime LongDate = report::wallClock(QDate(2026, 9, 28), QTime(22, 58, 58));

// What a layout is filled with: the longest value of every kind, or the longest dates with
// their times among values too short to be cut anywhere, so that what is cut there is a date,
// or the longest name in every text that can hold one, among short codes and numbers.
enum class Fill { Longest, LongDates, Names };

QVariant longest(report::ValueKind kind, Fill fill)
{
    const bool all = fill == Fill::Longest;
    switch (kind) {
    case report::ValueKind::Text:
        return fill == Fill::LongDates ? QStringLiteral("A") : LongText;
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

// A name, a physician, an examination or a company: the longest text the program's name
// columns hold. A column the database declares shorter (a code, a number kept as text, a sex,
// a status, a flag: a hospital number, a room, "M", "PAID") can never hold one, and its box is
// sized for what it holds.
constexpr int NameLength = 60;

// The longest text the database lets a column hold, by the column's name: 0 when it holds no
// text (a number, a date), std::nullopt when it holds texts of any length (or nothing says).
using Holds = std::optional<int>;

Holds longer(const Holds &a, const Holds &b)
{
    return a && b ? Holds(std::max(*a, *b)) : std::nullopt;
}

// `text` from `from` split at its commas outside parentheses and quotes, up to the end or to
// a FROM outside them: a SELECT's list ("M.Sex, CASE ... END AS PaidState, ...") or a call's
// arguments.
QStringList splitAtCommas(const QString &text, qsizetype from = 0)
{
    QStringList items;
    QString item;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('('))
            ++depth;
        if (!quoted && c == QLatin1Char(')'))
            --depth;
        if (!quoted && depth == 0 && text.mid(i, 6).compare(QLatin1String(" FROM "), Qt::CaseInsensitive) == 0)
            break;
        if (!quoted && depth == 0 && c == QLatin1Char(',')) {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    items << item.trimmed();
    return items;
}

// The items of a SELECT's first list.
QStringList selectList(const QString &select)
{
    static const QRegularExpression head(QStringLiteral("^\\s*SELECT\\s+(DISTINCT\\s+)?"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(select);
    return m.hasMatch() ? splitAtCommas(select, m.capturedEnd()) : QStringList();
}

// What the schema declares of the columns the templates read: every table's columns, and the
// columns of the views, each as long as the table column it passes on or as the longest of the
// words a CASE gives (a status such as "NOT CLEARED"); a view's column made any other way
// (a patient's name joined from its parts) holds texts of any length.
struct Declared
{
    QHash<QString, Holds> columns;                          // in any table, by name
    QHash<QString, QHash<QString, Holds>> ofTable;          // "database.table" -> name -> holds

    // As the tables and views `sql` reads declare `column`, else as any table does; nothing
    // declares it: texts of any length.
    Holds holds(const QString &sql, const QString &column) const
    {
        const QString name = column.toLower();
        const QString text = sql.toLower();
        std::optional<Holds> found;
        for (auto table = ofTable.constBegin(); table != ofTable.constEnd(); ++table)
            if (table->contains(name) && text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(table.key())))))
                found = found ? longer(*found, table->value(name)) : table->value(name);
        if (found)
            return *found;
        return columns.value(name, std::nullopt);
    }
};

const Declared &declared()
{
    static const Declared d = [] {
        db::Catalog catalog;
        schema::define(catalog);
        Declared out;
        for (const db::Table &table : catalog.tables())
            for (const db::Column &c : table.columns) {
                const Holds h = c.type != db::Type::Text ? Holds(0) : c.length > 0 ? Holds(c.length) : std::nullopt;
                const QString name = c.name.toLower();
                out.columns.insert(name, out.columns.contains(name) ? longer(out.columns.value(name), h) : h);
                out.ofTable[table.qualified().toLower()].insert(name, h);
            }
        static const QRegularExpression alias(QStringLiteral("^(.*?)\\s+AS\\s+(\\w+)$"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression column(QStringLiteral("^(?:\\w+\\.)?(\\w+)$"));
        static const QRegularExpression coalesce(QStringLiteral("^COALESCE\\((.*)\\)$"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression caseWords(QStringLiteral("^CASE\\b.*\\bEND$"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression result(QStringLiteral("\\b(THEN|ELSE)\\s+('[^']*'|\\S+)"), QRegularExpression::CaseInsensitiveOption);
        for (const db::View &view : catalog.views()) {
            QHash<QString, Holds> &columns = out.ofTable[view.qualified().toLower()];
            for (const QString &item : selectList(view.select)) {
                const QRegularExpressionMatch named = alias.match(item);
                const QString expression = named.hasMatch() ? named.captured(1).trimmed() : item;
                const QRegularExpressionMatch plain = column.match(expression);
                const QString name = named.hasMatch() ? named.captured(2) : plain.hasMatch() ? plain.captured(1) : QString();
                if (name.isEmpty())
                    continue;
                Holds h = std::nullopt;
                const QRegularExpressionMatch first = coalesce.match(expression);
                if (plain.hasMatch()) {
                    h = out.holds(view.select, plain.captured(1));
                } else if (first.hasMatch()) {
                    // The first of its columns or words that is there: as long as the longest.
                    h = 0;
                    for (const QString &argument : splitAtCommas(first.captured(1))) {
                        const QRegularExpressionMatch c = column.match(argument);
                        h = argument.startsWith(QLatin1Char('\'')) ? longer(h, Holds(int(argument.size()) - 2))
                            : c.hasMatch()                          ? longer(h, out.holds(view.select, c.captured(1)))
                                                                    : std::nullopt;
                    }
                } else if (caseWords.match(expression).hasMatch()) {
                    h = 0;
                    for (auto words = result.globalMatch(expression); words.hasNext();) {
                        const QString word = words.next().captured(2);
                        h = word.startsWith(QLatin1Char('\'')) && h ? Holds(std::max<int>(*h, int(word.size()) - 2)) : std::nullopt;
                    }
                }
                columns.insert(name.toLower(), h);
            }
        }
        return out;
    }();
    return d;
}

// The value a text field is filled with to look for names cut at their box: the longest name
// where its column can hold one, else a short code or a short value of the column's kind.
QVariant nameSized(const report::Template &t, const QString &field)
{
    const Holds h = declared().holds(t.data.sql, field);
    if (!h || *h >= NameLength)
        return LongText;
    return *h == 0 ? QVariant(9) : QVariant(QStringLiteral("A"));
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
    for (const QString &field : fields) {
        const auto kind = kinds.constFind(field.toLower());
        if (fill == Fill::Names && (kind == kinds.constEnd() || *kind == report::ValueKind::Text))
            row << nameSized(t, field);
        else
            row << longest(kind == kinds.constEnd() ? report::ValueKind::Text : *kind, fill);
    }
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

// A caption the template writes (no placeholder) that its box cannot hold on the lines it has,
// or holds only broken inside a word.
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
            // The letters keep the box's gutters.
            const qreal width = (e.toRightEdge ? t.bodyWidth() - e.rect.x() : e.rect.width()) - metrics.gutter(e.font);
            const QStringList wrapped = e.wrap ? metrics.wrap(e.font, label, width) : QStringList{label};
            const qsizetype lines = wrapped.size();
            // A caption that wraps breaks at its blanks or after a hyphen, never inside a word.
            const auto joined = [](QString text) { return text.simplified().replace(QLatin1String("- "), QLatin1String("-")); };
            const bool whole = joined(wrapped.join(QLatin1Char(' '))) == joined(label);
            const bool fits = lines * metrics.lineHeight(e.font) <= std::max(e.rect.height(), metrics.lineHeight(e.font)) + 0.01
                              && (e.wrap || metrics.width(e.font, label) <= width + 0.01) && whole;
            if (!fits)
                out << QStringLiteral("%1, line %2: \"%3\"").arg(t.name).arg(e.place.line).arg(label);
        }
    for (const auto &sub : t.subreports)
        out << labelsThatDoNotFit(*sub);
    return out;
}

// Every layout the program ships, laid out with the longest values its columns hold: no text
// is printed over another, nor closer to a text beside it than the gutter (two columns' words
// never run together), nor closer to a text under it than a row's gap unless it is the same
// text's next line (a wrapped row never runs into the next), no rule runs through a text, and
// every caption fits its box.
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
            const placedboxes::Page page = placedboxes::ofReportPage(doc->pages[p]);
            const QStringList touching = placedboxes::touching(page, placedboxes::MinimumGutter, 0.5);
            EXPECT_TRUE(touching.isEmpty()) << "page " << p + 1 << ":\n" << touching.join('\n').toStdString();
            const QStringList crowded = placedboxes::crowded(page, placedboxes::MinimumRowGap, 0.5);
            EXPECT_TRUE(crowded.isEmpty()) << "page " << p + 1 << ":\n" << crowded.join('\n').toStdString();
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

// The lines of the template's texts a printed line of `item` may come from: those with a value
// its box was placed from (left edge and width), in the template and its sub-reports.
QStringList linesOfItem(const report::Template &t, const report::Item &item, qreal left)
{
    QStringList lines;
    for (const report::Band *band : allBands(t))
        for (const report::Element &e : band->elements) {
            // The item stands inside the box's gutters.
            static report::TextMetrics metrics;
            const qreal gutter = metrics.gutter(e.font);
            const qreal width = (e.toRightEdge ? t.bodyWidth() - e.rect.x() : e.rect.width()) - gutter;
            const bool value = std::any_of(e.text.begin(), e.text.end(), [](const report::TextPiece &p) { return p.expression.has_value(); });
            if (e.type == report::Element::Type::Text && value
                && std::abs(left + e.rect.x() + gutter / 2 - item.rect.x()) < 0.01
                && std::abs(width - item.rect.width()) < 0.01)
                lines << QString::number(e.place.line);
        }
    for (const auto &sub : t.subreports)
        for (const QString &line : linesOfItem(*sub, item, left))
            lines << sub->name + QLatin1Char(':') + line;
    return lines;
}

// A printed value too long for its box wraps inside its own box and pushes what stands below
// it down: no shipped layout cuts a name, a physician, an examination or a company at its box
// (the ellipsis a cut text ends in). Which values can be that long is the program's own word:
// every text the program gives (a parameter, a formula, the title and comments) and every text
// field of the rows is the longest name, unless the template declares the field of another kind
// or prints it with a number's or a date's pattern, or the database declares its column shorter
// than a name (a code, a sex, a status, a flag: NameLength) or of another kind. The column is
// looked for in the tables and views the template's query reads, else in any table; a view's
// column is declared as the table column it passes on or by the words its CASE gives; a column
// that nothing declares (made by the query itself, a procedure's own) can hold a name.
TEST(ShippedLayouts, NoNameIsCutAtItsBox)
{
    // Only a row fixed by design may cut (a form whose boxes are printed on the paper already):
    // none is shipped.
    for (const QString &path : shippedTemplates()) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<report::Document> doc = laidOut(path, Fill::Names);
        if (!doc)
            continue;
        const std::shared_ptr<const report::Template> t = report::Template::load(path);
        QStringList cut;
        for (const report::Page &page : doc->pages)
            for (const report::Item &item : page.items)
                if (item.type == report::Item::Type::Text && item.text.endsWith(QChar(0x2026)))
                    cut << QStringLiteral("line %1: %2").arg(linesOfItem(*t, item, t->margins.left()).join(QLatin1String(" or ")), item.text);
        cut.removeDuplicates();
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
}

} // namespace
