#pragma once
#include <QString>

namespace db { class Connection; class Recordset; }

namespace database {

// The hospital exam master that holds a revenue code's exams. The revenue code is compared
// exactly: CT, XR, US and NU have masters of their own; every other code, "xr" included, lists
// its exams in the other-revenue master under OtherSectionID = the code.
struct ExamMaster
{
    QString table;        // build_file.tbCoXrayExam
    QString keyColumn;    // XrayExamID
    bool otherRevenue = false;

    static ExamMaster of(const QString &revenueID);

    // The exam's row of the master (all columns); no row when the master does not hold it.
    db::Recordset row(db::Connection &connection, const QString &revenueID, const QString &examCode) const;
    // The statement's WHERE clause for :code (and :revenue for the other-revenue master).
    QString where() const;
};

} // namespace database
