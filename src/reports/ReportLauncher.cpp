#include "reports/ReportLauncher.h"
#include "reports/TemplateFiles.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/ProgressDialog.h"
#include "platform/report/Report.h"
#include "platform/ui/MessageBox.h"
#include "reports/frmReport.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVersionNumber>
#include <functional>

namespace {

QString appPathOverride;
QPrinter *directPrinter = nullptr;
std::function<bool()> printerCheck;
bool toldNoPrinter = false;

// Paths are written with "\" as the old program wrote them; the file system wants "/".
QString withSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The path as the caller passes it, compared with the program folder followed by one of
// `files` ("\Reports\x.rpt"), with its letter case.
bool isOneOf(const QString &path, std::initializer_list<const char *> files)
{
    const QString given = withSlashes(path);
    for (const char *file : files)
        if (given == withSlashes(ModFunc::AppPath() + QLatin1String(file)))
            return true;
    return false;
}

// The templates whose next report window offers an Excel export.
bool offersExcelExport(const QString &path)
{
    if (isOneOf(path, {"\\Reports\\IncomeReport_Newer.rpt", "\\Reports\\MonthlyCensusReport.rpt",
                       "\\Reports\\MonthlyCensusUngroup.rpt"}))
        return true;
    const QString &site = core::state().hospital.SiteCode;
    return isOneOf(path, {"\\Reports\\UltrasoundProfessionalFeeReportWomenCentre.rpt"})
           && (site == QLatin1String("PLUVEK") || site == QLatin1String("NUMO") || site == QLatin1String("BIRNOX"));
}

// Callers name a template as the old program did, the program folder and "\Reports\" before
// the file's name ("...\Reports\ChargeSlip.rpt", perhaps with a sub-folder): the name as
// written is what follows. A path too short to hold a name fails.
QString writtenName(const QString &path)
{
    const qsizetype length = path.length() - (ModFunc::AppPath() + QLatin1String("\\Reports\\")).length();
    if (length <= 0)
        throw report::Error(report::Error::Kind::Template, withSlashes(path), {},
                            QStringLiteral("the path does not name a template in the program's report folder"));
    return path.right(length);
}

// The template's path under reports/ for a caller's name.
QString templateName(const QString &path)
{
    return report::templateFile(writtenName(path));
}

// How the diagnostic log names the template a caller asked for.
QString logName(const QString &path)
{
    try {
        return QStringLiteral("Report launcher: reports/") + templateName(path);
    } catch (const report::Error &) {
        return QStringLiteral("Report launcher: ") + withSlashes(path);
    }
}

// A report that could not be opened or run is never passed over in silence: the user reads
// which one and why (the details go to the diagnostic log). One stopped by the user from its
// progress dialog needs no word.
void tellNotOpened(const QString &path, const std::exception &e)
{
    if (const auto *stopped = dynamic_cast<const report::Error *>(&e);
        stopped && stopped->kind() == report::Error::Kind::Cancelled)
        return;
    QString name;
    try {
        name = templateName(path);
    } catch (const report::Error &) {
        name = withSlashes(path);
    }
    ui::msgBox(QStringLiteral("The report %1 could not be opened: %2").arg(name, errors::logged(logName(path), e)),
               ui::Ok | ui::Exclamation, QString::fromLatin1(errors::ErrorTitle));
}

// The file of the template; none, after telling the user, when it is not there.
std::optional<QString> lookUp(const QString &path)
{
    std::optional<QString> file = ModFunc::TemplateFile(path);
    if (!file)
        ModFunc::TellTemplateNotFound(path);
    return file;
}

std::shared_ptr<report::Report> &currentReport()
{
    return core::state().handover.CurrentReport;
}

// Opens the template as CurrentReport, the report held before released first. None, after
// telling the user, when the template is missing; CurrentReport is then left as it was.
std::shared_ptr<report::Report> openCurrent(const QString &path)
{
    const std::optional<QString> file = lookUp(path);
    if (!file)
        return nullptr;
    currentReport().reset();
    currentReport() = std::make_shared<report::Report>(report::Report::load(*file));
    return currentReport();
}

// Every table the report reads is moved to `database`.
void logOnTables(report::Report &report, const QString &database)
{
    for (const QString &table : ModFunc::ReportTables(report))
        ModFunc::SetReportTableLogOn(report, table, database);
}

// Values by position in the template's order; surplus values are ignored, fields without one
// keep the template's value. The runtime converts each value to its field's kind (a date
// field takes "01/31/2024" as a date). `reached` follows the field being filled.
void fillParameters(report::Report &report, const QVariantList &params, int *reached = nullptr)
{
    const int count = std::min(report.parameterCount(), int(params.size()));
    for (int i = 0; i < count; ++i) {
        if (reached)
            *reached = i;
        report.setParameter(i, params[i]);
    }
    if (reached)
        *reached = count;
}

void setSummaryTexts(report::Report &report)
{
    report.setTitle(core::state().hospital.HospitalName);
    report.setComments(core::state().hospital.HospitalAddress);
}

// A print at once goes to the printer tests set, else to the workstation's default printer.
bool hasPrinter()
{
    if (directPrinter)
        return true;
    return printerCheck ? printerCheck() : !QPrinterInfo::defaultPrinter().isNull();
}

// Said once a session: a clerk printing slip after slip is not stopped by it each time.
void tellNoPrinter()
{
    if (std::exchange(toldNoPrinter, true))
        return;
    ui::msgBox(QStringLiteral("No printer is set up on this workstation, so the report is shown on the screen "
                              "instead. Print it from there once a printer is set up, or save it as a PDF file "
                              "(Print, then Print to File)."),
               ui::Ok | ui::Information, QString::fromLatin1(errors::ErrorTitle));
}

void printAtOnce(const report::Report &report, int copies)
{
    report::ProgressDialog progress(QApplication::activeWindow());
    const report::Document document = report.run(core::db(), &progress);
    if (directPrinter)
        report::print(document, *directPrinter, copies, &progress);
    else
        report::printDirect(document, copies, &progress);
}

// What the report window that shows CurrentReport is given.
struct Showing
{
    bool exportEnabled = false;
    QString title;
    QString typeReport;
    QString requestNum, hospNum, idNum;
};

// Shows CurrentReport in a new report window, modally, and releases it when the window closes.
// Nothing is shown when the user stops a long report from its progress dialog.
void showInReportWindow(const Showing &showing)
{
    frmReport &window = ui::newForm<frmReport>();
    window.TypeReport = showing.typeReport;
    window.setWindowTitle(showing.title);
    window.ViewerExportEnabled = showing.exportEnabled;
    window.setReportSource(currentReport());
    try {
        window.ViewReport();
    } catch (const report::Error &e) {
        window.deleteLater();
        if (e.kind() != report::Error::Kind::Cancelled)
            throw;
        // The user stopped it from its progress dialog: nothing to show, nothing to say.
        currentReport().reset();
        return;
    } catch (...) {
        window.deleteLater();
        throw;
    }
    window.RequestNum = showing.requestNum;
    window.HospNum = showing.hospNum;
    window.REsultTable = core::state().department.CurrentResultTableName;
    window.UserID = core::state().session.CurrentUser.employeecode;
    window.Form = core::state().department.CurrentDepartmentForm;
    window.IdNum = showing.idNum;
    for (const char *offering : {"Patients Monitoring Print List", "Census Report", "Logbook Report", "Professional Fee"})
        if (showing.title == QLatin1String(offering))
            window.cmdExport->setVisible(true);
    ui::showModal(window);
    currentReport().reset();
}

// Where a table name stands in a statement of the report's data.
struct Location
{
    qsizetype start = 0;
    qsizetype length = 0;
    QString text;               // database.table as written
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The database.table names of a statement, outside quoted text, that name one of the
// catalog's databases and are not a function call.
std::vector<Location> tableLocations(const QString &sql, const QStringList &databases)
{
    std::vector<Location> found;
    const qsizetype n = sql.length();
    qsizetype i = 0;
    const auto readName = [&](qsizetype from) {
        qsizetype end = from;
        while (end < n && isNameChar(sql[end]))
            ++end;
        return end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype end = i + 1;
            while (end < n && sql[end] != c)
                ++end;
            i = end + 1;
            continue;
        }
        if (!isNameChar(c) || (i > 0 && (isNameChar(sql[i - 1]) || sql[i - 1] == QLatin1Char('.')))) {
            ++i;
            continue;
        }
        const qsizetype dot = readName(i);
        if (dot >= n || sql[dot] != QLatin1Char('.') || dot + 1 >= n || !isNameChar(sql[dot + 1])) {
            i = dot;
            continue;
        }
        const qsizetype end = readName(dot + 1);
        qsizetype next = end;
        while (next < n && sql[next].isSpace())
            ++next;
        const bool isCall = next < n && sql[next] == QLatin1Char('(');
        if (!isCall && databases.contains(sql.mid(i, dot - i), Qt::CaseInsensitive))
            found.push_back({i, end - i, sql.mid(i, end - i)});
        i = end;
    }
    return found;
}

const db::Catalog &catalog()
{
    return core::db().catalog();
}

} // namespace

