#include "database/procedures/NoticeProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// A ward request is pending while no department has taken it up (no ProcessDate) and its lines
// are open ("") or have had only their request form printed ("P"): the lines the pending-request
// queue lists. Counted by request, not by item line.
const char PendingRequests[] = "SELECT COUNT(DISTINCT RequestNum) AS TotalPending FROM station.tbNurseCommunicationFile "
                               "WHERE COALESCE(RecordStatus, '') IN ('', 'P') AND ProcessDate IS NULL AND ";

// In: revenue code. Out: one row, TotalPending, the department's pending ward requests.
db::Recordset spRadio_CheckPending(db::Connection &c, const db::Arguments &in)
{
    return c.query(QLatin1String(PendingRequests) + QLatin1String("RevenueID = :revenue"), {{":revenue", in.text(0)}});
}

// Out: one row, TotalPending, the pending ward requests of every active department.
db::Recordset spRadio_CheckPending_AllSecs(db::Connection &c, const db::Arguments &)
{
    return c.query(QLatin1String(PendingRequests)
                   + QLatin1String("RevenueID IN (SELECT RevenueID FROM radiology.tbRadiologyRevenues WHERE Active = '1')"));
}

// In: revenue code. Out: one row, RecCount, the discharge notices the department has not
// cleared yet.
db::Recordset spRadio_LoadDischargeNoticeCount(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT COUNT(*) AS RecCount FROM station.tbNurseDischargeNotice n "
                   "WHERE NOT EXISTS (SELECT 1 FROM radiology.tbRadioDischargeClearance k "
                   "WHERE k.IDNum = n.IDNum AND k.RevenueID = :revenue AND k.ClearDate IS NOT NULL)",
                   {{":revenue", in.text(0)}});
}

// In: admission number, revenue code. Out: the department's clearance of the admission, one row
// or none: RecordStatus 1 when it was cleared (a ClearDate), 0 while it is not.
db::Recordset Radio_CheckClearance(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT CASE WHEN ClearDate IS NULL THEN 0 ELSE 1 END AS RecordStatus "
                   "FROM radiology.tbRadioDischargeClearance WHERE IDNum = :idnum AND RevenueID = :revenue",
                   {{":idnum", in.text(0)}, {":revenue", in.text(1)}});
}

// In: revenue code. Out: the department's open appointments for today (the server's day), by
// number: PatientNo, PatientName, Procedure, Doctor, AppDate, Time, ContactNo.
db::Recordset spUltra_GetAppointment(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT PatientNo, PatientName, Procedure, Doctor, AppointmentDate AS AppDate, Time, ContactNo "
                   "FROM radiology.tbUltraAppointment "
                   "WHERE RevenueID = :revenue AND AppointmentDate = :today AND COALESCE(AppointmentState, '') = '' "
                   "ORDER BY PatientNo",
                   {{":revenue", in.text(0)}, {":today", c.serverNow().date()}});
}

// Out: the holidays in force on the server's day, HolidayName among their columns. Two rows
// for one day are possible (the table does not forbid it); the caller decides what they mean.
db::Recordset CheckIfHoliday(db::Connection &c, const db::Arguments &)
{
    return c.query("SELECT HolidayID, HolidayDate, HolidayName, isFixed, Status FROM build_file.tbcoHolidays "
                   "WHERE HolidayDate = :today AND Status = '1' ORDER BY HolidayID",
                   {{":today", c.serverNow().date()}});
}

} // namespace

void registerNoticeProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_CheckPending", spRadio_CheckPending);
    catalog.procedure("radiology.spRadio_CheckPending_AllSecs", spRadio_CheckPending_AllSecs);
    catalog.procedure("radiology.spRadio_LoadDischargeNoticeCount", spRadio_LoadDischargeNoticeCount);
    catalog.procedure("radiology.spUltra_GetAppointment", spUltra_GetAppointment);
    catalog.procedure("radiology.CheckIfHoliday", CheckIfHoliday);
    catalog.procedure("radiology.Radio_CheckClearance", Radio_CheckClearance);
}

} // namespace procedures
