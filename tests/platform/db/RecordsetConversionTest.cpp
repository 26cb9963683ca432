#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace {

// One row with one column of each value the backends hand back.
db::Recordset oneValue(const QVariant &value)
{
    return db::Recordset({QStringLiteral("v")}, {QVariantList{value}});
}

// A NULL and an empty text read as 0, as the old runtime's readers did; a text that is not a
// number is the layer's error, which names it, unless the caller asked for the lenient reading.
TEST(RecordsetConversion, ATextThatIsNotANumberIsAnErrorUnlessAskedForLeniently)
{
    struct Case { QVariant value; std::optional<double> number; std::optional<qint64> integer; };
    const Case cases[] = {
        {QVariant(), 0, 0},
        {QVariant(QString()), 0, 0}, {QVariant(QStringLiteral("  ")), 0, 0},
        {QVariant(qint64(42)), 42, 42}, {QVariant(2.25), 2.25, 2},
        {QVariant(QStringLiteral("17")), 17, 17}, {QVariant(QStringLiteral(" -3.5 ")), -3.5, -3},
        {QVariant(QStringLiteral("abc")), std::nullopt, std::nullopt},
        {QVariant(QStringLiteral("12x")), std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        const db::Recordset rs = oneValue(c.value);
        if (c.number) {
            EXPECT_DOUBLE_EQ(rs.number(0, QStringLiteral("v")), *c.number);
            EXPECT_EQ(rs.integer(0, QStringLiteral("v")), *c.integer);
        } else {
            EXPECT_THROW(rs.number(0, QStringLiteral("v")), db::Error);
            try {
                rs.integer(0, QStringLiteral("v"));
                ADD_FAILURE() << "no error";
            } catch (const db::Error &e) {
                EXPECT_EQ(e.kind(), db::Error::Kind::Sql);
                EXPECT_TRUE(e.message().contains(c.value.toString()));
            }
        }
        EXPECT_DOUBLE_EQ(rs.numberOrZero(0, QStringLiteral("v")), c.number.value_or(0));
        EXPECT_EQ(rs.integerOrZero(0, QStringLiteral("v")), c.integer.value_or(0));
    }
}

} // namespace