namespace ModFunc {

QString AppPath()
{
    return appPathOverride.isEmpty() ? QCoreApplication::applicationDirPath() : appPathOverride;
}

QString setAppPath(const QString &folder)
{
    return std::exchange(appPathOverride, folder);
}

QPrinter *setDirectPrinter(QPrinter *printer)
{
    return std::exchange(directPrinter, printer);
}

std::function<bool()> setPrinterCheck(std::function<bool()> check)
{
    toldNoPrinter = false;
    return std::exchange(printerCheck, std::move(check));
}

bool FileExists(const QString &path)
{
    return QFileInfo(withSlashes(path)).isFile();
}

std::optional<QString> TemplateFile(const QString &path)
{
    const QString name = templateName(path);
    const QString reports = AppPath() + QLatin1String("/reports/");
    for (const QString &candidate : {reports + QLatin1String("customised/") + name, reports + name})
        if (FileExists(candidate))
            return candidate;
    return std::nullopt;
}

void TellTemplateNotFound(const QString &path)
{
    ui::msgBox(writtenName(path) + QLatin1String(" not exists. Please contact IT Department."), ui::Ok | ui::Critical,
               QString::fromLatin1(errors::ErrorTitle));
}

QString ReportsFolderFile(const QString &path)
{
    return AppPath() + QLatin1String("/reports/") + templateName(path);
}

bool TemplateInReports(const QString &path)
{
    return FileExists(ReportsFolderFile(path));
}

void TellMissingTemplate(const QString &path)
{
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(APP_VERSION));
    ui::msgBox(QStringLiteral("The file ") + ReportsFolderFile(path)
                   + QStringLiteral(" does not exists. Please inform Technical Support."),
               ui::Ok | ui::Critical,
               QStringLiteral("%1 %2.%3").arg(QLatin1String(ui::ProgramTitle)).arg(version.majorVersion()).arg(version.minorVersion()));
}

