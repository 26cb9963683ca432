#include "support/windows/ReportTable.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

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
