#include "database/procedures/LogProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: employee code, phrase, the session's own log-in row (LogSequence; 0 or missing when the
// session has none). Out: nothing.
// Appends the phrase to the session's own row when it is given and is the employee's, else to
// the employee's newest open row. Each write is one statement that appends on the server, so
// two workstations of one user never write back a remarks text read before the other's phrase.
// No open row: nothing is written.
db::Recordset sp_Radio_UpdateLogRemarks(db::Connection &c, const db::Arguments &in)
{
    const QString employee = in.text(0);
    const QString phrase = in.text(1);
    const qint64 sequence = in.integer(2);
    if (sequence > 0
        && c.execute("UPDATE radiology.tbRadiology_UserLogin SET Remarks = COALESCE(Remarks, '') || CAST(:phrase AS TEXT) "
                     "WHERE LogSequence = :sequence AND EmployeeID = :employee",
                     {{":phrase", phrase}, {":sequence", sequence}, {":employee", employee}})
               > 0)
        return {};
    c.execute("UPDATE radiology.tbRadiology_UserLogin SET Remarks = COALESCE(Remarks, '') || CAST(:phrase AS TEXT) "
              "WHERE LogSequence = (SELECT MAX(LogSequence) FROM radiology.tbRadiology_UserLogin "
              "WHERE EmployeeID = :employee AND LogOutDate IS NULL)",
              {{":phrase", phrase}, {":employee", employee}});
    return {};
}

// In: employee code, request number, admission number, hospital number, revenue code, item
// code, remarks. Out: nothing. Records one log line with the server's time.
db::Recordset sp_Radio_InsertLogRemarks(db::Connection &c, const db::Arguments &in)
{
    c.execute("INSERT INTO radiology.tbRadioLogRemarks "
              "(EmployeeID, RequestNum, IDNum, HospNum, RevenueID, ItemID, Remarks, LogDate) "
              "VALUES (:employee, :request, :idnum, :hospnum, :revenue, :item, :remarks, :now)",
              {{":employee", in.text(0)},
               {":request", in.text(1)},
               {":idnum", in.text(2)},
               {":hospnum", in.text(3)},
               {":revenue", in.text(4)},
               {":item", in.text(5)},
               {":remarks", in.text(6)},
               {":now", c.serverNow()}});
    return {};
}

// In: acting employee code, department code, action text. Out: nothing. Records one audit row
// with the server's time, inside the caller's transaction.
db::Recordset spBuild_LogUserUpdate(db::Connection &c, const db::Arguments &in)
{
    c.execute("INSERT INTO build_file.tbLogUserUpdate (EmployeeID, DepartmentCode, Action, LogDate) "
              "VALUES (:employee, :department, :action, :now)",
              {{":employee", in.text(0)}, {":department", in.text(1)}, {":action", in.text(2)}, {":now", c.serverNow()}});
    return {};
}

} // namespace

void registerLogProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.sp_Radio_UpdateLogRemarks", sp_Radio_UpdateLogRemarks);
    catalog.procedure("radiology.sp_Radio_InsertLogRemarks", sp_Radio_InsertLogRemarks);
    catalog.procedure("build_file.spBuild_LogUserUpdate", spBuild_LogUserUpdate);
}

} // namespace procedures
