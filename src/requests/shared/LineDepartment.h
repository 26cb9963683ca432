#pragma once
#include "core/State.h"

#include <QString>

// The request saves that write lines of several sections at once (unified sections) make each
// line's department current before they write it, and leave it on the last line's department.
namespace requests {

// With unified sections on, makes the department of `lineRevenueID` current with its setup
// record; nothing otherwise.
void switchToLineDepartment(const QString &lineRevenueID);

// The department context and setup record as they were when it was made: put back when a check
// or a failed save is over.
class DepartmentContextKeeper
{
public:
    DepartmentContextKeeper();
    void restore() const;

private:
    core::Department m_department;
    core::DepartmentSetup m_setup;
};

} // namespace requests
