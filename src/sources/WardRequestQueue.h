#pragma once
#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace db { class Connection; class Recordset; }

// The rules of the department's queue of ward requests, apart from its window: the list, the
// colours of its lines, its column widths, the reason of a line and the request forms.
namespace wardqueue {

// Grid columns of a queue line (a field of the list procedure sits one column to the right of
// its position, as column 0 is the row headings).
namespace Col {
inline constexpr int HospNum = 1;
inline constexpr int IdNum = 2;
inline constexpr int LastName = 3;
inline constexpr int FirstName = 4;
inline constexpr int MiddleName = 5;
inline constexpr int ItemId = 6;
inline constexpr int Procedure = 7;
inline constexpr int RequestDate = 9;
inline constexpr int House = 10;
inline constexpr int Barangay = 11;
inline constexpr int Town = 12;
inline constexpr int Sex = 13;
inline constexpr int CivilStatus = 14;
inline constexpr int BirthDate = 15;
inline constexpr int Age = 16;
inline constexpr int AdmissionDate = 17;
inline constexpr int Room = 18;
inline constexpr int DoctorId = 19;
inline constexpr int DoctorName = 20;
inline constexpr int Remarks = 22;
inline constexpr int RequestNum = 24;
inline constexpr int Nurse = 25;
inline constexpr int RevenueId = 26;
inline constexpr int Station = 28;
inline constexpr int Stat = 30;
inline constexpr int AccessionNum = 32;
inline constexpr int ERNum = 33;
inline constexpr int Status = 34;
} // namespace Col

// The item code of a credit memo line.
inline constexpr char CreditMemoItem[] = "00";

// The commands of the queue on one line.
enum class LineCommand { Process, RecognizeCreditMemo, Revoke, PrintForm };

// Which command takes a line of the item: a credit memo is acknowledged ("Recognize Credit
// Memo") and never taken into request entry, revoked or printed, and only a credit memo is
// acknowledged; every other line may be revoked and its form printed. The window shows and enables its commands by this table,
// and each command asks it again on the line it is about to act on.
bool takes(LineCommand command, const QString &itemId);
// What the clerk is told when `command` does not take the line.
QString refusal(LineCommand command);

// The legend's colours, which the lines copy; a confined patient's line takes the system's
// tool-tip colour, which the window reads.
QColor statColour();
QColor printedColour();

// What a line shows: the colour of column 0 and of the columns from 1 on; an invalid colour
// keeps the grid's own. STAT paints the whole line, a printed form column 0, and an admitted
// patient (an admission number ends in a digit) the columns from 1 on, in this order.
struct LineColours
{
    QColor first;
    QColor rest;
};
LineColours lineColours(const QString &stat, const QString &status, const QString &idNum, const QColor &confined);

// The widths (twips) of the list's `cols` columns: all hidden but the ones a clerk reads.
std::vector<int> columnWidths(int cols, const QString &siteCode);

// The department's open lines of patients whose last name begins with `name` (as typed).
db::Recordset pendingLines(db::Connection &db, const QString &revenueId, const QString &name);

// The nurse's reason for the admission's line of the item in the department; nothing when
// there is no such line. An apostrophe reads as a backtick, as the department stores them.
std::optional<QString> reasonOf(db::Connection &db, const QString &revenueId, const QString &idNum,
                                const QString &itemId);

// The request form's template and values at a site (not QOVA, whose form is filled by name).
inline constexpr char RequestFormTemplate[] = "\\Reports\\RadioConsultationByIdNum.rpt";
inline constexpr char QovaRequestFormTemplate[] = "\\Reports\\RadioConsultation.rpt";
inline constexpr char PendingListTemplate[] = "\\Reports\\PrintAllPending.rpt";

} // namespace wardqueue
