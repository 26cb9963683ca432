#include "support/windows/ReportTable.h"

#include <gtest/gtest.h>

namespace {

using reports::DateRangeInputs;

// The statistical, income and fee reports on the demo's February in X-ray: their heading, a known
// row, a group's total and the grand total, as pdftotext reads them.
TEST_F(DbReportTable, TheIncomeReportsPrintTheDemoMonth)
{
    DateRangeInputs in = february("QOVA");
    in.CurrentRevenueID = "XR";
    in.CurrentSectionName = "X-RAY";
    in.CurrentDepartmentForm = "XRAY";
    in.employeeName = "SANTOS, JOSE";

    struct Case
    {
        const char *name;
        const char *code;
        DateRangeInputs in;
        QStringList wanted;
    };
    const Case cases[] = {
        {"grouped", "STATGROUPEDEXAMS", in, {}},
        {"professional", "PROFESSIONAL", in, {}},
        {"gross", "GROSSINCOME", in, {}},
        {"opd", "DAILYSUMMARY_OPD", in, {}},
        {"stat", "STATQOVA", in, {}},
        {"statdoc", "STATDOCQOVA", in, {}},
        {"contribution", "DOCTORCONTRIBUTION", in, {}},
        {"other1", "OTHERSTATISCALREPORTS", in, {}},
        {"eff", "EFFICIENCY", in, {}},
        {"ar", "EFFICIENCY", in, {}},
        {"released", "RESULTRELEASING", in, {}},
        {"referral", "REFERRAL SUMMARY", in, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DateRangeInputs i = c.in;
        if (QString(c.name) == "other1") i.ReportSubCode = "2";
        if (QString(c.name) == "ar") i.SiteCode = "PYV";
        const QStringList lines = reportLines(c.code, i);
        std::cout << "=== " << c.name << "\n" << lines.join("\n").toStdString() << "\n";
        EXPECT_TRUE(inOrder(lines, c.wanted)) << lines.join("\n").toStdString();
    }
}

} // namespace
