/*
 * Builds the window's own launches in two styles: named launches pair each value with a template
 * parameter name, while the others list their values in order. openNamed turns a named launch into
 * an opened report by loading the template, setting the log-on of its tables and then filling its
 * parameters. builderRows ties report codes to builders by name only, so those rows carry no
 * template or values. The functions here share no changing state and take what they need from the
 * inputs.
 */
#include "reports/DateRangeBuilders.h"

#include "platform/report/Report.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"

namespace reports {

namespace {

const QString Database = QStringLiteral("RADIOLOGY");

// A date as the fee reports and the diagnostic log pass it, whatever was typed.
QString formatted(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// Shared by the mammography and site audits, which differ only in template. It leaves
// catchesFailures at its default, whereas the bone density and mammography launches below turn it
// on.
NamedLaunch departmentAudit(const QString &templateName, const DateRangeInputs &in)
{
    return {.templateName = templateName,
            .values = {{"Hospital", in.HospitalName}, {"Address", in.HospitalAddress}, {"@FirstDay", in.beginText},
                       {"@LastDay", in.endText}, {"Title", in.DepartmentDisplayName + QStringLiteral(" Audit Report")},
                       {"@RevenueID", in.CurrentRevenueID}},
            .caption = QStringLiteral("Audit Report")};
}

ReportLaunch typed(const QString &templateName, const QString &title, QVariantList values)
{
    return {.kind = LaunchKind::Typed, .templateName = templateName, .values = std::move(values), .title = title};
}

// The fee reports' and the diagnostic log's values of the department.
QVariantList departmentValues(const DateRangeInputs &in)
{
    // Both reports that use this list depend on its order, including the fixed "0" in fourth
    // place; dropping it would shift the dates and the department.
    return {in.HospitalName, in.HospitalAddress, in.employeeCode, QStringLiteral("0"), formatted(in.begin),
            formatted(in.end), in.CurrentRevenueID};
}

DateRangeRow builderRow(const char *code, const char *builder)
{
    // The name is copied into a QString that the function keeps, so the row doesn't depend on the
    // lifetime of the pointer. The inputs are ignored on purpose: the launch hands on only which
    // builder to run.
    const QString name = QLatin1String(builder);
    return {QLatin1String(code), Ask::Nothing, {}, [name](const DateRangeInputs &) {
                return ReportLaunch{.kind = LaunchKind::Named, .builder = name};
            }};
}

} // namespace

NamedLaunch bmdAuditLaunch(const DateRangeInputs &in)
{
    // The department is the fixed code "BM", and the title is fixed too, so the section selected
    // in the window doesn't affect this audit.
    return {.templateName = QStringLiteral("BMDAudit.rpt"),
            .values = {{"Hospital", in.HospitalName}, {"Address", in.HospitalAddress}, {"@FirstDay", in.beginText},
                       {"@LastDay", in.endText}, {"@RevenueID", QStringLiteral("BM")},
                       {"Title", QStringLiteral("OSTEOPOROSIS Audit Report")}},
            .caption = QStringLiteral("Audit Report"),
            .catchesFailures = true};
}

NamedLaunch mammographyLaunch(const DateRangeInputs &in)
{
    return {.templateName = QStringLiteral("MammographyReport.rpt"),
            .values = {{"Hospital", in.HospitalName}, {"Address", in.HospitalAddress}, {"@FirstDay", in.beginText},
                       {"@LastDay", in.endText}},
            .caption = QStringLiteral("Audit Report"),
            .catchesFailures = true};
}

NamedLaunch mammoAuditLaunch(const DateRangeInputs &in)
{
    return departmentAudit(QStringLiteral("RadioAudit_MM.rpt"), in);
}

NamedLaunch siteAuditLaunch(const DateRangeInputs &in)
{
    return departmentAudit(QStringLiteral("RadioAuditQOVA.rpt"), in);
}

NamedLaunch siteIncomeLaunch(const DateRangeInputs &in)
{
    // The period goes under "@StartDate" and "@EndDate" here, not "@FirstDay" and "@LastDay" as in
    // the audits. The keys must match the template's spelling exactly, capitals included, because
    // this launch doesn't ask for upper-case names.
    return {.templateName = QStringLiteral("RadioIncomeReportQOVA.rpt"),
            .values = {{"Hospital", in.HospitalName}, {"Address", in.HospitalAddress}, {"@RevenueID", in.CurrentRevenueID},
                       {"Department", in.CurrentSectionName}, {"@StartDate", in.beginText}, {"@EndDate", in.endText}},
            .caption = QStringLiteral("Income Report")};
}

NamedLaunch doctorsContributionLaunch(const DateRangeInputs &in)
{
    // The three heading parameters are listed with empty values on purpose: they still match by
    // name, so openNamed sets them instead of leaving them untouched. The type number is sent as
    // text, 3 as "3".
    return {.templateName = QStringLiteral("DoctorsContribution_NoHeading.rpt"),
            .values = {{"COMPANYNAME", {}}, {"COMPANYADDRESS", {}}, {"REPORTHEADING", {}}, {"@STARTDATE", in.beginText},
                       {"@ENDDATE", in.endText}, {"@TYPE", QString::number(in.GtypeNumber)}},
            .upperCaseNames = true,
            .caption = QStringLiteral("DOCTORS CONTRIBUTION REPORT"),
            .modal = true,
            .catchesFailures = true};
}

// Goes through the template's parameters, not the launch's values, looking up each one by name. A
// parameter without a matching value is left as loaded, and a value without a matching parameter
// is dropped without an error, so a misspelt key shows up only in the report.
std::shared_ptr<report::Report> openNamed(const NamedLaunch &launch)
{
    auto opened = std::make_shared<report::Report>(
        report::Report::load(ModFunc::ReportsFolderFile(reportPath(launch.templateName))));
    // Each table the template reports is pointed at the same database; a named launch has no way
    // to choose another one here.
    for (const QString &table : ModFunc::ReportTables(*opened))
        ModFunc::SetReportTableLogOn(*opened, table, Database);
    for (int i = 0; i < opened->parameterCount(); ++i) {
        const QString &written = opened->parameter(i).name;
        // Only the template's name is raised to capitals, never the key from the launch. With the
        // flag on, "@StartDate" in the template is compared as "@STARTDATE" and needs a key
        // written that way.
        const QString name = launch.upperCaseNames ? written.toUpper() : written;
        for (const auto &[given, value] : launch.values)
            if (given == name) {
                opened->setParameter(i, value);
                // Ends only the search for this parameter, so if a launch lists a name twice the
                // first value wins.
                break;
            }
    }
    return opened;
}

ReportLaunch incomeLaunch(const DateRangeInputs &in)
{
    // RIV has its own template with one more value, the site exam code, making eight instead of
    // seven. It goes in before the grouping flag, so that flag stays last in both lists.
    const bool riv = in.SiteCode == QLatin1String("RIV");
    QVariantList values{in.HospitalName,     in.HospitalAddress, in.CurrentSectionName.toUpper(),
                        in.CurrentRevenueID, in.beginText,       in.endText};
    if (riv)
        values << in.siteExamCode;
    values << QString(in.groupBySection ? QStringLiteral("1") : QStringLiteral("0"));
    return {.kind = LaunchKind::Positional,
            .templateName = riv ? QStringLiteral("IncomeReport_RIV.rpt") : QStringLiteral("IncomeReport_Newer.rpt"),
            .values = values,
            .title = QStringLiteral("Income  Report"),
            .exportEnabled = true};
}

ReportLaunch statisticalSummaryPerUserLaunch(const DateRangeInputs &in)
{
    return {.kind = LaunchKind::Positional,
            .templateName = QStringLiteral("StatisticalSummaryPerUser.rpt"),
            .values = {in.HospitalName, in.HospitalAddress, QStringLiteral("RESULTS"), in.beginText, in.endText,
                       in.SelectedCode},
            .title = QStringLiteral("RESULTS")};
}

ReportLaunch dailyProfessionalFeesLaunch(const DateRangeInputs &in, bool includeRequests)
{
    // Can't use departmentValues: the radiologist's code stands before the fixed "0", and the
    // answer about requests takes the last place, where the other reports have the department.
    return typed(QStringLiteral("DailyProfessionalFeesRevenuePatient.rpt"), QStringLiteral("Daily Summary of Professional Fees"),
                 {in.HospitalName, in.HospitalAddress, in.employeeCode, in.radiologistCode, QStringLiteral("0"),
                  formatted(in.begin), formatted(in.end), includeRequests ? QStringLiteral("1") : QStringLiteral("0")});
}

ReportLaunch unsettledProfFeesLaunch(const DateRangeInputs &in)
{
    return typed(QStringLiteral("DailyUnsettledProfFees.rpt"), QStringLiteral("Daily Summary of Unsettled Professional Fees"),
                 departmentValues(in));
}

ReportLaunch diagnosticLogLaunch(const DateRangeInputs &in)
{
    return typed(QStringLiteral("DiagnosticLog.rpt"), QStringLiteral("Diagnostic Log"), departmentValues(in));
}

// The builders are named by text, so the compiler can't notice a misspelling or a renamed builder;
// each name has to be kept in step by hand with the code that looks it up.
std::vector<DateRangeRow> builderRows()
{
    return {
        builderRow("BMDAUDIT", "RunBMDAuditReport"),
        builderRow("MAMMO", "RunMammographyReport"),
        builderRow("INCOME", "RunIncomeReport"),
        builderRow("AUDIT_MAMMO", "RunMammoAuditReport"),
        builderRow("AUDITQOVA", "RunSiteAuditReport"),
        builderRow("INCOMEQOVA", "RunSiteIncomeReport"),
        builderRow("PROFFEES", "ProfessionalFeesOfRadiologist"),
        builderRow("UNPROFFEES", "RunDailyUnsettledProfFeesReport"),
        builderRow("DIAGNOSTICLOG", "RunDiagnosticLogReport"),
    };
}

} // namespace reports
