#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

// The one-day reports read rows that a procedure prepares just before the report runs, each
// workstation user (or day) under a key of its own, so two clerks running the same report at
// once never see each other's rows.
namespace schema {

void dailyReports(db::Catalog &c)
{
    // The films of one day, per user who asked: Kind "USED" rows count a film size's films by
    // in-patients and out-patients; "WASTE" rows are one spoiled film each, with its request,
    // patient, reason and technologist.
    c.table("radiology", "tbRptDailyFilm")
        .text("UserID", 20).notNull()
        .date("ReportDate")
        .date("EndDate")
        .text("Kind", 5)
        .integer("SizeOrder")
        .text("FilmSize", 50)
        .integer("InPatient")
        .integer("OutPatient")
        .text("RequestNum", 30)
        .text("PatientName", 200)
        .text("Reason", 500)
        .text("Technologist", 200)
        .text("Location", 50)
        .integer("Quantity")
        .creationOrder("LineOrder")
        .index({"UserID"});

    // The census lines of one run, per user who asked: the day's (or the period's) request lines
    // of a department type, for in-patients (CensusType "I") or out-patients ("O").
    c.table("radiology", "tbRptCensus")
        .text("UserID", 20).notNull()
        .text("CensusType", 1)
        .text("Gtype", 5)
        .date("StartDate")
        .date("EndDate")
        .dateTime("TransDate")
        .text("RequestNum", 30).notNull()
        .text("RevenueID", 10)
        .text("HospNum", 20)
        .text("IDNum", 20)
        .text("PatientName", 200)
        .text("RoomOrType", 30)
        .text("Station", 30)
        .text("ExamSection", 100)
        .text("Description", 200)
        .text("RequestingDoctor", 200)
        .text("RefNum", 20)
        .money("Amount")
        .creationOrder("LineOrder")
        .index({"UserID"});

    // The admissions discharged on a day, by that day.
    c.table("patient_data", "tbRptDischarges")
        .date("ReportDate").notNull()
        .text("IDNum", 20).notNull()
        .text("HospNum", 20)
        .text("PatientName", 200)
        .text("RoomID", 10)
        .dateTime("AdmDate")
        .dateTime("DcrDate")
        .text("AttendingDoctor", 200)
        .key({"ReportDate", "IDNum"});

    // The hospital's in-patient census of a day, under the day as the census window sent it and
    // the report's kind ("S" by station, "A" alphabetical).
    c.table("patient_data", "tbRptCensus")
        .text("CensusDate", 10).notNull()
        .text("Kind", 1).notNull()
        .text("Station", 10)
        .text("RoomID", 10)
        .text("IDNum", 20).notNull()
        .text("HospNum", 20)
        .text("PatientName", 200)
        .integer("Age")
        .text("Sex", 1)
        .dateTime("AdmDate")
        .text("AttendingDoctor", 200)
        .index({"CensusDate", "Kind"});

    // Every discharge notice with each department's clearance of it (one row per department
    // that holds a clearance row; a notice nobody has answered has one row without a
    // department). ClearState is "CLEARED" once the department cleared the patient.
    c.view("billing", "rptDischargeNotices",
           QStringLiteral(
               "SELECT N.IDNum, N.NoticeDate, N.OrderedDate, N.DischargeNurse, N.Remarks, P.RoomID, "
               "M.LastName || ', ' || M.FirstName || COALESCE(' ' || NULLIF(M.MiddleName, ''), '') AS PatientName, "
               "K.RevenueID, COALESCE(V.SectionName, K.RevenueID) AS Department, K.ClearDate, "
               "CASE WHEN K.ClearDate IS NULL THEN 'NOT CLEARED' ELSE 'CLEARED' END AS ClearState, "
               "COALESCE(E.LastName || ', ' || E.FirstName, K.UserID) AS ClearedBy "
               "FROM station.tbNurseDischargeNotice N "
               "LEFT JOIN patient_data.tbPatient P ON P.IDNum = N.IDNum "
               "LEFT JOIN patient_data.tbMaster M ON M.HospNum = P.HospNum "
               "LEFT JOIN radiology.tbRadioDischargeClearance K ON K.IDNum = N.IDNum "
               "LEFT JOIN radiology.tbRadiologyRevenues V ON V.RevenueID = K.RevenueID "
               "LEFT JOIN password.tbPasswordMain E ON E.EmployeeID = K.UserID"));
}

} // namespace schema
