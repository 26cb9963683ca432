#include "platform/report/Expression.h"
#include "platform/report/Format.h"
#include "platform/types/Money.h"

#include <QDate>
#include <QHash>
#include <gtest/gtest.h>

namespace {

// A row with a few fields and parameters; aggregates are not asked for here.
class FixedScope final : public report::Scope
{
public:
    QHash<QString, QVariant> fields{
        {"amount", QVariant::fromValue(Money::fromRaw(1000))},   // 0.10
        {"discount", QVariant::fromValue(Money::fromRaw(2000))}, // 0.20
        {"qty", qint64(3)},
        {"name", QString("dela Cruz")},
        {"remarks", QVariant()},
        {"patient name", QString("Juan")},
    };
    QVariant field(const QString &name) const override { return fields.value(name.toLower()); }
    QVariant parameter(const QString &name) const override
    {
        return name == "@FirstDay" ? QVariant(QDate(2024, 1, 31)) : QVariant();
    }
    QVariant formula(const QString &) const override { return {}; }
    QVariant special(const QString &name) const override { return name == "title" ? QVariant("Hospital") : QVariant(); }
    QVariant aggregate(const report::ExprNode &, const report::Expression &) const override { return {}; }
};

TEST(ReportExpression, WorksOutValuesAsTheDatabaseWould)
{
    struct Case
    {
        const char *expression;
        const char *printed;
    };
    const Case cases[] = {
        {"amount + discount", "0.30"},                   // Money adds exactly
        {"(amount + discount) * qty", "0.90"},
        {"amount - discount", "-0.10"},
        {"qty * 2 + 1", "7"},
        {"qty / 2", "1.5"},
        {"qty / 0", ""},                                 // nothing rather than a fault
        {"name = 'DELA CRUZ'", "True"},                  // text compares without case
        {"amount < discount and not isnull(name)", "True"},
        {"isnull(remarks)", "True"},
        {"remarks + 1", "1"},                            // NULL counts as 0 in sums
        {"iif(qty > 2, 'many', 'few')", "many"},
        {"upper(trim('  x ')) & '-' & [Patient Name]", "X-Juan"},
        {"?@FirstDay + 1", "2/1/2024"},
        {"?@FirstDay = '01/31/2024'", "True"},           // a date typed as text still compares as a date
        {"#title & ', ' & 'it''s'", "Hospital, it's"},
        {"age('08/19/1962', ?@FirstDay)", "61"},         // whole years, the birthday not yet come
        {"age('01/31/2000', ?@FirstDay)", "24"},         // on the birthday itself
        {"age('02/01/2000', ?@FirstDay)", "23"},         // the day before it
        {"age(remarks, ?@FirstDay)", ""},                // no birth date, no age
        {"date('01/31/2024 10:30 PM') = ?@FirstDay", "True"},   // the day without its time
    };
    const FixedScope scope;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        const auto e = report::Expression::parse(c.expression, "T.rpt", report::Place{3, 7, "detail band"});
        EXPECT_EQ(report::formatValue(e.evaluate(scope)).toStdString(), c.printed);
    }
}

TEST(ReportExpression, FaultsNameTheTemplateAndThePlace)
{
    const char *bad[] = {"amount +", "sum(sum(amount))", "nosuch(1)", "'open", "#pagez", "(qty", "count(1, 2)"};
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        try {
            report::Expression::parse(text, "T.rpt", report::Place{3, 7, "detail band"});
            ADD_FAILURE() << "parsed";
        } catch (const report::Error &e) {
            EXPECT_EQ(e.kind(), report::Error::Kind::Template);
            EXPECT_TRUE(e.message().startsWith("T.rpt, line 3, column 7 (detail band): bad expression")) << e.what();
        }
    }
    const auto sum = report::Expression::parse("name * 2", "T.rpt", report::Place{9, 1, "summary band"});
    try {
        sum.evaluate(FixedScope());
        ADD_FAILURE() << "worked out";
    } catch (const report::Error &e) {
        EXPECT_EQ(e.message().toStdString(), "T.rpt, line 9, column 1 (summary band): cannot work out 'name * 2': 'dela Cruz' is not a number");
    }
}

// Templates are written on site: an expression too deep or too long for the program to work
// out safely is refused where it is read, naming its line.
TEST(ReportExpression, TooDeepOrTooLongIsRefusedNamingTheLine)
{
    struct Case
    {
        QString text;
        const char *why;
    };
    const Case cases[] = {
        {QString("(").repeated(1000) + "1" + QString(")").repeated(1000), "nested more than 100 deep"},
        {"1" + QString("+1").repeated(150), "nested more than 100 deep"},     // a chain is a deep tree
        {QString("not ").repeated(200) + "true", "nested more than 100 deep"},
        {QString("-").repeated(200) + "1", "nested more than 100 deep"},
        {"upper(" + QString("trim(").repeated(120) + "'x'" + QString(")").repeated(121), "nested more than 100 deep"},
        {"1" + QString("+1").repeated(15000), "30001 characters long, more than the 4000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        try {
            report::Expression::parse(c.text, "T.rpt", report::Place{12, 0, "detail band"});
            ADD_FAILURE() << "parsed";
        } catch (const report::Error &e) {
            EXPECT_EQ(e.kind(), report::Error::Kind::Template);
            EXPECT_TRUE(e.message().startsWith("T.rpt, line 12 (detail band): bad expression '")) << e.what();
            EXPECT_TRUE(e.message().contains(c.why)) << e.what();
            EXPECT_LT(e.message().size(), 300) << "the message shows the expression's beginning only";
        }
    }
    // Just within the limits, it works out.
    const auto deep = report::Expression::parse(QString("(").repeated(99) + "qty" + QString(")").repeated(99), "T.rpt", {});
    EXPECT_EQ(deep.evaluate(FixedScope()), QVariant(qint64(3)));
    const auto chain = report::Expression::parse("0" + QString("+1").repeated(99), "T.rpt", {});
    EXPECT_EQ(chain.evaluate(FixedScope()), QVariant(qint64(99)));
}

// A whole number that runs out of range is a fault, as an amount is; it never wraps round.
TEST(ReportExpression, ArithmeticOutOfRangeIsAFault)
{
    const char *cases[] = {
        "9223372036854775807 + 1",
        "-9223372036854775807 - 2",
        "9223372036854775807 * qty",
        "-(-9223372036854775807 - 1)",
        "amount + 9223372036854775807",              // a whole number taken as an amount
        "amount * 100000000000000000000.0",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        const auto e = report::Expression::parse(text, "T.rpt", report::Place{4, 0, "summary band"});
        try {
            const QVariant v = e.evaluate(FixedScope());
            ADD_FAILURE() << "worked out " << report::formatValue(v).toStdString();
        } catch (const report::Error &error) {
            EXPECT_EQ(error.kind(), report::Error::Kind::Template);
            EXPECT_TRUE(error.message().startsWith(QString("T.rpt, line 4 (summary band): cannot work out '%1': ").arg(text)))
                << error.what();
            EXPECT_TRUE(error.message().endsWith("out of range")) << error.what();
        }
    }
    // The largest whole number itself is fine.
    EXPECT_EQ(report::Expression::parse("9223372036854775806 + 1", "T.rpt", {}).evaluate(FixedScope()),
              QVariant(qint64(9223372036854775807LL)));
}

} // namespace
