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

// Every save attempt that reached the save routine ends with the section slip numbers cleared
// under unified sections, whatever the save answered or threw; a window that prints by them
// keeps this alive until it has printed.
struct SectionSlipsCleared
{
    SectionSlipsCleared() = default;
    SectionSlipsCleared(const SectionSlipsCleared &) = delete;
    SectionSlipsCleared &operator=(const SectionSlipsCleared &) = delete;
    ~SectionSlipsCleared();
};

} // namespace requests
