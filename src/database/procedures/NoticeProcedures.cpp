#include "database/procedures/NoticeProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace procedures {

namespace {

// A ward request is pending while no department has taken it up (no ProcessDate) and its lines
// are open ("") or have had only their request form printed ("P"): the lines the pending-request
// queue lists. Counted by request, not by item line. The state is compared bare, so the ward
// lines' (RevenueID, ProcessDate, RecordStatus) index finds the waiting lines.
const char PendingRequests[] = "SELECT COUNT(DISTINCT RequestNum) AS TotalPending FROM station.tbNurseCommunicationFile "
                               "WHERE (RecordStatus IN ('', 'P') OR RecordStatus IS NULL) AND ProcessDate IS NULL AND ";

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

// The patient's "LAST, FIRST MIDDLE" from patient_data.tbMaster (alias m).
const char PatientName[] = "m.LastName || ', ' || m.FirstName || COALESCE(' ' || NULLIF(m.MiddleName, ''), '')";

// The notice of each admission with the department's clearance beside it (alias k) and the
// patient's name and room.
const char NoticeWithClearance[] =
    "FROM station.tbNurseDischargeNotice n "
    "LEFT JOIN radiology.tbRadioDischargeClearance k ON k.IDNum = n.IDNum AND k.RevenueID = :revenue "
    "LEFT JOIN patient_data.tbPatient a ON a.IDNum = n.IDNum "
    "LEFT JOIN patient_data.tbMaster m ON m.HospNum = a.HospNum ";

// In: revenue code. Out: every discharge notice with the department's clearance, by notice
// time (the oldest first; a notice without a time last): PatientName, RoomID, IdNum,
// DischargeNurse, NoticeDate, ClearDate.
db::Recordset spRadio_LoadDischargeNotice(db::Connection &c, const db::Arguments &in)
{
    return c.query(QStringLiteral("SELECT ") + QLatin1String(PatientName)
                       + QLatin1String(" AS PatientName, a.RoomID, n.IDNum AS IdNum, n.DischargeNurse, n.NoticeDate, k.ClearDate ")
                       + QLatin1String(NoticeWithClearance)
                       + QLatin1String("ORDER BY CASE WHEN n.NoticeDate IS NULL THEN 1 ELSE 0 END, n.NoticeDate, n.IDNum"),
                   {{":revenue", in.text(0)}});
}

// In: admission number, revenue code. Out: one row, Total, the patient's pending lines in the
// department: the lines radiology.spRadio_PendingRequestPatient lists, counted.
db::Recordset Lab_CheckWithPending(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset pending = c.call(QStringLiteral("radiology.spRadio_PendingRequestPatient"), {in.text(0), in.text(1)});
    return db::Recordset({"Total"}, {{pending.count()}});
}

// In: admission number, revenue code. Out: the admission's notice with the patient, the stay
// and the department's clearance, one row or none: LastName, FirstName, MiddleName, HospNum,
// IdNum, AdmDate, RoomID, Doctor, NoticeDate, OrderedDate, DischargeNurse, Remarks, UserID,
// ClearDate, ClearRemarks.
db::Recordset spRadio_LoadDischargeNoticePatient(db::Connection &c, const db::Arguments &in)
{
    return c.query(QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, a.HospNum, n.IDNum AS IdNum, a.AdmDate, a.RoomID, "
                                  "CASE WHEN d.DoctorID IS NULL THEN a.AttendingDR1 "
                                  "ELSE 'DR. ' || d.Lastname || ', ' || d.Firstname END AS Doctor, "
                                  "n.NoticeDate, n.OrderedDate, n.DischargeNurse, n.Remarks, k.UserID, k.ClearDate, k.ClearRemarks ")
                       + QLatin1String(NoticeWithClearance)
                       + QLatin1String("LEFT JOIN build_file.tbCoDoctor d ON d.DoctorID = a.AttendingDR1 WHERE n.IDNum = :idnum"),
                   {{":idnum", in.text(0)}, {":revenue", in.text(1)}});
}

// In: admission number, revenue code, user, remarks. Records the department's clearance at
// the server's time. Refuses an admission the wards gave no notice of, and one the department
// has already cleared: a second workstation must not overwrite the first one's user and
// remarks.
db::Recordset spRadio_ClearPatientForDischarge(db::Connection &c, const db::Arguments &in)
{
    const QString idNum = in.text(0);
    const QString revenue = in.text(1);
    const db::Params key{{":idnum", idNum}, {":revenue", revenue}};
    if (c.query("SELECT IDNum FROM station.tbNurseDischargeNotice WHERE IDNum = :idnum", {{":idnum", idNum}}).empty())
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("There is no discharge notice for admission %1.").arg(idNum));
    const db::Recordset clearance =
        c.query("SELECT ClearDate FROM radiology.tbRadioDischargeClearance WHERE IDNum = :idnum AND RevenueID = :revenue", key);
    if (!clearance.empty() && !clearance.isNull(0, "ClearDate"))
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("Admission %1 has already been cleared for discharge by %2.").arg(idNum, revenue));
    db::Params values = key;
    values.emplace_back(":now", c.serverNow());
    values.emplace_back(":user", in.text(2));
    values.emplace_back(":remarks", in.text(3));
    if (clearance.empty())
        c.execute("INSERT INTO radiology.tbRadioDischargeClearance (IDNum, RevenueID, ClearDate, UserID, ClearRemarks) "
                  "VALUES (:idnum, :revenue, :now, :user, :remarks)",
                  values);
    else
        c.execute("UPDATE radiology.tbRadioDischargeClearance SET ClearDate = :now, UserID = :user, ClearRemarks = :remarks "
                  "WHERE IDNum = :idnum AND RevenueID = :revenue AND ClearDate IS NULL",
                  values);
    return {};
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
    catalog.procedure("radiology.spRadio_LoadDischargeNotice", spRadio_LoadDischargeNotice);
    catalog.procedure("laboratory.Lab_CheckWithPending", Lab_CheckWithPending);
    catalog.procedure("radiology.spRadio_LoadDischargeNoticePatient", spRadio_LoadDischargeNoticePatient);
    catalog.procedure("radiology.spRadio_ClearPatientForDischarge", spRadio_ClearPatientForDischarge);
}

} // namespace procedures
