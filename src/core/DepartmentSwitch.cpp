/*
 * Turns a revenue code into a department type, and the type into a slot of the employee's
 * department list, then makes that slot current. In the type look-ups 0 stands both for no
 * department and for a failed read, so a failure in the first look-up sends the switch on to the
 * second. The look-ups report their own query failures instead of passing them to the caller. A
 * slot number is a position in the rows of core::departmentListSql, so the order of that list
 * matters.
 */
#include "core/DepartmentSwitch.h"

#include "core/Prompter.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/db/Connection.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"

#include <limits>
#include <stdexcept>

namespace {

// A department type as the switch keeps it. A type beyond the 16-bit range fails like the
// read itself, so the switch never lands on a truncated number.
qint16 departmentType(const db::Recordset &rs)
{
    const qint64 type = rs.integer(0, "Gtype");
    if (type < std::numeric_limits<qint16>::min() || type > std::numeric_limits<qint16>::max())
        throw std::overflow_error("The department type is out of range.");
    // The test above makes this cast exact: 40000, for example, would otherwise become -25536.
    return qint16(type);
}

void logFailure(const char *where, const std::exception &e)
{
    errors::logged(QLatin1String(where), e);
}

} // namespace

namespace ModFunc {

qint16 GetRevenuetype(const QString &revenueID, bool activeOnly)
{
    try {
        const db::Recordset rs = core::db().query(
            activeOnly ? "SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE Active = '1' AND RevenueID = :revenue"
                       : "SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue",
            {{":revenue", revenueID}});
        return rs.empty() ? 0 : departmentType(rs);
    } catch (const std::exception &e) {
        logFailure("ModFunc.GetRevenuetype", e);
        core::ask(QStringLiteral("There was a problem loading sub. (ModFunc.GetRevenuetype)"), core::Ok);
        return 0;
    }
}

qint16 GetSupplyMedsRevType(const QString &revenueID)
{
    try {
        db::Connection &db = core::db();
        // The switch comes here when the code has no type of its own. The DepartmentCode found
        // here is itself a revenue code, used as the RevenueID of the second query.
        const db::Recordset owner = db.query("SELECT DepartmentCode FROM build_file.tbCoRevenueCode "
                                             "WHERE risactive = '1' AND RecordStatus = 'A' AND RevenueID = :revenue",
                                             {{":revenue", revenueID}});
        if (owner.empty()) {
            core::ask(QStringLiteral("There is no assigned DepartmentCode for revenue '%1' at build.").arg(revenueID), core::Ok);
            return 0;
        }
        // A row with an empty DepartmentCode gives 0 without a message, unlike a missing row.
        const QString department = owner.text(0, "DepartmentCode");
        if (department.isEmpty())
            return 0;
        const db::Recordset rs = db.query("SELECT Gtype FROM radiology.tbRadiologyRevenues "
                                          "WHERE Active = '1' AND RevenueID = :revenue",
                                          {{":revenue", department}});
        return rs.empty() ? 0 : departmentType(rs);
    } catch (const std::exception &e) {
        core::ask(QStringLiteral("There was a problem loading sub. (ModFunc.GetSupplyMedsRevType) ") + errors::logged(QStringLiteral("ModFunc.GetSupplyMedsRevType"), e),
                  core::Ok | core::Critical, QString::fromLatin1(errors::ErrorTitle));
        return 0;
    }
}

qint16 GetDepartmentIndex(const QString &gtype, bool activeOnly)
{
    // This start value is also the answer when no row matches or the read fails.
    qint16 index = 1;
    try {
        const db::Recordset rs = core::db().query(QString::fromLatin1(core::departmentListSql(activeOnly)),
                                                  {{":employee", core::state().session.CurrentUser.employeecode}});
        // The loop runs on after a match, so the last one wins: types 3, 5, 3 searched for "3"
        // give 3. The bound keeps row + 1 within 32767.
        for (int row = 0; row < rs.count() && row < std::numeric_limits<qint16>::max(); ++row)
            if (gtype == rs.text(row, "Gtype"))
                index = qint16(row + 1);
    } catch (const std::exception &e) {
        core::ask(errors::logged(QStringLiteral("ModFunc.GetDepartmentIndex"), e), core::Ok);
    }
    return index;
}

} // namespace ModFunc

namespace StoredProcs {

void SetCurrentDepartment(const QString &revenueID)
{
    // The slots are loaded with false, and so is the list searched below; different flags would
    // make the index point at another department.
    ModFunc::LoadUserDepartments(false);
    qint16 gtype = ModFunc::GetRevenuetype(revenueID, true);
    if (gtype == 0)
        gtype = ModFunc::GetSupplyMedsRevType(revenueID);
    core::Department &department = core::state().department;
    department.DeptIndex = ModFunc::GetDepartmentIndex(QString::number(gtype), false);
    if (gtype == 0)
        return;
    // A slot beyond the twentieth does not exist: useDepartmentSlot leaves the context as it was.
    core::useDepartmentSlot(department.DeptIndex);
}

} // namespace StoredProcs
