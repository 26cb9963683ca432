#pragma once
#include <QString>
#include <QVariantList>

namespace db { class Connection; }

// The result window's printing through report templates: the print copy's values of its Preview
// and of a stored version's print, and the two result templates (RadioResult.rpt with its
// signature sub-reports, RadioResult_Formatted.rpt) handed to the report launcher.
namespace printing {

struct ResultPrintContext;

// How the copy is composed besides the window's boxes.
struct CopyOptions
{
    QString user;                 // the employee whose copy it is
    QString siteCode;             // at "QOVA" the first reader is the doctor's specialization
    bool withCaseNumber = false;  // RisMSSClassification: the case number as a 29th value
    QString version;              // the stored version printed (position 21); empty for the result
};

// The values of radiology.spRadio_ResultPrint, positions 1 to 28 (29 with the case number). Only
// the result text and the address take the stored form (backticks); the readers' titles, the
// civil status and the verification are looked up on the session's connection.
QVariantList printCopyValues(const ResultPrintContext &c, const QString &resultRtf, const CopyOptions &options);

// The requesting doctor as printed: the name and ", M.D.", or nothing for a blank name.
QString requestingDoctorText(const QString &doctor);

// What the report launcher gets for a result: the report window's mode and caption.
struct ReportKind
{
    QString kind;                 // "PRINTRESULT", "VIEWRESULTONLY" or empty
    QString title;
};
ReportKind resultReportKind(bool verified, bool doctor, bool mayPrintResults);

// What the two template operations read besides the window.
struct ResultReportSettings
{
    QString hospitalName, hospitalAddress;
    QString employeeCode;         // the logged-in user
    QString reportUser;           // parameter 4: the approving administrator under SetupLoginID
    QString initials;             // the logged-in user's
    bool rightPrintResult = false;
    bool physicianSignature = false;   // RisPhysicianSignature
    bool techSignature = false;        // RisTechSignature
};

// The signatures under a result's text: the reader's (RisPhysicianSignature) and the
// technologist's (RisTechSignature), each by its code.
struct ResultSignatures
{
    bool physician = false, tech = false;
    QString readerID, techID;
};
// Opens a result's page on the report sink, as every copy of a result is laid out: the template
// `path` (the printed or the e-mailed result) with its six values, then the signature sub-reports
// the settings turn on. Nothing is shown yet; a failure leaves nothing open.
void openResultPage(const QString &path, const QVariantList &values, const ResultSignatures &signatures);

// The result template for the window's admission: previewed in the report window, or printed
// at once in the copies the user's settings ask for (always at once with printAtOnce). Every
// failure is told to the user here.
void OpenResultReport(const ResultPrintContext &c, const ResultReportSettings &settings, bool printAtOnce = false);
// The narrative template of the request, or of the chosen version.
void OpenFormattedResultReport(const ResultPrintContext &c, const ResultReportSettings &settings);

// The user's full name "LAST, FIRST MIDDLE" (the code itself when he is not on file) with
// `fullName`, else the logged-in user's initials. A failed look-up is told and gives "".
QString GetUserFullName(db::Connection &db, const QString &userCode, bool fullName, const QString &initials);

// The per-user settings of result printing.
inline constexpr char SettingsApplication[] = "RURUVORIRUZERAD";
inline constexpr char SettingsSection[] = "RESULTENTRY";
inline constexpr char DirectPrintingKey[] = "DIRECTRESULTPRINTING";
inline constexpr char PrintCopiesKey[] = "RESULTPRINTCOPIES";

} // namespace printing
