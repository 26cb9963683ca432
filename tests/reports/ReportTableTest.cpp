#include "support/windows/ReportTable.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace {

// The report table support itself, on the shipped user-logs list: a code's row reaches the
// shipped template over the demo database and comes back as the PDF's lines.
TEST_F(DbReportTable, ACodesRowPrintsTheShippedTemplateOverTheDemoHospital)
{
    const std::vector<reports::DateRangeRow> rows = {
        {"USERLOGS", reports::Ask::Nothing, {}, [](const reports::DateRangeInputs &in) {
             return reports::ReportLaunch{.templateName = "listuserlogs.rpt",
                                          .values = {"1", "1001", in.beginText, in.endText, "", "", in.HospitalName,
                                                     in.HospitalAddress},
                                          .title = "User Logs"};
         }}};
    const auto *previous = reports::setDateRangeRows(&rows);
    const QStringList lines = reportLines("userlogs", february());
    reports::setDateRangeRows(previous);

    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 4), QStringList({"Saint Demo General Hospital", "12 Example Avenue, Demo City", "USER LOGS",
                                            "02/01/2024 - 02/29/2024"}));
    EXPECT_TRUE(lines.contains("Page 1 of 1"));
}

} // namespace
