/*
 * Decides by whether a row comes back: the condition tests employee and department together, so an
 * unknown employee gives false.
 */
#include "core/EmployeeLookups.h"

#include "core/State.h"
#include "platform/db/Connection.h"

namespace ModFunc {

bool IsImagingEmployee(const QString &employeeCode)
{
    return !core::db()
                .query("SELECT OriginalDepartment AS Emp FROM password.tbPasswordMain "
                       "WHERE EmployeeID = :employee AND OriginalDepartment IN ('IMG', '00')",
                       {{":employee", employeeCode}})
                .empty();
}

} // namespace ModFunc
