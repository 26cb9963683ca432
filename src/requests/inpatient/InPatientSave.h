#pragma once
#include "core/Prompter.h"
#include "database/FileNumbers.h"
#include "requests/shared/GridLines.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace db { class Connection; }

// What saving an in-patient request decides and writes, without the window: the checks before a
// number is taken, the kind of each charge line, the statements each kind sends, and the save
// itself in one transaction.
namespace inpatient {

// The window's values a save reads, as its boxes hold them.
struct RequestValues
{
    QString admNo, hospNo, doctorID, doctor, roomNo;
    QString lastName, firstName, middleName;
    QString media, creatinine, ekg, oximeter, particular, relevant, precaution;
    QString reason, brief;
    QString portable = QStringLiteral("0");      // check-box values as sent: "0", "1" or "2"
    QString stat = QStringLiteral("0");
    QString transplantIndex = QStringLiteral("-1");
    QString radTechID, pReason;
    std::array<QString, 3> emails;
    QString fileNumber;
    // Set while the box holds the number "*New" proposed: the save then takes the department's
    // next number in its own transaction, in place of the proposed one that another workstation
    // may have taken meanwhile.
    std::optional<database::fileNumbers::Proposal> fileNumberProposal;
    bool nursingRequest = false;
    bool schedRequest = false;
};

using Line = GridLine;

// A coded line's values as the statements send them: the amount as money text, the nurse of a
// ward line, the film counts of an X-ray film line, the STAT mark and priority of its type.
struct LineValues
{
    QString section, code, description, quantity, amount, nurse, inventory, location, statFlag, priority;
    std::array<QString, 7> films;
};
LineValues valuesOf(const Line &line);
// A typed text as the request records keep it: apostrophes become backticks.
QString backticked(QString text);

enum class LineKind { Exam, DoctorFee, Stock, Other };
// The kind of a line against the department current for it (after the unified-sections switch).
LineKind kindOf(const Line &line, const QString &currentRevenueID);

// A refusal, and the row whose Quantity the editor goes to (0: none).
struct Refusal
{
    core::Prompt prompt;
    int quantityRow = 0;
};

struct Checked
{
    std::optional<Refusal> refusal;
    // Lines the exam clearance took out: the window empties their Department and Code.
    std::vector<int> droppedRows;
    // Names them for the clerk; shown before anything else.
    std::optional<core::Prompt> dropped;
};

// The save's checks, in order, before any number is taken: the exam clearance (dropping lines
// the patient is not cleared for, or refusing a cash-basis patient), the requesting doctor, the
// coded lines, their quantities and amounts, and that every coded line can be written. `lines`
// loses the dropped lines' codes. The department context is as it was afterwards.
Checked check(const RequestValues &request, std::vector<Line> &lines);

// The refusal of the first coded line that is neither an exam of its department, a doctor's fee
// nor a stocked item; the department context is as it was afterwards.
std::optional<core::Prompt> refuseUnwritable(const std::vector<Line> &lines);

// Who the statements name: the acting user (the approving administrator while the department
// asks for one) and the logged-in one.
struct Users
{
    QString acting;
    QString loggedIn;
};

// The request line without a charge of a doctor-fee or stock line (22 values, the clinical texts
// among them), and of a reader's or professional-fee doctor's fee (13 values, and `extra`).
void sendRequestOnly(db::Connection &connection, const RequestValues &request, const LineValues &values,
                     const QString &slipNum, const QString &user);
void sendFeeRequest(db::Connection &connection, const RequestValues &request, const LineValues &values,
                    const QString &doctor, const QString &fee, const QString &slipNum, const QString &user,
                    const std::optional<QString> &extra);

// Posts the standard supplies collected for an exam line, in the caller's transaction.
using SupplyPoster = std::function<void(const QString &slipNum, const QString &examCode, int examRow)>;

// Sends the statements of one coded line under the slip number, after switching to the line's
// department with unified sections.
void writeLine(db::Connection &connection, const RequestValues &request, const Line &line, const QString &slipNum,
               const Users &users, const SupplyPoster &postSupplies);

// The statements every request save sends in its transaction: the patient's e-mail addresses
// (rewritten only when a box holds one), the film file number, and the close of the visit's open
// bookings (of the department, unless sections are unified).
void writeEmailAddresses(db::Connection &connection, const RequestValues &request, const QString &slipNum);
// The refusal of a save whose typed file number another patient holds; it names the holder.
// Inside the save's transaction, before anything is written.
std::optional<core::Prompt> fileNumberRefusal(db::Connection &connection, const RequestValues &request);
// Stores the file number under `revenueID`, the department the holder check ran in (the
// window's), with its counter and prefix, whichever department the last line switched to.
void writeFileNumber(db::Connection &connection, const RequestValues &request, const QString &revenueID);
void closeSchedule(db::Connection &connection, const QString &idNum);

enum class AuditAction { Save, SaveAndPrint };

struct Saved
{
    QString slipNum;                          // empty when refused
    std::optional<core::Prompt> refusal;      // no charge-slip counter, or a file number another patient holds
};

// Takes the department's next charge-slip number and writes the e-mail addresses, every coded
// line, the schedule's close, the file number and the audit record, all in one transaction: a
// failing statement throws and leaves nothing, the counter included, and the department context
// as it was.
Saved save(db::Connection &connection, const RequestValues &request, const std::vector<Line> &lines,
           const Users &users, AuditAction action, const SupplyPoster &postSupplies);

} // namespace inpatient
