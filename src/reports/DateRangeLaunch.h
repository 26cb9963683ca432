#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace db { class Connection; }

// The reports of the date-range window as data: per report code, a row that turns what the user
// typed and the process-wide values of the moment into one launch of a template. The window reads
// its controls into DateRangeInputs, finds the code's row and hands both to the dispatcher
// (DateRangeDispatch.h); no widget is involved, so a row is tested by calling it.
//
// Each family of reports keeps its rows in a file of its own and adds its function to the list
// in DateRangeLaunch.cpp.
namespace reports {

// What a row may read, taken when OK is pressed.
struct DateRangeInputs
{
    // The two dates as the boxes show them ("mm/dd/yyyy"), and as dates.
    QString beginText;
    QString endText;
    QDate begin;
    QDate end;

    // The filters.
    enum class Scope { Inpatient, Outpatient, Both };
    QString radiologistCode;      // txtRadioID
    QString companyCode;          // txtCompID
    Scope scope = Scope::Both;    // optPxType
    QString procedureCode;        // txtCode
    QString siteExamCode;         // txtExamID
    bool groupBySection = false;  // chkSection

    // The window's properties and fields; SelectedCode is the doctor a row asked for, or the
    // user-type letter.
    QString ReportCode;           // upper case
    QString ReportSubCode;
    QString RevID;
    QString PatientType;
    QString SelectedCode;
    int GtypeNumber = 0;

    // The process-wide values at the click.
    QString HospitalName;
    QString HospitalAddress;
    QString CurrentRevenueID;
    QString CurrentSectionName;
    QString CurrentDepartmentForm;
    QString CurrentDepartmentGtype;
    QString DepartmentDisplayName;
    QString SiteCode;
    QString employeeCode;
    QString employeeName;

    // The process-wide values from the program's state; the rest left empty.
    static DateRangeInputs fromState();
};

// How a template is opened (the launcher's four ways).
enum class LaunchKind {
    Positional,     // OpenReport, its sub-reports, then ShowReport
    Typed,          // PreviewReport: date parameters receive dates
    Named,          // one of the window's report builders, which opens its own template
    Classes,        // the classes component, on its own default database
};

// What a launch does when its template is not in reports/.
enum class WhenMissing {
    Message,        // "The file ... does not exists. Please inform Technical Support."
    Nothing,        // ends without a word
    NoTest,         // the row tests nothing and launches; the launcher says its own word
};

struct SubreportValues
{
    QString name;               // as the template names it ("Report_TurnAroundTime_Late.rpt")
    QVariantList values;
};

struct ReportLaunch
{
    LaunchKind kind = LaunchKind::Positional;
    QString templateName{};     // the file as the department names it ("RadioAudit.rpt")
    QString database = QStringLiteral("RADIOLOGY");
    QVariantList values{};      // in the template's parameter order
    std::vector<SubreportValues> subreports{};
    QString title{};
    bool exportEnabled = false; // the viewer setting
    WhenMissing whenMissing = WhenMissing::Message;
    QString builder{};          // Named: the builder's name ("RunBMDAuditReport")
    // The window fields the row writes before it launches; an empty one leaves the field alone.
    QString ReportTitle{};
    QString ReportMonthName{};
    // The window's patient type, written before the template is looked for.
    QString PatientType{};
    // Runs on the opened report before it is shown; a throw shows nothing.
    std::function<void()> beforeShowing{};
};

// What a row asks the user before it launches; the answer goes into SelectedCode.
enum class Ask {
    Nothing,
    Doctor,         // the code search's doctors; a refusal says "Invalid Doctor Code."
    Radiologist,    // the radiologist look-up with the typed code; a refusal ends quietly
    RadiologistOrEveryone, // the radiologist look-up with no code; a refusal goes on for every one
};

struct DateRangeRow
{
    QString code;               // upper case; compared exactly with the upper-cased code
    Ask ask = Ask::Nothing;
    // Data a report needs written first (a summary table), run before the template is looked
    // for: it has run even when the template turns out missing.
    std::function<void(db::Connection &, const DateRangeInputs &)> prepare;
    std::function<ReportLaunch(const DateRangeInputs &)> launch;
    // Where the question depends on the site: what to ask for the inputs; it takes the place of
    // `ask`.
    std::function<Ask(const DateRangeInputs &)> askAt = {};
};

// The department word some reports print.
inline const QString DepartmentWord = QStringLiteral("RADIOLOGY DEPARTMENT");

// Every row of the program. Tests install rows of their own; nullptr goes back to the program's.
// Returns the list it replaces; the caller keeps ownership.
const std::vector<DateRangeRow> &dateRangeRows();
const std::vector<DateRangeRow> *setDateRangeRows(const std::vector<DateRangeRow> *rows);
// The row of a code, compared in upper case and exactly (a blank around the code matches none);
// nullptr when no row has it.
const DateRangeRow *findDateRangeRow(const QString &reportCode);

} // namespace reports
