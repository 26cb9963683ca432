#include "platform/report/Format.h"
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

TEST(ReportFormat, PrintsValuesWithTheOldRuntimesTokens)
{
    const QDateTime afternoon(QDate(2024, 1, 31), QTime(13, 5, 9));
    const Case cases[] = {
        {QVariant::fromValue(Money::fromRaw(12345000)), "#,##0.00", "1,234.50"},
        {QVariant::fromValue(Money::fromRaw(50)), "0.00", "0.01"},            // half a cent rounds away from zero
        {QVariant::fromValue(Money::fromRaw(-50)), "0.00", "-0.01"},
        {QVariant::fromValue(Money::fromRaw(-40)), "0.00", "0.00"},           // no sign on a zero
        {QVariant::fromValue(Money::fromRaw(12345)), "", "1.23"},             // Money prints in cents
        {QVariant::fromValue(Money::fromRaw(5000)), "#####.00", ".50"},
        {QVariant::fromValue(Money::fromRaw(-12345000)), "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {2.5, "0", "3"},
        {qint64(12), "000", "012"},
        {0.25, "0%", "25%"},
        {1234567.891, "#,##0.0#", "1,234,567.89"},
        {QString("1250"), "#,##0.00", "1,250.00"},                           // a number kept as text
        {QString("n/a"), "0.00", "n/a"},
        {QDate(2024, 1, 5), "mm/dd/yyyy", "01/05/2024"},
        {QDate(2024, 1, 5), "MM/dd/yyyy", "01/05/2024"},
        {QDate(2024, 1, 5), "mmmm dd, yyyy", "January 05, 2024"},
        {QDate(2024, 1, 5), "mmm d, yy", "Jan 5, 24"},
        {QDate(2024, 1, 5), "dddd", "Friday"},
        {QDate(2024, 1, 5), "", "1/5/2024"},                                   // the fixed short date form
        {afternoon, "hh:mm AM/PM", "01:05 PM"},                                // "mm" after an hour is minutes
        {afternoon, "mm/dd/yyyy hh:mm", "01/31/2024 13:05"},
        {afternoon, "h:nn:ss", "13:05:09"},
        {afternoon, "", "1/31/2024 1:05:09 PM"},
        {QString("2024-01-31"), "mm/dd/yyyy", "01/31/2024"},                   // a date the database kept as text
        {QString("Dela Cruz"), ">", "DELA CRUZ"},
        {true, "", "True"},
        {QVariant(), "0.00", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " -> " + c.text);
        EXPECT_EQ(report::formatValue(c.value, QString::fromUtf8(c.format)).toStdString(), c.text);
    }
}

} // namespace
