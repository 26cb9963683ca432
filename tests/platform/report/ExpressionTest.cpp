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

} // namespace
