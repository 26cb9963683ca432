/*
 * Reads one department's row and its setup record by revenue code into a value the caller owns.
 * The two reads are independent, so a code without a department row still gets its setup read.
 */
#include "results/entry/ResultDepartment.h"

#include "platform/db/Connection.h"
#include "security/DepartmentSetup.h"

ResultDepartment ResultDepartment::load(const QString &revenueId)
{
    ResultDepartment d;
    d.revenueId = revenueId;
    const db::Recordset row = core::db().query(
        "SELECT Gtype, Form, SectionName, RequestTableName, resultTableName, HistoryTableName "
        "FROM radiology.tbRadiologyRevenues WHERE RevenueID = :revenue",
        {{":revenue", revenueId}});
    if (!row.empty()) {
        d.found = true;
        d.gtype = row.text(0, "Gtype");
        d.form = row.text(0, "Form");
        d.sectionName = row.text(0, "SectionName");
        d.requestTableName = row.text(0, "RequestTableName");
        d.resultTableName = row.text(0, "resultTableName");
        d.historyTableName = row.text(0, "HistoryTableName");
    }
    const db::Recordset setupRows = security::readDepartmentSetup(revenueId);
    // Only exactly one row is converted. With none, or with several for the same code, no row is
    // picked and the setup gets the values of a missing one.
    if (setupRows.count() == 1) {
        // As a department switch reads it: what cannot be converted is off, the guards on.
        security::SetupRow(setupRows, security::Unreadable::ReadsAsOff).load(d.setup);
    } else {
        security::SetupRow::loadWithoutRow(d.setup);
    }
    return d;
}
