/*
 * Checks what the operations reports' rows launch, mostly without opening anything: a row is found
 * by its code and its launch function turns a set of inputs into a template name, a title and a
 * list of values, which are compared with a table. The last test goes through reports::dispatch
 * instead, with a fake code search standing in for the user's choice of a doctor. The last two
 * tests change the default locale and the application path, which the whole process shares, and
 * put them back at the end.
 */
#include "reports/OperationsReportRows.h"

#include "platform/components/Components.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "support/FakeCodeSearch.h"
#include "support/TestFrame.h"
#include "support/windows/DateRangeFebruary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using reports::DateRangeInputs;
using reports::LaunchKind;
using reports::ReportLaunch;

// The sub-code and the doctor can be recognised in the expected lists: "2" is the third value of
// STATISCALREPORTS and "D0001" the last of PENDINGRESULTS.
DateRangeInputs february()
{
    DateRangeInputs in = testFebruary();
    in.CurrentSectionName = "X-RAY";
    in.ReportSubCode = "2";
    in.SelectedCode = "D0001";
    // What the report browser hands in for some buttons; these rows never read it.
    in.RevID = "CT";
    return in;
}

// A code without a row fails the test but returns an empty launch, so the loop over the cases can
// go on to the next code instead of dereferencing null.
ReportLaunch launchOf(const char *code, const DateRangeInputs &in)
{
    const reports::DateRangeRow *row = reports::findDateRangeRow(QLatin1String(code));
    if (!row) {
        ADD_FAILURE() << "no row for " << code;
        return {};
    }
    return row->launch(in);
}

TEST(OperationsReportRows, EachCodeLaunchesItsTemplateWithItsValuesInOrder)
{
    // At this site STATREPORTPERCLASS launches another template, as Typed instead of Positional,
    // and "XR" comes before the hospital's name and address instead of after them.
    DateRangeInputs keldos = february();
    keldos.SiteCode = "KELDOS";
    // The period now runs from February into April, which shows that the month's name comes from
    // the end of the period: "April", not "February". The text and the date are changed together
    // so that they name the same day.
    DateRangeInputs april = february();
    april.endText = "04/02/2024";
    april.end = QDate(2024, 4, 2);

    struct Case
    {
        const char *code;
        DateRangeInputs in;
        LaunchKind kind;
        const char *templateName;
        const char *title;
        QVariantList values;
    };
    const QString h = "Saint Test Hospital", a = "1 Test Road", b = "02/01/2024", e = "02/29/2024";
    const Case cases[] = {
        {"RESULTSCLASSIFICATION", february(), LaunchKind::Positional, "ResultType.rpt", "RESULTS",
         {h, a, "RESULTS", b, e, "XR"}},
        {"STATISCALREPORTS", february(), LaunchKind::Positional, "Radiology_StatiscalReports.rpt", "STATISTICAL REPORT",
         {h, a, "2", "X-RAY", "XR", b, e}},
        {"STATISTICALMODALITY", february(), LaunchKind::Positional, "Radiology_StatisticalReportPerModality.rpt",
         "STATISTICAL SUMMARY REPORT", {h, a, "1002", b, e}},
        {"PENDINGRESULTS", february(), LaunchKind::Positional, "PendingReaderReport.rpt", "RESULTS",
         {h, a, "PATIENT CENSUS", b, e, "XR", "D0001"}},
        {"PATIENTCENSUS", february(), LaunchKind::Positional, "PatientCensus.rpt", "PATIENT CENSUS",
         {b, e, h, a, "PATIENT CENSUS", "XR"}},
        {"MONTH", april, LaunchKind::Positional, "XRMonth.rpt", "Monthly Report",
         {"April", b, "04/02/2024", "XR", h, a, "1002"}},
        {"AUDIT", february(), LaunchKind::Positional, "RadioAudit.rpt", "Audit Report", {h, a, " Audit Report", "XR", b, e}},
        {"PROCEDURE", february(), LaunchKind::Positional, "RadioProcedure.rpt", "Procedure Report",
         {h, a, "X-RAY", "XR", b, e}},
        {"ADJUSTMENT", february(), LaunchKind::Positional, "CancellationReport.rpt", "Cancellation Report",
         {b, e, h, a, " Adjustment Report", "XR"}},
        {"LOGBOOK", february(), LaunchKind::Positional, "LogbookReport.rpt", "Logbook Report", {b, e, "XR"}},
        {"TURN AROUND TIME - SUMMARY", february(), LaunchKind::Positional, "Report_TurnAroundTime_Summary.rpt",
         "TURN AROUND TIME - SUMMARY", {"XR", b, e, "1", h, a, "X-RAY"}},
        {"TURN AROUND TIME - DETAILED", february(), LaunchKind::Positional, "Report_TurnAroundTime_detailed.rpt",
         "TURN AROUND TIME - DETAILED", {"XR", b, e, "1", h, a}},
        {"PAIDASSESSMENT", february(), LaunchKind::Positional, "ReportAssessmentPaid.rpt", "LIST OF ASSESSMENTS",
         {"1", b, e, "XR", h, a}},
        {"UNPAIDASSESSMENT", february(), LaunchKind::Positional, "ReportAssessmentUnPaid.rpt", "LIST OF ASSESSMENTS",
         {"X", b, e, "XR", h, a}},
        {"STAT", february(), LaunchKind::Positional, "Report_inventory.rpt", "Inventory Report", {"XR", b, e, h, a}},
        {"STATREPORTPERCLASS", february(), LaunchKind::Positional, "StatisticalReport_perRoomClass.rpt",
         "Statistical Report per room Report", {b, e, h, a, "XR"}},
        {"STATREPORTPERCLASS", keldos, LaunchKind::Typed, "RadioStatisticalNew.rpt", "Statistical Report",
         {b, e, "XR", h, a}},
        {"STATDOC", february(), LaunchKind::Positional, "RadioStatDoc.rpt", "Statistical Report by Referring Doctor",
         {h, a, "XR", b, e}},
        {"FILMINVENT", february(), LaunchKind::Positional, "FilmInventory.rpt", "Film Inventory Report",
         {b, e, a, h, "RADIOLOGY DEPARTMENT", "XR"}},
    };
    for (const Case &c : cases) {
        // The site is part of the trace because STATREPORTPERCLASS stands in the table twice and
        // the code alone would not tell which case failed.
        SCOPED_TRACE(std::string(c.code) + " " + c.in.SiteCode.toStdString());
        const ReportLaunch l = launchOf(c.code, c.in);
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.templateName, c.templateName);
        EXPECT_EQ(l.title, c.title);
        // The database and the export setting are the same for all these rows, so they are checked
        // here and have no column in the table.
        EXPECT_EQ(l.database, "RADIOLOGY");
        EXPECT_FALSE(l.exportEnabled);
        // The lists are compared whole, so order, count and even the leading blank of " Audit
        // Report" matter.
        EXPECT_EQ(l.values, c.values);
    }

    // The turn-around summary fills its two sub-reports after the main list, each with its own.
    const ReportLaunch summary = launchOf("TURN AROUND TIME - SUMMARY", february());
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(summary.subreports.size(), 2u);
    EXPECT_EQ(summary.subreports[0].name, "Report_TurnAroundTime_Late.rpt");
    EXPECT_EQ(summary.subreports[1].name, "Report_TurnAroundTime_OnTime.rpt");
    // Each sub-report takes the first four of the main list's seven values, without the hospital's
    // name, its address and the section.
    for (const reports::SubreportValues &sub : summary.subreports)
        EXPECT_EQ(sub.values, QVariantList({"XR", "02/01/2024", "02/29/2024", "1"}));

    // The window keeps the titles and the month the rows write; the pending readings ask a doctor.
    EXPECT_EQ(launchOf("AUDIT", february()).ReportTitle, " Audit Report");
    EXPECT_EQ(launchOf("ADJUSTMENT", february()).ReportTitle, " Adjustment Report");
    EXPECT_EQ(launchOf("MONTH", april).ReportMonthName, "April");
    // The code is in lower case here, so this also shows that the look-up ignores letter case.
    EXPECT_EQ(reports::findDateRangeRow("pendingresults")->ask, reports::Ask::Doctor);
}

