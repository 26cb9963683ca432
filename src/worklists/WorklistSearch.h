#pragma once
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The worklist's one search over the combined request lines (radiology.tbRadiologyRequests):
// what the window's controls and the settings ask, the statement with every value bound, and
// the lines as the 30 texts of the grid's row. No widget: the window reads its controls into a
// WorklistQuery and fills the grid with the rows.
namespace worklist {

// The grid's columns that the commands and the colouring read.
namespace Col {
constexpr int Code = 0;
constexpr int Status = 1;
constexpr int Caption = 2;
constexpr int TransDate = 3;
constexpr int AdmissionNumber = 4;
constexpr int HospNum = 5;
constexpr int PatientName = 6;
constexpr int ItemCode = 7;
constexpr int ProcedureName = 8;
constexpr int TransactionDate = 9;
constexpr int RoomId = 10;
constexpr int Age = 13;
constexpr int RequestNum = 16;
constexpr int Section = 17;
constexpr int Transcribedby = 18;
constexpr int Verifiedby = 20;
constexpr int HeldBy = 23;          // hidden: who holds a line shown as "ONGOING"
constexpr int ProcedureDate = 24;
constexpr int TimeVerified = 25;
constexpr int IsReleased = 27;
constexpr int SortingDate = 28;
constexpr int IsRequestEmail = 29;
constexpr int Count = 30;
} // namespace Col

// How a line's state code is derived (RisResultOngoing, RisOngoingExamStatus).
// A held line is listed by its stored Status, so a mark left by a window that never closed (a
// crash) does not hide the line from the state filters.
struct StateForm
{
    bool resultOngoing = false;   // "ONGOING" for a held line, else the stored Status
    bool ongoingExam = false;     // "Ex" for an examination started and not ended
};

// The state code of a line of radiology.tbRadiologyRequests aliased A, as SQL. A cancelled line is
// "R" whatever its result (unless the stored status is shown), and "2" (e-mailed without an
// e-mail charge) is released as "1" is.
QString stateCodeSql(const StateForm &form);

// The caption and the status cell's colour (0x00BBGGRR) of a state code; none for "ONGOING" and
// unknown codes.
struct StateLook
{
    QString caption;
    quint32 colour = 0;
};
std::optional<StateLook> stateLook(const QString &code);

// Last and first name of a typed "last, first": the text before the first comma and the one
// after it up to the next, each trimmed.
std::pair<QString, QString> splitName(const QString &text);

// Everything the search reads: the window's filters, the user's preferences and the settings.
struct WorklistQuery
{
    // Settings.
    StateForm state;
    bool imageStatus = false;         // RisImageStatus: image flag and procedure date from tbRIS_ExamList
    bool emailResults = false;        // RisEmailResults
    bool pemePatients = false;        // RisPEMEPatients
    bool unifiedSections = false;     // SetupUnifiedSections
    bool searchByExam = false;        // preference SEARCHBYEXAM
    bool currentLinesOnly = false;    // neither the workstation nor the user may see previous results
    bool excludeTaggedSupply = false; // EXCLUDETAGGEDSUPPLY
    bool myPatients = false;          // MYPATIENT
    QString siteCode;
    QString currentRevenueId;
    QString userDoctorId;
    QDate serverDate;
    bool imageColouring = false;      // the status cell shows the image flag before captioning

    // Filters.
    QString patient;                  // "last, first", or a number when it begins with a digit
    QString hospNum;
    QString residentId;
    QString accession;
    bool allDates = false;
    QDate startDate;
    QDate endDate;
    QString selectAll = QStringLiteral("A");   // with all dates: "A" every line, "B" the newest 50, "C" 100
    bool allExamStatus = false;
    bool pending = false, drafts = false, verified = false, cancelled = false, released = false,
         ongoingExam = false;
    bool peme = false;
    bool stat = false, routine = false;
    bool forEmail = false;
    bool examByCode = false;
    QString exams;                    // codes separated by commas, or a piece of the description
    bool byInterpretation = false;
    QString reportBody;
    QString radiologist;
    QString coRadiologist;
    // With unified sections: each section box's code and whether it is ticked.
    std::vector<std::pair<QString, bool>> sections;
};

// The statement and its values.
struct WorklistStatement
{
    QString sql;
    db::Params params;
};
// Builds the search. With no state box ticked (and not all states), pending is searched, as the
// window ticks it.
WorklistStatement buildStatement(db::Connection &db, const WorklistQuery &query);

// The lines the statement gave, as the grid's rows (Col::Count texts each; the last empty
// without RisEmailResults).
std::vector<QStringList> rowsOf(const db::Recordset &lines, const WorklistQuery &query);

// Runs the search.
std::vector<QStringList> search(db::Connection &db, const WorklistQuery &query);

} // namespace worklist