QStringList ReportTables(const report::Report &report)
{
    const report::DataSource &data = report.definition().data;
    QStringList tables;
    if (data.type == report::DataSource::Type::Procedure)
        tables << data.procedure;
    else if (data.type == report::DataSource::Type::Sql)
        for (const Location &l : tableLocations(data.sql, catalog().databases))
            if (!tables.contains(l.text, Qt::CaseInsensitive))
                tables << l.text;
    return tables;
}

// The report views (build_file.rptExamList) are read like tables.
static bool isView(const QString &qualified)
{
    const std::vector<db::View> &views = catalog().views();
    return std::any_of(views.cbegin(), views.cend(), [&](const db::View &v) {
        return v.qualified().compare(qualified, Qt::CaseInsensitive) == 0;
    });
}

void SetReportTableLogOn(report::Report &report, const QString &table, const QString &database)
{
    const qsizetype dot = table.indexOf(QLatin1Char('.'));
    const auto refuse = [&](const QString &why) {
        return report::Error(report::Error::Kind::Data, report.name(), report.definition().data.place, why);
    };
    if (dot < 0)
        throw refuse(QStringLiteral("the table %1 names no database, so it cannot be moved to %2").arg(table, database));
    // The catalog's own spelling of the database, so every backend finds the schema.
    const auto known = std::find_if(catalog().databases.cbegin(), catalog().databases.cend(),
                                    [&](const QString &d) { return d.compare(database.trimmed(), Qt::CaseInsensitive) == 0; });
    if (known == catalog().databases.cend())
        throw refuse(QStringLiteral("there is no database %1").arg(database));
    const QString moved = *known + table.mid(dot);

    report::DataSource data = report.definition().data;
    if (data.type == report::DataSource::Type::Procedure && data.procedure.compare(table, Qt::CaseInsensitive) == 0) {
        if (!catalog().findProcedure(moved))
            throw refuse(QStringLiteral("the database %1 has no procedure %2").arg(database, table.mid(dot + 1)));
        data.procedure = moved;
    } else if (data.type == report::DataSource::Type::Sql) {
        if (!catalog().findTable(moved) && !isView(moved))
            throw refuse(QStringLiteral("the database %1 has no table %2").arg(database, table.mid(dot + 1)));
        const std::vector<Location> locations = tableLocations(data.sql, catalog().databases);
        // From the end, so the places found stay where they are.
        for (auto l = locations.rbegin(); l != locations.rend(); ++l)
            if (l->text.compare(table, Qt::CaseInsensitive) == 0)
                data.sql.replace(l->start, l->length, moved);
    } else {
        throw refuse(QStringLiteral("the report reads no table %1").arg(table));
    }
    report.setData(data);
}

