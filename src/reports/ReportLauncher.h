#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QPrinter;

namespace db { class Recordset; }
namespace report { class Report; }

// The report launcher: every window opens a report template through here, points its tables at
// the database it names, fills its parameters and prints it or shows it in a new report window
// (frmReport). The report opened last is core::state().handover.CurrentReport, and ReportOpened
// says whether that open succeeded.
//
// Callers name a template as a path under the program folder, AppPath() + "\\Reports\\" + file
// ("\\Reports\\ChargeSlip.rpt"); the template is looked for by that name in reports/customised,
// then in reports, beside the program. A missing template is reported to the user as
// "<name> not exists. Please contact IT Department.".
//
// No credential goes anywhere: every report reads over the session's open connection, and the
// "log-on" of a table is the choice of the database (schema) on that connection it is read from.
namespace ModFunc {

// The program folder (where reports/ lies). Tests point it at a folder of their own; an empty
// folder goes back to the program's own. Returns the folder it replaces.
QString AppPath();
QString setAppPath(const QString &folder);

// Opens the template into CurrentReport with its parameters as given, and shows nothing. The
// templates that offer an Excel export raise ReportExcelExport for the next report window. A
// template that cannot be opened (its data refused by the database named, a parameter that does
// not convert) is named to the user with the reason; ReportOpened is then False.
void OpenReport(const QString &path, const QString &database, const QVariantList &params);
// Hands CurrentReport the rows it shows, for a template whose data the program gives: the
// report window and its export then show these rows. Nothing when the last open failed.
void SetReportRows(db::Recordset rows);
// Opens the template with the hospital's name and address as title and comments, and prints it
// at once on the workstation's printer, one copy. A failure is shown with the parameter value
// it was at; ReportOpened is then False. A workstation without a printer prints nothing: the
// user is told once a session that the report is shown instead, and it is shown in a new report
// window titled `shownTitle` (empty: the template's file name), modally, and released; a
// ShowReport that follows then shows nothing more.
void PrintReport(const QString &path, const QString &database, const QVariantList &params,
                 const QString &shownTitle = {});
// Opens the template and shows it in a new report window, modally; afterwards CurrentReport is
// released. A failure shows no report window: the user is told which report could not be
// opened and why, and ReportOpened is False.
void PreviewReport(const QString &database, const QString &path, const QString &title, bool exportEnabled,
                   const QVariantList &params);
// Prepares the sub-report `name` of CurrentReport. Throws when there is none of that name.
void OpenSubreport(const QString &name, const QString &database, const QVariantList &params);
// Shows CurrentReport in a new report window in the mode `typeReport` ("PRINTRESULT",
// "VIEWRESULTONLY" or any other text), or prints it `copies` times when printDirect is not 0,
// then releases it; a "PRINTRESULT" printed so is a verified result marked released in the
// result table of the department of `gtype`, as the report window's Print marks it. Where there
// is no printer to print on, the report window shows it instead, after telling the user why once
// a session. Does nothing when the last open failed, when the report was shown already (by a
// PrintReport without a printer), or when the user cancels a long report from its progress dialog.
void ShowReport(bool exportEnabled, const QString &title, qint16 printDirect, qint16 copies, const QString &typeReport,
                const QString &gtype, const QString &requestNum, const QString &hospNum, const QString &idNum);

// The tables (and procedures) a report reads, as "database.table", in the order its data names
// them first.
QStringList ReportTables(const report::Report &report);
// Moves one table of the report to `database` ("RADIOLOGY", "Patient_Data"): the table is then
// read from that database on the session's connection. Throws report::Error when the table has
// no database part or `database` holds no such table.
void SetReportTableLogOn(report::Report &report, const QString &table, const QString &database);

// True when the file exists (a path may use "\\" as the old program wrote them).
bool FileExists(const QString &path);

// The template test of the report windows: the file in reports/ (not reports/customised) of
// the template a caller names as the launcher does, and whether it is there. A template found
// only among the customised ones counts as missing, as the department has always had it.
QString ReportsFolderFile(const QString &path);
bool TemplateInReports(const QString &path);
// Tells the user that the template is missing, naming the file looked for: "The file ... does
// not exists. Please inform Technical Support.", titled with the program's title and version.
void TellMissingTemplate(const QString &path);

// Direct prints go to this printer (a PDF file, in tests) instead of the workstation's default
// printer; nullptr goes back to the default. Returns the one it replaces; the caller keeps it.
QPrinter *setDirectPrinter(QPrinter *printer);
// Tests say whether the workstation has a printer (an empty check asks the system). The next
// fallback to the report window says why again. Returns the check it replaces.
std::function<bool()> setPrinterCheck(std::function<bool()> check);

} // namespace ModFunc
