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

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace report {

namespace {

// Page numbers are known only once every page is laid out: texts carry these marks until then.
const QChar PageNumberMark(0xE001);
const QChar PageCountMark(0xE000);
constexpr qreal Epsilon = 0.01;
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
    const QDateTime dt = v.toDateTime();
    return QDateTime(dt.date(), dt.time(), Qt::LocalTime);
}

QString valueKey(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    if (v.metaType() == QMetaType::fromType<Money>())
        return QStringLiteral("money:") + v.value<Money>().toDbText();
    return QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
}

// A value that prints as a figure: an amount or a number.
bool isFigure(const QVariant &v)
{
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

struct Layout::Table
{
    QStringList columns;
    QHash<QString, int> index;   // by the column's name in lower case
    // Row after row, as many to a row as there are columns: one allocation for the whole data,
    // not one a row.
    std::vector<QVariant> values;
    int count = 0;

    const QVariant &value(int row, int column) const { return values[size_t(row) * size_t(columns.size()) + size_t(column)]; }

    int column(const QString &name) const { return index.value(name.toLower(), -1); }
    int columnByKey(const QString &key) const { return index.value(key, -1); }
};

struct Layout::Block
{
    qreal height = 0;
    std::vector<Item> items;              // relative to the block's top and the left margin
    std::vector<ExportRow> rows;
    bool keepWithNext = false;            // a group header stays with what follows it
    bool pageBreakBefore = false;
    int row = -1;                         // the data row it was filled from
    std::vector<std::shared_ptr<const Block>> repeat;   // group headers to print again on a new page
};

// One report or sub-report being filled.
struct Layout::Context
{
    const Report *report = nullptr;
    const Template *definition = nullptr;
    std::vector<QVariant> parameters;
    std::shared_ptr<const Table> table;
    std::map<std::tuple<const ExprNode *, int, int>, QVariant> aggregates;

    int rowCount() const { return table->count; }

    const Formula *formula(const QString &name) const
    {
        for (const Formula &f : definition->formulas)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return &f;
        return nullptr;
    }
    int parameterIndex(const QString &name) const
    {
        for (size_t i = 0; i < definition->parameters.size(); ++i)
            if (definition->parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
};

// What the expressions of one band see: a row, and the rows its aggregates run over.
class Layout::RowScope final : public Scope
{
public:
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
        const auto set = m_context.report->m_formulas.constFind(f->name.toLower());
        if (set != m_context.report->m_formulas.constEnd())
            return *set;
        return f->expression ? f->expression->evaluate(*this) : QVariant();
    }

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
        if (name == QLatin1String("row"))
            return m_row >= 0 ? QVariant(qint64(m_row + 1)) : QVariant();
        if (name == QLatin1String("grouprow"))
            return m_groupRow > 0 ? QVariant(qint64(m_groupRow)) : QVariant();
        if (name == QLatin1String("now"))
            return m_layout.m_now;
        return {};
    }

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
    QVariant compute(const ExprNode &call, const Expression &owner) const
    {
        if (call.args.empty())
            return qint64(std::max(0, m_last - m_first));
        qint64 count = 0;
        QVariant result;
        for (int i = m_first; i < m_last; ++i) {
            const RowScope rowScope(m_layout, m_context, i, m_first, m_last);
            QVariant v = owner.evaluate(call.args[0], rowScope);
            if (v.isNull())
                continue;
            ++count;
            if (call.name == QLatin1String("count"))
                continue;
            if (call.name == QLatin1String("min") || call.name == QLatin1String("max")) {
                const bool wantLess = call.name == QLatin1String("min");
                if (result.isNull() || (Expression::compareValues(v, result) < 0) == wantLess)
                    result = v;
                continue;
            }
            if (v.metaType() != QMetaType::fromType<Money>()) {
                const auto n = toValueKind(v, ValueKind::Number);
                if (!n || n->isNull())
                    throw Error(Error::Kind::Template, m_context.definition->name, owner.place(),
                                QStringLiteral("%1 of '%2' meets \"%3\", which is not a number")
                                    .arg(call.name, owner.text().trimmed(), formatValue(v)));
                v = *n;
            }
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
        if (call.name == QLatin1String("sum"))
            return result.isNull() ? QVariant(qint64(0)) : result;
        if (call.name == QLatin1String("avg")) {
            if (count == 0)
                return {};
            if (result.metaType() == QMetaType::fromType<Money>())
                return QVariant::fromValue(result.value<Money>() / double(count));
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

Layout::Layout(const Report &report, db::Connection *db, Progress *progress)
    : m_report(report), m_db(db), m_progress(progress)
{
}

Layout::~Layout() = default;

void Layout::advance(int done, int total, const char *stage)
{
    if (m_progress && !m_progress->advance(QString::fromLatin1(stage), done, total))
        throw cancelled(m_report.name());
}

std::shared_ptr<const Layout::Table> Layout::tableFrom(const db::Recordset &rows, const Template &definition) const
{
    auto table = std::make_shared<Table>();
    table->columns = rows.columns();
    for (int c = 0; c < table->columns.size(); ++c)
        table->index.insert(table->columns[c].toLower(), c);
    std::vector<std::pair<int, ValueKind>> kinds;
    for (const Column &declared : definition.data.columns) {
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

std::shared_ptr<const Layout::Table> Layout::fetch(Context &context)
{
    const Template &t = *context.definition;
    if (t.data.type == DataSource::Type::None) {
        // A template without data prints its bands once, from parameters and formulas.
        auto table = std::make_shared<Table>();
        table->count = 1;
        return table;
    }
    if (t.data.type == DataSource::Type::Given)
        throw Error(Error::Kind::Data, t.name, t.data.place, QStringLiteral("the program gave the report no rows"));
    if (!m_db)
        throw Error(Error::Kind::Data, t.name, t.data.place, QStringLiteral("there is no database connection to read from"));
    try {
        db::ReadOnlyScope readOnly(*m_db);
        db::Recordset rows;
        if (t.data.type == DataSource::Type::Sql) {
            db::Params params;
            for (const auto &[placeholder, index] : t.data.bindings)
                params.emplace_back(QLatin1Char(':') + placeholder, forDatabase(context.parameters[size_t(index)]));
            rows = m_db->query(t.data.sql, params);
        } else {
            const RowScope scope(*this, context, -1, 0, 0);
            std::vector<QVariant> arguments;
            for (const Expression &e : t.data.arguments)
                arguments.push_back(forDatabase(e.evaluate(scope)));
            rows = m_db->call(t.data.procedure, db::Arguments(std::move(arguments)));
        }
        return tableFrom(rows, t);
    } catch (const db::Error &e) {
        throw Error(Error::Kind::Data, t.name, t.data.place,
                    QStringLiteral("the report's data could not be read (a template may only read): %1").arg(e.message()));
    }
}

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

std::optional<Layout::Block> Layout::renderBand(const Band &band, Context &context, const RowScope &scope, qreal width)
{
    if (!band.present)
        return std::nullopt;
    if (band.visible && !Expression::truthy(band.visible->evaluate(scope)))
        return std::nullopt;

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
    ExportRow own;
    std::vector<ExportRow> subRows;
    bool grew = false;

    for (const Element &e : band.elements) {
        if (e.visible && !Expression::truthy(e.visible->evaluate(scope)))
            continue;
        QRectF r = e.rect;
        if (e.toRightEdge) {
            if (e.type == Element::Type::Line)
                r.setRight(width);
            else
                r.setWidth(std::max<qreal>(0, width - r.x()));
        }
        Placed p;
        p.top = std::min(r.top(), r.bottom());
        p.bottom = std::max(r.top(), r.bottom());
        p.first = block.items.size();
        switch (e.type) {
        case Element::Type::Text: {
            QString text;
            QVariant single;
            for (const TextPiece &piece : e.text) {
                if (!piece.expression) {
                    text += piece.literal;
                    continue;
                }
                const QVariant v = piece.expression->evaluate(scope);
                if (e.isSingleValue())
                    single = v;
                text += formatValue(v, piece.format);
            }
            const bool numbered = text.contains(PageNumberMark) || text.contains(PageCountMark);
            const qreal lineHeight = m_metrics.lineHeight(e.font);
            // Lines beyond the element's height are cut unless it grows: they are not worked out.
            constexpr qreal MostLines = 1e6;   // a height from a template is outside input
            const qreal room = std::floor((r.height() + Epsilon) / lineHeight);
            const qsizetype fit = e.grow ? -1 : room >= 1 ? qsizetype(std::min(room, MostLines)) : 1;
            // A number alone (an amount, a total, a count) is printed whole on one line, past its
            // box if it must: a figure cut or broken at a digit group misreports it.
            const bool figure = e.isSingleValue() && isFigure(single);
            const QStringList lines = e.wrap && !figure
                                          ? m_metrics.wrap(e.font, text, r.width(), fit)
                                          : QStringList{QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))};
            if (e.grow) {
                const qreal needed = lineHeight * lines.size();
                if (needed > r.height() + Epsilon) {
                    p.growth = needed - r.height();
                    grew = true;
                }
            }
            for (int i = 0; i < lines.size(); ++i) {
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
                block.items.push_back(std::move(item));
            }
            if (!text.isEmpty() && !numbered)
                own.cells.push_back(ExportCell{r.x(), r.y(), e.isSingleValue() && !single.isNull() ? single : QVariant(text),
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
            QImage image = e.picture;
            if (e.imageValue) {
                const QVariant v = e.imageValue->evaluate(scope);
                if (v.typeId() == QMetaType::QByteArray)
                    image = QImage::fromData(v.toByteArray());
            }
            if (image.isNull() || r.isEmpty())
                break;
            QRectF target = r;
            if (e.keepAspect) {
                const QSizeF fitted = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.topLeft(), fitted);
            }
            Item item;
            item.type = Item::Type::Image;
            item.rect = target;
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
            const std::vector<Block> blocks = runSubreport(e, context, scope, r.width());
            qreal y = r.y();
            for (const Block &b : blocks) {
                for (Item item : b.items) {
                    item.rect.translate(r.x(), y);
                    block.items.push_back(std::move(item));
                }
                for (ExportRow row : b.rows) {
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
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return placed[a].top < placed[b].top; });
        for (size_t i = 0; i < order.size(); ++i) {
            Placed &p = placed[order[i]];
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

std::vector<Layout::Block> Layout::runSubreport(const Element &embed, Context &parent, const RowScope &scope, qreal width)
{
    const Template &parentTemplate = *parent.definition;
    const Report *sub = nullptr;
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
            context.parameters[size_t(index)] = sub->converted(index, link.value.evaluate(scope));
        } catch (const Error &e) {
            if (e.kind() != Error::Kind::Parameter)
                throw;
            throw Error(Error::Kind::Template, parentTemplate.name, embed.place,
                        QStringLiteral("the link to %1: %2").arg(link.parameter, e.description()));
        }
    }
    QString key = sub->name();
    for (const QVariant &v : context.parameters)
        key += QChar(0x1f) + valueKey(v);
    auto cached = m_subreportData.constFind(key);
    if (cached == m_subreportData.constEnd())
        cached = m_subreportData.insert(key, fetch(context));
    context.table = *cached;
    if (!m_checkedSubreports.contains(sub->name())) {
        checkFields(context);
        m_checkedSubreports.insert(sub->name(), true);
    }
    return flow(context, width, true);
}

void Layout::emitLevel(Context &context, size_t level, int first, int last, qreal width,
                       const std::vector<std::shared_ptr<const Block>> &repeat, std::vector<Block> &out)
{
    const Template &t = *context.definition;
    if (level == t.groups.size()) {
        for (int i = first; i < last; ++i) {
            const RowScope scope(*this, context, i, first, last, i - first + 1);
            if (auto b = renderBand(t.detail, context, scope, width)) {
                b->repeat = repeat;
                out.push_back(std::move(*b));
            }
            if (context.report == &m_report && ++m_rowsDone % ProgressEvery == 0)
                advance(m_rowsDone, m_rowsTotal);
        }
        return;
    }
    const Group &group = t.groups[level];
    std::vector<QVariant> keys;
    keys.reserve(size_t(last - first));
    for (int i = first; i < last; ++i)
        keys.push_back(group.key.evaluate(RowScope(*this, context, i, first, last)));
    for (int i = first; i < last;) {
        int j = i + 1;
        while (j < last && Expression::compareValues(keys[size_t(i - first)], keys[size_t(j - first)]) == 0)
            ++j;
        std::vector<std::shared_ptr<const Block>> inner = repeat;
        if (auto header = renderBand(group.header, context, RowScope(*this, context, i, i, j), width)) {
            header->keepWithNext = true;
            header->pageBreakBefore = group.newPage;
            header->repeat = repeat;
            if (group.repeatHeader) {
                auto again = std::make_shared<Block>(*header);
                again->rows.clear();
                again->repeat.clear();
                inner.push_back(std::move(again));
            }
            out.push_back(std::move(*header));
        } else if (group.newPage) {
            Block marker;
            marker.pageBreakBefore = true;
            marker.row = i;
            out.push_back(std::move(marker));
        }
        emitLevel(context, level + 1, i, j, width, inner, out);
        if (auto footer = renderBand(group.footer, context, RowScope(*this, context, j - 1, i, j), width)) {
            footer->repeat = inner;
            out.push_back(std::move(*footer));
        }
        i = j;
    }
}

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
    emitLevel(context, 0, 0, n, width, {}, out);
    if (auto b = renderBand(t.summary, context, RowScope(*this, context, n - 1, 0, n), width))
        out.push_back(std::move(*b));
    return out;
}

Document Layout::paginate(Context &context, std::optional<Block> title, std::vector<Block> &flow)
{
    const Template &t = *context.definition;
    const QSizeF paper = t.paperSize();
    const QMarginsF m = t.margins;
    const qreal width = t.bodyWidth();
    const int n = context.rowCount();
    const qreal footerTop = paper.height() - m.bottom() - (t.pageFooter.present ? t.pageFooter.height : 0);
    const qreal bottom = footerTop - (t.columnFooter.present ? t.columnFooter.height : 0);

    Document doc;
    doc.name = t.name;
    doc.title = m_report.title().isEmpty() ? t.name : m_report.title();
    doc.pageSize = t.pageSize;
    doc.orientation = t.orientation;

    Page page;
    qreal y = m.top();
    qreal bodyTop = y;
    int lastRow = n > 0 ? 0 : -1;
    std::vector<ExportRow> headerRows;

    // Each item of a block lands on one page only, so it is moved there; the group headers
    // printed again atop pages are shared, and copied.
    auto place = [&](Block &b, qreal top, qreal from = 0, qreal to = 1e12) {
        for (Item &item : b.items) {
            const qreal itemTop = std::min(item.rect.top(), item.rect.bottom());
            if ((from > 0 && itemTop < from - Epsilon) || itemTop >= to - Epsilon)
                continue;
            // A moved-from item keeps its place, so a block cut across pages still knows it.
            Item placed = std::move(item);
            item.rect = placed.rect;
            placed.rect.translate(m.left(), top - from);
            page.items.push_back(std::move(placed));
        }
    };
    auto placeCopy = [&](const Block &b, qreal top) {
        for (const Item &item : b.items) {
            page.items.push_back(item);
            page.items.back().rect.translate(m.left(), top);
        }
    };
    auto startPage = [&](int row, const std::vector<std::shared_ptr<const Block>> &repeat) {
        page = Page();
        if (!doc.pages.empty())
            page.items.reserve(doc.pages.back().items.size());
        y = m.top();
        const bool firstPage = doc.pages.empty();
        if (firstPage && title) {
            place(*title, y);
            y += title->height;
        }
        const RowScope scope(*this, context, row, 0, n);
        for (const Band *band : {&t.pageHeader, &t.columnHeader}) {
            if (auto b = renderBand(*band, context, scope, width)) {
                place(*b, y);
                y += b->height;
                if (firstPage)
                    headerRows.insert(headerRows.end(), b->rows.begin(), b->rows.end());
            }
        }
        for (const auto &header : repeat) {
            placeCopy(*header, y);
            y += header->height;
        }
        bodyTop = y;
        if (bottom - bodyTop < 1)
            throw Error(Error::Kind::Template, t.name, Place(),
                        QStringLiteral("the headers and footers of page %1 leave no room for the report's rows")
                            .arg(doc.pages.size() + 1));
    };
    auto finishPage = [&] {
        const RowScope scope(*this, context, lastRow, 0, n);
        if (auto b = renderBand(t.columnFooter, context, scope, width))
            place(*b, bottom);
        if (auto b = renderBand(t.pageFooter, context, scope, width))
            place(*b, footerTop);
        doc.pages.push_back(std::move(page));
    };

    startPage(flow.empty() ? lastRow : flow.front().row, {});
    for (size_t i = 0; i < flow.size(); ++i) {
        if (i % ProgressEvery == 0)
            advance(int(i), int(flow.size()), "Laying out the pages...");
        Block &b = flow[i];
        const bool pageHasBody = y > bodyTop + Epsilon;
        if (b.pageBreakBefore && pageHasBody) {
            finishPage();
            startPage(b.row, b.repeat);
        } else {
            // A group header does not stay alone at the foot of a page.
            qreal need = b.height;
            for (size_t j = i; j + 1 < flow.size() && flow[j].keepWithNext; ++j)
                need += flow[j + 1].height;
            if (need > bottom - bodyTop)
                need = b.height;
            if (y + need > bottom + Epsilon && pageHasBody) {
                finishPage();
                startPage(b.row, b.repeat);
            }
        }
        if (b.row >= 0)
            lastRow = b.row;
        // A block taller than what is left of an empty page is cut between its items.
        qreal from = 0;
        while (b.height - from > bottom - y + Epsilon) {
            qreal cut = from + (bottom - y);
            for (bool moved = true; moved;) {
                moved = false;
                for (const Item &item : b.items) {
                    const qreal top = std::min(item.rect.top(), item.rect.bottom());
                    const qreal end = std::max(item.rect.top(), item.rect.bottom());
                    if (top > from + Epsilon && top < cut - Epsilon && end > cut + Epsilon) {
                        cut = top;
                        moved = true;
                    }
                }
            }
            if (cut <= from + Epsilon)
                cut = from + std::max<qreal>(bottom - y, 1);
            place(b, y, from, cut);
            finishPage();
            startPage(b.row, b.repeat);
            from = cut;
        }
        place(b, y, from);
        y += b.height - from;
    }
    finishPage();

    const QString count = QString::number(doc.pages.size());
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const QString number = QString::number(p + 1);
        for (Item &item : doc.pages[p].items)
            if (item.numbered)
                item.text.replace(PageNumberMark, number).replace(PageCountMark, count);
    }

    if (title)
        doc.rows = title->rows;
    doc.rows.insert(doc.rows.end(), headerRows.begin(), headerRows.end());
    for (Block &b : flow)
        for (ExportRow &row : b.rows)
            doc.rows.push_back(std::move(row));
    return doc;
}

Document Layout::build(const db::Recordset *rows)
{
    Context context;
    context.report = &m_report;
    context.definition = &m_report.definition();
    context.parameters = m_report.m_parameters;

    if (m_db) {
        try {
            const QDateTime now = m_db->serverNow();
            m_now = wallClock(now.date(), now.time());
        } catch (const db::Error &e) {
            throw Error(Error::Kind::Data, m_report.name(), Place(), QStringLiteral("the database cannot be reached: %1").arg(e.message()));
        }
    } else {
        const QDateTime now = QDateTime::currentDateTime();
        m_now = wallClock(now.date(), now.time());
    }
    context.table = rows ? tableFrom(*rows, *context.definition) : fetch(context);
    checkFields(context);

    m_rowsTotal = context.rowCount();
    advance(0, m_rowsTotal);
    const qreal width = context.definition->bodyWidth();
    const RowScope first(*this, context, m_rowsTotal > 0 ? 0 : -1, 0, m_rowsTotal);
    std::optional<Block> title = renderBand(context.definition->titleBand, context, first, width);
    std::vector<Block> blocks = flow(context, width, false);
    Document doc = paginate(context, std::move(title), blocks);
    advance(m_rowsTotal, m_rowsTotal);
    return doc;
}

} // namespace report