void OpenReport(const QString &path, const QString &database, const QVariantList &params)
{
    core::HandOver &h = core::state().handover;
    h.ReportOpened = true;
    // Decided by the path the caller names, so a customised copy offers the export too.
    if (offersExcelExport(path))
        h.ReportExcelExport = true;
    try {
        const std::shared_ptr<report::Report> report = openCurrent(path);
        if (!report) {
            h.ReportOpened = false;
            return;
        }
        logOnTables(*report, database);
        fillParameters(*report, params);
    } catch (const std::exception &e) {
        tellNotOpened(path, e);
        h.ReportOpened = false;
    }
}

void SetReportRows(db::Recordset rows)
{
    if (core::state().handover.ReportOpened && currentReport())
        currentReport()->setRows(std::make_shared<const db::Recordset>(std::move(rows)));
}

void PrintReport(const QString &path, const QString &database, const QVariantList &params, const QString &shownTitle)
{
    core::HandOver &h = core::state().handover;
    h.ReportOpened = true;
    int reached = 0;
    try {
        const std::shared_ptr<report::Report> report = openCurrent(path);
        if (!report) {
            h.ReportOpened = false;
            return;
        }
        setSummaryTexts(*report);
        logOnTables(*report, database);
        fillParameters(*report, params, &reached);
        if (hasPrinter()) {
            printAtOnce(*report, 1);
            return;
        }
        // Without a printer the report is shown instead, as the user is told; a caller that
        // shows the report next finds it shown and released.
        tellNoPrinter();
        Showing instead;
        instead.title = shownTitle.isEmpty() ? QFileInfo(report->name()).completeBaseName() : shownTitle;
        showInReportWindow(instead);
    } catch (const std::exception &e) {
        h.ReportOpened = false;
        // Stopped by the user from its progress dialog: nothing was printed, nothing to say.
        if (const auto *stopped = dynamic_cast<const report::Error *>(&e);
            stopped && stopped->kind() == report::Error::Kind::Cancelled)
            return;
        const QString value = reached < params.size() ? params[reached].toString() : QString();
        ui::msgBox(value + QLatin1Char(' ') + errors::logged(logName(path), e), ui::Ok, QString::fromLatin1(errors::ErrorTitle));
    }
}

