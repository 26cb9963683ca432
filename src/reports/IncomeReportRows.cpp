/*
 * Supplies the date-range rows for the statistical, income and fee reports. Each row pairs a code
 * with a function that runs when the report is dispatched and turns the inputs of that moment into
 * a launch plan; nothing is opened here. Most plans come from typed, with siteStatistics and
 * staffReport holding the value lists that two reports share. Values go to the template by
 * position, so their order must follow the template's parameters.
 */
#include "reports/IncomeReportRows.h"

namespace reports {

namespace {

// The database and the missing-template message stay at ReportLaunch's defaults; a row that needs
// otherwise changes the returned plan. viewer becomes exportEnabled.
ReportLaunch typed(const char *templateName, const char *title, QVariantList values, bool viewer = false)
{
    return {.kind = LaunchKind::Typed,
            .templateName = QLatin1String(templateName),
            .values = std::move(values),
            .title = QLatin1String(title),
            .exportEnabled = viewer};
}

// The row asks nothing and prepares no data. The code must be given in upper case, because the
// look-up upper-cases only the code it is searching for.
DateRangeRow row(const char *code, std::function<ReportLaunch(const DateRangeInputs &)> launch)
{
    return {QLatin1String(code), Ask::Nothing, {}, std::move(launch)};
}

// A date written again as "mm/dd/yyyy", whatever was typed.
QString formatted(const QDate &date)
{
    // 5 March 2024 gives 03/05/2024, with leading zeros. An invalid date gives an empty string.
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// The site's statistics: the same six values for both templates.
ReportLaunch siteStatistics(const char *templateName, const char *title, const DateRangeInputs &in)
{
    // Passes the dates as the boxes show them, not rewritten through formatted.
    return typed(templateName, title,
                 {in.CurrentRevenueID, in.beginText, in.endText, in.HospitalName, in.HospitalAddress,
                  in.CurrentSectionName});
}

// The staff statistics and their efficiency: the staff group is the sub-code handed in.
ReportLaunch staffReport(const char *templateName, const DateRangeInputs &in)
{
    // Seven values, with the staff group third; changing their order affects both staff templates.
    return typed(templateName, "STATISCAL REPORT",
                 {in.HospitalName, in.HospitalAddress, in.ReportSubCode, in.CurrentSectionName, in.CurrentRevenueID,
                  formatted(in.begin), formatted(in.end)});
}

} // namespace

// The program's list adds these rows after the builder, operations and census rows, and the
// look-up takes the first match, so a code already used there would hide the one here.
std::vector<DateRangeRow> incomeRows()
{
    std::vector<DateRangeRow> rows;
    // The function captures nothing and reads only its argument, so the row can be kept for the
    // whole run and still give the values of each click.
    rows.push_back(row("STATGROUPEDEXAMS", [](const DateRangeInputs &in) {
        return typed("RadioStatisticalGroupedExams.rpt", "Statistical Report",
                     {in.CurrentRevenueID, in.beginText, in.endText, in.HospitalName, in.HospitalAddress,
                      in.employeeName});
    }));
    rows.push_back(row("STATVELMORA", [](const DateRangeInputs &in) {
        return typed("RadioStatVelmora.rpt", "Statistical Report (VELMORA)",
                     {in.beginText, in.endText, in.CurrentRevenueID, in.employeeName});
    }));
    rows.push_back(row("PROFESSIONAL", [](const DateRangeInputs &in) {
        return typed("RadioProfessionalServicesQOVA.rpt", "Professional Services", {in.beginText, in.endText});
    }));
    // Tests nothing first: an absent template is the launcher's to report.
    rows.push_back(row("GROSSINCOME", [](const DateRangeInputs &in) {
        ReportLaunch l = typed("RadioGrossIncomeQOVA.rpt", "Gross Income Report",
                               {in.beginText, in.endText, in.employeeName});
        // The dispatcher still writes ReportPath, but goes on to the launcher without looking for
        // the file.
        l.whenMissing = WhenMissing::NoTest;
        return l;
    }));
    // The second date is the period's end, as every range of the window passes it.
    rows.push_back(row("DAILYSUMMARY_OPD", [](const DateRangeInputs &in) {
        return typed("RadioDailyChargesOPD.rpt", "List of Discharge Notices",
                     {formatted(in.begin), formatted(in.end), in.CurrentRevenueID, in.HospitalName,
                      in.HospitalAddress, in.CurrentSectionName, in.employeeName});
    }));
    rows.push_back(row("STATQOVA", [](const DateRangeInputs &in) {
        return siteStatistics("RadioStatQOVA.rpt", "Statistical Report", in);
    }));
    rows.push_back(row("STATDOCQOVA", [](const DateRangeInputs &in) {
        return siteStatistics("RadioStatDocQOVA.rpt", "Statistical Report by Referring Doctor", in);
    }));
    rows.push_back(row("DOCTORCONTRIBUTION", [](const DateRangeInputs &in) {
        // The same values in the same order as DAILYSUMMARY_OPD, without the employee name at the
        // end.
        return typed("DoctorsContribution_NoHeadingQOVA.rpt", "Doctor's Contribution Report",
                     {formatted(in.begin), formatted(in.end), in.CurrentRevenueID, in.HospitalName,
                      in.HospitalAddress, in.CurrentSectionName});
    }));
    rows.push_back(row("OTHERSTATISCALREPORTS", [](const DateRangeInputs &in) {
        return staffReport("Radiology_OtherStatiscalReports.rpt", in);
    }));
    // Site PYV keeps its accounts receivable behind this button.
    rows.push_back(row("EFFICIENCY", [](const DateRangeInputs &in) {
        // The comparison is exact, so a site code in lower case gets the staff report. For PYV the
        // plan is positional, which opens through OpenReport and ShowReport instead of
        // PreviewReport, and it takes three values instead of seven.
        if (in.SiteCode == QLatin1String("PYV"))
            return ReportLaunch{.kind = LaunchKind::Positional,
                                .templateName = QStringLiteral("Rad-CardioAccountsRecivable.rpt"),
                                .values = {in.beginText, in.endText, in.CurrentRevenueID},
                                .title = QStringLiteral("Logbook Report"),
                                .exportEnabled = true};
        return staffReport("Radiology_efficiencyReport.rpt", in);
    }));
    rows.push_back(row("RESULTRELEASING", [](const DateRangeInputs &in) {
        // The department form stands third, where other reports here pass the revenue ID; the
        // closing true sets exportEnabled.
        return typed("PrintReleasedResultLogsByUser.rpt", "STATISCAL REPORT",
                     {in.HospitalName, in.HospitalAddress, in.CurrentDepartmentForm, formatted(in.begin),
                      formatted(in.end)},
                     true);
    }));
    // The blank is part of the code: "Referral Summary" finds this row, "REFERRALSUMMARY" does
    // not. No department or section value is passed to the template.
    rows.push_back(row("REFERRAL SUMMARY", [](const DateRangeInputs &in) {
        return typed("ReferralSummary.rpt", "Referral Summary Report",
                     {in.HospitalName, in.HospitalAddress, formatted(in.begin), formatted(in.end)}, true);
    }));
    return rows;
}

} // namespace reports
