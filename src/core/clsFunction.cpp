/*
 * Runs small look-ups, postings and log lines on the session's connection and answers a few
 * questions for the windows. A failing statement normally passes to the caller, but
 * SaveRequestItems shows it to the user and the two log-file writers go on without it.
 * UpdateRequestAsOngoingResult and isRequestOngoing work on the same isResultOngoing column, in
 * the request table that the revenue code selects. GetPatient leaves its result in the object's
 * properties, so on the shared instance it stays there until the next successful search overwrites
 * it.
 */
#include "core/clsFunction.h"

#include "core/AuditLog.h"
#include "core/Inventory.h"
#include "core/Prompter.h"
#include "core/State.h"
#include "database/RequestTables.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/errors/ErrorReport.h"

void clsFunction::ReaderRate(const QString &revenueId, const QString &examCode, const QString &classLetter,
                             Money &rate)
{
    if (revenueId != QLatin1String("HS"))
        return;
    const db::Recordset rs = core::db().query("SELECT * FROM build_file.tbCoHSExam WHERE HSExamID = :exam",
                                              {{":exam", examCode}});
    if (rs.empty()) {
        rate = Money();
        return;
    }
    // The letter becomes part of a column name, so only these five get through: "B" reads
    // ProfFeeB, while "F", "b" or an empty letter reads ProfFeeA.
    static const QStringList letters{"A", "B", "C", "D", "E"};
    const QString letter = letters.contains(classLetter) ? classLetter : QStringLiteral("A");
    rate = rs.money(0, QLatin1String("ProfFee") + letter);
}

void clsFunction::Save_StockPharmaCSRItem(const QString &hospNum, const QString &idNum, const QString &itemCode,
                                          const QString &refNum, qint64 quantity, Money amount,
                                          const QString &requestedBy, const QString &location, const QString &room,
                                          const QString &requestNum, const QString &revenueId)
{
    // The bounds are tested before anything else, so a refused line never reaches the component.
    ModFunc::checkStockLine(quantity, amount, limits::Sign::Charge);
    Medikor::clsDrug &drugInfo = components::required(components::globals().DrugInfo);
    // The card is stamped by the server's clock, not the workstation's, so cards from different
    // workstations share one time.
    const QString stamp = core::db().serverNow().toString(QStringLiteral("MM/dd/yyyy HH:mm"));
    const Medikor::Argument omitted = std::nullopt;
    // The arguments count by position: the two `omitted` ones hold their places so that requestNum
    // lands in the one after them. A value added or dropped here shifts all that follow it.
    drugInfo.Drug().AppendStockCard({hospNum, idNum, itemCode, stamp, refNum, quantity, 0, QVariant::fromValue(amount),
                                     audit::actingEmployee(), QStringLiteral("PRN"), requestedBy, location, QString(),
                                     room, 0, QStringLiteral("CS"), QStringLiteral("CS"), revenueId, omitted, omitted,
                                     requestNum});
}

void clsFunction::SaveRequestItems(const QString &requestNum, const QString &hospNum, const QString &idNum,
                                   const QString &transDate, const QString &itemCode, double quantity, Money amount,
                                   const QString &otherValue, const QString &nurseRequestNum,
                                   const QString &doctorCode, const QString &room, const QString &location,
                                   const QString &revenueId)
{
    // Control returns normally after a failure too, so a caller learns nothing of it from this
    // method; the message box is the only sign given here.
    try {
        core::db().call(QStringLiteral("cardio.spHrt_SaveRequestItems"),
                        {requestNum, revenueId, transDate, hospNum, idNum, location, itemCode, quantity,
                         QVariant::fromValue(amount), room, otherValue, nurseRequestNum, doctorCode});
    } catch (const std::exception &e) {
        core::ask(QLatin1String("ERROR : ") + errors::logged(QStringLiteral("clsFunction"), e),
                  core::Ok | core::Information, QStringLiteral("Message"));
    }
}

bool clsFunction::GetPatient(const QString &revenueId, const QString &patientType, QString &searchText,
                             const core::PreviousPatientPick &pick)
{
    // A picked number is not taken as found: it goes through the same search, and the list opens
    // again if that finds nobody. With "123" typed and not found, picking "456" searches "456"
    // next. The loop ends on a row found or an empty pick, and searchText then holds the last
    // number picked.
    for (;;) {
        const db::Recordset rs = core::db().call(QStringLiteral("radiology.Radio_SearchPreviousPatient"),
                                                 {revenueId, patientType, 2, searchText});
        // Only the first row is used, and the properties are written only once a row exists, so an
        // unsuccessful search leaves the earlier patient in place.
        if (!rs.empty()) {
            HospNum = rs.text(0, "HospNum");
            IdNum = rs.text(0, "IdNum");
            RoomID = rs.text(0, "RoomID");
            AccountNum = rs.text(0, "AccountNum");
            FullName = rs.text(0, "FullName");
            LastName = rs.text(0, "LastName");
            FirstName = rs.text(0, "FirstName");
            MiddleName = rs.text(0, "MiddleName");
            RequestDoctor = rs.text(0, "RequestDoctor");
            Age = rs.text(0, "Age");
            return true;
        }
        const QString picked = pick({patientType, 1, searchText});
        if (picked.isEmpty())
            return false;
        searchText = picked;
    }
}

void clsFunction::Update_LogFile(const QString &employeeCode, const QString &text)
{
    // The wrapper swallows what AppendLogLine throws; a caller that needs the log line to fail
    // together with its save calls AppendLogLine directly with its own connection.
    errors::ignoringFailure(QStringLiteral("User-action log"),
                            [&] { AppendLogLine(core::db(), employeeCode, text); });
}

