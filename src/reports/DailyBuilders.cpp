/*
 * Builds a plan for each one-day report, and for the monthly census, without running anything: a
 * launch that says which template opens with which values, and for some an earlier procedure call.
 * plan() wraps launches whose values go by position or are typed, while named() wraps those whose
 * values are matched by parameter name. Whoever runs a plan has to look at launch.kind to know
 * which of the two members is filled. Procedures receive dates reformatted from the date value,
 * while several templates receive the text of the window.
 */
#include "reports/DailyBuilders.h"

#include "reports/OperationsReportRows.h"

namespace reports {

namespace {

const QString Radiology = QStringLiteral("RADIOLOGY");

// Every date the procedures and the typed templates receive: bare, "mm/dd/yyyy".
QString bare(const QDate &date)
{
    // Month comes first and both parts have two digits, so 5 February 2024 becomes "02/05/2024".
    // An invalid date yields an empty string, which would go on to the procedure or template
    // unnoticed.
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// `kind` is not set here and keeps ReportLaunch's default; typed() builds on this function and
// then overwrites it.
ReportLaunch positional(const QString &templateName, QVariantList values, const QString &title, bool exportEnabled = false)
{
    ReportLaunch launch;
    launch.templateName = templateName;
    launch.database = Radiology;
    launch.values = std::move(values);
    launch.title = title;
    launch.exportEnabled = exportEnabled;
    return launch;
}

// Replaces the database that positional() filled in, so a caller has to name one even when it is
// the usual Radiology.
ReportLaunch typed(const QString &templateName, const QString &database, QVariantList values, const QString &title)
{
    ReportLaunch launch = positional(templateName, std::move(values), title);
    launch.kind = LaunchKind::Typed;
    launch.database = database;
    return launch;
}

DailyReport plan(ReportLaunch launch, std::optional<PreparingCall> prepare = std::nullopt)
{
    DailyReport report;
    report.prepare = std::move(prepare);
    report.launch = std::move(launch);
    return report;
}

// The template, values and caption live in `named`; `launch` serves only as a marker of the kind.
DailyReport named(NamedLaunch launch, std::optional<PreparingCall> prepare = std::nullopt)
{
    DailyReport report;
    report.prepare = std::move(prepare);
    report.named = std::move(launch);
    report.launch.kind = LaunchKind::Named;
    // launch.templateName stays unset in this kind of plan, so there is no name in it that a test
    // for a missing template could use.
    report.launch.whenMissing = WhenMissing::NoTest;
    return report;
}

// The answer about requests becomes the fifth value, "1" for yes and "0" for no. Both fee reports
// use this list and differ only in template.
DailyReport professionalFees(const QString &templateName, const DateRangeInputs &in, bool includeRequests)
{
    return plan(typed(templateName, Radiology,
                      {in.HospitalName, in.HospitalAddress, in.employeeCode, bare(in.begin),
                       includeRequests ? QStringLiteral("1") : QStringLiteral("0")},
                      QStringLiteral("Daily Summary of Professional Fees")));
}

// These codes are not interchangeable with those of incomeLaunch, which sends the same flag as "1"
// and "0": a "1" means ungrouped here but grouped there.
QString sectionGrouping(const DateRangeInputs &in)
{
    return in.groupBySection ? QStringLiteral("2") : QStringLiteral("1");
}

} // namespace

QString asOf(const QDate &date)
{
    // The day and year come from one pattern that starts with a space, so it joins directly to the
    // month name: for 5 February 2024 it adds " 05, 2024", with the day padded to two digits.
    return QStringLiteral("As of ") + monthName(date) + date.toString(QStringLiteral(" dd, yyyy"));
}

DailyReport filmConsumptionReport(const DateRangeInputs &in)
{
    // The keys are written in capitals because upperCaseNames raises the template's own names
    // before they are compared; a key in mixed case would find no parameter. Since values are
    // matched by name, their order here is free.
    return named({.templateName = QStringLiteral("RadioDaily.rpt"),
                  .values = {{"STRCENSUS", QStringLiteral("XRAY-FILM CONSUMPTION REPORTS")}, {"STRASOF", asOf(in.begin)},
                             {"HOSPITAL", in.HospitalName}, {"ADDRESS", in.HospitalAddress}, {"USERID", in.employeeCode},
                             {"ENCODER", in.employeeName}},
                  .upperCaseNames = true,
                  .caption = QStringLiteral("DAILY CENSUS REPORT ( ") + in.beginText + QLatin1Char(')'),
                  .modal = true,
                  .catchesFailures = true},
                 PreparingCall{QStringLiteral("radiology.spRadio_InOutDailyRep"), {bare(in.begin), in.employeeCode}});
}

DailyReport filmWastageReport(const DateRangeInputs &in)
{
    // Uses the same template as the consumption report but passes the six values by position, so
    // here their order counts: heading, as-of line, hospital, address, user code, name.
    return plan(positional(QStringLiteral("RadioDaily.rpt"),
                           {QStringLiteral("XRAY-FILM WASTAGE REPORT"), asOf(in.begin), in.HospitalName,
                            in.HospitalAddress, in.employeeCode, in.employeeName},
                           QStringLiteral("Daily Report")),
                PreparingCall{QStringLiteral("radiology.spRadio_InOutDailyRep_Waste"), {bare(in.begin), in.employeeCode}});
}

DailyReport dipsReport(const DateRangeInputs &in)
{
    // The beginning date serves as both start and end, which limits the report to one day; the
    // window's second date is not used.
    return named({.templateName = QStringLiteral("RadioDailyDIPSReport.rpt"),
                  .values = {{"@STARTDATE", in.beginText}, {"@ENDDATE", in.beginText}, {"@REVENUEID", in.CurrentRevenueID},
                             {"HOSPITALNAME", in.HospitalName}, {"HOSPITALADDRESS", in.HospitalAddress},
                             {"PREPAREDBY", in.employeeName}},
                  .upperCaseNames = true,
                  .caption = QStringLiteral("DIPS REPORT"),
                  .modal = true,
                  .catchesFailures = true});
}

DailyReport twentyFourHourReport(const DateRangeInputs &in)
{
    // The beginning date is passed twice, as the fourth and fifth values, so the second date of
    // the window has no effect here.
    DailyReport report = plan(typed(QStringLiteral("RadioFilm.rpt"), Radiology,
                                    {in.HospitalName, in.HospitalAddress, in.employeeName, bare(in.begin), bare(in.begin)},
                                    QStringLiteral("24 Hours Report")));
    // Set after the plan is built because neither typed() nor plan() takes this choice as a
    // parameter.
    report.launch.whenMissing = WhenMissing::NoTest;
    return report;
}

DailyReport dailySummaryPerPatientType(const DateRangeInputs &in, const QString &account)
{
    // The account letter is passed on unchanged and unchecked, so the caller must supply one of
    // the documented letters.
    return plan(positional(QStringLiteral("DailySummaryPerPatientType.rpt"),
                           {in.HospitalName, in.HospitalAddress, QStringLiteral("DAILY SUMMARY OF PATIENTS"),
                            bare(in.begin), account, in.CurrentRevenueID},
                           QStringLiteral("DAILY SUMMARY OF PATIENTS")));
}

DailyReport dailyProfFeesReport(const DateRangeInputs &in, bool includeRequests)
{
    return professionalFees(QStringLiteral("DailyCensusProfFee.rpt"), in, includeRequests);
}

DailyReport dischargePFMonitorReport(const DateRangeInputs &in, bool includeRequests)
{
    return professionalFees(QStringLiteral("DailyDischargePFMonitor.rpt"), in, includeRequests);
}

DailyReport dailyDischargeListReport(const DateRangeInputs &in)
{
    // The procedure and the template get the same reformatted date, so the prepared rows and the
    // printed day agree. Both belong to the patient data database, not to Radiology.
    return plan(typed(QStringLiteral("DailyDischargeList.rpt"), QStringLiteral("PATIENT_DATA"),
                      {bare(in.begin), in.employeeName}, QStringLiteral("Daily Discharge List")),
                PreparingCall{QStringLiteral("patient_data.sp_Adm_DailyDischarges"), {bare(in.begin)}});
}

DailyReport dischargeNoticesReport(const DateRangeInputs &in)
{
    return plan(typed(QStringLiteral("DischargeNoticeMonitoring.rpt"), QStringLiteral("BILLING"), {bare(in.begin)},
                      QStringLiteral("List of Discharge Notices")));
}

DailyReport dailyCensusReport(const DateRangeInputs &in, const QString &censusType, bool byStationOrDoctor)
{
    // Only an exact "I" selects the in-patient procedure; any other text, not just "O", leads to
    // the out-patient one.
    const bool inPatients = censusType == InPatientCensus;
    // Two independent choices give four combinations: the census type picks the procedure and
    // byStationOrDoctor picks the template. With "I" and true, spRadio_DailyIn runs and
    // DailyReport.rpt opens. The census type is also the fourth value, so the template is told
    // which kind it prints.
    return plan(positional(byStationOrDoctor ? QStringLiteral("DailyReport.rpt") : QStringLiteral("DailyReportUngroup.rpt"),
                           {in.CurrentDepartmentGtype, in.beginText, in.employeeCode, censusType, in.HospitalName,
                            in.HospitalAddress, sectionGrouping(in)},
                           QStringLiteral("Audit Report"), true),
                PreparingCall{inPatients ? QStringLiteral("radiology.spRadio_DailyIn") : QStringLiteral("radiology.spRadio_DailyOut"),
                              {in.CurrentDepartmentGtype, bare(in.begin), in.employeeCode}});
}

DailyReport monthlyCensusReport(const DateRangeInputs &in, const QString &censusType, bool byStationOrDoctor)
{
    const bool inPatients = censusType == InPatientCensus;
    // Follows the daily census, with the ending date added right after the beginning date in both
    // lists. The template gets the typed texts and the procedure the reformatted dates, so the two
    // lists can't be shared.
    return plan(positional(byStationOrDoctor ? QStringLiteral("MonthlyCensusReport.rpt")
                                             : QStringLiteral("MonthlyCensusUngroup.rpt"),
                           {in.CurrentDepartmentGtype, in.beginText, in.endText, in.employeeCode, censusType,
                            in.HospitalName, in.HospitalAddress, sectionGrouping(in)},
                           QStringLiteral("Audit Report"), true),
                PreparingCall{inPatients ? QStringLiteral("radiology.spRadio_MonthlyIn") : QStringLiteral("radiology.spRadio_MonthlyOut"),
                              {in.CurrentDepartmentGtype, bare(in.begin), bare(in.end), in.employeeCode}});
}

} // namespace reports
