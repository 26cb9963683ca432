/*
 * Checks the rows of the procedure report table by themselves, without opening a window or
 * printing anything. Each row turns a set of inputs into a launch: its kind, template, title and
 * ordered values, which are compared with a table of expected launches. A second test covers the
 * question that a row may ask before launching. The inputs are chosen so that typed and formatted
 * dates look different, which shows which of the two a row passes on.
 */
#include "reports/ProcedureReportRows.h"

#include "support/windows/DateRangeFebruary.h"
#include "support/windows/LaunchCases.h"

#include <gtest/gtest.h>

namespace {

using reports::Ask;
using reports::DateRangeInputs;
using reports::LaunchKind;
using reports::WhenMissing;

// The site defaults to one without special handling; PYV and BIRNOX are passed where a row behaves
// differently.
DateRangeInputs february(const char *site = "QOVA")
{
    DateRangeInputs in = testFebruary();
    in.CurrentSectionName = "X-RAY";
    // Typed as the user typed them; the formatted values are written again from the dates.
    in.beginText = "2/1/2024";
    in.endText = "2/29/2024";
    in.SiteCode = site;
    // Set for every site, so the table also shows that the picked code reaches the values only at
    // BIRNOX.
    in.SelectedCode = "D0002";
    // The inventory buttons hand in a sub-code these rows never pass.
    in.ReportSubCode = "4";
    return in;
}

// Reports an unknown code by name and still returns null, because a fatal assertion cannot be used
// in a function that returns a value. The caller has to expect null.
const reports::DateRangeRow *rowOf(const QString &code)
{
    const reports::DateRangeRow *row = reports::findDateRangeRow(code);
    if (!row)
        ADD_FAILURE() << "no row for " << code.toStdString();
    return row;
}

TEST(ProcedureReportRows, EachCodeLaunchesItsTemplateWithItsValuesInOrder)
{
    // Differs from the plain inputs only in the grouping, which the yearly income passes as its
    // last value: "1" when grouped and "0" otherwise.
    DateRangeInputs grouped = february();
    grouped.groupBySection = true;
    const LaunchKind T = LaunchKind::Typed, P = LaunchKind::Positional, C = LaunchKind::Classes;
    // The short names b and e are the dates as typed, fb and fe the same days written with two
    // digits. A row that passed the wrong pair would fail, since 2/1/2024 and 02/01/2024 are
    // different texts.
    const QString h = "Saint Test Hospital", a = "1 Test Road", b = "2/1/2024", e = "2/29/2024", fb = "02/01/2024",
                  fe = "02/29/2024";
    const QVariantList six{h, a, "XR", fb, fe, "XR"};
    // A code appears more than once where its inputs change the launch: by site for PORTABLE_EXAMS
    // and the out-patient list, by grouping for the yearly income. The two catheterisation reports
    // have the same title and values except for the last, "1" for consignment and "2" for
    // non-consignment. The order of the values is part of what is checked.
    const LaunchCase cases[] = {
        {"PORTABLE_EXAMS", february(), T, "PortableRequests.rpt", "PORTABLE REQUESTS", {h, a, "XR", fb, fe}, true},
        // Site PYV shows its referral fees there, the dates as typed.
        {"PORTABLE_EXAMS", february("PYV"), P, "RadRefFee.rpt", "Logbook Report", {b, e, "XR"}, true},
        // The report browser's spelling.
        {"OutpatientList", february(), T, "OutpatientList.rpt", "OutpatientList", {fb, fe, "XR", h, a, "X-RAY"}},
        {"OUTPATIENTLIST", february("BIRNOX"), P, "RadioRadReport.rpt", "Professional Fee", {"D0002", fb, fe, "XR"}},
        {"ALLPROCEDUREREPORT", february(), T, "Report_Procedure_All.rpt", "Procedure Report", six},
        {"INVENTORYSUMMARY", february(), T, "InventoryReport.rpt", "Procedure Report", six},
        {"INVENTORYDETAILED", february(), C, "InventoryReportWithPName.rpt", "Inventory Report",
         QVariantList{false} + six},
        {"PERCONSULTANT", february(), T, "PerConsultant.rpt", "STATISCAL REPORT", six},
        {"PETCTSCANREPORT", february(), C, "ProcedureReportPet.rpt", "", {"RADIOLOGY", fb, fe, "XR"}, false,
         WhenMissing::NoTest},
        {"PROCEDUREREPORTDETAILED", february(), T, "Report_Procedure_Detailed.rpt", "Procedure Report", six},
        {"TURNAROUNDTIME", february(), T, "TurnAroundTIme.rpt", "TurnAroundTime", {"XR", fb, fe, "XR", 0}},
        {"INVENTORYDETAILEDCONSIGN", february(), T, "InventoryReportNonConsignment.rpt", "Inventory Report", six},
        {"CATHCONSIGN", february(), T, "CathlabInventoryReportConsignment.rpt", "CathLabReport",
         {"", "", "", fb, fe, "1"}, true},
        {"CATHNONCONS", february(), T, "CathlabInventoryReportNonConsignment.rpt", "CathLabReport",
         {"", "", "", fb, fe, "2"}, true},
        {"INCOMESUMMARYYEARLY", february(), P, "customised\\IncomeReport_Summary_Yearly.rpt", "Income  Report",
         {h, a, "XR", b, e, "0"}, true},
        {"INCOMESUMMARYYEARLY", grouped, P, "customised\\IncomeReport_Summary_Yearly.rpt", "Income  Report",
         {h, a, "XR", b, e, "1"}, true},
        {"REQUESTINGPHYSICIAN", february(), P, "CensusReport_ByRequestingPhysician.rpt", "Income  Report",
         {h, a, b, e, "XR"}, true},
        {"CARDIOLOGBOOK", february(), P, "RadCardioLogbook.rpt", "Logbook Report", {b, e, "XR"}, true},
        {"CARDIOINCOME", february(), P, "RadCardio_IncomeReport.rpt", "Income  Report",
         {h, a, "Cardio Report", b, e, "HS"}, true},
        {"ACCOUNTSRECIVABLEREPORTCARDIO", february(), P, "Rad-CardioAccountsRecivable.rpt", "Logbook Report",
         {b, e, "HS"}, true},
        {"MONTHLYCARDIOREFFFEE", february(), P, "RadRefFee.rpt", "Logbook Report", {b, e, "HS"}, true},
        {"CARDIOREFFFEEE", february(), P, "Rad-CardioRefferal.rpt", "Logbook Report", {b, e, "HS"}, true},
    };
    expectLaunches(cases);
    // The turn-around report's limit is a number of minutes, not a text.
    EXPECT_EQ(rowOf("TURNAROUNDTIME")->launch(february()).values.at(4).typeId(), QMetaType::Int);
}

// Only site BIRNOX asks for a radiologist first, and goes on for every reader without one.
TEST(ProcedureReportRows, TheOutPatientListAsksForARadiologistOnlyAtBirnox)
{
    const reports::DateRangeRow *row = rowOf("OUTPATIENTLIST");
    // The question is optional in a row, so both the row and its function are tested before the
    // calls below.
    ASSERT_TRUE(row && row->askAt);
    EXPECT_EQ(row->askAt(february("BIRNOX")), Ask::RadiologistOrEveryone);
    EXPECT_EQ(row->askAt(february("QOVA")), Ask::Nothing);
    // An empty site counts as any other site and asks nothing.
    EXPECT_EQ(row->askAt(february("")), Ask::Nothing);
}

} // namespace