void clsFunction::AppendLogLine(db::Connection &c, const QString &employeeCode, const QString &text)
{
    const core::Session &session = core::state().session;
    // The session's log-in row may be used only for its own employee. Codes are compared without
    // outer spaces or case, so "e01 " matches "E01"; a LoginSequence of 0 means there is no row to
    // name.
    const bool ownSession = session.LoginSequence > 0
                            && employeeCode.trimmed().compare(session.UserEmployeeCode.trimmed(), Qt::CaseInsensitive) == 0;
    // Sending 0 names no log-in row, which leaves the choice of the employee's newest open row to
    // the procedure.
    c.call(QStringLiteral("radiology.sp_Radio_UpdateLogRemarks"),
           {employeeCode, text, ownSession ? session.LoginSequence : qint64(0)});
}

QString clsFunction::Get_InventoryType(const QString &location)
{
    // COALESCE makes a location without a type read as empty, the same answer as a location not on
    // file.
    const db::Recordset rs = core::db().query("SELECT COALESCE(InventoryType, '') AS InventoryType "
                                              "FROM inventory.tbInvLocation WHERE LocationID = :location",
                                              {{":location", location.trimmed()}});
    return rs.empty() ? QString() : rs.text(0, "InventoryType");
}

bool clsFunction::ValidEmail(const QString &address)
{
    // These characters are refused anywhere in the address, the space included; the double quote
    // and two dots in a row are tested separately below.
    static const QString refused = QStringLiteral("!#$%^&*()=+{}[]|\\;:'/?>,< ");
    if (address.contains(QLatin1Char('"')) || address.contains(QLatin1String("..")))
        return false;
    for (const QChar c : refused)
        if (address.contains(c))
            return false;
    // An index of -1 (no @) and of 0 (nothing before it) both fail the one test.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 1)
        return false;
    const QString domain = address.mid(at + 1);
    if (domain.contains(QLatin1Char('@')))
        return false;
    // The domain's first dot needs text on both sides: "b.c" has it at 1, below the last index 2,
    // and passes; ".c" (index 0) and "b." (index 1, the last) fail.
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    return dot >= 1 && dot < domain.size() - 1;
}

void clsFunction::UpdateRequestAsOngoingResult(const QString &requestNum, const QString &hospNum,
                                               const QString &revenueId, QString &mark)
{
    const QString user = core::state().session.UserEmployeeCode;
    // Narrows the request to two cases, taking the mark or giving it back, so no caller can write
    // another employee's code. This happens before the table look-up, so `mark` may change even
    // when no row is touched. Afterwards it tells what was asked for, not whether a row matched;
    // isRequestOngoing with the user's code tells that.
    mark = mark == user ? user : QString();
    // A table name cannot be a bound parameter, so it is put into the statement text; it comes
    // from requestTable, not from the caller.
    const QString table = database::requestTable(core::db(), revenueId);
    if (table.isEmpty())
        return;
    // A mark is the user's own to take and to give back: a line another user holds keeps that
    // user's mark, whoever opens or closes it meanwhile. A holder whose window ended without
    // closing (a crash) gives it back by opening the line again.
    core::db().execute(QStringLiteral("UPDATE %1 SET isResultOngoing = :mark WHERE HospNum = :hospnum AND RequestNum = :request "
                                      "AND COALESCE(isResultOngoing, '') IN ('', :user)")
                           .arg(table),
                       {{":mark", mark}, {":hospnum", hospNum}, {":request", requestNum}, {":user", user}});
}

QString clsFunction::isRequestOngoing(const QString &requestNum, const QString &hospNum, const QString &revenueId,
                                      const QString &userCode)
{
    const QString table = database::requestTable(core::db(), revenueId);
    if (table.isEmpty())
        return QStringLiteral("N");
    // The WHERE clause does the comparing, so another user's mark gives no row. A line marked
    // "E01" answers "E01" when asked for "E01" and "N" when asked for "E02". An empty userCode
    // matches an unmarked line, NULL or empty, and then the answer is empty text, not "N".
    const db::Recordset rs = core::db().query(
        QStringLiteral("SELECT COALESCE(isResultOngoing, '') AS isResultOngoing FROM %1 "
                       "WHERE HospNum = :hospnum AND RequestNum = :request "
                       "AND (isResultOngoing = :user OR (isResultOngoing IS NULL AND :user = ''))")
            .arg(table),
        {{":hospnum", hospNum}, {":request", requestNum}, {":user", userCode}});
    return rs.empty() ? QStringLiteral("N") : rs.text(0, "isResultOngoing");
}

void clsFunction::NewLog_Update_LogFile(const QString &employeeCode, const QString &requestNum, const QString &idNum,
                                        const QString &hospNum, const QString &revenueId, const QString &itemCode,
                                        const QString &remarks)
{
    // A failure ends here, so the action being logged goes on without its line.
    errors::ignoringFailure(QStringLiteral("Request log line"), [&] {
        core::db().call(QStringLiteral("radiology.sp_Radio_InsertLogRemarks"),
                        {employeeCode, requestNum, idNum, hospNum, revenueId, itemCode, remarks});
    });
}

namespace core {

clsFunction &SharedFunctions()
{
    // All users of this instance share its patient properties; a caller that must keep a found
    // patient copies them or uses an instance of its own.
    static clsFunction shared;
    return shared;
}

} // namespace core
