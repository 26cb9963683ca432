#include "platform/report/Format.h"
#include "platform/report/ValueKind.h"
#include "platform/types/Money.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

struct Case
{
    QVariant value;
    const char *format;
    const char *text;
};

// The patterns themselves are the program's formatter's; here, that each kind of value a
// row or parameter holds reaches it as that kind.
TEST(ReportFormat, PrintsEachKindOfValueWithItsPattern)
{
    const QDateTime afternoon = report::wallClock(QDate(2024, 1, 31), QTime(13, 5, 9));
    const Case cases[] = {
        {QVariant::fromValue(Money::fromRaw(12345000)), "#,##0.00", "1,234.50"},
        {QVariant::fromValue(Money::fromRaw(50)), "0.00", "0.01"},            // half a cent rounds away from zero
        {QVariant::fromValue(Money::fromRaw(12345)), "", "1.23"},             // Money prints in cents
        {2.5, "0", "3"},
        {qint64(12), "000", "012"},
        {QString("1250"), "#,##0.00", "1,250.00"},                           // a number kept as text
        {QString("n/a"), "0.00", "n/a"},
        {QDate(2024, 1, 5), "mmmm dd, yyyy", "January 05, 2024"},
        {QDate(2024, 1, 5), "", "1/5/2024"},                                   // the fixed short date form
        {afternoon, "hh:mm AM/PM", "01:05 PM"},                                // "mm" after an hour is minutes
        {afternoon, "mm/dd/yyyy hh:mm", "01/31/2024 13:05"},
        {afternoon, "", "1/31/2024 1:05:09 PM"},
        {QDateTime(QDate(2024, 1, 31), QTime(13, 5)), "mm/dd/yyyy hh:mm", "01/31/2024 13:05"},   // a local one too
        {QString("2024-01-31"), "mm/dd/yyyy", "01/31/2024"},                   // a date the database kept as text
        {QString("Dela Cruz"), ">", "DELA CRUZ"},
        {QVariant::fromValue(Money::fromRaw(-12345000)), ">", "-1234.50"},
        {true, "", "True"},
        {QByteArray("\x89PNG"), "", ""},
        {QVariant(), "0.00", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " -> " + c.text);
        EXPECT_EQ(report::formatValue(c.value, QString::fromUtf8(c.format)).toStdString(), c.text);
    }
}

TEST(ReportFormat, ReadsDatesFromRowsAndFromThePrograms)
{
    const struct
    {
        const char *text;
        QDateTime when;
    } cases[] = {
        {"2024-01-31", report::wallClock(QDate(2024, 1, 31), QTime(0, 0))},
        {"2024-01-31 23:59:59.999", report::wallClock(QDate(2024, 1, 31), QTime(23, 59, 59, 999))},
        {"2024-01-31T08:05:00", report::wallClock(QDate(2024, 1, 31), QTime(8, 5))},
        {"01/31/2024", report::wallClock(QDate(2024, 1, 31), QTime(0, 0))},
        {"1/31/2024 1:05 PM", report::wallClock(QDate(2024, 1, 31), QTime(13, 5))},
        {"31/01/2024", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(report::parseDateTime(c.text), c.when);
    }
}

} // namespace
