#pragma once
#include "platform/report/Error.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {

// One node of a parsed expression. Aggregates are nodes too, so the layout can keep their
// results per group.
struct ExprNode
{
    enum class Op {
        Literal, Field, Parameter, Formula, Special,
        Negate, Not, And, Or,
        Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
        Add, Subtract, Multiply, Divide, Concat,
        Call,       // iif, upper, lower, trim, isnull
        Aggregate,  // sum, count, min, max, avg over the rows of the band's group
    };
    Op op = Op::Literal;
    QVariant value;            // Literal
    QString name;              // reference or function name, as written
    QString key;               // Field: the name in lower case, as a scope looks it up
    std::vector<ExprNode> args;
    int depth = 1;             // of the tree below it, this node included
};

// What an expression can see while a band is filled.
class Expression;

class Scope
{
public:
    virtual ~Scope() = default;
    // `key` is the field's name in lower case: field names ignore case.
    virtual QVariant field(const QString &key) const = 0;
    virtual QVariant parameter(const QString &name) const = 0;
    virtual QVariant formula(const QString &name) const = 0;
    virtual QVariant special(const QString &name) const = 0;
    // `owner` is the expression the call belongs to: it evaluates the argument row by row.
    virtual QVariant aggregate(const ExprNode &call, const Expression &owner) const = 0;
};

// A small expression language for placeholders, conditions, group keys and formulas:
//   Amount            a field of the current row ([Patient Name] when it has blanks)
//   ?@FirstDay        a parameter field       @TITLE   a formula field
//   #page #pages #title #comments #row #grouprow #now
//   12.5 'text'       literals; true, false, null
//   + - * /  &  = <> < <= > >=  and or not  ( )
//   sum(x) count() count(x) min(x) max(x) avg(x)   over the band's group (or the report)
//   iif(c, a, b) upper(x) lower(x) trim(x) isnull(x)
// Money stays Money through + - and sums; text compares without regard to case.
class Expression
{
public:
    enum class Reference { Field, Parameter, Formula };

    // Templates are written on site: what a parse accepts must be safe to work out and free.
    static constexpr int MaxLength = 4000;     // characters
    static constexpr int MaxDepth = 100;       // nested operators, calls and parentheses

    Expression() = default;
    // Throws Error (Template) naming the template and the place when the text does not parse,
    // is longer than MaxLength or nested deeper than MaxDepth.
    static Expression parse(const QString &text, const QString &templateName, const Place &place);

    bool isValid() const { return m_root != nullptr; }
    const QString &text() const { return m_text; }
    const Place &place() const { return m_place; }
    const ExprNode &root() const { return *m_root; }

    // Throws Error (Template) at the expression's place when a value does not suit an operator
    // or a whole number or an amount runs out of range.
    QVariant evaluate(const Scope &scope) const;
    // Evaluates one node of this expression (the argument of an aggregate, row by row).
    QVariant evaluate(const ExprNode &node, const Scope &scope) const;

    // Every field, parameter and formula the expression names, for the template's checks.
    void forEachReference(const std::function<void(Reference, const QString &)> &visit) const;

    // True for a value that a condition accepts: true, a number other than 0, a text that is
    // not blank.
    static bool truthy(const QVariant &value);
    // The comparison and addition the language uses, for sorting out groups and sums:
    // numbers as numbers (Money exactly), dates as dates, text without regard to case.
    static int compareValues(const QVariant &left, const QVariant &right);
    // None when either value is not a number, or the sum is out of range.
    static std::optional<QVariant> addValues(const QVariant &left, const QVariant &right);

private:
    std::shared_ptr<const ExprNode> m_root;
    QString m_text;
    QString m_templateName;
    Place m_place;
};

} // namespace report
