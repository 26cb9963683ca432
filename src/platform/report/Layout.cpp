/*
 * Fills a template's bands with data and lays the result on pages, as many as are asked for.
 * start() reads the table, checks the field names and sets up m_pager, so it must run before
 * layOut(). layOut() pulls blocks through ahead() from next(), which walks the group levels and
 * has renderBand() turn a band into a Block; place() then moves the block's items onto the open
 * page. A sub-report runs through the same cursor, but flow() collects its blocks whole and
 * renderBand() folds them into the band that embeds it. Page numbers go in as a page is finished,
 * the page count after the last one.
 */
#include "platform/report/Layout.h"
#include "platform/report/Format.h"
#include "platform/report/Progress.h"
#include "platform/report/Report.h"
#include "platform/report/RichTextLayout.h"
#include "platform/rtf/StoredForm.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadOnlyScope.h"
#include "platform/db/Recordset.h"
#include "platform/types/Money.h"
#include "platform/types/StoredName.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <tuple>

namespace report {

namespace {

// A page's number is known once the page is laid out, the count once every page is: texts
// carry these marks until then.
const QChar PageNumberMark(0xE001);
// Slack for comparing positions that are sums of fractions, so a block that fills a page exactly
// is not pushed to the next one by rounding.
constexpr qreal Epsilon = 0.01;
// Rows filled, or blocks placed, between two calls to the progress. A cancel is noticed at those
// calls, so a larger number makes it slower to answer.
constexpr int ProgressEvery = 256;
constexpr qreal SameLine = 2;   // points

Error cancelled(const QString &name)
{
    return Error(Error::Kind::Cancelled, name, Place(), QStringLiteral("The report was cancelled before it was finished."));
}

// The database layer takes date-times as the program's own clock (local time).
QVariant forDatabase(const QVariant &v)
{
    if (v.typeId() != QMetaType::QDateTime)
        return v;
    // Rebuilt from its date and time parts, not converted: 08:00 stays 08:00 whatever time zone
    // the value carried.
    const QDateTime dt = v.toDateTime();
    return QDateTime(dt.date(), dt.time(), Qt::LocalTime);
}

// Text that tells parameter values apart in the key of the sub-report data cache. The type's
// number stands in front, so the number 1 and the text "1" give different keys.
QString valueKey(const QVariant &v)
{
    // Nulls of different types share one key. A text that reads "null" still differs, because its
    // type number comes first.
    if (v.isNull())
        return QStringLiteral("null");
    if (v.metaType() == QMetaType::fromType<Money>())
        return QStringLiteral("money:") + v.value<Money>().toDbText();
    return QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
}

// A value that prints as a figure: an amount or a number.
bool isFigure(const QVariant &v)
{
    // A null amount prints as nothing, so it does not get the treatment of a figure, even though
    // its type is one.
    if (v.isNull())
        return false;
    if (v.metaType() == QMetaType::fromType<Money>())
        return true;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

// The rows of one data source, held flat. It is filled once by tableFrom() or fetch() and then
// shared as const, so sub-report runs with equal parameters can read the same copy.
struct Layout::Table
{
    QStringList columns;
    QHash<QString, int> index;   // by the column's name in lower case
    // Row after row, as many to a row as there are columns: one allocation for the whole data,
    // not one a row.
    std::vector<QVariant> values;
    // Kept apart from `values` because a template without data has one row and no columns, which
    // the size of `values` could not express.
    int count = 0;

    // With 5 columns, row 2, column 3 is values[2 * 5 + 3], which is values[13]. Nothing is
    // checked here: callers make sure of both the row and the column first. The product is taken
    // in size_t, so a large table does not overflow an int.
    const QVariant &value(int row, int column) const { return values[size_t(row) * size_t(columns.size()) + size_t(column)]; }

    int column(const QString &name) const { return index.value(name.toLower(), -1); }
    // Takes a name already in lower case, which spares a conversion for each cell an expression
    // reads; column() is for names as written.
    int columnByKey(const QString &key) const { return index.value(key, -1); }
};

// One band, filled and measured but not yet on a page. Its items are moved out when it is placed,
// so a block can be placed once; what must be printed again is copied beforehand.
struct Layout::Block
{
    // The template's height plus whatever the growing elements added.
    qreal height = 0;
    std::vector<Item> items;              // relative to the block's top and the left margin
    std::vector<ExportRow> rows;
    bool keepWithNext = false;            // a group header stays with what follows it
    // Takes effect only when the page already has body content, so it does not leave a blank page
    // before the first group.
    bool pageBreakBefore = false;
    int row = -1;                         // the data row it was filled from
    std::vector<std::shared_ptr<const Block>> repeat;   // group headers to print again on a new page
};

// One report or sub-report being filled.
struct Layout::Context
{
    const Report *report = nullptr;
    const Template *definition = nullptr;
    // In the order of definition->parameters, since parameterIndex() gives positions in both.
    std::vector<QVariant> parameters;
    std::shared_ptr<const Table> table;
    // Results by call node and row range. The node's address is part of the key, so the template's
    // expressions must stay where they are as long as the context lives.
    std::map<std::tuple<const ExprNode *, int, int>, QVariant> aggregates;

    int rowCount() const { return table->count; }

    const Formula *formula(const QString &name) const
    {
        for (const Formula &f : definition->formulas)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return &f;
        return nullptr;
    }
    // Gives -1 for a name the template does not declare; names match without regard to case.
    int parameterIndex(const QString &name) const
    {
        for (size_t i = 0; i < definition->parameters.size(); ++i)
            if (definition->parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
};

// Where the flow of one report stands: the group open at each level and the next row of the
// innermost, so blocks are made one at a time as the pages ask for them.
struct Layout::Cursor
{
    // With two groups in the template, levels 0 and 1 are the groups and level 2 is the detail
    // rows. Ranges are half open: `last` and `end` are one past the final row.
    struct Level
    {
        int first = 0;                 // the rows the level runs over
        int last = 0;
        int next = 0;                  // the next group's first row; at the detail level the next row
        int end = 0;                   // the open group's end
        bool open = false;             // the open group's header is out; its rows and footer are to come
        std::vector<QVariant> keys;    // the group's key of each row from `first` on
        std::vector<std::shared_ptr<const Block>> repeat;   // the outer groups' headers to print again
        std::vector<std::shared_ptr<const Block>> inner;    // those and the open group's own
    };

    // Must stay at its address while the cursor is in use; the context is not owned here.
    Context *context = nullptr;
    qreal width = 0;
    std::vector<Level> levels;         // the outermost first
    // Set when the summary is asked for, even if that band turns out hidden. Together with an
    // empty `levels` it marks the end of the flow.
    bool summaryDone = false;
};

// What the expressions of one band see: a row, and the rows its aggregates run over.
class Layout::RowScope final : public Scope
{
public:
    // The aggregates run over rows `first` up to but not including `last`. A row of -1 means there
    // is no current row, and a groupRow of 0 means the band is not a detail row. Only references
    // are kept, so the scope must not outlive the context.
    RowScope(Layout &layout, Context &context, int row, int first, int last, int groupRow = 0)
        : m_layout(layout), m_context(context), m_row(row), m_first(first), m_last(last), m_groupRow(groupRow)
    {
    }

    int row() const { return m_row; }

    QVariant field(const QString &key) const override
    {
        const int c = m_context.table->columnByKey(key);
        if (c < 0)
            throw Error(Error::Kind::Template, m_context.definition->name, Place(), QStringLiteral("unknown field %1").arg(key));
        // A row outside the table reads as null and is no error: the title, headers and summary of
        // a report without rows are filled with row -1.
        if (m_row < 0 || m_row >= m_context.rowCount())
            return {};
        return m_context.table->value(m_row, c);
    }

    QVariant parameter(const QString &name) const override
    {
        const int i = m_context.parameterIndex(name);
        return i < 0 ? QVariant() : m_context.parameters[size_t(i)];
    }

    QVariant formula(const QString &name) const override
    {
        const Formula *f = m_context.formula(name);
        if (!f)
            return {};
        // A value held in the report's m_formulas wins over the template's expression, even when
        // that value is null.
        const auto set = m_context.report->m_formulas.constFind(f->name.toLower());
        if (set != m_context.report->m_formulas.constEnd())
            return *set;
        // Evaluated in this same scope, so fields and aggregates inside the formula see the row
        // and range of the band that uses it.
        return f->expression ? f->expression->evaluate(*this) : QVariant();
    }

    // The page and the page count are not known while a band is filled, so their marks are
    // returned; finishPage() and layOut() replace them in the finished items. An unknown name
    // gives null.
    QVariant special(const QString &name) const override
    {
        if (name == QLatin1String("page"))
            return QString(PageNumberMark);
        if (name == QLatin1String("pages"))
            return QString(PageCountMark);
        if (name == QLatin1String("title"))
            return m_context.report->m_title;
        if (name == QLatin1String("comments"))
            return m_context.report->m_comments;
        // Counts from 1 over the whole table, while grouprow counts from 1 within the innermost
        // group and is null outside the detail band.
        if (name == QLatin1String("row"))
            return m_row >= 0 ? QVariant(qint64(m_row + 1)) : QVariant();
        if (name == QLatin1String("grouprow"))
            return m_groupRow > 0 ? QVariant(qint64(m_groupRow)) : QVariant();
        // Set once in start(), so the whole report prints the same moment.
        if (name == QLatin1String("now"))
            return m_layout.m_now;
        return {};
    }

    // Works out a call once for a row range and then answers from the cache. A group total printed
    // in the detail band of a 500-row group costs 500 evaluations of its argument this way, not
    // 250,000.
    QVariant aggregate(const ExprNode &call, const Expression &owner) const override
    {
        const auto key = std::make_tuple(&call, m_first, m_last);
        const auto cached = m_context.aggregates.find(key);
        if (cached != m_context.aggregates.end())
            return cached->second;
        const QVariant result = compute(call, owner);
        m_context.aggregates.emplace(key, result);
        return result;
    }

private:
    // Runs the argument over the range and folds the values in one pass. The result carries the
    // type of the values, so Money is added as Money.
    QVariant compute(const ExprNode &call, const Expression &owner) const
    {
        // Without an argument the rows themselves are counted, whatever they hold: rows 3 up to 8
        // give 5.
        if (call.args.empty())
            return qint64(std::max(0, m_last - m_first));
        qint64 count = 0;
        QVariant result;
        for (int i = m_first; i < m_last; ++i) {
            // The inner scope keeps the same range, so an aggregate nested in the argument runs
            // over the same group and is found in the cache after the first row.
            const RowScope rowScope(m_layout, m_context, i, m_first, m_last);
            QVariant v = owner.evaluate(call.args[0], rowScope);
            // Nulls take no part: the average of 10, null and 20 is 15, and the count is 2.
            if (v.isNull())
                continue;
            ++count;
            if (call.name == QLatin1String("count"))
                continue;
            if (call.name == QLatin1String("min") || call.name == QLatin1String("max")) {
                const bool wantLess = call.name == QLatin1String("min");
                // For min a value must be less to replace the result; for max it must be not less.
                // Of values that compare equal, min therefore keeps the first and max the last:
                // 'abc' then 'ABC' gives abc for min and ABC for max.
                if (result.isNull() || (Expression::compareValues(v, result) < 0) == wantLess)
                    result = v;
                continue;
            }
            // sum and avg accept what can be read as a number; anything else stops the report
            // instead of being left out of a total. Money skips the conversion and so stays exact.
            if (v.metaType() != QMetaType::fromType<Money>()) {
                const auto n = toValueKind(v, ValueKind::Number);
                if (!n || n->isNull())
                    throw Error(Error::Kind::Template, m_context.definition->name, owner.place(),
                                QStringLiteral("%1 of '%2' meets \"%3\", which is not a number")
                                    .arg(call.name, owner.text().trimmed(), formatValue(v)));
                v = *n;
            }
            // The sum starts from the first value, not from 0, so it takes that value's type.
            if (result.isNull()) {
                result = v;
                continue;
            }
            const auto sum = Expression::addValues(result, v);
            if (!sum)
                throw Error(Error::Kind::Template, m_context.definition->name, owner.place(),
                            QStringLiteral("%1 of '%2' runs out of range").arg(call.name, owner.text().trimmed()));
            result = *sum;
        }
        if (call.name == QLatin1String("count"))
            return count;
        // Over no values a sum is 0, while avg, min and max give null.
        if (call.name == QLatin1String("sum"))
            return result.isNull() ? QVariant(qint64(0)) : result;
        if (call.name == QLatin1String("avg")) {
            if (count == 0)
                return {};
            if (result.metaType() == QMetaType::fromType<Money>())
                return QVariant::fromValue(result.value<Money>() / double(count));
            // Divided as doubles, so the whole numbers 1 and 2 average to 1.5.
            return result.toDouble() / double(count);
        }
        return result;
    }

    Layout &m_layout;
    Context &m_context;
    int m_row;
    int m_first;
    int m_last;
    int m_groupRow;
};

// No data is read before start(). Both pointers may be null: without a database start() uses this
// machine's clock and fetch() refuses to read from one, and without a progress nothing is
// reported.
Layout::Layout(const Report &report, db::Connection *db, Progress *progress)
    : m_report(report), m_db(db), m_progress(progress)
{
}

// The progress answers false to cancel. That leaves as an exception through whatever is being
// filled, so callers have no result to check.
void Layout::advance(int done, int total, const char *stage)
{
    if (m_progress && !m_progress->advance(QString::fromLatin1(stage), done, total))
        throw cancelled(m_report.name());
}

// Copies the recordset into a flat table and converts the columns the template declares. Columns
// it does not declare are kept too, with the values they came with, and can be named in
// expressions.
std::shared_ptr<const Layout::Table> Layout::tableFrom(const db::Recordset &rows, const Template &definition) const
{
    auto table = std::make_shared<Table>();
    table->columns = rows.columns();
    // Where two columns differ only in case, the later one is found by name.
    for (int c = 0; c < table->columns.size(); ++c)
        table->index.insert(table->columns[c].toLower(), c);
    std::vector<std::pair<int, ValueKind>> kinds;
    for (const Column &declared : definition.data.columns) {
        // Checked before the rows are copied, so a missing column is reported even when the result
        // is empty.
        const int c = table->column(declared.name);
        if (c < 0)
            throw Error(Error::Kind::Template, definition.name, definition.data.place,
                        QStringLiteral("the data has no column %1 (it has: %2)")
                            .arg(declared.name, table->columns.join(QStringLiteral(", "))));
        kinds.emplace_back(c, declared.kind);
    }
    const int width = int(table->columns.size());
    table->count = rows.count();
    table->values.reserve(size_t(table->count) * size_t(width));
    for (int r = 0; r < table->count; ++r) {
        const size_t first = table->values.size();
        for (int c = 0; c < width; ++c)
            table->values.push_back(rows.value(r, c));
        for (const auto &[c, kind] : kinds) {
            // A value the column's kind cannot read stays as the database gave it.
            QVariant &value = table->values[first + size_t(c)];
            if (const auto v = toValueKind(value, kind))
                value = *v;
        }
    }
    return table;
}

// Picks where the rows come from, in this order: no data at all, rows handed to a sub-report, then
// the database by SQL or by procedure. Rows handed to the main report do not pass here; start()
// takes them directly.
std::shared_ptr<const Layout::Table> Layout::fetch(Context &context)
{
    const Template &t = *context.definition;
    if (t.data.type == DataSource::Type::None) {
        // A template without data prints its bands once, from parameters and formulas.
        auto table = std::make_shared<Table>();
        // One row without columns lets the detail band print once. No cell is read from it, since
        // looking up a column gives -1.
        table->count = 1;
        return table;
    }
    // A sub-report the program handed rows to prints those.
    if (context.report != &m_report && context.report->m_rows)
        return tableFrom(*context.report->m_rows, t);
    if (t.data.type == DataSource::Type::Given)
        throw Error(Error::Kind::Data, t.name, t.data.place, QStringLiteral("the program gave the report no rows"));
    if (!m_db)
        throw Error(Error::Kind::Data, t.name, t.data.place, QStringLiteral("there is no database connection to read from"));
    try {
        // Must be in place before the template's SQL or procedure runs, and it holds until the
        // rows have been copied.
        db::ReadOnlyScope readOnly(*m_db);
        db::Recordset rows;
        if (t.data.type == DataSource::Type::Sql) {
            db::Params params;
            // A binding pairs a placeholder with a parameter's position. The value travels beside
            // the SQL and is not written into its text.
            for (const auto &[placeholder, index] : t.data.bindings)
                params.emplace_back(QLatin1Char(':') + placeholder, forDatabase(context.parameters[size_t(index)]));
            rows = m_db->queryForValues(t.data.sql, params);
        } else {
            // The context has no table until this method returns, so a procedure's arguments can
            // be built from parameters, formulas and #now but not from fields.
            const RowScope scope(*this, context, -1, 0, 0);
            std::vector<QVariant> arguments;
            for (const Expression &e : t.data.arguments)
                arguments.push_back(forDatabase(e.evaluate(scope)));
            rows = m_db->call(t.data.procedure, db::Arguments(std::move(arguments)));
        }
        return tableFrom(rows, t);
    } catch (const db::Error &e) {
        // The message is passed on under the template's name and the place of its data, so a
        // reader can tell which of several sub-reports failed.
        throw Error(Error::Kind::Data, t.name, t.data.place,
                    QStringLiteral("the report's data could not be read (a template may only read): %1").arg(e.message()));
    }
}

// Runs before the first band of the report is filled. A misspelt field is thus reported even when
// it stands in a hidden element or the data has no rows.
void Layout::checkFields(const Context &context) const
{
    const Template &t = *context.definition;
    t.forEachExpression([&](const Expression &e) {
        e.forEachReference([&](Expression::Reference kind, const QString &name) {
            if (kind != Expression::Reference::Field || context.table->column(name) >= 0)
                return;
            const QString known = t.data.type == DataSource::Type::None && context.table->columns.isEmpty()
                                      ? QStringLiteral("the template has no data")
                                      : QStringLiteral("the data has: %1").arg(context.table->columns.join(QStringLiteral(", ")));
            throw Error(Error::Kind::Template, t.name, e.place(), QStringLiteral("unknown field %1 (%2)").arg(name, known));
        });
    });
}

// Shortens a line until it fits together with an ellipsis. `more` says that further text was cut
// off after this line, so the ellipsis is added even when the line itself fits.
QString Layout::elided(const FontSpec &font, QString line, qreal width, bool more)
{
    if (!more && m_metrics.width(font, line) <= width + Epsilon)
        return line;
    const QChar ellipsis(0x2026);
    // The longest start of the line that fits with the ellipsis, found by halving.
    qsizetype low = 0, high = line.size();
    while (low < high) {
        // Rounded up so the search ends: with low 3 and high 4 the middle is 4, while rounding
        // down would give 3 again and again. `low` is a length known to fit, or 0, in which case
        // the ellipsis stands alone.
        const qsizetype middle = (low + high + 1) / 2;
        if (m_metrics.width(font, line.left(middle) + ellipsis) <= width + Epsilon)
            low = middle;
        else
            high = middle - 1;
    }
    line.truncate(low);
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line + ellipsis;
}

// Fills one band in two steps: its elements are laid out where the template draws them, and then
// whatever stands below a growing element is moved down. Gives nothing for a band that is absent
// or hidden, which takes no room; a visible band without content still has its height.
std::optional<Layout::Block> Layout::renderBand(const Band &band, Context &context, const RowScope &scope, qreal width)
{
    if (!band.present)
        return std::nullopt;
    if (band.visible && !Expression::truthy(band.visible->evaluate(scope)))
        return std::nullopt;

    // Where an element stands and how far it moves. Its items are remembered as positions, not
    // pointers, because block.items may be reallocated while later elements are added.
    struct Placed
    {
        qreal top = 0;
        qreal bottom = 0;          // as the template draws it
        qreal growth = 0;
        qreal shift = 0;
        size_t first = 0;          // its items in the block's
        size_t last = 0;
    };
    Block block;
    block.row = scope.row();
    block.items.reserve(band.elements.size());
    std::vector<Placed> placed;
    placed.reserve(band.elements.size());
    // The band's own cells are gathered in one list and split into rows at the end; rows from
    // sub-reports are kept apart and follow them.
    ExportRow own;
    std::vector<ExportRow> subRows;
    bool grew = false;

    for (const Element &e : band.elements) {
        if (e.visible && !Expression::truthy(e.visible->evaluate(scope)))
            continue;
        QRectF r = e.rect;
        // A line has its right end moved, while other elements are widened and never below 0: in a
        // width of 540 an element at 500 becomes 40 wide, one at 600 becomes 0.
        if (e.toRightEdge) {
            if (e.type == Element::Type::Line)
                r.setRight(width);
            else
                r.setWidth(std::max<qreal>(0, width - r.x()));
        }
        Placed p;
        // A line may be drawn upwards, which gives its rectangle a negative height, so top and
        // bottom are sorted out here and wherever items are cut.
        p.top = std::min(r.top(), r.bottom());
        p.bottom = std::max(r.top(), r.bottom());
        p.first = block.items.size();
        switch (e.type) {
        case Element::Type::Text: {
            // The letters stay inside the box's gutters; the spreadsheet's cell keeps the box.
            const QRectF box = r;
            // Limited to the box's width, so a very narrow box ends up empty, not negative. A
            // gutter of 4 turns a box from 100 to 200 into 102 to 198.
            const qreal gutter = std::min(m_metrics.gutter(e.font), r.width());
            r.adjust(gutter / 2, 0, -gutter / 2, 0);
            QString text;
            QVariant single;
            for (const TextPiece &piece : e.text) {
                if (!piece.expression) {
                    text += piece.literal;
                    continue;
                }
                // A value prints as it was typed: the backtick a stored text holds for an
                // apostrophe is the apostrophe again (the template's own words stay as written).
                QVariant v = piece.expression->evaluate(scope);
                if (v.typeId() == QMetaType::QString && v.toString().contains(QLatin1Char('`')))
                    v = names::shown(v.toString());
                // The typed value is kept beside the text, so the export gets a number or a date
                // and not its printed form.
                if (e.isSingleValue())
                    single = v;
                text += formatValue(v, piece.format);
            }
            // Wrapping and cutting measure the one-character mark, not the digits that later
            // replace it.
            const bool numbered = text.contains(PageNumberMark) || text.contains(PageCountMark);
            const qreal lineHeight = m_metrics.lineHeight(e.font);
            // Lines beyond the element's height are cut unless it grows: they are not worked out.
            constexpr qreal MostLines = 1e6;   // a height from a template is outside input
            // A box of 30 with lines of 12 holds 2. The cap keeps the conversion to a whole number
            // in range for any height.
            const qreal room = std::floor((r.height() + Epsilon) / lineHeight);
            // -1 stands for no limit. A box lower than one line still prints one.
            const qsizetype fit = e.grow ? -1 : room >= 1 ? qsizetype(std::min(room, MostLines)) : 1;
            // A number alone (an amount, a total, a count) is printed whole on one line, past its
            // box if it must: a figure cut or broken at a digit group misreports it.
            const bool figure = e.isSingleValue() && isFigure(single);
            // One line more than fits is asked for: enough to know that something was cut, without
            // wrapping the rest of a long text.
            QStringList lines = e.wrap && !figure
                                    ? m_metrics.wrap(e.font, text, r.width(), fit < 0 ? -1 : fit + 1)
                                    : QStringList{QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))};
            // A text cut at its box (its lines beyond the height, or one line kept whole at the
            // width, not drawn over what stands beside it) ends in an ellipsis, so a reader sees
            // that there is more.
            if (!figure && fit > 0 && lines.size() > fit) {
                lines.resize(fit);
                lines.back() = elided(e.font, lines.back(), r.width(), true);
            } else if (!figure && !e.wrap) {
                lines.back() = elided(e.font, lines.back(), r.width(), false);
            }
            if (e.grow) {
                // Every line beyond those the box holds adds a line: the room the box keeps
                // below its lines (the row's spacing) stays below the last one, so a wrapped
                // row stands as far from the row under it as a row of one line does.
                const qreal held = std::max<qreal>(1, std::floor((r.height() + Epsilon) / lineHeight));
                // A box of 18 with lines of 12 holds one line and keeps 6 below it. Three lines
                // then need 3 * 12 + 6 = 42, so the element grows by 24.
                const qreal spacing = std::max<qreal>(0, r.height() - held * lineHeight);
                const qreal needed = lineHeight * lines.size() + spacing;
                if (needed > r.height() + Epsilon) {
                    p.growth = needed - r.height();
                    grew = true;
                }
            }
            for (int i = 0; i < lines.size(); ++i) {
                // A blank line makes no item, but `i` still counts it, so the lines after it keep
                // their distance.
                if (lines[i].isEmpty())
                    continue;
                Item item;
                item.type = Item::Type::Text;
                item.rect = QRectF(r.x(), r.y() + i * lineHeight, r.width(), lineHeight);
                item.text = lines[i];
                item.font = e.font;
                item.align = e.align;
                item.color = e.color;
                item.numbered = numbered;
                item.continued = i > 0 && !lines[i - 1].isEmpty();
                block.items.push_back(std::move(item));
            }
            // The export gets the whole text, not the cut lines, at the box's own corner. Texts
            // with a page number are left out, since their marks are not resolved in the export
            // rows.
            if (!text.isEmpty() && !numbered)
                own.cells.push_back(ExportCell{box.x(), box.y(), e.isSingleValue() && !single.isNull() ? single : QVariant(text),
                                               e.isSingleValue() ? e.text[0].format : QString(), e.font.bold});
            break;
        }
        case Element::Type::Line: {
            Item item;
            item.type = Item::Type::Line;
            item.rect = QRectF(r.topLeft(), r.bottomRight());
            item.penWidth = e.penWidth;
            item.color = e.penColor;
            block.items.push_back(item);
            break;
        }
        case Element::Type::Box: {
            Item item;
            item.type = Item::Type::Box;
            item.rect = r;
            item.penWidth = e.penWidth;
            item.color = e.penColor;
            item.fill = e.fill;
            block.items.push_back(item);
            break;
        }
        case Element::Type::Image: {
            // The template's picture stands unless the value is a byte array. Bytes that cannot be
            // read as a picture leave the image null, and nothing is drawn.
            QImage image = e.picture;
            if (e.imageValue) {
                const QVariant v = e.imageValue->evaluate(scope);
                if (v.typeId() == QMetaType::QByteArray)
                    image = QImage::fromData(v.toByteArray());
            }
            if (image.isNull() || r.isEmpty())
                break;
            QRectF target = r;
            // The picture is fitted into the box from its top left corner: 400 by 200 in a box of
            // 100 by 100 becomes 100 by 50.
            if (e.keepAspect) {
                const QSizeF fitted = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.topLeft(), fitted);
            }
            Item item;
            item.type = Item::Type::Image;
            item.rect = target;
            // Shared, so copying the item, as for a repeated group header, does not copy the
            // pixels.
            item.image = std::make_shared<const QImage>(std::move(image));
            block.items.push_back(std::move(item));
            break;
        }
        case Element::Type::RichText: {
            const QVariant v = e.richValue->evaluate(scope);
            const QString value = v.isNull() ? QString() : v.toString();
            RichTextBlock rich = layoutRichText(e.storedText ? rtf::fromStored(value) : value, r.width(), e.font);
            for (Item &item : rich.items) {
                item.rect.translate(r.topLeft());
                block.items.push_back(std::move(item));
            }
            // Rich text grows with its content whether or not the element's `grow` is set;
            // sub-reports below do the same.
            if (rich.height > r.height() + Epsilon) {
                p.growth = rich.height - r.height();
                grew = true;
            }
            const QString plain = rich.plainText.trimmed();
            if (!plain.isEmpty())
                own.cells.push_back(ExportCell{r.x(), r.y(), QVariant(plain), QString(), false});
            break;
        }
        case Element::Type::Subreport: {
            // The whole sub-report is filled here and its blocks are stacked into this one. Their
            // page breaks, kept headers and repeated headers do not carry over: layOut() sees a
            // single tall block and cuts it between items.
            const std::vector<Block> blocks = runSubreport(e, context, scope, r.width());
            qreal y = r.y();
            for (const Block &b : blocks) {
                for (Item item : b.items) {
                    item.rect.translate(r.x(), y);
                    block.items.push_back(std::move(item));
                }
                for (ExportRow row : b.rows) {
                    // Only x is moved, so the cells line up with the outer report's columns. The
                    // rows are already split and stay in order, so y is no longer needed.
                    for (ExportCell &cell : row.cells)
                        cell.x += r.x();
                    subRows.push_back(std::move(row));
                }
                y += b.height;
            }
            const qreal used = y - r.y();
            if (used > r.height() + Epsilon) {
                p.growth = used - r.height();
                grew = true;
            }
            break;
        }
        }
        p.last = block.items.size();
        placed.push_back(p);
    }

    qreal extra = 0;
    if (grew) {
        // What stands below a growing element moves down with it.
        std::vector<size_t> order(placed.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // From top to bottom, so the shift of an element above is final before those below it look
        // at it.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return placed[a].top < placed[b].top; });
        for (size_t i = 0; i < order.size(); ++i) {
            Placed &p = placed[order[i]];
            // The largest push counts, not the total, and only from elements whose template bottom
            // lies above this one's top; neighbours on the same line stay put. If A (0 to 12)
            // grows by 24 and B (14 to 26) by 10, then B moves by 24 and C at 28 by 34.
            for (size_t j = 0; j < i; ++j) {
                const Placed &above = placed[order[j]];
                if (above.growth > 0 && above.bottom <= p.top + Epsilon)
                    p.shift = std::max(p.shift, above.shift + above.growth);
                else if (above.shift > 0 && above.bottom <= p.top + Epsilon)
                    p.shift = std::max(p.shift, above.shift);
            }
            extra = std::max(extra, p.shift + p.growth);
        }
    }
    // Any free space the template leaves at the foot of the band is kept, because the growth is
    // added to the full height.
    block.height = band.height + extra;
    for (const Placed &p : placed)
        if (p.shift != 0)
            for (size_t i = p.first; i < p.last; ++i)
                block.items[i].rect.translate(0, p.shift);
    if (!own.cells.empty()) {
        // Texts that stand on one line of the band make one row. Most bands are written top to
        // bottom and left to right already, and are not sorted again.
        const auto above = [](const ExportCell &a, const ExportCell &b) { return a.y < b.y; };
        const auto leftOf = [](const ExportCell &a, const ExportCell &b) { return a.x < b.x; };
        if (!std::is_sorted(own.cells.begin(), own.cells.end(), above))
            std::stable_sort(own.cells.begin(), own.cells.end(), above);
        for (ExportCell &cell : own.cells) {
            // Measured from the row's first cell, not the previous one, so a row cannot drift
            // downwards: cells at 0, 1.5 and 3 give one row with the first two and a new row for
            // the third.
            if (block.rows.empty() || cell.y - block.rows.back().cells.front().y > SameLine)
                block.rows.emplace_back();
            block.rows.back().cells.push_back(std::move(cell));
        }
        for (ExportRow &row : block.rows)
            if (!std::is_sorted(row.cells.begin(), row.cells.end(), leftOf))
                std::stable_sort(row.cells.begin(), row.cells.end(), leftOf);
    }
    for (ExportRow &row : subRows)
        block.rows.push_back(std::move(row));
    return block;
}

// Runs an embedded report for the parent's current row and returns its finished blocks. Each run
// has its own context, so linked parameters and cached aggregates do not leak into the next one;
// the rows are shared through m_subreportData.
std::vector<Layout::Block> Layout::runSubreport(const Element &embed, Context &parent, const RowScope &scope, qreal width)
{
    const Template &parentTemplate = *parent.definition;
    const Report *sub = nullptr;
    // The search does not stop at a match, so of two sub-reports with the same name the later one
    // is used.
    for (const Report &r : parent.report->m_subreports)
        if (r.name().compare(embed.subreport, Qt::CaseInsensitive) == 0)
            sub = &r;
    if (!sub)
        throw Error(Error::Kind::MissingSubreport, parentTemplate.name, embed.place, QStringLiteral("Invalid subreport name."));

    Context context;
    context.report = sub;
    context.definition = sub->m_template.get();
    context.parameters = sub->m_parameters;
    for (const Link &link : embed.links) {
        const int index = context.parameterIndex(link.parameter);
        try {
            // The link is evaluated in the parent's scope, so it may use the parent's fields and
            // group totals; the sub-report then converts the value for its own parameter.
            context.parameters[size_t(index)] = sub->converted(index, link.value.evaluate(scope));
        } catch (const Error &e) {
            // Only a failed conversion is reworded to name the link. Other errors already carry
            // their own place and go on unchanged.
            if (e.kind() != Error::Kind::Parameter)
                throw;
            throw Error(Error::Kind::Template, parentTemplate.name, embed.place,
                        QStringLiteral("the link to %1: %2").arg(link.parameter, e.description()));
        }
    }
    // Name and parameter values together identify the data. A sub-report in 1,000 detail rows that
    // link to 40 different values is read 40 times. Any new input to fetch() that can differ
    // between runs must be added to this key.
    QString key = sub->name();
    for (const QVariant &v : context.parameters)
        key += QChar(0x1f) + valueKey(v);
    auto cached = m_subreportData.constFind(key);
    if (cached == m_subreportData.constEnd())
        cached = m_subreportData.insert(key, fetch(context));
    context.table = *cached;
    // Done once for a sub-report's name, and only now, because the check needs the columns of a
    // fetched table.
    if (!m_checkedSubreports.contains(sub->name())) {
        checkFields(context);
        m_checkedSubreports.insert(sub->name(), true);
    }
    return flow(context, width, true);
}

Layout::Cursor Layout::cursor(Context &context, qreal width)
{
    Cursor c;
    c.context = &context;
    c.width = width;
    openLevel(c, 0, context.rowCount(), {});
    return c;
}

// Opens the next level inward over the given rows. Adding it may move the vector's storage, so
// references to a Level held by the caller are no longer valid afterwards.
void Layout::openLevel(Cursor &c, int first, int last, std::vector<std::shared_ptr<const Block>> repeat)
{
    Cursor::Level level;
    level.first = first;
    level.last = last;
    level.next = first;
    level.repeat = std::move(repeat);
    const Template &t = *c.context->definition;
    // The number of levels already open is the index of the new one; once it equals the number of
    // groups, the new level is the detail rows and needs no keys.
    if (c.levels.size() < t.groups.size()) {
        const Group &group = t.groups[c.levels.size()];
        level.keys.reserve(size_t(last - first));
        // Keys are worked out once for the whole range, so finding where a group ends does not
        // evaluate them again. An aggregate inside a key runs over the enclosing group.
        for (int i = first; i < last; ++i)
            level.keys.push_back(group.key.evaluate(RowScope(*this, *c.context, i, first, last)));
    }
    c.levels.push_back(std::move(level));
}

// Makes the next block in printing order and skips hidden bands. An empty answer does not by
// itself mean the end, as the summary may be hidden; callers look at `levels` and `summaryDone`.
std::optional<Layout::Block> Layout::next(Cursor &c)
{
    Context &context = *c.context;
    const Template &t = *context.definition;
    while (!c.levels.empty()) {
        const size_t depth = c.levels.size() - 1;
        Cursor::Level &level = c.levels.back();
        if (depth == t.groups.size()) {
            if (level.next >= level.last) {
                c.levels.pop_back();
                continue;
            }
            const int i = level.next++;
            // The range is the innermost group, and grouprow counts from 1: in a group starting at
            // row 10, row 12 is the third.
            const RowScope scope(*this, context, i, level.first, level.last, i - level.first + 1);
            std::optional<Block> b = renderBand(t.detail, context, scope, c.width);
            if (b)
                b->repeat = level.repeat;
            // Hidden rows count as well, so the progress reaches the total; rows of sub-reports do
            // not.
            if (context.report == &m_report && ++m_rowsDone % ProgressEvery == 0)
                advance(m_rowsDone, m_rowsTotal);
            if (b)
                return b;
            continue;
        }
        const Group &group = t.groups[depth];
        // An open group is at the back again only after the levels inside it have been removed, so
        // its rows are done.
        if (level.open) {
            // The group's rows are out: its footer, then the next group.
            level.open = false;
            const int i = level.next;
            const int j = level.end;
            level.next = j;
            // The footer sees the group's last row, and its aggregates run over the whole group.
            if (auto footer = renderBand(group.footer, context, RowScope(*this, context, j - 1, i, j), c.width)) {
                // A footer that starts a page still belongs to the group, so the group's own
                // header is among those printed again.
                footer->repeat = level.inner;
                return footer;
            }
            continue;
        }
        if (level.next >= level.last) {
            // This uncovers the enclosing group, still marked open, whose footer comes next.
            c.levels.pop_back();
            continue;
        }
        const int i = level.next;
        int j = i + 1;
        const auto key = [&level](int row) -> const QVariant & { return level.keys[size_t(row - level.first)]; };
        // A group is a run of neighbouring rows with equal keys: A, A, B, A makes three groups.
        // The data must arrive ordered by the keys for each to appear once; text keys that differ
        // only in case count as equal.
        while (j < level.last && Expression::compareValues(key(i), key(j)) == 0)
            ++j;
        level.end = j;
        level.open = true;
        level.inner = level.repeat;
        std::optional<Block> out;
        if (auto header = renderBand(group.header, context, RowScope(*this, context, i, i, j), c.width)) {
            header->keepWithNext = true;
            header->pageBreakBefore = group.newPage;
            // Only the outer headers: with its own among them, a header that starts a page would
            // print twice.
            header->repeat = level.repeat;
            if (group.repeatHeader) {
                // Copied now, because placing the header moves its items away. The copy has no
                // export rows, so a header printed again is not exported again.
                auto again = std::make_shared<Block>(*header);
                again->rows.clear();
                again->repeat.clear();
                level.inner.push_back(std::move(again));
            }
            out = std::move(header);
        } else if (group.newPage) {
            // A hidden header cannot carry the page break, so an empty block of height 0 does.
            Block marker;
            marker.pageBreakBefore = true;
            marker.row = i;
            out = std::move(marker);
        }
        openLevel(c, i, j, level.inner);   // `level` is not to be used past here
        if (out)
            return out;
    }
    if (!c.summaryDone) {
        c.summaryDone = true;
        // Without rows the summary gets row -1 and an empty range, so fields are null and sums are
        // 0.
        const int n = context.rowCount();
        return renderBand(t.summary, context, RowScope(*this, context, n - 1, 0, n), c.width);
    }
    return std::nullopt;
}

// Collects a whole report at once, without pages: the page header, page footer and column footer
// are not printed, and the title and column header come out once at the start.
std::vector<Layout::Block> Layout::flow(Context &context, qreal width, bool withTitle)
{
    const Template &t = *context.definition;
    const int n = context.rowCount();
    std::vector<Block> out;
    const RowScope first(*this, context, n > 0 ? 0 : -1, 0, n);
    if (withTitle) {
        if (auto b = renderBand(t.titleBand, context, first, width))
            out.push_back(std::move(*b));
        if (auto b = renderBand(t.columnHeader, context, first, width))
            out.push_back(std::move(*b));
    }
    Cursor c = cursor(context, width);
    while (!c.levels.empty() || !c.summaryDone)
        if (auto b = next(c))
            out.push_back(std::move(*b));
    return out;
}

// The pages of the main report as they are laid out, and where the flow and the page stand.
struct Layout::Pager
{
    // The cursor holds a pointer to this context, so a Pager must not be copied or moved once it
    // is set up.
    Context context;
    Cursor cursor;
    std::optional<Block> title;
    std::deque<Block> ahead;         // blocks made and not yet on a page
    Document doc;
    Page page;
    qreal y = 0;
    // Where the body starts below the headers. While `y` is still here the page has no body
    // content, and starting another page would gain nothing.
    qreal bodyTop = 0;
    // The row the page's footers are filled from: that of the last block laid down.
    int lastRow = -1;
    size_t placed = 0;               // blocks laid on pages so far
    bool started = false;
    bool ended = false;
};

// Looks at the k-th waiting block, making blocks as needed, and gives null when the flow ends
// first. Adding to the end of a deque leaves references to its elements valid, which layOut()
// relies on while it holds the front block and looks further.
Layout::Block *Layout::ahead(size_t k)
{
    Pager &p = *m_pager;
    while (p.ahead.size() <= k) {
        if (p.cursor.levels.empty() && p.cursor.summaryDone)
            return nullptr;
        if (auto b = next(p.cursor))
            p.ahead.push_back(std::move(*b));
    }
    return &p.ahead[k];
}

// Each item of a block lands on one page only, so it is moved there; the group headers printed
// again atop pages are shared, and copied.
void Layout::place(Block &b, qreal top, qreal from, qreal to)
{
    Pager &p = *m_pager;
    const qreal left = p.context.definition->margins.left();
    for (Item &item : b.items) {
        const qreal itemTop = std::min(item.rect.top(), item.rect.bottom());
        // An item belongs to the slice its top falls in. Both tests use the same slack: with a cut
        // at 100, an item at 99.99 or lower on the page waits for the next slice, and none is
        // placed twice or lost.
        if ((from > 0 && itemTop < from - Epsilon) || itemTop >= to - Epsilon)
            continue;
        // A moved-from item keeps its place, so a block cut across pages still knows it.
        Item placed = std::move(item);
        item.rect = placed.rect;
        // From the block's coordinates to the paper's: an item at 130 in a slice that starts at
        // 100, placed at 50, lands at 80.
        placed.rect.translate(left, top - from);
        p.page.items.push_back(std::move(placed));
    }
}

// Opens a page and lays down, from the top, the title on the first page, the page header, the
// column header and the group headers to repeat. `row` supplies the fields of the headers, while
// their aggregates run over the whole report.
void Layout::startPage(int row, const std::vector<std::shared_ptr<const Block>> &repeat)
{
    Pager &p = *m_pager;
    Context &context = p.context;
    const Template &t = *context.definition;
    const int n = context.rowCount();
    p.page = Page();
    if (!p.doc.pages.empty())
        p.page.items.reserve(p.doc.pages.back().items.size());
    p.y = t.margins.top();
    const bool firstPage = p.doc.pages.empty();
    if (firstPage && p.title) {
        place(*p.title, p.y);
        p.y += p.title->height;
    }
    const RowScope scope(*this, context, row, 0, n);
    for (const Band *band : {&t.pageHeader, &t.columnHeader}) {
        if (auto b = renderBand(*band, context, scope, t.bodyWidth())) {
            place(*b, p.y);
            p.y += b->height;
            // The headers go into the export once, from the first page.
            if (firstPage)
                p.doc.rows.insert(p.doc.rows.end(), b->rows.begin(), b->rows.end());
        }
    }
    for (const auto &header : repeat) {
        for (const Item &item : header->items) {
            p.page.items.push_back(item);
            p.page.items.back().rect.translate(t.margins.left(), p.y);
        }
        p.y += header->height;
    }
    p.bodyTop = p.y;
    // The body must have some room, or cutting a tall block in layOut() would make page after page
    // without getting anywhere.
    if (bodyBottom() - p.bodyTop < 1)
        throw Error(Error::Kind::Template, t.name, Place(),
                    QStringLiteral("the headers and footers of page %1 leave no room for the report's rows")
                        .arg(p.doc.pages.size() + 1));
}

// Uses the template's height for the footer, even if the band is hidden on some page, so the room
// is the same throughout and known before the footer is filled. Paper of 792, a margin of 36 and a
// page footer of 20 give 736; a column footer of 14 then puts bodyBottom() at 722.
qreal Layout::footerTop() const
{
    const Template &t = *m_pager->context.definition;
    return t.paperSize().height() - t.margins.bottom() - (t.pageFooter.present ? t.pageFooter.height : 0);
}

qreal Layout::bodyBottom() const
{
    const Template &t = *m_pager->context.definition;
    return footerTop() - (t.columnFooter.present ? t.columnFooter.height : 0);
}

// Adds the footers, puts in the page number and hands the page to the document. The open page is
// moved away, so startPage() must run before anything else is placed.
void Layout::finishPage()
{
    Pager &p = *m_pager;
    Context &context = p.context;
    const Template &t = *context.definition;
    const int n = context.rowCount();
    const RowScope scope(*this, context, p.lastRow, 0, n);
    if (auto b = renderBand(t.columnFooter, context, scope, t.bodyWidth()))
        place(*b, bodyBottom());
    if (auto b = renderBand(t.pageFooter, context, scope, t.bodyWidth()))
        place(*b, footerTop());
    // The page's number is known now; the count only once the last page is laid out.
    const QString number = QString::number(p.doc.pages.size() + 1);
    for (Item &item : p.page.items)
        if (item.numbered)
            item.text.replace(PageNumberMark, number);
    p.doc.pages.push_back(std::move(p.page));
}

// Prepares a run. The order matters: the time is set before fetch(), as a procedure's arguments
// may use it, and the fields are checked before the first band is filled.
void Layout::start(const db::Recordset *rows)
{
    m_pager = std::make_unique<Pager>();
    Context &context = m_pager->context;
    context.report = &m_report;
    context.definition = &m_report.definition();
    context.parameters = m_report.m_parameters;

    if (m_db) {
        try {
            // With a connection the server's clock is used, even when the rows were handed in.
            const QDateTime now = m_db->serverNow();
            m_now = wallClock(now.date(), now.time());
        } catch (const db::Error &e) {
            throw Error(Error::Kind::Data, m_report.name(), Place(), QStringLiteral("the database cannot be reached: %1").arg(e.message()));
        }
    } else {
        const QDateTime now = QDateTime::currentDateTime();
        m_now = wallClock(now.date(), now.time());
    }
    // Rows handed in take the place of the template's own data source.
    context.table = rows ? tableFrom(*rows, *context.definition) : fetch(context);
    checkFields(context);

    m_rowsTotal = context.rowCount();
    advance(0, m_rowsTotal);
    const qreal width = context.definition->bodyWidth();
    const RowScope first(*this, context, m_rowsTotal > 0 ? 0 : -1, 0, m_rowsTotal);
    // Filled now and placed by the first startPage(). Its rows are copied into the document below,
    // so they lead the export.
    m_pager->title = renderBand(context.definition->titleBand, context, first, width);
    m_pager->cursor = cursor(context, width);

    const Template &t = *context.definition;
    Document &doc = m_pager->doc;
    doc.name = t.name;
    doc.title = m_report.title().isEmpty() ? t.name : m_report.title();
    doc.pageSize = t.pageSize;
    doc.orientation = t.orientation;
    if (m_pager->title)
        doc.rows = m_pager->title->rows;
}

// Lays out until at least `pages` pages are finished or the report ends, and tells whether it has
// ended. It may be called again with a larger number and goes on where it stopped. Until it
// returns true, finished pages still carry the mark for the page count.
bool Layout::layOut(size_t pages)
{
    Pager &p = *m_pager;
    if (!p.started) {
        p.started = true;
        p.lastRow = p.context.rowCount() > 0 ? 0 : -1;
        const Block *first = ahead(0);
        // The first header is filled from the row of the first block that prints, which need not
        // be row 0 when earlier rows are hidden.
        startPage(first ? first->row : p.lastRow, {});
    }
    const qreal bottom = bodyBottom();
    while (!p.ended && p.doc.pages.size() < pages) {
        Block *next = ahead(0);
        // The flow has ended, so the open page is the last one. A report without content still
        // gets this one page.
        if (!next) {
            finishPage();
            const QString count = QString::number(p.doc.pages.size());
            for (Page &page : p.doc.pages)
                for (Item &item : page.items)
                    if (item.numbered)
                        item.text.replace(PageCountMark, count);
            p.ended = true;
            advance(m_rowsTotal, m_rowsTotal);
            break;
        }
        if (p.placed++ % ProgressEvery == 0)
            advance(std::max(p.lastRow, 0), m_rowsTotal, "Laying out the pages...");
        Block &b = *next;
        const bool pageHasBody = p.y > p.bodyTop + Epsilon;
        if (b.pageBreakBefore && pageHasBody) {
            finishPage();
            startPage(b.row, b.repeat);
        } else {
            // A group header does not stay alone at the foot of a page.
            qreal need = b.height;
            // Follows a chain of headers to the first block that is not one: two headers of 20 and
            // a row of 12 need 52 together. ahead(k) is not null here, because the round before
            // has already made it.
            for (size_t k = 0; ahead(k)->keepWithNext; ++k) {
                const Block *following = ahead(k + 1);
                if (!following)
                    break;
                need += following->height;
            }
            // A chain too tall for an empty page would not fit after a break either, so only the
            // block itself is considered.
            if (need > bottom - p.bodyTop)
                need = b.height;
            if (p.y + need > bottom + Epsilon && pageHasBody) {
                finishPage();
                startPage(b.row, b.repeat);
            }
        }
        // Set after any page break above, so the footers of the page just finished show its own
        // last row and not this one.
        if (b.row >= 0)
            p.lastRow = b.row;
        // A block taller than what is left of an empty page is cut between its items.
        qreal from = 0;
        while (b.height - from > bottom - p.y + Epsilon) {
            // The cut is measured from the block's top. It starts at the end of the page and moves
            // up to the top of any item it would split. The search repeats because a higher cut
            // may split another item: with 100 of room and items at 60 to 85 and 80 to 110, the
            // cut goes to 80 and then to 60.
            qreal cut = from + (bottom - p.y);
            for (bool moved = true; moved;) {
                moved = false;
                for (const Item &item : b.items) {
                    const qreal top = std::min(item.rect.top(), item.rect.bottom());
                    const qreal end = std::max(item.rect.top(), item.rect.bottom());
                    // An item that starts at the top of the slice does not move the cut. One
                    // taller than the page is therefore placed there and runs past the body,
                    // instead of holding up the loop.
                    if (top > from + Epsilon && top < cut - Epsilon && end > cut + Epsilon) {
                        cut = top;
                        moved = true;
                    }
                }
            }
            // The cut must move on by at least 1, or the loop would not end.
            if (cut <= from + Epsilon)
                cut = from + std::max<qreal>(bottom - p.y, 1);
            place(b, p.y, from, cut);
            finishPage();
            startPage(b.row, b.repeat);
            from = cut;
        }
        place(b, p.y, from);
        p.y += b.height - from;
        // Exported once, after the last slice of the block has been placed.
        for (ExportRow &row : b.rows)
            p.doc.rows.push_back(std::move(row));
        // `b` refers to this element and must not be used after it is removed.
        p.ahead.pop_front();
    }
    return p.ended;
}

// Valid after start(). Before layOut() has returned true it holds just the pages finished so far.
const Document &Layout::document() const
{
    return m_pager->doc;
}

// Defined here because m_pager can be destroyed only where Pager is a complete type.
Layout::~Layout() = default;

// Lays out the whole report in one call. The document is moved out, so document() has nothing
// useful to give afterwards.
Document Layout::build(const db::Recordset *rows)
{
    start(rows);
    layOut(std::numeric_limits<size_t>::max());
    return std::move(m_pager->doc);
}

} // namespace report
