#include "support/windows/ReportTable.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// What the department's forms never print: a date as the database hands it, a date or time
// without the pattern of the house style (mm/dd/yyyy), or an amount without its thousands
// separator or with more than its two decimals.
struct RawPattern
{
    const char *what;
    QRegularExpression pattern;
};

const std::vector<RawPattern> &rawPatterns()
{
    static const std::vector<RawPattern> patterns = {
        {"a date as the database holds it", QRegularExpression(QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}\\b"))},
        {"a date-time without a pattern",
         QRegularExpression(QStringLiteral("\\b\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2}"))},
        {"a date without a pattern",
         QRegularExpression(QStringLiteral("(?<![\\d/])(\\d/\\d{1,2}|\\d{1,2}/\\d)/\\d{4}\\b"))},
        {"an amount without its separator", QRegularExpression(QStringLiteral("(?<![\\d,.])\\d{4,}\\.\\d+\\b"))},
        {"an amount with more than two decimals", QRegularExpression(QStringLiteral("(?<![\\d.])\\d+\\.\\d{3,}\\b"))},
    };
    return patterns;
}

// The first raw value on the lines, told with its line; empty when there is none.
QString firstRawValue(const QStringList &lines)
{
    for (const QString &line : lines)
        for (const RawPattern &raw : rawPatterns())
            if (const QRegularExpressionMatch m = raw.pattern.match(line); m.hasMatch())
                return QStringLiteral("%1 \"%2\" in \"%3\"").arg(QLatin1String(raw.what), m.captured(), line);
    return {};
}

class DbTemplateFormats : public DbReportTable
{
};

// The request form of a ward request prints its dates as the forms print dates.
TEST_F(DbTemplateFormats, TheRequestFormPrintsItsDatesAsMonthDayYear)
{
    const QStringList lines = launchLines({.kind = reports::LaunchKind::Positional,
                                           .templateName = "RadioConsultationByIdNum.rpt",
                                           .values = {"Saint Demo General Hospital", "12 Example Avenue, Demo City",
                                                      "", "XR", "XR240501", "Patient on oxygen"}});
    const QString text = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QLatin1String("Requested: 02/15/2024"))) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Birthdate: \\d{2}/\\d{2}/\\d{4}")).match(text).hasMatch())
        << text.toStdString();
}

// The check itself, on lines as pdftotext gives them.
TEST(TemplateFormats, RawDatesAndAmountsAreFoundAndFormattedOnesPass)
{
    const struct
    {
        const char *line;
        bool raw;
    } cases[] = {
        {"XR-240001 | 2024-02-15 09:10:00 | CHEST PA", true},
        {"Requested: 2/15/2024 9:10:00 AM", true},
        {"Birthdate: 5/1/1980", true},
        {"Total | 4500.00", true},
        {"Total | 650.0000", true},
        {"Requested: 02/15/2024 09:10 AM", false},
        {"Period: 02/01/2024 - 02/29/2024", false},
        {"Total | 4,500.00 | 650.00", false},
        {"Printed 02/15/2024 10:00 AM | Page 1 of 1", false},
        {"OPD No. 24001OP | XR-240007 | Tel. (02) 8123-4567", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!firstRawValue({QLatin1String(c.line)}).isEmpty(), c.raw) << c.line;
}

} // namespace
