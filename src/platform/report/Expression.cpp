/*
 * Parses the expressions of report templates into a tree and evaluates that tree against a Scope,
 * which supplies fields, parameters, formulas, special values and aggregates. parse() runs a
 * recursive-descent Parser once and keeps the tree with the text, template name and place, so that
 * later evaluation errors can name them. Evaluation walks the tree recursively and leaves the
 * rules for mixed types and NULL to arithmetic() and compare(). Inside, faults travel as Failure,
 * without a place; the public methods turn them into an Error or a fallback result.
 */
#include "platform/report/Expression.h"
#include "platform/report/Format.h"
#include "platform/report/ValueKind.h"
#include "platform/types/Money.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace report {

namespace {

using Op = ExprNode::Op;

// A fault without its place. parse() and evaluate() add template and place and throw an Error;
// compareValues() and addValues() answer with a fallback instead.
struct Failure
{
    QString message;
};

// The message for an unknown special value in parsePrimary() spells this list out again, so the
// two must change together.
const char *const specials[] = {"page", "pages", "title", "comments", "row", "grouprow", "now"};
const char *const aggregates[] = {"sum", "count", "min", "max", "avg"};

struct Function
{
    const char *name;
    int minArgs;
    int maxArgs;
};
// A function added here also needs its own branch under Op::Call in evaluate(): a name without one
// falls through to the last return there and is treated as trim.
const Function functions[] = {{"iif", 3, 3}, {"upper", 1, 1}, {"lower", 1, 1}, {"trim", 1, 1}, {"isnull", 1, 1},
                              {"date", 1, 1}, {"age", 2, 2}};

bool isOneOf(const QString &name, const char *const *list, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (name.compare(QLatin1String(list[i]), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One method per level of precedence, each calling the next tighter one: or, and, not, comparison,
// &, + and -, * and /, unary minus, primary. So 1+2*3 parses as 1+(2*3). The text is held by
// reference and must outlive the parser.
class Parser
{
public:
    explicit Parser(const QString &text) : m_text(text) {}

    ExprNode parseAll()
    {
        skipBlanks();
        if (atEnd())
            fail(QStringLiteral("the expression is empty"));
        ExprNode node = parseOr();
        skipBlanks();
        // The grammar stops at the first thing it cannot use, so anything left over is an error:
        // in "a b" the field a is parsed and 'b' is reported.
        if (!atEnd())
            fail(QStringLiteral("unexpected '%1'").arg(m_text.mid(m_pos, 12)));
        return node;
    }

private:
    [[noreturn]] void fail(const QString &message) const { throw Failure{message}; }

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek(qsizetype ahead = 0) const
    {
        // Past the end this gives a null character, which equals no symbol and is no name
        // character, so callers can look ahead without checking the length.
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : QChar();
    }
    void skipBlanks()
    {
        while (!atEnd() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    // Skips blanks even when the symbol does not follow, so after a failed take() the position may
    // have moved, but only over blanks.
    bool take(QLatin1String symbol)
    {
        skipBlanks();
        if (m_text.mid(m_pos, symbol.size()) == symbol) {
            m_pos += symbol.size();
            return true;
        }
        return false;
    }
    static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
    // The word must end where the match ends: in "a order" the "or" is followed by "d", a name
    // character, and is not taken as the operator.
    bool takeWord(QLatin1String word)
    {
        skipBlanks();
        if (m_text.mid(m_pos, word.size()).compare(word, Qt::CaseInsensitive) == 0
            && !isNameChar(peek(word.size()))) {
            m_pos += word.size();
            return true;
        }
        return false;
    }

    // Each operator, call and parenthesis nests the parse and the later work one level
    // deeper; a chain of operators (1+1+1...) makes a tree as deep as it is long.
    class Nesting
    {
    public:
        explicit Nesting(Parser &parser) : m_parser(parser)
        {
            // Counts the levels the parser is inside at this moment, which keeps deep input from
            // exhausting the stack. Chains such as 1+1+1 are parsed in a loop and do not raise
            // this count; withArgs() catches those by the depth of the tree.
            if (++m_parser.m_nesting > Expression::MaxDepth)
                m_parser.tooDeep();
        }
        ~Nesting() { --m_parser.m_nesting; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        Parser &m_parser;
    };

    [[noreturn]] void tooDeep() const
    {
        fail(QStringLiteral("it is nested more than %1 deep").arg(Expression::MaxDepth));
    }

    // Sets a node's depth to one more than its deepest argument's and refuses it beyond MaxDepth.
    // Evaluation, walk() and hasAggregate() recurse over the tree, so this limit bounds them too.
    // Every node given arguments must pass through here.
    ExprNode withArgs(ExprNode n) const
    {
        for (const ExprNode &a : n.args)
            n.depth = std::max(n.depth, a.depth + 1);
        if (n.depth > Expression::MaxDepth)
            tooDeep();
        return n;
    }

    ExprNode binary(Op op, ExprNode left, ExprNode right) const
    {
        ExprNode n;
        n.op = op;
        n.args.push_back(std::move(left));
        n.args.push_back(std::move(right));
        return withArgs(std::move(n));
    }

    // The loop makes the operator group from the left, each result becoming the left side of the
    // next: a or b or c is (a or b) or c. The other binary loops below work alike.
    ExprNode parseOr()
    {
        ExprNode left = parseAnd();
        while (takeWord(QLatin1String("or")))
            left = binary(Op::Or, std::move(left), parseAnd());
        return left;
    }
    ExprNode parseAnd()
    {
        ExprNode left = parseNot();
        while (takeWord(QLatin1String("and")))
            left = binary(Op::And, std::move(left), parseNot());
        return left;
    }
    // Binds looser than a comparison, so "not a = b" means not (a = b). It calls itself for its
    // operand, which allows "not not a".
    ExprNode parseNot()
    {
        if (takeWord(QLatin1String("not"))) {
            const Nesting nesting(*this);
            ExprNode n;
            n.op = Op::Not;
            n.args.push_back(parseNot());
            return withArgs(std::move(n));
        }
        return parseComparison();
    }
    // Takes one comparison at most: in "a < b < c" the second "<" is left over and ends up
    // reported as unexpected.
    ExprNode parseComparison()
    {
        ExprNode left = parseConcat();
        // The two-character symbols come first; otherwise "<=" would be taken as "<" and leave a
        // stray "=".
        static const std::pair<const char *, Op> ops[] = {
            {"<>", Op::NotEqual}, {"!=", Op::NotEqual}, {"<=", Op::LessEqual}, {">=", Op::GreaterEqual},
            {"=", Op::Equal},     {"<", Op::Less},      {">", Op::Greater},
        };
        for (const auto &[symbol, op] : ops)
            if (take(QLatin1String(symbol)))
                return binary(op, std::move(left), parseConcat());
        return left;
    }
    // Looser than + and -, so 'Total ' & 1+2 joins the text with 3.
    ExprNode parseConcat()
    {
        ExprNode left = parseAdditive();
        while (take(QLatin1String("&")))
            left = binary(Op::Concat, std::move(left), parseAdditive());
        return left;
    }
    // Grouping from the left matters here: 10-3-2 is (10-3)-2 = 5, not 9.
    ExprNode parseAdditive()
    {
        ExprNode left = parseMultiplicative();
        for (;;) {
            if (take(QLatin1String("+")))
                left = binary(Op::Add, std::move(left), parseMultiplicative());
            else if (take(QLatin1String("-")))
                left = binary(Op::Subtract, std::move(left), parseMultiplicative());
            else
                return left;
        }
    }
    // Equal rank from left to right: 12/3*2 is (12/3)*2 = 8.
    ExprNode parseMultiplicative()
    {
        ExprNode left = parseUnary();
        for (;;) {
            if (take(QLatin1String("*")))
                left = binary(Op::Multiply, std::move(left), parseUnary());
            else if (take(QLatin1String("/")))
                left = binary(Op::Divide, std::move(left), parseUnary());
            else
                return left;
        }
    }
    // Binds tighter than * and /, so -2*3 is (-2)*3, and an operand may carry its own sign, as in
    // 2*-3.
    ExprNode parseUnary()
    {
        if (take(QLatin1String("-"))) {
            const Nesting nesting(*this);
            ExprNode n;
            n.op = Op::Negate;
            n.args.push_back(parseUnary());
            return withArgs(std::move(n));
        }
        return parsePrimary();
    }

    // Reads a name in brackets, which may hold blanks and runs to the first "]", or a plain one of
    // letters, digits and "_". With allowAt a leading "@" is accepted and stays part of the name,
    // but "@" alone is refused. Blanks are not skipped, so "# page" has no name.
    QString readName(bool allowAt)
    {
        if (peek() == QLatin1Char('[')) {
            const qsizetype end = m_text.indexOf(QLatin1Char(']'), m_pos);
            if (end < 0)
                fail(QStringLiteral("a name in [ ] is not closed"));
            const QString name = m_text.mid(m_pos + 1, end - m_pos - 1).trimmed();
            m_pos = end + 1;
            if (name.isEmpty())
                fail(QStringLiteral("an empty name in [ ]"));
            return name;
        }
        const qsizetype start = m_pos;
        if (allowAt && peek() == QLatin1Char('@'))
            ++m_pos;
        while (!atEnd() && isNameChar(m_text[m_pos]))
            ++m_pos;
        if (m_pos == start || (allowAt && m_pos == start + 1 && m_text[start] == QLatin1Char('@')))
            fail(QStringLiteral("a name is missing at '%1'").arg(m_text.mid(start, 12)));
        return m_text.mid(start, m_pos - start);
    }

    ExprNode literal(const QVariant &v)
    {
        ExprNode n;
        n.op = Op::Literal;
        n.value = v;
        return n;
    }

    ExprNode parsePrimary()
    {
        skipBlanks();
        if (atEnd())
            fail(QStringLiteral("the expression ends too early"));
        const QChar c = peek();
        if (c == QLatin1Char('(')) {
            // Parentheses add no node to the tree, so only this count limits how deep they go.
            const Nesting nesting(*this);
            ++m_pos;
            ExprNode inner = parseOr();
            if (!take(QLatin1String(")")))
                fail(QStringLiteral("a ')' is missing"));
            return inner;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString s;
            ++m_pos;
            for (;;) {
                if (atEnd())
                    fail(QStringLiteral("a text in quotes is not closed"));
                // The quote that opened the text ends it, and doubled it stands for itself:
                // 'it''s' reads as it's. The other kind of quote needs no doubling.
                if (m_text[m_pos] == c) {
                    if (peek(1) == c) {
                        s += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_text[m_pos++];
            }
            return literal(s);
        }
        // Must come before the test for names, since isNameChar() accepts digits too.
        if (c.isDigit() || (c == QLatin1Char('.') && peek(1).isDigit())) {
            const qsizetype start = m_pos;
            // All digits and dots are gathered before converting, so 1.2.3 is refused as a whole
            // instead of being read as 1.2 with something after it.
            while (!atEnd() && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.')))
                ++m_pos;
            const QString number = m_text.mid(start, m_pos - start);
            bool ok = false;
            // Whole numbers stay qint64 so that sums remain exact; one too large for that falls
            // through and becomes a double.
            if (!number.contains(QLatin1Char('.'))) {
                const qint64 v = number.toLongLong(&ok);
                if (ok)
                    return literal(v);
            }
            const double d = QLocale::c().toDouble(number, &ok);
            if (!ok)
                fail(QStringLiteral("'%1' is not a number").arg(number));
            return literal(d);
        }
        if (c == QLatin1Char('?')) {
            ++m_pos;
            ExprNode n;
            n.op = Op::Parameter;
            n.name = readName(true);
            return n;
        }
        if (c == QLatin1Char('@')) {
            ++m_pos;
            ExprNode n;
            n.op = Op::Formula;
            n.name = readName(false);
            return n;
        }
        if (c == QLatin1Char('#')) {
            ++m_pos;
            ExprNode n;
            n.op = Op::Special;
            n.name = readName(false).toLower();
            if (!isOneOf(n.name, specials, std::size(specials)))
                fail(QStringLiteral("'#%1' is not a special value (#page, #pages, #title, #comments, #row, "
                                    "#grouprow, #now)").arg(n.name));
            return n;
        }
        if (c == QLatin1Char('[') || isNameChar(c)) {
            const bool bracketed = c == QLatin1Char('[');
            const QString name = readName(false);
            // Brackets always mean a field: [true] is a field of that name, and [sum] is not the
            // start of a call.
            if (!bracketed) {
                if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                    return literal(true);
                if (name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                    return literal(false);
                if (name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                    return literal(QVariant());
                skipBlanks();
                if (peek() == QLatin1Char('('))
                    return parseCall(name);
            }
            ExprNode n;
            n.op = Op::Field;
            n.name = name;
            // The lower-case key is what evaluation looks up, so fields match without regard to
            // case; the name keeps its spelling for forEachReference().
            n.key = name.toLower();
            return n;
        }
        fail(QStringLiteral("unexpected '%1'").arg(m_text.mid(m_pos, 12)));
    }

    // Entered with the position on the "(". Name and number of arguments are checked here, so
    // evaluate() can index args without checking.
    ExprNode parseCall(const QString &name)
    {
        const Nesting nesting(*this);
        ++m_pos;  // '('
        ExprNode n;
        n.name = name.toLower();
        skipBlanks();
        if (peek() != QLatin1Char(')')) {
            do {
                n.args.push_back(parseOr());
            } while (take(QLatin1String(",")));
        }
        if (!take(QLatin1String(")")))
            fail(QStringLiteral("a ')' is missing after the arguments of %1").arg(name));
        const int count = int(n.args.size());
        if (isOneOf(n.name, aggregates, std::size(aggregates))) {
            n.op = Op::Aggregate;
            // count() may stand without an argument; the other aggregates need exactly one.
            const int min = n.name == QLatin1String("count") ? 0 : 1;
            if (count < min || count > 1)
                fail(QStringLiteral("%1 takes %2 argument").arg(name, min == 0 ? QStringLiteral("at most one")
                                                                               : QStringLiteral("one")));
            // Refuses sum(max(x)) and also sum(1 + max(x)), because the whole argument is
            // searched. An aggregate inside a formula named there is not seen, as only the
            // formula's name is in this tree.
            if (count == 1 && hasAggregate(n.args[0]))
                fail(QStringLiteral("an aggregate cannot hold another aggregate"));
            return withArgs(std::move(n));
        }
        for (const Function &f : functions) {
            if (n.name == QLatin1String(f.name)) {
                if (count < f.minArgs || count > f.maxArgs)
                    fail(QStringLiteral("%1 takes %2 argument(s)").arg(name).arg(f.minArgs));
                n.op = Op::Call;
                return withArgs(std::move(n));
            }
        }
        fail(QStringLiteral("unknown function '%1'").arg(name));
    }

    static bool hasAggregate(const ExprNode &n)
    {
        if (n.op == Op::Aggregate)
            return true;
        for (const ExprNode &a : n.args)
            if (hasAggregate(a))
                return true;
        return false;
    }

    const QString &m_text;
    qsizetype m_pos = 0;
    int m_nesting = 0;
};

bool isMoney(const QVariant &v) { return v.metaType() == QMetaType::fromType<Money>(); }

bool isInteger(const QVariant &v)
{
    return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::UInt
           || v.typeId() == QMetaType::ULongLong;
}

// Money counts as a number but a Boolean does not; numeric() turns that into 1 or 0 when
// arithmetic needs it.
bool isNumber(const QVariant &v)
{
    return isInteger(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || isMoney(v);
}

bool isDate(const QVariant &v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

// The calendar day of a date, a date-time or a text holding one; an invalid date for NULL.
QDate dayOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const auto d = toValueKind(v, ValueKind::Date);
    if (!d || d->isNull())
        throw Failure{QStringLiteral("'%1' is not a date").arg(formatValue(v))};
    return dayOf(*d);
}

// Whole years from `born` to `at`, as a person's age is told; NULL when either is missing.
QVariant ageAt(const QVariant &born, const QVariant &at)
{
    const QDate b = dayOf(born);
    const QDate a = dayOf(at);
    if (!b.isValid() || !a.isValid())
        return {};
    int years = a.year() - b.year();
    // The birthday has not come yet in the year of `at`: born 15 June 1980, a person is 39 on 14
    // June 2020 and 40 the day after. Someone born on 29 February turns a year older on 1 March in
    // ordinary years.
    if (a.month() < b.month() || (a.month() == b.month() && a.day() < b.day()))
        --years;
    return QVariant(qint64(years));
}

// A value as a number for arithmetic: NULL counts as 0, a text must read as a number.
QVariant numeric(const QVariant &v)
{
    if (v.isNull())
        return QVariant(qint64(0));
    // The integer types all become qint64 here, so arithmetic() has one whole type to deal with;
    // doubles and money pass through as they are.
    if (isNumber(v))
        return isInteger(v) ? QVariant(v.toLongLong()) : v;
    if (v.typeId() == QMetaType::Bool)
        return QVariant(qint64(v.toBool() ? 1 : 0));
    const auto n = toValueKind(v, ValueKind::Number);
    if (!n || n->isNull())
        throw Failure{QStringLiteral("'%1' is not a number").arg(formatValue(v))};
    return *n;
}

Money asMoney(const QVariant &v)
{
    if (isMoney(v))
        return v.value<Money>();
    // A whole number is scaled as an integer, without a detour through double that could round a
    // large one, and the multiplication reports overflow instead of wrapping.
    if (!isInteger(v))
        return Money::fromDouble(v.toDouble());
    qint64 raw = 0;
    if (__builtin_mul_overflow(v.toLongLong(), Money::Scale, &raw))
        throw Failure{QStringLiteral("the amount is out of range")};
    return Money::fromRaw(raw);
}

// Works out + - * / for mixed types, trying dates first, then money, whole numbers and doubles.
// NULL with NULL stays NULL, while a single NULL counts as 0, so NULL + 5 is 5.
QVariant arithmetic(Op op, const QVariant &left, const QVariant &right)
{
    if (left.isNull() && right.isNull())
        return {};
    // Dates move by whole days; two dates give the days between them.
    if (isDate(left) && (op == Op::Add || op == Op::Subtract) && !isDate(right)) {
        const double moved = numeric(right).toDouble();
        // Further than any calendar reaches: no date, rather than a number that wraps.
        if (!(std::abs(moved) < 1e9))
            return {};
        // The conversion cuts the fraction off towards zero: adding 1.9 moves one day. A date-time
        // keeps its time of day.
        const qint64 days = qint64(moved) * (op == Op::Add ? 1 : -1);
        if (left.typeId() == QMetaType::QDate)
            return left.toDate().addDays(days);
        return left.toDateTime().addDays(days);
    }
    if (isDate(left) && isDate(right) && op == Op::Subtract) {
        const QDate a = left.typeId() == QMetaType::QDate ? left.toDate() : left.toDateTime().date();
        const QDate b = right.typeId() == QMetaType::QDate ? right.toDate() : right.toDateTime().date();
        // Left minus right in calendar days, times ignored: 10 March minus 1 March is 9, and 23:00
        // to 01:00 the next night is 1.
        return QVariant(b.daysTo(a));
    }
    const QVariant a = numeric(left);
    const QVariant b = numeric(right);
    // Money on either side decides the result: sums and differences are money, money times or
    // divided by a plain number is money, but money times money and anything divided by money are
    // plain numbers.
    if (isMoney(a) || isMoney(b)) {
        switch (op) {
        case Op::Add: return QVariant::fromValue(asMoney(a) + asMoney(b));
        case Op::Subtract: return QVariant::fromValue(asMoney(a) - asMoney(b));
        case Op::Multiply:
            if (isMoney(a) && isMoney(b))
                return QVariant(a.value<Money>().toDouble() * b.value<Money>().toDouble());
            return QVariant::fromValue(isMoney(a) ? a.value<Money>() * b.toDouble() : b.value<Money>() * a.toDouble());
        case Op::Divide:
            if (isMoney(b)) {
                const Money divisor = b.value<Money>();
                if (divisor.raw() == 0)
                    return {};
                // Both raw amounts carry the same scale, which cancels out, so the ratio is right
                // without converting back.
                return QVariant(double(asMoney(a).raw()) / double(divisor.raw()));
            }
            if (b.toDouble() == 0)
                return {};
            return QVariant::fromValue(a.value<Money>() / b.toDouble());
        default: break;
        }
    }
    // Division is left out so that 7/2 gives 3.5 and not 3; it is done in doubles below.
    if (isInteger(a) && isInteger(b) && op != Op::Divide) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        qint64 result = 0;
        const bool overflow = op == Op::Add        ? __builtin_add_overflow(x, y, &result)
                              : op == Op::Subtract ? __builtin_sub_overflow(x, y, &result)
                                                   : __builtin_mul_overflow(x, y, &result);
        if (overflow)
            throw Failure{QStringLiteral("the whole number is out of range")};
        return QVariant(result);
    }
    const double x = a.toDouble(), y = b.toDouble();
    switch (op) {
    case Op::Add: return x + y;
    case Op::Subtract: return x - y;
    case Op::Multiply: return x * y;
    // Dividing by zero gives NULL rather than an error, as in the money branch.
    case Op::Divide: return y == 0 ? QVariant() : QVariant(x / y);
    default: return {};
    }
}

// Compares as the database would: numbers as numbers, dates as dates, text without case.
int compare(const QVariant &left, const QVariant &right)
{
    const bool leftNumber = isNumber(left), rightNumber = isNumber(right);
    // NULL beside a number counts as 0, so NULL = 0 holds. Two NULLs do not come in here; they are
    // compared as texts at the end.
    if ((leftNumber || left.isNull()) && (rightNumber || right.isNull()) && (leftNumber || rightNumber)) {
        const QVariant a = numeric(left), b = numeric(right);
        // With money on one side both are compared as money, in exact amounts. asMoney() may throw
        // a Failure for a whole number too large to scale.
        if (isMoney(a) || isMoney(b)) {
            const Money x = asMoney(a), y = asMoney(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // One side is a number and the other is not: if the other reads as a number, it is compared as
    // one. The text '10' against 9 is then greater, while as texts "10" would sort before "9".
    if (leftNumber != rightNumber) {
        const QVariant other = leftNumber ? right : left;
        if (const auto n = toValueKind(other, ValueKind::Number); n && !n->isNull())
            return leftNumber ? compare(left, *n) : compare(*n, right);
    }
    if (isDate(left) || isDate(right)) {
        const auto a = toValueKind(left, ValueKind::DateTime);
        const auto b = toValueKind(right, ValueKind::DateTime);
        // If either side does not read as a date, both are compared as texts instead of raising an
        // error.
        if (a && b && !a->isNull() && !b->isNull()) {
            const QDateTime x = a->toDateTime(), y = b->toDateTime();
            return x < y ? -1 : x > y ? 1 : 0;
        }
    }
    return QString::compare(formatValue(left), formatValue(right), Qt::CaseInsensitive);
}

} // namespace

Expression Expression::parse(const QString &text, const QString &templateName, const Place &place)
{
    Expression e;
    e.m_text = text;
    e.m_templateName = templateName;
    e.m_place = place;
    try {
        // Checked before the parser starts, so an overlong text costs no parsing.
        if (text.size() > MaxLength)
            throw Failure{QStringLiteral("it is %1 characters long, more than the %2 an expression may have")
                              .arg(text.size())
                              .arg(MaxLength)};
        Parser parser(text);
        e.m_root = std::make_shared<const ExprNode>(parser.parseAll());
    } catch (const Failure &f) {
        // A long text is shown by its beginning: the line tells where the rest is.
        constexpr qsizetype Shown = 60;
        const QString shown = text.trimmed();
        throw Error(Error::Kind::Template, templateName, place,
                    QStringLiteral("bad expression '%1': %2")
                        .arg(shown.size() > Shown ? shown.left(Shown) + QStringLiteral("...") : shown, f.message));
    }
    return e;
}

// The rule behind not, and, or and iif: NULL, false, zero and blank text are false, all else is
// true. A text is judged by being blank or not, so the texts '0' and 'False' are true.
bool Expression::truthy(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isMoney(v))
        return v.value<Money>().raw() != 0;
    if (isNumber(v))
        return v.toDouble() != 0;
    if (isDate(v))
        return true;
    return !formatValue(v).trimmed().isEmpty();
}

// Needs an expression made by parse(), since the root is used without a check.
QVariant Expression::evaluate(const Scope &scope) const
{
    return evaluate(*m_root, scope);
}

// Each level of the recursion has this try block, so a Failure becomes an Error at the node where
// it arises. An Error is neither of the types caught below and passes the outer levels unchanged;
// one thrown by the scope keeps its own template and place.
QVariant Expression::evaluate(const ExprNode &n, const Scope &scope) const
{
    try {
        switch (n.op) {
        case Op::Literal: return n.value;
        case Op::Field: return scope.field(n.key);
        case Op::Parameter: return scope.parameter(n.name);
        case Op::Formula: return scope.formula(n.name);
        case Op::Special: return scope.special(n.name);
        // The argument is not evaluated here: the scope gets the node and this expression.
        case Op::Aggregate: return scope.aggregate(n, *this);
        case Op::Negate: {
            const QVariant v = evaluate(n.args[0], scope);
            // Subtracting from 0 lets arithmetic() keep the type and check the range. NULL is
            // sorted out first, because there it would count as 0 and give 0.
            return v.isNull() ? QVariant() : arithmetic(Op::Subtract, QVariant(qint64(0)), v);
        }
        case Op::Not: return !truthy(evaluate(n.args[0], scope));
        // The right side is evaluated only when the left does not settle the result; the same goes
        // for "or". The result is always true or false, never NULL.
        case Op::And: return truthy(evaluate(n.args[0], scope)) && truthy(evaluate(n.args[1], scope));
        case Op::Or: return truthy(evaluate(n.args[0], scope)) || truthy(evaluate(n.args[1], scope));
        case Op::Concat: return formatValue(evaluate(n.args[0], scope)) + formatValue(evaluate(n.args[1], scope));
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide: return arithmetic(n.op, evaluate(n.args[0], scope), evaluate(n.args[1], scope));
        case Op::Equal:
        case Op::NotEqual:
        case Op::Less:
        case Op::LessEqual:
        case Op::Greater:
        case Op::GreaterEqual: {
            const int c = compare(evaluate(n.args[0], scope), evaluate(n.args[1], scope));
            switch (n.op) {
            case Op::Equal: return c == 0;
            case Op::NotEqual: return c != 0;
            case Op::Less: return c < 0;
            case Op::LessEqual: return c <= 0;
            case Op::Greater: return c > 0;
            default: return c >= 0;
            }
        }
        case Op::Call:
            // Only the chosen branch is evaluated, so a fault in the other one, such as a text
            // that is not a number, does not surface.
            if (n.name == QLatin1String("iif"))
                return truthy(evaluate(n.args[0], scope)) ? evaluate(n.args[1], scope) : evaluate(n.args[2], scope);
            if (n.name == QLatin1String("isnull")) {
                const QVariant v = evaluate(n.args[0], scope);
                // An empty text counts as missing too, but one made of blanks does not.
                return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
            }
            if (n.name == QLatin1String("upper"))
                return formatValue(evaluate(n.args[0], scope)).toUpper();
            if (n.name == QLatin1String("lower"))
                return formatValue(evaluate(n.args[0], scope)).toLower();
            if (n.name == QLatin1String("date")) {
                const QDate day = dayOf(evaluate(n.args[0], scope));
                return day.isValid() ? QVariant(day) : QVariant();
            }
            if (n.name == QLatin1String("age"))
                return ageAt(evaluate(n.args[0], scope), evaluate(n.args[1], scope));
            // What is left is trim, the last name in the functions table without a branch above.
            return formatValue(evaluate(n.args[0], scope)).trimmed();
        }
    } catch (const Failure &f) {
        throw Error(Error::Kind::Template, m_templateName, m_place,
                    QStringLiteral("cannot work out '%1': %2").arg(m_text.trimmed(), f.message));
    } catch (const std::overflow_error &) {
        // Money's own arithmetic refuses an amount beyond its range.
        throw Error(Error::Kind::Template, m_templateName, m_place,
                    QStringLiteral("cannot work out '%1': the amount is out of range").arg(m_text.trimmed()));
    }
    return {};
}

// Follows the same order as the comparison operators, but where compare() throws a Failure it
// falls back to the texts, so the caller gets an order.
int Expression::compareValues(const QVariant &left, const QVariant &right)
{
    try {
        return compare(left, right);
    } catch (const Failure &) {
        return QString::compare(formatValue(left), formatValue(right), Qt::CaseInsensitive);
    }
}

// An empty optional means the two cannot be added, by type or by range. That differs from an
// optional holding NULL, which is the proper sum of two NULLs.
std::optional<QVariant> Expression::addValues(const QVariant &left, const QVariant &right)
{
    try {
        return arithmetic(Op::Add, left, right);
    } catch (const Failure &) {
        return std::nullopt;
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

// Visits a node before its arguments, from left to right. A name used twice is reported twice, and
// the arguments of calls and aggregates are included. Formulas are reported by name, not followed.
static void walk(const ExprNode &n, const std::function<void(Expression::Reference, const QString &)> &visit)
{
    switch (n.op) {
    case Op::Field: visit(Expression::Reference::Field, n.name); break;
    case Op::Parameter: visit(Expression::Reference::Parameter, n.name); break;
    case Op::Formula: visit(Expression::Reference::Formula, n.name); break;
    default: break;
    }
    for (const ExprNode &a : n.args)
        walk(a, visit);
}

void Expression::forEachReference(const std::function<void(Reference, const QString &)> &visit) const
{
    // Unlike evaluate(), this accepts an expression without a tree and then visits nothing.
    if (m_root)
        walk(*m_root, visit);
}

} // namespace report
