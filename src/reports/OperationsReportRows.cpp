/*
 * Turns report codes such as AUDIT into launches that are ready to run. operationsRows() pairs
 * each code with a lambda that reads DateRangeInputs only when it is called, so the table itself
 * holds no dates or hospital details. All rows but STATISTICALPERUSER go through positional(),
 * which packs a template name, a title and a list of values in the order that row uses. Some
 * lambdas then add a report title, a month name or subreports to the result before handing it
 * back.
 */
#include "reports/OperationsReportRows.h"

#include <array>

namespace reports {

namespace {

// The order of the values is an agreement with the template: some rows start with the hospital and
// others with the dates. Nearly every entry is text, so a swapped pair still compiles.
ReportLaunch positional(const char *templateName, const char *title, QVariantList values)
{
    return {.kind = LaunchKind::Positional,
            .templateName = QLatin1String(templateName),
            .values = std::move(values),
            .title = QLatin1String(title)};
}

// Ask defaults to Nothing, so a row has to name another value, as PENDINGRESULTS does with
// Ask::Doctor. The third member starts out empty.
DateRangeRow row(const char *code, std::function<ReportLaunch(const DateRangeInputs &)> launch, Ask ask = Ask::Nothing)
{
    return {QLatin1String(code), ask, {}, std::move(launch)};
}

// The assessments of one state: "1" paid, "X" still open.
ReportLaunch assessments(const char *templateName, const char *state, const DateRangeInputs &in)
{
    // The state has to agree with the template the caller names, since nothing links the two here:
    // "1" goes with the paid template and "X" with the unpaid one.
    return positional(templateName, "LIST OF ASSESSMENTS",
                      {QLatin1String(state), in.beginText, in.endText, in.CurrentRevenueID, in.HospitalName,
                       in.HospitalAddress});
}

} // namespace

QString monthName(const QDate &date)
{
    static const std::array<const char *, 12> names{"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};
    // QDate counts months from 1, so April gives 4 - 1 = 3 and names[3]. An invalid date has month
    // 0, which becomes a huge index, and at() throws std::out_of_range; pass a valid date.
    return QLatin1String(names.at(size_t(date.month() - 1)));
}

std::vector<DateRangeRow> operationsRows()
{
    // Keep the spelling of the codes, odd ones included: browserButtons() uses the same
    // STATISCALREPORTS, and changing one side alone would part the button from its row.
    std::vector<DateRangeRow> rows;
    // The user types first; a click on one runs the summary (frmDateRange).
    rows.push_back(row("STATISTICALPERUSER", [](const DateRangeInputs &) {
        return ReportLaunch{.kind = LaunchKind::Named, .builder = QStringLiteral("ShowUserTypes")};
    }));
    rows.push_back(row("RESULTSCLASSIFICATION", [](const DateRangeInputs &in) {
        return positional("ResultType.rpt", "RESULTS",
                          {in.HospitalName, in.HospitalAddress, QStringLiteral("RESULTS"), in.beginText, in.endText,
                           in.CurrentRevenueID});
    }));
    rows.push_back(row("STATISCALREPORTS", [](const DateRangeInputs &in) {
        return positional("Radiology_StatiscalReports.rpt", "STATISTICAL REPORT",
                          {in.HospitalName, in.HospitalAddress, in.ReportSubCode, in.CurrentSectionName,
                           in.CurrentRevenueID, in.beginText, in.endText});
    }));
    rows.push_back(row("STATISTICALMODALITY", [](const DateRangeInputs &in) {
        return positional("Radiology_StatisticalReportPerModality.rpt", "STATISTICAL SUMMARY REPORT",
                          {in.HospitalName, in.HospitalAddress, in.employeeCode, in.beginText, in.endText});
    }));
    rows.push_back(row(
        "PENDINGRESULTS",
        [](const DateRangeInputs &in) {
            // The last value, SelectedCode, belongs with the Ask::Doctor passed to row() below;
            // change the two together.
            return positional("PendingReaderReport.rpt", "RESULTS",
                              {in.HospitalName, in.HospitalAddress, QStringLiteral("PATIENT CENSUS"), in.beginText,
                               in.endText, in.CurrentRevenueID, in.SelectedCode});
        },
        Ask::Doctor));
    rows.push_back(row("PATIENTCENSUS", [](const DateRangeInputs &in) {
        return positional("PatientCensus.rpt", "PATIENT CENSUS",
                          {in.beginText, in.endText, in.HospitalName, in.HospitalAddress,
                           QStringLiteral("PATIENT CENSUS"), in.CurrentRevenueID});
    }));
    rows.push_back(row("MONTH", [](const DateRangeInputs &in) {
        // The month comes from the end date alone: a range from 28 March to 3 April passes
        // "April".
        ReportLaunch l = positional("XRMonth.rpt", "Monthly Report",
                                    {monthName(in.end), in.beginText, in.endText, in.CurrentRevenueID, in.HospitalName,
                                     in.HospitalAddress, in.employeeCode});
        l.ReportMonthName = monthName(in.end);
        return l;
    }));
    rows.push_back(row("AUDIT", [](const DateRangeInputs &in) {
        // Built once and used twice, as the third value and as ReportTitle, so the two cannot
        // differ. The literal starts with a space: a department shown as "Radiology" gives
        // "Radiology Audit Report".
        const QString title = in.DepartmentDisplayName + QStringLiteral(" Audit Report");
        ReportLaunch l = positional("RadioAudit.rpt", "Audit Report",
                                    {in.HospitalName, in.HospitalAddress, title, in.CurrentRevenueID, in.beginText,
                                     in.endText});
        l.ReportTitle = title;
        return l;
    }));
    rows.push_back(row("PROCEDURE", [](const DateRangeInputs &in) {
        ReportLaunch l = positional("RadioProcedure.rpt", "Procedure Report",
                                    {in.HospitalName, in.HospitalAddress, in.CurrentSectionName, in.CurrentRevenueID,
                                     in.beginText, in.endText});
        l.ReportTitle = in.CurrentSectionName;
        return l;
    }));
    rows.push_back(row("ADJUSTMENT", [](const DateRangeInputs &in) {
        const QString title = in.DepartmentDisplayName + QStringLiteral(" Adjustment Report");
        ReportLaunch l = positional("CancellationReport.rpt", "Cancellation Report",
                                    {in.beginText, in.endText, in.HospitalName, in.HospitalAddress, title,
                                     in.CurrentRevenueID});
        l.ReportTitle = title;
        return l;
    }));
    rows.push_back(row("LOGBOOK", [](const DateRangeInputs &in) {
        return positional("LogbookReport.rpt", "Logbook Report", {in.beginText, in.endText, in.CurrentRevenueID});
    }));
    rows.push_back(row("TURN AROUND TIME - SUMMARY", [](const DateRangeInputs &in) {
        // These four values open the main report's list and are also the whole list of each
        // subreport, so all three cover the same department and period. The main report ends up
        // with 4 + 3 = 7 values.
        const QVariantList measure{in.CurrentRevenueID, in.beginText, in.endText, QStringLiteral("1")};
        ReportLaunch l = positional("Report_TurnAroundTime_Summary.rpt", "TURN AROUND TIME - SUMMARY",
                                    measure + QVariantList{in.HospitalName, in.HospitalAddress, in.CurrentSectionName});
        l.subreports = {{QStringLiteral("Report_TurnAroundTime_Late.rpt"), measure},
                        {QStringLiteral("Report_TurnAroundTime_OnTime.rpt"), measure}};
        return l;
    }));
    rows.push_back(row("TURN AROUND TIME - DETAILED", [](const DateRangeInputs &in) {
        return positional("Report_TurnAroundTime_detailed.rpt", "TURN AROUND TIME - DETAILED",
                          {in.CurrentRevenueID, in.beginText, in.endText, QStringLiteral("1"), in.HospitalName,
                           in.HospitalAddress});
    }));
    rows.push_back(row("PAIDASSESSMENT", [](const DateRangeInputs &in) {
        return assessments("ReportAssessmentPaid.rpt", "1", in);
    }));
    rows.push_back(row("UNPAIDASSESSMENT", [](const DateRangeInputs &in) {
        return assessments("ReportAssessmentUnPaid.rpt", "X", in);
    }));
    rows.push_back(row("STAT", [](const DateRangeInputs &in) {
        return positional("Report_inventory.rpt", "Inventory Report",
                          {in.CurrentRevenueID, in.beginText, in.endText, in.HospitalName, in.HospitalAddress});
    }));
    rows.push_back(row("STATREPORTPERCLASS", [](const DateRangeInputs &in) {
        // This site has its own template and launch kind, and its own order: the revenue code
        // comes third here but fifth in the general case below. positional() fills the launch
        // first, then the kind is overwritten.
        if (in.SiteCode == QLatin1String("KELDOS")) {
            ReportLaunch l = positional("RadioStatisticalNew.rpt", "Statistical Report",
                                        {in.beginText, in.endText, in.CurrentRevenueID, in.HospitalName,
                                         in.HospitalAddress});
            l.kind = LaunchKind::Typed;
            return l;
        }
        return positional("StatisticalReport_perRoomClass.rpt", "Statistical Report per room Report",
                          {in.beginText, in.endText, in.HospitalName, in.HospitalAddress, in.CurrentRevenueID});
    }));
    rows.push_back(row("STATDOC", [](const DateRangeInputs &in) {
        return positional("RadioStatDoc.rpt", "Statistical Report by Referring Doctor",
                          {in.HospitalName, in.HospitalAddress, in.CurrentRevenueID, in.beginText, in.endText});
    }));
    rows.push_back(row("FILMINVENT", [](const DateRangeInputs &in) {
        // The address comes before the name here, the reverse of the other rows, and
        // DepartmentWord is a constant, not one of the window's inputs.
        return positional("FilmInventory.rpt", "Film Inventory Report",
                          {in.beginText, in.endText, in.HospitalAddress, in.HospitalName, DepartmentWord,
                           in.CurrentRevenueID});
    }));
    return rows;
}

} // namespace reports
