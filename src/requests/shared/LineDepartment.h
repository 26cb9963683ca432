#pragma once
#include "core/State.h"

#include <QString>

// The request saves that write lines of several sections at once (unified sections) make each
// line's department current before they write it, and leave it on the last line's department.
namespace requests {

// With unified sections on, makes the department of `lineRevenueID` current with its setup
// record; nothing otherwise.
void switchToLineDepartment(const QString &lineRevenueID);

// The department context as it was when it was made: put back when a check or a failed save is
// over. The setup record goes back with it through its loader, read again for the department
// kept when a line's department was made current meanwhile; a copy of the record is never put
// back.
class DepartmentContextKeeper
{
public:
    DepartmentContextKeeper();
    void restore() const;

private:
    core::Department m_department;
};

} // namespace requests
