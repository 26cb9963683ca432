/*
 * Maps each report code of the date-range window to a function that turns the window's inputs into
 * a ReportLaunch, which names a template and lists its values. Building the list runs nothing: the
 * inputs are read when a row's function is called. Most rows fill their values by position, so the
 * order inside each list is a contract with the template. The two wastage rows also carry a
 * procedure to run beforehand, and the radiologist's patient list carries an export step. That
 * export takes no arguments and finds its report in the shared state, so the report has to be
 * stored there first.
 */
#include "reports/CensusReportRows.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "platform/db/Connection.h"
#include "platform/report/ExcelExport.h"
#include "platform/report/Report.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"
#include "platform/ui/MessageBox.h"
#include "reports/DailyBuilders.h"
#include "reports/OperationsReportRows.h"
#include "reports/ReportLauncher.h"

#include <stdexcept>

namespace reports {

namespace {

// The database is left at ReportLaunch's default, unlike in summary(). A true `viewer` becomes
// exportEnabled; rows that don't pass it get false.
ReportLaunch positional(const char *templateName, const char *title, QVariantList values, bool viewer = false)
{
    return {.kind = LaunchKind::Positional,
            .templateName = QLatin1String(templateName),
            .values = std::move(values),
            .title = QLatin1String(title),
            .exportEnabled = viewer};
}

// A section summary of the "Radiology" database: the address before the name.
ReportLaunch summary(const char *templateName, const char *title, const DateRangeInputs &in)
{
    // The five values go out in exactly this order, address ahead of name. Most positional rows
    // here put the name first, so a list copied from one of them would swap the two on the printed
    // page.
    return {.kind = LaunchKind::Typed,
            .templateName = QLatin1String(templateName),
            .database = QStringLiteral("Radiology"),
            .values = {in.beginText, in.endText, in.CurrentRevenueID, in.HospitalAddress, in.HospitalName},
            .title = QLatin1String(title)};
}

// The empty third member is the preparation slot, where wastageRow puts its procedure; rows made
// here have nothing to run before their launch.
DateRangeRow row(const char *code, std::function<ReportLaunch(const DateRangeInputs &)> launch, Ask ask = Ask::Nothing)
{
    return {QLatin1String(code), ask, {}, std::move(launch)};
}

QString slashed(const QDate &date)
{
    // The pattern is fixed, so the text doesn't depend on how the date was typed: 5 February 2024
    // gives "02/05/2024". An invalid QDate gives an empty string instead of an error.
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// The wastage procedure the film wastage and the requests without results run before their
// template is looked for: the period's lines as the daily report reads them.
void wastage(db::Connection &c, const DateRangeInputs &in)
{
    // The employee code stands between the two dates; the arguments are passed by position, so the
    // order must stay.
    c.call(QStringLiteral("radiology.spRadio_InOutDailyRep_Waste"), {slashed(in.begin), in.employeeCode, slashed(in.end)});
}

DateRangeRow wastageRow(const char *code, std::function<ReportLaunch(const DateRangeInputs &)> launch)
{
    return {QLatin1String(code), Ask::Nothing, wastage, std::move(launch)};
}

// Starts from a launch with no values and fills the list by site: ten values for RIV, six for
// KELDOS and ZUB, nine for the rest. The title and the patient-type letter are also set on the
// launch itself, whichever list was chosen.
ReportLaunch logbook(const DateRangeInputs &in)
{
    const QString letter = logbookLetter(in.scope);
    const QString title = in.CurrentDepartmentForm + QStringLiteral(" Logbook Report");
    ReportLaunch l = positional("LogbookReport.rpt", "Logbook Report", {});
    if (in.SiteCode == QLatin1String("RIV")) {
        // Template and list change together here: the ten values belong to the RIV template, while
        // the other two branches keep the template named above.
        l.templateName = QStringLiteral("LogbookReportRIV.rpt");
        l.values = {in.beginText, in.endText,    in.CurrentRevenueID, in.HospitalName,    in.HospitalAddress,
                    title,        in.companyCode, in.siteExamCode,     in.employeeName, letter};
    } else if (in.SiteCode == QLatin1String("KELDOS") || in.SiteCode == QLatin1String("ZUB")) {
        // The same first six values as for RIV, ending at the title. The letter is not among them
        // and travels only in PatientType.
        l.values = {in.beginText, in.endText, in.CurrentRevenueID, in.HospitalName, in.HospitalAddress, title};
    } else {
        // Here the company code and the letter come before the hospital, so this list is not the
        // RIV list with an entry removed.
        l.values = {in.beginText, in.endText,       in.CurrentRevenueID, in.companyCode, letter,
                    in.HospitalName, in.HospitalAddress, title,          in.employeeName};
    }
    l.ReportTitle = title;
    l.PatientType = letter;
    return l;
}

} // namespace

// Both leaves the switch by its break and reaches the last return, as would a value outside the
// three enumerators. With no default label, a compiler can warn when a new scope is added without
// its letter.
QString logbookLetter(DateRangeInputs::Scope scope)
{
    switch (scope) {
    case DateRangeInputs::Scope::Inpatient:
        return QStringLiteral("I");
    case DateRangeInputs::Scope::Outpatient:
        return QStringLiteral("O");
    case DateRangeInputs::Scope::Both:
        break;
    }
    return QStringLiteral("A");
}

// Goes through its conditions in order: the setting, the user's answer, then the report held in
// the shared state. Only when all three hold is a workbook written; a setting that is off, an
// answer other than Yes or an absent report ends it without a message.
void exportRadiologistPatientList()
{
    const QString setting = settings::GetSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("REPORTING"),
                                                 QStringLiteral("EXPORTENABLE"), QStringLiteral("False"));
    // Three outcomes: no value means the text was no Boolean and throws, false ends the export
    // quietly, true goes on. The optional may be dereferenced only after the first test.
    const std::optional<bool> enabled = rt::ToBoolean(setting);
    if (!enabled)
        throw std::runtime_error(QStringLiteral("Type mismatch: \"%1\" is not True or False.").arg(setting).toStdString());
    if (!*enabled)
        return;
    // Beside the program, named by the workstation's clock.
    const QString file = ModFunc::AppPath() + QStringLiteral("/RadiologisPatientList_")
                         + core::workstationNow().toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss")) + QStringLiteral(".xls");
    // The file name is complete before the question appears, so its stamp tells when the user was
    // asked, not when they answered, for example "2024.02.05.14.30.00". Dots separate the time
    // because Windows doesn't allow colons in file names.
    if (ui::msgBox(QStringLiteral("Do you want to export the file?"), ui::YesNo | ui::Information,
                   QStringLiteral("Vezarorizi Ruzader Azaduz"))
        != ui::Answer::Yes)
        return;
    // The report is taken from the shared state, so whoever calls this must have put it there
    // already. Without one, even a Yes writes nothing.
    const std::shared_ptr<report::Report> &opened = core::state().handover.CurrentReport;
    if (!opened)
        return;
    // The report is run here to get the content for the workbook. The message then shows the path
    // writeExcel returned, not the one it was asked for.
    const QString written = report::writeExcel(opened->run(core::db()), file);
    ui::msgBox(QStringLiteral("Report was successfully exported to ") + written, ui::Ok | ui::Information,
               QStringLiteral("Information"));
}

// The row functions capture nothing, so the list stays usable after this returns and one row can
// be launched again with other inputs.
std::vector<DateRangeRow> censusRows()
{
    std::vector<DateRangeRow> rows;
    // No window sends it; it shows its report, as every other positional code does.
    rows.push_back(row("FILMWASTE", [](const DateRangeInputs &in) {
        return positional("RadioSpoilageReport.rpt", "Spoilage Report",
                          {QStringLiteral("Spoilage Report"), false, in.beginText, in.endText, in.HospitalName,
                           in.HospitalAddress});
    }));
    rows.push_back(row("XRAY-FILM", [](const DateRangeInputs &in) {
        // Both dates are reformatted from the date values instead of using the typed text, and the
        // ending date comes last, after the department.
        return positional("RadioDailyFilm.rpt", "Radio Daily Film",
                          {slashed(in.begin), in.HospitalName, in.HospitalAddress, in.employeeName, in.CurrentRevenueID,
                           slashed(in.end)});
    }));
    rows.push_back(row("CENSUSPERITEM", [](const DateRangeInputs &in) {
        // PYV and TYX share a title and three values and differ only in template. The inner choice
        // needs to test only for PYV, since the outer condition has left just these two sites.
        if (in.SiteCode == QLatin1String("PYV") || in.SiteCode == QLatin1String("TYX"))
            return positional(in.SiteCode == QLatin1String("PYV") ? "Rad-CardioRefferal.rpt" : "MonthlyReportQuenlavis.rpt",
                              "Logbook Report", {in.beginText, in.endText, in.CurrentRevenueID}, true);
        return positional("CensusReportPerItem.rpt", "Census Report Per Item",
                          {in.HospitalName, in.HospitalAddress, in.beginText, in.endText, in.CurrentRevenueID,
                           in.procedureCode},
                          true);
    }));
    rows.push_back(row("REBATE", [](const DateRangeInputs &in) {
        return positional("RebateReport.rpt", "Rebate Report",
                          {in.HospitalName, in.HospitalAddress, in.beginText, in.endText, in.CurrentRevenueID}, true);
    }));
    rows.push_back(row("CENSUS", [](const DateRangeInputs &in) {
        // One string serves as the sixth value and as ReportTitle, which keeps them equal: a
        // section named "Ultrasound" gives "Ultrasound Section Patient Census".
        const QString title = in.CurrentSectionName + QStringLiteral(" Section Patient Census");
        ReportLaunch l = positional("Radiology_CensusReport.rpt", "Census Report",
                                    {in.beginText, in.endText, in.CurrentRevenueID, in.HospitalName, in.HospitalAddress,
                                     title});
        l.ReportTitle = title;
        return l;
    }));
    rows.push_back(row("CENSUSPERSECTION", [](const DateRangeInputs &in) {
        return positional("RadioCensusV2.rpt", "Logbook Report", {in.beginText, in.endText, in.CurrentRevenueID}, true);
    }));
    // Takes the same three values as CENSUSPERSECTION; only the template differs, so a change to
    // the values of one probably concerns the other.
    rows.push_back(row("CENSUSV2", [](const DateRangeInputs &in) {
        return positional("RadioCensusV2Count.rpt", "Logbook Report", {in.beginText, in.endText, in.CurrentRevenueID},
                          true);
    }));
    rows.push_back(row("TOPDOCHMO", [](const DateRangeInputs &in) {
        return positional("Report_DoctorsContribution_HMOType.rpt", "Doctors' Contribution Report",
                          {in.beginText, in.endText, in.CurrentRevenueID, in.HospitalName, in.HospitalAddress});
    }));
    // The procedure run beforehand receives both dates, while the template is given only the
    // beginning date, worded by asOf.
    rows.push_back(wastageRow("XRAY-WASTE", [](const DateRangeInputs &in) {
        return positional("RadioDaily.rpt", "Daily Report",
                          {QStringLiteral("XRAY-FILM WASTAGE REPORT"), asOf(in.begin), in.HospitalName,
                           in.HospitalAddress, in.employeeCode, in.employeeName});
    }));
    rows.push_back(row("WEEKLYRADS", [](const DateRangeInputs &in) {
        const QString title = in.DepartmentDisplayName + QStringLiteral(" Radiologists Report");
        ReportLaunch l = positional("RadioWeeklyRadiologists.rpt", "Audit Report",
                                    {in.HospitalName, in.HospitalAddress, title, in.CurrentRevenueID, in.beginText,
                                     in.endText, in.PatientType});
        l.ReportTitle = title;
        return l;
    }));
    // The first six values follow the XRAY-WASTE layout with another heading; the period and the
    // department are added after them.
    rows.push_back(wastageRow("REQNORES", [](const DateRangeInputs &in) {
        return positional("RadioCanceledRequests.rpt", "Doctors' Contribution Report",
                          {QStringLiteral("Requests With No Results"), asOf(in.begin), in.HospitalName,
                           in.HospitalAddress, in.employeeCode, in.employeeName, in.beginText, in.endText,
                           in.CurrentRevenueID});
    }));
    // The only row in this list that asks something before its launch, and the only one that
    // passes SelectedCode.
    rows.push_back(row(
        "RADIOLOGISTPATIENTLIST",
        [](const DateRangeInputs &in) {
            ReportLaunch l = positional("RadiologistPatientList.rpt", "Radiologist Patient List REPORT",
                                        {in.SelectedCode, slashed(in.begin), slashed(in.end), in.CurrentRevenueID,
                                         in.HospitalName, in.HospitalAddress});
            // The function is stored here, not called. It has to run later, once the opened report
            // is in the shared state where it looks for it.
            l.beforeShowing = exportRadiologistPatientList;
            return l;
        },
        Ask::RadiologistOrEveryone));
    rows.push_back(row("DAILY CENSUS REPORT", [](const DateRangeInputs &in) {
        // The QString() entries hold the third and seventh positions. Removing the third would
        // move the hospital, address and heading one place forward and give the template the wrong
        // values.
        ReportLaunch l = positional("DailyCensus_DRUV.rpt", "DAILY CENSUS REPORT",
                                    {in.beginText, in.endText, QString(), in.HospitalName, in.HospitalAddress,
                                     QStringLiteral("DAILY CENSUS REPORT"), QString()});
        l.ReportTitle = QStringLiteral("DAILY CENSUS REPORT");
        return l;
    }));
    rows.push_back(row("RAD-TECH ON CALL REPORT", [](const DateRangeInputs &in) {
        // Uses the same seven positions as the daily census above, placeholders included. The
        // launch title is in capitals, while the heading value and ReportTitle share the
        // mixed-case form.
        ReportLaunch l = positional("OnCallReports.rpt", "RAD-TECH ON CALL REPORT",
                                    {in.beginText, in.endText, QString(), in.HospitalName, in.HospitalAddress,
                                     QStringLiteral("Rad-Tech On-Call Report"), QString()});
        l.ReportTitle = QStringLiteral("Rad-Tech On-Call Report");
        return l;
    }));
    rows.push_back(row("RADLOGBOOK", logbook));
    // AUDIT_MAMMO is the window's own builder (DateRangeBuilders).
    rows.push_back(row("INCOME_MAMMO", [](const DateRangeInputs &in) {
        // This row and the next five all go through summary(), so they share database, launch kind
        // and values; each brings only its template and title.
        return summary("ReportIncome_Mammo.rpt", "Income Report", in);
    }));
    rows.push_back(row("MONTHLY_MAMMO", [](const DateRangeInputs &in) {
        return summary("ReportStatistical_Mammo.rpt", "Statistical Report", in);
    }));
    rows.push_back(row("PF_REPORT_MAMMO", [](const DateRangeInputs &in) {
        return summary("ReportRadioPF_Mammo.rpt", "PF Report", in);
    }));
    rows.push_back(row("INCOME_NEW", [](const DateRangeInputs &in) {
        return summary("ReportIncome.rpt", "Statistical Report", in);
    }));
    rows.push_back(row("PF_REPORT", [](const DateRangeInputs &in) { return summary("ReportRadioPF.rpt", "PF Report", in); }));
    rows.push_back(row("MONTHLY", [](const DateRangeInputs &in) {
        return summary("ReportStatistical.rpt", "Statistical Report", in);
    }));
    rows.push_back(row("STATGROUPED", [](const DateRangeInputs &in) {
        // Written out instead of using summary() because the list differs: the department leads,
        // the hospital name precedes the address and the employee's name closes it. No database is
        // named here either.
        return ReportLaunch{.kind = LaunchKind::Typed,
                            .templateName = QStringLiteral("RadioStatisticalGrouped.rpt"),
                            .values = {in.CurrentRevenueID, in.beginText, in.endText, in.HospitalName,
                                       in.HospitalAddress, in.employeeName},
                            .title = QStringLiteral("Statistical Report")};
    }));
    return rows;
}

} // namespace reports
