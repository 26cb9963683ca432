#pragma once
#include <QString>

namespace core {

// What a pricing or checking computation needs to know of the department it works for. A window
// reads it once from the process-wide state (current()) and hands it down, so the computation
// reads no global and a test or a benchmark can call it for any department.
struct DepartmentContext
{
    QString revenueId;                 // the department's revenue code
    QString sectionType;               // its section type (the department's gtype)
    QString siteCode;                  // the hospital's site
    bool examClearanceCheck = false;   // the exam clearance setting is on

    // The department the session is in now.
    static DepartmentContext current();
};

} // namespace core
