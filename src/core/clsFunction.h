#pragma once
#include "platform/types/Money.h"

#include <QString>
#include <functional>

namespace db { class Connection; }

namespace core {

// What the previous-patients list is opened with when a search finds nobody.
struct PreviousPatientSearch
{
    QString patientType;   // "I" lists in-patients, anything else out-patients
    qint16 option = 0;     // the search option
    QString searchText;
};

// Lets the user pick a patient from the previous-patients list: the chosen admission or visit
// number, or empty when the user picked nobody. The windows give the list; tests give a script.
using PreviousPatientPick = std::function<QString(const PreviousPatientSearch &)>;

} // namespace core

// Shared operations of many windows: the user-action log, the e-mail address check, the marks
// of who has a request's result open, and a few look-ups and postings. Windows use the
// process-wide instance core::SharedFunctions(), or an instance of their own for one call.
// Everything runs on the session's connection (core::db()).
class clsFunction
{
public:
    // The reader's professional fee of one exam of the revenue "HS" for the class letter "A" to
    // "E" (any other letter: the "A" fee; an exam not on file: 0). Another revenue has no fee
    // table, so `rate` is left as it was.
    void ReaderRate(const QString &revenueId, const QString &examCode, const QString &classLetter, Money &rate);
    // Posts one "CS" stock-card line of a supply request through the drug information component,
    // naming the acting employee. Throws when the line is beyond its bounds (limits::Refused), the
    // component was never made or it refuses the line.
    void Save_StockPharmaCSRItem(const QString &hospNum, const QString &idNum, const QString &itemCode,
                                 const QString &refNum, qint64 quantity, Money amount, const QString &requestedBy,
                                 const QString &location, const QString &room, const QString &requestNum,
                                 const QString &revenueId);
    // Records one request line of the cardiology department. A failure is shown to the user
    // ("ERROR : " and its description) and not passed on.
    void SaveRequestItems(const QString &requestNum, const QString &hospNum, const QString &idNum,
                          const QString &transDate, const QString &itemCode, double quantity, Money amount,
                          const QString &otherValue, const QString &nurseRequestNum, const QString &doctorCode,
                          const QString &room, const QString &location, const QString &revenueId);
    // Finds an earlier patient of the department `revenueId` by admission or visit number; when
    // none is found, lets the user pick one (`pick`, search option 1) and looks that one up.
    // True with the patient properties filled; False when the user picked nobody (the
    // properties keep their values). `searchText` becomes the picked number.
    bool GetPatient(const QString &revenueId, const QString &patientType, QString &searchText,
                    const core::PreviousPatientPick &pick);

    QString HospNum;
    QString AccountNum;
    QString IdNum;
    QString RoomID;
    QString FullName;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString RequestDoctor;
    QString Age;
    // Nothing sets the room class: it reads empty.
    QString SRoomClass() const { return {}; }

    // Appends a phrase to the employee's user-action log: the session's own log-in row when the
    // employee is the logged-in user, else that employee's newest open row. Never fails to the
    // caller (the user is not troubled by the log); a failure goes to the diagnostic log. Call it
    // after a save's transaction, not inside it: the phrase is not part of the save.
    void Update_LogFile(const QString &employeeCode, const QString &text);
    // The same phrase as part of the caller's transaction, for an action whose log line must
    // stand or fall with it; a failure passes to the caller.
    void AppendLogLine(db::Connection &c, const QString &employeeCode, const QString &text);
    // The inventory type of a stock location; empty when the location is not on file.
    QString Get_InventoryType(const QString &location);
    // The department's check of a typed e-mail address.
    static bool ValidEmail(const QString &address);
    // Marks the request line's result as opened by the logged-in user, or clears the mark: a
    // mark other than the user's own code is cleared (and `mark` becomes empty). Both touch only
    // a line that nobody or the user himself holds: another user's mark stays until that user
    // gives it back. A revenue code without a department row changes nothing.
    void UpdateRequestAsOngoingResult(const QString &requestNum, const QString &hospNum, const QString &revenueId,
                                      QString &mark);
    // The line's mark when it is `userCode`, else "N".
    QString isRequestOngoing(const QString &requestNum, const QString &hospNum, const QString &revenueId,
                             const QString &userCode);
    // Writes one log line for a request. Never fails to the caller; a failure goes to the
    // diagnostic log.
    void NewLog_Update_LogFile(const QString &employeeCode, const QString &requestNum = {}, const QString &idNum = {},
                               const QString &hospNum = {}, const QString &revenueId = {},
                               const QString &itemCode = {}, const QString &remarks = {});
};

namespace core {

// The process-wide instance, made on first use and kept to the end.
clsFunction &SharedFunctions();

} // namespace core
