/*
 * Loads the departments a user may work in into numbered slots of the shared state, and copies one
 * slot into the current-department fields on request. Loading clears the slots, queries by
 * employee code and falls back to a single default department when the employee has none. Loading
 * does not choose a current department: useDepartmentSlot does that, and it needs the slots filled
 * first.
 */
#include "core/UserDepartments.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"

namespace core {

// RevenueID breaks ties in ListOrder, so the same rows land in the same slots at each load.
const char *departmentListSql(bool activeOnly)
{
    // The employee's departments are those of his home department, in the order the hospital
    // made them. An employee row appears once, so the join gives each department once.
    return activeOnly ? "SELECT a.* FROM radiology.tbRadiologyRevenues a "
                        "JOIN password.tbPasswordMain b ON a.DeptNum = b.OriginalDepartment "
                        "WHERE a.Active = '1' AND b.EmployeeID = :employee ORDER BY a.ListOrder, a.RevenueID"
                      : "SELECT a.* FROM radiology.tbRadiologyRevenues a "
                        "JOIN password.tbPasswordMain b ON a.DeptNum = b.OriginalDepartment "
                        "WHERE b.EmployeeID = :employee ORDER BY a.ListOrder, a.RevenueID";
}

void useDepartmentSlot(int slot)
{
    Department &d = state().department;
    // A slot outside 1 to 20 leaves the current department as it was. An unfilled slot within the
    // range is still copied, and blanks the current fields.
    if (slot < 1 || slot > Department::Slots)
        return;
    const auto i = std::size_t(slot);
    d.CurrentRevenueID = d.UserRevenueIDs[i];
    d.CurrentRevenueID2 = d.UserRevenueIDs2[i];
    d.CurrentDepartmentForm = d.UserDepartmentForms[i];
    d.CurrentDepartmentGtype = d.UserDepartmentGtypes[i];
    d.CurrentSectionName = d.UserSectionNames[i];
    d.CurrentRefNumSuffix = d.UserRefNumSuffixes[i];
    d.CurrentRequestTableName = d.UserRequestTableNames[i];
    d.CurrentResultTableName = d.UserResultTableNames[i];
    d.CurrentHistoryTableName = d.UserHistoryTableNames[i];
}

namespace {

// Empties the nine parallel arrays together, since one index must describe the same department in
// each of them.
void clearSlots(Department &d)
{
    for (Department::SlotTexts *slots :
         {&d.UserRevenueIDs, &d.UserRevenueIDs2, &d.UserDepartmentForms, &d.UserDepartmentGtypes, &d.UserSectionNames,
          &d.UserRefNumSuffixes, &d.UserRequestTableNames, &d.UserResultTableNames, &d.UserHistoryTableNames})
        slots->fill(QString());
}

// Both revenue code arrays start from the same RevenueID column. The suffix only marks the section
// name shown for a fallback department.
void fillSlot(Department &d, std::size_t i, const db::Recordset &rs, int row, const QString &sectionSuffix = {})
{
    d.UserRevenueIDs[i] = rs.text(row, "RevenueID");
    d.UserRevenueIDs2[i] = rs.text(row, "RevenueID");
    d.UserDepartmentForms[i] = rs.text(row, "Form");
    d.UserDepartmentGtypes[i] = rs.text(row, "Gtype");
    d.UserSectionNames[i] = rs.text(row, "SectionName") + sectionSuffix;
    d.UserRefNumSuffixes[i] = rs.text(row, "RefNumSuffix");
    d.UserRequestTableNames[i] = rs.text(row, "RequestTableName");
    d.UserResultTableNames[i] = rs.text(row, "resultTableName");
    d.UserHistoryTableNames[i] = rs.text(row, "HistoryTableName");
}

} // namespace

} // namespace core

namespace ModFunc {

void LoadUserDepartments(bool activeOnly)
{
    core::State &s = core::state();
    core::Department &d = s.department;
    d.FilterDepartmentsByUser = true;
    // Without this, a shorter list would leave old entries behind: after five departments, a list
    // of two would still show the earlier ones in slots 3 to 5.
    core::clearSlots(d);
    db::Connection &db = core::db();
    const QString sql = QString::fromLatin1(core::departmentListSql(activeOnly));
    s.handover.SqlText = sql;
    // The list is read whole before any slot is filled, so a failure cannot leave half a list.
    try {
        const db::Recordset mine = db.query(sql, {{":employee", s.session.CurrentUser.employeecode}});
        // Row 0 goes to slot 1 and row 19 to slot 20, because slot 0 stays unused.
        if (!mine.empty()) {
            // Departments after the twentieth have no slot.
            for (int row = 0; row < mine.count() && row < core::Department::Slots; ++row)
                core::fillSlot(d, std::size_t(row) + 1, mine, row);
            return;
        }
        // Reached only when the employee has no matching department: the first one in list order
        // takes slot 1, whatever activeOnly says.
        const db::Recordset all =
            db.query("SELECT * FROM radiology.tbRadiologyRevenues ORDER BY ListOrder, RevenueID LIMIT 1");
        if (!all.empty())
            core::fillSlot(d, 1, all, 0, QStringLiteral(" - [Default Department]"));
    } catch (const std::exception &e) {
        // An exception can also come while a slot is being filled, so the slots are emptied again.
        // The caller gets no exception, only an empty list, and the current-department fields keep
        // their values.
        core::clearSlots(d);
        errors::logIgnored(QStringLiteral("loading the user's departments"), e);
    }
}

} // namespace ModFunc
