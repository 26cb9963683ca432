#include "reports/IncomeReportRows.h"

#include "support/windows/DateRangeFebruary.h"
#include "support/windows/LaunchCases.h"

#include <gtest/gtest.h>

namespace {

using reports::DateRangeInputs;
using reports::LaunchKind;
using reports::WhenMissing;

DateRangeInputs february()
{
    DateRangeInputs in = testFebruary();
    in.CurrentSectionName = "X-RAY";
    in.CurrentDepartmentForm = "XRAY";
    in.employeeName = "SANTOS, JOSE";
    // Typed as the user typed them; the formatted values are written again from the dates.
    in.beginText = "2/1/2024";
    in.endText = "2/29/2024";
    in.SiteCode = "QOVA";
    // What the report browser hands in for some buttons; these rows never read it.
    in.RevID = "CT";
    return in;
}

DateRangeInputs withSubCode(const char *subCode, const char *site = "QOVA")
{
    DateRangeInputs in = february();
    in.ReportSubCode = subCode;
    in.SiteCode = site;
    return in;
}

TEST(IncomeReportRows, EachCodeLaunchesItsTemplateWithItsValuesInOrder)
{
    const LaunchKind T = LaunchKind::Typed;
    const QString h = "Saint Test Hospital", a = "1 Test Road", b = "2/1/2024", e = "2/29/2024", fb = "02/01/2024",
                  fe = "02/29/2024", user = "SANTOS, JOSE";
    const LaunchCase cases[] = {
        {"STATGROUPEDEXAMS", february(), T, "RadioStatisticalGroupedExams.rpt", "Statistical Report",
         {"XR", b, e, h, a, user}},
        {"STATVELMORA", february(), T, "RadioStatVelmora.rpt", "Statistical Report (VELMORA)", {b, e, "XR", user}},
        // The main window sends some codes in lower case.
        {"professional", february(), T, "RadioProfessionalServicesQOVA.rpt", "Professional Services", {b, e}},
        // The launcher's own look-up reports an absent template.
        {"GROSSINCOME", february(), T, "RadioGrossIncomeQOVA.rpt", "Gross Income Report", {b, e, user}, false,
         WhenMissing::NoTest},
        // The period's end at index 1, written again as "mm/dd/yyyy".
        {"DAILYSUMMARY_OPD", february(), T, "RadioDailyChargesOPD.rpt", "List of Discharge Notices",
         {fb, fe, "XR", h, a, "X-RAY", user}},
        {"statqova", february(), T, "RadioStatQOVA.rpt", "Statistical Report", {"XR", b, e, h, a, "X-RAY"}},
        {"STATDOCQOVA", february(), T, "RadioStatDocQOVA.rpt", "Statistical Report by Referring Doctor",
         {"XR", b, e, h, a, "X-RAY"}},
        {"doctorcontribution", february(), T, "DoctorsContribution_NoHeadingQOVA.rpt", "Doctor's Contribution Report",
         {fb, fe, "XR", h, a, "X-RAY"}},
        {"OTHERSTATISCALREPORTS", withSubCode("1"), T, "Radiology_OtherStatiscalReports.rpt", "STATISCAL REPORT",
         {h, a, "1", "X-RAY", "XR", fb, fe}},
        {"OTHERSTATISCALREPORTS", withSubCode("2"), T, "Radiology_OtherStatiscalReports.rpt", "STATISCAL REPORT",
         {h, a, "2", "X-RAY", "XR", fb, fe}},
        {"OTHERSTATISCALREPORTS", withSubCode("3"), T, "Radiology_OtherStatiscalReports.rpt", "STATISCAL REPORT",
         {h, a, "3", "X-RAY", "XR", fb, fe}},
        {"OTHERSTATISCALREPORTS", withSubCode("4"), T, "Radiology_OtherStatiscalReports.rpt", "STATISCAL REPORT",
         {h, a, "4", "X-RAY", "XR", fb, fe}},
        // The browser hands no sub-code to the efficiency report: whatever an earlier button left.
        {"EFFICIENCY", withSubCode("2"), T, "Radiology_efficiencyReport.rpt", "STATISCAL REPORT",
         {h, a, "2", "X-RAY", "XR", fb, fe}},
        {"EFFICIENCY", withSubCode(""), T, "Radiology_efficiencyReport.rpt", "STATISCAL REPORT",
         {h, a, "", "X-RAY", "XR", fb, fe}},
        // Site PYV keeps its accounts receivable there, the dates as typed.
        {"EFFICIENCY", withSubCode("2", "PYV"), LaunchKind::Positional, "Rad-CardioAccountsRecivable.rpt",
         "Logbook Report", {b, e, "XR"}, true},
        {"RESULTRELEASING", february(), T, "PrintReleasedResultLogsByUser.rpt", "STATISCAL REPORT",
         {h, a, "XRAY", fb, fe}, true},
        {"REFERRAL SUMMARY", february(), T, "ReferralSummary.rpt", "Referral Summary Report", {h, a, fb, fe}, true},
    };
    expectLaunches(cases);
}

TEST(IncomeReportRows, TheReferralSummaryIsFoundOnlyWithTheBlankBetweenItsWords)
{
    EXPECT_NE(reports::findDateRangeRow("REFERRAL SUMMARY"), nullptr);
    EXPECT_NE(reports::findDateRangeRow("referral summary"), nullptr);
    EXPECT_EQ(reports::findDateRangeRow("REFERRALSUMMARY"), nullptr);
    EXPECT_EQ(reports::findDateRangeRow("REFERRAL  SUMMARY"), nullptr);
}

// Each code has one row in the whole table, so no earlier family shadows these.
TEST(IncomeReportRows, EachCodeHasOneRowInTheWholeTable)
{
    for (const reports::DateRangeRow &row : reports::incomeRows()) {
        SCOPED_TRACE(row.code.toStdString());
        int found = 0;
        for (const reports::DateRangeRow &other : reports::dateRangeRows())
            found += other.code == row.code;
        EXPECT_EQ(found, 1);
    }
}

} // namespace
