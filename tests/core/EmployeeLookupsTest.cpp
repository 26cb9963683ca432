/*
 * Checks which employee codes count as imaging staff, judged by the department stored with the
 * employee.
 */
#include "core/EmployeeLookups.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"

namespace {

using DbEmployeeLookups = DbSessionTest;

TEST_F(DbEmployeeLookups, ImagingEmployeesAreThoseOfIMGAndOfDepartment00)
{
    for (const auto &[code, department] : {std::pair{"E1", "IMG"}, std::pair{"E2", "00"}, std::pair{"N1", "NUR"},
                                           std::pair{"N2", "IMG2"}})
        staff::addEmployee(db(), QLatin1String(code), QStringLiteral("pw"), QLatin1String(department));
    // N2's IMG2 shows that the department is compared whole, not by its first letters. No employee
    // is added for the empty code or E9, and both answer false.
    const struct { const char *code; bool imaging; } cases[] = {
        {"E1", true}, {"E2", true}, {"N1", false}, {"N2", false}, {"", false}, {"E9", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ModFunc::IsImagingEmployee(QLatin1String(c.code)), c.imaging);
    }
}

} // namespace