void PreviewReport(const QString &database, const QString &path, const QString &title, bool exportEnabled,
                   const QVariantList &params)
{
    core::HandOver &h = core::state().handover;
    h.ReportOpened = true;
    try {
        // A missing template leaves ReportOpened as it was set above.
        const std::shared_ptr<report::Report> report = openCurrent(path);
        if (!report)
            return;
        setSummaryTexts(*report);
        logOnTables(*report, database);
        fillParameters(*report, params);
    } catch (const std::exception &e) {
        tellNotOpened(path, e);
        h.ReportOpened = false;
        return;
    }

    frmReport &window = ui::newForm<frmReport>();
    window.setWindowTitle(title);
    window.ViewerExportEnabled = exportEnabled;
    window.setReportSource(currentReport());
    try {
        window.ViewReport();
    } catch (const std::exception &e) {
        tellNotOpened(path, e);
        h.ReportOpened = false;
        window.deleteLater();
        return;
    }
    window.cmdExport->setVisible(isOneOf(
        path, {"\\Reports\\InventoryReportWithPName.rpt", "\\Reports\\Report_Procedure_All.rpt",
               "\\Reports\\RadOncoReport.rpt", "\\Reports\\ProcedureReportPet.rpt", "\\Reports\\TurnAroundTIme.rpt",
               "\\Reports\\RadOncoReportStatistical.rpt", "\\Reports\\Report_Procedure_Detailed.rpt",
               "\\Reports\\RISPatientsMonitoringList.rpt", "\\Reports\\OutpatientList.rpt",
               "\\Reports\\Radiology_CensusReport.rpt", "\\Reports\\LogbookReport.rpt", "\\Reports\\RadioRadReport.rpt"}));
    window.cmdCathAddCon->setVisible(isOneOf(path, {"\\Reports\\CathlabInventoryReportNonConsignment.rpt"}));
    ui::showModal(window);
    currentReport().reset();
}

void OpenSubreport(const QString &name, const QString &database, const QVariantList &params)
{
    if (!currentReport())
        throw std::runtime_error("No report is open to take the sub-report " + name.toStdString() + ".");
    report::Report &sub = currentReport()->subreport(name);
    sub.setTitle(core::state().hospital.HospitalName);
    logOnTables(sub, database);
    fillParameters(sub, params);
}

void ShowReport(bool exportEnabled, const QString &title, qint16 printDirect, qint16 copies, const QString &typeReport,
                const QString &gtype, const QString &requestNum, const QString &hospNum, const QString &idNum)
{
    core::HandOver &h = core::state().handover;
    if (!h.ReportOpened)
        return;
    if (printDirect != 0) {
        if (typeReport == QLatin1String("VIEWRESULTONLY")) {
            ui::msgBox(QStringLiteral("Direct Printing Cancelled. (No Access)"), ui::Ok | ui::Information,
                       QString::fromLatin1(errors::ErrorTitle));
            return;
        }
        if (!currentReport())
            throw std::runtime_error("No report is open to print.");
        if (hasPrinter()) {
            printAtOnce(*currentReport(), copies);
            currentReport().reset();
            // Printed: a verified result is released as the report window's Print releases it.
            if (typeReport == QLatin1String("PRINTRESULT"))
                releasePrintedResult(requestNum, hospNum, idNum, gtype);
            return;
        }
        tellNoPrinter();
    }
    // A print at once on a workstation without a printer has shown (and released) it already.
    if (!currentReport())
        return;
    showInReportWindow({exportEnabled, title, typeReport, requestNum, hospNum, idNum});
}

} // namespace ModFunc
