#pragma once
#include "platform/db/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db { class Connection; }

// The request status list: a department's request lines of a range of dates with the code that
// tells how far each has come (X processed, Y draft result, V verified result, S no mark, R
// cancelled), what the window shows for each code, the pop-up menu a line allows, and the
// reader's-fee slip number. No widget.
namespace requeststatus {

// The list's fields, as the grid shows them from column 1.
namespace Col {
constexpr int HospNum = 1;
constexpr int RegNum = 2;
constexpr int PatientName = 3;
constexpr int ItemCode = 4;
constexpr int Description = 5;
constexpr int TransDate = 6;
constexpr int Status = 7;
constexpr int Room = 8;
constexpr int Doctor = 9;
constexpr int Birthdate = 10;
constexpr int Age = 11;
constexpr int Sex = 12;
constexpr int RefNum = 13;
constexpr int RequestNum = 14;
constexpr int RevenueId = 15;
constexpr int AccessNum = 16;      // site BIRNOX only, then LastName, FirstName, MiddleName, Payment
} // namespace Col

inline constexpr char BirnoxSite[] = "BIRNOX";

struct ListQuery
{
    QDate from;
    QDate to;
    QString name;           // the beginning of the last name; empty: every name
    QString gtype;          // the department whose lines are listed
    QDate today;            // ages are counted to this day
    bool birnox = false;    // the site's five further fields
};

// The captions of the list's fields, from column 1: the empty list and the loaded one show the same.
QStringList captions(bool birnox);

// The lines, ordered by transaction date and request number. Fee lines (RS, RD, SN, MD) never
// come. The name is a value: its apostrophes and wildcards are plain characters.
db::Recordset list(db::Connection &db, const ListQuery &query);

// The text colour (0x00BBGGRR) of a code; none for "S" and anything unknown.
std::optional<quint32> codeColour(const QString &code);

// The width (twips) of each of `columns` columns after a load.
std::vector<int> columnWidths(int columns, bool birnox, bool ongoingExamStatus);

// What the grid's pop-up menu offers for the selected line.
struct Menu
{
    bool opens = false;                      // a cancelled line has none
    bool chargeslipPrinting = false;         // "Chargeslip Printing"
    std::optional<bool> chargeslips;         // "Chargeslips" (none: as it was)
    bool printRequest = false;               // "Print Request" enabled
};
Menu menuFor(const QString &code, const QString &refNum, bool printChargeSlipCashOnRequest, bool separateRFCS);

// The requesting doctor of a line as the patient box shows it: "DR. FIRST MIDDLE LAST" for a
// doctor on file by that exact code, the name stored on the line for an outside doctor (code "0"),
// and empty for no code or a code not on file. A stored code is shown, never searched for.
QString requestingDoctor(db::Connection &db, const QString &code, const QString &requestNum,
                         const QString &revenueId);

// The reader's-fee slip after a charge slip: the middle part plus one, without leading zeros
// (C1234X gives C1235X, C0099S gives C100S). None when the middle part is no whole number.
std::optional<QString> NextSlipNumber(const QString &slipNumber);

// The request table of a section's case numbers, by the department's form code (X-ray, CT and
// ultrasound keep them); empty for any other.
QString caseNumberTable(const QString &form);

// Stores the case number and the menstruation entry, both trimmed, on the line (request number
// and item). False, writing nothing, when a line of the table already carries that number (the
// line itself included, as its panel offers no number then); an empty number is never taken. Departments of the form are locked while the test and the
// write run, so two workstations offered one number cannot both store it.
bool storeCaseNumber(db::Connection &db, const QString &form, const QString &requestNum, const QString &itemCode,
                     const QString &caseNum, const QString &period);

// The table whose reasons a department writes, by its form code, and whether its lines are told
// apart by revenue code too (the shared master table).
struct ReasonTable
{
    QString table;
    bool byRevenue = false;
};
ReasonTable reasonTable(const QString &form);

// A line's stored procedure times, by its request number (blanks around it ignored) and its
// department type. A row without an end has no end time.
struct ProcedureTimes
{
    bool found = false;
    QDateTime start;
    QDateTime end;
};
ProcedureTimes procedureTimes(db::Connection &db, const QString &requestNum, const QString &gtype);

// What the time panel shows for a line in the ongoing-exam mode.
struct TimeState
{
    QString status;         // "Not Started", "Ongoing", "Done"
    bool startEnabled = false;
    bool endEnabled = false;
};
TimeState timeState(const ProcedureTimes &times);

// A picker's date and time as the time commands send it: "mm/dd/yyyy hh:mm AM/PM".
QString panelTimeText(const QDate &date, const QTime &time);

} // namespace requeststatus