TEST(OperationsReportRows, MonthNamesAreEnglishWhateverTheWorkstationsLanguage)
{
    // A default-constructed QLocale is the current default, so it has to be taken before the
    // default is changed.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    // German writes März and Dezember, so names taken from the default locale would fail here.
    // EXPECT lets the test go on to restore the locale even when a name is wrong.
    EXPECT_EQ(reports::monthName(QDate(2024, 3, 31)), "March");
    EXPECT_EQ(reports::monthName(QDate(2024, 12, 1)), "December");
    QLocale::setDefault(previous);
}

// The pending readings: the doctor is chosen before the template is looked for.
TEST(OperationsReportRows, PendingReadingsAskTheDoctorFirst)
{
    QTemporaryDir folder;
    // The reports folder exists but holds no template, so a launch that gets as far as looking for
    // one ends in the "does not exists" message.
    QDir(folder.path()).mkpath("reports");
    const QString previous = ModFunc::setAppPath(folder.path());
    auto search = std::make_unique<FakeCodeSearch>();
    // The reference is taken before the pointer is moved away. The globals own the fake from then
    // on, and the test still reaches it to add an answer later.
    FakeCodeSearch &codes = *search;
    components::globals().CodeSearch = std::move(search);
    const reports::DateRangeRow &row = *reports::findDateRangeRow("PENDINGRESULTS");
    reports::DateRangeFields fields;
    const reports::BuilderRunner noBuilders = [](const QString &) {};

    DateRangeInputs in = february();
    // First round: no doctor is selected and the fake has no answer yet. Dispatch stops at the
    // doctor's message, and the empty ReportPath shows that it never came to the template.
    in.SelectedCode.clear();
    frame().messages.expect("Invalid Doctor Code.");
    reports::dispatch(row, in, fields, noBuilders);
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
    EXPECT_TRUE(fields.ReportPath.isEmpty());

    // Second round: the search now yields D0002. Only the template's message is expected this
    // time, so the choice was accepted before the file was looked for.
    codes.answers[{Searchlet::clsCodeSearch::Doctors, ""}] = {
        .fill = [](FakeCodeSearch &s) { s.DoctorRecord.ResultCode = "D0002"; }};
    frame().messages.expect("PendingReaderReport.rpt does not exists.");
    reports::dispatch(row, in, fields, noBuilders);
    EXPECT_EQ(fields.SelectedCode, "D0002");
    // Dispatch has written the chosen doctor into the inputs too, where the row's launch reads it;
    // index 6 is the last of its seven values.
    EXPECT_EQ(row.launch(in).values.at(6), "D0002");
    ModFunc::setAppPath(previous);
}

} // namespace
