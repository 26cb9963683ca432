#pragma once
#include "core/State.h"

#include <QString>

// The department a result window works for, read once when it opens: its row of the department
// list and its setup record, converted as the department loader converts it. A window keeps its
// own, since the session's current department changes under it (the worklist, the history
// window and request status printing switch it) while result windows stay open.
struct ResultDepartment
{
    QString revenueId;
    QString gtype;
    QString form;           // the section type: "XRAY", "CTSCAN", "ULTRA", ...
    QString sectionName;
    QString requestTableName;
    QString resultTableName;
    QString historyTableName;
    bool found = false;     // the revenue code has a department row
    core::DepartmentSetup setup;

    // The department of a revenue code. A code without a row gives empty names; one without a
    // setup row the setup of no switch on. A failing read passes to the caller.
    static ResultDepartment load(const QString &revenueId);
};
